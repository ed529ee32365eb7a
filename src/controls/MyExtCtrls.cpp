/*
 * Extends Qt's progress bar with range checks, wrapping steps, a marquee, a gliding move back and
 * coloured states. Qt keeps the real value, while FShown holds what is painted; the two differ
 * only while FReverseTimer brings the bar down to a lower position. Each value change arrives
 * through valueChanged in PositionChanged, which either starts that move or takes the value over
 * at once. The marquee has its own timer, which UpdateMarquee starts or stops after any change of
 * its settings. Both timers only move numbers and call update, and paintEvent draws from them.
 */
#include "MyExtCtrls.h"

#include "Exceptions.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionProgressBar>

#include <algorithm>

namespace {

// Moving back smoothly takes this many frames of this many milliseconds.
constexpr int ExtProgress_ReverseFrames = 12;
constexpr int ExtProgress_ReverseFrameMs = 16;

} // namespace

TExtProgressBar::TExtProgressBar(QWidget *Parent) : QProgressBar(Parent)
{
    // Qt's own percentage text stays off; paintEvent draws FText instead.
    setTextVisible(false);
    setRange(0, 100);
    setValue(0);
    resize(150, style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    connect(&FMarqueeTimer, &QTimer::timeout, this, [this] { MarqueeFrame(); });
    FReverseTimer.setInterval(ExtProgress_ReverseFrameMs);
    connect(&FReverseTimer, &QTimer::timeout, this, [this] { ReverseFrame(); });
    connect(this, &QProgressBar::valueChanged, this, [this](int V) { PositionChanged(V); });
    // The signal was connected after setValue, so the first value has to be taken over by hand.
    FShown = value();
}

void TExtProgressBar::SetSmoothReverse(bool V)
{
    FSmoothReverse = V;
    // Switched off in the middle of a move, the bar jumps to its real position.
    if (!V && FReverseTimer.isActive()) {
        FReverseTimer.stop();
        FShown = value();
        update();
    }
}

void TExtProgressBar::PositionChanged(int V)
{
    // Compared with the shown position, not the previous value: a rise that still lies below
    // FShown keeps the bar moving back, with a new step.
    if (FSmoothReverse && V < FShown) {
        // Back at the new position after the same few frames, whatever the distance.
        const int64_t frames = ExtProgress_ReverseFrames;
        const int64_t distance = int64_t(FShown) - V;
        // Rounded up so that 12 frames are enough: a distance of 60 gives 71 / 12 = 5 and takes 12
        // frames, a distance of 3 gives 1 and takes 3.
        FReverseStep = int32_t(std::max<int64_t>(1, (distance + frames - 1) / frames));
        FReverseTimer.start();
        return;
    }
    FReverseTimer.stop();
    FShown = V;
}

void TExtProgressBar::ReverseFrame()
{
    // The last step is cut short at the real value: from 43 with step 5 and value 40 the bar stops
    // at 40, not 38.
    FShown = std::max(value(), FShown - FReverseStep);
    if (FShown <= value()) {
        FShown = value();
        FReverseTimer.stop();
    }
    update();
}

void TExtProgressBar::CheckLimit16(int32_t V) const
{
    constexpr int32_t Limit16 = 65535;
    if (!F32BitMode && (V < 0 || V > Limit16))
        throw Exception(QStringLiteral("Wert muss zwischen %1 und %2 liegen").arg(0).arg(Limit16));
}

void TExtProgressBar::SetRange(int32_t NewMin, int32_t NewMax)
{
    // All checks come before the first change, so a call that throws leaves range and position as
    // they were.
    CheckLimit16(NewMin);
    CheckLimit16(NewMax);
    if (NewMax < NewMin)
        throw EInvalidOperation(QStringLiteral("Eigenschaft %1 außerhalb des zulässigen Bereichs")
                                    .arg(QStringLiteral("TExtProgressBar")));
    if (NewMin == minimum() && NewMax == maximum())
        return;
    // Read before setRange overwrites the minimum. Lowering the minimum sends the bar back to its
    // start: at 50 in 10 .. 100, a new minimum of 0 gives position 0.
    const bool lowered = NewMin < minimum();
    setRange(NewMin, NewMax);
    if (lowered)
        setValue(NewMin);
}

void TExtProgressBar::SetMin(int32_t V)
{
    SetRange(V, maximum());
}

void TExtProgressBar::SetMax(int32_t V)
{
    SetRange(minimum(), V);
}

void TExtProgressBar::SetPosition(int32_t V)
{
    CheckLimit16(V);
    // Nothing is clamped here; QProgressBar drops a value outside its range and keeps the old one.
    setValue(V);
}

void TExtProgressBar::StepBy(int32_t Delta)
{
    // Past the maximum the bar starts again at the minimum, as the platform's bar does.
    int64_t next = int64_t(value()) + Delta;
    // In the range 0 .. 100, a step of 10 from 95 gives 105 and lands on (105 - 100 - 1) % 101 =
    // 4. Steps below the minimum stop there, and 64 bits keep the sum from overflowing.
    if (next > maximum())
        next = minimum() + (next - maximum() - 1) % (int64_t(maximum()) - minimum() + 1);
    setValue(int32_t(std::max<int64_t>(next, minimum())));
}

void TExtProgressBar::SetOrientation(TProgressBarOrientation V)
{
    FOrientation = V;
    setOrientation(V == pbVertical ? Qt::Vertical : Qt::Horizontal);
}

void TExtProgressBar::SetMarquee(bool V)
{
    FMarquee = V;
    UpdateMarquee();
}

void TExtProgressBar::SetAnimateMarquee(bool V)
{
    FAnimate = V;
    UpdateMarquee();
}

void TExtProgressBar::SetMarqueeInterval(uint32_t V)
{
    FInterval = V;
    UpdateMarquee();
}

void TExtProgressBar::UpdateMarquee()
{
    if (FMarquee && FAnimate) {
        FMarqueeTimer.setInterval(FInterval == 0 ? 10 : int(FInterval));
        if (!FMarqueeTimer.isActive()) {
            // Starts at the right end, so the first frame wraps the block round to the left. A
            // running marquee keeps its place when only the interval changes.
            FMarqueePos = width() - 2;
            FMarqueeTimer.start();
        }
    } else {
        // With FMarquee still set, paintEvent goes on drawing the block where it stopped.
        FMarqueeTimer.stop();
    }
    update();
}

void TExtProgressBar::MarqueeFrame()
{
    const int inner = std::max(width() - 2, 1);
    ++FMarqueePos;
    // Re-enters just out of sight: a bar 150 wide has 148 inside, so the block, 37 wide, starts
    // again at -37.
    if (FMarqueePos > inner)
        FMarqueePos = -inner / 4;
    update();
}

void TExtProgressBar::SetState(TProgressBarState V)
{
    if (V == FState)
        return;
    FState = V;
    update();
}

void TExtProgressBar::SetText(const QString &V)
{
    if (V == FText)
        return;
    FText = V;
    update();
}

void TExtProgressBar::paintEvent(QPaintEvent *Event)
{
    if (FMarquee) {
        QPainter p(this);
        QStyleOptionFrame frame;
        frame.initFrom(this);
        frame.rect = rect();
        frame.lineWidth = 1;
        frame.state |= QStyle::State_Sunken;
        style()->drawPrimitive(QStyle::PE_Frame, &frame, &p, this);
        const QRect inside = rect().adjusted(1, 1, -1, -1);
        p.fillRect(inside, palette().color(QPalette::Button));
        QRect block(inside.left() + FMarqueePos, inside.top(), inside.width() / 4, inside.height());
        p.fillRect(block.intersected(inside), QColor(0, 128, 0));
    } else {
        if (FShown == value()) {
            QProgressBar::paintEvent(Event);
        } else {
            // The base class would paint value(), so the move back fills the option itself and
            // puts FShown in.
            QPainter p(this);
            QStyleOptionProgressBar bar;
            initStyleOption(&bar);
            // The range may have shrunk during the move, leaving FShown outside it.
            bar.progress = std::clamp(FShown, minimum(), maximum());
            style()->drawControl(QStyle::CE_ProgressBar, &bar, &p, this);
        }
        if (FState != pbsNormal) {
            QPainter p(this);
            QColor tint = FState == pbsError ? QColor(255, 0, 0, 90) : QColor(255, 255, 0, 90);
            p.fillRect(rect().adjusted(1, 1, -1, -1), tint);
        }
    }
    // The painters above are closed by now, as a widget takes only one active painter at a time.
    if (!FText.isEmpty()) {
        QPainter p(this);
        QFont f(QStringLiteral("Arial"));
        f.setBold(true);
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, FText);
    }
}
