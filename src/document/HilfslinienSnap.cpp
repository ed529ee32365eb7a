/*
 * Adjusts the step of a dragged field so that it sticks to guide lines nearby. StartObjMoving
 * builds the catch regions, TFuehrungslinien::FeldEinfangen runs for the drag steps, and
 * EndObjMoving clears the regions and the touched lines. A step arrives in dx and dy and leaves
 * changed, while MovePosX and MovePosY remember where the pointer would have put the field.
 * Slanted lines are tried first and hold on between calls; upright and level lines are looked up
 * anew, one for each axis, and a free axis falls to the grid or back to the pointer.
 */
#include "EditState.h"
#include "Hilfslinien.h"
#include "LayoutBasis.h"

#include <cmath>
#include <span>

// Catching moved fields on guide lines.

TGitter *AktGitter = nullptr;

namespace {

// Window point into the coordinates of the card area open for editing.
void ToShownArea(float &X, float &Y)
{
    if (AktEditBereich)
        AktEditBereich->UpdateMousePos(X, Y);
}

TGPPointF PointOf(const TGPRectF &B, TTouchPos Pos)
{
    // Positions count from 1, row by row in a grid of three by three. Position 6 gives i = 5, so
    // column 2 and row 1: the right edge at half height. tpNone must not get here.
    const int32_t i = static_cast<int32_t>(Pos) - 1;
    return {B.X + B.Width * static_cast<float>(i % 3) / 2, B.Y + B.Height * static_cast<float>(i / 3) / 2};
}

} // namespace

TTouchPos LineIsTouched(const TSnapFeld &Feld, float dx, float dy, TGPRegion &Rgn, TLineType LineType)
{
    // The remembered position follows the pointer, so the bounds are taken where the pointer
    // puts them: a field is caught within the catch distance and let go past it.
    const TGPRectF &B = Feld.RotBounds;
    // With the bounds and SnapPosX at 100, MovePosX at 104 and a dx of 3, the box is tested at
    // 107, where the pointer wants it.
    float x0 = B.X + (Feld.MovePosX + dx - Feld.SnapPosX);
    float y0 = B.Y + (Feld.MovePosY + dy - Feld.SnapPosY);
    ToShownArea(x0, y0);
    const TGPRectF box{x0, y0, B.Width, B.Height};
    // The order is the priority: the first point inside the region wins. For a level line just the
    // height matters, so one column of points is enough; an upright line likewise needs one row.
    static constexpr TTouchPos horizontal[] = {tpTopLeft, tpBottomLeft, tpMiddleLeft};
    static constexpr TTouchPos vertikal[] = {tpTopLeft, tpTopRight, tpTopCenter};
    // A slanted line can meet the field at any of the nine points, and the centre is preferred.
    static constexpr TTouchPos diagonal[] = {tpMiddleCenter, tpTopLeft,      tpTopRight,
                                             tpBottomRight,  tpBottomLeft,   tpTopCenter,
                                             tpMiddleRight,  tpBottomCenter, tpMiddleLeft};
    const auto first = [&](std::span<const TTouchPos> order) {
        for (TTouchPos p : order)
            if (Rgn.IsVisible(PointOf(box, p)))
                return p;
        return tpNone;
    };
    switch (LineType) {
    case ltHorizontal:
        return first(horizontal);
    case ltVertikal:
        return first(vertikal);
    case ltDiagonal:
        break;
    }
    return first(diagonal);
}

// ---- One line ----

bool TFuehrungslinie::FeldEinfangen(TSnapFeld &Feld, bool CheckSnapPos, float &dx, float &dy,
                                    TTouchPos &TouchPos)
{
    // The region exists only between StartObjMoving and EndObjMoving, so outside a drag nothing is
    // caught.
    if (!FSichtbar || !FEinfangen || !FRgnCatch)
        return false;
    if (CheckSnapPos) {
        // TouchPos is set even if the test below fails; catchBy resets it when no line holds.
        TouchPos = Feld.SnapPos;
        if (!FRgnCatch->IsVisible(Feld.MovePosX + dx, Feld.MovePosY + dy))
            return false;
        UpdateMovingPos(Feld, Feld.SnapPosX, Feld.SnapPosY, dx, dy);
        return true;
    }
    TouchPos = LineIsTouched(Feld, dx, dy, *FRgnCatch, FLineType);
    if (TouchPos == tpNone)
        return false;
    // The touch was tested at the place the pointer wants, but the new step is measured from the
    // bounds the field has now.
    const TGPPointF p = PointOf(Feld.RotBounds, TouchPos);
    UpdateMovingPos(Feld, p.X, p.Y, dx, dy);
    return true;
}

void TFuehrungslinie::UpdateMovingPos(TSnapFeld &Feld, float AktX, float AktY, float &dx, float &dy)
{
    ToShownArea(AktX, AktY);
    switch (FLineType) {
    case ltHorizontal:
        // The pointer's step is remembered before dy is replaced. For a line at 50, a field point
        // at 47 and a dy of 1, MovePosY grows by 1 and dy becomes 3. dx stays as it is, so an
        // upright line can still set it.
        Feld.MovePosY += dy;
        dy = FDrehPosY - AktY;
        return;
    case ltVertikal:
        Feld.MovePosX += dx;
        dx = FDrehPosX - AktX;
        return;
    case ltDiagonal:
        break;
    }
    Feld.MovePosX += dx;
    Feld.MovePosY += dy;
    if (std::fabs(dy) < std::fabs(dx))
        dx = static_cast<float>((AktY - FStartY) / FTangenz + FStartX - AktX);
    else if (std::fabs(dy) > std::fabs(dx))
        dy = static_cast<float>((AktX - FStartX) * FTangenz + FStartY - AktY);
    if (FOwner) {
        // Keeps the caught point for the following steps, in which MoveOnLine goes on from it.
        FOwner->FTouchPosX = AktX + dx;
        FOwner->FTouchPosY = AktY + dy;
    }
}

void TFuehrungslinie::MoveOnLine(float &TouchX, float &TouchY, float &dx, float &dy) const
{
    // On a flat line X leads and the incoming dy is discarded. With the rotation point at (10,
    // 20), a slope of 0.5, the touch point at (30, 30) and a dx of 4, dy becomes 20 + 0.5 * 24 -
    // 30 = 2, and the touch point goes to (34, 32).
    if (FDrehung >= -45 && FDrehung <= 45)
        dy = static_cast<float>(FDrehPosY + FTangenz * (TouchX + dx - FDrehPosX) - TouchY);
    else
        dx = static_cast<float>(FDrehPosX + (TouchY + dy - FDrehPosY) / FTangenz - TouchX);
    TouchX += dx;
    TouchY += dy;
}

// ---- The set ----

void TFuehrungslinien::StartObjMoving()
{
    if (!FSichtbar || !FEinfangen)
        return;
    for (TFuehrungslinie *l : FLinien.List())
        l->CreateRgnCatch(FOutRect, FFangDelta);
}

void TFuehrungslinien::EndObjMoving()
{
    // The regions are cleared without testing FSichtbar, so hiding the lines during a drag leaves
    // none behind. Resetting FTouchedDLine ends its hold, which otherwise outlasts the steps.
    for (TFuehrungslinie *l : FLinien.List())
        l->ClearRgnCatch();
    FTouchedDLine = FTouchedHLine = FTouchedVLine = nullptr;
    FTouchPos = tpNone;
}

bool TFuehrungslinien::FeldEinfangen(TSnapFeld &Feld, float &dx, float &dy, bool ShiftKey)
{
    // FTouchedDLine is left out here on purpose: a slanted line keeps the field until Shift is
    // held or the drag ends.
    FTouchedHLine = FTouchedVLine = nullptr;
    if (!FSichtbar || !FEinfangen || !HatLinien())
        return false;
    if (ShiftKey) {
        // Shift lets go of a slanted line and skips the search for another, but upright and level
        // lines are still tried below.
        FTouchedDLine = nullptr;
        FTouchPos = tpNone;
    } else if (FTouchedDLine) {
        FTouchedDLine->MoveOnLine(FTouchPosX, FTouchPosY, dx, dy);
        return true;
    } else {
        for (TFuehrungslinie *l : FLinien.List()) {
            TTouchPos tp = tpNone;
            if (l->LineType() == ltDiagonal && l->FeldEinfangen(Feld, FObjRastPunkt, dx, dy, tp)) {
                FTouchedDLine = l;
                FTouchPos = tp;
                return true;
            }
        }
    }
    // A line the field has already passed in the drag's direction does not pull it back.
    const float stepX = dx, stepY = dy;
    const auto catchBy = [&](TLineType type, TTouchPos &tp) -> TFuehrungslinie * {
        for (TFuehrungslinie *l : FLinien.List()) {
            if (l->LineType() != type)
                continue;
            // A line's FeldEinfangen changes the remembered position as well as the step, so both
            // are saved and put back if its catch is refused.
            const TSnapFeld before = Feld;
            const float beforeX = dx, beforeY = dy;
            if (!l->FeldEinfangen(Feld, FObjRastPunkt, dx, dy, tp))
                continue;
            // A step of 5 that the line turns into -2 gives a negative product and is refused. A
            // product of 0 counts as a catch, so a field already on the line stays there.
            const bool back = type == ltVertikal ? stepX * dx < 0 : stepY * dy < 0;
            if (!back)
                return l;
            Feld = before;
            dx = beforeX;
            dy = beforeY;
        }
        tp = tpNone;
        return nullptr;
    };
    TTouchPos tpV = tpNone;
    TTouchPos tpH = tpNone;
    FTouchedVLine = catchBy(ltVertikal, tpV);
    FTouchedHLine = catchBy(ltHorizontal, tpH);
    if (FTouchedVLine && FTouchedHLine) {
        // The upright line supplies the column and the level line the row. Position 3 gives column
        // 2 and position 7 gives row 2, which makes 1 + 3 * 2 + 2 = 9.
        const int32_t column = (static_cast<int32_t>(tpV) - 1) % 3;
        const int32_t row = (static_cast<int32_t>(tpH) - 1) / 3;
        FTouchPos = static_cast<TTouchPos>(1 + 3 * row + column);
    } else {
        FTouchPos = FTouchedVLine ? tpV : FTouchedHLine ? tpH : tpNone;
    }
    // An axis no line holds goes back to the pointer, whose place is the remembered position. A
    // snapping grid measures its steps from the field itself, so it gets the step as the pointer
    // made it: its direction decides where the field may go. Shift bypasses the grid.
    const bool gitter = !ShiftKey && AktGitter && AktGitter->ZeigeSnapPos();
    if (!FTouchedVLine) {
        if (gitter)
            AktGitter->FeldEinfangenHorz(Feld, dx);
        else
            dx += Feld.MovePosX - Feld.SnapPosX;
    }
    if (!FTouchedHLine) {
        if (gitter)
            AktGitter->FeldEinfangenVert(Feld, dy);
        else
            dy += Feld.MovePosY - Feld.SnapPosY;
    }
    // True means that the step was worked out here, not that a line holds the field; FTouchedVLine
    // and FTouchedHLine tell that.
    return true;
}
