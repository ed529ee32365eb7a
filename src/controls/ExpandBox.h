#pragma once

#include "ZovPanel.h"

#include <QPainter>
#include <functional>

class TImgSpeedBtn;

// Looks like a closed drop-down box: the owner draws the value; the button at the right edge
// opens or closes the owner's drop-down window.
class TExpandBox : public TCustomZovPanel
{
    Q_OBJECT

public:
    explicit TExpandBox(QWidget *Parent = nullptr);

    bool Opened() const { return FOpened; }
    TImgSpeedBtn *Button() const { return FButton; }
    void Click();
    // Closes only while the mouse is not over the box (the drop-down lost the activation, and a
    // click on the box is on its way to close it), or wherever the mouse is with Always.
    void Close(bool Always = false);

    std::function<void(QWidget *Sender, QPainter &DrawCanvas, const QRect &DrawRect)> OnDraw;
    std::function<void(QWidget *Sender)> OnOpen;
    std::function<void()> OnClick;

protected:
    virtual void DrawContents(QPainter &Canvas);
    void paintEvent(QPaintEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    TImgSpeedBtn *FButton;
    bool FOpened = false;
};
