/*
 * Tests the frame that edits the logo of a QR code field: what it shows, what it writes back to
 * the field and when it reports a change. The fixture gives SetInfos a fresh field, counts the
 * reports in Changes and answers the modal logo dialog from a timer, since the click that opens
 * the dialog does not return before it is closed. A test therefore calls AnswerLogoDialog before
 * the action that may open it, and reads LogoDialogs afterwards.
 */
#include "ObjFrameTestSupport.h"

#include "BilderBasis.h"
#include "CZN_FeldQRCode.h"
#include "EditorDialogs.h"
#include "FeldBildDlg.h"
#include "Frame_DlgButtons.h"
#include "Frame_QRLogo.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "SessionTestMain.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QPushButton>
#include "ScreenshotSupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

void RegisterLogoKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldQRCode();
}

// Works on a copy, so the shared list stays unchanged; only the registration step is exchanged,
// and the order remains.
const auto LogoSteps = [] {
    auto steps = docsession::Steps;
    for (docsession::TStep &step : steps)
        if (step.first == docsession::RegisterFieldKinds)
            step.first = RegisterLogoKinds;
    return steps;
}();

class QRLogoTest : public objframes::ObjFieldFixture
{
protected:
    void SetUp() override
    {
        ObjFieldFixture::SetUp();
        Feld = Add<TFeldQRCode>(300, 300);
        Frame.OnInfosChanged = [this](QObject *Sender) {
            EXPECT_EQ(Sender, &Frame);
            ++Changes;
        };
        // The logo dialog asks for a picture at once when the logo has none: none is given.
        SetPictureDialog([](TBildBasis &, bool, bool) { return false; });
        Frame.show();
        WatchLogoDialog();
    }
    void TearDown() override
    {
        // The timer stops first so that it can't reach for a dialog during the clean-up. The
        // picture dialog hook is cleared before the base fixture ends.
        FWatch.stop();
        SetPictureDialog(nullptr);
        TDlgFeldBild::Done();
        ObjFieldFixture::TearDown();
    }

    // How the logo dialog is answered whenever it shows: confirmed or discarded.
    void AnswerLogoDialog(bool Confirm)
    {
        // Resets only the dialog count; Changes runs on through the whole test.
        LogoDialogs = 0;
        FConfirm = Confirm;
    }

    void WatchLogoDialog()
    {
        // Call this once per test: a second connection would count each dialog twice. The timer
        // keeps firing inside the dialog's own event loop, and the button click closes the dialog,
        // so one showing counts as one.
        QObject::connect(&FWatch, &QTimer::timeout, [this] {
            auto *d = qobject_cast<TDlgFeldBild *>(QApplication::activeModalWidget());
            if (!d || !d->isVisible())
                return;
            ++LogoDialogs;
            EXPECT_TRUE(d->LogoMode());
            if (FConfirm)
                d->FraDlgButtons->BtnUebernehmen->Click();
            else
                d->FraDlgButtons->BtnVerwerfen->Click();
        });
        FWatch.start(5);
    }

    TFeldQRCode *Feld = nullptr;
    TFraQRLogo Frame;
    int Changes = 0;
    int LogoDialogs = 0;
    bool FConfirm = false;
    QTimer FWatch;
};

TEST_F(QRLogoTest, ShowsTheLogoSettingsWithoutAskingOrReporting)
{
    Feld->SetLogoDraw(true);
    Feld->SetLogoSize(0.15f);
    Feld->SetLogoBorder(0.3f);
    Feld->SetLogoContur(true);
    // Drawing switched on with no logo present is the state in which the frame could be tempted to
    // ask, so the test depends on it.
    ASSERT_TRUE(Feld->Logo()->Empty());
    const QByteArray before = FieldRecordBytes(*Feld);
    AnswerLogoDialog(false);
    Frame.SetInfos(Feld, nullptr);
    // Ten rounds of the 5 ms timer, enough to catch a dialog that opens late.
    QTest::qWait(50);
    EXPECT_EQ(LogoDialogs, 0);
    EXPECT_TRUE(Frame.PnLogo->Checked());
    // The field stores fractions and the frame shows percent: 0.15 becomes 15.
    EXPECT_EQ(Frame.IILogoSize->Value(), 15);
    EXPECT_EQ(Frame.IILogoBorder->Value(), 30);
    EXPECT_TRUE(Frame.CBLogoContur->Checked());
    EXPECT_EQ(FieldRecordBytes(*Feld), before);
    EXPECT_EQ(Changes, 0);
}

TEST_F(QRLogoTest, CheckingThePanelWithoutALogoAsksForItAtOnce)
{
    Feld->SetLogoDraw(false);
    Frame.SetInfos(Feld, nullptr);
    EXPECT_FALSE(Frame.PnLogo->Checked());
    AnswerLogoDialog(false);
    Frame.PnLogo->CheckBox()->click();
    EXPECT_EQ(LogoDialogs, 1);
    // Discarding the dialog does not take the switch back.
    EXPECT_TRUE(Feld->LogoDraw());
    // The switch reports; the discarded dialog does not.
    EXPECT_EQ(Changes, 1);
}

TEST_F(QRLogoTest, OnlyAConfirmedLogoDialogReports)
{
    Feld->SetLogoDraw(true);
    Frame.SetInfos(Feld, nullptr);
    AnswerLogoDialog(false);
    Frame.BtnLogo->click();
    EXPECT_EQ(LogoDialogs, 1);
    EXPECT_EQ(Changes, 0);
    // The count starts again at 0, so the 1 below belongs to the second dialog alone. Confirming
    // reports even though no picture was chosen.
    AnswerLogoDialog(true);
    Frame.BtnLogo->click();
    EXPECT_EQ(LogoDialogs, 1);
    EXPECT_EQ(Changes, 1);
}

TEST_F(QRLogoTest, SizeBorderAndContourAreStored)
{
    Feld->SetLogoDraw(true);
    Frame.SetInfos(Feld, nullptr);
    objframes::TypeAndLeave(Frame.IILogoSize, QStringLiteral("20"));
    EXPECT_FLOAT_EQ(Feld->LogoSize(), 0.2f);
    objframes::TypeAndLeave(Frame.IILogoBorder, QStringLiteral("50"));
    EXPECT_FLOAT_EQ(Feld->LogoBorder(), 0.5f);
    const bool contur = Feld->LogoContur();
    Frame.CBLogoContur->click();
    EXPECT_EQ(Feld->LogoContur(), !contur);
    // At least one report for each of the three controls; a control may report more than once.
    EXPECT_GE(Changes, 3);
}

TEST_F(QRLogoTest, Screenshot)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "no screenshot folder";
    Feld->SetLogoDraw(true);
    Feld->SetLogoSize(0.2f);
    Feld->SetLogoBorder(0.5f);
    Frame.SetInfos(Feld, nullptr);
    QApplication::processEvents();
    Screenshot(&Frame, QStringLiteral("qrlogo.png"));
}

} // namespace

int main(int argc, char **argv)
{
    return sessionmain::RunTests(argc, argv, LogoSteps);
}
