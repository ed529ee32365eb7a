#pragma once

// One card face as a picture file for a print shop: drawn as printed at a resolution, with or
// without crop marks, and encoded in the format of a file's extension. Main thread.

#include "GdiPlusFlatTypes.h"

#include <QString>

#include <cstdint>
#include <memory>

class TGPBitmap;
class TLayers;
class TLayoutBereich;
class TStream;

// The drawing flags of output for its lifetime, put back as they were also when drawing raises:
// fields draw at full resolution from their sources, data-bound texts show the current person,
// layers that are not printed stay out, patterns draw as printed.
class TCardDrawFlags
{
public:
    TCardDrawFlags();
    ~TCardDrawFlags();
    TCardDrawFlags(const TCardDrawFlags &) = delete;
    TCardDrawFlags &operator=(const TCardDrawFlags &) = delete;

private:
    bool FOutputMode;
    bool FSamplePictureMode;
    bool FPrintingActive;
};

// Pixels of Length layout units (0.1 mm) at Dpi, rounded up.
int32_t CardExportPixels(double Length, int32_t Dpi);

// One card face drawn as printed: its print rectangle (card and bleed) at the picture's corner,
// with crop marks a 5 mm margin around it. The picture is 32-bit ARGB at Dpi, cleared to
// transparent white when Transparent, else to opaque white.
std::unique_ptr<TGPBitmap> DrawCardFace(TLayoutBereich &Bereich, TLayers *Layers, int32_t Dpi, bool Schnittmarken,
                                        bool Transparent);
// The same face drawn in horizontal bands, with the pixels of the face drawn whole: the first band
// by the fields themselves on this thread, then the others on several threads from copies of the
// fields made here, which take the outlines and codes the first band built; null when the card
// holds something that is drawn whole only (or drawing a band failed).
std::unique_ptr<TGPBitmap> DrawCardFaceInBands(TLayoutBereich &Bereich, TLayers *Layers, int32_t Dpi,
                                               bool Schnittmarken, bool Transparent);
// The same face drawn whole on this thread.
std::unique_ptr<TGPBitmap> DrawCardFaceWhole(TLayoutBereich &Bereich, TLayers *Layers, int32_t Dpi,
                                             bool Schnittmarken, bool Transparent);

// The picture in the format of the extension Endung (lower case, without the dot): PNG, JPEG at
// quality 100, TIFF, GIF, else BMP. PNG is written in blocks on several threads; every reader
// decodes it to the pixels the general PNG encoder's file gives.
Status EncodeCardFace(TGPBitmap &Bitmap, const QString &Endung, TStream &Stream);
