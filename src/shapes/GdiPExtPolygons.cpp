/*
 * Keeps a shape as a list of outlines in box coordinates, together with its alter values, its text
 * rectangle and the state of a mouse drag on that rectangle. Add picks a registered builder or
 * makes a single outline from the alter values; outlines made singly, read or copied all pass
 * through AddOutline, so the newest one is current, and later alter value changes reach that one
 * alone. The inner rectangle, by contrast, comes from the first outline. Read and Write must keep
 * the same field order. In a drag, EditTextRectMouseDown picks the edge that EditTextRectLineMove
 * then moves. Builders have to be registered before shapes are built.
 */
#include "GdiPExtPolygons.h"

#include "Exceptions.h"
#include "Filer.h"
#include "GdiPExtPolygon.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Written only at start-up (SetShapeBuilder), read afterwards.
TGPExtShapeBuilder ShapeBuilders[esfMaxForm] = {};

// Stored records from before these sub-versions lack a value.
constexpr int32_t FirstVersionWithTextAllowed = 29;
constexpr int32_t FirstVersionWithStandardTR = 25;

// The smallest outline record: five floats, the deform kind, four empty edge lists and a
// part count, each at least two bytes.
constexpr int64_t MinOutlineRecordBytes = 22;

const TGPRectF WholeBox{0, 0, 1, 1};

// Text rectangles shrink no further than this fraction of the box.
constexpr float MinTextRectSize = 0.1f;
// How near an edge of the text rectangle the mouse grabs it, in drawing units.
constexpr float FrameGrabDistance = 3.0f;

constexpr int32_t crDefault = 0;
constexpr int32_t crHSplit = -14;
constexpr int32_t crVSplit = -15;

// Both ends belong to the range, so callers pass the last valid value, not the one after it.
bool InRange(int32_t Value, int32_t Low, int32_t High)
{
    return Value >= Low && Value <= High;
}

// The limit itself counts as near: an edge at 100 is grabbed from 97 to 103.
bool Near(float A, float B)
{
    return std::fabs(A - B) <= FrameGrabDistance;
}

} // namespace

// The pool is set up here, where its entries' type is complete, so that its destructor deletes
// whole outlines in every translation unit.
TGPExtPolygons::TGPExtPolygons() : FPolygons(true, false) {}

// Because the default constructor is delegated to, the object counts as constructed here, and its
// destructor runs if Add throws. The alter values still have their defaults, symmetric with 20
// percent.
TGPExtPolygons::TGPExtPolygons(TGPExtShapeForm ClipForm) : TGPExtPolygons()
{
    Add(ClipForm);
    FTextRect = GetInnerRect();
}

TGPExtPolygons::TGPExtPolygons(TReader &Reader, int32_t Version) : TGPExtPolygons()
{
    // Fields that an older record lacks keep the member defaults: text not allowed, standard text
    // rectangle on.
    Read(Reader, Version);
    FTextRect = GetInnerRect();
}

TGPExtPolygons::~TGPExtPolygons()
{
    // The pool member is destroyed after this body, so the pointer is dropped before its outline
    // goes away.
    FCurrent = nullptr;
}

// What Copy leaves out has the default value in the clone: StandardTR is true, and no change
// handler is set.
std::unique_ptr<TGPExtPolygons> TGPExtPolygons::CreateClone(const TGPExtPolygons &Source)
{
    auto shape = std::make_unique<TGPExtPolygons>();
    shape->Copy(Source);
    return shape;
}

TGPExtPolygon *TGPExtPolygons::Polygon(int32_t Index) const
{
    if (Index < 0 || Index >= FPolygons.Count())
        RaiseListIndexError(Index);
    return FPolygons.Items(Index);
}

TGPExtPolygon *TGPExtPolygons::AddOutline(std::unique_ptr<TGPExtPolygon> Outline)
{
    // Ownership passes to the pool. The returned pointer and FCurrent merely refer to its entry
    // and dangle once the pool is cleared, which is why FCurrent is set to null before each Clear
    // of the pool.
    TGPExtPolygon *added = Outline.release();
    FPolygons.Add(added);
    FCurrent = added;
    return added;
}

void TGPExtPolygons::Read(TReader &Reader, int32_t Version)
{
    // Read into locals first, so that a damaged record leaves the shape as it was.
    const int32_t form = Reader.ReadInteger();
    // The number is checked before the cast to the enum, since it later serves as an index into
    // tables of esfMaxForm entries; esfMaxForm itself is therefore refused.
    if (!InRange(form, esfUserForm, esfMaxForm - 1))
        throw EReadError(SInvalidPropertyValue());
    // Index 0 is the value shared by all four in symmetric mode, 1 to 4 are the separate ones.
    float alt[5];
    for (float &value : alt)
        value = Reader.ReadSingle();
    const bool symetrisch = Reader.ReadBoolean();
    bool textAllowed = FTextAllowed;
    if (Version >= FirstVersionWithTextAllowed)
        textAllowed = Reader.ReadBoolean();
    TGPRectF textRect;
    textRect.X = Reader.ReadSingle();
    textRect.Y = Reader.ReadSingle();
    textRect.Width = Reader.ReadSingle();
    textRect.Height = Reader.ReadSingle();
    bool standardTR = FStandardTR;
    if (Version >= FirstVersionWithStandardTR) {
        standardTR = Reader.ReadBoolean();
    } else {
        // Some files of older versions already carry the flag; the next value tells.
        const TValueType next = Reader.NextValue();
        // Looking at the next value does not consume it, so if it is the outline count instead of
        // a flag, ReadInteger below still finds it.
        if (next == vaFalse || next == vaTrue)
            standardTR = Reader.ReadBoolean();
    }
    const int32_t count = Reader.ReadInteger();
    if (count < 0)
        throw EReadError(SInvalidPropertyValue());
    // The count is checked before reserve, so that a damaged number does not ask for a huge block
    // of memory. A count of 1000, for example, needs at least 22000 bytes of record.
    Reader.CheckCount(count, MinOutlineRecordBytes);
    std::vector<std::unique_ptr<TGPExtPolygon>> outlines;
    outlines.reserve(static_cast<size_t>(count));
    // If an outline is damaged, the exception frees those already read, and the shape still has
    // its old ones. The new outlines get this object as parent while its fields still hold the old
    // values.
    for (int32_t i = 0; i < count; ++i)
        outlines.push_back(std::make_unique<TGPExtPolygon>(this, Reader));

    // Nothing is read from the stream from here on, so a read error can no longer leave the shape
    // half replaced.
    FClipForm = static_cast<TGPExtShapeForm>(form);
    FAltValue = alt[0];
    FAltValue1 = alt[1];
    FAltValue2 = alt[2];
    FAltValue3 = alt[3];
    FAltValue4 = alt[4];
    FSymetrisch = symetrisch;
    FTextAllowed = textAllowed;
    FTextRect = textRect;
    FStandardTR = standardTR;
    FCurrent = nullptr;
    FPolygons.Clear();
    // The last outline ends up current; with a count of zero there is none, and the alter value
    // setters then just store their values.
    for (auto &outline : outlines)
        AddOutline(std::move(outline));
}

// Both optional flags are written unconditionally, so the record has to be read back with a
// sub-version of at least 29; with a lower one Read would take the first flag for part of the text
// rectangle.
void TGPExtPolygons::Write(TWriter &Writer) const
{
    Writer.WriteInteger(static_cast<int32_t>(FClipForm));
    Writer.WriteFloat(FAltValue);
    Writer.WriteFloat(FAltValue1);
    Writer.WriteFloat(FAltValue2);
    Writer.WriteFloat(FAltValue3);
    Writer.WriteFloat(FAltValue4);
    Writer.WriteBoolean(FSymetrisch);
    Writer.WriteBoolean(FTextAllowed);
    Writer.WriteFloat(FTextRect.X);
    Writer.WriteFloat(FTextRect.Y);
    Writer.WriteFloat(FTextRect.Width);
    Writer.WriteFloat(FTextRect.Height);
    Writer.WriteBoolean(FStandardTR);
    Writer.WriteInteger(FPolygons.Count());
    for (const TGPExtPolygon *outline : FPolygons.List())
        outline->Write(Writer);
}

void TGPExtPolygons::Copy(const TGPExtPolygons &Source)
{
    // Copying onto itself would clear the very outlines that are about to be copied.
    if (&Source == this)
        return;
    FClipForm = Source.FClipForm;
    FAltValue = Source.FAltValue;
    FAltValue1 = Source.FAltValue1;
    FAltValue2 = Source.FAltValue2;
    FAltValue3 = Source.FAltValue3;
    FAltValue4 = Source.FAltValue4;
    FSymetrisch = Source.FSymetrisch;
    FScale = Source.FScale;
    FClipBkGrd = Source.FClipBkGrd;
    FTextAllowed = Source.FTextAllowed;
    FTextRect = Source.FTextRect;
    FCurrent = nullptr;
    FPolygons.Clear();
    for (const TGPExtPolygon *outline : Source.FPolygons.List())
        AddOutline(std::make_unique<TGPExtPolygon>(this, *outline));
}

void TGPExtPolygons::Add(TGPExtShapeForm ClipForm)
{
    // A shape with outlines no longer matches one catalogue number once more are added. The
    // handler is called just on the change to esfUserForm, not on later additions, and it runs
    // before the new outlines exist.
    if (FPolygons.Count() > 0) {
        if (FClipForm != esfUserForm) {
            FClipForm = esfUserForm;
            if (FOnClipFormChanged)
                FOnClipFormChanged(this, esfUserForm);
        }
    } else {
        FClipForm = ClipForm;
    }
    TGPExtShapeBuilder builder = nullptr;
    if (TGPExtPolygon::IsMultiOutlineForm(ClipForm))
        builder = ShapeBuilders[ClipForm];
    if (builder)
        builder(*this);
    else
        AddSingleOutline(ClipForm);
    FHitAnchor = 255;
    SelectCurrent();
}

void TGPExtPolygons::AddSingleOutline(TGPExtShapeForm ClipForm)
{
    // Multi-outline numbers without a builder of their own get the outline's rectangle.
    const bool sym = FSymetrisch;
    // Alter values are percentages here and fractions in the outline: 20 becomes 0.2. In symmetric
    // mode the shared value fills all four places.
    auto outline = std::make_unique<TGPExtPolygon>(
        this, ClipForm, (sym ? FAltValue : FAltValue1) / 100, (sym ? FAltValue : FAltValue2) / 100,
        (sym ? FAltValue : FAltValue3) / 100, (sym ? FAltValue : FAltValue4) / 100);
    // An inner rectangle without width means the outline has no room for text. This has to be read
    // before the outline is moved away in the next step.
    FTextAllowed = outline->InnerRect().Width > 0;
    AddOutline(std::move(outline));
}

// After Clear, the first Add leads to esmSelAll and the second to esmSelOne, where it stays.
void TGPExtPolygons::SelectCurrent()
{
    // Only the outline editor reads the selection state.
    switch (FSelMode) {
    case esmSelNone:
        FSelMode = esmSelAll;
        break;
    case esmSelAll:
    case esmSelEdit:
        FSelMode = esmSelOne;
        break;
    case esmSelOne:
        break;
    }
}

// The catalogue number, the alter values and the text rectangle are kept, so an Add that follows
// shapes its outline with the same alter values.
void TGPExtPolygons::Clear()
{
    FCurrent = nullptr;
    FSelMode = esmSelNone;
    FHitAnchor = 255;
    FPolygons.Clear();
    FPartIdx = -1;
}

void TGPExtPolygons::SetClipForm(TGPExtShapeForm Value)
{
    if (Value == FClipForm)
        return;
    // The list must be empty before Add, which would otherwise turn the shape into esfUserForm
    // instead of taking Value.
    Clear();
    Add(Value);
}

// Values that are no number are not taken: they would reach the stored record.
void TGPExtPolygons::SetAltValue(float Value)
{
    if (Value == FAltValue || !std::isfinite(Value))
        return;
    FAltValue = Value;
    // Outside symmetric mode the value is merely remembered, until SetSymetrisch applies it.
    if (FSymetrisch && FCurrent)
        FCurrent->SetAlterValues(Value);
}

// This setter and the three after it work as the counterpart of SetAltValue: in symmetric mode
// they store the value without touching the outline. Setting 30 here and then switching symmetry
// off shapes the current outline with 30 and the other three stored values.
void TGPExtPolygons::SetAltValue1(float Value)
{
    if (Value == FAltValue1 || !std::isfinite(Value))
        return;
    FAltValue1 = Value;
    if (!FSymetrisch && FCurrent)
        FCurrent->SetValue1(Value);
}

void TGPExtPolygons::SetAltValue2(float Value)
{
    if (Value == FAltValue2 || !std::isfinite(Value))
        return;
    FAltValue2 = Value;
    if (!FSymetrisch && FCurrent)
        FCurrent->SetValue2(Value);
}

void TGPExtPolygons::SetAltValue3(float Value)
{
    if (Value == FAltValue3 || !std::isfinite(Value))
        return;
    FAltValue3 = Value;
    if (!FSymetrisch && FCurrent)
        FCurrent->SetValue3(Value);
}

void TGPExtPolygons::SetAltValue4(float Value)
{
    if (Value == FAltValue4 || !std::isfinite(Value))
        return;
    FAltValue4 = Value;
    if (!FSymetrisch && FCurrent)
        FCurrent->SetValue4(Value);
}

void TGPExtPolygons::SetSymetrisch(bool Value)
{
    if (Value == FSymetrisch)
        return;
    FSymetrisch = Value;
    if (!FCurrent)
        return;
    // Each mode has its own stored values, so switching back and forth loses neither set.
    if (FSymetrisch)
        FCurrent->SetAlterValues(FAltValue);
    else
        FCurrent->SetAlterValues(FAltValue1, FAltValue2, FAltValue3, FAltValue4);
}

// The answer depends on the catalogue number alone, so a parametric shape that became esfUserForm
// through a second Add gives eavNone.
TGPExtAlterValues TGPExtPolygons::GetAlterValues() const
{
    switch (FClipForm) {
    case esfRoundRect:
    case esfInvRoundRect:
        return eavCorners;
    case esfRoundRect1:
        return eavTL_BR;
    case esfRoundRect2:
        return eavTR_BL;
    case esfRectHKoncav:
    case esfRectHKonvex:
        return eavLeftRight;
    case esfRectVKoncav:
    case esfRectVKonvex:
        return eavTopBottom;
    case esfRectKoncav:
    case esfRectKonvex:
        return eavSides;
    default:
        return eavNone;
    }
}

TGPRectF TGPExtPolygons::GetInnerRect() const
{
    return FPolygons.Count() > 0 ? FPolygons.Items(0)->InnerRect() : WholeBox;
}

TGPRectF TGPExtPolygons::GetTextRect(const TGPRectF &InnerRect) const
{
    // The text rectangle is held as fractions of InnerRect. With X = 0.25 and Width = 0.5, an
    // InnerRect at 100 with width 200 gives X = 150 and a width of 100.
    return TGPRectF{FTextRect.X * InnerRect.Width + InnerRect.X, FTextRect.Y * InnerRect.Height + InnerRect.Y,
                    FTextRect.Width * InnerRect.Width, FTextRect.Height * InnerRect.Height};
}

void TGPExtPolygons::TextRectStandard()
{
    FTextRect = GetInnerRect();
    FStandardTR = true;
}

void TGPExtPolygons::TextRectOuter()
{
    FTextRect = WholeBox;
    FStandardTR = false;
}

void TGPExtPolygons::TextRectCenter()
{
    TextRectCenterH();
    TextRectCenterV();
}

void TGPExtPolygons::TextRectCenterH()
{
    const TGPRectF inner = GetInnerRect();
    // The size stays and the free space is split evenly: inner X 0.2 and width 0.6 with a text
    // width of 0.4 give X = 0.3. A wider text rectangle sticks out equally on both sides.
    FTextRect.X = inner.X + (inner.Width - FTextRect.Width) / 2;
    FStandardTR = false;
}

void TGPExtPolygons::TextRectCenterV()
{
    const TGPRectF inner = GetInnerRect();
    FTextRect.Y = inner.Y + (inner.Height - FTextRect.Height) / 2;
    FStandardTR = false;
}

void TGPExtPolygons::TextRectToLeft()
{
    // The right edge is noted before X changes, so that it stays in place while the left edge
    // moves.
    const float right = FTextRect.X + FTextRect.Width;
    FTextRect.X = GetInnerRect().X;
    FTextRect.Width = right - FTextRect.X;
    FStandardTR = false;
}

void TGPExtPolygons::TextRectToTop()
{
    const float bottom = FTextRect.Y + FTextRect.Height;
    FTextRect.Y = GetInnerRect().Y;
    FTextRect.Height = bottom - FTextRect.Y;
    FStandardTR = false;
}

void TGPExtPolygons::TextRectToRight()
{
    const TGPRectF inner = GetInnerRect();
    // X stays and the width takes up the change: an inner right edge at 0.9 and X = 0.3 give a
    // width of 0.6.
    FTextRect.Width = inner.X + inner.Width - FTextRect.X;
    FStandardTR = false;
}

void TGPExtPolygons::TextRectToBottom()
{
    const TGPRectF inner = GetInnerRect();
    FTextRect.Height = inner.Y + inner.Height - FTextRect.Y;
    FStandardTR = false;
}

bool TGPExtPolygons::EditTextRectMouseDown(float MouseX, float MouseY)
{
    const TGPRectF &r = FFrameRect;
    // A press that misses every edge must also end an earlier hit, or the next line move would
    // drag the old edge.
    FFrameHit = efhNone;
    if (MouseY >= r.Y && MouseY <= r.Y + r.Height) {
        if (Near(MouseX, r.X))
            FFrameHit = efhLeft;
        else if (Near(MouseX, r.X + r.Width))
            FFrameHit = efhRight;
    }
    // This test runs second and overrides the first, so a press at a corner takes the top or
    // bottom edge. The tolerance applies across an edge, not beyond its ends: a press just outside
    // both spans hits nothing.
    if (MouseX >= r.X && MouseX <= r.X + r.Width) {
        if (Near(MouseY, r.Y))
            FFrameHit = efhTop;
        else if (Near(MouseY, r.Y + r.Height))
            FFrameHit = efnBottom;
    }
    return FFrameHit != efhNone;
}

// Leaves FFrameHit alone, so asking for the cursor does not disturb a drag in progress.
int32_t TGPExtPolygons::EditTextRectMouseMove(float MouseX, float MouseY) const
{
    const TGPRectF &r = FFrameRect;
    if (MouseY >= r.Y && MouseY <= r.Y + r.Height && (Near(MouseX, r.X) || Near(MouseX, r.X + r.Width)))
        return crHSplit;
    if (MouseX >= r.X && MouseX <= r.X + r.Width && (Near(MouseY, r.Y) || Near(MouseY, r.Y + r.Height)))
        return crVSplit;
    return crDefault;
}

namespace {

// Moves the low edge (left or top) of the span Pos .. Pos + Size to T.
void MoveLowEdge(float T, float &Pos, float &Size)
{
    T = std::max(T, 0.0f);
    // The minimum size is applied last and wins over the limit at 0. For a span from 0.2 to 0.7, T
    // = 0.65 is pulled back to 0.6, which leaves a size of 0.1.
    T = std::min(T, Pos + Size - MinTextRectSize);
    // The size has to be changed while Pos still holds the old edge; the high edge thereby stays
    // where it is.
    Size -= T - Pos;
    Pos = T;
}

// Moves the high edge (right or bottom) of the span to T.
void MoveHighEdge(float T, float Pos, float &Size)
{
    // With Pos = 0.3, T = 1.2 gives a size of 0.7, up to the box edge, and T = 0.35 gives the
    // minimum of 0.1. Pos is never changed.
    if (T > 1)
        Size = 1 - Pos;
    else if (T < Pos + MinTextRectSize)
        Size = MinTextRectSize;
    else
        Size = T - Pos;
}

} // namespace

// Reverses the mapping of GetTextRect: with InnerRect at 50 and a width of 200, a mouse at 150
// gives 0.5. InnerRect therefore has to be the rectangle the frame was laid out in.
void TGPExtPolygons::EditTextRectLineMove(float MouseX, float MouseY, const TGPRectF &InnerRect)
{
    if (FFrameHit == efhNone)
        return;
    const bool horizontal = FFrameHit == efhLeft || FFrameHit == efhRight;
    // An inner rectangle without extent along the drag maps no mouse position into the box.
    const float t = horizontal ? (MouseX - InnerRect.X) / InnerRect.Width
                               : (MouseY - InnerRect.Y) / InnerRect.Height;
    // Zero divided by zero gives NaN, which slips through the comparisons in both helpers and
    // would end up in FTextRect.
    if (!std::isfinite(t))
        return;
    switch (FFrameHit) {
    case efhLeft:
        MoveLowEdge(t, FTextRect.X, FTextRect.Width);
        break;
    case efhTop:
        MoveLowEdge(t, FTextRect.Y, FTextRect.Height);
        break;
    case efhRight:
        MoveHighEdge(t, FTextRect.X, FTextRect.Width);
        break;
    case efnBottom:
        MoveHighEdge(t, FTextRect.Y, FTextRect.Height);
        break;
    case efhNone:
        break;
    }
    // A dragged rectangle no longer counts as the standard one, even if the limits kept the edge
    // where it was.
    FStandardTR = false;
}

void TGPExtPolygons::SetShapeBuilder(TGPExtShapeForm ClipForm, TGPExtShapeBuilder Builder)
{
    // Other numbers are ignored without an error, since Add looks into the table for multi-outline
    // numbers alone. A null Builder sends the number back to AddSingleOutline.
    if (TGPExtPolygon::IsMultiOutlineForm(ClipForm))
        ShapeBuilders[ClipForm] = Builder;
}
