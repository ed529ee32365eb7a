// The dialog of form fields: its pages, the hint over a disabled direction, the help topic of
// the effects page, the memo following the text's alignment, and a discarded or confirmed
// session on an existing field.

#include "FeldFormDlg.h"

#include "TextDialogSupport.h"

#include "DataComboBox.h"
#include "DelayedReport.h"
#include "ExtDlgControls.h"
#include "Frame_DlgButtons.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjForm.h"
#include "Frame_Schrift.h"
#include "Frame_SchriftEffekte.h"
#include "Frame_Text.h"
#include "Frame_TextInfos.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "PromptEditing.h"
#include "SpeedButtons.h"
#include "TextInfo.h"
#include "ZovPanel.h"

#include <QMenu>

namespace {

using textdialogs::TextDialogFixture;

// Run only narrows the base fixture's template to this dialog, so that each test hands over a
// lambda taking the dialog with its real type.
class FeldFormDlgTest : public TextDialogFixture
{
protected:
    void TearDown() override
    {
        // The dialog class is finished with first, while what the base fixture set up still
        // stands.
        TDlgFeldForm::Done();
        TextDialogFixture::TearDown();
    }
    bool Run(TFeldForm *Feld, int32_t PageIndex, std::function<void(TDlgFeldForm *)> Action)
    {
        return TextDialogFixture::Run<TDlgFeldForm>(Feld, PageIndex, std::move(Action));
    }
};

// Picks an entry as a user would. setCurrentIndex called from code does not emit activated, so the
// signal is emitted by hand for the handlers that wait for it.
void Choose(TDataComboBox *Box, const QString &Text)
{
    const int index = Box->findText(Text);
    // findText answers -1 for an unknown text. A failing ASSERT leaves only this function, so the
    // calling test goes on with the box unchanged.
    ASSERT_GE(index, 0) << Text.toStdString();
    Box->setCurrentIndex(index);
    emit Box->activated(index);
}

TEST_F(FeldFormDlgTest, PagesCaptionsAndHelpTopics)
{
    TFeldForm *f = Add<TFeldForm>();
    Run(f, 0, [](TDlgFeldForm *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Eigenschaften der Form"));
        const std::vector<std::pair<QString, int32_t>> pages{
            {QStringLiteral("Eigenschaften der Form"), 114}, {QStringLiteral("Textformatierung"), 62},
            {QStringLiteral("Schrifteffekte"), 98},          {QStringLiteral("Schrift"), 8},
            {QStringLiteral("Rahmen + Füllung"), 88},        {QStringLiteral("Formschatten"), 255},
            {QStringLiteral("Lage + Größe der Form"), 2},    {QStringLiteral("Einrastpunkt"), 113}};
        // Must hold before the loop, because the tab index also indexes the table of expected
        // pages.
        ASSERT_EQ(d->PageControl1->count(), static_cast<int>(pages.size()));
        for (int i = 0; i < d->PageControl1->count(); ++i) {
            EXPECT_EQ(d->PageControl1->tabText(i), pages[i].first);
            // The first page takes the topic of the form's kind.
            EXPECT_EQ(HelpContextOf(d->PageControl1->widget(i)), i == 0 ? d->FraObjForm->HelpContext() : pages[i].second)
                << i;
        }
        // The text above the form's kind on the first page.
        EXPECT_TRUE(d->PageControl1->widget(0)->isAncestorOf(d->FraText));
        EXPECT_TRUE(d->PageControl1->widget(0)->isAncestorOf(d->FraObjForm));
        EXPECT_LT(d->FraText->y(), d->FraObjForm->y());
        EXPECT_EQ(d->FraSchrift->DlgTitle(), QStringLiteral("Feldschrift auswählen:"));
        // The memo may keep its line break as \n or \r. Both are brought to \r on a copy, since
        // replace works in place.
        EXPECT_EQ(QString(d->FraText->MmText->Prompt()).replace(u'\n', u'\r'),
                  QStringLiteral("Geben Sie hier den Text ein,\rder innerhalb der Form erscheinen soll."));
        // isHidden asks for the row's own state, whereas isVisible would also be false merely
        // because its page is not the current one.
        EXPECT_FALSE(d->FraLageGroesse->PnAbstand->isHidden());
    });
}

TEST_F(FeldFormDlgTest, ADiagonalStripeNamesItselfOverADisabledDirection)
{
    // The callback gets the hint as a preset text and may overwrite it. Only ftDiagStreifen is
    // expected to do so; the other two kinds must leave "des Rahmens" as it went in.
    const struct
    {
        TFormType Kind;
        QString Expected;
    } cases[] = {
        {ftDiagStreifen, QStringLiteral("Option ist bei der Form\r\"Digonaler Streifen\" nicht verfügbar!")},
        {ftRechteck, QStringLiteral("des Rahmens")},
        {ftAchteck, QStringLiteral("des Rahmens")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Kind));
        TFeldForm *f = Add<TFeldForm>();
        f->SetFormType(c.Kind);
        Run(f, 1, [&c](TDlgFeldForm *d) {
            QString hint = QStringLiteral("des Rahmens");
            // An unset callback ends the lambda here instead of being called.
            ASSERT_TRUE(d->FraTextInfos->OnGetDisabledText);
            d->FraTextInfos->OnGetDisabledText(d->FraTextInfos, d->FraTextInfos->RBRichtKreisfoermig, hint);
            EXPECT_EQ(hint, c.Expected);
        });
    }
}

TEST_F(FeldFormDlgTest, HelpOnTheEffectsPageIsThatOfItsInnerPage)
{
    TFeldForm *f = Add<TFeldForm>();
    Run(f, 2, [](TDlgFeldForm *d) {
        ASSERT_EQ(d->PageControl1->currentIndex(), 2);
        d->FraSchriftEffekte->PCSchriftEffekte->setCurrentIndex(2);
        const int32_t inner = d->FraSchriftEffekte->HelpContext();
        // Without this the next check would prove nothing: 98 is the topic of the effects page
        // itself, so the inner page has to bring a different one.
        EXPECT_NE(inner, 98);
        EXPECT_EQ(d->ButtonHelpContext(), inner);
        // Leaving the effects page must drop the inner topic again: page 3 is "Schrift", whose own
        // topic is 8.
        d->PageControl1->setCurrentIndex(3);
        EXPECT_EQ(d->ButtonHelpContext(), 8);
        EXPECT_EQ(HelpContextOf(d), 8);
    });
}

TEST_F(FeldFormDlgTest, F1OnTheEffectsPagesAsksForTheirTopics)
{
    ExpectEffectsPagesHelp<TDlgFeldForm>(Add<TFeldForm>(), 2);
}

TEST_F(FeldFormDlgTest, TheMemoAlignsAsTheTextAfterRechts)
{
    TFeldForm *f = Add<TFeldForm>();
    f->SetText(QStringLiteral("Hallo"));
    Run(f, 1, [](TDlgFeldForm *d) {
        // The box sits in one frame and the memo in another, so the check below covers the dialog
        // passing the alignment between them.
        Choose(d->FraTextInfos->CBNHorzAusrichtung, QStringLiteral("Rechts"));
        EXPECT_EQ(d->FraText->MmText->Alignment(), Qt::AlignRight);
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
    });
}

TEST_F(FeldFormDlgTest, DiscardRestoresTheRecordAndApplyRecordsOneStepHoldingTheOpening)
{
    TFeldForm *f = Add<TFeldForm>();
    f->SetText(QStringLiteral("Alt"));
    // The glyphs are built beforehand so that the null path after the discard shows a reset; the
    // ASSERT makes sure there was a path to lose.
    textdialogs::BuildGlyphs(*f);
    ASSERT_NE(f->TextPath(), nullptr);
    const QByteArray before = FieldRecordBytes(*f);
    // Changes text, font, direction and effect in four different frames. The closing comparison
    // with the dialog's OldFeld proves that the field really changed, as otherwise a restored
    // record would mean nothing.
    const auto edit = [f](TDlgFeldForm *d) {
        QTest::keyClicks(d->FraText->MmText, QStringLiteral("Neu"));
        d->FraSchrift->RBFontDefined->click();
        d->FraTextInfos->RBRichtNachOben->click();
        d->FraSchriftEffekte->RBSchatten->click();
        EXPECT_NE(FieldRecordBytes(*f), FieldRecordBytes(*d->OldFeld()));
    };
    // Discarded with the typing still to be reported: nothing comes back.
    EXPECT_FALSE(Run(f, 0, [&edit](TDlgFeldForm *d) {
        edit(d);
        // The typed text is still waiting in the timer, so the discard happens with a report
        // outstanding.
        EXPECT_TRUE(d->FraText->Timer1()->Pending());
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    // Runs the event loop after the dialog has closed, giving a leftover report the time to fire
    // and write "Neu" into the restored field.
    QTest::qWait(600);
    EXPECT_EQ(FieldRecordBytes(*f), before);
    // The restored text is laid out anew at the next paint.
    EXPECT_EQ(f->TextPath(), nullptr);
    // The empty undo list also makes the single step counted after the second session attributable
    // to that session.
    EXPECT_EQ(FUndo.UndoCount(), 0);

    EXPECT_TRUE(Run(f, 0, [&edit](TDlgFeldForm *d) {
        edit(d);
        QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
    }));
    // The typing went in before the existing text: "Neu" in front of "Alt".
    EXPECT_EQ(f->Text(), QStringLiteral("NeuAlt"));
    // Stops the test before front() is called on an empty list.
    ASSERT_EQ(UndoSteps().size(), 1);
    EXPECT_TRUE(UndoSteps().front().endsWith(QStringLiteral(" geändert")));
    // Taking the step back must give the bytes from before both sessions, so the step holds the
    // opening state and none of the changes made in between.
    FUndo.GetUndoFieldChanged();
    EXPECT_EQ(FieldRecordBytes(*f), before);
}

TEST_F(FeldFormDlgTest, TheOpeningPageIsTheLastClosedOneUnlessAPageIsAsked)
{
    TFeldForm *f = Add<TFeldForm>();
    Run(f, 5, [](TDlgFeldForm *) {});
    // The start value -1 is no page, so the check fails if the lambda is not run.
    int32_t page = -1;
    Run(f, -1, [&page](TDlgFeldForm *d) { page = d->PageControl1->currentIndex(); });
    EXPECT_EQ(page, 5);

    QMenu menu;
    menu.addAction(QStringLiteral("Zuletzt ausgewählte &Eigenschaft"))->setData(-1);
    TDlgFeldForm::FillPageMenu(&menu);
    // FillPageMenu appends to what is there: one entry of the caller plus eight pages makes nine.
    // Page 2 therefore sits at action 3, and its data holds the page index, not the action's
    // position.
    ASSERT_EQ(menu.actions().size(), 9);
    EXPECT_EQ(menu.actions()[3]->text(), QStringLiteral("Schrifteffekte"));
    EXPECT_EQ(menu.actions()[3]->data().toInt(), 2);
}

TEST_F(FeldFormDlgTest, Screenshot)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "ZV_SCREENSHOT_DIR not set";
    TFeldForm *f = Add<TFeldForm>();
    f->SetText(QStringLiteral("Visitenkarte"));
    Run(f, 0, [](TDlgFeldForm *d) {
        // Lets pending layout and paint events run before the picture is taken.
        QApplication::processEvents();
        Screenshot(d, QStringLiteral("dialog-form.png"));
    });
}

} // namespace

ZV_TEXT_DIALOG_TEST_MAIN()
