/*
 * Checks a fill pattern that repeats one catalogue shape on a staggered grid. Expected records are
 * joined from the pattern's own values, the shape's record, the element fill and the line; a flag
 * leaves out what sub-version 28 did not store. Drawing tests choose the ellipse, which at equal
 * width and height is a circle of radius 35, so that probe points can be worked out by hand. The
 * shape catalogue has to be registered before the tests run, and the environment takes care of
 * that.
 */
#include "PatternShapes.h"

#include "GdiPExtPolygon.h"
#include "GdiPExtPolygons.h"
#include "PatternTileTestSupport.h"
#include "ShapeCatalogue1.h"

#include <algorithm>
#include <vector>

namespace {

// The catalogue's outlines, so that the ellipse is an ellipse.
class ShapesEnvironment : public PatternKindEnvironment
{
public:
    void SetUp() override
    {
        // The base class's own setup would be skipped without this call, as an override replaces
        // it.
        PatternKindEnvironment::SetUp();
        RegisterShapeCatalogue1();
    }
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new ShapesEnvironment);

constexpr const char *Ext5 = "05 00 00 00 00 00 00 00 A0 01 40";
constexpr const char *Ext70 = "05 00 00 00 00 00 00 00 8C 05 40";
constexpr const char *FirebrickLineHex =
    "09 13 22 22 B2 FF 00 00 00 00 05 00 00 00 00 00 00 00 80 00 40 02 00";
constexpr ARGB Firebrick = 0xFFB22222;

// A new element fill with the salmon-to-tomato blend towards the outside; at sub-version 28
// without the brightness class and the grey flag.
QByteArray SalmonFillBytes(bool Before29)
{
    // The placeholder takes the gradient kind as two hex digits; without the padding a kind below
    // 16 would give half a byte. The second colour, 47 63 FF FF, is low byte first and reads as
    // 0xFFFF6347, which the sub-version 28 test expects.
    QString hex = QStringLiteral("02 01 13 7A A0 FF FF 00 00 00 00 13 47 63 FF FF 00 00 00 00 02 %1"
                                 " 02 00 02 00"
                                 " 02 03 13 00 BF BF FF 00 00 00 00 13 8C E6 F0 FF 00 00 00 00"
                                 " 02 02 13 D3 55 BA FF 00 00 00 00 13 E1 E4 FF FF 00 00 00 00 08 08 08")
                      .arg(static_cast<int>(bfToOuter), 2, 16, QLatin1Char('0'));
    if (!Before29)
        hex += QStringLiteral(" 02 00 08");
    return Hex(hex.toLatin1().constData());
}

// The shape object's own record, as its unit writes it; before sub-version 29 it has no
// TextAllowed (the Boolean after the form number, five floats and Symetrisch).
QByteArray ShapeBytes(TGPExtShapeForm Form, bool Before29)
{
    // The shape's part comes from its own writer and not from fixed bytes, so a change in that
    // format does not show up in the comparisons here.
    QByteArray bytes = Written(TGPExtPolygons(Form));
    if (Before29)
        bytes.remove(static_cast<int>(Form) > 127 ? 3 + 55 + 1 : 2 + 55 + 1, 1);
    return bytes;
}

QByteArray ShapesRecord(TGPExtShapeForm Form, bool Before29)
{
    return Bytes({"02 0C 09", Ext10, Ext10, Ext5, Ext5, "09", Ext70, Ext70, Ext0, "09 08 08"}) +
           ShapeBytes(Form, Before29) + SalmonFillBytes(Before29) + Hex(FirebrickLineHex);
}

std::unique_ptr<TPatternShapes> Ellipses()
{
    auto shapes = std::make_unique<TPatternShapes>();
    shapes->SetShapeForm(esfEllipse);
    return shapes;
}

TEST(PatternShapes, RecordOfTheDefaultsIsByteExact)
{
    EXPECT_EQ(Written(TPatternShapes()).toHex(' '), ShapesRecord(esfHerz01, false).toHex(' '));
    const auto shapes = ExpectRoundTrip<TPatternShapes>(ShapesRecord(esfEllipse, false));
    ASSERT_TRUE(shapes);
    EXPECT_EQ(shapes->ShapeForm(), esfEllipse);
    EXPECT_EQ(Written(*shapes->Clone()), ShapesRecord(esfEllipse, false));
}

TEST(PatternShapes, RecordOfSubVersion28IsRead)
{
    // The loader reads by the version set here, so the scope has to stand before the call.
    TLoadVersionScope scope(CurrentLayoutVersion, 28);
    // Starting at -1 shows that the loader really set the value. Zero bytes left means that the
    // shorter record was used up exactly.
    int64_t left = -1;
    const TPatternPtr pattern = LoadedPattern(ShapesRecord(esfRaute, true), &left);
    EXPECT_EQ(left, 0);
    const auto *shapes = dynamic_cast<TPatternShapes *>(pattern.get());
    ASSERT_NE(shapes, nullptr);
    EXPECT_EQ(shapes->ShapeForm(), esfRaute);
    EXPECT_EQ(shapes->Width(), 70);
    EXPECT_EQ(shapes->Fill()->BlendInfo().Color2(), 0xFFFF6347u);
    EXPECT_EQ(shapes->Line()->Color(), Firebrick);
}

TEST(PatternShapes, NewPatternOutlinesMotifsOnAStaggeredGrid)
{
    auto shapes = Ellipses();
    std::vector<TGPPointF> centres;
    shapes->ForEachMotifCenter(TGPRectF{0, 0, 300, 200}, [&](const TGPPointF &p) { centres.push_back(p); });
    ASSERT_GE(centres.size(), 4u);
    // The first centre is 10 + 70 / 2 = 45. Rows are 70 + 5 = 75 apart, motifs in a row twice
    // that, and every second row is shifted by 75.
    EXPECT_FLOAT_EQ(centres[0].X, 45);
    EXPECT_FLOAT_EQ(centres[0].Y, 45);
    EXPECT_FLOAT_EQ(centres[1].X, 195);
    const auto second =
        std::find_if(centres.begin(), centres.end(), [](const TGPPointF &p) { return p.Y > 45; });
    ASSERT_NE(second, centres.end());
    // This motif's centre is outside the area, but it reaches to -30 + 35 = 5 and so must still be
    // visited.
    EXPECT_FLOAT_EQ(second->X, -30);
    EXPECT_FLOAT_EQ(second->Y, 120);

    TProbeCanvas canvas(300, 200);
    shapes->Draw(canvas.Graphics.get(), canvas.Rect());
    // The outline runs at radius 35 and is smoothed, hence the tolerance. The probe at (77, 77) is
    // 45 from the centre and stays white.
    EXPECT_TRUE(Near(canvas.At(45 + 35, 45), Firebrick, 60));
    EXPECT_TRUE(Near(canvas.At(45, 45 - 35), Firebrick, 60));
    EXPECT_EQ(canvas.At(45 + 32, 45 + 32), 0xFFFFFFFFu);
    EXPECT_NE(canvas.At(45, 45), 0xFFFFFFFFu);
    EXPECT_TRUE(Near(canvas.At(120, 120 + 35), Firebrick, 60));
}

TEST(PatternShapes, AngleTurnsEachMotifInPlace)
{
    auto shapes = Ellipses();
    shapes->SetWidth(70);
    shapes->SetHeight(20);
    shapes->Line()->SetUsed(false);
    shapes->SetFill(ListFill({Red}));
    std::vector<TGPPointF> before, after;
    shapes->ForEachMotifCenter(TGPRectF{0, 0, 300, 200}, [&](const TGPPointF &p) { before.push_back(p); });
    shapes->SetAngle(90);
    shapes->ForEachMotifCenter(TGPRectF{0, 0, 300, 200}, [&](const TGPPointF &p) { after.push_back(p); });
    ASSERT_EQ(before.size(), after.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(before[i].X == after[i].X && before[i].Y == after[i].Y);
    TProbeCanvas canvas(300, 200);
    shapes->Draw(canvas.Graphics.get(), canvas.Rect());
    const TGPPointF c = after[0];
    // Half the width is 35 and half the height 10. After a quarter turn 28 below the centre is
    // inside and 28 to the right is outside; without the turn it would be the other way round.
    EXPECT_EQ(Channel(canvas.At(int(c.X), int(c.Y + 28))), 'r');
    EXPECT_EQ(Channel(canvas.At(int(c.X + 28), int(c.Y))), 'w');
}

TEST(PatternShapes, CentreBlendPutsTheFirstColourInTheCentre)
{
    for (bool reverse : {false, true}) {
        auto shapes = Ellipses();
        shapes->Line()->SetUsed(false);
        shapes->SetFill(ListFill({Red, Green, Blue}));
        shapes->SetBlendCenter(true);
        shapes->SetBlendReverse(reverse);
        TProbeCanvas canvas(300, 200);
        shapes->Draw(canvas.Graphics.get(), canvas.Rect());
        // The centres come from two rows, so each motif must have a blend of its own. The outer
        // probe at 32 of 35 is near the edge and shows the last colour.
        for (const TGPPointF c : {TGPPointF{45, 45}, TGPPointF{195, 45}, TGPPointF{120, 120}}) {
            EXPECT_EQ(Channel(canvas.At(int(c.X), int(c.Y))), reverse ? 'b' : 'r') << c.X << "," << c.Y;
            EXPECT_EQ(Channel(canvas.At(int(c.X + 32), int(c.Y))), reverse ? 'r' : 'b') << c.X << "," << c.Y;
        }
    }
}

TEST(PatternShapes, OneColourBlendFillsPlainlyAndNoLineDrawsNoOutline)
{
    auto shapes = Ellipses();
    shapes->Line()->SetUsed(false);
    // A blend needs two colours; with one, the centre and a point 2 pixels inside the edge must
    // look the same.
    shapes->SetFill(ListFill({Green}));
    shapes->SetBlendCenter(true);
    TProbeCanvas canvas(300, 200);
    shapes->Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_EQ(Channel(canvas.At(45, 45)), 'g');
    EXPECT_EQ(Channel(canvas.At(45 + 33, 45)), 'g');
}

TEST(PatternShapes, SizesOfZeroOrLessDrawNothing)
{
    for (float size : {0.0f, -10.0f}) {
        auto shapes = Ellipses();
        // Only the width is bad, the height stays at 70: one unusable side is enough to draw
        // nothing. The probe is the first motif's centre at the default size.
        shapes->SetWidth(size);
        TProbeCanvas canvas(100, 100);
        shapes->Draw(canvas.Graphics.get(), canvas.Rect());
        EXPECT_EQ(canvas.At(45, 45), 0xFFFFFFFFu);
    }
}

} // namespace
