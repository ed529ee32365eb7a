#include "GdiDC.h"

#include "GdiDCPaint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>

using namespace gdi_detail;

GdiBrush CreateSolidBrush(TColor Color)
{
    return GdiBrush{false, PlainColor(Color)};
}

GdiPen CreatePen(int Style, int Width, TColor Color)
{
    return GdiPen{Style, std::max(Width, 0), PlainColor(Color)};
}

GdiPen ExtCreatePen(DWORD PenStyle, DWORD Width, const LOGBRUSH *Brush, DWORD StyleCount, const DWORD *)
{
    const int Style = static_cast<int>(PenStyle & PS_STYLE_MASK);
    if (Brush == nullptr || Brush->lbStyle == BS_NULL || StyleCount > 0 || Style == PS_NULL)
        return GdiPen{PS_NULL, 0, 0};
    const bool Geometric = (PenStyle & PS_TYPE_MASK) == PS_GEOMETRIC;
    // Far beyond any page: a damaged width cannot ask for an endless stroke.
    const int PenWidth = Geometric ? static_cast<int>(std::min<DWORD>(Width, 1u << 20)) : 1;
    GdiPen Pen{Style, PenWidth, PlainColor(Brush->lbColor)};
    if (Geometric) {
        Pen.EndCap = PenStyle & PS_ENDCAP_MASK;
        Pen.Join = PenStyle & PS_JOIN_MASK;
    }
    return Pen;
}

GdiBrush GetStockBrush(int Index)
{
    switch (Index) {
    case LTGRAY_BRUSH:
        return GdiBrush{false, 0x00C0C0C0};
    case GRAY_BRUSH:
        return GdiBrush{false, 0x00808080};
    case DKGRAY_BRUSH:
        return GdiBrush{false, 0x00404040};
    case BLACK_BRUSH:
        return GdiBrush{false, 0};
    case NULL_BRUSH:
        return GdiBrush{true, 0};
    default:
        return GdiBrush{false, 0x00FFFFFF};
    }
}

GdiPen GetStockPen(int Index)
{
    switch (Index) {
    case WHITE_PEN:
        return GdiPen{PS_SOLID, 0, 0x00FFFFFF};
    case NULL_PEN:
        return GdiPen{PS_NULL, 0, 0};
    default:
        return GdiPen{PS_SOLID, 0, 0};
    }
}

namespace {

GdiFontObject LookUpScreenFont()
{
    const std::unique_ptr<GdiDeviceContext, BOOL (*)(HDC)> Screen(CreateCompatibleDC(nullptr), DeleteDC);
    return Screen ? Screen->defaultFont : GdiFontObject{};
}

// The screen's default font, so that the font calls find one on a fresh context too; looked up
// once per thread, since blends make contexts by the dozen.
const GdiFontObject &ScreenDefaultFont()
{
    thread_local const GdiFontObject Font = LookUpScreenFont();
    return Font;
}

} // namespace

GdiDC::GdiDC(GdiBitmap &Bitmap) : FBitmap(&Bitmap)
{
    defaultFont = ScreenDefaultFont();
    FBytesPerPixel = Bitmap.BitCount() / 8;
    FRgbOrder = false;
    FOpaquePaint = false;
}

GdiDC::GdiDC(QImage &Image) : FImage(&Image)
{
    defaultFont = ScreenDefaultFont();
    switch (Image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        FBytesPerPixel = 4;
        break;
    case QImage::Format_RGB888:
        FBytesPerPixel = 3;
        FRgbOrder = true;
        break;
    case QImage::Format_BGR888:
        FBytesPerPixel = 3;
        break;
    default:
        if (!Image.isNull())
            Image.convertTo(QImage::Format_ARGB32);
        FBytesPerPixel = 4;
        break;
    }
}

int GdiDC::Width() const
{
    return FBitmap != nullptr ? FBitmap->Width() : FImage->width();
}

int GdiDC::Height() const
{
    return FBitmap != nullptr ? FBitmap->Height() : FImage->height();
}

uint8_t *GdiDC::DeviceRow(int Y)
{
    if (FBitmap != nullptr) {
        // The bitmap's format may have changed since the context was made.
        FBytesPerPixel = FBitmap->BitCount() / 8;
        return FBitmap->ScanLine(Y);
    }
    if (Y < 0 || Y >= FImage->height())
        return nullptr;
    return FImage->scanLine(Y);
}

void GdiDC::PutPixel(uint8_t *Pixel, TColor Color) const
{
    const uint8_t R = uint8_t(Color);
    const uint8_t G = uint8_t(Color >> 8);
    const uint8_t B = uint8_t(Color >> 16);
    Pixel[0] = FRgbOrder ? R : B;
    Pixel[1] = G;
    Pixel[2] = FRgbOrder ? B : R;
    if (FBytesPerPixel == 4)
        Pixel[3] = FOpaquePaint ? 0xFF : 0;
}

TColor GdiDC::GetPixelAt(const uint8_t *Pixel) const
{
    const TColor First = Pixel[0];
    const TColor Third = Pixel[2];
    const TColor R = FRgbOrder ? First : Third;
    const TColor B = FRgbOrder ? Third : First;
    return R | TColor(Pixel[1]) << 8 | B << 16;
}

TColor GdiDC::DevicePixel(int X, int Y) const
{
    auto *Self = const_cast<GdiDC *>(this);
    const uint8_t *Row = Self->DeviceRow(Y);
    if (Row == nullptr || X < 0 || X >= Width())
        return 0;
    return GetPixelAt(Row + X * FBytesPerPixel);
}

void GdiDC::SetDevicePixel(int X, int Y, TColor Color)
{
    uint8_t *Row = DeviceRow(Y);
    if (Row == nullptr || X < 0 || X >= Width())
        return;
    PutPixel(Row + X * FBytesPerPixel, Color);
}

namespace {

void AdjustIsotropic(GdiDC &DC)
{
    if (DC.MapMode != MM_ISOTROPIC || DC.WindowExt.cx == 0 || DC.WindowExt.cy == 0)
        return;
    const double SX = std::abs(double(DC.ViewportExt.cx) / DC.WindowExt.cx);
    const double SY = std::abs(double(DC.ViewportExt.cy) / DC.WindowExt.cy);
    if (SX > SY) {
        const LONG X = RoundHalfEven(std::abs(double(DC.WindowExt.cx)) * SY);
        DC.ViewportExt.cx = DC.ViewportExt.cx < 0 ? -X : X;
    } else if (SY > SX) {
        const LONG Y = RoundHalfEven(std::abs(double(DC.WindowExt.cy)) * SX);
        DC.ViewportExt.cy = DC.ViewportExt.cy < 0 ? -Y : Y;
    }
}

bool UsesExtents(const GdiDC &DC)
{
    return DC.MapMode == MM_ISOTROPIC || DC.MapMode == MM_ANISOTROPIC;
}

} // namespace

int SetMapMode(GdiDC &DC, int Mode)
{
    if (Mode != MM_TEXT && Mode != MM_ISOTROPIC && Mode != MM_ANISOTROPIC)
        return 0;
    const int Old = DC.MapMode;
    DC.MapMode = Mode;
    if (Mode == MM_TEXT) {
        DC.WindowExt = {1, 1};
        DC.ViewportExt = {1, 1};
    }
    AdjustIsotropic(DC);
    return Old;
}

int GetMapMode(const GdiDC &DC)
{
    return DC.MapMode;
}

BOOL SetWindowOrgEx(GdiDC &DC, int X, int Y, TPoint *Old)
{
    if (Old != nullptr)
        *Old = DC.WindowOrg;
    DC.WindowOrg = {X, Y};
    return 1;
}

BOOL SetViewportOrgEx(GdiDC &DC, int X, int Y, TPoint *Old)
{
    if (Old != nullptr)
        *Old = DC.ViewportOrg;
    DC.ViewportOrg = {X, Y};
    return 1;
}

BOOL OffsetViewportOrgEx(GdiDC &DC, int DX, int DY, TPoint *Old)
{
    return SetViewportOrgEx(DC, DC.ViewportOrg.X + DX, DC.ViewportOrg.Y + DY, Old);
}

BOOL SetWindowExtEx(GdiDC &DC, int X, int Y, SIZE *Old)
{
    if (Old != nullptr)
        *Old = DC.WindowExt;
    if (!UsesExtents(DC))
        return 1;
    if (X == 0 || Y == 0)
        return 0;
    DC.WindowExt = {X, Y};
    AdjustIsotropic(DC);
    return 1;
}

BOOL SetViewportExtEx(GdiDC &DC, int X, int Y, SIZE *Old)
{
    if (Old != nullptr)
        *Old = DC.ViewportExt;
    if (!UsesExtents(DC))
        return 1;
    if (X == 0 || Y == 0)
        return 0;
    DC.ViewportExt = {X, Y};
    AdjustIsotropic(DC);
    return 1;
}

BOOL GetWindowOrgEx(const GdiDC &DC, TPoint *Org)
{
    if (Org == nullptr)
        return 0;
    *Org = DC.WindowOrg;
    return 1;
}

BOOL GetViewportOrgEx(const GdiDC &DC, TPoint *Org)
{
    if (Org == nullptr)
        return 0;
    *Org = DC.ViewportOrg;
    return 1;
}

BOOL GetWindowExtEx(const GdiDC &DC, SIZE *Ext)
{
    if (Ext == nullptr)
        return 0;
    *Ext = DC.WindowExt;
    return 1;
}

BOOL GetViewportExtEx(const GdiDC &DC, SIZE *Ext)
{
    if (Ext == nullptr)
        return 0;
    *Ext = DC.ViewportExt;
    return 1;
}

QPointF LogicalToDevice(const GdiDC &DC, double X, double Y)
{
    const double SX = double(DC.ViewportExt.cx) / DC.WindowExt.cx;
    const double SY = double(DC.ViewportExt.cy) / DC.WindowExt.cy;
    return {(X - DC.WindowOrg.X) * SX + DC.ViewportOrg.X, (Y - DC.WindowOrg.Y) * SY + DC.ViewportOrg.Y};
}

BOOL LPtoDP(const GdiDC &DC, TPoint *Points, int Count)
{
    if (Points == nullptr && Count > 0)
        return 0;
    for (int I = 0; I < Count; ++I) {
        const QPointF D = LogicalToDevice(DC, Points[I].X, Points[I].Y);
        Points[I] = {DeviceCoordinate(D.x()), DeviceCoordinate(D.y())};
    }
    return 1;
}

BOOL DPtoLP(const GdiDC &DC, TPoint *Points, int Count)
{
    if (Points == nullptr && Count > 0)
        return 0;
    const double SX = double(DC.WindowExt.cx) / DC.ViewportExt.cx;
    const double SY = double(DC.WindowExt.cy) / DC.ViewportExt.cy;
    for (int I = 0; I < Count; ++I) {
        Points[I] = {DeviceCoordinate((double(Points[I].X) - DC.ViewportOrg.X) * SX + DC.WindowOrg.X),
                     DeviceCoordinate((double(Points[I].Y) - DC.ViewportOrg.Y) * SY + DC.WindowOrg.Y)};
    }
    return 1;
}

int SelectClipRgn(GdiDC &DC, const GdiRegion *Region)
{
    if (Region == nullptr) {
        DC.Clip.reset();
        return SIMPLEREGION;
    }
    DC.Clip = Region->Area();
    return GdiRegion(*DC.Clip).Kind();
}

int ExtSelectClipRgn(GdiDC &DC, const GdiRegion *Region, int Mode)
{
    if (Mode == RGN_COPY)
        return SelectClipRgn(DC, Region);
    if (Region == nullptr)
        return RGN_ERROR;
    GdiRegion Current(DC.Clip ? *DC.Clip : QRegion(0, 0, DC.Width(), DC.Height()));
    const int Kind = CombineRgn(Current, Current, *Region, Mode);
    if (Kind == RGN_ERROR)
        return RGN_ERROR;
    DC.Clip = Current.Area();
    return Kind;
}

int GetClipRgn(const GdiDC &DC, GdiRegion &Region)
{
    if (!DC.Clip)
        return 0;
    Region.SetArea(*DC.Clip);
    return 1;
}

int IntersectClipRect(GdiDC &DC, int Left, int Top, int Right, int Bottom)
{
    const GdiRegion Rect(QRegion(DeviceRect(DC, Left, Top, Right, Bottom)));
    return ExtSelectClipRgn(DC, &Rect, RGN_AND);
}

int ExcludeClipRect(GdiDC &DC, int Left, int Top, int Right, int Bottom)
{
    const GdiRegion Rect(QRegion(DeviceRect(DC, Left, Top, Right, Bottom)));
    return ExtSelectClipRgn(DC, &Rect, RGN_DIFF);
}

int OffsetClipRgn(GdiDC &DC, int X, int Y)
{
    if (!DC.Clip)
        return SIMPLEREGION;
    const int DX = DeviceCoordinate(double(X) * DC.ViewportExt.cx / DC.WindowExt.cx);
    const int DY = DeviceCoordinate(double(Y) * DC.ViewportExt.cy / DC.WindowExt.cy);
    DC.Clip = DC.Clip->translated(DX, DY);
    return GdiRegion(*DC.Clip).Kind();
}

int GetClipBox(const GdiDC &DC, TRect &Box)
{
    const QRegion Visible = VisibleArea(DC);
    if (Visible.isEmpty()) {
        Box = {};
        return NULLREGION;
    }
    const QRect R = Visible.boundingRect();
    TPoint Corners[2] = {{R.left(), R.top()}, {R.right() + 1, R.bottom() + 1}};
    DPtoLP(DC, Corners, 2);
    Box = {std::min(Corners[0].X, Corners[1].X), std::min(Corners[0].Y, Corners[1].Y),
           std::max(Corners[0].X, Corners[1].X), std::max(Corners[0].Y, Corners[1].Y)};
    return GdiRegion(Visible).Kind();
}

GdiBrush SelectObject(GdiDC &DC, const GdiBrush &Brush)
{
    return std::exchange(DC.Brush, Brush);
}

GdiPen SelectObject(GdiDC &DC, const GdiPen &Pen)
{
    return std::exchange(DC.Pen, Pen);
}

int SetPolyFillMode(GdiDC &DC, int Mode)
{
    if (Mode != ALTERNATE && Mode != WINDING)
        return 0;
    return std::exchange(DC.PolyFillMode, Mode);
}

int GetPolyFillMode(const GdiDC &DC)
{
    return DC.PolyFillMode;
}

int SetStretchBltMode(GdiDC &DC, int Mode)
{
    if (Mode < BLACKONWHITE || Mode > HALFTONE)
        return 0;
    return std::exchange(DC.StretchMode, Mode);
}

BOOL SetBrushOrgEx(GdiDC &DC, int X, int Y, TPoint *Old)
{
    if (Old != nullptr)
        *Old = DC.BrushOrg;
    DC.BrushOrg = {X, Y};
    return 1;
}
