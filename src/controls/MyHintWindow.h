#pragma once

#include "MyGDIPAPI.h"

#include <QCursor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <cstdint>

enum TTimerMode : uint8_t { tmShow, tmHide };

// A hint the program shows by itself, for example over a disabled control: it appears near the
// mouse after the hint pause, hides after the hide pause and is cancelled by key and mouse presses,
// activation changes, the mouse leaving the program's windows or the control going away.
class TMyHintWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TMyHintWindow(QWidget *Parent = nullptr);
    ~TMyHintWindow() override;

    void ShowHint(QWidget *Control, const QString &Text, TColor BgColor);
    void Activate(const QPoint &CursorPos);
    void HideHint();
    void Cancel();

    TColor HintColor() const { return FHintColor; }
    void SetHintColor(TColor V) { FHintColor = V; }
    int32_t HintHidePause() const { return FHintHidePause; }
    void SetHintHidePause(int32_t V) { FHintHidePause = V; }
    int32_t HintShortPause() const { return FHintShortPause; }
    void SetHintShortPause(int32_t V) { FHintShortPause = V; }
    int32_t HintPause() const { return FHintPause; }
    void SetHintPause(int32_t V) { FHintPause = V; }
    QString HintText() const { return FHintText; }

    bool HintActive() const { return FHintActive; }
    QWidget *HintControl() const { return FHintControl; }
    TTimerMode TimerMode() const { return FTimerMode; }
    // The pending show or hide; not active when none.
    const QTimer &Timer() const { return FTimer; }
    // Runs every 100 ms while a hint is pending or shown.
    const QTimer &Watcher() const { return FWatcher; }
    TColor Color() const { return FColor; }

    // Cancels the hint when no window of the program lies under the mouse.
    void CheckMouse();
    // How far below the mouse position the hint starts for this cursor.
    static int CursorHeightMargin(const QCursor &Cursor);

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    void paintEvent(QPaintEvent *Event) override;

private:
    void StartTimer(int32_t Time, TTimerMode Mode);
    void TimerFired();
    QRect HintRect(const QPoint &CursorPos) const;

    bool FHintActive = false;
    TColor FHintColor;
    QPointer<QWidget> FHintControl;
    int32_t FHintHidePause;
    int32_t FHintShortPause;
    QString FHintText;
    int32_t FHintPause;
    TTimerMode FTimerMode = tmShow;
    QTimer FTimer;
    QTimer FWatcher;
    TColor FColor;
    QMetaObject::Connection FControlGone;
};

// The program's one hint window, made on first use.
TMyHintWindow *HintWindow();
// Frees it at shut-down; the next use makes a new one.
void FreeHintWindow();
