/*
 * Lists the picture files of a folder in name order and makes their thumbnails on demand.
 * CreateInfos chooses files by extension alone and reads none of them; LoadImage later decodes one
 * file and remembers a failure. FindInfo searches the same sorted list with a reusable key entry.
 */
#include "GraphicsFontCharsInfo.h"

#include "GdiPStuff.h"
#include "GraphicsFontsFrame.h"
#include "MyGDIPOBJ.h"
#include "RegularFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

int CompareNames(const QString &A, const QString &B)
{
    // "A.png" and "a.png" compare equal here, then the second comparison puts "A.png" first.
    const int c = QString::compare(A, B, Qt::CaseInsensitive);
    // Names that differ in case alone (possible here) still get a fixed order.
    return c != 0 ? c : QString::compare(A, B, Qt::CaseSensitive);
}

} // namespace

std::unique_ptr<TGPBitmap> CreateGFThumbnail(const QByteArray &Bytes)
{
    std::unique_ptr<TGPImage> image = DecodeGFPicture(Bytes);
    if (!image)
        return nullptr;
    return CreateFittedBitmap(image.get(), GFThumbnailSize, GFThumbnailSize);
}

bool IsGFListedPicture(const QString &Filename)
{
    const QString name = QFileInfo(Filename).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot < 0)
        return false;
    // Takes the extension from the last dot on: "photo.v2.JPG" gives ".jpg". The content is not
    // looked at before LoadImage.
    return QStringLiteral(".wmf.emf.png.jpg.jpeg.gif.bmp").contains(name.mid(dot).toLower());
}

TGraphicsFontCharsInfo::TGraphicsFontCharsInfo(const QString &Filename) : FFilename(Filename) {}

TGraphicsFontCharsInfo::~TGraphicsFontCharsInfo() = default;

bool TGraphicsFontCharsInfo::LoadImage()
{
    if (FImage || FUndecodable)
        return false;
    QFile file(FFilename);
    if (OpenRegularFile(file, QIODevice::ReadOnly))
        FImage = CreateGFThumbnail(file.readAll());
    // A file that cannot be opened is marked as well, so it is not tried again either.
    FUndecodable = !FImage;
    return !FUndecodable;
}

TGraphicsFontCharsInfos::TGraphicsFontCharsInfos()
    : FInfos(
          TListSortCompare<TGraphicsFontCharsInfo>(
              [](const TGraphicsFontCharsInfo *Item, const TGraphicsFontCharsInfo *Key) {
                  return CompareNames(Item->Filename(), Key->Filename());
              }),
          [](const TGraphicsFontCharsInfo *Info) { return Info->Filename(); }, true),
      FKey(std::make_unique<TGraphicsFontCharsInfo>(QString()))
{
}

TGraphicsFontCharsInfos::~TGraphicsFontCharsInfos() = default;

bool TGraphicsFontCharsInfos::CreateInfos(const QString &Path)
{
    FInfos.Clear();
    // Unsorted, as FInfos brings the entries into order. Absolute paths are stored, so FindInfo
    // needs the full path too.
    const QFileInfoList entries =
        QDir(Path).entryInfoList(QStringList{QStringLiteral("*")}, QDir::Files, QDir::NoSort);
    for (const QFileInfo &entry : entries)
        if (IsGFListedPicture(entry.fileName()))
            FInfos.Add(new TGraphicsFontCharsInfo(entry.absoluteFilePath()));
    return FInfos.Count() > 0;
}

TGraphicsFontCharsInfo *TGraphicsFontCharsInfos::FindInfo(const QString &Filename) const
{
    if (Filename.isEmpty())
        return nullptr;
    // The shared key is overwritten even in this const method, so two searches must not run at
    // once.
    FKey->FFilename = Filename;
    // The exact name goes first, so that "a.png" is not answered with "A.png" when both exist. The
    // looser comparison below agrees with the list's order, because CompareNames considers case
    // last.
    if (TGraphicsFontCharsInfo *exact = FInfos.FindItem(FKey.get()))
        return exact;
    return FInfos.SearchObject(
        FKey.get(), [](const TGraphicsFontCharsInfo *Item, const TGraphicsFontCharsInfo *Key) {
            return QString::compare(Item->Filename(), Key->Filename(), Qt::CaseInsensitive);
        });
}
