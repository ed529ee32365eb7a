/*
 * Sets text in a picture font, stores it as part of the layout record, and paints and edits it
 * along straight lines, vertically or on a curve. Painting lays out lazily: PaintText has
 * BuildTextChars fill FTextChars when it is null and afterwards draws from that cache.
 * ResetTextChars drops the cache and the display bitmap; the plain setters and the list methods
 * only store their value, so a reset has to follow before the change shows. Path editing runs in a
 * fixed order: DrawEditTextPath records the text rectangle, a mouse move finds the point under the
 * mouse, and mouse-down and dragging act on that point.
 */
#include "FeldGrafikText.h"

#include "EditState.h"
#include "Exceptions.h"
#include "FeldPaintGuard.h"
#include "FeldTextBasis.h"
#include "Felder.h"
#include "Filer.h"
#include "FillTypes.h"
#include "Fuellungen.h"
#include "GPTextStuff.h"
#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "LineStuff.h"
#include "TextInfo.h"


#include <cmath>

namespace {

// Cursor numbers that EditTextPathMouseMove answers; 0 stands there for no hit.
constexpr TCursor CR_ADDCTRLPTR = 202;
constexpr TCursor CR_DELCTRLPTR = 203;
constexpr TCursor CR_MOVECTRLPTR = 204;
constexpr TCursor CR_VERTCTRLPTR = 205;

// A function-local static exists from its first use on, whatever the start-up order. The function
// in it is empty until one is installed, so _Read tests it before calling.
TGraphicFontResolver &Resolver()
{
    static TGraphicFontResolver resolver;
    return resolver;
}

// AtEnd also admits the position behind the last entry. For a list of 2 entries that allows 0 to
// 2, otherwise 0 to 1; an empty list then has no valid index at all.
template <class T> void CheckIndex(const std::vector<T> &List, int32_t Index, bool AtEnd)
{
    // The size is cast to a signed type first; unsigned, 0 - 1 would wrap to a huge bound and let
    // every index of an empty list pass.
    if (Index < 0 || Index > int32_t(List.size()) - (AtEnd ? 0 : 1))
        RaiseListBoundsError(Index);
}

template <class T> void ListInsert(std::vector<T> &List, const T &Value, int32_t Index)
{
    CheckIndex(List, Index, true);
    List.insert(List.begin() + Index, Value);
}

template <class T> void ListDelete(std::vector<T> &List, int32_t Index)
{
    CheckIndex(List, Index, false);
    List.erase(List.begin() + Index);
}

// ToIndex is the entry's place in the finished list. Moving 0 to 2 in {a, b, c, d} gives {b, c, d}
// after the erase and {b, c, a, d} after the insert. Both indexes are checked before anything
// changes, so a bad one leaves the list as it was.
template <class T> void ListMove(std::vector<T> &List, int32_t FromIndex, int32_t ToIndex)
{
    CheckIndex(List, FromIndex, false);
    CheckIndex(List, ToIndex, false);
    // Copied by value, as the erase would invalidate a reference into the list.
    const T value = List[size_t(FromIndex)];
    List.erase(List.begin() + FromIndex);
    List.insert(List.begin() + ToIndex, value);
}

// Shrinking cuts entries off the end, growing appends zero entries, and a negative count raises
// the same error as a bad index.
template <class T> void ListCount(std::vector<T> &List, int32_t Count)
{
    if (Count < 0)
        RaiseListBoundsError(Count);
    List.resize(size_t(Count), T{});
}

bool HasLineBreak(const QString &Text)
{
    return Text.contains(QLatin1Char('\r')) || Text.contains(QLatin1Char('\n'));
}

} // namespace

TFeldGrafikText::TFeldGrafikText(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldFlaeche(Bereich, Preview, PosX, PosY, false)
{
    SetFeldType(ftGrafikText);
    // FTextInfo and FCharBounds are dereferenced without a null check throughout the class, so
    // they have to exist before any other method runs.
    MakeOwnParts();
    FCanRotate = true;
    // Without a pool the font stays null and DrawsText keeps the text from being laid out.
    SetGraphicFont(GraphicsFontsPool() ? GraphicsFontsPool()->First() : nullptr);
}

TFeldGrafikText::TFeldGrafikText(const TFeldGrafikText *Source) : TFeldFlaeche(Source)
{
    // Must come before AssignGrafikText, which copies into the existing FTextInfo.
    MakeOwnParts();
    AssignGrafikText(Source);
}

// Defined here because the header only forward-declares TTextInfo, and unique_ptr needs the
// complete type to delete it.
TFeldGrafikText::~TFeldGrafikText() = default;

std::unique_ptr<TFeldGrafikText> TFeldGrafikText::CreateClone(const TFeldGrafikText *Source)
{
    // The copying constructor is private, so make_unique cannot call it.
    return std::unique_ptr<TFeldGrafikText>(new TFeldGrafikText(Source));
}

std::unique_ptr<TFeldGrafikText> TFeldGrafikText::CreateCopy(const TFeldGrafikText *Source, float OffsetX,
                                                             float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    return Feld;
}

void TFeldGrafikText::MakeOwnParts()
{
    FCharBounds = std::make_unique<TGPGraphicsPath>();
    FTextInfo = std::make_unique<TTextInfo>();
}

// The font pointer is shared with the source, as the pool owns the fonts, while the text info is
// copied into this field's own object.
void TFeldGrafikText::AssignGrafikText(const TFeldGrafikText *Source)
{
    if (!Source || Source == this)
        return;
    FText = Source->FText;
    FGraphicFont = Source->FGraphicFont;
    FFontName = Source->FFontName;
    FFontSize = Source->FFontSize;
    FLineSpace = Source->FLineSpace;
    FTextInfo->Assign(Source->FTextInfo.get());
    FCharRotate = Source->FCharRotate;
    FCharMaxRotate = Source->FCharMaxRotate;
    FCharRotates = Source->FCharRotates;
    FCharOffset = Source->FCharOffset;
    FCharMaxOffsetX = Source->FCharMaxOffsetX;
    FCharMaxOffsetY = Source->FCharMaxOffsetY;
    FCharOffsets = Source->FCharOffsets;
    // The placed characters are not copied; the next paint lays them out from the values taken
    // over here. FCharBounds keeps its content until then.
    FTextChars.reset();
}

void TFeldGrafikText::CopyValues(const TFeldBasis *Source)
{
    TFeldFlaeche::CopyValues(Source);
    // A source of another kind hands over only what the area field knows and leaves the text part
    // unchanged.
    if (const auto *Grafik = dynamic_cast<const TFeldGrafikText *>(Source))
        AssignGrafikText(Grafik);
}

// Keeps pointer and stored name in step. Null also clears the name, unlike a font missing on
// reading, whose name is kept.
void TFeldGrafikText::SetGraphicFont(TGraphicFont *Value)
{
    FGraphicFont = Value;
    FFontName = Value ? Value->Filename() : QString();
}

bool TFeldGrafikText::CanEditTextPath() const
{
    return FTextInfo->CanEditTextPath();
}

void TFeldGrafikText::ResetTextChars()
{
    // The bitmap shows the old characters, so dropping only one of the two would leave them out of
    // step.
    FreeShowBitmap();
    FTextChars.reset();
}

void TFeldGrafikText::FreeMoveBitmap()
{
    TFeldFlaeche::FreeMoveBitmap();
    // After a change of size the display bitmap no longer fits the field and has to be drawn anew.
    if (FSizeChanged)
        FreeShowBitmap();
}

// ---- Per-character lists ----

void TFeldGrafikText::CharRotatesAdd(float Rotate)
{
    FCharRotates.push_back(Rotate);
}

// ApplyCharChanges picks the entry by character index modulo list length, so inserting or deleting
// one changes the turns of the characters after it too.
void TFeldGrafikText::CharRotatesInsert(float Rotate, int32_t Index)
{
    ListInsert(FCharRotates, Rotate, Index);
}

void TFeldGrafikText::CharRotatesDelete(int32_t Index)
{
    ListDelete(FCharRotates, Index);
}

void TFeldGrafikText::CharRotatesMove(int32_t FromIndex, int32_t ToIndex)
{
    ListMove(FCharRotates, FromIndex, ToIndex);
}

// Added entries are zero turns: {-5, 5} set to 3 becomes {-5, 5, 0}, so every third character then
// stands unturned. A count of 0 switches the turns off as an empty list is skipped.
void TFeldGrafikText::CharRotatesAnzahl(int32_t Anzahl)
{
    ListCount(FCharRotates, Anzahl);
}

void TFeldGrafikText::CharOffsetsAdd(const TGPPointF &Offset)
{
    FCharOffsets.push_back(Offset);
}

void TFeldGrafikText::CharOffsetsInsert(const TGPPointF &Offset, int32_t Index)
{
    ListInsert(FCharOffsets, Offset, Index);
}

void TFeldGrafikText::CharOffsetsDelete(int32_t Index)
{
    ListDelete(FCharOffsets, Index);
}

void TFeldGrafikText::CharOffsetsMove(int32_t FromIndex, int32_t ToIndex)
{
    ListMove(FCharOffsets, FromIndex, ToIndex);
}

void TFeldGrafikText::CharOffsetsAnzahl(int32_t Anzahl)
{
    ListCount(FCharOffsets, Anzahl);
}

// ---- Anchoring ----

void TFeldGrafikText::MoveLeft(bool Shift)
{
    TFeldFlaeche::MoveLeft(Shift);
    // With Shift the text is also aligned to that side within the field. The alignment is worked
    // into the character positions, so they have to be laid out again; the other five anchoring
    // methods do the same.
    if (Shift) {
        FTextInfo->SetAlignmentH(StringAlignmentNear);
        ResetTextChars();
    }
}

void TFeldGrafikText::MoveHCenter(bool Shift)
{
    TFeldFlaeche::MoveHCenter(Shift);
    if (Shift) {
        FTextInfo->SetAlignmentH(StringAlignmentCenter);
        ResetTextChars();
    }
}

void TFeldGrafikText::MoveRight(bool Shift)
{
    TFeldFlaeche::MoveRight(Shift);
    if (Shift) {
        FTextInfo->SetAlignmentH(StringAlignmentFar);
        ResetTextChars();
    }
}

void TFeldGrafikText::MoveTop(bool Shift)
{
    TFeldFlaeche::MoveTop(Shift);
    if (Shift) {
        // Near means the top for the vertical alignment, Far the bottom.
        FTextInfo->SetAlignmentV(StringAlignmentNear);
        ResetTextChars();
    }
}

void TFeldGrafikText::MoveVCenter(bool Shift)
{
    TFeldFlaeche::MoveVCenter(Shift);
    if (Shift) {
        FTextInfo->SetAlignmentV(StringAlignmentCenter);
        ResetTextChars();
    }
}

void TFeldGrafikText::MoveBottom(bool Shift)
{
    TFeldFlaeche::MoveBottom(Shift);
    if (Shift) {
        FTextInfo->SetAlignmentV(StringAlignmentFar);
        ResetTextChars();
    }
}

// ---- Record ----

void TFeldGrafikText::_Write(TWriter &Writer) const
{
    // The type number goes ahead of the base part. What follows must keep the order in which _Read
    // takes it.
    Writer.WriteInteger(FeldTypeID(ftGrafikText));
    TFeldFlaeche::_Write(Writer);
    Writer.WriteString(FText);
    // A field whose font is not installed here writes back the name it was read with.
    Writer.WriteString(FGraphicFont ? FGraphicFont->Filename() : FFontName);
    Writer.WriteFloat(FFontSize);
    Writer.WriteFloat(FLineSpace);
    FTextInfo->Write(Writer);
    Writer.WriteBoolean(FCharRotate);
    Writer.WriteFloat(FCharMaxRotate);
    WriteSingleArray(Writer, FCharRotates);
    Writer.WriteBoolean(FCharOffset);
    Writer.WriteFloat(FCharMaxOffsetX);
    Writer.WriteFloat(FCharMaxOffsetY);
    WritePointFArray(Writer, FCharOffsets);
}

void TFeldGrafikText::_Read(TReader &Reader)
{
    TFeldFlaeche::_Read(Reader);
    FText = Reader.ReadString();
    const QString name = Reader.ReadString();
    // An empty name leaves the font as it is, which in a newly created field is the first one of
    // the pool.
    if (!name.isEmpty()) {
        FGraphicFont = GraphicsFontsPool() ? GraphicsFontsPool()->FindFont(name) : nullptr;
        // A font not installed here: the user names a replacement for this field, shown by its
        // text. Without one the field keeps the name, so that saving again loses nothing.
        if (!FGraphicFont && Resolver())
            FGraphicFont = Resolver()(name, FText);
        // With a replacement chosen, its name takes the place of the missing one, and the next
        // save writes it.
        FFontName = FGraphicFont ? FGraphicFont->Filename() : name;
    }
    FFontSize = Reader.ReadSingle(MaxStoredExtent);
    FLineSpace = Reader.ReadSingle(MaxStoredExtent);
    FTextInfo->Read(Reader);
    FCharRotate = Reader.ReadBoolean();
    FCharMaxRotate = Reader.ReadSingle(MaxStoredExtent);
    ReadSingleArray(Reader, FCharRotates, MaxStoredExtent);
    FCharOffset = Reader.ReadBoolean();
    FCharMaxOffsetX = Reader.ReadSingle(MaxStoredExtent);
    FCharMaxOffsetY = Reader.ReadSingle(MaxStoredExtent);
    ReadPointFArray(Reader, FCharOffsets);
    // Only now are all values in place; a layout from before the reading would show the old text.
    ResetTextChars();
}

void TFeldGrafikText::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
}

// ---- Layout and painting ----

bool TFeldGrafikText::DrawsText() const
{
    // Sizes that are no positive number draw nothing.
    return FGraphicFont && !TrimText(FText).isEmpty() && std::isfinite(FFontSize) && FFontSize > 0.0f;
}

// FAbstand is taken off on all four sides: with 10, a width of 200 becomes 180 and X moves by 10.
// Zero or a negative value changes nothing.
TGPRectF TFeldGrafikText::TextRect(const TGPRectF &R) const
{
    TGPRectF T = R;
    ShrinkToInner(T);
    if (FAbstand > 0.0f)
        T = TGPRectF{T.X + FAbstand, T.Y + FAbstand, T.Width - 2.0f * FAbstand, T.Height - 2.0f * FAbstand};
    return T;
}

// Requires that DrawsText holds, since the font is used unchecked, and that the caller has
// GraphicFontsLock, as PaintText does.
void TFeldGrafikText::BuildTextChars(TMyGraphics &Graphics, const TGPRectF &T)
{
    const StringAlignment h = FTextInfo->AlignmentH();
    const StringAlignment v = FTextInfo->AlignmentV();
    // A line break takes precedence over the direction: such text is set in straight lines even if
    // vertical or curved text is chosen.
    if (HasLineBreak(FText)) {
        FTextChars = FGraphicFont->CreateTextChars(T, FText, FFontSize, h, v, FLineSpace);
    } else if (FTextInfo->TextRichtung() == trSenkrecht) {
        FTextChars = FGraphicFont->CreateTextChars(T, MakeVerticalText(FText), FFontSize, h, v, FLineSpace);
    } else if (FTextInfo->TextRichtung() == trGeschwungen) {
        // Without a path a list with no characters stands in, so that the steps below need no null
        // check and the next paint does not try the layout again.
        const std::unique_ptr<TGPGraphicsPath> path = FTextInfo->CreatePath(T, FFontSize / 2.0f);
        FTextChars = path ? FGraphicFont->CreateTextChars(&Graphics, path.get(), T, FText, FFontSize,
                                                          FTextInfo->RotateChars(), h)
                          : std::make_unique<TGraphicTextChars>(true);
    } else {
        FTextChars = FGraphicFont->CreateTextChars(T, FText, FFontSize, h, v, FLineSpace);
    }
    // The changes are added to what the layout computed, so they may be applied just once per
    // layout; a second pass would double them.
    ApplyCharChanges(*FTextChars);
    // AddChar appends to the path, so the bounds of the previous layout have to go first.
    FCharBounds->Reset();
    for (const TGraphicTextChar *c : FTextChars->List())
        c->AddChar(FCharBounds.get(), T);
}

void TFeldGrafikText::ApplyCharChanges(TGraphicTextChars &Chars) const
{
    const std::vector<TGraphicTextChar *> &chars = Chars.List();
    // The lists repeat along the text: with {-5, 5} the characters 0, 1 and 2 get -5, 5 and -5 (2
    // % 2 = 0). They add to the turn a curved path gave the character. The test for an empty list
    // also prevents a modulo by zero.
    if (FCharRotate && !FCharRotates.empty())
        for (size_t i = 0; i < chars.size(); ++i)
            chars[i]->SetRotate(chars[i]->Rotate() + FCharRotates[i % FCharRotates.size()]);
    if (FCharOffset && !FCharOffsets.empty())
        for (size_t i = 0; i < chars.size(); ++i) {
            const TGPPointF &d = FCharOffsets[i % FCharOffsets.size()];
            chars[i]->SetCenterX(chars[i]->CenterX() + d.X);
            chars[i]->SetCenterY(chars[i]->CenterY() + d.Y);
        }
}

void TFeldGrafikText::PaintText(TMyGraphics &Graphics, const TGPRectF &R)
{
    if (!DrawsText())
        return;
    const TGPRectF T = TextRect(R);
    // The placed characters point into the font; the font editor may replace or drop a character
    // of a pool font between the layout and the drawing otherwise.
    std::lock_guard lock(GraphicFontsLock());
    if (!FTextChars)
        BuildTextChars(Graphics, T);
    // Puts transform and clip back at the end of the scope.
    TGraphicsStateGuard State(Graphics);
    if (FldAngle() != 0.0f)
        Graphics.RotateTransform(-FAngle, MatrixOrderPrepend);
    // Set between the two rotations: the clip turns with the field, but the text's own turn below
    // moves the characters inside a clip that stays put.
    Graphics.IntersectClip(T);
    const float turn = FTextInfo->AktAngle();
    if (turn != 0.0f)
        Graphics.RotateTransform(-turn, MatrixOrderPrepend);
    for (const TGraphicTextChar *c : FTextChars->List())
        c->DrawChar(&Graphics, T);
}

void TFeldGrafikText::Paint(TMyGraphics &Graphics)
{
    TFeldPaintGuard Frame(*this, Graphics);
    PaintCommon(Graphics);
    if (ShowsOutline()) {
        PaintFeldName(Graphics, FRelRect, GetTypName());
        return;
    }
    // Drawn directly for output, and while selected as long as no display bitmap exists; otherwise
    // the bitmap from PaintOnBitmap is shown.
    if ((IsSelectedWithGroup() && !FShowBitmap) || OutputMode) {
        PaintFlaeche(Graphics, FRelRect, FAngle);
        PaintText(Graphics, FRelRect);
    } else {
        PaintShowBitmap(Graphics);
    }
}

void TFeldGrafikText::PaintOnBitmap(TMyGraphics &Graphics)
{
    // The area comes first so that the text lies on top of it.
    TFeldFlaeche::PaintOnBitmap(Graphics);
    PaintText(Graphics, FRelRect);
}

// ---- Text-path editing ----

void TFeldGrafikText::DrawEditTextPath(TMyGraphics &Graphics, float Scale, bool ShowText)
{
    TFeldPaintGuard Frame(*this, Graphics);
    TGPRectF T = FRelRect;
    ShrinkToInner(T);
    // Kept for the mouse methods, which have to measure against the same rectangle that was drawn.
    FTextRect = T;
    if (ShowText && DrawsText()) {
        TGraphicsStateGuard State(Graphics);
        Graphics.RotateTransform(-FldAngle(), MatrixOrderPrepend);
        Graphics.IntersectClip(T);
        Graphics.RotateTransform(FldAngle(), MatrixOrderPrepend);
        const std::unique_ptr<TGPGraphicsPath> path = FTextInfo->CreatePath(T, FFontSize / 2.0f);
        if (path) {
            // These characters belong to this drawing alone; FTextChars stays untouched.
            const std::unique_ptr<TGraphicTextChars> chars =
                FGraphicFont->CreateTextChars(&Graphics, path.get(), T, FText, FFontSize,
                                              FTextInfo->RotateChars(), FTextInfo->AlignmentH());
            ApplyCharChanges(*chars);
            const float turn = FTextInfo->AktAngle();
            if (turn != 0.0f)
                Graphics.RotateTransform(-turn, MatrixOrderPrepend);
            for (const TGraphicTextChar *c : chars->List())
                c->DrawChar(&Graphics, T);
        }
    }
    // The block above has restored its state, so the field's angle is set again for the frame and
    // the handles.
    TGraphicsStateGuard State(Graphics);
    Graphics.RotateTransform(-FldAngle(), MatrixOrderPrepend);
    Graphics.DrawRectangle(TextPathPen(), T);
    FTextInfo->DrawPath(&Graphics, T, TextPathHandleSize(Scale));
}

TCursor TFeldGrafikText::EditTextPathMouseMove(TGPPointF MousePos, bool AddPoint, bool DelPoint)
{
    const TGPPointF P = UnrotatePoint(MousePos);
    // Below -1 means nothing is hit, -1 and 0 are the handles with the vertical cursor, and 1 and
    // up are points of the path. The result stays stored for mouse-down and dragging.
    FAktCtrlPoint = FTextInfo->FindCtrlPoint(P, FTextRect, TextPathHandleSize());
    if (FTextInfo->TextPfadTyp() != tptKurve) {
        if (FAktCtrlPoint >= 1)
            return CR_MOVECTRLPTR;
        return FAktCtrlPoint < -1 ? 0 : CR_VERTCTRLPTR;
    }
    if (FAktCtrlPoint < -1)
        return AddPoint && FTextInfo->CurveIsHit(P, FTextRect) ? CR_ADDCTRLPTR : 0;
    if (FAktCtrlPoint <= 0)
        return CR_VERTCTRLPTR;
    // The delete cursor needs more than 3 points: with 4 it shows, with 3 the move cursor appears
    // even though DelPoint is set.
    return DelPoint && FTextInfo->CurvePts().size() > 3 ? CR_DELCTRLPTR : CR_MOVECTRLPTR;
}

// Works on the point found by the last mouse move. True means a point was added or deleted; false
// means that nothing changed.
bool TFeldGrafikText::EditTextPathMouseDown(const TGPPointF &MousePos, bool AddPoint, bool DelPoint)
{
    const TGPPointF P = UnrotatePoint(MousePos);
    // Only a free curve takes points; the Bezier kinds' points are moved, also with a key held.
    if (FTextInfo->TextPfadTyp() != tptKurve)
        return false;
    if (AddPoint && FAktCtrlPoint == -2)
        FTextInfo->PointAdd(P, FTextRect);
    else if (DelPoint && FAktCtrlPoint >= 1)
        FTextInfo->PointDel(FAktCtrlPoint);
    else
        return false;
    ResetTextChars();
    Invalidate();
    return true;
}

void TFeldGrafikText::EditTextPathPointMove(const TGPPointF &MousePos)
{
    // Nothing was hit. The handles -1 and 0 pass this test and are moved the same way as the
    // points.
    if (FAktCtrlPoint < -1)
        return;
    FTextInfo->PointMove(UnrotatePoint(MousePos), FTextRect, FAktCtrlPoint);
    ResetTextChars();
    Invalidate();
}

void TFeldGrafikText::DrawFocusRect(bool Scaling)
{
    if (!IsSelectedWithGroup())
        return;
    TFeldFlaeche::DrawFocusRect(Scaling);
    // Before the first layout there are no character outlines, and the base's focus rectangle
    // stands alone.
    if (FCharBounds->GetPointCount() == 0)
        return;
    // In window units, as the field base's outline.
    TGPGraphicsPath Outline(FCharBounds.get());
    // The outlines are measured from the field's centre, so they turn about the origin before
    // being moved to the centre of FWinRect. With X 100 and Width 200 that shift is 200. The other
    // order would swing them around the window's corner.
    Outline.RotateAt(-(FAngle + FTextInfo->AktAngle()), TGPPointF{0.0f, 0.0f});
    Outline.Translate(FWinRect.X + FWinRect.Width / 2.0f, FWinRect.Y + FWinRect.Height / 2.0f);
    DrawXorPath(&Outline);
}

// ---- Missing fonts and registration ----

void SetGraphicFontResolver(TGraphicFontResolver Resolver_)
{
    // Replaces the previous function; an empty one switches the question off.
    Resolver() = std::move(Resolver_);
}

void RegisterFeldGrafikText()
{
    TFeldKind Kind;
    Kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldGrafikText>(nullptr, Preview, 0.0f, 0.0f);
    };
    Kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        // The cast fails for null and for other kinds of field, and the answer is then null.
        const auto *Grafik = dynamic_cast<const TFeldGrafikText *>(Source);
        return Grafik ? TFeldGrafikText::CreateClone(Grafik) : nullptr;
    };
    Kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        const auto *Grafik = dynamic_cast<const TFeldGrafikText *>(Source);
        return Grafik ? TFeldGrafikText::CreateCopy(Grafik, DeltaX, DeltaY) : nullptr;
    };
    RegisterFeldKind(ftGrafikText, std::move(Kind));
}
