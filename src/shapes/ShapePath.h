#pragma once

// Geometry of outlines as plain GDI+ path data (points and point-type bytes), so that parts
// and outlines can cache, join, flatten and map their paths without a GDI+ object per part;
// shapes live on both the main and the zoom thread and are rebuilt on every alter value.
// Conversion to and from a TGPGraphicsPath happens only where a caller hands one in.

#include "MyGDIPAPI.h"

#include <cstdint>
#include <vector>

class TShapePath
{
public:
    // The documented GDI+ point-type values, so the data can go to a graphics path unchanged.
    static constexpr uint8_t TypeStart = 0x00;
    static constexpr uint8_t TypeLine = 0x01;
    static constexpr uint8_t TypeBezier = 0x03;
    static constexpr uint8_t TypeMask = 0x07;
    static constexpr uint8_t TypeMarker = 0x20;
    static constexpr uint8_t TypeClose = 0x80;

    // Tension of GDI+'s cardinal splines when none is given.
    static constexpr float DefaultTension = 0.5f;

    void Reset();
    bool IsEmpty() const { return FPoints.empty(); }
    int32_t Count() const { return static_cast<int32_t>(FPoints.size()); }
    const std::vector<TGPPointF> &Points() const { return FPoints; }
    const std::vector<uint8_t> &Types() const { return FTypes; }

    void StartFigure() { FNewFigure = true; }
    void CloseFigure();
    void SetMarker();

    // Each adding operation continues the open figure, as GDI+ does: the first new point is
    // joined to the last one by a line (a point equal to the last one is not repeated).
    void AddLine(const TGPPointF &P1, const TGPPointF &P2);
    void AddLines(const TGPPointF *Points, int32_t Count);
    void AddBezier(const TGPPointF &P1, const TGPPointF &P2, const TGPPointF &P3, const TGPPointF &P4);
    // Cardinal spline through all points, converted to cubic Beziers by GDI+'s rule: the
    // control points around P[i] lie at +-Tension/3 * (P[i+1] - P[i-1]), the end points
    // taking themselves as their missing neighbour.
    void AddCurve(const TGPPointF *Points, int32_t Count, float Tension = DefaultTension);
    // Appends every figure of Path; with Connect its first figure continues the open one.
    void AddPath(const TShapePath &Path, bool Connect);
    // Appends raw points and types (from a graphics path) as new figures.
    void AppendData(const TGPPointF *Points, const uint8_t *Types, int32_t Count);

    // Replaces every Bezier by lines that stay within Flatness of the curve; close and
    // marker flags stay on the points that carried them.
    void Flatten(float Flatness);
    // Every point p becomes (Dx + p.X * Sx, Dy + p.Y * Sy).
    void ScaleAndMove(float Sx, float Sy, float Dx, float Dy);
    // Reverses the order of the points of a path of one open figure.
    void ReverseOpenFigure();

    // Bounds of all points (control points included); all zero for an empty path.
    TGPRectF GetBounds() const;

private:
    void AddPoint(const TGPPointF &P, uint8_t Type);
    void BeginSegment(const TGPPointF &P);
    void FlattenBezier(const TGPPointF &P0, const TGPPointF &P1, const TGPPointF &P2, const TGPPointF &P3,
                       float Flatness, int Depth, std::vector<TGPPointF> &Out) const;

    std::vector<TGPPointF> FPoints;
    std::vector<uint8_t> FTypes;
    bool FNewFigure = true;
};

inline bool SamePoint(const TGPPointF &A, const TGPPointF &B)
{
    return A.X == B.X && A.Y == B.Y;
}
