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
    const int32_t i = static_cast<int32_t>(Pos) - 1;
    return {B.X + B.Width * static_cast<float>(i % 3) / 2, B.Y + B.Height * static_cast<float>(i / 3) / 2};
}

} // namespace

TTouchPos LineIsTouched(const TSnapFeld &Feld, TGPRegion &Rgn, TLineType LineType)
{
    const TGPRectF &B = Feld.RotBounds;
    float x0 = B.X + (B.X - Feld.MovePosX);
    float y0 = B.Y + (B.Y - Feld.MovePosY);
    ToShownArea(x0, y0);
    const TGPRectF box{x0, y0, B.Width, B.Height};
    static constexpr TTouchPos horizontal[] = {tpTopLeft, tpBottomLeft, tpMiddleLeft};
    static constexpr TTouchPos vertikal[] = {tpTopLeft, tpTopRight, tpTopCenter};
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
    if (!FSichtbar || !FEinfangen || !FRgnCatch)
        return false;
    if (CheckSnapPos) {
        TouchPos = Feld.SnapPos;
        if (!FRgnCatch->IsVisible(Feld.MovePosX + dx, Feld.MovePosY + dy))
            return false;
        UpdateMovingPos(Feld, Feld.SnapPosX, Feld.SnapPosY, dx, dy);
        return true;
    }
    TouchPos = LineIsTouched(Feld, *FRgnCatch, FLineType);
    if (TouchPos == tpNone)
        return false;
    const TGPPointF p = PointOf(Feld.RotBounds, TouchPos);
    UpdateMovingPos(Feld, p.X, p.Y, dx, dy);
    return true;
}

void TFuehrungslinie::UpdateMovingPos(TSnapFeld &Feld, float AktX, float AktY, float &dx, float &dy)
{
    ToShownArea(AktX, AktY);
    switch (FLineType) {
    case ltHorizontal:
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
        FOwner->FTouchPosX = AktX + dx;
        FOwner->FTouchPosY = AktY + dy;
    }
}

void TFuehrungslinie::MoveOnLine(float &TouchX, float &TouchY, float &dx, float &dy) const
{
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
    for (TFuehrungslinie *l : FLinien.List())
        l->ClearRgnCatch();
    FTouchedDLine = FTouchedHLine = FTouchedVLine = nullptr;
    FTouchPos = tpNone;
}

bool TFuehrungslinien::FeldEinfangen(TSnapFeld &Feld, float &dx, float &dy, bool ShiftKey)
{
    FTouchedHLine = FTouchedVLine = nullptr;
    if (!FSichtbar || !FEinfangen || !HatLinien())
        return false;
    if (ShiftKey) {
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
    const auto catchBy = [&](TLineType type, TTouchPos &tp) -> TFuehrungslinie * {
        for (TFuehrungslinie *l : FLinien.List())
            if (l->LineType() == type && l->FeldEinfangen(Feld, FObjRastPunkt, dx, dy, tp))
                return l;
        return nullptr;
    };
    TTouchPos tpV = tpNone;
    TTouchPos tpH = tpNone;
    FTouchedVLine = catchBy(ltVertikal, tpV);
    FTouchedHLine = catchBy(ltHorizontal, tpH);
    if (FTouchedVLine && FTouchedHLine) {
        const int32_t column = (static_cast<int32_t>(tpV) - 1) % 3;
        const int32_t row = (static_cast<int32_t>(tpH) - 1) / 3;
        FTouchPos = static_cast<TTouchPos>(1 + 3 * row + column);
    } else {
        FTouchPos = FTouchedVLine ? tpV : FTouchedHLine ? tpH : tpNone;
    }
    // The grown step starts at the field itself, so the grid must measure it from there.
    if (!FTouchedVLine) {
        dx += Feld.MovePosX - Feld.SnapPosX;
        Feld.MovePosX = Feld.SnapPosX;
        if (AktGitter)
            AktGitter->FeldEinfangenHorz(Feld, dx);
    }
    if (!FTouchedHLine) {
        dy += Feld.MovePosY - Feld.SnapPosY;
        Feld.MovePosY = Feld.SnapPosY;
        if (AktGitter)
            AktGitter->FeldEinfangenVert(Feld, dy);
    }
    return true;
}
