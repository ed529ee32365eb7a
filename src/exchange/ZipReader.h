#pragma once

// A ZIP archive read from memory (texture packages). Only what the caller asks for is inflated,
// and an entry's bytes are handed over in pieces, so nothing larger than one piece is held.

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

struct zip;

// What the central directory says of one entry.
struct TZipEntryInfo
{
    // As stored, "/" separating folders; a name that is no valid UTF-8 is read as code page 437.
    QString Name;
    int64_t Size = 0;
    int64_t CompressedSize = 0;
    bool Encrypted = false;
    // A symbolic link or another entry that is no plain file or folder by its stored file mode.
    bool SpecialFile = false;
    // The name ends with "/".
    bool Folder = false;
};

class TZipReader
{
public:
    TZipReader();
    TZipReader(const TZipReader &) = delete;
    TZipReader &operator=(const TZipReader &) = delete;
    ~TZipReader();

    // False when Bytes are no readable archive (also a truncated one, or one whose central
    // directory disagrees with its local headers). The bytes are shared, not copied.
    bool Open(const QByteArray &Bytes);
    bool IsOpen() const { return FZip != nullptr; }
    int32_t Count() const { return FCount; }
    // Index in 0 .. Count - 1; false when the directory entry cannot be read.
    bool Entry(int32_t Index, TZipEntryInfo &Info) const;
    // Inflates the entry to its end and hands the bytes to Sink in pieces. False when the entry
    // cannot be opened (encrypted, unknown method), when its data is damaged (CRC or length
    // differ from the directory), when more than MaxBytes arrive, or when Sink answers false.
    bool ReadEntry(int32_t Index, int64_t MaxBytes, const std::function<bool(const char *, int64_t)> &Sink);

private:
    void Close();

    QByteArray FBytes;
    zip *FZip = nullptr;
    int32_t FCount = 0;
};
