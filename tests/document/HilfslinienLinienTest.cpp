/*
 * Covers a layout's guide lines: angles, the stored record, numbering, geometry, catching of moved
 * fields and drawing. A line gets its end points and catch band when the set receives a rectangle
 * through UpdatePosition, so the tests that hit, catch or draw do that first. FeldEinfangen,
 * called after StartObjMoving, takes a field and a step and alters the step so that the field
 * lands on a line or on the grid. Drawing goes into a small bitmap whose pixels are read once the
 * painter is gone. Lengths are tenths of a millimetre, and y grows downwards.
 */
#include "Hilfslinien.h"

#include "Exceptions.h"
#include "Filer.h"
#include "FillTypes.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "LayoutBasis.h"
#include "LoadVersions.h"
#include "PatternTypes.h"
#include "Stream.h"
#include "StrukturMuster.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

class GdiplusEnvironment : public ::testing::Environment
{
public:
    // GDI+ comes up first and goes down last. TearDown reverses the order exactly, since GDI+
    // objects have to be deleted before the library is shut down.
    void SetUp() override
    {
        StartGdiplus();
        InitGdiPStuff();
        InitStrukturMuster();
        InitFillTypes();
        InitPatternTypes();
        InitFuellungen();
    }
    void TearDown() override
    {
        DoneFuellungen();
        DonePatternTypes();
        DoneFillTypes();
        DoneStrukturMuster();
        DoneGdiPStuff();
        StopGdiplus();
    }
};
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Extended floats: tag 05, 8 mantissa bytes with the explicit leading one, then sign and exponent.
#define F0 "05 00 00 00 00 00 00 00 00 00 00 "
// 20 is 1.25 × 2^4: the top mantissa byte A0 is binary 1.01, and the exponent is 16383 + 4 =
// 0x4003, stored low byte first.
#define F20 "05 00 00 00 00 00 00 00 A0 03 40 "
#define F30 "05 00 00 00 00 00 00 00 F0 03 40 "
// Differs from F30 in the sign alone, the top bit of the last byte.
#define FM30 "05 00 00 00 00 00 00 00 F0 03 C0 "
#define F90 "05 00 00 00 00 00 00 00 B4 05 40 "
#define F150 "05 00 00 00 00 00 00 00 96 06 40 "
#define F200 "05 00 00 00 00 00 00 00 C8 06 40 "
#define F300 "05 00 00 00 00 00 00 00 96 07 40 "
// An exponent of all ones with a fraction bit set beside the leading one: not a number.
#define FNAN "05 00 00 00 00 00 00 00 C0 FF 7F "
#define T "09 "
#define F "08 "
// Opaque colours lie above the signed 32-bit range: tag 13 and eight bytes.
#define BLUE "13 FF 00 00 FF 00 00 00 00 "
// Alpha, red, green and blue lie low byte first, so 00 00 FF FF is 0xFFFF0000.
#define RED "13 00 00 FF FF 00 00 00 00 "
#define ORANGE "13 00 A5 FF FF 00 00 00 00 "

QByteArray Written(const TFuehrungslinien &s)
{
    TMemoryStream stream;
    TWriter writer(stream);
    s.Write(writer);
    return stream.Bytes();
}

// Writing leaves the position at the end, so the stream is rewound before reading.
void ReadInto(TFuehrungslinien &s, const QByteArray &bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), bytes.size());
    stream.SetPosition(0);
    TReader reader(stream);
    s.Read(reader);
}

TEST(FuehrungslinieAngle, KeptBetweenMinus45And135)
{
    struct Case
    {
        float in, out;
        TLineType type;
    };
    // A line looks the same after half a turn, so angles outside the range are shifted by
    // multiples of 180: 150 becomes -30, and -400 becomes -40. The two limits describe the same
    // line, yet both are kept as given.
    const Case cases[] = {
        {150, -30, ltDiagonal}, {-60, 120, ltDiagonal},        {135, 135, ltDiagonal}, {-45, -45, ltDiagonal},
        {315, 135, ltDiagonal}, {-400, 140 - 180, ltDiagonal}, {0, 0, ltHorizontal},   {180, 0, ltHorizontal},
        {90, 90, ltVertikal},   {270, 90, ltVertikal},
    };
    for (const Case &c : cases) {
        TFuehrungslinie l(nullptr, 0, 0, c.in);
        EXPECT_FLOAT_EQ(l.Drehung(), c.out) << c.in;
        EXPECT_EQ(l.LineType(), c.type) << c.in;
    }
}

TEST(FuehrungslinienRecord, NewSetWithTwoLines)
{
    TFuehrungslinien s(nullptr);
    s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 300, 200, 0), true);
    auto hidden = std::make_unique<TFuehrungslinie>(&s, 200, 300, 150);
    hidden->SetSichtbar(false);
    s.AddLinie(std::move(hidden), true);
    // The set comes first: visible, three colours, catch distance, catching, snap-point mode. Each
    // line then follows a true flag with x, y, angle, visible and catching, and a false flag ends
    // the list. Line IDs are not stored, and the 150° line is written as -30.
    EXPECT_EQ(Written(s).toHex(' '), Hex(F BLUE RED ORANGE F20 T F    //
                                             T F300 F200 F0 T T       //
                                                 T F200 F300 FM30 F T //
                                                     F)
                                         .toHex(' '));
}

TEST(FuehrungslinienRecord, ReadNumbersTheLinesFromOne)
{
    // The colours are small enough for shorter integers: 03 leads two bytes (255), 04 four bytes
    // (0x7F102030) and 02 one byte (5).
    const QByteArray record = Hex(T "03 FF 00 "
                                    "04 30 20 10 7F "
                                    "02 05 " F30 F T            //
                                        T F300 F200 F150 T F    //
                                            T F200 F300 F90 F T //
                                                F);
    TLoadVersionScope scope(12, 32);
    TFuehrungslinien s(nullptr);
    // Three lines that the read has to discard; otherwise the count would be 5 and the numbering
    // would not start at 1.
    s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 1, 1, 0), true);
    s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 1, 1, 0), true);
    s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 1, 1, 0), true);
    ReadInto(s, record);
    EXPECT_TRUE(s.Sichtbar());
    EXPECT_EQ(s.Farbe(), 0x000000FFu);
    EXPECT_EQ(s.AktFarbe(), 0x7F102030u);
    EXPECT_EQ(s.BerFarbe(), 0x00000005u);
    EXPECT_EQ(s.FangDelta(), 30);
    EXPECT_FALSE(s.Einfangen());
    EXPECT_TRUE(s.ObjRastPunkt());
    ASSERT_EQ(s.Count(), 2);
    EXPECT_EQ(s.Linie(0)->ID(), 1);
    EXPECT_EQ(s.Linie(1)->ID(), 2);
    EXPECT_FLOAT_EQ(s.Linie(0)->Drehung(), -30);
    EXPECT_FALSE(s.Linie(0)->Einfangen());
    EXPECT_EQ(s.Linie(1)->LineType(), ltVertikal);
    EXPECT_FALSE(s.Linie(1)->Sichtbar());
    EXPECT_EQ(s.NextID(), 3);
    // Written back in the shortest integer kinds, with the normalised angle.
    EXPECT_EQ(Written(s).toHex(' '), Hex(T "03 FF 00 "
                                           "04 30 20 10 7F "
                                           "02 05 " F30 F T            //
                                               T F300 F200 FM30 T F    //
                                                   T F200 F300 F90 F T //
                                                       F)
                                         .toHex(' '));
}

TEST(FuehrungslinienRecord, BeforeSubVersion32TheTouchColourIsNotStored)
{
    TLoadVersionScope scope(12, 31);
    TFuehrungslinien s(nullptr);
    // The catch distance follows the second colour directly. The third colour is not in the record
    // and keeps the default orange.
    ReadInto(s, Hex(F BLUE RED F20 T F F));
    EXPECT_EQ(s.BerFarbe(), 0xFFFFA500u);
    EXPECT_EQ(s.AktFarbe(), 0xFFFF0000u);
    EXPECT_FALSE(s.HatLinien());
}

TEST(FuehrungslinienRecord, DamagedRecordsAreReadErrors)
{
    TLoadVersionScope scope(12, 32);
    const char *const cases[] = {
        F BLUE RED ORANGE F20 T F T F300 F200,        // ends inside a line
        F BLUE RED ORANGE F20 T F T F300 F200 F0 T T, // no end marker
        F BLUE RED ORANGE F20 T F T F300 F200 FNAN T T F,
        F BLUE RED ORANGE F20 T F "02 05 " F, // integer where the next-line flag belongs
    };
    for (const char *c : cases) {
        // A new set per case, so nothing from a failed read can influence the next one.
        TFuehrungslinien s(nullptr);
        EXPECT_THROW(ReadInto(s, Hex(c)), EReadError) << c;
    }
}

TEST(Fuehrungslinien, IdsFindAndDelete)
{
    TFuehrungslinien s(nullptr);
    for (int i = 0; i < 3; ++i)
        s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 10.0f * i, 0, 90), true);
    EXPECT_EQ(s.FindLine(2)->DrehPosX(), 10);
    EXPECT_EQ(s.FindLine(4), nullptr);
    s.SetAktLinie(s.FindLine(3));
    s.DelLinie(3);
    // Deleting the active line also clears the active pointer, which would otherwise refer to a
    // freed line.
    EXPECT_EQ(s.AktLinie(), nullptr);
    // The next number is the highest ID plus one: with 3 gone it is 3, and removing 1 changes
    // nothing because 2 is still there.
    EXPECT_EQ(s.NextID(), 3);
    s.DelLinie(1);
    EXPECT_EQ(s.NextID(), 3);
    // Null is accepted and changes nothing.
    s.DelLinie(nullptr);
    EXPECT_EQ(s.Count(), 1);

    TStringItems<TFuehrungslinie> items;
    s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 500, 250, 30), true);
    s.FillStrings(items);
    ASSERT_EQ(items.size(), 2u);
    // Lines stand at x 0, 10 and 20 at the start, and the one left is at 10, which reads as 1,00
    // mm. A vertical line names its x alone, a rotated one its angle and both coordinates.
    EXPECT_EQ(items[0].Text, QStringLiteral("vertikal bei 1,00 mm"));
    EXPECT_EQ(items[1].Text, QString::fromUtf8("gedreht um 30,00° bei 50,00/25,00 mm"));
    EXPECT_EQ(items[1].Object, s.FindLine(3));
}

TEST(Fuehrungslinien, NamesAndHint)
{
    // A horizontal line is named by its y: 125 tenths are 12,50 mm.
    TFuehrungslinie h(nullptr, 0, 125, 0);
    EXPECT_EQ(h.GetName(), QStringLiteral("horizontal bei 12,50 mm"));
    EXPECT_EQ(h.HintText(),
              QString::fromUtf8("~Führunglinie:~ horizontal bei 12,50 mm ~Umschalt+Ziehen~ rotiert, "
                                "~Strg+Ziehen~ Drehpunk entlang Linie verschieben, ~Entf~ löscht."));
}

TEST(Fuehrungslinien, AssignKeepsTheActiveLineAndClearResets)
{
    TFuehrungslinien s(nullptr);
    s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 1, 2, 0), true);
    s.SetAktLinie(s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 3, 4, 45), true));
    s.SetSichtbar(true);
    s.SetFarbe(0xFF00FF00);
    s.SetFangDelta(7);
    s.SetObjRastPunkt(true);

    const auto c = TFuehrungslinien::Clone(s);
    EXPECT_EQ(Written(*c), Written(s));
    // The clone's active line is its own line with the same number, not a pointer into the source,
    // so either set can go first.
    ASSERT_NE(c->AktLinie(), nullptr);
    EXPECT_EQ(c->AktLinie()->ID(), 2);
    EXPECT_NE(c->AktLinie(), s.AktLinie());
    EXPECT_EQ(c->AktLinie()->Owner(), c.get());

    // Puts back the defaults of a new set: hidden, blue, catch distance 20. The clone keeps its
    // two lines.
    s.Clear();
    EXPECT_FALSE(s.HatLinien());
    EXPECT_EQ(s.AktLinie(), nullptr);
    EXPECT_FALSE(s.Sichtbar());
    EXPECT_EQ(s.Farbe(), 0xFF0000FFu);
    EXPECT_EQ(s.FangDelta(), 20);
    EXPECT_EQ(c->Count(), 2);
}

// ---- Geometry ----

struct Ends
{
    // Angle and rotation point of a line, then the start and end expected on the rectangle's
    // edges.
    float angle, x, y, sx, sy, ex, ey;
};

TEST(FuehrungslinieGeometry, EndsOnTheEdgesOfThePrintRectangle)
{
    const TGPRectF r{0, 0, 1000, 500};
    const float t10 = std::tan(10 * float(M_PI) / 180);
    const float t60 = std::tan(60 * float(M_PI) / 180);
    const float t100 = std::tan(100 * float(M_PI) / 180);
    // At 10° the line meets the left and right edges: 500 × tan 10° is about 88.2, so y runs from
    // 161.8 to 338.2. At 60° it meets top and bottom: 250 / tan 60° is about 144.3, so x runs from
    // 355.7 to 644.3. At 100° through x 10 the bottom edge would be met near x -34, outside, so
    // the end moves to the left edge at y 306.7.
    const Ends cases[] = {
        {0, 300, 200, 0, 200, 1000, 200},
        {90, 300, 200, 300, 0, 300, 500},
        {45, 500, 250, 250, 0, 750, 500},
        {10, 500, 250, 0, 250 - 500 * t10, 1000, 250 + 500 * t10},
        {60, 500, 250, 500 - 250 / t60, 0, 500 + 250 / t60, 500},
        {120, 500, 250, 500 + 250 / t60, 0, 500 - 250 / t60, 500},
        {100, 10, 250, 10 - 250 / t100, 0, 0, 250 - 10 * t100}, // the end falls back to the left edge
        {-30, 500, 250, 500 - 250 / std::tan(float(M_PI) / 6), 500, 500 + 250 / std::tan(float(M_PI) / 6), 0},
    };
    for (const Ends &c : cases) {
        TFuehrungslinie l(nullptr, c.x, c.y, c.angle);
        l.UpdatePosition(r);
        // The tolerance absorbs rounding in the float tangents.
        EXPECT_NEAR(l.StartX(), c.sx, 0.01) << c.angle;
        EXPECT_NEAR(l.StartY(), c.sy, 0.01) << c.angle;
        EXPECT_NEAR(l.EndeX(), c.ex, 0.01) << c.angle;
        EXPECT_NEAR(l.EndeY(), c.ey, 0.01) << c.angle;
    }
}

TEST(FuehrungslinieGeometry, CatchBandHoldsPointsWithinTheCatchDistance)
{
    const TGPRectF r{0, 0, 1000, 500};
    TFuehrungslinien s(nullptr);
    TFuehrungslinie *h = s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 300, 200, 0), true);
    TFuehrungslinie *v = s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 300, 200, 90), true);
    TFuehrungslinie *d = s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 500, 250, 45), true);
    TFuehrungslinie *steep = s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 500, 250, 120), true);
    // Builds the bands from the rectangle and the default catch distance of 20, so 15 from a line
    // is inside and 25 outside.
    s.UpdatePosition(r);
    EXPECT_TRUE(h->RgnCatch()->IsVisible(500.0f, 215.0f));
    EXPECT_FALSE(h->RgnCatch()->IsVisible(500.0f, 225.0f));
    EXPECT_TRUE(v->RgnCatch()->IsVisible(285.0f, 100.0f));
    EXPECT_FALSE(v->RgnCatch()->IsVisible(275.0f, 100.0f));
    // Perpendicular distances 14.1 and 21.2 from the 45° line.
    EXPECT_TRUE(d->RgnCatch()->IsVisible(510.0f, 240.0f));
    // Lies exactly on the line (290 - 250 = 40), far from the rotation point: the band follows the
    // line along its length.
    EXPECT_TRUE(d->RgnCatch()->IsVisible(290.0f, 40.0f));
    EXPECT_FALSE(d->RgnCatch()->IsVisible(515.0f, 235.0f));
    EXPECT_FALSE(d->RgnCatch()->IsVisible(485.0f, 265.0f));
    // 120°: the line falls to the left; 15 across it is in, 25 out.
    const float ux = std::cos(30 * float(M_PI) / 180), uy = std::sin(30 * float(M_PI) / 180);
    EXPECT_TRUE(steep->RgnCatch()->IsVisible(500 + 15 * ux, 250 + 15 * uy));
    EXPECT_FALSE(steep->RgnCatch()->IsVisible(500 + 25 * ux, 250 + 25 * uy));
}

TEST(FuehrungslinieGeometry, HitTestsFollowTheZoom)
{
    TFuehrungslinien s(nullptr);
    TFuehrungslinie *h = s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 300, 200, 0), true);
    TFuehrungslinie *d = s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 500, 250, 45), true);
    s.UpdatePosition(TGPRectF{0, 0, 1000, 500});
    // At 100 % a point 3 away hits and one 7 away misses. For the diagonal the distance is
    // measured across it: (505, 250) is about 3.5 away, (515, 250) about 10.6.
    EXPECT_TRUE(h->IsHitLinie(500, 203));
    EXPECT_FALSE(h->IsHitLinie(500, 207));
    EXPECT_TRUE(d->IsHitLinie(505, 250));
    EXPECT_FALSE(d->IsHitLinie(515, 250));
    EXPECT_TRUE(h->IsHitPunkt(305, 200));
    EXPECT_FALSE(h->IsHitPunkt(310, 200));
    // At half size the same distance on screen covers twice the length in the layout, so 7 from
    // the line and 10 from the rotation point now hit.
    s.UpdateZoom(50);
    EXPECT_TRUE(h->IsHitLinie(500, 207));
    EXPECT_TRUE(h->IsHitPunkt(310, 200));
    // A hidden line can't be hit, not even by a point right on it.
    h->SetSichtbar(false);
    EXPECT_FALSE(h->IsHitLinie(500, 200));
    // Moving the line moves the disc with it.
    d->MoveLine(100, 0);
    EXPECT_TRUE(d->IsHitPunkt(600, 250));
    EXPECT_FALSE(d->IsHitPunkt(500, 250));
}

TEST(FuehrungslinieGeometry, ReadLinesSpanTheRectangleTheSetHas)
{
    TLoadVersionScope scope(12, 32);
    TFuehrungslinien s(nullptr);
    // Set before the read: the set remembers the rectangle and applies it to lines it reads later,
    // so they have ends and a catch band without another update.
    s.UpdatePosition(TGPRectF{0, 0, 850, 550});
    ReadInto(s, Hex(T BLUE RED ORANGE F20 T F T F300 F200 F0 T T F));
    ASSERT_EQ(s.Count(), 1);
    EXPECT_EQ(s.Linie(0)->EndeX(), 850);
    ASSERT_NE(s.Linie(0)->RgnCatch(), nullptr);
}

// ---- Catching moved fields ----

// A field of 50 × 40 at (X, Y), its snap point the top-left corner, not moved yet.
TSnapFeld FeldBei(float X, float Y)
{
    TSnapFeld f;
    f.RotBounds = TGPRectF{X, Y, 50, 40};
    f.SnapPosX = f.MovePosX = X;
    f.SnapPosY = f.MovePosY = Y;
    f.SnapPos = tpTopLeft;
    return f;
}

class LinienSnap : public ::testing::Test
{
protected:
    // A new set is hidden, and a hidden set catches nothing.
    void SetUp() override { s.SetSichtbar(true); }
    TFuehrungslinie *Add(float X, float Y, float Drehung)
    {
        TFuehrungslinie *l = s.AddLinie(std::make_unique<TFuehrungslinie>(&s, X, Y, Drehung), true);
        // Repeated after each added line, because catching looks at the bands built here.
        s.UpdatePosition(TGPRectF{0, 0, 1000, 500});
        return l;
    }
    TFuehrungslinien s{nullptr};
};

TEST_F(LinienSnap, FieldAtTheRightColumnAndBottomRowIsBottomRight)
{
    Add(150, 0, 90); // the field's right edge
    Add(0, 140, 0);  // its bottom edge
    // Right edge 100 + 50 = 150 and bottom edge 100 + 40 = 140 already lie on the lines, so the
    // step of 3 and 2 has to shrink to zero.
    TSnapFeld f = FeldBei(100, 100);
    s.StartObjMoving();
    float dx = 3, dy = 2;
    EXPECT_TRUE(s.FeldEinfangen(f, dx, dy, false));
    EXPECT_EQ(s.TouchPos(), tpBottomRight);
    // The step takes the caught edges onto the lines.
    EXPECT_FLOAT_EQ(dx, 0);
    EXPECT_FLOAT_EQ(dy, 0);
    // The touch position lasts until the move ends and is then reset.
    s.EndObjMoving();
    EXPECT_EQ(s.TouchPos(), tpNone);
}

TEST_F(LinienSnap, SnapPointModeCatchesOnlyTheSnapPoint)
{
    Add(300, 0, 90);
    s.SetObjRastPunkt(true);
    s.StartObjMoving();
    TSnapFeld f = FeldBei(270, 100); // right edge 320 lies in the band, the snap point does not
    float dx = 5, dy = 0;
    s.FeldEinfangen(f, dx, dy, false);
    EXPECT_FLOAT_EQ(dx, 5);
    EXPECT_EQ(s.TouchPos(), tpNone);

    // 285 is 15 from the line and inside the band. The step becomes 300 - 285 = 15, while MovePosX
    // goes on with the requested step, 285 + 5 = 290.
    f = FeldBei(285, 100);
    dx = 5;
    s.FeldEinfangen(f, dx, dy, false);
    EXPECT_FLOAT_EQ(dx, 15); // onto x 300
    EXPECT_FLOAT_EQ(f.MovePosX, 290);
    EXPECT_EQ(s.TouchPos(), tpTopLeft);
}

TEST_F(LinienSnap, ShiftReleasesFromDiagonalLines)
{
    Add(500, 250, 45); // y = x - 250
    Add(0, 250, 0);
    s.SetObjRastPunkt(true);
    s.StartObjMoving();
    // Held by the diagonal line: the larger x step is replaced by the point on the line.
    TSnapFeld f = FeldBei(490, 240);
    float dx = 2, dy = 1;
    EXPECT_TRUE(s.FeldEinfangen(f, dx, dy, false));
    EXPECT_NEAR(dx, 0, 1e-3);
    EXPECT_FLOAT_EQ(dy, 1);
    // With Shift only the horizontal line catches.
    f = FeldBei(490, 240);
    dx = 2;
    dy = 1;
    EXPECT_TRUE(s.FeldEinfangen(f, dx, dy, true));
    EXPECT_FLOAT_EQ(dx, 2);
    // 240 + 10 reaches the horizontal line at 250, and x keeps its free step.
    EXPECT_FLOAT_EQ(dy, 10);
}

TEST_F(LinienSnap, HeldFieldSlidesAlongTheDiagonal)
{
    TFuehrungslinie *d = Add(500, 250, 45);
    float tx = 500, ty = 250, dx = 10, dy = 3;
    // The larger step is kept and the other recomputed from the angle: 10 along x gives 10 × tan
    // 45° = 10 along y. The point passed in moves along, to (510, 260).
    d->MoveOnLine(tx, ty, dx, dy);
    EXPECT_FLOAT_EQ(dy, 10);
    EXPECT_FLOAT_EQ(tx, 510);
    EXPECT_FLOAT_EQ(ty, 260);
    TFuehrungslinie *steep = Add(500, 250, 120);
    tx = 500, ty = 250, dx = 4, dy = 10;
    steep->MoveOnLine(tx, ty, dx, dy);
    // Here y leads: 10 / tan 120° is about -5.8, so x runs against the step that was asked for.
    EXPECT_NEAR(dx, -10 / std::tan(60 * M_PI / 180), 1e-4);
}

TEST_F(LinienSnap, HiddenOrNotCatchingSetsLeaveTheStepToTheGrid)
{
    Add(150, 0, 90);
    TSnapFeld f = FeldBei(100, 100);
    s.StartObjMoving();
    s.SetSichtbar(false);
    float dx = 3, dy = 2;
    // False tells the caller that nothing was caught, and the step is left untouched.
    EXPECT_FALSE(s.FeldEinfangen(f, dx, dy, false));
    EXPECT_FLOAT_EQ(dx, 3);
    s.SetSichtbar(true);
    s.SetEinfangen(false);
    EXPECT_FALSE(s.FeldEinfangen(f, dx, dy, false));

    // No line holds the field: the grid of the page shown snaps both axes.
    s.SetEinfangen(true);
    TGitter gitter(true);
    gitter.SetEinfangen(true);
    AktGitter = &gitter;
    // The right edge at 118 is 32 from the line at 150, out of its reach.
    f = FeldBei(68, 300);
    dx = -1;
    dy = 0;
    EXPECT_TRUE(s.FeldEinfangen(f, dx, dy, false));
    // The global points to a local grid, so it is withdrawn before the checks and well before the
    // grid dies.
    AktGitter = nullptr;
    // 68 - 18 = 50 is the grid position. The result is true although no line is touched, so
    // TouchPos stays tpNone.
    EXPECT_FLOAT_EQ(dx, -18);
    EXPECT_EQ(s.TouchPos(), tpNone);
}

// ---- Drawing ----

struct Rgb
{
    int r, g, b;
};

Rgb PixelAt(TGPBitmap &bmp, int x, int y)
{
    ARGB c = 0;
    bmp.GetPixel(x, y, c);
    return {int((c >> 16) & 0xFF), int((c >> 8) & 0xFF), int(c & 0xFF)};
}

bool Near(const Rgb &c, int r, int g, int b)
{
    // The margin per channel allows for smoothing and rounding at the edges of drawn shapes.
    return std::abs(c.r - r) < 24 && std::abs(c.g - g) < 24 && std::abs(c.b - b) < 24;
}

class LinienDraw : public ::testing::Test
{
protected:
    void SetUp() override
    {
        bmp = std::make_unique<TGPBitmap>(100, 100, PixelFormat32bppARGB);
        graphics = std::make_unique<TGPGraphics>(bmp.get());
        graphics->Clear(0xFF000000);
        s.SetSichtbar(true);
    }
    // Declared before the painter, so it is destroyed after it; the painter draws into this
    // bitmap.
    std::unique_ptr<TGPBitmap> bmp;
    std::unique_ptr<TGPGraphics> graphics;
    TFuehrungslinien s{nullptr};
};

TEST_F(LinienDraw, LineInItsColourOverAWhiteEdge)
{
    // Rows 48 to 52 are covered by the white pen (5 wide), rows 49 to 51 by the blue one.
    s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 30, 50.5f, 0), true);
    s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 70, 10, 90), true)->SetSichtbar(false);
    s.UpdatePosition(TGPRectF{0, 0, 100, 100});
    s.DrawLines(graphics.get(), 100, nullptr, false);
    // Ends the painter so that its drawing is complete before pixels are read.
    graphics.reset();
    EXPECT_TRUE(Near(PixelAt(*bmp, 50, 50), 0, 0, 255));
    EXPECT_TRUE(Near(PixelAt(*bmp, 50, 48), 255, 255, 255));
    EXPECT_TRUE(Near(PixelAt(*bmp, 50, 52), 255, 255, 255));
    EXPECT_TRUE(Near(PixelAt(*bmp, 50, 46), 0, 0, 0));
    EXPECT_TRUE(Near(PixelAt(*bmp, 70, 20), 0, 0, 0)); // the hidden line
}

TEST_F(LinienDraw, ActiveLineWithItsRotationPoint)
{
    s.SetAktLinie(s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 30, 50.5f, 0), true));
    s.UpdatePosition(TGPRectF{0, 0, 100, 100});
    s.DrawLines(graphics.get(), 100, nullptr, false);
    graphics.reset();
    EXPECT_TRUE(Near(PixelAt(*bmp, 80, 50), 255, 0, 0));
    // Six rows above the line and far from the rotation point, so neither line nor disc reaches
    // it.
    EXPECT_TRUE(Near(PixelAt(*bmp, 80, 44), 0, 0, 0));
    EXPECT_TRUE(Near(PixelAt(*bmp, 35, 44), 255, 0, 0)); // the disc, 21 across, around the rotation point
    // About 15 above the rotation point, beyond the disc's radius of 10.5.
    EXPECT_TRUE(Near(PixelAt(*bmp, 30, 35), 0, 0, 0));
}

TEST_F(LinienDraw, HiddenSetDrawsNothing)
{
    s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 30, 50, 0), true);
    s.UpdatePosition(TGPRectF{0, 0, 100, 100});
    s.SetSichtbar(false);
    s.DrawLines(graphics.get(), 100, nullptr, false);
    graphics.reset();
    EXPECT_TRUE(Near(PixelAt(*bmp, 50, 50), 0, 0, 0));
}

TEST_F(LinienDraw, ZoomThinsThePens)
{
    s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 30, 50.5f, 0), true);
    s.UpdatePosition(TGPRectF{0, 0, 100, 100});
    s.DrawLines(graphics.get(), 400, nullptr, false);
    // Drawing sets the pen widths, so they are checked afterwards: 5 × 100 / 400 = 1.25 and 3 ×
    // 100 / 400 = 0.75, which keeps the widths on screen the same.
    EXPECT_FLOAT_EQ(s.WhitePen()->GetWidth(), 1.25f);
    EXPECT_FLOAT_EQ(s.LinePen()->GetWidth(), 0.75f);
    EXPECT_FLOAT_EQ(s.TLinePen()->GetWidth(), 3.0f);
    graphics.reset();
    EXPECT_TRUE(Near(PixelAt(*bmp, 50, 50), 0, 0, 255));
    // White at 100 %, black now: a pen of 1.25 around y 50.5 stays between about 49.9 and 51.1.
    EXPECT_TRUE(Near(PixelAt(*bmp, 50, 48), 0, 0, 0));
    EXPECT_EQ(s.DrehPunkt()->GetWidth(), 6u); // ⌈21 × 100 / 400⌉
}

// The smallest layout that can be instantiated; it exists just to carry the sheet, page and area
// of the test below.
class TestLayout : public TLayoutBasis
{
public:
    std::unique_ptr<TLayoutBasis> Clone() const override { return nullptr; }
    TLayoutBereich *GetBereichAlt(int32_t) const override { return nullptr; }
};

// Lines within one card area (50 wide at x 20, no bleed) are cut at its edges.
TEST_F(LinienDraw, WithAnAreaTheLinesAreClippedToIt)
{
    for (bool doOffset : {false, true}) {
        TestLayout layout;
        TLayoutBlatt *blatt = layout.AddBlattArt(0);
        TLayoutBasisSeite *seite =
            blatt->AddSeite(std::make_unique<TLayoutBasisSeite>(&layout, QStringLiteral("S"), 0, blatt));
        TLayoutBereich *bereich =
            seite->AddBereich(std::make_unique<TLayoutBereich>(0, QStringLiteral("B"), QString(), 0, seite));
        // Covers x 20 to 70 over the bitmap's full height.
        bereich->SetValues(50, 100, 20, 0);
        // Also hides the set, so it has to be made visible again.
        s.Clear();
        s.SetSichtbar(true);
        s.AddLinie(std::make_unique<TFuehrungslinie>(&s, 30, 50.5f, 0), true);
        s.UpdatePosition(TGPRectF{0, 0, 100, 100});
        graphics.reset(); // one painter per bitmap at a time
        graphics = std::make_unique<TGPGraphics>(bmp.get());
        graphics->Clear(0xFF000000);
        s.DrawLines(graphics.get(), 100, bereich, doOffset);
        // Drawing leaves the transform and clip as they were.
        graphics->DrawLine(s.TLinePen(), 0.0f, 90.5f, 100.0f, 90.5f);
        graphics.reset();
        // Moved by the offset the area's stretch lies at 0 to 50.
        const int in = doOffset ? 10 : 40;
        const int out = doOffset ? 60 : 10;
        EXPECT_TRUE(Near(PixelAt(*bmp, in, 50), 0, 0, 255)) << doOffset;
        EXPECT_TRUE(Near(PixelAt(*bmp, out, 50), 0, 0, 0)) << doOffset;
        EXPECT_TRUE(Near(PixelAt(*bmp, 90, 50), 0, 0, 0)) << doOffset;
        EXPECT_TRUE(Near(PixelAt(*bmp, 5, 90), 255, 165, 0)) << doOffset;
        EXPECT_TRUE(Near(PixelAt(*bmp, 95, 90), 255, 165, 0)) << doOffset;
    }
}

} // namespace
