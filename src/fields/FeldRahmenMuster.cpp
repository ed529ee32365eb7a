/*
 * Paints rings whose line follows a repeating profile of rises and dips. BuildMusterKante adds one
 * edge to a path, using KantenLage for its position and TKantenBau to walk along it; the edges go
 * clockwise from the top and continue from the path's last point. PaintEinfarbig strokes the four
 * edges as one closed figure, while PaintBunt draws each edge into a bitmap and colours it with
 * the bands worked out by MusterBaender. PaintMuster goes through the rings and shrinks the
 * rectangle after each ring it draws.
 */
#include "FeldRahmen.h"

#include "BlendFill.h"
#include "GdiPStuff.h"
#include "GdiPStuffGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// Periods are counted over at most this band length, so a huge frame cannot ask for an
// unbounded number of path points.
constexpr double MaxBand = 65535.0;
// Largest side of a colour strip bitmap (1.6 m at one pixel per 0.1 mm).
constexpr double MaxStrip = 16384.0;

// One edge seen along its run: u runs along the edge, v across it.
struct TKantenLage
{
    double Start = 0, Ende = 0;
    // Basis is the level the line rests on, Aussen the level of an outward rise and Innen that of
    // an inward one. For the top edge at T = 0 with th = 2, HO = 5 and HU = 3 these are 7, 2 and
    // 10.
    double Basis = 0, Aussen = 0, Innen = 0;
    // -1 on the bottom and left edges, where a clockwise run goes towards smaller coordinates.
    double Dir = 1;
    // u is y (right and left edges).
    bool Quer = false;
};

TKantenLage KantenLage(const TGPRectF &B, int32_t Kante, const TRMusterInfo &m)
{
    const double th = m.rmiDicke, HO = m.rmiHoeheO, HU = m.rmiHoeheU;
    const double L = B.X, T = B.Y, R = double(B.X) + B.Width, U = double(B.Y) + B.Height;
    switch (Kante & 3) {
    case 0:
        return {L + HO, R - HO, T + th + HO, T + th, T + th + HO + HU, 1, false};
    case 1:
        return {T + HO, U - HO, R - th - HO, R - th, R - th - HO - HU, 1, true};
    case 2:
        return {R - HO, L + HO, U - th - HO, U - th, U - th - HO - HU, -1, false};
    default:
        return {U - HO, T + HO, L + th + HO, L + th, L + th + HO + HU, -1, true};
    }
}

// Builds one edge: a running position along the edge and the current point in (u, v).
class TKantenBau
{
public:
    TKantenBau(TGPGraphicsPath &Path, const TKantenLage &K) : FPath(Path), FK(K), FU(K.Start)
    {
        FCu = K.Start;
        FCv = K.Basis;
        TGPPointF Last{};
        // Picks up where the path stands, so a new edge is joined to the one before. FU still
        // starts at K.Start: it is the planned position, while FCu and FCv hold the point actually
        // reached.
        if (Path.GetPointCount() > 0 && Path.GetLastPoint(Last) == Ok) {
            FCu = K.Quer ? Last.Y : Last.X;
            FCv = K.Quer ? Last.X : Last.Y;
        }
    }

    // A straight run of length x along the edge at level v.
    void Lauf(double x, double v)
    {
        FU += x * FK.Dir;
        LinieZu(FU, v);
    }

    void LinieZu(double u, double v)
    {
        // Sections of zero length are common, and skipping repeated points keeps them from adding
        // empty segments.
        if (u == FCu && v == FCv)
            return;
        FPath.AddLineTo(Pt(u, v));
        FCu = u;
        FCv = v;
    }

    // A slope of the shape over the length l (along the run) to the level t.
    void Steigung(TRSteigType s, double l, double t)
    {
        const double u0 = FU, c = FCv, m = (c + t) / 2, d = l * FK.Dir, u1 = u0 + d;
        FU = u1;
        // With d = 0 this is an upright jump to the level t. Shape values beyond the last known
        // one also become a straight slope.
        if (s == rstTypeA || d == 0.0 || s > rstTypeK) {
            LinieZu(u1, t);
            return;
        }
        // Tells leaving the base level from returning to it. Types B to G choose mirrored points
        // by it, so the two flanks of a tooth match; the formulas of H to K mirror themselves.
        const bool Weg = t != FK.Basis;
        double p1u = 0, p1v = 0, p2u = 0, p2v = 0;
        switch (s) {
        case rstTypeB:
        case rstTypeC:
        case rstTypeD:
            if (Weg)
                p1u = u0, p1v = m, p2u = u0 + d / 2, p2v = t;
            else
                p1u = u0 + d / 2, p1v = c, p2u = u1, p2v = m;
            break;
        case rstTypeE:
            if (Weg)
                p1u = u0 + d / 2, p1v = c, p2u = u1, p2v = m;
            else
                p1u = u0, p1v = m, p2u = u0 + d / 2, p2v = t;
            break;
        case rstTypeF:
            if (Weg)
                p1u = p2u = u0, p1v = p2v = t;
            else
                p1u = p2u = u1, p1v = p2v = c;
            break;
        case rstTypeG:
            if (Weg)
                p1u = p2u = u1, p1v = p2v = c;
            else
                p1u = p2u = u0, p1v = p2v = t;
            break;
        case rstTypeH:
            p1u = u0, p1v = t, p2u = u1, p2v = c;
            break;
        case rstTypeI:
            p1u = u1, p1v = c, p2u = u0, p2v = t;
            break;
        case rstTypeJ:
            // The control points lie beyond both levels: 20 and -10 for a step from 0 to 10.
            p1u = u0, p1v = 2 * t - c, p2u = u1, p2v = 2 * c - t;
            break;
        default: // rstTypeK
            p1u = u0 + 2 * d, p1v = c, p2u = u0 - d, p2v = t;
            break;
        }
        // B and C use the points as corners of straight lines, D as control points of a curve. C
        // adds a corner to make a stair: from level 0 to 10 over 4 it passes (0,5), (2,5), (2,10)
        // and (4,10).
        if (s == rstTypeB || s == rstTypeC) {
            LinieZu(p1u, p1v);
            if (s == rstTypeC) {
                if (Weg)
                    LinieZu(p2u, p1v);
                else
                    LinieZu(p1u, p2v);
            }
            LinieZu(p2u, p2v);
            LinieZu(u1, t);
            return;
        }
        FPath.AddBezierTo(Pt(p1u, p1v), Pt(p2u, p2v), Pt(u1, t));
        FCu = u1;
        FCv = t;
    }

private:
    TGPPointF Pt(double u, double v) const
    {
        return FK.Quer ? TGPPointF{float(v), float(u)} : TGPPointF{float(u), float(v)};
    }

    TGPGraphicsPath &FPath;
    TKantenLage FK;
    double FU;
    double FCu, FCv;
};

// Round(x) clamped to what an Integer holds.
int64_t RoundClamped(double x, double Lo, double Hi)
{
    // The negated test also sends a NaN to the lower bound.
    if (!(x >= Lo))
        return int64_t(Lo);
    return int64_t(std::nearbyint(std::min(x, Hi)));
}

// Size of the two strip bitmaps of an edge, or false when they would leave the bounds.
bool StreifenGroesse(const TRMusterInfo &m, const TGPRectF &W, int32_t Kante, int32_t &bw, int32_t &bh)
{
    const double h = double(m.rmiHoeheO) + m.rmiHoeheU + 2.0 * m.rmiDicke;
    const double Lang = std::nearbyint(Kante % 2 == 0 ? W.Width : W.Height);
    // Phrased as what must hold, so a NaN fails it too. On failure bw and bh keep their old
    // values.
    if (!(h >= 1 && h <= MaxStrip && Lang >= 1 && Lang <= MaxStrip))
        return false;
    bw = int32_t(Kante % 2 == 0 ? Lang : h);
    bh = int32_t(Kante % 2 == 0 ? h : Lang);
    return true;
}

void PaintEinfarbig(TMyGraphics &Graphics, const TGPRectF &W, const TRMusterInfo &m)
{
    TGPGraphicsPath Path;
    const float s = float(double(m.rmiHoeheO) + m.rmiDicke);
    // This is the point where the left edge ends, on the base level of the top edge, so closing
    // the figure leaves no gap.
    Path.AddMoveTo(W.X + s, W.Y + s);
    for (int32_t Kante = 0; Kante < 4; ++Kante)
        BuildMusterKante(Path, W, Kante, m);
    Path.CloseFigure();
    TGPPen Pen(GpColorFromAlphaTColor(255, m.rmiFarbe), float(m.rmiDicke));
    Graphics.DrawPath(&Pen, &Path);
}

void PaintBunt(TMyGraphics &Graphics, const TGPRectF &W, const TRMusterInfo &m, const TMusterBaender &Baender,
               const TColors &Farben)
{
    const float ho = float(m.rmiHoeheO), di = float(m.rmiDicke);
    int32_t Index = 0;
    for (int32_t Kante = 0; Kante < 4; ++Kante) {
        int32_t bw = 0, bh = 0;
        // The result is not looked at here: PaintMuster has to check the sizes before it calls
        // this method.
        StreifenGroesse(m, W, Kante, bw, bh);
        const float fw = float(bw), fh = float(bh);
        TGPBitmap Maske(bw, bh, PixelFormat32bppARGB);
        TGPBitmap Streifen(bw, bh, PixelFormat32bppARGB);
        TGPGraphicsPath Path;
        // The start corner of each edge in the strip's own coordinates. BuildMusterKante continues
        // from it, so it must be in the path first.
        const TGPPointF Start[4] = {{ho + di, ho + di},
                                    {fw - ho - di, ho + di},
                                    {fw - ho - di, fh - ho - di},
                                    {ho + di, fh - ho - di}};
        Path.AddMoveTo(Start[Kante]);
        BuildMusterKante(Path, TGPRectF{0, 0, fw, fh}, Kante, m);
        TGPPen Pen(0xFF000000, di);
        DrawPathOnBitmap(&Maske, &Pen, &Path);
        const int32_t n = int32_t(Baender.Anzahl[Kante]);
        const float e = float(Baender.Laenge);
        switch (Kante) {
        case 0:
            DrawGradientBandsLeftToRight(&Streifen, TGPRectF{ho, 0, fw - 2 * ho, fh}, Farben, Index, n, e);
            break;
        case 1:
            DrawGradientBandsTopToBottom(&Streifen, TGPRectF{0, ho, fw, fh - 2 * ho}, Farben, Index, n, e);
            break;
        case 2:
            DrawGradientBandsRightToLeft(&Streifen, TGPRectF{ho, 0, fw - 2 * ho, fh}, Farben, Index, n, e);
            break;
        default:
            DrawGradientBandsBottomToTop(&Streifen, TGPRectF{0, ho, fw, fh - 2 * ho}, Farben, Index, n, e);
            break;
        }
        // The line in Maske supplies the shape and Streifen the colours; Maske is the bitmap that
        // gets drawn.
        CopyColorsWhereOpaque(&Streifen, &Maske);
        // Strips for the right and bottom edges are aligned with the far side of W, since their
        // pattern is built against that side.
        const float x = Kante == 1 ? W.X + W.Width - fw : W.X;
        const float y = Kante == 2 ? W.Y + W.Height - fh : W.Y;
        Graphics.DrawImage(&Maske, x, y, fw, fh);
    }
}

} // namespace

void BuildMusterKante(TGPGraphicsPath &Path, const TGPRectF &B, int32_t Kante, const TRMusterInfo &m)
{
    const TKantenLage K = KantenLage(B, Kante, m);
    TKantenBau Bau(Path, K);
    // Multiplying by Dir makes the length positive on edges that run backwards. A frame too small
    // for its pattern gives 0, hence no periods and just the straight line at the end.
    const int64_t Lambda = RoundClamped((K.Ende - K.Start) * K.Dir, 0, MaxBand);
    int64_t L = m.rmiLaenge;
    const int64_t N = L >= 1 ? Lambda / L : 0;
    if (N > 0) {
        int64_t r = Lambda % L;
        // Spreads the remainder over the periods in whole units. With Lambda = 107 and L = 20
        // there are 5 periods and 7 left over; L becomes 21 and the remainder 2.
        if (m.rmiDynamisch && r > 2) {
            L += r / N;
            r = Lambda - N * L;
        }
        const double l = double(L);
        const double A = m.rmiAbschnittA * l / 100, Bs = m.rmiAbschnittB * l / 100,
                     C = m.rmiAbschnittC * l / 100, D = m.rmiAbschnittD * l / 100,
                     E = m.rmiAbschnittE * l / 100, F = m.rmiAbschnittF * l / 100,
                     G = m.rmiAbschnittG * l / 100, H = m.rmiAbschnittH * l / 100;
        // The last section takes what the percentages leave, so a period adds up to l exactly.
        const double I = l - (A + Bs + C + D + E + F + G + H);
        const bool ErsterAussen = m.rmiType == rmType1 || m.rmiType == rmType3;
        const bool ZweiterAussen = m.rmiType == rmType2 || m.rmiType == rmType3;
        const double Stufe1 = ErsterAussen ? K.Aussen : K.Innen;
        const double Stufe2 = ZweiterAussen ? K.Aussen : K.Innen;
        // Half of the remainder goes in front to centre the pattern; the closing line below covers
        // the rest.
        Bau.Lauf(double(r / 2), K.Basis);
        for (int64_t i = 0; i < N; ++i) {
            Bau.Lauf(A, K.Basis);
            Bau.Steigung(m.rmiSteigungB, Bs, Stufe1);
            Bau.Lauf(C, Stufe1);
            Bau.Steigung(m.rmiSteigungD, D, K.Basis);
            Bau.Lauf(E, K.Basis);
            Bau.Steigung(m.rmiSteigungF, F, Stufe2);
            Bau.Lauf(G, Stufe2);
            Bau.Steigung(m.rmiSteigungH, H, K.Basis);
            Bau.Lauf(I, K.Basis);
        }
    }
    // Ends on the base level of the next edge. With a right side at 100, HO = 5 and thickness 2,
    // the top edge stops at 93, which is where the right edge has its Basis.
    Bau.LinieZu(K.Ende - double(m.rmiDicke) * K.Dir, K.Basis);
}

TColors MusterFarben(const TRMusterInfo &Ring)
{
    TColors C = Ring.rmiColors;
    // Appends the inner colours backwards so that the cycle swings back: 1 2 3 4 becomes 1 2 3 4 3
    // 2. The size test matters for the unsigned index, which would wrap round on an empty list.
    if (Ring.rmiOszilated && C.size() > 2)
        for (size_t i = C.size() - 2; i >= 1; --i)
            C.push_back(Ring.rmiColors[i]);
    return C;
}

TMusterBaender MusterBaender(const TRMusterInfo &Ring, const TGPRectF &W)
{
    TMusterBaender b;
    const double n = double(MusterFarben(Ring).size());
    const double cw = Ring.rmiColorWidth;
    if (!(cw >= 1) || n < 1)
        return b;
    // Fits whole colour cycles into the perimeter less one colour width, then stretches the bands
    // to fill it. A 200 by 100 ring with width 10 and 4 colours gives P = 590, 14 cycles, 56 bands
    // of about 10.54.
    const double P = std::nearbyint(2.0 * (double(W.Width) + W.Height) - cw);
    const double K = std::trunc(P / (cw * n));
    // No ring drawn at one pixel per 0.1 mm comes near this many cycles; past it the bands
    // would be narrower than a thousandth of a pixel.
    if (!(K >= 1) || K > 1e9)
        return b;
    b.Zyklen = int64_t(K);
    const double S = K * n;
    b.Laenge = P / S;
    int64_t Oben = int64_t(std::nearbyint(W.Width / b.Laenge));
    int64_t Rechts = int64_t(std::trunc(W.Height / b.Laenge));
    int64_t Unten = Oben, Links = Rechts;
    // Rounding edge by edge can miss the total, so single bands are moved here. A 100 by 60 ring
    // with width 10 and one colour needs 31 bands but counts 10 + 6 + 10 + 6 = 32, so the bottom
    // drops to 9.
    switch (int64_t(S) - (Oben + Rechts + Unten + Links)) {
    case -2:
        --Oben;
        --Unten;
        break;
    case -1:
        --Unten;
        break;
    case 1:
        ++Rechts;
        break;
    case 2:
        ++Rechts;
        ++Links;
        break;
    default:
        break;
    }
    b.Anzahl[0] = Oben;
    b.Anzahl[1] = Rechts;
    b.Anzahl[2] = Unten;
    b.Anzahl[3] = Links;
    return b;
}

void TFeldRahmen::PaintMuster(TMyGraphics &Graphics, const TGPRectF &R)
{
    // Without FFuellInnen the fill covers all of R and must lie beneath the rings; otherwise it
    // waits until the rings have used up their room.
    if (!FFuellInnen)
        PaintInnen(Graphics, R);
    // A pattern frame stored without rings is its inner fill and picture alone.
    if (FRMusterInfos.empty()) {
        if (FFuellInnen)
            PaintInnen(Graphics, R);
        return;
    }
    const float ersteDicke = float(FRMusterInfos.front().rmiDicke);
    TGPRectF W = DeflateGpRectF(R, ersteDicke, ersteDicke);
    for (const TRMusterInfo &m : FRMusterInfos) {
        // A multi-colour ring without a colour width or colours is drawn in its one colour.
        const bool Bunt = m.rmiColored && m.rmiColorWidth >= 1 && !m.rmiColors.empty();
        if (Bunt) {
            const TMusterBaender Baender = MusterBaender(m, W);
            // Too short for one colour cycle: left out, and it takes no room.
            if (Baender.Zyklen == 0)
                continue;
            int32_t bw = 0, bh = 0;
            bool Passt = true;
            // Edges 0 and 1 are enough, because opposite edges have equal strips. If either does
            // not fit the limits, the ring is drawn in its single colour.
            for (int32_t Kante = 0; Kante < 2; ++Kante)
                Passt = Passt && StreifenGroesse(m, W, Kante, bw, bh);
            if (Passt)
                PaintBunt(Graphics, W, m, Baender, MusterFarben(m));
            else
                PaintEinfarbig(Graphics, W, m);
        } else {
            PaintEinfarbig(Graphics, W, m);
        }
        const float Dicke = float(m.rmiDicke);
        const float d = float(m.rmiAbstand) + Dicke;
        W = DeflateGpRectF(W, d, d);
        W.X += Dicke;
        W.Y += Dicke;
    }
    if (FFuellInnen)
        PaintInnen(Graphics, W);
}
