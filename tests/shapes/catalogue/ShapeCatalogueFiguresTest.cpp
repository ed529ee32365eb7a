// Catalogue values 159 to 215: card suits, hearts, the flower, wavy arrows, the drop, cones,
// pentagons, bubbles, shields, the maple leaf, the tree, the acorn, butterflies and eggs.

#include "CatalogueFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace catalogue_facts;

namespace {

std::unique_ptr<TGPExtPolygon> Build(int Form)
{
    return BuildOutline(static_cast<TGPExtShapeForm>(Form));
}

class ShapeCatalogueFiguresTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// The rows of facts of these values; their kinds, deform kinds, edge lists and text
// rectangles are compared with the built outlines by the catalogue-wide check.
std::vector<const TOutlineFacts *> FigureRows()
{
    std::vector<const TOutlineFacts *> rows;
    for (const TOutlineFacts &f : OutlineFacts())
        if (f.Form >= esfKarteKreuz1 && f.Form <= esfEi3Links)
            rows.push_back(&f);
    return rows;
}

char KindLetter(TGPPolyPartType Kind)
{
    switch (Kind) {
    case pptLine:
        return 'L';
    case pptBezier3:
        return 'Q';
    case pptBezier4:
        return 'B';
    default:
        return '?';
    }
}

std::string Kinds(const TGPExtPolygon &O)
{
    std::string s;
    for (int i = 0; i < O.PartCount(); ++i)
        s += KindLetter(O.Part(i)->PartType());
    return s;
}

// Thousandths of a coordinate that is exactly the Single nearest to n / 1000; -1 otherwise.
int Milli(float V)
{
    const int n = static_cast<int>(std::lround(V * 1000.0));
    return static_cast<float>(n) / 1000.0f == V ? n : -1;
}

using TPointMap = std::function<TGPPointF(const TGPPointF &)>;
const TPointMap Mirrored = [](const TGPPointF &P) { return TGPPointF{1 - P.X, P.Y}; };
const TPointMap TurnedCw = [](const TGPPointF &P) { return TGPPointF{1 - P.Y, P.X}; };
const TPointMap Turned180 = [](const TGPPointF &P) { return TGPPointF{1 - P.X, 1 - P.Y}; };
const TPointMap TurnedCcw = [](const TGPPointF &P) { return TGPPointF{P.Y, 1 - P.X}; };

// The same map on exact thousandths, so that a relation between literals is checked bit for
// bit.
using TMilliMap = std::function<std::pair<int, int>(int, int)>;
const TMilliMap MilliMirrored = [](int X, int Y) { return std::pair{1000 - X, Y}; };
const TMilliMap MilliTurnedCw = [](int X, int Y) { return std::pair{1000 - Y, X}; };
const TMilliMap MilliTurned180 = [](int X, int Y) { return std::pair{1000 - X, 1000 - Y}; };
const TMilliMap MilliTurnedCcw = [](int X, int Y) { return std::pair{Y, 1000 - X}; };

// The points of part I of B after mapping, reversed when the map turns the direction.
std::vector<TGPPointF> MappedPoints(const TGPExtPolygon &B, int I, const TPointMap &Map, bool Reverse)
{
    std::vector<TGPPointF> p = PartPoints(*B.Part(I));
    for (TGPPointF &q : p)
        q = Map(q);
    if (Reverse)
        std::reverse(p.begin(), p.end());
    return p;
}

// Largest coordinate difference between A's part i and B's part Index(i) mapped.
double MappedDistance(const TGPExtPolygon &A, const TGPExtPolygon &B, const TPointMap &Map, bool Reverse,
                      const std::function<int(int)> &Index)
{
    double worst = 0;
    for (int i = 0; i < A.PartCount(); ++i) {
        const std::vector<TGPPointF> a = PartPoints(*A.Part(i));
        const std::vector<TGPPointF> b = MappedPoints(B, Index(i), Map, Reverse);
        if (a.size() != b.size() || A.Part(i)->PartType() != B.Part(Index(i))->PartType())
            return 1e9;
        for (size_t k = 0; k < a.size(); ++k)
            worst = std::max({worst, std::fabs(double(a[k].X) - b[k].X), std::fabs(double(a[k].Y) - b[k].Y)});
    }
    return worst;
}

// A's part i equals B's part Index(i) mapped on exact thousandths.
void ExpectMilliRelation(const TGPExtPolygon &A, const TGPExtPolygon &B, const TMilliMap &Map, bool Reverse,
                         const std::function<int(int)> &Index)
{
    ASSERT_EQ(A.PartCount(), B.PartCount());
    for (int i = 0; i < A.PartCount(); ++i) {
        SCOPED_TRACE(::testing::Message() << "part " << i);
        std::vector<TGPPointF> b = PartPoints(*B.Part(Index(i)));
        if (Reverse)
            std::reverse(b.begin(), b.end());
        const std::vector<TGPPointF> a = PartPoints(*A.Part(i));
        ASSERT_EQ(a.size(), b.size());
        for (size_t k = 0; k < a.size(); ++k) {
            const int ax = Milli(a[k].X), ay = Milli(a[k].Y), bx = Milli(b[k].X), by = Milli(b[k].Y);
            ASSERT_TRUE(ax >= 0 && ay >= 0 && bx >= 0 && by >= 0) << "point " << k << " is no literal";
            EXPECT_EQ(std::pair(ax, ay), Map(bx, by)) << "point " << k;
        }
    }
}

struct TNamed
{
    int Part; // the point is where this part ends
    float X, Y;
};

struct TConstruction
{
    int Form;
    const char *Kinds;
    TGPPointF Start;
    std::vector<TNamed> Points;
};

// The members drawn by construction: kinds in order, start and the named points at the part
// ends they belong to.
const TConstruction Constructions[] = {
    {esfKarteKreuz1,
     "LLBBBBBBBBBBBBBBLBBBBBBLBLBBBBBBBBBBBL",
     {0.843f, 1},
     {{0, 0.157f, 1},
      {1, 0.157f, 0.972f},
      {5, 0.48f, 0.584f},
      {8, 0.226f, 0.776f},
      {11, 0, 0.55f},
      {15, 0.303f, 0.353f},
      {16, 0.331f, 0.367f},
      {19, 0.5f, 0},
      {22, 0.669f, 0.367f},
      {23, 0.697f, 0.353f},
      {24, 0.752f, 0.33f},
      {25, 0.799f, 0.325f},
      {27, 1, 0.55f},
      {30, 0.774f, 0.776f},
      {32, 0.52f, 0.584f},
      {36, 0.843f, 0.972f},
      {37, 0.843f, 1}}},
    {esfKarteHerz1,
     "BBBBBBBBBBBBBBLBBBLBB",
     {0, 0.205f},
     {{1, 0.236f, 0},
      {3, 0.502f, 0.201f},
      {5, 0.763f, 0},
      {7, 1, 0.201f},
      {13, 0.522f, 0.94f},
      {14, 0.502f, 1},
      {17, 0.269f, 0.627f},
      {18, 0.163f, 0.507f},
      {20, 0, 0.205f}}},
    {esfHerz01,
     "BBBBBBBBBBBBBLBBBBBBB",
     {0, 0.34f},
     {{1, 0.243f, 0},
      {4, 0.5f, 0.288f},
      {7, 0.757f, 0},
      {10, 1, 0.34f},
      {12, 0.829f, 0.671f},
      {13, 0.737f, 0.728f},
      {15, 0.5f, 1},
      {20, 0, 0.34f}}},
    {esfBlume01,
     "BBBBBLBBBBBBBBLLLBBBBBBBLBBLBBBBBBBBBBBBBBBBBBBBBBBBB",
     {0.499f, 0},
     {{4, 0.619f, 0.352f},
      {5, 0.626f, 0.36f},
      {9, 1, 0.429f},
      {13, 0.711f, 0.593f},
      {16, 0.696f, 0.599f},
      {21, 0.694f, 1},
      {23, 0.506f, 0.793f},
      {25, 0.499f, 0.747f},
      {27, 0.493f, 0.795f},
      {30, 0.308f, 1},
      {35, 0.304f, 0.595f},
      {37, 0.269f, 0.595f},
      {40, 0, 0.419f},
      {45, 0.354f, 0.336f},
      {47, 0.367f, 0.326f},
      {52, 0.499f, 0}}},
    {esfAhornblatt,
     "LLBBBBBBBBBBBBBBBBBBLBBBBBBBBBBBBBBBBBBBLLLBBBBBBBBBLBBBBBBBL",
     {0.517f, 1},
     {{0, 0.483f, 1},       {1, 0.483f, 0.797f},  {2, 0.452f, 0.746f},  {5, 0.25f, 0.793f},
      {6, 0.262f, 0.725f},  {9, 0, 0.507f},       {10, 0.101f, 0.464f}, {13, 0.053f, 0.328f},
      {16, 0.224f, 0.335f}, {19, 0.219f, 0.269f}, {20, 0.221f, 0.267f}, {22, 0.399f, 0.428f},
      {26, 0.322f, 0.11f},  {28, 0.41f, 0.165f},  {30, 0.499f, 0},      {32, 0.59f, 0.165f},
      {34, 0.678f, 0.11f},  {37, 0.6f, 0.428f},   {39, 0.776f, 0.271f}, {40, 0.779f, 0.267f},
      {41, 0.781f, 0.269f}, {42, 0.78f, 0.276f},  {44, 0.776f, 0.335f}, {47, 0.948f, 0.328f},
      {50, 0.898f, 0.464f}, {51, 1, 0.507f},      {52, 0.939f, 0.553f}, {54, 0.737f, 0.725f},
      {55, 0.75f, 0.793f},  {58, 0.548f, 0.746f}, {59, 0.517f, 0.797f}, {60, 0.517f, 1}}},
    {esfSchmetterlingV,
     "BBBBBBBBBBBBBBBBBBBBLBBBBBBBBBBBBBBLBBBB",
     {1, 0.075f},
     {{2, 0.834f, 0.553f},  {3, 0.879f, 0.738f},  {5, 0.706f, 1},       {7, 0.53f, 0.731f},
      {8, 0.5f, 0.884f},    {9, 0.471f, 0.731f},  {11, 0.295f, 1},      {14, 0.166f, 0.553f},
      {17, 0, 0.08f},       {18, 0.053f, 0},      {19, 0.475f, 0.443f}, {20, 0.478f, 0.427f},
      {21, 0.469f, 0.399f}, {22, 0.478f, 0.37f},  {24, 0.392f, 0.177f}, {25, 0.406f, 0.158f},
      {27, 0.5f, 0.337f},   {29, 0.594f, 0.158f}, {32, 0.522f, 0.37f},  {33, 0.532f, 0.399f},
      {34, 0.523f, 0.427f}, {35, 0.525f, 0.444f}, {37, 0.913f, 0.009f}, {38, 0.948f, 0},
      {39, 1, 0.075f}}},
    {esfKarteKreuz2,
     "BBBBLBLBLBBBBBBBLBBBBBBBBLBBB",
     {1, 0.63f},
     {{1, 0.78f, 0.848f},
      {3, 0.563f, 0.658f},
      {4, 0.533f, 0.658f},
      {5, 0.622f, 1},
      {6, 0.378f, 1},
      {7, 0.466f, 0.658f},
      {8, 0.436f, 0.658f},
      {10, 0.219f, 0.848f},
      {12, 0, 0.63f},
      {14, 0.219f, 0.41f},
      {15, 0.368f, 0.468f},
      {16, 0.389f, 0.432f},
      {18, 0.27f, 0.23f},
      {20, 0.5f, 0},
      {22, 0.73f, 0.23f},
      {24, 0.61f, 0.432f},
      {25, 0.631f, 0.468f},
      {26, 0.78f, 0.41f},
      {28, 1, 0.63f}}},
    {esfKartePik2,
     "BBBBBLBLBLBBBBBBBBBBBBB",
     {1, 0.672f},
     {{1, 0.785f, 0.867f},
      {4, 0.573f, 0.673f},
      {5, 0.539f, 0.674f},
      {6, 0.647f, 1},
      {7, 0.353f, 1},
      {8, 0.461f, 0.674f},
      {9, 0.426f, 0.673f},
      {12, 0.215f, 0.867f},
      {14, 0, 0.672f},
      {15, 0.031f, 0.516f},
      {16, 0.133f, 0.38f},
      {17, 0.336f, 0.184f},
      {18, 0.5f, 0},
      {19, 0.664f, 0.184f},
      {20, 0.865f, 0.38f},
      {21, 0.969f, 0.516f},
      {22, 1, 0.672f}}},
};

// The tree, the acorn, the butterflies, the second card suits and the eggs touch all four
// sides of the box with their end points.
bool ReachesEverySide(int Form)
{
    return Form == esfBaum01 || (Form >= esfEichel && Form <= esfEi3Links);
}

} // namespace

TEST_F(ShapeCatalogueFiguresTest, PartsAreClosedClockwiseAndInsideTheBox)
{
    const auto rows = FigureRows();
    ASSERT_EQ(rows.size(), 48u);
    for (const TOutlineFacts *f : rows) {
        SCOPED_TRACE(::testing::Message() << "shape " << f->Form);
        const auto o = Build(f->Form);
        ASSERT_EQ(o->PartCount(), int(ExpandKinds(f->Kinds).size()));
        EXPECT_EQ(f->Turn, Clockwise);

        const int n = o->PartCount();
        std::vector<TGPPointF> ends;
        for (int i = 0; i < n; ++i) {
            const TGPPointF &pe = o->Part(i)->Pe(), &next = o->Part((i + 1) % n)->Ps();
            EXPECT_TRUE(pe.X == next.X && pe.Y == next.Y) << "gap after part " << i;
            for (const TGPPointF &p : PartPoints(*o->Part(i))) {
                EXPECT_TRUE(p.X >= 0 && p.X <= 1 && p.Y >= 0 && p.Y <= 1)
                    << "part " << i << " point " << p.X << ", " << p.Y;
            }
            ends.push_back(pe);
        }
        EXPECT_GT(SignedArea(Flattened(*o)), 0.02);
        if (ReachesEverySide(f->Form))
            ExpectReachesEverySide(ends);
        EXPECT_EQ(ProperCrossings(Flattened(*o)), 0);
    }
}

TEST_F(ShapeCatalogueFiguresTest, DeformKindsAndEdgeLists)
{
    for (const TOutlineFacts *f : FigureRows()) {
        SCOPED_TRACE(::testing::Message() << "shape " << f->Form);
        const auto o = Build(f->Form);
        const TGPExtDeformKind kind = o->DeformKind();

        // Each list present exactly where its kind reads it, with valid indices, running its
        // own way: top rightwards, right downwards, bottom leftwards, left upwards.
        const bool horz = kind == edkHorz || kind == edkBoth;
        const bool vert = kind == edkVert || kind == edkBoth;
        EXPECT_EQ(horz, !o->TLParts().empty());
        EXPECT_EQ(horz, !o->BLParts().empty());
        EXPECT_EQ(vert, !o->RLParts().empty());
        EXPECT_EQ(vert, !o->LLParts().empty());
        const auto ends = [&](const TIntegerDynArray &List, TGPPointF &From, TGPPointF &To) {
            for (int32_t k : List)
                if (k < 0 || k >= o->PartCount())
                    return false;
            From = o->Part(List.front())->Ps();
            To = o->Part(List.back())->Pe();
            return true;
        };
        TGPPointF a{}, b{};
        if (horz) {
            ASSERT_TRUE(ends(o->TLParts(), a, b));
            EXPECT_LT(a.X, b.X);
            ASSERT_TRUE(ends(o->BLParts(), a, b));
            EXPECT_GT(a.X, b.X);
        }
        if (vert) {
            ASSERT_TRUE(ends(o->RLParts(), a, b));
            EXPECT_LT(a.Y, b.Y);
            ASSERT_TRUE(ends(o->LLParts(), a, b));
            EXPECT_GT(a.Y, b.Y);
        }
    }
}

TEST_F(ShapeCatalogueFiguresTest, TextRectanglesAndDentDepth)
{
    for (const TOutlineFacts *f : FigureRows()) {
        SCOPED_TRACE(::testing::Message() << "shape " << f->Form);
        const auto o = Build(f->Form);
        const TGPRectF &r = o->InnerRect();
        EXPECT_GT(r.Width, 0.1f);
        EXPECT_GT(r.Height, 0.1f);
        EXPECT_GE(r.X, 0);
        EXPECT_GE(r.Y, 0);
        EXPECT_LE(r.X + r.Width, 1 + 1e-6f);
        EXPECT_LE(r.Y + r.Height, 1 + 1e-6f);
        EXPECT_EQ(o->Dellung(), f->Form == esfKarteKaro1 ? 0.2f : 0.0f);
    }
    EXPECT_EQ(Build(esfSehnen5EckR)->InnerRect().X, 0);
    EXPECT_EQ(Build(esfSehnen5EckU)->InnerRect().Y, 0);
}

TEST_F(ShapeCatalogueFiguresTest, DiamondComesFromTheRegularPolygon)
{
    const auto o = Build(esfKarteKaro1);
    const TGPPointF corners[] = {{0.5f, 1}, {0, 0.5f}, {0.5f, 0}, {1, 0.5f}};
    ASSERT_EQ(o->PartCount(), 4);
    for (int i = 0; i < 4; ++i) {
        const auto *q = static_cast<const TGPPolyBezier3Part *>(o->Part(i));
        EXPECT_EQ(q->Ps().X, corners[i].X);
        EXPECT_EQ(q->Ps().Y, corners[i].Y);
        EXPECT_NEAR(q->SP().X, (corners[i].X + corners[(i + 1) % 4].X) / 2, 1e-6);
        EXPECT_NEAR(q->SP().Y, (corners[i].Y + corners[(i + 1) % 4].Y) / 2, 1e-6);
    }
}

TEST_F(ShapeCatalogueFiguresTest, ExactSiblings)
{
    const auto same = [](int I) { return I; };
    {
        SCOPED_TRACE("right heart");
        const auto l = Build(esfHerz02L), r = Build(esfHerz02R);
        const int n = l->PartCount();
        ExpectMilliRelation(*r, *l, MilliMirrored, true, [n](int I) { return n - 1 - I; });
        EXPECT_EQ(r->Part(0)->Ps().X, 1);
        EXPECT_EQ(r->Part(0)->Ps().Y, 0.273f);
    }
    const struct
    {
        int Base, Sibling;
        const TMilliMap *Map;
    } turned[] = {{esfPfeil01O, esfPfeil01R, &MilliTurnedCw},
                  {esfPfeil01O, esfPfeil01U, &MilliTurned180},
                  {esfPfeil01O, esfPfeil01L, &MilliTurnedCcw},
                  {esfEi3Oben, esfEi3Rechts, &MilliTurnedCw},
                  {esfEi3Oben, esfEi3Unten, &MilliTurned180},
                  {esfEi3Oben, esfEi3Links, &MilliTurnedCcw},
                  {esfSchmetterlingV, esfSchmetterlingH, &MilliTurnedCw}};
    for (const auto &t : turned) {
        SCOPED_TRACE(::testing::Message() << "shape " << t.Sibling);
        ExpectMilliRelation(*Build(t.Sibling), *Build(t.Base), *t.Map, false, same);
    }
    EXPECT_EQ(Build(esfPfeil01R)->Part(0)->Ps().X, 0.024f);
    EXPECT_EQ(Build(esfPfeil01R)->Part(0)->Ps().Y, 0.032f);

    // The arrows' text rectangles turn with them.
    const TGPRectF up = Build(esfPfeil01O)->InnerRect();
    const int x = Milli(up.X), y = Milli(up.Y), w = Milli(up.Width), h = Milli(up.Height);
    const auto milliRect = [](const TGPRectF &R) {
        return std::vector<int>{Milli(R.X), Milli(R.Y), Milli(R.Width), Milli(R.Height)};
    };
    EXPECT_EQ(milliRect(Build(esfPfeil01R)->InnerRect()), (std::vector<int>{1000 - y - h, x, h, w}));
    EXPECT_EQ(milliRect(Build(esfPfeil01U)->InnerRect()),
              (std::vector<int>{1000 - x - w, 1000 - y - h, w, h}));
    EXPECT_EQ(milliRect(Build(esfPfeil01L)->InnerRect()), (std::vector<int>{y, 1000 - x - w, h, w}));

    {
        SCOPED_TRACE("shield");
        const auto s = Build(esfSchild01);
        ExpectMilliRelation(*s, *s, MilliMirrored, true, [](int I) { return ((7 - I) % 12 + 12) % 12; });
    }
}

TEST_F(ShapeCatalogueFiguresTest, TurnedEggsRestartAtTheirFirstPoint)
{
    const struct
    {
        int Base, Sibling, Shift;
        const TPointMap *Map;
    } eggs[] = {{esfEi1Oben, esfEi1Rechts, 1, &TurnedCw}, {esfEi1Oben, esfEi1Unten, 2, &Turned180},
                {esfEi1Oben, esfEi1Links, 3, &TurnedCcw}, {esfEi2Oben, esfEi2Rechts, 1, &TurnedCw},
                {esfEi2Oben, esfEi2Unten, 2, &Turned180}, {esfEi2Oben, esfEi2Links, 3, &TurnedCcw}};
    for (const auto &e : eggs) {
        SCOPED_TRACE(::testing::Message() << "shape " << e.Sibling);
        const auto base = Build(e.Base), sibling = Build(e.Sibling);
        EXPECT_LE(
            MappedDistance(*sibling, *base, *e.Map, false, [&](int I) { return (I - e.Shift + 4) % 4; }),
            1e-6);
    }
    // Every egg 1 starts at its top point, every egg 2 at its left point.
    for (int v = esfEi1Oben; v <= esfEi1Links; ++v)
        EXPECT_EQ(Build(v)->Part(0)->Ps().Y, 0) << v;
    for (int v = esfEi2Oben; v <= esfEi2Links; ++v)
        EXPECT_EQ(Build(v)->Part(0)->Ps().X, 0) << v;
    // The handles are landmark plus constant, not a turned value.
    EXPECT_EQ(static_cast<const TGPPolyBezier4Part *>(Build(esfEi1Rechts)->Part(0))->SP1().X,
              0.4f + 0.3313704f);
    EXPECT_EQ(static_cast<const TGPPolyBezier4Part *>(Build(esfEi1Oben)->Part(0))->SP2().Y,
              0.6f - 0.3313704f);
}

TEST_F(ShapeCatalogueFiguresTest, BubblePairsAreNearMirrorImages)
{
    for (const auto &pair :
         {std::pair{esfSprechBlase01, esfSprechBlase02}, std::pair{esfSprechBlase05, esfSprechBlase06}}) {
        SCOPED_TRACE(::testing::Message() << "shape " << pair.first);
        const auto a = Build(pair.first), b = Build(pair.second);
        const int n = a->PartCount();
        ASSERT_EQ(n, b->PartCount());
        double best = 1e9;
        for (int s = 0; s < n; ++s)
            best = std::min(
                best, MappedDistance(*b, *a, Mirrored, true, [&](int I) { return ((s - I) % n + n) % n; }));
        EXPECT_LE(best, 0.001 + 1e-6);
    }
}

TEST_F(ShapeCatalogueFiguresTest, ConstructionMembersKeepTheirLandmarks)
{
    for (const TConstruction &c : Constructions) {
        SCOPED_TRACE(::testing::Message() << "shape " << c.Form);
        const auto o = Build(c.Form);
        EXPECT_EQ(Kinds(*o), c.Kinds);
        EXPECT_EQ(o->Part(0)->Ps().X, c.Start.X);
        EXPECT_EQ(o->Part(0)->Ps().Y, c.Start.Y);
        int last = -1;
        for (const TNamed &p : c.Points) {
            EXPECT_GT(p.Part, last);
            last = p.Part;
            ASSERT_LT(p.Part, o->PartCount());
            EXPECT_EQ(o->Part(p.Part)->Pe().X, p.X) << "part " << p.Part;
            EXPECT_EQ(o->Part(p.Part)->Pe().Y, p.Y) << "part " << p.Part;
        }
    }
}

TEST_F(ShapeCatalogueFiguresTest, SymmetricMembers)
{
    // Part i mirrored and reversed lies on part (K - i) mod n.
    const struct
    {
        int Form, K;
        double Tol;
    } paired[] = {{esfKarteKreuz2, 12, 0.001}, {esfKartePik2, 14, 0.002}};
    for (const auto &p : paired) {
        SCOPED_TRACE(::testing::Message() << "shape " << p.Form);
        const auto o = Build(p.Form);
        const int n = o->PartCount();
        EXPECT_LE(MappedDistance(*o, *o, Mirrored, true, [&](int I) { return ((p.K - I) % n + n) % n; }),
                  p.Tol + 1e-6);
    }
    {
        // The butterfly's halves have different part counts: compare the drawn outline.
        const auto o = Build(esfSchmetterlingV);
        const std::vector<TGPPointF> flat = Flattened(*o);
        double worst = 0;
        for (const TGPPointF &q : flat)
            worst = std::max(worst, DistanceToPolygon(Mirrored(q), flat));
        EXPECT_LE(worst, 0.008);
    }
    {
        // The leaf's listed points pair up across the middle.
        const auto o = Build(esfAhornblatt);
        const int pairs[][2] = {{0, 60},  {1, 59},  {2, 58},  {5, 55},  {6, 54},  {9, 51},  {10, 50},
                                {13, 47}, {16, 44}, {19, 41}, {20, 40}, {22, 37}, {26, 34}, {28, 32}};
        for (const auto &p : pairs) {
            const TGPPointF a = o->Part(p[0])->Pe(), b = o->Part(p[1])->Pe();
            EXPECT_NEAR(a.X, 1 - b.X, 0.001 + 1e-6) << p[0];
            EXPECT_NEAR(a.Y, b.Y, 0.001 + 1e-6) << p[0];
        }
        EXPECT_NEAR(o->Part(30)->Pe().X, 0.5f, 0.001 + 1e-6);
    }
}

TEST_F(ShapeCatalogueFiguresTest, TextBentIntoTheSpadeIgnoresTheStem)
{
    const auto o = Build(esfKartePik1);
    const TGPRectF box{0, 0, 100, 100};
    TShapePath source;
    source.AddLine(GpPt(0, 0), GpPt(100, 0));
    source.AddLine(GpPt(100, 0), GpPt(100, 100));
    source.AddLine(GpPt(100, 100), GpPt(0, 100));
    source.CloseFigure();
    TShapePath bent;
    ASSERT_TRUE(o->DeformPath(box, source, bent));
    ASSERT_FALSE(bent.IsEmpty());
    float lowest = 0;
    for (const TGPPointF &p : bent.Points())
        lowest = std::max(lowest, p.Y);
    EXPECT_LT(lowest, 78);
    EXPECT_GT(lowest, 70);
}

TEST_F(ShapeCatalogueFiguresTest, BuildingTwiceGivesTheSameOutline)
{
    for (const TOutlineFacts *f : FigureRows()) {
        SCOPED_TRACE(::testing::Message() << "shape " << f->Form);
        const auto a = Build(f->Form), b = Build(f->Form);
        ExpectSameOutline(*a, *b);
        EXPECT_EQ(a->Dellung(), b->Dellung());
        // None of them is the plain rectangle any more.
        const bool rectangle = a->PartCount() == 4 && Kinds(*a) == "LLLL" && a->Part(0)->Ps().X == 0 &&
                               a->Part(0)->Ps().Y == 0 && a->Part(1)->Ps().X == 1 && a->Part(2)->Ps().Y == 1;
        EXPECT_FALSE(rectangle);
    }
}
