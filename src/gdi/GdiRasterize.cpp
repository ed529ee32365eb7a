/*
 * Turns polygons, ellipses and rounded rectangles into QRegion areas, one pixel row at a time.
 * Each row cuts the shape along its centre line y + 0.5, FirstPixelFrom rounds the cuts to pixel
 * spans, and BandBuilder joins equal neighbouring rows into rectangles. Ellipse and rounded
 * rectangle hand RasterizeRows a function from row centre to span, while the polygon filler walks
 * a sorted edge list, since its rows can hold several spans. Rows must reach BandBuilder from top
 * to bottom.
 */
#include "GdiRasterize.h"

#include <QRect>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <utility>

namespace {

using Span = std::pair<int, int>; // pixels [first, second)
using RowSpans = std::vector<Span>;

// First pixel whose centre is at or right of X.
int FirstPixelFrom(double X)
{
    // Both ends of a span go through this, so shapes that share an edge neither overlap nor leave
    // a gap: 2.5 gives pixel 2, whose centre lies right on it, and 2.6 gives 3.
    return static_cast<int>(std::ceil(X - 0.5));
}

// Refuses infinite and NaN bounds as well as oversized ones. The limit on the absolute values
// keeps the cast in FirstPixelFrom within int. High below Low passes here, so callers test for
// that themselves.
bool ExtentOk(double Low, double High)
{
    return std::isfinite(Low) && std::isfinite(High) && High - Low <= GdiMaxRasterExtent &&
           std::abs(Low) <= 4.0 * GdiMaxRasterExtent && std::abs(High) <= 4.0 * GdiMaxRasterExtent;
}

// Builds the canonical banded form: spans of a row sorted and merged, equal neighbouring rows
// joined into one band. Equal areas then always have the same rectangles.
class BandBuilder
{
public:
    // Expects each Y at most once and in rising order. A row without pixels closes the open band.
    void AddRow(int Y, RowSpans Spans)
    {
        std::sort(Spans.begin(), Spans.end());
        RowSpans Merged;
        for (const Span &S : Spans) {
            if (S.first >= S.second)
                continue;
            // Touching spans merge as well as overlapping ones, so {0,3} and {3,5} become {0,5}.
            // Without this, equal areas could end up with different rectangles.
            if (!Merged.empty() && S.first <= Merged.back().second)
                Merged.back().second = std::max(Merged.back().second, S.second);
            else
                Merged.push_back(S);
        }
        // Rows without a span may be skipped by the caller, so equal spans are not enough: the
        // band must also end exactly at this row, or it would stretch over the gap.
        if (!Merged.empty() && FOpen && FBandBottom == Y && Merged == FBandSpans) {
            FBandBottom = Y + 1;
            return;
        }
        Flush();
        if (Merged.empty())
            return;
        FOpen = true;
        FBandTop = Y;
        FBandBottom = Y + 1;
        FBandSpans = std::move(Merged);
    }

    QRegion Result()
    {
        // The last band is still open when the rows run out. QRegion::setRects needs rectangles
        // sorted by top, then left, without overlap, which the row order and the merging provide.
        Flush();
        QRegion Area;
        if (!FRects.empty())
            Area.setRects(FRects.data(), static_cast<int>(FRects.size()));
        return Area;
    }

private:
    void Flush()
    {
        if (!FOpen)
            return;
        for (const Span &S : FBandSpans)
            FRects.emplace_back(S.first, FBandTop, S.second - S.first, FBandBottom - FBandTop);
        FOpen = false;
    }

    bool FOpen = false;
    int FBandTop = 0;
    int FBandBottom = 0;
    RowSpans FBandSpans;
    std::vector<QRect> FRects;
};

// One non-horizontal polygon side, stored from its upper to its lower end, so YMin is less than
// YMax whichever way the outline ran.
struct Edge
{
    double YMin;
    double YMax;
    double XAtYMin;
    double Slope; // dx per dy
    // 1 where the outline runs down the side, -1 where it runs up; the winding count sums these.
    int Direction;
};

// Rows whose centre lies in [Top, Bottom), each asked for its span (in continuous x).
QRegion RasterizeRows(double Top, double Bottom, const std::function<std::optional<std::pair<double, double>>(double)> &SpanAt)
{
    BandBuilder Builder;
    if (!ExtentOk(Top, Bottom) || Bottom <= Top)
        return {};
    const int FirstRow = FirstPixelFrom(Top);
    const int EndRow = FirstPixelFrom(Bottom);
    for (int Y = FirstRow; Y < EndRow; ++Y) {
        const auto S = SpanAt(Y + 0.5);
        if (!S)
            continue;
        // A span too narrow to hold a pixel centre has equal ends here, and AddRow drops it.
        Builder.AddRow(Y, {{FirstPixelFrom(S->first), FirstPixelFrom(S->second)}});
    }
    return Builder.Result();
}

} // namespace

QRegion RasterizePolygons(const std::vector<GdiPolygonF> &Polygons, int FillMode)
{
    std::vector<Edge> Edges;
    double Top = INFINITY;
    double Bottom = -INFINITY;
    double Left = INFINITY;
    double Right = -INFINITY;
    for (const GdiPolygonF &Poly : Polygons) {
        const size_t N = Poly.size();
        for (size_t I = 0; I < N; ++I) {
            const QPointF &A = Poly[I];
            // The modulo joins the last point back to the first, so callers need not repeat the
            // start point.
            const QPointF &B = Poly[(I + 1) % N];
            Left = std::min(Left, A.x());
            Right = std::max(Right, A.x());
            // A horizontal side never crosses a row centre from one side to the other and would
            // divide by zero in the slope. Its x has already been counted in Left and Right.
            if (A.y() == B.y())
                continue;
            const bool Down = B.y() > A.y();
            const QPointF &Lo = Down ? A : B;
            const QPointF &Hi = Down ? B : A;
            Edges.push_back({Lo.y(), Hi.y(), Lo.x(), (Hi.x() - Lo.x()) / (Hi.y() - Lo.y()), Down ? 1 : -1});
            Top = std::min(Top, Lo.y());
            Bottom = std::max(Bottom, Hi.y());
        }
    }
    if (Edges.empty() || !ExtentOk(Top, Bottom) || !ExtentOk(Left, Right))
        return {};
    // The order lets Next admit each edge once. Active holds pointers into Edges, so the vector
    // must not grow or be sorted again afterwards.
    std::sort(Edges.begin(), Edges.end(), [](const Edge &A, const Edge &B) { return A.YMin < B.YMin; });

    BandBuilder Builder;
    std::vector<const Edge *> Active;
    std::vector<std::pair<double, int>> Crossings;
    size_t Next = 0;
    const int FirstRow = FirstPixelFrom(Top);
    const int EndRow = FirstPixelFrom(Bottom);
    for (int Y = FirstRow; Y < EndRow; ++Y) {
        const double YC = Y + 0.5;
        while (Next < Edges.size() && Edges[Next].YMin <= YC)
            Active.push_back(&Edges[Next++]);
        // An edge counts for YMin <= YC < YMax, so an outline passing down through a corner at y
        // 2.5 is crossed once in row 2, not twice. Removal follows admission because a short edge
        // may begin and end between two row centres.
        std::erase_if(Active, [YC](const Edge *E) { return E->YMax <= YC; });
        Crossings.clear();
        for (const Edge *E : Active)
            Crossings.emplace_back(E->XAtYMin + (YC - E->YMin) * E->Slope, E->Direction);
        std::sort(Crossings.begin(), Crossings.end());
        RowSpans Spans;
        int Winding = 0;
        // Each crossing decides the stretch up to the next one, so the last crossing opens
        // nothing.
        for (size_t I = 0; I + 1 < Crossings.size(); ++I) {
            // With two nested squares drawn in the same direction, winding counts 1, 2, 1 and
            // fills everything; alternate counts 1, 2, 3 and leaves the inner square out.
            Winding += FillMode == 2 ? Crossings[I].second : 1;
            const bool Inside = FillMode == 2 ? Winding != 0 : (Winding & 1) != 0;
            if (Inside)
                Spans.emplace_back(FirstPixelFrom(Crossings[I].first), FirstPixelFrom(Crossings[I + 1].first));
        }
        Builder.AddRow(Y, std::move(Spans));
    }
    return Builder.Result();
}

QRegion RasterizeEllipse(int Left, int Top, int Right, int Bottom)
{
    if (Right <= Left || Bottom <= Top)
        return {};
    const double CX = (double(Left) + Right) / 2;
    const double CY = (double(Top) + Bottom) / 2;
    const double RX = (double(Right) - Left) / 2;
    const double RY = (double(Bottom) - Top) / 2;
    return RasterizeRows(Top, Bottom, [=](double YC) -> std::optional<std::pair<double, double>> {
        const double D = (YC - CY) / RY;
        if (D * D >= 1)
            return std::nullopt;
        // In a 4 x 4 ellipse, row 0 has D = -0.75 and a half width of about 1.32, so the span 0.68
        // to 3.32 covers pixels 1 and 2.
        const double HalfWidth = RX * std::sqrt(1 - D * D);
        return std::pair{CX - HalfWidth, CX + HalfWidth};
    });
}

QRegion RasterizeRoundRect(int Left, int Top, int Right, int Bottom, int EllipseWidth, int EllipseHeight)
{
    if (Right <= Left || Bottom <= Top)
        return {};
    // Half of the limited corner size is the corner radius. A size of 0 leaves a plain rectangle,
    // and one as large as the rectangle gives a full ellipse.
    const double RX = std::clamp(double(EllipseWidth), 0.0, double(Right) - Left) / 2;
    const double RY = std::clamp(double(EllipseHeight), 0.0, double(Bottom) - Top) / 2;
    const double TopCentre = Top + RY;
    const double BottomCentre = Bottom - RY;
    return RasterizeRows(Top, Bottom, [=](double YC) -> std::optional<std::pair<double, double>> {
        double Inset = 0;
        // How far the row centre reaches into the top or bottom corner zone; 0 for the straight
        // rows between them.
        const double DY = YC < TopCentre ? TopCentre - YC : (YC > BottomCentre ? YC - BottomCentre : 0);
        if (DY > 0 && RY > 0) {
            const double D = DY / RY;
            if (D >= 1)
                return std::nullopt;
            // For a 10 x 10 rectangle with 4 x 4 corners, row 0 has DY 1.5 and D 0.75, so the
            // inset is about 0.68 and pixels 1 to 8 are covered.
            Inset = RX - RX * std::sqrt(1 - D * D);
        }
        return std::pair{Left + Inset, Right - Inset};
    });
}
