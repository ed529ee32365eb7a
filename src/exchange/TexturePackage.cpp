#include "TexturePackage.h"

#include "FileStuff.h"
#include "ZipReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

TPackageRename PackageRenameHook = nullptr;

bool IsPackageControlChar(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7F;
}

// Renames without ever replacing an existing file.
bool RenameNoReplace(const QString &From, const QString &To)
{
    const QByteArray from = QFile::encodeName(From);
    const QByteArray to = QFile::encodeName(To);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // File systems without the no-replace rename: a hard link fails on an existing name.
    if (::link(from.constData(), to.constData()) == 0)
        return ::unlink(from.constData()) == 0;
    return false;
}

bool PackageRename(const QString &From, const QString &To)
{
    return PackageRenameHook ? PackageRenameHook(From, To) : RenameNoReplace(From, To);
}

// The entries as the directory lists them, checked for names, kinds, count and declared sizes.
TPackageResult CheckPackageDirectory(const TZipReader &Reader, std::vector<TZipEntryInfo> &Entries)
{
    Entries.clear();
    if (Reader.Count() > MaxPackageEntries)
        return prTooLarge;
    std::set<QString> names;
    int64_t total = 0;
    for (int32_t i = 0; i < Reader.Count(); ++i) {
        TZipEntryInfo info;
        if (!Reader.Entry(i, info))
            return prNoArchive;
        if (info.Encrypted || info.SpecialFile || info.Folder || !IsPlainEntryName(info.Name) ||
            !names.insert(info.Name).second)
            return prBadEntry;
        if (info.Size > MaxPackageBytes - total)
            return prTooLarge;
        total += info.Size;
        Entries.push_back(info);
    }
    return prOk;
}

// Reads entry Index to its end; an entry yielding more than its directory size is damaged.
TPackageResult ReadPackageEntry(TZipReader &Reader, int32_t Index, const TZipEntryInfo &Info, QFile *Target)
{
    bool writeFailed = false;
    const bool ok = Reader.ReadEntry(Index, Info.Size, [&](const char *Data, int64_t Count) {
        if (Target && Target->write(Data, Count) != Count) {
            writeFailed = true;
            return false;
        }
        return true;
    });
    if (writeFailed)
        return prWriteFailed;
    return ok ? prOk : prDamaged;
}

// What the move into the textures folder did, so that it can be undone.
struct TPackageMoves
{
    QStringList MovedIn;               // targets that now hold a file of the package
    std::vector<QStringList> SetAside; // pairs of former target and its place in the backup folder

    // Undoes every step; false when a former file could not be put back (it then stays in the
    // backup folder, which is kept).
    bool Undo()
    {
        bool all = true;
        for (qsizetype i = MovedIn.size() - 1; i >= 0; --i)
            QFile::remove(MovedIn[i]);
        for (auto it = SetAside.rbegin(); it != SetAside.rend(); ++it)
            all = PackageRename(it->at(1), it->at(0)) && all;
        MovedIn.clear();
        SetAside.clear();
        return all;
    }
};

bool IsRegularFileNoFollow(const QString &Path, bool &Exists)
{
    struct stat st
    {
    };
    Exists = ::lstat(QFile::encodeName(Path).constData(), &st) == 0;
    return Exists && S_ISREG(st.st_mode);
}

} // namespace

bool IsPlainPackageName(const QString &Name)
{
    if (Name.isEmpty() || Name.size() > MaxPackageNameLength || Name.startsWith(u'.'))
        return false;
    for (QChar c : Name)
        if (c == u'/' || c == u'\\' || c == u':' || IsPackageControlChar(c))
            return false;
    return true;
}

bool IsPlainEntryName(const QString &Name)
{
    if (Name.isEmpty() || Name == QLatin1String(".") || Name == QLatin1String(".."))
        return false;
    for (QChar c : Name)
        if (c == u'/' || c == u'\\' || c == u':' || IsPackageControlChar(c))
            return false;
    return true;
}

QString PackageDescriptionFile(const QString &Folder, const QString &Name)
{
    return Folder + Name + QStringLiteral(".txt");
}

void SetPackageRename(TPackageRename Rename)
{
    PackageRenameHook = Rename;
}

TPackageResult CheckTexturePackage(const QByteArray &Archive)
{
    TZipReader reader;
    if (!reader.Open(Archive))
        return prNoArchive;
    std::vector<TZipEntryInfo> entries;
    if (const TPackageResult r = CheckPackageDirectory(reader, entries); r != prOk)
        return r;
    for (int32_t i = 0; i < int32_t(entries.size()); ++i)
        if (const TPackageResult r = ReadPackageEntry(reader, i, entries[size_t(i)], nullptr); r != prOk)
            return r;
    return prOk;
}

TPackageResult InstallTexturePackage(const QString &UserFolder, const QString &Name,
                                     const QByteArray &Archive, const QString &Description,
                                     QStringList &Extracted)
{
    Extracted.clear();
    if (!IsPlainPackageName(Name))
        return prBadName;
    TZipReader reader;
    if (!reader.Open(Archive))
        return prNoArchive;
    std::vector<TZipEntryInfo> entries;
    if (const TPackageResult r = CheckPackageDirectory(reader, entries); r != prOk)
        return r;

    const QString textures = UserFolder + QStringLiteral("Texturen/");
    if (!QDir().mkpath(textures))
        return prWriteFailed;
    // Hidden, so that a scan of the fill-pattern folder passes it by.
    QTemporaryDir unpacked(UserFolder + QStringLiteral(".Paket-XXXXXX"));
    QTemporaryDir former(UserFolder + QStringLiteral(".Ersetzt-XXXXXX"));
    if (!unpacked.isValid() || !former.isValid())
        return prWriteFailed;
    for (int32_t i = 0; i < int32_t(entries.size()); ++i) {
        QFile target(unpacked.filePath(entries[size_t(i)].Name));
        if (!target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return prWriteFailed;
        if (const TPackageResult r = ReadPackageEntry(reader, i, entries[size_t(i)], &target); r != prOk)
            return r;
        if (!target.flush())
            return prWriteFailed;
    }

    TPackageMoves moves;
    const auto fail = [&moves, &former] {
        if (!moves.Undo())
            former.setAutoRemove(false);
        return prWriteFailed;
    };
    for (const TZipEntryInfo &entry : entries) {
        const QString target = textures + entry.Name;
        bool exists = false;
        const bool regular = IsRegularFileNoFollow(target, exists);
        if (exists) {
            // Only a picture file is replaced; a folder or link of that name stays as it is.
            const QString aside = former.filePath(entry.Name);
            if (!regular || !PackageRename(target, aside))
                return fail();
            moves.SetAside.push_back({target, aside});
        }
        if (!PackageRename(unpacked.filePath(entry.Name), target))
            return fail();
        moves.MovedIn << target;
    }
    // Written last: it marks the package as installed.
    if (!SaveTextFile(Description, PackageDescriptionFile(UserFolder, Name)))
        return fail();
    Extracted = moves.MovedIn;
    return prOk;
}
