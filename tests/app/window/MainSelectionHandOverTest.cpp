// Whichever way the selection changes hands (another card side, another layer, a field moved to
// another layer or side with its undo and redo, a drop in the layer panel, a Shift click), the
// fields the edit helper holds as selected are those the card shows with handles, and Delete, Cut
// and "Eigenschaften" act on those and on nothing else.

#include "MainWindowTestFixture.h"

#include "CZN_LayoutBlatt.h"
#include "EditServices.h"
#include "EditState.h"
#include "EigenschaftenFra.h"
#include "ExtClipbrd.h"
#include "FeldFlaecheDlg.h"
#include "FeldInspektor.h"
#include "FraLayer.h"
#include "Frame_DlgButtons.h"
#include "LayerLoeschenDlg.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"
#include "ModalTestSupport.h"
#include "Preview.h"
#include "RealKeyboard.h"
#include "RealMouse.h"
#include "ScreenshotSupport.h"

#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <set>

namespace {

const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment("selection-hand-over-test"));

using TIDs = std::set<int32_t>;

class SelectionHandOver : public ::testing::Test
{
protected:
    // A card with a back: two fields on the back's layer "Standard", one on the front; the back
    // is shown and gets a second layer "Ebene 1", which becomes active.
    void SetUp() override
    {
        ResetEditState();
        FWindow = OpenMainWindow();
        ASSERT_TRUE(FWindow->StartStagesDone());
        ASSERT_TRUE(ShowWithBackSide(*FWindow));
        TCZNLayout *layout = GetLayout();
        FStandard = layout->Rueckseite()->Layers()->AktLayer();
        const ARGB light = 0xFFFFD890;
        FA = AddFilledArea(layout->GetBereich(1, 0), FStandard, 100, 100, 150, 100, light)->ID();
        FB = AddFilledArea(layout->GetBereich(1, 0), FStandard, 400, 100, 150, 100, light)->ID();
        FC = AddFilledArea(layout->GetBereich(0, 0), layout->Vorderseite()->Layers()->AktLayer(), 400, 300, 150,
                           100, light)
                 ->ID();
        Overview()->PageControl1->setCurrentWidget(Overview()->TSEbenen);
        ShowView(1);
        Overview()->BtnLayerNew->click();
        FEbene1 = GetAktLayer();
        ASSERT_NE(FEbene1, FStandard);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        CloseMainWindow(FWindow);
        ResetEditState();
    }

    TFeldInspektorWindow *Overview() const { return FWindow->findChild<TFeldInspektorWindow *>(); }
    static TFeldBasis *Feld(int32_t ID) { return GetFelder()->Find(ID); }
    static TFraLayerPanel *Panel(TLayer *Layer) { return dynamic_cast<TFraLayerPanel *>(Layer->Frame()); }
    QAction *Act(const char *Name) const { return FWindow->Action(QString::fromUtf8(Name)); }
    void Run(const char *Name) { ASSERT_TRUE(FWindow->RunAction(QString::fromUtf8(Name))) << Name; }

    void ShowView(int32_t View)
    {
        FWindow->Tabs()->setCurrentIndex(FWindow->TabOfView(View));
        QApplication::processEvents();
        ASSERT_EQ(FWindow->ViewIndex(), View);
    }
    // A click on the card at the field's middle, with Shift when asked.
    void Click(int32_t ID, Qt::KeyboardModifiers Shift = {})
    {
        const TGPRectF r = Feld(ID)->WinRect();
        const auto x = static_cast<int32_t>(r.X + r.Width / 2), y = static_cast<int32_t>(r.Y + r.Height / 2);
        FWindow->LWPreviewLayoutMouseDown(Qt::LeftButton, Shift, x, y);
        FWindow->LWPreviewLayoutMouseUp(Qt::LeftButton, Shift, x, y);
        QApplication::processEvents();
    }
    void Key(int Key, QEvent::Type Type, Qt::KeyboardModifiers Shift = {})
    {
        QKeyEvent event(Type, Key, Shift);
        QApplication::sendEvent(FWindow.get(), &event);
        QApplication::processEvents();
    }
    // A click on the line of the field in its layer's panel.
    void PickLine(TLayer *Layer, int32_t ID)
    {
        TFraLayerPanel *panel = Panel(Layer);
        ASSERT_NE(panel, nullptr);
        const int32_t row = panel->TFraLayer::LBFelder().IndexOf(Feld(ID));
        ASSERT_GE(row, 0);
        const QPoint at = panel->LBFelder->visualItemRect(panel->LBFelder->item(row)).center();
        QTest::mouseClick(panel->LBFelder->viewport(), Qt::LeftButton, {}, at);
        QApplication::processEvents();
    }
    // "Nach Ebene verschieben" (or another submenu) of the panel's field menu, target named Target.
    void MoveByMenu(TLayer *Layer, const QString &Target,
                    const QString &Menu = QStringLiteral("Nach Ebene verschieben"))
    {
        TFraLayerPanel *panel = Panel(Layer);
        panel->UpdateFieldMenu();
        QAction *chosen = nullptr;
        for (QAction *item : panel->FieldMenu()->actions())
            if (item->menu() && item->text() == Menu)
                for (QAction *sub : item->menu()->actions())
                    if (sub->text() == Target)
                        chosen = sub;
        ASSERT_NE(chosen, nullptr);
        chosen->trigger();
        QApplication::processEvents();
    }
    void ClickHeader(TLayer *Layer)
    {
        QTest::mouseClick(Panel(Layer)->PnLayer, Qt::LeftButton, {}, QPoint(5, 5));
        QApplication::processEvents();
    }

    // The fields of the shown card side that show a handle at their top left corner: the
    // handles invert the white card, a field's own light fill stays light.
    TIDs ShownWithHandles()
    {
        TLayoutWindow *lw = FWindow->LayoutWindow();
        lw->Preview()->repaint();
        const QImage shot = lw->Preview()->grab().toImage();
        TIDs shown;
        for (TFeldBasis *feld : GetFelder()->List()) {
            if (feld->Bereich() != AktEditBereich)
                continue;
            const TGPRectF r = feld->WinRect();
            const QPoint corner = PixelOf(lw, r.X, r.Y) - QPoint(6, 6);
            bool dark = false;
            for (int dy = -2; dy <= 2; ++dy)
                for (int dx = -2; dx <= 2; ++dx)
                    dark = dark || qGray(shot.pixel(corner + QPoint(dx, dy))) < 80;
            if (dark)
                shown.insert(feld->ID());
        }
        return shown;
    }
    static TIDs Held()
    {
        TIDs held;
        for (const TFeldBasis *feld : EditHelper().Selection())
            held.insert(feld->ID());
        return held;
    }
    static TIDs Live()
    {
        TIDs ids;
        for (const TFeldBasis *feld : GetFelder()->List())
            ids.insert(feld->ID());
        return ids;
    }

    // The check after each hand-over: what is held is what is shown, the current field is one
    // of those, and the commands on the selection are on exactly while something is shown.
    // Acting, Delete and Cut then remove exactly the shown fields (each undone again) and
    // "Eigenschaften" opens the current field's dialog.
    void ExpectHeldAsShown(const char *Step, bool Acting = false)
    {
        SCOPED_TRACE(Step);
        Screenshot(FWindow.get(), QStringLiteral("handover-%1.png").arg(QString::fromUtf8(Step)));
        const TIDs shown = ShownWithHandles();
        EXPECT_EQ(Held(), shown);
        if (shown.empty())
            EXPECT_EQ(AktFeld, nullptr);
        else
            EXPECT_TRUE(AktFeld && shown.count(AktFeld->ID())) << (AktFeld ? AktFeld->ID() : 0);
        for (const char *name : {"AcEditDelete", "AcEditCut", "AcFelderEigenschaft"})
            EXPECT_EQ(Act(name)->isEnabled(), !shown.empty()) << name;
        if (!Acting)
            return;
        const TIDs before = Live();
        const auto removed = [&before] {
            TIDs gone;
            const TIDs now = Live();
            for (int32_t id : before)
                if (!now.count(id))
                    gone.insert(id);
            return gone;
        };
        // The key goes where a click on the card leaves the focus, in the active window (a field
        // dialog closed before may have taken the activation along).
        FWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
        FWindow->LayoutWindow()->Preview()->setFocus();
        Key(Qt::Key_Delete, QEvent::KeyPress);
        Key(Qt::Key_Delete, QEvent::KeyRelease);
        EXPECT_EQ(removed(), shown) << "Delete";
        if (!removed().empty())
            Run("AcEditUndo");
        ASSERT_EQ(Live(), before);
        if (FWindow->RunAction(QStringLiteral("AcEditCut"))) {
            EXPECT_EQ(removed(), shown) << "Cut";
            Run("AcEditUndo");
        }
        ASSERT_EQ(Live(), before);
        if (shown.empty())
            return;
        int32_t edited = 0;
        modaltest::WhenModal<QDialog>(
            [&edited](QDialog *Dialog) {
                edited = AktFeld ? AktFeld->ID() : -1;
                Dialog->reject();
            },
            400);
        Run("AcFelderEigenschaft");
        for (int i = 0; i < 100 && edited == 0; ++i)
            QTest::qWait(10);
        EXPECT_TRUE(shown.count(edited)) << "Eigenschaften: " << edited;
    }

    // With no line picked, then with A's: what Type types into the list of "Standard" picks no
    // line and leaves the selection as it was.
    void ExpectTypingPicksNoLine(const std::function<void(TLayerFeldList *List)> &Type)
    {
        ClickHeader(FStandard);
        TLayerFeldList *list = Panel(FStandard)->LBFelder;
        for (const int32_t picked : {0, FA}) {
            SCOPED_TRACE(picked);
            if (picked)
                PickLine(FStandard, picked);
            const TIDs before = Held();
            Type(list);
            EXPECT_EQ(Held(), before);
            EXPECT_EQ(static_cast<int32_t>(list->selectedItems().size()), picked ? 1 : 0);
            ExpectHeldAsShown("typed");
        }
    }

    std::unique_ptr<TFrmMain> FWindow;
    TLayer *FStandard = nullptr;
    TLayer *FEbene1 = nullptr;
    int32_t FA = 0, FB = 0, FC = 0;
};

} // namespace

TEST_F(SelectionHandOver, ACardSideSwitchTakesTheSelectionAlongAndBack)
{
    ClickHeader(FStandard);
    Click(FA);
    ExpectHeldAsShown("back");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ShowView(0);
        ExpectHeldAsShown("front", true);
        ShowView(1);
        ExpectHeldAsShown("back again", true);
    }
}

TEST_F(SelectionHandOver, ALayerSwitchShowsTheActiveLayersSelectionOnly)
{
    ClickHeader(FStandard);
    Click(FA);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ClickHeader(FEbene1);
        ExpectHeldAsShown("Ebene 1", true);
        ClickHeader(FStandard);
        ExpectHeldAsShown("Standard", true);
    }
}

// The field moved by the menu leaves the active layer and with it the selection, also after the
// card sides are switched, and after its undo and redo.
TEST_F(SelectionHandOver, AFieldMovedToAnotherLayerIsNoLongerSelected)
{
    PickLine(FStandard, FA);
    ASSERT_EQ(GetAktLayer(), FStandard);
    ASSERT_EQ(Held(), TIDs{FA});
    MoveByMenu(FStandard, QStringLiteral("Ebene 1"));
    ASSERT_GE(FEbene1->IndexOf(Feld(FA)), 0);
    ExpectHeldAsShown("moved");
    ShowView(0);
    ExpectHeldAsShown("moved, front");
    ShowView(1);
    ExpectHeldAsShown("moved, back");
    Run("AcEditUndo");
    ASSERT_GE(FStandard->IndexOf(Feld(FA)), 0);
    ExpectHeldAsShown("undone");
    PickLine(FStandard, FA);
    Run("AcEditRedo");
    ASSERT_GE(FEbene1->IndexOf(Feld(FA)), 0);
    ExpectHeldAsShown("redone");
    ShowView(0);
    ShowView(1);
    ExpectHeldAsShown("redone, back", true);
    ClickHeader(FEbene1);
    ExpectHeldAsShown("its new layer", true);
}

TEST_F(SelectionHandOver, AFieldDroppedOnAnotherLayersListIsNoLongerSelected)
{
    PickLine(FStandard, FA);
    ASSERT_EQ(Held(), TIDs{FA});
    Panel(FEbene1)->LBFelder->OnDropLines(Panel(FStandard), 0);
    QApplication::processEvents();
    ASSERT_GE(FEbene1->IndexOf(Feld(FA)), 0);
    ExpectHeldAsShown("dropped");
    ShowView(0);
    ShowView(1);
    ExpectHeldAsShown("dropped, back", true);
    Run("AcEditUndo");
    ExpectHeldAsShown("undone", true);
}

// A copy that a duplicate puts on another layer is not selected there: no handles, no command.
TEST_F(SelectionHandOver, CopiesDuplicatedToAnotherLayerAreNotShownSelected)
{
    PickLine(FStandard, FA);
    MoveByMenu(FStandard, QStringLiteral("Ebene 1"), QStringLiteral("Nach Ebene duplizieren"));
    ASSERT_EQ(FEbene1->Count(), 1);
    // The copy lies a tenth of a millimetre off its field: only apart can their handles be told.
    ClickHeader(FEbene1);
    ExpectHeldAsShown("its new layer", true);
    ShowView(0);
    ShowView(1);
    ExpectHeldAsShown("back again", true);
    Run("AcEditUndo");
    ExpectHeldAsShown("undone", true);
}

// A rubber band over fields of two layers selects those of the active layer.
TEST_F(SelectionHandOver, ARubberBandSelectsTheActiveLayersFields)
{
    const int32_t d =
        AddFilledArea(GetLayout()->GetBereich(1, 0), FEbene1, 100, 300, 150, 80, 0xFFFFD890)->ID();
    for (TLayer *active : {FStandard, FEbene1}) {
        SCOPED_TRACE(active->Name().toStdString());
        ClickHeader(active);
        FWindow->LWPreviewLayoutMouseDown(Qt::LeftButton, {}, 40, 40);
        for (int i = 1; i <= 4; ++i)
            FWindow->LWPreviewLayoutMouseMove({}, 40 + 150 * i, 40 + 100 * i);
        FWindow->LWPreviewLayoutMouseUp(Qt::LeftButton, {}, 640, 440);
        QApplication::processEvents();
        EXPECT_EQ(Held(), active == FStandard ? (TIDs{FA, FB}) : TIDs{d});
        ExpectHeldAsShown("rubber band", true);
    }
}

// The active layer hidden with its eye button: its fields vanish from the card, so they leave
// the selection, and neither a click where one lies nor a rubber band picks them while hidden.
// Shown again, they are picked as before; hiding and showing twice hands over alike.
TEST_F(SelectionHandOver, AHiddenLayersFieldsAreNotHeldSelected)
{
    ClickHeader(FStandard);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Click(FA);
        ASSERT_EQ(Held(), TIDs{FA});
        Panel(FStandard)->BtnSichtbar->click();
        QApplication::processEvents();
        ASSERT_FALSE(FStandard->Sichtbar());
        EXPECT_EQ(Held(), TIDs{});
        ExpectHeldAsShown("hidden", true);
        Click(FB);
        EXPECT_EQ(Held(), TIDs{});
        FWindow->LWPreviewLayoutMouseDown(Qt::LeftButton, {}, 40, 40);
        for (int i = 1; i <= 4; ++i)
            FWindow->LWPreviewLayoutMouseMove({}, 40 + 150 * i, 40 + 100 * i);
        FWindow->LWPreviewLayoutMouseUp(Qt::LeftButton, {}, 640, 440);
        QApplication::processEvents();
        EXPECT_EQ(Held(), TIDs{});
        ExpectHeldAsShown("hidden, picked", true);
        Panel(FStandard)->BtnSichtbar->click();
        QApplication::processEvents();
        ASSERT_TRUE(FStandard->Sichtbar());
        ExpectHeldAsShown("shown again");
        Click(FB);
        EXPECT_EQ(Held(), TIDs{FB});
        ExpectHeldAsShown("shown, picked", true);
    }
}

// "Standard" hidden while "Ebene 1" is active keeps aside what was picked on it; activated again
// while hidden, it holds nothing selected, so no command acts on the field unseen. Shown again,
// nothing is held either until a field is picked; twice alike.
TEST_F(SelectionHandOver, AHiddenLayerActivatedAgainHoldsNothingSelected)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ClickHeader(FStandard);
        Click(FA);
        ASSERT_EQ(Held(), TIDs{FA});
        ClickHeader(FEbene1);
        Panel(FStandard)->BtnSichtbar->click();
        QApplication::processEvents();
        ASSERT_FALSE(FStandard->Sichtbar());
        ClickHeader(FStandard);
        ASSERT_EQ(GetAktLayer(), FStandard);
        EXPECT_EQ(Held(), TIDs{});
        ExpectHeldAsShown("activated while hidden", true);
        Panel(FStandard)->BtnSichtbar->click();
        QApplication::processEvents();
        ASSERT_TRUE(FStandard->Sichtbar());
        ExpectHeldAsShown("shown again");
    }
}

// With the active layer hidden, Ctrl+Tab and Shift+Ctrl+Tab pick none of its fields; shown
// again, Ctrl+Tab picks them as before.
TEST_F(SelectionHandOver, CtrlTabPicksNothingOnAHiddenLayer)
{
    ClickHeader(FStandard);
    const auto ctrlTab = [this](Qt::KeyboardModifiers Shift) {
        const int key = Shift.testFlag(Qt::ShiftModifier) ? Qt::Key_Backtab : Qt::Key_Tab;
        Key(key, QEvent::KeyPress, Shift);
        Key(key, QEvent::KeyRelease, Shift);
    };
    Panel(FStandard)->BtnSichtbar->click();
    QApplication::processEvents();
    ASSERT_FALSE(FStandard->Sichtbar());
    for (const Qt::KeyboardModifiers shift :
         {Qt::KeyboardModifiers(Qt::ControlModifier), Qt::ControlModifier | Qt::ShiftModifier}) {
        SCOPED_TRACE(static_cast<int>(shift));
        ctrlTab(shift);
        EXPECT_EQ(Held(), TIDs{});
        ExpectHeldAsShown("Ctrl+Tab, hidden", true);
    }
    Panel(FStandard)->BtnSichtbar->click();
    QApplication::processEvents();
    ctrlTab(Qt::ControlModifier);
    EXPECT_EQ(Held().size(), 1u);
    ExpectHeldAsShown("Ctrl+Tab, shown", true);
}

// A hidden layer's lines are not picked, neither by a click (also one that activates the layer)
// nor all at once: its fields are not held, so no command acts on them.
TEST_F(SelectionHandOver, AHiddenLayersListPicksNoLine)
{
    ClickHeader(FEbene1);
    Panel(FStandard)->BtnSichtbar->click();
    QApplication::processEvents();
    ASSERT_FALSE(FStandard->Sichtbar());
    TLayerFeldList *list = Panel(FStandard)->LBFelder;
    for (const int32_t id : {FA, FB}) {
        SCOPED_TRACE(id);
        PickLine(FStandard, id);
        ASSERT_EQ(GetAktLayer(), FStandard);
        EXPECT_EQ(Held(), TIDs{});
        EXPECT_TRUE(list->selectedItems().isEmpty());
        ExpectHeldAsShown("line picked", true);
    }
    list->selectAll();
    QApplication::processEvents();
    EXPECT_EQ(Held(), TIDs{});
    EXPECT_TRUE(list->selectedItems().isEmpty());
    ExpectHeldAsShown("all lines picked", true);
}

// A field picked in the object overview's tree on a hidden layer makes that layer active and
// holds nothing.
TEST_F(SelectionHandOver, ATreePickOnAHiddenLayerHoldsNothing)
{
    ClickHeader(FEbene1);
    Panel(FStandard)->BtnSichtbar->click();
    QApplication::processEvents();
    ASSERT_FALSE(FStandard->Sichtbar());
    ASSERT_TRUE(Overview()->FTVFelder->OnFeldClick);
    Overview()->FTVFelder->OnFeldClick(Feld(FA), Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(GetAktLayer(), FStandard);
    EXPECT_EQ(Held(), TIDs{});
    ExpectHeldAsShown("tree", true);
}

// Fields pasted onto the hidden active layer, from the copy buffer and from the clipboard, are
// made (the user asked for them) and undone and redone in one step each, but never held selected
// while the layer is hidden, so duplicate and clone stay off too.
TEST_F(SelectionHandOver, FieldsPastedOntoAHiddenLayerAreMadeButNotHeldSelected)
{
    ClickHeader(FStandard);
    Click(FA);
    Run("AcEditCopy");
    Run("AcEditClipCopy");
    Panel(FStandard)->BtnSichtbar->click();
    QApplication::processEvents();
    ASSERT_FALSE(FStandard->Sichtbar());
    for (const char *paste : {"AcEditPaste", "AcEditClipPaste"}) {
        SCOPED_TRACE(paste);
        const int32_t count = FStandard->Count();
        Run(paste);
        ASSERT_EQ(FStandard->Count(), count + 1);
        ExpectHeldAsShown("pasted", true);
        for (const char *name : {"AcEditDuplicate", "AcEditClone"})
            EXPECT_FALSE(Act(name)->isEnabled()) << name;
        Run("AcEditUndo");
        EXPECT_EQ(FStandard->Count(), count);
        ExpectHeldAsShown("undone");
        Run("AcEditRedo");
        EXPECT_EQ(FStandard->Count(), count + 1);
        ExpectHeldAsShown("redone", true);
    }
}

// On the hidden active layer a field drawn (its dialog confirmed), a picture pasted and a picture
// file dropped where a field lies are each made as a new field, none held selected; the hidden
// field under the drop is no target for the picture.
TEST_F(SelectionHandOver, FieldsDrawnOrDroppedOntoAHiddenLayerAreMadeButNotHeldSelected)
{
    ClickHeader(FStandard);
    Panel(FStandard)->BtnSichtbar->click();
    QApplication::processEvents();
    ASSERT_FALSE(FStandard->Sichtbar());
    int32_t count = FStandard->Count();

    modaltest::WhenModal<TDlgFeldFlaeche>(
        [](TDlgFeldFlaeche *Dialog) {
            TFraDlgButtons *strip = Dialog->FraDlgButtons;
            (strip->BtnUebernehmen->isEnabled() ? strip->BtnUebernehmen : strip->BtnVerwerfen)->Click();
        },
        400);
    Run("AcFelderFlaeche");
    FWindow->LWPreviewLayoutMouseDown(Qt::LeftButton, {}, 100, 300);
    FWindow->LWPreviewLayoutMouseMove({}, 200, 350);
    FWindow->LWPreviewLayoutMouseMove({}, 300, 420);
    FWindow->LWPreviewLayoutMouseUp(Qt::LeftButton, {}, 300, 420);
    QApplication::processEvents();
    ASSERT_EQ(FStandard->Count(), ++count);
    EXPECT_GT(FStandard->Last()->WinRect().Width, 150);
    ExpectHeldAsShown("drawn", true);

    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ExtClipboard()->SetImage(picture);
    QTest::qWait(20);
    Run("AcEditPasteBild");
    ASSERT_EQ(FStandard->Count(), ++count);
    ExpectHeldAsShown("picture pasted", true);
    ExtClipboard()->Clear();

    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Logo.png"));
    ASSERT_TRUE(picture.save(file));
    const TGPRectF r = Feld(FA)->WinRect();
    FWindow->LWPreviewDropFiles({file}, static_cast<int32_t>(r.X + r.Width / 2),
                                static_cast<int32_t>(r.Y + r.Height / 2));
    QApplication::processEvents();
    ASSERT_EQ(FStandard->Count(), ++count);
    EXPECT_EQ(FStandard->Last()->FeldType(), ftBild);
    EXPECT_TRUE(UndoRedo().GetUndoText().endsWith(QStringLiteral("hinzugefügt")))
        << UndoRedo().GetUndoText().toStdString();
    ExpectHeldAsShown("file dropped", true);
}

// "Standard" deleted with its fields moved onto "Ebene 1", then undone and redone: the fields
// that land on the active layer are not selected unseen.
TEST_F(SelectionHandOver, ALayerDeletedOntoAnotherAndItsUndoAndRedoShowWhatIsHeld)
{
    ClickHeader(FStandard);
    Click(FA);
    ASSERT_EQ(Held(), TIDs{FA});
    modaltest::WhenModal<TDlgLayerLoeschen>([](TDlgLayerLoeschen *Dialog) { Dialog->BtnOK->click(); }, 400);
    Overview()->BtnLayerDel->click();
    QApplication::processEvents();
    ASSERT_GE(FEbene1->IndexOf(Feld(FA)), 0);
    ExpectHeldAsShown("deleted", true);
    Run("AcEditUndo");
    ExpectHeldAsShown("undone");
    ShowView(0);
    ShowView(1);
    // Acting would record a step and so take the redo away.
    ExpectHeldAsShown("undone, back");
    Run("AcEditRedo");
    ASSERT_GE(FEbene1->IndexOf(Feld(FA)), 0);
    ExpectHeldAsShown("redone", true);
}

TEST_F(SelectionHandOver, AShiftClickAddsAndTakesAwayAsShown)
{
    ClickHeader(FStandard);
    Click(FA);
    Key(Qt::Key_Shift, QEvent::KeyPress, Qt::ShiftModifier);
    Click(FB, Qt::ShiftModifier);
    Key(Qt::Key_Shift, QEvent::KeyRelease);
    ExpectHeldAsShown("added", true);
    Key(Qt::Key_Shift, QEvent::KeyPress, Qt::ShiftModifier);
    Click(FA, Qt::ShiftModifier);
    Key(Qt::Key_Shift, QEvent::KeyRelease);
    ExpectHeldAsShown("taken away", true);
}

TEST_F(SelectionHandOver, AFieldMovedToTheOtherSideIsSelectedThere)
{
    ClickHeader(FStandard);
    Click(FA);
    Run("AcPosBereichVS");
    ExpectHeldAsShown("on the front");
    ShowView(1);
    ExpectHeldAsShown("back after the move");
    ShowView(0);
    Run("AcEditUndo");
    ExpectHeldAsShown("undone");
    ShowView(1);
    // Acting would record a step and so take the redo away.
    ExpectHeldAsShown("undone, back");
    Run("AcEditRedo");
    ASSERT_EQ(Feld(FA)->Bereich(), GetLayout()->GetBereich(0, 0));
    ExpectHeldAsShown("redone", true);
    ShowView(1);
    ExpectHeldAsShown("redone, back", true);
}

// A field deleted or dragged on "Standard", then "Ebene 1" made active, then the step undone:
// the field comes back on its layer, which becomes the active one again, so it shows its handles
// and Delete, Cut and "Eigenschaften" act on what shows; twice alike.
TEST_F(SelectionHandOver, AnUndoAfterALayerSwitchShowsWhatItGivesBack)
{
    for (const bool drag : {false, true}) {
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(testing::Message() << (drag ? "dragged" : "deleted") << ", round " << round);
            ClickHeader(FStandard);
            Click(FA);
            ASSERT_EQ(Held(), TIDs{FA});
            if (drag) {
                FWindow->LWPreviewLayoutMouseDown(Qt::LeftButton, {}, 175, 150);
                FWindow->LWPreviewLayoutMouseMove({}, 200, 170);
                FWindow->LWPreviewLayoutMouseMove({}, 230, 190);
                FWindow->LWPreviewLayoutMouseUp(Qt::LeftButton, {}, 230, 190);
            } else {
                FWindow->activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
                FWindow->LayoutWindow()->Preview()->setFocus();
                Key(Qt::Key_Delete, QEvent::KeyPress);
                Key(Qt::Key_Delete, QEvent::KeyRelease);
                ASSERT_EQ(Feld(FA), nullptr);
            }
            ClickHeader(FEbene1);
            ExpectHeldAsShown("Ebene 1");
            Run("AcEditUndo");
            ASSERT_NE(Feld(FA), nullptr);
            EXPECT_EQ(Feld(FA)->WinRect().X, 100);
            EXPECT_EQ(GetAktLayer(), FStandard);
            EXPECT_EQ(Held(), TIDs{FA});
            ExpectHeldAsShown("undone", true);
        }
    }
}

// The selection a layer's header brings back is the one the property panel shows and its list
// picks: one field by name, several as such; leaving the layer empties both again.
TEST_F(SelectionHandOver, ALayersHeaderBringsItsSelectionBackIntoThePanelAndTheList)
{
    for (const TIDs &picked : {TIDs{FA}, TIDs{FA, FB}}) {
        SCOPED_TRACE(picked.size());
        ClickHeader(FStandard);
        Click(FA);
        if (picked.size() > 1) {
            Key(Qt::Key_Shift, QEvent::KeyPress, Qt::ShiftModifier);
            Click(FB, Qt::ShiftModifier);
            Key(Qt::Key_Shift, QEvent::KeyRelease);
        }
        ASSERT_EQ(Held(), picked);
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            FraEigenschaften()->Expand();
            ClickHeader(FEbene1);
            EXPECT_EQ(FraEigenschaften()->HeaderText(), QStringLiteral("(Kein Objekt ausgewählt)"));
            ClickHeader(FStandard);
            EXPECT_EQ(Held(), picked);
            EXPECT_EQ(FraEigenschaften()->Feld(), picked.size() == 1 ? Feld(FA) : nullptr);
            EXPECT_EQ(FraEigenschaften()->Grouped(), picked.size() > 1);
            TIDs lines;
            for (const QListWidgetItem *item : Panel(FStandard)->LBFelder->selectedItems())
                lines.insert(
                    FStandard->Felder(FStandard->Count() - 1 - Panel(FStandard)->LBFelder->row(item))->ID());
            EXPECT_EQ(lines, picked);
            // Folded away, the panel leaves the card its room again for the look at its handles.
            FraEigenschaften()->Collapse();
            ExpectHeldAsShown("header", true);
        }
    }
}

// Typing into a layer's list picks no line, so the card's selection stays as it was: none, then
// the field picked by a click.
TEST_F(SelectionHandOver, TypingIntoALayerListLeavesTheSelectionAlone)
{
    ExpectTypingPicksNoLine([](TLayerFeldList *List) {
        List->setFocus();
        QTest::keyClicks(List, QStringLiteral("pp"));
        QApplication::processEvents();
    });
}

namespace {

// The same window under a real X server: keys and clicks go through the window system.
class SelectionHandOverXcbTest : public SelectionHandOver
{
protected:
    void WaitFor(const std::function<bool()> &Done)
    {
        for (int i = 0; i < 200 && !Done(); ++i)
            QTest::qWait(10);
    }
    void RealClick(QWidget *Widget, QPoint At)
    {
        FMouse.Click(Widget->mapToGlobal(At));
        QTest::qWait(50);
    }
    void RealKey(KeySym Sym)
    {
        FKeys.Click(Sym);
        QTest::qWait(50);
    }
    void RealTab(int32_t View)
    {
        TZovTabControl *tabs = FWindow->Tabs();
        RealClick(tabs, tabs->tabRect(FWindow->TabOfView(View)).center());
        WaitFor([&] { return FWindow->ViewIndex() == View; });
        ASSERT_EQ(FWindow->ViewIndex(), View);
    }

    realkeys::TKeyboard FKeys;
    realkeys::TMouse FMouse;
};

} // namespace

// Typed letters reach the list as keys of the window system and pick no line.
TEST_F(SelectionHandOverXcbTest, TypedLettersPickNoLayerLine)
{
    ASSERT_TRUE(FKeys.IsOpen());
    ExpectTypingPicksNoLine([this](TLayerFeldList *List) {
        List->activateWindow();
        List->setFocus();
        WaitFor([List] { return QApplication::focusWidget() == List; });
        ASSERT_EQ(QApplication::focusWidget(), List);
        RealKey(XK_p);
        RealKey(XK_p);
    });
}

// As a user: a field moved to another layer through the panel's menu, both card tabs clicked,
// then the Delete key: nothing is selected, so nothing goes; the field picked on its new layer
// is the one Delete takes.
TEST_F(SelectionHandOverXcbTest, AFieldMovedToAnotherLayerSurvivesTheDeleteKey)
{
    ASSERT_TRUE(FKeys.IsOpen() && FMouse.IsOpen());
    PickLine(FStandard, FA);
    MoveByMenu(FStandard, QStringLiteral("Ebene 1"));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        RealTab(0);
        RealTab(1);
        ScreenScreenshot(QStringLiteral("moved-layer-back-%1.png").arg(round));
        EXPECT_EQ(EditHelper().SelCount(), 0);
        EXPECT_EQ(AktFeld, nullptr);
        FWindow->LayoutWindow()->Preview()->setFocus();
        RealKey(XK_Delete);
        EXPECT_GE(FEbene1->IndexOf(Feld(FA)), 0);
    }
    PickLine(FEbene1, FA);
    ASSERT_EQ(Held(), TIDs{FA});
    FWindow->LayoutWindow()->Preview()->setFocus();
    RealKey(XK_Delete);
    EXPECT_EQ(Feld(FA), nullptr);
    ScreenScreenshot(QStringLiteral("moved-layer-deleted.png"));
}

// As a user: A picked on "Standard", the header of "Ebene 1" clicked, the eye of "Standard"
// clicked, the header of "Standard" clicked, then the Delete key: nothing is held, so A stays.
TEST_F(SelectionHandOverXcbTest, AHiddenLayerActivatedAgainSurvivesTheDeleteKey)
{
    ASSERT_TRUE(FKeys.IsOpen() && FMouse.IsOpen());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ClickHeader(FStandard);
        Click(FA);
        ASSERT_EQ(Held(), TIDs{FA});
        RealClick(Panel(FEbene1)->TxtName, Panel(FEbene1)->TxtName->rect().center());
        WaitFor([this] { return GetAktLayer() == FEbene1; });
        ASSERT_EQ(GetAktLayer(), FEbene1);
        QToolButton *eye = Panel(FStandard)->BtnSichtbar;
        RealClick(eye, eye->rect().center());
        WaitFor([this] { return !FStandard->Sichtbar(); });
        ASSERT_FALSE(FStandard->Sichtbar());
        RealClick(Panel(FStandard)->TxtName, Panel(FStandard)->TxtName->rect().center());
        WaitFor([this] { return GetAktLayer() == FStandard; });
        ASSERT_EQ(GetAktLayer(), FStandard);
        ScreenScreenshot(QStringLiteral("hidden-activated-%1.png").arg(round));
        EXPECT_EQ(Held(), TIDs{});
        EXPECT_FALSE(Act("AcEditDelete")->isEnabled());
        FWindow->LayoutWindow()->Preview()->setFocus();
        RealKey(XK_Delete);
        ASSERT_NE(Feld(FA), nullptr);
        EXPECT_GE(FStandard->IndexOf(Feld(FA)), 0);
        RealClick(eye, eye->rect().center());
        WaitFor([this] { return FStandard->Sichtbar(); });
        ASSERT_TRUE(FStandard->Sichtbar());
    }
}

// As a user: A deleted with the Delete key, the header of "Ebene 1" clicked, Ctrl+Z pressed: A is
// back with its handles on its own layer, active again, and the Delete key takes what shows.
TEST_F(SelectionHandOverXcbTest, TheDeleteKeyAfterAnUndoOnAnotherLayerTakesWhatShows)
{
    ASSERT_TRUE(FKeys.IsOpen() && FMouse.IsOpen());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ClickHeader(FStandard);
        Click(FA);
        ASSERT_EQ(Held(), TIDs{FA});
        FWindow->activateWindow();
        FWindow->LayoutWindow()->Preview()->setFocus();
        WaitFor([this] { return QApplication::focusWidget() == FWindow->LayoutWindow()->Preview(); });
        RealKey(XK_Delete);
        ASSERT_EQ(Feld(FA), nullptr);
        RealClick(Panel(FEbene1)->TxtName, Panel(FEbene1)->TxtName->rect().center());
        WaitFor([this] { return GetAktLayer() == FEbene1; });
        ASSERT_EQ(GetAktLayer(), FEbene1);
        FWindow->LayoutWindow()->Preview()->setFocus();
        FKeys.Key(XK_Control_L, true);
        RealKey(XK_z);
        FKeys.Key(XK_Control_L, false);
        WaitFor([this] { return Feld(FA) != nullptr; });
        ASSERT_NE(Feld(FA), nullptr);
        ScreenScreenshot(QStringLiteral("undo-other-layer-%1.png").arg(round));
        EXPECT_EQ(GetAktLayer(), FStandard);
        EXPECT_EQ(Held(), TIDs{FA});
        EXPECT_EQ(ShownWithHandles(), TIDs{FA});
        RealKey(XK_Delete);
        EXPECT_EQ(Feld(FA), nullptr);
        FWindow->LayoutWindow()->Preview()->setFocus();
        FKeys.Key(XK_Control_L, true);
        RealKey(XK_z);
        FKeys.Key(XK_Control_L, false);
        WaitFor([this] { return Feld(FA) != nullptr; });
        ASSERT_NE(Feld(FA), nullptr);
    }
}

// As a user: the active layer hidden, then Ctrl+Tab and Shift+Ctrl+Tab on the keyboard, each
// followed by the Delete key: no field is picked, so none goes.
TEST_F(SelectionHandOverXcbTest, CtrlTabOnAHiddenLayerLeavesTheDeleteKeyNothing)
{
    ASSERT_TRUE(FKeys.IsOpen() && FMouse.IsOpen());
    ClickHeader(FStandard);
    QToolButton *eye = Panel(FStandard)->BtnSichtbar;
    RealClick(eye, eye->rect().center());
    WaitFor([this] { return !FStandard->Sichtbar(); });
    ASSERT_FALSE(FStandard->Sichtbar());
    const TIDs before = Live();
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift);
        FWindow->activateWindow();
        FWindow->LayoutWindow()->Preview()->setFocus();
        WaitFor([this] { return QApplication::focusWidget() == FWindow->LayoutWindow()->Preview(); });
        FKeys.Key(XK_Control_L, true);
        if (shift)
            FKeys.Key(XK_Shift_L, true);
        RealKey(XK_Tab);
        if (shift)
            FKeys.Key(XK_Shift_L, false);
        FKeys.Key(XK_Control_L, false);
        QTest::qWait(50);
        EXPECT_EQ(Held(), TIDs{});
        EXPECT_EQ(AktFeld, nullptr);
        RealKey(XK_Delete);
        EXPECT_EQ(Live(), before);
    }
    ScreenScreenshot(QStringLiteral("hidden-ctrl-tab.png"));
}

// Docked in the main window, the overview's tabs are 30 pixels high, whatever the style makes of
// their 22-pixel pictures.
TEST_F(SelectionHandOver, TheDockedOverviewsTabsAreThirtyPixelsHigh)
{
    QTabBar *tabs = Overview()->PageControl1->tabBar();
    ASSERT_EQ(tabs->count(), 2);
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_EQ(tabs->tabRect(i).height(), 30) << i;
}
