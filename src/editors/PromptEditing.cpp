/*
 * Lays a grey hint over an empty line edit and an empty memo. Both inputs let the Qt base class
 * paint first and then draw the prompt on top if PromptShows() says so, so the hint never becomes
 * part of the text. Its answer depends on the text, the prompt, the focus and FPromptFocused, and
 * a change of any of these has to request a repaint. Key and mouse releases go to the base class
 * before OnSelChanged is called, so a listener sees the caret where it has come to rest.
 */
#include "PromptEditing.h"

#include "LineBreaks.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

namespace {

// Both inputs share this face, whatever font the control itself uses for typed text.
QFont PromptFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(9);
    font.setItalic(true);
    return font;
}

// Has to run before the painter's font metrics are read, or the text would be measured in the
// control's font and cut at the wrong place.
void PreparePainter(QPainter &Painter)
{
    Painter.setFont(PromptFont());
    Painter.setPen(QColor(0x80, 0x80, 0x80));
}

} // namespace

TPromptEdit::TPromptEdit(QWidget *Parent)
    : QLineEdit(Parent)
{
    connect(this, &QLineEdit::textChanged, this, [this] { update(); });
}

void TPromptEdit::SetPrompt(const QString &Value)
{
    if (FPrompt == Value)
        return;
    FPrompt = Value;
    update();
}

void TPromptEdit::SetPromptFocused(bool Value)
{
    if (FPromptFocused == Value)
        return;
    FPromptFocused = Value;
    update();
}

bool TPromptEdit::PromptShows() const
{
    // With the focus in an empty input the prompt disappears unless FPromptFocused is set; without
    // the focus that flag makes no difference.
    return text().isEmpty() && !FPrompt.isEmpty() && (!hasFocus() || FPromptFocused);
}

void TPromptEdit::paintEvent(QPaintEvent *Event)
{
    QLineEdit::paintEvent(Event);
    if (!PromptShows())
        return;
    // The prompt is placed inside the style's contents area less the text margins, with two more
    // pixels off each side, so it stays clear of the frame.
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect area = style()->subElementRect(QStyle::SE_LineEditContents, &option, this)
                           .marginsRemoved(textMargins())
                           .adjusted(2, 0, -2, 0);
    QPainter painter(this);
    PreparePainter(painter);
    // A single-line input has room for one line, so a prompt such as "Name\nOrt" shows just
    // "Name"; what is still too wide ends in an ellipsis.
    const QString line = WithLineFeeds(FPrompt).section(QLatin1Char('\n'), 0, 0);
    const QString shown = painter.fontMetrics().elidedText(line, Qt::ElideRight, area.width());
    painter.drawText(area, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

void TPromptEdit::focusInEvent(QFocusEvent *Event)
{
    QLineEdit::focusInEvent(Event);
    update();
}

void TPromptEdit::focusOutEvent(QFocusEvent *Event)
{
    QLineEdit::focusOutEvent(Event);
    update();
}

void TPromptEdit::keyReleaseEvent(QKeyEvent *Event)
{
    QLineEdit::keyReleaseEvent(Event);
    if (OnSelChanged)
        OnSelChanged(this);
}

void TPromptEdit::mouseReleaseEvent(QMouseEvent *Event)
{
    QLineEdit::mouseReleaseEvent(Event);
    if (OnSelChanged)
        OnSelChanged(this);
}

TPromptMemo::TPromptMemo(QWidget *Parent)
    : QTextEdit(Parent)
{
    setAcceptRichText(false);
    // As the platform's memo: Tab goes on to the next control instead of typing a tab.
    setTabChangesFocus(true);
    // A new memo has no focus yet, and no focusOutEvent has run that could have hidden the
    // selection.
    ShowSelection(false);
    // The memo's contents and its prompt are painted on the viewport, so that is the widget to
    // update, not the memo itself.
    connect(this, &QTextEdit::textChanged, viewport(), [this] { viewport()->update(); });
}

void TPromptMemo::SetPrompt(const QString &Value)
{
    if (FPrompt == Value)
        return;
    FPrompt = Value;
    viewport()->update();
}

void TPromptMemo::SetPromptFocused(bool Value)
{
    if (FPromptFocused == Value)
        return;
    FPromptFocused = Value;
    viewport()->update();
}

bool TPromptMemo::PromptShows() const
{
    return document()->isEmpty() && !FPrompt.isEmpty() && (!hasFocus() || FPromptFocused);
}

void TPromptMemo::SetAlignment(Qt::Alignment Value)
{
    // Vertical flags are dropped because paintEvent adds AlignTop itself.
    FAlignment = Value & Qt::AlignHorizontal_Mask;
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(FAlignment);
    document()->setDefaultTextOption(option);
    // Blocks typed so far keep their own format; give them the new alignment too.
    QTextCursor cursor(document());
    // This cursor is separate from the visible one, so the user's caret and selection stay as they
    // are. Merging changes the alignment alone and keeps the other block properties.
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(FAlignment);
    cursor.mergeBlockFormat(format);
    viewport()->update();
}

void TPromptMemo::paintEvent(QPaintEvent *Event)
{
    QTextEdit::paintEvent(Event);
    if (!PromptShows())
        return;
    // The document margin is taken off each side so that the prompt begins where typed text would.
    const int margin = static_cast<int>(document()->documentMargin());
    const QRect area = viewport()->rect().adjusted(margin, margin, -margin, -margin);
    QPainter painter(viewport());
    PreparePainter(painter);
    painter.drawText(area, static_cast<int>(FAlignment | Qt::AlignTop) | Qt::TextWordWrap,
                     WithLineFeeds(FPrompt));
}

void TPromptMemo::focusInEvent(QFocusEvent *Event)
{
    ShowSelection(true);
    QTextEdit::focusInEvent(Event);
    viewport()->update();
}

void TPromptMemo::focusOutEvent(QFocusEvent *Event)
{
    // A menu opened over the memo leaves the focus with it on the platform.
    ShowSelection(Event->reason() == Qt::PopupFocusReason);
    QTextEdit::focusOutEvent(Event);
    viewport()->update();
}

// Qt paints an unfocused selection with the Inactive colour group. Hiding gives its highlight the
// plain Base and Text colours, showing gives it the Active ones. The four source colours are never
// overwritten here, so switching back and forth loses nothing. If the palette already matches, the
// method returns early and spares the palette change and its repaint.
void TPromptMemo::ShowSelection(bool Show)
{
    // The memo draws its selection without the focus in the inactive colours; the platform's memo
    // keeps the selection but hides it then.
    QPalette colours = palette();
    const QBrush highlight = Show ? colours.brush(QPalette::Active, QPalette::Highlight)
                                  : colours.brush(QPalette::Inactive, QPalette::Base);
    const QBrush text = Show ? colours.brush(QPalette::Active, QPalette::HighlightedText)
                             : colours.brush(QPalette::Inactive, QPalette::Text);
    if (colours.brush(QPalette::Inactive, QPalette::Highlight) == highlight &&
        colours.brush(QPalette::Inactive, QPalette::HighlightedText) == text)
        return;
    colours.setBrush(QPalette::Inactive, QPalette::Highlight, highlight);
    colours.setBrush(QPalette::Inactive, QPalette::HighlightedText, text);
    setPalette(colours);
}

void TPromptMemo::keyReleaseEvent(QKeyEvent *Event)
{
    QTextEdit::keyReleaseEvent(Event);
    if (OnSelChanged)
        OnSelChanged(this);
}

void TPromptMemo::mouseReleaseEvent(QMouseEvent *Event)
{
    QTextEdit::mouseReleaseEvent(Event);
    if (OnSelChanged)
        OnSelChanged(this);
}

// Any value other than centre and right falls back to left.
Qt::Alignment MemoAlignment(TAlignment Alignment)
{
    switch (Alignment) {
    case taCenter:
        return Qt::AlignHCenter;
    case taRightJustify:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}
