#include "GPTextureStuff.h"

#include "Basics.h"
#include "Exceptions.h"
#include "FileStuff.h"
#include "GdiPStuff.h"
#include "StrukturMuster.h"
#include "TileFiles.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <future>
#include <thread>
#include <utility>

namespace {

std::unique_ptr<TGPTextures> &TextureLibraryValue()
{
    static std::unique_ptr<TGPTextures> value;
    return value;
}

std::unique_ptr<TGPTexture> &NoTextureValue()
{
    static std::unique_ptr<TGPTexture> value;
    return value;
}

TGPTexture *OrNoTexture(TGPTexture *Texture)
{
    return Texture ? Texture : NoTexture();
}

} // namespace

// ---- TGPTexture ----

TGPTexture::TGPTexture() = default;

TGPTexture::TGPTexture(TReader &Reader)
{
    FHash = static_cast<uint32_t>(Reader.ReadInt64());
    FName = Reader.ReadString();
    FFileName = Reader.ReadString();
    const int32_t n = Reader.ReadInteger();
    Reader.CheckCount(n);
    FImgStream.SetSize(n);
    if (n > 0)
        Reader.Read(FImgStream.Memory(), n);
    FSize = n;
}

TGPTexture::TGPTexture(const QString &Filename)
    : FName(ExtractFileBaseName(Filename)), FFileName(QFileInfo(Filename).fileName())
{
    LoadTileFile(Filename, FImgStream);
    FHash = StreamChecksum(FImgStream);
    FSize = static_cast<int32_t>(FImgStream.Size());
}

TGPTexture::~TGPTexture() = default;

void TGPTexture::MakeBrush()
{
    if (!FBrush)
        FBrush = MakeTileBrush(FImgStream);
}

TGPBrush *TGPTexture::Brush()
{
    std::lock_guard<std::mutex> guard(FBrushLock);
    MakeBrush();
    return FBrush.get();
}

std::unique_ptr<TGPImage> TGPTexture::Image()
{
    std::lock_guard<std::mutex> guard(FBrushLock);
    MakeBrush();
    auto *texture = dynamic_cast<TGPTextureBrush *>(FBrush.get());
    return texture ? texture->GetImage() : nullptr;
}

void TGPTexture::Fill(TGPGraphics *Graphics, const TGPRectF &FillRect, bool Kippen)
{
    std::lock_guard<std::mutex> guard(FBrushLock);
    MakeBrush();
    FillWithTile(Graphics, FBrush.get(), FillRect, Kippen);
}

void TGPTexture::Fill(TGPGraphics *Graphics, const TGPGraphicsPath *FillPath, bool Kippen)
{
    std::lock_guard<std::mutex> guard(FBrushLock);
    MakeBrush();
    FillWithTile(Graphics, FBrush.get(), FillPath, Kippen);
}

void TGPTexture::Draw(TMyGraphics *Graphics, const TGPRectF &FillRect)
{
    // The stream's position is shared with the brush maker.
    std::lock_guard<std::mutex> guard(FBrushLock);
    DrawTileOnce(Graphics, FImgStream, FillRect);
}

void TGPTexture::Write(TWriter &Writer) const
{
    if (!FUsed)
        return;
    Writer.WriteBoolean(true);
    Writer.WriteInteger(static_cast<int64_t>(FHash));
    Writer.WriteString(FName);
    Writer.WriteString(FFileName);
    const int64_t n = FImgStream.Size();
    Writer.WriteInteger(n);
    if (n > 0)
        Writer.Write(FImgStream.Memory(), n);
}

void TGPTexture::WriteIdent(TWriter &Writer) const
{
    Writer.WriteInteger(static_cast<int64_t>(FHash));
    Writer.WriteInteger(static_cast<int64_t>(FSize));
}

// ---- loading thread ----

// Scans the folders with the library's lock held, so every caller waits for the whole scan.
class TGPTextures::TLoadThread
{
public:
    TLoadThread(TGPTextures &Library, QStringList Paths, QString Suffixe)
        : FPaths(std::move(Paths)), FSuffixe(std::move(Suffixe))
    {
        std::promise<void> locked;
        std::future<void> started = locked.get_future();
        FThread =
            std::thread([this, &Library, locked = std::move(locked)]() mutable { Run(Library, locked); });
        // Without this wait a caller could take the lock before the thread and see an empty library.
        started.wait();
    }
    TLoadThread(const TLoadThread &) = delete;
    TLoadThread &operator=(const TLoadThread &) = delete;
    ~TLoadThread() { Join(); }

    void Join()
    {
        if (FThread.joinable())
            FThread.join();
    }

private:
    void Run(TGPTextures &Library, std::promise<void> &Locked) noexcept
    {
        try {
            std::lock_guard<std::recursive_mutex> guard(Library.FLock);
            Locked.set_value();
            std::vector<QString> visited;
            for (const QString &path : FPaths)
                Library.ScanFolder(path, FSuffixe, visited);
        } catch (...) {
            // Nothing leaves the thread; the textures added so far stay.
        }
    }

    QStringList FPaths;
    QString FSuffixe;
    std::thread FThread;
};

// ---- TGPTextures ----

TGPTextures::TGPTextures()
    : FHashList(
          TListSortCompare<TGPTexture>([](const TGPTexture *item, const TGPTexture *key) {
              return CompareTileIdentity(item->FHash, item->FSize, key->FHash, key->FSize);
          }),
          [](const TGPTexture *t) { return t->FName; }, true),
      FNameList(
          TListSortCompare<TGPTexture>([](const TGPTexture *item, const TGPTexture *key) {
              return CompareTileNames(item->FName, key->FName);
          }),
          [](const TGPTexture *t) { return t->FName; }, false),
      FKey(std::make_unique<TGPTexture>())
{
}

TGPTextures::~TGPTextures()
{
    WaitForLoad();
    std::lock_guard<std::recursive_mutex> guard(FLock);
    Clear();
}

void TGPTextures::Clear()
{
    FNameList.Clear();
    FHashList.Clear();
}

void TGPTextures::AddItem(TGPTexture *Item)
{
    if (!Item)
        return;
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FHashList.Add(Item);
    FNameList.Add(Item);
}

TGPTexture *TGPTextures::AddItem(const QString &Filename)
{
    auto texture = std::make_unique<TGPTexture>(Filename);
    TGPTexture *result = texture.get();
    AddItem(texture.release());
    return result;
}

void TGPTextures::Delete(TGPTexture *Item)
{
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FNameList.RemoveItem(Item);
    FHashList.DeleteItem(Item);
}

void TGPTextures::FillItems(TStringItems<TGPTexture> &Items)
{
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FNameList.FillStrings(Items, nullptr, true);
}

TGPTexture *TGPTextures::FindTexture(const QString &Mustername)
{
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FKey->FName = Mustername;
    return OrNoTexture(FNameList.FindItem(FKey.get()));
}

TGPTexture *TGPTextures::GetItem(uint32_t Hash, int32_t Size)
{
    std::lock_guard<std::recursive_mutex> guard(FLock);
    FKey->FHash = Hash;
    FKey->FSize = Size;
    return OrNoTexture(FHashList.FindItem(FKey.get()));
}

TGPTexture *TGPTextures::GetItem(const TMemoryStream &Stream)
{
    return GetItem(StreamChecksum(Stream), static_cast<int32_t>(Stream.Size()));
}

TGPTexture *TGPTextures::GetItem(const TGPTexture *Texture)
{
    return Texture ? GetItem(Texture->FHash, Texture->FSize) : NoTexture();
}

TGPTexture *TGPTextures::GetItem(TReader &Reader)
{
    const auto hash = static_cast<uint32_t>(Reader.ReadInt64());
    const auto size = static_cast<int32_t>(Reader.ReadInt64());
    return GetItem(hash, size);
}

void TGPTextures::Load(const QString &Path, const QStringList &Suffixe)
{
    Load(QStringList{Path}, Suffixe);
}

void TGPTextures::Load(const QStringList &Paths, const QStringList &Suffixe)
{
    WaitForLoad();
    {
        std::lock_guard<std::recursive_mutex> guard(FLock);
        Clear();
    }
    QString joined;
    for (const QString &suffix : Suffixe)
        joined += u'.' + suffix;
    FLoader = std::make_unique<TLoadThread>(*this, Paths, joined);
}

void TGPTextures::WaitForLoad()
{
    if (FLoader)
        FLoader->Join();
}

void TGPTextures::ScanFolder(const QString &Folder, const QString &Suffixe, std::vector<QString> &Visited)
{
    // A folder met twice (a link back to a parent, or two links to one folder) is scanned once.
    const QString canonical = QFileInfo(Folder).canonicalFilePath();
    if (canonical.isEmpty() || std::find(Visited.begin(), Visited.end(), canonical) != Visited.end())
        return;
    Visited.push_back(canonical);
    const QString folder = IncludeTrailing(Folder, u'/');
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (entry.isDir()) {
            ScanFolder(folder + name + u'/', Suffixe, Visited);
            continue;
        }
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot < 0 || !Suffixe.contains(name.mid(dot), Qt::CaseSensitive))
            continue;
        try {
            AddItem(folder + name);
        } catch (const Exception &) {
            // An unreadable file is left out; the scan goes on.
        }
    }
}

void TGPTextures::ResetUsed()
{
    std::lock_guard<std::recursive_mutex> guard(FLock);
    for (TGPTexture *t : FHashList.List())
        t->FUsed = false;
}

void TGPTextures::Read(TReader &Reader)
{
    std::lock_guard<std::recursive_mutex> guard(FLock);
    while (Reader.ReadBoolean()) {
        auto texture = std::make_unique<TGPTexture>(Reader);
        // The library's own item wins, name included.
        if (GetItem(texture.get()) == NoTexture())
            AddItem(texture.release());
    }
}

void TGPTextures::Write(TWriter &Writer)
{
    std::lock_guard<std::recursive_mutex> guard(FLock);
    for (const TGPTexture *t : FHashList.List())
        t->Write(Writer);
    Writer.WriteBoolean(false);
}

std::vector<TGPTexture *> TGPTextures::ItemList()
{
    std::lock_guard<std::recursive_mutex> guard(FLock);
    return FHashList.List();
}

int32_t TGPTextures::Count()
{
    std::lock_guard<std::recursive_mutex> guard(FLock);
    return FHashList.Count();
}

// ---- globals ----

TGPTextures *TextureLibrary()
{
    return TextureLibraryValue().get();
}

TGPTexture *NoTexture()
{
    return NoTextureValue().get();
}

void InitGPTextureStuff()
{
    if (!NoTextureValue()) {
        auto none = std::make_unique<TGPTexture>();
        none->FName = QStringLiteral("(Keine Textur)");
        none->FBrush = std::make_unique<TGPSolidBrush>(ARGB(0xFF808080));
        NoTextureValue() = std::move(none);
    }
    if (!TextureLibraryValue())
        TextureLibraryValue() = std::make_unique<TGPTextures>();
}

void DoneGPTextureStuff()
{
    TextureLibraryValue().reset();
    NoTextureValue().reset();
}

void LoadTextureLibrary(const QString &Path, const QStringList &Suffixe)
{
    if (TextureLibrary())
        TextureLibrary()->Load(Path, Suffixe);
}

void LoadTextureLibrary(const QStringList &Paths, const QStringList &Suffixe)
{
    if (TextureLibrary())
        TextureLibrary()->Load(Paths, Suffixe);
}

void LoadTileLibraries()
{
    LoadTextureLibrary(QStringList{FillPatternFolder(), UserFillPatternFolder()}, TileSuffixes());
    if (StructureLibrary())
        StructureLibrary()->Load(StructureFolder(), TileSuffixes());
}

std::unique_ptr<TGPImage> GetTextureImage(const QString &Mustername)
{
    if (!TextureLibrary())
        return nullptr;
    TGPTexture *texture = TextureLibrary()->FindTexture(Mustername);
    return texture == NoTexture() ? nullptr : texture->Image();
}

QStringList TileSuffixes()
{
    return {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("gif")};
}

QString SharedFilesFolder()
{
    return CommonDataFolder() + QStringLiteral("Gemeinsame Dateien/");
}

QString FillPatternFolder()
{
    return SharedFilesFolder() + QStringLiteral("Füllmuster/");
}

QString UserFillPatternFolder()
{
    return LocalDataFolder() + QStringLiteral("Füllmuster/");
}

QString StructureFolder()
{
    return SharedFilesFolder() + QStringLiteral("Strukturen/");
}

QString FrameSymbolFolder()
{
    return SharedFilesFolder() + QStringLiteral("R-Symbole/");
}
