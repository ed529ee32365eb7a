#include "CZN_Main.h"

#include "CZN_LayoutBlatt.h"
#include "EditServices.h"
#include "EditState.h"
#include "FelderBasis.h"
#include "Layers.h"
#include "LayoutSeite.h"

// "Zur Vorderseite/Rückseite verschieben": the current field goes to the first card area of the
// other side and into the current layer of that side's page, since the views and the print run
// paint a page's own layers only.

void TFrmMain::MoveToSide(int32_t Seite)
{
    TCZNLayout *layout = GetLayout();
    TFeldBasis *feld = AktFeld;
    if (!feld || !layout || FKomplett)
        return;
    TLayoutBereich *area = layout->GetBereich(Seite, 0);
    auto *seite = area ? dynamic_cast<TLayoutSeite *>(area->Seite()) : nullptr;
    TLayers *layers = seite ? seite->Layers() : nullptr;
    if (!layers || feld->Bereich() == area)
        return;
    TLayer *target = layers->AktLayer();
    if (!target && layers->Count() > 0)
        target = layers->GetLayer(layers->Count() - 1);
    if (!target)
        return;
    UndoRedo().AddUndoChanged(Seite == 0 ? QStringLiteral("zur Vorderseite verschoben")
                                         : QStringLiteral("zur Rückseite verschoben"),
                              feld, true);
    // Taking it in on top takes it out of the layer of the side it leaves.
    target->AddFeld(feld, nullptr);
    feld->SetBereich(area);
    feld->EndChanging();
    LayoutModified = true;
    EditHelper().ClearSelBuffer();
    AktFeld = nullptr;
    ShowBereich(area);
    ChangeFeld(feld, true, true, false);
    RepaintLayout();
    UpdateSeitenActions();
}
