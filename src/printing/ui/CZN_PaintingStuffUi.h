#pragma once

// The layout window's painter for card layouts: the edited card face with its sheet context, and
// the whole sheet with every card in the sheet views.

#include "PaintingStuff.h"

class TCZNPainter : public TPainter
{
public:
    explicit TCZNPainter(TLayoutWindow *LWPreview);
    ~TCZNPainter() override;

protected:
    void PaintNormal() override;
};
