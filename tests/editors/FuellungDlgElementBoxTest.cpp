#include "FillPageTestSupport.h"

#include "ExpandBox.h"
#include "PatternFillFrm.h"
#include "PatternFills.h"
#include "PatternFlower.h"
#include "PatternRauten.h"
#include "RealKeyboard.h"

#include <QCursor>
#include <QGuiApplication>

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

// Escape on the element's fill window, pressed as a keyboard presses it, hides that window and
// leaves the fill dialog open with its edits, and OK then keeps the pattern; in the dialog opened
// twice.
TEST(FuellungDlgElementBoxXcbTest, EscapeHidesTheFillWindowOnly)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "keys pressed on an X server reach only the xcb platform's windows";
    realkeys::TKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    TPatternFlower flower;
    flower.SetPentalFill(std::make_unique<TPatternFill>(0xFFFFFF00u));
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        TFillInfo fill(0xFFFFFFFFu, true, frtReadFirst);
        fill.SetPattern(&flower);
        EXPECT_TRUE(RunFillDialog(fill, [&keyboard](TDlgFuellung *d) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            // The dialog settles with the X focus first, as it has by the time a user clicks in it:
            // a focus for the new dialog that arrived after the fill window opened would close
            // that window as any other window taking the focus does.
            for (int i = 0; i < 100 && keyboard.FocusWindow() != d->winId(); ++i)
                QTest::qWait(10);
            if (keyboard.FocusWindow() != d->winId())
                keyboard.FocusOn(d->winId());
            QTest::qWait(50);
            TExpandBox *box = d->EBFlowerPental;
            QCursor::setPos(d->mapToGlobal(QPoint(2, 2)));
            box->Click();
            EXPECT_TRUE(QTest::qWaitForWindowActive(FrmPatternFill())) << "the dialog does not block it";
            // The key goes where the X server has the focus, which follows the program's request
            // a moment later.
            const auto popup = FrmPatternFill()->winId();
            for (int i = 0; i < 50 && keyboard.FocusWindow() != popup; ++i)
                QTest::qWait(10);
            if (keyboard.FocusWindow() != popup && FrmPatternFill()->isActiveWindow())
                keyboard.FocusOn(popup);
            for (int i = 0; i < 100 && keyboard.FocusWindow() != popup; ++i)
                QTest::qWait(10);
            EXPECT_EQ(keyboard.FocusWindow(), popup);
            keyboard.Click(XK_Escape);
            for (int i = 0; i < 200 && FrmPatternFill()->isVisible(); ++i)
                QTest::qWait(10);
            EXPECT_FALSE(FrmPatternFill()->isVisible());
            EXPECT_FALSE(box->Opened());
            EXPECT_TRUE(d->isVisible()) << "the fill dialog stays open";
            if (d->isVisible())
                PressOK(d);
        }));
        EXPECT_NE(fill.Pattern(), nullptr) << "the pattern was kept";
    }
}

} // namespace

ZV_EDITOR_TEST_MAIN()
