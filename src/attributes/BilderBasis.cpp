/*
 * Holds a picture with its display settings and hands out the bitmap to draw. Loading ends in
 * SetPicture, which takes over a counted reference, gets the matching rendering and then calls
 * ImageChanged. In pool mode picture and rendering are shared entries of MemBilder and MemImages;
 * in owner mode the object keeps a private copy and renders it itself. SelectOutBitmap makes the
 * private rendering and the vignetted copy on demand and keeps them in slots until a change clears
 * them. Sample pictures and placeholder are shared program-wide behind two locks.
 */
#include "BilderBasis.h"

#include "EditState.h"
#include "Exceptions.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "PictureFiles.h"
#include "Stream.h"
#include "WaitCursor.h"

#include <QFileInfo>

#include <algorithm>

namespace {

// The two locks are never held together, so they need no order. Readers get a copy of the shared
// pointer and may go on drawing after the lock is gone and the bitmap has been replaced.
std::mutex PlaceholderLock;
std::shared_ptr<TGPBitmap> ThePlaceholder; // guarded by PlaceholderLock
std::mutex SampleLock;
std::shared_ptr<TGPBitmap> SampleLandscape; // guarded by SampleLock
std::shared_ptr<TGPBitmap> SamplePortrait;  // guarded by SampleLock

// Repeats the low byte of g in all three colour bytes, so the byte order of TColor does not
// matter: 102 (0x66) gives 0x666666.
TColor GreyOf(int32_t g)
{
    return static_cast<TColor>(g & 0xFF) * 0x010101u;
}

} // namespace

// ---- Construction ----

TBildBasis::TBildBasis(bool PicOwner) : FPicOwner(PicOwner) {}

TBildBasis::~TBildBasis()
{
    ReleasePicture();
}

// Keeps the percent and its inverted grey in step: 100 gives black, 60 gives 40 * 255 / 100 = 102,
// thus 0x666666. CreateVignette inverts the grey again.
void TBildBasis::SetDeckung(uint8_t Value)
{
    FProzDeckung = Value;
    FColDeckung = GreyOf((100 - Value) * 255 / 100);
}

// Here the grey grows with the percent: 100 gives white, 30 gives 30 * 255 / 100 = 76, cut down
// from 76.5.
void TBildBasis::SetTransparenz(uint8_t Value)
{
    FProzTransparenz = Value;
    FColTransparenz = GreyOf(Value * 255 / 100);
}

TGPRectF TBildBasis::PicFrame() const
{
    std::lock_guard lock(FPlacementLock);
    return FPicFrame;
}

TGPRectF TBildBasis::PicRect() const
{
    std::lock_guard lock(FPlacementLock);
    return FPicRect;
}

bool TBildBasis::PicLandscape() const
{
    std::lock_guard lock(FPlacementLock);
    return FPicLandscape;
}

bool TBildBasis::Empty() const
{
    return FMemBild == nullptr;
}

// An empty FPfad stands for the picture folder BilderPfad, looked up at each call, so such a
// picture follows the folder when it changes. Both paths must end with a slash, since the name is
// simply appended.
QString TBildBasis::GetFullName() const
{
    return (FPfad.isEmpty() ? BilderPfad : FPfad) + FDatei;
}

// ---- The picture and its renderings ----

void TBildBasis::ReleasePicture()
{
    FBmpVignette.Clear();
    if (FPicOwner) {
        FOwnBitmap.Clear();
        FMemBild = nullptr;
        FOwnBild.reset();
        return;
    }
    TMemImage::Release(std::exchange(FMemImage, nullptr));
    TMemBild::Release(std::exchange(FMemBild, nullptr));
}

// Consumes one reference to Bild, so a caller that wants to keep its own must call AddRef first,
// as Assign does. Null removes the picture. ImageChanged runs last and also for null, when picture
// and rendering are already in place.
void TBildBasis::SetPicture(TMemBild *Bild)
{
    if (FPicOwner) {
        // A private copy: the pooled reference goes back at once.
        std::unique_ptr<TMemBild> own = Bild ? std::make_unique<TMemBild>(Bild) : nullptr;
        TMemBild::Release(Bild);
        ReleasePicture();
        FOwnBild = std::move(own);
        if (FOwnBild)
            FOwnBild->AddRef();
        // In owner mode FMemBild merely points into FOwnBild, which is why ReleasePicture sets it
        // to null instead of releasing it.
        FMemBild = FOwnBild.get();
    } else {
        // The new reference is taken before the old one goes, so reloading the same picture never
        // sends its bytes to the temp file and back.
        TMemBild *old = FMemBild;
        TMemImage *oldImage = FMemImage;
        FMemBild = Bild;
        // GetImage is handed this object, so FMemBild and the display settings must hold their new
        // values before the call.
        FMemImage = Bild ? MemImages->GetImage(*this) : nullptr;
        TMemImage::Release(oldImage);
        TMemBild::Release(old);
    }
    DropOwnRenderings();
    ImageChanged();
}

void TBildBasis::DropOwnRenderings()
{
    FBmpVignette.Clear();
    if (FPicOwner)
        FOwnBitmap.Clear();
}

// Forces a new rendering at the next drawing. In pool mode the entry itself is emptied, so other
// pictures sharing it render again too.
void TBildBasis::CreateOutBitmap()
{
    FBmpVignette.Clear();
    if (FPicOwner) {
        FOwnBitmap.Clear();
        return;
    }
    if (FMemBild && !FMemImage)
        FMemImage = MemImages->GetImage(*this);
    if (FMemImage)
        FMemImage->ClearBitmap();
}

// To be called after display settings changed. The owner's rendering is dropped in every case, so
// owner mode answers true even without a change.
bool TBildBasis::UpdateImage()
{
    if (FPicOwner) {
        FOwnBitmap.Clear();
        FBmpVignette.Clear();
        return true;
    }
    if (!FMemBild)
        return false;
    TMemImage *old = FMemImage;
    // The new reference is taken before the old one is released. If the settings lead to the same
    // entry, the pointers are equal, the surplus reference goes back and the vignetted copy stays.
    FMemImage = MemImages->GetImage(*this);
    const bool changed = FMemImage != old;
    TMemImage::Release(old);
    if (changed)
        FBmpVignette.Clear();
    return changed;
}

// Gives up bitmaps that can be made again, while the picture and the references stay. In owner
// mode just the vignetted copy goes; FOwnBitmap is kept.
void TBildBasis::FreeImages()
{
    FBmpVignette.Clear();
    if (!FPicOwner && FMemImage)
        FMemImage->ClearBitmap();
}

std::unique_ptr<TGPBitmap> TBildBasis::GetOrgImage() const
{
    return FMemBild ? FMemBild->CreateBitmap() : nullptr;
}

std::shared_ptr<TGPBitmap> TBildBasis::GetOutBitmap()
{
    return SelectOutBitmap(FVignette);
}

// Null means there is no picture or no rendering. Callers that need just the size pass false and
// so avoid making a vignetted copy.
std::shared_ptr<TGPBitmap> TBildBasis::SelectOutBitmap(bool WithVignette)
{
    std::shared_ptr<TGPBitmap> rendering;
    if (FPicOwner) {
        if (!FMemBild)
            return nullptr;
        rendering = FOwnBitmap.Get();
        if (!rendering) {
            // The generation is read before the work starts and handed to Install with the result;
            // read afterwards, it could not reveal that the slot was cleared while the rendering
            // was being made.
            const uint64_t generation = FOwnBitmap.Generation();
            rendering = RenderImage(*this, FMemBild->Bytes());
            FOwnBitmap.Install(rendering, generation);
        }
    } else {
        if (!FMemBild || !FMemImage)
            return nullptr;
        rendering = FMemImage->GetOutBitmap();
    }
    if (!WithVignette || !FVignette || !rendering)
        return rendering;
    if (auto vignetted = FBmpVignette.Get())
        return vignetted;
    // Made from the caller's own reference to the rendering, and installed on the main thread.
    const uint64_t generation = FBmpVignette.Generation();
    // The mask is applied in place, so it needs a copy: the plain rendering may be shared with
    // other pictures and drawn by the other thread. If copying fails, the picture is shown without
    // its vignette.
    auto copy = std::make_shared<TGPBitmap>(rendering.get(), PixelFormat32bppARGB);
    if (copy->GetLastStatus() != Ok)
        return rendering;
    CreateVignette(*copy);
    FBmpVignette.Install(copy, generation);
    return copy;
}

// ---- Loading ----

void TBildBasis::LoadStream(const TMemoryStream &Stream)
{
    const TWaitCursor cursor;
    SetPicture(MemBilder->AddBild(Stream));
}

// Replaces the picture but leaves FPfad, FDatei and FPicPart alone, unlike LoadFromFile. AddBild
// may throw; as it runs before SetPicture, the old picture then stays.
bool TBildBasis::LoadFile(const QString &Filename)
{
    if (!QFileInfo(Filename).isFile())
        return false;
    const TWaitCursor cursor;
    SetPicture(MemBilder->AddBild(Filename));
    return true;
}

void TBildBasis::LoadGpBitmap(TGPBitmap *Bitmap)
{
    const TWaitCursor cursor;
    SetPicture(MemBilder->AddBild(Bitmap));
}

bool TBildBasis::LoadBitmap(TGPBitmap *Bitmap)
{
    if (!Bitmap) {
        SetPicture(nullptr);
        return false;
    }
    LoadGpBitmap(Bitmap);
    return true;
}

bool TBildBasis::LoadBitmap(const TMemoryStream *Stream)
{
    if (!Stream) {
        SetPicture(nullptr);
        return false;
    }
    LoadStream(*Stream);
    return true;
}

// A null image leaves the present picture alone, whereas the pointer overloads remove it. The name
// set here is a label, not a file. FPicPart is reset to the whole picture, because the old part
// belonged to the previous one.
bool TBildBasis::LoadBitmap(const QImage &Image)
{
    if (Image.isNull())
        return false;
    QImage argb = Image.convertToFormat(QImage::Format_ARGB32);
    TGPBitmap bitmap(argb.width(), argb.height(), static_cast<INT>(argb.bytesPerLine()), PixelFormat32bppARGB,
                     argb.bits());
    LoadGpBitmap(&bitmap);
    FPfad.clear();
    FDatei = QStringLiteral("(über Zwischenablage)");
    FPicPart = TRect{0, 0, argb.width(), argb.height()};
    return true;
}

bool TBildBasis::DoLoadBitmap(bool Reload)
{
    return Reload ? true : ReloadFromFile();
}

// Works just for a picture with a file name whose source is bqDatei. When the file is missing or
// loading throws, a picture that was already there is kept.
bool TBildBasis::ReloadFromFile()
{
    if (FDatei.isEmpty() || FQuelle != bqDatei)
        return false;
    // A linked file that cannot be read leaves the picture missing; the layout still loads.
    try {
        return LoadFile(GetFullName());
    } catch (const Exception &) {
        return false;
    }
}

// The file is decoded before anything changes, so a failure leaves picture and names as they were.
// The names are set before LoadGpBitmap, so ImageChanged already sees them; FPicPart follows after
// it.
bool TBildBasis::LoadFromFile(const QString &Filename)
{
    const QFileInfo info(Filename);
    const auto bitmap = LoadPictureFile(Filename);
    if (!bitmap)
        return false;
    FDatei = info.fileName();
    FPfad = info.absolutePath() + QLatin1Char('/');
    // A file directly in the picture folder is stored without its path, compared regardless of
    // case: with BilderPfad "/p/Bilder/", the file "/p/Bilder/a.png" leaves FPfad empty and FDatei
    // "a.png", which GetFullName joins again.
    if (FPfad.toLower() == BilderPfad.toLower())
        FPfad.clear();
    LoadGpBitmap(bitmap.get());
    FPicPart =
        TRect{0, 0, static_cast<int32_t>(bitmap->GetWidth()), static_cast<int32_t>(bitmap->GetHeight())};
    return true;
}

// ---- Copying and clearing ----

void TBildBasis::CopyProperties(const TBildBasis &Source)
{
    FPicSize = Source.FPicSize;
    FVignette = Source.FVignette;
    FVignetteModus = Source.FVignetteModus;
    FVignetteFarbe = Source.FVignetteFarbe;
    FVignetteFaktor = Source.FVignetteFaktor;
    FVerlauf = Source.FVerlauf;
    FProzDeckung = Source.FProzDeckung;
    FColDeckung = Source.FColDeckung;
    FProzTransparenz = Source.FProzTransparenz;
    FColTransparenz = Source.FColTransparenz;
    FVerlGleich = Source.FVerlGleich;
    FVerlHorz = Source.FVerlHorz;
    FVerlVert = Source.FVerlVert;
    FVerlAnders = Source.FVerlAnders;
}

// Takes over settings, names, owner flag and picture. The settings come first because SetPicture
// and UpdateImage choose the rendering by them. FInLayout and the placement values keep their own
// state.
void TBildBasis::Assign(const TBildBasis &Source)
{
    if (&Source == this)
        return;
    TImageInfo::Assign(Source);
    CopyProperties(Source);
    FQuelle = Source.FQuelle;
    FPfad = Source.FPfad;
    FDatei = Source.FDatei;
    FStreifen = Source.FStreifen;
    FStreifenNr = Source.FStreifenNr;
    FRahmen = Source.FRahmen;
    FRahmenDicke = Source.FRahmenDicke;
    FRahmenFarbe = Source.FRahmenFarbe;
    FFuellung = Source.FFuellung;
    FFuellFarbe = Source.FFuellFarbe;

    if (Source.FPicOwner || FPicOwner) {
        // Must run while FPicOwner still has its old value, since the flag decides which fields
        // hold the picture and how they are let go.
        ReleasePicture();
        FPicOwner = Source.FPicOwner;
        // SetPicture uses up one reference; this one is added for it, so that Source keeps its
        // own.
        TMemBild::AddRef(Source.FMemBild);
        SetPicture(Source.FMemBild);
    } else if (Source.FMemBild != FMemBild) {
        TMemBild::AddRef(Source.FMemBild);
        SetPicture(Source.FMemBild);
    } else {
        UpdateImage();
    }
    // Comes last because SetPicture clears the slot. The bitmap is duplicated, so both objects
    // have their own, and this one need not apply the mask again.
    if (auto vignetted = Source.FBmpVignette.Get())
        FBmpVignette.Set(std::make_shared<TGPBitmap>(vignetted.get()));
    else
        FBmpVignette.Clear();
}

// Sets the defaults of an empty picture. SetPicture notifies descendants before the later values
// are reset, so ImageChanged must not rely on those. FQuelle, FInLayout and the owner flag are not
// touched.
void TBildBasis::Clear()
{
    FPfad.clear();
    FDatei.clear();
    FPicSize = ppMaxSize;
    SetPicture(nullptr);
    FStreifen = false;
    FStreifenNr = 0;
    FRahmen = false;
    FRahmenDicke = 10.0f;
    FRahmenFarbe = 0;
    FFuellung = false;
    FFuellFarbe = 0xFFFFFF;
    FPicFull = true;
    FTransparent = false;
    FTransAuto = true;
    FTransColor = 0xFFFFFFFF;
    FTransSchwelle = 4;
    {
        std::lock_guard lock(FPlacementLock);
        FPicFrame = TGPRectF{};
    }
    FGraustufen = false;
    FAnteilRot = FAnteilGruen = FAnteilBlau = 0;
    FKontrast = 0;
    FHelligkeit = 0;
    FSaettigung = 256;
    FDeckungsgrad = 255;
    FVignette = false;
    FVignetteModus = vmWeiss;
    FVignetteFarbe = 0xFFFF0000;
    FVignetteFaktor = 5;
    FVerlauf = bfElliptic;
    FVerlGleich = FVerlHorz = FVerlVert = 0.25f;
    FVerlAnders = true;
    // Set through the setters so that the greys match: black for Deckung, white for Transparenz.
    SetDeckung(100);
    SetTransparenz(100);
}

// ---- Sample pictures and the placeholder ----

void SetSamplePictures(std::shared_ptr<TGPBitmap> Landscape, std::shared_ptr<TGPBitmap> Portrait)
{
    std::lock_guard lock(SampleLock);
    SampleLandscape = std::move(Landscape);
    SamplePortrait = std::move(Portrait);
}

std::shared_ptr<TGPBitmap> SamplePicture(bool Landscape)
{
    std::lock_guard lock(SampleLock);
    return Landscape ? SampleLandscape : SamplePortrait;
}

// Null until the first placeholder has been made and again after DoneBilderBasis.
std::shared_ptr<TGPBitmap> MissingPictureBitmap()
{
    std::lock_guard lock(PlaceholderLock);
    return ThePlaceholder;
}

// Draws a crossed frame with a text as large as the rectangle, one pixel per unit and at least 1 ×
// 1. The drawing happens outside the lock, which guards just the swap; the caller gets its own
// bitmap even if another thread replaces the shared one at once.
std::shared_ptr<TGPBitmap> CreateMissingPictureBitmap(const TGPRect &Rect, bool PixelUnit, bool Preview)
{
    const INT w = std::max<INT>(Rect.Width, 1);
    const INT h = std::max<INT>(Rect.Height, 1);
    auto bitmap = std::make_shared<TGPBitmap>(w, h, PixelFormat32bppARGB);
    {
        TMyGraphics graphics(bitmap.get());
        const TGPRectF inner{4, 4, static_cast<REAL>(w - 8), static_cast<REAL>(h - 8)};
        const TGPPen pen(ARGB(0xFF808080), 3.0f);
        graphics.DrawLine(&pen, inner.X, inner.Y, inner.X + inner.Width, inner.Y + inner.Height);
        graphics.DrawLine(&pen, inner.X + inner.Width, inner.Y, inner.X, inner.Y + inner.Height);
        graphics.DrawRectangle(&pen, inner);
        const int32_t side = std::min(w - 8, h - 8);
        // A 200 × 100 rectangle has side 92, giving size 18 in pixels or 9 in millimetres. Below a
        // side of 5 or 10 the size is 0 or less and the text is left out.
        const int32_t size = PixelUnit ? std::min(50, side / 5) : std::min(12, side / 10);
        if (size > 0) {
            const TGPFont font(QStringLiteral("Arial"), static_cast<REAL>(size), FontStyleRegular,
                               PixelUnit ? UnitPixel : UnitMillimeter);
            graphics.DrawString(Preview ? QStringLiteral("?") : QStringLiteral("Hier fehlt Ihr Bild"), &font,
                                Preview ? ARGB(0xFF808080) : ARGB(0xFFFF0000), inner, StringAlignmentCenter,
                                StringAlignmentCenter);
        }
    }
    std::lock_guard lock(PlaceholderLock);
    ThePlaceholder = bitmap;
    return bitmap;
}

void InitBilderBasis()
{
    SetSamplePictures(LoadGpBitmapFromResource(QStringLiteral(":/attributes/IMG_PREV_L.png")),
                      LoadGpBitmapFromResource(QStringLiteral(":/attributes/IMG_PREV_P.png")));
}

void DoneBilderBasis()
{
    SetSamplePictures(nullptr, nullptr);
    std::lock_guard lock(PlaceholderLock);
    ThePlaceholder.reset();
}

// Clear is needed because the field initialisers differ from an empty picture's defaults, for
// instance 0 instead of 100 percent. Inside a constructor ImageChanged does not reach overrides of
// derived classes.
TBildInfo::TBildInfo(bool PicOwner) : TBildBasis(PicOwner)
{
    Clear();
}

// The owner flag goes to the base first, so Clear and Assign already work in the right mode. A
// null Source gives an empty picture in pool mode.
TBildInfo::TBildInfo(const TBildInfo *Source) : TBildBasis(Source ? Source->PicOwner() : false)
{
    Clear();
    if (Source)
        Assign(*Source);
}

TBildInfo::TBildInfo(TReader &Reader, int32_t FileVers, bool PicOwner) : TBildBasis(PicOwner)
{
    Clear();
    Read(Reader, FileVers);
}

void TBildInfo::Read(TReader &Reader, int32_t UnitVers)
{
    _Read(Reader, UnitVers, true);
}

void TBildInfo::Write(TWriter &Writer)
{
    _Write(Writer, true);
}

void TBildInfo::PaintBild(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    Paint(Graphics, OutRect, false, false);
}

void TBildInfo::PaintBild(TMyGraphics *Graphics, const TGPRectF &OutRect, TRectAlign HAlign, TRectAlign VAlign,
                          float Angle)
{
    Paint(Graphics, OutRect, HAlign, VAlign, Angle, false, false);
}

void TBildInfo::PaintBild(TMyGraphics *Graphics, const TGPRectF &OutRect, bool Preview)
{
    Paint(Graphics, OutRect, Preview, false);
}
