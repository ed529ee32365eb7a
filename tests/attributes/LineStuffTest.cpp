#include "LineStuff.h"

#include "Exceptions.h"
#include "Filer.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "LoadVersions.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

class LineEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartGdiplus();
        InitGdiPStuff();
        InitGPTextureStuff();
        InitFillTypes();
    }
    void TearDown() override
    {
        DoneFillTypes();
        DoneGPTextureStuff();
        DoneGdiPStuff();
        StopGdiplus();
    }
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new LineEnvironment);

constexpr ARGB White = 0xFFFFFFFF;
constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Green = 0xFF00FF00;
constexpr ARGB Blue = 0xFF0000FF;

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

template <class T> QByteArray Written(const T &object)
{
    TMemoryStream stream;
    TWriter writer(stream);
    object.Write(writer);
    return stream.Bytes();
}

struct TReadStream
{
    explicit TReadStream(const QByteArray &bytes)
    {
        stream.WriteBuffer(bytes);
        stream.Seek(0, soBeginning);
    }
    TMemoryStream stream;
    TReader reader{stream};
};

bool SameColor(ARGB a, ARGB b, int tolerance = 12)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

ARGB PixelAt(TGPBitmap &bitmap, INT x, INT y)
{
    ARGB color = 0;
    bitmap.GetPixel(x, y, color);
    return color;
}

std::unique_ptr<TGPBitmap> Painted(const std::function<void(TMyGraphics &)> &paint, INT width = 64,
                                   INT height = 64)
{
    auto bitmap = std::make_unique<TGPBitmap>(width, height, PixelFormat32bppARGB);
    TMyGraphics graphics(bitmap.get());
    graphics.Clear(White);
    paint(graphics);
    return bitmap;
}

std::unique_ptr<TGPGraphicsPath> HorizontalLine(REAL y, REAL x1 = 0, REAL x2 = 64)
{
    auto path = std::make_unique<TGPGraphicsPath>();
    path->AddLine(x1, y, x2, y);
    return path;
}

// Written by hand from the line record: width, dash style, dash cap, alignment, stripes
// switch, the line's and the gaps' line fills, then the stripe list.
constexpr const char *TextureNoneHex = "  02 03 02 00 02 00";
constexpr const char *HatchDefaultHex = "  02 04 02 03 13 00 BF BF FF 00 00 00 00 13 8C E6 F0 FF 00 00 00 00";
const QByteArray DefaultLineHex = Hex("05 00 00 00 00 00 00 00 C0 00 40  02 00  02 00  02 00  08"
                                      "  02 02 09"
                                      "  02 02 13 00 00 FF FF 00 00 00 00 13 00 FF FF FF 00 00 00 00 02 00") +
                                  Hex(TextureNoneHex) + Hex(HatchDefaultHex) +
                                  Hex("  02 02 08"
                                      "  02 02 13 00 00 FF FF 00 00 00 00 13 00 FF FF FF 00 00 00 00 02 02") +
                                  Hex(TextureNoneHex) + Hex(HatchDefaultHex) +
                                  Hex("  02 01  13 FF 00 00 FF 00 00 00 00"
                                      "  05 00 00 00 00 00 CD CC CC FD 3F  05 00 00 00 00 00 CD CC CC FC 3F");

} // namespace

TEST(LineStuff, DefaultLineRecordIsByteExactBothWays)
{
    const TLineInfo line;
    EXPECT_EQ(Written(line), DefaultLineHex);

    TReadStream in(DefaultLineHex);
    TLineInfo read(in.reader);
    EXPECT_EQ(in.reader.BytesLeft(), 0);
    EXPECT_EQ(read.LineWidth(), 3.0f);
    ASSERT_EQ(read.MultiLines()->Count(), 1);
    EXPECT_EQ(read.MultiLines()->GetLine(0)->RelPos(), 0.4f);
    EXPECT_EQ(Written(read), DefaultLineHex);
}

TEST(LineStuff, StripeColoursOfOlderLayoutsArePlatformColours)
{
    struct Case
    {
        int32_t subVersion;
        const char *colour;
        ARGB expected;
    };
    const Case cases[] = {
        {12, "03 FF 00", Red},
        {12, "04 FF FF FF 1F", 0}, // no colour
        {12, "04 FF FF FF 10", 0},
        {13, "13 00 FF 00 FF 00 00 00 00", Green},
        {13, "04 FF FF FF 00", 0x00FFFFFF},
    };
    for (const Case &c : cases) {
        TLoadVersionScope scope(12, c.subVersion);
        // RelPos 0.5, RelWidth 0.25.
        TReadStream in(Hex(c.colour) +
                       Hex("05 00 00 00 00 00 00 00 80 FE 3F  05 00 00 00 00 00 00 00 80 FD 3F"));
        TMultiLineInfo stripe(in.reader);
        EXPECT_EQ(stripe.Color(), c.expected) << c.colour;
        EXPECT_EQ(stripe.RelPos(), 0.5f);
        EXPECT_EQ(stripe.RelWidth(), 0.25f);
        EXPECT_EQ(in.reader.BytesLeft(), 0);
    }
}

TEST(LineStuff, ReadReplacesFillsAndStripesCopyKeepsThem)
{
    TLineInfo source(bfDiagBR, Red, Blue, 7.5f);
    source.SetDashStyle(edsDash2DotDot);
    source.SetDashCap(DashCapRound);
    source.SetLineAlignment(laOuter);
    source.SetDoMultiLines(true);
    source.FillSpaces()->SetDoFill(true);
    source.FillSpaces()->SetFillType(ftHatched);
    source.MultiLines()->Add(std::make_unique<TMultiLineInfo>(Green, 0.1f, 0.1f));
    const QByteArray bytes = Written(source);

    TLineInfo target;
    TFillLine *ownLine = target.FillLine();
    TMultiLineInfos *ownStripes = target.MultiLines();
    target.Copy(source);
    EXPECT_EQ(target.FillLine(), ownLine);
    EXPECT_EQ(target.MultiLines(), ownStripes);
    EXPECT_EQ(Written(target), bytes);

    TLineInfo read;
    TReadStream in(bytes);
    read.Read(in.reader);
    EXPECT_EQ(in.reader.BytesLeft(), 0);
    EXPECT_EQ(Written(read), bytes);
    EXPECT_EQ(read.MultiLines()->Count(), 2);

    const TLineInfo copy(source);
    EXPECT_NE(copy.FillSpaces(), source.FillSpaces());
    EXPECT_NE(copy.MultiLines()->GetLine(1), source.MultiLines()->GetLine(1));
    EXPECT_EQ(Written(copy), bytes);
}

TEST(LineStuff, DamagedRecordIsRefusedAndChangesNothing)
{
    QByteArray badDash = DefaultLineHex;
    badDash[12] = 17; // one past the last dash style
    QByteArray badFills = DefaultLineHex;
    badFills[22] = 3; // the line fill's first fill is not a blend
    QByteArray shortList = DefaultLineHex;
    shortList.chop(11);
    // Widths no line can have: 2^9217 (beyond every double), a NaN, and 2^108 (about 3.2e32).
    QByteArray beyondDouble = DefaultLineHex;
    beyondDouble.replace(0, 11, Hex("05 00 00 00 00 00 00 00 C0 00 64"));
    QByteArray notANumber = DefaultLineHex;
    notANumber.replace(0, 11, Hex("05 00 00 00 00 00 00 00 C0 FF 7F"));
    QByteArray huge = DefaultLineHex;
    huge.replace(0, 11, Hex("05 00 00 00 00 00 00 00 80 6B 40"));
    for (const QByteArray &bytes : {badDash, badFills, shortList, beyondDouble, notANumber, huge}) {
        TLineInfo line(bfHorz, Green, Blue, 9.0f);
        const QByteArray before = Written(line);
        TReadStream in(bytes);
        EXPECT_THROW(line.Read(in.reader), EReadError);
        EXPECT_EQ(Written(line), before);
    }
}

TEST(LineStuff, OlderLineForms)
{
    {
        // Kind 4 (hatch), width 5, the blend with alphas, a texture name, the old hatch.
        TLoadVersionScope scope(10, 10);
        TReadStream in(Hex("02 04  02 05  03 FF 00  04 00 00 FF 00  03 C8 00  03 FF 00  02 04"
                           "  06 04 48 6F 6C 7A  02 05  02 00  03 FF 00  04 FF FF FF 00  02 00"));
        TLineInfo line;
        line.ReadV12(in.reader);
        EXPECT_EQ(in.reader.BytesLeft(), 0);
        EXPECT_EQ(line.LineWidth(), 5.0f);
        EXPECT_EQ(line.FillLine()->FillType(), ftHatched);
        EXPECT_TRUE(line.FillLine()->DoFill());
        EXPECT_EQ(line.FillLine()->FillBlending()->BlendInfo(), TBlendInfo(bfHorz, 0xC8FF0000, Blue));
        EXPECT_EQ(line.FillLine()->FillTexture()->Texture(), NoTexture());
        EXPECT_EQ(line.FillLine()->FillHatch()->HatchInfo(), TGPHatchInfo(5, 0xFF000000, 0x00FFFFFF));
    }
    {
        // Kind 0: no line; before sub-version 10 no hatch follows the texture name.
        TLoadVersionScope scope(9, 9);
        TReadStream in(Hex("02 00  02 02  03 FF 00  04 FF FF FF 10  02 02  12 00 00 00 00"));
        TLineInfo line;
        line.ReadV12(in.reader);
        EXPECT_EQ(in.reader.BytesLeft(), 0);
        EXPECT_EQ(line.LineWidth(), 2.0f);
        EXPECT_EQ(line.FillLine()->FillType(), ftNone);
        EXPECT_FALSE(line.FillLine()->DoFill());
        EXPECT_EQ(line.FillLine()->FillBlending()->BlendInfo(), TBlendInfo(bfVert, Red, 0x00FFFFFF));
    }
    TReadStream in(Hex("03 FF 00  02 00  02 07"));
    TLineInfo line;
    line.FillLine()->SetFillType(ftTexture);
    line.ReadV2(in.reader);
    EXPECT_EQ(line.FillLine()->FillType(), ftBlending);
    EXPECT_EQ(line.FillLine()->FillBlending()->BlendInfo(), TBlendInfo(bfElliptic, Red, 0xFF000000));
}

TEST(LineStuff, RectanglesFollowWidthAndAlignment)
{
    const TGPRectF outer{10, 20, 100, 50};
    TLineInfo line(bfColor1, Red, Red, 4.0f);
    auto same = [](const TGPRectF &a, const TGPRectF &b) {
        return a.X == b.X && a.Y == b.Y && a.Width == b.Width && a.Height == b.Height;
    };
    EXPECT_TRUE(same(line.GetLineRect(outer), TGPRectF{12, 22, 96, 46}));
    EXPECT_TRUE(same(line.GetInnerRect(outer), TGPRectF{14, 24, 92, 42}));
    const std::pair<TLineAlignment, TGPRectF> cases[] = {
        {laCenter, {12, 22, 96, 46}}, {laInner, outer}, {laOuter, {14, 24, 92, 42}}};
    for (const auto &[alignment, expected] : cases) {
        line.SetLineAlignment(alignment);
        EXPECT_TRUE(same(line.GetFillRect(outer), expected)) << int(alignment);
    }
}

TEST(LineStuff, AlignmentDecidesWhatLiesUnderTheLine)
{
    // A half-transparent red line of width 8 around (8, 8, 48, 48), the fill blue.
    constexpr ARGB OverWhite = 0xFFFF7F7F;
    constexpr ARGB OverBlue = 0xFF80007F;
    struct Case
    {
        TLineAlignment alignment;
        ARGB outerHalf; // x = 10
        ARGB innerHalf; // x = 14
    };
    const Case cases[] = {
        {laInner, OverBlue, OverBlue}, {laCenter, OverWhite, OverBlue}, {laOuter, OverWhite, OverWhite}};
    const TGPRectF outer{8, 8, 48, 48};
    for (const Case &c : cases) {
        TLineInfo line(bfColor1, 0x80FF0000, 0x80FF0000, 8.0f);
        line.SetLineAlignment(c.alignment);
        TGPGraphicsPath outline;
        outline.AddRectangle(line.GetLineRect(outer));
        auto bitmap = Painted([&](TMyGraphics &g) {
            TFillBlending(Blue).Fill(&g, line.GetFillRect(outer), false);
            line.DrawPath(&g, &outline);
        });
        const int a = c.alignment;
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 6, 32), White)) << a;
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 10, 32), c.outerHalf))
            << a << std::hex << ' ' << PixelAt(*bitmap, 10, 32);
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 14, 32), c.innerHalf))
            << a << std::hex << ' ' << PixelAt(*bitmap, 14, 32);
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 32, 32), Blue)) << a;
    }
}

TEST(LineStuff, GapsArePaintedBetweenTheDashes)
{
    // Width 4 and dashes of 2 and gaps of 2 widths: dashes at 0..8, 16..24, gaps at 8..16, 24..32.
    struct Case
    {
        const char *what;
        std::function<void(TFillLine &)> gaps;
        TExtDashStyle style;
        ARGB gap;
    };
    const Case cases[] = {
        {"solid gap fill", [](TFillLine &f) { f.FillBlending()->SetSolidColor(Blue); }, edsDash22, Blue},
        {"second colour",
         [](TFillLine &f) { f.FillBlending()->BlendInfo() = TBlendInfo(bfColor2, Red, Blue); }, edsDash22,
         Blue},
        {"hatch through the widened gaps",
         [](TFillLine &f) {
             f.FillHatch()->HatchInfo() = TGPHatchInfo(HatchStyleSolidFill, Green, Green);
             f.SetFillType(ftHatched);
         },
         edsDash22, Green},
        {"no gaps on a solid line", [](TFillLine &f) { f.FillBlending()->SetSolidColor(Blue); }, edsSolid,
         Red},
    };
    for (const Case &c : cases) {
        TLineInfo line(bfColor1, Red, Red, 4.0f);
        line.SetDashStyle(c.style);
        line.FillSpaces()->SetDoFill(true);
        c.gaps(*line.FillSpaces());
        auto path = HorizontalLine(12);
        auto bitmap = Painted([&](TMyGraphics &g) { line.DrawPath(&g, path.get()); }, 64, 24);
        for (INT x : {4, 20, 36})
            EXPECT_TRUE(SameColor(PixelAt(*bitmap, x, 12), Red)) << c.what << " dash at " << x;
        for (INT x : {12, 28, 44})
            EXPECT_TRUE(SameColor(PixelAt(*bitmap, x, 12), c.gap)) << c.what << " gap at " << x;
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 12, 4), White)) << c.what;
    }
}

TEST(LineStuff, GapsAloneAndNothingWithoutFills)
{
    TLineInfo line(bfColor1, Red, Red, 4.0f);
    line.SetDashStyle(edsDash22);
    line.FillLine()->SetDoFill(false);
    line.FillSpaces()->SetDoFill(true);
    line.FillSpaces()->FillBlending()->SetSolidColor(Blue);
    auto path = HorizontalLine(12);
    auto bitmap = Painted([&](TMyGraphics &g) { line.DrawPath(&g, path.get()); }, 64, 24);
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 4, 12), White));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 12, 12), Blue));

    line.FillSpaces()->SetDoFill(false);
    bitmap = Painted([&](TMyGraphics &g) { line.DrawPath(&g, path.get()); }, 64, 24);
    for (INT x : {4, 12})
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, x, 12), White)) << x;
}

TEST(LineStuff, PaintedLineFillClosesAnOpenPath)
{
    TGPGraphicsPath corner;
    corner.AddLine(8.0f, 8.0f, 48.0f, 8.0f);
    corner.AddLine(48.0f, 8.0f, 48.0f, 48.0f);
    struct Case
    {
        TFillType type;
        ARGB onLine;
        ARGB onClosing;
    };
    for (const Case &c : {Case{ftBlending, Red, White}, Case{ftHatched, Green, Green}}) {
        TLineInfo line(bfColor1, Red, Red, 4.0f);
        line.FillLine()->FillHatch()->HatchInfo() = TGPHatchInfo(HatchStyleSolidFill, Green, Green);
        line.FillLine()->SetFillType(c.type);
        auto bitmap = Painted([&](TMyGraphics &g) { line.DrawPath(&g, &corner); });
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 28, 8), c.onLine)) << int(c.type);
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 48, 28), c.onLine)) << int(c.type);
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 28, 28), c.onClosing)) << int(c.type);
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 20, 40), White)) << int(c.type);
    }
}

namespace {

// A line of width 40 along y = 32 covers 12..52; a fraction f of its width lies at 12 + 40 f on
// one side and at 52 - 40 f on the other.
std::unique_ptr<TGPBitmap> StripesPainted(TLineInfo &line)
{
    line.SetDoMultiLines(true);
    auto path = HorizontalLine(32);
    return Painted([&](TMyGraphics &g) { line.DrawPath(&g, path.get()); });
}

// Exactly one of the two mirrored places shows the colour, the other the second colour.
void ExpectOnOneSide(TGPBitmap &bitmap, float f, ARGB colour, ARGB other)
{
    const ARGB a = PixelAt(bitmap, 32, static_cast<INT>(12 + 40 * f));
    const ARGB b = PixelAt(bitmap, 32, static_cast<INT>(52 - 40 * f));
    EXPECT_TRUE((SameColor(a, colour) && SameColor(b, other)) ||
                (SameColor(b, colour) && SameColor(a, other)))
        << "fraction " << f << std::hex << ": " << a << ' ' << b;
}

} // namespace

TEST(LineStuff, StripesPaintTheirBandsOfTheWidth)
{
    TLineInfo line(bfColor1, Red, Red, 40.0f);
    line.FillLine()->SetDoFill(false);
    TMultiLineInfos stripes;
    stripes.GetLine(0)->SetColor(Blue); // the default stripe: 0.4 to 0.6
    stripes.Add(std::make_unique<TMultiLineInfo>(Red, 0.0f, 0.2f));
    line.SetMultiLines(stripes);
    auto bitmap = StripesPainted(line);
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 32, 32), Blue));
    ExpectOnOneSide(*bitmap, 0.1f, Red, White);
    ExpectOnOneSide(*bitmap, 0.3f, White, White);

    // A band past the edge ends at the edge.
    TMultiLineInfos edge;
    edge.SetLine(0, std::make_unique<TMultiLineInfo>(Green, 0.9f, 0.3f));
    line.SetMultiLines(edge);
    bitmap = StripesPainted(line);
    ExpectOnOneSide(*bitmap, 0.95f, Green, White);
    ExpectOnOneSide(*bitmap, 0.8f, White, White);
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 32, 8), White));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 32, 56), White));
}

TEST(LineStuff, StripesLieOnTheLineFillTheLastOnTop)
{
    TLineInfo line(bfColor1, Green, Green, 40.0f);
    TMultiLineInfos stripes;
    stripes.SetLine(0, std::make_unique<TMultiLineInfo>(Blue, 0.4f, 0.2f));
    stripes.Add(std::make_unique<TMultiLineInfo>(Red, 0.2f, 0.6f));
    stripes.Exchange(0, 1);
    line.SetMultiLines(stripes);
    auto bitmap = StripesPainted(line);
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 32, 32), Blue));
    ExpectOnOneSide(*bitmap, 0.3f, Red, Red);
    ExpectOnOneSide(*bitmap, 0.1f, Green, Green);

    line.SetDoMultiLines(false);
    auto path = HorizontalLine(32);
    bitmap = Painted([&](TMyGraphics &g) { line.DrawPath(&g, path.get()); });
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 32, 32), Green));
}

TEST(LineStuff, StripeListOperations)
{
    TMultiLineInfos list;
    list.Add(std::make_unique<TMultiLineInfo>(Red, 0.1f, 0.1f));
    list.Add(std::make_unique<TMultiLineInfo>(Green, 0.2f, 0.1f));
    list.Delete(0);
    list.Exchange(0, 1);
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.GetLine(0)->Color(), Green);
    EXPECT_EQ(list.GetLine(1)->Color(), Red);
    TMultiLineInfos copy(list);
    EXPECT_EQ(Written(copy), Written(list));
    EXPECT_NE(copy.GetLine(0), list.GetLine(0));
    copy.Copy(copy);
    EXPECT_EQ(copy.Count(), 2);
    // Count, then each stripe.
    EXPECT_EQ(Written(copy).left(2), Hex("02 02"));
}
