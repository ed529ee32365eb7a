/*
 * Turns encoded picture bytes into GpImage records and back, leaving most of the format work to
 * Qt's readers and writers. Loading collects a file or stream into a byte array, tries it as a
 * metafile where that is allowed, and otherwise decodes it and converts the pixels to a GDI+
 * format. One constant codec table serves the codec lists, the encoder lookup and the decoder.
 * Pictures with several frames keep their encoded bytes, because selecting another frame decodes
 * it from them again. Saving encodes the whole picture in memory before the target is touched.
 */
#include "GdiPlusCodecGif.h"
#include "GdiPlusImagePixels.h"
#include "GdiPlusLifetime.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links Qt's dots per metre to GDI+ dots per inch: 11811 dots per metre times 0.0254 is 299.9994,
// shown as about 300 dpi.
constexpr double MetresPerInch = 0.0254;

// One row of the codec table. The strings and signatures are static, so InfoOf can hand their
// pointers to callers without copying.
struct CodecEntry
{
    CLSID Clsid;
    GUID Format;
    const WCHAR *Name;
    const WCHAR *Extensions;
    const WCHAR *Description;
    const WCHAR *Mime;
    // Must be lower case and in Qt's long spelling, since CodecByQtFormat compares against it
    // after folding; QImageWriter receives it too.
    const char *QtFormat;
    // False keeps a codec out of the encoder list and out of EncoderByClsid, while it still counts
    // as a decoder.
    bool CanEncode;
    // SigPattern holds SigCount patterns of SigSize bytes back to back, and SigMask is laid out
    // the same way. GIF's 2 patterns of 6 bytes fill its 12-byte arrays, so a change to one must
    // be matched in the others.
    uint32_t SigCount;
    uint32_t SigSize;
    const BYTE *SigPattern;
    const BYTE *SigMask;
};

// The signatures are only reported to callers through InfoOf. Decoding picks its codec from the
// format Qt detects, so editing them does not change what can be loaded.
constexpr BYTE BmpSig[] = {'B', 'M'};
constexpr BYTE BmpMask[] = {0xff, 0xff};
constexpr BYTE JpegSig[] = {0xff, 0xd8};
constexpr BYTE JpegMask[] = {0xff, 0xff};
constexpr BYTE GifSig[] = {'G', 'I', 'F', '8', '9', 'a', 'G', 'I', 'F', '8', '7', 'a'};
constexpr BYTE GifMask[] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
constexpr BYTE TiffSig[] = {'I', 'I', 0x2a, 0x00, 'M', 'M', 0x00, 0x2a};
constexpr BYTE TiffMask[] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
constexpr BYTE PngSig[] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
constexpr BYTE PngMask[] = {0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff};
constexpr BYTE IcoSig[] = {0x00, 0x00, 0x01, 0x00};
constexpr BYTE IcoMask[] = {0xff, 0xff, 0xff, 0xff};

// The built-in codecs, encoders first in their documented order; ICO only decodes.
constexpr CodecEntry Codecs[] = {
    {CodecClsidBMP, ImageFormatBMP, u"Built-in BMP Codec", u"*.BMP;*.DIB;*.RLE", u"BMP", u"image/bmp", "bmp", true,
     1, 2, BmpSig, BmpMask},
    {CodecClsidJPEG, ImageFormatJPEG, u"Built-in JPEG Codec", u"*.JPG;*.JPEG;*.JPE;*.JFIF", u"JPEG", u"image/jpeg",
     "jpeg", true, 1, 2, JpegSig, JpegMask},
    {CodecClsidGIF, ImageFormatGIF, u"Built-in GIF Codec", u"*.GIF", u"GIF", u"image/gif", "gif", true, 2, 6, GifSig,
     GifMask},
    {CodecClsidTIFF, ImageFormatTIFF, u"Built-in TIFF Codec", u"*.TIF;*.TIFF", u"TIFF", u"image/tiff", "tiff", true, 2,
     4, TiffSig, TiffMask},
    {CodecClsidPNG, ImageFormatPNG, u"Built-in PNG Codec", u"*.PNG", u"PNG", u"image/png", "png", true, 1, 8, PngSig,
     PngMask},
    {CodecClsidICO, ImageFormatIcon, u"Built-in ICO Codec", u"*.ICO", u"ICO", u"image/x-icon", "ico", false, 1, 4,
     IcoSig, IcoMask},
};

// Null means that no encoder has this class; the ICO codec's own identifier also ends there,
// because it cannot encode.
const CodecEntry *EncoderByClsid(const CLSID &clsid)
{
    for (const CodecEntry &c : Codecs)
        if (c.CanEncode && IsEqualGUID(c.Clsid, clsid))
            return &c;
    return nullptr;
}

const CodecEntry *CodecByQtFormat(const QByteArray &format)
{
    // Case is ignored and the short spellings are folded into the table's names. A format that Qt
    // can read but the table lacks gives null, which DecodeInto reports as UnknownImageFormat.
    QByteArray f = format.toLower();
    if (f == "jpg")
        f = "jpeg";
    else if (f == "tif")
        f = "tiff";
    for (const CodecEntry &c : Codecs)
        if (f == c.QtFormat)
            return &c;
    return nullptr;
}

ImageCodecInfo InfoOf(const CodecEntry &c, bool encoder)
{
    // Starts zeroed, so fields not set below stay zero. The pointers lead to static data that
    // outlives the caller's array and must not be freed.
    ImageCodecInfo info{};
    info.Clsid = c.Clsid;
    info.FormatID = c.Format;
    info.CodecName = c.Name;
    info.DllName = nullptr;
    info.FormatDescription = c.Description;
    info.FilenameExtension = c.Extensions;
    info.MimeType = c.Mime;
    // The flag names the list that was asked for, not all the codec can do: PNG is marked as
    // encoder in one list and as decoder in the other.
    info.Flags = (encoder ? ImageCodecFlagsEncoder : ImageCodecFlagsDecoder) | ImageCodecFlagsSupportBitmap |
                 ImageCodecFlagsBuiltin;
    info.Version = 1;
    info.SigCount = c.SigCount;
    info.SigSize = c.SigSize;
    info.SigPattern = c.SigPattern;
    info.SigMask = c.SigMask;
    return info;
}

UINT CodecCount(bool encoders)
{
    UINT n = 0;
    for (const CodecEntry &c : Codecs)
        if (!encoders || c.CanEncode)
            ++n;
    return n;
}

Status ListCodecs(bool encoders, UINT count, UINT size, ImageCodecInfo *out)
{
    // The count must be exactly what the size call reports, 5 encoders or 6 decoders, which also
    // bounds the writes below. The size in bytes may be larger than needed but not smaller.
    if (!out || count != CodecCount(encoders) || size < count * sizeof(ImageCodecInfo))
        return InvalidParameter;
    UINT i = 0;
    for (const CodecEntry &c : Codecs)
        if (!encoders || c.CanEncode)
            out[i++] = InfoOf(c, encoders);
    return Ok;
}

// 8-bit grey pixels become an indexed bitmap with a grey ramp, as GDI+ shows them.
QImage GreyToIndexed(const QImage &grey)
{
    // The new image carries neither resolution nor grey format over from the source, so DecodeInto
    // notes both before converting. A null result, when the pixels cannot be allocated, is passed
    // on for it to test.
    QImage indexed(grey.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return indexed;
    // Entry i is the grey of level i, so a grey value can serve directly as its own index and the
    // rows below need no lookup.
    QList<QRgb> ramp(256);
    for (int i = 0; i < 256; ++i)
        ramp[i] = qRgb(i, i, i);
    indexed.setColorTable(ramp);
    // Brings 16-bit grey down to one byte per pixel, as the row copy below expects.
    const QImage source = grey.convertToFormat(QImage::Format_Grayscale8);
    // Copies only the width of each row, found through its scan line, so padding at the row ends
    // does not matter.
    for (int y = 0; y < grey.height(); ++y)
        std::memcpy(indexed.scanLine(y), source.constScanLine(y), size_t(grey.width()));
    return indexed;
}

// Indexed pixels with the picture's own colours; Qt's quantising only where there are more
// than 256.
QImage ToIndexed(const QImage &source)
{
    // Qt stores opaque alpha in RGB32 pixels: read as they are, a large canvas is not copied.
    const QImage argb =
        source.format() == QImage::Format_RGB32 ? source : source.convertToFormat(QImage::Format_ARGB32);
    QImage indexed(argb.size(), QImage::Format_Indexed8);
    if (indexed.isNull())
        return indexed;
    // Colours get indexes in order of first appearance: lookup maps a colour to its index, and
    // palette holds the colours in that same order.
    QHash<QRgb, int> lookup;
    QList<QRgb> palette;
    // GIF pixels come in runs of one colour (a large canvas is mostly background), so the
    // previous pixel's index spares most lookups.
    QRgb last = 0;
    // The value -1 marks that no pixel has been seen yet. Without it a transparent first pixel,
    // which becomes 0, would equal the initial last and be written with no palette entry behind
    // it.
    int lastIndex = -1;
    for (int y = 0; y < argb.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        uchar *out = indexed.scanLine(y);
        for (int x = 0; x < argb.width(); ++x) {
            // Fully transparent pixels all become 0, whatever colour they hide, so 0x00ff0000 and
            // 0x0000ff00 share one palette entry instead of using up two.
            const QRgb c = qAlpha(row[x]) == 0 ? 0u : row[x];
            if (c != last || lastIndex < 0) {
                auto found = lookup.constFind(c);
                if (found == lookup.constEnd()) {
                    // Exactly 256 colours still fit indexes 0 to 255. The 257th drops the work so
                    // far and has Qt reduce the whole picture to a palette instead.
                    if (palette.size() == 256)
                        return argb.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
                    found = lookup.insert(c, int(palette.size()));
                    palette.append(c);
                }
                last = c;
                lastIndex = found.value();
            }
            out[x] = uchar(lastIndex);
        }
    }
    indexed.setColorTable(palette);
    return indexed;
}

// The GDI+ pixel format a decoded picture is shown in, and its pixels in that storage.
PixelFormat ChoosePixelFormat(const CodecEntry &codec, QImage &pixels)
{
    switch (pixels.format()) {
    case QImage::Format_Mono: return PixelFormat1bppIndexed;
    // GDI+ keeps the leftmost pixel in the highest bit of each byte, so the reversed bit order is
    // converted.
    case QImage::Format_MonoLSB: pixels = pixels.convertToFormat(QImage::Format_Mono); return PixelFormat1bppIndexed;
    case QImage::Format_Indexed8:
        // Only the reported format becomes 4 bits per pixel; the QImage still stores one byte per
        // pixel. A picture with 16 colours gets this format, one with 17 stays at 8 bits, and GIF
        // stays at 8 bits whatever its colour count.
        if (!IsEqualGUID(codec.Format, ImageFormatGIF) && pixels.colorCount() <= 16) {
            return PixelFormat4bppIndexed;
        }
        return PixelFormat8bppIndexed;
    case QImage::Format_Grayscale8:
    case QImage::Format_Grayscale16: pixels = GreyToIndexed(pixels); return PixelFormat8bppIndexed;
    default: break;
    }
    // GIF pictures are indexed whatever Qt hands over (it composes frames in RGB).
    if (IsEqualGUID(codec.Format, ImageFormatGIF)) {
        pixels = ToIndexed(pixels);
        return PixelFormat8bppIndexed;
    }
    // Covers every remaining format with alpha, premultiplied ones included, which Format_ARGB32
    // stores unpremultiplied as PixelFormat32bppARGB needs.
    if (pixels.hasAlphaChannel()) {
        pixels = pixels.convertToFormat(QImage::Format_ARGB32);
        return PixelFormat32bppARGB;
    }
    // GDI+ stores 24-bit pixels as blue, green, red in memory despite the RGB in the name, hence
    // the BGR layout.
    pixels = pixels.convertToFormat(QImage::Format_BGR888);
    return PixelFormat24bppRGB;
}

// The pixels a picture's header asks for, known before any is decoded. For a GIF that is its
// logical screen, which the decoder allocates whole; Qt reports a size of its first image there.
int64_t HeaderPixels(const QByteArray &bytes, const CodecEntry &codec, const QImageReader &reader)
{
    const QSize size = reader.size();
    // Widened before multiplying, so 70000 by 70000 gives 4900000000 rather than overflowing an
    // int. When Qt knows no size the count is 0, which passes the limit in DecodeInto.
    int64_t pixels = size.isValid() ? int64_t(size.width()) * size.height() : 0;
    // Width and height sit at offsets 6 and 8, low byte first: bytes 0x40 0x01 give 64 + 256 =
    // 320. The last byte read is at offset 9, hence the minimum length of 10. The larger of this
    // and Qt's figure counts.
    if (IsEqualGUID(codec.Format, ImageFormatGIF) && bytes.size() >= 10) {
        const auto u16 = [&](int at) { return int64_t(uchar(bytes[at])) | int64_t(uchar(bytes[at + 1])) << 8; };
        pixels = std::max(pixels, u16(6) * u16(8));
    }
    return pixels;
}

// Reads frame `frame` of the encoded bytes into the image.
Status DecodeInto(GpImage &image, const QByteArray &bytes, UINT frame, bool keepSource)
{
    // Declared before the reader, which keeps a pointer to it, so that it is destroyed after the
    // reader.
    QBuffer buffer;
    buffer.setData(bytes);
    if (!buffer.open(QIODevice::ReadOnly))
        return OutOfMemory;
    QImageReader reader(&buffer);
    // Pixels stay as stored in the file; an orientation tag is not applied to them.
    reader.setAutoTransform(false);
    const CodecEntry *codec = CodecByQtFormat(reader.format());
    if (!codec)
        return UnknownImageFormat;
    // Qt answers 0 for formats without frame support and -1 on error; both count as a single
    // frame.
    const int count = std::max(1, reader.imageCount());
    if (frame >= UINT(count))
        return InvalidParameter;
    // Tested before any pixel is read, so a small file that declares an enormous canvas is refused
    // without allocating it.
    if (HeaderPixels(bytes, *codec, reader) > MaxDecodedPixels)
        return OutOfMemory;
    // Not every Qt handler can jump to a frame. The fallback reads and drops the earlier ones, so
    // for frame 2 it consumes frames 0 and 1 and the read below returns the wanted one.
    if (frame > 0 && !reader.jumpToImage(int(frame))) {
        for (UINT i = 0; i < frame; ++i)
            if (reader.read().isNull())
                return InvalidParameter;
    }
    QImage pixels = reader.read();
    if (pixels.isNull())
        return OutOfMemory; // what GDI+ answers for data it cannot decode
    // Must be read before ChoosePixelFormat: the indexed images built there are new and carry Qt's
    // default resolution instead of the file's.
    const int dpmX = pixels.dotsPerMeterX();
    const int dpmY = pixels.dotsPerMeterY();
    // Taken from the pixels: asking the reader after them makes a PNG decoder read the used-up
    // data again.
    const bool grey =
        pixels.format() == QImage::Format_Grayscale8 || pixels.format() == QImage::Format_Grayscale16;
    const PixelFormat format = ChoosePixelFormat(*codec, pixels);
    // A conversion that could not allocate its result leaves a null image behind.
    if (pixels.isNull())
        return OutOfMemory;

    // The image is filled in only once decoding and conversion have succeeded, so every error
    // return above leaves it unchanged.
    image.Type = ImageTypeBitmap;
    image.Format = format;
    image.RawFormat = codec->Format;
    image.UserScan0 = nullptr;
    image.ExtraFlags = ImageFlagsReadOnly | ImageFlagsHasRealPixelSize;
    if (format == PixelFormat8bppIndexed && grey)
        image.ExtraFlags |= ImageFlagsColorSpaceGRAY;
    if (IsEqualGUID(codec->Format, ImageFormatJPEG))
        image.ExtraFlags |= ImageFlagsColorSpaceYCBCR;
    // Only a decoded picture names its colour space; a bitmap made in memory reports none.
    if (!(image.ExtraFlags & (ImageFlagsColorSpaceGRAY | ImageFlagsColorSpaceYCBCR)))
        image.ExtraFlags |= ImageFlagsColorSpaceRGB;
    // Qt gives pictures without a stored resolution its own default; GDI+ shows 96 dpi then.
    const int defaultDpm = QImage(1, 1, QImage::Format_ARGB32).dotsPerMeterX();
    // A file that stores exactly Qt's default cannot be told from one that stores nothing, and
    // gets 96 dpi without the real-DPI flag. A missing vertical resolution takes the horizontal
    // one.
    if (dpmX > 0 && dpmX != defaultDpm) {
        image.DpiX = REAL(dpmX * MetresPerInch);
        image.DpiY = REAL((dpmY > 0 ? dpmY : dpmX) * MetresPerInch);
        image.ExtraFlags |= ImageFlagsHasRealDPI;
    } else {
        image.DpiX = image.DpiY = 96.0f;
    }
    image.Pixels = pixels;
    image.FrameCount = UINT(count);
    image.ActiveFrame = frame;
    image.FrameDimension = IsEqualGUID(codec->Format, ImageFormatGIF) ? FrameDimensionTime : FrameDimensionPage;
    // A single frame never needs decoding again, so its bytes are not kept. An empty Source is
    // also what GdipImageSelectActiveFrame tests for.
    if (keepSource && count > 1)
        image.Source = bytes;
    return Ok;
}

// Images may be metafiles; bitmaps are decoded pixels only.
Status DecodeNew(const QByteArray &bytes, GpImage **out, bool allowMetafile = true)
{
    // The metafile reading comes first, and only bytes it does not take go on to the bitmap
    // decoder. In both cases *out is written on success alone, so callers set it to null
    // beforehand.
    if (auto metafile = allowMetafile ? NewMetafileImage(bytes) : nullptr) {
        *out = metafile.release();
        return Ok;
    }
    auto image = std::make_unique<GpImage>();
    const Status status = DecodeInto(*image, bytes, 0, true);
    if (status != Ok)
        return status;
    *out = image.release();
    return Ok;
}

Status ReadFileBytes(const WCHAR *filename, QByteArray &bytes)
{
    QFile file(QString::fromUtf16(filename));
    if (!file.exists())
        return FileNotFound;
    // A pipe or device under the name would hold open() or the read; only regular files are
    // opened, and never waited on.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return AccessDenied;
    struct stat st {};
    // The check is made on the open descriptor, not on the name, so the object checked is the one
    // that gets read. F_SETFL then clears O_NONBLOCK before reading. QFile owns the descriptor
    // only once its open succeeds, which is why the failure branch closes it by hand.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, O_RDONLY) == -1 ||
        !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return AccessDenied;
    }
    bytes = file.readAll();
    return Ok;
}

struct EncodeOptions
{
    // The value -1 means that the caller gave no quality; Encode then uses 75 for JPEG.
    int Quality = -1;
};

// Picks out the quality and skips parameters with other identifiers without an error. If quality
// appears twice, the later value wins.
Status ReadParameters(const EncoderParameters *params, EncodeOptions &options)
{
    if (!params)
        return Ok;
    const EncoderParameter *list = params->Parameter; // Count parameters follow the record
    for (UINT i = 0; i < params->Count; ++i) {
        const EncoderParameter &p = list[i];
        if (IsEqualGUID(p.Guid, EncoderQuality)) {
            if (p.NumberOfValues < 1 || !p.Value || p.Type != EncoderParameterValueTypeLong)
                return InvalidParameter;
            uint32_t q = 0;
            // Copied bytewise, so the caller's pointer need not be aligned. As the value is
            // unsigned, a -1 arrives as 4294967295 and fails the range test below.
            std::memcpy(&q, p.Value, sizeof q);
            if (q > 100)
                return InvalidParameter;
            options.Quality = int(q);
        }
    }
    return Ok;
}

Status Encode(const GpImage &image, const CLSID *clsid, const EncoderParameters *params, QByteArray &out)
{
    if (!clsid)
        return InvalidParameter;
    const CodecEntry *codec = EncoderByClsid(*clsid);
    if (!codec)
        return FileNotFound; // no encoder of that class
    EncodeOptions options;
    if (const Status s = ReadParameters(params, options); s != Ok)
        return s;
    // Qt reads GIF but has no writer for it, so this format goes to its own encoder. The
    // parameters have been read by now, so an invalid quality is refused for GIF as well.
    if (IsEqualGUID(codec->Format, ImageFormatGIF))
        return EncodeGif(image, out) ? Ok : Win32Error;

    // A shared copy: setting the resolution below detaches it, and the caller's image stays as it
    // was.
    QImage pixels = image.Pixels;
    // JPEG has no alpha: the colours are shown over black, as other conversions to RGB.
    if (IsEqualGUID(codec->Format, ImageFormatJPEG) && IsAlphaPixelFormat(image.Format)) {
        auto rgb = CopyBitmapArea(image, GpRect{0, 0, pixels.width(), pixels.height()}, PixelFormat24bppRGB);
        if (!rgb)
            return OutOfMemory;
        pixels = rgb->Pixels;
    }
    // Rounded to whole dots per metre: 96 / 0.0254 is about 3779.5 and becomes 3780, so a saved
    // resolution may come back slightly different.
    pixels.setDotsPerMeterX(int(std::lround(image.DpiX / MetresPerInch)));
    pixels.setDotsPerMeterY(int(std::lround(image.DpiY / MetresPerInch)));
    QBuffer buffer(&out);
    if (!buffer.open(QIODevice::WriteOnly))
        return OutOfMemory;
    QImageWriter writer(&buffer, codec->QtFormat);
    if (IsEqualGUID(codec->Format, ImageFormatJPEG))
        writer.setQuality(options.Quality >= 0 ? options.Quality : 75);
    if (IsEqualGUID(codec->Format, ImageFormatTIFF))
        writer.setCompression(1); // LZW, the TIFF encoder's default
    return writer.write(pixels) ? Ok : Win32Error;
}

} // namespace

extern "C" {

Status GdipGetImageEncodersSize(UINT *numEncoders, UINT *size)
{
    if (!numEncoders || !size)
        return InvalidParameter;
    *numEncoders = CodecCount(true);
    *size = *numEncoders * UINT(sizeof(ImageCodecInfo));
    return Ok;
}

Status GdipGetImageEncoders(UINT numEncoders, UINT size, ImageCodecInfo *encoders)
{
    return ListCodecs(true, numEncoders, size, encoders);
}

Status GdipGetImageDecodersSize(UINT *numDecoders, UINT *size)
{
    if (!numDecoders || !size)
        return InvalidParameter;
    *numDecoders = CodecCount(false);
    *size = *numDecoders * UINT(sizeof(ImageCodecInfo));
    return Ok;
}

Status GdipGetImageDecoders(UINT numDecoders, UINT size, ImageCodecInfo *decoders)
{
    return ListCodecs(false, numDecoders, size, decoders);
}

Status GdipLoadImageFromFile(const WCHAR *filename, GpImage **image)
{
    if (!filename || !image)
        return InvalidParameter;
    *image = nullptr;
    QByteArray bytes;
    if (const Status s = ReadFileBytes(filename, bytes); s != Ok)
        return s;
    return DecodeNew(bytes, image);
}

Status GdipLoadImageFromFileICM(const WCHAR *filename, GpImage **image) { return GdipLoadImageFromFile(filename, image); }

Status GdipLoadImageFromStream(IStream *stream, GpImage **image)
{
    if (!stream || !image)
        return InvalidParameter;
    *image = nullptr;
    QByteArray bytes;
    if (!ReadRestOfStream(stream, bytes))
        return Win32Error;
    return DecodeNew(bytes, image);
}

Status GdipLoadImageFromStreamICM(IStream *stream, GpImage **image) { return GdipLoadImageFromStream(stream, image); }

Status GdipCreateBitmapFromFile(const WCHAR *filename, GpBitmap **bitmap)
{
    if (!filename || !bitmap)
        return InvalidParameter;
    *bitmap = nullptr;
    QByteArray bytes;
    if (const Status s = ReadFileBytes(filename, bytes); s != Ok)
        return s;
    // Passing false skips the metafile attempt, so the result can only be a decoded bitmap;
    // GdipLoadImageFromFile may return either kind.
    return DecodeNew(bytes, bitmap, false);
}

Status GdipCreateBitmapFromFileICM(const WCHAR *filename, GpBitmap **bitmap)
{
    // Tested before the arguments, so after shutdown even a null filename gets
    // GdiplusNotInitialized.
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    return GdipCreateBitmapFromFile(filename, bitmap);
}

Status GdipCreateBitmapFromStream(IStream *stream, GpBitmap **bitmap)
{
    if (!stream || !bitmap)
        return InvalidParameter;
    *bitmap = nullptr;
    QByteArray bytes;
    if (!ReadRestOfStream(stream, bytes))
        return Win32Error;
    return DecodeNew(bytes, bitmap, false);
}

Status GdipCreateBitmapFromStreamICM(IStream *stream, GpBitmap **bitmap)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    return GdipCreateBitmapFromStream(stream, bitmap);
}

// Decodes the wanted frame into a temporary image and takes over only its pixels, format and
// index; resolution, flags and Source stay those of the first load. Bitmaps loaded from a file
// with a single frame have no Source either, so for them any dimension and index give Ok.
Status GdipImageSelectActiveFrame(GpImage *image, const GUID *dimensionID, UINT frameIndex)
{
    if (!image || !dimensionID)
        return InvalidParameter;
    // A bitmap made in memory has its one frame in every dimension; choosing a frame leaves it.
    if (image->Type == ImageTypeBitmap && image->Source.isEmpty())
        return Ok;
    if (!IsEqualGUID(*dimensionID, image->FrameDimension) || frameIndex >= image->FrameCount)
        return InvalidParameter;
    // Replacing the pixels during a lock would pull them away from whoever holds it. This comes
    // before the same-frame shortcut, so even the current frame gives WrongState while locked.
    if (image->Lock.Active || !PixelsReplaceable(*image))
        return WrongState;
    if (frameIndex == image->ActiveFrame)
        return Ok;
    if (image->Source.isEmpty())
        return InvalidParameter;
    GpImage decoded;
    // A frame that fails to decode leaves the image on its present frame, since only the temporary
    // was written. It needs no source bytes of its own, hence the false.
    if (const Status s = DecodeInto(decoded, image->Source, frameIndex, false); s != Ok)
        return s;
    image->Pixels = decoded.Pixels;
    image->Format = decoded.Format;
    image->ActiveFrame = frameIndex;
    return Ok;
}

Status GdipSaveImageToFile(GpImage *image, const WCHAR *filename, const CLSID *clsidEncoder,
                           const EncoderParameters *encoderParams)
{
    if (!image || !filename || !clsidEncoder)
        return InvalidParameter;
    // Encoding finishes in memory first, so an unknown encoder or a bad parameter never touches an
    // existing file.
    QByteArray bytes;
    if (const Status s = Encode(*image, clsidEncoder, encoderParams, bytes); s != Ok)
        return s;
    // Through a temporary file, so a failed save never leaves half a picture behind.
    // Unbuffered, so that a write the disk does not take in full shows here, not after commit.
    QSaveFile file(QString::fromUtf16(filename));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Win32Error;
    // Only commit puts the temporary file in place of the target. After a short write it is not
    // called, and the old file stays.
    if (file.write(bytes) != bytes.size() || !file.commit())
        return Win32Error;
    return Ok;
}

Status GdipSaveImageToStream(GpImage *image, IStream *stream, const CLSID *clsidEncoder,
                             const EncoderParameters *encoderParams)
{
    if (!image || !stream || !clsidEncoder)
        return InvalidParameter;
    QByteArray bytes;
    if (const Status s = Encode(*image, clsidEncoder, encoderParams, bytes); s != Ok)
        return s;
    return WriteAllToStream(stream, bytes) ? Ok : Win32Error;
}

// Adding frames to a multi-page file needs a writer that keeps the file open between
// calls; Qt's writers write one picture per file.
Status GdipSaveAdd(GpImage *image, const EncoderParameters *)
{
    return image ? NotImplemented : InvalidParameter;
}

Status GdipSaveAddImage(GpImage *image, GpImage *newImage, const EncoderParameters *)
{
    return image && newImage ? NotImplemented : InvalidParameter;
}

Status GdipGetEncoderParameterListSize(GpImage *image, const CLSID *clsidEncoder, UINT *size)
{
    if (!image || !clsidEncoder || !size)
        return InvalidParameter;
    const CodecEntry *codec = EncoderByClsid(*clsidEncoder);
    if (!codec)
        return FileNotFound;
    // JPEG lists its quality as a range of two longs stored after the list.
    *size = IsEqualGUID(codec->Format, ImageFormatJPEG) ? UINT(sizeof(EncoderParameters) + 2 * sizeof(uint32_t))
                                                         : UINT(sizeof(EncoderParameters));
    return Ok;
}

Status GdipGetEncoderParameterList(GpImage *image, const CLSID *clsidEncoder, UINT size, EncoderParameters *buffer)
{
    // Asking the size function keeps both calls in agreement and also checks the image and the
    // encoder class.
    UINT needed = 0;
    if (const Status s = GdipGetEncoderParameterListSize(image, clsidEncoder, &needed); s != Ok)
        return s;
    if (!buffer || size < needed)
        return InvalidParameter;
    std::memset(static_cast<void *>(buffer), 0, needed);
    // Only JPEG needs more than the bare record, so the size alone tells that there is nothing to
    // list.
    if (needed == sizeof(EncoderParameters)) {
        buffer->Count = 0;
        return Ok;
    }
    // The two range limits lie straight after the record in the caller's own buffer, and Value
    // points at them. A bytewise copy of the buffer would therefore still point into the original.
    auto *range = reinterpret_cast<uint32_t *>(reinterpret_cast<char *>(buffer) + sizeof(EncoderParameters));
    range[0] = 0;
    range[1] = 100;
    buffer->Count = 1;
    buffer->Parameter[0].Guid = EncoderQuality;
    // Counts ranges, not numbers: the one range from 0 to 100 takes two longs. The limits match
    // what ReadParameters accepts.
    buffer->Parameter[0].NumberOfValues = 1;
    buffer->Parameter[0].Type = EncoderParameterValueTypeLongRange;
    buffer->Parameter[0].Value = range;
    return Ok;
}

} // extern "C"
