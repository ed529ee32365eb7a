#pragma once

#include <QCursor>

// The program's own mouse cursors under the numbers every window uses.
constexpr int crHandZu = 98;
constexpr int crHand = 99;
constexpr int crMove = 100;
constexpr int crRotate = 101;
constexpr int crAddObj = 102;
constexpr int crCenter = 103;
constexpr int crZoomIn = 104;
constexpr int crZoomOut = 105;
constexpr int crEditCross = 106;
constexpr int crPipette = 107;

// Made at start-up (a GUI application must exist) and released at shut-down.
void LoadScreenCursors();
void FreeScreenCursors();
// Registers (or replaces) the cursor under Id; higher layers add their own numbers.
void RegisterScreenCursor(int Id, const QCursor &Cursor);
// The cursor registered under Id; the arrow for an unknown number or before start-up.
QCursor ScreenCursor(int Id);
