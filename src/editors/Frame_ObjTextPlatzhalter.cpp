// The data placeholders of the text field frame's rich edit: inserted whole from the menus,
// underlined and protected, and removed or replaced only as a whole.

#include "Frame_ObjText.h"

#include "CZN_Daten.h"
#include "CZN_DatenRichEdit.h"
#include "MyRichEdit.h"
#include "RichEditRtf.h"

#include <QKeyEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace {

// These two characters bound a placeholder in the text, and the range checks below find its ends
// by them alone. The protected property is what tells a real placeholder from the same characters
// typed by hand.
constexpr QChar PlatzhalterAnfang(0x00BB);
constexpr QChar PlatzhalterEnde(0x00AB);

// Backspace, Return and Tab also deliver a text, but a control character, which isPrint() turns
// down. Combinations with Ctrl do not count as typing.
bool IsTypedText(const QKeyEvent *Key)
{
    return !Key->text().isEmpty() && Key->text().at(0).isPrint() && !(Key->modifiers() & Qt::ControlModifier);
}

// Only these keys can lead to a replacement in RETextKeyPress. For the others, such as the arrow
// keys, it returns false, apart from Ctrl+Z, which it handles earlier.
bool IsEditingKey(const QKeyEvent *Key)
{
    return Key->key() == Qt::Key_Backspace || Key->key() == Qt::Key_Delete || Key->key() == Qt::Key_Return ||
           Key->key() == Qt::Key_Enter || IsTypedText(Key);
}

} // namespace

QChar TFraObjText::CharAt(int32_t Pos) const
{
    return REText->document()->characterAt(Pos);
}

// Looks through the fragments of the block around Pos. A position before the text, on a block's
// end or behind the text lies in no fragment and counts as unprotected, so callers may pass caret
// - 1 even at the start.
bool TFraObjText::CharProtected(int32_t Pos) const
{
    if (Pos < 0)
        return false;
    const QTextBlock block = REText->document()->findBlock(Pos);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (f.position() <= Pos && Pos < f.position() + f.length())
            return f.charFormat().boolProperty(rpProtected);
    }
    return false;
}

// Only the length and the two ends are checked, so a range from the start of one placeholder to
// the end of a later one passes too: in "»A« »B«" the range 0 to 7 does.
bool TFraObjText::WholePlatzhalter(int32_t Start, int32_t End) const
{
    return End - Start >= 2 && CharAt(Start) == PlatzhalterAnfang && CharAt(End - 1) == PlatzhalterEnde;
}

// FUpdating lets the frame's own changes through while it fills the editor or inserts text.
bool TFraObjText::ProtectedChangeAllowed(int32_t Start, int32_t End) const
{
    return (Start == 0 && End == 0) || FUpdating || WholePlatzhalter(Start, End);
}

bool TFraObjText::EditAllowed(int32_t Start, int32_t End) const
{
    // A bare caret is inside a placeholder when both neighbours are protected, except between "«"
    // and "»" of two adjacent ones, where inserting harms neither.
    if (Start == End)
        return !(CharProtected(Start - 1) && CharProtected(Start) && CharAt(Start) != PlatzhalterAnfang);
    // A single protected character is enough to demand that the range begins and ends with the
    // placeholder marks.
    for (int32_t pos = Start; pos < End; ++pos)
        if (CharProtected(pos))
            return WholePlatzhalter(Start, End);
    return true;
}

bool TFraObjText::PlatzhalterAt(int32_t Pos, int32_t &Start, int32_t &End) const
{
    // The result is used as document positions, which relies on the plain text having one
    // character for each position.
    const QString text = REText->toPlainText();
    const qsizetype anfang = text.lastIndexOf(PlatzhalterAnfang, Pos);
    if (anfang < 0)
        return false;
    const qsizetype ende = text.indexOf(PlatzhalterEnde, anfang + 1);
    // Covers both a missing "«", where ende is -1, and a placeholder that closes before Pos.
    if (ende < Pos)
        return false;
    Start = static_cast<int32_t>(anfang);
    End = static_cast<int32_t>(ende + 1);
    return true;
}

void TFraObjText::ReplaceRange(int32_t Start, int32_t End, const QString &Text, bool Mark)
{
    // One step of the control's undo, and not through its key handling, which would refuse to
    // touch protected text.
    QTextCursor c(REText->document());
    c.beginEditBlock();
    c.setPosition(Start);
    c.setPosition(End, QTextCursor::KeepAnchor);
    c.removeSelectedText();
    // Both properties are set outright, because the format at the cursor may come from a
    // placeholder next to it and would pass its protection and underline on to plain text.
    QTextCharFormat f = c.charFormat();
    f.setProperty(rpProtected, Mark);
    f.setFontUnderline(Mark);
    if (Text == QStringLiteral("\r"))
        c.insertBlock();
    else if (!Text.isEmpty())
        c.insertText(Text, f);
    c.endEditBlock();
    // The caret now stands behind the inserted text and would take over its format, so the typing
    // style has to be cleared after this and not before.
    REText->setTextCursor(c);
    ClearTypingStyle();
}

void TFraObjText::ClearTypingStyle()
{
    QTextCharFormat f = REText->currentCharFormat();
    f.setProperty(rpProtected, false);
    f.setFontUnderline(false);
    REText->setCurrentCharFormat(f);
}

void TFraObjText::InsertPlatzhalter(int Tag)
{
    if (!FFeld)
        return;
    const QTextCursor c = REText->textCursor();
    if (!EditAllowed(c.selectionStart(), c.selectionEnd()))
        return;
    ReplaceRange(c.selectionStart(), c.selectionEnd(), DatenPlatzhalter(Tag), true);
    REText->setFocus();
}

bool TFraObjText::RETextKeyPress(QKeyEvent *Key)
{
    if ((Key->modifiers() & Qt::ControlModifier) && Key->key() == Qt::Key_Z &&
        !(Key->modifiers() & Qt::ShiftModifier)) {
        // The control's undo does not know about protection: the placeholders get it again, in
        // the same step, so that the next undo goes further back.
        REText->undo();
        // Kept so that the caret ends where the undo left it, whatever the marking does to the
        // cursor. A selection is not restored.
        const int32_t caret = REText->textCursor().selectionEnd();
        QTextCursor join(REText->document());
        join.joinPreviousEditBlock();
        ProtectDatenPlatzhalter(*REText);
        join.endEditBlock();
        QTextCursor c = REText->textCursor();
        c.setPosition(caret);
        REText->setTextCursor(c);
        return true;
    }
    if (!IsEditingKey(Key))
        return false;
    const QTextCursor c = REText->textCursor();
    const int32_t pos = c.position();
    // Return becomes "\r", which ReplaceRange turns into a new block. Backspace and Delete leave
    // this empty.
    const QString typed = Key->key() == Qt::Key_Return || Key->key() == Qt::Key_Enter ? QStringLiteral("\r")
                          : IsTypedText(Key)                                        ? Key->text()
                                                                                    : QString();
    int32_t start = c.selectionStart();
    int32_t end = c.selectionEnd();
    // In "Hallo »Name«!" the placeholder covers 6 to 12. Backspace with the caret at 12 finds
    // position 11 protected, PlatzhalterAt widens the range to 6..12, and "Hallo !" remains.
    // Delete at 6 does the same through the character behind the caret.
    if (!c.hasSelection()) {
        if (Key->key() == Qt::Key_Backspace && CharProtected(pos - 1)) {
            if (!PlatzhalterAt(pos - 1, start, end))
                return false;
        } else if (Key->key() == Qt::Key_Delete && CharProtected(pos)) {
            if (!PlatzhalterAt(pos, start, end))
                return false;
        } else if (!typed.isEmpty() && CharAt(pos) == PlatzhalterAnfang && CharProtected(pos)) {
            // Typed right before a placeholder: plain text, also right behind another one.
        } else {
            return false;
        }
    } else if (!WholePlatzhalter(start, end)) {
        // Plain text goes the control's way; a cut into a placeholder is refused there.
        return false;
    }
    const bool removes = Key->key() == Qt::Key_Backspace || Key->key() == Qt::Key_Delete;
    ReplaceRange(start, end, removes ? QString() : typed, false);
    return true;
}
