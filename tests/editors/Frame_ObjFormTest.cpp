/*
 * Checks TFraObjForm, which shows and edits the shape settings of a TFeldForm, together with its
 * effect on two neighbours handed over in SetInfos. It locks or frees the height row of the
 * position frame and tells the text direction frame which directions to disable. The first fixture
 * puts the three frames into a plain host widget and records the callbacks; a table with one row
 * per kind drives the broadest test. The second fixture runs the frame inside the panel, where a
 * change also becomes an undo step and sets the status text.
 */
#include "Frame_ObjForm.h"

#include "ObjFrameTestSupport.h"

#include "ColorStuff.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "Frame_LageGroesse.h"
#include "Frame_TextInfos.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QVBoxLayout>

#include <vector>

namespace {

using objframes::ObjFieldFixture;
using objframes::ObjPanelFixture;
using objframes::TypeAndLeave;

// The direction frame as the form frame sees it: it keeps what it is told.
class TRecordingTextInfos : public TFraTextInfos
{
public:
    // The base method is not called. Told counts the calls, so a repeated notice is noticed, while
    // Disabled keeps only the latest set.
    void FormChanged(TTextRichtungen DoDisable) override
    {
        ++Told;
        Disabled = DoDisable;
    }
    int Told = 0;
    TTextRichtungen Disabled{};
};

class ObjFormFrameTest : public ObjFieldFixture
{
protected:
    void SetUp() override
    {
        ObjFieldFixture::SetUp();
        // The layout makes Host the parent of the three frames, so they are plain pointers here
        // and are deleted along with it.
        Host = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(Host.get());
        Frame = new TFraObjForm;
        Lage = new TFraLageGroesse;
        Infos = new TRecordingTextInfos;
        column->addWidget(Frame);
        column->addWidget(Lage);
        column->addWidget(Infos);
        // Keeps the layout from squeezing the two frames below the size they were built with.
        Frame->setMinimumSize(Frame->size());
        Lage->setMinimumSize(Lage->size());
        Frame->OnHelpContext = [this](QObject *, int32_t Context) { Helps.push_back(Context); };
        Frame->OnFormChanged = [this](QObject *) { ++Changes; };
        Host->show();
        Feld = Add<TFeldForm>(300, 200);
    }
    void TearDown() override
    {
        // Deletes the frames while the fields they were showing still exist. The dialog
        // replacements are global and have to be taken back separately.
        Host.reset();
        SetColorDialog(nullptr);
        SetColorAlphaDialog(nullptr);
        ObjFieldFixture::TearDown();
    }

    void Show(TFeldForm *F)
    {
        // SetInfos hands over the two frames to be steered, but the position frame still has to be
        // given the field itself.
        Frame->SetInfos(F, Infos, Lage);
        Lage->SetFeld(F, QString(), false);
        QApplication::processEvents();
    }
    void ShowKind(TFormType Kind, bool Square)
    {
        // Kind and square flag go directly into the field, past the controls, so this must not
        // raise Changes; ChooseKind is the way that imitates the user.
        Feld->SetFormType(Kind);
        Feld->SetGleichseitig(Square);
        Show(Feld);
    }
    void ChooseKind(TFormType Kind)
    {
        Frame->CBFormType->SetValue(Kind);
        // Emitted by hand, because choosing an entry from code does not send this signal.
        emit Frame->CBFormType->activated(Frame->CBFormType->currentIndex());
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> Host;
    TFraObjForm *Frame = nullptr;
    TFraLageGroesse *Lage = nullptr;
    TRecordingTextInfos *Infos = nullptr;
    TFeldForm *Feld = nullptr;
    std::vector<int32_t> Helps;
    int Changes = 0;
};

// No and Yes require a panel to be hidden or shown; Any makes ExpectShown skip it for that kind.
enum TCheck { No, Yes, Any };

struct TFormKindCase
{
    TFormType Kind;
    // Pointers to members let the table exist before any frame does; a test applies them to its
    // own frame with ->*.
    TMyTabSheet *TFraObjForm::*Page;
    // The label that names the kind's setting, and its text; nullptr: none to check.
    QLabel *TFraObjForm::*Label;
    // UTF-16 literals, since some of the labels contain umlauts; the test turns them into a
    // QString before comparing.
    const char16_t *LabelText;
    int32_t EckenMin, EckenMax; // 0: not the corner page
    TCheck Rundung, Schaerfe, Abrundung;
    // The position frame's height row after a square field of the kind followed a square
    // bevelled rectangle (whose height row is locked).
    bool HeightRowWhenSquare;
    // The topic expected both from HelpContext and, exactly once, through OnHelpContext.
    int32_t Help;
};

constexpr TCheck Any3 = Any;

// The test below compares the number of rows with FormTypeCount, so a new kind also needs a row
// here.
const TFormKindCase FormKindCases[] = {
    {ftRechteck, &TFraObjForm::TSSimply, nullptr, nullptr, 0, 0, No, Any3, Any3, false, 18},
    {ftRoundRect, &TFraObjForm::TSSimply, &TFraObjForm::LbRundung, u"Rundung:", 0, 0, Yes, Any3, Any3, false, 21},
    {ftAchteck, &TFraObjForm::TSSimply, &TFraObjForm::LbRundung, u"Abflachung:", 0, 0, Yes, Any3, Any3, false, 14},
    {ftOval, &TFraObjForm::TSSimply, nullptr, nullptr, 0, 0, No, Any3, Any3, false, 18},
    {ftEllipse, &TFraObjForm::TSSimply, nullptr, nullptr, 0, 0, No, Any3, Any3, false, 18},
    {ftRaute, &TFraObjForm::TSSimply, nullptr, nullptr, 0, 0, No, Any3, Any3, false, 18},
    {ftSechseckH, &TFraObjForm::TSSimply, nullptr, nullptr, 0, 0, No, Any3, Any3, false, 18},
    {ftSechseckV, &TFraObjForm::TSSimply, nullptr, nullptr, 0, 0, No, Any3, Any3, false, 18},
    {ftPolygon, &TFraObjForm::TSPolygon, &TFraObjForm::LbEcken, u"Anzahl der Ecken:", 3, 50, Any3, No, No, true, 32},
    {ftStern, &TFraObjForm::TSPolygon, &TFraObjForm::LbEcken, u"Anzahl der Spitzen:", 5, 50, Any3, No, No, true, 36},
    {ftSternPoly, &TFraObjForm::TSPolygon, &TFraObjForm::LbEcken, u"Anzahl der Spitzen:", 3, 99, Any3, Yes, No, true,
     33},
    {ftKreuz1, &TFraObjForm::TSKreuz, nullptr, nullptr, 0, 0, Any3, Any3, Any3, true, 28},
    {ftKreuz2, &TFraObjForm::TSKreuz, nullptr, nullptr, 0, 0, Any3, Any3, Any3, true, 29},
    {ftKreuz3, &TFraObjForm::TSKreuz, nullptr, nullptr, 0, 0, Any3, Any3, Any3, true, 27},
    {ftParallel, &TFraObjForm::TSParalell, &TFraObjForm::LbRelBasis1, u"Die Basisseite hat eine Länge", 0, 0, Any3,
     Any3, Any3, true, 30},
    {ftTrapez, &TFraObjForm::TSParalell, &TFraObjForm::LbRelBasis1,
     u"Die der Basisseite gegenüberliegende Seite hat eine Länge", 0, 0, Any3, Any3, Any3, true, 39},
    {ftErhTafel, &TFraObjForm::TSRahmen, nullptr, nullptr, 0, 0, Any3, Any3, Any3, true, 37},
    {ftVertTafel, &TFraObjForm::TSRahmen, nullptr, nullptr, 0, 0, Any3, Any3, Any3, true, 38},
    // The stripe leaves the height row as it was.
    {ftDiagStreifen, &TFraObjForm::TSStreifen, nullptr, nullptr, 0, 0, Any3, Any3, Any3, false, 39},
    {ftSternAbger, &TFraObjForm::TSPolygon, &TFraObjForm::LbEcken, u"Anzahl der Spitzen:", 3, 99, Any3, Yes, Yes,
     true, 201},
    {ftSternKonkav, &TFraObjForm::TSPolygon, &TFraObjForm::LbEcken, u"Anzahl der Spitzen:", 3, 99, Any3, Yes, No,
     true, 203},
    // Set from code only; keeps the help topic of the kind shown before (the bevelled rectangle).
    {ftStern3D, &TFraObjForm::TSPolygon, &TFraObjForm::LbEcken, u"Anzahl der Spitzen:", 3, 8, Any3, Yes, No, true,
     14},
    {ftSternWeihn, &TFraObjForm::TSPolygon, &TFraObjForm::LbEcken, u"Anzahl der Spitzen:", 3, 99, Any3, Yes, No,
     true, 205},
};

void ExpectShown(TCheck Check, const QWidget *W, const char *What)
{
    if (Check != Any) {
        // Asks whether the widget itself was hidden. isVisible would also depend on its parents
        // and be false for a panel on a page that is not in front.
        EXPECT_EQ(!W->isHidden(), Check == Yes) << What;
    }
}

TEST_F(ObjFormFrameTest, EachKindShowsItsPageLimitsPanelsHeightRowHelpAndDirections)
{
    ASSERT_EQ(std::size(FormKindCases), size_t(FormTypeCount));
    for (const TFormKindCase &c : FormKindCases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.Kind));
        // A square bevelled rectangle before: height row locked, help topic 14.
        ShowKind(ftAchteck, true);
        // The height row column is only meaningful if the row starts out locked, so the test stops
        // here if it does not.
        ASSERT_FALSE(Lage->PnHoehe->Enabled());
        // Forgets what the bevelled rectangle reported, so that only the kind under test is
        // counted. For the bevelled rectangle's own row this also shows that help topic and
        // directions are reported again when the same kind is shown twice.
        Helps.clear();
        Infos->Told = 0;
        ShowKind(c.Kind, true);

        EXPECT_EQ(Frame->PCForm->currentWidget(), Frame->*c.Page);
        if (c.Label) {
            EXPECT_EQ((Frame->*c.Label)->text(), QString::fromUtf16(c.LabelText));
        }
        if (c.EckenMin > 0) {
            EXPECT_EQ(Frame->IIEcken->Min(), c.EckenMin);
            EXPECT_EQ(Frame->IIEcken->Max(), c.EckenMax);
        }
        ExpectShown(c.Rundung, Frame->PnRundung, "rounding panel");
        ExpectShown(c.Rundung, Frame->GBEffektEcken, "corner group");
        ExpectShown(c.Schaerfe, Frame->PnSchaerfe, "sharpness panel");
        ExpectShown(c.Abrundung, Frame->PnAbrundung, "rounding of the points");
        EXPECT_EQ(Lage->PnHoehe->Enabled(), c.HeightRowWhenSquare);
        // Demands only that a locked row has no open height input; with a free row the state of
        // the input is left open.
        EXPECT_FALSE(Lage->FIHeight->isEnabled() && !c.HeightRowWhenSquare);
        EXPECT_EQ(Frame->HelpContext(), c.Help);
        EXPECT_EQ(Helps, std::vector<int32_t>{c.Help});
        EXPECT_EQ(Infos->Told, 1);
        // The diagonal stripe is the one kind that rules out text directions, three of them; for
        // the others the set must arrive empty.
        const TTextRichtungen disabled = c.Kind == ftDiagStreifen
                                             ? TTextRichtungen{trKreisfoermig, trGeschwungen, trFormFuellung}
                                             : TTextRichtungen{};
        EXPECT_TRUE(Infos->Disabled == disabled);

        // Not square, after a field whose height row is free: every kind leaves it free.
        ShowKind(ftRechteck, false);
        // The plain rectangle has just freed the row, so this also holds for the stripe, which
        // does not touch it.
        ShowKind(c.Kind, false);
        EXPECT_TRUE(Lage->PnHoehe->Enabled());
    }
    // Every kind has been shown several times, and none of that may count as a change by the user.
    EXPECT_EQ(Changes, 0);
}

TEST_F(ObjFormFrameTest, TheListOffersEveryKindButTheThreeDimensionalStar)
{
    // There are 23 kinds and the list leaves one out, so it has 22 entries and index 21 is the
    // last.
    ASSERT_EQ(Frame->CBFormType->count(), FormTypeCount - 1);
    EXPECT_EQ(Frame->CBFormType->itemText(0), QStringLiteral("Rechteck"));
    EXPECT_EQ(Frame->CBFormType->itemText(21), QStringLiteral("Diagonaler Streifen"));
    for (int i = 0; i < Frame->CBFormType->count(); ++i)
        EXPECT_NE(Frame->CBFormType->Values(i), int32_t(ftStern3D));
}

TEST_F(ObjFormFrameTest, ChoosingAKindStoresItShowsItsPageAndReportsOnce)
{
    ShowKind(ftRechteck, false);
    ChooseKind(ftKreuz2);
    EXPECT_EQ(Feld->FormType(), ftKreuz2);
    EXPECT_EQ(Frame->PCForm->currentWidget(), Frame->TSKreuz);
    // The frame switches to another page and refills its controls in response to the choice, which
    // must not add a second report.
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(Helps.back(), 29);
}

// Stored rotation of a parallelogram and the option shown for it.
TEST_F(ObjFormFrameTest, ParallelogramRotationShowsItsQuadrantAndStoresTheOptionsAngle)
{
    const struct
    {
        int32_t Stored;
        // Each option covers a quarter turn around its angle: 45 still belongs to 0, while 46 and
        // 135 belong to 90. Negative angles count as the full turn less their amount, so -150 is
        // 210 and shows 180, and -100 is 260 and shows 270. -45 belongs to 0 like 45.
        TMyRadioButton *TFraObjForm::*Shown;
    } cases[] = {{0, &TFraObjForm::RBParDrehung0},     {45, &TFraObjForm::RBParDrehung0},
                 {46, &TFraObjForm::RBParDrehung90},   {135, &TFraObjForm::RBParDrehung90},
                 {200, &TFraObjForm::RBParDrehung180}, {-150, &TFraObjForm::RBParDrehung180},
                 {300, &TFraObjForm::RBParDrehung270}, {-100, &TFraObjForm::RBParDrehung270},
                 {-45, &TFraObjForm::RBParDrehung0}};
    for (const auto &c : cases) {
        Feld->SetDrehung(c.Stored);
        ShowKind(ftParallel, false);
        EXPECT_TRUE((Frame->*c.Shown)->isChecked()) << c.Stored;
    }
    const struct
    {
        TMyRadioButton *TFraObjForm::*Option;
        int32_t Stored;
    } clicks[] = {{&TFraObjForm::RBParDrehung270, 270},
                  {&TFraObjForm::RBParDrehung90, 90},
                  {&TFraObjForm::RBParDrehung180, 180},
                  {&TFraObjForm::RBParDrehung0, 0}};
    for (const auto &c : clicks) {
        (Frame->*c.Option)->click();
        EXPECT_EQ(Feld->Drehung(), c.Stored);
    }
}

TEST_F(ObjFormFrameTest, StripePositionsMapByValueNotByTheirOrderInTheGroup)
{
    const struct
    {
        TMyRadioButton *TFraObjForm::*Option;
        TFormDStrPos Stored;
    } cases[] = {{&TFraObjForm::RBDStrObenRechts, fdspObenRechts},
                 {&TFraObjForm::RBDStrUntenLinks, fdspUntenLinks},
                 {&TFraObjForm::RBDStrObenLinks, fdspObenLinks},
                 {&TFraObjForm::RBDStrUntenRechts, fdspUntenRechts}};
    TFeldForm *other = Add<TFeldForm>();
    for (const auto &c : cases) {
        ShowKind(ftDiagStreifen, false);
        (Frame->*c.Option)->click();
        EXPECT_EQ(Feld->DStrPosition(), c.Stored);
        // Another field between, then this one again: the option is checked again.
        other->SetDStrPosition(c.Stored == fdspObenLinks ? fdspUntenRechts : fdspObenLinks);
        Show(other);
        EXPECT_FALSE((Frame->*c.Option)->isChecked());
        Show(Feld);
        EXPECT_TRUE((Frame->*c.Option)->isChecked());
    }
}

TEST_F(ObjFormFrameTest, CrossIndentationIsShownAtMost45And45IsAccepted)
{
    Feld->SetRelValue(60);
    ShowKind(ftKreuz1, false);
    // The stored 60 is only displayed as 45; showing a field must not alter it.
    EXPECT_EQ(Frame->IIKrRelativ->Value(), 45);
    EXPECT_EQ(Feld->RelValue(), 60);
    // Since 45 is already on display, typing it now would be no change. 30 goes in between so that
    // the limit itself arrives as a new value.
    TypeAndLeave(Frame->IIKrRelativ, QStringLiteral("30"));
    EXPECT_EQ(Feld->RelValue(), 30);
    TypeAndLeave(Frame->IIKrRelativ, QStringLiteral("45"));
    EXPECT_EQ(Feld->RelValue(), 45);
    EXPECT_EQ(Frame->IIKrRelativ->Value(), 45);
}

TEST_F(ObjFormFrameTest, RimWidthIsRoundedToWholeTenthsAndTheBoardLineIsNot)
{
    ShowKind(ftErhTafel, false);
    TypeAndLeave(Frame->FIRahmenBreite, QStringLiteral("1,26"));
    // 1,26 is 12.6 in the field's unit, which the rim width rounds up to 13. The line thickness
    // below keeps the 12.6.
    EXPECT_FLOAT_EQ(Feld->RahmenBreite(), 13.0f);
    Frame->CPTafelLinien->SetChecked(true);
    TypeAndLeave(Frame->FITLDicke, QStringLiteral("1,26"));
    EXPECT_FLOAT_EQ(Feld->TLDicke(), 12.6f);
}

TEST_F(ObjFormFrameTest, AutomaticRimColoursDisableTheColourBoxesAndManualOnesEnableThem)
{
    Feld->SetRahmenAuto(true);
    ShowKind(ftVertTafel, false);
    EXPECT_FALSE(Frame->PnRahmenFarben->Enabled());
    // Besides switching the mode, the click has to open the colour boxes at once, without the
    // field being shown again.
    Frame->RBRahmenManuell->click();
    EXPECT_FALSE(Feld->RahmenAuto());
    EXPECT_TRUE(Frame->PnRahmenFarben->Enabled());
    EXPECT_TRUE(Frame->CBRahmenHell->isEnabled());
    Frame->RBRahmenAuto->click();
    EXPECT_TRUE(Feld->RahmenAuto());
    EXPECT_FALSE(Frame->PnRahmenFarben->Enabled());
    // One report for each of the two clicks; opening and closing the colour panel adds none.
    EXPECT_EQ(Changes, 2);
}

TEST_F(ObjFormFrameTest, ColourDialogsConfirmedSetRimAndLineColours)
{
    SetColorDialog([](TColor &Color) {
        Color = 0x00123456;
        return true;
    });
    SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
        // Red in TColor, whose low byte is red. With opacity 0x80 it becomes 0x80FF0000 in the
        // line's ARGB value, while the rim colour stays a TColor without opacity.
        Color = 0x000000FF;
        Alpha = 0x80;
        return true;
    });
    // Automatic rim colours would disable the boxes that are clicked below.
    Feld->SetRahmenAuto(false);
    ShowKind(ftErhTafel, false);
    Frame->CBRahmenHell->BtnClick();
    EXPECT_EQ(Feld->RahmenHell(), TColor(0x00123456));
    Frame->CBTLColor->BtnClick();
    EXPECT_EQ(Feld->TLColor(), ARGB(0x80FF0000));
    EXPECT_EQ(Changes, 2);
}

TEST_F(ObjFormFrameTest, RoundingChoiceEnablesOnlyItsInputs)
{
    Feld->SetRundungGleich(true);
    ShowKind(ftRoundRect, false);
    EXPECT_TRUE(Frame->PnRundungG->Enabled());
    EXPECT_FALSE(Frame->PnRundungU->Enabled());
    // Choosing unequal rounding closes the common input and opens the separate ones, which is why
    // the height can be typed only after this click.
    Frame->RBRundungU->click();
    EXPECT_FALSE(Feld->RundungGleich());
    EXPECT_FALSE(Frame->PnRundungG->Enabled());
    EXPECT_TRUE(Frame->FIRundungH->isEnabled());
    TypeAndLeave(Frame->FIRundungH, QStringLiteral("2,5"));
    // The typed 2,5 is stored as 25, in tenths like the other lengths.
    EXPECT_EQ(Feld->RundungH(), 25);
}

// In the panel: each change one step "Form (Form geändert)" and the field's status text.
class ObjFormPanelTest : public ObjPanelFixture
{
};

TEST_F(ObjFormPanelTest, EachChangeIsOneStepAndSetsTheStatusLine)
{
    TFeldForm *f = Add<TFeldForm>(300, 200);
    f->SetFormType(ftParallel);
    auto *form = ShowInPanel<TFraObjForm>(f, QStringLiteral("FraObjForm"));
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(form->PCForm->currentWidget(), form->TSParalell);
    // Showing the field may already have set status texts; only those caused by the click are to
    // be compared.
    Hooks.StatusTexts.clear();
    form->RBParDrehung270->click();
    // The step is named after the field: its kind, then the change.
    ASSERT_EQ(UndoSteps(), QStringList{QStringLiteral("Parallelogramm (Form geändert)")});
    EXPECT_EQ(Hooks.StatusTexts, QStringList{f->StatusText()});
    TypeAndLeave(form->IIRelBasis, QStringLiteral("60"));
    EXPECT_EQ(f->RelValue(), 60);
    // The second change must not be merged into the first, although both concern the form of the
    // same field.
    EXPECT_EQ(UndoSteps().size(), 2);
    ASSERT_GE(Hooks.StatusTexts.size(), 2);
    EXPECT_EQ(Hooks.StatusTexts.back(), f->StatusText());
    // Showing it again records nothing.
    ShowOther(Add<TFeldForm>());
    // Another field was shown in between, so the frame really has to fill itself from f again;
    // that must not be recorded as a step.
    ShowOther(f);
    EXPECT_EQ(UndoSteps().size(), 2);
}

TEST_F(ObjFormPanelTest, SquareFieldTakesATypedWidthForBothSides)
{
    TFeldForm *f = Add<TFeldForm>(200, 100);
    f->SetFormType(ftOval);
    auto *form = ShowInPanel<TFraObjForm>(f, QStringLiteral("FraObjForm"));
    auto *lage = qobject_cast<TFraLageGroesse *>(Model->Frame(QStringLiteral("FraLageGroesse")));
    ASSERT_TRUE(form && lage);
    // The position frame sits in a section of its own, which is opened so that its inputs can be
    // used and typed into.
    Model->Section(QStringLiteral("FraLageGroesse"))->FrameOpen();
    QApplication::processEvents();
    ASSERT_TRUE(lage->FIHeight->isEnabled());

    form->CBGleichseitig->click();
    EXPECT_FALSE(lage->FIHeight->isEnabled());
    // The field was 200 by 100. With fixed sizes the height takes over the width, not the smaller
    // side as with automatic ones.
    EXPECT_FLOAT_EQ(f->Height(), 200.0f);
    EXPECT_DOUBLE_EQ(lage->FIHeight->Value(), 20.0);

    // The width now stands for both sides: 30 typed once gives 300 by 300, and the locked height
    // input shows the new number as well.
    TypeAndLeave(lage->FIWidth, QStringLiteral("30"));
    EXPECT_FLOAT_EQ(f->Width(), 300.0f);
    EXPECT_FLOAT_EQ(f->Height(), 300.0f);
    EXPECT_DOUBLE_EQ(lage->FIHeight->Value(), 30.0);

    form->CBGleichseitig->click();
    EXPECT_TRUE(lage->FIHeight->isEnabled());
    // Unchecking only frees the height input; the earlier 100 does not come back.
    EXPECT_FLOAT_EQ(f->Height(), 300.0f);
    // The flag itself is not part of the field's record: unchecking changes nothing stored.
    EXPECT_EQ(UndoSteps(), (QStringList{QStringLiteral("Oval (Größe geändert)"), QStringLiteral("Oval (Form geändert)")}));
}

TEST_F(ObjFormPanelTest, Screenshots)
{
    // Only writes pictures for looking at and compares nothing, so without the environment
    // variable it is skipped rather than passed.
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "ZV_SCREENSHOT_DIR not set";
    TFeldForm *star = Add<TFeldForm>(300, 300);
    star->SetFormType(ftSternAbger);
    ShowInPanel<TFraObjForm>(star, QStringLiteral("FraObjForm"));
    Screenshot(FHost.get(), QStringLiteral("panel-form-star.png"));
    TFeldForm *board = Add<TFeldForm>(300, 200);
    board->SetFormType(ftErhTafel);
    // Manual rim colours, so that the picture shows the colour boxes enabled.
    board->SetRahmenAuto(false);
    ShowOther(board);
    Screenshot(FHost.get(), QStringLiteral("panel-form-board.png"));
}

} // namespace

ZV_OBJ_FRAME_TEST_MAIN()
