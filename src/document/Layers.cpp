/*
 * Keeps the layers of a page and the fields on them in stacking order, where index 0 lies at the
 * bottom and is painted first. TLayers owns the layers and finds them through two sorted indexes,
 * by ID and by name; a layer merely lists fields that belong to the field list. Changes of a
 * layer's list mostly run through Place and Forget, which keep the field's layer pointer, the
 * selection and the inspector panel in step. The panel shows the fields in reverse, top first.
 * Panel refreshes can be held back and made up for later in one go.
 */
#include "Layers.h"

#include "CZN_Felder.h"
#include "EditState.h"
#include "Exceptions.h"
#include "FeldGruppe.h"
#include "Filer.h"
#include "LayoutBasis.h"
#include "LayoutView.h"

#include <QCollator>

#include <algorithm>
#include <functional>
#include <unordered_set>
#include <utility>

// Set by HitFrom to the current field if that lies under the pointer, otherwise to null.
// ForgetEverywhere clears it when its field goes.
TFeldBasis *HitAktFeld = nullptr;

namespace {

// Every layer that exists; fields may still point at layers that are gone. Main thread only.
std::unordered_set<const TLayer *> &LiveLayers()
{
    // Created on first use, so a layer made during static initialization would already find it.
    static std::unordered_set<const TLayer *> layers;
    return layers;
}

TLayers *AktLayers = nullptr;

int CompareNames(const QString &A, const QString &B)
{
    // The index by name and the search in it must share this comparison, otherwise the binary
    // search misses entries. It ignores case, so "Ebene 1" and "ebene 1" are the same name. Each
    // thread gets its own collator.
    thread_local QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(A, B);
}

QString SDoppeltAufEbene()
{
    return QStringLiteral("Ein Objekt ist mehrfach auf Ebenen eingetragen!");
}

QString SDoppelteEbene()
{
    return QStringLiteral("Eine Ebenennummer ist doppelt vergeben!");
}

} // namespace

TLayer::TLayer(ILayoutView *Preview, const QString &Name) : FName(Name), FPreview(Preview)
{
    LiveLayers().insert(this);
    CreateFrame();
}

TLayer::TLayer(ILayoutView *Preview, TReader &Reader) : FPreview(Preview)
{
    LiveLayers().insert(this);
    // If a constructor throws, the destructor does not run. The handler therefore undoes what is
    // already in place: the fields' pointers to this layer and the entry in LiveLayers.
    try {
        FLayerID = Reader.ReadInteger();
        FName = Reader.ReadString();
        FSichtbar = Reader.ReadBoolean();
        FDruckbar = Reader.ReadBoolean();
        FFrameHeight = Reader.ReadInteger();
        FFrameClosed = Reader.ReadBoolean();
        TCZNFelder *felder = GetFelder();
        // A true stands before each field ID and a false ends the list, as Write puts them.
        while (Reader.ReadBoolean()) {
            TFeldBasis *feld = felder ? felder->Find(Reader.ReadInteger()) : nullptr;
            if (!feld)
                continue;
            // Fields read from the file are on no layer yet: a layer here means listed before.
            if (feld->Layer() || feld->Gruppe())
                throw EReadError(SDoppeltAufEbene());
            FFelder.push_back(feld);
            feld->SetLayer(this);
        }
        CreateFrame();
    } catch (...) {
        for (TFeldBasis *feld : FFelder)
            if (feld->Layer() == this)
                feld->SetLayer(nullptr);
        LiveLayers().erase(this);
        throw;
    }
}

TLayer::~TLayer()
{
    LiveLayers().erase(this);
    // A field may have gone to another layer in the meantime, and that pointer must stay. The
    // fields are read here, so deleted ones must have been taken off the list before.
    for (TFeldBasis *feld : FFelder)
        if (feld->Layer() == this)
            feld->SetLayer(nullptr);
    // The panel leaves the inspector while it still exists; FFrame is freed only after this body.
    if (FFrame)
        if (TFrmFeldInspektor *inspektor = FrmFeldInspektor())
            inspektor->RemoveLayerPanel(*FFrame);
}

bool TLayer::Exists(const TLayer *Layer)
{
    // The pointer is merely looked up, not followed, so this may be asked about a layer that has
    // been deleted.
    return Layer && LiveLayers().count(Layer) > 0;
}

void TLayer::CreateFrame()
{
    FFrame = CreateFraLayer();
    if (FFrame) {
        FFrame->SetLayer(this);
        FillListBox();
    }
}

void TLayer::Write(TWriter &Writer) const
{
    // This leading true is read by the loop in TLayers::Read, not by the reading constructor. From
    // the ID on, the order must match that constructor.
    Writer.WriteBoolean(true);
    Writer.WriteInteger(FLayerID);
    Writer.WriteString(FName);
    Writer.WriteBoolean(FSichtbar);
    Writer.WriteBoolean(FDruckbar);
    Writer.WriteInteger(FFrameHeight);
    Writer.WriteBoolean(FFrameClosed);
    for (const TFeldBasis *feld : FFelder) {
        Writer.WriteBoolean(true);
        Writer.WriteInteger(feld->ID());
    }
    Writer.WriteBoolean(false);
}

TFeldBasis *TLayer::GetFeld(int32_t Index) const
{
    return Index >= 0 && Index < Count() ? FFelder[static_cast<size_t>(Index)] : nullptr;
}

TFeldBasis *TLayer::First() const
{
    return FFelder.empty() ? nullptr : FFelder.front();
}

TFeldBasis *TLayer::Last() const
{
    return FFelder.empty() ? nullptr : FFelder.back();
}

int32_t TLayer::IndexOf(const TFeldBasis *Feld) const
{
    if (!Feld)
        return -1;
    const auto it = std::find(FFelder.begin(), FFelder.end(), Feld);
    return it == FFelder.end() ? -1 : static_cast<int32_t>(it - FFelder.begin());
}

int32_t TLayer::GetFeldIndex(const TFeldBasis *Feld) const
{
    if (!Feld)
        return -1;
    // Compares IDs, where IndexOf compares pointers, so a different object with the same ID is
    // found too.
    for (int32_t i = 0; i < Count(); ++i)
        if (FFelder[static_cast<size_t>(i)]->ID() == Feld->ID())
            return i;
    return -1;
}

// Drops the panel's lines of the fields Gone answers for; true when the list lost one. Such a
// list must be drawn anew by its layer: a panel of another page is hidden and drawn anew by
// nobody else.
static bool DropPanelLines(TFraLayer *Frame, const std::function<bool(const TFeldBasis *)> &Gone)
{
    if (!Frame)
        return false;
    TFeldLines &lines = Frame->LBFelder();
    const int32_t count = lines.Count();
    // Runs backwards, so that deleting a line does not shift those still to be tested.
    for (int32_t i = count - 1; i >= 0; --i)
        if (Gone(lines.Feld(i)))
            lines.Delete(i);
    return lines.Count() != count;
}

void TLayer::Forget(const TFeldBasis *Feld)
{
    // The field is compared by address and not read, so this also works while the field is going
    // away. Its own layer pointer is left for the caller to set.
    std::erase(FFelder, Feld);
    std::erase(FSelFelder, Feld);
    if (DropPanelLines(FFrame.get(), [Feld](const TFeldBasis *f) { return f == Feld; }))
        UpdateFrame();
}

void TLayer::ForgetEverywhere(const TFeldBasis *Feld)
{
    // Goes through all live layers instead of the field's own, because FSelFelder can name a field
    // that another layer lists. The registry holds const pointers, hence the cast.
    for (const TLayer *layer : LiveLayers())
        const_cast<TLayer *>(layer)->Forget(Feld);
    if (HitAktFeld == Feld)
        HitAktFeld = nullptr;
}

void TLayer::ForgetEverywhere(const std::unordered_set<const TFeldBasis *> &Felder)
{
    const auto gone = [&](const TFeldBasis *f) { return Felder.count(f) > 0; };
    // Handles a whole set in one pass over the layers. Removing 500 fields one at a time would
    // search each layer 500 times and could refresh its panel as often.
    for (const TLayer *constLayer : LiveLayers()) {
        auto *layer = const_cast<TLayer *>(constLayer);
        std::erase_if(layer->FFelder, gone);
        std::erase_if(layer->FSelFelder, gone);
        if (DropPanelLines(layer->FFrame.get(), gone))
            layer->UpdateFrame();
    }
    if (gone(HitAktFeld))
        HitAktFeld = nullptr;
}

// A field is listed by one layer only: it leaves the layer that holds it before it is placed.
void TLayer::SetFeldLayer(TFeldBasis *Feld)
{
    // The old layer may be gone, so Exists has to be asked before it is used. A field already on
    // this layer is taken out as well, or Place would list it twice.
    TLayer *old = Feld->Layer();
    if (old && old != this && Exists(old))
        old->Forget(Feld);
    else if (old == this)
        Forget(Feld);
    Feld->SetLayer(this);
}

void TLayer::Place(TFeldBasis *Feld, int32_t Index)
{
    SetFeldLayer(Feld);
    // The index counts after the field was taken out of its old place. Anything out of range, such
    // as -1, means the top.
    if (Index < 0 || Index >= Count())
        Index = Count();
    FFelder.insert(FFelder.begin() + Index, Feld);
    if (FFrame)
        FFrame->LBFelder().Insert(Count() - 1 - Index, Feld, Feld->Selected());
}

TFeldBasis *TLayer::AddFeld(std::unique_ptr<TFeldBasis> Feld, TFeldBasis *Before)
{
    TCZNFelder *felder = GetFelder();
    // Without a field list the field is destroyed together with the pointer passed in, and the
    // caller gets null.
    if (!Feld || !felder)
        return nullptr;
    // The field list becomes the owner; the layer keeps a plain pointer.
    TFeldBasis *feld = felder->Add(std::move(Feld));
    AddFeld(feld, Before);
    return feld;
}

void TLayer::AddFeld(TFeldBasis *Feld, TFeldBasis *Before)
{
    if (!Feld || Feld == Before)
        return;
    // A Before that is null or not on this layer gives -1, which puts the field on top.
    const int32_t before = IndexOf(Before);
    int32_t index = before;
    // Before moves down by one when the field leaves a place below it.
    if (before >= 0 && IndexOf(Feld) >= 0 && IndexOf(Feld) < before)
        --index;
    Place(Feld, index);
    AddInspektorNode(Feld);
    UpdateFrame();
}

void TLayer::InsertFeld(TFeldBasis *Feld, int32_t Index)
{
    if (!Feld)
        return;
    Place(Feld, Index);
    AddInspektorNode(Feld);
    // Place may have removed the field from FSelFelder on its way through Forget, so a selected
    // field is entered again, but not twice.
    if (Feld->Selected() && std::find(FSelFelder.begin(), FSelFelder.end(), Feld) == FSelFelder.end())
        FSelFelder.push_back(Feld);
    UpdateFrame();
}

void TLayer::PutFeld(TFeldBasis *Feld, bool ToTop)
{
    if (!Feld)
        return;
    // Places the field without adding an inspector node, unlike AddFeld and InsertFeld.
    Place(Feld, ToTop ? -1 : 0);
    UpdateFrame();
}

void TLayer::DelFeld(TFeldBasis *Feld)
{
    if (!Feld)
        return;
    // Takes the field off the layer without deleting it; the field list still owns it. The pointer
    // is cleared only if it names this layer.
    if (Feld->Layer() == this)
        Feld->SetLayer(nullptr);
    Forget(Feld);
    UpdateFrame();
}

void TLayer::DelFelder()
{
    // The panel's lines go first, so that none refers to a deleted field.
    if (FFrame)
        FFrame->LBFelder().Clear();
    // The loop walks a copy, so FFelder may shrink while the fields are being deleted.
    const std::vector<TFeldBasis *> felder = FFelder;
    if (TCZNFelder *list = GetFelder())
        for (TFeldBasis *feld : felder)
            list->Delete(feld);
    for (TFeldBasis *feld : FFelder)
        if (feld->Layer() == this)
            feld->SetLayer(nullptr);
    FFelder.clear();
    FSelFelder.clear();
    UpdateFrame();
}

void TLayer::CopyFields(const TLayer *FromLayer)
{
    TCZNFelder *felder = GetFelder();
    if (!FromLayer || !felder)
        return;
    // The copy of the list fixes what is copied. If FromLayer is this layer, the loop would
    // otherwise run over the fields it adds. Each copy goes on top, which keeps the order.
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FromLayer->FFelder))
        AddFeld(felder->CopyFeld(feld, -1, -1), nullptr);
}

void TLayer::CopySelFields(const TLayer *FromLayer)
{
    TCZNFelder *felder = GetFelder();
    if (!FromLayer || !felder)
        return;
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FromLayer->FFelder))
        if (feld->Selected())
            AddFeld(felder->CopyFeld(feld, -1, -1), nullptr);
}

void TLayer::MoveFelder(TLayer *FromLayer, bool ToTop)
{
    if (!FromLayer || FromLayer == this)
        return;
    // Place takes each field off FromLayer, so its list cannot be walked directly.
    const std::vector<TFeldBasis *> felder = FromLayer->FFelder;
    if (ToTop)
        for (TFeldBasis *feld : felder)
            PutFeld(feld, true);
    else
        for (auto it = felder.rbegin(); it != felder.rend(); ++it)
            PutFeld(*it, false);
    FromLayer->FFelder.clear();
    FromLayer->FSelFelder.clear();
    FromLayer->FillListBox();
}

std::vector<TFeldBasis *> TLayer::SelectedOf(const TFeldLines &Lines) const
{
    std::vector<TFeldBasis *> result;
    // Reads the panel from its last line up, so the result runs from bottom to top like FFelder.
    for (int32_t i = Lines.Count() - 1; i >= 0; --i)
        if (Lines.Selected(i) && Lines.Feld(i))
            result.push_back(Lines.Feld(i));
    return result;
}

void TLayer::RecordUndo()
{
    // The current page's ID is preferred, then that of the owning set, then 0. Call this before
    // changing the list, so that the step can hold the old order.
    TLayers *current = GetAktLayers();
    UndoRedo().AddUndoLayerFields(current ? current->SeitenID() : (FOwner ? FOwner->SeitenID() : 0), this,
                                  true);
}

// Moves the selected fields within this layer to InsertIdx, a place in FFelder and not a panel
// line. They keep their order among themselves, even if they were not adjacent.
void TLayer::MoveFelder(const TFeldLines &Source, int32_t InsertIdx)
{
    RecordUndo();
    const std::vector<TFeldBasis *> sel = SelectedOf(Source);
    const auto isSelected = [&](TFeldBasis *f) { return std::find(sel.begin(), sel.end(), f) != sel.end(); };
    std::vector<TFeldBasis *> taken;
    // Every taken field below the drop place moves it down by one; the places compared are
    // those before anything was taken out.
    const int32_t dropIdx = InsertIdx;
    for (int32_t i = 0; i < Count(); ++i) {
        TFeldBasis *feld = FFelder[static_cast<size_t>(i)];
        if (!isSelected(feld))
            continue;
        taken.push_back(feld);
        // In A, B, C, D with A and C selected and a drop at 3, both lie below it and the index
        // falls to 1. B and D remain, and the insertion gives B, A, C, D.
        if (i < dropIdx)
            --InsertIdx;
    }
    std::erase_if(FFelder, isSelected);
    if (InsertIdx < 0 || InsertIdx > Count())
        FFelder.insert(FFelder.end(), taken.begin(), taken.end());
    else
        FFelder.insert(FFelder.begin() + InsertIdx, taken.begin(), taken.end());
    FillListBox();
    Invalidate();
}

void TLayer::MoveFelder(TLayer *FromLayer, const TFeldLines &Source, int32_t InsertIdx)
{
    if (!FromLayer || FromLayer == this)
        return;
    const std::vector<TFeldBasis *> sel = SelectedOf(Source);
    std::vector<TFeldBasis *> taken;
    // Collects in the order of the source layer, so the selection's line order does not matter.
    // Fields not listed there are passed over.
    for (TFeldBasis *feld : FromLayer->FFelder)
        if (std::find(sel.begin(), sel.end(), feld) != sel.end())
            taken.push_back(feld);
    // The fields leave the source before they are entered here, so no field is on two layers.
    // Forget leaves their layer pointer alone, so it is set in the next loop.
    for (TFeldBasis *feld : taken)
        FromLayer->Forget(feld);
    for (TFeldBasis *feld : taken) {
        feld->SetLayer(this);
        if (InsertIdx < 0 || InsertIdx > Count())
            FFelder.push_back(feld);
        else
            FFelder.insert(FFelder.begin() + InsertIdx++, feld);
    }
    EditHelper().DropOffLayerFields();
    Invalidate();
}

void TLayer::MoveDown(const TFeldLines &ListBox)
{
    const std::vector<TFeldBasis *> sel = SelectedOf(ListBox);
    const auto selected = [&](int32_t i) {
        return std::find(sel.begin(), sel.end(), FFelder[static_cast<size_t>(i)]) != sel.end();
    };
    // Runs upwards so that a selected block moves as one. In A, B, C with B and C selected, B
    // passes A first, then C passes A, giving B, C, A. A block already at the bottom stays, as its
    // lower neighbour is selected too.
    for (int32_t i = 1; i < Count(); ++i)
        if (selected(i) && !selected(i - 1))
            std::swap(FFelder[static_cast<size_t>(i)], FFelder[static_cast<size_t>(i - 1)]);
    Invalidate();
}

void TLayer::MoveUp(const TFeldLines &ListBox)
{
    const std::vector<TFeldBasis *> sel = SelectedOf(ListBox);
    const auto selected = [&](int32_t i) {
        return std::find(sel.begin(), sel.end(), FFelder[static_cast<size_t>(i)]) != sel.end();
    };
    // The mirror image of MoveDown: it runs from the top, so a block with an unselected field
    // above it moves up by one place, and a block at the top stays.
    for (int32_t i = Count() - 2; i >= 0; --i)
        if (selected(i) && !selected(i + 1))
            std::swap(FFelder[static_cast<size_t>(i)], FFelder[static_cast<size_t>(i + 1)]);
    Invalidate();
}

void TLayer::MoveToFirst(TFeldBasis *AktFeld)
{
    const int32_t i = IndexOf(AktFeld);
    // Covers both a field that is not on this layer (-1) and one already at the bottom (0), so
    // neither leaves an undo step.
    if (i <= 0)
        return;
    RecordUndo();
    // The moved field and the one at the place it takes are both marked for redrawing.
    AktFeld->Invalidate();
    FFelder.front()->Invalidate();
    FFelder.erase(FFelder.begin() + i);
    FFelder.insert(FFelder.begin(), AktFeld);
    FillListBox();
}

void TLayer::MoveToLast(TFeldBasis *AktFeld)
{
    const int32_t i = IndexOf(AktFeld);
    if (i < 0)
        return;
    RecordUndo();
    if (i < Count() - 1) {
        AktFeld->Invalidate();
        FFelder.back()->Invalidate();
        FFelder.erase(FFelder.begin() + i);
        FFelder.push_back(AktFeld);
    }
    FillListBox();
}

void TLayer::MoveToPrev(TFeldBasis *AktFeld)
{
    const int32_t i = IndexOf(AktFeld);
    if (i <= 0)
        return;
    RecordUndo();
    AktFeld->Invalidate();
    FFelder[static_cast<size_t>(i - 1)]->Invalidate();
    std::swap(FFelder[static_cast<size_t>(i)], FFelder[static_cast<size_t>(i - 1)]);
    FillListBox();
}

void TLayer::MoveToNext(TFeldBasis *AktFeld)
{
    const int32_t i = IndexOf(AktFeld);
    // An unknown field or the topmost one has nowhere to go, and no undo step is recorded.
    if (i < 0 || i >= Count() - 1)
        return;
    RecordUndo();
    AktFeld->Invalidate();
    FFelder[static_cast<size_t>(i + 1)]->Invalidate();
    std::swap(FFelder[static_cast<size_t>(i)], FFelder[static_cast<size_t>(i + 1)]);
    FillListBox();
}

TFeldBasis *TLayer::Next(const TFeldBasis *AktFeld) const
{
    if (FFelder.empty())
        return nullptr;
    const int32_t i = IndexOf(AktFeld);
    // Wraps around: after the top comes the bottom field. A null or unknown field also starts at
    // the bottom, while Prev starts at the top.
    return i < 0 || i == Count() - 1 ? First() : FFelder[static_cast<size_t>(i + 1)];
}

TFeldBasis *TLayer::Prev(const TFeldBasis *AktFeld) const
{
    if (FFelder.empty())
        return nullptr;
    const int32_t i = IndexOf(AktFeld);
    return i <= 0 ? Last() : FFelder[static_cast<size_t>(i - 1)];
}

// Repeated clicks on one spot step down through the stack. If A, B, C all lie under the pointer
// and B is current, A is returned; with A current, the search starts again from the top and gives
// C. Without a current field under the pointer, the topmost hit wins.
TFeldBasis *TLayer::HitFrom(int32_t X, int32_t Y, TFeldBasis *AktFeld,
                            const std::function<bool(TFeldBasis *)> &Test)
{
    (void)X;
    (void)Y;
    if (AktFeld && Test(AktFeld)) {
        HitAktFeld = AktFeld;
        // The current field may sit on another layer. Then HitAktFeld is still set, but the plain
        // search from the top applies.
        const int32_t a = IndexOf(AktFeld);
        if (a >= 0) {
            for (int32_t i = a - 1; i >= 0; --i)
                if (Test(FFelder[static_cast<size_t>(i)]))
                    return FFelder[static_cast<size_t>(i)];
            // Includes the current field itself as the last candidate, so it is returned again if
            // it is the only one hit.
            for (int32_t i = Count() - 1; i >= a; --i)
                if (Test(FFelder[static_cast<size_t>(i)]))
                    return FFelder[static_cast<size_t>(i)];
        }
    } else {
        HitAktFeld = nullptr;
    }
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (Test(FFelder[static_cast<size_t>(i)]))
            return FFelder[static_cast<size_t>(i)];
    return nullptr;
}

TFeldBasis *TLayer::IsHit(int32_t X, int32_t Y, TFeldBasis *AktFeld)
{
    return HitFrom(X, Y, AktFeld, [&](TFeldBasis *f) { return f->IsHit(X, Y); });
}

TFeldBasis *TLayer::IsHit(int32_t X, int32_t Y, TFeldBasis *AktFeld, const TLayoutBereich *AktBereich)
{
    return HitFrom(X, Y, AktFeld, [&](TFeldBasis *f) { return f->IsHit(X, Y, AktBereich); });
}

TFeldBasis *TLayer::IsHit(int32_t X, int32_t Y, TFeldBasis *AktFeld, const TLayoutBereich *AktBereich2,
                          const TLayoutBereich *AktBereich1)
{
    // The two areas change places here: this method takes AktBereich2 first, while the field is
    // given AktBereich1 first.
    return HitFrom(X, Y, AktFeld, [&](TFeldBasis *f) { return f->IsHit(X, Y, AktBereich1, AktBereich2); });
}

// Searches in the same order as HitFrom but leaves HitAktFeld alone, so a query by type does not
// disturb the state of the clicks.
TFeldBasis *TLayer::IsHit(int32_t X, int32_t Y, TFeldBasis *AktFeld, TFeldTypes FeldTypes) const
{
    const auto test = [&](TFeldBasis *f) { return f->IsHit(X, Y, FeldTypes); };
    const int32_t a = AktFeld && test(AktFeld) ? IndexOf(AktFeld) : -1;
    if (a >= 0) {
        for (int32_t i = a - 1; i >= 0; --i)
            if (test(FFelder[static_cast<size_t>(i)]))
                return FFelder[static_cast<size_t>(i)];
        for (int32_t i = Count() - 1; i >= a; --i)
            if (test(FFelder[static_cast<size_t>(i)]))
                return FFelder[static_cast<size_t>(i)];
    }
    for (int32_t i = Count() - 1; i >= 0; --i)
        if (test(FFelder[static_cast<size_t>(i)]))
            return FFelder[static_cast<size_t>(i)];
    return nullptr;
}

template <class Filter> void TLayer::PaintIf(TMyGraphics &Graphics, Filter Keep)
{
    // The layer's print setting counts only in output mode; on screen a layer that is not
    // printable still shows.
    if (!FSichtbar || (OutputMode && !FDruckbar))
        return;
    // Works on a copy of the list, so a change of FFelder during painting does not break the loop.
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FFelder))
        if (Keep(feld))
            feld->Paint(Graphics);
}

void TLayer::Paint(TMyGraphics &Graphics)
{
    PaintIf(Graphics, [](const TFeldBasis *) { return true; });
}

void TLayer::Paint(TMyGraphics &Graphics, const TLayoutBereich *AktBereich)
{
    // No area means no restriction here, and otherwise InBereich decides.
    PaintIf(Graphics,
            [&](const TFeldBasis *f) { return !AktBereich || AktBereich->InBereich(f->Bereich()); });
}

void TLayer::Paint(TMyGraphics &Graphics, const TLayoutBereich *AktBereich, TFeldTypes NurFeldTypes)
{
    PaintIf(Graphics, [&](const TFeldBasis *f) {
        // Unlike the variant without types, the area must match exactly, so a null area selects
        // just the fields that have none.
        return f->Bereich() == AktBereich && NurFeldTypes.Contains(f->FeldType());
    });
}

void TLayer::Paint(TMyGraphics &Graphics, const TLayoutBasisSeite *AktSeite)
{
    // A field without a page is not painted, even if AktSeite is null.
    PaintIf(Graphics, [&](const TFeldBasis *f) { return f->Seite() && f->Seite() == AktSeite; });
}

namespace {

void PaintFlipped(TMyGraphics &Graphics, TFeldBasis *Feld)
{
    // The area sets up the drawing and calls back to paint the field. A field without an area is
    // painted directly.
    if (TLayoutBereich *bereich = Feld->Bereich())
        bereich->PaintFliped(Graphics, [Feld](TMyGraphics &G) { Feld->Paint(G); });
    else
        Feld->Paint(Graphics);
}

} // namespace

void TLayer::PaintBackground(TMyGraphics &Graphics, const TLayoutBereich *AktBereich)
{
    if (!FSichtbar)
        return;
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FFelder)) {
        // Stops at the field being edited; PaintForeground goes on above it. With A, B, C, D and C
        // as AktFeld, A and B are painted here and D there. If AktFeld is not on this layer, all
        // unselected matching fields are painted here and none there.
        if (feld == AktFeld)
            break;
        if (!feld->Selected() && (!AktBereich || AktBereich->InBereich(feld->Bereich())))
            PaintFlipped(Graphics, feld);
    }
}

void TLayer::PaintForeground(TMyGraphics &Graphics, const TLayoutBereich *AktBereich)
{
    const int32_t a = IndexOf(AktFeld);
    if (!FSichtbar || a < 0)
        return;
    const std::vector<TFeldBasis *> felder = FFelder;
    for (size_t i = static_cast<size_t>(a) + 1; i < felder.size(); ++i)
        if (!felder[i]->Selected() && (!AktBereich || AktBereich->InBereich(felder[i]->Bereich())))
            PaintFlipped(Graphics, felder[i]);
}

void TLayer::GetAlignLines(float AktLeft, float AktTop, float AktRight, float AktBottom, float &LeftS,
                           float &LeftE, float &TopS, float &TopE, float &RightS, float &RightE,
                           float &BottomS, float &BottomE)
{
    if (!FSichtbar)
        return;
    // The eight results are handed from field to field, so they build up over the layer and,
    // through TLayers, over the page. The field being edited is left out, as it would align with
    // itself.
    for (const TFeldBasis *feld : FFelder)
        if (feld != AktFeld)
            feld->GetAlignLines(AktLeft, AktTop, AktRight, AktBottom, LeftS, LeftE, TopS, TopE, RightS,
                                RightE, BottomS, BottomE);
}

void TLayer::PaintMarks(QPainter &Canvas, bool Drehen)
{
    PaintMarks(Canvas, nullptr, Drehen);
}

void TLayer::PaintMarks(QPainter &Canvas, const TLayoutBereich *AktBereich, bool Drehen)
{
    if (!Exists(this) || !FSichtbar)
        return;
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FFelder))
        if (feld->Selected() && (!AktBereich || AktBereich->InBereich(feld->Bereich())))
            feld->PaintMarks(Canvas, Drehen);
}

void TLayer::CreateMoveBitmaps(TMyGraphics &Graphics)
{
    if (!FSichtbar)
        return;
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FFelder))
        feld->CreateMoveBitmap(Graphics, false);
}

void TLayer::FreeMoveBitmaps()
{
    // Also on a hidden layer: a picture made before it was hidden must not outlive the drag.
    for (TFeldBasis *feld : FFelder)
        feld->FreeMoveBitmap();
}

void TLayer::PaintMoveBitmaps(TMyGraphics &Graphics, int32_t Zoom)
{
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FFelder))
        feld->PaintMoveBitmap(Graphics, Zoom);
}

void TLayer::PaintMoveBitmaps(TMyGraphics &Graphics, const TLayoutBereich *AktBereich, int32_t Zoom)
{
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FFelder))
        if (!AktBereich || AktBereich->InBereich(feld->Bereich()))
            feld->PaintMoveBitmap(Graphics, Zoom);
}

namespace {

// A group has no display bitmap of its own: it paints its members, which are on no layer.
void AddZoomFields(const std::vector<TFeldBasis *> &Felder, std::vector<TFeldBasis *> &Into)
{
    // Nested groups are resolved down to their members, which take the group's place in the order.
    for (TFeldBasis *feld : Felder)
        if (const auto *gruppe = dynamic_cast<const TFeldGruppe *>(feld))
            AddZoomFields(gruppe->Members(), Into);
        else
            Into.push_back(feld);
}

} // namespace

void TLayer::FillZoomList(TZoomList &ZoomList) const
{
    std::vector<TFeldBasis *> felder;
    AddZoomFields(FFelder, felder);
    ZoomList.Add(felder);
}

void TLayer::FillListBox(TFeldLines &ListBox) const
{
    ListBox.Clear();
    // Filled from the top field down. Place and SelectedOf count on this reversed order.
    for (auto it = FFelder.rbegin(); it != FFelder.rend(); ++it)
        ListBox.Add(*it, (*it)->Selected());
}

void TLayer::FillListBox()
{
    if (!FFrame)
        return;
    FillListBox(FFrame->LBFelder());
    UpdateFrame();
}

void TLayer::AddInspektorNode(TFeldBasis *Feld)
{
    TCZNFelder *felder = GetFelder();
    TFrmFeldInspektor *inspektor = FrmFeldInspektor();
    TTreeNode *kindNode = felder && Feld ? felder->GetTypeNode(Feld->FeldType()) : nullptr;
    // Without a node for the field's type, or without an inspector, there is nothing to attach to,
    // and the field keeps the node pointer it had.
    if (!kindNode || !inspektor)
        return;
    TTreeNode *node = inspektor->TVFelder().AddChild(kindNode, QString());
    // The node starts with an empty text and has to be known to the field before
    // UpdateInspektorNode is called.
    Feld->SetInspektorNode(node);
    node->SetSelected(Feld->Selected());
    Feld->UpdateInspektorNode();
}

void TLayer::FillInspektorTree()
{
    // Every node refreshes the panel, which redraws all its lines: refreshing it once after the
    // last node shows the same and keeps a page of many fields from taking quadratic time.
    const bool outer = !FFrameDeferred;
    FFrameDeferred = true;
    try {
        for (auto it = FFelder.rbegin(); it != FFelder.rend(); ++it)
            AddInspektorNode(*it);
    } catch (...) {
        // The flag has to be lifted on failure too, or the panel would not refresh any more. A
        // pending refresh stays noted for the next UpdateFrame.
        if (outer)
            FFrameDeferred = false;
        throw;
    }
    if (!outer)
        return;
    FFrameDeferred = false;
    if (FFramePending)
        UpdateFrame();
}

void TLayer::SelectFeld(TFeldBasis *Feld)
{
    if (!FFrame || !Feld)
        return;
    TFeldLines &lines = FFrame->LBFelder();
    const int32_t i = lines.IndexOf(Feld);
    if (i >= 0) {
        // Carries the field's own selected state into its panel line; FSelFelder is not changed.
        lines.SetSelected(i, Feld->Selected());
        UpdateFrame();
    }
}

QString TLayer::StatusText() const
{
    return QStringLiteral("Layer ~") + FName + QStringLiteral("~ mit ") + QString::number(Count()) +
           QStringLiteral(" Objekten ausgewählt.");
}

// Makes the given IDs the new content of the layer, in their order. Unknown and repeated IDs are
// dropped: for fields 1, 2, 3 and the list 3, 5, 3, the result is 3, 5, where 5 leaves its former
// layer and 1 and 2 end up on none.
void TLayer::UpdateFelder(const std::vector<int32_t> &Felder)
{
    TCZNFelder *list = GetFelder();
    std::vector<TFeldBasis *> neu;
    for (int32_t id : Felder)
        if (TFeldBasis *feld = list ? list->Find(id) : nullptr)
            if (std::find(neu.begin(), neu.end(), feld) == neu.end())
                neu.push_back(feld);
    // Must run before FFelder is cleared, because the fields that drop out are known only from the
    // old list.
    for (TFeldBasis *feld : FFelder)
        if (feld->Layer() == this && std::find(neu.begin(), neu.end(), feld) == neu.end())
            feld->SetLayer(nullptr);
    FFelder.clear();
    for (TFeldBasis *feld : neu) {
        SetFeldLayer(feld);
        FFelder.push_back(feld);
    }
    EditHelper().DropOffLayerFields();
    FillListBox();
    Invalidate();
}

void TLayer::UpdateFelderSort(const std::vector<int32_t> &FelderIDs)
{
    TCZNFelder *list = GetFelder();
    const size_t n = std::min(FFelder.size(), FelderIDs.size());
    // Each step swaps the wanted field into place i. From 1, 2, 3 to the order 3, 1, 2, the first
    // swap gives 3, 2, 1 and the second 3, 1, 2. An ID that is not on this layer leaves its place
    // as it is.
    for (size_t i = 0; i < n; ++i) {
        TFeldBasis *feld = list ? list->Find(FelderIDs[i]) : nullptr;
        const int32_t j = IndexOf(feld);
        // Only fields of this layer change places, so none is listed twice.
        if (j >= 0)
            std::swap(FFelder[i], FFelder[static_cast<size_t>(j)]);
    }
    FillListBox();
    Invalidate();
}

void TLayer::UpdateSelFelder(const std::vector<int32_t> &FelderIDs)
{
    TCZNFelder *list = GetFelder();
    // Rebuilds just the list of selected fields; the fields' own selected state is not set here.
    FSelFelder.clear();
    for (int32_t id : FelderIDs)
        if (TFeldBasis *feld = list ? list->Find(id) : nullptr)
            FSelFelder.push_back(feld);
}

namespace {

// Counts nested batches. The panels are refreshed when the outermost one ends.
int32_t FrameBatchDepth = 0;

} // namespace

TLayerFrameBatch::TLayerFrameBatch()
{
    ++FrameBatchDepth;
}

TLayerFrameBatch::~TLayerFrameBatch()
{
    if (--FrameBatchDepth > 0)
        return;
    // The layers due are collected first and checked with Exists before use, so a refresh that
    // adds or deletes layers cannot break the loop. Layers still filling their tree are left out,
    // as FillInspektorTree refreshes them itself.
    std::vector<TLayer *> due;
    for (const TLayer *layer : LiveLayers())
        if (layer->FFramePending && !layer->FFrameDeferred)
            due.push_back(const_cast<TLayer *>(layer));
    for (TLayer *layer : due)
        if (TLayer::Exists(layer))
            layer->UpdateFrame();
}

bool TLayerFrameBatch::Active()
{
    return FrameBatchDepth > 0;
}

void TLayer::UpdateFrame()
{
    // The request is noted instead of carried out, so many changes lead to one redraw of the
    // panel.
    if (FFrameDeferred || TLayerFrameBatch::Active()) {
        FFramePending = true;
        return;
    }
    FFramePending = false;
    if (FFrame)
        FFrame->UpdateList();
}

void TLayer::Invalidate()
{
    if (FPreview)
        FPreview->Invalidate();
}

void TLayer::SetSichtbar(bool Value)
{
    if (FSichtbar == Value)
        return;
    FSichtbar = Value;
    if (!Value)
        EditHelper().DropOffLayerFields();
    Invalidate();
}

void TLayer::SetDruckbar(bool Value)
{
    if (FDruckbar == Value)
        return;
    FDruckbar = Value;
    Invalidate();
}

bool TLayer::Active() const
{
    // The active state is kept in the panel, so a layer without one does not count as active.
    return FFrame && FFrame->Active();
}

void TLayer::SetActive(bool Value)
{
    if (FFrame)
        FFrame->SetActive(Value);
}

TLayers::TLayers(TLayoutBasisSeite *Parent, int32_t SeitenID, ILayoutView *Preview)
    : FParent(Parent), FLayers(true),
      FLayerIDs(TListSortCompare<TLayer>([](const TLayer *Item, const TLayer *Key) {
                    // Compared rather than subtracted, since a difference of two large IDs could
                    // overflow.
                    return Item->LayerID() < Key->LayerID() ? -1 : (Item->LayerID() > Key->LayerID() ? 1 : 0);
                }),
                TObjPoolGetString<TLayer>(), false),
      FNamen(TListSortCompare<TLayer>([](const TLayer *Item, const TLayer *Key) {
                 return CompareNames(Item->Name(), Key->Name());
             }),
             TObjPoolGetString<TLayer>([](const TLayer *Layer) { return Layer->Name(); }), false),
      FSeitenID(SeitenID), FPreview(Preview)
{
}

TLayers::~TLayers()
{
    // The global pointer is dropped first, so that GetAktLayers does not return a set that is
    // being taken apart.
    if (AktLayers == this)
        AktLayers = nullptr;
    FAktLayer = nullptr;
    // The indexes hold plain pointers and are emptied before FLayers frees the layers.
    FLayerIDs.RemoveAll();
    FNamen.RemoveAll();
    FLayers.Clear();
}

bool TLayers::IsCurrent() const
{
    return AktLayers == this;
}

void TLayers::AddToIndexes(TLayer *Layer)
{
    // ID and name must be set before this, because they decide the place in the sorted lists.
    // Changing either afterwards means taking the layer out first, as RenameLayer does.
    FLayerIDs.Add(Layer);
    FNamen.Add(Layer);
    Layer->SetOwner(this);
}

void TLayers::RemoveFromIndexes(TLayer *Layer)
{
    FLayerIDs.RemoveItem(Layer);
    FNamen.RemoveItem(Layer);
}

void TLayers::Clear()
{
    FAktLayer = nullptr;
    FLayerIDs.RemoveAll();
    FNamen.RemoveAll();
    FLayers.Clear();
}

TLayer *TLayers::Empty()
{
    Clear();
    auto layer = std::make_unique<TLayer>(FPreview, QStringLiteral("Standard"));
    // Clear has emptied the index, so the new layer gets ID 1. It is not made active here.
    layer->SetLayerID(GetNextID());
    return AppendLayer(std::move(layer));
}

TLayer *TLayers::AppendLayer(std::unique_ptr<TLayer> Layer)
{
    if (!Layer)
        return nullptr;
    TLayer *layer = Layer.release();
    FLayers.Add(layer);
    AddToIndexes(layer);
    return layer;
}

TLayer *TLayers::AddNewLayer()
{
    int32_t n = 1;
    // Takes the lowest free number: with "Ebene 1" and "Ebene 3" present, the new layer becomes
    // "Ebene 2". Find ignores case, so "ebene 2" would count as taken.
    while (Find(QStringLiteral("Ebene ") + QString::number(n)))
        ++n;
    return AddNewLayer(GetNextID(), QStringLiteral("Ebene ") + QString::number(n));
}

TLayer *TLayers::AddNewLayer(int32_t LayerID, const QString &Name)
{
    auto layer = std::make_unique<TLayer>(FPreview, Name);
    layer->SetLayerID(LayerID);
    return AppendLayer(std::move(layer));
}

TLayer *TLayers::InsertNewLayer(int32_t LayerID, int32_t LayerIdx, const QString &Name)
{
    // A place out of range puts the layer on top instead of failing. An index equal to Count() is
    // still valid.
    if (LayerIdx < 0 || LayerIdx > Count())
        return AddNewLayer(LayerID, Name);
    auto owned = std::make_unique<TLayer>(FPreview, Name);
    owned->SetLayerID(LayerID);
    TLayer *layer = owned.release();
    FLayers.Insert(LayerIdx, layer);
    AddToIndexes(layer);
    return layer;
}

void TLayers::DeleteLayer(TLayer *Layer, TLayer *NewAktLayer)
{
    const int32_t i = IndexOfLayer(Layer);
    // The last remaining layer is not deleted.
    if (i < 0 || Count() < 2)
        return;
    if (!NewAktLayer || NewAktLayer == Layer || IndexOfLayer(NewAktLayer) < 0)
        NewAktLayer = i < Count() - 1 ? GetLayer(i + 1) : GetLayer(i - 1);
    // Must come before the deletion, so that FAktLayer does not point at the freed layer.
    ActivateLayer(NewAktLayer);
    // Fields the caller left on the layer would otherwise point at a freed layer.
    if (Layer->Count() > 0)
        NewAktLayer->MoveFelder(Layer, true);
    // The entries are looked up in sorted lists that compare by ID and name, so the layer must
    // still exist here.
    RemoveFromIndexes(Layer);
    FLayers.Delete(i);
    LayoutModified = true;
}

void TLayers::ActivateLayer(TLayer *Layer)
{
    // A layer that is already active returns here, without scrolling or a new status text.
    if (!Layer || Layer == FAktLayer || IndexOfLayer(Layer) < 0)
        return;
    if (FAktLayer)
        FAktLayer->SetActive(false);
    FAktLayer = Layer;
    Layer->SetActive(true);
    // A set that is not current still changes its active layer, but leaves the inspector, the
    // status text and the preview alone.
    if (!IsCurrent())
        return;
    if (TFrmFeldInspektor *inspektor = FrmFeldInspektor()) {
        if (Layer->Frame())
            inspektor->ScrollInView(*Layer->Frame());
        inspektor->TVFelder().Invalidate();
    }
    SetStatusText(Layer->StatusText());
    if (FPreview)
        FPreview->Invalidate();
}

void TLayers::ActivateLayer(int32_t LayerID)
{
    if (TLayer *layer = Find(LayerID))
        ActivateLayer(layer);
}

TLayer *TLayers::Find(int32_t ID) const
{
    const std::vector<TLayer *> &list = FLayerIDs.List();
    // Relies on FLayerIDs being in ascending order; for a missing ID the search ends at the next
    // larger one, hence the test for equality.
    const auto it = std::lower_bound(list.begin(), list.end(), ID, [](const TLayer *Layer, int32_t Wanted) {
        return Layer->LayerID() < Wanted;
    });
    return it != list.end() && (*it)->LayerID() == ID ? *it : nullptr;
}

TLayer *TLayers::Find(const QString &Name) const
{
    const std::vector<TLayer *> &list = FNamen.List();
    const auto it =
        std::lower_bound(list.begin(), list.end(), Name, [](const TLayer *Layer, const QString &Wanted) {
            return CompareNames(Layer->Name(), Wanted) < 0;
        });
    return it != list.end() && CompareNames((*it)->Name(), Name) == 0 ? *it : nullptr;
}

bool TLayers::NameExists(const QString &Name, const TLayer *AktLayer) const
{
    const TLayer *layer = Find(Name);
    // Excluding AktLayer lets a layer keep its name or change just the case, such as "Bild" to
    // "bild".
    return layer && layer != AktLayer;
}

void TLayers::RenameLayer(TLayer *Layer, const QString &Name)
{
    if (IndexOfLayer(Layer) < 0)
        return;
    // Taken out under the old name and entered again under the new one. Changing the name in place
    // would leave the index unsorted, and Find could miss layers.
    FNamen.RemoveItem(Layer);
    Layer->SetName(Name);
    FNamen.Add(Layer);
    Layer->UpdateFrame();
}

TLayer *TLayers::GetLayer(int32_t Index) const
{
    return Index >= 0 && Index < Count() ? FLayers.Items(Index) : nullptr;
}

int32_t TLayers::IndexOfLayer(const TLayer *Layer) const
{
    return Layer ? FLayers.IndexOf(Layer) : -1;
}

bool TLayers::IsTopLayer(const TLayer *Layer) const
{
    return Layer && Count() > 0 && FLayers.Last() == Layer;
}

bool TLayers::IsBottomLayer(const TLayer *Layer) const
{
    return Layer && Count() > 0 && FLayers.First() == Layer;
}

int32_t TLayers::GetNextID() const
{
    // The index is sorted, so its last entry has the largest ID. IDs 1 and 5 give 6; gaps are not
    // filled.
    return FLayerIDs.Count() == 0 ? 1 : FLayerIDs.Last()->LayerID() + 1;
}

void TLayers::LayersChanged()
{
    ShowLayers();
    if (FPreview)
        FPreview->Invalidate();
}

void TLayers::MoveBottom(TLayer *Layer)
{
    // Index 0 is painted first and therefore lies at the bottom, so "first" in the pool means
    // lowest on the page.
    FLayers.MoveFirst(Layer);
    LayersChanged();
}

void TLayers::MoveDown(TLayer *Layer)
{
    // The pool counts "up" towards index 0.
    FLayers.MoveUp(Layer);
    LayersChanged();
}

void TLayers::MoveTop(TLayer *Layer)
{
    FLayers.MoveLast(Layer);
    LayersChanged();
}

void TLayers::MoveUp(TLayer *Layer)
{
    FLayers.MoveDown(Layer);
    LayersChanged();
}

void TLayers::UpdateLayerPos(const std::vector<int32_t> &Layer)
{
    const int32_t n = std::min(Count(), static_cast<int32_t>(Layer.size()));
    for (int32_t i = 0; i < n; ++i) {
        // IDs that are not found are skipped, and nothing moves for their place.
        const int32_t j = IndexOfLayer(Find(Layer[static_cast<size_t>(i)]));
        if (j >= 0 && j != i)
            FLayers.Move(j, i);
    }
    ShowLayers();
}

void TLayers::MakeCurrent()
{
    if (AktLayers == this)
        return;
    // The panels of the previous set have to leave the inspector before those of this set are
    // added. SetAktLayers merely changes the pointer and touches no panel.
    if (AktLayers)
        AktLayers->HideLayers();
    AktLayers = this;
    ShowLayers();
}

void TLayers::ShowLayers()
{
    TFrmFeldInspektor *inspektor = FrmFeldInspektor();
    if (!inspektor)
        return;
    // The panels are taken out first, so this can be called again after layers change their order
    // or number.
    HideLayers();
    int32_t top = 0;
    for (int32_t i = Count() - 1; i >= 0; --i) {
        TLayer *layer = GetLayer(i);
        if (!layer->Frame())
            continue;
        inspektor->AddLayerPanel(*layer->Frame(), top);
        // The top layer's panel comes first. Heights of 80 and 50 put the panels at 0 and 80, and
        // the next one at 130. Layers without a panel take no room.
        top += layer->FrameHeight();
    }
    inspektor->TVFelder().Invalidate();
}

void TLayers::HideLayers()
{
    TFrmFeldInspektor *inspektor = FrmFeldInspektor();
    if (!inspektor)
        return;
    for (TLayer *layer : FLayers.List())
        if (layer->Frame())
            inspektor->RemoveLayerPanel(*layer->Frame());
}

void TLayers::UpdateLayerInfos()
{
    for (TLayer *layer : FLayers.List())
        layer->UpdateFrame();
}

void TLayers::CreateMenuItems(TStringItems<TLayer> &Menu) const
{
    Menu.clear();
    // Taken from the index by name, so the entries come sorted. The active layer is left out.
    for (TLayer *layer : FNamen.List())
        if (layer != FAktLayer)
            Menu.push_back({layer->Name(), layer});
}

void TLayers::FillStrings(TStringItems<TLayer> &Strings, const TLayer *Exclude) const
{
    Strings.clear();
    for (TLayer *layer : FNamen.List())
        if (layer != Exclude)
            Strings.push_back({layer->Name(), layer});
}

void TLayers::FillInspektorTree()
{
    TCZNFelder *felder = GetFelder();
    // The nodes for the field types go along with the tree, so the field list must forget them
    // before new ones are asked for.
    if (felder)
        felder->ClearTypeNodes();
    TFrmFeldInspektor *inspektor = FrmFeldInspektor();
    if (!inspektor)
        return;
    // Clearing the tree deletes every node; no field may keep one.
    if (felder)
        for (TFeldBasis *feld : felder->List())
            feld->SetInspektorNode(nullptr);
    TTVFelder &tree = inspektor->TVFelder();
    tree.BeginUpdate();
    try {
        tree.Clear();
        // Starts with the top layer, matching the order of the panels. Both ways out call
        // EndUpdate, which pairs with BeginUpdate.
        for (int32_t i = Count() - 1; i >= 0; --i)
            GetLayer(i)->FillInspektorTree();
    } catch (...) {
        tree.EndUpdate();
        throw;
    }
    tree.EndUpdate();
}

void TLayers::AppendInspektorTree()
{
    TFrmFeldInspektor *inspektor = FrmFeldInspektor();
    if (!inspektor)
        return;
    TTVFelder &tree = inspektor->TVFelder();
    // Adds nodes to the tree as it stands. Unlike FillInspektorTree it clears nothing, so fields
    // that already have a node would get a second one.
    tree.BeginUpdate();
    try {
        for (int32_t i = Count() - 1; i >= 0; --i)
            GetLayer(i)->FillInspektorTree();
    } catch (...) {
        tree.EndUpdate();
        throw;
    }
    tree.EndUpdate();
}

void TLayers::DelFelder()
{
    for (TLayer *layer : std::vector<TLayer *>(FLayers.List()))
        layer->DelFelder();
}

void TLayers::MoveFelderTo(TLayer *Layer)
{
    if (!Layer)
        return;
    // Runs from the bottom layer up and puts each one's fields on top, so the moved fields keep
    // their stacking among themselves.
    for (TLayer *from : std::vector<TLayer *>(FLayers.List()))
        if (from != Layer)
            Layer->MoveFelder(from, true);
}

void TLayers::GetAlignLines(float AktLeft, float AktTop, float AktRight, float AktBottom, float &LeftS,
                            float &LeftE, float &TopS, float &TopE, float &RightS, float &RightE,
                            float &BottomS, float &BottomE)
{
    for (TLayer *layer : FLayers.List())
        layer->GetAlignLines(AktLeft, AktTop, AktRight, AktBottom, LeftS, LeftE, TopS, TopE, RightS, RightE,
                             BottomS, BottomE);
}

void TLayers::FillZoomList(TZoomList &ZoomList) const
{
    for (const TLayer *layer : FLayers.List())
        layer->FillZoomList(ZoomList);
}

void TLayers::Read(TReader &Reader)
{
    // After reading no layer is active, as the active one is not part of the data; the caller has
    // to choose it.
    Clear();
    while (Reader.ReadBoolean()) {
        auto layer = std::make_unique<TLayer>(FPreview, Reader);
        // Find relies on IDs being unique. A repeated one ends the reading; the layer just read is
        // destroyed and releases its fields, while the earlier ones stay in the set.
        if (Find(layer->LayerID()))
            throw EReadError(SDoppelteEbene());
        AppendLayer(std::move(layer));
    }
}

void TLayers::Write(TWriter &Writer) const
{
    FrmStatus().OneStep();
    for (const TLayer *layer : FLayers.List())
        layer->Write(Writer);
    // Takes the place of the true that leads each layer and so ends the loop in Read.
    Writer.WriteBoolean(false);
}

void TLayers::SetOutlineView() const
{
    // Sets a global that the painting methods here refresh before they start, so a changed output
    // mode takes effect at once. Output does not use the outline view.
    OutlineView = OutlineViewChosen && !OutputMode;
}

void TLayers::Paint(TMyGraphics &Graphics)
{
    SetOutlineView();
    for (TLayer *layer : std::vector<TLayer *>(FLayers.List()))
        layer->Paint(Graphics);
}

void TLayers::Paint(TMyGraphics &Graphics, const TLayoutBereich *AktBereich)
{
    SetOutlineView();
    for (TLayer *layer : std::vector<TLayer *>(FLayers.List()))
        layer->Paint(Graphics, AktBereich);
}

void TLayers::Paint(TMyGraphics &Graphics, const TLayoutBereich *AktBereich, TFeldTypes NurFeldTypes)
{
    // An empty set of types means no restriction, so it goes to the variant that filters by area
    // alone.
    if (NurFeldTypes.Empty()) {
        Paint(Graphics, AktBereich);
        return;
    }
    SetOutlineView();
    for (TLayer *layer : std::vector<TLayer *>(FLayers.List()))
        layer->Paint(Graphics, AktBereich, NurFeldTypes);
}

void TLayers::Paint(TMyGraphics &Graphics, const TLayoutBasisSeite *AktSeite)
{
    SetOutlineView();
    for (TLayer *layer : std::vector<TLayer *>(FLayers.List()))
        layer->Paint(Graphics, AktSeite);
}

void TLayers::PaintBackground(TMyGraphics &Graphics, const TLayoutBereich *AktBereich)
{
    SetOutlineView();
    const std::vector<TLayer *> layers = FLayers.List();
    for (TLayer *layer : layers) {
        // Layers below the active one are painted whole, and the active one up to the field being
        // edited. Without an active layer everything lands in the background, and PaintForeground
        // paints nothing.
        if (layer == FAktLayer) {
            layer->PaintBackground(Graphics, AktBereich);
            return;
        }
        layer->Paint(Graphics);
    }
}

void TLayers::PaintForeground(TMyGraphics &Graphics, const TLayoutBereich *AktBereich)
{
    SetOutlineView();
    const std::vector<TLayer *> layers = FLayers.List();
    const auto active = std::find(layers.begin(), layers.end(), FAktLayer);
    if (active == layers.end())
        return;
    FAktLayer->PaintForeground(Graphics, AktBereich);
    for (auto it = active + 1; it != layers.end(); ++it)
        (*it)->Paint(Graphics);
}

TLayersFactory LayersClass;

std::unique_ptr<TLayers> CreateLayers(TLayoutBasisSeite *Parent, int32_t SeitenID, ILayoutView *Preview)
{
    // A factory set in LayersClass replaces the standard class; without one a plain TLayers is
    // made.
    if (LayersClass)
        return LayersClass(Parent, SeitenID, Preview);
    return std::make_unique<TLayers>(Parent, SeitenID, Preview);
}

TLayers *GetAktLayers()
{
    return AktLayers;
}

void SetAktLayers(TLayers *Layers)
{
    AktLayers = Layers;
}

TLayer *GetAktLayer()
{
    return AktLayers ? AktLayers->AktLayer() : nullptr;
}

void TFrmFeldInspektor::AddLayer(TLayer *NewLayer, TLayer *FieldsFromLayer)
{
    TLayers *layers = GetAktLayers();
    // The layer must already belong to the current set; this method shows and fills it but does
    // not add it.
    if (!layers || !NewLayer || layers->IndexOfLayer(NewLayer) < 0)
        return;
    layers->ActivateLayer(NewLayer);
    // ActivateLayer adds no panels, so they are laid out here. This is also why the scrolling is
    // repeated below, once the new panel has its place.
    layers->ShowLayers();
    if (FieldsFromLayer)
        NewLayer->CopyFields(FieldsFromLayer);
    if (TFrmFeldInspektor *inspektor = FrmFeldInspektor()) {
        inspektor->CheckLayerBtns();
        if (NewLayer->Frame())
            inspektor->ScrollInView(*NewLayer->Frame());
    }
    if (layers->Preview())
        layers->Preview()->Invalidate();
}

void TFrmFeldInspektor::DeleteLayer(TLayer *DelLayer, TLayer *NewAktLayer)
{
    TLayers *layers = GetAktLayers();
    if (!layers || layers->IndexOfLayer(DelLayer) < 0)
        return;
    layers->DeleteLayer(DelLayer, NewAktLayer);
    // The panels below the freed one move up.
    layers->ShowLayers();
    if (TFrmFeldInspektor *inspektor = FrmFeldInspektor()) {
        // The active layer is asked for again, because DeleteLayer may have chosen another than
        // NewAktLayer.
        if (TLayer *akt = layers->AktLayer(); akt && akt->Frame())
            inspektor->ScrollInView(*akt->Frame());
        inspektor->CheckLayerBtns();
    }
    if (layers->Preview())
        layers->Preview()->Invalidate();
}
