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

// The symmetries the catalogue states for its frames, badges, banners, plaques, planes,
// braces, arrows, heart and decorative stars: each drawn outline mapped lies within the
// tolerance (plus 0.001) of itself.
inline const std::vector<TSymmetry> &StatedSymmetries()
{
    using catalogue_checks::HalfTurn;
    using catalogue_checks::MirrorX;
    using catalogue_checks::MirrorY;
    using catalogue_checks::QuarterTurn;
    static const std::vector<TSymmetry> table = {
        {esfRahmen01, MirrorX, 0.007},
        {esfRahmen01, MirrorY, 0.007},
        {esfAbzeichen01, MirrorX, 0.014},
        {esfAbzeichen02, MirrorX, 0.009},
        {esfAbzeichen03, MirrorX, 0.014},
        {esfAbzeichen04, MirrorX, 0.011},
        {esfAbzeichen05, MirrorX, 0.006},
        {esfAbzeichen06, MirrorX, 0.009},
        {esfAbzeichen07, MirrorX, 0.004},
        {esfBanner03, HalfTurn, 0.021},

        {esfSchild03, MirrorX, 0.001},
        {esfSchild04, MirrorX, 0.003},
        {esfSchild05, MirrorX, 0.01},
        {esfSchild05, MirrorY, 0.015},
        {esfSchild06, HalfTurn, 0.005},
        {esfSchild06, MirrorX, 0.019},
        {esfSchild06, MirrorY, 0.019},
        {esfSchild07, MirrorX, 0.01},
        {esfSchild07, MirrorY, 0.01},
        {esfSchild08, MirrorX, 0.007},
        {esfSchild09, MirrorX, 0.023},
        {esfSchild09, MirrorY, 0.036},
        {esfSchild10, MirrorX, 0.017},
        {esfSchild10, MirrorY, 0.017},
        {esfSchild11, MirrorX, 0.03},
        {esfSchild11, MirrorY, 0.03},
        {esfSchild12, MirrorX, 0.015},
        {esfSchild12, MirrorY, 0.015},
        {esfSchild13, MirrorX, 0.015},
        {esfSchild13, MirrorY, 0.015},
        {esfSchild13, QuarterTurn, 0.019},
        {esfSchild14, MirrorX, 0.018},
        {esfSchild14, MirrorY, 0.035},
        {esfSchild15, MirrorX, 0.014},
        {esfSchild15, MirrorY, 0.021},
        {esfSchild16, MirrorX, 0.024},
        {esfSchild16, MirrorY, 0.024},
        {esfSchild17, MirrorX, 0.012},
        {esfSchild17, MirrorY, 0.012},
        {esfSchild18, MirrorX, 0.005},
        {esfSchild18, MirrorY, 0.005},

        {esfSchild19, MirrorX, 0.002},
        {esfSchild19, MirrorY, 0.002},
        {esfSchild20, MirrorX, 0.002},
        {esfSchild20, MirrorY, 0.002},
        {esfSchild21, MirrorX, 0.002},
        {esfSchild21, MirrorY, 0.002},
        {esfSchild22, MirrorX, 0.003},
        {esfSchild22, MirrorY, 0.003},
        {esfSchild22, Diagonal, 0.003},
        {esfSchild22, AntiDiagonal, 0.003},
        {esfSchild23, MirrorX, 0.004},
        {esfSchild23, MirrorY, 0.004},
        {esfSchild23, Diagonal, 0.004},
        {esfSchild23, AntiDiagonal, 0.004},
        {esfSchild24, MirrorX, 0.003},
        {esfSchild24, MirrorY, 0.003},
        {esfSchild25, MirrorX, 0.002},
        {esfSchild25, MirrorY, 0.002},
        {esfSchild26, MirrorX, 0.003},
        {esfSchild26, MirrorY, 0.003},
        {esfSchild27, MirrorX, 0},
        {esfSchild27, MirrorY, 0},
        {esfSchild28, MirrorX, 0},
        {esfSchild28, MirrorY, 0},
        {esfSchild29, MirrorX, 0},
        {esfSchild29, MirrorY, 0},
        {esfSchild30, MirrorX, 0},
        {esfSchild30, MirrorY, 0},
        {esfSchild31, MirrorX, 0},
        {esfSchild31, MirrorY, 0},
        {esfSchild31, QuarterTurn, 0},
        {esfSchild31, Diagonal, 0},
        {esfSchild31, AntiDiagonal, 0},
        {esfSchild32, MirrorX, 0},
        {esfSchild32, MirrorY, 0},
        {esfSchild33, MirrorX, 0},
        {esfSchild33, MirrorY, 0},
        {esfSchild34, MirrorX, 0.017},

        {esfFlugzeug2R, MirrorY, 0.001},
        {esfFlugzeug2L, MirrorY, 0.001},
        {esfKaro, QuarterTurn, 0.001},
        {esfKaro, MirrorX, 0.001},
        {esfKaro, MirrorY, 0.001},
        {esfGeschwKlammerL, MirrorY, 0.002},
        {esfGeschwKlammerR, MirrorY, 0.002},
        {esfRunderPfeilO, MirrorX, 0.0015},
        {esfGedellterPfeilO, MirrorX, 0.001},
        {esfHerz, MirrorX, 0.003},

        {esfStern101, Turn(45), 0.02},
        {esfStern102, QuarterTurn, 0.007},
        {esfStern103, MirrorX, 0.01},
        {esfStern103, MirrorY, 0.01},
        {esfStern104, MirrorX, 0.01},
        {esfStern104, MirrorY, 0.01},
        {esfStern105, MirrorX, 0.004},
        {esfStern108, Turn(45), 0.016},
        {esfStern109, QuarterTurn, 0},
        {esfStern109, MirrorX, 0},
        {esfStern109, MirrorY, 0},
        {esfStern109, Diagonal, 0},
        {esfStern109, AntiDiagonal, 0},
        {esfStern110, QuarterTurn, 0},
        {esfStern110, MirrorX, 0},
        {esfStern110, MirrorY, 0},
        {esfStern110, Diagonal, 0},
        {esfStern110, AntiDiagonal, 0},
        {esfStern111, MirrorX, 0.006},
        {esfStern111, MirrorY, 0.006},
        {esfStern112, MirrorX, 0.004},
        {esfStern112, MirrorY, 0.004},
        {esfStern113, MirrorX, 0.007},
        {esfStern113, MirrorY, 0.007},
        {esfStern114, Turn(45), 0.005},
        {esfStern115, Turn(45), 0.005},
    };
    return table;
}

// Every stated symmetry of the values First to Last holds.
inline void ExpectStatedSymmetries(int First, int Last)
{
    int rows = 0;
    for (const TSymmetry &s : StatedSymmetries())
        if (s.Form >= First && s.Form <= Last) {
            ++rows;
            EXPECT_LE(catalogue_grid::MapDeviation(s.Form, s.Map), s.Tol + 0.001) << "shape " << int(s.Form);
        }
    EXPECT_GT(rows, 0);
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
