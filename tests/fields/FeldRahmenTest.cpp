#include "FeldRahmen.h"

#include "EditServices.h"
#include "Exceptions.h"
#include "Felder.h"
#include "FieldsTestSupport.h"
#include "FontInfo.h"
#include "GPTextureStuff.h"
#include "MetafileBytes.h"
#include "SymbolFonts.h"

#include <QLineF>
#include <QTemporaryDir>
#include <QTransform>

#include <cmath>
#include <thread>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FieldsEnvironment);

// 0xFF09 as an Integer.
#define FRAME_ID "04 09 FF 00 00 "
#define EMPTY_STR "12 00 00 00 00 "
// The inner fill: switched off, no structure, a vertical blend of opaque yellow and green, no
// element fill, no pattern, no structure reference.
#define FILL_OFF                                                                                             \
    "08 08 02 02 13 00 FF FF FF 00 00 00 00 13 00 80 00 FF 00 00 00 00 02 02 02 00 02 00 02 00 02 00 "
// An empty picture that is not embedded: path and file empty, size mode 0, no stripes, frame,
// fill or crop, the automatic key colour (opaque black, threshold 4), colour settings neutral
// (saturation 256, opacity 255), no effect at strength 50.
#define PIC_32                                                                                               \
    "02 00 08 " EMPTY_STR EMPTY_STR "02 00 08 02 00 08 " F0 "02 00 08 02 00 09 02 00 02 00 02 00 02 00 08 "  \
    "09 13 00 00 00 FF 00 00 00 00 02 04 08 02 00 02 00 02 00 02 00 02 00 03 00 01 03 FF 00 02 00 02 32 "
// The same below sub-version 13: no source, Integers for the frame and the key colour, no colour
// settings and no opacity.
#define PIC_12                                                                                               \
    "08 06 00 06 00 02 00 08 02 00 08 02 00 02 00 08 02 00 09 02 00 02 00 02 00 02 00 08 09 02 00 02 00 "    \
    "02 32 "
// Before sub-version 8: no embedded flag and no effect.
#define PIC_7 "06 00 06 00 02 00 08 02 00 08 02 00 02 00 08 02 00 09 02 00 02 00 02 00 02 00 08 09 02 00 "
// Picture hidden, frame not fitted, both alignments centred, the fill under the whole field.
#define COMMON_OFF "08 08 02 01 02 01 08 "
// The three default lines: blue 2, red 4, blue 2, gaps 5, square corners of 20, opaque.
#define LINE(COLOUR, THICK) COLOUR THICK "02 05 02 00 02 14 03 FF 00 "
#define BLUE "04 00 00 FF 00 "
#define RED "03 FF 00 "
#define LINES_DEFAULT "02 03 " LINE(BLUE, "02 02 ") LINE(RED, "02 04 ") LINE(BLUE, "02 02 ")
// Picture frame: sunken, 50 wide, flat colour, grey, no texture.
#define MOULDING "02 02 02 32 02 01 04 80 80 80 00 " EMPTY_STR
// Symbol frame from a font: "Wingdings" 20 points black "!", a metafile of four bytes shown
// 100 by 60 for the rows, none for the columns, turned, gap 5, stretched, equal sizes, 50 %.
#define WINGDINGS "06 09 57 69 6E 67 64 69 6E 67 73 "
#define SYMBOLS                                                                                              \
    "02 01 09 " WINGDINGS "02 14 02 00 06 01 21 09 0A 04 00 00 00 01 02 03 04 02 3C 02 64 08 09 02 05 08 "   \
    "02 00 02 32 "
// One pattern ring as the default: type 1, green, 2 thick, step 50, fixed, heights 25/25, length
// 100, sections 12 0 25 0 25 0 25 0 13, straight slopes, one colour, oscillating, three colours
// red, yellow, green, colour width 100.
#define RING                                                                                                 \
    "02 00 04 00 80 00 00 02 02 02 32 08 02 19 02 19 02 64 02 0C 02 00 02 19 02 00 02 19 02 00 02 19 02 "    \
    "00 02 0D 02 00 02 00 02 00 02 00 08 09 02 03 03 FF 00 04 FF FF 00 00 04 00 80 00 00 02 64 "
#define RINGS "02 01 " RING

std::string HexOf(const QByteArray &Bytes)
{
    return Bytes.toHex(' ').toStdString();
}

QByteArray Current(const char *Kind, const char *Data)
{
    return Hex(BASE_32) + Hex(Kind) + Hex(FILL_OFF PIC_32 COMMON_OFF) + Hex(Data);
}

class FeldRahmenRecord : public ::testing::Test
{
protected:
    void SetUp() override { ResetEditState(); }
};

TEST_F(FeldRahmenRecord, NewFrameHasTheDefaults)
{
    TFeldRahmen f(nullptr, nullptr, 0, 0);
    EXPECT_EQ(f.FeldType(), ftDynRahmen);
    EXPECT_EQ(f.GetTypName(), QStringLiteral("Linien-Rahmen"));
    EXPECT_FALSE(f.HasFilling());
    ASSERT_EQ(f.LinienInfos().size(), 3u);
    EXPECT_EQ(f.LinienInfos()[1], (TRLinienInfo{0x0000FF, 255, 4, 5, rltEckig, 20}));
    EXPECT_EQ(f.SFontChar()->rsfName, QStringLiteral("Wingdings"));
    EXPECT_EQ(f.SFontChar()->rsfChar, QLatin1Char('!'));
    ASSERT_EQ(f.MusterInfos().size(), 1u);
    EXPECT_EQ(f.MusterInfos()[0].rmiColors, (TColors{0x0000FF, 0x00FFFF, 0x008000}));
    // The default frame as a stored record (the new picture has its own defaults).
    const QByteArray written = Written(f);
    EXPECT_TRUE(written.contains(Hex("02 00 " FILL_OFF)));
    EXPECT_EQ(HexOf(written.right(Hex(COMMON_OFF LINES_DEFAULT).size())),
              HexOf(Hex(COMMON_OFF LINES_DEFAULT)));
}

TEST_F(FeldRahmenRecord, EveryKindReadsAndWritesBackByteExactly)
{
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
        TRahmenType Kind;
        QString TypName;
    };
    const Case cases[] = {
        {"lines", Current("02 00 ", LINES_DEFAULT), rtLinien, QStringLiteral("Linien-Rahmen")},
        {"moulding", Current("02 01 ", MOULDING), rtBild, QStringLiteral("Bilder-Rahmen")},
        {"symbols", Current("02 02 ", SYMBOLS), rtSymbol, QStringLiteral("Symbol-Rahmen")},
        {"patterns", Current("02 03 ", RINGS), rtMuster, QStringLiteral("Muster-Rahmen")},
        {"ornament", Current("02 04 ", ""), rtSchmuck, QStringLiteral("Schmuck-Rahmen")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TFeldRahmen f(nullptr, nullptr, 0, 0);
        f.ChangeLinienInfosSize(-3);
        ASSERT_EQ(ReadRecord(f, c.Bytes, 32), 0);
        EXPECT_EQ(f.RahmenType(), c.Kind);
        EXPECT_EQ(f.GetTypName(), c.TypName);
        const QByteArray written = Written(f);
        EXPECT_EQ(HexOf(written), HexOf(Hex(FRAME_ID) + c.Bytes));
        TFeldRahmen back(nullptr, nullptr, 0, 0);
        ASSERT_EQ(ReadRecord(back, written.mid(5), 32), 0);
        EXPECT_EQ(Written(back), written);
    }
}

TEST_F(FeldRahmenRecord, KindValuesLandInTheirFields)
{
    TFeldRahmen f(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(f, Current("02 02 ", SYMBOLS), 32), 0);
    EXPECT_EQ(f.SymbolArt(), rsaEMFImage);
    EXPECT_EQ(f.SFontChar()->rsfSize, 20);
    ASSERT_NE(f.SMetaInfoH(), nullptr);
    EXPECT_EQ(f.SMetaInfoH()->EMF(), Hex("01 02 03 04"));
    EXPECT_EQ(f.SMetaInfoH()->Height(), 60);
    EXPECT_EQ(f.SMetaInfoH()->Width(), 100);
    EXPECT_EQ(f.SMetaInfoV(), nullptr);
    EXPECT_TRUE(f.SSpiegeln());
    EXPECT_FALSE(f.SFixAbstand());
    EXPECT_EQ(f.SMinGroesse(), 50);

    TFeldRahmen b(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(b, Current("02 01 ", MOULDING), 32), 0);
    EXPECT_EQ(b.BilderRahmenType(), brtVertieft);
    EXPECT_EQ(b.BilderRahmenBreite(), 50);
    EXPECT_EQ(b.BilderRahmenFuellung(), fueVerlauf);
    EXPECT_EQ(b.BilderRahmenFarbe(), 0x808080u);
}

// Old records: kind, old fill kind, a colour pair, texture name, from sub-version 10 a hatch,
// the picture, from file version 8 the picture settings, the fill switch, the kind's data.
TEST_F(FeldRahmenRecord, OldRecordsBuildTheFillAndReadTheirLines)
{
    // Red with alpha 128 to blue opaque, vertical; hatch 5 black on white.
    const QByteArray v12 =
        Hex(BASE_12 "02 00 02 01 03 FF 00 04 00 00 FF 00 03 80 00 03 FF 00 02 02 " EMPTY_STR
                    "02 05 02 00 03 FF 00 04 FF FF FF 00 03 FF 00 " PIC_12 COMMON_OFF "02 01 " BLUE
                    "02 02 02 05 02 03 02 14 02 40 ");
    TFeldRahmen f(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(f, v12, 12), 0);
    EXPECT_TRUE(f.HasFilling());
    EXPECT_EQ(f.InnerFill()->FillBG()->FillType(), ftBlending);
    ASSERT_EQ(f.LinienInfos().size(), 1u);
    EXPECT_EQ(f.LinienInfos()[0], (TRLinienInfo{0xFF0000, 64, 2, 5, rltKonkavEcke1, 20}));
    // Written in the current form: the fill on with its blend of red at alpha 128 and blue.
    const QByteArray tail = Hex(
        "02 00 09 08 02 02 13 00 00 FF 80 00 00 00 00 13 FF 00 00 FF 00 00 00 00 02 02 02 00 02 00 02 00 02 "
        "00 " PIC_32 COMMON_OFF "02 01 " BLUE "02 02 02 05 02 03 02 14 02 40 ");
    const QByteArray written = Written(f);
    EXPECT_EQ(HexOf(written.right(tail.size())), HexOf(tail));

    // Sub-version 9: colours without alphas, no hatch, lines without alpha.
    const QByteArray v9 = Hex(BASE_12 "02 00 02 04 03 FF 00 04 00 00 FF 00 02 02 " EMPTY_STR PIC_12 COMMON_OFF
                                      "02 01 " BLUE "02 02 02 05 02 03 02 14 ");
    TFeldRahmen g(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(g, v9, 9), 0);
    // Kind 4 was a hatch, but only from sub-version 10 is one stored: an empty default hatch.
    EXPECT_EQ(g.InnerFill()->FillBG()->FillType(), ftHatched);
    EXPECT_EQ(g.LinienInfos()[0].rliAlpha, 255);
}

TEST_F(FeldRahmenRecord, OldPatternFramesBeforeNineKeepTheDefaultPattern)
{
    const QByteArray v8 =
        Hex(BASE_2 F0 "02 03 02 00 03 FF 00 04 00 00 FF 00 02 02 " EMPTY_STR PIC_12 COMMON_OFF);
    TFeldRahmen f(nullptr, nullptr, 0, 0);
    f.MusterInfos()[0].rmiDicke = 9;
    ASSERT_EQ(ReadRecord(f, v8, 8), 0);
    EXPECT_EQ(f.RahmenType(), rtMuster);
    EXPECT_FALSE(f.HasFilling());
    ASSERT_EQ(f.MusterInfos().size(), 1u);
    EXPECT_EQ(f.MusterInfos()[0].rmiDicke, 9);
}

TEST_F(FeldRahmenRecord, FileVersionSevenShowsThePictureOfOldFillKindThree)
{
    // No picture settings: the fill switch follows the picture directly.
    const QByteArray v7 = Hex(BASE_2 "02 04 02 03 03 FF 00 04 00 00 FF 00 02 02 " EMPTY_STR PIC_7 "09 ");
    TFeldRahmen f(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(f, v7, 7), 0);
    EXPECT_EQ(f.RahmenType(), rtSchmuck);
    EXPECT_TRUE(f.ZeigeBild());
    EXPECT_FALSE(f.HasFilling());
    EXPECT_TRUE(f.FuellungInnen());
    EXPECT_FALSE(f.RahmenAnBild());
}

TEST_F(FeldRahmenRecord, DamagedRecordsAreReadErrors)
{
    const char *const records[] = {
        // A line count beyond the rest of the stream.
        "02 00 " FILL_OFF PIC_32 COMMON_OFF "04 FF FF FF 7F",
        // A corner shape past the last one.
        "02 00 " FILL_OFF PIC_32 COMMON_OFF "02 01 " BLUE "02 02 02 05 02 11 02 14 03 FF 00 ",
        // An alpha above 255.
        "02 00 " FILL_OFF PIC_32 COMMON_OFF "02 01 " BLUE "02 02 02 05 02 00 02 14 03 00 01 ",
        // A metafile block longer than the stream.
        "02 02 " FILL_OFF PIC_32 COMMON_OFF "02 01 09 " WINGDINGS
        "02 14 02 00 06 01 21 09 0A FF FF FF 00 01 02",
        // A symbol character of two letters.
        "02 02 " FILL_OFF PIC_32 COMMON_OFF "02 01 09 " WINGDINGS
        "02 14 02 00 06 02 21 21 08 08 09 02 05 08 02 "
        "00 02 32 ",
        // A colour count beyond the stream.
        "02 03 " FILL_OFF PIC_32 COMMON_OFF "02 01 02 00 04 00 80 00 00 02 02 02 32 08 02 19 02 19 02 64 02 "
        "0C 02 00 02 19 02 00 02 19 02 00 02 19 "
        "02 00 02 0D 02 00 02 00 02 00 02 00 08 09 04 00 00 00 10",
        // A slope shape past the last one.
        "02 03 " FILL_OFF PIC_32 COMMON_OFF "02 01 02 00 04 00 80 00 00 02 02 02 32 08 02 19 02 19 02 64 02 "
        "0C 02 00 02 19 02 00 02 19 02 00 02 19 "
        "02 00 02 0D 02 0B 02 00 02 00 02 00 08 09 02 00 02 64",
    };
    for (const char *tail : records) {
        SCOPED_TRACE(tail);
        TFeldRahmen f(nullptr, nullptr, 0, 0);
        EXPECT_THROW(ReadRecord(f, Hex(BASE_32) + Hex(tail), 32), EReadError);
    }
}

TEST_F(FeldRahmenRecord, AnUnknownKindIsKeptAndDrawsNothing)
{
    const QByteArray bytes = Current("02 07 ", "");
    TFeldRahmen f(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(f, bytes, 32), 0);
    EXPECT_EQ(f.GetTypName(), QString());
    EXPECT_EQ(Written(f), Hex(FRAME_ID) + bytes);
}

TEST_F(FeldRahmenRecord, CloneAndCopyCarryEveryValue)
{
    TNumberingHost host;
    HostScope scope(&host);
    TFeldRahmen f(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(f, Current("02 02 ", SYMBOLS), 32), 0);
    f.CreateMetaInfoV(Hex("05 06"), 30, 40);
    f.SetSVarGroesse(rsvKleiner);
    f.InnerFill()->SetDoFill(true);
    auto clone = TFeldRahmen::CreateClone(&f);
    EXPECT_EQ(HexOf(Written(*clone)), HexOf(Written(f)));
    ASSERT_NE(clone->SMetaInfoV(), nullptr);
    EXPECT_NE(clone->SMetaInfoV(), f.SMetaInfoV());
    EXPECT_NE(clone->InnerFill(), f.InnerFill());
    auto copy = TFeldRahmen::CreateCopy(&f, 10, 20);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_FLOAT_EQ(copy->PosX(), f.PosX() + 10);
    EXPECT_EQ(copy->SVarGroesse(), rsvKleiner);
    EXPECT_EQ(copy->SMetaInfoV()->EMF(), Hex("05 06"));
    // A second picture replaces the first.
    f.CreateMetaInfoV(Hex("07"), 10, 10);
    EXPECT_EQ(f.SMetaInfoV()->EMF(), Hex("07"));
    f.FreeMetaInfoV();
    EXPECT_EQ(f.SMetaInfoV(), nullptr);
    EXPECT_NE(clone->SMetaInfoV(), nullptr);
}

TEST_F(FeldRahmenRecord, TheRegisteredKindMakesFramesClonesAndCopies)
{
    RegisterFeldRahmen();
    const TFeldKind *kind = RegisteredFeldKind(ftDynRahmen);
    ASSERT_NE(kind, nullptr);
    auto made = kind->Create(nullptr);
    EXPECT_NE(dynamic_cast<TFeldRahmen *>(made.get()), nullptr);
    EXPECT_EQ(FeldTypeOfID(65289), ftDynRahmen);
    auto clone = kind->Clone(made.get());
    EXPECT_EQ(Written(*clone), Written(*made));
    RegisterFeldKind(ftDynRahmen, TFeldKind{});
}

TEST_F(FeldRahmenRecord, SizeFactorsFollowTheVariation)
{
    const double kmin = 0.3, d = (1 - kmin) / 3.5;
    const std::vector<double> ik = SymbolFaktoren(rsvIKleiner, 7, kmin, 0);
    const double expected[] = {1, 1 - d, 1 - 2 * d, 1 - 3 * d, 1 - 2 * d, 1 - d, 1};
    ASSERT_EQ(ik.size(), 7u);
    for (size_t i = 0; i < 7; ++i)
        EXPECT_NEAR(ik[i], expected[i], 1e-9) << i;
    // On a square: the rows shrink along their clockwise run, the columns grow.
    const double e = (1 - kmin) / 4;
    for (int32_t Kante : {0, 2})
        EXPECT_EQ(SymbolFaktoren(rsvKleiner, 4, kmin, Kante),
                  (std::vector<double>{1, 1 - e, 1 - 2 * e, 1 - 3 * e}));
    for (int32_t Kante : {1, 3}) {
        const auto g = SymbolFaktoren(rsvKleiner, 4, kmin, Kante);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(g[i], kmin + i * e, 1e-9);
    }
    const auto gl = SymbolFaktoren(rsvGleich, 5, kmin, 1);
    EXPECT_EQ(gl, (std::vector<double>(5, 1.0)));
}

} // namespace

namespace {

// ---- Painting, one pixel per layout unit ----

class FeldRahmenPaint : public FieldPaintTest
{
protected:
    std::unique_ptr<TFeldRahmen> Frame(float X, float Y, float W, float H)
    {
        auto f = std::make_unique<TFeldRahmen>(Bereich.get(), nullptr, X, Y);
        Place(*f, W, H);
        return f;
    }
    // One line of the colour, thickness, corner shape and size.
    static void OneLine(TFeldRahmen &f, TColor Colour, uint8_t Alpha, int32_t Dicke, TRLinienType Typ,
                        int32_t Delta)
    {
        f.LinienInfos() = {TRLinienInfo{Colour, Alpha, Dicke, 5, Typ, Delta}};
    }
    static void GreenFill(TFeldRahmen &f) { f.InnerFill()->Reset(0xFF00FF00, true); }
    bool Blue(int x, int y) const { return Near(At(x, y), 0, 0, 255); }
    bool Red(int x, int y) const { return Near(At(x, y), 255, 0, 0); }
    bool Green(int x, int y) const { return Near(At(x, y), 0, 255, 0); }
    // The inner rectangle in surface pixels of a field whose rectangle starts at (X, Y).
    static TGPRectF Absolute(const TFeldRahmen &f, float X, float Y)
    {
        const TGPRectF &r = f.InnerRect();
        return TGPRectF{r.X + X + f.Width() / 2, r.Y + Y + f.Height() / 2, r.Width, r.Height};
    }
};

TEST_F(FeldRahmenPaint, TheDefaultFrameDrawsItsThreeLinesInsideEachOther)
{
    auto f = Frame(50, 50, 200, 100);
    PaintOnce(*f);
    // Lines along R, R - 7 and R - 16, each inside its outline; white gaps between them (pixel
    // centres lie on whole coordinates, so a line from 50 to 52 covers pixel 51 fully).
    for (int x : {51, 67, 249})
        EXPECT_TRUE(Blue(x, 100)) << x;
    for (int x : {58, 59, 60, 240, 241, 242})
        EXPECT_TRUE(Red(x, 100)) << x;
    for (int x : {48, 54, 55, 63, 64, 69, 100, 245, 252})
        EXPECT_TRUE(White(At(x, 100))) << x;
    EXPECT_TRUE(Red(150, 140));
    const TGPRectF inner = Absolute(*f, 50, 50);
    EXPECT_FLOAT_EQ(inner.X, 73);
    EXPECT_FLOAT_EQ(inner.Y, 73);
    EXPECT_FLOAT_EQ(inner.Width, 154);
    EXPECT_FLOAT_EQ(inner.Height, 54);
}

TEST_F(FeldRahmenPaint, TheOutlineViewShowsOnlyThePlaceholderAndTheKindName)
{
    auto f = Frame(50, 50, 200, 100);
    OneLine(*f, 0x00FF00, 255, 6, rltEckig, 20);
    OutlineView = true;
    {
        TMyGraphics g(&Image, false, true);
        f->Paint(g);
    }
    OutlineView = false;
    int green = 0, coloured = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb c = At(x, y);
            green += Near(c, 0, 255, 0, 60) ? 1 : 0;
            coloured += qBlue(c) > qRed(c) + 60 ? 1 : 0;
        }
    EXPECT_EQ(green, 0);
    EXPECT_GT(coloured, 20);
    EXPECT_EQ(f->GetTypName(), QStringLiteral("Linien-Rahmen"));
}

TEST_F(FeldRahmenPaint, AFrameFittedToItsPictureKeepsTheAlignedEdge)
{
    Surface(300, 300);
    QImage tall(20, 100, QImage::Format_ARGB32);
    tall.fill(Qt::red);
    struct Case
    {
        THAlignment Align;
        bool WithPicture;
        float InnerX, InnerW;
    };
    // s = 23 (the three lines with their gaps); the picture takes 30.8 of the 154 high inside.
    const Case cases[] = {
        {halLeft, true, 73, 30.8f},
        {halRight, true, 250 - 23 - 30.8f, 30.8f},
        {halCenter, true, 150 - 15.4f, 30.8f},
        {halLeft, false, 73, 154},
        // A value outside the enumeration counts as the first one.
        {static_cast<THAlignment>(7), true, 73, 30.8f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Align));
        auto f = Frame(50, 50, 200, 200);
        if (c.WithPicture)
            f->Bild()->LoadBitmap(tall);
        f->SetZeigeBild(true);
        f->SetRahmenAnBild(true);
        f->SetFuellungInnen(true);
        f->SetHBildAusr(c.Align);
        Image.fill(Qt::white);
        PaintOnce(*f);
        const TGPRectF inner = Absolute(*f, 50, 50);
        EXPECT_NEAR(inner.X, c.InnerX, 0.01);
        EXPECT_NEAR(inner.Width, c.InnerW, 0.01);
        EXPECT_NEAR(inner.Y, 73, 0.01);
    }
    // The frame's own edge follows: blue at the left-fitted frame's right line, white beyond.
    auto f = Frame(50, 50, 200, 200);
    f->Bild()->LoadBitmap(tall);
    f->SetZeigeBild(true);
    f->SetRahmenAnBild(true);
    f->SetFuellungInnen(true);
    f->SetHBildAusr(halLeft);
    Image.fill(Qt::white);
    PaintOnce(*f);
    EXPECT_TRUE(Blue(126, 150));
    EXPECT_TRUE(White(At(135, 150)));
    EXPECT_TRUE(White(At(248, 150)));
    EXPECT_TRUE(Red(90, 150));
}

TEST_F(FeldRahmenPaint, ATurnedFieldDrawsItsFrameTurnedBackAboutItsCentre)
{
    auto f = Frame(50, 50, 200, 100);
    OneLine(*f, 0x000000, 255, 6, rltEckig, 20);
    f->SetFldAngle(30);
    ASSERT_FLOAT_EQ(f->FldAngle(), 30);
    PaintOnce(*f);
    // The middle of the right line (97 right of the centre) turned by -30 degrees.
    const double a = -30.0 * M_PI / 180.0;
    const int x = static_cast<int>(std::lround(150 + 97 * std::cos(a)));
    const int y = static_cast<int>(std::lround(100 + 97 * std::sin(a)));
    EXPECT_TRUE(Near(At(x, y), 0, 0, 0)) << x << "," << y;
    // Where the unturned right line ran the turned frame has left the field (247, 60) or
    // brings its bottom line, whose band holds (247, 100) 1.5 units inside its outer edge.
    EXPECT_TRUE(White(At(247, 60)));
    EXPECT_TRUE(Near(At(247, 100), 0, 0, 0));
}

// Every line of a line frame keeps all four sides when the field is turned, for every corner
// shape and at angles all round: the straight middle of each side is inked along the middle of
// its band. The default frame is drawn at 2.5 pixels per layout unit (about a 600 dpi picture),
// a single line 0.8 mm thick at 0.4 (about the screen at 100 %).
TEST_F(FeldRahmenPaint, TurnedLineFramesKeepEverySideOfEveryLine)
{
    const float X = 60, Y = 110, W = 200, H = 100;
    // Where the middle of a line's band lies inside its line rectangle, by corner shape.
    const auto bandMiddle = [](TRLinienType shape, float dicke, float delta) {
        switch (shape) {
        case rltKonvexQuadrat:
            return delta;
        case rltKonvexKreis1:
            return delta / 2;
        case rltKonvexKreis2:
            return delta + dicke / 2;
        case rltKonvexKreis90:
            return delta / 2 + dicke / 2;
        default:
            return dicke / 2;
        }
    };
    struct Setting
    {
        double scale;
        bool defaultLines;
        int step; // degrees between the angles of the shapes other than square corners
    };
    const Setting settings[] = {{2.5, true, 30}, {0.4, false, 15}};
    int failures = 0;
    for (const Setting &setting : settings) {
        const double scale = setting.scale;
        Surface(int(std::lround(320 * scale)), int(std::lround(320 * scale)));
        for (int shape = 0; shape < RLinienTypeCount; ++shape) {
            // Square corners every third degree.
            const int step = shape == rltEckig ? 3 : setting.step;
            for (int angle = shape == rltEckig ? 0 : shape; angle < 360; angle += step) {
                Image.fill(Qt::white);
                auto f = Frame(X, Y, W, H);
                if (!setting.defaultLines)
                    OneLine(*f, 0x000000, 255, 8, rltEckig, 20);
                for (TRLinienInfo &l : f->LinienInfos())
                    l.rliTyp = static_cast<TRLinienType>(shape);
                f->SetFldAngle(float(angle));
                OutputMode = true;
                {
                    TMyGraphics g(&Image, false, true);
                    g.ScaleTransform(REAL(scale), REAL(scale));
                    f->Paint(g);
                }
                OutputMode = false;
                // Field units to pixels: turned back about the field's centre, then scaled.
                QTransform toPixels;
                toPixels.scale(scale, scale);
                toPixels.translate(X + W / 2, Y + H / 2);
                toPixels.rotate(-angle);
                float inset = 0;
                for (const TRLinienInfo &l : f->LinienInfos()) {
                    const float m = inset + bandMiddle(l.rliTyp, float(l.rliDicke), float(l.rliDelta));
                    const float hw = W / 2 - m, hh = H / 2 - m;
                    // The straight middles of the four sides (top, right, bottom, left): at most
                    // their middle halves, and clear of the corner cells.
                    const float clear = inset + float(l.rliDelta + l.rliDicke) + 1;
                    const float ax = std::min(hw / 2, W / 2 - clear), ay = std::min(hh / 2, H / 2 - clear);
                    const QLineF sides[4] = {{-ax, -hh, ax, -hh}, {hw, -ay, hw, ay},
                                             {ax, hh, -ax, hh}, {-hw, ay, -hw, -ay}};
                    for (int s = 0; s < 4; ++s) {
                        int missing = 0, samples = 0;
                        for (double t = 0; t <= 1.0; t += 0.05, ++samples) {
                            const QPointF p = toPixels.map(sides[s].pointAt(t));
                            const QRgb c = At(int(std::lround(p.x())), int(std::lround(p.y())));
                            if (765 - qRed(c) - qGreen(c) - qBlue(c) < 300)
                                ++missing;
                        }
                        if (missing > 0 && ++failures <= 20)
                            ADD_FAILURE() << "shape " << shape << " at " << angle << " degrees, scale " << scale
                                          << ": line at " << inset << ", side " << s << " misses " << missing
                                          << " of " << samples;
                    }
                    inset += float(l.rliDicke + l.rliAbstand);
                }
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST_F(FeldRahmenPaint, AnOrnamentFrameDrawsNothingAndLeavesTheWholeRectangleInside)
{
    auto f = Frame(50, 50, 200, 100);
    f->SetRahmenType(rtSchmuck);
    GreenFill(*f);
    PaintOnce(*f);
    for (int x = 0; x < 300; x += 7)
        for (int y = 0; y < 200; y += 7)
            ASSERT_TRUE(White(At(x, y))) << x << "," << y;
    const TGPRectF inner = Absolute(*f, 50, 50);
    EXPECT_FLOAT_EQ(inner.X, 50);
    EXPECT_FLOAT_EQ(inner.Width, 200);
}

TEST_F(FeldRahmenPaint, HalfTransparentLinesGiveTheirCornerMarksTheSameOpacity)
{
    auto f = Frame(50, 50, 200, 100);
    OneLine(*f, 0xFF0000, 128, 10, rltKonkavEcke3, 30);
    PaintOnce(*f);
    // The line on the top edge and the square mark (19.8) in the top-left corner.
    EXPECT_TRUE(Near(At(150, 55), 127, 127, 255, 12));
    EXPECT_TRUE(Near(At(55, 55), 127, 127, 255, 12));
    EXPECT_TRUE(Near(At(245, 145), 127, 127, 255, 12));
    EXPECT_TRUE(White(At(72, 72)));
}

TEST_F(FeldRahmenPaint, RoundConcaveCornersCarryQuarterDiscsOfTwoThirdsTheCornerSize)
{
    auto f = Frame(50, 50, 200, 100);
    OneLine(*f, 0xFF0000, 255, 2, rltKonkavRund4, 30);
    PaintOnce(*f);
    // Radius 19.8 about each corner: 17 away on the diagonal inside, 21.2 away outside.
    const int corners[4][3] = {{50, 50, 1}, {249, 50, -1}, {249, 149, -1}, {50, 149, 1}};
    for (const auto &c : corners) {
        const int sy = c[1] == 50 ? 1 : -1;
        EXPECT_TRUE(Blue(c[0] + c[2] * 12, c[1] + sy * 12)) << c[0] << "," << c[1];
        EXPECT_TRUE(White(At(c[0] + c[2] * 15, c[1] + sy * 15))) << c[0] << "," << c[1];
    }
}

TEST_F(FeldRahmenPaint, TheFillUnderTheWholeFieldStopsAtABevelledLine)
{
    auto f = Frame(50, 50, 200, 100);
    OneLine(*f, 0x000000, 255, 4, rltSchraeg, 40);
    GreenFill(*f);
    PaintOnce(*f);
    EXPECT_TRUE(White(At(53, 53)));
    EXPECT_TRUE(White(At(62, 62)));
    EXPECT_TRUE(Green(75, 75));
    EXPECT_TRUE(Green(150, 100));
    EXPECT_TRUE(Green(150, 56));
}

TEST_F(FeldRahmenPaint, ALineFrameWithoutLinesFillsTheWholeRectangle)
{
    auto f = Frame(50, 50, 200, 100);
    f->ChangeLinienInfosSize(-3);
    GreenFill(*f);
    PaintOnce(*f);
    EXPECT_TRUE(Green(51, 51));
    EXPECT_TRUE(Green(248, 148));
    EXPECT_FLOAT_EQ(Absolute(*f, 50, 50).Width, 200);
}

TEST_F(FeldRahmenPaint, ASunkenMouldingIsDarkAtTheTopAndLeftAndLightAtTheRightAndBottom)
{
    Surface(300, 300);
    auto f = Frame(50, 50, 200, 200);
    f->SetRahmenType(rtBild);
    f->SetBilderRahmenType(brtVertieft);
    f->SetBilderRahmenFarbe(0x808080);
    GreenFill(*f);
    PaintOnce(*f);
    const auto grey = [&](int x, int y) { return qRed(At(x, y)); };
    EXPECT_LT(grey(60, 150), 120);
    EXPECT_LT(grey(150, 60), grey(60, 150));
    EXPECT_GT(grey(240, 150), 136);
    EXPECT_GT(grey(150, 240), grey(240, 150));
    EXPECT_TRUE(Green(102, 150));
    EXPECT_FALSE(Green(98, 150));
    EXPECT_TRUE(Green(150, 197));
    const TGPRectF inner = Absolute(*f, 50, 50);
    EXPECT_FLOAT_EQ(inner.X, 100);
    EXPECT_FLOAT_EQ(inner.Width, 100);
}

// Runs of dark pixels along row y from x0 to x1: their starts and ends.
std::vector<std::pair<int, int>> DarkRuns(const QImage &Image, int y, int x0, int x1)
{
    std::vector<std::pair<int, int>> runs;
    bool in = false;
    for (int x = x0; x < x1; ++x) {
        const bool dark = qRed(Image.pixel(x, y)) < 128;
        if (dark && !in)
            runs.push_back({x, x});
        if (dark)
            runs.back().second = x;
        in = dark;
    }
    return runs;
}

TEST_F(FeldRahmenPaint, StretchedSymbolRowsTouchBothEndsWithEqualGaps)
{
    Surface(500, 300);
    auto f = Frame(50, 50, 400, 200);
    f->SetRahmenType(rtSymbol);
    f->SetSSpiegeln(false);
    *f->SFontChar() = TRSFontChar{QStringLiteral("DejaVu Sans"), 20, 0, QChar(0x2588)};
    PaintOnce(*f);
    const auto runs = DarkRuns(Image, 60, 40, 460);
    ASSERT_GE(runs.size(), 3u);
    EXPECT_NEAR(runs.front().first, 50, 1);
    EXPECT_NEAR(runs.back().second, 449, 1);
    const int gap = runs[1].first - runs[0].second;
    for (size_t i = 1; i < runs.size(); ++i)
        EXPECT_NEAR(runs[i].first - runs[i - 1].second, gap, 1.5) << i;
    // The same on the bottom row, and the columns stay between the corner symbols.
    EXPECT_EQ(DarkRuns(Image, 240, 40, 460).size(), runs.size());
}

TEST_F(FeldRahmenPaint, TurnedSymbolsPointAwayFromTheMiddleOnEveryEdge)
{
    Surface(500, 500);
    auto f = Frame(50, 50, 400, 400);
    f->SetRahmenType(rtSymbol);
    f->SetSSpiegeln(true);
    // An upward triangle: its point is up on the top row.
    *f->SFontChar() = TRSFontChar{QStringLiteral("DejaVu Sans"), 24, 0, QChar(0x25B2)};
    PaintOnce(*f);
    const TGPRectF inner = Absolute(*f, 50, 50);
    const int h = static_cast<int>(inner.Y - 50 - 5);
    ASSERT_GT(h, 10);
    // Top row: narrow near its top, wide near its bottom; the bottom row the other way round.
    const auto width = [&](int y) {
        const auto runs = DarkRuns(Image, y, 190, 310);
        return runs.empty() ? 0 : runs.front().second - runs.front().first;
    };
    EXPECT_LT(width(50 + 3), width(50 + h - 3));
    EXPECT_GT(width(449 - h + 3), width(449 - 3));
    // The right column points right: narrow near the right edge.
    const auto height = [&](int x) {
        int n = 0;
        for (int y = 190; y < 310; ++y)
            n += qRed(At(x, y)) < 128 ? 1 : 0;
        return n;
    };
    EXPECT_LT(height(449 - 3), height(449 - h + 3));
    EXPECT_LT(height(50 + 3), height(50 + h - 3));
}

} // namespace

namespace {

// A picture of 100 by 100 units whose top-left quarter is red, the rest empty.
QByteArray RedCorner()
{
    mfbytes::Emf e;
    e.Rec(mfbytes::emf::CREATEBRUSHINDIRECT, {1, 0, mfbytes::Ref(0xFFFF0000), 0});
    e.Rec(mfbytes::emf::SELECTOBJECT, {1});
    e.Rec(mfbytes::emf::SELECTOBJECT, {mfbytes::emf::Stock | 8});
    e.Rec(mfbytes::emf::RECTANGLE, {0, 0, 51, 51});
    return e.Build(QRect(QPoint(0, 0), QPoint(2540, 2540)));
}

TEST_F(FeldRahmenPaint, MetafileSymbolsInCellsWithNegativeSizesComeOutMirrored)
{
    Surface(500, 300);
    auto f = Frame(50, 50, 400, 200);
    f->SetRahmenType(rtSymbol);
    f->SetSymbolArt(rsaEMFImage);
    f->SetSSpiegeln(false);
    f->CreateMetaInfoH(RedCorner(), 40, 40);
    PaintOnce(*f);
    // Nine cells of 40 a row, gap 5: the left half from the left end, the right half from the
    // right end with a negative width; the bottom row with a negative height.
    EXPECT_TRUE(Red(60, 60));
    EXPECT_TRUE(White(At(80, 60)));
    EXPECT_TRUE(White(At(60, 80)));
    EXPECT_TRUE(Red(440, 60));
    EXPECT_TRUE(White(At(420, 60)));
    EXPECT_TRUE(Red(60, 240));
    EXPECT_TRUE(White(At(60, 220)));
    EXPECT_TRUE(Red(440, 240));
    EXPECT_TRUE(White(At(420, 220)));
    const TGPRectF inner = Absolute(*f, 50, 50);
    EXPECT_FLOAT_EQ(inner.X, 95);
    EXPECT_FLOAT_EQ(inner.Y, 95);
}

TEST_F(FeldRahmenPaint, AMetafileThePlayerCannotDrawGivesWayToTheFontSymbol)
{
    Surface(500, 300);
    auto f = Frame(50, 50, 400, 200);
    f->SetRahmenType(rtSymbol);
    f->SetSymbolArt(rsaEMFImage);
    f->CreateMetaInfoH(QByteArray("not a picture"), 40, 40);
    *f->SFontChar() = TRSFontChar{QStringLiteral("DejaVu Sans"), 20, 0x0000FF, QChar(0x2588)};
    PaintOnce(*f);
    EXPECT_TRUE(Red(55, 60));
    // Written back unchanged.
    EXPECT_TRUE(Written(*f).contains(QByteArray("not a picture")));
}

TEST_F(FeldRahmenPaint, SymbolRowsWithoutARoomForOneSymbolDrawNothing)
{
    struct Case
    {
        const char *Name;
        int32_t Size;
        int32_t MinAbstand;
        int32_t MetaW, MetaH;
    };
    const Case cases[] = {
        {"font size 0", 0, 5, 0, 0},
        {"gap cancelling the cell", 20, -1000, 0, 0},
        {"metafile width 0", 20, 5, 0, 40},
        {"metafile height 0", 20, 5, 40, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Image.fill(Qt::white);
        auto f = Frame(50, 50, 200, 100);
        f->SetRahmenType(rtSymbol);
        f->SFontChar()->rsfName = QStringLiteral("DejaVu Sans");
        f->SFontChar()->rsfSize = c.Size;
        f->SetSMinAbstand(c.MinAbstand);
        if (c.MetaW || c.MetaH) {
            f->SetSymbolArt(rsaEMFImage);
            f->CreateMetaInfoH(RedCorner(), c.MetaW, c.MetaH);
        }
        f->SetSFixAbstand(true);
        PaintOnce(*f);
        int inked = 0;
        for (int y = 0; y < 200; y += 2)
            for (int x = 0; x < 300; x += 2)
                inked += White(At(x, y)) ? 0 : 1;
        EXPECT_EQ(inked, 0);
    }
}

} // namespace

namespace {

// Every corner shape, the seven size variations and raised and sunken mouldings on one card;
// with ZV_SAVE_PICTURES set the card is kept in /tmp to be looked at.
TEST_F(FeldRahmenPaint, ACardOfEveryCornerShapeSizeVariationAndMoulding)
{
    Surface(2400, 1000);
    std::vector<std::unique_ptr<TFeldRahmen>> frames;
    for (int shape = 0; shape < RLinienTypeCount; ++shape) {
        auto f = Frame(20.0f + 138.0f * shape, 20, 128, 180);
        f->LinienInfos() = {TRLinienInfo{0x800000, 255, 3, 4, static_cast<TRLinienType>(shape), 30},
                            TRLinienInfo{0x0000C0, 255, 2, 4, static_cast<TRLinienType>(shape), 24}};
        GreenFill(*f);
        frames.push_back(std::move(f));
    }
    for (int art = 0; art < RSVarGroesseCount; ++art) {
        auto f = Frame(20.0f + 330.0f * art, 260, 310, 310);
        f->SetRahmenType(rtSymbol);
        f->SetSVarGroesse(static_cast<TRSVarGroesse>(art));
        f->SetSMinGroesse(40);
        *f->SFontChar() = TRSFontChar{QStringLiteral("DejaVu Sans"), 8, 0x006000, QChar(0x2605)};
        frames.push_back(std::move(f));
    }
    for (int kind = 0; kind < 3; ++kind) {
        auto f = Frame(20.0f + 420.0f * kind, 620, 400, 300);
        f->SetRahmenType(rtBild);
        f->SetBilderRahmenType(static_cast<TRBRahmenType>(kind));
        f->SetBilderRahmenBreite(60);
        f->SetBilderRahmenFarbe(0x3070A0);
        GreenFill(*f);
        frames.push_back(std::move(f));
    }
    OutputMode = true;
    {
        TMyGraphics g(&Image, false, true);
        for (auto &f : frames)
            f->Paint(g);
    }
    OutputMode = false;
    if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
        Image.save(QStringLiteral("/tmp/frames-card.png"));
    for (const auto &f : frames) {
        const TGPRectF r = f->OrgRect();
        int inked = 0;
        for (int y = int(r.Y); y < int(r.Y + r.Height); y += 2)
            for (int x = int(r.X); x < int(r.X + r.Width); x += 2)
                inked += White(At(x, y)) ? 0 : 1;
        EXPECT_GT(inked, 100) << f->GetTypName().toStdString() << " at " << r.X << "," << r.Y;
    }
    // Between the rows the card stays white.
    EXPECT_TRUE(White(At(1200, 230)));
    EXPECT_TRUE(White(At(1200, 595)));
}

} // namespace

namespace {

// Records the faces the frame reports as used.
class FaceHooks : public TMainWindowHooks
{
public:
    void AddOutlineFaceName(GdiDC *, const TFontInfo &FontInfo) override { Faces.push_back(FontInfo.Name()); }
    std::vector<QString> Faces;
};

TEST_F(FeldRahmenRecord, UsedFontsNameTheFaceReallyDrawnWhateverTheKind)
{
    FaceHooks hooks;
    SetMainWindowHooks(&hooks);
    TFeldRahmen f(nullptr, nullptr, 0, 0);
    f.GetUsedFonts(nullptr);
    f.SFontChar()->rsfName = QStringLiteral("DejaVu Sans");
    f.SetRahmenType(rtBild);
    f.GetUsedFonts(nullptr);
    SetMainWindowHooks(nullptr);
    ASSERT_EQ(hooks.Faces.size(), 2u);
    EXPECT_EQ(hooks.Faces[0], UsedSymbolFontFace(QStringLiteral("Wingdings")));
    if (!FontFamilyInstalled(QStringLiteral("Wingdings")))
        EXPECT_EQ(hooks.Faces[0], QStringLiteral("Symbola"));
    EXPECT_EQ(hooks.Faces[1], QStringLiteral("DejaVu Sans"));
}

} // namespace

namespace {

TEST_F(FeldRahmenPaint, TheMouldingTextureIsTheFramesOwnCopy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage tile(8, 8, QImage::Format_ARGB32);
    tile.fill(qRgb(255, 0, 255));
    const QString file = dir.filePath(QStringLiteral("Holz.png"));
    ASSERT_TRUE(tile.save(file));
    TGPTexture *texture = TextureLibrary()->AddItem(file);
    ASSERT_NE(texture, nullptr);

    Surface(300, 300);
    auto f = Frame(50, 50, 200, 200);
    f->SetRahmenType(rtBild);
    f->SetBilderRahmenType(brtFlach);
    f->SetBilderRahmenFuellung(fueMuster);
    f->SetBilderRahmenName(QStringLiteral("Holz"));
    ASSERT_NE(f->BilderRahmenImage(), nullptr);
    auto clone = TFeldRahmen::CreateClone(f.get());
    ASSERT_NE(clone->BilderRahmenImage(), nullptr);
    EXPECT_NE(clone->BilderRahmenImage(), f->BilderRahmenImage());
    // The library lets the texture go; the frames still draw theirs.
    TextureLibrary()->Delete(texture);
    f.reset();
    PaintOnce(*clone);
    EXPECT_TRUE(Near(At(70, 150), 255, 0, 255));
    EXPECT_TRUE(Near(At(150, 60), 255, 0, 255));
    EXPECT_TRUE(White(At(150, 150)));

    // A name the library does not know is dropped, and so is its image.
    clone->SetBilderRahmenName(QStringLiteral("Unbekannt"));
    EXPECT_EQ(clone->BilderRahmenName(), QString());
    EXPECT_EQ(clone->BilderRahmenImage(), nullptr);
    Image.fill(Qt::white);
    PaintOnce(*clone);
    EXPECT_TRUE(White(At(70, 150)));
}

} // namespace

namespace {

TEST_F(FeldRahmenPaint, MetafileCellsShrinkByWholeUnitsTowardsTheMiddle)
{
    Surface(500, 300);
    auto f = Frame(50, 50, 400, 200);
    f->SetRahmenType(rtSymbol);
    f->SetSymbolArt(rsaEMFImage);
    f->SetSSpiegeln(false);
    f->SetSVarGroesse(rsvIKleiner);
    f->SetSMinGroesse(50);
    f->CreateMetaInfoH(RedCorner(), 40, 40);
    PaintOnce(*f);
    // Nine cells at a step of 45; the middle one (centre 250, 70) is 4 steps of 2 units smaller
    // on each side: 24 by 24, its red quarter from (238, 58) to (250, 70).
    EXPECT_TRUE(Red(242, 62));
    EXPECT_TRUE(White(At(235, 62)));
    EXPECT_TRUE(White(At(242, 55)));
    // The end cells keep their full size.
    EXPECT_TRUE(Red(52, 52));
}

TEST_F(FeldRahmenPaint, ASnapshotRendersTheFrameOnAnotherThreadWhileTheFieldGoes)
{
    auto f = Frame(50, 15, 200, 170);
    f->SetRahmenType(rtBild);
    f->SetBilderRahmenFarbe(0xFF0000);
    f->SetBilderRahmenType(brtFlach);
    auto snapshot = TFeldRahmen::CreateClone(f.get());
    TRenderedBitmap rendered;
    std::thread worker([&] {
        rendered = TFeldBasis::RenderSnapshot(*snapshot, 1.0f, 1.0f, 1);
        DoneThreadGdiPStuff();
        EndFelderBasis();
    });
    f.reset();
    worker.join();
    ASSERT_NE(rendered.Bitmap, nullptr);
    const INT w = static_cast<INT>(rendered.Bitmap->GetWidth()),
              h = static_cast<INT>(rendered.Bitmap->GetHeight());
    // The blue moulding along the left edge; the middle is left empty.
    ARGB edge = 0, middle = 0;
    rendered.Bitmap->GetPixel(w / 2, h / 2, middle);
    int blue = 0;
    for (INT x = 0; x < 20; ++x) {
        rendered.Bitmap->GetPixel(x, h / 2, edge);
        blue += (edge & 0x00FFFFFFu) == 0x0000FFu ? 1 : 0;
    }
    EXPECT_GT(blue, 10);
    EXPECT_EQ(middle >> 24, 0u);
}

} // namespace

namespace {

TEST_F(FeldRahmenPaint, AFixedGapShrinksTheFrameCentredToWholeSymbols)
{
    Surface(500, 300);
    auto f = Frame(50, 50, 400, 200);
    f->SetRahmenType(rtSymbol);
    f->SetSSpiegeln(false);
    f->SetSFixAbstand(true);
    f->SetSMinAbstand(9);
    *f->SFontChar() = TRSFontChar{QStringLiteral("DejaVu Sans"), 20, 0, QChar(0x2588)};
    PaintOnce(*f);
    // The top row (the block is about 85 high; two rows fit, the frame moves down 10.5).
    const auto top = DarkRuns(Image, 100, 40, 460);
    ASSERT_GE(top.size(), 3u);
    EXPECT_TRUE(White(At(200, 58)));
    // The same room left and right, and the gaps exactly the minimal one.
    EXPECT_NEAR(top.front().first - 50, 449 - top.back().second, 1.5);
    EXPECT_GT(top.front().first - 50, 3);
    for (size_t i = 1; i < top.size(); ++i)
        EXPECT_NEAR(top[i].first - top[i - 1].second - 1, 9, 1.5) << i;
}

} // namespace
