/*
 * Holds the installed graphic fonts and a bounded cache of their decoded character pictures as
 * process-wide objects behind accessor functions. InitGraphicFonts sets the folder and then builds
 * the font pool, which loads the folder's font files into a list sorted by name without regard to
 * case. Lookups and insertions share one binary search over that list. The picture cache decodes a
 * character on first request, keeps recent ones at the front and drops the oldest from the back,
 * with GraphicFontsLock held. The accessors give null before InitGraphicFonts and after
 * DoneGraphicFonts.
 */
#include "GraphicFonts.h"

#include "FileStuff.h"
#include "MyGDIPOBJ.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace {

QString &FolderValue()
{
    static QString folder;
    return folder;
}

std::unique_ptr<TGraphicsFontsPool> &PoolValue()
{
    static std::unique_ptr<TGraphicsFontsPool> pool;
    return pool;
}

std::unique_ptr<TGFCharPool> &CharPoolValue()
{
    static std::unique_ptr<TGFCharPool> pool;
    return pool;
}

} // namespace

std::recursive_mutex &GraphicFontsLock()
{
    // Recursive, so a thread that already holds the lock can enter a cache method that takes it
    // again.
    static std::recursive_mutex lock;
    return lock;
}

const QString &GraphicFontsFolder()
{
    return FolderValue();
}

TGraphicsFontsPool *GraphicsFontsPool()
{
    return PoolValue().get();
}

TGFCharPool *GFCharPool()
{
    return CharPoolValue().get();
}

void InitGraphicFonts()
{
    // Must come before the pool is made: the pool's constructor reads this folder and would stay
    // empty without it.
    FolderValue() = CommonDataFolder() + QStringLiteral("Grafik-Schriften/");
    PoolValue() = std::make_unique<TGraphicsFontsPool>();
    CharPoolValue() = std::make_unique<TGFCharPool>();
}

void DoneGraphicFonts()
{
    // The cache holds the pool's characters, so it goes first.
    CharPoolValue().reset();
    PoolValue().reset();
    FolderValue().clear();
}

// ---- Pool of installed fonts ----

TGraphicsFontsPool::TGraphicsFontsPool()
{
    ReadFolder();
}

TGraphicsFontsPool::~TGraphicsFontsPool() = default;

void TGraphicsFontsPool::ReadFolder()
{
    // QDir treats an empty path as the current directory, so without this check fonts would be
    // picked up from there.
    if (GraphicFontsFolder().isEmpty())
        return;
    const QDir folder(GraphicFontsFolder());
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.qtn")}, QDir::Files, QDir::Name);
    for (const QFileInfo &file : files) {
        // Only the last suffix is cut off: "Alt.2.qtn" gives "Alt.2".
        const QString name = file.completeBaseName();
        auto font = std::make_unique<TGraphicFont>();
        // A damaged or unreadable font is left out; the others are still there.
        try {
            if (!font->LoadFromFile(name))
                continue;
        } catch (const std::exception &) {
            continue;
        }
        AddNewFont(std::move(font));
    }
}

// Returns the position of the name or, when Found is false, the place where it would have to be
// inserted. With "Antik" and "Rund" in the list, "rund" gives 1 and Found, "Kreis" gives 1 and not
// Found, and "Zier" gives 2, which is past the end. Check Found before using the index to read an
// entry.
int32_t TGraphicsFontsPool::IndexOf(const QString &Fontname, bool &Found) const
{
    const auto it =
        std::lower_bound(FFonts.begin(), FFonts.end(), Fontname, [](const auto &entry, const QString &key) {
            return QString::compare(entry.first, key, Qt::CaseInsensitive) < 0;
        });
    Found = it != FFonts.end() && QString::compare(it->first, Fontname, Qt::CaseInsensitive) == 0;
    return int32_t(it - FFonts.begin());
}

// Takes ownership. If the name is already listed, the passed font is destroyed and the listed one
// returned, so callers must go on with the result and not with their old pointer.
TGraphicFont *TGraphicsFontsPool::AddNewFont(std::unique_ptr<TGraphicFont> GraphicFont)
{
    if (!GraphicFont)
        return nullptr;
    bool found = false;
    const int32_t index = IndexOf(GraphicFont->Filename(), found);
    if (found)
        return FFonts[size_t(index)].second.get();
    const QString name = GraphicFont->Filename();
    // Inserting at the place IndexOf gave keeps the list sorted, which the binary search depends
    // on. Entries may move, but the fonts themselves stay where they are on the heap, so pointers
    // handed out earlier remain valid.
    auto it = FFonts.emplace(FFonts.begin() + index, name, std::move(GraphicFont));
    return it->second.get();
}

void TGraphicsFontsPool::FillStrings(std::vector<std::pair<QString, TGraphicFont *>> &Strings) const
{
    Strings.clear();
    for (const auto &[name, font] : FFonts)
        Strings.emplace_back(name, font.get());
}

TGraphicFont *TGraphicsFontsPool::FindFont(const QString &Fontname) const
{
    bool found = false;
    const int32_t index = IndexOf(Fontname, found);
    return found ? FFonts[size_t(index)].second.get() : nullptr;
}

TGraphicFont *TGraphicsFontsPool::First() const
{
    return FFonts.empty() ? nullptr : FFonts.front().second.get();
}

TGraphicFont *TGraphicsFontsPool::LoadFont(const QString &Fontname)
{
    bool found = false;
    const int32_t index = IndexOf(Fontname, found);
    if (!found)
        return nullptr;
    auto &font = FFonts[size_t(index)].second;
    if (!font)
        font = std::make_unique<TGraphicFont>(FFonts[size_t(index)].first);
    return font.get();
}

// ---- Picture cache ----

TGFCharPoolInfo::TGFCharPoolInfo(TGFCharInfo *CharInfo) : FCharInfo(CharInfo)
{
    TMemoryStream bytes;
    bytes.WriteBuffer(CharInfo->FStream.Bytes());
    // Writing left the position at the end; decoding has to start at the first byte.
    bytes.SetPosition(0);
    std::unique_ptr<TGPImage> image = GpImageFromStream(bytes);
    if (image && image->GetLastStatus() == Ok && image->GetWidth() > 0 && image->GetHeight() > 0)
        CharInfo->FImage = std::shared_ptr<TGPImage>(std::move(image));
    else
        CharInfo->FUndecodable = true;
    CharInfo->TakeSize();
}

TGFCharPoolInfo::~TGFCharPoolInfo()
{
    // This writes through a raw pointer, so the character must still exist here. Call Remove
    // before destroying a character that may be cached. Holders of the shared picture keep it
    // alive beyond this reset.
    FCharInfo->FImage.reset();
}

TGFCharPool::~TGFCharPool()
{
    std::lock_guard lock(GraphicFontsLock());
    // Cleared here because the member's own destruction would run only after the lock is released.
    FImagePool.clear();
}

int32_t TGFCharPool::Count() const
{
    std::lock_guard lock(GraphicFontsLock());
    return int32_t(FImagePool.size());
}

std::shared_ptr<TGPImage> TGFCharPool::GetImage(TGFCharInfo *CharInfo)
{
    if (!CharInfo)
        return nullptr;
    std::lock_guard lock(GraphicFontsLock());
    const auto it = std::find_if(FImagePool.begin(), FImagePool.end(),
                                 [CharInfo](const auto &entry) { return entry->CharInfo() == CharInfo; });
    if (it != FImagePool.end()) {
        // Moves the hit to the front and shifts the ones before it back by one: A, B, C with a hit
        // on C becomes C, A, B.
        std::rotate(FImagePool.begin(), it, it + 1);
        return CharInfo->FImage;
    }
    // A character that failed to decode once is not tried again on each request.
    if (CharInfo->FUndecodable)
        return nullptr;
    // The constructor does the decoding and stores the picture in the character; on failure the
    // entry is dropped without entering the cache.
    auto entry = std::make_unique<TGFCharPoolInfo>(CharInfo);
    if (!CharInfo->FImage)
        return nullptr;
    FImagePool.insert(FImagePool.begin(), std::move(entry));
    // The back holds the entry unused for longest. Its destructor clears that character's picture,
    // which is decoded again when next asked for.
    while (int32_t(FImagePool.size()) > GFCharPoolSize)
        FImagePool.pop_back();
    return CharInfo->FImage;
}

void TGFCharPool::Remove(TGFCharInfo *CharInfo)
{
    std::lock_guard lock(GraphicFontsLock());
    const auto it = std::find_if(FImagePool.begin(), FImagePool.end(),
                                 [CharInfo](const auto &entry) { return entry->CharInfo() == CharInfo; });
    if (it != FImagePool.end())
        FImagePool.erase(it);
}
