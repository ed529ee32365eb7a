#pragma once

// F1 in a window: the help topic of the control in use, or of the nearest of its parents within
// the window that carries a help context, as the "Hilfe" buttons find theirs. Main thread only.

#include <cstdint>

class QWidget;

// F1 in Window asks the application's help for that context; Fallback (when not 0) is asked where
// no control up to the window has one. A window opened from Window answers its own F1.
void InstallHelpKey(QWidget *Window, int32_t Fallback = 0);

// The help context F1 pressed in Control asks for; 0 for none (also in a window without the key).
int32_t HelpKeyContext(const QWidget *Control);
