// Generators of the parametric shapes and the re-shaping on alter values.

#include "GdiPExtPolygon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double Cos45 = 0.70710678118654752440;

// Point of the circle of radius R about the box centre at Angle degrees, clockwise on the
// screen from the positive x axis.
TGPPointF CirclePoint(double Angle, double R)
{
    const double a = Angle * std::numbers::pi / 180.0;
    return TGPPointF{static_cast<float>(0.5 + R * std::cos(a)), static_cast<float>(0.5 + R * std::sin(a))};
}

// (X + Rx, Y) turned by -45 degrees about (X + Rx, Y + Ry): where a corner arc of radii
// Rx, Ry crosses the corner's diagonal.
TGPPointF CornerPoint(float X, float Y, float Rx, float Ry)
{
    return TGPPointF{static_cast<float>(X + Rx - Ry * Cos45), static_cast<float>(Y + Ry - Ry * Cos45)};
}

// Square inscribed in the circle of radius R about the centre.
void InscribedSquare(float R, TGPPointF &TopLeft, TGPPointF &BottomRight)
{
    const float d = static_cast<float>(R * Cos45);
    TopLeft = TGPPointF{0.5f - d, 0.5f - d};
    BottomRight = TGPPointF{0.5f + d, 0.5f + d};
}

// Indentation depth as the radius of the inner circle, rounded to a float.
float InnerRadius(float Dellung)
{
    return static_cast<float>((1.0 - double(Dellung) + 0.2) * 0.5);
}

} // namespace

void TGPExtPolygon::MakeRoundRect(bool Update)
{
    const float k = Kappa;
    const float a = FValue1 / 2, b = FValue2 / 2, c = FValue3 / 2, d = FValue4 / 2;
    FParts.Clear();
    Add(std::make_unique<TGPPolyLinePart>(GpPt(a, 0), GpPt(1 - b, 0), this));
    Add(std::make_unique<TGPPolyBezier4Part>(GpPt(1 - b, 0), GpPt(1 - b + k * b, 0), GpPt(1, b - k * b),
                                             GpPt(1, b), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(1, b), GpPt(1, 1 - c), this));
    Add(std::make_unique<TGPPolyBezier4Part>(GpPt(1, 1 - c), GpPt(1, 1 - c + k * c), GpPt(1 - c + k * c, 1),
                                             GpPt(1 - c, 1), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(1 - c, 1), GpPt(d, 1), this));
    Add(std::make_unique<TGPPolyBezier4Part>(GpPt(d, 1), GpPt(d - k * d, 1), GpPt(0, 1 - d + k * d),
                                             GpPt(0, 1 - d), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 1 - d), GpPt(0, a), this));
    Add(std::make_unique<TGPPolyBezier4Part>(GpPt(0, a), GpPt(0, a - k * a), GpPt(a - k * a, 0), GpPt(a, 0),
                                             this));
    if (Update)
        UpdatePath(ParentScale());
    InnerRectFromPoints(CornerPoint(0, 0, std::max(a, d), std::max(a, b)),
                        CornerPoint(1, 1, -std::max(b, c), -std::max(c, d)));
}

void TGPExtPolygon::MakeRoundRect1(bool Update)
{
    const float k = Kappa;
    const float a = FValue1 / 2, c = FValue3 / 2;
    FParts.Clear();
    Add(std::make_unique<TGPPolyLinePart>(GpPt(a, 0), GpPt(1, 0), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(1, 0), GpPt(1, 1 - c), this));
    Add(std::make_unique<TGPPolyBezier4Part>(GpPt(1, 1 - c), GpPt(1, 1 - c + k * c), GpPt(1 - c + k * c, 1),
                                             GpPt(1 - c, 1), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(1 - c, 1), GpPt(0, 1), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 1), GpPt(0, a), this));
    Add(std::make_unique<TGPPolyBezier4Part>(GpPt(0, a), GpPt(0, a - k * a), GpPt(a - k * a, 0), GpPt(a, 0),
                                             this));
    if (Update)
        UpdatePath(ParentScale());
    InnerRectFromPoints(CornerPoint(0, 0, a, a), CornerPoint(1, 1, -c, -c));
}

void TGPExtPolygon::MakeRoundRect2(bool Update)
{
    const float k = Kappa;
    const float b = FValue2 / 2, d = FValue4 / 2;
    FParts.Clear();
    Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 0), GpPt(1 - b, 0), this));
    Add(std::make_unique<TGPPolyBezier4Part>(GpPt(1 - b, 0), GpPt(1 - b + k * b, 0), GpPt(1, b - k * b),
                                             GpPt(1, b), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(1, b), GpPt(1, 1), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(1, 1), GpPt(d, 1), this));
    Add(std::make_unique<TGPPolyBezier4Part>(GpPt(d, 1), GpPt(d - k * d, 1), GpPt(0, 1 - d + k * d),
                                             GpPt(0, 1 - d), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 1 - d), GpPt(0, 0), this));
    if (Update)
        UpdatePath(ParentScale());
    InnerRectFromPoints(CornerPoint(0, 0, d, b), CornerPoint(1, 1, -b, -d));
}

void TGPExtPolygon::MakeInvRoundRect(bool Update)
{
    const float k = Kappa;
    const float a = FValue1 / 2, b = FValue2 / 2, c = FValue3 / 2, d = FValue4 / 2;
    FParts.Clear();
    Add(std::make_unique<TGPPolyLinePart>(GpPt(a, 0), GpPt(1 - b, 0), this));
    Add(std::make_unique<TGPPolyBezier4Part>(GpPt(1 - b, 0), GpPt(1 - b, k * b), GpPt(1 - k * b, b),
                                             GpPt(1, b), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(1, b), GpPt(1, 1 - c), this));
    Add(std::make_unique<TGPPolyBezier4Part>(GpPt(1, 1 - c), GpPt(1 - k * c, 1 - c), GpPt(1 - c, 1 - k * c),
                                             GpPt(1 - c, 1), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(1 - c, 1), GpPt(d, 1), this));
    Add(std::make_unique<TGPPolyBezier4Part>(GpPt(d, 1), GpPt(d, 1 - k * d), GpPt(k * d, 1 - d),
                                             GpPt(0, 1 - d), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 1 - d), GpPt(0, a), this));
    Add(std::make_unique<TGPPolyBezier4Part>(GpPt(0, a), GpPt(k * a, a), GpPt(a, k * a), GpPt(a, 0), this));
    if (Update)
        UpdatePath(ParentScale());
    const float m = std::max(a, d), n = std::max(b, c);
    InnerRectFromPoints(GpPt(static_cast<float>(m * Cos45), static_cast<float>(m * Cos45)),
                        GpPt(static_cast<float>(1 - n * Cos45), static_cast<float>(1 - n * Cos45)));
}

// The side re-shapers expect the four sides of their builder; a missing side or one of
// another kind than they bend is left alone.
void TGPExtPolygon::SetQuadraticControl(int32_t Index, const TGPPointF &SP)
{
    if (Index >= PartCount() || FParts.Items(Index)->PartType() != pptBezier3)
        return;
    static_cast<TGPPolyBezier3Part *>(FParts.Items(Index))->SetSP(SP);
}

void TGPExtPolygon::SetPartEnds(int32_t Index, const TGPPointF &NewPs, const TGPPointF &NewPe)
{
    if (Index >= PartCount())
        return;
    FParts.Items(Index)->ChangePsAndPe(NewPs, NewPe);
}

void TGPExtPolygon::MakeRectHKoncav()
{
    SetQuadraticControl(1, GpPt(1 - FValue2 / 2, 0.5f));
    SetQuadraticControl(3, GpPt(FValue4 / 2, 0.5f));
    UpdatePath(ParentScale());
}

void TGPExtPolygon::MakeRectVKoncav()
{
    SetQuadraticControl(0, GpPt(0.5f, FValue1 / 2));
    SetQuadraticControl(2, GpPt(0.5f, 1 - FValue3 / 2));
    UpdatePath(ParentScale());
}

void TGPExtPolygon::MakeRectKoncav()
{
    SetQuadraticControl(0, GpPt(0.5f, FValue1 / 2));
    SetQuadraticControl(1, GpPt(1 - FValue2 / 2, 0.5f));
    SetQuadraticControl(2, GpPt(0.5f, 1 - FValue3 / 2));
    SetQuadraticControl(3, GpPt(FValue4 / 2, 0.5f));
    UpdatePath(ParentScale());
}

void TGPExtPolygon::MakeRectHKonvex()
{
    const float l = FValue4 / 2, r = 1 - FValue2 / 2;
    SetPartEnds(0, GpPt(l, 0), GpPt(r, 0));
    SetPartEnds(1, GpPt(r, 0), GpPt(r, 1));
    SetPartEnds(2, GpPt(r, 1), GpPt(l, 1));
    SetPartEnds(3, GpPt(l, 1), GpPt(l, 0));
    UpdatePath(ParentScale());
}

void TGPExtPolygon::MakeRectVKonvex()
{
    const float t = FValue1 / 2, b = 1 - FValue3 / 2;
    SetPartEnds(0, GpPt(0, t), GpPt(1, t));
    SetPartEnds(1, GpPt(1, t), GpPt(1, b));
    SetPartEnds(2, GpPt(1, b), GpPt(0, b));
    SetPartEnds(3, GpPt(0, b), GpPt(0, t));
    UpdatePath(ParentScale());
}

void TGPExtPolygon::MakeRectKonvex()
{
    const float l = FValue4 / 2, t = FValue1 / 2, r = 1 - FValue2 / 2, b = 1 - FValue3 / 2;
    SetPartEnds(0, GpPt(l, t), GpPt(r, t));
    SetPartEnds(1, GpPt(r, t), GpPt(r, b));
    SetPartEnds(2, GpPt(r, b), GpPt(l, b));
    SetPartEnds(3, GpPt(l, b), GpPt(l, t));
    UpdatePath(ParentScale());
}

void TGPExtPolygon::AlterPolygon()
{
    for (TGPPolyBasisPart *part : FParts.List())
        if (part->PartType() == pptBezier3)
            static_cast<TGPPolyBezier3Part *>(part)->ChangeSP(1 - FValue1);
    UpdatePath(ParentScale());
}

void TGPExtPolygon::AlterStar()
{
    const float r = 1 - FValue1;
    const auto &parts = FParts.List();
    const size_t n = parts.size();
    for (size_t i = 0; i < n; ++i) {
        TGPPolyBasisPart *part = parts[i];
        // An inner point left on the centre by a value of 100 % has no ray of its own any
        // more; it goes back out along the bisector of its two outer neighbours.
        if (i % 2 == 1) {
            if (SamePoint(part->Ps(), GpPt(0.5f, 0.5f)))
                part->ChangePsAndPe(GpPt((parts[i - 1]->Ps().X + part->Pe().X) / 2,
                                         (parts[i - 1]->Ps().Y + part->Pe().Y) / 2),
                                    part->Pe());
            part->ChangePS(r);
        } else {
            if (SamePoint(part->Pe(), GpPt(0.5f, 0.5f)) && i + 1 < n)
                part->ChangePsAndPe(part->Ps(), GpPt((part->Ps().X + parts[i + 1]->Pe().X) / 2,
                                                     (part->Ps().Y + parts[i + 1]->Pe().Y) / 2));
            part->ChangePE(r);
        }
    }
    UpdatePath(ParentScale());
}

void TGPExtPolygon::MakeRegularPolygon(int32_t Count, float StartAngle)
{
    if (Count < 1)
        return;
    double theta = double(StartAngle) + 90;
    TGPPointF p = CirclePoint(theta, 0.5);
    for (int32_t i = 0; i < Count; ++i) {
        theta += 360.0 / Count;
        const TGPPointF q = CirclePoint(theta, 0.5);
        Add(std::make_unique<TGPPolyBezier3Part>(p, q, this));
        p = q;
    }
}

void TGPExtPolygon::MakeStar(int32_t Count, float StartAngle)
{
    if (Count < 1)
        return;
    const float r = InnerRadius(FDellung);
    const double h = 360.0 / (2.0 * Count);
    double theta = double(StartAngle) - 90;
    TGPPointF p = CirclePoint(theta, 0.5);
    for (int32_t i = 0; i < Count; ++i) {
        const TGPPointF q = CirclePoint(theta + h, r);
        Add(std::make_unique<TGPPolyLinePart>(p, q, this));
        theta += 2 * h;
        p = CirclePoint(theta, 0.5);
        Add(std::make_unique<TGPPolyLinePart>(q, p, this));
    }
    TGPPointF topLeft, bottomRight;
    InscribedSquare(r, topLeft, bottomRight);
    InnerRectFromPoints(topLeft, bottomRight);
}

void TGPExtPolygon::MakeToothedWheel(int32_t Count, float StartAngle, float FloorOffset)
{
    if (Count < 1)
        return;
    const double pitch = 360.0 / Count;
    const double w = 0.33 * pitch;
    const float r = InnerRadius(FDellung);
    double g = double(StartAngle) - 90 - w / 2;
    double l = double(StartAngle) - 90 + FloorOffset * pitch - w / 2;
    TGPPointF p = CirclePoint(g, 0.5);
    for (int32_t i = 0; i < Count; ++i) {
        const TGPPointF topEnd = CirclePoint(g + w, 0.5);
        const TGPPointF floorStart = CirclePoint(l, r);
        const TGPPointF floorEnd = CirclePoint(l + w, r);
        Add(std::make_unique<TGPPolyLinePart>(p, topEnd, this));
        Add(std::make_unique<TGPPolyLinePart>(topEnd, floorStart, this));
        Add(std::make_unique<TGPPolyLinePart>(floorStart, floorEnd, this));
        g += pitch;
        p = CirclePoint(g, 0.5);
        Add(std::make_unique<TGPPolyLinePart>(floorEnd, p, this));
        l += pitch;
    }
    TGPPointF topLeft, bottomRight;
    InscribedSquare(r, topLeft, bottomRight);
    InnerRectFromPoints(topLeft, bottomRight);
}

void TGPExtPolygon::MakeGearWheel(int32_t Count, float StartAngle)
{
    MakeToothedWheel(Count, StartAngle, 0.5f);
}

void TGPExtPolygon::MakeSawBlade(int32_t Count, float StartAngle)
{
    MakeToothedWheel(Count, StartAngle, 1.0f);
}

// A value that is no finite number would turn every generated point into one; such a
// value is not taken.
void TGPExtPolygon::SetAlterValues(float Value)
{
    if (!std::isfinite(Value))
        return;
    FValue1 = FValue2 = FValue3 = FValue4 = Value / 100;
    RebuildAlterShape();
}

void TGPExtPolygon::SetAlterValues(float Value1, float Value2, float Value3, float Value4)
{
    if (!std::isfinite(Value1) || !std::isfinite(Value2) || !std::isfinite(Value3) || !std::isfinite(Value4))
        return;
    FValue1 = Value1 / 100;
    FValue2 = Value2 / 100;
    FValue3 = Value3 / 100;
    FValue4 = Value4 / 100;
    RebuildAlterShape();
}

void TGPExtPolygon::SetValue1(float Value)
{
    if (!std::isfinite(Value))
        return;
    FValue1 = Value / 100;
    RebuildAlterShape();
}

void TGPExtPolygon::SetValue2(float Value)
{
    if (!std::isfinite(Value))
        return;
    FValue2 = Value / 100;
    RebuildAlterShape();
}

void TGPExtPolygon::SetValue3(float Value)
{
    if (!std::isfinite(Value))
        return;
    FValue3 = Value / 100;
    RebuildAlterShape();
}

void TGPExtPolygon::SetValue4(float Value)
{
    if (!std::isfinite(Value))
        return;
    FValue4 = Value / 100;
    RebuildAlterShape();
}

void TGPExtPolygon::RebuildAlterShape()
{
    const int form = FParent ? FParent->ClipForm() : esfUserForm;
    switch (form) {
    case esfRoundRect:
        MakeRoundRect(true);
        return;
    case esfRoundRect1:
        MakeRoundRect1(true);
        return;
    case esfRoundRect2:
        MakeRoundRect2(true);
        return;
    case esfInvRoundRect:
        MakeInvRoundRect(true);
        return;
    case esfRectHKoncav:
        MakeRectHKoncav();
        return;
    case esfRectVKoncav:
        MakeRectVKoncav();
        return;
    case esfRectKoncav:
        MakeRectKoncav();
        return;
    case esfRectHKonvex:
        MakeRectHKonvex();
        return;
    case esfRectVKonvex:
        MakeRectVKonvex();
        return;
    case esfRectKonvex:
        MakeRectKonvex();
        return;
    default:
        break;
    }
    if ((form >= esfRaute && form <= esfZwoelfeck) || (form >= esfSpitzeO && form <= esfSpitzeL))
        AlterPolygon();
    else if (form >= esfStern03 && form <= esfStern60)
        AlterStar();
}
