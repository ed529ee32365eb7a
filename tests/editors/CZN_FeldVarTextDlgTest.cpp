// The dialog of variable-text fields: its pages, the editor holding the focus when it opens,
// and a discarded or confirmed session on an existing field.

#include "CZN_FeldVarTextDlg.h"

#include "DatenquelleTestSupport.h"
#include "TextDialogSupport.h"

#include "DataComboBox.h"
#include "ExtDlgControls.h"
#include "Frame_DlgButtons.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjVarText.h"
#include "Frame_Schatten.h"
#include "Frame_Schrift.h"
#include "MyButtonControls.h"
#include "MyFormText.h"
#include "MyFormTextEditControl.h"
#include "MyTabCtrls.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

namespace {

using textdialogs::TextDialogFixture;

// Fixture for TDlgFeldVarText, calling that dialog's Done before the base teardown.
class FeldVarTextDlgTest : public TextDialogFixture
{
protected:
    void TearDown() override
    {
        TDlgFeldVarText::Done();
        TextDialogFixture::TearDown();
    }
    // Names the dialog type once, so a test's lambda converts to the right action; true means
    // confirmed, false discarded.
    bool Run(TFeldVarText *Feld, int32_t PageIndex, std::function<void(TDlgFeldVarText *)> Action)
    {
        return TextDialogFixture::Run<TDlgFeldVarText>(Feld, PageIndex, std::move(Action));
    }
};

TEST_F(FeldVarTextDlgTest, PagesCaptionsAndTheEditorHoldsTheFocus)
{
    // Without a data source the editor shows its message and takes no focus.
    const TTestDatenquelle source({{"Adler", "Eva"}});
    TFeldVarText *f = Add<TFeldVarText>();
    Run(f, 0, [](TDlgFeldVarText *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Eigenschaften des Variablen Textes:"));
        const std::vector<std::pair<QString, int32_t>> pages{
            {QStringLiteral("Angezeigte Informationen"), 18}, {QStringLiteral("Schrift"), 8},
            {QStringLiteral("Rahmen + Füllung"), 88},         {QStringLiteral("Feldschatten"), 255},
            {QStringLiteral("Lage + Größe des Feldes"), 2},   {QStringLiteral("Einrastpunkt"), 113}};
        // Stops here on a wrong number of tabs, because the loop uses the tab number as index into
        // pages.
        ASSERT_EQ(d->PageControl1->count(), static_cast<int>(pages.size()));
        for (int i = 0; i < d->PageControl1->count(); ++i) {
            EXPECT_EQ(d->PageControl1->tabText(i), pages[i].first);
            EXPECT_EQ(HelpContextOf(d->PageControl1->widget(i)), pages[i].second) << i;
        }
        // Focus settles only when the events of showing the window are processed, so they run
        // before the check.
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), d->FraObjVarText->TextEdit);
        EXPECT_FALSE(d->FraLageGroesse->PnAbstand->isHidden());
    });
}

TEST_F(FeldVarTextDlgTest, DiscardLeavesTheRecordApplyRecordsTheOpening)
{
    TFeldVarText *f = Add<TFeldVarText>();
    const QByteArray before = FieldRecordBytes(*f);
    // Changes the field through two frames, its font and its shadow. The combo box needs activated
    // sent by hand, as setCurrentIndex does not send it.
    const auto restyle = [](TDlgFeldVarText *d) {
        d->FraSchrift->RBFontDefined->click();
        d->FraSchatten->CBSchattenArt->setCurrentIndex(1);
        emit d->FraSchatten->CBSchattenArt->activated(1);
    };
    // Page 1 is Schrift, where the first of the two changes is made; the shadow frame is reached
    // though its page is not in front.
    EXPECT_FALSE(Run(f, 1, [&](TDlgFeldVarText *d) {
        restyle(d);
        // Proves that the changes reached the field; otherwise the comparison after the discard
        // would hold even if nothing were restored.
        EXPECT_NE(FieldRecordBytes(*f), before);
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_EQ(FieldRecordBytes(*f), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);

    EXPECT_TRUE(Run(f, 1, [&](TDlgFeldVarText *d) {
        restyle(d);
        QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
    }));
    EXPECT_FALSE(f->UseParentFont());
    ASSERT_EQ(FUndo.UndoCount(), 1);
    // The single step covers both changes, so one undo brings back the record of the opening.
    FUndo.GetUndoFieldChanged();
    EXPECT_EQ(FieldRecordBytes(*f), before);
}

// Typing into the editor goes into the field's text at once; its report waits half a second.
TEST_F(FeldVarTextDlgTest, TypingIsDiscardedEvenWithItsReportPending)
{
    const TTestDatenquelle source({{"Adler", "Eva"}});
    // The source above must exist before the dialog opens, since without one the editor shows a
    // message instead of taking input.
    TFeldVarText *f = Add<TFeldVarText>();
    const QByteArray before = FieldRecordBytes(*f);
    EXPECT_FALSE(Run(f, 0, [f, &before](TDlgFeldVarText *d) {
        QApplication::processEvents();
        QTest::keyClicks(d->FraObjVarText->TextEdit, QStringLiteral("Hallo"));
        EXPECT_NE(FieldRecordBytes(*f), before);
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    // By now the half second is over, so a report surviving the discarded dialog would have
    // changed the record or added an undo step.
    QTest::qWait(700);
    EXPECT_EQ(FieldRecordBytes(*f), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);

    EXPECT_TRUE(Run(f, 0, [](TDlgFeldVarText *d) {
        QApplication::processEvents();
        QTest::keyClicks(d->FraObjVarText->TextEdit, QStringLiteral("Hallo"));
        // Here the report is awaited, since the button is expected to be enabled after it.
        QTest::qWait(700);
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
    }));
    // Five typed letters make one step, not one for each key.
    ASSERT_EQ(FUndo.UndoCount(), 1);
    FUndo.GetUndoFieldChanged();
    EXPECT_EQ(FieldRecordBytes(*f), before);
}

TEST_F(FeldVarTextDlgTest, Screenshot)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "ZV_SCREENSHOT_DIR not set";
    TFeldVarText *f = Add<TFeldVarText>();
    Run(f, 0, [](TDlgFeldVarText *d) {
        // Outstanding paint events are worked off first, so the picture shows the finished dialog.
        QApplication::processEvents();
        Screenshot(d, QStringLiteral("dialog-vartext.png"));
        d->PageControl1->setCurrentIndex(1);
        QApplication::processEvents();
        Screenshot(d, QStringLiteral("dialog-vartext-font.png"));
    });
}

} // namespace

ZV_TEXT_DIALOG_TEST_MAIN()
