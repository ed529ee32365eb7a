// What the dialogs of text-bearing fields share: the character count the effects frames are
// told, and the font frame following a card area the field is moved to.

#include "TextFieldDialog.h"

#include "TextDialogSupport.h"

#include "CZN_FeldQRCodeDlg.h"
#include "CZN_FeldTextDlg.h"
#include "CZN_FeldVarTextDlg.h"
#include "DataComboBox.h"
#include "FeldFormDlg.h"
#include "FeldShapeDlg.h"
#include "Frame_LageGroesse.h"
#include "Frame_Schrift.h"
#include "MyButtonControls.h"

namespace {

using textdialogs::TextDialogFixture;

// Blanks and control characters do not count and the result has a floor of four: "a b" has two
// countable characters and gives 4, "Hallo Welt" has ten less one blank and gives 9, "ab\r\ncd\te"
// gives 5.
TEST(GetCharCount, CountsCharactersAboveTheBlankAndAtLeastFour)
{
    const struct
    {
        QString Text;
        int32_t Count;
    } cases[] = {
        {QString(), 4},
        {QStringLiteral("a b"), 4},
        {QStringLiteral("Hallo Welt"), 9},
        {QStringLiteral("\t Visitenkarte \r\n"), 12},
        {QStringLiteral("ab\r\ncd\te"), 5},
        {QStringLiteral("Größe"), 5},
    };
    for (const auto &c : cases)
        EXPECT_EQ(GetCharCount(c.Text), c.Count) << c.Text.toStdString();
}

TEST(MemoAlignment, FollowsTheTextAlignment)
{
    EXPECT_EQ(MemoAlignment(taLeftJustify), Qt::AlignLeft);
    EXPECT_EQ(MemoAlignment(taCenter), Qt::AlignHCenter);
    EXPECT_EQ(MemoAlignment(taRightJustify), Qt::AlignRight);
}

class TextFieldDialogTest : public TextDialogFixture
{
protected:
    // The five dialog classes are finished before the base teardown, which takes the second area
    // off the page.
    void TearDown() override
    {
        TDlgFeldText::Done();
        TDlgFeldForm::Done();
        TDlgFeldVarText::Done();
        TDlgFeldQRCode::Done();
        TDlgFeldShape::Done();
        TextDialogFixture::TearDown();
    }

    // Moves a new field of kind TFeld to the second area on its dialog's position page; the
    // family the font frame shows for the area's font afterwards.
    template <class TDialog, class TFeld> QString FontAfterAreaChange(TLayoutBereich *Other)
    {
        TFeld *f = Add<TFeld>();
        // With a font of its own the field would have no reason to follow the area, so it must use
        // the parent font.
        f->SetUseParentFont(true);
        QString shown;
        Run<TDialog>(f, -1, [&shown, Other, f](TDialog *d) {
            TFraLageGroesse *lage = d->FraLageGroesse;
            // The frame must show another family before the move; otherwise the final comparison
            // would hold even if nothing had reacted.
            EXPECT_NE(d->FraSchrift->CBFontName->currentText(), QStringLiteral("Liberation Serif"));
            lage->CBBereich->SetData(Other);
            // Qt emits activated for a choice by the user, not for one made by code, so the signal
            // is sent by hand to run the dialog's handler.
            emit lage->CBBereich->activated(lage->CBBereich->currentIndex());
            EXPECT_EQ(f->Bereich(), Other);
            EXPECT_TRUE(d->FraSchrift->RBFontParent->isChecked());
            shown = d->FraSchrift->CBFontName->currentText();
        });
        return shown;
    }
};

TEST_F(TextFieldDialogTest, AChangedAreaShowsItsFontInTheFontFrame)
{
    // The card's family has to differ from the second area's, or the change could not be seen.
    const TGPFontInfo cardFont(QStringLiteral("DejaVu Sans"), 12.0f, 0xFF000000);
    Card()->SetFontInfo(&cardFont);
    // Created before any field is added, because SecondArea also remembers the card on which Add
    // places its fields. All five dialogs then move their field from the card to this same area.
    TLayoutBereich *other = SecondArea(QStringLiteral("Liberation Serif"));
    const QString expected = QStringLiteral("Liberation Serif");
    EXPECT_EQ((FontAfterAreaChange<TDlgFeldText, TFeldText>(other)), expected);
    EXPECT_EQ((FontAfterAreaChange<TDlgFeldForm, TFeldForm>(other)), expected);
    EXPECT_EQ((FontAfterAreaChange<TDlgFeldVarText, TFeldVarText>(other)), expected);
    EXPECT_EQ((FontAfterAreaChange<TDlgFeldQRCode, TFeldQRCode>(other)), expected);
    EXPECT_EQ((FontAfterAreaChange<TDlgFeldShape, TFeldShape>(other)), expected);
}

} // namespace

// Runs with the support header's Steps, which register the text-bearing field kinds in place of
// the usual ones.
ZV_TEXT_DIALOG_TEST_MAIN()
