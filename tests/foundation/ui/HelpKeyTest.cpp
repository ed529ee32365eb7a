// F1 in a window asks the help for the topic of the control in use, as the "Hilfe" buttons do.

#include "HelpKey.h"

#include "ExtDlgControls.h"
#include "ExtDlgTestSupport.h"
#include "HelpRecorder.h"

#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <vector>

namespace {

// A window with a group of its own topic around one edit, and a second edit outside it.
struct TWindow
{
    explicit TWindow(QWidget *Owner = nullptr) : Dialog(Owner)
    {
        auto *layout = new QVBoxLayout(&Dialog);
        auto *group = new QGroupBox(QStringLiteral("Gruppe"), &Dialog);
        auto *inner = new QVBoxLayout(group);
        InGroup = new QLineEdit(group);
        inner->addWidget(InGroup);
        layout->addWidget(group);
        Outside = new QLineEdit(&Dialog);
        layout->addWidget(Outside);
        SetHelpContext(group, 21);
    }
    void Show()
    {
        Dialog.show();
        Dialog.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Dialog));
    }
    QDialog Dialog;
    QLineEdit *InGroup;
    QLineEdit *Outside;
};

TEST(HelpKey, F1AsksForTheTopicOfTheControlInUseOrTheWindows)
{
    THelpRecorder help({21, 30, 40});
    struct Case
    {
        bool Marked;
        int Fallback;
        bool InGroup;
        std::vector<int> Shown;
    };
    // A window never given the key answers with its controls' topics all the same: every dialog
    // whose "Hilfe" button answers answers F1.
    const Case cases[] = {
        {true, 30, true, {21}},   {true, 30, false, {30}}, {true, 0, true, {21}},
        {true, 0, false, {}},     {false, 0, true, {21}},  {false, 0, false, {}},
    };
    for (const Case &c : cases) {
        TWindow w;
        if (c.Marked)
            InstallHelpKey(&w.Dialog, c.Fallback);
        w.Show();
        QLineEdit *edit = c.InGroup ? w.InGroup : w.Outside;
        edit->setFocus();
        help.Clear();
        // Pressed twice: the key keeps working.
        QTest::keyClick(edit, Qt::Key_F1);
        QTest::keyClick(edit, Qt::Key_F1);
        std::vector<int> twice = c.Shown;
        twice.insert(twice.end(), c.Shown.begin(), c.Shown.end());
        EXPECT_EQ(help.Shown(), twice) << c.Marked << " " << c.Fallback << " " << c.InGroup;
    }
}

// An owned window without a topic of its own does not borrow its owner's.
TEST(HelpKey, TheWalkStopsAtTheWindow)
{
    THelpRecorder help({21, 40});
    QWidget owner;
    SetHelpContext(&owner, 40);
    TWindow w(&owner);
    w.Dialog.setWindowFlag(Qt::Dialog);
    InstallHelpKey(&w.Dialog);
    w.Show();
    w.Outside->setFocus();
    EXPECT_EQ(HelpKeyContext(w.Outside), 0);
    EXPECT_EQ(HelpKeyContext(w.InGroup), 21);
    QTest::keyClick(w.Outside, Qt::Key_F1);
    EXPECT_TRUE(help.Shown().empty());
}

// A window opened from another, each with its key: F1 answers in the window in use only, again
// in the first once the second is closed.
TEST(HelpKey, AnOwnedWindowAnswersAloneAndItsOwnerAgainAfterIt)
{
    THelpRecorder help({30, 40});
    TWindow first;
    InstallHelpKey(&first.Dialog, 30);
    first.Show();
    {
        TWindow second(&first.Dialog);
        second.Dialog.setWindowFlag(Qt::Dialog);
        InstallHelpKey(&second.Dialog, 40);
        second.Show();
        second.Outside->setFocus();
        QTest::keyClick(second.Outside, Qt::Key_F1);
        EXPECT_EQ(help.Shown(), std::vector<int>{40});
    }
    first.Dialog.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&first.Dialog));
    first.Outside->setFocus();
    QTest::keyClick(first.Outside, Qt::Key_F1);
    EXPECT_EQ(help.Shown(), (std::vector<int>{40, 30}));
}

} // namespace

ZV_DIALOG_TEST_MAIN()
