#pragma once

#include <QProgressBar>
#include <QTimer>

#include <cstdint>

enum TProgressBarOrientation : uint8_t { pbHorizontal, pbVertical };
enum TProgressBarState : uint8_t { pbsNormal, pbsError, pbsPaused };

// Progress bar with an endless (marquee) mode, error and paused states and a centred text.
// The marquee block is moved by a timer of the GUI thread, so no other thread paints the bar.
class TExtProgressBar : public QProgressBar
{
    Q_OBJECT

public:
    explicit TExtProgressBar(QWidget *Parent = nullptr);

    // The 16-bit mode of old progress controls: bounds and position must lie in 0 .. 65535.
    bool Is32BitMode() const { return F32BitMode; }
    void Set32BitMode(bool V) { F32BitMode = V; }
    int32_t Min() const { return minimum(); }
    int32_t Max() const { return maximum(); }
    // A maximum below the minimum raises EInvalidOperation and keeps the range.
    void SetMin(int32_t V);
    void SetMax(int32_t V);
    int32_t Position() const { return value(); }
    void SetPosition(int32_t V);
    int32_t Step() const { return FStep; }
    void SetStep(int32_t V) { FStep = V; }
    void StepIt() { StepBy(FStep); }
    void StepBy(int32_t Delta);
    TProgressBarOrientation Orientation() const { return FOrientation; }
    void SetOrientation(TProgressBarOrientation V);
    bool Smooth() const { return FSmooth; }
    void SetSmooth(bool V) { FSmooth = V; }
    // The bar also moves back smoothly when the position goes down, instead of jumping there.
    bool SmoothReverse() const { return FSmoothReverse; }
    void SetSmoothReverse(bool V);
    // The position the bar shows now; behind Position while it moves back.
    int32_t ShownPosition() const { return FShown; }
    bool Marquee() const { return FMarquee; }
    void SetMarquee(bool V);
    bool AnimateMarquee() const { return FAnimate; }
    void SetAnimateMarquee(bool V);
    uint32_t MarqueeInterval() const { return FInterval; }
    void SetMarqueeInterval(uint32_t V);
    TProgressBarState State() const { return FState; }
    void SetState(TProgressBarState V);
    QString Text() const { return FText; }
    void SetText(const QString &V);

    // The animation's timer; running exactly while the marquee moves.
    const QTimer &MarqueeTimer() const { return FMarqueeTimer; }
    // Left edge of the moving block, in pixels of the bar's inside.
    int MarqueePos() const { return FMarqueePos; }

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    void SetRange(int32_t NewMin, int32_t NewMax);
    void CheckLimit16(int32_t V) const;
    void UpdateMarquee();
    void MarqueeFrame();
    void PositionChanged(int V);
    void ReverseFrame();

    bool F32BitMode = true;
    int32_t FStep = 10;
    TProgressBarOrientation FOrientation = pbHorizontal;
    bool FSmooth = false;
    bool FSmoothReverse = false;
    bool FMarquee = false;
    bool FAnimate = false;
    uint32_t FInterval = 0;
    TProgressBarState FState = pbsNormal;
    QString FText;
    QTimer FMarqueeTimer;
    int FMarqueePos = 0;
    int32_t FShown = 0;
    int32_t FReverseStep = 1;
    QTimer FReverseTimer;
};
