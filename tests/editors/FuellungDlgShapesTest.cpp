/*
 * Runs the fill dialog on its shapes page and checks that what the fields show, what the dialog's
 * own pattern holds and what the caller's fill holds agree. The tests build a fill with ShapesFill
 * and hand it to RunFillDialog with a lambda that plays the user and ends the dialog by OK or
 * Cancel. Inside the lambda, Shapes(d) gives the pattern being edited; after the dialog has
 * closed, fill->Pattern() or the written bytes show what came back. Lengths in the pattern are ten
 * times the figure in the field, so 95 shows as 9,5, while angles are shown unscaled.
 */
#include "FillPageTestSupport.h"

#include "ExpandBox.h"
#include "Frame_PatternFill.h"
#include "GPControls.h"
#include "LineStyle.h"
#include "PatternFillFrm.h"
#include "PatternFills.h"
#include "PatternShapes.h"
#include "ShapePreviews.h"
#include "ZovGrids.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QStyle>

namespace {

// The shape chooser shows the catalogue's previews, made once the graphics layer runs.
class ShapePreviewsEnvironment : public ::testing::Environment
{
public:
    // GoogleTest calls this before the first test and TearDown after the last one, so the graphics
    // layer is up while the dialogs draw.
    void SetUp() override { InitGdiPExtDraw(); }
    void TearDown() override { FinalGdiPExtDraw(); }
};

// The variable exists so that its initializer runs before main and registers the environment.
// GoogleTest owns the object from then on; it must not be deleted here.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new ShapePreviewsEnvironment);

// Builds the fill the tests start from. With Square set, height equals width at 95; without it the
// height is 40, so a mix-up of the two fields would show.
std::unique_ptr<TFillInfo> ShapesFill(bool Square, TPatternFillType FillKind = pftBlending)
{
    auto fill = std::make_unique<TFillInfo>(0xFFFFFFFFu, true, frtReadFirst);
    TPatternShapes shapes;
    // Form 19 differs from the form 12 picked in SelectingACellSetsTheShape, so that test sees a
    // real change.
    shapes.SetShapeForm(static_cast<TGPExtShapeForm>(19));
    shapes.SetWidth(95);
    shapes.SetHeight(Square ? 95 : 40);
    shapes.SetSquare(Square);
    shapes.SetAngle(-45);
    shapes.SetBlendCenter(true);
    shapes.SetBlendReverse(false);
    shapes.SetDeltaX(20);
    shapes.SetDeltaY(-15);
    shapes.SetOffsetX(0);
    // Only the Y offset is non-zero; it has to come back as 3,5.
    shapes.SetOffsetY(35);
    shapes.SetStagger(false);
    auto element = std::make_unique<TPatternFill>(0xFF00FF00u);
    element->SetFillType(FillKind);
    shapes.SetFill(std::move(element));
    shapes.SetLine(std::make_unique<TLineStyle>(0xFF0000FFu, 8.0f, edsSolid, true));
    // The pattern is a local that ends with this function, so the fill must not hold on to this
    // pointer.
    fill->SetPattern(&shapes);
    return fill;
}

// The pattern under edit in the open dialog. It changes with each field at once, before OK is
// pressed.
TPatternShapes *Shapes(TDlgFuellung *d)
{
    return d->PatternShapes();
}

// As the user presses the speed button: it latches or releases, then reports the click.
void Press(TImgSpeedBtn *Button)
{
    // The state must flip before Click, because the pattern's Square flag is expected to match the
    // button as soon as the click is reported.
    Button->SetDown(!Button->Down());
    Button->Click();
}

class FuellungDlgShapesTest : public ::testing::Test
{
protected:
    void SetUp() override { SetColorAlphaDialog(nullptr); }
};

TEST_F(FuellungDlgShapesTest, ShowsTheFixtureAndOKKeepsItsBytes)
{
    // Both states are run, since the height field shows 9,5 for the square fixture and 4,0 for the
    // other.
    for (const bool square : {true, false}) {
        const auto fill = ShapesFill(square);
        const QByteArray before = WrittenFill(*fill);
        EXPECT_TRUE(RunFillDialog(*fill, [square](TDlgFuellung *d) {
            EXPECT_EQ(d->PCMuster->currentWidget(), d->FPatternPages[ptShapes]);
            EXPECT_EQ(d->BGShapeForm->Value(), 19);
            EXPECT_EQ(d->FIShapeWidth->Text(), QStringLiteral("9,5"));
            EXPECT_EQ(d->FIShapeHeight->Text(), square ? QStringLiteral("9,5") : QStringLiteral("4,0"));
            EXPECT_EQ(d->BtnShapeSquare->Down(), square);
            EXPECT_EQ(d->FIShapeAngle->Text(), QStringLiteral("-45,0"));
            EXPECT_EQ(d->FIShapeDeltaX->Text(), QStringLiteral("2,0"));
            EXPECT_EQ(d->FIShapeDeltaY->Text(), QStringLiteral("-1,5"));
            EXPECT_EQ(d->FIShapeOffsetY->Text(), QStringLiteral("3,5"));
            EXPECT_FALSE(d->CBShapeStagger->isChecked());
            PressOK(d);
        }));
        // Compared as hex text so that a failure prints readable bytes; the trailing value names
        // the round that failed.
        EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex()) << square;
    }
}

TEST_F(FuellungDlgShapesTest, ChooserColumnsFollowTheWidthAndHoldTheCatalogue)
{
    const auto fill = ShapesFill(true);
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        TBitmapGrid *grid = d->BGShapeForm;
        const int bar = grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
        // Cells are 40 pixels wide and the division drops the remainder. With a contents width of
        // 300 and a bar of 16, 284 / 40 gives 7 columns and leaves 4 pixels over.
        EXPECT_EQ(grid->ColCount(), (grid->contentsRect().width() - bar) / 40);
        EXPECT_GT(grid->Count(), 50);
        d->BtnCancel->click();
    });
}

// Every column shows whole beside the vertical scroll bar, also when the chosen shape stands
// in the last column: the chooser never scrolls sideways.
TEST_F(FuellungDlgShapesTest, ChooserShowsEveryColumnWholeBesideItsScrollBar)
{
    const auto fill = ShapesFill(true);
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        TBitmapGrid *grid = d->BGShapeForm;
        EXPECT_TRUE(grid->verticalScrollBar()->isVisible());
        EXPECT_LE(grid->ColCount() * 40, grid->viewport()->width()) << grid->ColCount() << " columns";
        // Items run row by row, so this is the last cell of the second row: with 7 columns, index
        // 13 is column 6 of row 1.
        grid->SetItemIndex(grid->ColCount() * 2 - 1);
        // Lets any scrolling the selection has queued take place before the positions are read.
        QCoreApplication::processEvents();
        EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
        EXPECT_EQ(grid->CellRect(0, 2).x(), 0);
        // QRect::right() is left + width - 1, so the last pixel column inside the viewport is
        // width() - 1.
        EXPECT_LE(grid->CellRect(grid->ColCount() - 1, 2).right(), grid->viewport()->width() - 1);
        d->BtnCancel->click();
    });
}

TEST_F(FuellungDlgShapesTest, SquareButtonTiesHeightToWidth)
{
    const auto fill = ShapesFill(true);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        TypeInto(d->FIShapeWidth, QStringLiteral("12,5"));
        EXPECT_FLOAT_EQ(Shapes(d)->Width(), 125);
        // The button is down in this fixture, so typing the width alone carries the height along
        // to 125.
        EXPECT_FLOAT_EQ(Shapes(d)->Height(), 125);
        EXPECT_EQ(d->FIShapeHeight->Text(), QStringLiteral("12,5"));
        Press(d->BtnShapeSquare);
        EXPECT_FALSE(Shapes(d)->Square());
        TypeInto(d->FIShapeHeight, QStringLiteral("3,0"));
        EXPECT_FLOAT_EQ(Shapes(d)->Height(), 30);
        // With the button released the two are independent: the height goes to 30 and the width
        // stays.
        EXPECT_FLOAT_EQ(Shapes(d)->Width(), 125);
        // Pressing again makes the height the width's.
        Press(d->BtnShapeSquare);
        EXPECT_TRUE(Shapes(d)->Square());
        EXPECT_FLOAT_EQ(Shapes(d)->Height(), 125);
        // Released again, so that the pattern leaves the dialog with two different sizes, 125 and
        // 30, and the flag off.
        Press(d->BtnShapeSquare);
        TypeInto(d->FIShapeHeight, QStringLiteral("3,0"));
        TypeInto(d->FIShapeAngle, QStringLiteral("180,0"));
        EXPECT_FLOAT_EQ(Shapes(d)->Angle(), 180);
        PressOK(d);
    }));
    const auto *stored = dynamic_cast<TPatternShapes *>(fill->Pattern());
    EXPECT_FALSE(stored->Square());
    EXPECT_FLOAT_EQ(stored->Width(), 125);
    EXPECT_FLOAT_EQ(stored->Height(), 30);
}

TEST_F(FuellungDlgShapesTest, SelectingACellSetsTheShape)
{
    const auto fill = ShapesFill(true);
    EXPECT_TRUE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        TBitmapGrid *grid = d->BGShapeForm;
        // A negative col means not found yet. It also ends the outer loop, because the break
        // leaves just the inner one.
        int col = -1, row = -1;
        for (int r = 0; r < grid->RowCount() && col < 0; ++r)
            for (int c = 0; c < grid->ColCount(); ++c)
                if (grid->Data(c, r) == 12) {
                    col = c;
                    row = r;
                    break;
                }
        ASSERT_GE(col, 0);
        // The click goes to viewport coordinates, so the cell has to be in view before its
        // rectangle is taken.
        grid->scrollTo(grid->model()->index(row, col));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(col, row).center());
        EXPECT_EQ(Shapes(d)->ShapeForm(), 12);
        PressOK(d);
    }));
    EXPECT_EQ(dynamic_cast<TPatternShapes *>(fill->Pattern())->ShapeForm(), 12);
}

TEST_F(FuellungDlgShapesTest, FillBoxExtrasFollowTheFillKind)
{
    // With a multi-colour element both extra boxes can be used. The fixture has BlendReverse off,
    // so a single click on the second box must turn it on.
    const auto multi = ShapesFill(true, pftMultiColor);
    EXPECT_TRUE(RunFillDialog(*multi, [](TDlgFuellung *d) {
        d->EBShapeFill->Click();
        TFrmPatternFill *window = FrmPatternFill();
        EXPECT_EQ(window->CheckBox1()->text(), QStringLiteral("von innen heraus"));
        EXPECT_TRUE(window->CheckBox1()->isEnabled());
        EXPECT_TRUE(window->CheckBox2()->isEnabled());
        window->CheckBox2()->click();
        EXPECT_TRUE(Shapes(d)->BlendReverse());
        // Closes the fill window as leaving it would, before OK ends the dialog beneath it.
        window->FormDeactivate();
        PressOK(d);
    }));
    EXPECT_TRUE(dynamic_cast<TPatternShapes *>(multi->Pattern())->BlendReverse());
}

TEST_F(FuellungDlgShapesTest, OutlineColourReachesThePreview)
{
    const auto fill = ShapesFill(true);
    RunFillDialog(*fill, [](TDlgFuellung *d) {
        // The fixture has a green element, a blue outline and a white ground. No red at the start
        // means that red found later comes from the picked colour.
        EXPECT_EQ(PreviewPixelsNear(d, qRgb(255, 0, 0)), 0);
        // The picker's number has red in its low byte, so 0x0000FF is red here, whereas the
        // fixture's ARGB value 0xFF0000FF is opaque blue.
        PickLineColor(d->LSBShapeLine, 0x0000FF);
        EXPECT_GT(PreviewPixelsNear(d, qRgb(255, 0, 0)), 100);
        d->BtnCancel->click();
    });
}

// Changes a size, the square flag and the outline, so three kinds of control have written to the
// dialog's pattern before Cancel. The caller's fill must still write the same bytes.
TEST_F(FuellungDlgShapesTest, CancelChangesNothing)
{
    const auto fill = ShapesFill(true);
    const QByteArray before = WrittenFill(*fill);
    EXPECT_FALSE(RunFillDialog(*fill, [](TDlgFuellung *d) {
        TypeInto(d->FIShapeWidth, QStringLiteral("3,0"));
        Press(d->BtnShapeSquare);
        PickLineColor(d->LSBShapeLine, 0x00FF00);
        d->BtnCancel->click();
    }));
    EXPECT_EQ(WrittenFill(*fill).toHex(), before.toHex());
}

// GoogleTest skips tests whose name starts with DISABLED_ unless told to run them. The temporary
// fill lives until the call has returned.
TEST_F(FuellungDlgShapesTest, DISABLED_WriteScreenshots)
{
    WritePageScreenshots(*ShapesFill(false), QStringLiteral("shapes"));
}

} // namespace

ZV_EDITOR_TEST_MAIN()
