#include "RadioTabStops.h"

#include "ControlTestMain.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Tab and Shift+Tab enter a group of radio buttons at its checked button: when the window
// opens, after the program checks another one, and after the user has been in the group before
// (the toolkit then keeps the last focused button in the chain); for buttons that are exclusive
// among their siblings and for those of an exclusive button group.
TEST(RadioTabStopsTest, TabEntersAGroupAtItsCheckedButton)
{
    InstallRadioTabStops();
    for (const bool buttonGroup : {false, true}) {
        SCOPED_TRACE(buttonGroup ? "button group" : "siblings");
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *before = new QLineEdit(&window);
        layout->addWidget(before);
        auto *box = new QWidget(&window);
        auto *boxLayout = new QVBoxLayout(box);
        QRadioButton *radios[3];
        auto *group = new QButtonGroup(&window);
        for (int i = 0; i < 3; ++i) {
            radios[i] = new QRadioButton(QStringLiteral("Option %1").arg(i + 1), box);
            radios[i]->setObjectName(radios[i]->text());
            boxLayout->addWidget(radios[i]);
            if (buttonGroup)
                group->addButton(radios[i]);
        }
        layout->addWidget(box);
        auto *after = new QLineEdit(&window);
        after->setObjectName(QStringLiteral("after"));
        layout->addWidget(after);
        radios[1]->setChecked(true);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        const auto enter = [&](QWidget *From, Qt::Key Key) {
            From->setFocus();
            QTest::keyClick(From, Key, Key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
            return QApplication::focusWidget()->objectName().toStdString();
        };
        const auto name = [](QWidget *W) { return W->objectName().toStdString(); };
        EXPECT_EQ(enter(before, Qt::Key_Tab), name(radios[1])) << "on opening";
        EXPECT_EQ(enter(after, Qt::Key_Backtab), name(radios[1])) << "on opening";
        QTest::keyClick(radios[1], Qt::Key_Tab);
        EXPECT_EQ(name(QApplication::focusWidget()), "after") << "the group is one stop";
        radios[2]->setChecked(true);
        EXPECT_EQ(enter(before, Qt::Key_Tab), name(radios[2])) << "checked by the program";
        radios[0]->setChecked(true);
        EXPECT_EQ(enter(after, Qt::Key_Backtab), name(radios[0])) << "checked by the program";
        EXPECT_EQ(enter(before, Qt::Key_Tab), name(radios[0])) << "checked by the program";
    }
    RemoveRadioTabStops();
}

// A group none of whose buttons is checked is entered at the first button met.
TEST(RadioTabStopsTest, AGroupWithoutACheckedButtonIsEnteredAtItsEdge)
{
    InstallRadioTabStops();
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit(&window);
    layout->addWidget(before);
    auto *first = new QRadioButton(QStringLiteral("JPEG"), &window);
    auto *second = new QRadioButton(QStringLiteral("PNG"), &window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTest::keyClick(before, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), first);
    RemoveRadioTabStops();
}

} // namespace

ZV_CONTROL_TEST_MAIN()
