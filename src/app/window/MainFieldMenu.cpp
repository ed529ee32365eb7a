/*
 * Each command fetches its field through MenuFeld, leaves silently if the field does not suit, and
 * otherwise changes it as one undoable step. A change is followed by LayoutModified and a repaint,
 * so the save question and the screen keep up. The undo entry needs the state before the change:
 * two commands record it first, the picture command hands over a copy taken before its dialog.
 */
#include "CZN_Main.h"

#include "CZN_FeldText.h"
#include "CZN_FeldVarText.h"
#include "CZN_Felder.h"
#include "EditServices.h"
#include "EditState.h"
#include "EditorDialogs.h"
#include "FeldBild.h"
#include "FieldProps.h"
#include "Layers.h"
#include "MyFormText.h"
#include "TextInfo.h"

#include <memory>

// The commands of the field menu that work on one field: the four text alignments, the picture
// properties and the change of a text into a variable text.

namespace {

// Null and fields of another type code answer null, so callers need a single test.
TFeldText *PlainText(TFeldBasis *Feld)
{
    return Feld && Feld->FeldType() == ftText ? dynamic_cast<TFeldText *>(Feld) : nullptr;
}

} // namespace

// The menu's field is kept as an ID and looked up at each call, so a field deleted meanwhile is
// not found and the active field takes its place. ID 0 means no menu field.
TFeldBasis *TFrmMain::MenuFeld() const
{
    const TCZNFelder *felder = GetFelder();
    TFeldBasis *feld = felder && FMenuFeldID != 0 ? felder->Find(FMenuFeldID) : nullptr;
    return feld ? feld : AktFeld;
}

void TFrmMain::TextAusrichtung(int32_t Which)
{
    TFeldText *text = PlainText(MenuFeld());
    if (!text)
        return;
    TTextInfo *info = text->TextInfo();
    // Which indexes this table: 0 left, 1 centre, 2 right, 3 block. Choosing the alignment already
    // set leaves no undo step.
    const TBTJustification wanted[4] = {btjustLeft, btjustCenter, btjustRight, btjustFull};
    if (Which < 0 || Which > 3 || info->AktJustification() == wanted[Which])
        return;
    // Block alignment exists in the new model only.
    if (Which == 3 && !info->NeueAusricht())
        return;
    UndoRedo().AddUndoChanged(QStringLiteral(" - Text-Ausrichtung"), text, true);
    if (Which == 3) {
        info->SetJustification(btjustFull);
        text->ResetTextChars();
    } else {
        const StringAlignment alignment[3] = {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar};
        // Which is 0 to 2 here, as 3 took the other branch; the table has no fourth entry.
        text->SetHorzAlignment(alignment[Which]);
    }
    text->EndChanging();
    LayoutModified = true;
    FieldProps().UpdateProps();
    RepaintLayout();
}

void TFrmMain::BildEigenschaften()
{
    auto *bild = dynamic_cast<TFeldBild *>(MenuFeld());
    if (!bild || !bild->BildInfo())
        return;
    TCZNFelder *felder = GetFelder();
    // The dialog works on the field's own BildInfo, so the old state has to be copied before it
    // opens.
    std::unique_ptr<TFeldBasis> before = felder ? felder->CloneFeld(bild) : nullptr;
    // Comparing the record bytes keeps a dialog confirmed without changes from adding an undo step
    // or marking the layout as modified.
    if (ExecutePictureDialog(*bild->BildInfo(), true, false) && before &&
        FieldRecordBytes(*before) != FieldRecordBytes(*bild)) {
        UndoRedo().AddUndoChanged(QStringLiteral("geändert"), before.get(), true);
        bild->EndChanging();
        // The field's kept picture shows the settings before the dialog.
        bild->FreeShowBitmap();
        LayoutModified = true;
        FieldProps().UpdateProps();
    }
    RepaintLayout();
}

void TFrmMain::FeldTextZuVarText()
{
    TFeldText *text = PlainText(MenuFeld());
    TCZNFelder *felder = GetFelder();
    if (!text || !felder || text->FeldQuelle() != fqText || text->Gruppe() || felder->Find(text->ID()) != text)
        return;
    // The conversion takes the data-source text; a text that shows its own text keeps that.
    const QString own = text->DQText().isEmpty() ? text->Text() : QString();
    // Read before the replacement, because the old field is not used after it.
    const TBTJustification justification = text->TextInfo()->AktJustification();
    UndoRedo().AddUndoChanged(QStringLiteral("geändert zu \"Variabler Text\""), text, true);
    // Selection, active field and menu ID may still refer to the old text, so they are dropped
    // before it is replaced.
    EditHelper().ClearSelBuffer();
    AktFeld = nullptr;
    FMenuFeldID = 0;
    TFeldVarText *neu = ReplaceFeldTextByVarText(text);
    if (!neu)
        return;
    if (!own.isEmpty()) {
        neu->VarText()->SetText(own, justification);
        neu->EndChanging();
    }
    if (TLayers *layers = GetAktLayers())
        layers->FillInspektorTree();
    FPreviewUpdate = true;
    LayoutModified = true;
    ChangeFeld(neu, true, true, false);
    RepaintLayout();
}
