/*
 * Holds the backup settings in one shared object, loads and stores them, and works out which
 * backups exist and when the next is due. The automatic settings come from an ini store or the
 * registry, the list of manual backups from an ini store. Dates are kept as day numbers, with 0
 * for "no automatic backup yet". The automatic backups are numbered files in one folder, which are
 * shifted on after each new one.
 */
#include "BackupSettings.h"

#include "Basics.h"
#include "ExtractTarget.h"
#include "FileStuff.h"
#include "MyIniFile.h"
#include "MyRegistry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <sys/stat.h>

namespace {

// An empty folder stays empty, as a lone slash would turn it into the root folder.
QString BackupFolderPath(QString Folder)
{
    if (!Folder.isEmpty() && !Folder.endsWith(u'/'))
        Folder += u'/';
    return Folder;
}

QDateTime BackupDateTime(double Days)
{
    return DaysToDateTime(Days);
}

// Answers 0 when the file cannot be examined.
double BackupFileDate(const QString &FileName)
{
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(FileName).constData(), &st) != 0)
        return 0;
    return FileDateDays(st.st_mtim.tv_sec);
}

// Year first, so that comparing text compares time. Within one minute the item's text decides,
// which has the seconds before the file name.
QString BackupSortKey(const TBackupItem &Item)
{
    return BackupDateTime(Item.Date).toString(QStringLiteral("yyyyMMddhhmm")) + Item.Text;
}

} // namespace

TBackupSettings &BackupSettings()
{
    static TBackupSettings settings;
    return settings;
}

void ResetBackupSettings()
{
    BackupSettings() = TBackupSettings();
}

// The sections count from 1 while the array counts from 0: slot 0 belongs to Manuell1.
QString ManualSection(int Digit)
{
    return QStringLiteral("Datensicherung\\Manuell") + QString::number(Digit);
}

void SetBackupSuffix(const QString &Suffix)
{
    BackupSettings().BackupSuffix = Suffix;
    // For the suffix "abc" this gives "abc-Backup-Datei|*.abc", the description and the mask
    // separated by a bar.
    BackupSettings().BackupFilter = Suffix + QStringLiteral("-Backup-Datei|*.") + Suffix;
}

// A folder given with /SAVE= on the command line goes before the stored one.
void ReadAutoBackupSettings(const TMyMemIniFile &Ini)
{
    TBackupSettings &s = BackupSettings();
    QString folder = ParamValueTrimmed(QStringLiteral("/SAVE="));
    // The clamp keeps the cast within 0 .. 2: a stored 7 becomes 2, a negative value 0.
    s.AutoBackupMoment =
        TAutoActive(std::clamp(Ini.ReadInteger(kAutoSection, QStringLiteral("Aktiviert"), 0), 0, 2));
    if (folder.isEmpty())
        folder = Ini.ReadString(kAutoSection, QStringLiteral("Pfad"),
                                GetLocalAppDataFolder() + QStringLiteral("Sicherungen/"));
    s.AutoBackupFolder = BackupFolderPath(folder);
    s.AutoBackupGenerations = Ini.ReadInteger(kAutoSection, QStringLiteral("Generationen"), 3);
    s.AutoBackupInterval = Ini.ReadInteger(kAutoSection, QStringLiteral("Intervall"), 1);
    const QDateTime last = Ini.ReadDateTime(kAutoSection, QStringLiteral("Datum"), QDateTime());
    s.LastAutoBackup = last.isValid() ? DateTimeToDays(last) : 0;
}

// Reads the same keys with the same defaults as ReadAutoBackupSettings, so a change to one belongs
// in both.
void ReadAutoBackupRegistrySettings()
{
    TBackupSettings &s = BackupSettings();
    s.AutoBackupMoment =
        TAutoActive(std::clamp(ReadRegInteger(kAutoSection, QStringLiteral("Aktiviert"), 0, true), 0, 2));
    QString folder = ParamValueTrimmed(QStringLiteral("/SAVE="));
    if (folder.isEmpty())
        folder = ReadRegString(kAutoSection, QStringLiteral("Pfad"),
                               GetLocalAppDataFolder() + QStringLiteral("Sicherungen/"), true);
    s.AutoBackupFolder = BackupFolderPath(folder);
    s.AutoBackupGenerations = ReadRegInteger(kAutoSection, QStringLiteral("Generationen"), 3, true);
    s.AutoBackupInterval = ReadRegInteger(kAutoSection, QStringLiteral("Intervall"), 1, true);
    const QDateTime last = ReadRegDateTime(kAutoSection, QStringLiteral("Datum"), QDateTime());
    s.LastAutoBackup = last.isValid() ? DateTimeToDays(last) : 0;
}

void WriteAutoBackupSettings(TMyMemIniFile &Ini)
{
    const TBackupSettings &s = BackupSettings();
    Ini.WriteInteger(kAutoSection, QStringLiteral("Aktiviert"), s.AutoBackupMoment);
    Ini.WriteString(kAutoSection, QStringLiteral("Pfad"), s.AutoBackupFolder);
    Ini.WriteInteger(kAutoSection, QStringLiteral("Generationen"), s.AutoBackupGenerations);
    Ini.WriteInteger(kAutoSection, QStringLiteral("Intervall"), s.AutoBackupInterval);
    // A missing date is read back as 0, so "no backup yet" is expressed by writing none.
    if (s.LastAutoBackup != 0)
        Ini.WriteDateTime(kAutoSection, QStringLiteral("Datum"), BackupDateTime(s.LastAutoBackup));
}

QString ReadManualBackupFile(const TMyMemIniFile &Ini, int Digit)
{
    return Ini.ReadString(ManualSection(Digit), QStringLiteral("Datei"), QString());
}

double ReadManualBackupDate(const TMyMemIniFile &Ini, int Digit)
{
    const QDateTime value = Ini.ReadDateTime(ManualSection(Digit), QStringLiteral("Datum"), QDateTime());
    return value.isValid() ? DateTimeToDays(value) : 0;
}

void ReadManualBackups(const TMyMemIniFile &Ini)
{
    for (int i = 0; i < 4; ++i) {
        TManualBackup &m = BackupSettings().ManualBackups[size_t(i)];
        m.Datei = ReadManualBackupFile(Ini, i + 1);
        // "-" marks an unused slot; WriteManualBackups and AddManualBackup skip slots by this
        // mark.
        if (m.Datei.isEmpty())
            m.Datei = QStringLiteral("-");
        m.Datum = ReadManualBackupDate(Ini, i + 1);
    }
}

// Closes gaps while writing: the slots A, -, B, - become Manuell1 = A and Manuell2 = B, and the
// sections 3 and 4 are erased so that no old entries remain there.
void WriteManualBackups(TMyMemIniFile &Ini)
{
    int digit = 1;
    for (const TManualBackup &m : BackupSettings().ManualBackups) {
        if (m.Datei == QLatin1String("-"))
            continue;
        Ini.WriteString(ManualSection(digit), QStringLiteral("Datei"), m.Datei);
        Ini.WriteDateTime(ManualSection(digit), QStringLiteral("Datum"), BackupDateTime(m.Datum));
        ++digit;
    }
    for (; digit <= 4; ++digit)
        Ini.EraseSection(ManualSection(digit));
}

// Puts File in front and keeps at most four entries, each file once. From A, B, C, D, adding C
// gives C, A, B, D, and adding E gives E, A, B, C.
void AddManualBackup(TMyMemIniFile &Ini, const QString &File, double Now)
{
    auto &list = BackupSettings().ManualBackups;
    std::array<TManualBackup, 4> next;
    next[0] = {File, Now};
    size_t n = 1;
    for (const TManualBackup &m : list) {
        if (n == next.size())
            break;
        if (m.Datei == QLatin1String("-") || m.Datei == File)
            continue;
        next[n++] = m;
    }
    list = next;
    WriteManualBackups(Ini);
}

void AddFolderFiles(QStringList &List, const QString &Folder, const QString &Mask)
{
    const QDir dir(Folder);
    for (const QString &name : dir.entryList({Mask}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        List << BackupFolderPath(Folder) + name;
}

int32_t AutoBackupDays(double Now)
{
    return RoundHalfEven(Now - BackupSettings().LastAutoBackup);
}

// Due only when Save contains the configured moment; aaNein is not due even if it is in the set.
// Text is set only when the answer is true.
bool AutoBackupDue(TAutoActiveSet Save, double Now, QString &Text)
{
    const TBackupSettings &s = BackupSettings();
    if (!Save.Contains(s.AutoBackupMoment) || s.AutoBackupMoment == aaNein)
        return false;
    const int32_t days = AutoBackupDays(Now);
    // The interval itself is not yet due: with an interval of 1, a backup one day old is enough
    // and one two days old is not.
    if (days <= s.AutoBackupInterval)
        return false;
    // Without a last backup the number of days would be the whole day number of Now, so that case
    // gets a text without numbers.
    if (s.LastAutoBackup == 0 || days > 365)
        Text = QStringLiteral("Bisher ist noch keine automatische\nDatensicherung durchgeführt worden.");
    else
        Text =
            QStringLiteral("Seit der letzten automatischen Datensicherung\nam %1 sind %2 Tage vergangen.")
                .arg(BackupDateTime(s.LastAutoBackup).toString(QStringLiteral("dd.MM.yyyy 'um' hh:mm 'Uhr'")))
                .arg(days);
    Text += QStringLiteral("\n\nEs wird empfohlen, die Datensicherung\njetzt durchzuführen.");
    return true;
}

// Generation 0 is the archive just written, before RotateGenerations makes it number 1.
QString AutoBackupName(int32_t K)
{
    const TBackupSettings &s = BackupSettings();
    return BackupFolderPath(s.AutoBackupFolder) + QStringLiteral("Backup_") + QString::number(K) + u'.' +
           s.BackupSuffix;
}

void RotateGenerations()
{
    const int32_t n = BackupSettings().AutoBackupGenerations;
    // Runs from the oldest down so that no file is overwritten before it has moved on. With three
    // generations, 3 is deleted, then 2 becomes 3, 1 becomes 2 and 0 becomes 1. With 0 generations
    // nothing moves and the new archive stays Backup_0.
    for (int32_t k = n; k >= 1; --k) {
        if (k == n)
            QFile::remove(AutoBackupName(k));
        // rename() replaces the target at once; a missing source is simply skipped.
        ::rename(QFile::encodeName(AutoBackupName(k - 1)).constData(),
                 QFile::encodeName(AutoBackupName(k)).constData());
    }
}

TBackupItem MakeBackupItem(const QString &FileName, double Date)
{
    return {FileName, Date,
            BackupDateTime(Date).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + u' ' + FileName};
}

// Drops an item whose key is already present, meaning the same file name with the same displayed
// time. The others are sorted newest first.
void InsertBackupItem(std::vector<TBackupItem> &Items, const TBackupItem &Item)
{
    for (const TBackupItem &i : Items)
        if (BackupSortKey(i) == BackupSortKey(Item))
            return;
    Items.push_back(Item);
    std::stable_sort(Items.begin(), Items.end(), [](const TBackupItem &a, const TBackupItem &b) {
        return BackupSortKey(a) > BackupSortKey(b);
    });
}

std::vector<TBackupItem> BackupListItems()
{
    const TBackupSettings &s = BackupSettings();
    std::vector<TBackupItem> items;
    const QString autoFolder = BackupFolderPath(s.AutoBackupFolder);
    for (const TManualBackup &m : s.ManualBackups) {
        // Also leaves out files that have been deleted or moved since, or whose drive is not there
        // now.
        if (m.Datei.isEmpty() || m.Datei == QLatin1String("-") || !QFileInfo(m.Datei).isFile())
            continue;
        // Files in the automatic folder are found by the folder scan below. Listed here too, they
        // could appear twice, as the noted date and the file's date may differ.
        if (BackupFolderPath(QFileInfo(m.Datei).absolutePath()).compare(autoFolder, Qt::CaseInsensitive) == 0)
            continue;
        InsertBackupItem(items, MakeBackupItem(m.Datei, m.Datum));
    }
    // QDir takes an empty path as the current directory, whose files do not belong in the list.
    if (!autoFolder.isEmpty()) {
        QStringList files;
        AddFolderFiles(files, autoFolder, QStringLiteral("*.") + s.BackupSuffix);
        for (const QString &f : files)
            InsertBackupItem(items, MakeBackupItem(f, BackupFileDate(f)));
    }
    return items;
}

double NowDays()
{
    return DateTimeToDays(QDateTime::currentDateTime());
}
