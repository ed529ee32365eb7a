#include "SchriftInfo.h"

#include "../graphics/GdiPStuffTestSupport.h"
#include "TextTestFonts.h"

#include "Exceptions.h"
#include "Filer.h"
#include "FillTypes.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "LoadVersions.h"
#include "Stream.h"
#include "StrukturMuster.h"
#include "TextInfo.h"

#include <string>

namespace {

class SchriftEnvironment : public ::testing::Environment
{
public:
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
    texttest::QtEnvironment Qt;
    GdiPStuffEnvironment Gdi;
};
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SchriftEnvironment);

// Values spelled out by hand: tag, then little-endian bytes; floats in the 10-byte extended
// form (mantissa with its leading one, then sign and exponent), taken from the 32-bit value.
const std::string False = "08", True = "09";
const std::string F0 = "05 0000000000000000 0000";
const std::string F02 = "05 0000000000CDCCCC FC3F"; // 0.2f
const std::string F025 = "05 0000000000000080 FD3F";
const std::string F05 = "05 0000000000000080 FE3F";
const std::string F07 = "05 00000000003333B3 FE3F"; // 0.7f
const std::string F1 = "05 0000000000000080 FF3F";
const std::string F2 = "05 0000000000000080 0040";
const std::string Fm2 = "05 0000000000000080 00C0";
const std::string F3 = "05 00000000000000C0 0040";
const std::string F4 = "05 0000000000000080 0140";
const std::string F5 = "05 00000000000000A0 0140";
const std::string Fm5 = "05 00000000000000A0 01C0";
const std::string F99 = "05 000000000066669E 0240"; // 9.9f
const std::string F10 = "05 00000000000000A0 0240";

std::string I8(int v)
{
    static const char *digits = "0123456789ABCDEF";
    return std::string("02 ") + digits[(v >> 4) & 15] + digits[v & 15];
}

// An ARGB colour with alpha 0x80 or more goes out as a 64-bit value.
std::string C64(const char *leBytes)
{
    return std::string("13 ") + leBytes + " 00000000";
}

// Drawing on, background a blend of style 0 from white to yellow, no element fill, no
// pattern, the empty structure (hash 0, size 0); the owner keeps no DoFill in it.
const std::string DefaultFill =
    False + I8(2) + C64("FFFFFFFF") + C64("00FFFFFF") + I8(0) + I8(0) + I8(0) + I8(0) + I8(0);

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

QByteArray Bytes(const std::string &hex)
{
    QByteArray h = QByteArray::fromStdString(hex);
    h.replace(' ', "");
    return QByteArray::fromHex(h);
}

QByteArray Written(const TSchriftInfo &S)
{
    TMemoryStream stream;
    TWriter writer(stream);
    S.Write(writer);
    return stream.Bytes();
}

void ReadAt(TSchriftInfo &S, const std::string &hex, int32_t SubVersion)
{
    TMemoryStream stream;
    stream.WriteBuffer(Bytes(hex));
    stream.SetPosition(0);
    TReader reader(stream);
    TLoadVersionScope scope(12, SubVersion);
    S.Read(reader);
    EXPECT_EQ(stream.Position(), stream.Size()) << "sub-version " << SubVersion;
}

TEST(SchriftInfoTest, DefaultRecordIsByteExactAndReadsBack)
{
    TSchriftInfo defaults;
    EXPECT_EQ(Written(defaults).toHex(), Bytes(DefaultRecord()).toHex());

    TSchriftInfo read;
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
    EXPECT_FALSE(read == TSchriftInfo());
}

TEST(SchriftInfoTest, OldRecordTranslatesItsKind)
{
    // Kind, value, outline flag, platform colour red (0x0000FF), filled flag, then the fill.
    const struct
    {
        int kind;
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
        const std::string rec = I8(c.kind) + I8(7) + c.outline + "03 FF00" + c.filled + DefaultFill;
        TSchriftInfo s;
        ReadAt(s, rec, 22);
        EXPECT_EQ(s.TextEffekt(), c.effekt) << c.kind;
        EXPECT_EQ(s.TextFuellung(), c.fuellung) << c.kind;
        EXPECT_EQ(s.TextOutline(), c.umriss) << c.kind;
        EXPECT_EQ(s.FarbeUL1(), 0xFFFF0000u);
        EXPECT_FLOAT_EQ(s.BreiteUL1(), c.kind == 4 ? 0.1f : 1.0f);
        EXPECT_EQ(s.BreiteSchatten(), c.kind == 1 ? 7.0f : 2.0f);
        EXPECT_EQ(s.BreiteRelief(), c.kind == 2 || c.kind == 3 ? 7.0f : 2.0f);
        EXPECT_EQ(s.Mehrfarben().size(), 6u) << "values the old record lacks keep their defaults";
    }
}

// A picture record of sub-versions 8 to 12 without a picture, as an old fill stores it.
const std::string EmptyPictureV9 = "08  06 00  06 00  02 00  08  02 00  08  02 00  02 00  08  02 00"
                                   "09  02 00 02 00 02 00 02 00  08  08  02 00  02 00  02 32";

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
        ReadAt(s, I8(c.kind) + I8(3) + True + "03 FF00" + I8(c.fillKind) + rest, 12);
        EXPECT_EQ(s.TextFuellung(), c.fuellung) << c.kind << ' ' << c.fillKind;
        EXPECT_EQ(s.Fuellung()->FillBG() != EmptyFill(), c.fillKind == 1);
    }
}

TEST(SchriftInfoTest, ShortRecordRaisesReadError)
{
    TSchriftInfo s;
    EXPECT_THROW(ReadAt(s, DefaultRecord().substr(0, 200), 32), EReadError);
}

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
    EXPECT_NE(copy.Fuellung(), source.Fuellung());
    source.CharOffsetsAdd({5, 6});
    source.Fuellung()->SetBGColor(0xFF00FF00);
    EXPECT_EQ(copy.CharOffsets().size(), 1u);
    EXPECT_FALSE(copy == source);
}

TEST(SchriftInfoTest, ListOperationsKeepTheOrder)
{
    TSchriftInfo s;
    s.SetMehrfarben({1, 2, 3, 4});
    s.MFFFarbeMove(0, 2);
    EXPECT_EQ(s.Mehrfarben(), (TGPColors{2, 3, 1, 4}));
    s.MFFFarbeInsert(9, 1);
    EXPECT_EQ(s.Mehrfarben(), (TGPColors{2, 9, 3, 1, 4}));
    s.MFFFarbeDelete(4);
    s.MFFFarbeDelete(7);
    EXPECT_EQ(s.Mehrfarben(), (TGPColors{2, 9, 3, 1}));
    s.MFFFarbenAnzahl(2);
    EXPECT_EQ(s.Mehrfarben(), (TGPColors{2, 9}));

    s.SetCharRotates({10, 20, 30});
    s.CharRotatesMove(2, 0);
    EXPECT_EQ(s.CharRotates(), (TSingleDynArray{30, 10, 20}));
    s.CharRotatesInsert(5, 99);
    s.CharRotatesDelete(0);
    s.CharRotatesAdd(7);
    EXPECT_EQ(s.CharRotates(), (TSingleDynArray{10, 20, 5, 7}));
    s.CharRotatesAnzahl(-1);
    EXPECT_TRUE(s.CharRotates().empty());

    s.CharOffsetsAnzahl(3);
    s.CharOffsetsInsert({1, 2}, 0);
    s.CharOffsetsMove(0, 3);
    ASSERT_EQ(s.CharOffsets().size(), 4u);
    EXPECT_EQ(s.CharOffsets()[3].Y, 2.0f);
    s.CharOffsetsDelete(3);
    EXPECT_EQ(s.CharOffsets().size(), 3u);

    s.MULFarbeAdd(5);
    s.MULFarbeMove(4, 0);
    EXPECT_EQ(s.MehrfarbenUL().front(), 5u);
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

struct TextPicture
{
    std::unique_ptr<TGPBitmap> bitmap;
    TGPRectF glyph; // bounds of the text outline, in bitmap pixels
};

// "I" in DejaVu Sans at 20 pt (70.6 units, one unit a pixel), the field's centre at (100, 60).
TextPicture PaintI(const TSchriftInfo &S, const TTextInfo &T, float FldAngle = 0, const QString &Text = "I")
{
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
    S.CreateTextChars(&g, Text, rect, font, T, FldAngle, path, TGPPointF{0, 0}, TGPPointF{0, 0}, bounds);
    path.GetBounds(p.glyph);
    p.glyph.X += 100;
    p.glyph.Y += 60;
    S.PaintTextChars(&g, path, bounds, rect, rect, font, T, FldAngle, 0, TGPPointF{0, 0}, 0);
    return p;
}

int Alpha(TGPBitmap &b, float x, float y)
{
    return int(PixelAt(b, INT(x), INT(y)) >> 24);
}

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
    const ARGB shadow = PixelAt(*p.bitmap, INT(p.glyph.X + p.glyph.Width + 6), 60);
    EXPECT_NEAR(int(shadow >> 24), 96, 8) << "one copy at alpha 96";
    EXPECT_GT(int((shadow >> 16) & 0xFF), 200);
    EXPECT_TRUE(SameColor(PixelAt(*p.bitmap, 100, 60), Black));
    EXPECT_EQ(Alpha(*p.bitmap, p.glyph.X - 6, 60), 0) << "bottom right only";
}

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
        GPBrush()->SetColor(Red);
        g->FillRectangle(GPBrush(), r);
    });
    mask.SetTextFuellung(tfMaske);
    p = PaintI(mask, t);
    EXPECT_EQ(Alpha(*p.bitmap, 100, 60), 0);
    EXPECT_TRUE(SameColor(PixelAt(*p.bitmap, 30, 60), Red));
    EXPECT_EQ(Alpha(*p.bitmap, 2, 2), 0) << "the field clip holds";

    TSchriftInfo maskWithoutOwner;
    maskWithoutOwner.SetTextFuellung(tfMaske);
    p = PaintI(maskWithoutOwner, t);
    EXPECT_EQ(Alpha(*p.bitmap, 100, 60), 0);
    EXPECT_EQ(Alpha(*p.bitmap, 30, 60), 0);
}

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
    for (BYTE t : types)
        curves += (t & 0x07) == 3;
    return curves;
}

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
    path.SetMarker();
    path.AddRectangle(TGPRectF{50, 10, 20, 20});
    path.SetMarker();
    TGPBitmap bitmap(80, 40, PixelFormat32bppARGB);
    TMyGraphics g(&bitmap);
    g.Clear(0);
    TTextInfo t;
    TGPFontInfo font(QStringLiteral("DejaVu Sans"), 20, Black);
    const TGPRectF rect{0, 0, 80, 40};
    s.PaintTextChars(&g, path, rect, rect, rect, font, t, 0, 0, TGPPointF{}, 0);
    EXPECT_TRUE(SameColor(PixelAt(bitmap, 10, 20), Red, 40));
    EXPECT_TRUE(SameColor(PixelAt(bitmap, 50, 20), Green, 40));
    EXPECT_EQ(Alpha(bitmap, 20, 20), 0);
}

} // namespace
