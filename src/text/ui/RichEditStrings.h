#pragma once

// The lines (paragraphs) of a rich edit as a string list.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TCustomRichEdit2;
class TStream;

// The encoding of plain text in a stream. teNone: on loading the byte-order mark decides (ANSI
// without one), on saving ANSI without a mark.
enum TTextEncoding : uint8_t { teNone, teANSI, teUTF8, teUnicode, teBigEndianUnicode };

// Turns the bytes of a stream into what the control reads, and back. The plain conversion passes
// them unchanged.
class TConversion
{
public:
    virtual ~TConversion() = default;
    // The rest of Stream, from its position.
    virtual QByteArray ConvertRead(TStream &Stream);
    // All of Bytes into Stream; false when not all were written.
    virtual bool ConvertWrite(TStream &Stream, const QByteArray &Bytes);
};

using TConversionClass = std::function<std::unique_ptr<TConversion>()>;

class TRichEditStrings
{
public:
    explicit TRichEditStrings(TCustomRichEdit2 *RichEdit) : FRichEdit(RichEdit) {}

    TCustomRichEdit2 *RichEdit() const { return FRichEdit; }
    // The paragraphs; an empty last one does not count.
    int32_t Count() const;
    QString Get(int32_t Index) const;
    void Put(int32_t Index, const QString &S);
    // Before line Index; at Count a new last line. Raises EOutOfResources when Index is beyond.
    void Insert(int32_t Index, const QString &S);
    void Add(const QString &S) { Insert(Count(), S); }
    void AddStrings(const QStringList &Strings);
    void Delete(int32_t Index);
    void Clear();
    QString Text() const;
    void SetText(const QString &Text);

    // While locked the control does not repaint; the last EndUpdate repaints it and announces a
    // text change.
    void BeginUpdate();
    void EndUpdate();
    int32_t UpdateCount() const { return FUpdateCount; }

    // Streamed as plain text instead of RTF.
    bool PlainText() const;
    void SetPlainText(bool Value);
    // The encoding of the last load.
    TTextEncoding Encoding() const { return FEncoding; }
    // Text is saved after its encoding's byte-order mark; a load sets it to whether one was there.
    bool WriteBOM() const { return FWriteBOM; }
    void SetWriteBOM(bool Value) { FWriteBOM = Value; }
    TConversion *Converter() const { return FConverter.get(); }

    // The content from Stream's position: RTF, else (or with PlainText) text in Encoding. Raises
    // EOutOfResources "Stream konnte nicht geladen werden" when neither can be read.
    void LoadFromStream(TStream &Stream, TTextEncoding Encoding = teNone);
    // The content as RTF, or with PlainText as text in Encoding after its byte-order mark. Raises
    // EOutOfResources "Stream konnte nicht gespeichert werden" when the stream takes not all.
    void SaveToStream(TStream &Stream, TTextEncoding Encoding = teNone) const;
    // As the stream operations, through the converter registered for the file's extension.
    void LoadFromFile(const QString &FileName, TTextEncoding Encoding = teNone);
    void SaveToFile(const QString &FileName, TTextEncoding Encoding = teNone);

    // Adds a converter for a file extension (without the dot; any case). "txt" and "rtf" are
    // there from the start, with the plain conversion.
    static void RegisterConversionFormat(const QString &AExtension, TConversionClass AConversionClass);

private:
    void ChooseConverter(const QString &FileName);
    // A new instance of the control's default conversion (the plain one when it makes none).
    std::unique_ptr<TConversion> DefaultConversion() const;

    TCustomRichEdit2 *FRichEdit;
    int32_t FUpdateCount = 0;
    TTextEncoding FEncoding = teNone;
    bool FWriteBOM = true;
    std::unique_ptr<TConversion> FConverter;
};
