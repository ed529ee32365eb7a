/*
 * Keeps one process-wide list of picture readers, keyed by file extension, and loads picture files
 * through it. Registering and unregistering change the list, two functions format it for file
 * dialogs, and LoadPictureFile looks up a reader by the file name's suffix, turning to TGPBitmap's
 * own decoders when there is none. The list is used under RegistryLock, but a reader is copied out
 * first and runs without the lock, so a slow decode does not hold up other threads.
 */
#include "PictureFiles.h"

#include "Stream.h"

#include <QFileInfo>

#include <algorithm>
#include <exception>
#include <mutex>
#include <vector>

namespace {

struct TPictureFileClass
{
    QString Extension;
    QString Description;
    TPictureFileReader Reader;
};

// Written at start-up and shut-down; a picture may be loaded from any thread meanwhile.
std::mutex RegistryLock;

std::vector<TPictureFileClass> &Registry()
{
    static std::vector<TPictureFileClass> registry;
    return registry;
}

// Needs RegistryLock held by the caller for as long as the iterator is used, since a push_back or
// erase on another thread would invalidate it. Gives end() for an unknown extension.
std::vector<TPictureFileClass>::iterator Find(const QString &Extension)
{
    return std::find_if(Registry().begin(), Registry().end(), [&Extension](const TPictureFileClass &c) {
        return c.Extension.compare(Extension, Qt::CaseInsensitive) == 0;
    });
}

TPictureFileReader ReaderFor(const QString &FileName)
{
    const QString extension = QFileInfo(FileName).suffix();
    if (extension.isEmpty())
        return {};
    std::lock_guard lock(RegistryLock);
    const auto found = Find(extension);
    // The copy is made before the lock is released, so unregistering the class during a load
    // cannot destroy the function that is running.
    return found != Registry().end() ? found->Reader : TPictureFileReader{};
}

bool Usable(const std::unique_ptr<TGPBitmap> &Bitmap)
{
    return Bitmap && Bitmap->GetLastStatus() == Ok && Bitmap->GetWidth() > 0 && Bitmap->GetHeight() > 0;
}

} // namespace

void RegisterPictureFileFormat(const QString &Extension, const QString &Description,
                               TPictureFileReader Reader)
{
    std::lock_guard lock(RegistryLock);
    TPictureFileClass entry{Extension.toUpper(), Description, std::move(Reader)};
    if (const auto found = Find(Extension); found != Registry().end())
        *found = std::move(entry);
    else
        Registry().push_back(std::move(entry));
}

void UnregisterPictureFileFormat(const QString &Extension)
{
    std::lock_guard lock(RegistryLock);
    if (const auto found = Find(Extension); found != Registry().end())
        Registry().erase(found);
}

bool HasPictureFileClass(const QString &FileName)
{
    return static_cast<bool>(ReaderFor(FileName));
}

QStringList PictureFileFilters()
{
    std::lock_guard lock(RegistryLock);
    QStringList filters;
    for (const TPictureFileClass &c : Registry())
        filters << QStringLiteral("%1 (*.%2)").arg(c.Description, c.Extension.toLower());
    return filters;
}

QStringList PictureFilePatterns()
{
    std::lock_guard lock(RegistryLock);
    QStringList patterns;
    for (const TPictureFileClass &c : Registry())
        patterns << QStringLiteral("*.") + c.Extension.toLower();
    return patterns;
}

std::unique_ptr<TGPBitmap> LoadPictureFile(const QString &FileName)
{
    // A registered reader has the last word: when it yields no usable bitmap, the built-in
    // decoders are not tried.
    if (const TPictureFileReader reader = ReaderFor(FileName)) {
        try {
            TFileStream stream(FileName, fmOpenRead);
            std::unique_ptr<TGPBitmap> bitmap = reader(stream);
            return Usable(bitmap) ? std::move(bitmap) : nullptr;
        } catch (const std::exception &) {
            return nullptr;
        }
    }
    std::unique_ptr<TGPBitmap> bitmap = TGPBitmap::FromFile(FileName);
    return Usable(bitmap) ? std::move(bitmap) : nullptr;
}
