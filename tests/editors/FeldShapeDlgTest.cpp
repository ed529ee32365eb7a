// The dialog of shape fields: its pages, the text memo's prompt, the character count of the
// effects, and a discarded or confirmed session on an existing field.

#include "FeldShapeDlg.h"

#include "TextDialogSupport.h"

#include "DelayedReport.h"
#include "ExtDlgControls.h"
#include "Frame_DlgButtons.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjShape.h"
#include "Frame_Schrift.h"
#include "Frame_SchriftEffekte.h"
#include "Frame_Text.h"
#include "Frame_TextInfos.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "PromptEditing.h"
#include "SpeedButtons.h"

namespace {

using textdialogs::TextDialogFixture;

class FeldShapeDlgTest : public TextDialogFixture
{
protected:
    // The dialog class is shut down first, while the fixture's session still exists.
    void TearDown() override
    {
        TDlgFeldShape::Done();
        TextDialogFixture::TearDown();
    }
    // The base call is qualified because this Run hides the template of the same name. It only
    // fixes the dialog type for the tests.
    bool Run(TFeldShape *Feld, int32_t PageIndex, std::function<void(TDlgFeldShape *)> Action)
    {
        return TextDialogFixture::Run<TDlgFeldShape>(Feld, PageIndex, std::move(Action));
    }
};

TEST_F(FeldShapeDlgTest, PagesCaptionsPromptAndHelpTopics)
{
    TFeldShape *f = Add<TFeldShape>();
    Run(f, 0, [](TDlgFeldShape *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Eigenschaften des Shapes:"));
        // Caption and help topic by page index. A 0 means the page itself carries no topic; the F1
        // test below deals with the effects pages separately.
        const std::vector<std::pair<QString, int32_t>> pages{
            {QStringLiteral("Äußere Form"), 42},       {QStringLiteral("Text + Schrift"), 44},
            {QStringLiteral("Textformatierung"), 62},  {QStringLiteral("Schrifteffekte"), 0},
            {QStringLiteral("Rahmen + Füllung"), 0},   {QStringLiteral("Formschatten"), 255},
            {QStringLiteral("Lage + Größe des Shapes"), 2}, {QStringLiteral("Einrastpunkt"), 113}};
        // Has to stop the action on a mismatch, because the loop indexes pages with the dialog's
        // page number.
        ASSERT_EQ(d->PageControl1->count(), static_cast<int>(pages.size()));
        for (int i = 0; i < d->PageControl1->count(); ++i) {
            EXPECT_EQ(d->PageControl1->tabText(i), pages[i].first);
            EXPECT_EQ(HelpContextOf(d->PageControl1->widget(i)), pages[i].second) << i;
        }
        EXPECT_TRUE(d->PageControl1->widget(1)->isAncestorOf(d->FraText));
        EXPECT_TRUE(d->PageControl1->widget(1)->isAncestorOf(d->FraSchrift));
        // Line feeds are turned into carriage returns, so the comparison holds whichever of the
        // two the memo uses.
        EXPECT_EQ(QString(d->FraText->MmText->Prompt()).replace(u'\n', u'\r'),
                  QStringLiteral("Geben Sie hier den Text ein,\rder innerhalb des Shapes erscheinen soll."));
        EXPECT_EQ(d->FraSchrift->DlgTitle(), QStringLiteral("Objektschrift auswählen:"));
        // All four special directions.
        ASSERT_NE(d->FraTextInfos->RBRichtDeformieren, nullptr);
        EXPECT_TRUE(d->FraTextInfos->RBRichtDeformieren->isEnabled());
    });
}

TEST_F(FeldShapeDlgTest, F1OnTheEffectsPagesAsksForTheirTopics)
{
    ExpectEffectsPagesHelp<TDlgFeldShape>(Add<TFeldShape>(), 3);
}

TEST_F(FeldShapeDlgTest, TheEffectsCountTheFieldsText)
{
    TFeldShape *f = Add<TFeldShape>();
    f->SetText(QStringLiteral("Hallo Welt"));
    Run(f, 3, [f](TDlgFeldShape *d) {
        // An empty callback would throw when called, so the action ends here if none is set.
        ASSERT_TRUE(d->FraSchriftEffekte->OnGetCharCount);
        EXPECT_EQ(d->FraSchriftEffekte->OnGetCharCount(d->FraSchriftEffekte), 9);
        // The text changes behind the open dialog. The callback must read the field at each call
        // and not keep a count from the opening.
        f->SetText(QStringLiteral("a b"));
        EXPECT_EQ(d->FraSchriftEffekte->OnGetCharCount(d->FraSchriftEffekte), 4);
    });
}

// The same edits run twice from the same record: the first session discards them, the second
// applies them.
TEST_F(FeldShapeDlgTest, DiscardRestoresTheRecordAndApplyRecordsOneStep)
{
    TFeldShape *f = Add<TFeldShape>();
    f->SetText(QStringLiteral("Alt"));
    const QByteArray before = FieldRecordBytes(*f);
    // Touches four frames on different pages, so that a frame left out of restoring or recording
    // would show up in the record.
    const auto edit = [](TDlgFeldShape *d) {
        QTest::keyClicks(d->FraText->MmText, QStringLiteral("Neu"));
        d->FraSchrift->RBFontDefined->click();
        d->FraTextInfos->RBRichtNachOben->click();
        d->FraSchriftEffekte->RBSchatten->click();
    };
    EXPECT_FALSE(Run(f, 1, [&](TDlgFeldShape *d) {
        edit(d);
        // The memo's delayed report is still waiting at the moment of discarding, which is the
        // case the wait below is for.
        EXPECT_TRUE(d->FraText->Timer1()->Pending());
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    // Gives a report that wrongly outlived the dialog time to fire and write into the restored
    // field.
    QTest::qWait(600);
    EXPECT_EQ(FieldRecordBytes(*f), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);

    EXPECT_TRUE(Run(f, 1, [&](TDlgFeldShape *d) {
        edit(d);
        QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
    }));
    // The new letters come first because typing began at the start of the memo.
    EXPECT_EQ(f->Text(), QStringLiteral("NeuAlt"));
    ASSERT_EQ(FUndo.UndoCount(), 1);
    // Four edits made one step, so taking back that single step must restore the whole record.
    FUndo.GetUndoFieldChanged();
    EXPECT_EQ(FieldRecordBytes(*f), before);
}

TEST_F(FeldShapeDlgTest, Screenshot)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "ZV_SCREENSHOT_DIR not set";
    TFeldShape *f = Add<TFeldShape>();
    f->SetText(QStringLiteral("Shape"));
    Run(f, 0, [](TDlgFeldShape *d) {
        // Lets pending layout and paint events run before the picture is taken; the same is needed
        // after the page change.
        QApplication::processEvents();
        Screenshot(d, QStringLiteral("dialog-shape.png"));
        d->PageControl1->setCurrentIndex(1);
        QApplication::processEvents();
        Screenshot(d, QStringLiteral("dialog-shape-text.png"));
    });
}

} // namespace

ZV_TEXT_DIALOG_TEST_MAIN()
