/*
 * Declares the drawing half of a C-style interface: enumerations, then functions on opaque
 * graphics, pen, cap and brush objects. The functions return a Status and hand results back
 * through pointer parameters, so a result is meaningful once the status is Ok. A caller creates
 * pens and brushes, passes them with a graphics to the draw and fill calls, and deletes them
 * through the matching delete function. Transform, clip and quality settings live in the graphics
 * and act on later drawing. The last declarations tie the interface to Qt paint devices,
 * transforms and images.
 */
#pragma once

// Graphics objects, pens, caps and brushes of our GDI+-compatible flat interface.
// Enumeration values are those of the published interface, so callers' numbers keep
// their meaning.

#include "GdiPlusFlatTypes.h"

// The fixed 32-bit type gives the enumeration a known size across the C interface, and lets it
// hold numbers that have no name here. In GDI+ the modes fall into two groups: Default, HighSpeed
// and None draw hard edges, while HighQuality and the AntiAlias modes smooth them.
enum SmoothingMode : int32_t {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
    SmoothingModeAntiAlias8x8 = 5,
};

// SourceOver blends by alpha; SourceCopy overwrites the target, alpha included, so a transparent
// colour erases.
enum CompositingMode : int32_t { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };

// Separate from the compositing mode: the mode says whether to blend, this says how carefully and
// in which gamma.
enum CompositingQuality : int32_t {
    CompositingQualityInvalid = -1,
    CompositingQualityDefault = 0,
    CompositingQualityHighSpeed = 1,
    CompositingQualityHighQuality = 2,
    CompositingQualityGammaCorrected = 3,
    CompositingQualityAssumeLinear = 4,
};

// The numbers are not a ranking: NearestNeighbor, the crudest, is 5 and lies above HighQuality
// with 2. Compare for equality, not with less or greater.
enum InterpolationMode : int32_t {
    InterpolationModeInvalid = -1,
    InterpolationModeDefault = 0,
    InterpolationModeLowQuality = 1,
    InterpolationModeHighQuality = 2,
    InterpolationModeBilinear = 3,
    InterpolationModeBicubic = 4,
    InterpolationModeNearestNeighbor = 5,
    InterpolationModeHighQualityBilinear = 6,
    InterpolationModeHighQualityBicubic = 7,
};

// Decides where pixel centres lie. With None, pixel 0 spans -0.5 to 0.5; with Half it spans 0 to
// 1. HighSpeed goes with None and HighQuality with Half.
enum PixelOffsetMode : int32_t {
    PixelOffsetModeInvalid = -1,
    PixelOffsetModeDefault = 0,
    PixelOffsetModeHighSpeed = 1,
    PixelOffsetModeHighQuality = 2,
    PixelOffsetModeNone = 3,
    PixelOffsetModeHalf = 4,
};

// Has no Invalid member, unlike the quality enumerations above. The odd values 1, 3 and 5 fit
// glyphs to the pixel grid; 2 and 4 leave them unfitted.
enum TextRenderingHint : int32_t {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5,
};

// Flush starts pending work without waiting for it, Sync also waits until it is done.
enum FlushIntention : int32_t { FlushIntentionFlush = 0, FlushIntentionSync = 1 };

// Plain caps sit below 0x10 and anchors from 0x10 up, so the high four bits tell the two groups
// apart. LineCapCustom stands for a cap held in a separate object.
enum LineCap : int32_t {
    LineCapFlat = 0,
    LineCapSquare = 1,
    LineCapRound = 2,
    LineCapTriangle = 3,
    LineCapNoAnchor = 0x10,
    LineCapSquareAnchor = 0x11,
    LineCapRoundAnchor = 0x12,
    LineCapDiamondAnchor = 0x13,
    LineCapArrowAnchor = 0x14,
    LineCapCustom = 0xff,
    // A mask, not a cap: 0x14 & 0xf0 = 0x10 marks an anchor, 0x02 & 0xf0 = 0 a plain cap, and 0xff
    // & 0xf0 = 0xf0 a custom one.
    LineCapAnchorMask = 0xf0,
};
using GpLineCap = LineCap;

// The numbers equal those of the LineCap members of the same kind. There is no square dash cap,
// hence the gap at 1.
enum DashCap : int32_t { DashCapFlat = 0, DashCapRound = 2, DashCapTriangle = 3 };
using GpDashCap = DashCap;

// Miter and MiterClipped differ once a corner passes the miter limit: the first cuts the tip off,
// the second falls back to a bevel.
enum LineJoin : int32_t { LineJoinMiter = 0, LineJoinBevel = 1, LineJoinRound = 2, LineJoinMiterClipped = 3 };
using GpLineJoin = LineJoin;

// Center puts half the width on either side of the outline; Inset keeps the stroke inside a closed
// shape.
enum PenAlignment : int32_t { PenAlignmentCenter = 0, PenAlignmentInset = 1 };
using GpPenAlignment = PenAlignment;

// Custom means the pattern comes from the pen's dash array, not from a built-in one.
enum DashStyle : int32_t {
    DashStyleSolid = 0,
    DashStyleDash = 1,
    DashStyleDot = 2,
    DashStyleDashDot = 3,
    DashStyleDashDotDot = 4,
    DashStyleCustom = 5,
};
using GpDashStyle = DashStyle;

// Values 0 to 4 match BrushType one for one, so a brush's type can serve as the pen's; the two
// lists must stay in step. Unknown has no counterpart there.
enum PenType : int32_t {
    PenTypeSolidColor = 0,
    PenTypeHatchFill = 1,
    PenTypeTextureFill = 2,
    PenTypePathGradient = 3,
    PenTypeLinearGradient = 4,
    PenTypeUnknown = -1,
};
using GpPenType = PenType;

// Tells a general custom cap from an adjustable arrow, which has functions of its own below.
enum CustomLineCapType : int32_t { CustomLineCapTypeDefault = 0, CustomLineCapTypeAdjustableArrow = 1 };

// Identifies which of the specific brush types a GpBrush pointer really refers to, and so which
// family of functions fits it.
enum BrushType : int32_t {
    BrushTypeSolidColor = 0,
    BrushTypeHatchFill = 1,
    BrushTypeTextureFill = 2,
    BrushTypePathGradient = 3,
    BrushTypeLinearGradient = 4,
};
using GpBrushType = BrushType;

// Directions across the gradient's rectangle: Forward runs from top left to bottom right, Backward
// from top right to bottom left.
enum LinearGradientMode : int32_t {
    LinearGradientModeHorizontal = 0,
    LinearGradientModeVertical = 1,
    LinearGradientModeForwardDiagonal = 2,
    LinearGradientModeBackwardDiagonal = 3,
};

// Apart from the first, the members up to HatchStyleTotal take the next number in turn, so a
// member inserted or moved would shift those after it. HatchStyle05Percent, for example, is 6 and
// HatchStyleSolidDiamond 52.
enum HatchStyle : int32_t {
    HatchStyleHorizontal = 0,
    HatchStyleVertical,
    HatchStyleForwardDiagonal,
    HatchStyleBackwardDiagonal,
    HatchStyleCross,
    HatchStyleDiagonalCross,
    HatchStyle05Percent,
    HatchStyle10Percent,
    HatchStyle20Percent,
    HatchStyle25Percent,
    HatchStyle30Percent,
    HatchStyle40Percent,
    HatchStyle50Percent,
    HatchStyle60Percent,
    HatchStyle70Percent,
    HatchStyle75Percent,
    HatchStyle80Percent,
    HatchStyle90Percent,
    HatchStyleLightDownwardDiagonal,
    HatchStyleLightUpwardDiagonal,
    HatchStyleDarkDownwardDiagonal,
    HatchStyleDarkUpwardDiagonal,
    HatchStyleWideDownwardDiagonal,
    HatchStyleWideUpwardDiagonal,
    HatchStyleLightVertical,
    HatchStyleLightHorizontal,
    HatchStyleNarrowVertical,
    HatchStyleNarrowHorizontal,
    HatchStyleDarkVertical,
    HatchStyleDarkHorizontal,
    HatchStyleDashedDownwardDiagonal,
    HatchStyleDashedUpwardDiagonal,
    HatchStyleDashedHorizontal,
    HatchStyleDashedVertical,
    HatchStyleSmallConfetti,
    HatchStyleLargeConfetti,
    HatchStyleZigZag,
    HatchStyleWave,
    HatchStyleDiagonalBrick,
    HatchStyleHorizontalBrick,
    HatchStyleWeave,
    HatchStylePlaid,
    HatchStyleDivot,
    HatchStyleDottedGrid,
    HatchStyleDottedDiamond,
    HatchStyleShingle,
    HatchStyleTrellis,
    HatchStyleSphere,
    HatchStyleSmallGrid,
    HatchStyleSmallCheckerBoard,
    HatchStyleLargeCheckerBoard,
    HatchStyleOutlinedDiamond,
    HatchStyleSolidDiamond,
    // The number of distinct styles, 53, and not itself a style.
    HatchStyleTotal,
    // A second name for value 4. A switch cannot have a case for both names.
    HatchStyleLargeGrid = HatchStyleCross,
    HatchStyleMin = HatchStyleHorizontal,
    // Comes to 52, so a number is a known style when it lies from Min to Max inclusive.
    HatchStyleMax = HatchStyleTotal - 1,
};
using GpHatchStyle = HatchStyle;

extern "C" {

// Graphics. A graphics object is made on a bitmap with GdipGetImageGraphicsContext.
Status GdipDeleteGraphics(GpGraphics *graphics);
// Matters when the target's pixels are to be read by other means while the graphics is still open.
Status GdipFlush(GpGraphics *graphics, FlushIntention intention);
// Anchors the pattern of hatch brushes on the device, so that separately drawn pieces can be made
// to line up.
Status GdipSetRenderingOrigin(GpGraphics *graphics, INT x, INT y);
Status GdipGetRenderingOrigin(GpGraphics *graphics, INT *x, INT *y);
// From here on settings come in pairs: the setter takes the value, the getter writes it through
// the pointer.
Status GdipSetCompositingMode(GpGraphics *graphics, CompositingMode mode);
Status GdipGetCompositingMode(GpGraphics *graphics, CompositingMode *mode);
Status GdipSetCompositingQuality(GpGraphics *graphics, CompositingQuality quality);
Status GdipGetCompositingQuality(GpGraphics *graphics, CompositingQuality *quality);
Status GdipSetSmoothingMode(GpGraphics *graphics, SmoothingMode mode);
Status GdipGetSmoothingMode(GpGraphics *graphics, SmoothingMode *mode);
Status GdipSetPixelOffsetMode(GpGraphics *graphics, PixelOffsetMode mode);
Status GdipGetPixelOffsetMode(GpGraphics *graphics, PixelOffsetMode *mode);
Status GdipSetTextRenderingHint(GpGraphics *graphics, TextRenderingHint mode);
Status GdipGetTextRenderingHint(GpGraphics *graphics, TextRenderingHint *mode);
// A plain number, not an enumeration; it concerns antialiased text.
Status GdipSetTextContrast(GpGraphics *graphics, UINT contrast);
Status GdipGetTextContrast(GpGraphics *graphics, UINT *contrast);
Status GdipSetInterpolationMode(GpGraphics *graphics, InterpolationMode mode);
Status GdipGetInterpolationMode(GpGraphics *graphics, InterpolationMode *mode);

// The first of two stages: world coordinates go through this matrix to page coordinates, and then
// through page unit and scale to device pixels.
Status GdipSetWorldTransform(GpGraphics *graphics, GpMatrix *matrix);
Status GdipResetWorldTransform(GpGraphics *graphics);
// The order decides which transform a point meets first. With a scale of 2 in place, a translation
// by 10 that is prepended moves drawings by 20, an appended one by 10.
Status GdipMultiplyWorldTransform(GpGraphics *graphics, const GpMatrix *matrix, GpMatrixOrder order);
Status GdipTranslateWorldTransform(GpGraphics *graphics, REAL dx, REAL dy, GpMatrixOrder order);
Status GdipScaleWorldTransform(GpGraphics *graphics, REAL sx, REAL sy, GpMatrixOrder order);
// The angle is in degrees and, as y points down, positive values turn clockwise.
Status GdipRotateWorldTransform(GpGraphics *graphics, REAL angle, GpMatrixOrder order);
Status GdipGetWorldTransform(GpGraphics *graphics, GpMatrix *matrix);
// Covers page unit and scale; the world matrix has its own reset above.
Status GdipResetPageTransform(GpGraphics *graphics);
Status GdipGetPageUnit(GpGraphics *graphics, GpUnit *unit);
Status GdipGetPageScale(GpGraphics *graphics, REAL *scale);
// Gives the size of one page unit. With inches, a page scale of 2 and 96 dpi, one unit covers 1 *
// 2 * 96 = 192 device pixels.
Status GdipSetPageUnit(GpGraphics *graphics, GpUnit unit);
Status GdipSetPageScale(GpGraphics *graphics, REAL scale);
// Horizontal and vertical resolution are asked for separately because a device may differ in the
// two.
Status GdipGetDpiX(GpGraphics *graphics, REAL *dpi);
Status GdipGetDpiY(GpGraphics *graphics, REAL *dpi);
// Converts in place: `points` is input and output, so callers that still need the originals must
// copy them first. The destination space comes before the source space.
Status GdipTransformPoints(GpGraphics *graphics, CoordinateSpace destSpace, CoordinateSpace srcSpace,
                           GpPointF *points, INT count);
// Results are stored as whole numbers, so converting there and back need not restore the input.
Status GdipTransformPointsI(GpGraphics *graphics, CoordinateSpace destSpace, CoordinateSpace srcSpace,
                            GpPoint *points, INT count);
// The colour is replaced in place by the one the device can show.
Status GdipGetNearestColor(GpGraphics *graphics, ARGB *argb);

Status GdipDrawLine(GpGraphics *graphics, GpPen *pen, REAL x1, REAL y1, REAL x2, REAL y2);
Status GdipDrawLineI(GpGraphics *graphics, GpPen *pen, INT x1, INT y1, INT x2, INT y2);
Status GdipDrawLines(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count);
Status GdipDrawLinesI(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count);
// The rectangle bounds the full ellipse, not the arc. In (0, 0, 100, 50), start 0 and sweep 90 run
// from (100, 25) clockwise to (50, 50).
Status GdipDrawArc(GpGraphics *graphics, GpPen *pen, REAL x, REAL y, REAL width, REAL height,
                   REAL startAngle, REAL sweepAngle);
Status GdipDrawArcI(GpGraphics *graphics, GpPen *pen, INT x, INT y, INT width, INT height,
                    REAL startAngle, REAL sweepAngle);
Status GdipDrawBezier(GpGraphics *graphics, GpPen *pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3,
                      REAL y3, REAL x4, REAL y4);
Status GdipDrawBezierI(GpGraphics *graphics, GpPen *pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3,
                       INT x4, INT y4);
// Neighbouring curves share an end point, so the count is 3n + 1: seven points make two curves.
Status GdipDrawBeziers(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count);
Status GdipDrawBeziersI(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count);
Status GdipDrawRectangle(GpGraphics *graphics, GpPen *pen, REAL x, REAL y, REAL width, REAL height);
Status GdipDrawRectangleI(GpGraphics *graphics, GpPen *pen, INT x, INT y, INT width, INT height);
// Takes an array of rectangles with its length in `count`.
Status GdipDrawRectangles(GpGraphics *graphics, GpPen *pen, const GpRectF *rects, INT count);
Status GdipDrawRectanglesI(GpGraphics *graphics, GpPen *pen, const GpRect *rects, INT count);
Status GdipDrawEllipse(GpGraphics *graphics, GpPen *pen, REAL x, REAL y, REAL width, REAL height);
Status GdipDrawEllipseI(GpGraphics *graphics, GpPen *pen, INT x, INT y, INT width, INT height);
// Adds the two radii to the arc's outline, with the same rectangle and angle rules.
Status GdipDrawPie(GpGraphics *graphics, GpPen *pen, REAL x, REAL y, REAL width, REAL height,
                   REAL startAngle, REAL sweepAngle);
Status GdipDrawPieI(GpGraphics *graphics, GpPen *pen, INT x, INT y, INT width, INT height,
                    REAL startAngle, REAL sweepAngle);
// Joins the last point back to the first, unlike GdipDrawLines.
Status GdipDrawPolygon(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count);
Status GdipDrawPolygonI(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count);
Status GdipDrawPath(GpGraphics *graphics, GpPen *pen, GpPath *path);
// A cardinal spline passing through the given points. With no tension parameter GDI+ uses 0.5.
Status GdipDrawCurve(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count);
Status GdipDrawCurveI(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count);
// Tension 0 gives straight segments, and larger values rounder bends.
Status GdipDrawCurve2(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count, REAL tension);
Status GdipDrawCurve2I(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count, REAL tension);
// Draws part of the spline while the remaining points still shape its tangents. With five points,
// offset 1 and two segments, the curve runs from point 1 to point 3.
Status GdipDrawCurve3(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count, INT offset,
                      INT numberOfSegments, REAL tension);
Status GdipDrawCurve3I(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count, INT offset,
                       INT numberOfSegments, REAL tension);
// Adds a segment from the last point to the first, so both ends bend smoothly.
Status GdipDrawClosedCurve(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count);
Status GdipDrawClosedCurveI(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count);
Status GdipDrawClosedCurve2(GpGraphics *graphics, GpPen *pen, const GpPointF *points, INT count,
                            REAL tension);
Status GdipDrawClosedCurve2I(GpGraphics *graphics, GpPen *pen, const GpPoint *points, INT count,
                             REAL tension);

// Takes a colour instead of a brush and sets pixels to it, alpha included, without blending.
Status GdipGraphicsClear(GpGraphics *graphics, ARGB color);
Status GdipFillRectangle(GpGraphics *graphics, GpBrush *brush, REAL x, REAL y, REAL width, REAL height);
Status GdipFillRectangleI(GpGraphics *graphics, GpBrush *brush, INT x, INT y, INT width, INT height);
Status GdipFillRectangles(GpGraphics *graphics, GpBrush *brush, const GpRectF *rects, INT count);
Status GdipFillRectanglesI(GpGraphics *graphics, GpBrush *brush, const GpRect *rects, INT count);
// The fill mode settles self-crossing outlines: Alternate leaves the middle of a five-pointed star
// empty, Winding fills it.
Status GdipFillPolygon(GpGraphics *graphics, GpBrush *brush, const GpPointF *points, INT count,
                       GpFillMode fillMode);
Status GdipFillPolygonI(GpGraphics *graphics, GpBrush *brush, const GpPoint *points, INT count,
                        GpFillMode fillMode);
// The form without a fill mode, which in GDI+ means Alternate.
Status GdipFillPolygon2(GpGraphics *graphics, GpBrush *brush, const GpPointF *points, INT count);
Status GdipFillPolygon2I(GpGraphics *graphics, GpBrush *brush, const GpPoint *points, INT count);
Status GdipFillEllipse(GpGraphics *graphics, GpBrush *brush, REAL x, REAL y, REAL width, REAL height);
Status GdipFillEllipseI(GpGraphics *graphics, GpBrush *brush, INT x, INT y, INT width, INT height);
Status GdipFillPie(GpGraphics *graphics, GpBrush *brush, REAL x, REAL y, REAL width, REAL height,
                   REAL startAngle, REAL sweepAngle);
Status GdipFillPieI(GpGraphics *graphics, GpBrush *brush, INT x, INT y, INT width, INT height,
                    REAL startAngle, REAL sweepAngle);
// Has no fill mode parameter, because a path carries its own.
Status GdipFillPath(GpGraphics *graphics, GpBrush *brush, GpPath *path);
Status GdipFillClosedCurve(GpGraphics *graphics, GpBrush *brush, const GpPointF *points, INT count);
Status GdipFillClosedCurveI(GpGraphics *graphics, GpBrush *brush, const GpPoint *points, INT count);
// Adds tension and fill mode to the shorter form above.
Status GdipFillClosedCurve2(GpGraphics *graphics, GpBrush *brush, const GpPointF *points, INT count,
                            REAL tension, GpFillMode fillMode);
Status GdipFillClosedCurve2I(GpGraphics *graphics, GpBrush *brush, const GpPoint *points, INT count,
                             REAL tension, GpFillMode fillMode);
Status GdipFillRegion(GpGraphics *graphics, GpBrush *brush, GpRegion *region);

// In the clip setters, the combine mode says how the new shape joins the present clip: Replace
// discards the old one, while Intersect can only narrow it.
Status GdipSetClipGraphics(GpGraphics *graphics, GpGraphics *srcgraphics, CombineMode combineMode);
Status GdipSetClipRect(GpGraphics *graphics, REAL x, REAL y, REAL width, REAL height,
                       CombineMode combineMode);
Status GdipSetClipRectI(GpGraphics *graphics, INT x, INT y, INT width, INT height, CombineMode combineMode);
Status GdipSetClipPath(GpGraphics *graphics, GpPath *path, CombineMode combineMode);
Status GdipSetClipRegion(GpGraphics *graphics, GpRegion *region, CombineMode combineMode);
// Returns to an unbounded clip; the edge of the surface still limits what can be seen.
Status GdipResetClip(GpGraphics *graphics);
Status GdipTranslateClip(GpGraphics *graphics, REAL dx, REAL dy);
Status GdipTranslateClipI(GpGraphics *graphics, INT dx, INT dy);
// Writes into a region the caller has already created, hence the single pointer.
Status GdipGetClip(GpGraphics *graphics, GpRegion *region);
Status GdipGetClipBounds(GpGraphics *graphics, GpRectF *rect);
Status GdipGetClipBoundsI(GpGraphics *graphics, GpRect *rect);
// The answer arrives in `result`; the status tells whether the question could be answered.
Status GdipIsClipEmpty(GpGraphics *graphics, BOOL *result);
// The visible clip is the clip cut down to the drawing surface, so these bounds stay finite even
// where the plain clip has no limit.
Status GdipGetVisibleClipBounds(GpGraphics *graphics, GpRectF *rect);
Status GdipGetVisibleClipBoundsI(GpGraphics *graphics, GpRect *rect);
Status GdipIsVisibleClipEmpty(GpGraphics *graphics, BOOL *result);
Status GdipIsVisiblePoint(GpGraphics *graphics, REAL x, REAL y, BOOL *result);
Status GdipIsVisiblePointI(GpGraphics *graphics, INT x, INT y, BOOL *result);
Status GdipIsVisibleRect(GpGraphics *graphics, REAL x, REAL y, REAL width, REAL height, BOOL *result);
Status GdipIsVisibleRectI(GpGraphics *graphics, INT x, INT y, INT width, INT height, BOOL *result);

// Hands out a token for GdipRestoreGraphics. Saves nest: restoring an outer one also drops those
// made after it.
Status GdipSaveGraphics(GpGraphics *graphics, GraphicsState *state);
Status GdipRestoreGraphics(GpGraphics *graphics, GraphicsState state);
// Opens a nested coordinate system that maps `srcrect`, measured in `unit`, onto `dstrect`. From
// 100 x 100 to 200 x 50 it scales by 2 across and 0.5 down.
Status GdipBeginContainer(GpGraphics *graphics, const GpRectF *dstrect, const GpRectF *srcrect, GpUnit unit,
                          GraphicsContainer *state);
Status GdipBeginContainerI(GpGraphics *graphics, const GpRect *dstrect, const GpRect *srcrect, GpUnit unit,
                           GraphicsContainer *state);
// The same nesting without a mapping between rectangles.
Status GdipBeginContainer2(GpGraphics *graphics, GraphicsContainer *state);
// Needs the token of the matching begin call, and brings back the state from before it.
Status GdipEndContainer(GpGraphics *graphics, GraphicsContainer state);
// Embeds `sizeData` bytes in a metafile being recorded; it draws nothing.
Status GdipComment(GpGraphics *graphics, UINT sizeData, const BYTE *data);

// Pens
Status GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen **pen);
// Strokes with the brush's pattern or gradient instead of a single colour.
Status GdipCreatePen2(GpBrush *brush, REAL width, GpUnit unit, GpPen **pen);
// The copy is an object of its own and needs its own GdipDeletePen.
Status GdipClonePen(GpPen *pen, GpPen **clonepen);
Status GdipDeletePen(GpPen *pen);
Status GdipSetPenWidth(GpPen *pen, REAL width);
Status GdipGetPenWidth(GpPen *pen, REAL *width);
// Says how the width is to be read: in world units it grows with the transform, in other units it
// follows the page or device.
Status GdipSetPenUnit(GpPen *pen, GpUnit unit);
Status GdipGetPenUnit(GpPen *pen, GpUnit *unit);
// Sets in one call what the start, end and dash cap setters set singly.
Status GdipSetPenLineCap197819(GpPen *pen, GpLineCap startCap, GpLineCap endCap, GpDashCap dashCap);
Status GdipSetPenStartCap(GpPen *pen, GpLineCap startCap);
Status GdipSetPenEndCap(GpPen *pen, GpLineCap endCap);
Status GdipSetPenDashCap197819(GpPen *pen, GpDashCap dashCap);
Status GdipGetPenStartCap(GpPen *pen, GpLineCap *startCap);
Status GdipGetPenEndCap(GpPen *pen, GpLineCap *endCap);
Status GdipGetPenDashCap197819(GpPen *pen, GpDashCap *dashCap);
Status GdipSetPenLineJoin(GpPen *pen, GpLineJoin lineJoin);
Status GdipGetPenLineJoin(GpPen *pen, GpLineJoin *lineJoin);
// Custom caps are objects and go through this pair, not through the LineCap setters. A pen with
// one reports LineCapCustom as its start cap.
Status GdipSetPenCustomStartCap(GpPen *pen, GpCustomLineCap *customCap);
Status GdipGetPenCustomStartCap(GpPen *pen, GpCustomLineCap **customCap);
Status GdipSetPenCustomEndCap(GpPen *pen, GpCustomLineCap *customCap);
Status GdipGetPenCustomEndCap(GpPen *pen, GpCustomLineCap **customCap);
// Limits the length of a pointed corner relative to the pen width: limit 10 with width 2 allows 20
// units.
Status GdipSetPenMiterLimit(GpPen *pen, REAL miterLimit);
Status GdipGetPenMiterLimit(GpPen *pen, REAL *miterLimit);
Status GdipSetPenMode(GpPen *pen, GpPenAlignment penMode);
Status GdipGetPenMode(GpPen *pen, GpPenAlignment *penMode);
// Reshapes the pen tip and leaves the outline alone: stretched in one direction, it draws strokes
// whose thickness depends on their direction.
Status GdipSetPenTransform(GpPen *pen, GpMatrix *matrix);
Status GdipGetPenTransform(GpPen *pen, GpMatrix *matrix);
Status GdipResetPenTransform(GpPen *pen);
Status GdipMultiplyPenTransform(GpPen *pen, const GpMatrix *matrix, GpMatrixOrder order);
Status GdipTranslatePenTransform(GpPen *pen, REAL dx, REAL dy, GpMatrixOrder order);
Status GdipScalePenTransform(GpPen *pen, REAL sx, REAL sy, GpMatrixOrder order);
Status GdipRotatePenTransform(GpPen *pen, REAL angle, GpMatrixOrder order);
Status GdipSetPenColor(GpPen *pen, ARGB argb);
Status GdipGetPenColor(GpPen *pen, ARGB *argb);
// Replaces the pen's colour or earlier brush, so the fill type reported below may change with it.
Status GdipSetPenBrushFill(GpPen *pen, GpBrush *brush);
Status GdipGetPenBrushFill(GpPen *pen, GpBrush **brush);
// Worth asking before GdipGetPenColor, since a pen made from a gradient or texture has no single
// colour.
Status GdipGetPenFillType(GpPen *pen, GpPenType *type);
Status GdipGetPenDashStyle(GpPen *pen, GpDashStyle *dashstyle);
Status GdipSetPenDashStyle(GpPen *pen, GpDashStyle dashstyle);
// The offset shifts the start of the pattern and is measured in pen widths, as the dash lengths
// are.
Status GdipGetPenDashOffset(GpPen *pen, REAL *offset);
Status GdipSetPenDashOffset(GpPen *pen, REAL offset);
// Ask for the count first, allocate that many values, then fetch the array with the same count.
Status GdipGetPenDashCount(GpPen *pen, INT *count);
// Lengths alternate between dash and gap in multiples of the pen width: {3, 1} on a pen of width 2
// draws 6 units and skips 2.
Status GdipSetPenDashArray(GpPen *pen, const REAL *dash, INT count);
Status GdipGetPenDashArray(GpPen *pen, REAL *dash, INT count);
Status GdipGetPenCompoundCount(GpPen *pen, INT *count);
// Splits the stroke lengthwise. The values rise from 0 to 1 across the width and pair up as start
// and end of a line: {0, 0.3, 0.7, 1} gives two parallel lines with a gap between.
Status GdipSetPenCompoundArray(GpPen *pen, const REAL *dash, INT count);
Status GdipGetPenCompoundArray(GpPen *pen, REAL *dash, INT count);

// Custom and arrow caps
Status GdipCreateCustomLineCap(GpPath *fillPath, GpPath *strokePath, GpLineCap baseCap, REAL baseInset,
                               GpCustomLineCap **customCap);
// Also serves adjustable arrow caps, for which no delete function is declared separately.
Status GdipDeleteCustomLineCap(GpCustomLineCap *customCap);
Status GdipCloneCustomLineCap(GpCustomLineCap *customCap, GpCustomLineCap **clonedCap);
Status GdipGetCustomLineCapType(GpCustomLineCap *customCap, CustomLineCapType *capType);
// These caps belong to the ends of the strokes that make up the cap's own outline, not to the line
// that wears it.
Status GdipSetCustomLineCapStrokeCaps(GpCustomLineCap *customCap, GpLineCap startCap, GpLineCap endCap);
Status GdipGetCustomLineCapStrokeCaps(GpCustomLineCap *customCap, GpLineCap *startCap, GpLineCap *endCap);
Status GdipSetCustomLineCapStrokeJoin(GpCustomLineCap *customCap, GpLineJoin lineJoin);
Status GdipGetCustomLineCapStrokeJoin(GpCustomLineCap *customCap, GpLineJoin *lineJoin);
Status GdipSetCustomLineCapBaseCap(GpCustomLineCap *customCap, GpLineCap baseCap);
Status GdipGetCustomLineCapBaseCap(GpCustomLineCap *customCap, GpLineCap *baseCap);
// The distance by which the line is shortened, so that it does not poke through the cap.
Status GdipSetCustomLineCapBaseInset(GpCustomLineCap *customCap, REAL inset);
Status GdipGetCustomLineCapBaseInset(GpCustomLineCap *customCap, REAL *inset);
// Relates the cap's size to the pen width, so one cap fits thin and thick pens alike.
Status GdipSetCustomLineCapWidthScale(GpCustomLineCap *customCap, REAL widthScale);
Status GdipGetCustomLineCapWidthScale(GpCustomLineCap *customCap, REAL *widthScale);
// Height comes before width here, the reverse of the usual order in this header.
Status GdipCreateAdjustableArrowCap(REAL height, REAL width, BOOL isFilled, GpAdjustableArrowCap **cap);
Status GdipSetAdjustableArrowCapHeight(GpAdjustableArrowCap *cap, REAL height);
Status GdipGetAdjustableArrowCapHeight(GpAdjustableArrowCap *cap, REAL *height);
Status GdipSetAdjustableArrowCapWidth(GpAdjustableArrowCap *cap, REAL width);
Status GdipGetAdjustableArrowCapWidth(GpAdjustableArrowCap *cap, REAL *width);
// Moves the middle of the arrow's back edge towards the tip, giving a barbed shape; 0 leaves a
// plain triangle.
Status GdipSetAdjustableArrowCapMiddleInset(GpAdjustableArrowCap *cap, REAL middleInset);
Status GdipGetAdjustableArrowCapMiddleInset(GpAdjustableArrowCap *cap, REAL *middleInset);
Status GdipSetAdjustableArrowCapFillState(GpAdjustableArrowCap *cap, BOOL fillState);
Status GdipGetAdjustableArrowCapFillState(GpAdjustableArrowCap *cap, BOOL *fillState);

// Brushes
Status GdipCloneBrush(GpBrush *brush, GpBrush **cloneBrush);
// Serves the different kinds of brush, since the families below declare no delete functions of
// their own.
Status GdipDeleteBrush(GpBrush *brush);
Status GdipGetBrushType(GpBrush *brush, GpBrushType *type);

// The create functions return a specific type, and the calls that follow in the family expect that
// type.
Status GdipCreateSolidFill(ARGB color, GpSolidFill **brush);
Status GdipSetSolidFillColor(GpSolidFill *brush, ARGB color);
Status GdipGetSolidFillColor(GpSolidFill *brush, ARGB *color);

// A hatch brush has getters but no setters in this interface; another style or colour takes a new
// brush.
Status GdipCreateHatchBrush(GpHatchStyle hatchstyle, ARGB forecol, ARGB backcol, GpHatch **brush);
Status GdipGetHatchStyle(GpHatch *brush, GpHatchStyle *hatchstyle);
Status GdipGetHatchForegroundColor(GpHatch *brush, ARGB *forecol);
Status GdipGetHatchBackgroundColor(GpHatch *brush, ARGB *backcol);

// Repeats an image over the filled area, with the wrap mode deciding whether copies are mirrored
// or appear just once.
Status GdipCreateTexture(GpImage *image, GpWrapMode wrapmode, GpTexture **texture);
// Uses a part of the image, given by the rectangle, as the tile.
Status GdipCreateTexture2(GpImage *image, GpWrapMode wrapmode, REAL x, REAL y, REAL width, REAL height,
                          GpTexture **texture);
Status GdipCreateTexture2I(GpImage *image, GpWrapMode wrapmode, INT x, INT y, INT width, INT height,
                           GpTexture **texture);
// Takes image attributes where the forms above take a wrap mode.
Status GdipCreateTextureIA(GpImage *image, const GpImageAttributes *imageAttributes, REAL x, REAL y,
                           REAL width, REAL height, GpTexture **texture);
Status GdipCreateTextureIAI(GpImage *image, const GpImageAttributes *imageAttributes, INT x, INT y,
                            INT width, INT height, GpTexture **texture);
// Texture, line gradient and path gradient brushes repeat this set of transform calls. The matrix
// moves the pattern, not the filled shape.
Status GdipGetTextureTransform(GpTexture *brush, GpMatrix *matrix);
Status GdipSetTextureTransform(GpTexture *brush, const GpMatrix *matrix);
Status GdipResetTextureTransform(GpTexture *brush);
Status GdipMultiplyTextureTransform(GpTexture *brush, const GpMatrix *matrix, GpMatrixOrder order);
Status GdipTranslateTextureTransform(GpTexture *brush, REAL dx, REAL dy, GpMatrixOrder order);
Status GdipScaleTextureTransform(GpTexture *brush, REAL sx, REAL sy, GpMatrixOrder order);
Status GdipRotateTextureTransform(GpTexture *brush, REAL angle, GpMatrixOrder order);
Status GdipSetTextureWrapMode(GpTexture *brush, GpWrapMode wrapmode);
Status GdipGetTextureWrapMode(GpTexture *brush, GpWrapMode *wrapmode);
// In GDI+ the caller receives an image of its own and has to dispose of it.
Status GdipGetTextureImage(GpTexture *brush, GpImage **image);

// The gradient runs from the first point to the second; outside that stretch the wrap mode
// continues it.
Status GdipCreateLineBrush(const GpPointF *point1, const GpPointF *point2, ARGB color1, ARGB color2,
                           GpWrapMode wrapMode, GpLineGradient **lineGradient);
Status GdipCreateLineBrushI(const GpPoint *point1, const GpPoint *point2, ARGB color1, ARGB color2,
                            GpWrapMode wrapMode, GpLineGradient **lineGradient);
Status GdipCreateLineBrushFromRect(const GpRectF *rect, ARGB color1, ARGB color2, LinearGradientMode mode,
                                   GpWrapMode wrapMode, GpLineGradient **lineGradient);
Status GdipCreateLineBrushFromRectI(const GpRect *rect, ARGB color1, ARGB color2, LinearGradientMode mode,
                                    GpWrapMode wrapMode, GpLineGradient **lineGradient);
// The angle is in degrees. With `isAngleScalable` set, it is adapted to the proportions of the
// rectangle.
Status GdipCreateLineBrushFromRectWithAngle(const GpRectF *rect, ARGB color1, ARGB color2, REAL angle,
                                            BOOL isAngleScalable, GpWrapMode wrapMode,
                                            GpLineGradient **lineGradient);
Status GdipCreateLineBrushFromRectWithAngleI(const GpRect *rect, ARGB color1, ARGB color2, REAL angle,
                                             BOOL isAngleScalable, GpWrapMode wrapMode,
                                             GpLineGradient **lineGradient);
Status GdipSetLineColors(GpLineGradient *brush, ARGB color1, ARGB color2);
// Has no count parameter: `colors` must have room for two values, the start and the end colour.
Status GdipGetLineColors(GpLineGradient *brush, ARGB *colors);
Status GdipGetLineRect(GpLineGradient *brush, GpRectF *rect);
Status GdipGetLineRectI(GpLineGradient *brush, GpRect *rect);
Status GdipSetLineGammaCorrection(GpLineGradient *brush, BOOL useGammaCorrection);
Status GdipGetLineGammaCorrection(GpLineGradient *brush, BOOL *useGammaCorrection);
// Gives the length needed for both arrays of GdipGetLineBlend, factors and positions alike.
Status GdipGetLineBlendCount(GpLineGradient *brush, INT *count);
Status GdipGetLineBlend(GpLineGradient *brush, REAL *blend, REAL *positions, INT count);
// Positions run from 0 to 1 along the gradient, and a factor says how much of the second colour to
// mix in. Factors {0, 1, 0} at {0, 0.5, 1} go from the first colour to the second and back.
Status GdipSetLineBlend(GpLineGradient *brush, const REAL *blend, const REAL *positions, INT count);
Status GdipGetLinePresetBlendCount(GpLineGradient *brush, INT *count);
Status GdipGetLinePresetBlend(GpLineGradient *brush, ARGB *blend, REAL *positions, INT count);
// Gives colours instead of factors, so the gradient can pass through more than two of them.
Status GdipSetLinePresetBlend(GpLineGradient *brush, const ARGB *blend, const REAL *positions, INT count);
// A bell-shaped falloff around `focus`, the position of the peak; `scale` is the share of the
// second colour reached there.
Status GdipSetLineSigmaBlend(GpLineGradient *brush, REAL focus, REAL scale);
// The straight-sided counterpart: focus 0.5 and scale 1 match factors {0, 1, 0} at {0, 0.5, 1}.
Status GdipSetLineLinearBlend(GpLineGradient *brush, REAL focus, REAL scale);
Status GdipSetLineWrapMode(GpLineGradient *brush, GpWrapMode wrapmode);
Status GdipGetLineWrapMode(GpLineGradient *brush, GpWrapMode *wrapmode);
Status GdipGetLineTransform(GpLineGradient *brush, GpMatrix *matrix);
Status GdipSetLineTransform(GpLineGradient *brush, const GpMatrix *matrix);
Status GdipResetLineTransform(GpLineGradient *brush);
Status GdipMultiplyLineTransform(GpLineGradient *brush, const GpMatrix *matrix, GpMatrixOrder order);
Status GdipTranslateLineTransform(GpLineGradient *brush, REAL dx, REAL dy, GpMatrixOrder order);
Status GdipScaleLineTransform(GpLineGradient *brush, REAL sx, REAL sy, GpMatrixOrder order);
Status GdipRotateLineTransform(GpLineGradient *brush, REAL angle, GpMatrixOrder order);

// The points form a polygon whose outline takes the surround colours, shading inwards to the
// centre colour.
Status GdipCreatePathGradient(const GpPointF *points, INT count, GpWrapMode wrapMode,
                              GpPathGradient **polyGradient);
Status GdipCreatePathGradientI(const GpPoint *points, INT count, GpWrapMode wrapMode,
                               GpPathGradient **polyGradient);
Status GdipCreatePathGradientFromPath(const GpPath *path, GpPathGradient **polyGradient);
Status GdipGetPathGradientCenterColor(GpPathGradient *brush, ARGB *colors);
Status GdipSetPathGradientCenterColor(GpPathGradient *brush, ARGB colors);
// `count` works both ways: the room in the array on entry, the number of colours on return.
Status GdipGetPathGradientSurroundColorsWithCount(GpPathGradient *brush, ARGB *color, INT *count);
// Here too `count` is a pointer, so a caller needs a variable and cannot pass a literal.
Status GdipSetPathGradientSurroundColorsWithCount(GpPathGradient *brush, const ARGB *color, INT *count);
Status GdipGetPathGradientPath(GpPathGradient *brush, GpPath *path);
Status GdipSetPathGradientPath(GpPathGradient *brush, const GpPath *path);
// Despite the plural parameter name there is no count: a single point is written.
Status GdipGetPathGradientCenterPoint(GpPathGradient *brush, GpPointF *points);
Status GdipGetPathGradientCenterPointI(GpPathGradient *brush, GpPoint *points);
Status GdipSetPathGradientCenterPoint(GpPathGradient *brush, const GpPointF *points);
Status GdipSetPathGradientCenterPointI(GpPathGradient *brush, const GpPoint *points);
Status GdipGetPathGradientRect(GpPathGradient *brush, GpRectF *rect);
Status GdipGetPathGradientRectI(GpPathGradient *brush, GpRect *rect);
// Bounds the surround colours, as the outline has no use for more colours than points.
Status GdipGetPathGradientPointCount(GpPathGradient *brush, INT *count);
Status GdipGetPathGradientSurroundColorCount(GpPathGradient *brush, INT *count);
Status GdipSetPathGradientGammaCorrection(GpPathGradient *brush, BOOL useGammaCorrection);
Status GdipGetPathGradientGammaCorrection(GpPathGradient *brush, BOOL *useGammaCorrection);
Status GdipGetPathGradientBlendCount(GpPathGradient *brush, INT *count);
Status GdipGetPathGradientBlend(GpPathGradient *brush, REAL *blend, REAL *positions, INT count);
// Positions count from the outline at 0 to the centre at 1, in contrast to the line gradient's
// start and end.
Status GdipSetPathGradientBlend(GpPathGradient *brush, const REAL *blend, const REAL *positions, INT count);
Status GdipGetPathGradientPresetBlendCount(GpPathGradient *brush, INT *count);
Status GdipGetPathGradientPresetBlend(GpPathGradient *brush, ARGB *blend, REAL *positions, INT count);
// The colours given here take the place of the centre and surround colours.
Status GdipSetPathGradientPresetBlend(GpPathGradient *brush, const ARGB *blend, const REAL *positions,
                                      INT count);
Status GdipSetPathGradientSigmaBlend(GpPathGradient *brush, REAL focus, REAL scale);
Status GdipSetPathGradientLinearBlend(GpPathGradient *brush, REAL focus, REAL scale);
Status GdipGetPathGradientTransform(GpPathGradient *brush, GpMatrix *matrix);
Status GdipSetPathGradientTransform(GpPathGradient *brush, GpMatrix *matrix);
Status GdipResetPathGradientTransform(GpPathGradient *brush);
Status GdipMultiplyPathGradientTransform(GpPathGradient *brush, const GpMatrix *matrix, GpMatrixOrder order);
Status GdipTranslatePathGradientTransform(GpPathGradient *brush, REAL dx, REAL dy, GpMatrixOrder order);
Status GdipScalePathGradientTransform(GpPathGradient *brush, REAL sx, REAL sy, GpMatrixOrder order);
Status GdipRotatePathGradientTransform(GpPathGradient *brush, REAL angle, GpMatrixOrder order);
// The scales describe an inner area that shows the centre colour in full: 0.5 and 0.5 in a 100 x
// 80 shape give 50 x 40. At 0 and 0 it shrinks to the centre point.
Status GdipGetPathGradientFocusScales(GpPathGradient *brush, REAL *xScale, REAL *yScale);
Status GdipSetPathGradientFocusScales(GpPathGradient *brush, REAL xScale, REAL yScale);
Status GdipGetPathGradientWrapMode(GpPathGradient *brush, GpWrapMode *wrapmode);
Status GdipSetPathGradientWrapMode(GpPathGradient *brush, GpWrapMode wrapmode);
}

// Our platform's device context: a graphics object on any paint device (bitmap, printer,
// PDF, widget). A painter already active on the device is drawn through and left active;
// without one the graphics object begins and ends its own.
class QPaintDevice;
// Forward declarations suffice because Qt types appear here as pointers, which keeps Qt's painting
// headers away from users of this one.
class QPainter;
// Qt allows one active painter on a device at a time, so a painter already at work there has to be
// passed in.
extern "C" Status GdipCreateFromPaintDevice(QPaintDevice *device, QPainter *painter, GpGraphics **graphics);

// A layer of a graphics: the whole mapping from world units to device pixels (world, containers
// and page), a graphics set to such a mapping, and a picture put unscaled on device pixels under
// the clip. What is drawn on a layer whose mapping differs by whole pixels and is then put back at
// that offset lands on the pixels drawing on the graphics itself would have given.
class QTransform;
class QImage;
// Read the mapping here, shift it by whole pixels, set it on the layer's graphics and draw. For a
// layer whose corner belongs at device pixel (40, 25), the shift is (-40, -25).
extern "C" Status GdipGetWorldToDevice(GpGraphics *graphics, QTransform *transform);
// Whole-pixel shifts are what the match depends on: a shift by a fraction would change how far
// antialiased edges cover each pixel.
extern "C" Status GdipSetWorldToDevice(GpGraphics *graphics, const QTransform *transform);
// `x` and `y` are device pixels and skip the mapping; the layer shifted by (-40, -25) goes back
// with x = 40 and y = 25.
extern "C" Status GdipDrawImageOnDevice(GpGraphics *graphics, const QImage *image, INT x, INT y);
