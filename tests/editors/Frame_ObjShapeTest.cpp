/*
 * Selects shape fields in the property panel and checks the part of it that chooses the outer form
 * and its adjustment values. Input goes in through real clicks and keys, and the effect is read
 * from the field, its polygon object and the undo list. One test covers which outlines offer
 * adjustments; the other follows a single field from equal to separate values and on to another
 * outline.
 */
#include "Frame_ObjShape.h"

#include "PanelKindsSupport.h"

#include "ScreenshotSupport.h"

#include "Frame_Shape.h"
#include "MyButtonControls.h"
#include "MyGDIPOBJ.h"
#include "NumInput.h"
#include "ZovGrids.h"
#include "ZovPanel.h"

#include <QStackedWidget>
#include <QStyle>
#include <QTest>

namespace {

using panelkinds::PanelFixture;

class FraObjShapeTest : public PanelFixture
{
protected:
    // Looks the frame up in the panel at each call. A field has to be selected first, which is why
    // the result is checked for null after the first selection.
    TFraObjShape *Frame() const { return FrameOf<TFraObjShape>("FraObjShape"); }

    // Clicks the grid's cell of a shape number, as the user would.
    static void ClickCell(TBitmapGrid *Grid, int Value)
    {
        for (int row = 0; row < Grid->RowCount(); ++row)
            for (int col = 0; col < Grid->ColCount(); ++col)
                if (Grid->Data(col, row) == Value) {
                    // A cell outside the visible part cannot be hit, so it is scrolled into view
                    // and the events are processed before its rectangle is asked for.
                    Grid->scrollTo(Grid->model()->index(row, col));
                    QApplication::processEvents();
                    QTest::mouseClick(Grid->viewport(), Qt::LeftButton, {}, Grid->CellRect(col, row).center());
                    return;
                }
        ADD_FAILURE() << "no cell of " << Value;
    }
    // Types over the old text and leaves with Tab, because losing the focus is what a user does to
    // finish an entry.
    static void Commit(TFloatInput *Input, const QString &Text)
    {
        Input->Edit()->setFocus();
        QApplication::processEvents();
        Input->Edit()->selectAll();
        QTest::keyClicks(Input->Edit(), Text);
        QTest::keyClick(Input->Edit(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    // Gives the field a small bitmap as a marker. If it is null afterwards, the change has
    // discarded the drawn picture.
    static void MarkGlyphs(TFeldShape *Feld) { Feld->SetShowBitmap(std::make_unique<TGPBitmap>(4, 4)); }
};

TEST_F(FraObjShapeTest, AdjustmentsAreOfferedOnlyForOutlinesThatHaveThem)
{
    struct Case
    {
        TGPExtShapeForm Form;
        bool Offered;
    };
    for (const Case &c : {Case{esfEllipse, false}, Case{esfRoundRect, true}, Case{esfRectHKoncav, true}}) {
        SCOPED_TRACE(int(c.Form));
        TFeldShape *f = Shape(c.Form);
        Select(f);
        TFraObjShape *frame = Frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->GBAnpassungen->Enabled(), c.Offered);
        EXPECT_EQ(frame->FraOFShape->isVisibleTo(frame), c.Offered);
        EXPECT_EQ(frame->BGOuterForm->Value(), int(c.Form));
    }
    // The grid was filled with the catalogue once; later fills only select.
    EXPECT_EQ(Frame()->FillCount(), 1);
    EXPECT_GT(Frame()->BGOuterForm->Count(), 10);
    EXPECT_EQ(Frame()->BGOuterForm->NoValue(), 0);
    // As many columns of 40 pixels as fit beside the scroll bar; the division drops the rest. A
    // width of 297 with a bar of 17 leaves 280, which gives 7.
    EXPECT_EQ(Frame()->BGOuterForm->ColCount(), (Frame()->BGOuterForm->contentsRect().width() -
                                                 Frame()->BGOuterForm->style()->pixelMetric(QStyle::PM_ScrollBarExtent)) /
                                                    40);
    // Selecting fields and filling the frame must not leave an undo step.
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FraObjShapeTest, SeparateValuesThenTheBottomRightInputSetsOnlyItsValue)
{
    TFeldShape *f = Shape(esfRoundRect);
    TGPExtPolygons *shape = f->OFPolygons();
    // Noted before anything is changed, so that the later checks can show which values stayed as
    // they were.
    const float common = shape->AltValue();
    const float v1 = shape->AltValue1(), v2 = shape->AltValue2(), v4 = shape->AltValue4();
    Select(f);
    TFraShape *adjust = Frame()->FraOFShape;
    QApplication::processEvents();
    Screenshot(Model->Section(QStringLiteral("FraObjShape")), QStringLiteral("panel-shape.png"));

    MarkGlyphs(f);
    adjust->RBVerschieden->click();
    EXPECT_FALSE(shape->Symetrisch());
    EXPECT_FALSE(adjust->FIGleich->isEnabled());
    EXPECT_TRUE(adjust->GBVerschieden->Enabled());
    EXPECT_EQ(f->ShowBitmap(), nullptr);
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Shape (Äußere Form geändert)"));

    MarkGlyphs(f);
    // The inputs count from 0 and the values from 1, so input 2 belongs to AltValue3. Its four
    // companions must keep the values noted above.
    Commit(adjust->FIValues[2], QStringLiteral("35"));
    EXPECT_FLOAT_EQ(shape->AltValue3(), 35.0f);
    EXPECT_FLOAT_EQ(shape->AltValue(), common);
    EXPECT_FLOAT_EQ(shape->AltValue1(), v1);
    EXPECT_FLOAT_EQ(shape->AltValue2(), v2);
    EXPECT_FLOAT_EQ(shape->AltValue4(), v4);
    EXPECT_EQ(f->ShowBitmap(), nullptr);
    EXPECT_EQ(FUndo.UndoCount(), 2);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Shape (Äußere Form geändert)"));

    // Another outline: the shown values stay, the inputs are laid out for its kind.
    ClickCell(Frame()->BGOuterForm, esfRectHKoncav);
    EXPECT_EQ(f->OuterForm(), esfRectHKoncav);
    EXPECT_EQ(adjust->PCVerschieden->currentWidget(), adjust->TSLeftRight);
    EXPECT_DOUBLE_EQ(adjust->FIValues[2]->Value(), 35.0);
    // This outline works with a left and a right value, inputs 3 and 1. Input 2 is hidden but
    // still holds its 35.
    EXPECT_FALSE(adjust->FIValues[2]->isVisibleTo(adjust));
    EXPECT_TRUE(adjust->FIValues[1]->isVisibleTo(adjust));
    EXPECT_TRUE(adjust->FIValues[3]->isVisibleTo(adjust));
    EXPECT_EQ(FUndo.UndoCount(), 3);
    EXPECT_EQ(Frame()->FillCount(), 1);
}

} // namespace

ZV_PANEL_KINDS_TEST_MAIN()
