/*
 * Checks the shadow settings of a field: defaults, the byte record in both directions, copying,
 * and the pixels that painting yields. Record tests run a shadow through a memory stream and
 * compare it with the hex constants. Painting tests go through Painted, which draws the shadow of
 * a given path on a transparent 60 by 60 bitmap without drawing the field itself, so a pixel with
 * alpha above zero comes from the shadow. They then sample single pixels inside, beside and beyond
 * the outline.
 */
#include "FeldSchatten.h"

#include "../graphics/GdiPStuffTestSupport.h"

#include "Exceptions.h"
#include "Filer.h"
#include "Stream.h"

#include <functional>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiPStuffEnvironment);

QByteArray Written(const TFeldSchatten &Schatten)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Schatten.Write(writer);
    return stream.Bytes();
}

void ReadFrom(TFeldSchatten &Schatten, const QByteArray &Bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(Bytes);
    // Writing has left the position at the end, so the reader would find nothing without this. The
    // check after reading ensures that the record is consumed to its last byte.
    stream.SetPosition(0);
    TReader reader(stream);
    Schatten.Read(reader);
    EXPECT_EQ(stream.Position(), stream.Size());
}

// Kind 0, direction 0, width 20.0 (extended 0x4003 A000...), three colours whose alpha is above
// 0x7F (so 64-bit values), not hard.
const char *const DefaultRecord = "0200"
                                  "0200"
                                  "05 00000000000000A0 0340"
                                  "13 808080CC00000000"
                                  "13 C0C0C0CC00000000"
                                  "13 FF0000FF00000000"
                                  "08";

// Glow, top-left, 12.5, a colour that fits 32 bits, hard.
const char *const GlowRecord = "0202"
                               "0202"
                               "05 00000000000000C8 0240"
                               "04 30201040"
                               "13 C0C0C0CC00000000"
                               "02 7F"
                               "09";

// Removes the spaces, which only group the bytes for the reader of the constants.
QByteArray HexRecord(const char *text)
{
    return Hex(QByteArray(text).replace(' ', "").constData());
}

TEST(FeldSchattenTest, NewShadowIsNoneWithItsOwnColourPerKind)
{
    TFeldSchatten s;
    EXPECT_EQ(s.SchattenArt(), saKeine);
    EXPECT_EQ(s.SchattenRichtung(), sdBottomRight);
    EXPECT_EQ(s.Breite(), 20.0f);
    EXPECT_EQ(s.SchattenFarbe(), 0xCC808080u);
    EXPECT_EQ(s.GluehFarbe(), 0xCCC0C0C0u);
    EXPECT_EQ(s.VerlaufFarbe(), 0xFF0000FFu);
    EXPECT_FALSE(s.HarterSchatten());
    // Choosing a kind selects a colour but overwrites none, so switching back and forth loses no
    // setting.
    s.SetSchattenArt(saVerlauf);
    EXPECT_EQ(s.SchattenFarbe(), 0xCC808080u);
    EXPECT_EQ(s.VerlaufFarbe(), 0xFF0000FFu);
}

TEST(FeldSchattenTest, RecordsAreByteExactBothWays)
{
    TFeldSchatten glow;
    glow.SetSchattenArt(saGluehen);
    glow.SetSchattenRichtung(sdTopLeft);
    // Exact in binary, so the record can be compared byte for byte: 12.5 = 1.5625 * 2^3, giving
    // exponent 0x4002 and a mantissa starting with C8.
    glow.SetBreite(12.5f);
    // The size of a colour's record depends on its value. 0x40102030 fits a signed 32-bit integer
    // and takes tag 04, 0x7F fits one byte with tag 02, and the untouched glow colour 0xCCC0C0C0
    // is above 0x7FFFFFFF and needs the 64-bit form.
    glow.SetSchattenFarbe(0x40102030);
    glow.SetVerlaufFarbe(0x7F);
    glow.SetHarterSchatten(true);

    const struct
    {
        const TFeldSchatten *shadow;
        const char *hex;
    } cases[] = {{nullptr, DefaultRecord}, {&glow, GlowRecord}};
    TFeldSchatten defaults;
    for (const auto &c : cases) {
        const TFeldSchatten &expected = c.shadow ? *c.shadow : defaults;
        EXPECT_EQ(Written(expected).toHex(), HexRecord(c.hex).toHex());
        TFeldSchatten read;
        // Starts from a kind that neither record contains, so a read that failed to store the kind
        // would show up even for the default record.
        read.SetSchattenArt(saSchatten);
        ReadFrom(read, HexRecord(c.hex));
        EXPECT_TRUE(read == expected) << c.hex;
    }
}

TEST(FeldSchattenTest, ShortRecordRaisesReadError)
{
    TFeldSchatten s;
    // The full record has 43 bytes. Kind, direction and width take 15, so a cut at 20 ends in the
    // middle of the first colour.
    EXPECT_THROW(ReadFrom(s, HexRecord(DefaultRecord).left(20)), EReadError);
}

TEST(FeldSchattenTest, CopyAndAssignTakeEveryValue)
{
    TFeldSchatten source;
    // Every value set here differs from its default, so one forgotten in copying makes the
    // comparison fail. The negative check below shows that the comparison can tell two shadows
    // apart.
    source.SetSchattenArt(saSchatten);
    source.SetSchattenRichtung(sdTopRight);
    source.SetBreite(7);
    source.SetSchattenFarbe(1);
    source.SetGluehFarbe(2);
    source.SetVerlaufFarbe(3);
    source.SetHarterSchatten(true);
    TFeldSchatten copy(&source);
    EXPECT_TRUE(copy == source);
    TFeldSchatten other;
    EXPECT_FALSE(other == source);
    other.Assign(&source);
    EXPECT_TRUE(other == source);
}

constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Blue = 0xFF0000FF;

std::unique_ptr<TGPBitmap> Painted(const TFeldSchatten &s, float Angle, float OriginX, float OriginY,
                                   const std::function<void(TGPGraphicsPath &)> &build)
{
    auto bitmap = std::make_unique<TGPBitmap>(60, 60, PixelFormat32bppARGB);
    TMyGraphics graphics(bitmap.get());
    graphics.Clear(0);
    // Moves the origin as a caller would before painting a field; the path is then given relative
    // to that origin, about which Angle turns it.
    graphics.TranslateTransform(OriginX, OriginY);
    TGPGraphicsPath path;
    build(path);
    s.Paint(&graphics, &path, Angle);
    // The state is given back: a fill after the shadow lands where the caller expects it.
    TGPMatrix m;
    graphics.GetTransform(&m);
    float e[6];
    // Elements 4 and 5 are the horizontal and vertical shift of the matrix.
    m.GetElements(e);
    EXPECT_FLOAT_EQ(e[4], OriginX);
    EXPECT_FLOAT_EQ(e[5], OriginY);
    return bitmap;
}

int Alpha(TGPBitmap &b, INT x, INT y)
{
    return int(PixelAt(b, x, y) >> 24);
}

TEST(FeldSchattenTest, HardDropShadowIsOffsetAndLeavesTheFieldFree)
{
    const struct
    {
        TGPShadowDirection dir;
        INT x, y;
    } cases[] = {{sdBottomRight, 32, 32}, {sdBottomLeft, 7, 32}, {sdTopLeft, 7, 7}, {sdTopRight, 32, 7}};
    // The field covers 10 to 30, and a width of 5 shifts its shadow by 5 on both axes. For bottom
    // right that is 15 to 35, so 32 is shadow beside the field, while 37 and 2 lie outside for all
    // directions.
    for (const auto &c : cases) {
        TFeldSchatten s;
        s.SetSchattenArt(saSchatten);
        s.SetHarterSchatten(true);
        s.SetSchattenFarbe(Red);
        s.SetBreite(5);
        s.SetSchattenRichtung(c.dir);
        auto b = Painted(s, 0, 0, 0, [](TGPGraphicsPath &p) { p.AddRectangle(TGPRectF{10, 10, 20, 20}); });
        EXPECT_TRUE(SameColor(PixelAt(*b, c.x, c.y), Red)) << int(c.dir);
        EXPECT_EQ(Alpha(*b, 20, 20), 0) << "the field's own area stays free";
        // Alpha is never negative, so a sum of zero means that all four corners are empty.
        EXPECT_EQ(Alpha(*b, 37, 37) + Alpha(*b, 2, 2) + Alpha(*b, 2, 37) + Alpha(*b, 37, 2), 0);
    }
}

TEST(FeldSchattenTest, SoftDropShadowSpreadsBeyondTheHardEdge)
{
    TFeldSchatten s;
    s.SetSchattenArt(saSchatten);
    s.SetSchattenFarbe(Red);
    s.SetBreite(5);
    const auto square = [](TGPGraphicsPath &p) { p.AddRectangle(TGPRectF{10, 10, 20, 20}); };
    auto soft = Painted(s, 0, 0, 0, square);
    s.SetHarterSchatten(true);
    auto hard = Painted(s, 0, 0, 0, square);
    // The hard shadow ends at 35, so pixel 36 can only be reached by the blur.
    EXPECT_EQ(Alpha(*hard, 36, 25), 0);
    EXPECT_GT(Alpha(*soft, 36, 25), 0);
    EXPECT_LT(Alpha(*soft, 36, 25), Alpha(*soft, 31, 25));
    EXPECT_GT(Alpha(*soft, 31, 25), 80);
    // Colour stays the shadow's, not darkened towards black by the blur.
    const ARGB px = PixelAt(*soft, 31, 25);
    EXPECT_GT(int((px >> 16) & 0xFF), 200);
    EXPECT_EQ(Alpha(*soft, 20, 20), 0);
}

TEST(FeldSchattenTest, TurnedFieldCastsFromTheTurnedOutlineWithAnUnturnedOffset)
{
    TFeldSchatten s;
    s.SetSchattenArt(saSchatten);
    s.SetHarterSchatten(true);
    s.SetSchattenFarbe(Red);
    s.SetBreite(4);
    // The field lies up-left of the origin; turned by 180 degrees it lies down-right.
    auto b = Painted(s, 180, 30, 30, [](TGPGraphicsPath &p) { p.AddRectangle(TGPRectF{-12, -12, 12, 12}); });
    EXPECT_TRUE(SameColor(PixelAt(*b, 30 + 14, 30 + 14), Red));
    EXPECT_EQ(Alpha(*b, 30 + 6, 30 + 6), 0);
    EXPECT_EQ(Alpha(*b, 30 - 6, 30 - 6), 0);
    EXPECT_EQ(Alpha(*b, 30 - 14, 30 - 14), 0);
}

TEST(FeldSchattenTest, GlowFadesOutwardsOutsideTheOutlineOnly)
{
    TFeldSchatten s;
    s.SetSchattenArt(saGluehen);
    s.SetGluehFarbe(Blue);
    s.SetBreite(8);
    auto b = Painted(s, 0, 0, 0, [](TGPGraphicsPath &p) { p.AddRectangle(TGPRectF{15, 15, 30, 30}); });
    // Eight strokes of widths 0, 2, ..., 14, each at an eighth of the alpha.
    const int near = Alpha(*b, 46, 30), mid = Alpha(*b, 49, 30), far = Alpha(*b, 51, 30);
    EXPECT_GT(near, mid);
    EXPECT_GT(mid, far);
    EXPECT_GT(far, 0);
    EXPECT_LT(near, 255);
    EXPECT_EQ(Alpha(*b, 54, 30), 0) << "the widest stroke reaches 7 units out";
    // Strokes are centred on the outline and would reach just as far inwards; this pixel shows
    // that the inner half is cut away.
    EXPECT_EQ(Alpha(*b, 43, 30), 0) << "nothing inside the outline";
    EXPECT_EQ(Alpha(*b, 30, 30), 0);
}

TEST(FeldSchattenTest, FadeHasAFullColourCoreAlongTheOutline)
{
    TFeldSchatten s;
    s.SetSchattenArt(saVerlauf);
    s.SetBreite(10);
    auto b = Painted(s, 0, 0, 0, [](TGPGraphicsPath &p) { p.AddRectangle(TGPRectF{15, 15, 30, 30}); });
    // No colour is set, as the default fade colour equals Blue. The core reaches 2 units beyond
    // the edge at 45, so 46 has the full colour, while 50 lies in the fading part.
    EXPECT_TRUE(SameColor(PixelAt(*b, 46, 30), Blue)) << "core stroke of width 4";
    const int outer = Alpha(*b, 50, 30);
    EXPECT_GT(outer, 0);
    EXPECT_LT(outer, 200);
    EXPECT_EQ(Alpha(*b, 56, 30), 0);
    EXPECT_EQ(Alpha(*b, 40, 30), 0);
}

TEST(FeldSchattenTest, NoShadowPaintsNothing)
{
    TFeldSchatten s;
    // The default colours all have alpha, so it is the kind alone that keeps the bitmap empty. The
    // sampled grid covers the field and its surroundings, and ASSERT stops at the first painted
    // pixel.
    auto b = Painted(s, 0, 0, 0, [](TGPGraphicsPath &p) { p.AddRectangle(TGPRectF{10, 10, 20, 20}); });
    for (INT y = 0; y < 60; y += 5)
        for (INT x = 0; x < 60; x += 5)
            ASSERT_EQ(Alpha(*b, x, y), 0);
}

} // namespace
