/*
 * Saves and loads pictures through the GDI+ codecs, using files, streams, resources and the
 * component reader and writer. A save picks its encoder by file extension, by picture code or by
 * the format the image reports for itself, and the stream saves meet in SaveToStream. A load
 * copies the rest of a stream into a byte array and has the bitmap, image or metafile class decode
 * that. The Encoder globals are filled by InitGdiPStuff, which has to run before a save.
 * TMyPicture keeps one bitmap with its width and height, and goes through the same routines.
 */
#include "GdiPStuff.h"

#include "BinaryBlock.h"
#include "Filer.h"
#include "StreamAdapter.h"
#include "Stream.h"

#include <QFile>
#include <QFileInfo>

#include <vector>

namespace {

// One EncoderQuality parameter, made per save so that no two saves share it.
struct TJpegQualityParams
{
    explicit TJpegQualityParams(int32_t Quality) : FQuality(static_cast<uint32_t>(Quality))
    {
        FParams.Count = 1;
        FParams.Parameter[0].Guid = EncoderQuality;
        FParams.Parameter[0].NumberOfValues = 1;
        FParams.Parameter[0].Type = EncoderParameterValueTypeLong;
        FParams.Parameter[0].Value = &FQuality;
    }
    // FParams points at this object's own FQuality, so a copied block would still point into the
    // object it came from.
    TJpegQualityParams(const TJpegQualityParams &) = delete;
    TJpegQualityParams &operator=(const TJpegQualityParams &) = delete;
    const EncoderParameters *Get() const { return &FParams; }

private:
    uint32_t FQuality;
    EncoderParameters FParams{};
};

// A null image ends here with InvalidParameter, which the stream routines below rely on instead of
// checking for themselves. The adapter lives just for the one Save call, and writing starts at the
// stream's current position.
Status SaveToStream(TGPImage *Bitmap, TStream &Stream, const CLSID &Encoder,
                    const EncoderParameters *Params = nullptr)
{
    if (!Bitmap)
        return InvalidParameter;
    TStreamAdapter adapter(Stream);
    return Bitmap->Save(&adapter, Encoder, Params);
}

// A code without an encoder here, pcNone included, gives InvalidParameter and writes nothing.
// Quality matters for pcJPEG alone.
Status SaveInCode(TGPImage *Bitmap, TStream &Stream, uint8_t Code, int32_t Quality)
{
    switch (Code) {
    case pcBMP:
        return SaveBitmapAsBmp(Bitmap, Stream);
    case pcJPEG:
        return SaveBitmapAsJpegStream(Bitmap, Stream, Quality);
    case pcGIF:
        return SaveBitmapAsGif(Bitmap, Stream);
    case pcTIFF:
        return SaveBitmapAsTiff(Bitmap, Stream);
    case pcPNG:
        return SaveBitmapAsPng(Bitmap, Stream);
    default:
        return InvalidParameter;
    }
}

// Reads from the current position to the end and leaves the stream at its end. With 100 bytes and
// position 40 the result holds the last 60.
QByteArray RestOf(TStream &Stream)
{
    QByteArray bytes(Stream.Size() - Stream.Position(), Qt::Uninitialized);
    Stream.ReadBuffer(bytes.data(), bytes.size());
    return bytes;
}

} // namespace

// Returns the encoder's index in the codec list, or -1 when the list can't be read or has no such
// type. Clsid is written on a match and otherwise keeps the caller's value.
int32_t GetEncoderClsid(const QString &MimeType, CLSID &Clsid)
{
    UINT count = 0;
    UINT size = 0;
    if (GetImageEncodersSize(count, size) != Ok || count == 0 || size == 0)
        return -1;
    // The flat interface fills the codec records followed by their strings.
    std::vector<std::byte> buffer(size);
    // The MimeType pointers lead into this same buffer, so it has to outlive the loop, and the
    // class id is copied out before it goes.
    auto *codecs = reinterpret_cast<ImageCodecInfo *>(buffer.data());
    if (GetImageEncoders(count, size, codecs) != Ok)
        return -1;
    for (UINT i = 0; i < count; ++i) {
        const QString mime = QString::fromUtf16(codecs[i].MimeType);
        if (mime.compare(MimeType, Qt::CaseInsensitive) == 0) {
            Clsid = codecs[i].Clsid;
            return static_cast<int32_t>(i);
        }
    }
    return -1;
}

// Maps the format the image reports to a picture code. A null image, a failed query and a format
// outside these five all give pcNone.
uint8_t RawFormatCode(TGPImage *Bitmap)
{
    GUID format{};
    if (!Bitmap || Bitmap->GetRawFormat(format) != Ok)
        return pcNone;
    if (IsEqualGUID(format, ImageFormatPNG))
        return pcPNG;
    if (IsEqualGUID(format, ImageFormatJPEG))
        return pcJPEG;
    if (IsEqualGUID(format, ImageFormatTIFF))
        return pcTIFF;
    if (IsEqualGUID(format, ImageFormatGIF))
        return pcGIF;
    if (IsEqualGUID(format, ImageFormatBMP))
        return pcBMP;
    return pcNone;
}

// The extension is compared in lower case, so "a.JPG" is saved as JPEG, at quality 100. A missing
// or unknown extension falls through to BMP, and the file name stays as given.
Status SaveBitmapByExt(const QString &FileName, TGPImage *Bitmap)
{
    if (!Bitmap)
        return InvalidParameter;
    const QString ext = QFileInfo(FileName).suffix().toLower();
    if (ext == u"png")
        return Bitmap->Save(FileName, EncoderPNG);
    if (ext == u"jpg" || ext == u"jpeg")
        return SaveBitmapAsJpeg(FileName, Bitmap, 100);
    if (ext == u"tif" || ext == u"tiff")
        return Bitmap->Save(FileName, EncoderTIFF);
    if (ext == u"gif")
        return Bitmap->Save(FileName, EncoderGIF);
    if (ext == u"ico")
        return Bitmap->Save(FileName, EncoderICO);
    return Bitmap->Save(FileName, EncoderBMP);
}

Status SaveBitmapAsJpeg(const QString &FileName, TGPImage *Bitmap, int32_t Quality)
{
    if (!Bitmap)
        return InvalidParameter;
    const TJpegQualityParams params(Quality);
    return Bitmap->Save(FileName, EncoderJPEG, params.Get());
}

Status SaveBitmapAsBmp(TGPImage *Bitmap, TStream &Stream)
{
    return SaveToStream(Bitmap, Stream, EncoderBMP);
}

Status SaveBitmapAsGif(TGPImage *Bitmap, TStream &Stream)
{
    return SaveToStream(Bitmap, Stream, EncoderGIF);
}

Status SaveBitmapAsTiff(TGPImage *Bitmap, TStream &Stream)
{
    return SaveToStream(Bitmap, Stream, EncoderTIFF);
}

Status SaveBitmapAsPng(TGPImage *Bitmap, TStream &Stream)
{
    return SaveToStream(Bitmap, Stream, EncoderPNG);
}

Status SaveBitmapAsJpegStream(TGPImage *Bitmap, TStream &Stream, int32_t Quality)
{
    const TJpegQualityParams params(Quality);
    return SaveToStream(Bitmap, Stream, EncoderJPEG, params.Get());
}

// A null image also comes back as pcNone and is sent on as BMP, where SaveToStream turns it down
// with InvalidParameter.
Status SaveBitmapInRawFormat(TGPImage *Bitmap, TStream &Stream)
{
    const uint8_t code = RawFormatCode(Bitmap);
    return SaveInCode(Bitmap, Stream, code == pcNone ? uint8_t{pcBMP} : code, 100);
}

void WriteBinaryImage(TWriter &Writer, TGPImage *Bitmap, uint8_t Code, int32_t Quality)
{
    // Without a picture there is no block, which readers see as no picture.
    if (!Bitmap || Code < pcBMP || Code > pcPNG)
        return;
    // The picture is encoded into memory first, and WriteBinaryBlock then gets the finished stream
    // as one block.
    TMemoryStream encoded;
    SaveInCode(Bitmap, encoded, Code, Quality);
    WriteBinaryBlock(Writer, encoded);
}

// With pcNone the image's own format decides. If that isn't known either, the code stays pcNone;
// there is no change to BMP as in SaveBitmapInRawFormat.
void WriteBinaryBitmap(TWriter &Writer, TGPImage *Bitmap, uint8_t Code)
{
    if (Code == pcNone)
        Code = RawFormatCode(Bitmap);
    WriteBinaryImage(Writer, Bitmap, Code, 100);
}

std::unique_ptr<TGPBitmap> ReadBinaryBitmap(TReader &Reader)
{
    // A next value of another kind means that no picture was stored, and null is returned before
    // ReadBinaryBlock is called.
    if (Reader.NextValue() != vaBinary)
        return nullptr;
    TMemoryStream block;
    ReadBinaryBlock(Reader, block);
    return GpBitmapFromStream(block);
}

std::unique_ptr<TGPImage> ReadBinaryImage(TReader &Reader)
{
    TMemoryStream block;
    if (!ReadBinaryBlock(Reader, block))
        return nullptr;
    return GpImageFromStream(block);
}

// Decodes from the current position on. A caller that wants the whole stream has to go back to 0
// first, as TMyPicture::ReadData does.
std::unique_ptr<TGPBitmap> GpBitmapFromStream(TStream &Stream)
{
    ByteArrayStream bytes(RestOf(Stream));
    return TGPBitmap::FromStream(&bytes);
}

std::unique_ptr<TGPImage> GpImageFromStream(TStream &Stream)
{
    ByteArrayStream bytes(RestOf(Stream));
    return TGPImage::FromStream(&bytes);
}

// Takes Qt resource paths alone, those starting with ":/", so a plain file name gives null even if
// the file exists. A bitmap that fails to decode or has no width or height is dropped and null
// returned, which spares callers the status check.
std::unique_ptr<TGPBitmap> LoadGpBitmapFromResource(const QString &ResName)
{
    QFile file(ResName);
    if (!ResName.startsWith(QStringLiteral(":/")) || !file.open(QIODevice::ReadOnly))
        return nullptr;
    ByteArrayStream bytes(file.readAll());
    std::unique_ptr<TGPBitmap> bitmap = TGPBitmap::FromStream(&bytes);
    if (!bitmap || bitmap->GetLastStatus() != Ok || bitmap->GetWidth() == 0 || bitmap->GetHeight() == 0)
        return nullptr;
    return bitmap;
}

// Goes back to the start of the stream itself, unlike the bitmap and image loaders above.
std::unique_ptr<TGPMetafile> GpMetafileFromStream(TStream &Stream)
{
    Stream.SetPosition(0);
    ByteArrayStream bytes(RestOf(Stream));
    return std::make_unique<TGPMetafile>(&bytes);
}

void TMyPicture::SetImage(TGPBitmap *Value)
{
    // Setting the bitmap already held must stop here, since Clear would destroy it before the new
    // one is built from it.
    if (Value == FImage.get())
        return;
    Clear();
    if (!Value)
        return;
    // The picture keeps a bitmap object of its own, so Value stays with the caller.
    FImage = std::make_unique<TGPBitmap>(Value);
    FWidth = static_cast<int32_t>(FImage->GetWidth());
    FHeight = static_cast<int32_t>(FImage->GetHeight());
}

// A null source empties the picture, and so does a source without an image, through SetImage.
// Assigning a picture to itself changes nothing.
void TMyPicture::Assign(const TMyPicture *Source)
{
    if (!Source)
        Clear();
    else if (Source != this)
        SetImage(Source->Image());
}

void TMyPicture::Clear()
{
    FImage.reset();
    FWidth = 0;
    FHeight = 0;
}

std::unique_ptr<TGPBitmap> TMyPicture::CloneImage() const
{
    return FImage ? std::make_unique<TGPBitmap>(FImage.get()) : nullptr;
}

// Drops the old image first and reads the stream from its start, whatever its position was.
void TMyPicture::ReadData(TStream &Stream)
{
    Clear();
    Stream.SetPosition(0);
    FImage = GpBitmapFromStream(Stream);
    FWidth = static_cast<int32_t>(FImage->GetWidth());
    FHeight = static_cast<int32_t>(FImage->GetHeight());
}

// Keeps the image's own format where it is one of the five known ones and uses BMP otherwise. An
// empty picture writes nothing.
void TMyPicture::WriteData(TStream &Stream) const
{
    if (FImage)
        SaveBitmapInRawFormat(FImage.get(), Stream);
}
