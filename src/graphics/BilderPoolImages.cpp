/*
 * Turns the stored bytes of a pooled picture into the bitmap that is drawn, and shares one
 * rendering between fields with equal settings. TMemImages::GetImage looks an entry up by
 * CompareImageInfo and adds one when none matches. The entry's GetOutBitmap answers the bitmap it
 * holds or goes through CreateBitmap to RenderImage, which decodes, crops and recolours, then
 * applies contrast, effect, opacity and key colour in that order. Entries are counted: Release at
 * 0 takes the entry out of the cache, so a caller must not touch it afterwards.
 */
#include "BilderPool.h"

#include "GdiPStuff.h"
#include "GdiPlusStream.h"
#include "WaitCursor.h"

#include <algorithm>
#include <functional>

namespace {

template <class T> int CompareImageValues(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int CompareInts(int32_t a, int32_t b)
{
    return CompareImageValues(a, b);
}

// Maps a strength in percent to a filter's own range: Scale(30, 50) gives 15 and Scale(127, 50)
// gives 63. A negative strength gives 0, while one above 100 goes beyond Max. The product is
// formed in 64 bits so it cannot overflow.
int32_t Scale(int32_t Max, int32_t Strength)
{
    // Integer division truncating toward zero, as the effect strengths were always computed.
    return std::max<int32_t>(static_cast<int32_t>(static_cast<int64_t>(Max) * Strength / 100), 0);
}

// Nil stands for empty bytes, undecodable bytes and a picture without width or height, so later
// steps can rely on at least one pixel.
std::unique_ptr<TGPBitmap> Decode(const QByteArray &Bytes)
{
    if (Bytes.isEmpty())
        return nullptr;
    ByteArrayStream stream(Bytes);
    auto bitmap = TGPBitmap::FromStream(&stream);
    if (!bitmap || bitmap->GetLastStatus() != Ok || bitmap->GetWidth() == 0 || bitmap->GetHeight() == 0)
        return nullptr;
    return bitmap;
}

// True when neither crop, colour matrix nor an alpha channel is needed, so the decoded bitmap can
// be used as it is. Contrast and effect are not asked about because RenderImage applies them after
// either path.
bool FastPath(const TImageInfo &S)
{
    return S.PicFull() && !S.Graustufen() && !S.Transparent() && S.AnteilRot() == 0 && S.AnteilGruen() == 0 &&
           S.AnteilBlau() == 0 && S.Helligkeit() == 0 && S.Saettigung() == 256 && S.Deckungsgrad() >= 255;
}

// The crop rectangle holds x, y, width and height; a part outside the picture is cut to it.
bool CropRect(const TRect &Part, int32_t Width, int32_t Height, TGPRect &Rect)
{
    const int64_t x = std::clamp<int64_t>(Part.Left, 0, Width);
    const int64_t y = std::clamp<int64_t>(Part.Top, 0, Height);
    // Part.Right is a width, so the far edge is a sum, taken in 64 bits before clamping because
    // stored values may be large. Left -10 with width 50 in a picture 100 wide gives x = 0 and r =
    // 40: the cut-off part is lost, not shifted inwards.
    const int64_t r = std::clamp<int64_t>(int64_t(Part.Left) + Part.Right, 0, Width);
    const int64_t b = std::clamp<int64_t>(int64_t(Part.Top) + Part.Bottom, 0, Height);
    // Also catches a zero or negative size; Rect is then left untouched.
    if (r <= x || b <= y)
        return false;
    Rect =
        TGPRect{static_cast<INT>(x), static_cast<INT>(y), static_cast<INT>(r - x), static_cast<INT>(b - y)};
    return true;
}

} // namespace

// ---- TImageInfo ----

void TImageInfo::Assign(const TImageInfo &Source)
{
    // A setting added to the class has to be copied here and compared in CompareImageInfo,
    // otherwise fields that differ in it would share one rendering.
    FTransparent = Source.FTransparent;
    FTransAuto = Source.FTransAuto;
    FTransColor = Source.FTransColor;
    FTransSchwelle = Source.FTransSchwelle;
    FGraustufen = Source.FGraustufen;
    FAnteilRot = Source.FAnteilRot;
    FAnteilGruen = Source.FAnteilGruen;
    FAnteilBlau = Source.FAnteilBlau;
    FKontrast = Source.FKontrast;
    FHelligkeit = Source.FHelligkeit;
    FSaettigung = Source.FSaettigung;
    FDeckungsgrad = Source.FDeckungsgrad;
    FBildEffekt = Source.FBildEffekt;
    FEffektStaerke = Source.FEffektStaerke;
    FPicFull = Source.FPicFull;
    FPicPart = Source.FPicPart;
}

int TImageInfo::CompareImageInfo(const TImageInfo *Item, const TImageInfo *Key)
{
    const TImageInfo &a = *Item;
    const TImageInfo &b = *Key;
    // std::less orders pointers to unrelated objects reliably, which the plain operator does not
    // promise. The order by address groups the entries of one picture and holds for this run of
    // the program.
    if (a.FMemBild != b.FMemBild)
        return std::less<const TMemBild *>()(a.FMemBild, b.FMemBild) ? -1 : 1;
    int c = CompareInts(a.FPicFull, b.FPicFull);
    if (!c)
        c = CompareInts(a.FBildEffekt, b.FBildEffekt);
    if (!c)
        c = CompareInts(a.FTransparent, b.FTransparent);
    // Key colour details count only for transparent pictures, so two opaque fields that differ
    // just in an unused key colour still share an entry.
    if (!c && a.FTransparent && b.FTransparent) {
        c = CompareInts(a.FTransAuto, b.FTransAuto);
        // The cast to signed changes which colour sorts first, not which colours are equal.
        if (!c)
            c = CompareInts(static_cast<int32_t>(a.FTransColor), static_cast<int32_t>(b.FTransColor));
        if (!c)
            c = CompareInts(a.FTransSchwelle, b.FTransSchwelle);
    }
    const int32_t rest[][2] = {{a.FGraustufen, b.FGraustufen},      {a.FAnteilRot, b.FAnteilRot},
                               {a.FAnteilGruen, b.FAnteilGruen},    {a.FAnteilBlau, b.FAnteilBlau},
                               {a.FKontrast, b.FKontrast},          {a.FHelligkeit, b.FHelligkeit},
                               {a.FSaettigung, b.FSaettigung},      {a.FDeckungsgrad, b.FDeckungsgrad},
                               {a.FEffektStaerke, b.FEffektStaerke}};
    for (const auto &pair : rest)
        if (!c)
            c = CompareInts(pair[0], pair[1]);
    // Likewise the crop rectangle matters only when a part is shown; with the full picture its
    // leftover values are ignored.
    if (!c && !a.FPicFull && !b.FPicFull) {
        const int32_t part[][2] = {{a.FPicPart.Left, b.FPicPart.Left},
                                   {a.FPicPart.Top, b.FPicPart.Top},
                                   {a.FPicPart.Right, b.FPicPart.Right},
                                   {a.FPicPart.Bottom, b.FPicPart.Bottom}};
        for (const auto &pair : part)
            if (!c)
                c = CompareInts(pair[0], pair[1]);
    }
    return c;
}

// ---- Rendering ----

void TransparencyRange(ARGB Color, int32_t Tolerance, ARGB &Low, ARGB &High)
{
    // Without tolerance the range shrinks to the colour itself, alpha included.
    if (Tolerance <= 0) {
        Low = High = Color;
        return;
    }
    // Each channel is widened by itself and held within 0 to 255. Tolerance 4 around red 16, green
    // 254, blue 2 gives red 12 to 20, green 250 to 255 and blue 0 to 6.
    const auto channel = [&](int shift, int32_t delta) {
        return static_cast<uint8_t>(
            std::clamp<int32_t>(static_cast<int32_t>((Color >> shift) & 0xFF) + delta, 0, 255));
    };
    Low = GpColorARGB(255, channel(16, -Tolerance), channel(8, -Tolerance), channel(0, -Tolerance));
    High = GpColorARGB(255, channel(16, Tolerance), channel(8, Tolerance), channel(0, Tolerance));
}

void ApplyBildEffekt(TBildEffekt Effekt, TGPBitmap &Bitmap, int32_t Strength)
{
    switch (Effekt) {
    case beKein:
        break;
    case beSepiaMono:
        SepiaBitmap(Bitmap, Scale(127, Strength), true);
        break;
    case beSepiaColor:
        SepiaBitmap(Bitmap, Scale(127, Strength), false);
        break;
    case beEmboss:
        EmbossBitmap(Bitmap);
        break;
    case beSplitBlur:
        SplitBlurBitmap(Bitmap, Scale(30, Strength));
        break;
    case beGaussianBlur:
        BlurBitmap(Bitmap, Scale(30, Strength));
        break;
    case beMonoNoise:
        MonoNoiseBitmap(Bitmap, Scale(511, Strength));
        break;
    case beColorNoise:
        ColorNoiseBitmap(Bitmap, Scale(511, Strength));
        break;
    case beMosaik:
        MosaicBitmap(Bitmap, Scale(30, Strength));
        break;
    case beTriangle:
        // The added 1 keeps the filter's parameter at 1 or more when the strength is 0; the
        // ripples and the posterizing below do the same.
        TriangleBitmap(Bitmap, Scale(30, Strength) + 1);
        break;
    case beRippleTri:
        TriangleRippleBitmap(Bitmap, Scale(30, Strength) + 1);
        break;
    case beRippleTooth:
        SawToothRippleBitmap(Bitmap, Scale(30, Strength) + 1);
        break;
    case beRippleRandom:
        RandomRippleBitmap(Bitmap, Scale(511, Strength));
        break;
    case bePosterize:
        PosterizeBitmap(Bitmap, Scale(255, Strength) + 1);
        break;
    case beSolarize:
        // Runs the other way round: strength 0 gives 255, 50 gives 128 and 100 gives 0.
        SolarizeBitmap(Bitmap, 255 - Scale(255, Strength));
        break;
    }
}

std::unique_ptr<TGPBitmap> RenderImage(const TImageInfo &Settings, const QByteArray &Bytes)
{
    std::unique_ptr<TGPBitmap> decoded = Decode(Bytes);
    if (!decoded)
        return nullptr;
    std::unique_ptr<TGPBitmap> out;
    if (FastPath(Settings)) {
        out = std::move(decoded);
    } else {
        TGPColorMatrix matrix;
        matrix.GrayScale(Settings.Graustufen());
        // Colour shares are left out for a greyscale picture, where GrayScale alone sets the
        // channels.
        if (!Settings.Graustufen())
            matrix.SetColors(Settings.AnteilRot() / 255.0f, Settings.AnteilGruen() / 255.0f,
                             Settings.AnteilBlau() / 255.0f);
        matrix.Brightness(Settings.Helligkeit() / 255.0f);
        matrix.Saturation(Settings.Saettigung() / 255.0f);
        // An alpha channel is requested only when a later step writes to it: the opacity limit or
        // the key colour.
        const PixelFormat format = Settings.Transparent() || Settings.Deckungsgrad() < 255
                                       ? PixelFormat32bppARGB
                                       : PixelFormat24bppRGB;
        if (Settings.PicFull()) {
            out = matrix.CreateBitmap(*decoded, format);
        } else {
            TGPRect part{};
            // A crop wholly outside the picture gives no rendering at all rather than an empty
            // bitmap.
            if (!CropRect(Settings.PicPart(), static_cast<int32_t>(decoded->GetWidth()),
                          static_cast<int32_t>(decoded->GetHeight()), part))
                return nullptr;
            out = matrix.CreateBitmap(*decoded, part, format);
        }
        if (!out)
            return nullptr;
    }
    if (Settings.Kontrast() != 0)
        AdjustBitmapContrast(*out, Settings.Kontrast());
    if (Settings.BildEffekt() != beKein)
        ApplyBildEffekt(Settings.BildEffekt(), *out, Settings.EffektStaerke());
    if (Settings.Deckungsgrad() < 255)
        LimitBitmapAlpha(*out, static_cast<uint8_t>(std::clamp(Settings.Deckungsgrad(), 0, 255)));
    if (Settings.Transparent()) {
        ARGB key = Settings.TransColor();
        // The automatic key is the bottom left pixel of the finished rendering, read after crop,
        // colours and effect, so it matches the pixels as they are now. The row exists because
        // Decode and CropRect both refuse empty pictures.
        if (Settings.TransAuto())
            out->GetPixel(0, static_cast<INT>(out->GetHeight()) - 1, key);
        ARGB low = 0;
        ARGB high = 0;
        TransparencyRange(key, Settings.TransSchwelle(), low, high);
        SetTransparentColorRange(out.get(), low, high);
    }
    return out;
}

// ---- TMemImage ----

TMemImage::TMemImage(const TImageInfo &Image)
{
    Assign(Image);
    FMemBild = Image.MemBild();
}

int32_t TMemImage::AddRef(TMemImage *Image)
{
    return Image ? ++Image->FRefCount : -1;
}

int32_t TMemImage::Release(TMemImage *Image)
{
    if (!Image)
        return -1;
    if (Image->FRefCount > 0)
        --Image->FRefCount;
    if (Image->FRefCount > 0)
        return Image->FRefCount;
    // Once the cache itself is gone there is no list to leave, so the entry is freed directly.
    if (MemImages)
        MemImages->Remove(Image);
    else
        delete Image;
    return 0;
}

std::shared_ptr<TGPBitmap> TMemImage::GetOutBitmap()
{
    // No lock is held between this check and the rendering, so two threads may render the same
    // entry at once; each still gets a bitmap of its own to draw.
    if (auto bitmap = FOutBitmap.Get())
        return bitmap;
    return CreateBitmap();
}

void TMemImage::ClearBitmap()
{
    FOutBitmap.Clear();
}

std::shared_ptr<TGPBitmap> TMemImage::CreateBitmap()
{
    if (!FMemBild)
        return nullptr;
    // The settings of a cached entry never change, and the bytes are a snapshot, so rendering
    // runs without a lock; the result is swapped in only if nobody cleared the entry meanwhile.
    const uint64_t generation = FOutBitmap.Generation();
    const TWaitCursor cursor;
    std::shared_ptr<TGPBitmap> rendered = RenderImage(*this, FMemBild->Bytes());
    FOutBitmap.Install(rendered, generation);
    // The caller gets this rendering even when the entry was cleared in the meantime and did not
    // take it.
    return rendered;
}

// ---- TMemImages ----

TMemImages::TMemImages()
    : FImages(TListSortCompare<TMemImage>([](const TMemImage *Item, const TMemImage *Key) {
                  return TImageInfo::CompareImageInfo(Item, Key);
              }),
              nullptr, true),
      FKey(std::make_unique<TMemImage>(TImageInfo()))
{
}

TMemImage *TMemImages::GetImage(const TImageInfo &Image)
{
    // FKey is one scratch entry reused for every search, so nothing is allocated on a hit; it also
    // ties this method to a single thread.
    FKey->Assign(Image);
    FKey->SetMemBild(Image.MemBild());
    int32_t index = -1;
    if (FImages.Find(FKey.get(), index)) {
        TMemImage *found = FImages.Items(index);
        TMemImage::AddRef(found);
        return found;
    }
    // The initial count of 1 is the caller's reference. The entry's place in the sorted list
    // depends on its settings, which is why they must stay as they are from here on.
    auto *image = new TMemImage(Image);
    FImages.Add(image);
    return image;
}

void TMemImages::Remove(TMemImage *Image)
{
    FImages.DeleteItem(Image);
}
