/*
 * Works out where a picture goes in its rectangle and draws it there. Fit does the arithmetic for
 * size mode and strips, Place adds preview and alignment, and Paint and UpdatePicFrame store the
 * result under FPlacementLock for the getters. Paint takes its bitmap from SelectOutBitmap and
 * falls back to a sample picture or the placeholder; CreateVignette supplies the mask for the
 * vignetted copy. The preview functions at the end are static and use none of this state.
 */
#include "BilderBasis.h"

#include "EditState.h"
#include "GdiPStuff.h"

#include <algorithm>

namespace {

bool HasPixels(const std::shared_ptr<TGPBitmap> &Bitmap)
{
    return Bitmap && Bitmap->GetWidth() > 0 && Bitmap->GetHeight() > 0;
}

TGPRectF Deflated(const TGPRectF &R, float D)
{
    return TGPRectF{R.X + D, R.Y + D, R.Width - 2 * D, R.Height - 2 * D};
}

// Width and height are rounded by themselves, not derived from rounded edges, so the size does not
// depend on the position.
TGPRect IntRect(const TGPRectF &R)
{
    return TGPRect{GpRound(R.X), GpRound(R.Y), GpRound(R.Width), GpRound(R.Height)};
}

void FillRect(TGPGraphics *Graphics, const TGPRectF &Rect, ARGB Color)
{
    const TGPSolidBrush brush(Color);
    Graphics->FillRectangle(&brush, Rect);
}

void FrameRect(TGPGraphics *Graphics, const TGPRectF &Rect, TColor Color, float Width)
{
    const TGPPen pen(GpColorFromTColor(Color), Width);
    Graphics->DrawRectangle(&pen, Rect);
}

// Source is in bitmap pixels, Width and Height in units of the output rectangle.
struct TFit
{
    float Width = 0, Height = 0; // destination size
    TGPRectF Source{};
    bool Landscape = false;
    bool WholeRect = false; // the destination is the whole rectangle, unaligned
};

// The destination size and source part of a bw × bh picture in a W × H rectangle.
TFit Fit(TPicSize Mode, float bw, float bh, float W, float H, bool Stripes, int32_t StreifenNr)
{
    TFit f;
    const TGPRectF whole{0, 0, bw, bh};
    if (Mode == ppOrgSize) {
        // In this mode a bitmap pixel takes 5 units of the rectangle, and what does not fit is cut
        // off evenly on both sides.
        const float pw = 5 * bw;
        const float ph = 5 * bh;
        f.Source = whole;
        if (pw <= W && ph <= H) {
            f.Width = pw;
            f.Height = ph;
            return f;
        }
        // Each direction is handled alone. With bw 100 and W 400, pw is 500 and dx is -50: the
        // source starts at pixel 10 and is 80 wide, which at 5 units each fills the 400 exactly.
        const float dx = (W - pw) / 2;
        const float dy = (H - ph) / 2;
        f.Width = dx >= 0 ? pw : W;
        f.Height = dy >= 0 ? ph : H;
        if (dx < 0) {
            f.Source.X = -dx / 5;
            f.Source.Width = bw + 2 * dx / 5;
        }
        if (dy < 0) {
            f.Source.Y = -dy / 5;
            f.Source.Height = bh + 2 * dy / 5;
        }
        return f;
    }
    // Compares the proportions of rectangle (c) and picture (d). Landscape therefore means wider
    // than the rectangle's shape, not wider than tall: a square picture in a 100 × 200 rectangle
    // counts as landscape.
    const float c = W / H;
    const float d = bw / bh;
    float fw, fh;
    if (d <= c) {
        fw = H * d;
        fh = H;
        // Filling the rectangle means matching the side that would leave a gap, so ppFullSize
        // turns into full width here and full height in the other branch.
        if (Mode == ppFullSize)
            Mode = ppFullWidth;
        f.Landscape = false;
    } else {
        fw = W;
        fh = W / d;
        if (Mode == ppFullSize)
            Mode = ppFullHeight;
        f.Landscape = true;
    }
    if (Mode == ppFullHeight && Stripes) {
        f.WholeRect = true;
        f.Width = W;
        f.Height = H;
        // Strips are as wide as the rectangle's shape at full picture height and count from 1:
        // with bh 100 and c 2 each is 200 pixels wide and the third starts at 400.
        f.Source = TGPRectF{(StreifenNr - 1) * bh * c, 0, bh * c, bh};
    } else if (Mode == ppFullHeight && fh != H) {
        f.Width = W;
        f.Height = H;
        // Crops left and right equally: a 400 × 200 picture in a square shows the 200 pixels from
        // X 100. When fh equals H, the picture is no wider than the rectangle and is shown whole.
        f.Source = TGPRectF{(bw - bh * c) / 2, 0, bh * c, bh};
    } else if (Mode == ppFullWidth && fw != W) {
        f.Width = W;
        f.Height = H;
        // Crops top and bottom equally: a 300 × 300 picture in a 300 × 200 rectangle has c 1.5 and
        // shows 200 rows from Y 50.
        f.Source = TGPRectF{0, (bh - bw / c) / 2, bw, bw / c};
    } else {
        f.Width = fw;
        f.Height = fh;
        f.Source = whole;
    }
    return f;
}

} // namespace

TBildBasis::TPlacement TBildBasis::Place(int32_t BitmapWidth, int32_t BitmapHeight, const TGPRectF &OutRect,
                                         TRectAlign HAlign, TRectAlign VAlign, bool Preview,
                                         bool ZeigeStreifen) const
{
    TPlacement p;
    // Keeps Fit from dividing by zero. The frame is then the whole rectangle and Source stays
    // empty.
    if (BitmapWidth <= 0 || BitmapHeight <= 0 || OutRect.Width <= 0 || OutRect.Height <= 0) {
        p.Frame = OutRect;
        return p;
    }
    // A preview shows the picture whole, but a strip picture overrides this too. Without
    // ZeigeStreifen it shows the middle crop of ppFullHeight instead of a single strip.
    TPicSize mode = Preview ? ppMaxSize : FPicSize;
    if (FStreifen)
        mode = ppFullHeight;
    const TFit f = Fit(mode, static_cast<float>(BitmapWidth), static_cast<float>(BitmapHeight), OutRect.Width,
                       OutRect.Height, ZeigeStreifen && FStreifen, FStreifenNr);
    p.Source = f.Source;
    p.Landscape = f.Landscape;
    p.Frame =
        f.WholeRect ? OutRect : AlignGpRectFIn(OutRect, TGPRectF{0, 0, f.Width, f.Height}, HAlign, VAlign);
    return p;
}

// Calculates the placement as Paint would, without drawing. Graphics may be null; it just tells
// the unit for the placeholder's text.
void TBildBasis::UpdatePicFrame(TMyGraphics *Graphics, const TGPRectF &OutRect, TRectAlign HAlign,
                                TRectAlign VAlign, bool Preview, bool ZeigeStreifen)
{
    std::shared_ptr<TGPBitmap> bitmap = SelectOutBitmap(false);
    if (!HasPixels(bitmap)) {
        if (SamplePictureMode)
            bitmap = SamplePicture(OutRect.Width > OutRect.Height);
        else
            bitmap = CreateMissingPictureBitmap(IntRect(OutRect),
                                                Graphics && Graphics->GetPageUnit() == UnitPixel, Preview);
    }
    const int32_t bw = bitmap ? static_cast<int32_t>(bitmap->GetWidth()) : 0;
    const int32_t bh = bitmap ? static_cast<int32_t>(bitmap->GetHeight()) : 0;
    const TPlacement p = Place(bw, bh, OutRect, HAlign, VAlign, Preview, ZeigeStreifen);
    std::lock_guard lock(FPlacementLock);
    FPicFrame = p.Frame;
    // Without a bitmap, source and orientation keep their last values; just the frame becomes the
    // whole rectangle.
    if (bw > 0 && bh > 0) {
        FPicRect = p.Source;
        FPicLandscape = p.Landscape;
    }
}

// Gives the centred destination for the current size mode, ignoring strips, frame and alignment.
// Of the stored placement it updates just the orientation. The result is empty without a picture.
TGPRectF TBildBasis::CalcPicRect(const TGPRectF &OutRect)
{
    const std::shared_ptr<TGPBitmap> bitmap = SelectOutBitmap(false);
    if (!HasPixels(bitmap) || OutRect.Width <= 0 || OutRect.Height <= 0)
        return TGPRectF{};
    const TFit f = Fit(FPicSize, static_cast<float>(bitmap->GetWidth()),
                       static_cast<float>(bitmap->GetHeight()), OutRect.Width, OutRect.Height, false, 0);
    {
        std::lock_guard lock(FPlacementLock);
        FPicLandscape = f.Landscape;
    }
    return CenterGpRectFIn(TGPRectF{0, 0, f.Width, f.Height}, OutRect);
}

void TBildBasis::Paint(TMyGraphics *Graphics, const TGPRectF &OutRect, bool Preview, bool ZeigeStreifen)
{
    Paint(Graphics, OutRect, raCenter, raCenter, 0.0f, Preview, ZeigeStreifen);
}

void TBildBasis::Paint(TMyGraphics *Graphics, const TGPRectF &OutRect, TRectAlign HAlign, TRectAlign VAlign,
                       float Angle, bool Preview, bool ZeigeStreifen)
{
    if (!Graphics)
        return;
    // Every bitmap drawn here is held by a reference of this call, so the other thread may clear
    // or replace the shared ones meanwhile.
    std::shared_ptr<TGPBitmap> bitmap = SelectOutBitmap(true);
    // Tells the vignetted copy from the plain rendering, which SelectOutBitmap returns when the
    // copy could not be made. A plain one needs no background below.
    const bool ownCopy = HasPixels(bitmap) && FVignette && bitmap == FBmpVignette.Get();
    if (!HasPixels(bitmap)) {
        if (SamplePictureMode)
            bitmap = SamplePicture(OutRect.Width > OutRect.Height);
        else if (FInLayout)
            bitmap =
                CreateMissingPictureBitmap(IntRect(OutRect), Graphics->GetPageUnit() == UnitPixel, Preview);
        else
            bitmap = nullptr;
    }
    // Fill and frame are still drawn when there is no bitmap. This return comes before the
    // rotation and before the placement is stored, so neither is affected.
    if (!HasPixels(bitmap)) {
        if (FFuellung)
            FillRect(Graphics, OutRect, GpColorFromTColor(FFuellFarbe));
        if (FRahmen)
            FrameRect(Graphics, Deflated(OutRect, FRahmenDicke / 2), FRahmenFarbe, FRahmenDicke);
        return;
    }

    const TPlacement p =
        Place(static_cast<int32_t>(bitmap->GetWidth()), static_cast<int32_t>(bitmap->GetHeight()), OutRect,
              HAlign, VAlign, Preview, ZeigeStreifen);
    {
        std::lock_guard lock(FPlacementLock);
        FPicFrame = p.Frame;
        FPicRect = p.Source;
        FPicLandscape = p.Landscape;
    }
    // Turns around the current origin of Graphics, not around the middle of the rectangle, and is
    // not undone here: the caller has to set the origin and restore the transform.
    if (Angle != 0)
        Graphics->RotateTransform(-Angle, MatrixOrderPrepend);
    // The picture reaches a little under the frame so that no gap shows: with thickness 10 it
    // starts 9 units in, while the frame, drawn later, covers 0 to 10.
    const TGPRectF dest = FRahmen ? Deflated(p.Frame, 0.9f * FRahmenDicke) : p.Frame;
    // The masked picture is partly see-through, so the vignette colour has to lie beneath it. With
    // vmHintergrund nothing is filled and whatever was drawn before shows through.
    if (FVignette && (ownCopy || SamplePictureMode) && FVignetteModus != vmHintergrund) {
        const ARGB background = FVignetteModus == vmWeiss     ? ARGB(0xFFFFFFFF)
                                : FVignetteModus == vmSchwarz ? ARGB(0xFF000000)
                                                              : FVignetteFarbe;
        FillRect(Graphics, dest, background);
    }
    Graphics->DrawImage(bitmap.get(), dest, p.Source.X, p.Source.Y, p.Source.Width, p.Source.Height,
                        UnitPixel);
    if (FRahmen)
        FrameRect(Graphics, Deflated(p.Frame, FRahmenDicke / 2), FRahmenFarbe, FRahmenDicke);
    // When memory is short the vignetted copy is not kept; the next drawing makes it again.
    if (FVignette && (LowMemoryMode || AvailPhysMemoryMB() <= 128))
        FBmpVignette.Clear();
}

void TBildBasis::CreateVignette(TGPBitmap &Bitmap) const
{
    const INT w = static_cast<INT>(Bitmap.GetWidth());
    const INT h = static_cast<INT>(Bitmap.GetHeight());
    if (w <= 0 || h <= 0)
        return;
    float hx = FVerlHorz;
    float vy = FVerlVert;
    // One common value gives equally wide margins on all sides by scaling the longer side's share.
    // With 0.25, a 100 × 200 picture gets hx 0.25 and vy 0.125, which is 25 pixels each.
    if (!FVerlAnders) {
        const float r = static_cast<float>(w) / static_cast<float>(h);
        hx = r < 1 ? FVerlGleich : FVerlGleich / r;
        vy = r < 1 ? FVerlGleich * r : FVerlGleich;
    }
    TGPBitmap mask(w, h, PixelFormat32bppARGB);
    {
        // The block ends the drawing on the mask before ApplyAlphaMask reads it.
        TGPGraphics graphics(&mask);
        GpBlendFillRect(&graphics, TGPRectF{0, 0, static_cast<REAL>(w), static_cast<REAL>(h)},
                        GpColorFromTColor(FColTransparenz ^ 0xFFFFFF),
                        GpColorFromTColor(FColDeckung ^ 0xFFFFFF), FVerlauf, true, 1 - hx, 1 - vy);
    }
    ApplyAlphaMask(&mask, &Bitmap);
}

// ---- Dialog previews ----

bool TBildBasis::PaintVorschauBildRect(QPaintDevice *Device, TGPBitmap *Bitmap, TGPRect &Rect,
                                       const TGPImageAttributes *Attributes)
{
    const TGPRect client{0, 0, Device->width(), Device->height()};
    // Rect has a usable value even without a bitmap: the whole device.
    Rect = client;
    TMyGraphics graphics(Device, false, true);
    if (!Bitmap || Bitmap->GetWidth() == 0 || Bitmap->GetHeight() == 0) {
        const TGPFont font(QStringLiteral("Arial"), 8.0f, FontStyleBold, UnitPoint);
        graphics.DrawString(QStringLiteral("Kein Bild verfügbar!"), &font, ARGB(0xFFFF0000),
                            TGPRectF{0, 0, static_cast<REAL>(client.Width), static_cast<REAL>(client.Height)},
                            StringAlignmentCenter, StringAlignmentCenter);
        return false;
    }
    const INT bw = static_cast<INT>(Bitmap->GetWidth());
    const INT bh = static_cast<INT>(Bitmap->GetHeight());
    // From here on Rect is the fitted picture, and the checkerboard fills just this part, to show
    // through transparent pixels.
    Rect = FitGpRectProportional(TGPRect{0, 0, bw, bh}, client);
    graphics.FillRectangle(GPCheckerBrush(), static_cast<REAL>(Rect.X), static_cast<REAL>(Rect.Y),
                           static_cast<REAL>(Rect.Width), static_cast<REAL>(Rect.Height));
    graphics.DrawImage(Bitmap, Rect, 0, 0, bw, bh, UnitPixel, Attributes);
    return true;
}

bool TBildBasis::PaintVorschauBild(QPaintDevice *Device, TGPBitmap *Bitmap,
                                   const TGPImageAttributes *Attributes, float &ScaleX, float &ScaleY)
{
    TGPRect rect{};
    const bool hasBitmap = PaintVorschauBildRect(Device, Bitmap, rect, Attributes);
    // The scales relate the whole device, not the fitted rectangle, to the bitmap: 400 × 200
    // pixels on a 200 × 200 device give 0.5 and 1. Without a bitmap, which may be null, both are
    // 1.
    ScaleX = hasBitmap ? static_cast<float>(Device->width()) / static_cast<float>(Bitmap->GetWidth()) : 1.0f;
    ScaleY =
        hasBitmap ? static_cast<float>(Device->height()) / static_cast<float>(Bitmap->GetHeight()) : 1.0f;
    return hasBitmap;
}

bool TBildBasis::PaintVorschauBild(QPaintDevice *Device, TGPBitmap *Bitmap,
                                   const TGPImageAttributes *Attributes)
{
    float sx = 1, sy = 1;
    return PaintVorschauBild(Device, Bitmap, Attributes, sx, sy);
}
