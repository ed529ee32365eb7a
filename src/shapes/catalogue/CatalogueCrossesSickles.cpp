// Saltires, upright crosses with plain, rounded, ball, lobed and barred ends, and the four
// sickles. Rounded ends are quarter circles, one cubic part each, whose control points
// lie radius x the quarter-circle factor from their end points along the tangent.

#include "CatalogueMilli.h"

namespace catalogue {

namespace {

constexpr double QuarterCircle = 0.552284;

TMPt Pt(int32_t X, int32_t Y, int Kx = 0, int Ky = 0)
{
    return {TMilli::Raw(X, Kx), TMilli::Raw(Y, Ky)};
}

int Sign(int32_t V)
{
    return (V > 0) - (V < 0);
}

// Appends Count quarter circles about (Cx, Cy) (thousandths), clockwise on screen, from
// the current point, which lies straight above, below, left or right of the centre.
void AddArcs(std::vector<TMSeg> &Parts, TMPt &Current, int32_t Cx, int32_t Cy, int Count)
{
    for (int i = 0; i < Count; ++i) {
        const int32_t ax = Current.X.M - Cx, ay = Current.Y.M - Cy;
        const int32_t bx = -ay, by = ax;
        const TMPt end = Pt(Cx + bx, Cy + by);
        Parts.push_back({TSegForm::Cubic,
                         {Pt(Current.X.M, Current.Y.M, Sign(bx), Sign(by)),
                          Pt(end.X.M, end.Y.M, Sign(ax), Sign(ay)), end}});
        Current = end;
    }
}

void AddLine(std::vector<TMSeg> &Parts, TMPt &Current, int32_t X, int32_t Y)
{
    Current = Pt(X, Y);
    Parts.push_back({TSegForm::Line, {Current, {}, {}}});
}

void AddCurve(std::vector<TMSeg> &Parts, TMPt &Current, double Ax, double Ay, double Bx, double By, double X,
              double Y)
{
    Parts.push_back(MC(Ax, Ay, Bx, By, X, Y));
    Current = EndOf(Parts.back());
}

constexpr TMSeg Kreuz03[] = {ML(0.2, 0), ML(0.5, 0.3), ML(0.8, 0), ML(1, 0),     ML(1, 0.2), ML(0.7, 0.5),
                             ML(1, 0.8), ML(1, 1),     ML(0.8, 1), ML(0.5, 0.7), ML(0.2, 1), ML(0, 1),
                             ML(0, 0.8), ML(0.3, 0.5), ML(0, 0.2), ML(0, 0)};
constexpr TMSeg Kreuz05[] = {ML(0.5, 0.45), ML(0.8, 0), ML(1, 0.2), ML(0.55, 0.5), ML(1, 0.8), ML(0.8, 1),
                             ML(0.5, 0.55), ML(0.2, 1), ML(0, 0.8), ML(0.45, 0.5), ML(0, 0.2), ML(0.2, 0)};
// The right edge of the upper arm has no part: the join to the next part draws it.
constexpr TMSeg Kreuz06[] = {ML(0.6, 0), MM(0.6, 0.2), ML(0.8, 0.2), ML(0.8, 0.4), ML(0.6, 0.4), ML(0.6, 1),
                             ML(0.4, 1), ML(0.4, 0.4), ML(0.2, 0.4), ML(0.2, 0.2), ML(0.4, 0.2), ML(0.4, 0)};
constexpr TMSeg Kreuz10[] = {ML(0.45, 0.15), ML(0.35, 0.15), ML(0.35, 0.05), ML(0.45, 0.05), ML(0.45, 0),
                             ML(0.55, 0),    ML(0.55, 0.05), ML(0.65, 0.05), ML(0.65, 0.15), ML(0.55, 0.15),
                             ML(0.55, 0.35), ML(0.75, 0.35), ML(0.75, 0.25), ML(0.85, 0.25), ML(0.85, 0.35),
                             ML(0.9, 0.35),  ML(0.9, 0.45),  ML(0.85, 0.45), ML(0.85, 0.55), ML(0.75, 0.55),
                             ML(0.75, 0.45), ML(0.55, 0.45), ML(0.55, 0.85), ML(0.65, 0.85), ML(0.65, 0.95),
                             ML(0.55, 0.95), ML(0.55, 1),    ML(0.45, 1),    ML(0.45, 0.95), ML(0.35, 0.95),
                             ML(0.35, 0.85), ML(0.45, 0.85), ML(0.45, 0.45), ML(0.25, 0.45), ML(0.25, 0.55),
                             ML(0.15, 0.55), ML(0.15, 0.45), ML(0.1, 0.45),  ML(0.1, 0.35),  ML(0.15, 0.35),
                             ML(0.15, 0.25), ML(0.25, 0.25), ML(0.25, 0.35), ML(0.45, 0.35)};
// One arm of the rounded saltire: the half circle about 0.15,0.15 (its tangents are
// diagonal, so both coordinates of a control point move by k), then the two sides.
constexpr TMSeg Kreuz04Arm[] = {
    MC(TMilli(0.05, -1), TMilli(0.25, -1), TMilli(0.05, -1), TMilli(0.05, 1), 0.05, 0.05),
    MC(TMilli(0.05, 1), TMilli(0.05, -1), TMilli(0.25, -1), TMilli(0.05, -1), 0.25, 0.05),
    ML(0.5, 0.3),
    ML(0.75, 0.05),
};
// Outer side on the circle of radius 0.5 (k), inner side on the ellipse of half axes 0.3
// across (j) and 0.5 along (k).
constexpr TMSeg SichelLinks[] = {
    MC(TMilli(0.5, -1), 0, 0, TMilli(0.5, -1), 0, 0.5),
    MC(0, TMilli(0.5, 1), TMilli(0.5, -1), 1, 0.5, 1),
    MC(TMilli(0.5, 0, -1), 1, 0.2, TMilli(0.5, 1), 0.2, 0.5),
    MC(0.2, TMilli(0.5, -1), TMilli(0.5, 0, -1), 0, 0.5, 0),
};

TMPt QuarterTurnClockwise(const TMPt &P)
{
    return {P.Y.Flipped(), P.X};
}

TMilliPath Kreuz04()
{
    TMilliPath arm = MilliPath({0.05, 0.25}, Kreuz04Arm);
    TMilliPath path = arm;
    for (int i = 1; i < 4; ++i) {
        arm = Mapped(arm, QuarterTurnClockwise);
        path.Parts.insert(path.Parts.end(), arm.Parts.begin(), arm.Parts.end());
    }
    return path;
}

TMilliPath Kreuz07()
{
    TMilliPath path{Pt(400, 200), {}};
    std::vector<TMSeg> &p = path.Parts;
    TMPt at = path.Start;
    AddLine(p, at, 400, 100);
    AddArcs(p, at, 500, 100, 2);
    AddLine(p, at, 600, 200);
    AddLine(p, at, 700, 200);
    AddArcs(p, at, 700, 300, 2);
    AddLine(p, at, 600, 400);
    AddLine(p, at, 600, 900);
    AddArcs(p, at, 500, 900, 2);
    AddLine(p, at, 400, 400);
    AddLine(p, at, 300, 400);
    AddArcs(p, at, 300, 300, 2);
    AddLine(p, at, 400, 200);
    return path;
}

// Thin bars that flare into a half disc at each end; the flares' controls lie halfway
// along, one on the bar's edge line and one on the disc's side line.
TMilliPath Kreuz08()
{
    TMilliPath path{Pt(450, 250), {}};
    std::vector<TMSeg> &p = path.Parts;
    TMPt at = path.Start;
    AddCurve(p, at, 0.45, 0.175, 0.4, 0.175, 0.4, 0.1);
    AddArcs(p, at, 500, 100, 2);
    AddCurve(p, at, 0.6, 0.175, 0.55, 0.175, 0.55, 0.25);
    AddCurve(p, at, 0.625, 0.25, 0.625, 0.2, 0.7, 0.2);
    AddArcs(p, at, 700, 300, 2);
    AddCurve(p, at, 0.625, 0.4, 0.625, 0.35, 0.55, 0.35);
    AddLine(p, at, 550, 750);
    AddCurve(p, at, 0.55, 0.825, 0.6, 0.825, 0.6, 0.9);
    AddArcs(p, at, 500, 900, 2);
    AddCurve(p, at, 0.4, 0.825, 0.45, 0.825, 0.45, 0.75);
    AddLine(p, at, 450, 350);
    AddCurve(p, at, 0.375, 0.35, 0.375, 0.4, 0.3, 0.4);
    AddArcs(p, at, 300, 300, 2);
    AddCurve(p, at, 0.375, 0.2, 0.375, 0.25, 0.45, 0.25);
    return path;
}

// Three half circles of radius 0.05 at each end: on the arm's axis and on both edge lines.
TMilliPath Kreuz09()
{
    TMilliPath path{Pt(450, 250), {}};
    std::vector<TMSeg> &p = path.Parts;
    TMPt at = path.Start;
    auto lobes = [&](const int32_t(&Centres)[3][2]) {
        for (const auto &c : Centres)
            AddArcs(p, at, c[0], c[1], 2);
    };
    AddLine(p, at, 450, 150);
    lobes({{450, 100}, {500, 50}, {550, 100}});
    AddLine(p, at, 550, 250);
    AddLine(p, at, 650, 250);
    lobes({{700, 250}, {750, 300}, {700, 350}});
    AddLine(p, at, 550, 350);
    AddLine(p, at, 550, 850);
    lobes({{550, 900}, {500, 950}, {450, 900}});
    AddLine(p, at, 450, 350);
    AddLine(p, at, 350, 350);
    lobes({{300, 350}, {250, 300}, {300, 250}});
    AddLine(p, at, 450, 250);
    return path;
}

TMilliPath Sichel(TGPExtShapeForm Form)
{
    const TMilliPath links = MilliPath({0.5, 0}, SichelLinks);
    switch (Form) {
    case esfSichelRechts:
        return Mapped(links, MirrorX);
    case esfSichelOben:
        return Mapped(links, SwapXY);
    case esfSichelUnten:
        return Mapped(Mapped(links, SwapXY), MirrorY);
    default:
        return links;
    }
}

constexpr TArcConstants RadiusTenth{0.1 * QuarterCircle, 0};
constexpr TArcConstants RadiusTwentieth{0.05 * QuarterCircle, 0};
constexpr TArcConstants SickleArcs{0.5 * QuarterCircle, 0.3 * QuarterCircle};

// The saltires' text rectangle is the square between their inner corners, the upright
// crosses' their own bounds.
constexpr TInner Saltire = XYWH(0.3f, 0.3f, 0.4f, 0.4f);
constexpr TInner Upright = XYWH(0.2f, 0, 0.6f, 1);

template <TGPExtShapeForm Form> void BuildPlain(TGPExtPolygon &Outline)
{
    TFixedOutline entry{Form, {}, {}};
    switch (Form) {
    case esfKreuz03:
        entry.Inner = Saltire;
        ApplyMilliPath(Outline, MilliPath({0, 0}, Kreuz03), entry);
        break;
    case esfKreuz05:
        ApplyMilliPath(Outline, MilliPath({0.2, 0}, Kreuz05), entry);
        break;
    case esfKreuz06:
        entry.Inner = Upright;
        ApplyMilliPath(Outline, MilliPath({0.4, 0}, Kreuz06), entry);
        break;
    default:
        entry.Inner = XYWH(0.1f, 0, 0.8f, 1);
        ApplyMilliPath(Outline, MilliPath({0.45, 0.35}, Kreuz10), entry);
        break;
    }
}

template <TGPExtShapeForm Form> void BuildArched(TGPExtPolygon &Outline)
{
    TFixedOutline entry{Form, {}, {}};
    entry.Inner = Upright;
    switch (Form) {
    case esfKreuz04:
        entry.Inner = Saltire;
        ApplyMilliPath(Outline, Kreuz04(), entry, RadiusTenth);
        break;
    case esfKreuz07:
        ApplyMilliPath(Outline, Kreuz07(), entry, RadiusTenth);
        break;
    case esfKreuz08:
        ApplyMilliPath(Outline, Kreuz08(), entry, RadiusTenth);
        break;
    case esfKreuz09:
        ApplyMilliPath(Outline, Kreuz09(), entry, RadiusTwentieth);
        break;
    default:
        // The sickles keep the whole box for text.
        entry.Inner = {};
        ApplyMilliPath(Outline, Sichel(Form), entry, SickleArcs);
        break;
    }
}

} // namespace

void RegisterCrossAndSickleOutlines()
{
    TGPExtPolygon::SetOutlineBuilder(esfKreuz03, BuildPlain<esfKreuz03>);
    TGPExtPolygon::SetOutlineBuilder(esfKreuz04, BuildArched<esfKreuz04>);
    TGPExtPolygon::SetOutlineBuilder(esfKreuz05, BuildPlain<esfKreuz05>);
    TGPExtPolygon::SetOutlineBuilder(esfKreuz06, BuildPlain<esfKreuz06>);
    TGPExtPolygon::SetOutlineBuilder(esfKreuz07, BuildArched<esfKreuz07>);
    TGPExtPolygon::SetOutlineBuilder(esfKreuz08, BuildArched<esfKreuz08>);
    TGPExtPolygon::SetOutlineBuilder(esfKreuz09, BuildArched<esfKreuz09>);
    TGPExtPolygon::SetOutlineBuilder(esfKreuz10, BuildPlain<esfKreuz10>);
    TGPExtPolygon::SetOutlineBuilder(esfSichelLinks, BuildArched<esfSichelLinks>);
    TGPExtPolygon::SetOutlineBuilder(esfSichelRechts, BuildArched<esfSichelRechts>);
    TGPExtPolygon::SetOutlineBuilder(esfSichelOben, BuildArched<esfSichelOben>);
    TGPExtPolygon::SetOutlineBuilder(esfSichelUnten, BuildArched<esfSichelUnten>);
}

} // namespace catalogue
