#include "Regions.h"

#include <cmath>
#include <numbers>

TRegion::TRegion(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
    : FHandle(CreateRectRgn(Left, Top, Right, Bottom))
{
}

TRegion::TRegion(const TRect &RgnRect) : FHandle(CreateRectRgnIndirect(RgnRect)) {}

TRegion::TRegion(const TRegion *Region)
{
    if (Region != nullptr)
        CombineRgn(FHandle, Region->FHandle, Region->FHandle, RGN_COPY);
}

std::unique_ptr<TRegion> TRegion::CreateCurrentClipRgn(const GdiDC &DC)
{
    GdiRegion Clip;
    GetClipRgn(DC, Clip);
    return std::unique_ptr<TRegion>(new TRegion(std::move(Clip)));
}

std::unique_ptr<TRegion> TRegion::CreateElliptic(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
{
    return std::unique_ptr<TRegion>(new TRegion(CreateEllipticRgn(Left, Top, Right, Bottom)));
}

std::unique_ptr<TRegion> TRegion::CreateElliptic(const TRect &RgnRect)
{
    return std::unique_ptr<TRegion>(new TRegion(CreateEllipticRgnIndirect(RgnRect)));
}

std::unique_ptr<TRegion> TRegion::CreateFormPath(GdiDC &Canvas)
{
    GdiRegion Path;
    PathToRegion(Canvas, Path);
    return std::unique_ptr<TRegion>(new TRegion(std::move(Path)));
}

std::unique_ptr<TRegion> TRegion::CreatePolygon(const std::vector<TPoint> &Points, int FillMode)
{
    return std::unique_ptr<TRegion>(new TRegion(CreatePolygonRgn(Points.data(), int(Points.size()), FillMode)));
}

std::unique_ptr<TRegion> TRegion::CreatePolyPolygon(const std::vector<TPoint> &Points,
                                                    const std::vector<int> &PolyCounts, int FillMode)
{
    // Counts that ask for more points than there are make no region.
    size_t Needed = 0;
    for (int Count : PolyCounts)
        Needed += Count > 0 ? size_t(Count) : 0;
    if (Needed > Points.size())
        return std::unique_ptr<TRegion>(new TRegion(GdiRegion()));
    return std::unique_ptr<TRegion>(new TRegion(
        CreatePolyPolygonRgn(Points.data(), PolyCounts.data(), int(PolyCounts.size()), FillMode)));
}

std::unique_ptr<TRegion> TRegion::CreateRotateRect(const TRect &Rect, TPoint CenterPos, int32_t Angle)
{
    const double A = Angle / 10.0 * std::numbers::pi / 180;
    const double Cos = std::cos(A);
    const double Sin = std::sin(A);
    const TPoint Corners[4] = {{Rect.Left, Rect.Top}, {Rect.Right, Rect.Top}, {Rect.Right, Rect.Bottom},
                               {Rect.Left, Rect.Bottom}};
    std::vector<TPoint> Turned;
    for (const TPoint &P : Corners) {
        const double DX = double(P.X) - CenterPos.X;
        const double DY = double(P.Y) - CenterPos.Y;
        Turned.push_back({CenterPos.X + RoundHalfEven(Cos * DX - Sin * DY),
                          CenterPos.Y + RoundHalfEven(Sin * DX + Cos * DY)});
    }
    return CreatePolygon(Turned, WINDING);
}

std::unique_ptr<TRegion> TRegion::CreateRoundRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom,
                                                  int32_t EllipseWidth, int32_t EllipseHeight)
{
    return std::unique_ptr<TRegion>(
        new TRegion(CreateRoundRectRgn(Left, Top, Right, Bottom, EllipseWidth, EllipseHeight)));
}

std::unique_ptr<TRegion> TRegion::CreateRoundRect(const TRect &RgnRect, int32_t EllipseWidth, int32_t EllipseHeight)
{
    return CreateRoundRect(RgnRect.Left, RgnRect.Top, RgnRect.Right, RgnRect.Bottom, EllipseWidth, EllipseHeight);
}

TRect TRegion::Bounds() const
{
    TRect Box;
    GetRgnBox(FHandle, Box);
    return Box;
}

int TRegion::Combine(const GdiRegion &Other, int Mode)
{
    return CombineRgn(FHandle, FHandle, Other, Mode);
}

int TRegion::Assign(const TRegion *Region)
{
    return Region != nullptr ? CombineRgn(FHandle, Region->FHandle, Region->FHandle, RGN_COPY) : 0;
}

int TRegion::CombineAnd(const TRegion *Region)
{
    return Region != nullptr ? Combine(Region->FHandle, RGN_AND) : 0;
}

int TRegion::CombineOr(const TRegion *Region)
{
    return Region != nullptr ? Combine(Region->FHandle, RGN_OR) : 0;
}

int TRegion::CombineDiff(const TRegion *Region)
{
    return Region != nullptr ? Combine(Region->FHandle, RGN_DIFF) : 0;
}

int TRegion::CombineXor(const TRegion *Region)
{
    return Region != nullptr ? Combine(Region->FHandle, RGN_XOR) : 0;
}

int TRegion::CombineAnd(const TRect &Rect)
{
    return Combine(CreateRectRgnIndirect(Rect), RGN_AND);
}

int TRegion::CombineOr(const TRect &Rect)
{
    return Combine(CreateRectRgnIndirect(Rect), RGN_OR);
}

int TRegion::CombineDiff(const TRect &Rect)
{
    return Combine(CreateRectRgnIndirect(Rect), RGN_DIFF);
}

int TRegion::CombineXor(const TRect &Rect)
{
    return Combine(CreateRectRgnIndirect(Rect), RGN_XOR);
}

void TRegion::Offset(int32_t X, int32_t Y)
{
    OffsetRgn(FHandle, X, Y);
}

void TRegion::Fill(GdiDC &Canvas)
{
    FillRgn(Canvas, FHandle, Canvas.Brush);
}

void TRegion::Fill(GdiDC &Canvas, const GdiBrush &Brush)
{
    FillRgn(Canvas, FHandle, Brush);
}

void TRegion::Frame(GdiDC &Canvas, int32_t Width, int32_t Height)
{
    FrameRgn(Canvas, FHandle, Canvas.Brush, Width, Height);
}

void TRegion::Frame(GdiDC &Canvas, const GdiBrush &Brush, int32_t Width, int32_t Height)
{
    FrameRgn(Canvas, FHandle, Brush, Width, Height);
}

void TRegion::Invert(GdiDC &Canvas)
{
    InvertRgn(Canvas, FHandle);
}

void TRegion::Paint(GdiDC &Canvas)
{
    PaintRgn(Canvas, FHandle);
}

void TRegion::StrokeAndFill(GdiDC &Canvas)
{
    FillRgn(Canvas, FHandle, Canvas.Brush);
    FrameRgn(Canvas, FHandle, CreateSolidBrush(ColorToRGB(Canvas.Pen.Color)), Canvas.Pen.Width, Canvas.Pen.Width);
}

bool TRegion::IsEqual(const TRegion *Region) const
{
    return Region != nullptr && EqualRgn(FHandle, Region->FHandle);
}

bool TRegion::IsInner(const TRegion *Region) const
{
    if (Region == nullptr)
        return false;
    GdiRegion Rest;
    return CombineRgn(Rest, Region->FHandle, FHandle, RGN_DIFF) == NULLREGION;
}

bool TRegion::IsOuter(const TRegion *Region) const
{
    if (Region == nullptr)
        return false;
    GdiRegion Common;
    return CombineRgn(Common, Region->FHandle, FHandle, RGN_AND) == NULLREGION;
}

bool TRegion::PointIsInside(TPoint Point) const
{
    return PtInRegion(FHandle, Point.X, Point.Y);
}

bool TRegion::PointIsInside(int32_t X, int32_t Y) const
{
    return PtInRegion(FHandle, X, Y);
}

bool TRegion::RectIsInside(const TRect &Rect) const
{
    return RectInRegion(FHandle, Rect);
}

void TRegion::GetRects(TRects &Rects) const
{
    Rects = GetRegionRects(FHandle);
}
