/*
 * Drives a pair of spin buttons that step a number held in a neighbouring edit. While an edit is
 * bound, its text is the current value; FPosition is the last stored value and the fallback when
 * the text does not parse. A click or arrow key goes through ButtonClick and StepBy, typed text
 * through Commit when the edit loses focus, and both ask ChangingCheck before they store and write
 * back. FUpdating keeps those writes from counting as typing, and FBtnIsDown holds OnAfterChanging
 * back during a press. The whole-number and decimal subclasses supply step size and text format.
 */
#include "UpDownFields.h"

#include "ControlHelpers.h"
#include "Exceptions.h"
#include "NumEdit.h"
#include "NumberFormat.h"

#include <QKeyEvent>
#include <QLocale>

#include <cmath>
#include <type_traits>

namespace {

// QString::toInt rejects group separators, so with a dot as separator "1.234" has to become "1234"
// before Position can parse it.
QString WithoutLocaleGroups(QString Text)
{
    const QString group = GermanFormatSettings().groupSeparator();
    if (!group.isEmpty())
        Text.remove(group);
    return Text;
}

} // namespace

template <class T> TCustomUpDownT<T>::TCustomUpDownT(QWidget *Parent) : QWidget(Parent)
{
    resize(13, 20);
    setFocusPolicy(Qt::NoFocus);
    FBtnDown = new TSpinBtn(this, sbkVertDown);
    FBtnUp = new TSpinBtn(this, sbkVertUp);
    for (TSpinBtn *b : {FBtnDown, FBtnUp}) {
        b->move(0, b->y());
        b->OnBtnDown = [this](TSpinBtn *, bool) {
            // The value at the start of the press is kept, so OnAfterChanging can later compare
            // the whole press with it instead of a single step.
            FOldValue = double(Position());
            FBtnIsDown = true;
        };
        b->OnBtnUp = [this](TSpinBtn *, bool) { FBtnIsDown = false; };
    }
    FBtnDown->OnClick = [this] { ButtonClick(false); };
    FBtnUp->OnClick = [this] { ButtonClick(true); };
}

template <class T> TCustomUpDownT<T>::~TCustomUpDownT()
{
    Unhook();
}

// A minimum above the maximum is pulled to one below it: with 0 to 100, SetMin(200) gives 99. The
// stored position is not clamped again here.
template <class T> void TCustomUpDownT<T>::SetMin(T V)
{
    if (V == FMin)
        return;
    FMin = V;
    if (FMin > FMax)
        FMin = FMax - 1;
}

// V is not compared with FMin, so Max may lie below Min for a moment: going from 10..20 to 0..5,
// SetMax(5) leaves 10..5 and SetMin(0) completes the move.
template <class T> void TCustomUpDownT<T>::SetMax(T V)
{
    if (V == FMax)
        return;
    // A range is moved by setting Max first, then Min.
    if (FMax < FMin)
        FMax = FMin + 1;
    else
        FMax = V;
}

template <class T> T TCustomUpDownT<T>::CheckValue(T V) const
{
    return V < FMin ? FMin : V > FMax ? FMax : V;
}

// An empty edit counts as 0, not as the stored position; text that is no number, or a whole number
// too large for 32 bits, yields FPosition.
template <class T> T TCustomUpDownT<T>::Position() const
{
    QLineEdit *associate = Associate();
    if (!associate)
        return FPosition;
    if constexpr (std::is_same_v<T, double>) {
        if (auto *edit = qobject_cast<TFloatEdit *>(associate))
            return edit->Value();
        const QString text = associate->text().trimmed();
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const double v = GermanFormatSettings().toDouble(text, &ok);
        return ok && std::isfinite(v) ? v : FPosition;
    } else {
        const QString text = WithoutLocaleGroups(associate->text().trimmed());
        if (text.isEmpty())
            return 0;
        bool ok = false;
        const int32_t v = text.toInt(&ok);
        return ok ? v : FPosition;
    }
}

template <class T> void TCustomUpDownT<T>::WriteAssociate()
{
    QLineEdit *associate = Associate();
    if (!associate)
        return;
    // Setting the text fires the edit's change signal at once; the flag tells the handler
    // connected in SetAssociate that this is not the user typing.
    FUpdating = true;
    if constexpr (std::is_same_v<T, double>) {
        if (auto *edit = qobject_cast<TFloatEdit *>(associate))
            edit->SetValue(FPosition);
        else
            associate->setText(PositionText(FPosition));
    } else {
        if (auto *edit = qobject_cast<TNumEdit *>(associate))
            edit->SetValue(FPosition);
        else
            associate->setText(PositionText(FPosition));
    }
    FUpdating = false;
}

template <class T> void TCustomUpDownT<T>::SetPosition(T V)
{
    // No handler is asked here. Even an unchanged value is written back, so position 5 replaces a
    // typed but uncommitted 7.
    if (V != FPosition)
        FPosition = CheckValue(V);
    WriteAssociate();
}

// OnChanging is asked first, and its veto means OnBeforeChanging is not called. The decimal
// handler gets a copy, so what it assigns is dropped.
template <class T> bool TCustomUpDownT<T>::ChangingCheck(T &V)
{
    bool allow = true;
    if (OnChanging)
        OnChanging(this, allow);
    if (allow && OnBeforeChanging) {
        if constexpr (std::is_same_v<T, double>) {
            T copy = V;
            OnBeforeChanging(this, allow, copy);
        } else {
            OnBeforeChanging(this, allow, V);
        }
    }
    return allow;
}

template <class T> bool TCustomUpDownT<T>::ValueIsOK() const
{
    // A local copy goes to the handlers, so a replacement value they set has no effect on this
    // check.
    T v = Position();
    return v >= FMin && v <= FMax && const_cast<TCustomUpDownT *>(this)->ChangingCheck(v);
}

// Wrapping jumps to the opposite limit and does not carry the excess: with 0 to 100, 95 plus 10
// gives 0, not 4. The range is applied before the handlers are asked.
template <class T> void TCustomUpDownT<T>::StepBy(T Delta)
{
    T v = Position() + Delta;
    if (v < FMin)
        v = FWrap ? FMax : FMin;
    else if (v > FMax)
        v = FWrap ? FMin : FMax;
    if (ChangingCheck(v)) {
        FPosition = v;
        WriteAssociate();
    }
}

template <class T> void TCustomUpDownT<T>::ButtonClick(bool Up)
{
    const TShiftState shift = CurrentShiftState();
    ButtonClick(Up, shift.Contains(ssShift), shift.Contains(ssCtrl));
}

template <class T> void TCustomUpDownT<T>::ButtonClick(bool Up, bool Shift, bool Ctrl)
{
    const T before = Position();
    const T delta = StepFor(Shift, Ctrl);
    StepBy(Up ? delta : -delta);
    // The click is reported even when the step was vetoed or already at the limit; only the value
    // events below depend on a real change.
    if (OnClick)
        OnClick(this, Up ? btNext : btPrev);
    if (QLineEdit *associate = Associate())
        associate->setFocus();
    if (Position() != before && OnChangeValue)
        OnChangeValue();
    // While a button or key is held this stays silent; for the arrow keys, the key release in
    // eventFilter reports the change once for the whole press.
    if (!FBtnIsDown && double(Position()) != FOldValue && OnAfterChanging)
        OnAfterChanging();
}

// Stores V as given, so the caller decides about clamping. A veto leaves text and position alone
// and sends the focus back to the edit. The value events need both typing by the user and a new
// value within the range.
template <class T> void TCustomUpDownT<T>::Commit(T V)
{
    bool changed = false;
    if (ChangingCheck(V)) {
        // Compared before FPosition is overwritten, and after ChangingCheck, which may have
        // replaced V.
        changed = V != FPosition && V >= FMin && V <= FMax;
        FPosition = V;
        WriteAssociate();
    } else if (QLineEdit *associate = Associate()) {
        associate->setFocus();
    }
    if (FUserChanged) {
        if (changed) {
            if (OnChangeValue)
                OnChangeValue();
            if (OnAfterChanging)
                OnAfterChanging();
        }
        FUserChanged = false;
    }
}

template <class T> void TCustomUpDownT<T>::Unhook()
{
    if (FAssociate)
        FAssociate->removeEventFilter(this);
    disconnect(FChangeLink);
}

template <class T> void TCustomUpDownT<T>::SetAssociate(QLineEdit *V)
{
    // The search covers siblings only and runs before anything is unhooked, so an exception leaves
    // the present association intact.
    if (V && parentWidget())
        for (QObject *o : parentWidget()->children())
            if (auto *other = dynamic_cast<TCustomUpDownT<T> *>(o);
                other && other != this && other->Associate() == V)
                throw Exception(
                    QStringLiteral("%1 ist bereits mit %2 verknüpft").arg(objectName(), other->objectName()));
    Unhook();
    FAssociate = nullptr;
    // PlaceBeside works in the coordinates of a common parent, so an edit with another parent is
    // not bound, and the previous one is already released.
    if (!V || V->parentWidget() != parentWidget())
        return;
    FAssociate = V;
    V->installEventFilter(this);
    auto *numEdit = qobject_cast<TNumInputEdit *>(V);
    auto changed = [this] {
        if (FHasFocus && !FUpdating) {
            FUserChanged = true;
            if (OnChangeText)
                OnChangeText();
        }
    };
    FChangeLink = numEdit ? connect(numEdit, &TNumInputEdit::Changed, this, changed)
                          : connect(V, &QLineEdit::textChanged, this, changed);
    WriteAssociate();
    PlaceBeside();
}

template <class T> void TCustomUpDownT<T>::SetAlignButton(TUDAlignButton V)
{
    if (V == FAlignButton)
        return;
    FAlignButton = V;
    PlaceBeside();
}

// Only the horizontal position follows the edit: with the edit at x 100 and 50 wide, the buttons
// go to 150 on the right, or to 87 on the left when 13 wide.
template <class T> void TCustomUpDownT<T>::PlaceBeside()
{
    QLineEdit *associate = Associate();
    if (!associate)
        return;
    move(FAlignButton == udRight ? associate->x() + associate->width() : associate->x() - width(), y());
}

template <class T> bool TCustomUpDownT<T>::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched != FAssociate.data() || !Associate())
        return false;
    switch (Event->type()) {
    case QEvent::KeyPress:
        if (FArrowKeys) {
            const int key = static_cast<QKeyEvent *>(Event)->key();
            // Auto-repeat sends further presses; only the first records the old value, so the
            // release compares with the value before the whole run.
            if (!FBtnIsDown) {
                FOldValue = double(Position());
                FBtnIsDown = true;
            }
            // The arrow keys step with the modifiers of their own key event.
            const Qt::KeyboardModifiers mods = static_cast<QKeyEvent *>(Event)->modifiers();
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                (key == Qt::Key_Up ? FBtnUp : FBtnDown)->SetState(sbsPressed);
                ButtonClick(key == Qt::Key_Up, mods & Qt::ShiftModifier, mods & Qt::ControlModifier);
            }
        }
        return false;
    case QEvent::KeyRelease:
        if (FArrowKeys) {
            const int key = static_cast<QKeyEvent *>(Event)->key();
            FBtnIsDown = false;
            if (key == Qt::Key_Up || key == Qt::Key_Down) {
                (key == Qt::Key_Up ? FBtnUp : FBtnDown)->SetState(sbsNormal);
                if (double(Position()) != FOldValue && OnAfterChanging)
                    OnAfterChanging();
            }
        }
        return false;
    case QEvent::FocusIn:
        FHasFocus = true;
        return false;
    case QEvent::FocusOut: {
        QLineEdit *edit = Associate();
        // In this case the edit does not count as left: FHasFocus stays set and nothing is
        // committed.
        if (FocusGoesToModal(edit, static_cast<QFocusEvent *>(Event)))
            return false;
        FHasFocus = false;
        bool checkRange = false;
        if constexpr (std::is_same_v<T, double>) {
            auto *f = qobject_cast<TFloatEdit *>(edit);
            checkRange = f && f->CheckRange();
        } else {
            auto *n = qobject_cast<TNumEdit *>(edit);
            // A permitted blank must not reach Commit, because Position reads it as 0 and that
            // would be written into the edit.
            if (n && n->BlankAllowed() && n->text().isEmpty())
                return true;
            checkRange = n && n->CheckRange();
        }
        if (checkRange) {
            // The edit's own leave handling first, then the value as it was left, unclamped.
            edit->event(Event);
            // The edit's own handling may have run code that released the association, so it is
            // looked up again.
            if (Associate())
                Commit(Position());
            return true;
        }
        // Out-of-range input is clamped: a typed 150 with a maximum of 100 is committed as 100.
        Commit(CheckValue(Position()));
        return false;
    }
    default:
        return false;
    }
}

template <class T> void TCustomUpDownT<T>::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    // The halves never touch: height 20 gives two buttons of 9 with a gap of 2, height 21 two of
    // 10 with a gap of 1.
    int h = height() / 2;
    if (2 * h == height())
        h -= 1;
    FBtnUp->setGeometry(0, 0, width(), h);
    FBtnDown->setGeometry(0, height() - h, width(), h);
}

template <class T> void TCustomUpDownT<T>::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange) {
        FBtnUp->setEnabled(isEnabled());
        FBtnDown->setEnabled(isEnabled());
    }
}

// The member templates are defined in this source file, so other units can link only against the
// types instantiated here.
template class TCustomUpDownT<int32_t>;
template class TCustomUpDownT<double>;

QString TCustomUpDownInt::PositionText(int32_t V) const
{
    return QString::number(V);
}

// Shift wins over Ctrl. Below 10 Ctrl has no effect, since integer division would make the step 0;
// an increment of 25 becomes 2.
int32_t TCustomUpDownInt::StepFor(bool Shift, bool Ctrl) const
{
    if (Shift)
        return FIncrement * 10;
    if (Ctrl && FIncrement >= 10)
        return FIncrement / 10;
    return FIncrement;
}

void TCustomUpDownInt::ValueStep(int32_t Delta)
{
    const int32_t before = Position();
    StepBy(Delta);
    if (Position() != before && OnChangeValue)
        OnChangeValue();
    if (double(Position()) != OldValue() && OnAfterChanging)
        OnAfterChanging();
}

void TCustomUpDownInt::ValueDec()
{
    ValueStep(-FIncrement);
}

void TCustomUpDownInt::ValueInc()
{
    ValueStep(FIncrement);
}

TCustomUpDownFloat::TCustomUpDownFloat(QWidget *Parent) : TCustomUpDownT<double>(Parent)
{
    FMax = 100.0;
    FIncrement = 1.0;
}

// FFormat becomes "#0.000" for 3 and "#0" for 0. The rewrite takes the stored position, so text
// typed but not yet committed is replaced.
void TCustomUpDownFloat::SetPrecision(uint8_t V)
{
    if (V == FPrecision)
        return;
    FPrecision = V;
    FFormat = QStringLiteral("#0");
    if (V > 0)
        FFormat += u'.' + QString(V, u'0');
    WriteAssociate();
}

QString TCustomUpDownFloat::PositionText(double V) const
{
    return FormatFloat(V, FPrecision, false);
}

double TCustomUpDownFloat::StepFor(bool Shift, bool Ctrl) const
{
    if (Shift)
        return FIncrement * 10;
    if (Ctrl) {
        // A tenth is used only if it still shows at this precision: with 2 decimals 0.1 becomes
        // 0.01, but 0.05 stays. The tolerance admits increments that binary rounding left just
        // under the limit. Above 3 decimals Ctrl changes nothing.
        const double eps = 1e-9;
        if ((FPrecision == 0 && FIncrement >= 10 - eps) || (FPrecision == 1 && FIncrement >= 1 - eps) ||
            (FPrecision == 2 && FIncrement >= 0.1 - eps) || (FPrecision == 3 && FIncrement >= 0.01 - eps))
            return FIncrement / 10;
    }
    return FIncrement;
}
