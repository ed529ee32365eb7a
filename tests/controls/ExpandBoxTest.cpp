#include "ExpandBox.h"

#include "ControlTestMain.h"
#include "SpeedButtons.h"

#include <QCursor>
#include <QTest>

namespace {

TEST(ExpandBoxTest, ButtonOpensAndCloses)
{
    TExpandBox box;
    int opens = 0, clicks = 0;
    box.OnOpen = [&opens](QWidget *) { ++opens; };
    box.OnClick = [&clicks] { ++clicks; };
    box.Button()->Click();
    box.Button()->Click();
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(box.Opened());
}

// A click on the shown value works as one on the button: it opens, and the next one closes.
TEST(ExpandBoxTest, ClickOnTheValueOpensAndCloses)
{
    TExpandBox box;
    box.show();
    int opens = 0, clicks = 0;
    box.OnOpen = [&opens](QWidget *) { ++opens; };
    box.OnClick = [&clicks] { ++clicks; };
    const QPoint value(20, box.height() / 2);
    ASSERT_EQ(box.childAt(value), nullptr) << "the value, not the button";
    for (const bool opened : {true, false}) {
        QTest::mouseClick(&box, Qt::LeftButton, {}, value);
        EXPECT_EQ(box.Opened(), opened);
    }
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(clicks, 2);
}

TEST(ExpandBoxTest, CloseKeepsItOpenUnderTheMouse)
{
    TExpandBox box;
    box.show();
    box.Click();
    QCursor::setPos(box.mapToGlobal(QPoint(10, 10)));
    box.Close();
    EXPECT_TRUE(box.Opened());
    QCursor::setPos(box.mapToGlobal(QPoint(-50, -50)));
    box.Close();
    EXPECT_FALSE(box.Opened());
}

} // namespace

ZV_CONTROL_TEST_MAIN()
