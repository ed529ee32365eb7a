/*
 * Drives the card sheet dialog the way a user would, by finding its widgets by object name,
 * clicking and typing, and then checks the dialog, the layout, the sheet pool and the catalogue
 * file. The fixture rebuilds the global edit state, the sheet pool, the layout and the field list
 * before a test and puts recorders in place of the undo and edit helpers. Tests reach the dialog
 * by two routes: Show opens it without blocking, so the test works on it directly, while
 * TDlgLayoutBlatt::Execute blocks until it closes. For anything that blocks, the answer must be
 * queued with WhenShown, or a MessageCatcher must be alive, before the call that opens the window.
 */
#include "CZN_LayoutBlattDlg.h"

#include "../../document/FieldListTestSupport.h"
#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "../../foundation/ui/HelpRecorder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "ColorStuff.h"
#include "DataComboBox.h"
#include "EditServices.h"
#include "EditState.h"
#include "FontInfo.h"
#include "InfoLabel.h"
#include "Layers.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "Optionen.h"
#include "SheetDialogEnvironment.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Registered during static initialisation, so it is in place before the first test runs.
// GoogleTest takes ownership of the environment, so nothing here deletes it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SheetDialogEnvironment);

// Looks a widget up by object name and type. A miss is recorded as a failure but does not stop the
// test, so null comes back and a caller that dereferences the result at once will crash. Renaming
// a widget in the dialog therefore means changing the names used here.
template <class T> T *Child(QWidget *Parent, const char *Name)
{
    T *child = Parent->findChild<T *>(QString::fromLatin1(Name));
    EXPECT_NE(child, nullptr) << Name;
    return child;
}

// Stands in for the undo list and keeps the step names, so that a test can compare the exact list
// of recorded steps. The layout pointers are only noted, not owned.
class RecordingUndo : public TUndoRedo
{
public:
    void AddUndoLayout(const QString &Name, const TLayoutBasis *Layout, bool ClearRedo) override
    {
        Layouts.push_back(Layout);
        Names << Name;
        (void)ClearRedo;
    }
    std::vector<const TLayoutBasis *> Layouts;
    QStringList Names;
};

// Counts how often the selection buffer is cleared, which is how the back side test tells deleted
// fields from moved ones.
class RecordingEditHelper : public TEditHelper
{
public:
    void ClearSelBuffer() override { ++Cleared; }
    int Cleared = 0;
};

// Closes every message window that shows while it lives, noting its title.
class MessageCatcher
{
public:
    MessageCatcher()
    {
        // A modal window blocks the test code in its own event loop, but timers still fire there,
        // so this handler can answer it from inside. The connection has no context object; it ends
        // with FTimer, which is a member, so the captured this cannot be used after the catcher is
        // gone.
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            Titles << modal->windowTitle();
            // The last button is the one pressed. A window without buttons stays open and has its
            // title noted again on the next tick, so Titles suits a check for presence or
            // emptiness rather than a count.
            const std::vector<QPushButton *> buttons = ButtonsOf(modal);
            if (!buttons.empty())
                buttons.back()->click();
        });
        FTimer.start(5);
    }
    QStringList Titles;

private:
    QTimer FTimer;
};

// A card layout on the sheet "Standard" of the built-in maker, with its back side used; the
// makers "Avery" (sheet "test") and "Leer" (no sheets); the catalogue file in a fresh folder.
class LayoutBlattDlg : public ::testing::Test
{
protected:
    // Builds the state in order of dependence: sheets and makers first, then the layout that
    // points to a sheet, then the field list. It must also work when called a second time on the
    // same fixture, because one test runs TearDown and SetUp between its cases.
    void SetUp() override
    {
        ResetEditState();
        EndVisiBlattInfos();
        StartVisiBlattInfos();
        AddStdVisiBlaetter();
        FAvery = HerstellerListe().AddHersteller(QStringLiteral("Avery"));
        FLeer = HerstellerListe().AddHersteller(QStringLiteral("Leer"));
        // The test sheet starts as a copy of the standard sheet and differs from it in name and
        // maker. It is the single sheet Avery has, which the count of 1 in the test of a maker
        // without sheets relies on.
        auto sheet = std::make_unique<TVisiBlatt>(KartenPool().Items(1));
        sheet->SetBezeichnung(QStringLiteral("test"));
        sheet->SetHersteller(FAvery);
        FTest = KartenPool().AddVisiBlatt(std::move(sheet));
        FStandard = KartenPool().Items(1);
        // Points the global catalogue path into the temporary folder, so that saves made by the
        // dialog land there and disappear with the fixture.
        VisiLayoutsDatei = FDir.filePath(QStringLiteral("Visitenkarten-Layout.qpx4"));
        StartCZNLayout(nullptr);
        StartCZNFelder(nullptr);
        RegisterTestKind(ftFlaeche);
        FLayout = GetLayout();
        FLayout->SetVisiBlatt(FStandard);
        FLayout->SetVerwRueckseite(true);
        FLayout->SetVisitenkarte(true);
        // The recorders are fixture members, so after a repeated SetUp they would still hold the
        // results of the previous case.
        FUndo.Layouts.clear();
        FUndo.Names.clear();
        FEditHelper.Cleared = 0;
        // Installed after the layout has been prepared, so the setter calls above cannot show up
        // as recorded steps.
        SetUndoRedo(&FUndo);
        SetEditHelper(&FEditHelper);
        ThePrinter().SetOrientation(poPortrait);
    }
    void TearDown() override
    {
        // The recorders belong to the fixture and die with it, so the globals must let go of them
        // first.
        SetUndoRedo(nullptr);
        SetEditHelper(nullptr);
        // A test may already have ended the field list and the layout itself, as the one that
        // reloads the catalogue does, hence the checks. Fields go before the layout, the reverse
        // of SetUp.
        if (GetFelder())
            EndCZNFelder();
        if (GetLayout())
            EndCZNLayout();
        ResetEditState();
        // The printer object is shared between tests, and taking a turned sheet leaves it in
        // landscape.
        ThePrinter().SetOrientation(poPortrait);
    }

    // Opens the dialog on the fixture's layout without a nested event loop; the caller owns it.
    // Neu selects between the defaults for a new layout and the values the layout holds.
    std::unique_ptr<TDlgLayoutBlatt> Show(bool Neu)
    {
        auto dlg = std::make_unique<TDlgLayoutBlatt>();
        dlg->Open(FLayout, Neu);
        dlg->show();
        dlg->activateWindow();
        // Focus changes and typed keys need an active window, so the helper waits for that before
        // the test sends any.
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        return dlg;
    }
    static void SelectSheet(QWidget *Dlg, const QString &Name)
    {
        auto *list = Child<TMyListBox>(Dlg, "LBVisiBlaetter");
        // The name must match exactly and once: "Standard" must not also pick up "Standard-Klapp".
        // The assertion below leaves this helper only, so after a failure the test goes on with
        // the old selection.
        const QList<QListWidgetItem *> found = list->findItems(Name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << Name.toStdString();
        list->setCurrentItem(found.front());
    }
    static void ChooseMaker(QWidget *Dlg, THerstellerInfo *Maker)
    {
        auto *makers = Child<TDataComboBox>(Dlg, "CBHersteller");
        makers->SetData(Maker);
        // The handler is called by hand after the value is set, so that the dialog reacts as it
        // would to a user's choice and refills the sheet list.
        makers->OnChange();
    }
    static void Click(QWidget *Dlg, const char *Name) { Child<QPushButton>(Dlg, Name)->click(); }
    // Two fields on the front card and two on the back card; the first back field is current.
    void AddFields()
    {
        TCZNBereich *front = FLayout->GetVisitenkarte();
        auto *back = static_cast<TCZNBereich *>(FLayout->Rueckseite()->GetBereiche(0));
        // Fields 1 and 2 go to the front card, 3 and 4 to the back. The area and the layer are set
        // separately and must name the same side, or the field would sit on one side and belong to
        // a card on the other.
        for (int32_t id = 1; id <= 4; ++id) {
            TTestFeld *f = AddTestFeld(id);
            f->SetArea(id <= 2 ? static_cast<TLayoutBereich *>(front) : back);
            (id <= 2 ? FLayout->Vorderseite() : FLayout->Rueckseite())
                ->Layers()
                ->AktLayer()
                ->AddFeld(f, nullptr);
        }
        // AktFeld is a global. Making a back field current lets a test see whether it is reset
        // when that field is deleted.
        AktFeld = GetFelder()->Find(3);
        AktFeld->SetSelected(true);
    }

    QTemporaryDir FDir;
    THerstellerInfo *FAvery = nullptr;
    THerstellerInfo *FLeer = nullptr;
    TVisiBlatt *FTest = nullptr;
    TVisiBlatt *FStandard = nullptr;
    TCZNLayout *FLayout = nullptr;
    RecordingUndo FUndo;
    RecordingEditHelper FEditHelper;
};

TEST_F(LayoutBlattDlg, ANewLayoutStartsWithTheLastRowLeftOutAt15PercentAndNoBackSide)
{
    // The fixture's layout uses its back side and has a sheet, yet the dialog shows neither. With
    // Neu set, the values come from the dialog's defaults and not from the layout.
    auto dlg = Show(true);
    EXPECT_TRUE(Child<TMyCheckBox>(dlg.get(), "CBLetzteReihe")->Checked());
    EXPECT_EQ(Child<TIntInput>(dlg.get(), "IILetzteReihe")->Value(), 15);
    EXPECT_TRUE(Child<TZovPanel>(dlg.get(), "PnLetzteReihe")->Enabled());
    EXPECT_FALSE(Child<TMyCheckBox>(dlg.get(), "CBVerwRueckseite")->Checked());
    EXPECT_TRUE(Child<TMyCheckBox>(dlg.get(), "CBVerwRueckseite")->isEnabled());
    EXPECT_FALSE(Child<TMyCheckBox>(dlg.get(), "CBBlattKippen")->Checked());
    EXPECT_EQ(dlg->FontInfo().Name(), QStringLiteral("Arial"));
    EXPECT_FLOAT_EQ(dlg->FontInfo().Size(), 10);
    EXPECT_EQ(dlg->FontInfo().Color(), 0xFF000000u);
    // No sheet is chosen yet, so there is nothing to take.
    EXPECT_EQ(Child<TMyListBox>(dlg.get(), "LBVisiBlaetter")->currentRow(), -1);
    EXPECT_FALSE(Child<QPushButton>(dlg.get(), "BtnUebernehmen")->isEnabled());
    // Clicking the last-row box switches the percentage with it.
    Child<TMyCheckBox>(dlg.get(), "CBLetzteReihe")->click();
    EXPECT_FALSE(Child<TZovPanel>(dlg.get(), "PnLetzteReihe")->Enabled());
}

// F1 anywhere in the dialog asks for the page of its "Hilfe" button.
TEST_F(LayoutBlattDlg, F1AsksForTheSheetChoicesHelpPage)
{
    // The key is sent to two different widgets, so the recorder must end up with the same page
    // twice.
    THelpRecorder help({158});
    auto dlg = Show(false);
    QTest::keyClick(Child<TMyListBox>(dlg.get(), "LBVisiBlaetter"), Qt::Key_F1);
    QTest::keyClick(Child<QPushButton>(dlg.get(), "BtnUebernehmen"), Qt::Key_F1);
    EXPECT_EQ(help.Shown(), (std::vector<int>{158, 158}));
}

TEST_F(LayoutBlattDlg, AnExistingLayoutShowsItsSheetAndItsInformation)
{
    // 30 differs from the default of 15, so the check below proves that the value was read from
    // the layout. It stays visible in the input even though the panel is disabled.
    FLayout->SetUnbedruckbar(30);
    FLayout->SetLetzteReihe(false);
    auto dlg = Show(false);
    EXPECT_EQ(Child<TDataComboBox>(dlg.get(), "CBHersteller")->Data(), FStandard->Hersteller());
    EXPECT_EQ(Child<TMyListBox>(dlg.get(), "LBVisiBlaetter")->currentItem()->text(),
              QStringLiteral("Standard"));
    // The sheet's values stand in value fields, sizes and counts right-aligned.
    const struct
    {
        const char *Name;
        QString Text;
        Qt::Alignment Align;
    } infos[] = {{"TxtBreite", QStringLiteral("85,0 mm"), Qt::AlignRight},
                 {"TxtHoehe", QStringLiteral("55,0 mm"), Qt::AlignRight},
                 {"TxtSpalten", QStringLiteral("2"), Qt::AlignRight},
                 {"TxtReihen", QStringLiteral("5"), Qt::AlignRight},
                 {"TxtGroesse", FStandard->GetSeitenGroesse(), Qt::AlignLeft}};
    for (const auto &info : infos) {
        auto *text = Child<TInfoLabel>(dlg.get(), info.Name);
        // Child has already reported a missing label; skipping it lets the remaining rows still be
        // checked.
        if (!text)
            continue;
        EXPECT_EQ(text->text(), info.Text) << info.Name;
        // The mask drops the vertical part of the alignment, which would otherwise make the
        // comparison fail.
        EXPECT_EQ(text->alignment() & Qt::AlignHorizontal_Mask, info.Align) << info.Name;
    }
    EXPECT_TRUE(Child<TMyCheckBox>(dlg.get(), "CBVerwRueckseite")->Checked());
    EXPECT_EQ(Child<TIntInput>(dlg.get(), "IILetzteReihe")->Value(), 30);
    EXPECT_FALSE(Child<TZovPanel>(dlg.get(), "PnLetzteReihe")->Enabled());
}

TEST_F(LayoutBlattDlg, ClosingWhileTheFontSizeIsTypedLeavesTheLayoutAlone)
{
    auto dlg = Show(false);
    auto *size = Child<TFloatInput>(dlg.get(), "FIFontSize");
    size->Edit()->setFocus();
    size->Edit()->selectAll();
    QTest::keyClicks(size->Edit(), QStringLiteral("20"));
    // The dialog is destroyed while the input still has the focus and holds "20". Tearing down the
    // widgets must not carry that half-entered value into the layout, whose size stays 10.
    dlg.reset();
    EXPECT_FLOAT_EQ(FLayout->FontInfo()->Size(), 10);
}

TEST_F(LayoutBlattDlg, APercentageOutsideItsLimitsIsAnswered)
{
    auto dlg = Show(false);
    auto *percent = Child<TIntInput>(dlg.get(), "IILetzteReihe");
    QString title, text;
    // Queued before the Tab key, because leaving the input with 80, above the limit of 75, opens a
    // message that waits for an answer.
    WhenShown([&](QWidget *msg) {
        title = msg->windowTitle();
        text = msg->findChild<QWidget *>(QStringLiteral("Info"))->accessibleName();
        ButtonsOf(msg).front()->click();
    });
    percent->Edit()->setFocus();
    percent->Edit()->selectAll();
    QTest::keyClicks(percent->Edit(), QStringLiteral("80"));
    QTest::keyClick(percent->Edit(), Qt::Key_Tab);
    // Gives the event loop time to show the message and run the queued answer before the captured
    // strings are checked.
    QTest::qWait(100);
    EXPECT_EQ(title, QStringLiteral("Fehlerhafter Wert!"));
    EXPECT_TRUE(text.contains(QStringLiteral("zwischen 5 und 75 liegen!"))) << text.toStdString();
}

TEST_F(LayoutBlattDlg, AFoldedCardSheetDisablesTheBackSide)
{
    auto dlg = Show(false);
    auto *back = Child<TMyCheckBox>(dlg.get(), "CBVerwRueckseite");
    // The switch back to a flat sheet afterwards shows that the box is updated with the selection
    // and does not stay disabled.
    SelectSheet(dlg.get(), QStringLiteral("Standard-Klapp"));
    EXPECT_FALSE(back->isEnabled());
    SelectSheet(dlg.get(), QStringLiteral("ISO7810"));
    EXPECT_TRUE(back->isEnabled());
}

TEST_F(LayoutBlattDlg, ADoubleClickOnASheetTakesIt)
{
    auto dlg = Show(false);
    auto *list = Child<TMyListBox>(dlg.get(), "LBVisiBlaetter");
    SelectSheet(dlg.get(), QStringLiteral("ISO7810"));
    // Emits the list's signal directly instead of simulating the mouse, so the test does not
    // depend on where the row is drawn.
    Q_EMIT list->itemDoubleClicked(list->currentItem());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->VisiBlatt()->Bezeichnung(), QStringLiteral("ISO7810"));
}

TEST_F(LayoutBlattDlg, AMakerWithoutSheetsShowsAnEmptyList)
{
    auto dlg = Show(false);
    ChooseMaker(dlg.get(), FLeer);
    EXPECT_EQ(Child<TMyListBox>(dlg.get(), "LBVisiBlaetter")->count(), 0);
    EXPECT_FALSE(Child<QPushButton>(dlg.get(), "BtnAendern")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dlg.get(), "BtnUebernehmen")->isEnabled());
    EXPECT_TRUE(Child<QLabel>(dlg.get(), "TxtBreite")->text().isEmpty());
    ChooseMaker(dlg.get(), FAvery);
    EXPECT_EQ(Child<TMyListBox>(dlg.get(), "LBVisiBlaetter")->count(), 1);
}

TEST_F(LayoutBlattDlg, WithoutASheetTheFirstMakerThatHasSheetsIsShown)
{
    // Sorts before "@Standard" but has nothing to choose.
    HerstellerListe().AddHersteller(QStringLiteral("0 Leer"));
    // The first round leaves the layout on "Standard", which a new layout ignores; the second puts
    // an existing layout on the default sheet. Both must end on the same maker with no row
    // current.
    for (const bool neu : {true, false}) {
        SCOPED_TRACE(neu ? "new layout" : "layout on the default sheet");
        if (!neu)
            FLayout->SetVisiBlatt(DefaultBlatt());
        auto dlg = Show(neu);
        EXPECT_EQ(Child<TDataComboBox>(dlg.get(), "CBHersteller")->Data(), FStandard->Hersteller());
        auto *list = Child<TMyListBox>(dlg.get(), "LBVisiBlaetter");
        ASSERT_EQ(list->count(), StdVisiBlattCount);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Standard"));
        // Nothing is taken until a sheet is chosen.
        EXPECT_EQ(list->currentRow(), -1);
        EXPECT_FALSE(Child<QPushButton>(dlg.get(), "BtnUebernehmen")->isEnabled());
    }
}

// Tabbing into the sheet list of a new layout makes its first row the current one without
// highlighting it: nothing is chosen, the information stays empty and neither button takes
// anything; Space then highlights the row and shows its sheet. The same on a second opening.
TEST_F(LayoutBlattDlg, TabbingIntoTheSheetListChoosesNothing)
{
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto dlg = Show(true);
        auto *list = Child<TMyListBox>(dlg.get(), "LBVisiBlaetter");
        Child<TDataComboBox>(dlg.get(), "CBHersteller")->setFocus();
        // The key goes to whichever widget really holds the focus, which may be an inner part of
        // the combo box and not the box itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), list);
        // A current row is not enough to count as a choice. Code that reads currentRow to decide
        // whether a sheet is chosen would wrongly enable the buttons here.
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(Child<QLabel>(dlg.get(), "TxtBreite")->text().toStdString(), "");
        EXPECT_EQ(Child<QLabel>(dlg.get(), "TxtGroesse")->text().toStdString(), "");
        EXPECT_FALSE(Child<QPushButton>(dlg.get(), "BtnUebernehmen")->isEnabled());
        EXPECT_FALSE(Child<QPushButton>(dlg.get(), "BtnAendern")->isEnabled());
        QTest::keyClick(list, Qt::Key_Space);
        EXPECT_EQ(Child<QLabel>(dlg.get(), "TxtSpalten")->text(), QString::number(FStandard->Spalten()));
        EXPECT_TRUE(Child<QPushButton>(dlg.get(), "BtnUebernehmen")->isEnabled());
        EXPECT_TRUE(Child<QPushButton>(dlg.get(), "BtnAendern")->isEnabled());
    }
}

TEST_F(LayoutBlattDlg, DroppingTheBackSideAsksWhatBecomesOfItsFields)
{
    // One answer and its expected result: the button counted from 1, whether the dialog closes,
    // how many fields remain, whether any are still on the back, and how often the selection
    // buffer was cleared.
    struct TCase
    {
        int Button;
        bool Closed;
        int32_t Fields;
        bool OnBack;
        int Cleared;
    };
    // Starting with four fields, button 1 moves the two back fields to the front, so four remain
    // and none is on the back. Button 2 deletes them, leaving two and no current field. Button 3
    // cancels: the dialog stays open and the fields are untouched.
    for (const TCase &c :
         {TCase{1, true, 4, false, 0}, TCase{2, true, 2, false, 1}, TCase{3, false, 4, true, 0}}) {
        SCOPED_TRACE(c.Button);
        // Each answer on a fresh layout.
        TearDown();
        // The dialog of the previous round was destroyed at the end of the loop body, so no dialog
        // refers to the layout while it is replaced.
        SetUp();
        AddFields();
        auto dlg = Show(false);
        Child<TMyCheckBox>(dlg.get(), "CBVerwRueckseite")->click();
        QString title;
        WhenShown([&](QWidget *msg) {
            title = msg->windowTitle();
            ButtonsOf(msg).at(c.Button - 1)->click();
        });
        Click(dlg.get(), "BtnUebernehmen");
        EXPECT_EQ(title, QStringLiteral("Warnung!"));
        EXPECT_EQ(dlg->result() == QDialog::Accepted, c.Closed);
        EXPECT_EQ(dlg->isVisible(), !c.Closed);
        EXPECT_EQ(GetFelder()->Count(), c.Fields);
        EXPECT_EQ(GetFelder()->FelderAufSeite(stVisiKarteRS), c.OnBack);
        EXPECT_EQ(FEditHelper.Cleared, c.Cleared);
        EXPECT_EQ(AktFeld == nullptr, c.Button == 2);
    }
}

TEST_F(LayoutBlattDlg, ANewLayoutIsNotAskedAboutBackFields)
{
    AddFields();
    auto dlg = Show(true);
    // A new layout starts without a sheet and with the take button disabled, so one must be chosen
    // before the click can do anything.
    ChooseMaker(dlg.get(), FStandard->Hersteller());
    SelectSheet(dlg.get(), QStringLiteral("Standard"));
    // Must be alive during the click: should a question appear after all, it is closed and noted,
    // and the test fails instead of hanging.
    MessageCatcher catcher;
    Click(dlg.get(), "BtnUebernehmen");
    EXPECT_TRUE(catcher.Titles.isEmpty());
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // The fields are left alone even though the new layout has no back side.
    EXPECT_EQ(GetFelder()->Count(), 4);
}

TEST_F(LayoutBlattDlg, ClosingTellsWhetherTheSheetChangedAndRecordsOneUndoStep)
{
    struct TCase
    {
        const char *Name;
        std::function<void(QWidget *)> Change;
        bool AnderesBlatt;
        TPrinterOrientation Orientation;
    };
    // Changing the font alone does not count as another sheet. Turning the same sheet does, and it
    // also switches the printer to landscape.
    const TCase cases[] = {
        {"font only",
         [](QWidget *dlg) {
             auto *size = Child<TFloatInput>(dlg, "FIFontSize");
             size->Edit()->setFocus();
             size->Edit()->selectAll();
             QTest::keyClicks(size->Edit(), QStringLiteral("12"));
         },
         false, poPortrait},
        {"turned", [](QWidget *dlg) { Child<TMyCheckBox>(dlg, "CBBlattKippen")->click(); }, true,
         poLandscape},
        {"other sheet", [](QWidget *dlg) { SelectSheet(dlg, QStringLiteral("ISO7810")); }, true, poPortrait},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The layout is shared by the cases, so the sheet and its rotation are put back here. The
        // font size is not: the 12 from the first case must survive the later ones, which is
        // checked after the loop.
        FLayout->SetVisiBlatt(FStandard);
        FLayout->SetBlattKippen(false);
        FLayout->SetVisitenkarte(false);
        FUndo.Names.clear();
        LayoutModified = false;
        // Starts with the opposite of the expected answer, so the check fails if Execute leaves
        // the reference unwritten.
        bool anderes = !c.AnderesBlatt;
        WhenShown([&](QWidget *dlg) {
            c.Change(dlg);
            Click(dlg, "BtnUebernehmen");
        });
        EXPECT_TRUE(TDlgLayoutBlatt::Execute(FLayout, false, anderes));
        EXPECT_EQ(anderes, c.AnderesBlatt);
        EXPECT_EQ(FUndo.Names,
                  QStringList{QStringLiteral("Angaben zum Visitenkartenblatt wurden verändert")});
        EXPECT_EQ(ThePrinter().Orientation(), c.Orientation);
        EXPECT_TRUE(LayoutModified);
    }
    EXPECT_FLOAT_EQ(FLayout->FontInfo()->Size(), 12);
    EXPECT_EQ(FLayout->VisiBlatt()->Bezeichnung(), QStringLiteral("ISO7810"));
    // The card faces follow the chosen sheet.
    EXPECT_FLOAT_EQ(FLayout->GetVisitenkarte()->GetBlattBreite(), 856);
}

TEST_F(LayoutBlattDlg, ANewLayoutTakesTheChosenSheetWithoutAnUndoStep)
{
    bool anderes = false;
    WhenShown([&](QWidget *dlg) {
        ChooseMaker(dlg, FStandard->Hersteller());
        SelectSheet(dlg, QStringLiteral("ISO7810"));
        Click(dlg, "BtnUebernehmen");
    });
    EXPECT_TRUE(TDlgLayoutBlatt::Execute(FLayout, true, anderes));
    EXPECT_TRUE(anderes);
    EXPECT_TRUE(FUndo.Names.isEmpty());
    EXPECT_EQ(FLayout->VisiBlatt()->Bezeichnung(), QStringLiteral("ISO7810"));
    // The fixture had switched the back side on, so false shows that the dialog's defaults for a
    // new layout were written over the layout's own values.
    EXPECT_FALSE(FLayout->VerwRueckseite());
    EXPECT_TRUE(FLayout->LetzteReihe());
    EXPECT_EQ(FLayout->Unbedruckbar(), 15);
    EXPECT_EQ(FLayout->FontInfo()->Name(), QStringLiteral("Arial"));
}

// Names the new sheet in the sheet definition dialog and confirms it.
void DefineSheet(QWidget *Def, const QString &Name)
{
    // The name is typed without clearing the input first, so text already there and not selected
    // would become part of the name.
    auto *edit = Child<QLineEdit>(Def, "EdtBezeichnung");
    edit->setFocus();
    QTest::keyClicks(edit, Name);
    Child<QPushButton>(Def, "BtnUebernehmen")->click();
}

TEST_F(LayoutBlattDlg, ANewSheetIsStoredAtOnceAndDiscardingKeepsTheLayoutsSheet)
{
    bool anderes = false;
    QString selected;
    WhenShown([&](QWidget *dlg) {
        ChooseMaker(dlg, FAvery);
        SelectSheet(dlg, QStringLiteral("test"));
        // The inner answer is queued before the click on "BtnNeu", because that click does not
        // return until the definition dialog has closed. The new sheet is then already in the list
        // and selected.
        WhenShown([&](QWidget *def) { DefineSheet(def, QStringLiteral("test 2")); });
        Click(dlg, "BtnNeu");
        selected = Child<TMyListBox>(dlg, "LBVisiBlaetter")->currentItem()->text();
        Click(dlg, "BtnVerwerfen");
    });
    // Discarding makes Execute return false. It covers the layout's choice of sheet but not the
    // catalogue, which was written when the definition was confirmed.
    EXPECT_FALSE(TDlgLayoutBlatt::Execute(FLayout, false, anderes));
    EXPECT_EQ(selected, QStringLiteral("test 2"));
    EXPECT_EQ(FLayout->VisiBlatt(), FStandard);
    EXPECT_TRUE(FUndo.Names.isEmpty());
    // The catalogue file holds the new sheet under Avery.
    const QString file = VisiLayoutsDatei;
    ASSERT_TRUE(QFile::exists(file));
    // The layout refers to a sheet of the pool, so fields and layout are ended before the pool is
    // replaced. From here on the fixture's sheet and maker pointers belong to the old lists and
    // must not be used; the maker is therefore looked up again by name.
    EndCZNFelder();
    EndCZNLayout();
    EndVisiBlattInfos();
    StartVisiBlattInfos();
    ASSERT_EQ(LoadVisiLayouts(file), 0);
    THerstellerInfo *avery = HerstellerListe().FindHersteller(QStringLiteral("Avery"));
    ASSERT_NE(avery, nullptr);
    // The pool's default sheet is what a failed search is compared against, so a different result
    // means that the sheet was found under this maker.
    EXPECT_NE(KartenPool().FindBlatt(QStringLiteral("test 2"), avery), KartenPool().Default());
}

TEST_F(LayoutBlattDlg, AFailedCatalogueSaveIsShownAndTheNewSheetStays)
{
    // A folder that cannot be made: its parent is a file.
    QFile blocker(FDir.filePath(QStringLiteral("Datei")));
    // Opening for writing creates the plain file that then stands where the path below needs a
    // folder.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    VisiLayoutsDatei = FDir.filePath(QStringLiteral("Datei/Visitenkarten-Layout.qpx4"));
    auto dlg = Show(false);
    const int32_t sheets = KartenPool().Count();
    QString error;
    // Two windows open in turn: the definition dialog, and the error message that appears while
    // its click is being handled. The inner answer must be queued before DefineSheet presses the
    // button.
    WhenShown([&](QWidget *def) {
        WhenShown([&](QWidget *msg) {
            error = msg->windowTitle();
            ButtonsOf(msg).front()->click();
        });
        DefineSheet(def, QStringLiteral("Standard neu"));
    });
    Click(dlg.get(), "BtnNeu");
    EXPECT_EQ(error, QStringLiteral("Fehler"));
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(dlg->isEnabled());
    // A failed save does not undo the addition: the sheet stays in the pool and is selected,
    // though no file was written.
    EXPECT_EQ(KartenPool().Count(), sheets + 1);
    EXPECT_EQ(Child<TMyListBox>(dlg.get(), "LBVisiBlaetter")->currentItem()->text(),
              QStringLiteral("Standard neu"));
    EXPECT_FALSE(QFile::exists(VisiLayoutsDatei));
}

TEST_F(LayoutBlattDlg, ChangingTheLayoutsOwnSheetAndDiscardingRefitsTheCards)
{
    bool anderes = false;
    WhenShown([&](QWidget *dlg) {
        // The sheet is changed in place, so the layout keeps the same pointer while its measures
        // change. Discarding cannot take that back, so the cards must still be fitted: 80 mm typed
        // becomes 800 in both the sheet and the card.
        WhenShown([&](QWidget *def) {
            auto *width = Child<TFloatInput>(def, "FIBreite");
            width->Edit()->setFocus();
            width->Edit()->selectAll();
            QTest::keyClicks(width->Edit(), QStringLiteral("80"));
            Child<QPushButton>(def, "BtnUebernehmen")->click();
        });
        Click(dlg, "BtnAendern");
        Click(dlg, "BtnVerwerfen");
    });
    EXPECT_FALSE(TDlgLayoutBlatt::Execute(FLayout, false, anderes));
    EXPECT_FLOAT_EQ(FStandard->VKBreite(), 800);
    EXPECT_EQ(FLayout->VisiBlatt(), FStandard);
    EXPECT_FLOAT_EQ(FLayout->GetVisitenkarte()->GetBlattBreite(), 800);
    EXPECT_TRUE(QFile::exists(VisiLayoutsDatei));
}

TEST_F(LayoutBlattDlg, AnotherFamilyKeepsTheStyleItOffersElseTakesBoldOrTheFirst)
{
    // A style is a number made of two bits, 1 for bold and 2 for italic, so 3 is bold italic and 0
    // is regular.
    struct TCase
    {
        int Remembered;
        const char *Family;
        int Chosen;
    };
    // Liberation Serif has all four styles, DejaVu Sans regular and bold (its slanted faces are
    // oblique, not italic), Symbola only the regular one, Z003 only italic; Arial, not installed
    // here, those of Liberation Sans that draws it.
    for (const TCase &c :
         {TCase{3, "Liberation Serif", 3}, TCase{0, "Liberation Serif", 0}, TCase{3, "DejaVu Sans", 1},
          TCase{2, "Symbola", 0}, TCase{3, "Z003", 2}, TCase{3, "Arial", 3}, TCase{2, "Arial", 2}}) {
        SCOPED_TRACE(c.Family);
        auto dlg = Show(false);
        auto *name = Child<TMyComboBox>(dlg.get(), "CBFontName");
        auto *style = Child<TDataComboBox>(dlg.get(), "CBFontStyle");
        // Starts from a family with all four styles, so that the remembered style can really be
        // selected before the family changes.
        name->SetText(QStringLiteral("Liberation Sans"));
        name->OnChange();
        style->SetValue(c.Remembered);
        style->OnChange();
        name->SetText(QString::fromLatin1(c.Family));
        name->OnChange();
        EXPECT_EQ(style->Value(), c.Chosen);
        EXPECT_EQ(dlg->FontInfo().Bold(), bool(c.Chosen & 1));
        EXPECT_EQ(dlg->FontInfo().Italic(), bool(c.Chosen & 2));
        EXPECT_EQ(dlg->FontInfo().Name(), QString::fromLatin1(c.Family));
    }
}

TEST_F(LayoutBlattDlg, AChosenColourGoesIntoTheFontAndTheSampleKeepsItReadable)
{
    auto dlg = Show(false);
    auto *colour = Child<TZovColorBox>(dlg.get(), "CBFontColor");
    auto *sample = Child<TZovPanel>(dlg.get(), "PnFontPreview");
    EXPECT_EQ(sample->palette().color(QPalette::Window), QColor(Qt::white));
    // The colour is written as alpha, red, green, blue: 0xFFFFFF00 is opaque yellow, the
    // QColor(255, 255, 0) expected below. Yellow would hardly show on the white sample, so the
    // background turns grey.
    colour->SetGPColor(0xFFFFFF00);
    colour->OnChanged();
    EXPECT_EQ(dlg->FontInfo().Color(), 0xFFFFFF00u);
    EXPECT_EQ(sample->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(sample->palette().color(QPalette::Window), QColor(Qt::gray));
    // Starts as true so that the false checked below must come from Apply: a new colour does not
    // make it another sheet.
    bool anderes = true;
    dlg->Apply(anderes);
    EXPECT_EQ(FLayout->FontInfo()->Color(), 0xFFFFFF00u);
    EXPECT_FALSE(anderes);
}

// Without any printer the sheet's orientation cannot reach one: once the user ticked "Diese
// Warnung nicht mehr anzeigen." at start-up, no sheet change says so again.
TEST_F(LayoutBlattDlg, WithoutPrinterATickedWarningStaysAway)
{
    // A printer object without printers cannot be made: the program's own one then asks the
    // system, as on a computer without printers.
    try {
        SetThePrinter(std::make_unique<TPrinter>(std::make_unique<SheetTestDevice>()));
    } catch (const std::exception &) {
        SetThePrinter(nullptr);
    }
    // Stays true when asking for the printer throws, which also means that there is none.
    bool none = true;
    try {
        none = ThePrinter().Printers().isEmpty();
    } catch (const std::exception &) {
    }
    if (!none) {
        // The shared fake printer must be back before the skip, because skipping leaves the test
        // at once and later tests rely on it.
        SheetDialogEnvironment::InstallFakePrinter();
        GTEST_SKIP() << "this computer has a printer";
    }
    const bool saved = Optionen().WarnKeinDrucker;
    for (const bool warn : {true, false}) {
        Optionen().WarnKeinDrucker = warn;
        auto dlg = Show(false);
        // Alive for one round of the loop, so the titles of the warned round cannot leak into the
        // silent one.
        MessageCatcher catcher;
        bool anderes = true;
        dlg->Apply(anderes);
        EXPECT_EQ(catcher.Titles.contains(QStringLiteral("Fehler")), warn) << warn;
    }
    Optionen().WarnKeinDrucker = saved;
    SheetDialogEnvironment::InstallFakePrinter();
}

TEST_F(LayoutBlattDlg, AStyleTheFamilyDoesNotListIsKeptOnClosing)
{
    // Symbola lists only its regular face.
    FLayout->FontInfo()->SetName(QStringLiteral("Symbola"));
    // Bold is set on a family without a bold face, so the style list has no entry for it. Apply
    // must not write the list's substitute back; otherwise merely opening and confirming the
    // dialog would change the font.
    FLayout->FontInfo()->SetBold(true);
    auto dlg = Show(false);
    bool anderes = true;
    dlg->Apply(anderes);
    EXPECT_TRUE(FLayout->FontInfo()->Bold());
    EXPECT_EQ(FLayout->FontInfo()->Name(), QStringLiteral("Symbola"));
}

TEST_F(LayoutBlattDlg, TheFontDialogIsAskedForTheDefaultFont)
{
    auto dlg = Show(false);
    // Without the font dialog nothing changes.
    Click(dlg.get(), "BtnSchrift");
    EXPECT_EQ(dlg->FontInfo().Name(), FLayout->FontInfo()->Name());
    QString asked;
    // The hook is static and works on the font it is given; returning true stands for a confirmed
    // dialog, after which the values must appear in the inputs.
    TDlgLayoutBlatt::SetFontDialog([&](const QString &Title, TFontInfo &Font, const QString &) {
        asked = Title;
        Font.SetName(QStringLiteral("Liberation Serif"));
        Font.SetSize(14);
        Font.SetColor(0xFFFFFF00);
        Font.SetBold(true);
        return true;
    });
    Click(dlg.get(), "BtnSchrift");
    // The lambda refers to a local variable of this test, so the static hook must be emptied
    // before the test ends.
    TDlgLayoutBlatt::SetFontDialog({});
    EXPECT_EQ(asked, QStringLiteral("Standardschrift auswählen:"));
    EXPECT_EQ(Child<TMyComboBox>(dlg.get(), "CBFontName")->Text(), QStringLiteral("Liberation Serif"));
    // Bold without italic is style 1.
    EXPECT_EQ(Child<TDataComboBox>(dlg.get(), "CBFontStyle")->Value(), 1);
    EXPECT_EQ(Child<TFloatInput>(dlg.get(), "FIFontSize")->Value(), 14);
    EXPECT_EQ(Child<TZovColorBox>(dlg.get(), "CBFontColor")->GPColor(), 0xFFFFFF00u);
    // A light font gets a grey sample background.
    auto *sample = Child<TZovPanel>(dlg.get(), "PnFontPreview");
    EXPECT_EQ(sample->palette().color(QPalette::Window), QColor(Qt::gray));
    EXPECT_EQ(sample->font().family(), QStringLiteral("Liberation Serif"));
}

} // namespace
