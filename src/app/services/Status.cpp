/*
 * Shows a message and a progress bar over the program while a long operation blocks the normal
 * event loop. Both ShowStatus overloads set the text, make the window's bar the global one and
 * bring the window up; SetValue and OneStep then move the bar in whole percent. Events are pumped
 * by hand along the way, without user input, so the window gets painted but clicks and keys cannot
 * start anything in between. Hide and hideEvent both end in FormHide, which gives the global bar
 * back.
 */
#include "Status.h"

#include "Basics.h"
#include "FormPlacement.h"
#include "MyExtCtrls.h"
#include "Progress.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

TFrmStatusWindow::TFrmStatusWindow(QWidget *Parent)
    : QWidget(Parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FPnStatus(new TZovPanel(this)), FTxtMsg(new QLabel(FPnStatus)),
      FProgressBar(new TExtProgressBar(FPnStatus)),
      FAnimate(QApplication::isEffectEnabled(Qt::UI_AnimateTooltip)),
      FFade(new QPropertyAnimation(this, "windowOpacity", this))
{
    FFade->setDuration(200);
    // Runs at the end of both fades; the opacity tells them apart, as a fade-in ends at 1.0 and a
    // fade-out at 0.0.
    connect(FFade, &QPropertyAnimation::finished, this, [this] {
        if (windowOpacity() < 0.5)
            hide();
    });
    setWindowTitle(QStringLiteral("Status ..."));
    setFont(QFont(QStringLiteral("Arial"), 9));
    resize(360, 80);
    FPnStatus->SetBevelOuter(bvRaised);
    FPnStatus->SetBevelInner(bvLowered);
    FPnStatus->SetBevelWidth(1);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(FPnStatus);
    auto *inner = new QVBoxLayout(FPnStatus);
    inner->setContentsMargins(12, 10, 12, 12);
    FTxtMsg->setAlignment(Qt::AlignCenter);
    inner->addWidget(FTxtMsg);
    FProgressBar->setFixedHeight(17);
    FProgressBar->SetSmooth(true);
    FProgressBar->SetAnimateMarquee(true);
    inner->addWidget(FProgressBar);
}

TFrmStatusWindow::~TFrmStatusWindow()
{
    // The bar dies with this window, so the global pointer must not outlive it. A bar set by
    // someone else is left alone.
    if (GlobalProgressBar() == FProgressBar)
        SetGlobalProgressBar(nullptr);
}

QString TFrmStatusWindow::Message() const
{
    return FTxtMsg->text();
}

void TFrmStatusWindow::ShowStatus(const QString &Msg, bool Marquee)
{
    FTxtMsg->setText(Msg);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Appear();
    SetGlobalProgressBar(FProgressBar);
    InitProgress(0);
    // Must follow InitProgress, which switches the marquee off. With a maximum of 0 the bar would
    // otherwise just stand at 0.
    if (Marquee) {
        FProgressBar->SetMarquee(true);
        FProgressBar->SetAnimateMarquee(true);
    }
}

// A bool argument selects the marquee overload, an integer this one. Here the bar is reset before
// the window appears, so no old position is painted.
void TFrmStatusWindow::ShowStatus(const QString &Msg, int32_t MaxValue)
{
    FTxtMsg->setText(Msg);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    SetGlobalProgressBar(FProgressBar);
    InitProgress(MaxValue);
    Appear();
}

// Over the window the operation belongs to (its owner, else the main form, else the active
// window), where the user looks; without any in the middle of the screen.
void TFrmStatusWindow::PlaceOverOwner()
{
    // Yields null for a hidden window and for this one, so that the next candidate is tried; the
    // status window may itself be the active window.
    const auto shown = [this](QWidget *W) { return W && W != this && W->isVisible() ? W : nullptr; };
    QWidget *owner = shown(parentWidget() ? parentWidget()->window() : nullptr);
    if (!owner)
        owner = shown(MainForm());
    if (!owner)
        owner = shown(QApplication::activeWindow());
    QRect area;
    if (owner)
        area = owner->geometry();
    else if (const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    if (area.isEmpty())
        return;
    // Centred: over an owner at left 100 and 1000 wide, a window 360 wide starts at 100 + 320 =
    // 420.
    move(area.left() + (area.width() - width()) / 2, area.top() + (area.height() - height()) / 2);
}

void TFrmStatusWindow::Appear()
{
    // A fade-out still running would hide the window again.
    FFade->stop();
    // Taken before show() changes the visibility. A window that is already visible, even halfway
    // through fading out, keeps its place and becomes fully opaque at once.
    const bool fade = FAnimate && !isVisible();
    if (!isVisible())
        PlaceOverOwner();
    setWindowOpacity(fade ? 0.0 : 1.0);
    show();
    raise();
    if (fade) {
        FFade->setStartValue(0.0);
        FFade->setEndValue(1.0);
        FFade->start();
    }
    PaintNow();
}

void TFrmStatusWindow::PaintNow()
{
    // The operation that follows may not let messages run for a while: the window is mapped and
    // painted before it starts, so that its text and bar stand over the work from the start.
    QElapsedTimer waited;
    waited.start();
    // Exposure is reported through events, so they have to run while waiting; after 500 ms the
    // operation goes on regardless.
    while (windowHandle() && !windowHandle()->isExposed() && waited.elapsed() < 500) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(2);
    }
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFrmStatusWindow::ChangeText(const QString &Msg)
{
    FTxtMsg->setText(Msg);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// FProz and the bar's position must be reset together, as UpdateProgress leaves the bar alone
// while the percentage equals FProz.
void TFrmStatusWindow::InitProgress(int32_t MaxValue)
{
    FMaxValue = MaxValue;
    FValue = 0;
    FProz = 0;
    FProgressBar->SetPosition(0);
    FProgressBar->SetMarquee(false);
    FProgressBar->SetAnimateMarquee(false);
}

void TFrmStatusWindow::SetValue(int32_t Value)
{
    FValue = std::max(Value, 0);
    UpdateProgress();
}

void TFrmStatusWindow::OneStep()
{
    // The count goes on while the window is hidden; only the bar is left untouched then.
    FValue += 1;
    UpdateProgress();
}

void TFrmStatusWindow::UpdateProgress()
{
    if (!isVisible())
        return;
    if (FValue <= 0 || FMaxValue <= 0) {
        FProz = 0;
        FProgressBar->SetPosition(0);
        return;
    }
    // Both operands are double, so 1 of 3 gives 33 and not 0. Steps beyond the maximum, such as 12
    // of 10, stay at 100.
    const int32_t proz = std::min(RoundHalfEven(FValue / FMaxValue * 100.0), 100);
    if (proz == FProz)
        return;
    FProz = proz;
    FProgressBar->SetPosition(proz);
}

void TFrmStatusWindow::Hide(bool NoAnimation)
{
    FProgressBar->SetText(QString());
    FFade->stop();
    if (NoAnimation || !FAnimate || !isVisible()) {
        hide();
        return;
    }
    // The program's bar is given up at once; only the window itself fades out.
    FormHide();
    // Starting from the present opacity keeps an interrupted fade-in from jumping to full before
    // it fades out.
    FFade->setStartValue(windowOpacity());
    FFade->setEndValue(0.0);
    FFade->start();
}

// Catches every way of hiding, including the end of the fade-out. FormHide then runs a second
// time, which does no harm: it only resets this bar and releases the global one if it is still
// this window's.
void TFrmStatusWindow::hideEvent(QHideEvent *Event)
{
    QWidget::hideEvent(Event);
    FFade->stop();
    FormHide();
}

void TFrmStatusWindow::FormHide()
{
    FProgressBar->SetMarquee(false);
    FProgressBar->SetAnimateMarquee(false);
    FProgressBar->SetPosition(0);
    if (GlobalProgressBar() == FProgressBar)
        SetGlobalProgressBar(nullptr);
}
