/*
 * Loads tile bytes, orders tiles by content or name, and paints them through a brush or as a
 * single picture. MakeTileBrush and DrawTileOnce rewind the stream before decoding, and
 * FillWithTile may turn the brush for the length of a call. Callers that share a stream or brush
 * between threads therefore have to lock around these calls, as TStruktur does.
 */
#include "TileFiles.h"

#include "Exceptions.h"
#include "GdiPStuff.h"

#include <QCollator>

#include <limits>

void LoadTileFile(const QString &FileName, TMemoryStream &Stream)
{
    TFileStream file(FileName, fmOpenRead | fmShareDenyWrite);
    // Refused before Stream is touched, so the caller's bytes stay as they were.
    if (file.Size() > std::numeric_limits<int32_t>::max())
        throw EReadError(SReadError());
    Stream.LoadFromStream(file);
}

int CompareTileIdentity(uint32_t Hash1, int32_t Size1, uint32_t Hash2, int32_t Size2)
{
    // As signed values 0x80000000 is -2147483648 and sorts before 1; as unsigned values it would
    // sort after. Sorting and searching a pool must both use this order.
    const auto h1 = static_cast<int32_t>(Hash1);
    const auto h2 = static_cast<int32_t>(Hash2);
    if (h1 != h2)
        return h1 < h2 ? -1 : 1;
    if (Size1 != Size2)
        return Size1 < Size2 ? -1 : 1;
    return 0;
}

int CompareTileNames(const QString &Name1, const QString &Name2)
{
    // One collator per thread: a shared one is not safe across threads, and Qt's own default
    // collator of the main thread is never freed.
    thread_local const QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    // Both names are case-folded first, so "Holz.bmp" and "HOLZ.BMP" give 0.
    const int c = collator.compare(Name1.toCaseFolded(), Name2.toCaseFolded());
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::unique_ptr<TGPBrush> MakeTileBrush(TMemoryStream &Stream)
{
    Stream.SetPosition(0);
    const std::unique_ptr<TGPImage> image = GpImageFromStream(Stream);
    return std::make_unique<TGPTextureBrush>(image.get(), WrapModeTile);
}

namespace {

Status FillArea(TGPGraphics *Graphics, TGPBrush *Brush, const TGPRectF &FillRect)
{
    return Graphics->FillRectangle(Brush, FillRect);
}

Status FillArea(TGPGraphics *Graphics, TGPBrush *Brush, const TGPGraphicsPath *FillPath)
{
    return FillPath ? Graphics->FillPath(Brush, FillPath) : InvalidParameter;
}

template <class Target>
void FillTurned(TGPGraphics *Graphics, TGPBrush *Brush, const Target &Area, bool Kippen)
{
    if (!Graphics || !Brush)
        return;
    // Only a texture brush has a tile to turn; with another kind of brush the cast gives null and
    // the area is filled as it is, even with Kippen.
    auto *texture = Kippen ? dynamic_cast<TGPTextureBrush *>(Brush) : nullptr;
    if (!texture) {
        FillArea(Graphics, Brush, Area);
        return;
    }
    // Restored from a copy rather than turned back, so repeated calls leave no rounding drift.
    TGPMatrix saved;
    texture->GetTransform(&saved);
    // Prepending applies the turn before the brush's existing transform, so the tile turns in its
    // own coordinates.
    texture->RotateTransform(90.0f, MatrixOrderPrepend);
    FillArea(Graphics, Brush, Area);
    texture->SetTransform(&saved);
}

} // namespace

void FillWithTile(TGPGraphics *Graphics, TGPBrush *Brush, const TGPRectF &FillRect, bool Kippen)
{
    FillTurned(Graphics, Brush, FillRect, Kippen);
}

void FillWithTile(TGPGraphics *Graphics, TGPBrush *Brush, const TGPGraphicsPath *FillPath, bool Kippen)
{
    FillTurned(Graphics, Brush, FillPath, Kippen);
}

void DrawTileOnce(TMyGraphics *Graphics, TMemoryStream &Stream, const TGPRectF &FillRect)
{
    if (!Graphics)
        return;
    Stream.SetPosition(0);
    const std::unique_ptr<TGPBitmap> bitmap = GpBitmapFromStream(Stream);
    Graphics->DrawImage(bitmap.get(), FillRect, false, false, false);
}
