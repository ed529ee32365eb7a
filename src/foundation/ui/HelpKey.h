#pragma once

// F1 in a window: the help topic of the focused control, or of the nearest of its parents within
// the window that carries a help context, as the "Hilfe" buttons find theirs. Main thread only.

#include <cstdint>

class QWidget;

// Window's F1 asks the application's help for that context; Fallback (when not 0) is asked where
// no control up to the window has one. The key lives as long as Window.
void InstallHelpKey(QWidget *Window, int32_t Fallback = 0);

// The help context F1 in Window asks for now; 0 for none.
int32_t HelpKeyContext(const QWidget *Window, int32_t Fallback = 0);
