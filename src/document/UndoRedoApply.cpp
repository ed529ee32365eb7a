/*
 * Carries out undo and redo for fields, groups, the layout, card areas, grids and guide lines. An
 * operation takes the newest entry of one list, checks it with the helpers at the top, puts an
 * entry of the same kind on the other list, writes the recorded state into the live objects and
 * ends in Drop. As both entries carry the same kind, the list an entry lies in tells whether it is
 * undone or redone. Fields, layers and pages are found again by ID, so a recreated field must keep
 * its recorded ID. The entry dies in Drop, so nothing may read it afterwards.
 */
#include "EditServices.h"

#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "FeldGruppe.h"
#include "Hilfslinien.h"
#include "Layers.h"
#include "LayoutSeite.h"

#include <algorithm>

// Applying steps. Each operation builds the opposite step from the state before it changes
// anything, restores the recorded state and frees the applied step. Before it touches the
// document it checks that everything the step names is there; a step that cannot be applied in
// full changes nothing and is dropped, so that the two lists never disagree with the document.

namespace {

// Whether Bereich is still a card area of the layout (a record may outlive an area that a
// sheet change took away). Without a layout there is nothing to compare with.
bool BereichFound(const TLayoutBereich *Bereich)
{
    // Only addresses are compared and Bereich itself is not read, because the area it points to
    // may be gone.
    const TCZNLayout *layout = GetLayout();
    // A record without a card area passes too, so a field that lies on no area can still be
    // undone.
    if (!Bereich || !layout)
        return true;
    for (int32_t a = 0; a < layout->AnzahlBlattArten(); ++a) {
        const TLayoutBlatt *blatt = layout->BlattArten(a);
        // The null test sits in the loop condition, so a missing sheet, and below it a missing
        // page, is passed over and the search goes on with the next one.
        for (int32_t s = 0; blatt && s < blatt->AnzahlSeiten(); ++s) {
            const TLayoutBasisSeite *seite = blatt->Seiten(s);
            for (int32_t b = 0; seite && b < seite->AnzahlBereiche(); ++b)
                if (seite->GetBereiche(b) == Bereich)
                    return true;
        }
    }
    return false;
}

// The layer list of the page the clone lies on; the current list for a clone without page.
TLayers *LayersOf(const TFeldBasis *Clone)
{
    // The page is asked for only after the area was found in the layout. A page that is missing or
    // is no TLayoutSeite falls through to the current list.
    if (Clone && BereichFound(Clone->Bereich()))
        if (auto *seite = dynamic_cast<TLayoutSeite *>(Clone->Seite()))
            return seite->Layers();
    return GetAktLayers();
}

// The record's layer, nullptr for a record made without one. False when the record names a
// layer or card area that is gone.
bool FindPlace(const TUndoField &Record, TLayer *&Layer)
{
    // Cleared first, so that the caller holds nullptr after each early return and not a value from
    // before.
    Layer = nullptr;
    if (!Record.Feld() || !BereichFound(Record.Feld()->Bereich()))
        return false;
    // Layer ID 0 stands for "no layer" and is a success with Layer left at nullptr. Callers must
    // therefore test the layer before they insert into it, even when FindPlace returned true.
    if (Record.LayerID() == 0)
        return true;
    TLayers *layers = LayersOf(Record.Feld());
    Layer = layers ? layers->Find(Record.LayerID()) : nullptr;
    // A layer ID other than 0 has to be found. With ID 7 and no such layer the result is false and
    // the step is dropped; with ID 0 it would have been true with the same nullptr.
    return Layer != nullptr;
}

// Every record's live field is there (or, with Absent, none of them is), group members included.
bool LiveFields(TUndoField &Record, bool Absent)
{
    const TCZNFelder *felder = GetFelder();
    // Without a field list, or with a record that holds no field, the answer is false for both
    // values of Absent, so neither removing nor restoring goes ahead.
    if (!felder || !Record.Feld())
        return false;
    // The left side is true when the ID is missing. Restoring passes Absent = true: if the ID is
    // still taken, false != true holds and the step is refused, as the clone could not come back
    // under its ID.
    if ((felder->Find(Record.FeldID()) == nullptr) != Absent)
        return false;
    // The call recurses, so groups inside groups are checked down to the last member, and one
    // wrong member refuses the whole step.
    if (auto *group = dynamic_cast<TUndoFieldGroup *>(&Record))
        for (int32_t i = 0; i < group->Count(); ++i)
            if (!LiveFields(*group->Felder(i), Absent))
                return false;
    return true;
}

// Live group fields are looked up as groups.
TFeldGruppe *LiveGroup(const TUndoField &Record)
{
    // The cast gives nullptr when the ID now belongs to a field that is no group, which callers
    // treat like a missing group.
    const TCZNFelder *felder = GetFelder();
    return felder ? dynamic_cast<TFeldGruppe *>(felder->Find(Record.FeldID())) : nullptr;
}

// Takes the field (and a group's members) out of the field list and frees it.
void DeleteLive(TFeldBasis *Feld)
{
    // Remove comes first, so that the list no longer holds the pointer when the field is freed.
    // Feld dangles afterwards: callers take their snapshot and read layer and index before this
    // call.
    if (TCZNFelder *felder = GetFelder())
        TFeldBasis::Delete(felder->Remove(Feld));
}

// A null layer is the normal case of a record made without one, so callers pass their layer on
// unchecked.
void FillList(TLayer *Layer)
{
    if (Layer)
        Layer->FillListBox();
}

TLayoutSeite *PageOf(int32_t SeitenID)
{
    // Gives nullptr for a missing pool, an unknown ID and a page of another class alike.
    return SeitenPool ? dynamic_cast<TLayoutSeite *>(SeitenPool->FindSeite(SeitenID)) : nullptr;
}

// The page of a grid or guide step, brought into view first.
TLayoutSeite *ShowPage(int32_t SeitenID)
{
    // The hook runs only for a page that was found, so a step for a page that is gone leaves the
    // view where it is.
    TLayoutSeite *seite = PageOf(SeitenID);
    if (seite)
        MainWindowHooks().ShowSeite(seite);
    return seite;
}

TLayoutBereich *FindRegion(const TUndoRegion &Record)
{
    // The record holds a copy of the area, whose address matches nothing in the layout. The live
    // area is found by sheet kind, page index and area type instead; the first area of that type
    // on the page is taken.
    const TCZNLayout *layout = GetLayout();
    const TLayoutBasisSeite *seite =
        layout ? layout->GetSeite(Record.BlattArt(), Record.SeitenIdx()) : nullptr;
    if (!seite || !Record.Bereich())
        return nullptr;
    for (int32_t b = 0; b < seite->AnzahlBereiche(); ++b)
        if (TLayoutBereich *bereich = seite->GetBereiche(b);
            bereich && bereich->BereichTyp() == Record.Bereich()->BereichTyp())
            return bereich;
    return nullptr;
}

} // namespace

void TUndoRedo::Drop(TObjPool<TUndoItem> &List)
{
    // Operations end here whether the step was applied or refused, so an empty list has to be
    // tolerated. The last entry is the applied one only because the opposite went to the other
    // list; an entry added to List itself would be deleted in its place.
    if (List.Count() > 0)
        List.Delete(List.Count() - 1);
    UpdateActions();
}

// Kind 1

TFeldBasis *TUndoRedo::GetUndoFieldNew()
{
    // Undoing a creation needs the field alive and its place known; LiveFields with false also
    // makes sure that GetField has a field to return.
    auto *item = Last<TUndoField>(FUndoList);
    TLayer *layer = nullptr;
    if (item && item->Action() == uaFieldNew && LiveFields(*item, false) && FindPlace(*item, layer)) {
        TFeldBasis *feld = item->GetField();
        // Set before the snapshot, so that the redo entry is made from a field that names the
        // recorded layer, or none.
        feld->SetLayer(layer);
        // The snapshot has to come before DeleteLive, which frees the field it is taken from.
        AddRedo(CreateUndoField(uaFieldNew, item->Text(), feld));
        DeleteLive(feld);
        FillList(layer);
    }
    Drop(FUndoList);
    // The field is gone by now, so there is nothing to hand back to the caller.
    return nullptr;
}

TFeldBasis *TUndoRedo::GetRedoFieldNew()
{
    // The mirror of GetUndoFieldNew: the ID must be free, and the field is rebuilt from the
    // record's clone.
    auto *item = Last<TUndoField>(FRedoList);
    TFeldBasis *feld = nullptr;
    TLayer *layer = nullptr;
    if (item && item->Action() == uaFieldNew && LiveFields(*item, true) && FindPlace(*item, layer)) {
        feld = item->CloneField();
        // If no clone can be made, nothing has been changed yet; the step is dropped and the
        // caller gets nullptr.
        if (feld) {
            if (layer)
                layer->InsertFeld(feld, item->LayerIdx());
            // Added after the insertion, so that the undo entry is made from a field that already
            // lies at its place on the layer.
            AddUndoNew(item->Text(), feld, false);
            // Also covers a record without a layer: InsertFeld was skipped then, and the clone's
            // layer is set to nullptr here.
            feld->SetLayer(layer);
            feld->UpdateInspektorNode();
            FillList(layer);
        }
    }
    Drop(FRedoList);
    return feld;
}

// Kind 2

TFeldBasis *TUndoRedo::ApplyFieldChanged(bool Undo)
{
    // Serves single fields and groups in both directions. Undo selects the list that is read, and
    // the opposite goes to the other one.
    TObjPool<TUndoItem> &list = Undo ? FUndoList : FRedoList;
    auto *item = Last<TUndoField>(list);
    TFeldBasis *feld = nullptr;
    TLayer *layer = nullptr;
    if (item && (item->Action() == uaFieldChanged || item->Action() == uaFldGroupChanged) &&
        LiveFields(*item, false) && FindPlace(*item, layer)) {
        // GetField serves the plain field; a group is looked up by ID as a group, which can still
        // give nullptr, hence the test that follows.
        feld = item->Action() == uaFldGroupChanged ? LiveGroup(*item) : item->GetField();
        if (feld) {
            // Taken before any value is copied, as the live field holds the only copy of the state
            // that the opposite step must bring back.
            if (Undo)
                AddRedo(CreateUndoField(item->Action(), item->Text(), feld));
            else
                AddUndoChanged(item->Text(), feld, false);
            // Only a plain field step is replaced this way. Values cannot turn an object into one
            // of another class, so the live one is deleted and the recorded one cloned.
            if (feld->FeldType() != item->Feld()->FeldType() && item->Action() == uaFieldChanged) {
                // A field of another kind (a text turned into a variable text) is replaced by
                // the recorded one, under the same ID at the same place.
                TLayer *live = feld->Layer();
                // Exists is asked before live is used, since the layer the field points to may be
                // gone. The index must be read before the field is deleted: a field now at 4 but
                // recorded at 2 is replaced at 4, and the recorded 2 serves only when the index is
                // -1.
                const int32_t index = live && TLayer::Exists(live) ? live->IndexOf(feld) : -1;
                DeleteLive(feld);
                feld = item->CloneField();
                if (feld && layer)
                    layer->InsertFeld(feld, index >= 0 ? index : item->LayerIdx());
                if (feld)
                    feld->UpdateInspektorNode();
                FillList(layer);
                // This branch leaves early and does not reach the Drop at the end, so it needs its
                // own. The item must not be read after it.
                Drop(list);
                return feld;
            }
            // Read before the values are copied, so that it is the layer the field lies on as the
            // step starts, whatever the copied values set.
            TLayer *live = feld->Layer();
            // A group's values are copied without moving its members, which take their
            // recorded values next.
            feld->CopyValues(item->Feld());
            // A field that changed pages changed layers too: it goes back to its recorded place.
            if (layer && layer->IndexOf(feld) < 0) {
                // The old layer lets go first, or the field would be listed twice. A field
                // recorded on layer A at 3 and now on B is taken off B and inserted into A at 3.
                // An old layer that no longer exists is left alone.
                if (live && live != layer && TLayer::Exists(live))
                    live->DelFeld(feld);
                layer->InsertFeld(feld, item->LayerIdx());
            } else {
                // Reached when the field already lies on the recorded layer, where its position is
                // kept, and when the record has no layer, where nullptr is set.
                feld->SetLayer(layer);
            }
            feld->UpdateInspektorNode();
            // Runs after the group has its own values and its place, so the members are set
            // against a finished group.
            item->CopyFields(layer);
        }
    }
    Drop(list);
    return feld;
}

TFeldBasis *TUndoRedo::GetUndoFieldChanged()
{
    return ApplyFieldChanged(true);
}

TFeldBasis *TUndoRedo::GetRedoFieldChanged()
{
    return ApplyFieldChanged(false);
}

// Kinds 3 and 6: a deleted field or group comes back.

TFeldBasis *TUndoRedo::ApplyCloneBack(TUndoAction Kind)
{
    // Reads the undo list only. LiveFields with true asks for the IDs of the field and of its
    // members to be free, because the clones take them again.
    auto *item = Last<TUndoField>(FUndoList);
    TFeldBasis *feld = nullptr;
    TLayer *layer = nullptr;
    if (item && item->Action() == Kind && LiveFields(*item, true) && FindPlace(*item, layer)) {
        // A group comes back with its members, all under their recorded IDs.
        feld = item->CloneField();
        if (feld) {
            feld->SetLayer(layer);
            if (layer)
                layer->InsertFeld(feld, item->LayerIdx());
            // Taken once the clone is on its layer, so that the redo entry is made from the field
            // in its restored place.
            AddRedo(CreateUndoField(Kind, item->Text(), feld));
            feld->UpdateInspektorNode();
            FillList(layer);
        }
    }
    Drop(FUndoList);
    return feld;
}

// Kinds 3, 4 and 6: a field or group leaves the document.
void TUndoRedo::ApplyDelete(TObjPool<TUndoItem> &List, TUndoAction Kind, bool ToRedo)
{
    // Shared by the undo of a new group and the redo of a deleted field or group. The entry it
    // writes keeps Kind, and the matching method for the other list reads it back.
    auto *item = Last<TUndoField>(List);
    TLayer *layer = nullptr;
    if (item && item->Action() == Kind && LiveFields(*item, false) && FindPlace(*item, layer)) {
        TFeldBasis *feld = Kind == uaFieldDeleted || Kind == uaFieldNew ? item->GetField() : LiveGroup(*item);
        if (feld) {
            feld->SetLayer(layer);
            // The undo list is written only for the two deleted kinds, which is why AddUndoDeleted
            // fits here. Another kind passed with ToRedo = false would be recorded as a deletion.
            if (ToRedo)
                AddRedo(CreateUndoField(Kind, item->Text(), feld));
            else
                AddUndoDeleted(item->Text(), feld, false);
            // Deleting a group deletes its members with it.
            DeleteLive(feld);
            FillList(layer);
        }
    }
    // Also reached when the checks failed, so a step that cannot be applied does not block the
    // older ones beneath it.
    Drop(List);
}

TFeldBasis *TUndoRedo::GetUndoFieldDeleted()
{
    return ApplyCloneBack(uaFieldDeleted);
}

TFeldBasis *TUndoRedo::GetRedoFieldDeleted()
{
    ApplyDelete(FRedoList, uaFieldDeleted, false);
    // Redoing a deletion leaves no field to return.
    return nullptr;
}

// Kind 4

TFeldGruppe *TUndoRedo::GetUndoFldGroupNew()
{
    ApplyDelete(FUndoList, uaFldGroupNew, true);
    return nullptr;
}

TFeldGruppe *TUndoRedo::GetRedoFldGroupNew()
{
    // The group's ID and those of its members must all be free; one that is taken refuses the
    // whole group.
    auto *item = Last<TUndoFieldGroup>(FRedoList);
    TFeldGruppe *gruppe = nullptr;
    TLayer *layer = nullptr;
    if (item && item->Action() == uaFldGroupNew && LiveFields(*item, true) && FindPlace(*item, layer)) {
        // The cast also covers a clone that could not be made: a null pointer stays null, and the
        // block below is skipped.
        gruppe = dynamic_cast<TFeldGruppe *>(item->CloneField());
        if (gruppe) {
            if (layer)
                layer->InsertFeld(gruppe, item->LayerIdx());
            gruppe->SetLayer(layer);
            gruppe->UpdateInspektorNode();
            // The undo entry is made last, from a group that has its members, its layer and its
            // index.
            AddUndoNew(item->Text(), gruppe, false);
            FillList(layer);
        }
    }
    Drop(FRedoList);
    return gruppe;
}

// Kind 5

TFeldGruppe *TUndoRedo::GetUndoFldGroupChanged()
{
    // The shared method serves plain fields as well. The cast turns a plain field into nullptr,
    // and a step that was not applied stays nullptr.
    return dynamic_cast<TFeldGruppe *>(ApplyFieldChanged(true));
}

TFeldGruppe *TUndoRedo::GetRedoFldGroupChanged()
{
    return dynamic_cast<TFeldGruppe *>(ApplyFieldChanged(false));
}

// Kind 6

TFeldGruppe *TUndoRedo::GetUndoFldGroupDeleted()
{
    return dynamic_cast<TFeldGruppe *>(ApplyCloneBack(uaFldGroupDeleted));
}

TFeldGruppe *TUndoRedo::GetRedoFldGroupDeleted()
{
    ApplyDelete(FRedoList, uaFldGroupDeleted, false);
    return nullptr;
}

// Kinds 7 and 8: a group is dissolved (undo of 7, redo of 8) or made again (redo of 7, undo of 8).

TFeldGruppe *TUndoRedo::GetUndoFldGroupGrouped(std::vector<TFeldBasis *> &SelBuffer)
{
    // The group is dissolved by throwing the grouped members away and cloning the fields recorded
    // before the grouping. Pointers to the old members are invalid afterwards; the new ones are
    // handed out in SelBuffer.
    auto *item = Last<TUndoFieldGroup>(FUndoList);
    TLayer *layer = nullptr;
    TFeldGruppe *gruppe = item && item->Action() == uaFldGroupGrouped ? LiveGroup(*item) : nullptr;
    if (gruppe && FindPlace(*item, layer)) {
        // Taken while the group still holds its members, because Regroup later copies the members'
        // values from this entry when the grouping is redone.
        AddRedo(std::make_unique<TUndoFieldGroup>(uaFldGroupGrouped, QString(), gruppe));
        // The grouped members leave the field list by identity before the pre-grouping fields
        // come back under the same IDs; the list would number them anew otherwise.
        const std::vector<TFeldBasis *> members = gruppe->Members();
        // The member list was copied just before, as this call empties the group. Without it,
        // deleting the group would also delete members that the loop has already freed.
        gruppe->ClearFelder();
        for (TFeldBasis *member : members)
            DeleteLive(member);
        DeleteLive(gruppe);
        // Each former member goes back to its place on the layer, bottom first; the recorded
        // places count the group, which lay below the first of them.
        const int32_t groupIdx = item->LayerIdx();
        for (int32_t i = 0; i < item->Count(); ++i) {
            TUndoField *record = item->Felder(i);
            TFeldBasis *feld = record->CloneField();
            if (!feld)
                continue;
            feld->SetSelected(true);
            // Takes the group out of the recorded index for fields above it. On a layer X, group,
            // A, Y, B the group has 1, A has 2 and B has 4. With X and Y left, A goes in at 1 and
            // B at 3, which gives X, A, Y, B. Without a group index the recorded one is used as it
            // is.
            const int32_t index =
                groupIdx >= 0 && groupIdx < record->LayerIdx() ? record->LayerIdx() - 1 : record->LayerIdx();
            if (layer)
                layer->InsertFeld(feld, index);
            else
                feld->SetLayer(nullptr);
            // The caller gets the clones, which are new objects, and can rebuild its selection
            // from them.
            SelBuffer.push_back(feld);
        }
        FillList(layer);
    }
    Drop(FUndoList);
    return nullptr;
}

TFeldGruppe *TUndoRedo::Regroup(TObjPool<TUndoItem> &List, TUndoAction Kind, bool ToRedo, bool TakeValues)
{
    auto *item = Last<TUndoFieldGroup>(List);
    TLayer *layer = nullptr;
    TFeldGruppe *gruppe = nullptr;
    // Starts as the check of item and kind, so that the loop does not run on a null item, and
    // turns false at the first member that is missing.
    bool membersThere = item && item->Action() == Kind;
    for (int32_t i = 0; membersThere && i < item->Count(); ++i)
        membersThere = LiveFields(*item->Felder(i), false);
    // LiveFields cannot take the group record as a whole, since it wants group and members in the
    // same state: here the members must live while the group's ID must be free. The qualified
    // CloneField call below bypasses the group's own version, which would bring clones of the
    // living members along.
    if (membersThere && !GetFelder()->Find(item->FeldID()) && FindPlace(*item, layer)) {
        // The group itself first, still without members.
        gruppe = dynamic_cast<TFeldGruppe *>(item->TUndoField::CloneField());
    }
    if (gruppe) {
        gruppe->SetLayer(layer);
        // Made while the group is not on the layer yet: the members' places are recorded as
        // they are now, not counting the group.
        auto opposite = std::make_unique<TUndoFieldGroup>(Kind, QString(), gruppe);
        std::vector<TFeldBasis *> members;
        for (int32_t i = 0; i < item->Count(); ++i) {
            // The live fields themselves join the group and no clones are made, so pointers to
            // them stay valid. Their presence was checked above.
            members.push_back(item->Felder(i)->GetField());
            // Every member is recorded before any leaves the layer, so their places hold.
            opposite->AddField(members.back());
        }
        // The members leave the layer before the group is inserted, as its index counts only what
        // remains. From X, A, Y, B with members A and B and a recorded index of 1, X and Y are
        // left, and the result is X, group, Y.
        for (int32_t i = 0; i < item->Count(); ++i) {
            TUndoField *record = item->Felder(i);
            TFeldBasis *feld = members[static_cast<size_t>(i)];
            // Redo of a grouping gives the members the values the grouping gave them.
            if (TakeValues)
                feld->CopyValues(record->Feld());
            feld->SetLayer(layer);
            feld->SetSelected(false);
            if (layer)
                layer->DelFeld(feld);
            feld->SetInspektorNode(nullptr);
            gruppe->AddFeld(feld);
        }
        // The recorded place is the group's place among the fields without its members.
        if (layer)
            layer->InsertFeld(gruppe, item->LayerIdx());
        gruppe->UpdateInspektorNode();
        // Handed over only now that the group is complete; opposite is empty after the move in
        // either branch.
        if (ToRedo)
            AddRedo(std::move(opposite));
        else
            AddUndo(std::move(opposite), false);
        FillList(layer);
    }
    Drop(List);
    return gruppe;
}

TFeldGruppe *TUndoRedo::GetRedoFldGroupGrouped()
{
    return Regroup(FRedoList, uaFldGroupGrouped, false, true);
}

TFeldGruppe *TUndoRedo::GetUndoFldGroupRemoved()
{
    // No values are taken here: GetRedoFldGroupRemoved copies none into the members when it
    // dissolves the group, so there are none to put back.
    return Regroup(FUndoList, uaFldGroupRemoved, true, false);
}

TFeldGruppe *TUndoRedo::GetRedoFldGroupRemoved(std::vector<TFeldBasis *> &SelBuffer)
{
    // Unlike the undo of a grouping, this keeps the living members and only takes the group away,
    // so each of them has to be there.
    auto *item = Last<TUndoFieldGroup>(FRedoList);
    TLayer *layer = nullptr;
    TFeldGruppe *gruppe = item && item->Action() == uaFldGroupRemoved ? LiveGroup(*item) : nullptr;
    bool membersThere = gruppe != nullptr;
    for (int32_t i = 0; membersThere && i < item->Count(); ++i)
        membersThere = LiveFields(*item->Felder(i), false);
    if (membersThere && FindPlace(*item, layer)) {
        // Has to come before ClearFelder, while the group still knows its members, its layer and
        // its index.
        AddUndo(std::make_unique<TUndoFieldGroup>(uaFldGroupRemoved, QString(), gruppe), false);
        std::vector<TFeldBasis *> members;
        for (int32_t i = 0; i < item->Count(); ++i)
            members.push_back(item->Felder(i)->GetField());
        // Detaches the members, so that deleting the group at the end does not delete them with
        // it.
        gruppe->ClearFelder();
        // The members take the group's place, as dissolving a group puts them.
        int32_t index = layer ? layer->IndexOf(gruppe) : -1;
        for (TFeldBasis *feld : members) {
            feld->SetGruppe(nullptr);
            feld->SetSelected(true);
            if (layer) {
                layer->InsertFeld(feld, index);
                // Moves on so that the members keep their order. With the group at 2, three
                // members go in at 2, 3 and 4 and push the group to 5, from where it is deleted.
                // An index of -1 means "no place" and must not be counted up to 0.
                if (index >= 0)
                    ++index;
            }
            SelBuffer.push_back(feld);
        }
        DeleteLive(gruppe);
        FillList(layer);
    }
    Drop(FRedoList);
    return nullptr;
}

// Kinds 9 to 12: several fields.

void TUndoRedo::GroupDelete(TObjPool<TUndoItem> &List, TUndoAction Kind, bool ToRedo)
{
    // Two passes: the first only checks every record, the second deletes. A single missing field
    // or layer therefore stops the step before anything was touched.
    auto *item = Last<TUndoGroup>(List);
    bool ok = item && item->Action() == Kind;
    std::vector<TLayer *> layers;
    for (int32_t i = 0; ok && i < item->Count(); ++i) {
        TLayer *layer = nullptr;
        ok = LiveFields(*item->Items(i), false) && FindPlace(*item->Items(i), layer);
        layers.push_back(layer);
    }
    if (ok) {
        std::vector<TFeldBasis *> felder;
        for (int32_t i = 0; i < item->Count(); ++i)
            felder.push_back(item->Items(i)->GetField());
        // One snapshot of all of them before any leaves its layer, so the z indexes hold.
        auto opposite = std::make_unique<TUndoGroup>(Kind, item->Text(), felder);
        for (TFeldBasis *feld : felder)
            DeleteLive(feld);
        // The lists are filled once all fields are gone. The vector has one entry per record, so
        // it can hold nullptr and the same layer several times.
        for (TLayer *layer : layers)
            FillList(layer);
        if (ToRedo)
            AddRedo(std::move(opposite));
        else
            AddUndo(std::move(opposite), false);
    }
    Drop(List);
}

void TUndoRedo::GroupCloneBack(TObjPool<TUndoItem> &List, TUndoAction Kind, bool ToRedo,
                               std::vector<TFeldBasis *> &SelBuffer)
{
    auto *item = Last<TUndoGroup>(List);
    // An empty group is refused, because the place is taken from the first record, which must
    // exist.
    bool ok = item && item->Action() == Kind && item->Count() > 0;
    TLayer *layer = nullptr;
    for (int32_t i = 0; ok && i < item->Count(); ++i)
        ok = LiveFields(*item->Items(i), true);
    if (ok)
        ok = FindPlace(*item->Items(0), layer);
    if (ok) {
        // Only bringing back deleted fields makes their layer the active one, and only if it
        // belongs to the list now shown.
        if (Kind == uaSelGroupDeleted && layer)
            if (TLayers *akt = GetAktLayers(); akt && akt->IndexOfLayer(layer) >= 0)
                akt->ActivateLayer(layer);
        // Starts empty, since the fields do not exist yet. Each clone is added once it is on the
        // layer. With X and Y left and records at 1 and 3, the first gives X, A, Y and only then
        // is 3 a valid place, giving X, A, Y, B.
        auto opposite = std::make_unique<TUndoGroup>(Kind, item->Text());
        // In ascending z index, so that every field lands where it was.
        for (int32_t i = 0; i < item->Count(); ++i) {
            TUndoField *record = item->Items(i);
            TFeldBasis *feld = record->CloneField();
            if (!feld)
                continue;
            feld->SetSelected(true);
            if (layer)
                layer->InsertFeld(feld, record->LayerIdx());
            else
                feld->SetLayer(nullptr);
            opposite->AddField(feld);
            feld->UpdateInspektorNode();
            SelBuffer.push_back(feld);
        }
        FillList(layer);
        if (ToRedo)
            AddRedo(std::move(opposite));
        else
            AddUndo(std::move(opposite), false);
    }
    Drop(List);
}

void TUndoRedo::GroupChange(TObjPool<TUndoItem> &List, TUndoAction Kind, bool ToRedo, bool Select,
                            std::vector<TFeldBasis *> *SelBuffer)
{
    // The plain base pointer is used because two entry classes arrive here. Their records are put
    // into one vector, so that the rest need not tell the classes apart.
    TUndoItem *last = List.Count() > 0 ? List.Last() : nullptr;
    std::vector<TUndoField *> records;
    if (auto *group = dynamic_cast<TUndoGroup *>(last))
        for (int32_t i = 0; i < group->Count(); ++i)
            records.push_back(group->Items(i));
    if (auto *fields = dynamic_cast<TUndoFields *>(last))
        for (int32_t i = 0; i < fields->Count(); ++i)
            records.push_back(fields->Items(i));
    bool ok = last && last->Action() == Kind;
    std::vector<TLayer *> layers;
    // The vector of layers must stay parallel to the records. After the first failure the test is
    // cut short and nullptr is stored, which does no harm as the layers are then not used.
    for (TUndoField *record : records) {
        TLayer *layer = nullptr;
        ok = ok && LiveFields(*record, false) && FindPlace(*record, layer);
        layers.push_back(layer);
    }
    if (ok) {
        std::vector<TFeldBasis *> felder;
        for (TUndoField *record : records)
            felder.push_back(record->GetField());
        std::unique_ptr<TUndoItem> opposite;
        // The class has to suit the kind, as the entry is read back through this same method. All
        // fields go into one snapshot before the first of them gets a new value.
        if (Kind == uaFieldsChanged)
            opposite = std::make_unique<TUndoFields>(Kind, last->Text(), felder);
        else
            opposite = std::make_unique<TUndoGroup>(Kind, last->Text(), felder);
        for (size_t i = 0; i < records.size(); ++i) {
            TFeldBasis *feld = felder[i];
            feld->CopyValues(records[i]->Feld());
            feld->SetLayer(layers[i]);
            // A step on several fields that was not a selection leaves the selection alone; the
            // selection kinds select their fields again and report them.
            if (Select) {
                feld->SetSelected(true);
                if (SelBuffer)
                    SelBuffer->push_back(feld);
            }
            feld->UpdateInspektorNode();
            // Follows the record's own values, in the same order as in ApplyFieldChanged.
            records[i]->CopyFields(layers[i]);
        }
        if (ToRedo)
            AddRedo(std::move(opposite));
        else
            AddUndo(std::move(opposite), false);
    }
    Drop(List);
}

void TUndoRedo::UndoGroupNew(std::vector<TFeldBasis *> &SelBuffer)
{
    (void)SelBuffer;
    // SelBuffer stays as it was, because the fields are deleted and there is nothing to select.
    GroupDelete(FUndoList, uaSelGroupNew, true);
}

void TUndoRedo::RedoGroupNew(std::vector<TFeldBasis *> &SelBuffer)
{
    // The new fields are clones, so the caller must take the pointers from SelBuffer and not reuse
    // those it had before the undo.
    GroupCloneBack(FRedoList, uaSelGroupNew, false, SelBuffer);
}

void TUndoRedo::UndoGroupChanged(std::vector<TFeldBasis *> &SelBuffer)
{
    GroupChange(FUndoList, uaSelGroupChanged, true, true, &SelBuffer);
}

void TUndoRedo::RedoGroupChanged(std::vector<TFeldBasis *> &SelBuffer)
{
    GroupChange(FRedoList, uaSelGroupChanged, false, true, &SelBuffer);
}

void TUndoRedo::UndoGroupDeleted(std::vector<TFeldBasis *> &SelBuffer)
{
    GroupCloneBack(FUndoList, uaSelGroupDeleted, true, SelBuffer);
}

void TUndoRedo::RedoGroupDeleted(std::vector<TFeldBasis *> &SelBuffer)
{
    (void)SelBuffer;
    GroupDelete(FRedoList, uaSelGroupDeleted, false);
}

void TUndoRedo::UndoFieldsChanged()
{
    GroupChange(FUndoList, uaFieldsChanged, true, false, nullptr);
}

void TUndoRedo::RedoFieldsChanged()
{
    GroupChange(FRedoList, uaFieldsChanged, false, false, nullptr);
}

// Kind 21

void TUndoRedo::ApplyLayout(TObjPool<TUndoItem> &List, bool ToRedo)
{
    auto *item = Last<TUndoLayout>(List);
    TCZNLayout *layout = GetLayout();
    // The entry class alone identifies the step, so no kind is compared. The live layout is
    // recorded first, as Assign overwrites it in place.
    if (item && item->Layout() && layout) {
        if (ToRedo)
            AddRedo(std::make_unique<TUndoLayout>(item->Text(), layout));
        else
            AddUndoLayout(item->Text(), layout, false);
        layout->Assign(item->Layout());
    }
    Drop(List);
}

void TUndoRedo::UndoLayout()
{
    ApplyLayout(FUndoList, true);
}

void TUndoRedo::RedoLayout()
{
    ApplyLayout(FRedoList, false);
}

// Kind 23

void TUndoRedo::ApplyRegion(TObjPool<TUndoItem> &List, bool ToRedo)
{
    auto *item = Last<TUndoRegion>(List);
    // A non-null area implies a non-null item, so the block may read the item without another
    // test. The redo entry gets a clone, since the live area is overwritten right after.
    if (TLayoutBereich *bereich = item ? FindRegion(*item) : nullptr) {
        if (ToRedo)
            AddRedo(std::make_unique<TUndoRegion>(uaRegionChanged, bereich->Clone(), bereich));
        else
            AddUndoRegion(bereich, false);
        bereich->Assign(item->Bereich());
    }
    Drop(List);
}

void TUndoRedo::UndoRegion()
{
    ApplyRegion(FUndoList, true);
}

void TUndoRedo::RedoRegion()
{
    ApplyRegion(FRedoList, false);
}

// Kinds 24 and 25

void TUndoRedo::ApplyGrid(TObjPool<TUndoItem> &List, bool ToRedo)
{
    auto *item = Last<TUndoGrid>(List);
    // The page is brought into view only if the record really holds a grid; the entry is dropped
    // if the page or its grid is missing.
    TLayoutSeite *seite = item && item->Gitter() ? ShowPage(item->SeitenID()) : nullptr;
    if (seite && seite->Gitter()) {
        TGitter *gitter = seite->Gitter();
        if (ToRedo)
            AddRedo(std::make_unique<TUndoGrid>(item->SeitenID(), gitter->Clone()));
        else
            AddUndoGrid(item->SeitenID(), gitter, false);
        // The page keeps its grid object and only takes over the values, so pointers to the grid
        // stay valid.
        gitter->Assign(*item->Gitter());
    }
    Drop(List);
}

void TUndoRedo::UndoGrid()
{
    ApplyGrid(FUndoList, true);
}

void TUndoRedo::RedoGrid()
{
    ApplyGrid(FRedoList, false);
}

void TUndoRedo::ApplyGuidelines(TObjPool<TUndoItem> &List, bool ToRedo)
{
    auto *item = Last<TUndoGuidelines>(List);
    TLayoutSeite *seite = item && item->Linien() ? ShowPage(item->SeitenID()) : nullptr;
    // Exchanges the page's whole set of guide lines at once, in contrast to the single line steps
    // below.
    if (seite && seite->FLinien()) {
        TFuehrungslinien *linien = seite->FLinien();
        if (ToRedo)
            AddRedo(std::make_unique<TUndoGuidelines>(item->SeitenID(), TFuehrungslinien::Clone(*linien)));
        else
            AddUndoGuidelines(item->SeitenID(), linien, false);
        linien->Assign(*item->Linien());
        // Must follow Assign: the positions are worked out for the output rectangle from the lines
        // that are now in the set.
        linien->UpdatePosition(linien->OutRect());
    }
    Drop(List);
}

void TUndoRedo::UndoGuidelines()
{
    ApplyGuidelines(FUndoList, true);
}

void TUndoRedo::RedoGuidelines()
{
    ApplyGuidelines(FRedoList, false);
}

// Kinds 26 to 28: one guide line comes or goes, or takes its recorded values.

TFuehrungslinien *TUndoRedo::GlineSet(TUndoGline *Item)
{
    // A result other than nullptr also guarantees that Item and its recorded line exist, which is
    // why the callers read Item->Linie() without a test.
    TLayoutSeite *seite = Item && Item->Linie() ? ShowPage(Item->SeitenID()) : nullptr;
    return seite ? seite->FLinien() : nullptr;
}

void TUndoRedo::GlineRemove(TObjPool<TUndoItem> &List, TUndoAction Kind, bool ToRedo)
{
    auto *item = Last<TUndoGline>(List);
    TFuehrungslinien *linien = item && item->Action() == Kind ? GlineSet(item) : nullptr;
    // The live line is found by ID, as the record holds a line object of its own.
    TFuehrungslinie *linie = linien ? linien->FindLine(item->Linie()->ID()) : nullptr;
    if (linie) {
        // Recorded before DelLinie, after which linie may no longer be used. The redo entry is a
        // copy of the recorded line, as the entry itself is freed by Drop.
        if (ToRedo)
            AddRedo(std::make_unique<TUndoGline>(Kind, item->SeitenID(), item->OldAktID(),
                                                 TFuehrungslinie::CreateClone(*item->Linie())));
        else if (Kind == uaGuidelineNew)
            AddUndoGuidelineNew(item->SeitenID(), item->OldAktID(), linie, false);
        else
            AddUndoGuidelineDeleted(item->SeitenID(), item->OldAktID(), linie, false);
        linien->DelLinie(linie);
        // The line that was active before the step becomes active again, once the removed one is
        // out of the set.
        linien->ActivateLine(item->OldAktID());
        if (linien->Preview())
            linien->Preview()->Invalidate();
    }
    Drop(List);
}

void TUndoRedo::GlineAdd(TObjPool<TUndoItem> &List, TUndoAction Kind, bool ToRedo)
{
    auto *item = Last<TUndoGline>(List);
    TFuehrungslinien *linien = item && item->Action() == Kind ? GlineSet(item) : nullptr;
    // The ID must be free, or the set would hold the same line twice and later steps could not
    // tell the two apart.
    if (linien && !linien->FindLine(item->Linie()->ID())) {
        if (ToRedo)
            AddRedo(std::make_unique<TUndoGline>(Kind, item->SeitenID(), item->OldAktID(),
                                                 TFuehrungslinie::CreateClone(*item->Linie())));
        else if (Kind == uaGuidelineNew)
            AddUndoGuidelineNew(item->SeitenID(), item->OldAktID(), item->Linie(), false);
        else
            AddUndoGuidelineDeleted(item->SeitenID(), item->OldAktID(), item->Linie(), false);
        // The set gets a clone, because the recorded line goes away with its entry when Drop
        // deletes it.
        TFuehrungslinie *linie = linien->AddActiveLine(TFuehrungslinie::CreateClone(*item->Linie()), false);
        linie->UpdatePosition(linien->OutRect());
        if (linien->Preview())
            linien->Preview()->Invalidate();
    }
    Drop(List);
}

void TUndoRedo::UndoGuidelineNew()
{
    GlineRemove(FUndoList, uaGuidelineNew, true);
}

void TUndoRedo::RedoGuidelineNew()
{
    GlineAdd(FRedoList, uaGuidelineNew, false);
}

void TUndoRedo::ApplyGuidelineChanged(TObjPool<TUndoItem> &List, bool ToRedo)
{
    auto *item = Last<TUndoGline>(List);
    TFuehrungslinien *linien = item && item->Action() == uaGuidelineChanged ? GlineSet(item) : nullptr;
    // FindLine is asked first, so that a step for a missing line does not disturb which line is
    // active.
    TFuehrungslinie *linie =
        linien && linien->FindLine(item->Linie()->ID()) ? linien->ActivateLine(item->Linie()->ID()) : nullptr;
    if (linie) {
        if (ToRedo)
            AddRedo(std::make_unique<TUndoGline>(uaGuidelineChanged, item->Text(), item->SeitenID(),
                                                 TFuehrungslinie::CreateClone(*linie)));
        else
            AddUndoGuidelineChanged(item->Text(), item->SeitenID(), linie, false);
        // The order matters: the values come first, the position follows from them, and the catch
        // region is then built for the line where it now lies.
        linie->Assign(*item->Linie());
        linie->UpdatePosition(linien->OutRect());
        linie->CreateRgnCatch(linien->OutRect(), linien->FangDelta());
        linie->ShowHint();
        if (linien->Preview())
            linien->Preview()->Invalidate();
    }
    Drop(List);
}

void TUndoRedo::UndoGuidelineChanged()
{
    ApplyGuidelineChanged(FUndoList, true);
}

void TUndoRedo::RedoGuidelineChanged()
{
    ApplyGuidelineChanged(FRedoList, false);
}

void TUndoRedo::UndoGuidelineDeleted()
{
    // Undoing a deletion adds the line and redoing it removes the line, so the two helpers are
    // used the other way round than for a new line.
    GlineAdd(FUndoList, uaGuidelineDeleted, true);
}

void TUndoRedo::RedoGuidelineDeleted()
{
    GlineRemove(FRedoList, uaGuidelineDeleted, false);
}
