#pragma once

// A folder that fails the program writing into it, in the ways a user's folders do: nobody may
// write there, the disk fills up, or the folder vanished. The fault lasts as long as its
// TFolderFailure; afterwards the folder is back (empty, if it had vanished).

#include "FullDisk.h"
#include "ReadOnlyFolder.h"

#include <QDir>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>

// How the folder a command writes into fails, and how it comes back.
enum TFolderFault : uint8_t { ffReadOnly, ffFull, ffVanished };

struct TFolderCase
{
    const char *Name;
    TFolderFault Fault;
};

inline const TFolderCase FolderCases[] = {
    {"schreibgeschuetzt", ffReadOnly},
    {"voll", ffFull},
    {"verschwunden", ffVanished},
};

// The rows of a table whose fault cannot be made here (a folder nobody may write into, where
// neither permissions nor the immutable flag bind): the table goes on without them, and the test
// ends as skipped naming them.
inline void NoteUnmade(std::string &Unmade, const char *Name)
{
    Unmade += (Unmade.empty() ? "" : ", ") + std::string(Name);
}

// Holds the fault of Folder while it lives; the folder is back (empty if it had vanished) after.
class TFolderFailure
{
public:
    TFolderFailure(const QString &Folder, TFolderFault Fault) : FFolder(Folder)
    {
        switch (Fault) {
        case ffReadOnly:
            FReadOnly = std::make_unique<TReadOnlyFolder>(Folder);
            FValid = FReadOnly->Valid();
            break;
        case ffFull:
            // Smaller than any file the commands write.
            FFull = std::make_unique<TFullDisk>(256);
            FValid = FFull->Valid();
            break;
        case ffVanished:
            FValid = QDir(Folder).removeRecursively();
            break;
        }
    }
    ~TFolderFailure()
    {
        FReadOnly.reset();
        FFull.reset();
        QDir().mkpath(FFolder);
    }
    bool Valid() const { return FValid; }

private:
    QString FFolder;
    std::unique_ptr<TReadOnlyFolder> FReadOnly;
    std::unique_ptr<TFullDisk> FFull;
    bool FValid = false;
};
