// Every window of the program, opened as its user meets it, on every page: Tab and Shift+Tab
// reach every control that takes input and come back round, and Ctrl+Tab and Ctrl+Shift+Tab
// switch the pages of every page control from any control on it, except the controls listed
// below with their reason.

#include "KeyboardCheck.h"
#include "CZN_Main.h"
#include "MainWindowTestFixture.h"
#include "ProgramWindows.h"

#include "ColorDlg.h"
#include "EigenschaftenFra.h"
#include "FuellungDlg.h"
#include "Fuellungen.h"
#include "NumInput.h"

#include <QLabel>
#include <QTest>

#include <iostream>

namespace {

using keycheck::TExempt;
using keycheck::TKeyReport;
using keycheck::TKeys;

const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new NewcomerEnvironment("keyboard-check-test"));

// Controls kept out of the keyboard's way on purpose, each with its reason.
const std::vector<TExempt> &Exempt()
{
    static const std::vector<TExempt> exempt{
        // The multi-column text types a tab with Tab, for the tab stops of its ruler; its user
        // leaves it with Shift+Tab or the mouse. Its scroll box is the way in.
        {TKeys::Tab, "FraObjMengentext/SBMengenText(/qt_scrollarea_viewport/REText)?$",
         "the multi-column text types a tab with Tab"},
        // The tartan's last band tab, "Band hinzufügen", asks for the new band's colour; left
        // without one, the band shown before stays.
        {TKeys::PageKeys, "^TDlgFuellung: .*/PCTartanBands/", "the tab that adds a band asks for its colour"},
    };
    return exempt;
}

void Expect(const TKeyReport &Report)
{
    for (const QString &f : Report.Findings)
        ADD_FAILURE() << f.toStdString();
    std::cout << "windows looked at: " << Report.Windows.size() << ", stops: " << Report.Stops
              << ", page switches: " << Report.PageSwitches << ", findings: " << Report.Findings.size()
              << std::endl;
}

// Checks the window a modal command opens, then closes it.
std::function<void(QWidget *)> LookAtModal(TKeyReport &Report)
{
    return [&Report](QWidget *Modal) {
        QTest::qWait(20);
        if (qEnvironmentVariableIsSet("ZV_KEY_TRACE"))
            for (QLabel *l : Modal->findChildren<QLabel *>())
                qInfo("modal %s: %s", Modal->metaObject()->className(), qPrintable(l->text()));
        Report.Look(Modal, QString::fromLatin1(Modal->metaObject()->className()));
    };
}

// A window made without its command may hold no values yet: a numeric input out of its range
// answers the walk that leaves it with a range message, which its command's values never show.
// Such a window is looked at only where its command opens it.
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
