/*
 * Checks the binary record of a field against hand-written bytes, from the current generation back
 * to the earliest ones, and then the copying of fields and the tables of kinds and anchors.
 * Records are built from hex macros, read through _Read under a version scope, and compared by
 * value or written back and compared byte by byte. The fixture starts a layout with a front card,
 * because a record stores its area as numbers that reading must resolve to a live area. The last
 * group of tests needs no layout of its own and runs without the fixture.
 */
#include "FelderBasis.h"

#include "CZN_LayoutBlatt.h"
#include "Exceptions.h"
#include "FelderBasisTestSupport.h"
#include "ImageTable.h"
#include "LoadVersions.h"

#include <cmath>
#include <numbers>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FelderBasisEnvironment);

// A type byte 05, then the ten bytes of an 80-bit extended, lowest first. Exponent 0x4001 less the
// bias 0x3FFF is 2 and the mantissa is 1.25, so the value is 1.25 * 4 = 5.
#define F5 "05 00 00 00 00 00 00 00 A0 01 40 "
// Exponent 0x4006 gives 2^7 = 128, and 128 * 1.5625 = 200.
#define F200 "05 00 00 00 00 00 00 00 C8 06 40 "
// -0.5: sign set, exponent 0x3FFE, mantissa with the leading one only.
#define FM05 "05 00 00 00 00 00 00 00 80 FE BF "
// The shadow of a new field: none, bottom right, 20 wide, three 64-bit colours, soft.
#define SHADOW                                                                                                \
    "02 00 02 00 " F20 "13 80 80 80 CC 00 00 00 00 13 C0 C0 C0 CC 00 00 00 00 13 FF 00 00 FF 00 00 00 00 08 "

// ID 42 on the front card (sheet kind 0, page 0, area 0) at 100/50, 200 by 20, not automatic,
// right and top anchors, turned by -0.5, the fill turning with it, default shadow, locked,
// snapping at the right middle, not while moving.
#define BODY_28 F100 F50 F200 F20 "08 08 02 03 02 01 " FM05 "09 " SHADOW "09 "
// The last five bytes are the two snap ordinals, each with a type byte, and one boolean byte. A
// test below cuts exactly these five off and replaces them.
const char *const Record32 = "02 2A 02 00 02 00 02 00 " BODY_28 "02 02 02 01 08";
// Ends after the snap point: the boolean for snapping while moving is not stored yet, so reading
// must leave it at true.
const char *const Record28 = "02 2A 02 00 02 00 02 00 " BODY_28 "02 02 02 01";
// Below 28: no ID, the area as page 0 and area 0, no snap point.
const char *const Record27 = "02 00 02 00 " BODY_28;
// First generation: old area number 1, Integer geometry (355 as Int16), automatic width,
// centred vertically, no turn, the fill not turning.
const char *const Record12 = "02 01 03 63 01 02 32 03 C8 00 02 14 09 08 02 00 02 02 " F0 "08";

class FelderBasisRecord : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        EndVisiBlattInfos();
        // The sheet table is emptied and filled with the standard sheets before the layout starts,
        // so each test begins from the same sheets whatever ran before.
        StartVisiBlattInfos();
        AddStdVisiBlaetter();
        StartCZNLayout(nullptr);
        GetLayout()->SetVisitenkarte(true);
    }
    void TearDown() override { EndCZNLayout(); }

    // The area that the sheet, page and area numbers 0, 0, 0 in the records must resolve to.
    static TLayoutBereich *Karte() { return GetLayout()->Visitenkarte(); }

    static QByteArray Written(const TFeldBasis &f)
    {
        return WrittenBy([&](TWriter &w) { f._Write(w); });
    }
    // Reads the record in a file of that generation; expects every byte to be used.
    static void Read(TFeldBasis &f, const QByteArray &bytes, int32_t version, int32_t subVersion)
    {
        // _Read is given only the reader and takes the record's generation from this scope, so the
        // scope must be open before the call.
        TLoadVersionScope scope(version, subVersion);
        EXPECT_EQ(ReadFrom(bytes, [&](TReader &r) { f._Read(r); }), 0);
    }
    // Builds the same eleven bytes as the F macros, for values that have no macro, such as 400 or
    // a quarter turn.
    static QByteArray Ext(double v)
    {
        const TExtended80 e = DoubleToExtended80(v);
        return QByteArray(1, char(vaExtended)) + QByteArray(reinterpret_cast<const char *>(e.data()), 10);
    }
};

TEST_F(FelderBasisRecord, CurrentRecordReadsAndWritesByteExactly)
{
    TTestFeld f(nullptr, nullptr, 0, 0);
    Read(f, Hex(Record32), 12, 32);
    EXPECT_EQ(f.ID(), 42);
    EXPECT_EQ(f.Bereich(), Karte());
    EXPECT_FLOAT_EQ(f.PosX(), 100.0f);
    EXPECT_FLOAT_EQ(f.PosY(), 50.0f);
    EXPECT_FLOAT_EQ(f.Width(), 200.0f);
    EXPECT_FLOAT_EQ(f.Height(), 20.0f);
    EXPECT_EQ(f.RelXPos(), rxpRahmenRechts);
    EXPECT_EQ(f.RelYPos(), rypRahmenOben);
    EXPECT_DOUBLE_EQ(f.Rotate(), -0.5);
    EXPECT_TRUE(f.Rotated());
    // The shown angle has the opposite sign of the stored turn: -0.5 radians appears as about
    // +28.65 degrees.
    EXPECT_NEAR(f.FldAngle(), 0.5 * 180.0 / std::numbers::pi, 1e-4);
    EXPECT_NEAR(f.OldAngle(), f.FldAngle(), 1e-6);
    EXPECT_TRUE(f.RotateFilling());
    EXPECT_TRUE(f.Fixiert());
    EXPECT_EQ(f.SnapHPos(), shpRight);
    EXPECT_EQ(f.SnapVPos(), svpCenter);
    EXPECT_FALSE(f.SnapMove());
    EXPECT_FALSE(f.IstNeu());
    EXPECT_FALSE(f.Changing());
    // Reading and writing must agree on order and on the size chosen for each integer, or the
    // bytes would differ here.
    EXPECT_EQ(Written(f), Hex(Record32));
}

TEST_F(FelderBasisRecord, OlderGenerationsKeepTheDefaultsOfWhatTheyLack)
{
    TNumberingHost host;
    // Declared after the host, so the global pointer is cleared before the host it points to is
    // destroyed.
    HostScope scope(&host);
    struct Case
    {
        const char *Bytes;
        int32_t SubVersion;
        int32_t ID;
        TSnapHPos SnapH;
        TSnapVPos SnapV;
        bool SnapMove;
    };
    const Case cases[] = {
        {Record28, 28, 42, shpRight, svpCenter, true},
        {Record27, 27, 41, shpLeft, svpTop, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.SubVersion);
        // Reset for each case: GetNextID increments first, so a record without an ID gets 41
        // regardless of the case before.
        host.LastID = 40;
        TTestFeld f(nullptr, nullptr, 0, 0);
        Read(f, Hex(c.Bytes), 12, c.SubVersion);
        EXPECT_EQ(f.ID(), c.ID);
        EXPECT_EQ(f.Bereich(), Karte());
        EXPECT_FLOAT_EQ(f.Width(), 200.0f);
        EXPECT_TRUE(f.Fixiert());
        EXPECT_EQ(f.SnapHPos(), c.SnapH);
        EXPECT_EQ(f.SnapVPos(), c.SnapV);
        EXPECT_EQ(f.SnapMove(), c.SnapMove);
        // Written back, the record is the current one with the values just read.
        QByteArray expected = Hex(Record32);
        // Byte 0 is the type byte of the ID and byte 1 its value, so 42 becomes 41 for the record
        // that had none.
        expected[1] = char(c.ID);
        const QByteArray tail = WrittenBy([&](TWriter &w) {
            w.WriteInteger(int32_t(c.SnapH));
            w.WriteInteger(int32_t(c.SnapV));
            w.WriteBoolean(c.SnapMove);
        });
        // Two integers of two bytes each and a one-byte boolean make up the five bytes that are
        // replaced.
        expected = expected.left(expected.size() - 5) + tail;
        EXPECT_EQ(Written(f), expected);
    }
}

TEST_F(FelderBasisRecord, FirstGenerationStoresIntegerGeometry)
{
    TNumberingHost host;
    HostScope scope(&host);
    TTestFeld f(nullptr, nullptr, 0, 0);
    Read(f, Hex(Record12), 12, 12);
    EXPECT_EQ(f.ID(), 41);
    EXPECT_EQ(f.Bereich(), Karte());
    // The bytes 63 01 are 0x0163 with the low byte first, which is 355. It does not fit a signed
    // byte, hence the type byte 03 instead of 02.
    EXPECT_FLOAT_EQ(f.PosX(), 355.0f);
    EXPECT_FLOAT_EQ(f.PosY(), 50.0f);
    EXPECT_FLOAT_EQ(f.Width(), 200.0f);
    EXPECT_FLOAT_EQ(f.Height(), 20.0f);
    EXPECT_TRUE(f.AutoWidth());
    EXPECT_FALSE(f.AutoHeight());
    EXPECT_EQ(f.RelYPos(), rypRahmenMitte);
    EXPECT_FALSE(f.Rotated());
    EXPECT_FALSE(f.RotateFilling());
    // The record holds no snap values, so the defaults must survive the read: left here, and
    // snapping while moving below.
    EXPECT_EQ(f.SnapHPos(), shpLeft);
    EXPECT_TRUE(f.SnapMove());
    EXPECT_FALSE(f.Fixiert());
}

// The load progress line follows the reader through every generation of the record.
TEST_F(FelderBasisRecord, ReadingMovesTheLoadProgressLineToTheReadersPosition)
{
    TNumberingHost host;
    HostScope scope(&host);
    const struct
    {
        const char *Record;
        int32_t SubVersion;
    } cases[] = {{Record32, 32}, {Record27, 27}, {Record12, 12}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.SubVersion);
        // Behind bytes of the layout read before, as in a file.
        const QByteArray before(7, '\x08');
        // A new line for each case, so Positions holds the reports of this record alone.
        RecordingProgressLine line;
        TTestFeld f(nullptr, nullptr, 0, 0);
        TLoadVersionScope version(12, c.SubVersion);
        ReadFrom(before + Hex(c.Record), [&](TReader &r) {
            // Each 08 is a stored false, so seven boolean reads bring the reader exactly to the
            // start of the record.
            for (int i = 0; i < before.size(); ++i)
                r.ReadBoolean();
            f._Read(r);
        });
        // One report is expected for the whole record, at its end and counted from the start of
        // the stream. The 30 bytes of Record12 behind the 7 leading ones give 37.
        EXPECT_EQ(line.Positions, std::vector<int32_t>{int32_t(before.size() + Hex(c.Record).size())});
    }
}

TEST_F(FelderBasisRecord, VersionTwoCountsOldAreasFromZero)
{
    // Old area number 0 becomes 1: the first area of the front page.
    TTestFeld f(nullptr, nullptr, 0, 0);
    // Area 0, then position 1/2, size 3 by 4, two automatic flags and two anchors. The record ends
    // there, so the fill turning with the field is a default.
    Read(f, Hex("02 00 02 01 02 02 02 03 02 04 08 08 02 00 02 00"), 2, 2);
    EXPECT_EQ(f.Bereich(), Karte());
    EXPECT_FLOAT_EQ(f.Height(), 4.0f);
    EXPECT_TRUE(f.RotateFilling());
}

TEST_F(FelderBasisRecord, FieldWithoutAreaWritesMinusOneAndNoAddress)
{
    TTestFeld f;
    f.SetID(7);
    const QByteArray bytes = Written(f);
    EXPECT_EQ(bytes.left(4), Hex("02 07 02 FF"));
    // The position follows directly after the -1, which shows that no page or area number was
    // written between them.
    EXPECT_EQ(bytes.mid(4, 11), Hex(F0));
    // Starts on the card, so the null area expected below must come from the read and not from
    // construction.
    TTestFeld g(Karte(), nullptr, 0, 0);
    Read(g, bytes, 12, 32);
    EXPECT_EQ(g.Bereich(), nullptr);
    EXPECT_EQ(g.ID(), 7);
}

TEST_F(FelderBasisRecord, StoredTurnsAreShownWithinPlusMinus180Degrees)
{
    // -3.3161 radians is about -190 degrees; with the sign reversed that is 190, and a full turn
    // less gives -170. The second case mirrors it.
    const struct
    {
        double Radians;
        float Degrees;
    } cases[] = {{-3.3161, -170.0f}, {3.3161, 170.0f}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Radians);
        const QByteArray bytes = Hex("02 01 02 FF " F0 F0 F100 F100 "08 08 02 00 02 00") + Ext(c.Radians) +
                                 Hex("09 " SHADOW "08 02 00 02 00 09");
        TTestFeld f;
        Read(f, bytes, 12, 32);
        EXPECT_NEAR(f.FldAngle(), c.Degrees, 0.01);
        EXPECT_NEAR(f.OldAngle(), c.Degrees, 0.01);
    }
}

TEST_F(FelderBasisRecord, DamagedRecordsRaiseTheReadError)
{
    const QByteArray good = Hex(Record32);
    TTestFeld f;
    TLoadVersionScope scope(12, 32);
    // Without its last byte the record ends before the final boolean, and the read must fail
    // instead of falling back to a default.
    EXPECT_THROW(ReadFrom(good.left(good.size() - 1), [&](TReader &r) { f._Read(r); }), EReadError);
    // Anchor ordinal 9 is no anchor.
    QByteArray badAnchor = good;
    // The pattern is the two automatic flags and the horizontal anchor, so three bytes on lies the
    // ordinal of that anchor.
    const int at = badAnchor.indexOf(Hex("08 08 02 03")) + 3;
    badAnchor[at] = 9;
    EXPECT_THROW(ReadFrom(badAnchor, [&](TReader &r) { f._Read(r); }), EReadError);
}

// Values no field can hold. Infinity and a quiet NaN (exponent all ones); 2^9217, beyond every
// double; 2^108, about 3.2e32, a float but far beyond any sheet.
#define FINF "05 00 00 00 00 00 00 00 80 FF 7F "
#define FNAN "05 00 00 00 00 00 00 00 C0 FF 7F "
// Finite as an extended, so a test for an exponent of all ones does not catch it. 0x6400 less
// 0x3FFF is 9217, while a double ends below 2^1024.
#define FBEYOND "05 00 00 00 00 00 00 00 C0 00 64 "
// Fits a float, whose limit is near 3.4e38, so it can only be refused by a bound on positions and
// sizes.
#define F2E108 "05 00 00 00 00 00 00 00 80 6B 40 "
// The layout of Record32 with the horizontal position, the width and the turn left open, so each
// bad value sits in an otherwise valid record.
#define RECORD(X, W, TURN)                                                                                   \
    "02 2A 02 00 02 00 02 00 " X F50 W F20 "08 08 02 03 02 01 " TURN "09 " SHADOW "09 02 02 02 01 08"

TEST_F(FelderBasisRecord, TurnsPositionsAndSizesNoFieldCanHoldAreReadErrors)
{
    const char *const records[] = {
        RECORD(F100, F200, FINF),   RECORD(F100, F200, FNAN), RECORD(F100, F200, FBEYOND),
        RECORD(F100, F2E108, FM05), RECORD(FINF, F200, FM05), RECORD(F2E108, F200, FM05),
    };
    TLoadVersionScope scope(12, 32);
    for (const char *record : records) {
        // A new field for each record, so one abandoned halfway through a read does not affect the
        // next.
        TTestFeld f;
        EXPECT_THROW(ReadFrom(Hex(record), [&](TReader &r) { f._Read(r); }), EReadError) << record;
    }
    // The same record with finite values reads.
    TTestFeld f;
    // The counterpart to the failures above: it shows that they came from the values and not from
    // the template.
    EXPECT_EQ(ReadFrom(Hex(RECORD(F100, F200, FM05)), [&](TReader &r) { f._Read(r); }), 0);
}

TEST_F(FelderBasisRecord, ReadFieldKeepsItsHeightOnItsFirstMove)
{
    // The factory makes fields for reading like a new one without area, which starts a size
    // change; a thin line read from a file must not take that for its own.
    TTestFeld f(nullptr, nullptr, 0, 0);
    const QByteArray line = Hex("02 05 02 00 02 00 02 00 " F100 F100 F200 F5 "08 08 02 00 02 00 " F0 "09 " SHADOW
                                "08 02 00 02 00 09");
    Read(f, line, 12, 32);
    ASSERT_EQ(f.Bereich(), Karte());
    f.UpdateWinRect(); // as the first paint does
    f.ChangePos(10, 0, false);
    // Ends any size change still open. Had the one begun at construction outlived the read, the
    // height of 5 checked next would be at risk.
    f.EndChanging();
    EXPECT_FLOAT_EQ(f.Height(), 5.0f);
    EXPECT_FLOAT_EQ(f.Width(), 200.0f);
    EXPECT_FLOAT_EQ(f.PosX(), 110.0f);
}

TEST_F(FelderBasisRecord, RotatedFieldIsHitWhereItLiesRightAfterReading)
{
    // Absolute at 100/100, 400 by 100, turned a quarter: it stands upright about (300, 150).
    const QByteArray bytes = Hex("02 01 02 00 02 00 02 00 " F100 F100) + Ext(400) + Hex(F100 "08 08 02 00 02 00") +
                             Ext(std::numbers::pi / 2) + Hex("09 " SHADOW "08 02 00 02 00 09");
    // The stored turn must count for hit testing even where the field may not be rotated by the
    // user.
    for (bool canRotate : {true, false}) {
        SCOPED_TRACE(canRotate);
        TTestFeld f(nullptr, nullptr, 0, 0);
        f.SetCanRotate(canRotate);
        Read(f, bytes, 12, 32);
        // The points are relative to the card, so its painted origin is added instead of assuming
        // where the layout places it.
        const TGPRectF &o = Karte()->PaintRect();
        const int32_t ox = GpRound(o.X), oy = GpRound(o.Y);
        // Upright, the field spans 250 to 350 across and -50 to 350 down. (300, 320) is hit only
        // if turned, while (120, 150) lies in the unturned rectangle alone.
        EXPECT_TRUE(f.IsHit(ox + 300, oy + 320));
        EXPECT_FALSE(f.IsHit(ox + 120, oy + 150));
        EXPECT_EQ(f.HitArea(ox + 300, oy + 0), haCenter);
        EXPECT_NE(f.RotRegion(), nullptr);
    }
}

TEST_F(FelderBasisRecord, CloneKeepsTheIDAndCopyMovesWithoutOne)
{
    TTestFeld f(Karte(), nullptr, 0, 0);
    f.SetFeldType(ftText);
    f.SetID(9);
    f.SetPosX(100);
    f.SetWidth(300);
    f.SetFldAngle(30);
    const auto clone = TFeldBasis::CreateClone(&f);
    EXPECT_EQ(clone->ID(), 9);
    EXPECT_EQ(clone->FeldType(), ftText);
    EXPECT_EQ(clone->TypImg22Idx(), 20);
    EXPECT_FLOAT_EQ(clone->PosX(), 100.0f);
    EXPECT_NEAR(clone->FldAngle(), 30.0f, 1e-4);
    // The copy is a field of its own: it takes the offset, 100 + 50 = 150, and has ID 0 so that no
    // two fields share a number.
    const auto copy = TFeldBasis::CreateCopy(&f, 50, 0);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_FLOAT_EQ(copy->PosX(), 150.0f);
}

TEST_F(FelderBasisRecord, CloneKeepsATurnThatNoSingleDegreeValueHolds)
{
    TTestFeld f(Karte(), nullptr, 0, 0);
    f.SetWidth(300);
    f.SetHeight(100);
    // A turn from dragging a rotation mark: atan2 of the pointer, not a whole number of degrees.
    const double turn = std::atan2(123.0, 457.0);
    f.SetRotate(turn);
    const auto clone = TFeldBasis::CreateClone(&f);
    // Compared exactly, not nearly: a clone that passed the turn through single-precision degrees,
    // here about 15.06, would come back slightly off.
    EXPECT_EQ(clone->Rotate(), turn);
    EXPECT_EQ(clone->FldAngle(), f.FldAngle());
}

TEST_F(FelderBasisRecord, CopyValuesTurnsLikeTheSourceAndDropsTheBitmap)
{
    TTestFeld source(Karte(), nullptr, 0, 0);
    source.SetWidth(200);
    source.SetHeight(100);
    source.SetFldAngle(45);
    TTestFeld target(Karte(), nullptr, 0, 0);
    target.SetWidth(100);
    target.SetHeight(100);
    // Stands for a picture of the old look; it must not outlive the new size and turn.
    target.SetShowBitmap(std::make_unique<TGPBitmap>(4, 4));
    target.CopyValues(&source);
    EXPECT_NEAR(target.FldAngle(), 45.0f, 1e-4);
    EXPECT_TRUE(target.Rotated());
    EXPECT_FLOAT_EQ(target.Width(), 200.0f);
    EXPECT_EQ(target.ShowBitmap(), nullptr);
}

TEST(FelderBasisKinds, PlainFieldAnswersTheDefaults)
{
    // No kind is set, so this also covers the name of a field without one, the three question
    // marks below.
    TFeldBasis f;
    EXPECT_EQ(f.AnzFelder(false), 1);
    EXPECT_EQ(f.AnzFelder(true), 1);
    EXPECT_FALSE(f.HasFilling());
    EXPECT_FALSE(f.HasImage());
    EXPECT_FALSE(f.IsSpecial());
    EXPECT_FALSE(f.UseDatenquelle());
    EXPECT_FALSE(f.UseOLEObjects());
    EXPECT_FALSE(f.CanEditTextPath());
    EXPECT_FALSE(f.CanEditTextRect());
    EXPECT_TRUE(f.GetText(0, false).isEmpty());
    EXPECT_EQ(f.EditTextPathMouseMove(TGPPointF{1, 1}, false, false), 0);
    EXPECT_EQ(f.EditTextRectMouseMove(TGPPointF{1, 1}), 0);
    EXPECT_FALSE(f.EditTextPathMouseDown(TGPPointF{1, 1}, false, false));
    EXPECT_FALSE(f.EditTextRectMouseDown(TGPPointF{1, 1}));
    EXPECT_EQ(f.FeldName(), QStringLiteral("???"));
}

TEST(FelderBasisKinds, EveryKindsImagesArePicturesOfTheSharedLists)
{
    TFeldBasis f;
    // Ordinal 0 is left out here; the count of fillable kinds in the next test does include it.
    for (int k = 1; k < FeldTypeCount; ++k) {
        f.SetFeldType(static_cast<TFeldType>(k));
        EXPECT_NE(FindImageRow(TImageListKind::ILMenue22, f.TypImg22Idx()), nullptr)
            << f.FeldName().toStdString();
        EXPECT_NE(FindImageRow(TImageListKind::ILImages16, f.TypImg16Idx()), nullptr)
            << f.FeldName().toStdString();
    }
}

TEST(FelderBasisKinds, KindTableGivesNamesImagesAndFillableKinds)
{
    TFeldBasis f;
    const struct
    {
        TFeldType Kind;
        const char *Name;
        int32_t Img16, Img22;
        int32_t TypeID;
    } cases[] = {
        {ftGruppe, "Gruppe", 23, 82, 65280},   {ftFlaeche, "Fläche", 3, 4, 65284},
        {ftObjekt, "Objekt (OLE)", 12, 13, 65288}, {ftVarText, "Variabler Text", 36, 295, 65302},
    };
    for (const auto &c : cases) {
        f.SetFeldType(c.Kind);
        // The names contain umlauts, so they are converted explicitly from UTF-8.
        EXPECT_EQ(f.FeldName(), QString::fromUtf8(c.Name));
        EXPECT_EQ(f.TypImg16Idx(), c.Img16);
        EXPECT_EQ(f.TypImg22Idx(), c.Img22);
        EXPECT_EQ(FeldTypeID(c.Kind), c.TypeID);
    }
    int fillable = 0;
    for (int k = 0; k < FeldTypeCount; ++k)
        fillable += CanBeFilled(static_cast<TFeldType>(k)) ? 1 : 0;
    // The total notices a kind that changes sides even if it is not among the four checked by
    // name.
    EXPECT_EQ(fillable, 14);
    EXPECT_TRUE(CanBeFilled(ftText));
    EXPECT_FALSE(CanBeFilled(ftBild));
    EXPECT_FALSE(CanBeFilled(ftLinie));
    EXPECT_FALSE(CanBeFilled(ftShape));
}

TEST(FelderBasisKinds, AnchorChoicesCarryTheirOrdinals)
{
    // An assertion that stops the test, because the entries are indexed up to 3 below.
    ASSERT_EQ(HorzAnchorChoices().size(), 4u);
    EXPECT_EQ(HorzAnchorChoices()[0].Text, QStringLiteral("von der linken Rand-Markierung"));
    EXPECT_EQ(HorzAnchorChoices()[3].Anchor, rxpAbsolut);
    EXPECT_EQ(VertAnchorChoices()[2].Text, QStringLiteral("von der unteren Rand-Markierung"));
    EXPECT_EQ(VertAnchorChoices()[2].Anchor, rypRahmenUnten);
}

} // namespace
