/*
 * Compares the catalogue shapes with tables of expected facts, then sweeps the range of form
 * values for shapes that the tables do not mention. Coordinates are fractions of a unit box with y
 * growing downwards. Forms with one outline go through BuildOutline and CheckFacts, while forms
 * with several go through BuildShape and CheckShapeFacts, which calls CheckOutlineOfShape per
 * outline and then tests the outlines against each other. IsAwaitingBuilder and IsMultiOutlineForm
 * decide which values a sweep skips, so a new builder usually needs both the awaiting list and a
 * facts table updated. Two disabled tests draw the same shapes into PNG sheets for checking by
 * eye.
 */
#include "CatalogueFacts.h"
#include "CatalogueShapeFacts.h"

#include "../ShapeGuiEnvironment.h"
#include "GdiPStuff.h"
#include "MyGDIPOBJ.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

using namespace catalogue_facts;
using namespace catalogue_shape_facts;

namespace {

class CatalogueCheckTest : public testing::Test
{
protected:
    // Runs once before the first test of the suite, so the tests share one registration and none
    // of them may rely on an unregistered catalogue.
    static void SetUpTestSuite() { RegisterShapeCatalogue1(); }
};

// Recognises the unit square drawn as four lines clockwise from the top-left corner. Types, starts
// and ends must all match, so a real shape that merely has four parts is not taken for the
// placeholder.
bool IsPlaceholder(const TGPExtPolygons &Shape)
{
    if (Shape.PolygonCount() != 1)
        return false;
    const TGPExtPolygon &o = *Shape.Polygon(0);
    if (o.PartCount() != 4)
        return false;
    const TGPPointF corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The modulo closes the square: for i = 3 the expected end is corners[0], the point where part
    // 0 starts.
    for (int i = 0; i < 4; ++i)
        if (o.Part(i)->PartType() != pptLine || !SamePointBits(o.Part(i)->Ps(), corners[i]) ||
            !SamePointBits(o.Part(i)->Pe(), corners[(i + 1) % 4]))
            return false;
    return true;
}

// Tol widens the box on all four sides. The default of 0 demands exact containment, and a NaN
// coordinate fails because each comparison with it is false.
bool InBox(const TGPPointF &P, float Tol = 0)
{
    return P.X >= -Tol && P.X <= 1 + Tol && P.Y >= -Tol && P.Y <= 1 + Tol;
}

// Checks one single-outline form against its row: part kinds, joins, winding, extent, edge lists,
// text rectangle and independence from the alter values. It returns void because the ASSERT macros
// need that, and a failed ASSERT leaves only this function, so the caller goes on with the next
// row.
void CheckFacts(const TOutlineFacts &F)
{
    const auto o = BuildOutline(F.Form);
    const std::string kinds = ExpandKinds(F.Kinds);
    const int n = o->PartCount();
    // The counts must agree before the loop below, which indexes kinds by part number.
    ASSERT_EQ(n, int(kinds.size()));
    for (int i = 0; i < n; ++i) {
        const char kind = kinds[size_t(i)];
        // L stands for a line and Q for a three-point Bezier; any other letter is taken as a
        // four-point one.
        const TGPPolyPartType expected = kind == 'L' ? pptLine : kind == 'Q' ? pptBezier3 : pptBezier4;
        EXPECT_EQ(o->Part(i)->PartType(), expected) << "part " << i;
    }

    // Closed by its own parts: each part starts exactly where the one before it ends.
    for (int i = 0; i < n; ++i) {
        // The modulo also compares the last part's end with the first part's start, so the closing
        // join is tested like the others.
        const bool joined = SamePointBits(o->Part(i)->Pe(), o->Part((i + 1) % n)->Ps());
        // The comparison works both ways: a listed gap that has been closed fails just like an
        // unlisted one. A negative gap index means no gap, since it equals no i.
        EXPECT_EQ(joined, i != F.GapAfter && i != F.SecondGapAfter) << "after part " << i;
    }

    // Winding and extent are measured on the flattened curve, because control points need not lie
    // on the outline.
    const std::vector<TGPPointF> flat = Flattened(*o);
    const double area = SignedArea(flat);
    // An area close to zero has no dependable sign, so this lower limit gives the winding test
    // below its meaning.
    EXPECT_GT(std::fabs(area), 1e-3);
    // In this catalogue a positive area means clockwise as seen on screen.
    EXPECT_EQ(area > 0, F.Turn == Clockwise) << "area " << area;
    // Flattening computes new points, so rounding is allowed for here; the stored points below get
    // no such tolerance.
    for (const TGPPointF &p : flat)
        EXPECT_TRUE(InBox(p, 1e-6f)) << "curve at " << p.X << "," << p.Y;

    for (int i = 0; i < n; ++i) {
        const auto points = PartPoints(*o->Part(i));
        for (size_t k = 0; k < points.size(); ++k) {
            // The first and last points of a part lie on the outline and must be inside the box in
            // every case. Inner control points may lie outside it only when the row sets
            // ControlsLeaveBox.
            const bool end = k == 0 || k + 1 == points.size();
            if (end || !F.ControlsLeaveBox) {
                EXPECT_TRUE(InBox(points[k])) << "part " << i << " point " << k;
            }
        }
    }

    EXPECT_EQ(o->DeformKind(), F.Deform);
    EXPECT_EQ(o->TLParts(), F.Top);
    EXPECT_EQ(o->RLParts(), F.Right);
    EXPECT_EQ(o->BLParts(), F.Bottom);
    EXPECT_EQ(o->LLParts(), F.Left);
    // The lists hold part indices, so an entry outside 0 to n - 1 would address a part that does
    // not exist.
    for (const TIntegerDynArray *list : {&o->TLParts(), &o->RLParts(), &o->BLParts(), &o->LLParts()})
        for (int32_t i : *list)
            EXPECT_TRUE(i >= 0 && i < n);

    const TGPRectF &r = o->InnerRect();
    EXPECT_TRUE(SameBits(r.X, F.Text.X) && SameBits(r.Y, F.Text.Y) && SameBits(r.Width, F.Text.W) &&
                SameBits(r.Height, F.Text.H))
        << r.X << ", " << r.Y << ", " << r.Width << ", " << r.Height;
    // The stored position must not be negative, while the far edges get a small tolerance because
    // X + Width is a rounded sum.
    EXPECT_TRUE(r.X >= 0 && r.Y >= 0 && r.X + r.Width <= 1 + 1e-6f && r.Y + r.Height <= 1 + 1e-6f);
    // A text width of 0 in the row is how the table says that the form takes no text.
    EXPECT_EQ(TGPExtPolygons(F.Form).TextAllowed(), F.Text.W > 0);

    // The alter values do not reach a fixed shape: a second build is the same, bit for bit.
    ExpectSameOutline(*o, *BuildOutline(F.Form, 0.73f));
    // Constructs the outline directly with another set of arguments, so the independence is shown
    // for more than the one value passed through BuildOutline.
    ExpectSameOutline(*o, *std::make_unique<TGPExtPolygon>(nullptr, F.Form, 0, 0.5f, 1, 0.1f));
}

bool SameRect(const TGPRectF &R, const TTextRect &T)
{
    return SameBits(R.X, T.X) && SameBits(R.Y, T.Y) && SameBits(R.Width, T.W) && SameBits(R.Height, T.H);
}

// Compares part types and start points only, which is a looser test than IsPlaceholder and works
// on a single outline instead of a whole shape.
bool IsPlainRectangle(const TGPExtPolygon &O)
{
    if (O.PartCount() != 4)
        return false;
    const TGPPointF corners[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        if (O.Part(i)->PartType() != pptLine || !SamePointBits(O.Part(i)->Ps(), corners[i]))
            return false;
    return true;
}

void CheckOutlineOfShape(const TGPExtPolygons &Shape, int I, const TShapeOutline &F)
{
    SCOPED_TRACE(testing::Message() << "outline " << I + 1);
    const TGPExtPolygon &o = *Shape.Polygon(I);
    const std::string kinds = ExpandKinds(F.Kinds);
    const int n = o.PartCount();
    ASSERT_EQ(n, int(kinds.size()));
    for (int i = 0; i < n; ++i) {
        // Only lines and four-point Beziers are expected here; there is no letter for a
        // three-point curve as in CheckFacts.
        EXPECT_EQ(o.Part(i)->PartType(), kinds[size_t(i)] == 'L' ? pptLine : pptBezier4) << "part " << i;
        EXPECT_TRUE(SamePointBits(o.Part(i)->Pe(), o.Part((i + 1) % n)->Ps())) << "after part " << i;
        const std::vector<TGPPointF> points = PartPoints(*o.Part(i));
        // Becomes true once a point differs from the part's first one. A part whose points all
        // coincide would draw nothing and give no direction for a corner or an arrow.
        bool moves = false;
        for (const TGPPointF &p : points) {
            EXPECT_TRUE(InBox(p)) << "part " << i << ": " << p.X << "," << p.Y;
            moves = moves || !SamePointBits(p, points.front());
        }
        EXPECT_TRUE(moves) << "part " << i << " has no length";
    }
    EXPECT_EQ(o.DeformKind(), edkNone);
    EXPECT_TRUE(o.TLParts().empty() && o.RLParts().empty() && o.BLParts().empty() && o.LLParts().empty());
    // Text belongs to the first outline, whose rectangle CheckShapeFacts compares with the row;
    // the later outlines must carry NoText.
    if (I > 0) {
        EXPECT_TRUE(SameRect(o.InnerRect(), NoText));
    }
    // The path is built at the shape's scale as the outline is appended.
    EXPECT_GT(o.Path().Count(), n);
    EXPECT_GT(o.Bounds().Width, 0);
    const std::vector<TGPPointF> flat = Flattened(o);
    EXPECT_EQ(ProperCrossings(flat), 0);
    EXPECT_EQ(Depth(Shape, I), F.Depth);
    // Winding alternates with depth: outlines at depth 0 or 2 must have a positive area, one at
    // depth 1 a negative area. A hole therefore runs against the outline around it.
    EXPECT_EQ(SignedArea(flat) > 0, F.Depth % 2 == 0) << "area " << SignedArea(flat);
}

// Checks a form with several outlines as a whole, then each outline, then each pair of outlines.
// Last, it builds the form again in an object with other settings and expects identical outlines.
void CheckShapeFacts(const TShapeFacts &F)
{
    const auto shape = BuildShape(F.Form);
    const int count = int(F.Outlines.size());
    ASSERT_EQ(shape->PolygonCount(), count);
    // After building, the current outline must be the one appended last.
    EXPECT_EQ(shape->Current(), shape->Polygon(count - 1));
    EXPECT_EQ(shape->ClipForm(), F.Form);
    EXPECT_EQ(shape->TextAllowed(), F.TextAllowed);
    // Tests the row against itself: the flag and the text width are entered separately and must
    // tell the same story.
    EXPECT_EQ(F.TextAllowed, F.Text.W > 0);
    EXPECT_FALSE(shape->CanDeform());
    EXPECT_TRUE(SameRect(shape->Polygon(0)->InnerRect(), F.Text));
    EXPECT_TRUE(SameRect(shape->TextRect(), F.Text));
    // Points are pooled over the outlines because a single outline need not touch all four sides;
    // only the shape as a whole has to.
    std::vector<TGPPointF> all;
    for (int i = 0; i < count; ++i) {
        CheckOutlineOfShape(*shape, i, F.Outlines[size_t(i)]);
        const std::vector<TGPPointF> points = AllPoints(*shape->Polygon(i));
        all.insert(all.end(), points.begin(), points.end());
    }
    if (F.ReachesEverySide)
        ExpectReachesEverySide(all);
    // Visits each unordered pair once. With three outlines these are 0-1, 0-2 and 1-2; crossings
    // of an outline with itself are tested in CheckOutlineOfShape.
    for (int i = 0; i < count; ++i)
        for (int j = i + 1; j < count; ++j) {
            EXPECT_EQ(CrossingsBetween(Flattened(*shape->Polygon(i)), Flattened(*shape->Polygon(j))), 0)
                << "outlines " << i + 1 << " and " << j + 1;
        }

    // Neither the alter values nor what was built before reach a fixed shape.
    TGPExtPolygons other;
    // The settings have to be made before Add, as they could not influence the build afterwards.
    // The text flag starts as the opposite of the expected one, so the check below passes only if
    // Add sets it.
    other.SetSymetrisch(false);
    other.SetAltValue1(73);
    other.SetAltValue2(0);
    other.SetAltValue3(100);
    other.SetTextAllowed(!F.TextAllowed);
    other.Add(F.Form);
    // Stops here on a different count, since the loop below uses the same index in both shapes.
    ASSERT_EQ(other.PolygonCount(), count);
    EXPECT_EQ(other.TextAllowed(), F.TextAllowed);
    for (int i = 0; i < count; ++i)
        ExpectSameOutline(*shape->Polygon(i), *other.Polygon(i));
}

// Later lists narrower, so that a part on two lists shows both colours.
void DrawEdgeLists(TGPGraphics &G, const TGPExtPolygon &O, const TGPRectF &Rect)
{
    const ARGB colours[] = {0xFFDC1E1E, 0xFF14A028, 0xFF1E46E6, 0xFFF08C00};
    const std::unique_ptr<TGPGraphicsPath> edges[] = {O.GetTLPath(Rect), O.GetRLPath(Rect), O.GetBLPath(Rect),
                                                      O.GetLLPath(Rect)};
    for (int k = 0; k < 4; ++k) {
        // The widths come out as 8, 6, 4 and 2 for k = 0 to 3, so each later stroke leaves the
        // border of an earlier one visible.
        TGPPen pen(colours[k], float(8 - 2 * k));
        pen.SetLineCap(LineCapRound, LineCapRound, DashCapRound);
        pen.SetLineJoin(LineJoinRound); // brace tips are cusps
        // A path getter may return null, in which case there is no stroke for that edge.
        if (edges[k])
            G.DrawPath(&pen, edges[k].get());
    }
}

// Draws an arrow of fixed length, 26 pixels, from From in the direction of Towards. The distance
// between the two points does not change its size.
void DrawArrow(TGPGraphics &G, const TGPPen &Pen, const TGPPointF &From, const TGPPointF &Towards)
{
    const float dx = Towards.X - From.X, dy = Towards.Y - From.Y, len = std::hypot(dx, dy);
    // Coinciding points have no direction, and dividing by len would give NaN coordinates.
    if (len <= 0)
        return;
    const float ux = dx / len, uy = dy / len;
    const TGPPointF tip{From.X + ux * 26, From.Y + uy * 26};
    G.DrawLine(&Pen, From, tip);
    // The barbs end 8 pixels back from the tip and 5 to either side, with (-uy, ux) as the
    // perpendicular. From (0, 0) towards (100, 0) the tip is (26, 0) and the barbs end at (18, 5)
    // and (18, -5).
    G.DrawLine(&Pen, tip, TGPPointF{tip.X - ux * 8 - uy * 5, tip.Y - uy * 8 + ux * 5});
    G.DrawLine(&Pen, tip, TGPPointF{tip.X - ux * 8 + uy * 5, tip.Y - uy * 8 - ux * 5});
}

} // namespace

TEST_F(CatalogueCheckTest, EveryOutlineKeepsItsFacts)
{
    for (const TOutlineFacts &f : OutlineFacts()) {
        SCOPED_TRACE(testing::Message() << "shape " << int(f.Form));
        CheckFacts(f);
    }
}

// The hollow lenses are kept as drawn: their inner half ellipse leaves each tip flatter
// than the outer arc arrives, so the two cross within 0.01 of the tips. The thorn sun runs
// back over itself by about 0.001 in its valleys; its own test checks where.
TEST_F(CatalogueCheckTest, FlattenedOutlinesDoNotCrossThemselves)
{
    for (const TOutlineFacts &f : OutlineFacts())
        if (f.Form != esfForm16 && f.Form != esfForm17 && f.Form != esfSonne3) {
            EXPECT_EQ(ProperCrossings(Flattened(*BuildOutline(f.Form))), 0) << "shape " << int(f.Form);
        }
}

TEST_F(CatalogueCheckTest, KindListsExpand)
{
    // A count repeats the letter or bracketed group after it, and spaces drop out: 3C gives CCC,
    // the group LCCC comes twice, then the single L.
    EXPECT_EQ(ExpandKinds("2(L 3C) L"), "LCCCLCCCL");
    EXPECT_EQ(ExpandKinds("12L"), std::string(12, 'L'));
}

// Builds every value through the shape object and names those that still give the
// placeholder rectangle.
TEST_F(CatalogueCheckTest, SweepNamesTheValuesAwaitingABuilder)
{
    std::set<int32_t> placeholders, expected;
    // Casts each integer in the range to the enum, which relies on the form values being
    // consecutive.
    for (int32_t v = esfRectangle; v <= esfSchneeflocke4; ++v) {
        TGPExtPolygons shape;
        shape.Add(static_cast<TGPExtShapeForm>(v));
        ASSERT_GE(shape.PolygonCount(), 1) << v;
        // The rectangle form really is this square, so it is left out; otherwise it would be
        // reported as a missing entry.
        if (v != esfRectangle && IsPlaceholder(shape))
            placeholders.insert(v);
        if (IsAwaitingBuilder(v))
            expected.insert(v);
    }
    std::vector<int32_t> built, missing;
    // set_difference needs sorted input, which std::set provides. With expected {5, 6} and
    // placeholders {6, 7}, built becomes {5} and missing becomes {7}, so each direction of
    // mismatch gets its own message.
    std::set_difference(expected.begin(), expected.end(), placeholders.begin(), placeholders.end(),
                        std::back_inserter(built));
    std::set_difference(placeholders.begin(), placeholders.end(), expected.begin(), expected.end(),
                        std::back_inserter(missing));
    EXPECT_TRUE(built.empty()) << "built now, take out of the list: " << testing::PrintToString(built);
    EXPECT_TRUE(missing.empty()) << "placeholder but not listed: " << testing::PrintToString(missing);
}

// The rules that hold for every single-outline value with a builder, facts or not: closed
// but for a listed gap, valid edge indices, a text rectangle inside the box, and the same
// outline from the same alter values.
TEST_F(CatalogueCheckTest, EveryBuiltOutlineIsClosedAndRepeatable)
{
    // A multiset, so that a form with two gaps is entered twice and count(v) gives the number of
    // open joins to expect.
    std::multiset<int32_t> gaps;
    for (const TOutlineFacts &f : OutlineFacts())
        for (int32_t after : {f.GapAfter, f.SecondGapAfter})
            if (after >= 0)
                gaps.insert(f.Form);
    int checked = 0;
    for (int32_t v = esfRectangle; v <= esfSchneeflocke4; ++v) {
        const auto form = static_cast<TGPExtShapeForm>(v);
        // These values give only a rectangle when built as a single outline, so checking them
        // would say nothing about their real shape.
        if (IsAwaitingBuilder(v) || TGPExtPolygon::IsMultiOutlineForm(form))
            continue;
        SCOPED_TRACE(testing::Message() << "shape " << v);
        ++checked;
        const auto o = BuildOutline(form);
        const int n = o->PartCount();
        ASSERT_GT(n, 1);
        int open = 0;
        for (int i = 0; i < n; ++i) {
            EXPECT_NE(o->Part(i)->PartType(), pptCurve);
            const TGPPointF a = o->Part(i)->Pe(), b = o->Part((i + 1) % n)->Ps();
            // Joins are compared with a tolerance here, unlike the exact test in CheckFacts,
            // because this sweep also covers forms without a row of facts.
            if (std::fabs(a.X - b.X) > 1e-5f || std::fabs(a.Y - b.Y) > 1e-5f)
                ++open;
        }
        EXPECT_EQ(open, int(gaps.count(v)));
        for (const TIntegerDynArray *list : {&o->TLParts(), &o->RLParts(), &o->BLParts(), &o->LLParts()})
            for (int32_t i : *list)
                EXPECT_TRUE(i >= 0 && i < n);
        const TGPRectF &r = o->InnerRect();
        EXPECT_TRUE(r.X >= -1e-5f && r.Y >= -1e-5f && r.X + r.Width <= 1 + 1e-5f &&
                    r.Y + r.Height <= 1 + 1e-5f);
        ExpectSameOutline(*o, *BuildOutline(form));
    }
    // Guards against a sweep that passes because it skipped too much: at least 243 forms must have
    // been checked.
    EXPECT_GE(checked, 157 + 48 + 38);
}

// Every value from 159 on whose builder makes a single outline has a row of facts.
TEST_F(CatalogueCheckTest, EveryBuiltSingleOutlineHasFacts)
{
    std::set<int32_t> rows;
    for (const TOutlineFacts &f : OutlineFacts())
        rows.insert(f.Form);
    for (int32_t v = 159; v <= esfSchneeflocke4; ++v) {
        if (IsAwaitingBuilder(v) || TGPExtPolygon::IsMultiOutlineForm(static_cast<TGPExtShapeForm>(v)))
            continue;
        EXPECT_TRUE(rows.count(v)) << "no facts for shape " << v;
    }
}

TEST_F(CatalogueCheckTest, EveryShapeOfSeveralOutlinesKeepsItsFacts)
{
    for (const TShapeFacts &f : ShapeFacts()) {
        SCOPED_TRACE(testing::Message() << "shape " << int(f.Form));
        CheckShapeFacts(f);
    }
}

// Every multi-outline value with a builder has a row of facts, and the outline constructor
// still gives the rectangle for each of them: only the shape object builds them.
TEST_F(CatalogueCheckTest, EveryBuiltShapeOfSeveralOutlinesHasFacts)
{
    int built = 0;
    // Runs up to esfMaxForm, further than the sweeps over single outlines, so multi-outline values
    // beyond esfSchneeflocke4 are covered as well.
    for (int32_t v = esfRectangle; v < esfMaxForm; ++v) {
        const auto form = static_cast<TGPExtShapeForm>(v);
        if (!TGPExtPolygon::IsMultiOutlineForm(form))
            continue;
        EXPECT_TRUE(IsPlainRectangle(*BuildOutline(form))) << v;
        if (IsAwaitingBuilder(v))
            continue;
        ++built;
        EXPECT_TRUE(FindShapeFacts(form)) << "no facts for shape " << v;
    }
    // The lookup above finds built forms without a row; the equal count finds the reverse, a row
    // that is a duplicate or belongs to no built form.
    EXPECT_EQ(built, int(ShapeFacts().size()));
}

// Holds two tables against each other and against the built shape, so an error made in only one of
// them shows up.
TEST_F(CatalogueCheckTest, ValuesOfSeveralOutlinesFromTheirTable)
{
    for (const TValueRow &row : MultiOutlineValues()) {
        EXPECT_TRUE(TGPExtPolygon::IsMultiOutlineForm(row.Form)) << int(row.Form);
        if (IsAwaitingBuilder(row.Form))
            continue;
        SCOPED_TRACE(int(row.Form));
        const auto shape = BuildShape(row.Form);
        EXPECT_EQ(shape->PolygonCount(), row.Outlines);
        EXPECT_EQ(shape->TextAllowed(), row.Text);
        EXPECT_TRUE(SameRect(shape->Polygon(0)->InnerRect(), row.Inner));
        const TShapeFacts *facts = FindShapeFacts(row.Form);
        // Stops before the pointer is used, since a form may have no row.
        ASSERT_TRUE(facts);
        EXPECT_EQ(int(facts->Outlines.size()), row.Outlines);
        EXPECT_TRUE(facts->ReachesEverySide);
    }
}

TEST_F(CatalogueCheckTest, FillProbesOfShapesOfSeveralOutlines)
{
    // Tests single points of the filled shape, which shows whether a hole is really open,
    // something the outline checks do not state directly.
    for (const TFillProbe &p : FillProbes()) {
        if (IsAwaitingBuilder(p.Form))
            continue;
        EXPECT_EQ(IsFilled(*BuildShape(p.Form), p.X, p.Y), p.Filled)
            << "shape " << int(p.Form) << ", " << p.What << " at " << p.X << "," << p.Y;
    }
}

// Building onto a shape that holds outlines appends; the shape becomes the user's own.
TEST_F(CatalogueCheckTest, ShapeOfSeveralOutlinesAppendsToWhatTheShapeHolds)
{
    for (const TShapeFacts &f : ShapeFacts()) {
        SCOPED_TRACE(int(f.Form));
        TGPExtPolygons shape(esfEllipse);
        // The address is kept so that the check after Add can tell the original outline from a
        // newly made equal one.
        TGPExtPolygon *ellipse = shape.Polygon(0);
        shape.Add(f.Form);
        ASSERT_EQ(shape.PolygonCount(), 1 + int(f.Outlines.size()));
        EXPECT_EQ(shape.Polygon(0), ellipse);
        EXPECT_EQ(shape.Current(), shape.Polygon(shape.PolygonCount() - 1));
        // BuildShape alone leaves the form's own value in ClipForm, as CheckShapeFacts expects;
        // adding to an existing outline must change it to esfUserForm.
        EXPECT_EQ(shape.ClipForm(), esfUserForm);
        EXPECT_EQ(shape.TextAllowed(), f.TextAllowed);
        const auto alone = BuildShape(f.Form);
        // The ellipse holds index 0, so outline i of the form built alone sits at i + 1 here.
        for (int i = 0; i < alone->PolygonCount(); ++i)
            ExpectSameOutline(*alone->Polygon(i), *shape.Polygon(i + 1));
    }
}

// Writes one PNG per group of builders into the folder named by ZV_CONTACT_SHEETS: each
// member large with its value, filled even-odd and outlined, part ends marked, the start
// point with an arrow along the first part, the edge lists (top red, right green, bottom
// blue, left orange) and the text rectangle (dashed). Run with --gtest_also_run_disabled_tests.
TEST_F(CatalogueCheckTest, DISABLED_WriteContactSheets)
{
    // An unset variable gives an empty string, which stops the test before anything is written.
    const QString folder = qEnvironmentVariable("ZV_CONTACT_SHEETS");
    ASSERT_FALSE(folder.isEmpty()) << "set ZV_CONTACT_SHEETS to a folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    InitGdiPStuff(); // finds the PNG encoder
    constexpr int Columns = 4, Cell = 420, Margin = 30;
    for (const TContactSheet &sheet : ContactSheets()) {
        // Rounds up to whole rows: 9 forms in 4 columns give (9 + 3) / 4 = 3.
        const int rows = (int(sheet.Forms.size()) + Columns - 1) / Columns;
        TGPBitmap bitmap(Columns * Cell, rows * Cell, PixelFormat32bppARGB);
        {
            // The inner block ends the life of the graphics object before the bitmap is saved.
            TMyGraphics g(&bitmap);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.Clear(0xFFFFFFFF);
            TGPSolidBrush fill(0xFF9AD0EC);
            TGPSolidBrush ends(0xFF0040C0);
            TGPPen outline(0xFF000000, 2);
            outline.SetLineJoin(LineJoinRound); // no miter spikes at the cusps
            // A thick band under the outline; where an outline runs back over itself it must
            // stay a band, without a spike.
            TGPPen thick(0x60E05000, 14);
            thick.SetLineJoin(LineJoinRound);
            TGPPen box(0xFFC0C0C0, 1);
            TGPPen text(0xFF7800A0, 2);
            text.SetDashStyle(DashStyleDash);
            TGPSolidBrush start(0xFFC80078);
            TGPPen arrow(0xFFC80078, 3);
            const TGPFont label(QStringLiteral("DejaVu Sans"), 18, FontStyleRegular, UnitPixel);
            for (size_t i = 0; i < sheet.Forms.size(); ++i) {
                // Row and column follow from i: for i = 5 both are 1, so the drawing area starts
                // at 420 + 30 = 450 in x and y and is 360 pixels wide.
                const float x = float(int(i) % Columns * Cell + Margin),
                            y = float(int(i) / Columns * Cell + Margin);
                const float size = Cell - 2 * Margin;
                const TGPRectF rect{x, y, size, size};
                g.DrawRectangle(&box, rect);
                const auto o = BuildOutline(sheet.Forms[i]);
                TGPGraphicsPath path(FillModeAlternate);
                o->AddPath(&path, rect);
                g.FillPath(&fill, &path);
                // The pen colour is partly transparent, so the fill stays visible under the band.
                // The order matters: the thin outline and the edge lists must come later to lie on
                // top.
                g.DrawPath(&thick, &path);
                g.DrawPath(&outline, &path);
                DrawEdgeLists(g, *o, rect);
                // Maps a point of the unit box into the cell: (0.5, 0.5) lands in the middle of
                // rect.
                const auto at = [&](const TGPPointF &P) { return TGPPointF{x + P.X * size, y + P.Y * size}; };
                for (int p = 0; p < o->PartCount(); ++p) {
                    const TGPPointF e = at(o->Part(p)->Pe());
                    g.FillEllipse(&ends, TGPRectF{e.X - 4, e.Y - 4, 8, 8});
                }
                const TGPRectF &r = o->InnerRect();
                g.DrawRectangle(&text,
                                TGPRectF{x + r.X * size, y + r.Y * size, r.Width * size, r.Height * size});
                // For a line the second point is its end, for a curve its first control point, so
                // the arrow shows the starting direction. If the two points coincide, DrawArrow
                // draws nothing.
                const std::vector<TGPPointF> first = PartPoints(*o->Part(0));
                const TGPPointF s = at(first[0]);
                g.FillEllipse(&start, TGPRectF{s.X - 6, s.Y - 6, 12, 12});
                DrawArrow(g, arrow, s, at(first[1]));
                g.DrawString(QString::number(int(sheet.Forms[i])), &label, 0xFF000000, x, y - Margin + 4,
                             StringAlignmentNear, StringAlignmentNear);
            }
        }
        const QString file = QDir(folder).filePath(QString::fromLatin1(sheet.Name) + ".png");
        // An EXPECT, so one sheet that cannot be saved does not keep the remaining ones from being
        // written.
        EXPECT_EQ(SaveBitmapByExt(file, &bitmap), Ok) << file.toStdString();
    }
}

// The shapes of several outlines on sheets of their own, as the other sheets show them: each
// outline's part ends, its start with an arrow along its first part and its number beside
// the start; the first outline's text rectangle dashed.
TEST_F(CatalogueCheckTest, DISABLED_WriteShapeContactSheets)
{
    const QString folder = qEnvironmentVariable("ZV_CONTACT_SHEETS");
    ASSERT_FALSE(folder.isEmpty()) << "set ZV_CONTACT_SHEETS to a folder";
    ASSERT_TRUE(QDir().mkpath(folder));
    InitGdiPStuff();
    constexpr int Columns = 4, Cell = 420, Margin = 30;
    for (const TContactSheet &sheet : ShapeContactSheets()) {
        const int rows = (int(sheet.Forms.size()) + Columns - 1) / Columns;
        TGPBitmap bitmap(Columns * Cell, rows * Cell, PixelFormat32bppARGB);
        {
            TMyGraphics g(&bitmap);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.Clear(0xFFFFFFFF);
            TGPSolidBrush fill(0xFF9AD0EC);
            TGPSolidBrush ends(0xFF0040C0);
            TGPPen outline(0xFF000000, 2);
            outline.SetLineJoin(LineJoinRound);
            TGPPen box(0xFFC0C0C0, 1);
            TGPPen text(0xFF7800A0, 2);
            text.SetDashStyle(DashStyleDash);
            TGPSolidBrush start(0xFFC80078);
            TGPPen arrow(0xFFC80078, 3);
            const TGPFont label(QStringLiteral("DejaVu Sans"), 18, FontStyleRegular, UnitPixel);
            const TGPFont small(QStringLiteral("DejaVu Sans"), 12, FontStyleRegular, UnitPixel);
            for (size_t i = 0; i < sheet.Forms.size(); ++i) {
                const float x = float(int(i) % Columns * Cell + Margin),
                            y = float(int(i) / Columns * Cell + Margin);
                const float size = Cell - 2 * Margin;
                const TGPRectF rect{x, y, size, size};
                g.DrawRectangle(&box, rect);
                const auto shape = BuildShape(sheet.Forms[i]);
                TGPGraphicsPath path(FillModeAlternate);
                // Puts the outlines of the shape into one path, so the alternate fill mode can
                // leave nested outlines open as holes. Filling them one by one would cover the
                // holes.
                shape->GetPath(&path, rect);
                g.FillPath(&fill, &path);
                g.DrawPath(&outline, &path);
                const auto at = [&](const TGPPointF &P) { return TGPPointF{x + P.X * size, y + P.Y * size}; };
                for (int k = 0; k < shape->PolygonCount(); ++k) {
                    const TGPExtPolygon &o = *shape->Polygon(k);
                    for (int p = 0; p < o.PartCount(); ++p) {
                        const TGPPointF e = at(o.Part(p)->Pe());
                        g.FillEllipse(&ends, TGPRectF{e.X - 3, e.Y - 3, 6, 6});
                    }
                    const std::vector<TGPPointF> first = PartPoints(*o.Part(0));
                    const TGPPointF s = at(first[0]);
                    g.FillEllipse(&start, TGPRectF{s.X - 5, s.Y - 5, 10, 10});
                    DrawArrow(g, arrow, s, at(first[1]));
                    // The numbers start at 1, like those in the failure messages of
                    // CheckShapeFacts, so a message can be matched to the sheet.
                    g.DrawString(QString::number(k + 1), &small, 0xFFC80078, s.X + 6, s.Y + 2,
                                 StringAlignmentNear, StringAlignmentNear);
                }
                // Only the first outline carries a text rectangle; CheckOutlineOfShape demands
                // NoText for the others.
                const TGPRectF &r = shape->Polygon(0)->InnerRect();
                g.DrawRectangle(&text,
                                TGPRectF{x + r.X * size, y + r.Y * size, r.Width * size, r.Height * size});
                g.DrawString(QString::number(int(sheet.Forms[i])), &label, 0xFF000000, x, y - Margin + 4,
                             StringAlignmentNear, StringAlignmentNear);
            }
        }
        const QString file = QDir(folder).filePath(QString::fromLatin1(sheet.Name) + ".png");
        EXPECT_EQ(SaveBitmapByExt(file, &bitmap), Ok) << file.toStdString();
    }
}
