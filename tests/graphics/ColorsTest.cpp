#include "Colors.h"

#include <gtest/gtest.h>

#include <QSet>

#include <cstdlib>

TEST(Colors, RGBToHSVTable)
{
    struct Case
    {
        uint8_t r, g, b;
        int32_t hue;
        uint8_t sat, val;
    };
    const Case cases[] = {
        {255, 0, 0, 0, 100, 100},   {0, 255, 0, 120, 100, 100}, {0, 0, 255, 240, 100, 100},
        {255, 255, 0, 60, 100, 100}, {0, 255, 255, 180, 100, 100},
        // Red again below: the negative hue wraps to the top of the circle.
        {255, 0, 1, 360, 100, 100}, {255, 0, 128, 330, 100, 100},
        // Greys have no hue or saturation.
        {0, 0, 0, 0, 0, 0},         {128, 128, 128, 0, 0, 50},  {255, 255, 255, 0, 0, 100},
        // Saturation that rounds to 0 ends before any hue is computed.
        {255, 255, 254, 0, 0, 100},
    };
    for (const Case &c : cases) {
        int32_t hue = -1;
        uint8_t sat = 1, val = 1;
        RGBToHSV(c.r, c.g, c.b, hue, sat, val);
        EXPECT_EQ(hue, c.hue) << int(c.r) << ',' << int(c.g) << ',' << int(c.b);
        EXPECT_EQ(sat, c.sat) << int(c.r) << ',' << int(c.g) << ',' << int(c.b);
        EXPECT_EQ(val, c.val) << int(c.r) << ',' << int(c.g) << ',' << int(c.b);
    }
}

TEST(Colors, HSVToRGBTable)
{
    struct Case
    {
        int32_t hue;
        uint8_t sat, val;
        float r, g, b;
    };
    const Case cases[] = {
        {0, 100, 100, 1, 0, 0},      {360, 100, 100, 1, 0, 0},  {120, 100, 100, 0, 1, 0},
        {240, 100, 100, 0, 0, 1},    {300, 100, 100, 1, 0, 1},  {30, 100, 100, 1, 0.5f, 0},
        {90, 50, 100, 0.75f, 1, 0.5f}, {200, 0, 40, 0.4f, 0.4f, 0.4f},
        // Beyond one turn the hue goes round again instead of missing the table.
        {480, 100, 100, 0, 1, 0},    {-120, 100, 100, 0, 0, 1},
    };
    for (const Case &c : cases) {
        float r = -1, g = -1, b = -1;
        HSVToRGB(c.hue, c.sat, c.val, r, g, b);
        EXPECT_NEAR(r, c.r, 1e-6) << c.hue << ' ' << int(c.sat) << ' ' << int(c.val);
        EXPECT_NEAR(g, c.g, 1e-6) << c.hue << ' ' << int(c.sat) << ' ' << int(c.val);
        EXPECT_NEAR(b, c.b, 1e-6) << c.hue << ' ' << int(c.sat) << ' ' << int(c.val);
    }
}

TEST(Colors, HSVBytesTable)
{
    struct Case
    {
        uint8_t hue, sat, val;
        TColor color;
    };
    const Case cases[] = {
        {0, 255, 255, 0x0000FF},
        // 255 is a full turn: red again.
        {255, 255, 255, 0x0000FF},
        {85, 255, 255, 0x00FF00},  // 120 degrees
        {170, 255, 255, 0xFF0000}, // 240 degrees
        // Half saturation: p = t = round(200 x 127 / 255) = 100, v unchanged.
        {0, 128, 200, 0x6464C8},
        {10, 0, 77, 0x4D4D4D},
    };
    for (const Case &c : cases)
        EXPECT_EQ(HSVToColor(c.hue, c.sat, c.val), c.color) << int(c.hue) << ' ' << int(c.sat) << ' ' << int(c.val);
}

TEST(Colors, BlendColorKeepsTheSingleFloatStep)
{
    struct Case
    {
        TColor a, b;
        int32_t percent;
        TColor result;
    };
    const Case cases[] = {
        {0x123456, 0xABCDEF, 0, 0x123456},
        {0x123456, 0xABCDEF, 100, 0xABCDEF},
        {0x000000, 0xFFFFFF, 50, 0x7F7F7F},
        {0xFFFFFF, 0x000000, 50, 0x808080},
        // The top byte of the inputs never reaches the result.
        {0xFF000000, 0xFF0000FF, 100, 0x0000FF},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BlendColor(c.a, c.b, c.percent), c.result) << std::hex << c.a << ' ' << c.b << std::dec << ' '
                                                             << c.percent;
}

TEST(Colors, BrightnessAndValue)
{
    EXPECT_EQ(ColorBrightness(0xFFFFFF), 255);
    EXPECT_EQ(ColorBrightness(0x00FF00), 150);
    EXPECT_EQ(ColorBrightness(0x000000), 0);
    EXPECT_EQ(ColorValue(0x204080), 0x80);
    EXPECT_EQ(RGBToColor(1, 2, 3), 0x030201u);
}

TEST(Colors, NamesOfColours)
{
    EXPECT_EQ(ColorToName(RGBToColor(255, 0, 0)), QStringLiteral("Rot"));
    EXPECT_EQ(ColorToName(RGBToColor(0xFF, 0xFA, 0xF0)), QStringLiteral("Blütenweiß"));
    EXPECT_EQ(ColorToName(RGBToColor(0xC7, 0x15, 0x85)), QStringLiteral("Mittleres Violettrot"));
    EXPECT_EQ(ColorToName(clNone), QStringLiteral("(keine)"));
    EXPECT_EQ(ColorToName(clDefault), QStringLiteral("Automatisch"));
    EXPECT_EQ(ColorToName(RGBToColor(1, 2, 3)), QStringLiteral("<Ohne Namen>"));

    // A chooser looks colours up by value and shows names: both must be unique.
    const auto names = ColorNames();
    ASSERT_EQ(names.size(), 144u);
    QSet<QString> seenNames;
    QSet<TColor> seenColors;
    for (const TNamedColor &entry : names) {
        seenNames.insert(QString::fromUtf16(entry.Name));
        seenColors.insert(entry.Color);
    }
    EXPECT_EQ(seenNames.size(), 144);
    EXPECT_EQ(seenColors.size(), 144);
}

TEST(Colors, RandomColorsStayInTheirClass)
{
    SeedRandomColor(12345);
    struct Case
    {
        int32_t cls;
        bool grey;
        int32_t low, high;
    };
    const Case cases[] = {{5, false, 0, 64}, {1, false, 192, 255}, {3, true, 64, 192}, {0, true, 0, 255},
                          {99, false, 0, 255}};
    for (const Case &c : cases) {
        for (int n = 0; n < 200; ++n) {
            const TColor color = RandomColor(c.cls, c.grey);
            const int32_t r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
            ASSERT_GE(ColorBrightness(color), c.low) << c.cls;
            ASSERT_LE(ColorBrightness(color), c.high) << c.cls;
            ASSERT_LT(std::max({r, g, b}), 255);
            if (!c.grey) {
                ASSERT_GT(std::abs(r - g), 32);
                ASSERT_GT(std::abs(g - b), 32);
                ASSERT_GT(std::abs(r - b), 32);
            }
        }
    }
}

TEST(Colors, SeededDrawsRepeat)
{
    SeedRandomColor(7);
    const TColor first = RandomColor(0, true);
    SeedRandomColor(7);
    EXPECT_EQ(RandomColor(0, true), first);
}

TEST(Colors, BrightnessClassNames)
{
    QStringList list{QStringLiteral("alt")};
    FillBrightnessClasses(list);
    ASSERT_EQ(list.size(), 6);
    EXPECT_EQ(list.first(), QStringLiteral("Alle möglichen Farben"));
    EXPECT_EQ(list.at(3), QStringLiteral("nur Farben mit mittlerer Helligkeit"));
    EXPECT_EQ(list.last(), QStringLiteral("nur sehr dunkle Farben"));
}
