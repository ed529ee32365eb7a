// Font families, fonts, string formats and the text calls of the object layer. Expected
// metrics and widths come from the font files through Qt's own font engine.

#include "FontTestEnvironment.h"
#include "MyGDIPOBJ.h"

#include <QFont>

namespace {

using namespace texttest;

const auto *const environment = ::testing::AddGlobalTestEnvironment(new FontTestEnvironment);

struct PixelSurface
{
    TGPBitmap bitmap{64, 64, PixelFormat32bppARGB};
    TGPGraphics graphics{&bitmap};
};

TEST(MyGDIPOBJFont, FamilyMetricsAreTheFontsOwnTables)
{
    for (const FontFile &file : {DejaVuSans, LiberationSans}) {
        SCOPED_TRACE(file.family);
        const TableMetrics expected = tableMetrics(designFont(file));
        TGPFontFamily family(QString::fromLatin1(file.family));
        ASSERT_EQ(family.GetLastStatus(), Ok);
        EXPECT_EQ(family.GetEmHeight(FontStyleRegular), expected.unitsPerEm);
        EXPECT_EQ(family.GetCellAscent(FontStyleRegular), expected.winAscent);
        EXPECT_EQ(family.GetCellDescent(FontStyleRegular), expected.winDescent);
        EXPECT_EQ(family.GetLineSpacing(FontStyleRegular), expected.lineSpacing);
        QString name;
        EXPECT_EQ(family.GetFamilyName(name), Ok);
        EXPECT_EQ(name, QString::fromLatin1(file.family));
    }
}

TEST(MyGDIPOBJFont, MissingFamilyIsReportedAndAFontOfItFallsBackToSansSerif)
{
    TGPFontFamily missing(QStringLiteral("Keine Solche Schrift"));
    EXPECT_EQ(missing.GetLastStatus(), FontFamilyNotFound);
    EXPECT_FALSE(missing.IsAvailable());
    EXPECT_FALSE(missing.IsStyleAvailable(FontStyleRegular));

    TGPFont font(QStringLiteral("Keine Solche Schrift"), 12, FontStyleBold, UnitPixel);
    EXPECT_EQ(font.GetLastStatus(), Ok);
    TGPFontFamily family;
    ASSERT_EQ(font.GetFamily(&family), Ok);
    QString name, sansName;
    family.GetFamilyName(name);
    TGPFontFamily::GenericSansSerif()->GetFamilyName(sansName);
    EXPECT_EQ(name, sansName);
    EXPECT_EQ(font.GetStyle(), FontStyleBold);
    EXPECT_EQ(font.GetFamily(nullptr), InvalidParameter);
}

TEST(MyGDIPOBJFont, FontFromPlatformFontTakesPixelsOrScaledMillimetres)
{
    QFont tenPoint(QStringLiteral("DejaVu Sans"));
    tenPoint.setPointSize(10);
    tenPoint.setBold(true);
    tenPoint.setUnderline(true);
    TGPFont scaled(tenPoint, 0.1f);
    EXPECT_NEAR(scaled.GetSize(), 10 * 254.0 / 72 * 0.1, 1e-4);
    EXPECT_EQ(scaled.GetUnit(), UnitMillimeter);
    EXPECT_EQ(scaled.GetStyle(), FontStyleBold);

    QFont sixteenPixels(QStringLiteral("DejaVu Sans"));
    sixteenPixels.setPixelSize(16);
    TGPFont pixels(sixteenPixels, 1.0f);
    EXPECT_FLOAT_EQ(pixels.GetSize(), 16);
    EXPECT_EQ(pixels.GetUnit(), UnitPixel);
}

TEST(MyGDIPOBJFont, MeasuredWidthIsTheSumOfDesignAdvances)
{
    PixelSurface surface;
    const QString text = QStringLiteral("Visitenkarte Wasserweg");
    for (const FontFile &file : {DejaVuSans, LiberationSans})
        for (const REAL emSize : {9.0f, 16.0f, 47.5f}) {
            SCOPED_TRACE(file.family);
            const QRawFont raw = designFont(file);
            const double expected = designAdvance(raw, text) * emSize / raw.unitsPerEm();
            TGPFont font(QString::fromLatin1(file.family), emSize, FontStyleRegular, UnitPixel);
            TGPRectF box{0, 0, 0, 0};
            ASSERT_EQ(surface.graphics.MeasureString(text, &font, TGPPointF{0, 0},
                                                     TGPStringFormat::GenericTypographic(), box),
                      Ok);
            EXPECT_NEAR(box.Width, expected, 0.05);
        }
}

TEST(MyGDIPOBJFont, MeasureCharacterRangesChecksItsRegionCount)
{
    PixelSurface surface;
    TGPFont font(QStringLiteral("DejaVu Sans"), 20, FontStyleRegular, UnitPixel);
    EXPECT_EQ(surface.graphics.MeasureCharacterRanges(QStringLiteral("ab"), &font, TGPRectF{0, 0, 100, 100},
                                                      nullptr, 0, nullptr),
              InvalidParameter);
    EXPECT_EQ(surface.graphics.GetLastStatus(), Ok);
}

TEST(MyGDIPOBJFont, MeasureStringIntoRectangleObjectOnlyOnSuccess)
{
    PixelSurface surface;
    TGPFont font(QStringLiteral("DejaVu Sans"), 20, FontStyleRegular, UnitPixel);
    const IRectF layout = std::make_shared<TRectF>(TGPRectF{0, 0, 200, 50});
    IRectF measured;
    EXPECT_EQ(surface.graphics.MeasureString(QStringLiteral("Ab"), &font, layout, nullptr, measured), Ok);
    ASSERT_TRUE(measured);
    EXPECT_GT(measured->GetWidth(), 0);

    IRectF failed = std::make_shared<TRectF>(TGPRectF{1, 1, 1, 1});
    EXPECT_NE(surface.graphics.MeasureString(QStringLiteral("Ab"), nullptr, layout, nullptr, failed), Ok);
    EXPECT_FALSE(failed);
}

TEST(MyGDIPOBJFont, AddStringSetsOneMarkerPerCharacter)
{
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    TGPGraphicsPath path;
    ASSERT_EQ(path.AddString(QStringLiteral("Zovan"), &family, FontStyleRegular, 30, TGPPointF{0, 0}, nullptr), Ok);
    const INT count = path.GetPointCount();
    std::vector<BYTE> types(static_cast<size_t>(count));
    path.GetPathTypes(types.data(), count);
    EXPECT_EQ(std::count_if(types.begin(), types.end(), [](BYTE b) { return (b & PathPointTypePathMarker) != 0; }),
              5);
}

TEST(MyGDIPOBJStringFormat, GenericFormatsAreMadeOnce)
{
    EXPECT_EQ(TGPStringFormat::GenericTypographic(), TGPStringFormat::GenericTypographic());
    EXPECT_EQ(TGPStringFormat::GenericDefault(), TGPStringFormat::GenericDefault());
    EXPECT_NE(TGPStringFormat::GenericDefault(), TGPStringFormat::GenericTypographic());
    EXPECT_EQ(TGPFontFamily::GenericSerif(), TGPFontFamily::GenericSerif());
}

TEST(MyGDIPOBJStringFormat, SetAlignmentsMapsThePlatformValues)
{
    struct Case
    {
        int32_t alignment, layout;
        StringAlignment horizontal, vertical;
    };
    const Case cases[] = {
        {7, -1, StringAlignmentCenter, StringAlignmentCenter}, // out of range: unchanged
        {0, 0, StringAlignmentNear, StringAlignmentNear},
        {1, 1, StringAlignmentFar, StringAlignmentCenter},
        {2, 2, StringAlignmentCenter, StringAlignmentFar},
    };
    TGPStringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.alignment);
        format.SetAlignments(c.alignment, c.layout);
        EXPECT_EQ(format.GetAlignment(), c.horizontal);
        EXPECT_EQ(format.GetLineAlignment(), c.vertical);
    }
}

TEST(MyGDIPOBJStringFormat, CloneCopiesTheSettings)
{
    TGPStringFormat format(StringFormatFlagsNoWrap);
    format.SetTrimming(StringTrimmingEllipsisWord);
    const std::unique_ptr<TGPStringFormat> copy = format.Clone();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->GetFormatFlags(), StringFormatFlagsNoWrap);
    EXPECT_EQ(copy->GetTrimming(), StringTrimmingEllipsisWord);
}

} // namespace
