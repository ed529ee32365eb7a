#include "GdiPStuffGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

// Flatness of widening, outlining and the outline bounds.
constexpr REAL OutlineFlatness = 0.25f;

REAL AlignedPos(REAL ContainerPos, REAL ContainerSize, REAL Size, TRectAlign Align)
{
    switch (Align) {
    case raCenter:
        return ContainerPos + (ContainerSize - Size) / 2;
    case raFar:
        return ContainerPos + ContainerSize - Size;
    default:
        return ContainerPos;
    }
}

// Size and offsets within the container, before rounding.
struct TFit
{
    double X, Y, W, H;
};

TFit Fit(double ItemW, double ItemH, double ContW, double ContH)
{
    const double r = ItemH == 0 ? 1.0 : ItemW / ItemH;
    const double c = ContH == 0 ? 1.0 : ContW / ContH;
    TFit f{};
    if (c >= r) {
        f.H = ContH;
        f.W = ContH * r;
    } else {
        f.W = ContW;
        f.H = r == 0 ? 0 : ContW / r;
    }
    f.X = (ContW - f.W) / 2;
    f.Y = (ContH - f.H) / 2;
    return f;
}

TGPRectF BoundsOf(const std::array<TGPPointF, 4> &P)
{
    REAL minX = P[0].X, maxX = P[0].X, minY = P[0].Y, maxY = P[0].Y;
    for (const TGPPointF &p : P) {
        minX = std::min(minX, p.X);
        maxX = std::max(maxX, p.X);
        minY = std::min(minY, p.Y);
        maxY = std::max(maxY, p.Y);
    }
    return TGPRectF{minX, minY, maxX - minX, maxY - minY};
}

} // namespace

TGPRectF InsetGpRectF(const TGPRectF &R, int32_t dx, int32_t dy)
{
    return DeflateGpRectF(R, float(dx), float(dy));
}

TGPRectF DeflateGpRectF(const TGPRectF &R, float dx, float dy)
{
    return TGPRectF{R.X + dx, R.Y + dy, R.Width - 2 * dx, R.Height - 2 * dy};
}

TGPRectF DeflateGpRectF(const TGPRectF &R, float d)
{
    return DeflateGpRectF(R, d, d);
}

double DegreesToRadians(double Degrees)
{
    return Degrees * std::numbers::pi / 180.0;
}

void InflateGpRectF(TGPRectF &R, int32_t dx, int32_t dy)
{
    InflateGpRectF(R, float(dx), float(dy));
}

void InflateGpRectF(TGPRectF &R, float dx, float dy)
{
    R = TGPRectF{R.X - dx, R.Y - dy, R.Width + 2 * dx, R.Height + 2 * dy};
}

TGPRectF InflatedGpRectF(const TGPRectF &R, int32_t dx, int32_t dy)
{
    return InflatedGpRectF(R, float(dx), float(dy));
}

TGPRectF InflatedGpRectF(const TGPRectF &R, float dx, float dy)
{
    TGPRectF result = R;
    InflateGpRectF(result, dx, dy);
    return result;
}

void InflateXYWHRect(TRect &R, int32_t dx, int32_t dy)
{
    R = TRect{R.Left - dx, R.Top - dy, R.Right + 2 * dx, R.Bottom + 2 * dy};
}

void OffsetGpRectF(TGPRectF &R, int32_t dx, int32_t dy)
{
    OffsetGpRectF(R, float(dx), float(dy));
}

void OffsetGpRectF(TGPRectF &R, float dx, float dy)
{
    R.X += dx;
    R.Y += dy;
}

void SetGpRectFPos(TGPRectF &R, float x, float y)
{
    R.X = x;
    R.Y = y;
}

void SetGpRectFLeft(TGPRectF &R, float v)
{
    R.Width = R.X + R.Width - v;
    R.X = v;
}

void SetGpRectFTop(TGPRectF &R, float v)
{
    R.Height = R.Y + R.Height - v;
    R.Y = v;
}

void SetGpRectFRight(TGPRectF &R, float v)
{
    R.Width = v - R.X;
}

void SetGpRectFBottom(TGPRectF &R, float v)
{
    R.Height = v - R.Y;
}

void GrowGpRectFLeft(TGPRectF &R, float d)
{
    R.X -= d;
    R.Width += d;
}

void GrowGpRectFTop(TGPRectF &R, float d)
{
    R.Y -= d;
    R.Height += d;
}

void GrowGpRectFRight(TGPRectF &R, float d)
{
    R.Width += d;
}

void GrowGpRectFBottom(TGPRectF &R, float d)
{
    R.Height += d;
}

void CenterGpRectFAt(TGPRectF &R, const TGPPointF &P)
{
    R.X = P.X - R.Width / 2;
    R.Y = P.Y - R.Height / 2;
}

TGPRectF CenterGpRectFIn(const TGPRectF &R, const TGPRectF &Container)
{
    return AlignGpRectFIn(Container, R, raCenter, raCenter);
}

TGPRectF AlignGpRectFIn(const TGPRectF &Container, const TGPRectF &Item, TRectAlign HAlign, TRectAlign VAlign)
{
    return TGPRectF{AlignedPos(Container.X, Container.Width, Item.Width, HAlign),
                    AlignedPos(Container.Y, Container.Height, Item.Height, VAlign), Item.Width, Item.Height};
}

TGpRectFEdges GpRectFToEdges(const TGPRectF &R)
{
    return TGpRectFEdges{R.X, R.Y, R.X + R.Width, R.Y + R.Height};
}

TGPRectF FitGpRectFProportional(const TGPRectF &Item, const TGPRectF &Container)
{
    const TFit f = Fit(Item.Width, Item.Height, Container.Width, Container.Height);
    return TGPRectF{REAL(Container.X + f.X), REAL(Container.Y + f.Y), REAL(f.W), REAL(f.H)};
}

TGPRect FitGpRectProportional(const TGPRect &Item, const TGPRect &Container)
{
    const TFit f = Fit(Item.Width, Item.Height, Container.Width, Container.Height);
    return TGPRect{Container.X + RoundHalfEven(f.X), Container.Y + RoundHalfEven(f.Y), RoundHalfEven(f.W),
                   RoundHalfEven(f.H)};
}

TGPPointF GpRectFCenter(const TGPRectF &R)
{
    return TGPPointF{R.X + R.Width / 2, R.Y + R.Height / 2};
}

bool PtInGpRectF(const TGPRectF &R, float x, float y)
{
    return R.X <= x && x <= R.X + R.Width && R.Y <= y && y <= R.Y + R.Height;
}

bool PtInGpRectF(const TGPRectF &R, const TGPPointF &P)
{
    return PtInGpRectF(R, P.X, P.Y);
}

bool PtInGpRectF(const TGPRectF &R, const TPoint &P)
{
    return PtInGpRectF(R, float(P.X), float(P.Y));
}

bool GpRectFInGpRectF(const TGPRectF &Inner, const TGPRectF &Outer)
{
    return Inner.X >= Outer.X && Inner.Y >= Outer.Y && Inner.X + Inner.Width <= Outer.X + Outer.Width &&
           Inner.Y + Inner.Height <= Outer.Y + Outer.Height;
}

bool GpRectFEqual(const TGPRectF &A, const TGPRectF &B)
{
    return A.X == B.X && A.Y == B.Y && A.Width == B.Width && A.Height == B.Height;
}

TGPPointF AddGpPointF(const TGPPointF &A, const TGPPointF &B)
{
    return TGPPointF{A.X + B.X, A.Y + B.Y};
}

double PointAngle(const TGPPointF &P1, const TGPPointF &P2)
{
    const double dx = double(P2.X) - P1.X;
    const double dy = double(P2.Y) - P1.Y;
    if (dx == 0)
        return dy <= 0 ? -std::numbers::pi / 2 : std::numbers::pi / 2;
    return std::atan2(dy, dx);
}

float PointDistance(const TGPPointF &P1, const TGPPointF &P2)
{
    const double d = std::hypot(double(P2.X) - P1.X, double(P2.Y) - P1.Y);
    return std::isfinite(d) ? float(d) : 0.0f;
}

bool PointsNear(const TGPPointF &P1, const TGPPointF &P2, float D)
{
    return PointDistance(P1, P2) <= D;
}

void RotateGpPointF(const TGPPointF &Center, const TGPPointF &P, TGPPointF &R, double Angle)
{
    const double dx = double(P.X) - Center.X;
    const double dy = double(P.Y) - Center.Y;
    const double c = std::cos(Angle);
    const double s = std::sin(Angle);
    R = TGPPointF{REAL(Center.X + dx * c - dy * s), REAL(Center.Y + dx * s + dy * c)};
}

void RotateGpRectFBounds(const TGPRectF &R, TGPRectF &Bounds, double Angle)
{
    RotateGpRectFBoundsAt(GpRectFCenter(R), R, Bounds, Angle);
}

void RotateGpRectFBoundsAt(const TGPPointF &Center, const TGPRectF &R, TGPRectF &Bounds, double Angle)
{
    const REAL right = R.X + R.Width;
    const REAL bottom = R.Y + R.Height;
    std::array<TGPPointF, 4> corners = {TGPPointF{R.X, R.Y}, TGPPointF{right, R.Y}, TGPPointF{right, bottom},
                                        TGPPointF{R.X, bottom}};
    for (TGPPointF &p : corners)
        RotateGpPointF(Center, p, p, Angle);
    Bounds = BoundsOf(corners);
}

TGPRectF RotateGpRectF90(const TGPRectF &R)
{
    const TGPPointF c = GpRectFCenter(R);
    return TGPRectF{c.X - R.Height / 2, c.Y - R.Width / 2, R.Height, R.Width};
}

int32_t SegmentIntersection(const TGPPointF &P1, const TGPPointF &P2, const TGPPointF &P3,
                            const TGPPointF &P4, TGPPointF &R)
{
    const double x1 = P1.X, y1 = P1.Y, x2 = P2.X, y2 = P2.Y;
    const double x3 = P3.X, y3 = P3.Y, x4 = P4.X, y4 = P4.Y;
    const double d = x1 * y4 + x4 * y2 + x2 * y3 + x3 * y1 - x4 * y1 - x1 * y3 - y2 * x3 - y4 * x2;
    if (d == 0)
        return 0;
    const double t = (x3 * y1 + (x2 * y3 + x1 * y2) - x2 * y1 - y2 * x3 - x1 * y3) / d;
    if (t < 0 || t > 1)
        return 0;
    const double u = (x3 * y1 + (x1 * y4 + x4 * y3) - x4 * y1 - y4 * x3 - x1 * y3) / d;
    if (u < 0 || u > 1)
        return 0;
    R = TGPPointF{REAL(x3 + t * (x4 - x3)), REAL(y3 + t * (y4 - y3))};
    return 1;
}

bool RegionsIntersect(TGPRegion *R1, TGPRegion *R2)
{
    const std::unique_ptr<TGPRegion> common = R1->Clone();
    if (!common || common->Intersect(R2) != Ok)
        return false;
    TGPMatrix identity;
    return common->GetRegionScansCount(&identity) > 0;
}

bool RegionsOverlap(const TGPGraphics *Graphics, TGPRegion *R1, TGPRegion *R2)
{
    const std::unique_ptr<TGPRegion> common = R1->Clone();
    if (!common || common->Intersect(R2) != Ok)
        return false;
    return !common->IsEmpty(Graphics);
}

void GetPathOutlineBounds(const TGPGraphicsPath *Path, TGPRectF &Bounds)
{
    TGPGraphicsPath copy(Path);
    copy.Outline(nullptr, OutlineFlatness);
    copy.GetBounds(Bounds);
}

void WidenPath(const TGPGraphicsPath *Path, TGPGraphicsPath *OutPath, bool FirstContour, float Width)
{
    TGPGraphicsPath widened(Path);
    // Not the shared pen: a dash style or alignment left on it by its last user would widen
    // into other contours.
    const TGPPen pen(0xFF000000, Width);
    // A contour a pen's width away needs no finer steps than a sixteenth of that width; finer
    // ones only multiply the crossings the outline must resolve, whose cost grows with their
    // square (a star of 99 curved points took minutes).
    const REAL flatness = std::max(OutlineFlatness, REAL(Width / 16.0f));
    widened.Widen(&pen, nullptr, flatness);
    widened.Outline(nullptr, OutlineFlatness);

    TGPGraphicsPathIterator iterator(&widened);
    TGPGraphicsPath contour;
    bool closed = false;
    if (iterator.NextSubpath(&contour, closed) == 0)
        return;
    if (!FirstContour && iterator.NextSubpath(&contour, closed) == 0)
        return;
    OutPath->Reset();
    OutPath->AddPath(&contour, false);
}

void WidenPathReverse(const TGPGraphicsPath *Path, TGPGraphicsPath *OutPath, bool FirstContour, float Width)
{
    WidenPath(Path, OutPath, !FirstContour, Width);
}

void InflatePath(TGPGraphicsPath *Path, float D)
{
    TGPRectF b{};
    if (Path->GetBounds(b) != Ok)
        return;
    // Scaling cannot grow an extent of 0: that direction keeps its size.
    const REAL sx = b.Width == 0 ? 1.0f : 1 + 2 * D / b.Width;
    const REAL sy = b.Height == 0 ? 1.0f : 1 + 2 * D / b.Height;
    TGPMatrix scale;
    scale.Scale(sx, sy);
    Path->Transform(&scale);
    TGPRectF nb{};
    Path->GetBounds(nb);
    const TGPPointF oldCenter = GpRectFCenter(b);
    const TGPPointF newCenter = GpRectFCenter(nb);
    Path->Translate(oldCenter.X - newCenter.X, oldCenter.Y - newCenter.Y);
}

void DrawPathOnBitmap(TGPBitmap *Bitmap, const TGPPen *Pen, const TGPGraphicsPath *Path)
{
    TGPGraphics graphics(Bitmap);
    graphics.SetPageUnit(UnitPixel);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    graphics.DrawPath(Pen, Path);
}
