#pragma once

#include <QFont>

// The font of the forms drawn for Tahoma at PixelSize. Where Tahoma is not installed, the next
// family is one of about its widths, not the system's sans serif, which is wider by an eighth
// and would not fit the captions into their places. For the program's own windows only: texts
// on cards name their fonts themselves.
QFont TahomaFormFont(int PixelSize);
