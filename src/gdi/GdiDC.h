#pragma once

// Device contexts of our small GDI layer: a context draws into a GdiBitmap or a QImage with the
// documented GDI calls, their names, parameters and pixel rules. No antialiasing anywhere:
// - Filled figures cover the pixels whose centres lie inside them (GdiRasterize.h), so FillRect
//   and PatBlt of (0, 0, 4, 4) cover pixels 0..3 and leave out the right and bottom edge.
// - Rectangle, Ellipse and RoundRect draw their outline inside the bounding rectangle with a
//   one-pixel pen; with the null pen the filled figure is one pixel smaller in width and height,
//   as GDI draws it.
// - LineTo draws from the current position up to, not including, the end point.
// - On a 32-bit bitmap every painted pixel gets alpha 0, as GDI leaves it; on a QImage painted
//   pixels are opaque.
// Logical coordinates go through the mapping mode (MM_TEXT, MM_ISOTROPIC, MM_ANISOTROPIC) and
// are rounded to the nearest pixel; clip regions are kept in device pixels. Brushes and pens are
// plain values that the context copies when they are selected, so nothing ever dangles.

#include "GdiBitmap.h"
#include "GdiFont.h"
#include "GdiRegion.h"

#include <QImage>
#include <QPainterPath>

#include <functional>
#include <optional>

constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

constexpr int PS_SOLID = 0;
constexpr int PS_NULL = 5;
constexpr int PS_INSIDEFRAME = 6;

// Extended pens: style, end caps, joins and type packed into one value.
constexpr DWORD PS_STYLE_MASK = 0x0000000F;
constexpr DWORD PS_ENDCAP_ROUND = 0x00000000;
constexpr DWORD PS_ENDCAP_SQUARE = 0x00000100;
constexpr DWORD PS_ENDCAP_FLAT = 0x00000200;
constexpr DWORD PS_ENDCAP_MASK = 0x00000F00;
constexpr DWORD PS_JOIN_ROUND = 0x00000000;
constexpr DWORD PS_JOIN_BEVEL = 0x00001000;
constexpr DWORD PS_JOIN_MITER = 0x00002000;
constexpr DWORD PS_JOIN_MASK = 0x0000F000;
constexpr DWORD PS_COSMETIC = 0x00000000;
constexpr DWORD PS_GEOMETRIC = 0x00010000;
constexpr DWORD PS_TYPE_MASK = 0x000F0000;

constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;
constexpr UINT BS_HOLLOW = BS_NULL;

struct LOGBRUSH
{
    UINT lbStyle = BS_SOLID;
    TColor lbColor = 0;
    uintptr_t lbHatch = 0;
};

// Background of text cells.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// ExtTextOut options.
constexpr UINT ETO_OPAQUE = 0x0002;
constexpr UINT ETO_CLIPPED = 0x0004;

// DrawText formats.
constexpr UINT DT_TOP = 0x00000000;
constexpr UINT DT_LEFT = 0x00000000;
constexpr UINT DT_CENTER = 0x00000001;
constexpr UINT DT_RIGHT = 0x00000002;
constexpr UINT DT_VCENTER = 0x00000004;
constexpr UINT DT_BOTTOM = 0x00000008;
constexpr UINT DT_WORDBREAK = 0x00000010;
constexpr UINT DT_SINGLELINE = 0x00000020;
constexpr UINT DT_EXPANDTABS = 0x00000040;
constexpr UINT DT_NOCLIP = 0x00000100;
constexpr UINT DT_EXTERNALLEADING = 0x00000200;
constexpr UINT DT_CALCRECT = 0x00000400;
constexpr UINT DT_NOPREFIX = 0x00000800;

// Flood fills.
constexpr UINT FLOODFILLBORDER = 0;
constexpr UINT FLOODFILLSURFACE = 1;

constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;

struct GdiBrush
{
    bool Hollow = false;
    TColor Color = 0x00FFFFFF;
};

struct GdiPen
{
    int Style = PS_SOLID;
    int Width = 1;
    TColor Color = 0;
    // Lines wider than one pixel end and meet as these say (round unless an extended pen
    // asks otherwise).
    DWORD EndCap = PS_ENDCAP_ROUND;
    DWORD Join = PS_JOIN_ROUND;
};

// System colours are resolved and the top byte dropped, as GDI takes a COLORREF.
GdiBrush CreateSolidBrush(TColor Color);
GdiPen CreatePen(int Style, int Width, TColor Color);
// Geometric pens are Width logical units wide in the brush's solid colour (a null brush gives
// the null pen), with the end caps and joins of the style; cosmetic ones are one pixel wide.
// Hatched and pattern brushes draw in their colour; user dash patterns are not offered (a
// count above 0 answers the null pen).
GdiPen ExtCreatePen(DWORD PenStyle, DWORD Width, const LOGBRUSH *Brush, DWORD StyleCount, const DWORD *Style);
GdiBrush GetStockBrush(int Index);
GdiPen GetStockPen(int Index);

// The context's state is plain data that the calls below read and change; the target's pixel
// memory is reached through DeviceRow. Fonts and resolution come from GdiDeviceContext, so a
// GdiDC also serves the font calls of GdiFont.h.
class GdiDC : public GdiDeviceContext
{
public:
    // The bitmap must outlive the context; its size may change meanwhile.
    explicit GdiDC(GdiBitmap &Bitmap);
    // The image must outlive the context. Formats other than 32-bit RGB/ARGB and 24-bit
    // RGB/BGR are converted in place first.
    explicit GdiDC(QImage &Image);
    GdiDC(const GdiDC &) = delete;
    GdiDC &operator=(const GdiDC &) = delete;

    int Width() const;
    int Height() const;
    // Row y of the target from the top, null outside.
    uint8_t *DeviceRow(int Y);
    int BytesPerPixel() const { return FBytesPerPixel; }
    // 0x00BBGGRR of a device pixel (0 outside); writing one ignores the clip.
    TColor DevicePixel(int X, int Y) const;
    void SetDevicePixel(int X, int Y, TColor Color);
    // Writes a colour with the target's alpha rule.
    void PutPixel(uint8_t *Pixel, TColor Color) const;
    TColor GetPixelAt(const uint8_t *Pixel) const;

    // Mapping.
    int MapMode = MM_TEXT;
    TPoint WindowOrg{0, 0};
    TPoint ViewportOrg{0, 0};
    SIZE WindowExt{1, 1};
    SIZE ViewportExt{1, 1};

    // The clip in device pixels; none means the whole target.
    std::optional<QRegion> Clip;

    GdiBrush Brush;
    GdiPen Pen;
    TPoint CurrentPos{0, 0};
    TColor TextColor = 0;
    TColor BkColor = 0x00FFFFFF;
    int BkMode = OPAQUE;
    int PolyFillMode = ALTERNATE;
    int StretchMode = BLACKONWHITE;
    TPoint BrushOrg{0, 0};

    // Path bracket: figures in device coordinates.
    bool PathOpen = false;
    bool PathDone = false;
    QPainterPath Path;

private:
    GdiBitmap *FBitmap = nullptr;
    QImage *FImage = nullptr;
    int FBytesPerPixel = 3;
    bool FRgbOrder = false;
    bool FOpaquePaint = true;
};

// Mapping modes and coordinates. Extents are used only in MM_ISOTROPIC and MM_ANISOTROPIC;
// MM_ISOTROPIC shrinks the larger viewport extent so one logical unit is as wide as it is high.
int SetMapMode(GdiDC &DC, int Mode);
int GetMapMode(const GdiDC &DC);
BOOL SetWindowOrgEx(GdiDC &DC, int X, int Y, TPoint *Old);
BOOL SetViewportOrgEx(GdiDC &DC, int X, int Y, TPoint *Old);
BOOL OffsetViewportOrgEx(GdiDC &DC, int DX, int DY, TPoint *Old);
BOOL SetWindowExtEx(GdiDC &DC, int X, int Y, SIZE *Old);
BOOL SetViewportExtEx(GdiDC &DC, int X, int Y, SIZE *Old);
BOOL GetWindowOrgEx(const GdiDC &DC, TPoint *Org);
BOOL GetViewportOrgEx(const GdiDC &DC, TPoint *Org);
BOOL GetWindowExtEx(const GdiDC &DC, SIZE *Ext);
BOOL GetViewportExtEx(const GdiDC &DC, SIZE *Ext);
BOOL LPtoDP(const GdiDC &DC, TPoint *Points, int Count);
BOOL DPtoLP(const GdiDC &DC, TPoint *Points, int Count);
// Unrounded device position of a logical point.
QPointF LogicalToDevice(const GdiDC &DC, double X, double Y);

// Clipping. Regions handed to the clip calls are in device pixels; rectangles in logical units.
// The answers are region kinds (RGN_ERROR on a bad mode).
int SelectClipRgn(GdiDC &DC, const GdiRegion *Region);
int ExtSelectClipRgn(GdiDC &DC, const GdiRegion *Region, int Mode);
// 1 and a copy of the clip in Region, 0 when the context has no clip (Region unchanged).
int GetClipRgn(const GdiDC &DC, GdiRegion &Region);
int IntersectClipRect(GdiDC &DC, int Left, int Top, int Right, int Bottom);
int ExcludeClipRect(GdiDC &DC, int Left, int Top, int Right, int Bottom);
int OffsetClipRgn(GdiDC &DC, int X, int Y);
// The clip's bounds (or the whole target's) in logical units.
int GetClipBox(const GdiDC &DC, TRect &Box);

// Drawing objects. Selecting answers what was selected before.
GdiBrush SelectObject(GdiDC &DC, const GdiBrush &Brush);
GdiPen SelectObject(GdiDC &DC, const GdiPen &Pen);
int SetPolyFillMode(GdiDC &DC, int Mode);
int GetPolyFillMode(const GdiDC &DC);
int SetStretchBltMode(GdiDC &DC, int Mode);
BOOL SetBrushOrgEx(GdiDC &DC, int X, int Y, TPoint *Old);

// Drawing.
BOOL PatBlt(GdiDC &DC, int X, int Y, int Width, int Height, DWORD Rop);
int FillRect(GdiDC &DC, const TRect &Rect, const GdiBrush &Brush);
int FrameRect(GdiDC &DC, const TRect &Rect, const GdiBrush &Brush);
// The dotted focus frame: every other pixel of the rectangle's one-pixel outline inverted, so a
// second call takes it away again.
BOOL DrawFocusRect(GdiDC &DC, const TRect &Rect);
BOOL Rectangle(GdiDC &DC, int Left, int Top, int Right, int Bottom);
BOOL Ellipse(GdiDC &DC, int Left, int Top, int Right, int Bottom);
BOOL RoundRect(GdiDC &DC, int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight);
BOOL Polygon(GdiDC &DC, const TPoint *Points, int Count);
BOOL PolyPolygon(GdiDC &DC, const TPoint *Points, const int *PolyCounts, int PolyCount);
BOOL Polyline(GdiDC &DC, const TPoint *Points, int Count);
// The arc of the ellipse inscribed in the box (through the centres of its outer pixels, as the
// outline of Ellipse), counter-clockwise on screen from the ray through the start point to the
// ray through the end point; equal rays give the whole ellipse. Arc draws it with the pen; Pie
// closes it through the centre, fills it with the brush and outlines it with the pen.
BOOL Arc(GdiDC &DC, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd, int YEnd);
BOOL Pie(GdiDC &DC, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd, int YEnd);
// The chord: the arc as Arc draws it, closed by the straight line between its ends, filled with
// the brush and outlined with the pen.
BOOL Chord(GdiDC &DC, int Left, int Top, int Right, int Bottom, int XStart, int YStart, int XEnd, int YEnd);
BOOL MoveToEx(GdiDC &DC, int X, int Y, TPoint *Old);
BOOL LineTo(GdiDC &DC, int X, int Y);
// The pixels a one-pixel LineTo from (X1, Y1) to (X2, Y2) sets without mapping or clip, handed
// to Visit in drawing order: the start in, the end out.
void LineDDA(int X1, int Y1, int X2, int Y2, const std::function<void(int, int)> &Visit);
// Regions in logical units, as GDI takes them here.
BOOL FillRgn(GdiDC &DC, const GdiRegion &Region, const GdiBrush &Brush);
BOOL PaintRgn(GdiDC &DC, const GdiRegion &Region);
BOOL FrameRgn(GdiDC &DC, const GdiRegion &Region, const GdiBrush &Brush, int Width, int Height);
BOOL InvertRgn(GdiDC &DC, const GdiRegion &Region);
// FLOODFILLBORDER fills the pixels reached from (X, Y) that are not Color, FLOODFILLSURFACE those
// that are, four-way connected and within the clip, with the brush. False when the start lies
// outside the clip or does not belong to the area.
BOOL ExtFloodFill(GdiDC &DC, int X, int Y, TColor Color, UINT Type);
BOOL FloodFill(GdiDC &DC, int X, int Y, TColor Color);
// CLR_INVALID outside the target or the clip.
constexpr TColor CLR_INVALID = 0xFFFFFFFF;
TColor GetPixel(const GdiDC &DC, int X, int Y);
TColor SetPixel(GdiDC &DC, int X, int Y, TColor Color);

// Copies between contexts: SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY and the
// destination-only operations. StretchBlt mirrors on negative extents and samples the nearest
// source pixel; in HALFTONE mode it averages the source pixels under each target pixel.
BOOL BitBlt(GdiDC &Dest, int X, int Y, int Width, int Height, const GdiDC &Source, int XSrc, int YSrc,
            DWORD Rop);
BOOL StretchBlt(GdiDC &Dest, int X, int Y, int Width, int Height, const GdiDC &Source, int XSrc, int YSrc,
                int WidthSrc, int HeightSrc, DWORD Rop);

// Copies that leave the destination where the source shows the transparent colour (TransparentBlt;
// negative extents are refused), or where the mask, sampled like the source from (XMask, YMask),
// is white (TransparentStretchBlt; the mask has the source's size).
BOOL TransparentBlt(GdiDC &Dest, int X, int Y, int Width, int Height, const GdiDC &Source, int XSrc, int YSrc,
                    int WidthSrc, int HeightSrc, TColor Transparent);
BOOL TransparentStretchBlt(GdiDC &Dest, int X, int Y, int Width, int Height, const GdiDC &Source, int XSrc,
                           int YSrc, int WidthSrc, int HeightSrc, const GdiDC &Mask, int XMask, int YMask);

// Text in the selected font and the text colour, the reference point being the top-left corner
// of the cell (turned with the font's escapement). The point follows the mapping; the glyphs
// keep the device's upright orientation and are scaled by the mapping's size alone, as GDI
// draws TrueType text. With the OPAQUE background mode the cell is filled with the background
// colour first.
TColor SetTextColor(GdiDC &DC, TColor Color);
TColor GetTextColor(const GdiDC &DC);
TColor SetBkColor(GdiDC &DC, TColor Color);
int SetBkMode(GdiDC &DC, int Mode);
int GetBkMode(const GdiDC &DC);
BOOL TextOutW(GdiDC &DC, int X, int Y, const WCHAR *Text, int Count);
// ETO_OPAQUE fills Rect with the background colour, ETO_CLIPPED keeps the text inside Rect. Dx,
// when given, holds the advance of each character in logical units (unturned fonts).
BOOL ExtTextOutW(GdiDC &DC, int X, int Y, UINT Options, const TRect *Rect, const WCHAR *Text, int Count,
                 const int *Dx);
// Lines broken at line feeds (or one line with DT_SINGLELINE), and at spaces with DT_WORDBREAK,
// aligned in Rect by DT_LEFT, DT_CENTER, DT_RIGHT and, single-line, DT_TOP, DT_VCENTER,
// DT_BOTTOM; clipped to Rect unless DT_NOCLIP. Unless DT_NOPREFIX an ampersand is dropped (a
// doubled one stays single); mnemonic underlines are not drawn. DT_CALCRECT draws nothing and
// sets Rect's right and bottom edges to fit the text. The answer is the text's height, or with
// DT_VCENTER or DT_BOTTOM the distance from Rect's top to the text's bottom; 0 on failure.
// Count -1 takes Text up to its terminating zero.
int DrawTextW(GdiDC &DC, const WCHAR *Text, int Count, TRect *Rect, UINT Format);

// Paths: between BeginPath and EndPath MoveToEx, LineTo, Polyline, PolylineTo, PolyBezier,
// PolyBezierTo, Polygon, Rectangle, Ellipse, RoundRect, Arc, Chord and Pie add figures instead
// of drawing.
BOOL BeginPath(GdiDC &DC);
BOOL EndPath(GdiDC &DC);
BOOL AbortPath(GdiDC &DC);
BOOL CloseFigure(GdiDC &DC);
BOOL PolyBezierTo(GdiDC &DC, const TPoint *Points, int Count);
// Cubic curves from Points[0] through groups of three (1 + 3n points); the current position is
// neither used nor changed.
BOOL PolyBezier(GdiDC &DC, const TPoint *Points, int Count);
// Lines from the current position through the points, which it ends at; the last point is left
// out as LineTo leaves it out.
BOOL PolylineTo(GdiDC &DC, const TPoint *Points, int Count);
// The closed path as a region in device pixels under the poly fill mode; the path is used up.
// Without a finished path the region is empty and the answer false.
bool PathToRegion(GdiDC &DC, GdiRegion &Region);
BOOL FillPath(GdiDC &DC);
BOOL StrokePath(GdiDC &DC);
BOOL StrokeAndFillPath(GdiDC &DC);
