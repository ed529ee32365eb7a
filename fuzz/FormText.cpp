// Formatted-text records: the first byte picks the stored text record (read with its own
// version) or the clipboard's selection stream pasted into a small text; what was read is laid
// out, drawn in both modes and written back.

#include "FuzzPaint.h"
#include "FuzzTarget.h"

#include "Filer.h"
#include "FontInfo.h"
#include "MyFormText.h"
#include "MyFormTextCaret.h"
#include "MyFormTextRange.h"
#include "Stream.h"

namespace {

void TextRecord(TStream &Stream)
{
    TGPFontInfo font(QStringLiteral("DejaVu Sans"), 10.0f, 0xFF000000);
    TMyFormText text(&font);
    TReader reader(Stream);
    if (!text.Read(reader))
        return;
    PaintOnBitmap(64, 48, [&](TMyGraphics &g) {
        text.DrawText(g, TGPRectF{0, 0, 600, 400}, true, 1);
        text.FormatText(600, 400);
        text.DrawEditText(g);
    });
    TMemoryStream out;
    TWriter writer(out);
    text.Write(writer);
}

void SelectionStream(TStream &Stream)
{
    TGPFontInfo font(QStringLiteral("DejaVu Sans"), 10.0f, 0xFF000000);
    TMyFormText text(&font);
    text.SetText(QStringLiteral("Herr \u00BBName\u00AB\rMeier"), btjustLeft);
    text.FormatText(600, 400);
    TMyFormCaretPos caret(&text);
    caret.SetParaCharIdx(2);
    text.SelRange()->SetStartPos(&caret);
    text.SelRange()->ReadRangeStream(Stream);
    PaintOnBitmap(64, 48, [&](TMyGraphics &g) {
        text.FormatText(600, 400);
        text.DrawEditText(g);
        text.DrawText(g, TGPRectF{0, 0, 600, 400}, true, 1);
    });
    caret.SeletcAll();
    TMemoryStream out;
    text.SelRange()->WriteRangeStream(out);
}

} // namespace

ZV_FUZZ_TARGET(FormText)
{
    StartFuzzSession();
    if (Size < 1)
        return 0;
    TMemoryStream stream;
    stream.WriteBuffer(Data + 1, static_cast<int64_t>(Size - 1));
    stream.SetPosition(0);
    ExpectOwnErrors([&] {
        if (Data[0] % 2 == 0)
            TextRecord(stream);
        else
            SelectionStream(stream);
    });
    return 0;
}
