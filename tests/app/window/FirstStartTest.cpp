// The program's first start in a fresh home, and the update, data folder and about entries of the
// main window. One home for the whole program: the first test finds it empty.

#include "CZN_Main.h"
#include "MainWindowTestSupport.h"

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "../UpdateServerProcess.h"
#include "CZN_VisiBlattInfos.h"
#include "ControlsStartup.h"
#include "DataComboBox.h"
#include "DocumentServices.h"
#include "EditServices.h"
#include "EditState.h"
#include "FakePrintDevice.h"
#include "MyGDIPOBJ.h"
#include "LayoutFile.h"
#include "LayoutWindow.h"
#include "MainLayoutFile.h"
#include "MyIniFile.h"
#include "MyTabCtrls.h"
#include "Optionen.h"
#include "ProgUpdate.h"
#include "ProgUpdateStartDlg.h"
#include "ServerAddresses.h"
#include "ServiceSteps.h"
#include "Zentral.h"
#include "ZentralStartup.h"
#include "ZovPrinters.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QLocale>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <map>
#include <memory>

namespace {

class FirstStartEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The screen of a newcomer's computer.
        Session = std::make_unique<MainWindowSession>("first-start-test", QSize(1600, 1000));
        InstallFakePrinter(true);
        Server = std::make_unique<TUpdateServerProcess>();
    }
    void TearDown() override
    {
        Server.reset();
        Session.reset();
    }
    static inline std::unique_ptr<MainWindowSession> Session;
    static inline std::unique_ptr<TUpdateServerProcess> Server;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FirstStartEnvironment);

// With ZV_SCREENSHOT_DIR set (a run on a real display), the screen as it is now.
void Screenshot(const char *Name)
{
    const QString folder = qEnvironmentVariable("ZV_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QTest::qWait(150);
    if (QScreen *screen = QGuiApplication::primaryScreen())
        screen->grabWindow(0).save(QDir(folder).filePath(QString::fromUtf8(Name)));
}

// Answers the modal windows of a start while it lives: named windows by their handler, the sheet
// dialog with "Standard", the welcome window with its preset, message dialogs with their first
// button. Notes the titles of the message dialogs.
class StartAnswerer
{
public:
    StartAnswerer()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Answer(); });
        FTimer.start(5);
    }
    std::map<QString, std::function<void(QWidget *)>> Handlers;
    QStringList Seen;

private:
    void Answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible() || FBusy)
            return;
        FBusy = true;
        Seen << modal->objectName();
        if (const auto it = Handlers.find(modal->objectName()); it != Handlers.end()) {
            const auto handler = it->second;
            Handlers.erase(it);
            handler(modal);
        } else if (auto *list = modal->findChild<TMyListBox *>(QStringLiteral("LBVisiBlaetter"))) {
            auto *makers = modal->findChild<TDataComboBox *>(QStringLiteral("CBHersteller"));
            for (int32_t i = 0; i < KartenPool().Count(); ++i)
                if (KartenPool().Items(i)->Bezeichnung() == QStringLiteral("Standard")) {
                    makers->SetData(KartenPool().Items(i)->Hersteller());
                    makers->OnChange();
                    break;
                }
            const QList<QListWidgetItem *> found =
                list->findItems(QStringLiteral("Standard"), Qt::MatchExactly);
            if (!found.isEmpty())
                list->setCurrentItem(found.front());
            modal->findChild<QPushButton *>(QStringLiteral("BtnUebernehmen"))->click();
        } else if (auto *start = modal->findChild<QPushButton *>(QStringLiteral("BtnStarten"))) {
            start->click();
        } else if (const std::vector<QPushButton *> buttons = ButtonsOf(modal); !buttons.empty()) {
            Seen.last() = modal->windowTitle();
            buttons.front()->click();
        } else {
            modal->close();
        }
        FBusy = false;
    }

    QTimer FTimer;
    bool FBusy = false;
};

QPushButton *Button(QWidget *Form, const char *Name)
{
    auto *b = Form->findChild<QPushButton *>(QString::fromUtf8(Name));
    EXPECT_NE(b, nullptr) << Name;
    return b;
}

QAction *MenuItem(QWidget &Window, const char *Caption)
{
    for (QAction *a : Window.findChildren<QAction *>())
        if (a->text() == QString::fromUtf8(Caption))
            return a;
    ADD_FAILURE() << "no menu item " << Caption;
    return nullptr;
}

class FirstStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        SetEditHelper(&FEditHelper);
        UpdateDialogs() = TUpdateDialogs();
        ResetServerAddresses();
        ServerAddresses().UpdateServer = Server().Base() + QStringLiteral("start/");
        Server().Put(QStringLiteral("start/CZN/CZN.txt"), "4.05\r\n");
        ForgetUpdateAnswers();
    }
    void TearDown() override
    {
        FWindow.reset();
        SetEditHelper(nullptr);
        UpdateDialogs() = TUpdateDialogs();
        ResetServerAddresses();
        CloseOptionsFile();
        ResetEditState();
    }
    static TUpdateServerProcess &Server() { return *FirstStartEnvironment::Server; }
    // The home is the whole program's: a test before may have answered the update question and
    // searched today, which a later start then rightly does not ask or search again.
    static void ForgetUpdateAnswers()
    {
        if (!QFileInfo::exists(OptionsFileName()))
            return;
        TMyMemIniFile options(OptionsFileName());
        options.EraseSection(QStringLiteral("Update"));
        ASSERT_TRUE(options.UpdateFile());
    }
    static QString Home(const char *Name)
    {
        return QDir(FirstStartEnvironment::Session->HomePath()).filePath(QString::fromUtf8(Name));
    }

    TFrmMain &Start(StartAnswerer &Answerer)
    {
        FWindow = std::make_unique<TFrmMain>();
        for (int i = 0; i < 1000 && !FWindow->StartStagesDone(); ++i)
            QTest::qWait(10);
        EXPECT_TRUE(FWindow->StartStagesDone());
        (void)Answerer;
        return *FWindow;
    }

    // Starts as the program does, inside the application's event loop, and answers how the loop
    // ended: StillRunning when the window came and the program went on running after it.
    static constexpr int StillRunning = 77;
    static constexpr int GaveUp = 78;
    int RunStart(StartAnswerer &Answerer)
    {
        (void)Answerer;
        FWindow = std::make_unique<TFrmMain>();
        int shownRounds = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            if (!FWindow->StartStagesDone() || !FWindow->isVisible())
                return;
            // A few more rounds of events: an end of the program on its way comes in these.
            if (++shownRounds == 5)
                QCoreApplication::exit(StillRunning);
        });
        watch.start(10);
        QTimer guard;
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(GaveUp); });
        guard.start(120000);
        return QApplication::exec();
    }

    TEditHelper FEditHelper;
    std::unique_ptr<TFrmMain> FWindow;
};

// Runs first: the home is still empty.
TEST_F(FirstStart, ANewcomerIsAskedForTheDataFolderAndGetsItsFolders)
{
    ASSERT_TRUE(Server().Running());
    const QString chosen = Home("Meine Visitenkarten");
    ASSERT_FALSE(QFileInfo::exists(Optionen().RootPath.isEmpty() ? DefaultRootPath() : Optionen().RootPath));
    // A newcomer's computer: no printer, and the update question comes in a window of its own.
    InstallFakePrinter(false);
    UpdateDialogs().AskInterval = [] { TDlgProgUpdateStart::Execute(); };
    UpdateDialogs().OfferUpdate = [](const QString &) { return false; };
    StartAnswerer answerer;
    bool intervalAsked = false;
    answerer.Handlers[QStringLiteral("DlgProgUpdateStart")] = [&](QWidget *form) {
        intervalAsked = true;
        auto *box = form->findChild<QDialogButtonBox *>();
        ASSERT_NE(box, nullptr);
        box->button(QDialogButtonBox::Ok)->click();
    };
    bool asked = false;
    answerer.Handlers[QStringLiteral("DlgDatenVerzeichnis")] = [&](QWidget *form) {
        asked = true;
        Screenshot("update-1-datenordner-frage.png");
        auto *box = new QTimer;
        box->setInterval(5);
        QObject::connect(box, &QTimer::timeout, [box, chosen] {
            QWidget *input = QApplication::activeModalWidget();
            if (!input || input->objectName() != QStringLiteral("DlgForm"))
                return;
            box->stop();
            box->deleteLater();
            auto *edit = input->findChild<QLineEdit *>(QStringLiteral("Edit"));
            edit->selectAll();
            QTest::keyClicks(edit, chosen);
            Screenshot("update-2-neuer-ordner.png");
            Button(input, "BtnOK")->click();
        });
        box->start();
        Button(form, "BtnNeu")->click();
        Screenshot("update-3-neuer-ordner-gewaehlt.png");
        Button(form, "BtnOK")->click();
    };
    // Every question answered, the program goes on into its window.
    EXPECT_EQ(RunStart(answerer), StillRunning);
    TFrmMain &w = *FWindow;
    EXPECT_TRUE(asked);
    // Unless this computer has a printer of its own.
    if (!w.PrinterFound()) {
        EXPECT_TRUE(answerer.Seen.contains(QStringLiteral("Kein Drucker gefunden!")));
    }
    // The question's preset, a daily search, is what the user confirmed.
    EXPECT_TRUE(intervalAsked);
    EXPECT_EQ(UpdateSettings().Intervall, 2);
    EXPECT_EQ(Optionen().RootPath, chosen + u'/');
    for (const char *folder : {"Daten", "Bilder", "Grafik", "Layouts", "Export"})
        EXPECT_TRUE(QFileInfo(chosen + u'/' + QString::fromUtf8(folder)).isDir()) << folder;
    ASSERT_NE(OptionsFile(), nullptr);
    EXPECT_EQ(OptionsFile()->ReadString(QStringLiteral("Main"), QStringLiteral("RootPath"), QString()),
              chosen + u'/');
    EXPECT_FALSE(QFileInfo::exists(DefaultRootPath())) << "the proposal was made and not chosen";
    EXPECT_TRUE(w.isVisible());
    // Nothing stored yet: the window fills most of the screen, centred on it.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(screen, QRect(0, 0, 1600, 1000));
    EXPECT_EQ(w.size(), QSize(1440, 900));
    EXPECT_LE((w.frameGeometry().center() - screen.center()).manhattanLength(), 40)
        << w.frameGeometry().x() << ", " << w.frameGeometry().y();

    // The about box.
    Screenshot("update-4-hauptfenster.png");
    QString caption;
    QString version;
    answerer.Handlers[QStringLiteral("FrmInfobox")] = [&](QWidget *box) {
        caption = box->windowTitle();
        if (auto *label = box->findChild<QLabel *>(QStringLiteral("LbVersion")))
            version = label->text();
        Screenshot("update-5-infobox.png");
        Button(box, "BtnOK")->click();
    };
    QAction *info = MenuItem(w, "Inf&o");
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isEnabled());
    info->trigger();
    EXPECT_EQ(caption, QStringLiteral("Zovan`s Visitenkarten 4.04"));
    EXPECT_EQ(version, QStringLiteral("Version 4.04"));

    // A second start finds the folder and does not ask; the placement the user gave the window
    // since wins over the first start's.
    InstallFakePrinter(true);
    FWindow.reset();
    CloseOptionsFile();
    {
        TMyMemIniFile options(OptionsFileName());
        EXPECT_EQ(options.ReadInteger(QStringLiteral("FrmMain"), QStringLiteral("WinWidth"), 0), 1440);
        options.WriteInteger(QStringLiteral("FrmMain"), QStringLiteral("WinLeft"), 120);
        options.WriteInteger(QStringLiteral("FrmMain"), QStringLiteral("WinTop"), 90);
        options.WriteInteger(QStringLiteral("FrmMain"), QStringLiteral("WinWidth"), 1100);
        options.WriteInteger(QStringLiteral("FrmMain"), QStringLiteral("WinHeight"), 700);
        ASSERT_TRUE(options.UpdateFile());
    }
    StartAnswerer again;
    TFrmMain &second = Start(again);
    EXPECT_FALSE(again.Seen.contains(QStringLiteral("DlgDatenVerzeichnis")));
    EXPECT_EQ(Optionen().RootPath, chosen + u'/');
    EXPECT_EQ(second.geometry(), QRect(120, 90, 1100, 700));
}

// Each choice of the welcome window goes on into the main window; only "Beenden" ends.
TEST_F(FirstStart, EveryWelcomeChoiceGoesOnIntoTheWindow)
{
    // A layout of the user's, the last one used.
    {
        StartAnswerer answerer;
        ASSERT_EQ(RunStart(answerer), StillRunning);
        QString message;
        ASSERT_TRUE(SaveLayoutFile(LayoutsFolder() + QStringLiteral("Zuletzt"), false, message))
            << message.toStdString();
        AddToHistory(LayoutsFolder() + QStringLiteral("Zuletzt"), LayoutsFolder());
        FWindow.reset();
        CloseOptionsFile();
    }
    const QString file = LayoutsFolder() + QStringLiteral("Zuletzt.bzr");
    ServerAddresses().ContentServer = Server().Base() + QStringLiteral("keine-vorlagen/");
    const auto fileDialog = LayoutFileDialog;
    LayoutFileDialog = [file](QWidget *, const TLayoutFileDialog &) { return file; };
    struct Case
    {
        const char *Choice;
        const char *LayoutName;
    };
    const Case cases[] = {
        {"RBLastLayout", "Zuletzt"},
        {"RBOldLayout", "Zuletzt"},
        {"RBNewLayout", ""},
        {"RBNeuVorlage", ""},
    };
    for (const Case &c : cases) {
        StartAnswerer answerer;
        bool welcomed = false;
        answerer.Handlers[QStringLiteral("FrmWillkommen")] = [&](QWidget *form) {
            welcomed = true;
            auto *choice = form->findChild<QRadioButton *>(QString::fromUtf8(c.Choice));
            ASSERT_NE(choice, nullptr);
            EXPECT_TRUE(choice->isEnabled()) << c.Choice;
            choice->click();
        };
        EXPECT_EQ(RunStart(answerer), StillRunning) << c.Choice;
        EXPECT_TRUE(welcomed) << c.Choice;
        EXPECT_EQ(LayoutName, QString::fromUtf8(c.LayoutName)) << c.Choice;
        EXPECT_FALSE(answerer.Seen.contains(QStringLiteral("Fehler in Layout-Datei!"))) << c.Choice;
        FWindow.reset();
        CloseOptionsFile();
    }
    LayoutFileDialog = fileDialog;

    // "Beenden" ends the program before its window comes.
    StartAnswerer answerer;
    answerer.Handlers[QStringLiteral("FrmWillkommen")] = [](QWidget *form) {
        Button(form, "BtnBeenden")->click();
    };
    EXPECT_EQ(RunStart(answerer), 0);
    EXPECT_TRUE(FWindow->EndedAtStart());
    EXPECT_FALSE(FWindow->isVisible());
}

// Cancelling the open dialog that the welcome window's choice brings up still starts the program:
// its window shows the empty sheet that asks for one, and the user goes on from there.
TEST_F(FirstStart, ACancelledOpenFromTheWelcomeWindowShowsTheSheetThatAsksForOne)
{
    const auto fileDialog = LayoutFileDialog;
    int asked = 0;
    LayoutFileDialog = [&asked](QWidget *, const TLayoutFileDialog &) {
        ++asked;
        return QString();
    };
    StartAnswerer answerer;
    answerer.Handlers[QStringLiteral("FrmWillkommen")] = [](QWidget *form) {
        form->findChild<QRadioButton *>(QStringLiteral("RBOldLayout"))->click();
    };
    ASSERT_EQ(RunStart(answerer), StillRunning);
    EXPECT_EQ(asked, 1);
    TFrmMain &w = *FWindow;
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(answerer.Seen.contains(QStringLiteral("Schwerer Programm-Fehler")));
    const auto emptySheet = [&w] {
        EXPECT_EQ(w.Tabs()->count(), 0);
        EXPECT_TRUE(LayoutName.isEmpty());
        EXPECT_FALSE(w.Action(QStringLiteral("AcDateiSpeichern"))->isEnabled());
        EXPECT_FALSE(w.Action(QStringLiteral("AcFelderText"))->isEnabled());
        EXPECT_TRUE(w.Action(QStringLiteral("AcLayoutBlatt"))->isEnabled());
        EXPECT_TRUE(w.Action(QStringLiteral("AcDateiOeffnen"))->isEnabled());
    };
    emptySheet();
    // Opening once more and cancelling again changes nothing.
    w.Action(QStringLiteral("AcDateiOeffnen"))->trigger();
    EXPECT_EQ(asked, 2);
    emptySheet();
    // A click on the sheet asks for one, and the card is there to be designed.
    w.LayoutWindow()->OnClick();
    EXPECT_EQ(w.Tabs()->count(), 2);
    EXPECT_TRUE(w.Action(QStringLiteral("AcDateiSpeichern"))->isEnabled());
    EXPECT_TRUE(w.Action(QStringLiteral("AcFelderText"))->isEnabled());
    EXPECT_FALSE(answerer.Seen.contains(QStringLiteral("Schwerer Programm-Fehler")));
    LayoutFileDialog = fileDialog;
}

TEST_F(FirstStart, WithoutUpdateDialogsTheUpdateEntriesAreOff)
{
    StartAnswerer answerer;
    TFrmMain &w = Start(answerer);
    EXPECT_FALSE(MenuItem(w, "Nach Updates suchen ...")->isEnabled());
    EXPECT_FALSE(MenuItem(w, "Update-Einstellungen ...")->isEnabled());
}

TEST_F(FirstStart, StartUpAsksForTheIntervalAndOffersTheNewerVersion)
{
    int32_t asked = 0;
    QStringList offered;
    int32_t settings = 0;
    UpdateDialogs().AskInterval = [&] {
        ++asked;
        UpdateSettings().Intervall = 2;
        WriteUpdateSettings();
    };
    UpdateDialogs().OfferUpdate = [&](const QString &Version) {
        offered << Version;
        return false;
    };
    UpdateDialogs().EditSettings = [&] { ++settings; };
    StartAnswerer answerer;
    TFrmMain &w = Start(answerer);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(offered, QStringList{QStringLiteral("4.05")});

    QAction *search = MenuItem(w, "Nach Updates suchen ...");
    QAction *einst = MenuItem(w, "Update-Einstellungen ...");
    ASSERT_TRUE(search && einst);
    EXPECT_TRUE(search->isEnabled());
    EXPECT_TRUE(einst->isEnabled());
    // The menu searches whatever the interval says.
    UpdateSettings().Intervall = 4;
    WriteUpdateSettings();
    search->trigger();
    EXPECT_EQ(offered, (QStringList{QStringLiteral("4.05"), QStringLiteral("4.05")}));
    einst->trigger();
    EXPECT_EQ(settings, 1);
}

} // namespace
