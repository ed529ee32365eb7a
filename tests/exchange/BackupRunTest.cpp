/*
 * Runs complete backups and restores against a temporary folder and compares the files, the saved
 * settings and the messages a user would get. The fixture fills the global backup settings and a
 * small data tree, and a scripted user interface answers the questions of TBackupRun and records
 * its calls. Some tests make a backup and restore it, others restore archives built by hand to
 * reach versions, names and contents a normal backup would not produce. Targets that fail, disks
 * that fill up and the rotation of automatic backups are covered as well. Since the settings are
 * shared state, they are reset before and after each test.
 */
#include "BackupRun.h"

#include "ArchiveTestSupport.h"
#include "BackupSettings.h"
#include "FolderFailure.h"
#include "MyIniFile.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace archive_test;

namespace {

// Answers every question as told and writes down what the user would have seen.
class TScriptedUi : public TBackupUi
{
public:
    // The flag becomes a digit in the text: "show 0 ..." for a backup, "show 1 ..." for a restore.
    void ShowProgress(bool Restore, const QString &File) override
    {
        Seen << QStringLiteral("show %1 %2").arg(Restore).arg(File);
    }
    void HideProgress() override { Seen << QStringLiteral("hide"); }
    // The request is recorded before the cancel check, so a refused disk appears in Disks too. On
    // acceptance the drive's files are swapped before true is returned, because the caller may go
    // on to use the new disk at once.
    bool NewDisk(int32_t Disk, const QString &, bool Again) override
    {
        Disks.emplace_back(Disk, Again);
        if (Disk == CancelDisk)
            return false;
        if (Drive)
            Drive->Insert(Disk);
        return true;
    }
    void RestoreError(const QString &File, const QString &Reason) override
    {
        Seen << QStringLiteral("error ") + File + u'|' + Reason;
    }
    void ProgIdentError() override { Seen << QStringLiteral("ident"); }
    void MajorError(int32_t Major, const QString &Minor) override
    {
        Seen << QStringLiteral("major %1.%2").arg(Major).arg(Minor);
    }
    bool MinorQuestion(int32_t Major, const QString &Minor) override
    {
        Seen << QStringLiteral("minor %1.%2").arg(Major).arg(Minor);
        return MinorAnswer;
    }
    // Compares beginnings, so a test can name the kind of message and the file without repeating
    // the whole reason.
    bool HasSeen(const QString &Start) const
    {
        for (const QString &s : Seen)
            if (s.startsWith(Start))
                return true;
        return false;
    }

    QStringList Seen;
    std::vector<std::pair<int, bool>> Disks;
    // Not owned; stays null in tests without disks, where a request is simply accepted.
    TDiskDrive *Drive = nullptr;
    // No disk has the number -1, so by default no request is refused.
    int CancelDisk = -1;
    bool MinorAnswer = false;
};

// The folders ExpectSameData walks through; a data folder missing here would go uncompared.
const QStringList kFolders = {QStringLiteral("Daten"), QStringLiteral("Layouts"), QStringLiteral("Bilder"),
                              QStringLiteral("Grafik"), QStringLiteral("Gemeinsame Dateien")};

class BackupRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears what an earlier test may have left in the shared settings before this test's
        // values go in.
        ResetBackupSettings();
        TBackupSettings &s = BackupSettings();
        // The program's own version is 4.4 for these tests; the version cases below are measured
        // against it.
        s.VersionMajor = 4;
        s.VersionMinor = 4;
        s.RestoreDataFolder = Path("restore");
        s.AutoBackupFolder = Path("auto/");
        QDir().mkpath(Path("restore"));
        // WriteFile also creates the "local" folder, which has to exist before the options are
        // saved there.
        WriteFile(Path("local/CZN.opt"), "options");
        FIni = std::make_unique<TMyMemIniFile>(Path("local/CZN.opt"));
        FIni->WriteString(QStringLiteral("Status"), QStringLiteral("Lineal"), QStringLiteral("1"));
        FIni->UpdateFile();
        // Two parallel lists: names[i] goes into folders[i], so an entry added to one needs its
        // partner at the same place in the other.
        const QStringList names = {"Kunde.bzt", "Karte.bzr", "Logo.png",
                                   "Foto.jpg",  "Alt.bmp",   "Muster.qpk",
                                   "Clip.wmf",  "Bild.emf",  "Visitenkarten-Layout.qpx4"};
        const QStringList folders = {"Daten",  "Layouts", "Bilder",
                                     "Bilder", "Bilder",  "Bilder",
                                     "Grafik", "Grafik",  "Gemeinsame Dateien"};
        // Repeating the name gives each file its own content and length: the first holds its name
        // once, the ninth 8 x 50 + 1 = 401 times. A mix-up between files therefore shows in the
        // comparison.
        for (qsizetype i = 0; i < names.size(); ++i)
            WriteFile(Path("data/" + folders[i] + "/" + names[i]),
                      names[i].toUtf8().repeated(int(i * 50 + 1)));
        // No mask below matches this file, so it must be absent after a restore.
        WriteFile(Path("data/Layouts/nicht.txt"), "no");
        // Lists the options file first and the data files after it, the order MakeArchive follows
        // for its entries too.
        s.BackupFileListHook = [this](QStringList &Files) {
            Files << FIni->FileName();
            const std::vector<std::pair<QString, QStringList>> masks = {
                {"Daten", {"*.bzt"}},
                {"Layouts", {"*.bzr"}},
                {"Bilder", {"*.bmp", "*.jpg", "*.png", "*.qpk"}},
                {"Grafik", {"*.wmf", "*.emf"}},
                {"Gemeinsame Dateien", {"*.qpx4"}}};
            for (const auto &[folder, list] : masks)
                for (const QString &mask : list)
                    AddFolderFiles(Files, Path("data/" + folder), mask);
        };
    }
    // The hook captures this fixture and some tests leave the address of a local file layer in the
    // settings, so neither may remain there for the next test.
    void TearDown() override { ResetBackupSettings(); }

    QString Path(const QString &Name) const { return FDir.path() + u'/' + Name; }
    // Goes through the source files and looks each one up in the restored tree. A file missing
    // there reads as "<missing>" and fails; an extra file in the restored tree is not noticed.
    // Text files are skipped because the backup does not take them.
    void ExpectSameData(const QString &Restored)
    {
        for (const QString &folder : kFolders) {
            const QDir src(Path("data/" + folder));
            for (const QString &name : src.entryList(QDir::Files)) {
                if (name.endsWith(QLatin1String(".txt")))
                    continue;
                EXPECT_EQ(ReadFile(Restored + u'/' + folder + u'/' + name), ReadFile(src.filePath(name)))
                    << name.toStdString();
            }
        }
    }
    // A backup archive made by hand: "Backup.txt" with Info (none when empty), options, data.
    void MakeArchive(const QString &Name, const QByteArray &Info, std::vector<TEntry> Data = {})
    {
        // The order matters: the info first, then the options, then the data. Without Info the
        // options become entry zero.
        std::vector<TEntry> entries;
        if (!Info.isEmpty())
            entries.push_back({"\\tmp\\Backup.txt", Info});
        entries.push_back({"\\home\\u\\CZN.opt", "options"});
        // Callers that care only about the info still get one data file, whose presence tells
        // whether the restore went through.
        if (Data.empty())
            Data.push_back({"\\home\\u\\Layouts\\Karte.bzr", "Karte"});
        entries.insert(entries.end(), Data.begin(), Data.end());
        WriteFile(Path(Name), BuildArchive(entries));
    }

    // Declared before FIni and so destroyed after it; the folder is still there when the options
    // object goes.
    QTemporaryDir FDir;
    std::unique_ptr<TMyMemIniFile> FIni;
    TScriptedUi FUi;
};

} // namespace

TEST_F(BackupRunTest, BackupAndRestoreGiveTheSameFiles)
{
    TBackupRun run(FUi);
    ASSERT_TRUE(run.DoBackup(Path("out/Sicherung.CZN"), Path("out/Sicherung.CZN"), colMax, false));
    // The new archive must not remain under its temporary name beside the finished one.
    EXPECT_FALSE(QFileInfo::exists(Path("out/Sicherung.~cz")));
    EXPECT_EQ(FUi.Seen.first(), "show 0 " + Path("out/Sicherung.CZN"));
    EXPECT_EQ(FUi.Seen.last(), "hide");

    QDir(Path("restore")).removeRecursively(); // a data folder that does not exist yet
    // The two flags choose the parts to restore: here the data without the settings, which is why
    // no CZN.opt may turn up in the data folder.
    ASSERT_TRUE(run.RestoreBackup(Path("out/Sicherung.CZN"), true, false, FIni.get()))
        << FUi.Seen.join(u'\n').toStdString();
    ExpectSameData(Path("restore"));
    EXPECT_FALSE(QFileInfo::exists(Path("restore/Layouts/nicht.txt")));
    EXPECT_FALSE(QFileInfo::exists(Path("restore/CZN.opt")));
}

// Files whose folder has a target of its own go back there, whichever folder name the backup
// took them from, and only there; the others below the data folder as before.
TEST_F(BackupRunTest, FilesWithAFolderOfTheirOwnGoBackThere)
{
    // Redirects a folder already in the settings and then adds a second one with the same target,
    // so two different source folders meet in "katalog".
    for (TRestoreFolder &folder : BackupSettings().RestoreFolders)
        if (folder.Folder == QStringLiteral("Gemeinsame Dateien"))
            folder.Target = Path("katalog");
    BackupSettings().RestoreFolders.push_back({QStringLiteral("Q+S Zovan"), {QStringLiteral("qpx4")}, Path("katalog")});
    MakeArchive(QStringLiteral("k.CZN"), "Programm=37\r\nMajor=4\r\nMinor=4\r\n",
                {{"\\home\\u\\Layouts\\Karte.bzr", "Karte"},
                 {"\\home\\u\\.local\\share\\Q+S Zovan\\Visitenkarten-Layout.qpx4", "Katalog neu"},
                 {"C:\\Daten\\Gemeinsame Dateien\\Alt.qpx4", "Katalog alt"}});
    // The second round finds the files of the first already in place and must restore over them
    // with the same result.
    for (int run = 0; run < 2; ++run) {
        TBackupRun restore(FUi);
        ASSERT_TRUE(restore.RestoreBackup(Path("k.CZN"), true, false, FIni.get())) << FUi.Seen.join(u'\n').toStdString();
        EXPECT_EQ(ReadFile(Path("restore/Layouts/Karte.bzr")), "Karte");
        EXPECT_EQ(ReadFile(Path("katalog/Visitenkarten-Layout.qpx4")), "Katalog neu");
        EXPECT_EQ(ReadFile(Path("katalog/Alt.qpx4")), "Katalog alt");
        EXPECT_FALSE(QFileInfo::exists(Path("restore/Q+S Zovan")));
        EXPECT_FALSE(QFileInfo::exists(Path("restore/Gemeinsame Dateien")));
    }
}

TEST_F(BackupRunTest, AFailingBackupRemovesItsArchiveAndKeepsTheOldOne)
{
    WriteFile(Path("out/Sicherung.CZN"), "old backup");
    // Replaces the fixture's list with a single file that does not exist, so the backup fails
    // while collecting its files.
    BackupSettings().BackupFileListHook = [this](QStringList &Files) { Files << Path("data/fehlt.bzr"); };
    TBackupRun run(FUi);
    EXPECT_THROW(run.DoBackup(Path("out/Sicherung.CZN"), Path("out/Sicherung.CZN"), colMax, true),
                 EQCCouldNotOpenFile);
    // The run object outlives the exception and still has to report the abort.
    EXPECT_TRUE(run.Abbruch());
    EXPECT_FALSE(QFileInfo::exists(Path("out/Sicherung.~cz")));
    EXPECT_EQ(ReadFile(Path("out/Sicherung.CZN")), "old backup");
}

// A target folder that nobody may write into, a disk that fills up: the backup says why, keeps
// the old archive whole and leaves no part of a new one. A folder that vanished is made again and
// takes the backup. Either way the same backup succeeds once the folder is back.
TEST_F(BackupRunTest, ATargetFolderThatFailsKeepsTheOldBackupAndTheNextRunWrites)
{
    const QString target = Path("out/Sicherung.CZN");
    std::string unmade;
    for (const TFolderCase &c : FolderCases) {
        SCOPED_TRACE(c.Name);
        // A vanished folder is the one fault after which success is expected; the checks below
        // turn on this flag.
        const bool madeAgain = c.Fault == ffVanished;
        WriteFile(target, "old backup");
        {
            // Lives only in this inner block, so the fault has ended before the folder is listed
            // and the second backup starts.
            TFolderFailure failure(Path("out"), c.Fault);
            // A fault that cannot be produced on this system is noted and passed over. The skip
            // comes after the loop, so the remaining faults are still tested.
            if (!failure.Valid()) {
                NoteUnmade(unmade, c.Name);
                continue;
            }
            TBackupRun run(FUi);
            QString message;
            bool done = false;
            // Catching the exception keeps the loop going: done stays false and the text is kept
            // for the checks.
            try {
                done = run.DoBackup(target, target, colMax, false);
            } catch (const std::exception &e) {
                message = QString::fromUtf8(e.what());
            }
            // Success means true, no message and no abort; a failure means the opposite of all
            // three. Checking them together catches a backup that fails without saying so.
            EXPECT_EQ(done, madeAgain);
            EXPECT_EQ(message.isEmpty(), madeAgain) << "a failed backup says why";
            EXPECT_EQ(run.Abbruch(), !madeAgain);
        }
        // The archive must be the folder's only file, hidden ones included, which also rules out a
        // leftover temporary archive.
        EXPECT_EQ(QDir(Path("out")).entryList(QDir::Files | QDir::Hidden),
                  QStringList{QStringLiteral("Sicherung.CZN")});
        EXPECT_EQ(ReadFile(target) == "old backup", !madeAgain);

        TBackupRun again(FUi);
        ASSERT_TRUE(again.DoBackup(target, target, colMax, false));
        // Removes what an earlier round restored, so that old files cannot satisfy the comparison.
        QDir(Path("restore")).removeRecursively();
        ASSERT_TRUE(again.RestoreBackup(target, true, false, FIni.get()));
        ExpectSameData(Path("restore"));
    }
    if (!unmade.empty())
        GTEST_SKIP() << "cannot be made here: " << unmade;
}

TEST_F(BackupRunTest, VersionChecksOfBackupTxt)
{
    struct TCase
    {
        const char *Info;
        bool MinorAnswer;
        bool Restored;
        const char *Seen;
    };
    // Compared with 4.4: program 0 passes even with version 9.9, and 293 passes because 293 - 256
    // = 37. A higher major version is refused, a higher minor one depends on the user's answer. An
    // older major version passes whatever its minor number is, as 3.99 shows. The messages give
    // the minor version two digits, so 7 appears as "4.07".
    const TCase cases[] = {
        {"Programm=0\r\nMajor=9\r\nMinor=9\r\n", false, true, nullptr},
        {"Programm=293\r\nMajor=4\r\nMinor=4\r\n", false, true, nullptr}, // low 8 bits are 37
        {"Programm=12\r\nMajor=4\r\nMinor=4\r\n", false, false, "ident"},
        {"Programm=37\r\nMajor=5\r\nMinor=1\r\n", false, false, "major 5.01"},
        {"Programm=37\r\nMajor=4\r\nMinor=7\r\n", false, false, "minor 4.07"},
        {"Programm=37\r\nMajor=4\r\nMinor=7\r\n", true, true, "minor 4.07"},
        {"Programm=37\r\nMajor=0\r\nMinor=99\r\n", false, true, nullptr},
        {"Programm=37\r\nMajor=3\r\nMinor=99\r\n", false, true, nullptr},
    };
    for (const TCase &c : cases) {
        // Starts from an empty folder, so the file found afterwards can only come from this round.
        QDir(Path("restore")).removeRecursively();
        QDir().mkpath(Path("restore"));
        MakeArchive("v.CZN", c.Info);
        // A new script for each case, as messages from an earlier one would otherwise satisfy
        // HasSeen.
        TScriptedUi ui;
        ui.MinorAnswer = c.MinorAnswer;
        TBackupRun run(ui);
        EXPECT_EQ(run.RestoreBackup(Path("v.CZN"), true, false, FIni.get()), c.Restored) << c.Info;
        EXPECT_EQ(QFileInfo::exists(Path("restore/Layouts/Karte.bzr")), c.Restored) << c.Info;
        // Cases that expect no particular message leave the text null and are judged by the result
        // and the file alone.
        if (c.Seen)
            EXPECT_TRUE(ui.HasSeen(QString::fromLatin1(c.Seen)))
                << c.Info << ui.Seen.join(u';').toStdString();
    }
}

TEST_F(BackupRunTest, ABackupWithoutInfoRestoresFromEntryZero)
{
    // Neither info nor options here: the very first entry is already data and must not be passed
    // over as a header of the backup.
    WriteFile(Path("n.CZN"),
              BuildArchive({{"\\h\\Daten\\Kunde.bzt", "Kunde"}, {"\\h\\Layouts\\K.bzr", "K"}}));
    TBackupRun run(FUi);
    EXPECT_TRUE(run.RestoreBackup(Path("n.CZN"), true, false, FIni.get()));
    EXPECT_EQ(ReadFile(Path("restore/Daten/Kunde.bzt")), "Kunde");
    EXPECT_EQ(ReadFile(Path("restore/Layouts/K.bzr")), "K");
}

TEST_F(BackupRunTest, TheSettingsRestoreKeepsManualListDateAndFolder)
{
    const QString manual = Path("m.CZN");
    WriteFile(manual, "m");
    // The local history holds one manual backup. After the restore exactly this entry must be
    // there, not the two from the archive.
    AddManualBackup(*FIni, manual, 42000.5);
    BackupSettings().LastAutoBackup = 42001.75;
    BackupSettings().AutoBackupFolder = Path("kept/");
    // The restored options name another history and folder.
    TMyMemIniFile old(Path("old/CZN.opt"));
    old.WriteString(ManualSection(1), QStringLiteral("Datei"), QStringLiteral("/anders.CZN"));
    old.WriteString(ManualSection(2), QStringLiteral("Datei"), QStringLiteral("/zwei.CZN"));
    old.WriteString(kAutoSection, QStringLiteral("Pfad"), QStringLiteral("/alt/"));
    // The setting that should come from the backup: the local file has "1", the archived one "0".
    old.WriteString(QStringLiteral("Status"), QStringLiteral("Lineal"), QStringLiteral("0"));
    QDir().mkpath(Path("old"));
    ASSERT_TRUE(old.UpdateFile());
    WriteFile(Path("s.CZN"), BuildArchive({{"\\t\\Backup.txt", "Programm=37\r\n"},
                                           {"\\x\\CZN.opt", ReadFile(Path("old/CZN.opt"))},
                                           {"\\x\\Layouts\\a.bzr", "a"}}));
    TBackupRun run(FUi);
    // The opposite choice of parts: settings without data, so the layout in the archive must stay
    // out of the data folder.
    ASSERT_TRUE(run.RestoreBackup(Path("s.CZN"), false, true, FIni.get()))
        << FUi.Seen.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("restore/Layouts/a.bzr")));
    // Read again from disk, which shows that the merged settings were saved and not just changed
    // in memory.
    TMyMemIniFile saved(Path("local/CZN.opt"));
    EXPECT_EQ(saved.ReadString(QStringLiteral("Status"), QStringLiteral("Lineal"), {}), "0");
    EXPECT_EQ(ReadManualBackupFile(saved, 1), manual);
    // The archive names a second manual backup; it must be gone, since the local history had none.
    EXPECT_EQ(ReadManualBackupFile(saved, 2), QString());
    EXPECT_EQ(saved.ReadString(kAutoSection, QStringLiteral("Pfad"), {}), Path("kept/"));
    EXPECT_DOUBLE_EQ(ReadManualBackupDate(saved, 1), 42000.5);
    // The date set above as 42001.75: the fraction .75 of a day is 18:00.
    EXPECT_EQ(saved.ReadString(kAutoSection, QStringLiteral("Datum"), {}), "28.12.2014 18:00:00");
}

TEST_F(BackupRunTest, AnOptionsEntryOfAnotherKindRestoresNoSettings)
{
    // A data file stands where the options are expected. The restore must fail with an error
    // naming it and must not write it beside the options.
    WriteFile(Path("s.CZN"), BuildArchive({{"\\x\\boese.bzr", "x"}, {"\\x\\Layouts\\a.bzr", "a"}}));
    TBackupRun run(FUi);
    EXPECT_FALSE(run.RestoreBackup(Path("s.CZN"), false, true, FIni.get()));
    EXPECT_TRUE(FUi.HasSeen(QStringLiteral("error boese.bzr|")));
    // The extension is right this time, but the name contains a control character and is refused
    // for that.
    WriteFile(Path("steuer.CZN"), BuildArchive({{"\\x\\CZN\x01.opt", "boese"}}));
    EXPECT_FALSE(run.RestoreBackup(Path("steuer.CZN"), false, true, FIni.get()));
    EXPECT_TRUE(FUi.HasSeen(QStringLiteral("error CZN\x01.opt|Der Name")));
    // With no entry left after the info there is no file to blame, so the error names the archive
    // itself.
    WriteFile(Path("nur-info.CZN"), BuildArchive({{"\\t\\Backup.txt", "Programm=37\r\n"}}));
    EXPECT_FALSE(run.RestoreBackup(Path("nur-info.CZN"), false, true, FIni.get()));
    EXPECT_TRUE(FUi.HasSeen(QStringLiteral("error ") + Path("nur-info.CZN") +
                            QStringLiteral("|Die Sicherung enthält")));
    EXPECT_EQ(ReadFile(Path("local/CZN.opt")), ReadFile(FIni->FileName()));
    EXPECT_FALSE(QFileInfo::exists(Path("local/boese.bzr")));
}

// Hostile backups end with their message; the sentinel beside the target and every existing file stay.
TEST_F(BackupRunTest, HostileBackupsChangeNothingOutsideTheirPlace)
{
    // Matches the program and its version, so a refusal comes from the entry's name or place and
    // not from the version check.
    const QByteArray info = "Programm=37\r\nMajor=4\r\nMinor=4\r\n";
    struct TCase
    {
        const char *Label;
        std::vector<TEntry> Data;
        bool Link;
    };
    // Each case has one thing wrong with its target: steps upwards, a drive prefix, an absolute
    // path, a control character, an unknown folder, an extension the folder does not take, or a
    // link on the way.
    const std::vector<TCase> cases = {
        {"dotdot", {{"\\h\\..\\..\\Sentinel.bzr", "boese"}}, false},
        {"drive", {{"C:..\\Sentinel.bzr", "boese"}}, false},
        {"absolute", {{"/etc/x", "boese"}}, false},
        {"control", {{"\\h\\Layouts\\a\x07.bzr", "boese"}}, false},
        {"foreign folder", {{"\\h\\Autostart\\Karte.bzr", "boese"}}, false},
        {"wrong extension", {{"\\h\\Layouts\\Karte.sh", "boese"}}, false},
        {"link", {{"\\h\\Layouts\\Karte.bzr", "boese"}}, true},
    };
    for (const TCase &c : cases) {
        // A root of its own per case, so a stray file cannot be counted against the next one.
        QTemporaryDir root;
        const QString target = root.path() + QStringLiteral("/Daten-Ordner");
        BackupSettings().RestoreDataFolder = target;
        WriteFile(root.path() + QStringLiteral("/Sentinel.bzr"), "sentinel");
        WriteFile(target + QStringLiteral("/Daten/Kunde.bzt"), "existing");
        // Here "Layouts" is a link to a folder outside the target. The entry's name is in order,
        // yet writing it would change the file behind the link, so the restore has to notice the
        // link itself.
        if (c.Link) {
            WriteFile(root.path() + QStringLiteral("/outside/Karte.bzr"), "sentinel");
            ASSERT_TRUE(
                QFile::link(root.path() + QStringLiteral("/outside"), target + QStringLiteral("/Layouts")));
        } else {
            WriteFile(target + QStringLiteral("/Layouts/Karte.bzr"), "existing");
        }
        MakeArchive("h.CZN", info, c.Data);
        TScriptedUi ui;
        TBackupRun run(ui);
        EXPECT_FALSE(run.RestoreBackup(Path("h.CZN"), true, false, FIni.get())) << c.Label;
        EXPECT_TRUE(ui.HasSeen(QStringLiteral("error "))) << c.Label;
        EXPECT_EQ(ReadFile(root.path() + QStringLiteral("/Sentinel.bzr")), "sentinel") << c.Label;
        EXPECT_EQ(ReadFile(target + QStringLiteral("/Daten/Kunde.bzt")), "existing") << c.Label;
        // In the link case this path leads through the link, so it reads the file outside.
        EXPECT_EQ(ReadFile(target + QStringLiteral("/Layouts/Karte.bzr")), c.Link ? "sentinel" : "existing")
            << c.Label;
        // Counts what lies directly in the root: the sentinel and the target folder, plus
        // "outside" in the link case. Any file written beside the target would raise the number.
        EXPECT_EQ(QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).size(),
                  c.Link ? 3 : 2)
            << c.Label;
    }
}

TEST_F(BackupRunTest, ARemovableTargetIsSpreadOverDisksAndRestoredFromThem)
{
    // Random bytes hardly compress, so the archive stays near 3,000,000 bytes. At 1,400,000 per
    // disk that takes three disks. The fixed seed gives the same data on every run.
    QByteArray noise(3 * 1000 * 1000, '\0');
    QRandomGenerator rng(11);
    for (char &c : noise)
        c = char(rng.generate() & 0xFF);
    // The name matches the "*.png" mask, so the hook picks the file up and ExpectSameData compares
    // it.
    WriteFile(Path("data/Bilder/Gross.png"), noise);
    const QString drive = Path("drive");
    TDiskDrive disks(drive, Path("shelf"));
    TSmallDiskLayer layer;
    layer.AddDisk(drive, 1400 * 1000);
    BackupSettings().ArchiveFiles = &layer;
    // Holds a copy of drive, because the settings outlive this test's local variables.
    BackupSettings().IsRemovable = [drive](const QString &P) { return P.startsWith(drive); };
    FUi.Drive = &disks;
    TBackupRun run(FUi);
    ASSERT_TRUE(run.DoBackup(drive + QStringLiteral("/Sicherung.CZN"),
                             drive + QStringLiteral("/Sicherung.CZN"), colDefault, false));
    // Three disks in turn, then the first one once more, this time with Again set.
    EXPECT_EQ(FUi.Disks, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {3, false}, {1, true}}));
    EXPECT_FALSE(QFileInfo::exists(drive + QStringLiteral("/Sicherung.~cz")));

    FUi.Disks.clear();
    // The scripted interface goes on swapping disks during the restore, so the archive is read
    // back from the same shelf.
    ASSERT_TRUE(run.RestoreBackup(drive + QStringLiteral("/Sicherung.CZN"), true, false, FIni.get()))
        << FUi.Seen.join(u'\n').toStdString();
    ExpectSameData(Path("restore"));
}

TEST_F(BackupRunTest, ACancelledDiskRequestEndsWithoutSuccessOrArchive)
{
    // About 2,000,000 bytes exceed one disk of 1,400,000, so disk 2 is certain to be asked for,
    // and that is the request refused below.
    QByteArray noise(2 * 1000 * 1000, '\0');
    QRandomGenerator rng(3);
    for (char &c : noise)
        c = char(rng.generate() & 0xFF);
    WriteFile(Path("data/Bilder/Gross.png"), noise);
    const QString drive = Path("drive");
    TDiskDrive disks(drive, Path("shelf"));
    TSmallDiskLayer layer;
    layer.AddDisk(drive, 1400 * 1000);
    BackupSettings().ArchiveFiles = &layer;
    BackupSettings().IsRemovable = [drive](const QString &P) { return P.startsWith(drive); };
    FUi.Drive = &disks;
    FUi.CancelDisk = 2;
    TBackupRun run(FUi);
    // Unlike a missing source file, a refused disk ends in a plain false and not in an exception;
    // Abbruch is set in both cases.
    EXPECT_FALSE(run.DoBackup(drive + QStringLiteral("/Sicherung.CZN"), QString(), colNone, false));
    EXPECT_TRUE(run.Abbruch());
    // The working folders lie in the system's temporary folder, not in FDir, so their removal is
    // checked there.
    EXPECT_EQ(QDir(QDir::tempPath()).entryList({QStringLiteral("czn-backup-*")}, QDir::Dirs).size(), 0);
}

TEST_F(BackupRunTest, TheAutomaticBackupRotatesAndRemembersTheMoment)
{
    // With two generations the first moves to place two, "zwei" drops out and the new archive
    // takes place one.
    BackupSettings().AutoBackupGenerations = 2;
    WriteFile(AutoBackupName(1), "eins");
    WriteFile(AutoBackupName(2), "zwei");
    TBackupRun run(FUi);
    ASSERT_TRUE(run.RunAutoBackup(FIni.get()));
    EXPECT_EQ(ReadFile(AutoBackupName(2)), "eins");
    // An archive begins with its number of entries, so the first four bytes suffice to see that
    // everything was packed.
    EXPECT_EQ(ReadLe32(ReadFile(AutoBackupName(1)), 0), 11); // Backup.txt, options, nine data files
    EXPECT_FALSE(QFileInfo::exists(AutoBackupName(0)));
    // The unit is days, so 0.01 allows a little over 14 minutes between the backup and this check.
    EXPECT_NEAR(BackupSettings().LastAutoBackup, NowDays(), 0.01);
    EXPECT_TRUE(FIni->ValueExists(kAutoSection, QStringLiteral("Datum")));
    EXPECT_EQ(FUi.Seen.first(), "show 0 " + AutoBackupName(1));
}
