#pragma once

// GIF writing: Qt reads GIF but has no writer, so the encoder is our own.

#include "GdiPlusImageImpl.h"

#include <QByteArray>

// One GIF89a image of the bitmap. Indexed bitmaps keep their palette; others get their own
// colours when there are at most 256 (255 and a transparent entry when pixels are
// transparent), else the halftone palette. False when the bitmap cannot be written.
bool EncodeGif(const GpImage &image, QByteArray &out);
