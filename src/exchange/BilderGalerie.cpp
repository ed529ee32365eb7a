/*
 * Turns the online gallery into a tree of themes and pictures and fetches image data on demand.
 * Constructing TBilderInfos loads the catalogue at once, and the TReader constructors of themes
 * and pictures consume its values strictly in stream order. Full pictures travel from the shared
 * HTTP client through UnpackGalleryPicture, which decrypts, inflates and checks them before the
 * caller gets the bytes. Each picture object keeps its own thumbnail and picture bytes; the theme
 * owns the pictures, and they point back to it.
 */
#include "BilderGalerie.h"

#include "Basics.h"
#include "CryptStuff.h"
#include "Exceptions.h"
#include "Filer.h"
#include "HTTPClientStuff.h"
#include "NumberFormat.h"
#include "OnlineStatus.h"
#include "ServerAddresses.h"
#include "Stream.h"
#include "WaitCursor.h"
#include "ZipLowLevel.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>

namespace {

// "galerie/"
constexpr float GalerieBaseCodes[] = {103.0f, 97.0f, 108.0f, 101.0f, 114.0f, 105.0f, 101.0f, 47.0f};
// "katalog.xrc"
constexpr float GalerieKatalogNameCodes[] = {107.0f, 97.0f, 116.0f, 97.0f,  108.0f, 111.0f,
                                             103.0f, 46.0f, 120.0f, 114.0f, 99.0f};
// "_v.jpg"
constexpr float GalerieVorschauSuffixCodes[] = {95.0f, 118.0f, 46.0f, 106.0f, 112.0f, 103.0f};
// ".xrb"
constexpr float GalerieBildSuffixCodes[] = {46.0f, 120.0f, 114.0f, 98.0f};
// "XRMKAT"
constexpr float GalerieKatalogTagCodes[] = {88.0f, 82.0f, 77.0f, 75.0f, 65.0f, 84.0f};
// "XRMBILD"
constexpr float GalerieBildTagCodes[] = {88.0f, 82.0f, 77.0f, 66.0f, 73.0f, 76.0f, 68.0f};

// The comparison is "greater than": 896 is still shown in KB, while 897 is shown as 897 / 1024,
// about 0.88 MB.
constexpr int32_t MBThresholdKB = 896;

} // namespace

QString GalerieBaseURL()
{
    return ServerAddresses().ContentServer + BuildHiddenString(GalerieBaseCodes);
}

QString GalerieKatalogURL()
{
    return GalerieBaseURL() + BuildHiddenString(GalerieKatalogNameCodes);
}

QString GalerieKatalogTag()
{
    return BuildHiddenString(GalerieKatalogTagCodes);
}

QString GalerieBildTag()
{
    return BuildHiddenString(GalerieBildTagCodes);
}

uint8_t UnpackGalleryPicture(TMemoryStream &MemStream, TMemoryStream &Stream)
{
    return UnpackGalleryPicture(MemStream, Stream, ServerAddresses().GalleryPassPhrase);
}

uint8_t UnpackGalleryPicture(TMemoryStream &MemStream, TMemoryStream &Stream, const QString &PassPhrase)
{
    try {
        // Works on MemStream itself, so the downloaded bytes are gone afterwards and the same
        // stream cannot be unpacked a second time.
        TCryptClass(PassPhrase).DecryptMemoryStream(MemStream);
    } catch (...) {
        return GalleryDecryptFailed;
    }
    try {
        // The length parameter is 32 bits wide; clamping first keeps the cast from wrapping to a
        // negative or small number.
        const QByteArray inflated =
            InflateBuffer(MemStream.Memory(), int32_t(std::min<int64_t>(MemStream.Size(), INT32_MAX)), 0,
                          MaxInflatedPicture);
        TMemoryStream inner;
        inner.WriteBuffer(inflated);
        inner.Seek(0, soBeginning);
        TReader reader(inner);
        if (reader.ReadString() != GalerieBildTag())
            return GalleryWrongTag;
        // Accepts anything up to 1, whereas the catalogue in ReadThemen must carry exactly version
        // 1.
        if (reader.ReadInteger() > 1)
            return GalleryWrongVersion;
        const int64_t n = reader.ReadInt64();
        // The count must fit the bytes that are left, so a damaged count allocates nothing.
        if (n < 0 || n > inner.Size() - inner.Position())
            return GalleryReadError;
        // The caller's stream is first touched here, so a wrong tag, version or count leaves its
        // old content alone. SetSize must come before ReadBuffer, which writes straight into that
        // memory.
        Stream.Clear();
        Stream.SetSize(n);
        inner.ReadBuffer(Stream.Memory(), n);
        Stream.Seek(0, soBeginning);
        return GalleryLoaded;
    } catch (const EHTTPClientBusy &) {
        // This handler has to stand before the catch-all, otherwise a busy client would be
        // reported as a damaged picture.
        throw;
    } catch (...) {
        return GalleryReadError;
    }
}

TGalerieBildInfo::TGalerieBildInfo(TBilderThema *Thema, TReader *Reader) : FThema(Thema)
{
    if (!Reader)
        return;
    // The values carry no names in the stream, so these four reads must keep the order number,
    // photographer, size in KB, size text.
    FBildNr = Reader->ReadInteger();
    FFotograf = Reader->ReadString();
    FDateigroesse = Reader->ReadInteger();
    FBildgroesse = Reader->ReadString();
}

QString TGalerieBildInfo::Name() const
{
    // Number 42 gives "XRM000042"; a number with more than six digits is not cut.
    return QStringLiteral("XRM%1").arg(FBildNr, 6, 10, QLatin1Char('0'));
}

QString TGalerieBildInfo::GetInfos() const
{
    if (FDateigroesse > MBThresholdKB)
        return FBildgroesse +
               QStringLiteral("  (ca. %1 MB)").arg(GermanFixed(FDateigroesse / 1024.0, 2));
    return FBildgroesse + QStringLiteral("  (ca. %1 KB)").arg(FDateigroesse);
}

QString TGalerieBildInfo::ThumbnailURL() const
{
    // Thumbnails lie in the folder of their theme, picture files directly below the base address.
    // For folder "natur/" and number 42 this ends in "galerie/natur/XRM000042_v.jpg", the picture
    // address in "galerie/XRM000042.xrb".
    return GalerieBaseURL() + (FThema ? FThema->Dir() : QString()) + Name() +
           BuildHiddenString(GalerieVorschauSuffixCodes);
}

QString TGalerieBildInfo::PictureURL() const
{
    return GalerieBaseURL() + Name() + BuildHiddenString(GalerieBildSuffixCodes);
}

uint8_t TGalerieBildInfo::LoadBitmap(TMemoryStream &Stream)
{
    const TOnlineStatus status(QStringLiteral("Download des Bildes ..."), 100);
    TMemoryStream packed;
    if (!HTTPClient().DownloadFile(PictureURL(), packed, hckFile))
        return GalleryDownloadFailed;
    return UnpackGalleryPicture(packed, Stream);
}

uint8_t TGalerieBildInfo::GetQpkStream(TMemoryStream *&Stream)
{
    if (!FQpkStream) {
        FQpkStream = std::make_unique<TMemoryStream>();
        const uint8_t result = LoadBitmap(*FQpkStream);
        if (result != GalleryLoaded) {
            // A load that returns a failure drops the new stream, so the next call downloads
            // again.
            FQpkStream.reset();
            Stream = nullptr;
            return result;
        }
    }
    // The picture keeps ownership; the pointer is valid only until FreeQpkStream or the end of
    // this object.
    Stream = FQpkStream.get();
    return GalleryLoaded;
}

const QImage &TGalerieBildInfo::GetJpgImage()
{
    if (!FJpgLoaded) {
        // Set before the download, so there is one attempt per object: after a failure the empty
        // image is returned from then on, without asking the server again.
        FJpgLoaded = true;
        const TWaitCursor wait;
        TMemoryStream stream;
        if (HTTPClient().DownloadFile(ThumbnailURL(), stream, hckThumbnail))
            FJpgImage = QImage::fromData(stream.Bytes());
    }
    return FJpgImage;
}

TBilderThema::TBilderThema(TReader *Reader)
{
    if (!Reader)
        return;
    FName = Reader->ReadString();
    FDir = Reader->ReadString();
    // The addresses are joined without a separator, so the folder must end in "/". An empty folder
    // becomes "/", which ReadThemen then drops because nothing is left once the slash is chopped.
    if (!FDir.endsWith(QLatin1Char('/')))
        FDir += QLatin1Char('/');
    // A true stands before each picture and a false ends the list. The pictures keep "this", which
    // stays valid because ReadThemen moves only the pointer to the theme, not the theme.
    while (Reader->ReadBoolean())
        FBilder.push_back(std::make_unique<TGalerieBildInfo>(this, Reader));
    std::stable_sort(FBilder.begin(), FBilder.end(),
                     [](const auto &a, const auto &b) { return a->BildNr() < b->BildNr(); });
}

TGalerieBildInfo *TBilderThema::FindBild(const QString &Bildname) const
{
    bool ok = false;
    // Skips three characters without comparing them and ignores leading zeros: "XRM000042" and
    // "XRM42" both look for number 42.
    const int32_t nr = Bildname.mid(3).toInt(&ok);
    if (!ok)
        return nullptr;
    for (const auto &b : FBilder)
        if (b->BildNr() == nr)
            return b.get();
    return nullptr;
}

void TBilderThema::FreePreviewImages()
{
    // Releases the unpacked picture bytes only; thumbnails stay loaded. Pointers obtained from
    // GetQpkStream are invalid afterwards.
    for (const auto &b : FBilder)
        b->FreeQpkStream();
}

// LoadThemen runs while FLastResult is being initialised and already fills FThemen, so FThemen too
// must stay declared before FLastResult.
TBilderInfos::TBilderInfos() : FLastResult(LoadThemen()) {}

TBilderInfos::TBilderInfos(TMemoryStream &Inflated) : FLastResult(ReadThemen(Inflated)) {}

TXRMReadError TBilderInfos::LoadThemen()
{
    TMemoryStream stream;
    try {
        if (!HTTPClient().ReadCompressed(GalerieKatalogURL(), stream, MaxInflatedCatalogue)) {
            // The result remains xrmOK, so callers need Arrived to tell a missing catalogue from
            // one without themes.
            FArrived = false;
            return xrmOK;
        }
    } catch (const EZlibError &) {
        return xrmReadError;
    }
    return ReadThemen(stream);
}

TXRMReadError TBilderInfos::ReadThemen(TMemoryStream &Stream)
{
    TXRMReadError result = xrmOK;
    try {
        TReader reader(Stream);
        if (reader.ReadString() != GalerieKatalogTag())
            result = xrmWrongID;
        else if (reader.ReadInteger() != 1)
            result = xrmWrongVers;
        else
            while (reader.ReadBoolean()) {
                // The theme is read to its end before its folder is judged, so the reader stands
                // at the next theme even when this one is dropped.
                auto thema = std::make_unique<TBilderThema>(&reader);
                // The folder is part of thumbnail addresses: one plain segment, nothing else.
                if (IsPlainPathSegment(thema->Dir().chopped(1)))
                    FThemen.push_back(std::move(thema));
            }
    } catch (const Exception &) {
        // Themes completed before the error stay in the list; the one being read is lost.
        result = xrmReadError;
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Sorted after a failed read too. Names that compare equal keep their catalogue order, and
    // FindThema returns the first match.
    std::stable_sort(FThemen.begin(), FThemen.end(), [&](const auto &a, const auto &b) {
        return collator.compare(a->Name(), b->Name()) < 0;
    });
    return result;
}

QStringList TBilderInfos::FillStrings() const
{
    // Entries follow the order of FThemen, so entry i belongs to Thema(i).
    QStringList list;
    for (const auto &t : FThemen)
        list << QStringLiteral("%1 (%2)").arg(t->Name()).arg(t->Count());
    return list;
}

TBilderThema *TBilderInfos::FindThema(const QString &Name) const
{
    for (const auto &t : FThemen)
        if (t->Name().compare(Name, Qt::CaseInsensitive) == 0)
            return t.get();
    return nullptr;
}

void TBilderInfos::FreePreviewImages()
{
    for (const auto &t : FThemen)
        t->FreePreviewImages();
}
