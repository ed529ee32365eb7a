// Picture-font files (".qtn"): loaded, their text laid out straight and along a path, drawn,
// previewed and saved again.

#include "FuzzPaint.h"
#include "FuzzTarget.h"

#include "GraphicFonts.h"
#include "Stream.h"

ZV_FUZZ_TARGET(GraphicFont)
{
    StartFuzzSession();
    TMemoryStream stream;
    stream.WriteBuffer(Data, static_cast<int64_t>(Size));
    stream.SetPosition(0);
    ExpectOwnErrors([&] {
        TGraphicFont font;
        font.LoadFromStream(stream);
        const QString text = QStringLiteral("Aa? ßé\r\nZ9");
        const TGPRectF rect{0, 0, 200, 100};
        font.CreateTextChars(rect, text, 40, StringAlignmentCenter, StringAlignmentCenter, 10);
        TGPGraphicsPath path;
        path.AddBezier(TGPPointF{0, 80}, TGPPointF{60, 0}, TGPPointF{140, 0}, TGPPointF{200, 80});
        for (StringAlignment h : {StringAlignmentNear, StringAlignmentCenter, StringAlignmentFar})
            font.CreateTextChars(nullptr, &path, rect, QStringLiteral("Aa?Z"), 30, true, h);
        PaintOnBitmap(64, 64, [&](TMyGraphics &g) {
            font.DrawText(&g, TGPRectF{0, 0, 64, 64}, text, 20, StringAlignmentNear, StringAlignmentNear, 10);
            font.DrawChars(&g, TGPRectF{0, 0, 64, 64});
        });
        TMemoryStream out;
        font.SaveToStream(out);
    });
    return 0;
}
