#pragma once

// Outlines drawn through a row of chosen points: cubic parts whose control points follow the
// neighbouring points (a Catmull-Rom curve), straight parts where asked, sharp corners where
// marked. Points on a side of the box leave it along that side, and every control point is
// rounded to thousandths and kept in the box, so the result is fixed data on the same grid
// as the written outlines.

#include "CatalogueMilli.h"

#include <span>

namespace catalogue {

struct TKnot
{
    double X, Y;
    bool Straight = false; // the part ending here is straight
    bool Corner = false;   // the outline turns sharply here
};

constexpr TKnot Curve(double X, double Y)
{
    return {X, Y, false, false};
}
constexpr TKnot Line(double X, double Y)
{
    return {X, Y, true, false};
}
constexpr TKnot CurveToCorner(double X, double Y)
{
    return {X, Y, false, true};
}
constexpr TKnot LineToCorner(double X, double Y)
{
    return {X, Y, true, true};
}

// The closed outline from Start through the knots; the last knot is Start again, and whether
// Start is a corner is read from that last knot.
TMilliPath SmoothPath(std::span<const TKnot> Knots);

} // namespace catalogue
