// Embedded objects as a layout file carries them: the container header, the compound file inside
// (opened with libgsf), its content presentation and the picture in it, drawn; the kind and data
// of the objects the program edits itself; the bytes as a bare package stream.

#include "FuzzPaint.h"
#include "FuzzTarget.h"

#include "GdiPStuff.h"
#include "OleObjectForms.h"
#include "OlePresentation.h"

ZV_FUZZ_TARGET(OleObject)
{
    StartFuzzSession();
    const QByteArray bytes = FuzzBytes(Data, Size);
    ExpectOwnErrors([&] {
        QByteArray compound;
        // Bare compound files are read too, so that the fuzzer reaches them without the header.
        if (!SplitOleObject(bytes, compound))
            compound = bytes;
        (void)OleObjectContent(bytes);
        QString name;
        QByteArray data;
        (void)ReadOle10Native(bytes, name, data);
        TOlePicture picture;
        if (!ReadOlePresentation(compound, picture))
            return;
        std::unique_ptr<TGPImage> image = OlePictureImage(picture);
        if (!image)
            return;
        PaintOnBitmap(32, 32, [&](TMyGraphics &g) { g.DrawImage(image.get(), TGPRectF{2, 4, 28, 20}); });
    });
    return 0;
}
