#pragma once

// Checks shared by the tests of the frames, plaques, planes, braces, arrows and decorative
// stars: part ends at their indices, the extent of the on-curve points, turns about the box
// centre, how far two drawn outlines lie apart, and text bent into a shape.

#include "CatalogueGrid.h"
#include "CatalogueShapeChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace catalogue_figures {

using namespace catalogue_facts;

struct TEnd
{
    int Part;
    TGPPointF P;
};

// Each named part ends exactly at its point.
inline void ExpectEndsAt(const TGPExtPolygon &Outline, const std::vector<TEnd> &Ends)
{
    for (const TEnd &e : Ends) {
        ASSERT_LT(e.Part, Outline.PartCount());
        EXPECT_TRUE(SamePointBits(Outline.Part(e.Part)->Pe(), e.P))
            << "part " << e.Part << " ends at " << Outline.Part(e.Part)->Pe().X << ","
            << Outline.Part(e.Part)->Pe().Y;
    }
}

// Parts 0, 1, ... end at the points in order; the first starts at Start.
inline void ExpectEndsInSequence(TGPExtShapeForm Form, const TGPPointF &Start,
                                 const std::vector<TGPPointF> &Ends)
{
    SCOPED_TRACE(testing::Message() << "shape " << int(Form));
    const auto o = BuildOutline(Form);
    ASSERT_EQ(o->PartCount(), int(Ends.size()));
    EXPECT_TRUE(SamePointBits(o->Part(0)->Ps(), Start));
    std::vector<TEnd> ends;
    for (size_t i = 0; i < Ends.size(); ++i)
        ends.push_back({int(i), Ends[i]});
    ExpectEndsAt(*o, ends);
}

// Corners and smooth joins: the outline turns by at least Corner degrees after each part of
// Corners and by less than Smooth degrees after every other part (a few degrees are what the
// thousandths grid leaves of a smooth join between short parts). Joins after the parts of
// Skip are not looked at.
inline void ExpectCornersOnly(TGPExtShapeForm Form, const std::vector<int> &Corners, double Corner = 10,
                              double Smooth = 3, const std::vector<int> &Skip = {})
{
    SCOPED_TRACE(int(Form));
    const auto o = BuildOutline(Form);
    for (int i = 0; i < o->PartCount(); ++i) {
        const bool corner = std::find(Corners.begin(), Corners.end(), i) != Corners.end();
        if (std::find(Skip.begin(), Skip.end(), i) != Skip.end())
            continue;
        if (corner) {
            EXPECT_GE(catalogue_checks::TurnAfter(*o, i), Corner) << "after part " << i;
        } else {
            EXPECT_LT(catalogue_checks::TurnAfter(*o, i), Smooth) << "after part " << i;
        }
    }
}

struct TExtent
{
    float X0 = 1, X1 = 0, Y0 = 1, Y1 = 0;
};

// Smallest and largest coordinates of the part ends.
inline TExtent EndExtent(const TGPExtPolygon &Outline)
{
    TExtent e;
    for (int i = 0; i < Outline.PartCount(); ++i) {
        const TGPPointF p = Outline.Part(i)->Pe();
        e.X0 = std::min(e.X0, p.X);
        e.X1 = std::max(e.X1, p.X);
        e.Y0 = std::min(e.Y0, p.Y);
        e.Y1 = std::max(e.Y1, p.Y);
    }
    return e;
}

// The drawn outline reaches every side of the box to within Tol.
inline void ExpectReachesSides(TGPExtShapeForm Form, double Tol)
{
    const std::vector<TGPPointF> flat = Flattened(*BuildOutline(Form));
    TExtent e;
    for (const TGPPointF &p : flat) {
        e.X0 = std::min(e.X0, p.X);
        e.X1 = std::max(e.X1, p.X);
        e.Y0 = std::min(e.Y0, p.Y);
        e.Y1 = std::max(e.Y1, p.Y);
    }
    EXPECT_LE(e.X0, Tol) << int(Form);
    EXPECT_GE(e.X1, 1 - Tol) << int(Form);
    EXPECT_LE(e.Y0, Tol) << int(Form);
    EXPECT_GE(e.Y1, 1 - Tol) << int(Form);
}

// Turned clockwise on screen about the box centre by Degrees.
inline catalogue_grid::TMap Turn(double Degrees)
{
    const double a = Degrees * std::numbers::pi / 180, c = std::cos(a), s = std::sin(a);
    return [c, s](const TGPPointF &P) {
        const double dx = P.X - 0.5, dy = P.Y - 0.5;
        return GpPt(float(0.5 + dx * c - dy * s), float(0.5 + dx * s + dy * c));
    };
}

inline TGPPointF Diagonal(const TGPPointF &P)
{
    return GpPt(P.Y, P.X);
}

inline TGPPointF AntiDiagonal(const TGPPointF &P)
{
    return GpPt(1 - P.Y, 1 - P.X);
}

// The largest distance of a point of A's drawn outline, mapped, from B's drawn outline, and
// the other way round.
inline double CrossDeviation(TGPExtShapeForm A, TGPExtShapeForm B, const catalogue_grid::TMap &Map)
{
    const std::vector<TGPPointF> fa = Flattened(*BuildOutline(A)), fb = Flattened(*BuildOutline(B));
    double worst = 0;
    for (const TGPPointF &p : fa)
        worst = std::max(worst, DistanceToPolygon(Map(p), fb));
    std::vector<TGPPointF> mapped;
    for (const TGPPointF &p : fa)
        mapped.push_back(Map(p));
    for (const TGPPointF &p : fb)
        worst = std::max(worst, DistanceToPolygon(p, mapped));
    return worst;
}

struct TSymmetry
{
    TGPExtShapeForm Form;
    catalogue_grid::TMap Map;
    double Tol;
};

// Every stated symmetry holds on the drawn outline to within its tolerance plus 0.001.
inline void ExpectSymmetries(const std::vector<TSymmetry> &Table)
{
    for (const TSymmetry &s : Table)
        EXPECT_LE(catalogue_grid::MapDeviation(s.Form, s.Map), s.Tol + 0.001) << "shape " << int(s.Form);
}

// A grid of lines over the text rectangle bent into the shape in a 200 x 120 target: every
// point of the result lies in the target.
inline void ExpectBentTextInBox(TGPExtShapeForm Form)
{
    SCOPED_TRACE(int(Form));
    const auto o = BuildOutline(Form);
    const TGPRectF target{10, 20, 200, 120};
    const TGPRectF &r = o->InnerRect();
    const TGPRectF text{target.X + r.X * target.Width, target.Y + r.Y * target.Height, r.Width * target.Width,
                        r.Height * target.Height};
    TShapePath source, out;
    for (int i = 0; i <= 8; ++i) {
        const float x = text.X + text.Width * float(i) / 8, y = text.Y + text.Height * float(i) / 8;
        const TGPPointF across[] = {{text.X, y}, {text.X + text.Width, y}};
        const TGPPointF down[] = {{x, text.Y}, {x, text.Y + text.Height}};
        source.StartFigure();
        source.AddLines(across, 2);
        source.StartFigure();
        source.AddLines(down, 2);
    }
    ASSERT_TRUE(o->DeformPath(target, source, out));
    const std::vector<TGPPointF> points = out.Points();
    ASSERT_FALSE(points.empty());
    for (const TGPPointF &p : points) {
        EXPECT_GE(p.X, target.X - 0.01f);
        EXPECT_LE(p.X, target.X + target.Width + 0.01f);
        EXPECT_GE(p.Y, target.Y - 0.01f);
        EXPECT_LE(p.Y, target.Y + target.Height + 0.01f);
    }
}

} // namespace catalogue_figures
