#pragma once

// The welcome window in which the user chooses how the program starts.

#include <QString>

#include <cstdint>

// True when "&Starten" was chosen; ProgStart then holds the choice: 0 open LastFile, 1 open
// through the open dialog, 2 new layout, 3 template. ProgStart also presets the choice.
bool ExecuteWillkommen(const QString &LastFile, int32_t &ProgStart);
