// The undo and redo commands of the main window on a running window: their states and hints,
// a step of each family undone and redone through the commands, and the selection they leave.

#include "CZN_Main.h"
#include "MainWindowTestSupport.h"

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
// The program's services below a home folder of its own, with one fake printer.
class MainWindowEnvironment : public ::testing::Environment
{
public:
    // googletest runs this once before the first test, so the tests of this program share one
    // session and one fake printer.
    void SetUp() override
    {
        FSession = std::make_unique<MainWindowSession>("main-undo-test");
        InstallFakePrinter(true);
    }
    // The session ends here explicitly, while main is still running, and not when googletest
    // deletes the environment object.
    void TearDown() override { FSession.reset(); }

private:
    std::unique_ptr<MainWindowSession> FSession;
};

// The registration happens during static initialisation, before main starts the tests. googletest
// owns the object from then on, so nothing here may delete it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment);

// Takes the selection the commands hand over.
class SelectionHelper : public TEditHelper
{
public:
    int32_t SelCount() const override { return static_cast<int32_t>(Added.size()); }
    void ClearSelBuffer() override { Added.clear(); }
    // The order of the calls is kept, which the grouping test relies on when it compares Added[0]
    // and Added[1] with its members.
    void AddSelBuffer(TFeldBasis *Feld, bool DoClear) override
    {
        if (DoClear)
            Added.clear();
        Added.push_back(Feld);
    }
    // Borrowed pointers: the fields belong to their layer, so an entry may be read only as long as
    // its field exists.
    std::vector<TFeldBasis *> Added;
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
        // The window goes first, while the helper is still registered, so a call made during its
        // destruction finds a live object. The helper is unregistered next, because it dies with
        // the fixture.
        FWindow.reset();
        SetEditHelper(nullptr);
        // The options file is closed before it is removed, since some platforms refuse to delete
        // an open file. Without the removal the next test would start with this test's options.
        CloseOptionsFile();
        QFile::remove(OptionsFileName());
        ResetEditState();
    }

    TFrmMain &Start()
    {
        // The answerer lives only until Start returns, so it does not meddle with windows that a
        // test's own commands open.
        ModalAnswerer answerer(true);
        FWindow = std::make_unique<TFrmMain>();
        // Waits at most 400 times 10 ms, about 4 s, and keeps the event loop running meanwhile so
        // that the start stages can proceed.
        for (int i = 0; i < 400 && !FWindow->StartStagesDone(); ++i)
            QTest::qWait(10);
        // An EXPECT, because the ASSERT macros need a function that returns void.
        EXPECT_TRUE(FWindow->StartStagesDone());
        return *FWindow;
    }
    // Start must have run before, since FWindow is dereferenced here.
    QAction *Act(const char *Name) const { return FWindow->Action(QString::fromUtf8(Name)); }

    // An area on the front card, on top of the active layer.
    TFeldBasis *Area(float X, float Y)
    {
        TCZNFelder *felder = GetFelder();
        std::unique_ptr<TFeldBasis> owned = felder->CreateFeld(FeldTypeID(ftFlaeche));
        owned->SetBereich(GetLayout()->GetBereich(0));
        owned->ChangeWinRect(X, Y, 200, 100);
        // The plain pointer is taken before the move empties owned. The layer owns the field
        // afterwards. Adding it this way records no undo step, which is why the first test calls
        // AddUndoNew itself.
        TFeldBasis *feld = owned.get();
        GetAktLayers()->AktLayer()->AddFeld(std::move(owned), nullptr);
        return feld;
    }

    // Declared before the window, so it is destroyed after it even without TearDown.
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
    // The field is looked up by its number later, because feld must not be used once undo has
    // taken the field out of the list.
    const int32_t id = feld->ID();
    UndoRedo().AddUndoNew(QStringLiteral("neu"), feld, true);
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_EQ(undo->toolTip(), FeldTypName(ftFlaeche) + QStringLiteral(" neu"));
    // Cleared so that the true expected below can come only from the undo.
    LayoutModified = false;

    // The history held this single step, so undo is used up and redo becomes available.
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
    // The delete command being enabled shows that the restored selection has reached the other
    // commands too.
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

    // No step was recorded by hand: the one undone here comes from TFeldGruppe::Create.
    Act("AcEditUndo")->trigger();
    EXPECT_EQ(GetFelder()->Find(groupID), nullptr);
    // An ASSERT, since the two index accesses below would otherwise read past the end.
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
    // The step has to be recorded before the spacing changes, because undo brings back the state
    // it noted.
    UndoRedo().AddUndoGrid(seite->SeitenID(), gitter, true);
    const float spacing = gitter->GitterX();
    gitter->SetGitterX(spacing + 25);
    Act("AcEditUndo")->trigger();
    EXPECT_EQ(gitter->GitterX(), spacing);
    // The new spacing was never recorded by the test, so the undo itself must have kept it for
    // this redo.
    Act("AcEditRedo")->trigger();
    EXPECT_EQ(gitter->GitterX(), spacing + 25);

    TFuehrungslinien *linien = seite->FLinien();
    linien->SetSichtbar(true);
    // The counts are compared with this one, so guide lines already on the page do not matter.
    const int32_t before = linien->Count();
    linien->CreateNewLine(seite->SeitenID(), 200, 200, 90);
    // Unlike the grid, a new guide line records its own step, and its hint carries no field type
    // name.
    EXPECT_EQ(Act("AcEditUndo")->toolTip(), QStringLiteral("Neue Führungslinie"));
    Act("AcEditUndo")->trigger();
    EXPECT_EQ(linien->Count(), before);
    Act("AcEditRedo")->trigger();
    EXPECT_EQ(linien->Count(), before + 1);
}

} // namespace
