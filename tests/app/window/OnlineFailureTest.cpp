// The program against its online servers when they fail: a server gone (nobody listening), one
// that closes the connection without an answer or stalls in the middle of it, one that answers
// with an error page, with bytes that mean nothing, with a web page or with half its answer. Each
// command then shows one German message, takes nothing as done, and does the same job once the
// server answers again.

#include "../../app/UpdateServerProcess.h"
#include "../../exchange/ui/GalleryCatalogueBytes.h"
#include "../../exchange/ui/OnlineDialogTestSupport.h"
#include "BilderGalerie.h"
#include "BilderGalerieDlg.h"
#include "FileTestSupport.h"
#include "Fuellungen.h"
#include "FullDisk.h"
#include "GPTextureStuff.h"
#include "HTTPClientStuff.h"
#include "MainWindowTestSupport.h"
#include "MyIniFile.h"
#include "Optionen.h"
#include "ProgUpdate.h"
#include "ProgUpdateDlg.h"
#include "ServerAddresses.h"
#include "Stream.h"
#include "TextureDownloadDlg.h"
#include "UpdateDlgCommon.h"
#include "Vorlagen.h"
#include "VorlagenDlg.h"
#include "ZipBytes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

namespace {

class OnlineFailureEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Session = std::make_unique<MainWindowSession>("online-failure-test");
        Content = std::make_unique<TContentServerProcess>();
        Update = std::make_unique<TUpdateServerProcess>();
    }
    void TearDown() override
    {
        Update.reset();
        Content.reset();
        Session.reset();
    }
    static inline std::unique_ptr<MainWindowSession> Session;
    static inline std::unique_ptr<TContentServerProcess> Content;
    static inline std::unique_ptr<TUpdateServerProcess> Update;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new OnlineFailureEnvironment);

TContentServerProcess &Content()
{
    return *OnlineFailureEnvironment::Content;
}

TUpdateServerProcess &Update()
{
    return *OnlineFailureEnvironment::Update;
}

// An address on this computer where nobody listens: a server switched off before the program
// asks, or gone since it last answered.
QString GoneServer()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost))
        return QString();
    return QStringLiteral("http://127.0.0.1:%1/").arg(probe.serverPort());
}

// How a server fails: Fault is the word its fault file names (empty: the server is gone).
struct TServerFault
{
    const char *Name;
    const char *Fault;
};

const TServerFault ServerFaults[] = {
    {"weg", ""},           {"schliesst", "close"}, {"haengt", "stall"},          {"Fehlerseite", "error"},
    {"Unsinn", "garbage"}, {"Webseite", "html"},   {"abgebrochen", "truncated"},
};

// A message takes its first button; a chooser that opens instead is cancelled, so that a failure
// which shows the chooser is seen in the titles rather than waiting for ever.
bool AnswerAnything(QWidget *Modal)
{
    return ClickButton(Modal, 1) || ClickNamed(Modal, "BtnAbbrechen");
}

// The chooser once it shows: the lines of its list are noted into Lines, then it is closed
// without a choice.
TModalScript::TStep NoteListAndClose(QStringList &Lines)
{
    return [&Lines](QWidget *m) {
        auto *list = m->findChild<QListWidget *>();
        if (!list)
            return false;
        for (int i = 0; i < list->count(); ++i)
            Lines << list->item(i)->text();
        QMetaObject::invokeMethod(
            m, [m] { static_cast<QDialog *>(m)->reject(); }, Qt::QueuedConnection);
        return true;
    };
}

class OnlineFailure : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Content().Running()) << "the content server did not start";
        ASSERT_TRUE(Update().Running()) << "the update server did not start";
        ASSERT_TRUE(Home.isValid());
        OpenOptionsFile(Home.filePath(QStringLiteral("CZN.opt")));
        Optionen() = TOptionen();
        Optionen().InternetConfirm = false;
        Previous = &FrmStatus();
        SetFrmStatus(&Status);
        Heal();
    }
    void TearDown() override
    {
        Heal();
        FreeVorlagen();
        FreeBilderGalerie();
        DoneTextureDownload();
        SetTextureServer(nullptr);
        UpdateMessageHook = nullptr;
        OpenFolderHook = nullptr;
        UpdateDialogs() = TUpdateDialogs();
        UpdateSettings() = TUpdateSettings();
        SetFrmStatus(Previous);
        Optionen() = TOptionen();
        ResetServerAddresses();
        CloseOptionsFile();
    }
    // Both servers answer again, with short time-outs for what still goes wrong.
    static void Heal()
    {
        Content().Remove(QStringLiteral("fault.txt"));
        Update().Remove(QStringLiteral("fault.txt"));
        ServerAddresses().ContentServer = Content().Base();
        ServerAddresses().UpdateServer = Update().Base();
        ServerAddresses().ContentTimeoutMs = 1500;
        ServerAddresses().ContentTotalLimitMs = 4000;
        ServerAddresses().TransferTimeoutMs = 1500;
    }
    // Makes the server fail as F says; Scope limits a content-server fault to one of its commands,
    // so that the connection check before it still passes.
    static void Break(const TServerFault &F, QString &Address, TPythonServerProcess &Server,
                      const char *Scope = "")
    {
        if (!*F.Fault) {
            Address = GoneServer();
            return;
        }
        QByteArray fault(F.Fault);
        if (*Scope)
            fault += QByteArray(" ") + Scope;
        Server.Put(QStringLiteral("fault.txt"), fault);
    }

    QTemporaryDir Home;
    TRecordingStatus Status;
    TFrmStatus *Previous = nullptr;
};

// "Visitenkarten-Vorlage auswählen ...": the template catalogue is asked for after the connection
// check. A list that does not arrive whole is not kept as the catalogue for the run.
TEST_F(OnlineFailure, TheTemplateCatalogue)
{
    Content().Put(QStringLiteral("vorlagen/CZN/A:rger gru:n/Blau Welle.jpg"), PngBytes(90, 50, Qt::blue));
    Content().Put(QStringLiteral("vorlagen/CZN/A:rger gru:n/Blau Welle.bzr"), QByteArray("layout bytes"));
    const auto run = [] {
        TMemoryStream stream;
        QString name;
        return ExecuteVorlagenDlg(QStringLiteral("Visitenkarten-Vorlage auswählen:"),
                                  QStringLiteral("Kategorien:"), stream, name);
    };
    for (const TServerFault &f : ServerFaults) {
        SCOPED_TRACE(f.Name);
        Break(f, ServerAddresses().ContentServer, Content(), "dirlist");
        TModalScript failing{AnswerAnything};
        EXPECT_FALSE(run());
        EXPECT_TRUE(failing.Done());
        EXPECT_EQ(failing.Titles, QStringList{QStringLiteral("Keine Verbindung!")});
        EXPECT_EQ(VorlagenInfos(), nullptr) << "no catalogue is kept from a failed list";
        EXPECT_FALSE(Status.Visible);

        Heal();
        QStringList categories;
        TModalScript back{NoteListAndClose(categories)};
        EXPECT_FALSE(run());
        EXPECT_TRUE(back.Done());
        EXPECT_EQ(categories, QStringList{QStringLiteral("Ärger grün (1)")});
        FreeVorlagen();
    }
}

// "Galerie" in the picture dialog: the gallery catalogue is fetched after the connection check.
// One that does not arrive is not taken as an empty gallery for the run.
TEST_F(OnlineFailure, TheGalleryCatalogue)
{
    Optionen().GalerieConfirm = false;
    Content().Put(QStringLiteral("galerie/katalog.xrc"), Katalog(QStringLiteral("XRMKAT"), 1));
    for (const TServerFault &f : ServerFaults) {
        SCOPED_TRACE(f.Name);
        Break(f, ServerAddresses().ContentServer, Content(), "katalog.xrc");
        std::unique_ptr<TMemoryStream> stream;
        QString thema, bild;
        TModalScript failing{AnswerAnything};
        EXPECT_FALSE(ExecuteBilderGalerieDlg(stream, thema, bild));
        EXPECT_TRUE(failing.Done());
        EXPECT_EQ(failing.Titles.size(), 1);
        EXPECT_EQ(BilderInfos(), nullptr) << "no catalogue is kept from a failed download";
        EXPECT_FALSE(Status.Visible);

        Heal();
        QStringList themes;
        TModalScript back{NoteListAndClose(themes)};
        EXPECT_FALSE(ExecuteBilderGalerieDlg(stream, thema, bild));
        EXPECT_TRUE(back.Done());
        EXPECT_EQ(themes.size(), 2);
        FreeBilderGalerie();
    }
}

// "Download: Füllmuster ...": the list of packages on the server.
TEST_F(OnlineFailure, TheTexturePackageList)
{
    SetTextureServer(&HTTPClient());
    QDir(UserFillPatternFolder()).removeRecursively();
    Content().Put(QStringLiteral("texture/Holz.txt"), "1");
    Content().Put(QStringLiteral("texturen/Holz.txt"), "Kacheln");
    Content().Put(QStringLiteral("texturen/Holz.zip"),
                  ZipBuild({ZipEntry("a.png", TinyPng(8, 8, 0, 0, 255), true)}));
    for (const TServerFault &f : ServerFaults) {
        SCOPED_TRACE(f.Name);
        Break(f, ServerAddresses().ContentServer, Content(), "textfiles");
        DoneTextureDownload();
        TModalScript failing{AnswerAnything};
        EXPECT_FALSE(TDlgTextureDownload::Execute(false));
        EXPECT_TRUE(failing.Done());
        EXPECT_EQ(failing.Titles, QStringList{QStringLiteral("Keine Verbindung!")});

        Heal();
        DoneTextureDownload();
        QStringList listed;
        TModalScript back{NoteListAndClose(listed)};
        EXPECT_FALSE(TDlgTextureDownload::Execute(false));
        EXPECT_EQ(listed, QStringList{QStringLiteral("Holz")});
    }
    QDir(UserFillPatternFolder()).removeRecursively();
}

class UpdateFailure : public OnlineFailure
{
protected:
    void SetUp() override
    {
        OnlineFailure::SetUp();
        ASSERT_TRUE(Downloads.isValid());
        UpdateSettings().DownloadPath = Downloads.path() + u'/';
        UpdateMessageHook = [this](const QString &Title, const QStringList &Lines) {
            Messages << Title;
            MessageLines = Lines;
        };
        OpenFolderHook = [](const QUrl &) {};
    }
    QStringList DownloadedFiles() const
    {
        return QDir(Downloads.path()).entryList(QDir::Files | QDir::Hidden);
    }

    QTemporaryDir Downloads;
    QStringList Messages;
    QStringList MessageLines;
};

// "Nach Updates suchen ...": a search that could not ask the server says so and is not taken as
// the day's search; asked again once the server answers, it offers the newer version.
TEST_F(UpdateFailure, TheSearchOnDemand)
{
    Update().Put(QStringLiteral("CZN/CZN.txt"), "4.05\r\n");
    InstallUpdateDialogs();
    QStringList offered;
    UpdateDialogs().OfferUpdate = [&offered](const QString &Version) {
        offered << Version;
        return false;
    };
    for (const TServerFault &f : ServerFaults) {
        SCOPED_TRACE(f.Name);
        Break(f, ServerAddresses().UpdateServer, Update());
        ServerAddresses().TransferTimeoutMs = 400;
        Messages.clear();
        offered.clear();
        UpdateSettings().LastSearch = QDate();
        WriteUpdateSettings();
        EXPECT_FALSE(RunUpdateSearch());
        EXPECT_EQ(Messages, QStringList{QStringLiteral("Keine Verbindung zum Update-Server!")});
        EXPECT_TRUE(offered.isEmpty());
        EXPECT_FALSE(UpdateSettings().LastSearch.isValid());

        Heal();
        Messages.clear();
        EXPECT_FALSE(RunUpdateSearch());
        EXPECT_TRUE(Messages.isEmpty());
        EXPECT_EQ(offered, QStringList{QStringLiteral("4.05")});
        EXPECT_EQ(UpdateSettings().LastSearch, QDate::currentDate());
    }
}

// "Update laden ...": a setup that does not arrive whole, from a failing server or into a folder
// that cannot take it, says so and leaves no file; the offer stays, and the same click later
// brings the file.
TEST_F(UpdateFailure, TheSetupDownload)
{
    const QByteArray setup = QByteArray("#!/bin/sh\nexit 0\n") + QByteArray(6000, '#');
    Update().Put(QStringLiteral("CZN/ZovVisitenkarten_4.05_Setup.exe"), setup);
    const QString file = Downloads.filePath(QStringLiteral("ZovVisitenkarten_4.05_Setup.exe"));
    const auto expectFailure = [&](const char *Why) {
        EXPECT_EQ(Messages, QStringList{QStringLiteral("Fehler beim Download!")}) << Why;
        EXPECT_EQ(MessageLines.value(0),
                  QStringLiteral("Der Download wurde vorzeitig mit folgender Meldung beendet:"));
        EXPECT_FALSE(MessageLines.value(2).isEmpty()) << "the message says why";
        EXPECT_TRUE(DownloadedFiles().isEmpty()) << Why;
        EXPECT_FALSE(Status.Visible);
    };
    const auto expectDone = [&](const char *Why) {
        EXPECT_EQ(Messages, QStringList{QStringLiteral("Download beendet ...")}) << Why;
        EXPECT_EQ(FileBytes(file), setup) << Why;
        QFile::remove(file);
    };
    for (const TServerFault &f : ServerFaults) {
        SCOPED_TRACE(f.Name);
        TDlgProgUpdate dialog;
        ASSERT_TRUE(dialog.Setup(QStringLiteral("4.05")));
        Break(f, ServerAddresses().UpdateServer, Update());
        ServerAddresses().TransferTimeoutMs = 400;
        Messages.clear();
        dialog.BtnLadenClick();
        // Bytes of no known kind under the file's name cannot be told from a setup program.
        if (std::string_view(f.Fault) == "garbage")
            EXPECT_EQ(Messages, QStringList{QStringLiteral("Download beendet ...")});
        else
            expectFailure(f.Name);
        QFile::remove(file);

        Heal();
        Messages.clear();
        dialog.BtnLadenClick();
        expectDone(f.Name);
    }

    // The download folder is a path below a file, or the disk fills up on the way.
    TDlgProgUpdate dialog;
    ASSERT_TRUE(dialog.Setup(QStringLiteral("4.05")));
    const QString blocker = Home.filePath(QStringLiteral("eine Datei"));
    PutFile(blocker, "kein Ordner");
    UpdateSettings().DownloadPath = blocker + QStringLiteral("/Downloads/");
    Messages.clear();
    dialog.BtnLadenClick();
    expectFailure("folder below a file");
    UpdateSettings().DownloadPath = Downloads.path() + u'/';
    {
        const TFullDisk full(1024);
        ASSERT_TRUE(full.Valid());
        Messages.clear();
        dialog.BtnLadenClick();
    }
    expectFailure("full disk");
    Messages.clear();
    dialog.BtnLadenClick();
    expectDone("again");
}

} // namespace
