#pragma once

// A GDI drawing surface whose callers work in logical units (pixels, 0.1 mm or 0.01 mm). A
// drawing is rendered tile by tile into one 24-bit tile bitmap that never holds more than an
// eighth of the machine's physical memory; every coordinate is converted to pixels of the
// current tile and the call forwarded to the tile's canvas.
//
// Threads: main thread only.

#include "FeldRahmen.h"
#include "GdiDC.h"
#include "GdiPStuff.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

enum TMapMode : uint8_t { mmPixel, mmLoMetric, mmHiMetric };

// A GDI canvas with the path calls the surface forwards.
class TMyCanvas : public GdiDC
{
public:
    using GdiDC::GdiDC;

    void BeginPath();
    void CloseFigure();
    void EndPath();
    // Lines from the current position through the points (device coordinates of the canvas).
    void PolylineTo(const TPoint *Points, int Count);
    void StrokePath();
    // A cosmetic pen of the GDI style.
    void UsePen(int PenWidth, TColor PenColor, int PenStyle);
    // A geometric pen: PenWidth pixels, solid colour, the extended style's line style.
    void UsePen(int PenWidth, TColor PenColor, DWORD ExtStyle);

    // The text's glyphs in the selected font filled with TextColor; (X, Y) is the cell's
    // top-left corner.
    void TextOut(int X, int Y, const QString &Text);
    // Size of the text's cell in the selected font.
    SIZE TextExtent(const QString &Text);

    // Colour of text drawn on the canvas.
    TColor TextColor = 0;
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
    void LineTo(int32_t X, int32_t Y);
    void Polyline(const std::vector<TPoint> &Points);
    void PolylineTo(const std::vector<TPoint> &Points);
    void Polygon(const std::vector<TPoint> &Points);
    void PolyBezierTo(const std::vector<TPoint> &Points);
    void Rectangle(const TRect &R);
    void Ellipse(const TRect &R);
    void RoundRect(const TRect &R, int32_t WidthEllipse, int32_t HeightEllipse);
    void PolyPolygon(const std::vector<TPoint> &Points, const std::vector<int> &PolyCounts);
    void Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4);
    void Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4, int32_t Y4);
    void FrameRect(const TRect &R);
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
    // The text's cell in units.
    SIZE TextExtent(const QString &Text);
    // Texts side by side on one line, each in its font (a missing font keeps the one before),
    // justified in OutRect: horizontally 0 left, 1 right, 2 centred; vertically 0 top, 1 centred,
    // 2 bottom.
    void DrawMultiFontText(const TRect &OutRect, const std::vector<QString> &Texte,
                           const std::vector<TFont> &Fonts, int HorzJustify, int VertJustify);

    // Source coordinates are converted with this surface's scale too.
    BOOL StretchBlt(const TRect &Dest, const GdiDC &Source, const TRect &Src, DWORD Rop);
    // The whole bitmap stretched onto the rectangle.
    void StretchDraw(const TRect &R, GdiBitmap &Bitmap);
    // Only Dest is converted; Src is in pixels of the source.
    void CopyRect(const TRect &Dest, const GdiDC &Source, const TRect &Src);
    // A 24-bit bitmap the size of R in pixels; with WithBackground it holds the pixels under R.
    std::unique_ptr<GdiBitmap> CreateBitmap(const TRect &R, bool WithBackground);
    // The bitmap tiled as a 96-dpi picture from the top-left corner of OutRect, inside Rgn
    // (device pixels of the tile) or the rectangle alone.
    void BitmapFill(const GdiRegion &Rgn, const TRect &OutRect, GdiBitmap &Bitmap);
    void BitmapFill(const TRect &OutRect, GdiBitmap &Bitmap);

    // DstRect in pixels of the output. With UseTransparent the bitmap is stretched into DstRect
    // leaving out its transparent colour (clNone: colour 1, practically none; clDefault: its
    // bottom-left pixel); without, it is copied unscaled to DstRect's top-left corner.
    void DrawTransparentBitmap(const TRect &DstRect, GdiBitmap &Bitmap, bool UseTransparent,
                               TColor TransColor);

    // Selects a font made from Font turned by Angle (tenths of a degree; turned on by 180 degrees
    // while printing flipped) and takes its colour for text; answers the font selected before,
    // nil while idle.
    HFONT SetRotationFont(const TFont &Font, TColor FontColor, int32_t Angle);
    // Selects OldFont again and deletes the turned font; text takes the colour given.
    void RestoreNormalFont(HFONT OldFont, TColor NormalColor);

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
    std::unique_ptr<GdiRegion> CreateRoundRectRgn(const TRect &R, int32_t WidthEllipse,
                                                  int32_t HeightEllipse) const;
    std::unique_ptr<GdiRegion> CreatePolyPolygonRgn(const std::vector<TPoint> &Points,
                                                    const std::vector<int> &PolyCounts, int FillMode) const;
    // Intersects the clip with the region and frees it, also while idle.
    int IntersectClipRgn(std::unique_ptr<GdiRegion> Rgn);
    size_t SavedClipCount() const { return FClipRgns.size(); }

private:
    void SetScale(int32_t DPI);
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
