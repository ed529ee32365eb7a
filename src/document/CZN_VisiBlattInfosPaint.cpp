#include "CZN_VisiBlattInfos.h"

#include "MyGDIPOBJ.h"

#include <QPainter>

#include <algorithm>

namespace {

// Opaque paper tone of the sheet views (platform colour 0x00F0FFFF).
constexpr ARGB PaperColor = 0xFFFFFFF0;
constexpr ARGB White = 0xFFFFFFFF;
// The white frame around a card reaches this far beyond it.
constexpr float FrameMargin = 30;
// Longest leg of a cut mark.
constexpr float MarkLength = 50;
// Space kept free between the marks of two neighbouring cards.
constexpr float MarkGapReserve = 10;

void DrawLine(TGPGraphics &Graphics, const TGPPen &Pen, float x1, float y1, float x2, float y2)
{
    Graphics.DrawLine(&Pen, x1, y1, x2, y2);
}

} // namespace

void TVisiBlatt::PaintSheet(TGPGraphics &Graphics, bool BlattDrehen) const
{
    const float w = static_cast<float>(BlattDrehen ? AktBlattHoehe() : AktBlattBreite());
    const float h = static_cast<float>(BlattDrehen ? AktBlattBreite() : AktBlattHoehe());
    const TGPSolidBrush brush(PaperColor);
    Graphics.FillRectangle(&brush, TGPRectF{0, 0, w, h});
}

void TVisiBlatt::PaintFrame(TGPGraphics &Graphics, bool BlattDrehen) const
{
    const float w = BlattDrehen ? FVKHoehe : FVKBreite;
    const float h = BlattDrehen ? FVKBreite : FVKHoehe;
    const TGPSolidBrush brush(White);
    Graphics.FillRectangle(&brush,
                           TGPRectF{-FrameMargin, -FrameMargin, w + 2 * FrameMargin, h + 2 * FrameMargin});
}

void TVisiBlatt::PaintDruckbereich(QPainter &Canvas, bool BlattDrehen) const
{
    const IPrinterFigures *printer = ThePrinterFigures();
    if (!printer)
        return;
    const int32_t right = BlattDrehen ? AktBlattHoehe() : AktBlattBreite();
    const int32_t bottom = BlattDrehen ? AktBlattBreite() : AktBlattHoehe();
    Canvas.save();
    Canvas.setPen(Qt::NoPen);
    Canvas.setBrush(QBrush(Qt::yellow, Qt::DiagCrossPattern));
    const int32_t left = printer->LogOffsetLeft();
    const int32_t top = printer->LogOffsetTop();
    const int32_t rightEdge = printer->SheetWidth() - printer->LogOffsetRight();
    const int32_t bottomEdge = printer->SheetHeight() - printer->LogOffsetBottom();
    if (0 < left)
        Canvas.drawRect(0, 0, left, bottom);
    if (0 < top)
        Canvas.drawRect(0, 0, right, top);
    if (rightEdge < right)
        Canvas.drawRect(rightEdge, 0, printer->LogOffsetRight(), bottom);
    if (bottomEdge < bottom)
        Canvas.drawRect(0, bottomEdge, right, printer->LogOffsetBottom());
    Canvas.restore();
}

void TVisiBlatt::PaintFrame(TGPGraphics &Graphics, int32_t Spalte, int32_t Reihe, TGPRectF &FillRect,
                            const TGPRectF &VisiRect, const TGPRectF &MaxRect, bool Background, bool Gekippt,
                            float Zugabe) const
{
    TGPRectF clipRect{};
    GetAllRects(Spalte, Reihe, FillRect, clipRect, VisiRect, MaxRect, Gekippt, Zugabe);
    if (Background) {
        Graphics.ResetClip();
        const TGPSolidBrush brush(White);
        Graphics.FillRectangle(&brush, VisiRect);
    }
    Graphics.SetClip(clipRect, CombineModeReplace);
}

void TVisiBlatt::PaintSchnittLinien(TGPGraphics &Graphics, const TGPRectF &VisiRect, TColor Farbe,
                                    float Dicke) const
{
    if (VisiRect.Width == 0)
        return;
    const TGPPen pen(GpColorFromTColor(Farbe), Dicke);
    Graphics.DrawRectangle(&pen, VisiRect);
}

void TVisiBlatt::PaintSMarkenInnen(TGPGraphics &Graphics, const TGPRectF &VisiRect, TColor Farbe,
                                   float Dicke) const
{
    if (VisiRect.Width == 0)
        return;
    const TGPPen pen(GpColorFromTColor(Farbe), Dicke);
    const float l = VisiRect.X;
    const float t = VisiRect.Y;
    const float r = l + VisiRect.Width;
    const float b = t + VisiRect.Height;
    const float lh = std::min(VisiRect.Width / 4, MarkLength);
    const float lv = std::min(VisiRect.Height / 4, MarkLength);
    DrawLine(Graphics, pen, l, t, l + lh, t);
    DrawLine(Graphics, pen, l, t, l, t + lv);
    DrawLine(Graphics, pen, r, t, r - lh, t);
    DrawLine(Graphics, pen, r, t, r, t + lv);
    DrawLine(Graphics, pen, l, b, l + lh, b);
    DrawLine(Graphics, pen, l, b, l, b - lv);
    DrawLine(Graphics, pen, r, b, r - lh, b);
    DrawLine(Graphics, pen, r, b, r, b - lv);
}

void TVisiBlatt::PaintSMarkenAussen(TGPGraphics &Graphics, const TGPRectF &VisiRect, bool Gekippt,
                                    int32_t Spalte, int32_t Reihe, float Fuellung, float Dicke,
                                    TColor Farbe) const
{
    if (VisiRect.Width == 0)
        return;
    const float f = Fuellung;
    // Towards the paper edge a mark fits only when the allowance leaves margin; towards a
    // neighbour it must leave room for the neighbour's own mark.
    const auto edge = [f](float rand) { return f < rand ? MarkLength : 0.0f; };
    const auto gap = [f](float abst) {
        return std::max(std::min(MarkLength, abst - 2 * f - MarkGapReserve), 0.0f);
    };

    float left, right, top, bottom;
    if (!Gekippt) {
        left = Spalte == 0 ? edge(FRandLinks) : gap(FHorzAbst);
        right = IsLastColumn(Spalte) ? edge(FRandRechts) : gap(FHorzAbst);
        top = Reihe == 0 ? edge(FRandOben) : gap(FVertAbst);
        bottom = IsLastRow(Reihe) ? edge(FRandUnten) : gap(FVertAbst);
    } else {
        left = IsLastRow(Reihe) ? edge(FRandUnten) : gap(FVertAbst);
        right = Reihe == 0 ? edge(FRandOben) : gap(FVertAbst);
        top = Spalte == 0 ? edge(FRandLinks) : gap(FHorzAbst);
        bottom = IsLastColumn(Spalte) ? edge(FRandRechts) : gap(FHorzAbst);
    }

    const TGPPen pen(GpColorFromTColor(Farbe), Dicke);
    const float l = VisiRect.X;
    const float t = VisiRect.Y;
    const float r = l + VisiRect.Width;
    const float b = t + VisiRect.Height;
    if (left > 0) {
        DrawLine(Graphics, pen, l - f - left, t, l - f, t);
        DrawLine(Graphics, pen, l - f - left, b, l - f, b);
    }
    if (right > 0) {
        DrawLine(Graphics, pen, r + f, t, r + f + right, t);
        DrawLine(Graphics, pen, r + f, b, r + f + right, b);
    }
    if (top > 0) {
        DrawLine(Graphics, pen, l, t - f - top, l, t - f);
        DrawLine(Graphics, pen, r, t - f - top, r, t - f);
    }
    if (bottom > 0) {
        DrawLine(Graphics, pen, l, b + f, l, b + f + bottom);
        DrawLine(Graphics, pen, r, b + f, r, b + f + bottom);
    }
}
