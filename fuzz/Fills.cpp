// Composite fill, pattern, simple fill and line records: the first byte's two low bits pick the
// record kind; what was read fills (or strokes) a small bitmap and is written back.

#include "FuzzPaint.h"
#include "FuzzTarget.h"

#include "Filer.h"
#include "FillTypes.h"
#include "Fuellungen.h"
#include "LineStuff.h"
#include "PatternTypes.h"
#include "Stream.h"

namespace {

constexpr TGPRectF Box{2, 2, 44, 28};

void WriteBack(const std::function<void(TWriter &)> &Write)
{
    TMemoryStream out;
    TWriter writer(out);
    Write(writer);
}

void CompositeFill(TReader &Reader, TFillReadType ReadType)
{
    TFillInfo fill(false, ReadType);
    fill.Read(Reader);
    PaintOnBitmap(48, 32, [&](TMyGraphics &g) { fill.Fill(&g, Box, false); });
    WriteBack([&](TWriter &w) { fill.Write(w); });
}

void Pattern(TReader &Reader)
{
    TPatternPtr pattern = TPatternBasic::Load(Reader);
    PaintOnBitmap(48, 32, [&](TMyGraphics &g) { pattern->Draw(&g, Box); });
    WriteBack([&](TWriter &w) { pattern->Write(w); });
}

void SimpleFill(TReader &Reader)
{
    TFillPtr fill = TFillBasic::Load(Reader);
    PaintOnBitmap(48, 32, [&](TMyGraphics &g) { fill->Fill(&g, Box, false); });
    WriteBack([&](TWriter &w) { fill->Write(w); });
}

void Line(TReader &Reader)
{
    TLineInfo line(Reader);
    PaintOnBitmap(48, 32, [&](TMyGraphics &g) {
        TGPGraphicsPath path;
        path.AddLine(4.0f, 16.0f, 44.0f, 8.0f);
        path.AddBezier(44.0f, 8.0f, 30.0f, 30.0f, 10.0f, 2.0f, 4.0f, 28.0f);
        line.DrawPath(&g, &path);
    });
    WriteBack([&](TWriter &w) { line.Write(w); });
}

} // namespace

ZV_FUZZ_TARGET(Fills)
{
    StartFuzzSession();
    if (Size < 1)
        return 0;
    TMemoryStream stream;
    stream.WriteBuffer(Data + 1, static_cast<int64_t>(Size - 1));
    stream.SetPosition(0);
    ExpectOwnErrors([&] {
        TReader reader(stream);
        switch (Data[0] % 4) {
        case 0:
            // The next bits say how the record stores its switch.
            CompositeFill(reader, static_cast<TFillReadType>((Data[0] >> 2) % 3));
            break;
        case 1:
            Pattern(reader);
            break;
        case 2:
            SimpleFill(reader);
            break;
        default:
            Line(reader);
            break;
        }
    });
    return 0;
}
