#pragma once

// The layout window's painter for card layouts: the edited card face with its sheet context, and
// the whole sheet with every card in the sheet views.

#include "PaintingStuff.h"

class TCZNLayout;

class TCZNPainter : public TPainter
{
public:
    explicit TCZNPainter(TLayoutWindow *LWPreview);
    ~TCZNPainter() override;

protected:
    void PaintEditMarks(TMyGraphics &Graphics) override;
    void AfterLayers(TMyGraphics &Graphics) override;
    void BeforeForeground(TMyGraphics &Graphics) override;
    void PaintPageBackground(TMyGraphics &Graphics) override;
    void AfterGitter(TMyGraphics &Graphics) override;
    void AfterPainting() override;
    void PaintNormal() override;
    void PaintWorkSpace(TMyGraphics &Graphics) override;

private:
    void PaintCardFace(TMyGraphics &Graphics);
    void PaintSheet(TMyGraphics &Graphics, TCZNLayout &Layout);
    // The white card face grown by the bleed on every side.
    static void PaintFace(TMyGraphics &Graphics);
};
