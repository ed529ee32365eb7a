#include "GdiPStuffTestSupport.h"

#include "Exceptions.h"
#include "Filer.h"
#include "GPExtPen.h"
#include "Stream.h"

#include <thread>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiPStuffEnvironment);

constexpr ARGB A = 0xFF0000AA, B = 0xFF0000BB, C = 0xFF0000CC, D = 0xFF0000DD;

} // namespace

TEST(GdiPStuffUtils, UnitConversions)
{
    EXPECT_FLOAT_EQ(PointsToMM10(72), 254.0f);
    EXPECT_NEAR(PointsToMM10(10), 35.27778f, 1e-4f);
    // No screen in the tests: 96 dpi.
    EXPECT_NEAR(PointsToPixels(10), 13.33333f, 1e-4f);
}

TEST(GdiPStuffUtils, Luminance)
{
    struct Case
    {
        ARGB color;
        int32_t luminance;
    } cases[] = {{0xFFFFFFFF, 255}, {0xFFFF0000, 76}, {0xFF00FF00, 150}, {0xFF0000FF, 27}, {0x00000000, 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(ColorLuminance(c.color), c.luminance) << std::hex << c.color;
        const uint8_t pixel[4] = {GpColorBlue(c.color), GpColorGreen(c.color), GpColorRed(c.color), 0};
        EXPECT_EQ(PixelLuminance(pixel), c.luminance) << std::hex << c.color;
    }
}

TEST(GdiPStuffUtils, FontStyleNames)
{
    struct Case
    {
        int32_t style;
        const char *name;
    } cases[] = {{0, "Standard"}, {1, "Fett"},           {2, "Kursiv"},   {3, "Fett Kursiv"},
                 {4, "Unterstrichen"}, {8, "Durchgestrichen"}, {5, "Standard"}, {-1, "Standard"}};
    for (const Case &c : cases)
        EXPECT_EQ(FontStyleName(c.style), QString::fromUtf8(c.name)) << c.style;
}

TEST(GdiPStuffUtils, PlatformStylesKeepOnlyBoldAndItalic)
{
    EXPECT_EQ(GpStyleFromFontStyles({fsBold, fsUnderline}), 1);
    EXPECT_EQ(GpStyleFromFontStyles({fsItalic, fsStrikeOut}), 2);
    EXPECT_EQ(GpStyleFromFontStyles({fsBold, fsItalic}), 3);
    EXPECT_EQ(GpStyleFromFontStyles({}), 0);
}

TEST(GdiPStuffUtils, ColourListOperations)
{
    struct Case
    {
        const char *what;
        std::function<void(TGPColors &)> op;
        TGPColors result;
    } cases[] = {
        {"move 0 to 2", [](TGPColors &c) { GpColorsMove(c, 0, 2); }, {B, C, A, D}},
        {"move 3 to 0", [](TGPColors &c) { GpColorsMove(c, 3, 0); }, {D, A, B, C}},
        {"delete last", [](TGPColors &c) { GpColorsDelete(c, 3); }, {A, B, C}},
        {"delete first", [](TGPColors &c) { GpColorsDelete(c, 0); }, {B, C, D}},
        {"insert at 1", [](TGPColors &c) { GpColorsInsert(c, 0x12345678, 1); }, {A, 0x12345678, B, C, D}},
        {"insert at end", [](TGPColors &c) { GpColorsInsert(c, 0x1, 4); }, {A, B, C, D, 0x1}},
        {"add", [](TGPColors &c) { GpColorsAdd(c, 0x2); }, {A, B, C, D, 0x2}},
    };
    for (const Case &c : cases) {
        TGPColors colors{A, B, C, D};
        c.op(colors);
        EXPECT_EQ(colors, c.result) << c.what;
    }
}

TEST(GdiPStuffUtils, ColourListRecord)
{
    // Count 2 (Int8), FF000000 as an 8-byte integer, 00FFFFFF as a 4-byte integer.
    const QByteArray expected = Hex("0202"
                                    "13000000FF00000000"
                                    "04FFFFFF00");
    TMemoryStream stream;
    {
        TWriter writer(stream);
        WriteGpColors(writer, {0xFF000000, 0x00FFFFFF});
    }
    EXPECT_EQ(stream.Bytes().toHex(), expected.toHex());

    stream.SetPosition(0);
    TReader reader(stream);
    TGPColors colors;
    ReadGpColors(reader, colors);
    EXPECT_EQ(colors, (TGPColors{0xFF000000, 0x00FFFFFF}));
}

TEST(GdiPStuffUtils, PointArrayRecord)
{
    // Count 1, then X 1.0 and Y -2.0 as 10-byte extended floats.
    const QByteArray expected = Hex("0201"
                                    "05" "0000000000000080FF3F"
                                    "05" "000000000000008000C0");
    TMemoryStream stream;
    {
        TWriter writer(stream);
        WritePointFArray(writer, {GpPointF(1, -2)});
    }
    EXPECT_EQ(stream.Bytes().toHex(), expected.toHex());

    stream.SetPosition(0);
    TReader reader(stream);
    TTxtPos points;
    ReadPointFArray(reader, points);
    ASSERT_EQ(points.size(), 1u);
    EXPECT_FLOAT_EQ(points[0].X, 1);
    EXPECT_FLOAT_EQ(points[0].Y, -2);
}

TEST(GdiPStuffUtils, RecordWithAnImpossibleCountIsRefused)
{
    // Count 1000 but only one colour follows.
    TMemoryStream stream;
    stream.WriteBuffer(Hex("03E8030400000000"));
    stream.SetPosition(0);
    TReader reader(stream);
    TGPColors colors;
    EXPECT_THROW(ReadGpColors(reader, colors), EReadError);
}

TEST(GdiPStuffShared, StartUpSettings)
{
    ARGB color = 0;
    GPPen()->GetColor(color);
    EXPECT_EQ(color, 0xFF000000u);
    EXPECT_FLOAT_EQ(GPPen()->GetWidth(), 1);
    GPWhiteBrush()->GetColor(color);
    EXPECT_EQ(color, 0xFFFFFFFFu);
    GPGrayBrush()->GetColor(color);
    EXPECT_EQ(color, 0xFF808080u);
    EXPECT_EQ(GPCheckerBrush()->GetHatchStyle(), HatchStyleLargeCheckerBoard);
    EXPECT_EQ(GPExtPen()->ExtDashStyle(), edsSolid);
}

TEST(GdiPStuffShared, SharedPenSetup)
{
    SetupSharedPen(0x80112233, DashStyleDot, 3);
    ARGB color = 0;
    GPPen()->GetColor(color);
    EXPECT_EQ(color, 0x80112233u);
    EXPECT_FLOAT_EQ(GPPen()->GetWidth(), 3);
    EXPECT_EQ(GPPen()->GetDashStyle(), DashStyleDot);
    EXPECT_EQ(GPPen()->GetDashCap(), DashCapFlat);
    // A platform colour 0x00BBGGRR comes out opaque.
    SetupSharedPen(TColorValue{0x00332211}, DashStyleSolid, 1);
    GPPen()->GetColor(color);
    EXPECT_EQ(color, 0xFF112233u);
}

TEST(GdiPStuffShared, EachThreadDrawsWithItsOwnSet)
{
    TGPSolidBrush *mainBrush = GPBrush();
    mainBrush->SetColor(0xFF00FF00);
    constexpr int ThreadCount = 4;
    std::vector<TGPSolidBrush *> seen(ThreadCount);
    std::vector<ARGB> drawn(ThreadCount);
    std::vector<std::thread> threads;
    for (int i = 0; i < ThreadCount; ++i) {
        threads.emplace_back([&, i] {
            TGPSolidBrush *brush = GPBrush();
            seen[i] = brush;
            const ARGB mine = 0xFF000000 | static_cast<ARGB>(i + 1);
            TGPBitmap bitmap(8, 8);
            TGPGraphics graphics(&bitmap);
            for (int round = 0; round < 50; ++round) {
                brush->SetColor(mine);
                graphics.FillRectangle(brush, 0, 0, 8, 8);
            }
            drawn[i] = PixelAt(bitmap, 4, 4);
            DoneThreadGdiPStuff();
        });
    }
    for (std::thread &t : threads)
        t.join();
    for (int i = 0; i < ThreadCount; ++i) {
        EXPECT_NE(seen[i], mainBrush);
        EXPECT_EQ(drawn[i], 0xFF000000 | static_cast<ARGB>(i + 1));
    }
    ARGB color = 0;
    GPBrush()->GetColor(color);
    EXPECT_EQ(color, 0xFF00FF00u);
}
