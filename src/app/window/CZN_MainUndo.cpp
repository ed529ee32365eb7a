#include "CZN_Main.h"

#include "EditServices.h"
#include "EditState.h"
#include "FeldGruppe.h"
#include "Layers.h"

#include <QAction>

#include <algorithm>
#include <memory>
#include <vector>

// The undo history of the program and the two commands that walk it.

namespace {

std::unique_ptr<TUndoRedo> UndoHistory;

} // namespace

void TFrmMain::CreateUndoHistory()
{
    UndoHistory = std::make_unique<TUndoRedo>(100);
    SetUndoRedo(UndoHistory.get());
    QAction *undo = Action(QStringLiteral("AcEditUndo"));
    QAction *redo = Action(QStringLiteral("AcEditRedo"));
    connect(undo, &QAction::triggered, this, [this] { Guarded([this] { AcEditUndoExecute(); }); });
    connect(redo, &QAction::triggered, this, [this] { Guarded([this] { AcEditRedoExecute(); }); });
    UndoHistory->SetUndoAction(undo);
    UndoHistory->SetRedoAction(redo);
}

void TFrmMain::ReleaseUndoHistory()
{
    if (!UndoHistory)
        return;
    if (&UndoRedo() == UndoHistory.get())
        SetUndoRedo(nullptr);
    UndoHistory.reset();
}

void TFrmMain::AcEditUndoExecute()
{
    ApplyUndoStep(false);
}

void TFrmMain::AcEditRedoExecute()
{
    ApplyUndoStep(true);
}

void TFrmMain::ApplyUndoStep(bool Redo)
{
    const TLayerFrameBatch batch;
    TUndoRedo &history = UndoRedo();
    const TUndoAction kind = Redo ? history.GetRedoAction() : history.GetUndoAction();
    if (kind != uaNoAction)
        // Undoing changes the document as much as the change did.
        LayoutModified = true;
    switch (kind) {
    case uaLayoutChanged:
        Redo ? history.RedoLayout() : history.UndoLayout();
        UpdateLayoutView(false);
        break;
    case uaRegionChanged:
        Redo ? history.RedoRegion() : history.UndoRegion();
        UpdateLayoutView(false);
        break;
    case uaGridChanged:
        Redo ? history.RedoGrid() : history.UndoGrid();
        UpdateGridActions();
        break;
    case uaGuidelinesChanged:
        Redo ? history.RedoGuidelines() : history.UndoGuidelines();
        UpdateGuideActions();
        break;
    case uaGuidelineNew:
        Redo ? history.RedoGuidelineNew() : history.UndoGuidelineNew();
        break;
    case uaGuidelineChanged:
        Redo ? history.RedoGuidelineChanged() : history.UndoGuidelineChanged();
        break;
    case uaGuidelineDeleted:
        Redo ? history.RedoGuidelineDeleted() : history.UndoGuidelineDeleted();
        break;
    default:
        if (history.ApplyLayerStep(kind, Redo))
            break;
        ApplyFieldStep(kind, Redo);
        break;
    }
    FieldProps().UpdateProps();
    RepaintLayout();
    CheckItems();
}

void TFrmMain::ApplyFieldStep(TUndoAction Kind, bool Redo)
{
    TUndoRedo &history = UndoRedo();
    EditHelper().ClearSelBuffer();
    if (AktFeld)
        AktFeld->SetSelected(false);
    AktFeld = nullptr;
    std::vector<TFeldBasis *> selection;
    TFeldBasis *select = nullptr;
    bool tree = false;
    switch (Kind) {
    case uaFieldNew:
        select = Redo ? history.GetRedoFieldNew() : history.GetUndoFieldNew();
        tree = true;
        break;
    case uaFieldChanged:
        select = Redo ? history.GetRedoFieldChanged() : history.GetUndoFieldChanged();
        // A step may put back a field of another kind in place of the live one.
        tree = true;
        break;
    case uaFieldDeleted:
        select = Redo ? history.GetRedoFieldDeleted() : history.GetUndoFieldDeleted();
        tree = true;
        break;
    case uaFldGroupNew:
        select = Redo ? history.GetRedoFldGroupNew() : history.GetUndoFldGroupNew();
        tree = true;
        break;
    case uaFldGroupChanged:
        select = Redo ? history.GetRedoFldGroupChanged() : history.GetUndoFldGroupChanged();
        break;
    case uaFldGroupDeleted:
        select = Redo ? history.GetRedoFldGroupDeleted() : history.GetUndoFldGroupDeleted();
        tree = true;
        break;
    case uaFldGroupGrouped:
        select = Redo ? history.GetRedoFldGroupGrouped() : history.GetUndoFldGroupGrouped(selection);
        tree = true;
        break;
    case uaFldGroupRemoved:
        select = Redo ? history.GetRedoFldGroupRemoved(selection) : history.GetUndoFldGroupRemoved();
        tree = true;
        break;
    case uaSelGroupNew:
        Redo ? history.RedoGroupNew(selection) : history.UndoGroupNew(selection);
        tree = true;
        break;
    case uaSelGroupChanged:
        Redo ? history.RedoGroupChanged(selection) : history.UndoGroupChanged(selection);
        break;
    case uaSelGroupDeleted:
        Redo ? history.RedoGroupDeleted(selection) : history.UndoGroupDeleted(selection);
        break;
    case uaFieldsChanged:
        Redo ? history.RedoFieldsChanged() : history.UndoFieldsChanged();
        break;
    default:
        break;
    }
    // What a step gives back is shown where it lies, as a pick in the overview's tree shows it:
    // held selected on a layer that is not the active one, it would show no handles while the
    // commands on the selection acted on it.
    ShowLayerOf(select ? select : (selection.empty() ? nullptr : selection.front()));
    // The fields a step selected become the selection, the first of them the current field;
    // those of a hidden layer are not taken.
    for (TFeldBasis *feld : selection)
        EditHelper().AddSelBuffer(feld, false);
    if (const auto shown = std::find_if(selection.begin(), selection.end(), TEditHelper::Selectable);
        shown != selection.end())
        AktFeld = *shown;
    if (tree)
        if (TLayers *layers = GetAktLayers())
            layers->FillInspektorTree();
    if (select)
        ChangeFeld(select, true, true, false);
    else
        ShowFeldInfos();
}

void TFrmMain::ShowLayerOf(const TFeldBasis *Feld)
{
    if (!Feld)
        return;
    if (Feld->Bereich() && Feld->Bereich() != AktEditBereich)
        ShowBereich(Feld->Bereich());
    TLayer *layer = Feld->Layer();
    TLayers *layers = TLayer::Exists(layer) ? layer->Owner() : nullptr;
    if (!layers || layers != GetAktLayers() || layers->AktLayer() == layer)
        return;
    layers->ActivateLayer(layer);
    // The layer's remembered selection gives way to what the step gives back.
    EditHelper().ClearSelBuffer();
    AktFeld = nullptr;
}
