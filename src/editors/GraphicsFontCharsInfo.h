#pragma once

// The picture files of one folder as the character assignment of a picture font lists them:
// sorted by name without regard to case, each with its thumbnail once that was made.

#include "ObjPool.h"

#include <QByteArray>
#include <QChar>
#include <QString>

#include <cstdint>
#include <memory>

class TFraGraphicFontFile;
class TGPBitmap;

// Edge of the square thumbnails, in pixels.
constexpr int32_t GFThumbnailSize = 100;

// A thumbnail of the picture in Bytes: fitted with its aspect ratio kept and centred on a
// transparent white square; null when the bytes are no picture.
std::unique_ptr<TGPBitmap> CreateGFThumbnail(const QByteArray &Bytes);

class TGraphicsFontCharsInfo
{
public:
    explicit TGraphicsFontCharsInfo(const QString &Filename);
    ~TGraphicsFontCharsInfo();
    TGraphicsFontCharsInfo(const TGraphicsFontCharsInfo &) = delete;
    TGraphicsFontCharsInfo &operator=(const TGraphicsFontCharsInfo &) = delete;

    // Makes the thumbnail when there is none yet; true when it was made now. A file that could
    // not be decoded once is not read again.
    bool LoadImage();
    // LoadImage was tried and the file is no picture.
    bool Undecodable() const { return FUndecodable; }

    QChar CharName() const { return FCharName; }
    void SetCharName(QChar Value) { FCharName = Value; }
    const QString &Filename() const { return FFilename; }
    TGPBitmap *Image() const { return FImage.get(); }
    TFraGraphicFontFile *Frame() const { return FFrame; }
    void SetFrame(TFraGraphicFontFile *Value) { FFrame = Value; }

private:
    friend class TGraphicsFontCharsInfos;

    QChar FCharName;
    QString FFilename;
    std::unique_ptr<TGPBitmap> FImage;
    TFraGraphicFontFile *FFrame = nullptr;
    bool FUndecodable = false;
};

class TGraphicsFontCharsInfos
{
public:
    TGraphicsFontCharsInfos();
    ~TGraphicsFontCharsInfos();
    TGraphicsFontCharsInfos(const TGraphicsFontCharsInfos &) = delete;
    TGraphicsFontCharsInfos &operator=(const TGraphicsFontCharsInfos &) = delete;

    int32_t Count() const { return FInfos.Count(); }
    TGraphicsFontCharsInfo *Items(int32_t Index) const { return FInfos.Items(Index); }
    // The picture files of Path in name order, replacing the list; true when there is any.
    bool CreateInfos(const QString &Path);
    // The entry of that file, its name compared without regard to case; null when there is none.
    TGraphicsFontCharsInfo *FindInfo(const QString &Filename) const;
    void Clear() { FInfos.Clear(); }

private:
    TObjPool<TGraphicsFontCharsInfo> FInfos;
    // Only its name is used, set for each search.
    std::unique_ptr<TGraphicsFontCharsInfo> FKey;
};

// Whether a file of this name counts as a picture of the list: its extension, dot included and
// in lower case, is part of ".wmf.emf.png.jpg.jpeg.gif.bmp"; a name without one is none.
bool IsGFListedPicture(const QString &Filename);
