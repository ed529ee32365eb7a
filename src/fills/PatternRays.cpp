/*
 * Draws an optional disc and evenly spaced rays about a movable centre; the rays are straight
 * bars, sectors of set length or sectors that run to the border. Draw checks CanDraw, lets
 * GeometryOf turn the relative settings into lengths and angles, then paints the disc and, over
 * it, one ray shape turned step by step. The overload with a FillBasic gathers disc and rays in
 * one path and uses it as a clip. GeometryOf also sets FInnerRect, which AddRayOutline reads, so
 * it has to run first for the same rectangle.
 */
#include "PatternRays.h"

#include "FillTypes.h"
#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "PatternKindHelpers.h"
#include "GdiPStuffGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace {

const TLineStyle DefaultRayLine{0xFFFFA500, 1.0f, edsSolid, true};

// Sides of the rectangle in clockwise order on the screen.
enum TSide : int32_t { sLeft, sTop, sRight, sBottom };

// Angles run clockwise on the screen, as arcs do.
TGPPointF RayPoint(const TGPPointF &Center, double Radius, double Degrees)
{
    // Y grows downwards, so 0 degrees lies to the right of the centre and 90 degrees below it.
    return TGPPointF{static_cast<REAL>(Center.X + Radius * std::cos(DegreesToRadians(Degrees))),
                     static_cast<REAL>(Center.Y + Radius * std::sin(DegreesToRadians(Degrees)))};
}

TGPRectF SquareAbout(const TGPPointF &Center, float Radius)
{
    return TGPRectF{Center.X - Radius, Center.Y - Radius, 2 * Radius, 2 * Radius};
}

// The corner reached going clockwise from a side.
TGPPointF CornerAfter(const TGPRectF &R, int32_t Side)
{
    switch (Side) {
    case sLeft:
        return TGPPointF{R.X, R.Y};
    case sTop:
        return TGPPointF{R.X + R.Width, R.Y};
    case sRight:
        return TGPPointF{R.X + R.Width, R.Y + R.Height};
    default:
        return TGPPointF{R.X, R.Y + R.Height};
    }
}

// Where the ray from Center in direction Degrees leaves the rectangle, and on which side. A
// centre on the border or outside (a damaged record) gives the centre itself pulled onto the
// rectangle, never a point at infinity.
TGPPointF BorderPoint(const TGPRectF &R, const TGPPointF &Center, double Degrees, int32_t &Side)
{
    const double dx = std::cos(DegreesToRadians(Degrees));
    const double dy = std::sin(DegreesToRadians(Degrees));
    // Only the sides the ray is heading for are tried, at most one per axis, and the nearer one
    // wins. In a 400 by 200 rectangle at the origin with its centre at (200, 100), 30 degrees
    // reaches the right side after 200 / 0.866 = 230.9 but the bottom after 100 / 0.5 = 200, so
    // the ray leaves through the bottom at (373.2, 200).
    double t = std::numeric_limits<double>::infinity();
    Side = sRight;
    auto exitAt = [&](double Distance, double Direction, int32_t ExitSide) {
        const double candidate = Distance / Direction;
        // Strictly less, so a ray that hits a corner exactly counts as leaving through the left or
        // right side, which is tried first.
        if (candidate < t) {
            t = candidate;
            Side = ExitSide;
        }
    };
    if (dx > 0)
        exitAt(R.X + R.Width - Center.X, dx, sRight);
    else if (dx < 0)
        exitAt(R.X - Center.X, dx, sLeft);
    if (dy > 0)
        exitAt(R.Y + R.Height - Center.Y, dy, sBottom);
    else if (dy < 0)
        exitAt(R.Y - Center.Y, dy, sTop);
    // A centre beyond the side gives a negative distance; zero keeps the centre itself, and the
    // clamps then pull it in. They also catch rounding that would land just outside. Both need a
    // width and height that are not negative, which CanDraw ensures.
    t = std::max(t, 0.0);
    const double x = std::clamp(Center.X + t * dx, double(R.X), double(R.X + R.Width));
    const double y = std::clamp(Center.Y + t * dy, double(R.Y), double(R.Y + R.Height));
    return TGPPointF{static_cast<REAL>(x), static_cast<REAL>(y)};
}

} // namespace

// Everything derived from one output rectangle. It is made anew for each drawing, so changed
// settings cannot leave stale lengths behind.
struct TPatternRays::TGeometry
{
    TGPRectF Rect;
    TGPPointF C;
    float M;   // the smaller side
    float Rs;  // inner ray radius
    float Len; // outer ray radius
    double S;  // degrees between rays
    double W;  // angular width of a sector ray
};

TPatternRays::TPatternRays()
    : TPatternBasic(ptRays, true), FInnerFill(std::make_unique<TPatternFill>()),
      FInnerLine(std::make_unique<TLineStyle>(DefaultRayLine)), FRayFill(std::make_unique<TPatternFill>()),
      FRayLine(std::make_unique<TLineStyle>(DefaultRayLine))
{
}

TPatternRays::TPatternRays(TReader &Reader) : TPatternRays()
{
    // ReadValues takes only the plain values. The fills and lines follow them in the stream and
    // are read here, both fills before both lines, as Write puts them out.
    ReadValues(Reader);
    FInnerFill = std::make_unique<TPatternFill>(Reader);
    FRayFill = std::make_unique<TPatternFill>(Reader);
    FInnerLine = std::make_unique<TLineStyle>(Reader);
    FRayLine = std::make_unique<TLineStyle>(Reader);
}

TPatternRays::TPatternRays(const TPatternBasic &Source) : TPatternRays()
{
    const auto *source = dynamic_cast<const TPatternRays *>(&Source);
    if (!source)
        return;
    AssignValues(Source);
    FInnerSize = source->FInnerSize;
    FCenterH = source->FCenterH;
    FCenterV = source->FCenterV;
    FRays = source->FRays;
    FRayAbsWidth = source->FRayAbsWidth;
    FRayRelWidth = source->FRayRelWidth;
    FRayStart = source->FRayStart;
    FRayEnd = source->FRayEnd;
    FRayAutoLen = source->FRayAutoLen;
    FRayPeaked = source->FRayPeaked;
    FRayAsLine = source->FRayAsLine;
    // Fills and lines are owned by one pattern each, so the copy gets new objects instead of
    // sharing them.
    FInnerFill = std::make_unique<TPatternFill>(*source->FInnerFill);
    FRayFill = std::make_unique<TPatternFill>(*source->FRayFill);
    FInnerLine = std::make_unique<TLineStyle>(*source->FInnerLine);
    FRayLine = std::make_unique<TLineStyle>(*source->FRayLine);
}

TPatternRays::~TPatternRays() = default;

void TPatternRays::ReadValues(TReader &Reader)
{
    TPatternBasic::ReadValues(Reader);
    FInnerSize = ReadFiniteFloat(Reader);
    FCenterH = ReadFiniteFloat(Reader);
    FCenterV = ReadFiniteFloat(Reader);
    FRays = Reader.ReadInteger();
    FRayAbsWidth = ReadFiniteFloat(Reader);
    FRayRelWidth = ReadFiniteFloat(Reader);
    FRayStart = ReadFiniteFloat(Reader);
    FRayEnd = ReadFiniteFloat(Reader);
    FRayAutoLen = Reader.ReadBoolean();
    FRayPeaked = Reader.ReadBoolean();
    FRayAsLine = Reader.ReadBoolean();
}

void TPatternRays::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteFloat(FInnerSize);
    Writer.WriteFloat(FCenterH);
    Writer.WriteFloat(FCenterV);
    Writer.WriteInteger(FRays);
    Writer.WriteFloat(FRayAbsWidth);
    Writer.WriteFloat(FRayRelWidth);
    Writer.WriteFloat(FRayStart);
    Writer.WriteFloat(FRayEnd);
    Writer.WriteBoolean(FRayAutoLen);
    Writer.WriteBoolean(FRayPeaked);
    Writer.WriteBoolean(FRayAsLine);
    FInnerFill->Write(Writer);
    FRayFill->Write(Writer);
    FInnerLine->Write(Writer);
    FRayLine->Write(Writer);
}

bool TPatternRays::CanDraw(const TGPRectF &OutRect) const
{
    // GeometryOf divides by FRays and BorderPoint clamps to the rectangle, so both may run only
    // after this check has passed.
    return ValidElementCount(FRays) &&
           AllFinite({FInnerSize, FCenterH, FCenterV, FRayAbsWidth, FRayRelWidth, FRayStart, FRayEnd,
                      OutRect.X, OutRect.Y, OutRect.Width, OutRect.Height}) &&
           OutRect.Width > 0 && OutRect.Height > 0;
}

TPatternRays::TGeometry TPatternRays::GeometryOf(const TGPRectF &OutRect)
{
    TGeometry g{};
    g.Rect = OutRect;
    // The centre is given as fractions of the rectangle: 0.5 and 0.5 is the middle, 0 and 0 the
    // top left corner.
    g.C = TGPPointF{OutRect.X + OutRect.Width * FCenterH, OutRect.Y + OutRect.Height * FCenterV};
    g.M = std::min(OutRect.Width, OutRect.Height);
    // Radii are fractions of half the smaller side, so the figure scales with the rectangle. In
    // 400 by 200 a FRayStart of 0.2 gives 200 * 0.2 / 2 = 20.
    g.Rs = g.M * FRayStart / 2;
    if (FRayAutoLen) {
        // Automatic length is the distance to the farthest corner, found by taking on each axis
        // the side away from the centre. A centred 400 by 200 gives hypot(200, 100) = 223.6,
        // enough for a ray in any direction to reach the border.
        const float farX = FCenterH > 0.5f ? OutRect.X : OutRect.X + OutRect.Width;
        const float farY = FCenterV > 0.5f ? OutRect.Y : OutRect.Y + OutRect.Height;
        g.Len = std::hypot(farX - g.C.X, farY - g.C.Y);
    } else {
        g.Len = g.M * FRayEnd / 2;
    }
    // Twelve rays stand 30 degrees apart; with FRayRelWidth 0.5 each is 15 degrees wide, leaving
    // gaps of the same width. At 1 the sectors touch.
    g.S = 360.0 / FRays;
    g.W = g.S * FRayRelWidth;
    FInnerRect = SquareAbout(g.C, g.Rs);
    FOuterRect = SquareAbout(g.C, g.Len);
    return g;
}

// Appends one closed sector. Angles are absolute, so the caller either builds it about 0 and turns
// the graphics, or passes the ray's real angles, such as start 52.5, sweep 15 and peak 60 for
// index 2 of twelve rays.
void TPatternRays::AddRaySector(const TGeometry &G, TGPGraphicsPath *Path, float StartAngle, float Sweep,
                                float PeakAngle, float OuterRadius, float InnerRadius) const
{
    const TGPRectF outerRect = SquareAbout(G.C, OuterRadius);
    Path->StartFigure();
    // A peaked ray narrows to one point at InnerRadius. With a radius of 0 there is no inner arc
    // to return along, so the sector ends in the centre.
    if (FRayPeaked || InnerRadius == 0) {
        const TGPPointF inner = FRayPeaked ? RayPoint(G.C, InnerRadius, PeakAngle) : G.C;
        Path->AddLine(inner, RayPoint(G.C, OuterRadius, StartAngle));
        Path->AddArc(outerRect, StartAngle, Sweep);
        Path->AddLine(RayPoint(G.C, OuterRadius, StartAngle + Sweep), inner);
    } else {
        Path->AddLine(RayPoint(G.C, InnerRadius, StartAngle), RayPoint(G.C, OuterRadius, StartAngle));
        Path->AddArc(outerRect, StartAngle, Sweep);
        Path->AddLine(RayPoint(G.C, OuterRadius, StartAngle + Sweep),
                      RayPoint(G.C, InnerRadius, StartAngle + Sweep));
        // The negative sweep runs back to the start angle, so the outline goes once round the ring
        // segment without crossing itself.
        Path->AddArc(SquareAbout(G.C, InnerRadius), StartAngle + Sweep, -Sweep);
    }
    Path->CloseFigure();
}

void TPatternRays::AddBar(const TGeometry &G, TGPGraphicsPath *Path) const
{
    // The bar lies to the right of the centre, at angle 0, and callers turn it. Its width is an
    // absolute length, unlike the radii, and does not grow with the rectangle.
    const float b = FRayAbsWidth / 2;
    const TGPPointF bar[4] = {{G.C.X + G.Rs, G.C.Y - b},
                              {G.C.X + G.Len, G.C.Y - b},
                              {G.C.X + G.Len, G.C.Y + b},
                              {G.C.X + G.Rs, G.C.Y + b}};
    Path->AddPolygon(bar, 4);
}

void TPatternRays::AddRayOutline(const TGeometry &G, int32_t Index, TGPGraphicsPath *Path) const
{
    // The middle matches the angle by which Draw turns the sector of the same index, so outline
    // and filling coincide.
    const double middle = Index * G.S;
    const double start = middle - G.W / 2;
    const double end = middle + G.W / 2;
    int32_t startSide = sLeft;
    int32_t endSide = sLeft;
    std::vector<TGPPointF> points;
    points.push_back(BorderPoint(G.Rect, G.C, start, startSide));
    // Every corner between the two border points, going clockwise: in a narrow rectangle a ray
    // can span a whole short side.
    int32_t side = startSide;
    int32_t corners = startSide == endSide && G.W > 180.0 ? 4 : 0;
    (void)BorderPoint(G.Rect, G.C, end, endSide);
    // The sides are numbered clockwise, so the difference counts the corners passed, and adding 4
    // keeps it positive from bottom to left: (0 - 3 + 4) % 4 = 1. In a centred 400 by 200
    // rectangle a ray from 22.5 to 37.5 degrees starts on the right and ends on the bottom: (3 -
    // 2) gives one corner, the lower right.
    if (corners == 0)
        corners = (endSide - startSide + 4) % 4;
    for (int32_t i = 0; i < corners; ++i, side = (side + 1) % 4)
        points.push_back(CornerAfter(G.Rect, side));
    points.push_back(BorderPoint(G.Rect, G.C, end, endSide));

    if (FRayPeaked || FRayStart == 0) {
        // The inner point goes in front of the border points, and the polygon closes back to it.
        // With FRayStart 0 it is the centre.
        points.insert(points.begin(), RayPoint(G.C, G.Rs, middle));
        Path->AddPolygon(points.data(), static_cast<INT>(points.size()));
        return;
    }
    // Without a new figure the arc would be joined by a line to the previous ray when several
    // outlines collect in one path.
    Path->StartFigure();
    // The arc runs backwards from end to start, so it finishes where the lines begin; they go out,
    // along the border and in again to where the arc began.
    Path->AddArc(FInnerRect, static_cast<REAL>(end), static_cast<REAL>(-G.W));
    points.insert(points.begin(), RayPoint(G.C, G.Rs, start));
    points.push_back(RayPoint(G.C, G.Rs, end));
    Path->AddLines(points.data(), static_cast<INT>(points.size()));
    Path->CloseFigure();
}

void TPatternRays::AddRayOutline(const TGPRectF &OutRect, int32_t Index, TGPGraphicsPath *Path)
{
    // When nothing can be drawn the path stays as it was; otherwise the outline is appended to it.
    if (CanDraw(OutRect))
        AddRayOutline(GeometryOf(OutRect), Index, Path);
}

void TPatternRays::DrawInner(TMyGraphics *Graphics, const TGeometry &G, const TGPRectF &OutRect)
{
    if (!(FInnerSize > 0))
        return;
    TGPGraphicsPath circle(FillModeAlternate);
    // FInnerSize is a fraction of the smaller side: 0.5 in a 400 by 200 rectangle makes a disc of
    // radius 50.
    circle.AddEllipse(SquareAbout(G.C, FInnerSize * G.M / 2));
    FInnerFill->Fill(Graphics, OutRect, &circle);
    if (FInnerLine->Used()) {
        FInnerLine->SetPen(GPExtPen());
        Graphics->DrawPath(GPExtPen(), &circle);
    }
}

void TPatternRays::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (!CanDraw(OutRect))
        return;
    const TGeometry g = GeometryOf(OutRect);
    // The disc comes first, so rays that start inside it lie on top.
    DrawInner(Graphics, g, OutRect);

    TGPGraphicsPath ray(FillModeAlternate);
    if (FRayAsLine) {
        // Bars have no outline.
        AddBar(g, &ray);
        for (int32_t k = 0; k < FRays; ++k) {
            TGraphicsStateGuard guard(Graphics);
            // The single bar stays as built and the graphics turn instead, each time from the
            // restored state, so the angles do not add up.
            Graphics->RotateDeg(g.C, static_cast<float>(k * g.S));
            FRayFill->Fill(Graphics, &ray, true);
        }
        return;
    }

    const bool outlined = FRayLine->Used();
    // Has to follow DrawInner, which loads the disc's line into the same pen.
    if (outlined)
        FRayLine->SetPen(GPExtPen());
    // Centred on angle 0, from -W / 2 to W / 2, so that turning by k * S puts the middle of the
    // ray on its direction.
    AddRaySector(g, &ray, static_cast<float>(-g.W / 2), static_cast<float>(g.W), 0.0f, g.Len, g.Rs);
    TGPGraphicsPath outline(FillModeAlternate);
    for (int32_t k = 0; k < FRays; ++k) {
        {
            // The block ends the guard before the border outline below is drawn: AddRayOutline
            // already uses the ray's real angles and would otherwise be turned twice.
            TGraphicsStateGuard guard(Graphics);
            Graphics->RotateDeg(g.C, static_cast<float>(k * g.S));
            FRayFill->Fill(Graphics, &ray, true);
            if (outlined && !FRayAutoLen)
                Graphics->DrawPath(GPExtPen(), &ray);
        }
        // Long rays are outlined along the border instead of their far arc.
        if (outlined && FRayAutoLen) {
            outline.Reset();
            AddRayOutline(g, k, &outline);
            Graphics->DrawPath(GPExtPen(), &outline);
        }
    }
}

void TPatternRays::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    if (!FillBasic || !CanDraw(OutRect))
        return;
    const TGeometry g = GeometryOf(OutRect);
    // Winding mode keeps the places filled where rays overlap the disc or each other; alternate
    // mode would cut holes there.
    TGPGraphicsPath path(FillModeWinding);
    if (FInnerSize > 0)
        path.AddEllipse(SquareAbout(g.C, FInnerSize * g.M / 2));
    TGPGraphicsPath bar(FillModeAlternate);
    AddBar(g, &bar);
    for (int32_t k = 0; k < FRays; ++k) {
        if (FRayAsLine) {
            // A fresh copy for each ray, because RotateAt changes the path itself and the bar has
            // to stay at angle 0.
            TGPGraphicsPath turned(&bar);
            turned.RotateAt(g.C, static_cast<REAL>(k * 360.0 / FRays));
            path.AddPath(&turned, false);
        } else if (FRayAutoLen) {
            AddRayOutline(g, k, &path);
        } else {
            // Nothing turns the graphics here, so the sector gets its real start and peak angles.
            AddRaySector(g, &path, static_cast<float>(k * g.S - g.W / 2), static_cast<float>(g.W),
                         static_cast<float>(k * g.S), g.Len, g.Rs);
        }
    }
    TGraphicsStateGuard guard(Graphics);
    // Intersecting keeps a clip that is already set. The guard has to come before it, so that the
    // clip ends with this drawing.
    Graphics->SetClip(&path, CombineModeIntersect);
    // Filled once over the whole rectangle, so a gradient or picture runs on across all rays
    // instead of starting again in each.
    FillBasic->Fill(Graphics, OutRect, false);
}

void RegisterPatternRays()
{
    RegisterPatternKindOf<TPatternRays>(ptRays);
}
