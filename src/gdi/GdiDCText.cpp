/*
 * Draws text as filled glyph outlines and keeps the text colours and background mode in the DC.
 * TextOutW and DrawTextW both end in ExtTextOutW, which paints the rectangle, then the background
 * cell, then the glyphs, each over the one before. Outlines and cells are built in the font's
 * units about the origin, then scaled and moved to the device, rasterized and painted. DrawTextW
 * first splits and measures the text to place each line.
 */
#include "GdiDC.h"

#include "GdiDCPaint.h"
#include "GdiRasterize.h"

#include <QTransform>

#include <algorithm>
#include <cmath>
#include <optional>

using namespace gdi_detail;

namespace {

HDC Handle(const GdiDC &DC)
{
    return const_cast<GdiDC *>(&DC);
}

// Device pixels per logical unit along each axis, without the axes' directions.
QPointF MappingSize(const GdiDC &DC)
{
    // Subtracting two mapped points cancels the origins and leaves the scale. The absolute value
    // keeps glyphs from being mirrored when an axis is flipped.
    const QPointF O = LogicalToDevice(DC, 0, 0), E = LogicalToDevice(DC, 1, 1);
    return {std::abs(E.x() - O.x()), std::abs(E.y() - O.y())};
}

double EscapementDegrees(const GdiDC &DC)
{
    LOGFONTW LogFont{};
    if (GetObjectW(GetCurrentFont(Handle(DC)), sizeof(LogFont), &LogFont) == 0)
        return 0;
    // The escapement is in tenths of a degree, so 900 is 90 degrees. If the font can't be read the
    // text counts as level.
    return LogFont.lfEscapement / 10.0;
}

// A figure drawn in the font's own units about the cell's corner, placed at the device point of
// the logical reference point.
QTransform Placement(const GdiDC &DC, double X, double Y)
{
    const QPointF Size = MappingSize(DC), At = LogicalToDevice(DC, X, Y);
    return QTransform(Size.x(), 0, 0, Size.y(), At.x(), At.y());
}

QRegion Area(const QPainterPath &Path)
{
    std::vector<GdiPolygonF> Polygons;
    for (const QPolygonF &Poly : Path.toSubpathPolygons())
        if (Poly.size() >= 3)
            Polygons.emplace_back(Poly.begin(), Poly.end());
    return RasterizePolygons(Polygons, WINDING);
}

void Paint(GdiDC &DC, QRegion Pixels, const std::optional<QRegion> &Limit, TColor Color)
{
    // An absent limit leaves only the clip in force, while a present but empty one paints nothing,
    // which is why it is optional and not just a region.
    if (Limit)
        Pixels = Pixels.intersected(*Limit);
    PaintArea(DC, Pixels, Color, PATCOPY);
}

SIZE Extent(const GdiDC &DC, const QString &Text)
{
    SIZE Size{0, 0};
    GetTextExtentPoint32W(Handle(DC), reinterpret_cast<const WCHAR *>(Text.utf16()), int(Text.size()), &Size);
    return Size;
}

} // namespace

TColor SetTextColor(GdiDC &DC, TColor Color)
{
    const TColor Old = DC.TextColor;
    // System colours are resolved when set, so the stored value is a plain RGB.
    DC.TextColor = PlainColor(Color);
    return Old;
}

TColor GetTextColor(const GdiDC &DC)
{
    return DC.TextColor;
}

TColor SetBkColor(GdiDC &DC, TColor Color)
{
    const TColor Old = DC.BkColor;
    DC.BkColor = PlainColor(Color);
    return Old;
}

int SetBkMode(GdiDC &DC, int Mode)
{
    // An unknown mode returns 0 and leaves the old one in place.
    if (Mode != TRANSPARENT && Mode != OPAQUE)
        return 0;
    const int Old = DC.BkMode;
    DC.BkMode = Mode;
    return Old;
}

int GetBkMode(const GdiDC &DC)
{
    return DC.BkMode;
}

BOOL TextOutW(GdiDC &DC, int X, int Y, const WCHAR *Text, int Count)
{
    return ExtTextOutW(DC, X, Y, 0, nullptr, Text, Count, nullptr);
}

BOOL ExtTextOutW(GdiDC &DC, int X, int Y, UINT Options, const TRect *Rect, const WCHAR *Text, int Count,
                 const int *Dx)
{
    if (Count < 0 || (Text == nullptr && Count > 0))
        return 0;
    std::optional<QRegion> Limit;
    if (Rect != nullptr) {
        const QRegion Box(DeviceRect(DC, Rect->Left, Rect->Top, Rect->Right, Rect->Bottom));
        if (Options & ETO_OPAQUE)
            PaintArea(DC, Box, DC.BkColor, PATCOPY);
        if (Options & ETO_CLIPPED)
            Limit = Box;
    }
    // Tested only after the rectangle is handled, so a call without text can still fill it with
    // ETO_OPAQUE.
    if (Count == 0)
        return 1;
    const QString Line = QString::fromUtf16(reinterpret_cast<const char16_t *>(Text), Count);
    const SIZE Cell = Extent(DC, Line);
    // With advances of its own each character is placed along the baseline's direction.
    std::vector<double> Offsets;
    double Width = Cell.cx;
    if (Dx != nullptr) {
        double Sum = 0;
        // Advances of 5, 7 and 4 give offsets 0, 5 and 12 and a width of 16, which replaces the
        // measured width for the background.
        for (int I = 0; I < Count; ++I) {
            Offsets.push_back(Sum);
            Sum += Dx[I];
        }
        Width = Sum;
    }
    const double Turn = EscapementDegrees(DC);
    QTransform Turned;
    // The escapement turns counterclockwise, while a positive Qt rotation is clockwise with y
    // pointing down, hence the sign.
    Turned.rotate(-Turn);
    if (DC.BkMode == OPAQUE) {
        QPainterPath CellPath;
        CellPath.addRect(QRectF(0, 0, Width, Cell.cy));
        // The cell is turned about its own corner before it is scaled and moved; turning it
        // afterwards would swing it about the device origin.
        Paint(DC, Area(Placement(DC, X, Y).map(Turned.map(CellPath))), Limit, DC.BkColor);
    }
    QPainterPath Glyphs;
    if (Dx == nullptr) {
        Glyphs = Placement(DC, X, Y).map(TextOutPath(Handle(DC), 0, 0, Text, Count));
    } else {
        const double Rad = Turn * 3.14159265358979323846 / 180.0;
        for (int I = 0; I < Count; ++I) {
            // Y decreases as the text climbs: an offset of 10 at 90 degrees lands at Y - 10.
            const double PX = X + Offsets[I] * std::cos(Rad), PY = Y - Offsets[I] * std::sin(Rad);
            Glyphs.addPath(Placement(DC, PX, PY).map(TextOutPath(Handle(DC), 0, 0, Text + I, 1)));
        }
    }
    Paint(DC, Area(Glyphs), Limit, DC.TextColor);
    return 1;
}

namespace {

// Drops single ampersands and keeps one of a doubled pair.
QString WithoutPrefixes(const QString &Text)
{
    // "&File" becomes "File", "A&&B" becomes "A&B", and an ampersand at the very end is dropped.
    QString Result;
    for (qsizetype I = 0; I < Text.size(); ++I) {
        if (Text[I] != u'&')
            Result += Text[I];
        else if (I + 1 < Text.size())
            Result += Text[++I];
    }
    return Result;
}

std::vector<QString> Lines(const GdiDC &DC, const QString &Text, UINT Format, int64_t Width)
{
    if (Format & DT_SINGLELINE) {
        QString One = Text;
        One.remove(u'\r').remove(u'\n');
        return {One};
    }
    QString Plain = Text;
    // The pairs are replaced first, or each would turn into two line breaks.
    Plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    std::vector<QString> Result;
    for (const QString &Paragraph : Plain.split(u'\n')) {
        if (!(Format & DT_WORDBREAK)) {
            Result.push_back(Paragraph);
            continue;
        }
        // Greedy breaking at spaces; a word wider than the rectangle keeps a line to itself.
        QString Line;
        for (const QString &Word : Paragraph.split(u' ')) {
            const QString Longer = Line.isEmpty() ? Word : Line + u' ' + Word;
            // An empty Line takes any word without measuring, so no empty line is pushed ahead of
            // a word that is too wide.
            if (!Line.isEmpty() && Extent(DC, Longer).cx > Width) {
                Result.push_back(Line);
                Line = Word;
            } else {
                Line = Longer;
            }
        }
        // An empty paragraph also adds its line, so blank lines keep their height.
        Result.push_back(Line);
    }
    return Result;
}

} // namespace

// Returns the height of the text in logical units, or 0 on failure. A count of -1 means the text
// ends at its first zero character.
int DrawTextW(GdiDC &DC, const WCHAR *Text, int Count, TRect *Rect, UINT Format)
{
    if (Rect == nullptr || Text == nullptr || Count < -1)
        return 0;
    if (Count == -1) {
        Count = 0;
        while (Text[Count] != 0)
            ++Count;
    }
    QString All = QString::fromUtf16(reinterpret_cast<const char16_t *>(Text), Count);
    if (!(Format & DT_NOPREFIX))
        All = WithoutPrefixes(All);
    TEXTMETRICW Metrics{};
    if (!GetTextMetricsW(Handle(DC), &Metrics))
        return 0;
    const int LineHeight = Metrics.tmHeight + ((Format & DT_EXTERNALLEADING) ? Metrics.tmExternalLeading : 0);
    // Taken in 64 bits, since the difference of two int edges can overflow.
    const std::vector<QString> Texts = Lines(DC, All, Format, int64_t(Rect->Right) - Rect->Left);
    std::vector<SIZE> Sizes;
    int64_t Widest = 0;
    for (const QString &L : Texts) {
        Sizes.push_back(Extent(DC, L));
        Widest = std::max<int64_t>(Widest, Sizes.back().cx);
    }
    const int64_t Height = int64_t(LineHeight) * int64_t(Texts.size());
    // Only measures: the right and bottom edges are moved to fit the text and nothing is drawn.
    // Three lines of height 16 put the bottom 48 below the top.
    if (Format & DT_CALCRECT) {
        Rect->Right = DeviceCoordinate(double(Rect->Left) + double(Widest));
        Rect->Bottom = DeviceCoordinate(double(Rect->Top) + double(Height));
        return int(std::min<int64_t>(Height, INT32_MAX));
    }
    int64_t Y = Rect->Top;
    const bool Single = Format & DT_SINGLELINE;
    // Vertical placement applies to single lines only. With top 0, bottom 40 and line height 16,
    // centring starts at 12, and the value returned at the end is 28, from the rectangle's top to
    // the line's bottom.
    if (Single && (Format & DT_VCENTER))
        Y = (int64_t(Rect->Top) + Rect->Bottom - LineHeight) / 2;
    else if (Single && (Format & DT_BOTTOM))
        Y = int64_t(Rect->Bottom) - LineHeight;
    // The loop advances Y, so the start is kept for the return value.
    const int64_t First = Y;
    const UINT Options = (Format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
    for (size_t I = 0; I < Texts.size(); ++I, Y += LineHeight) {
        const int64_t W = Sizes[I].cx;
        const int64_t X = (Format & DT_RIGHT)    ? Rect->Right - W
                          : (Format & DT_CENTER) ? Rect->Left + (int64_t(Rect->Right) - Rect->Left - W) / 2
                                                 : Rect->Left;
        ExtTextOutW(DC, DeviceCoordinate(double(X)), DeviceCoordinate(double(Y)), Options, Rect,
                    reinterpret_cast<const WCHAR *>(Texts[I].utf16()), int(Texts[I].size()), nullptr);
    }
    if (Single && (Format & (DT_VCENTER | DT_BOTTOM)))
        return int(std::clamp<int64_t>(First + LineHeight - Rect->Top, INT32_MIN, INT32_MAX));
    return int(std::min<int64_t>(Height, INT32_MAX));
}
