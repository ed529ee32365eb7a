#pragma once

#include "MyGDIPOBJ.h"
#include "Stream.h"

#include <QString>

#include <cstdint>
#include <memory>

class TMyGraphics;

// What texture and structure tiles share: loading their bytes, their orders and their painting.

// Raises EFOpenError when the file cannot be opened, EReadError when it cannot be read or is too
// large for the 32-bit byte count that documents store.
void LoadTileFile(const QString &FileName, TMemoryStream &Stream);

// Checksums compared as signed 32-bit values, then the sizes.
int CompareTileIdentity(uint32_t Hash1, int32_t Size1, uint32_t Hash2, int32_t Size2);
// Case-insensitive, in the order of the user's locale.
int CompareTileNames(const QString &Name1, const QString &Name2);

// A texture brush in tile mode from the bytes; a picture that cannot be decoded gives a brush in
// a failed state, which paints nothing.
std::unique_ptr<TGPBrush> MakeTileBrush(TMemoryStream &Stream);

// Kippen lays the tile turned by 90 degrees; the brush's transform is as before afterwards.
void FillWithTile(TGPGraphics *Graphics, TGPBrush *Brush, const TGPRectF &FillRect, bool Kippen);
void FillWithTile(TGPGraphics *Graphics, TGPBrush *Brush, const TGPGraphicsPath *FillPath, bool Kippen);

// The picture once, stretched into FillRect.
void DrawTileOnce(TMyGraphics *Graphics, TMemoryStream &Stream, const TGPRectF &FillRect);
