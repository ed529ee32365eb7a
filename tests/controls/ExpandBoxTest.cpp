#include "ExpandBox.h"

#include "ControlTestMain.h"
#include "SpeedButtons.h"

#include <QCursor>
#include <QTest>

#include <functional>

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

// A disabled box stays closed, whether its value or its button is clicked, twice each; disabled
// as a page or group disables its controls (the box's own flag) or as a plain window.
TEST(ExpandBoxTest, ADisabledBoxStaysClosed)
{
    const struct
    {
        const char *Way;
        std::function<void(TExpandBox &, bool)> Enable;
    } ways[] = {
        {"by its container", [](TExpandBox &Box, bool On) { SetControlEnabled(&Box, On); }},
        {"as a window", [](TExpandBox &Box, bool On) { Box.setEnabled(On); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.Way);
        QWidget host;
        auto *box = new TExpandBox(&host);
        host.resize(200, 60);
        host.show();
        way.Enable(*box, false);
        int opens = 0, clicks = 0;
        box->OnOpen = [&opens](QWidget *) { ++opens; };
        box->OnClick = [&clicks] { ++clicks; };
        const QPoint value(20, box->height() / 2);
        const struct
        {
            const char *Where;
            QWidget *Target;
            QPoint At;
        } places[] = {{"value", box, value}, {"button", box->Button(), box->Button()->rect().center()}};
        for (const auto &place : places)
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(place.Where);
                QTest::mouseClick(place.Target, Qt::LeftButton, {}, place.At);
                EXPECT_FALSE(box->Opened());
            }
        EXPECT_EQ(opens, 0);
        EXPECT_EQ(clicks, 0);

        // Enabled again, a click on the value opens it.
        way.Enable(*box, true);
        QTest::mouseClick(box, Qt::LeftButton, {}, value);
        EXPECT_TRUE(box->Opened());
        EXPECT_EQ(opens, 1);
    }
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
