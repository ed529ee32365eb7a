// The dialog of graphic-text fields: its pages, the character count of the dancing characters
// without the blanks at both ends, the memo following the alignment, and a discarded or
// confirmed session on an existing field.

#include "FeldGrafikTextDlg.h"

#include "TextDialogSupport.h"

#include "DataComboBox.h"
#include "ExtDlgControls.h"
#include "Frame_DlgButtons.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjGrafikText.h"
#include "Frame_Schatten.h"
#include "Frame_TanzendeZeichen.h"
#include "Frame_TextFormatierung.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "PromptEditing.h"
#include "SpeedButtons.h"

namespace {

using textdialogs::TextDialogFixture;

// Binds the shared text dialog fixture to the graphic-text dialog, so the actions below get its
// frames without a cast.
class FeldGrafikTextDlgTest : public TextDialogFixture
{
protected:
    void TearDown() override
    {
        // The order matters: the dialog class lets go before the base fixture takes down its own
        // set-up.
        TDlgFeldGrafikText::Done();
        TextDialogFixture::TearDown();
    }
    bool Run(TFeldGrafikText *Feld, int32_t PageIndex, std::function<void(TDlgFeldGrafikText *)> Action)
    {
        return TextDialogFixture::Run<TDlgFeldGrafikText>(Feld, PageIndex, std::move(Action));
    }
};

TEST_F(FeldGrafikTextDlgTest, PagesCaptionsAndHelpTopics)
{
    TFeldGrafikText *f = Add<TFeldGrafikText>();
    Run(f, 0, [](TDlgFeldGrafikText *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Eigenschaften des Grafiktextes:"));
        const std::vector<std::pair<QString, int32_t>> pages{
            {QStringLiteral("Eigenschaften des Grafiktextes"), 41}, {QStringLiteral("Textformatierung"), 62},
            {QStringLiteral("Tanzende Zeichen"), 49},              {QStringLiteral("Rahmen + Füllung"), 88},
            {QStringLiteral("Objektschatten"), 255},               {QStringLiteral("Lage + Größe des Objektes"), 2},
            {QStringLiteral("Einrastpunkt"), 113}};
        // The tab index is used on the expected table too, so a different number of pages must
        // stop the check here.
        ASSERT_EQ(d->PageControl1->count(), static_cast<int>(pages.size()));
        for (int i = 0; i < d->PageControl1->count(); ++i) {
            EXPECT_EQ(d->PageControl1->tabText(i), pages[i].first);
            EXPECT_EQ(HelpContextOf(d->PageControl1->widget(i)), pages[i].second) << i;
        }
        // The frame has to work on the very field the dialog edits, not on another object.
        EXPECT_EQ(d->FraTanzendeZeichen->Feld(), d->OrgFeld());
    });
}

TEST_F(FeldGrafikTextDlgTest, TheDancingCharactersCountTheMemoWithoutBlanksAtItsEnds)
{
    // The expected numbers show two more rules than the trimming. Blanks inside are left out as
    // well: "Hallo Welt" has 10 characters between its ends and counts 9. The result also does not
    // fall below 4: " a b " has two letters and the empty text none, yet both give 4.
    // "Visitenkarte" has no blanks and counts its full 12.
    const struct
    {
        QString Text;
        int Count;
    } cases[] = {{QStringLiteral("  Hallo Welt \r\n"), 9}, {QStringLiteral(" a b "), 4}, {QString(), 4},
                 {QStringLiteral("Visitenkarte"), 12}};
    TFeldGrafikText *f = Add<TFeldGrafikText>();
    Run(f, 2, [&cases](TDlgFeldGrafikText *d) {
        ASSERT_TRUE(d->FraTanzendeZeichen->OnGetCharCount);
        for (const auto &c : cases) {
            // The memo is on the first page while the session stands on page 2, so the callback
            // must read the memo's present text, whichever page is shown.
            d->FraObjGrafikText->MmText->setPlainText(c.Text);
            // The callback is asked directly, which keeps the result independent of when the frame
            // itself would ask.
            EXPECT_EQ(d->FraTanzendeZeichen->OnGetCharCount(d->FraTanzendeZeichen), c.Count)
                << c.Text.toStdString();
        }
    });
}

TEST_F(FeldGrafikTextDlgTest, TheMemoAlignsAsTheText)
{
    TFeldGrafikText *f = Add<TFeldGrafikText>();
    Run(f, 1, [](TDlgFeldGrafikText *d) {
        TDataComboBox *box = d->FraTextFormatierung->CBHorzAusrichtung;
        const int index = box->findText(QStringLiteral("Rechts"));
        // findText answers -1 if the entry is missing, and setting that index would clear the
        // selection.
        ASSERT_GE(index, 0);
        box->setCurrentIndex(index);
        // Called by hand to stand for the user's choice, after the index has been set from code.
        box->OnChange();
        EXPECT_EQ(d->FraObjGrafikText->MmText->Alignment(), Qt::AlignRight);
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
    });
}

TEST_F(FeldGrafikTextDlgTest, DiscardRestoresTheRecordAndApplyRecordsOneStep)
{
    TFeldGrafikText *f = Add<TFeldGrafikText>();
    f->SetText(QStringLiteral("AB"));
    // Taken after the text is set, so that both comparisons below expect a record holding "AB".
    const QByteArray before = FieldRecordBytes(*f);
    // Chooses the second kind of shadow. Setting the index from code does not emit activated, so
    // the signal follows by hand.
    const auto edit = [](TDlgFeldGrafikText *d) {
        d->FraSchatten->CBSchattenArt->setCurrentIndex(1);
        emit d->FraSchatten->CBSchattenArt->activated(1);
    };
    // Page 4 is "Objektschatten", the page whose frame the edit works on.
    EXPECT_FALSE(Run(f, 4, [&](TDlgFeldGrafikText *d) {
        edit(d);
        // Shows that the edit reached the field before the discard; without it an edit without
        // effect would pass as a restored one.
        EXPECT_NE(FieldRecordBytes(*f), before);
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_EQ(FieldRecordBytes(*f), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);

    EXPECT_TRUE(Run(f, 4, [&](TDlgFeldGrafikText *d) {
        edit(d);
        QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
    }));
    // The step must exist before it is taken back in the next line.
    ASSERT_EQ(FUndo.UndoCount(), 1);
    FUndo.GetUndoFieldChanged();
    // The undone field equals the record from before the session, so the step holds the opening
    // state.
    EXPECT_EQ(FieldRecordBytes(*f), before);
}

TEST_F(FeldGrafikTextDlgTest, Screenshot)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "ZV_SCREENSHOT_DIR not set";
    TFeldGrafikText *f = Add<TFeldGrafikText>();
    f->SetText(QStringLiteral("Grafiktext"));
    Run(f, 0, [](TDlgFeldGrafikText *d) {
        // Pending layout and paint events are handled first, so that the picture shows the
        // finished dialog.
        QApplication::processEvents();
        Screenshot(d, QStringLiteral("dialog-graphictext.png"));
    });
}

} // namespace

ZV_TEXT_DIALOG_TEST_MAIN()
