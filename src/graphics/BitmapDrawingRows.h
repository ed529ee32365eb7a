#pragma once

// Drawing one picture in horizontal bands on several threads: each thread draws on a bitmap of
// the whole picture that only lets its band be written, and the bands' rows are joined after.

#include "MyGDIPOBJ.h"

// Graphics objects made on Bitmap afterwards write only the rows Top .. Top + Height - 1 (and
// perhaps the picture's first and last pixel), with the pixels drawing without the limit gives
// those rows. Height 0 lifts the limit. WrongState while a graphics object is open on it.
Status SetBitmapDrawingRows(TGPBitmap &Bitmap, INT Top, INT Height);
