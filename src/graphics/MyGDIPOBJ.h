#pragma once

// The GDI+ object layer: one wrapper class per GDI+ object, each owning one handle of the
// flat interface. No other part of the program calls the flat interface.

#include "MyGDIPOBJBase.h"
#include "MyGDIPOBJBrush.h"
#include "MyGDIPOBJCaps.h"
#include "MyGDIPOBJFont.h"
#include "MyGDIPOBJGraphics.h"
#include "MyGDIPOBJImage.h"
#include "MyGDIPOBJMatrix.h"
#include "MyGDIPOBJPath.h"
#include "MyGDIPOBJPen.h"
#include "MyGDIPOBJRegion.h"
#include "MyGDIPOBJStringFormat.h"

// Called once at program start before any wrapper is made, and once at the end after every
// wrapper is gone. Wrappers live on GDI+'s own heap.
void StartGdiplus();
void StopGdiplus();
