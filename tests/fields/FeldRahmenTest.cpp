#include "FeldRahmen.h"

#include "Exceptions.h"
#include "Felder.h"
#include "FieldsTestSupport.h"

#include <cmath>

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
    "08 06 00 06 00 02 00 08 02 00 08 02 00 02 00 08 02 00 09 02 00 02 00 02 00 02 00 08 09 02 00 02 00 "   \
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
    "02 01 09 " WINGDINGS "02 14 02 00 06 01 21 09 0A 04 00 00 00 01 02 03 04 02 3C 02 64 08 09 02 05 08 "  \
    "02 00 02 32 "
// One pattern ring as the default: type 1, green, 2 thick, step 50, fixed, heights 25/25, length
// 100, sections 12 0 25 0 25 0 25 0 13, straight slopes, one colour, oscillating, three colours
// red, yellow, green, colour width 100.
#define RING                                                                                                 \
    "02 00 04 00 80 00 00 02 02 02 32 08 02 19 02 19 02 64 02 0C 02 00 02 19 02 00 02 19 02 00 02 19 02 "   \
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
    EXPECT_EQ(HexOf(written.right(Hex(COMMON_OFF LINES_DEFAULT).size())), HexOf(Hex(COMMON_OFF LINES_DEFAULT)));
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
    const QByteArray v12 = Hex(BASE_12 "02 00 02 01 03 FF 00 04 00 00 FF 00 03 80 00 03 FF 00 02 02 " EMPTY_STR
                                       "02 05 02 00 03 FF 00 04 FF FF FF 00 03 FF 00 " PIC_12 COMMON_OFF
                                       "02 01 " BLUE "02 02 02 05 02 03 02 14 02 40 ");
    TFeldRahmen f(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(f, v12, 12), 0);
    EXPECT_TRUE(f.HasFilling());
    EXPECT_EQ(f.InnerFill()->FillBG()->FillType(), ftBlending);
    ASSERT_EQ(f.LinienInfos().size(), 1u);
    EXPECT_EQ(f.LinienInfos()[0], (TRLinienInfo{0xFF0000, 64, 2, 5, rltKonkavEcke1, 20}));
    // Written in the current form: the fill on with its blend.
    const QByteArray written = Written(f);
    EXPECT_EQ(written.mid(5 + Hex(BASE_32).size(), 3).toHex(' '), QByteArray("02 00 09"));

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
        "02 02 " FILL_OFF PIC_32 COMMON_OFF "02 01 09 " WINGDINGS "02 14 02 00 06 01 21 09 0A FF FF FF 00 01 02",
        // A symbol character of two letters.
        "02 02 " FILL_OFF PIC_32 COMMON_OFF "02 01 09 " WINGDINGS "02 14 02 00 06 02 21 21 08 08 09 02 05 08 02 "
        "00 02 32 ",
        // A colour count beyond the stream.
        "02 03 " FILL_OFF PIC_32 COMMON_OFF
        "02 01 02 00 04 00 80 00 00 02 02 02 32 08 02 19 02 19 02 64 02 0C 02 00 02 19 02 00 02 19 02 00 02 19 "
        "02 00 02 0D 02 00 02 00 02 00 02 00 08 09 04 00 00 00 10",
        // A slope shape past the last one.
        "02 03 " FILL_OFF PIC_32 COMMON_OFF
        "02 01 02 00 04 00 80 00 00 02 02 02 32 08 02 19 02 19 02 64 02 0C 02 00 02 19 02 00 02 19 02 00 02 19 "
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
        EXPECT_EQ(SymbolFaktoren(rsvKleiner, 4, kmin, Kante), (std::vector<double>{1, 1 - e, 1 - 2 * e, 1 - 3 * e}));
    for (int32_t Kante : {1, 3}) {
        const auto g = SymbolFaktoren(rsvKleiner, 4, kmin, Kante);
        for (size_t i = 0; i < 4; ++i)
            EXPECT_NEAR(g[i], kmin + i * e, 1e-9);
    }
    const auto gl = SymbolFaktoren(rsvGleich, 5, kmin, 1);
    EXPECT_EQ(gl, (std::vector<double>(5, 1.0)));
}

} // namespace
