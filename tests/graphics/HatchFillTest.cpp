#include "HatchFill.h"
#include "Exceptions.h"
#include "Filer.h"
#include "MyGDIPOBJTestSupport.h"

#include <QByteArray>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <functional>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

constexpr ARGB White = 0xFFFFFFFF;
constexpr ARGB Black = 0xFF000000;
constexpr ARGB Red = 0xFFFF0000;

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray Written(const TGPHatchInfo &info)
{
    TMemoryStream stream;
    TWriter writer(stream);
    info.Write(writer);
    return stream.Bytes();
}

// Runs read on a reader over the bytes; answers whether the whole record was taken.
bool ReadAll(const QByteArray &bytes, const std::function<void(TReader &)> &read)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes);
    stream.Seek(0, soBeginning);
    TReader reader(stream);
    read(reader);
    return reader.BytesLeft() == 0;
}

// Fills a white bitmap through the callback and answers it.
std::unique_ptr<TGPBitmap> Painted(INT size, const std::function<void(TGPGraphics &)> &paint,
                                   ARGB ground = White)
{
    auto bitmap = std::make_unique<TGPBitmap>(size, size, PixelFormat32bppARGB);
    TGPGraphics graphics(bitmap.get());
    graphics.Clear(ground);
    paint(graphics);
    return bitmap;
}

bool IsFore(TGPBitmap &bitmap, INT x, INT y)
{
    return SameColor(PixelAt(bitmap, x, y), Black, 60);
}

} // namespace

TEST(HatchFill, CurrentRecordIsByteExactBothWays)
{
    struct Case
    {
        TGPHatchInfo info;
        const char *hex;
    };
    const Case cases[] = {
        // The default: style 3 as Int8, both colours above the Int32 range as Int64.
        {TGPHatchInfo(), "02 03  13 00 BF BF FF 00 00 00 00  13 8C E6 F0 FF 00 00 00 00"},
        // Plain fill with a transparent white foreground; colours that fit Int32 stay Int32.
        {TGPHatchInfo(53, 0x00FFFFFF, 0x12345678), "02 35  04 FF FF FF 00  04 78 56 34 12"},
        {TGPHatchInfo(0, 0x7F000000, 0x80000000), "02 00  04 00 00 00 7F  13 00 00 00 80 00 00 00 00"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Written(c.info).toHex(' '), Hex(c.hex).toHex(' '));
        TGPHatchInfo read(1, 0, 0);
        EXPECT_TRUE(ReadAll(Hex(c.hex), [&](TReader &r) { read.ReadV13(r); }));
        EXPECT_EQ(read, c.info) << c.hex;
    }
}

TEST(HatchFill, EveryStyleReadsBackUnchanged)
{
    for (int32_t style = 0; style <= 53; ++style) {
        TGPHatchInfo read;
        ReadAll(Written(TGPHatchInfo(style, Black, White)), [&](TReader &r) { read.ReadV13(r); });
        EXPECT_EQ(read.HatchStyle(), style);
    }
}

TEST(HatchFill, OlderRecordJoinsAlphaAndPlatformColour)
{
    // Style 5; foreground TColor red (0x0000FF) with alpha 255, background TColor blue
    // (0xFF0000) with alpha 0.
    const QByteArray bytes = Hex("02 05  03 FF 00  03 FF 00  04 00 00 FF 00  02 00");
    TGPHatchInfo info;
    EXPECT_TRUE(ReadAll(bytes, [&](TReader &r) { info.ReadV10(r); }));
    EXPECT_EQ(info, TGPHatchInfo(5, 0xFFFF0000, 0x000000FF));

    THatchInfo old;
    EXPECT_TRUE(ReadAll(bytes, [&](TReader &r) { ReadHatchInfo(r, old); }));
    EXPECT_EQ(old.hiHatchStyle, 5);
    EXPECT_EQ(old.hiForeColor, 0x0000FFu);
    EXPECT_EQ(old.hiForeAlpha, 255);
    EXPECT_EQ(old.hiBackColor, 0xFF0000u);
    EXPECT_EQ(old.hiBackAlpha, 0);

    // The transparent background leaves the gaps of the hatch transparent. The diagonal
    // cross is drawn in GDI+'s two smoothing levels only: its lines take 234 of the fore
    // colour's 255, their fringes 64.
    const auto bitmap = Painted(
        16,
        [&](TGPGraphics &g) {
            HatchFillRect(&g, TGPRectF{0, 0, 16, 16}, info);
        },
        0);
    int lines = 0, fringes = 0, clear = 0;
    for (INT y = 0; y < 16; ++y)
        for (INT x = 0; x < 16; ++x) {
            const int alpha = GpColorAlpha(PixelAt(*bitmap, x, y));
            lines += std::abs(alpha - 234) <= 1;
            fringes += std::abs(alpha - 64) <= 1;
            clear += alpha == 0;
        }
    EXPECT_GT(lines, 0);
    EXPECT_GT(clear, 0);
    EXPECT_EQ(lines + fringes + clear, 256);
}

TEST(HatchFill, StyleOutsideTheTableIsRefusedOnReading)
{
    const char *records[] = {"02 36  02 00  02 00", "02 FF  02 00  02 00", "04 00 00 00 01  02 00  02 00"};
    for (const char *hex : records) {
        TGPHatchInfo info;
        EXPECT_THROW(ReadAll(Hex(hex), [&](TReader &r) { info.ReadV13(r); }), EReadError) << hex;
        EXPECT_EQ(info, TGPHatchInfo());
    }
    const QByteArray old = Hex("02 36  02 00 02 00  02 00 02 00");
    TGPHatchInfo info;
    EXPECT_THROW(ReadAll(old, [&](TReader &r) { info.ReadV10(r); }), EReadError);
    THatchInfo hatch;
    EXPECT_THROW(ReadAll(old, [&](TReader &r) { ReadHatchInfo(r, hatch); }), EReadError);
}

TEST(HatchFill, SolidOnlyWhenBothColoursAreOpaque)
{
    struct Case
    {
        TGPHatchInfo info;
        bool solid;
    };
    const Case cases[] = {
        {TGPHatchInfo(), true},
        {TGPHatchInfo(53, 0xFEFF0000, White), false},
        {TGPHatchInfo(3, Black, 0x00FFFFFF), false},
        {TGPHatchInfo(53, Red, Red), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.info.IsSolidFill(), c.solid)
            << std::hex << c.info.ForeColor() << " " << c.info.BackColor();
}

TEST(HatchFill, PlainStyleWithTransparentWhiteForeground)
{
    const TGPHatchInfo info(53, 0x00FFFFFF, Red);
    const auto rect = Painted(8, [&](TGPGraphics &g) { HatchFillRect(&g, TGPRectF{0, 0, 8, 8}, info); });
    EXPECT_TRUE(SameColor(PixelAt(*rect, 4, 4), Red));

    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF{0, 0, 8, 8});
    const auto filled = Painted(8, [&](TGPGraphics &g) { HatchFillPath(&g, &path, info); });
    EXPECT_TRUE(SameColor(PixelAt(*filled, 4, 4), White));
}

TEST(HatchFill, PathIsFilledWithTheHatchOnlyInside)
{
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF{0, 0, 16, 8});
    const auto bitmap = Painted(16, [&](TGPGraphics &g) {
        HatchFillPath(&g, &path, TGPHatchInfo(HatchStyleHorizontal, Black, Red));
    });
    int fore = 0;
    for (INT y = 0; y < 8; ++y)
        fore += IsFore(*bitmap, 3, y);
    EXPECT_EQ(fore, 1) << "one line in eight rows";
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 3, 12), White));
}

TEST(HatchFill, TextureTurnedBy90DegreesTurnsTheLines)
{
    struct Case
    {
        int32_t style;
        bool rotate;
        int dx, dy; // direction along which a hatch line goes on
    };
    const Case cases[] = {
        {HatchStyleHorizontal, false, 1, 0},        {HatchStyleHorizontal, true, 0, 1},
        {HatchStyleForwardDiagonal, false, 1, 1},   {HatchStyleForwardDiagonal, true, 1, -1},
        {HatchStyleBackwardDiagonal, false, 1, -1}, {HatchStyleBackwardDiagonal, true, 1, 1},
    };
    for (const Case &c : cases) {
        const auto bitmap = Painted(24, [&](TGPGraphics &g) {
            HatchFillRect(&g, TGPRectF{0, 0, 24, 24}, c.style, Black, White, true, c.rotate);
        });
        int fore = 0;
        for (INT y = 8; y < 16; ++y)
            for (INT x = 8; x < 16; ++x) {
                if (!IsFore(*bitmap, x, y))
                    continue;
                ++fore;
                EXPECT_TRUE(IsFore(*bitmap, x + c.dx, y + c.dy))
                    << "style " << c.style << " rotated " << c.rotate << " at " << x << "," << y;
            }
        EXPECT_GT(fore, 0) << "style " << c.style;
    }
}

TEST(HatchFill, CanvasRectangleInDevicePixels)
{
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        HatchFillCanvasRect(painter, TRect{2, 2, 6, 6}, 53, Red, Black);
    }
    EXPECT_EQ(image.pixel(3, 3), Red);
    EXPECT_EQ(image.pixel(5, 5), Red);
    EXPECT_EQ(image.pixel(6, 6), White);
    EXPECT_EQ(image.pixel(1, 3), White);
}
