#pragma once

// Inside of the metafile images: the loaded file and the player that maps its records onto
// a graphics object. Not for callers of the flat interface.

#include "GdiPlusFlatMetafile.h"

#include <QByteArray>
#include <QRectF>
#include <QTransform>

#include <functional>
#include <optional>
#include <vector>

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

// What drawing a metafile image does with its records once it knows where they land:
// PlayMetafile, or an enumeration that hands them out.
using MetafileRecordsTo = std::function<Status(GpGraphics &graphics, const GpMetafileData &metafile,
                                               const QTransform &frameToWorld)>;

// DrawImage's placements of a metafile (at a point in its physical size, in a rectangle, onto
// three corners), of the whole picture or of a source rectangle in a unit; the records go to
// `records`.
Status DrawMetafileAt(GpGraphics *graphics, GpImage *image, QPointF at, const std::optional<QRectF> &srcUnits,
                      Unit srcUnit, const MetafileRecordsTo &records);
Status DrawMetafileIn(GpGraphics *graphics, GpImage *image, QRectF dst, const std::optional<QRectF> &srcUnits,
                      Unit srcUnit, const MetafileRecordsTo &records);
Status DrawMetafileOnto(GpGraphics *graphics, GpImage *image, const GpPointF *points, INT count,
                        const std::optional<QRectF> &srcUnits, Unit srcUnit,
                        const MetafileRecordsTo &records);

// Integer corners of an image's target as float ones; none for a count outside 1 to 4.
std::vector<GpPointF> CornersToFloat(const GpPoint *points, INT count);

// Plays the records onto the graphics; frameToWorld maps the metafile's device units to the
// graphics' world units. Never throws; the graphics' state is as before afterwards.
void PlayMetafile(GpGraphics &graphics, const GpMetafileData &metafile, const QTransform &frameToWorld);

} // namespace gdip
