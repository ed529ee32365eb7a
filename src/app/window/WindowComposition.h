#pragma once

// Whether a compositor draws the desktop's windows, so that what a window leaves see-through (a
// drop shadow, a fade) shows: where the X server's compositing manager holds its selection, always
// under Wayland, never on other platforms (the headless one, a bare X server).

#include <optional>

bool WindowsComposed();
// A fixed answer in place of the platform's (tests draw both ways); nullopt asks the platform.
void SetWindowsComposed(std::optional<bool> Composed);
