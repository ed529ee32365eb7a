/*
 * Checks that an up-down control and the edit associated with it stay in step. A key sent to the
 * edit makes the up-down step, limit or wrap its position, and the new value appears in the edit;
 * typed text goes the other way and has to be in the position once focus has left. The mouse test
 * presses a spin button instead and follows the shared repeat timer. An association is taken only
 * between controls on the same parent.
 */
#include "UpDownFields.h"

#include "ControlTestMain.h"
#include "Exceptions.h"
#include "NumEdit.h"
#include "RepeatTimer.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Parent is declared first because the initialisers of Edit and UpDown use its address; as its
// children they are deleted with it.
struct TIntFixture
{
    QWidget Parent;
    TNumEdit *Edit = new TNumEdit(&Parent);
    TUpDownInt *UpDown = new TUpDownInt(&Parent);
    TIntFixture()
    {
        UpDown->SetAssociate(Edit);
        Parent.show();
        Edit->setFocus();
    }
};

TEST(UpDownFieldsTest, IntegerSteps)
{
    struct TCase
    {
        int32_t Increment, Start;
        bool Wrap;
        Qt::KeyboardModifiers Mods;
        int Key;
        int32_t After;
    };
    // Shift takes ten times the increment, 5 giving 50. Ctrl takes a tenth, 20 giving 2, but 5
    // stays 5 because its tenth is no whole step. In the default range 0 to 100, wrap carries 100
    // on to 0 and 0 back to 100; without it 90 + 30 stops at 100.
    const TCase cases[] = {
        {5, 0, false, Qt::ShiftModifier, Qt::Key_Up, 50},
        {5, 0, false, Qt::ControlModifier, Qt::Key_Up, 5},
        {20, 0, false, Qt::ControlModifier, Qt::Key_Up, 2},
        {1, 100, true, {}, Qt::Key_Up, 0},
        {1, 100, false, {}, Qt::Key_Up, 100},
        {1, 0, true, {}, Qt::Key_Down, 100},
        {30, 90, false, {}, Qt::Key_Up, 100},
    };
    for (const TCase &c : cases) {
        TIntFixture f;
        f.UpDown->SetIncrement(c.Increment);
        f.UpDown->SetWrap(c.Wrap);
        f.UpDown->SetPosition(c.Start);
        QTest::keyClick(f.Edit, Qt::Key(c.Key), c.Mods);
        EXPECT_EQ(f.UpDown->Position(), c.After) << c.Increment << " " << c.Start;
        EXPECT_EQ(f.Edit->Value(), c.After);
    }
}

TEST(UpDownFieldsTest, DecimalCtrlSteps)
{
    struct TCase
    {
        double Increment, After;
    };
    // Ctrl turns 1.0 into 0.1 yet leaves 0.1 alone: a hundredth could not be shown with one
    // decimal.
    for (const TCase &c : {TCase{1.0, 0.1}, TCase{0.1, 0.1}}) {
        QWidget parent;
        auto *edit = new TFloatEdit(&parent);
        edit->SetPrecision(1);
        auto *ud = new TUpDownFloat(&parent);
        ud->SetPrecision(1);
        ud->SetAssociate(edit);
        ud->SetIncrement(c.Increment);
        ud->SetPosition(0);
        parent.show();
        QTest::keyClick(edit, Qt::Key_Up, Qt::ControlModifier);
        EXPECT_NEAR(ud->Position(), c.After, 1e-9) << c.Increment;
        EXPECT_EQ(edit->text(), QStringLiteral("0,1"));
    }
}

TEST(UpDownFieldsTest, RangeSetters)
{
    TUpDownInt ud;
    ud.SetMin(200);
    EXPECT_EQ(ud.Min(), 99) << "Min above Max gives Max - 1";
    ud.SetMax(500);
    ud.SetMin(200);
    EXPECT_EQ(ud.Min(), 200);
    EXPECT_EQ(ud.Max(), 500);

    TUpDownInt below;
    below.SetMax(-10);
    EXPECT_EQ(below.Max(), -10) << "a range below zero is set Max first";
    below.SetMin(-100);
    EXPECT_EQ(below.Min(), -100);
    below.SetMax(50);
    EXPECT_EQ(below.Max(), 50);

    TUpDownInt moved;
    // Max may go below Min, since a negative range is entered that way. Until Min follows, the
    // next SetMax gives 0 + 1 = 1 and not the 5 asked for.
    moved.SetMax(-10);
    moved.SetMax(5);
    EXPECT_EQ(moved.Max(), 1) << "Max below Min: the next Max is Min + 1";
}

// The same handler writes 42 into NewValue in both halves: the integer control adopts it, the
// float control makes its plain step from 0 to 1.
TEST(UpDownFieldsTest, BeforeChangingMayChangeWholeNumbersOnly)
{
    TIntFixture f;
    f.UpDown->OnBeforeChanging = [](QObject *, bool &, int32_t &NewValue) { NewValue = 42; };
    QTest::keyClick(f.Edit, Qt::Key_Up);
    EXPECT_EQ(f.UpDown->Position(), 42);

    QWidget parent;
    auto *edit = new TFloatEdit(&parent);
    auto *ud = new TUpDownFloat(&parent);
    ud->SetAssociate(edit);
    ud->OnBeforeChanging = [](QObject *, bool &, double &NewValue) { NewValue = 42; };
    parent.show();
    QTest::keyClick(edit, Qt::Key_Up);
    EXPECT_DOUBLE_EQ(ud->Position(), 1.0);
}

TEST(UpDownFieldsTest, TypingAndLeaving)
{
    // Declared before the fixture, so the counters outlive the controls whose handlers refer to
    // them.
    int texts = 0, values = 0, after = 0;
    TIntFixture f;
    auto *other = new QLineEdit(&f.Parent);
    other->move(0, 50);
    other->show();
    f.UpDown->OnChangeText = [&texts] { ++texts; };
    f.UpDown->OnChangeValue = [&values] { ++values; };
    f.UpDown->OnAfterChanging = [&after] { ++after; };
    f.Parent.activateWindow();
    // Without an active window Qt delivers no focus events, and leaving the edit would go
    // unnoticed.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.Parent));
    f.Edit->setFocus();
    // The key replaces the selected text, so the field holds 7 alone.
    f.Edit->selectAll();
    QTest::keyClicks(f.Edit, QStringLiteral("7"));
    EXPECT_GT(texts, 0);
    other->setFocus();
    EXPECT_EQ(values, 1);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(f.UpDown->Position(), 7);
}

TEST(UpDownFieldsTest, EditServesOneUpDown)
{
    QWidget parent;
    auto *edit = new TNumEdit(&parent);
    auto *first = new TUpDownInt(&parent);
    auto *second = new TUpDownInt(&parent);
    first->setObjectName(QStringLiteral("UDBreite"));
    second->setObjectName(QStringLiteral("UDHoehe"));
    first->SetAssociate(edit);
    try {
        second->SetAssociate(edit);
        FAIL() << "no error";
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("UDHoehe ist bereits mit UDBreite verknüpft"));
    }
    QWidget elsewhere;
    auto *foreign = new TNumEdit(&elsewhere);
    second->SetAssociate(foreign);
    EXPECT_EQ(second->Associate(), nullptr) << "an edit on another parent is not taken";
}

TEST(UpDownFieldsTest, HeldSpinButtonRepeats)
{
    TIntFixture f;
    f.Parent.resize(200, 100);
    f.UpDown->setGeometry(100, 10, 13, 40);
    // Room above the default 100, so the repeated clicks cannot run into the limit.
    f.UpDown->SetMax(1000);
    TSpinBtn *up = f.UpDown->BtnUp();
    QTest::mousePress(up, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_EQ(f.UpDown->Position(), 1) << "a click at once";
    QTimer &timer = SharedRepeatTimer();
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 400);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.UpDown->Position() == 2; }, 2000));
    EXPECT_EQ(timer.interval(), 100);
    QTest::mouseMove(up, QPoint(60, 60));
    EXPECT_EQ(up->State(), sbsNormal);
    const int32_t paused = f.UpDown->Position();
    // 250 ms would hold two clicks at the 100 ms interval, so an unchanged position shows the
    // pause.
    QTest::qWait(250);
    EXPECT_EQ(f.UpDown->Position(), paused) << "off the button the clicks pause";
    QTest::mouseMove(up, QPoint(3, 3));
    EXPECT_EQ(up->State(), sbsPressed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.UpDown->Position() > paused; }, 2000)) << "back on it resumes";
    QTest::mouseRelease(up, Qt::LeftButton, {}, QPoint(3, 3));
    EXPECT_FALSE(timer.isActive());
}

} // namespace

ZV_CONTROL_TEST_MAIN()
