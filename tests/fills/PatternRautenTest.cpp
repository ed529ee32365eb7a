/*
 * Checks a fill pattern that draws either rows of three-faced cubes or stars made of rhombi.
 * Record tests compare hand-built bytes with what the pattern writes, then read them back. Drawing
 * tests mostly use a list of plain colours with the outline off, so that a probed pixel tells
 * which face was painted. The outline geometry is also read straight from the motif path, and the
 * last test covers the second form of drawing, where a fill passed in replaces the pattern's own
 * colours.
 */
#include "PatternRauten.h"

#include "PatternTileTestSupport.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

constexpr const char *BlueLineHex = "09 13 FF 00 00 FF 00 00 00 00 05 00 00 00 00 00 00 00 80 00 40 02 00";

// Takes over the fill and switches the outline off; the default blue line would otherwise cover
// pixels near the edges of the faces.
std::unique_ptr<TPatternRauten> Plain(std::unique_ptr<TPatternFill> Fill)
{
    auto rauten = std::make_unique<TPatternRauten>();
    rauten->SetFill(std::move(Fill));
    rauten->Line()->SetUsed(false);
    return rauten;
}

// The angle in degrees at the first point of the first rhombus of a star at the origin.
double CentreCorner(TPatternRauten &Rauten)
{
    TGPGraphicsPath path(FillModeAlternate);
    Rauten.AddMotifPath(TGPPointF{0, 0}, &path);
    std::vector<TGPPointF> points(static_cast<size_t>(path.GetPointCount()));
    path.GetPathPoints(points.data(), static_cast<INT>(points.size()));
    // Points 1 and 3 are the neighbours of the corner at the origin, so their directions enclose
    // its angle. The difference is not wrapped, so the rhombus must not straddle the jump of
    // atan2: 150 and -150 would give 300 instead of 60.
    if (points.size() < 4)
        return 0;
    const double a1 = std::atan2(points[1].Y, points[1].X), a3 = std::atan2(points[3].Y, points[3].X);
    return std::abs(a3 - a1) * 180 / std::numbers::pi;
}

TEST(PatternRauten, RecordOfTheDefaultsIsByteExact)
{
    const QByteArray bytes = Bytes({"02 0D 09", Ext0, Ext0, Ext0, Ext0, "08", "08 02 06", Ext100, Ext0,
                                    "08 08", DefaultFillHex, BlueLineHex});
    EXPECT_EQ(Written(TPatternRauten()).toHex(' '), bytes.toHex(' '));
    ExpectRoundTrip<TPatternRauten>(bytes);
}

TEST(PatternRauten, RecordOfVariedValuesRoundTrips)
{
    const QByteArray bytes = Bytes({"02 0D 09", Ext10, Ext0, Ext2, Ext0, "09", "09 02 05", Ext40, Ext10,
                                    "09 09", VariedFillHex, "08 02 00", Ext1, "02 01"});
    // The line is stored as unused (08) but still with all its values, so switching it off must
    // not shorten the record.
    const auto rauten = ExpectRoundTrip<TPatternRauten>(bytes);
    ASSERT_TRUE(rauten);
    EXPECT_TRUE(rauten->Stars());
    EXPECT_EQ(rauten->Anzahl(), 5);
    // A star reaches Groesse to both sides of its centre: 2 * 40 = 80.
    EXPECT_EQ(rauten->OuterSize(), 80);
    EXPECT_EQ(Written(*rauten->Clone()), bytes);
}

TEST(PatternRauten, CubesLieInRowsEverySecondShiftedLeft)
{
    // Each cube takes three colours in turn: upper left face, flat face, upper right face.
    auto rauten = Plain(ListFill({Red, Green, Blue}));
    TProbeCanvas canvas(300, 240);
    rauten->Draw(canvas.Graphics.get(), canvas.Rect());
    const double h = 100 * std::sin(120 * std::numbers::pi / 180);
    EXPECT_NEAR(h, 86.6, 0.01);
    for (int row = 0; row < 2; ++row) {
        // Rows are 86.6 apart and the second is shifted by half a cube, so the flat faces are
        // centred at (100, 50) and (50, 136.6). Three colours for three faces make each cube start
        // with red again; another number of colours would shift from cube to cube.
        const double x = 100 - row * 50, y = 50 + row * h;
        EXPECT_EQ(Channel(canvas.At(int(x - 25), int(y - 43))), 'r') << row;
        EXPECT_EQ(Channel(canvas.At(int(x), int(y))), 'g') << row;
        EXPECT_EQ(Channel(canvas.At(int(x + 25), int(y - 43))), 'b') << row;
    }
}

TEST(PatternRauten, DefaultCubesAreOutlinedInBlue)
{
    TPatternRauten rauten;
    TProbeCanvas canvas(300, 240);
    rauten.Draw(canvas.Graphics.get(), canvas.Rect());
    // The flat face's lower edges meet at (x, y + 28.87).
    EXPECT_EQ(canvas.At(100, 50 + 28), 0xFF0000FFu);
}

TEST(PatternRauten, StarCornersFollowTheNumberOfRhombi)
{
    TPatternRauten rauten;
    rauten.SetStars(true);
    // The default of six rhombi shares the full circle: 360 / 6 = 60 degrees each, and four give
    // 90.
    EXPECT_NEAR(CentreCorner(rauten), 60, 0.01);
    rauten.SetAnzahl(4);
    EXPECT_NEAR(CentreCorner(rauten), 90, 0.01);

    // Four squares turned by 45 degrees fill the diamond |dx| + |dy| <= Groesse.
    auto squares = Plain(ListFill({Red}));
    squares->SetStars(true);
    squares->SetAnzahl(4);
    squares->SetGroesse(50);
    EXPECT_EQ(squares->OuterSize(), 100);
    TProbeCanvas canvas(100, 100);
    squares->Draw(canvas.Graphics.get(), canvas.Rect());
    // The red probes have |dx| + |dy| = 40, within the 50 of the diamond; (82, 82) has 64 and (15,
    // 15) has 70.
    EXPECT_EQ(Channel(canvas.At(50, 10)), 'r');
    EXPECT_EQ(Channel(canvas.At(90, 50)), 'r');
    EXPECT_EQ(Channel(canvas.At(30, 70)), 'r');
    EXPECT_EQ(Channel(canvas.At(82, 82)), 'w');
    EXPECT_EQ(Channel(canvas.At(15, 15)), 'w');
}

TEST(PatternRauten, StarsOfFewerThanThreeRhombiDrawNothing)
{
    // Two rhombi would need corners of 180 degrees and lie flat, and zero would divide the circle
    // by nothing. Both forms of drawing must leave the canvas white.
    for (int32_t anzahl : {2, 1, 0, -3}) {
        auto rauten = Plain(ListFill({Red}));
        rauten->SetStars(true);
        rauten->SetAnzahl(anzahl);
        TProbeCanvas canvas(200, 200);
        rauten->Draw(canvas.Graphics.get(), canvas.Rect());
        TFillBlending fill(bfVert, Blue, Blue);
        rauten->Draw(canvas.Graphics.get(), canvas.Rect(), &fill);
        for (int x = 5; x < 200; x += 10)
            EXPECT_EQ(canvas.At(x, 100), 0xFFFFFFFFu) << anzahl;
    }
}

TEST(PatternRauten, SizesOfZeroOrLessDrawNothing)
{
    // A grid stepped by the size alone would not move on at zero, so the drawing must also come to
    // an end here.
    for (float size : {0.0f, -20.0f}) {
        auto rauten = Plain(ListFill({Red}));
        rauten->SetGroesse(size);
        TProbeCanvas canvas(100, 100);
        rauten->Draw(canvas.Graphics.get(), canvas.Rect());
        EXPECT_EQ(canvas.At(50, 50), 0xFFFFFFFFu);
    }
}

TEST(PatternRauten, FilledFormPlacesCubesOnTheMotifGrid)
{
    TPatternRauten rauten;
    rauten.SetDeltaX(10);
    rauten.SetDeltaY(20);
    std::vector<TGPPointF> centres;
    rauten.ForEachMotifCenter(TGPRectF{0, 0, 500, 500}, [&](const TGPPointF &p) { centres.push_back(p); });
    ASSERT_GE(centres.size(), 3u);
    // The step is the motif's outer size of 200 plus the gap: 210 across, 220 down. Centres arrive
    // row by row, so the next one is the right-hand neighbour.
    EXPECT_FLOAT_EQ(centres[1].X - centres[0].X, 210);
    const auto below =
        std::find_if(centres.begin(), centres.end(), [&](auto &p) { return p.Y > centres[0].Y; });
    ASSERT_NE(below, centres.end());
    EXPECT_FLOAT_EQ(below->Y - centres[0].Y, 220);
    TFillBlending fill(bfVert, Blue, Blue);
    TProbeCanvas canvas(500, 500);
    rauten.Draw(canvas.Graphics.get(), canvas.Rect(), &fill);
    EXPECT_EQ(Channel(canvas.At(int(centres[0].X), int(centres[0].Y))), 'b');
    // The flat face ends 28.87 below the centre, so 40 below is already outside the cube.
    EXPECT_EQ(Channel(canvas.At(int(centres[0].X), int(centres[0].Y + 40))), 'w');
}

} // namespace
