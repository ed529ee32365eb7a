/*
 * Checks speech bubble outlines, most of which come as left-hand and right-hand pairs. A rectangle
 * bubble is pinned point by point, and the paired forms are then compared part by part under a
 * mirroring of x. The two octagons are shown not to be such a pair, and the curled tails are
 * checked against the lower edge and the text height.
 */
#include "CatalogueFacts.h"

#include <gtest/gtest.h>

using namespace catalogue_facts;

namespace {

class CatalogueSpeechBubblesTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

} // namespace

TEST_F(CatalogueSpeechBubblesTest, RectangleBubbleRunsAsDrawn)
{
    const auto o = BuildOutline(esfSprechBlase07);
    // Each part ends where the next starts, so starts are enough to describe the run. The tail
    // leaves the lower edge y = 0.681 at x = 0.777, reaches its tip at 0.465,1 and returns at x =
    // 0.566.
    const TGPPointF starts[] = {{0, 0},      {1, 0},           {1, 0.681f}, {0.777f, 0.681f},
                                {0.465f, 1}, {0.566f, 0.681f}, {0, 0.681f}};
    ASSERT_EQ(o->PartCount(), 7);
    for (int i = 0; i < 7; ++i)
        EXPECT_TRUE(SamePointBits(o->Part(i)->Ps(), starts[i])) << i;
}

// Part i of the right-hand member is part i of the left-hand one with x mirrored.
TEST_F(CatalogueSpeechBubblesTest, RightHandBubblesMirrorTheLeftHandOnes)
{
    const std::pair<TGPExtShapeForm, TGPExtShapeForm> pairs[] = {{esfSprechBlase07, esfSprechBlase08},
                                                                 {esfSprechBlase09, esfSprechBlase10},
                                                                 {esfSprechBlase11, esfSprechBlase12},
                                                                 {esfSprechBlase13, esfSprechBlase14}};
    for (const auto &[left, right] : pairs) {
        SCOPED_TRACE(int(right));
        const auto a = BuildOutline(left), b = BuildOutline(right);
        ASSERT_EQ(a->PartCount(), b->PartCount());
        for (int i = 0; i < a->PartCount(); ++i) {
            // Equal types give both parts the same number of points, which the shared index k
            // below depends on.
            ASSERT_EQ(a->Part(i)->PartType(), b->Part(i)->PartType());
            const auto pa = PartPoints(*a->Part(i)), pb = PartPoints(*b->Part(i));
            for (size_t k = 0; k < pa.size(); ++k) {
                // Mirroring computes 1 - x, which rounds, so x gets half a step of the
                // three-decimal grid. Mirroring leaves y alone, so y must agree to the bit.
                EXPECT_NEAR(pb[k].X, 1 - pa[k].X, 5e-4f) << "part " << i;
                EXPECT_TRUE(SameBits(pb[k].Y, pa[k].Y)) << "part " << i;
            }
        }
    }
    // The pairs are only compared with each other, so a few fixed points pin the right-hand
    // members in place.
    const auto b10 = BuildOutline(esfSprechBlase10);
    EXPECT_TRUE(SamePointBits(b10->Part(0)->Ps(), GpPt(0.214f, 0.709f)));
    EXPECT_TRUE(SamePointBits(b10->Part(2)->Pe(), GpPt(0.768f, 0.709f)));
    const auto b12 = BuildOutline(esfSprechBlase12);
    EXPECT_TRUE(SamePointBits(b12->Part(13)->Pe(), GpPt(0.439f, 1)));
    EXPECT_TRUE(HasPartEnd(*b12, GpPt(0.231f, 0.899f)));
    EXPECT_TRUE(HasPartEnd(*b12, GpPt(0.337f, 0.855f)));
}

TEST_F(CatalogueSpeechBubblesTest, OctagonsAreTwoOfTheirOwn)
{
    const auto a = BuildOutline(esfSprechBlase15), b = BuildOutline(esfSprechBlase16);
    EXPECT_TRUE(SamePointBits(a->Part(8)->Pe(), GpPt(0.206f, 0)));
    EXPECT_TRUE(SamePointBits(b->Part(0)->Pe(), GpPt(0.183f, 0)));
    // No part of 16 is a mirrored part of 15.
    int mirrored = 0;
    // Every part of one is tried against every part of the other, since a mirrored copy might
    // start at a different part. Start x, start y and end x must all fit.
    for (int i = 0; i < a->PartCount(); ++i)
        for (int j = 0; j < b->PartCount(); ++j)
            if (std::fabs(b->Part(j)->Ps().X - (1 - a->Part(i)->Ps().X)) < 5e-4f &&
                std::fabs(b->Part(j)->Ps().Y - a->Part(i)->Ps().Y) < 5e-4f &&
                std::fabs(b->Part(j)->Pe().X - (1 - a->Part(i)->Pe().X)) < 5e-4f)
                ++mirrored;
    // Up to two matching parts are accepted; a mirrored copy would match in far more.
    EXPECT_LT(mirrored, 3);
    // Its text reaches 0.01 below the body into the tail.
    EXPECT_EQ(b->InnerRect().Height, 0.637f);
    // The body's lower edge is at 0.627 and the text height is 0.637, which gives the 0.01.
    EXPECT_TRUE(SamePointBits(b->Part(4)->Pe(), GpPt(0.788f, 0.627f)));
}

TEST_F(CatalogueSpeechBubblesTest, CurledTailBeginsBelowTheLowerEdge)
{
    for (TGPExtShapeForm form : {esfSprechBlase11, esfSprechBlase12}) {
        const auto o = BuildOutline(form);
        // The tail's part ends at 0.74, 0.002 lower than the outline's start at 0.738, and the
        // text height follows the start and not the tail.
        EXPECT_EQ(o->Part(11)->Pe().Y, 0.74f);
        EXPECT_EQ(o->Part(0)->Ps().Y, 0.738f);
        EXPECT_EQ(o->InnerRect().Height, 0.738f);
    }
}
