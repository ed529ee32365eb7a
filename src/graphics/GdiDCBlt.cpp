/*
 * Copies a rectangle of pixels from one device context to another, stretched, mirrored or combined
 * with what the target shows. BitBlt works out how large the source rectangle has to be and hands
 * over to StretchBlt, which maps both rectangles to device pixels, describes their sides as Axis
 * values and copies the source before it writes. Target pixels outside the bitmap or the visible
 * area are skipped.
 */
#include "GdiDC.h"

#include "GdiDCPaint.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace gdi_detail;

namespace {

// One axis of a blit in device pixels. A negative extent runs from its origin pixel backwards,
// so the origin pixel is part of the range, as GDI mirrors.
struct Axis
{
    int First; // lowest pixel
    int Count;
    bool Reversed;

    // The pixel at step I in the axis's own direction.
    int At(int I) const { return Reversed ? First + Count - 1 - I : First + I; }
};

Axis MakeAxis(double Origin, double End)
{
    const int O = RoundHalfEven(Origin);
    const int E = RoundHalfEven(End);
    if (E >= O)
        return {O, E - O, false};
    // Backwards, the end pixel is left out and the origin kept: origin 10 and end 6 give First 7
    // and Count 4, so At(0) is 10 and At(3) is 7.
    return {E + 1, O - E, true};
}

bool IsSourceRop(DWORD Rop)
{
    return Rop == SRCCOPY || Rop == SRCPAINT || Rop == SRCAND || Rop == SRCINVERT || Rop == NOTSRCCOPY;
}

TColor Combine(DWORD Rop, TColor Source, TColor Dest)
{
    switch (Rop) {
    case SRCPAINT:
        return Source | Dest;
    case SRCAND:
        return Source & Dest;
    case SRCINVERT:
        return (Source ^ Dest) & 0x00FFFFFF;
    case NOTSRCCOPY:
        // The complement also sets the unused top byte, so the result is cut back to 24 bits.
        return ~Source & 0x00FFFFFF;
    default:
        return Source;
    }
}

} // namespace

BOOL StretchBlt(GdiDC &Dest, int X, int Y, int Width, int Height, const GdiDC &Source, int XSrc, int YSrc,
                int WidthSrc, int HeightSrc, DWORD Rop)
{
    if (!IsSourceRop(Rop))
        return PatBlt(Dest, X, Y, Width, Height, Rop);
    const QPointF D0 = LogicalToDevice(Dest, X, Y);
    // Adding in double keeps X + Width from overflowing int.
    const QPointF D1 = LogicalToDevice(Dest, double(X) + Width, double(Y) + Height);
    const QPointF S0 = LogicalToDevice(Source, XSrc, YSrc);
    const QPointF S1 = LogicalToDevice(Source, double(XSrc) + WidthSrc, double(YSrc) + HeightSrc);
    const Axis DX = MakeAxis(D0.x(), D1.x());
    const Axis DY = MakeAxis(D0.y(), D1.y());
    const Axis SX = MakeAxis(S0.x(), S1.x());
    const Axis SY = MakeAxis(S0.y(), S1.y());
    if (DX.Count == 0 || DY.Count == 0 || SX.Count == 0 || SY.Count == 0)
        return 1;
    const QRegion Visible = VisibleArea(Dest);
    const bool Average = Dest.StretchMode == HALFTONE && (SX.Count > DX.Count || SY.Count > DY.Count);
    const int Bytes = Dest.BytesPerPixel();
    // Source columns per target column, worked out once.
    std::vector<int> Columns(DX.Count);
    // Samples at the middle of the target pixel: 4 source columns on 2 target columns give columns
    // 1 and 3. The index stays below SX.Count because I + 0.5 is below DX.Count.
    for (int I = 0; I < DX.Count; ++I)
        Columns[I] = int((I + 0.5) * SX.Count / DX.Count);
    // A copy of the source rows keeps a blit within one context correct when areas overlap.
    std::vector<TColor> Copy(size_t(SX.Count) * SY.Count);
    // At resolves a mirrored source here, so Copy is indexed by steps from the origin and the
    // loops below need no direction for it.
    for (int J = 0; J < SY.Count; ++J)
        for (int I = 0; I < SX.Count; ++I)
            Copy[size_t(J) * SX.Count + I] = Source.DevicePixel(SX.At(I), SY.At(J));
    for (int J = 0; J < DY.Count; ++J) {
        const int TY = DY.At(J);
        uint8_t *Row = Dest.DeviceRow(TY);
        if (Row == nullptr)
            continue;
        const int SJ = int((J + 0.5) * SY.Count / DY.Count);
        for (int I = 0; I < DX.Count; ++I) {
            const int TX = DX.At(I);
            if (TX < 0 || TX >= Dest.Width() || !Visible.contains(QPoint(TX, TY)))
                continue;
            TColor S;
            if (Average) {
                const int I0 = I * SX.Count / DX.Count;
                const int I1 = (I + 1) * SX.Count / DX.Count;
                const int J0 = J * SY.Count / DY.Count;
                const int J1 = (J + 1) * SY.Count / DY.Count;
                uint32_t Sum[3] = {0, 0, 0};
                uint32_t N = 0;
                // On an axis that is not shrunk J0 and J1 can be equal; one row is still taken,
                // which also keeps N above 0. Shrinking 5 columns to 2 averages columns 0 to 1,
                // then 2 to 4.
                for (int V = J0; V < std::max(J1, J0 + 1); ++V)
                    for (int U = I0; U < std::max(I1, I0 + 1); ++U) {
                        const TColor C = Copy[size_t(V) * SX.Count + U];
                        Sum[0] += C & 0xFF;
                        Sum[1] += (C >> 8) & 0xFF;
                        Sum[2] += (C >> 16) & 0xFF;
                        ++N;
                    }
                S = (Sum[0] / N) | (Sum[1] / N) << 8 | (Sum[2] / N) << 16;
            } else {
                S = Copy[size_t(SJ) * SX.Count + Columns[I]];
            }
            uint8_t *P = Row + TX * Bytes;
            Dest.PutPixel(P, Rop == SRCCOPY ? S : Combine(Rop, S, Dest.GetPixelAt(P)));
        }
    }
    return 1;
}

BOOL BitBlt(GdiDC &Dest, int X, int Y, int Width, int Height, const GdiDC &Source, int XSrc, int YSrc, DWORD Rop)
{
    // The source rectangle spans as many device pixels as the target one.
    const QPointF D0 = LogicalToDevice(Dest, X, Y);
    const QPointF D1 = LogicalToDevice(Dest, double(X) + Width, double(Y) + Height);
    // Logical source units per device pixel. With a window of 200 on a viewport of 100, a target
    // 50 pixels wide asks for 100 logical units, which map back to 50 source pixels.
    const double SW = double(Source.WindowExt.cx) / Source.ViewportExt.cx;
    const double SH = double(Source.WindowExt.cy) / Source.ViewportExt.cy;
    return StretchBlt(Dest, X, Y, Width, Height, Source, XSrc, YSrc, RoundHalfEven((D1.x() - D0.x()) * SW),
                      RoundHalfEven((D1.y() - D0.y()) * SH), Rop);
}
