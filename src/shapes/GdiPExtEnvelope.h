#pragma once

// Envelope deformation: text laid out in a rectangle is bent so that the rectangle's sides
// follow edges of a shape outline. The outline's own entry point is
// TGPExtPolygon::DeformPath; these are its steps.

#include "MyGDIPAPI.h"
#include "ShapePath.h"

#include <vector>

// A straight segment gets points at unit steps from P towards Q (along X, or along Y for a
// vertical segment); P always, Q only when it falls on a step. A segment that is not
// finite or would take more than MaxResampleSteps points stays as it is (P and Q).
constexpr int32_t MaxResampleSteps = 1 << 16;
void ResampleSegment(const TGPPointF &P, const TGPPointF &Q, TPointFDynArray &Out);

// Straight segments resampled, Beziers kept; figures, closes and markers stay.
TShapePath ResamplePath(const TShapePath &Source);

// The coordinate of edge E (Y of a horizontal edge, X of a vertical one) at fraction F of
// its extent W along it. A fraction beyond the last point takes the last point's value,
// and a step with no extent the value of its far point, so text overhanging the envelope
// stays on the edge.
float EdgeLookup(const TPointFDynArray &E, float W, float F, bool Vertical);

// Top edge T left to right and bottom edge B left to right: the rectangle's top and bottom
// follow them. Both need at least one point.
void WarpHorizontal(const TShapePath &Source, const TGPRectF &OutRect, const TPointFDynArray &T,
                    const TPointFDynArray &B, TShapePath &Out);
// Left edge L and right edge R, top to bottom: the rectangle's sides follow them.
void WarpVertical(const TShapePath &Source, const TGPRectF &OutRect, const TPointFDynArray &L,
                  const TPointFDynArray &R, TShapePath &Out);
