#pragma once

#include "Basics.h"

#include <QRect>

class QScrollArea;
class QWidget;

// The program's main form, which forms centre on; set at start-up, nullptr until then. While it
// is shown, dialogs without an owner and tool windows that no code placed open centred over it.
void SetMainForm(QWidget *Form);
QWidget *MainForm();

// Hook is handed the scroll box that a dialog larger than its screen puts its contents on (the
// control library gives it the wheel rule of the program's other scrolled panels); nullptr for none.
void SetFormScrollBoxHook(void (*Hook)(QScrollArea *Box));

void PlaceForm(QWidget *Form, TDlgPos Pos);
// A point of a form's client area on the screen. A main window carries its menu bar inside
// itself; its client area begins below it.
QPoint ClientToScreen(const QWidget *Form, const QPoint &ClientPos);
void CenterForm(QWidget *Form);

// Places Form's frame at FrameTopLeft, or as near as keeps the whole of it on the screen; the
// frame the window manager adds is counted before the window has it.
void MoveOnScreen(QWidget *Form, QPoint FrameTopLeft);

// Bounds moved (and if need be shrunk) onto the screen they overlap most, or the nearest one,
// so that a position stored on a screen that is gone does not open the window out of reach.
QRect ClampToScreens(const QRect &Bounds);

// The size a main form opens at while no placement of it is stored: nine tenths of the screen's
// available area each way, never below the form's Minimum.
QSize FirstStartSize(const QRect &Available, const QSize &Minimum);
