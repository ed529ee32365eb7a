#pragma once

// F1 in a window: the help topic of the control in use, or of the nearest of its parents within
// the window that carries a help context, as the "Hilfe" buttons find theirs. Every window with a
// help context answers so once the key's filter is installed (giving a control a help context
// installs it). Main thread only.

#include <cstdint>

class QWidget;

// The application's filter that lets F1 ask for the help context; installed once.
void InstallHelpKeyFilter();

// F1 in Window asks the application's help for that context; Fallback (when not 0) is asked where
// no control up to the window has one. A window opened from Window answers its own F1.
void InstallHelpKey(QWidget *Window, int32_t Fallback = 0);

// The help context F1 pressed in Control asks for; 0 for none.
int32_t HelpKeyContext(const QWidget *Control);
