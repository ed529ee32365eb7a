/*
 * Tests the font effects frame, mostly inside the docked properties panel with undo recording.
 * ShowText puts a prepared text field on the card, selects it and opens the effects section, so
 * that the frame's controls write to that field's TSchriftInfo. The tests then compare the info,
 * the state of the controls, the undo steps and the cached glyph path. One test uses a frame
 * without the panel and counts its OnChange reports instead. The session is started with a changed
 * list of steps, in which the registration of the field kinds is replaced.
 */
#include "DockedPanelSupport.h"
#include "FieldSessionSupport.h"
#include "ScreenshotSupport.h"
#include "SessionTestMain.h"

#include "CZN_Eigenschaften.h"
#include "CZN_FeldText.h"
#include "Colors.h"
#include "ColorStuff.h"
#include "DataComboBox.h"
#include "EditServices.h"
#include "EditorDialogs.h"
#include "EigenschaftenFra.h"
#include "FieldProps.h"
#include "Frame_SchriftEffekte.h"
#include "Frame_TanzendeZeichen.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "MyGDIPOBJ.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "SchriftFarbenListe.h"
#include "SchriftInfo.h"
#include "SpeedButtons.h"
#include "StripGrid.h"
#include "ZovPanel.h"

#include <QStackedWidget>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// Area and text fields, as the panel's text kind needs.
void RegisterEffekteFieldKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldText();
}

// Works on a copy of docsession::Steps and swaps only the function of the matching entry, so the
// number and order of the steps stay the same. The lambda runs during static initialisation,
// before main.
const auto EffekteSteps = [] {
    auto steps = docsession::Steps;
    for (docsession::TStep &step : steps)
        if (step.first == docsession::RegisterFieldKinds)
            step.first = RegisterEffekteFieldKinds;
    return steps;
}();

// A fixture is built anew for each test, so panel, frame and undo history do not carry over from
// one test to the next.
class SchriftEffekteTest : public fieldsession::FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        // Fixed seeds make the random colours and offsets the same on every run.
        SeedRandomColor(5);
        SeedRandomJitter(5);
        DockPanel(FHelper, FHost, Panel, Model, 900);
        Frame = qobject_cast<TFraSchriftEffekte *>(Model->Frame(QStringLiteral("FraSchriftEffekte")));
    }
    // Takes down in the reverse order of SetUp: the panel is undocked while the session of the
    // base fixture still stands, and the field properties are released last.
    void TearDown() override
    {
        SetColorAlphaDialog(nullptr);
        UndockPanel(FHelper, FHost, Model);
        FieldFixture::TearDown();
        DoneFieldProps();
    }

    // A text field on the card, shown in the panel with its effects section open.
    TFeldText *ShowText(const QString &Text, const std::function<void(TSchriftInfo &)> &Prepare = {})
    {
        auto owned = std::make_unique<TFeldText>(Card(), nullptr, 100, 100);
        // The plain pointer has to be taken before the move into AddFeld, which leaves owned
        // empty; the rest of the method and the tests work through it.
        TFeldText *feld = owned.get();
        feld->SetWidth(400);
        feld->SetHeight(150);
        feld->SetText(Text);
        feld->SetIstNeu(false);
        feld->EndChanging();
        // Runs before the field is added and selected, so these settings belong to the starting
        // state and are no edits. The first test relies on this when it expects an undo count of
        // 0.
        if (Prepare)
            Prepare(*feld->SchriftInfo());
        Layer()->AddFeld(std::move(owned), nullptr);
        EditHelper().AddSelBuffer(feld, true);
        Model->Section(QStringLiteral("FraSchriftEffekte"))->FrameOpen();
        // Qt gives the keyboard focus only to a widget in the active window, and Type depends on
        // that focus.
        FHost->activateWindow();
        QApplication::processEvents();
        return feld;
    }

    // Gives the field a glyph path without painting the card. The small bitmap serves only to
    // provide a graphics object and is dropped afterwards.
    static void BuildGlyphs(TFeldText &Feld)
    {
        TGPBitmap bitmap(16, 16, PixelFormat32bppARGB);
        TMyGraphics graphics(&bitmap);
        Feld.BuildTextChars(graphics, nullptr);
    }

    // Shows the page that holds Control.
    void ShowPageOf(QWidget *Control)
    {
        // Climbs from the control itself to the nearest tab sheet and stops there. If there is
        // none among the parents, the current page stays.
        for (QWidget *w = Control; w; w = w->parentWidget())
            if (auto *page = qobject_cast<TMyTabSheet *>(w)) {
                Frame->PCSchriftEffekte->setCurrentWidget(page);
                QApplication::processEvents();
                return;
            }
    }

    // Enters a value as a user would: a widget on a hidden page takes no focus, so its page comes
    // first. Selecting everything makes the keys replace the old text, and Tab leaves the input,
    // which completes the entry.
    void Type(TFloatInput *Input, const QString &Text)
    {
        ShowPageOf(Input);
        Input->Edit()->setFocus();
        QApplication::processEvents();
        Input->Edit()->selectAll();
        QTest::keyClicks(Input->Edit(), Text);
        QTest::keyClick(Input->Edit(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    // Stands for a pick by the user: sets the index and then calls the box's handler directly, if
    // there is one.
    static void Choose(TDataComboBox *Box, int Index)
    {
        Box->setCurrentIndex(Index);
        if (Box->OnChange)
            Box->OnChange();
    }

    std::unique_ptr<TEditHelper> FHelper;
    std::unique_ptr<QWidget> FHost;
    // Panel and Frame are plain pointers which the fixture does not delete. Frame is fetched from
    // Model in SetUp and is not to be used once the panel is undocked.
    TFraEigenschaften *Panel = nullptr;
    std::unique_ptr<TCZNFieldPropsPanel> Model;
    TFraSchriftEffekte *Frame = nullptr;
};

TEST_F(SchriftEffekteTest, EachControlWritesExactlyItsValueAsOneStepAndRebuildsTheGlyphs)
{
    ASSERT_NE(Frame, nullptr);
    // The starting state picks a variant for effect, outline, filling and background, which the
    // controls used below belong to. The soft effect starts as true because the box for the hard
    // edge stores its opposite: the click has to turn it to false.
    TFeldText *feld = ShowText(QStringLiteral("Hallo Welt"), [](TSchriftInfo &I) {
        I.SetTextEffekt(teSchatten);
        I.SetWeicherEffekt(true);
        I.SetTextOutline(toOutline);
        I.SetTextFuellung(tfFuellung);
        I.SetTextHG(thPolygon);
    });
    TSchriftInfo *info = feld->SchriftInfo();
    // Filling the frame records nothing.
    EXPECT_EQ(UndoRedo().UndoCount(), 0);
    // Act works one control; Expect makes the same change directly on a copy of the info.
    struct TCase
    {
        const char *Name;
        std::function<void()> Act;
        std::function<void(TSchriftInfo &)> Expect;
    };
    // The cases run in this order on one field and build on each other: the shadow cases come
    // before Relief replaces the shadow, the outline width before the multicoloured line. Widths
    // are typed in millimetres and stored in tenths, so 1,5 gives 15; 30 percent is stored as 0.3.
    const TCase cases[] = {
        {"Schattenfarbe",
         [this] {
             SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
                 Color = 0x00332211;
                 Alpha = 0x80;
                 return true;
             });
             Frame->CBSchatten->BtnClick();
         },
         [](TSchriftInfo &I) { I.SetFarbeSchatten(0x80112233); }},
        {"Schatten 1,5 mm", [this] { Type(Frame->FISchatten, QStringLiteral("1,5")); },
         [](TSchriftInfo &I) { I.SetBreiteSchatten(15); }},
        {"Harter Rand", [this] { Frame->CBHarterRand->click(); }, [](TSchriftInfo &I) { I.SetWeicherEffekt(false); }},
        {"oben-links", [this] { QTest::mouseClick(Frame->BtnEffektOL, Qt::LeftButton); },
         [](TSchriftInfo &I) { I.SetEffektRichtung(sdTopLeft); }},
        {"Relief", [this] { Frame->RBRelief->click(); }, [](TSchriftInfo &I) { I.SetTextEffekt(teRelief); }},
        {"Umriss 2,5 mm", [this] { Type(Frame->FIBreiteUL1, QStringLiteral("2,5")); },
         [](TSchriftInfo &I) { I.SetBreiteUL1(25); }},
        {"Abgerundet", [this] { Frame->CBAbgerundet->click(); }, [](TSchriftInfo &I) { I.SetULRounded(true); }},
        {"Mehrfarbige Linie", [this] { Frame->RBMehrfLinie->click(); },
         [](TSchriftInfo &I) { I.SetTextOutline(toMultiColor); }},
        {"Zeichen gedreht", [this] { Choose(Frame->CBRotFuellung, 3); },
         [](TSchriftInfo &I) { I.SetTextRotFuellung(trfZeichen); }},
        {"Überstand 30 %", [this] { Type(Frame->FIHGPolySizeX, QStringLiteral("30")); },
         [](TSchriftInfo &I) { I.SetRelSizeHGPolygonX(0.3f); }},
        {"Normales Rechteck", [this] { Choose(Frame->CBHGPolygonForm, 0); },
         [](TSchriftInfo &I) { I.SetTextHGForm(sfRectangle); }},
        {"Fläche umfasst", [this] { Frame->CBHGPolyKomplett->click(); },
         [](TSchriftInfo &I) { I.SetTextHGKomplett(true); }},
    };
    int steps = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        // The copy is taken just before the action, so it contains the results of the earlier
        // cases. Comparing the whole object afterwards shows that the control changed its own
        // value and no other.
        TSchriftInfo expected;
        expected.Assign(info);
        c.Expect(expected);
        // The path must exist before the action; otherwise the check for nullptr at the end would
        // pass even if the edit did not discard the glyphs.
        BuildGlyphs(*feld);
        ASSERT_NE(feld->TextPath(), nullptr);
        c.Act();
        EXPECT_TRUE(*info == expected);
        // One action is one undo step, typed text included: a step per keystroke would break the
        // count, which reaches 12 after the last case.
        EXPECT_EQ(UndoRedo().UndoCount(), ++steps);
        QStringList texts;
        UndoRedo().FillUndoSteps(texts);
        ASSERT_FALSE(texts.isEmpty());
        EXPECT_TRUE(texts.front().contains(QStringLiteral("(Schrifteffekte geändert)"))) << texts.front().toStdString();
        EXPECT_EQ(feld->TextPath(), nullptr);
    }
}

TEST_F(SchriftEffekteTest, GlowHasOnlyItsPanelAndReliefAndEngravingShareTheirs)
{
    // The widths are set for effects that are not chosen yet; the inputs show them all the same,
    // 30 tenths as 3.0 and 12 as 1.2.
    TFeldText *feld = ShowText(QStringLiteral("Hallo"), [](TSchriftInfo &I) {
        I.SetBreiteGluehen(30);
        I.SetBreiteExtrude(12);
        I.SetBreiteRelief(25);
        I.SetFarbeHell(0xFF102030);
    });
    TSchriftInfo *info = feld->SchriftInfo();
    EXPECT_DOUBLE_EQ(Frame->FIGluehen->Value(), 3.0);
    EXPECT_DOUBLE_EQ(Frame->FIExtruiert->Value(), 1.2);
    Frame->RBGluehen->click();
    EXPECT_TRUE(Frame->PnGluehen->Enabled());
    EXPECT_FALSE(Frame->PnSchatten->Enabled());
    EXPECT_FALSE(Frame->PnRelief->Enabled());
    EXPECT_FALSE(Frame->PnExtruiert->Enabled());
    // Glow uses neither this group nor the direction button; choosing relief enables the group
    // again.
    EXPECT_FALSE(Frame->GBEffekte->Enabled());
    EXPECT_FALSE(Frame->BtnEffektUR->isEnabled());

    Frame->RBRelief->click();
    EXPECT_TRUE(Frame->PnRelief->Enabled());
    EXPECT_TRUE(Frame->GBEffekte->Enabled());
    // Changing from relief to engraving keeps the shared values: the width stays 25, shown as 2.5,
    // and the light colour stays 0xFF102030.
    Frame->RBGravur->click();
    EXPECT_EQ(info->TextEffekt(), teGravur);
    EXPECT_TRUE(Frame->PnRelief->Enabled());
    EXPECT_DOUBLE_EQ(Frame->FIRelief->Value(), 2.5);
    EXPECT_FLOAT_EQ(info->BreiteRelief(), 25);
    EXPECT_EQ(Frame->CBReliefHell->GPColor(), 0xFF102030u);
}

TEST_F(SchriftEffekteTest, ColoursPerCharacterCountTheLettersOfTheText)
{
    TFeldText *feld = ShowText(QStringLiteral("Hallo Welt"), [](TSchriftInfo &I) {
        I.SetTextFuellung(tfMehrfarbig);
        I.SetMehrfarben({0xFF000001, 0xFF000002, 0x80000003});
    });
    TSchriftInfo *info = feld->SchriftInfo();
    Frame->BtnMFFAnzahl->OnClick();
    // "Hallo Welt" has nine letters, as the space is not counted. The list grows from three to
    // nine: the third colour keeps its alpha of 0x80, and the six added ones must be opaque.
    ASSERT_EQ(info->Mehrfarben().size(), 9u);
    EXPECT_EQ(info->Mehrfarben()[2], 0x80000003u);
    for (size_t i = 3; i < 9; ++i)
        EXPECT_EQ(info->Mehrfarben()[i] >> 24, 0xFFu) << i;
    EXPECT_EQ(Frame->DGMFFColors->ColCount(), 9);
    // Adding six colours is a single undo step.
    EXPECT_EQ(UndoRedo().UndoCount(), 1);

    // The dancing page asks the same question: "abc" counts as 4.
    feld->SetText(QStringLiteral("abc"));
    info->SetCharRotates({1});
    // The list was changed directly in the info, so the frame is filled again before its button
    // works on it. One rotation then grows to four.
    Frame->SetInfos(info);
    Frame->FraTanzendeZeichen->BtnRotAnzahl->OnClick();
    EXPECT_EQ(info->CharRotates().size(), 4u);
    QStringList texts;
    UndoRedo().FillUndoSteps(texts);
    EXPECT_TRUE(texts.front().contains(QStringLiteral("(Schrifteffekte geändert)")));
}

TEST_F(SchriftEffekteTest, TheColourListOnItsOwn)
{
    TSchriftInfo info;
    info.SetTextFuellung(tfMehrfarbig);
    info.SetMehrfarben({0xFF000001, 0xFF000002, 0xFF000003});
    // Stands alone, with no field and no undo behind it. It is declared after info, so it is
    // destroyed before the object it points to.
    TFraSchriftEffekte frame;
    int changes = 0;
    frame.OnChange = [&](QObject *) { ++changes; };
    frame.SetInfos(&info);
    EXPECT_EQ(changes, 0);
    // Without a count handler one colour per character means 4.
    frame.BtnMFFAnzahl->OnClick();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(info.Mehrfarben().size(), 4u);
    // Deleting stops at one colour.
    for (int i = 0; i < 3; ++i)
        frame.BtnMFFColorDelete->OnClick();
    // Three deletions take the four colours down to one, and the button goes off so that the list
    // cannot be emptied this way.
    EXPECT_EQ(info.Mehrfarben().size(), 1u);
    EXPECT_FALSE(frame.BtnMFFColorDelete->isEnabled());
    // One report for growing the list and three for the deletions.
    EXPECT_EQ(changes, 4);
    // Cancelled colour dialog: nothing appended, nothing reported.
    SetColorAlphaDialog([](TColor &, uint8_t &) { return false; });
    frame.BtnMFFColorAppend->OnClick();
    frame.BtnMFFColorInsert->OnClick();
    EXPECT_EQ(info.Mehrfarben().size(), 1u);
    EXPECT_EQ(changes, 4);
    // Red is the low byte of TColor: 0x00ABCDEF with alpha 0x40 arrives in the list as 0x40EFCDAB.
    SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
        Color = 0x00ABCDEF;
        Alpha = 0x40;
        return true;
    });
    frame.BtnMFFColorAppend->OnClick();
    EXPECT_EQ(info.Mehrfarben().back(), 0x40EFCDABu);
    // The appended colour becomes the current one: column 1 of two, shown in the colour box. With
    // two colours deleting is possible again.
    EXPECT_EQ(frame.DGMFFColors->Col(), 1);
    EXPECT_TRUE(frame.BtnMFFColorDelete->isEnabled());
    EXPECT_EQ(frame.CBMFFCurrentColor->GPColor(), 0x40EFCDABu);
    SetColorAlphaDialog(nullptr);
}

TEST_F(SchriftEffekteTest, ADraggedColumnMovesItsColourAndCancelledAppendRecordsNothing)
{
    TFeldText *feld = ShowText(QStringLiteral("Hallo"), [](TSchriftInfo &I) {
        I.SetTextOutline(toMultiColor);
        I.SetMehrfarbenUL({0xFF0000AA, 0xFF0000BB, 0xFF0000CC});
    });
    TSchriftInfo *info = feld->SchriftInfo();
    // Mouse events need a visible grid, so the outline page is brought to the front first.
    Frame->PCSchriftEffekte->setCurrentWidget(Frame->TSUmriss);
    QApplication::processEvents();
    TStripGrid *grid = Frame->DGMULColors;
    ASSERT_TRUE(grid->isVisible());
    // Pressing on column 0 and releasing on column 2 moves the first colour to the end: AA, BB, CC
    // becomes BB, CC, AA. The selection follows the moved colour to column 2, and the whole drag
    // is one undo step.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(0, 0).center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(2, 0).center());
    EXPECT_EQ(info->MehrfarbenUL(), (TGPColors{0xFF0000BB, 0xFF0000CC, 0xFF0000AA}));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(Frame->CBMULCurrentColor->GPColor(), 0xFF0000AAu);
    EXPECT_EQ(UndoRedo().UndoCount(), 1);

    SetColorAlphaDialog([](TColor &, uint8_t &) { return false; });
    Frame->BtnMULColorAppend->OnClick();
    EXPECT_EQ(info->MehrfarbenUL().size(), 3u);
    // Still the one step of the drag.
    EXPECT_EQ(UndoRedo().UndoCount(), 1);
}

TEST_F(SchriftEffekteTest, TheOvalPlateHasNoSizeInput)
{
    TFeldText *feld = ShowText(QStringLiteral("Hallo"), [](TSchriftInfo &I) {
        I.SetTextHG(thPolygon);
        I.SetTextHGForm(sfRoundRect);
    });
    EXPECT_EQ(Frame->PCFormSize->currentWidget(), Frame->TSRoundSize);
    // Each row expects a different page from the row before, so a page that fails to change is
    // noticed. The last row returns from a page with inputs to TSNoSize.
    struct TCase
    {
        int Form;
        QWidget *Page;
    } cases[] = {{sfRoundLabel, Frame->TSNoSize},   {sfLeveled, Frame->TSLevelSize},
                 {sfHexagon, Frame->TSHexaSize},    {sfRoundedSides, Frame->TSBulgeSize},
                 {sfRectangle, Frame->TSNoSize}};
    for (const TCase &c : cases) {
        Choose(Frame->CBHGPolygonForm, c.Form);
        EXPECT_EQ(feld->SchriftInfo()->TextHGForm(), c.Form);
        EXPECT_EQ(Frame->PCFormSize->currentWidget(), c.Page) << c.Form;
    }
}

TEST_F(SchriftEffekteTest, EmptyColourListsShowNoCurrentColourAndStillGrow)
{
    TFeldText *feld = ShowText(QStringLiteral("Hallo"), [](TSchriftInfo &I) {
        I.SetTextFuellung(tfMehrfarbig);
        I.SetTextOutline(toMultiColor);
        I.SetMehrfarben({});
        I.SetMehrfarbenUL({});
    });
    TSchriftInfo *info = feld->SchriftInfo();
    EXPECT_EQ(Frame->DGMFFColors->ColCount(), 0);
    // Column -1 stands for no selection; the colour box is then disabled and shows 0.
    EXPECT_EQ(Frame->DGMFFColors->Col(), -1);
    EXPECT_FALSE(Frame->CBMFFCurrentColor->Enabled());
    EXPECT_EQ(Frame->CBMFFCurrentColor->GPColor(), 0u);
    EXPECT_FALSE(Frame->BtnMFFColorDelete->isEnabled());
    // OnClick is called directly and so reaches the handler although the button is disabled.
    // Deleting and random colours both have to cope with an empty list and leave it empty.
    Frame->BtnMFFColorDelete->OnClick();
    Frame->BtnMFFZufall->OnClick();
    EXPECT_TRUE(info->Mehrfarben().empty());

    // Accepts without touching the arguments, so whatever colour the frame proposes is taken.
    SetColorAlphaDialog([](TColor &, uint8_t &) { return true; });
    Frame->BtnMFFColorInsert->OnClick();
    // Inserting works without a current column: the first colour lands in column 0 and is
    // selected.
    ASSERT_EQ(info->Mehrfarben().size(), 1u);
    EXPECT_EQ(Frame->DGMFFColors->Col(), 0);
    EXPECT_TRUE(Frame->CBMFFCurrentColor->Enabled());
    // The outline list grows from nothing to the five letters of "Hallo" and selects its first
    // colour.
    Frame->BtnMULAnzahl->OnClick();
    EXPECT_EQ(info->MehrfarbenUL().size(), 5u);
    EXPECT_EQ(Frame->DGMULColors->Col(), 0);
}

TEST_F(SchriftEffekteTest, ScreenshotsOfThePages)
{
    // This test only produces pictures and checks no values, so without a target for them there is
    // nothing to do.
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "no screenshot folder";
    ShowText(QStringLiteral("Hallo Welt"), [](TSchriftInfo &I) {
        I.SetTextEffekt(teRelief);
        I.SetTextOutline(toMultiColor);
        I.SetTextFuellung(tfFuellung);
        I.SetTextHG(thPolygon);
        I.SetTextHGForm(sfHexagon);
        I.SetCharRotate(true);
        I.SetCharOffset(true);
    });
    // Position in this list is the page index, so the names must follow the order of the tabs, and
    // the loop below must run as often as there are names.
    const char *names[] = {"effekte-1-effekte.png", "effekte-2-umriss.png", "effekte-3-fuellung.png",
                           "effekte-4-hintergrund.png", "effekte-5-tanzende.png"};
    for (int i = 0; i < 5; ++i) {
        Frame->PCSchriftEffekte->setCurrentIndex(i);
        // Lets the page change take effect before the picture is taken.
        QApplication::processEvents();
        Screenshot(Frame, QString::fromLatin1(names[i]));
    }
    Screenshot(FHost.get(), QStringLiteral("effekte-panel.png"));
}

} // namespace

int main(int argc, char **argv)
{
    return sessionmain::RunTests(argc, argv, EffekteSteps);
}
