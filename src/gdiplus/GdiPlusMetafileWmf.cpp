/*
 * Plays Windows metafile records by turning them into calls on a Player, which holds the device
 * context state and does the drawing. ForEachWmfRecord walks the raw bytes and hands out records
 * that lie within the data; PlayWmfRecord reads the function number and passes the record to Play,
 * whose switch decodes the parameters. Records build on earlier ones: colors, mapping, clip and
 * selected objects stay in force for later drawing, so records must be played in file order.
 * Create records go to the player's first free object slot, and select and delete records name
 * objects by number.
 */
#include "GdiPlusDib.h"
#include "GdiPlusMetafilePlayer.h"

#include <cstring>

namespace gdip::mf {

namespace {

// Windows metafile records: a size in 16-bit words, a function number and the parameters,
// most of them 16-bit and in reverse order of the call's arguments.
constexpr uint16_t META_EOF = 0x0000;
constexpr uint16_t META_SETBKCOLOR = 0x0201;
constexpr uint16_t META_SETBKMODE = 0x0102;
constexpr uint16_t META_SETMAPMODE = 0x0103;
constexpr uint16_t META_SETROP2 = 0x0104;
constexpr uint16_t META_SETPOLYFILLMODE = 0x0106;
constexpr uint16_t META_SETTEXTCOLOR = 0x0209;
constexpr uint16_t META_SETWINDOWORG = 0x020B;
constexpr uint16_t META_SETWINDOWEXT = 0x020C;
constexpr uint16_t META_SETVIEWPORTORG = 0x020D;
constexpr uint16_t META_SETVIEWPORTEXT = 0x020E;
constexpr uint16_t META_OFFSETWINDOWORG = 0x020F;
constexpr uint16_t META_SCALEWINDOWEXT = 0x0410;
constexpr uint16_t META_OFFSETVIEWPORTORG = 0x0211;
constexpr uint16_t META_SCALEVIEWPORTEXT = 0x0412;
constexpr uint16_t META_LINETO = 0x0213;
constexpr uint16_t META_MOVETO = 0x0214;
constexpr uint16_t META_EXCLUDECLIPRECT = 0x0415;
constexpr uint16_t META_INTERSECTCLIPRECT = 0x0416;
constexpr uint16_t META_ARC = 0x0817;
constexpr uint16_t META_ELLIPSE = 0x0418;
constexpr uint16_t META_PIE = 0x081A;
constexpr uint16_t META_RECTANGLE = 0x041B;
constexpr uint16_t META_ROUNDRECT = 0x061C;
constexpr uint16_t META_PATBLT = 0x061D;
constexpr uint16_t META_SAVEDC = 0x001E;
constexpr uint16_t META_TEXTOUT = 0x0521;
constexpr uint16_t META_POLYGON = 0x0324;
constexpr uint16_t META_POLYLINE = 0x0325;
constexpr uint16_t META_RESTOREDC = 0x0127;
constexpr uint16_t META_SELECTOBJECT = 0x012D;
constexpr uint16_t META_SETTEXTALIGN = 0x012E;
constexpr uint16_t META_CHORD = 0x0830;
constexpr uint16_t META_EXTTEXTOUT = 0x0A32;
constexpr uint16_t META_POLYPOLYGON = 0x0538;
// The high byte, 9 here, is the number of parameter words in the form without a bitmap; Play uses
// it to tell the two forms apart.
constexpr uint16_t META_DIBBITBLT = 0x0940;
constexpr uint16_t META_DIBSTRETCHBLT = 0x0B41;
constexpr uint16_t META_DIBCREATEPATTERNBRUSH = 0x0142;
constexpr uint16_t META_STRETCHDIB = 0x0F43;
constexpr uint16_t META_DELETEOBJECT = 0x01F0;
constexpr uint16_t META_CREATEPALETTE = 0x00F7;
constexpr uint16_t META_CREATEPATTERNBRUSH = 0x01F9;
constexpr uint16_t META_CREATEPENINDIRECT = 0x02FA;
constexpr uint16_t META_CREATEFONTINDIRECT = 0x02FB;
constexpr uint16_t META_CREATEBRUSHINDIRECT = 0x02FC;
constexpr uint16_t META_CREATEREGION = 0x06FF;

constexpr uint32_t BS_SOLID = 0;
constexpr uint32_t BS_NULL = 1;

// Parameter i (16-bit, signed) after the record's size and function.
double P(const Record &r, size_t i)
{
    // The header takes 6 bytes, a 32-bit size and a 16-bit function, so parameter 0 is at byte 6
    // and parameter 3 at byte 12.
    return r.I16(6 + 2 * i);
}

// Coordinates among the parameters have y first, so yIndex names y and x is the next word: Pt(r,
// 2) reads y at byte 10 and x at byte 12.
QPointF Pt(const Record &r, size_t yIndex)
{
    return QPointF(P(r, yIndex + 1), P(r, yIndex));
}

// left, top, right, bottom stored as bottom, right, top, left from parameter i on.
QRectF Box(const Record &r, size_t i)
{
    const double bottom = P(r, i), right = P(r, i + 1), top = P(r, i + 2), left = P(r, i + 3);
    // Built from two corners, so swapped corners give a negative width or height; the cases that
    // make figures from it normalize it first.
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Point arrays, unlike the parameters, hold x before y, 4 bytes a point. The offset is in bytes,
// and callers check with Has that all points lie in the record before they call.
QPolygonF Points(const Record &r, size_t at, size_t count)
{
    QPolygonF points;
    points.reserve(qsizetype(count));
    for (size_t i = 0; i < count; ++i)
        points.append(QPointF(r.I16(at + 4 * i), r.I16(at + 4 * i + 2)));
    return points;
}

QString Latin1(const Record &r, size_t at, size_t count)
{
    // The length is passed on, so a zero byte does not end the string.
    return QString::fromLatin1(reinterpret_cast<const char *>(r.Data + at), qsizetype(count));
}

// The record holds a font structure in its own field order, not reversed: five 16-bit values from
// byte 6, single bytes from 16 and the 8-bit face name from 24.
void CreateWmfFont(Player &player, const Record &r)
{
    FontObject font;
    LOGFONTW &lf = font.Font;
    lf.lfHeight = LONG(P(r, 0));
    lf.lfWidth = LONG(P(r, 1));
    lf.lfEscapement = LONG(P(r, 2));
    lf.lfOrientation = LONG(P(r, 3));
    lf.lfWeight = LONG(P(r, 4));
    lf.lfItalic = r.U8(16);
    lf.lfUnderline = r.U8(17);
    lf.lfStrikeOut = r.U8(18);
    lf.lfCharSet = r.U8(19);
    lf.lfPitchAndFamily = r.U8(23);
    // Stops at a zero byte, at the end of the record or after LF_FACESIZE - 1 characters, which
    // leaves the last element of the name unwritten.
    for (size_t i = 0; i + 1 < LF_FACESIZE && r.Has(24 + i, 1) && r.Data[24 + i]; ++i)
        lf.lfFaceName[i] = WCHAR(r.Data[24 + i]);
    player.StoreFirstFree(font);
}

void TextOut(Player &player, const Record &r)
{
    // The text sits between its count and its position and is padded to a whole word. With 5
    // characters, padded is 6: text from byte 8, y at 14, x at 16, so the record must reach byte
    // 18.
    const size_t count = r.U16(6);
    const size_t padded = (count + 1) & ~size_t(1);
    if (!r.Has(8, padded + 4))
        return;
    const QPointF at(r.I16(8 + padded + 2), r.I16(8 + padded));
    player.Text(at, Latin1(r, 8, count), {}, 0, std::nullopt);
}

void ExtTextOut(Player &player, const Record &r)
{
    const QPointF at = Pt(r, 0);
    const size_t count = r.U16(10);
    const uint32_t options = r.U16(12);
    size_t at16 = 14;
    std::optional<QRectF> rect;
    // The rectangle is present just when one of these options is set. It is stored as left, top,
    // right, bottom, and it moves the text from byte 14 to byte 22.
    if (options & (ETO_OPAQUE | ETO_CLIPPED)) {
        if (!r.Has(14, 8))
            return;
        rect = QRectF(QPointF(r.I16(14), r.I16(16)), QPointF(r.I16(18), r.I16(20)));
        at16 = 22;
    }
    if (!r.Has(at16, count))
        return;
    std::vector<double> dx;
    // Character advances are optional and follow the padded text; if the record is too short for
    // all of them, dx stays empty. With a rectangle and 5 characters, the text starts at 22 and
    // the advances take bytes 28 to 37.
    const size_t dxAt = at16 + ((count + 1) & ~size_t(1));
    if (count > 0 && r.Has(dxAt, 2 * count))
        for (size_t i = 0; i < count; ++i)
            dx.push_back(r.I16(dxAt + 2 * i));
    player.Text(at, Latin1(r, at16, count), dx, options, rect);
}

// A DIB blit with its source rectangle; y of the source counts from the top of the picture
// unless bottomUpSource.
void DibBlit(Player &player, const Record &r, size_t dibAt, QRectF dest, QRectF source, uint32_t rop,
             bool bottomUpSource)
{
    // Must come before the subtraction below, which is unsigned and would wrap for a record that
    // ends before its bitmap.
    if (dibAt >= r.Size)
        return;
    const QImage image = DecodePackedDib(r.Data + dibAt, r.Size - dibAt);
    if (image.isNull())
        return;
    // Turns a distance from the bottom into one from the top without changing the size: for a
    // picture 100 high, y 10 and height 20 become y 70.
    if (bottomUpSource)
        source.moveTop(image.height() - source.y() - source.height());
    player.Blit(dest, image, source, rop);
}

void Play(Player &player, const Record &r, uint16_t function)
{
    // Taken anew for each record; the save and restore cases do not use it after their calls.
    DcState &dc = player.Dc();
    switch (function) {
    case META_SETBKCOLOR:
        dc.BkColor = ColorOf(r.U32(6));
        break;
    case META_SETBKMODE:
        dc.BkMode = r.U16(6);
        break;
    case META_SETMAPMODE:
        player.SetMapMode(r.U16(6));
        break;
    case META_SETROP2:
        dc.Rop2 = r.U16(6);
        break;
    case META_SETPOLYFILLMODE:
        dc.FillMode = r.U16(6);
        break;
    case META_SETTEXTCOLOR:
        dc.TextColor = ColorOf(r.U32(6));
        break;
    case META_SETTEXTALIGN:
        dc.TextAlign = r.U16(6);
        break;
    case META_SETWINDOWORG:
        player.SetWindowOrg(Pt(r, 0));
        break;
    case META_SETWINDOWEXT:
        // Extents, like points, have the vertical value first.
        player.SetWindowExt(QSizeF(P(r, 1), P(r, 0)));
        break;
    case META_SETVIEWPORTORG:
        player.SetViewportOrg(Pt(r, 0));
        break;
    case META_SETVIEWPORTEXT:
        player.SetViewportExt(QSizeF(P(r, 1), P(r, 0)));
        break;
    case META_OFFSETWINDOWORG:
        player.SetWindowOrg(dc.WindowOrg + Pt(r, 0));
        break;
    case META_OFFSETVIEWPORTORG:
        player.SetViewportOrg(dc.ViewportOrg + Pt(r, 0));
        break;
    case META_SCALEWINDOWEXT:
    case META_SCALEVIEWPORTEXT:
        // Passing the four words last to first gives x numerator, x denominator, y numerator, y
        // denominator.
        player.ScaleExt(function == META_SCALEVIEWPORTEXT, P(r, 3), P(r, 2), P(r, 1), P(r, 0));
        break;
    case META_MOVETO:
        player.MoveTo(Pt(r, 0));
        break;
    case META_LINETO:
        player.LineTo(Pt(r, 0));
        break;
    case META_EXCLUDECLIPRECT:
        player.ExcludeClip(Box(r, 0));
        break;
    case META_INTERSECTCLIPRECT:
        player.IntersectClip(Box(r, 0));
        break;
    case META_RECTANGLE:
    case META_ELLIPSE: {
        Shape s;
        QPainterPath figure;
        function == META_RECTANGLE ? figure.addRect(Box(r, 0).normalized())
                                   : figure.addEllipse(Box(r, 0).normalized());
        s.AddClosed(figure);
        player.Draw(s, true, true);
        break;
    }
    case META_ROUNDRECT: {
        Shape s;
        QPainterPath figure;
        // The first two words are the height and width of the corner ellipse, while Qt wants
        // radii, hence the halves: a width of 20 gives a radius of 10.
        figure.addRoundedRect(Box(r, 2).normalized(), std::abs(P(r, 1)) / 2, std::abs(P(r, 0)) / 2);
        s.AddClosed(figure);
        player.Draw(s, true, true);
        break;
    }
    case META_ARC:
    case META_CHORD:
    case META_PIE: {
        const int closing = function == META_ARC ? ArcOpen : function == META_CHORD ? ArcChord : ArcPie;
        Shape s;
        // The end point comes first in the record, then the start point, then the box.
        const QPainterPath figure = ArcPath(Box(r, 4), Pt(r, 2), Pt(r, 0), dc.ClockwiseArcs, closing);
        // An arc has no interior: it is entered as an open figure, and the second Draw argument is
        // false for it, as for a polyline.
        if (closing == ArcOpen) {
            s.Path = figure;
            s.Closed.push_back(false);
        } else {
            s.AddClosed(figure);
        }
        player.Draw(s, closing != ArcOpen, true);
        break;
    }
    case META_POLYGON:
    case META_POLYLINE: {
        const size_t count = r.U16(6);
        if (!r.Has(8, 4 * count))
            return;
        Shape s;
        s.AddFigure(Points(r, 8, count), function == META_POLYGON);
        player.Draw(s, function == META_POLYGON, true);
        break;
    }
    case META_POLYPOLYGON: {
        const size_t polygons = r.U16(6);
        if (!r.Has(8, 2 * polygons))
            return;
        // All the counts come first, then the points of all polygons in one run. For polygons of 3
        // and 4 points, the points begin at bytes 12 and 24. The shape is drawn after the loop, so
        // a record too short for one polygon draws none.
        size_t at = 8 + 2 * polygons;
        Shape s;
        for (size_t i = 0; i < polygons; ++i) {
            const size_t count = r.U16(8 + 2 * i);
            if (!r.Has(at, 4 * count))
                return;
            s.AddFigure(Points(r, at, count), true);
            at += 4 * count;
        }
        player.Draw(s, true, true);
        break;
    }
    case META_SAVEDC:
        player.SaveDc();
        break;
    case META_RESTOREDC:
        // Signed, because a negative level counts back from the current state, -1 being the last
        // one saved.
        player.RestoreDc(r.I16(6));
        break;
    case META_SELECTOBJECT:
        player.Select(r.U16(6));
        break;
    case META_DELETEOBJECT:
        player.Delete(r.U16(6));
        break;
    case META_CREATEPENINDIRECT: {
        PenObject pen;
        pen.Style = r.U16(6);
        // The width is the x of a point structure; its y at byte 10 is not read. A width of 0
        // makes the pen cosmetic.
        pen.Width = std::abs(P(r, 1));
        pen.Cosmetic = pen.Width == 0;
        pen.Color = ColorOf(r.U32(12));
        player.StoreFirstFree(pen);
        break;
    }
    case META_CREATEBRUSHINDIRECT: {
        BrushObject brush;
        brush.Style = r.U16(6);
        brush.Color = ColorOf(r.U32(8));
        brush.Hatch = r.U16(12);
        // Style 2 and BS_NULL are kept; other values, 3 for instance, become a solid brush of the
        // record's color.
        if (brush.Style != 2 && brush.Style != BS_NULL)
            brush.Style = BS_SOLID;
        player.StoreFirstFree(brush);
        break;
    }
    case META_DIBCREATEPATTERNBRUSH: {
        BrushObject brush;
        // A brush is stored even when no pattern can be decoded, since leaving its slot free would
        // shift the numbers of objects created later.
        brush.Style = BS_NULL;
        if (r.U16(6) == BS_DIBPATTERN && r.Size > 10) {
            brush.Pattern = DecodePackedDib(r.Data + 10, r.Size - 10);
            if (!brush.Pattern.isNull())
                brush.Style = BS_DIBPATTERN;
        }
        player.StoreFirstFree(brush);
        break;
    }
    case META_CREATEFONTINDIRECT:
        CreateWmfFont(player, r);
        break;
    case META_CREATEPALETTE:
    case META_CREATEPATTERNBRUSH:
    case META_CREATEREGION:
        // Placeholder that takes up the slot, so that later select and delete records still hit
        // the right objects.
        player.StoreFirstFree(OtherObject{});
        break;
    case META_TEXTOUT:
        TextOut(player, r);
        break;
    case META_EXTTEXTOUT:
        ExtTextOut(player, r);
        break;
    case META_PATBLT:
        player.PatternBlit(QRectF(P(r, 5), P(r, 4), P(r, 3), P(r, 2)), r.U32(6));
        break;
    case META_DIBBITBLT:
        // Without a bitmap the record carries one more reserved word and fills with the brush.
        if (r.Size == 2 * ((function >> 8) + 3u)) {
            player.PatternBlit(QRectF(P(r, 8), P(r, 7), P(r, 6), P(r, 5)), r.U32(6));
        } else {
            // A plain blit does not scale, so the source takes its width and height from the
            // destination. The bitmap follows eight parameter words, at 6 + 16 = 22.
            DibBlit(player, r, 22, QRectF(P(r, 7), P(r, 6), P(r, 5), P(r, 4)),
                    QRectF(P(r, 3), P(r, 2), P(r, 5), P(r, 4)), r.U32(6), false);
        }
        break;
    case META_DIBSTRETCHBLT:
        // Same test as above, here 2 * (11 + 3) = 28 bytes.
        if (r.Size == 2 * ((function >> 8) + 3u)) {
            player.PatternBlit(QRectF(P(r, 10), P(r, 9), P(r, 8), P(r, 7)), r.U32(6));
        } else {
            DibBlit(player, r, 26, QRectF(P(r, 9), P(r, 8), P(r, 7), P(r, 6)),
                    QRectF(P(r, 5), P(r, 4), P(r, 3), P(r, 2)), r.U32(6), false);
        }
        break;
    case META_STRETCHDIB:
        // Parameter 2 lies between the raster operation and the source rectangle and is not read.
        // The source y of this call counts from the bottom, hence the last argument.
        DibBlit(player, r, 28, QRectF(P(r, 10), P(r, 9), P(r, 8), P(r, 7)),
                QRectF(P(r, 6), P(r, 5), P(r, 4), P(r, 3)), r.U32(6), true);
        break;
    default:
        break; // not drawn; skipped by its size
    }
}

} // namespace

void ForEachWmfRecord(const GpMetafileData &metafile, const RecordVisit &visit)
{
    const auto *data = reinterpret_cast<const uint8_t *>(metafile.Bytes.constData());
    const size_t end = size_t(metafile.Bytes.size());
    size_t at = size_t(metafile.RecordsAt);
    // The first test keeps the unsigned subtraction from wrapping if the records are said to start
    // past the end of the data.
    while (at <= end && end - at >= 6) {
        const Record head{data + at, end - at};
        // Doubled in 64 bits: in 32 bits a size of 0x80000003 words would wrap to 6 bytes and pass
        // the checks below.
        const uint64_t bytes = uint64_t(head.U32(0)) * 2;
        const uint16_t function = head.U16(4);
        // A size below the header's 6 bytes ends the walk; a size of 0 would otherwise repeat the
        // same record forever. The end record itself is not passed to the visitor.
        if (function == META_EOF || bytes < 6 || bytes > end - at)
            break;
        if (!visit(Record{data + at, size_t(bytes)}))
            break;
        at += size_t(bytes);
    }
}

bool PlayWmfRecord(Player &player, const Record &record)
{
    Play(player, record, record.U16(4));
    // True also for records that Play leaves undrawn, so the walk goes on past them.
    return true;
}

void PlayWmfRecords(Player &player, const GpMetafileData &metafile)
{
    ForEachWmfRecord(metafile, [&](const Record &r) { return PlayWmfRecord(player, r); });
}

} // namespace gdip::mf
