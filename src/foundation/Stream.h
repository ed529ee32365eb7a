#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

enum TSeekOrigin : uint8_t { soBeginning, soCurrent, soEnd };

// A byte stream with a position. Read and Write move what they can and answer the byte count;
// ReadBuffer and WriteBuffer move everything or raise EReadError / EWriteError.
class TStream
{
public:
    TStream() = default;
    TStream(const TStream &) = delete;
    TStream &operator=(const TStream &) = delete;
    virtual ~TStream() = default;

protected:
    // Only a concrete stream that can hand its content over allows moving.
    TStream(TStream &&) = default;
    TStream &operator=(TStream &&) = default;

public:
    virtual int64_t Read(void *buffer, int64_t count) = 0;
    virtual int64_t Write(const void *buffer, int64_t count) = 0;
    // Answers the new position.
    virtual int64_t Seek(int64_t offset, TSeekOrigin origin) = 0;
    virtual int64_t Size() const = 0;
    virtual void SetSize(int64_t newSize) = 0;
    virtual int64_t Position() const = 0;

    void SetPosition(int64_t position) { Seek(position, soBeginning); }
    // Bytes between the position and the end; 0 when the position lies beyond the end.
    int64_t BytesLeft() const;

    void ReadBuffer(void *buffer, int64_t count);
    void WriteBuffer(const void *buffer, int64_t count);
    void WriteBuffer(const QByteArray &bytes) { WriteBuffer(bytes.constData(), bytes.size()); }

    // Copies count bytes from source's position; count 0 copies the whole source from its start.
    // Answers the bytes copied; a source that ends early raises EReadError.
    int64_t CopyFrom(TStream &source, int64_t count);
};

// A growable stream in memory. Growing fills the new bytes with zeros.
class TMemoryStream : public TStream
{
public:
    TMemoryStream() = default;
    // The moved-from stream is left empty at position 0.
    TMemoryStream(TMemoryStream &&other) noexcept;
    TMemoryStream &operator=(TMemoryStream &&other) noexcept;

    int64_t Read(void *buffer, int64_t count) override;
    int64_t Write(const void *buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() const override { return FMemory.size(); }
    void SetSize(int64_t newSize) override;
    int64_t Position() const override { return FPosition; }

    // The bytes themselves; the pointer is valid until the size changes.
    char *Memory() { return FMemory.data(); }
    const char *Memory() const { return FMemory.constData(); }
    // The whole content as a shared byte array (no copy is made).
    const QByteArray &Bytes() const { return FMemory; }

    void Clear();
    // Bytes become the whole content, the position 0; they are shared, not copied, until written.
    void LoadFromBytes(QByteArray bytes);
    void LoadFromStream(TStream &stream);
    void SaveToStream(TStream &stream) const;
    // Raises EFOpenError when the file cannot be opened, EReadError when it cannot be read.
    void LoadFromFile(const QString &fileName);
    // Writes a temporary file beside fileName and renames it over fileName, so a failed save
    // never leaves half a file. Raises EFCreateError or EWriteError.
    void SaveToFile(const QString &fileName) const;

private:
    void Grow(int64_t newSize);

    QByteArray FMemory;
    int64_t FPosition = 0;
};

// Open modes of TFileStream; the share flags are accepted and have no effect here.
enum : uint16_t {
    fmOpenRead = 0x0000,
    fmOpenWrite = 0x0001,
    fmOpenReadWrite = 0x0002,
    fmShareExclusive = 0x0010,
    fmShareDenyWrite = 0x0020,
    fmShareDenyNone = 0x0040,
    fmCreate = 0xFF00,
};

// A stream over an open file, closed when the stream is destroyed. fmCreate creates or empties the
// file (EFCreateError on failure); the open modes need an existing file (EFOpenError).
class TFileStream : public TStream
{
public:
    TFileStream(const QString &fileName, uint16_t mode);
    ~TFileStream() override;

    int64_t Read(void *buffer, int64_t count) override;
    int64_t Write(const void *buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() const override { return FFile.size(); }
    void SetSize(int64_t newSize) override;
    int64_t Position() const override { return FFile.pos(); }

    QString FileName() const { return FFile.fileName(); }

private:
    QFile FFile;
};
