#pragma once

// A group: a field whose content is other fields of the field list. The list owns the members;
// the group only refers to them, in z order, and moves, scales and paints them with itself.
//
// A member reference is trusted only while the field list still holds that very field with the
// group as its group: a member that was freed, taken out of the list or given to another group
// is dropped the next time the group looks at its members, so the group never uses a freed field.
// Main thread only.

#include "FelderBasis.h"

#include <cstdint>
#include <memory>
#include <vector>

class ILayoutView;
class TReader;
class TWriter;

class TFeldGruppe : public TFeldBasis
{
public:
    // What the factory makes for reading: no area, at 0, 0, no members.
    explicit TFeldGruppe(ILayoutView *Preview);
    ~TFeldGruppe() override;

    // Makes a group of the fields of Gruppe that lie on the area of its first field and puts it
    // on that field's layer just below it. The field list owns the group. nullptr for an empty
    // list or a first field without layer.
    static TFeldGruppe *Create(const std::vector<TFeldBasis *> &Gruppe);
    // Exact copy of the base values, ID included; no members.
    static std::unique_ptr<TFeldGruppe> CreateClone(const TFeldBasis *Source);
    // Copy with ID 0, moved; the members are copied into the field list too.
    static std::unique_ptr<TFeldGruppe> CreateCopy(const TFeldBasis *Source, float OffsetX, float OffsetY);

    int32_t Count() const;
    // nullptr outside the member list.
    TFeldBasis *GetFeld(int32_t Index) const;
    TFeldBasis *Felder(int32_t Index) const { return GetFeld(Index); }
    // The members in z order (index 0 painted first).
    std::vector<TFeldBasis *> Members() const;
    void AddFeld(TFeldBasis *Feld);
    void ClearFelder();
    // Ungroups: the members go onto the layer at the group's place and into the selection.
    // Answers the first member; the caller then removes and deletes the group.
    TFeldBasis *MoveObjects();
    // The member IDs a stored record named, while they are not resolved yet.
    std::vector<int32_t> PendingIDs() const;
    // Resolves stored member IDs through Lookup (a field of this paste or load, or nullptr).
    // A field that is already in a group, on a layer, listed twice, or would contain its own
    // group raises a read error; unknown IDs are dropped.
    template <class Find> void ResolveMembers(Find Lookup);

    QString GetTypName() const override;
    void SetBereich(TLayoutBereich *Value) override;
    void SetHeight(float Value) override;
    void SetLayer(TLayer *Value) override;
    void SetPosX(float Value) override;
    void SetPosY(float Value) override;
    void SetWidth(float Value) override;
    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void _WritePrint(TWriter &Writer) const override;
    int32_t AnzFelder(bool SubFelder) const override;
    void BeforeDelete() override;
    void CreateMoveBitmap(TMyGraphics &Graphics, bool LineMoving) override;
    void FreeMoveBitmap() override;
    void FreeShowBitmap() override;
    QString GetText(int32_t AufnNr, bool Edit) const override;
    void ChangePos(float DeltaX, float DeltaY, bool CanFlip) override;
    void ChangeSize(float dx, float dy, TSizeTypeSet SizeTypeSet, bool CanFlip) override;
    void DrawFocusRect(bool Scaling) override;
    void EndChanging() override;
    void EndChanging(bool DoOffset) override;
    void GetAlignLines(float AktLeft, float AktTop, float AktRight, float AktBottom, float &LeftS,
                       float &LeftE, float &TopS, float &TopE, float &RightS, float &RightE, float &BottomS,
                       float &BottomE) const override;
    void GetUsedFonts(GdiDC *Canvas) override;
    bool IsSpecial() const override;
    void MoveLeft(bool Shift) override;
    void MoveHCenter(bool Shift) override;
    void MoveRight(bool Shift) override;
    void MoveTop(bool Shift) override;
    void MoveVCenter(bool Shift) override;
    void MoveBottom(bool Shift) override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintMoveBitmap(TMyGraphics &Graphics, int32_t Zoom) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;
    void ResetPaths() override;
    void ResetTextChars() override;
    void UpdateGruppenFelder() override;
    bool UseDatenquelle() const override;
    bool UseOLEObjects() const override;

    float OldPosX() const { return FOldPosX; }
    float OldPosY() const { return FOldPosY; }
    float OldWidth() const { return FOldWidth; }
    float OldHeight() const { return FOldHeight; }

private:
    // A member, or (Feld nullptr) a stored ID not yet resolved. ID is the member's ID when it was
    // last seen alive, so that its presence in the field list is found without touching it.
    struct TMember
    {
        TFeldBasis *Feld = nullptr;
        int32_t ID = 0;
    };

    // Drops members that are gone. Only while the group itself is in the field list: a group in
    // the cut buffer or an undo step holds members that are out of the list with it.
    void Prune() const;
    void Link(TFeldBasis *Feld);
    void ReadOldMembers(TReader &Reader);
    // The group's position in the frame its members store theirs in (the area's paint rect).
    float FrameX() const;
    float FrameY() const;
    void ScaleMembers();
    template <class Op> void ForEach(Op Do) const;
    // Runs a base operation without letting the group's own setters move the members.
    template <class Op> void BaseOnly(Op Do);
    // Runs a base alignment command and shifts the members by what it moved the group.
    template <class Op> void AlignX(Op BaseMove);
    template <class Op> void AlignY(Op BaseMove);

    mutable std::vector<TMember> FFelder;
    float FOldPosX = 0.0f;
    float FOldPosY = 0.0f;
    float FOldWidth = 0.0f;
    float FOldHeight = 0.0f;
    bool FBaseOnly = false;
};

// Registers the group kind with the field factory; part of the field list's start-up.
void RegisterFeldGruppe();

// The read error of a member that would be held twice.
[[noreturn]] void RaiseMemberTwice(int32_t ID);

template <class Find> void TFeldGruppe::ResolveMembers(Find Lookup)
{
    std::vector<TMember> pending;
    pending.swap(FFelder);
    for (const TMember &m : pending) {
        if (m.Feld) {
            FFelder.push_back(m);
            continue;
        }
        TFeldBasis *feld = Lookup(m.ID);
        if (!feld)
            continue;
        bool inside = feld == this;
        for (const TFeldBasis *g = Gruppe(); g && !inside; g = g->Gruppe())
            inside = g == feld;
        if (inside || feld->Gruppe() || feld->Layer())
            RaiseMemberTwice(m.ID);
        Link(feld);
    }
}
