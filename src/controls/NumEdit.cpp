/*
 * Lets a user type whole or decimal numbers into a line edit, with the text itself as the only
 * store of the value: Value parses it, SetValue formats it. A key passes OnKeyDown, then FilterKey
 * of the concrete edit, then OnKeyPress, before QLineEdit sees it. Losing the focus runs
 * CheckOnExit, OnExit and AfterExit in that order, unless a modal window took it. The increment
 * sets FBtnDigit, from which paintEvent, through MarkedIndex and CharX, finds the digit to mark.
 */
#include "NumEdit.h"

#include "Basics.h"
#include "NumberFormat.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionFrame>

#include <cmath>
#include <limits>
#include <utility>

namespace {

constexpr QRgb MarkColor = 0xFFE0FFFF; // light cyan
constexpr int32_t MaxInt32 = std::numeric_limits<int32_t>::max();

QChar DecimalSeparator()
{
    return GermanFormatSettings().decimalPoint().at(0);
}

QString GroupSeparator()
{
    return GermanFormatSettings().groupSeparator();
}

QString WithoutGroups(QString Text)
{
    const QString group = GroupSeparator();
    if (!group.isEmpty())
        Text.remove(group);
    return Text;
}

// Characters of a plain number: "-" only at the caret's first position.
bool MinusAllowed(const QLineEdit *Edit)
{
    // A typed minus replaces the selection, so the selection's start counts and not the caret:
    // with "50" fully selected it is allowed although the caret may stand at the end.
    const int start = Edit->hasSelectedText() ? Edit->selectionStart() : Edit->cursorPosition();
    return start == 0;
}

// Leaving an edit with a value outside its range: the handler may correct it and decide whether
// the focus may go; without one the error sound plays and the value is let through.
template <class TEdit, class T>
bool ExitRangeCheck(TEdit &Edit, bool Skip, T MinValue, T MaxValue, TSoundType Sound)
{
    if (Skip)
        return true;
    T v = Edit.Value();
    if (v >= MinValue && v <= MaxValue)
        return true;
    // Stays false unless the handler sets it, so a handler that does nothing keeps the focus in
    // the edit.
    bool accept = false;
    if (Edit.OnRangeError)
        Edit.OnRangeError(&Edit, v, accept);
    else {
        PlayErrorSound(Sound);
        accept = true;
    }
    // Writes back what the handler made of v. SetValue returns early for an unchanged number,
    // which is how a value can pass as typed; a changed one is clamped: 150 corrected to 120 in 0
    // .. 100 ends as 100.
    Edit.SetValue(v);
    return accept;
}

} // namespace

void PlayErrorSound(TSoundType Sound)
{
    if (Sound != sndNone)
        QApplication::beep();
}

bool FocusGoesToModal(const QWidget *Edit, const QFocusEvent *Event)
{
    const QWidget *modal = QApplication::activeModalWidget();
    // An edit that sits inside the modal window itself is excluded, so switching away from such a
    // dialog counts as leaving the edit.
    return Event->reason() == Qt::ActiveWindowFocusReason && modal && modal != Edit->window();
}

QString FormatFloat(double V, TPrecision Precision, bool Thousands)
{
    QLocale loc = GermanFormatSettings();
    loc.setNumberOptions(Thousands ? QLocale::DefaultNumberOptions : QLocale::OmitGroupSeparator);
    QString text = loc.toString(V, 'f', Precision);
    // No "-0,0" for a value that rounds to zero.
    if (text.startsWith(u'-') && loc.toDouble(text.mid(1)) == 0.0)
        text.remove(0, 1);
    return text;
}

TNumInputEdit::TNumInputEdit(QWidget *Parent) : QLineEdit(Parent)
{
    // textChanged also fires for texts set in code. A typed digit thus signals twice, here and
    // from keyPressEvent, so handlers must bear repeated calls.
    connect(this, &QLineEdit::textChanged, this, [this] { SignalChange(); });
}

void TNumInputEdit::SetBtnDigit(int V)
{
    if (V == FBtnDigit)
        return;
    FBtnDigit = V;
    update();
}

void TNumInputEdit::SignalChange()
{
    emit Changed();
    if (OnChange)
        OnChange();
}

bool TNumInputEdit::RoomForOneMore() const
{
    // Selected characters are about to be replaced and do not count: with FMaxLength 3 and one
    // character of "100" selected, 3 - 1 = 2 leaves room.
    return FMaxLength <= 0 || text().size() - selectedText().size() < FMaxLength;
}

int TNumInputEdit::MarkedIndex() const
{
    // Counts FBtnDigit from the right end. In "1250" digit 2 gives 4 - 2 + 1 = 3, the "5". In
    // "1.250" digit 4 lies beyond the separator, so one more place is taken off: 5 - 4 = 1, the
    // "1".
    const QString t = text();
    if (FBtnDigit >= 4 && !GroupSeparator().isEmpty() && t.contains(GroupSeparator()))
        return int(t.size()) - FBtnDigit;
    return int(t.size()) - FBtnDigit + 1;
}

void TNumInputEdit::DoPaste()
{
    paste();
}

void TNumInputEdit::keyPressEvent(QKeyEvent *Event)
{
    int key = Event->key();
    if (OnKeyDown)
        OnKeyDown(key, Event->modifiers());
    if (key == 0)
        return;
    // Pasted text does not go through FilterKey; DoPaste is the place where a subclass deals with
    // it.
    if (Event->matches(QKeySequence::Paste)) {
        if (!isReadOnly())
            DoPaste();
        return;
    }
    const QString typed = Event->text();
    const bool isReturn = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool isChar =
        !typed.isEmpty() && typed.at(0).isPrint() && !(Event->modifiers() & Qt::ControlModifier);
    // Delete, the caret keys and Ctrl shortcuts yield no character here and go to QLineEdit
    // unfiltered.
    if (isReturn || isChar || key == Qt::Key_Backspace) {
        QChar ch = isReturn ? QChar(u'\r') : key == Qt::Key_Backspace ? QChar(u'\b') : typed.at(0);
        if (!FilterKey(ch))
            return;
        if (OnKeyPress)
            OnKeyPress(ch);
        // A handler can swallow the character by nulling it, but replacing it has no effect on the
        // text, because QLineEdit is handed the original event. Return stops here as well, so
        // returnPressed is not emitted.
        if (ch.isNull() || isReturn) {
            SignalChange();
            return;
        }
        QLineEdit::keyPressEvent(Event);
        SignalChange();
        return;
    }
    QLineEdit::keyPressEvent(Event);
}

void TNumInputEdit::keyReleaseEvent(QKeyEvent *Event)
{
    int key = Event->key();
    if (OnKeyUp)
        OnKeyUp(key, Event->modifiers());
    if (key != 0)
        QLineEdit::keyReleaseEvent(Event);
}

bool TNumInputEdit::event(QEvent *Event)
{
    // Tab has to be caught in event(), since QWidget::event turns it into a focus change before
    // keyPressEvent would be reached.
    if (Event->type() == QEvent::KeyPress && FWantTabs) {
        auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return true; // kept here; not a number character, so it does nothing
    }
    return QLineEdit::event(Event);
}

void TNumInputEdit::focusInEvent(QFocusEvent *Event)
{
    FIsFocused = true;
    QLineEdit::focusInEvent(Event);
    // The flag is cleared whatever the reason, so it cannot outlive one return. Coming back from
    // the modal window keeps the selection and skips OnEnter.
    if (std::exchange(FAwayToModal, false) && Event->reason() == Qt::ActiveWindowFocusReason) {
        update();
        return;
    }
    // Must follow the base handler, which selects the whole text on entry by Tab; deselect would
    // otherwise be overruled.
    if (FAutoSelect)
        selectAll();
    else
        deselect();
    if (OnEnter)
        OnEnter();
    if (FBtnDigit > 0)
        update();
}

void TNumInputEdit::focusOutEvent(QFocusEvent *Event)
{
    FIsFocused = false;
    QLineEdit::focusOutEvent(Event);
    if (FocusGoesToModal(this, Event)) {
        FAwayToModal = true;
        update();
        return;
    }
    // The focus is still moving while this event is delivered, so taking it back waits for the
    // event loop. OnExit and AfterExit run even when the check refuses.
    if (!CheckOnExit())
        QMetaObject::invokeMethod(
            this, [this] { setFocus(); }, Qt::QueuedConnection);
    if (OnExit)
        OnExit();
    // Comes after OnExit, so that handler still sees the text before it is put into display form.
    AfterExit();
    if (FBtnDigit > 0)
        update();
}

void TNumInputEdit::mouseReleaseEvent(QMouseEvent *Event)
{
    QLineEdit::mouseReleaseEvent(Event);
    if (OnClick)
        OnClick();
}

void TNumInputEdit::mouseDoubleClickEvent(QMouseEvent *Event)
{
    QLineEdit::mouseDoubleClickEvent(Event);
    if (OnDblClick)
        OnDblClick();
}

QRect TNumInputEdit::TextArea() const
{
    QStyleOptionFrame opt;
    initStyleOption(&opt);
    // Inside the contents, the line edit keeps two pixels clear on either side.
    return style()
        ->subElementRect(QStyle::SE_LineEditContents, &opt, this)
        .marginsRemoved(textMargins())
        .adjusted(2, 0, -2, 0);
}

int TNumInputEdit::CharX(int Index) const
{
    // Where character Index (0-based) starts, placed as the line edit places its text: a text that
    // fits is aligned in the text area with one pixel kept for the caret; a longer one scrolls with
    // the caret, whose box reaches five pixels left of the caret's x position.
    const QFontMetricsF fm(font());
    const QString t = text();
    const QRect r = TextArea();
    const int used = qRound(fm.horizontalAdvance(t)) + 1;
    qreal left = 0;
    if (used <= r.width()) {
        if (alignment() & Qt::AlignRight)
            left = r.right() - used;
        else if (alignment() & Qt::AlignHCenter)
            left = r.left() - (used - r.width()) / 2;
        else
            left = r.left();
    } else {
        // Caret position less the width of the text before it gives the start of the text, which
        // may lie left of the visible area: caret at 90 with 120 pixels before it gives -30.
        left = cursorRect().left() + 5 - fm.horizontalAdvance(t.left(cursorPosition()));
    }
    return qRound(left + fm.horizontalAdvance(t.left(Index)));
}

void TNumInputEdit::paintEvent(QPaintEvent *Event)
{
    QLineEdit::paintEvent(Event);
    if (!isEnabled() || !FIsFocused || FBtnDigit <= 0 || hasSelectedText() || text().isEmpty())
        return;
    // The marked cell is laid over the drawn text: multiplying keeps the glyphs dark.
    QPainter p(this);
    p.setCompositionMode(QPainter::CompositionMode_Multiply);
    const int index = MarkedIndex();
    const QFontMetrics fm = fontMetrics();
    const int h = fm.height();
    const int y = (height() - h) / 2;
    if (index >= 1) {
        const int x0 = CharX(index - 1);
        const int x1 = index < text().size() ? CharX(index) : TextArea().right() + 1;
        p.fillRect(QRect(x0, y, x1 - x0, h), QColor::fromRgb(MarkColor));
    } else {
        // The number is too short to have the marked digit, so dots stand in for the missing
        // places. "5" with FBtnDigit 3 gives index -1: two dots are drawn, and the outer one, at i
        // == 1, gets the mark.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        const int cell = fm.horizontalAdvance(u'0');
        int x = CharX(0);
        for (int i = 0; i < 1 - index; ++i) {
            x -= cell;
            if (i == -index)
                p.fillRect(QRect(x, y, cell, h), QColor::fromRgb(MarkColor));
            p.setPen(palette().color(QPalette::Text));
            p.drawText(QRect(x, y, cell, h), Qt::AlignCenter, QStringLiteral("\u00B7"));
        }
    }
}

TNumEdit::TNumEdit(QWidget *Parent) : TNumInputEdit(Parent)
{
    UpdateMaxLength();
    setText(QStringLiteral("0"));
}

int32_t TNumEdit::Value() const
{
    // A blank counts as 0 if the range holds it, else as FMinValue: 5 in 5 .. 10. Typed numbers
    // come back unclamped, which CheckOnExit relies on to notice them.
    if (FBlankAllowed && text().isEmpty()) {
        if (FBlankIsMaxInt)
            return MaxInt32;
        return FMinValue <= 0 && 0 <= FMaxValue ? 0 : FMinValue;
    }
    return TextToIntDef(text(), FMinValue);
}

void TNumEdit::SetValue(int32_t V)
{
    if (V == Value()) {
        if (text().isEmpty())
            ValueToText(V, true);
        return;
    }
    ValueToText(V, true);
}

void TNumEdit::ValueToText(int32_t V, bool ChangeToRange)
{
    // Tested before the clamp, which would turn the blank marker into FMaxValue and show it as a
    // number.
    if (FBlankAllowed && FBlankIsMaxInt && V == MaxInt32) {
        setText(QString());
        return;
    }
    // std::clamp needs ordered bounds; should FMinValue exceed FMaxValue, the inner max makes both
    // FMinValue.
    if (ChangeToRange && FCheckRange)
        V = std::clamp(V, FMinValue, std::max(FMinValue, FMaxValue));
    if (FThousands)
        setText(IntToThousandsStr(V));
    else if (FLeadingZeros)
        setText(ZeroPadInt(V, int(QString::number(FMaxValue).size())));
    else
        setText(QString::number(V));
}

void TNumEdit::UpdateMaxLength()
{
    // Long enough for either bound, so that "-90" can be typed in -90 .. 90.
    SetMaxLength(int(std::max(QString::number(FMaxValue).size(), QString::number(FMinValue).size())));
}

void TNumEdit::SetMinValue(int32_t V)
{
    if (V == FMinValue)
        return;
    FMinValue = V;
    UpdateMaxLength();
    if (FCheckRange)
        SetValue(Value());
}

void TNumEdit::SetMaxValue(int32_t V)
{
    if (V == FMaxValue)
        return;
    FMaxValue = V;
    UpdateMaxLength();
    if (FCheckRange)
        SetValue(Value());
}

void TNumEdit::SetCheckRange(bool V)
{
    if (V == FCheckRange)
        return;
    FCheckRange = V;
    SetValue(Value());
}

void TNumEdit::SetThousands(bool V)
{
    if (V == FThousands)
        return;
    FThousands = V;
    // Separators and leading zeros exclude each other, so switching one on switches the other off;
    // SetLeadingZeros mirrors this.
    if (V)
        FLeadingZeros = false;
    ValueToText(Value(), false);
}

void TNumEdit::SetLeadingZeros(bool V)
{
    if (V == FLeadingZeros)
        return;
    FLeadingZeros = V;
    if (V)
        FThousands = false;
    ValueToText(Value(), false);
}

void TNumEdit::SetIncrement(int32_t V)
{
    if (V == FIncrement)
        return;
    FIncrement = V;
    // The digit count of the increment is the place it changes: 10 marks digit 2, the tens. 0
    // removes the mark.
    SetBtnDigit(V == 0 ? 0 : int(QString::number(V).size()));
}

void TNumEdit::SetAlignment(TLeftRight V)
{
    FAlignment = V;
    setAlignment((V == taRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

bool TNumEdit::FilterKey(QChar Ch)
{
    if (Ch == u'>' || Ch == u'<') {
        // ">" divides the increment by ten and "<" multiplies it, in 64 bits against overflow.
        // From 1, ">" gives 0 and is refused; from 10, "<" gives 100, which must lie below
        // FMaxValue. Neither character enters the text.
        const int64_t next = Ch == u'>' ? FIncrement / 10 : int64_t(FIncrement) * 10;
        const bool ok = Ch == u'>' ? next > 0 && next > FMinValue : next < 10000 && next < FMaxValue;
        if (ok) {
            SetIncrement(int32_t(next));
            if (OnIncrementChanged)
                OnIncrementChanged(double(next));
        }
        return false;
    }
    if (Ch == u'\r') {
        if (FLeadingZeros)
            ValueToText(Value(), false);
        selectAll();
        return true;
    }
    if (Ch == u'\b')
        return true;
    if (Ch == u'-')
        return MinusAllowed(this) && RoomForOneMore();
    // isDigit also accepts digits of other scripts; the limit to 255 leaves 0 to 9.
    if (Ch.unicode() > 255 || !Ch.isDigit())
        return false;
    return RoomForOneMore();
}

bool TNumEdit::CheckOnExit()
{
    return ExitRangeCheck(*this, (text().isEmpty() && FBlankAllowed) || !FCheckRange, FMinValue, FMaxValue,
                          FSoundOnError);
}

void TNumEdit::AfterExit()
{
    if (!(FBlankAllowed && text().isEmpty()))
        ValueToText(Value(), false);
}

void TNumEdit::DoPaste()
{
    const int saved = MaxLength();
    if (saved > 0 && FThousands)
        SetMaxLength(saved + (saved - 1) / 3);
    insert(QApplication::clipboard()->text());
    // Reduces whatever was pasted to a plain number; AfterExit puts separators or zeros back on
    // leaving.
    setText(QString::number(Value()));
    if (AutoSelect())
        selectAll();
    SetMaxLength(saved);
}

TFloatEdit::TFloatEdit(QWidget *Parent) : TNumInputEdit(Parent)
{
    RebuildFormat();
    setText(FormatFloat(0.0, FPrecision, false));
}

void TFloatEdit::RebuildFormat()
{
    // Precision 2 with thousands gives ",#0.00". The pattern serves Format() alone; ValToString
    // works from FPrecision and FThousands directly.
    FFormat = QStringLiteral("#0");
    if (FPrecision > 0)
        FFormat += u'.' + QString(FPrecision, u'0');
    if (FThousands)
        FFormat.prepend(u',');
}

QString TFloatEdit::ValToString(double V) const
{
    // Up to 15 significant digits without padding zeros; FPrecision and FThousands play no part.
    if (FFloating)
        return GermanFormatSettings().toString(V, 'g', 15);
    return FormatFloat(V, FPrecision, FThousands);
}

double TFloatEdit::Value() const
{
    const QString trimmed = text().trimmed();
    if (FBlankAllowed && trimmed.isEmpty())
        return FMinValue > 0 || FMaxValue < 0 ? FMinValue : 0.0;
    // QLocale rejects misplaced group separators, which editing inside a grouped number easily
    // produces, so they are taken out before parsing.
    const QString plain = WithoutGroups(trimmed);
    if (plain.isEmpty() || plain == QLatin1String("-"))
        return 0.0;
    bool ok = false;
    const double v = GermanFormatSettings().toDouble(plain, &ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

void TFloatEdit::SetValue(double V)
{
    if (!text().trimmed().isEmpty() && Value() == V)
        return;
    if (FCheckRange)
        V = std::clamp(V, FMinValue, std::max(FMinValue, FMaxValue));
    setText(ValToString(V));
}

void TFloatEdit::SetMinValue(double V)
{
    if (V == FMinValue)
        return;
    FMinValue = V;
    if (FCheckRange)
        SetValue(Value());
}

void TFloatEdit::SetMaxValue(double V)
{
    if (V == FMaxValue)
        return;
    FMaxValue = V;
    if (FCheckRange)
        SetValue(Value());
}

void TFloatEdit::SetCheckRange(bool V)
{
    if (V == FCheckRange)
        return;
    FCheckRange = V;
    SetValue(Value());
}

void TFloatEdit::SetThousands(bool V)
{
    if (V == FThousands)
        return;
    const double v = Value();
    FThousands = V;
    RebuildFormat();
    setText(ValToString(v));
}

void TFloatEdit::SetPrecision(TPrecision V)
{
    // FilterKey indexes its eight-entry table by FPrecision, so 7 is a hard upper limit.
    V = std::min<TPrecision>(V, 7);
    if (V == FPrecision)
        return;
    // With the text as the only store, lowering the precision rounds for good: 1.256 becomes 1.26
    // at 2 places and 1.260 when set back to 3.
    const double v = Value();
    FPrecision = V;
    UpdateBtnDigit();
    RebuildFormat();
    setText(ValToString(v));
}

void TFloatEdit::SetIncrement(double V)
{
    if (V == FIncrement)
        return;
    FIncrement = V;
    UpdateBtnDigit();
}

void TFloatEdit::UpdateBtnDigit()
{
    if (FIncrement <= 0) {
        SetBtnDigit(0);
        return;
    }
    // The C locale guarantees the "." searched for below, and 15 digits hide binary rounding
    // noise.
    const QString s = QLocale::c().toString(FIncrement, 'g', 15);
    if (FIncrement < 1) {
        const int dot = int(s.indexOf(u'.'));
        const int d = dot < 0 ? 0 : int(s.size()) - dot - 1;
        // Increment 0.1 has d = 1; at precision 2 that gives 2 - 1 + 1 = 2, the second character
        // from the right.
        SetBtnDigit(FPrecision >= d ? FPrecision - d + 1 : FPrecision > 0 ? FPrecision : 1);
    } else {
        // The extra 1 is the decimal separator: increment 10 at precision 2 gives 2 + 2 + 1 = 5,
        // the tens digit.
        SetBtnDigit(FPrecision > 0 ? FPrecision + int(s.size()) + 1 : int(s.size()));
    }
}

void TFloatEdit::SetAlignment(TLeftRight V)
{
    FAlignment = V;
    setAlignment((V == taRight ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
}

bool TFloatEdit::FilterKey(QChar Ch)
{
    if (Ch == u'>' || Ch == u'<') {
        static const double smallest[8] = {1, 0.1, 0.01, 0.001, 0.0001, 0.00001, 0.000001, 0.0000001};
        // The increment may not fall below one unit of the last decimal place: at precision 2, 0.1
        // may become 0.01 but not 0.001. The small tolerance absorbs the rounding error of
        // repeated division.
        const double next = Ch == u'>' ? FIncrement / 10 : FIncrement * 10;
        const bool ok = Ch == u'>' ? next >= smallest[FPrecision] * (1 - 1e-9) && next > FMinValue
                                   : next < 10000 && next < FMaxValue;
        if (ok) {
            SetIncrement(next);
            if (OnIncrementChanged)
                OnIncrementChanged(next);
        }
        return false;
    }
    if (Ch == u'\r') {
        selectAll();
        return true;
    }
    if (Ch == u'\b')
        return true;
    if (Ch == u'-')
        return MinusAllowed(this) && RoomForOneMore();
    // A separator inside the selection is about to be replaced, so it does not block a new one.
    if (Ch == DecimalSeparator())
        return !text().remove(selectedText()).contains(Ch) && RoomForOneMore();
    if (Ch.unicode() > 255 || !Ch.isDigit())
        return false;
    return RoomForOneMore();
}

bool TFloatEdit::CheckOnExit()
{
    return ExitRangeCheck(*this, (text().isEmpty() && FBlankAllowed) || !FCheckRange, FMinValue, FMaxValue,
                          FSoundOnError);
}

void TFloatEdit::AfterExit()
{
    // In floating mode the text stays as typed, and a permitted blank stays blank.
    if (!(FBlankAllowed && text().isEmpty()) && !FFloating)
        setText(ValToString(Value()));
}

void TFloatEdit::DoPaste()
{
    const int saved = MaxLength();
    SetMaxLength(0);
    insert(QApplication::clipboard()->text());
    SetValue(Value());
    if (AutoSelect())
        selectAll();
    SetMaxLength(saved);
}
