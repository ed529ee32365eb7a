/*
 * Presents a GDI+ style drawing surface over Qt paint devices and images, holding one native
 * GpGraphics handle and the last status. Coordinates given to the drawing and filling calls go
 * through the world transform, then the page unit and scale, to device pixels, where the clip
 * limits what appears. Transform, clip and quality modes are state on the surface, so a setting
 * affects the calls made after it, and Save with Restore, or a container, brackets temporary
 * changes. Overloads repeat one operation for float, integer, span and other rectangle or point
 * types. Calls that answer a plain value have no room for a Status, which is why one is also kept
 * for GetLastStatus.
 */
#pragma once

#include "MyGDIPOBJBase.h"

#include "GdiPlusFlatText.h"

#include <QString>
#include <QTransform>

// Forward declarations are enough because this header uses these classes just through pointers and
// references. A source file that creates one or calls its members has to include the Qt header
// itself.
class QPaintDevice;
class QPainter;
class QImage;

// The drawing surface. Text drawing and measuring come with the text classes.
class TGPGraphics : public TGdiplusBase
{
public:
    // The platform canvas: any paint device (bitmap, printer, PDF, widget); vector devices stay
    // vector. A painter already active on the device is drawn through and left active.
    explicit TGPGraphics(QPaintDevice *device, QPainter *painter = nullptr);
    // Draws on the image; with a nil image nothing is made and the status stays Ok.
    explicit TGPGraphics(TGPImage *image);
    // The base destructor is virtual, as override requires, so deleting through a TGdiplusBase
    // pointer runs this one too. The native handle is a raw pointer and does not release itself
    // when the object goes.
    ~TGPGraphics() override;
    // A member-wise copy would leave two objects holding the same native handle. Deleting the copy
    // operations also keeps the compiler from supplying moves, so a surface is handed around by
    // pointer, reference or unique_ptr.
    TGPGraphics(const TGPGraphics &) = delete;
    TGPGraphics &operator=(const TGPGraphics &) = delete;

    // The caller owns the returned surface. The image comes in as a plain pointer, so the
    // signature takes over no ownership of it.
    static std::unique_ptr<TGPGraphics> FromImage(TGPImage *image);

    // The status is answered, not kept.
    Status Flush(FlushIntention intention = FlushIntentionFlush);

    // In GDI+ this is the point that hatch patterns and dithering are aligned to. It does not move
    // the drawing; TranslateTransform does that.
    Status SetRenderingOrigin(INT x, INT y);
    Status GetRenderingOrigin(INT &x, INT &y);
    Status SetCompositingMode(CompositingMode compositingMode);
    // The mode itself is the return value, so unlike the setter this getter cannot report a
    // failure in its answer.
    CompositingMode GetCompositingMode();
    Status SetCompositingQuality(CompositingQuality compositingQuality);
    CompositingQuality GetCompositingQuality();
    Status SetTextRenderingHint(TextRenderingHint newMode);
    TextRenderingHint GetTextRenderingHint();
    Status SetTextContrast(UINT contrast);
    UINT GetTextContrast();
    // The three getters below answer -1 (the Invalid value) when the call fails.
    InterpolationMode GetInterpolationMode();
    // Code that reads a mode, changes it and puts it back should check the value read first, since
    // a failed getter hands back -1 and that is no mode to restore.
    Status SetInterpolationMode(InterpolationMode interpolationMode);
    SmoothingMode GetSmoothingMode();
    Status SetSmoothingMode(SmoothingMode smoothingMode);
    PixelOffsetMode GetPixelOffsetMode();
    Status SetPixelOffsetMode(PixelOffsetMode pixelOffsetMode);

    // Replaces the world transform, whereas the Multiply, Translate, Scale and Rotate calls below
    // combine with the one already set.
    Status SetTransform(const TGPMatrix *matrix);
    Status ResetTransform();
    // Prepend applies the new step to a point before the existing transform, Append after it. Take
    // TranslateTransform(10, 0) on an identity transform, then ScaleTransform(2, 2). With the
    // default Prepend, point (1, 1) is scaled to (2, 2) and then moved to (12, 2). With Append for
    // the scale it is moved to (11, 1) and then scaled to (22, 2).
    Status MultiplyTransform(const TGPMatrix *matrix, MatrixOrder order = MatrixOrderPrepend);
    Status TranslateTransform(REAL dx, REAL dy, MatrixOrder order = MatrixOrderPrepend);
    Status ScaleTransform(REAL sx, REAL sy, MatrixOrder order = MatrixOrderPrepend);
    // The angle is in degrees, and with y growing downwards a positive angle turns clockwise.
    Status RotateTransform(REAL angle, MatrixOrder order = MatrixOrderPrepend);
    // Fills a matrix object supplied by the caller. This is the world transform alone, without the
    // page unit and scale; GetWorldToDevice gives the whole mapping.
    Status GetTransform(TGPMatrix *matrix);
    // Unit and scale form the page stage, applied after the world transform. With inches, a scale
    // of 1 and 96 dpi, a world x of 2 under an identity transform lands at pixel 192; a page scale
    // of 0.5 makes that 96.
    Status SetPageUnit(Unit unit);
    Status SetPageScale(REAL scale);
    Unit GetPageUnit();
    REAL GetPageScale();
    REAL GetDpiX();
    REAL GetDpiY();
    // The destination space comes before the source space. Both have the same type, so swapping
    // them compiles and gives the inverse mapping. The points are overwritten in place, and count
    // is a number of points, not bytes.
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, TGPPointF *pts, INT count);
    // Results have to fit whole numbers, so fractions are lost and mapping there and back need not
    // return the starting points. The float overload avoids that.
    Status TransformPoints(CoordinateSpace destSpace, CoordinateSpace srcSpace, TGPPoint *pts, INT count);
    // The colour is both input and output: the caller's value is replaced, so keep a copy if the
    // requested colour is still needed.
    Status GetNearestColor(ARGB &color);

    // Keep coordinates of one call in one type. A call mixing int and float arguments, such as
    // (pen, 0, 0, 1.5f, 2), fits neither this overload nor the INT one better and fails to compile
    // as ambiguous.
    Status DrawLine(const TGPPen *pen, REAL x1, REAL y1, REAL x2, REAL y2);
    Status DrawLine(const TGPPen *pen, const TGPPointF &pt1, const TGPPointF &pt2);
    Status DrawLine(const TGPPen *pen, INT x1, INT y1, INT x2, INT y2);
    Status DrawLine(const TGPPen *pen, const TGPPoint &pt1, const TGPPoint &pt2);
    Status DrawLine(const TGPPen *pen, const TPoint &pt1, const TPoint &pt2);
    // Connects consecutive points and leaves the figure open, so 4 points give 3 segments.
    // DrawPolygon adds the closing side.
    Status DrawLines(const TGPPen *pen, const TGPPointF *points, INT count);
    Status DrawLines(const TGPPen *pen, const TGPPoint *points, INT count);
    // The span carries pointer and length together, so no separate count can disagree with the
    // array. It owns nothing: the points must stay alive until the call returns.
    Status DrawLinesF(const TGPPen *pen, std::span<const TGPPointF> points);
    // The rectangle bounds the full ellipse that the arc is cut from. Angles are in degrees,
    // clockwise from the positive x axis, and the second is a sweep, not an end angle: start 90
    // with sweep 90 runs from the bottom of the ellipse to its left side.
    Status DrawArc(const TGPPen *pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                   REAL sweepAngle);
    Status DrawArc(const TGPPen *pen, const TGPRectF &rect, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const TGPPen *pen, const IRectF &rect, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const TGPPen *pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    Status DrawArc(const TGPPen *pen, const TGPRect &rect, REAL startAngle, REAL sweepAngle);
    // Points 1 and 4 are the ends of the curve; points 2 and 3 are control points that pull it and
    // generally do not lie on it.
    Status DrawBezier(const TGPPen *pen, REAL x1, REAL y1, REAL x2, REAL y2, REAL x3, REAL y3, REAL x4,
                      REAL y4);
    Status DrawBezier(const TGPPen *pen, const TGPPointF &pt1, const TGPPointF &pt2, const TGPPointF &pt3,
                      const TGPPointF &pt4);
    Status DrawBezier(const TGPPen *pen, INT x1, INT y1, INT x2, INT y2, INT x3, INT y3, INT x4, INT y4);
    Status DrawBezier(const TGPPen *pen, const TGPPoint &pt1, const TGPPoint &pt2, const TGPPoint &pt3,
                      const TGPPoint &pt4);
    // Each curve after the first starts at the end of the previous one, so the count must be 1
    // plus a multiple of 3: 4 points make one curve, 7 make two.
    Status DrawBeziers(const TGPPen *pen, const TGPPointF *points, INT count);
    Status DrawBeziers(const TGPPen *pen, const TGPPoint *points, INT count);
    Status DrawBeziers(const TGPPen *pen, std::span<const TGPPointF> points);
    Status DrawRectangle(const TGPPen *pen, const TGPRectF &rect);
    Status DrawRectangle(const TGPPen *pen, const IRectF &rect);
    Status DrawRectangle(const TGPPen *pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawRectangle(const TGPPen *pen, const TGPRect &rect);
    Status DrawRectangle(const TGPPen *pen, INT x, INT y, INT width, INT height);
    Status DrawRectangle(const TGPPen *pen, const TRect &rect);
    Status DrawRectangles(const TGPPen *pen, const TGPRectF *rects, INT count);
    Status DrawRectangles(const TGPPen *pen, const TGPRect *rects, INT count);
    Status DrawEllipse(const TGPPen *pen, const TGPRectF &rect);
    Status DrawEllipse(const TGPPen *pen, const IRectF &rect);
    Status DrawEllipse(const TGPPen *pen, REAL x, REAL y, REAL width, REAL height);
    Status DrawEllipse(const TGPPen *pen, const TGPRect &rect);
    Status DrawEllipse(const TGPPen *pen, INT x, INT y, INT width, INT height);
    // Draws the arc and the two straight lines from its ends to the centre of the ellipse, with
    // the angles read as in DrawArc.
    Status DrawPie(const TGPPen *pen, const TGPRectF &rect, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const TGPPen *pen, const IRectF &rect, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const TGPPen *pen, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                   REAL sweepAngle);
    Status DrawPie(const TGPPen *pen, const TGPRect &rect, REAL startAngle, REAL sweepAngle);
    Status DrawPie(const TGPPen *pen, INT x, INT y, INT width, INT height, REAL startAngle, REAL sweepAngle);
    // The last point is joined back to the first, so 3 points give 3 sides and the first point
    // need not be repeated.
    Status DrawPolygon(const TGPPen *pen, const TGPPointF *points, INT count);
    Status DrawPolygon(const TGPPen *pen, const TGPPoint *points, INT count);
    Status DrawPolygonF(const TGPPen *pen, std::span<const TGPPointF> points);
    // Takes TPoint, while the integer pointer overload takes TGPPoint. They are separate types, so
    // an array of one cannot be passed as the other.
    Status DrawPolygonI(const TGPPen *pen, std::span<const TPoint> points);
    Status DrawPath(const TGPPen *pen, const TGPGraphicsPath *path);
    // Draws a cardinal spline that passes through the given points. Tension controls how it bends
    // between them: 0 gives straight segments, and 0.5 is the usual value.
    Status DrawCurve(const TGPPen *pen, const TGPPointF *points, INT count);
    Status DrawCurve(const TGPPen *pen, const TGPPointF *points, INT count, REAL tension);
    // Draws part of the spline: offset is the index of the starting point. With 5 points, offset 1
    // and 2 segments, the curve runs from point 1 to point 3, while points 0 and 4 still shape its
    // ends. Leaving out numberOfSegments selects the tension overload instead, which would read
    // the offset as a tension.
    Status DrawCurve(const TGPPen *pen, const TGPPointF *points, INT count, INT offset, INT numberOfSegments,
                     REAL tension = 0.5f);
    Status DrawCurve(const TGPPen *pen, const TGPPoint *points, INT count);
    Status DrawCurve(const TGPPen *pen, const TGPPoint *points, INT count, REAL tension);
    Status DrawCurve(const TGPPen *pen, const TGPPoint *points, INT count, INT offset, INT numberOfSegments,
                     REAL tension = 0.5f);
    Status DrawCurveF(const TGPPen *pen, std::span<const TGPPointF> points);
    // The spline also runs from the last point back to the first, so n points give n segments.
    Status DrawClosedCurve(const TGPPen *pen, const TGPPointF *points, INT count);
    Status DrawClosedCurve(const TGPPen *pen, const TGPPointF *points, INT count, REAL tension);
    Status DrawClosedCurve(const TGPPen *pen, const TGPPoint *points, INT count);
    Status DrawClosedCurve(const TGPPen *pen, const TGPPoint *points, INT count, REAL tension);
    // Nine separate strokes (no joins; a dash pattern starts anew on each), the outline of
    // TGPGraphicsPath::AddRoundRect.
    Status DrawRoundRect(const TGPPen *Pen, const TGPRectF &Rect, REAL RoundW, REAL RoundH);
    Status DrawRoundRect(const TGPPen *Pen, const IRectF &Rect, REAL RoundW, REAL RoundH);
    // Corner sizes are whole numbers in this overload and the TRect one; fractional corners need a
    // TGPRectF or IRectF rectangle.
    Status DrawRoundRect(const TGPPen *Pen, const TGPRect &Rect, INT RoundW, INT RoundH);
    Status DrawRoundRect(const TGPPen *Pen, const TRect &Rect, INT RoundW, INT RoundH);

    // The top byte of the colour is alpha, so 0x00FFFFFF clears to fully transparent and
    // 0xFFFFFFFF to opaque white. No brush or rectangle is involved; in GDI+ the clip still limits
    // the area.
    Status Clear(ARGB color);
    Status FillRectangle(const TGPBrush *brush, const TGPRectF &rect);
    Status FillRectangle(const TGPBrush *brush, const IRectF &rect);
    Status FillRectangle(const TGPBrush *brush, REAL x, REAL y, REAL width, REAL height);
    Status FillRectangle(const TGPBrush *brush, const TGPRect &rect);
    Status FillRectangle(const TGPBrush *brush, INT x, INT y, INT width, INT height);
    Status FillRectangle(const TGPBrush *brush, const TRect &rect);
    Status FillRectangles(const TGPBrush *brush, const TGPRectF *rects, INT count);
    Status FillRectangles(const TGPBrush *brush, const TGPRect *rects, INT count);
    Status FillPolygon(const TGPBrush *brush, const TGPPointF *points, INT count);
    // The fill mode matters where the outline crosses itself. In a five-pointed star drawn in one
    // stroke the centre is enclosed twice: Alternate leaves it empty, Winding fills it.
    Status FillPolygon(const TGPBrush *brush, const TGPPointF *points, INT count, FillMode fillMode);
    Status FillPolygon(const TGPBrush *brush, const TGPPoint *points, INT count);
    Status FillPolygon(const TGPBrush *brush, const TGPPoint *points, INT count, FillMode fillMode);
    Status FillPolygonF(const TGPBrush *brush, std::span<const TGPPointF> points,
                        FillMode fillMode = FillModeAlternate);
    Status FillPolygonI(const TGPBrush *brush, std::span<const TPoint> points,
                        FillMode fillMode = FillModeAlternate);
    Status FillEllipse(const TGPBrush *brush, const TGPRectF &rect);
    Status FillEllipse(const TGPBrush *brush, const IRectF &rect);
    Status FillEllipse(const TGPBrush *brush, REAL x, REAL y, REAL width, REAL height);
    Status FillEllipse(const TGPBrush *brush, const TGPRect &rect);
    Status FillEllipse(const TGPBrush *brush, INT x, INT y, INT width, INT height);
    Status FillPie(const TGPBrush *brush, const TGPRectF &rect, REAL startAngle, REAL sweepAngle);
    Status FillPie(const TGPBrush *brush, const IRectF &rect, REAL startAngle, REAL sweepAngle);
    Status FillPie(const TGPBrush *brush, REAL x, REAL y, REAL width, REAL height, REAL startAngle,
                   REAL sweepAngle);
    Status FillPie(const TGPBrush *brush, const TGPRect &rect, REAL startAngle, REAL sweepAngle);
    Status FillPie(const TGPBrush *brush, INT x, INT y, INT width, INT height, REAL startAngle,
                   REAL sweepAngle);
    // There is no fill mode argument because in GDI+ a path carries its own.
    Status FillPath(const TGPBrush *brush, const TGPGraphicsPath *path);
    Status FillClosedCurve(const TGPBrush *brush, const TGPPointF *points, INT count);
    // The fill mode stands before the tension, so setting a tension means naming a mode as well. A
    // float in the mode's place does not compile, as it does not convert to an enum.
    Status FillClosedCurve(const TGPBrush *brush, const TGPPointF *points, INT count, FillMode fillMode,
                           REAL tension = 0.5f);
    Status FillClosedCurve(const TGPBrush *brush, const TGPPoint *points, INT count);
    Status FillClosedCurve(const TGPBrush *brush, const TGPPoint *points, INT count, FillMode fillMode,
                           REAL tension = 0.5f);
    Status FillRegion(const TGPBrush *brush, const TGPRegion *region);

    // The whole mapping from world units to device pixels; the world transform set so that it
    // becomes Value; a picture put unscaled at device pixel (x, y) under the clip.
    QTransform GetWorldToDevice();
    // The page stage stays in force, so the world transform has to be Value followed by the
    // inverse of the page mapping. If the page maps 1 unit to 96 pixels and Value is the identity,
    // the world transform becomes a scale of 1/96. Changing the page unit or scale afterwards
    // changes the whole mapping again.
    Status SetWorldToDevice(const QTransform &Value);
    // The position is in whole device pixels, so a caller holding a world position maps it through
    // GetWorldToDevice and rounds it first.
    Status DrawImageOnDevice(const QImage &Image, INT x, INT y);

    // No size is given, so GDI+ uses the image's physical size: an image 96 pixels wide at 192 dpi
    // covers 48 pixels on a 96 dpi surface. Use an overload with width and height for an exact
    // size.
    Status DrawImage(const TGPImage *image, const TGPPointF &point);
    Status DrawImage(const TGPImage *image, REAL x, REAL y);
    Status DrawImage(const TGPImage *image, const TGPPoint &point);
    Status DrawImage(const TGPImage *image, INT x, INT y);
    Status DrawImage(const TGPImage *image, const TGPRectF &rect);
    Status DrawImage(const TGPImage *image, const IRectF &rect);
    Status DrawImage(const TGPImage *image, REAL x, REAL y, REAL width, REAL height);
    Status DrawImage(const TGPImage *image, const TGPRect &rect);
    Status DrawImage(const TGPImage *image, INT x, INT y, INT width, INT height);
    // Three points (upper-left, upper-right, lower-left of a parallelogram) or four; other
    // counts answer InvalidParameter and draw nothing.
    Status DrawImage(const TGPImage *image, const TGPPointF *destPoints, INT count);
    // With three points the fourth corner follows as upper-right plus lower-left minus upper-left:
    // (0, 0), (10, 0), (3, 5) give (13, 5).
    Status DrawImage(const TGPImage *image, const TGPPoint *destPoints, INT count);
    // Here x and y place the result, while the src values select a part of the image, measured in
    // srcUnit rather than in the surface's page unit.
    Status DrawImage(const TGPImage *image, REAL x, REAL y, REAL srcx, REAL srcy, REAL srcwidth,
                     REAL srcheight, Unit srcUnit);
    Status DrawImage(const TGPImage *image, INT x, INT y, INT srcx, INT srcy, INT srcwidth, INT srcheight,
                     Unit srcUnit);
    // The source part is stretched to fill destRect. Null attributes mean no colour adjustment.
    // The callback can stop the drawing by answering true, and callbackData is handed to it
    // untouched, so whatever it points to must live until the call returns.
    Status DrawImage(const TGPImage *image, const TGPRectF &destRect, REAL srcx, REAL srcy, REAL srcwidth,
                     REAL srcheight, Unit srcUnit, const TGPImageAttributes *imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr, void *callbackData = nullptr);
    Status DrawImage(const TGPImage *image, const IRectF &destRect, REAL srcx, REAL srcy, REAL srcwidth,
                     REAL srcheight, Unit srcUnit, const TGPImageAttributes *imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr, void *callbackData = nullptr);
    Status DrawImage(const TGPImage *image, const TGPRect &destRect, INT srcx, INT srcy, INT srcwidth,
                     INT srcheight, Unit srcUnit, const TGPImageAttributes *imageAttributes = nullptr,
                     DrawImageAbort callback = nullptr, void *callbackData = nullptr);
    Status DrawImage(const TGPImage *image, const TGPPointF *destPoints, INT count, REAL srcx, REAL srcy,
                     REAL srcwidth, REAL srcheight, Unit srcUnit,
                     const TGPImageAttributes *imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                     void *callbackData = nullptr);
    Status DrawImage(const TGPImage *image, const TGPPoint *destPoints, INT count, INT srcx, INT srcy,
                     INT srcwidth, INT srcheight, Unit srcUnit,
                     const TGPImageAttributes *imageAttributes = nullptr, DrawImageAbort callback = nullptr,
                     void *callbackData = nullptr);
    Status DrawCachedBitmap(const TGPCachedBitmap *cb, INT x, INT y);

    // The metafile's records, one by one, to the callback, placed as DrawImage places the
    // metafile; the callback draws a record with TGPMetafile::PlayRecord.
    Status EnumerateMetafile(const TGPMetafile *metafile, const TGPPointF &destPoint,
                             EnumerateMetafileProc callback, void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    // The callback and its data come before the image attributes, the reverse of DrawImage. Since
    // callbackData is a void pointer, a non-const attributes pointer put in its place compiles
    // without complaint.
    Status EnumerateMetafile(const TGPMetafile *metafile, const TGPPoint &destPoint,
                             EnumerateMetafileProc callback, void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile, const TGPRectF &destRect,
                             EnumerateMetafileProc callback, void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile, const IRectF &destRect,
                             EnumerateMetafileProc callback, void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile, const TGPRect &destRect,
                             EnumerateMetafileProc callback, void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile, const TGPPointF *destPoints, INT count,
                             EnumerateMetafileProc callback, void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile, const TGPPoint *destPoints, INT count,
                             EnumerateMetafileProc callback, void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    // The srcRect overloads play a part of the metafile, measured in srcUnit; the ones above take
    // no source rectangle.
    Status EnumerateMetafile(const TGPMetafile *metafile, const TGPPointF &destPoint, const TGPRectF &srcRect,
                             Unit srcUnit, EnumerateMetafileProc callback, void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile, const TGPPointF &destPoint, const IRectF &srcRect,
                             Unit srcUnit, EnumerateMetafileProc callback, void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile, const TGPPoint &destPoint, const TGPRect &srcRect,
                             Unit srcUnit, EnumerateMetafileProc callback, void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile, const TGPRectF &destRect, const TGPRectF &srcRect,
                             Unit srcUnit, EnumerateMetafileProc callback, void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile, const IRectF &destRect, const IRectF &srcRect,
                             Unit srcUnit, EnumerateMetafileProc callback, void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile, const TGPRect &destRect, const TGPRect &srcRect,
                             Unit srcUnit, EnumerateMetafileProc callback, void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile, const TGPPointF *destPoints, INT count,
                             const TGPRectF &srcRect, Unit srcUnit, EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile, const TGPPointF *destPoints, INT count,
                             const IRectF &srcRect, Unit srcUnit, EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);
    Status EnumerateMetafile(const TGPMetafile *metafile, const TGPPoint *destPoints, INT count,
                             const TGPRect &srcRect, Unit srcUnit, EnumerateMetafileProc callback,
                             void *callbackData = nullptr,
                             const TGPImageAttributes *imageAttributes = nullptr);

    // Replace is the default and discards the current clip. Take a clip spanning x 0 to 10 and a
    // new area 5 to 15: Replace gives 5 to 15, Intersect 5 to 10, Union 0 to 15, Xor 0 to 5 and 10
    // to 15, Exclude 0 to 5, Complement 10 to 15.
    Status SetClip(const TGPGraphics *g, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const TGPRectF &rect, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const IRectF &rect, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const TGPRect &rect, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const TGPGraphicsPath *path, CombineMode combineMode = CombineModeReplace);
    Status SetClip(const TGPRegion *region, CombineMode combineMode = CombineModeReplace);
    // Can shrink the clip but not widen it, so nested drawing code can narrow its area without
    // exposing what an outer clip hides.
    Status IntersectClip(const TGPRectF &rect);
    Status IntersectClip(const IRectF &rect);
    Status IntersectClip(const TGPRect &rect);
    Status IntersectClip(const TGPRegion *region);
    Status ExcludeClip(const TGPRectF &rect);
    Status ExcludeClip(const IRectF &rect);
    Status ExcludeClip(const TGPRect &rect);
    Status ExcludeClip(const TGPRegion *region);
    // Makes the clip infinite, which also drops a clip set by outer code. Use Save and Restore to
    // go back to the earlier clip instead.
    Status ResetClip();
    Status TranslateClip(REAL dx, REAL dy);
    Status TranslateClip(INT dx, INT dy);
    Status GetClip(TGPRegion *region);
    Status GetClipBounds(TGPRectF &rect);
    Status GetClipBounds(TGPRect &rect);
    Status GetClipBounds(IRectF &rect);
    bool IsClipEmpty();
    // The visible clip is the clip cut to the surface's own visible area. After ResetClip,
    // GetClipBounds reports a huge rectangle while this one reports the surface.
    Status GetVisibleClipBounds(TGPRectF &rect);
    Status GetVisibleClipBounds(TGPRect &rect);
    Status GetVisibleClipBounds(IRectF &rect);
    // Written even when the call fails.
    Status GetVisibleClipBounds(TRect &rect);
    // Can differ from IsClipEmpty: a clip from x 500 to 600 on a surface 100 pixels wide is not
    // empty, yet nothing of it is visible.
    bool IsVisibleClipEmpty();
    // Points answer false when the call fails, rectangles true.
    bool IsVisible(INT x, INT y);
    bool IsVisible(const TGPPoint &point);
    bool IsVisible(REAL x, REAL y);
    bool IsVisible(const TGPPointF &point);
    // A rectangle counts as visible when a part of it is. Because a failed call answers true, code
    // that skips drawing on false draws needlessly rather than leaving something out.
    bool IsVisible(INT x, INT y, INT width, INT height);
    bool IsVisible(const TGPRect &rect);
    bool IsVisible(REAL x, REAL y, REAL width, REAL height);
    bool IsVisible(const TGPRectF &rect);
    bool IsVisible(const IRectF &rect);

    // Text. A nil font, format or brush is passed on as absent.
    Status DrawString(const WCHAR *string, INT length, const TGPFont *font, const TGPRectF &layoutRect,
                      const TGPStringFormat *stringFormat, const TGPBrush *brush);
    // A length of -1 means the text ends at its null character; otherwise length counts UTF-16
    // units. An origin instead of a rectangle gives no width to wrap at.
    Status DrawString(const WCHAR *string, INT length, const TGPFont *font, const TGPPointF &origin,
                      const TGPBrush *brush);
    Status DrawString(const WCHAR *string, INT length, const TGPFont *font, const TGPPointF &origin,
                      const TGPStringFormat *stringFormat, const TGPBrush *brush);
    // QString knows its own length, so the QString overloads have no length argument.
    Status DrawString(const QString &string, const TGPFont *font, const TGPRectF &layoutRect,
                      const TGPStringFormat *stringFormat, const TGPBrush *brush);
    Status DrawString(const QString &string, const TGPFont *font, const IRectF &layoutRect,
                      const TGPStringFormat *stringFormat, const TGPBrush *brush);
    Status DrawString(const QString &string, const TGPFont *font, const TRect &layoutRect,
                      const TGPStringFormat *stringFormat, const TGPBrush *brush);
    Status DrawString(const QString &string, const TGPFont *font, const TGPPointF &origin,
                      const TGPStringFormat *stringFormat, const TGPBrush *brush);
    // The bounding box is an output. The two counts are optional, with null for a count not
    // wanted, and tell how much of the text fitted the layout rectangle. Measure with the same
    // font, format and rectangle as the later DrawString, or the results will not match.
    Status MeasureString(const WCHAR *string, INT length, const TGPFont *font, const TGPRectF &layoutRect,
                         const TGPStringFormat *stringFormat, TGPRectF &boundingBox,
                         INT *codepointsFitted = nullptr, INT *linesFilled = nullptr);
    Status MeasureString(const WCHAR *string, INT length, const TGPFont *font, const TGPSizeF &layoutRectSize,
                         const TGPStringFormat *stringFormat, TGPSizeF &size, INT *codepointsFitted = nullptr,
                         INT *linesFilled = nullptr);
    Status MeasureString(const WCHAR *string, INT length, const TGPFont *font, const TGPPointF &origin,
                         const TGPStringFormat *stringFormat, TGPRectF &boundingBox);
    Status MeasureString(const WCHAR *string, INT length, const TGPFont *font, const TGPRectF &layoutRect,
                         TGPRectF &boundingBox);
    Status MeasureString(const WCHAR *string, INT length, const TGPFont *font, const TGPPointF &origin,
                         TGPRectF &boundingBox);
    Status MeasureString(const QString &string, const TGPFont *font, const TGPRectF &layoutRect,
                         const TGPStringFormat *stringFormat, TGPRectF &boundingBox,
                         INT *codepointsFitted = nullptr, INT *linesFilled = nullptr);
    Status MeasureString(const QString &string, const TGPFont *font, const IRectF &layoutRect,
                         const TGPStringFormat *stringFormat, IRectF &boundingBox);
    Status MeasureString(const QString &string, const TGPFont *font, const TGPSizeF &layoutRectSize,
                         const TGPStringFormat *stringFormat, TGPSizeF &size);
    Status MeasureString(const QString &string, const TGPFont *font, const TGPPointF &origin,
                         const TGPStringFormat *stringFormat, TGPRectF &boundingBox);
    // A region count of 0 or less answers InvalidParameter without keeping it.
    Status MeasureCharacterRanges(const WCHAR *string, INT length, const TGPFont *font,
                                  const TGPRectF &layoutRect, const TGPStringFormat *stringFormat,
                                  INT regionCount, TGPRegion *const *regions);
    // The regions array holds regionCount pointers to region objects the caller has already
    // created and still owns; the call fills those objects and cannot replace the pointers. In
    // GDI+ the ranges to measure are set on the string format beforehand.
    Status MeasureCharacterRanges(const QString &string, const TGPFont *font, const TGPRectF &layoutRect,
                                  const TGPStringFormat *stringFormat, INT regionCount, TGPRegion *const *regions);
    Status MeasureCharacterRanges(const QString &string, const TGPFont *font, const IRectF &layoutRect,
                                  const TGPStringFormat *stringFormat, INT regionCount, TGPRegion *const *regions);
    // Draws at given positions without layout, wrapping or a string format. The flags decide
    // whether the text holds characters or glyph indexes, and whether positions has one entry per
    // glyph or just the starting point, so the array must be sized to match them.
    Status DrawDriverString(const UINT16 *text, INT length, const TGPFont *font, const TGPBrush *brush,
                            const TGPPointF *positions, INT flags, const TGPMatrix *matrix);
    Status MeasureDriverString(const UINT16 *text, INT length, const TGPFont *font, const TGPPointF *positions,
                               INT flags, const TGPMatrix *matrix, TGPRectF &boundingBox);
    Status MeasureDriverString(const UINT16 *text, INT length, const TGPFont *font, const TGPPointF *positions,
                               INT flags, const TGPMatrix *matrix, IRectF &boundingBox);

    // The returned value identifies the saved state for Restore. States nest: after saving s1 and
    // then s2, restoring s1 also discards s2.
    GraphicsState Save();
    Status Restore(GraphicsState gstate);
    // Adds a transform that maps srcrect, measured in unit, onto dstrect: a source of 100 by 100
    // and a target of 200 by 200, both at the origin, double what is drawn inside. Pass the result
    // to EndContainer to return to the state before it.
    GraphicsContainer BeginContainer(const TGPRectF &dstrect, const TGPRectF &srcrect, Unit unit);
    GraphicsContainer BeginContainer(const IRectF &dstrect, const IRectF &srcrect, Unit unit);
    GraphicsContainer BeginContainer(const TGPRect &dstrect, const TGPRect &srcrect, Unit unit);
    GraphicsContainer BeginContainer();
    Status EndContainer(GraphicsContainer state);
    // Applies to a surface that records a metafile; sizeData is the length of data in bytes.
    Status AddMetafileComment(const BYTE *data, UINT sizeData);

    // Read this right after a constructor or a getter that answers a plain value, as a later call
    // may record a different status.
    Status GetLastStatus();

protected:
    // Wraps a native handle that already exists, together with the status from making it. Being
    // protected, it is open to this class, derived classes and the friend below.
    TGPGraphics(GpGraphics *nativeGraphics, Status status);
    // Takes a status and returns one, so a method can record the result of a native call and
    // answer it in a single return statement.
    Status SetStatus(Status status);

    // Null until a constructor stores a handle. A surface built on a nil image has none although
    // its status is Ok, so Ok alone does not prove that there is something to draw on.
    GpGraphics *nativeGraphics = nullptr;
    Status lastResult = Ok;

    // Gives this helper the protected handle and status. Friendship is not inherited, so it does
    // not extend to private members that a derived class adds.
    friend struct TGdiplusFriend;
};
