// Windows and enhanced metafiles (clip-art, cached pictures of objects): loaded, measured and
// played, plain and turned and mirrored.

#include "FuzzPaint.h"
#include "FuzzTarget.h"

#include "GdiPStuff.h"
#include "Stream.h"

namespace {

BOOL PlayEveryRecord(EmfPlusRecordType recordType, UINT flags, UINT dataSize, const BYTE *data, void *metafile)
{
    static_cast<TGPMetafile *>(metafile)->PlayRecord(recordType, flags, dataSize, data);
    return 1;
}

} // namespace

ZV_FUZZ_TARGET(Metafile)
{
    StartFuzzSession();
    TMemoryStream stream;
    stream.WriteBuffer(Data, static_cast<int64_t>(Size));
    ExpectOwnErrors([&] {
        ByteArrayStream measured(FuzzBytes(Data, Size));
        MetafileByteLength(&measured);
        std::unique_ptr<TGPMetafile> metafile = GpMetafileFromStream(stream);
        if (!metafile || metafile->GetLastStatus() != Ok)
            return;
        TMetafileHeader header;
        metafile->GetMetafileHeader(header);
        PaintOnBitmap(32, 32, [&](TMyGraphics &g) {
            g.DrawScaledImage(metafile.get(), TGPRectF{0, 0, 32, 32});
            g.RotateTransform(30);
            g.DrawImage(metafile.get(), TGPRectF{30, 0, -28, 20});
        });
        // Enumeration hands every record's bytes to the caller, which plays them back one by one.
        PaintOnBitmap(32, 32, [&](TMyGraphics &g) {
            g.EnumerateMetafile(metafile.get(), TGPRectF{0, 0, 32, 32}, PlayEveryRecord, metafile.get());
        });
    });
    return 0;
}
