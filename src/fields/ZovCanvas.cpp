/*
 * Maps drawing calls given in logical units onto a device context, which is either a 24-bit tile
 * in memory or a printer. BeginDraw sets the scale and opens the first tile; the caller draws the
 * whole picture, lets NextTile copy the tile out, repeats while that answers true, and finishes
 * with EndDraw. BeginPrint sends the same calls straight to a printer, and EndPrint gives the
 * printer its mapping and clip back. FOutCanvas is the switch: while it is null, the drawing calls
 * do nothing. Free functions for turned rectangles and a preview of a patterned border follow.
 */
#include "ZovCanvas.h"

#include "BmpStuff.h"
#include "Colors.h"
#include "FontStuff.h"
#include "IntRange.h"
#include "MyGDIPAPI.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

// ---- TMyCanvas ----

void TMyCanvas::BeginPath()
{
    ::BeginPath(*this);
}

void TMyCanvas::CloseFigure()
{
    ::CloseFigure(*this);
}

void TMyCanvas::EndPath()
{
    ::EndPath(*this);
}

void TMyCanvas::PolylineTo(const TPoint *Points, int Count)
{
    ::PolylineTo(*this, Points, Count);
}

void TMyCanvas::StrokePath()
{
    ::StrokePath(*this);
}

void TMyCanvas::UsePen(int PenWidth, TColor PenColor, int PenStyle)
{
    SelectObject(*this, CreatePen(PenStyle, PenWidth, PenColor));
}

// The two overloads differ only in the type of the last argument, so a caller gets the geometric
// pen by passing a DWORD, as PaintRahmenMuster does. A width that rounded to 0 pixels is raised to
// 1.
void TMyCanvas::UsePen(int PenWidth, TColor PenColor, DWORD ExtStyle)
{
    const LOGBRUSH Solid{BS_SOLID, PenColor, 0};
    SelectObject(*this,
                 ExtCreatePen(PS_GEOMETRIC | ExtStyle, DWORD(std::max(PenWidth, 1)), &Solid, 0, nullptr));
}

// ---- TZovCanvas ----

namespace {

// The cast comes first so that the product is formed in 64 bits: 16384 MB give 2147483648 bytes,
// already too many for an int32_t.
int64_t EighthOfMemory()
{
    return static_cast<int64_t>(TotalPhysMemoryMB()) * 1024 * 1024 / 8;
}

} // namespace

TZovCanvas::TZovCanvas(TMapMode MapMode) : TZovCanvas(MapMode, EighthOfMemory()) {}

TZovCanvas::TZovCanvas(TMapMode MapMode, int64_t BufSize)
    : FBitmap(std::make_unique<GdiBitmap>()), FBufSize(BufSize), FMapMode(MapMode)
{
    // The tile canvas is tied to this one bitmap for the object's whole life; BeginDraw changes
    // the bitmap's size but does not replace it.
    FTileCanvas = std::make_unique<TMyCanvas>(*FBitmap);
}

// An unfinished print is closed here, which writes to the printer canvas, so that canvas has to
// outlive this object.
TZovCanvas::~TZovCanvas()
{
    EndDraw();
    ClearClipRgns();
}

// An inch has 254 tenths or 2540 hundredths of a millimetre and 72 points. At 300 DPI, 254 units
// of mmLoMetric become 300 pixels and 12 points become 50. DPI must be above 0, which both callers
// check.
void TZovCanvas::SetScale(int32_t DPI)
{
    FOutDPI = DPI;
    switch (FMapMode) {
    case mmLoMetric:
        FUnitToPx = DPI / 254.0;
        FPxToUnit = 254.0 / DPI;
        break;
    case mmHiMetric:
        FUnitToPx = DPI / 2540.0;
        FPxToUnit = 2540.0 / DPI;
        break;
    default:
        FUnitToPx = 1;
        FPxToUnit = 1;
        break;
    }
    FFSToPx = DPI / 72.0;
}

// Halves the width down to 8191 pixels or less, then the height until three bytes per pixel fit
// into FBufSize. A picture of 10000 x 14000 with 100000000 bytes gets tiles of 5000 x 3500, in 2
// columns and 4 rows. Both extents must be above 0, or the divisions below fail.
void TZovCanvas::SizeTiles()
{
    FTileSizeX = FMaxPixelX;
    while (FTileSizeX > 8191)
        FTileSizeX /= 2;
    FTileSizeY = FMaxPixelY;
    // A tile keeps at least one pixel, whatever the memory bound says.
    while (FTileSizeY > 1 && int64_t(FTileSizeX) * FTileSizeY * 3 > FBufSize)
        FTileSizeY /= 2;
    FTileWidth = PxToUnit(FTileSizeX);
    FTileHeight = PxToUnit(FTileSizeY);
    // Whole tiles plus one for a remainder; an exact multiple needs no extra column or row.
    FHorzTiles = (FMaxPixelX + FTileSizeX - 1) / FTileSizeX;
    // Halving drops odd pixels: 8193 becomes 4096, so three tiles are needed and the last one
    // holds a single pixel.
    FVertTiles = (FMaxPixelY + FTileSizeY - 1) / FTileSizeY;
}

// clNone stands for white here. The fill goes through FOutCanvas, which must be set by then.
void TZovCanvas::ClearTile(TColor Color)
{
    const TRect All{0, 0, FTileSizeX, FTileSizeY};
    ::FillRect(*FOutCanvas, All, CreateSolidBrush(Color == clNone ? 0x00FFFFFF : Color));
}

void TZovCanvas::BeginDraw(int32_t Width, int32_t Height, int32_t DPI, TColor Background)
{
    BeginDraw(0, 0, Width, Height, DPI, Background);
}

void TZovCanvas::BeginDraw(const TRect &OutRect, int32_t DPI, TColor Background)
{
    BeginDraw(OutRect.Left, OutRect.Top, OutRect.Width(), OutRect.Height(), DPI, Background);
}

// On a bad resolution, an empty size or a bitmap that could not be made, FOutCanvas stays null and
// the drawing that follows has no effect. FLogOffset takes Left and Top, so that corner of the
// picture falls on pixel 0 of the first tile.
void TZovCanvas::BeginDraw(int32_t Left, int32_t Top, int32_t Width, int32_t Height, int32_t DPI,
                           TColor Background)
{
    // A drawing or print still open is ended first, which also restores a printer left in use.
    if (FOutCanvas)
        EndDraw();
    FDirectPrint = false;
    FFlipped = false;
    // Without a resolution there is no scale to draw at.
    if (DPI <= 0)
        return;
    SetScale(DPI);
    FMaxWidth = Width;
    FMaxHeight = Height;
    FMaxPixelX = UnitToPx(Width);
    FMaxPixelY = UnitToPx(Height);
    // SizeTiles would divide by zero with these extents.
    if (FMaxPixelX <= 0 || FMaxPixelY <= 0) {
        FHorzTiles = FVertTiles = 0;
        FTileSizeX = FTileSizeY = 0;
        return;
    }
    SizeTiles();
    FOutOffsetX = FOutOffsetY = 0;
    FLogOffsetX = Left;
    FLogOffsetY = Top;
    FTilePosX = FTilePosY = 0;
    // The depth has to match the three bytes per pixel that SizeTiles reckons with.
    FBitmap->SetBitCount(24);
    FBitmap->SetSize(FTileSizeX, FTileSizeY);
    if (FBitmap->Empty())
        return;
    // The tile canvas is reused from drawing to drawing, so the clip and pen position of the last
    // one are cleared.
    FTileCanvas->Clip.reset();
    FTileCanvas->CurrentPos = {0, 0};
    FOutCanvas = FTileCanvas.get();
    ClearTile(Background);
}

// Copies the finished tile to Canvas and moves on, along the row first and then down. While it
// answers true the caller must draw the whole picture again, because the coordinate conversion now
// subtracts the new tile position. In a direct print it answers false at once, so a do-while loop
// around the drawing runs once.
bool TZovCanvas::NextTile(GdiDC &Canvas, TMapMode OutMapMode, bool Flip, bool GrayScale)
{
    if (!FOutCanvas || FDirectPrint)
        return false;
    // Changes the tile's own pixels, so it has to come before the copy.
    if (GrayScale)
        GrayscaleBitmap(*FBitmap);
    SetStretchBltMode(Canvas, HALFTONE);
    // GDI asks for the brush origin to be set after switching to HALFTONE, otherwise the pattern
    // may be misaligned.
    SetBrushOrgEx(Canvas, 0, 0, nullptr);
    int32_t x = 0, y = 0, w = 0, h = 0;
    switch (OutMapMode) {
    case mmPixel:
        x = FTilePosX + FOutOffsetX + FLogOffsetX;
        y = FTilePosY + FOutOffsetY + FLogOffsetY;
        w = FTileSizeX;
        h = FTileSizeY;
        break;
    case mmLoMetric:
        // Hundredths drawn for a target in tenths are divided by 10: 2540 units become 254, an
        // inch in both.
        x = TileLeft(), y = TileTop(), w = FTileWidth, h = FTileHeight;
        if (FMapMode != mmLoMetric)
            x /= 10, y /= 10, w /= 10, h /= 10;
        break;
    case mmHiMetric:
        x = TileLeft(), y = TileTop(), w = FTileWidth, h = FTileHeight;
        if (FMapMode == mmLoMetric)
            x *= 10, y *= 10, w *= 10, h *= 10;
        break;
    }
    // Negative source extents, starting from the last pixel, mirror both axes, which turns the
    // tile by 180 degrees.
    if (Flip)
        ::StretchBlt(Canvas, x, y, w, h, *FOutCanvas, FTileSizeX - 1, FTileSizeY - 1, -FTileSizeX,
                     -FTileSizeY, SRCCOPY);
    else
        ::StretchBlt(Canvas, x, y, w, h, *FOutCanvas, 0, 0, FTileSizeX, FTileSizeY, SRCCOPY);
    SetStretchBltMode(Canvas, COLORONCOLOR);
    FTilePosX += FTileSizeX;
    if (FTilePosX >= FMaxPixelX) {
        FTilePosX = 0;
        FTilePosY += FTileSizeY;
    }
    const bool More = FTilePosY < FMaxPixelY;
    // The one bitmap serves all tiles, so the pixels of the tile just copied are wiped before the
    // next pass.
    if (More)
        PatBlt(*FOutCanvas, 0, 0, FTileSizeX, FTileSizeY, WHITENESS);
    return More;
}

// Stretches the current tile over OutRect, so the picture appears complete only if it fits into a
// single tile; larger ones go through NextTile.
void TZovCanvas::EndDraw(GdiDC &Canvas, const TRect &OutRect)
{
    if (FOutCanvas && !FDirectPrint) {
        SetStretchBltMode(Canvas, HALFTONE);
        SetBrushOrgEx(Canvas, 0, 0, nullptr);
        ::StretchBlt(Canvas, OutRect.Left, OutRect.Top, OutRect.Width(), OutRect.Height(), *FOutCanvas, 0, 0,
                     FTileSizeX, FTileSizeY, SRCCOPY);
        SetStretchBltMode(Canvas, COLORONCOLOR);
    }
    EndDraw();
}

// May be called repeatedly: EndPrint returns early once FOutCanvas is null. FDirectPrint stays set
// until the next BeginDraw.
void TZovCanvas::EndDraw()
{
    if (FDirectPrint)
        EndPrint();
    FOutCanvas = nullptr;
}

void TZovCanvas::BeginPrint(TMyCanvas &Printer, int32_t DPI, int32_t Width, int32_t Height, bool Flip)
{
    BeginPrint(Printer, DPI, 0, 0, Width, Height, Flip);
}

void TZovCanvas::BeginPrint(TMyCanvas &Printer, int32_t DPI, const TRect &OutRect, bool Flip)
{
    BeginPrint(Printer, DPI, OutRect.Left, OutRect.Top, OutRect.Width(), OutRect.Height(), Flip);
}

// The whole page counts as one tile with no offsets, so units run from the printer's own origin;
// Left and Top serve only the clip and the centre of the turn. The printer must stay alive until
// EndPrint.
void TZovCanvas::BeginPrint(TMyCanvas &Printer, int32_t DPI, int32_t Left, int32_t Top, int32_t Width,
                            int32_t Height, bool Flip)
{
    if (FOutCanvas)
        EndDraw();
    FDirectPrint = true;
    FFlipped = Flip;
    if (DPI <= 0)
        return;
    SetScale(DPI);
    FMaxWidth = Width;
    FMaxHeight = Height;
    FMaxPixelX = UnitToPx(Width);
    FMaxPixelY = UnitToPx(Height);
    FTileSizeX = FMaxPixelX;
    FTileSizeY = FMaxPixelY;
    FHorzTiles = FVertTiles = 1;
    FOutOffsetX = FOutOffsetY = 0;
    FLogOffsetX = FLogOffsetY = 0;
    FTilePosX = FTilePosY = 0;
    // Taken before the turn and the clip below alter them; EndPrint writes exactly these values
    // back.
    FExtSize = Printer.ViewportExt;
    FOrgPoint = Printer.ViewportOrg;
    FPrintMapMode = Printer.MapMode;
    FPrintWindowExt = Printer.WindowExt;
    FPrintClip = Printer.Clip;
    const int32_t x0 = UnitToPx(Left), y0 = UnitToPx(Top);
    // The sum is formed in double, so Left + Width cannot overflow, and it is rounded once rather
    // than in two parts.
    const int32_t x1 = UnitToPx(double(Left) + Width), y1 = UnitToPx(double(Top) + Height);
    if (Flip) {
        // Turned about the middle of the printed rectangle, so it stays where the clip is.
        TPoint P{x0 + x1, y0 + y1};
        ::LPtoDP(Printer, &P, 1);
        // GDI ignores extents in MM_TEXT, so the negated ones would have no effect; a 1:1
        // anisotropic mode gives the same scale and honours them.
        if (Printer.MapMode == MM_TEXT) {
            Printer.MapMode = MM_ANISOTROPIC;
            Printer.WindowExt = {1, 1};
            Printer.ViewportExt = {1, 1};
        }
        // With no earlier mapping, x0 = 100 and x1 = 300, the origin lands at 400: logical 100
        // prints at 300 and 300 at 100, so the rectangle covers the same place turned round.
        Printer.ViewportExt = {-Printer.ViewportExt.cx, -Printer.ViewportExt.cy};
        Printer.ViewportOrg = P;
    }
    // Clip regions are in device pixels, so the corners are mapped after the turn. The turn swaps
    // them, hence the min and max below.
    TPoint Ecken[2] = {{x0, y0}, {x1, y1}};
    ::LPtoDP(Printer, Ecken, 2);
    const GdiRegion Rgn = CreateRectRgn(std::min(Ecken[0].X, Ecken[1].X), std::min(Ecken[0].Y, Ecken[1].Y),
                                        std::max(Ecken[0].X, Ecken[1].X), std::max(Ecken[0].Y, Ecken[1].Y));
    SelectClipRgn(Printer, &Rgn);
    SetStretchBltMode(Printer, HALFTONE);
    SetBrushOrgEx(Printer, 0, 0, nullptr);
    // Set last, once the printer's mapping and clip are ready for the drawing calls.
    FOutCanvas = &Printer;
}

// Clearing FOutCanvas at the end makes a second call harmless and keeps old saved values from
// being written to the printer again.
void TZovCanvas::EndPrint()
{
    if (!FOutCanvas || !FDirectPrint)
        return;
    FOutCanvas->Clip = FPrintClip;
    FOutCanvas->MapMode = FPrintMapMode;
    FOutCanvas->WindowExt = FPrintWindowExt;
    FOutCanvas->ViewportExt = FExtSize;
    FOutCanvas->ViewportOrg = FOrgPoint;
    FOutCanvas = nullptr;
}

int32_t TZovCanvas::TileLeft() const
{
    return PxToUnit(FTilePosX + FOutOffsetX) + FLogOffsetX;
}

int32_t TZovCanvas::TileTop() const
{
    return PxToUnit(FTilePosY + FOutOffsetY) + FLogOffsetY;
}

// X and Y are taken as they stand, without GetX and GetY. SetPixels and SetPenPos work the same
// way, unlike MoveTo and LineTo, which expect units.
TColor TZovCanvas::Pixels(int32_t X, int32_t Y) const
{
    if (!FOutCanvas)
        return clNone;
    return GetPixel(*FOutCanvas, X, Y);
}

void TZovCanvas::SetPixels(int32_t X, int32_t Y, TColor Color)
{
    if (FOutCanvas)
        ::SetPixel(*FOutCanvas, X, Y, Color);
}

TRect TZovCanvas::ClipRect() const
{
    TRect Box{0, 0, 0, 0};
    if (FOutCanvas)
        GetClipBox(*FOutCanvas, Box);
    return Box;
}

void TZovCanvas::SetPenPos(const TPoint &P)
{
    if (FOutCanvas)
        MoveToEx(*FOutCanvas, P.X, P.Y, nullptr);
}

void TZovCanvas::SetTextFlags(UINT Flags)
{
    if (FOutCanvas)
        FOutCanvas->TextFlags = Flags;
}

void TZovCanvas::SetCopyMode(DWORD Mode)
{
    if (FOutCanvas)
        FOutCanvas->CopyMode = Mode;
}

// Rounds to the nearest pixel and stops at the limits of int32_t instead of wrapping. At 300 DPI,
// 100 tenths of a millimetre are 118.11 and give 118.
int32_t TZovCanvas::UnitToPx(double U) const
{
    return SaturateToInt32(std::nearbyint(U * FUnitToPx));
}

void TZovCanvas::UnitToPx(std::vector<TPoint> &Points) const
{
    for (TPoint &p : Points)
        p = {UnitToPx(p.X), UnitToPx(p.Y)};
}

int32_t TZovCanvas::PxToUnit(double Px) const
{
    return SaturateToInt32(std::nearbyint(Px * FPxToUnit + 0.5));
}

void TZovCanvas::PxToUnit(std::vector<TPoint> &Points) const
{
    for (TPoint &p : Points)
        p = {PxToUnit(p.X), PxToUnit(p.Y)};
}

// Drops the logical origin first, in double so that the difference cannot overflow, then scales
// and subtracts the tile's start. At 300 DPI with origin 0 and a tile starting at pixel 5000, the
// unit 5000 becomes 5906 - 5000 = 906. Points outside the tile give coordinates beyond its edges
// and are cut off there.
int32_t TZovCanvas::GetX(int32_t U) const
{
    return UnitToPx(double(U) - FLogOffsetX) - FTilePosX;
}

int32_t TZovCanvas::GetY(int32_t U) const
{
    return UnitToPx(double(U) - FLogOffsetY) - FTilePosY;
}

TPoint TZovCanvas::GetPt(const TPoint &P) const
{
    return {GetX(P.X), GetY(P.Y)};
}

// The edges are converted one by one instead of adding a converted width to the corner, so
// rectangles that share an edge in units share it in pixels too.
TRect TZovCanvas::GetR(const TRect &R) const
{
    return {GetX(R.Left), GetY(R.Top), GetX(R.Right), GetY(R.Bottom)};
}

// Undoes GetX and GetY in reverse order: the tile position is added before scaling, the logical
// origin after it.
TPoint TZovCanvas::GetLP(const TPoint &Pt) const
{
    return {PxToUnit(double(Pt.X) + FTilePosX) + FLogOffsetX,
            PxToUnit(double(Pt.Y) + FTilePosY) + FLogOffsetY};
}

TRect TZovCanvas::GetLRect(const TRect &R) const
{
    const TPoint a = GetLP({R.Left, R.Top}), b = GetLP({R.Right, R.Bottom});
    return {a.X, a.Y, b.X, b.Y};
}

void TZovCanvas::LPtoDP(std::vector<TPoint> &Points) const
{
    for (TPoint &p : Points)
        p = GetPt(p);
}

void TZovCanvas::DPtoLP(std::vector<TPoint> &Points) const
{
    for (TPoint &p : Points)
        p = GetLP(p);
}

// Needs the pixel size that BeginDraw or BeginPrint sets, and must follow them because they reset
// this offset. A picture 600 pixels wide in a rectangle from 0 to 1000 starts at 200.
TPoint TZovCanvas::CenterTo(const TRect &OutRect)
{
    return SetViewportOrg(
        {(OutRect.Left + OutRect.Right - FMaxPixelX) / 2, (OutRect.Top + OutRect.Bottom - FMaxPixelY) / 2});
}

// Moves where tiles land on the target and leaves the drawing inside the tile unchanged. The old
// value is answered so that the caller can put it back.
TPoint TZovCanvas::SetViewportOrg(const TPoint &Origin)
{
    const TPoint Old{FOutOffsetX, FOutOffsetY};
    FOutOffsetX = Origin.X;
    FOutOffsetY = Origin.Y;
    return Old;
}

// Unlike SetViewportOrg this shifts the drawing inside the tile, since GetX and GetY subtract it.
TPoint TZovCanvas::SetWindowOrg(const TPoint &Origin)
{
    const TPoint Old{FLogOffsetX, FLogOffsetY};
    FLogOffsetX = Origin.X;
    FLogOffsetY = Origin.Y;
    return Old;
}

void TZovCanvas::MoveTo(int32_t X, int32_t Y)
{
    if (FOutCanvas)
        MoveToEx(*FOutCanvas, GetX(X), GetY(Y), nullptr);
}

void TZovCanvas::LineTo(int32_t X, int32_t Y)
{
    if (FOutCanvas)
        ::LineTo(*FOutCanvas, GetX(X), GetY(Y));
}

void TZovCanvas::Polyline(const std::vector<TPoint> &Points)
{
    if (!FOutCanvas)
        return;
    // LPtoDP converts in place, so it works on a copy and the caller's points remain units, ready
    // for the next tile. The other point-list methods do the same.
    std::vector<TPoint> p = Points;
    LPtoDP(p);
    ::Polyline(*FOutCanvas, p.data(), int(p.size()));
}

void TZovCanvas::PolylineTo(const std::vector<TPoint> &Points)
{
    if (!FOutCanvas)
        return;
    std::vector<TPoint> p = Points;
    LPtoDP(p);
    FOutCanvas->PolylineTo(p.data(), int(p.size()));
}

void TZovCanvas::Polygon(const std::vector<TPoint> &Points)
{
    if (!FOutCanvas)
        return;
    std::vector<TPoint> p = Points;
    LPtoDP(p);
    ::Polygon(*FOutCanvas, p.data(), int(p.size()));
}

void TZovCanvas::PolyBezierTo(const std::vector<TPoint> &Points)
{
    if (!FOutCanvas)
        return;
    std::vector<TPoint> p = Points;
    LPtoDP(p);
    ::PolyBezierTo(*FOutCanvas, p.data(), int(p.size()));
}

void TZovCanvas::PolyBezier(const std::vector<TPoint> &Points)
{
    if (!FOutCanvas)
        return;
    std::vector<TPoint> p = Points;
    LPtoDP(p);
    ::PolyBezier(*FOutCanvas, p.data(), int(p.size()));
}

void TZovCanvas::Rectangle(const TRect &R)
{
    if (!FOutCanvas)
        return;
    const TRect d = GetR(R);
    ::Rectangle(*FOutCanvas, d.Left, d.Top, d.Right, d.Bottom);
}

void TZovCanvas::Ellipse(const TRect &R)
{
    if (!FOutCanvas)
        return;
    const TRect d = GetR(R);
    ::Ellipse(*FOutCanvas, d.Left, d.Top, d.Right, d.Bottom);
}

void TZovCanvas::FillRect(const TRect &R, TColor Color)
{
    if (FOutCanvas)
        ::FillRect(*FOutCanvas, GetR(R), CreateSolidBrush(Color));
}

// The corner ellipse is a pair of lengths, not a position, so it is scaled without the origin and
// tile offsets.
void TZovCanvas::RoundRect(const TRect &R, int32_t WidthEllipse, int32_t HeightEllipse)
{
    if (!FOutCanvas)
        return;
    const TRect d = GetR(R);
    ::RoundRect(*FOutCanvas, d.Left, d.Top, d.Right, d.Bottom, UnitToPx(WidthEllipse),
                UnitToPx(HeightEllipse));
}

void TZovCanvas::PolyPolygon(const std::vector<TPoint> &Points, const std::vector<int> &PolyCounts)
{
    if (!FOutCanvas)
        return;
    // GDI reads as many points as the counts add up to, so negative counts or a sum beyond the
    // list are refused: {4, 3} needs at least 7 points. The sum has 64 bits so that large counts
    // cannot wrap past the test.
    int64_t Sum = 0;
    for (int c : PolyCounts) {
        if (c < 0)
            return;
        Sum += c;
    }
    if (Sum > int64_t(Points.size()))
        return;
    std::vector<TPoint> p = Points;
    LPtoDP(p);
    ::PolyPolygon(*FOutCanvas, p.data(), PolyCounts.data(), int(PolyCounts.size()));
}

// The first two points span the ellipse's box; the last two give the directions from its centre
// where the curve starts and ends. Pie and Chord take the same arguments.
void TZovCanvas::Arc(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
                     int32_t Y4)
{
    if (FOutCanvas)
        ::Arc(*FOutCanvas, GetX(X1), GetY(Y1), GetX(X2), GetY(Y2), GetX(X3), GetY(Y3), GetX(X4), GetY(Y4));
}

void TZovCanvas::Pie(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
                     int32_t Y4)
{
    if (FOutCanvas)
        ::Pie(*FOutCanvas, GetX(X1), GetY(Y1), GetX(X2), GetY(Y2), GetX(X3), GetY(Y3), GetX(X4), GetY(Y4));
}

void TZovCanvas::Chord(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t X3, int32_t Y3, int32_t X4,
                       int32_t Y4)
{
    if (FOutCanvas)
        ::Chord(*FOutCanvas, GetX(X1), GetY(Y1), GetX(X2), GetY(Y2), GetX(X3), GetY(Y3), GetX(X4), GetY(Y4));
}

void TZovCanvas::DrawFocusRect(const TRect &R)
{
    if (FOutCanvas)
        ::DrawFocusRect(*FOutCanvas, GetR(R));
}

void TZovCanvas::FloodFill(int32_t X, int32_t Y, TColor Color, TFillStyle FillStyle)
{
    if (FOutCanvas)
        FOutCanvas->FloodFill(GetX(X), GetY(Y), Color, FillStyle);
}

void TZovCanvas::FillRect(const TRect &R)
{
    if (FOutCanvas)
        ::FillRect(*FOutCanvas, GetR(R), FOutCanvas->Brush);
}

void TZovCanvas::FrameRect(const TRect &R)
{
    if (FOutCanvas)
        ::FrameRect(*FOutCanvas, GetR(R), FOutCanvas->Brush);
}

void TZovCanvas::FillRect(const TRect &R, TColor Color, uint8_t Alpha)
{
    if (!FOutCanvas)
        return;
    // The printer's pixels cannot be read back: there a fill is a fill.
    if (Alpha == 255 || FDirectPrint) {
        FillRect(R, Color);
        return;
    }
    // Works on the bitmap itself, which is right because outside a direct print FOutCanvas is the
    // canvas on FBitmap.
    BlendRectToColor(*FBitmap, GetR(R), Color, Alpha);
}

// At angle 0 the rectangle is also filled with the current brush; turned, only its outline is
// drawn. The corners turn in units before Polyline converts them, and the repeated first corner
// closes the line.
void TZovCanvas::RotatedRectangle(const TRect &R, double Angle)
{
    if (!FOutCanvas)
        return;
    if (Angle == 0) {
        Rectangle(R);
        return;
    }
    Polyline(RotatedCorners(R, Angle, true));
}

void TZovCanvas::BeginPath()
{
    if (FOutCanvas)
        FOutCanvas->BeginPath();
}

void TZovCanvas::CloseFigure()
{
    if (FOutCanvas)
        FOutCanvas->CloseFigure();
}

void TZovCanvas::EndPath()
{
    if (FOutCanvas)
        FOutCanvas->EndPath();
}

void TZovCanvas::StrokePath()
{
    if (FOutCanvas)
        FOutCanvas->StrokePath();
}

void TZovCanvas::UsePen(int32_t PenWidth, TColor PenColor, int PenStyle)
{
    if (FOutCanvas)
        FOutCanvas->UsePen(UnitToPx(PenWidth), PenColor, PenStyle);
}

void TZovCanvas::UsePen(int32_t PenWidth, TColor PenColor, DWORD ExtStyle)
{
    if (FOutCanvas)
        FOutCanvas->UsePen(UnitToPx(PenWidth), PenColor, ExtStyle);
}

BOOL TZovCanvas::StretchBlt(const TRect &Dest, const GdiDC &Source, const TRect &Src, DWORD Rop)
{
    if (!FOutCanvas)
        return 0;
    const TRect d = GetR(Dest), s = GetR(Src);
    return ::StretchBlt(*FOutCanvas, d.Left, d.Top, d.Width(), d.Height(), Source, s.Left, s.Top, s.Width(),
                        s.Height(), Rop);
}

BOOL TZovCanvas::StretchBlt(int32_t X, int32_t Y, int32_t Width, int32_t Height, const GdiDC &Source,
                            int32_t XSrc, int32_t YSrc, int32_t SrcWidth, int32_t SrcHeight, DWORD Rop)
{
    if (!FOutCanvas)
        return 0;
    return ::StretchBlt(*FOutCanvas, GetX(X), GetY(Y), UnitToPx(Width), UnitToPx(Height), Source, GetX(XSrc),
                        GetY(YSrc), UnitToPx(SrcWidth), UnitToPx(SrcHeight), Rop);
}

void TZovCanvas::Refresh()
{
    if (FOutCanvas)
        FOutCanvas->Refresh();
}

void TZovCanvas::StretchDraw(const TRect &R, GdiBitmap &Bitmap)
{
    if (FOutCanvas)
        FOutCanvas->StretchDraw(GetR(R), Bitmap);
}

// Dest is in units, while Src is in the source's own pixels and is not converted.
void TZovCanvas::CopyRect(const TRect &Dest, const GdiDC &Source, const TRect &Src)
{
    if (!FOutCanvas)
        return;
    const TRect d = GetR(Dest);
    // With the canvas's copy mode, as the platform canvas copies.
    ::StretchBlt(*FOutCanvas, d.Left, d.Top, d.Width(), d.Height(), Source, Src.Left, Src.Top, Src.Width(),
                 Src.Height(), FOutCanvas->CopyMode);
}

// The bitmap has the size that R takes up on the device; a reversed rectangle gives an extent of 0
// instead of a negative one. Without a canvas the background copy is left out.
std::unique_ptr<GdiBitmap> TZovCanvas::CreateBitmap(const TRect &R, bool WithBackground)
{
    const TRect d = GetR(R);
    auto Bitmap = std::make_unique<GdiBitmap>(std::max(0, d.Width()), std::max(0, d.Height()), 24);
    if (WithBackground && FOutCanvas && !Bitmap->Empty()) {
        GdiDC Target(*Bitmap);
        BitBlt(Target, 0, 0, d.Width(), d.Height(), *FOutCanvas, d.Left, d.Top, SRCCOPY);
    }
    return Bitmap;
}

// Rgn is in device pixels, OutRect in units. The pattern starts at the corner of OutRect, whatever
// the shape of the region that cuts it.
void TZovCanvas::BitmapFill(const GdiRegion &Rgn, const TRect &OutRect, GdiBitmap &Bitmap)
{
    if (!FOutCanvas || Bitmap.Empty())
        return;
    const TRect R = GetR(OutRect);
    const std::optional<QRegion> Saved = FOutCanvas->Clip;
    ExtSelectClipRgn(*FOutCanvas, &Rgn, RGN_AND);
    // The bitmap counts as 96 pixels to the inch, so 48 pixels become 150 at 300 DPI.
    const int64_t w = int64_t(Bitmap.Width() / 96.0 * FOutDPI), h = int64_t(Bitmap.Height() / 96.0 * FOutDPI);
    // A step of 0 would keep the loops from ending. They count in 64 bits so that the last step
    // past the edge cannot overflow.
    if (w > 0 && h > 0) {
        const GdiDC Source(Bitmap);
        for (int64_t y = R.Top; y < R.Bottom; y += h)
            for (int64_t x = R.Left; x < R.Right; x += w)
                ::StretchBlt(*FOutCanvas, int(x), int(y), int(w), int(h), Source, 0, 0, Bitmap.Width(),
                             Bitmap.Height(), SRCCOPY);
    }
    FOutCanvas->Clip = Saved;
}

void TZovCanvas::BitmapFill(const TRect &OutRect, GdiBitmap &Bitmap)
{
    if (!FOutCanvas)
        return;
    TRect d = GetR(OutRect);
    // The clip is in device pixels: a printer's own mapping applies first.
    TPoint c[2] = {{d.Left, d.Top}, {d.Right, d.Bottom}};
    ::LPtoDP(*FOutCanvas, c, 2);
    const GdiRegion Rgn = CreateRectRgn(std::min(c[0].X, c[1].X), std::min(c[0].Y, c[1].Y),
                                        std::max(c[0].X, c[1].X), std::max(c[0].Y, c[1].Y));
    BitmapFill(Rgn, OutRect, Bitmap);
}

void TZovCanvas::BitmapFill(const std::vector<TPoint> &Points, const TRect &OutRect, GdiBitmap &Bitmap)
{
    if (const std::unique_ptr<GdiRegion> Rgn = CreatePolygonRgn(Points, WINDING))
        BitmapFill(*Rgn, OutRect, Bitmap);
}

// DstRect is in device pixels here, without conversion. Without transparency the bitmap is copied
// at its own size and only the top left corner of DstRect counts.
void TZovCanvas::DrawTransparentBitmap(const TRect &DstRect, GdiBitmap &Bitmap, bool UseTransparent,
                                       TColor TransColor)
{
    if (!FOutCanvas || Bitmap.Empty())
        return;
    if (!UseTransparent) {
        const GdiDC Source(Bitmap);
        BitBlt(*FOutCanvas, DstRect.Left, DstRect.Top, Bitmap.Width(), Bitmap.Height(), Source, 0, 0,
               SRCCOPY);
        return;
    }
    // clDefault takes the bottom left pixel of the bitmap as the colour to leave out.
    const TColor Key = TransColor == clNone      ? TColor(1)
                       : TransColor == clDefault ? Bitmap.Pixel(0, Bitmap.Height() - 1)
                                                 : TransColor;
    const int64_t w = DstRect.Width(), h = DstRect.Height();
    if (w <= 0 || h <= 0)
        return;
    // Only the part of the target that exists is visited.
    const int64_t x0 = std::max<int64_t>(DstRect.Left, 0), y0 = std::max<int64_t>(DstRect.Top, 0);
    const int64_t x1 = std::min<int64_t>(DstRect.Right, FOutCanvas->Width());
    const int64_t y1 = std::min<int64_t>(DstRect.Bottom, FOutCanvas->Height());
    for (int64_t y = y0; y < y1; ++y)
        for (int64_t x = x0; x < x1; ++x) {
            // Picks the nearest source pixel below: in a target 200 wide, offset 199 of a 50 pixel
            // bitmap reads 199 * 50 / 200 = 49. As the offset stays under w, the index stays
            // inside the bitmap.
            const TColor c = Bitmap.Pixel(int((x - DstRect.Left) * Bitmap.Width() / w),
                                          int((y - DstRect.Top) * Bitmap.Height() / h));
            if (c != Key)
                ::SetPixel(*FOutCanvas, int(x), int(y), c);
        }
}

// Pushes an entry even without a canvas, so that each call can be paired with a RestoreClipRgn.
void TZovCanvas::SaveClipRgn()
{
    auto Rgn = std::make_unique<GdiRegion>();
    if (FOutCanvas)
        GetClipRgn(*FOutCanvas, *Rgn);
    FClipRgns.push_back(std::move(Rgn));
}

void TZovCanvas::RestoreClipRgn()
{
    if (FClipRgns.empty())
        return;
    std::unique_ptr<GdiRegion> Rgn = std::move(FClipRgns.back());
    FClipRgns.pop_back();
    // An empty saved region stands for no clip, and nullptr then lifts the present one.
    if (FOutCanvas)
        SelectClipRgn(*FOutCanvas, Rgn->Area().isEmpty() ? nullptr : Rgn.get());
}

void TZovCanvas::ClearClipRgns()
{
    FClipRgns.clear();
}

int TZovCanvas::IntersectClipRect(const TRect &R)
{
    if (!FOutCanvas)
        return NULLREGION;
    const TRect d = GetR(R);
    return ::IntersectClipRect(*FOutCanvas, d.Left, d.Top, d.Right, d.Bottom);
}

// The corners turn in pixels, after GetR, and by -Angle, the opposite sense to RotatedRectangle.
// RGN_AND can only narrow the clip, so a caller that needs the old one back brackets this with
// SaveClipRgn and RestoreClipRgn.
int TZovCanvas::IntersectClipRect(const TRect &R, double Angle)
{
    if (!FOutCanvas)
        return NULLREGION;
    if (Angle == 0)
        return IntersectClipRect(R);
    const std::vector<TPoint> p = RotatedCorners(GetR(R), -Angle, false);
    const GdiRegion Rgn = ::CreatePolygonRgn(p.data(), int(p.size()), WINDING);
    return ExtSelectClipRgn(*FOutCanvas, &Rgn, RGN_AND);
}

// The region is in pixels of the current tile, as with the other Create methods here, so it has to
// be made anew after NextTile. Without a canvas the answer is null.
std::unique_ptr<GdiRegion> TZovCanvas::CreateRectRgnIndirect(const TRect &R) const
{
    if (!FOutCanvas)
        return nullptr;
    return std::make_unique<GdiRegion>(::CreateRectRgnIndirect(GetR(R)));
}

std::unique_ptr<GdiRegion> TZovCanvas::CreateEllipticRgnIndirect(const TRect &R) const
{
    if (!FOutCanvas)
        return nullptr;
    return std::make_unique<GdiRegion>(::CreateEllipticRgnIndirect(GetR(R)));
}

std::unique_ptr<GdiRegion> TZovCanvas::CreatePolygonRgn(const std::vector<TPoint> &Points, int FillMode) const
{
    if (!FOutCanvas)
        return nullptr;
    std::vector<TPoint> p = Points;
    LPtoDP(p);
    return std::make_unique<GdiRegion>(::CreatePolygonRgn(p.data(), int(p.size()), FillMode));
}

std::unique_ptr<GdiRegion> TZovCanvas::CreateEllipticRgn(int32_t Left, int32_t Top, int32_t Right,
                                                         int32_t Bottom) const
{
    return CreateEllipticRgnIndirect(TRect{Left, Top, Right, Bottom});
}

std::unique_ptr<GdiRegion> TZovCanvas::CreateRoundRectRgn(const TRect &R, int32_t WidthEllipse,
                                                          int32_t HeightEllipse) const
{
    if (!FOutCanvas)
        return nullptr;
    const TRect d = GetR(R);
    return std::make_unique<GdiRegion>(::CreateRoundRectRgn(d.Left, d.Top, d.Right, d.Bottom,
                                                            UnitToPx(WidthEllipse), UnitToPx(HeightEllipse)));
}

std::unique_ptr<GdiRegion> TZovCanvas::CreatePolyPolygonRgn(const std::vector<TPoint> &Points,
                                                            const std::vector<int> &PolyCounts,
                                                            int FillMode) const
{
    if (!FOutCanvas)
        return nullptr;
    // The same test of the counts as in PolyPolygon, here answered with null.
    int64_t Sum = 0;
    for (int c : PolyCounts) {
        if (c < 0)
            return nullptr;
        Sum += c;
    }
    if (Sum > int64_t(Points.size()))
        return nullptr;
    std::vector<TPoint> p = Points;
    LPtoDP(p);
    return std::make_unique<GdiRegion>(
        ::CreatePolyPolygonRgn(p.data(), PolyCounts.data(), int(PolyCounts.size()), FillMode));
}

// Takes the region over and frees it on return. Null is accepted, so the result of a Create method
// can be passed on directly.
int TZovCanvas::IntersectClipRgn(std::unique_ptr<GdiRegion> Rgn)
{
    if (!FOutCanvas || !Rgn)
        return NULLREGION;
    return ExtSelectClipRgn(*FOutCanvas, Rgn.get(), RGN_AND);
}

// Turns clockwise on a surface whose Y runs downward. For 0, 0, 100, 40 and 90 degrees the centre
// is 50, 20 and the top left corner moves to 70, -30. The centre is a whole number, so an odd sum
// loses half a unit.
std::vector<TPoint> RotatedCorners(const TRect &R, double Angle, bool Closed)
{
    const int64_t cx = (int64_t(R.Left) + R.Right) / 2, cy = (int64_t(R.Top) + R.Bottom) / 2;
    const double a = Angle * 3.14159265358979323846 / 180.0, co = std::cos(a), si = std::sin(a);
    std::vector<TPoint> p;
    for (const TPoint &e : {TPoint{R.Left, R.Top}, TPoint{R.Right, R.Top}, TPoint{R.Right, R.Bottom},
                            TPoint{R.Left, R.Bottom}}) {
        const double dx = double(e.X - cx), dy = double(e.Y - cy);
        p.push_back({SaturateToInt32(double(cx) + std::nearbyint(dx * co - dy * si)),
                     SaturateToInt32(double(cy) + std::nearbyint(dx * si + dy * co))});
    }
    if (Closed)
        p.push_back(p.front());
    return p;
}

// ---- The frame editor's ring preview ----

namespace {

// The top edge of a ring in whole pixels on the canvas's path, from its current position on.
class TPixelKante
{
public:
    // FU and FV follow the path's current point, from which the curve points are worked out, so
    // Start and Basis have to match the MoveTo made before.
    TPixelKante(TMyCanvas &Out, int64_t Start, int64_t Basis) : FOut(Out), FU(Start), FV(Basis), FBasis(Basis)
    {
    }

    // Goes x pixels on and ends at height v; when v is the present height the piece is level.
    void Lauf(int64_t x, int64_t v)
    {
        FU += x;
        ::LineTo(FOut, SaturateToInt32(double(FU)), SaturateToInt32(double(v)));
        FV = v;
    }

    // Draws the change of height from (u0, c) to (u0 + l, t). The position is stored before the
    // shapes branch, so the early return leaves it right as well. With length 0 or an unlisted
    // type the result is a straight line, upright if l is 0.
    void Steigung(TRSteigType s, int64_t l, int64_t t)
    {
        const int64_t u0 = FU, c = FV, m = (c + t) / 2, u1 = u0 + l, h = l / 2;
        FU = u1;
        FV = t;
        if (s == rstTypeA || l == 0 || s > rstTypeK) {
            ::LineTo(FOut, SaturateToInt32(double(u1)), SaturateToInt32(double(t)));
            return;
        }
        // True when the slope leaves the base line, false when it returns to it; the shapes are
        // mirrored accordingly, so a bump looks alike on both flanks.
        const bool Weg = t != FBasis;
        int64_t a = 0, b = 0, p = 0, q = 0; // P1 (a, b), P2 (p, q)
        // Types B, C and D share their two points and differ in how these are joined below. With
        // u0 = 0, l = 10, c = 20, t = 0 and a base of 20 they are (0, 10) and (5, 0).
        switch (s) {
        case rstTypeB:
        case rstTypeC:
        case rstTypeD:
            if (Weg)
                a = u0, b = m, p = u0 + h, q = t;
            else
                a = u0 + h, b = c, p = u1, q = m;
            break;
        case rstTypeE:
            if (Weg)
                a = u0 + h, b = c, p = u1, q = m;
            else
                a = u0, b = m, p = u0 + h, q = t;
            break;
        case rstTypeF:
            if (Weg)
                a = p = u0, b = q = t;
            else
                a = p = u1, b = q = c;
            break;
        case rstTypeG:
            if (Weg)
                a = p = u1, b = q = c;
            else
                a = p = u0, b = q = t;
            break;
        case rstTypeH:
            a = u0, b = t, p = u1, q = c;
            break;
        case rstTypeI:
            a = u1, b = c, p = u0, q = t;
            break;
        case rstTypeJ:
            // The control points lie beyond both heights, so the curve overshoots up and down; the
            // default case does the same sideways, and its curve doubles back.
            a = u0, b = 2 * t - c, p = u1, q = 2 * c - t;
            break;
        default:
            a = u0 + 2 * l, b = c, p = u0 - l, q = t;
            break;
        }
        auto P = [](int64_t u, int64_t v) {
            return TPoint{SaturateToInt32(double(u)), SaturateToInt32(double(v))};
        };
        if (s == rstTypeB) {
            const TPoint Pts[3] = {P(a, b), P(p, q), P(u1, t)};
            FOut.PolylineTo(Pts, 3);
        } else if (s == rstTypeC) {
            // The corner that makes the slope a staircase: in the example above the path runs (0,
            // 10), (5, 10), (5, 0), (10, 0).
            const TPoint Ecke = Weg ? P(p, b) : P(a, q);
            const TPoint Pts[4] = {P(a, b), Ecke, P(p, q), P(u1, t)};
            FOut.PolylineTo(Pts, 4);
        } else {
            const TPoint Pts[3] = {P(a, b), P(p, q), P(u1, t)};
            ::PolyBezierTo(FOut, Pts, 3);
        }
    }

private:
    TMyCanvas &FOut;
    int64_t FU;
    int64_t FV;
    int64_t FBasis;
};

} // namespace

// Draws the top edge of the border as a single path: whole repeats of a pattern of two bumps, with
// plain line at both ends. Rc0 is first drawn in by the line thickness on each side.
void PaintRahmenMuster(TZovCanvas &Canvas, const TRect &Rc0, const TRMusterInfo &m)
{
    TMyCanvas *Out = Canvas.OutCanvas();
    if (!Out)
        return;
    const int32_t d = m.rmiDicke;
    const TRect Rc{Rc0.Left + d, Rc0.Top + d, Rc0.Right - d, Rc0.Bottom - d};
    Canvas.BeginPath();
    Canvas.UsePen(m.rmiDicke, m.rmiFarbe, DWORD(0));
    Canvas.MoveTo(Rc.Left + m.rmiHoeheO, Rc.Top + m.rmiHoeheO + m.rmiDicke);
    const int64_t ho = Canvas.UnitToPx(m.rmiHoeheO), hu = Canvas.UnitToPx(m.rmiHoeheU);
    int64_t L = Canvas.UnitToPx(m.rmiLaenge);
    const int64_t th = Canvas.UnitToPx(m.rmiDicke);
    const TRect R = Canvas.GetR(Rc);
    const int64_t Start = R.Left + ho, Ende = int64_t(R.Right) - ho;
    const int64_t Basis = R.Top + th + ho, Aussen = R.Top + th, Innen = R.Top + th + ho + hu;
    TPixelKante Kante(*Out, Start, Basis);
    const int64_t Lambda = std::clamp<int64_t>(Ende - Start, 0, 65535);
    // Counts the whole patterns that fit. A pattern under one pixel gives 0, which avoids the
    // division and leaves a straight line.
    const int64_t N = L >= 1 ? Lambda / L : 0;
    if (N > 0) {
        int64_t r = Lambda - N * L;
        // Spreads the leftover pixels over the patterns: with Lambda = 1000 and L = 120 there are
        // 8 patterns and 40 pixels left, so L becomes 125 and r becomes 0.
        if (m.rmiDynamisch && r > 2) {
            L += r / N;
            r = Lambda - N * L;
        }
        const int64_t A = m.rmiAbschnittA * L / 100, B = m.rmiAbschnittB * L / 100,
                      C = m.rmiAbschnittC * L / 100, D = m.rmiAbschnittD * L / 100,
                      E = m.rmiAbschnittE * L / 100, F = m.rmiAbschnittF * L / 100,
                      G = m.rmiAbschnittG * L / 100, H = m.rmiAbschnittH * L / 100;
        // Takes what the truncated percentages leave, so the nine sections add up to exactly L:
        // with L = 125 and eight sections of 12 percent, each has 15 pixels and this one 5.
        const int64_t I = L - (A + B + C + D + E + F + G + H);
        // rmType1 sends the first bump outward and the second inward, rmType2 the other way round,
        // rmType3 both outward; other types send both inward.
        const bool ErsterAussen = m.rmiType == rmType1 || m.rmiType == rmType3;
        const bool ZweiterAussen = m.rmiType == rmType2 || m.rmiType == rmType3;
        const int64_t Stufe1 = ErsterAussen ? Aussen : Innen;
        const int64_t Stufe2 = ZweiterAussen ? Aussen : Innen;
        // Half of what is still left goes in front, which centres the row of patterns.
        Kante.Lauf(r / 2, Basis);
        for (int64_t i = 0; i < N; ++i) {
            Kante.Lauf(A, Basis);
            Kante.Steigung(m.rmiSteigungB, B, Stufe1);
            Kante.Lauf(C, Stufe1);
            Kante.Steigung(m.rmiSteigungD, D, Basis);
            Kante.Lauf(E, Basis);
            Kante.Steigung(m.rmiSteigungF, F, Stufe2);
            Kante.Lauf(G, Stufe2);
            Kante.Steigung(m.rmiSteigungH, H, Basis);
            Kante.Lauf(I, Basis);
        }
    }
    ::LineTo(*Out, SaturateToInt32(double(Ende - th)), SaturateToInt32(double(Basis)));
    // The path must be closed off before StrokePath, which works on a finished path and uses the
    // pen chosen above.
    Canvas.EndPath();
    Canvas.StrokePath();
}
