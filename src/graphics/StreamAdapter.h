#pragma once

// Lets the image calls of the flat interface load from and save to our own streams.

#include "GdiPlusStream.h"
#include "Stream.h"

// A stream over one of our TStream objects, which it does not own. Failures of the TStream
// (its exceptions) come back as error results.
class TStreamAdapter : public IStream
{
public:
    explicit TStreamAdapter(TStream &stream);

    HRESULT Read(void *pv, uint32_t cb, uint32_t *pcbRead) override;
    HRESULT Write(const void *pv, uint32_t cb, uint32_t *pcbWritten) override;
    HRESULT Seek(int64_t dlibMove, uint32_t dwOrigin, uint64_t *plibNewPosition) override;
    HRESULT SetSize(uint64_t libNewSize) override;

private:
    TStream &FStream;
};
