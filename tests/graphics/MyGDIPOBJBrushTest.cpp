#include "MyGDIPOBJTestSupport.h"

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

} // namespace

TEST(MyGDIPOBJBrush, SolidColoursFromArgbAndPlatformColours)
{
    struct Case
    {
        const char *name;
        std::unique_ptr<TGPSolidBrush> brush;
        ARGB expected;
    };
    Case cases[] = {
        {"no arguments", std::make_unique<TGPSolidBrush>(), 0xFF000000},
        {"ARGB as given", std::make_unique<TGPSolidBrush>(0x80112233), 0x80112233},
        {"platform none value", std::make_unique<TGPSolidBrush>(TColorValue{0x1FFFFFFF}), 0},
        {"system colour resolved", std::make_unique<TGPSolidBrush>(TColorValue{0xFF000005}), 0xFFFFFFFF},
        {"platform red", std::make_unique<TGPSolidBrush>(TColorValue{0x0000FF}), 0xFFFF0000},
    };
    for (Case &c : cases) {
        ARGB color = 1;
        EXPECT_EQ(c.brush->GetColor(color), Ok) << c.name;
        EXPECT_EQ(color, c.expected) << c.name;
    }
    TGPSolidBrush brush;
    brush.SetColor(TColorValue{0xFF0000});
    ARGB color = 0;
    brush.GetColor(color);
    EXPECT_EQ(color, 0xFF0000FFu);
}

TEST(MyGDIPOBJBrush, PlainBrushAndCloneResults)
{
    TGPBrush plain;
    EXPECT_EQ(plain.GetLastStatus(), NotImplemented);

    // A clone is a plain brush of the same kind, starting with the source's kept status.
    TGPLinearGradientBrush gradient(GpPt(0, 0), GpPt(10, 0), 0xFF000000, 0xFFFFFFFF);
    EXPECT_EQ(gradient.GetBlend(nullptr, nullptr, 0), InvalidParameter);
    const std::unique_ptr<TGPBrush> copy = gradient.Clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(dynamic_cast<TGPLinearGradientBrush *>(copy.get()), nullptr);
    EXPECT_EQ(copy->GetLastStatus(), InvalidParameter);
    EXPECT_EQ(copy->GetType(), BrushTypeLinearGradient);

    TGPHatchBrush empty;
    EXPECT_EQ(empty.GetLastStatus(), Ok);
    EXPECT_EQ(empty.GetType(), static_cast<BrushType>(-1));
    EXPECT_NE(empty.GetLastStatus(), Ok);
}

TEST(MyGDIPOBJBrush, LinearGradientFromPlatformRectangleAndColours)
{
    TGPLinearGradientBrush brush(TRect{10, 20, 30, 60}, TColor{0x0000FF}, TColor{0x1FFFFFFF},
                                 LinearGradientModeHorizontal);
    EXPECT_EQ(brush.GetLastStatus(), Ok);
    ARGB first = 1, second = 1;
    EXPECT_EQ(brush.GetLinearColors(first, second), Ok);
    EXPECT_EQ(first, 0xFFFF0000u);
    EXPECT_EQ(second, 0u);
    IRectF rect;
    EXPECT_EQ(brush.GetRectangle(rect), Ok);
    ASSERT_TRUE(rect);
    EXPECT_NEAR(rect->GetX(), 10, 0.01f);
    EXPECT_NEAR(rect->GetY(), 20, 0.01f);
    EXPECT_NEAR(rect->GetWidth(), 20, 0.01f);
    EXPECT_NEAR(rect->GetHeight(), 40, 0.01f);

    // Without a handle the colours stay as they were and nothing is delivered.
    TGPLinearGradientBrush empty;
    ARGB kept1 = 7, kept2 = 8;
    EXPECT_NE(empty.GetLinearColors(kept1, kept2), Ok);
    EXPECT_EQ(kept1, 7u);
    EXPECT_EQ(kept2, 8u);
    IRectF none = std::make_shared<TRectF>();
    EXPECT_NE(empty.GetRectangle(none), Ok);
    EXPECT_FALSE(none);

    ARGB colors[2] = {};
    REAL positions[2] = {};
    EXPECT_EQ(brush.GetInterpolationColors(colors, positions, 0), InvalidParameter);
    EXPECT_EQ(brush.SetInterpolationColors(colors, positions, 0), InvalidParameter);
}

TEST(MyGDIPOBJBrush, SurroundColoursOfPathGradient)
{
    const TGPPointF square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    TGPPathGradientBrush brush(square, 4);
    ASSERT_EQ(brush.GetLastStatus(), Ok);

    struct Case
    {
        INT given;
        Status status;
        INT countAfter;
    };
    const ARGB colors[5] = {0xFF110000, 0xFF220000, 0xFF330000, 0xFF440000, 0xFF550000};
    const Case cases[] = {{3, Ok, 3}, {4, Ok, 4}, {5, InvalidParameter, 5}};
    for (const Case &c : cases) {
        INT count = c.given;
        EXPECT_EQ(brush.SetSurroundColors(colors, count), c.status) << c.given;
        EXPECT_EQ(count, c.countAfter) << c.given;
    }
    INT nilCount = 1;
    EXPECT_EQ(brush.SetSurroundColors(nullptr, nilCount), InvalidParameter);

    ARGB read[4] = {};
    INT tooFew = 1;
    EXPECT_EQ(brush.GetSurroundColors(read, tooFew), InsufficientBuffer);
    INT room = 4;
    EXPECT_EQ(brush.GetSurroundColors(read, room), Ok);
    EXPECT_EQ(read[0], colors[0]);

    EXPECT_EQ(brush.SetSurroundColor(TColorValue{0x10FFFFFF}), Ok);
    INT one = 4;
    EXPECT_EQ(brush.GetSurroundColors(read, one), Ok);
    EXPECT_EQ(read[0], 0u);

    EXPECT_EQ(brush.SetGraphicsPath(nullptr), InvalidParameter);
    EXPECT_EQ(brush.GetGraphicsPath(nullptr), InvalidParameter);
}

TEST(MyGDIPOBJPen, ColourAndBrushOfPens)
{
    TGPHatchBrush hatch(HatchStyleCross, 0xFF102030, 0xFF405060);
    TGPPen hatchPen(&hatch, 2.0f);
    ARGB color = 5;
    EXPECT_EQ(hatchPen.GetColor(color), WrongState);
    EXPECT_EQ(color, 5u);
    EXPECT_EQ(hatchPen.GetLastStatus(), Ok);

    const std::unique_ptr<TGPBrush> brush = hatchPen.GetBrush();
    auto *asHatch = dynamic_cast<TGPHatchBrush *>(brush.get());
    ASSERT_NE(asHatch, nullptr);
    EXPECT_EQ(asHatch->GetHatchStyle(), HatchStyleCross);
    ARGB fore = 0, back = 0;
    asHatch->GetForegroundColor(fore);
    asHatch->GetBackgroundColor(back);
    EXPECT_EQ(fore, 0xFF102030u);
    EXPECT_EQ(back, 0xFF405060u);

    TGPPen solidPen(0xFF00FF00, 1.0f);
    EXPECT_EQ(solidPen.GetColor(color), Ok);
    EXPECT_EQ(color, 0xFF00FF00u);
    EXPECT_NE(dynamic_cast<TGPSolidBrush *>(solidPen.GetBrush().get()), nullptr);

    // The clone's status is stored in the source and handed to the copy.
    const auto copy = solidPen.Clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetLastStatus(), Ok);
    EXPECT_FLOAT_EQ(copy->GetWidth(), 1.0f);

    REAL compound[2] = {};
    EXPECT_EQ(solidPen.GetCompoundArray(compound, 0), InvalidParameter);
    EXPECT_EQ(solidPen.GetCustomStartCap(nullptr), InvalidParameter);
}

TEST(MyGDIPOBJPen, CustomCapGoesIntoTheGivenObject)
{
    TGPPen pen(0xFF000000, 1.0f);
    TGPAdjustableArrowCap arrow(4.0f, 3.0f, true);
    ASSERT_EQ(arrow.GetLastStatus(), Ok);
    EXPECT_EQ(pen.SetCustomEndCap(&arrow), Ok);

    TGPCustomLineCap received;
    EXPECT_EQ(received.GetLastStatus(), Ok);
    EXPECT_EQ(pen.GetCustomEndCap(&received), Ok);
    const auto copy = received.Clone();
    EXPECT_TRUE(copy);

    // A nil cap reaches the flat interface as a null handle; the pen's own status answers.
    const Status removed = pen.SetCustomEndCap(nullptr);
    EXPECT_EQ(pen.GetLastStatus(), removed);
    TGPCustomLineCap none;
    EXPECT_FALSE(none.Clone());
    EXPECT_NE(none.GetLastStatus(), Ok);
}

TEST(MyGDIPOBJImage, BitmapCopiesAndCloneResults)
{
    TGPBitmap source(8, 8, PixelFormat32bppARGB);
    source.SetPixel(3, 4, 0xFF123456);
    ARGB unused = 0;
    EXPECT_NE(source.GetPixel(-1, -1, unused), Ok);

    // A whole copy leaves the source's kept failure alone.
    TGPBitmap copy(&source);
    EXPECT_EQ(copy.GetLastStatus(), Ok);
    EXPECT_EQ(PixelAt(copy, 3, 4), 0xFF123456u);
    EXPECT_EQ(copy.GetPixelFormat(), PixelFormat32bppARGB);
    TGPBitmap converted(&source, PixelFormat24bppRGB);
    EXPECT_EQ(converted.GetPixelFormat(), PixelFormat24bppRGB);

    // A float area clone gives nothing while a failure is kept.
    EXPECT_FALSE(source.Clone(TGPRectF{0, 0, 4, 4}, PixelFormat32bppARGB));
    EXPECT_NE(source.GetLastStatus(), Ok);
    EXPECT_TRUE(source.Clone(TGPRectF{0, 0, 4, 4}, PixelFormat32bppARGB));

    // An integer area clone stores its status directly.
    EXPECT_FALSE(source.Clone(TGPRect{50, 50, 4, 4}, PixelFormat32bppARGB));
    const auto area = source.Clone(TGPRect{2, 2, 4, 4}, PixelFormat32bppARGB);
    ASSERT_TRUE(area);
    EXPECT_EQ(source.GetLastStatus(), Ok);
    EXPECT_EQ(PixelAt(*area, 1, 2), 0xFF123456u);

    // A plain clone starts with the source's kept status.
    source.GetPixel(-1, -1, unused);
    const auto image = source.Clone();
    ASSERT_TRUE(image);
    EXPECT_NE(image->GetLastStatus(), Ok);
    EXPECT_EQ(image->GetWidth(), 8u);

    TGPTextureBrush texture(&source);
    const auto tile = texture.GetImage();
    ASSERT_TRUE(tile);
    EXPECT_EQ(tile->GetWidth(), 8u);
}

TEST(MyGDIPOBJImage, EncodersByMimeType)
{
    UINT count = 0, size = 0;
    ASSERT_EQ(GetImageEncodersSize(count, size), Ok);
    ASSERT_GT(count, 0u);
    std::vector<BYTE> buffer(size);
    auto *encoders = reinterpret_cast<ImageCodecInfo *>(buffer.data());
    ASSERT_EQ(GetImageEncoders(count, size, encoders), Ok);
    bool png = false;
    for (UINT i = 0; i < count; ++i)
        if (QString::fromUtf16(encoders[i].MimeType) == QLatin1String("image/png"))
            png = IsEqualGUID(encoders[i].Clsid, CodecClsidPNG);
    EXPECT_TRUE(png);
}
