#include "ExpandBox.h"

#include "ControlTestMain.h"
#include "SpeedButtons.h"

#include <QCursor>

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
