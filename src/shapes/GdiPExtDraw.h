#pragma once

// Vector shapes: outline parts, outlines, parametric shapes and envelope deformation.

#include "GdiPExtEnvelope.h"
#include "GdiPExtParts.h"
#include "GdiPExtPolygon.h"
#include "GdiPExtPolygons.h"
#include "GdiPExtShapeForm.h"
#include "ShapeGraphicsPath.h"
#include "ShapePath.h"
