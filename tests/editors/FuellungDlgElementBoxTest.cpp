#include "FillPageTestSupport.h"

#include "ExpandBox.h"
#include "PatternFillFrm.h"
#include "PatternFills.h"
#include "PatternRauten.h"

#include <QCursor>

namespace {

// A click on the element fill a box shows opens the element's fill window, as its button does;
// the next click, after the press took the activation from the window, closes the box; a third
// opens it again.
TEST(FuellungDlgElementBoxTest, ClickOnTheShownFillOpensAndClosesTheFillWindow)
{
    TFillInfo fill(0xFFFFFFFFu, true, frtReadFirst);
    TPatternRauten rauten;
    rauten.SetFill(std::make_unique<TPatternFill>(0xFF00FF00u));
    fill.SetPattern(&rauten);
    EXPECT_TRUE(RunFillDialog(fill, [](TDlgFuellung *d) {
        TExpandBox *box = d->EBRauteFill;
        const QPoint value(20, box->height() / 2);
        ASSERT_EQ(box->childAt(value), nullptr) << "the value, not the button";
        QCursor::setPos(box->mapToGlobal(value));

        QTest::mouseClick(box, Qt::LeftButton, {}, value);
        EXPECT_TRUE(box->Opened());
        EXPECT_TRUE(FrmPatternFill()->isVisible());

        FrmPatternFill()->FormDeactivate();
        EXPECT_TRUE(box->Opened()) << "the mouse is over the box";
        QTest::mouseClick(box, Qt::LeftButton, {}, value);
        EXPECT_FALSE(box->Opened());
        EXPECT_FALSE(FrmPatternFill()->isVisible());

        QTest::mouseClick(box, Qt::LeftButton, {}, value);
        EXPECT_TRUE(box->Opened());
        EXPECT_TRUE(FrmPatternFill()->isVisible());
        FrmPatternFill()->FormDeactivate();
        PressOK(d);
    }));
}

} // namespace

ZV_EDITOR_TEST_MAIN()
