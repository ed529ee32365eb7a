#pragma once

// What the keyboard check's test programs share: the controls kept out of the keyboard's way on
// purpose, the report's end and the look at a window a modal command opens.

#include "KeyboardCheck.h"

#include <QLabel>
#include <QTest>

#include <functional>
#include <iostream>
#include <vector>

namespace keycheck {

// Controls kept out of the keyboard's way on purpose, each with its reason.
inline const std::vector<TExempt> &Exempt()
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

inline void Expect(const TKeyReport &Report)
{
    for (const QString &f : Report.Findings)
        ADD_FAILURE() << f.toStdString();
    std::cout << "windows looked at: " << Report.Windows.size() << ", stops: " << Report.Stops
              << ", page switches: " << Report.PageSwitches << ", findings: " << Report.Findings.size()
              << std::endl;
}

// Checks the window a modal command opens, then closes it.
inline std::function<void(QWidget *)> LookAtModal(TKeyReport &Report)
{
    return [&Report](QWidget *Modal) {
        QTest::qWait(20);
        if (qEnvironmentVariableIsSet("ZV_KEY_TRACE"))
            for (QLabel *l : Modal->findChildren<QLabel *>())
                qInfo("modal %s: %s", Modal->metaObject()->className(), qPrintable(l->text()));
        Report.Look(Modal, QString::fromLatin1(Modal->metaObject()->className()));
    };
}

} // namespace keycheck
