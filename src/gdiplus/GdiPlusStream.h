#pragma once

// A small stream interface for loading and saving images, shaped like the platform's
// IStream (Read, Write, Seek, SetSize with the same results), so that callers written
// against the flat interface pass streams as they always did. Plain C++ ownership: no
// reference counting.

#include <QByteArray>

#include <cstdint>

class QIODevice;

using HRESULT = int32_t;
constexpr HRESULT S_OK = 0;
constexpr HRESULT S_FALSE = 1;
constexpr HRESULT E_FAIL = static_cast<HRESULT>(0x80004005u);
constexpr HRESULT STG_E_INVALIDFUNCTION = static_cast<HRESULT>(0x80030001u);
constexpr HRESULT STG_E_WRITEFAULT = static_cast<HRESULT>(0x8003001Du);

enum STREAM_SEEK : uint32_t {
    STREAM_SEEK_SET = 0,
    STREAM_SEEK_CUR = 1,
    STREAM_SEEK_END = 2,
};

struct IStream
{
    virtual ~IStream() = default;
    // Reads up to cb bytes; S_FALSE when fewer than cb were available.
    virtual HRESULT Read(void *pv, uint32_t cb, uint32_t *pcbRead) = 0;
    virtual HRESULT Write(const void *pv, uint32_t cb, uint32_t *pcbWritten) = 0;
    virtual HRESULT Seek(int64_t dlibMove, uint32_t dwOrigin, uint64_t *plibNewPosition) = 0;
    virtual HRESULT SetSize(uint64_t libNewSize) = 0;
};

// A stream over an open QIODevice (a file, a buffer, a socket with random access). The
// device is not owned; it must stay open while the stream is used.
class IODeviceStream : public IStream
{
public:
    explicit IODeviceStream(QIODevice *device);

    HRESULT Read(void *pv, uint32_t cb, uint32_t *pcbRead) override;
    HRESULT Write(const void *pv, uint32_t cb, uint32_t *pcbWritten) override;
    HRESULT Seek(int64_t dlibMove, uint32_t dwOrigin, uint64_t *plibNewPosition) override;
    HRESULT SetSize(uint64_t libNewSize) override;

private:
    QIODevice *FDevice;
};

// A growable memory stream that owns its bytes, positioned at 0 when made.
class ByteArrayStream : public IStream
{
public:
    ByteArrayStream();
    explicit ByteArrayStream(const QByteArray &data);

    HRESULT Read(void *pv, uint32_t cb, uint32_t *pcbRead) override;
    HRESULT Write(const void *pv, uint32_t cb, uint32_t *pcbWritten) override;
    HRESULT Seek(int64_t dlibMove, uint32_t dwOrigin, uint64_t *plibNewPosition) override;
    HRESULT SetSize(uint64_t libNewSize) override;

    const QByteArray &Data() const { return FData; }

private:
    QByteArray FData;
    int64_t FPos = 0;
};

// The new absolute position of a seek from current in a stream of end bytes, or -1 when it
// would fall before the start or the origin is unknown.
int64_t SeekTarget(int64_t current, int64_t end, int64_t move, uint32_t origin);

// Reads from the stream's position to its end. False when the stream fails.
bool ReadRestOfStream(IStream *stream, QByteArray &out);
// Writes all bytes at the stream's position. False on a short or failed write.
bool WriteAllToStream(IStream *stream, const QByteArray &data);
