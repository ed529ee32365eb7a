#pragma once

// "&Standard-Verzeichnis verschieben ...": the user's layouts, address data, pictures and
// graphics move from the data root to a new one. Nothing is lost or overwritten on the way: the
// move is refused before it starts when the folders overlap or a name is taken in a target, and a
// failure part-way moves every file back.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class QWidget;

// Folders are the same when they are one directory on disk (a link to it, or another spelling
// on a case-insensitive file system, included). False when either does not exist.
bool IsSameFolder(const QString &A, const QString &B);
// Inner is Outer or lies somewhere below it (Inner need not exist yet; links are resolved).
bool IsSameOrInside(const QString &Inner, const QString &Outer);

enum TDataMoveCheck : uint8_t {
    dmcOk,
    dmcSameFolder, // the new root is the old one
    dmcNested,     // a folder and a target coincide or lie one inside the other
    dmcNameClash   // a target already holds a file or folder of a name to be moved
};

struct TDataMoveConflict
{
    QString Source;
    QString Target;
    QString Name; // relative to Target, for a name clash
};

class TDataFolderMove
{
public:
    // Roots end with "/".
    TDataFolderMove(const QString &OldRoot, const QString &NewRoot);

    // The folders below the root in moving order, with their status texts.
    struct TDataFolder
    {
        const char16_t *Name;
        const char16_t *Status;
    };
    static const std::array<TDataFolder, 4> &Folders();

    // Must answer dmcOk before Run; lists what will move.
    TDataMoveCheck Check(TDataMoveConflict &Conflict);
    // Moves every file and sub-folder of the four folders, announcing each folder's status text,
    // then removes the emptied source folders. On a failure every moved file goes back and false
    // is answered: FailedFile names the file that did not move, Stranded those that could not go
    // back (they stay in the new folder).
    bool Run(const std::function<void(const QString &Status)> &Step);
    const QString &FailedFile() const { return FFailedFile; }
    const QStringList &Stranded() const { return FStranded; }

    // Stands in for moving one file while set (tests make one fail).
    static inline std::function<bool(const QString &From, const QString &To)> MoveFileHook;

private:
    struct TPlannedFolder
    {
        QString Source;
        QString Target;
        QStringList Dirs;  // relative, parents first
        QStringList Files; // relative; links count as files and are never followed
    };
    bool MoveOne(const QString &From, const QString &To);
    void Undo();
    void RemoveEmptySources();

    QString FOldRoot;
    QString FNewRoot;
    std::vector<TPlannedFolder> FPlan;
    std::vector<std::pair<QString, QString>> FMoved;
    QStringList FCreatedDirs;
    QString FFailedFile;
    QStringList FStranded;
};

// Moves one file or link without replacing anything: a rename, or across file systems a copy
// that is complete on disk before the source goes.
bool MoveDataFile(const QString &From, const QString &To);

// The menu command: the folder chooser, the checks with their messages, the move with the status
// window, then the program's folders, "RootPath" and the closing message.
void MoveDataFolder(QWidget *Parent);
