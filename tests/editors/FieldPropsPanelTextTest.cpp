/*
 * Drives the docked properties panel with text and form fields and compares three things after
 * each action: what the frames show, what the field stores and how many steps the undo history
 * holds. The main function hands PanelTextSteps to the runner, so the field kinds used here are
 * registered before a test runs. A test then places a field on the card, selects it through the
 * edit helper, fetches a frame from the model by name and works its controls. Steps are counted in
 * the base fixture's FUndo, which starts empty for each test.
 */
#include "DockedPanelSupport.h"
#include "FieldSessionSupport.h"
#include "SessionTestMain.h"

#include "CZN_Eigenschaften.h"
#include "CZN_FeldText.h"
#include "DataComboBox.h"
#include "DelayedReport.h"
#include "EigenschaftenFra.h"
#include "FeldForm.h"
#include "FieldProps.h"
#include "FontInfo.h"
#include "Frame_Schrift.h"
#include "Frame_Text.h"
#include "Frame_TextInfos.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "PromptEditing.h"
#include "SchriftenDlg.h"
#include "SpeedButtons.h"
#include "TextInfo.h"
#include "ZovPanel.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

// Text and form fields are registered beside the area fields, since the tests here build all their
// fields from TFeldText and TFeldForm.
void RegisterPanelTextKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldText();
    RegisterFeldForm();
}

// The document session's list is copied and a single callback exchanged in place, so the
// replacement runs at the same point of the start order. The entry is found by comparing its
// callback; without a match the list would stay as it was.
const auto PanelTextSteps = [] {
    auto steps = docsession::Steps;
    for (docsession::TStep &step : steps)
        if (step.first == docsession::RegisterFieldKinds)
            step.first = RegisterPanelTextKinds;
    return steps;
}();

// Packs the four styles into one number, so a single comparison also shows that no other style was
// switched on: bold and underlined give 1 + 4 = 5, and 0 means plain.
int StyleBits(const TGPFontInfo &Font)
{
    return (Font.Bold() ? 1 : 0) | (Font.Italic() ? 2 : 0) | (Font.Underline() ? 4 : 0) |
           (Font.StrikeOut() ? 8 : 0);
}

class PanelTextTest : public fieldsession::FieldFixture
{
protected:
    // The base class goes first, because it builds the layout and installs the history the panel
    // is docked to. Freeing the font dialog's instance keeps one test from meeting a dialog left
    // by another.
    void SetUp() override
    {
        FieldFixture::SetUp();
        DockPanel(FHelper, FHost, Panel, Model, 700);
        TDlgSchriften::FreeInstance();
    }

    // Runs against the order of SetUp: the panel is undocked while the layout, its fields and the
    // history still exist, because the base class then clears all three.
    void TearDown() override
    {
        TDlgSchriften::FreeInstance();
        UndockPanel(FHelper, FHost, Model);
        FieldFixture::TearDown();
        DoneFieldProps();
    }

    // Yields null when the frame is of another class than T, so tests assert the result before
    // using it.
    template <class T> T *FrameOf(const char *Name) const
    {
        return qobject_cast<T *>(Model->Frame(QString::fromLatin1(Name)));
    }

    // Ownership moves to the active layer; the returned pointer is only borrowed and holds as long
    // as the field stays there.
    template <class T> T *Add(std::unique_ptr<T> Owned)
    {
        return Place(std::move(Owned), 300, 150);
    }

    // Events are processed before returning, so a test reads the frames after the work posted by
    // the selection has run. Activating the window lets its inputs take the keyboard focus.
    void Select(TFeldBasis *Feld)
    {
        EditHelper().AddSelBuffer(Feld, true);
        FHost->activateWindow();
        QApplication::processEvents();
    }

    std::unique_ptr<TEditHelper> FHelper;
    std::unique_ptr<QWidget> FHost;
    TFraEigenschaften *Panel = nullptr;
    std::unique_ptr<TCZNFieldPropsPanel> Model;
};

// A text field knows two fonts, that of the area and its own. Switching between them records one
// step each way and leaves the values of its own font alone.
TEST_F(PanelTextTest, OwnFontIsChosenWithOneStepAndKeptBehindTheAreaFont)
{
    const TGPFontInfo area(QStringLiteral("Liberation Serif"), 12.0f, 0xFF000000);
    Card()->SetFontInfo(&area);
    auto *feld = Add(std::make_unique<TFeldText>(Card(), nullptr, 100, 100));
    TFontInfo *own = feld->DefinedFontInfo();
    own->SetName(QStringLiteral("DejaVu Sans"));
    own->SetSize(10);
    own->SetStyle({fsBold, fsUnderline});
    // Set before the field is selected, so the panel opens on the area font and the history still
    // counts zero steps.
    feld->SetUseParentFont(true);
    ASSERT_EQ(feld->ParentFontInfo()->Name(), QStringLiteral("Liberation Serif"));
    Select(feld);

    auto *schrift = FrameOf<TFraSchrift>("FraSchrift");
    ASSERT_NE(schrift, nullptr);
    EXPECT_EQ(schrift->RBFontParent->text(), FraSchriftCaptions().FontParent);
    EXPECT_TRUE(schrift->RBFontParent->isChecked());
    EXPECT_EQ(schrift->CBFontName->currentText(), QStringLiteral("Liberation Serif"));
    EXPECT_DOUBLE_EQ(schrift->FIFontSize->Value(), 12.0);
    // With the area font in force the font inputs only display it and cannot be edited.
    EXPECT_FALSE(schrift->PnFontInfos->isEnabled());
    EXPECT_EQ(schrift->DlgTitle(), QStringLiteral("Objektschrift auswählen:"));

    schrift->RBFontDefined->click();
    EXPECT_FALSE(feld->UseParentFont());
    EXPECT_EQ(schrift->CBFontName->currentText(), QStringLiteral("DejaVu Sans"));
    EXPECT_DOUBLE_EQ(schrift->FIFontSize->Value(), 10.0);
    EXPECT_TRUE(schrift->CBUnderline->Checked());
    // The click both switches the flag and refills the inputs, from 12 to 10 points here;
    // refilling must not add a second step.
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_TRUE(FUndo.GetUndoText().endsWith(QStringLiteral(" (Schrift geändert)")));

    schrift->RBFontParent->click();
    EXPECT_TRUE(feld->UseParentFont());
    EXPECT_EQ(own->Name(), QStringLiteral("DejaVu Sans"));
    EXPECT_FLOAT_EQ(own->Size(), 10.0f);
    // 5 is bold (1) plus underline (4), the style set at the start of the test.
    EXPECT_EQ(StyleBits(*own), 5);
    // Going back is a step of its own, not an undo of the first, so the count rises to 2.
    EXPECT_EQ(FUndo.UndoCount(), 2);
}

// Arial is not installed here: the panel shows the family that draws it and its bold style, and
// the text keeps Arial.
TEST_F(PanelTextTest, BoldArialTextShowsTheDrawnFamilyAndItsBoldStyle)
{
    auto *feld = Add(std::make_unique<TFeldText>(Card(), nullptr, 100, 100));
    TFontInfo *own = feld->DefinedFontInfo();
    own->SetName(QStringLiteral("Arial"));
    own->SetStyle({fsBold});
    feld->SetUseParentFont(false);
    Select(feld);
    auto *schrift = FrameOf<TFraSchrift>("FraSchrift");
    ASSERT_NE(schrift, nullptr);
    EXPECT_EQ(schrift->CBFontName->currentText(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(schrift->CBFontStyle->count(), 4);
    EXPECT_EQ(schrift->CBFontStyle->currentText(), QStringLiteral("Fett"));
    EXPECT_EQ(own->Name(), QStringLiteral("Arial"));
    // The box holds another name than the field does, yet filling it must not count as an edit.
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

// Storing and reporting are separate here: each key changes the field's text immediately, while
// the undo step waits for Timer1, so a burst of typing becomes one step.
TEST_F(PanelTextTest, TypingIntoAFormIsStoredAtOnceAndReportedOnce)
{
    auto *form = Add(std::make_unique<TFeldForm>(Card(), nullptr, 100, 100));
    Select(form);
    auto *text = FrameOf<TFraText>("FraText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->OrgFeld(), form);
    EXPECT_EQ(text->MmText->Prompt(),
              QStringLiteral("Geben Sie hier den Text ein,\nder innerhalb der Form erscheinen soll."));
    EXPECT_EQ(text->Timer1()->Interval(), 500);
    // The section is opened and laid out first, because Qt gives the keyboard focus only to a
    // visible widget.
    Model->Section(QStringLiteral("FraText"))->FrameOpen();
    QApplication::processEvents();
    text->MmText->setFocus();
    QString typed;
    for (const QChar c : QStringLiteral("Hallo")) {
        QTest::keyClicks(text->MmText, QString(c));
        typed += c;
        EXPECT_EQ(form->Text(), typed);
        EXPECT_EQ(FUndo.UndoCount(), 0);
        EXPECT_TRUE(text->Timer1()->Pending());
    }
    // Delivers the waiting report without sitting through the 500 ms. The five keys of "Hallo" end
    // up in one step.
    text->Timer1()->Flush();
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_TRUE(FUndo.GetUndoText().endsWith(QStringLiteral(" (Text geändert)")));
    EXPECT_FALSE(text->Timer1()->Pending());
    // The direction frame learnt the text.
    QTest::keyClick(text->MmText, Qt::Key_Return);
    QTest::keyClicks(text->MmText, QStringLiteral("Welt"));
    EXPECT_EQ(form->Text(), QStringLiteral("Hallo\r\nWelt"));
    text->Timer1()->Flush();
    auto *infos = FrameOf<TFraTextInfos>("FraTextInfos");
    EXPECT_FALSE(infos->RBRichtSenkrecht->isEnabled());
    // One step for "Hallo" and one for the Return and "Welt" together.
    EXPECT_EQ(FUndo.UndoCount(), 2);
}

TEST_F(PanelTextTest, DiscardedFontDialogChangesNothing)
{
    auto *form = Add(std::make_unique<TFeldForm>(Card(), nullptr, 100, 100));
    form->SetText(QStringLiteral("Text"));
    Select(form);
    auto *text = FrameOf<TFraText>("FraText");
    // Comparing the whole record also catches changes to properties the test does not name.
    const QByteArray before = FieldRecordBytes(*form);
    int reports = 0;
    // The panel's own handler is kept and called from the counting one, so a report would still
    // reach the history and show up in the undo count.
    const auto report = text->OnChange;
    text->OnChange = [&](QObject *Sender) {
        ++reports;
        report(Sender);
    };
    // Arranged before the click, since a modal dialog holds up the click that opens it until it is
    // closed.
    fieldsession::WhenModal<TDlgSchriften>([](TDlgSchriften *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Feldschrift auswählen:"));
        d->BtnCancel->click();
    });
    text->BtnFSSchrift->Click();
    EXPECT_EQ(FieldRecordBytes(*form), before);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(PanelTextTest, DirectionChangeIsOneStepAndFillingNone)
{
    auto *form = Add(std::make_unique<TFeldForm>(Card(), nullptr, 100, 100));
    int rectUpdates = 0;
    Model->OnUpdateTextRect = [&] { ++rectUpdates; };
    Select(form);
    auto *infos = FrameOf<TFraTextInfos>("FraTextInfos");
    ASSERT_NE(infos, nullptr);
    EXPECT_EQ(infos->Info(), form->TextInfo());
    // isVisibleTo asks whether the option would appear if the frame were shown, so the answer does
    // not depend on the section being open.
    EXPECT_TRUE(infos->RBRichtKreisfoermig->isVisibleTo(infos));
    EXPECT_FALSE(infos->RBRichtDeformieren->isVisibleTo(infos));
    EXPECT_EQ(FUndo.UndoCount(), 0);
    infos->RBRichtNachOben->click();
    EXPECT_EQ(form->TextInfo()->TextRichtung(), trNachOben);
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_TRUE(FUndo.GetUndoText().endsWith(QStringLiteral(" (Textformatierung geändert)")));
    QApplication::processEvents();
    EXPECT_EQ(rectUpdates, 1);
    // Showing the field again fills without a step.
    Model->ShowProps(form);
    EXPECT_EQ(FUndo.UndoCount(), 1);
}

TEST_F(PanelTextTest, DiagonalStripeNamesItsOwnReason)
{
    auto *form = Add(std::make_unique<TFeldForm>(Card(), nullptr, 100, 100));
    // The form type is set before the selection, so the frame is filled for the diagonal stripe
    // from the start.
    form->SetFormType(ftDiagStreifen);
    Select(form);
    auto *infos = FrameOf<TFraTextInfos>("FraTextInfos");
    ASSERT_TRUE(infos->OnGetDisabledText);
    // A non-empty start value shows that the handler replaces the hint instead of adding to it or
    // leaving it.
    QString hint = QStringLiteral("vorher");
    infos->OnGetDisabledText(infos, infos->RBRichtGeschwungen, hint);
    EXPECT_EQ(hint, QStringLiteral("Option ist bei der Form\r\"Digonaler Streifen\" nicht verfügbar!"));
}

} // namespace

// Written out because ZV_FIELD_SESSION_TEST_MAIN would pass the steps that register area fields
// alone.
int main(int argc, char **argv)
{
    return sessionmain::RunTests(argc, argv, PanelTextSteps);
}
