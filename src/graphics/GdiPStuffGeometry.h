#pragma once

// Free routines on the layer's float and integer rectangles and points, and a few on
// paths and regions. Angles are in radians.

#include "MyGDIPOBJ.h"

#include <cstdint>

enum TRectAlign : uint8_t { raNear, raCenter, raFar };

// A rectangle given by its edges.
struct TGpRectFEdges
{
    REAL Left, Top, Right, Bottom;
};

TGPRectF InsetGpRectF(const TGPRectF &R, int32_t dx, int32_t dy);
TGPRectF DeflateGpRectF(const TGPRectF &R, float dx, float dy);
// The same distance on every side.
TGPRectF DeflateGpRectF(const TGPRectF &R, float d);
double DegreesToRadians(double Degrees);
void InflateGpRectF(TGPRectF &R, int32_t dx, int32_t dy);
void InflateGpRectF(TGPRectF &R, float dx, float dy);
TGPRectF InflatedGpRectF(const TGPRectF &R, int32_t dx, int32_t dy);
TGPRectF InflatedGpRectF(const TGPRectF &R, float dx, float dy);
// R is read as x, y, width, height.
void InflateXYWHRect(TRect &R, int32_t dx, int32_t dy);
void OffsetGpRectF(TGPRectF &R, int32_t dx, int32_t dy);
void OffsetGpRectF(TGPRectF &R, float dx, float dy);
void SetGpRectFPos(TGPRectF &R, float x, float y);
// The opposite edge stays where it is.
void SetGpRectFLeft(TGPRectF &R, float v);
void SetGpRectFTop(TGPRectF &R, float v);
void SetGpRectFRight(TGPRectF &R, float v);
void SetGpRectFBottom(TGPRectF &R, float v);
void GrowGpRectFLeft(TGPRectF &R, float d);
void GrowGpRectFTop(TGPRectF &R, float d);
void GrowGpRectFRight(TGPRectF &R, float d);
void GrowGpRectFBottom(TGPRectF &R, float d);
void CenterGpRectFAt(TGPRectF &R, const TGPPointF &P);
TGPRectF CenterGpRectFIn(const TGPRectF &R, const TGPRectF &Container);
TGPRectF AlignGpRectFIn(const TGPRectF &Container, const TGPRectF &Item, TRectAlign HAlign,
                        TRectAlign VAlign);
TGpRectFEdges GpRectFToEdges(const TGPRectF &R);
// Item's aspect ratio, as large as fits, centred; a zero height counts as ratio 1.
TGPRectF FitGpRectFProportional(const TGPRectF &Item, const TGPRectF &Container);
TGPRect FitGpRectProportional(const TGPRect &Item, const TGPRect &Container);
TGPPointF GpRectFCenter(const TGPRectF &R);
// Edges count as inside.
bool PtInGpRectF(const TGPRectF &R, const TGPPointF &P);
bool PtInGpRectF(const TGPRectF &R, float x, float y);
bool PtInGpRectF(const TGPRectF &R, const TPoint &P);
bool GpRectFInGpRectF(const TGPRectF &Inner, const TGPRectF &Outer);
bool GpRectFEqual(const TGPRectF &A, const TGPRectF &B);
TGPPointF AddGpPointF(const TGPPointF &A, const TGPPointF &B);

// Straight up and down have no arctangent; equal points count as up (-pi/2).
double PointAngle(const TGPPointF &P1, const TGPPointF &P2);
// 0 when the distance has no finite value.
float PointDistance(const TGPPointF &P1, const TGPPointF &P2);
bool PointsNear(const TGPPointF &P1, const TGPPointF &P2, float D);
void RotateGpPointF(const TGPPointF &Center, const TGPPointF &P, TGPPointF &R, double Angle);
void RotateGpRectFBounds(const TGPRectF &R, TGPRectF &Bounds, double Angle);
void RotateGpRectFBoundsAt(const TGPPointF &Center, const TGPRectF &R, TGPRectF &Bounds, double Angle);
TGPRectF RotateGpRectF90(const TGPRectF &R);
// 1 and the crossing in R when the segments P1-P2 and P3-P4 cross (end points included);
// 0 when they are parallel or the crossing lies outside either of them.
int32_t SegmentIntersection(const TGPPointF &P1, const TGPPointF &P2, const TGPPointF &P3,
                            const TGPPointF &P4, TGPPointF &R);

bool RegionsIntersect(TGPRegion *R1, TGPRegion *R2);
bool RegionsOverlap(const TGPGraphics *Graphics, TGPRegion *R1, TGPRegion *R2);

void GetPathOutlineBounds(const TGPGraphicsPath *Path, TGPRectF &Bounds);
// One contour of Path's outline widened to Width with a solid pen:
// the first (outer) or the second (inner) sub-path replaces OutPath; OutPath stays as it is
// when that sub-path does not exist.
void WidenPath(const TGPGraphicsPath *Path, TGPGraphicsPath *OutPath, bool FirstContour, float Width);
void WidenPathReverse(const TGPGraphicsPath *Path, TGPGraphicsPath *OutPath, bool FirstContour, float Width);
// Grows the path's bounds by about D on every side, keeping their centre. A path without
// width (or height) keeps that extent, as scaling cannot grow it.
void InflatePath(TGPGraphicsPath *Path, float D);
// Strokes in pixel units, anti-aliased.
void DrawPathOnBitmap(TGPBitmap *Bitmap, const TGPPen *Pen, const TGPGraphicsPath *Path);
