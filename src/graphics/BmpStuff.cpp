#include "BmpStuff.h"

#include "GdiDC.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// a + floor((b - a) x m / 256): the product is signed, and >> floors it.
uint8_t MixByte(int A, int B, int M)
{
    return uint8_t(A + (((B - A) * M) >> 8));
}

int PixelBytes(const GdiBitmap &Bitmap)
{
    return Bitmap.BitCount() / 8;
}

} // namespace

void BlendRectToColor(GdiBitmap &Bitmap, const TRect &Rect, TColor Color, uint8_t Alpha)
{
    const int F = 255 - Alpha;
    const int C[3] = {int((Color >> 16) & 0xFF), int((Color >> 8) & 0xFF), int(Color & 0xFF)};
    const int Left = std::max(Rect.Left, 0);
    const int Right = std::min(Rect.Right, Bitmap.Width());
    const int Top = std::max(Rect.Top, 0);
    const int Bottom = std::min(Rect.Bottom, Bitmap.Height());
    const int Bytes = PixelBytes(Bitmap);
    for (int Y = Top; Y < Bottom; ++Y) {
        uint8_t *Row = Bitmap.ScanLine(Y);
        for (int X = Left; X < Right; ++X) {
            uint8_t *P = Row + X * Bytes;
            for (int K = 0; K < 3; ++K)
                P[K] = MixByte(C[K], P[K], F);
        }
    }
}

void BlendBitmapsByMask(const GdiBitmap &A, const GdiBitmap &B, GdiBitmap &Out, const GdiBitmap &Mask)
{
    const int Width = std::min({A.Width(), B.Width(), Out.Width(), Mask.Width()});
    const int Height = std::min({A.Height(), B.Height(), Out.Height(), Mask.Height()});
    const int BytesA = PixelBytes(A);
    const int BytesB = PixelBytes(B);
    const int BytesOut = PixelBytes(Out);
    const int BytesMask = PixelBytes(Mask);
    for (int Y = 0; Y < Height; ++Y) {
        const uint8_t *RowA = A.ScanLine(Y);
        const uint8_t *RowB = B.ScanLine(Y);
        const uint8_t *RowMask = Mask.ScanLine(Y);
        uint8_t *RowOut = Out.ScanLine(Y);
        for (int X = 0; X < Width; ++X)
            for (int K = 0; K < 3; ++K)
                RowOut[X * BytesOut + K] =
                    MixByte(RowA[X * BytesA + K], RowB[X * BytesB + K], RowMask[X * BytesMask + K]);
    }
}

void GrayscaleBitmap(GdiBitmap &Bitmap)
{
    const int Bytes = PixelBytes(Bitmap);
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        uint8_t *Row = Bitmap.ScanLine(Y);
        for (int X = 0; X < Bitmap.Width(); ++X) {
            uint8_t *P = Row + X * Bytes;
            const uint8_t Grey = uint8_t((77 * P[2] + 151 * P[1] + 28 * P[0]) >> 8);
            P[0] = P[1] = P[2] = Grey;
        }
    }
}

void RotateBitmap(const GdiBitmap &Src, GdiBitmap &Dst, double Angle)
{
    {
        GdiDC DC(Dst);
        SelectObject(DC, CreateSolidBrush(Dst.TransparentColor()));
        PatBlt(DC, 0, 0, Dst.Width(), Dst.Height(), PATCOPY);
    }
    if (!std::isfinite(Angle) || Src.Empty())
        return;
    const double A = -Angle * std::numbers::pi / 180;
    const double Cos = std::cos(A);
    const double Sin = std::sin(A);
    const int SrcW = Src.Width();
    const int SrcH = Src.Height();
    const int SrcBytes = PixelBytes(Src);
    const int DstBytes = PixelBytes(Dst);
    for (int Y = 0; Y < Dst.Height(); ++Y) {
        uint8_t *Row = Dst.ScanLine(Y);
        const double V = 2.0 * (Y - Dst.Height() / 2) + 1;
        for (int X = 0; X < Dst.Width(); ++X) {
            const double U = 2.0 * (X - Dst.Width() / 2) + 1;
            const double FX = (U * Cos - V * Sin - 1) / 2 + SrcW / 2;
            const double FY = (U * Sin + V * Cos - 1) / 2 + SrcH / 2;
            const int IX = RoundHalfEven(FX);
            const int IY = RoundHalfEven(FY);
            if (IX < 0 || IX >= SrcW || IY < 0 || IY >= SrcH)
                continue;
            const int IX1 = std::min(IX + 1, SrcW - 1);
            const int IY1 = std::min(IY + 1, SrcH - 1);
            const double TX = FX - IX;
            const double TY = FY - IY;
            const uint8_t *Row0 = Src.ScanLine(IY);
            const uint8_t *Row1 = Src.ScanLine(IY1);
            uint8_t *P = Row + X * DstBytes;
            for (int K = 0; K < 3; ++K) {
                const double P00 = Row0[IX * SrcBytes + K];
                const double P10 = Row0[IX1 * SrcBytes + K];
                const double P01 = Row1[IX * SrcBytes + K];
                const double P11 = Row1[IX1 * SrcBytes + K];
                const double TopValue = (P10 - P00) * TX + P00;
                const double BottomValue = (P11 - P01) * TX + P01;
                P[K] = uint8_t(std::clamp(RoundHalfEven((BottomValue - TopValue) * TY + TopValue), 0, 255));
            }
        }
    }
}

void SizeRotatedBitmap(const GdiBitmap &Src, GdiBitmap &Dst, double Angle)
{
    if (!std::isfinite(Angle))
        return;
    const double A = Angle * std::numbers::pi / 180;
    const double Cos = std::abs(std::cos(A));
    const double Sin = std::abs(std::sin(A));
    const double W = Src.Width();
    const double H = Src.Height();
    Dst.SetSize(RoundHalfEven(Cos * W + Sin * H), RoundHalfEven(Sin * W + Cos * H));
}

void SetBitmapAlpha(GdiBitmap &Bitmap, uint8_t Alpha)
{
    if (Bitmap.BitCount() != 32)
        return;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        uint8_t *Row = Bitmap.ScanLine(Y);
        for (int X = 0; X < Bitmap.Width(); ++X)
            Row[X * 4 + 3] = Alpha;
    }
}

void MakeBitmapOpaque(GdiBitmap &Bitmap)
{
    SetBitmapAlpha(Bitmap, 255);
}

void MarkOpaquePixels(GdiBitmap &Bitmap)
{
    if (Bitmap.BitCount() != 32)
        return;
    for (int Y = 0; Y < Bitmap.Height(); ++Y) {
        uint8_t *Row = Bitmap.ScanLine(Y);
        for (int X = 0; X < Bitmap.Width(); ++X) {
            uint8_t *P = Row + X * 4;
            if (P[3] == 255) {
                P[0] = 0;
                P[1] = 255;
                P[2] = 0;
            }
        }
    }
}
