#pragma once

#include <QStringList>

#include <cstdint>
#include <exception>

class QFont;
class QIcon;
class TExtDialog;
class TFontInfo;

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

// The face names that fonts in use resolve to, sorted, without duplicates.
const QStringList &FaceNames();
void AddOutlineFaceName(const QFont &Font);
// The font of the description: its name, size rounded to whole points and style.
void AddOutlineFaceName(const TFontInfo &FontInfo);

// First start: makes the fill-pattern, structure and frame-symbol folders of the shared data
// folder and copies the installed files into them, one progress step per file. Nothing when the
// fill-pattern folder already exists. The installed sheet catalogue is copied whenever the shared
// data folder has none.
void CopySharedFolders(const QString &InstalledRoot, const QString &SharedRoot);
// Where the program's installation keeps its shared files.
QString InstalledSharedFolder();

// The program's last word on an exception that reached the event loop; the program goes on.
void ShowExceptionDialog(TExtDialog &Dialog, const std::exception &E);
// The dialog's two or three values for an exception, as the dialog text expects them.
QStringList ExceptionDialogValues(const std::exception &E, const QString &PrinterName);

// The title the program shows itself under (FullTitle once the services have started).
const QString &ApplicationTitle();
// Set at start-up from the physical memory: at most 512 MiB.
bool LowMemory(uint32_t TotalMemoryMB);
// The program's own data folder, made when missing.
void CreateDataFolder();
// The clipboard format of fields in general; 0 before start-up.
uint16_t QWNFieldClipFormat();
// An icon from the program's resources (a ":/" path); false and Icon unchanged when missing.
bool LoadIconFromResource(QIcon &Icon, const QString &ResName);

// Start-up and shut-down of the shared services.
void InitZentral();
void DoneZentral();
