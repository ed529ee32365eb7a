#pragma once

#include <QStringList>

#include <exception>

class TExtDialog;

// The cursors of the editing modes: control points, lines and the new-field modes.
constexpr int crAddCtrlPtr = 202;
constexpr int crDelCtrlPtr = 203;
constexpr int crMoveCtrlPtr = 204;
constexpr int crVertCtrlPtr = 205;
constexpr int crLineRotate = 206;
constexpr int crLineMove = 207;
constexpr int crLineHMove = 208;
constexpr int crLineVMove = 209;
// New-field cursors 301 (text) .. 321 (variable text), in the order of the field kinds.
constexpr int crFeldFirst = 301;
constexpr int crFeldLast = 321;
void RegisterEditCursors();

// Names of the installed TrueType fonts with a symbol character map, sorted, no duplicates.
const QStringList &SymbolFonts();
// Fills the list from the font configuration; raises EOutOfResources when it cannot be read.
void EnumSymbolFonts();

// First start: copies the installed fill patterns, structures and frame symbols into the shared
// data folder, one progress step per file. Nothing when the fill-pattern folder already exists
// or nothing is installed.
void CopySharedFolders(const QString &InstalledRoot, const QString &SharedRoot);
// Where the program's installation keeps its shared files.
QString InstalledSharedFolder();

// The program's last word on an exception that reached the event loop; the program goes on.
void ShowExceptionDialog(TExtDialog &Dialog, const std::exception &E);
// The dialog's two or three values for an exception, as the dialog text expects them.
QStringList ExceptionDialogValues(const std::exception &E, const QString &PrinterName);

// Start-up and shut-down of the shared services.
void InitZentral();
void DoneZentral();
