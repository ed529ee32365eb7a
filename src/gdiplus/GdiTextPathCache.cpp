/*
 * Hands out laid-out text with its glyph outlines, taking them from the newest cache alive on the
 * calling thread or building them on a miss. outlinedText packs its arguments into an ordered key,
 * looks that up in the cache's map and stores what it had to build. Caches enter and leave a
 * per-thread list in their constructor and destructor, so no lock is taken, but a cache must be
 * destroyed on the thread that created it.
 */
#include "GdiTextPathCache.h"

#include "GdiPlusTextImpl.h"

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

// Named, as the cache's data holds keys.
namespace ZvTextPathCache {

// The family counts by address, not by content. The stored OutlinedText holds on to the family, so
// the address cannot pass to another family while its entry exists.
struct TextPathCache_Key
{
    quintptr family = 0;
    int style = 0;
    double em = 0;
    QString text;
    double x = 0, y = 0, w = 0, h = 0;
    QByteArray format;
    bool operator<(const TextPathCache_Key &o) const
    {
        return std::tie(family, style, em, x, y, w, h, text, format) <
               std::tie(o.family, o.style, o.em, o.x, o.y, o.w, o.h, o.text, o.format);
    }
};

} // namespace ZvTextPathCache

namespace {

using ZvTextPathCache::TextPathCache_Key;

// Bounded, so that a long job of ever new texts does not grow without end.
constexpr size_t TextPathCache_MaxTexts = 20000;

// Everything of a format that the layout reads.
QByteArray TextPathCache_Format(const GpStringFormat *format)
{
    QByteArray bytes;
    // No format gives empty bytes, which no real format can produce, so the two never share an
    // entry.
    if (!format)
        return bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The number of tab stops goes ahead of the stops, so that a stop cannot be mistaken for the
    // fields written after the list.
    out << format->flags << format->language << static_cast<qint32>(format->align)
        << static_cast<qint32>(format->lineAlign) << static_cast<qint32>(format->trimming) << format->hotkeyPrefix
        << format->firstTabOffset << static_cast<quint32>(format->tabStops.size());
    for (REAL stop : format->tabStops)
        out << stop;
    out << format->digitLanguage << static_cast<qint32>(format->digitSubstitute) << format->typographic;
    return bytes;
}

std::vector<TGdiTextPathCache *> &TextPathCache_Living()
{
    thread_local std::vector<TGdiTextPathCache *> living;
    return living;
}

std::shared_ptr<const zvgdip::OutlinedText> TextPathCache_Build(const QString &text,
                                                               const std::shared_ptr<const zvgdip::FontFamilyData> &family,
                                                               int style, double emSize, const QRectF &layoutRect,
                                                               const GpStringFormat *format)
{
    auto outlined = std::make_shared<zvgdip::OutlinedText>();
    outlined->family = family;
    outlined->layout = zvgdip::layoutText(text, *family, style, emSize, layoutRect, format);
    // Works on the stored layout and fills characters in the same call, so the layout must be
    // assigned first.
    outlined->outline = zvgdip::layoutOutline(outlined->layout, &outlined->characters);
    return outlined;
}

} // namespace

struct TGdiTextPathCache::TData
{
    std::map<ZvTextPathCache::TextPathCache_Key, std::shared_ptr<const zvgdip::OutlinedText>> Texts;
    size_t Hits = 0;
};

TGdiTextPathCache::TGdiTextPathCache() : FData(std::make_unique<TData>())
{
    TextPathCache_Living().push_back(this);
}

TGdiTextPathCache::~TGdiTextPathCache()
{
    std::vector<TGdiTextPathCache *> &living = TextPathCache_Living();
    // Removed by identity and not from the end, as caches may die in another order than they were
    // made.
    living.erase(std::remove(living.begin(), living.end(), this), living.end());
}

size_t TGdiTextPathCache::Size() const
{
    return FData->Texts.size();
}

size_t TGdiTextPathCache::Hits() const
{
    return FData->Hits;
}

namespace zvgdip {

std::shared_ptr<const OutlinedText> outlinedText(const QString &text, const std::shared_ptr<const FontFamilyData> &family,
                                                 int style, double emSize, const QRectF &layoutRect,
                                                 const GpStringFormat *format)
{
    std::vector<TGdiTextPathCache *> &living = TextPathCache_Living();
    // A NaN is neither less than nor equal to anything and would break the ordering that std::map
    // needs, so such calls bypass the cache.
    const bool finite = std::isfinite(emSize) && std::isfinite(layoutRect.x()) && std::isfinite(layoutRect.y()) &&
                        std::isfinite(layoutRect.width()) && std::isfinite(layoutRect.height());
    if (living.empty() || !finite)
        return TextPathCache_Build(text, family, style, emSize, layoutRect, format);
    // Older caches are not searched: a text held only by one of them is built again for the
    // newest.
    TGdiTextPathCache::TData &cache = living.back()->Data();
    TextPathCache_Key key;
    key.family = reinterpret_cast<quintptr>(family.get());
    key.style = style;
    key.em = emSize;
    key.text = text;
    key.x = layoutRect.x();
    key.y = layoutRect.y();
    key.w = layoutRect.width();
    key.h = layoutRect.height();
    key.format = TextPathCache_Format(format);
    const auto found = cache.Texts.find(key);
    if (found != cache.Texts.end()) {
        ++cache.Hits;
        return found->second;
    }
    // A miss on a full map drops all entries, leaving just the new one. Results already handed out
    // survive through their shared pointers.
    if (cache.Texts.size() >= TextPathCache_MaxTexts)
        cache.Texts.clear();
    std::shared_ptr<const OutlinedText> outlined = TextPathCache_Build(text, family, style, emSize, layoutRect, format);
    cache.Texts.emplace(std::move(key), outlined);
    return outlined;
}

} // namespace zvgdip
