#pragma once

#include "MyGDIPAPI.h"

class QWidget;

// Opaque white for a dark colour (luminance 0.3 R + 0.6 G + 0.1 B below 192), else opaque grey.
ARGB ContrastColor(ARGB Color);
// The panel's background becomes white or grey by the same test on its font colour.
void SetPanelContrastColor(QWidget *Panel);
