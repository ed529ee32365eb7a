#include "CatalogueShapeChecks.h"
#include "CatalogueShapeFacts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace catalogue_shape_facts;

namespace {

class CatalogueLozengesPinwheelOvalTest : public testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

constexpr double Eps = 1e-6;

double Length(const TGPPolyBasisPart &Part)
{
    const TGPPointF a = Part.Ps(), b = Part.Pe();
    return std::hypot(double(b.X) - a.X, double(b.Y) - a.Y);
}

// The extremes of all points of an outline, controls included.
TGPRectF PointBox(const TGPExtPolygon &O)
{
    float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
    for (const TGPPointF &p : AllPoints(O)) {
        x0 = std::min(x0, p.X);
        y0 = std::min(y0, p.Y);
        x1 = std::max(x1, p.X);
        y1 = std::max(y1, p.Y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The 1-based rim parts that run out to the tips of the bottom teeth.
constexpr int BottomTipParts[] = {2, 6, 9, 13, 16, 20, 23, 28, 31, 35, 38, 42, 45, 49};

} // namespace

// The literals stand as drawn, the right lozenge on y 0.496 and the lower right one's left
// vertex on x 0.517 included.
TEST_F(CatalogueLozengesPinwheelOvalTest, SevenLozengesKeepTheirLiterals)
{
    const char *const lozenges[] = {
        "0.327,0 L 0.478,0.23 L 0.327,0.467 L 0.175,0.23 L 0.327,0",
        "0.672,0 L 0.826,0.23 L 0.672,0.467 L 0.519,0.23 L 0.672,0",
        "0.652,0.5 L 0.499,0.734 L 0.346,0.5 L 0.499,0.272 L 0.652,0.5",
        "0.305,0.5 L 0.153,0.734 L 0,0.5 L 0.153,0.272 L 0.305,0.5",
        "0.847,0.268 L 1,0.496 L 0.847,0.73 L 0.693,0.496 L 0.847,0.268",
        "0.327,0.53 L 0.478,0.766 L 0.327,1 L 0.175,0.766 L 0.327,0.53",
        "0.672,0.53 L 0.825,0.766 L 0.672,1 L 0.517,0.766 L 0.672,0.53",
    };
    const auto shape = BuildShape(esfSiebenRauten);
    ASSERT_EQ(shape->PolygonCount(), 7);
    for (int i = 0; i < 7; ++i) {
        SCOPED_TRACE(i + 1);
        ExpectOutlineIs(*shape->Polygon(i), lozenges[i]);
    }
    // No two touch: neighbours keep at least 0.03 between them.
    for (int i = 0; i < 7; ++i)
        for (int j = i + 1; j < 7; ++j)
            EXPECT_GT(Clearance(*shape->Polygon(i), *shape->Polygon(j)), 0.03) << i + 1 << " " << j + 1;
}

TEST_F(CatalogueLozengesPinwheelOvalTest, FringedOvalHoldsItsListedPoints)
{
    const auto shape = BuildShape(esfForm21);
    const TGPExtPolygon &rim = *shape->Polygon(0);
    ASSERT_EQ(rim.PartCount(), 124);
    EXPECT_TRUE(SamePointBits(rim.Part(0)->Ps(), GpPt(0.953f, 0.612f)));
    const TGPPointF tips[] = {{0.935f, 0.717f}, {0.875f, 0.786f}, {0.805f, 0.841f}, {0.741f, 0.874f},
                              {0.668f, 0.901f}, {0.603f, 0.916f}, {0.53f, 0.924f},  {0.465f, 0.923f},
                              {0.392f, 0.915f}, {0.327f, 0.899f}, {0.254f, 0.872f}, {0.191f, 0.837f},
                              {0.12f, 0.782f},  {0.061f, 0.711f}};
    for (size_t i = 0; i < 14; ++i) {
        const int part = BottomTipParts[i] - 1;
        EXPECT_TRUE(SamePointBits(rim.Part(part)->Pe(), tips[i])) << "bottom tip " << i + 1;
        // The top tips are their half turns, on the grid.
        const TGPPointF top = rim.Part(part + 62)->Pe();
        EXPECT_NEAR(top.X, 1 - tips[i].X, 0.001 + Eps) << "top tip " << i + 1;
        EXPECT_NEAR(top.Y, 1 - tips[i].Y, 0.001 + Eps) << "top tip " << i + 1;
    }
    // The middle valley of the bottom steps back by 0.001 before it runs on.
    EXPECT_TRUE(SamePointBits(rim.Part(24)->Ps(), GpPt(0.5f, 0.872f)));
    EXPECT_TRUE(SamePointBits(rim.Part(24)->Pe(), GpPt(0.501f, 0.871f)));
    EXPECT_TRUE(SamePointBits(rim.Part(25)->Pe(), GpPt(0.5f, 0.871f)));
    EXPECT_TRUE(SamePointBits(rim.Part(26)->Pe(), GpPt(0.494f, 0.871f)));
    // The left side: from the valley point over the lower lobe, the notch with its two very
    // short parts and the upper lobe to the valley before the first top tooth.
    const TGPPointF left[] = {{0.056f, 0.632f}, {0.044f, 0.604f}, {0.025f, 0.596f}, {0.006f, 0.579f},
                              {0.013f, 0.535f}, {0.024f, 0.5f},   {0.025f, 0.501f}, {0.025f, 0.5f},
                              {0.025f, 0.487f}, {0.015f, 0.453f}, {0.009f, 0.409f}, {0.028f, 0.394f},
                              {0.047f, 0.387f}, {0.06f, 0.36f}};
    EXPECT_TRUE(SamePointBits(rim.Part(50)->Ps(), left[0]));
    for (int i = 0; i < 13; ++i)
        EXPECT_TRUE(SamePointBits(rim.Part(50 + i)->Pe(), left[i + 1])) << "part " << 51 + i;
    EXPECT_LT(Length(*rim.Part(55)), 0.0015);
    EXPECT_LT(Length(*rim.Part(56)), 0.0015);

    ExpectOutlineIs(*shape->Polygon(8),
                    "0.461,0.058 C 0.453,0.076 0.444,0.095 0.434,0.116 "
                    "C 0.426,0.101 0.416,0.084 0.405,0.064 C 0.415,0.041 0.423,0.019 0.431,0 "
                    "C 0.442,0.021 0.452,0.04 0.461,0.058");
    ExpectOutlineIs(*shape->Polygon(4),
                    "0.044,0.63 C 0.044,0.655 0.045,0.682 0.047,0.712 "
                    "C 0.038,0.714 0.03,0.714 0.025,0.713 C 0.017,0.712 0.009,0.71 0.001,0.707 "
                    "C 0,0.686 0,0.67 0,0.656 C 0,0.643 0.001,0.626 0.003,0.607 "
                    "C 0.011,0.614 0.018,0.62 0.024,0.623 C 0.029,0.626 0.036,0.628 0.044,0.63");
    // Outline 17 is outline 9 turned, literal for literal.
    ExpectOutlineIs(*shape->Polygon(16),
                    "0.539,0.942 C 0.547,0.924 0.556,0.905 0.566,0.884 "
                    "C 0.574,0.899 0.584,0.916 0.595,0.936 C 0.585,0.959 0.577,0.981 0.569,1 "
                    "C 0.558,0.979 0.548,0.96 0.539,0.942");
}

// Along each long side the valleys come as pair, single, pair, single, pair, single, triple
// and back; the single ones are 0.018 to 0.022 long, a pair a very short part and one of
// 0.006 to 0.009.
TEST_F(CatalogueLozengesPinwheelOvalTest, FringedOvalValleysComeInTheirOrder)
{
    const auto shape = BuildShape(esfForm21);
    const TGPExtPolygon &rim = *shape->Polygon(0);
    const char *const kinds[] = {"pair",   "single", "pair",   "single", "pair",   "single", "triple",
                                 "single", "pair",   "single", "pair",   "single", "pair"};
    for (int side : {0, 62}) {
        SCOPED_TRACE(side == 0 ? "bottom" : "top");
        for (int v = 0; v < 13; ++v) {
            // Between the part back from tip v and the part out to tip v + 1.
            const int first = BottomTipParts[v] + 1 + side, last = BottomTipParts[v + 1] - 2 + side;
            const std::string kind = kinds[v];
            const int count = last - first + 1;
            if (kind == "single") {
                ASSERT_EQ(count, 1) << v;
                EXPECT_GE(Length(*rim.Part(first)), 0.018 - Eps) << v;
                EXPECT_LE(Length(*rim.Part(first)), 0.022 + Eps) << v;
            } else if (kind == "pair") {
                ASSERT_EQ(count, 2) << v;
                EXPECT_GE(Length(*rim.Part(first)), 0.001 - Eps) << v;
                EXPECT_LE(Length(*rim.Part(first)), 0.002 + Eps) << v;
                EXPECT_GE(Length(*rim.Part(first + 1)), 0.006 - Eps) << v;
                EXPECT_LE(Length(*rim.Part(first + 1)), 0.009 + Eps) << v;
            } else {
                ASSERT_EQ(count, 3) << v;
                EXPECT_EQ(rim.Part(first)->PartType(), pptBezier4);
                EXPECT_EQ(rim.Part(first + 1)->PartType(), pptLine);
                EXPECT_EQ(rim.Part(first + 2)->PartType(), pptLine);
            }
        }
    }
}

// A half turn maps rim part k to part k + 62 and piece k to piece k + 8; the turned block
// begins with the turn of its fourth part.
TEST_F(CatalogueLozengesPinwheelOvalTest, FringedOvalIsItsOwnHalfTurn)
{
    using catalogue_checks::HalfTurn;
    using catalogue_checks::PartDeviation;
    const auto shape = BuildShape(esfForm21);
    const TGPExtPolygon &rim = *shape->Polygon(0);
    for (int k = 0; k < 62; ++k)
        EXPECT_LE(PartDeviation(*rim.Part(k), *rim.Part(k + 62), HalfTurn), 0.001 + Eps) << "part " << k + 1;
    for (int k = 1; k <= 8; ++k) {
        const int shift = k == 4 ? 3 : 0;
        EXPECT_LE(Deviation(*shape->Polygon(k), *shape->Polygon(k + 8), HalfTurn, false, shift), 0.001 + Eps)
            << "piece " << k + 1;
    }
}

TEST_F(CatalogueLozengesPinwheelOvalTest, FringedOvalPiecesStandClearInTheirBoxes)
{
    const struct
    {
        float X0, Y0, X1, Y1;
    } boxes[] = {
        {0.399f, 0.883f, 0.456f, 0.999f}, {0.261f, 0.851f, 0.316f, 0.965f}, {0.125f, 0.777f, 0.179f, 0.886f},
        {0, 0.607f, 0.047f, 0.714f},      {0.005f, 0.277f, 0.052f, 0.379f}, {0.13f, 0.11f, 0.185f, 0.219f},
        {0.266f, 0.033f, 0.322f, 0.147f}, {0.405f, 0, 0.461f, 0.116f},      {0.545f, 0.001f, 0.601f, 0.117f},
        {0.684f, 0.035f, 0.739f, 0.149f}, {0.821f, 0.114f, 0.875f, 0.222f}, {0.953f, 0.286f, 1, 0.393f},
        {0.948f, 0.621f, 0.995f, 0.723f}, {0.815f, 0.781f, 0.87f, 0.89f},   {0.678f, 0.852f, 0.734f, 0.967f},
        {0.539f, 0.884f, 0.595f, 1},
    };
    const auto shape = BuildShape(esfForm21);
    const TGPRectF rimBox = PointBox(*shape->Polygon(0));
    EXPECT_FLOAT_EQ(rimBox.X, 0.006f);
    EXPECT_FLOAT_EQ(rimBox.Y, 0.076f);
    EXPECT_FLOAT_EQ(rimBox.X + rimBox.Width, 0.994f);
    EXPECT_FLOAT_EQ(rimBox.Y + rimBox.Height, 0.924f);
    for (int k = 0; k < 16; ++k) {
        SCOPED_TRACE(testing::Message() << "piece " << k + 2);
        const TGPExtPolygon &piece = *shape->Polygon(k + 1);
        const TGPRectF r = PointBox(piece);
        EXPECT_FLOAT_EQ(r.X, boxes[k].X0);
        EXPECT_FLOAT_EQ(r.Y, boxes[k].Y0);
        EXPECT_FLOAT_EQ(r.X + r.Width, boxes[k].X1);
        EXPECT_FLOAT_EQ(r.Y + r.Height, boxes[k].Y1);
        const double clear = Clearance(*shape->Polygon(0), piece);
        EXPECT_GE(clear, 0.010);
        EXPECT_LE(clear, 0.016);
        // The lozenges' sides are practically straight.
        if (piece.PartCount() == 4)
            for (int i = 0; i < 4; ++i) {
                const std::vector<TGPPointF> p = PartPoints(*piece.Part(i));
                for (int c : {1, 2}) {
                    const double dx = p[3].X - p[0].X, dy = p[3].Y - p[0].Y;
                    const double off =
                        std::fabs((p[c].X - p[0].X) * dy - (p[c].Y - p[0].Y) * dx) / std::hypot(dx, dy);
                    EXPECT_LE(off, 0.0012) << "part " << i + 1;
                }
            }
    }
}

namespace {

double AngleOf(double X, double Y)
{
    const double a = std::atan2(Y - 0.5, X - 0.5) * 180 / 3.14159265358979323846;
    return a < 0 ? a + 360 : a;
}

// Degrees from A to B, clockwise on screen, in -180 to 180.
double Turn(double A, double B)
{
    double d = std::fmod(B - A + 540, 360) - 180;
    return d;
}

} // namespace

TEST_F(CatalogueLozengesPinwheelOvalTest, DropsStandWhereThePinwheelPutsThem)
{
    const struct
    {
        TGPPointF Start;
        float X0, Y0, X1, Y1; // bounding box of the drawn drop
        double Direction;     // of its centre of area, clockwise on screen from +x
        TGPPointF Tip;
    } drops[] = {
        {{0.045f, 0.713f}, 0.043f, 0.561f, 0.459f, 0.841f, 142, {0.454f, 0.564f}},
        {{0.077f, 0.233f}, 0, 0.226f, 0.42f, 0.517f, 199, {0.42f, 0.492f}},
        {{0.53f, 0.024f}, 0.334f, 0, 0.569f, 0.43f, 260, {0.466f, 0.43f}},
        {{0.957f, 0.285f}, 0.542f, 0.159f, 0.957f, 0.437f, 322, {0.548f, 0.435f}},
        {{0.926f, 0.768f}, 0.578f, 0.483f, 1, 0.777f, 19, {0.578f, 0.51f}},
        {{0.47f, 0.972f}, 0.429f, 0.572f, 0.668f, 1, 80, {0.532f, 0.573f}},
    };
    const auto shape = BuildShape(esfTropfenStern);
    ASSERT_EQ(shape->PolygonCount(), 6);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(testing::Message() << "drop " << k + 1);
        const auto &d = drops[k];
        const TGPExtPolygon &o = *shape->Polygon(k);
        EXPECT_TRUE(SamePointBits(o.Part(0)->Ps(), d.Start));
        const std::vector<TGPPointF> flat = Flattened(o);
        float x0 = 1, y0 = 1, x1 = 0, y1 = 0;
        double cx = 0, cy = 0, a = 0, nearest = 1, farthest = 0, farAngle = 0;
        TGPPointF tip{};
        for (size_t i = 0; i < flat.size(); ++i) {
            const TGPPointF &p = flat[i], &q = flat[(i + 1) % flat.size()];
            x0 = std::min(x0, p.X);
            y0 = std::min(y0, p.Y);
            x1 = std::max(x1, p.X);
            y1 = std::max(y1, p.Y);
            const double c = double(p.X) * q.Y - double(q.X) * p.Y;
            a += c;
            cx += (p.X + q.X) * c;
            cy += (p.Y + q.Y) * c;
            const double r = std::hypot(p.X - 0.5, p.Y - 0.5);
            if (r < nearest) {
                nearest = r;
                tip = p;
            }
            if (r > farthest) {
                farthest = r;
                farAngle = AngleOf(p.X, p.Y);
            }
        }
        EXPECT_NEAR(x0, d.X0, 0.003);
        EXPECT_NEAR(y0, d.Y0, 0.003);
        EXPECT_NEAR(x1, d.X1, 0.003);
        EXPECT_NEAR(y1, d.Y1, 0.003);
        const double direction = AngleOf(cx / (3 * a), cy / (3 * a));
        EXPECT_NEAR(Turn(d.Direction, direction), 0, 1.5);
        // The tail tip keeps a free circle in the middle and leads the drop anticlockwise;
        // the head reaches out a little clockwise of the drop's direction.
        EXPECT_GE(nearest, 0.078);
        EXPECT_LE(nearest, 0.080 + 0.0005);
        EXPECT_LT(std::hypot(tip.X - d.Tip.X, tip.Y - d.Tip.Y), 0.01);
        const double tipTurn = Turn(direction, AngleOf(tip.X, tip.Y));
        EXPECT_GE(tipTurn, -16);
        EXPECT_LE(tipTurn, -12);
        EXPECT_GE(farthest, 0.50);
        EXPECT_LE(farthest, 0.53);
        EXPECT_GT(Turn(direction, farAngle), 0.5);
        EXPECT_LT(Turn(direction, farAngle), 6);
    }
    // The one straight part lies on the rim of drop 5's head.
    const TGPExtPolygon &drop5 = *shape->Polygon(4);
    EXPECT_EQ(drop5.Part(0)->PartType(), pptLine);
    EXPECT_TRUE(SamePointBits(drop5.Part(0)->Pe(), GpPt(0.885f, 0.777f)));
}

// The drops' bounding boxes, of all their points, controls included.
TEST_F(CatalogueLozengesPinwheelOvalTest, DropsFillTheirBoxes)
{
    const struct
    {
        float X0, Y0, X1, Y1;
    } boxes[] = {
        {0.043f, 0.561f, 0.459f, 0.841f}, {0, 0.226f, 0.42f, 0.517f},  {0.334f, 0, 0.569f, 0.43f},
        {0.542f, 0.159f, 0.957f, 0.437f}, {0.578f, 0.483f, 1, 0.777f}, {0.429f, 0.572f, 0.668f, 1},
    };
    const auto shape = BuildShape(esfTropfenStern);
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(testing::Message() << "drop " << k + 1);
        const TGPRectF r = PointBox(*shape->Polygon(k));
        EXPECT_FLOAT_EQ(r.X, boxes[k].X0);
        EXPECT_FLOAT_EQ(r.Y, boxes[k].Y0);
        EXPECT_FLOAT_EQ(r.X + r.Width, boxes[k].X1);
        EXPECT_FLOAT_EQ(r.Y + r.Height, boxes[k].Y1);
    }
}

// Drops 4 to 6 are 1 to 3 turned by a half turn as drawn curves, although their parts are
// divided differently.
TEST_F(CatalogueLozengesPinwheelOvalTest, LaterDropsAreHalfTurnsOfTheFirst)
{
    const auto shape = BuildShape(esfTropfenStern);
    for (int k = 0; k < 3; ++k) {
        std::vector<TGPPointF> turned = Flattened(*shape->Polygon(k));
        for (TGPPointF &p : turned)
            p = GpPt(1 - p.X, 1 - p.Y);
        const std::vector<TGPPointF> other = Flattened(*shape->Polygon(k + 3));
        double worst = 0;
        for (size_t i = 0; i < turned.size(); i += 4)
            worst = std::max(worst, DistanceToPolygon(turned[i], other));
        for (size_t i = 0; i < other.size(); i += 4)
            worst = std::max(worst, DistanceToPolygon(other[i], turned));
        EXPECT_LE(worst, 0.005) << "drop " << k + 4;
    }
    // Neighbours keep clear of each other.
    for (int i = 0; i < 6; ++i)
        for (int j = i + 1; j < 6; ++j)
            EXPECT_GT(Clearance(*shape->Polygon(i), *shape->Polygon(j)), 0.02) << i + 1 << " " << j + 1;
}
