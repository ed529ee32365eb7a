#pragma once

// Inside of the metafile images: the loaded file and the player that maps its records onto
// a graphics object. Not for callers of the flat interface.

#include "GdiPlusFlatMetafile.h"

#include <QByteArray>
#include <QRectF>
#include <QTransform>

struct GpGraphics;

struct GpMetafileData
{
    MetafileHeader Header{};
    QByteArray Bytes;        // the whole file as loaded
    qsizetype RecordsAt = 0; // first record after the headers
    // Device units of the metafile per inch: the placeable header's units, the reference
    // device's pixels of an enhanced metafile, 96 for a plain Windows metafile.
    double DeviceDpiX = 96.0;
    double DeviceDpiY = 96.0;
    QRectF Frame; // the picture's area in device units of the metafile
};

// Recognises and checks the headers; false when the bytes are no metafile we read.
bool ParseMetafile(const QByteArray &bytes, GpMetafileData &out);

namespace gdip {

// Plays the records onto the graphics; frameToWorld maps the metafile's device units to the
// graphics' world units. Never throws; the graphics' state is as before afterwards.
void PlayMetafile(GpGraphics &graphics, const GpMetafileData &metafile, const QTransform &frameToWorld);

} // namespace gdip
