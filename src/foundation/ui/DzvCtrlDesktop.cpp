#include "DzvCtrlDesktop.h"

#include "DzvCtrl.h"

#include <QDesktopServices>

void InstallDesktopHelpViewer()
{
    // A file URL goes to the desktop's opener as it is; no command line is built from it.
    SetHtmlHelpFinder([]() -> THtmlHelpShow {
        return [](const QUrl &Page) { return Page.isLocalFile() && QDesktopServices::openUrl(Page); };
    });
}
