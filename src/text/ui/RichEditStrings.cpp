// Line access to a rich edit.

#include "RichEditStrings.h"

#include "MyRichEdit.h"

#include "Exceptions.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

int32_t TRichEditStrings::Count() const
{
    const QTextDocument *doc = FRichEdit->document();
    int32_t count = doc->blockCount();
    if (doc->lastBlock().text().isEmpty())
        --count;
    return count;
}

QString TRichEditStrings::Get(int32_t Index) const
{
    if (Index < 0 || Index >= Count())
        return QString();
    return FRichEdit->document()->findBlockByNumber(Index).text().left(4096);
}

void TRichEditStrings::Put(int32_t Index, const QString &S)
{
    if (Index < 0 || Index >= Count())
        return;
    QTextCursor c(FRichEdit->document()->findBlockByNumber(Index));
    c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    c.insertText(S);
}

void TRichEditStrings::Insert(int32_t Index, const QString &S)
{
    const int32_t count = Count();
    if (Index < 0 || Index > count)
        throw EOutOfResources(QStringLiteral("Fehler beim Einfügen einer Zeile in RichEdit"));
    QTextDocument *doc = FRichEdit->document();
    if (Index < count) {
        QTextCursor c(doc->findBlockByNumber(Index));
        c.insertText(S);
        c.insertBlock();
        return;
    }
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    if (!doc->lastBlock().text().isEmpty())
        c.insertBlock();
    c.insertText(S);
}

void TRichEditStrings::AddStrings(const QStringList &Strings)
{
    const auto handler = std::exchange(FRichEdit->OnSelectionChange, nullptr);
    for (const QString &s : Strings)
        Add(s);
    FRichEdit->OnSelectionChange = handler;
}

void TRichEditStrings::Delete(int32_t Index)
{
    QTextDocument *doc = FRichEdit->document();
    if (Index < 0 || Index >= doc->blockCount())
        return;
    const QTextBlock block = doc->findBlockByNumber(Index);
    const int end = block.position() + block.length() - 1;
    QTextCursor c(doc);
    if (block.next().isValid()) {
        c.setPosition(block.position());
        c.setPosition(block.next().position(), QTextCursor::KeepAnchor);
    } else {
        // The last line goes with the break in front of it.
        c.setPosition(block.previous().isValid() ? block.position() - 1 : block.position());
        c.setPosition(end, QTextCursor::KeepAnchor);
    }
    c.removeSelectedText();
}

void TRichEditStrings::Clear()
{
    FRichEdit->Clear();
}

QString TRichEditStrings::Text() const
{
    QString text = FRichEdit->document()->toPlainText();
    text.replace(QChar(u'\n'), QStringLiteral("\r\n"));
    return text;
}

void TRichEditStrings::SetText(const QString &Text)
{
    const bool blocked = FRichEdit->blockSignals(true);
    ReadPlainIntoDocument(Text, *FRichEdit->document());
    FRichEdit->blockSignals(blocked);
}
