#pragma once

#include "Exceptions.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Folder values are full paths ending with "/". Failures answer an empty text, 0 or false.

// Shell folder identifiers the program asks for; other identifiers are unknown here.
constexpr int CSIDL_PERSONAL = 5;
constexpr int CSIDL_APPDATA = 26;
constexpr int CSIDL_LOCAL_APPDATA = 28;
constexpr int CSIDL_COMMON_APPDATA = 35;

// Folder name of the maker's shared files below the application-data folders.
inline const QString kMakerFolder = QStringLiteral("Q+S Zovan/");

// Values fixed when the program starts; computed on first use and unchanged afterwards.
const QString &ExeFolder();
const QString &ExeBaseName();
const QString &WindowsFolder();
const QString &SystemFolder();
const QString &TempFolder();
const QString &LocalAppDataFolder();
const QString &PersonalFolder();

QString DataFolder();
void SetDataFolder(const QString &Sub = QString());
const QString &CommonDataFolder();
const QString &LocalDataFolder();

QString GetSpecialFolder(int CSIDL);
QString GetAppDataFolder();
QString GetCommonAppDataFolder();
QString GetLocalAppDataFolder();
QString GetPersonalFolder();
QString GetLocalMakerFolder();
QString GetSystemFolder(int Kind);

void CountFolderFiles(const QString &Folder, const QString &Mask, int32_t &Count);
void CopyFolderFiles(const QString &Folder, const QString &Target, const QString &Mask);
void MoveFolderFiles(const QString &Folder, const QString &Target, const QString &Mask);
bool CopyFileToUniqueName(const QString &FileName, const QString &TargetFolder, QString &NewName);
bool IsDirectory(const QString &Path);
bool FolderHasNoFiles(const QString &Folder);

QString ReplaceFileExt(const QString &FileName, const QString &NewExt);
QString ExtractFileBaseName(const QString &FileName);
QString ExtractPathTail(const QString &FileName, int N);

int64_t FileSize64(const QString &FileName);
// Raises EFOpenError when the file cannot be opened.
// Decodes by the byte-order mark (UTF-16LE, UTF-16BE, UTF-8); without one the bytes are UTF-16LE.
QString LoadWideTextFile(const QString &FileName);
QString DecodeTextBytes(const QByteArray &Bytes);
// Lines split at CR LF, CR or LF; a line break at the end adds no empty line.
QStringList SplitTextLines(const QString &Text);
// Lines end in CR LF; the text is written in the system's encoding (UTF-8).
bool SaveTextFile(const QString &Text, const QString &FileName);

// Bus type numbers of the platform's storage query; only USB is told apart here.
constexpr int32_t BusTypeUsb = 7;
int32_t GetDriveBusType(const QString &Path);
bool IsUsbDrive(const QString &Path);

// Switches match as case-insensitive prefixes; a parameter naming an existing file never matches.
bool ParamExists(const QStringList &Params, const QString &Switch);
QString ParamValue(const QStringList &Params, const QString &Switch);
QString ParamValueTrimmed(const QStringList &Params, const QString &Switch);
// The same over the program's own parameters (program name excluded).
bool ParamExists(const QString &Switch);
QString ParamValue(const QString &Switch);
QString ParamValueTrimmed(const QString &Switch);

QString GetWindowsUserName();
