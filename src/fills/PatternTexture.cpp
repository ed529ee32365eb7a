/*
 * Fills a rectangle with a repeated picture that can be tinted, scaled, turned, shifted and
 * mirrored. The work goes through three stages: FOrg holds the loaded picture, FOut the tinted and
 * scaled copy, and FTextureBrush the brush made from that copy. Draw builds the later stages when
 * they are missing, and the setters discard just the stages their value affects. Both pictures are
 * kept in the stream along with the settings, so a pattern can be drawn without its original file.
 */
#include "PatternTexture.h"

#include "BinaryBlock.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "PatternKindHelpers.h"
#include "RegularFile.h"

#include <QFile>

#include <cmath>

namespace {

// Nil, a bitmap in an error state and one without any area all count as no content.
bool HasContent(const TGPBitmap *Bitmap)
{
    return Bitmap && const_cast<TGPBitmap *>(Bitmap)->GetLastStatus() == Ok &&
           const_cast<TGPBitmap *>(Bitmap)->GetWidth() > 0 &&
           const_cast<TGPBitmap *>(Bitmap)->GetHeight() > 0;
}

// The flip modes work as bits: X is 1, Y is 2 and both together 3. Setting Y on mode 1 gives 3,
// and clearing X from 3 leaves 2, so each direction changes without touching the other.
WrapMode WithFlip(WrapMode Mode, bool Set, WrapMode Flip)
{
    const int32_t bit = static_cast<int32_t>(Flip);
    const int32_t mode = static_cast<int32_t>(Mode);
    return static_cast<WrapMode>(Set ? (mode | bit) : (mode & ~bit));
}

} // namespace

TPatternTexture::TPatternTexture() : TPatternBasic(ptTexturen, false)
{
    // If the file cannot be loaded, the pattern still exists but has no content, and Draw paints
    // nothing.
    Load(FillPatternFolder() + QStringLiteral("Faltenwurf hell.jpg"));
}

TPatternTexture::TPatternTexture(TReader &Reader) : TPatternBasic(ptTexturen, false)
{
    ReadValues(Reader);
}

TPatternTexture::TPatternTexture(const TPatternBasic &Source) : TPatternBasic(ptTexturen, false)
{
    const auto *source = dynamic_cast<const TPatternTexture *>(&Source);
    if (!source) {
        Load(FillPatternFolder() + QStringLiteral("Faltenwurf hell.jpg"));
        return;
    }
    AssignValues(Source);
    FTextureFile = source->FTextureFile;
    // Both pictures are cloned, so the copy need not derive FOut again. The brush is left out and
    // made by the first Draw.
    FOrg = CopyOf(source->FOrg);
    FOut = CopyOf(source->FOut);
    FTextFaerben = source->FTextFaerben;
    FTextHue = source->FTextHue;
    FTextSat = source->FTextSat;
    FTextBri = source->FTextBri;
    FTileSize = source->FTileSize;
    FOffsetX = source->FOffsetX;
    FOffsetY = source->FOffsetY;
    FAngle = source->FAngle;
    FWrapMode = source->FWrapMode;
    FColorMatrix = source->FColorMatrix;
}

TPatternTexture::~TPatternTexture() = default;

TPatternTexture::TPicture TPatternTexture::CopyOf(const TPicture &Source)
{
    TPicture copy;
    copy.Present = Source.Present;
    copy.Encoded = Source.Encoded;
    // A picture that failed to load stays a flag without content.
    if (HasContent(Source.Bitmap.get()))
        copy.Bitmap = std::make_unique<TGPBitmap>(Source.Bitmap.get());
    return copy;
}

bool TPatternTexture::HasPicture() const
{
    return HasContent(FOrg.Bitmap.get());
}

void TPatternTexture::Load(const QString &Filename)
{
    // The later stages are dropped along with the old picture, or Draw would go on using them.
    FreeBrush();
    FOut = TPicture{};
    FOrg = TPicture{};
    FTextureFile = Filename;
    // Set before loading and kept on failure, so the flag alone does not prove there is a picture;
    // HasPicture does.
    FOrg.Present = true;
    FOrg.Bitmap = std::make_unique<TGPBitmap>(Filename, false);
    // The file's own bytes are stored, so that saving never encodes the picture again.
    if (HasPicture() && RawFormatCode(FOrg.Bitmap.get()) != pcNone) {
        QFile file(Filename);
        if (OpenRegularFile(file, QIODevice::ReadOnly))
            FOrg.Encoded = file.readAll();
    }
}

void TPatternTexture::SetTextureFile(const QString &Value)
{
    // Setting the present name again does not reload the file, even if it has changed on disk.
    if (Value == FTextureFile)
        return;
    FOrg = TPicture{};
    if (!Value.isEmpty())
        Load(Value);
    ClearCache();
}

// Drops everything derived from FOrg, which itself stays, so the next Draw can derive it again.
void TPatternTexture::ClearCache()
{
    FreeBrush();
    FOut = TPicture{};
}

// Generates a setter for the field of the same name. An unchanged value keeps the caches; a
// changed one is stored before Then names the cache to drop.
#define ZV_TEXTURE_SETTER(Name, Type, Then)                                                                  \
    void TPatternTexture::Set##Name(Type Value)                                                              \
    {                                                                                                        \
        if (F##Name == Value)                                                                                \
            return;                                                                                          \
        F##Name = Value;                                                                                     \
        Then();                                                                                              \
    }

// The colour settings and the tile size are worked into the pixels of FOut, so they need
// ClearCache. Offsets and angle are only transforms of the brush, so FreeBrush is enough and the
// costly bitmap survives.
ZV_TEXTURE_SETTER(TextFaerben, bool, ClearCache)
ZV_TEXTURE_SETTER(TextHue, int32_t, ClearCache)
ZV_TEXTURE_SETTER(TextSat, uint8_t, ClearCache)
ZV_TEXTURE_SETTER(TextBri, uint8_t, ClearCache)
ZV_TEXTURE_SETTER(TileSize, float, ClearCache)
ZV_TEXTURE_SETTER(OffsetX, float, FreeBrush)
ZV_TEXTURE_SETTER(OffsetY, float, FreeBrush)
ZV_TEXTURE_SETTER(Angle, float, FreeBrush)

#undef ZV_TEXTURE_SETTER

void TPatternTexture::SetTileFlipX(bool Value)
{
    // The wrap mode is handed over when the brush is created, so a change needs a new brush but no
    // new bitmap.
    const WrapMode mode = WithFlip(FWrapMode, Value, WrapModeTileFlipX);
    if (mode == FWrapMode)
        return;
    FWrapMode = mode;
    FreeBrush();
}

void TPatternTexture::SetTileFlipY(bool Value)
{
    const WrapMode mode = WithFlip(FWrapMode, Value, WrapModeTileFlipY);
    if (mode == FWrapMode)
        return;
    FWrapMode = mode;
    FreeBrush();
}

// Derives FOut from FOrg. On false FOut has no content, so Draw paints nothing and tries again at
// its next call.
bool TPatternTexture::CreateBitmapOut()
{
    FOut = TPicture{};
    if (!HasPicture() || !std::isfinite(FTileSize))
        return false;
    TGPBitmap *source = FOrg.Bitmap.get();
    const double width = source->GetWidth();
    const double height = source->GetHeight();
    // Declared outside the branch because source may point into it until FOut has been made.
    std::unique_ptr<TGPBitmap> grey;
    if (FTextFaerben) {
        // Tinting takes two steps: the picture is first turned grey in a bitmap of its own, then
        // the matrix is reset and loaded with the tint, which takes effect when FOut is created
        // below.
        FColorMatrix.Reset();
        FColorMatrix.GrayScale(true);
        grey = FColorMatrix.CreateBitmap(*source, PixelFormat32bppARGB);
        FColorMatrix.Reset();
        if (FTextBri <= 100) {
            FColorMatrix.Brightness(0);
            FColorMatrix.Coloring(FTextHue, FTextSat, FTextBri);
        } else {
            // Above 100 the value lightens and takes the place of FTextSat: 150 gives a brightness
            // of 0.5 and a saturation of 50, and 200 gives 1 and 0.
            FColorMatrix.Brightness((FTextBri - 100) / 100.0f);
            FColorMatrix.Coloring(FTextHue, static_cast<uint8_t>(200 - FTextBri), 100);
        }
        if (!grey)
            return false;
        source = grey.get();
    } else {
        FColorMatrix.Reset();
    }
    if (FTileSize != 1) {
        // Rounding up keeps at least one pixel for a small positive scale: 30 pixels at 0.01 give
        // 0.3 and so 1. A scale of 0 or less fails the next test. The area is computed in double,
        // so a huge tile cannot overflow an integer before it is refused.
        const double w = std::ceil(width * FTileSize);
        const double h = std::ceil(height * FTileSize);
        if (!(w >= 1 && h >= 1) || w * h > static_cast<double>(MaxTilePixels))
            return false;
        FOut.Bitmap = FColorMatrix.CreateBitmap(*source, static_cast<int32_t>(w), static_cast<int32_t>(h),
                                                PixelFormat32bppARGB);
    } else {
        if (width * height > static_cast<double>(MaxTilePixels))
            return false;
        FOut.Bitmap = FColorMatrix.CreateBitmap(*source, PixelFormat32bppARGB);
    }
    FOut.Present = FOut.Bitmap != nullptr;
    return HasContent(FOut.Bitmap.get());
}

// Needs an FOut with content, which Draw makes sure of first. GDI+ turns clockwise for positive
// angles, so the negated angle turns the picture counter-clockwise. Rotation and shift do not
// commute, so their order decides where the picture lands when both are set.
void TPatternTexture::CreateBrush()
{
    FTextureBrush = std::make_unique<TGPTextureBrush>(FOut.Bitmap.get(), FWrapMode);
    if (FAngle != 0)
        FTextureBrush->RotateTransform(-FAngle);
    if (FOffsetX != 0 || FOffsetY != 0)
        FTextureBrush->TranslateTransform(FOffsetX, FOffsetY);
}

void TPatternTexture::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (!HasPicture())
        return;
    // An FOut that came from the stream or from a copied pattern is used as it is; only a missing
    // one is derived.
    if (!HasContent(FOut.Bitmap.get()) && !CreateBitmapOut())
        return;
    if (!FTextureBrush)
        CreateBrush();
    TGraphicsStateGuard guard(Graphics);
    Graphics->SetSmoothingMode(SmoothingModeDefault);
    Graphics->FillRectangle(FTextureBrush.get(), OutRect);
}

TPatternTexture::TPicture TPatternTexture::ReadPicture(TReader &Reader)
{
    TPicture picture;
    picture.Present = Reader.ReadBoolean();
    // The flag may stand alone, since WritePicture writes no block for a picture without content.
    // What follows a picture is then a Boolean, so looking at the next value tells the two cases
    // apart.
    if (!picture.Present || Reader.NextValue() != vaBinary)
        return picture;
    TMemoryStream block;
    ReadBinaryBlock(Reader, block);
    picture.Encoded = block.Bytes();
    // The stream is rewound so that decoding starts at the first byte.
    block.SetPosition(0);
    picture.Bitmap = GpBitmapFromStream(block);
    if (!HasContent(picture.Bitmap.get()))
        picture.Encoded.clear();
    return picture;
}

void TPatternTexture::WritePicture(TWriter &Writer, const TPicture &Picture)
{
    Writer.WriteBoolean(Picture.Present);
    if (!Picture.Present)
        return;
    // Encoded bytes take precedence over the bitmap, so a loaded picture goes through reading and
    // writing unchanged.
    if (!Picture.Encoded.isEmpty()) {
        TMemoryStream block;
        block.WriteBuffer(Picture.Encoded);
        WriteBinaryBlock(Writer, block);
    } else if (HasContent(Picture.Bitmap.get())) {
        // Pictures made in memory have no file format and write nothing.
        WriteBinaryBitmap(Writer, Picture.Bitmap.get(), pcNone);
    }
}

void TPatternTexture::ReadValues(TReader &Reader)
{
    TPatternBasic::ReadValues(Reader);
    // The fields are set directly and not through the setters, which would throw away the FOut
    // just read. The old brush must therefore be dropped here.
    FTextureBrush.reset();
    FTextureFile = Reader.ReadString();
    FOrg = ReadPicture(Reader);
    FOut = ReadPicture(Reader);
    FTextFaerben = Reader.ReadBoolean();
    FTextHue = Reader.ReadInteger();
    FTextSat = Reader.ReadOrdinal<uint8_t>(256);
    FTextBri = Reader.ReadOrdinal<uint8_t>(256);
    FTileSize = ReadFiniteFloat(Reader);
    FOffsetX = ReadFiniteFloat(Reader);
    FOffsetY = ReadFiniteFloat(Reader);
    FAngle = ReadFiniteFloat(Reader);
    // The bound is one past the last flip mode, which leaves out WrapModeClamp.
    FWrapMode = Reader.ReadOrdinal<WrapMode>(WrapModeTileFlipXY + 1);
}

// The order and the kind of each value must match ReadValues, as the values carry no names.
void TPatternTexture::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteString(FTextureFile);
    WritePicture(Writer, FOrg);
    WritePicture(Writer, FOut);
    Writer.WriteBoolean(FTextFaerben);
    Writer.WriteInteger(FTextHue);
    Writer.WriteInteger(static_cast<int32_t>(FTextSat));
    Writer.WriteInteger(static_cast<int32_t>(FTextBri));
    Writer.WriteFloat(FTileSize);
    Writer.WriteFloat(FOffsetX);
    Writer.WriteFloat(FOffsetY);
    Writer.WriteFloat(FAngle);
    Writer.WriteInteger(static_cast<int32_t>(FWrapMode));
}

void RegisterPatternTexture()
{
    RegisterPatternKindOf<TPatternTexture>(ptTexturen);
}
