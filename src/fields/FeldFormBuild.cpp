// The outlines of the form types: each builder fills the form path on a rect and derives the text
// area and the shadow outline from it.

#include "FeldForm.h"

#include "GdiPStuffGeometry.h"
#include "LineStuff.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// std::cos and std::sin take radians, while the builders reckon in degrees, so an angle in degrees
// has to pass through this factor first.
constexpr double DegToRad = std::numbers::pi / 180.0;

// The point at Angle degrees (90 points up) and Radius about C.
TGPPointF Polar(const TGPPointF &C, double Radius, double Angle)
{
    // Y grows downwards, so the sine is subtracted and growing angles run counter-clockwise on
    // screen. About (0, 0) with radius 10, 90 degrees gives (0, -10) and 180 gives (-10, 0).
    const double a = Angle * DegToRad;
    return TGPPointF{static_cast<float>(C.X + Radius * std::cos(a)), static_cast<float>(C.Y - Radius * std::sin(a))};
}

float Shorter(const TGPRectF &R)
{
    return std::min(R.Width, R.Height);
}

// Where the edges of a star through every second of n points of radius Rho cross.
double CrossingRadius(double Rho, int32_t n)
{
    // For n = 5 and Rho = 100 this is 100 * 0.309 / 0.809, about 38.2. It needs n above 4: n = 4
    // gives zero and n = 3 a negative radius.
    return Rho * std::cos(2.0 * std::numbers::pi / n) / std::cos(std::numbers::pi / n);
}

// A quarter arc of radius Q about C from Start degrees; a notch of no size is its corner point.
void AddQuarter(TGPGraphicsPath &Path, const TGPPointF &C, float Q, float Start)
{
    // An arc needs a box with an area, so size zero adds the corner point instead. Arc angles run
    // clockwise on screen: Start 270 about a lower left corner leads from Q above it to Q right of
    // it, which cuts the notch into the form. The line from the previous point to the arc's start
    // comes from the path itself.
    if (Q > 0.0f) {
        Path.AddArc(C.X - Q, C.Y - Q, 2.0f * Q, 2.0f * Q, Start, 90.0f);
        return;
    }
    Path.AddLineTo(C);
}

// A point a hair inside the flat closed contour, beside the middle of its longest edge; false for
// a contour without area.
bool PointJustInside(TGPGraphicsPath &Contour, TGPPointF &Probe)
{
    // The points are read as corners joined by straight edges, so the contour must have been
    // flattened before; curve handles would be taken for corners.
    const INT n = Contour.GetPointCount();
    if (n < 3)
        return false;
    std::vector<TGPPointF> P(static_cast<size_t>(n));
    Contour.GetPathPoints(P.data(), n);
    // Area sums the cross products and so holds twice the signed area; only its sign and whether
    // it is zero matter. The modulo brings in the closing edge from the last point to the first.
    double Area = 0.0, Longest = 0.0;
    size_t Edge = 0;
    for (size_t i = 0; i < P.size(); ++i) {
        const TGPPointF &a = P[i], &b = P[(i + 1) % P.size()];
        Area += static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
        const double Length = std::hypot(b.X - a.X, b.Y - a.Y);
        if (Length > Longest) {
            Longest = Length;
            Edge = i;
        }
    }
    if (Area == 0.0 || Longest == 0.0)
        return false;
    const TGPPointF &a = P[Edge], &b = P[(Edge + 1) % P.size()];
    // The inside lies left of every edge of a contour of positive area.
    const double Side = (Area > 0.0 ? 0.01 : -0.01) / Longest;
    // The edge vector turned by a quarter and scaled to length 0.01 is added to the edge's middle.
    // For the square (0,0), (10,0), (10,10), (0,10) the area is positive, the first edge wins as
    // the later ones are not longer, and the probe is (5, 0.01).
    Probe = TGPPointF{static_cast<float>((a.X + b.X) / 2.0 - Side * (b.Y - a.Y)),
                      static_cast<float>((a.Y + b.Y) / 2.0 + Side * (b.X - a.X))};
    return true;
}

} // namespace

// The switch has no default, so a compiler can warn when a new form type lacks its builder. The
// return after it serves values outside the enumerators, which the uint8_t can hold, and treats
// them as rectangles.
TFeldForm::TBuilder TFeldForm::BuilderOf(TFormType Type) const
{
    switch (Type) {
    case ftRechteck:
        return &TFeldForm::BuildRechteck;
    case ftRoundRect:
        return &TFeldForm::BuildRoundRect;
    case ftAchteck:
        return &TFeldForm::BuildAchteck;
    case ftOval:
        return &TFeldForm::BuildOval;
    case ftEllipse:
        return &TFeldForm::BuildEllipse;
    case ftRaute:
        return &TFeldForm::BuildRaute;
    case ftSechseckH:
        return &TFeldForm::BuildSechseckH;
    case ftSechseckV:
        return &TFeldForm::BuildSechseckV;
    case ftPolygon:
        return &TFeldForm::BuildPolygon;
    case ftStern:
        return &TFeldForm::BuildStern;
    case ftSternPoly:
        return &TFeldForm::BuildSternPoly;
    case ftKreuz1:
        return &TFeldForm::BuildKreuz1;
    case ftKreuz2:
        return &TFeldForm::BuildKreuz2;
    case ftKreuz3:
        return &TFeldForm::BuildKreuz3;
    case ftParallel:
        return &TFeldForm::BuildParallel;
    case ftTrapez:
        return &TFeldForm::BuildTrapez;
    case ftErhTafel:
    case ftVertTafel:
        return &TFeldForm::BuildTafel;
    case ftDiagStreifen:
        return &TFeldForm::BuildDiagStreifen;
    case ftSternAbger:
        return &TFeldForm::BuildSternAbger;
    case ftSternKonkav:
        return &TFeldForm::BuildSternKonkav;
    case ftStern3D:
        return &TFeldForm::BuildStern3D;
    case ftSternWeihn:
        return &TFeldForm::BuildSternWeihn;
    }
    return &TFeldForm::BuildRechteck;
}

// Values from files may lie outside what the editor allows; the star divides by n - 4.
int32_t TFeldForm::UsedEcken() const
{
    // The stored count stays as it is; only the builders see the limited one. A stored 4 is built
    // as 5 for ftStern but stays 4 for a polygon, and 120 becomes 99, or 8 for the 3D star.
    const int32_t Least = FFormType == ftStern ? 5 : 3;
    const int32_t Most = FFormType == ftStern3D ? 8 : 99;
    return std::clamp(FEcken, Least, Most);
}

// Zero stands for no line, and FOuterFill is not touched then. The callers test for zero before
// they widen anything.
float TFeldForm::LineWidth() const
{
    return FDoOuterFill ? FOuterFill->LineWidth() : 0.0f;
}

// The builders append to the paths, so without this a second build would lie on top of the first.
void TFeldForm::ResetAllPaths()
{
    FOuterPath->Reset();
    FFormPath->Reset();
    FInnerPath->Reset();
}

// Widening lists the contour outside the form first and the one inside it second, but only for
// a figure that does not cross itself. A rounded rectangle whose rounding exceeds half its size
// does, and widens into several contours. The text area is every contour that bounds what lies
// inside the form and clear of the widened edge.
void TFeldForm::AddInnerPath(float Width)
{
    FInnerPath->Reset();
    if (Width <= 0.0f) {
        FInnerPath->AddPath(FFormPath.get(), false);
        return;
    }
    // The widening works on a copy, because FFormPath is still needed unwidened for the visibility
    // test below. The pen straddles the edge, so a Width of 10 moves the text area 5 inwards from
    // the form path.
    TGPGraphicsPath Band(FFormPath.get());
    const TGPPen Pen(0xFF000000, Width);
    // The steps the shared widening takes, so that a plain form's text area stays as it was.
    Band.Widen(&Pen, nullptr, std::max(0.25f, Width / 16.0f));
    // This turns curves into straight pieces, which PointJustInside relies on.
    Band.Outline(nullptr, 0.25f);
    TGPGraphicsPathIterator Contours(&Band);
    TGPGraphicsPath Contour;
    bool Closed = false;
    while (Contours.NextSubpath(&Contour, Closed) > 0) {
        TGPPointF Probe{};
        // The probe just inside the band's outer contour lies in the band itself, so that contour
        // is dropped. The probe of an inner contour lies in the hole, clear of the band but within
        // the form, so it is kept. If the band covers the whole form, no contour passes and the
        // text area stays empty.
        if (PointJustInside(Contour, Probe) && !Band.IsVisible(Probe) && FFormPath->IsVisible(Probe))
            FInnerPath->AddPath(&Contour, false);
    }
}

void TFeldForm::AddOuterPath(float Width)
{
    FOuterPath->Reset();
    if (Width <= 0.0f)
        FOuterPath->AddPath(FFormPath.get(), false);
    else
        WidenPath(FFormPath.get(), FOuterPath.get(), true, Width);
}

// Call this only once FFormPath is complete, as both outlines are taken from it. The text area
// keeps clear of the line plus the text distance, the shadow outline allows for the line alone.
void TFeldForm::DeriveStandard()
{
    AddInnerPath(FTextAbstand);
    AddOuterPath(LineWidth());
}

void TFeldForm::BuildPaths(const TGPRectF &Rect)
{
    // The mutex is not recursive, so code that already holds FLock has to call BuildPathsUnlocked
    // instead.
    std::lock_guard Guard(FLock);
    BuildPathsUnlocked(Rect);
}

// The paths painting leaves: built on the line rect when the line is drawn.
void TFeldForm::BuildPathsUnlocked(const TGPRectF &Rect)
{
    // The text distance has to be set before the builder runs, since the builders read it. The
    // rotation is cleared here because only the diagonal stripe sets it, and its value would
    // otherwise carry over to another form type.
    FTextAbstand = LineWidth() + FAbstand;
    FTxtRotate = 0.0f;
    ResetAllPaths();
    const TGPRectF R = FDoOuterFill ? FOuterFill->GetLineRect(Rect) : Rect;
    (this->*BuilderOf(FFormType))(Rect, R);
}

void TFeldForm::BuildRechteck(const TGPRectF &O, const TGPRectF &R)
{
    FFormPath->AddRectangle(R);
    FOuterPath->AddRectangle(O);
    // The text area is measured from the whole rect and not from the line rect, and no widening is
    // involved.
    FInnerPath->AddRectangle(DeflateGpRectF(O, FTextAbstand));
}

void TFeldForm::BuildRoundRect(const TGPRectF &, const TGPRectF &R)
{
    const float rx = static_cast<float>(FRundungGleich ? FRundungG : FRundungH);
    const float ry = static_cast<float>(FRundungGleich ? FRundungG : FRundungV);
    const float Rt = R.X + R.Width, B = R.Y + R.Height;
    // An arc needs both radii, so a zero in either one makes all four corners sharp, whatever the
    // corner flags say.
    const bool Round = rx > 0.0f && ry > 0.0f;
    TGPGraphicsPath &P = *FFormPath;
    P.StartFigure();
    // The corners are added clockwise and the path joins them by straight lines. A sharp first
    // corner finds the path empty and has to start the figure, which relies on the paths having
    // been reset. With R = 200 x 100 at (0, 0), rx = 20 and ry = 10, the upper left arc runs from
    // (0, 10) to (20, 0) and the upper right one from (180, 0) to (200, 10).
    auto Corner = [&](bool Flag, float BoxX, float BoxY, float Start, TGPPointF Sharp) {
        if (Flag && Round)
            P.AddArc(BoxX, BoxY, 2.0f * rx, 2.0f * ry, Start, 90.0f);
        else if (P.GetPointCount() == 0)
            P.AddMoveTo(Sharp);
        else
            P.AddLineTo(Sharp);
    };
    Corner(FEckeOL, R.X, R.Y, 180.0f, TGPPointF{R.X, R.Y});
    Corner(FEckeOR, Rt - 2.0f * rx, R.Y, 270.0f, TGPPointF{Rt, R.Y});
    Corner(FEckeUR, Rt - 2.0f * rx, B - 2.0f * ry, 0.0f, TGPPointF{Rt, B});
    Corner(FEckeUL, R.X, B - 2.0f * ry, 90.0f, TGPPointF{R.X, B});
    P.CloseFigure();
    DeriveStandard();
}

void TFeldForm::BuildAchteck(const TGPRectF &, const TGPRectF &R)
{
    const float ch = static_cast<float>(FRundungGleich ? FRundungG : FRundungH);
    const float cv = static_cast<float>(FRundungGleich ? FRundungG : FRundungV);
    const float X = R.X, Y = R.Y, Rt = R.X + R.Width, B = R.Y + R.Height;
    // The cuts stop at the centre lines so that the contour cannot cross itself. On a rect 100
    // wide a cut of 80 is held at 50, and both upper points meet in the middle of the top edge.
    const TGPPointF c = GpRectFCenter(R);
    std::vector<TGPPointF> Pts;
    // The points go clockwise, so a cut corner lists first the point on the side the contour comes
    // from, then the one on the side it goes to.
    if (FEckeOL) {
        Pts.push_back({X, std::min(Y + cv, c.Y)});
        Pts.push_back({std::min(X + ch, c.X), Y});
    } else {
        Pts.push_back({X, Y});
    }
    if (FEckeOR) {
        Pts.push_back({std::max(Rt - ch, c.X), Y});
        Pts.push_back({Rt, std::min(Y + cv, c.Y)});
    } else {
        Pts.push_back({Rt, Y});
    }
    if (FEckeUR) {
        Pts.push_back({Rt, std::max(B - cv, c.Y)});
        Pts.push_back({std::max(Rt - ch, c.X), B});
    } else {
        Pts.push_back({Rt, B});
    }
    if (FEckeUL) {
        Pts.push_back({std::min(X + ch, c.X), B});
        Pts.push_back({X, std::max(B - cv, c.Y)});
    } else {
        Pts.push_back({X, B});
    }
    FFormPath->AddPolygon(Pts);
    DeriveStandard();
}

void TFeldForm::BuildOval(const TGPRectF &, const TGPRectF &R)
{
    // Half the shorter side as radius makes the short ends half circles: 200 x 100 gets radius 50,
    // and a square becomes a circle. A rect without size has no radius and falls back to a
    // rectangle.
    const float r = Shorter(R) / 2.0f;
    if (r > 0.0f)
        FFormPath->AddRoundRect(R, r, r);
    else
        FFormPath->AddRectangle(R);
    DeriveStandard();
}

void TFeldForm::BuildEllipse(const TGPRectF &, const TGPRectF &R)
{
    FFormPath->AddEllipse(R);
    DeriveStandard();
}

void TFeldForm::BuildRaute(const TGPRectF &, const TGPRectF &R)
{
    const TGPPointF c = GpRectFCenter(R);
    const TGPPointF Pts[] = {{c.X, R.Y}, {R.X + R.Width, c.Y}, {c.X, R.Y + R.Height}, {R.X, c.Y}};
    FFormPath->AddPolygon(Pts);
    DeriveStandard();
}

void TFeldForm::BuildSechseckH(const TGPRectF &, const TGPRectF &R)
{
    const TGPPointF c = GpRectFCenter(R);
    // Taking half the height as the depth of the tips gives slanted edges of 45 degrees. At 200 x
    // 100 the flat edges run from 50 to 150. At 60 x 100 both ends are held at the centre, 30, and
    // the form shrinks to a rhombus.
    const float d = R.Height / 2.0f, Rt = R.X + R.Width, B = R.Y + R.Height;
    const float l = std::min(R.X + d, c.X), r = std::max(Rt - d, c.X);
    const TGPPointF Pts[] = {{R.X, c.Y}, {l, R.Y}, {r, R.Y}, {Rt, c.Y}, {r, B}, {l, B}};
    FFormPath->AddPolygon(Pts);
    DeriveStandard();
}

void TFeldForm::BuildSechseckV(const TGPRectF &, const TGPRectF &R)
{
    const TGPPointF c = GpRectFCenter(R);
    // The same construction as BuildSechseckH with the axes swapped: here the tips are half the
    // width deep and stop at the horizontal centre line.
    const float d = R.Width / 2.0f, Rt = R.X + R.Width, B = R.Y + R.Height;
    const float t = std::min(R.Y + d, c.Y), b = std::max(B - d, c.Y);
    const TGPPointF Pts[] = {{c.X, R.Y}, {Rt, t}, {Rt, b}, {c.X, B}, {R.X, b}, {R.X, t}};
    FFormPath->AddPolygon(Pts);
    DeriveStandard();
}

void TFeldForm::BuildPolygon(const TGPRectF &, const TGPRectF &R)
{
    const int32_t n = UsedEcken();
    // The corners lie on a circle over the shorter side, so the polygon is regular and not
    // stretched to the rect. Without a turn the last corner, k = n, points straight up. Four
    // corners turned by 45 lie at 225, 315, 45 and 135 degrees, an upright square.
    const double g = 360.0 / n;
    std::vector<TGPPointF> Pts;
    for (int32_t k = 1; k <= n; ++k)
        Pts.push_back(Polar(GpRectFCenter(R), Shorter(R) / 2.0, 90.0 + FDrehung + k * g));
    FFormPath->AddPolygon(Pts);
    DeriveStandard();
}

void TFeldForm::BuildStern(const TGPRectF &, const TGPRectF &R)
{
    const int32_t n = UsedEcken();
    const double g = 360.0 / n;
    const double r = Shorter(R) / 2.0;
    const TGPPointF c = GpRectFCenter(R);
    std::vector<TGPPointF> P;
    for (int32_t k = 1; k <= n; ++k)
        P.push_back(Polar(c, r, 90.0 + FDrehung + k * g));
    // With odd n, steps of two reach each point in a single line: 0, 2, 4, 1, 3 for n = 5. With
    // even n they would return to the start halfway, so two separate polygons are needed: 0, 2, 4
    // and 1, 3, 5 for n = 6.
    if (n % 2 == 1) {
        std::vector<TGPPointF> Line;
        for (int32_t i = 0, Step = 0; Step < n; ++Step, i = (i + 2) % n)
            Line.push_back(P[static_cast<size_t>(i)]);
        FFormPath->AddPolygon(Line);
    } else {
        for (int32_t First = 0; First < 2; ++First) {
            std::vector<TGPPointF> Line;
            for (int32_t i = First; i < n; i += 2)
                Line.push_back(P[static_cast<size_t>(i)]);
            FFormPath->AddPolygon(Line);
        }
    }
    const double w = LineWidth();
    // The text area is the polygon in the star's middle, whose corners are the edge crossings. For
    // r = 100, n = 5, a line of 2 and FAbstand 3, the radius is 98 * 0.382 - 3, about 34.4.
    const double Inner = CrossingRadius(r - w / (n - 4), n) - FAbstand;
    std::vector<TGPPointF> InnerPts;
    for (int32_t k = 1; k <= n; ++k)
        InnerPts.push_back(Polar(c, Inner, FDrehung + g / 2.0 + 90.0 + k * g));
    FInnerPath->AddPolygon(InnerPts);
    // The silhouette: every point and the crossings between them.
    std::vector<TGPPointF> Outline;
    const double d = CrossingRadius(r, n);
    for (int32_t k = 1; k <= n; ++k) {
        Outline.push_back(Polar(c, r, 90.0 + FDrehung + k * g));
        Outline.push_back(Polar(c, d, 90.0 + FDrehung + k * g + g / 2.0));
    }
    // FFormPath has lines running through the middle of the star, so the shadow outline is taken
    // from this contour of 2n points and DeriveStandard is not used.
    TGPGraphicsPath Silhouette;
    Silhouette.AddPolygon(Outline);
    if (w > 0.0)
        WidenPath(&Silhouette, FOuterPath.get(), true, static_cast<float>(w));
    else
        FOuterPath->AddPath(&Silhouette, false);
}

void TFeldForm::BuildSternPoly(const TGPRectF &, const TGPRectF &R)
{
    const int32_t n = UsedEcken();
    const double g = 360.0 / n;
    const double r = Shorter(R) / 2.0;
    // The cosine gives the distance of the middle of an edge of the n-gon, so sharpness 0 yields
    // the plain polygon and 100 pulls the inner points to the centre. For n = 5, r = 100 and
    // sharpness 50, Ri is about 40.5.
    const double Ri = r * std::cos(std::numbers::pi / n) * (100.0 - FSchaerfe) / 100.0;
    std::vector<TGPPointF> Pts;
    for (int32_t k = 1; k <= n; ++k) {
        Pts.push_back(Polar(GpRectFCenter(R), r, 90.0 + FDrehung + k * g));
        Pts.push_back(Polar(GpRectFCenter(R), Ri, 90.0 + FDrehung + k * g + g / 2.0));
    }
    FFormPath->AddPolygon(Pts);
    DeriveStandard();
}

float TFeldForm::KreuzNotch(const TGPRectF &O) const
{
    const float m = Shorter(O);
    if (FRelativ)
        return static_cast<float>(FRelValue) * m / 100.0f;
    // A fixed notch over half the shorter side would leave no bar between two notches. With m =
    // 100, a value of 60 becomes 45 and leaves a bar of 10, before the line rect is taken into
    // account.
    if (2.0f * static_cast<float>(FRundungG) > m)
        return 0.45f * m;
    return static_cast<float>(FRundungG);
}

void TFeldForm::BuildKreuz1(const TGPRectF &O, const TGPRectF &R)
{
    // The notch size comes from the whole rect but is cut from the line rect, so line width does
    // not change how deep the notches are.
    const TGPRectF I = DeflateGpRectF(R, KreuzNotch(O));
    const float X = R.X, Y = R.Y, Rt = R.X + R.Width, B = R.Y + R.Height;
    const float il = I.X, ir = I.X + I.Width, it = I.Y, ib = I.Y + I.Height;
    const TGPPointF Pts[] = {{il, Y}, {ir, Y},  {ir, it}, {Rt, it}, {Rt, ib}, {ir, ib},
                             {ir, B}, {il, B},  {il, ib}, {X, ib},  {X, it},  {il, it}};
    FFormPath->AddPolygon(Pts);
    DeriveStandard();
}

void TFeldForm::BuildKreuzRound(const TGPRectF &O, const TGPRectF &R, bool Double)
{
    const float q = KreuzNotch(O);
    const TGPRectF I = DeflateGpRectF(R, q);
    const float X = R.X, Y = R.Y, Rt = R.X + R.Width, B = R.Y + R.Height;
    const float il = I.X, ir = I.X + I.Width, it = I.Y, ib = I.Y + I.Height;
    // The double form replaces each quarter by two of half the size that meet at a step. With q =
    // 20 at the lower left, the first runs from (X, B - 20) to (X + 10, B - 10) and the second
    // from there to (X + 20, B).
    const float h = q / 2.0f;
    TGPGraphicsPath &P = *FFormPath;
    P.StartFigure();
    // The contour runs down the left side, along the bottom, up the right side and back along the
    // top. Keep this direction when changing it, as the start angles of the quarters depend on it.
    P.AddLine(X, it, X, ib);
    if (Double) {
        AddQuarter(P, {X, B - h}, h, 270.0f);
        AddQuarter(P, {X + h, B}, h, 270.0f);
    } else {
        AddQuarter(P, {X, B}, q, 270.0f);
    }
    P.AddLine(il, B, ir, B);
    if (Double) {
        AddQuarter(P, {Rt - h, B}, h, 180.0f);
        AddQuarter(P, {Rt, B - h}, h, 180.0f);
    } else {
        AddQuarter(P, {Rt, B}, q, 180.0f);
    }
    P.AddLine(Rt, ib, Rt, it);
    if (Double) {
        AddQuarter(P, {Rt, Y + h}, h, 90.0f);
        AddQuarter(P, {Rt - h, Y}, h, 90.0f);
    } else {
        AddQuarter(P, {Rt, Y}, q, 90.0f);
    }
    P.AddLine(ir, Y, il, Y);
    if (Double) {
        AddQuarter(P, {X + h, Y}, h, 0.0f);
        AddQuarter(P, {X, Y + h}, h, 0.0f);
    } else {
        AddQuarter(P, {X, Y}, q, 0.0f);
    }
    P.CloseFigure();
    DeriveStandard();
}

void TFeldForm::BuildKreuz2(const TGPRectF &O, const TGPRectF &R)
{
    BuildKreuzRound(O, R, false);
}

void TFeldForm::BuildKreuz3(const TGPRectF &O, const TGPRectF &R)
{
    BuildKreuzRound(O, R, true);
}

void TFeldForm::BuildParallel(const TGPRectF &O, const TGPRectF &R)
{
    const int32_t Q = AngleQuadrant(FDrehung);
    const float Side = Q == 0 || Q == 2 ? O.Width : O.Height;
    // The slant runs along the width in quadrants 0 and 2 and along the height in 1 and 3. With
    // FRelValue 75 and a width of 200, o is 50; at 100 the form is a rectangle. The 64-bit
    // subtraction keeps extreme stored values from overflowing.
    const float o = static_cast<float>(100 - static_cast<int64_t>(FRelValue)) * Side / 100.0f;
    const float X = R.X, Y = R.Y, Rt = R.X + R.Width, B = R.Y + R.Height;
    std::vector<TGPPointF> Pts;
    switch (Q) {
    case 1:
        Pts = {{X, Y}, {Rt, Y + o}, {Rt, B}, {X, B - o}};
        break;
    case 2:
        Pts = {{X + o, B}, {X, Y}, {Rt - o, Y}, {Rt, B}};
        break;
    case 3:
        Pts = {{X, B}, {X, Y + o}, {Rt, Y}, {Rt, B - o}};
        break;
    default:
        Pts = {{X, B}, {X + o, Y}, {Rt, Y}, {Rt - o, B}};
        break;
    }
    FFormPath->AddPolygon(Pts);
    DeriveStandard();
}

void TFeldForm::BuildTrapez(const TGPRectF &O, const TGPRectF &R)
{
    const int32_t Q = AngleQuadrant(FDrehung);
    const float Side = Q == 0 || Q == 2 ? O.Width : O.Height;
    // Dividing by 200 splits the difference between both ends, so FRelValue is the short side in
    // percent of the long one. With 25 and a width of 200, o is 75 and 50 remain. Quadrants 0 to 3
    // put the short side at the top, right, bottom and left.
    const float o = static_cast<float>(100 - static_cast<int64_t>(FRelValue)) * Side / 200.0f;
    const float X = R.X, Y = R.Y, Rt = R.X + R.Width, B = R.Y + R.Height;
    std::vector<TGPPointF> Pts;
    switch (Q) {
    case 1:
        Pts = {{X, Y}, {Rt, Y + o}, {Rt, B - o}, {X, B}};
        break;
    case 2:
        Pts = {{X, Y}, {Rt, Y}, {Rt - o, B}, {X + o, B}};
        break;
    case 3:
        Pts = {{X, B - o}, {X, Y + o}, {Rt, Y}, {Rt, B}};
        break;
    default:
        Pts = {{X, B}, {X + o, Y}, {Rt - o, Y}, {Rt, B}};
        break;
    }
    FFormPath->AddPolygon(Pts);
    DeriveStandard();
}

void TFeldForm::TafelQuads(const TGPRectF &R, float W, std::vector<std::vector<TGPPointF>> &Quads) const
{
    const float X = R.X, Y = R.Y, Rt = R.X + R.Width, B = R.Y + R.Height;
    // The frame's pieces come in the order left, top, right, bottom. They meet along the diagonals
    // of the corners, so they neither overlap nor leave gaps.
    Quads = {
        {{X, Y}, {X + W, Y + W}, {X + W, B - W}, {X, B}},
        {{X, Y}, {Rt, Y}, {Rt - W, Y + W}, {X + W, Y + W}},
        {{Rt, Y}, {Rt, B}, {Rt - W, B - W}, {Rt - W, Y + W}},
        {{Rt, B}, {X, B}, {X + W, B - W}, {Rt - W, B - W}},
    };
}

void TFeldForm::BuildTafel(const TGPRectF &O, const TGPRectF &R)
{
    std::vector<std::vector<TGPPointF>> Quads;
    TafelQuads(R, FRahmenBreite, Quads);
    // Each piece becomes a closed figure of its own, so the form path also contains the diagonal
    // joints of the frame.
    for (const auto &Quad : Quads)
        FFormPath->AddPolygon(Quad);
    FOuterPath->AddRectangle(O);
    FInnerPath->AddRectangle(DeflateGpRectF(O, -FTextAbstand));
}

void TFeldForm::BuildDiagStreifen(const TGPRectF &, const TGPRectF &R)
{
    const float s = Shorter(R);
    // The stripe takes b along both sides and leaves c free at the corner, with b + c equal to the
    // shorter side. For s = 100 and FDStrHoehe 33 it lies between 67 and 100 from the corner,
    // about 23.3 thick across the band.
    const float b = s * static_cast<float>(FDStrHoehe) / 100.0f;
    const float c = s - b;
    const float X = R.X, Y = R.Y, Rt = R.X + R.Width, B = R.Y + R.Height;
    std::vector<TGPPointF> P;
    switch (FDStrPosition) {
    case fdspObenLinks:
        P = {{X + c, Y}, {X + c + b, Y}, {X, Y + c + b}, {X, Y + c}};
        FTxtRotate = 45.0f;
        break;
    case fdspObenRechts:
        P = {{Rt - c - b, Y}, {Rt - c, Y}, {Rt, Y + c}, {Rt, Y + c + b}};
        FTxtRotate = -45.0f;
        break;
    case fdspUntenLinks:
        P = {{X, B - c - b}, {X + c + b, B}, {X + c, B}, {X, B - c}};
        FTxtRotate = -45.0f;
        break;
    case fdspUntenRechts:
        P = {{Rt, B - c - b}, {Rt, B - c}, {Rt - c, B}, {Rt - c - b, B}};
        FTxtRotate = 45.0f;
        break;
    }
    FFormPath->AddPolygon(P);
    DeriveStandard();
    // The text runs along the band: the text area's extent across it, centred on the band.
    TGPGraphicsPath Turned(FInnerPath.get());
    // Turning by FTxtRotate brings the band level, so its bounds give the length and thickness of
    // the text area.
    Turned.RotateAtCenter(FTxtRotate);
    TGPRectF T{};
    Turned.GetBounds(T);
    const TGPPointF m12{(P[1].X + P[2].X) / 2.0f, (P[1].Y + P[2].Y) / 2.0f};
    const TGPPointF m03{(P[0].X + P[3].X) / 2.0f, (P[0].Y + P[3].Y) / 2.0f};
    // This is the mean of all four corners, so it is the band's middle although the corners are
    // listed in a different order for the four positions.
    const TGPPointF M{(m12.X + m03.X) / 2.0f, (m12.Y + m03.Y) / 2.0f};
    const float h = T.Height;
    // The band's ends are cut at 45 degrees, so a rectangle within it loses its own height at both
    // ends. With s = 100, b = 33 and no text distance, 141.4 - 2 * 23.3 leaves about 94.8, the
    // length of the shorter edge.
    const float w = T.Width - 2.0f * h;
    FTextRect = TGPRectF{M.X - w / 2.0f, M.Y - h / 2.0f, w, h};
    FTxtRotCenter = GpRectFCenter(FTextRect);
}

void TFeldForm::BuildSternAbger(const TGPRectF &, const TGPRectF &R)
{
    const int32_t n = UsedEcken();
    const double g = 360.0 / n;
    const double r = Shorter(R) / 2.0;
    const double Ri = r * (100.0 - FSchaerfe) / 100.0;
    // The handle length is a share of the outer radius: 20 for r = 100 and FAbrundung 0.2. At zero
    // the handles fall on the end points and the edges become straight.
    const double k = r * FAbrundung;
    const double h = g / 2.0;
    const TGPPointF c = GpRectFCenter(R);
    double a = 90.0 + FDrehung;
    TGPPointF V = Polar(c, r, a);
    TGPGraphicsPath &P = *FFormPath;
    P.StartFigure();
    P.AddMoveTo(V);
    // Both handles lie on the tangents, across the radius, so that the joins are smooth.
    auto Curve = [&](double Alpha, double Beta, double Radius) {
        // Alpha must be the angle of V, the end of the previous curve, and Beta that of the new
        // end E. V is carried from call to call, so the curves have to be added in order around
        // the star.
        const TGPPointF E = Polar(c, Radius, Beta);
        const double sa = std::sin(Alpha * DegToRad), ca = std::cos(Alpha * DegToRad);
        const double sb = std::sin(Beta * DegToRad), cb = std::cos(Beta * DegToRad);
        const TGPPointF C1{static_cast<float>(V.X - k * sa), static_cast<float>(V.Y - k * ca)};
        const TGPPointF C2{static_cast<float>(E.X + k * sb), static_cast<float>(E.Y + k * cb)};
        P.AddBezierTo(C1, C2, E);
        V = E;
    };
    // Each round adds a curve from a tip to the next valley and one up to the next tip. For n = 5
    // the first goes from 90 to 126 degrees, the second to 162.
    for (int32_t i = 0; i < n; ++i) {
        Curve(a, a + h, Ri);
        a += h;
        Curve(a, a + h, r);
        a += h;
    }
    P.CloseFigure();
    DeriveStandard();
}

namespace {

void AddKonkavStar(TGPGraphicsPath &P, const TGPPointF &c, int32_t n, double Start, double r, double Ri)
{
    const double g = 360.0 / n;
    P.StartFigure();
    P.AddMoveTo(Polar(c, r, Start));
    for (int32_t k = 0; k < n; ++k) {
        const double a = Start + k * g;
        // Both handles sit on the valley point, so the curve bends towards it without reaching it.
        // For n = 4, r = 100 and Ri = 50, its middle lies at 0.75 * 50 + 0.25 * 70.7, about 55
        // from the centre.
        const TGPPointF Q = Polar(c, Ri, a + g / 2.0);
        P.AddBezierTo(Q, Q, Polar(c, r, a + g));
    }
    P.CloseFigure();
}

} // namespace

void TFeldForm::BuildSternKonkav(const TGPRectF &, const TGPRectF &R)
{
    const double r = Shorter(R) / 2.0;
    AddKonkavStar(*FFormPath, GpRectFCenter(R), UsedEcken(), 90.0 + FDrehung, r, r * (100.0 - FSchaerfe) / 100.0);
    DeriveStandard();
}

void TFeldForm::BuildSternWeihn(const TGPRectF &, const TGPRectF &R)
{
    const int32_t n = UsedEcken();
    const double g = 360.0 / n;
    const double r = Shorter(R) / 2.0;
    const double Ri = r * (100.0 - FSchaerfe) / 100.0;
    // The second star is halfway in size between the valleys and tips of the main one and turned
    // by half a step, so its tips show in the gaps. With r = 100 and sharpness 50, Ri is 50, u is
    // 75 and the small star's own valley radius 37.5.
    const double u = Ri + (r - Ri) * 0.5;
    AddKonkavStar(*FFormPath, GpRectFCenter(R), n, 90.0 + FDrehung + g / 2.0, u, u * (100.0 - FSchaerfe) / 100.0);
    AddKonkavStar(*FFormPath, GpRectFCenter(R), n, 90.0 + FDrehung, r, Ri);
    // The two stars overlap, so they are turned into contours that do not cross before
    // DeriveStandard widens the path.
    FFormPath->Outline(nullptr, 0.25f);
    DeriveStandard();
}

void TFeldForm::BuildStern3D(const TGPRectF &, const TGPRectF &R)
{
    const int32_t n = UsedEcken();
    const double g = 360.0 / n;
    const double r = Shorter(R) / 2.0;
    const double Ri = r * (100.0 - FSchaerfe) / 100.0;
    const TGPPointF c = GpRectFCenter(R);
    for (int32_t k = 0; k < n; ++k) {
        const double a = 90.0 + FDrehung + k * g;
        const TGPPointF Outer = Polar(c, r, a);
        const TGPPointF Inner = Polar(c, Ri, a + g / 2.0);
        const TGPPointF Next = Polar(c, r, a + g);
        // Every triangle starts at the centre. T1 is the half point behind tip k and T2 the half
        // in front of tip k + 1, so the two halves of one tip come from successive rounds. At the
        // limit of 8 corners this makes 16 triangles.
        const TGPPointF T1[] = {c, Outer, Inner};
        const TGPPointF T2[] = {c, Inner, Next};
        FFormPath->AddPolygon(T1);
        FFormPath->AddPolygon(T2);
    }
    // Its focus outline shows every facet.
    FOuterPath->AddPath(FFormPath.get(), false);
    // The facets serve as text area too. DeriveStandard is left out, so neither the line width nor
    // the text distance alters these paths.
    FInnerPath->AddPath(FFormPath.get(), false);
}
