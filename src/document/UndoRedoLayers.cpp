/*
 * Carries out undo and redo for steps on layers: creating, renaming, sorting, moving, copying into
 * and deleting them. An operation fetches the page's layer list through LayerStepList, finds its
 * layers by ID, stores the opposite entry, changes the layers and then refreshes inspector and
 * preview. Fields are cloned only where the step had deleted them; elsewhere the living fields are
 * just dealt out anew among the layers by lists of IDs. ApplyLayerStep is the entry that picks the
 * operation for a kind.
 */
#include "EditServices.h"

#include "CZN_Felder.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutView.h"

// Applying the layer steps. A layer step first makes its page's layer list the current one, so
// that the panels shown are those it changes. As with the field steps, a step whose layers or
// fields are not all there changes nothing and is dropped.

namespace {

// The layer list of the step's page, made current; nullptr when the page is gone.
TLayers *LayerStepList(int32_t SeitenID)
{
    auto *seite = SeitenPool ? dynamic_cast<TLayoutSeite *>(SeitenPool->FindSeite(SeitenID)) : nullptr;
    if (!seite || !seite->Layers())
        return nullptr;
    // Runs as soon as page and list are found, before the caller looks for its layers, because the
    // panels have to belong to this list when the step changes them.
    MainWindowHooks().ShowLayers(seite);
    if (!seite->Layers()->IsCurrent())
        seite->Layers()->MakeCurrent();
    return seite->Layers();
}

bool LayerStepFieldsLive(const std::vector<int32_t> &IDs)
{
    // An empty ID list gives true, even without a field list. That is needed for a layer that held
    // no fields, whose step must still go through.
    const TCZNFelder *felder = GetFelder();
    for (int32_t id : IDs)
        if (!felder || !felder->Find(id))
            return false;
    return true;
}

void LayerStepRepaint(TLayers *Layers)
{
    if (Layers && Layers->Preview())
        Layers->Preview()->Invalidate();
}

} // namespace

void TUndoRedo::Keep(std::unique_ptr<TUndoItem> Opposite, bool ToRedo)
{
    // Takes over the entry, so the caller's pointer is empty afterwards and must not be used
    // again.
    if (ToRedo)
        AddRedo(std::move(Opposite));
    else
        AddUndo(std::move(Opposite), false);
}

// Kind 13: the new layer goes (undo) or comes back on top (redo).

void TUndoRedo::LayerNewRemove(TObjPool<TUndoItem> &List, bool ToRedo)
{
    auto *item = Last<TUndoLayerNew>(List);
    TLayers *layers = item ? LayerStepList(item->SeitenID()) : nullptr;
    TLayer *layer = layers ? layers->Find(item->LayerID()) : nullptr;
    // The last layer of a page is not removed: with a count of 1 the step is dropped and the page
    // keeps its layer.
    if (layer && layers->Count() > 1) {
        // The layer that was active before may be gone, in which case old is nullptr and is passed
        // on like that. The entry must be made before DeleteLayer, as it reads the layer.
        TLayer *old = layers->Find(item->OldAktLayer());
        Keep(std::make_unique<TUndoLayerNew>(item->SeitenID(), layer, old), ToRedo);
        TFrmFeldInspektor::DeleteLayer(layer, old);
    }
    Drop(List);
}

void TUndoRedo::LayerNewAdd(TObjPool<TUndoItem> &List, bool ToRedo)
{
    auto *item = Last<TUndoLayerNew>(List);
    TLayers *layers = item ? LayerStepList(item->SeitenID()) : nullptr;
    if (layers && !layers->Find(item->LayerID())) {
        // Here the entry follows the change, unlike in the removal, because it is made from the
        // layer that AddNewLayer creates. The recorded ID is used again, so that other steps
        // naming this layer find it.
        TLayer *old = layers->Find(item->OldAktLayer());
        TLayer *layer = layers->AddNewLayer(item->LayerID(), item->LayerName());
        Keep(std::make_unique<TUndoLayerNew>(item->SeitenID(), layer, old), ToRedo);
        TFrmFeldInspektor::AddLayer(layer, nullptr);
    }
    Drop(List);
}

void TUndoRedo::UndoLayerNew()
{
    LayerNewRemove(FUndoList, true);
}

void TUndoRedo::RedoLayerNew()
{
    LayerNewAdd(FRedoList, false);
}

// Kind 14: name and switches. The opposite keeps the step's text as it is, so that the layer's
// name stands in it once however often the step goes back and forth.

void TUndoRedo::ApplyLayerChanged(TObjPool<TUndoItem> &List, bool ToRedo)
{
    auto *item = Last<TUndoLayerChanged>(List);
    TLayers *layers = item ? LayerStepList(item->SeitenID()) : nullptr;
    TLayer *layer = layers ? layers->Find(item->LayerID()) : nullptr;
    if (layer) {
        // Reads the layer's present name and switches, so it has to come before RenameLayer and
        // the two setters.
        Keep(std::make_unique<TUndoLayerChanged>(item->SeitenID(), layer, item->Text()), ToRedo);
        layers->RenameLayer(layer, item->LayerName());
        layer->SetSichtbar(item->Sichtbar());
        layer->SetDruckbar(item->Druckbar());
        // A layer need not have a panel. Where there is one, its switches are set as well, so that
        // panel and layer show the same state.
        if (TFraLayer *frame = layer->Frame()) {
            frame->SetSichtbar(item->Sichtbar());
            frame->SetDruckbar(item->Druckbar());
            frame->UpdateList();
        }
        LayerStepRepaint(layers);
    }
    Drop(List);
}

void TUndoRedo::UndoLayerChanged()
{
    ApplyLayerChanged(FUndoList, true);
}

void TUndoRedo::RedoLayerChanged()
{
    ApplyLayerChanged(FRedoList, false);
}

// Kind 15: the order of the fields of one layer.

void TUndoRedo::ApplyLayerFields(TObjPool<TUndoItem> &List, bool ToRedo)
{
    auto *item = Last<TUndoLayerFields>(List);
    TLayers *layers = item ? LayerStepList(item->SeitenID()) : nullptr;
    TLayer *layer = layers ? layers->Find(item->LayerID()) : nullptr;
    // The whole recorded list is checked, since an order naming a missing field could not be
    // restored in full.
    if (layer && LayerStepFieldsLive(item->Felder())) {
        // Keeps the present order before it is replaced. If the layer now has 7, 5, 9 and the step
        // recorded 5, 9, 7, the opposite entry holds 7, 5, 9.
        Keep(std::make_unique<TUndoLayerFields>(item->SeitenID(), layer), ToRedo);
        layer->UpdateFelderSort(item->Felder());
    }
    Drop(List);
}

void TUndoRedo::UndoLayerFields()
{
    ApplyLayerFields(FUndoList, true);
}

void TUndoRedo::RedoLayerFields()
{
    ApplyLayerFields(FRedoList, false);
}

// Kind 16: fields moved between two layers; both layers take their recorded field lists.

void TUndoRedo::ApplyLayerFldMoved(TObjPool<TUndoItem> &List, bool ToRedo)
{
    auto *item = Last<TUndoLayerFldMoved>(List);
    TLayers *layers = item ? LayerStepList(item->SeitenID()) : nullptr;
    TLayer *source = layers ? layers->Find(item->LayerID()) : nullptr;
    TLayer *target = layers ? layers->Find(item->ToLayerID()) : nullptr;
    // Source and target must differ, otherwise the second list would overwrite the first on the
    // same layer.
    if (source && target && source != target && LayerStepFieldsLive(item->Source()) &&
        LayerStepFieldsLive(item->Target())) {
        Keep(std::make_unique<TUndoLayerFldMoved>(item->SeitenID(), source, target), ToRedo);
        // Both layers get complete lists, not just the moved fields. If field 12 went from 10, 12
        // to a layer with 20, undo hands the target 20 and the source 10, 12, which restores
        // membership and order together.
        target->UpdateFelder(item->Target());
        source->UpdateFelder(item->Source());
        layers->FillInspektorTree();
    }
    Drop(List);
}

void TUndoRedo::UndoLayerFldMoved()
{
    ApplyLayerFldMoved(FUndoList, true);
}

void TUndoRedo::RedoLayerFldMoved()
{
    ApplyLayerFldMoved(FRedoList, false);
}

// Kind 17: the copies put into another layer go (undo) or come back on top of it (redo).

void TUndoRedo::UndoLayerFldCopied()
{
    auto *item = Last<TUndoLayerFldCopied>(FUndoList);
    TLayers *layers = item ? LayerStepList(item->SeitenID()) : nullptr;
    TLayer *target = layers ? layers->Find(item->LayerID()) : nullptr;
    // Every copy has to be alive before the first one is deleted, so that a step is not left half
    // done.
    bool ok = target != nullptr;
    for (int32_t i = 0; ok && i < item->Count(); ++i)
        ok = item->Items(i)->GetField() != nullptr;
    if (ok) {
        auto opposite = std::make_unique<TUndoLayerFldCopied>(item->Text(), item->SeitenID(),
                                                              item->FromLayerID(), target);
        for (int32_t i = 0; i < item->Count(); ++i) {
            TFeldBasis *feld = item->Items(i)->GetField();
            // Each copy is recorded just before it is freed. The indexes shift as the earlier ones
            // leave, but the redo puts the copies on top in entry order and does not use the
            // recorded indexes.
            opposite->AddField(feld);
            if (TCZNFelder *felder = GetFelder())
                TFeldBasis::Delete(felder->Remove(feld));
        }
        target->FillListBox();
        AddRedo(std::move(opposite));
        // The layer the copies were taken from becomes the active one, after undo and redo alike.
        layers->ActivateLayer(item->FromLayerID());
        layers->FillInspektorTree();
        LayerStepRepaint(layers);
    }
    Drop(FUndoList);
}

void TUndoRedo::RedoLayerFldCopied()
{
    auto *item = Last<TUndoLayerFldCopied>(FRedoList);
    TLayers *layers = item ? LayerStepList(item->SeitenID()) : nullptr;
    TLayer *target = layers ? layers->Find(item->LayerID()) : nullptr;
    const TCZNFelder *felder = GetFelder();
    bool ok = target != nullptr && felder != nullptr;
    // The clones take their recorded IDs again, so each ID must be free and each record must hold
    // a field to clone.
    for (int32_t i = 0; ok && i < item->Count(); ++i)
        ok = item->Items(i)->Feld() && !felder->Find(item->Items(i)->FeldID());
    if (ok) {
        auto opposite = std::make_unique<TUndoLayerFldCopied>(item->Text(), item->SeitenID(),
                                                              item->FromLayerID(), target);
        for (int32_t i = 0; i < item->Count(); ++i) {
            TUndoField *record = item->Items(i);
            TFeldBasis *feld = record->CloneField();
            if (!feld)
                continue;
            // Added in the order of the entry, and recorded only afterwards, when the copy belongs
            // to the target layer.
            target->AddFeld(feld, nullptr);
            opposite->AddField(feld);
        }
        AddUndo(std::move(opposite), false);
        target->FillListBox();
        layers->ActivateLayer(item->FromLayerID());
        layers->FillInspektorTree();
        LayerStepRepaint(layers);
    }
    Drop(FRedoList);
}

// Kind 18: the order of the layers.

void TUndoRedo::ApplyLayerMoved(TObjPool<TUndoItem> &List, bool ToRedo)
{
    auto *item = Last<TUndoLayerMoved>(List);
    TLayers *layers = item ? LayerStepList(item->SeitenID()) : nullptr;
    TLayer *layer = layers ? layers->Find(item->LayerID()) : nullptr;
    if (layer) {
        // Records the order of the layers before UpdateLayerPos replaces it with the recorded one.
        Keep(std::make_unique<TUndoLayerMoved>(layers, layer), ToRedo);
        layers->UpdateLayerPos(item->Layer());
        layers->ActivateLayer(layer);
        // The inspector may not exist, so it is tested. The buttons are checked after the layer
        // has its new place and is active.
        if (TFrmFeldInspektor *inspektor = FrmFeldInspektor())
            inspektor->CheckLayerBtns();
        LayerStepRepaint(layers);
    }
    Drop(List);
}

void TUndoRedo::UndoLayerMoved()
{
    ApplyLayerMoved(FUndoList, true);
}

void TUndoRedo::RedoLayerMoved()
{
    ApplyLayerMoved(FRedoList, false);
}

// Kind 19: a layer deleted with its fields comes back at its place (undo) or goes again (redo).

void TUndoRedo::UndoLayerDeleted()
{
    auto *item = Last<TUndoLayerDeleted>(FUndoList);
    TLayers *layers = item ? LayerStepList(item->SeitenID()) : nullptr;
    const TCZNFelder *felder = GetFelder();
    // The name must be free as well as the ID: a layer created or renamed since may carry it, and
    // then the step is dropped.
    bool ok = layers && felder && !layers->Find(item->LayerID()) && !layers->Find(item->Name());
    for (int32_t i = 0; ok && i < item->Count(); ++i)
        ok = item->Items(i)->Feld() && !felder->Find(item->Items(i)->FeldID());
    if (ok) {
        TLayer *layer = layers->InsertNewLayer(item->LayerID(), item->LayerIdx(), item->Name());
        layer->SetSichtbar(item->Sichtbar());
        layer->SetDruckbar(item->Druckbar());
        // Made while the layer is still empty; the loop then hands it each field that really came
        // back.
        auto opposite = std::make_unique<TUndoLayerDeleted>(item->Text(), layers, layer);
        for (int32_t i = 0; i < item->Count(); ++i) {
            TUndoField *record = item->Items(i);
            TFeldBasis *feld = record->CloneField();
            if (!feld)
                continue;
            // Count() as index appends: the first field lands at 0, the next at 1. The order comes
            // from the entry, and a clone that could not be made leaves no gap.
            layer->InsertFeld(feld, layer->Count());
            opposite->AddField(feld);
        }
        // Can only run once the fields are on the layer, since it selects among them.
        layer->UpdateSelFelder(item->SelFelder());
        layer->FillListBox();
        layers->ShowLayers();
        layers->ActivateLayer(layer);
        if (TFrmFeldInspektor *inspektor = FrmFeldInspektor())
            inspektor->CheckLayerBtns();
        layers->FillInspektorTree();
        AddRedo(std::move(opposite));
        LayerStepRepaint(layers);
    }
    Drop(FUndoList);
}

void TUndoRedo::RedoLayerDeleted()
{
    auto *item = Last<TUndoLayerDeleted>(FRedoList);
    TLayers *layers = item ? LayerStepList(item->SeitenID()) : nullptr;
    TLayer *layer = layers ? layers->Find(item->LayerID()) : nullptr;
    // As with a new layer, the last one of a page stays. The recorded fields are not compared,
    // because the layer is recorded afresh with what it holds now.
    if (layer && layers->Count() > 1) {
        AddUndoLayerDeleted(layers, layer, false);
        // Deletes the fields with their layer, so the undo entry above must already have been
        // made.
        layer->DelFelder();
        TFrmFeldInspektor::DeleteLayer(layer, nullptr);
        layers->FillInspektorTree();
    }
    Drop(FRedoList);
}

// Kind 20: a layer deleted after its fields went to another layer.

void TUndoRedo::UndoLayerDelMoved()
{
    auto *item = Last<TUndoLayerDelMoved>(FUndoList);
    TLayers *layers = item ? LayerStepList(item->SeitenID()) : nullptr;
    TLayer *target = layers ? layers->Find(item->ToLayerID()) : nullptr;
    // The fields were moved and not deleted, so they must be alive here, whereas the undo of a
    // plain deletion needs their IDs to be free.
    if (target && !layers->Find(item->LayerID()) && !layers->Find(item->Name()) &&
        LayerStepFieldsLive(item->Source()) && LayerStepFieldsLive(item->Target())) {
        TLayer *layer = layers->InsertNewLayer(item->LayerID(), item->LayerIdx(), item->Name());
        layer->SetSichtbar(item->Sichtbar());
        layer->SetDruckbar(item->Druckbar());
        // Made while the new layer is empty and the target still has all fields, as that is the
        // state a redo returns to. With recorded lists 4, 5 for the layer and 8 for the target,
        // the redo entry holds an empty list and 8, 4, 5.
        AddRedo(std::make_unique<TUndoLayerDelMoved>(layers, layer, target));
        target->UpdateFelder(item->Target());
        layer->UpdateFelder(item->Source());
        layer->UpdateSelFelder(item->SelFelder());
        layers->ShowLayers();
        layers->ActivateLayer(layer);
        if (TFrmFeldInspektor *inspektor = FrmFeldInspektor())
            inspektor->CheckLayerBtns();
        layers->FillInspektorTree();
        LayerStepRepaint(layers);
    }
    Drop(FUndoList);
}

void TUndoRedo::RedoLayerDelMoved()
{
    auto *item = Last<TUndoLayerDelMoved>(FRedoList);
    TLayers *layers = item ? LayerStepList(item->SeitenID()) : nullptr;
    TLayer *layer = layers ? layers->Find(item->LayerID()) : nullptr;
    TLayer *target = layers ? layers->Find(item->ToLayerID()) : nullptr;
    // Two different layers are required, so the page still has the target after the deletion and
    // no count needs checking.
    if (layer && target && layer != target && LayerStepFieldsLive(item->Source()) &&
        LayerStepFieldsLive(item->Target())) {
        AddUndoLayerDelMoved(layers, layer, target, false);
        target->UpdateFelder(item->Target());
        // The layer gives up its fields before it is deleted. The undo entry, made first, has kept
        // which of them belonged to it.
        layer->UpdateFelder(item->Source());
        TFrmFeldInspektor::DeleteLayer(layer, target);
        layers->ActivateLayer(target);
        layers->FillInspektorTree();
    }
    Drop(FRedoList);
}

bool TUndoRedo::ApplyLayerStep(TUndoAction Kind, bool Redo)
{
    // The result tells only whether the kind is a layer step, not whether it could be applied: a
    // dropped step gives true as well.
    switch (Kind) {
    case uaLayerNew:
        Redo ? RedoLayerNew() : UndoLayerNew();
        return true;
    case uaLayerChanged:
        Redo ? RedoLayerChanged() : UndoLayerChanged();
        return true;
    case uaLayerFields:
        Redo ? RedoLayerFields() : UndoLayerFields();
        return true;
    case uaLayerFldMoved:
        Redo ? RedoLayerFldMoved() : UndoLayerFldMoved();
        return true;
    case uaLayerFldCopied:
        Redo ? RedoLayerFldCopied() : UndoLayerFldCopied();
        return true;
    case uaLayerMoved:
        Redo ? RedoLayerMoved() : UndoLayerMoved();
        return true;
    case uaLayerDeleted:
        Redo ? RedoLayerDeleted() : UndoLayerDeleted();
        return true;
    case uaLayerDelMoved:
        Redo ? RedoLayerDelMoved() : UndoLayerDelMoved();
        return true;
    // For a kind that is no layer step nothing was read or dropped, so the caller can still handle
    // the entry itself.
    default:
        return false;
    }
}
