#pragma once

// Crossing between the outlines' own path data and GDI+ graphics paths.

#include "MyGDIPOBJPath.h"
#include "ShapePath.h"

// How finely the shapes' widened paths are flattened, in world units.
constexpr float ShapeWidenFlatness = 0.25f;

// Appends the figures of Source to Target; with Connect the first one continues Target's
// open figure.
Status AppendToGraphicsPath(TGPGraphicsPath &Target, const TShapePath &Source, bool Connect);
std::unique_ptr<TGPGraphicsPath> ToGraphicsPath(const TShapePath &Source);
TShapePath FromGraphicsPath(TGPGraphicsPath &Source);
// The figure of the given index (from 0), or an empty path when there is none.
TShapePath FigureOf(const TShapePath &Source, int32_t Index);
// Replaces Path by one contour of its outline widened to Width: the outer (first) or the
// inner (second) one; nothing is left when that contour does not exist.
void WidenToContour(TGPGraphicsPath &Path, bool FirstContour, float Width);
// Replaces Path by the inner contours of its outline widened to Width: every contour that
// lies inside an odd number of the others. A shape of several outlines keeps each outline's
// own, and an outline whose shrunk inside falls apart (pinched off at a thin waist) keeps
// every piece, wherever the widening put them in the figure order.
void WidenToInnerContours(TGPGraphicsPath &Path, float Width);
