/*
 * Implements the stream interface over a Qt device and over a byte array, plus helpers that drain
 * or fill any such stream. Both classes compute seek positions through SeekTarget and clear the
 * transfer count before anything can fail. The helpers work only through IStream, starting at its
 * current position, so a caller must seek first if it wants another place.
 */
#include "GdiPlusStream.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>
#include <limits>

int64_t SeekTarget(int64_t current, int64_t end, int64_t move, uint32_t origin)
{
    int64_t base = 0;
    switch (origin) {
    case STREAM_SEEK_SET: base = 0; break;
    case STREAM_SEEK_CUR: base = current; break;
    case STREAM_SEEK_END: base = end; break;
    default: return -1;
    }
    // Only a forward move can exceed the range, since a base of 0 or more plus a negative move
    // always fits. From 10, a move of -4 gives 6, while -12 gives -2 and is refused.
    if ((move > 0 && base > std::numeric_limits<int64_t>::max() - move))
        return -1;
    const int64_t target = base + move;
    return target < 0 ? -1 : target;
}

IODeviceStream::IODeviceStream(QIODevice *device)
    : FDevice(device)
{
}

HRESULT IODeviceStream::Read(void *pv, uint32_t cb, uint32_t *pcbRead)
{
    if (pcbRead)
        *pcbRead = 0;
    if (!FDevice || (!pv && cb > 0))
        return STG_E_INVALIDFUNCTION;
    const qint64 got = FDevice->read(static_cast<char *>(pv), qint64(cb));
    if (got < 0)
        return E_FAIL;
    if (pcbRead)
        *pcbRead = uint32_t(got);
    return uint32_t(got) == cb ? S_OK : S_FALSE;
}

HRESULT IODeviceStream::Write(const void *pv, uint32_t cb, uint32_t *pcbWritten)
{
    if (pcbWritten)
        *pcbWritten = 0;
    if (!FDevice || (!pv && cb > 0))
        return STG_E_INVALIDFUNCTION;
    const qint64 put = FDevice->write(static_cast<const char *>(pv), qint64(cb));
    if (put < 0)
        return STG_E_WRITEFAULT;
    if (pcbWritten)
        *pcbWritten = uint32_t(put);
    // A partial write is reported as a fault, but pcbWritten still tells how many bytes the device
    // took.
    return uint32_t(put) == cb ? S_OK : STG_E_WRITEFAULT;
}

HRESULT IODeviceStream::Seek(int64_t dlibMove, uint32_t dwOrigin, uint64_t *plibNewPosition)
{
    // Sequential devices have no position to move, so they are turned away before pos and size are
    // used.
    if (!FDevice || FDevice->isSequential())
        return STG_E_INVALIDFUNCTION;
    const int64_t target = SeekTarget(FDevice->pos(), FDevice->size(), dlibMove, dwOrigin);
    if (target < 0 || !FDevice->seek(target))
        return STG_E_INVALIDFUNCTION;
    if (plibNewPosition)
        *plibNewPosition = uint64_t(target);
    return S_OK;
}

HRESULT IODeviceStream::SetSize(uint64_t)
{
    // A QIODevice cannot be cut in general; writers only ever append.
    return STG_E_INVALIDFUNCTION;
}

ByteArrayStream::ByteArrayStream() = default;

ByteArrayStream::ByteArrayStream(const QByteArray &data)
    : FData(data)
{
}

HRESULT ByteArrayStream::Read(void *pv, uint32_t cb, uint32_t *pcbRead)
{
    if (pcbRead)
        *pcbRead = 0;
    if (!pv && cb > 0)
        return STG_E_INVALIDFUNCTION;
    // The position may lie beyond the data after a seek or a shrinking SetSize. With 10 bytes and
    // position 15 this gives 0 rather than -5, so the read returns S_FALSE and the position stays.
    const int64_t available = std::max<int64_t>(0, int64_t(FData.size()) - FPos);
    const int64_t n = std::min<int64_t>(available, cb);
    if (n > 0)
        std::memcpy(pv, FData.constData() + FPos, size_t(n));
    FPos += n;
    if (pcbRead)
        *pcbRead = uint32_t(n);
    return n == int64_t(cb) ? S_OK : S_FALSE;
}

HRESULT ByteArrayStream::Write(const void *pv, uint32_t cb, uint32_t *pcbWritten)
{
    if (pcbWritten)
        *pcbWritten = 0;
    if (!pv && cb > 0)
        return STG_E_INVALIDFUNCTION;
    const int64_t end = FPos + int64_t(cb);
    if (end > int64_t(std::numeric_limits<int32_t>::max()))
        return STG_E_WRITEFAULT;
    // Writing past the end fills the gap with zeros: 4 bytes of data, position 6 and 2 new bytes
    // give a size of 8 with bytes 4 and 5 zero.
    if (end > FData.size())
        FData.resize(qsizetype(end), '\0');
    if (cb > 0)
        std::memcpy(FData.data() + FPos, pv, cb);
    FPos = end;
    if (pcbWritten)
        *pcbWritten = cb;
    return S_OK;
}

HRESULT ByteArrayStream::Seek(int64_t dlibMove, uint32_t dwOrigin, uint64_t *plibNewPosition)
{
    const int64_t target = SeekTarget(FPos, FData.size(), dlibMove, dwOrigin);
    if (target < 0)
        return STG_E_INVALIDFUNCTION;
    FPos = target;
    if (plibNewPosition)
        *plibNewPosition = uint64_t(target);
    return S_OK;
}

HRESULT ByteArrayStream::SetSize(uint64_t libNewSize)
{
    if (libNewSize > uint64_t(std::numeric_limits<int32_t>::max()))
        return STG_E_WRITEFAULT;
    // The position is left alone even when it now lies past the end; Read and Write both cope with
    // that.
    FData.resize(qsizetype(libNewSize), '\0');
    return S_OK;
}

bool ReadRestOfStream(IStream *stream, QByteArray &out)
{
    out.clear();
    if (!stream)
        return false;
    char chunk[65536];
    for (;;) {
        uint32_t got = 0;
        const HRESULT hr = stream->Read(chunk, sizeof chunk, &got);
        // Only negative results are failures; S_FALSE is positive and accompanies the last short
        // chunk. On failure, out keeps what was read before.
        if (hr < 0)
            return false;
        out.append(chunk, qsizetype(got));
        // A short chunk is taken as the end. Data of exactly 65536 bytes needs a second read,
        // which returns 0.
        if (got < sizeof chunk)
            return true;
    }
}

bool WriteAllToStream(IStream *stream, const QByteArray &data)
{
    if (!stream)
        return false;
    qsizetype done = 0;
    while (done < data.size()) {
        const uint32_t part = uint32_t(std::min<qsizetype>(data.size() - done, 1 << 20));
        uint32_t put = 0;
        // A write that succeeds with no progress also ends the loop, which would otherwise never
        // finish.
        if (stream->Write(data.constData() + done, part, &put) < 0 || put == 0)
            return false;
        done += qsizetype(put);
    }
    return true;
}
