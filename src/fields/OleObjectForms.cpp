/*
 * Builds and takes apart embedded OLE objects of two forms: static metafile pictures and packages
 * that carry a whole file. Building puts the class, presentation and, for packages, native data
 * streams into a compound file in memory and sets the container's header before it. Reading goes
 * the other way: split off the header, decide the form from the class stream, then fetch the file
 * from the native stream or the metafile from the presentation. OleObjectWithData joins the two,
 * making a new object of the form that OleObjectContent reported. Builders report failure with an
 * empty byte array, which passes unchanged through the steps above them.
 */
#include "OleObjectForms.h"

#include "FeldGrafik.h"
#include "OleClassName.h"
#include "OlePresentation.h"

#include <QFileInfo>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gsf/gsf-outfile-msole.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-memory.h>
#include <gsf/gsf-output.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace {

using TClsid = std::array<uint8_t, 16>;

// The class identifiers of static metafile and enhanced-metafile pictures and of packages, in
// their stored byte order.
constexpr TClsid ClsidPictureMetafile = {0x15, 0x03, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
constexpr TClsid ClsidPictureEnhMetafile = {0x19, 0x03, 0, 0, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};
constexpr TClsid ClsidPackage = {0x0C, 0x00, 0x03, 0x00, 0, 0, 0, 0, 0xC0, 0, 0, 0, 0, 0, 0, 0x46};

constexpr uint32_t PresFormatWmf = 3;
constexpr uint32_t PresFormatDib = 8;
constexpr uint32_t PresFormatEmf = 14;
// CompObjStream writes three 32-bit values before the class identifier, so it starts at 12 and its
// 16 bytes end at 28.
constexpr int32_t CompObjClsidAt = 12;
constexpr int32_t CompObjClassIdEnd = 28;
constexpr int32_t PlaceableHeaderBytes = 22;
// Pictures of embedded files are kept at most this wide or high; the file keeps its own size.
constexpr int32_t MaxPresentationPixels = 1024;
constexpr double ScreenPixelsPerInch = 96.0;
constexpr int32_t MaxFileNameLength = 120;
const char *const Ole10NativeName = "\x01Ole10Native";
// Split in two because "C" is a hex digit and would otherwise be read as part of the \x01 escape.
// The "O" in the other two names is not, so they can stay whole.
const char *const CompObjName = "\x01"
                                "CompObj";
const char *const PresentationName = "\x02OlePres000";

void PutLe16(QByteArray &b, uint32_t v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

void PutLe32(QByteArray &b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
}

// Does not check the range: the caller must make sure that four bytes exist from this offset on.
// Putting the value together byte by byte makes it independent of the machine's byte order and
// alignment.
uint32_t GetLe32(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uint8_t *>(b.constData()) + at;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Keeps the sign: the bytes FF FF give -1. Placeable bounds may be negative, so they need this.
// The caller checks the range here too.
int32_t GetLe16s(const QByteArray &b, qsizetype at)
{
    const auto *p = reinterpret_cast<const uint8_t *>(b.constData()) + at;
    return int16_t(uint16_t(p[0] | p[1] << 8));
}

// 8-bit text as the stored strings carry it; what Latin-1 cannot hold becomes "_".
QByteArray AnsiName(const QString &Text)
{
    QByteArray b;
    // A zero is replaced as well, since it would end the stored string early.
    for (const QChar c : Text)
        b.append(c.unicode() < 0x100 && c.unicode() != 0 ? char(c.unicode()) : '_');
    return b;
}

QByteArray CompObjStream(const TClsid &Clsid, const QByteArray &UserType, const QByteArray &ProgId)
{
    QByteArray b;
    PutLe32(b, 0xFFFE0001u);
    PutLe32(b, 0x00000A03u);
    PutLe32(b, 0xFFFFFFFFu);
    b.append(reinterpret_cast<const char *>(Clsid.data()), int(Clsid.size()));
    // Writes user type, clipboard format and ProgID in the order in which CompObjClassName reads
    // them. "Paket" becomes the length 6, five letters and a zero; an empty text is just the
    // length 0. The cast gives the middle entry the same type as its neighbours, without which the
    // braced list would not compile.
    for (const QByteArray *text : {&UserType, static_cast<const QByteArray *>(nullptr), &ProgId}) {
        // The middle entry is the clipboard format: none.
        if (!text || text->isEmpty()) {
            PutLe32(b, 0);
            continue;
        }
        PutLe32(b, uint32_t(text->size() + 1));
        b += *text;
        b.append('\0');
    }
    return b;
}

QByteArray NewPresentationStream(uint32_t Format, int32_t Width, int32_t Height, const QByteArray &Data)
{
    QByteArray b;
    PutLe32(b, 0xFFFFFFFFu);
    PutLe32(b, Format);
    PutLe32(b, 4); // no target device
    PutLe32(b, 1); // content aspect
    PutLe32(b, 0xFFFFFFFFu);
    PutLe32(b, 0);
    PutLe32(b, 0);
    PutLe32(b, uint32_t(Width));
    PutLe32(b, uint32_t(Height));
    PutLe32(b, uint32_t(Data.size()));
    return b + Data;
}

// Lets unique_ptr give back the GObject reference, so each early return below releases what was
// opened.
struct TGsfUnref
{
    void operator()(gpointer Object) const
    {
        if (Object)
            g_object_unref(Object);
    }
};

// The streams at the root storage of a new compound file of that class; empty when it cannot be
// written.
QByteArray NewCompoundFile(const TClsid &Clsid, const std::vector<std::pair<const char *, QByteArray>> &Streams)
{
    std::unique_ptr<GsfOutput, TGsfUnref> memory(gsf_output_memory_new());
    if (!memory)
        return QByteArray();
    {
        // The inner block ends the compound file before the bytes are fetched from the memory
        // output.
        std::unique_ptr<GsfOutfile, TGsfUnref> ole(gsf_outfile_msole_new(memory.get()));
        if (!ole)
            return QByteArray();
        gsf_outfile_msole_set_class_id(GSF_OUTFILE_MSOLE(ole.get()), Clsid.data());
        for (const auto &[name, data] : Streams) {
            // FALSE asks for a stream, not a storage. The child is closed within its own turn of
            // the loop, before the next is opened and before the root is closed.
            std::unique_ptr<GsfOutput, TGsfUnref> child(gsf_outfile_new_child(ole.get(), name, FALSE));
            if (!child || !gsf_output_write(child.get(), size_t(data.size()),
                                            reinterpret_cast<const guint8 *>(data.constData())))
                return QByteArray();
            gsf_output_close(child.get());
        }
        // Closing the root writes the directory and allocation tables; until then the memory does
        // not hold a complete compound file.
        if (!gsf_output_close(GSF_OUTPUT(ole.get())))
            return QByteArray();
    }
    // Copies the bytes, because the buffer belongs to the memory output and goes away with it on
    // return.
    return QByteArray(reinterpret_cast<const char *>(gsf_output_memory_get_bytes(GSF_OUTPUT_MEMORY(memory.get()))),
                      static_cast<qsizetype>(gsf_output_size(memory.get())));
}

QByteArray OleContainerBytes(const QByteArray &Compound)
{
    // Passes on a failed NewCompoundFile; otherwise the caller would get a 12-byte header with
    // nothing behind it and take it for an object.
    if (Compound.isEmpty())
        return QByteArray();
    QByteArray b;
    PutLe32(b, OleObjectSignature);
    PutLe32(b, 1);
    PutLe32(b, uint32_t(Compound.size()));
    return b + Compound;
}

bool IsEnhancedMetafile(const QByteArray &Metafile)
{
    // The size test comes first and covers the last read, bytes 40 to 43, which hold the " EMF"
    // signature.
    return Metafile.size() >= 44 && GetLe32(Metafile, 0) == 1 && GetLe32(Metafile, 40) == 0x464D4520u;
}

// The metafile's size in 0.01 mm: an enhanced metafile's frame, a placeable one's bounds at its
// resolution; a plain Windows metafile gives none.
void MetafileExtent100(const QByteArray &Metafile, int32_t &Width, int32_t &Height)
{
    Width = Height = 0;
    if (IsEnhancedMetafile(Metafile)) {
        // The frame is stored as left, top, right, bottom from offset 24 on, already in 0.01 mm,
        // so the differences need no conversion.
        Width = int32_t(GetLe32(Metafile, 32)) - int32_t(GetLe32(Metafile, 24));
        Height = int32_t(GetLe32(Metafile, 36)) - int32_t(GetLe32(Metafile, 28));
    } else if (Metafile.size() >= PlaceableHeaderBytes && GetLe32(Metafile, 0) == 0x9AC6CDD7u) {
        // The mask makes the units per inch unsigned again, so values above 32767 do not turn
        // negative.
        const int32_t inch = GetLe16s(Metafile, 14) & 0xFFFF;
        if (inch > 0) {
            // An inch is 2540 hundredths of a millimetre: bounds from 0 to 2880 at 1440 units per
            // inch give 5080, or 50.8 mm. The difference is at most 65535, so the product stays
            // near 166 million and fits 32 bits.
            Width = (GetLe16s(Metafile, 10) - GetLe16s(Metafile, 6)) * 2540 / inch;
            Height = (GetLe16s(Metafile, 12) - GetLe16s(Metafile, 8)) * 2540 / inch;
        }
    }
    // Either both sides are usable or neither is reported; a reversed or empty rectangle counts as
    // no size.
    if (Width <= 0 || Height <= 0)
        Width = Height = 0;
}

QByteArray MetafilePresentation(const QByteArray &Metafile)
{
    int32_t w = 0, h = 0;
    MetafileExtent100(Metafile, w, h);
    return NewPresentationStream(IsEnhancedMetafile(Metafile) ? PresFormatEmf : PresFormatWmf, w, h, Metafile);
}

// A packed bitmap of 24 bits, bottom row first, the picture laid over white.
QByteArray PackedDib(const QImage &Picture)
{
    QImage rgb(Picture.size(), QImage::Format_RGB888);
    rgb.fill(Qt::white);
    {
        QPainter p(&rgb);
        p.drawImage(0, 0, Picture);
    }
    // Rows of a bitmap are padded to a multiple of four bytes: 5 pixels need 15 bytes and take 16.
    const int32_t stride = (rgb.width() * 3 + 3) & ~3;
    QByteArray b;
    PutLe32(b, 40);
    PutLe32(b, uint32_t(rgb.width()));
    PutLe32(b, uint32_t(rgb.height()));
    PutLe16(b, 1);
    PutLe16(b, 24);
    PutLe32(b, 0);
    PutLe32(b, uint32_t(stride * rgb.height()));
    PutLe32(b, uint32_t(rgb.dotsPerMeterX() > 0 ? rgb.dotsPerMeterX() : 0));
    PutLe32(b, uint32_t(rgb.dotsPerMeterY() > 0 ? rgb.dotsPerMeterY() : 0));
    PutLe32(b, 0);
    PutLe32(b, 0);
    // Used again for each row. The loop writes only the pixel bytes, so the padding at the end
    // stays zero.
    QByteArray row(stride, '\0');
    for (int y = rgb.height() - 1; y >= 0; --y) {
        const uchar *line = rgb.constScanLine(y);
        for (int x = 0; x < rgb.width(); ++x) {
            // The image has red first, the bitmap wants blue first, so the outer two bytes change
            // places.
            row[3 * x] = char(line[3 * x + 2]);
            row[3 * x + 1] = char(line[3 * x + 1]);
            row[3 * x + 2] = char(line[3 * x]);
        }
        b += row;
    }
    return b;
}

QByteArray PicturePresentation(const QImage &Picture, double DotsPerMeterX, double DotsPerMeterY)
{
    QImage shown = Picture;
    // Only the stored pixels shrink. A picture of 2000 by 1000 is stored as 1024 by 512.
    if (shown.width() > MaxPresentationPixels || shown.height() > MaxPresentationPixels)
        shown = shown.scaled(MaxPresentationPixels, MaxPresentationPixels, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    const double dpmX = DotsPerMeterX > 0 ? DotsPerMeterX : ScreenPixelsPerInch / 0.0254;
    const double dpmY = DotsPerMeterY > 0 ? DotsPerMeterY : ScreenPixelsPerInch / 0.0254;
    // Taken from the full picture, not the reduced one, so the object keeps its natural size. 2000
    // pixels at 96 per inch are 3779.5 per metre, which gives 52916, about 529 mm.
    const auto w = int32_t(Picture.width() / dpmX * 100000.0);
    const auto h = int32_t(Picture.height() / dpmY * 100000.0);
    return NewPresentationStream(PresFormatDib, w, h, PackedDib(shown));
}

// A sheet with a turned-down corner, the file's type on it and its name below.
QImage FileTypePicture(const QString &FileName)
{
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet(90.5, 8.5, 60, 80);
    QPainterPath outline;
    outline.moveTo(sheet.topLeft());
    outline.lineTo(sheet.right() - 16, sheet.top());
    outline.lineTo(sheet.right(), sheet.top() + 16);
    outline.lineTo(sheet.bottomRight());
    outline.lineTo(sheet.bottomLeft());
    outline.closeSubpath();
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    p.setBrush(QColor(0xF4, 0xF4, 0xF4));
    p.drawPath(outline);
    p.drawPolyline(QPolygonF({QPointF(sheet.right() - 16, sheet.top()), QPointF(sheet.right() - 16, sheet.top() + 16),
                              QPointF(sheet.right(), sheet.top() + 16)}));
    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor(0x1F, 0x4E, 0x9A));
    // Only the part after the last dot counts: "a.tar.gz" shows "GZ". A name without a suffix
    // leaves the sheet blank.
    const QString suffix = QFileInfo(FileName).suffix().toUpper();
    p.drawText(sheet.adjusted(2, 20, -2, 0), Qt::AlignHCenter | Qt::AlignVCenter,
               QFontMetrics(font).elidedText(suffix, Qt::ElideRight, int(sheet.width()) - 4));
    font.setBold(false);
    font.setPixelSize(13);
    p.setFont(font);
    p.setPen(Qt::black);
    const QRectF label(6, 100, 228, 52);
    // Cutting in the middle keeps both the start of a long name and its suffix readable.
    p.drawText(label, Qt::AlignHCenter | Qt::AlignTop,
               QFontMetrics(font).elidedText(FileName, Qt::ElideMiddle, int(label.width())));
    return image;
}

QByteArray PackagePresentation(const QString &FileName, const QByteArray &Data)
{
    // Metafiles are tested first, so they are stored as they are and stay scalable. Other data is
    // tried as an image, and what does not load gets the drawn sheet, with the zero resolution
    // selecting 96 pixels per inch.
    if (MetafileLength(Data) > 0)
        return MetafilePresentation(Data);
    QImage picture;
    if (picture.loadFromData(Data) && !picture.isNull())
        return PicturePresentation(picture, picture.dotsPerMeterX(), picture.dotsPerMeterY());
    return PicturePresentation(FileTypePicture(FileName), 0, 0);
}

// Steps through the bytes of a native stream. Each read first checks what is left and on failure
// leaves the position where it was. It holds only a reference, so the byte array must outlive the
// reader.
class TNativeReader
{
public:
    explicit TNativeReader(const QByteArray &Bytes) : FBytes(Bytes) {}
    bool U32(uint32_t &Value)
    {
        if (Left() < 4)
            return false;
        Value = GetLe32(FBytes, FAt);
        FAt += 4;
        return true;
    }
    // The count is 64 bits wide so that a stored length of 0xFFFFFFFF stays a large number and
    // fails the test, instead of turning into -1.
    bool Skip(int64_t Count)
    {
        if (Count < 0 || Count > Left())
            return false;
        FAt += Count;
        return true;
    }
    bool Take(int64_t Count, QByteArray &Out)
    {
        if (Count < 0 || Count > Left())
            return false;
        Out = FBytes.mid(qsizetype(FAt), qsizetype(Count));
        FAt += Count;
        return true;
    }
    // A zero-terminated string; false when no zero follows.
    bool CString(QString &Text)
    {
        const qsizetype end = FBytes.indexOf('\0', qsizetype(FAt));
        if (end < 0)
            return false;
        Text = QString::fromLatin1(FBytes.mid(qsizetype(FAt), end - qsizetype(FAt)));
        // Continues behind the zero, which is not part of the text.
        FAt = end + 1;
        return true;
    }
    int64_t Left() const { return FBytes.size() - FAt; }

private:
    const QByteArray &FBytes;
    int64_t FAt = 0;
};

bool CompObjClassIs(const QByteArray &CompObj, const TClsid &Clsid)
{
    return CompObj.size() >= CompObjClassIdEnd &&
           std::equal(Clsid.begin(), Clsid.end(),
                      reinterpret_cast<const uint8_t *>(CompObj.constData()) + CompObjClsidAt);
}

// Class identifier, user type and presentation format all follow from the same test, so they agree
// with each other. There is no ProgID, which means that CompObjClassName gives the user type for
// these objects.
QByteArray NewStaticObject(const QByteArray &Metafile)
{
    const bool enhanced = IsEnhancedMetafile(Metafile);
    return OleContainerBytes(NewCompoundFile(
        enhanced ? ClsidPictureEnhMetafile : ClsidPictureMetafile,
        {{CompObjName, CompObjStream(enhanced ? ClsidPictureEnhMetafile : ClsidPictureMetafile,
                                     enhanced ? QByteArray("Bild (Erweiterte Metadatei)")
                                              : QByteArray("Bild (Metadatei)"),
                                     QByteArray())},
         {PresentationName, MetafilePresentation(Metafile)}}));
}

} // namespace

QString SafeObjectFileName(const QString &Name)
{
    // Keeps what follows the last separator of either kind: "C:\Daten\a.txt" gives "a.txt". With
    // no separator both searches give -1, and the name is taken from position 0.
    QString name = Name.mid(std::max(Name.lastIndexOf(u'/'), Name.lastIndexOf(u'\\')) + 1);
    name.removeIf([](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
    name = name.trimmed();
    // Also reached when the path ends in a separator, as "Daten/" does, or held only spaces and
    // control characters.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("Objekt");
    if (name.size() > MaxFileNameLength) {
        // Shortens the stem and keeps the suffix, itself limited to 16 characters. A name of 130
        // characters ending in ".docx" keeps 115, and with the dot and four letters comes to 120.
        const QString suffix = QFileInfo(name).suffix().left(16);
        const qsizetype keep = MaxFileNameLength - (suffix.isEmpty() ? 0 : suffix.size() + 1);
        name = name.left(keep) + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    }
    return name;
}

// The body holds the name three times, as label, source and temporary path, then the data; its
// length goes in front. For "a.txt" with 3 bytes of data the body has 35 bytes and the stream 39.
// ReadOle10Native depends on this order.
QByteArray WriteOle10Native(const QString &FileName, const QByteArray &Data)
{
    const QByteArray name = AnsiName(SafeObjectFileName(FileName));
    QByteArray body;
    PutLe16(body, 2);
    body += name + '\0';
    body += name + '\0';
    PutLe16(body, 0);
    PutLe16(body, 3);
    // This length counts the closing zero, unlike the data length below.
    PutLe32(body, uint32_t(name.size() + 1));
    body += name + '\0';
    PutLe32(body, uint32_t(Data.size()));
    body += Data;
    QByteArray stream;
    PutLe32(stream, uint32_t(body.size()));
    return stream + body;
}

// The outputs change only on success: Data is the last field read, and FileName is set after it.
// Bytes behind the stated total are ignored, while a total larger than the stream fails.
bool ReadOle10Native(const QByteArray &Stream, QString &FileName, QByteArray &Data)
{
    TNativeReader outer(Stream);
    uint32_t total = 0;
    QByteArray body;
    if (!outer.U32(total) || !outer.Take(total, body))
        return false;
    TNativeReader r(body);
    uint32_t temporary = 0, size = 0;
    QString label, source;
    // The first two bytes and the four after the source are passed over without being checked. The
    // temporary path is skipped by its length, so it need not end in a zero.
    if (!r.Skip(2) || !r.CString(label) || !r.CString(source) || !r.Skip(4) || !r.U32(temporary) ||
        !r.Skip(temporary) || !r.U32(size) || !r.Take(size, Data))
        return false;
    // A blank label falls back to the source path, and either may hold folders, which are cut off
    // here: "C:\Temp\x.pdf" gives "x.pdf".
    FileName = SafeObjectFileName(label.trimmed().isEmpty() ? source : label);
    return true;
}

QByteArray StaticMetafileObject(const QByteArray &Metafile)
{
    const int64_t length = MetafileLength(Metafile);
    // Data that is no metafile, or one that claims more bytes than are there, gives no object.
    // Bytes after the metafile's own end are cut off below.
    if (length <= 0 || length > Metafile.size())
        return QByteArray();
    return NewStaticObject(Metafile.left(qsizetype(length)));
}

QByteArray PackageObject(const QString &FileName, const QByteArray &Data)
{
    // Cleaned once here, so the picture's caption and the native stream start from the same name.
    const QString name = SafeObjectFileName(FileName);
    return OleContainerBytes(NewCompoundFile(ClsidPackage, {{CompObjName, CompObjStream(ClsidPackage, "Paket", "Package")},
                                                 {PresentationName, PackagePresentation(name, Data)},
                                                 {Ole10NativeName, WriteOle10Native(name, Data)}}));
}

static TOleForm FormOfClass(const QByteArray &CompObj)
{
    // The name is a second way to recognise a package whose class identifier differs. Static
    // pictures are recognised by their identifier alone.
    if (CompObjClassIs(CompObj, ClsidPackage) || CompObjClassName(CompObj) == QLatin1String("Package"))
        return ofPackage;
    if (CompObjClassIs(CompObj, ClsidPictureMetafile) || CompObjClassIs(CompObj, ClsidPictureEnhMetafile))
        return ofStaticPicture;
    return ofNone;
}

// Looks only at the class stream. An object reported as a package here may still yield no content
// from OleObjectContent, which also has to read the data.
TOleForm OleObjectForm(const QByteArray &Object)
{
    QByteArray compound, compObj;
    if (!SplitOleObject(Object, compound) || !ReadOleStream(compound, CompObjName, compObj))
        return ofNone;
    return FormOfClass(compObj);
}

TOleContent OleObjectContent(const QByteArray &Object)
{
    TOleContent content;
    QByteArray compound, compObj;
    if (!SplitOleObject(Object, compound) || !ReadOleStream(compound, CompObjName, compObj))
        return content;
    const TOleForm form = FormOfClass(compObj);
    if (form == ofPackage) {
        QByteArray native;
        // The form is set only after the file was read in full, so a caller who sees ofPackage can
        // rely on name and data being filled.
        if (ReadOleStream(compound, Ole10NativeName, native) &&
            ReadOle10Native(native, content.FileName, content.Data))
            content.Form = ofPackage;
        return content;
    }
    if (form == ofStaticPicture) {
        TOlePicture picture;
        // The class only says that it is a static picture; the presentation actually found decides
        // between the two file names. Any other kind, such as a bitmap, leaves the form unset.
        if (ReadOlePresentation(compound, picture) && (picture.Kind == opkWmf || picture.Kind == opkEmf)) {
            content.Form = ofStaticPicture;
            content.Data = picture.Data;
            content.FileName = picture.Kind == opkEmf ? QStringLiteral("Bild.emf") : QStringLiteral("Bild.wmf");
        }
    }
    return content;
}

// For a static picture the new data must itself be a metafile, and the stored file name plays no
// part. A package takes any data up to and including MaxPackageBytes and keeps its name.
// Everything else gives an empty result, so check for that before replacing the old object.
QByteArray OleObjectWithData(const TOleContent &Content, const QByteArray &Data)
{
    switch (Content.Form) {
    case ofStaticPicture:
        return StaticMetafileObject(Data);
    case ofPackage:
        return Data.size() <= MaxPackageBytes ? PackageObject(Content.FileName, Data) : QByteArray();
    default:
        return QByteArray();
    }
}
