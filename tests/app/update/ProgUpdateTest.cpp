/*
 * Checks the program's update logic against a real test server process and a real options file,
 * with lambdas in place of the dialogs. The code under test works on shared global state:
 * ServerAddresses() says where to ask, UpdateSettings() holds the choices in memory, OptionsFile()
 * holds them on disk and UpdateDialogs() holds the callbacks. A global environment makes the home
 * folder, the application object and the server once, and the fixture puts the shared state back
 * around each of its cases. A typical case puts an answer on the server, points the address at it,
 * runs a check and then looks at the result, the callbacks' records and the stored date.
 */
#include "ProgUpdate.h"

#include "../UpdateServerProcess.h"
#include "EditServices.h"
#include "MyIniFile.h"
#include "Optionen.h"
#include "ServerAddresses.h"
#include "Status.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A home of its own, the options file in it, and one test server for the whole program.
class UpdateEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The order matters: the home variables are set before the application object exists and
        // before a path is built from them. The default download folder comes from
        // QDir::homePath(), so otherwise the cases would work in the home of whoever runs them.
        Home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", Home->path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", Home->filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", Home->filePath(QStringLiteral("data")).toLocal8Bit());
        // Offscreen drawing needs no display; a platform already chosen in the environment is
        // kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        // QApplication keeps a reference to argc and uses argv for as long as it lives, so both
        // must outlive SetUp. The array ends with a null pointer, as for main.
        static int argc = 1;
        static char name[] = "prog-update-test";
        static char *argv[] = {name, nullptr};
        App = std::make_unique<QApplication>(argc, argv);
        Server = std::make_unique<TUpdateServerProcess>();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the server process ends while the application object still
        // exists, and the folder goes last because deleting the QTemporaryDir removes all files in
        // it.
        Server.reset();
        App.reset();
        Home.reset();
    }
    // Static, so that the fixture reaches them without holding the environment object.
    static inline std::unique_ptr<QTemporaryDir> Home;
    static inline std::unique_ptr<QApplication> App;
    static inline std::unique_ptr<TUpdateServerProcess> Server;
};

// Runs during static initialisation, before the tests start. GoogleTest takes ownership of the
// object and deletes it, so nothing here may.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new UpdateEnvironment);

// Counts what the fake update dialogs were asked.
struct FakeDialogs
{
    int32_t Asked = 0;
    QStringList Offered;
    bool OfferAnswer = false;
    // Interval 2 is the daily one, see the rows of the interval test.
    uint8_t IntervalChosen = 2;
    int32_t Settings = 0;
};

class ProgUpdateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here skips the test body, so a missing server shows up as this one
        // message and not as a string of failed downloads.
        ASSERT_TRUE(Server().Running()) << "the test server did not start";
        // Close, delete, open: the old file must be closed before it is removed, and the new one
        // then starts without entries. On the first case there is nothing to delete and the remove
        // just returns false.
        CloseOptionsFile();
        QFile::remove(OptionsPath());
        OpenOptionsFile(OptionsPath());
        ResetServerAddresses();
        ServerAddresses().UpdateServer = Server().Base();
        // Default dialogs have no callbacks set; a case that wants them installs its own.
        UpdateDialogs() = TUpdateDialogs();
        UpdateSettings() = TUpdateSettings();
    }
    void TearDown() override
    {
        // The installed callbacks hold references to a FakeDialogs local to the test body, which
        // is gone by now. They are dropped here so that no later case can call into it.
        UpdateDialogs() = TUpdateDialogs();
        UpdateSettings() = TUpdateSettings();
        ResetServerAddresses();
        CloseOptionsFile();
        QFile::remove(OptionsPath());
    }
    static TUpdateServerProcess &Server() { return *UpdateEnvironment::Server; }
    static QString OptionsPath() { return UpdateEnvironment::Home->filePath(QStringLiteral("CZN.opt")); }
    // The update folder of a case: the server's folder Case, with the version answer Answer.
    static void ServeVersion(const QString &Case, const QByteArray &Answer)
    {
        // The update folder is the server address plus "CZN/". For Case "s1" the answer lies at
        // s1/CZN/CZN.txt and the address becomes Base + "s1/", so both lead to the same file. The
        // closing slash is needed because the address and the folder are simply joined.
        Server().Put(Case + QStringLiteral("/CZN/CZN.txt"), Answer);
        ServerAddresses().UpdateServer = Server().Base() + Case + u'/';
    }
    static void InstallFakes(FakeDialogs &Fake)
    {
        // Behaves as a user's choice would: it sets the interval and writes it to the options
        // file, so the next start reads it from there. Fake must outlive the callbacks, as they
        // keep a reference.
        UpdateDialogs().AskInterval = [&Fake] {
            ++Fake.Asked;
            UpdateSettings().Intervall = Fake.IntervalChosen;
            WriteUpdateSettings();
        };
        UpdateDialogs().OfferUpdate = [&Fake](const QString &Version) {
            Fake.Offered << Version;
            return Fake.OfferAnswer;
        };
        UpdateDialogs().EditSettings = [&Fake] { ++Fake.Settings; };
    }
    static QString Stored(const char *Key)
    {
        // The default "<fehlt>" makes a key that was never written differ from one holding an
        // empty value.
        return OptionsFile()->ReadString(QStringLiteral("Update"), QString::fromUtf8(Key),
                                         QStringLiteral("<fehlt>"));
    }
};

TEST(UpdateSearchDue, FollowsTheIntervalAndTheDayOrIsoWeekOfTheLastSearch)
{
    const QDate today(2026, 12, 16); // a Wednesday, ISO week 51
    // 364 days are 52 whole weeks, so this is again a Wednesday, 2025-12-17, also in ISO week 51.
    // A rule comparing week numbers without their year would take it for the current week.
    const QDate sameWeekLastYear = today.addDays(-364);
    ASSERT_EQ(sameWeekLastYear.weekNumber(), today.weekNumber());
    struct Row
    {
        uint8_t Intervall;
        QDate LastSearch;
        bool Due;
        const char *What;
    };
    // Intervals 0 and 1 are due whatever the date, 2 compares the day, 3 compares the ISO week
    // with its year, and 4 and the unknown 5 are not due. The week starts on Monday: the 14th
    // belongs to the week of the 16th, the 13th to the one before.
    const Row rows[] = {
        {0, QDate(), true, "not chosen yet"},
        {0, today, true, "not chosen yet, searched today"},
        {1, today, true, "every start"},
        {2, today, false, "daily, searched today"},
        {2, today.addDays(-1), true, "daily, searched yesterday"},
        {2, QDate(), true, "daily, never searched"},
        {3, today, false, "weekly, searched today"},
        {3, QDate(2026, 12, 14), false, "weekly, searched on this week's Monday"},
        {3, QDate(2026, 12, 13), true, "weekly, searched last Sunday"},
        {3, today.addDays(-7), true, "weekly, searched last week"},
        {3, sameWeekLastYear, true, "weekly, searched in the same week number a year ago"},
        {3, QDate(), true, "weekly, never searched"},
        {4, QDate(), false, "never"},
        {4, QDate(2000, 1, 1), false, "never, long ago"},
        {5, QDate(), false, "unknown interval"},
    };
    for (const Row &r : rows) {
        UpdateSettings().Intervall = r.Intervall;
        UpdateSettings().LastSearch = r.LastSearch;
        EXPECT_EQ(IsUpdateSearchDue(today), r.Due) << r.What;
    }
    // These cases run without the fixture, so they put the global settings back themselves.
    UpdateSettings() = TUpdateSettings();
}

TEST(UpdateSearchDue, TheIsoWeekSpansTheTurnOfTheYear)
{
    // 2026-12-31 (Thursday) and 2027-01-01 (Friday) are both in week 53 of 2026.
    UpdateSettings().Intervall = 3;
    UpdateSettings().LastSearch = QDate(2026, 12, 31);
    EXPECT_FALSE(IsUpdateSearchDue(QDate(2027, 1, 1)));
    // 2027-01-04 is the Monday that starts week 1 of 2027, so a weekly search is due again.
    EXPECT_TRUE(IsUpdateSearchDue(QDate(2027, 1, 4)));
    UpdateSettings() = TUpdateSettings();
}

TEST_F(ProgUpdateTest, SettingsRoundTripWithTheirDefaults)
{
    // The options file is still empty here, so this reads the defaults: the home's download folder
    // with its closing slash, interval 0 for not chosen yet, and no date.
    ReadUpdateSettings();
    EXPECT_EQ(UpdateSettings().DownloadPath, QDir::homePath() + QStringLiteral("/Downloads/"));
    EXPECT_EQ(UpdateSettings().Intervall, 0);
    EXPECT_FALSE(UpdateSettings().LastSearch.isValid());

    UpdateSettings().DownloadPath = QStringLiteral("/tmp/Ablage");
    UpdateSettings().Intervall = 3;
    UpdateSettings().LastSearch = QDate(2026, 2, 3);
    WriteUpdateSettings();
    // Writing adds the closing slash that the path lacked; the setup's file name is later joined
    // directly to it.
    EXPECT_EQ(Stored("DownloadPath"), QStringLiteral("/tmp/Ablage/"));
    EXPECT_EQ(Stored("Intervall"), QStringLiteral("3"));
    EXPECT_EQ(Stored("LastSearch"), QStringLiteral("03.02.2026"));
    // Memory is cleared so that the values checked next can come from the file alone.
    UpdateSettings() = TUpdateSettings();
    ReadUpdateSettings();
    EXPECT_EQ(UpdateSettings().DownloadPath, QStringLiteral("/tmp/Ablage/"));
    EXPECT_EQ(UpdateSettings().Intervall, 3);
    EXPECT_EQ(UpdateSettings().LastSearch, QDate(2026, 2, 3));

    // The interval is held in one byte; an unreadable date means no search yet.
    OptionsFile()->WriteInteger(QStringLiteral("Update"), QStringLiteral("Intervall"), 260);
    OptionsFile()->WriteString(QStringLiteral("Update"), QStringLiteral("LastSearch"),
                               QStringLiteral("gestern"));
    ReadUpdateSettings();
    // 260 - 256 = 4: the low byte is kept, and the value is neither clamped nor refused.
    EXPECT_EQ(UpdateSettings().Intervall, 4);
    EXPECT_FALSE(UpdateSettings().LastSearch.isValid());
}

TEST_F(ProgUpdateTest, TheUpdateFolderFollowsTheServerAddress)
{
    // Undoes the fixture's redirection to the test server, so that the built-in address is seen.
    ResetServerAddresses();
    EXPECT_EQ(DefaultUpdateServer().size(), 24);
    EXPECT_TRUE(DefaultUpdateServer().startsWith(QStringLiteral("https://")));
    EXPECT_EQ(UpdateFolderURL(), DefaultUpdateServer() + QStringLiteral("CZN/"));
    ServerAddresses().UpdateServer = QStringLiteral("http://127.0.0.1:9/x/");
    EXPECT_EQ(UpdateFolderURL(), QStringLiteral("http://127.0.0.1:9/x/CZN/"));
}

TEST_F(ProgUpdateTest, TheVersionAnswerIsReadStrictly)
{
    struct Row
    {
        const char *Answer;
        bool Valid;
        bool Newer;
        const char *Text;
    };
    // Major and minor are compared as whole numbers, not as text or decimals: 4.10 is newer than
    // 4.4 because 10 > 4, 4.04 equals 4.4, and 3.99 is older because the major number decides
    // first. One line break at the end is cut off; a second one, a leading space, a missing part
    // or a number too large for 32 bits makes the answer invalid.
    const Row rows[] = {
        {"4.10\r\n", true, true, "4.10"},
        {"4.4\r\n", true, false, "4.4"},
        {"4.04\n", true, false, "4.04"},
        {"4.03\r\n", true, false, "4.03"},
        {"5.0\r\n", true, true, "5.0"},
        {"3.99\r\n", true, false, "3.99"},
        // Without a line break nothing is cut off.
        {"4.10", true, true, "4.10"},
        {"4.x\r\n", false, false, ""},
        {"4.10\r\n\r\n", false, false, ""},
        {" 4.10\r\n", false, false, ""},
        {"4.\r\n", false, false, ""},
        {"410\r\n", false, false, ""},
        {"99999999999.1\r\n", false, false, ""},
        {"00000000000004.10\r\n", false, false, ""}, // 19 bytes
        {"<html><body>Wartung</body></html>\r\n", false, false, ""},
        {"", false, false, ""},
    };
    int n = 0;
    for (const Row &r : rows) {
        // Each row gets a folder of its own, v0, v1 and so on, so no row can see the answer of
        // another.
        const QString folder = QStringLiteral("v%1").arg(n++);
        ServeVersion(folder, QByteArray(r.Answer));
        UpdateSettings().LastSearch = QDate(2020, 1, 1);
        // The start value shows whether a refused answer leaves the caller's string alone.
        QString answer = QStringLiteral("vorher");
        EXPECT_EQ(CheckForUpdate(4, 4, answer), r.Newer) << r.Answer;
        if (r.Valid) {
            EXPECT_EQ(answer, QString::fromUtf8(r.Text)) << r.Answer;
            // A readable answer counts as a search even when it is not newer, so the date moves in
            // memory and in the file.
            EXPECT_EQ(UpdateSettings().LastSearch, QDate::currentDate()) << r.Answer;
            EXPECT_EQ(Stored("LastSearch"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
        } else {
            EXPECT_EQ(answer, QStringLiteral("vorher")) << r.Answer;
            EXPECT_EQ(UpdateSettings().LastSearch, QDate(2020, 1, 1)) << "kept: " << r.Answer;
        }
    }
}

TEST_F(ProgUpdateTest, TheCheckFollowsRedirectsAndGivesUpOnFailures)
{
    Server().Put(QStringLiteral("CZN/CZN.txt"), "5.0\r\n");
    struct Row
    {
        const char *Base;
        bool Newer;
    };
    // All these rows would find 5.0 if they reached the file put above. Nine in the redirect path
    // still gets there and ten does not, so a change to the limit shows up in one of the two rows.
    const Row rows[] = {
        {"redirect/9/", true},  {"redirect/10/", false}, {"relative/", true},
        {"status/503/", false}, {"plainhttp/", false},
    };
    for (const Row &r : rows) {
        ServerAddresses().UpdateServer = Server().Base() + QString::fromUtf8(r.Base);
        UpdateSettings().LastSearch = QDate(2020, 1, 1);
        QString answer;
        EXPECT_EQ(CheckForUpdate(4, 4, answer), r.Newer) << r.Base;
        // A failed check keeps the old date, so a daily or weekly search stays due and is tried
        // again at the next start.
        EXPECT_EQ(UpdateSettings().LastSearch, r.Newer ? QDate::currentDate() : QDate(2020, 1, 1)) << r.Base;
    }
}

TEST_F(ProgUpdateTest, ASilentServerEndsTheCheckWithinTheShortenedTimeOut)
{
    ServerAddresses().UpdateServer = Server().Base() + QStringLiteral("silent/");
    // The check blocks until the transfer gives up. The bound of 1500 ms below is five times this
    // time-out, which leaves room for a slow machine but not for a much longer wait.
    ServerAddresses().TransferTimeoutMs = 300;
    QElapsedTimer clock;
    clock.start();
    QString answer;
    EXPECT_FALSE(CheckForUpdate(4, 4, answer));
    EXPECT_LT(clock.elapsed(), 1500);
}

// The minor number is padded to two digits in the file name, so version 4, 5 asks for "4.05". The
// byte string is split before the "e" because a hex escape takes in all hex digits after it, and
// "\xDFe" would be read as a single number.
TEST_F(ProgUpdateTest, NotesOfAVersionComeFromTheirFile)
{
    // The notes are Latin-1 text.
    Server().Put(QStringLiteral("n/CZN/CZN-Updates_4.05.txt"), QByteArray("Neu: Gr\xF6\xDF"
                                                                          "e\r\nBehoben: Absturz"));
    ServerAddresses().UpdateServer = Server().Base() + QStringLiteral("n/");
    QString text = QStringLiteral("alt");
    LoadUpdateNotes(4, 5, text);
    EXPECT_EQ(text, QStringLiteral("Neu: Größe\r\nBehoben: Absturz"));
    // No notes are served for 4.06. The text of the version before must not stay in place, so a
    // failed load empties it.
    LoadUpdateNotes(4, 6, text);
    EXPECT_TRUE(text.isEmpty());
    LoadUpdateNotes(-1, 5, text);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(ProgUpdateTest, StartUpDoesNothingWhileTheDialogsAreMissing)
{
    // A newer version and an interval that is due at every start are both in place, so only the
    // missing callbacks can hold the check back.
    ServeVersion(QStringLiteral("s0"), "5.0\r\n");
    OptionsFile()->WriteInteger(QStringLiteral("Update"), QStringLiteral("Intervall"), 1);
    EXPECT_FALSE(RunStartUpdateCheck());
    EXPECT_FALSE(RunUpdateSearch());
    EXPECT_FALSE(UpdateSettings().LastSearch.isValid()) << "no check ran";
}

TEST_F(ProgUpdateTest, StartUpAsksForTheIntervalThenOffersANewerVersion)
{
    FakeDialogs fake;
    InstallFakes(fake);
    ServeVersion(QStringLiteral("s1"), "5.0\r\n");
    fake.OfferAnswer = true;
    // Interval 0 calls AskInterval, which stores 2; with no search yet the daily check is due; 5.0
    // is newer, so OfferUpdate is called and its true becomes the result.
    EXPECT_TRUE(RunStartUpdateCheck()) << "the offer's answer ends the program";
    EXPECT_EQ(fake.Asked, 1);
    EXPECT_EQ(fake.Offered, QStringList{QStringLiteral("5.0")});
    EXPECT_EQ(Stored("Intervall"), QStringLiteral("2"));

    // Chosen and searched today: the next start neither asks nor searches.
    fake.Offered.clear();
    EXPECT_FALSE(RunStartUpdateCheck());
    EXPECT_EQ(fake.Asked, 1);
    EXPECT_TRUE(fake.Offered.isEmpty());
}

TEST_F(ProgUpdateTest, NoOfferWhenTheServerIsNotNewer)
{
    FakeDialogs fake;
    InstallFakes(fake);
    OptionsFile()->WriteInteger(QStringLiteral("Update"), QStringLiteral("Intervall"), 1);
    // 4.04 is not offered here, while the menu case below is offered 4.05. Together they pin the
    // program's own version to 4.4, so both answers must move when that version does.
    ServeVersion(QStringLiteral("s2"), "4.04\r\n");
    EXPECT_FALSE(RunStartUpdateCheck());
    EXPECT_EQ(fake.Asked, 0);
    EXPECT_TRUE(fake.Offered.isEmpty());
    EXPECT_EQ(UpdateSettings().LastSearch, QDate::currentDate()) << "the check itself succeeded";
}

TEST_F(ProgUpdateTest, TheMenuChecksEvenWithIntervalNever)
{
    FakeDialogs fake;
    InstallFakes(fake);
    OptionsFile()->WriteInteger(QStringLiteral("Update"), QStringLiteral("Intervall"), 4);
    ServeVersion(QStringLiteral("s3"), "4.05\r\n");
    EXPECT_FALSE(RunStartUpdateCheck());
    EXPECT_TRUE(fake.Offered.isEmpty()) << "never at start-up";
    // The menu skips the question whether a search is due. The result is false because the fake
    // offer answers false, not because nothing was found.
    EXPECT_FALSE(RunUpdateSearch());
    EXPECT_EQ(fake.Offered, QStringList{QStringLiteral("4.05")});
}

TEST_F(ProgUpdateTest, TheMenuCheckKeepsTheStoredSettingsWhenStartUpDidNotRead)
{
    FakeDialogs fake;
    UpdateDialogs().OfferUpdate = [&fake](const QString &Version) {
        fake.Offered << Version;
        return false;
    };
    OptionsFile()->WriteInteger(QStringLiteral("Update"), QStringLiteral("Intervall"), 3);
    OptionsFile()->WriteString(QStringLiteral("Update"), QStringLiteral("DownloadPath"),
                               QStringLiteral("/tmp/Ablage/"));
    ServeVersion(QStringLiteral("s4"), "4.04\r\n");
    // No start-up check ran, so memory still holds the defaults while the file holds interval 3
    // and a path. A successful check writes the settings back with the new date; unless they are
    // read first, 0 and the default folder would replace the stored ones.
    EXPECT_FALSE(RunUpdateSearch());
    EXPECT_EQ(Stored("Intervall"), QStringLiteral("3"));
    EXPECT_EQ(Stored("DownloadPath"), QStringLiteral("/tmp/Ablage/"));
    EXPECT_EQ(Stored("LastSearch"), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

TEST_F(ProgUpdateTest, TheSetupLandsInTheDownloadFolderAndIsNeverRun)
{
    TFrmStatusWindow status;
    // The global now points to a local window, so it must be set back to null before this test
    // returns.
    SetFrmStatus(&status);
    // The folder does not exist yet, so the download has to create it; its name holds a space on
    // purpose of covering such paths.
    const QString downloads = UpdateEnvironment::Home->filePath(QStringLiteral("Neue Downloads/"));
    UpdateSettings().DownloadPath = downloads;
    const QString marker = UpdateEnvironment::Home->filePath(QStringLiteral("setup-ran"));
    // Run, the file would leave a mark.
    const QByteArray setup = "#!/bin/sh\ntouch '" + marker.toUtf8() + "'\n" + QByteArray(3000, '#');
    Server().Put(QStringLiteral("d/CZN/ZovVisitenkarten_5.00_Setup.exe"), setup);
    ServerAddresses().UpdateServer = Server().Base() + QStringLiteral("d/");
    // A start value that is no size, so a callback that never ran cannot pass for one.
    int64_t announced = -2;
    int64_t received = 0;
    QString shown;
    QString fileName;
    EXPECT_TRUE(DownloadUpdateSetup(
        QStringLiteral("5.00"), fileName, [&](int64_t Bytes) { received = Bytes; },
        [&](int64_t Size) {
            announced = Size;
            // Read while the download is still under way, since the window is hidden again by the
            // time the call returns.
            shown = status.Message();
        }));
    EXPECT_EQ(fileName, QStringLiteral("ZovVisitenkarten_5.00_Setup.exe"));
    EXPECT_EQ(shown, QStringLiteral("Download der Datei \"ZovVisitenkarten_5.00_Setup.exe\" ..."));
    EXPECT_EQ(announced, setup.size());
    EXPECT_EQ(received, setup.size());
    EXPECT_FALSE(status.isVisible());
    QFile file(downloads + fileName);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), setup);
    const QFileDevice::Permissions exec =
        QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    EXPECT_FALSE(file.permissions() & exec);
    // A process started by mistake would need a moment to create the marker, so the check for it
    // waits.
    QTest::qWait(200);
    EXPECT_FALSE(QFileInfo::exists(marker)) << "nothing was started";
    EXPECT_EQ(QDir(downloads).entryList(QDir::Files), QStringList{fileName}) << "no temporary file left";

    // A missing setup leaves nothing behind; a version that is no version is not even asked for.
    EXPECT_FALSE(DownloadUpdateSetup(QStringLiteral("5.01"), fileName, nullptr, nullptr));
    EXPECT_EQ(QDir(downloads).entryList(QDir::Files),
              QStringList{QStringLiteral("ZovVisitenkarten_5.00_Setup.exe")});
    // Path parts, a lone number, an empty text, a trailing space and a line break: the version
    // becomes part of a URL and of a file name, so only digits, one dot and digits get through.
    // The file name comes back empty for each of them.
    for (const char *bad : {"../../5.0", "5.0/x", "5", "", "5.0 ", "5.0\r\n"}) {
        EXPECT_FALSE(DownloadUpdateSetup(QString::fromUtf8(bad), fileName, nullptr, nullptr)) << bad;
        EXPECT_TRUE(fileName.isEmpty()) << bad;
    }
    SetFrmStatus(nullptr);
}

} // namespace
