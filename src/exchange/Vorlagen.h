#pragma once

// The catalogue of card templates on the content server: categories (server folders) holding a
// JPEG preview and a layout file per template. The folder list answer holds, behind its tag, per
// category "T", the folder name and "T" plus a file name per file, closed by another string; one
// more string after the last category ends the list. Names come umlaut-coded.

#include <QImage>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TMemoryStream;
class TReader;

QString DirListTag();

class TVorlagenInfo
{
public:
    TVorlagenInfo(const QString &DirName, const QString &JpegName, const QString &ProgIdent,
                  const QString &LayoutExt);

    const QString &DirName() const { return FDirName; }
    const QString &JpegName() const { return FJpegName; }
    // The preview file name without its extension.
    QString Name() const;
    // The preview's address below the template base address.
    QString GetImageName() const;
    QString LayoutName() const;

    // The preview, downloaded on first use; an empty image when it cannot be had.
    const QImage &GetImage();
    bool ImageLoaded() const { return FLoaded; }
    // Empties Stream and downloads the layout into it; false when that failed.
    bool LoadLayout(TMemoryStream &Stream) const;

private:
    QString FDirName;
    QString FJpegName;
    QString FProgIdent;
    QString FLayoutExt;
    QImage FImage;
    bool FLoaded = false;
};

class TVorlagenDir
{
public:
    // Reads one category: its name, then its files up to the closing string.
    TVorlagenDir(TReader &Reader, const QString &ProgIdent, const QString &LayoutExt);

    const QString &DirName() const { return FDirName; }
    int32_t Count() const { return int32_t(FVorlagen.size()); }
    TVorlagenInfo *Vorlage(int32_t Index) const { return FVorlagen[size_t(Index)].get(); }

private:
    QString FDirName;
    std::vector<std::unique_ptr<TVorlagenInfo>> FVorlagen;
};

class TVorlagenInfos
{
public:
    // Loads the folder list of the program's templates at once.
    TVorlagenInfos(const QString &ProgIdent, const QString &LayoutExt);
    // Reads a folder list answer (unscrambled, from the stream's position) without a download.
    TVorlagenInfos(const QString &ProgIdent, const QString &LayoutExt, TMemoryStream &Answer);

    bool Loaded() const { return FLoaded; }
    int32_t Count() const { return int32_t(FDirs.size()); }
    TVorlagenDir *Dir(int32_t Index) const { return FDirs[size_t(Index)].get(); }
    // "%s (%d)": folder name and template count.
    QStringList FillStrings() const;

private:
    bool LoadDirs();
    bool ReadDirs(TMemoryStream &Answer);

    QString FProgIdent;
    QString FLayoutExt;
    std::vector<std::unique_ptr<TVorlagenDir>> FDirs;
    bool FLoaded = false;
};
