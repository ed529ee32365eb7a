#include "ExtClipbrd.h"

#include "Stream.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QUrl>

#include <map>
#include <vector>

namespace {

constexpr uint16_t FirstRegisteredFormat = 0xC000;
const QLatin1String UriListMime("text/uri-list");
// What GNOME file managers put on the clipboard when files are copied or cut.
const QLatin1String GnomeFilesMime("x-special/gnome-copied-files");
const QLatin1String WmfMime("image/x-wmf");
const QLatin1String EmfMime("image/x-emf");
const QLatin1String ImageMime("application/x-qt-image");

// Names of the registered formats, by number less FirstRegisteredFormat. Main thread only.
std::vector<QString> &RegisteredNames()
{
    static std::vector<QString> names;
    return names;
}

const QString *RegisteredName(uint16_t Format)
{
    if (Format < FirstRegisteredFormat)
        return nullptr;
    const std::vector<QString> &names = RegisteredNames();
    const size_t index = size_t(Format - FirstRegisteredFormat);
    return index < names.size() ? &names[index] : nullptr;
}

QClipboard *SystemClipboard()
{
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard()
                                                                         : nullptr;
}

std::unique_ptr<QMimeData> CopyOf(const QMimeData *Source)
{
    auto copy = std::make_unique<QMimeData>();
    if (!Source)
        return copy;
    for (const QString &format : Source->formats())
        if (format != ImageMime)
            copy->setData(format, Source->data(format));
    if (Source->hasImage())
        copy->setImageData(Source->imageData());
    return copy;
}

QString LowerExt(const QString &FileName)
{
    const QString name = QFileInfo(FileName).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

// File names from the GNOME form: a line "copy" or "cut", then one URI per line.
QStringList GnomeCopiedFiles(const QByteArray &Data)
{
    QStringList files;
    const QList<QByteArray> lines = Data.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QUrl url = QUrl::fromEncoded(lines[i].trimmed());
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    }
    return files;
}

std::unique_ptr<TExtClipboard> GExtClipboard;

} // namespace

uint16_t RegisterClipboardFormat(const QString &Name)
{
    if (Name.isEmpty())
        return 0;
    std::vector<QString> &names = RegisteredNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i].compare(Name, Qt::CaseInsensitive) == 0)
            return uint16_t(FirstRegisteredFormat + i);
    if (names.size() >= size_t(0x10000 - FirstRegisteredFormat))
        return 0;
    names.push_back(Name);
    return uint16_t(FirstRegisteredFormat + names.size() - 1);
}

QString ClipboardFormatMimeType(uint16_t Format)
{
    switch (Format) {
    case CF_TEXT:
    case CF_UNICODETEXT:
        return QStringLiteral("text/plain");
    case CF_BITMAP:
        return ImageMime;
    case CF_METAFILEPICT:
        return WmfMime;
    case CF_HDROP:
        return UriListMime;
    default:
        break;
    }
    if (const QString *name = RegisteredName(Format))
        // The name itself, so that two runs of the program (or two programs) agree on it.
        return QStringLiteral("application/x-zovan-") + QString::fromLatin1(QUrl::toPercentEncoding(*name));
    return QString();
}

TExtClipboard::TExtClipboard() = default;

TExtClipboard::~TExtClipboard() = default;

void TExtClipboard::Open()
{
    if (FOpenRefCount == 0) {
        if (!SystemClipboard())
            throw EClipboardError(QStringLiteral("Die Zwischenablage kann nicht geöffnet werden."));
        FEmptied = false;
        FPending.reset();
    }
    ++FOpenRefCount;
}

void TExtClipboard::Close()
{
    if (FOpenRefCount == 0)
        return;
    if (--FOpenRefCount > 0)
        return;
    FEmptied = false;
    if (!FPending)
        return;
    if (QClipboard *clipboard = SystemClipboard())
        clipboard->setMimeData(FPending.release());
    FPending.reset();
}

void TExtClipboard::Clear()
{
    Open();
    FPending = std::make_unique<QMimeData>();
    FEmptied = true;
    Close();
}

const QMimeData *TExtClipboard::Current() const
{
    if (FPending)
        return FPending.get();
    QClipboard *clipboard = SystemClipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

QMimeData &TExtClipboard::Adding(bool Empty)
{
    if (Empty && !FEmptied) {
        FPending = std::make_unique<QMimeData>();
        FEmptied = true;
    } else if (!FPending) {
        QClipboard *clipboard = SystemClipboard();
        FPending = CopyOf(clipboard ? clipboard->mimeData() : nullptr);
    }
    return *FPending;
}

void TExtClipboard::SetFormatData(uint16_t Format, const QByteArray &Bytes)
{
    const QString mime = ClipboardFormatMimeType(Format);
    if (mime.isEmpty() || Format == CF_BITMAP)
        throw EClipboardError(QStringLiteral("Unbekanntes Format der Zwischenablage: %1").arg(Format));
    FPending->setData(mime, Bytes);
}

bool TExtClipboard::HasFormat(uint16_t Format) const
{
    const QMimeData *data = Current();
    if (!data)
        return false;
    switch (Format) {
    case CF_TEXT:
    case CF_UNICODETEXT:
        return data->hasText();
    case CF_BITMAP:
        return data->hasImage();
    case CF_METAFILEPICT:
        return data->hasFormat(WmfMime) || data->hasFormat(EmfMime);
    case CF_HDROP:
        return data->hasUrls() || data->hasFormat(GnomeFilesMime);
    default:
        break;
    }
    const QString mime = ClipboardFormatMimeType(Format);
    return !mime.isEmpty() && data->hasFormat(mime);
}

QString TExtClipboard::AsText() const
{
    const QMimeData *data = Current();
    return data ? data->text() : QString();
}

void TExtClipboard::SetAsText(const QString &Text)
{
    Open();
    try {
        Adding(true).setText(Text);
    } catch (...) {
        Close();
        throw;
    }
    Close();
}

QImage TExtClipboard::Image() const
{
    const QMimeData *data = Current();
    if (!data || !data->hasImage())
        return QImage();
    return qvariant_cast<QImage>(data->imageData());
}

void TExtClipboard::SetImage(const QImage &Image)
{
    Open();
    try {
        Adding(true).setImageData(Image);
    } catch (...) {
        Close();
        throw;
    }
    Close();
}

void TExtClipboard::AddBuffer(uint16_t Format, const void *Buffer, int32_t Size)
{
    const QByteArray bytes =
        Buffer && Size > 0 ? QByteArray(static_cast<const char *>(Buffer), Size) : QByteArray();
    Open();
    try {
        Adding(false);
        SetFormatData(Format, bytes);
    } catch (...) {
        Close();
        throw;
    }
    Close();
}

void TExtClipboard::SetMemoryStream(uint16_t Format, const TMemoryStream &MemStream)
{
    Open();
    try {
        Adding(true);
        SetFormatData(Format, MemStream.Bytes());
    } catch (...) {
        Close();
        throw;
    }
    Close();
}

bool TExtClipboard::GetMemoryStream(uint16_t Format, TMemoryStream &MemStream) const
{
    MemStream.Clear();
    const QMimeData *data = Current();
    QString mime = ClipboardFormatMimeType(Format);
    // A metafile picture is either kind of metafile, as HasFormat answers.
    if (Format == CF_METAFILEPICT && data && !data->hasFormat(mime))
        mime = EmfMime;
    if (!data || mime.isEmpty() || Format == CF_BITMAP || !data->hasFormat(mime))
        return false;
    // No cap on the size: the field copy writes blocks of any size (its pictures embedded whole),
    // which the paste must take back. The bytes are shared, so a large block is not held twice.
    MemStream.LoadFromBytes(data->data(mime));
    return true;
}

void TExtClipboard::ReadDroppedFiles(QStringList &List) const
{
    List.clear();
    const QMimeData *data = Current();
    if (!data)
        return;
    if (data->hasUrls()) {
        for (const QUrl &url : data->urls())
            if (url.isLocalFile())
                List.append(url.toLocalFile());
    } else if (data->hasFormat(GnomeFilesMime)) {
        List = GnomeCopiedFiles(data->data(GnomeFilesMime));
    }
    if (List.size() >= 2)
        List.move(0, List.size() - 1);
}

bool TExtClipboard::IsGraphicFile(const QString &FileName)
{
    const QString ext = LowerExt(FileName);
    return !ext.isEmpty() && QStringLiteral(".bmp.png.jpg.jpeg.tif.tiff").contains(ext);
}

bool TExtClipboard::IsMetaFile(const QString &FileName)
{
    const QString ext = LowerExt(FileName);
    return !ext.isEmpty() && QStringLiteral(".wmf.emf").contains(ext);
}

bool TExtClipboard::GetGraphicFiles(QStringList &Files) const
{
    ReadDroppedFiles(Files);
    for (qsizetype i = Files.size() - 1; i >= 0; --i)
        if (!IsGraphicFile(Files[i]))
            Files.removeAt(i);
    return !Files.isEmpty();
}

bool TExtClipboard::GetMetaFiles(QStringList &Files) const
{
    ReadDroppedFiles(Files);
    for (qsizetype i = Files.size() - 1; i >= 0; --i)
        if (!IsMetaFile(Files[i]))
            Files.removeAt(i);
    return !Files.isEmpty();
}

bool TExtClipboard::HasGraphic() const
{
    int32_t count = 0;
    return HasGraphic(count);
}

bool TExtClipboard::HasGraphic(int32_t &FileCount) const
{
    FileCount = 0;
    if (HasFormat(CF_BITMAP))
        return true;
    QStringList files;
    GetGraphicFiles(files);
    FileCount = int32_t(files.size());
    return FileCount > 0;
}

bool TExtClipboard::HasMetafile() const
{
    int32_t count = 0;
    return HasMetafile(count);
}

bool TExtClipboard::HasMetafile(int32_t &FileCount) const
{
    FileCount = 0;
    if (HasFormat(CF_METAFILEPICT))
        return true;
    QStringList files;
    GetMetaFiles(files);
    FileCount = int32_t(files.size());
    return FileCount > 0;
}

TExtClipboard *ExtClipboard()
{
    if (!GExtClipboard)
        GExtClipboard = std::make_unique<TExtClipboard>();
    return GExtClipboard.get();
}

void DoneExtClipboard()
{
    GExtClipboard.reset();
}
