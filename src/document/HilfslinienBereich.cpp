/*
 * Draws the page grid and the guide lines, either for the whole view or for one card area. The
 * grid forms work out where the first line lies and leave the drawing to DrawLines, while the
 * guide lines draw themselves once the zoom is applied. Clips and shifts for a card area are set
 * under a TGraphicsStateGuard, so they end with the call.
 */
#include "EditState.h"
#include "GraphicsStateGuard.h"
#include "Hilfslinien.h"
#include "LayoutBasis.h"

#include <algorithm>

// The drawing of grid and guide lines that follows a card area.

void TGitter::AddShownAreaOrigin(float &X, float &Y)
{
    if (!AktEditBereich)
        return;
    const TGPRectF r = AktEditBereich->GetGitterRect();
    X += r.X;
    Y += r.Y;
}

void TGitter::DrawGitter(TGPGraphics *Graphics, const ILayoutView *Preview)
{
    if (!FSichtbar || !Graphics || !Preview)
        return;
    const TGPRectF v = Preview->VisibleRect();
    // Goes back to a multiple of the spacing, so the lines keep their places while the window
    // scrolls: v.X 130 with spacing 50 has remainder 30 and starts at 100, before offset and area
    // origin are added.
    float startX = v.X - FloatMod(v.X, FGitterX) + FGVersatzX;
    float startY = v.Y - FloatMod(v.Y, FGitterY) + FGVersatzY;
    AddShownAreaOrigin(startX, startY);
    DrawLines(Graphics, Preview, startX, startY, v, nullptr);
}

void TGitter::DrawGitter(TGPGraphics *Graphics, const ILayoutView *Preview, const TLayoutBereich *Bereich)
{
    if (!FSichtbar || !Graphics || !Preview || !Bereich)
        return;
    const TGPRectF r = Bereich->GetGitterRect();
    DrawLines(Graphics, Preview, r.X + FGVersatzX, r.Y + FGVersatzY, r, nullptr);
}

void TGitter::DrawTouched(TGPGraphics *Graphics, const ILayoutView *Preview, const TLayoutBereich *Bereich,
                          const TGPPointF &SnapPos)
{
    if (!FSichtbar || !Graphics || !Preview || !Bereich)
        return;
    const TGPRectF r = Bereich->GetGitterRect();
    // FloatMod gives 0 for a divisor that rounds to zero, which would count as a hit, hence the
    // lower limit. With r.X 100, offset 5 and spacing 50, a snap position of 205 leaves 100,
    // remainder 0.
    const bool onX = FGitterX >= 0.01f && FloatMod(SnapPos.X - (r.X + FGVersatzX), FGitterX) == 0;
    const bool onY = FGitterY >= 0.01f && FloatMod(SnapPos.Y - (r.Y + FGVersatzY), FGitterY) == 0;
    if (!onX && !onY)
        return;
    const auto bl = static_cast<float>(Bereich->BeschnittL());
    const auto bo = static_cast<float>(Bereich->BeschnittO());
    const auto br = static_cast<float>(Bereich->BeschnittR());
    const auto bu = static_cast<float>(Bereich->BeschnittU());
    const float width = 200.0f / static_cast<float>(std::max(Preview->Zoom(), 1));
    TGraphicsStateGuard guard(Graphics);
    Graphics->SetClip(TGPRectF{-bl, -bo, bl + Bereich->Breite() + br, bo + Bereich->Hoehe() + bu});
    if (onX)
        DrawLine(Graphics, FTouchPen.get(), width, SnapPos.X, r.Y - bo, SnapPos.X, r.Y + r.Height + bu);
    if (onY)
        DrawLine(Graphics, FTouchPen.get(), width, r.X - bl, SnapPos.Y, r.X + r.Width + br, SnapPos.Y);
}

void TFuehrungslinien::DrawLines(TGPGraphics *Graphics, int32_t Zoom, const TLayoutBereich *Bereich,
                                 bool DoOffset)
{
    if (!FSichtbar || !Graphics)
        return;
    // Must precede the drawing, as it sets pen widths for this zoom.
    UpdateZoom(Zoom);
    const auto drawAll = [&] {
        for (TFuehrungslinie *l : FLinien.List())
            l->DrawLine(Graphics, l == FAktLinie);
    };
    if (!Bereich) {
        drawAll();
        return;
    }
    TGraphicsStateGuard guard(Graphics);
    if (DoOffset)
        Graphics->TranslateTransform(-Bereich->OffsetX(), -Bereich->OffsetY());
    const auto bl = static_cast<float>(Bereich->BeschnittL());
    const auto bo = static_cast<float>(Bereich->BeschnittO());
    const auto br = static_cast<float>(Bereich->BeschnittR());
    const auto bu = static_cast<float>(Bereich->BeschnittU());
    // Set after the shift, so the rectangle is in page coordinates.
    Graphics->SetClip(TGPRectF{Bereich->OffsetX() - bl, Bereich->OffsetY() - bo, bl + Bereich->Breite() + br,
                               bo + Bereich->Hoehe() + bu});
    drawAll();
}
