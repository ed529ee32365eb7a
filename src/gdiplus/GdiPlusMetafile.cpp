/*
 * Recognises Windows and enhanced metafiles by their headers and turns their bytes into images
 * that can be played again. ParseMetafile is the centre: it tries the enhanced form, then the
 * Windows form, and derives the common header fields from the frame and resolution that the
 * successful parser set. The stream functions read all remaining bytes before they parse. The type
 * stored then decides which record player PlayMetafile runs. MetafileByteLength stands apart and
 * only peeks at the header to learn the length.
 */
#include "GdiPlusImageImpl.h"
#include "GdiPlusMetafilePlayer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace {

constexpr size_t PlaceableHeaderBytes = 22;
constexpr size_t WmfHeaderBytes = 18;
// The shortest enhanced header. Longer forms begin with the same fields, so this many bytes can be
// copied into ENHMETAHEADER3 whatever the form.
constexpr size_t EmfHeaderBytes = 88;
constexpr uint32_t EmfPlusComment = 0x2B464D45u; // "EMF+"
constexpr uint16_t EmfPlusHeaderRecord = 0x4001;
constexpr double HundredthsOfMmPerInch = 2540.0;
// How far a plain Windows metafile is searched for its window.
constexpr int MaxRecordsForWindow = 4096;

// Bounds in whole device units; a damaged header's extremes stay within the integer range.
INT ToInt(double v)
{
    // The bound is the largest float below 2^31. Clamping comes before the rounding because long
    // has only 32 bits on Windows.
    return INT(std::lround(std::clamp(v, -2147483520.0, 2147483520.0)));
}

// Reads field by field at byte offsets, as the 32-bit size lies at offset 6, off its natural
// alignment. The header is filled even when the checks then fail.
bool ReadWmfHeader(const gdip::mf::Record &r, size_t at, METAHEADER &header)
{
    if (!r.Has(at, WmfHeaderBytes))
        return false;
    header.mtType = r.U16(at);
    header.mtHeaderSize = r.U16(at + 2);
    header.mtVersion = r.U16(at + 4);
    header.mtSize = r.U32(at + 6);
    header.mtNoObjects = r.U16(at + 10);
    header.mtMaxRecord = r.U32(at + 12);
    header.mtNoParameters = r.U16(at + 16);
    // The header size is counted in 16-bit words: 18 bytes are 9.
    return (header.mtType == 1 || header.mtType == 2) && header.mtHeaderSize == WmfHeaderBytes / 2 &&
           (header.mtVersion == 0x0100 || header.mtVersion == 0x0300);
}

// The window a plain Windows metafile sets first: its picture area.
QRectF WindowOfPlainWmf(const gdip::mf::Record &r, size_t at)
{
    QPointF origin;
    for (int i = 0; i < MaxRecordsForWindow && r.Has(at, 6); ++i) {
        // Record sizes count 16-bit words; 64 bits keep the doubling from wrapping.
        const uint64_t bytes = uint64_t(r.U32(at)) * 2;
        const uint16_t function = r.U16(at + 4);
        // Function 0 ends the records. A size below the six bytes of size and function could not
        // move the walk past the record.
        if (function == 0 || bytes < 6 || bytes > r.Size - at)
            break;
        // Window origin. Parameters are stored last first, so y comes before x.
        if (function == 0x020B && bytes >= 10)
            origin = QPointF(r.I16(at + 8), r.I16(at + 6));
        // Window extent. Without an earlier origin record the window starts at (0, 0); negative
        // extents are turned round by normalized().
        if (function == 0x020C && bytes >= 10)
            return QRectF(origin, QSizeF(r.I16(at + 8), r.I16(at + 6))).normalized();
        at += size_t(bytes);
    }
    return {};
}

bool ParseWmf(const gdip::mf::Record &r, GpMetafileData &out)
{
    MetafileHeader &h = out.Header;
    size_t at = 0;
    // The caller has made sure of these first four bytes.
    if (r.U32(0) == PlaceableWmfKey) {
        if (!r.Has(0, PlaceableHeaderBytes))
            return false;
        const QPointF a(r.I16(6), r.I16(8));
        const QPointF b(r.I16(10), r.I16(12));
        const uint16_t inch = r.U16(14);
        // The units per inch serve as the resolution below, so zero could not give a size. A box
        // 2880 units wide at 1440 per inch is two inches.
        if (inch == 0)
            return false;
        out.Frame = QRectF(a, b).normalized();
        out.DeviceDpiX = out.DeviceDpiY = inch;
        h.Type = MetafileTypeWmfPlaceable;
        at = PlaceableHeaderBytes;
    } else {
        h.Type = MetafileTypeWmf;
    }
    if (!ReadWmfHeader(r, at, h.WmfHeader))
        return false;
    out.RecordsAt = qsizetype(at + WmfHeaderBytes);
    if (h.Type == MetafileTypeWmf)
        out.Frame = WindowOfPlainWmf(r, at + WmfHeaderBytes);
    // mtSize counts words and leaves out the placeable header: 100 words behind one make 200 + 22
    // = 222 bytes. The bytes at hand are the upper limit.
    h.Size = UINT(std::min<uint64_t>(uint64_t(h.WmfHeader.mtSize) * 2 + at, r.Size));
    h.Version = h.WmfHeader.mtVersion;
    return true;
}

// Both refusals come before anything is written to out, so ParseWmf can start from the same fresh
// data.
bool ParseEmf(const gdip::mf::Record &r, GpMetafileData &out)
{
    if (r.U32(0) != 1 || r.U32(40) != EmfSignature || !r.Has(0, EmfHeaderBytes))
        return false;
    const size_t headerSize = r.U32(4);
    if (headerSize < EmfHeaderBytes || headerSize > r.Size)
        return false;
    MetafileHeader &h = out.Header;
    ENHMETAHEADER3 &e = h.EmfHeader;
    std::memcpy(&e, r.Data, EmfHeaderBytes);
    // Pixels per inch of the reference device: 1920 pixels over 508 mm give 1920 · 25.4 / 508 =
    // 96. Missing sizes fall back to 96, which also avoids a division by zero.
    const double dpiX =
        e.szlDevice.cx > 0 && e.szlMillimeters.cx > 0 ? e.szlDevice.cx * 25.4 / e.szlMillimeters.cx : 96.0;
    const double dpiY =
        e.szlDevice.cy > 0 && e.szlMillimeters.cy > 0 ? e.szlDevice.cy * 25.4 / e.szlMillimeters.cy : 96.0;
    out.DeviceDpiX = dpiX;
    out.DeviceDpiY = dpiY;
    const RECTL &f = e.rclFrame;
    // The frame is in hundredths of a millimetre and becomes device pixels: 2540 at 96 dpi are 96
    // pixels.
    out.Frame =
        QRectF(QPointF(f.left * dpiX / HundredthsOfMmPerInch, f.top * dpiY / HundredthsOfMmPerInch),
               QPointF(f.right * dpiX / HundredthsOfMmPerInch, f.bottom * dpiY / HundredthsOfMmPerInch))
            .normalized();
    h.Type = MetafileTypeEmf;
    h.Version = e.nVersion;
    h.Size = std::min<UINT>(e.nBytes, UINT(r.Size));
    // An EMF+ header in the first comment makes a dual or an EMF+-only file.
    const size_t c = headerSize;
    // Record 70 is a comment. The 44 bytes reach to the end of the vertical resolution, the last
    // field read here.
    if (r.U32(c) == 70 && r.Has(c, 44) && r.U32(c + 12) == EmfPlusComment &&
        r.U16(c + 16) == EmfPlusHeaderRecord) {
        h.Type = (r.U16(c + 18) & 1) ? MetafileTypeEmfPlusDual : MetafileTypeEmfPlusOnly;
        h.EmfPlusHeaderSize = INT(r.U32(c + 20));
        h.EmfPlusFlags = r.U32(c + 32);
        h.LogicalDpiX = INT(r.U32(c + 36));
        h.LogicalDpiY = INT(r.U32(c + 40));
    }
    // The enhanced header is itself a record, so the walk starts at the first byte.
    out.RecordsAt = 0;
    return true;
}

std::shared_ptr<GpMetafileData> Parse(const QByteArray &bytes)
{
    auto data = std::make_shared<GpMetafileData>();
    return ParseMetafile(bytes, *data) ? data : nullptr;
}

bool ReadStreamBytes(IStream *stream, QByteArray &bytes)
{
    return ReadRestOfStream(stream, bytes);
}

} // namespace

// Starts from empty data, so nothing of an earlier parse remains; after a failure out may be
// partly filled.
bool ParseMetafile(const QByteArray &bytes, GpMetafileData &out)
{
    out = GpMetafileData{};
    const gdip::mf::Record r{reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size())};
    if (!r.Has(0, 4))
        return false;
    if (!ParseEmf(r, out) && !ParseWmf(r, out))
        return false;
    MetafileHeader &h = out.Header;
    h.DpiX = REAL(out.DeviceDpiX);
    h.DpiY = REAL(out.DeviceDpiY);
    h.X = ToInt(out.Frame.x());
    h.Y = ToInt(out.Frame.y());
    h.Width = ToInt(out.Frame.width());
    h.Height = ToInt(out.Frame.height());
    // Bytes behind the declared size are dropped, so a player does not run into them.
    out.Bytes = bytes.left(qsizetype(h.Size));
    return true;
}

std::unique_ptr<GpImage> NewMetafileImage(const QByteArray &bytes)
{
    auto data = Parse(bytes);
    if (!data)
        return nullptr;
    auto image = std::make_unique<GpImage>();
    image->Type = ImageTypeMetafile;
    image->Format = PixelFormat32bppRGB;
    // Relies on the numbering of MetafileType, where the enhanced kinds come after the two Windows
    // kinds.
    const bool emf = data->Header.Type >= MetafileTypeEmf;
    image->RawFormat = emf ? ImageFormatEMF : ImageFormatWMF;
    image->DpiX = data->Header.DpiX;
    image->DpiY = data->Header.DpiY;
    image->ExtraFlags = ImageFlagsScalable | ImageFlagsReadOnly;
    image->Metafile = std::move(data);
    return image;
}

namespace gdip {

void PlayMetafile(GpGraphics &graphics, const GpMetafileData &metafile, const QTransform &frameToWorld)
{
    const MetafileType type = metafile.Header.Type;
    if (type == MetafileTypeEmfPlusOnly || type == MetafileTypeInvalid)
        return; // drawn only through EMF+ records, which are not played
    try {
        const bool emf = type >= MetafileTypeEmf;
        // The header announces how many object slots the records use; the two formats keep this
        // number in different fields.
        const size_t objects =
            emf ? metafile.Header.EmfHeader.nHandles : metafile.Header.WmfHeader.mtNoObjects;
        // Made inside the try block, so its destructor runs before the handler when a record
        // throws.
        mf::Player player(graphics, metafile, frameToWorld, objects);
        if (emf)
            mf::PlayEmfRecords(player, metafile);
        else
            mf::PlayWmfRecords(player, metafile);
    } catch (...) {
        // What was drawn stays; the player's end has put the graphics' state back.
    }
}

} // namespace gdip

extern "C" {

// A stream that cannot be read gives Win32Error, bytes that are no metafile give GenericError, and
// both leave the output null. On success the caller owns the image.
Status GdipCreateMetafileFromStream(IStream *stream, GpMetafile **metafile)
{
    if (!stream || !metafile)
        return InvalidParameter;
    *metafile = nullptr;
    QByteArray bytes;
    if (!ReadStreamBytes(stream, bytes))
        return Win32Error;
    auto image = NewMetafileImage(bytes);
    if (!image)
        return GenericError;
    *metafile = image.release();
    return Ok;
}

Status GdipGetMetafileHeaderFromStream(IStream *stream, MetafileHeader *header)
{
    if (!stream || !header)
        return InvalidParameter;
    QByteArray bytes;
    if (!ReadStreamBytes(stream, bytes))
        return Win32Error;
    // Parsed into a local, so the caller's header is written only on success.
    GpMetafileData data;
    if (!ParseMetafile(bytes, data))
        return GenericError;
    *header = data.Header;
    return Ok;
}

Status GdipGetMetafileHeaderFromMetafile(GpMetafile *metafile, MetafileHeader *header)
{
    // An image without metafile data, such as a bitmap, is refused here.
    if (!metafile || !header || !metafile->Metafile)
        return InvalidParameter;
    *header = metafile->Metafile->Header;
    return Ok;
}

} // extern "C"

// Gives the length the header declares, or 0 when there is none to be had. The read position is
// put back, so the caller can read the metafile from its start afterwards.
uint64_t MetafileByteLength(IStream *stream)
{
    if (!stream)
        return 0;
    uint64_t start = 0;
    if (stream->Seek(0, STREAM_SEEK_CUR, &start) != S_OK)
        return 0;
    uint8_t head[EmfHeaderBytes] = {};
    uint32_t read = 0;
    stream->Read(head, sizeof head, &read);
    stream->Seek(int64_t(start), STREAM_SEEK_SET, nullptr);
    // Covers only the bytes that arrived, so a short stream is judged by what it has.
    const gdip::mf::Record r{head, read};
    if (r.U32(0) == 1 && r.U32(40) == EmfSignature)
        return r.U32(48);
    size_t at = 0;
    if (r.U32(0) == PlaceableWmfKey)
        at = PlaceableHeaderBytes;
    METAHEADER header{};
    if (!ReadWmfHeader(r, at, header))
        return 0;
    // Not limited by the stream's real length, unlike the size ParseWmf stores.
    return uint64_t(header.mtSize) * 2 + at;
}
