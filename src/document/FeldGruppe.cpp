/*
 * Bundles several fields into one that moves, scales, paints and is stored as a unit. The group
 * keeps pointers to its members with their IDs, and each linked member points back to the group;
 * Prune uses both to drop entries that no longer hold. Most operations change the group's own
 * frame through the base class first and then carry the resulting shift or ratio over to the
 * members. Resizing by ChangeSize runs in two stages: it remembers the starting frame, and
 * EndChanging applies the final ratio to the members' stored sizes. After loading, members may
 * exist as bare IDs until UpdateGruppenFelder looks them up.
 */
#include "FeldGruppe.h"

#include "Basics.h"
#include "CZN_Felder.h"
#include "EditServices.h"
#include "Exceptions.h"
#include "Filer.h"
#include "Layers.h"
#include "LoadVersions.h"
#include "MyGDIPOBJ.h"

#include <algorithm>
#include <utility>

namespace {

// Sets a flag for the length of a block and puts back the former value, not plain false, so that
// an inner scope does not end an outer one early.
class TFlagScope
{
public:
    explicit TFlagScope(bool &Flag) : FFlag(Flag), FOld(std::exchange(Flag, true)) {}
    ~TFlagScope() { FFlag = FOld; }
    TFlagScope(const TFlagScope &) = delete;
    TFlagScope &operator=(const TFlagScope &) = delete;

private:
    bool &FFlag;
    bool FOld;
};

// Saves the graphics state and restores it on leaving the block, also when painting throws.
class TStateScope
{
public:
    explicit TStateScope(TMyGraphics &Graphics) : FGraphics(Graphics), FState(Graphics.Save()) {}
    ~TStateScope() { FGraphics.Restore(FState); }
    TStateScope(const TStateScope &) = delete;
    TStateScope &operator=(const TStateScope &) = delete;

private:
    TMyGraphics &FGraphics;
    GraphicsState FState;
};

// Carries a length over from one frame size to another and rounds it: 30 in a frame that grows
// from 100 to 150 becomes 45. From must not be zero, which the callers check beforehand.
float Scaled(float Value, float From, float To)
{
    return static_cast<float>(RoundHalfEven(static_cast<double>(Value) / From * To));
}

} // namespace

// Does not return: the exception ends the reading, with the ID in the message.
void RaiseMemberTwice(int32_t ID)
{
    throw EReadError(
        QStringLiteral("Das Objekt %1 ist mehrfach in Gruppen oder Ebenen eingetragen!").arg(ID));
}

TFeldGruppe::TFeldGruppe(ILayoutView *Preview)
{
    SetFeldType(ftGruppe);
    FPreview = Preview;
}

TFeldGruppe::~TFeldGruppe() = default;

// Builds a group from the given fields on the layer of the first one. Returns null when the list
// is empty, the first field has no existing layer, there is no field list or the layer does not
// take the group. Fields on another layer or in another area are left out.
TFeldGruppe *TFeldGruppe::Create(const std::vector<TFeldBasis *> &Gruppe)
{
    TFeldBasis *first = Gruppe.empty() ? nullptr : Gruppe.front();
    TLayer *layer = first ? first->Layer() : nullptr;
    if (!layer || !TLayer::Exists(layer) || !GetFelder())
        return nullptr;
    TLayoutBereich *bereich = first->Bereich();
    auto owned = std::make_unique<TFeldGruppe>(first->Preview());
    owned->FBereich = bereich;
    owned->SetIstNeu(false);
    auto *group = static_cast<TFeldGruppe *>(layer->AddFeld(std::move(owned), first));
    if (!group)
        return nullptr;
    // Undo gets the fields before the loop below changes their positions and takes them off the
    // layer.
    UndoRedo().AddUndoGrouped(group, Gruppe, true);

    // The first field seeds the bounding box, which the loop then widens. Members spanning 10 to
    // 30 and 50 to 80 give a left edge of 10 and a width of 70.
    float left = first->AbsPosX();
    float right = left + first->Width();
    float top = first->AbsPosY();
    float bottom = top + first->Height();
    const float originX = bereich ? bereich->PaintRect().X : 0.0f;
    const float originY = bereich ? bereich->PaintRect().Y : 0.0f;
    // Walks a copy because DelFeld changes the layer's own list. The members end up in the layer's
    // order, not in that of Gruppe.
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(layer->FelderList())) {
        if (feld == group || feld->Bereich() != bereich ||
            std::find(Gruppe.begin(), Gruppe.end(), feld) == Gruppe.end())
            continue;
        const float absX = feld->AbsPosX();
        const float absY = feld->AbsPosY();
        left = std::min(left, absX);
        right = std::max(right, absX + feld->Width());
        top = std::min(top, absY);
        bottom = std::max(bottom, absY + feld->Height());
        // The positions set below are offsets from the area's origin, so the field has to be in
        // absolute mode before it gets them.
        feld->SetRelXPos(rxpAbsolut);
        feld->SetRelYPos(rypAbsolut);
        // The field keeps its place; a nested group's members need not follow.
        if (feld->FeldType() == ftGruppe) {
            feld->TFeldBasis::SetPosX(absX - originX);
            feld->TFeldBasis::SetPosY(absY - originY);
        } else {
            feld->SetPosX(absX - originX);
            feld->SetPosY(absY - originY);
        }
        feld->SetAutoWidth(false);
        feld->SetAutoHeight(false);
        feld->SetInspektorNode(nullptr);
        layer->DelFeld(feld);
        feld->UpdateWinRect();
        group->Link(feld);
    }
    // The base setters are called by name because the group's own ones would shift and stretch the
    // members just linked.
    group->TFeldBasis::SetPosX(left - originX);
    group->TFeldBasis::SetPosY(top - originY);
    group->TFeldBasis::SetWidth(right - left);
    group->TFeldBasis::SetHeight(bottom - top);
    group->UpdateWinRect();
    if (TLayers *layers = GetAktLayers())
        layers->FillInspektorTree();
    group->SetChanging(false);
    return group;
}

// Takes over the base values only and leaves the member list empty; CreateCopy is the one that
// duplicates members.
std::unique_ptr<TFeldGruppe> TFeldGruppe::CreateClone(const TFeldBasis *Source)
{
    auto group = std::make_unique<TFeldGruppe>(Source->Preview());
    group->AssignBasis(Source);
    group->SetFeldType(ftGruppe);
    group->UpdateWinRect();
    return group;
}

std::unique_ptr<TFeldGruppe> TFeldGruppe::CreateCopy(const TFeldBasis *Source, float OffsetX, float OffsetY)
{
    std::unique_ptr<TFeldGruppe> group = CreateClone(Source);
    // The copy must not keep the source's ID. With ID 0, Prune also leaves the group alone, so the
    // members linked below stay in it although the group is not yet found in the field list.
    group->SetID(0);
    group->FPosX += OffsetX;
    group->FPosY += OffsetY;
    const auto *source = dynamic_cast<const TFeldGruppe *>(Source);
    TCZNFelder *felder = GetFelder();
    if (!source || !felder)
        return group;
    for (TFeldBasis *member : source->Members()) {
        // A member that cannot be copied is skipped, so the new group may hold fewer fields than
        // the source.
        std::unique_ptr<TFeldBasis> copy = felder->CopyFeld(member, OffsetX, OffsetY);
        if (!copy)
            continue;
        copy->SetID(0);
        group->Link(felder->Add(std::move(copy)));
    }
    return group;
}

// Drops entries whose field is gone or now belongs elsewhere. It acts only when the field list
// knows this very object under its ID; a clone or a group still being built keeps its entries
// untouched.
void TFeldGruppe::Prune() const
{
    const TCZNFelder *felder = GetFelder();
    if (!felder || ID() <= 0 || felder->Find(ID()) != this)
        return;
    std::erase_if(FFelder, [&](TMember &m) {
        // An entry without a pointer is an ID still waiting to be looked up and has to survive.
        if (!m.Feld)
            return false;
        if (felder->Find(m.ID) != m.Feld) {
            // Compared by address only: the field may be gone, so it is not touched before it is found.
            const std::vector<TFeldBasis *> &list = felder->List();
            if (std::find(list.begin(), list.end(), m.Feld) == list.end())
                return true;
            // The field is still in the list but under a new number, so the stored ID follows it.
            m.ID = m.Feld->ID();
        }
        // The back pointer decides: a field taken over by another group falls out here without
        // that group having to tell this one.
        return m.Feld->Gruppe() != this;
    });
}

// Sets both directions of the link. It does not look for duplicates; AddFeld does that first.
void TFeldGruppe::Link(TFeldBasis *Feld)
{
    if (!Feld)
        return;
    FFelder.push_back({Feld, Feld->ID()});
    Feld->SetGruppe(this);
}

// Returns a fresh vector of the resolved members, so callers can clear or change FFelder while
// they walk the result.
std::vector<TFeldBasis *> TFeldGruppe::Members() const
{
    Prune();
    std::vector<TFeldBasis *> result;
    result.reserve(FFelder.size());
    for (const TMember &m : FFelder)
        if (m.Feld)
            result.push_back(m.Feld);
    return result;
}

std::vector<int32_t> TFeldGruppe::PendingIDs() const
{
    std::vector<int32_t> result;
    for (const TMember &m : FFelder)
        if (!m.Feld)
            result.push_back(m.ID);
    return result;
}

// Counts resolved members only; IDs that are still pending do not show up here or in GetTypName.
int32_t TFeldGruppe::Count() const
{
    return static_cast<int32_t>(Members().size());
}

TFeldBasis *TFeldGruppe::GetFeld(int32_t Index) const
{
    const std::vector<TFeldBasis *> members = Members();
    return Index >= 0 && Index < static_cast<int32_t>(members.size()) ? members[static_cast<size_t>(Index)]
                                                                      : nullptr;
}

void TFeldGruppe::AddFeld(TFeldBasis *Feld)
{
    if (!Feld || Feld == this)
        return;
    const auto held =
        std::find_if(FFelder.begin(), FFelder.end(), [&](const TMember &m) { return m.Feld == Feld; });
    // A field already held is taken out first, so adding it again moves it to the end instead of
    // listing it twice.
    if (held != FFelder.end())
        FFelder.erase(held);
    Link(Feld);
}

void TFeldGruppe::ClearFelder()
{
    FFelder.clear();
}

// Dissolves the group: the members return to the layer at the group's place and go into the
// selection buffer. The result is the first member, or null for an empty group.
TFeldBasis *TFeldGruppe::MoveObjects()
{
    const std::vector<TFeldBasis *> members = Members();
    FFelder.clear();
    // The group's own layer; the active one only when the group lies on none.
    TLayer *layer = TLayer::Exists(FLayer) ? FLayer : GetAktLayer();
    int32_t index = layer ? layer->IndexOf(this) : -1;
    for (TFeldBasis *feld : members) {
        feld->SetGruppe(nullptr);
        if (layer) {
            // The index rises with each member to keep their order: a group at 4 with three
            // members inserts at 4, 5 and 6. Without a known place, -1 is passed for each one.
            layer->InsertFeld(feld, index);
            if (index >= 0)
                ++index;
        }
        EditHelper().AddSelBuffer(feld, false);
    }
    return members.empty() ? nullptr : members.front();
}

template <class Op> void TFeldGruppe::ForEach(Op Do) const
{
    for (TFeldBasis *feld : Members())
        Do(feld);
}

// Runs Do with FBaseOnly set, so that position and size setters reached from base code change the
// group's frame and leave the members where they are.
template <class Op> void TFeldGruppe::BaseOnly(Op Do)
{
    TFlagScope scope(FBaseOnly);
    Do();
}

// Gives the left edge relative to the area in every position mode. In a relative mode FPosX is not
// that edge, so it is taken from the window rectangle: 120 with the area starting at 20 gives 100.
float TFeldGruppe::FrameX() const
{
    if (!FBereich || FRelXPos == rxpAbsolut)
        return FPosX;
    return FWinRect.X - FBereich->PaintRect().X;
}

float TFeldGruppe::FrameY() const
{
    if (!FBereich || FRelYPos == rypAbsolut)
        return FPosY;
    return FWinRect.Y - FBereich->PaintRect().Y;
}

QString TFeldGruppe::GetTypName() const
{
    return QStringLiteral("Gruppe (%1 Objekte)").arg(Count());
}

QString TFeldGruppe::GetText(int32_t, bool) const
{
    return GetTypName();
}

void TFeldGruppe::SetBereich(TLayoutBereich *Value)
{
    ForEach([&](TFeldBasis *f) { f->SetBereich(Value); });
    TFeldBasis::SetBereich(Value);
}

void TFeldGruppe::SetLayer(TLayer *Value)
{
    TFeldBasis::SetLayer(Value);
    ForEach([&](TFeldBasis *f) { f->SetLayer(Value); });
}

void TFeldGruppe::SetPosX(float Value)
{
    if (Value == FPosX)
        return;
    if (FBaseOnly) {
        TFeldBasis::SetPosX(Value);
        return;
    }
    const float before = FrameX();
    TFeldBasis::SetPosX(Value);
    // The shift is measured on the frame rather than taken from Value, since the two can differ in
    // a relative mode. If the frame goes from 10 to 25, a member at 40 moves to 55.
    const float delta = FrameX() - before;
    ForEach([&](TFeldBasis *f) { f->SetPosX(f->PosX() + delta); });
}

void TFeldGruppe::SetPosY(float Value)
{
    if (Value == FPosY)
        return;
    if (FBaseOnly) {
        TFeldBasis::SetPosY(Value);
        return;
    }
    const float before = FrameY();
    TFeldBasis::SetPosY(Value);
    const float delta = FrameY() - before;
    ForEach([&](TFeldBasis *f) { f->SetPosY(f->PosY() + delta); });
}

// Scales the members' offsets and widths by the same ratio. With the left edge staying at 10 and
// the width going from 100 to 200, a member at 35 with width 20 lands at 60 with width 40.
void TFeldGruppe::SetWidth(float Value)
{
    if (Value == FWidth)
        return;
    const float oldWidth = FWidth;
    const float oldX = FrameX();
    TFeldBasis::SetWidth(Value);
    // A former width of zero gives no ratio, so the members keep their sizes and the division
    // below is avoided.
    if (FBaseOnly || oldWidth == 0.0f)
        return;
    const float newX = FrameX();
    ForEach([&](TFeldBasis *f) {
        f->SetPosX(newX + Value * (f->PosX() - oldX) / oldWidth);
        f->SetWidth(Value * f->Width() / oldWidth);
    });
}

void TFeldGruppe::SetHeight(float Value)
{
    if (Value == FHeight)
        return;
    const float oldHeight = FHeight;
    const float oldY = FrameY();
    TFeldBasis::SetHeight(Value);
    // As for the width: no scaling from a zero height, nor while just the frame is being changed.
    if (FBaseOnly || oldHeight == 0.0f)
        return;
    const float newY = FrameY();
    ForEach([&](TFeldBasis *f) {
        f->SetPosY(newY + Value * (f->PosY() - oldY) / oldHeight);
        f->SetHeight(Value * f->Height() / oldHeight);
    });
}

void TFeldGruppe::_Write(TWriter &Writer) const
{
    Prune();
    Writer.WriteInteger(FeldTypeID(ftGruppe));
    TFeldBasis::_Write(Writer);
    // Each member is a true followed by its ID, and a false ends the list, so members 7 and 9
    // become true, 7, true, 9, false. An unresolved entry writes the ID it was read with and is
    // not lost on saving.
    for (const TMember &m : FFelder) {
        Writer.WriteBoolean(true);
        Writer.WriteInteger(m.Feld ? m.Feld->ID() : m.ID);
    }
    Writer.WriteBoolean(false);
}

void TFeldGruppe::_Read(TReader &Reader)
{
    TFeldBasis::_Read(Reader);
    FFelder.clear();
    if (LoadSubVersion >= 28) {
        // Only the IDs are known here, as the fields may not be loaded yet; Members leaves these
        // entries out until UpdateGruppenFelder has run.
        while (Reader.ReadBoolean())
            FFelder.push_back({nullptr, Reader.ReadInteger()});
    } else {
        ReadOldMembers(Reader);
    }
}

// Before subversion 28 the members' full records lie inside the group's record. They are created
// here and given to the field list, and the group links to them at once.
void TFeldGruppe::ReadOldMembers(TReader &Reader)
{
    const int32_t n = Reader.ReadInteger();
    // A member record holds at least its type ID and its area number.
    Reader.CheckCount(n, 4);
    TCZNFelder *felder = GetFelder();
    if (n > 0 && !felder)
        throw EReadError(QStringLiteral("Unbekannter Feldtyp!"));
    for (int32_t i = 0; i < n; ++i) {
        std::unique_ptr<TFeldBasis> feld = felder->CreateFeld(Reader.ReadInteger());
        feld->_Read(Reader);
        // Below subversion 17 a kind may have a further block behind each member's record; it must
        // be consumed here or the next member would be read from the wrong place.
        if (LoadSubVersion < 17)
            if (const TFeldKind *kind = RegisteredFeldKind(feld->FeldType()); kind && kind->ReadBlock)
                kind->ReadBlock(feld.get(), Reader);
        feld->SetLayer(nullptr);
        Link(felder->Add(std::move(feld)));
    }
    // The base reader numbered the group before its members took the next IDs; it follows them.
    if (n > 0)
        SetID(felder->GetNextID());
}

void TFeldGruppe::_WritePrint(TWriter &Writer) const
{
    _Write(Writer);
    // The print form carries whole member records after the ID list of _Write, so it can be read
    // without looking the members up elsewhere.
    const std::vector<TFeldBasis *> members = Members();
    Writer.WriteInteger(static_cast<int32_t>(members.size()));
    for (const TFeldBasis *feld : members)
        feld->_WritePrint(Writer);
    FrmStatus().OneStep();
}

void TFeldGruppe::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
    // The IDs just read by _Read are dropped because the full records that follow create the
    // members anew; keeping both would list them twice.
    FFelder.clear();
    const int32_t n = Reader.ReadInteger();
    Reader.CheckCount(n, 4);
    TCZNFelder *felder = GetFelder();
    if (n > 0 && !felder)
        throw EReadError(QStringLiteral("Unbekannter Feldtyp!"));
    for (int32_t i = 0; i < n; ++i) {
        std::unique_ptr<TFeldBasis> feld = felder->CreateFeld(Reader.ReadInteger());
        feld->_ReadPrint(Reader);
        feld->SetLayer(nullptr);
        Link(felder->Add(std::move(feld)));
    }
}

void TFeldGruppe::UpdateGruppenFelder()
{
    const TCZNFelder *felder = GetFelder();
    // The lookup yields null when there is no field list, so ResolveMembers has to cope with an ID
    // that finds nothing.
    ResolveMembers([&](int32_t ID) { return felder ? felder->Find(ID) : nullptr; });
}

// With SubFelder, each member reports its own count, so a nested group adds what it contains and
// not itself. Without it, a nested group counts as one.
int32_t TFeldGruppe::AnzFelder(bool SubFelder) const
{
    const std::vector<TFeldBasis *> members = Members();
    if (!SubFelder)
        return static_cast<int32_t>(members.size());
    int32_t n = 0;
    for (const TFeldBasis *feld : members)
        n += feld->AnzFelder(true);
    return n;
}

void TFeldGruppe::BeforeDelete()
{
    const std::vector<TFeldBasis *> members = Members();
    // The list is emptied before any member is deleted, so code running during those deletions
    // finds no entries for fields that are already gone. While FelderClearing is set, the members
    // are not deleted from here.
    FFelder.clear();
    if (FelderClearing)
        return;
    if (TCZNFelder *felder = GetFelder())
        for (TFeldBasis *feld : members)
            felder->Delete(feld);
}

void TFeldGruppe::CreateMoveBitmap(TMyGraphics &Graphics, bool LineMoving)
{
    ForEach([&](TFeldBasis *f) { f->CreateMoveBitmap(Graphics, LineMoving); });
}

void TFeldGruppe::FreeMoveBitmap()
{
    TFeldBasis::FreeMoveBitmap();
    ForEach([](TFeldBasis *f) { f->FreeMoveBitmap(); });
}

void TFeldGruppe::FreeShowBitmap()
{
    TFeldBasis::FreeShowBitmap();
    ForEach([](TFeldBasis *f) { f->FreeShowBitmap(); });
}

void TFeldGruppe::PaintMoveBitmap(TMyGraphics &Graphics, int32_t Zoom)
{
    ForEach([&](TFeldBasis *f) { f->PaintMoveBitmap(Graphics, Zoom); });
}

void TFeldGruppe::ResetPaths()
{
    ForEach([](TFeldBasis *f) { f->ResetPaths(); });
}

void TFeldGruppe::ResetTextChars()
{
    ForEach([](TFeldBasis *f) { f->ResetTextChars(); });
}

void TFeldGruppe::GetUsedFonts(GdiDC *Canvas)
{
    ForEach([&](TFeldBasis *f) { f->GetUsedFonts(Canvas); });
}

void TFeldGruppe::GetAlignLines(float AktLeft, float AktTop, float AktRight, float AktBottom, float &LeftS,
                                float &LeftE, float &TopS, float &TopE, float &RightS, float &RightE,
                                float &BottomS, float &BottomE) const
{
    ForEach([&](TFeldBasis *f) {
        // The same references go through all members, so each one sees and can refine what the
        // earlier ones found.
        f->GetAlignLines(AktLeft, AktTop, AktRight, AktBottom, LeftS, LeftE, TopS, TopE, RightS, RightE,
                         BottomS, BottomE);
    });
}

void TFeldGruppe::DrawFocusRect(bool Scaling)
{
    TFeldBasis::DrawFocusRect(Scaling);
    ForEach([&](TFeldBasis *f) { f->DrawFocusRect(Scaling); });
}

bool TFeldGruppe::IsSpecial() const
{
    const std::vector<TFeldBasis *> members = Members();
    // An empty group answers false, as it does in the two queries below.
    return std::any_of(members.begin(), members.end(), [](const TFeldBasis *f) { return f->IsSpecial(); });
}

bool TFeldGruppe::UseDatenquelle() const
{
    const std::vector<TFeldBasis *> members = Members();
    return std::any_of(members.begin(), members.end(),
                       [](const TFeldBasis *f) { return f->UseDatenquelle(); });
}

bool TFeldGruppe::UseOLEObjects() const
{
    const std::vector<TFeldBasis *> members = Members();
    return std::any_of(members.begin(), members.end(),
                       [](const TFeldBasis *f) { return f->UseOLEObjects(); });
}

// Lets the base align the frame alone and then moves the members by the distance covered. Without
// BaseOnly, a base move that goes through SetPosX would already shift them, and the delta would be
// added a second time.
template <class Op> void TFeldGruppe::AlignX(Op BaseMove)
{
    const float before = AbsPosX();
    BaseOnly(BaseMove);
    const float delta = AbsPosX() - before;
    ForEach([&](TFeldBasis *f) { f->SetPosX(f->PosX() + delta); });
}

template <class Op> void TFeldGruppe::AlignY(Op BaseMove)
{
    const float before = AbsPosY();
    BaseOnly(BaseMove);
    const float delta = AbsPosY() - before;
    ForEach([&](TFeldBasis *f) { f->SetPosY(f->PosY() + delta); });
}

void TFeldGruppe::MoveLeft(bool Shift)
{
    AlignX([&] { TFeldBasis::MoveLeft(Shift); });
}

void TFeldGruppe::MoveHCenter(bool Shift)
{
    AlignX([&] { TFeldBasis::MoveHCenter(Shift); });
}

void TFeldGruppe::MoveRight(bool Shift)
{
    AlignX([&] { TFeldBasis::MoveRight(Shift); });
}

void TFeldGruppe::MoveTop(bool Shift)
{
    AlignY([&] { TFeldBasis::MoveTop(Shift); });
}

void TFeldGruppe::MoveVCenter(bool Shift)
{
    AlignY([&] { TFeldBasis::MoveVCenter(Shift); });
}

void TFeldGruppe::MoveBottom(bool Shift)
{
    AlignY([&] { TFeldBasis::MoveBottom(Shift); });
}

void TFeldGruppe::ChangePos(float DeltaX, float DeltaY, bool CanFlip)
{
    if (DeltaX == 0.0f && DeltaY == 0.0f)
        return;
    // The members receive the same delta themselves, so the frame has to move without taking them
    // along.
    BaseOnly([&] { TFeldBasis::ChangePos(DeltaX, DeltaY, CanFlip); });
    ForEach([&](TFeldBasis *f) { f->ChangePos(DeltaX, DeltaY, CanFlip); });
}

void TFeldGruppe::ChangeSize(float dx, float dy, TSizeTypeSet SizeTypeSet, bool CanFlip)
{
    if (dx == 0.0f && dy == 0.0f)
        return;
    // Remembers the frame from before the first step. While FChanging is set the values stay as
    // they are, so ScaleMembers later works from the start of the whole change and not from its
    // last step.
    if (!FChanging) {
        FOldPosX = FrameX();
        FOldPosY = FrameY();
        FOldWidth = FWidth;
        FOldHeight = FHeight;
    }
    const TGPRectF r0 = FWinRect;
    BaseOnly([&] { TFeldBasis::ChangeSize(dx, dy, SizeTypeSet, CanFlip); });
    const TGPRectF r1 = FWinRect;
    ForEach([&](TFeldBasis *f) {
        const TGPRectF w = f->WinRect();
        float x = w.X, width = w.Width, y = w.Y, height = w.Height;
        // Maps the member's window rectangle from the old frame to the new one. If the frame keeps
        // its left edge at 0 and grows from 100 to 150, a member at 20 with width 40 goes to 30
        // with width 60. A frame without width leaves the member's horizontal values alone.
        if (r0.Width > 0) {
            x = r1.Width * (w.X - r0.X) / r0.Width + r1.X;
            width = r1.Width / r0.Width * w.Width;
        }
        if (r0.Height > 0) {
            y = r1.Height * (w.Y - r0.Y) / r0.Height + r1.Y;
            height = r1.Height / r0.Height * w.Height;
        }
        f->ChangeWinRect(x, y, width, height);
    });
}

void TFeldGruppe::EndChanging()
{
    EndChanging(false);
}

void TFeldGruppe::EndChanging(bool DoOffset)
{
    // Read before the base call, which may reset the flag while ending the change.
    const bool sized = FSizeChanged;
    BaseOnly([&] { TFeldBasis::EndChanging(DoOffset); });
    if (sized)
        ScaleMembers();
    // Zero marks that no size change is open, which PaintOnBitmap tests.
    FOldWidth = 0.0f;
    FOldHeight = 0.0f;
}

// Applies the finished size change to the members' stored values. With an old frame at 10 and
// width 100 and a new one at 10 and width 150, a member at 30 with width 40 gets width 60 and
// position 40. Each direction is skipped if its old size was not remembered.
void TFeldGruppe::ScaleMembers()
{
    const float x = FrameX();
    const float y = FrameY();
    ForEach([&](TFeldBasis *f) {
        if (FOldWidth > 0) {
            f->SetWidth(Scaled(f->Width(), FOldWidth, FWidth));
            f->SetPosX(Scaled(f->PosX() - FOldPosX, FOldWidth, FWidth) + x);
        }
        if (FOldHeight > 0) {
            f->SetHeight(Scaled(f->Height(), FOldHeight, FHeight));
            f->SetPosY(Scaled(f->PosY() - FOldPosY, FOldHeight, FHeight) + y);
        }
    });
}

void TFeldGruppe::Paint(TMyGraphics &Graphics)
{
    ForEach([&](TFeldBasis *f) { f->Paint(Graphics); });
    UpdateWinRect();
}

void TFeldGruppe::PaintOnBitmap(TMyGraphics &Graphics)
{
    TFeldBasis::PaintOnBitmap(Graphics);
    const TGPRectF bounds = FRotBounds;
    // Moves the origin from the group's centre to the corner of its bounds, from which the
    // members' places are measured below.
    Graphics.TranslateTransform(-bounds.Width / 2, -bounds.Height / 2);
    // During an open size change the members still hold their old sizes, so they get the scaled
    // values for this painting only.
    const bool pending = FOldWidth > 0 && FOldHeight > 0;
    const float x = FrameX();
    const float y = FrameY();
    ForEach([&](TFeldBasis *f) {
        TStateScope state(Graphics);
        const float posX = f->PosX(), posY = f->PosY(), width = f->Width(), height = f->Height();
        // Puts the stored values back after painting and also when it throws; otherwise
        // ScaleMembers would later scale values that are already scaled.
        const auto restore = [&] {
            f->SetPosX(posX);
            f->SetPosY(posY);
            f->SetWidth(width);
            f->SetHeight(height);
        };
        try {
            if (pending) {
                f->SetWidth(Scaled(width, FOldWidth, FWidth));
                f->SetPosX(Scaled(posX - FOldPosX, FOldWidth, FWidth) + x);
                f->SetHeight(Scaled(height, FOldHeight, FHeight));
                f->SetPosY(Scaled(posY - FOldPosY, FOldHeight, FHeight) + y);
            }
            f->UpdateRelRect();
            const TGPRectF mb = f->RotBounds();
            // Puts the origin at the member's centre. For bounds from 100 with width 200 and a
            // member at 150 with width 40, the shifts are -100 and 70, which is 30 left of the
            // group's centre.
            Graphics.TranslateTransform(mb.X - bounds.X + mb.Width / 2, mb.Y - bounds.Y + mb.Height / 2);
            f->PaintOnBitmap(Graphics);
        } catch (...) {
            restore();
            throw;
        }
        restore();
    });
}

void RegisterFeldGruppe()
{
    TFeldKind kind;
    kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldGruppe>(Preview);
    };
    // Clone gives a group without members, while Copy below also duplicates the members and adds
    // them to the field list.
    kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        return TFeldGruppe::CreateClone(Source);
    };
    kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        return TFeldGruppe::CreateCopy(Source, DeltaX, DeltaY);
    };
    RegisterFeldKind(ftGruppe, std::move(kind));
}
