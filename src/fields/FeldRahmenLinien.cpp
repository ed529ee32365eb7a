/*
 * Builds the outlines of frame lines and paints the lines nested from the outside in. A corner
 * shape is described once, for the top left, by CornerPiece; PlacePiece mirrors it into the other
 * corners and AddCornerFigure joins the four into a closed figure. BuildLinienPfad gives the
 * outline to stroke, while BuildClipPfad gives a related outline that bounds the inner fill.
 * PaintLinien puts the fill down first, clipped, then strokes the lines over it and leaves the
 * remaining rectangle in FInnerRect.
 */
#include "FeldRahmen.h"

#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "GdiPStuffGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// One piece of a corner: a straight line or a cubic curve from A to B.
struct TSeg
{
    bool Curve = false;
    TGPPointF A{}, C1{}, C2{}, B{};
};
using TPiece = std::vector<TSeg>;

TSeg Line(TGPPointF A, TGPPointF B)
{
    // The control points of a straight line sit on its ends, so PlacePiece can mirror and swap
    // both kinds of segment without telling them apart.
    return TSeg{false, A, A, B, B};
}

TSeg Bezier(TGPPointF A, TGPPointF C1, TGPPointF C2, TGPPointF B)
{
    return TSeg{true, A, C1, C2, B};
}

// Circular arc about (cx, cy), angles in degrees clockwise on screen, as cubic pieces of at
// most 90 degrees.
void AddArc(TPiece &Piece, float cx, float cy, float r, float Start, float Sweep)
{
    // The small deduction stops rounding from adding a piece: 270 degrees gives 3 pieces, 90 gives
    // 1. A sweep of zero still yields one.
    const int Parts = std::max(1, static_cast<int>(std::ceil(std::abs(Sweep) / 90.0f - 1e-4f)));
    const double Step = Sweep / Parts * std::numbers::pi / 180.0;
    // The usual handle length for a circular arc drawn as a cubic, about 0.5523 of the radius for
    // 90 degrees. It takes the sign of the sweep, so the handles also point the right way for a
    // negative one.
    const double k = 4.0 / 3.0 * std::tan(Step / 4.0);
    double a = Start * std::numbers::pi / 180.0;
    for (int i = 0; i < Parts; ++i) {
        const double b = a + Step;
        const TGPPointF P0{static_cast<float>(cx + r * std::cos(a)),
                           static_cast<float>(cy + r * std::sin(a))};
        const TGPPointF P3{static_cast<float>(cx + r * std::cos(b)),
                           static_cast<float>(cy + r * std::sin(b))};
        const TGPPointF P1{static_cast<float>(P0.X - k * r * std::sin(a)),
                           static_cast<float>(P0.Y + k * r * std::cos(a))};
        const TGPPointF P2{static_cast<float>(P3.X + k * r * std::sin(b)),
                           static_cast<float>(P3.Y - k * r * std::cos(b))};
        Piece.push_back(Bezier(P0, P1, P2, P3));
        a = b;
    }
}

// The top-left corner piece in cell coordinates (offsets from the frame corner), running from
// the left side to the top side.
TPiece CornerPiece(TRLinienType Shape, float d, bool ClipForm)
{
    // The shapes fit a d by d cell with h as its half. Segments within a piece must follow on from
    // each other, because AddCornerFigure bridges a gap with a straight line.
    const float h = d / 2.0f;
    TPiece p;
    switch (Shape) {
    case rltSchraeg:
        p.push_back(Line({0, d}, {d, 0}));
        break;
    case rltKonkavEcke1:
    case rltKonkavEcke3:
        p.push_back(Line({0, d}, {d, d}));
        p.push_back(Line({d, d}, {d, 0}));
        break;
    case rltKonkavRund1:
    case rltKonkavRund4:
        // Centred on the frame corner itself, so a quarter disc is cut out. With d = 20 the arc
        // goes from (0,20) to (20,0).
        AddArc(p, 0, 0, d, 90, -90);
        break;
    case rltKonkavRund2:
        // Two quarter arcs that meet at (h, h). With d = 20 they go from (0,20) to (10,10) and on
        // to (20,0).
        AddArc(p, h, d, h, 180, 90);
        AddArc(p, d, h, h, 180, 90);
        break;
    case rltKonkavEcke2:
        p.push_back(Line({0, d}, {h, d}));
        p.push_back(Line({h, d}, {h, h}));
        p.push_back(Line({h, h}, {d, h}));
        p.push_back(Line({d, h}, {d, 0}));
        break;
    case rltKonkavRund3:
        AddArc(p, 0, h, h, 90, -90);
        AddArc(p, h, 0, h, 90, -90);
        break;
    case rltKonkavKreis90:
        if (ClipForm) {
            // The clip form goes round the inner side of the circle and leaves the whole corner
            // cell outside the fill. The line form below is the three-quarter circle from (0, h)
            // to (h, 0) that the stroke shows.
            p.push_back(Line({0, d}, {h, d}));
            AddArc(p, h, h, h, 90, -90);
            p.push_back(Line({d, h}, {d, 0}));
        } else {
            AddArc(p, h, h, h, 180, -270);
        }
        break;
    case rltKonvexKreis1:
        // Just the quarter of the circle that faces the interior. PaintLinien strokes this shape
        // with separate lines and ellipses, so there the piece matters for the clip alone.
        AddArc(p, h, h, h, 90, -90);
        break;
    case rltKonvexKreis2:
        // Starts and ends at (d, d), so the joined sides run at depth d while the circle loops out
        // into the corner cell.
        p.push_back(Line({d, d}, {h, d}));
        AddArc(p, h, h, h, 90, 270);
        p.push_back(Line({d, h}, {d, d}));
        break;
    case rltKonvexKreis90:
        AddArc(p, h, h, h, 90, 270);
        break;
    case rltKonkavRund5:
        p.push_back(Bezier({0, d}, {0, d}, {0, h}, {h, h}));
        p.push_back(Bezier({h, h}, {h, h}, {d, h}, {d, 0}));
        break;
    case rltKonkavRund6:
        p.push_back(Bezier({0, d}, {0, d}, {h, d}, {h, h}));
        p.push_back(Bezier({h, h}, {h, h}, {h, 0}, {d, 0}));
        break;
    default:
        // Square corners: the piece is the corner point itself.
        p.push_back(Line({0, 0}, {0, 0}));
        break;
    }
    return p;
}

// The corner piece mirrored into corner c (0 top left, 1 top right, 2 bottom right, 3 bottom
// left) of Q and turned to run clockwise around the frame.
TPiece PlacePiece(const TPiece &Piece, const TGPRectF &Q, int c)
{
    const bool Right = c == 1 || c == 2;
    const bool Bottom = c == 2 || c == 3;
    const auto Map = [&](TGPPointF P) {
        return TGPPointF{Right ? Q.X + Q.Width - P.X : Q.X + P.X, Bottom ? Q.Y + Q.Height - P.Y : Q.Y + P.Y};
    };
    TPiece Out;
    for (const TSeg &s : Piece)
        Out.push_back(TSeg{s.Curve, Map(s.A), Map(s.C1), Map(s.C2), Map(s.B)});
    // Mirroring on one axis turns the running direction round, so these two corners are reversed,
    // both in segment order and within each segment. Corner 2 is mirrored on both axes, which
    // amounts to a half turn and keeps the direction.
    if (c == 1 || c == 3) {
        std::reverse(Out.begin(), Out.end());
        for (TSeg &s : Out) {
            std::swap(s.A, s.B);
            std::swap(s.C1, s.C2);
        }
    }
    return Out;
}

bool Same(TGPPointF a, TGPPointF b)
{
    return a.X == b.X && a.Y == b.Y;
}

// One closed figure of the four corner pieces, joined by straight sides.
void AddCornerFigure(TGPGraphicsPath &Path, const TGPRectF &Q, const TPiece &Piece)
{
    std::vector<TGPPointF> Points;
    std::vector<BYTE> Types;
    for (int c = 0; c < 4; ++c) {
        for (const TSeg &s : PlacePiece(Piece, Q, c)) {
            if (Points.empty()) {
                Points.push_back(s.A);
                Types.push_back(PathPointTypeStart);
            } else if (!Same(Points.back(), s.A)) {
                // The straight sides arise here, when the next piece begins somewhere other than
                // where the last one ended. The comparison is exact, so a rounding difference
                // merely adds a tiny line.
                Points.push_back(s.A);
                Types.push_back(PathPointTypeLine);
            }
            if (s.Curve) {
                for (TGPPointF P : {s.C1, s.C2, s.B}) {
                    // A cubic takes three points of the Bezier type; its start is the point
                    // already at the end of the list.
                    Points.push_back(P);
                    Types.push_back(PathPointTypeBezier);
                }
            } else if (!Same(s.A, s.B)) {
                Points.push_back(s.B);
                Types.push_back(PathPointTypeLine);
            }
        }
    }
    if (Points.size() < 2)
        return;
    // The closing flag draws the left side, from the bottom left piece back to the first point.
    Types.back() |= PathPointTypeCloseSubpath;
    TGPGraphicsPath Figure(Points.data(), Types.data(), static_cast<INT>(Points.size()), FillModeAlternate);
    Path.AddPath(&Figure, false);
}

// A shape value set in code outside the enumeration draws as square corners.
TRLinienType Checked(TRLinienType Shape)
{
    return static_cast<int32_t>(Shape) < RLinienTypeCount ? Shape : rltEckig;
}

void AddKonvexQuadrat(TGPGraphicsPath &Path, const TGPRectF &Q, float d)
{
    const float oL = Q.X, oT = Q.Y, oR = Q.X + Q.Width, oB = Q.Y + Q.Height;
    const float iL = oL + d, iT = oT + d, iR = oR - d, iB = oB - d;
    // One unbroken stroke in which the four sides run at depth d across the full frame and cross
    // near the corners, forming a d by d square in each. With a 100 by 100 frame and d = 10, the
    // top side is the line y = 10 from x = 100 back out to the corner edges.
    const TGPPointF Points[13] = {{oL, oT}, {oL, iT}, {oR, iT}, {oR, oT}, {iR, oT}, {iR, oB}, {oR, oB},
                                  {oR, iB}, {oL, iB}, {oL, oB}, {iL, oB}, {iL, oT}, {oL, oT}};
    Path.StartFigure();
    Path.AddLines(Points, 13);
}

} // namespace

void BuildLinienPfad(TGPGraphicsPath &Path, const TGPRectF &Q, TRLinienType Shape, float Delta)
{
    // PaintLinien reuses one path for several lines, so the previous outline has to go first.
    Path.Reset();
    Shape = Checked(Shape);
    switch (Shape) {
    case rltEckig:
        Path.AddRectangle(Q);
        return;
    case rltRund:
        Path.AddRoundRect(Q, Delta, Delta);
        return;
    case rltKonvexQuadrat:
        AddKonvexQuadrat(Path, Q, Delta);
        return;
    default:
        AddCornerFigure(Path, Q, CornerPiece(Shape, Delta, false));
        return;
    }
}

// Picks the fill boundary to suit the stroke of each shape. Most shapes reuse the line's outline
// with the rectangle or corner size adjusted by a part of Dicke; others need a plain rectangle or
// their own corner form. For a shape without its own case, Dicke = 4 and Delta = 20 give a corner
// of 19.
void BuildClipPfad(TGPGraphicsPath &Path, const TGPRectF &Q, TRLinienType Shape, float Dicke, float Delta)
{
    Shape = Checked(Shape);
    switch (Shape) {
    case rltRund:
    case rltKonvexKreis1:
        BuildLinienPfad(Path, DeflateGpRectF(Q, -Dicke / 2.0f, -Dicke / 2.0f), Shape, Delta);
        return;
    case rltKonkavKreis90:
        Path.Reset();
        AddCornerFigure(Path, Q, CornerPiece(Shape, Delta, true));
        return;
    case rltKonvexQuadrat:
        Path.Reset();
        Path.AddRectangle(DeflateGpRectF(Q, Delta - Dicke / 2.0f, Delta - Dicke / 2.0f));
        return;
    case rltKonvexKreis2:
        Path.Reset();
        Path.AddRectangle(DeflateGpRectF(Q, Delta, Delta));
        return;
    case rltKonvexKreis90:
        BuildLinienPfad(Path, DeflateGpRectF(Q, Dicke / 4.0f, Dicke / 4.0f), Shape, Delta - Dicke);
        return;
    default:
        BuildLinienPfad(Path, Q, Shape, Delta - Dicke / 4.0f);
        return;
    }
}

void FillEckenMarken(TMyGraphics &Graphics, const TGPRectF &Q, const TGPBrush &Brush, bool Kreise,
                     float Delta)
{
    const float s = 0.66f * Delta;
    const float Right = Q.X + Q.Width, Bottom = Q.Y + Q.Height;
    if (!Kreise) {
        Graphics.FillRectangle(&Brush, Q.X, Q.Y, s, s);
        Graphics.FillRectangle(&Brush, Right - s, Q.Y, s, s);
        Graphics.FillRectangle(&Brush, Right - s, Bottom - s, s, s);
        Graphics.FillRectangle(&Brush, Q.X, Bottom - s, s, s);
        return;
    }
    // The pies are centred on the frame corners with radius s. GDI+ counts angles clockwise from
    // the right, so these starts choose the quarter that lies inside the frame.
    Graphics.FillPie(&Brush, Q.X - s, Q.Y - s, 2 * s, 2 * s, 0, 90);
    Graphics.FillPie(&Brush, Right - s, Q.Y - s, 2 * s, 2 * s, 90, 90);
    Graphics.FillPie(&Brush, Right - s, Bottom - s, 2 * s, 2 * s, 180, 90);
    Graphics.FillPie(&Brush, Q.X - s, Bottom - s, 2 * s, 2 * s, 270, 90);
}

void TFeldRahmen::PaintLinien(TMyGraphics &Graphics, const TGPRectF &R)
{
    const bool Innen = FZeigeBild || FInnerFill->DoFill();
    if (FRLinienInfos.empty()) {
        // Without a line there is nothing to keep the fill out of.
        if (Innen)
            PaintInnen(Graphics, R);
        FInnerRect = R;
        return;
    }
    TGPGraphicsPath Path(FillModeAlternate);
    // Here the fill belongs to the whole frame, and the first line's outline bounds it. The clip
    // must not outlast this block, or it would cut into the strokes drawn later.
    if (!FFuellInnen && Innen) {
        const TRLinienInfo &L0 = FRLinienInfos.front();
        TGraphicsStateGuard State(Graphics);
        BuildClipPfad(Path, DeflateGpRectF(R, L0.rliDicke / 2.0f, L0.rliDicke / 2.0f), L0.rliTyp, static_cast<float>(L0.rliDicke),
                      static_cast<float>(L0.rliDelta));
        Graphics.SetClip(&Path, CombineModeIntersect);
        PaintInnen(Graphics, R);
    }
    if (FFuellInnen && Innen) {
        const TRLinienInfo &Ln = FRLinienInfos.back();
        float Sum = 0.0f;
        // Adds up the depth of the lines and their gaps, the last gap included. Lines of 2 with
        // gap 3 and 4 with gap 0 give 9; less half of the last thickness that is 7, the middle of
        // the line lying between 5 and 9.
        for (const TRLinienInfo &l : FRLinienInfos)
            Sum += static_cast<float>(l.rliDicke) + static_cast<float>(l.rliAbstand);
        const TGPRectF Q0 = DeflateGpRectF(R, Sum - Ln.rliDicke / 2.0f, Sum - Ln.rliDicke / 2.0f);
        BuildClipPfad(Path, Q0, Ln.rliTyp, static_cast<float>(Ln.rliDicke), static_cast<float>(Ln.rliDelta));
        TGraphicsStateGuard State(Graphics);
        Graphics.SetClip(&Path, CombineModeIntersect);
        PaintInnen(Graphics, Q0);
    }
    TGPPen Pen(0xFF000000, 1.0f);
    // An inset pen keeps the stroke of a closed figure inside it, so Q marks the outer edge of the
    // current line.
    Pen.SetAlignment(PenAlignmentInset);
    TGPRectF Q = R;
    for (const TRLinienInfo &l : FRLinienInfos) {
        const ARGB Color = GpColorFromAlphaTColor(l.rliAlpha, l.rliFarbe);
        Pen.SetColor(Color);
        Pen.SetWidth(static_cast<float>(l.rliDicke));
        const float d = static_cast<float>(l.rliDelta);
        const TRLinienType Shape = Checked(l.rliTyp);
        if (Shape == rltKonvexKreis1) {
            // The sides run through the circle centres but stop at the circles: with d = 20 the
            // top one lies at depth 10 and begins 20 from the left, where it touches the circle.
            const float h = d / 2.0f, Right = Q.X + Q.Width, Bottom = Q.Y + Q.Height;
            Graphics.DrawLine(&Pen, Q.X + d, Q.Y + h, Right - d, Q.Y + h);
            Graphics.DrawLine(&Pen, Right - h, Q.Y + d, Right - h, Bottom - d);
            Graphics.DrawLine(&Pen, Right - d, Bottom - h, Q.X + d, Bottom - h);
            Graphics.DrawLine(&Pen, Q.X + h, Bottom - d, Q.X + h, Q.Y + d);
            Graphics.DrawEllipse(&Pen, Q.X, Q.Y, d, d);
            Graphics.DrawEllipse(&Pen, Right - d, Q.Y, d, d);
            Graphics.DrawEllipse(&Pen, Right - d, Bottom - d, d, d);
            Graphics.DrawEllipse(&Pen, Q.X, Bottom - d, d, d);
        } else {
            BuildLinienPfad(Path, Q, Shape, d);
            Graphics.DrawPath(&Pen, &Path);
        }
        if (Shape == rltKonkavEcke3 || Shape == rltKonkavRund4) {
            TGPSolidBrush Brush(Color);
            FillEckenMarken(Graphics, Q, Brush, Shape == rltKonkavRund4, d);
        }
        const float schritt = static_cast<float>(l.rliDicke) + static_cast<float>(l.rliAbstand);
        // The step has to follow the corner marks, which still need this line's Q. After the last
        // line, its gap is taken off FInnerRect too.
        Q = DeflateGpRectF(Q, schritt);
    }
    FInnerRect = Q;
}
