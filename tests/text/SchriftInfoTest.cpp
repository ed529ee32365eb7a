/*
 * Tests a text style object from its stored bytes to its painted pixels. The first half compares
 * records with hand-written hex, reads older sub-versions through ReadAt and exercises the copy
 * and list operations. The second half lays out text with CreateTextChars, hands the resulting
 * characters, path and bounds to PaintTextChars, and then probes single pixels or character
 * positions. Helpers such as PaintI and LayOut wrap that pair of calls and move the origin to the
 * middle of the picture, so path coordinates need the centre added before they name a pixel. The
 * tests rely on the global environment having set up Qt, GDI+ and the fill tables beforehand.
 */
#include "SchriftInfo.h"

#include "../graphics/GdiPStuffTestSupport.h"
#include "TextTestFonts.h"
#include "LetterCounters.h"

#include "Exceptions.h"
#include "Filer.h"
#include "FillTypes.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "GPTextStuff.h"
#include "GdiPStuffGeometry.h"
#include "LoadVersions.h"
#include "Stream.h"
#include "StrukturMuster.h"
#include "TextInfo.h"

#include <cmath>
#include <numbers>
#include <string>
#include <tuple>
#include <utility>

namespace {

// Bundles two other environments and the fill set-up in one object, so their order is fixed here
// instead of depending on the order in which several environments are registered.
class SchriftEnvironment : public ::testing::Environment
{
public:
    // TearDown undoes these steps in exact reverse, so a step added here needs its counterpart at
    // the mirrored place there.
    void SetUp() override
    {
        Qt.SetUp();
        Gdi.SetUp();
        InitFillTypes();
        InitStrukturMuster();
        InitFuellungen();
    }
    void TearDown() override
    {
        DoneFuellungen();
        DoneStrukturMuster();
        DoneFillTypes();
        Gdi.TearDown();
        Qt.TearDown();
    }

private:
    // Neither member is registered with googletest; SetUp and TearDown have to be called on them
    // by hand, as done above.
    texttest::QtEnvironment Qt;
    GdiPStuffEnvironment Gdi;
};
// Registered during static initialisation, before the tests run. Googletest takes ownership of the
// object and deletes it, so the pointer must not be deleted here.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SchriftEnvironment);

// Values spelled out by hand: tag, then little-endian bytes; floats in the 10-byte extended
// form (mantissa with its leading one, then sign and exponent), taken from the 32-bit value.
const std::string False = "08", True = "09";
// Zero is the one value without a leading one in its mantissa: all ten bytes after the tag are
// zero.
const std::string F0 = "05 0000000000000000 0000";
// 0.2f is 1.6 times 2 to the power -3. Its 24-bit mantissa CCCCCD moves to the top of the 64 bits,
// which puts the five zero bytes first in little-endian order; the exponent is 16383 - 3 = 3FFC,
// stored as FC3F.
const std::string F02 = "05 0000000000CDCCCC FC3F"; // 0.2f
const std::string F025 = "05 0000000000000080 FD3F";
const std::string F05 = "05 0000000000000080 FE3F";
const std::string F07 = "05 00000000003333B3 FE3F"; // 0.7f
const std::string F1 = "05 0000000000000080 FF3F";
const std::string F2 = "05 0000000000000080 0040";
// Differs from 2 in the sign alone, the top bit of the last byte: 4000 becomes C000, stored as
// 00C0.
const std::string Fm2 = "05 0000000000000080 00C0";
const std::string F3 = "05 00000000000000C0 0040";
const std::string F4 = "05 0000000000000080 0140";
const std::string F5 = "05 00000000000000A0 0140";
const std::string Fm5 = "05 00000000000000A0 01C0";
const std::string F99 = "05 000000000066669E 0240"; // 9.9f
const std::string F10 = "05 00000000000000A0 0240";

// Keeps the low eight bits of the value, written as two hex digits behind the tag: 7 gives "02
// 07". Serves for small integers, enumerations and list lengths alike.
std::string I8(int v)
{
    static const char *digits = "0123456789ABCDEF";
    return std::string("02 ") + digits[(v >> 4) & 15] + digits[v & 15];
}

// An ARGB colour with alpha 0x80 or more goes out as a 64-bit value.
std::string C64(const char *leBytes)
{
    // The four bytes run blue, green, red, alpha, so "00FFFFFF" is opaque yellow, 0xFFFFFF00. The
    // zero upper half keeps the value positive; as a signed 32-bit number it would be negative.
    return std::string("13 ") + leBytes + " 00000000";
}

// Drawing on, background a blend of style 0 from white to yellow, no element fill, no
// pattern, the empty structure (hash 0, size 0); the owner keeps no DoFill in it.
const std::string DefaultFill =
    False + I8(2) + C64("FFFFFFFF") + C64("00FFFFFF") + I8(0) + I8(0) + I8(0) + I8(0) + I8(0);

// The fields stand in the exact order in which Write puts them out, so a new field has to be
// inserted at its place here. Lists carry their length in front: I8(6) precedes the six fill
// colours, and I8(2) + Fm5 + F5 is the list of character turns -5 and 5. Offsets are stored as
// pairs, so I8(2) + F0 + F2 + F0 + Fm2 means (0, 2) and (0, -2).
std::string DefaultRecord()
{
    return I8(0) + I8(3) + I8(0) + I8(0) + I8(4) + False + I8(2) + I8(0) + C64("00000080") + C64("FFFFFF80") +
           C64("00000080") + C64("000000FF") + C64("C0C0C0FF") + F2 + F2 + F4 + F10 + False + I8(6) +
           C64("FF0000FF") + C64("00A5FFFF") + C64("008000FF") + C64("00FFFFFF") + C64("0000FFFF") +
           C64("FF00FFFF") + False + I8(4) + False + C64("00FFFFFF") + C64("0000FFFF") + C64("9AFA00FF") +
           C64("00FFFFFF") + I8(4) + C64("D670DAFF") + C64("13458BFF") + C64("CCD148FF") + C64("8515C7FF") +
           False + I8(2) + False + False + F1 + F2 + F1 + F3 + False + F10 + I8(2) + Fm5 + F5 + False + F99 +
           F99 + I8(2) + F0 + F2 + F0 + Fm2 + C64("C0C0C0FF") + C64("0000FFFF") + C64("C0C0C0FF") + F05 +
           F025 + F05 + F05 + F07 + F025 + F025 + F05 + F02 + DefaultFill;
}

// Spaces in the hex strings are there for the reader alone and are dropped, so pieces can be
// joined with or without a space between them.
QByteArray Bytes(const std::string &hex)
{
    QByteArray h = QByteArray::fromStdString(hex);
    h.replace(' ', "");
    return QByteArray::fromHex(h);
}

// The bytes are taken while the writer still exists, so this depends on Write having put
// everything into the stream without a final flush from the writer's destructor.
QByteArray Written(const TSchriftInfo &S)
{
    TMemoryStream stream;
    TWriter writer(stream);
    S.Write(writer);
    return stream.Bytes();
}

// Reads a hand-written record as main version 12 with the given sub-version. The scope object
// holds that version while it lives, so it must be created before Read is called. An exception
// from Read passes through to the caller, which the short-record test relies on.
void ReadAt(TSchriftInfo &S, const std::string &hex, int32_t SubVersion)
{
    TMemoryStream stream;
    stream.WriteBuffer(Bytes(hex));
    // Writing leaves the position at the end of the data; without this step the reader would find
    // nothing.
    stream.SetPosition(0);
    TReader reader(stream);
    TLoadVersionScope scope(12, SubVersion);
    S.Read(reader);
    // A record that is read too short or too far would shift everything stored behind it, so the
    // whole input must be used up exactly.
    EXPECT_EQ(stream.Position(), stream.Size()) << "sub-version " << SubVersion;
}

// Checks both directions against the same hand-written record, so a mistake made alike in Write
// and Read can't cancel itself out.
TEST(SchriftInfoTest, DefaultRecordIsByteExactAndReadsBack)
{
    TSchriftInfo defaults;
    EXPECT_EQ(Written(defaults).toHex(), Bytes(DefaultRecord()).toHex());

    TSchriftInfo read;
    // The target starts with values that differ from the defaults, including empty and shortened
    // lists. Equality afterwards therefore shows that Read replaced them and did not merely leave
    // defaults standing.
    read.SetTextEffekt(teGluehen);
    read.SetMehrfarben({1});
    read.SetCharRotates({});
    read.SetCharOffsets({});
    read.Fuellung()->SetBGColor(0xFF123456);
    ReadAt(read, DefaultRecord(), 32);
    EXPECT_TRUE(read == defaults);
    EXPECT_EQ(read.CharRotates(), (TSingleDynArray{-5.0f, 5.0f}));
    ASSERT_EQ(read.CharOffsets().size(), 2u);
    EXPECT_EQ(read.CharOffsets()[1].Y, -2.0f);
    EXPECT_EQ(read.Mehrfarben().size(), 6u);
    EXPECT_EQ(read.MehrfarbenUL().size(), 4u);
}

// A round trip with values away from the defaults. The exact bytes are not looked at here, so this
// alone would not notice a changed format.
TEST(SchriftInfoTest, ChangedValuesSurviveTheRecord)
{
    TSchriftInfo s;
    s.SetTextEffekt(teExtruiert);
    s.SetTextFuellung(tfMehrfarbig);
    s.SetTextOutline(toDblOutline);
    s.SetTextHG(thPolygon);
    s.SetTextHGForm(sfHexagon);
    s.SetTextHGKomplett(true);
    s.SetTextRotFuellung(trfZeichen);
    s.SetEffektRichtung(sdTopRight);
    // The alpha of 0x12 lies below 0x80, so this colour fits a signed 32-bit number and takes
    // another path through the writer than the 64-bit colours of the default record. The second
    // colour of the list below does the same.
    s.SetFarbeSchatten(0x12345678);
    s.SetBreiteGluehen(7.25f);
    s.SetWeicherEffekt(true);
    s.SetMehrfarben({0xFF000001, 0x00000002});
    s.SetMFFuellOsz(true);
    s.SetMFFFarbenBereich(rcrVeryDark);
    s.SetMULGrauErlaubt(true);
    s.SetULRounded(true);
    s.SetBreiteGL2(5);
    s.SetCharRotate(true);
    s.SetCharRotates({1, 2, 3});
    s.SetCharOffset(true);
    s.SetCharOffsets({{1, 1}});
    s.SetHGPolyBulgeSize(0.75f);
    s.Fuellung()->SetBGColor(0xFF00FF00);
    TMemoryStream stream;
    TWriter writer(stream);
    s.Write(writer);
    stream.SetPosition(0);
    TReader reader(stream);
    TSchriftInfo read;
    TLoadVersionScope scope(12, 32);
    read.Read(reader);
    EXPECT_TRUE(read == s);
    // Guards the comparison itself: an operator that called everything equal would pass the line
    // above but not this one.
    EXPECT_FALSE(read == TSchriftInfo());
}

// Sub-version 22 stored one kind number where the style now has separate effect, fill and outline
// settings. The table shows how they are derived: kinds 1 to 3 choose an effect, kind 4 obeys the
// outline flag, and an unknown kind such as 9 ends up without an effect. The outline flag is
// ignored for kind 3.
TEST(SchriftInfoTest, OldRecordTranslatesItsKind)
{
    // Kind, value, outline flag, platform colour red (0x0000FF), filled flag, then the fill.
    const struct
    {
        int kind;
        // The filled flag means different things by kind: with kind 4 it selects the style's own
        // fill, with kinds 1 and 9 the font colour.
        std::string outline, filled;
        TTextEffekt effekt;
        TTextFuellung fuellung;
        TTextOutline umriss;
    } cases[] = {
        {4, True, False, teOhne, tfOhne, toOutline},
        {4, False, False, teOhne, tfOhne, toNormal},
        {4, True, True, teOhne, tfFuellung, toOutline},
        {1, False, True, teSchatten, tfSchriftFarbe, toNormal},
        {2, False, False, teRelief, tfOhne, toNormal},
        {3, True, False, teGravur, tfOhne, toNormal},
        {9, False, True, teOhne, tfSchriftFarbe, toNormal},
    };
    for (const auto &c : cases) {
        // The colour is a 16-bit integer here: bytes FF 00 are 0x00FF, with red in the lowest
        // byte. It must come back as ARGB 0xFFFF0000, so the channels are swapped and full alpha
        // is added.
        const std::string rec = I8(c.kind) + I8(7) + c.outline + "03 FF00" + c.filled + DefaultFill;
        TSchriftInfo s;
        ReadAt(s, rec, 22);
        EXPECT_EQ(s.TextEffekt(), c.effekt) << c.kind;
        EXPECT_EQ(s.TextFuellung(), c.fuellung) << c.kind;
        EXPECT_EQ(s.TextOutline(), c.umriss) << c.kind;
        EXPECT_EQ(s.FarbeUL1(), 0xFFFF0000u);
        // Kind 4 gets a thin outline of 0.1 whatever its outline flag says; for the other kinds
        // the default width of 1 stays.
        EXPECT_FLOAT_EQ(s.BreiteUL1(), c.kind == 4 ? 0.1f : 1.0f);
        // The stored value 7 becomes the width of the effect that its kind selects: the shadow for
        // kind 1, the relief for kinds 2 and 3. Kinds 4 and 9 drop it, and both widths keep their
        // default of 2.
        EXPECT_EQ(s.BreiteSchatten(), c.kind == 1 ? 7.0f : 2.0f);
        EXPECT_EQ(s.BreiteRelief(), c.kind == 2 || c.kind == 3 ? 7.0f : 2.0f);
        EXPECT_EQ(s.Mehrfarben().size(), 6u) << "values the old record lacks keep their defaults";
    }
}

// A picture record of sub-versions 8 to 12 without a picture, as an old fill stores it.
const std::string EmptyPictureV9 = "08  06 00  06 00  02 00  08  02 00  08  02 00  02 00  08  02 00"
                                   "09  02 00 02 00 02 00 02 00  08  08  02 00  02 00  02 32";

// At sub-version 12 the record has no filled flag; the fill follows the colour directly. Whether
// outlined text is filled is then decided by the fill itself: fill kind 1 yields a background and
// tfFuellung, fill kind 0 yields none and tfOhne.
TEST(SchriftInfoTest, OldestRecordFillsOutlinedTextWhenItsFillHasABackground)
{
    // The old fill: kind, colours, alphas and blend, texture name, hatch, picture.
    const std::string rest =
        "02 00 02 00 02 00 02 00 02 00  06 00  02 05 02 00 02 00 02 00 02 00" + EmptyPictureV9;
    const struct
    {
        int kind, fillKind;
        TTextFuellung fuellung;
    } cases[] = {{4, 1, tfFuellung}, {4, 0, tfOhne}, {1, 1, tfSchriftFarbe}};
    for (const auto &c : cases) {
        TSchriftInfo s;
        // The flag set to True is the outline flag, the same in all three cases, so the different
        // results come from the kind and the fill kind alone.
        ReadAt(s, I8(c.kind) + I8(3) + True + "03 FF00" + I8(c.fillKind) + rest, 12);
        EXPECT_EQ(s.TextFuellung(), c.fuellung) << c.kind << ' ' << c.fillKind;
        EXPECT_EQ(s.Fuellung()->FillBG() != EmptyFill(), c.fillKind == 1);
    }
}

// The cut counts characters of the hex text, not bytes. After 200 characters the record stops
// inside the float 4 that follows the two 2s, with six of its eight mantissa bytes present, so the
// error has to come from the middle of a value.
TEST(SchriftInfoTest, ShortRecordRaisesReadError)
{
    TSchriftInfo s;
    EXPECT_THROW(ReadAt(s, DefaultRecord().substr(0, 200), 32), EReadError);
}

// The painter is a callback bound to its owner's data, so a copy must not inherit it. Equality
// leaves it out as well: the copy equals the source although it has no painter.
TEST(SchriftInfoTest, AssignCopiesAllButThePainter)
{
    int painted = 0;
    TSchriftInfo source([&](TMyGraphics *, const TGPRectF &, float) { ++painted; });
    source.SetTextOutline(toGlowing);
    source.SetCharOffsets({{3, 4}});
    source.Fuellung()->SetBGColor(0xFF0000FF);
    TSchriftInfo copy;
    copy.Assign(&source);
    EXPECT_TRUE(copy == source);
    EXPECT_FALSE(copy.DoPaintFlaeche());
    // Each object has its own fill. If Assign shared the pointer, the colour change to the source
    // below would reach the copy too.
    EXPECT_NE(copy.Fuellung(), source.Fuellung());
    source.CharOffsetsAdd({5, 6});
    source.Fuellung()->SetBGColor(0xFF00FF00);
    EXPECT_EQ(copy.CharOffsets().size(), 1u);
    EXPECT_FALSE(copy == source);
}

// Pins down the index rules of the four lists. The steps build on one another, so each expected
// list depends on the calls before it.
TEST(SchriftInfoTest, ListOperationsKeepTheOrder)
{
    TSchriftInfo s;
    s.SetMehrfarben({1, 2, 3, 4});
    // The target index counts in the list after the element has been taken out: 1 leaves 2, 3, 4
    // and is put back at index 2, which gives 2, 3, 1, 4.
    s.MFFFarbeMove(0, 2);
    EXPECT_EQ(s.Mehrfarben(), (TGPColors{2, 3, 1, 4}));
    s.MFFFarbeInsert(9, 1);
    EXPECT_EQ(s.Mehrfarben(), (TGPColors{2, 9, 3, 1, 4}));
    s.MFFFarbeDelete(4);
    // The list has four entries at this point; deleting an index beyond the end changes nothing.
    s.MFFFarbeDelete(7);
    EXPECT_EQ(s.Mehrfarben(), (TGPColors{2, 9, 3, 1}));
    s.MFFFarbenAnzahl(2);
    EXPECT_EQ(s.Mehrfarben(), (TGPColors{2, 9}));

    s.SetCharRotates({10, 20, 30});
    s.CharRotatesMove(2, 0);
    EXPECT_EQ(s.CharRotates(), (TSingleDynArray{30, 10, 20}));
    // The value comes first and the index second. An index past the end appends: 30, 10, 20
    // becomes 30, 10, 20, 5.
    s.CharRotatesInsert(5, 99);
    s.CharRotatesDelete(0);
    s.CharRotatesAdd(7);
    EXPECT_EQ(s.CharRotates(), (TSingleDynArray{10, 20, 5, 7}));
    // A negative length counts as zero and empties the list.
    s.CharRotatesAnzahl(-1);
    EXPECT_TRUE(s.CharRotates().empty());

    // Grows the two default offsets to three. The insertion then makes four, so index 3 is the
    // last valid target for the move.
    s.CharOffsetsAnzahl(3);
    s.CharOffsetsInsert({1, 2}, 0);
    s.CharOffsetsMove(0, 3);
    ASSERT_EQ(s.CharOffsets().size(), 4u);
    EXPECT_EQ(s.CharOffsets()[3].Y, 2.0f);
    s.CharOffsetsDelete(3);
    EXPECT_EQ(s.CharOffsets().size(), 3u);

    s.MULFarbeAdd(5);
    // Index 4 is the colour just added, because the default list holds four entries.
    s.MULFarbeMove(4, 0);
    EXPECT_EQ(s.MehrfarbenUL().front(), 5u);
    // A negative insert index is taken as 0, so 6 lands in front of 5.
    s.MULFarbeInsert(6, -3);
    EXPECT_EQ(s.MehrfarbenUL().front(), 6u);
    s.MULFarbeDelete(0);
    s.MULFarbenAnzahl(1);
    EXPECT_EQ(s.MehrfarbenUL(), (TGPColors{5}));
}

// ---- Drawing ----

constexpr ARGB Black = 0xFF000000;
constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Green = 0xFF00FF00;

// Holds the result of one PaintI call; the glyph bounds let tests place their probes relative to
// the real outline instead of assuming exact font metrics.
struct TextPicture
{
    std::unique_ptr<TGPBitmap> bitmap;
    TGPRectF glyph; // bounds of the text outline, in bitmap pixels
};

// "I" in DejaVu Sans at 20 pt (70.6 units, one unit a pixel), the field's centre at (100, 60).
TextPicture PaintI(const TSchriftInfo &S, const TTextInfo &T, float FldAngle = 0, const QString &Text = "I")
{
    // Runs both stages, layout and painting, on a transparent picture, so an alpha of 0 later
    // means that nothing was drawn there. The graphics object is gone by the time the caller reads
    // pixels.
    TextPicture p;
    p.bitmap = std::make_unique<TGPBitmap>(200, 120, PixelFormat32bppARGB);
    TMyGraphics g(p.bitmap.get());
    g.Clear(0);
    g.SetFaktor(0);
    g.TranslateTransform(100, 60);
    TGPFontInfo font(QStringLiteral("DejaVu Sans"), 20, Black);
    const TGPRectF rect{-95, -55, 190, 110};
    TGPGraphicsPath path;
    TGPRectF bounds{};
    // The path and bounds filled in here are inputs to PaintTextChars below, and the characters
    // must stay alive until that call is over.
    const auto chars =
        S.CreateTextChars(&g, Text, rect, font, T, FldAngle, path, TGPPointF{0, 0}, TGPPointF{0, 0}, bounds);
    path.GetBounds(p.glyph);
    // The path is relative to the translated origin; adding (100, 60) turns its bounds into bitmap
    // pixels.
    p.glyph.X += 100;
    p.glyph.Y += 60;
    S.PaintTextChars(&g, chars.get(), path, bounds, rect, rect, font, T, FldAngle, 0, TGPPointF{0, 0}, 0);
    return p;
}

// Cuts the fractions off the coordinates, so 97.8 probes pixel 97, and returns the top byte of the
// ARGB value, from 0 to 255.
int Alpha(TGPBitmap &b, float x, float y)
{
    return int(PixelAt(b, INT(x), INT(y)) >> 24);
}

// The basic case that the effect tests build on: opaque ink in the middle, nothing three pixels
// left of the stem or far out in the field.
TEST(SchriftInfoTest, PlainTextIsFilledInTheFontColourAroundTheCentre)
{
    TSchriftInfo s;
    TTextInfo t;
    TextPicture p = PaintI(s, t);
    // A stem about a tenth of an em wide and three quarters of it high, centred.
    EXPECT_NEAR(p.glyph.X + p.glyph.Width / 2, 100, 3);
    EXPECT_NEAR(p.glyph.Y + p.glyph.Height / 2, 60, 8);
    EXPECT_GT(p.glyph.Height, 40);
    EXPECT_LT(p.glyph.Width, 14);
    EXPECT_TRUE(SameColor(PixelAt(*p.bitmap, 100, 60), Black));
    EXPECT_EQ(Alpha(*p.bitmap, p.glyph.X - 3, 60), 0);
    EXPECT_EQ(Alpha(*p.bitmap, 30, 60), 0);
}

// After a quarter turn the stem lies flat. It then has ink 15 pixels beside the centre and none 20
// pixels below it, the reverse of the upright letter.
TEST(SchriftInfoTest, TurnedFieldTurnsTheTextCounterClockwise)
{
    TSchriftInfo s;
    TTextInfo t;
    TextPicture p = PaintI(s, t, 90);
    EXPECT_GT(p.glyph.Width, 40);
    EXPECT_TRUE(SameColor(PixelAt(*p.bitmap, 115, 60), Black));
    EXPECT_EQ(Alpha(*p.bitmap, 100, 80), 0);
}

TEST(SchriftInfoTest, ShadowLiesOutsideTheGlyphsAndBelowTheFill)
{
    TSchriftInfo s;
    s.SetTextEffekt(teSchatten);
    s.SetBreiteSchatten(12);
    s.SetFarbeSchatten(Red);
    TTextInfo t;
    TextPicture p = PaintI(s, t);
    // Six pixels right of the glyph lies halfway into a shadow 12 wide, away from both its ends.
    const ARGB shadow = PixelAt(*p.bitmap, INT(p.glyph.X + p.glyph.Width + 6), 60);
    EXPECT_NEAR(int(shadow >> 24), 96, 8) << "one copy at alpha 96";
    EXPECT_GT(int((shadow >> 16) & 0xFF), 200);
    // The shadow also passes under the letter; black here shows that the fill is painted after it.
    EXPECT_TRUE(SameColor(PixelAt(*p.bitmap, 100, 60), Black));
    EXPECT_EQ(Alpha(*p.bitmap, p.glyph.X - 6, 60), 0) << "bottom right only";
}

// A pen of 6 centred on the edge covers 3 pixels on either side. The probes at 2 outside and 1
// inside must both be red, and 6 outside lies beyond the band.
TEST(SchriftInfoTest, OutlineIsDrawnOverTheFill)
{
    TSchriftInfo s;
    s.SetTextOutline(toOutline);
    s.SetBreiteUL1(6);
    s.SetFarbeUL1(Red);
    TTextInfo t;
    TextPicture p = PaintI(s, t);
    EXPECT_TRUE(SameColor(PixelAt(*p.bitmap, INT(p.glyph.X - 2), 60), Red, 40));
    EXPECT_TRUE(SameColor(PixelAt(*p.bitmap, INT(p.glyph.X + 1), 60), Red, 40));
    EXPECT_EQ(Alpha(*p.bitmap, p.glyph.X - 6, 60), 0);
}

TEST(SchriftInfoTest, CompositeFillAndMaskAndNoFill)
{
    TTextInfo t;
    TSchriftInfo filled;
    filled.SetTextFuellung(tfFuellung);
    filled.Fuellung()->SetBGColor(Green);
    TextPicture p = PaintI(filled, t);
    EXPECT_TRUE(SameColor(PixelAt(*p.bitmap, 100, 60), Green));
    EXPECT_EQ(Alpha(*p.bitmap, 30, 60), 0);

    TSchriftInfo none;
    none.SetTextFuellung(tfOhne);
    p = PaintI(none, t);
    EXPECT_EQ(Alpha(*p.bitmap, 100, 60), 0);

    // The owner's area everywhere but inside the glyphs.
    TSchriftInfo mask([](TMyGraphics *g, const TGPRectF &r, float) {
        // The painter receives the area to cover and fills all of it; leaving the glyphs empty is
        // the job of the style that calls it.
        GPBrush()->SetColor(Red);
        g->FillRectangle(GPBrush(), r);
    });
    mask.SetTextFuellung(tfMaske);
    p = PaintI(mask, t);
    EXPECT_EQ(Alpha(*p.bitmap, 100, 60), 0);
    EXPECT_TRUE(SameColor(PixelAt(*p.bitmap, 30, 60), Red));
    // The field runs from (5, 5) to (195, 115) in bitmap pixels, so (2, 2) is outside it.
    EXPECT_EQ(Alpha(*p.bitmap, 2, 2), 0) << "the field clip holds";

    // Without a painter the mask has nothing to show, and the text must not fall back to the font
    // colour.
    TSchriftInfo maskWithoutOwner;
    maskWithoutOwner.SetTextFuellung(tfMaske);
    p = PaintI(maskWithoutOwner, t);
    EXPECT_EQ(Alpha(*p.bitmap, 100, 60), 0);
    EXPECT_EQ(Alpha(*p.bitmap, 30, 60), 0);
}

// Two letters stacked are more than 90 high but no wider than one stem; side by side they are
// wider and only one line high.
TEST(SchriftInfoTest, VerticalTextStacksOneCharacterPerLine)
{
    TSchriftInfo s;
    TTextInfo t;
    t.SetTextRichtung(trSenkrecht);
    TextPicture p = PaintI(s, t, 0, QStringLiteral("II"));
    EXPECT_GT(p.glyph.Height, 90);
    EXPECT_LT(p.glyph.Width, 14);
    t.SetTextRichtung(trNormal);
    p = PaintI(s, t, 0, QStringLiteral("II"));
    EXPECT_LT(p.glyph.Height, 60);
    EXPECT_GT(p.glyph.Width, 20);
}

// Curve points left in the text outline that CreateTextChars answers.
int CurvePoints(const TSchriftInfo &S, const TTextInfo &T, TGPRectF &Bounds, float FldAngle = 0)
{
    // Nothing is painted here, so a tiny bitmap is enough to give the layout a graphics object.
    TGPBitmap bitmap(10, 10, PixelFormat32bppARGB);
    TMyGraphics g(&bitmap);
    TGPFontInfo font(QStringLiteral("DejaVu Sans"), 20, Black);
    TGPGraphicsPath path;
    S.CreateTextChars(&g, QStringLiteral("Os"), TGPRectF{-95, -55, 190, 110}, font, T, FldAngle, path,
                      TGPPointF{0, 0}, TGPPointF{0, 0}, Bounds);
    std::vector<BYTE> types(size_t(path.GetPointCount()));
    path.GetPathTypes(types.data(), INT(types.size()));
    EXPECT_FALSE(types.empty());
    int curves = 0;
    // The low three bits of a path type hold the kind of point, where 3 is a Bézier point; the
    // higher bits are flags such as the end of a figure and must be masked off.
    for (BYTE t : types)
        curves += (t & 0x07) == 3;
    return curves;
}

// "Os" is chosen for its round letters: a straight one would have no curves to count either way.
// Colouring by character in the fill or in the outline is enough to keep the curves.
TEST(SchriftInfoTest, OutlineIsFlattenedUnlessCharactersAreColouredOneByOne)
{
    TTextInfo t;
    TGPRectF bounds{};
    TSchriftInfo plain;
    EXPECT_EQ(CurvePoints(plain, t, bounds), 0);
    TSchriftInfo multi;
    multi.SetTextFuellung(tfMehrfarbig);
    EXPECT_GT(CurvePoints(multi, t, bounds), 0);
    TSchriftInfo multiOutline;
    multiOutline.SetTextOutline(toMultiColor);
    EXPECT_GT(CurvePoints(multiOutline, t, bounds), 0);
}

TEST(SchriftInfoTest, FillRectangleFollowsTheChosenTurn)
{
    // Turned by 90 degrees the text's bounds swap their sides: the field-turn choice keeps the
    // unturned rectangle, the no-turn choice takes the final one.
    TTextInfo t;
    TGPRectF turned{}, unturned{};
    TSchriftInfo none;
    none.SetTextRotFuellung(trfKeine);
    // Called for the bounds it hands back; the number of curve points does not matter here.
    CurvePoints(none, t, turned, 90);
    TSchriftInfo field;
    field.SetTextRotFuellung(trfFeld);
    CurvePoints(field, t, unturned, 90);
    EXPECT_GT(unturned.Width, unturned.Height);
    EXPECT_GT(turned.Height, turned.Width);
    EXPECT_NEAR(turned.Width, unturned.Height, 1.5);
}

TEST(SchriftInfoTest, MultiColourOutlineWalksTheSectionsOfThePath)
{
    // Two sections, as the character paths deliver them: one square per character.
    TSchriftInfo s;
    s.SetTextOutline(toMultiColor);
    s.SetTextFuellung(tfOhne);
    s.SetBreiteUL1(4);
    s.SetMehrfarbenUL({Red, Green});
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF{10, 10, 20, 20});
    // The marker ends a section. Without it both squares would count as one and share the first
    // colour.
    path.SetMarker();
    path.AddRectangle(TGPRectF{50, 10, 20, 20});
    path.SetMarker();
    TGPBitmap bitmap(80, 40, PixelFormat32bppARGB);
    TMyGraphics g(&bitmap);
    g.Clear(0);
    TTextInfo t;
    TGPFontInfo font(QStringLiteral("DejaVu Sans"), 20, Black);
    const TGPRectF rect{0, 0, 80, 40};
    // No characters are passed, so the sections can come from the markers in the path alone. The
    // pen of 4 covers x from 8 to 12 around the first square's left edge, hence the probe at x =
    // 10.
    s.PaintTextChars(&g, nullptr, path, rect, rect, rect, font, t, 0, 0, TGPPointF{}, 0);
    EXPECT_TRUE(SameColor(PixelAt(bitmap, 10, 20), Red, 40));
    EXPECT_TRUE(SameColor(PixelAt(bitmap, 50, 20), Green, 40));
    EXPECT_EQ(Alpha(bitmap, 20, 20), 0);
}

TEST(SchriftInfoTest, PaintTextLaysOutTheStringAndKeepsToTheField)
{
    TSchriftInfo s;
    s.SetTextFuellung(tfSchriftFarbe);
    TGPBitmap bitmap(240, 100, PixelFormat32bppARGB);
    TMyGraphics g(&bitmap);
    g.Clear(0);
    TTextInfo t;
    TGPFontInfo font(QStringLiteral("DejaVu Sans"), 20, Black);
    const TGPRectF field{0, 0, 120, 100};
    const TGPRectF text{0, 0, 240, 100};
    // The last argument replaces the font's colour: the font is black, yet red ink is expected.
    // PaintI passes 0 there and gets the font colour.
    s.PaintText(&g, QStringLiteral("HHHHHHHH"), field, text, font, t, 0, 0, TGPPointF{}, Red);
    int inside = 0, outside = 0;
    // Counts pixels that are more than half opaque, split at x = 120 where the field ends although
    // the text rectangle goes on to 240.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 240; ++x)
            if (Alpha(bitmap, x, y) > 128)
                ++(x < 120 ? inside : outside);
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0) << "the field clips the text";
    bool red = false;
    for (int y = 0; y < 100 && !red; ++y)
        for (int x = 0; x < 120 && !red; ++x)
            red = Alpha(bitmap, x, y) == 255 && SameColor(PixelAt(bitmap, x, y), Red, 10);
    // Only a fully opaque pixel can prove the colour, since pixels on the letter edges are partly
    // transparent.
    EXPECT_TRUE(red);
}

// ---- Layouts by direction ----

struct Laid
{
    std::unique_ptr<TGPBitmap> bitmap;
    std::unique_ptr<TGPTextCharPaths> chars;
    TGPGraphicsPath path;
    TGPRectF bounds{};
    // Leaves a margin of 5 pixels in the 240 wide picture. Its half side of 115 is also the outer
    // radius for text on a circle.
    TGPRectF rect{-115, -115, 230, 230};
};

// DejaVu Sans at 20 pt in a 240 x 240 field centred at (120, 120), one unit a pixel.
std::unique_ptr<Laid> LayOut(const TSchriftInfo &S, const TTextInfo &T, const QString &Text,
                             bool Paint = true, float FldAngle = 0)
{
    // With Paint false the bitmap stays transparent and only the layout is of use. Path,
    // characters and bounds stay relative to the centre, so add 120 to get a pixel.
    auto l = std::make_unique<Laid>();
    l->bitmap = std::make_unique<TGPBitmap>(240, 240, PixelFormat32bppARGB);
    TMyGraphics g(l->bitmap.get());
    g.Clear(0);
    g.SetFaktor(0);
    g.TranslateTransform(120, 120);
    TGPFontInfo font(QStringLiteral("DejaVu Sans"), 20, Black);
    l->chars = S.CreateTextChars(&g, Text, l->rect, font, T, FldAngle, l->path, TGPPointF{0, 0},
                                 TGPPointF{0, 0}, l->bounds);
    if (Paint)
        S.PaintTextChars(&g, l->chars.get(), l->path, l->bounds, l->rect, l->rect, font, T, FldAngle, 0,
                         TGPPointF{0, 0}, 0);
    return l;
}

TGPPointF CharCentre(const TGPTextCharPaths &Chars, int I)
{
    const TGPRectF &r = Chars.Items(I)->CharRect();
    return {r.X + r.Width / 2, r.Y + r.Height / 2};
}

// Degrees from -180 to 180 with y pointing down: -90 is the top of the circle, 90 the bottom, 0
// the right.
double AngleOf(const TGPPointF &P)
{
    return std::atan2(double(P.Y), double(P.X)) * 180 / std::numbers::pi;
}

// The space yields neither a character nor a section, which leaves three of each. The "O" has two
// outlines but still counts once, as sections are split at markers and not at figures.
TEST(SchriftInfoTest, MultiColourTextKeepsOneFigurePerCharacter)
{
    TSchriftInfo s;
    s.SetTextFuellung(tfMehrfarbig);
    TTextInfo t;
    auto l = LayOut(s, t, QStringLiteral("Os I"), false);
    TGPGraphicsPathIterator it(&l->path);
    TGPGraphicsPath section;
    int sections = 0;
    while (it.NextMarker(&section) > 0) {
        ++sections;
        section.Reset();
    }
    EXPECT_EQ(sections, 3);
    EXPECT_EQ(l->chars->Count(), 3);
}

TEST(SchriftInfoTest, CharacterOffsetsAlternate)
{
    TSchriftInfo s;
    s.SetCharOffset(true);
    TTextInfo t;
    auto l = LayOut(s, t, QStringLiteral("II"), false);
    ASSERT_EQ(l->chars->Count(), 2);
    // The default offsets are (0, 2) and (0, -2), so the first letter moves down by 2 and the
    // second up by 2, 4 apart.
    EXPECT_NEAR(l->chars->Items(0)->CharRect().Y - l->chars->Items(1)->CharRect().Y, 4, 1e-3);
}

TEST(SchriftInfoTest, CircleTextSitsHalfALineInsideItsRing)
{
    TSchriftInfo s;
    TTextInfo t;
    t.SetTextRichtung(trKreisfoermig);
    t.SetKreisTextArt(ktaHalbOben);
    auto l = LayOut(s, t, QStringLiteral("I"), false);
    ASSERT_EQ(l->chars->Count(), 1);
    TGPBitmap b(4, 4, PixelFormat32bppARGB);
    TMyGraphics g(&b);
    TGPFontFamily family(QStringLiteral("DejaVu Sans"));
    // There are 254 units and 72 points to the inch, so 20 pt make about 70.6 units.
    TGPFont font(&family, 20 * 254.0f / 72.0f, FontStyleRegular, UnitWorld);
    const float H = g.TextSize(QStringLiteral("Xy"), &font).Height;
    const TGPPointF c = CharCentre(*l->chars, 0);
    // The letter's line touches the ring of radius 115 with its outer side, so its centre lies
    // half a line height further in.
    EXPECT_NEAR(std::hypot(c.X, c.Y), 115 - H / 2, 0.5);
    EXPECT_NEAR(AngleOf(c), -90, 1); // centred on top
    EXPECT_NEAR(l->chars->Items(0)->Rotate(), 0, 1);
}

TEST(SchriftInfoTest, LowerHalfCircleRunsReversedFrom179)
{
    TSchriftInfo s;
    TTextInfo t;
    t.SetTextRichtung(trKreisfoermig);
    t.SetKreisTextArt(ktaHalbUnten);
    t.SetJustification(btjustLeft);
    auto l = LayOut(s, t, QStringLiteral("IIII"), false);
    ASSERT_EQ(l->chars->Count(), 4);
    // Just above the largest angle AngleOf can return, so the first letter passes the comparison.
    // The angles then have to fall from the left side towards the bottom, and none may wrap round
    // to negative values.
    double previous = 181;
    for (int i = 0; i < 4; ++i) {
        const double a = AngleOf(CharCentre(*l->chars, i));
        EXPECT_LT(a, previous);
        EXPECT_GT(a, 90);
        previous = a;
    }
    EXPECT_GT(AngleOf(CharCentre(*l->chars, 0)), 170);
    // At the bottom the letters stand upright, their tops towards the centre.
    EXPECT_NEAR(l->chars->Items(0)->Rotate(), -(AngleOf(CharCentre(*l->chars, 0)) - 90), 2);
}

// Starts at 200 degrees and ends at 360 or at 0; both ends name the same direction, so the layouts
// must agree.
TEST(SchriftInfoTest, FullCircleEndAngleOf360IsZero)
{
    TSchriftInfo s;
    TTextInfo t;
    t.SetTextRichtung(trKreisfoermig);
    t.SetKreisTextArt(ktaVollkreis);
    t.SetVonWinkel(200);
    t.SetBisWinkel(360);
    auto a = LayOut(s, t, QStringLiteral("Rund um"), false);
    t.SetBisWinkel(0);
    auto b = LayOut(s, t, QStringLiteral("Rund um"), false);
    ASSERT_GT(a->chars->Count(), 0);
    EXPECT_TRUE(GpRectFEqual(a->bounds, b->bounds));
}

// These two directions handle a single line. A line break in the text makes them fall back to the
// layout of plain text, whose bounds serve as the reference.
TEST(SchriftInfoTest, TwoLineVerticalOrPathTextIsLaidOutAsNormalText)
{
    TSchriftInfo s;
    TTextInfo normal;
    auto plain = LayOut(s, normal, QStringLiteral("IIII\r\nII"), false);
    for (const TTextRichtung r : {trSenkrecht, trGeschwungen}) {
        SCOPED_TRACE(int(r));
        TTextInfo t;
        t.SetTextRichtung(r);
        auto l = LayOut(s, t, QStringLiteral("IIII\r\nII"), false);
        EXPECT_TRUE(GpRectFEqual(l->bounds, plain->bounds));
    }
}

TEST(SchriftInfoTest, PathTextFollowsTheArc)
{
    TSchriftInfo s;
    TTextInfo t;
    t.SetTextRichtung(trGeschwungen);
    t.SetTextPfadTyp(tptEllipseObenO);
    auto l = LayOut(s, t, QStringLiteral("IIIII"), false);
    ASSERT_EQ(l->chars->Count(), 5);
    // Centred on the upper half of an ellipse: the middle letter highest, the outer ones lower
    // and leaning outwards.
    EXPECT_LT(CharCentre(*l->chars, 2).Y, CharCentre(*l->chars, 0).Y);
    EXPECT_LT(CharCentre(*l->chars, 2).Y, CharCentre(*l->chars, 4).Y);
    EXPECT_NEAR(CharCentre(*l->chars, 2).X, 0, 3);
    // The left letter leans left, which is a positive turn, and the right one leans right, a
    // negative turn.
    EXPECT_GT(l->chars->Items(0)->Rotate(), 1);
    EXPECT_LT(l->chars->Items(4)->Rotate(), -1);
}

TEST(SchriftInfoTest, FormTextStaysInsideItsForm)
{
    TSchriftInfo s;
    TTextInfo t;
    t.SetTextRichtung(trFormFuellung);
    TGPGraphicsPath form;
    form.AddEllipse(TGPRectF{-100, -100, 200, 200});
    TGPBitmap b(4, 4, PixelFormat32bppARGB);
    TMyGraphics g(&b);
    TGPFontInfo font(QStringLiteral("DejaVu Sans"), 10, Black);
    TGPGraphicsPath path;
    TGPRectF bounds;
    const auto chars =
        s.CreateTextChars(&g, QStringLiteral("Worte fließen in die Form hinein und füllen sie aus"),
                          TGPRectF{-100, -100, 200, 200}, &form, font, t, 0, path, bounds);
    ASSERT_GT(chars->Count(), 10);
    for (int i = 0; i < chars->Count(); ++i) {
        TGPRectF r;
        // Measures the ink of the letter and not its character cell, which may reach beyond the
        // form.
        chars->Items(i)->CharPath()->GetBounds(r);
        // Strips run between crossings of the top line and the baseline of a flattened form.
        EXPECT_LT(std::hypot(r.X + r.Width / 2, r.Y + r.Height / 2), 100) << i;
        for (const TGPPointF &p : {TGPPointF{r.X, r.Y}, TGPPointF{r.X + r.Width, r.Y + r.Height}})
            EXPECT_LT(std::hypot(p.X, p.Y), 106) << i;
    }
}

// ---- Backgrounds ----

// The right edge of the "I" stem at the middle row of the glyph, in bitmap pixels.
float StemRight(Laid &L)
{
    TGPRectF b;
    L.path.GetBounds(b);
    return b.X + b.Width + 120;
}

TEST(SchriftInfoTest, OversizedBackgroundGrowsByHalfItsPen)
{
    TSchriftInfo s;
    s.SetTextHG(thOversized);
    TTextInfo t;
    auto l = LayOut(s, t, QStringLiteral("I"));
    // 20 pt times 0.25 gives a pen of 5: the band reaches 2.5 beyond the straight edge.
    const float edge = StemRight(*l);
    const int y = 120;
    // The pixel ends at most 1.5 beyond the edge, within the band of 2.5. The next probe starts
    // more than 2.5 beyond it: with an edge at 124.3 the two pixels are 124 and 127.
    EXPECT_TRUE(SameColor(PixelAt(*l->bitmap, INT(std::floor(edge + 1.5f)) - 1, y), Red, 40));
    EXPECT_EQ(PixelAt(*l->bitmap, INT(std::floor(edge + 3.5f)), y) >> 24, 0u);
}

// The glow may fade gradually, so the near probe asks for a modest alpha above 20, while 45 pixels
// away and near the top of the picture nothing at all may remain.
TEST(SchriftInfoTest, GlowBackgroundLiesNearTheGlyphsOnly)
{
    TSchriftInfo s;
    s.SetTextHG(thGluehen);
    s.SetFarbeHGGluehen(Green);
    TTextInfo t;
    auto l = LayOut(s, t, QStringLiteral("I"));
    const float edge = StemRight(*l);
    EXPECT_GT(PixelAt(*l->bitmap, INT(edge + 4), 120) >> 24, 20u);
    EXPECT_EQ(PixelAt(*l->bitmap, INT(edge + 45), 120) >> 24, 0u);
    EXPECT_EQ(PixelAt(*l->bitmap, 120, 10) >> 24, 0u);
}

// A short line above a long one leaves a corner that belongs to neither line's own plate but lies
// inside a plate around both. The probe in that corner tells the two modes apart.
TEST(SchriftInfoTest, PlatesPerLineOrOneAroundAll)
{
    for (const bool komplett : {false, true}) {
        SCOPED_TRACE(komplett);
        TSchriftInfo s;
        s.SetTextHG(thPolygon);
        s.SetTextHGForm(sfRectangle);
        s.SetFarbeHGPolygon(Green);
        s.SetTextHGKomplett(komplett);
        // Without ink from the letters, any colour found must come from the plates.
        s.SetTextFuellung(tfOhne);
        TTextInfo t;
        auto l = LayOut(s, t, QStringLiteral("I\r\nIIIIII"));
        std::vector<TGPRectF> lines;
        ASSERT_TRUE(l->chars->GetLineRects(lines, false));
        ASSERT_EQ(lines.size(), 2u);
        // Right of the short first line, above the long second one.
        const INT x = INT(lines[1].X + lines[1].Width - 5 + 120);
        const INT y = INT(lines[0].Y + lines[0].Height / 2 + 120);
        const ARGB probe = PixelAt(*l->bitmap, x, y);
        if (komplett)
            EXPECT_TRUE(SameColor(probe, Green, 40));
        else
            EXPECT_EQ(probe >> 24, 0u);
        // Inside each line's own plate either way.
        EXPECT_TRUE(
            SameColor(PixelAt(*l->bitmap, INT(lines[1].X + 120 + 3), INT(lines[1].Y + 120 + 3)), Green, 40));
    }
}

// Damages the value and leaves the tag and all later bytes intact, so the failure has to come from
// the range check and not from a broken record. 0xFF covers the byte whether it is taken as 255 or
// as -1.
TEST(SchriftInfoTest, OutOfRangeEnumerationsAreAReadError)
{
    TSchriftInfo s;
    TMemoryStream stream;
    TWriter writer(stream);
    s.Write(writer);
    QByteArray bytes = stream.Bytes();
    // The record starts with the effect, a one-byte integer: tag 02, then the value.
    ASSERT_EQ(uint8_t(bytes[0]), 0x02);
    for (const uint8_t bad : {uint8_t(6), uint8_t(0xFF)}) {
        QByteArray damaged = bytes;
        damaged[1] = char(bad);
        TMemoryStream in;
        in.WriteBuffer(damaged);
        in.SetPosition(0);
        TReader reader(in);
        TSchriftInfo read;
        EXPECT_THROW(read.Read(reader, 32), EReadError);
    }
}

// A blend from red on the left to blue on the right as the text's composite fill.
void UseHorizontalBlend(TSchriftInfo &S)
{
    // Gives the style its blend by writing a fill to a stream and letting the style's own fill
    // read it back.
    TFillInfo blend(bfHorz, Red, 0xFF0000FF, true, frtNone);
    TMemoryStream stream;
    TWriter writer(stream);
    blend.Write(writer);
    stream.SetPosition(0);
    TReader reader(stream);
    S.Fuellung()->Read(reader);
    S.SetTextFuellung(tfFuellung);
}

// Colours of the first and the last inked pixel down the middle of the glyphs.
std::pair<ARGB, ARGB> TopAndBottomInk(TextPicture &P)
{
    // Walks down one pixel column and skips half-transparent edge pixels. If no ink is found both
    // results are 0, so callers check the first one before comparing; a pixel that passed the
    // alpha test can't be 0.
    const INT x = INT(P.glyph.X + P.glyph.Width / 2);
    ARGB top = 0, bottom = 0;
    for (INT y = 0; y < 120; ++y) {
        const ARGB c = PixelAt(*P.bitmap, x, y);
        if ((c >> 24) > 250) {
            if (!top)
                top = c;
            bottom = c;
        }
    }
    return {top, bottom};
}

TEST(SchriftInfoTest, FillWithoutTurnNeverTurns)
{
    // Turned by 90 degrees the text is a column; a fill that does not turn keeps running across it.
    TTextInfo t;
    TSchriftInfo keine;
    UseHorizontalBlend(keine);
    keine.SetTextRotFuellung(trfKeine);
    TextPicture p = PaintI(keine, t, 90, QStringLiteral("IIII"));
    // The blend runs from left to right, so along one pixel column its colour hardly changes
    // unless the fill was turned with the text.
    auto [top, bottom] = TopAndBottomInk(p);
    ASSERT_NE(top, 0u);
    EXPECT_TRUE(SameColor(top, bottom, 30));

    TSchriftInfo feld;
    UseHorizontalBlend(feld);
    feld.SetTextRotFuellung(trfFeld);
    p = PaintI(feld, t, 90, QStringLiteral("IIII"));
    std::tie(top, bottom) = TopAndBottomInk(p);
    ASSERT_NE(top, 0u);
    // Here the blend turns with the field and runs along the column, so its two ends must differ
    // clearly.
    EXPECT_FALSE(SameColor(top, bottom, 100));
}

// ---- Letter counters ----

QRectF ExactBounds(TGPGraphicsPath &Path)
{
    TPathData data;
    Path.GetPathData(data);
    return texttest::exactBounds(data.Points.get(), data.Types.get(), data.Count);
}

enum class TextKind { Normal, Block, Form, Curved };

using texttest::CounterFont;

// Lays the text out as the kind does, paints it in black onto a 640 x 480 picture (one unit a
// pixel, the field's centre in the middle) and counts the counter pixels of every letter that
// the paint covers; Checked counts the counter pixels looked at.
int FilledCounterPixels(TextKind Kind, const CounterFont &Font, float Size, const QString &Text, int &Checked,
                        QString &Where)
{
    // Each kind changes just the settings it needs; Normal keeps the defaults.
    TSchriftInfo s;
    TTextInfo t;
    if (Kind == TextKind::Block)
        t.SetNeueAusricht(true);
    if (Kind == TextKind::Curved) {
        t.SetTextRichtung(trGeschwungen);
        t.SetTextPfadTyp(tptEllipseObenO);
        t.SetRotateChars(false);
    }
    TGPBitmap bitmap(640, 480, PixelFormat32bppARGB);
    TMyGraphics g(&bitmap);
    g.Clear(0);
    g.SetFaktor(0);
    g.TranslateTransform(320, 240);
    TGPFontInfo font(QString::fromLatin1(Font.family), Size, Black);
    const TGPRectF rect{-310, -230, 620, 460};
    TGPGraphicsPath path;
    TGPRectF bounds{};
    std::unique_ptr<TGPTextCharPaths> chars;
    if (Kind == TextKind::Form) {
        t.SetTextRichtung(trFormFuellung);
        // The form is destroyed at the end of this block, before painting, so the characters must
        // not refer back to it.
        TGPGraphicsPath form;
        form.AddRectangle(rect);
        chars = s.CreateTextChars(&g, Text, rect, &form, font, t, 0, path, bounds);
    } else {
        chars = s.CreateTextChars(&g, Text, rect, font, t, 0, path, TGPPointF{0, 0}, TGPPointF{0, 0}, bounds);
    }
    s.PaintTextChars(&g, chars.get(), path, bounds, rect, rect, font, t, 0, 0, TGPPointF{0, 0}, 0);

    const QString letters = texttest::drawnLetters(Text);
    // Laid-out characters and letters are paired by index below, so unequal counts would compare a
    // letter with the wrong glyph.
    EXPECT_EQ(chars->Count(), letters.size()) << "letters laid out";
    const QRawFont raw(QString::fromLatin1(Font.file), 64, QFont::PreferNoHinting);
    EXPECT_TRUE(raw.isValid()) << Font.file;
    int filled = 0;
    Checked = 0;
    // A count mismatch has been reported but does not stop the test; the smaller count keeps both
    // lists in range.
    for (int i = 0; i < std::min<int>(chars->Count(), int(letters.size())); ++i) {
        // The reference glyph is fitted to the place where this letter was actually laid out,
        // moved by (320, 240) into bitmap pixels.
        QRectF box = ExactBounds(*chars->Items(i)->CharPath());
        box.translate(320, 240);
        for (const QPoint &p : texttest::counterPixels(texttest::referenceGlyph(raw, letters.at(i)), box)) {
            if (p.x() < 0 || p.y() < 0 || p.x() >= 640 || p.y() >= 480)
                continue;
            ++Checked;
            // A counter pixel is taken as filled when it is more than half opaque, so light
            // smoothing at its rim does not count.
            if ((PixelAt(bitmap, p.x(), p.y()) >> 24) > 128) {
                // Records the position of the first hit for the failure message; later hits only
                // raise the count.
                if (filled++ == 0)
                    Where = QStringLiteral("'%1' (letter %2) at %3, %4").arg(letters.at(i)).arg(i).arg(p.x()).arg(p.y());
            }
        }
    }
    return filled;
}

// Letters keep their holes in every layout, with one line or many: the counters are compared
// with the font's own glyphs as Qt draws them from the font file.
TEST(SchriftInfoTest, LettersKeepTheirCountersInEveryLayout)
{
    const auto &fonts = texttest::CounterFonts;
    struct Case
    {
        const char *text;
        float size;
    };
    // The line counts differ on purpose, from one to six, and the letters include many with holes,
    // such as 0, 4, 6, 8, 9, a, b and d.
    const Case texts[] = {
        {"0123 Hauptstraße Özlem", 9},
        {"Hauptstraße 12\r\n97453 Ödingen", 16},
        {"Straßburger-Äbi\r\nHauptstraße 12\r\n97453 Ödingen\r\nTel. 09721 4711-0", 9},
        {"Aa Bb Dd Ee\r\nÄä Öö Üü\r\nße 86 g9\r\n0123456789\r\nPpQqRr 09721\r\nHauptstraße 12", 12},
    };
    const TextKind kinds[] = {TextKind::Normal, TextKind::Block, TextKind::Form, TextKind::Curved};
    for (const CounterFont &font : fonts) {
        for (const TextKind kind : kinds) {
            for (const Case &c : texts) {
                const QString text = QString::fromUtf8(c.text);
                // Text along a path has one line.
                if (kind == TextKind::Curved && text.contains(u'\r'))
                    continue;
                SCOPED_TRACE(testing::Message() << font.family << ", kind " << int(kind) << ", " << c.size
                                                << " pt: " << c.text);
                int checked = 0;
                QString where;
                EXPECT_EQ(FilledCounterPixels(kind, font, c.size, text, checked, where), 0) << where.toStdString();
                // With no counter pixels to look at, the check above would report 0 filled and
                // pass; this makes sure that enough were found.
                EXPECT_GT(checked, 50);
            }
        }
    }
}

} // namespace
