#pragma once

#include "FontStyleList.h"
#include "GdiPStuff.h"
#include "MyGDIPAPI.h"
#include "PanelContrast.h"

#include <QColor>
#include <QFont>
#include <QStringList>

#include <cstdint>
#include <utility>
#include <vector>

class QPainter;
class QWidget;
class TReader;
class TWriter;

constexpr const char16_t *LayoutExt = u".bzr";

// Sorts dropped files, last first, into pictures and metafiles; true when either got one.
bool SplitPictureFiles(const QStringList &Files, QStringList &Pictures, QStringList &Metafiles);

// A name with a folder gets the layout extension (one it already ends in is not doubled); a bare
// name also the layouts folder.
QString LayoutFileName(const QString &Name);
// The layouts folder below the data root; the application-data folder's until SetLayoutsFolder.
QString LayoutsFolder();
void SetLayoutsFolder(const QString &Folder);

// Moves every file of Source into Target, one progress step each. Source is removed only when
// every file moved; a Target inside Source is refused. Answers whether everything moved.
bool CopyFolderWithProgress(const QString &Source, const QString &Target);

// The status line: "~" switches between normal and bold pieces, drawn one after another. A text
// longer than the panel's width goes on in further lines, broken at its blanks, as far as the
// panel has room; the last line ends with an ellipsis where the rest is cut.
void PaintStatusText(QPainter &Canvas, const QRect &ClientRect, const QColor &PanelColor,
                     const QString &Text);
// The height a panel Width pixels wide needs for the whole of Text in Font.
int StatusTextHeight(const QFont &Font, int Width, const QString &Text);
// The main window's status line text; line breaks become blanks. Repaints the registered panel.
// (The model's SetStatusText reaches it through the main window's hooks.)
void ShowStatusText(const QString &Text);
const QString &StatusText();
void SetStatusPanel(QWidget *Panel);

// Bold and italic as two Booleans; other style bits are not stored.
TFontStyles ReadFontStyle(TReader &Reader);
void WriteFontStyle(TWriter &Writer, TFontStyles Style);
// ReadSingleArray and WriteSingleArray come with GdiPStuff.h.
