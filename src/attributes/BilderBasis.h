#pragma once

// The picture of everything that shows one: picture fields, QR-code logos and picture fills. It
// holds a counted reference into the picture pool with its display settings, and adds how the
// picture is placed in its rectangle, a frame, a background fill, a vignette, its file name and
// its stored record.
//
// Threads: painting runs on the main thread and on the zoom thread. The shown bitmaps live in
// TSharedBitmap slots (each guarded by its own slot lock), so a bitmap is never freed while the
// other thread draws with it, and a vignetted copy made on the zoom thread is installed on the
// main thread. The placement values are guarded by FPlacementLock. Dropping renderings
// (CreateOutBitmap, FreeImages) may happen while the other thread paints; loading, reading,
// assigning, clearing and changing settings (UpdateImage) are main-thread work while the zoom
// thread does not hold the object.

#include "BilderPool.h"
#include "BlendFill.h"
#include "GdiPStuffGeometry.h"
#include "MyGDIPOBJ.h"
#include "SharedBitmap.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <mutex>

class TMyGraphics;
class TReader;
class TWriter;
class TMemoryStream;
class QPaintDevice;

// 1 and 2 are reserved and never produced.
enum TBildQuelle : uint8_t { bqDatei = 0, bqSerDru = 3, bqXRM = 4 };

class TBildBasis : public TImageInfo
{
public:
    explicit TBildBasis(bool PicOwner = false);
    ~TBildBasis() override;

    // ---- Properties ----
    TPicSize PicSize() const { return FPicSize; }
    void SetPicSize(TPicSize v) { FPicSize = v; }
    bool Streifen() const { return FStreifen; }
    void SetStreifen(bool v) { FStreifen = v; }
    int32_t StreifenNr() const { return FStreifenNr; }
    void SetStreifenNr(int32_t v) { FStreifenNr = v; }
    bool Vignette() const { return FVignette; }
    void SetVignette(bool v) { FVignette = v; }
    TVignetteModus VignetteModus() const { return FVignetteModus; }
    void SetVignetteModus(TVignetteModus v) { FVignetteModus = v; }
    ARGB VignetteFarbe() const { return FVignetteFarbe; }
    void SetVignetteFarbe(ARGB v) { FVignetteFarbe = v; }
    int32_t VignetteFaktor() const { return FVignetteFaktor; }
    void SetVignetteFaktor(int32_t v) { FVignetteFaktor = v; }
    TBlendFillType Verlauf() const { return FVerlauf; }
    void SetVerlauf(TBlendFillType v) { FVerlauf = v; }
    uint8_t Deckung() const { return FProzDeckung; }
    void SetDeckung(uint8_t Value);
    uint8_t Transparenz() const { return FProzTransparenz; }
    void SetTransparenz(uint8_t Value);
    // The greys derived from the two percents (read for tests and the vignette).
    TColor ColDeckung() const { return FColDeckung; }
    TColor ColTransparenz() const { return FColTransparenz; }
    float VerlGleich() const { return FVerlGleich; }
    void SetVerlGleich(float v) { FVerlGleich = v; }
    float VerlHorz() const { return FVerlHorz; }
    void SetVerlHorz(float v) { FVerlHorz = v; }
    float VerlVert() const { return FVerlVert; }
    void SetVerlVert(float v) { FVerlVert = v; }
    bool VerlAnders() const { return FVerlAnders; }
    void SetVerlAnders(bool v) { FVerlAnders = v; }
    bool Rahmen() const { return FRahmen; }
    void SetRahmen(bool v) { FRahmen = v; }
    float RahmenDicke() const { return FRahmenDicke; }
    void SetRahmenDicke(float v) { FRahmenDicke = v; }
    TColor RahmenFarbe() const { return FRahmenFarbe; }
    void SetRahmenFarbe(TColor v) { FRahmenFarbe = v; }
    bool Fuellung() const { return FFuellung; }
    void SetFuellung(bool v) { FFuellung = v; }
    TColor FuellFarbe() const { return FFuellFarbe; }
    void SetFuellFarbe(TColor v) { FFuellFarbe = v; }
    TGPRectF PicFrame() const;
    TGPRectF PicRect() const;
    bool PicLandscape() const;
    TBildQuelle Quelle() const { return FQuelle; }
    void SetQuelle(TBildQuelle v) { FQuelle = v; }
    const QString &Pfad() const { return FPfad; }
    void SetPfad(const QString &v) { FPfad = v; }
    const QString &Datei() const { return FDatei; }
    void SetDatei(const QString &v) { FDatei = v; }
    bool InLayout() const { return FInLayout; }
    void SetInLayout(bool v) { FInLayout = v; }
    bool PicOwner() const { return FPicOwner; }
    TMemImage *MemImage() const { return FMemImage; }
    bool Empty() const;
    QString FullName() const { return GetFullName(); }
    QString GetFullName() const;

    // ---- Virtual operations, in slot order ----
    std::shared_ptr<TGPBitmap> GetOutBitmap() override;
    // Reload true: true, nothing loaded; else ReloadFromFile.
    virtual bool DoLoadBitmap(bool Reload);
    virtual void _Read(TReader &Reader, int32_t UnitVers, bool VignettenInfos);
    virtual void _Write(TWriter &Writer, bool VignettenInfos);
    virtual void Assign(const TBildBasis &Source);
    virtual void Clear();
    virtual QString GetName() const { return FDatei; }
    // Notification for descendants after the picture changed.
    virtual void ImageChanged() {}

    using TImageInfo::Assign;

    // ---- Loading; each replaces the picture ----
    void LoadStream(const TMemoryStream &Stream);
    // False when the file does not exist; the picture then stays as it was.
    bool LoadFile(const QString &Filename);
    void LoadGpBitmap(TGPBitmap *Bitmap);
    // Nil removes the picture and gives false.
    bool LoadBitmap(TGPBitmap *Bitmap);
    bool LoadBitmap(const TMemoryStream *Stream);
    bool LoadBitmap(bool Reload) { return DoLoadBitmap(Reload); }
    // A picture from the clipboard.
    bool LoadBitmap(const QImage &Image);
    bool ReloadFromFile();
    // Decoded and stored as PNG; false when the file is no picture.
    bool LoadFromFile(const QString &Filename);

    // ---- Renderings ----
    void CreateOutBitmap();
    // Moves the rendering reference to the entry of the current settings; true when it changed.
    bool UpdateImage();
    void FreeImages();
    // A new, unprocessed decoding; nil without picture.
    std::unique_ptr<TGPBitmap> GetOrgImage() const;
    void CopyProperties(const TBildBasis &Source);

    // ---- Placement and painting ----
    void Paint(TMyGraphics *Graphics, const TGPRectF &OutRect, bool Preview, bool ZeigeStreifen);
    void Paint(TMyGraphics *Graphics, const TGPRectF &OutRect, TRectAlign HAlign, TRectAlign VAlign,
               float Angle, bool Preview, bool ZeigeStreifen);
    void UpdatePicFrame(TMyGraphics *Graphics, const TGPRectF &OutRect, TRectAlign HAlign, TRectAlign VAlign,
                        bool Preview, bool ZeigeStreifen);
    TGPRectF CalcPicRect(const TGPRectF &OutRect);
    // Applies the vignette mask to Bitmap in place (32-bit ARGB).
    void CreateVignette(TGPBitmap &Bitmap) const;

    // Where a picture of BitmapWidth × BitmapHeight pixels goes in OutRect.
    struct TPlacement
    {
        TGPRectF Frame;
        TGPRectF Source;
        bool Landscape = false;
    };
    TPlacement Place(int32_t BitmapWidth, int32_t BitmapHeight, const TGPRectF &OutRect, TRectAlign HAlign,
                     TRectAlign VAlign, bool Preview, bool ZeigeStreifen) const;

    // ---- Dialog previews ----
    // Draws the bitmap fitted and centred on a checkerboard over the whole device, or "Kein Bild
    // verfügbar!" without one; answers whether there was a bitmap.
    static bool PaintVorschauBild(QPaintDevice *Device, TGPBitmap *Bitmap,
                                  const TGPImageAttributes *Attributes);
    static bool PaintVorschauBild(QPaintDevice *Device, TGPBitmap *Bitmap,
                                  const TGPImageAttributes *Attributes, float &ScaleX, float &ScaleY);
    static bool PaintVorschauBildRect(QPaintDevice *Device, TGPBitmap *Bitmap, TGPRect &Rect,
                                      const TGPImageAttributes *Attributes);

protected:
    // The rendering to show; WithVignette makes the vignetted copy once.
    std::shared_ptr<TGPBitmap> SelectOutBitmap(bool WithVignette);
    void ReleasePicture();
    // Takes over Bild (already referenced) and fetches its rendering.
    void SetPicture(TMemBild *Bild);
    void ReadPicture(TReader &Reader, int32_t UnitVers);
    void WritePicture(TWriter &Writer);

    TPicSize FPicSize = ppMaxSize;
    bool FStreifen = false;
    int32_t FStreifenNr = 0;
    bool FVignette = false;
    TVignetteModus FVignetteModus = vmWeiss;
    ARGB FVignetteFarbe = 0xFFFF0000;
    int32_t FVignetteFaktor = 5;
    TBlendFillType FVerlauf = bfElliptic;
    uint8_t FProzDeckung = 0;
    TColor FColDeckung = 0;
    uint8_t FProzTransparenz = 0;
    TColor FColTransparenz = 0;
    float FVerlGleich = 0.25f;
    float FVerlHorz = 0.25f;
    float FVerlVert = 0.25f;
    bool FVerlAnders = true;
    bool FRahmen = false;
    float FRahmenDicke = 0.0f;
    TColor FRahmenFarbe = 0;
    bool FFuellung = false;
    TColor FFuellFarbe = 0;
    TBildQuelle FQuelle = bqDatei;
    QString FPfad;
    QString FDatei;
    bool FInLayout = true;
    bool FPicOwner = false;
    TMemImage *FMemImage = nullptr;
    // Owner mode: the private picture and its rendering.
    std::unique_ptr<TMemBild> FOwnBild;
    TSharedBitmap FOwnBitmap;
    TSharedBitmap FBmpVignette;

private:
    // Drops the renderings this picture owns (its vignetted copy, a private picture's bitmap);
    // the pool's rendering of the same picture with the same settings stays, since a new one
    // would be the same: clones, copies and fields read from a file share it instead of decoding
    // the picture again.
    void DropOwnRenderings();

    mutable std::mutex FPlacementLock;
    TGPRectF FPicRect{};
    TGPRectF FPicFrame{};
    bool FPicLandscape = false;
};

// Picture fields and QR-code logos.
class TBild : public TBildBasis
{
public:
    using TBildBasis::TBildBasis;
};

// The picture as the field kinds hold it: always with its vignette values, never as a preview
// and never showing a strip.
class TBildInfo : public TBildBasis
{
public:
    explicit TBildInfo(bool PicOwner = false);
    // Same owner flag and every value of Source.
    explicit TBildInfo(const TBildInfo *Source);
    TBildInfo(TReader &Reader, int32_t FileVers, bool PicOwner);

    void Read(TReader &Reader, int32_t UnitVers);
    void Write(TWriter &Writer);

    void PaintBild(TMyGraphics *Graphics, const TGPRectF &OutRect);
    void PaintBild(TMyGraphics *Graphics, const TGPRectF &OutRect, TRectAlign HAlign, TRectAlign VAlign,
                   float Angle);
    void PaintBild(TMyGraphics *Graphics, const TGPRectF &OutRect, bool Preview);
};

// The placeholder of a missing picture, replacing the previous one; it stays valid for holders of
// the returned reference.
std::shared_ptr<TGPBitmap> CreateMissingPictureBitmap(const TGPRect &Rect, bool PixelUnit, bool Preview);
// The placeholder made last.
std::shared_ptr<TGPBitmap> MissingPictureBitmap();

// The sample pictures shown by empty picture objects in SamplePictureMode (wide and tall).
void SetSamplePictures(std::shared_ptr<TGPBitmap> Landscape, std::shared_ptr<TGPBitmap> Portrait);
std::shared_ptr<TGPBitmap> SamplePicture(bool Landscape);
// Start-up loads the sample pictures "IMG_PREV_L" and "IMG_PREV_P" from the program's resources;
// shut-down lets them and the placeholder go.
void InitBilderBasis();
void DoneBilderBasis();
