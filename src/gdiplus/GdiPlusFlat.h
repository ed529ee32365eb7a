#pragma once

// Our GDI+-compatible flat interface over Qt's painting engine. Only the object layer
// (MyGDIPOBJ) calls it.

#include "GdiPlusFlatTypes.h"
#include "GdiPlusFlatPath.h"
#include "GdiPlusFlatGraphics.h"
#include "GdiPlusFlatImage.h"
#include "GdiPlusFlatText.h"
#include "GdiPlusFlatMetafile.h"
