#pragma once

// The two file dialogs of the data-source commands: a new file to create, an existing file to use.

#include <QString>

#include <functional>

class QWidget;

struct TDatenquelleDateiDialog
{
    // True for the new-file dialog (asks before overwriting), false for the open dialog (the file
    // must exist).
    bool Neu = false;
    QString Title;
    QString Filter;
    QString DefaultSuffix;
    QString Folder;
    QString FileName;
    QString OkText;
    QString CancelText;
};

// Shows the dialog and answers the chosen file, or an empty text for Cancel. A Qt file dialog
// unless replaced (tests answer here).
extern std::function<QString(QWidget *Parent, const TDatenquelleDateiDialog &Dialog)> DatenquelleDateiDialog;

// The request of the new-file or the open dialog, starting in the data folder with Current.
TDatenquelleDateiDialog DatenquelleDialogRequest(bool Neu, const QString &Current);
