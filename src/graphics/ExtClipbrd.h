#pragma once

// The clipboard as the editing code sees it: text, a bitmap, raw buffers of the program's
// own formats, and the files that a file manager copies. Formats are numbered as the stored
// documents and callers know them; the program's own formats travel under MIME types of
// their own, files as a URI list. Main thread only; needs a running QGuiApplication.

#include "Exceptions.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QMimeData;
class TMemoryStream;

// The standard formats the program uses.
constexpr uint16_t CF_TEXT = 1;
constexpr uint16_t CF_BITMAP = 2;
constexpr uint16_t CF_METAFILEPICT = 3;
constexpr uint16_t CF_UNICODETEXT = 13;
constexpr uint16_t CF_HDROP = 15;

// Raised when there is no clipboard to open.
class EClipboardError : public Exception
{
public:
    using Exception::Exception;
};

// The number of a named format of the program's own; the same name always gives the same
// number (names compare without regard to case). An empty name gives 0.
uint16_t RegisterClipboardFormat(const QString &Name);
// The MIME type a format travels under; empty for a number that is neither standard nor
// registered.
QString ClipboardFormatMimeType(uint16_t Format);

class TExtClipboard
{
public:
    TExtClipboard();
    ~TExtClipboard();
    TExtClipboard(const TExtClipboard &) = delete;
    TExtClipboard &operator=(const TExtClipboard &) = delete;

    // Between Open and the matching Close, the first write empties the clipboard and every
    // further write adds a format; the clipboard sees the result at the last Close.
    void Open();
    void Close();
    void Clear();

    bool HasFormat(uint16_t Format) const;
    QString AsText() const;
    void SetAsText(const QString &Text);
    // Null when the clipboard holds no bitmap.
    QImage Image() const;
    void SetImage(const QImage &Image);

    // Adds a format without emptying the clipboard, so that several formats go together.
    void AddBuffer(uint16_t Format, const void *Buffer, int32_t Size);
    // Empties the clipboard first (unless an open bracket has already done so).
    void SetMemoryStream(uint16_t Format, const TMemoryStream &MemStream);
    // The stream is emptied; false when the format is absent, else it holds the data, whatever
    // its size, with its position at 0.
    bool GetMemoryStream(uint16_t Format, TMemoryStream &MemStream) const;

    // Local files in the order of the list; with two or more, the first goes to the end.
    void ReadDroppedFiles(QStringList &List) const;
    static bool IsGraphicFile(const QString &FileName);
    static bool IsMetaFile(const QString &FileName);
    bool GetGraphicFiles(QStringList &Files) const;
    bool GetMetaFiles(QStringList &Files) const;
    bool HasGraphic() const;
    // FileCount is 0 with a bitmap on the clipboard, else the number of picture files.
    bool HasGraphic(int32_t &FileCount) const;
    bool HasMetafile() const;
    bool HasMetafile(int32_t &FileCount) const;

private:
    // The data reads look at: what an open bracket has built, else the clipboard's.
    const QMimeData *Current() const;
    // The data a write goes into; empties it on the first write of an open bracket.
    QMimeData &Adding(bool Empty);
    void SetFormatData(uint16_t Format, const QByteArray &Bytes);

    int32_t FOpenRefCount = 0;
    bool FEmptied = false;
    std::unique_ptr<QMimeData> FPending;
};

// The program's one clipboard object, made on first use.
TExtClipboard *ExtClipboard();
// Frees it at shut-down; a later use makes a new one.
void DoneExtClipboard();
