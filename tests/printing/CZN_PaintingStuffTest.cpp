/*
 * Paints business cards on a simulated A4 sheet and checks where they land, how far a field may
 * run over the card's edge, and where the cutting marks go. Lengths are tenths of a millimetre
 * throughout; the image has half a pixel per unit, and Gray turns sheet positions into pixels. The
 * fixture registers its sheet with the global layout, which the painting functions consult, so
 * sheet settings must be complete and the margins updated before anything is painted.
 * PaintCardOnSheet also records each card's rectangle by column and row, and the mark functions
 * work from those records.
 */
#include "CZN_PaintingStuff.h"

#include "../document/LayoutTestSupport.h"
#include "CZN_LayoutBlatt.h"
#include "Layers.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new LayoutEnvironment);

// A layer list whose one field overhangs the card by 5 mm on every side.
class OverhangLayers : public TLayers
{
public:
    OverhangLayers(float W, float H) : TLayers(nullptr, 0, nullptr), FW(W), FH(H) {}
    using TLayers::Paint;
    // Fills from -50 to 50 beyond the far edge: for a width of 850 that is -50 to 900. Whatever of
    // it is missing on the image was clipped by the painting code.
    void Paint(TMyGraphics &Graphics) override
    {
        const TGPSolidBrush black(0xFF000000);
        Graphics.FillRectangle(&black, TGPRectF{-50, -50, FW + 100, FH + 100});
    }

private:
    float FW, FH;
};

// 5 pixels per millimetre: a tenth of a millimetre is half a pixel.
constexpr float PxPerUnit = 0.5f;

// Holds the sheet, the image and the helpers for painting and probing. The layout keeps a pointer
// to the sheet member, so TearDown ends the layout while that member still exists.
class PaintingStuff : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartCZNLayout(nullptr);
        // 2 columns 10 mm apart, 5 rows without gaps, cards 85 x 54 mm on A4.
        FBlatt.SetSpalten(2);
        FBlatt.SetReihen(5);
        FBlatt.SetVKBreite(850);
        FBlatt.SetVKHoehe(540);
        FBlatt.SetRandLinks(150);
        FBlatt.SetRandOben(135);
        FBlatt.SetHorzAbst(100);
        FBlatt.SetVertAbst(0);
        // Called after the setters it depends on; tests that change a gap or margin call it again.
        // The numbers fill A4: 150 + 850 + 100 + 850 + 150 = 2100 across and 135 + 5 * 540 + 135 =
        // 2970 down.
        FBlatt.UpdateRaender();
        GetLayout()->SetVisiBlatt(&FBlatt);
        FImage = QImage(1050, 1485, QImage::Format_ARGB32_Premultiplied);
        FImage.fill(Qt::white);
    }
    void TearDown() override { EndCZNLayout(); }

    std::unique_ptr<TMyGraphics> Graphics()
    {
        // The graphics object draws straight into FImage. It has to be gone before pixels are
        // read, which is why the tests reset it or let it go out of scope first.
        auto g = std::make_unique<TMyGraphics>(&FImage, false, true);
        g->SetPageScale(PxPerUnit);
        return g;
    }
    // Grey level at a point given in tenths of a millimetre.
    int Gray(float X, float Y) const
    {
        return qGray(FImage.pixel(static_cast<int>(X * PxPerUnit), static_cast<int>(Y * PxPerUnit)));
    }
    TVisiRects PaintCards(const std::vector<int32_t> &Indexes, bool Mirror)
    {
        TVisiRects rects = MakeVisiRects(FBlatt.Spalten(), UsedRows(*GetLayout()));
        // On a tipped sheet the card lies on its side, so width and height change places.
        OverhangLayers layers(GetLayout()->BlattKippen() ? 540 : 850, GetLayout()->BlattKippen() ? 850 : 540);
        auto g = Graphics();
        for (int32_t i : Indexes)
            PaintCardOnSheet(*g, nullptr, &layers, i, Mirror, false, false, rects);
        return rects;
    }

    TVisiBlatt FBlatt;
    QImage FImage;
};

TEST_F(PaintingStuff, CardsArePlacedFrontBackAndTipped)
{
    // Card 3 is column 1, row 1. Upright its front is at 150 + 850 + 100 = 1100 and 135 + 540 =
    // 675; mirrored it moves to the left column at 150. Tipped, rows run across the 2970 side:
    // from the right, 2970 - 135 - 2 * 540 = 1755, and mirrored from the left, 135 + 540 = 675.
    const struct
    {
        bool tipped, mirror;
        TGPRectF expected;
    } cases[] = {
        {false, false, {1100, 675, 850, 540}},
        {false, true, {150, 675, 850, 540}},
        {true, false, {1755, 1100, 540, 850}},
        {true, true, {675, 1100, 540, 850}},
    };
    for (const auto &c : cases) {
        GetLayout()->SetBlattKippen(c.tipped);
        TVisiRects rects = MakeVisiRects(2, 5);
        auto g = Graphics();
        PaintCardOnSheet(*g, nullptr, nullptr, 3, c.mirror, c.tipped, false, rects);
        // The record stays at column 1, row 1 even when the card is mirrored or tipped; just the
        // rectangle in it changes.
        const TGPRectF &r = rects[1][1];
        EXPECT_FLOAT_EQ(r.X, c.expected.X) << c.tipped << c.mirror;
        EXPECT_FLOAT_EQ(r.Y, c.expected.Y) << c.tipped << c.mirror;
        EXPECT_FLOAT_EQ(r.Width, c.expected.Width);
        EXPECT_FLOAT_EQ(r.Height, c.expected.Height);
    }
}

TEST_F(PaintingStuff, AnUnusedLastRowLeavesEightCardsInTwoByFour)
{
    FakePrinter printer;
    printer.Bottom = 300;
    PrinterScope scope(&printer);
    GetLayout()->CheckLastRow();
    ASSERT_FALSE(GetLayout()->UseLastRow());
    ASSERT_EQ(UsedRows(*GetLayout()), 4);
    // Ten cards are asked for though eight fit. Cards 8 and 9 belong to row 4, which has no record
    // in the four-row list, so they must be skipped.
    const TVisiRects rects = PaintCards({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, false);
    ASSERT_EQ(rects.size(), 2u);
    for (const auto &column : rects) {
        ASSERT_EQ(column.size(), 4u);
        for (const TGPRectF &r : column)
            EXPECT_EQ(r.Width, 850);
    }
    // Cards 8 and 9 would lie in the fifth row: nothing is painted there.
    EXPECT_GT(Gray(600, 2835 - 100), 250);
}

TEST_F(PaintingStuff, SheetsWithoutCardsPaintNothing)
{
    // No columns, no rows, and a single row that is lost to the printer's margin. With 0 columns
    // an index cannot be divided into column and row, so painting has to stop before that.
    for (const auto &[spalten, reihen, letzte] :
         {std::tuple{0, 5, true}, std::tuple{2, 0, true}, std::tuple{2, 1, false}}) {
        FBlatt.SetSpalten(spalten);
        FBlatt.SetReihen(reihen);
        FakePrinter printer;
        printer.Bottom = letzte ? 0 : 2900;
        PrinterScope scope(&printer);
        GetLayout()->CheckLastRow();
        const int32_t rows = UsedRows(*GetLayout());
        EXPECT_GE(rows, 0);
        TVisiRects rects = MakeVisiRects(spalten, rows);
        auto g = Graphics();
        OverhangLayers layers(850, 540);
        for (int32_t i = 0; i < 10; ++i)
            PaintCardOnSheet(*g, nullptr, &layers, i, false, false, false, rects);
        PaintAllSMarkenInnen(*g, rects, spalten, rows);
        PaintAllSMarkenAussen(*g, rects, spalten, rows);
        PaintAllSchnittLinien(*g, rects, spalten, rows);
        g.reset();
        EXPECT_EQ(FImage.pixel(500, 500), qRgb(255, 255, 255)) << spalten << reihen;
    }
    // Negative counts are treated like zero and give an empty list.
    EXPECT_TRUE(MakeVisiRects(-1, -3).empty());
}

TEST_F(PaintingStuff, AnOverhangingFieldShowsThreeMillimetresTowardsEdgesAndColumnsNoneBetweenRows)
{
    // Card 3 at (1100, 675); card 1 above it at (1100, 135).
    PaintCards({3}, false);
    // The card spans 1100 to 1950 and the field runs 50 past it, but 30 may show: black at 25
    // outside, white at 35.
    EXPECT_LT(Gray(1100 - 25, 900), 64); // towards the gap between the columns
    EXPECT_GT(Gray(1100 - 35, 900), 192);
    EXPECT_LT(Gray(1950 + 25, 900), 64); // towards the sheet edge
    EXPECT_GT(Gray(1950 + 35, 900), 192);
    EXPECT_LT(Gray(1500, 675 + 5), 64); // rows touch: nothing beyond the card
    EXPECT_GT(Gray(1500, 675 - 10), 192);
    EXPECT_GT(Gray(1500, 1215 + 10), 192);
    FImage.fill(Qt::white);
    PaintCards({1}, false);
    // Row 0 has no neighbour above, so here the field shows upwards too.
    EXPECT_LT(Gray(1500, 135 - 25), 64); // towards the top edge
    EXPECT_GT(Gray(1500, 135 - 35), 192);
}

TEST_F(PaintingStuff, AMirroredBackCardBleedsTowardsTheSheetEdgeWhereItLies)
{
    // Mirrored, card 3 lies in the left column at (150, 675).
    PaintCards({3}, true);
    EXPECT_LT(Gray(150 - 25, 900), 64);
    EXPECT_GT(Gray(150 - 35, 900), 192);
    EXPECT_LT(Gray(1000 + 25, 900), 64);
    EXPECT_GT(Gray(1000 + 35, 900), 192);
    EXPECT_GT(Gray(500, 675 - 10), 192);

    // Without a gap the back card must not reach into its neighbour.
    FBlatt.SetHorzAbst(0);
    FBlatt.SetRandLinks(200);
    FBlatt.UpdateRaender();
    FImage.fill(Qt::white);
    PaintCards({1}, true); // at (200, 135)
    EXPECT_LT(Gray(200 - 25, 300), 64);
    EXPECT_GT(Gray(200 - 35, 300), 192);
    EXPECT_LT(Gray(1050 - 5, 300), 64);
    EXPECT_GT(Gray(1050 + 10, 300), 192);
}

TEST_F(PaintingStuff, OnATippedSheetTheMirroredRowDecidesTheBleed)
{
    GetLayout()->SetBlattKippen(true);
    // Mirrored, row 0 lies at the left sheet edge: X 135, rows touching.
    PaintCards({0}, true);
    EXPECT_LT(Gray(135 - 25, 500), 64);
    EXPECT_GT(Gray(135 - 35, 500), 192);
    // The card spans 135 to 675 and the next row begins at 675, so nothing may show beyond that
    // side.
    EXPECT_LT(Gray(675 - 5, 500), 64);
    EXPECT_GT(Gray(675 + 10, 500), 192);
}

TEST_F(PaintingStuff, InnerMarksAreAQuarterOfTheCardAtMostFiveMillimetres)
{
    // A quarter of 400 would be 100 and is cut to 50; a quarter of 160 is 40 and stays. The probes
    // sit 4 before and 6 after the end of the arm.
    for (const auto &[width, arm] : {std::pair{400.0f, 50.0f}, std::pair{160.0f, 40.0f}}) {
        FImage.fill(Qt::white);
        TVisiRects rects = MakeVisiRects(1, 1);
        rects[0][0] = TGPRectF{200, 200, width, 400};
        auto g = Graphics();
        PaintAllSMarkenInnen(*g, rects, 1, 1);
        g.reset();
        EXPECT_LT(Gray(200 + arm - 4, 200), 200) << width;
        EXPECT_GT(Gray(200 + arm + 6, 200), 240) << width;
    }
}

TEST_F(PaintingStuff, OuterMarksBetweenCardsLeaveSevenMillimetres)
{
    // The mark's length is the gap less 70: a gap of 100 leaves 30, drawn from 30 to 60 beyond the
    // card, and a gap of 70 leaves nothing to draw.
    for (const auto &[gap, drawn] : {std::pair{100.0f, true}, std::pair{70.0f, false}}) {
        FBlatt.SetHorzAbst(gap);
        FBlatt.UpdateRaender();
        FImage.fill(Qt::white);
        // Only the first card, so that its neighbour's marks do not mix in.
        TVisiRects rects = MakeVisiRects(2, 1);
        rects[0][0] = TGPRectF{150, 135, 850, 540};
        auto g = Graphics();
        PaintAllSMarkenAussen(*g, rects, 2, 1);
        g.reset();
        const float right = 1000;
        EXPECT_GT(Gray(right + 25, 135), 240) << gap;
        if (drawn) {
            EXPECT_LT(Gray(right + 35, 135), 200);
            EXPECT_LT(Gray(right + 55, 135), 200);
            EXPECT_GT(Gray(right + 65, 135), 240);
        } else {
            EXPECT_GT(Gray(right + 45, 135), 240);
        }
    }
}

} // namespace
