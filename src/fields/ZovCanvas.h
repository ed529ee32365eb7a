#pragma once

// A GDI drawing surface whose callers work in logical units (pixels, 0.1 mm or 0.01 mm). A
// drawing is rendered tile by tile into one 24-bit tile bitmap that never holds more than an
// eighth of the machine's physical memory; every coordinate is converted to pixels of the
// current tile and the call forwarded to the tile's canvas.
//
// Threads: main thread only.

#include "BlendFill.h"
#include "FeldRahmen.h"
#include "GdiDC.h"
#include "GdiPStuff.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

enum TMapMode : uint8_t { mmPixel, mmLoMetric, mmHiMetric };

// How FloodFill finds its area: the pixels of the colour given, or those up to a border of it.
enum TFillStyle : uint8_t { fsSurface, fsBorder };

// A GDI canvas with the path calls the surface forwards, and the state a platform canvas keeps
// besides the device context: its font with colour, text flags and copy mode.
class TMyCanvas : public GdiDC
{
public:
    using GdiDC::GdiDC;
    ~TMyCanvas();

    void BeginPath();
    void CloseFigure();
    void EndPath();
    // Lines from the current position through the points (logical coordinates of the canvas).
    void PolylineTo(const TPoint *Points, int Count);
    void StrokePath();
    // A cosmetic pen of the GDI style.
    void UsePen(int PenWidth, TColor PenColor, int PenStyle);
    // A geometric pen: PenWidth pixels, solid colour, the extended style's line style.
    void UsePen(int PenWidth, TColor PenColor, DWORD ExtStyle);

    // The font made PixelHeight high (negative: character height) and selected; its colour
    // becomes the text colour.
    void SetFont(const TFont &Font, TColor Color, int PixelHeight);
    const TFont &Font() const { return FFont; }
    TColor FontColor() const { return FFontColor; }

    // Text as the platform canvas draws it: the cell's background is the brush's colour unless
    // the brush is hollow. (X, Y) is the cell's top-left corner; TextFlags are ExtTextOut options.
    void TextOut(int X, int Y, const QString &Text);
    // The text clipped to Rect, which is first filled with the brush unless it is hollow.
    void TextRect(const TRect &Rect, int X, int Y, const QString &Text);
    // Size of the text's cell in the selected font.
    SIZE TextExtent(const QString &Text);
    // The brush's colour and style as background of the text drawn next.
    void UseBrushForText();

    // The bitmap at (X, Y) with the copy mode; stretched onto Rect.
    void Draw(int X, int Y, const GdiBitmap &Bitmap);
    void StretchDraw(const TRect &Rect, const GdiBitmap &Bitmap);
    // Source's pixels in SourceRect onto Dest, pixels of Color showing the brush instead.
    void BrushCopy(const TRect &Dest, const GdiBitmap &Source, const TRect &SourceRect, TColor Color);
    void FloodFill(int X, int Y, TColor Color, TFillStyle FillStyle);
    // Nothing is cached beside the device context, so there is nothing to give back.
    void Refresh() {}

    UINT TextFlags = 0;
    DWORD CopyMode = SRCCOPY;
    // Left to right.
    int CanvasOrientation = 0;

private:
    struct FontDeleter
    {
        void operator()(GdiFontObject *Font) const { DeleteObject(Font); }
    };
    TFont FFont;
    TColor FFontColor = 0;
    std::unique_ptr<GdiFontObject, FontDeleter> FFontHandle;
};

class TZovCanvas
{
public:
    explicit TZovCanvas(TMapMode MapMode);
    // With a tile buffer bound of its own instead of an eighth of physical memory.
    TZovCanvas(TMapMode MapMode, int64_t BufSize);
    ~TZovCanvas();
    TZovCanvas(const TZovCanvas &) = delete;
    TZovCanvas &operator=(const TZovCanvas &) = delete;

    // Starts a drawing of the size in units whose top-left unit point is (Left, Top);
    // Background clNone is white. A resolution of 0 or less, or a drawing without pixels,
    // leaves the surface idle.
    void BeginDraw(int32_t Width, int32_t Height, int32_t DPI, TColor Background);
    void BeginDraw(int32_t Left, int32_t Top, int32_t Width, int32_t Height, int32_t DPI, TColor Background);
    void BeginDraw(const TRect &OutRect, int32_t DPI, TColor Background);
    // Copies the finished tile onto Canvas (in the unit system OutMapMode) and moves to the
    // next tile; true while tiles remain.
    bool NextTile(GdiDC &Canvas, TMapMode OutMapMode, bool Flip, bool GrayScale);
    // Stretches the current tile onto the pixel rectangle of Canvas and returns to idle.
    void EndDraw(GdiDC &Canvas, const TRect &OutRect);
    void EndDraw();

    // Starts printing on Printer at the resolution the caller hands in (the printer's pixels per
    // inch), in units from the printer's own origin; Left and Top place only the clip rectangle.
    // Flip turns the printed drawing by 180 degrees within that rectangle.
    void BeginPrint(TMyCanvas &Printer, int32_t DPI, int32_t Width, int32_t Height, bool Flip);
    void BeginPrint(TMyCanvas &Printer, int32_t DPI, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                    bool Flip);
    void BeginPrint(TMyCanvas &Printer, int32_t DPI, const TRect &OutRect, bool Flip);
    void EndPrint();
    bool Flipped() const { return FFlipped; }

    bool HasHandle() const { return FOutCanvas != nullptr; }
    // Every output canvas here is a device context of its own.
    bool HandleAllocated() const { return FOutCanvas != nullptr; }
    bool DirectPrint() const { return FDirectPrint; }
    TMyCanvas *OutCanvas() const { return FOutCanvas; }
    int32_t OutDPI() const { return FOutDPI; }
    int64_t BufSize() const { return FBufSize; }
    int32_t TileWidth() const { return FTileWidth; }
    int32_t TileHeight() const { return FTileHeight; }
    int32_t TileSizeX() const { return FTileSizeX; }
    int32_t TileSizeY() const { return FTileSizeY; }
    int32_t HorzTiles() const { return FHorzTiles; }
    int32_t VertTiles() const { return FVertTiles; }
    int32_t TileCount() const { return FHorzTiles * FVertTiles; }
    int32_t TilePosX() const { return FTilePosX; }
    int32_t TilePosY() const { return FTilePosY; }
    int32_t TileLeft() const;
    int32_t TileTop() const;
    int32_t MaxPixelX() const { return FMaxPixelX; }
    int32_t MaxPixelY() const { return FMaxPixelY; }

    // A device pixel of the tile; clNone while idle.
    TColor Pixels(int32_t X, int32_t Y) const;
    void SetPixels(int32_t X, int32_t Y, TColor Color);

    // What the output canvas holds; while idle an empty rectangle, no handle, brush, pen or font,
    // the pen at (-1, -1) and 0 for the rest, and writing does nothing.
    TRect ClipRect() const;
    HDC Handle() const { return FOutCanvas; }
    int CanvasOrientation() const { return FOutCanvas ? FOutCanvas->CanvasOrientation : 0; }
    TPoint PenPos() const { return FOutCanvas ? FOutCanvas->CurrentPos : TPoint{-1, -1}; }
    void SetPenPos(const TPoint &P);
    UINT TextFlags() const { return FOutCanvas ? FOutCanvas->TextFlags : 0; }
    void SetTextFlags(UINT Flags);
    DWORD CopyMode() const { return FOutCanvas ? FOutCanvas->CopyMode : 0; }
    void SetCopyMode(DWORD Mode);
    GdiBrush *Brush() const { return FOutCanvas ? &FOutCanvas->Brush : nullptr; }
    GdiPen *Pen() const { return FOutCanvas ? &FOutCanvas->Pen : nullptr; }
    const TFont *Font() const;
    // The font with its height in pixels for the output resolution, Round(-|size x dpi / 72|);
    // Color becomes the text colour.
    void SetFont(const TFont &Font, TColor Color);
    // The font at another size in points (sizes of 0 or less, or absurdly large, are ignored).
    void ResizeFont(double NewSize);

    // Conversions, valid once a drawing has set the scale.
    int32_t UnitToPx(double U) const;
    void UnitToPx(std::vector<TPoint> &Points) const;
    int32_t PxToUnit(double Px) const;
    void PxToUnit(std::vector<TPoint> &Points) const;
    int32_t GetX(int32_t U) const;
    int32_t GetY(int32_t U) const;
    TPoint GetPt(const TPoint &P) const;
    TRect GetR(const TRect &R) const;
    TPoint GetLP(const TPoint &Pt) const;
    TRect GetLRect(const TRect &R) const;
    void LPtoDP(std::vector<TPoint> &Points) const;
    void DPtoLP(std::vector<TPoint> &Points) const;

    // The previous viewport origin; centres the drawing in the pixel rectangle.
    TPoint CenterTo(const TRect &OutRect);
    TPoint GetViewportOrg() const { return {FOutOffsetX, FOutOffsetY}; }
    TPoint SetViewportOrg(const TPoint &Origin);
    TPoint GetWindowOrg() const { return {FLogOffsetX, FLogOffsetY}; }
    TPoint SetWindowOrg(const TPoint &Origin);

    // Drawing in units; nothing while idle.
    void MoveTo(int32_t X, int32_t Y);
    void MoveTo(const TPoint &P) { MoveTo(P.X, P.Y); }
    void LineTo(int32_t X, int32_t Y);
    void LineTo(const TPoint &P) { LineTo(P.X, P.Y); }
    void Polyline(const std::vector<TPoint> &Points);
    void PolylineTo(const std::vector<TPoint> &Points);
    void Polygon(const std::vector<TPoint> &Points);
    void PolyBezierTo(const std::vector<TPoint> &Points);
    void PolyBezier(const std::vector<TPoint> &Points);
    void Rectangle(const TRect &R);
    void Rectangle(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) { Rectangle(TRect{X1, Y1, X2, Y2}); }
    void Ellipse(const TRect &R);
    void Ellipse(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) { Ellipse(TRect{X1, Y1, X2, Y2}); }
    void RoundRect(const TRect &R, int32_t WidthEllipse, int32_t HeightEllipse);
    void RoundRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom, int32_t WidthEllipse,
                   int32_t HeightEllipse)
    {
        RoundRect(TRect{Left, Top, Right, Bottom}, WidthEllipse, HeightEllipse);
    }
    void PolyPolygon(const std::vector<TPoint> &Points, const std::vector<int> &PolyCounts);
    void Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4);
    void Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4);
    void Chord(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
               int32_t Y4);
    void FrameRect(const TRect &R);
    void DrawFocusRect(const TRect &R);
    void FloodFill(int32_t X, int32_t Y, TColor Color, TFillStyle FillStyle);
    // With the current brush.
    void FillRect(const TRect &R);
    void FillRect(const TRect &R, TColor Color);
    // Alpha 255 fills; any other alpha blends the colour into the tile's pixels.
    void FillRect(const TRect &R, TColor Color, uint8_t Alpha);
    // The closed outline of R turned by Angle degrees about its centre.
    void RotatedRectangle(const TRect &R, double Angle);
    void BeginPath();
    void CloseFigure();
    void EndPath();
    void StrokePath();
    // Pen widths are lengths in units.
    void UsePen(int32_t PenWidth, TColor PenColor, int PenStyle);
    void UsePen(int32_t PenWidth, TColor PenColor, DWORD ExtStyle);

    void TextOut(int32_t X, int32_t Y, const QString &Text);
    void TextRect(const TRect &R, int32_t X, int32_t Y, const QString &Text);
    // Options are those of ExtTextOut; R may be absent.
    BOOL ExtTextOut(int32_t X, int32_t Y, UINT Options, const TRect *R, const QString &Text);
    // The text's cell in units.
    SIZE TextExtent(const QString &Text);
    int32_t TextHeight(const QString &Text);
    int32_t TextWidth(const QString &Text);
    // DrawText with the format's flags in TxtRect (units), which carries a calculated rectangle
    // back; the answer is the text's height in units.
    int32_t DrawText(const QString &Text, TRect &TxtRect, UINT Format);
    // Texts side by side on one line, each in its font (a missing font keeps the one before),
    // justified in OutRect: horizontally 0 left, 1 right, 2 centred; vertically 0 top, 1 centred,
    // 2 bottom.
    void DrawMultiFontText(const TRect &OutRect, const std::vector<QString> &Texte,
                           const std::vector<TFont> &Fonts, int HorzJustify, int VertJustify);

    // Source coordinates are converted with this surface's scale too.
    BOOL StretchBlt(const TRect &Dest, const GdiDC &Source, const TRect &Src, DWORD Rop);
    BOOL StretchBlt(int32_t X, int32_t Y, int32_t Width, int32_t Height, const GdiDC &Source, int32_t XSrc,
                    int32_t YSrc, int32_t SrcWidth, int32_t SrcHeight, DWORD Rop);
    // Only the destination is converted; white mask pixels keep what the output shows.
    BOOL TransparentStretchBlt(int32_t DstX, int32_t DstY, int32_t DstW, int32_t DstH, const GdiDC &Source,
                               int32_t SrcX, int32_t SrcY, int32_t SrcW, int32_t SrcH, const GdiDC &Mask,
                               int32_t MaskX, int32_t MaskY);
    BOOL TransparentStretchBlt(const TRect &DstRect, const GdiDC &Source, const TRect &SrcRect,
                               const GdiDC &Mask, int32_t MaskX, int32_t MaskY);
    // The whole bitmap stretched onto the rectangle.
    void StretchDraw(const TRect &R, GdiBitmap &Bitmap);
    // The bitmap unscaled with its top-left corner at (X, Y).
    void Draw(int32_t X, int32_t Y, const GdiBitmap &Bitmap);
    // Only Dest is converted; pixels of Color show the brush.
    void BrushCopy(const TRect &Dest, const GdiBitmap &Bitmap, const TRect &Source, TColor Color);
    void Refresh();
    // Only Dest is converted; Src is in pixels of the source.
    void CopyRect(const TRect &Dest, const GdiDC &Source, const TRect &Src);
    // A 24-bit bitmap the size of R in pixels; with WithBackground it holds the pixels under R.
    std::unique_ptr<GdiBitmap> CreateBitmap(const TRect &R, bool WithBackground);
    // The bitmap tiled as a 96-dpi picture from the top-left corner of OutRect, inside Rgn
    // (device pixels of the tile) or the rectangle alone.
    void BitmapFill(const GdiRegion &Rgn, const TRect &OutRect, GdiBitmap &Bitmap);
    void BitmapFill(const TRect &OutRect, GdiBitmap &Bitmap);
    // Inside the polygon (units, winding).
    void BitmapFill(const std::vector<TPoint> &Points, const TRect &OutRect, GdiBitmap &Bitmap);

    // DstRect in pixels of the output. With UseTransparent the bitmap is stretched into DstRect
    // leaving out its transparent colour (clNone: colour 1, practically none; clDefault: its
    // bottom-left pixel); without, it is copied unscaled to DstRect's top-left corner.
    void DrawTransparentBitmap(const TRect &DstRect, GdiBitmap &Bitmap, bool UseTransparent,
                               TColor TransColor);
    // SrcBitmap turned by RotAngle degrees (clockwise on the screen) about DstCenter (units), or the
    // centre of OutRect; the corners outside the turned picture are clipped away. Transparency as
    // DrawTransparentBitmap, clDefault taking SrcBitmap's bottom-left pixel.
    void DrawRotateBitmap(const TPoint &DstCenter, const GdiBitmap &SrcBitmap, double RotAngle,
                          bool UseTransparent, TColor TransColor);
    void DrawRotateBitmap(const TRect &OutRect, const GdiBitmap &SrcBitmap, double RotAngle,
                          bool UseTransparent, TColor TransColor);
    // With a mask turned alike: black mask pixels show the picture, white ones what was there.
    void DrawRotateBitmap(const TPoint &DstCenter, const GdiBitmap &SrcBitmap, const GdiBitmap &MskBitmap,
                          double RotAngle);
    void DrawRotateBitmap(const TRect &OutRect, const GdiBitmap &SrcBitmap, const GdiBitmap &MskBitmap,
                          double RotAngle);

    // Two-colour blends across FRect (units) inside a region (device pixels of the output), a
    // rectangle or a polygon (units).
    void BlendFillRgn(const GdiRegion &Rgn, const TRect &FRect, TColor Color1, TColor Color2,
                      TBlendFillType FillType, uint8_t ColBands, uint8_t Faktor);
    void BlendFillRgn(const GdiRegion &Rgn, const TRect &FRect, const TColorInfo &ColorInfo, uint8_t ColBands,
                      uint8_t Faktor);
    void BlendFillRect(const TRect &SRect, const TRect &FRect, TColor Color1, TColor Color2,
                       TBlendFillType FillType, uint8_t ColBands, uint8_t Faktor);
    void BlendFillRect(const TRect &SRect, const TRect &FRect, const TColorInfo &ColorInfo, uint8_t ColBands,
                       uint8_t Faktor);
    void BlendFillPolygon(const std::vector<TPoint> &SPoly, const TRect &FRect, TColor Color1, TColor Color2,
                          TBlendFillType FillType, uint8_t ColBands, uint8_t Faktor);
    void BlendFillPolygon(const std::vector<TPoint> &SPoly, const TRect &FRect, const TColorInfo &ColorInfo,
                          uint8_t ColBands, uint8_t Faktor);

    // Selects a font made from Font at the output's resolution, turned by Angle (tenths of a
    // degree; turned on by 180 degrees while printing flipped), and takes its colour for text;
    // answers the font selected before, nil while idle.
    HFONT SetRotationFont(const TFont &Font, TColor FontColor, int32_t Angle);
    // Selects OldFont again and deletes the turned font; text takes the output font's colour again.
    void RestoreNormalFont(HFONT OldFont);

    // Clip stack, in device pixels of the tile.
    void SaveClipRgn();
    void RestoreClipRgn();
    void ClearClipRgns();
    // Region kind; NULLREGION while idle.
    int IntersectClipRect(const TRect &R);
    // The clip intersected with R turned by -Angle degrees about its centre.
    int IntersectClipRect(const TRect &R, double Angle);
    // Regions in device pixels of the tile; none while idle.
    std::unique_ptr<GdiRegion> CreateRectRgnIndirect(const TRect &R) const;
    std::unique_ptr<GdiRegion> CreateEllipticRgnIndirect(const TRect &R) const;
    std::unique_ptr<GdiRegion> CreatePolygonRgn(const std::vector<TPoint> &Points, int FillMode) const;
    std::unique_ptr<GdiRegion> CreateEllipticRgn(int32_t Left, int32_t Top, int32_t Right,
                                                 int32_t Bottom) const;
    // Corner ellipse sizes are lengths.
    std::unique_ptr<GdiRegion> CreateRoundRectRgn(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                                                  int32_t WidthEllipse, int32_t HeightEllipse) const
    {
        return CreateRoundRectRgn(TRect{Left, Top, Right, Bottom}, WidthEllipse, HeightEllipse);
    }
    std::unique_ptr<GdiRegion> CreateRoundRectRgn(const TRect &R, int32_t WidthEllipse,
                                                  int32_t HeightEllipse) const;
    std::unique_ptr<GdiRegion> CreatePolyPolygonRgn(const std::vector<TPoint> &Points,
                                                    const std::vector<int> &PolyCounts, int FillMode) const;
    // Intersects the clip with the region and frees it, also while idle.
    int IntersectClipRgn(std::unique_ptr<GdiRegion> Rgn);
    size_t SavedClipCount() const { return FClipRgns.size(); }

private:
    void SetScale(int32_t DPI);
    int32_t FontPixelHeight(const TFont &Font) const;
    // Draws through a clip narrowed to the polygon (device pixels), restoring the clip afterwards.
    void ClippedToPolygon(const std::vector<TPoint> &Polygon, const std::function<void()> &Paint);
    void SizeTiles();
    void ClearTile(TColor Color);

    std::unique_ptr<GdiBitmap> FBitmap;
    std::unique_ptr<TMyCanvas> FTileCanvas;
    int64_t FBufSize = 0;
    bool FDirectPrint = false;
    bool FFlipped = false;
    int32_t FTileWidth = 0, FTileHeight = 0;
    int32_t FTileSizeX = 0, FTileSizeY = 0;
    int32_t FTilePosX = 0, FTilePosY = 0;
    int32_t FHorzTiles = 0, FVertTiles = 0;
    TMyCanvas *FOutCanvas = nullptr;
    TMapMode FMapMode = mmPixel;
    // The printer canvas's mapping as BeginPrint found it.
    SIZE FExtSize{1, 1};
    TPoint FOrgPoint{0, 0};
    int FPrintMapMode = MM_TEXT;
    SIZE FPrintWindowExt{1, 1};
    std::optional<QRegion> FPrintClip;
    std::vector<std::unique_ptr<GdiRegion>> FClipRgns;
    int32_t FOutDPI = 0;
    double FUnitToPx = 1, FPxToUnit = 1, FFSToPx = 1;
    int32_t FMaxWidth = 0, FMaxHeight = 0;
    int32_t FMaxPixelX = 0, FMaxPixelY = 0;
    int32_t FLogOffsetX = 0, FLogOffsetY = 0;
    int32_t FOutOffsetX = 0, FOutOffsetY = 0;
};

// The corners of R turned by Angle degrees about its centre, from the top-left corner clockwise;
// Closed repeats the first corner.
std::vector<TPoint> RotatedCorners(const TRect &R, double Angle, bool Closed);

// The frame editor's preview of one ring's top edge along Rc (units) on the surface's canvas.
void PaintRahmenMuster(TZovCanvas &Canvas, const TRect &Rc, const TRMusterInfo &Ring);
