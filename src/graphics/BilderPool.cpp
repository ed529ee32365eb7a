/*
 * Keeps pictures as encoded bytes, shared by reference count, and moves them between memory and
 * temporary files in a private folder. The pool sorts its entries by the low 32 bits of size and
 * hash, and adding a picture first searches for an entry with the same bytes. Pictures are saved
 * whole by the pool, while users of a picture save only its size and hash, which GetBild resolves,
 * so the pool has to be read before such references. InitBilderPool must run before the global
 * pointers are used, and DoneBilderPool ends their life.
 */
#include "BilderPool.h"

#include "Exceptions.h"
#include "FileStuff.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "GdiPlusStream.h"
#include "PictureFiles.h"
#include "ProgressLine.h"
#include "RegularFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

// Pictures with more bytes than this go to a file. With no memory figure yet, this is the smallest
// limit; constructing or clearing a pool sets it anew.
int64_t MemBildSwapLimit = ComputeMemBildSwapLimit(0);
// While set, dropping the last reference does not write the picture out to its file.
bool MemBilderFieldsClearing = false;
// Non-owning views of ThePool and TheImages, null before InitBilderPool and after DoneBilderPool.
TMemBilder *MemBilder = nullptr;
TMemImages *MemImages = nullptr;

namespace {

std::unique_ptr<TMemBilder> ThePool;
std::unique_ptr<TMemImages> TheImages;

std::mutex TempFolderLock;
QString TheTempFolder; // guarded by TempFolderLock

QString DamagedPictureMessage()
{
    return QStringLiteral("Die Bilddaten sind beschädigt und können nicht gelesen werden.");
}

QString TooLargePictureMessage(const QString &Name)
{
    return QStringLiteral("Das Bild \"%1\" ist zu groß.").arg(Name);
}

// A new, empty file of the pool in its private folder. mkstemp makes the name unique, so two
// pictures made in the same millisecond never share a file.
QString MakeTempFile()
{
    const QString folder = MemBildTempFolder();
    if (folder.isEmpty())
        return QString();
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyMMddhhmmsszzz"));
    QByteArray pattern =
        QFile::encodeName(folder + QStringLiteral("~CZN-") + stamp + QStringLiteral("-XXXXXX.tmp"));
    // The 4 is the length of ".tmp", which mkstemps leaves in place behind the six characters it
    // fills in. The final name is written back into pattern.
    const int fd = mkstemps(pattern.data(), 4);
    if (fd < 0)
        return QString();
    ::close(fd);
    return QFile::decodeName(pattern);
}

bool WriteWholeFile(const QString &Name, const QByteArray &Bytes)
{
    QFile file(Name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    // Flushing before the result is judged brings out errors of buffered data, such as a full
    // disk.
    const bool ok = file.write(Bytes) == Bytes.size() && file.flush();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

// Empty when the file is missing, unreadable or larger than any picture the pool takes.
QByteArray ReadWholeFile(const QString &Name)
{
    QFile file(Name);
    if (!OpenRegularFile(file, QIODevice::ReadOnly) || file.size() > MaxMemBildBytes)
        return QByteArray();
    return file.readAll();
}

// The hash of a picture whose natural hash is taken by another picture of the same size:
// the next value in the low 32 bits, which are all that the pool compares.
int64_t ProbeHash(int64_t HashCode, uint32_t Step)
{
    // Only the low word moves, and it wraps without a carry: a low word of FFFFFFFF with step 1
    // becomes 0 while the high word stays. Step 0 returns the hash unchanged.
    const uint64_t h = static_cast<uint64_t>(HashCode);
    const uint32_t low = static_cast<uint32_t>(h) + Step;
    return static_cast<int64_t>((h & 0xFFFFFFFF00000000ull) | low);
}

// Bounded so that a pool full of one size and hash cannot stall a lookup.
constexpr uint32_t MaxProbes = 4096;

// Values that differ only above bit 31 become equal here: 0x100000005 and 5 both give 5.
int32_t Low32(int64_t v)
{
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
}

// Compared rather than subtracted, as the difference of two int32_t values can overflow.
template <class T> int CompareValues(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

std::unique_ptr<TGPBitmap> DecodeBytes(const QByteArray &Bytes)
{
    if (Bytes.isEmpty())
        return nullptr;
    ByteArrayStream stream(Bytes);
    auto bitmap = TGPBitmap::FromStream(&stream);
    // A bitmap object alone does not prove success, so the status and both dimensions are checked
    // too.
    if (!bitmap || bitmap->GetLastStatus() != Ok || bitmap->GetWidth() == 0 || bitmap->GetHeight() == 0)
        return nullptr;
    return bitmap;
}

QByteArray PngBytes(TGPBitmap *Bitmap)
{
    TMemoryStream stream;
    if (!Bitmap || SaveBitmapAsPng(Bitmap, stream) != Ok)
        return QByteArray();
    return stream.Bytes();
}

} // namespace

int64_t MemBildHashCode(const char *Data, int64_t Size)
{
    // From 136 bytes on, the hash is just the eight bytes at offsets 128 to 135, read with the
    // lowest byte first. Pictures that differ elsewhere therefore collide, which is why FindBild
    // compares whole contents. Shorter data gets a 64-bit FNV-1a hash over all its bytes.
    if (Size >= 136) {
        uint64_t v = 0;
        for (int i = 7; i >= 0; --i)
            v = (v << 8) | static_cast<uint8_t>(Data[128 + i]);
        return static_cast<int64_t>(v);
    }
    uint64_t h = 14695981039346656037ull;
    for (int64_t i = 0; i < Size; ++i) {
        h ^= static_cast<uint8_t>(Data[i]);
        h *= 1099511628211ull;
    }
    return static_cast<int64_t>(h);
}

int64_t MemBildHashCode(const QByteArray &Bytes)
{
    return MemBildHashCode(Bytes.constData(), Bytes.size());
}

int64_t ComputeMemBildSwapLimit(uint32_t AvailPhysMB)
{
    // Widened before multiplying, so large memory sizes do not overflow 32 bits. 8000 MB gives
    // 32768 here; at 250 MB or less the floor of 1024 below applies.
    const int64_t kib = static_cast<int64_t>(AvailPhysMB) * 1024 / 250;
    return std::max<int64_t>(kib, 1024) * 1014;
}

QString MemBildTempFolder()
{
    std::lock_guard lock(TempFolderLock);
    // The folder is checked on each call, so one deleted in the meantime is replaced by a new one.
    if (!TheTempFolder.isEmpty() && QFileInfo(TheTempFolder).isDir())
        return TheTempFolder;
    // mkdtemp makes the folder with mode 0700: other users can neither read nor replace our files.
    QByteArray pattern = QFile::encodeName(QDir::tempPath() + QStringLiteral("/zovan-bilder-XXXXXX"));
    if (!mkdtemp(pattern.data()))
        return QString();
    // MakeTempFile appends the file name directly and relies on this trailing slash.
    TheTempFolder = QFile::decodeName(pattern) + QLatin1Char('/');
    return TheTempFolder;
}

// ---- TMemBild ----

TMemBild::TMemBild() = default;

TMemBild::TMemBild(TGPBitmap *Bitmap)
{
    const QByteArray bytes = PngBytes(Bitmap);
    SetBytes(bytes, bytes.size(), MemBildHashCode(bytes));
    FRefCount = 1;
    SwapOutIfLarge();
}

// Sets no reference count of its own; TMemBilder::AddBild adds the reference after merging.
TMemBild::TMemBild(TReader &Reader)
{
    Read(Reader);
}

TMemBild::TMemBild(const TMemoryStream &Source)
{
    const QByteArray &bytes = Source.Bytes();
    FSize = bytes.size();
    FHashCode = MemBildHashCode(bytes);
    FRefCount = 1;
    // A large picture goes straight to its file; memory is the fallback when that fails.
    if (FSize > MemBildSwapLimit) {
        // On success FOrgImage stays empty, and together with a positive FSize that is what marks
        // the picture as swapped.
        FFilename = MakeTempFile();
        if (!FFilename.isEmpty() && WriteWholeFile(FFilename, bytes))
            return;
    }
    SetBytes(bytes, FSize, FHashCode);
}

TMemBild::TMemBild(const TMemBild *Source)
{
    if (!Source)
        return;
    // The copy gets its own bytes or its own file, never the source's file name, because each
    // destructor deletes the file it names. The reference count is not copied.
    const QByteArray bytes = Source->Bytes();
    FSize = Source->FSize;
    FHashCode = Source->FHashCode;
    if (Source->Swapped()) {
        FFilename = MakeTempFile();
        if (!FFilename.isEmpty() && WriteWholeFile(FFilename, bytes))
            return;
    }
    SetBytes(bytes, FSize, FHashCode);
}

TMemBild::TMemBild(const QString &Filename)
{
    // Checked before loading, so an oversized file is never read into memory.
    if (FileSize64(Filename) > MaxMemBildBytes)
        throw EReadError(TooLargePictureMessage(Filename));
    TMemoryStream stream;
    stream.LoadFromFile(Filename);
    const QByteArray &bytes = stream.Bytes();
    SetBytes(bytes, bytes.size(), MemBildHashCode(bytes));
    FRefCount = 1;
    SwapOutIfLarge();
}

TMemBild::~TMemBild()
{
    if (!FFilename.isEmpty())
        QFile::remove(FFilename);
}

bool TMemBild::Swapped() const
{
    std::lock_guard lock(FBytesLock);
    // There is no separate flag: a known size without bytes in memory means swapped. An empty
    // picture therefore never counts as swapped.
    return FSize > 0 && FOrgImage.Size() == 0;
}

int64_t TMemBild::MemorySize() const
{
    std::lock_guard lock(FBytesLock);
    return FOrgImage.Size();
}

// Size and hash are passed in and not derived from Bytes, because Read has to keep the values that
// were stored.
void TMemBild::SetBytes(const QByteArray &Bytes, int64_t Size, int64_t HashCode)
{
    std::lock_guard lock(FBytesLock);
    FSize = Size;
    FHashCode = HashCode;
    FOrgImage.Clear();
    FOrgImage.WriteBuffer(Bytes);
    FOrgImage.SetPosition(0);
}

void TMemBild::SwapOutIfLarge()
{
    // A failed swap is ignored here, since SwapOut then leaves the bytes in memory.
    if (FSize > MemBildSwapLimit)
        SwapOut();
}

bool TMemBild::SwapOut()
{
    std::lock_guard lock(FBytesLock);
    // Nothing in memory counts as success, whether the picture is already swapped or empty.
    if (FOrgImage.Size() == 0)
        return true;
    // The file of an earlier swap is used again, so a picture owns at most one.
    if (FFilename.isEmpty())
        FFilename = MakeTempFile();
    if (FFilename.isEmpty() || !WriteWholeFile(FFilename, FOrgImage.Bytes()))
        return false;
    // Memory is given up only after the file was written completely, so a failure loses nothing.
    FOrgImage.Clear();
    return true;
}

bool TMemBild::SwapIn()
{
    std::lock_guard lock(FBytesLock);
    // True means that bytes are in memory, also when they were there before. The file is kept
    // after loading, for the next SwapOut.
    if (FOrgImage.Size() > 0 || FFilename.isEmpty())
        return FOrgImage.Size() > 0;
    const QByteArray bytes = ReadWholeFile(FFilename);
    if (bytes.isEmpty())
        return false;
    FOrgImage.WriteBuffer(bytes);
    FOrgImage.SetPosition(0);
    return true;
}

int32_t TMemBild::AddRef(TMemBild *Bild)
{
    return Bild ? Bild->AddRef() : -1;
}

int32_t TMemBild::Release(TMemBild *Bild)
{
    return Bild ? Bild->Release() : -1;
}

int32_t TMemBild::AddRef()
{
    // The first user brings the bytes back into memory. A failure is not reported, and Bytes()
    // will then try the file again.
    if (FRefCount == 0 && Swapped())
        SwapIn();
    return ++FRefCount;
}

int32_t TMemBild::Release()
{
    if (FRefCount <= 0)
        return 0;
    // Dropping the last reference moves the bytes to the file first. If that fails, the count
    // stays at 1 and -1 is returned. Going from 2 to 1 writes nothing, and reaching 0 does not
    // delete the object, which stays in the pool.
    if (FRefCount == 1 && !MemBilderFieldsClearing && MemorySize() > 0 && !SwapOut())
        return -1;
    return --FRefCount;
}

QByteArray TMemBild::Bytes() const
{
    std::lock_guard lock(FBytesLock);
    if (FOrgImage.Size() > 0)
        return FOrgImage.Bytes();
    // Reads the file without loading the picture back into FOrgImage. An unreadable file gives an
    // empty array, which Write recognises by the positive FSize.
    if (FSize > 0 && !FFilename.isEmpty())
        return ReadWholeFile(FFilename);
    return QByteArray();
}

bool TMemBild::SameBytes(const QByteArray &Other) const
{
    // The size is compared first, which spares reading a swapped file for a picture that cannot
    // match.
    return FSize == Other.size() && Bytes() == Other;
}

std::unique_ptr<TGPBitmap> TMemBild::CreateBitmap() const
{
    return DecodeBytes(Bytes());
}

void TMemBild::WriteID(TWriter &Writer, const TMemBild *Bild)
{
    if (!Bild) {
        Writer.WriteBoolean(false);
        return;
    }
    Bild->WriteID(Writer);
}

void TMemBild::WriteID(TWriter &Writer) const
{
    // GetBild reads these three values in the same order; a null picture is the single false.
    Writer.WriteBoolean(true);
    Writer.WriteInteger(FSize);
    Writer.WriteInteger(FHashCode);
}

void TMemBild::Read(TReader &Reader)
{
    // The leading true has already been consumed by the caller. Size and hash are kept as stored,
    // because Merge may have assigned a hash that cannot be computed from the bytes.
    const int64_t size = Reader.ReadInt64();
    const int64_t hash = Reader.ReadInt64();
    const int64_t n = Reader.ReadInt64();
    // Checked before allocating, so a damaged count cannot request a huge buffer or read past the
    // end.
    if (n < 0 || n > MaxMemBildBytes || n > Reader.BytesLeft())
        throw EReadError(DamagedPictureMessage());
    QByteArray bytes(n, Qt::Uninitialized);
    Reader.Read(bytes.data(), n);
    SetBytes(bytes, size, hash);
    SwapOutIfLarge();
}

void TMemBild::Write(TWriter &Writer)
{
    // Pictures without a user are left out of the saved pool.
    if (FRefCount == 0)
        return;
    // Swapped bytes are read from the file for writing.
    const QByteArray bytes = Bytes();
    // Thrown before the first field is written, so no partial record of this picture is left in
    // the stream.
    if (bytes.isEmpty() && FSize > 0)
        throw EWriteError(
            QStringLiteral("Die Bilddaten der temporären Datei \"%1\" können nicht gelesen werden.")
                .arg(FFilename));
    Writer.WriteBoolean(true);
    Writer.WriteInteger(FSize);
    Writer.WriteInteger(FHashCode);
    Writer.WriteInteger(static_cast<int64_t>(bytes.size()));
    Writer.Write(bytes.constData(), bytes.size());
    // A large picture that AddRef had loaded into memory goes back to its file.
    SwapOutIfLarge();
}

// ---- TMemBilder ----

TMemBilder::TMemBilder() : FBilder(TListSortCompare<TMemBild>(&TMemBilder::CompareMemBild), nullptr, true)
{
    // The limit is global: constructing another pool, even one not yet in use, changes it for all
    // pictures.
    MemBildSwapLimit = ComputeMemBildSwapLimit(AvailPhysMemoryMB());
}

int TMemBilder::CompareMemBild(const TMemBild *Item, const TMemBild *Key)
{
    // Size decides first, then the hash. Entries that differ only in their high words tie and
    // stand side by side, so lookups have to walk the whole run.
    if (const int c = CompareValues(Low32(Item->FSize), Low32(Key->FSize)))
        return c;
    return CompareValues(Low32(Item->FHashCode), Low32(Key->FHashCode));
}

int32_t TMemBilder::FirstOfKey(int64_t Size, int64_t HashCode) const
{
    // FKey is shared scratch space changed inside a const method, so lookups on one pool must not
    // run at the same time.
    FKey.FSize = Size;
    FKey.FHashCode = HashCode;
    int32_t index = -1;
    return FBilder.Find(&FKey, index) ? index : -1;
}

TMemBild *TMemBilder::FindBild(const QByteArray &Bytes) const
{
    const int64_t size = Bytes.size();
    const int64_t natural = MemBildHashCode(Bytes);
    // Follows the same sequence of hashes as Merge. If three pictures of one size have the natural
    // hash 7, Merge stores them under 7, 8 and 9, and finding the third takes three steps. The
    // first hash without an entry ends the search.
    for (uint32_t step = 0; step < MaxProbes; ++step) {
        const int64_t hash = ProbeHash(natural, step);
        int32_t index = FirstOfKey(size, hash);
        if (index < 0)
            return nullptr;
        for (; index < Count(); ++index) {
            TMemBild *entry = FBilder.Items(index);
            if (Low32(entry->FSize) != Low32(size) || Low32(entry->FHashCode) != Low32(hash))
                break;
            if (entry->SameBytes(Bytes))
                return entry;
        }
    }
    return nullptr;
}

TMemBild *TMemBilder::FindBild(const TMemoryStream &Stream) const
{
    return FindBild(Stream.Bytes());
}

TMemBild *TMemBilder::Merge(std::unique_ptr<TMemBild> Bild)
{
    const QByteArray bytes = Bild->Bytes();
    // If the bytes are already pooled, the new object is destroyed along with its file. No
    // reference is added to the entry found; that is left to the caller.
    if (TMemBild *found = FindBild(bytes))
        return found;
    // Size and hash are all a stored reference holds, so a picture that only shares them with
    // another must get a hash of its own, or a saved layout would mix the two up.
    const int64_t natural = MemBildHashCode(bytes);
    // Stays in force if all probed hashes are taken.
    Bild->FHashCode = natural;
    for (uint32_t step = 0; step < MaxProbes; ++step) {
        const int64_t hash = ProbeHash(natural, step);
        if (FirstOfKey(Bild->FSize, hash) < 0) {
            Bild->FHashCode = hash;
            break;
        }
    }
    // The hash must be final by now, since the list sorts by it.
    TMemBild *added = Bild.release();
    FBilder.Add(added);
    return added;
}

TMemBild *TMemBilder::AddBild(const TMemoryStream &Stream)
{
    if (TMemBild *found = FindBild(Stream)) {
        // A new picture starts with a count of 1 from its constructor, so the caller receives one
        // reference either way.
        found->AddRef();
        return found;
    }
    return Merge(std::make_unique<TMemBild>(Stream));
}

TMemBild *TMemBilder::AddBild(const QString &Filename)
{
    // Bitmaps are large: they are kept as PNG. Every other file is kept byte for byte, except a
    // picture of a registered class whose bytes the built-in decoders cannot show again.
    const bool bitmapFile = QFileInfo(Filename).suffix().toLower() == QStringLiteral("bmp");
    if (!bitmapFile) {
        if (FileSize64(Filename) > MaxMemBildBytes)
            throw EReadError(TooLargePictureMessage(Filename));
        TMemoryStream stream;
        stream.LoadFromFile(Filename);
        // Otherwise control falls through to LoadPictureFile, and the decoded picture is stored as
        // PNG like a bitmap file.
        if (!HasPictureFileClass(Filename) || DecodeBytes(stream.Bytes()))
            return AddBild(stream);
    }
    const auto bitmap = LoadPictureFile(Filename);
    if (!bitmap)
        throw EReadError(QStringLiteral("Die Bilddatei \"%1\" kann nicht gelesen werden.").arg(Filename));
    return AddBild(bitmap.get());
}

TMemBild *TMemBilder::AddBild(TGPBitmap *Bitmap)
{
    TMemoryStream stream;
    if (Bitmap)
        SaveBitmapAsPng(Bitmap, stream);
    return AddBild(stream);
}

TMemBild *TMemBilder::AddBild(TReader &Reader)
{
    if (!Reader.ReadBoolean())
        return nullptr;
    TMemBild *bild = Merge(std::make_unique<TMemBild>(Reader));
    // Needed for both outcomes of Merge, as neither has counted this user yet.
    bild->AddRef();
    return bild;
}

TMemBild *TMemBilder::GetBild(TReader &Reader)
{
    if (!Reader.ReadBoolean())
        return nullptr;
    const int64_t size = Reader.ReadInt64();
    const int64_t hash = Reader.ReadInt64();
    int32_t index = FirstOfKey(size, hash);
    if (index < 0)
        return nullptr;
    // Among entries that agree in the compared low words, one that agrees whole is preferred.
    TMemBild *found = FBilder.Items(index);
    // The walk ends with the run of equal low words. If no entry agrees whole, the first of the
    // run is returned.
    for (int32_t i = index; i < Count(); ++i) {
        TMemBild *entry = FBilder.Items(i);
        if (CompareMemBild(entry, found) != 0)
            break;
        if (entry->FSize == size && entry->FHashCode == hash) {
            found = entry;
            break;
        }
    }
    found->AddRef();
    return found;
}

void TMemBilder::Clear()
{
    FBilder.Clear();
    // Measured after the list is cleared, so memory freed by that can count as available.
    MemBildSwapLimit = ComputeMemBildSwapLimit(AvailPhysMemoryMB());
}

void TMemBilder::Read(TReader &Reader)
{
    Clear();
    while (Reader.ReadBoolean()) {
        // Added without Merge, which could change the hash and leave saved references pointing at
        // nothing.
        FBilder.Add(new TMemBild(Reader));
        ProgressLine().PaintLine(int32_t(Reader.Position()));
    }
}

void TMemBilder::Write(TWriter &Writer)
{
    for (int32_t i = 0; i < Count(); ++i) {
        // Called for each entry, including unreferenced ones that write nothing.
        if (OnWriteStep)
            OnWriteStep();
        FBilder.Items(i)->Write(Writer);
    }
    // Ends the loop in Read; an empty pool consists of this value alone.
    Writer.WriteBoolean(false);
}

// ---- Start-up and shut-down ----

std::unique_ptr<TMemBilder> ExchangePicturePool(std::unique_ptr<TMemBilder> Pool)
{
    // After the swap, Pool holds the previous pool, which now belongs to the caller. Passing null
    // leaves MemBilder null.
    std::swap(ThePool, Pool);
    MemBilder = ThePool.get();
    return Pool;
}

void InitBilderPool()
{
    // An existing pool is kept, so a second call loses no pictures.
    if (!ThePool)
        ThePool = std::make_unique<TMemBilder>();
    if (!TheImages)
        TheImages = std::make_unique<TMemImages>();
    MemBilder = ThePool.get();
    MemImages = TheImages.get();
}

void DoneBilderPool()
{
    MemImages = nullptr;
    TheImages.reset();
    MemBilder = nullptr;
    // The pool goes before the folder, because each picture's destructor still removes its own
    // file there.
    ThePool.reset();
    std::lock_guard lock(TempFolderLock);
    if (!TheTempFolder.isEmpty())
        QDir(TheTempFolder).removeRecursively();
    // With the name cleared, a later MemBildTempFolder call creates a new folder.
    TheTempFolder.clear();
}
