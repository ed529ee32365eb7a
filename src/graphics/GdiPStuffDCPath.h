#pragma once

// A GDI+ path replayed as a GDI path on a device context, for GDI clip paths.

#include "GdiDC.h"
#include "MyGDIPOBJ.h"

// Between BeginPath and EndPath (ended also when the path cannot be read): starts, lines and
// Bezier curves point by point, coordinates rounded to whole units, figures closed where the
// path closes them. A Bezier that lacks its last points ends the replay there.
void GpPathToDCPath(GdiDC &DC, TGPGraphicsPath *Path);
