#pragma once

// The program-wide settings: kept in memory, read from and written to the options file (a UTF-16
// INI file "CZN.opt" in the local data folder), with the registry as the older source and the
// import of exported settings. Main thread only.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TMyMemIniFile;

// Section "Status" (the view flag "Entwurf" is DraftView, "Daten-Quelle" DatenquelleDatei) and
// "RootPath" of section "Main".
struct TOptionen
{
    bool WarnKeinDrucker = true;
    bool BackupFile = true;
    bool InternetConfirm = true;
    bool GalerieConfirm = true;
    bool MarkInnere = true;
    bool Lineal = true;
    int32_t ProgrammStart = 0;
    QString GSPath;
    // Arrow-key step in 0.1 mm: 10.0, 1.0 or 0.1.
    double MoveSizeStep = 10.0;
    bool DlgAutoUpdate = true;
    QString LayoutPath;
    bool MarkDruBereich = true;
    bool MarkSchnittM = false;
    bool MarkSchnittA = false;
    bool MarkSchnittL = false;
    bool MarkTrenner = true;
    bool Anschnitte = true;
    int32_t DruLinienD = 2;
    int32_t DruLinienF = 8421504;
    // The data folder, ending in a separator.
    QString RootPath;
};

TOptionen &Optionen();
// The recently used layout files, most recent first.
QStringList &History();

// The most names the recent-file list keeps.
constexpr int32_t MaxHistory = 4;
// Puts FileBase first: shortened to its name when it lies in LayoutsFolder, moved up when listed,
// the oldest dropped beyond MaxHistory. A name holding "|", the stored list's separator, is left out.
void AddToHistory(const QString &FileBase, const QString &LayoutsFolder);

QString OptionsFileName();
// The options file object; nullptr before OpenOptionsFile.
TMyMemIniFile *OptionsFile();
// Makes the options file object on FileName unless there is one and reads it when the file exists;
// answers whether it existed.
bool OpenOptionsFile(const QString &FileName);
// Writes the file to disk and frees the object and the settings.
void CloseOptionsFile();

void ReadOptions();
// Called by ReadOptions with the options file: the backup reads its own settings there.
void SetAutoBackupReader(std::function<void(const TMyMemIniFile &)> Reader);
// The older source, for a first start without options file.
void ReadRegistryOptions();
void WriteOptions();
int32_t ReadNewFunc();
void WriteNewFunc(int32_t Value);
void WriteRootPath();
// Settings exported from the registry as a UTF-16 text file. Raises EFOpenError when the file
// cannot be read.
void ImportSettingsFile(const QString &FileName);

// The folder when neither options file nor registry names one: home + "CZN-Daten/".
QString DefaultRootPath();
