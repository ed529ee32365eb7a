// The field dialogs, the fill dialog and the colour dialog, opened by their commands, on every
// page: Tab and Shift+Tab reach every control that takes input and come back round, and Ctrl+Tab
// and Ctrl+Shift+Tab switch the pages of every page control from any control on it, except the
// controls listed in KeyboardCheckWindows.h with their reason.

#include "KeyboardCheckWindows.h"
#include "MainWindowTestFixture.h"
#include "ProgramWindows.h"

#include "ColorDlg.h"
#include "FuellungDlg.h"
#include "Fuellungen.h"

namespace {

using keycheck::Exempt;
using keycheck::Expect;
using keycheck::LookAtModal;
using keycheck::TKeyReport;

const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new NewcomerEnvironment("keyboard-check-dialogs-test"));

using KeyboardCheck = NewcomerWindowTest;

TEST_F(KeyboardCheck, EveryFieldDialogOnEveryPage)
{
    TKeyReport report(Exempt());
    ModalWatcher watcher(LookAtModal(report));
    OpenEveryFieldDialog(*Window);
    EXPECT_GE(watcher.Seen, 11);
    Expect(report);
}

TEST_F(KeyboardCheck, TheFillAndColourDialogsOnEveryPage)
{
    TKeyReport report(Exempt());
    ModalWatcher watcher(LookAtModal(report));
    TFillInfo fill(0xFFFFFFFFu, true, frtReadFirst);
    TDlgFuellung::Execute(fill, nullptr);
    TColor colour = 0;
    TDlgColors::Execute(colour, false);
    EXPECT_EQ(watcher.Seen, 2);
    Expect(report);
}

} // namespace
