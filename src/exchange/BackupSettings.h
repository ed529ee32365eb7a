#pragma once

// The settings of the data backup, one set per program run: the automatic backup, the last four
// manual backups and what the main program hands over (suffix, data folder, file lister).

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

class TMyMemIniFile;
class TQarvFileLayer;

enum TAutoActive : uint8_t { aaNein, aaStart, aaEnde };

class TAutoActiveSet
{
public:
    constexpr TAutoActiveSet() = default;
    constexpr TAutoActiveSet(std::initializer_list<TAutoActive> Items)
    {
        for (TAutoActive a : Items)
            FBits = uint8_t(FBits | (1u << a));
    }
    constexpr bool Contains(TAutoActive A) const { return (FBits & (1u << A)) != 0; }

private:
    uint8_t FBits = 0;
};

struct TManualBackup
{
    QString Datei = QStringLiteral("-");
    double Datum = 0; // days since 30 December 1899
};

// A folder a backup takes its files from (by its name) and the extensions of those files.
struct TRestoreFolder
{
    QString Folder;
    QStringList Extensions; // lower case, without dot
    // Where these files go back to when the program reads them from a folder of its own; empty:
    // the folder of that name below the restore's data folder.
    QString Target = {};
};

struct TBackupSettings
{
    QString AutoBackupFolder; // ends with "/"
    TAutoActive AutoBackupMoment = aaNein;
    int32_t AutoBackupGenerations = 3;
    int32_t AutoBackupInterval = 1;
    double LastAutoBackup = 0; // 0: none yet
    QString BackupSuffix = QStringLiteral("CZN");
    QString BackupFilter = QStringLiteral("CZN-Backup-Datei|*.CZN");
    QString RestoreDataFolder;
    int32_t RestoreSubDirs = 1;
    // Appends the names of the files to back up behind "Backup.txt".
    std::function<void(QStringList &)> BackupFileListHook;
    std::array<TManualBackup, 4> ManualBackups;
    // Where restored data files may go; anything else in a backup is refused.
    std::vector<TRestoreFolder> RestoreFolders = {
        {QStringLiteral("Daten"), {QStringLiteral("bzt")}},
        {QStringLiteral("Layouts"), {QStringLiteral("bzr")}},
        {QStringLiteral("Bilder"),
         {QStringLiteral("bmp"), QStringLiteral("jpg"), QStringLiteral("png"), QStringLiteral("qpk")}},
        {QStringLiteral("Grafik"), {QStringLiteral("wmf"), QStringLiteral("emf")}},
        {QStringLiteral("Gemeinsame Dateien"), {QStringLiteral("qpx4")}},
    };
    // What "Backup.txt" says of the running program.
    int32_t ProgramNumber = 37;
    int32_t VersionMajor = 0;
    int32_t VersionMinor = 0;
    // Tests put in their own disks and removable-drive answer; nullptr / empty: the real ones.
    TQarvFileLayer *ArchiveFiles = nullptr;
    std::function<bool(const QString &)> IsRemovable;
};

TBackupSettings &BackupSettings();
// Back to the state of a fresh start (tests).
void ResetBackupSettings();

inline const QString kAutoSection = QStringLiteral("Datensicherung\\Automatisch");
QString ManualSection(int Digit);

void SetBackupSuffix(const QString &Suffix);
void ReadAutoBackupSettings(const TMyMemIniFile &Ini);
void WriteAutoBackupSettings(TMyMemIniFile &Ini);
// The same settings from the registry, the older source of a first start without options file.
void ReadAutoBackupRegistrySettings();

QString ReadManualBackupFile(const TMyMemIniFile &Ini, int Digit);
double ReadManualBackupDate(const TMyMemIniFile &Ini, int Digit);
void ReadManualBackups(const TMyMemIniFile &Ini);
// Entries that are not "-" go under the digits 1, 2 ...; the digits left over are emptied.
void WriteManualBackups(TMyMemIniFile &Ini);
void AddManualBackup(TMyMemIniFile &Ini, const QString &File, double Now);

// Appends Folder + name of every file matching Mask, hidden and read-only ones included.
void AddFolderFiles(QStringList &List, const QString &Folder, const QString &Mask);

// The days since the last automatic backup, rounded half to even.
int32_t AutoBackupDays(double Now);
// Whether the automatic backup is due for one of the moments in Save; Text is the offer shown.
bool AutoBackupDue(TAutoActiveSet Save, double Now, QString &Text);
// AutoBackupFolder + "Backup_" + K + "." + suffix.
QString AutoBackupName(int32_t K);
void RotateGenerations();

// One backup the restore list offers: file and date kept apart from the shown text.
struct TBackupItem
{
    QString FileName;
    double Date = 0;
    QString Text; // date and time as shown, a blank, the file name
};
TBackupItem MakeBackupItem(const QString &FileName, double Date);
// Manual backups outside the automatic folder, then the files of that folder; newest first.
std::vector<TBackupItem> BackupListItems();
// Inserts Item, keeping the order and dropping an equal one.
void InsertBackupItem(std::vector<TBackupItem> &Items, const TBackupItem &Item);

double NowDays();
