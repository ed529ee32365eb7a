// Drawing, measuring and outlining text in the flat interface. Text is drawn by filling
// its glyph outlines with the brush, so printers and PDF receive vectors and every brush
// kind works for text as for shapes.

#include "GdiPlusAreaIntersect.h"
#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusPathImpl.h"
#include "GdiPlusTextImpl.h"

#include <cmath>

namespace {

// Measures, draws and outlines strings, and does the same measuring and drawing for glyph runs
// placed by the caller. String calls turn their text into a QString, then go through layoutFor
// when boxes are enough, or through an outlined text that may come from the thread's cache. Driver
// strings skip line layout; driverGlyphs works out their glyphs, origins and advances for drawing
// and measuring alike. Both drawing calls build one outline first and fill it while a
// TextPaintScope holds changed smoothing and clip settings in the graphics state. The scope must
// outlive the fill, since its destructor puts the old state back.
QString textOf(const WCHAR *string, INT length)
{
    // Any negative length means zero-terminated here, whereas the driver string calls accept only
    // -1 for that.
    if (length < 0) {
        length = 0;
        while (string[length])
            ++length;
    }
    return QString::fromUtf16(string, length);
}

QRectF rectOf(const GpRectF &r)
{
    return QRectF(r.X, r.Y, r.Width, r.Height);
}

GpRectF toGpRect(const QRectF &r)
{
    return GpRectF{static_cast<REAL>(r.x()), static_cast<REAL>(r.y()), static_cast<REAL>(r.width()),
                   static_cast<REAL>(r.height())};
}

zvgdip::TextLayout layoutFor(const GpGraphics &graphics, const QString &text, const GpFont &font,
                             const GpRectF &layoutRect, const GpStringFormat *format)
{
    // The layout works in page units, so the font's own unit is resolved first from the vertical
    // resolution and the page setting.
    const double em = zvgdip::fontEmInWorld(font, graphics.dpiY, zvgdip::devicePerPageUnit(graphics));
    return zvgdip::layoutText(text, *font.family, font.style, em, rectOf(layoutRect), format);
}

// The laid-out text with its outlines, from the thread's text path cache when one lives.
std::shared_ptr<const zvgdip::OutlinedText> outlinedFor(const GpGraphics &graphics, const QString &text,
                                                        const GpFont &font, const GpRectF &layoutRect,
                                                        const GpStringFormat *format)
{
    // This must stay the same em size as in layoutFor, or drawn text would no longer match its
    // measured boxes.
    const double em = zvgdip::fontEmInWorld(font, graphics.dpiY, zvgdip::devicePerPageUnit(graphics));
    // The family goes in as a shared pointer, not a reference, because the result holds on to it:
    // its laid characters point at faces the family owns.
    return zvgdip::outlinedText(text, font.family, font.style, em, rectOf(layoutRect), format);
}

// Text is antialiased unless the graphics asks for one bit per pixel, and clipped to the
// layout rectangle unless the format says not to; both only for the time of one call.
class TextPaintScope
{
public:
    // The whole state is copied in the initialiser list, before the body changes smoothing and
    // clip, so the destructor can restore it in one assignment.
    TextPaintScope(GpGraphics &graphics, const QRectF *clipWorld) : graphics_(graphics), saved_(graphics.state)
    {
        const TextRenderingHint hint = graphics.state.textHint;
        const bool oneBit =
            hint == TextRenderingHintSingleBitPerPixelGridFit || hint == TextRenderingHintSingleBitPerPixel;
        graphics.state.smoothing = oneBit ? SmoothingModeNone : SmoothingModeAntiAlias;
        if (clipWorld) {
            QPainterPath rect;
            rect.addRect(*clipWorld);
            // The state's clip is kept in device space, so the world rectangle is mapped first. As
            // a path it stays exact under a rotation, where a mapped rectangle would grow to its
            // bounding box.
            const QPainterPath device = gdip::WorldToDevice(graphics).map(rect);
            // An infinite clip is only a flag and its area says nothing, so the rectangle replaces
            // it; a finite clip is narrowed instead and can't grow.
            if (graphics.state.clipInfinite) {
                graphics.state.clip = device;
                graphics.state.clipInfinite = false;
            } else {
                graphics.state.clip = gdip::IntersectAreas(graphics.state.clip, device);
            }
        }
        graphics.painterDirty = true;
    }
    // Runs after the return value of the fill is known, on each way out of the calling function,
    // and marks the painter dirty again because the state has changed a second time.
    ~TextPaintScope()
    {
        graphics_.state = saved_;
        graphics_.painterDirty = true;
    }
    // A copy would restore the saved state twice, the second time perhaps over newer changes.
    TextPaintScope(const TextPaintScope &) = delete;
    TextPaintScope &operator=(const TextPaintScope &) = delete;

private:
    GpGraphics &graphics_;
    gdip::GraphicsState saved_;
};

// The clip of a layout rectangle in the directions in which it has a size; null when
// nothing needs clipping.
const QRectF *clipFor(const QRectF &layoutRect, const QRectF &ink, const GpStringFormat *format, QRectF &storage)
{
    // A missing format means clipping stays on, as for a format without the flag.
    if (format && (format->flags & StringFormatFlagsNoClip))
        return nullptr;
    if (layoutRect.width() <= 0 && layoutRect.height() <= 0)
        return nullptr;
    // A direction without a size is left open by a span far wider than any usual drawing. A layout
    // of x 10, y 20, width 100, height 0 gives a clip from 10 to 110 in x and from -1e7 to 1e7 in
    // y.
    const double huge = 1e7;
    storage = QRectF(layoutRect.width() > 0 ? layoutRect.x() : -huge, layoutRect.height() > 0 ? layoutRect.y() : -huge,
                     layoutRect.width() > 0 ? layoutRect.width() : 2 * huge,
                     layoutRect.height() > 0 ? layoutRect.height() : 2 * huge);
    // Text that lies wholly inside needs no clip, which spares the path intersection in
    // TextPaintScope.
    if (storage.contains(ink))
        return nullptr;
    // The result points into the caller's storage, so that variable has to live as long as the
    // pointer is used.
    return &storage;
}

// Glyphs of a driver string with their pen positions (baseline origins).
struct DriverGlyphs
{
    // The three vectors run in parallel: index i is the same glyph in each.
    std::vector<unsigned> glyphs;
    std::vector<QPointF> origins;
    std::vector<double> advances;
};

// Number of values of a driver string; -1 stands for a zero-terminated one.
INT driverLength(const UINT16 *text, INT length)
{
    // The callers have already refused lengths below -1, so what is returned here is zero or more.
    if (length != -1)
        return length;
    INT n = 0;
    while (text[n])
        ++n;
    return n;
}

DriverGlyphs driverGlyphs(const UINT16 *text, INT length, const zvgdip::FontFace &face, double scale,
                          const GpPointF *positions, INT flags)
{
    DriverGlyphs out;
    // The first position is read before the loop, so the caller must supply at least one point.
    QPointF pen(positions[0].X, positions[0].Y);
    for (INT i = 0; i < length; ++i) {
        unsigned glyph = text[i];
        double advance = 0;
        // With this flag the values are character codes to look up in the face; without it they
        // already are glyph numbers and only the advance is needed.
        if (flags & DriverStringOptionsCmapLookup) {
            const zvgdip::GlyphInfo info = zvgdip::glyphFor(face, text[i]);
            glyph = info.glyph;
            advance = info.advance * scale;
        } else {
            advance = zvgdip::glyphAdvance(face, glyph) * scale;
        }
        // With realized advances only the first position counts and the pen places the rest. At a
        // start of x 10 and advances of 6, the origins are 10, 16 and 22. Otherwise each glyph
        // needs its own entry in positions.
        const QPointF origin = (flags & DriverStringOptionsRealizedAdvance) ? pen : QPointF(positions[i].X, positions[i].Y);
        out.glyphs.push_back(glyph);
        out.origins.push_back(origin);
        out.advances.push_back(advance);
        // Vertical runs step down by the same advance that horizontal ones step right by.
        pen = origin + ((flags & DriverStringOptionsVertical) ? QPointF(0, advance) : QPointF(advance, 0));
    }
    return out;
}

} // namespace

extern "C" {

Status GdipMeasureString(GpGraphics *graphics, const WCHAR *string, INT length, const GpFont *font,
                         const GpRectF *layoutRect, const GpStringFormat *stringFormat, GpRectF *boundingBox,
                         INT *codepointsFitted, INT *linesFilled)
{
    if (!graphics || !string || !font || !layoutRect || !boundingBox)
        return InvalidParameter;
    // Measuring needs no glyph outlines, so it lays the text out directly instead of asking for an
    // outlined text.
    const zvgdip::TextLayout layout = layoutFor(*graphics, textOf(string, length), *font, *layoutRect, stringFormat);
    *boundingBox = toGpRect(layout.bounds);
    // Both counts are optional; a null pointer just means that the caller doesn't want that one.
    if (codepointsFitted)
        *codepointsFitted = layout.codepointsFitted;
    if (linesFilled)
        *linesFilled = layout.linesFilled;
    return Ok;
}

Status GdipDrawString(GpGraphics *graphics, const WCHAR *string, INT length, const GpFont *font,
                      const GpRectF *layoutRect, const GpStringFormat *stringFormat, const GpBrush *brush)
{
    if (!graphics || !string || !font || !layoutRect || !brush)
        return InvalidParameter;
    // Holding the shared pointer keeps the outline alive through the fill, even if the cache lets
    // go of its entry.
    const std::shared_ptr<const zvgdip::OutlinedText> text =
        outlinedFor(*graphics, textOf(string, length), *font, *layoutRect, stringFormat);
    const QPainterPath &outline = text->outline;
    // Blank text succeeds without touching the graphics state.
    if (outline.isEmpty())
        return Ok;
    QRectF storage;
    const QRectF *clip = clipFor(rectOf(*layoutRect), outline.boundingRect(), stringFormat, storage);
    TextPaintScope scope(*graphics, clip);
    return gdip::FillWorldPath(*graphics, outline, *brush);
}

Status GdipMeasureCharacterRanges(GpGraphics *graphics, const WCHAR *string, INT length, const GpFont *font,
                                  const GpRectF *layoutRect, const GpStringFormat *stringFormat, INT regionCount,
                                  GpRegion **regions)
{
    if (!graphics || !string || !font || !layoutRect || !stringFormat || !regions || regionCount < 0)
        return InvalidParameter;
    const std::vector<CharacterRange> &ranges = stringFormat->ranges;
    // More regions than ranges are allowed. The surplus ones must still be non-null but are left
    // as they were.
    if (regionCount < static_cast<INT>(ranges.size()))
        return InvalidParameter;
    const QString text = textOf(string, length);
    for (const CharacterRange &range : ranges) {
        // A negative length reaches backwards from First: First 5 with Length -2 covers the
        // characters 3 and 4.
        const int first = range.Length < 0 ? range.First + range.Length : range.First;
        const int last = first + std::abs(range.Length);
        if (first < 0 || last > text.size())
            return InvalidParameter;
    }
    // All checks come before the first region is written, so a refused call leaves the caller's
    // regions unchanged.
    for (INT i = 0; i < regionCount; ++i)
        if (!regions[i])
            return InvalidParameter;

    const zvgdip::TextLayout layout = layoutFor(*graphics, text, *font, *layoutRect, stringFormat);
    for (size_t r = 0; r < ranges.size(); ++r) {
        const int first = ranges[r].Length < 0 ? ranges[r].First + ranges[r].Length : ranges[r].First;
        const int last = first + std::abs(ranges[r].Length);
        QPainterPath area;
        area.setFillRule(Qt::WindingFill);
        // One box per line: from the first to the last cell of the range on it.
        for (const zvgdip::LaidLine &line : layout.lines) {
            QRectF box;
            for (int c = line.firstChar; c < line.endChar; ++c) {
                const zvgdip::LaidChar &ch = layout.chars[c];
                // An added ellipsis has source -1 and so drops out, since first is at least 0.
                // Breaks, control characters and unmeasured trailing blanks have no width and drop
                // out too.
                if (ch.source < first || ch.source >= last || ch.cell.width() <= 0)
                    continue;
                box = box.isNull() ? ch.cell : box.united(ch.cell);
            }
            if (!box.isNull())
                area.addRect(layout.frame.mapRect(box));
        }
        GpRegion &region = *regions[r];
        // The region becomes a finite area even when the range is empty, and its former tree is
        // dropped so that it can't contradict the new area.
        region.infinite = false;
        region.area = area.simplified();
        region.area.setFillRule(Qt::WindingFill);
        region.tree.reset();
    }
    return Ok;
}

Status GdipDrawDriverString(GpGraphics *graphics, const UINT16 *text, INT length, const GpFont *font,
                            const GpBrush *brush, const GpPointF *positions, INT flags, const GpMatrix *matrix)
{
    if (!graphics || !text || !font || !brush || !positions || length < -1)
        return InvalidParameter;
    length = driverLength(text, length);
    const zvgdip::FontFace &face = font->face();
    const double em = zvgdip::fontEmInWorld(*font, graphics->dpiY, zvgdip::devicePerPageUnit(*graphics));
    const double scale = em / face.emHeight;
    const DriverGlyphs glyphs = driverGlyphs(text, length, face, scale, positions, flags);
    QPainterPath outline;
    outline.setFillRule(Qt::WindingFill);
    const QTransform shape = QTransform::fromScale(scale, scale);
    for (size_t i = 0; i < glyphs.glyphs.size(); ++i) {
        // Qt applies the left factor first: the glyph is scaled from design units about its
        // baseline origin, then moved. Swapping the two would scale the position as well.
        const QTransform place = shape * QTransform::fromTranslate(glyphs.origins[i].x(), glyphs.origins[i].y());
        outline.addPath(place.map(zvgdip::glyphOutline(face, glyphs.glyphs[i])));
    }
    // The matrix acts on the finished run, so it moves the glyph positions as well as turning or
    // stretching the shapes.
    if (matrix)
        outline = gdip::ToQTransform(*matrix).map(outline);
    if (outline.isEmpty())
        return Ok;
    // There is no layout rectangle to clip to, so the scope changes only the smoothing.
    TextPaintScope scope(*graphics, nullptr);
    return gdip::FillWorldPath(*graphics, outline, *brush);
}

Status GdipMeasureDriverString(GpGraphics *graphics, const UINT16 *text, INT length, const GpFont *font,
                               const GpPointF *positions, INT flags, const GpMatrix *matrix, GpRectF *boundingBox)
{
    if (!graphics || !text || !font || !positions || !boundingBox || length < -1)
        return InvalidParameter;
    length = driverLength(text, length);
    const zvgdip::FontFace &face = font->face();
    const double em = zvgdip::fontEmInWorld(*font, graphics->dpiY, zvgdip::devicePerPageUnit(*graphics));
    const double scale = em / face.emHeight;
    const DriverGlyphs glyphs = driverGlyphs(text, length, face, scale, positions, flags);
    QRectF box;
    for (size_t i = 0; i < glyphs.glyphs.size(); ++i) {
        // The cell reaches from the ascent above the baseline to the descent below it. With ascent
        // 1600, descent 400, scale 0.01 and a baseline at 20, it starts at 4 and is 20 high.
        const QRectF cell(glyphs.origins[i].x(), glyphs.origins[i].y() - face.cellAscent * scale, glyphs.advances[i],
                          (face.cellAscent + face.cellDescent) * scale);
        box = box.isNull() ? cell : box.united(cell);
    }
    // The result is the upright box around the transformed one, so under a rotation it is larger
    // than the text.
    if (matrix)
        box = gdip::ToQTransform(*matrix).mapRect(box);
    *boundingBox = toGpRect(box);
    return Ok;
}

Status GdipAddPathString(GpPath *path, const WCHAR *string, INT length, const GpFontFamily *family, INT style,
                         REAL emSize, const GpRectF *layoutRect, const GpStringFormat *format)
{
    // The negated comparison also refuses a NaN size, which a plain test for zero or less would
    // let through.
    if (!path || !string || !family || !family->data || !layoutRect || !(emSize > 0) || !std::isfinite(emSize))
        return InvalidParameter;
    // Without a graphics object there is no resolution or page unit, so emSize is used as world
    // units directly.
    const std::shared_ptr<const zvgdip::OutlinedText> text =
        zvgdip::outlinedText(textOf(string, length), family->data, style, emSize, rectOf(*layoutRect), format);
    const std::vector<QPainterPath> &characters = text->characters;
    // Every character ends with a marker, so that callers can walk the text character by
    // character; characters without an outline (blanks) add nothing.
    for (const QPainterPath &character : characters) {
        // The count before the append shows whether anything was added. Without this check a blank
        // would put its marker on the preceding character's last point, or reach into an empty
        // list.
        const size_t before = path->points.size();
        gdip::AppendQPainterPath(*path, character);
        if (path->types.size() > before)
            path->types.back() |= PathPointTypePathMarker;
    }
    return Ok;
}

Status GdipAddPathStringI(GpPath *path, const WCHAR *string, INT length, const GpFontFamily *family, INT style,
                          REAL emSize, const GpRect *layoutRect, const GpStringFormat *format)
{
    // The rectangle is read here, before the shared function can check it; the other arguments are
    // checked there.
    if (!layoutRect)
        return InvalidParameter;
    const GpRectF rect{static_cast<REAL>(layoutRect->X), static_cast<REAL>(layoutRect->Y),
                       static_cast<REAL>(layoutRect->Width), static_cast<REAL>(layoutRect->Height)};
    return GdipAddPathString(path, string, length, family, style, emSize, &rect, format);
}

} // extern "C"
