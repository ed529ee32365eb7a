#pragma once

// The main window's side of opening, saving and discarding layouts: messages, the save dialog,
// the status window, recent files and the window's refresh after a file was read.

#include <QString>
#include <QStringList>

#include <exception>
#include <functional>

class QWidget;
class TMainWindowView;
class TStream;

// Display name of the open layout (file name without folder and extension); empty when unnamed.
extern QString LayoutName;
// Full path of the open layout without extension; empty when unnamed.
extern QString LayoutFileBase;
// The user's data folder (address data) and export folder below the data root, ending in "/".
extern QString DatenPfad;
extern QString ExportPfad;

// What the open and save dialogs are asked for.
struct TLayoutFileDialog
{
    bool Save = false;
    QString Title;
    // One filter per entry, as the file dialog shows them ("Layout-Dateien (*.bzr)").
    QStringList Filters;
    QString DefaultSuffix;
    // The folder the dialog starts in and the file it proposes (may be empty).
    QString Folder;
    QString FileName;
};
// Shows the dialog and answers the chosen file, or an empty text for Cancel. A Qt file dialog
// unless replaced (tests answer here).
extern std::function<QString(QWidget *Parent, const TLayoutFileDialog &Dialog)> LayoutFileDialog;

class TMainLayoutFile
{
public:
    explicit TMainLayoutFile(TMainWindowView &View);

    // Reads a whole layout from Stream (positioned at its start); FileName gives the display
    // name; NoHistory keeps the file out of the recent files (templates). A file that fails
    // anywhere is reported and leaves the open layout as it was, with its name, its changes and
    // its undo history.
    bool ReadLayoutFile(TStream &Stream, const QString &FileName, bool NoHistory);
    // Reads FileName whole and then the layout from it; a file that cannot be read is reported
    // and leaves the open layout as it was.
    bool LoadLayoutFile(const QString &FileName, bool NoHistory);
    // With an empty Name the open dialog asks for one.
    bool OpenLayoutFile(const QString &Name = QString());
    // Asks for a name when SaveAs or the layout has none; false when cancelled or failed (a failure
    // is reported; the layout keeps its name and its unsaved changes).
    bool WriteLayoutFile(bool SaveAs);
    // True when the caller may discard the document. Answering "Nein" leaves the changes flag
    // set: it goes when the document is replaced or saved.
    bool CheckSaveChanges();
    // Releases the document content.
    void ClearDocument();

private:
    bool DoReadLayoutFile(TStream &Stream, const QString &FileName, bool NoHistory);
    bool DoWriteLayoutFile(bool SaveAs);
    // Asks for the file to save into; false when cancelled.
    bool AskSaveName(QString &FileName);
    void AskForDataSource();
    void ShowReadFailure(int Result, const QString &Detail);
    // A file that cannot be read at all says so and why, not that it is damaged.
    void ShowOpenFailure(const QString &FileName);
    void ShowFatal(const std::exception &E);
    // After an exception in a read that had released the document: the layout loses its name.
    void ForgetHalfReadName();

    TMainWindowView &FView;
    // The read under way has released the open document.
    bool FReleased = false;
};

// Asks for the data folder when it is missing (Database: the folder so far; on true the chosen one,
// ending in "/"). The data folder dialog unless replaced (tests answer here).
extern std::function<bool(QString &Database)> DataFolderDialog;

// Builds the user data folders from the options' root and creates them; when the root, its data or
// its layouts folder is missing, the data folder dialog asks for a root first, which is then
// stored. The last-used layout folder defaults to the layouts folder.
void CheckDataFolders();

// The full paths of the user files a backup of the user data takes: the options file, then the
// data folder's "*.bzt", the layouts folder's "*.bzr", the pictures folder's "*.bmp", "*.jpg",
// "*.png", "*.qpk", the graphics folder's "*.wmf", "*.emf" and the sheet catalogue folder's
// "*.qpx4" (each folder's files by name).
void ListBackupFiles(QStringList &Files);

// The folder the program reads the user's sheet catalogue from and writes it to.
QString SheetCatalogueFolder();
