/*
 * Checks when an automatic backup is offered, how numbered backup files move up, how automatic and
 * manual backups are listed, and how the settings load from an ini or a registry file. The
 * functions under test work on the settings object behind BackupSettings(), which outlives a
 * single test, so the fixture resets it before and after and points its folder into a temporary
 * directory. Dates travel as doubles that count days, with the time of day as the fraction; 0
 * stands for no backup so far.
 */
#include "BackupSettings.h"

#include "ArchiveTestSupport.h"
#include "MyIniFile.h"
#include "MyRegistry.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace archive_test;

namespace {

class BackupSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetBackupSettings();
        BackupSettings().AutoBackupFolder = FDir.path() + QStringLiteral("/Sicherungen/");
    }
    void TearDown() override { ResetBackupSettings(); }

    // gtest builds a new fixture object for each test, so no test sees another's files; the
    // directory is deleted with the object, after TearDown has run.
    QTemporaryDir FDir;
};

} // namespace

TEST_F(BackupSettingsTest, TheOfferDependsOnRoundedDaysAndTheMoment)
{
    const double now = DateTimeToDays(QDateTime(QDate(2016, 3, 7), QTime(9, 0)));
    struct TCase
    {
        double DaysAgo;
        TAutoActive Moment;
        TAutoActiveSet Save;
        bool Due;
        const char *Text;
    };
    // With an interval of 1, 1.4 days round to 1 and are not enough, while 1.6 round to 2; 38.4
    // hours before 7 March 09:00 is 5 March 18:36. A Moment that is not in Save gives no offer,
    // whatever the age. At 400 days the text reads as if no backup had ever been made. In the last
    // row DaysAgo equals now, so the stored date becomes 0.
    const TCase cases[] = {
        {1.4, aaStart, {aaStart}, false, ""},
        {1.6, aaStart, {aaStart}, true, "am 05.03.2016 um 18:36 Uhr sind 2 Tage vergangen."},
        {2.5, aaEnde, {aaEnde}, true, "sind 2 Tage"}, // 2.5 rounds to 2, more than 1
        {1.6, aaEnde, {aaStart}, false, ""},
        {1.6, aaNein, {aaStart, aaEnde}, false, ""},
        {400,
         aaEnde,
         {aaEnde},
         true,
         "Bisher ist noch keine automatische\nDatensicherung durchgeführt worden."},
        {now, aaStart, {aaStart}, true, "Bisher ist noch keine"},
    };
    for (const TCase &c : cases) {
        BackupSettings().AutoBackupMoment = c.Moment;
        BackupSettings().AutoBackupInterval = 1;
        BackupSettings().LastAutoBackup = now - c.DaysAgo;
        QString text;
        EXPECT_EQ(AutoBackupDue(c.Save, now, text), c.Due) << c.DaysAgo;
        if (c.Due) {
            EXPECT_TRUE(text.contains(QString::fromUtf8(c.Text))) << text.toStdString();
            EXPECT_TRUE(text.endsWith(
                QStringLiteral("\n\nEs wird empfohlen, die Datensicherung\njetzt durchzuführen.")));
        }
    }
}

TEST_F(BackupSettingsTest, ThreeGenerationsRotate)
{
    BackupSettings().AutoBackupGenerations = 3;
    for (int k = 0; k <= 3; ++k)
        WriteFile(AutoBackupName(k), QByteArray::number(k));
    // Number 5 lies above the limit of three generations and must survive the rotation untouched.
    WriteFile(AutoBackupName(5), "5");
    // Moves from the top down: the old 3 is lost, 2 becomes 3, 1 becomes 2 and 0 becomes 1, which
    // leaves number 0 free for the next backup.
    RotateGenerations();
    EXPECT_FALSE(QFileInfo::exists(AutoBackupName(0)));
    EXPECT_EQ(ReadFile(AutoBackupName(1)), "0");
    EXPECT_EQ(ReadFile(AutoBackupName(2)), "1");
    EXPECT_EQ(ReadFile(AutoBackupName(3)), "2");
    EXPECT_EQ(ReadFile(AutoBackupName(5)), "5");
}

TEST_F(BackupSettingsTest, ASecondManualBackupIntoTheSameFileIsListedOnceOnTop)
{
    TMyMemIniFile ini(FDir.path() + QStringLiteral("/CZN.opt"));
    const QString a = FDir.path() + QStringLiteral("/a.CZN");
    const QString b = FDir.path() + QStringLiteral("/b.CZN");
    WriteFile(a, "a");
    WriteFile(b, "b");
    AddManualBackup(ini, a, 40000.25);
    AddManualBackup(ini, b, 40001.25);
    // Adding a again moves its entry to the top with the new date instead of creating a third one,
    // so slot 3 stays empty.
    AddManualBackup(ini, a, 40002.25);
    EXPECT_EQ(ReadManualBackupFile(ini, 1), a);
    EXPECT_DOUBLE_EQ(ReadManualBackupDate(ini, 1), 40002.25);
    EXPECT_EQ(ReadManualBackupFile(ini, 2), b);
    EXPECT_EQ(ReadManualBackupFile(ini, 3), QString());
    // Day 40000 is 6 July 2009, so 40002.25 is 8 July, and the quarter day is 06:00.
    EXPECT_EQ(ini.ReadString(ManualSection(1), QStringLiteral("Datum"), {}), "08.07.2009 06:00:00");

    const std::vector<TBackupItem> items = BackupListItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].FileName, a);
    EXPECT_EQ(items[1].FileName, b);
}

TEST_F(BackupSettingsTest, AManualBackupInsideTheAutomaticFolderIsListedOnce)
{
    TMyMemIniFile ini(FDir.path() + QStringLiteral("/CZN.opt"));
    // Derives a name in the automatic folder that lacks the numbered pattern. The file can then be
    // found both through the manual entry and in the folder, yet the list must hold two items, not
    // three.
    const QString inside = AutoBackupName(1).replace(QStringLiteral("Backup_1"), QStringLiteral("Hand"));
    WriteFile(inside, "x");
    WriteFile(AutoBackupName(1), "y");
    AddManualBackup(ini, inside, NowDays());
    const std::vector<TBackupItem> items = BackupListItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_NE(items[0].FileName, items[1].FileName);
}

TEST_F(BackupSettingsTest, ItemsKeepNameAndDateApartFromTheirText)
{
    // An item stamped at midnight: its text is shorter than a text of the moment would suggest.
    const TBackupItem item = MakeBackupItem(QStringLiteral("/x/Mitternacht.CZN"), 40000.0);
    EXPECT_EQ(item.Text, "06.07.2009 00:00:00 /x/Mitternacht.CZN");
    EXPECT_EQ(item.FileName, "/x/Mitternacht.CZN");
}

TEST_F(BackupSettingsTest, SettingsAreReadWithTheirDefaultsAndMalformedDatesAsNone)
{
    TMyMemIniFile ini(FDir.path() + QStringLiteral("/CZN.opt"));
    // Day 32, month 13 and hour 99 cannot be parsed, so the date must come back as 0.
    ini.WriteString(kAutoSection, QStringLiteral("Datum"), QStringLiteral("32.13.2020 99:00:00"));
    ini.WriteInteger(kAutoSection, QStringLiteral("Aktiviert"), 2);
    // Written without a closing slash, which reading has to append. Generations and interval are
    // left out on purpose and must fall back to 3 and 1.
    ini.WriteString(kAutoSection, QStringLiteral("Pfad"), QStringLiteral("/ziel"));
    ReadAutoBackupSettings(ini);
    EXPECT_EQ(BackupSettings().AutoBackupMoment, aaEnde);
    EXPECT_EQ(BackupSettings().AutoBackupFolder, "/ziel/");
    EXPECT_EQ(BackupSettings().AutoBackupGenerations, 3);
    EXPECT_EQ(BackupSettings().AutoBackupInterval, 1);
    EXPECT_EQ(BackupSettings().LastAutoBackup, 0);
    ini.WriteString(kAutoSection, QStringLiteral("Datum"), QStringLiteral("05.03.2016 14:30:00"));
    ReadAutoBackupSettings(ini);
    EXPECT_EQ(DaysToDateTime(BackupSettings().LastAutoBackup), QDateTime(QDate(2016, 3, 5), QTime(14, 30)));
}

TEST_F(BackupSettingsTest, AFirstStartTakesTheSettingsFromTheRegistry)
{
    const QString file = FDir.path() + QStringLiteral("/Registry.ini");
    WriteFile(file, "\xEF\xBB\xBF[HKEY_LOCAL_MACHINE\\Software\\Zovan Soft\\Datensicherung\\Automatisch]\r\n"
                    "Aktiviert=dword:1\r\nGenerationen=dword:5\r\nPfad=sz:\"/alt/Sicherung\"\r\n");
    // The settings key is global state, so it is saved here and put back after the read, before
    // the checks.
    const QString key = ProgramSettingsKey();
    SetProgramSettingsKey(QStringLiteral("\\Software\\Zovan Soft"));
    CreateSharedRegistry(file);
    ReadAutoBackupRegistrySettings();
    FreeSharedRegistry();
    SetProgramSettingsKey(key);
    EXPECT_EQ(BackupSettings().AutoBackupMoment, aaStart);
    EXPECT_EQ(BackupSettings().AutoBackupGenerations, 5);
    EXPECT_EQ(BackupSettings().AutoBackupInterval, 1);
    EXPECT_EQ(BackupSettings().AutoBackupFolder, "/alt/Sicherung/");
    EXPECT_EQ(BackupSettings().LastAutoBackup, 0);
}
