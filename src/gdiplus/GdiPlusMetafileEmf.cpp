/*
 * Replays the records of an enhanced metafile by decoding their fields at fixed offsets and
 * passing them to a Player. PlayEmfRecords walks the bytes, and each record goes through
 * PlayEmfRecord to Play, which checks its size and handles it directly or through a helper.
 * Drawing state and the object table live in the Player, so records must be played in file order:
 * a pen is stored, then selected, then used. Helpers skip a record whose variable part does not
 * fit, whereas a record below its fixed size ends the play. Offsets count from the record's start,
 * with the type at 0 and the size at 4.
 */
#include "GdiPlusDib.h"
#include "GdiPlusMetafilePlayer.h"

#include <cmath>

namespace gdip::mf {

namespace {

// Record numbers of the file format. Poly depends on 85 to 89 standing in the same order as 2 to
// 6.
enum : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETROP2 = 20,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_OFFSETCLIPRGN = 26,
    EMR_MOVETOEX = 27,
    EMR_EXCLUDECLIPRECT = 29,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SCALEVIEWPORTEXTEX = 31,
    EMR_SCALEWINDOWEXTEX = 32,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_CREATEPALETTE = 49,
    EMR_LINETO = 54,
    EMR_ARCTO = 55,
    EMR_SETARCDIRECTION = 57,
    EMR_SETMITERLIMIT = 58,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_SELECTCLIPPATH = 67,
    EMR_ABORTPATH = 68,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_CREATEMONOBRUSH = 93,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95,
};

// Set in a pen style for geometric pens, whose width is in logical units; without it the pen is
// cosmetic.
constexpr uint32_t PS_GEOMETRIC = 0x00010000;
constexpr uint32_t ETO_NO_RECT = 0x100;
// With this option the spacing array holds a pair for each character, across and down.
constexpr uint32_t ETO_PDY = 0x2000;
constexpr uint32_t MWT_IDENTITY = 1;
// Left multiplication applies the new transform before the current one, right multiplication after
// it.
constexpr uint32_t MWT_LEFTMULTIPLY = 2;
constexpr uint32_t MWT_RIGHTMULTIPLY = 3;
constexpr uint32_t MWT_SET = 4;

// Fixed parts of the records: a record shorter than its own is damaged and ends the play.
size_t FixedSize(uint32_t type)
{
    // The sizes include the eight bytes of type and size: EMR_LINETO is 8 plus a point of 8, so
    // 16. Once a record has passed this test, its fixed fields can be read without further checks.
    // A new case in Play that reads fields needs its size here.
    switch (type) {
    case EMR_HEADER:
        return 88;
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
        // Eight bytes of type and size, 16 of bounds and 4 for the count.
        return 28;
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
        return 32;
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_MOVETOEX:
    case EMR_LINETO:
    case EMR_OFFSETCLIPRGN:
        return 16;
    case EMR_SETMAPMODE:
    case EMR_SETBKMODE:
    case EMR_SETPOLYFILLMODE:
    case EMR_SETROP2:
    case EMR_SETTEXTALIGN:
    case EMR_SETTEXTCOLOR:
    case EMR_SETBKCOLOR:
    case EMR_RESTOREDC:
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT:
    case EMR_SETARCDIRECTION:
    case EMR_SETMITERLIMIT:
    case EMR_SELECTCLIPPATH:
        return 12;
    case EMR_EXCLUDECLIPRECT:
    case EMR_INTERSECTCLIPRECT:
    case EMR_ELLIPSE:
    case EMR_RECTANGLE:
        return 24;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX:
        return 24;
    case EMR_SETWORLDTRANSFORM:
        return 32;
    case EMR_MODIFYWORLDTRANSFORM:
        return 36;
    case EMR_CREATEPEN:
        return 28;
    case EMR_CREATEBRUSHINDIRECT:
        return 24;
    case EMR_ROUNDRECT:
        return 32;
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE:
    case EMR_ARCTO:
        return 40;
    case EMR_EXTSELECTCLIPRGN:
        return 16;
    case EMR_BITBLT:
        return 100;
    case EMR_STRETCHBLT:
        return 108;
    case EMR_STRETCHDIBITS:
        return 80;
    case EMR_EXTCREATEFONTINDIRECTW:
        return 104;
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
        return 76;
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
        return 32;
    case EMR_EXTCREATEPEN:
        return 52;
    // Types without an entry need only the type and size, so unknown records are stepped over
    // instead of ending the play.
    default:
        return 8;
    }
}

QPointF Point32(const Record &r, size_t at)
{
    return QPointF(r.I32(at), r.I32(at + 4));
}

// The corners are kept as stored, so width or height may be negative; callers that need an ordered
// box normalise it.
QRectF Rect32(const Record &r, size_t at)
{
    return QRectF(QPointF(r.I32(at), r.I32(at + 4)), QPointF(r.I32(at + 8), r.I32(at + 12)));
}

// The six numbers come in the order m11, m12, m21, m22, dx, dy. One that is infinite or NaN makes
// it fail and leaves t as it was, so such a value cannot spread into later coordinates.
bool ReadXform(const Record &r, size_t at, QTransform &t)
{
    float v[6];
    for (int i = 0; i < 6; ++i) {
        v[i] = r.F32(at + 4 * size_t(i));
        if (!std::isfinite(v[i]))
            return false;
    }
    t = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
    return true;
}

// Points of the poly records: count at 24, points from 28, 8 or 4 bytes each.
bool ReadPoints(const Record &r, size_t countAt, size_t at, bool small, QPolygonF &points)
{
    const size_t count = r.U32(countAt);
    const size_t each = small ? 4 : 8;
    // The first test bounds the count so that the product in the second cannot overflow. A
    // 100-byte record with small points from 28 has room for (100 - 28) / 4 = 18.
    if (count > r.Size / each || !r.Has(at, count * each))
        return false;
    points.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i)
        points.append(small ? QPointF(r.I16(at + 4 * i), r.I16(at + 4 * i + 2)) : Point32(r, at + 8 * i));
    return true;
}

// A DIB inside the record, at offsets from its start.
QImage RecordDib(const Record &r, size_t infoAt, size_t infoSize, size_t bitsAt, size_t bitsSize)
{
    // The offsets come from the file, so both blocks must lie inside the record. An empty header
    // block gives a null image, which callers take as no picture.
    if (!r.Has(infoAt, infoSize) || !r.Has(bitsAt, bitsSize) || infoSize == 0)
        return {};
    return DecodeDib(r.Data + infoAt, infoSize, r.Data + bitsAt, bitsSize);
}

void Poly(Player &player, const Record &r, uint32_t type)
{
    const bool small = type >= EMR_POLYBEZIER16;
    // Maps the 16-bit records to their 32-bit twins, so one switch serves both: EMR_POLYLINE16 is
    // 87 - 85 + 2 = 4, EMR_POLYLINE.
    const uint32_t kind = small ? type - EMR_POLYBEZIER16 + EMR_POLYBEZIER : type;
    QPolygonF points;
    if (!ReadPoints(r, 24, 28, small, points))
        return;
    Shape s;
    switch (kind) {
    case EMR_POLYGON:
    case EMR_POLYLINE:
        s.AddFigure(points, kind == EMR_POLYGON);
        // The two flags are fill and outline: a polygon gets both, a polyline only its outline.
        player.Draw(s, kind == EMR_POLYGON, true);
        break;
    case EMR_POLYLINETO:
        // The "to" forms continue from the current position, which the player keeps, so no shape
        // is built here.
        player.PolylineTo(points);
        break;
    case EMR_POLYBEZIERTO:
        player.PolyBezierTo(points);
        break;
    case EMR_POLYBEZIER:
        if (points.isEmpty())
            return;
        s.Path.moveTo(points.first());
        // After the first point each curve takes three more. Points left over are ignored: six
        // points give one curve and two unused.
        for (qsizetype i = 1; i + 2 < points.size(); i += 3)
            s.Path.cubicTo(points[i], points[i + 1], points[i + 2]);
        // The path was built directly, without AddFigure, so the open mark of its one figure has
        // to be added by hand.
        s.Closed.push_back(false);
        player.Draw(s, false, true);
        break;
    default:
        break;
    }
}

// The record holds the number of figures, the total of points, one count per figure from 32, and
// then the points of all figures in one run.
void PolyPoly(Player &player, const Record &r, uint32_t type)
{
    const bool small = type == EMR_POLYPOLYLINE16 || type == EMR_POLYPOLYGON16;
    const bool closed = type == EMR_POLYPOLYGON || type == EMR_POLYPOLYGON16;
    const size_t figures = r.U32(24);
    const size_t total = r.U32(28);
    const size_t each = small ? 4 : 8;
    if (figures > r.Size / 4 || total > r.Size / each || !r.Has(32, 4 * figures))
        return;
    // The points follow the counts, so with two figures they start at 40.
    size_t at = 32 + 4 * figures;
    if (!r.Has(at, total * each))
        return;
    size_t used = 0;
    Shape s;
    for (size_t i = 0; i < figures; ++i) {
        const size_t count = r.U32(32 + 4 * i);
        // used never exceeds total, so the subtraction cannot wrap. With counts 3 and 4 but a
        // total of 6, the second figure asks for 4 where 3 remain, and the record is left undrawn.
        if (count > total - used)
            return;
        QPolygonF points;
        for (size_t k = 0; k < count; ++k, at += each)
            points.append(small ? QPointF(r.I16(at), r.I16(at + 2)) : Point32(r, at));
        used += count;
        s.AddFigure(points, closed);
    }
    // All figures go out as one shape, so that a single fill sees where they overlap and can leave
    // holes.
    player.Draw(s, closed, true);
}

void ExtCreatePen(Player &player, const Record &r)
{
    const size_t entries = r.U32(48);
    if (entries > r.Size / 4 || !r.Has(52, 4 * entries))
        return;
    PenObject pen;
    pen.Style = r.U32(28);
    pen.Cosmetic = !(pen.Style & PS_GEOMETRIC);
    // Cosmetic pens get width 0 whatever the record says.
    pen.Width = pen.Cosmetic ? 0.0 : double(r.U32(32));
    pen.Color = ColorOf(r.U32(40));
    // A pen with an empty brush draws nothing, so its line style, the low four bits, becomes 5,
    // the null pen: 0x00010000 turns into 0x00010005.
    if (r.U32(36) == BS_NULL)
        pen.Style = (pen.Style & ~0x0Fu) | 5u;
    player.Store(r.U32(8), pen);
}

void DibPatternBrush(Player &player, const Record &r)
{
    BrushObject brush;
    brush.Style = BS_DIBPATTERN;
    brush.Pattern = RecordDib(r, r.U32(16), r.U32(20), r.U32(24), r.U32(28));
    // A pattern that cannot be decoded becomes an empty brush. It is still stored, so the index
    // the file selects later is taken.
    if (brush.Pattern.isNull())
        brush.Style = BS_NULL;
    player.Store(r.U32(8), brush);
}

// The font description starts at 12, and its face name 28 bytes later at 40. Offsets 36 to 38, the
// precision and quality hints, are passed over.
void CreateFont(Player &player, const Record &r)
{
    FontObject font;
    LOGFONTW &lf = font.Font;
    lf.lfHeight = r.I32(12);
    lf.lfWidth = r.I32(16);
    lf.lfEscapement = r.I32(20);
    lf.lfOrientation = r.I32(24);
    lf.lfWeight = r.I32(28);
    lf.lfItalic = r.U8(32);
    lf.lfUnderline = r.U8(33);
    lf.lfStrikeOut = r.U8(34);
    lf.lfCharSet = r.U8(35);
    lf.lfPitchAndFamily = r.U8(39);
    // Reads at most LF_FACESIZE - 1 characters and does not write the last element, the place of
    // the terminator.
    for (size_t i = 0; i + 1 < LF_FACESIZE; ++i) {
        const WCHAR c = WCHAR(r.U16(40 + 2 * i));
        if (!c)
            break;
        lf.lfFaceName[i] = c;
    }
    player.Store(r.U32(8), font);
}

// The text block starts at 36 with the reference point. The string and the spacing array lie
// elsewhere in the record, at offsets given from the record's start.
void ExtTextOut(Player &player, const Record &r, bool wide)
{
    const QPointF reference = Point32(r, 36);
    const size_t count = r.U32(44);
    const size_t stringAt = r.U32(48);
    const uint32_t options = r.U32(52);
    const size_t each = wide ? 2 : 1;
    // The count is bounded first, so that multiplying it by the character size cannot overflow.
    if (count > r.Size || !r.Has(stringAt, count * each))
        return;
    QString text;
    if (wide) {
        text.resize(qsizetype(count));
        for (size_t i = 0; i < count; ++i)
            text[qsizetype(i)] = QChar(r.U16(stringAt + 2 * i));
    } else {
        // Latin-1 turns each byte into one character, so the text stays in step with the spacing
        // array.
        text = QString::fromLatin1(reinterpret_cast<const char *>(r.Data + stringAt), qsizetype(count));
    }
    std::vector<double> dx;
    const size_t dxAt = r.U32(72);
    const size_t step = (options & ETO_PDY) ? 8 : 4;
    // Without an array, or with one that does not fit, dx stays empty and the text is still handed
    // over. Of the pairs under ETO_PDY only the horizontal part is taken.
    if (dxAt != 0 && r.Has(dxAt, count * step))
        for (size_t i = 0; i < count; ++i)
            dx.push_back(r.I32(dxAt + step * i));
    std::optional<QRectF> rect;
    if (!(options & ETO_NO_RECT))
        rect = Rect32(r, 56);
    player.Text(reference, text, dx, options, rect);
}

// Reads region data from 16: a header of 32 bytes, then 16 bytes for each rectangle. Two
// rectangles need 32 + 32 = 64 bytes. No value means the data does not fit; zero rectangles give
// an empty path, which is a valid region covering nothing.
std::optional<QPainterPath> RegionPath(const Record &r)
{
    const size_t bytes = r.U32(8);
    if (bytes < 32 || !r.Has(16, bytes))
        return std::nullopt;
    const size_t count = r.U32(24);
    if (count > bytes / 16 || 32 + 16 * count > bytes)
        return std::nullopt;
    QPainterPath path;
    for (size_t i = 0; i < count; ++i)
        path.addRect(Rect32(r, 48 + 16 * i).normalized());
    // Merges the rectangles, so that overlapping ones do not cancel each other under the path's
    // odd-even fill.
    return path.simplified();
}

void Blit(Player &player, const Record &r, uint32_t type)
{
    const QRectF dest(r.I32(24), r.I32(28), r.I32(32), r.I32(36));
    const uint32_t rop = r.U32(40);
    const size_t infoSize = r.U32(88);
    // Without a bitmap the raster operation involves no source, only the brush and what is already
    // drawn.
    if (infoSize == 0) {
        player.PatternBlit(dest, rop);
        return;
    }
    const QImage image = RecordDib(r, r.U32(84), infoSize, r.U32(92), r.U32(96));
    if (image.isNull())
        return;
    // Only EMR_STRETCHBLT carries a source size. EMR_BITBLT copies one to one and may end at byte
    // 100, just where that size would begin.
    const QSizeF sourceSize = type == EMR_STRETCHBLT ? QSizeF(r.I32(100), r.I32(104)) : dest.size();
    player.Blit(dest, image, QRectF(QPointF(r.I32(44), r.I32(48)), sourceSize), rop);
}

void StretchDiBits(Player &player, const Record &r)
{
    // The destination's size stands at the end of the fixed part, away from its position.
    const QRectF dest(r.I32(24), r.I32(28), r.I32(72), r.I32(76));
    const uint32_t rop = r.U32(68);
    const size_t infoSize = r.U32(52);
    if (infoSize == 0) {
        player.PatternBlit(dest, rop);
        return;
    }
    const QImage image = RecordDib(r, r.U32(48), infoSize, r.U32(56), r.U32(60));
    if (image.isNull())
        return;
    // The source's y counts from the bottom row of a bottom-up picture.
    DibLayout layout;
    // RecordDib has already accepted this offset and size. The header is read again only for the
    // direction of the rows.
    ReadDibLayout(r.Data + r.U32(48), infoSize, layout);
    QRectF source(r.I32(32), r.I32(36), r.I32(40), r.I32(44));
    // Turns the distance from the bottom into one from the top: in a picture 100 rows high, y = 0
    // with height 30 becomes top 100 - 0 - 30 = 70.
    if (!layout.TopDown)
        source.moveTop(image.height() - source.y() - source.height());
    player.Blit(dest, image, source, rop);
}

// False when the play has to stop.
bool Play(Player &player, const Record &r, uint32_t type)
{
    if (r.Size < FixedSize(type))
        return false;
    // Taken anew for each record, so no reference is carried over from before a save or restore.
    DcState &dc = player.Dc();
    switch (type) {
    case EMR_EOF:
        return false;
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
        Poly(player, r, type);
        break;
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON:
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16:
        PolyPoly(player, r, type);
        break;
    case EMR_SETWINDOWEXTEX:
        player.SetWindowExt(QSizeF(r.I32(8), r.I32(12)));
        break;
    case EMR_SETWINDOWORGEX:
        player.SetWindowOrg(Point32(r, 8));
        break;
    case EMR_SETVIEWPORTEXTEX:
        player.SetViewportExt(QSizeF(r.I32(8), r.I32(12)));
        break;
    case EMR_SETVIEWPORTORGEX:
        player.SetViewportOrg(Point32(r, 8));
        break;
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX:
        // The four numbers are multiplier and divisor across, then multiplier and divisor down.
        player.ScaleExt(type == EMR_SCALEVIEWPORTEXTEX, r.I32(8), r.I32(12), r.I32(16), r.I32(20));
        break;
    case EMR_SETMAPMODE:
        player.SetMapMode(int(r.U32(8)));
        break;
    case EMR_SETBKMODE:
        dc.BkMode = int(r.U32(8));
        break;
    case EMR_SETPOLYFILLMODE:
        dc.FillMode = int(r.U32(8));
        break;
    case EMR_SETROP2:
        dc.Rop2 = int(r.U32(8));
        break;
    case EMR_SETTEXTALIGN:
        dc.TextAlign = r.U32(8);
        break;
    case EMR_SETTEXTCOLOR:
        dc.TextColor = ColorOf(r.U32(8));
        break;
    case EMR_SETBKCOLOR:
        dc.BkColor = ColorOf(r.U32(8));
        break;
    case EMR_OFFSETCLIPRGN:
        if (dc.Clip) {
            const QTransform l = player.LogicalToDevice();
            // The clip is moved in device units, and an offset is a distance, so the image of the
            // origin is subtracted. With x' = 2x + 10, an offset of 5 maps to 20 and the origin to
            // 10, which shifts the clip by 10.
            const QPointF shift = l.map(Point32(r, 8)) - l.map(QPointF());
            dc.Clip->translate(shift);
            // Passes the moved clip back as a replacement, so that the player applies it. Without
            // a clip there is nothing to move.
            player.CombineClip(dc.Clip, RGN_COPY);
        }
        break;
    case EMR_MOVETOEX:
        player.MoveTo(Point32(r, 8));
        break;
    case EMR_LINETO:
        player.LineTo(Point32(r, 8));
        break;
    case EMR_EXCLUDECLIPRECT:
        player.ExcludeClip(Rect32(r, 8));
        break;
    case EMR_INTERSECTCLIPRECT:
        player.IntersectClip(Rect32(r, 8));
        break;
    case EMR_SAVEDC:
        player.SaveDc();
        break;
    case EMR_RESTOREDC:
        // Read as signed, because in GDI a negative number counts back from the latest save.
        player.RestoreDc(r.I32(8));
        break;
    case EMR_SETWORLDTRANSFORM: {
        QTransform t;
        if (ReadXform(r, 8, t))
            player.SetWorld(t);
        break;
    }
    case EMR_MODIFYWORLDTRANSFORM: {
        QTransform t;
        if (!ReadXform(r, 8, t))
            break;
        switch (r.U32(32)) {
        case MWT_IDENTITY:
            player.SetWorld(QTransform());
            break;
        case MWT_LEFTMULTIPLY:
            // The left factor acts first, so here the record's transform comes before the world
            // transform; the next case is the reverse.
            player.SetWorld(t * dc.World);
            break;
        case MWT_RIGHTMULTIPLY:
            player.SetWorld(dc.World * t);
            break;
        case MWT_SET:
            player.SetWorld(t);
            break;
        default:
            break;
        }
        break;
    }
    case EMR_SELECTOBJECT: {
        const uint32_t index = r.U32(8);
        // The top bit marks a stock object, and the rest is its number: 0x80000005 is stock object
        // 5. Other values are indices into the file's own objects.
        if (index & 0x80000000u)
            player.SelectStock(index & 0x7FFFFFFFu);
        else
            player.Select(index);
        break;
    }
    case EMR_DELETEOBJECT:
        player.Delete(r.U32(8));
        break;
    case EMR_CREATEPEN: {
        PenObject pen;
        pen.Style = r.U32(12);
        pen.Width = std::abs(double(r.I32(16)));
        // Width 0 stands for the thinnest line at any scale, hence a cosmetic pen.
        pen.Cosmetic = pen.Width == 0;
        pen.Color = ColorOf(r.U32(24));
        player.Store(r.U32(8), pen);
        break;
    }
    case EMR_EXTCREATEPEN:
        ExtCreatePen(player, r);
        break;
    case EMR_CREATEBRUSHINDIRECT: {
        BrushObject brush;
        brush.Style = r.U32(12);
        brush.Color = ColorOf(r.U32(16));
        brush.Hatch = r.U32(20);
        // This record carries no pattern, so any style but hatched and null is drawn as solid.
        if (brush.Style != BS_HATCHED && brush.Style != BS_NULL)
            brush.Style = BS_SOLID;
        player.Store(r.U32(8), brush);
        break;
    }
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT:
        DibPatternBrush(player, r);
        break;
    case EMR_CREATEPALETTE:
        // Palettes do not affect the drawing, but the placeholder occupies the index, so later
        // records that select or delete it find an entry.
        player.Store(r.U32(8), OtherObject{});
        break;
    case EMR_EXTCREATEFONTINDIRECTW:
        CreateFont(player, r);
        break;
    case EMR_RECTANGLE:
    case EMR_ELLIPSE: {
        Shape s;
        QPainterPath figure;
        const QRectF box = Rect32(r, 8).normalized();
        type == EMR_RECTANGLE ? figure.addRect(box) : figure.addEllipse(box);
        s.AddClosed(figure);
        player.Draw(s, true, true);
        break;
    }
    case EMR_ROUNDRECT: {
        Shape s;
        QPainterPath figure;
        // The record gives the full width and height of the corner ellipse, while Qt takes radii:
        // 20 becomes 10.
        figure.addRoundedRect(Rect32(r, 8).normalized(), std::abs(r.I32(24)) / 2.0,
                              std::abs(r.I32(28)) / 2.0);
        s.AddClosed(figure);
        player.Draw(s, true, true);
        break;
    }
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE: {
        // An open arc is only outlined; chord and pie are closed figures and are filled as well.
        const int closing = type == EMR_ARC ? ArcOpen : type == EMR_CHORD ? ArcChord : ArcPie;
        Shape s;
        const QPainterPath figure =
            ArcPath(Rect32(r, 8), Point32(r, 24), Point32(r, 32), dc.ClockwiseArcs, closing);
        if (closing == ArcOpen) {
            s.Path = figure;
            s.Closed.push_back(false);
        } else {
            s.AddClosed(figure);
        }
        player.Draw(s, closing != ArcOpen, true);
        break;
    }
    case EMR_ARCTO: {
        const QPainterPath arc =
            ArcPath(Rect32(r, 8), Point32(r, 24), Point32(r, 32), dc.ClockwiseArcs, ArcOpen);
        if (arc.isEmpty())
            break;
        // The arc is flattened into points and sent like EMR_POLYLINETO, so a line joins the
        // current position to the arc's start.
        QPolygonF points;
        for (const QPolygonF &part : arc.toSubpathPolygons())
            points += part;
        player.PolylineTo(points);
        break;
    }
    case EMR_SETARCDIRECTION:
        // 2 is clockwise; other values count as counterclockwise.
        dc.ClockwiseArcs = r.U32(8) == 2;
        break;
    case EMR_SETMITERLIMIT:
        // Keeps the limit from 1 to 100: a stored 0 becomes 1.
        dc.MiterLimit = std::clamp(double(r.U32(8)), 1.0, 100.0);
        break;
    case EMR_BEGINPATH:
        player.BeginPath();
        break;
    case EMR_ENDPATH:
        player.EndPath();
        break;
    case EMR_CLOSEFIGURE:
        player.CloseFigure();
        break;
    case EMR_FILLPATH:
        // The flags are fill and outline, as the three path records show.
        player.FillPath(true, false);
        break;
    case EMR_STROKEANDFILLPATH:
        player.FillPath(true, true);
        break;
    case EMR_STROKEPATH:
        player.FillPath(false, true);
        break;
    case EMR_SELECTCLIPPATH:
        player.SelectClipPath(int(r.U32(8)));
        break;
    case EMR_ABORTPATH:
        player.AbortPath();
        break;
    case EMR_EXTSELECTCLIPRGN: {
        const int mode = int(r.U32(12));
        // A record without region data removes the clip in copy mode. In the other modes there is
        // nothing to combine with, so the clip stays.
        if (r.U32(8) == 0) {
            if (mode == RGN_COPY)
                player.CombineClip(std::nullopt, RGN_COPY);
            break;
        }
        // Damaged region data leaves the current clip in force.
        if (const auto path = RegionPath(r))
            player.CombineClip(path, mode);
        break;
    }
    case EMR_BITBLT:
    case EMR_STRETCHBLT:
        Blit(player, r, type);
        break;
    case EMR_STRETCHDIBITS:
        StretchDiBits(player, r);
        break;
    case EMR_EXTTEXTOUTA:
    case EMR_EXTTEXTOUTW:
        ExtTextOut(player, r, type == EMR_EXTTEXTOUTW);
        break;
    default:
        break; // not drawn; skipped by its size
    }
    return true;
}

} // namespace

void ForEachEmfRecord(const GpMetafileData &metafile, const RecordVisit &visit)
{
    // Walks the records from the first byte, the header included, until the visitor returns false
    // or a size does not fit. The records handed out point into the metafile's bytes, so these
    // must outlive their use.
    const auto *data = reinterpret_cast<const uint8_t *>(metafile.Bytes.constData());
    const size_t end = size_t(metafile.Bytes.size());
    size_t at = 0;
    while (at <= end && end - at >= 8) {
        const Record head{data + at, end - at};
        const size_t size = head.U32(4);
        // A size below 8 could stop the walk from advancing, and one beyond the end would reach
        // outside the bytes. With both refused, at never passes end.
        if (size < 8 || size > end - at)
            break;
        if (!visit(Record{data + at, size}))
            break;
        at += size;
    }
}

// Plays one record on a player whose state the earlier records have set up. False means the play
// is to stop there, at the end record or at one that is too short.
bool PlayEmfRecord(Player &player, const Record &record)
{
    return Play(player, record, record.U32(0));
}

// The header record passes through Play as well, where only its size matters: below 88 bytes
// nothing is played.
void PlayEmfRecords(Player &player, const GpMetafileData &metafile)
{
    ForEachEmfRecord(metafile, [&](const Record &r) { return PlayEmfRecord(player, r); });
}

} // namespace gdip::mf
