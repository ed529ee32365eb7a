/*
 * Keeps a field's place, size and rotation inside its layout area. The stored state is an offset
 * (FPosX, FPosY) from a reference chosen by FRelXPos and FRelYPos, together with the size and the
 * angle; UpdateWinRect derives the unturned rectangle FWinRect, the turned corners and their
 * bounds from it. A drag runs the other way: ChangePos and ChangeSize shift FWinRect directly, and
 * EndChanging turns the result back into offsets. The align setters work on the bounds of the
 * turned field and translate the wanted value into a move or a resize of the unturned rectangle.
 */
#include "FelderBasis.h"

#include "Basics.h"
#include "EditState.h"
#include "GdiPStuffGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A null area yields a default rectangle here and in PaintOf, so the setters and the drag code can
// run for a field without an area.
TGPRectF InnerOf(const TLayoutBereich *Bereich)
{
    return Bereich ? Bereich->InnerRect() : TGPRectF{};
}

TGPRectF PaintOf(const TLayoutBereich *Bereich)
{
    return Bereich ? Bereich->PaintRect() : TGPRectF{};
}

// Windows polygon fill mode for the rotated region.
constexpr int WindingFill = 2;

} // namespace

// Uses the current FWidth, so the width has to be settled before the call. With an inner rectangle
// from 100 to 1100, a width of 200 and an offset of 0, the centred case gives (100 + 1000 + 100 -
// 200) / 2 = 500, so the field spans 500 to 700.
float TFeldBasis::CalcAbsPosX(const TGPRectF &R, const TGPRectF &I) const
{
    switch (FRelXPos) {
    case rxpRahmenLinks:
        return I.X + FPosX;
    case rxpRahmenMitte:
        return FPosX + (I.X + I.Width + I.X - FWidth) / 2.0f;
    case rxpRahmenRechts:
        // The offset counts inward from the right edge: an offset of 30 with the same numbers
        // gives 100 + 1000 - 200 - 30 = 870, and the field ends at 1070.
        return I.X + I.Width - FWidth - FPosX;
    case rxpAbsolut:
        break;
    }
    return R.X + FPosX;
}

float TFeldBasis::CalcAbsPosY(const TGPRectF &R, const TGPRectF &I) const
{
    switch (FRelYPos) {
    case rypRahmenOben:
        return I.Y + FPosY;
    case rypRahmenMitte:
        return FPosY + (I.Y + I.Height + I.Y - FHeight) / 2.0f;
    case rypRahmenUnten:
        return I.Y + I.Height - FHeight - FPosY;
    case rypAbsolut:
        break;
    }
    return R.Y + FPosY;
}

float TFeldBasis::CalcRelPosX(float X, const TGPRectF &R, const TGPRectF &I) const
{
    switch (FRelXPos) {
    case rxpRahmenLinks:
        return X - I.X;
    case rxpRahmenMitte:
        return X - (I.X + (I.Width - FWidth) / 2.0f);
    case rxpRahmenRechts:
        return I.X + I.Width - (X + FWidth);
    case rxpAbsolut:
        break;
    }
    return X - R.X;
}

float TFeldBasis::CalcRelPosY(float Y, const TGPRectF &R, const TGPRectF &I) const
{
    switch (FRelYPos) {
    case rypRahmenOben:
        return Y - I.Y;
    case rypRahmenMitte:
        return Y - (I.Y + (I.Height - FHeight) / 2.0f);
    case rypRahmenUnten:
        return I.Y + I.Height - (Y + FHeight);
    case rypAbsolut:
        break;
    }
    return Y - R.Y;
}

// An automatic width follows the rectangle passed in and ignores FWidth. UpdateWinRect stores the
// result in FWidth, so a width set by hand lasts only while FAutoWidth is false.
float TFeldBasis::GetWidth(const TGPRectF &RRect) const
{
    return FAutoWidth ? RRect.Width : FWidth;
}

float TFeldBasis::GetHeight(const TGPRectF &RRect) const
{
    return FAutoHeight ? RRect.Height : FHeight;
}

// Corners are stored as top-left, top-right, bottom-right, bottom-left of the unturned field and
// keep that index after turning; CornerEdges and EndChanging depend on this order. For a turned
// field FCenter, FSin and FCos must be set beforehand, because RotatePoint reads them.
void TFeldBasis::BuildRotRect()
{
    const int32_t l = GpRound(FWinRect.X);
    const int32_t t = GpRound(FWinRect.Y);
    const int32_t r = GpRound(FWinRect.X + FWinRect.Width);
    const int32_t b = GpRound(FWinRect.Y + FWinRect.Height);
    FRotRect = {TPoint{l, t}, TPoint{r, t}, TPoint{r, b}, TPoint{l, b}};
    if (!FRotated)
        return;
    for (TPoint &p : FRotRect)
        p = RotatePoint(static_cast<float>(p.X), static_cast<float>(p.Y));
}

TGPRectF TFeldBasis::RotRectBounds() const
{
    int32_t l = FRotRect[0].X, r = l, t = FRotRect[0].Y, b = t;
    for (const TPoint &p : FRotRect) {
        l = std::min(l, p.X);
        r = std::max(r, p.X);
        t = std::min(t, p.Y);
        b = std::max(b, p.Y);
    }
    return TGPRectF{static_cast<float>(l), static_cast<float>(t), static_cast<float>(r - l),
                    static_cast<float>(b - t)};
}

// Rebuilds the derived geometry from offsets, size and angle. Without an area nothing is touched,
// so FWinRect keeps its previous content.
void TFeldBasis::UpdateWinRect()
{
    if (!FBereich)
        return;
    FRotRegion.reset();
    const TGPRectF I = FBereich->InnerRect();
    // The size comes first because CalcAbsPosX and CalcAbsPosY use FWidth and FHeight for centred,
    // right and bottom placement.
    FHeight = GetHeight(I);
    FWidth = GetWidth(I);
    const TGPRectF &R = FBereich->PaintRect();
    FWinRect = TGPRectF{CalcAbsPosX(R, I), CalcAbsPosY(R, I), FWidth, FHeight};
    FOrgRect = FWinRect;
    FCenter = GpRectFCenter(FWinRect);
    // The corners are kept for every kind, so that bounds and handles of a turned field of a
    // kind that does not turn itself are never stale; the region only for kinds that turn.
    BuildRotRect();
    if (FCanRotate && FRotated)
        FRotRegion = TRegion::CreatePolygon({FRotRect.begin(), FRotRect.end()}, WindingFill);
    FRotBounds = FRotated ? RotRectBounds() : FWinRect;
}

// Supplies a region for a turned field even where UpdateWinRect makes none, either because the
// kind does not turn or because there is no area. In the latter case UpdateWinRect returns early,
// so the centre and corners are computed again below.
void TFeldBasis::EnsureRotRegion()
{
    if (!FRotated || FRotRegion)
        return;
    UpdateWinRect();
    if (FRotRegion)
        return;
    FCenter = GpRectFCenter(FWinRect);
    BuildRotRect();
    FRotRegion = TRegion::CreatePolygon({FRotRect.begin(), FRotRect.end()}, WindingFill);
    FRotBounds = RotRectBounds();
}

// Rounds the right and bottom edges from their sums instead of rounding the size, which matches
// the unturned corners in BuildRotRect.
TRect TFeldBasis::GetWinRect() const
{
    return TRect{GpRound(FWinRect.X), GpRound(FWinRect.Y), GpRound(FWinRect.X + FWinRect.Width),
                 GpRound(FWinRect.Y + FWinRect.Height)};
}

// Turns a point about FCenter by FRotate. Y grows downward, so a positive FRotate turns clockwise
// on screen: at a quarter turn a point 10 to the right of the centre lands 10 below it.
TPoint TFeldBasis::RotatePoint(float X, float Y) const
{
    const float dx = X - FCenter.X;
    const float dy = Y - FCenter.Y;
    return TPoint{GpRound(static_cast<float>(FCenter.X + FCos * dx - FSin * dy)),
                  GpRound(static_cast<float>(FCenter.Y + FSin * dx + FCos * dy))};
}

// FAngle has the opposite sign to FRotate, so the same rotation formula undoes the turn. The
// result is relative to the centre of FOrgRect, not to its top-left corner.
TGPPointF TFeldBasis::UnrotatePoint(const TGPPointF &P) const
{
    TGPPointF q = P;
    if (FAngle != 0.0f) {
        const double a = FAngle * std::numbers::pi / 180.0;
        const double dx = P.X - FCenter.X;
        const double dy = P.Y - FCenter.Y;
        q.X = static_cast<float>(FCenter.X + std::cos(a) * dx - std::sin(a) * dy);
        q.Y = static_cast<float>(FCenter.Y + std::sin(a) * dx + std::cos(a) * dy);
    }
    const TGPPointF c = GpRectFCenter(FOrgRect);
    return TGPPointF{q.X - c.X, q.Y - c.Y};
}

// Takes radians and keeps sine, cosine and the negated angle in degrees in step with FRotate. A
// value of three quarter turns gives FAngle -270, which becomes 90. Text, paths and the show
// bitmap are dropped because they depend on the angle.
void TFeldBasis::SetRotate(double Value)
{
    if (Value == FRotate)
        return;
    FRotate = Value;
    FSin = std::sin(Value);
    FCos = std::cos(Value);
    FAngle = static_cast<float>(-Value * 180.0 / std::numbers::pi);
    if (FAngle < -180.0f)
        FAngle += 360.0f;
    FRotated = Value != 0.0;
    if (FRotated) {
        FCenter = GpRectFCenter(FWinRect);
        BuildRotRect();
    }
    InvalidateDrawing();
    ResetPaths();
    ResetTextChars();
    FreeShowBitmap();
}

// Returns degrees with the sign opposite to FRotate, corrected by one full turn at most. An angle
// set as 270 reads back as -90.
float TFeldBasis::FldAngle() const
{
    double a = -FRotate * 180.0 / std::numbers::pi;
    if (a > 180.0)
        a -= 360.0;
    if (a < -180.0)
        a += 360.0;
    return static_cast<float>(a);
}

void TFeldBasis::SetFldAngle(float Value)
{
    // The comparison uses the degrees last passed in, not the normalized angle, so 270 followed by
    // -90 counts as a change.
    if (Value == FOldAngle)
        return;
    FOldAngle = Value;
    SetRotate(-Value * std::numbers::pi / 180.0);
}

// Without an area there is no reference to add, so the bare offset is returned.
float TFeldBasis::AbsPosX() const
{
    if (!FBereich)
        return FPosX;
    return CalcAbsPosX(FBereich->BereichRect(), FBereich->InnerRect());
}

float TFeldBasis::AbsPosY() const
{
    if (!FBereich)
        return FPosY;
    return CalcAbsPosY(FBereich->BereichRect(), FBereich->InnerRect());
}

// Solves the placement formula for FPosX at the current width, leaving the reference unchanged. In
// the centred example, 500 gives 500 - (500 + 100) + 100 = 0.
void TFeldBasis::SetAbsPosX(float Value)
{
    if (Value == AbsPosX())
        return;
    const TGPRectF I = InnerOf(FBereich);
    switch (FRelXPos) {
    case rxpAbsolut:
        FPosX = Value - PaintOf(FBereich).X;
        break;
    case rxpRahmenLinks:
        FPosX = Value - I.X;
        break;
    case rxpRahmenMitte:
        FPosX = Value - (I.Width / 2.0f + I.X) + FWidth / 2.0f;
        break;
    case rxpRahmenRechts:
        FPosX = I.X + I.Width - Value - FWidth;
        break;
    }
    UpdateWinRect();
    InvalidateDrawing();
    UpdateInspektorNode();
}

void TFeldBasis::SetAbsPosY(float Value)
{
    if (Value == AbsPosY())
        return;
    const TGPRectF I = InnerOf(FBereich);
    switch (FRelYPos) {
    case rypAbsolut:
        FPosY = Value - PaintOf(FBereich).Y;
        break;
    case rypRahmenOben:
        FPosY = Value - I.Y;
        break;
    case rypRahmenMitte:
        FPosY = Value - (I.Height / 2.0f + I.Y) + FHeight / 2.0f;
        break;
    case rypRahmenUnten:
        FPosY = I.Y + I.Height - Value - FHeight;
        break;
    }
    UpdateWinRect();
    InvalidateDrawing();
    UpdateInspektorNode();
}

// Only the reference changes; FPosX keeps its number and is read against the new reference at the
// next UpdateWinRect. An offset of 0 then moves from the left edge to the right edge, for example.
void TFeldBasis::SetRelXPos(TRelXPos Value)
{
    if (Value == FRelXPos)
        return;
    FRelXPos = Value;
    UpdateInspektorNode();
}

void TFeldBasis::SetRelYPos(TRelYpos Value)
{
    if (Value == FRelYPos)
        return;
    FRelYPos = Value;
    UpdateInspektorNode();
}

float TFeldBasis::GetAlignBottom() const
{
    return FRotBounds.Y + FRotBounds.Height;
}

// Turning about the centre leaves the centre in place, so the unturned position and width are
// enough even for a turned field.
float TFeldBasis::GetAlignCenterH() const
{
    return AbsPosX() + Width() / 2.0f;
}

float TFeldBasis::GetAlignCenterV() const
{
    return AbsPosY() + Height() / 2.0f;
}

float TFeldBasis::GetAlignHeight() const
{
    return FRotBounds.Height;
}

float TFeldBasis::GetAlignLeft() const
{
    return FRotBounds.X;
}

float TFeldBasis::GetAlignRight() const
{
    return FRotBounds.X + FRotBounds.Width;
}

float TFeldBasis::GetAlignTop() const
{
    return FRotBounds.Y;
}

float TFeldBasis::GetAlignWidth() const
{
    return FRotBounds.Width;
}

// Takes FAbstand off all four sides: 100 by 40 with a distance of 5 becomes 90 by 30. The size is
// not limited, so a distance above half a side makes that side negative.
void TFeldBasis::ShrinkToInner(TGPRectF &Rect) const
{
    Rect.X += FAbstand;
    Rect.Y += FAbstand;
    Rect.Width -= 2.0f * FAbstand;
    Rect.Height -= 2.0f * FAbstand;
}

// Moves the field until the lower edge of its bounds is at Value. A 200 by 100 field at the
// origin, given a quarter turn, has bounds down to 150 but an unturned bottom of 100; asking for
// 300 therefore aims the unturned bottom at 250. A move does not alter that difference of 50.
void TFeldBasis::SetAlignBottom(float Value)
{
    const TGPRectF &B = FRotBounds;
    if (FRotated)
        Value -= (B.Y + B.Height) - (FWinRect.Y + FWinRect.Height);
    SetAbsPosY(Value - Height());
}

void TFeldBasis::SetAlignCenterH(float Value)
{
    SetAbsPosX(Value - Width() / 2.0f);
}

void TFeldBasis::SetAlignCenterV(float Value)
{
    SetAbsPosY(Value - Height() / 2.0f);
}

namespace {

// The edges that sizing on a corner drags, in the order top-left, top-right, bottom-right,
// bottom-left.
constexpr std::array<TSizeTypeSet, 4> CornerEdges{TSizeTypeSet{stLeft, stTop}, TSizeTypeSet{stTop, stRight},
                                                  TSizeTypeSet{stRight, stBottom}, TSizeTypeSet{stLeft, stBottom}};

} // namespace

// An unturned field simply takes the new height. For a turned one the lowest corner is dragged by
// the missing height, as a mouse drag would do, and EndChanging then commits the result.
void TFeldBasis::SetAlignHeight(float Value)
{
    if (!FRotated) {
        SetHeight(Value);
        return;
    }
    size_t k = 0;
    // The strict comparison keeps the first of two equally low corners, and the index picks the
    // matching entry in CornerEdges.
    for (size_t i = 1; i < FRotRect.size(); ++i)
        if (FRotRect[i].Y > FRotRect[k].Y)
            k = i;
    ChangeSize(0.0f, Value - FRotBounds.Height, CornerEdges[k], false);
    EndChanging(false);
}

void TFeldBasis::SetAlignLeft(float Value)
{
    if (FRotated)
        Value -= FRotBounds.X - FWinRect.X;
    SetAbsPosX(Value);
}

void TFeldBasis::SetAlignRight(float Value)
{
    const TGPRectF &B = FRotBounds;
    if (FRotated)
        Value -= (B.X + B.Width) - (FWinRect.X + FWinRect.Width);
    SetAbsPosX(Value - Width());
}

void TFeldBasis::SetAlignTop(float Value)
{
    if (FRotated)
        Value -= FRotBounds.Y - FWinRect.Y;
    SetAbsPosY(Value);
}

// Same method as SetAlignHeight, but with the rightmost corner and a horizontal drag.
void TFeldBasis::SetAlignWidth(float Value)
{
    if (!FRotated) {
        SetWidth(Value);
        return;
    }
    size_t k = 0;
    for (size_t i = 1; i < FRotRect.size(); ++i)
        if (FRotRect[i].X > FRotRect[k].X)
            k = i;
    ChangeSize(Value - FRotBounds.Width, 0.0f, CornerEdges[k], false);
    EndChanging(false);
}

void TFeldBasis::SetHeight(float Value)
{
    if (Value == FHeight)
        return;
    FHeight = Value;
    // An equal-sided field takes the value for both sides, so setting the height also changes the
    // width.
    if (FGleichseitig)
        FWidth = Value;
    UpdateWinRect();
    InvalidateDrawing();
    UpdateInspektorNode();
    ResetPaths();
}

void TFeldBasis::SetPosX(float Value)
{
    if (Value == FPosX)
        return;
    FPosX = Value;
    UpdateWinRect();
    InvalidateDrawing();
    UpdateInspektorNode();
    ResetPaths();
}

void TFeldBasis::SetPosY(float Value)
{
    if (Value == FPosY)
        return;
    FPosY = Value;
    UpdateWinRect();
    InvalidateDrawing();
    UpdateInspektorNode();
}

void TFeldBasis::SetWidth(float Value)
{
    if (Value == FWidth)
        return;
    FWidth = Value;
    if (FGleichseitig)
        FHeight = Value;
    UpdateWinRect();
    InvalidateDrawing();
    UpdateInspektorNode();
    ResetPaths();
}

// Writes the rectangle without touching the stored offsets or size, so the next UpdateWinRect of a
// field with an area replaces it with the one derived from them.
void TFeldBasis::ChangeWinRect(float NewX, float NewY, float NewW, float NewH)
{
    FWinRect = TGPRectF{NewX, NewY, NewW, NewH};
    FOrgRect = FWinRect;
    if (FRotated) {
        FCenter = GpRectFCenter(FWinRect);
        BuildRotRect();
        FRotBounds = RotRectBounds();
    } else {
        FRotBounds = FWinRect;
    }
    InvalidateDrawing();
    ResetTextChars();
    ResetPaths();
}

// One step of a move. The rectangle follows the delta directly, and FChanging marks the move as
// open until EndChanging recomputes the offsets from FWinRect.
void TFeldBasis::ChangePos(float DeltaX, float DeltaY, bool CanFlip)
{
    if (DeltaX == 0.0f && DeltaY == 0.0f)
        return;
    FChanging = true;
    const float Flip = CanFlip && FBereich && FBereich->FlipShow() ? -1.0f : 1.0f;
    // Offsets from the right or bottom edge grow inward, so they shrink when the field moves right
    // or down. A flipped display reverses the sign of the stored offset only, not of the
    // rectangle.
    FPosX += (FRelXPos == rxpRahmenRechts ? -DeltaX : DeltaX) * Flip;
    FPosY += (FRelYPos == rypRahmenUnten ? -DeltaY : DeltaY) * Flip;
    FOrgRect.X += DeltaX;
    FOrgRect.Y += DeltaY;
    FWinRect.X += DeltaX;
    FWinRect.Y += DeltaY;
    if (FRotated) {
        FCenter = GpRectFCenter(FWinRect);
        BuildRotRect();
        FRotBounds = RotRectBounds();
        // Hit tests during the move see where the field is now.
        if (FRotRegion)
            FRotRegion = TRegion::CreatePolygon({FRotRect.begin(), FRotRect.end()}, WindingFill);
    } else {
        FRotBounds = FWinRect;
    }
    InvalidateDrawing();
    if (DeltaX != 0.0f)
        FMovePosX = GetSnapPosX();
    if (DeltaY != 0.0f)
        FMovePosY = GetSnapPosY();
    UpdateInspektorNode();
}

// One step of a resize, with dx and dy in screen directions. Sizes may become negative while
// dragging; EndChanging puts that right. If the set holds both opposite edges, the left or top one
// wins.
void TFeldBasis::ChangeSize(float dx, float dy, TSizeTypeSet SizeTypeSet, bool)
{
    if (dx == 0.0f && dy == 0.0f)
        return;
    FChanging = true;
    if (FRotated) {
        // Turns the drag back into the field's own axes. With a quarter turn clockwise, a drag of
        // 10 downward becomes about 10 along the field's width.
        const double c = std::cos(-FRotate);
        const double s = std::sin(-FRotate);
        const double ndx = c * dx - s * dy;
        const double ndy = s * dx + c * dy;
        dx = static_cast<float>(ndx);
        dy = static_cast<float>(ndy);
    }
    const TGPRectF I = InnerOf(FBereich);
    const TGPRectF R = PaintOf(FBereich);
    // The position must be taken before FWidth and FHeight change, since centred, right and bottom
    // placement depend on them.
    float x = CalcAbsPosX(R, I);
    float y = CalcAbsPosY(R, I);
    if (dx != 0.0f) {
        if (SizeTypeSet.Contains(stLeft)) {
            // Moving the left edge by dx takes dx off the width, so the right edge stays put. The
            // offset is computed afterwards because it needs the new width.
            FWidth -= dx;
            x += dx;
            FPosX = CalcRelPosX(x, R, I);
            FAutoWidth = false;
        } else if (SizeTypeSet.Contains(stRight)) {
            FWidth += dx;
            // A left or absolute offset is independent of the width, but the other two must be
            // adjusted to hold the left edge. With a centred field at 500 in an inner span of 100
            // to 1100, growing from 200 to 250 gives an offset of 500 - 475 = 25.
            if (FRelXPos == rxpRahmenMitte || FRelXPos == rxpRahmenRechts)
                FPosX = CalcRelPosX(x, R, I);
            FAutoWidth = false;
        }
    }
    if (dy != 0.0f) {
        if (SizeTypeSet.Contains(stTop)) {
            FHeight -= dy;
            y += dy;
            FPosY = CalcRelPosY(y, R, I);
            FAutoHeight = false;
        } else if (SizeTypeSet.Contains(stBottom)) {
            FHeight += dy;
            if (FRelYPos == rypRahmenMitte || FRelYPos == rypRahmenUnten)
                FPosY = CalcRelPosY(y, R, I);
            FAutoHeight = false;
        }
    }
    FWinRect = TGPRectF{x, y, FWidth, FHeight};
    FOrgRect = FWinRect;
    if (FRotated) {
        // Turned about the centre before the change, so the opposite corner stays in place.
        BuildRotRect();
        FRotBounds = RotRectBounds();
    } else {
        FRotBounds = FWinRect;
    }
    InvalidateDrawing();
    ResetTextChars();
    ResetPaths();
    UpdateInspektorNode();
    // Tells EndChanging to take the resize path instead of the plain move path.
    FSizeChanged = true;
    if (FGruppe)
        FreeShowBitmap();
}

void TFeldBasis::EndChanging()
{
    EndChanging(false);
}

// Commits an open move or resize; without one it does nothing, so repeated calls are harmless. The
// argument is not used.
void TFeldBasis::EndChanging(bool)
{
    if (!FChanging)
        return;
    FChanging = false;
    const TGPRectF I = InnerOf(FBereich);
    const TGPRectF R = PaintOf(FBereich);
    if (!FSizeChanged) {
        if (FBereich)
            FBereich->CorrectFieldPos(FWinRect);
        // Offsets are read from FWinRect after CorrectFieldPos, and UpdateWinRect then rebuilds
        // corners, bounds and region from them.
        FPosX = CalcRelPosX(FWinRect.X, R, I);
        FPosY = CalcRelPosY(FWinRect.Y, R, I);
        UpdateWinRect();
    } else {
        bool Changed = false;
        TGPRectF r = FWinRect;
        if (FRotated) {
            // The resized rectangle was turned about the old centre, but UpdateWinRect turns about
            // the new one. Turning the corners back about the centre of their bounds yields the
            // unturned rectangle that keeps the same corners. A 200 by 100 field at the origin,
            // given a quarter turn and widened to 240, goes from (0, 0) to (-20, 20).
            const TGPRectF B = RotRectBounds();
            FCenter = GpRectFCenter(B);
            const double c = std::cos(-FRotate);
            const double s = std::sin(-FRotate);
            std::array<TGPPointF, 4> p{};
            for (size_t i = 0; i < 4; ++i) {
                const double ddx = FRotRect[i].X - FCenter.X;
                const double ddy = FRotRect[i].Y - FCenter.Y;
                p[i] = TGPPointF{static_cast<float>(FCenter.X + c * ddx - s * ddy),
                                 static_cast<float>(FCenter.Y + s * ddx + c * ddy)};
            }
            r = TGPRectF{p[0].X, p[0].Y, p[2].X - p[0].X, p[2].Y - p[0].Y};
            Changed = true;
        }
        // An edge dragged past its opposite leaves a negative width or height, so the sizes are
        // read after this call.
        NormalizeRectF(r);
        FWidth = r.Width;
        FHeight = r.Height;
        // A side of 20 or less is replaced, not raised to the limit: a new field gets 500, an
        // existing one 10, so 15 becomes 10.
        if (FWidth <= 20.0f) {
            FWidth = FIstNeu ? 500.0f : 10.0f;
            Changed = true;
        }
        if (FHeight <= 20.0f) {
            FHeight = FIstNeu ? 500.0f : 10.0f;
            Changed = true;
        }
        if (FGleichseitig && FWidth != FHeight) {
            // The larger side wins: 80 by 120 becomes 120 by 120, growing from the top-left corner
            // of the rectangle.
            FWidth = FHeight = std::max(FWidth, FHeight);
            Changed = true;
        }
        r.Width = FWidth;
        r.Height = FHeight;
        if (FBereich)
            FBereich->CorrectFieldPos(r);
        FPosX = CalcRelPosX(r.X, R, I);
        FPosY = CalcRelPosY(r.Y, R, I);
        FWinRect = r;
        FOrgRect = r;
        ResetPaths();
        ResetTextChars();
        // Corrected sizes and turned fields need all derived geometry rebuilt; otherwise the
        // rectangle just assigned already fits.
        if (Changed)
            UpdateWinRect();
    }
    InvalidateDrawing();
    UpdateInspektorNode();
    // Must be cleared, or the next plain move would run through the resize path.
    FSizeChanged = false;
}

// Puts the visible left edge on the inner edge. The bounds share the field's centre, so the offset
// is half the difference in width: bounds of 100 and a width of 200 give -50. FRotBounds must be
// up to date.
void TFeldBasis::MoveLeft(bool)
{
    FRelXPos = rxpRahmenLinks;
    FPosX = FRotated ? (FRotBounds.Width - FWidth) / 2.0f : 0.0f;
    LayoutModified = true;
    UpdateInspektorNode();
    UpdateWinRect();
    InvalidateDrawing();
}

// Needs no correction for a turned field, because its bounds and its unturned rectangle have the
// same centre.
void TFeldBasis::MoveHCenter(bool)
{
    FRelXPos = rxpRahmenMitte;
    FPosX = 0.0f;
    LayoutModified = true;
    UpdateInspektorNode();
    UpdateWinRect();
    InvalidateDrawing();
}

void TFeldBasis::MoveRight(bool)
{
    FRelXPos = rxpRahmenRechts;
    // Same formula as in MoveLeft, since this offset counts inward from the right edge.
    FPosX = FRotated ? (FRotBounds.Width - FWidth) / 2.0f : 0.0f;
    LayoutModified = true;
    UpdateInspektorNode();
    UpdateWinRect();
    InvalidateDrawing();
}

// Vertical counterpart of MoveLeft: bounds 200 high around a field 100 high give an offset of 50,
// which brings the bounds to the inner top edge.
void TFeldBasis::MoveTop(bool)
{
    FRelYPos = rypRahmenOben;
    FPosY = FRotated ? (FRotBounds.Height - FHeight) / 2.0f : 0.0f;
    LayoutModified = true;
    UpdateInspektorNode();
    UpdateWinRect();
    InvalidateDrawing();
}

void TFeldBasis::MoveVCenter(bool)
{
    FRelYPos = rypRahmenMitte;
    FPosY = 0.0f;
    LayoutModified = true;
    UpdateInspektorNode();
    UpdateWinRect();
    InvalidateDrawing();
}

void TFeldBasis::MoveBottom(bool)
{
    FRelYPos = rypRahmenUnten;
    FPosY = FRotated ? (FRotBounds.Height - FHeight) / 2.0f : 0.0f;
    LayoutModified = true;
    UpdateInspektorNode();
    UpdateWinRect();
    InvalidateDrawing();
}

// Sets the flag only; the width itself is taken from the inner rectangle at the next
// UpdateWinRect.
void TFeldBasis::SizeHAuto()
{
    FPosX = 0.0f;
    FRelXPos = rxpRahmenLinks;
    FAutoWidth = true;
    FreeShowBitmap();
    LayoutModified = true;
    UpdateInspektorNode();
}

void TFeldBasis::SizeVAuto()
{
    FPosY = 0.0f;
    FRelYPos = rypRahmenOben;
    FAutoHeight = true;
    FreeShowBitmap();
    LayoutModified = true;
    UpdateInspektorNode();
}

void TFeldBasis::SizePageHeight(float Height)
{
    FPosY = 0.0f;
    FRelYPos = rypRahmenMitte;
    // Has to be cleared before SetHeight, whose call to UpdateWinRect would otherwise overwrite
    // the new height with the inner height.
    FAutoHeight = false;
    SetHeight(Height);
    FreeShowBitmap();
    LayoutModified = true;
    UpdateInspektorNode();
}

void TFeldBasis::SizePageWidth(float Width)
{
    FPosX = 0.0f;
    FRelXPos = rxpRahmenMitte;
    // Cleared first for the same reason as in SizePageHeight. An equal-sided field takes the width
    // as its height too.
    FAutoWidth = false;
    SetWidth(Width);
    FreeShowBitmap();
    LayoutModified = true;
    UpdateInspektorNode();
}
