/*
 * Draws a layout field and manages the bitmaps that stand in for it. BeginPaint moves the origin
 * to the field's centre and fills FRelRect to match, and EndPaint undoes that with the saved
 * state. CreateBitmap renders the field through PaintOnBitmap and leaves in FBmpRect the
 * centre-relative place at which the result has to be drawn. The show bitmap and the move bitmap
 * share that rectangle, so it has to fit whichever of them is painted. RenderSnapshot and
 * InstallRenderedBitmap carry bitmap, rectangle and generation together, so that an outdated
 * rendering can be refused.
 */
#include "FelderBasis.h"

#include "EditState.h"
#include "GdiPStuff.h"
#include "ProgressLine.h"

#include <cmath>

namespace {

// Each drawing thread has its own set, as the zoom thread renders with them too: the main
// thread's is made by StartFelderBasis, another thread's on first use and freed with the thread.
struct TFelderBasisSet
{
    TGPSolidBrush PlaceholderBrush{0xFFC0C0C0};
    TGPSolidBrush NameBrush{0xFF0000FF};
    TGPStringFormat NameFormat;
    TGPPen MovePen{0xFF800000, 1.0f};
    TGPPen PathPen{0xFF800000, 3.0f};
    std::unique_ptr<TGPFont> NameFont;

    TFelderBasisSet()
    {
        NameFormat.SetAlignment(StringAlignmentCenter);
        NameFormat.SetLineAlignment(StringAlignmentCenter);
        MovePen.SetDashStyle(DashStyleDot);
        PathPen.SetDashStyle(DashStyleDashDotDot);
    }
};

thread_local std::unique_ptr<TFelderBasisSet> ThreadSet;

TFelderBasisSet &Set()
{
    if (!ThreadSet)
        ThreadSet = std::make_unique<TFelderBasisSet>();
    return *ThreadSet;
}

float Distance(const TGPPointF &a, const TGPPointF &b)
{
    return std::hypot(b.X - a.X, b.Y - a.Y);
}

} // namespace

void StartFelderBasis()
{
    Set();
}

// Frees only the calling thread's set, and pointers handed out by the getters on this thread
// dangle afterwards. GDI+ objects have to go before GDI+ itself is shut down. A later getter call
// would quietly build a new set.
void EndFelderBasis()
{
    ThreadSet.reset();
}

TGPSolidBrush *FeldPlaceholderBrush()
{
    return &Set().PlaceholderBrush;
}

TGPSolidBrush *FeldNameBrush()
{
    return &Set().NameBrush;
}

TGPStringFormat *FeldNameFormat()
{
    return &Set().NameFormat;
}

// The font is not built with the rest of the set but on the first call in each thread. The set
// keeps ownership, so callers must not delete the pointer.
TGPFont *FeldNameFont()
{
    TFelderBasisSet &s = Set();
    if (!s.NameFont)
        s.NameFont = std::make_unique<TGPFont>(GPArialFamily(), 12.0f, FontStyleRegular, UnitMillimeter);
    return s.NameFont.get();
}

// The pen is shared within the thread and PaintMoveBitmap changes its width, so a caller that
// needs a certain width has to set it before drawing.
TGPPen *MoveOutlinePen()
{
    return &Set().MovePen;
}

TGPPen *TextPathPen()
{
    return &Set().PathPen;
}

// The returned state must go to EndPaint, or the shifted origin stays in force for whatever is
// drawn next. A window rectangle of 10, 20, 40, 30 puts the origin at 30, 35 and makes FRelRect
// -20, -15, 40, 30.
GraphicsState TFeldBasis::BeginPaint(TMyGraphics &Graphics)
{
    UpdateWinRect();
    const GraphicsState State = Graphics.Save();
    const float cx = FWinRect.X + FWinRect.Width / 2.0f;
    const float cy = FWinRect.Y + FWinRect.Height / 2.0f;
    Graphics.TranslateTransform(cx, cy, MatrixOrderPrepend);
    FRelRect = TGPRectF{FWinRect.X - cx, FWinRect.Y - cy, FWinRect.Width, FWinRect.Height};
    return State;
}

void TFeldBasis::EndPaint(TMyGraphics &Graphics, GraphicsState State)
{
    Graphics.Restore(State);
}

void TFeldBasis::PaintCommon(TMyGraphics &Graphics)
{
    // Marks from an earlier paint are wiped first, so that a mark not set again does not keep its
    // old rectangle.
    for (int i = mpTopLeft; i < MarkPosCount; ++i)
        FMarks[static_cast<size_t>(i)] = NoMarkRect;
    // The flat placeholder appears only in outline view on screen; in output mode the shadow is
    // painted even if outline view is on.
    if (OutlineView && !OutputMode)
        Graphics.FillRectangle(FeldPlaceholderBrush(), FRelRect);
    else
        PaintSchatten(Graphics);
    if (!OutputMode)
        ProgressLine().OneStep();
}

void TFeldBasis::PaintShowBitmap(TMyGraphics &Graphics)
{
    if (!FShowBitmap)
        CreateShowBitmap(Graphics);
    if (!FShowBitmap)
        return;
    // The whole bitmap in pixels is stretched into FBmpRect in layout units. That rectangle is
    // relative to the field's centre, so the origin must already be there, as BeginPaint leaves
    // it.
    Graphics.DrawImage(FShowBitmap.get(), FBmpRect, 0.0f, 0.0f, static_cast<REAL>(FShowBitmap->GetWidth()),
                       static_cast<REAL>(FShowBitmap->GetHeight()), UnitPixel);
}

void TFeldBasis::CreateShowBitmap(TMyGraphics &Graphics)
{
    // Renders the current state, so the generation stays.
    FShowBitmap = CreateBitmap(Graphics);
}

std::unique_ptr<TGPBitmap> TFeldBasis::CreateBitmap(TMyGraphics &Graphics)
{
    if (!HasImage())
        return CreateBitmap(1.0f, 1.0f);
    // Device pixels per layout unit of the target: the length of a unit step taken to the device.
    std::array<TGPPointF, 3> p{TGPPointF{0, 0}, TGPPointF{1, 0}, TGPPointF{0, 1}};
    float ScaleX = 1.0f, ScaleY = 1.0f;
    // Measuring transformed unit steps by their length gives the right scale under rotation too,
    // where the x step alone would come out short. If the call fails, both scales stay 1.
    if (Graphics.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, p.data(), 3) == Ok) {
        ScaleX = Distance(p[0], p[1]);
        ScaleY = Distance(p[0], p[2]);
    }
    // The negated comparison also catches NaN, which a plain test for zero or less would let
    // through.
    if (!(ScaleX > 0.0f) || !std::isfinite(ScaleX))
        ScaleX = 1.0f;
    if (!(ScaleY > 0.0f) || !std::isfinite(ScaleY))
        ScaleY = 1.0f;
    return CreateBitmap(ScaleX, ScaleY);
}

std::unique_ptr<TGPBitmap> TFeldBasis::CreateBitmap(float ScaleX, float ScaleY)
{
    // Two units of margin go round the rotated bounds on each side. Bounds 50 wide give 54, and at
    // ScaleX 3 the bitmap is 162 pixels wide.
    FBmpRect = TGPRectF{FRotBounds.X - 2.0f, FRotBounds.Y - 2.0f, FRotBounds.Width + 4.0f, FRotBounds.Height + 4.0f};
    int32_t w, h;
    if (HasImage()) {
        w = GpRound(FBmpRect.Width * ScaleX);
        h = GpRound(FBmpRect.Height * ScaleY);
    } else {
        w = GpRound(FBmpRect.Width);
        h = GpRound(FBmpRect.Height);
        ScaleX = 1.0f;
        ScaleY = 1.0f;
    }
    // A bitmap needs at least one pixel each way, which a tiny scale could otherwise round away.
    w = std::max(w, 1);
    h = std::max(h, 1);
    auto Bitmap = std::make_unique<TGPBitmap>(w, h, PixelFormat32bppPARGB);
    {
        // The inner block destroys the drawing surface before the bitmap is handed out, so nothing
        // is still drawing on it.
        TMyGraphics Surface(Bitmap.get());
        // One layout unit becomes ScaleX pixels: the pixel unit keeps this independent of the
        // resolution the bitmap reports, while Faktor stays the screen's for font sizes.
        Surface.SetPageUnit(UnitPixel);
        Surface.ScaleTransform(ScaleX, ScaleY);
        Surface.SetTextRenderingHint(TextRenderingHintAntiAlias);
        Surface.SetSmoothingMode(SmoothingModeAntiAlias);
        Surface.Clear(0x00FFFFFF);
        // This shift is prepended to the scaling and therefore counts in layout units. With a
        // width of 54 and ScaleX 3 the field's centre lands on pixel 81 of 162.
        Surface.TranslateTransform(FBmpRect.Width / 2.0f, FBmpRect.Height / 2.0f);
        UpdateRelRect();
        PaintOnBitmap(Surface);
    }
    // Up to here FBmpRect only supplied the size; now it is centred on FRelRect, which
    // UpdateRelRect has just set. A field 40 wide with a 54 wide bitmap gets X = -20 + (40 - 54) /
    // 2 = -27.
    FBmpRect.X = FRelRect.X + (FRelRect.Width - FBmpRect.Width) / 2.0f;
    FBmpRect.Y = FRelRect.Y + (FRelRect.Height - FBmpRect.Height) / 2.0f;
    return Bitmap;
}

// Does the arithmetic of BeginPaint without touching a Graphics. When FGruppe is set, FWinRect is
// used as it stands instead of being updated.
void TFeldBasis::UpdateRelRect()
{
    if (!FGruppe)
        UpdateWinRect();
    const float cx = FWinRect.X + FWinRect.Width / 2.0f;
    const float cy = FWinRect.Y + FWinRect.Height / 2.0f;
    FRelRect = TGPRectF{FWinRect.X - cx, FWinRect.Y - cy, FWinRect.Width, FWinRect.Height};
}

// Takes ownership of the bitmap and, unlike CreateShowBitmap, also invalidates the drawing.
// FBmpRect is not adjusted here.
void TFeldBasis::SetShowBitmap(std::unique_ptr<TGPBitmap> Value)
{
    FShowBitmap = std::move(Value);
    InvalidateDrawing();
}

void TFeldBasis::FreeShowBitmap()
{
    FShowBitmap.reset();
    InvalidateDrawing();
}

void TFeldBasis::CreateMoveBitmap(TMyGraphics &Graphics, bool LineMoving)
{
    if (!LineMoving && !IsSelectedWithGroup())
        return;
    // With a show bitmap at hand nothing is rendered and FBmpRect keeps its values; otherwise
    // CreateBitmap sets it along with the new bitmap.
    if (FShowBitmap)
        FMoveBitmap = std::make_unique<TGPBitmap>(FShowBitmap.get());
    else
        FMoveBitmap = CreateBitmap(Graphics);
}

void TFeldBasis::FreeMoveBitmap()
{
    FMoveBitmap.reset();
}

void TFeldBasis::PaintMoveBitmap(TMyGraphics &Graphics, int32_t Zoom)
{
    if (!FMoveBitmap)
        return;
    // Widths are divided by the zoom so that the frame does not grow with it: at 100 the white
    // line is 7 units and the dotted one 3, at 200 they are 3.5 and 1.5. A zoom of zero or less
    // counts as 100.
    const float z = Zoom > 0 ? static_cast<float>(Zoom) : 100.0f;
    if (FRotated) {
        TGPPen White(0xFFFFFFFF, 700.0f / z);
        Graphics.DrawRectangle(&White, FRotBounds);
        TGPPen *Pen = MoveOutlinePen();
        Pen->SetWidth(300.0f / z);
        Graphics.DrawRectangle(Pen, FRotBounds);
    }
    // The frame above uses FRotBounds in the caller's coordinates, whereas FBmpRect is
    // centre-relative, so the origin moves only for the image and is restored after it.
    const GraphicsState State = Graphics.Save();
    Graphics.TranslateTransform(FRotBounds.X + FRotBounds.Width / 2.0f, FRotBounds.Y + FRotBounds.Height / 2.0f);
    Graphics.DrawImage(FMoveBitmap.get(), FBmpRect, 0.0f, 0.0f, static_cast<REAL>(FMoveBitmap->GetWidth()),
                       static_cast<REAL>(FMoveBitmap->GetHeight()), UnitPixel);
    Graphics.Restore(State);
}

TRenderedBitmap TFeldBasis::RenderSnapshot(TFeldBasis &Snapshot, float ScaleX, float ScaleY, uint32_t Generation)
{
    TRenderedBitmap Result;
    // The bitmap has to be made first, because CreateBitmap is what fills the snapshot's FBmpRect
    // read on the next line.
    Result.Bitmap = Snapshot.CreateBitmap(ScaleX, ScaleY);
    Result.BmpRect = Snapshot.FBmpRect;
    Result.Generation = Generation;
    return Result;
}

// Takes a rendering only if the field has not changed generation since: one made for generation 7
// is dropped when the field stands at 8. On refusal the present bitmap and rectangle stay
// untouched.
bool TFeldBasis::InstallRenderedBitmap(TRenderedBitmap Rendered)
{
    if (!Rendered.Bitmap || Rendered.Generation != FDrawGeneration)
        return false;
    FShowBitmap = std::move(Rendered.Bitmap);
    FBmpRect = Rendered.BmpRect;
    return true;
}
