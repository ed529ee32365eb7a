/*
 * Drives the update dialogs without a user: the offer of a new version, its download, the
 * settings, the first-start question and the search on demand. The environment creates a temporary
 * home, then the application, then a local update server, and all tests share them. The fixture
 * resets options, settings and server addresses for each test and puts hooks in place of message
 * boxes and of opening a folder, so tests read what would have been shown from its lists. Tests
 * call the button handlers directly and then often read the settings back from the options file to
 * see what was really stored.
 */
#include "ProgUpdateDlg.h"

#include "../UpdateServerProcess.h"
#include "CZN_Zentral.h"
#include "DzvCtrl.h"
#include "FormatLabel.h"
#include "MyIniFile.h"
#include "Optionen.h"
#include "ProgUpdate.h"
#include "ProgUpdateEinstDlg.h"
#include "ProgUpdateStartDlg.h"
#include "SelectDirDlg.h"
#include "ServerAddresses.h"
#include "UpdateDlgCommon.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTemporaryDir>
#include <QTcpServer>
#include <QTextBrowser>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

class UpdateDlgEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The home folder must be set before the application object exists, so that paths derived
        // from it lead into the temporary directory and not to the user's own settings.
        Home = std::make_unique<QTemporaryDir>();
        qputenv("HOME", Home->path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", Home->filePath(QStringLiteral("config")).toLocal8Bit());
        // QApplication keeps a reference to argc and uses argv for as long as it lives. Locals
        // would be gone once this method returns, so they are static.
        static int argc = 1;
        static char name[] = "prog-update-dlg-test";
        static char *argv[] = {name, nullptr};
        App = std::make_unique<QApplication>(argc, argv);
        Server = std::make_unique<TUpdateServerProcess>();
    }
    void TearDown() override
    {
        // Taken down in reverse order: the server process object goes while the application still
        // exists, and the home folder goes last.
        Server.reset();
        App.reset();
        Home.reset();
    }
    static inline std::unique_ptr<QTemporaryDir> Home;
    static inline std::unique_ptr<QApplication> App;
    static inline std::unique_ptr<TUpdateServerProcess> Server;
};

// Registered while the program loads, but SetUp runs only when the tests start. The test framework
// takes ownership of the object and deletes it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new UpdateDlgEnvironment);

class ProgUpdateDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The options file is closed before it is deleted and opened again, so each test starts
        // with no stored options.
        CloseOptionsFile();
        QFile::remove(OptionsPath());
        OpenOptionsFile(OptionsPath());
        ResetServerAddresses();
        // The defaults come first, because this assignment would overwrite a download path set
        // earlier.
        UpdateSettings() = TUpdateSettings();
        UpdateSettings().DownloadPath = Downloads.path() + u'/';
        // Titles add up over a test, while the lines are those of the latest message only. A test
        // that repeats an action therefore clears Messages in between.
        UpdateMessageHook = [this](const QString &Title, const QStringList &Lines) {
            Messages << Title;
            MessageLines = Lines;
        };
        OpenFolderHook = [this](const QUrl &Url) { Opened << Url; };
    }
    void TearDown() override
    {
        // The hooks hold this fixture, or locals of a test, by reference and must not outlive
        // them.
        UpdateMessageHook = nullptr;
        OpenFolderHook = nullptr;
        TDlgSelectDirectory::ExecuteHook = nullptr;
        UpdateSettings() = TUpdateSettings();
        ResetServerAddresses();
        CloseOptionsFile();
        QFile::remove(OptionsPath());
        // Undoes the German default that one test sets, which would otherwise change the date
        // texts of later tests.
        QLocale::setDefault(QLocale::c());
    }
    static QString OptionsPath() { return UpdateDlgEnvironment::Home->filePath(QStringLiteral("CZN.opt")); }
    static TUpdateServerProcess &Server() { return *UpdateDlgEnvironment::Server; }

    QTemporaryDir Downloads;
    QStringList Messages;
    QStringList MessageLines;
    QList<QUrl> Opened;
};

TEST(ProgUpdateDlgVersion, OnlyOneDigitPointTwoDigits)
{
    struct Row
    {
        const char *Text;
        bool Ok;
    };
    // The version becomes part of file names on the server and on disk, so the whole text must
    // match: one digit, a point, two digits. Even a trailing line break or a second leading digit
    // is refused.
    for (const Row &r : {Row{"4.06", true}, Row{"0.00", true}, Row{"4.6", false}, Row{"4.05/../../x", false},
                         Row{"14.05", false}, Row{"4.05\n", false}, Row{"4,05", false}, Row{"", false}}) {
        int32_t major = 0;
        int32_t minor = 0;
        EXPECT_EQ(TDlgProgUpdate::IsOfferedVersion(QString::fromLatin1(r.Text), major, minor), r.Ok)
            << r.Text;
    }
}

TEST(ProgUpdateDlgNotes, VersionsCollectedFromTheNewOneDown)
{
    struct Row
    {
        int32_t NewMajor, NewMinor, RunMajor, RunMinor;
        QStringList Missing;
        QStringList Asked;
    };
    // Each row gives the new version, the running one, the versions without notes and those that
    // must be asked for. From 4.06 down to a running 4.04 these are 4.06 and 4.05, the running one
    // left out. From 3.01 the way ends at 3.00 and does not go on into major version 2.
    const Row rows[] = {
        {4, 6, 4, 4, {}, {"4.06", "4.05"}},
        {2, 5, 2, 3, {}, {"2.05", "2.04"}},
        {3, 1, 2, 3, {}, {"3.01", "3.00"}},
        // A version without notes ends the collecting.
        {4, 9, 4, 4, {"4.08"}, {"4.09", "4.08"}},
    };
    for (const Row &r : rows) {
        QStringList asked;
        // The callback stands in for the download and records every request. An empty string means
        // there are no notes: with 4.08 missing, 4.07 is not asked for any more.
        const QString page = TDlgProgUpdate::BuildNotesPage(
            r.NewMajor, r.NewMinor, r.RunMajor, r.RunMinor, [&](int32_t M, int32_t m) {
                const QString v = QString::asprintf("%d.%02d", M, m);
                asked << v;
                return r.Missing.contains(v) ? QString() : QStringLiteral("[%1]").arg(v);
            });
        EXPECT_EQ(asked, r.Asked);
        EXPECT_TRUE(page.startsWith(QStringLiteral("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\"")));
        EXPECT_TRUE(page.endsWith(QStringLiteral("</SPAN></BODY></HTML>")));
        // The notes follow each other directly, newest first. Every row asks for two versions, so
        // both indexes exist.
        if (r.Missing.isEmpty())
            EXPECT_TRUE(page.contains(QStringLiteral("[%1][%2]").arg(r.Asked[0], r.Asked[1])));
    }
}

TEST_F(ProgUpdateDlgTest, OddVersionsShowNothing)
{
    // Nothing here is set up to close a dialog, so both calls have to return false by themselves.
    EXPECT_FALSE(TDlgProgUpdate::Execute(QStringLiteral("4.6")));
    EXPECT_FALSE(TDlgProgUpdate::Execute(QStringLiteral("4.05/../../x")));
}

TEST_F(ProgUpdateDlgTest, TheOfferIsAFormatLabelFilledAnewForEachVersion)
{
    TDlgProgUpdate dlg;
    auto *label = dlg.findChild<TFormatLabel *>(QStringLiteral("FLbVersion"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->Format(), QStringLiteral("Es ist eine neue Version (%s) dieses Programms verfügbar!"));
    // Both versions go through the same dialog. The second would not appear if the first had
    // replaced the format instead of only the displayed text.
    for (const QString &version : {QStringLiteral("4.06"), QStringLiteral("5.01")}) {
        ASSERT_TRUE(dlg.Setup(version));
        EXPECT_EQ(label->text(),
                  QStringLiteral("Es ist eine neue Version (%1) dieses Programms verfügbar!").arg(version));
    }
}

TEST_F(ProgUpdateDlgTest, NotesShownAndTheSetupDownloadedButNeverRun)
{
    ASSERT_TRUE(Server().Running());
    // Has to be set before the notes are loaded, as the dialog takes its address from there.
    ServerAddresses().UpdateServer = Server().Base();
    Server().Put(QStringLiteral("CZN/CZN-Updates_4.06.txt"), "<P>Neu in 4.06</P>");
    Server().Put(QStringLiteral("CZN/CZN-Updates_4.05.txt"), "<P>Neu in 4.05</P>");
    // The offered setup is really a shell script that creates this file, so the file's existence
    // would prove that the download was run.
    const QString marker = Downloads.filePath(QStringLiteral("gelaufen"));
    Server().Put(QStringLiteral("CZN/ZovVisitenkarten_4.06_Setup.exe"),
                 QStringLiteral("#!/bin/sh\ntouch '%1'\n").arg(marker).toUtf8());
    TDlgProgUpdate dlg;
    ASSERT_TRUE(dlg.Setup(QStringLiteral("4.06")));
    EXPECT_EQ(dlg.VersionLabel()->text(),
              QStringLiteral("Es ist eine neue Version (4.06) dieses Programms verfügbar!"));
    dlg.LoadNotes();
    const QString shown = dlg.Browser()->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("Neu in 4.06")));
    EXPECT_TRUE(shown.contains(QStringLiteral("Neu in 4.05")));
    // The first mention of the new version stands before the older notes, so the order on the page
    // is newest first.
    EXPECT_LT(shown.indexOf(QStringLiteral("4.06")), shown.indexOf(QStringLiteral("Neu in 4.05")));
    // A picture of the offer for people to look at, when a folder is named.
    const QString screens = qEnvironmentVariable("ZV_SCREENS_DIR");
    if (!screens.isEmpty()) {
        dlg.show();
        QApplication::processEvents();
        dlg.grab().save(screens + QStringLiteral("/online-update-offer.png"));
        dlg.hide();
    }
    // The click returns only after the download has ended, so the file and the message can be
    // checked straight away.
    dlg.BtnLadenClick();
    const QString file = Downloads.filePath(QStringLiteral("ZovVisitenkarten_4.06_Setup.exe"));
    ASSERT_TRUE(QFileInfo::exists(file));
    // Without the execute permission the file cannot be started directly by accident.
    EXPECT_FALSE(QFileInfo(file).isExecutable());
    EXPECT_EQ(Messages, QStringList{QStringLiteral("Download beendet ...")});
    ASSERT_FALSE(MessageLines.isEmpty());
    EXPECT_EQ(MessageLines[0], QStringLiteral("Der Download der Datei \"ZovVisitenkarten_4.06_Setup.exe\""));
    // The folder is opened once, and it is the folder itself that is shown, not the file in it.
    ASSERT_EQ(Opened.size(), 1);
    EXPECT_EQ(Opened[0], QUrl::fromLocalFile(Downloads.path()));
    // Lets queued events run first, so that a start merely put off would still be noticed.
    QApplication::processEvents();
    EXPECT_FALSE(QFileInfo::exists(marker));
    // A finished download does not count as accepting the dialog. Rejected is also the result of a
    // dialog that was never closed.
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

TEST_F(ProgUpdateDlgTest, FolderChosenInTheOfferStaysWhenCancelled)
{
    QTemporaryDir other;
    // Takes the place of the folder dialog: it hands back the other folder and reports that the
    // user confirmed.
    TDlgSelectDirectory::ExecuteHook = [&](const QString &, const QString &, bool, QString &NewPath) {
        NewPath = other.path();
        return true;
    };
    TDlgProgUpdate dlg;
    ASSERT_TRUE(dlg.Setup(QStringLiteral("4.06")));
    dlg.BtnVerzeichnisClick();
    dlg.reject();
    // The setting carries a closing slash so that file names can be appended, while the label
    // shows the folder without it and with the separators of the system.
    EXPECT_EQ(UpdateSettings().DownloadPath, other.path() + u'/');
    EXPECT_EQ(dlg.FolderLabel()->text(), QDir::toNativeSeparators(other.path()));
    // Reading again replaces the values in memory, so the second check is about what was stored.
    ReadUpdateSettings();
    EXPECT_EQ(UpdateSettings().DownloadPath, other.path() + u'/');
}

TEST_F(ProgUpdateDlgTest, LastSearchTexts)
{
    // The date text follows the default locale, and the expected 13.12.26 is the short German
    // form.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The current day is passed in, so the result does not depend on the clock. An invalid date
    // means no search yet, the two latest days have words of their own, and from two days back the
    // date is shown.
    const QDate today(2026, 12, 15);
    EXPECT_EQ(TDlgProgUpdateEinst::LastSearchText(QDate(), today), QStringLiteral("Noch nie"));
    EXPECT_EQ(TDlgProgUpdateEinst::LastSearchText(today, today), QStringLiteral("Heute"));
    EXPECT_EQ(TDlgProgUpdateEinst::LastSearchText(today.addDays(-1), today), QStringLiteral("Gestern"));
    EXPECT_EQ(TDlgProgUpdateEinst::LastSearchText(today.addDays(-2), today), QStringLiteral("13.12.26"));
}

TEST_F(ProgUpdateDlgTest, SettingsKeepAnUnchosenIntervalAndTakeTheShownFolder)
{
    // An interval of 0 means that none has been chosen yet. Applying the dialog must keep it and
    // not store some preselected entry.
    UpdateSettings().Intervall = 0;
    TDlgProgUpdateEinst dlg;
    dlg.Setup(QDate(2026, 12, 15));
    QTemporaryDir other;
    TDlgSelectDirectory::ExecuteHook = [&](const QString &, const QString &, bool, QString &NewPath) {
        NewPath = other.path();
        return true;
    };
    dlg.BtnVerzeichnisClick();
    EXPECT_EQ(UpdateSettings().DownloadPath, Downloads.path() + u'/'); // only shown so far
    // Only this call takes over the displayed folder. Reading back then shows that it reached the
    // options file and not just memory.
    dlg.Apply();
    ReadUpdateSettings();
    EXPECT_EQ(UpdateSettings().Intervall, 0);
    EXPECT_EQ(UpdateSettings().DownloadPath, other.path() + u'/');
}

TEST_F(ProgUpdateDlgTest, FirstStartQuestionStoresThePreselectedDailySearch)
{
    TDlgProgUpdateStart dlg;
    // Stored without showing the dialog or touching a choice, so the 2 comes from the
    // preselection.
    dlg.Store();
    ReadUpdateSettings();
    EXPECT_EQ(UpdateSettings().Intervall, 2);
}

// A search on demand without network (a closed port here) or with a server that never answers
// says so once the transfer time-out has passed, not after every retry.
TEST_F(ProgUpdateDlgTest, ASearchOnDemandThatReachesNoServerSaysSo)
{
    InstallUpdateDialogs();
    QString closedPort;
    {
        // The system picks a free port for the probe, which gives it up at the end of the block. A
        // later connection to that port is refused because nothing listens there.
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        closedPort = QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
    }
    // One time-out of 400 ms fits well within the 3000 ms allowed below, while a long series of
    // retries would exceed it.
    ServerAddresses().TransferTimeoutMs = 400;
    for (const QString &base : {closedPort, Server().Base() + QStringLiteral("silent/")}) {
        ServerAddresses().UpdateServer = base;
        Messages.clear();
        QElapsedTimer clock;
        clock.start();
        // The search returns false both when no server answers and when there is nothing new, so
        // only the message tells the two apart.
        EXPECT_FALSE(RunUpdateSearch());
        EXPECT_LT(clock.elapsed(), 3000) << base.toStdString();
        EXPECT_EQ(Messages, QStringList{QStringLiteral("Keine Verbindung zum Update-Server!")})
            << base.toStdString();
        EXPECT_TRUE(MessageLines.contains(QStringLiteral("Der Update-Server hat nicht geantwortet.")));
        // A failed search must not be entered as the last one, or the next automatic search would
        // be counted from it.
        EXPECT_FALSE(UpdateSettings().LastSearch.isValid());
    }
    // A server that answers with the running version gets no such message.
    Server().Put(QStringLiteral("aktuell/CZN/CZN.txt"), "4.04\r\n");
    ServerAddresses().UpdateServer = Server().Base() + QStringLiteral("aktuell/");
    Messages.clear();
    EXPECT_FALSE(RunUpdateSearch());
    EXPECT_TRUE(Messages.isEmpty());
    // The installed dialogs are global, so they are taken out again for the tests that follow.
    UpdateDialogs() = TUpdateDialogs();
}

// The "Hilfe" buttons and F1 show the help pages of the offer (245) and of the settings (246).
TEST_F(ProgUpdateDlgTest, TheHelpButtonsAndF1ShowTheirPages)
{
    QTemporaryDir help;
    QDir(help.path()).mkpath(QStringLiteral("hilfe"));
    QFile contexts(help.filePath(QStringLiteral("hilfe/contexts.txt")));
    ASSERT_TRUE(contexts.open(QIODevice::WriteOnly));
    contexts.write("245=update.htm\n246=update-einst.htm\n");
    // Closing puts the table on disk before LoadHtmlHelp reads it.
    contexts.close();
    for (const char *page : {"hilfe/update.htm", "hilfe/update-einst.htm"}) {
        QFile f(help.filePath(QString::fromLatin1(page)));
        // The pages stay empty, as only their names are compared.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    SetHelpFolder(help.path());
    SetApplicationHelpFile(QStringLiteral("hilfe.chm"));
    QStringList shown;
    // The finder returns the function that shows a page. This one notes the file name and reports
    // success, so no help window opens.
    SetHtmlHelpFinder([&]() -> THtmlHelpShow {
        return [&](const QUrl &url) {
            shown << QFileInfo(url.toLocalFile()).fileName();
            return true;
        };
    });
    // Folder, help file and finder all have to be set before this call.
    ASSERT_TRUE(LoadHtmlHelp());
    const auto helpButton = [](QWidget &dlg) {
        for (QPushButton *b : dlg.findChildren<QPushButton *>())
            if (b->text() == QStringLiteral("Hilfe"))
                return b;
        // The cast gives both return statements the same type, which a lambda without a stated
        // return type requires.
        return static_cast<QPushButton *>(nullptr);
    };
    {
        // The inner block destroys both windows before the help is unloaded.
        TDlgProgUpdate offer;
        ASSERT_NE(helpButton(offer), nullptr);
        helpButton(offer)->click();
        TDlgProgUpdateEinst settings;
        ASSERT_NE(helpButton(settings), nullptr);
        helpButton(settings)->click();
        // F1 anywhere in either window asks for the same page.
        QTest::keyClick(helpButton(offer), Qt::Key_F1);
        QTest::keyClick(&settings, Qt::Key_F1);
    }
    // The help settings are global and are reset before the result is checked, so a failed
    // comparison leaves nothing behind for later tests.
    UnloadHtmlHelp();
    SetHtmlHelpFinder(nullptr);
    SetHelpFolder({});
    SetApplicationHelpFile({});
    // Two clicks and two F1 presses give four entries in the order of the calls, offer before
    // settings each time.
    EXPECT_EQ(shown, QStringList({QStringLiteral("update.htm"), QStringLiteral("update-einst.htm"),
                                  QStringLiteral("update.htm"), QStringLiteral("update-einst.htm")}));
}

TEST(SelectDirectoryStart, FallsBackToTheNearestExistingParent)
{
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("a/b")));
    // An existing folder is returned as it is, only without its closing slash.
    EXPECT_EQ(TDlgSelectDirectory::StartFolder(dir.filePath(QStringLiteral("a/b/"))),
              dir.filePath(QStringLiteral("a/b")));
    // Neither a/x/y nor a/x exists, so the search climbs two levels and stops at a.
    EXPECT_EQ(TDlgSelectDirectory::StartFolder(dir.filePath(QStringLiteral("a/x/y"))),
              dir.filePath(QStringLiteral("a")));
}

} // namespace
