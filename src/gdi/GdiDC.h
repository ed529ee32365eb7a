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
};

// System colours are resolved and the top byte dropped, as GDI takes a COLORREF.
GdiBrush CreateSolidBrush(TColor Color);
GdiPen CreatePen(int Style, int Width, TColor Color);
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
// CLR_INVALID outside the target or the clip.
constexpr TColor CLR_INVALID = 0xFFFFFFFF;
TColor GetPixel(const GdiDC &DC, int X, int Y);
TColor SetPixel(GdiDC &DC, int X, int Y, TColor Color);

// Copies between contexts: SRCCOPY, SRCPAINT, SRCAND, SRCINVERT, NOTSRCCOPY and the
// destination-only operations. StretchBlt mirrors on negative extents and samples the nearest
// source pixel; in HALFTONE mode it averages the source pixels under each target pixel.
BOOL BitBlt(GdiDC &Dest, int X, int Y, int Width, int Height, const GdiDC &Source, int XSrc, int YSrc, DWORD Rop);
BOOL StretchBlt(GdiDC &Dest, int X, int Y, int Width, int Height, const GdiDC &Source, int XSrc, int YSrc,
                int WidthSrc, int HeightSrc, DWORD Rop);

// Paths: between BeginPath and EndPath MoveToEx, LineTo, Polyline, PolyBezierTo, Polygon,
// Rectangle, Ellipse and RoundRect add figures instead of drawing.
BOOL BeginPath(GdiDC &DC);
BOOL EndPath(GdiDC &DC);
BOOL AbortPath(GdiDC &DC);
BOOL CloseFigure(GdiDC &DC);
BOOL PolyBezierTo(GdiDC &DC, const TPoint *Points, int Count);
// The closed path as a region in device pixels under the poly fill mode; the path is used up.
// Without a finished path the region is empty and the answer false.
bool PathToRegion(GdiDC &DC, GdiRegion &Region);
BOOL FillPath(GdiDC &DC);
BOOL StrokePath(GdiDC &DC);
BOOL StrokeAndFillPath(GdiDC &DC);
