// The rich-edit control: content, selection, protection, keys and the built-in menu.

#include "MyRichEdit.h"
#include "RichParaFormat.h"

#include "Basics.h"
#include "Exceptions.h"
#include "LineBreaks.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPaintEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>
#include <cmath>

namespace {

// Provides a rich-text editor on top of QTextEdit that adds protected text, a text limit, RTF or
// plain content and its own context menu. Keys, input methods, pasting and SetSelText each lead
// through ProtectChangeAllowed, which asks OnProtectChange when protected text is touched, and
// then through TextRoom or FitToLimit. Loading tries RTF first unless plain text is set, and
// saving follows the same flag. Cursor moves first adjust the format for new text and then report
// the selection. TMyRichEdit adds the menu, the soft hyphen key and the link to a paragraph format
// control that follows the selection and the text width.
int ScreenPixelsPerInchY()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int dpi = screen ? static_cast<int>(std::lround(screen->logicalDotsPerInchY())) : 96;
    // UnitsToTwips divides by this value, so it must not become 0.
    return dpi > 0 ? dpi : 96;
}

// The byte order mark decides the encoding: UTF-16 in either byte order or UTF-8. Without a mark
// the bytes are taken as ANSI. The mark itself does not become part of the text.
QString DecodeText(const QByteArray &Bytes)
{
    if (Bytes.startsWith("\xFF\xFE"))
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(Bytes.constData() + 2),
                                  (Bytes.size() - 2) / 2);
    if (Bytes.startsWith("\xFE\xFF")) {
        QString s;
        // Puts each character together from its high and low byte, so 00 41 becomes "A". An odd
        // byte at the end is dropped.
        for (qsizetype i = 2; i + 1 < Bytes.size(); i += 2)
            s.append(QChar(static_cast<char16_t>(static_cast<uint8_t>(Bytes[i]) << 8 |
                                                 static_cast<uint8_t>(Bytes[i + 1]))));
        return s;
    }
    if (Bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(Bytes.mid(3));
    return AnsiToString(Bytes);
}

// A format without the property counts as not protected.
bool IsProtected(const QTextCharFormat &Format)
{
    return Format.boolProperty(rpProtected);
}

} // namespace

// ---- TCustomRichEdit2 ----

TCustomRichEdit2::TCustomRichEdit2(QWidget *AOwner)
    : QTextEdit(AOwner), FSelAttributes(std::make_unique<TTextAttributes2>(this, atSelected)),
      FDefAttributes(std::make_unique<TTextAttributes2>(this, atDefaultText)),
      FParagraph(std::make_unique<TParaAttributes2>(this)), FScreenLogPixels(ScreenPixelsPerInchY()),
      FRichEditStrings(std::make_unique<TRichEditStrings>(this))
{
    setFocusPolicy(Qt::StrongFocus);
    resize(185, 89);
    setAcceptRichText(true);
    setTabChangesFocus(true);
    setLineWrapMode(QTextEdit::WidgetWidth);
    FDefaultFormat.setFontFamilies({QStringLiteral("Arial")});
    FDefaultFormat.setFontPointSize(10);
    FDefaultFormat.setProperty(rpCharset, 0);
    // The document gets the same font as FDefaultFormat, so text without a font of its own is
    // shown in the default that SaveToBytes hands to the RTF writer.
    document()->setDefaultFont(FDefaultFormat.font());
    document()->setDocumentMargin(1);
    SetHideScrollBars(true);
    connect(this, &QTextEdit::selectionChanged, this, [this] { SelectionChange(); });
    connect(this, &QTextEdit::cursorPositionChanged, this, [this] {
        // Adjusted before the report, so a handler that reads the current format sees the one new
        // text will get.
        AdjustInsertFormat();
        SelectionChange();
    });
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (OnChange)
            OnChange(this);
    });
    // The size the text asks for, as the platform control's resize requests told it.
    connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            [this](const QSizeF &Size) {
                if (OnResizeRequest)
                    OnResizeRequest(
                        this, QRect(0, 0, viewport()->width(), static_cast<int>(std::ceil(Size.height()))));
            });
}

// Asks while the object is still whole, because the handler receives a pointer to it.
TCustomRichEdit2::~TCustomRichEdit2()
{
    AskSaveClipboard();
}

// Qt calls this for copying, cutting and dragging. The caller gets the data; the pointer is kept
// to recognise the clipboard content later, and the counts are taken now because the selection may
// have changed by the time AskSaveClipboard reports them.
QMimeData *TCustomRichEdit2::createMimeDataFromSelection() const
{
    QMimeData *data = QTextEdit::createMimeDataFromSelection();
    FClipboardData = data;
    FClipboardChars = SelLength();
    // Pictures and other embedded objects stand in the text as one replacement character each.
    FClipboardObjects = int32_t(textCursor().selectedText().count(QChar::ObjectReplacementCharacter));
    return data;
}

void TCustomRichEdit2::AskSaveClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    // Only content that this control put there and that is still on the clipboard raises the
    // question. Anything copied since then is left alone.
    if (!FClipboardData || !clipboard || clipboard->mimeData() != FClipboardData.data())
        return;
    // Without a handler the content stays on the clipboard; it is cleared only if the handler sets
    // save to false.
    bool save = true;
    if (OnSaveClipboard)
        OnSaveClipboard(this, FClipboardObjects, FClipboardChars, save);
    if (!save)
        clipboard->clear();
}

int32_t TCustomRichEdit2::FindText(const QString &SearchStr, int32_t StartPos, int32_t Length,
                                   TSearchTypes Options) const
{
    if (SearchStr.isEmpty() || Length < 0)
        return -1;
    QTextDocument::FindFlags flags;
    if (Options.Contains(stWholeWord))
        flags |= QTextDocument::FindWholeWords;
    if (Options.Contains(stMatchCase))
        flags |= QTextDocument::FindCaseSensitively;
    QTextCursor from(document());
    // characterCount includes the closing paragraph mark, so the last valid position is one less:
    // an empty document has the count 1 and the position 0.
    from.setPosition(std::clamp(StartPos, 0, document()->characterCount() - 1));
    const QTextCursor found = document()->find(SearchStr, from, flags);
    // The search runs on to the end of the document, so a hit that ends beyond the range is
    // refused here. The sum is formed in 64 bits because StartPos plus a very large Length would
    // overflow an int32_t.
    if (found.isNull() || found.selectionEnd() > int64_t(StartPos) + Length)
        return -1;
    return found.selectionStart();
}

void TCustomRichEdit2::SetHideScrollBars(bool Value)
{
    FHideScrollBars = Value;
    // Hiding means that the vertical bar appears only when the text needs it, not that it is gone
    // for good. ChangeClientWidth reads this policy to decide whether the bar takes up width.
    const Qt::ScrollBarPolicy policy = Value ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn;
    setVerticalScrollBarPolicy(policy);
}

void TCustomRichEdit2::SetHideSelection(bool Value)
{
    FHideSelection = Value;
    // Without focus the selection shows in the inactive colours (unless it is hidden, see
    // paintEvent); the active ones keep it as plain to see as while typing.
    QPalette p = palette();
    const QPalette defaults = QApplication::palette(this);
    for (const QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role,
                   Value ? defaults.color(QPalette::Inactive, role) : defaults.color(QPalette::Active, role));
    setPalette(p);
    viewport()->update();
}

void TCustomRichEdit2::paintEvent(QPaintEvent *Event)
{
    if (!FHideSelection || hasFocus() || !textCursor().hasSelection()) {
        QTextEdit::paintEvent(Event);
        return;
    }
    // The text as the editor draws it, only without the selection and the caret.
    QPainter painter(viewport());
    // The layout draws in document coordinates. Painter and clip are moved by the same scroll
    // offset, otherwise the visible part would not match the area to repaint.
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    QRect clip = Event->rect().translated(offset);
    painter.translate(-offset);
    painter.setClipRect(clip, Qt::IntersectClip);
    // The context's list of selections stays empty, which leaves the highlight out, and the cursor
    // position -1 leaves out the caret.
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.palette = palette();
    context.cursorPosition = -1;
    document()->documentLayout()->draw(&painter, context);
}

void TCustomRichEdit2::focusInEvent(QFocusEvent *Event)
{
    QTextEdit::focusInEvent(Event);
    // paintEvent draws differently with and without focus, so the whole viewport has to be redrawn
    // when the focus changes.
    if (FHideSelection)
        viewport()->update();
}

void TCustomRichEdit2::focusOutEvent(QFocusEvent *Event)
{
    QTextEdit::focusOutEvent(Event);
    if (FHideSelection)
        viewport()->update();
}

void TCustomRichEdit2::changeEvent(QEvent *Event)
{
    // The text edit would make every font the control gets, its parent's too, the document's
    // default; here only a font set on the control itself becomes the default character format.
    if (Event->type() == QEvent::FontChange || Event->type() == QEvent::ApplicationFontChange) {
        // Passes over QTextEdit's own font handling but still lets the scroll area see the event.
        QAbstractScrollArea::changeEvent(Event);
        if (Event->type() == QEvent::FontChange && testAttribute(Qt::WA_SetFont))
            FDefAttributes->Assign(font());
        else
            document()->setDefaultFont(FDefaultFormat.font());
        return;
    }
    QTextEdit::changeEvent(Event);
}

void TCustomRichEdit2::Clear()
{
    clear();
    // An emptied control counts as unchanged, so the clearing itself does not look like an edit.
    document()->setModified(false);
}

// The lower end of the selection, whichever way it was drawn, and the caret position when nothing
// is selected.
int32_t TCustomRichEdit2::SelStart() const
{
    return textCursor().selectionStart();
}

// Drops any selection, so a range is set by calling this first and SetSelLength afterwards.
void TCustomRichEdit2::SetSelStart(int32_t Value)
{
    QTextCursor c = textCursor();
    c.setPosition(std::clamp(Value, 0, document()->characterCount() - 1));
    setTextCursor(c);
}

int32_t TCustomRichEdit2::SelLength() const
{
    const QTextCursor c = textCursor();
    return c.selectionEnd() - c.selectionStart();
}

// Keeps the start and moves the end, with the caret at the end. With 10 characters and a start of
// 7, a Value of 5 selects only the remaining 3; a negative one selects nothing.
void TCustomRichEdit2::SetSelLength(int32_t Value)
{
    QTextCursor c = textCursor();
    const int start = c.selectionStart();
    const int last = document()->characterCount() - 1;
    c.setPosition(start);
    c.setPosition(std::clamp(start + std::max(Value, 0), 0, last), QTextCursor::KeepAnchor);
    setTextCursor(c);
    ensureCursorVisible();
}

QString TCustomRichEdit2::SelText() const
{
    QString s = textCursor().selectedText();
    // Qt separates paragraphs in a selection with U+2029. One character replaces one, so the
    // length still agrees with SelLength.
    s.replace(QChar::ParagraphSeparator, QChar(u'\r'));
    return s;
}

// Replaces the selection. RTF is recognised but reduced to its plain text, which takes the format
// of the place where it goes in. If the RTF cannot be read, Value is inserted as it stands.
void TCustomRichEdit2::SetSelText(const QString &Value)
{
    QTextCursor c = textCursor();
    if (!ProtectChangeAllowed(c.selectionStart(), c.selectionEnd()))
        return;
    QString text = Value;
    const QByteArray bytes = StringToAnsi(Value);
    if (LooksLikeRtf(bytes)) {
        QTextDocument piece;
        if (ReadRtfIntoDocument(bytes, piece, FScreenLogPixels)) {
            text = piece.toPlainText();
            // The reader ends the piece with a paragraph that the platform control did not insert.
            if (text.endsWith(QChar(u'\n')))
                text.chop(1);
        }
    }
    text = FitToLimit(text);
    QTextCharFormat format = c.charFormat();
    if (c.hasSelection()) {
        QTextCursor first(document());
        // charFormat describes the character before the cursor, so one position past the start
        // gives the format of the first character selected.
        first.setPosition(c.selectionStart() + 1);
        format = first.charFormat();
    }
    // Removing and inserting form one undo step.
    c.beginEditBlock();
    c.removeSelectedText();
    c.insertText(text, format);
    c.endEditBlock();
    setTextCursor(c);
}

// BufSize counts char16_t units including the closing zero: a size of 5 takes 4 characters of
// "ABCDEF" and returns 4. Without a buffer or with no room nothing is written, not even the zero.
int32_t TCustomRichEdit2::GetSelTextBuf(char16_t *Buffer, int32_t BufSize) const
{
    if (!Buffer || BufSize <= 0)
        return 0;
    const QString text = SelText();
    const int32_t count = int32_t(std::min<qsizetype>(text.size(), BufSize - 1));
    std::copy_n(text.utf16(), count, Buffer);
    Buffer[count] = 0;
    return count;
}

// Pixels within the viewport, not line and column; SetCaretPos takes the same coordinates and goes
// to the nearest text position.
QPoint TCustomRichEdit2::CaretPos() const
{
    return cursorRect().topLeft();
}

void TCustomRichEdit2::SetCaretPos(const QPoint &Value)
{
    setTextCursor(cursorForPosition(Value));
}

// Calls GetAttributes before each handover. It is the same object every time, so a reference kept
// from an earlier call changes along with it.
TTextAttributes2 &TCustomRichEdit2::SelAttributes()
{
    FSelAttributes->GetAttributes();
    return *FSelAttributes;
}

TTextAttributes2 &TCustomRichEdit2::DefAttributes()
{
    FDefAttributes->GetAttributes();
    return *FDefAttributes;
}

TParaAttributes2 &TCustomRichEdit2::Paragraph()
{
    FParagraph->GetAttributes();
    return *FParagraph;
}

// An inch has 1440 twips, so at 96 pixels per inch 720 twips are 48 pixels. The units reuPixel and
// reuMM both yield pixels here.
int32_t TCustomRichEdit2::TwipsToUnits(int32_t Value) const
{
    switch (FUnits) {
    case reuTwips:
        return Value;
    case reuPixel:
    case reuMM:
    default:
        return static_cast<int32_t>(std::lround(Value / 1440.0 * FScreenLogPixels));
    }
}

// Undoes TwipsToUnits except for rounding: at 96 pixels per inch 100 twips become 7 pixels, and
// those become 105 twips.
int32_t TCustomRichEdit2::UnitsToTwips(int32_t Value) const
{
    if (FUnits == reuTwips)
        return Value;
    return static_cast<int32_t>(std::lround(static_cast<double>(Value) / FScreenLogPixels * 1440.0));
}

// Zero or less selects the default of 65536. Text already in the document is not shortened.
void TCustomRichEdit2::SetTextLimit(int32_t Value)
{
    FTextLimit = Value > 0 ? Value : 65536;
}

// Leaves out the closing paragraph mark, which every document has; the breaks between paragraphs
// count one each.
int32_t TCustomRichEdit2::TextLength() const
{
    return document()->characterCount() - 1;
}

// The selection counts as free because new text replaces it: limit 100, length 95 and 10 selected
// leave 15. Text already over the limit gives 0, not a negative number.
int32_t TCustomRichEdit2::TextRoom() const
{
    return std::max(0, FTextLimit - (TextLength() - SelLength()));
}

QString TCustomRichEdit2::FitToLimit(const QString &Text) const
{
    qsizetype room = TextRoom();
    if (Text.size() <= room)
        return Text;
    // A character outside the basic plane takes two units. If the cut fell between them, half a
    // character would remain, so the first half goes as well.
    if (room > 0 && Text.at(room - 1).isHighSurrogate())
        --room;
    return Text.left(room);
}

void TCustomRichEdit2::LoadFromBytes(const QByteArray &Bytes)
{
    SetTextLimit(LoadedTextLimit);
    // The state is remembered and put back below, so blocked or unblocked signals are the same
    // after loading as before, whichever reader ran.
    const bool wasBlocked = document()->signalsBlocked();
    if (!FPlainText && ReadRtfIntoDocument(Bytes, *document(), FScreenLogPixels)) {
        // loaded as RTF
    } else {
        ReadPlainIntoDocument(DecodeText(Bytes), *document());
    }
    document()->blockSignals(wasBlocked);
    // A fresh cursor stands at the start of the document, so no position from the previous content
    // survives.
    QTextCursor c(document());
    setTextCursor(c);
    AdjustInsertFormat();
}

// Plain text is written in ANSI with CR LF line ends. Otherwise the whole document becomes RTF,
// with FDefaultFormat handed to the writer.
QByteArray TCustomRichEdit2::SaveToBytes() const
{
    if (FPlainText) {
        QString text = document()->toPlainText();
        text.replace(QChar(u'\n'), QStringLiteral("\r\n"));
        return StringToAnsi(text);
    }
    return WriteDocumentRtf(*document(), FDefaultFormat);
}

// Connected to two signals, so one step that changes both cursor and selection can call the
// handler more than once.
void TCustomRichEdit2::SelectionChange()
{
    if (OnSelectionChange)
        OnSelectionChange(this);
}

// Start is included and End is not. A protected fragment at 5 with length 3 covers 5 to 7, so the
// range 7 to 8 touches it and 8 to 9 does not.
bool TCustomRichEdit2::RangeProtected(int32_t Start, int32_t End) const
{
    for (QTextBlock block = document()->findBlock(Start); block.isValid() && block.position() < End;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (f.position() < End && f.position() + f.length() > Start && IsProtected(f.charFormat()))
                return true;
        }
    }
    return false;
}

bool TCustomRichEdit2::ProtectChangeAllowed(int32_t Start, int32_t End)
{
    bool touched = false;
    if (End > Start) {
        touched = RangeProtected(Start, End);
    } else {
        // Typing counts as protected inside a protected stretch, or in a protected format set on
        // purpose; at the end of a placeholder the new text simply goes without it.
        const bool before = Start > 0 && RangeProtected(Start - 1, Start);
        const bool after = RangeProtected(Start, Start + 1);
        // With 5 to 7 protected, a caret at 6 is inside and counts. At 8 only the character before
        // is protected, so typing is free. At 5 the current character format decides.
        touched = (before && after) || (!before && IsProtected(textCursor().charFormat()));
    }
    if (!touched)
        return true;
    // Refusal is the default: without a handler protected text cannot be changed, and a handler
    // has to set allow itself.
    bool allow = false;
    if (OnProtectChange)
        OnProtectChange(this, Start, End, allow);
    return allow;
}

void TCustomRichEdit2::AdjustInsertFormat()
{
    QTextCursor c = textCursor();
    if (c.hasSelection())
        return;
    const int pos = c.position();
    // Acts only when the caret stands directly behind a protected stretch and not within it.
    if (pos == 0 || !RangeProtected(pos - 1, pos) || RangeProtected(pos, pos + 1))
        return;
    QTextCharFormat f = c.charFormat();
    // Protection and underline would otherwise carry over to the text typed next. The other
    // properties, such as font and size, are kept.
    f.setProperty(rpProtected, false);
    f.setFontUnderline(false);
    f.setUnderlineStyle(QTextCharFormat::NoUnderline);
    // This runs while a cursor change is being handled. Blocking the signals keeps the new format
    // from setting off further reports.
    const bool blocked = blockSignals(true);
    setCurrentCharFormat(f);
    blockSignals(blocked);
}

void TCustomRichEdit2::keyPressEvent(QKeyEvent *Event)
{
    const QTextCursor c = textCursor();
    // Start and end become the range the key would change, so protection can be checked before the
    // text edit acts.
    int start = c.selectionStart();
    int end = c.selectionEnd();
    bool edits = false;
    if (Event->matches(QKeySequence::Cut) || Event->matches(QKeySequence::Paste)) {
        edits = true;
    } else if (Event->key() == Qt::Key_Backspace) {
        edits = true;
        if (start == end && start > 0)
            --start;
    } else if (Event->key() == Qt::Key_Delete) {
        edits = true;
        if (start == end)
            ++end;
    } else if (Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter) {
        edits = true;
    } else if (!Event->text().isEmpty() && Event->text().at(0).isPrint() &&
               !(Event->modifiers() & Qt::ControlModifier)) {
        edits = true;
    }
    if (edits && !ProtectChangeAllowed(start, end)) {
        // Accepted although nothing happens, so the refused key does not travel on to the parent
        // widget.
        Event->accept();
        return;
    }
    // A character typed or a line broken beyond the text limit is refused.
    const bool adds = Event->key() == Qt::Key_Return || Event->key() == Qt::Key_Enter ||
                      (!Event->text().isEmpty() && Event->text().at(0).isPrint() &&
                       !(Event->modifiers() & Qt::ControlModifier));
    // At least one character is needed even if the key carries no text. TextRoom counts the
    // selection as free, so typing over selected text still works at the limit.
    if (adds && TextRoom() < std::max<qsizetype>(1, Event->text().size())) {
        QApplication::beep();
        Event->accept();
        return;
    }
    QTextEdit::keyPressEvent(Event);
}

void TCustomRichEdit2::inputMethodEvent(QInputMethodEvent *Event)
{
    // Composed text arrives here and not as key presses, so protection and limit are checked
    // again. Events that only show the composition in progress pass unchecked.
    if (!Event->commitString().isEmpty()) {
        const QTextCursor c = textCursor();
        if (!ProtectChangeAllowed(c.selectionStart(), c.selectionEnd())) {
            Event->accept();
            return;
        }
        const QString fitting = FitToLimit(Event->commitString());
        if (fitting.size() < Event->commitString().size()) {
            // Carries over the composition text, its attributes and the replaced range; only the
            // committed text is shortened.
            QInputMethodEvent cut(Event->preeditString(), Event->attributes());
            cut.setCommitString(fitting, Event->replacementStart(), Event->replacementLength());
            QTextEdit::inputMethodEvent(&cut);
            return;
        }
    }
    QTextEdit::inputMethodEvent(Event);
}

bool TCustomRichEdit2::canInsertFromMimeData(const QMimeData *Source) const
{
    return Source->hasText() || QTextEdit::canInsertFromMimeData(Source);
}

// Only text is inserted, so formats and pictures on the clipboard are left behind. Text that fits
// in part goes in shortened, and the beep sounds only when none of it fits.
void TCustomRichEdit2::insertFromMimeData(const QMimeData *Source)
{
    const QTextCursor c = textCursor();
    if (!ProtectChangeAllowed(c.selectionStart(), c.selectionEnd()))
        return;
    // Pasted text takes the format at the caret, as plain text does in the platform control;
    // what goes beyond the text limit is left out.
    if (Source->hasText()) {
        // Each line end, also a two-character CR LF, takes one character of the room.
        const QString pasted = WithLineFeeds(Source->text());
        const QString text = FitToLimit(pasted);
        if (text.isEmpty() && !pasted.isEmpty())
            QApplication::beep();
        else
            insertPlainText(text);
    }
}

void TCustomRichEdit2::dropEvent(QDropEvent *Event)
{
    // Moving text within the control also takes it away from where it was.
    const QTextCursor c = textCursor();
    if (Event->source() == this && c.hasSelection() &&
        !ProtectChangeAllowed(c.selectionStart(), c.selectionEnd())) {
        Event->ignore();
        return;
    }
    QTextEdit::dropEvent(Event);
}

// ---- TMyRichEdit ----

TMyRichEdit::TMyRichEdit(QWidget *AOwner) : TCustomRichEdit2(AOwner)
{
    CreateDefaultPopup();
}

TMyRichEdit::~TMyRichEdit()
{
    // Cuts the link from the other side, so the format control is not left associated with an
    // editor that no longer exists.
    if (FRichParaFormat)
        FRichParaFormat->SetAssociate(nullptr);
}

// Switches plain text off for the moment so that SaveToBytes writes RTF, then restores the
// setting. The casts are needed because the method is const while the setter is not.
QByteArray TMyRichEdit::FormatedText() const
{
    const bool plain = PlainText();
    const_cast<TMyRichEdit *>(this)->SetPlainText(false);
    QByteArray rtf = SaveToBytes();
    const_cast<TMyRichEdit *>(this)->SetPlainText(plain);
    return rtf;
}

void TMyRichEdit::SetFormatedText(const QByteArray &Value)
{
    const bool plain = PlainText();
    // With plain text set, LoadFromBytes would skip the RTF reader and show the markup as text.
    SetPlainText(false);
    LoadFromBytes(Value);
    SetPlainText(plain);
    // Undo must not lead back to the content before loading.
    document()->clearUndoRedoStacks();
}

// NewWidth is the width for the text alone, in millimetres with reuMM and otherwise in pixels. At
// 96 pixels per inch 50 mm come to 188.98, rounded up to 189, so that a line is not cut short.
void TMyRichEdit::ChangeClientWidth(double NewWidth)
{
    int pixels = static_cast<int>(std::ceil(NewWidth));
    if (Units() == reuMM)
        pixels = static_cast<int>(std::ceil(NewWidth * ScreenLogPixels() / 25.4));
    // Until the editor has been laid out once its viewport keeps a stale size: the border comes
    // from the frame and the scroll bar that is always there.
    const int scrollBar =
        verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn ? verticalScrollBar()->sizeHint().width() : 0;
    const int frame = width() - contentsRect().width() + scrollBar;
    // The 2 extra pixels match the document margin of 1 on each side set in the base constructor.
    const int textWidth = pixels + 2;
    resize(textWidth + frame, height());
    if (FRichParaFormat)
        FRichParaFormat->SetTextWidth(textWidth);
}

void TMyRichEdit::SetTransparent(bool Value)
{
    setAttribute(Qt::WA_TranslucentBackground, Value);
    viewport()->setAutoFillBackground(!Value);
    setFrameShape(Value ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TMyRichEdit::SelectionChange()
{
    // The base runs first, so OnSelectionChange has been called before the format control is told
    // to redraw.
    TCustomRichEdit2::SelectionChange();
    if (FRichParaFormat)
        FRichParaFormat->update();
}

void TMyRichEdit::keyPressEvent(QKeyEvent *Event)
{
    // Ctrl and minus insert a soft hyphen, U+00AD, which shows only where a line breaks at it.
    // This comes before the base handler, which does not treat Ctrl combinations as typed text.
    if ((Event->modifiers() & Qt::ControlModifier) &&
        (Event->key() == Qt::Key_Minus || Event->text() == u"-")) {
        const QTextCursor c = textCursor();
        if (ProtectChangeAllowed(c.selectionStart(), c.selectionEnd()))
            insertPlainText(QString(QChar(0xAD)));
        // The key counts as handled even if protection refused the hyphen.
        Event->accept();
        return;
    }
    TCustomRichEdit2::keyPressEvent(Event);
}

void TMyRichEdit::CreateDefaultPopup()
{
    // The control is the parent and deletes the menu with itself. The actions are kept in members
    // so that UpdatePopupItems can switch them.
    FDefaultPopup = new QMenu(this);
    FDefaultPopup->setObjectName(QStringLiteral("RichEditDefaultPopup"));
    FMIUndo = FDefaultPopup->addAction(QStringLiteral("&Rückgängig"), this, [this] { undo(); });
    FDefaultPopup->addSeparator();
    FMICut = FDefaultPopup->addAction(QStringLiteral("&Auschneiden"), this, [this] {
        // The menu does not pass through keyPressEvent, so cutting and deleting check protection
        // themselves. Pasting needs no check here because insertFromMimeData makes it.
        const QTextCursor c = textCursor();
        if (ProtectChangeAllowed(c.selectionStart(), c.selectionEnd()))
            cut();
    });
    FMICopy = FDefaultPopup->addAction(QStringLiteral("&Kopieren"), this, [this] { copy(); });
    FMIPaste = FDefaultPopup->addAction(QStringLiteral("&Einfügen"), this, [this] { paste(); });
    FMIDelete = FDefaultPopup->addAction(QStringLiteral("&Löschen"), this, [this] {
        QTextCursor c = textCursor();
        if (ProtectChangeAllowed(c.selectionStart(), c.selectionEnd()))
            c.removeSelectedText();
    });
    FDefaultPopup->addSeparator();
    FMISelAll = FDefaultPopup->addAction(QStringLiteral("Alles &markieren"), this, [this] { selectAll(); });
}

void TMyRichEdit::UpdatePopupItems()
{
    const bool hasSelection = textCursor().hasSelection();
    FMIUndo->setEnabled(document()->isUndoAvailable());
    FMICut->setEnabled(hasSelection);
    FMICopy->setEnabled(hasSelection);
    FMIDelete->setEnabled(hasSelection);
    const QMimeData *clip = QApplication::clipboard()->mimeData();
    // Offered only for text, the one kind of content that insertFromMimeData takes. The clipboard
    // may return no data at all, hence the test for null.
    FMIPaste->setEnabled(clip && clip->hasText());
    FMISelAll->setEnabled(!document()->isEmpty());
}

void TMyRichEdit::contextMenuEvent(QContextMenuEvent *Event)
{
    // The items are brought up to date just before the menu opens, as nothing else keeps them
    // current. The menu replaces the standard one of QTextEdit.
    UpdatePopupItems();
    FDefaultPopup->popup(Event->globalPos());
    Event->accept();
}
