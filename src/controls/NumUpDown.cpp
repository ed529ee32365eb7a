/*
 * Implements a whole-number field made of an edit and spin buttons inside one frame. Limits are
 * handed to both parts, and the up-down is associated with the edit so that its position and the
 * text belong together. Events of the parts are passed on as the control's own. Leaving the edit,
 * or releasing Return when that is accepted, runs LeaveCheck, which keeps, corrects or refuses the
 * value. SetValue also records FOldValue, the number Escape goes back to.
 */
#include "NumUpDown.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionFrame>

// Creates both parts as children and relays their events with this control as Sender. Handlers are
// tested at the time of the event, so they may be assigned after construction.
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
    FNumEdit->OnKeyDown = [this](int &Key, Qt::KeyboardModifiers Shift) { EditKeyDown(Key, Shift); };
    FNumEdit->OnKeyPress = [this](QChar &Key) {
        if (OnKeyPress)
            OnKeyPress(Key);
    };
    FNumEdit->OnKeyUp = [this](int &Key, Qt::KeyboardModifiers Shift) { EditKeyUp(Key, Shift); };
    FNumEdit->OnClick = [this] {
        if (OnClick)
            OnClick();
    };
    FNumEdit->OnDblClick = [this] {
        if (OnDblClick)
            OnDblClick();
    };
    FUpDown->resize(13, 22);
    FUpDown->SetAssociate(FNumEdit);
    FUpDown->OnChanging = [this](QObject *, bool &Allow) {
        if (OnChanging)
            OnChanging(this, Allow);
    };
    FUpDown->OnChangingEx = [this](QObject *, bool &Allow, int32_t NewValue, TUpDownDirection Direction) {
        if (OnChangingEx)
            OnChangingEx(this, Allow, NewValue, Direction);
    };
    FUpDown->OnClick = [this](QObject *, TUDBtnType Button) {
        // Tells EditKeyDown that the next editing key meets a grouped number.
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

// The child parts are deleted after this body has run; an event from the edit at that point must
// not reach a control that is already gone.
TNumUpDown::~TNumUpDown()
{
    FNumEdit->OnChange = nullptr;
    FNumEdit->OnEnter = nullptr;
    FNumEdit->OnExit = nullptr;
    FNumEdit->OnKeyDown = nullptr;
    FNumEdit->OnKeyPress = nullptr;
    FNumEdit->OnKeyUp = nullptr;
    FNumEdit->OnClick = nullptr;
    FNumEdit->OnDblClick = nullptr;
}

void TNumUpDown::SetValue(int32_t V)
{
    // SetText may have parted the two for an empty text, so they are joined again before the
    // position is set.
    FUpDown->SetAssociate(FNumEdit);
    if (FAutoRange)
        V = FUpDown->CheckValue(V);
    FUpDown->SetPosition(V);
    FNumEdit->SetValue(V);
    FOldValue = V;
}

// Does not touch FOldValue, so Escape still undoes it. Text that toInt refuses empties the field:
// "12a", the grouped "1,000" and the overflowing "3000000000" all end that way.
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

// The up-down must know the new limit before SetValue runs its CheckValue. Under AutoRange a value
// of 5 becomes 10 after SetMin(10), and so does the number Escape restores.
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

// The up-down's copy of the flag is the one EditKeyDown reads, so both have to change together.
void TNumUpDown::SetThousands(bool V)
{
    FUpDown->SetThousands(V);
    FNumEdit->SetThousands(V);
}

void TNumUpDown::SetNoEditing(bool V)
{
    FNoEditing = V;
    // Either flag keeps the edit locked; NoEditing alone leaves the buttons working.
    FNumEdit->setReadOnly(FReadOnly || FNoEditing);
    update();
}

void TNumUpDown::SetShowButtons(bool V)
{
    FShowButtons = V;
    FUpDown->setVisible(V);
    ResizeControls();
}

void TNumUpDown::SetReadOnly(bool V)
{
    FReadOnly = V;
    FNumEdit->setReadOnly(FReadOnly || FNoEditing);
    if (isEnabled())
        FUpDown->setEnabled(!V);
}

// The handler may replace v, and whatever it holds afterwards is stored through SetValue. accept
// is not looked at here, unlike in LeaveCheck.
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
    // Written before OnEnter is raised, so the handler finds a number in the field.
    if (FNumEdit->text().trimmed().isEmpty())
        FNumEdit->setText(QString::number(Min()));
    if (OnEnter)
        OnEnter();
}

// OnExit is raised even when the check has refused the value and queued the focus to come back.
void TNumUpDown::EditExit()
{
    update();
    LeaveCheck();
    if (OnExit)
        OnExit();
}

// An empty field becomes Min first, even on the way to the cancel button, which skips the range
// check after that. With a handler, its v is written back and its accept decides. Without one the
// sound plays, and AutoRange turns 150 into 100 for limits 0 and 100 and accepts; otherwise the
// edit gets the focus again.
void TNumUpDown::LeaveCheck()
{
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
    // Queued, since the focus may still be on its way to another widget while this runs.
    if (!accept)
        QMetaObject::invokeMethod(
            this, [this] { FNumEdit->setFocus(); }, Qt::QueuedConnection);
}

void TNumUpDown::EditKeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_Escape) {
        FUpDown->SetPosition(FOldValue);
        // Marks Escape as used up; the return keeps it from the owner's OnKeyDown.
        Key = 0;
        return;
    }
    if (Key == Qt::Key_PageUp || Key == Qt::Key_PageDown) {
        FUpDown->SetPosition(Key == Qt::Key_PageUp ? Max() : Min());
    } else if (FBtnClicked) {
        // After the buttons the grouped number is edited as a plain one.
        const bool editKey = Key == Qt::Key_Backspace || Key == Qt::Key_End || Key == Qt::Key_Home ||
                             Key == Qt::Key_Left || Key == Qt::Key_Right ||
                             (Key >= Qt::Key_0 && Key <= Qt::Key_9);
        // After a button step to 1,234, typing 5 first turns the text into 1234. Escape and the
        // page keys leave FBtnClicked set; other keys clear it.
        if (FUpDown->Thousands() && editKey)
            FNumEdit->setText(QString::number(Value()));
        FBtnClicked = false;
    }
    if (OnKeyDown)
        OnKeyDown(Key, Shift);
}

void TNumUpDown::EditKeyUp(int &Key, Qt::KeyboardModifiers Shift)
{
    if (OnKeyUp)
        OnKeyUp(Key, Shift);
    // Calls LeaveCheck and not EditExit: the field is checked without being left, so OnExit is not
    // raised.
    if (FAcceptReturn && (Key == Qt::Key_Return || Key == Qt::Key_Enter))
        LeaveCheck();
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

// A single border takes one pixel on each side. At 62 x 22 with buttons 13 wide, the edit covers x
// 1 to 47 and the buttons start at 48. Their height stops at 33, centred in taller controls.
void TNumUpDown::ResizeControls()
{
    QRect r = rect();
    if (FBorderStyle == TBorderStyle::bsSingle)
        r.adjust(1, 1, -1, -1);
    const int w = FShowButtons ? FUpDown->width() : 0;
    FNumEdit->setGeometry(r.left(), r.top(), r.width() - w, r.height());
    const int h = std::min(r.height(), 33);
    FUpDown->setGeometry(r.right() + 1 - w, r.top() + (r.height() - h) / 2, w, h);
}

// Focus and read-only look are taken from the edit, which is why EditEnter and EditExit ask for a
// repaint.
void TNumUpDown::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), palette().color(FNumEdit->isReadOnly() ? QPalette::Window : QPalette::Base));
    if (FBorderStyle != TBorderStyle::bsSingle)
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

// Also reached from the edit and the buttons through the relay set up in the constructor, so
// OnMouseDown covers the whole control.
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

// The relay sends here whatever is neither a press nor a move.
void TNumUpDown::mouseReleaseEvent(QMouseEvent *Event)
{
    QWidget::mouseReleaseEvent(Event);
    if (OnMouseUp)
        OnMouseUp(this, Event->button(), Event->modifiers(), Event->position().toPoint().x(),
                  Event->position().toPoint().y());
}
