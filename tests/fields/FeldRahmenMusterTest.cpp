#include "FeldRahmen.h"

#include "FieldsTestSupport.h"
#include "GdiPStuff.h"

#include <climits>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FieldsEnvironment);

// The pattern a new frame starts with: a square wave of period 100.
TRMusterInfo Quadratwelle()
{
    TRMusterInfo m;
    m.rmiType = rmType1;
    m.rmiFarbe = 0x008000;
    m.rmiDicke = 2;
    m.rmiAbstand = 50;
    m.rmiHoeheO = 25;
    m.rmiHoeheU = 25;
    m.rmiLaenge = 100;
    m.rmiAbschnittA = 12;
    m.rmiAbschnittC = 25;
    m.rmiAbschnittE = 25;
    m.rmiAbschnittG = 25;
    m.rmiAbschnittI = 13;
    m.rmiColors = {0x0000FF, 0x00FFFF, 0x008000};
    m.rmiColorWidth = 100;
    return m;
}

// The path's points; the figure's start comes as a line of no length, so it is given once.
std::vector<TGPPointF> Punkte(TGPGraphicsPath &Path)
{
    std::vector<TGPPointF> p(static_cast<size_t>(Path.GetPointCount()));
    if (!p.empty())
        Path.GetPathPoints(p.data(), static_cast<INT>(p.size()));
    if (p.size() >= 2 && p[0].X == p[1].X && p[0].Y == p[1].Y)
        p.erase(p.begin());
    return p;
}

void ExpectPoints(const std::vector<TGPPointF> &Is, const std::vector<TGPPointF> &Want,
                  const std::string &What)
{
    ASSERT_EQ(Is.size(), Want.size()) << What;
    for (size_t i = 0; i < Is.size(); ++i) {
        EXPECT_NEAR(Is[i].X, Want[i].X, 1e-3) << What << " point " << i;
        EXPECT_NEAR(Is[i].Y, Want[i].Y, 1e-3) << What << " point " << i;
    }
}

// The top edge of a ring along B, started where the single-colour ring starts.
std::vector<TGPPointF> ObereKante(const TGPRectF &B, const TRMusterInfo &m)
{
    TGPGraphicsPath Path;
    Path.AddMoveTo(B.X + m.rmiHoeheO + m.rmiDicke, B.Y + m.rmiHoeheO + m.rmiDicke);
    BuildMusterKante(Path, B, 0, m);
    return Punkte(Path);
}

TEST(MusterKante, TheDefaultPatternIsASquareWave)
{
    // A band of 310 from x 25 to 335: three periods and a lead-in of 5; base line y 27, outer
    // level y 2, inner level y 52.
    std::vector<TGPPointF> Want = {{27, 27}, {30, 27}};
    for (float x : {30.0f, 130.0f, 230.0f}) {
        const std::vector<TGPPointF> Period = {{x + 12, 27}, {x + 12, 2},  {x + 37, 2},
                                               {x + 37, 27}, {x + 62, 27}, {x + 62, 52},
                                               {x + 87, 52}, {x + 87, 27}, {x + 100, 27}};
        Want.insert(Want.end(), Period.begin(), Period.end());
    }
    Want.push_back({333, 27});
    ExpectPoints(ObereKante(TGPRectF{0, 0, 360, 100}, Quadratwelle()), Want, "fixed");
}

TEST(MusterKante, AStretchedPeriodFillsTheBand)
{
    TRMusterInfo m = Quadratwelle();
    m.rmiDynamisch = true;
    // L 103, r 1, no lead-in: the line goes back from the start to the band's end at 25.
    const auto p = ObereKante(TGPRectF{0, 0, 360, 100}, m);
    ASSERT_GE(p.size(), 4u);
    EXPECT_FLOAT_EQ(p[1].X, 25);
    EXPECT_NEAR(p[2].X, 25 + 12.36, 1e-3);
    EXPECT_NEAR(p[3].X, 25 + 12.36, 1e-3);
    EXPECT_FLOAT_EQ(p[3].Y, 2);
    // The third period ends at 25 + 3 * 103, then the line to the band's end less the thickness.
    EXPECT_NEAR(p[p.size() - 2].X, 334, 1e-3);
    EXPECT_FLOAT_EQ(p.back().X, 333);
    EXPECT_FLOAT_EQ(p.back().Y, 27);
}

TEST(MusterKante, BandsWithoutRoomOrPeriodDrawOnlyTheBaseLine)
{
    struct Case
    {
        const char *What;
        float Width;
        int32_t Laenge;
    };
    // A frame narrower than twice the outer height has a negative band: no period, never a
    // wrapped count of thousands.
    for (const Case &c : {Case{"narrow", 40, 100}, Case{"zero length", 360, 0},
                          Case{"negative length", 360, -7}, Case{"band below one period", 120, 100}}) {
        TRMusterInfo m = Quadratwelle();
        m.rmiLaenge = c.Laenge;
        const auto p = ObereKante(TGPRectF{0, 0, c.Width, 100}, m);
        ASSERT_EQ(p.size(), 2u) << c.What;
        EXPECT_FLOAT_EQ(p[1].X, c.Width - 27) << c.What;
        EXPECT_FLOAT_EQ(p[1].Y, 27) << c.What;
    }
}

TEST(MusterKante, TheOtherEdgesRunClockwiseWithTheirLevelsTowardsTheInside)
{
    // One period on each edge of a 150 square: band 100 from 25 to 125, lead-in 0.
    const TRMusterInfo m = Quadratwelle();
    const TGPRectF B{0, 0, 150, 150};
    struct Case
    {
        int32_t Kante;
        TGPPointF Start, Sprung, Aussen, Innen, Ende;
    };
    // The first jump to the outer level after A = 12, the run at the inner level and the end
    // two short of the band's far end.
    for (const Case &c : {Case{1, {123, 27}, {123, 37}, {148, 37}, {98, 87}, {123, 123}},
                          Case{2, {123, 123}, {113, 123}, {113, 148}, {63, 98}, {27, 123}},
                          Case{3, {27, 123}, {27, 113}, {2, 113}, {52, 63}, {27, 27}}}) {
        TGPGraphicsPath Path;
        Path.AddMoveTo(c.Start);
        BuildMusterKante(Path, B, c.Kante, m);
        const auto p = Punkte(Path);
        ASSERT_EQ(p.size(), 12u) << c.Kante;
        ExpectPoints({p[2], p[3], p[7], p.back()}, {c.Sprung, c.Aussen, c.Innen, c.Ende},
                     "edge " + std::to_string(c.Kante));
    }
}

TEST(MusterKante, EverySlopeShapeHasItsControlPointsLeavingAndReturning)
{
    // One period over a band of 100 from x 20, base y 20, outer level y 0: the slope B of 40
    // leaves the base line at 20, C runs along the outer level to 80, the slope D of 40 returns
    // at 120.
    TRMusterInfo m;
    m.rmiHoeheO = 20;
    m.rmiHoeheU = 0; // the inner level is the base line: the second hump stays flat
    m.rmiLaenge = 100;
    m.rmiAbschnittB = 40;
    m.rmiAbschnittC = 20;
    m.rmiAbschnittD = 40;
    struct Case
    {
        TRSteigType Shape;
        std::vector<TGPPointF> Leaving, Returning;
    };
    const std::vector<Case> Cases = {
        {rstTypeA, {}, {}},
        {rstTypeB, {{20, 10}, {40, 0}}, {{100, 0}, {120, 10}}},
        {rstTypeC, {{20, 10}, {40, 10}, {40, 0}}, {{100, 0}, {100, 10}, {120, 10}}},
        {rstTypeD, {{20, 10}, {40, 0}}, {{100, 0}, {120, 10}}},
        {rstTypeE, {{40, 20}, {60, 10}}, {{80, 10}, {100, 20}}},
        {rstTypeF, {{20, 0}, {20, 0}}, {{120, 0}, {120, 0}}},
        {rstTypeG, {{60, 20}, {60, 20}}, {{80, 20}, {80, 20}}},
        {rstTypeH, {{20, 0}, {60, 20}}, {{80, 20}, {120, 0}}},
        {rstTypeI, {{60, 20}, {20, 0}}, {{120, 0}, {80, 20}}},
        {rstTypeJ, {{20, -20}, {60, 40}}, {{80, 40}, {120, -20}}},
        {rstTypeK, {{100, 20}, {-20, 0}}, {{160, 0}, {40, 20}}},
    };
    for (const Case &c : Cases) {
        m.rmiSteigungB = c.Shape;
        m.rmiSteigungD = c.Shape;
        TGPGraphicsPath Path;
        Path.AddMoveTo(20, 20);
        BuildMusterKante(Path, TGPRectF{0, 0, 140, 60}, 0, m);
        std::vector<TGPPointF> Want = {{20, 20}};
        Want.insert(Want.end(), c.Leaving.begin(), c.Leaving.end());
        Want.push_back({60, 0});
        Want.push_back({80, 0});
        Want.insert(Want.end(), c.Returning.begin(), c.Returning.end());
        Want.push_back({120, 20});
        ExpectPoints(Punkte(Path), Want, "shape " + std::to_string(c.Shape));
    }
}

TEST(MusterKante, ASlopeOfNoLengthIsAStraightJumpWhateverItsShape)
{
    TRMusterInfo m = Quadratwelle();
    m.rmiSteigungB = rstTypeK;
    m.rmiSteigungD = rstTypeD;
    ExpectPoints(ObereKante(TGPRectF{0, 0, 150, 100}, m),
                 {{27, 27},
                  {25, 27},
                  {37, 27},
                  {37, 2},
                  {62, 2},
                  {62, 27},
                  {87, 27},
                  {87, 52},
                  {112, 52},
                  {112, 27},
                  {125, 27},
                  {123, 27}},
                 "no length");
}

TEST(MusterKante, OscillatingListsOfMoreThanTwoColoursRunBack)
{
    struct Case
    {
        TColors In;
        bool Oszilliert;
        TColors Out;
    };
    for (const Case &c : {Case{{1, 2, 3}, true, {1, 2, 3, 2}}, Case{{1, 2}, true, {1, 2}},
                          Case{{1, 2, 3, 4}, true, {1, 2, 3, 4, 3, 2}}, Case{{1, 2, 3}, false, {1, 2, 3}},
                          Case{{7}, true, {7}}, Case{{}, true, {}}}) {
        TRMusterInfo m;
        m.rmiColors = c.In;
        m.rmiOszilated = c.Oszilliert;
        EXPECT_EQ(MusterFarben(m), c.Out) << c.In.size() << " " << c.Oszilliert;
    }
}

TEST(MusterKante, ColourBandsSplitOverTheFourEdges)
{
    struct Case
    {
        const char *What;
        TGPRectF W;
        int32_t Breite;
        TColors Farben;
        int64_t Zyklen;
        double Laenge;
        std::array<int64_t, 4> Anzahl;
    };
    const std::vector<Case> Cases = {
        // P 500, one cycle of three bands of 166.7: top 1, right 0, one short, so right 1.
        {"one more right", {0, 0, 200, 100}, 100, {1, 2, 3}, 1, 500.0 / 3, {1, 1, 1, 0}},
        // P 610, 61 bands of 10: 30 + 1 + 30 + 1 is one too many, so bottom 29.
        {"one less bottom", {0, 0, 300, 10}, 10, {5}, 61, 10, {30, 1, 29, 1}},
        // P 200 is shorter than one cycle of 300.
        {"too short", {0, 0, 100, 50}, 100, {1, 2, 3}, 0, 0, {0, 0, 0, 0}},
        {"no colour width", {0, 0, 300, 10}, 0, {5}, 0, 0, {0, 0, 0, 0}},
        {"no colours", {0, 0, 300, 10}, 10, {}, 0, 0, {0, 0, 0, 0}},
        {"negative width", {0, 0, 300, 10}, -10, {5}, 0, 0, {0, 0, 0, 0}},
    };
    for (const Case &c : Cases) {
        TRMusterInfo m;
        m.rmiColorWidth = c.Breite;
        m.rmiColors = c.Farben;
        const TMusterBaender b = MusterBaender(m, c.W);
        EXPECT_EQ(b.Zyklen, c.Zyklen) << c.What;
        EXPECT_NEAR(b.Laenge, c.Laenge, 1e-9) << c.What;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(b.Anzahl[k], c.Anzahl[size_t(k)]) << c.What << " edge " << k;
    }
}

// ---- Painting, one pixel per layout unit ----

class MusterPaint : public FieldPaintTest
{
protected:
    void SetUp() override
    {
        FieldPaintTest::SetUp();
        Surface(420, 260);
    }
    std::unique_ptr<TFeldRahmen> Frame(float X, float Y, float W, float H, TRMusterInfos Rings)
    {
        auto f = std::make_unique<TFeldRahmen>(Bereich.get(), nullptr, X, Y);
        Place(*f, W, H);
        f->SetRahmenType(rtMuster);
        f->MusterInfos() = std::move(Rings);
        return f;
    }
    static void BlueInside(TFeldRahmen &f)
    {
        f.InnerFill()->Reset(0xFF0000FF, true);
        f.SetFuellungInnen(true);
    }
    bool Green(int x, int y) const { return Near(At(x, y), 0, 128, 0); }
    bool Blue(int x, int y) const { return Near(At(x, y), 0, 0, 255); }
};

TEST_F(MusterPaint, ASingleColourRingDrawsItsWaveAlongTheEdges)
{
    // R (20, 20, 360, 200); the ring along W (22, 22, 356, 196): top band from 47 to 353 with
    // a lead-in of 3, so the first period starts at 50; base line y 49, outer 24, inner 74.
    auto f = Frame(20, 20, 360, 200, {Quadratwelle()});
    PaintOnce(*f);
    EXPECT_TRUE(Green(75, 24));
    EXPECT_TRUE(White(At(75, 49)));
    EXPECT_TRUE(Green(100, 49));
    EXPECT_TRUE(Green(125, 74));
    EXPECT_TRUE(White(At(125, 49)));
    EXPECT_TRUE(White(At(100, 24)));
    // The bottom edge runs from the right: a lead-in to 350, base to 338, outer level y 216.
    EXPECT_TRUE(Green(325, 216));
    EXPECT_TRUE(White(At(345, 216)));
    EXPECT_TRUE(Green(345, 191));
    EXPECT_TRUE(White(At(200, 130)));
}

// A stretched ring 4 thick: R (20, 20, 370, 200), W (24, 24, 362, 192); the top band from 49
// to 361 holds three periods of 104 without a lead-in, so the edge ends at 361 and steps back
// to 357, where the right edge's base line runs down. The turn back is cut flat: nothing
// beyond it on the top base line (y 53) before the right edge's outer level at x 382.
TEST_F(MusterPaint, AStretchedRingTurnsBackWithoutSpikes)
{
    TRMusterInfo m = Quadratwelle();
    m.rmiDicke = 4;
    m.rmiDynamisch = true;
    auto f = Frame(20, 20, 370, 200, {m});
    PaintOnce(*f);
    EXPECT_TRUE(Green(355, 53));
    for (int x = 365; x < 379; ++x)
        EXPECT_TRUE(White(At(x, 53))) << x;
}

TEST_F(MusterPaint, TheInnerFillGoesWhereTheRingsEnd)
{
    // After the ring W shrinks by 52 and moves right and down by 2: (76, 76, 252, 92).
    auto f = Frame(20, 20, 360, 200, {Quadratwelle()});
    BlueInside(*f);
    PaintOnce(*f);
    EXPECT_TRUE(Blue(200, 77));
    EXPECT_TRUE(White(At(200, 73)));
    EXPECT_TRUE(Blue(326, 166));
    EXPECT_TRUE(Blue(78, 130));
    EXPECT_FALSE(Blue(330, 171));
    EXPECT_FALSE(Blue(200, 171));
}

TEST_F(MusterPaint, EachFollowingRingSitsItsThicknessFurtherRightAndDown)
{
    TRMusterInfo Flach = Quadratwelle();
    Flach.rmiLaenge = 0; // no period: a plain rectangle along the base lines
    Flach.rmiHoeheO = 0;
    Flach.rmiHoeheU = 0;
    Flach.rmiDicke = 4;
    Flach.rmiAbstand = 10;
    TRMusterInfo Zweiter = Flach;
    Zweiter.rmiFarbe = 0xFF0000; // blue
    // First ring along W (24, 24, 352, 192), its top line at y 28; the second along
    // (24 + 14 + 4, ..) = (42, 42, 324, 164), its top line at y 46 and right line at x 362.
    auto f = Frame(20, 20, 360, 200, {Flach, Zweiter});
    PaintOnce(*f);
    EXPECT_TRUE(Green(200, 28));
    EXPECT_TRUE(Blue(200, 46));
    EXPECT_TRUE(White(At(200, 42)));
    EXPECT_TRUE(White(At(200, 51)));
    EXPECT_TRUE(Blue(362, 120));
    EXPECT_TRUE(White(At(366, 120)));
}

TEST_F(MusterPaint, AMultiColourRingTooShortForOneCycleTakesNoRoom)
{
    TRMusterInfo Bunt = Quadratwelle();
    Bunt.rmiColored = true;
    Bunt.rmiColorWidth = 2000;
    TRMusterInfo Flach = Quadratwelle();
    Flach.rmiLaenge = 0;
    Flach.rmiHoeheO = 0;
    Flach.rmiHoeheU = 0;
    Flach.rmiDicke = 2;
    // The plain ring lies where the first ring would: along W (22, 22, 356, 196), its top line
    // at y 24; nothing of the left-out ring shows.
    auto f = Frame(20, 20, 360, 200, {Bunt, Flach});
    PaintOnce(*f);
    EXPECT_TRUE(Green(200, 24));
    for (int x = 30; x < 370; x += 3)
        EXPECT_TRUE(White(At(x, 49))) << x;
}

TEST_F(MusterPaint, AMultiColourRingTakesItsColourFromTheBandsAroundTheFrame)
{
    TRMusterInfo m = Quadratwelle();
    m.rmiColored = true;
    m.rmiOszilated = false;
    m.rmiColorWidth = 100;
    m.rmiColors = {0x0000FF, 0xFF0000};
    // P 1004 gives ten bands of 100.4: four on the top edge from x 47, red to blue, blue to red...
    auto f = Frame(20, 20, 360, 200, {m});
    PaintOnce(*f);
    const QRgb Start = At(64, 24);
    EXPECT_GT(qRed(Start), 180);
    EXPECT_LT(qBlue(Start), 80);
    const QRgb Later = At(130, 74);
    EXPECT_GT(qBlue(Later), 170);
    EXPECT_LT(qRed(Later), 90);
    // The gaps of the pattern stay white.
    EXPECT_TRUE(White(At(75, 49)));
    EXPECT_TRUE(White(At(100, 24)));
    // The right edge carries the bands on along its base line x 351.
    EXPECT_FALSE(White(At(351, 120)));
}

TEST_F(MusterPaint, StoredValuesThatCountNothingDrawSafely)
{
    struct Case
    {
        const char *What;
        void (*Set)(TRMusterInfo &);
    };
    const std::vector<Case> Cases = {
        {"colour width 0", [](TRMusterInfo &m) { m.rmiColorWidth = 0; }},
        {"no colours", [](TRMusterInfo &m) { m.rmiColors.clear(); }},
        {"huge heights",
         [](TRMusterInfo &m) {
             m.rmiHoeheO = INT_MAX;
             m.rmiHoeheU = INT_MAX;
         }},
        {"huge thickness", [](TRMusterInfo &m) { m.rmiDicke = INT_MAX; }},
        {"negative thickness", [](TRMusterInfo &m) { m.rmiDicke = -30; }},
        {"huge sections",
         [](TRMusterInfo &m) {
             m.rmiAbschnittA = INT_MAX;
             m.rmiAbschnittC = INT_MIN;
         }},
        {"period 1", [](TRMusterInfo &m) { m.rmiLaenge = 1; }},
    };
    for (const Case &c : Cases) {
        TRMusterInfo m = Quadratwelle();
        m.rmiColored = true;
        c.Set(m);
        auto f = Frame(20, 20, 360, 200, {m});
        Image.fill(Qt::white);
        PaintOnce(*f);
        SUCCEED() << c.What;
    }
    // A ring whose colour settings count nothing is drawn in its one colour.
    TRMusterInfo m = Quadratwelle();
    m.rmiColored = true;
    m.rmiColorWidth = 0;
    auto f = Frame(20, 20, 360, 200, {m});
    Image.fill(Qt::white);
    PaintOnce(*f);
    EXPECT_TRUE(Green(75, 24));
}

TEST_F(MusterPaint, APatternFrameWithoutRingsIsItsInnerFillAlone)
{
    auto f = Frame(20, 20, 360, 200, {});
    BlueInside(*f);
    PaintOnce(*f);
    EXPECT_TRUE(Blue(22, 22));
    EXPECT_TRUE(Blue(377, 217));
    EXPECT_TRUE(White(At(18, 100)));
}

// Every pattern type and slope shape and a multi-colour ring on one card; with ZV_SAVE_PICTURES
// set the card is kept in /tmp to be looked at.
TEST_F(MusterPaint, ACardOfEveryPatternTypeSlopeShapeAndAColouredRing)
{
    Surface(1400, 700);
    std::vector<std::unique_ptr<TFeldRahmen>> frames;
    for (int t = 0; t < RMusterTypeCount; ++t) {
        TRMusterInfo m = Quadratwelle();
        m.rmiType = static_cast<TRMusterType>(t);
        m.rmiAbschnittA = 5, m.rmiAbschnittB = 15, m.rmiAbschnittC = 10, m.rmiAbschnittD = 15;
        m.rmiAbschnittE = 5, m.rmiAbschnittF = 15, m.rmiAbschnittG = 10, m.rmiAbschnittH = 15;
        m.rmiSteigungB = rstTypeD, m.rmiSteigungD = rstTypeE, m.rmiSteigungF = rstTypeB;
        m.rmiSteigungH = rstTypeC;
        frames.push_back(Frame(10.0f + 340.0f * t, 10, 320, 200, {m}));
    }
    for (int s = 0; s < RSteigTypeCount; ++s) {
        TRMusterInfo m = Quadratwelle();
        m.rmiAbschnittA = 5, m.rmiAbschnittB = 20, m.rmiAbschnittC = 5, m.rmiAbschnittD = 20;
        m.rmiAbschnittE = 5, m.rmiAbschnittF = 20, m.rmiAbschnittG = 5, m.rmiAbschnittH = 20;
        m.rmiHoeheO = 15, m.rmiHoeheU = 15, m.rmiLaenge = 60;
        const auto st = static_cast<TRSteigType>(s);
        m.rmiSteigungB = m.rmiSteigungD = m.rmiSteigungF = m.rmiSteigungH = st;
        frames.push_back(Frame(10.0f + 125.0f * s, 230, 115, 200, {m}));
    }
    TRMusterInfo Bunt = Quadratwelle();
    Bunt.rmiColored = true;
    Bunt.rmiColorWidth = 60;
    TRMusterInfo Innen = Quadratwelle();
    Innen.rmiFarbe = 0x800000;
    frames.push_back(Frame(10, 450, 600, 240, {Bunt, Innen, Bunt}));
    OutputMode = true;
    {
        TMyGraphics g(&Image, false, true);
        for (auto &f : frames)
            f->Paint(g);
    }
    OutputMode = false;
    if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
        Image.save(QStringLiteral("/tmp/pattern-frames-card.png"));
    for (const auto &f : frames) {
        const TGPRectF r = f->OrgRect();
        int inked = 0;
        for (int y = int(r.Y); y < int(r.Y + r.Height); y += 2)
            for (int x = int(r.X); x < int(r.X + r.Width); x += 2)
                inked += White(At(x, y)) ? 0 : 1;
        EXPECT_GT(inked, 100) << r.X << "," << r.Y;
    }
}

} // namespace
