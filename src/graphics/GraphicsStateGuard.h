#pragma once

#include "MyGDIPOBJ.h"

// Puts the graphics state (clip, transform, modes) back when the scope ends, also when drawing
// raises.
class TGraphicsStateGuard
{
public:
    explicit TGraphicsStateGuard(TGPGraphics *Graphics) : FGraphics(Graphics), FState(Graphics->Save()) {}
    explicit TGraphicsStateGuard(TGPGraphics &Graphics) : TGraphicsStateGuard(&Graphics) {}
    ~TGraphicsStateGuard() { FGraphics->Restore(FState); }
    TGraphicsStateGuard(const TGraphicsStateGuard &) = delete;
    TGraphicsStateGuard &operator=(const TGraphicsStateGuard &) = delete;

private:
    TGPGraphics *FGraphics;
    GraphicsState FState;
};
