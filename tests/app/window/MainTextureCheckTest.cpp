// What a newcomer meets in the main window against the local content server: a new texture
// package offered at start, installed from "Verwaltung", and the data folder moved from "&Extras".

#include "CZN_Main.h"
#include "MainWindowTestSupport.h"

#include "../../exchange/ContentServerProcess.h"
#include "EditState.h"
#include "Fuellungen.h"
#include "GPTextureStuff.h"
#include "HTTPClientStuff.h"
#include "MainDataFolder.h"
#include "Optionen.h"
#include "SelectDirDlg.h"
#include "ServerAddresses.h"
#include "TextureDownloadDlg.h"
#include "ZipBytes.h"
#include "Zentral.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the real main window through one long newcomer scenario against a content server process.
// The environment keeps the application session and that server alive for the whole program.
// Before the test body, the fixture fills the server with one texture package and directs the
// program's addresses to it. The body then opens the window, installs the package from the menu
// and moves the data folder, reading the results from the program's global state. Modal windows
// are answered by timers or callbacks that must be in place before the action that opens them.
class MainTextureEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Session = std::make_unique<MainWindowSession>("main-texture-test");
        // The session takes the printer away itself when it is destroyed, so TearDown has no step
        // for it.
        InstallFakePrinter(true);
        Server = std::make_unique<TContentServerProcess>();
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the server object goes while the application object still
        // exists.
        Server.reset();
        Session.reset();
    }
    static inline std::unique_ptr<MainWindowSession> Session;
    static inline std::unique_ptr<TContentServerProcess> Server;
};

// Registered during static initialisation, before the tests run; the test framework takes
// ownership of the object.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new MainTextureEnvironment);

// Compares the full text, including any "&" and the trailing dots, and looks only one level below
// the menu bar. Gives nullptr when nothing matches, so callers check before use.
QAction *MenuItem(QMainWindow &Window, const QString &Menu, const QString &Item)
{
    for (QAction *top : Window.menuBar()->actions())
        if (top->menu() && top->text() == Menu)
            for (QAction *a : top->menu()->actions())
                if (a->text() == Item)
                    return a;
    return nullptr;
}

// Grabs for the record when ZV_SCREENS names a folder.
void SaveMainScreen(QWidget *Widget, const char *Name)
{
    const QString folder = qEnvironmentVariable("ZV_SCREENS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    Widget->grab().save(folder + u'/' + QString::fromUtf8(Name) + QStringLiteral(".png"));
}

class MainTextureCheck : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        // The package "Wellen" is three files: an entry below texture, and its text and archive
        // below texturen.
        Server().Put(QStringLiteral("texture/Wellen.txt"), "1");
        Server().Put(QStringLiteral("texturen/Wellen.txt"), "Blaue Wellen");
        Server().Put(QStringLiteral("texturen/Wellen.zip"),
                     ZipBuild({ZipEntry("wellenblau.png", TinyPng(6, 6, 0, 0, 255), true)}));
        // Must be set before the window is created, because its start stages already look for new
        // packages.
        ServerAddresses().ContentServer = Server().Base();
        ServerAddresses().ContentTimeoutMs = 1500;
        ServerAddresses().ContentTotalLimitMs = 4000;
        SetTextureServer(&HTTPClient());
        DoneTextureDownload();
    }
    void TearDown() override
    {
        // The hook refers to a local string of the test body, which is gone by now.
        TDlgSelectDirectory::ExecuteHook = nullptr;
        Window.reset();
        DoneTextureDownload();
        SetTextureServer(nullptr);
        ResetServerAddresses();
        CloseOptionsFile();
        QFile::remove(OptionsFileName());
        QDir(UserFillPatternFolder()).removeRecursively();
        ResetEditState();
    }
    static TContentServerProcess &Server() { return *MainTextureEnvironment::Server; }

    std::unique_ptr<TFrmMain> Window;
};

TEST_F(MainTextureCheck, NewcomerIsOfferedThePackageInstallsItAndMovesTheDataFolder)
{
    {
        // The question is answered "Ja"; the dialog itself is closed unused.
        ModalAnswerer answerer(true);
        Window = std::make_unique<TFrmMain>();
        // At most 400 waits of 10 ms, about 4 seconds; each wait runs the event loop, which the
        // answerer's timer needs too.
        for (int i = 0; i < 400 && !Window->StartStagesDone(); ++i)
            QTest::qWait(10);
        ASSERT_TRUE(Window->StartStagesDone());
        EXPECT_TRUE(answerer.Titles.contains(QStringLiteral("Neue Füllmuster gefunden!")))
            << answerer.Titles.join(u'|').toStdString();
    }

    QAction *download = MenuItem(*Window, QStringLiteral("Verwaltung"), QStringLiteral("Download: Füllmuster ..."));
    ASSERT_NE(download, nullptr);
    ASSERT_TRUE(download->isEnabled());
    QStringList checked;
    WhenShown([&checked](QWidget *form) {
        auto *dialog = dynamic_cast<TDlgTextureDownload *>(form);
        // A failed ASSERT here leaves only the lambda; checked then stays empty and the comparison
        // after the trigger fails as well.
        ASSERT_NE(dialog, nullptr);
        for (int i = 0; i < dialog->CLBTexturen()->count(); ++i)
            if (dialog->CLBTexturen()->item(i)->checkState() == Qt::Checked)
                checked << dialog->CLBTexturen()->item(i)->text();
        SaveMainScreen(dialog, "menu-texture-download");
        dialog->BtnDownload()->click();
    });
    download->trigger();
    EXPECT_EQ(checked, QStringList{QStringLiteral("Wellen")});
    // The texture is found under its file name in the archive without ".png".
    EXPECT_NE(TextureLibrary()->FindTexture(QStringLiteral("wellenblau")), NoTexture());

    QAction *move = MenuItem(*Window, QStringLiteral("&Extras"), QStringLiteral("&Standard-Verzeichnis verschieben ..."));
    ASSERT_NE(move, nullptr);
    ASSERT_TRUE(move->isEnabled());
    QTemporaryDir target;
    const QString newRoot = target.filePath(QStringLiteral("Visitenkarten"));
    // Stands in for the folder dialog: fills in the new path and returns true, as if the user had
    // confirmed.
    TDlgSelectDirectory::ExecuteHook = [&newRoot](const QString &, const QString &, bool, QString &NewPath) {
        NewPath = newRoot;
        return true;
    };
    QString closing;
    WhenShown([&closing](QWidget *form) {
        // Noted before the click, since the form may be gone afterwards.
        closing = form->windowTitle();
        SaveMainScreen(form, "data-folder-moved");
        ButtonsOf(form).front()->click();
    });
    move->trigger();
    EXPECT_EQ(closing, QStringLiteral("Standard-Verzeichnis verschieben ..."));
    // The root path is stored with a closing slash, which newRoot lacks.
    EXPECT_EQ(Optionen().RootPath, newRoot + u'/');
    EXPECT_EQ(LayoutsFolder(), newRoot + QStringLiteral("/Layouts/"));
    EXPECT_TRUE(QFileInfo(newRoot + QStringLiteral("/Daten")).isDir());
}

} // namespace
