/*
 * Runs the fill dialog on its stripes page, where a list of frames, one for each stripe, follows
 * the pattern while stripes are added, deleted and moved. StripesFill builds a fill from a short
 * table, RunDialog opens the dialog and lets a lambda act as the user, Stripes reads the pattern
 * under edit and Stored reads the fill after the dialog has closed. Further tests look at pixels:
 * the preview must follow a changed stripe, and the pictures on the angle buttons must run at the
 * angle they set. Sizes and gaps are held at ten times the displayed figure, angles unscaled.
 */
#include "FuellungDlg.h"

#include "ColorCtrls.h"
#include "ColorStuff.h"
#include "EditorDialogs.h"
#include "EditorTestSupport.h"
#include "ExpandBox.h"
#include "FillTypes.h"
#include "Frame_FuellungStreifen.h"
#include "Frame_PatternFill.h"
#include "GroupFrameSupport.h"
#include "MyButtonControls.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "PatternFillFrm.h"
#include "PatternStripes.h"
#include "SpeedButtons.h"
#include "StockPictureSupport.h"
#include "ZovPanel.h"
#include "ZovScrollBox.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Green = 0xFF00FF00;
constexpr ARGB Blue = 0xFF0000FF;

// Returns what Execute returns, which the tests expect to be true after OK and false after Cancel.
bool RunDialog(TFillInfo &Fill, std::function<void(TDlgFuellung *)> Action)
{
    // Must be set up before Execute, which does not return until the dialog is closed; the action
    // runs while it is open.
    WhenModal<TDlgFuellung>([Action = std::move(Action)](TDlgFuellung *d) {
        Action(d);
        // An ASSERT inside the action returns from the lambda alone and so may skip its closing
        // click. Rejecting a dialog that is still open keeps Execute from waiting forever.
        if (d->isVisible())
            d->reject();
    });
    return TDlgFuellung::Execute(Fill, nullptr);
}

// One row of the table for StripesFill. Size and Gap are in pattern units: 10 shows as 1,0 in the
// frame.
struct TStripeValues
{
    ARGB Color;
    float Size;
    float Gap;
};

// Builds a fill with exactly the given stripes in the given order. The default angle of 30 is none
// of the eight presets, so a click on any of them changes it.
std::unique_ptr<TFillInfo> StripesFill(std::initializer_list<TStripeValues> Stripes, float Angle = 30.0f)
{
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFFFu, true, frtReadFirst);
    TPatternStripes pattern;
    // A new pattern may already have stripes; they are removed so that indexes match the table.
    while (pattern.Count() > 0)
        pattern.DeleteStripe(0);
    for (const TStripeValues &values : Stripes) {
        auto stripe = std::make_unique<TPatternStripe>();
        stripe->SetFill(std::make_unique<TPatternFill>(values.Color));
        stripe->SetSize(values.Size);
        stripe->SetGap(values.Gap);
        pattern.AddStripe(std::move(stripe));
    }
    pattern.SetAngle(Angle);
    // The common size 25 and gap 35 differ from the stripes' own values in ThreeStripes, so a test
    // can tell which of the two a field shows. SameGaps is not set here; the page test expects its
    // box to be unticked.
    pattern.SetSameSizes(true);
    pattern.SetStripeSize(25.0f);
    pattern.SetStripeGap(35.0f);
    // The pattern is a local that ends with this function, so the fill must not keep this pointer.
    fill->SetPattern(&pattern);
    return fill;
}

// Colour, size and gap differ from stripe to stripe, so each can be recognised after the list has
// been reordered.
std::unique_ptr<TFillInfo> ThreeStripes()
{
    return StripesFill({{Red, 10, 5}, {Green, 20, 10}, {Blue, 30, 20}});
}

// The dialog's own pattern, which shows edits before OK.
TPatternStripes *Stripes(TDlgFuellung *d)
{
    return dynamic_cast<TPatternStripes *>(d->WorkingPattern(ptStripes));
}

// The pattern in the caller's fill, which shows edits after OK. The result is null if the fill
// holds another kind of pattern, so the tests assert it before use.
const TPatternStripes *Stored(const TFillInfo &Fill)
{
    return dynamic_cast<const TPatternStripes *>(Fill.Pattern());
}

// Sets the text and then reports the change itself, so the value is taken over without key presses
// or a change of focus.
void Type(TFloatInput *Input, const QString &Text)
{
    Input->Edit()->setText(Text);
    Input->OnChangeValue();
}

// Renders the preview anew at every call, so a pixel read after an edit shows the current state.
QRgb PreviewPixel(TDlgFuellung *d, int X, int Y)
{
    return d->Preview->grab().toImage().pixel(X, Y);
}

// Compares channel by channel and ignores alpha. With the default tolerance, a red of 231 still
// counts as 255 and 230 does not.
bool Near(QRgb Pixel, QRgb Expected, int Tolerance = 24)
{
    return std::abs(qRed(Pixel) - qRed(Expected)) <= Tolerance &&
           std::abs(qGreen(Pixel) - qGreen(Expected)) <= Tolerance &&
           std::abs(qBlue(Pixel) - qBlue(Expected)) <= Tolerance;
}

// Grey value of Image at the logical point P, interpolated between the four nearest pixels.
double GreyAt(const QImage &Image, QPointF P)
{
    // Pixel centres lie at half coordinates. For P.x() = 3.0 this gives 2.5, so pixels 2 and 3
    // count half each.
    const double x = P.x() - 0.5;
    const double y = P.y() - 0.5;
    // Rounds down for negative values too: -0.25 gives pixel -1 with a weight of 0.75 for its
    // right neighbour. A plain cast would give 0 and a negative weight.
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const double fx = x - x0;
    const double fy = y - y0;
    // Clamping repeats the edge pixels, so points at or beyond the border can be read without
    // leaving the image.
    auto grey = [&Image](int X, int Y) {
        return double(
            qGray(Image.pixel(std::clamp(X, 0, Image.width() - 1), std::clamp(Y, 0, Image.height() - 1))));
    };
    return (grey(x0, y0) * (1 - fx) + grey(x0 + 1, y0) * fx) * (1 - fy) +
           (grey(x0, y0 + 1) * (1 - fx) + grey(x0 + 1, y0 + 1) * fx) * fy;
}

// How much the grey changes along lines through the square of half-width 5 around Centre: the mean,
// over parallel lines one half pixel apart, of the range of grey values met on each line. Angle in
// degrees, counted counter-clockwise from the right.
double GreyRangeAlong(const QImage &Image, QPointF Centre, double Angle)
{
    const double a = Angle * std::numbers::pi / 180.0;
    // Image rows count downwards, hence the minus: at 90 degrees the vector is (0, -1), which
    // points up. The second vector is at right angles to it.
    const QPointF along(std::cos(a), -std::sin(a));
    const QPointF across(std::sin(a), std::cos(a));
    double sum = 0;
    int lines = 0;
    // Steps of 0.5 from -5 to 5 are exact in binary, so this makes 21 lines, with 41 samples on
    // each.
    for (double u = -5; u <= 5; u += 0.5, ++lines) {
        // Starts with the limits swapped, so the first sample sets both.
        double low = 255;
        double high = 0;
        for (double s = -5; s <= 5; s += 0.25) {
            const double g = GreyAt(Image, Centre + s * along + u * across);
            low = std::min(low, g);
            high = std::max(high, g);
        }
        sum += high - low;
    }
    // Near 0 when the lines run along the stripes, large when they cross from stripe to gap.
    return sum / lines;
}

class FuellungDlgStripesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The program makes its stock pictures at start; the buttons take theirs from them.
        InitMyImgList();
        SetPictureDialog(nullptr);
    }
};

TEST_F(FuellungDlgStripesTest, OKWithoutEditsKeepsTheBytes)
{
    using TMake = std::function<std::unique_ptr<TFillInfo>()>;
    // The list needs one element type, so the function and the lambda are both wrapped. The second
    // case has a single stripe and a negative, fractional angle.
    for (const TMake &make : {TMake(ThreeStripes), TMake([] {
                                  return StripesFill({{Blue, 30, 20}}, -67.5f);
                              })}) {
        const auto fill = make();
        const QByteArray before = WrittenFill(*fill);
        EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
            EXPECT_EQ(d->PCMuster->currentWidget(), d->FPatternPages[ptStripes]);
            d->BtnOK->click();
        }));
        EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
    }
}

// Follows the list through red, green, blue, blue after the append, green, blue, blue after the
// delete and blue, green, blue after the move. A new size and angle come on top, and Cancel must
// drop the lot.
TEST_F(FuellungDlgStripesTest, CancelAfterListEditsChangesNothing)
{
    const auto fill = ThreeStripes();
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(RunDialog(*fill, [](TDlgFuellung *d) {
        d->BtnStripesAppend->click();
        d->FStripeFrames[0]->BtnDelete->click();
        d->FStripeFrames[1]->BtnMoveUp->click();
        Type(d->FStripeFrames[0]->FILineSize, QStringLiteral("7"));
        d->BtnStripesP45->Click();
        d->BtnCancel->click();
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

TEST_F(FuellungDlgStripesTest, PageAndFramesShowTheStripes)
{
    const auto fill = ThreeStripes();
    RunDialog(*fill, [](TDlgFuellung *d) {
        EXPECT_EQ(d->FIStripesAngle->Text(), QStringLiteral("30,0"));
        EXPECT_TRUE(d->CPStripesSameSizes->Checked());
        EXPECT_FALSE(d->CPStripesSameGaps->Checked());
        EXPECT_EQ(d->FIStripesSameSize->Text(), QStringLiteral("2,5"));
        EXPECT_EQ(d->FIStripesSameGap->Text(), QStringLiteral("3,5"));
        // Fatal, because the loop below indexes three frames.
        ASSERT_EQ(d->FStripeFrames.size(), 3u);
        const char *sizes[] = {"1,0", "2,0", "3,0"};
        const char *gaps[] = {"0,5", "1,0", "2,0"};
        for (int i = 0; i < 3; ++i) {
            TFraFuellungStreifen *frame = d->FStripeFrames[size_t(i)];
            EXPECT_EQ(frame->objectName(), QStringLiteral("FraFuellungStreifen%1").arg(i));
            EXPECT_EQ(frame->Index(), i);
            EXPECT_EQ(frame->FILineSize->Text(), QString::fromUtf8(sizes[i]));
            EXPECT_EQ(frame->FILineGap->Text(), QString::fromUtf8(gaps[i]));
            // The first frame has no way up and the last none down. Visibility is asked relative
            // to the frame, so it does not matter whether the frame itself is on screen.
            EXPECT_EQ(frame->BtnMoveUp->isVisibleTo(frame), i > 0);
            EXPECT_EQ(frame->BtnMoveDown->isVisibleTo(frame), i < 2);
            EXPECT_TRUE(frame->BtnDelete->isEnabled());
            // Frames are stacked without gaps at a pitch of 69 pixels: 0, 69, 138.
            EXPECT_EQ(frame->y(), i * 69);
            // Up, down and delete show the stock arrows and the stock delete picture.
            EXPECT_TRUE(ShowsStockPicture(frame->BtnMoveUp, 22));
            EXPECT_TRUE(ShowsStockPicture(frame->BtnMoveDown, 23));
            EXPECT_TRUE(ShowsStockPicture(frame->BtnDelete, 13));
        }
        d->BtnCancel->click();
    });
}

// The captions inside the two check panels keep off the panel's left line as in the other groups.
TEST_F(FuellungDlgStripesTest, CommonValueCaptionsIndentLikeTheOtherGroups)
{
    const auto fill = ThreeStripes();
    RunDialog(*fill, [](TDlgFuellung *d) {
        // The helper returns the offending labels. Joining them into one text makes a failure
        // print them, and an empty text means there are none.
        for (TZovCheckPanel *panel : {d->CPStripesSameSizes, d->CPStripesSameGaps})
            EXPECT_EQ(LabelsCloseToLeftLine(panel, 6).join(u'\n').toStdString(), "");
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgStripesTest, CommonValuesAndAnglePresetsStore)
{
    const auto fill = ThreeStripes();
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        d->BtnStripesN67->Click();
        EXPECT_EQ(d->FIStripesAngle->Text(), QStringLiteral("-67,5"));
        EXPECT_FLOAT_EQ(Stripes(d)->Angle(), -67.5f);
        // The fixture starts with common gaps off and common sizes on, so one click enables the
        // gap field here, while the size box below is switched off and on again.
        d->CPStripesSameGaps->CheckBox()->click();
        EXPECT_TRUE(Stripes(d)->SameGaps());
        EXPECT_TRUE(d->FIStripesSameGap->isEnabled());
        d->CPStripesSameSizes->CheckBox()->click();
        EXPECT_FALSE(d->FIStripesSameSize->isEnabled());
        d->CPStripesSameSizes->CheckBox()->click();
        Type(d->FIStripesSameSize, QStringLiteral("2,5"));
        // Zero is a valid common gap and must be stored as such.
        Type(d->FIStripesSameGap, QStringLiteral("0"));
        // The common gap is in force at this point, yet the stripe keeps its own value: 45 is
        // stored beside the common gap of 0.
        Type(d->FStripeFrames[1]->FILineGap, QStringLiteral("4,5"));
        d->BtnOK->click();
    }));
    const TPatternStripes *stored = Stored(*fill);
    ASSERT_NE(stored, nullptr);
    EXPECT_FLOAT_EQ(stored->Angle(), -67.5f);
    EXPECT_TRUE(stored->SameSizes());
    EXPECT_TRUE(stored->SameGaps());
    EXPECT_FLOAT_EQ(stored->StripeSize(), 25.0f);
    EXPECT_FLOAT_EQ(stored->StripeGap(), 0.0f);
    EXPECT_FLOAT_EQ(stored->GetStripe(1)->Gap(), 45.0f);
}

// The eight rotation presets show stripes running at their own angle: along that angle the picture
// keeps its shade, across it stripes and gaps alternate. A click, and a second one, sets the angle.
TEST_F(FuellungDlgStripesTest, AnglePresetsShowStripesAtTheirAngleAndSetIt)
{
    const auto fill = ThreeStripes();
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        // Brings the page to the front, so that its buttons can be drawn and clicked.
        d->PCMuster->setCurrentWidget(d->FPatternPages[ptStripes]);
        // The order matters: the row number is also the index of the button's picture in
        // ILStripes, checked in the first loop.
        const struct
        {
            QWidget *Button;
            double Angle;
            const char *Shown;
        } presets[] = {
            {d->BtnStripesP90, 90, "90,0"},   {d->BtnStripesP67, 67.5, "67,5"},
            {d->BtnStripesP45, 45, "45,0"},   {d->BtnStripesP22, 22.5, "22,5"},
            {d->BtnStripes0, 0, "0,0"},       {d->BtnStripesN22, -22.5, "-22,5"},
            {d->BtnStripesN45, -45, "-45,0"}, {d->BtnStripesN67, -67.5, "-67,5"},
        };
        for (int i = 0; i < 8; ++i) {
            const auto *button = qobject_cast<TImgSpeedBtn *>(presets[i].Button);
            ASSERT_NE(button, nullptr) << i;
            EXPECT_EQ(button->EnabledImages(), d->ILStripes) << i;
            EXPECT_EQ(button->EnabledIndex(), i);
        }
        for (const auto &preset : presets) {
            const QImage shot = preset.Button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QPointF centre(shot.width() / 2.0, shot.height() / 2.0);
            const double along = GreyRangeAlong(shot, centre, preset.Angle);
            const double across = GreyRangeAlong(shot, centre, preset.Angle + 90);
            EXPECT_GT(across, 60) << preset.Angle;
            // The limits are relative, since smoothed edges give some change even along a stripe:
            // with 100 across, the value along must stay below 25.
            EXPECT_LT(along, across / 4) << preset.Angle;
            // Turned by the 22.5 degrees between neighbouring presets, the lines cross the stripes.
            EXPECT_GT(GreyRangeAlong(shot, centre, preset.Angle + 22.5), 2 * along) << preset.Angle;
            EXPECT_GT(GreyRangeAlong(shot, centre, preset.Angle - 22.5), 2 * along) << preset.Angle;
        }
        // In the second round the buttons have been pressed before and must act again. Each click
        // follows one on a different preset, so a click without effect would leave the wrong
        // angle.
        for (int round = 0; round < 2; ++round)
            for (const auto &preset : presets) {
                QTest::mouseClick(preset.Button, Qt::LeftButton);
                EXPECT_EQ(d->FIStripesAngle->Text(), QString::fromUtf8(preset.Shown)) << round;
                EXPECT_FLOAT_EQ(Stripes(d)->Angle(), float(preset.Angle)) << round;
            }
        d->BtnOK->click();
    }));
    const TPatternStripes *stored = Stored(*fill);
    ASSERT_NE(stored, nullptr);
    // The last click of the last round was on the -67.5 preset.
    EXPECT_FLOAT_EQ(stored->Angle(), -67.5f);
}

TEST_F(FuellungDlgStripesTest, AppendCopiesTheLastStripe)
{
    const auto fill = ThreeStripes();
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        d->BtnStripesAppend->click();
        ASSERT_EQ(d->FStripeFrames.size(), 4u);
        TFraFuellungStreifen *frame = d->FStripeFrames[3];
        EXPECT_EQ(frame->objectName(), QStringLiteral("FraFuellungStreifen3"));
        EXPECT_EQ(frame->FILineSize->Text(), QStringLiteral("3,0"));
        EXPECT_FALSE(frame->BtnMoveDown->isVisibleTo(frame));
        // The stripe that was last until now has one below it, so its down button must appear.
        EXPECT_TRUE(d->FStripeFrames[2]->BtnMoveDown->isVisibleTo(d->FStripeFrames[2]));
        d->BtnOK->click();
    }));
    const TPatternStripes *stored = Stored(*fill);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->Count(), 4);
    EXPECT_EQ(stored->GetStripe(3)->Fill()->GetFillColors(0), Blue);
    EXPECT_FLOAT_EQ(stored->GetStripe(3)->Size(), 30.0f);
    EXPECT_FLOAT_EQ(stored->GetStripe(3)->Gap(), 20.0f);
    // The copy needs a fill object of its own; a shared one would let an edit of one stripe change
    // the other.
    EXPECT_NE(stored->GetStripe(3)->Fill(), stored->GetStripe(2)->Fill());
}

// Follows the stripes by size: 10, 20, 30 becomes 20, 30, then 20, then 20, 20 after the append,
// 20, 90 after typing and 90, 20 after the move. The frames must show the stripe now at their
// position.
TEST_F(FuellungDlgStripesTest, DeletingAndMovingRebindTheFramesByPosition)
{
    const auto fill = ThreeStripes();
    EXPECT_TRUE(RunDialog(*fill, [](TDlgFuellung *d) {
        d->FStripeFrames[0]->BtnDelete->click();
        ASSERT_EQ(d->FStripeFrames.size(), 2u);
        EXPECT_EQ(d->FStripeFrames[0]->FILineSize->Text(), QStringLiteral("2,0"));
        EXPECT_EQ(d->FStripeFrames[1]->FILineSize->Text(), QStringLiteral("3,0"));
        EXPECT_FALSE(d->FStripeFrames[1]->BtnMoveDown->isVisibleTo(d->FStripeFrames[1]));
        // The frame whose own button was pressed goes, once the click is over.
        d->FStripeFrames[1]->BtnDelete->click();
        // Objects released with deleteLater wait for the event loop. Delivering those deletions
        // here makes the count of child frames below exact.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(d->FStripeFrames.size(), 1u);
        TFraFuellungStreifen *last = d->FStripeFrames[0];
        // One stripe has to remain, so the last frame cannot be deleted or moved.
        EXPECT_FALSE(last->BtnDelete->isEnabled());
        EXPECT_FALSE(last->BtnMoveUp->isVisibleTo(last));
        EXPECT_FALSE(last->BtnMoveDown->isVisibleTo(last));
        EXPECT_EQ(d->SBStripes->widget()->findChildren<TFraFuellungStreifen *>().size(), 1);
        d->BtnStripesAppend->click();
        Type(d->FStripeFrames[1]->FILineSize, QStringLiteral("9"));
        d->FStripeFrames[1]->BtnMoveUp->click();
        EXPECT_EQ(d->FStripeFrames[0]->FILineSize->Text(), QStringLiteral("9,0"));
        EXPECT_EQ(d->FStripeFrames[1]->FILineSize->Text(), QStringLiteral("2,0"));
        d->BtnOK->click();
    }));
    const TPatternStripes *stored = Stored(*fill);
    ASSERT_NE(stored, nullptr);
    ASSERT_EQ(stored->Count(), 2);
    EXPECT_FLOAT_EQ(stored->GetStripe(0)->Size(), 90.0f);
    // Both remaining stripes descend from the green one, the appended one being its copy.
    EXPECT_EQ(stored->GetStripe(0)->Fill()->GetFillColors(0), Green);
    EXPECT_FLOAT_EQ(stored->GetStripe(1)->Size(), 20.0f);
}

TEST_F(FuellungDlgStripesTest, ChangedStripeFillReachesThePreview)
{
    // One wide red stripe without a gap at angle 0, so that the sampled point lies well inside the
    // stripe.
    const auto fill = StripesFill({{Red, 400, 0}}, 0.0f);
    RunDialog(*fill, [](TDlgFuellung *d) {
        // StripesFill turns common sizes on, which would draw the stripe at 25 instead of its own
        // 400. The pattern is changed directly, past the page's controls, so the preview is then
        // repainted by hand.
        Stripes(d)->SetSameSizes(false);
        d->Preview->repaint();
        EXPECT_TRUE(Near(PreviewPixel(d, 300, 120), qRgb(255, 0, 0)))
            << std::hex << PreviewPixel(d, 300, 120);
        d->FStripeFrames[0]->EBLineFill->Click();
        TFrmPatternFill *window = FrmPatternFill();
        ASSERT_TRUE(window->isVisible());
        // A single colour instead of the colour list: the frame's default colour, no longer red.
        window->Frame()->RBFarbe->click();
        const QRgb changed = PreviewPixel(d, 300, 120);
        // The wide tolerance of 80 demands a clear change of colour, not just a different shade of
        // red.
        EXPECT_FALSE(Near(changed, qRgb(255, 0, 0), 80)) << std::hex << changed;
        // The window lies on a frame's box: deleting a stripe hides it first.
        d->BtnStripesAppend->click();
        d->FStripeFrames[1]->BtnDelete->click();
        EXPECT_FALSE(window->isVisible());
        // The appended stripe is gone again, so the first one must look as it did before, with its
        // new colour kept.
        EXPECT_TRUE(Near(PreviewPixel(d, 300, 120), changed, 4)) << std::hex << PreviewPixel(d, 300, 120);
        d->BtnCancel->click();
    });
}

} // namespace

ZV_EDITOR_TEST_MAIN()
