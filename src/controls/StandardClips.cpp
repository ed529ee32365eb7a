#include "StandardClips.h"

#include "AviClip.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr int ClipWidth = 272;
constexpr int ClipHeight = 60;
constexpr int32_t ClipMicroSecPerFrame = 66'667;
const QColor ClipBackground(240, 240, 240);

void ClipFolder(QPainter &P, const QRectF &R)
{
    P.setPen(QPen(QColor(150, 110, 20), 1));
    P.setBrush(QColor(238, 192, 64));
    QPainterPath tab;
    tab.moveTo(R.left(), R.top() + 6);
    tab.lineTo(R.left() + 4, R.top());
    tab.lineTo(R.left() + R.width() * 0.4, R.top());
    tab.lineTo(R.left() + R.width() * 0.45, R.top() + 6);
    tab.closeSubpath();
    P.drawPath(tab);
    P.drawRect(R.adjusted(0, 6, 0, 0));
    P.setBrush(QColor(250, 214, 110));
    P.drawRect(R.adjusted(0, 12, 0, 0));
}

// A written sheet centred at Centre, turned by Angle degrees and scaled by Scale.
void ClipSheet(QPainter &P, QPointF Centre, double Angle = 0, double Scale = 1)
{
    if (Scale <= 0.01)
        return;
    P.save();
    P.translate(Centre);
    P.rotate(Angle);
    P.scale(Scale, Scale);
    P.setPen(QPen(QColor(90, 90, 90), 1));
    P.setBrush(Qt::white);
    P.drawRect(QRectF(-10, -13, 20, 26));
    P.setPen(QPen(QColor(70, 110, 200), 1.2));
    for (int line = 0; line < 4; ++line)
        P.drawLine(QPointF(-6, -8 + line * 5), QPointF(6 - (line == 3 ? 5 : 0), -8 + line * 5));
    P.restore();
}

void ClipMagnifier(QPainter &P, QPointF Centre)
{
    P.setPen(QPen(QColor(40, 40, 40), 2));
    P.setBrush(QColor(200, 225, 255, 160));
    P.drawEllipse(Centre, 8, 8);
    P.setPen(QPen(QColor(90, 60, 30), 4, Qt::SolidLine, Qt::RoundCap));
    P.drawLine(Centre + QPointF(6, 6), Centre + QPointF(14, 14));
}

void ClipMonitor(QPainter &P, const QRectF &R)
{
    P.setPen(QPen(QColor(60, 60, 60), 1));
    P.setBrush(QColor(200, 200, 200));
    P.drawRect(R);
    P.setBrush(QColor(40, 90, 170));
    P.drawRect(R.adjusted(4, 4, -4, -10));
    P.setBrush(QColor(170, 170, 170));
    P.drawRect(QRectF(R.center().x() - 8, R.bottom(), 16, 4));
}

void ClipBin(QPainter &P, const QRectF &R, bool Full)
{
    P.setPen(QPen(QColor(70, 90, 70), 1));
    P.setBrush(QColor(150, 185, 150));
    QPainterPath body;
    body.moveTo(R.left(), R.top() + 6);
    body.lineTo(R.right(), R.top() + 6);
    body.lineTo(R.right() - 5, R.bottom());
    body.lineTo(R.left() + 5, R.bottom());
    body.closeSubpath();
    P.drawPath(body);
    P.drawRect(QRectF(R.left() - 2, R.top(), R.width() + 4, 5));
    if (Full) {
        P.setBrush(Qt::white);
        P.drawRect(QRectF(R.left() + 6, R.top() + 9, R.width() - 12, 6));
    }
}

// Where a flying sheet is at T (0 .. 1) between From and To, over an arc Lift pixels high.
QPointF ClipArc(QPointF From, QPointF To, double T, double Lift = 20)
{
    return From + (To - From) * T - QPointF(0, std::sin(T * M_PI) * Lift);
}

using TPaintFrame = std::function<void(QPainter &, double T)>;

QByteArray DrawnClip(int Frames, const TPaintFrame &Paint)
{
    std::vector<QImage> images;
    images.reserve(size_t(Frames));
    for (int f = 0; f < Frames; ++f) {
        QImage image(ClipWidth, ClipHeight, QImage::Format_RGB32);
        image.fill(ClipBackground);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        Paint(p, Frames > 1 ? double(f) / double(Frames - 1) : 0.0);
        images.push_back(std::move(image));
    }
    return WriteAvi(images, ClipMicroSecPerFrame);
}

// A magnifier circling over the thing searched.
QByteArray SearchingClip(const std::function<void(QPainter &)> &Thing)
{
    return DrawnClip(24, [&Thing](QPainter &P, double T) {
        Thing(P);
        const double a = T * 2 * M_PI;
        ClipMagnifier(P, QPointF(136 + std::cos(a) * 22, 26 + std::sin(a) * 10));
    });
}

} // namespace

QByteArray StandardClip(int32_t ResId)
{
    switch (ResId) {
    case 150:
        return SearchingClip([](QPainter &P) { ClipFolder(P, QRectF(110, 14, 52, 38)); });
    case 151:
        return SearchingClip([](QPainter &P) { ClipSheet(P, QPointF(136, 30)); });
    case 152:
        return SearchingClip([](QPainter &P) { ClipMonitor(P, QRectF(112, 10, 48, 38)); });
    case 160:
        // A sheet leaves the left folder, flies over in an arc and sinks into the right one.
        return DrawnClip(31, [](QPainter &P, double T) {
            ClipFolder(P, QRectF(8, 18, 52, 38));
            ClipFolder(P, QRectF(212, 18, 52, 38));
            ClipSheet(P, ClipArc(QPointF(34, 32), QPointF(222, 32), T), std::sin(T * M_PI * 2) * 12);
        });
    case 161:
        // The copy comes off the sheet on the left and settles on the right.
        return DrawnClip(31, [](QPainter &P, double T) {
            ClipSheet(P, QPointF(34, 30));
            ClipSheet(P, ClipArc(QPointF(34, 30), QPointF(238, 30), T, 16), std::sin(T * M_PI) * 10);
        });
    case 162:
        return DrawnClip(24, [](QPainter &P, double T) {
            ClipFolder(P, QRectF(8, 18, 52, 38));
            ClipBin(P, QRectF(220, 16, 36, 40), T >= 1.0);
            if (T < 1.0)
                ClipSheet(P, ClipArc(QPointF(34, 32), QPointF(238, 28), T), T * 90, 1 - 0.4 * T);
        });
    case 163:
        // The sheets leave the bin and vanish.
        return DrawnClip(24, [](QPainter &P, double T) {
            ClipBin(P, QRectF(20, 16, 36, 40), T < 0.5);
            for (int s = 0; s < 3; ++s) {
                const double t = std::clamp(T * 1.5 - s * 0.25, 0.0, 1.0);
                if (t > 0.0 && t < 1.0)
                    ClipSheet(P, ClipArc(QPointF(38, 24), QPointF(250, 20 + 8 * s), t, 14), t * 180, 1 - t);
            }
        });
    case 164:
        // The sheet leaves its folder and shrinks to nothing.
        return DrawnClip(24, [](QPainter &P, double T) {
            ClipFolder(P, QRectF(8, 18, 52, 38));
            ClipSheet(P, ClipArc(QPointF(34, 32), QPointF(200, 30), T), T * 360, 1 - T);
        });
    default:
        return {};
    }
}
