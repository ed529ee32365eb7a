/*
 * Builds a numeric field from an edit, spin buttons and a painted value bar. TCustomInput does the
 * layout, painting, mouse handling and the check on leaving; TNumInputT adds value, range and
 * parsing for int32_t and double. The current value is read from the edit, while limits and step
 * are read from the up-down. Leaving the edit runs EditExit, LeaveCheck and InputIsValid, which
 * end in DoChangeValue or in Refocus. FOrgValue is what Escape restores; FOldValue is the snapshot
 * that ValueChanged compares with. The free functions at the end let dialogs settle the focused
 * field.
 */
#include "NumInput.h"

#include "Basics.h"
#include "CaptionFit.h"
#include "Colors.h"
#include "ControlColors.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFrame>

#include <algorithm>
#include <utility>
#include <cmath>
#include <limits>
#include <type_traits>

namespace {

constexpr int32_t MaxInt = std::numeric_limits<int32_t>::max();
constexpr int BarHeight = 4;

// Looks at the direct parent alone, so Control has to be a part of the input, such as its edit.
// Passing the input itself, a widget without a parent or null finds nothing.
TCustomInput *InputOf(QWidget *Control)
{
    return Control ? qobject_cast<TCustomInput *>(Control->parentWidget()) : nullptr;
}

} // namespace

// Neither part exists yet and Edit() and UpDown() are still pure virtual here, so the wiring waits
// for Connect().
TCustomInput::TCustomInput(QWidget *Parent) : QWidget(Parent), FSBColorMin(clTeal), FSBColorMax(clRed)
{
    resize(62, 24);
    setFocusPolicy(Qt::NoFocus);
}

// Call it once both parts exist, as the TNumInputT constructor does in its last step. The lambdas
// test the owner's handlers when they fire, so these may be assigned or cleared at any later time.
void TCustomInput::Connect()
{
    TNumInputEdit *edit = Edit();
    edit->setFrame(false);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->SetAutoSelect(false);
    edit->OnEnter = [this] { EditEnter(); };
    edit->OnExit = [this] { EditExit(); };
    edit->OnKeyDown = [this](int &Key, Qt::KeyboardModifiers Shift) { EditKeyDown(Key, Shift); };
    edit->OnKeyPress = [this](QChar &Key) { EditKeyPress(Key); };
    edit->OnKeyUp = [this](int &Key, Qt::KeyboardModifiers Shift) { EditKeyUp(Key, Shift); };
    edit->OnClick = [this] {
        if (OnClick)
            OnClick();
    };
    edit->OnDblClick = [this] {
        if (OnDblClick)
            OnDblClick();
    };
    edit->OnIncrementChanged = [this](double NewValue) { IncrementChanged(NewValue); };
    auto *parts = new TPartMouseEvents(this, [this](QMouseEvent *Event) {
        if (Event->type() == QEvent::MouseButtonPress)
            mousePressEvent(Event);
        else if (Event->type() == QEvent::MouseMove)
            mouseMoveEvent(Event);
        else
            mouseReleaseEvent(Event);
    });
    parts->Watch(edit);
    parts->Watch(UpDown());
    // The input takes no focus of its own; a setFocus() on it lands in the edit.
    setFocusProxy(edit);
    LayoutParts();
}

// Either flag locks the edit, so clearing one does not unlock it while the other is set. ReadOnly
// also turns the buttons off, which NoEditing does not. While the input is disabled the buttons
// are left alone and changeEvent combines both states later.
void TCustomInput::SetReadOnly(bool V)
{
    FReadOnly = V;
    Edit()->setReadOnly(FReadOnly || FNoEditing);
    if (isEnabled())
        UpDown()->setEnabled(!FReadOnly);
    update();
}

void TCustomInput::SetNoEditing(bool V)
{
    FNoEditing = V;
    Edit()->setReadOnly(FReadOnly || FNoEditing);
    QPalette pal = Edit()->palette();
    pal.setColor(QPalette::Base, QtColor(V ? clBtnFace : clWindow));
    Edit()->setPalette(pal);
    update();
}

void TCustomInput::SetShowButtons(bool V)
{
    FShowButtons = V;
    UpDown()->setVisible(V);
    LayoutParts();
}

void TCustomInput::SetShowScrollbar(bool V)
{
    FShowScrollbar = V;
    // The bar's height is part of minimumSizeHint, so the surrounding layout has to ask again.
    updateGeometry();
    LayoutParts();
    update();
}

void TCustomInput::SetSBColorMin(TColor V)
{
    if (V == FSBColorMin)
        return;
    FSBColorMin = V;
    update();
}

void TCustomInput::SetSBColorMax(TColor V)
{
    if (V == FSBColorMax)
        return;
    FSBColorMax = V;
    update();
}

// The override in TNumInputT does the parsing and calls this at its end; the bar is repainted
// because it follows the value.
void TCustomInput::SetText(const QString &)
{
    if (FShowScrollbar)
        update();
}

QSize TCustomInput::sizeHint() const
{
    return {62, std::max(24, minimumSizeHint().height())};
}

QSize TCustomInput::minimumSizeHint() const
{
    // The edit draws its line vertically centred and cuts what is taller than itself; a pixel
    // above and below keeps accents and descenders whole.
    const int line = fontMetrics().height() + 2;
    // The 4 is the two-pixel inset that LayoutParts takes off above and below. A font height of 16
    // gives a line of 18 and a minimum height of 26 with the bar or 22 without it; sizeHint raises
    // the latter to 24.
    return {FShowButtons ? UpDown()->width() + 16 : 16, line + 4 + (FShowScrollbar ? BarHeight : 0)};
}

// Must run again whenever size, font, buttons or bar change, since painting and mouse hits rely on
// FScrollRect. At 62 x 24 with buttons 13 wide, the edit gets 43 x 16 at (2, 2), the bar covers x
// 2 to 46 and y 18 to 21, and the buttons start at x 47. Without a bar the rectangle is empty,
// which also makes hit tests fail.
void TCustomInput::LayoutParts()
{
    const QRect r = rect().adjusted(2, 2, -2, -2);
    const int editHeight = r.height() - (FShowScrollbar ? BarHeight : 0);
    const int editWidth = FShowButtons ? r.width() - UpDown()->width() - 2 : r.width();
    Edit()->setGeometry(r.left(), r.top(), editWidth, editHeight);
    const QRect e = Edit()->geometry();
    FScrollRect =
        FShowScrollbar ? QRect(QPoint(e.left(), e.bottom() + 1), QPoint(e.right() + 2, r.bottom())) : QRect();
    if (FShowButtons) {
        const QRect b = rect().adjusted(2, 0, -2, 0);
        // Taller fields keep the buttons at 33 pixels and centre them: at height 40 they start at
        // y 3.
        const int h = std::min(b.height(), 33);
        UpDown()->setGeometry(b.right() + 1 - UpDown()->width(), b.top() + (b.height() - h) / 2,
                              UpDown()->width(), h);
    }
}

// Holds once the focus has already arrived at the button. The QPointer turns null when the button
// is deleted, so a dead button never matches.
bool TCustomInput::CancelFocusing() const
{
    return FCancelButton && QApplication::focusWidget() == FCancelButton;
}

void TCustomInput::DoChangeValue()
{
    update();
    if (OnChangeValue)
        OnChangeValue();
}

void TCustomInput::DoChangeText()
{
    update();
    if (OnChangeText)
        OnChangeText();
}

void TCustomInput::DoAfterChanging()
{
    if (OnAfterChanging)
        OnAfterChanging();
}

// When nobody is asked, AllowChange keeps the value it came with.
void TCustomInput::DoChanging(bool &AllowChange)
{
    if (!CancelFocusing() && OnChanging)
        OnChanging(this, AllowChange);
}

void TCustomInput::DoBtnClick(TUDBtnType Button)
{
    if (OnBtnClick)
        OnBtnClick(this, Button);
}

void TCustomInput::EditKeyPress(QChar &Key)
{
    if (OnKeyPress)
        OnKeyPress(Key);
}

// The owner's handler runs first and may change Key, which then decides whether this still counts
// as a Return.
void TCustomInput::EditKeyUp(int &Key, Qt::KeyboardModifiers Shift)
{
    if (OnKeyUp)
        OnKeyUp(Key, Shift);
    const bool returnKey = Key == Qt::Key_Return || Key == Qt::Key_Enter;
    // A Return whose press found the value out of range has said so: one key, one message.
    if (FAcceptReturn && returnKey && !std::exchange(FReturnRefused, false))
        EditExit();
}

// Queued because the focus is still moving when a leave check fails; taking it back waits for the
// event loop. With this as context, the call is dropped if the input is destroyed first.
void TCustomInput::Refocus()
{
    QMetaObject::invokeMethod(
        this,
        [this] {
            Edit()->setFocus();
            Edit()->selectAll();
        },
        Qt::QueuedConnection);
}

// False means solely that the cancel button took the focus, not that the value was bad: an invalid
// value still returns true after queuing Refocus. The button's Tag property then names the input
// that was left. A valid value raises OnChangeValue even if it did not change.
bool TCustomInput::LeaveCheck()
{
    if (CancelFocusing()) {
        FCancelButton->setProperty("Tag", QVariant::fromValue<QObject *>(this));
        return false;
    }
    if (InputIsValid())
        DoChangeValue();
    else
        Refocus();
    return true;
}

void TCustomInput::EditExit()
{
    if (FHideSelection)
        Edit()->deselect();
    // A check started by Return runs while the edit still has the focus, so it does not count as
    // leaving and OnExit stays silent.
    if (LeaveCheck() && OnExit && !Edit()->hasFocus())
        OnExit();
}

void TCustomInput::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    // The frame ends where the buttons begin; they stand outside it.
    if (FShowButtons)
        frame.rect.setRight(frame.rect.right() - UpDown()->width());
    frame.lineWidth = 2;
    frame.state |= QStyle::State_Sunken;
    if (FNoEditing)
        frame.state |= QStyle::State_ReadOnly;
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &p, this);
    if (FScrollRect.isEmpty())
        return;
    // The reverse of the edit's own background in SetNoEditing, so that the bar stands out from
    // the edit in both states.
    const QColor background = QtColor(FNoEditing ? clWindow : clBtnFace);
    const auto *numEdit = qobject_cast<const TNumEdit *>(Edit());
    const auto *floatEdit = qobject_cast<const TFloatEdit *>(Edit());
    // An allowed blank has no share of the range to show, so the bar stays empty whatever number
    // the edit would report.
    const bool blank = Edit()->text().isEmpty() &&
                       ((numEdit && numEdit->BlankAllowed()) || (floatEdit && floatEdit->BlankAllowed()));
    if (blank) {
        p.fillRect(FScrollRect, background);
        return;
    }
    const int percent = GetBarPercent();
    // At 25 percent of a bar 45 pixels wide, 11 pixels are filled and the background starts right
    // after them. The colour moves from FSBColorMin to FSBColorMax with the same percentage.
    const int w = percent * FScrollRect.width() / 100;
    p.fillRect(FScrollRect.adjusted(w, 0, 0, 0), background);
    if (percent > 0)
        p.fillRect(QRect(FScrollRect.left(), FScrollRect.top(), w, FScrollRect.height()),
                   isEnabled()
                       ? QtColor(BlendColor(ColorToRGB(FSBColorMin), ColorToRGB(FSBColorMax), percent))
                       : QtColor(clGrayText));
}

void TCustomInput::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    LayoutParts();
    // Squeezed for a moment (its window laid out anew), the edit part got a smaller font to fit;
    // with its room back it takes the field's font again.
    RestoreCaptionFont(Edit(), font());
}

void TCustomInput::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::FontChange) {
        // The edit carries a font of its own, so the new one is handed on before the sizes are
        // worked out from it.
        Edit()->setFont(font());
        updateGeometry();
        LayoutParts();
    } else if (Event->type() == QEvent::EnabledChange) {
        // Enabling the input again must not bring back the buttons of a read-only one.
        UpDown()->setEnabled(isEnabled() && !FReadOnly);
        update();
    }
}

void TCustomInput::mousePressEvent(QMouseEvent *Event)
{
    const QPoint pos = Event->position().toPoint();
    if (Event->button() == Qt::LeftButton && FScrollRect.contains(pos)) {
        // Taken before the value moves, so FOldValue holds the number from before the click.
        SaveOldValue();
        SetValueFromBar(pos.x());
        FScrolling = true;
    }
    QWidget::mousePressEvent(Event);
    if (OnMouseDown)
        OnMouseDown(this, Event->button(), Event->modifiers(), pos.x(), pos.y());
}

void TCustomInput::mouseMoveEvent(QMouseEvent *Event)
{
    // The pointer may leave the bar during a drag; SetValueFromBar clamps the position to its
    // ends.
    if (FScrolling && (Event->buttons() & Qt::LeftButton))
        SetValueFromBar(Event->position().toPoint().x());
    QWidget::mouseMoveEvent(Event);
    if (OnMouseMove)
        OnMouseMove(this, Event->modifiers(), Event->position().toPoint().x(),
                    Event->position().toPoint().y());
}

void TCustomInput::mouseReleaseEvent(QMouseEvent *Event)
{
    if (FScrolling && Event->button() == Qt::LeftButton) {
        FScrolling = false;
        Edit()->setFocus();
        if (ValueChanged())
            DoAfterChanging();
    }
    QWidget::mouseReleaseEvent(Event);
    if (OnMouseUp)
        OnMouseUp(this, Event->button(), Event->modifiers(), Event->position().toPoint().x(),
                  Event->position().toPoint().y());
}

// Creates the parts as children of this input, joins them and relays the up-down's events with the
// input as Sender. Connect() comes last because it uses both parts.
template <class T, class E, class U> TNumInputT<T, E, U>::TNumInputT(QWidget *Parent) : TCustomInput(Parent)
{
    FEdit = new E(this);
    FEdit->SetCheckRange(true);
    FEdit->resize(49, 14);
    FEdit->SetIncrement(1);
    FUpDown = new U(this);
    FUpDown->resize(FUpDown->width(), 22);
    FUpDown->SetAssociate(FEdit);
    FUpDown->OnAfterChanging = [this] { DoAfterChanging(); };
    // NewValue is a reference: the owner's handler may replace the coming value as well as refuse
    // it. With the cancel button focused the handler is not asked.
    FUpDown->OnBeforeChanging = [this](QObject *, bool &Allow, T &NewValue) {
        if (!CancelFocusing() && OnBeforeChanging)
            OnBeforeChanging(this, Allow, NewValue);
    };
    FUpDown->OnChangeText = [this] { DoChangeText(); };
    FUpDown->OnChangeValue = [this] { DoChangeValue(); };
    FUpDown->OnChanging = [this](QObject *, bool &Allow) { DoChanging(Allow); };
    FUpDown->OnClick = [this](QObject *, TUDBtnType Button) { DoBtnClick(Button); };
    Connect();
}

template <class T, class E, class U> TNumInputT<T, E, U>::~TNumInputT()
{
    // The parts outlive this object by a moment (the base deletes them): losing the focus then
    // must not call back into a half-destroyed input.
    FEdit->removeEventFilter(FUpDown);
    // Once this destructor has ended, functions such as EditEnter are pure virtual again, so a
    // late call through one of these lambdas would have no body to run.
    FEdit->OnEnter = nullptr;
    FEdit->OnExit = nullptr;
    FEdit->OnKeyDown = nullptr;
    FEdit->OnKeyPress = nullptr;
    FEdit->OnKeyUp = nullptr;
    FEdit->OnClick = nullptr;
    FEdit->OnDblClick = nullptr;
    FEdit->OnIncrementChanged = nullptr;
    FUpDown->OnAfterChanging = nullptr;
    FUpDown->OnBeforeChanging = nullptr;
    FUpDown->OnChangeText = nullptr;
    FUpDown->OnChangeValue = nullptr;
    FUpDown->OnChanging = nullptr;
    FUpDown->OnClick = nullptr;
}

// Sets the value from the program and makes it the one Escape returns to; it raises no
// OnChangeValue itself. With both blank options on, MaxInt stands for an empty field: the up-down
// gets 0 in its place and the text is cleared last, after SetPosition.
template <class T, class E, class U> void TNumInputT<T, E, U>::SetValue(T V)
{
    T position = V;
    if constexpr (std::is_same_v<T, int32_t>) {
        if (FEdit->BlankAllowed() && FEdit->BlankIsMaxInt() && V == MaxInt)
            position = 0;
    }
    if (AutoRange())
        position = FUpDown->CheckValue(position);
    FUpDown->SetPosition(position);
    update();
    FOrgValue = V;
    if constexpr (std::is_same_v<T, int32_t>) {
        if (FEdit->BlankAllowed() && FEdit->BlankIsMaxInt() && V == MaxInt)
            FEdit->setText(QString());
    }
}

// Leaves FOrgValue alone, so Changed() can turn true and Escape can undo the text. For whole
// numbers "abc" empties the field, while text that starts with a digit or a sign goes to the
// parser with 0 as its fallback. For decimals, unreadable or non-finite input empties the field.
template <class T, class E, class U> void TNumInputT<T, E, U>::SetText(const QString &S)
{
    const QString trimmed = S.trimmed();
    if (trimmed.isEmpty()) {
        FEdit->setText(QString());
    } else if constexpr (std::is_same_v<T, int32_t>) {
        if (!trimmed.at(0).isDigit() && trimmed.at(0) != u'-' && trimmed.at(0) != u'+') {
            FEdit->setText(QString());
        } else {
            FUpDown->SetPosition(TextToIntDef(trimmed, 0));
        }
    } else {
        bool ok = false;
        const double v = PointFormatSettings().toDouble(trimmed, &ok);
        if (!ok || !std::isfinite(v))
            FEdit->setText(QString());
        else
            FUpDown->SetPosition(v);
    }
    TCustomInput::SetText(S);
}

// The up-down takes the limit first and the edit is given what it reports back, so both parts
// agree. Under AutoRange a value of 5 becomes 10 after SetMin(10) and OnChangeValue is raised;
// without AutoRange the value stays until a check finds it.
template <class T, class E, class U> void TNumInputT<T, E, U>::SetMin(T V)
{
    FUpDown->SetMin(V);
    if (AutoRange() && FUpDown->Position() < FUpDown->Min()) {
        FUpDown->SetPosition(FUpDown->Min());
        DoChangeValue();
    }
    FEdit->SetMinValue(FUpDown->Min());
    update();
}

template <class T, class E, class U> void TNumInputT<T, E, U>::SetMax(T V)
{
    FUpDown->SetMax(V);
    if (AutoRange() && FUpDown->Position() > FUpDown->Max()) {
        FUpDown->SetPosition(FUpDown->Max());
        DoChangeValue();
    }
    FEdit->SetMaxValue(FUpDown->Max());
    update();
}

template <class T, class E, class U> void TNumInputT<T, E, U>::SetIncrement(T V)
{
    FUpDown->SetIncrement(V);
    FEdit->SetIncrement(V);
}

// The edit can change its step by itself; the up-down has to follow, or keys and buttons would
// step differently.
template <class T, class E, class U> void TNumInputT<T, E, U>::IncrementChanged(double NewValue)
{
    if constexpr (std::is_same_v<T, int32_t>)
        FUpDown->SetIncrement(RoundHalfEven(NewValue));
    else
        FUpDown->SetIncrement(NewValue);
}

template <class T, class E, class U> QString TNumInputT<T, E, U>::ValueText(T V) const
{
    if constexpr (std::is_same_v<T, int32_t>)
        return QString::number(V);
    else
        return FormatFloat(V, FEdit->Precision(), FEdit->Thousands());
}

// Reports and corrects nothing; without a handler it does nothing. With limits 10 and 100 and
// OnlyMax set, 150 is reported but 5 is not.
template <class T, class E, class U> void TNumInputT<T, E, U>::CheckValue(bool OnlyMax)
{
    if (!OnRangeError)
        return;
    const T v = Value();
    if (v > Max() || (!OnlyMax && v < Min()))
        OnRangeError(this, ValueText(Min()), ValueText(Max()), ValueText(v));
}

// A value of 50 in 0 to 200 gives 25. Whole numbers drop the fraction, so 1 in 0 to 300 gives 0,
// and values outside the range stop at 0 or 100. Equal limits give 0 instead of a division by
// zero.
template <class T, class E, class U> int TNumInputT<T, E, U>::GetBarPercent() const
{
    if constexpr (std::is_same_v<T, int32_t>) {
        if (Max() == Min())
            return 0;
        // 64 bits: the full integer range must not overflow.
        const int64_t p = (int64_t(Value()) - Min()) * 100 / (int64_t(Max()) - Min());
        return int(std::clamp<int64_t>(p, 0, 100));
    } else {
        const double range = Max() - Min();
        if (range == 0)
            return 0;
        const double p = (Value() - Min()) * 100.0 / range;
        if (!std::isfinite(p))
            return 0;
        // The inner clamp comes before the rounding so that a huge quotient fits an int; the outer
        // one then cuts -1 and 101 back to the real ends.
        return std::clamp(RoundHalfEven(std::clamp(p, -1.0, 101.0)), 0, 100);
    }
}

template <class T, class E, class U> void TNumInputT<T, E, U>::DoBtnClick(TUDBtnType Button)
{
    FBtnClicked = true;
    if (!FEdit->hasFocus()) {
        FEdit->setFocus();
        if constexpr (std::is_same_v<T, int32_t>)
            FEdit->ValueToText(FEdit->Value(), false);
    }
    TCustomInput::DoBtnClick(Button);
}

// OnEnter comes first, so a value its handler sets is already in the snapshot. Filling an empty
// field goes through SetValue and therefore also moves the value Escape restores.
template <class T, class E, class U> void TNumInputT<T, E, U>::EditEnter()
{
    if (OnEnter)
        OnEnter();
    SaveOldValue();
    if (!FEdit->text().trimmed().isEmpty())
        return;
    if constexpr (std::is_same_v<T, int32_t>) {
        if (!FEdit->BlankAllowed())
            SetValue(0);
    } else {
        SetValue(Min());
    }
}

template <class T, class E, class U>
void TNumInputT<T, E, U>::EditKeyDown(int &Key, Qt::KeyboardModifiers Shift)
{
    FReturnRefused = false;
    if (Key == Qt::Key_Escape) {
        FUpDown->SetPosition(FOrgValue);
        // The zeroed key marks Escape as used up, and the owner's OnKeyDown does not see it.
        Key = 0;
        return;
    }
    if (Key == Qt::Key_PageUp || Key == Qt::Key_PageDown) {
        T v = Key == Qt::Key_PageUp ? Max() : Min();
        bool allow = true;
        if (OnBeforeChanging)
            OnBeforeChanging(this, allow, v);
        if (allow) {
            const T before = Value();
            FUpDown->SetPosition(v);
            // Compared after the jump, so PageUp in a field already at Max raises no events.
            if (Value() != before) {
                DoChangeValue();
                DoAfterChanging();
            }
        }
    } else {
        FBtnClicked = false;
    }
    if (OnKeyDown)
        OnKeyDown(Key, Shift);
}

template <class T, class E, class U> void TNumInputT<T, E, U>::EditKeyPress(QChar &Key)
{
    // The owner's handler sees the key first and can stop the commit by changing it.
    TCustomInput::EditKeyPress(Key);
    if (Key != u'\r')
        return;
    if (!InputIsValid()) {
        FReturnRefused = true;
        return;
    }
    // The value the field shows, with its decimals, as leaving it would take.
    FEdit->AfterExit();
    FEdit->selectAll();
    if (!ValueChanged())
        return;
    DoChangeValue();
    // From here Escape returns to the committed number. It is read after the handlers, so a
    // correction made by them is included.
    FOrgValue = Value();
}

// More than a test, as it may write to the field: an empty whole-number field that must not be
// blank gets Min. Out of range, a handler for OnRangeError has the last word and the answer is
// false, even under AutoRange. Without a handler the sound plays, and AutoRange moves the value to
// the nearer limit, 150 to 100 in 0 to 100, and accepts it.
template <class T, class E, class U> bool TNumInputT<T, E, U>::InputIsValid()
{
    if constexpr (std::is_same_v<T, int32_t>) {
        if (FEdit->text().isEmpty()) {
            if (FEdit->BlankAllowed())
                return true;
            FEdit->SetValue(Min());
        }
    }
    const T v = Value();
    if (v >= Min() && v <= Max())
        return true;
    if (OnRangeError) {
        OnRangeError(this, ValueText(Min()), ValueText(Max()), ValueText(v));
        return false;
    }
    PlayErrorSound(SoundOnError());
    if (!AutoRange())
        return false;
    FEdit->SetValue(v < Min() ? Min() : Max());
    return true;
}

// With the bar starting at 2 and 40 wide, X = 12 gives f = 0.25, which in -100 to 100 is -50. f
// reaches 1 just beyond the last pixel. The max() guards against a bar without width, and the span
// is taken in double because Max minus Min may not fit 32 bits.
template <class T, class E, class U> void TNumInputT<T, E, U>::SetValueFromBar(int X)
{
    const QRect bar = ScrollRect();
    const double f = std::clamp(double(X - bar.left()) / std::max(1, bar.width()), 0.0, 1.0);
    T v;
    if constexpr (std::is_same_v<T, int32_t>)
        v = int32_t(RoundHalfEven((double(Max()) - Min()) * f) + int64_t(Min()));
    else
        v = (Max() - Min()) * f + Min();
    bool allow = true;
    if (OnBeforeChanging)
        OnBeforeChanging(this, allow, v);
    if (!allow)
        return;
    const T before = Value();
    // The handler may have put v outside the range, so AutoRange is applied after it.
    FUpDown->SetPosition(AutoRange() ? FUpDown->CheckValue(v) : v);
    update();
    if (Value() != before)
        DoChangeValue();
}

// The template's members are defined in this file, so these two lines provide them to the rest of
// the program. Another number type needs its own line here.
template class TNumInputT<int32_t, TNumEdit, TUpDownInt>;
template class TNumInputT<double, TFloatEdit, TUpDownFloat>;

TIntInput::TIntInput(QWidget *Parent) : TNumInputT(Parent)
{
    FEdit->SetThousands(false);
}

TFloatInput::TFloatInput(QWidget *Parent) : TNumInputT(Parent)
{
    FEdit->SetPrecision(2);
    FUpDown->SetPrecision(2);
}

// Each part keeps its own precision; set both, or typed and stepped values would carry different
// decimals.
void TFloatInput::SetPrecision(TPrecision V)
{
    FEdit->SetPrecision(V);
    FUpDown->SetPrecision(V);
}

// Returns true when there is nothing to settle or the value is fine, and false when the caller
// should stop. The focus does not really move; the edit just receives the event.
bool CommitActiveInput(QWidget *Control)
{
    TCustomInput *input = InputOf(Control);
    if (!input)
        return true;
    const bool ok = input->CanExit();
    if (ok) {
        // sendEvent delivers at once, so the leave handling has run before the caller reads any
        // values.
        QFocusEvent exit(QEvent::FocusOut, Qt::OtherFocusReason);
        QApplication::sendEvent(Control, &exit);
    } else {
        // The range message shows after the caller has returned; the field keeps the focus.
        QApplication::postEvent(Control, new QFocusEvent(QEvent::FocusOut, Qt::OtherFocusReason));
    }
    return ok;
}

// The value is put back first, so the posted leave check sees the restored number.
void CancelActiveInput(QWidget *Control)
{
    if (TCustomInput *input = InputOf(Control)) {
        input->Escape();
        QApplication::postEvent(Control, new QFocusEvent(QEvent::FocusOut, Qt::OtherFocusReason));
    }
}

// Posted events arrive in order, so this FocusIn follows a FocusOut that the two functions above
// have posted.
void ReenterActiveInput(QWidget *Control)
{
    if (InputOf(Control))
        QApplication::postEvent(Control, new QFocusEvent(QEvent::FocusIn, Qt::OtherFocusReason));
}
