/*
 * Keeps the fields of a layout in one owning list sorted by ID and leaves whatever depends on the
 * kind of a field to a table of functions indexed by kind. Reading turns each stored type ID into
 * an object, lets it read itself and passes it through Add, which settles its ID; groups and the
 * AfterRead functions follow when the list is complete. Freeing runs the other way: overview node,
 * list entry, layer and selection references, group references, hooks, and then the destructor.
 * The kind table, the hooks and the clearing flag are shared by all lists of the process.
 */
#include "Felder.h"

#include "EditServices.h"
#include "EditState.h"
#include "Exceptions.h"
#include "Filer.h"
#include "Layers.h"
#include "LoadVersions.h"
#include "ProgressLine.h"
#include "Stream.h"
#include "ZoomThread.h"

#include <algorithm>
#include <array>
#include <unordered_set>
#include <utility>

bool FelderClearing = false;

namespace {

std::array<TFeldKind, FeldTypeCount> &Kinds()
{
    // A local static is built on first use, so a unit that registers its kind during static
    // initialisation finds a constructed table whatever the order of the units.
    static std::array<TFeldKind, FeldTypeCount> kinds;
    return kinds;
}

struct TBeforeFreeHook
{
    // Hooks are taken out by number because two std::function objects cannot be compared with each
    // other.
    int32_t Number;
    std::function<void(TFeldBasis *)> Hook;
};

std::vector<TBeforeFreeHook> &BeforeFreeHooks()
{
    static std::vector<TBeforeFreeHook> hooks;
    return hooks;
}

struct TTypeNodeInfo
{
    const char16_t *Caption;
    // Position among the top nodes, smallest first. Keys may repeat: Gruppen and Mengentexte both
    // have 11, and then the node inserted first stays in front.
    int32_t SortKey;
    int32_t ImageIndex;
};

// nullptr caption: the kind has no node.
TTypeNodeInfo TypeNodeInfo(TFeldType Kind)
{
    switch (Kind) {
    case ftGruppe:
        return {u"Gruppen", 11, 23};
    case ftText:
        return {u"Texte", 1, 19};
    case ftBild:
        return {u"Bilder", 4, 1};
    case ftFlaeche:
        return {u"Flächen", 6, 3};
    case ftForm:
        return {u"Formen", 8, 4};
    case ftLinie:
        return {u"Linien", 9, 9};
    case ftGrafik:
        return {u"Grafiken", 5, 5};
    case ftObjekt:
        return {u"Objekte", 10, 12};
    case ftDynRahmen:
        return {u"Rahmen", 7, 13};
    case ftMengenText:
        return {u"Mengentexte", 11, 10};
    case ftShape:
        return {u"Shapes", 6, 15};
    case ftGrafikText:
        return {u"Grafiktexte", 2, 6};
    case ft2DBarcode:
        return {u"QR-Codes", 12, 17};
    case ftVarText:
        return {u"Variabler Text", 13, 36};
    // ftNotizen ends here too: fields of that kind can be made, but they have no node.
    default:
        return {nullptr, 0, 0};
    }
}

// Raises the list's lowering of the clearing flag also when a destructor throws.
class TClearingScope
{
public:
    // Remembers the former value instead of assuming false, so a scope inside another one leaves
    // the flag raised when it ends.
    TClearingScope() : FOld(std::exchange(FelderClearing, true)) {}
    ~TClearingScope() { FelderClearing = FOld; }
    TClearingScope(const TClearingScope &) = delete;
    TClearingScope &operator=(const TClearingScope &) = delete;

private:
    bool FOld;
};

QString SUnbekannterFeldtyp()
{
    return QStringLiteral("Unbekannter Feldtyp!");
}

} // namespace

void RegisterFeldKind(TFeldType Kind, TFeldKind Funcs)
{
    Kinds()[Kind] = std::move(Funcs);
}

const TFeldKind *RegisteredFeldKind(TFeldType Kind)
{
    const TFeldKind &k = Kinds()[Kind];
    // Create is the mark of a registered kind; an entry with other functions but no Create counts
    // as absent. The pointer leads into the static table, so a later registration of the same kind
    // changes what it shows.
    return k.Create ? &k : nullptr;
}

void FeldKindsAfterRead(const std::vector<TFeldBasis *> &Felder)
{
    // Kinds are called in the order of their ordinals, and each gets the whole list, so AfterRead
    // has to pick out the fields of its own kind.
    for (const TFeldKind &kind : Kinds())
        if (kind.Create && kind.AfterRead)
            kind.AfterRead(Felder);
}

TFeldType FeldTypeOfID(int32_t FldID)
{
    // In 64 bits: an ID read from a file may lie anywhere in the 32-bit range.
    const int64_t ordinal = int64_t{FldID} - FeldTypeID(ftKeins);
    // 65281 gives 2 and so ftText; 65279 gives 0, which is ftKeins itself, and 65303 gives 24, the
    // first value behind the table.
    if (ordinal <= 0 || ordinal >= FeldTypeCount)
        return ftKeins;
    return static_cast<TFeldType>(ordinal);
}

void DetachFeld(TFeldBasis *Feld)
{
    if (!Feld)
        return;
    if (ZoomThread)
        ZoomThread->Forget(Feld);
    TLayer::ForgetEverywhere(Feld);
    // The layer pointer of a field can outlive its layer, so it is handed to Exists and not
    // followed here.
    if (TLayer *layer = Feld->Layer(); layer && !TLayer::Exists(layer))
        Feld->SetLayer(nullptr);
    // AktFeld is a plain global pointer and would dangle once the field is freed.
    if (AktFeld == Feld)
        AktFeld = nullptr;
}

TFelder::TFelder(ILayoutView *Preview)
    : FPreview(Preview),
      FObjekte(TListSortCompare<TFeldBasis>([](const TFeldBasis *Item, const TFeldBasis *Key) {
                   // Compares instead of subtracting, because the difference of two 32-bit IDs can
                   // overflow.
                   return Item->ID() < Key->ID() ? -1 : (Item->ID() > Key->ID() ? 1 : 0);
               }),
               TObjPoolGetString<TFeldBasis>(), true)
{
}

TFelder::~TFelder()
{
    try {
        // Goes through ClearList so that the overview, the layers and the hooks let go of the
        // fields before the pool itself is destroyed. An exception leaving a destructor would end
        // the program, hence the catch.
        ClearList();
    } catch (...) {
        // Destructors of fields do not raise; nothing is left to report to.
    }
}

// Takes the owning pointer by reference so that an override can put another object in its place.
// _Read calls it after the record is read and before Add, while the list does not yet know the
// field.
void TFelder::ConvertFeld(std::unique_ptr<TFeldBasis> &Feld)
{
    (void)Feld;
}

void TFelder::_Read(TReader &Reader)
{
    const int32_t n = Reader.ReadInteger();
    // Every record holds at least its type ID and the field ID or area number.
    Reader.CheckCount(n, 4);
    // The old fields go only after the count has been checked, and SetCapacity relies on that
    // check as well.
    ClearList();
    FObjekte.SetCapacity(n);
    for (int32_t i = 0; i < n; ++i) {
        ProgressLine().OneStep();
        // The type ID is consumed here because it decides which object to make; the field's own
        // _Read starts behind it.
        const int32_t fldID = Reader.ReadInteger();
        std::unique_ptr<TFeldBasis> feld = CreateFeld(fldID);
        feld->_Read(Reader);
        if (LoadSubVersion < 20 && feld->FeldType() == ftText)
            ConvertFeld(feld);
        // A field made for reading may have been given the active layer; it is on none yet.
        feld->SetLayer(nullptr);
        // Stored IDs must be unique. Old records number fields while reading, and a group that
        // took its number before its nested members entered the list is numbered anew by Add.
        if (LoadSubVersion >= 28 && feld->ID() > 0 && IndexOfID(feld->ID()) >= 0)
            throw EReadError(QStringLiteral("Feldnummer %1 ist doppelt vergeben!").arg(feld->ID()));
        // The list stores pointers, so the returned one stays good while later fields are inserted
        // around it.
        TFeldBasis *added = Add(std::move(feld));
        // Up to sub-version 27 the fields go onto the active layer in the order of the file; from
        // 28 on they leave this loop without a layer.
        if (LoadSubVersion < 28)
            AddToLayer(added);
    }
    // Waits for the end of the loop, when every field of the file can be found by its ID.
    if (LoadSubVersion > 27)
        UpdateGruppen();
    FeldKindsAfterRead(List());
}

void TFelder::_Write(TWriter &Writer) const
{
    // The count comes first, as _Read expects it, and the records follow in ascending ID order.
    Writer.WriteInteger(Count());
    for (const TFeldBasis *feld : List())
        feld->_Write(Writer);
}

void TFelder::_ReadExtended(TStream &Stream)
{
    const auto readRaw = [&](TFeldType Kind) {
        const TFeldKind *kind = RegisteredFeldKind(Kind);
        if (!kind || !kind->ReadRaw)
            return;
        // Walks a copy of the pointers, so a ReadRaw that changes the list does not invalidate the
        // loop. The list order decides which field gets which piece of the stream.
        for (TFeldBasis *feld : std::vector<TFeldBasis *>(List()))
            if (feld->FeldType() == Kind)
                kind->ReadRaw(feld, Stream);
    };
    if (LoadSubVersion < 13)
        readRaw(ftGrafik);
    // The stream is read strictly forward, so the ftGrafik data of old files must be taken before
    // this pass.
    readRaw(ftObjekt);
}

void TFelder::_WriteExtended(TStream &Stream) const
{
    // Only the OLE object keeps data behind the value stream in the current generation.
    const TFeldKind *kind = RegisteredFeldKind(ftObjekt);
    if (!kind || !kind->WriteRaw)
        return;
    for (const TFeldBasis *feld : List())
        if (feld->FeldType() == ftObjekt)
            kind->WriteRaw(feld, Stream);
}

void TFelder::AddToLayer(TFeldBasis *Feld)
{
    // Without an active layer the field stays in the list and on no layer.
    if (TLayer *layer = GetAktLayer())
        layer->AddFeld(Feld, nullptr);
}

// ftText is not among these kinds, so CreateFeld refuses it here and text fields have to come from
// an override.
bool TFelder::OwnsKind(TFeldType Kind)
{
    switch (Kind) {
    case ftGruppe:
    case ftBild:
    case ftFlaeche:
    case ftForm:
    case ftLinie:
    case ftGrafik:
    case ftObjekt:
    case ftDynRahmen:
    case ftNotizen:
    case ftMengenText:
    case ftShape:
    case ftGrafikText:
        return true;
    default:
        return false;
    }
}

std::unique_ptr<TFeldBasis> TFelder::CloneFeld(const TFeldBasis *Feld) const
{
    if (!Feld || !OwnsKind(Feld->FeldType()))
        return nullptr;
    const TFeldKind *kind = RegisteredFeldKind(Feld->FeldType());
    // Only Create is certain to be set in a registered kind, so Clone needs its own test, as Copy
    // does below.
    return kind && kind->Clone ? kind->Clone(Feld) : nullptr;
}

std::unique_ptr<TFeldBasis> TFelder::CopyFeld(const TFeldBasis *Feld, float DeltaX, float DeltaY) const
{
    if (!Feld || !OwnsKind(Feld->FeldType()))
        return nullptr;
    const TFeldKind *kind = RegisteredFeldKind(Feld->FeldType());
    return kind && kind->Copy ? kind->Copy(Feld, DeltaX, DeltaY) : nullptr;
}

std::unique_ptr<TFeldBasis> TFelder::CreateFeld(int32_t FldID) const
{
    const TFeldType type = FeldTypeOfID(FldID);
    const TFeldKind *kind = type != ftKeins && OwnsKind(type) ? RegisteredFeldKind(type) : nullptr;
    // Create can be called untested because RegisteredFeldKind returns no kind without it. A
    // refused kind, an unregistered one and a Create that returns nullptr all end in the same
    // error.
    std::unique_ptr<TFeldBasis> feld = kind ? kind->Create(FPreview) : nullptr;
    if (!feld)
        throw EReadError(SUnbekannterFeldtyp());
    return feld;
}

TTreeNode *TFelder::GetTypeNode(TFeldType FeldType)
{
    if (!FrmFeldInspektor())
        return nullptr;
    // Nodes are made on first demand and remembered, so a kind shows up in the overview only once
    // it is asked for.
    if (!FTypeNodes[FeldType]) {
        const TTypeNodeInfo info = TypeNodeInfo(FeldType);
        if (!info.Caption)
            return nullptr;
        InsertTypeNode(FeldType, QString::fromUtf16(info.Caption), info.SortKey, info.ImageIndex);
    }
    return FTypeNodes[FeldType];
}

void TFelder::InsertTypeNode(TFeldType FeldType, const QString &Caption, int32_t SortKey, int32_t ImageIndex)
{
    TFrmFeldInspektor *inspektor = FrmFeldInspektor();
    if (!inspektor)
        return;
    TTVFelder &tree = inspektor->TVFelder();
    // Stays nullptr when no key is greater. With nodes of keys 1, 4 and 11 in the tree, Linien
    // with key 9 goes before the node with 11.
    TTreeNode *before = nullptr;
    for (int32_t i = 0; i < tree.TopCount() && !before; ++i)
        if (tree.TopItem(i)->SortKey() > SortKey)
            before = tree.TopItem(i);
    TTreeNode *node = tree.InsertTop(before, Caption);
    node->SetSortKey(SortKey);
    node->SetImageIndex(ImageIndex);
    node->SetSelectedIndex(ImageIndex);
    FTypeNodes[FeldType] = node;
}

void TFelder::RemoveInspektorNode(TFeldBasis *Feld)
{
    TFrmFeldInspektor *inspektor = FrmFeldInspektor();
    TTreeNode *node = Feld ? Feld->InspektorNode() : nullptr;
    // Cleared before the tree is touched, so the field keeps no pointer to a deleted node even if
    // the tree throws.
    Feld->SetInspektorNode(nullptr);
    if (!inspektor || !node)
        return;
    try {
        TTVFelder &tree = inspektor->TVFelder();
        // With an empty tree the remembered node is not followed at all.
        if (tree.TopCount() == 0)
            return;
        // Has to be fetched before Delete, which ends the life of the node.
        TTreeNode *parent = node->Parent();
        tree.Delete(node);
        if (parent && parent->Count() == 0) {
            // Forgets the parent before it is deleted; otherwise GetTypeNode would go on handing
            // out the dead node.
            for (TTreeNode *&kindNode : FTypeNodes)
                if (kindNode == parent)
                    kindNode = nullptr;
            tree.Delete(parent);
        }
    } catch (...) {
        // The overview is a view only; a failure there must not stop a deletion.
    }
}

// Drops the remembered pointers without deleting nodes, for when the tree itself is emptied or
// goes. GetTypeNode then makes new ones.
void TFelder::ClearTypeNodes()
{
    FTypeNodes.fill(nullptr);
}

int32_t TFelder::IndexOfID(int32_t ID) const
{
    const std::vector<TFeldBasis *> &list = List();
    // The binary search needs the list sorted by ID, so the ID of a field must not be changed
    // while it is listed.
    const auto it =
        std::lower_bound(list.begin(), list.end(), ID,
                         [](const TFeldBasis *Feld, int32_t Wanted) { return Feld->ID() < Wanted; });
    return it != list.end() && (*it)->ID() == ID ? static_cast<int32_t>(it - list.begin()) : -1;
}

int32_t TFelder::GetNextID() const
{
    // The last field has the highest ID. Gaps are not filled: after 1, 2 and 7 comes 8.
    return Count() == 0 ? 1 : List().back()->ID() + 1;
}

TFeldBasis *TFelder::Add(std::unique_ptr<TFeldBasis> Feld)
{
    if (!Feld)
        return nullptr;
    // The ID must be final before the field enters the list, because it decides the position
    // there.
    if (Feld->ID() <= 0 || IndexOfID(Feld->ID()) >= 0)
        Feld->SetID(GetNextID());
    TFeldBasis *feld = Feld.release();
    FObjekte.Add(feld);
    return feld;
}

TFeldBasis *TFelder::Find(int32_t ID) const
{
    const int32_t i = IndexOfID(ID);
    return i >= 0 ? Items(i) : nullptr;
}

std::unique_ptr<TFeldBasis> TFelder::FindAndRemove(int32_t ID)
{
    const int32_t i = IndexOfID(ID);
    if (i < 0)
        return nullptr;
    std::unique_ptr<TFeldBasis> feld(FObjekte.Remove(i));
    DetachFeld(feld.get());
    return feld;
}

// The field lives on, so neither BeforeDelete nor the hooks run, and fields that name it as their
// group keep doing so.
std::unique_ptr<TFeldBasis> TFelder::Remove(TFeldBasis *Feld)
{
    if (!Feld)
        return nullptr;
    const int32_t i = FObjekte.IndexOf(Feld);
    if (i < 0)
        return nullptr;
    RemoveInspektorNode(Feld);
    std::unique_ptr<TFeldBasis> feld(FObjekte.Remove(i));
    DetachFeld(feld.get());
    return feld;
}

void TFelder::Delete(TFeldBasis *Feld)
{
    if (!Feld || FObjekte.IndexOf(Feld) < 0)
        return;
    RemoveInspektorNode(Feld);
    // Runs while the field is still listed, so that a group can reach its members through the
    // list.
    Feld->BeforeDelete();
    // BeforeDelete of a group deletes its members, which moves the field within the list.
    const int32_t i = FObjekte.IndexOf(Feld);
    // The index is negative when BeforeDelete has already taken the field out.
    if (i >= 0)
        FreeFeld(i);
}

void TFelder::FreeFeld(int32_t Index)
{
    // The local owner keeps the object alive until the function ends, so the steps below can still
    // use it although the list no longer holds it.
    std::unique_ptr<TFeldBasis> feld(FObjekte.Remove(Index));
    DetachFeld(feld.get());
    // Skipped while everything is being cleared: the other fields go as well, and the scan would
    // make clearing quadratic.
    if (!FelderClearing)
        for (TFeldBasis *other : List())
            if (other->Gruppe() == feld.get())
                other->SetGruppe(nullptr);
    // Works on a copy so that a hook may add or remove hooks. One removed during the round is
    // still called in it.
    for (const TBeforeFreeHook &hook : std::vector<TBeforeFreeHook>(BeforeFreeHooks()))
        hook.Hook(feld.get());
}

void TFelder::ClearList()
{
    TClearingScope clearing;
    // One pass over the layers instead of one per field.
    TLayer::ForgetEverywhere(std::unordered_set<const TFeldBasis *>(List().begin(), List().end()));
    // Taking the last field shifts no others, and asking for the count anew each time allows for
    // fields that vanish in between. BeforeDelete is not called on this path.
    while (Count() > 0) {
        const int32_t last = Count() - 1;
        RemoveInspektorNode(Items(last));
        FreeFeld(last);
    }
}

TFeldBasis *TFelder::CloneAndAddFeld(const TFeldBasis *Feld)
{
    // A clone that brings along the ID of a listed field gets a new one from Add; nullptr for a
    // kind that cannot be cloned passes through.
    return Add(CloneFeld(Feld));
}

namespace {

bool OnSeite(const TFeldBasis *Feld, int32_t SeitenIndex)
{
    // A field without area has no page and matches no index.
    const TLayoutBasisSeite *seite = Feld->Seite();
    return seite && seite->Index() == SeitenIndex;
}

} // namespace

bool TFelder::FelderAufBereich(TBereichTyp Bereich) const
{
    return std::any_of(List().begin(), List().end(), [&](const TFeldBasis *f) {
        return f->Bereich() && f->Bereich()->BereichTyp() == Bereich;
    });
}

bool TFelder::FelderAufSeite(int32_t SeitenIndex) const
{
    return std::any_of(List().begin(), List().end(),
                       [&](const TFeldBasis *f) { return OnSeite(f, SeitenIndex); });
}

bool TFelder::FelderAufSeite(const TLayoutBasisSeite *Seite) const
{
    return Seite && FelderAufSeite(Seite->Index());
}

std::vector<TFeldBasis *> TFelder::GetFelderAufBereich(TBereichTyp Bereich) const
{
    // The pointers are borrowed from the list, in ID order, and end with their fields.
    std::vector<TFeldBasis *> result;
    for (TFeldBasis *f : List())
        if (f->Bereich() && f->Bereich()->BereichTyp() == Bereich)
            result.push_back(f);
    return result;
}

std::vector<TFeldBasis *> TFelder::GetFelderAufSeite(int32_t SeitenIndex) const
{
    std::vector<TFeldBasis *> result;
    for (TFeldBasis *f : List())
        if (OnSeite(f, SeitenIndex))
            result.push_back(f);
    return result;
}

std::vector<TFeldBasis *> TFelder::GetFelderAufSeite(const TLayoutBasisSeite *Seite) const
{
    return Seite ? GetFelderAufSeite(Seite->Index()) : std::vector<TFeldBasis *>();
}

void TFelder::DeleteWhere(const std::function<bool(const TFeldBasis *)> &Match)
{
    for (int32_t i = Count() - 1; i >= 0; --i) {
        // Going backwards keeps the indexes still to come unchanged by a removal; the test against
        // Count covers hooks or destructors that shrink the list further.
        if (i >= Count() || !Match(Items(i)))
            continue;
        RemoveInspektorNode(Items(i));
        FreeFeld(i);
    }
}

void TFelder::DeleteAufBereich(TBereichTyp Bereich)
{
    DeleteWhere([&](const TFeldBasis *f) { return f->Bereich() && f->Bereich()->BereichTyp() == Bereich; });
}

void TFelder::DeleteAufSeite(int32_t SeitenIndex)
{
    DeleteWhere([&](const TFeldBasis *f) { return OnSeite(f, SeitenIndex); });
}

void TFelder::DeleteAufSeite(const TLayoutBasisSeite *Seite)
{
    if (Seite)
        DeleteAufSeite(Seite->Index());
}

void TFelder::UpdateGruppen()
{
    // Walks a copy, so groups may change the list here. The three passes below walk the live list,
    // and what they call must not add or remove fields.
    for (TFeldBasis *f : std::vector<TFeldBasis *>(List()))
        f->UpdateGruppenFelder();
}

void TFelder::UpdateUsedResources()
{
    for (TFeldBasis *f : List())
        f->UpdateUsedResources();
}

void TFelder::RemoveImagePathInfos()
{
    for (TFeldBasis *f : List())
        f->RemoveImagePathInfos();
}

void TFelder::ResetTextChars()
{
    for (TFeldBasis *f : List())
        f->ResetTextChars();
}

bool TFelder::UseDatenquelle() const
{
    return std::any_of(List().begin(), List().end(), [](const TFeldBasis *f) { return f->UseDatenquelle(); });
}

int32_t TFelder::AddBeforeFree(std::function<void(TFeldBasis *)> Hook)
{
    static int32_t next = 0;
    // Numbers start at 1 and are not reused, so a stale number cannot remove a later hook. Hooks
    // run in the order they were added.
    BeforeFreeHooks().push_back({++next, std::move(Hook)});
    return next;
}

void TFelder::RemoveBeforeFree(int32_t Number)
{
    std::erase_if(BeforeFreeHooks(), [&](const TBeforeFreeHook &h) { return h.Number == Number; });
}
