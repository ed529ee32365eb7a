/*
 * Checks the thousandths arithmetic and the path operations built on it. Short paths are written
 * in decimals, put through one operation and compared as whole thousandths, so those comparisons
 * need no tolerance; only the conversions to single precision compare floats, and they too must
 * match exactly.
 */
#include "CatalogueMilli.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace catalogue;

namespace {

// Goes through text so that the expected value does not rest on the arithmetic under test. The
// sign is written separately because -50 / 1000 is 0 and would lose it; -50 becomes "-0.050".
float Decimal(int32_t Milli)
{
    char text[32];
    std::snprintf(text, sizeof text, "%s%d.%03d", Milli < 0 ? "-" : "", std::abs(Milli) / 1000,
                  std::abs(Milli) % 1000);
    return std::strtof(text, nullptr);
}

TMPt P(int32_t X, int32_t Y)
{
    return {TMilli::Raw(X), TMilli::Raw(Y)};
}

} // namespace

// A thousandth made a float is the float nearest to the decimal literal.
TEST(CatalogueMilliTest, ThousandthsBecomeTheNearestSingle)
{
    for (int32_t m = -1200; m <= 2200; ++m)
        ASSERT_EQ(ToSingle(TMilli::Raw(m)), Decimal(m)) << m;
    EXPECT_EQ(TMilli(0.681).M, 681);
    EXPECT_EQ(TMilli(-0.05).M, -50);
}

TEST(CatalogueMilliTest, ArcConstantsAddToTheThousandths)
{
    const TArcConstants arcs{0.0552284, 0.1656852};
    // The second and third arguments count how often each arc constant is added. The sum is
    // expected to be formed in double and rounded to float once.
    EXPECT_EQ(ToSingle(TMilli(0.05, -1), arcs), static_cast<float>(0.05 - 0.0552284));
    EXPECT_EQ(ToSingle(TMilli(0.5, 0, -1), arcs), static_cast<float>(0.5 - 0.1656852));
    // Mirrored, the constant changes sign with the coordinate.
    EXPECT_EQ(ToSingle(TMilli(0.05, -1).Flipped(), arcs), static_cast<float>(0.95 + 0.0552284));
}

TEST(CatalogueMilliTest, ReversedRunsTheSamePartsBackwards)
{
    const TMSeg parts[] = {MC(0.1, 0, 0.2, 0, 0.3, 0.1), ML(0.3, 0.5)};
    const TMilliPath back = Reversed(MilliPath({0, 0}, parts));
    // The old end becomes the start, each part now ends where it used to begin, and the cubic's
    // two controls swap places.
    EXPECT_EQ(back.Start, P(300, 500));
    ASSERT_EQ(back.Parts.size(), 2u);
    EXPECT_EQ(back.Parts[0].Form, TSegForm::Line);
    EXPECT_EQ(back.Parts[0].P[0], P(300, 100));
    EXPECT_EQ(back.Parts[1].Form, TSegForm::Cubic);
    EXPECT_EQ(back.Parts[1].P[0], P(200, 0));
    EXPECT_EQ(back.Parts[1].P[1], P(100, 0));
    EXPECT_EQ(back.Parts[1].P[2], P(0, 0));
}

TEST(CatalogueMilliTest, ReorderedStartsWhereItsFirstPartStarts)
{
    const TMSeg parts[] = {ML(1, 0), ML(1, 1), ML(0, 0)};
    // Old part 1 comes first, and it began where part 0 ended, at 1,0.
    const TMilliPath path = Reordered(MilliPath({0, 0}, parts), {1, 2, 0});
    EXPECT_EQ(path.Start, P(1000, 0));
    EXPECT_EQ(path.Parts[2].P[0], P(1000, 0));
}

TEST(CatalogueMilliTest, TurnedRoundsToThousandthsClockwise)
{
    const TMSeg parts[] = {ML(0.5, 1)};
    // The turn is about 0.5,0.5: 0.5 + 0.5 * cos 45° = 0.85355, which rounds to 854.
    const TMilliPath turned = Turned(MilliPath({1, 0.5}, parts), 45);
    // Clockwise on a y-down screen: the point on the right moves down.
    EXPECT_EQ(turned.Start, P(854, 854));
    EXPECT_EQ(turned.Parts[0].P[0], P(146, 854));
    const TMilliPath quarter = Mapped(MilliPath({1, 0.5}, parts), HalfTurn);
    EXPECT_EQ(quarter.Start, P(0, 500));
}

// The same closed path from another part on: the start is where the part before it ends.
TEST(CatalogueMilliTest, StartingAtKeepsTheClosedPath)
{
    const TMSeg parts[] = {ML(1, 0), MC(1, 0.5, 0.5, 1, 0, 1), ML(0, 0)};
    const TMilliPath path = MilliPath({0, 0}, parts);
    const TMilliPath from1 = StartingAt(path, 1);
    EXPECT_EQ(from1.Start, P(1000, 0));
    ASSERT_EQ(from1.Parts.size(), 3u);
    EXPECT_EQ(from1.Parts[0].Form, TSegForm::Cubic);
    EXPECT_EQ(EndOf(from1.Parts[2]), P(1000, 0));
    // Part 0 has no part before it, so the path's own start stays.
    EXPECT_EQ(StartingAt(path, 0).Start, P(0, 0));

    const TOutlineSegs segs = ToSegs(from1);
    EXPECT_EQ(segs.Start.X, 1.0f);
    ASSERT_EQ(segs.Parts.size(), 3u);
    EXPECT_EQ(segs.Parts[0].P[1].X, 0.5f);
    EXPECT_EQ(segs.View().Parts.size(), 3u);
}
