// The picture pool's store and picture records. First byte: even, the pool's store (read into the
// pool, written back); odd, a picture record whose unit version (1 to 32) and vignette flag the
// byte carries, painted and written back.

#include "FuzzPaint.h"
#include "FuzzTarget.h"

#include "BilderBasis.h"
#include "BilderPool.h"
#include "Filer.h"
#include "Stream.h"

namespace {

void PoolStore(TReader &Reader)
{
    MemBilder->Read(Reader);
    TMemoryStream out;
    TWriter writer(out);
    MemBilder->Write(writer);
}

void PictureRecord(TReader &Reader, int32_t UnitVers, bool VignettenInfos)
{
    TBild bild(true);
    bild._Read(Reader, UnitVers, VignettenInfos);
    PaintOnBitmap(40, 30, [&](TMyGraphics &g) { bild.Paint(&g, TGPRectF{2, 2, 36, 26}, false, false); });
    PaintOnBitmap(40, 30, [&](TMyGraphics &g) { bild.Paint(&g, TGPRectF{0, 0, 40, 30}, true, true); });
    TMemoryStream out;
    TWriter writer(out);
    bild._Write(writer, VignettenInfos);
}

} // namespace

ZV_FUZZ_TARGET(Pictures)
{
    StartFuzzSession();
    if (Size < 1)
        return 0;
    TMemoryStream stream;
    stream.WriteBuffer(Data + 1, static_cast<int64_t>(Size - 1));
    stream.SetPosition(0);
    const uint8_t mode = Data[0];
    ExpectOwnErrors([&] {
        TReader reader(stream);
        if (mode & 1)
            PictureRecord(reader, 1 + (mode >> 2) % 32, (mode & 2) != 0);
        else
            PoolStore(reader);
    });
    MemBilder->Clear();
    return 0;
}
