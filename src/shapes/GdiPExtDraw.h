#pragma once

// Vector shapes: outline parts, outlines, parametric shapes, envelope deformation, shape
// objects and their previews.

#include "GdiPExtEnvelope.h"
#include "GdiPExtParts.h"
#include "GdiPExtPolygon.h"
#include "GdiPExtPolygons.h"
#include "GdiPExtShapeForm.h"
#include "ShapeGraphicsPath.h"
#include "ShapePath.h"
#include "ShapePreviews.h"
