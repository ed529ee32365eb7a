// GIF picture files: loaded, drawn and saved again.

#include "FuzzPaint.h"
#include "FuzzTarget.h"

#include "GifStuff.h"
#include "Stream.h"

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
        TMemoryStream out;
        image.SaveToStream(out);
    });
    return 0;
}
