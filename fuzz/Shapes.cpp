// Shape and outline records: the first byte picks the record (even: a whole shape, odd: one
// outline) and the stream sub-version; what was read is drawn, grown and shrunk, and written back.

#include "FuzzPaint.h"
#include "FuzzTarget.h"

#include "Filer.h"
#include "GdiPExtPolygon.h"
#include "GdiPExtPolygons.h"
#include "Stream.h"

#include <memory>

namespace {

constexpr TGPRectF Box{4, 4, 56, 40};

void Draw(TMyGraphics &Graphics, TGPGraphicsPath &Path)
{
    TGPSolidBrush brush(0xFF3060C0u);
    TGPPen pen(0xFF000000u, 1.5f);
    Graphics.FillPath(&brush, &Path);
    Graphics.DrawPath(&pen, &Path);
}

void ShapeRecord(TReader &Reader, int32_t Version)
{
    TGPExtPolygons shape(Reader, Version);
    PaintOnBitmap(64, 48, [&](TMyGraphics &g) {
        TGPGraphicsPath path;
        shape.GetPath(&path, Box);
        Draw(g, path);
        TGPGraphicsPath outer, inner;
        shape.GetOuterPath(&path, &outer, Box, 3.0f);
        shape.GetInnerPath(&path, &inner, Box, 3.0f);
        Draw(g, outer);
        Draw(g, inner);
    });
    shape.CreateBitmap(24, 16);
    TMemoryStream out;
    TWriter writer(out);
    shape.Write(writer);
}

void OutlineRecord(TReader &Reader)
{
    TGPExtPolygons parent;
    TGPExtPolygon outline(&parent);
    outline.Read(Reader);
    PaintOnBitmap(64, 48, [&](TMyGraphics &g) {
        TGPGraphicsPath path;
        outline.AddPath(&path, Box);
        outline.GetOuterPath(&path, Box, 3.0f);
        outline.GetInnerPath(&path, Box, 3.0f);
        Draw(g, path);
    });
    TGPGraphicsPath bitmapPath;
    outline.DrawToBitmap(&bitmapPath, 24, 16);
    TMemoryStream out;
    TWriter writer(out);
    outline.Write(writer);
}

} // namespace

ZV_FUZZ_TARGET(Shapes)
{
    StartFuzzSession();
    if (Size < 1)
        return 0;
    TMemoryStream stream;
    stream.WriteBuffer(Data + 1, static_cast<int64_t>(Size - 1));
    stream.SetPosition(0);
    // Sub-versions 20 to 35 span every record layout there is.
    const int32_t version = 20 + (Data[0] >> 1) % 16;
    ExpectOwnErrors([&] {
        TReader reader(stream);
        if (Data[0] & 1)
            OutlineRecord(reader);
        else
            ShapeRecord(reader, version);
    });
    return 0;
}
