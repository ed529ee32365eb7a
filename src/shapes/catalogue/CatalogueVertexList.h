#pragma once

// Outlines of straight parts given as their corners, and the quarter turns that make the
// turned siblings, both on the thousandths grid.

#include "CatalogueMilli.h"

#include <initializer_list>

namespace catalogue {

struct TVertex
{
    double X, Y;
};

// One straight part from each corner to the next, the last back to the first.
inline TMilliPath VertexPath(std::initializer_list<TVertex> Corners)
{
    TMilliPath path;
    const TVertex &first = *Corners.begin();
    path.Start = {first.X, first.Y};
    for (auto it = Corners.begin() + 1; it != Corners.end(); ++it)
        path.Parts.push_back(ML(it->X, it->Y));
    path.Parts.push_back(ML(first.X, first.Y));
    return path;
}

// A quarter turn clockwise on screen about the box centre: x becomes 1 - y, y becomes x.
inline TMPt TurnClockwise(const TMPt &P)
{
    return {P.Y.Flipped(), P.X};
}

// A quarter turn anticlockwise: x becomes y, y becomes 1 - x.
inline TMPt TurnAnticlockwise(const TMPt &P)
{
    return {P.Y, P.X.Flipped()};
}

} // namespace catalogue
