/*
 * Drives the Vichy page of the fill dialog through its real widgets and checks what the controls
 * show, what the working pattern holds during editing and what the fill contains after OK or
 * Cancel. The tests share one fixture fill with unequal stripes and pass a lambda that runs while
 * the dialog is modal; the fill is judged only after the dialog has returned. The stock pictures
 * have to exist before a dialog is built, so the setup makes them. Questions for a colour are
 * answered by a callback that a test installs and the teardown removes.
 */
#include "FuellungDlg.h"

#include "ColorStuff.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "EditorTestSupport.h"
#include "FillTypes.h"
#include "Frame_FuellungStoffStreifen.h"
#include "GdiPStuff.h"
#include "GroupFrameSupport.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "PatternVichy.h"
#include "SpeedButtons.h"
#include "StockPictureSupport.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace {

// The top byte is alpha. All three stripes are partly transparent, each to a different degree, so
// a colour comparison also fails when only the alpha is lost or swapped.
constexpr ARGB Red = 0xC0FF0000;
constexpr ARGB Green = 0x8000FF00;
constexpr ARGB Blue = 0xA00000FF;

// Execute blocks until the dialog closes, so the action has to be registered first and runs from
// inside the modal loop. The result is that of Execute: the tests expect true after OK and false
// after Cancel.
bool RunDialog(TFillInfo &Fill, std::function<void(TDlgFuellung *)> Action)
{
    WhenModal<TDlgFuellung>([Action = std::move(Action)](TDlgFuellung *d) {
        Action(d);
        // A failed ASSERT leaves only the action, possibly before it pressed a button. Rejecting a
        // dialog that is still open keeps Execute from waiting forever.
        if (d->isVisible())
            d->reject();
    });
    return TDlgFuellung::Execute(Fill, nullptr);
}

// Size and gap are in pattern units, ten times the number in the dialog's fields: 60 is shown as
// "6,0".
std::unique_ptr<TPatternWebStripe> Stripe(ARGB Color, float Size, float Gap)
{
    auto stripe = std::make_unique<TPatternWebStripe>(Color);
    stripe->SetSize(Size);
    stripe->SetGap(Gap);
    return stripe;
}

std::unique_ptr<TFillInfo> VichyFill(TPatternVichyMuster Muster, int32_t Hatch = HatchStyleDarkUpwardDiagonal)
{
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFFFu, true, frtReadFirst);
    TPatternVichy vichy;
    // A new pattern may already bring stripes. They are removed from the front until none is left,
    // because the tests address the stripes below by index.
    while (vichy.CountH() > 0)
        vichy.DeleteStripeH(0);
    while (vichy.CountV() > 0)
        vichy.DeleteStripeV(0);
    // Three horizontal against two vertical stripes, with different sizes and colours, so that a
    // mix-up of the directions or of the order shows in the checks.
    vichy.AddStripeH(Stripe(Red, 40, 20));
    vichy.AddStripeH(Stripe(Green, 60, 30));
    vichy.AddStripeH(Stripe(Blue, 80, 10));
    vichy.AddStripeV(Stripe(Blue, 50, 50));
    vichy.AddStripeV(Stripe(Green, 70, 0));
    vichy.SetVichyMuster(Muster);
    vichy.SetHatchStyle(Hatch);
    vichy.SetAngle(-30);
    // One common value is switched on per direction: sizes for H, gaps for V. The common gap for H
    // and the common size for V are set as well, so the byte comparisons cover them too.
    vichy.SetSameSizesH(true);
    vichy.SetStripeSizeH(35);
    vichy.SetStripeGapH(15);
    vichy.SetSameGapsV(true);
    vichy.SetStripeSizeV(45);
    vichy.SetStripeGapV(55);
    vichy.SetStartGapV(true);
    vichy.SetOpaque(true);
    // The pattern is a local that ends with this function, so the returned fill must not depend on
    // its address.
    fill->SetPattern(&vichy);
    return fill;
}

// The pattern that the open dialog edits, to be used only inside the action. Edits appear here at
// once but reach the fill only through OK.
TPatternVichy *Vichy(TDlgFuellung *d)
{
    return dynamic_cast<TPatternVichy *>(d->WorkingPattern(ptVichy));
}

// The pattern in the fill itself, read after the dialog has closed. It is null when the fill holds
// another kind of pattern.
const TPatternVichy *Stored(const TFillInfo &Fill)
{
    return dynamic_cast<const TPatternVichy *>(Fill.Pattern());
}

// Setting the text from code is not the same as leaving the field, so the handler that takes over
// the value is called by hand. The text uses a decimal comma.
void Type(TFloatInput *Input, const QString &Text)
{
    Input->Edit()->setText(Text);
    Input->OnChangeValue();
}

// Asks for the tab rather than the sheet's own visibility, since a sheet behind the current one is
// hidden even though its tab can be chosen.
bool TabShown(TDlgFuellung *d, TMyTabSheet *Sheet)
{
    return d->PCVichyStreifen->isTabVisible(d->PCVichyStreifen->indexOf(Sheet));
}

class FuellungDlgVichyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program makes its stock pictures at start; the buttons take theirs from them.
        InitMyImgList();
        SetPictureDialog(nullptr);
    }
    // A test's callback may refer to a local of its action, which is gone by now, so it must not
    // outlive the test.
    void TearDown() override { SetColorAlphaDialog(nullptr); }
};

TEST_F(FuellungDlgVichyTest, OKWithoutEditsKeepsTheBytes)
{
    for (auto muster : {pvmHorzStreifen, pvmVertStreifen, pvmKaros}) {
        // HatchStyleTotal is the end marker of the GDI+ hatch styles, so the loop also covers a
        // value that names no hatch.
        for (int32_t hatch : {int32_t(HatchStyleTotal), int32_t(HatchStyleWeave)}) {
            const auto fill = VichyFill(muster, hatch);
            const QByteArray before = WrittenFill(*fill);
            EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
                EXPECT_EQ(d->PCMuster->currentWidget(), d->FPatternPages[ptVichy]);
                // Repaints at once instead of queueing, so that drawing the preview is included in
                // what must leave the bytes alone.
                d->Preview->repaint();
                d->BtnOK->click();
            }));
            EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex()) << int(muster) << ' ' << hatch;
        }
    }
}

TEST_F(FuellungDlgVichyTest, KindDecidesTheStripeTabs)
{
    const auto fill = VichyFill(pvmVertStreifen);
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_FALSE(TabShown(d, d->TSVichyHStreifen));
        EXPECT_TRUE(TabShown(d, d->TSVichyVStreifen));
        EXPECT_EQ(d->PCVichyStreifen->currentWidget(), d->TSVichyVStreifen);
        EXPECT_EQ(d->CBVichyMuster->currentText(), QStringLiteral("Nur vertikale Streifen"));
        const int karos = d->CBVichyMuster->findText(QStringLiteral("Karos mit horz. und vert. Streifen"));
        d->CBVichyMuster->setCurrentIndex(karos);
        // Qt emits activated only when a user picks an entry, not for setCurrentIndex, so the
        // signal is sent by hand after the index is set.
        emit d->CBVichyMuster->activated(karos);
        EXPECT_TRUE(TabShown(d, d->TSVichyHStreifen));
        EXPECT_TRUE(TabShown(d, d->TSVichyVStreifen));
        EXPECT_EQ(d->PCVichyStreifen->currentWidget(), d->TSVichyVStreifen);
        const int horz = d->CBVichyMuster->findText(QStringLiteral("Karos nur mit horizontalen Streifen"));
        d->CBVichyMuster->setCurrentIndex(horz);
        emit d->CBVichyMuster->activated(horz);
        EXPECT_FALSE(TabShown(d, d->TSVichyVStreifen));
        // The vertical sheet was current and has just lost its tab, so the horizontal one has to
        // take its place.
        EXPECT_EQ(d->PCVichyStreifen->currentWidget(), d->TSVichyHStreifen);
        d->BtnOK->click();
    }));
    EXPECT_EQ(Stored(*fill)->VichyMuster(), pvmKarosNurHorz);
}

// The captions inside the "Alle Streifen mit ..." panels of both stripe sheets keep off the
// panel's left line as in the other groups.
TEST_F(FuellungDlgVichyTest, CommonValueCaptionsIndentLikeTheOtherGroups)
{
    const auto fill = VichyFill(pvmKaros);
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        for (QWidget *sheet : {d->TSVichyHStreifen, d->TSVichyVStreifen}) {
            d->PCVichyStreifen->setCurrentWidget(sheet);
            // Panels on a sheet in the background are not visible. The sheet is brought to the
            // front and pending events are handled before anything is measured; the visibility
            // check below then picks this sheet's panels out of the four.
            QCoreApplication::processEvents();
            for (TZovCheckPanel *panel :
                 {d->CPVichySameSizesH, d->CPVichySameGapsH, d->CPVichySameSizesV, d->CPVichySameGapsV})
                if (panel->isVisible())
                    EXPECT_EQ(LabelsCloseToLeftLine(panel, 6).join(u'\n').toStdString(), "");
        }
        d->BtnOK->click();
    }));
}

TEST_F(FuellungDlgVichyTest, ControlsShowAndStoreTheirValues)
{
    const auto fill = VichyFill(pvmKaros);
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(d->FIVichyDrehung->Text(), QStringLiteral("-30"));
        EXPECT_TRUE(d->BtnVichyUpward->Down());
        EXPECT_FALSE(d->BtnVichySolid->Down());
        EXPECT_TRUE(d->CBVichyOpaque->isChecked());
        EXPECT_TRUE(d->CPVichySameSizesH->Checked());
        EXPECT_FALSE(d->CPVichySameGapsH->Checked());
        EXPECT_TRUE(d->CPVichySameGapsV->Checked());
        EXPECT_FALSE(d->CBVichyStartGapH->isChecked());
        EXPECT_TRUE(d->CBVichyStartGapV->isChecked());
        EXPECT_EQ(d->FIVichySameSizeH->Text(), QStringLiteral("3,5"));
        EXPECT_EQ(d->FIVichySameGapV->Text(), QStringLiteral("5,5"));
        ASSERT_EQ(d->FVichyFramesH.size(), 3u);
        ASSERT_EQ(d->FVichyFramesV.size(), 2u);
        EXPECT_EQ(d->FVichyFramesH[1]->objectName(), QStringLiteral("FraFuellungStoffStreifenH1"));
        EXPECT_EQ(d->FVichyFramesV[1]->objectName(), QStringLiteral("FraFuellungStoffStreifenV1"));
        // The common size of 35 is on, yet the frame still shows the stripe's own 60.
        EXPECT_EQ(d->FVichyFramesH[1]->FIBreite->Text(), QStringLiteral("6,0"));
        EXPECT_EQ(d->FVichyFramesH[1]->CBFarbe->GPColor(), Green);
        // The first stripe cannot go further up and the last cannot go further down.
        EXPECT_FALSE(d->FVichyFramesH[0]->BtnMoveUp->isEnabled());
        EXPECT_FALSE(d->FVichyFramesH[2]->BtnMoveDown->isEnabled());
        for (const TFraFuellungStoffStreifen *frame : {d->FVichyFramesH[1], d->FVichyFramesV[0]}) {
            EXPECT_TRUE(ShowsStockPicture(frame->BtnMoveUp, 22));
            EXPECT_TRUE(ShowsStockPicture(frame->BtnMoveDown, 23));
            EXPECT_TRUE(ShowsStockPicture(frame->BtnDelete, 13));
        }

        Type(d->FIVichySameSizeH, QStringLiteral("2,5"));
        Type(d->FIVichySameSizeV, QStringLiteral("2,5"));
        // The button sets the angle outright: -30 becomes 45, not 15.
        d->BtnVichyDrehungP45->click();
        EXPECT_EQ(d->FIVichyDrehung->Text(), QStringLiteral("45"));
        QTest::mouseClick(d->BtnVichyHatch50, Qt::LeftButton);
        EXPECT_EQ(Vichy(d)->HatchStyle(), int32_t(HatchStyle50Percent));
        d->CBVichyStartGapH->click();
        // The common vertical gap is on, but the stripe's own gap must still be stored: "1,5"
        // turns its 50 into 15.
        Type(d->FVichyFramesV[0]->FIAbstand, QStringLiteral("1,5"));
        d->BtnOK->click();
    }));
    const TPatternVichy *stored = Stored(*fill);
    ASSERT_NE(stored, nullptr);
    EXPECT_FLOAT_EQ(stored->StripeSizeH(), 25.0f);
    EXPECT_FLOAT_EQ(stored->StripeSizeV(), 25.0f);
    EXPECT_FLOAT_EQ(stored->Angle(), 45.0f);
    EXPECT_EQ(stored->HatchStyle(), int32_t(HatchStyle50Percent));
    EXPECT_TRUE(stored->StartGapH());
    EXPECT_FLOAT_EQ(stored->StripesV(0)->Gap(), 15.0f);

    // Opens the dialog again on the stored fill to show that the values make the way back: 25 is
    // displayed as "2,5".
    RunDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(d->FIVichySameSizeH->Text(), QStringLiteral("2,5"));
        EXPECT_EQ(d->FIVichySameSizeV->Text(), QStringLiteral("2,5"));
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgVichyTest, AddedStripeAsksForItsColour)
{
    const auto fill = VichyFill(pvmKaros);
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        int asked = 0;
        SetColorAlphaDialog([&asked](TColor &, uint8_t &) {
            ++asked;
            // Declining the colour does not take back the new stripe. It stays as the fourth and
            // has the blue of the stripe before it.
            return false;
        });
        d->BtnVichyHAdd->click();
        EXPECT_EQ(asked, 1);
        ASSERT_EQ(Vichy(d)->CountH(), 4);
        EXPECT_EQ(Vichy(d)->StripesH(3)->Color(), Blue);
        EXPECT_EQ(d->FVichyFramesH[3]->objectName(), QStringLiteral("FraFuellungStoffStreifenH3"));
        SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
            Color = 0x0000FF; // BGR: red
            Alpha = 0x40;
            return true;
        });
        d->BtnVichyAddV->click();
        ASSERT_EQ(Vichy(d)->CountV(), 3);
        // The accepted colour and alpha are joined to ARGB: BGR 0x0000FF with alpha 0x40 gives
        // 0x40FF0000. The size of 70 matches the vertical stripe before it.
        EXPECT_EQ(Vichy(d)->StripesV(2)->Color(), 0x40FF0000u);
        EXPECT_FLOAT_EQ(Vichy(d)->StripesV(2)->Size(), 70.0f);
        d->BtnOK->click();
    }));
    const TPatternVichy *stored = Stored(*fill);
    ASSERT_EQ(stored->CountH(), 4);
    ASSERT_EQ(stored->CountV(), 3);
}

TEST_F(FuellungDlgVichyTest, DeleteAndMoveRebindTheFrames)
{
    const auto fill = VichyFill(pvmKaros);
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        // Red goes, so the two remaining frames must show green and blue, the stripes that moved
        // up by one.
        d->FVichyFramesH[0]->BtnDelete->click();
        ASSERT_EQ(d->FVichyFramesH.size(), 2u);
        EXPECT_EQ(d->FVichyFramesH[0]->CBFarbe->GPColor(), Green);
        EXPECT_EQ(d->FVichyFramesH[1]->CBFarbe->GPColor(), Blue);
        // The pressed button's own frame goes, after the click.
        d->FVichyFramesV[1]->BtnDelete->click();
        // Objects given to deleteLater normally wait for the event loop. Flushing them here
        // completes the deletion before the remaining frames are used.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(d->FVichyFramesV.size(), 1u);
        // The last stripe of a direction cannot be deleted.
        EXPECT_FALSE(d->FVichyFramesV[0]->BtnDelete->isEnabled());
        d->FVichyFramesH[1]->BtnMoveUp->click();
        EXPECT_EQ(d->FVichyFramesH[0]->CBFarbe->GPColor(), Blue);
        d->BtnOK->click();
    }));
    const TPatternVichy *stored = Stored(*fill);
    ASSERT_EQ(stored->CountH(), 2);
    EXPECT_EQ(stored->StripesH(0)->Color(), Blue);
    EXPECT_EQ(stored->StripesH(1)->Color(), Green);
    ASSERT_EQ(stored->CountV(), 1);
    EXPECT_EQ(stored->StripesV(0)->Color(), Blue);
}

TEST_F(FuellungDlgVichyTest, CancelAfterEditsChangesNothing)
{
    const auto fill = VichyFill(pvmKaros);
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(RunDialog(*fill, [](TDlgFuellung *d) {
        SetColorAlphaDialog([](TColor &Color, uint8_t &) {
            Color = 0x00FF00;
            return true;
        });
        // Adding and then deleting brings the horizontal count back to three, so a count alone
        // would not reveal a leak into the fill; the bytes do.
        d->BtnVichyHAdd->click();
        d->FVichyFramesH[0]->BtnDelete->click();
        d->FVichyFramesV[0]->BtnMoveDown->click();
        d->CBVichyOpaque->click();
        d->BtnVichyDrehungM90->click();
        d->BtnCancel->click();
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

} // namespace

ZV_EDITOR_TEST_MAIN()
