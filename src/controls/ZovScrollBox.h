#pragma once

#include "ScrollBar95.h"

#include <QImage>
#include <QPointer>
#include <QScrollArea>

#include <functional>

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
    // then the end.
    std::function<void(QObject *Sender, TScrollCode ScrollCode, int &ScrollPos)> OnScrollHorz;
    std::function<void(QObject *Sender, TScrollCode ScrollCode, int &ScrollPos)> OnScrollVert;

protected:
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    bool viewportEvent(QEvent *Event) override;

    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void WatchBar(QScrollBar *Bar);
    void Report(QScrollBar *Bar, TScrollCode Code);

    QImage FBuffer;
    QImage FShown;
    int FClickedX = 0;
    int FClickedY = 0;
    QPointer<QWidget> FMoveControl;
};
