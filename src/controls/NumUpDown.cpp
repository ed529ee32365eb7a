#include "NumUpDown.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

TNumUpDown::TNumUpDown(QWidget *Parent)
    : QWidget(Parent), FNumEdit(new TNumEdit(this)), FUpDown(new TMyUpDown(this))
{
    resize(62, 22);
    // The control draws the frame around edit and buttons together.
    FNumEdit->setFrame(false);
    FNumEdit->SetAlignment(taRight);
    FNumEdit->SetThousands(true);
    FNumEdit->OnChange = [this] {
        if (OnChange)
            OnChange();
    };
    FNumEdit->OnEnter = [this] { EditEnter(); };
    FNumEdit->OnExit = [this] { EditExit(); };
    FNumEdit->OnKeyDown = [this](int &Key, Qt::KeyboardModifiers) { EditKeyDown(Key); };
    FUpDown->resize(13, 22);
    FUpDown->SetAssociate(FNumEdit);
    FUpDown->OnClick = [this](QObject *, TUDBtnType Button) {
        FBtnClicked = true;
        if (!FNumEdit->hasFocus()) {
            FNumEdit->setFocus();
            FNumEdit->ValueToText(FNumEdit->Value(), false);
        }
        if (OnBtnClick)
            OnBtnClick(this, Button);
    };
    auto *parts = new TPartMouseEvents(this, [this](QMouseEvent *Event) {
        if (Event->type() == QEvent::MouseButtonPress)
            mousePressEvent(Event);
        else if (Event->type() == QEvent::MouseMove)
            mouseMoveEvent(Event);
        else
            mouseReleaseEvent(Event);
    });
    parts->Watch(FNumEdit);
    parts->Watch(FUpDown);
    setFocusProxy(FNumEdit);
}

TNumUpDown::~TNumUpDown()
{
    FNumEdit->OnChange = nullptr;
    FNumEdit->OnEnter = nullptr;
    FNumEdit->OnExit = nullptr;
    FNumEdit->OnKeyDown = nullptr;
}

void TNumUpDown::SetValue(int32_t V)
{
    FUpDown->SetAssociate(FNumEdit);
    if (FAutoRange)
        V = FUpDown->CheckValue(V);
    FUpDown->SetPosition(V);
    FNumEdit->SetValue(V);
    FOldValue = V;
}

void TNumUpDown::SetText(const QString &S)
{
    const QString trimmed = S.trimmed();
    if (trimmed.isEmpty()) {
        // Without its buddy the up-down cannot write the empty text over.
        FUpDown->SetAssociate(nullptr);
        FNumEdit->setText(QString());
        return;
    }
    FUpDown->SetAssociate(FNumEdit);
    bool ok = false;
    const int32_t v = trimmed.toInt(&ok);
    if (ok)
        FUpDown->SetPosition(v);
    else
        FNumEdit->setText(QString());
}

void TNumUpDown::SetMin(int32_t V)
{
    FUpDown->SetMin(V);
    if (FAutoRange && Value() < V)
        SetValue(V);
    FNumEdit->SetMinValue(V);
}

void TNumUpDown::SetMax(int32_t V)
{
    FUpDown->SetMax(V);
    if (FAutoRange && Value() > V)
        SetValue(V);
    FNumEdit->SetMaxValue(V);
}

void TNumUpDown::SetThousands(bool V)
{
    FUpDown->SetThousands(V);
    FNumEdit->SetThousands(V);
}

void TNumUpDown::SetReadOnly(bool V)
{
    FReadOnly = V;
    FNumEdit->setReadOnly(V);
    if (isEnabled())
        FUpDown->setEnabled(!V);
}

void TNumUpDown::CheckValue(bool OnlyMax)
{
    if (!OnRangeError)
        return;
    int32_t v = Value();
    if (v > Max() || (!OnlyMax && v < Min())) {
        bool accept = false;
        OnRangeError(this, v, accept);
        SetValue(v);
    }
}

void TNumUpDown::EditEnter()
{
    update();
    if (FNumEdit->text().trimmed().isEmpty())
        FNumEdit->setText(QString::number(Min()));
}

void TNumUpDown::EditExit()
{
    update();
    if (FNumEdit->text().isEmpty())
        SetValue(Min());
    if (FCancelButton && QApplication::focusWidget() == FCancelButton)
        return;
    int32_t v = Value();
    if (v >= Min() && v <= Max())
        return;
    bool accept = false;
    if (OnRangeError) {
        OnRangeError(this, v, accept);
        FNumEdit->SetValue(v);
    } else {
        PlayErrorSound(FSoundOnError);
        if (FAutoRange) {
            FNumEdit->SetValue(v < Min() ? Min() : Max());
            accept = true;
        }
    }
    if (!accept)
        QMetaObject::invokeMethod(
            this, [this] { FNumEdit->setFocus(); }, Qt::QueuedConnection);
}

void TNumUpDown::EditKeyDown(int &Key)
{
    if (Key == Qt::Key_Escape) {
        FUpDown->SetPosition(FOldValue);
        Key = 0;
        return;
    }
    if (Key == Qt::Key_PageUp || Key == Qt::Key_PageDown) {
        FUpDown->SetPosition(Key == Qt::Key_PageUp ? Max() : Min());
        return;
    }
    if (FBtnClicked) {
        // After the buttons the grouped number is edited as a plain one.
        const bool editKey = Key == Qt::Key_Backspace || Key == Qt::Key_End || Key == Qt::Key_Home ||
                             Key == Qt::Key_Left || Key == Qt::Key_Right ||
                             (Key >= Qt::Key_0 && Key <= Qt::Key_9);
        if (FUpDown->Thousands() && editKey)
            FNumEdit->setText(QString::number(Value()));
        FBtnClicked = false;
    }
}

void TNumUpDown::SetBorderStyle(TBorderStyle V)
{
    if (V == FBorderStyle)
        return;
    FBorderStyle = V;
    ResizeControls();
    update();
}

void TNumUpDown::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    ResizeControls();
}

void TNumUpDown::ResizeControls()
{
    QRect r = rect();
    if (FBorderStyle == bsSingle)
        r.adjust(1, 1, -1, -1);
    const int w = FUpDown->isVisible() || !isVisible() ? FUpDown->width() : 0;
    FNumEdit->setGeometry(r.left(), r.top(), r.width() - w, r.height());
    const int h = std::min(r.height(), 33);
    FUpDown->setGeometry(r.right() + 1 - w, r.top() + (r.height() - h) / 2, w, h);
}

void TNumUpDown::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(FNumEdit->isReadOnly() ? QPalette::Window : QPalette::Base));
    if (FBorderStyle != bsSingle)
        return;
    QStyleOptionFrame option;
    option.initFrom(this);
    option.lineWidth = 1;
    if (FNumEdit->hasFocus())
        option.state |= QStyle::State_HasFocus;
    if (FNumEdit->isReadOnly())
        option.state |= QStyle::State_ReadOnly;
    style()->drawPrimitive(QStyle::PE_FrameLineEdit, &option, &p, this);
}

void TNumUpDown::mousePressEvent(QMouseEvent *Event)
{
    QWidget::mousePressEvent(Event);
    if (OnMouseDown)
        OnMouseDown(this, Event->button(), Event->modifiers(), Event->position().toPoint().x(),
                    Event->position().toPoint().y());
}

void TNumUpDown::mouseMoveEvent(QMouseEvent *Event)
{
    QWidget::mouseMoveEvent(Event);
    if (OnMouseMove)
        OnMouseMove(this, Event->modifiers(), Event->position().toPoint().x(),
                    Event->position().toPoint().y());
}

void TNumUpDown::mouseReleaseEvent(QMouseEvent *Event)
{
    QWidget::mouseReleaseEvent(Event);
    if (OnMouseUp)
        OnMouseUp(this, Event->button(), Event->modifiers(), Event->position().toPoint().x(),
                  Event->position().toPoint().y());
}
