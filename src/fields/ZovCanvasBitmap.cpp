/*
 * Draws turned pictures, blend fills and transparent copies on the canvas behind TZovCanvas.
 * Positions arrive in the canvas's units, are converted to pixels by GetPt, GetR, GetX, GetY or
 * LPtoDP, and go on to free functions or to FOutCanvas. The rotating methods build the turned
 * picture in memory first and then paint it through ClippedToPolygon, so the corners of its
 * bounding box leave the output alone. Without FOutCanvas the drawing methods do nothing, and
 * those with a result return 0.
 */
#include "ZovCanvas.h"

#include "BmpStuff.h"
#include "Colors.h"
#include "GdiPBlendFill.h"

#include <cmath>

namespace {

// A rectangle of the size centred on P (half sizes rounded down).
TRect Centred(const TPoint &P, int W, int H)
{
    // The right and bottom edges are derived from the left and top ones, so the size stays exact
    // for odd values: P.X = 10 and W = 5 give 8 to 13, W = 4 gives 8 to 12.
    const int Left = P.X - W / 2, Top = P.Y - H / 2;
    return {Left, Top, Left + W, Top + H};
}

} // namespace

// Runs Paint with the output clipped to the polygon and puts the former clip back afterwards. The
// polygon is in the output's own coordinates, and the caller must have checked FOutCanvas. If no
// region can be made from the path, Paint is not called at all.
void TZovCanvas::ClippedToPolygon(const std::vector<TPoint> &Polygon, const std::function<void()> &Paint)
{
    const std::optional<QRegion> Saved = FOutCanvas->Clip;
    // Through a path, so the output's own mapping (a printer's) places the polygon.
    ::BeginPath(*FOutCanvas);
    ::Polygon(*FOutCanvas, Polygon.data(), int(Polygon.size()));
    ::EndPath(*FOutCanvas);
    GdiRegion Rgn;
    // PathToRegion fills the path by the mode set at that moment, so the mode has to be in place
    // before the call.
    const int OldMode = SetPolyFillMode(*FOutCanvas, WINDING);
    if (PathToRegion(*FOutCanvas, Rgn)) {
        // RGN_AND narrows the clip that is already set; replacing it would let the picture show
        // outside an area the caller has clipped to.
        ExtSelectClipRgn(*FOutCanvas, &Rgn, RGN_AND);
        Paint();
    }
    SetPolyFillMode(*FOutCanvas, OldMode);
    FOutCanvas->Clip = Saved;
}

// Turns the picture about its centre and paints it unscaled around DstCenter. An infinite or NaN
// angle is refused, because no size could be worked out from it.
void TZovCanvas::DrawRotateBitmap(const TPoint &DstCenter, const GdiBitmap &SrcBitmap, double RotAngle,
                                  bool UseTransparent, TColor TransColor)
{
    if (!FOutCanvas || SrcBitmap.Empty() || !std::isfinite(RotAngle))
        return;
    const TPoint P = GetPt(DstCenter);
    GdiBitmap Turned;
    // Turned first gets the size the turned picture needs, and only then does RotateBitmap fill
    // it; an empty result means there is nothing to paint.
    SizeRotatedBitmap(SrcBitmap, Turned, RotAngle);
    if (Turned.Empty())
        return;
    RotateBitmap(SrcBitmap, Turned, RotAngle);
    const TRect Dst = Centred(P, Turned.Width(), Turned.Height());
    // The default colour is the source's bottom-left pixel, not one of the turned corners.
    const TColor Key = TransColor == clDefault ? SrcBitmap.Pixel(0, SrcBitmap.Height() - 1) : TransColor;
    // The outline starts from the unturned size and is then turned, so it follows the picture's
    // real edges, while Dst covers the larger upright box around them. The clip therefore keeps
    // the box's corners off the output even when UseTransparent is false.
    const std::vector<TPoint> Outline =
        RotatedCorners(Centred(P, SrcBitmap.Width(), SrcBitmap.Height()), RotAngle, false);
    ClippedToPolygon(Outline, [&] { DrawTransparentBitmap(Dst, Turned, UseTransparent, Key); });
}

void TZovCanvas::DrawRotateBitmap(const TRect &OutRect, const GdiBitmap &SrcBitmap, double RotAngle,
                                  bool UseTransparent, TColor TransColor)
{
    // The sum is formed in 64 bits because two large edges can exceed int32: 2000000000 and
    // 2100000000 add up to 4100000000, yet their middle, 2050000000, fits again.
    const TPoint Centre{int32_t((int64_t(OutRect.Left) + OutRect.Right) / 2),
                        int32_t((int64_t(OutRect.Top) + OutRect.Bottom) / 2)};
    // The rectangle supplies just the centre, still in units; the picture is not scaled to fit it.
    // The called overload does the conversion and the checks.
    DrawRotateBitmap(Centre, SrcBitmap, RotAngle, UseTransparent, TransColor);
}

// Paints the turned picture through a mask that is turned by the same angle. The mixing happens in
// memory: the output is copied, blended with the picture and written back under the clip.
void TZovCanvas::DrawRotateBitmap(const TPoint &DstCenter, const GdiBitmap &SrcBitmap,
                                  const GdiBitmap &MskBitmap, double RotAngle)
{
    if (!FOutCanvas || SrcBitmap.Empty() || MskBitmap.Empty() || !std::isfinite(RotAngle))
        return;
    const TPoint P = GetPt(DstCenter);
    GdiBitmap Turned, TurnedMask;
    SizeRotatedBitmap(SrcBitmap, Turned, RotAngle);
    SizeRotatedBitmap(MskBitmap, TurnedMask, RotAngle);
    if (Turned.Empty() || TurnedMask.Empty())
        return;
    RotateBitmap(SrcBitmap, Turned, RotAngle);
    // What the turned mask does not cover keeps the background.
    TurnedMask.SetTransparentColor(0x00FFFFFF);
    RotateBitmap(MskBitmap, TurnedMask, RotAngle);
    const TRect Dst = Centred(P, Turned.Width(), Turned.Height());
    // The snapshots are taken at the very pixels they go back to; a way through units could move
    // them by a pixel.
    GdiBitmap Background(Turned.Width(), Turned.Height(), 24), Mixed(Turned.Width(), Turned.Height(), 24);
    // Both bitmaps start as the same copy of the output. Background is the input for blending and
    // Mixed receives the result, so a pixel that blending does not write goes back as it was. The
    // device context lives for one pass, so it is gone before the bitmaps are blended.
    for (GdiBitmap *Shot : {&Background, &Mixed}) {
        GdiDC To(*Shot);
        BitBlt(To, 0, 0, Shot->Width(), Shot->Height(), *FOutCanvas, Dst.Left, Dst.Top, SRCCOPY);
    }
    BlendBitmapsByMask(Turned, Background, Mixed, TurnedMask);
    const std::vector<TPoint> Outline =
        RotatedCorners(Centred(P, SrcBitmap.Width(), SrcBitmap.Height()), RotAngle, false);
    // Mixed covers the whole upright box, but the clip lets only the part inside the turned
    // outline reach the output.
    ClippedToPolygon(Outline, [&] {
        const GdiDC From(Mixed);
        BitBlt(*FOutCanvas, Dst.Left, Dst.Top, Mixed.Width(), Mixed.Height(), From, 0, 0, SRCCOPY);
    });
}

void TZovCanvas::DrawRotateBitmap(const TRect &OutRect, const GdiBitmap &SrcBitmap,
                                  const GdiBitmap &MskBitmap, double RotAngle)
{
    const TPoint Centre{int32_t((int64_t(OutRect.Left) + OutRect.Right) / 2),
                        int32_t((int64_t(OutRect.Top) + OutRect.Bottom) / 2)};
    DrawRotateBitmap(Centre, SrcBitmap, MskBitmap, RotAngle);
}

// Only FRect is converted to pixels here. The region is handed on as it stands, so it has to be in
// the output's coordinates already.
void TZovCanvas::BlendFillRgn(const GdiRegion &Rgn, const TRect &FRect, TColor Color1, TColor Color2,
                              TBlendFillType FillType, uint8_t ColBands, uint8_t Faktor)
{
    if (FOutCanvas)
        PaintBlendFill(*FOutCanvas, Rgn, GetR(FRect), Color1, Color2, FillType, ColBands, Faktor);
}

void TZovCanvas::BlendFillRgn(const GdiRegion &Rgn, const TRect &FRect, const TColorInfo &ColorInfo,
                              uint8_t ColBands, uint8_t Faktor)
{
    if (FOutCanvas)
        PaintBlendFill(*FOutCanvas, Rgn, GetR(FRect), ColorInfo, ColBands, Faktor);
}

void TZovCanvas::BlendFillRect(const TRect &SRect, const TRect &FRect, TColor Color1, TColor Color2,
                               TBlendFillType FillType, uint8_t ColBands, uint8_t Faktor)
{
    if (FOutCanvas)
        PaintBlendFillRect(*FOutCanvas, GetR(SRect), GetR(FRect), Color1, Color2, FillType, ColBands, Faktor);
}

void TZovCanvas::BlendFillRect(const TRect &SRect, const TRect &FRect, const TColorInfo &ColorInfo,
                               uint8_t ColBands, uint8_t Faktor)
{
    if (FOutCanvas)
        PaintBlendFillRect(*FOutCanvas, GetR(SRect), GetR(FRect), ColorInfo, ColBands, Faktor);
}

void TZovCanvas::BlendFillPolygon(const std::vector<TPoint> &SPoly, const TRect &FRect, TColor Color1,
                                  TColor Color2, TBlendFillType FillType, uint8_t ColBands, uint8_t Faktor)
{
    if (!FOutCanvas)
        return;
    // LPtoDP converts the points in place, so it works on a copy and the caller's polygon stays in
    // units.
    std::vector<TPoint> p = SPoly;
    LPtoDP(p);
    PaintBlendFillPolygon(*FOutCanvas, p, GetR(FRect), Color1, Color2, FillType, ColBands, Faktor);
}

void TZovCanvas::BlendFillPolygon(const std::vector<TPoint> &SPoly, const TRect &FRect,
                                  const TColorInfo &ColorInfo, uint8_t ColBands, uint8_t Faktor)
{
    if (!FOutCanvas)
        return;
    std::vector<TPoint> p = SPoly;
    LPtoDP(p);
    PaintBlendFillPolygon(*FOutCanvas, p, GetR(FRect), ColorInfo, ColBands, Faktor);
}

BOOL TZovCanvas::TransparentStretchBlt(int32_t DstX, int32_t DstY, int32_t DstW, int32_t DstH,
                                       const GdiDC &Source, int32_t SrcX, int32_t SrcY, int32_t SrcW,
                                       int32_t SrcH, const GdiDC &Mask, int32_t MaskX, int32_t MaskY)
{
    if (!FOutCanvas)
        return 0;
    // The leading :: selects the free function; without it the name would be looked up in this
    // class. Only the destination is converted, while the source and mask values remain pixels of
    // their own device contexts.
    return ::TransparentStretchBlt(*FOutCanvas, GetX(DstX), GetY(DstY), UnitToPx(DstW), UnitToPx(DstH),
                                   Source, SrcX, SrcY, SrcW, SrcH, Mask, MaskX, MaskY);
}

BOOL TZovCanvas::TransparentStretchBlt(const TRect &DstRect, const GdiDC &Source, const TRect &SrcRect,
                                       const GdiDC &Mask, int32_t MaskX, int32_t MaskY)
{
    if (!FOutCanvas)
        return 0;
    // Width and height are taken from the converted rectangle, not converted on their own as in
    // the overload above.
    const TRect d = GetR(DstRect);
    return ::TransparentStretchBlt(*FOutCanvas, d.Left, d.Top, d.Width(), d.Height(), Source, SrcRect.Left,
                                   SrcRect.Top, SrcRect.Width(), SrcRect.Height(), Mask, MaskX, MaskY);
}

void TZovCanvas::Draw(int32_t X, int32_t Y, const GdiBitmap &Bitmap)
{
    // Only the position is converted: TMyCanvas::Draw copies the bitmap pixel for pixel, so its
    // size on the output does not follow the units.
    if (FOutCanvas)
        FOutCanvas->Draw(GetX(X), GetY(Y), Bitmap);
}

void TZovCanvas::BrushCopy(const TRect &Dest, const GdiBitmap &Bitmap, const TRect &Source, TColor Color)
{
    // Source counts in pixels of the bitmap and stays unconverted. Where the bitmap has the given
    // colour, the brush shows, since TMyCanvas::BrushCopy fills Dest first.
    if (FOutCanvas)
        FOutCanvas->BrushCopy(GetR(Dest), Bitmap, Source, Color);
}
