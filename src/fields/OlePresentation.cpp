/*
 * Gets the drawable picture out of an embedded object in separate steps: the container header is
 * cut off, the compound file is opened with libgsf, the first usable presentation stream fills a
 * TOlePicture, and that picture is decoded into an image. Each step takes the result of the one
 * before, and the one thing kept between calls is the flag that libgsf's log has been silenced.
 * Streams are copied whole into memory before parsing, so the parser deals with plain bytes rather
 * than libgsf objects. Damaged input is answered with false, an empty array or a null pointer.
 */
#include "OlePresentation.h"

#include "GdiPStuff.h"
#include "GdiPlusStream.h"
#include "MyGDIPOBJImage.h"

#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-memory.h>
#include <gsf/gsf-input.h>

#include <cstring>
#include <limits>
#include <mutex>

namespace {

// Standard clipboard formats of a presentation.
constexpr uint32_t CF_METAFILEPICT_ = 3;
constexpr uint32_t CF_DIB_ = 8;
constexpr uint32_t CF_ENHMETAFILE_ = 14;
constexpr uint32_t DVASPECT_CONTENT = 1;
// Presentation streams are numbered from 000 to 999.
constexpr int MaxPresentations = 1000;

// Lets a unique_ptr hold a GLib object: letting go drops one reference instead of deleting the
// object.
struct TGObjectUnref
{
    void operator()(gpointer Object) const
    {
        if (Object)
            g_object_unref(Object);
    }
};
template <class T> using TGObject = std::unique_ptr<T, TGObjectUnref>;

// A little-endian cursor over bytes it does not own, so the array must outlive the reader. A
// failed call leaves the position where it was, and FAt never passes the end.
class TByteReader
{
public:
    explicit TByteReader(const QByteArray &Bytes) : FBytes(Bytes) {}
    bool U32(uint32_t &Value)
    {
        if (Left() < 4)
            return false;
        const auto *p = reinterpret_cast<const uint8_t *>(FBytes.constData()) + FAt;
        Value = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
        FAt += 4;
        return true;
    }
    bool Skip(int64_t Count)
    {
        // Count is compared with what is left rather than added to FAt first, so a huge size from
        // the file cannot overflow the sum.
        if (Count < 0 || Count > Left())
            return false;
        FAt += Count;
        return true;
    }
    bool Take(int64_t Count, QByteArray &Out)
    {
        if (Count < 0 || Count > Left())
            return false;
        Out = FBytes.mid(static_cast<qsizetype>(FAt), static_cast<qsizetype>(Count));
        FAt += Count;
        return true;
    }
    int64_t Left() const { return FBytes.size() - FAt; }

private:
    const QByteArray &FBytes;
    int64_t FAt = 0;
};

// Damaged compound files are expected here and answered by the caller; libgsf's own complaints
// about them would only fill the terminal.
void QuietLibgsf()
{
    static std::once_flag Once;
    std::call_once(Once, [] {
        const GLogFunc Ignore = [](const gchar *, GLogLevelFlags, const gchar *, gpointer) {};
        // The handlers are set for the whole process, so they are installed once, and only for
        // criticals and warnings of these two domains.
        for (const char *Domain : {"libgsf", "libgsf:msole"})
            g_log_set_handler(Domain, GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), Ignore,
                              nullptr);
    });
}

QByteArray ReadStream(GsfInput *Input)
{
    const gsf_off_t Size = gsf_input_size(Input);
    // An empty, an oversized and an unreadable stream all give an empty array; callers cannot tell
    // them apart.
    if (Size <= 0 || Size > std::numeric_limits<int32_t>::max())
        return QByteArray();
    QByteArray Bytes(static_cast<qsizetype>(Size), '\0');
    if (!gsf_input_read(Input, static_cast<size_t>(Size), reinterpret_cast<guint8 *>(Bytes.data())))
        return QByteArray();
    return Bytes;
}

// One presentation stream; false when it is no content picture of a kind we draw.
bool ParsePresentation(const QByteArray &Bytes, TOlePicture &Picture)
{
    TByteReader r(Bytes);
    uint32_t Marker = 0, Format = 0;
    if (!r.U32(Marker))
        return false;
    // Either marker means that a numeric clipboard format follows; any other value is the length
    // of a format name.
    if (Marker == 0xFFFFFFFFu || Marker == 0xFFFFFFFEu) {
        if (!r.U32(Format))
            return false;
    } else {
        // A registered format named by its string: none we draw.
        return false;
    }
    uint32_t DeviceSize = 0, Aspect = 0, Lindex = 0, Advf = 0, Reserved = 0, W = 0, H = 0, Size = 0;
    if (!r.U32(DeviceSize))
        return false;
    // The size of the target device counts its own four bytes: 20 skips 16 more, while 4 or less
    // means that no device data follows.
    if (DeviceSize > 4 && !r.Skip(int64_t(DeviceSize) - 4))
        return false;
    if (!r.U32(Aspect) || !r.U32(Lindex) || !r.U32(Advf) || !r.U32(Reserved) || !r.U32(W) || !r.U32(H) ||
        !r.U32(Size))
        return false;
    if (Aspect != DVASPECT_CONTENT)
        return false;
    switch (Format) {
    case CF_METAFILEPICT_:
        Picture.Kind = opkWmf;
        break;
    case CF_ENHMETAFILE_:
        Picture.Kind = opkEmf;
        break;
    case CF_DIB_:
        Picture.Kind = opkDib;
        break;
    default:
        return false;
    }
    if (!r.Take(Size, Picture.Data))
        return false;
    // An extent above the signed range turns negative in the cast and is reported as 0, the same
    // as none given.
    Picture.Width = static_cast<int32_t>(W) > 0 ? static_cast<int32_t>(W) : 0;
    Picture.Height = static_cast<int32_t>(H) > 0 ? static_cast<int32_t>(H) : 0;
    return true;
}

// Neither this nor Le16 checks bounds; the caller must have made sure that the bytes at the offset
// exist.
uint32_t Le32(const QByteArray &b, int at)
{
    const auto *p = reinterpret_cast<const uint8_t *>(b.constData()) + at;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

uint16_t Le16(const QByteArray &b, int at)
{
    const auto *p = reinterpret_cast<const uint8_t *>(b.constData()) + at;
    return uint16_t(p[0] | p[1] << 8);
}

void Put32(QByteArray &b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// A packed bitmap made into a bitmap file, when its header, colours and rows fit its data.
QByteArray DibFile(const QByteArray &Dib)
{
    // The fixed fields read below end at byte 36, so this one check covers them all.
    if (Dib.size() < 40)
        return QByteArray();
    const uint32_t HeaderSize = Le32(Dib, 0);
    const int64_t Width = static_cast<int32_t>(Le32(Dib, 4));
    // A negative height marks rows stored from the top down; the sign stays in the header and only
    // the row count below drops it.
    const int64_t Height = static_cast<int32_t>(Le32(Dib, 8));
    const uint16_t Bits = Le16(Dib, 14);
    const uint32_t Compression = Le32(Dib, 16);
    uint32_t Colours = Le32(Dib, 32);
    if (HeaderSize < 40 || HeaderSize > uint32_t(Dib.size()) || Width <= 0 || Height == 0 ||
        Height == INT32_MIN)
        return QByteArray();
    if (Bits != 1 && Bits != 4 && Bits != 8 && Bits != 16 && Bits != 24 && Bits != 32)
        return QByteArray();
    // Compressed rows have no size to check before decoding; bit masks follow a short header.
    if (Compression != 0 && Compression != 3)
        return QByteArray();
    // A colour count of zero stands for the full palette: 8 bits give 256 entries.
    if (Bits <= 8 && Colours == 0)
        Colours = 1u << Bits;
    if (Colours > 256)
        return QByteArray();
    // Three 4-byte masks follow a 40-byte header; longer headers hold them inside.
    const int64_t Masks = Compression == 3 && HeaderSize == 40 ? 12 : 0;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which gives 16 bytes.
    const int64_t Stride = ((Width * Bits + 31) / 32) * 4;
    const int64_t Rows = Height < 0 ? -Height : Height;
    const int64_t Offset = int64_t(HeaderSize) + Masks + int64_t(Colours) * 4;
    // Dividing the limit by the rows keeps the product below from overflowing; Rows is at least 1
    // here.
    if (Stride > std::numeric_limits<int32_t>::max() / Rows || Offset + Stride * Rows > Dib.size())
        return QByteArray();
    // The 14-byte file header holds the mark, the file size, a reserved word and the offset of the
    // rows, which is 54 for a 24-bit bitmap with a 40-byte header and no colours.
    QByteArray File("BM");
    Put32(File, uint32_t(14 + Dib.size()));
    Put32(File, 0);
    Put32(File, uint32_t(14 + Offset));
    return File + Dib;
}

} // namespace

bool SplitOleObject(const QByteArray &Object, QByteArray &CompoundFile)
{
    // The length is tested first because Le32 would otherwise read past a short array. Bytes after
    // the stated size are dropped.
    if (Object.size() < OleObjectHeaderBytes || Le32(Object, 0) != OleObjectSignature)
        return false;
    const int64_t Size = Le32(Object, 8);
    if (Size > Object.size() - OleObjectHeaderBytes)
        return false;
    CompoundFile = Object.mid(OleObjectHeaderBytes, static_cast<qsizetype>(Size));
    return true;
}

bool ReadOlePresentation(const QByteArray &CompoundFile, TOlePicture &Picture)
{
    Picture = TOlePicture();
    if (CompoundFile.isEmpty())
        return false;
    QuietLibgsf();
    // FALSE leaves the bytes owned by CompoundFile, which therefore has to outlive Input and
    // Storage.
    TGObject<GsfInput> Input(gsf_input_memory_new(reinterpret_cast<const guint8 *>(CompoundFile.constData()),
                                                  CompoundFile.size(), FALSE));
    if (!Input)
        return false;
    GError *Error = nullptr;
    TGObject<GsfInfile> Storage(gsf_infile_msole_new(Input.get(), &Error));
    if (Error)
        g_error_free(Error);
    if (!Storage)
        return false;
    // The numbering is taken to have no gaps: the first missing stream ends the search, while one
    // that cannot be drawn is passed over.
    for (int i = 0; i < MaxPresentations; ++i) {
        char Name[24];
        std::snprintf(Name, sizeof Name, "\x02OlePres%03d", i);
        TGObject<GsfInput> Stream(gsf_infile_child_by_name(Storage.get(), Name));
        if (!Stream)
            break;
        // A fresh picture for each stream, since ParsePresentation may set the kind and then fail
        // on the data.
        TOlePicture Found;
        if (ParsePresentation(ReadStream(Stream.get()), Found)) {
            Picture = std::move(Found);
            return true;
        }
    }
    return false;
}

bool ReadOleStream(const QByteArray &CompoundFile, const char *Name, QByteArray &Stream)
{
    Stream.clear();
    if (CompoundFile.isEmpty() || !Name)
        return false;
    QuietLibgsf();
    TGObject<GsfInput> Input(gsf_input_memory_new(reinterpret_cast<const guint8 *>(CompoundFile.constData()),
                                                  CompoundFile.size(), FALSE));
    if (!Input)
        return false;
    GError *Error = nullptr;
    TGObject<GsfInfile> Storage(gsf_infile_msole_new(Input.get(), &Error));
    if (Error)
        g_error_free(Error);
    if (!Storage)
        return false;
    TGObject<GsfInput> Child(gsf_infile_child_by_name(Storage.get(), Name));
    if (!Child)
        return false;
    // The answer is true once the stream exists, even if it is empty or could not be read; Stream
    // is then empty.
    Stream = ReadStream(Child.get());
    return true;
}

std::unique_ptr<TGPImage> OlePictureImage(const TOlePicture &Picture)
{
    switch (Picture.Kind) {
    case opkWmf:
    case opkEmf: {
        ByteArrayStream Stream(Picture.Data);
        auto Image = std::make_unique<TGPMetafile>(&Stream);
        if (Image->GetLastStatus() != Ok)
            return nullptr;
        return Image;
    }
    case opkDib: {
        const QByteArray File = DibFile(Picture.Data);
        if (File.isEmpty())
            return nullptr;
        ByteArrayStream Stream(File);
        std::unique_ptr<TGPBitmap> Image = TGPBitmap::FromStream(&Stream);
        if (!Image || Image->GetLastStatus() != Ok)
            return nullptr;
        return Image;
    }
    default:
        return nullptr;
    }
}
