#pragma once

// The main window's side of opening, saving and discarding layouts: messages, the save dialog,
// the status window, recent files and the window's refresh after a file was read.

#include <QString>

class TMainWindowView;
class TStream;

class TMainLayoutFile
{
public:
    explicit TMainLayoutFile(TMainWindowView &View);

    // Reads a whole layout from Stream (positioned at its start); FileName gives the display
    // name; NoHistory keeps the file out of the recent files (templates).
    bool ReadLayoutFile(TStream &Stream, const QString &FileName, bool NoHistory);
    // Opens FileName exclusively and reads it; false without a message of its own when it cannot.
    bool LoadLayoutFile(const QString &FileName, bool NoHistory);
    // With an empty Name the open dialog asks for one.
    bool OpenLayoutFile(const QString &Name = QString());
    // Asks for a name when SaveAs or the layout has none; false when cancelled or failed.
    bool WriteLayoutFile(bool SaveAs);
    // True when the caller may discard the document.
    bool CheckSaveChanges();
    // Releases the document content.
    void ClearDocument();

private:
    TMainWindowView &FView;
};

// Builds the user data folders from the options' root and creates them; the last-used layout
// folder defaults to the layouts folder.
void CheckDataFolders();
