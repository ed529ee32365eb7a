#include "CardFaceImage.h"

#include "BitmapDrawingRows.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "EditState.h"
#include "FelderBasis.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "MyGDIPOBJ.h"
#include "PatternTypes.h"
#include "PngBlockEncoder.h"
#include "Stream.h"
#include "ThreadGroup.h"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <thread>
#include <typeinfo>
#include <vector>

namespace {

// The crop marks' margin and length: 5 mm.
constexpr float CardFace_Rand = 50;
constexpr ARGB CardFace_MarkenFarbe = 0xFF808080;
// Fewer rows per band cost more in setting up than drawing them on another thread saves.
constexpr int32_t CardFace_MinBandRows = 64;
constexpr int32_t CardFace_MaxBands = 8;

// Where the face lies in the picture and how large the picture is.
struct TCardFaceGeometry
{
    TGPRectF R{};
    // R grown to the whole pixels it touches: what the background fills, so that the face's edge
    // pixels are not left partly covered (a hairline at a print shop).
    TGPRectF Hintergrund{};
    float Rand = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    // The bleed on each side, for the trim lines of the crop marks.
    float BeschnittL = 0;
    float BeschnittR = 0;
    float BeschnittO = 0;
    float BeschnittU = 0;
};

TCardFaceGeometry CardFace_Geometry(const TLayoutBereich &Bereich, int32_t Dpi, bool Schnittmarken)
{
    TCardFaceGeometry g;
    const auto *card = dynamic_cast<const TCZNBereich *>(&Bereich);
    g.R = card ? card->GetPrintRect() : Bereich.PaintRect();
    g.Rand = Schnittmarken ? CardFace_Rand : 0;
    g.Width = CardExportPixels(g.R.Width + 2 * g.Rand, Dpi);
    g.Height = CardExportPixels(g.R.Height + 2 * g.Rand, Dpi);
    g.BeschnittL = static_cast<float>(Bereich.BeschnittL());
    g.BeschnittR = static_cast<float>(Bereich.BeschnittR());
    g.BeschnittO = static_cast<float>(Bereich.BeschnittO());
    g.BeschnittU = static_cast<float>(Bereich.BeschnittU());
    const double perUnit = Dpi / 254.0;
    // The face starts Rand from the bitmap's corner on both axes.
    const double first = std::floor(g.Rand * perUnit + 1e-6);
    const double right = CardExportPixels(g.Rand + g.R.Width, Dpi);
    const double bottom = CardExportPixels(g.Rand + g.R.Height, Dpi);
    const auto units = [perUnit](double Pixels) { return static_cast<float>(Pixels / perUnit); };
    g.Hintergrund = TGPRectF{g.R.X - g.Rand + units(first), g.R.Y - g.Rand + units(first),
                             units(right - first), units(bottom - first)};
    return g;
}

std::unique_ptr<TGPBitmap> CardFace_NewBitmap(const TCardFaceGeometry &G, int32_t Dpi)
{
    auto bitmap = std::make_unique<TGPBitmap>(G.Width, G.Height, PixelFormat32bppARGB);
    bitmap->SetResolution(static_cast<REAL>(Dpi), static_cast<REAL>(Dpi));
    return bitmap;
}

void CardFace_DrawSchnittmarken(TMyGraphics &Graphics, const TCardFaceGeometry &G)
{
    const TGPRectF &R = G.R;
    const float x1 = R.X + G.BeschnittL;
    const float x2 = R.X + R.Width - G.BeschnittR;
    const float y1 = R.Y + G.BeschnittO;
    const float y2 = R.Y + R.Height - G.BeschnittU;
    const float left = R.X;
    const float right = R.X + R.Width;
    const float top = R.Y;
    const float bottom = R.Y + R.Height;
    const TGPPen pen(CardFace_MarkenFarbe, 1);
    for (const float y : {y1, y2}) {
        Graphics.DrawLine(&pen, left - CardFace_Rand, y, left, y);
        Graphics.DrawLine(&pen, right, y, right + CardFace_Rand, y);
    }
    for (const float x : {x1, x2}) {
        Graphics.DrawLine(&pen, x, top - CardFace_Rand, x, top);
        Graphics.DrawLine(&pen, x, bottom, x, bottom + CardFace_Rand);
    }
}

// Units of 0.1 mm, smoothing, the ground, the print rectangle's corner on the picture's corner
// (inside the margin) and the crop marks: what comes before the card area is painted.
void CardFace_Prepare(TMyGraphics &Graphics, const TCardFaceGeometry &G, bool Schnittmarken, bool Transparent)
{
    Graphics.SetFaktor(0.1f);
    Graphics.SetPageUnit(UnitMillimeter);
    Graphics.SetPageScale(0.1f);
    Graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    Graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    // Pixel i covers [i, i + 1): a face that starts on a pixel's edge covers that pixel whole.
    Graphics.SetPixelOffsetMode(PixelOffsetModeHalf);
    Graphics.Clear(Transparent ? 0x00FFFFFF : 0xFFFFFFFF);
    Graphics.TranslateTransform(G.Rand - G.R.X, G.Rand - G.R.Y);
    if (Schnittmarken)
        CardFace_DrawSchnittmarken(Graphics, G);
}

// Kinds whose copies are drawn on other threads already (the zoom thread renders them), when
// they stand alone and show no data-source value.
bool CardFace_BandSafe(const TFeldBasis &Feld)
{
    if (Feld.Gruppe())
        return false;
    switch (Feld.FeldType()) {
    case ftFlaeche:
    case ftForm:
    case ftLinie:
    case ft2DBarcode:
        return true;
    case ftText: {
        const auto *text = dynamic_cast<const TFeldText *>(&Feld);
        return text && text->FeldQuelle() == fqText;
    }
    default:
        return false;
    }
}

// The fields TLayers::Paint paints on the card area, in its order; false when one of them (or the
// layer list itself) is of a kind that is drawn whole only.
bool CardFace_BandFields(TLayers &Layers, const TLayoutBereich &Bereich, std::vector<TFeldBasis *> &Felder)
{
    if (typeid(Layers) != typeid(TLayers))
        return false;
    for (int32_t i = 0; i < Layers.Count(); ++i) {
        const TLayer *layer = Layers.GetLayer(i);
        if (!layer || !layer->Sichtbar() || (OutputMode && !layer->Druckbar()))
            continue;
        for (TFeldBasis *feld : layer->FelderList()) {
            if (!Bereich.InBereich(feld->Bereich()))
                continue;
            if (!CardFace_BandSafe(*feld))
                return false;
            Felder.push_back(feld);
        }
    }
    return true;
}

// The fill the card area paints as its background over the print rectangle, null when none is
// painted. False for areas of other kinds.
bool CardFace_HintergrundFill(const TLayoutBereich &Bereich, TFillInfo *&Fill)
{
    Fill = nullptr;
    if (!Bereich.Fuellung())
        return false;
    if (typeid(Bereich) == typeid(TCZNBereich)) {
        const auto &card = static_cast<const TCZNBereich &>(Bereich);
        if (!(card.KeineFuellung() && OutputMode))
            Fill = Bereich.Fuellung();
        return true;
    }
    if (typeid(Bereich) != typeid(TLayoutBereich))
        return false;
    Fill = Bereich.Fuellung();
    return true;
}

// The background as the card area paints it, over the whole pixels of the face.
void CardFace_PaintHintergrund(TLayoutBereich &Bereich, TMyGraphics &Graphics, const TCardFaceGeometry &G)
{
    TFillInfo *fill = nullptr;
    if (!CardFace_HintergrundFill(Bereich, fill))
        Bereich.PaintHintergrund(Graphics);
    else if (fill)
        fill->Fill(&Graphics, G.Hintergrund, false);
}

// The background for a band's copies: a copy of the area's fill, or no fill when none is painted.
bool CardFace_BandHintergrund(const TLayoutBereich &Bereich, std::unique_ptr<TFillInfo> &Fill)
{
    TFillInfo *fill = nullptr;
    if (!CardFace_HintergrundFill(Bereich, fill))
        return false;
    if (!fill)
        return true;
    Fill = fill->Clone();
    return Fill != nullptr;
}

// One band's drawing: the first band by the card area and its fields themselves, on the picture
// itself, which builds their outlines and codes as drawing the face whole does; every other band
// from copies that take what the first band built, made and freed on the main thread, on a
// picture of its own whose rows go into the face's.
struct TCardFaceBand
{
    int32_t Top = 0;
    int32_t Rows = 0;
    TLayoutBereich *Bereich = nullptr;
    const std::vector<TFeldBasis *> *Felder = nullptr;
    std::unique_ptr<TFillInfo> Hintergrund;
    std::vector<std::unique_ptr<TFeldBasis>> Kopien;
    bool Done = false;
};

// Where the bands after the first put their rows: the face's rows locked for writing.
struct TCardFaceRows
{
    uint8_t *Scan0 = nullptr;
    ptrdiff_t Stride = 0;
    int32_t Top = 0;
    int32_t Width = 0;
};

void CardFace_PaintBand(TCardFaceBand &Band, TMyGraphics &Graphics, const TCardFaceGeometry &G)
{
    if (Band.Bereich) {
        CardFace_PaintHintergrund(*Band.Bereich, Graphics, G);
        for (TFeldBasis *feld : *Band.Felder)
            feld->Paint(Graphics);
        return;
    }
    if (Band.Hintergrund)
        Band.Hintergrund->Fill(&Graphics, G.Hintergrund, false);
    for (const std::unique_ptr<TFeldBasis> &feld : Band.Kopien)
        feld->Paint(Graphics);
}

// The band drawn on Bitmap, a picture of the whole face of which only the band's rows are written.
bool CardFace_DrawBandOn(TGPBitmap &Bitmap, TCardFaceBand &Band, const TCardFaceGeometry &G, bool Schnittmarken,
                         bool Transparent)
{
    if (SetBitmapDrawingRows(Bitmap, Band.Top, Band.Rows) != Ok)
        return false;
    {
        TMyGraphics graphics(&Bitmap);
        CardFace_Prepare(graphics, G, Schnittmarken, Transparent);
        CardFace_PaintBand(Band, graphics, G);
    }
    return SetBitmapDrawingRows(Bitmap, 0, 0) == Ok;
}

// Memory that reads as zero and gets its pages when they are first written: a band's picture of
// the whole face costs the pages of the band's rows only (the heap would clear all of it).
class TCardFacePages
{
public:
    explicit TCardFacePages(size_t Size) : FSize(Size)
    {
        void *data = mmap(nullptr, Size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        FData = data == MAP_FAILED ? nullptr : static_cast<BYTE *>(data);
    }
    ~TCardFacePages()
    {
        if (FData)
            munmap(FData, FSize);
    }
    TCardFacePages(const TCardFacePages &) = delete;
    TCardFacePages &operator=(const TCardFacePages &) = delete;
    BYTE *Data() const { return FData; }

private:
    size_t FSize = 0;
    BYTE *FData = nullptr;
};

// A band after the first, its rows copied into the face's.
void CardFace_DrawBand(TCardFaceBand &Band, const TCardFaceGeometry &G, int32_t Dpi, bool Schnittmarken,
                       bool Transparent, const TCardFaceRows &Target) noexcept
{
    try {
        const INT stride = G.Width * 4;
        const TCardFacePages pixels(static_cast<size_t>(G.Height) * static_cast<size_t>(stride));
        if (!pixels.Data())
            return;
        const auto bitmap = std::make_unique<TGPBitmap>(G.Width, G.Height, stride, PixelFormat32bppARGB, pixels.Data());
        bitmap->SetResolution(static_cast<REAL>(Dpi), static_cast<REAL>(Dpi));
        if (bitmap->GetLastStatus() != Ok || !CardFace_DrawBandOn(*bitmap, Band, G, Schnittmarken, Transparent))
            return;
        const TGPRect rows{0, Band.Top, G.Width, Band.Rows};
        BitmapData from{};
        if (bitmap->LockBits(rows, ImageLockModeRead, PixelFormat32bppARGB, from) != Ok)
            return;
        for (int32_t y = 0; y < Band.Rows; ++y)
            std::memcpy(Target.Scan0 + static_cast<ptrdiff_t>(Band.Top - Target.Top + y) * Target.Stride,
                        static_cast<const uint8_t *>(from.Scan0) + static_cast<ptrdiff_t>(y) * from.Stride,
                        static_cast<size_t>(Target.Width) * 4);
        bitmap->UnlockBits(from);
        Band.Done = true;
    } catch (...) {
        // The face is drawn again whole, where the error reaches the caller.
    }
}

// Copies of the fields for every band after the first, taking what drawing the first band built.
bool CardFace_MakeCopies(std::vector<TCardFaceBand> &Bands, const TLayoutBereich &Bereich,
                         const std::vector<TFeldBasis *> &Felder)
{
    for (size_t i = 1; i < Bands.size(); ++i) {
        TCardFaceBand &band = Bands[i];
        if (!CardFace_BandHintergrund(Bereich, band.Hintergrund))
            return false;
        for (const TFeldBasis *feld : Felder) {
            std::unique_ptr<TFeldBasis> copy = GetFelder()->CloneFeld(feld);
            if (!copy)
                return false;
            copy->FreezeForRendering();
            copy->TakeRenderCaches(*feld);
            band.Kopien.push_back(std::move(copy));
        }
    }
    return true;
}

// The bands after the first on other threads, the last one on this thread; false when one fails.
bool CardFace_DrawOtherBands(std::vector<TCardFaceBand> &Bands, TGPBitmap &Bitmap, const TCardFaceGeometry &G,
                             int32_t Dpi, bool Schnittmarken, bool Transparent)
{
    const int32_t top = Bands[1].Top;
    const TGPRect rest{0, top, G.Width, G.Height - top};
    BitmapData rows{};
    if (Bitmap.LockBits(rest, ImageLockModeWrite, PixelFormat32bppARGB, rows) != Ok)
        return false;
    const TCardFaceRows target{static_cast<uint8_t *>(rows.Scan0), rows.Stride, top, G.Width};
    {
        TThreadGroup threads;
        for (size_t i = 1; i + 1 < Bands.size(); ++i) {
            TCardFaceBand &band = Bands[i];
            const auto draw = [&band, &G, &target, Dpi, Schnittmarken, Transparent] {
                CardFace_DrawBand(band, G, Dpi, Schnittmarken, Transparent, target);
            };
            if (!threads.Start(draw))
                draw();
        }
        CardFace_DrawBand(Bands.back(), G, Dpi, Schnittmarken, Transparent, target);
    }
    const bool written = Bitmap.UnlockBits(rows) == Ok;
    for (size_t i = 1; i < Bands.size(); ++i)
        if (!Bands[i].Done)
            return false;
    return written;
}

int32_t CardFace_BandCount(int32_t Height)
{
    const auto threads = static_cast<int32_t>(std::thread::hardware_concurrency());
    return std::clamp(std::min(threads, Height / CardFace_MinBandRows), 1, CardFace_MaxBands);
}

} // namespace

TCardDrawFlags::TCardDrawFlags()
    : FOutputMode(OutputMode), FSamplePictureMode(SamplePictureMode), FPrintingActive(PrintingActive())
{
    OutputMode = true;
    SamplePictureMode = true;
    SetPrintingActive(true);
}

TCardDrawFlags::~TCardDrawFlags()
{
    OutputMode = FOutputMode;
    SamplePictureMode = FSamplePictureMode;
    SetPrintingActive(FPrintingActive);
}

int32_t CardExportPixels(double Length, int32_t Dpi)
{
    // A hair above a whole pixel from float rounding does not make one more pixel.
    return static_cast<int32_t>(std::ceil(Length / 254.0 * Dpi - 1e-6));
}

std::unique_ptr<TGPBitmap> DrawCardFace(TLayoutBereich &Bereich, TLayers *Layers, int32_t Dpi, bool Schnittmarken,
                                        bool Transparent)
{
    // Drawn whole: the painter already spreads the large fills over Qt's thread pool, and a text
    // is rasterised whole in every band it reaches, so the bands cost more than they save (the
    // export benchmark measures both).
    return DrawCardFaceWhole(Bereich, Layers, Dpi, Schnittmarken, Transparent);
}

std::unique_ptr<TGPBitmap> DrawCardFaceInBands(TLayoutBereich &Bereich, TLayers *Layers, int32_t Dpi,
                                               bool Schnittmarken, bool Transparent)
{
    const TCardDrawFlags flags;
    const TCardFaceGeometry g = CardFace_Geometry(Bereich, Dpi, Schnittmarken);
    const int32_t count = CardFace_BandCount(g.Height);
    std::vector<TFeldBasis *> felder;
    if (count < 2 || (Layers && !CardFace_BandFields(*Layers, Bereich, felder)))
        return nullptr;
    if (TFillInfo * hintergrund; !CardFace_HintergrundFill(Bereich, hintergrund))
        return nullptr;
    std::vector<TCardFaceBand> bands(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        TCardFaceBand &band = bands[static_cast<size_t>(i)];
        band.Top = static_cast<int32_t>(static_cast<int64_t>(g.Height) * i / count);
        band.Rows = static_cast<int32_t>(static_cast<int64_t>(g.Height) * (i + 1) / count) - band.Top;
    }
    bands.front().Bereich = &Bereich;
    bands.front().Felder = &felder;
    // As TLayers::Paint sets it, before any band reads it.
    if (Layers)
        OutlineView = OutlineViewChosen && !OutputMode;
    std::unique_ptr<TGPBitmap> bitmap = CardFace_NewBitmap(g, Dpi);
    try {
        if (bitmap->GetLastStatus() != Ok ||
            !CardFace_DrawBandOn(*bitmap, bands.front(), g, Schnittmarken, Transparent) ||
            !CardFace_MakeCopies(bands, Bereich, felder) ||
            !CardFace_DrawOtherBands(bands, *bitmap, g, Dpi, Schnittmarken, Transparent))
            return nullptr;
    } catch (...) {
        // Drawn again whole by the caller, where the error reaches it.
        return nullptr;
    }
    return bitmap;
}

std::unique_ptr<TGPBitmap> DrawCardFaceWhole(TLayoutBereich &Bereich, TLayers *Layers, int32_t Dpi,
                                             bool Schnittmarken, bool Transparent)
{
    const TCardFaceGeometry g = CardFace_Geometry(Bereich, Dpi, Schnittmarken);
    std::unique_ptr<TGPBitmap> bitmap = CardFace_NewBitmap(g, Dpi);
    const TCardDrawFlags flags;
    TMyGraphics graphics(bitmap.get());
    CardFace_Prepare(graphics, g, Schnittmarken, Transparent);
    CardFace_PaintHintergrund(Bereich, graphics, g);
    if (Layers)
        Layers->Paint(graphics, &Bereich);
    return bitmap;
}

Status EncodeCardFace(TGPBitmap &Bitmap, const QString &Endung, TStream &Stream)
{
    if (Endung == u"png") {
        QByteArray png;
        if (!EncodeBitmapAsPngBlocks(Bitmap, png))
            return SaveBitmapAsPng(&Bitmap, Stream);
        Stream.WriteBuffer(png);
        return Ok;
    }
    if (Endung == u"jpg" || Endung == u"jpeg")
        return SaveBitmapAsJpegStream(&Bitmap, Stream, 100);
    if (Endung == u"tif" || Endung == u"tiff")
        return SaveBitmapAsTiff(&Bitmap, Stream);
    if (Endung == u"gif")
        return SaveBitmapAsGif(&Bitmap, Stream);
    return SaveBitmapAsBmp(&Bitmap, Stream);
}
