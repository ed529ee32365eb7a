#include "FontTestEnvironment.h"
#include "MyGDIPOBJTestSupport.h"

#include <QBuffer>
#include <QImage>
#include <QPdfWriter>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FontTestEnvironment);

const QString Sans = QStringLiteral("DejaVu Sans");
// Installed with its regular face only.
const QString RegularOnly = QStringLiteral("DejaVu Math TeX Gyre");
// 96 dpi without a real screen.
const float ScreenFaktor = 25.4f / 96;

QString FamilyName(const TGPFont &font)
{
    TGPFontFamily family;
    font.GetFamily(&family);
    QString name;
    family.GetFamilyName(name);
    return name;
}

} // namespace

TEST(GdiPStuffFont, PointSizesScaledForEachSurface)
{
    QImage canvas(16, 16, QImage::Format_ARGB32);
    QImage pixelCanvas(16, 16, QImage::Format_ARGB32);
    TGPBitmap bitmap(16, 16);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    QPdfWriter writer(&pdf);
    writer.setResolution(300);

    TMyGraphics mm(&canvas, false, false);
    TMyGraphics px(&pixelCanvas, false, true);
    TMyGraphics image(&bitmap);
    TMyGraphics printer(&writer, false);
    struct Case
    {
        const char *what;
        TMyGraphics *surface;
        Unit unit;
        float size;
    } cases[] = {
        {"screen in millimetres", &mm, UnitMillimeter, 35.27778f * ScreenFaktor}, // 9.334
        {"screen in pixels", &px, UnitPixel, 13.33333f},
        {"image", &image, UnitPixel, 13.33333f},
        {"printer at 300 dpi", &printer, UnitMillimeter, 35.27778f * 25.4f / 300},
    };
    const TGPFontFamily family(Sans);
    for (const Case &c : cases) {
        const auto byName = c.surface->CreateFont(Sans, 10.0f, false, false);
        const auto byFamily = c.surface->CreateFont(&family, 10, FontStyleRegular);
        for (const TGPFont *font : {byName.get(), byFamily.get()}) {
            EXPECT_EQ(font->GetLastStatus(), Ok) << c.what;
            EXPECT_EQ(font->GetUnit(), c.unit) << c.what;
            EXPECT_NEAR(font->GetSize(), c.size, 1e-3f) << c.what;
        }
    }
    EXPECT_NEAR(mm.CreateFont(Sans, 10.0f, false, false)->GetSize(), 9.334f, 1e-3f);

    // A size in layout units is that many world units: the line height of DejaVu Sans is
    // 2384 / 2048 of its em.
    const auto layoutFont = mm.CreateFont(&family, 100.0f, FontStyleRegular);
    EXPECT_EQ(layoutFont->GetUnit(), UnitMillimeter);
    EXPECT_NEAR(layoutFont->GetSize(), 100 * ScreenFaktor, 1e-4f);
    EXPECT_NEAR(layoutFont->GetHeight(&mm), 100.0f * 2384 / 2048, 0.05f);
}

TEST(GdiPStuffFont, StylesAndMissingFamilies)
{
    TGPBitmap bitmap(8, 8);
    TMyGraphics graphics(&bitmap);
    EXPECT_EQ(graphics.CreateFont(Sans, 10.0f, TFontStyles{fsBold, fsUnderline})->GetStyle(), FontStyleBold);
    EXPECT_EQ(graphics.CreateFont(Sans, 10.0f, false, true)->GetStyle(), FontStyleItalic);
    EXPECT_NE(graphics.CreateFont(QStringLiteral("Keine Solche Schrift"), 10.0f, false, false)->GetLastStatus(), Ok);
}

TEST(GdiPStuffFont, StyleFallbacks)
{
    TGPBitmap bitmap(8, 8);
    TMyGraphics graphics(&bitmap);
    const TGPFontFamily regularOnly(RegularOnly);
    ASSERT_EQ(regularOnly.GetLastStatus(), Ok);
    ASSERT_FALSE(regularOnly.IsStyleAvailable(FontStyleBold));
    const TGPFontFamily sans(Sans);
    struct Case
    {
        const TGPFontFamily *family;
        int32_t wanted, available;
    } cases[] = {{&regularOnly, 0, 0}, {&regularOnly, 1, 0}, {&regularOnly, 2, 0}, {&regularOnly, 3, 0},
                 {&sans, 3, 3},        {&sans, 2, 2},        {&sans, 9, 0}};
    for (const Case &c : cases)
        EXPECT_EQ(GetAvailableFontStyle(c.family, c.wanted), c.available) << c.wanted;

    struct PxCase
    {
        bool bold, italic;
        int32_t style;
    } pxCases[] = {{true, false, 0}, {false, true, 0}, {true, true, 0}};
    for (const PxCase &c : pxCases) {
        const auto font = graphics.CreateFontPx(RegularOnly, 12, c.bold, c.italic);
        EXPECT_EQ(font->GetStyle(), c.style);
        EXPECT_EQ(font->GetUnit(), UnitPixel);
        EXPECT_FLOAT_EQ(font->GetSize(), 12);
    }
    EXPECT_EQ(graphics.CreateFontPx(Sans, 12, true, true)->GetStyle(), FontStyleBoldItalic);
}

TEST(GdiPStuffFont, AscentGivesTheEmSize)
{
    // DejaVu Sans: cell ascent 1901, cell descent 483 design units.
    const TGPFontFamily sans(Sans);
    EXPECT_NEAR(AscentToEmSize(&sans, FontStyleRegular, 10), 10.0f * 1901 / (1901 - 483), 1e-3f);
    const TGPFontFamily missing(QStringLiteral("Keine Solche Schrift"));
    EXPECT_FLOAT_EQ(AscentToEmSize(&missing, FontStyleRegular, 10), 10);

    QImage canvas(8, 8, QImage::Format_ARGB32);
    TMyGraphics graphics(&canvas, false, false);
    const auto scaled = graphics.CreateFontAscent(&sans, 10, FontStyleRegular);
    EXPECT_EQ(scaled->GetUnit(), UnitMillimeter);
    EXPECT_NEAR(scaled->GetSize(), 10.0f * 1901 / 1418 * ScreenFaktor, 1e-3f);
    const auto plain = graphics.CreateFontAscent(&sans, 10, FontStyleRegular, UnitPixel);
    EXPECT_EQ(plain->GetUnit(), UnitPixel);
    EXPECT_NEAR(plain->GetSize(), 10.0f * 1901 / 1418, 1e-3f);
}

TEST(GdiPStuffFont, CachedFontsRenewedWhenTheyNoLongerMatch)
{
    QImage canvas(8, 8, QImage::Format_ARGB32);
    TMyGraphics graphics(&canvas, false, true);
    const TGPFontFamily sans(Sans);
    const float pointFont = PointsToMM10(10) * graphics.Faktor();

    // By family: a font of 10 × Faktor is kept, the font made for 10 points is not, yet the
    // answer is always a font of the asked size and style.
    std::unique_ptr<TGPFont> font = graphics.CreateFont(&sans, 10.0f, FontStyleBold);
    const TGPFont *kept = font.get();
    graphics.FontChangeOrCreate(font, &sans, 10, FontStyleBold);
    EXPECT_EQ(font.get(), kept);
    for (int round = 0; round < 2; ++round) {
        graphics.FontChangeOrCreate(font, &sans, 10, FontStyleItalic);
        EXPECT_EQ(font->GetStyle(), FontStyleItalic);
        EXPECT_EQ(font->GetUnit(), UnitPixel); // a pixel surface
    }

    // By name: kept only when style, size and family all match; always millimetres.
    std::unique_ptr<TGPFont> named;
    graphics.FontChangeOrCreate(named, Sans, 10, FontStyleRegular);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->GetUnit(), UnitMillimeter);
    EXPECT_NEAR(named->GetSize(), pointFont, 1e-5f);
    kept = named.get();
    graphics.FontChangeOrCreate(named, Sans, 10, FontStyleRegular);
    EXPECT_EQ(named.get(), kept);
    graphics.FontChangeOrCreate(named, QStringLiteral("Liberation Sans"), 10, FontStyleRegular);
    EXPECT_EQ(FamilyName(*named), QStringLiteral("Liberation Sans"));
    graphics.FontChangeOrCreate(named, QStringLiteral("Liberation Sans"), 12, FontStyleRegular);
    EXPECT_NEAR(named->GetSize(), PointsToMM10(12) * graphics.Faktor(), 1e-5f);

    // From a platform font: bold and italic only, its point size.
    TFont platform(Sans);
    platform.setPointSizeF(10);
    platform.setBold(true);
    platform.setUnderline(true);
    std::unique_ptr<TGPFont> fromPlatform;
    graphics.FontChangeOrCreate(fromPlatform, platform);
    EXPECT_EQ(fromPlatform->GetStyle(), FontStyleBold);
    EXPECT_NEAR(fromPlatform->GetSize(), pointFont, 1e-5f);
    graphics.FontChangeOrCreate(fromPlatform, platform, QStringLiteral("Liberation Sans"));
    EXPECT_EQ(FamilyName(*fromPlatform), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(fromPlatform->GetStyle(), FontStyleBold);
}
