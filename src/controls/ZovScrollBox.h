#pragma once

#include "ScrollBar95.h"

#include <QImage>
#include <QPointer>
#include <QScrollArea>

#include <functional>

class QPainter;

// Scroll box with scroll events and scrolling by dragging with the right mouse button.
class TZovScrollBox : public QScrollArea
{
    Q_OBJECT

public:
    explicit TZovScrollBox(QWidget *Parent = nullptr);

    // Control: the child that starts the drag (hidden meanwhile), nullptr for the box; the point
    // in Control's coordinates.
    void StartMoving(QWidget *Control, int X, int Y);
    void Moving(int X, int Y);
    void EndMoving(int X, int Y);
    bool IsMoving() const { return !FBuffer.isNull(); }
    // Fits the content to its children so that the scroll ranges are computed again.
    void UpdateScrollBars();

    // After each scroll of a bar, with the bar's new position; a changed position is not applied.
    // A drag reports every move, then the position and the end; a click or key reports its step,
    // then the end; a notch of the mouse wheel its line steps, then the end.
    std::function<void(QObject *Sender, TScrollCode ScrollCode, int &ScrollPos)> OnScrollHorz;
    std::function<void(QObject *Sender, TScrollCode ScrollCode, int &ScrollPos)> OnScrollVert;

protected:
    // Paints on the box behind its content whenever the box paints; nothing here.
    virtual void Paint(QPainter &Canvas) { (void)Canvas; }

    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    bool viewportEvent(QEvent *Event) override;
    void wheelEvent(QWheelEvent *Event) override;

    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void WatchBar(QScrollBar *Bar);
    void Report(QScrollBar *Bar, TScrollCode Code);
    // Scrolls by the wheel in line steps; false when the bar it turns has nothing to scroll.
    bool WheelScroll(QWheelEvent *Event);

    QImage FBuffer;
    QImage FShown;
    int FClickedX = 0;
    int FClickedY = 0;
    QPointer<QWidget> FMoveControl;
    // Wheel turns short of a notch (fine-grained wheels), per direction.
    int FWheelRestX = 0;
    int FWheelRestY = 0;
};
