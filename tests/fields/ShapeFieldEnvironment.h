#pragma once

// The field environment with the shape catalogue and its drawing objects, for the form and
// shape fields.

#include "../document/FelderBasisTestSupport.h"
#include "ShapeCatalogue1.h"
#include "ShapePreviews.h"

class ShapeFieldEnvironment : public FelderBasisEnvironment
{
public:
    void SetUp() override
    {
        FelderBasisEnvironment::SetUp();
        RegisterShapeCatalogue1();
        InitGdiPExtDraw();
    }
    void TearDown() override
    {
        FinalGdiPExtDraw();
        FelderBasisEnvironment::TearDown();
    }
};
