// The card's rich text (the RTF a rich-text field stores): read and painted, plain, turned and
// placed at the bottom of a narrow area.

#include "FuzzPaint.h"
#include "FuzzTarget.h"

#include "RTFStuff.h"

ZV_FUZZ_TARGET(RtfPaint)
{
    StartFuzzSession();
    const QByteArray rtf = FuzzBytes(Data, Size);
    ExpectOwnErrors([&] {
        ReadRTFDocument(rtf);
        PaintOnBitmap(64, 48, [&](TMyGraphics &g) {
            g.SetPageUnit(UnitMillimeter);
            g.SetPageScale(0.1f);
            DrawRTF(g, rtf, TGPRectF{0, 0, 160, 120}, 0, StringAlignmentNear);
            DrawRTF(g, rtf, TGPRectF{10, 10, 3, 100}, 30, StringAlignmentFar);
        });
    });
    return 0;
}
