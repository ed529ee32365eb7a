#include "GdiPExtParts.h"

#include "Exceptions.h"
#include "Filer.h"

#include <cmath>

namespace {

constexpr TGPPointF BoxCenter{0.5f, 0.5f};

TGPPointF MapPoint(const TGPPointF &P, float Sx, float Sy, float Dx, float Dy)
{
    return TGPPointF{Dx + P.X * Sx, Dy + P.Y * Sy};
}

// The point on the ray from the box centre through P at distance RelFromCenter * 0.5 from
// the centre. A point at the centre (or a broken one) has no ray and stays where it is.
TGPPointF MoveAlongCenterRay(const TGPPointF &P, float RelFromCenter)
{
    const double dx = double(P.X) - BoxCenter.X;
    const double dy = double(P.Y) - BoxCenter.Y;
    const double len = std::hypot(dx, dy);
    if (!(len > 0) || !std::isfinite(len) || !std::isfinite(RelFromCenter))
        return P;
    const double f = RelFromCenter * 0.5 / len;
    return TGPPointF{static_cast<float>(BoxCenter.X + f * dx), static_cast<float>(BoxCenter.Y + f * dy)};
}

} // namespace

TGPPolyBasisPart::TGPPolyBasisPart(TGPPolyPartType PartType, TGPExtPolygon *Parent)
    : FType(PartType), FParent(Parent)
{
}

void TGPPolyBasisPart::SetPs(const TGPPointF &Value)
{
    if (!SamePoint(FPs, Value)) {
        FPs = Value;
        UpdatePath();
    }
}

void TGPPolyBasisPart::SetPe(const TGPPointF &Value)
{
    if (!SamePoint(FPe, Value)) {
        FPe = Value;
        UpdatePath();
    }
}

void TGPPolyBasisPart::AddPath(TShapePath &Path, int32_t Width, int32_t Height) const
{
    AppendTo(Path, static_cast<float>(Width), static_cast<float>(Height), 0, 0);
}

void TGPPolyBasisPart::AddPath(TShapePath &Path, const TGPRectF &OutRect) const
{
    AppendTo(Path, OutRect.Width, OutRect.Height, OutRect.X, OutRect.Y);
}

TGPPointF TGPPolyBasisPart::ReadPoint(TReader &Reader)
{
    // A coordinate that is no number, or too large for a float, would poison every path
    // and division built from the part.
    const float x = Reader.ReadSingle();
    const float y = Reader.ReadSingle();
    return TGPPointF{x, y};
}

void TGPPolyBasisPart::WritePoint(TWriter &Writer, const TGPPointF &P)
{
    Writer.WriteFloat(P.X);
    Writer.WriteFloat(P.Y);
}

void TGPPolyBasisPart::Read(TReader &Reader)
{
    FPs = ReadPoint(Reader);
    FPe = ReadPoint(Reader);
}

void TGPPolyBasisPart::Write(TWriter &Writer) const
{
    Writer.WriteInteger(static_cast<int32_t>(FType));
    WritePoint(Writer, FPs);
    WritePoint(Writer, FPe);
}

void TGPPolyBasisPart::Copy(const TGPPolyBasisPart &Source)
{
    if (Source.FType != FType)
        return;
    FPs = Source.FPs;
    FPe = Source.FPe;
    CopyOwnPoints(Source);
    UpdatePath();
}

void TGPPolyBasisPart::ChangePS(float RelFromCenter)
{
    FPs = MoveAlongCenterRay(FPs, RelFromCenter);
    UpdatePath();
}

void TGPPolyBasisPart::ChangePE(float RelFromCenter)
{
    FPe = MoveAlongCenterRay(FPe, RelFromCenter);
    UpdatePath();
}

void TGPPolyBasisPart::ChangePsAndPe(const TGPPointF &NewPs, const TGPPointF &NewPe)
{
    FPs = NewPs;
    FPe = NewPe;
    UpdatePath();
}

std::unique_ptr<TGPPolyBasisPart> TGPPolyBasisPart::CreateFromReader(TReader &Reader, TGPPolyPartType Kind,
                                                                     TGPExtPolygon *Parent)
{
    switch (Kind) {
    case pptLine:
        return std::make_unique<TGPPolyLinePart>(Reader, Parent);
    case pptBezier3:
        return std::make_unique<TGPPolyBezier3Part>(Reader, Parent);
    case pptBezier4:
        return std::make_unique<TGPPolyBezier4Part>(Reader, Parent);
    case pptCurve:
        return std::make_unique<TGPPolyCurvePart>(Reader, Parent);
    }
    throw EReadError(SInvalidPropertyValue());
}

// Line

TGPPolyLinePart::TGPPolyLinePart(const TGPPointF &P1, const TGPPointF &P2, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptLine, Parent)
{
    FPs = P1;
    FPe = P2;
    UpdatePath();
}

TGPPolyLinePart::TGPPolyLinePart(TReader &Reader, TGPExtPolygon *Parent) : TGPPolyBasisPart(pptLine, Parent)
{
    TGPPolyLinePart::Read(Reader);
    UpdatePath();
}

TGPPolyLinePart::TGPPolyLinePart(const TGPPolyLinePart &Source, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptLine, Parent ? Parent : Source.FParent)
{
    FPs = Source.FPs;
    FPe = Source.FPe;
    UpdatePath();
}

void TGPPolyLinePart::UpdatePath()
{
    FPath.Reset();
    FPath.AddLine(FPs, FPe);
}

void TGPPolyLinePart::AppendTo(TShapePath &Path, float Sx, float Sy, float Dx, float Dy) const
{
    Path.AddLine(MapPoint(FPs, Sx, Sy, Dx, Dy), MapPoint(FPe, Sx, Sy, Dx, Dy));
}

std::unique_ptr<TGPPolyBasisPart> TGPPolyLinePart::Clone(TGPExtPolygon *Parent) const
{
    return std::make_unique<TGPPolyLinePart>(*this, Parent);
}

// Quadratic

TGPPolyBezier3Part::TGPPolyBezier3Part(const TGPPointF &P1, const TGPPointF &P2, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptBezier3, Parent)
{
    FPs = P1;
    FPe = P2;
    FSP = TGPPointF{(P1.X + P2.X) / 2, (P1.Y + P2.Y) / 2};
    UpdatePath();
}

TGPPolyBezier3Part::TGPPolyBezier3Part(const TGPPointF &P1, const TGPPointF &SP, const TGPPointF &P2,
                                       TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptBezier3, Parent)
{
    FPs = P1;
    FSP = SP;
    FPe = P2;
    UpdatePath();
}

TGPPolyBezier3Part::TGPPolyBezier3Part(TReader &Reader, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptBezier3, Parent)
{
    TGPPolyBezier3Part::Read(Reader);
    UpdatePath();
}

TGPPolyBezier3Part::TGPPolyBezier3Part(const TGPPolyBezier3Part &Source, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptBezier3, Parent ? Parent : Source.FParent)
{
    FPs = Source.FPs;
    FPe = Source.FPe;
    FSP = Source.FSP;
    UpdatePath();
}

void TGPPolyBezier3Part::SetSP(const TGPPointF &Value)
{
    if (!SamePoint(FSP, Value)) {
        FSP = Value;
        UpdatePath();
    }
}

void TGPPolyBezier3Part::ChangeSP(float RelFromCenter)
{
    // Measured from the box centre, so every side of a regular polygon bends alike; from
    // the box origin the sides near the top-left corner would bend the other way.
    if (!std::isfinite(RelFromCenter))
        return;
    const float mx = (FPs.X + FPe.X) / 2;
    const float my = (FPs.Y + FPe.Y) / 2;
    FSP = TGPPointF{BoxCenter.X + RelFromCenter * (mx - BoxCenter.X),
                    BoxCenter.Y + RelFromCenter * (my - BoxCenter.Y)};
    UpdatePath();
}

void TGPPolyBezier3Part::UpdatePath()
{
    FPath.Reset();
    FPath.AddBezier(FPs, FSP, FSP, FPe);
}

void TGPPolyBezier3Part::Read(TReader &Reader)
{
    TGPPolyBasisPart::Read(Reader);
    FSP = ReadPoint(Reader);
}

void TGPPolyBezier3Part::Write(TWriter &Writer) const
{
    TGPPolyBasisPart::Write(Writer);
    WritePoint(Writer, FSP);
}

void TGPPolyBezier3Part::AppendTo(TShapePath &Path, float Sx, float Sy, float Dx, float Dy) const
{
    const TGPPointF sp = MapPoint(FSP, Sx, Sy, Dx, Dy);
    Path.AddBezier(MapPoint(FPs, Sx, Sy, Dx, Dy), sp, sp, MapPoint(FPe, Sx, Sy, Dx, Dy));
}

void TGPPolyBezier3Part::CopyOwnPoints(const TGPPolyBasisPart &Source)
{
    FSP = static_cast<const TGPPolyBezier3Part &>(Source).FSP;
}

std::unique_ptr<TGPPolyBasisPart> TGPPolyBezier3Part::Clone(TGPExtPolygon *Parent) const
{
    return std::make_unique<TGPPolyBezier3Part>(*this, Parent);
}

// Cubic

TGPPolyBezier4Part::TGPPolyBezier4Part(const TGPPointF &P1, const TGPPointF &S1, const TGPPointF &S2,
                                       const TGPPointF &P2, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptBezier4, Parent)
{
    FPs = P1;
    FSP1 = S1;
    FSP2 = S2;
    FPe = P2;
    UpdatePath();
}

TGPPolyBezier4Part::TGPPolyBezier4Part(TReader &Reader, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptBezier4, Parent)
{
    TGPPolyBezier4Part::Read(Reader);
    UpdatePath();
}

TGPPolyBezier4Part::TGPPolyBezier4Part(const TGPPolyBezier4Part &Source, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptBezier4, Parent ? Parent : Source.FParent)
{
    FPs = Source.FPs;
    FPe = Source.FPe;
    FSP1 = Source.FSP1;
    FSP2 = Source.FSP2;
    UpdatePath();
}

void TGPPolyBezier4Part::SetSP1(const TGPPointF &Value)
{
    if (!SamePoint(FSP1, Value)) {
        FSP1 = Value;
        UpdatePath();
    }
}

void TGPPolyBezier4Part::SetSP2(const TGPPointF &Value)
{
    if (!SamePoint(FSP2, Value)) {
        FSP2 = Value;
        UpdatePath();
    }
}

void TGPPolyBezier4Part::UpdatePath()
{
    FPath.Reset();
    FPath.AddBezier(FPs, FSP1, FSP2, FPe);
}

void TGPPolyBezier4Part::Read(TReader &Reader)
{
    TGPPolyBasisPart::Read(Reader);
    FSP1 = ReadPoint(Reader);
    FSP2 = ReadPoint(Reader);
}

void TGPPolyBezier4Part::Write(TWriter &Writer) const
{
    TGPPolyBasisPart::Write(Writer);
    WritePoint(Writer, FSP1);
    WritePoint(Writer, FSP2);
}

void TGPPolyBezier4Part::AppendTo(TShapePath &Path, float Sx, float Sy, float Dx, float Dy) const
{
    Path.AddBezier(MapPoint(FPs, Sx, Sy, Dx, Dy), MapPoint(FSP1, Sx, Sy, Dx, Dy),
                   MapPoint(FSP2, Sx, Sy, Dx, Dy), MapPoint(FPe, Sx, Sy, Dx, Dy));
}

void TGPPolyBezier4Part::CopyOwnPoints(const TGPPolyBasisPart &Source)
{
    const auto &s = static_cast<const TGPPolyBezier4Part &>(Source);
    FSP1 = s.FSP1;
    FSP2 = s.FSP2;
}

std::unique_ptr<TGPPolyBasisPart> TGPPolyBezier4Part::Clone(TGPExtPolygon *Parent) const
{
    return std::make_unique<TGPPolyBezier4Part>(*this, Parent);
}

// Curve

TGPPolyCurvePart::TGPPolyCurvePart(const TGPPointF &P1, const TGPPointF &P2, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptCurve, Parent), FPoints{P1, P2}
{
    FPs = P1;
    FPe = P2;
    UpdatePath();
}

TGPPolyCurvePart::TGPPolyCurvePart(const TPointFDynArray &Points, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptCurve, Parent), FPoints(Points)
{
    if (!FPoints.empty()) {
        FPs = FPoints.front();
        FPe = FPoints.back();
    }
    UpdatePath();
}

TGPPolyCurvePart::TGPPolyCurvePart(const TShapePath &FromPath, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptCurve, Parent)
{
    TShapePath flat = FromPath;
    flat.Flatten(2.0f);
    FPoints = flat.Points();
    if (!FPoints.empty()) {
        FPs = FPoints.front();
        FPe = FPoints.back();
    }
    UpdatePath();
}

TGPPolyCurvePart::TGPPolyCurvePart(TReader &Reader, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptCurve, Parent)
{
    TGPPolyCurvePart::Read(Reader);
    UpdatePath();
}

TGPPolyCurvePart::TGPPolyCurvePart(const TGPPolyCurvePart &Source, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptCurve, Parent ? Parent : Source.FParent), FPoints(Source.FPoints)
{
    FPs = Source.FPs;
    FPe = Source.FPe;
    UpdatePath();
}

void TGPPolyCurvePart::UpdatePath()
{
    FPath.Reset();
    FPath.AddCurve(FPoints.data(), static_cast<int32_t>(FPoints.size()), Tension);
}

void TGPPolyCurvePart::Read(TReader &Reader)
{
    TGPPolyBasisPart::Read(Reader);
    const int32_t n = Reader.ReadInteger();
    // The curve runs from its first to its last point, so it has two at least.
    if (n < 2 || n > MaxStoredPoints)
        throw EReadError(SInvalidPropertyValue());
    Reader.CheckCount(n, 4);
    TPointFDynArray points;
    points.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        points.push_back(ReadPoint(Reader));
    FPoints.swap(points);
}

void TGPPolyCurvePart::Write(TWriter &Writer) const
{
    TGPPolyBasisPart::Write(Writer);
    Writer.WriteInteger(static_cast<int32_t>(FPoints.size()));
    for (const TGPPointF &p : FPoints)
        WritePoint(Writer, p);
}

void TGPPolyCurvePart::AppendTo(TShapePath &Path, float Sx, float Sy, float Dx, float Dy) const
{
    TPointFDynArray mapped;
    mapped.reserve(FPoints.size());
    for (const TGPPointF &p : FPoints)
        mapped.push_back(MapPoint(p, Sx, Sy, Dx, Dy));
    Path.AddCurve(mapped.data(), static_cast<int32_t>(mapped.size()), Tension);
}

void TGPPolyCurvePart::CopyOwnPoints(const TGPPolyBasisPart &Source)
{
    FPoints = static_cast<const TGPPolyCurvePart &>(Source).FPoints;
}

std::unique_ptr<TGPPolyBasisPart> TGPPolyCurvePart::Clone(TGPExtPolygon *Parent) const
{
    return std::make_unique<TGPPolyCurvePart>(*this, Parent);
}
