// Draws the two sample pictures that empty picture objects show in sample mode (a card exported as
// a picture, previews of templates) into the PNG files next to this folder. Build and run by
// hand when a picture changes:
//   g++ -std=c++20 -fPIC MakeSamplePictures.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make-samples
//   QT_QPA_PLATFORM=offscreen /tmp/make-samples ..
//
// IMG_PREV_L (wider than high) is a landscape: sky, sun, hills and a lake. IMG_PREV_P is a
// portrait: head and shoulders before a warm background. Their large areas are plain enough for
// the tests to know them by their colours: the sky at the top and the meadow at the bottom of
// the landscape, the background at the top corners and the jacket at the bottom of the portrait.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// Both pictures paint plain areas without outlines.
template <class Draw> QImage Painted(int W, int H, Draw draw)
{
    QImage img(W, H, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    draw(p);
    p.end();
    return img;
}

void DrawLandscape(QPainter &p)
{
    constexpr int W = 480, H = 320;

    QLinearGradient sky(0, 0, 0, H * 0.62);
    sky.setColorAt(0, QColor(70, 140, 215));
    sky.setColorAt(1, QColor(175, 215, 240));
    p.fillRect(QRectF(0, 0, W, H * 0.62), sky);

    QRadialGradient glow(QPointF(370, 70), 70);
    glow.setColorAt(0, QColor(255, 245, 200, 170));
    glow.setColorAt(1, QColor(255, 245, 200, 0));
    p.setBrush(glow);
    p.drawEllipse(QPointF(370, 70), 70, 70);
    p.setBrush(QColor(255, 215, 60));
    p.drawEllipse(QPointF(370, 70), 30, 30);

    p.setBrush(QColor(250, 250, 252));
    for (const QPointF c : {QPointF(110, 70), QPointF(140, 60), QPointF(170, 72), QPointF(135, 80)})
        p.drawEllipse(c, 26, 16);

    // Far hills, then near ones: the meadow fills the whole lower third.
    QPainterPath far;
    far.moveTo(0, H * 0.62);
    far.cubicTo(90, 120, 190, 150, 260, 175);
    far.cubicTo(330, 140, 420, 130, W, 165);
    far.lineTo(W, H);
    far.lineTo(0, H);
    far.closeSubpath();
    p.setBrush(QColor(95, 150, 110));
    p.drawPath(far);

    QPainterPath near;
    near.moveTo(0, 215);
    near.cubicTo(120, 185, 260, 200, W, 190);
    near.lineTo(W, H);
    near.lineTo(0, H);
    near.closeSubpath();
    QLinearGradient meadow(0, 190, 0, H);
    meadow.setColorAt(0, QColor(110, 175, 70));
    meadow.setColorAt(1, QColor(70, 140, 45));
    p.setBrush(meadow);
    p.drawPath(near);

    p.setBrush(QColor(90, 160, 215));
    p.drawEllipse(QRectF(300, 228, 130, 26));

    // A tree at the left.
    p.setBrush(QColor(110, 80, 50));
    p.drawRect(QRectF(72, 168, 10, 50));
    p.setBrush(QColor(45, 110, 50));
    p.drawEllipse(QPointF(77, 160), 28, 34);
}

void DrawPortrait(QPainter &p)
{
    constexpr int W = 320, H = 420;

    QRadialGradient back(QPointF(W / 2.0, H * 0.4), W * 0.9);
    back.setColorAt(0, QColor(250, 225, 185));
    back.setColorAt(1, QColor(235, 185, 130));
    p.fillRect(QRectF(0, 0, W, H), back);

    // Shoulders and jacket, reaching the bottom edge across the whole width.
    QPainterPath body;
    body.moveTo(0, H);
    body.lineTo(0, 360);
    body.cubicTo(20, 300, 90, 280, 160, 280);
    body.cubicTo(230, 280, 300, 300, W, 360);
    body.lineTo(W, H);
    body.closeSubpath();
    p.setBrush(QColor(55, 75, 110));
    p.drawPath(body);

    // Collar.
    QPainterPath collar;
    collar.moveTo(132, 282);
    collar.lineTo(160, 330);
    collar.lineTo(188, 282);
    collar.closeSubpath();
    p.setBrush(QColor(245, 245, 245));
    p.drawPath(collar);

    // Hair behind the head, neck, head, then the fringe over the forehead.
    p.setBrush(QColor(90, 60, 40));
    p.drawEllipse(QPointF(160, 172), 66, 72);
    p.setBrush(QColor(225, 180, 150));
    p.drawRect(QRectF(142, 230, 36, 55));
    p.drawEllipse(QPointF(160, 192), 56, 66);
    p.setBrush(QColor(90, 60, 40));
    QPainterPath fringe;
    fringe.moveTo(100, 175);
    fringe.cubicTo(105, 115, 215, 110, 220, 175);
    fringe.cubicTo(190, 150, 150, 140, 100, 175);
    p.drawPath(fringe);
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    const bool saved = Painted(480, 320, DrawLandscape).save(out.filePath(QStringLiteral("IMG_PREV_L.png"))) &&
                       Painted(320, 420, DrawPortrait).save(out.filePath(QStringLiteral("IMG_PREV_P.png")));
    return saved ? 0 : 1;
}
