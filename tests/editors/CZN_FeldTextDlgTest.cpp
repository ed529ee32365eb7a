// The dialog of text fields: its pages, the memo of the fixed text following the alignment and
// counting the characters for the effects, and a discarded or confirmed session on an existing
// field.

#include "CZN_FeldTextDlg.h"

#include "TextDialogSupport.h"

#include "DataComboBox.h"
#include "DelayedReport.h"
#include "ExtDlgControls.h"
#include "Frame_DlgButtons.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjText.h"
#include "Frame_Schrift.h"
#include "Frame_SchriftEffekte.h"
#include "Frame_TextInfos.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "PromptEditing.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"
#include "TextInfo.h"

#include <QMenu>

namespace {

using textdialogs::TextDialogFixture;

// Test fixture that opens TDlgFeldText on a text field and runs a test's action inside the open
// dialog. TearDown calls the dialog's own Done before the base fixture clears up.
class FeldTextDlgTest : public TextDialogFixture
{
protected:
    void TearDown() override
    {
        TDlgFeldText::Done();
        TextDialogFixture::TearDown();
    }
    // Fixes the dialog type so that a test can pass a plain lambda; the name hides the base
    // template, hence the qualified call. The answer is true after a confirmed session and false
    // after a discarded or closed one. A PageIndex of -1 opens the page shown last.
    bool Run(TFeldText *Feld, int32_t PageIndex, std::function<void(TDlgFeldText *)> Action)
    {
        return TextDialogFixture::Run<TDlgFeldText>(Feld, PageIndex, std::move(Action));
    }
    TFeldText *Text(const QString &Value)
    {
        TFeldText *f = Add<TFeldText>();
        f->SetText(Value);
        // Building the glyphs gives the field a text path before the dialog opens, which the
        // discard test needs in order to see the path dropped.
        textdialogs::BuildGlyphs(*f);
        return f;
    }
    // Another font, a direction and an effect.
    static void Restyle(TDlgFeldText *d)
    {
        d->FraSchrift->RBFontDefined->click();
        d->FraTextInfos->RBRichtNachUnten->click();
        d->FraSchriftEffekte->RBRelief->click();
    }
};

void Choose(TDataComboBox *Box, const QString &Text)
{
    const int index = Box->findText(Text);
    ASSERT_GE(index, 0) << Text.toStdString();
    Box->setCurrentIndex(index);
    // Qt sends activated only for a choice by the user, so it is sent by hand once the index is
    // set.
    emit Box->activated(index);
}

TEST_F(FeldTextDlgTest, PagesCaptionsAndHelpTopics)
{
    TFeldText *f = Text(QStringLiteral("Hallo"));
    Run(f, 0, [](TDlgFeldText *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Eigenschaften des Textes:"));
        const std::vector<std::pair<QString, int32_t>> pages{
            {QStringLiteral("Angezeigte Informationen"), 161}, {QStringLiteral("Textformatierung"), 62},
            {QStringLiteral("Schrifteffekte"), 98},           {QStringLiteral("Schrift"), 8},
            {QStringLiteral("Rahmen + Füllung"), 88},         {QStringLiteral("Feldschatten"), 255},
            {QStringLiteral("Lage + Größe des Feldes"), 2},   {QStringLiteral("Einrastpunkt"), 113}};
        // Stops the action on a wrong number of tabs, since the loop indexes pages by tab and
        // extra tabs would read past its end.
        ASSERT_EQ(d->PageControl1->count(), static_cast<int>(pages.size()));
        for (int i = 0; i < d->PageControl1->count(); ++i) {
            EXPECT_EQ(d->PageControl1->tabText(i), pages[i].first);
            EXPECT_EQ(HelpContextOf(d->PageControl1->widget(i)), pages[i].second) << i;
        }
        // The fixed-text page names its own topic.
        EXPECT_EQ(HelpContextOf(d), 161);
        EXPECT_FALSE(d->FraLageGroesse->PnAbstand->isHidden());
        // The help topic the text frame names is the page's and the dialog's.
        d->FraObjText->OnHelpContext(d->FraObjText, 51);
        // Page 0 had topic 161 above; after the frame reports 51, both the page and the help
        // button follow.
        EXPECT_EQ(HelpContextOf(d->PageControl1->widget(0)), 51);
        EXPECT_EQ(d->ButtonHelpContext(), 51);
    });
}

TEST_F(FeldTextDlgTest, F1OnTheEffectsPagesAsksForTheirTopics)
{
    ExpectEffectsPagesHelp<TDlgFeldText>(Add<TFeldText>(), 2);
}

TEST_F(FeldTextDlgTest, TheFixedTextMemoAlignsAndCountsForTheEffects)
{
    TFeldText *f = Text(QStringLiteral("Hallo Welt"));
    Run(f, 1, [](TDlgFeldText *d) {
        Choose(d->FraTextInfos->CBNHorzAusrichtung, QStringLiteral("Rechts"));
        EXPECT_EQ(d->FraObjText->MmFixText->Alignment(), Qt::AlignRight);

        d->FraObjText->MmFixText->setPlainText(QStringLiteral("Hallo Welt"));
        ASSERT_TRUE(d->FraSchriftEffekte->OnGetCharCount);
        // Ten characters with one space give 9, so the space is not counted.
        EXPECT_EQ(d->FraSchriftEffekte->OnGetCharCount(d->FraSchriftEffekte), 9);
        d->FraObjText->MmFixText->setPlainText(QStringLiteral("a b"));
        // Without its space this text has two characters, yet 4 is expected, so a plain count of
        // the letters would fail here.
        EXPECT_EQ(d->FraSchriftEffekte->OnGetCharCount(d->FraSchriftEffekte), 4);
    });
}

TEST_F(FeldTextDlgTest, DiscardLeavesTheRecordAndLaysTheTextOutAnewApplyRecordsTheOpening)
{
    TFeldText *f = Text(QStringLiteral("Hallo"));
    ASSERT_NE(f->TextPath(), nullptr);
    const QByteArray before = FieldRecordBytes(*f);
    EXPECT_FALSE(Run(f, 0, [f, &before](TDlgFeldText *d) {
        Restyle(d);
        // The controls write into the field while the dialog is still open, so discarding has to
        // put the old record back.
        EXPECT_NE(FieldRecordBytes(*f), before);
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_EQ(FieldRecordBytes(*f), before);
    // Text() had built a path, so a null path here shows that the discard dropped the outlines and
    // left them to be built anew.
    EXPECT_EQ(f->TextPath(), nullptr);
    EXPECT_EQ(FUndo.UndoCount(), 0);

    EXPECT_TRUE(Run(f, 0, [](TDlgFeldText *d) {
        Restyle(d);
        QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
    }));
    EXPECT_FALSE(f->UseParentFont());
    ASSERT_EQ(UndoSteps().size(), 1);
    EXPECT_TRUE(UndoSteps().front().endsWith(QStringLiteral(" geändert")));
    // One undo takes back all three changes of Restyle, as the step holds the record from the
    // opening of the dialog.
    FUndo.GetUndoFieldChanged();
    EXPECT_EQ(FieldRecordBytes(*f), before);
}

TEST_F(FeldTextDlgTest, ANewTextDiscardedOrClosedIsRestoredConfirmedUnchangedIsNew)
{
    TFeldText *f = Text(QStringLiteral("Neu"));
    f->SetIstNeu(true);
    const QByteArray before = FieldRecordBytes(*f);
    EXPECT_FALSE(Run(f, 2, [](TDlgFeldText *d) {
        // A new field can be confirmed before anything was changed.
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        Restyle(d);
        d->close();
    }));
    EXPECT_EQ(FieldRecordBytes(*f), before);
    // The field stays new, so the later confirmation is still recorded as a new text and not as a
    // change.
    EXPECT_TRUE(f->IstNeu());
    // With -1 the dialog returns to page 2, where the closed session had been.
    EXPECT_TRUE(Run(f, -1, [](TDlgFeldText *d) {
        EXPECT_EQ(d->PageControl1->currentIndex(), 2);
        QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
    }));
    ASSERT_EQ(UndoSteps().size(), 1);
    EXPECT_TRUE(UndoSteps().front().endsWith(QStringLiteral(" neu")));
    EXPECT_FALSE(f->IstNeu());
}

// Typing into the fixed text goes into the field at once; its report waits half a second.
TEST_F(FeldTextDlgTest, TypingIsDiscardedEvenWithItsReportPending)
{
    TFeldText *f = Text(QStringLiteral("Hallo"));
    const QByteArray before = FieldRecordBytes(*f);
    EXPECT_FALSE(Run(f, 0, [f](TDlgFeldText *d) {
        d->FraObjText->MmFixText->setFocus();
        // Ctrl+End puts the cursor behind Hallo, so the typed text is appended.
        QTest::keyClick(d->FraObjText->MmFixText, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(d->FraObjText->MmFixText, QStringLiteral(" Welt"));
        EXPECT_EQ(f->Text(), QStringLiteral("Hallo Welt"));
        Restyle(d);
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    // Longer than the half second of the report, so that one left pending by the discard would
    // have fired before the checks.
    QTest::qWait(700);
    EXPECT_EQ(FieldRecordBytes(*f), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);

    EXPECT_TRUE(Run(f, 0, [](TDlgFeldText *d) {
        QTest::keyClick(d->FraObjText->MmFixText, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(d->FraObjText->MmFixText, QStringLiteral("!"));
        // The wait runs the event loop until the report has come, and only then is the confirm
        // button checked.
        QTest::qWait(700);
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
    }));
    EXPECT_EQ(f->Text(), QStringLiteral("Hallo!"));
    // Typing and its delayed report together leave a single step.
    EXPECT_EQ(UndoSteps(), QStringList{QStringLiteral("Textfeld geändert")});
}

TEST_F(FeldTextDlgTest, Screenshot)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "ZV_SCREENSHOT_DIR not set";
    TFeldText *f = Text(QStringLiteral("Hallo"));
    Run(f, 0, [](TDlgFeldText *d) {
        QApplication::processEvents();
        Screenshot(d, QStringLiteral("dialog-text.png"));
        d->PageControl1->setCurrentIndex(1);
        QApplication::processEvents();
        Screenshot(d, QStringLiteral("dialog-text-formatting.png"));
    });
}

} // namespace

ZV_TEXT_DIALOG_TEST_MAIN()
