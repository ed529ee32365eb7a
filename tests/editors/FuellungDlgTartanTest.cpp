/*
 * Drives the fill dialog's tartan page through its own widgets and checks the working pattern, the
 * preview and the fill handed back. A test builds a fill and gives it to RunDialog with an action
 * that runs while the dialog is modal. Inside the action Tartan returns the pattern being edited;
 * Stored reads the caller's fill after the dialog has ended. Colour questions are answered by a
 * global hook and confirmations by a polling timer, and both must be set before the click that
 * needs them.
 */
#include "FuellungDlg.h"

#include "ColorStuff.h"
#include "EditorDialogs.h"
#include "EditorTestSupport.h"
#include "ExtDlgForm.h"
#include "FillTypes.h"
#include "Frame_FuellungTartanBand.h"
#include "Frame_FuellungTartanStripe.h"
#include "GdiPStuff.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "PatternTartan.h"
#include "SpeedButtons.h"
#include "StockPictureSupport.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

namespace {

constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Green = 0xFF00FF00;
constexpr ARGB Blue = 0xFF0000FF;

// Execute returns only once the dialog has ended, so the action is armed beforehand. A dialog that
// the action leaves open is rejected, as otherwise Execute would keep waiting.
bool RunDialog(TFillInfo &Fill, std::function<void(TDlgFuellung *)> Action)
{
    WhenModal<TDlgFuellung>([Action = std::move(Action)](TDlgFuellung *d) {
        Action(d);
        if (d->isVisible())
            d->reject();
    });
    return TDlgFuellung::Execute(Fill, nullptr);
}

// The band is emptied first so that it holds exactly the given stripes. Each is 15 wide, and
// positions start at 0.2 in steps of 0.3, so two stripes sit at 0.2 and 0.5.
std::unique_ptr<TPatternTartanBand> Band(ARGB Color, float Size, float Overlap,
                                         std::initializer_list<ARGB> Stripes)
{
    auto band = std::make_unique<TPatternTartanBand>(Color);
    band->ClearStripes();
    band->SetSize(Size);
    band->SetOverlap(Overlap);
    float pos = 0.2f;
    for (ARGB color : Stripes) {
        auto stripe = std::make_unique<TPatternTartanStripe>(color);
        stripe->SetSize(15);
        stripe->SetRelPos(pos);
        pos += 0.3f;
        band->AddStripe(std::move(stripe));
    }
    return band;
}

// Bands runs from 1 to 3, and a smaller count is the start of the larger one: Red with one stripe,
// Green with two, Blue with none. The differing sizes, overlaps and stripe counts let a test tell
// which band a frame shows.
std::unique_ptr<TFillInfo> TartanFill(int Bands = 3)
{
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFFFu, true, frtReadFirst);
    TPatternTartan tartan;
    // Removes whatever bands a new tartan brings, so that the added ones start at index 0.
    while (tartan.Count() > 0)
        tartan.DeleteBand(0);
    tartan.AddBand(Band(Red, 200, 0.2f, {Green}));
    if (Bands > 1)
        tartan.AddBand(Band(Green, 300, 0.1f, {Blue, 0x80FFFFFF}));
    if (Bands > 2)
        tartan.AddBand(Band(Blue, 150, 0.05f, {}));
    tartan.SetAngle(30);
    tartan.SetHatchStyle(HatchStyleDarkDownwardDiagonal);
    tartan.SetOpaque(true);
    tartan.CreateTexture();
    fill->SetPattern(&tartan);
    return fill;
}

// The pattern the dialog is working on, not the one in the caller's fill.
TPatternTartan *Tartan(TDlgFuellung *d)
{
    return dynamic_cast<TPatternTartan *>(d->WorkingPattern(ptTartan));
}

const TPatternTartan *Stored(const TFillInfo &Fill)
{
    return dynamic_cast<const TPatternTartan *>(Fill.Pattern());
}

// Setting the text from code is not typing, so the change handler is called by hand to make the
// input take the value.
void Type(TFloatInput *Input, const QString &Text)
{
    Input->Edit()->setText(Text);
    Input->OnChangeValue();
}

// The last tab adds a band instead of showing one, so this list is one longer than the number of
// bands.
QStringList Captions(TDlgFuellung *d)
{
    QStringList captions;
    for (int i = 0; i < d->PCTartanBands->count(); ++i)
        captions << d->PCTartanBands->tabText(i);
    return captions;
}

// Answers the next confirmation with the button captioned Caption.
void Answer(const QString &Caption, int Tries = 6000)
{
    // The confirmation exists only while the click that opened it is still running, so it has to
    // be answered from the event loop. Each miss arms another 5 ms timer, up to 6000 times, which
    // gives the form about 30 seconds to appear. The ampersand marking a shortcut key is dropped
    // before comparing.
    QTimer::singleShot(5, [Caption, Tries] {
        if (auto *form = qobject_cast<TExtDlgForm *>(QApplication::activeModalWidget())) {
            for (QPushButton *button : form->Buttons())
                if (button->text().remove(u'&') == Caption) {
                    button->click();
                    return;
                }
        }
        if (Tries > 0)
            Answer(Caption, Tries - 1);
    });
}

// Repaints at once instead of waiting for the event loop, so a change made just before is drawn.
QRgb PreviewPixel(TDlgFuellung *d, int X, int Y)
{
    d->Preview->repaint();
    return d->Preview->grab().toImage().pixel(X, Y);
}

class FuellungDlgTartanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program makes its stock pictures at start; the buttons take theirs from them.
        InitMyImgList();
        SetPictureDialog(nullptr);
    }
    // The colour hook is global, and one hook set in these tests refers to a local variable of its
    // action, so it must not survive into the next test.
    void TearDown() override { SetColorAlphaDialog(nullptr); }
};

// Showing and repainting the page must not alter the fill. Hex strings are compared so that a
// failure prints readable bytes.
TEST_F(FuellungDlgTartanTest, OKWithoutEditsKeepsTheBytes)
{
    for (int bands : {1, 3}) {
        const auto fill = TartanFill(bands);
        const QByteArray before = WrittenFill(*fill);
        EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
            EXPECT_EQ(d->PCMuster->currentWidget(), d->FPatternPages[ptTartan]);
            d->Preview->repaint();
            d->BtnOK->click();
        }));
        EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex()) << bands;
    }
}

// Checks the unit conversion both ways. Band size 300 shows as 30,0 and stripe size 15 as 1,5,
// while overlap 0.1 and position 0.5 show as the percentages 10 and 50; typed values must come
// back as fractions.
TEST_F(FuellungDlgTartanTest, PageShowsBandsAndStoresEdits)
{
    const auto fill = TartanFill();
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(Captions(d), (QStringList{"Band 1", "Band 2", "Band 3", "Band hinzufügen"}));
        EXPECT_EQ(d->PCTartanBands->currentIndex(), 0);
        EXPECT_EQ(d->FITartanAngle->Text(), QStringLiteral("30"));
        EXPECT_TRUE(d->BtnTartanDownward->Down());
        EXPECT_TRUE(d->CBTartanOpaque->isChecked());
        TFraFuellungTartanBand *second = d->FTartanFrames[1];
        EXPECT_EQ(second->objectName(), QStringLiteral("FraTartanBand1"));
        EXPECT_EQ(second->FIBreite->Text(), QStringLiteral("30,0"));
        EXPECT_EQ(second->FIUeberlappung->Text(), QStringLiteral("10"));
        EXPECT_EQ(second->CBFarbe->GPColor(), Green);
        ASSERT_EQ(second->StripeFrames().size(), 2u);
        EXPECT_EQ(second->StripeFrames()[1]->objectName(), QStringLiteral("FraTartanStripe1"));
        EXPECT_EQ(second->StripeFrames()[1]->FIRelPos->Text(), QStringLiteral("50"));
        EXPECT_EQ(second->StripeFrames()[0]->FIBreite->Text(), QStringLiteral("1,5"));
        EXPECT_FALSE(d->FTartanFrames[0]->BtnMoveLeft->isEnabled());
        EXPECT_FALSE(d->FTartanFrames[2]->BtnMoveRight->isEnabled());
        // The band's and its stripes' buttons show the stock arrows, delete and add pictures.
        EXPECT_TRUE(ShowsStockPicture(second->BtnMoveLeft, 24));
        EXPECT_TRUE(ShowsStockPicture(second->BtnMoveRight, 25));
        EXPECT_TRUE(ShowsStockPicture(second->BtnDelete, 13));
        EXPECT_TRUE(ShowsStockPicture(second->BtnStripeAdd, 14));
        EXPECT_TRUE(ShowsStockPicture(second->StripeFrames()[1]->BtnMoveUp, 22));
        EXPECT_TRUE(ShowsStockPicture(second->StripeFrames()[0]->BtnMoveDown, 23));
        EXPECT_TRUE(ShowsStockPicture(second->StripeFrames()[0]->BtnDelete, 13));

        // Typing the value already shown must not shift it: 10 is stored as 0.1 again, while 25 in
        // the first band becomes 0.25.
        Type(second->FIUeberlappung, QStringLiteral("10"));
        Type(d->FTartanFrames[0]->FIUeberlappung, QStringLiteral("25"));
        Type(second->StripeFrames()[0]->FIRelPos, QStringLiteral("75"));
        d->BtnTartanAngle45->click();
        EXPECT_EQ(d->FITartanAngle->Text(), QStringLiteral("45"));
        EXPECT_EQ(d->FITartanAngle->Max(), 89.0);
        EXPECT_EQ(d->FITartanAngle->Min(), 0.0);
        QTest::mouseClick(d->BtnTartanSolid, Qt::LeftButton);
        d->CBTartanOpaque->click();
        d->BtnOK->click();
    }));
    const TPatternTartan *stored = Stored(*fill);
    ASSERT_NE(stored, nullptr);
    EXPECT_FLOAT_EQ(stored->GetBand(1)->Overlap(), 0.1f);
    EXPECT_FLOAT_EQ(stored->GetBand(0)->Overlap(), 0.25f);
    EXPECT_FLOAT_EQ(stored->GetBand(1)->GetStripe(0)->RelPos(), 0.75f);
    EXPECT_FLOAT_EQ(stored->Angle(), 45.0f);
    // A solid tartan is stored as the hatch style HatchStyleTotal, not as a separate flag.
    EXPECT_EQ(stored->HatchStyle(), int32_t(HatchStyleTotal));
    EXPECT_FALSE(stored->Opaque());
}

// Selecting the last tab works as a command that asks for a colour and adds a band. On cancel no
// band is added and the sheet shown before is current again.
TEST_F(FuellungDlgTartanTest, AddBandSheetIsACommand)
{
    const auto fill = TartanFill(2);
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        d->PCTartanBands->setCurrentIndex(1);
        SetColorAlphaDialog([](TColor &, uint8_t &) { return false; });
        d->PCTartanBands->setCurrentWidget(d->TSTartanBandNew);
        EXPECT_EQ(d->PCTartanBands->currentIndex(), 1);
        EXPECT_EQ(Tartan(d)->Count(), 2);
        TColor offered = 0;
        SetColorAlphaDialog([&offered](TColor &Color, uint8_t &Alpha) {
            offered = Color;
            Color = 0x0000FF; // BGR: red
            Alpha = 0x80;
            return true;
        });
        d->PCTartanBands->setCurrentWidget(d->TSTartanBandNew);
        // The chooser starts from Green, the second band's colour, and the new band also takes
        // that band's size, overlap and stripes. Only the colour comes from the answer: BGR
        // 0x0000FF with alpha 0x80 becomes ARGB 0x80FF0000.
        EXPECT_EQ(offered, GpColorToTColor(Green));
        EXPECT_EQ(Captions(d), (QStringList{"Band 1", "Band 2", "Band 3", "Band hinzufügen"}));
        EXPECT_EQ(d->PCTartanBands->currentIndex(), 2);
        ASSERT_EQ(Tartan(d)->Count(), 3);
        const TPatternTartanBand *added = Tartan(d)->GetBand(2);
        EXPECT_EQ(added->Color(), 0x80FF0000u);
        EXPECT_FLOAT_EQ(added->Size(), 300.0f);
        EXPECT_FLOAT_EQ(added->Overlap(), 0.1f);
        ASSERT_EQ(added->Count(), 2);
        EXPECT_EQ(added->GetStripe(0)->Color(), Blue);
        EXPECT_EQ(d->FTartanFrames[2]->StripeFrames().size(), 2u);
        d->BtnOK->click();
    }));
    EXPECT_EQ(Stored(*fill)->Count(), 3);
}

// Agreeing removes the band, renumbers the captions and moves later bands into lower frames.
// Without Red the frames show Green and Blue; without Blue only Green is left, and its delete
// button is disabled so that one band remains.
TEST_F(FuellungDlgTartanTest, DeletingABandAsksFirst)
{
    const auto fill = TartanFill();
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        Answer(QStringLiteral("Nein"));
        d->FTartanFrames[0]->BtnDelete->click();
        QCoreApplication::processEvents();
        EXPECT_EQ(Tartan(d)->Count(), 3);
        EXPECT_EQ(d->PCTartanBands->count(), 4);

        Answer(QStringLiteral("Ja"));
        d->FTartanFrames[0]->BtnDelete->click();
        QCoreApplication::processEvents();
        // processEvents does not carry out deleteLater, so the removed widgets are destroyed
        // explicitly before the sheets are examined.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Tartan(d)->Count(), 2);
        EXPECT_EQ(Captions(d), (QStringList{"Band 1", "Band 2", "Band hinzufügen"}));
        EXPECT_EQ(d->FTartanFrames[0]->CBFarbe->GPColor(), Green);
        EXPECT_EQ(d->FTartanFrames[1]->CBFarbe->GPColor(), Blue);
        EXPECT_FALSE(d->FTartanFrames[1]->BtnMoveRight->isEnabled());
        // The last band through its own sheet's button: that sheet goes, the one before shows.
        d->PCTartanBands->setCurrentIndex(1);
        Answer(QStringLiteral("Ja"));
        d->FTartanFrames[1]->BtnDelete->click();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(Tartan(d)->Count(), 1);
        EXPECT_EQ(Captions(d), (QStringList{"Band 1", "Band hinzufügen"}));
        EXPECT_EQ(d->PCTartanBands->currentIndex(), 0);
        EXPECT_FALSE(d->FTartanFrames[0]->BtnDelete->isEnabled());
        d->BtnOK->click();
    }));
    const TPatternTartan *stored = Stored(*fill);
    ASSERT_EQ(stored->Count(), 1);
    EXPECT_EQ(stored->GetBand(0)->Color(), Green);
}

// Cancel is clicked before the queued removal gets its turn. When events are processed after
// Execute has returned, the removal must touch neither the ended dialog nor the fill.
TEST_F(FuellungDlgTartanTest, QueuedDeletionAfterTheDialogEndedDoesNothing)
{
    const auto fill = TartanFill();
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(RunDialog(*fill, [](TDlgFuellung *d) {
        Answer(QStringLiteral("Ja"));
        d->FTartanFrames[2]->BtnDelete->click();
        d->BtnCancel->click();
    }));
    QCoreApplication::processEvents();
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

// The bands swap but the current index stays: Red, Green, Blue becomes Green, Red, Blue, and sheet
// 1, still shown, now holds Red.
TEST_F(FuellungDlgTartanTest, MovingABandKeepsTheSheet)
{
    const auto fill = TartanFill();
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        d->PCTartanBands->setCurrentIndex(1);
        d->FTartanFrames[1]->BtnMoveLeft->click();
        EXPECT_EQ(d->PCTartanBands->currentIndex(), 1);
        EXPECT_EQ(d->FTartanFrames[1]->CBFarbe->GPColor(), Red);
        EXPECT_EQ(d->FTartanFrames[0]->CBFarbe->GPColor(), Green);
        d->BtnOK->click();
    }));
    EXPECT_EQ(Stored(*fill)->GetBand(0)->Color(), Green);
}

// Takes a stripe list down to nothing and up again. Unlike a band, a new stripe stays when its
// colour question is cancelled.
TEST_F(FuellungDlgTartanTest, StripeListOfABandEditsAndEmpties)
{
    const auto fill = TartanFill(2);
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        TFraFuellungTartanBand *band = d->FTartanFrames[0];
        // A cancelled colour keeps the copy of the last stripe.
        SetColorAlphaDialog([](TColor &, uint8_t &) { return false; });
        band->BtnStripeAdd->click();
        ASSERT_EQ(Tartan(d)->GetBand(0)->Count(), 2);
        EXPECT_EQ(Tartan(d)->GetBand(0)->GetStripe(1)->Color(), Green);
        // Deleting every stripe, the last through its own frame's button.
        band->StripeFrames()[0]->BtnDelete->click();
        // The remaining stripe has moved up to index 0, so the same expression now deletes the
        // second one.
        band->StripeFrames()[0]->BtnDelete->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(Tartan(d)->GetBand(0)->Count(), 0);
        EXPECT_TRUE(band->StripeFrames().empty());
        d->Preview->repaint();
        SetColorAlphaDialog([](TColor &, uint8_t &) { return false; });
        band->BtnStripeAdd->click();
        ASSERT_EQ(Tartan(d)->GetBand(0)->Count(), 1);
        const TPatternTartanStripe *added = Tartan(d)->GetBand(0)->GetStripe(0);
        // With no stripe left to copy, the new one gets this fixed colour and the size and
        // position of a freshly constructed stripe.
        EXPECT_EQ(added->Color(), 0x90FFFFFFu);
        EXPECT_FLOAT_EQ(added->Size(), TPatternTartanStripe(0).Size());
        EXPECT_FLOAT_EQ(added->RelPos(), TPatternTartanStripe(0).RelPos());
        d->BtnOK->click();
    }));
    EXPECT_EQ(Stored(*fill)->GetBand(0)->Count(), 1);
}

// A single wide band, solid, opaque and without overlap, makes the sampled pixel show the band's
// colour alone. The new colour must appear before OK is pressed.
TEST_F(FuellungDlgTartanTest, BandColourReachesThePreview)
{
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFFFu, true, frtReadFirst);
    TPatternTartan tartan;
    while (tartan.Count() > 0)
        tartan.DeleteBand(0);
    tartan.AddBand(Band(Red, 3000, 0.0f, {}));
    tartan.SetAngle(0);
    tartan.SetHatchStyle(HatchStyleTotal);
    tartan.SetOpaque(true);
    fill->SetPattern(&tartan);
    RunDialog(*fill, [](TDlgFuellung *d) {
        const QRgb before = PreviewPixel(d, 300, 120);
        EXPECT_GT(qRed(before), 200) << std::hex << before;
        EXPECT_LT(qBlue(before), 60) << std::hex << before;
        SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
            Color = 0xFF0000; // BGR: blue
            Alpha = 255;
            return true;
        });
        d->FTartanFrames[0]->CBFarbe->BtnClick();
        const QRgb after = PreviewPixel(d, 300, 120);
        EXPECT_LT(qRed(after), 60) << std::hex << after;
        EXPECT_GT(qBlue(after), 200) << std::hex << after;
        d->BtnCancel->click();
    });
}

// Writes the rays, stripes, threads, gingham and tartan pages to /tmp/zv-fill-page-*.png, to look at
// them: run with --gtest_also_run_disabled_tests, best under a real X server.
TEST_F(FuellungDlgTartanTest, DISABLED_WriteScreenshotsOfTheListPages)
{
    for (TPatternType kind : {ptRays, ptStripes, ptThreads, ptVichy, ptTartan}) {
        TFillInfo fill(0xFFFFFFF0u, true, frtReadFirst);
        const TPatternPtr pattern = CreatePatternOfKind(kind, *PatternNone());
        fill.SetPattern(pattern.get());
        RunDialog(fill, [kind](TDlgFuellung *d) {
            d->Preview->repaint();
            d->grab().save(QStringLiteral("/tmp/zv-fill-page-%1.png").arg(int(kind)));
            if (kind == ptVichy) {
                // Forces the second sheet visible whatever the pattern's own state, so that it
                // gets a picture of its own.
                d->PCVichyStreifen->setTabVisible(1, true);
                d->PCVichyStreifen->setCurrentIndex(1);
                d->grab().save(QStringLiteral("/tmp/zv-fill-page-%1-v.png").arg(int(kind)));
            }
            d->BtnCancel->click();
        });
    }
}

} // namespace

ZV_EDITOR_TEST_MAIN()
