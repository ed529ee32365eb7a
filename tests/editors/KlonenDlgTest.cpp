/*
 * Operates the modal clone dialog through its single instance and checks what it hands over on OK,
 * on cancel and on a count outside the limits. Run arms a handler and then blocks in Execute until
 * the dialog closes; afterwards the tests read Kopien, Horizontal and Abstand from the instance,
 * the gap being in tenths of a millimetre. The instance survives between two runs of one test, so
 * the second sees the inputs the first left behind. TearDown drops it, which gives the next test
 * the defaults again.
 */
#include "KlonenDlg.h"

#include "EditorTestSupport.h"
#include "ExtDlgButtonKinds.h"
#include "ExtDlgForm.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "NumInput.h"

#include <QPushButton>
#include <QTest>

namespace {

class KlonenDlgTest : public ::testing::Test
{
protected:
    void TearDown() override { TDlgKlonen::Done(); }

    // Returns Execute's result, true after OK and false after cancel. If Action leaves the dialog
    // open, it is rejected here, so a failed step cannot leave Execute blocked.
    static bool Run(std::function<void(TDlgKlonen *)> Action)
    {
        WhenModal<TDlgKlonen>([Action = std::move(Action)](TDlgKlonen *d) {
            Action(d);
            if (d->isVisible())
                d->reject();
        });
        return TDlgKlonen::Instance()->Execute();
    }
    static void Type(TCustomInput *Input, const QString &Text)
    {
        // Events are processed before selecting, so that whatever gaining the focus does to the
        // selection is over and the typed text replaces the old content.
        Input->Edit()->setFocus();
        QApplication::processEvents();
        Input->Edit()->selectAll();
        QTest::keyClicks(Input->Edit(), Text);
    }
};

TEST_F(KlonenDlgTest, FirstOpeningOffersOneHorizontalCopyWithThreeMillimetres)
{
    EXPECT_TRUE(Run([](TDlgKlonen *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Klonen ..."));
        EXPECT_EQ(d->IIKopien->Value(), 1);
        EXPECT_TRUE(d->RBHorizontal->isChecked());
        EXPECT_DOUBLE_EQ(d->FIAbstand->Value(), 3.0);
        d->BtnOK->click();
    }));
    TDlgKlonen *d = TDlgKlonen::Instance();
    EXPECT_EQ(d->Kopien, 1);
    EXPECT_TRUE(d->Horizontal);
    EXPECT_EQ(d->Abstand, 30);
}

TEST_F(KlonenDlgTest, GapIsStoredInTenthsRoundedHalfToEven)
{
    const struct
    {
        double Millimetres;
        int32_t Tenths;
    } cases[] = {{1.5, 15}, {50.0, 500}, {0.0, 0}, {12.3, 123}};
    for (const auto &c : cases) {
        EXPECT_TRUE(Run([&c](TDlgKlonen *d) {
            d->FIAbstand->SetValue(c.Millimetres);
            d->BtnOK->click();
        }));
        EXPECT_EQ(TDlgKlonen::Instance()->Abstand, c.Tenths) << c.Millimetres;
    }
}

TEST_F(KlonenDlgTest, CancelKeepsTheConfirmedValuesAndTheInputsKeepTheirs)
{
    EXPECT_TRUE(Run([](TDlgKlonen *d) {
        Type(d->IIKopien, QStringLiteral("4"));
        d->RBVertikal->click();
        d->BtnOK->click();
    }));
    EXPECT_FALSE(Run([](TDlgKlonen *d) {
        EXPECT_EQ(d->IIKopien->Value(), 4);
        EXPECT_TRUE(d->RBVertikal->isChecked());
        d->IIKopien->SetValue(7);
        d->RBHorizontal->click();
        d->FIAbstand->SetValue(9.0);
        d->BtnCancel->click();
    }));
    // The gap was never changed in the confirmed run, so it is still 3.0 mm, stored as 30. The
    // cancelled 7 remains in the input but does not reach Kopien.
    TDlgKlonen *d = TDlgKlonen::Instance();
    EXPECT_EQ(d->Kopien, 4);
    EXPECT_FALSE(d->Horizontal);
    EXPECT_EQ(d->Abstand, 30);
    EXPECT_EQ(d->IIKopien->Value(), 7);
}

// Answers every message dialog that shows within the next two seconds.
void AnswerMessages(QStringList &Titles, int Tries = 400)
{
    // Each shot arms the next one, also from within a dialog's own event loop, so a message opened
    // by a blocking click still gets answered. Titles is held by reference and has to outlive the
    // whole chain.
    QTimer::singleShot(5, [&Titles, Tries] {
        if (auto *form = qobject_cast<TExtDlgForm *>(QApplication::activeModalWidget());
            form && form->isVisible() && !form->Buttons().empty()) {
            Titles << form->windowTitle();
            form->Buttons().front()->click();
        }
        if (Tries > 0)
            AnswerMessages(Titles, Tries - 1);
    });
}

TEST_F(KlonenDlgTest, CountOutsideItsLimitsKeepsTheDialogOpenWithTheRangeMessage)
{
    QStringList titles;
    bool stillOpen = false;
    AnswerMessages(titles);
    EXPECT_TRUE(Run([&](TDlgKlonen *d) {
        Type(d->IIKopien, QStringLiteral("1"));
        // Sets the text of the inner edit directly, so the out-of-range 12 is still standing there
        // when OK is clicked.
        d->IIKopien->Edit()->setText(QStringLiteral("12"));
        d->BtnOK->click();
        QTest::qWait(300);
        stillOpen = d->isVisible();
        d->IIKopien->SetValue(2);
        d->BtnOK->click();
    }));
    EXPECT_TRUE(stillOpen);
    ASSERT_FALSE(titles.isEmpty());
    EXPECT_EQ(titles.front(), QStringLiteral("Fehlerhafter Wert!"));
    EXPECT_EQ(TDlgKlonen::Instance()->Kopien, 2);
    // The chain makes 401 shots of 5 ms, about 2005 ms; waiting longer lets it run out before
    // titles goes out of scope.
    QTest::qWait(2100);
}

} // namespace

ZV_EDITOR_TEST_MAIN()
