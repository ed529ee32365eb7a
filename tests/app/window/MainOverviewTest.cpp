// The object overview docked in the running main window, its layer steps walked by the undo
// command, and the grid and guide-line commands with their dialogs.

#include "CZN_Main.h"
#include "MainWindowTestSupport.h"

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "EditServices.h"
#include "EditState.h"
#include "EigenschaftenFra.h"
#include "FeldFlaeche.h"
#include "FeldInspektor.h"
#include "FieldProps.h"
#include "FieldPropsPanel.h"
#include "FraLayer.h"
#include "../overview/CountingLayerPanel.h"
#include "Frame_Schrift.h"
#include "FuehrungslinienDlg.h"
#include "GitterlinienDlg.h"
#include "Hilfslinien.h"
#include "ImageButtons.h"
#include "Layers.h"
#include "LayoutFile.h"
#include "LayoutSeite.h"
#include "MainLayoutFile.h"
#include "ModalTestSupport.h"
#include "MyButtonControls.h"
#include "MyIniFile.h"
#include "NumInput.h"
#include "Optionen.h"
#include "Zentral.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDockWidget>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

class MainOverviewEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FSession = std::make_unique<MainWindowSession>("main-overview-test");
        InstallFakePrinter(true);
    }
    void TearDown() override { FSession.reset(); }

private:
    std::unique_ptr<MainWindowSession> FSession;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new MainOverviewEnvironment);

class MainOverview : public ::testing::Test
{
protected:
    void SetUp() override { ResetEditState(); }
    void TearDown() override
    {
        FWindow.reset();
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
    // The window started and shown, the overview on its "Ebenen" tab.
    TFeldInspektorWindow *ShowLayerTab()
    {
        TFrmMain &w = Start();
        w.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
        TFeldInspektorWindow *overview = Overview();
        overview->PageControl1->setCurrentWidget(overview->TSEbenen);
        return overview;
    }
    QAction *Act(const char *Name) const { return FWindow->Action(QString::fromUtf8(Name)); }
    TFeldInspektorWindow *Overview() const { return FWindow->findChild<TFeldInspektorWindow *>(); }
    // The names of the layer panels shown, top first.
    std::vector<QString> PanelNames() const
    {
        // The box stacks the panels in its layout's order, the top layer first.
        std::vector<QString> names;
        QLayout *box = Overview()->SBEbenen->widget()->layout();
        for (int i = 0; i < box->count(); ++i)
            if (auto *panel = qobject_cast<TFraLayerPanel *>(box->itemAt(i)->widget()))
                names.push_back(panel->TxtName->text());
        return names;
    }

    std::unique_ptr<TFrmMain> FWindow;
};

} // namespace

TEST_F(MainOverview, TheDockedOverviewShowsThePagesLayersAndItsStepsAreUndone)
{
    TFrmMain &w = Start();
    TFeldInspektorWindow *overview = Overview();
    ASSERT_NE(overview, nullptr);
    auto *dock = qobject_cast<QDockWidget *>(overview->parentWidget());
    ASSERT_NE(dock, nullptr);
    EXPECT_FALSE(dock->features() & QDockWidget::DockWidgetClosable);
    EXPECT_EQ(dock->windowTitle(), QStringLiteral("Ebenen"));
    EXPECT_EQ(PanelNames(), (std::vector<QString>{"Standard"}));
    EXPECT_FALSE(overview->BtnLayerDel->isEnabled());

    overview->BtnLayerNew->click();
    EXPECT_EQ(PanelNames(), (std::vector<QString>{"Ebene 1", "Standard"}));
    EXPECT_TRUE(overview->BtnLayerDel->isEnabled());
    ASSERT_TRUE(Act("AcEditUndo")->isEnabled());
    EXPECT_EQ(Act("AcEditUndo")->toolTip(), QStringLiteral("Ebene \"Ebene 1\" neu"));
    ASSERT_TRUE(w.RunAction(QStringLiteral("AcEditUndo")));
    EXPECT_EQ(PanelNames(), (std::vector<QString>{"Standard"}));
    EXPECT_FALSE(overview->BtnLayerDel->isEnabled());
    ASSERT_TRUE(w.RunAction(QStringLiteral("AcEditRedo")));
    EXPECT_EQ(PanelNames(), (std::vector<QString>{"Ebene 1", "Standard"}));
    EXPECT_EQ(GetAktLayer()->Name(), QStringLiteral("Ebene 1"));
    if (const QString dir = qEnvironmentVariable("ZV_SCREENS"); !dir.isEmpty()) {
        w.show();
        QApplication::processEvents();
        w.grab().save(dir + QStringLiteral("/main-window-overview.png"));
    }
}

TEST_F(MainOverview, TheGridCommandStoresTheDialogsValuesWithOneStep)
{
    TFrmMain &w = Start();
    ASSERT_NE(AktGitter, nullptr);
    const float before = AktGitter->GitterX();
    LayoutModified = false;
    WhenShown([](QWidget *Modal) {
        auto *dialog = qobject_cast<TDlgGitterlinien *>(Modal);
        ASSERT_NE(dialog, nullptr);
        dialog->FIGitterX->SetValue(12);
        dialog->BtnUebernehmen->click();
    });
    ASSERT_TRUE(w.RunAction(QStringLiteral("AcGitterBearbeiten")));
    EXPECT_EQ(AktGitter->GitterX(), 120.0f);
    EXPECT_TRUE(LayoutModified);
    EXPECT_EQ(Act("AcEditUndo")->toolTip(), QStringLiteral("Gitterlinien/Raster verändert"));
    ASSERT_TRUE(w.RunAction(QStringLiteral("AcEditUndo")));
    EXPECT_EQ(AktGitter->GitterX(), before);
}

TEST_F(MainOverview, TheGuideLineCommandIsOnInTheCardViewAndAddsALine)
{
    TFrmMain &w = Start();
    ASSERT_TRUE(Act("AcFLinienBearbeiten")->isEnabled());
    TFuehrungslinien *linien = GetLayout()->Vorderseite()->FLinien();
    ASSERT_FALSE(linien->HatLinien());
    WhenShown([](QWidget *Modal) {
        auto *dialog = qobject_cast<TDlgFuehrungslinien *>(Modal);
        ASSERT_NE(dialog, nullptr);
        dialog->BtnLinieNeu->click();
        dialog->BtnLineYes->click();
        dialog->BtnUebernehmen->click();
    });
    ASSERT_TRUE(w.RunAction(QStringLiteral("AcFLinienBearbeiten")));
    EXPECT_EQ(linien->Count(), 1);
    EXPECT_TRUE(Act("AcFLinienAnzeigen")->isChecked());
    EXPECT_EQ(Act("AcEditUndo")->toolTip(), QStringLiteral("Führungslinien verändert"));
    ASSERT_TRUE(w.RunAction(QStringLiteral("AcEditUndo")));
    EXPECT_EQ(linien->Count(), 0);
}

// At start the property panel's font section names the card area as the dialogs do, also in the
// window of a second start.
TEST_F(MainOverview, ThePanelsFontSectionNamesTheCard)
{
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        // As at the program's start: the frame's own captions.
        FraSchriftCaptions() = TFraSchriftCaptions();
        FWindow.reset();
        Start();
        auto *props = dynamic_cast<TFieldPropsPanel *>(&FieldPropsView());
        ASSERT_NE(props, nullptr);
        auto *schrift = qobject_cast<TFraSchrift *>(props->Frame(QStringLiteral("FraSchrift")));
        ASSERT_NE(schrift, nullptr);
        EXPECT_EQ(schrift->RBFontParent->text(), QStringLiteral("wie V-Karte"));
        EXPECT_EQ(schrift->BtnBereich->Caption(), QStringLiteral("Übernehme V-Kartenschrift"));
    }
}

// A double click reaches a widget as press, release, double-click event and release; the first
// press selects the field, and the window's answer refreshes the layer list before the second
// click comes. A double click on an unselected line opens that line's field dialog at once: on one
// line, then on another of the same layer, then on a line of the layer that is not active.
TEST_F(MainOverview, ADoubleClickOnAnUnselectedLayerLineOpensThatFieldsDialog)
{
    TFeldInspektorWindow *overview = ShowLayerTab();
    TLayer *standard = GetAktLayer();
    ASSERT_NE(standard, nullptr);
    overview->BtnLayerNew->click();
    TLayer *ebene1 = GetAktLayer();
    ASSERT_NE(ebene1, standard);
    const std::pair<TLayer *, float> places[] = {{ebene1, 100}, {ebene1, 250}, {standard, 400}};
    for (const auto &[layer, x] : places)
        AddWindowArea(layer, x, 100, x + 100, 200);
    QApplication::processEvents();
    const struct
    {
        TLayer *Layer;
        int Row;
    } cases[] = {{ebene1, 0}, {ebene1, 1}, {standard, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE((c.Layer->Name() + QStringLiteral(" %1").arg(c.Row)).toStdString());
        auto *panel = dynamic_cast<TFraLayerPanel *>(c.Layer->Frame());
        ASSERT_NE(panel, nullptr);
        ASSERT_GT(panel->LBFelder->count(), c.Row);
        ASSERT_FALSE(panel->LBFelder->item(c.Row)->isSelected());
        TFeldBasis *const wanted = panel->TFraLayer::LBFelder().Feld(c.Row);
        TFeldBasis *edited = nullptr;
        int shown = 0;
        modaltest::WhenModal<QDialog>(
            [&](QDialog *Dlg) {
                ++shown;
                edited = AktFeld;
                Dlg->reject();
            },
            400);
        QWidget *viewport = panel->LBFelder->viewport();
        const QPoint at = panel->LBFelder->visualItemRect(panel->LBFelder->item(c.Row)).center();
        QTest::mousePress(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        QApplication::processEvents();
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, at);
        for (int i = 0; i < 100 && shown == 0; ++i)
            QTest::qWait(10);
        EXPECT_EQ(shown, 1);
        EXPECT_EQ(edited, wanted);
        EXPECT_EQ(GetAktLayer(), c.Layer);
        QApplication::processEvents();
    }
}

// A field selected on one layer, then another layer activated by a click on its panel: nothing is
// selected any more, so the commands on the selection are off and the current-object box is empty.
TEST_F(MainOverview, ActivatingAnotherLayerEmptiesTheSelectionAndTurnsItsCommandsOff)
{
    TFeldInspektorWindow *overview = ShowLayerTab();
    TFrmMain &w = *FWindow;
    TLayer *standard = GetAktLayer();
    overview->BtnLayerNew->click();
    TLayer *ebene1 = GetAktLayer();
    ASSERT_NE(ebene1, standard);
    TFeldBasis *feld = AddWindowArea(ebene1, 100, 100, 200, 100);
    QApplication::processEvents();

    w.LWPreviewLayoutMouseDown(Qt::LeftButton, {}, 200, 150);
    w.LWPreviewLayoutMouseUp(Qt::LeftButton, {}, 200, 150);
    ASSERT_EQ(AktFeld, feld);
    const char *commands[] = {"AcEditCut", "AcEditCopy", "AcEditDelete", "AcFelderEigenschaft", "AcPosBereichLeft"};
    for (const char *name : commands)
        ASSERT_TRUE(Act(name)->isEnabled()) << name;
    auto *type = w.findChild<QLabel *>(QStringLiteral("TxtFeldInfo0"));
    ASSERT_NE(type, nullptr);
    ASSERT_FALSE(type->text().isEmpty());

    auto *panel = dynamic_cast<TFraLayerPanel *>(standard->Frame());
    ASSERT_NE(panel, nullptr);
    QTest::mouseClick(panel->PnLayer, Qt::LeftButton, {}, QPoint(5, 5));
    QApplication::processEvents();
    ASSERT_EQ(GetAktLayer(), standard);
    EXPECT_EQ(EditHelper().SelCount(), 0);
    EXPECT_EQ(AktFeld, nullptr);
    for (const char *name : commands)
        EXPECT_FALSE(Act(name)->isEnabled()) << name;
    EXPECT_TRUE(type->text().isEmpty());
}

// Two fields selected on the card, then a third picked in the layer list: that one alone is
// selected, and the property panel shows it rather than several; a pick of another line shows
// that one. A click on the picked field on the card keeps it shown.
TEST_F(MainOverview, APickInTheLayerListAfterACardSelectionOfTwoShowsThePickedField)
{
    ShowLayerTab();
    TFrmMain &w = *FWindow;
    TLayer *layer = GetAktLayer();
    ASSERT_NE(layer, nullptr);
    std::vector<TFeldBasis *> felder;
    for (const int x : {100, 250, 400})
        felder.push_back(AddWindowArea(layer, x, 100, 100, 100));
    // The panel docks collapsed; the user opens it.
    auto *strip = w.findChild<QWidget *>(QStringLiteral("PnEigenschaften"));
    ASSERT_NE(strip, nullptr);
    strip->findChild<QToolButton *>(QStringLiteral("BtnAusklappen"))->click();
    QApplication::processEvents();
    w.LWPreviewLayoutMouseDown(Qt::LeftButton, {}, 150, 150);
    w.LWPreviewLayoutMouseUp(Qt::LeftButton, {}, 150, 150);
    w.LWPreviewLayoutMouseDown(Qt::LeftButton, Qt::ShiftModifier, 300, 150);
    w.LWPreviewLayoutMouseUp(Qt::LeftButton, Qt::ShiftModifier, 300, 150);
    ASSERT_EQ(EditHelper().SelCount(), 2);
    auto *props = dynamic_cast<TFieldPropsPanel *>(&FieldPropsView());
    ASSERT_NE(props, nullptr);
    auto *header = w.findChild<TFraEigenschaften *>();
    ASSERT_NE(header, nullptr);
    ASSERT_EQ(header->HeaderText(), QStringLiteral("(Mehrere Objekte ausgewählt)"));

    auto *panel = dynamic_cast<TFraLayerPanel *>(layer->Frame());
    ASSERT_NE(panel, nullptr);
    // The list shows the top field first.
    for (const int row : {0, 1}) {
        SCOPED_TRACE(row);
        TFeldBasis *const picked = felder[static_cast<size_t>(2 - row)];
        ASSERT_EQ(panel->TFraLayer::LBFelder().Feld(row), picked);
        const QPoint at = panel->LBFelder->visualItemRect(panel->LBFelder->item(row)).center();
        QTest::mouseClick(panel->LBFelder->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
        ASSERT_EQ(EditHelper().SelCount(), 1);
        EXPECT_EQ(EditHelper().GetAktFeld(), picked);
        EXPECT_EQ(props->AktFeld(), picked);
        EXPECT_EQ(header->HeaderText(),
                  picked->GetTypName() + QStringLiteral(" (") + picked->GetFeldName() + u')');
    }
    w.LWPreviewLayoutMouseDown(Qt::LeftButton, {}, 300, 150);
    w.LWPreviewLayoutMouseUp(Qt::LeftButton, {}, 300, 150);
    EXPECT_EQ(props->AktFeld(), felder[1]);
}

// Opening a layout of many fields refreshes the layer panel a few times, not once per field, and
// the panel lists every field, also when the layout is opened a second time.
TEST_F(MainOverview, OpeningALayoutOfManyFieldsRefreshesItsPanelAFewTimesAndListsEveryField)
{
    TFrmMain &w = Start();
    TFeldInspektorWindow *overview = Overview();
    ASSERT_NE(overview, nullptr);
    constexpr int Count = 120;
    for (int i = 0; i < Count; ++i) {
        auto feld = std::make_unique<TFeldFlaeche>(GetLayout()->Visitenkarte(), nullptr,
                                                   10.0f * (i % 20), 10.0f * (i / 20));
        feld->SetWidth(80);
        feld->SetHeight(40);
        feld->SetIstNeu(false);
        feld->EndChanging();
        GetAktLayer()->AddFeld(std::move(feld), nullptr);
    }
    QString message;
    const QString base = LayoutsFolder() + QStringLiteral("Viele Felder");
    ASSERT_TRUE(SaveLayoutFile(base, false, message)) << message.toStdString();

    const auto refreshes = std::make_shared<int>(0);
    SetFraLayerMaker([overview, refreshes] { return std::make_unique<TCountingPanel>(overview, refreshes); });
    for (int pass = 0; pass < 2; ++pass) {
        LayoutModified = false;
        *refreshes = 0;
        ASSERT_TRUE(w.LayoutFile().OpenLayoutFile(base + QStringLiteral(".bzr"))) << pass;
        QApplication::processEvents();
        EXPECT_LE(*refreshes, 20) << pass;
        TLayer *layer = GetAktLayer();
        ASSERT_NE(layer, nullptr);
        auto *panel = dynamic_cast<TFraLayerPanel *>(layer->Frame());
        ASSERT_NE(panel, nullptr);
        ASSERT_EQ(layer->Count(), Count) << pass;
        ASSERT_EQ(panel->LBFelder->count(), Count) << pass;
        for (int i = 0; i < Count; ++i)
            EXPECT_EQ(panel->LBFelder->item(i)->text(), layer->Felder(Count - 1 - i)->GetFeldName()) << pass << ' ' << i;
        int nodes = 0;
        for (int i = 0; i < overview->FTVFelder->topLevelItemCount(); ++i)
            nodes += overview->FTVFelder->topLevelItem(i)->childCount();
        EXPECT_EQ(nodes, Count) << pass;
    }
    SetFraLayerMaker([overview] { return std::make_unique<TFraLayerPanel>(overview); });
}

// A key step of many selected fields, its end, its undo, their copy, paste and duplicate and
// its undo, a click on empty card space and a rubber band round them all each refresh the layer
// panel a few times, not once per field, and the panel then shows every field where it is.
TEST_F(MainOverview, CommandsOnManyFieldsRefreshThePanelAFewTimes)
{
    TFrmMain &w = Start();
    TFeldInspektorWindow *overview = Overview();
    ASSERT_NE(overview, nullptr);
    constexpr int Count = 60;
    for (int i = 0; i < Count; ++i) {
        auto feld = std::make_unique<TFeldFlaeche>(GetLayout()->Visitenkarte(), nullptr, 10.0f * (i % 20),
                                                   10.0f * (i / 20));
        feld->SetWidth(80);
        feld->SetHeight(40);
        feld->SetIstNeu(false);
        feld->EndChanging();
        GetAktLayer()->AddFeld(std::move(feld), nullptr);
    }
    QString message;
    const QString base = LayoutsFolder() + QStringLiteral("Viele Schritte");
    ASSERT_TRUE(SaveLayoutFile(base, false, message)) << message.toStdString();
    // The layout opened again, its layers with panels that count their refreshes.
    const auto refreshes = std::make_shared<int>(0);
    SetFraLayerMaker([overview, refreshes] { return std::make_unique<TCountingPanel>(overview, refreshes); });
    const bool opened = w.LayoutFile().OpenLayoutFile(base + QStringLiteral(".bzr"));
    SetFraLayerMaker([overview] { return std::make_unique<TFraLayerPanel>(overview); });
    ASSERT_TRUE(opened);
    TLayer *layer = GetAktLayer();
    ASSERT_NE(dynamic_cast<TCountingPanel *>(layer->Frame()), nullptr);
    ASSERT_EQ(layer->Count(), Count);
    for (TFeldBasis *feld : layer->FelderList())
        EditHelper().AddSelBuffer(feld, false);
    ASSERT_EQ(EditHelper().SelCount(), Count);
    const auto shown = [&](int Lines) {
        auto *panel = dynamic_cast<TFraLayerPanel *>(layer->Frame());
        ASSERT_EQ(layer->Count(), Lines);
        ASSERT_EQ(panel->LBFelder->count(), Lines);
        for (int i = 0; i < Lines; ++i)
            ASSERT_EQ(panel->LBFelder->item(i)->text(), layer->Felder(Lines - 1 - i)->GetFeldName()) << i;
    };
    const QString before = layer->Felder(0)->GetFeldName();
    // Pressed on empty card space, dragged to (ToX, ToY) and let go there.
    const auto band = [](TFrmMain &W, int32_t X, int32_t Y, int32_t ToX, int32_t ToY) {
        W.LWPreviewLayoutMouseDown(Qt::LeftButton, {}, X, Y);
        W.LWPreviewLayoutMouseMove({}, ToX, ToY);
        W.LWPreviewLayoutMouseUp(Qt::LeftButton, {}, ToX, ToY);
    };
    const auto command = [&w](const char *Name) {
        return [&w, Name] { w.Action(QString::fromUtf8(Name))->trigger(); };
    };
    const struct
    {
        const char *Name;
        std::function<void()> Step;
        int Lines;
    } steps[] = {
        {"Ctrl+Right", [] { EditHelper().ChangePos(1, 0); }, Count},
        {"Ctrl let go", [] { EditHelper().ChangeEnd(); }, Count},
        {"Rückgängig", command("AcEditUndo"), Count},
        {"Kopieren", command("AcEditCopy"), Count},
        {"Einfügen", command("AcEditPaste"), 2 * Count},
        {"Duplizieren", command("AcEditDuplicate"), 3 * Count},
        {"Rückgängig", command("AcEditUndo"), 2 * Count},
        {"Klick ins Leere", [&] { band(w, 700, 400, 700, 400); }, 2 * Count},
        {"Rahmen um alle", [&] { band(w, 700, 400, -5, -5); }, 2 * Count},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.Name);
        *refreshes = 0;
        step.Step();
        EXPECT_LE(*refreshes, 3);
        shown(step.Lines);
    }
    EXPECT_EQ(EditHelper().SelCount(), 2 * Count);
    EXPECT_EQ(dynamic_cast<TFraLayerPanel *>(layer->Frame())->LBFelder->selectedItems().size(), 2 * Count);
    EXPECT_EQ(layer->Felder(0)->GetFeldName(), before);
}

namespace {

// The fields a layer panel's list shows, top first.
std::vector<TFeldBasis *> Listed(TLayer *Layer)
{
    std::vector<TFeldBasis *> felder;
    auto *panel = dynamic_cast<TFraLayerPanel *>(Layer->Frame());
    if (!panel)
        return felder;
    for (int i = 0; i < panel->LBFelder->count(); ++i)
        felder.push_back(
            reinterpret_cast<TFeldBasis *>(panel->LBFelder->item(i)->data(Qt::UserRole).value<quintptr>()));
    return felder;
}

} // namespace

// A field selected on one card side is not selected while the other side is shown: the panel and
// the commands let go of it and Delete leaves it; back on its side it is selected again. The
// front's own selection comes back the same way.
TEST_F(MainOverview, TheHiddenCardSideKeepsNothingSelectedAndGetsItsSelectionBack)
{
    ShowLayerTab();
    TFrmMain &w = *FWindow;
    // A window of a screen's size: the handles are drawn as large as the page is small.
    w.resize(1280, 820);
    QTest::qWait(50);
    TCZNLayout *layout = GetLayout();
    layout->SetVerwRueckseite(true);
    layout->SetVisitenkarte(false);
    w.RebuildTabs();
    w.findChild<QToolButton *>(QStringLiteral("BtnAusklappen"))->click();
    auto *header = w.findChild<TFraEigenschaften *>();
    ASSERT_NE(header, nullptr);
    const auto showView = [&w](int32_t View) {
        w.Tabs()->setCurrentIndex(w.TabOfView(View));
        QApplication::processEvents();
        ASSERT_EQ(w.ViewIndex(), View);
    };
    const auto click = [&w](TFeldBasis *Feld) {
        const TGPRectF r = Feld->WinRect();
        const auto x = static_cast<int32_t>(r.X + r.Width / 2), y = static_cast<int32_t>(r.Y + r.Height / 2);
        w.LWPreviewLayoutMouseDown(Qt::LeftButton, {}, x, y);
        w.LWPreviewLayoutMouseUp(Qt::LeftButton, {}, x, y);
    };
    const auto pressDelete = [&w] {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(&w, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
        QApplication::sendEvent(&w, &release);
    };
    TLayer *frontLayer = layout->Vorderseite()->Layers()->AktLayer();
    TLayer *backLayer = layout->Rueckseite()->Layers()->AktLayer();
    TFeldBasis *vorn = AddWindowArea(frontLayer, 300, 200, 150, 100);
    TFeldBasis *hinten = AddWindowArea(backLayer, 100, 100, 200, 100);
    hinten->SetBereich(layout->GetBereich(1, 0));
    const QString none = QStringLiteral("(Kein Objekt ausgewählt)");
    const auto shows = [](TFeldBasis *Feld) {
        return QStringLiteral("Fläche (") + Feld->GetFeldName() + u')';
    };

    showView(0);
    click(vorn);
    ASSERT_EQ(AktFeld, vorn);
    showView(1);
    click(hinten);
    ASSERT_EQ(AktFeld, hinten);
    ASSERT_EQ(header->HeaderText(), shows(hinten));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        showView(0);
        EXPECT_EQ(EditHelper().SelCount(), 1);
        EXPECT_EQ(AktFeld, vorn);
        EXPECT_FALSE(hinten->Selected());
        EXPECT_EQ(header->HeaderText(), shows(vorn));
        // Nothing selected on the front: nothing of the back is either.
        w.LWPreviewLayoutMouseDown(Qt::LeftButton, {}, 750, 500);
        w.LWPreviewLayoutMouseUp(Qt::LeftButton, {}, 750, 500);
        ASSERT_EQ(EditHelper().SelCount(), 0);
        EXPECT_EQ(AktFeld, nullptr);
        EXPECT_EQ(header->HeaderText(), none);
        EXPECT_FALSE(w.Action(QStringLiteral("AcFelderEigenschaft"))->isEnabled());
        EXPECT_FALSE(w.Action(QStringLiteral("AcEditDelete"))->isEnabled());
        const int32_t steps = UndoRedo().UndoCount();
        pressDelete();
        EXPECT_EQ(GetFelder()->Find(hinten->ID()), hinten);
        EXPECT_EQ(backLayer->IndexOf(hinten), 0);
        EXPECT_EQ(UndoRedo().UndoCount(), steps);

        showView(1);
        EXPECT_EQ(EditHelper().SelCount(), 1);
        EXPECT_EQ(AktFeld, hinten);
        EXPECT_TRUE(hinten->Selected());
        EXPECT_FALSE(vorn->Selected());
        EXPECT_EQ(header->HeaderText(), shows(hinten));
        EXPECT_TRUE(w.Action(QStringLiteral("AcEditDelete"))->isEnabled());
        // The front's selection for the next round.
        showView(0);
        click(vorn);
        showView(1);
    }
}

// Each layer panel lists its own fields: a field sent to the back and brought to the front again
// leaves the back's list, and once deleted it leaves every list.
TEST_F(MainOverview, ALayerPanelListsItsOwnFieldsAfterAFieldGoesToTheBackAndReturns)
{
    ShowLayerTab();
    TFrmMain &w = *FWindow;
    TCZNLayout *layout = GetLayout();
    layout->SetVerwRueckseite(true);
    layout->SetVisitenkarte(false);
    w.RebuildTabs();
    TLayer *frontLayer = layout->Vorderseite()->Layers()->AktLayer();
    TLayer *backLayer = layout->Rueckseite()->Layers()->AktLayer();
    TFeldBasis *stays = AddWindowArea(frontLayer, 400, 300, 100, 100);
    TFeldBasis *feld = AddWindowArea(frontLayer, 100, 100, 200, 100);
    using TList = std::vector<TFeldBasis *>;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        w.ChangeFeld(feld, true, true, false);
        ASSERT_TRUE(Act("AcPosBereichRS")->isEnabled());
        Act("AcPosBereichRS")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(Listed(backLayer), TList{feld});
        EXPECT_EQ(Listed(frontLayer), TList{stays});
        ASSERT_TRUE(Act("AcPosBereichVS")->isEnabled());
        Act("AcPosBereichVS")->trigger();
        QApplication::processEvents();
        EXPECT_EQ(Listed(backLayer), TList{});
        EXPECT_EQ(Listed(frontLayer), (TList{feld, stays}));
        w.Tabs()->setCurrentIndex(w.TabOfView(1));
        QApplication::processEvents();
        EXPECT_EQ(Listed(backLayer), TList{});
        w.Tabs()->setCurrentIndex(w.TabOfView(0));
    }
    w.ChangeFeld(feld, true, true, false);
    ASSERT_TRUE(w.RunAction(QStringLiteral("AcEditDelete")));
    QApplication::processEvents();
    EXPECT_EQ(Listed(frontLayer), TList{stays});
    EXPECT_EQ(Listed(backLayer), TList{});
}
