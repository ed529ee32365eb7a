#pragma once

// The program's picture with its version and maker line, as the welcome window and the about box
// show it.

#include <QString>

class QLabel;
class QWidget;

// "© " and the maker, as its shared folder is named.
QString MakerLine();
// A new picture on Parent: 120 pixels high and at least 520 wide, as wide as its window's layout
// makes it, with "Version " + the version text at the top right and the maker line at the bottom
// right (both TLabel3D, named "LbVersion" and "LbHersteller").
QLabel *CreateProgramPicture(QWidget *Parent);
