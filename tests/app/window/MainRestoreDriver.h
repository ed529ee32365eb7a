#pragma once

// "Daten wiederherstellen ..." of the real main window, driven as a user would: the backup chosen,
// complete or the data alone, the restore button clicked and every question on the way answered
// with its first button.

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "BackupFrm.h"
#include "CZN_Main.h"
#include "MyButtonControls.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

struct TRestoreRun
{
    bool Driven = false;
    bool LeftOpen = false;
    // The titles of the messages on the way, each answered with its first button.
    QStringList Titles;
};

inline TRestoreRun RestoreFromMenu(TFrmMain &Window, const QString &Backup, bool Komplett)
{
    const auto chooser = TDlgDatensicherung::FileChooser();
    TDlgDatensicherung::FileChooser() = [Backup](QWidget *, bool, QString &Chosen) {
        Chosen = Backup;
        return true;
    };
    // The answers come from a timer of their own for each step: a timer does not fire again
    // while its own slot waits in a dialog's loop, so the slot that starts the restore must
    // return first.
    TRestoreRun run;
    bool restoring = false;
    QTimer answerer;
    QObject::connect(&answerer, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *dialog = dynamic_cast<TDlgDatensicherung *>(modal)) {
            if (restoring)
                return;
            if (run.Driven) {
                // The restore ended without closing the dialog: it would wait for the user.
                run.LeftOpen = true;
                dialog->done(QDialog::Rejected);
                return;
            }
            run.Driven = true;
            dialog->ChooseBackup();
            dialog->CbKomplett->setChecked(Komplett);
            if (!Komplett)
                dialog->RgTeil->SetItemIndex(0);
            restoring = true;
            QTimer::singleShot(0, dialog, [dialog, &restoring] {
                dialog->BtnEinlesen->click();
                restoring = false;
            });
            return;
        }
        run.Titles << modal->windowTitle();
        PressFirstButtonOrClose(modal);
    });
    answerer.start(5);
    QAction *restore = nullptr;
    for (QAction *a : Window.findChildren<QAction *>())
        if (a->text() == QStringLiteral("Daten wiederherstellen ..."))
            restore = a;
    EXPECT_NE(restore, nullptr);
    if (restore)
        restore->trigger();
    answerer.stop();
    TDlgDatensicherung::FileChooser() = chooser;
    return run;
}
