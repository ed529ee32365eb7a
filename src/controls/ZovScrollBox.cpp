/*
 * Reports scroll bar actions as scroll codes and lets the user drag the content's picture with the
 * right mouse button. Bar actions arrive through WatchBar, wheel turns through WheelScroll, and
 * both end in Report, which picks the handler by bar. A flag kept on each bar as a property
 * remembers that a step still owes its scEndScroll. A drag runs StartMoving, Moving, EndMoving; a
 * filled FBuffer marks it as active, and the bars move only at its end, while FShown replaces the
 * normal painting in between.
 */
#include "ZovScrollBox.h"

#include "PanelWheel.h"
#include "ScreenCursors.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <cstdlib>

TZovScrollBox::TZovScrollBox(QWidget *Parent) : QScrollArea(Parent)
{
    setFrameShape(QFrame::NoFrame);
    WatchBar(horizontalScrollBar());
    WatchBar(verticalScrollBar());
    GuardPanelWheel(this);
}

namespace {

// Code is set only when the result is true; actions without a scroll code, such as SliderNoAction,
// leave it untouched.
bool ScrollCodeOf(int Action, TScrollCode &Code)
{
    switch (Action) {
    case QAbstractSlider::SliderSingleStepSub:
        Code = scLineUp;
        return true;
    case QAbstractSlider::SliderSingleStepAdd:
        Code = scLineDown;
        return true;
    case QAbstractSlider::SliderPageStepSub:
        Code = scPageUp;
        return true;
    case QAbstractSlider::SliderPageStepAdd:
        Code = scPageDown;
        return true;
    case QAbstractSlider::SliderToMinimum:
        Code = scTop;
        return true;
    case QAbstractSlider::SliderToMaximum:
        Code = scBottom;
        return true;
    case QAbstractSlider::SliderMove:
        Code = scTrack;
        return true;
    default:
        return false;
    }
}

const char *const PendingEnd = "ZovScrollPendingEnd";

} // namespace

void TZovScrollBox::Report(QScrollBar *Bar, TScrollCode Code)
{
    // While actionTriggered is being emitted, value() still holds the old position;
    // sliderPosition() already has the new one.
    int pos = Bar->sliderPosition();
    const auto &handler = Bar == horizontalScrollBar() ? OnScrollHorz : OnScrollVert;
    if (handler)
        handler(this, Code, pos);
}

void TZovScrollBox::WatchBar(QScrollBar *Bar)
{
    // The filter catches the wheel over the bar and the button or key release that ends a step.
    Bar->installEventFilter(this);
    connect(Bar, &QScrollBar::actionTriggered, this, [this, Bar](int Action) {
        TScrollCode code;
        if (!ScrollCodeOf(Action, code))
            return;
        Report(Bar, code);
        // Steps by mouse or key end when the button or key is let go; a drag through its release.
        if (code != scTrack)
            Bar->setProperty(PendingEnd, true);
    });
    // The flag is cleared first, so that a step before the drag cannot add a second scEndScroll.
    connect(Bar, &QScrollBar::sliderReleased, this, [this, Bar] {
        Bar->setProperty(PendingEnd, false);
        Report(Bar, scPosition);
        Report(Bar, scEndScroll);
    });
}

bool TZovScrollBox::WheelScroll(QWheelEvent *Event)
{
    const QPoint delta = Event->angleDelta();
    const bool across = std::abs(delta.x()) > std::abs(delta.y());
    QScrollBar *bar = across ? horizontalScrollBar() : verticalScrollBar();
    // With nothing to scroll the turn is not consumed: wheelEvent ignores it, and eventFilter lets
    // the bar have it.
    if (bar->minimum() == bar->maximum())
        return false;
    int &rest = across ? FWheelRestX : FWheelRestY;
    // Small turns add up to a notch of 120. Three turns of 50 give 150: one notch, with 30 kept
    // for the next turn. Division truncates toward zero, so -150 gives -1 and keeps -30.
    rest += across ? delta.x() : delta.y();
    const int notches = rest / QWheelEvent::DefaultDeltasPerStep;
    rest %= QWheelEvent::DefaultDeltasPerStep;
    // A partial notch still counts as handled; otherwise the same turn would also be passed on.
    if (notches == 0)
        return true;
    // As the bar's own arrows step, so the handlers see line steps and then the end.
    const auto action =
        notches > 0 ? QAbstractSlider::SliderSingleStepSub : QAbstractSlider::SliderSingleStepAdd;
    const int lines = std::abs(notches) * QApplication::wheelScrollLines();
    for (int i = 0; i < lines; ++i)
        bar->triggerAction(action);
    // Each triggered step has set the flag through WatchBar, but no release follows a wheel turn,
    // so the end is reported here once for the whole turn.
    bar->setProperty(PendingEnd, false);
    Report(bar, scEndScroll);
    return true;
}

void TZovScrollBox::wheelEvent(QWheelEvent *Event)
{
    if (WheelScroll(Event))
        Event->accept();
    else
        Event->ignore();
}

bool TZovScrollBox::eventFilter(QObject *Watched, QEvent *Event)
{
    auto *bar = qobject_cast<QScrollBar *>(Watched);
    if (bar && (bar == horizontalScrollBar() || bar == verticalScrollBar()) &&
        Event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(Event);
        if (WheelScroll(wheel))
            return true;
    }
    // During a drag of the slider isSliderDown() holds, and sliderReleased reports the end
    // instead.
    if (bar && (bar == horizontalScrollBar() || bar == verticalScrollBar()) &&
        (Event->type() == QEvent::MouseButtonRelease || Event->type() == QEvent::KeyRelease) &&
        bar->property(PendingEnd).toBool() && !bar->isSliderDown()) {
        bar->setProperty(PendingEnd, false);
        // The filter runs before the bar sees the release. Queuing puts the end after the bar's
        // own handling, and the QPointer covers a bar destroyed in the meantime.
        QMetaObject::invokeMethod(
            this, [this, bar = QPointer<QScrollBar>(bar)] {
                if (bar)
                    Report(bar, scEndScroll);
            },
            Qt::QueuedConnection);
    }
    return QScrollArea::eventFilter(Watched, Event);
}

void TZovScrollBox::StartMoving(QWidget *Control, int X, int Y)
{
    const bool scrollable = horizontalScrollBar()->maximum() > 0 || verticalScrollBar()->maximum() > 0;
    if (IsMoving() || !scrollable)
        return;
    // The picture has to be taken before Control is hidden, or it would lack the content.
    FBuffer = viewport()->grab().toImage();
    QPoint start(X, Y);
    if (Control) {
        // The start point is kept in viewport coordinates, the same ones that Moving and EndMoving
        // receive.
        start = Control->mapTo(viewport(), start);
        FMoveControl = Control;
        Control->hide();
    }
    FClickedX = start.x();
    FClickedY = start.y();
}

void TZovScrollBox::Moving(int X, int Y)
{
    if (!IsMoving())
        return;
    FShown = QImage(FBuffer.size(), QImage::Format_RGB32);
    FShown.fill(Qt::white);
    QPainter p(&FShown);
    // Pressed at (100, 80) and now at (130, 70), the picture is drawn at (30, -10); the uncovered
    // strips stay white.
    p.drawImage(X - FClickedX, Y - FClickedY, FBuffer);
    p.end();
    viewport()->setCursor(ScreenCursor(crHand));
    viewport()->update();
}

void TZovScrollBox::EndMoving(int X, int Y)
{
    if (!IsMoving())
        return;
    // The content follows the mouse.
    horizontalScrollBar()->setValue(horizontalScrollBar()->value() + FClickedX - X);
    verticalScrollBar()->setValue(verticalScrollBar()->value() + FClickedY - Y);
    FBuffer = QImage();
    FShown = QImage();
    if (FMoveControl) {
        FMoveControl->show();
        FMoveControl = nullptr;
    }
    viewport()->unsetCursor();
    viewport()->update();
}

void TZovScrollBox::UpdateScrollBars()
{
    QWidget *content = widget();
    if (!content || content->children().isEmpty())
        return;
    QRect bounds;
    for (QObject *o : content->children())
        if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
            bounds = bounds.united(w->geometry());
    // Children ending at pixel 299 need a width of 300. A resizable content is at least as wide as
    // the viewport, since the bool multiplies as 1 or 0; the height follows the children alone.
    content->resize(std::max(bounds.right() + 1, viewport()->width() * widgetResizable()),
                    std::max(bounds.bottom() + 1, 0));
}

void TZovScrollBox::mousePressEvent(QMouseEvent *Event)
{
    if (Event->button() == Qt::RightButton) {
        // Mouse events of the scroll area arrive in viewport coordinates.
        const QPoint p = Event->position().toPoint();
        // A press on the content (passed up from its children) moves the content's picture; the
        // content steps aside meanwhile, or it would cover the picture.
        QWidget *content = widget();
        // A content scrolled to x = -200 and pressed at viewport x = 50 gets 250, which
        // StartMoving maps back to 50.
        if (content && content->isVisible() && content->geometry().contains(p))
            StartMoving(content, p.x() - content->x(), p.y() - content->y());
        else
            StartMoving(nullptr, p.x(), p.y());
        return;
    }
    QScrollArea::mousePressEvent(Event);
}

void TZovScrollBox::mouseMoveEvent(QMouseEvent *Event)
{
    if (IsMoving()) {
        // Mouse events of the scroll area arrive in viewport coordinates.
        const QPoint p = Event->position().toPoint();
        Moving(p.x(), p.y());
        return;
    }
    QScrollArea::mouseMoveEvent(Event);
}

void TZovScrollBox::mouseReleaseEvent(QMouseEvent *Event)
{
    // Releasing another button during the drag does not end it.
    if (Event->button() == Qt::RightButton && IsMoving()) {
        // Mouse events of the scroll area arrive in viewport coordinates.
        const QPoint p = Event->position().toPoint();
        EndMoving(p.x(), p.y());
        return;
    }
    QScrollArea::mouseReleaseEvent(Event);
}

bool TZovScrollBox::viewportEvent(QEvent *Event)
{
    // The drag picture stands in for the whole normal painting, Paint included.
    if (Event->type() == QEvent::Paint && !FShown.isNull()) {
        QPainter p(viewport());
        p.drawImage(0, 0, FShown);
        return true;
    }
    if (Event->type() == QEvent::Paint) {
        const bool handled = QScrollArea::viewportEvent(Event);
        QPainter p(viewport());
        Paint(p);
        return handled;
    }
    return QScrollArea::viewportEvent(Event);
}
