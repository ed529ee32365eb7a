#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The parts of a stored archive name that a target is built from. Stored names come from either
// system, so "\", "/" and ":" all separate.
struct TStoredNameParts
{
    QStringList Folders; // the last folder names asked for, outermost first
    QString Name;
    bool Safe = false; // false: a used part is empty, "." or "..", or holds control characters
};

// Splits StoredName; SubDirs folder names are taken from behind (fewer where the path begins
// or a drive colon comes first).
TStoredNameParts SplitStoredName(const QString &StoredName, int32_t SubDirs);
// A name part that may become a file name: not empty, ".", "..", no separator, no control chars.
bool IsSafeNamePart(const QString &Part);

// The modification time of an existing target below Base; nullopt when there is none. A
// symbolic link on the way counts as no target (it is never followed).
std::optional<double> ExistingTargetDate(const QString &Base, const QStringList &Folders,
                                         const QString &Name);

// A file extracted below a base folder without ever leaving it: the sub-folders are made and
// entered without following symbolic links, the bytes go to a temporary sibling, and Commit
// renames that over the target after flushing it. Destroyed uncommitted, the sibling is removed
// and an existing target stays as it was.
class TExtractTarget
{
public:
    TExtractTarget() = default;
    TExtractTarget(const TExtractTarget &) = delete;
    TExtractTarget &operator=(const TExtractTarget &) = delete;
    ~TExtractTarget();

    // false when a folder cannot be made or entered (a link among them) or the sibling not made.
    bool Open(const QString &Base, const QStringList &Folders, const QString &Name);
    bool Write(const char *Data, int64_t Count);
    int64_t Written() const { return FWritten; }
    // Date in days since 30 December 1899, local time; false when flushing or renaming fails.
    bool Commit(double Date, bool &DateSet);

private:
    void Close();

    int FDir = -1;
    int FFile = -1;
    QByteArray FTempName;
    QByteArray FName;
    int64_t FWritten = 0;
};

// Days since 30 December 1899 (local time) of a file's modification time, cut to two seconds.
double FileDateDays(int64_t UnixSeconds);
int64_t DaysToUnixSeconds(double Days);
