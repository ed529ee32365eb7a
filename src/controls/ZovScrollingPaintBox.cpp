/*
 * Scrolls a single surface widget and hands its painting and mouse input to the box, which passes
 * mouse events on to the optional handlers. The surface's size is the scroll range: the setters
 * and resizeEvent change it, and ScrollSizeChanged is called afterwards. Unless FAutoSize is set,
 * these keep the surface at least as large as the viewport. The box itself paints only what the
 * surface leaves free, and the two MakeVisible methods scroll by moving the bars.
 */
#include "ZovScrollingPaintBox.h"

#include "ControlColors.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

TScrollingPaintSurface::TScrollingPaintSurface(TZovScrollingPaintBox *Box) : QWidget(Box), FBox(Box)
{
    // Qt does not clear the background first, so the painting has to cover the area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves are reported even with no button held.
    setMouseTracking(true);
}

void TScrollingPaintSurface::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // Qt does not support exceptions passing through its event handling, so a failed paint ends
    // here with whatever was drawn so far.
    try {
        FBox->PaintBoxPaint(p);
    } catch (...) {
    }
}

// The base class is not called: it would ignore the event and so pass it on to the parent.
void TScrollingPaintSurface::mousePressEvent(QMouseEvent *Event)
{
    const QPoint pos = Event->position().toPoint();
    FBox->PaintBoxMouseDown(Event->button(), Event->modifiers(), pos.x(), pos.y());
}

void TScrollingPaintSurface::mouseMoveEvent(QMouseEvent *Event)
{
    const QPoint pos = Event->position().toPoint();
    FBox->PaintBoxMouseMove(Event->modifiers(), pos.x(), pos.y());
}

void TScrollingPaintSurface::mouseReleaseEvent(QMouseEvent *Event)
{
    const QPoint pos = Event->position().toPoint();
    FBox->PaintBoxMouseUp(Event->button(), Event->modifiers(), pos.x(), pos.y());
    // A click is a left release inside the surface, reported after the mouse-up. The second
    // release of a double click counts too.
    if (Event->button() == Qt::LeftButton && rect().contains(pos) && FBox->OnClick)
        FBox->OnClick(FBox);
}

void TScrollingPaintSurface::mouseDoubleClickEvent(QMouseEvent *Event)
{
    if (FBox->OnDblClick)
        FBox->OnDblClick(FBox);
    // The base method calls mousePressEvent, so the second press also reaches PaintBoxMouseDown,
    // after OnDblClick.
    QWidget::mouseDoubleClickEvent(Event);
}

TZovScrollingPaintBox::TZovScrollingPaintBox(QWidget *Parent)
    : QScrollArea(Parent), FPaintBox(new TScrollingPaintSurface(this)), FColor(clBtnFace)
{
    // The scroll area must not resize the surface, because its size is the scroll range.
    setWidgetResizable(false);
    setWidget(FPaintBox);
    FPaintBox->resize(105, 105);
}

int TZovScrollingPaintBox::ScrollHeight() const
{
    return FPaintBox->height();
}

int TZovScrollingPaintBox::ScrollWidth() const
{
    return FPaintBox->width();
}

void TZovScrollingPaintBox::SetScrollHeight(int Value)
{
    if (Value == FPaintBox->height())
        return;
    // In a viewport 300 high, a Value of 200 becomes 300.
    if (!FAutoSize)
        Value = std::max(Value, viewport()->height());
    FPaintBox->resize(FPaintBox->width(), Value);
    ScrollSizeChanged();
    viewport()->update();
}

void TZovScrollingPaintBox::SetScrollWidth(int Value)
{
    if (Value == FPaintBox->width())
        return;
    if (!FAutoSize)
        Value = std::max(Value, viewport()->width());
    FPaintBox->resize(Value, FPaintBox->height());
    ScrollSizeChanged();
    viewport()->update();
}

// Sets both sizes with one ScrollSizeChanged call, which comes even when the size stays the same.
void TZovScrollingPaintBox::SetScrollSize(int Width, int Height)
{
    if (!FAutoSize) {
        Width = std::max(Width, viewport()->width());
        Height = std::max(Height, viewport()->height());
    }
    FPaintBox->resize(Width, Height);
    ScrollSizeChanged();
    viewport()->update();
}

void TZovScrollingPaintBox::MakeVisible(int X, int Y)
{
    // Points outside the surface are ignored.
    if (!FPaintBox->rect().contains(X, Y))
        return;
    const QPoint p = FPaintBox->mapTo(viewport(), QPoint(X, Y));
    const QSize client = viewport()->size();
    // In a client area 200 wide, a point at 250 scrolls by 250 - 200 + 1 = 51 and lands on the
    // last pixel, 199; one at -30 scrolls back by 30 and lands on 0.
    if (p.x() < 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + p.x());
    else if (p.x() >= client.width())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + p.x() - client.width() + 1);
    if (p.y() < 0)
        verticalScrollBar()->setValue(verticalScrollBar()->value() + p.y());
    else if (p.y() >= client.height())
        verticalScrollBar()->setValue(verticalScrollBar()->value() + p.y() - client.height() + 1);
}

// R is in surface coordinates and, unlike a single point, is not checked against the surface.
void TZovScrollingPaintBox::MakeVisible(const QRect &R)
{
    const QRect r(FPaintBox->mapTo(viewport(), R.topLeft()), R.size());
    const QSize client = viewport()->size();
    auto fit = [](QScrollBar *bar, int low, int high, int size) {
        if (low < 0)
            bar->setValue(bar->value() + low);
        else if (high > size)
            // A rectangle wider than the client area is aligned at its near edge.
            bar->setValue(bar->value() + std::min(high - size, low));
    };
    fit(horizontalScrollBar(), r.left(), r.left() + r.width(), client.width());
    fit(verticalScrollBar(), r.top(), r.top() + r.height(), client.height());
}

QRect TZovScrollingPaintBox::ScrollRect() const
{
    return QRect(0, 0, FPaintBox->width(), FPaintBox->height());
}

QRect TZovScrollingPaintBox::VisibleRect() const
{
    // Scrolling moves the surface to negative positions, so x = -40 means that the visible part
    // starts at 40. The rectangle has the viewport's size and can reach beyond a smaller surface.
    return QRect(-FPaintBox->x(), -FPaintBox->y(), viewport()->width(), viewport()->height());
}

void TZovScrollingPaintBox::SetColor(TColor V)
{
    FColor = V;
    viewport()->update();
}

void TZovScrollingPaintBox::PaintBoxMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X,
                                              int Y)
{
    if (OnMouseDown)
        OnMouseDown(this, Button, Shift, X, Y);
}

void TZovScrollingPaintBox::PaintBoxMouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (OnMouseMove)
        OnMouseMove(this, Shift, X, Y);
}

void TZovScrollingPaintBox::PaintBoxMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    if (OnMouseUp)
        OnMouseUp(this, Button, Shift, X, Y);
}

void TZovScrollingPaintBox::PaintBoxPaint(QPainter &) {}

void TZovScrollingPaintBox::Paint(QPainter &Canvas)
{
    // Only the strips beside and below the surface: the surface paints itself.
    const QRect surface = FPaintBox->geometry();
    const QRect client = viewport()->rect();
    const QColor color = QtColor(FColor);
    // A surface ending at pixel 104 in a client area ending at 199 leaves a strip from 105 to 199.
    // The lower strip spans the full width, corner included.
    if (surface.right() < client.right())
        Canvas.fillRect(QRect(QPoint(surface.right() + 1, 0), client.bottomRight()), color);
    if (surface.bottom() < client.bottom())
        Canvas.fillRect(QRect(QPoint(0, surface.bottom() + 1), client.bottomRight()), color);
    // Called last, so that the strips do not cover what the handler draws.
    if (OnPaint)
        OnPaint(this);
}

void TZovScrollingPaintBox::ScrollSizeChanged() {}

void TZovScrollingPaintBox::resizeEvent(QResizeEvent *Event)
{
    QScrollArea::resizeEvent(Event);
    if (!FAutoSize) {
        const QSize client = viewport()->size();
        // The surface only grows here: after the viewport goes from 200 to 400 and back, it stays
        // at 400.
        const QSize grown(std::max(FPaintBox->width(), client.width()),
                          std::max(FPaintBox->height(), client.height()));
        if (grown != FPaintBox->size())
            FPaintBox->resize(grown);
    }
    // Called on each resize, since the visible part changes even when the surface does not.
    ScrollSizeChanged();
}

bool TZovScrollingPaintBox::viewportEvent(QEvent *Event)
{
    if (Event->type() == QEvent::Paint) {
        QPainter p(viewport());
        try {
            Paint(p);
        } catch (...) {
        }
        // The base class gets no paint events; Paint does all the drawing on the viewport.
        return true;
    }
    return QScrollArea::viewportEvent(Event);
}

void TZovScrollingPaintBox::enterEvent(QEnterEvent *Event)
{
    if (OnMouseEnter)
        OnMouseEnter(this);
    QScrollArea::enterEvent(Event);
}

void TZovScrollingPaintBox::leaveEvent(QEvent *Event)
{
    if (OnMouseLeave)
        OnMouseLeave(this);
    QScrollArea::leaveEvent(Event);
}
