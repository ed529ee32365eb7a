#include "MyHintWindow.h"
#include "ControlTestMain.h"

#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

class MyHintWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *layout = new QVBoxLayout(&Form);
        First = new QPushButton("eins");
        Second = new QPushButton("zwei");
        First->setEnabled(false);
        Second->setEnabled(false);
        layout->addWidget(First);
        layout->addWidget(Second);
        Form.setGeometry(100, 100, 200, 100);
        Form.show();
        Form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Form));
        QCursor::setPos(Form.mapToGlobal(QPoint(20, 20)));
        Hint = HintWindow();
    }
    void TearDown() override { FreeHintWindow(); }

    QWidget Form;
    QPushButton *First = nullptr;
    QPushButton *Second = nullptr;
    TMyHintWindow *Hint = nullptr;
};

TEST_F(MyHintWindowTest, PausesAreTheDefaults)
{
    EXPECT_EQ(Hint->HintPause(), 500);
    EXPECT_EQ(Hint->HintShortPause(), 50);
    EXPECT_EQ(Hint->HintHidePause(), 12500);
    EXPECT_EQ(Hint->HintColor(), TColor(0xE0FFFF));
}

TEST_F(MyHintWindowTest, TwoCallsForOneControlGiveOneHint)
{
    Hint->ShowHint(First, "Erster", 10921727);
    Hint->ShowHint(First, "Anderer", clNone);
    EXPECT_EQ(Hint->HintText(), "Erster");
    EXPECT_EQ(Hint->Color(), TColor(10921727));
    EXPECT_TRUE(Hint->Timer().isActive());
    EXPECT_EQ(Hint->Timer().interval(), 500);
    EXPECT_EQ(Hint->TimerMode(), tmShow);
    EXPECT_TRUE(Hint->Watcher().isActive());
    EXPECT_EQ(Hint->Watcher().interval(), 100);
}

TEST_F(MyHintWindowTest, NoColourTakesTheHintColour)
{
    Hint->ShowHint(First, "x", clNone);
    EXPECT_EQ(Hint->Color(), Hint->HintColor());
}

TEST_F(MyHintWindowTest, ShownHintHidesAfterFiveHidePauses)
{
    Hint->ShowHint(First, "Option ist nur bei\reinzeiligem Text verfügbar!", clNone);
    Hint->Activate(QCursor::pos());
    EXPECT_TRUE(Hint->isVisible());
    EXPECT_TRUE(Hint->HintActive());
    EXPECT_EQ(Hint->TimerMode(), tmHide);
    EXPECT_EQ(Hint->Timer().interval(), 12500);
    EXPECT_GT(Hint->geometry().top(), QCursor::pos().y());
}

TEST_F(MyHintWindowTest, ShortPauseZeroSwitchesAtOnce)
{
    Hint->SetHintShortPause(0);
    Hint->ShowHint(First, "eins", clNone);
    Hint->Activate(QCursor::pos());
    Hint->ShowHint(Second, "zwei", clNone);
    EXPECT_EQ(Hint->HintControl(), Second);
    EXPECT_TRUE(Hint->isVisible());
    EXPECT_EQ(Hint->HintText(), "zwei");
    EXPECT_EQ(Hint->TimerMode(), tmHide);
}

TEST_F(MyHintWindowTest, ActiveHintUsesTheShortPauseForTheNextControl)
{
    Hint->ShowHint(First, "eins", clNone);
    Hint->Activate(QCursor::pos());
    Hint->ShowHint(Second, "zwei", clNone);
    EXPECT_FALSE(Hint->isVisible());
    EXPECT_EQ(Hint->TimerMode(), tmShow);
    EXPECT_EQ(Hint->Timer().interval(), 50);
}

TEST_F(MyHintWindowTest, MouseOutsideTheProgramCancelsAtTheNextTick)
{
    Hint->ShowHint(First, "eins", clNone);
    Hint->CheckMouse();
    EXPECT_EQ(Hint->HintControl(), First);
    QCursor::setPos(QPoint(790, 590));
    Hint->CheckMouse();
    EXPECT_EQ(Hint->HintControl(), nullptr);
    EXPECT_FALSE(Hint->Timer().isActive());
    EXPECT_FALSE(Hint->Watcher().isActive());
}

TEST_F(MyHintWindowTest, DestroyedControlCancels)
{
    Hint->ShowHint(First, "eins", clNone);
    Hint->Activate(QCursor::pos());
    delete First;
    First = nullptr;
    EXPECT_EQ(Hint->HintControl(), nullptr);
    EXPECT_FALSE(Hint->isVisible());
    EXPECT_FALSE(Hint->Timer().isActive());
}

TEST_F(MyHintWindowTest, KeyPressCancels)
{
    Hint->ShowHint(First, "eins", clNone);
    Hint->Activate(QCursor::pos());
    QTest::keyClick(&Form, Qt::Key_A);
    EXPECT_EQ(Hint->HintControl(), nullptr);
    EXPECT_FALSE(Hint->isVisible());
}

TEST(MyHintWindowCursor, MarginIsTheVisibleHeightBelowTheHotSpot)
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    {
        QPainter p(&pixmap);
        p.fillRect(QRect(0, 0, 10, 20), Qt::black);
    }
    EXPECT_EQ(TMyHintWindow::CursorHeightMargin(QCursor(pixmap, 0, 5)), 15);
}

} // namespace

ZV_CONTROL_TEST_MAIN()
