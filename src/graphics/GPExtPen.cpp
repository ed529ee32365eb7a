#include "GPExtPen.h"

#include "GdiPStuff.h"
#include "MyGDIPOBJGraphics.h"

#include <QPainter>

#include <array>

namespace {

// Lengths in pen widths, dash first. The inverse pattern, started at its offset, dashes
// where the normal one leaves its gaps.
struct TDashPatterns
{
    std::array<REAL, 6> Normal;
    std::array<REAL, 6> Inverse;
    INT Count;
    REAL InverseOffset;
};

// Indexed by TExtDashStyle; edsSolid has no pattern.
constexpr std::array<TDashPatterns, ExtDashStyleCount> DashPatterns = {{
    {{}, {}, 0, 0},
    {{1, 1}, {1, 1}, 2, 1},
    {{2, 1}, {1, 2}, 2, 1},
    {{2, 2}, {2, 2}, 2, 2},
    {{2, 3}, {3, 2}, 2, 3},
    {{3, 1}, {1, 3}, 2, 1},
    {{3, 2}, {2, 3}, 2, 2},
    {{3, 3}, {3, 3}, 2, 3},
    {{2, 1, 1, 1}, {1, 2, 1, 1}, 4, 1},
    {{2, 1, 1, 1, 1, 1}, {1, 2, 1, 1, 1, 1}, 6, 1},
    {{3, 1, 1, 1}, {1, 3, 1, 1}, 4, 1},
    {{3, 1, 1, 1, 1, 1}, {1, 3, 1, 1, 1, 1}, 6, 1},
    {{5, 5}, {5, 5}, 2, 5},
    {{10, 10}, {10, 10}, 2, 10},
    {{15, 15}, {15, 15}, 2, 15},
    {{20, 20}, {20, 20}, 2, 20},
    {{25, 25}, {25, 25}, 2, 25},
}};

} // namespace

TGPExtPen::TGPExtPen(ARGB color, REAL width) : TGPPen(color, width) {}

void TGPExtPen::SetExtDashStyle(TExtDashStyle Value)
{
    if (Value == FExtDashStyle)
        return;
    FExtDashStyle = Value;
    UpdateDashPattern();
}

void TGPExtPen::SetInverseDash(bool Value)
{
    if (Value == FInverseDash)
        return;
    FInverseDash = Value;
    UpdateDashPattern();
}

void TGPExtPen::UpdateDashPattern()
{
    // A value cast from a stored ordinal may lie outside the table.
    if (FExtDashStyle == edsSolid || FExtDashStyle >= ExtDashStyleCount) {
        SetDashStyle(DashStyleSolid);
        return;
    }
    const TDashPatterns &p = DashPatterns[FExtDashStyle];
    SetDashStyle(DashStyleCustom);
    if (!FInverseDash) {
        SetDashPattern(p.Normal.data(), p.Count);
        SetDashOffset(0);
    } else {
        SetDashOffset(p.InverseOffset);
        SetDashPattern(p.Inverse.data(), p.Count);
    }
}

TExtDashStyle PenStyleToExtDashStyle(int32_t Style)
{
    switch (Style) {
    case 1:
        return edsDash31;
    case 2:
        return edsDot;
    case 3:
        return edsDash3Dot;
    case 4:
        return edsDash3DotDot;
    default:
        return edsSolid;
    }
}

void SetupSharedExtPen(ARGB Color, TExtDashStyle DashStyle, float Width)
{
    TGPExtPen *pen = GPExtPen();
    pen->SetColor(Color);
    pen->SetWidth(Width);
    pen->SetExtDashStyle(DashStyle);
    pen->SetDashCap(DashCapFlat);
}

void DrawDashStyleSample(QPainter &Canvas, DashStyle DashStyle, const TRect &Rect, bool Selected)
{
    Canvas.fillRect(QRect(Rect.Left, Rect.Top, Rect.Width(), Rect.Height()), Canvas.brush());
    TGPGraphics graphics(Canvas.device(), &Canvas);
    graphics.SetPageUnit(UnitPixel);
    TGPPen pen(Selected ? 0xFF000000 : 0xFF808080, 3);
    pen.SetDashStyle(DashStyle);
    const INT y = (Rect.Top + Rect.Bottom) / 2;
    graphics.DrawLine(&pen, Rect.Left + 2, y, Rect.Right - 2, y);
}
