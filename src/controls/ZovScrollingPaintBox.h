/*
 * Gives a scroll area that holds a single paint surface and leaves the drawing to its user. The
 * surface overrides Qt's paint and mouse events and, as a friend, can reach the box's protected
 * PaintBox methods. Those methods and the size setters are virtual, so a derived box can change
 * them, while simpler users assign the public callbacks.
 */
#pragma once

#include "MyGDIPAPI.h"

#include <QScrollArea>

#include <functional>

class TZovScrollingPaintBox;

// The paint surface inside the box; everything it receives goes to the box.
class TScrollingPaintSurface : public QWidget
{
    Q_OBJECT

public:
    explicit TScrollingPaintSurface(TZovScrollingPaintBox *Box);

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;

private:
    // A plain pointer: the surface refers to the box but does not own it.
    TZovScrollingPaintBox *FBox;
};

// A scroll box carrying one paint surface of a settable size.
class TZovScrollingPaintBox : public QScrollArea
{
    Q_OBJECT

public:
    using TMouseEvent = std::function<void(QObject *Sender, Qt::MouseButton Button,
                                           Qt::KeyboardModifiers Shift, int X, int Y)>;
    using TMouseMoveEvent = std::function<void(QObject *Sender, Qt::KeyboardModifiers Shift, int X, int Y)>;
    using TNotifyEvent = std::function<void(QObject *Sender)>;

    explicit TZovScrollingPaintBox(QWidget *Parent = nullptr);

    QWidget *PaintBox() const { return FPaintBox; }
    bool AutoSize() const { return FAutoSize; }
    // Only stores the flag; neither the surface size nor the scroll range is touched here.
    void SetAutoSize(bool V) { FAutoSize = V; }
    int ScrollHeight() const;
    virtual void SetScrollHeight(int Value);
    int ScrollWidth() const;
    virtual void SetScrollWidth(int Value);
    void MakeVisible(int X, int Y);
    void MakeVisible(const QRect &R);
    QRect ScrollRect() const;
    QRect VisibleRect() const;
    TColor Color() const { return FColor; }
    void SetColor(TColor V);

    // Each callback starts out empty, and calling an empty std::function throws, so test it before
    // the call.
    TNotifyEvent OnPaint;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseMoveEvent OnMouseMove;
    TMouseEvent OnMouseUp;

protected:
    friend class TScrollingPaintSurface;
    virtual void PaintBoxMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void PaintBoxMouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void PaintBoxMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void PaintBoxPaint(QPainter &Canvas);
    virtual void Paint(QPainter &Canvas);
    virtual void ScrollSizeChanged();
    // Both at once, as zooming needs: exact with AutoSize, else at least the client size.
    void SetScrollSize(int Width, int Height);

    void resizeEvent(QResizeEvent *Event) override;
    // A scroll area's viewport is a widget of its own; Qt hands the viewport's events to this
    // method.
    bool viewportEvent(QEvent *Event) override;
    void enterEvent(QEnterEvent *Event) override;
    void leaveEvent(QEvent *Event) override;

private:
    bool FAutoSize = false;
    TScrollingPaintSurface *FPaintBox;
    TColor FColor;
};
