#include "GdiPStuffTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPdfWriter>

#include <cmath>
#include <numbers>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiPStuffEnvironment);

constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Blue = 0xFF0000FF;
constexpr ARGB White = 0xFFFFFFFF;

struct TElements
{
    REAL m[6] = {};
};

TElements WorldElements(TGPGraphics &graphics)
{
    TGPMatrix matrix;
    graphics.GetTransform(&matrix);
    TElements e;
    matrix.GetElements(e.m);
    return e;
}

TGPPointF Apply(const TElements &e, float x, float y)
{
    return GpPointF(x * e.m[0] + y * e.m[2] + e.m[4], x * e.m[1] + y * e.m[3] + e.m[5]);
}

} // namespace

TEST(GdiPStuffSurface, PageUnitAndFaktorOfEachSurface)
{
    // The tests have no screen: 96 dpi.
    const float screenFaktor = 25.4f / 96;
    QImage canvas(20, 20, QImage::Format_ARGB32);
    TMyGraphics mm(&canvas, false, false);
    EXPECT_NEAR(mm.Faktor(), 0.2645833f, 1e-6f);
    EXPECT_EQ(mm.GetPageUnit(), UnitMillimeter);
    EXPECT_NEAR(mm.GetPageScale(), screenFaktor, 1e-6f);

    QImage pixelCanvas(20, 20, QImage::Format_ARGB32);
    TMyGraphics px(&pixelCanvas, false, true);
    EXPECT_NEAR(px.Faktor(), screenFaktor, 1e-6f);
    EXPECT_EQ(px.GetPageUnit(), UnitPixel);

    TGPBitmap bitmap(8, 8);
    TMyGraphics image(&bitmap);
    EXPECT_NEAR(image.Faktor(), screenFaktor, 1e-6f);
    EXPECT_EQ(image.GetPageUnit(), UnitPixel);

    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(300);
    {
        TMyGraphics printer(&writer, false);
        EXPECT_NEAR(printer.Faktor(), 25.4f / 300, 1e-6f);
        EXPECT_EQ(printer.GetPageUnit(), UnitMillimeter);
        EXPECT_NEAR(printer.GetPageScale(), 25.4f / 300, 1e-6f);
        EXPECT_EQ(printer.GetLastStatus(), Ok);
    }
}

TEST(GdiPStuffSurface, OneWorldUnitIsOneDevicePixelInMillimetres)
{
    QImage canvas(40, 40, QImage::Format_ARGB32);
    canvas.fill(Qt::transparent);
    {
        TMyGraphics graphics(&canvas, true, false);
        TGPSolidBrush brush(Red);
        graphics.FillRectangle(&brush, GpRectF(10, 10, 20, 20));
    }
    struct Case
    {
        int x, y;
        ARGB color;
    } cases[] = {{5, 5, White}, {11, 11, Red}, {28, 28, Red}, {32, 32, White}, {20, 35, White}};
    for (const Case &c : cases)
        EXPECT_TRUE(SameColor(canvas.pixel(c.x, c.y), c.color)) << c.x << "," << c.y;
}

TEST(GdiPStuffSurface, RotationAboutACentre)
{
    TGPBitmap bitmap(8, 8);
    TMyGraphics graphics(&bitmap);
    graphics.TranslateTransform(3, 4);
    graphics.RotateDeg(GpPointF(10, 10), 0);
    graphics.RotateRad(GpPointF(10, 10), 0);
    const TElements untouched = WorldElements(graphics);
    EXPECT_FLOAT_EQ(untouched.m[0], 1);
    EXPECT_FLOAT_EQ(untouched.m[1], 0);
    EXPECT_FLOAT_EQ(untouched.m[4], 3);
    EXPECT_FLOAT_EQ(untouched.m[5], 4);

    graphics.ResetTransform();
    graphics.RotateRad(GpPointF(10, 10), std::numbers::pi / 2);
    const TElements turned = WorldElements(graphics);
    const TGPPointF centre = Apply(turned, 10, 10);
    const TGPPointF right = Apply(turned, 20, 10);
    EXPECT_NEAR(centre.X, 10, 1e-4);
    EXPECT_NEAR(centre.Y, 10, 1e-4);
    // Clockwise on the y-down surface.
    EXPECT_NEAR(right.X, 10, 1e-4);
    EXPECT_NEAR(right.Y, 20, 1e-4);
}

TEST(GdiPStuffSurface, NoRotationKeepsScaleAndNeverGivesNaN)
{
    struct Case
    {
        float angle, sx, sy;
    } cases[] = {{30, 1, 1}, {30, 2, 2}, {-120, 0.5f, 0.5f}, {0, 3, 3}, {179, 4, 4}, {90, 1, 1}};
    for (const Case &c : cases) {
        TGPBitmap bitmap(8, 8);
        TMyGraphics graphics(&bitmap);
        graphics.ScaleTransform(c.sx, c.sy);
        graphics.RotateTransform(c.angle, MatrixOrderAppend);
        graphics.TranslateTransform(5, 7, MatrixOrderAppend);
        graphics.NoRotation();
        const TElements e = WorldElements(graphics);
        for (REAL v : e.m)
            ASSERT_FALSE(std::isnan(v)) << c.angle;
        EXPECT_NEAR(e.m[0], c.sx, 1e-4) << c.angle;
        EXPECT_NEAR(e.m[1], 0, 1e-4) << c.angle;
        EXPECT_NEAR(e.m[2], 0, 1e-4) << c.angle;
        EXPECT_NEAR(e.m[3], c.sy, 1e-4) << c.angle;
        EXPECT_NEAR(e.m[4], 5, 1e-4) << c.angle;
        EXPECT_NEAR(e.m[5], 7, 1e-4) << c.angle;
    }
}

TEST(GdiPStuffSurface, ScaledImageIsFittedAndCentred)
{
    struct Case
    {
        INT w, h;
        TGPRect drawn;
    } cases[] = {{200, 100, GpRect(0, 25, 100, 50)}, {100, 200, GpRect(25, 0, 50, 100)}};
    for (const Case &c : cases) {
        for (bool floatForm : {false, true}) {
            auto image = SolidBitmap(c.w, c.h, Red);
            TGPBitmap target(100, 100);
            {
                TMyGraphics graphics(&target);
                graphics.Clear(White);
                if (floatForm)
                    graphics.DrawScaledImage(image.get(), GpRectF(0, 0, 100, 100));
                else
                    graphics.DrawScaledImage(image.get(), GpRect(0, 0, 100, 100));
            }
            const TGPRect &d = c.drawn;
            EXPECT_TRUE(SameColor(PixelAt(target, d.X + d.Width / 2, d.Y + d.Height / 2), Red));
            EXPECT_TRUE(SameColor(PixelAt(target, d.X + 2, d.Y + 2), Red));
            EXPECT_TRUE(SameColor(PixelAt(target, d.X + d.Width - 3, d.Y + d.Height - 3), Red));
            // Just outside the drawn rectangle on both sides of the short direction.
            if (d.Y > 0) {
                EXPECT_TRUE(SameColor(PixelAt(target, 50, d.Y - 2), White));
                EXPECT_TRUE(SameColor(PixelAt(target, 50, d.Y + d.Height + 1), White));
            } else {
                EXPECT_TRUE(SameColor(PixelAt(target, d.X - 2, 50), White));
                EXPECT_TRUE(SameColor(PixelAt(target, d.X + d.Width + 1, 50), White));
            }
        }
    }
}

TEST(GdiPStuffSurface, PaintImageAnswersTheCoveredRectangle)
{
    auto image = SolidBitmap(40, 20, Red);
    TGPBitmap target(100, 100);
    TMyGraphics graphics(&target);
    const TGPRectF covered = graphics.PaintImage(image.get(), GpRectF(10, 0, 80, 100));
    EXPECT_FLOAT_EQ(covered.X, 10);
    EXPECT_FLOAT_EQ(covered.Y, 30);
    EXPECT_FLOAT_EQ(covered.Width, 80);
    EXPECT_FLOAT_EQ(covered.Height, 40);
}

TEST(GdiPStuffSurface, TransparentDrawing)
{
    constexpr ARGB NearWhite = 0xFFF4F6F8;
    const auto makeImage = [] {
        auto image = SolidBitmap(4, 4, Red);
        image->SetPixel(0, 0, NearWhite);
        return image;
    };
    const auto drawOnBlue = [](TGPBitmap *image, bool transparent, bool wms) {
        auto target = std::make_unique<TGPBitmap>(4, 4);
        TMyGraphics graphics(target.get());
        graphics.Clear(Blue);
        graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
        graphics.DrawImage(image, GpRectF(0, 0, 4, 4), transparent, false, wms);
        return target;
    };

    // Through image attributes the picture itself stays as it was.
    auto keyed = makeImage();
    auto target = drawOnBlue(keyed.get(), true, false);
    EXPECT_TRUE(SameColor(PixelAt(*target, 0, 0), Blue));
    EXPECT_TRUE(SameColor(PixelAt(*target, 2, 2), Red));
    EXPECT_EQ(PixelAt(*keyed, 0, 0), NearWhite);

    // The other route changes the picture, so a later plain draw still shows through.
    auto changed = makeImage();
    drawOnBlue(changed.get(), true, true);
    EXPECT_EQ(GpColorAlpha(PixelAt(*changed, 0, 0)), 0);
    target = drawOnBlue(changed.get(), false, false);
    EXPECT_TRUE(SameColor(PixelAt(*target, 0, 0), Blue));
    EXPECT_TRUE(SameColor(PixelAt(*target, 2, 2), Red));

    TGPBitmap any(4, 4);
    TMyGraphics graphics(&any);
    EXPECT_EQ(graphics.DrawImage(nullptr, GpRectF(0, 0, 4, 4), true, false, true), InvalidParameter);
}

TEST(GdiPStuffSurface, GreyDrawing)
{
    auto image = SolidBitmap(4, 4, Red);
    TGPBitmap target(4, 4);
    {
        TMyGraphics graphics(&target);
        graphics.Clear(White);
        graphics.DrawImage(image.get(), GpRect(0, 0, 4, 4), true);
    }
    const ARGB grey = PixelAt(target, 2, 2);
    EXPECT_EQ(GpColorRed(grey), GpColorGreen(grey));
    EXPECT_EQ(GpColorGreen(grey), GpColorBlue(grey));
    EXPECT_NEAR(GpColorRed(grey), 77, 3);
}

TEST(GdiPStuffSurface, FittedBitmapHasTransparentMargins)
{
    auto image = SolidBitmap(20, 10, Red);
    auto fitted = CreateFittedBitmap(image.get(), 20, 20);
    ASSERT_TRUE(fitted);
    EXPECT_EQ(fitted->GetWidth(), 20u);
    EXPECT_EQ(GpColorAlpha(PixelAt(*fitted, 10, 2)), 0);
    EXPECT_EQ(GpColorAlpha(PixelAt(*fitted, 10, 17)), 0);
    EXPECT_TRUE(SameColor(PixelAt(*fitted, 10, 10), Red));
}

TEST(GdiPStuffSurface, PathsMovedAndRoundedRectangles)
{
    TGPBitmap target(60, 60);
    TGPGraphicsPath path(GpRectF(0, 0, 10, 10));
    {
        TMyGraphics graphics(&target);
        graphics.Clear(White);
        TGPSolidBrush red(Red);
        graphics.FillPath(&red, &path, GpPointF(45, 45));
        TGPSolidBrush blue(Blue);
        graphics.FillRoundRect(&blue, GpRect(0, 0, 40, 40), 10, 10);
    }
    TGPRectF bounds{};
    path.GetBounds(bounds);
    EXPECT_FLOAT_EQ(bounds.X, 0);
    EXPECT_FLOAT_EQ(bounds.Width, 10);

    struct Case
    {
        INT x, y;
        ARGB color;
    } cases[] = {{50, 50, Red}, {20, 20, Blue}, {20, 1, Blue}, {1, 20, Blue}, {1, 1, White}, {38, 38, White}};
    for (const Case &c : cases)
        EXPECT_TRUE(SameColor(PixelAt(target, c.x, c.y), c.color)) << c.x << "," << c.y;
}

TEST(GdiPStuffSurface, RegionRectIsLeftTopRightBottom)
{
    TGPBitmap target(8, 8);
    TMyGraphics graphics(&target);
    TGPRegion region(GpRect(2, 3, 10, 20));
    EXPECT_EQ(graphics.GetRegionRect(&region), (TRect{2, 3, 12, 23}));
}
