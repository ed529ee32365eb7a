#pragma once

// Opens a field's painting (BeginPaint) and restores the state it saved when the scope ends,
// also when drawing raises.

#include "FelderBasis.h"

class TFeldPaintGuard
{
public:
    TFeldPaintGuard(TFeldBasis &Feld, TMyGraphics &Graphics)
        : FFeld(Feld), FGraphics(Graphics), FState(Feld.BeginPaint(Graphics))
    {
    }
    ~TFeldPaintGuard() { FFeld.EndPaint(FGraphics, FState); }
    TFeldPaintGuard(const TFeldPaintGuard &) = delete;
    TFeldPaintGuard &operator=(const TFeldPaintGuard &) = delete;

private:
    TFeldBasis &FFeld;
    TMyGraphics &FGraphics;
    GraphicsState FState;
};
