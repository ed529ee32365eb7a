/*
 * Copies pixel rectangles between device contexts, stretching, mirroring, combining or masking
 * them on the way. Each entry point maps the corners of its rectangles to device space and turns
 * them into one Axis per direction; the loops then run over the visible target pixels and map each
 * one back to a source step. BitBlt works out a source extent and hands over to StretchBlt, while
 * the two transparent copies share KeyedStretch and differ only in the test that decides whether a
 * source pixel is drawn.
 */
#include "GdiDC.h"

#include "GdiDCPaint.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

// Both edges are rounded on their own, so two blits that share a logical edge meet without a gap
// or overlap. Equal edges give Count 0, which callers must rule out before they divide by it.
Axis MakeAxis(double Origin, double End)
{
    const int O = DeviceCoordinate(Origin);
    const int E = DeviceCoordinate(End);
    if (E >= O)
        return {O, E - O, false};
    // Origin 10 and end 6 give First 7 and Count 4, so At(0) is 10 and At(3) is 7.
    return {E + 1, O - E, true};
}

// A code added here also needs a case in Combine, whose default copies the source unchanged.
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
        // Inverting also sets the unused top byte, so it is masked off to keep the value in
        // 0x00BBGGRR form.
        return ~Source & 0x00FFFFFF;
    default:
        return Source;
    }
}

} // namespace

BOOL StretchBlt(GdiDC &Dest, int X, int Y, int Width, int Height, const GdiDC &Source, int XSrc, int YSrc,
                int WidthSrc, int HeightSrc, DWORD Rop)
{
    // Codes that need no source, such as PATCOPY or BLACKNESS, are settled by PatBlt, and the
    // source rectangle is ignored.
    if (!IsSourceRop(Rop))
        return PatBlt(Dest, X, Y, Width, Height, Rop);
    const QPointF D0 = LogicalToDevice(Dest, X, Y);
    // The sum is formed in double because X + Width could overflow an int.
    const QPointF D1 = LogicalToDevice(Dest, double(X) + Width, double(Y) + Height);
    const QPointF S0 = LogicalToDevice(Source, XSrc, YSrc);
    const QPointF S1 = LogicalToDevice(Source, double(XSrc) + WidthSrc, double(YSrc) + HeightSrc);
    const Axis DX = MakeAxis(D0.x(), D1.x());
    const Axis DY = MakeAxis(D0.y(), D1.y());
    const Axis SX = MakeAxis(S0.x(), S1.x());
    const Axis SY = MakeAxis(S0.y(), S1.y());
    if (DX.Count == 0 || DY.Count == 0 || SX.Count == 0 || SY.Count == 0)
        return 1;
    const QRegion Target = VisibleArea(Dest).intersected(QRect(DX.First, DY.First, DX.Count, DY.Count));
    // Averaging applies only when at least one axis shrinks; a pure enlargement takes the nearest
    // pixel even in HALFTONE mode.
    const bool Average = Dest.StretchMode == HALFTONE && (SX.Count > DX.Count || SY.Count > DY.Count);
    const int Bytes = Dest.BytesPerPixel();
    // Within one target the source is read from a copy, so overlapping areas come out right.
    std::vector<TColor> Copy;
    // Two contexts count as one target when their first rows share an address. DeviceRow is not
    // const, hence the cast; the source is only read.
    const bool SameTarget = const_cast<GdiDC &>(Source).DeviceRow(0) == Dest.DeviceRow(0);
    if (SameTarget) {
        // The copy is limited to 2^26 pixels; a larger source rectangle fails here, before
        // anything is drawn.
        if (int64_t(SX.Count) * SY.Count > (int64_t(1) << 26))
            return 0;
        Copy.resize(size_t(SX.Count) * SY.Count);
        for (int J = 0; J < SY.Count; ++J)
            for (int I = 0; I < SX.Count; ++I)
                Copy[size_t(J) * SX.Count + I] = Source.DevicePixel(SX.At(I), SY.At(J));
    }
    const auto SourceAt = [&](int I, int J) {
        return SameTarget ? Copy[size_t(J) * SX.Count + I] : Source.DevicePixel(SX.At(I), SY.At(J));
    };
    // First source step of a target step, rounded down, with the product in 64 bits. Shrinking 5
    // pixels to 2 gives the ranges 0..1 and 2..4, so each source pixel counts exactly once.
    const auto Step = [](int64_t Index, const Axis &From, const Axis &To) {
        return int(Index * From.Count / To.Count);
    };
    for (const QRect &R : Target) {
        for (int TY = R.top(); TY <= R.bottom(); ++TY) {
            uint8_t *Row = Dest.DeviceRow(TY);
            if (Row == nullptr)
                continue;
            // The inverse of Axis::At: from a device row back to its step.
            const int J = DY.Reversed ? DY.First + DY.Count - 1 - TY : TY - DY.First;
            // Sampling at the centre of the target pixel: 4 source rows on 2 target rows pick
            // steps 1 and 3, and 2 rows on 4 pick 0, 0, 1, 1.
            const int SJ = int((J + 0.5) * SY.Count / DY.Count);
            for (int TX = R.left(); TX <= R.right(); ++TX) {
                const int I = DX.Reversed ? DX.First + DX.Count - 1 - TX : TX - DX.First;
                TColor S;
                if (Average) {
                    const int I0 = Step(I, SX, DX);
                    // An axis that is enlarged while the other shrinks can yield an empty range;
                    // taking at least one pixel keeps N above zero for the division below.
                    const int I1 = std::max(Step(I + 1, SX, DX), I0 + 1);
                    const int J0 = Step(J, SY, DY);
                    const int J1 = std::max(Step(J + 1, SY, DY), J0 + 1);
                    uint32_t Sum[3] = {0, 0, 0};
                    uint32_t N = 0;
                    for (int V = J0; V < J1; ++V)
                        for (int U = I0; U < I1; ++U) {
                            const TColor C = SourceAt(U, V);
                            Sum[0] += C & 0xFF;
                            Sum[1] += (C >> 8) & 0xFF;
                            Sum[2] += (C >> 16) & 0xFF;
                            ++N;
                        }
                    S = (Sum[0] / N) | (Sum[1] / N) << 8 | (Sum[2] / N) << 16;
                } else {
                    S = SourceAt(int((I + 0.5) * SX.Count / DX.Count), SJ);
                }
                uint8_t *P = Row + TX * Bytes;
                // A plain copy skips reading the destination pixel.
                Dest.PutPixel(P, Rop == SRCCOPY ? S : Combine(Rop, S, Dest.GetPixelAt(P)));
            }
        }
    }
    return 1;
}

BOOL BitBlt(GdiDC &Dest, int X, int Y, int Width, int Height, const GdiDC &Source, int XSrc, int YSrc,
            DWORD Rop)
{
    // The source rectangle spans as many device pixels as the target one.
    const QPointF D0 = LogicalToDevice(Dest, X, Y);
    const QPointF D1 = LogicalToDevice(Dest, double(X) + Width, double(Y) + Height);
    // Source logical units per device pixel. If the target spans 20 pixels and the source shows 4
    // pixels per unit, the source width becomes 5 units, which StretchBlt maps back to 20 pixels.
    const double SW = double(Source.WindowExt.cx) / Source.ViewportExt.cx;
    const double SH = double(Source.WindowExt.cy) / Source.ViewportExt.cy;
    return StretchBlt(Dest, X, Y, Width, Height, Source, XSrc, YSrc, DeviceCoordinate((D1.x() - D0.x()) * SW),
                      DeviceCoordinate((D1.y() - D0.y()) * SH), Rop);
}

namespace {

// A stretch copy by the nearest source pixel in which Shows(I, J, Colour) tells, for the source
// pixel at steps (I, J) of its rectangle, whether it replaces the destination.
template <typename F>
BOOL KeyedStretch(GdiDC &Dest, int X, int Y, int Width, int Height, const GdiDC &Source, int XSrc, int YSrc,
                  int WidthSrc, int HeightSrc, F &&Shows)
{
    const QPointF D0 = LogicalToDevice(Dest, X, Y);
    const QPointF D1 = LogicalToDevice(Dest, double(X) + Width, double(Y) + Height);
    const QPointF S0 = LogicalToDevice(Source, XSrc, YSrc);
    const QPointF S1 = LogicalToDevice(Source, double(XSrc) + WidthSrc, double(YSrc) + HeightSrc);
    const Axis DX = MakeAxis(D0.x(), D1.x());
    const Axis DY = MakeAxis(D0.y(), D1.y());
    const Axis SX = MakeAxis(S0.x(), S1.x());
    const Axis SY = MakeAxis(S0.y(), S1.y());
    if (DX.Count == 0 || DY.Count == 0 || SX.Count == 0 || SY.Count == 0)
        return 1;
    // Clipping limits only the pixels visited; steps are still counted from the full rectangle, so
    // a clipped copy samples the same source pixels as an unclipped one.
    const QRegion Target = VisibleArea(Dest).intersected(QRect(DX.First, DY.First, DX.Count, DY.Count));
    const int Bytes = Dest.BytesPerPixel();
    for (const QRect &R : Target)
        for (int TY = R.top(); TY <= R.bottom(); ++TY) {
            uint8_t *Row = Dest.DeviceRow(TY);
            if (Row == nullptr)
                continue;
            const int J = DY.Reversed ? DY.First + DY.Count - 1 - TY : TY - DY.First;
            const int SJ = int((J + 0.5) * SY.Count / DY.Count);
            for (int TX = R.left(); TX <= R.right(); ++TX) {
                const int I = DX.Reversed ? DX.First + DX.Count - 1 - TX : TX - DX.First;
                const int SI = int((I + 0.5) * SX.Count / DX.Count);
                const TColor S = Source.DevicePixel(SX.At(SI), SY.At(SJ));
                // Shows gets steps rather than device pixels, so a mask with its own origin and
                // direction can be looked up by them. The stretch mode is not consulted: averaged
                // colours would no longer match a key exactly.
                if (Shows(SI, SJ, S))
                    Dest.PutPixel(Row + TX * Bytes, S);
            }
        }
    return 1;
}

} // namespace

BOOL TransparentBlt(GdiDC &Dest, int X, int Y, int Width, int Height, const GdiDC &Source, int XSrc, int YSrc,
                    int WidthSrc, int HeightSrc, TColor Transparent)
{
    if (Width < 0 || Height < 0 || WidthSrc < 0 || HeightSrc < 0)
        return 0;
    const TColor Key = PlainColor(Transparent);
    // Only an exact match is left out. Source pixels outside their target read as 0, so they are
    // drawn black unless the key is black.
    return KeyedStretch(Dest, X, Y, Width, Height, Source, XSrc, YSrc, WidthSrc, HeightSrc,
                        [Key](int, int, TColor S) { return S != Key; });
}

BOOL TransparentStretchBlt(GdiDC &Dest, int X, int Y, int Width, int Height, const GdiDC &Source, int XSrc,
                           int YSrc, int WidthSrc, int HeightSrc, const GdiDC &Mask, int XMask, int YMask)
{
    // The mask runs through its pixels in the source's direction, from its own origin.
    const QPointF M0 = LogicalToDevice(Mask, XMask, YMask);
    const QPointF M1 = LogicalToDevice(Mask, double(XMask) + WidthSrc, double(YMask) + HeightSrc);
    const Axis MX = MakeAxis(M0.x(), M1.x());
    const Axis MY = MakeAxis(M0.y(), M1.y());
    return KeyedStretch(Dest, X, Y, Width, Height, Source, XSrc, YSrc, WidthSrc, HeightSrc,
                        [&](int I, int J, TColor) {
                            // The mask's mapping may give it fewer pixels than the source; steps
                            // beyond its end count as not white and are copied.
                            if (I >= MX.Count || J >= MY.Count)
                                return true;
                            return Mask.DevicePixel(MX.At(I), MY.At(J)) != 0x00FFFFFF;
                        });
}
