#include "ResourceBitmaps.h"

#include "ImageButtons.h"
#include "MyImgList.h"

#include <QPainter>

#include <map>

namespace {

std::map<QString, QImage> &ResourceBitmapCache()
{
    static std::map<QString, QImage> cache;
    return cache;
}

// Enabled and disabled image side by side, each Side pixels square.
QImage BitmapPair(const QImage &Enabled, const QImage &Disabled, int Side)
{
    QImage pair(2 * Side, Side, QImage::Format_ARGB32_Premultiplied);
    pair.fill(Qt::transparent);
    QPainter p(&pair);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, Side, Side), Enabled);
    p.drawImage(QRect(Side, 0, Side, Side), Disabled);
    return pair;
}

} // namespace

const QImage &GetResourceBitmap(const QString &Name, const QString &Module)
{
    static const QImage none;
    const QString key = Name.toUpper();
    auto &cache = ResourceBitmapCache();
    if (const auto it = cache.find(key); it != cache.end())
        return it->second;
    QImage loaded(Module + Name + QStringLiteral(".png"));
    if (loaded.isNull())
        return none;
    return cache.emplace(key, std::move(loaded)).first->second;
}

void InitResourceBitmaps()
{
    auto &cache = ResourceBitmapCache();
    const TMyImageList *enabled = DefButtonImages(true);
    const TMyImageList *disabled = DefButtonImages(false);
    const TMyImageList *large = StockList(dsImages22);
    const struct
    {
        const char *Name;
        TImgButtonKind Kind;
    } Stock[] = {{"BBOK", bkOK},         {"BBCANCEL", bkCancel}, {"BBHELP", bkHelp},   {"BBYES", bkYes},
                 {"BBNO", bkNo},         {"BBCLOSE", bkClose},   {"BBABORT", bkAbort}, {"BBRETRY", bkRetry},
                 {"BBIGNORE", bkIgnore}, {"BBALL", bkAll}};
    if (enabled && disabled)
        for (const auto &s : Stock)
            cache[QString::fromLatin1(s.Name)] =
                BitmapPair(enabled->CreateImage(s.Kind - 1), disabled->CreateImage(s.Kind - 1), 18);
    const struct
    {
        const char *Name;
        TImgButtonKind Kind;
    } Own[] = {{"BM_EXIT", bkExit}, {"BM_BACK", bkBack}, {"BM_HELP", bkHelp}};
    if (large)
        for (const auto &o : Own) {
            const QImage image = large->CreateImage(o.Kind - 1);
            cache[QString::fromLatin1(o.Name)] = BitmapPair(image, DesaturatedImage(image), 20);
        }
}

void DoneResourceBitmaps()
{
    ResourceBitmapCache().clear();
}
