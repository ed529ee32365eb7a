/*
 * Checks the frame that edits the inside of a frame field: its inner fill, whether a picture is
 * shown, and how frame and picture are aligned. SetInfos binds a TFeldRahmen and must change
 * nothing in it; user actions then write into the field and raise OnChanged, which the fixture
 * counts. The field's kind decides which controls are available, so after a kind change from
 * outside SetCBFuellInnen and PnBildChange have to be called to bring the controls into line. The
 * picture dialog is replaced by a callback that counts its calls and declines.
 */
#include "Frame_InnerFuellung.h"

#include "FieldSessionSupport.h"

#include "BilderBasis.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "FeldRahmen.h"
#include "FieldProps.h"
#include "Frame_Fuellung3.h"
#include "MyButtonControls.h"
#include "ZovPanel.h"

#include <QPushButton>
#include <QTest>

namespace {

class InnereFuellungTest : public fieldsession::FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        // Made once the layout of the test exists: the field takes its current layer.
        Rahmen = std::make_unique<TFeldRahmen>(nullptr, nullptr, 0.0f, 0.0f);
        Frame.OnChanged = [this](QObject *Sender) {
            EXPECT_EQ(Sender, &Frame);
            ++Changes;
        };
        // Besides counting, the callback checks that the dialog is handed the field's own picture,
        // not a copy, and that both flags are false.
        SetPictureDialog([this](TBildBasis &Bild, bool Feld, bool Ruecken) {
            EXPECT_EQ(&Bild, Rahmen->Bild());
            EXPECT_FALSE(Feld);
            EXPECT_FALSE(Ruecken);
            ++PictureDialogs;
            return false;
        });
    }
    void TearDown() override
    {
        // The frame is a member and outlives this method, so it is unbound before the field is
        // destroyed. The field in turn goes before the layout it was made in.
        Frame.SetInfos(nullptr);
        SetPictureDialog(nullptr);
        Rahmen.reset();
        FieldFixture::TearDown();
    }
    // Imitates a user's choice: setCurrentIndex alone does not send activated, so the signal is
    // emitted as well.
    static void Choose(QComboBox *Box, int Index)
    {
        Box->setCurrentIndex(Index);
        emit Box->activated(Index);
    }

    std::unique_ptr<TFeldRahmen> Rahmen;
    TFraInnereFuellung Frame;
    int Changes = 0;
    int PictureDialogs = 0;
};

TEST_F(InnereFuellungTest, ShowingAFrameFieldLeavesItsRecordAndReportsNothing)
{
    const struct
    {
        TRahmenType Kind;
        bool FuellInnen, ZeigeBild, AnBild;
        THAlignment H;
        TVAlignment V;
    } cases[] = {{rtLinien, false, false, false, halCenter, valCenter},
                 {rtBild, false, true, true, halLeft, valBottom},
                 {rtSymbol, true, true, true, halRight, valTop},
                 {rtMuster, true, true, false, halCenter, valCenter}};
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Kind));
        Rahmen->SetRahmenType(c.Kind);
        Rahmen->SetFuellungInnen(c.FuellInnen);
        Rahmen->SetZeigeBild(c.ZeigeBild);
        Rahmen->SetRahmenAnBild(c.AnBild);
        Rahmen->SetHBildAusr(c.H);
        Rahmen->SetVBildAusr(c.V);
        // The whole record is compared as bytes, so a change to a setting not checked below would
        // show up too.
        const QByteArray before = FieldRecordBytes(*Rahmen);
        Frame.SetInfos(Rahmen.get());
        EXPECT_EQ(FieldRecordBytes(*Rahmen), before);
        EXPECT_EQ(Frame.FraFuellung->FillInfo(), Rahmen->InnerFill());
        // The picture kind always shows as filled inside and locks the box. In the second row the
        // field itself says false, the box is checked all the same, and the record still must not
        // change.
        EXPECT_EQ(Frame.CBFuellInnen->Checked(), c.FuellInnen || c.Kind == rtBild);
        EXPECT_EQ(Frame.CBFuellInnen->isEnabled(), c.Kind != rtBild);
        EXPECT_EQ(Frame.CBBildZeigen->Checked(), c.ZeigeBild);
        EXPECT_EQ(Frame.PnBild->Enabled(), c.ZeigeBild);
        EXPECT_EQ(Frame.CBRahmenAnBild->Checked(), c.AnBild);
        // The entries of both alignment boxes are in the order of their enums, so index and value
        // can be compared directly.
        EXPECT_EQ(Frame.CBBildHAusr->currentIndex(), int(c.H));
        EXPECT_EQ(Frame.CBBildVAusr->currentIndex(), int(c.V));
    }
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(PictureDialogs, 0);
}

TEST_F(InnereFuellungTest, SwitchingToThePictureKindFillsInsideAndStoresIt)
{
    Frame.SetInfos(Rahmen.get());
    EXPECT_TRUE(Frame.CBFuellInnen->isEnabled());
    EXPECT_FALSE(Frame.CBFuellInnen->Checked());

    // The frame editor changes the kind, then asks for the rule.
    Rahmen->SetRahmenType(rtBild);
    // For the picture kind this call does more than update the box: it stores the filled state in
    // the field and reports it. Calling it again finds nothing to change and adds no report.
    Frame.SetCBFuellInnen();
    EXPECT_TRUE(Frame.CBFuellInnen->Checked());
    EXPECT_FALSE(Frame.CBFuellInnen->isEnabled());
    EXPECT_TRUE(Rahmen->FuellungInnen());
    EXPECT_EQ(Changes, 1);
    Frame.SetCBFuellInnen();
    EXPECT_EQ(Changes, 1);

    Rahmen->SetRahmenType(rtLinien);
    // Leaving the picture kind unlocks the box but does not bring back the earlier unchecked
    // state; it takes the user's click below to clear it.
    Frame.SetCBFuellInnen();
    EXPECT_TRUE(Frame.CBFuellInnen->isEnabled());
    EXPECT_TRUE(Frame.CBFuellInnen->Checked());
    EXPECT_TRUE(Rahmen->FuellungInnen());
    EXPECT_EQ(Changes, 1);

    Frame.show();
    QTest::mouseClick(Frame.CBFuellInnen, Qt::LeftButton);
    EXPECT_FALSE(Rahmen->FuellungInnen());
    EXPECT_EQ(Changes, 2);
}

TEST_F(InnereFuellungTest, ShowingAPictureWithoutOneOpensThePictureDialogAtOnce)
{
    ASSERT_TRUE(Rahmen->Bild()->Empty());
    Frame.SetInfos(Rahmen.get());
    Frame.show();
    QTest::mouseClick(Frame.CBBildZeigen, Qt::LeftButton);
    // The field keeps showing the picture although the dialog was declined and the picture is
    // still empty. Check and dialog together make one report.
    EXPECT_TRUE(Rahmen->ZeigeBild());
    EXPECT_TRUE(Frame.PnBild->Enabled());
    EXPECT_TRUE(Frame.BtnBild->isEnabled());
    EXPECT_EQ(PictureDialogs, 1);
    EXPECT_EQ(Changes, 1);

    // The button asks again and reports whatever the dialog answered.
    Frame.BtnBild->click();
    EXPECT_EQ(PictureDialogs, 2);
    EXPECT_EQ(Changes, 2);

    QTest::mouseClick(Frame.CBBildZeigen, Qt::LeftButton);
    EXPECT_FALSE(Rahmen->ZeigeBild());
    EXPECT_FALSE(Frame.PnBild->Enabled());
    EXPECT_FALSE(Frame.BtnBild->isEnabled());
    // Switching the picture off must not ask for one, so the dialog count stays at 2 while the
    // change is still reported.
    EXPECT_EQ(PictureDialogs, 2);
    EXPECT_EQ(Changes, 3);
}

TEST_F(InnereFuellungTest, FittingTheFrameToThePictureFollowsKindAndChecks)
{
    const struct
    {
        TRahmenType Kind;
        bool ZeigeBild, AnBild;
        bool AnBildEnabled, AusrEnabled;
    } cases[] = {{rtLinien, false, true, false, false}, {rtLinien, true, false, true, false},
                 {rtLinien, true, true, true, true},    {rtSymbol, true, true, false, false},
                 {rtBild, true, true, true, true},      {rtSymbol, false, false, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.Kind) << c.ZeigeBild << c.AnBild);
        Rahmen->SetRahmenType(c.Kind);
        Rahmen->SetZeigeBild(c.ZeigeBild);
        Rahmen->SetRahmenAnBild(c.AnBild);
        Frame.SetInfos(Rahmen.get());
        EXPECT_EQ(Frame.CBRahmenAnBild->isEnabled(), c.AnBildEnabled);
        EXPECT_EQ(Frame.PnBildAusr->Enabled(), c.AusrEnabled);
        EXPECT_EQ(Frame.CBBildHAusr->isEnabled(), c.AusrEnabled);
    }
    // A kind change from the frame editor narrows again.
    Rahmen->SetRahmenType(rtSymbol);
    Frame.PnBildChange();
    EXPECT_FALSE(Frame.CBRahmenAnBild->isEnabled());
    EXPECT_FALSE(Frame.PnBildAusr->Enabled());
    // Updating which controls are available is not a change to the field, so neither SetInfos nor
    // PnBildChange reports.
    EXPECT_EQ(Changes, 0);
}

TEST_F(InnereFuellungTest, PictureSettingsAreWrittenIntoTheField)
{
    // Set before binding, because the box for fitting the frame is disabled without a picture and
    // would ignore the click.
    Rahmen->SetZeigeBild(true);
    Frame.SetInfos(Rahmen.get());
    Frame.show();
    QTest::mouseClick(Frame.CBRahmenAnBild, Qt::LeftButton);
    EXPECT_TRUE(Rahmen->RahmenAnBild());
    EXPECT_TRUE(Frame.PnBildAusr->Enabled());
    const struct
    {
        int H, V;
    } cases[] = {{0, 2}, {2, 0}, {1, 1}};
    for (const auto &c : cases) {
        Choose(Frame.CBBildHAusr, c.H);
        Choose(Frame.CBBildVAusr, c.V);
        EXPECT_EQ(int(Rahmen->HBildAusr()), c.H);
        EXPECT_EQ(int(Rahmen->VBildAusr()), c.V);
    }
    // One click on the check box plus three rows of two choices each: 1 + 3 * 2 = 7.
    EXPECT_EQ(Changes, 7);
    Frame.FraFuellung->CPFuellung->CheckBox()->click();
    // Compared with the box instead of a fixed value, so the test does not depend on how the inner
    // fill starts out. The nested frame's change is passed on as the eighth report.
    EXPECT_EQ(Rahmen->InnerFill()->DoFill(), Frame.FraFuellung->CPFuellung->Checked());
    EXPECT_EQ(Changes, 8);
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
