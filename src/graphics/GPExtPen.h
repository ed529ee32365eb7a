#pragma once

// A pen that knows the system's seventeen dash styles of lines, frames and outlines, each
// also in an inverse form that dashes exactly where the normal form leaves its gaps, so
// that a line can paint its gaps with a second fill.

#include "MyGDIPOBJPen.h"

#include <cstdint>

class QPainter;

// Stored records hold the ordinal.
enum TExtDashStyle : uint8_t {
    edsSolid,
    edsDot,
    edsDash21,
    edsDash22,
    edsDash23,
    edsDash31,
    edsDash32,
    edsDash33,
    edsDash2Dot,
    edsDash2DotDot,
    edsDash3Dot,
    edsDash3DotDot,
    edsDashLong5,
    edsDashLong10,
    edsDashLong15,
    edsDashLong20,
    edsDashLong25
};

constexpr int32_t ExtDashStyleCount = edsDashLong25 + 1;

class TGPExtPen : public TGPPen
{
public:
    explicit TGPExtPen(ARGB color, REAL width = 1.0f);

    TExtDashStyle ExtDashStyle() const { return FExtDashStyle; }
    // Writing the current value leaves the pen alone, even a pattern set through the base pen.
    void SetExtDashStyle(TExtDashStyle Value);
    bool InverseDash() const { return FInverseDash; }
    void SetInverseDash(bool Value);

private:
    void UpdateDashPattern();

    TExtDashStyle FExtDashStyle = edsSolid;
    bool FInverseDash = false;
};

// GDI pen style of older files: 1 dash, 2 dot, 3 dash dot, 4 dash dot dot, others solid.
TExtDashStyle PenStyleToExtDashStyle(int32_t Style);

// The calling thread's shared extended pen, with a flat dash cap.
void SetupSharedExtPen(ARGB Color, TExtDashStyle DashStyle, float Width);

// One item of an owner-drawn list of the five plain dash styles. The canvas is a painter
// active on its device; Rect has exclusive right and bottom edges, in device pixels.
void DrawDashStyleSample(QPainter &Canvas, DashStyle DashStyle, const TRect &Rect, bool Selected);
