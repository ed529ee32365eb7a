#pragma once

#include "EditServices.h"

#include <QWidget>

#include <cstdint>

class QLabel;
class QPropertyAnimation;
class TExtProgressBar;
class TZovPanel;

// The global status window of long operations: a borderless pop-up with a message and a bar,
// shown over its owner (the parent given, else the active window). While it shows, its bar is the
// program's progress bar.
class TFrmStatusWindow : public QWidget, public TFrmStatus
{
    Q_OBJECT

public:
    explicit TFrmStatusWindow(QWidget *Parent = nullptr);
    ~TFrmStatusWindow() override;

    void ShowStatus(const QString &Msg, bool Marquee) override;
    void ShowStatus(const QString &Msg, int32_t MaxValue) override;
    void ChangeText(const QString &Msg) override;
    void InitProgress(int32_t MaxValue);
    // Negative values count as 0.
    void SetValue(int32_t Value) override;
    void OneStep() override;
    void Hide(bool NoAnimation) override;

    // Showing and hiding fade over 200 ms when the desktop animates its tooltips.
    bool Animate() const { return FAnimate; }
    void SetAnimate(bool V) { FAnimate = V; }

    QString Message() const;
    TExtProgressBar *ProgressBar() const { return FProgressBar; }

protected:
    void hideEvent(QHideEvent *Event) override;

private:
    void UpdateProgress();
    void PlaceOverOwner();
    void Appear();
    void PaintNow();
    void FormHide();

    TZovPanel *FPnStatus;
    QLabel *FTxtMsg;
    TExtProgressBar *FProgressBar;
    double FMaxValue = 0;
    double FValue = 0;
    int32_t FProz = 0;
    bool FAnimate = false;
    QPropertyAnimation *FFade;
};
