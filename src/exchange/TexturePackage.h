#pragma once

// Installing one texture package of the content server: a ZIP archive of tile pictures that is
// unpacked into the user's own fill-pattern folder, and its description, whose file marks the
// package as installed. All or nothing: a package that fails leaves no file behind and changes
// none.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

// Most entries and most unpacked bytes of one package.
inline constexpr int32_t MaxPackageEntries = 1000;
inline constexpr int64_t MaxPackageBytes = int64_t(256) << 20;
// Longest package name.
inline constexpr int32_t MaxPackageNameLength = 100;

// A package name from the server names an options key, a download and a file: not empty, at most
// MaxPackageNameLength characters, no "/", "\", ":" or control characters, no leading ".".
bool IsPlainPackageName(const QString &Name);
// An entry name that may become a file of the textures folder: one plain name, no folder part,
// no drive and no control characters.
bool IsPlainEntryName(const QString &Name);

enum TPackageResult : uint8_t {
    prOk,
    prBadName,    // the package name is not plain
    prNoArchive,  // not a readable ZIP archive (truncated, damaged directory)
    prBadEntry,   // an entry's name or kind is not allowed (path, link, encryption, duplicate)
    prTooLarge,   // too many entries or too many unpacked bytes
    prDamaged,    // an entry's data is damaged (CRC, length)
    prWriteFailed // a file could not be written or moved
};

// The description file of a package: Folder + Name + ".txt".
QString PackageDescriptionFile(const QString &Folder, const QString &Name);

// Unpacks Archive into UserFolder + "Texturen/" and then writes Description as the package's
// description file in UserFolder (UserFolder ends with "/"). The entries go to a temporary folder
// inside UserFolder first and move only when every entry was read to its end without fault;
// a picture of the same name in the textures folder is replaced. Extracted receives the full
// paths of the moved files in archive order. On failure nothing was added or replaced.
TPackageResult InstallTexturePackage(const QString &UserFolder, const QString &Name,
                                     const QByteArray &Archive, const QString &Description,
                                     QStringList &Extracted);
// Checks Archive as InstallTexturePackage would, without writing: names, kinds, count and sizes
// from the directory, then every entry's data.
TPackageResult CheckTexturePackage(const QByteArray &Archive);

// Stands in for a rename while the moves run (tests make one fail); nullptr is the real one.
using TPackageRename = bool (*)(const QString &From, const QString &To);
void SetPackageRename(TPackageRename Rename);
