#pragma once

// The shape object, as far as its outlines need it: its shape number, which chooses how
// an outline re-shapes on an alter value, and the scale its outlines pass to UpdatePath.

#include "GdiPExtShapeForm.h"

class TGPExtPolygons
{
public:
    TGPExtPolygons() = default;
    explicit TGPExtPolygons(TGPExtShapeForm ClipForm) : FClipForm(ClipForm) {}
    TGPExtPolygons(const TGPExtPolygons &) = delete;
    TGPExtPolygons &operator=(const TGPExtPolygons &) = delete;

    TGPExtShapeForm ClipForm() const { return FClipForm; }
    float Scale() const { return FScale; }

private:
    TGPExtShapeForm FClipForm = esfUserForm;
    float FScale = 1.0f;
};
