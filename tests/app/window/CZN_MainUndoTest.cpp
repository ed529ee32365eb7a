// The undo and redo commands of the main window on a running window: their states and hints,
// a step of each family undone and redone through the commands, and the selection they leave.

#include "CZN_Main.h"

#include "FeldGruppe.h"
#include "Hilfslinien.h"

#include "../../document/FieldListTestSupport.h"
#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "CZN_Zentral.h"
#include "ControlsStartup.h"
#include "DataComboBox.h"
#include "DocumentServices.h"
#include "EditServices.h"
#include "EditState.h"
#include "FakePrintDevice.h"
#include "FeldFlaeche.h"
#include "Fuellungen.h"
#include "FelderBasis.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"
#include "MyGDIPOBJ.h"
#include "Optionen.h"
#include "Preview.h"
#include "ServiceSteps.h"
#include "Zentral.h"
#include "ZentralStartup.h"
#include "ZovPrinters.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>
#include <stdexcept>

namespace {

// The fake printer, or none: then the platform's printers count.
void InstallFakePrinter(bool WithPrinter)
{
    auto device = std::make_unique<FakePrintDevice>();
    if (WithPrinter) {
        device->Add(QStringLiteral("Laser")).Dpi = 50;
        device->Default = QStringLiteral("Laser");
    }
    try {
        SetThePrinter(std::make_unique<TPrinter>(std::move(device)));
    } catch (const std::exception &) {
        SetThePrinter(nullptr);
    }
}

// The program's services below a home folder of its own, with one fake printer.
class MainWindowEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FHome = std::make_unique<QTemporaryDir>();
        qputenv("HOME", FHome->path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", FHome->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", FHome->filePath(QStringLiteral("config")).toLocal8Bit());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "main-window-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        StartGdiplus();
        std::vector<TServiceStep> steps = DocumentServiceSteps();
        steps.emplace_back(InitControls, DoneControls);
        steps.emplace_back(InitZentral, DoneZentral);
        FSteps = std::make_unique<TServiceSteps>(steps);
        InstallFakePrinter(true);
    }
    void TearDown() override
    {
        SetThePrinter(nullptr);
        FSteps.reset();
        StopGdiplus();
        FApp.reset();
        FHome.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> FHome;
    std::unique_ptr<QApplication> FApp;
    std::unique_ptr<TServiceSteps> FSteps;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment);

// Takes the selection the commands hand over.
class SelectionHelper : public TEditHelper
{
public:
    int32_t SelCount() const override { return static_cast<int32_t>(Added.size()); }
    void ClearSelBuffer() override { Added.clear(); }
    void AddSelBuffer(TFeldBasis *Feld, bool DoClear) override
    {
        if (DoClear)
            Added.clear();
        Added.push_back(Feld);
    }
    std::vector<TFeldBasis *> Added;
};

// Answers every modal window while it lives: the sheet dialog chooses "Standard" (or is
// cancelled), message dialogs take their first button. Notes the titles.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(bool ChooseSheet) : FChooseSheet(ChooseSheet)
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Answer(); });
        FTimer.start(5);
    }
    QStringList Titles;
    int32_t SheetDialogs = 0;
    int32_t Welcomes = 0;

private:
    void Answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *list = modal->findChild<TMyListBox *>(QStringLiteral("LBVisiBlaetter"))) {
            ++SheetDialogs;
            if (FChooseSheet) {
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
            } else {
                modal->findChild<QPushButton *>(QStringLiteral("BtnVerwerfen"))->click();
            }
            return;
        }
        // The welcome window starts with its preset choice.
        if (auto *start = modal->findChild<QPushButton *>(QStringLiteral("BtnStarten"))) {
            ++Welcomes;
            start->click();
            return;
        }
        Titles << modal->windowTitle();
        const std::vector<QPushButton *> buttons = ButtonsOf(modal);
        if (!buttons.empty()) {
            buttons.front()->click();
            return;
        }
        for (QPushButton *button : modal->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("&Übernehmen")) {
                button->click();
                return;
            }
        modal->close();
    }

    bool FChooseSheet;
    QTimer FTimer;
};

class MainUndo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        SetEditHelper(&FEditHelper);
    }
    void TearDown() override
    {
        FWindow.reset();
        SetEditHelper(nullptr);
        CloseOptionsFile();
        QFile::remove(OptionsFileName());
        ResetEditState();
    }

    TFrmMain &Start()
    {
        ModalAnswerer answerer(true);
        FWindow = std::make_unique<TFrmMain>();
        for (int i = 0; i < 400 && !FWindow->StartStagesDone(); ++i)
            QTest::qWait(10);
        EXPECT_TRUE(FWindow->StartStagesDone());
        return *FWindow;
    }
    QAction *Act(const char *Name) const { return FWindow->Action(QString::fromUtf8(Name)); }

    // An area on the front card, on top of the active layer.
    TFeldBasis *Area(float X, float Y)
    {
        TCZNFelder *felder = GetFelder();
        std::unique_ptr<TFeldBasis> owned = felder->CreateFeld(FeldTypeID(ftFlaeche));
        owned->SetBereich(GetLayout()->GetBereich(0));
        owned->ChangeWinRect(X, Y, 200, 100);
        TFeldBasis *feld = owned.get();
        GetAktLayers()->AktLayer()->AddFeld(std::move(owned), nullptr);
        return feld;
    }

    SelectionHelper FEditHelper;
    std::unique_ptr<TFrmMain> FWindow;
};

TEST_F(MainUndo, CommandsFollowTheHistoryAndNameItsSteps)
{
    Start();
    QAction *undo = Act("AcEditUndo");
    QAction *redo = Act("AcEditRedo");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_EQ(undo->toolTip(), QStringLiteral("Rückgängig"));
    EXPECT_EQ(redo->toolTip(), QStringLiteral("Wiederholen"));
    EXPECT_EQ(UndoRedo().MaxUndo(), 100);

    TFeldBasis *feld = Area(100, 80);
    const int32_t id = feld->ID();
    UndoRedo().AddUndoNew(QStringLiteral("neu"), feld, true);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(), FeldTypName(ftFlaeche) + QStringLiteral(" neu"));
    LayoutModified = false;

    undo->trigger();
    EXPECT_EQ(GetFelder()->Find(id), nullptr);
    EXPECT_EQ(AktFeld, nullptr);
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_TRUE(LayoutModified);

    redo->trigger();
    TFeldBasis *back = GetFelder()->Find(id);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(AktFeld, back);
    EXPECT_TRUE(back->Selected());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(Act("AcEditDelete")->isEnabled());
}

TEST_F(MainUndo, UndoingAGroupingSelectsTheFormerMembers)
{
    Start();
    TFeldBasis *a = Area(100, 80);
    TFeldBasis *b = Area(400, 80);
    const std::vector<int32_t> ids{a->ID(), b->ID()};
    TFeldGruppe *g = TFeldGruppe::Create({a, b});
    ASSERT_NE(g, nullptr);
    const int32_t groupID = g->ID();
    AktFeld = g;
    g->SetSelected(true);

    Act("AcEditUndo")->trigger();
    EXPECT_EQ(GetFelder()->Find(groupID), nullptr);
    ASSERT_EQ(FEditHelper.Added.size(), 2u);
    EXPECT_EQ(FEditHelper.Added[0]->ID(), ids[0]);
    EXPECT_EQ(FEditHelper.Added[1]->ID(), ids[1]);
    ASSERT_NE(AktFeld, nullptr);
    EXPECT_EQ(AktFeld->ID(), ids[0]);

    Act("AcEditRedo")->trigger();
    ASSERT_NE(AktFeld, nullptr);
    EXPECT_EQ(AktFeld->ID(), groupID);
    EXPECT_TRUE(AktFeld->Selected());
}

TEST_F(MainUndo, GridAndGuideLineStepsThroughTheCommands)
{
    Start();
    TLayoutSeite *seite = GetLayout()->Vorderseite();
    TGitter *gitter = seite->Gitter();
    UndoRedo().AddUndoGrid(seite->SeitenID(), gitter, true);
    const float spacing = gitter->GitterX();
    gitter->SetGitterX(spacing + 25);
    Act("AcEditUndo")->trigger();
    EXPECT_EQ(gitter->GitterX(), spacing);
    Act("AcEditRedo")->trigger();
    EXPECT_EQ(gitter->GitterX(), spacing + 25);

    TFuehrungslinien *linien = seite->FLinien();
    linien->SetSichtbar(true);
    const int32_t before = linien->Count();
    linien->CreateNewLine(seite->SeitenID(), 200, 200, 90);
    EXPECT_EQ(Act("AcEditUndo")->toolTip(), QStringLiteral("Neue Führungslinie"));
    Act("AcEditUndo")->trigger();
    EXPECT_EQ(linien->Count(), before);
    Act("AcEditRedo")->trigger();
    EXPECT_EQ(linien->Count(), before + 1);
}

} // namespace
