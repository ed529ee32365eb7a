/*
 * Writes one extracted file below a base folder and converts file dates between day numbers and
 * Unix seconds. A stored name is first split by SplitStoredName, whose parts then serve as folders
 * and file name. TExtractTarget expects Open, any number of Write calls, then Commit; until the
 * rename in Commit the bytes sit in a temporary file that the destructor removes. Folders are
 * handled through open descriptors, not through path strings.
 */
#include "ExtractTarget.h"

#include "MyRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsStoredNameSeparator(QChar c)
{
    return c == u'\\' || c == u'/' || c == u':';
}

// Opens Folders below Base one by one, making missing ones; -1 when one is a link or cannot be
// made. Make false: only existing folders are entered.
int OpenTargetFolders(const QString &Base, const QStringList &Folders, bool Make)
{
    // Base may itself be reached through a link; O_NOFOLLOW applies only to the folders below it.
    int dir = ::open(QFile::encodeName(Base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (const QString &folder : Folders) {
        if (dir < 0)
            return -1;
        const QByteArray name = QFile::encodeName(folder);
        // An existing entry is no error here; the openat that follows decides whether it is a real
        // folder.
        if (Make && ::mkdirat(dir, name.constData(), 0755) != 0 && errno != EEXIST) {
            ::close(dir);
            return -1;
        }
        // Opened relative to the parent's descriptor, so renaming a folder further up cannot lead
        // the walk elsewhere. A failure leaves -1 in dir, which the next round or the return
        // passes on.
        const int sub = ::openat(dir, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(dir);
        dir = sub;
    }
    return dir;
}

} // namespace

bool IsSafeNamePart(const QString &Part)
{
    if (Part.isEmpty() || Part == QLatin1String(".") || Part == QLatin1String(".."))
        return false;
    for (QChar c : Part)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || IsStoredNameSeparator(c))
            return false;
    return true;
}

TStoredNameParts SplitStoredName(const QString &StoredName, int32_t SubDirs)
{
    TStoredNameParts result;
    // Parts with the separator that ends them; the last part is the name.
    QStringList parts;
    QList<QChar> enders;
    QString current;
    for (QChar c : StoredName) {
        if (IsStoredNameSeparator(c)) {
            parts << current;
            enders << c;
            current.clear();
        } else {
            current += c;
        }
    }
    result.Name = current;
    result.Safe = IsSafeNamePart(current);
    // Walks from the innermost folder outwards, where enders[i] is the separator behind parts[i].
    // "C:\Daten\a.bzt" yields the parts "C", "" and "Daten"; with SubDirs 2 it takes "Daten", then
    // stops at the empty part behind the colon.
    for (qsizetype i = parts.size() - 1; i >= 0 && result.Folders.size() < SubDirs; --i) {
        // The path's beginning ("\x", "C:\x") leaves an empty part behind a root or a drive.
        if (parts[i].isEmpty() && (i == 0 || enders[i - 1] == u':'))
            break;
        if (enders[i] == u':')
            break;
        if (!IsSafeNamePart(parts[i]))
            result.Safe = false;
        // A bad part is added all the same, so callers must look at Safe before using Folders.
        // Parts further out than SubDirs are not checked.
        result.Folders.prepend(parts[i]);
    }
    return result;
}

std::optional<double> ExistingTargetDate(const QString &Base, const QStringList &Folders, const QString &Name)
{
    const int dir = OpenTargetFolders(Base, Folders, false);
    if (dir < 0)
        return std::nullopt;
    struct stat st
    {
    };
    // If the name itself is a link, this reads the link's own date, not that of the file it points
    // to.
    const bool found = ::fstatat(dir, QFile::encodeName(Name).constData(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    ::close(dir);
    if (!found)
        return std::nullopt;
    return FileDateDays(st.st_mtim.tv_sec);
}

TExtractTarget::~TExtractTarget()
{
    Close();
    // A non-empty FTempName means nothing was committed. The removal needs FDir, which is
    // therefore closed last.
    if (!FTempName.isEmpty() && FDir >= 0)
        ::unlinkat(FDir, FTempName.constData(), 0);
    if (FDir >= 0)
        ::close(FDir);
}

void TExtractTarget::Close()
{
    if (FFile >= 0)
        ::close(FFile);
    FFile = -1;
}

bool TExtractTarget::Open(const QString &Base, const QStringList &Folders, const QString &Name)
{
    // The base folder is the caller's own choice; only what lies below it comes from the archive.
    QDir().mkpath(Base);
    // Call Open once per object: the descriptors are overwritten here without closing earlier
    // ones.
    FDir = OpenTargetFolders(Base, Folders, true);
    if (FDir < 0)
        return false;
    FName = QFile::encodeName(Name);
    for (int attempt = 0; attempt < 16; ++attempt) {
        // The temporary file lies in the target's own folder, so the later rename stays within one
        // file system. O_EXCL refuses a name already in use, and only then is another random
        // number tried, up to 16 times.
        const QByteArray temp =
            "." + FName + "." + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        FFile = ::openat(FDir, temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (FFile >= 0) {
            FTempName = temp;
            return true;
        }
        if (errno != EEXIST)
            return false;
    }
    return false;
}

bool TExtractTarget::Write(const char *Data, int64_t Count)
{
    int64_t done = 0;
    while (done < Count) {
        const ssize_t n = ::write(FFile, Data + done, size_t(Count - done));
        if (n < 0 && errno == EINTR)
            continue;
        // A result of 0 counts as failure too, otherwise the loop could run forever without
        // progress.
        if (n <= 0)
            return false;
        done += n;
    }
    FWritten += Count;
    return true;
}

bool TExtractTarget::Commit(double Date, bool &DateSet)
{
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    if (FFile < 0 || ::fsync(FFile) != 0)
        return false;
    const struct timespec times[2] = {{DaysToUnixSeconds(Date), 0}, {DaysToUnixSeconds(Date), 0}};
    // Set after the last write, which would change the date again. A failure here is reported
    // through DateSet only and does not stop the commit.
    DateSet = ::futimens(FFile, times) == 0;
    Close();
    if (::renameat(FDir, FTempName.constData(), FDir, FName.constData()) != 0)
        return false;
    // The temporary name no longer exists, so the destructor must not try to remove it. If the
    // rename fails, the name is kept and the destructor cleans up.
    FTempName.clear();
    ::fsync(FDir);
    return true;
}

double FileDateDays(int64_t UnixSeconds)
{
    // Rounds down to an even second for negative values as well: 7 becomes 6, and -3 becomes -4,
    // because the added 2 turns the remainder -1 into 1.
    const int64_t even = UnixSeconds - (UnixSeconds % 2 + 2) % 2;
    return DateTimeToDays(QDateTime::fromSecsSinceEpoch(even).toLocalTime());
}

int64_t DaysToUnixSeconds(double Days)
{
    QDateTime local = DaysToDateTime(Days);
    return local.toSecsSinceEpoch();
}
