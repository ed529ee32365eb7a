#pragma once

// The catalogue of the online picture gallery and its encrypted picture files. The catalogue is
// one zlib stream of filer values: tag, version 1, then themes (true, name, folder, pictures
// (true, number, photographer, size in KB, size text) ..., false) ..., false. A picture file is
// RC4-encrypted with the key of the gallery pass phrase; decrypted, one zlib stream of: tag,
// version (up to 1), a 64-bit byte count and that many bytes of a picture file.

#include <QImage>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class TMemoryStream;
class TReader;
class TBilderThema;

enum TXRMReadError : uint8_t { xrmOK, xrmReadError, xrmWrongID, xrmWrongVers };

// Results of loading a picture.
enum : uint8_t {
    GalleryLoaded = 0,
    GalleryDownloadFailed = 1,
    GalleryDecryptFailed = 2,
    GalleryReadError = 3,
    GalleryWrongTag = 4,
    GalleryWrongVersion = 5
};

// Decrypts MemStream in place and unpacks the picture bytes into Stream; a result above.
uint8_t UnpackGalleryPicture(TMemoryStream &MemStream, TMemoryStream &Stream);
uint8_t UnpackGalleryPicture(TMemoryStream &MemStream, TMemoryStream &Stream, const QString &PassPhrase);

QString GalerieBaseURL();
QString GalerieKatalogURL();
QString GalerieKatalogTag();
QString GalerieBildTag();

class TGalerieBildInfo
{
public:
    TGalerieBildInfo(TBilderThema *Thema, TReader *Reader);

    int32_t BildNr() const { return FBildNr; }
    const QString &Fotograf() const { return FFotograf; }
    int32_t Dateigroesse() const { return FDateigroesse; }
    const QString &Bildgroesse() const { return FBildgroesse; }
    TBilderThema *Thema() const { return FThema; }

    // "XRM" and the number with six digits.
    QString Name() const;
    // The size text and the file size, in MB above 896 KB, in the user's locale.
    QString GetInfos() const;
    QString ThumbnailURL() const;
    QString PictureURL() const;

    // Downloads and unpacks the picture into Stream; a picture load result.
    uint8_t LoadBitmap(TMemoryStream &Stream);
    // The cached picture bytes, loaded when needed; null after a failure, with its result.
    uint8_t GetQpkStream(TMemoryStream *&Stream);
    TMemoryStream *QpkStream() const { return FQpkStream.get(); }
    void FreeQpkStream() { FQpkStream.reset(); }

    // The thumbnail, downloaded on first use; an empty image when it cannot be had.
    const QImage &GetJpgImage();
    bool JpgImageLoaded() const { return FJpgLoaded; }

private:
    TBilderThema *FThema;
    int32_t FBildNr = 0;
    QString FFotograf;
    int32_t FDateigroesse = 0;
    QString FBildgroesse;
    std::unique_ptr<TMemoryStream> FQpkStream;
    QImage FJpgImage;
    bool FJpgLoaded = false;
};

class TBilderThema
{
public:
    explicit TBilderThema(TReader *Reader);

    const QString &Name() const { return FName; }
    const QString &Dir() const { return FDir; }
    int32_t Count() const { return int32_t(FBilder.size()); }
    TGalerieBildInfo *Bild(int32_t Index) const { return FBilder[size_t(Index)].get(); }
    // The picture named "XRM" + number; null when there is none.
    TGalerieBildInfo *FindBild(const QString &Bildname) const;
    void FreePreviewImages();

private:
    QString FName;
    QString FDir;
    std::vector<std::unique_ptr<TGalerieBildInfo>> FBilder;
};

class TBilderInfos
{
public:
    // Downloads and reads the catalogue; see LastResult.
    TBilderInfos();
    // Reads the catalogue from an inflated stream (no download).
    explicit TBilderInfos(TMemoryStream &Inflated);

    TXRMReadError LastResult() const { return FLastResult; }
    // False when the download brought no catalogue (no answer, an error answer, too short to be
    // one): the catalogue is then empty without the server having said so.
    bool Arrived() const { return FArrived; }
    int32_t Count() const { return int32_t(FThemen.size()); }
    TBilderThema *Thema(int32_t Index) const { return FThemen[size_t(Index)].get(); }
    // "%s (%d)": name and picture count, one entry per theme.
    QStringList FillStrings() const;
    TBilderThema *FindThema(const QString &Name) const;
    void FreePreviewImages();

private:
    TXRMReadError LoadThemen();
    TXRMReadError ReadThemen(TMemoryStream &Stream);

    std::vector<std::unique_ptr<TBilderThema>> FThemen;
    // Before FLastResult, whose initialisation sets it.
    bool FArrived = true;
    TXRMReadError FLastResult = xrmOK;
};
