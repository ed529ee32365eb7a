#include "DzvCtrlDesktop.h"

#include "DzvCtrl.h"
#include "ExtDlg.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

void InstallDesktopHelpViewer()
{
    // A file URL goes to the desktop's opener as it is; no command line is built from it.
    SetHtmlHelpFinder([]() -> THtmlHelpShow {
        return [](const QUrl &Page) { return Page.isLocalFile() && QDesktopServices::openUrl(Page); };
    });
    LoadHtmlHelp();
    SetHelpFailureReporter(ShowHelpFailure);
}

void RemoveDesktopHelpViewer()
{
    SetHelpFailureReporter({});
    UnloadHtmlHelp();
    SetHtmlHelpFinder({});
}

void ShowHelpFailure(const QString &Missing)
{
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = QApplication::activeWindow();
    TExtDialog dialog(owner);
    dialog.SetTitle(QStringLiteral("Hilfe nicht verfügbar"));
    dialog.SetDialogType(mtInformation);
    dialog.SetBtnSystem({mbOK});
    QStringList info{QStringLiteral("Die Hilfe zu diesem Thema kann nicht angezeigt werden."), QString()};
    const QString quoted = u'"' + QDir::toNativeSeparators(Missing) + u'"';
    if (Missing.isEmpty())
        info << QStringLiteral("Es ist kein Programm zum Anzeigen der Hilfe-Seiten vorhanden.");
    else if (!QFileInfo(Missing).isFile())
        info << QStringLiteral("Die Hilfe-Datei") << quoted
             << QStringLiteral("wurde nicht gefunden. Die Hilfe ist nicht installiert.");
    else if (Missing.endsWith(QStringLiteral(".txt"), Qt::CaseInsensitive))
        info << QStringLiteral("Die Hilfe-Datei") << quoted
             << QStringLiteral("enthält keine Seite zu diesem Thema.");
    else
        info << QStringLiteral("Die Hilfe-Seite") << quoted
             << QStringLiteral("kann nicht geöffnet werden.");
    dialog.SetInfo(info);
    dialog.Execute();
}
