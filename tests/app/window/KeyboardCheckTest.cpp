// The main window and the program's other windows, opened as their user meets them, on every
// page: Tab and Shift+Tab reach every control that takes input and come back round, and Ctrl+Tab
// and Ctrl+Shift+Tab switch the pages of every page control from any control on it, except the
// controls listed in KeyboardCheckWindows.h with their reason. The field, fill and colour
// dialogs are looked at in KeyboardCheckDialogsTest.cpp.

#include "CZN_Main.h"
#include "KeyboardCheckWindows.h"
#include "MainWindowTestFixture.h"
#include "ProgramWindows.h"

#include "EigenschaftenFra.h"
#include "NumInput.h"

#include <QTest>

#include <iostream>

namespace {

using keycheck::Exempt;
using keycheck::Expect;
using keycheck::LookAtModal;
using keycheck::TKeyReport;

const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new NewcomerEnvironment("keyboard-check-test"));

// A window made without its command may hold no values yet: a numeric input out of its range
// answers the walk that leaves it with a range message, which its command's values never show.
// Such a window is left out.
bool HoldsValuesOutOfRange(QWidget *Window)
{
    // The two kinds of input share their meta-object: told apart by their C++ type.
    for (TCustomInput *input : Window->findChildren<TCustomInput *>()) {
        if (auto *whole = dynamic_cast<TIntInput *>(input);
            whole && (whole->Value() < whole->Min() || whole->Value() > whole->Max()))
            return true;
        if (auto *real = dynamic_cast<TFloatInput *>(input);
            real && (real->Value() < real->Min() || real->Value() > real->Max()))
            return true;
    }
    return false;
}

// The windows the sheet, print, grid and guide-line commands open, looked at there.
bool OpenedByItsCommand(const char *Name)
{
    return QByteArrayList{"TDlgLayoutBlatt", "TDlgVisiBlattLayout", "TDlgDrucken"}.contains(Name);
}

using KeyboardCheck = NewcomerWindowTest;

TEST_F(KeyboardCheck, TheMainWindowAndEveryGroupOfItsPropertyPanel)
{
    TKeyReport report(Exempt());
    ModalWatcher watcher(LookAtModal(report));
    report.Look(Window.get(), QStringLiteral("Hauptfenster"));
    FraEigenschaften()->Expand();
    for (TFeldType kind : DialogKinds) {
        ShowInEveryPanelSection(*Window, kind);
        report.Look(Window.get(), QStringLiteral("Hauptfenster mit Eigenschaften %1").arg(int(kind)));
    }
    Expect(report);
}

TEST_F(KeyboardCheck, TheSheetPrintGridAndGuideDialogs)
{
    TKeyReport report(Exempt());
    ModalWatcher watcher(LookAtModal(report));
    OpenSheetPrintGridAndGuideDialogs(*Window);
    EXPECT_GE(watcher.Seen, 6);
    Expect(report);
}

TEST_F(KeyboardCheck, EveryOtherWindowOnEveryPage)
{
    TKeyReport report(Exempt());
    ModalWatcher watcher(LookAtModal(report));
    for (const auto &[name, make] : OtherForms(Window.get())) {
        if (OpenedByItsCommand(name))
            continue;
        std::unique_ptr<QWidget> form = make();
        if (HoldsValuesOutOfRange(form.get())) {
            std::cout << name << " holds no values without its command" << std::endl;
            continue;
        }
        form->show();
        QTest::qWait(20);
        report.Look(form.get(), QString::fromLatin1(name));
        form->hide();
    }
    Expect(report);
}

} // namespace
