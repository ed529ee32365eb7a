#pragma once

// Inside of graphics objects, pens, caps and brushes of our flat interface, shared with
// the path, image and text parts (widening uses the stroker, DrawImage and DrawString
// paint through a prepared painter, glyph outlines are filled with any brush). Not for
// callers of the flat interface.

#include "GdiPlusFlatGraphics.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <memory>
#include <vector>

class QPaintDevice;

struct GpCustomLineCap
{
    CustomLineCapType type = CustomLineCapTypeDefault;
    // Cap outlines in units of the pen width; the y axis points along the line away from
    // its end, the x axis across it.
    QPainterPath fillPath;
    QPainterPath strokePath;
    LineCap baseCap = LineCapFlat;
    REAL baseInset = 0.0f;
    LineCap strokeStartCap = LineCapFlat;
    LineCap strokeEndCap = LineCapFlat;
    LineJoin strokeJoin = LineJoinMiter;
    REAL widthScale = 1.0f;
    // Adjustable arrow, in pen widths.
    REAL arrowHeight = 0.0f;
    REAL arrowWidth = 0.0f;
    REAL arrowMiddleInset = 0.0f;
    bool arrowFilled = true;
};

struct GpBrush
{
    BrushType type = BrushTypeSolidColor;
    ARGB color = 0xff000000;         // solid colour; hatch fore colour

    // Hatch
    HatchStyle hatchStyle = HatchStyleHorizontal;
    ARGB backColor = 0;
    QImage hatchTile;                // 8 × 8 device pixels, made once with the brush

    // Texture: the tile (adjusted by image attributes when made with them) in brush space
    // units of one pixel, and the texture's own transform.
    QImage texture;
    QImage textureTile;              // the texture mirrored as the flip wrap modes need
    WrapMode wrapMode = WrapModeTile;
    QTransform transform;            // the brush transform callers set and read

    // Linear gradient: colours run from point start to point end in gradient space, which
    // gradientBase maps into brush space (a unit square onto the rectangle when the angle
    // scales with it).
    ARGB colors[2] = {0xff000000, 0xffffffff};
    GpRectF rect{};
    QPointF start;
    QPointF end;
    QTransform gradientBase;
    // Maps the rectangle's left-to-right ramp onto the gradient above: the part of the line
    // transform that the brush was made with. Callers read and set lineDirection × transform.
    QTransform lineDirection;
    bool gammaCorrection = false;
    std::vector<REAL> blendFactors;  // empty: linear
    std::vector<REAL> blendPositions;
    std::vector<ARGB> presetColors;  // interpolation colours; non-empty replaces the blend
    std::vector<REAL> presetPositions;

    // Path gradient: the flattened boundary, one surround colour per point (the last one
    // repeats when fewer were given).
    QPolygonF boundary;
    std::vector<GpPointF> pathPoints; // the points and types the brush was made of
    std::vector<BYTE> pathTypes;
    std::vector<ARGB> surroundColors;
    ARGB centerColor = 0xffffffff;
    QPointF centerPoint;
    REAL focusX = 0.0f;
    REAL focusY = 0.0f;
};

struct GpPen
{
    REAL width = 1.0f;
    Unit unit = UnitWorld;
    GpBrush brush;                   // the pen's fill; a solid colour unless set
    LineCap startCap = LineCapFlat;
    LineCap endCap = LineCapFlat;
    DashCap dashCap = DashCapFlat;
    LineJoin lineJoin = LineJoinMiter;
    REAL miterLimit = 10.0f;
    PenAlignment alignment = PenAlignmentCenter;
    QTransform transform;
    DashStyle dashStyle = DashStyleSolid;
    REAL dashOffset = 0.0f;          // in pen widths
    std::vector<REAL> dashPattern;   // in pen widths; set for every style but solid
    std::vector<REAL> compound;      // pairs of fractions of the width, empty for one band
    std::unique_ptr<GpCustomLineCap> customStartCap;
    std::unique_ptr<GpCustomLineCap> customEndCap;

    GpPen() = default;
    GpPen(const GpPen &other);
    GpPen &operator=(const GpPen &) = delete;
};

inline bool ValidWrap(WrapMode mode)
{
    return mode >= WrapModeTile && mode <= WrapModeClamp;
}

namespace gdip {

// Everything that Save/Restore and containers keep. The clip is held on the device, as
// GDI+ does: changing the transform later does not move it.
struct GraphicsState
{
    QTransform world;
    Unit pageUnit = UnitDisplay;
    REAL pageScale = 1.0f;
    // World space of the innermost container into the world space outside all containers
    // (identity outside containers); applied between the world and the page transform.
    QTransform containerToWorld;
    bool clipInfinite = true;
    QPainterPath clip;               // device pixels, winding fill
    bool containerClipInfinite = true;
    QPainterPath containerClip;
    SmoothingMode smoothing = SmoothingModeNone;
    CompositingMode compositingMode = CompositingModeSourceOver;
    CompositingQuality compositingQuality = CompositingQualityDefault;
    InterpolationMode interpolation = InterpolationModeBilinear;
    PixelOffsetMode pixelOffset = PixelOffsetModeDefault;
    TextRenderingHint textHint = TextRenderingHintSystemDefault;
    UINT textContrast = 4;
    INT originX = 0;
    INT originY = 0;
};

} // namespace gdip

struct GpGraphics
{
    QPaintDevice *device = nullptr;
    QImage *image = nullptr;         // the bitmap drawn on, when made on one
    std::unique_ptr<QPainter> ownPainter;
    QPainter *painter = nullptr;     // ours, or the caller's (saved and restored around us)
    REAL dpiX = 96.0f;
    REAL dpiY = 96.0f;
    bool printer = false;            // UnitDisplay is 1/100 inch there, pixels elsewhere
    QRect deviceRect;                // the drawable pixels
    gdip::GraphicsState state;
    struct Saved
    {
        UINT id;
        bool container;
        gdip::GraphicsState state;
    };
    std::vector<Saved> stack;
    UINT nextId = 1;
    bool painterDirty = true;        // the painter's clip and hints need setting again
    // The device rows top .. end - 1 that drawing may write, when the bitmap limits them
    // (GdipBitmapSetDrawingRows); no limit when end is not above top.
    int rowsTop = 0;
    int rowsEnd = 0;

    ~GpGraphics();
};

namespace gdip {

// A graphics object that draws on the image. The image must outlive the graphics object
// and not be resized while it lives. Null when the image cannot be painted on.
GpGraphics *NewGraphicsOnImage(QImage *image, REAL dpiX, REAL dpiY);
// A graphics object that draws on any paint device (printer, PDF, widget): vector output
// stays vector. When painter is given (already active on the device) it is used and not
// ended; otherwise the graphics object begins and ends its own.
GpGraphics *NewGraphicsOnDevice(QPaintDevice *device, QPainter *painter = nullptr);

// Device units per page unit for this graphics object (one axis).
double PageUnitToDevice(const GpGraphics &graphics, Unit unit, bool vertical);
// World → device without the pixel offset (world, page unit and scale, containers).
QTransform WorldToDevice(const GpGraphics &graphics);
// The transform drawing uses: WorldToDevice plus the half-pixel shift of GDI+'s pixel
// grid when antialiasing with pixel offset none.
QTransform DrawingTransform(const GpGraphics &graphics);

// The painter, set up for drawing in world units: transform, clip, antialiasing,
// interpolation and compositing as the graphics state says. Null when nothing can be
// drawn (empty clip). Image and text drawing call this before every paint.
QPainter *PreparePainter(GpGraphics &graphics);

// Fills a world-space path with any brush kind (hatch at device size, gradients, textures).
Status FillWorldPath(GpGraphics &graphics, const QPainterPath &path, const GpBrush &brush);
// Strokes flattened figures (world units) with a pen.
Status StrokeWorldFigures(GpGraphics &graphics, const std::vector<QPolygonF> &figures,
                          const std::vector<bool> &closed, const GpPen &pen);

// The area a pen covers along flattened figures, as a winding-filled path in the same
// units as the figures (the pen's width taken in those units). Dashes, dash caps, line
// caps, custom and arrow caps, joins with miter limit, inset alignment of closed figures,
// compound bands and the pen transform are honoured. GdipWidenPath uses it.
// Dashes are laid in steps of dashUnit (0: the width).
QPainterPath StrokeOutline(const std::vector<QPolygonF> &figures, const std::vector<bool> &closed,
                           const GpPen &pen, REAL width, double dashUnit = 0.0);

// A closed figure of a widened outline: its points and their path point types.
struct WidenedFigure
{
    std::vector<QPointF> points;
    std::vector<BYTE> types;
};
// The figures GDI+ widens a straight open line into when the pen is plain (no compound
// bands, custom or dash caps, pen transform): one for the line or for each dash, starting
// beside its start on the side left of its course and running along it, round caps as
// Béziers. Anchor caps are left to AnchorCapFigure; an arrow anchor pulls the line back by
// the width. False for any other figure or pen.
bool StraightLineFigures(const QPolygonF &line, const GpPen &pen, double width, double dashUnit,
                         std::vector<WidenedFigure> &figures);
// An anchor cap at p looking outwards along d as a closed figure of its own, as GDI+ widens
// it; empty for caps that are no anchors.
WidenedFigure AnchorCapFigure(LineCap cap, QPointF p, QPointF d, double width);
// An open polyline shortened by the given lengths at its start and end.
QPolygonF ShortenedLine(const QPolygonF &line, double atStart, double atEnd);

// Transforms of pens and brushes: a matrix that cannot be inverted is refused.
Status SetTransformFrom(QTransform &target, const GpMatrix *matrix);
Status MultiplyTransformBy(QTransform &target, const GpMatrix *matrix, MatrixOrder order);
Status ApplyTransformOp(QTransform &target, const QTransform &op, MatrixOrder order);
QTransform RotationOf(REAL angle);

// The tile that repeats for a wrap mode: the flip modes repeat the image next to its
// mirror image.
QImage MirroredTile(const QImage &image, WrapMode mode);

// Brush conversions.
QColor ToQColor(ARGB color);
ARGB FromQColor(const QColor &color);
// The level of a hatch style's pixel (x, y) of its 8 × 8 cell: 0 the back colour, 3 the
// fore colour, 1 and 2 the mixes that smooth slanted lines.
int HatchLevel(HatchStyle style, int x, int y);
// The cell in its colours. With two levels the mixes go to the nearer colour, as GDI's
// hatched brushes have none.
QImage HatchTile(HatchStyle style, ARGB fore, ARGB back, bool twoLevels = false);

} // namespace gdip
