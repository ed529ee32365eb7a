#include "Win7Animate.h"

#include "Exceptions.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace {

constexpr int kCopyFrames = 31;
constexpr int kCopyWidth = 272;
constexpr int kCopyHeight = 60;
constexpr int kFrameMs = 66;

void PaintFolder(QPainter &P, const QRectF &R)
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

} // namespace

TWin7Animate::TWin7Animate(QWidget *Parent) : QWidget(Parent)
{
    resize(100, 80);
    FTimer.setInterval(kFrameMs);
    connect(&FTimer, &QTimer::timeout, this, [this] { NextFrame(); });
}

QSize TWin7Animate::sizeHint() const
{
    return FAutoSize && FOpen ? QSize(FFrameWidth, FFrameHeight) : QWidget::sizeHint();
}

void TWin7Animate::SetCommonAVI(TCommonAVI V)
{
    if (V == FCommonAVI)
        return;
    FCommonAVI = V;
    SetOpen(false);
    if (V != aviNone)
        SetOpen(true);
}

void TWin7Animate::SetAutoSize(bool V)
{
    FAutoSize = V;
    if (V && FOpen)
        resize(FFrameWidth, FFrameHeight);
}

void TWin7Animate::SetCenter(bool V)
{
    FCenter = V;
    update();
}

void TWin7Animate::SetOpen(bool V)
{
    if (V == FOpen)
        return;
    if (!V) {
        if (FActive)
            Stop();
        FOpen = false;
        FFrameCount = FFrameWidth = FFrameHeight = 0;
        DoClose();
        update();
        return;
    }
    if (FCommonAVI != aviCopyFiles)
        return;
    FOpen = true;
    FFrameCount = kCopyFrames;
    FFrameWidth = kCopyWidth;
    FFrameHeight = kCopyHeight;
    FStartFrame = 1;
    FStopFrame = int16_t(FFrameCount);
    FFrame = 0;
    DoOpen();
    if (FAutoSize)
        resize(FFrameWidth, FFrameHeight);
    update();
}

void TWin7Animate::OpenOrRaise()
{
    SetOpen(true);
    if (!FOpen)
        throw EInvalidOperation(QStringLiteral("AVI kann nicht geöffnet werden"));
}

void TWin7Animate::SetActive(bool V)
{
    if (V)
        Play(FStartFrame, FStopFrame, FRepetitions);
    else if (FActive)
        Stop();
}

void TWin7Animate::SetRepetitions(int32_t V)
{
    FRepetitions = V;
    if (FActive)
        Stop();
}

void TWin7Animate::SetStartFrame(int16_t V)
{
    FStartFrame = V;
    if (FActive)
        Stop();
    if (FOpen)
        Seek(V);
}

void TWin7Animate::SetStopFrame(int16_t V)
{
    FStopFrame = V;
    if (FActive)
        Stop();
}

void TWin7Animate::Play(int32_t FromFrame, int32_t ToFrame, int32_t Count)
{
    OpenOrRaise();
    FPlayFrom = std::clamp(FromFrame - 1, 0, FFrameCount - 1);
    FPlayTo = ToFrame <= 0 ? FFrameCount - 1 : std::clamp(ToFrame - 1, FPlayFrom, FFrameCount - 1);
    FPlaysLeft = Count;
    FFrame = FPlayFrom;
    FActive = true;
    FTimer.start();
    DoStart();
    update();
}

void TWin7Animate::NextFrame()
{
    if (FFrame < FPlayTo) {
        ++FFrame;
    } else if (FPlaysLeft == 0 || --FPlaysLeft > 0) {
        FFrame = FPlayFrom;
    } else {
        FTimer.stop();
        DoStop();
    }
    update();
}

void TWin7Animate::Seek(int32_t Frame)
{
    OpenOrRaise();
    FFrame = std::clamp(Frame - 1, 0, FFrameCount - 1);
    update();
}

void TWin7Animate::Stop()
{
    FTimer.stop();
    if (FOpen)
        FFrame = std::clamp(FStartFrame - 1, 0, FFrameCount - 1);
    DoStop();
    update();
}

void TWin7Animate::Reset()
{
    SetOpen(false);
    SetOpen(true);
    if (FOpen)
        Seek(1);
}

void TWin7Animate::DoOpen()
{
    if (OnOpen)
        OnOpen(this);
}

void TWin7Animate::DoClose()
{
    if (OnClose)
        OnClose(this);
}

void TWin7Animate::DoStart()
{
    if (OnStart)
        OnStart(this);
}

void TWin7Animate::DoStop()
{
    FActive = false;
    if (OnStop)
        OnStop(this);
}

void TWin7Animate::paintEvent(QPaintEvent *)
{
    if (!FOpen)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (FCenter)
        p.translate((width() - FFrameWidth) / 2.0, (height() - FFrameHeight) / 2.0);
    PaintCopyFiles(p, FFrame);
}

void TWin7Animate::PaintCopyFiles(QPainter &P, int Frame) const
{
    PaintFolder(P, QRectF(8, 18, 52, 38));
    PaintFolder(P, QRectF(212, 18, 52, 38));
    // The sheet leaves the left folder, flies over in an arc and sinks into the right one.
    const double t = double(Frame) / double(kCopyFrames - 1);
    const double x = 22 + t * 188;
    const double y = 24 - std::sin(t * M_PI) * 20;
    P.save();
    P.translate(x + 12, y + 8);
    P.rotate(std::sin(t * M_PI * 2) * 12);
    P.setPen(QPen(QColor(90, 90, 90), 1));
    P.setBrush(Qt::white);
    P.drawRect(QRectF(-10, -13, 20, 26));
    P.setPen(QPen(QColor(70, 110, 200), 1.2));
    for (int line = 0; line < 4; ++line)
        P.drawLine(QPointF(-6, -8 + line * 5), QPointF(6 - (line == 3 ? 5 : 0), -8 + line * 5));
    P.restore();
}
