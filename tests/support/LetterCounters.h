#pragma once

// The counters of letters (the enclosed holes of "o", "e", "4", "Ä" ...) as Qt's own font
// engine draws the glyph from the font file, placed over the box where the code under test
// drew the same letter. A drawing that covers such a pixel has filled a hole.

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QString>

#include <cstdint>
#include <vector>

namespace texttest {

inline const char *const LiberationSansRegular = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";
inline const char *const LiberationSerifRegular = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf";
inline const char *const NimbusMonoRegular = "/usr/share/fonts/opentype/urw-base35/NimbusMonoPS-Regular.otf";

// The three fonts of the letter tests, by family and file, and the lines whose counters were
// found filled: digits, Umlauts, "ß" and mixed case over four lines.
struct CounterFont
{
    const char *family;
    const char *file;
};
inline const CounterFont CounterFonts[] = {{"Liberation Sans", LiberationSansRegular},
                                           {"Liberation Serif", LiberationSerifRegular},
                                           {"Nimbus Mono PS", NimbusMonoRegular}};
inline QString counterLines()
{
    return QStringLiteral("Hauptstraße 12\r\n97453 Ödingen\r\n09721 Äbi-Öl 0123\r\nAa Bb Dd Ee gß 4689");
}

inline QPainterPath referenceGlyph(const QRawFont &Font, QChar Ch)
{
    const QList<quint32> glyphs = Font.glyphIndexesForString(QString(Ch));
    if (glyphs.isEmpty())
        return {};
    QPainterPath path = Font.pathForGlyph(glyphs.first());
    path.setFillRule(Qt::WindingFill);
    return path;
}

// Pixels (in the drawing's coordinates) that lie in a counter of Reference scaled onto Box,
// one pixel away from every edge of the glyph so that rounding cannot reach them.
inline std::vector<QPoint> counterPixels(const QPainterPath &Reference, const QRectF &Box)
{
    const QRectF b = Reference.boundingRect();
    if (b.width() <= 0 || b.height() <= 0 || Box.width() <= 0 || Box.height() <= 0)
        return {};
    QTransform t;
    t.translate(Box.x(), Box.y());
    t.scale(Box.width() / b.width(), Box.height() / b.height());
    t.translate(-b.x(), -b.y());
    const QRect area = Box.toAlignedRect().adjusted(-2, -2, 2, 2);
    QImage mask(area.size(), QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(-area.topLeft());
        p.fillPath(t.map(Reference), Qt::white);
    }
    const int w = area.width();
    const int h = area.height();
    enum : uint8_t { Unknown, Glyph, Outside };
    std::vector<uint8_t> state(size_t(w) * size_t(h), Unknown);
    auto at = [&](int x, int y) -> uint8_t & { return state[size_t(y) * size_t(w) + size_t(x)]; };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (qGray(mask.pixel(x, y)) > 0)
                at(x, y) = Glyph;
    std::vector<QPoint> stack;
    auto reach = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x < w && y < h && at(x, y) == Unknown) {
            at(x, y) = Outside;
            stack.emplace_back(x, y);
        }
    };
    for (int x = 0; x < w; ++x) {
        reach(x, 0);
        reach(x, h - 1);
    }
    for (int y = 0; y < h; ++y) {
        reach(0, y);
        reach(w - 1, y);
    }
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        reach(p.x() + 1, p.y());
        reach(p.x() - 1, p.y());
        reach(p.x(), p.y() + 1);
        reach(p.x(), p.y() - 1);
    }
    std::vector<QPoint> result;
    for (int y = 1; y + 1 < h; ++y) {
        for (int x = 1; x + 1 < w; ++x) {
            bool inner = true;
            for (int dy = -1; dy <= 1 && inner; ++dy)
                for (int dx = -1; dx <= 1 && inner; ++dx)
                    inner = at(x + dx, y + dy) == Unknown;
            if (inner)
                result.emplace_back(x + area.x(), y + area.y());
        }
    }
    return result;
}

// Exact bounds of a path given as GDI+ point types (0 start, 1 line, 3 Bezier in the low three
// bits): a path's own bounds take the control points of its curves.
template <class Point> QRectF exactBounds(const Point *Points, const uint8_t *Types, int Count)
{
    QPainterPath q;
    for (int i = 0; i < Count; ++i) {
        const QPointF p(Points[i].X, Points[i].Y);
        const int type = Types[i] & 0x07;
        if (type == 0 || i == 0) {
            q.moveTo(p);
        } else if (type == 3 && i + 2 < Count) {
            q.cubicTo(p, QPointF(Points[i + 1].X, Points[i + 1].Y), QPointF(Points[i + 2].X, Points[i + 2].Y));
            i += 2;
        } else {
            q.lineTo(p);
        }
    }
    return q.boundingRect();
}

// The letters of a text in drawing order: what is left without blanks and line breaks.
inline QString drawnLetters(const QString &Text)
{
    QString letters;
    for (QChar c : Text)
        if (!c.isSpace())
            letters += c;
    return letters;
}

} // namespace texttest
