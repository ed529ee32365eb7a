#include "ScreenCursors.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <functional>
#include <map>

namespace {

std::map<int, QCursor> &Registered()
{
    static std::map<int, QCursor> cursors;
    return cursors;
}

// Black strokes on a white outline, so that the cursor shows on any background.
QCursor Drawn(const std::function<void(QPainterPath &)> &shape, int hotX, int hotY)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainterPath path;
    shape(path);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.strokePath(path, QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(path, QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.end();
    return QCursor(pixmap, hotX, hotY);
}

void Magnifier(QPainterPath &path, bool plus)
{
    path.addEllipse(QRectF(2, 2, 18, 18));
    path.moveTo(18, 18);
    path.lineTo(29, 29);
    path.moveTo(6, 11);
    path.lineTo(16, 11);
    if (plus) {
        path.moveTo(11, 6);
        path.lineTo(11, 16);
    }
}

} // namespace

void RegisterScreenCursor(int Id, const QCursor &Cursor)
{
    Registered()[Id] = Cursor;
}

void LoadScreenCursors()
{
    auto &c = Registered();
    c[crHandZu] = QCursor(Qt::ClosedHandCursor);
    c[crHand] = QCursor(Qt::OpenHandCursor);
    c[crMove] = QCursor(Qt::SizeAllCursor);
    c[crEditCross] = QCursor(Qt::CrossCursor);
    c[crRotate] = Drawn(
        [](QPainterPath &p) {
            p.arcMoveTo(QRectF(6, 6, 20, 20), 90);
            p.arcTo(QRectF(6, 6, 20, 20), 90, 270);
            p.moveTo(16, 2);
            p.lineTo(20, 6);
            p.lineTo(16, 10);
        },
        16, 16);
    c[crAddObj] = Drawn(
        [](QPainterPath &p) {
            p.moveTo(8, 1);
            p.lineTo(8, 15);
            p.moveTo(1, 8);
            p.lineTo(15, 8);
            p.addRect(QRectF(17, 17, 12, 10));
        },
        8, 8);
    c[crCenter] = Drawn(
        [](QPainterPath &p) {
            p.addEllipse(QRectF(8, 8, 16, 16));
            p.moveTo(16, 2);
            p.lineTo(16, 30);
            p.moveTo(2, 16);
            p.lineTo(30, 16);
        },
        16, 16);
    c[crZoomIn] = Drawn([](QPainterPath &p) { Magnifier(p, true); }, 11, 11);
    c[crZoomOut] = Drawn([](QPainterPath &p) { Magnifier(p, false); }, 11, 11);
    c[crPipette] = Drawn(
        [](QPainterPath &p) {
            p.moveTo(2, 29);
            p.lineTo(20, 11);
            p.addEllipse(QRectF(19, 3, 10, 10));
        },
        2, 29);
}

void FreeScreenCursors()
{
    Registered().clear();
}

QCursor ScreenCursor(int Id)
{
    const auto it = Registered().find(Id);
    return it == Registered().end() ? QCursor(Qt::ArrowCursor) : it->second;
}
