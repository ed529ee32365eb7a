#pragma once

#include "MyGDIPAPI.h"

#include <cstdint>

// What the document's pages, grid and guide lines need of the layout window they are shown in.
// The window lives in a higher library and implements this at start-up; tests fill it directly.
class ILayoutView
{
public:
    // A view that goes is forgotten by the zoom thread, which may still hold it as the window to
    // repaint after its run.
    virtual ~ILayoutView();
    // Zoom in percent (100 = one layout unit per logical window unit).
    virtual int32_t Zoom() const = 0;
    // The preview's scale at the current zoom (pixels per page unit); the handles of path
    // editing are drawn and caught within 50 / Scale layout units of their points.
    virtual double Scale() const { return Zoom() / 100.0; }
    // The part of the page in view, in layout units.
    virtual TGPRectF VisibleRect() const = 0;
    // Asks for a repaint.
    virtual void Invalidate() = 0;
};
