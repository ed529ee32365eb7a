#include "BlendFill.h"
#include "Filer.h"
#include "MyGDIPOBJTestSupport.h"

#include <QByteArray>

#include <cmath>
#include <functional>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

constexpr ARGB White = 0xFFFFFFFF;
constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Blue = 0xFF0000FF;
constexpr ARGB Green = 0xFF00FF00;
constexpr ARGB MidRedBlue = 0xFF800080;

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray Written(const TBlendInfo &info)
{
    TMemoryStream stream;
    TWriter writer(stream);
    info.Write(writer);
    return stream.Bytes();
}

// Answers whether the whole record was taken.
bool ReadAll(const QByteArray &bytes, const std::function<void(TReader &)> &read)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes);
    stream.Seek(0, soBeginning);
    TReader reader(stream);
    read(reader);
    return reader.BytesLeft() == 0;
}

std::unique_ptr<TGPBitmap> Painted(INT width, INT height, const std::function<void(TGPGraphics &)> &paint)
{
    auto bitmap = std::make_unique<TGPBitmap>(width, height, PixelFormat32bppARGB);
    TGPGraphics graphics(bitmap.get());
    graphics.Clear(White);
    paint(graphics);
    return bitmap;
}

struct Probe
{
    INT x, y;
    ARGB color;
};

void ExpectProbes(TGPBitmap &bitmap, std::initializer_list<Probe> probes, const char *what, int tolerance = 10)
{
    for (const Probe &p : probes)
        EXPECT_TRUE(SameColor(PixelAt(bitmap, p.x, p.y), p.color, tolerance))
            << what << " at " << p.x << ',' << p.y << ": " << std::hex << PixelAt(bitmap, p.x, p.y) << " not "
            << p.color;
}

} // namespace

TEST(BlendFill, CurrentRecordIsByteExactBothWays)
{
    struct Case
    {
        TBlendInfo info;
        const char *hex;
    };
    const Case cases[] = {
        // The default: both opaque colours exceed Int32 and go as Int64, the style as Int8.
        {TBlendInfo(), "13 FF 00 00 FF 00 00 00 00  13 FF FF 00 FF 00 00 00 00  02 02"},
        // Alpha below 128 keeps a colour in Int32; the last style is 30.
        {TBlendInfo(bfDiagBackw, 0x00FFFFFF, 0x7F102030), "04 FF FF FF 00  04 30 20 10 7F  02 1E"},
        // Small values take the shortest kind.
        {TBlendInfo(bfColor1, 0x00000010, 0x00001234), "02 10  03 34 12  02 00"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Written(c.info).toHex(' '), Hex(c.hex).toHex(' '));
        TBlendInfo read(bfConic, 1, 2);
        EXPECT_TRUE(ReadAll(Hex(c.hex), [&](TReader &r) { read.Read(r); }));
        EXPECT_EQ(read, c.info) << c.hex;
    }
}

TEST(BlendFill, CurrentRecordTakesLowBitsAndRefusesUnknownStyles)
{
    struct Case
    {
        const char *hex;
        TBlendInfo expected;
    };
    const Case cases[] = {
        // An opaque colour written as a negative Int32 by an older writer.
        {"04 00 00 00 80  02 01  03 04 01", TBlendInfo(bfHorz, 0x80000000, 1)},
        // Style 31 names nothing: the default style.
        {"02 01  02 02  02 1F", TBlendInfo(bfVert, 1, 2)},
        {"02 01  02 02  02 FF", TBlendInfo(bfVert, 1, 2)},
    };
    for (const Case &c : cases) {
        TBlendInfo read(bfConic, 7, 7);
        EXPECT_TRUE(ReadAll(Hex(c.hex), [&](TReader &r) { read.Read(r); }));
        EXPECT_EQ(read, c.expected) << c.hex;
    }
}

TEST(BlendFill, OlderRecordsReadByteExact)
{
    struct Case
    {
        const char *name;
        std::function<void(TBlendInfo &, TReader &)> read;
        const char *hex;
        TBlendInfo expected;
    };
    const auto v10 = [](TBlendInfo &b, TReader &r) { b.ReadV10(r); };
    const auto v3 = [](TBlendInfo &b, TReader &r) { b.ReadV3(r); };
    const auto v2 = [](TBlendInfo &b, TReader &r) { b.ReadV2(r); };
    const Case cases[] = {
        // Colour 1, colour 2, alpha 1, alpha 2, style; the no-colour value keeps its bytes.
        {"V10", v10, "03 FF 00  04 FF FF FF 10  03 FF 00  03 80 00  02 11",
         TBlendInfo(bfElliptic, 0xFFFF0000, 0x80FFFFFF)},
        // Only the low byte of alphas and style counts.
        {"V10 wide", v10, "02 00  02 00  03 FF 01  02 00  03 05 01", TBlendInfo(bfHorzM, 0xFF000000, 0)},
        {"V10 unknown style", v10, "02 00  02 00  02 00  02 00  02 40", TBlendInfo(bfVert, 0, 0)},
        // The no-colour value turns transparent white, every other colour opaque.
        {"V3", v3, "04 FF FF FF 10  04 00 00 FF 00  02 04", TBlendInfo(bfHorz, 0x00FFFFFF, Blue)},
        {"V3 unknown style", v3, "02 00  02 00  02 63", TBlendInfo(bfVert, 0xFF000000, 0xFF000000)},
        // Oldest files: both opaque, no special value, style through the table of eight.
        {"V2", v2, "04 FF FF FF 10  02 00  02 05", TBlendInfo(bfRectM, White, 0xFF000000)},
        {"V2 last", v2, "02 00  02 00  02 07", TBlendInfo(bfElliptic, 0xFF000000, 0xFF000000)},
        {"V2 beyond table", v2, "02 00  02 00  02 08", TBlendInfo(bfVert, 0xFF000000, 0xFF000000)},
        {"V2 negative", v2, "02 00  02 00  02 FF", TBlendInfo(bfVert, 0xFF000000, 0xFF000000)},
    };
    for (const Case &c : cases) {
        TBlendInfo read(bfConic, 7, 7);
        EXPECT_TRUE(ReadAll(Hex(c.hex), [&](TReader &r) { c.read(read, r); })) << c.name;
        EXPECT_EQ(read, c.expected) << c.name;
    }
}

TEST(BlendFill, ColorInfoReadersMarkUsed)
{
    TColorInfo info;
    ASSERT_TRUE(ReadAll(Hex("02 01  02 02  02 03"), [&](TReader &r) { ReadColorInfoV2(r, info); }));
    EXPECT_EQ(info, (TColorInfo{1, 255, 2, 255, bfHorz, true}));
}

TEST(BlendFill, SolidOnlyWhenBothOpaque)
{
    EXPECT_TRUE(TBlendInfo(bfVert, Red, Blue).IsSolidFill());
    EXPECT_FALSE(TBlendInfo(bfVert, 0xFEFF0000, Blue).IsSolidFill());
    EXPECT_FALSE(TBlendInfo(bfColor1, Red, 0x00000000).IsSolidFill());
    TBlendInfo fromRecord;
    fromRecord.Copy(TColorInfo{clTransparentFill, 255, 0x0000FF, 255, bfColor1, true});
    EXPECT_EQ(fromRecord, TBlendInfo(bfColor1, White, Red));
}

TEST(BlendFill, TextsOfStyles)
{
    EXPECT_EQ(BlendFillTypeText(bfColor1), QStringLiteral("einfarbig 1"));
    EXPECT_EQ(BlendFillTypeText(bfToOuter), QStringLiteral("nach außen"));
    EXPECT_EQ(BlendFillTypeText(bfDiagBackw), QStringLiteral(" diag. \\ nach innen"));
    EXPECT_TRUE(BlendFillTypeText(static_cast<TBlendFillType>(31)).isEmpty());
}

TEST(BlendFill, RectStylesOnPixels)
{
    struct Case
    {
        TBlendFillType fill;
        std::initializer_list<Probe> probes;
    };
    // 100 x 60, C1 red, C2 blue.
    const Case cases[] = {
        {bfColor2, {{0, 0, Blue}, {99, 59, Blue}}},
        {bfHorz, {{0, 30, Red}, {50, 30, MidRedBlue}, {99, 30, Blue}}},
        {bfHorzR, {{0, 30, Blue}, {99, 30, Red}}},
        {bfVert, {{50, 0, Red}, {50, 59, Blue}}},
        {bfVertM, {{50, 0, Red}, {50, 30, Blue}, {50, 59, Red}}},
        {bfDiagTL, {{0, 0, Red}, {99, 59, Blue}}},
        {bfDiagBR, {{0, 0, Blue}, {99, 59, Red}}},
        {bfRectM, {{50, 30, Blue}, {0, 0, Red}, {99, 59, Red}}},
        // Centre at the top-left corner, C1 outside the square at the left.
        {bfSquareTL, {{0, 0, Blue}, {80, 30, Red}}},
        {bfSquareBR, {{99, 59, Blue}, {10, 30, Red}}},
        {bfCircular, {{50, 30, Blue}, {2, 30, Red}, {99, 0, Red}}},
        {bfToOuter, {{50, 30, Red}, {0, 0, Blue}, {99, 59, Blue}}},
        {bfToInner, {{50, 30, Blue}, {0, 0, Red}}},
        // C2 right of the centre, C1 left, whatever the height.
        {bfConic, {{99, 30, Blue}, {0, 30, Red}, {50, 2, MidRedBlue}, {50, 57, MidRedBlue}}},
    };
    for (const Case &c : cases) {
        auto bitmap = Painted(100, 60, [&](TGPGraphics &g) {
            GpBlendFillRect(&g, TGPRectF{0, 0, 100, 60}, Red, Blue, c.fill, false, 0.75f, 0.75f);
        });
        ExpectProbes(*bitmap, c.probes, BlendFillTypeText(c.fill).toUtf8().constData(), 16);
    }
}

TEST(BlendFill, EqualColoursPaintOneFlatColour)
{
    for (TBlendFillType fill : {bfSquareM, bfRectTL, bfElliptic, bfOval, bfConic}) {
        auto bitmap = Painted(40, 30, [&](TGPGraphics &g) {
            GpBlendFillRect(&g, TGPRectF{0, 0, 40, 30}, Green, Green, fill, false, 0.75f, 0.75f);
        });
        ExpectProbes(*bitmap, {{0, 0, Green}, {20, 15, Green}, {39, 29, Green}, {5, 25, Green}},
                     BlendFillTypeText(fill).toUtf8().constData(), 2);
    }
}

TEST(BlendFill, UnknownStylePaintsNothingAndKeepsClip)
{
    auto bitmap = Painted(20, 20, [&](TGPGraphics &g) {
        g.SetClip(TGPRectF{2, 2, 10, 10});
        GpBlendFillRect(&g, TGPRectF{0, 0, 20, 20}, Red, Blue, static_cast<TBlendFillType>(31), false, 0.75f,
                        0.75f);
        TGPRectF clip{};
        g.GetClipBounds(clip);
        EXPECT_FLOAT_EQ(clip.X, 2);
        EXPECT_FLOAT_EQ(clip.Width, 10);
    });
    ExpectProbes(*bitmap, {{5, 5, White}}, "unknown", 0);
}

TEST(BlendFill, PaintersRestoreTheClip)
{
    auto bitmap = Painted(40, 40, [&](TGPGraphics &g) {
        TGPGraphicsPath ellipse;
        ellipse.AddEllipse(TGPRectF{0, 0, 40, 40});
        for (TBlendFillType fill : {bfSquareTR, bfConic, bfVert}) {
            GpBlendFillPath(&g, &ellipse, TGPRectF{0, 0, 40, 40}, TBlendInfo(fill, Red, Blue));
            GpBlendFillRectClip(&g, TGPRectF{0, 0, 10, 10}, TGPRectF{0, 0, 40, 40}, Red, Blue, fill);
            EXPECT_FALSE(g.IsClipEmpty());
            TGPRectF clip{};
            g.GetClipBounds(clip);
            EXPECT_GE(clip.Width, 40) << BlendFillTypeText(fill).toStdString();
        }
    });
}

TEST(BlendFill, PathFillStaysInsideThePath)
{
    auto bitmap = Painted(60, 60, [&](TGPGraphics &g) {
        TGPGraphicsPath ellipse;
        ellipse.AddEllipse(TGPRectF{10, 10, 40, 40});
        GpBlendFillPath(&g, &ellipse, TGPRectF{10, 10, 40, 40}, TBlendInfo(bfHorz, Red, Blue));
        GpBlendFillPathClip(&g, &ellipse, TGPRectF{10, 10, 40, 40}, Red, Blue, bfColor1);
    });
    ExpectProbes(*bitmap, {{11, 11, White}, {48, 48, White}, {30, 30, Red}, {2, 30, White}}, "ellipse", 16);
}

TEST(BlendFill, HueGradientAndBands)
{
    auto hue = Painted(121, 4, [&](TGPGraphics &g) { DrawHueGradient(&g, TGPRectF{0, 0, 121, 4}); });
    ExpectProbes(*hue, {{0, 2, Red}, {60, 2, 0xFF00FFFF}, {120, 2, Red}}, "hue", 16);

    // TColors: red, green, blue.
    const TColors colors = {0x0000FF, 0x00FF00, 0xFF0000};
    int32_t index = 0;
    auto bands = Painted(100, 10, [&](TGPGraphics &g) {
        DrawGradientBandsLeftToRight(&g, TGPRectF{0, 0, 100, 10}, colors, index, 2, 10);
    });
    EXPECT_EQ(index, 2);
    ExpectProbes(*bands, {{0, 5, Red}, {49, 5, Green}, {52, 5, Green}, {99, 5, Blue}}, "bands", 16);

    auto reversed = std::make_unique<TGPBitmap>(100, 10, PixelFormat32bppARGB);
    DrawGradientBandsRightToLeft(reversed.get(), TGPRectF{0, 0, 100, 10}, colors, index, 3, 0);
    EXPECT_EQ(index, 2);
    // Blue then red from the right, then green, blue to the left end.
    ExpectProbes(*reversed, {{99, 5, Blue}, {67, 5, Red}, {0, 5, Blue}}, "reversed", 16);

    int32_t wild = 17;
    DrawGradientBandsTopToBottom(bands.get(), TGPRectF{0, 0, 100, 10}, TColors{}, wild, 3, 0);
    DrawGradientBandsTopToBottom(bands.get(), TGPRectF{0, 0, 100, 10}, colors, wild, 1, 0);
    EXPECT_EQ(wild, 1);
}

TEST(BlendFill, GpColourHSV)
{
    int32_t hue = -1;
    uint8_t sat = 0, val = 0;
    GpColorToHSV(0x80FF0000, hue, sat, val);
    EXPECT_EQ(hue, 0);
    EXPECT_EQ(sat, 100);
    EXPECT_EQ(val, 100);
    GpColorToHSV(0xFF0000FF, hue, sat, val);
    EXPECT_EQ(hue, 240);
    // 0.5 x 255 = 127.5 rounds to the even 128.
    EXPECT_EQ(HSVToGpColor(30, 100, 100), 0xFFFF8000u);
    EXPECT_EQ(HSVToGpColor(360, 100, 100), Red);
    EXPECT_EQ(HSVToGpColor(0, 0, 50), 0xFF808080u);
}

namespace {

// Pixels inside a turned field (its centre Centre, Angle degrees) that are lighter than both
// colours of a blend from blue to cyan: their red share comes from the white below. Pixels
// within Margin of the field's own edge, which its antialiasing softens, are not counted.
int LightPixelsInField(TGPBitmap &bitmap, const TGPRectF &field, double angle, double margin)
{
    const double cx = field.X + field.Width / 2;
    const double cy = field.Y + field.Height / 2;
    const double a = -angle * 3.14159265358979 / 180;
    int light = 0;
    for (INT y = 0; y < INT(bitmap.GetHeight()); ++y)
        for (INT x = 0; x < INT(bitmap.GetWidth()); ++x) {
            // The pixel's centre in the field's own unturned frame.
            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
            const double ux = dx * std::cos(a) - dy * std::sin(a);
            const double uy = dx * std::sin(a) + dy * std::cos(a);
            if (std::abs(ux) > field.Width / 2 - margin || std::abs(uy) > field.Height / 2 - margin)
                continue;
            if (((PixelAt(bitmap, x, y) >> 16) & 0xFF) > 12)
                ++light;
        }
    return light;
}

} // namespace

// Around the square, circle, ellipse or oval of a shape style the area shows colour 1, and the
// gradient meets it without a lighter seam, smoothed or not, straight or turned, through
// every painter of the styles.
TEST(BlendFill, ShapeStylesMeetTheirSurroundWithoutSeam)
{
    constexpr ARGB Cyan = 0xFF00FFFF;
    const TGPRectF field{20, 70, 300, 200};
    const TBlendFillType styles[] = {bfSquareM, bfSquareTL, bfSquareTR, bfSquareBL, bfSquareBR,
                                     bfCircular, bfElliptic, bfRounded, bfOval,    bfRectTL,
                                     bfRectBR};
    struct Way
    {
        const char *name;
        double angle;
        std::function<void(TGPGraphics &, TBlendFillType)> paint;
    };
    const auto rect = [&](TGPGraphics &g, TBlendFillType fill) { GpBlendFillRect(&g, field, Blue, Cyan, fill, false, 0.75f, 0.75f); };
    const auto path = [&](TGPGraphics &g, TBlendFillType fill) {
        TGPGraphicsPath outline;
        outline.AddRectangle(field);
        GpBlendFillPath(&g, &outline, field, TBlendInfo(fill, Blue, Cyan));
    };
    const auto turned = [&](double angle) {
        return [&, angle](TGPGraphics &g, TBlendFillType fill) {
            g.TranslateTransform(field.X + field.Width / 2, field.Y + field.Height / 2);
            g.RotateTransform(REAL(angle));
            g.TranslateTransform(-(field.X + field.Width / 2), -(field.Y + field.Height / 2));
            rect(g, fill);
        };
    };
    const Way ways[] = {{"rect", 0, rect}, {"path", 0, path}, {"turned 30", 30, turned(30)}, {"turned 270", 270, turned(270)}};
    for (const Way &way : ways)
        for (SmoothingMode smoothing : {SmoothingModeAntiAlias, SmoothingModeNone})
            for (TBlendFillType fill : styles) {
                auto bitmap = Painted(340, 340, [&](TGPGraphics &g) {
                    g.SetSmoothingMode(smoothing);
                    way.paint(g, fill);
                });
                EXPECT_EQ(LightPixelsInField(*bitmap, field, way.angle, 1.5), 0)
                    << way.name << ", " << BlendFillTypeText(fill).toStdString()
                    << (smoothing == SmoothingModeNone ? ", unsmoothed" : ", smoothed");
            }
}

namespace {

// The share of blue in a pixel's colour once the white below is taken out: a blend of red and
// blue has no green, so what green a pixel shows is the white that its edge lets through.
struct Hue
{
    double blue = 0; // blue / (red + blue)
    int strength = 0;
};

Hue HueOf(ARGB c)
{
    const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
    const int red = std::max(0, r - g), blue = std::max(0, b - g);
    Hue h;
    h.strength = red + blue;
    h.blue = h.strength > 0 ? double(blue) / h.strength : 0.0;
    return h;
}

} // namespace

// A blend from a corner shows its gradient right up to the two field edges that meet at that
// corner, on the last pixel inside and on the half-covered pixel outside; no line of colour 1
// runs along them.
TEST(BlendFill, CornerStylesShowNoColourOneAlongTheirEdges)
{
    constexpr ARGB C2 = 0xFFFF0000;
    const TGPRectF field{20, 70, 300, 200};
    struct Corner
    {
        TBlendFillType fills[2];
        int cx, cy, sx, sy; // the corner and the directions into the field
    };
    const Corner corners[] = {{{bfSquareTL, bfRectTL}, 20, 70, 1, 1},
                              {{bfSquareTR, bfRectTR}, 320, 70, -1, 1},
                              {{bfSquareBL, bfRectBL}, 20, 270, 1, -1},
                              {{bfSquareBR, bfRectBR}, 320, 270, -1, -1}};
    const std::pair<const char *, std::function<void(TGPGraphics &, TBlendFillType)>> painters[] = {
        {"rect", [&](TGPGraphics &g, TBlendFillType fill) { GpBlendFillRect(&g, field, Blue, C2, fill, false, 0.75f, 0.75f); }},
        {"path", [&](TGPGraphics &g, TBlendFillType fill) {
             TGPGraphicsPath outline;
             outline.AddRectangle(field);
             GpBlendFillPath(&g, &outline, field, TBlendInfo(fill, Blue, C2));
         }}};
    for (const auto &painter : painters)
        for (SmoothingMode smoothing : {SmoothingModeAntiAlias, SmoothingModeNone})
            for (const Corner &c : corners)
                for (TBlendFillType fill : c.fills) {
                    auto bitmap = Painted(340, 340, [&](TGPGraphics &g) {
                        g.SetSmoothingMode(smoothing);
                        painter.second(g, fill);
                    });
                    const char *const name = painter.first;
                    int bad = 0;
                    // Along the edge across x = cx (rows walk away from the corner), then along
                    // the edge across y = cy.
                    for (int along = 2; along < 150; ++along)
                        for (int vertical : {1, 0}) {
                            const int refX = vertical ? c.cx + 5 * c.sx : c.cx + along * c.sx;
                            const int refY = vertical ? c.cy + along * c.sy : c.cy + 5 * c.sy;
                            const Hue ref = HueOf(PixelAt(*bitmap, refX, refY));
                            for (int across = -2; across <= 2; ++across) {
                                const int x = vertical ? c.cx + across : refX;
                                const int y = vertical ? refY : c.cy + across;
                                const Hue h = HueOf(PixelAt(*bitmap, x, y));
                                if (h.strength > 40 && std::abs(h.blue - ref.blue) > 0.15) {
                                    if (++bad <= 3)
                                        ADD_FAILURE() << name << ", " << BlendFillTypeText(fill).toStdString()
                                                      << (smoothing == SmoothingModeNone ? ", unsmoothed" : "")
                                                      << ": " << std::hex << PixelAt(*bitmap, x, y) << " at "
                                                      << std::dec << x << ',' << y << " beside "
                                                      << std::hex << PixelAt(*bitmap, refX, refY);
                                }
                            }
                        }
                    EXPECT_EQ(bad, 0) << name << ", " << BlendFillTypeText(fill).toStdString();
                }
}

// See-through colours meet as opaque ones do: between a shape and its colour-1 surround no
// pixel lets more of the white below show than the colours themselves let through.
TEST(BlendFill, SeeThroughShapeStylesMeetTheirSurroundWithoutSeam)
{
    const TGPRectF field{20, 70, 300, 200};
    const TBlendFillType styles[] = {bfSquareM, bfSquareTL, bfSquareTR, bfSquareBL, bfSquareBR, bfRectTL,
                                     bfRectBR,  bfCircular, bfElliptic, bfRounded,  bfOval};
    for (const uint32_t alpha : {192u, 128u}) {
        const ARGB c1 = (alpha << 24) | 0x0000FF;
        const ARGB c2 = (alpha << 24) | 0x00FFFF;
        // Over white, both colours leave this much red; a seam shows more.
        const int red = 255 - int(alpha);
        for (const double angle : {0.0, 30.0})
            for (const bool asPath : {false, true})
                for (TBlendFillType fill : styles) {
                    auto bitmap = Painted(340, 340, [&](TGPGraphics &g) {
                        g.SetSmoothingMode(SmoothingModeAntiAlias);
                        g.TranslateTransform(field.X + field.Width / 2, field.Y + field.Height / 2);
                        g.RotateTransform(REAL(angle));
                        g.TranslateTransform(-(field.X + field.Width / 2), -(field.Y + field.Height / 2));
                        if (asPath) {
                            TGPGraphicsPath outline;
                            outline.AddRectangle(field);
                            GpBlendFillPath(&g, &outline, field, TBlendInfo(fill, c1, c2));
                        } else {
                            GpBlendFillRect(&g, field, c1, c2, fill, false, 0.75f, 0.75f);
                        }
                    });
                    const double cx = field.X + field.Width / 2, cy = field.Y + field.Height / 2;
                    const double a = -angle * 3.14159265358979 / 180;
                    int light = 0;
                    for (INT y = 0; y < 340; ++y)
                        for (INT x = 0; x < 340; ++x) {
                            const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
                            const double ux = dx * std::cos(a) - dy * std::sin(a);
                            const double uy = dx * std::sin(a) + dy * std::cos(a);
                            if (std::abs(ux) > field.Width / 2 - 1.5 || std::abs(uy) > field.Height / 2 - 1.5)
                                continue;
                            if (int((PixelAt(*bitmap, x, y) >> 16) & 0xFF) > red + 12)
                                ++light;
                        }
                    EXPECT_EQ(light, 0) << "alpha " << alpha << ", " << angle << " degrees, "
                                        << (asPath ? "path, " : "rect, ") << BlendFillTypeText(fill).toStdString();
                }
    }
}
