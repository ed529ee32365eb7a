#include "Vorlagen.h"

#include "Basics.h"
#include "Exceptions.h"
#include "Filer.h"
#include "HTTPClientStuff.h"
#include "OnlineStatus.h"
#include "Stream.h"
#include "WaitCursor.h"

#include <QCollator>

#include <algorithm>

namespace {

// "VORLAGEN"
constexpr float DirListTagCodes[] = {86.0f, 79.0f, 82.0f, 76.0f, 65.0f, 71.0f, 69.0f, 78.0f};

const QString PreviewExt = QStringLiteral(".jpg");

template <typename T, typename Key> void SortByName(std::vector<std::unique_ptr<T>> &List, Key Name)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(List.begin(), List.end(),
                     [&](const auto &a, const auto &b) { return collator.compare(Name(*a), Name(*b)) < 0; });
}

} // namespace

QString DirListTag()
{
    return BuildHiddenString(DirListTagCodes);
}

TVorlagenInfo::TVorlagenInfo(const QString &DirName, const QString &JpegName, const QString &ProgIdent,
                             const QString &LayoutExt)
    : FDirName(DirName), FJpegName(JpegName), FProgIdent(ProgIdent), FLayoutExt(LayoutExt)
{
}

QString TVorlagenInfo::Name() const
{
    return FJpegName.left(std::max<qsizetype>(FJpegName.size() - 4, 0));
}

QString TVorlagenInfo::GetImageName() const
{
    return FProgIdent + QLatin1Char('/') + FDirName + QLatin1Char('/') + FJpegName;
}

QString TVorlagenInfo::LayoutName() const
{
    return FProgIdent + QLatin1Char('/') + FDirName + QLatin1Char('/') + Name() + FLayoutExt;
}

const QImage &TVorlagenInfo::GetImage()
{
    if (!FLoaded) {
        FLoaded = true;
        const TWaitCursor wait;
        TMemoryStream stream;
        if (HTTPClient().DownloadVorlage(GetImageName(), stream, hckThumbnail))
            FImage = QImage::fromData(stream.Bytes());
    }
    return FImage;
}

bool TVorlagenInfo::LoadLayout(TMemoryStream &Stream) const
{
    const TOnlineStatus status(QStringLiteral("Download der Vorlage \"") + Name() + QStringLiteral("\" ..."), 100);
    Stream.Clear();
    return HTTPClient().DownloadVorlage(LayoutName(), Stream, hckFile);
}

TVorlagenDir::TVorlagenDir(TReader &Reader, const QString &ProgIdent, const QString &LayoutExt)
    : FDirName(DecodeUmlauts(Reader.ReadString()))
{
    const bool plainDir = IsPlainPathSegment(FDirName);
    while (Reader.ReadString() == QLatin1String("T")) {
        const QString coded = Reader.ReadString();
        if (!coded.endsWith(PreviewExt))
            continue;
        const QString name = DecodeUmlauts(coded);
        // Server names become parts of addresses: one plain segment each, or the entry is skipped.
        if (plainDir && IsPlainPathSegment(name))
            FVorlagen.push_back(std::make_unique<TVorlagenInfo>(FDirName, name, ProgIdent, LayoutExt));
    }
    SortByName(FVorlagen, [](const TVorlagenInfo &v) { return v.JpegName(); });
}

TVorlagenInfos::TVorlagenInfos(const QString &ProgIdent, const QString &LayoutExt)
    : FProgIdent(ProgIdent), FLayoutExt(LayoutExt)
{
    FLoaded = LoadDirs();
}

TVorlagenInfos::TVorlagenInfos(const QString &ProgIdent, const QString &LayoutExt, TMemoryStream &Answer)
    : FProgIdent(ProgIdent), FLayoutExt(LayoutExt)
{
    FLoaded = ReadDirs(Answer);
}

bool TVorlagenInfos::LoadDirs()
{
    TMemoryStream stream;
    if (!HTTPClient().GetDirEntries(FProgIdent, stream))
        return false;
    return ReadDirs(stream);
}

bool TVorlagenInfos::ReadDirs(TMemoryStream &Answer)
{
    bool result = false;
    try {
        TReader reader(Answer);
        if (reader.ReadString() == DirListTag()) {
            while (reader.ReadString() == QLatin1String("T")) {
                auto dir = std::make_unique<TVorlagenDir>(reader, FProgIdent, FLayoutExt);
                if (IsPlainPathSegment(dir->DirName()))
                    FDirs.push_back(std::move(dir));
            }
            result = true;
        }
    } catch (const Exception &) {
        // A damaged list gives no categories at all, and no message.
        FDirs.clear();
        result = false;
    }
    SortByName(FDirs, [](const TVorlagenDir &d) { return d.DirName(); });
    return result;
}

QStringList TVorlagenInfos::FillStrings() const
{
    QStringList list;
    for (const auto &d : FDirs)
        list << QStringLiteral("%1 (%2)").arg(d->DirName()).arg(d->Count());
    return list;
}
