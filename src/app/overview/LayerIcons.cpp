/*
 * Delivers the icon for a layer button as a QIcon. LayerIcon turns the enumeration value into an
 * image number with LayerMenueImage, asks the shared list for it and paints a picture itself only
 * when that icon is null. The painting helpers all work in the coordinates of one 22 x 22 pixmap
 * and set the pen they need, so they can be laid over each other: the hidden and not printable
 * pictures are the plain ones with the red cross on top.
 */
#include "LayerIcons.h"

#include "ZentralImages.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <iterator>

namespace {

constexpr int LayerIconSize = 22;

void LayerIconCross(QPainter &P)
{
    P.setPen(QPen(QColor(200, 0, 0), 2.2, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(QPointF(3, 19), QPointF(19, 3));
}

void LayerIconEye(QPainter &P)
{
    // A quadratic curve gets only halfway to its control point, so with y 2 and 20 the lid runs
    // from y 6.5 to 15.5. The iris of radius 3.6 around y 11 covers 7.4 to 14.6 and stays inside.
    QPainterPath lid;
    lid.moveTo(2, 11);
    lid.quadTo(11, 2, 20, 11);
    lid.quadTo(11, 20, 2, 11);
    P.setPen(QPen(QColor(40, 40, 40), 1.4));
    P.setBrush(Qt::white);
    P.drawPath(lid);
    P.setBrush(QColor(30, 90, 180));
    P.drawEllipse(QPointF(11, 11), 3.6, 3.6);
    P.setBrush(Qt::black);
    P.setPen(Qt::NoPen);
    P.drawEllipse(QPointF(11, 11), 1.5, 1.5);
}

void LayerIconPrinter(QPainter &P)
{
    P.setPen(QPen(QColor(40, 40, 40), 1.2));
    P.setBrush(Qt::white);
    P.drawRect(QRectF(6, 2.5, 10, 6));
    P.setBrush(QColor(150, 150, 160));
    P.drawRoundedRect(QRectF(2.5, 8.5, 17, 8), 1.5, 1.5);
    // Drawn after the body, which ends at y 16.5, so the sheet starting at 13.5 lies in front of
    // it.
    P.setBrush(Qt::white);
    P.drawRect(QRectF(6, 13.5, 10, 6));
}

void LayerIconSheet(QPainter &P, const QColor &Fill, qreal Dx = 0, qreal Dy = 0)
{
    P.setPen(QPen(QColor(40, 40, 40), 1.2));
    P.setBrush(Fill);
    P.drawRect(QRectF(3.5 + Dx, 5.5 + Dy, 13, 10));
}

// An arrow pointing up (Up) or down, with a bar before its tip when Bar.
void LayerIconArrow(QPainter &P, bool Up, bool Bar)
{
    QPainterPath arrow;
    // The shape is mirrored at y 11, the middle of the picture: up runs from tail 18 to tip 4,
    // down from 4 to 18. The bar lies 2 pixels beyond the tip, at 2 or 20.
    const qreal tip = Up ? 4 : 18;
    const qreal base = Up ? 11 : 11;
    const qreal tail = Up ? 18 : 4;
    arrow.moveTo(11, tip);
    arrow.lineTo(18, base);
    arrow.lineTo(14, base);
    arrow.lineTo(14, tail);
    arrow.lineTo(8, tail);
    arrow.lineTo(8, base);
    arrow.lineTo(4, base);
    arrow.closeSubpath();
    P.setPen(QPen(QColor(20, 60, 20), 1));
    P.setBrush(QColor(60, 170, 60));
    P.drawPath(arrow);
    if (Bar) {
        P.setPen(QPen(QColor(20, 20, 20), 2));
        const qreal y = Up ? 2 : 20;
        P.drawLine(QPointF(4, y), QPointF(18, y));
    }
}

} // namespace

int32_t LayerMenueImage(TLayerIcon Which)
{
    // In the order of the enumeration: visible, hidden, printable, not printable, new, name,
    // duplicate, up, down, delete, top, bottom.
    static constexpr int32_t Images[] = {144, 145, 142, 143, 148, 146, 147, 22, 23, 149, 45, 46};
    // A value past the table falls back to entry 0, image 144, instead of reading outside the
    // array.
    return Images[Which < std::size(Images) ? Which : 0];
}

QIcon LayerIcon(TLayerIcon Which)
{
    // The drawn picture stands in only where the shared list has none.
    const QIcon listed = ZentralIcon(TImageListKind::ILMenue22, LayerMenueImage(Which));
    if (!listed.isNull())
        return listed;
    QPixmap picture(LayerIconSize, LayerIconSize);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    switch (Which) {
    case liSichtbar:
        LayerIconEye(p);
        break;
    case liUnsichtbar:
        LayerIconEye(p);
        LayerIconCross(p);
        break;
    case liDruckbar:
        LayerIconPrinter(p);
        break;
    case liNichtDruckbar:
        LayerIconPrinter(p);
        LayerIconCross(p);
        break;
    case liNeu:
        LayerIconSheet(p, QColor(255, 250, 205));
        p.setPen(QPen(QColor(0, 120, 0), 2.4));
        p.drawLine(QPointF(16, 1), QPointF(16, 9));
        p.drawLine(QPointF(12, 5), QPointF(20, 5));
        break;
    case liName:
        LayerIconSheet(p, QColor(255, 250, 205));
        p.setPen(QPen(QColor(30, 30, 120), 1.6));
        p.drawLine(QPointF(6, 9), QPointF(14, 9));
        p.drawLine(QPointF(6, 12), QPointF(12, 12));
        p.setPen(QPen(QColor(160, 80, 0), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 20), QPointF(20, 12));
        break;
    case liDuplizieren:
        LayerIconSheet(p, QColor(220, 220, 220), 2, 3);
        // The front sheet comes second so that it covers the grey one, which is shifted right and
        // down.
        LayerIconSheet(p, QColor(255, 250, 205), -1, -2);
        break;
    case liHoeher:
        LayerIconArrow(p, true, false);
        break;
    case liTiefer:
        LayerIconArrow(p, false, false);
        break;
    case liLoeschen:
        LayerIconSheet(p, QColor(255, 250, 205));
        p.setPen(QPen(QColor(200, 0, 0), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6, 6), QPointF(18, 18));
        p.drawLine(QPointF(18, 6), QPointF(6, 18));
        break;
    case liGanzOben:
        LayerIconArrow(p, true, true);
        break;
    case liGanzUnten:
        LayerIconArrow(p, false, true);
        break;
    }
    // The painter has to let go of the pixmap before the icon takes it over.
    p.end();
    return QIcon(picture);
}
