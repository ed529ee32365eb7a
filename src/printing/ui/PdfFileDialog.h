#pragma once

// Where the file printer "In PDF-Datei drucken" writes a job: the user chooses the file when the
// job starts, the job's title in the documents folder (or the last folder chosen) suggested.

#include <QString>

#include <optional>

class QWidget;

// None when the user cancels; the name ends in ".pdf".
std::optional<QString> AskPdfFileName(QWidget *Parent, const QString &Title);
// Makes the printer object's file printer ask with this dialog, over the active window.
void InstallPdfFileDialog();
