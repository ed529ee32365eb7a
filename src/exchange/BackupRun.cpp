/*
 * Packs the user's data into an archive and unpacks it again, with a private scratch folder for
 * the small files needed on the way. A backup is written to a work file first and only then moved
 * or copied to its target. A restore goes through the archive by position: an optional Backup.txt
 * at entry 0, then an optional options entry, then the data. FAbbruch is cleared at the start of a
 * backup or restore and gathers user stops and failures from the helpers; the archive's own abort
 * flag is carried over into it.
 */
#include "BackupRun.h"

#include "BackupSettings.h"
#include "Basics.h"
#include "ExtractTarget.h"
#include "FileStuff.h"
#include "MyIniFile.h"
#include "MyRegistry.h"
#include "Optionen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <unistd.h>

#include <utility>
#include <vector>

namespace {

QString ArchiveSuffix()
{
    return BackupSettings().BackupSuffix;
}

// The backup's scratch files live in a folder only this user can enter.
std::unique_ptr<QTemporaryDir> PrivateBackupFolder()
{
    auto dir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/czn-backup-XXXXXX"));
    if (!dir->isValid())
        throw EQCCannotCreateTemp();
    QFile::setPermissions(dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return dir;
}

// fsync writes out the file's cached data no matter which descriptor wrote them, so a fresh
// read-only one is enough.
bool SyncBackupFile(const QString &Name)
{
    const int fd = ::open(QFile::encodeName(Name).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QString StoredNamePart(const QString &Stored)
{
    return SplitStoredName(Stored, 0).Name;
}

} // namespace

bool IsRemovableDrive(const QString &Path)
{
    // A function set in the settings replaces the whole check of the system's devices.
    if (BackupSettings().IsRemovable)
        return BackupSettings().IsRemovable(Path);
    // The target folder may not exist yet, so the path is shortened until something exists: for
    // /media/x/new/a.abc, with "new" missing, /media/x is examined.
    QString existing = QFileInfo(Path).absolutePath();
    while (!QFileInfo::exists(existing) && existing.size() > 1)
        existing = QFileInfo(existing).path();
    // Network and memory file systems have no device under /dev/ and count as not removable.
    const QByteArray device = QStorageInfo(existing).device();
    if (!device.startsWith("/dev/"))
        return false;
    // The entries in /sys/class/block are links. Only the resolved path has the disk as the parent
    // folder of its partition, which the loop below depends on.
    QString sys =
        QFileInfo(QStringLiteral("/sys/class/block/") + QFileInfo(QString::fromLocal8Bit(device)).fileName())
            .canonicalFilePath();
    // A partition has no "removable" file of its own, so the second round asks its disk: for sdb1
    // first .../sdb/sdb1/removable, then .../sdb/removable.
    for (int i = 0; i < 2 && !sys.isEmpty(); ++i) {
        QFile f(sys + QStringLiteral("/removable"));
        if (f.open(QIODevice::ReadOnly))
            return f.readAll().trimmed() == "1";
        sys = QFileInfo(sys).path();
    }
    return false;
}

// For a fixed drive the work file lies beside the target, because rename() cannot cross file
// systems. For a removable one it lies in the private folder and is copied over when complete.
QString BackupWorkFile(const QString &Ziel, bool Removable, const QString &PrivateFolder)
{
    return Removable ? PrivateFolder + QStringLiteral("/~bkup.~cz")
                     : ReplaceFileExt(Ziel, QStringLiteral(".~cz"));
}

// The first entry that fits wins. The pointer refers into the settings' list, so it holds only as
// long as that list is left unchanged.
const TRestoreFolder *BackupDataFolder(const QString &Folder, const QString &Name, bool CheckFolder)
{
    // Refuses names without a dot and names whose only dot comes first: "Plan" gives -1 and ".dat"
    // gives 0.
    const qsizetype dot = Name.lastIndexOf(u'.');
    if (dot <= 0)
        return nullptr;
    // Only the name's extension is lowered, so the extensions in the settings have to be in lower
    // case to match.
    const QString ext = Name.mid(dot + 1).toLower();
    for (const TRestoreFolder &allowed : BackupSettings().RestoreFolders)
        if ((!CheckFolder || allowed.Folder == Folder) && allowed.Extensions.contains(ext))
            return &allowed;
    return nullptr;
}

bool IsBackupDataName(const QString &Folder, const QString &Name, bool CheckFolder)
{
    return BackupDataFolder(Folder, Name, CheckFolder) != nullptr;
}

// The handlers keep a pointer to this object, so Zip must not be used after the run is gone. A
// silent run gets no progress handler, but disk requests and messages still reach the user.
void TBackupRun::Connect(TQarvCompress &Zip, bool Restore, bool Silent)
{
    Zip.SetFileLayer(BackupSettings().ArchiveFiles);
    Zip.SetFileSuffix(ArchiveSuffix());
    if (!Silent)
        Zip.OnStatus = [this, Restore](TQarvCompress *, const TlzhFileStats &s) {
            FUi.Progress(Restore, s.IFName, s.TotalCompletion);
        };
    // A cancelled disk request becomes the archive's abort flag, which the callers look at after
    // their calls.
    Zip.OnNewDisk = [this](TQarvCompress *Self, int32_t Disk, QString &Path, bool Again) {
        if (!FUi.NewDisk(Disk, Path, Again))
            Self->SetAbort(true);
    };
    Zip.OnMessage = [this](TQarvCompress *, const QString &Text) { FUi.PlainMessage(Text); };
}

bool TBackupRun::DoBackup(const QString &ZielDatei, const QString &ZeigeDatei, TCompressionLevel ComprLevel,
                          bool Stumm)
{
    FAbbruch = false;
    // The destructor takes the progress display away on each way out of DoBackup, exceptions
    // included.
    struct THide
    {
        TBackupUi &Ui;
        bool Silent;
        ~THide()
        {
            if (!Silent)
                Ui.HideProgress();
        }
    } hide{FUi, Stumm};
    if (!Stumm)
        FUi.ShowProgress(false, ZeigeDatei);

    // Has to live until the archive is finished: its destructor deletes the folder with Backup.txt
    // and, for a removable target, the work file.
    const std::unique_ptr<QTemporaryDir> scratch = PrivateBackupFolder();
    const TBackupSettings &s = BackupSettings();
    const QString info = scratch->path() + QStringLiteral("/Backup.txt");
    {
        QFile f(info);
        const QByteArray text = "Programm=" + QByteArray::number(s.ProgramNumber) +
                                "\r\nMajor=" + QByteArray::number(s.VersionMajor) +
                                "\r\nMinor=" + QByteArray::number(s.VersionMinor) + "\r\n";
        if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
            throw EQCCouldNotCreateFile(info);
    }
    // Backup.txt goes in first because RestoreBackup looks for it at entry 0 only. The hook is
    // given the list with it already in place.
    QStringList files{info};
    if (s.BackupFileListHook)
        s.BackupFileListHook(files);

    const bool removable = IsRemovableDrive(ZielDatei);
    const QString work = BackupWorkFile(ZielDatei, removable, scratch->path());
    TQarvCompress zip;
    Connect(zip, false, Stumm);
    zip.SetCompressedFile(work);
    zip.SetFilesToProcess(files);
    zip.SetCompressionLevel(ComprLevel);
    try {
        zip.Add(lzcOverwrite);
        // After a stop the incomplete archive must not reach the target drive.
        if (removable && !zip.Abort())
            zip.CopyToDisk(QFileInfo(ZielDatei).absolutePath(), ZielDatei);
    } catch (...) {
        FAbbruch = true;
        QFile::remove(work);
        throw;
    }
    if (zip.Abort())
        FAbbruch = true;
    // For a removable target the work file was only the source of the copy, so it goes in either
    // case. For a fixed one it is removed only after a stop, and the previous backup stays
    // untouched.
    if (removable || FAbbruch) {
        QFile::remove(work);
        return removable && !FAbbruch;
    }
    // The old backup is given up only when the new file has the size the archive counted and has
    // been flushed to the disk.
    if (FileSize64(work) != zip.WriteSize() || !SyncBackupFile(work))
        return false;
    // The finished archive takes the old one's place in one step.
    if (::rename(QFile::encodeName(work).constData(), QFile::encodeName(ZielDatei).constData()) != 0)
        return false;
    return !FAbbruch;
}

// The archive is written as generation 0 but shown as generation 1, the name it has after the
// rotation. The date is set only after a successful backup, so a failed one stays due. Without Ini
// the new date is kept in memory only.
bool TBackupRun::RunAutoBackup(TMyMemIniFile *Ini)
{
    if (!DoBackup(AutoBackupName(0), AutoBackupName(1), colDefault, false))
        return false;
    RotateGenerations();
    BackupSettings().LastAutoBackup = NowDays();
    if (Ini)
        WriteAutoBackupSettings(*Ini);
    return true;
}

// Unpacks entry 0 into Folder and compares its "key=value" lines with the running program. Older
// versions pass silently: for program version 5.2, an archive from 4.9 is accepted, 5.3 asks the
// user and 6.0 is refused.
bool TBackupRun::CheckBackupInfo(TQarvCompress &Zip, const QString &File, const QString &Folder)
{
    Zip.SetExtractDirectory(Folder);
    Zip.SubDirs = 0;
    Zip.ExtractName = QStringLiteral("Backup.txt");
    Zip.Extract(0, 1);
    QFile f(Folder + QStringLiteral("/Backup.txt"));
    if (!f.open(QIODevice::ReadOnly)) {
        FAbbruch = true;
        FUi.RestoreError(File, f.errorString());
        return false;
    }
    QMap<QString, QString> values;
    for (const QByteArray &line : f.readAll().split('\n')) {
        const QString text = AnsiToString(line).trimmed();
        const qsizetype eq = text.indexOf(u'=');
        // Lines without "=" or with nothing before it are skipped; a missing key later reads as 0.
        if (eq > 0)
            values.insert(text.left(eq).trimmed().toLower(), text.mid(eq + 1).trimmed());
    }
    f.remove();
    const TBackupSettings &s = BackupSettings();
    const int32_t program = values.value(QStringLiteral("programm")).toInt();
    // Only the low byte identifies the program, so 0x105 and 0x205 count as the same. A low byte
    // of 0, also from a missing entry, passes without any version check.
    if ((program & 0xFF) == 0)
        return true;
    if ((program & 0xFF) != (s.ProgramNumber & 0xFF)) {
        FUi.HideProgress();
        FUi.ProgIdentError();
        FAbbruch = true;
        return false;
    }
    const int32_t major = values.value(QStringLiteral("major")).toInt();
    const int32_t minor = values.value(QStringLiteral("minor")).toInt();
    const QString minorText = ZeroPadInt(minor, 2);
    if (major <= 0)
        return true;
    if (major > s.VersionMajor) {
        FUi.HideProgress();
        FUi.MajorError(major, minorText);
        FAbbruch = true;
        return false;
    }
    if (major == s.VersionMajor && minor > s.VersionMinor) {
        // The progress display makes way for the question and comes back only if the user goes on.
        FUi.HideProgress();
        if (!FUi.MinorQuestion(major, minorText)) {
            FAbbruch = true;
            return false;
        }
        FUi.ShowProgress(true, File);
    }
    return true;
}

// A refused name is shown as an error, while a stop by the user ends quietly. Both set FAbbruch,
// which RestoreBackup checks after RestoreOptions.
bool TBackupRun::OptionsExtracted(TQarvCompress &Zip, const QString &Name)
{
    if (!Zip.RefusedFiles().isEmpty()) {
        FAbbruch = true;
        FUi.RestoreError(Name, QStringLiteral("Der Name der Einstellungsdatei ist ungültig."));
        return false;
    }
    if (Zip.Abort()) {
        FAbbruch = true;
        return false;
    }
    return true;
}

// Replaces the options with those of the backup but keeps what belongs to this installation: the
// list of manual backups, the date and folder of the automatic backup, and the data folder. These
// are taken before the extraction and written back after it.
void TBackupRun::RestoreOptions(TQarvCompress &Zip, int32_t Entry, TMyMemIniFile &Ini, const QString &Folder)
{
    TBackupSettings &s = BackupSettings();
    const QString name = StoredNamePart(Zip.GetFiles(Entry).IFName);
    const bool opt = name.endsWith(QLatin1String(".opt"), Qt::CaseInsensitive);
    const bool reg = name.endsWith(QLatin1String(".reg"), Qt::CaseInsensitive);
    if (!opt && !reg) {
        FAbbruch = true;
        FUi.RestoreError(name, QStringLiteral("Die Sicherung enthält keine Einstellungen."));
        return;
    }
    // Has to come before the extraction, which may overwrite the file this list is read from.
    ReadManualBackups(Ini);
    const auto manual = s.ManualBackups;
    const double last = s.LastAutoBackup;
    const QString folder = s.AutoBackupFolder;
    // The data go into the data folder the program uses now; the one the backup's options name
    // may since have been moved away, and the program would look for the data there.
    const QString root = &Ini == OptionsFile() ? Optionen().RootPath : QString();
    Zip.SubDirs = 0;
    if (opt) {
        // The entry is unpacked under the store's own path and file name, whatever name it has in
        // the archive.
        const QFileInfo target(Ini.FileName());
        QDir().mkpath(target.absolutePath());
        Zip.SetExtractDirectory(target.absolutePath());
        Zip.ExtractName = target.fileName();
        Zip.Extract(Entry, 1);
        if (!OptionsExtracted(Zip, name))
            return;
        Ini.Rename(Ini.FileName(), true);
    } else {
        Zip.SetExtractDirectory(Folder);
        Zip.ExtractName = QStringLiteral("Einstellungen.reg");
        Zip.Extract(Entry, 1);
        if (!OptionsExtracted(Zip, name))
            return;
        // Registry settings are taken over only for the program's own options store. For another
        // store the file is just unpacked into the scratch folder.
        if (&Ini == OptionsFile())
            ImportSettingsFile(Folder + QStringLiteral("/Einstellungen.reg"));
    }
    s.ManualBackups = manual;
    WriteManualBackups(Ini);
    s.LastAutoBackup = last;
    s.AutoBackupFolder = folder;
    // 0 stands for no automatic backup so far and is not written as a date.
    if (last != 0)
        Ini.WriteDateTime(kAutoSection, QStringLiteral("Datum"), DaysToDateTime(last));
    Ini.WriteString(kAutoSection, QStringLiteral("Pfad"), folder);
    if (!root.isEmpty())
        Ini.WriteString(QStringLiteral("Main"), QStringLiteral("RootPath"), root);
    Ini.UpdateFile();
    if (&Ini == OptionsFile())
        ReadOptions();
    // Reading the options again must not lose what was kept.
    s.LastAutoBackup = last;
    s.AutoBackupFolder = folder;
}

// Works in two steps: the first pass unpacks the files that go to the common data folder and notes
// those with a target of their own, which are then fetched one by one. Names that fit no restore
// folder are skipped and added to Refused.
void TBackupRun::RestoreData(TQarvCompress &Zip, int32_t First, QStringList &Refused)
{
    const TBackupSettings &s = BackupSettings();
    Zip.SetExtractDirectory(s.RestoreDataFolder);
    Zip.SubDirs = s.RestoreSubDirs;
    Zip.ExtractName.clear();
    // Files with a folder of their own are left for the second step, by their entry.
    std::vector<std::pair<int32_t, QString>> elsewhere;
    // Follows the archive position and is advanced for skipped entries too. This relies on the
    // handler being called once for each entry, in archive order.
    int32_t entry = First;
    Zip.OnBeforeExtracting = [&](TQarvCompress *Self, const TlzhFileStats &Stats) {
        const TStoredNameParts parts = SplitStoredName(Stats.IFName, Self->SubDirs);
        const TRestoreFolder *folder = BackupDataFolder(parts.Folders.value(0), parts.Name, Self->SubDirs == 1);
        Self->SkipFile = !folder || !folder->Target.isEmpty();
        if (!folder)
            Refused << Stats.IFName;
        else if (!folder->Target.isEmpty())
            elsewhere.emplace_back(entry, folder->Target);
        ++entry;
    };
    Zip.Extract(First, -1);
    // The handler refers to local variables and would note entries again in the second step, so it
    // is removed first.
    Zip.OnBeforeExtracting = nullptr;
    // Without a handler nothing sets this flag any more; the last entry's value would otherwise
    // carry over to the single extractions.
    Zip.SkipFile = false;
    Refused << Zip.RefusedFiles();
    for (const auto &[index, target] : elsewhere) {
        // A stop stays a stop: the next extraction would clear it.
        if (Zip.Abort())
            return;
        QDir().mkpath(target);
        Zip.SetExtractDirectory(target);
        Zip.SubDirs = 0;
        Zip.Extract(index, 1);
        Refused << Zip.RefusedFiles();
    }
}

// With the entries Backup.txt, x.opt and a.dat, the options are read from entry 1 and the data
// from entry 2 on. Without Backup.txt both move down by one and no version is checked.
bool TBackupRun::RestoreBackup(const QString &File, bool Data, bool Options, TMyMemIniFile *Ini)
{
    FAbbruch = false;
    TQarvCompress zip;
    Connect(zip, true, false);
    zip.SetCompressedFile(File);
    zip.SetOverwrite(owAlways);
    QString current = File;
    zip.OnBeforeExtracting = nullptr;
    try {
        const std::unique_ptr<QTemporaryDir> scratch = PrivateBackupFolder();
        int32_t first = 0;
        const int32_t count = zip.FileCount();
        if (count > 0 && StoredNamePart(zip.GetFiles(0).IFName)
                             .endsWith(QLatin1String("Backup.txt"), Qt::CaseInsensitive)) {
            if (!CheckBackupInfo(zip, File, scratch->path()))
                return false;
            first = 1;
        }
        QStringList refused;
        // When options are wanted but no entry is left for them, the restore ends before anything
        // is written.
        if (Options && first >= count) {
            FAbbruch = true;
            FUi.RestoreError(File, QStringLiteral("Die Sicherung enthält keine Einstellungen."));
            return false;
        }
        if (Options && Ini) {
            // The options come before the data, so that a failure here leaves the data files as
            // they are.
            RestoreOptions(zip, first, *Ini, scratch->path());
            if (FAbbruch)
                return false;
        }
        if (Data && first < count) {
            // The options entry is no data file; anything else at its place is.
            const QString name = StoredNamePart(zip.GetFiles(first).IFName);
            const bool optionsEntry = name.endsWith(QLatin1String(".opt"), Qt::CaseInsensitive) ||
                                      name.endsWith(QLatin1String(".reg"), Qt::CaseInsensitive);
            RestoreData(zip, optionsEntry ? first + 1 : first, refused);
        }
        // The refused files are reported together at the end. The accepted ones are already
        // unpacked and stay, yet the restore counts as failed.
        if (!refused.isEmpty()) {
            FAbbruch = true;
            FUi.RestoreError(refused.join(QStringLiteral(", ")),
                             QStringLiteral("Die Datei gehört nicht zu den gesicherten Daten oder ihr Name "
                                            "führt aus dem Zielordner heraus."));
        }
    } catch (const Exception &e) {
        FAbbruch = true;
        FUi.HideProgress();
        FUi.RestoreError(current, e.Message());
        return false;
    }
    if (zip.Abort())
        FAbbruch = true;
    return !FAbbruch;
}
