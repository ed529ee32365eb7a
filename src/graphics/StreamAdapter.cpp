/*
 * Forwards COM-style stream calls to the wrapped TStream and turns its results and exceptions into
 * HRESULTs, so no exception reaches the caller. Read, Write and Seek share the TStream's single
 * position. The TStream is held by reference and must outlive the adapter.
 */
#include "StreamAdapter.h"

#include <limits>

TStreamAdapter::TStreamAdapter(TStream &stream)
    : FStream(stream)
{
}

HRESULT TStreamAdapter::Read(void *pv, uint32_t cb, uint32_t *pcbRead)
{
    if (pcbRead)
        *pcbRead = 0;
    if (!pv && cb > 0)
        return STG_E_INVALIDFUNCTION;
    try {
        const int64_t got = FStream.Read(pv, cb);
        if (got < 0)
            return E_FAIL;
        if (pcbRead)
            *pcbRead = uint32_t(got);
        // A short read is not an error: asking for 100 bytes with 40 left gives a count of 40 and
        // S_FALSE, whereas a short write fails.
        return got == int64_t(cb) ? S_OK : S_FALSE;
    } catch (...) {
        return E_FAIL;
    }
}

HRESULT TStreamAdapter::Write(const void *pv, uint32_t cb, uint32_t *pcbWritten)
{
    if (pcbWritten)
        *pcbWritten = 0;
    if (!pv && cb > 0)
        return STG_E_INVALIDFUNCTION;
    try {
        const int64_t put = FStream.Write(pv, cb);
        if (put < 0)
            return STG_E_WRITEFAULT;
        if (pcbWritten)
            *pcbWritten = uint32_t(put);
        return put == int64_t(cb) ? S_OK : STG_E_WRITEFAULT;
    } catch (...) {
        return STG_E_WRITEFAULT;
    }
}

HRESULT TStreamAdapter::Seek(int64_t dlibMove, uint32_t dwOrigin, uint64_t *plibNewPosition)
{
    try {
        const int64_t target = SeekTarget(FStream.Position(), FStream.Size(), dlibMove, dwOrigin);
        // Refused before the TStream is moved, so its position stays as it was.
        if (target < 0)
            return STG_E_INVALIDFUNCTION;
        const int64_t now = FStream.Seek(target, soBeginning);
        if (plibNewPosition)
            *plibNewPosition = uint64_t(now);
        return S_OK;
    } catch (...) {
        return STG_E_INVALIDFUNCTION;
    }
}

HRESULT TStreamAdapter::SetSize(uint64_t libNewSize)
{
    // A larger value would turn negative in the cast below.
    if (libNewSize > uint64_t(std::numeric_limits<int64_t>::max()))
        return STG_E_INVALIDFUNCTION;
    try {
        FStream.SetSize(int64_t(libNewSize));
        return S_OK;
    } catch (...) {
        return STG_E_WRITEFAULT;
    }
}
