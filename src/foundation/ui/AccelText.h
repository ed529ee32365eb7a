#pragma once

#include <QString>

// A text the user gave (the name of a layout, layer, person or picture font, a file name) as it
// must be put where "&" marks the key of a menu item, button or message: every "&" doubled, so
// that it shows as it stands instead of underlining the character after it.
QString EscapeAccel(const QString &Text);
