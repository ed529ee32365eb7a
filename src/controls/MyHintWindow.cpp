/*
 * Shows a hint of the program's own near the mouse, driven by one single-shot timer that first
 * waits to show and then to hide. ShowHint stores the control and text and starts the wait,
 * Activate places and shows the window, and TimerFired picks the step from FTimerMode. A second
 * timer watches the mouse, and an event filter on the application cancels the hint on input or
 * activation changes. FHintActive outlives hiding and cancelling: only Activate changes it, and
 * while it is set the next hint comes after the short pause.
 */
#include "MyHintWindow.h"

#include "ControlColors.h"

#include <QApplication>
#include <QBitmap>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <memory>

namespace {

constexpr TColor DefaultHintColor = 0x00E0FFFF;
constexpr int32_t DefaultHintPause = 500;
constexpr int32_t DefaultHintShortPause = 50;
constexpr int32_t DefaultHintHidePause = 2500;
constexpr int WatchInterval = 100;
constexpr int TextMargin = 2;

std::unique_ptr<TMyHintWindow> &GlobalHintWindow()
{
    static std::unique_ptr<TMyHintWindow> window;
    return window;
}

// Rows from the top down to the last one with a visible pixel; 0 when none.
int VisibleHeight(const QImage &Image, bool Opaque)
{
    // Searched from the bottom, so the first hit decides: a last visible pixel in row 19 gives 20.
    // Opaque tests the alpha value, otherwise every pixel that is not white counts.
    for (int y = Image.height() - 1; y >= 0; --y)
        for (int x = 0; x < Image.width(); ++x) {
            const QRgb p = Image.pixel(x, y);
            if (Opaque ? qAlpha(p) != 0 : (p & 0xFFFFFF) != 0xFFFFFF)
                return y + 1;
        }
    return 0;
}

// Callers separate lines with a carriage return; the painter breaks lines at line feeds.
QString ShownText(QString Text)
{
    // The pair must be replaced first, or each one would turn into two line breaks.
    return Text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
}

int DesktopCursorSize()
{
    // An unset variable or one that is no number reads as 0 and falls back to 32.
    const int size = qEnvironmentVariableIntValue("XCURSOR_SIZE");
    return size > 0 ? size : 32;
}

} // namespace

TMyHintWindow::TMyHintWindow(QWidget *Parent)
    : QWidget(Parent, Qt::ToolTip | Qt::FramelessWindowHint), FHintColor(DefaultHintColor),
      FHintHidePause(5 * DefaultHintHidePause), FHintShortPause(DefaultHintShortPause),
      FHintPause(DefaultHintPause), FColor(DefaultHintColor)
{
    // The window must not take the activation, since eventFilter cancels the hint when a window is
    // activated or deactivated.
    setAttribute(Qt::WA_ShowWithoutActivating);
    FTimer.setSingleShot(true);
    connect(&FTimer, &QTimer::timeout, this, &TMyHintWindow::TimerFired);
    FWatcher.setInterval(WatchInterval);
    connect(&FWatcher, &QTimer::timeout, this, &TMyHintWindow::CheckMouse);
    qApp->installEventFilter(this);
}

TMyHintWindow::~TMyHintWindow()
{
    qApp->removeEventFilter(this);
    Cancel();
}

void TMyHintWindow::ShowHint(QWidget *Control, const QString &Text, TColor BgColor)
{
    // Repeated calls for the same control, as on mouse moves, neither restart the wait nor change
    // the text.
    if (Control == FHintControl)
        return;
    FHintText = Text;
    FColor = BgColor == clNone ? FHintColor : BgColor;
    const int32_t pause = FHintActive ? FHintShortPause : FHintPause;
    const bool active = FHintActive;
    // With a short pause of 0 the visible window is moved straight to the next control instead of
    // being hidden and shown again.
    if (!active || pause != 0)
        Cancel();
    // Set after Cancel, which clears it.
    FHintControl = Control;
    // Needed when Cancel was skipped above; otherwise the end of the previous control would cancel
    // the new hint.
    disconnect(FControlGone);
    if (Control)
        FControlGone = connect(Control, &QObject::destroyed, this, &TMyHintWindow::Cancel);
    FWatcher.start();
    if (!active || pause != 0)
        StartTimer(pause, tmShow);
    else
        Activate(QCursor::pos());
}

QRect TMyHintWindow::HintRect(const QPoint &CursorPos) const
{
    const QScreen *screen = QGuiApplication::screenAt(CursorPos);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const int maxWidth = screen ? screen->geometry().width() : 1024;
    QRect r = fontMetrics().boundingRect(QRect(0, 0, maxWidth, 0), Qt::AlignLeft | Qt::TextWordWrap,
                                         ShownText(FHintText));
    // Room for the margins that paintEvent takes off, plus 2 pixels: a text of 100 x 15 gives a
    // window of 108 x 21, and the text is drawn in 102 x 17.
    r.adjust(0, 0, 2 * TextMargin + 4, 2 * TextMargin + 2);
    QWidget *under = QApplication::widgetAt(CursorPos);
    // An override cursor hides the widget's own, so it is measured first.
    const QCursor cursor = QApplication::overrideCursor() ? *QApplication::overrideCursor()
                                                          : (under ? under->cursor() : QCursor());
    r.moveTo(CursorPos.x(), CursorPos.y() + CursorHeightMargin(cursor));
    return r;
}

void TMyHintWindow::Activate(const QPoint &CursorPos)
{
    // Cleared first, so that a refusal below also ends the run of short pauses.
    FHintActive = false;
    if (!FHintControl || QGuiApplication::applicationState() != Qt::ApplicationActive)
        return;
    setGeometry(HintRect(CursorPos));
    show();
    raise();
    // A window already visible in the same place would otherwise keep the old text.
    update();
    FHintActive = true;
    StartTimer(FHintHidePause, tmHide);
}

void TMyHintWindow::HideHint()
{
    if (isVisible())
        hide();
}

// Forgetting the control lets the same one ask for a hint again, which HideHint alone does not.
void TMyHintWindow::Cancel()
{
    disconnect(FControlGone);
    FHintControl = nullptr;
    HideHint();
    FTimer.stop();
    FWatcher.stop();
}

void TMyHintWindow::StartTimer(int32_t Time, TTimerMode Mode)
{
    FTimerMode = Mode;
    // A negative pause counts as 0, which fires as soon as the event loop runs again.
    FTimer.start(std::max(Time, 0));
}

void TMyHintWindow::TimerFired()
{
    if (FTimerMode == tmShow)
        Activate(QCursor::pos());
    else {
        // Still active, so that the next control's hint comes after the short pause.
        HideHint();
        // The control stays set, so its hint does not come back until a key, a click or an
        // activation change cancels it or another control asks.
        FWatcher.stop();
    }
}

void TMyHintWindow::CheckMouse()
{
    if (FHintControl && !QApplication::widgetAt(QCursor::pos()))
        Cancel();
}

// The visible rows below the hot spot: a picture whose last visible row is 19, with the hot spot
// at 4, gives 20 - 4 = 16. A cursor with neither picture nor mask gets the desktop's cursor size.
int TMyHintWindow::CursorHeightMargin(const QCursor &Cursor)
{
    const QPixmap pixmap = Cursor.pixmap();
    if (!pixmap.isNull())
        return VisibleHeight(pixmap.toImage().convertToFormat(QImage::Format_ARGB32), true) -
               Cursor.hotSpot().y();
    const QBitmap mask = Cursor.mask();
    if (!mask.isNull()) {
        // A set mask pixel is a visible one.
        const QImage image = mask.toImage().convertToFormat(QImage::Format_RGB32);
        return VisibleHeight(image, false) - Cursor.hotSpot().y();
    }
    return DesktopCursorSize();
}

bool TMyHintWindow::eventFilter(QObject *Watched, QEvent *Event)
{
    switch (Event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
    case QEvent::ApplicationStateChange:
        // Events are never swallowed here. One press may pass through for several objects; after
        // the first there is nothing left to cancel.
        if (FHintControl || isVisible())
            Cancel();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(Watched, Event);
}

void TMyHintWindow::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), QtColor(FColor));
    p.setPen(Qt::black);
    // With a pen one pixel wide drawRect reaches one pixel past the rectangle's size, so the frame
    // is drawn one smaller to stay inside.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    p.drawText(rect().adjusted(TextMargin + 2, TextMargin, -TextMargin, -TextMargin),
               Qt::AlignLeft | Qt::TextWordWrap, ShownText(FHintText));
}

TMyHintWindow *HintWindow()
{
    auto &window = GlobalHintWindow();
    if (!window)
        window = std::make_unique<TMyHintWindow>();
    return window.get();
}

// Must run while the QApplication still exists, because the destructor takes its filter off qApp;
// the static holder would release the window only at program exit.
void FreeHintWindow()
{
    GlobalHintWindow().reset();
}
