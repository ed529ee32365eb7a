/*
 * Gives check boxes, radio buttons and a radio group plain callbacks in place of signals, and
 * draws captions that wrap. The four button classes send their events through ShowHint first, so a
 * handler can rewrite the tooltip, and leave everything else to Qt. Constructors bind OnClick to a
 * Qt signal, and which signal is chosen decides whether changes made in code also reach the
 * callback. The two multi-line classes share TWrappedButton for measuring and painting, so that
 * the height they ask for matches the text they draw. The group rebuilds its buttons whenever its
 * items or columns change.
 */
#include "MyButtonControls.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QToolTip>

namespace {

// Shows the hint that the handler leaves, or none when it leaves an empty text.
bool ShowHint(QWidget *Control, const TOnGetHintStr &Handler, QEvent *Event)
{
    // Without a handler the event goes on to the base class, which shows the plain tooltip itself.
    // A true result tells the callers that the event is used up.
    if (Event->type() != QEvent::ToolTip || !Handler)
        return false;
    QString hint = Control->toolTip();
    Handler(Control, hint);
    auto *help = static_cast<QHelpEvent *>(Event);
    if (hint.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(help->globalPos(), hint, Control);
    return true;
}

// Wrapped caption beside the indicator: both multi-line buttons draw alike.
struct TWrappedButton
{
    static constexpr int Flags = Qt::TextWordWrap | Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignVCenter;

    static QRect TextRect(const QAbstractButton *B, QStyle::SubElement Contents, int Width)
    {
        // The option carries the asked width, not the current one, because layouts ask for heights
        // at widths the control does not have yet.
        QStyleOptionButton option;
        option.initFrom(B);
        option.rect = QRect(0, 0, Width, B->height());
        return B->style()->subElementRect(Contents, &option, B);
    }

    static int HeightForWidth(const QAbstractButton *B, QStyle::SubElement Contents, QStyle::PixelMetric Indicator, int Width)
    {
        const QRect text = TextRect(B, Contents, Width);
        // The box is 65536 pixels high so that only its width limits the text, and at least 1 wide
        // even when the style leaves no room for the caption.
        const int textHeight = B->fontMetrics().boundingRect(QRect(0, 0, std::max(1, text.width()), 1 << 16), Flags, B->text()).height();
        // The taller of caption and indicator wins, each with 2 pixels to spare: text 30 high
        // beside an indicator of 13 gives 32.
        return std::max(textHeight + 2, B->style()->pixelMetric(Indicator, nullptr, B) + 2);
    }

    static void Paint(QAbstractButton *B, const QStyleOptionButton &Option, QStyle::PrimitiveElement Indicator,
                      QStyle::SubElement IndicatorRect, QStyle::SubElement Contents)
    {
        QPainter p(B);
        // A copy takes the indicator's rectangle, since Option must keep the whole control's
        // rectangle for the caption's place worked out below.
        QStyleOptionButton indicator = Option;
        indicator.rect = B->style()->subElementRect(IndicatorRect, &Option, B);
        B->style()->drawPrimitive(Indicator, &indicator, &p, B);
        const QRect text = B->style()->subElementRect(Contents, &Option, B);
        p.setPen(B->palette().color(B->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(text, Flags, B->text());
    }
};

} // namespace

TMyCheckBox::TMyCheckBox(QWidget *Parent) : QCheckBox(Parent)
{
    // The toggled signal comes only with a real change, so setting the state it already has does
    // not run OnClick.
    connect(this, &QCheckBox::toggled, this, [this] {
        if (OnClick)
            OnClick();
    });
}

bool TMyCheckBox::event(QEvent *Event)
{
    return ShowHint(this, OnGetHintStr, Event) || QCheckBox::event(Event);
}

TMyRadioButton::TMyRadioButton(QWidget *Parent) : QRadioButton(Parent)
{
    // Qt sends clicked for clicks but not for setChecked, which is why SetChecked runs OnClick
    // itself.
    connect(this, &QRadioButton::clicked, this, [this] {
        if (OnClick)
            OnClick();
    });
}

void TMyRadioButton::SetChecked(bool V)
{
    // While the window is being shown, focus given to its first control must not check it.
    if (QWidget *form = window(); form && form != this && form->testAttribute(Qt::WA_WState_ExplicitShowHide) &&
                                  !form->testAttribute(Qt::WA_WState_Hidden) && !form->isVisible())
        return;
    // Must be read before setChecked, after which the old state is lost.
    const bool turnsOn = V && !isChecked();
    setChecked(V);
    // As with a click: a button checked from code runs its click handler.
    if (turnsOn && OnClick)
        OnClick();
}

bool TMyRadioButton::event(QEvent *Event)
{
    return ShowHint(this, OnGetHintStr, Event) || QRadioButton::event(Event);
}

TMyRadioGroup::TMyRadioGroup(QWidget *Parent) : QGroupBox(Parent), FGrid(new QGridLayout(this)), FGroup(new QButtonGroup(this))
{
    // Only clicks arrive here; SetItemIndex and Rebuild change the selection without running
    // OnClick.
    connect(FGroup, &QButtonGroup::idClicked, this, [this] {
        if (OnClick)
            OnClick();
    });
}

void TMyRadioGroup::SetItems(const QStringList &V)
{
    FItems = V;
    Rebuild();
}

void TMyRadioGroup::SetColumns(int V)
{
    FColumns = std::max(1, V);
    Rebuild();
}

int TMyRadioGroup::ItemIndex() const
{
    // Rebuild gives each button its item's index as id, so the checked id is the item index, or -1
    // when none is checked.
    return FGroup->checkedId();
}

void TMyRadioGroup::SetItemIndex(int V)
{
    if (V >= 0 && V < int(FButtons.size())) {
        FButtons[size_t(V)]->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its checked button, so the rule is lifted while an
    // index outside the list, such as -1, clears the selection.
    FGroup->setExclusive(false);
    for (QRadioButton *b : FButtons)
        b->setChecked(false);
    FGroup->setExclusive(true);
}

QRadioButton *TMyRadioGroup::Button(int Index) const
{
    return Index >= 0 && Index < int(FButtons.size()) ? FButtons[size_t(Index)] : nullptr;
}

void TMyRadioGroup::Rebuild()
{
    // Taken before the buttons go, because the group knows the selection only through them.
    const int index = ItemIndex();
    for (QRadioButton *b : FButtons)
        delete b;
    FButtons.clear();
    // Rounded up, and the items run down each column before the next: 7 items in 3 columns give (7
    // + 2) / 3 = 3 rows, and item 4 lands in row 1, column 1.
    const int rows = (int(FItems.size()) + FColumns - 1) / FColumns;
    for (int i = 0; i < FItems.size(); ++i) {
        auto *b = new TMyRadioButton(this);
        b->setText(FItems[i]);
        FGroup->addButton(b, i);
        FGrid->addWidget(b, rows ? i % rows : 0, rows ? i / rows : 0);
        FButtons.push_back(b);
    }
    // If the list has become too short for the old index, nothing is checked.
    SetItemIndex(index);
}

TMultilineCheckBox::TMultilineCheckBox(QWidget *Parent) : QCheckBox(Parent)
{
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Qt sends clicked even when nextCheckState left the state alone, so the flag is tested here
    // as well.
    connect(this, &QCheckBox::clicked, this, [this] {
        if (OnClick && !FDontUncheck)
            OnClick();
    });
}

void TMultilineCheckBox::SetChecked(bool V)
{
    // Also keeps toggled and the other state signals from any further listeners.
    const QSignalBlocker block(this);
    setChecked(V);
    update();
}

// With the flag set a click changes nothing in either direction, so it does not tick an empty box
// either; SetChecked still works, as it does not pass through here.
void TMultilineCheckBox::nextCheckState()
{
    if (!FDontUncheck)
        QCheckBox::nextCheckState();
}

int TMultilineCheckBox::heightForWidth(int Width) const
{
    return TWrappedButton::HeightForWidth(this, QStyle::SE_CheckBoxContents, QStyle::PM_IndicatorHeight, Width);
}

QSize TMultilineCheckBox::sizeHint() const
{
    // The hint follows the current width but assumes at least 100: a box 60 wide asks for the
    // height at 100, one 240 wide for the height at 240.
    const int w = std::max(width(), 100);
    return {w, heightForWidth(w)};
}

bool TMultilineCheckBox::hitButton(const QPoint &Pos) const
{
    // The whole control reacts, so a click on any line of the wrapped caption counts.
    return rect().contains(Pos);
}

bool TMultilineCheckBox::event(QEvent *Event)
{
    return ShowHint(this, OnGetHintStr, Event) || QCheckBox::event(Event);
}

void TMultilineCheckBox::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    TWrappedButton::Paint(this, option, QStyle::PE_IndicatorCheckBox, QStyle::SE_CheckBoxIndicator, QStyle::SE_CheckBoxContents);
}

// OnClick follows clicks only; unlike TMyRadioButton, checking this button from code does not run
// it.
TMultilineRadioButton::TMultilineRadioButton(QWidget *Parent) : QRadioButton(Parent)
{
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(this, &QRadioButton::clicked, this, [this] {
        if (OnClick)
            OnClick();
    });
}

int TMultilineRadioButton::heightForWidth(int Width) const
{
    return TWrappedButton::HeightForWidth(this, QStyle::SE_RadioButtonContents, QStyle::PM_ExclusiveIndicatorHeight, Width);
}

QSize TMultilineRadioButton::sizeHint() const
{
    const int w = std::max(width(), 100);
    return {w, heightForWidth(w)};
}

bool TMultilineRadioButton::hitButton(const QPoint &Pos) const
{
    return rect().contains(Pos);
}

bool TMultilineRadioButton::event(QEvent *Event)
{
    return ShowHint(this, OnGetHintStr, Event) || QRadioButton::event(Event);
}

void TMultilineRadioButton::paintEvent(QPaintEvent *)
{
    QStyleOptionButton option;
    initStyleOption(&option);
    TWrappedButton::Paint(this, option, QStyle::PE_IndicatorRadioButton, QStyle::SE_RadioButtonIndicator,
                          QStyle::SE_RadioButtonContents);
}
