#pragma once

// The small pictures of the shape choosers: one preview per catalogue shape, rendered once
// at start-up, and the order in which the choosers show the shapes.

#include "GdiPExtPolygon.h"

#include <functional>
#include <memory>
#include <vector>

class TGPBitmap;
class TGPGraphics;

using TDrawBmpFillProc = std::function<void(const TIntegerDynArray &Values)>;

class TGPPolygonBitmaps
{
public:
    // Renders every preview; needs the graphics layer started.
    TGPPolygonBitmaps();
    TGPPolygonBitmaps(const TGPPolygonBitmaps &) = delete;
    TGPPolygonBitmaps &operator=(const TGPPolygonBitmaps &) = delete;
    ~TGPPolygonBitmaps();

    int32_t BmpWidth() const { return FBmpWidth; }
    int32_t BmpHeight() const { return FBmpHeight; }
    // Not owned; when set, the choosers also offer the user's own shape (number 0).
    TGPExtPolygon *UserClipForm() const { return FUserClipForm; }
    void SetUserClipForm(TGPExtPolygon *Value) { FUserClipForm = Value; }

    // Stretches the preview of a catalogue number into OutRect; any other number draws
    // nothing.
    void DrawClipForm(TGPGraphics *Canvas, const TGPRectF &OutRect, int32_t ClipForm) const;
    // Hands the chooser its cell values in display order.
    void FillClipForms(const TDrawBmpFillProc &FillProc) const;

private:
    void CreateBitmaps();

    std::vector<std::unique_ptr<TGPBitmap>> FBitmaps;
    int32_t FBmpWidth = 32;
    int32_t FBmpHeight = 32;
    TGPExtPolygon *FUserClipForm = nullptr;
};

// Start-up and shut-down of the shapes: called by the application once its GUI exists,
// and before the graphics layer stops.
void InitGdiPExtDraw();
void FinalGdiPExtDraw();
// The one preview set of the choosers; none before InitGdiPExtDraw.
TGPPolygonBitmaps *ShapePreviews();
