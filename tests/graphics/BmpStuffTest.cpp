#include "BmpStuff.h"

#include <gtest/gtest.h>

namespace {

GdiBitmap Filled(int W, int H, TColor Color, int Bits = 24)
{
    GdiBitmap B(W, H, Bits);
    for (int Y = 0; Y < H; ++Y)
        for (int X = 0; X < W; ++X)
            B.SetPixel(X, Y, Color);
    return B;
}

TEST(BmpStuffTest, BlendRectToColor)
{
    GdiBitmap B = Filled(4, 4, 0x00C86400); // red 0, green 100, blue 200
    BlendRectToColor(B, TRect{0, 0, 2, 2}, 0x000000FF, 255);
    EXPECT_EQ(B.Pixel(1, 1), 0x000000FFu);
    EXPECT_EQ(B.Pixel(2, 1), 0x00C86400u);
    // Alpha 0: c + floor((v - c) x 255 / 256) per byte, with c = (red 255, green 0, blue 0).
    BlendRectToColor(B, TRect{2, 2, 9, 9}, 0x000000FF, 0);
    // red: 255 + floor(-255 x 255 / 256) = 255 - 255 = 0; green: floor(100 x 255 / 256) = 99;
    // blue: floor(200 x 255 / 256) = 199.
    EXPECT_EQ(B.Pixel(3, 3), 0x00C76300u);
    BlendRectToColor(B, TRect{3, 3, 3, 4}, 0, 255); // empty
    EXPECT_EQ(B.Pixel(3, 3), 0x00C76300u);
}

TEST(BmpStuffTest, BlendBitmapsByMaskOnTheOverlap)
{
    const GdiBitmap A = Filled(4, 4, 0x00000000);
    const GdiBitmap B = Filled(3, 5, 0x00FFFFFF);
    GdiBitmap Mask = Filled(5, 2, 0x00000000);
    Mask.SetPixel(1, 0, 0x00FFFFFF);
    Mask.SetPixel(2, 1, 0x00808080);
    GdiBitmap Out = Filled(6, 6, 0x00123456);
    BlendBitmapsByMask(A, B, Out, Mask);
    EXPECT_EQ(Out.Pixel(0, 0), 0u);         // mask 0: A
    EXPECT_EQ(Out.Pixel(1, 0), 0x00FEFEFEu); // mask 255: 255 x 255 / 256 = 254
    EXPECT_EQ(Out.Pixel(2, 1), 0x007F7F7Fu); // 255 x 128 / 256 = 127
    EXPECT_EQ(Out.Pixel(3, 0), 0x00123456u); // beyond B
    EXPECT_EQ(Out.Pixel(0, 2), 0x00123456u); // beyond the mask
}

TEST(BmpStuffTest, GrayscaleOfPureRed)
{
    GdiBitmap B = Filled(2, 2, 0x000000FF);
    GrayscaleBitmap(B);
    EXPECT_EQ(B.Pixel(1, 1), 0x004C4C4Cu); // 77 x 255 >> 8 = 76
}

TEST(BmpStuffTest, SizeRotatedBitmap)
{
    const GdiBitmap Src(100, 50);
    const struct
    {
        double Angle;
        int W;
        int H;
    } Cases[] = {{90, 50, 100}, {0, 100, 50}, {45, 106, 106}, {180, 100, 50}};
    for (const auto &C : Cases) {
        GdiBitmap Dst;
        SizeRotatedBitmap(Src, Dst, C.Angle);
        EXPECT_EQ(Dst.Width(), C.W) << C.Angle;
        EXPECT_EQ(Dst.Height(), C.H) << C.Angle;
    }
}

TEST(BmpStuffTest, RotateBitmap)
{
    GdiBitmap Src(3, 2);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X)
            Src.SetPixel(X, Y, TColor(10 * (Y * 3 + X + 1)));
    GdiBitmap Same(3, 2);
    RotateBitmap(Src, Same, 0);
    for (int Y = 0; Y < 2; ++Y)
        for (int X = 0; X < 3; ++X)
            EXPECT_EQ(Same.Pixel(X, Y), Src.Pixel(X, Y)) << X << "," << Y;

    // A quarter turn of a 4 x 4 picture clockwise: the top-left pixel goes to the top-right.
    GdiBitmap Square(4, 4);
    Square.SetPixel(0, 0, 0x00FFFFFF);
    GdiBitmap Turned(4, 4);
    Turned.SetTransparentColor(0x00FF00FF);
    RotateBitmap(Square, Turned, 90);
    EXPECT_EQ(Turned.Pixel(3, 0), 0x00FFFFFFu);
    EXPECT_EQ(Turned.Pixel(0, 0), 0u);

    // What the source does not cover shows the transparent colour.
    GdiBitmap Wide(5, 5);
    Wide.SetTransparentColor(0x00FF00FF);
    RotateBitmap(Src, Wide, 0);
    EXPECT_EQ(Wide.Pixel(0, 0), 0x00FF00FFu);
    EXPECT_EQ(Wide.Pixel(2, 2), Src.Pixel(1, 1));
}

TEST(BmpStuffTest, AlphaAroundGdiDrawing)
{
    GdiBitmap B24 = Filled(2, 2, 0x00112233);
    const QImage Before = B24.ToImage();
    SetBitmapAlpha(B24, 7);
    MarkOpaquePixels(B24);
    EXPECT_EQ(B24.ToImage(), Before);

    GdiBitmap B32 = Filled(2, 1, 0x00112233, 32);
    MakeBitmapOpaque(B32);
    EXPECT_EQ(B32.ScanLine(0)[7], 255);
    B32.ScanLine(0)[3] = 0; // as if GDI had painted the first pixel
    MarkOpaquePixels(B32);
    EXPECT_EQ(B32.Pixel(0, 0), 0x00112233u);
    EXPECT_EQ(B32.Pixel(1, 0), 0x0000FF00u);
    EXPECT_EQ(B32.ScanLine(0)[7], 255);
}

} // namespace
