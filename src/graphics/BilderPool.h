#pragma once

// The pool that holds every picture of the open layout once, as the bytes of the file it came
// from, and the cache of renderings that fields with equal display settings share.
//
// Threads: pictures are added, looked up, referenced, released and cleared on the main thread.
// The zoom thread only decodes pooled bytes (TMemBild::CreateBitmap, through a snapshot taken
// under TMemBild::FBytesLock) and asks cached entries for their rendering
// (TMemImage::GetOutBitmap, whose bitmap lives in a TSharedBitmap). A cached entry's settings
// never change once it is in the cache, so rendering needs no other lock.

#include "Basics.h"
#include "GPBmpStuff.h"
#include "MyGDIPOBJ.h"
#include "ObjPool.h"
#include "SharedBitmap.h"
#include "Stream.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class TReader;
class TWriter;

enum TBildEffekt : uint8_t {
    beKein,
    beSepiaMono,
    beSepiaColor,
    beEmboss,
    beSplitBlur,
    beGaussianBlur,
    beMonoNoise,
    beColorNoise,
    beMosaik,
    beTriangle,
    beRippleTri,
    beRippleTooth,
    beRippleRandom,
    bePosterize,
    beSolarize
};
constexpr int32_t BildEffektCount = beSolarize + 1;

enum TPicSize : uint8_t { ppOrgSize, ppFullHeight, ppFullWidth, ppMaxSize, ppFullSize };
enum TVignetteModus : uint8_t { vmWeiss, vmSchwarz, vmFarbe, vmHintergrund };

// The 8 bytes at offset 128, little-endian. Shorter data gets a 64-bit FNV-1a sum of all its
// bytes instead, so nothing beyond the end is read.
int64_t MemBildHashCode(const char *Data, int64_t Size);
int64_t MemBildHashCode(const QByteArray &Bytes);

// A picture whose size exceeds this (bytes) keeps its bytes in its temp file.
extern int64_t MemBildSwapLimit;
int64_t ComputeMemBildSwapLimit(uint32_t AvailPhysMB);

// Raised by the field list while it frees all its fields: the last release of a picture then
// does not write it out to its temp file.
extern bool MemBilderFieldsClearing;

// Largest picture the pool takes from a file, a stream or a stored record.
constexpr int64_t MaxMemBildBytes = int64_t(1) << 30;

// One stored picture.
class TMemBild
{
public:
    TMemBild();
    // PNG-encoded; count 1.
    explicit TMemBild(TGPBitmap *Bitmap);
    // A picture record from the size on; count 0.
    explicit TMemBild(TReader &Reader);
    // The whole stream; count 1.
    explicit TMemBild(const TMemoryStream &Source);
    // The same bytes, identity and a temp file of its own; count 0.
    explicit TMemBild(const TMemBild *Source);
    // The file's bytes; count 1. Raises EFOpenError / EReadError.
    explicit TMemBild(const QString &Filename);
    ~TMemBild();
    TMemBild(const TMemBild &) = delete;
    TMemBild &operator=(const TMemBild &) = delete;

    int64_t Size() const { return FSize; }
    int64_t HashCode() const { return FHashCode; }
    int32_t RefCount() const { return FRefCount; }
    QString Filename() const { return FFilename; }
    // True while the bytes lie in the temp file only.
    bool Swapped() const;
    // The bytes held in memory now (empty while swapped).
    int64_t MemorySize() const;

    // Nil gives -1.
    static int32_t AddRef(TMemBild *Bild);
    static int32_t Release(TMemBild *Bild);
    int32_t AddRef();
    int32_t Release();

    // The picture's bytes, from memory or its temp file; empty when the file cannot be read.
    // Safe on any thread.
    QByteArray Bytes() const;
    bool SameBytes(const QByteArray &Other) const;
    // A new decoding; nil when the bytes are no picture. Safe on any thread.
    std::unique_ptr<TGPBitmap> CreateBitmap() const;

    static void WriteID(TWriter &Writer, const TMemBild *Bild);
    void WriteID(TWriter &Writer) const;
    void Read(TReader &Reader);
    void Write(TWriter &Writer);

private:
    friend class TMemBilder;

    void SetBytes(const QByteArray &Bytes, int64_t Size, int64_t HashCode);
    // Large pictures go to the temp file; when that fails they stay in memory.
    void SwapOutIfLarge();
    bool SwapOut();
    bool SwapIn();

    int64_t FSize = 0;
    int64_t FHashCode = 0;
    int32_t FRefCount = 0;
    // Guarded by FBytesLock: the zoom thread reads them through Bytes().
    TMemoryStream FOrgImage;
    QString FFilename;
    mutable std::mutex FBytesLock;
};

// The pool.
class TMemBilder
{
public:
    TMemBilder();
    TMemBilder(const TMemBilder &) = delete;
    TMemBilder &operator=(const TMemBilder &) = delete;

    // Found (same bytes): one more reference; else a new picture with count 1.
    TMemBild *AddBild(const TMemoryStream &Stream);
    TMemBild *GetBild(const TMemoryStream &Stream) { return AddBild(Stream); }
    // ".bmp" files are stored as PNG; others byte for byte. Raises EFOpenError / EReadError.
    TMemBild *AddBild(const QString &Filename);
    TMemBild *AddBild(TGPBitmap *Bitmap);
    // An embedded picture: Boolean, then a picture record when true.
    TMemBild *AddBild(TReader &Reader);
    // A picture reference; nil when the pair is not pooled.
    TMemBild *GetBild(TReader &Reader);
    // Lookup only; the bytes must agree, not only size and hash.
    TMemBild *FindBild(const TMemoryStream &Stream) const;
    TMemBild *FindBild(const QByteArray &Bytes) const;

    void Clear();
    int32_t Count() const { return FBilder.Count(); }
    TMemBild *Items(int32_t Index) const { return FBilder.Items(Index); }

    void Read(TReader &Reader);
    void Write(TWriter &Writer);

    // Called once per pooled picture while the store is written (the status window's step).
    std::function<void()> OnWriteStep;

private:
    static int CompareMemBild(const TMemBild *Item, const TMemBild *Key);
    // Takes ownership of Bild: the same bytes already pooled give that entry (Bild is freed),
    // else Bild joins under a hash no other picture of its size uses.
    TMemBild *Merge(std::unique_ptr<TMemBild> Bild);
    int32_t FirstOfKey(int64_t Size, int64_t HashCode) const;

    TObjPool<TMemBild> FBilder;
    mutable TMemBild FKey;
};

// Display settings of a picture.
class TImageInfo
{
public:
    TImageInfo() = default;
    virtual ~TImageInfo() = default;
    TImageInfo(const TImageInfo &) = delete;
    TImageInfo &operator=(const TImageInfo &) = delete;

    TMemBild *MemBild() const { return FMemBild; }
    void SetMemBild(TMemBild *v) { FMemBild = v; }
    bool Transparent() const { return FTransparent; }
    void SetTransparent(bool v) { FTransparent = v; }
    bool TransAuto() const { return FTransAuto; }
    void SetTransAuto(bool v) { FTransAuto = v; }
    ARGB TransColor() const { return FTransColor; }
    void SetTransColor(ARGB v) { FTransColor = v; }
    int32_t TransSchwelle() const { return FTransSchwelle; }
    void SetTransSchwelle(int32_t v) { FTransSchwelle = v; }
    bool Graustufen() const { return FGraustufen; }
    void SetGraustufen(bool v) { FGraustufen = v; }
    int32_t AnteilRot() const { return FAnteilRot; }
    void SetAnteilRot(int32_t v) { FAnteilRot = v; }
    int32_t AnteilGruen() const { return FAnteilGruen; }
    void SetAnteilGruen(int32_t v) { FAnteilGruen = v; }
    int32_t AnteilBlau() const { return FAnteilBlau; }
    void SetAnteilBlau(int32_t v) { FAnteilBlau = v; }
    int32_t Kontrast() const { return FKontrast; }
    void SetKontrast(int32_t v) { FKontrast = v; }
    int32_t Helligkeit() const { return FHelligkeit; }
    void SetHelligkeit(int32_t v) { FHelligkeit = v; }
    int32_t Saettigung() const { return FSaettigung; }
    void SetSaettigung(int32_t v) { FSaettigung = v; }
    int32_t Deckungsgrad() const { return FDeckungsgrad; }
    void SetDeckungsgrad(int32_t v) { FDeckungsgrad = v; }
    TBildEffekt BildEffekt() const { return FBildEffekt; }
    void SetBildEffekt(TBildEffekt v) { FBildEffekt = v; }
    int32_t EffektStaerke() const { return FEffektStaerke; }
    void SetEffektStaerke(int32_t v) { FEffektStaerke = v; }
    bool PicFull() const { return FPicFull; }
    void SetPicFull(bool v) { FPicFull = v; }
    const TRect &PicPart() const { return FPicPart; }
    void SetPicPart(const TRect &v) { FPicPart = v; }

    // The rendered picture; the caller's reference keeps it alive while it draws.
    std::shared_ptr<TGPBitmap> OutBitmap() { return GetOutBitmap(); }
    virtual std::shared_ptr<TGPBitmap> GetOutBitmap() { return FOutBitmap.Get(); }

    // Every setting except the picture and the rendering.
    void Assign(const TImageInfo &Source);

    // The order of the rendering cache: picture, then the settings that change a rendering.
    static int CompareImageInfo(const TImageInfo *Item, const TImageInfo *Key);

protected:
    TMemBild *FMemBild = nullptr;
    bool FTransparent = false;
    bool FTransAuto = true;
    ARGB FTransColor = 0xFFFFFFFF;
    int32_t FTransSchwelle = 4;
    bool FGraustufen = false;
    int32_t FAnteilRot = 0;
    int32_t FAnteilGruen = 0;
    int32_t FAnteilBlau = 0;
    int32_t FKontrast = 0;
    int32_t FHelligkeit = 0;
    int32_t FSaettigung = 256;
    int32_t FDeckungsgrad = 255;
    TBildEffekt FBildEffekt = beKein;
    int32_t FEffektStaerke = 50;
    bool FPicFull = true;
    TRect FPicPart;
    TSharedBitmap FOutBitmap;
};

// The low and high colour of a key colour's tolerance range, both opaque.
void TransparencyRange(ARGB Color, int32_t Tolerance, ARGB &Low, ARGB &High);
// One bitmap filter in place.
void ApplyBildEffekt(TBildEffekt Effekt, TGPBitmap &Bitmap, int32_t Strength);
// Renders a picture's bytes with the settings; nil when the bytes are no picture. Safe on any
// thread: it reads nothing but its arguments.
std::unique_ptr<TGPBitmap> RenderImage(const TImageInfo &Settings, const QByteArray &Bytes);

// One cached rendering.
class TMemImage : public TImageInfo
{
public:
    // Settings and picture copied from Image; count 1; no bitmap yet.
    explicit TMemImage(const TImageInfo &Image);

    int32_t RefCount() const { return FRefCount; }
    static int32_t AddRef(TMemImage *Image);
    // At 0 the entry leaves MemImages and is freed.
    static int32_t Release(TMemImage *Image);

    // Renders first when there is no rendering.
    std::shared_ptr<TGPBitmap> GetOutBitmap() override;
    void ClearBitmap();
    // Renders now and installs the result.
    std::shared_ptr<TGPBitmap> CreateBitmap();

private:
    // Each rendering sets up a colour matrix of its own, so renderings on two threads share none.
    int32_t FRefCount = 1;
};

// The rendering cache.
class TMemImages
{
public:
    TMemImages();
    TMemImages(const TMemImages &) = delete;
    TMemImages &operator=(const TMemImages &) = delete;

    // An entry with equal settings gets one more reference; else a new entry with count 1.
    TMemImage *GetImage(const TImageInfo &Image);
    int32_t Count() const { return FImages.Count(); }

private:
    friend class TMemImage;
    void Remove(TMemImage *Image);

    TObjPool<TMemImage> FImages;
    std::unique_ptr<TMemImage> FKey;
};

// The picture pool of the open layout and the cache of its renderings.
extern TMemBilder *MemBilder;
// Puts Pool in the place of the document's picture pool and answers the one that was there.
std::unique_ptr<TMemBilder> ExchangePicturePool(std::unique_ptr<TMemBilder> Pool);
extern TMemImages *MemImages;

// The pool first, then the cache; shut-down frees the cache first. Temp files of the pool lie in
// a private folder that shut-down removes.
void InitBilderPool();
void DoneBilderPool();

// The private folder of the pool's temp files (mode 0700), made on first use.
QString MemBildTempFolder();
