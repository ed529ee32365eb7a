// GIF picture files: loaded, drawn and saved again.

#include "FuzzPaint.h"
#include "FuzzTarget.h"

#include "GifStuff.h"
#include "Stream.h"

namespace {

// Writing a large picture back costs the sanitizers seconds and takes the same paths as a small one.
constexpr uint64_t MaxWrittenPixels = 1 << 20;

uint64_t Pixels(TGPBitmap &Bitmap)
{
    return uint64_t(Bitmap.GetWidth()) * Bitmap.GetHeight();
}

} // namespace

ZV_FUZZ_TARGET(GifPicture)
{
    StartFuzzSession();
    TMemoryStream stream;
    stream.WriteBuffer(Data, static_cast<int64_t>(Size));
    stream.SetPosition(0);
    ExpectOwnErrors([&] {
        TGifImage image;
        image.LoadFromStream(stream);
        if (!image.Bitmap())
            return;
        PaintOnBitmap(32, 32, [&](TMyGraphics &g) { g.DrawImage(image.Bitmap(), 0.0f, 0.0f, 32.0f, 32.0f); });
        if (Pixels(*image.Bitmap()) > MaxWrittenPixels)
            return;
        TMemoryStream out;
        image.SaveToStream(out);
    });
    return 0;
}
