// Line access to a rich edit.

#include "RichEditStrings.h"

#include "MyRichEdit.h"

#include "Basics.h"
#include "Exceptions.h"
#include "RichEditRtf.h"
#include "Stream.h"
#include "WholeFile.h"

#include <QFileInfo>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <map>
#include <utility>

namespace {

const QString LoadFailed = QStringLiteral("Stream konnte nicht geladen werden");
const QString SaveFailed = QStringLiteral("Stream konnte nicht gespeichert werden");

// The table is built on first use, so a registration that runs during static initialisation still
// finds it ready. Both built-in extensions map to the plain TConversion, which passes bytes
// through unchanged.
std::map<QString, TConversionClass> &ConversionFormats()
{
    static std::map<QString, TConversionClass> formats = [] {
        std::map<QString, TConversionClass> m;
        const TConversionClass plain = [] { return std::make_unique<TConversion>(); };
        m.emplace(QStringLiteral("txt"), plain);
        m.emplace(QStringLiteral("rtf"), plain);
        return m;
    }();
    return formats;
}

// Gives an empty array for encodings without a mark, so a caller can prepend the result
// unconditionally.
QByteArray Preamble(TTextEncoding Encoding)
{
    switch (Encoding) {
    case teUTF8:
        return QByteArray("\xEF\xBB\xBF", 3);
    case teUnicode:
        return QByteArray("\xFF\xFE", 2);
    case teBigEndianUnicode:
        return QByteArray("\xFE\xFF", 2);
    default:
        return {};
    }
}

// The encoding a byte-order mark names; teNone without one.
TTextEncoding EncodingOfMark(const QByteArray &Bytes)
{
    // List only encodings that have a mark here: startsWith is true for an empty array, so any
    // other entry would match every input.
    for (const TTextEncoding e : {teUnicode, teBigEndianUnicode, teUTF8})
        if (Bytes.startsWith(Preamble(e)))
            return e;
    return teNone;
}

// Callers must still expect U+FEFF at the front of the result, since the big-endian loop keeps a
// mark as an ordinary character; LoadFromStream strips it.
QString Decode(const QByteArray &Bytes, TTextEncoding Encoding)
{
    switch (Encoding) {
    case teUTF8:
        return QString::fromUtf8(Bytes);
    case teUnicode:
        return QString::fromUtf16(reinterpret_cast<const char16_t *>(Bytes.constData()), Bytes.size() / 2);
    case teBigEndianUnicode: {
        QString s;
        s.reserve(Bytes.size() / 2);
        // The bound drops an odd last byte. The uint8_t casts keep bytes from 0x80 up from
        // sign-extending into the other half: 20 AC becomes 0x2000 | 0xAC = 0x20AC.
        for (qsizetype i = 0; i + 1 < Bytes.size(); i += 2)
            s.append(QChar(char16_t(uint8_t(Bytes[i]) << 8 | uint8_t(Bytes[i + 1]))));
        return s;
    }
    default:
        return AnsiToString(Bytes);
    }
}

// Adds no byte-order mark; SaveToStream puts that in front.
QByteArray Encode(const QString &Text, TTextEncoding Encoding)
{
    switch (Encoding) {
    case teUTF8:
        return Text.toUtf8();
    case teUnicode:
    case teBigEndianUnicode: {
        QByteArray bytes;
        bytes.reserve(Text.size() * 2);
        for (const QChar c : Text) {
            const char hi = char(c.unicode() >> 8), lo = char(c.unicode() & 0xFF);
            // U+20AC goes out as AC 20 for teUnicode and as 20 AC for big-endian.
            bytes.append(Encoding == teUnicode ? lo : hi);
            bytes.append(Encoding == teUnicode ? hi : lo);
        }
        return bytes;
    }
    default:
        return StringToAnsi(Text);
    }
}

// CR LF must be folded first, or its CR would become a second line break. "a\r\nb\rc" turns into
// "a\nb\nc" and then "a\r\nb\r\nc".
QString WithCrLf(QString Text)
{
    Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Text.replace(QChar(u'\r'), QChar(u'\n'));
    return Text.replace(QChar(u'\n'), QStringLiteral("\r\n"));
}

} // namespace

// Takes what lies between the current position and the end of the stream. The buffer starts
// uninitialised, so it is cut to the number of bytes really read; a negative size or result yields
// an empty array.
QByteArray TConversion::ConvertRead(TStream &Stream)
{
    QByteArray bytes(qsizetype(std::max<int64_t>(0, Stream.Size() - Stream.Position())), Qt::Uninitialized);
    const int64_t read = bytes.isEmpty() ? 0 : Stream.Read(bytes.data(), bytes.size());
    bytes.truncate(qsizetype(std::max<int64_t>(0, read)));
    return bytes;
}

// Empty content counts as written without touching the stream; a short write is a failure.
bool TConversion::ConvertWrite(TStream &Stream, const QByteArray &Bytes)
{
    return Bytes.isEmpty() || Stream.Write(Bytes.constData(), Bytes.size()) == Bytes.size();
}

// An empty last block is not a line: an empty document has one block and counts 0, and "a"
// followed by a break has two blocks and counts 1.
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
    // The selection stops before the paragraph break, so inserting over it replaces the text and
    // leaves the following line separate.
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
    // Before an existing line, the new text goes in at its start and the added break pushes the
    // old text down.
    if (Index < count) {
        QTextCursor c(doc->findBlockByNumber(Index));
        c.insertText(S);
        c.insertBlock();
        return;
    }
    QTextCursor c(doc);
    c.movePosition(QTextCursor::End);
    // An empty last block is filled directly; after a last line with text a break is needed first.
    // With "a" alone, Insert(1, "b") breaks and then writes "b".
    if (!doc->lastBlock().text().isEmpty())
        c.insertBlock();
    c.insertText(S);
}

void TRichEditStrings::AddStrings(const QStringList &Strings)
{
    // The handler is detached for the loop so that it does not run for the single lines added.
    const auto handler = std::exchange(FRichEdit->OnSelectionChange, nullptr);
    for (const QString &s : Strings)
        Add(s);
    FRichEdit->OnSelectionChange = handler;
}

void TRichEditStrings::Delete(int32_t Index)
{
    QTextDocument *doc = FRichEdit->document();
    // Checked against the block count and not Count(), so the empty last block can be deleted too.
    if (Index < 0 || Index >= doc->blockCount())
        return;
    const QTextBlock block = doc->findBlockByNumber(Index);
    // A block's length includes its separator, so this is the position just after its text. For
    // "ab" and "cd" the second block starts at 3 with length 3, giving end 5; deleting it selects
    // 2 to 5 and leaves "ab".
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
    // The earlier state is restored afterwards, so a block set by the caller survives.
    const bool blocked = FRichEdit->blockSignals(true);
    ReadPlainIntoDocument(Text, *FRichEdit->document());
    FRichEdit->blockSignals(blocked);
}

void TRichEditStrings::BeginUpdate()
{
    if (FUpdateCount++ == 0)
        FRichEdit->setUpdatesEnabled(false);
}

void TRichEditStrings::EndUpdate()
{
    // Ignores a call without a matching BeginUpdate, and the count cannot go below zero. Only the
    // outermost call turns painting back on and reports one change for the whole batch.
    if (FUpdateCount == 0 || --FUpdateCount > 0)
        return;
    FRichEdit->setUpdatesEnabled(true);
    FRichEdit->viewport()->update();
    if (FRichEdit->OnChange)
        FRichEdit->OnChange(FRichEdit);
}

bool TRichEditStrings::PlainText() const
{
    return FRichEdit->PlainText();
}

void TRichEditStrings::SetPlainText(bool Value)
{
    FRichEdit->SetPlainText(Value);
}

// Keys are lower case to match the lookup in ChooseConverter; registering an extension again
// replaces its converter.
void TRichEditStrings::RegisterConversionFormat(const QString &AExtension, TConversionClass AConversionClass)
{
    ConversionFormats()[AExtension.toLower()] = std::move(AConversionClass);
}

// A converter already chosen is kept, whatever the new extension. Unknown extensions use the "txt"
// entry.
void TRichEditStrings::ChooseConverter(const QString &FileName)
{
    if (FConverter)
        return;
    auto &formats = ConversionFormats();
    auto it = formats.find(QFileInfo(FileName).suffix().toLower());
    if (it == formats.end())
        it = formats.find(QStringLiteral("txt"));
    FConverter = it->second();
}

// Never returns null: a missing factory, or one that yields nothing, falls back to the
// pass-through TConversion.
std::unique_ptr<TConversion> TRichEditStrings::DefaultConversion() const
{
    const TConversionClass &make = FRichEdit->DefaultConverter();
    std::unique_ptr<TConversion> conversion = make ? make() : nullptr;
    return conversion ? std::move(conversion) : std::make_unique<TConversion>();
}

void TRichEditStrings::LoadFromStream(TStream &Stream, TTextEncoding Encoding)
{
    const int64_t start = Stream.Position();
    const std::unique_ptr<TConversion> fallback = FConverter ? nullptr : DefaultConversion();
    TConversion &converter = FConverter ? *FConverter : *fallback;
    try {
        if (!PlainText()) {
            const QByteArray rtf = converter.ConvertRead(Stream);
            if (ReadRtfIntoDocument(rtf, *FRichEdit->document(), FRichEdit->ScreenLogPixels())) {
                FRichEdit->setTextCursor(QTextCursor(FRichEdit->document()));
                FRichEdit->SetTextLimit(TCustomRichEdit2::LoadedTextLimit);
                return;
            }
            // The RTF attempt consumed the stream, so it is rewound to be read again as plain
            // text.
            Stream.Seek(start, soBeginning);
        }
        const QByteArray bytes = converter.ConvertRead(Stream);
        const TTextEncoding mark = EncodingOfMark(bytes);
        // An encoding passed in wins over the mark, and ANSI is the last resort. A file starting
        // EF BB BF loaded with teNone gives teUTF8 and sets FWriteBOM; loaded with teANSI it
        // clears FWriteBOM, as mark and encoding differ.
        const TTextEncoding encoding = Encoding != teNone ? Encoding : mark != teNone ? mark : teANSI;
        QString text = Decode(bytes, encoding);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        ReadPlainIntoDocument(WithCrLf(text), *FRichEdit->document());
        FRichEdit->setTextCursor(QTextCursor(FRichEdit->document()));
        FEncoding = encoding;
        FWriteBOM = mark != teNone && mark == encoding;
        FRichEdit->SetTextLimit(TCustomRichEdit2::LoadedTextLimit);
    } catch (const Exception &) {
        // A failure while reading plain text goes unreported; the content stays as it is.
        if (!PlainText())
            throw EOutOfResources(LoadFailed);
    }
}

void TRichEditStrings::SaveToStream(TStream &Stream, TTextEncoding Encoding) const
{
    QByteArray bytes;
    if (PlainText()) {
        const TTextEncoding encoding = Encoding != teNone ? Encoding : teANSI;
        bytes = (FWriteBOM ? Preamble(encoding) : QByteArray()) + Encode(Text(), encoding);
    } else {
        bytes = WriteDocumentRtf(*FRichEdit->document(), FRichEdit->DefaultCharFormat());
    }
    const std::unique_ptr<TConversion> fallback = FConverter ? nullptr : DefaultConversion();
    TConversion &converter = FConverter ? *FConverter : *fallback;
    bool written = false;
    // A thrown Exception and a short write both end in the same SaveFailed error below.
    try {
        written = converter.ConvertWrite(Stream, bytes);
    } catch (const Exception &) {
    }
    if (!written)
        throw EOutOfResources(SaveFailed);
}

void TRichEditStrings::LoadFromFile(const QString &FileName, TTextEncoding Encoding)
{
    ChooseConverter(FileName);
    try {
        TFileStream stream(FileName, fmOpenRead);
        LoadFromStream(stream, Encoding);
    } catch (...) {
        // Dropping the converter lets the next attempt choose by its own file's extension; after a
        // success it stays for later loads and saves.
        FConverter.reset();
        throw;
    }
}

void TRichEditStrings::SaveToFile(const QString &FileName, TTextEncoding Encoding)
{
    ChooseConverter(FileName);
    try {
        // Written beside the file and put in its place only when complete.
        TMemoryStream content;
        // Conversion runs in memory first, so a failure here leaves the target file untouched.
        SaveToStream(content, Encoding);
        if (!SaveWholeFile(FileName, content.Bytes()))
            throw EOutOfResources(SaveFailed);
    } catch (...) {
        FConverter.reset();
        throw;
    }
}
