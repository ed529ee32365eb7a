#include "NumUpDown.h"

#include "ControlTestMain.h"

#include <QTest>

namespace {

TEST(NumUpDownTest, GroupedTextAndButtons)
{
    TNumUpDown field;
    field.SetMax(100000);
    field.SetValue(1234);
    EXPECT_EQ(field.Text(), QStringLiteral("1.234"));
    EXPECT_EQ(field.UpDown()->Position(), 1234) << "read from the grouped text";
    field.SetIncrement(10);
    field.UpDown()->ClickUp();
    EXPECT_EQ(field.Value(), 1244);
    field.show();
    field.NumEdit()->setFocus();
    field.UpDown()->ClickUp();
    QTest::keyClick(field.NumEdit(), Qt::Key_End);
    EXPECT_EQ(field.Text(), QStringLiteral("1254")) << "after the buttons the number is edited plain";
}

TEST(NumUpDownTest, BuddyOnlyOnTheSameParent)
{
    QWidget a, b;
    auto *edit = new TNumEdit(&a);
    auto *upDown = new TMyUpDown(&b);
    upDown->SetAssociate(edit);
    EXPECT_EQ(upDown->Associate(), nullptr);
}

TEST(NumUpDownTest, WrapAndDirection)
{
    TMyUpDown upDown;
    upDown.SetWrap(true);
    upDown.SetPosition(100);
    TUpDownDirection direction = updNone;
    upDown.OnChangingEx = [&direction](QObject *, bool &, int32_t, TUpDownDirection D) { direction = D; };
    upDown.ClickUp();
    EXPECT_EQ(upDown.Position(), 0);
    EXPECT_EQ(direction, updNone) << "past Max upwards";
    upDown.ClickUp();
    EXPECT_EQ(direction, updUp);
}

TEST(NumUpDownTest, EmptyTextStays)
{
    TNumUpDown field;
    field.SetValue(5);
    field.SetText(QString());
    EXPECT_TRUE(field.Text().isEmpty());
    EXPECT_EQ(field.UpDown()->Associate(), nullptr) << "the up-down gives up its buddy";
    field.SetValue(7);
    EXPECT_EQ(field.Text(), QStringLiteral("7"));
}

} // namespace

ZV_CONTROL_TEST_MAIN()
