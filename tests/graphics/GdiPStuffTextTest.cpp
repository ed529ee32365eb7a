// Text measuring, drawing and ring breaking of the drawing surface. Expected widths come from
// the font files through Qt's own font engine; pixels are read at chosen points.

#include "FontTestEnvironment.h"
#include "GdiPStuffText.h"
#include "HatchFill.h"

#include <QImage>

#include <atomic>
#include <cmath>
#include <thread>

namespace {

using namespace texttest;

const auto *const environment = ::testing::AddGlobalTestEnvironment(new FontTestEnvironment);

struct PixelSurface
{
    explicit PixelSurface(INT size = 200) : bitmap(size, size, PixelFormat32bppARGB), graphics(&bitmap)
    {
        graphics.Clear(0xFFFFFFFF);
    }
    TGPBitmap bitmap;
    TMyGraphics graphics;
};

ARGB PixelAt(TGPBitmap &bitmap, INT x, INT y)
{
    ARGB color = 0;
    bitmap.GetPixel(x, y, color);
    return color;
}

TEST(GdiPStuffText, FindLastBreakPosBreaksBeforeBlanksAndOpeningSigns)
{
    struct Case
    {
        const char16_t *text;
        int32_t expected;
    };
    const Case cases[] = {
        {u"abc", 0},       {u"", 0},          {u"ab-cd", 3},      {u"ab cd", 2},    {u"ab(cd", 2},
        {u"ab cd)ef", 6},  {u"ab€cd", 3},     {u"ab$cd", 2},      {u"a°b", 2},      {u"a{b<c", 3},
        {u"a-b c", 3},     {u"x?y!z", 4},     {u"end ", 3},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindLastBreakPos(QString::fromUtf16(c.text)), c.expected) << QString::fromUtf16(c.text).toStdString();
}

TEST(GdiPStuffText, CircularArcRunsAcrossZeroDegrees)
{
    EXPECT_FLOAT_EQ(CircularArcDegrees(200, 340), 220);
    EXPECT_FLOAT_EQ(CircularArcDegrees(200, -20), 220);
    EXPECT_FLOAT_EQ(CircularArcDegrees(90, 0), 90);
}

class RingLineTest : public ::testing::Test
{
protected:
    PixelSurface surface;
    TGPFont font{QStringLiteral("DejaVu Sans"), 20, FontStyleRegular, UnitPixel};

    // Room for the first characters of Text and half of the next one.
    float RoomFor(const QString &Text, int Count)
    {
        float sum = 0;
        for (int i = 0; i < Count; ++i)
            sum += surface.graphics.TextWidth(&font, QString(Text.at(i)));
        return sum + surface.graphics.TextWidth(&font, QString(Text.at(Count))) / 2;
    }
};

TEST_F(RingLineTest, WrapBreaksAtTheLastBreakSign)
{
    struct Case
    {
        const char16_t *text;
        int fitting;
        const char16_t *line;
        int32_t next;
    };
    const Case cases[] = {
        {u"abc-defgh", 6, u"abc-", 4}, // the hyphen stays on the outer ring
        {u"abc defgh", 6, u"abc", 4},  // the blank is skipped
        {u"abc (defg", 6, u"abc ", 4}, // the bracket starts the next ring
        {u"abcdefgh", 4, u"abcd", 4},  // no break sign: cut where it did not fit
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        std::vector<TTextLine> lines;
        int32_t index = 0;
        FillRingLine(surface.graphics, &font, nullptr, lines, true, RoomFor(text, c.fitting), index, text);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].tlText, QString::fromUtf16(c.line));
        EXPECT_EQ(index, c.next);
        float sum = 0;
        for (qsizetype i = 0; i < lines[0].tlText.size(); ++i)
            sum += lines[0].tlWidths[static_cast<size_t>(i)];
        EXPECT_NEAR(lines[0].tlLength, sum, 1e-3);
    }
}

TEST_F(RingLineTest, WithoutWrapTheLineEndsInAnEllipsisAndTheParagraphIsSkipped)
{
    const QString text = QStringLiteral("abcdefgh\rxyz");
    const float room = RoomFor(text, 4);
    std::vector<TTextLine> lines;
    int32_t index = 0;
    FillRingLine(surface.graphics, &font, nullptr, lines, false, room, index, text);
    FillRingLine(surface.graphics, &font, nullptr, lines, false, room, index, text);
    FillRingLine(surface.graphics, &font, nullptr, lines, false, room, index, text);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].tlText, QStringLiteral("abc\u2026"));
    EXPECT_NEAR(lines[0].tlWidths[3], surface.graphics.TextWidth(&font, QStringLiteral("\u2026")), 1e-3);
    EXPECT_TRUE(lines[1].tlText.isEmpty()); // the carriage return ends the next ring
    EXPECT_EQ(lines[2].tlText, QStringLiteral("xyz"));
    EXPECT_EQ(index, text.size());

    // Not even one character fits: nothing to replace, the paragraph is still skipped.
    std::vector<TTextLine> none;
    int32_t start = 0;
    FillRingLine(surface.graphics, &font, nullptr, none, false, 1.0f, start, text);
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(none[0].tlText.isEmpty());
    EXPECT_EQ(start, 8);
}

TEST(GdiPStuffText, MeasuredWidthsAreTheFontsAdvancesOnBothSurfaces)
{
    const QString text = QStringLiteral("Zovan Visitenkarten");
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    TMyGraphics millimetres(&image, false, false);
    PixelSurface pixels;
    for (const FontFile &file : {DejaVuSans, LiberationSans}) {
        const QRawFont raw = designFont(file);
        const TGPFontFamily family(QString::fromLatin1(file.family));
        for (const float size : {8.0f, 35.28f, 120.0f}) {
            SCOPED_TRACE(std::string(file.family) + " " + std::to_string(size));
            const double expected = designAdvance(raw, text) * size / raw.unitsPerEm();
            // On the millimetre surface a font of size × Faktor millimetres is size world units.
            EXPECT_NEAR(millimetres.TextSize(text, &family, size, FontStyleRegular).Width, expected,
                        0.02 * size / 10 + 0.05);
            const TGPFont font(&family, size, FontStyleRegular, UnitPixel);
            EXPECT_NEAR(pixels.graphics.TextSize(text, &font).Width, expected, 0.05);
        }
    }
}

TEST(GdiPStuffText, WholePointSizesMeasureInWholeNumbers)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    TMyGraphics millimetres(&image, false, false);
    const TGPFontFamily family(QStringLiteral("DejaVu Sans"));
    const TGPSize size = millimetres.TextSize(QStringLiteral("Wasserweg"), &family, 10, FontStyleRegular);
    const TGPSizeF exact = millimetres.TextSize(QStringLiteral("Wasserweg"), &family, PointsToMM10(10),
                                                FontStyleRegular);
    EXPECT_EQ(size.Width, static_cast<INT>(std::ceil(exact.Width)));
    EXPECT_EQ(size.Height, static_cast<INT>(std::ceil(exact.Height)));
}

TEST(GdiPStuffText, TextWidthMeasuresBlanksAndGivesEachCharacterItsWidth)
{
    PixelSurface surface;
    const TGPFont font(QStringLiteral("Liberation Sans"), 30, FontStyleRegular, UnitPixel);
    EXPECT_GT(surface.graphics.TextWidth(&font, QStringLiteral("   ")), 10.0f);

    std::vector<float> widths;
    const float whole = surface.graphics.TextWidth(&font, QStringLiteral("a b"), widths);
    ASSERT_EQ(widths.size(), 3u);
    EXPECT_FLOAT_EQ(widths[1], surface.graphics.TextSize(QStringLiteral("l"), &font).Width);
    EXPECT_FLOAT_EQ(widths[0], surface.graphics.TextSize(QStringLiteral("a"), &font).Width);
    EXPECT_FLOAT_EQ(whole, surface.graphics.TextSize(QStringLiteral("a b"), &font).Width);
}

TEST(GdiPStuffText, AlignmentOverloadLeavesItsAlignmentsInTheSharedFormat)
{
    PixelSurface surface;
    const TGPFont font(QStringLiteral("DejaVu Sans"), 16, FontStyleRegular, UnitPixel);
    const TGPRectF box = surface.graphics.DrawString(QStringLiteral("Ab"), &font, 0xFF000000, TGPRectF{0, 0, 200, 100},
                                                     StringAlignmentCenter, StringAlignmentFar);
    EXPECT_EQ(GPTypographicFormat()->GetAlignment(), StringAlignmentCenter);
    EXPECT_EQ(GPTypographicFormat()->GetLineAlignment(), StringAlignmentFar);
    EXPECT_NEAR(box.X + box.Width / 2, 100, 0.5);
    EXPECT_NEAR(box.Y + box.Height, 100, 0.5);
}

TEST(GdiPStuffText, CenteredTextFillsItsBackgroundOnlyWhenAsked)
{
    const TGPFont font(QStringLiteral("DejaVu Sans"), 40, FontStyleRegular, UnitPixel);
    for (const ARGB background : {ARGB(0), ARGB(0xFFFF0000)}) {
        PixelSurface surface;
        const TGPRectF box = surface.graphics.DrawStringCentered(QStringLiteral("ii"), &font, 0xFF000000, 100, 100,
                                                                 background);
        ASSERT_GT(box.Width, 4);
        const ARGB corner = PixelAt(surface.bitmap, static_cast<INT>(box.X + 1), static_cast<INT>(box.Y + 1));
        EXPECT_EQ(corner, background ? background : 0xFFFFFFFF);
    }
}

TEST(GdiPStuffText, WideTextStartsTheFirstRowOneTextHeightDown)
{
    PixelSurface surface;
    const TGPFont font(QStringLiteral("DejaVu Sans"), 20, FontStyleRegular, UnitPixel);
    TTxtPos pos;
    surface.graphics.GetMultiTextPos(&font, TGPRectF{10, 20, 30, 200}, QStringList{QStringLiteral("Breitenberg")},
                                     StringAlignmentNear, StringAlignmentNear, 0, 12, pos);
    ASSERT_EQ(pos.size(), 1u);
    EXPECT_FLOAT_EQ(pos[0].X, 10);
    EXPECT_FLOAT_EQ(pos[0].Y, 32);
}

TEST(GdiPStuffText, CircularTextAddsOneOutlinePerCharacterOrNothingOnASmallCircle)
{
    PixelSurface surface;
    const TGPFont font(QStringLiteral("DejaVu Sans"), 14, FontStyleRegular, UnitPixel);
    TGPGraphicsPath path;
    surface.graphics.DrawCircularText(&font, GPBrush(), TGPRectF{0, 0, 200, 200}, QStringLiteral("ABC"), 200, 340,
                                      StringAlignmentCenter, false, false, &path);
    const INT count = path.GetPointCount();
    std::vector<BYTE> types(static_cast<size_t>(count));
    path.GetPathTypes(types.data(), count);
    EXPECT_EQ(std::count_if(types.begin(), types.end(), [](BYTE b) { return (b & PathPointTypePathMarker) != 0; }),
              3);
    TGPRectF bounds{0, 0, 0, 0};
    path.GetBounds(bounds);
    // Relative to the circle's centre, inside the circle of radius 100.
    EXPECT_GT(bounds.X, -100);
    EXPECT_LT(bounds.X + bounds.Width, 100);

    TGPMatrix after;
    surface.graphics.GetTransform(&after);
    EXPECT_TRUE(after.IsIdentity());

    surface.graphics.DrawCircularText(&font, GPBrush(), TGPRectF{0, 0, 20, 20}, QStringLiteral("ABC"), 200, 340,
                                      StringAlignmentCenter, false, false, &path);
    EXPECT_EQ(path.GetPointCount(), 0);
}

TEST(GdiPStuffText, RotatedTextRestoresTheTransform)
{
    PixelSurface surface;
    const TGPFont font(QStringLiteral("DejaVu Sans"), 20, FontStyleRegular, UnitPixel);
    const TGPRectF box = surface.graphics.DrawRotateText(&font, 0xFF000000, QStringLiteral("Hallo"),
                                                         TGPRectF{50, 50, 100, 100}, StringAlignmentCenter,
                                                         StringAlignmentCenter, 90);
    EXPECT_GT(box.Width, box.Height); // measured unrotated
    TGPMatrix after;
    surface.graphics.GetTransform(&after);
    EXPECT_TRUE(after.IsIdentity());
    // Turned by 90 degrees the text runs down the middle column, not along the middle row.
    int inkInColumn = 0, inkInRow = 0;
    for (INT i = 55; i < 145; ++i) {
        inkInColumn += PixelAt(surface.bitmap, 100, i) != 0xFFFFFFFF ? 1 : 0;
        inkInRow += PixelAt(surface.bitmap, i, 100) != 0xFFFFFFFF ? 1 : 0;
    }
    EXPECT_GT(inkInColumn, inkInRow);
}

} // namespace

namespace {

TEST(GdiPStuffText, FontSizeOfBoxedTextCountsOnlyOnPixelSurfaces)
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    TMyGraphics millimetres(&image, true, false);
    const TGPRectF out{0, 0, 150, 150};
    const TGPRectF small = millimetres.DrawText(QStringLiteral("Mitte"), out, ARGB(0xFF000000), 5);
    const TGPRectF large = millimetres.DrawText(QStringLiteral("Mitte"), out, ARGB(0xFF000000), 50);
    EXPECT_FLOAT_EQ(small.Width, large.Width);

    PixelSurface pixels;
    const TGPRectF pixelSmall = pixels.graphics.DrawText(QStringLiteral("Mitte"), out, ARGB(0xFF000000), 10);
    const TGPRectF pixelLarge = pixels.graphics.DrawText(QStringLiteral("Mitte"), out, ARGB(0xFF000000), 20);
    EXPECT_NEAR(pixelLarge.Width, 2 * pixelSmall.Width, 1.0);
}

TEST(GdiPStuffText, TextDrawsAndMeasuresOnFourThreadsAtOnce)
{
    const QString text = QStringLiteral("Gleichzeitig");
    PixelSurface reference;
    const TGPFont referenceFont(QStringLiteral("DejaVu Sans"), 18, FontStyleRegular, UnitPixel);
    const float expected = reference.graphics.TextSize(text, &referenceFont).Width;
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] {
            {
                PixelSurface surface(64);
                const TGPFont font(QStringLiteral("DejaVu Sans"), 18, FontStyleRegular, UnitPixel);
                for (int i = 0; i < 40; ++i) {
                    const auto align = static_cast<StringAlignment>((i + t) % 3);
                    surface.graphics.DrawString(text, &font, 0xFF000000, TGPRectF{0, 0, 64, 64}, align, align);
                    if (std::abs(surface.graphics.TextSize(text, &font).Width - expected) > 1e-3f)
                        ++mismatches;
                    if (TGPStringFormat::GenericDefault() != TGPStringFormat::GenericDefault())
                        ++mismatches;
                }
            }
            DoneThreadGdiPStuff();
        });
    for (std::thread &thread : threads)
        thread.join();
    EXPECT_EQ(mismatches.load(), 0);
}

} // namespace

namespace {

TEST(GdiPStuffText, HatchBoxesStandBeforeEveryWord)
{
    PixelSurface surface;
    const TGPFont font(QStringLiteral("DejaVu Sans"), 20, FontStyleRegular, UnitPixel);
    TGPGraphicsPath path;
    DrawMultiColorText(surface.graphics, &font, 0xFF000000, TGPRectF{0, 0, 200, 200},
                       QStringList{QStringLiteral("Rot"), QStringLiteral("Blau")}, TGPColors{0xFFFF0000, 0xFF0000FF},
                       {HatchStyleSolidFill, HatchStyleSolidFill}, StringAlignmentNear, StringAlignmentNear, -1,
                       false, &path);
    const TGPSizeF mm = surface.graphics.TextSize(QStringLiteral("mm"), &font);
    // The first box: (0.3 q, 0.1 h) to (1.1 q, 0.9 h) of the first word's place.
    const ARGB centre =
        PixelAt(surface.bitmap, static_cast<INT>(0.7f * mm.Width), static_cast<INT>(0.5f * mm.Height));
    EXPECT_EQ(centre, 0xFFFF0000u);
    EXPECT_GT(path.GetPointCount(), 8);
}

} // namespace
