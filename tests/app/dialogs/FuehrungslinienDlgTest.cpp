// The guide-line dialog on the front page of a card: a new line, a deletion taken back by
// "Verwerfen", a typed catch distance, and the one step that "Übernehmen" records.

#include "FuehrungslinienDlg.h"
#include "../AppDocumentSupport.h"
#include "Hilfslinien.h"
#include "NumInput.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using namespace undotest;

namespace {

// Runs TDlgFuehrungslinien modally on the guide lines of the front page and checks the set of
// lines and the undo history once it has closed. Each test prepares the lines, hands WhenShown a
// function that works the open dialog, and only then calls Run, which comes back after that
// function has closed the dialog. Run yields true after BtnUebernehmen and false after
// BtnVerwerfen. Lines are held in tenths of a millimetre, while the dialog's fields take
// millimetres.
class FuehrungslinienDlgTest : public UndoFixture
{
protected:
    void SetUp() override
    {
        UndoFixture::SetUp();
        // Set after the base SetUp, so that this value stands when the test starts, whatever the
        // base leaves behind.
        WholeSheetShown = false;
    }

    TFuehrungslinien *Linien() const { return GetLayout()->Vorderseite()->FLinien(); }
    int32_t FrontID() const { return GetLayout()->Vorderseite()->SeitenID(); }

    // A vertical line at 20 mm, catching, made without a step.
    TFuehrungslinie *VerticalLine()
    {
        // The unique_ptr hands the line over to the set; the returned pointer is only borrowed and
        // must not be used once the line has been deleted.
        TFuehrungslinie *linie =
            Linien()->AddLinie(std::make_unique<TFuehrungslinie>(Linien(), 200.0f, 100.0f, 90.0f), true);
        linie->UpdatePosition(Linien()->OutRect());
        return linie;
    }

    // Types with real key events, so that the text passes through the field's own reading of
    // numbers instead of being set as a value.
    static void Type(TFloatInput *Field, const QString &Text)
    {
        QLineEdit *edit = Field->Edit();
        QWidget *window = edit->window();
        window->activateWindow();
        // An edit gets keyboard focus only in an active window, so the activation is awaited
        // before setFocus.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        edit->setFocus();
        // With the old text selected, the first key replaces it instead of adding to it.
        edit->selectAll();
        QTest::keyClicks(edit, Text);
        // Tab takes the focus away, which ends the editing of the line edit.
        QTest::keyClick(edit, Qt::Key_Tab);
    }
};

} // namespace

TEST_F(FuehrungslinienDlgTest, NeueLinieOnACardWithoutLinesRunsThroughItsCentre)
{
    // The centre of the card is the expected place only while the set is empty; beside an existing
    // line other rules hold.
    ASSERT_FALSE(Linien()->HatLinien());
    const TLayoutBereich *card = GetLayout()->Visitenkarte();
    TDlgFuehrungslinien d;
    bool checked = false;
    WhenShown([&](QWidget *) {
        EXPECT_FALSE(d.BtnUebernehmen->isEnabled());
        EXPECT_FALSE(d.BtnLinieLoeschen->isEnabled());
        d.BtnLinieNeu->click();
        TFuehrungslinie *linie = d.AktLinie();
        // Noted for the check after Run, so that a missing line is reported although the block
        // below is skipped.
        checked = linie != nullptr;
        if (linie) {
            EXPECT_TRUE(linie->IstHorizontal());
            // A card's centre is its offset plus half its size, since the card need not start at
            // the sheet's origin.
            EXPECT_FLOAT_EQ(linie->DrehPosY(), card->OffsetY() + card->Hoehe() / 2);
            EXPECT_FLOAT_EQ(linie->DrehPosX(), card->OffsetX() + card->Breite() / 2);
        }
        EXPECT_TRUE(d.EditMode());
        // In edit mode only the line's group works.
        EXPECT_FALSE(d.BtnVerwerfen->isEnabled());
        EXPECT_TRUE(d.BtnLineYes->isEnabled());
        if (const QString dir = qEnvironmentVariable("ZV_SCREENS"); !dir.isEmpty())
            d.grab().save(dir + QStringLiteral("/guide-line-dialog.png"));
        // Leaves edit mode first; the buttons that close the dialog belong to the state after it.
        d.BtnLineYes->click();
        EXPECT_EQ(d.LBLinien->count(), 1);
        EXPECT_TRUE(d.CBSichtbar->isChecked());
        d.BtnUebernehmen->click();
    });
    ASSERT_TRUE(d.Run(*Linien(), FrontID()));
    EXPECT_TRUE(checked);
    EXPECT_EQ(Linien()->Count(), 1);
    EXPECT_TRUE(Linien()->Sichtbar());
    // Adding the line, confirming it and accepting the dialog count as a single step.
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(FUndo.GetUndoAction(), uaGuidelinesChanged);
    // Takes back the visibility too, which was switched on along with the first line.
    FUndo.UndoGuidelines();
    EXPECT_EQ(Linien()->Count(), 0);
    EXPECT_FALSE(Linien()->Sichtbar());
}

TEST_F(FuehrungslinienDlgTest, VerwerfenAfterADeletionBringsTheLineBack)
{
    TFuehrungslinie *linie = VerticalLine();
    // The ID outlives the deletion, the pointer does not; the restored line is therefore looked up
    // by it.
    const int32_t id = linie->ID();
    Linien()->SetAktLinie(linie);
    TDlgFuehrungslinien d;
    WhenShown([&](QWidget *) {
        // Armed before the click, because the question is modal and the click does not return
        // until it is answered.
        AnswerMessage(QStringLiteral("Ja"));
        d.BtnLinieLoeschen->click();
        EXPECT_EQ(Linien()->Count(), 0);
        EXPECT_EQ(d.LBLinien->count(), 0);
        // One call answers one message, so the second question needs its own.
        AnswerMessage(QStringLiteral("Ja"));
        d.BtnVerwerfen->click();
    });
    EXPECT_FALSE(d.Run(*Linien(), FrontID()));
    ASSERT_EQ(Linien()->Count(), 1);
    const TFuehrungslinie *back = Linien()->FindLine(id);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->DrehPosX(), 200.0f);
    EXPECT_TRUE(back->IstVertikal());
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FuehrungslinienDlgTest, ANewLineGivenUpLeavesTheSetAsItWas)
{
    TFuehrungslinie *linie = VerticalLine();
    Linien()->SetAktLinie(linie);
    TDlgFuehrungslinien d;
    WhenShown([&](QWidget *) {
        d.BtnLinieNeu->click();
        // Next to a vertical line the new one stands 1 mm to the right.
        if (d.AktLinie()) {
            // 200 tenths plus 10 tenths, which is 1 mm, give 210.
            EXPECT_FLOAT_EQ(d.AktLinie()->DrehPosX(), 210.0f);
            EXPECT_TRUE(d.AktLinie()->IstVertikal());
        }
        EXPECT_EQ(Linien()->Count(), 2);
        d.BtnLineNo->click();
        EXPECT_EQ(Linien()->Count(), 1);
        // Giving up the new line makes the earlier one current again.
        EXPECT_EQ(d.AktLinie(), linie);
        // Nothing changed: "Verwerfen" closes without asking.
        d.BtnVerwerfen->click();
    });
    EXPECT_FALSE(d.Run(*Linien(), FrontID()));
    EXPECT_EQ(Linien()->Count(), 1);
}

TEST_F(FuehrungslinienDlgTest, ATypedCatchDistanceIsTakenOver)
{
    VerticalLine();
    TDlgFuehrungslinien d;
    WhenShown([&](QWidget *Window) {
        Window->activateWindow();
        // 3.5 mm typed with the German comma is stored as 35 tenths.
        Type(d.FIFangDelta, QStringLiteral("3,5"));
        EXPECT_TRUE(d.BtnUebernehmen->isEnabled());
        d.BtnUebernehmen->click();
        // If the click has not closed the dialog, this ends Run with a false result, so that the
        // test fails instead of hanging.
        if (d.isVisible())
            d.done(0);
    });
    ASSERT_TRUE(d.Run(*Linien(), FrontID()));
    EXPECT_FLOAT_EQ(Linien()->FangDelta(), 35.0f);
    EXPECT_EQ(FUndo.UndoCount(), 1);
}

TEST_F(FuehrungslinienDlgTest, EditingALineMovesItsEndsAndVerwerfenOfTheLineRestoresIt)
{
    TFuehrungslinie *linie = VerticalLine();
    Linien()->SetAktLinie(linie);
    const float startX = linie->StartX();
    TDlgFuehrungslinien d;
    WhenShown([&](QWidget *) {
        d.BtnLinieBearb->click();
        // Nothing has been altered yet, so there is nothing to confirm, and the line already is
        // vertical.
        EXPECT_FALSE(d.BtnLineYes->isEnabled());
        EXPECT_FALSE(d.BtnVertikal->isEnabled());
        d.BtnHorizontal->click();
        EXPECT_TRUE(linie->IstHorizontal());
        EXPECT_TRUE(d.BtnLineYes->isEnabled());
        d.BtnLineNo->click();
        EXPECT_TRUE(linie->IstVertikal());
        EXPECT_FLOAT_EQ(linie->StartX(), startX);
        // No answer is armed here: with the line restored, the dialog counts as unchanged and
        // closes at once.
        d.BtnVerwerfen->click();
    });
    EXPECT_FALSE(d.Run(*Linien(), FrontID()));
}

// This main starts the document services in order, stops them in reverse, and sets the German
// locale that the typed comma relies on.
ZV_APP_DOCUMENT_TEST_MAIN()
