#include "SpinBtn.h"

#include "RepeatTimer.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

TSpinBtn::TSpinBtn(QWidget *Parent) : QWidget(Parent)
{
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover);
}

TSpinBtn::TSpinBtn(QWidget *Parent, TSpinBtnKind Kind) : TSpinBtn(Parent)
{
    FBtnKind = Kind;
    resize(Kind == sbkVertUp || Kind == sbkVertDown ? QSize(14, 11) : QSize(11, 22));
}

void TSpinBtn::SetBtnKind(TSpinBtnKind V)
{
    if (V == FBtnKind)
        return;
    FBtnKind = V;
    update();
}

void TSpinBtn::SetState(TSpinBtnState V)
{
    if (V == FBtnState)
        return;
    FBtnState = V;
    update();
}

void TSpinBtn::mousePressEvent(QMouseEvent *Event)
{
    if (!isEnabled())
        return;
    if (Event->button() == Qt::LeftButton && !FDown) {
        FDown = true;
        FMouseInControl = true;
        SetState(sbsPressed);
        if (OnClick)
            OnClick();
        if (OnBtnDown)
            OnBtnDown(this, true);
    }
    if (FAutoRepeat)
        StartRepeat(this, [this] {
            if (FBtnState == sbsPressed && FDown && OnClick)
                OnClick();
        });
}

void TSpinBtn::mouseReleaseEvent(QMouseEvent *Event)
{
    // Any button's release ends the press, as the repeat it started.
    StopRepeat(this);
    if (!isEnabled())
        return;
    FDown = false;
    SetState(rect().contains(Event->position().toPoint()) ? sbsHot : sbsNormal);
    if (OnBtnUp)
        OnBtnUp(this, true);
}

void TSpinBtn::Pointer(bool Inside)
{
    if (Inside == FMouseInControl)
        return;
    FMouseInControl = Inside;
    if (!isEnabled())
        return;
    // Off the button the repeat pauses; back on it resumes.
    if (Inside)
        SetState(FDown ? sbsPressed : sbsHot);
    else
        SetState(sbsNormal);
}

void TSpinBtn::mouseMoveEvent(QMouseEvent *Event)
{
    Pointer(rect().contains(Event->position().toPoint()));
}

void TSpinBtn::enterEvent(QEnterEvent *Event)
{
    QWidget::enterEvent(Event);
    Pointer(true);
}

void TSpinBtn::leaveEvent(QEvent *Event)
{
    QWidget::leaveEvent(Event);
    Pointer(false);
}

void TSpinBtn::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange)
        SetState(!isEnabled() ? sbsDisabled : FDown ? sbsPressed : sbsNormal);
}

void TSpinBtn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionButton frame;
    frame.initFrom(this);
    frame.rect = rect();
    const bool pressed = FBtnState == sbsPressed;
    frame.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    if (FBtnState == sbsHot)
        frame.state |= QStyle::State_MouseOver;
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &frame, &p, this);
    QStyleOption arrow;
    arrow.initFrom(this);
    const int side = std::max(4, std::min(width(), height()) - 4);
    arrow.rect = QRect(0, 0, side, side);
    arrow.rect.moveCenter(rect().center() + (pressed ? QPoint(1, 1) : QPoint(0, 0)));
    const QStyle::PrimitiveElement element = FBtnKind == sbkVertUp     ? QStyle::PE_IndicatorArrowUp
                                             : FBtnKind == sbkVertDown ? QStyle::PE_IndicatorArrowDown
                                             : FBtnKind == sbkHorzUp   ? QStyle::PE_IndicatorArrowRight
                                                                       : QStyle::PE_IndicatorArrowLeft;
    if (FBtnState == sbsDisabled) {
        // Embossed: light one pixel right and down, then dark in place.
        arrow.state |= QStyle::State_Enabled;
        arrow.palette.setColor(QPalette::ButtonText, palette().color(QPalette::Light));
        arrow.rect.translate(1, 1);
        style()->drawPrimitive(element, &arrow, &p, this);
        arrow.rect.translate(-1, -1);
        arrow.palette.setColor(QPalette::ButtonText, palette().color(QPalette::Dark));
    }
    style()->drawPrimitive(element, &arrow, &p, this);
}
