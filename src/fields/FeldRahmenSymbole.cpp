#include "FeldRahmen.h"

#include "GdiPStuff.h"
#include "SymbolFonts.h"
#include "GdiPStuffGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

enum TKante : int32_t { kOben, kRechts, kUnten, kLinks };

bool PaarWeise(TRSVarGroesse Art)
{
    return Art == rsvGleich || Art == rsvIKleiner || Art == rsvIGroesser;
}

// A size variation set in code outside the enumeration counts as equal sizes.
TRSVarGroesse Checked(TRSVarGroesse Art)
{
    return static_cast<int32_t>(Art) < RSVarGroesseCount ? Art : rsvGleich;
}

// How the size changes at clockwise position p of an edge with n symbols: the number of steps,
// the direction (1 smaller, -1 larger, 0 none) and the steps from one end of the change to the
// other.
struct TGroessenSchritt
{
    int32_t Schritte = 0;
    int32_t Richtung = 0;
    double B = 1.0;
};

TGroessenSchritt GroessenSchritt(TRSVarGroesse Art, int32_t Kante, int32_t n, int32_t p)
{
    Art = Checked(Art);
    TGroessenSchritt s;
    const bool Waagerecht = Kante == kOben || Kante == kUnten;
    if (PaarWeise(Art)) {
        s.Schritte = std::min(p, n - 1 - p);
        s.B = n / 2.0;
        s.Richtung = Art == rsvIKleiner ? 1 : Art == rsvIGroesser ? -1 : 0;
        return s;
    }
    s.Schritte = p;
    s.B = n;
    switch (Art) {
    case rsvWKleiner:
        s.Richtung = 1;
        break;
    case rsvWGroesser:
        s.Richtung = -1;
        break;
    case rsvKleiner:
        s.Richtung = Waagerecht ? 1 : -1;
        break;
    default:
        s.Richtung = Waagerecht ? -1 : 1;
        break;
    }
    return s;
}

double Faktor(const TGroessenSchritt &s, double kmin)
{
    if (s.Richtung == 0 || !(s.B > 0.0))
        return 1.0;
    const double d = (1.0 - kmin) / s.B;
    return s.Richtung > 0 ? 1.0 - s.Schritte * d : kmin + s.Schritte * d;
}

// Symbols that fit a row: Round(Length + Gap) div (Round(Size) + Gap); none when the step is not
// positive.
int64_t Anzahl(double Length, double Size, int32_t Gap)
{
    // Beyond any card: no symbol, and no conversion of a value an integer cannot hold.
    constexpr double Limit = 1.0e12;
    if (!(Size > 0.0) || !(Size < Limit) || !(std::abs(Length) < Limit))
        return 0;
    const int64_t Step = static_cast<int64_t>(std::nearbyint(Size)) + Gap;
    if (Step <= 0)
        return 0;
    const int64_t Total = static_cast<int64_t>(std::nearbyint(Length + Gap));
    return Total > 0 ? Total / Step : 0;
}

// The gap of a row of n cells of Size along Length.
double ZellAbstand(bool Fix, int64_t n, double Length, double Size, int32_t MinAbstand)
{
    if (Fix || n <= 1)
        return MinAbstand;
    return (Length - static_cast<double>(n) * Size) / static_cast<double>(n - 1);
}

// A symbol cell: origin and signed size, as the edges lay them out.
struct TSymbolZelle
{
    double X, Y, W, H;
};

// The geometry of one edge: where its row runs and how large its cells are.
struct TSymbolKantenLage
{
    int32_t Kante;
    int64_t n;
    double Start, Ende;    // along the edge (x for rows, y for columns)
    double Quer;           // the edge line across (y for rows, x for columns)
    double Laenge, Breite; // cell size along and across, positive
    double Schritt;
};

// Cell at index i counted from the edge's first end (left or top); drawn from the second end
// (right or bottom) when FromSecond.
TSymbolZelle Zelle(const TSymbolKantenLage &k, int64_t i, bool FromSecond)
{
    const double Along = FromSecond ? k.Ende - static_cast<double>(k.n - 1 - i) * k.Schritt
                                    : k.Start + static_cast<double>(i) * k.Schritt;
    const double AlongSize = FromSecond ? -k.Laenge : k.Laenge;
    switch (k.Kante) {
    case kOben:
        return TSymbolZelle{Along, k.Quer, AlongSize, k.Breite};
    case kUnten:
        return TSymbolZelle{Along, k.Quer, AlongSize, -k.Breite};
    case kRechts:
        return TSymbolZelle{k.Quer, Along, -k.Breite, AlongSize};
    default:
        return TSymbolZelle{k.Quer, Along, k.Breite, AlongSize};
    }
}

// Visits the symbols of one edge in drawing order with their cell, clockwise position and
// whether the cell was laid out from the edge's second end.
template <class F> void FuerSymbole(const TSymbolKantenLage &k, TRSVarGroesse Art, F &&Visit)
{
    if (k.n <= 0)
        return;
    const bool Spalte = k.Kante == kRechts || k.Kante == kLinks;
    for (int64_t i = 0; i < k.n; ++i) {
        // The columns leave the corners to the rows.
        if (Spalte && (i == 0 || i == k.n - 1))
            continue;
        bool FromSecond;
        if (PaarWeise(Checked(Art)))
            FromSecond = i > (k.n - 1) / 2;
        else
            FromSecond = k.Kante == kUnten || k.Kante == kLinks;
        // Clockwise runs: the bottom row from the right, the left column from the bottom.
        const int64_t p = (k.Kante == kUnten || k.Kante == kLinks) ? k.n - 1 - i : i;
        Visit(Zelle(k, i, FromSecond), static_cast<int32_t>(p));
    }
}

} // namespace

std::vector<double> SymbolFaktoren(TRSVarGroesse Art, int32_t n, double kmin, int32_t Kante)
{
    std::vector<double> Result;
    for (int32_t p = 0; p < n; ++p)
        Result.push_back(Faktor(GroessenSchritt(Art, Kante, n, p), kmin));
    return Result;
}

void TFeldRahmen::PaintSymbole(TMyGraphics &Graphics, const TGPRectF &R)
{
    if (!FFuellInnen)
        PaintInnen(Graphics, R);
    std::unique_ptr<TGPMetafile> MetaH;
    if (FRSymbolArt == rsaEMFImage && FRSMetaInfoH)
        MetaH = FRSMetaInfoH->CreateMetafile();
    if (MetaH) {
        auto MetaV = FRSMetaInfoV ? FRSMetaInfoV->CreateMetafile() : nullptr;
        PaintSymboleEMF(Graphics, R, *MetaH, MetaV.get());
    } else {
        PaintSymboleTT(Graphics, R);
    }
    if (FFuellInnen)
        PaintInnen(Graphics, FInnerRect);
}

void TFeldRahmen::PaintSymboleTT(TMyGraphics &Graphics, const TGPRectF &Outer)
{
    TGPRectF R = Outer;
    const QString Face = UsedSymbolFontFace(FRSFontChar->rsfName);
    const QString Text = SymbolFontText(FRSFontChar->rsfName, QString(FRSFontChar->rsfChar));
    TGPFontFamily Family(Face);
    const TGPFontFamily *Used = Family.GetLastStatus() == Ok ? &Family : TGPFontFamily::GenericSansSerif();
    TGPGraphicsPath Glyph(FillModeAlternate);
    Glyph.AddString(Text, Used, FontStyleRegular, FRSFontChar->rsfSize * 254.0f / 72.0f, TGPPointF{0, 0},
                    TGPStringFormat::GenericTypographic());
    TGPRectF G{};
    Glyph.GetBounds(G);
    const double gw = G.Width, gh = G.Height, Delta = gw - gh;
    const int32_t Min = FRSMinAbstand;
    const bool Dreh = FRSSpiegeln;
    const double sV = Dreh ? gw : gh;
    const bool Leer = !(gw > 0.0) || !(gh > 0.0);
    const int64_t nH = Leer ? 0 : Anzahl(R.Width, gw, Min);
    const int64_t nV = Leer ? 0 : Anzahl(R.Height, sV, Min);

    if (FRSFixAbstand) {
        if (Dreh)
            R = DeflateGpRectF(R, 0, static_cast<float>(-Delta));
        const double dx = nH > 0 ? (R.Width - (nH * gw + (nH - 1) * Min)) / 2.0 : 0.0;
        const double dy = nV > 0 ? (R.Height - (nV * sV + (nV - 1) * Min)) / 2.0 : 0.0;
        R = DeflateGpRectF(R, static_cast<float>(dx), static_cast<float>(dy));
        if (Dreh)
            R = DeflateGpRectF(R, 0, static_cast<float>(Delta));
    }
    const TGPRectF RV = Dreh ? DeflateGpRectF(R, 0, static_cast<float>(-Delta)) : R;
    const double f = Dreh ? gh : gw, g = Dreh ? gw : gh;
    const double aH = ZellAbstand(FRSFixAbstand, nH, R.Width, gw, Min);
    const double aV = ZellAbstand(FRSFixAbstand, nV, RV.Height, g, Min);
    const TSymbolKantenLage Kanten[4] = {
        {kOben, nH, R.X, R.X + R.Width, R.Y, gw, gh, gw + aH},
        {kUnten, nH, R.X, R.X + R.Width, R.Y + R.Height, gw, gh, gw + aH},
        {kLinks, nV, RV.Y, RV.Y + RV.Height, RV.X, g, f, g + aV},
        {kRechts, nV, RV.Y, RV.Y + RV.Height, RV.X + RV.Width, g, f, g + aV},
    };
    const double kmin = FRSMinGroesse / 100.0;
    const float gcx = G.X + G.Width / 2.0f, gcy = G.Y + G.Height / 2.0f;
    TGPSolidBrush Brush(GpColorFromAlphaTColor(255, FRSFontChar->rsfColor));
    for (const TSymbolKantenLage &k : Kanten) {
        float Winkel = 0.0f;
        if (Dreh)
            Winkel = k.Kante == kUnten    ? 180.0f
                     : k.Kante == kRechts ? 90.0f
                     : k.Kante == kLinks  ? 270.0f
                                          : 0.0f;
        FuerSymbole(k, FRSVarGroesse, [&](const TSymbolZelle &z, int32_t p) {
            const float Scale = static_cast<float>(
                Faktor(GroessenSchritt(FRSVarGroesse, k.Kante, static_cast<int32_t>(k.n), p), kmin));
            TGPMatrix M;
            M.Translate(-gcx, -gcy, MatrixOrderAppend);
            M.Scale(Scale, Scale, MatrixOrderAppend);
            M.Rotate(Winkel, MatrixOrderAppend);
            M.Translate(static_cast<float>(z.X + z.W / 2.0), static_cast<float>(z.Y + z.H / 2.0),
                        MatrixOrderAppend);
            auto Symbol = Glyph.Clone();
            Symbol->Transform(&M);
            Graphics.FillPath(&Brush, Symbol.get());
        });
    }
    const double Quer = Dreh ? gh : gw;
    FInnerRect =
        DeflateGpRectF(R, static_cast<float>(Min + (Leer ? 0.0 : Quer)), static_cast<float>(Min + (Leer ? 0.0 : gh)));
}

void TFeldRahmen::PaintSymboleEMF(TMyGraphics &Graphics, const TGPRectF &Outer, TGPMetafile &MetaH,
                                  TGPMetafile *MetaV)
{
    TGPRectF R = Outer;
    const TRSMetaInfo &H = *FRSMetaInfoH;
    const TRSMetaInfo &V = MetaV ? *FRSMetaInfoV : H;
    TGPMetafile &BildV = MetaV ? *MetaV : MetaH;
    const double pw = H.Width(), ph = H.Height(), qw = V.Width(), qh = V.Height();
    const int32_t Min = FRSMinAbstand;
    const int64_t nH = ph > 0 ? Anzahl(R.Width, pw, Min) : 0;
    const int64_t nV = qw > 0 ? Anzahl(R.Height, qh, Min) : 0;
    if (FRSFixAbstand) {
        const double dx = nH > 0 ? (R.Width - (nH * pw + (nH - 1) * Min)) / 2.0 : 0.0;
        const double dy = nV > 0 ? (R.Height - (nV * qh + (nV - 1) * Min)) / 2.0 : 0.0;
        R = DeflateGpRectF(R, static_cast<float>(dx), static_cast<float>(dy));
    }
    const double aH = ZellAbstand(FRSFixAbstand, nH, R.Width, pw, Min);
    const double aV = ZellAbstand(FRSFixAbstand, nV, R.Height, qh, Min);
    const TSymbolKantenLage Kanten[4] = {
        {kOben, nH, R.X, R.X + R.Width, R.Y, pw, ph, pw + aH},
        {kUnten, nH, R.X, R.X + R.Width, R.Y + R.Height, pw, ph, pw + aH},
        {kLinks, nV, R.Y, R.Y + R.Height, R.X, qh, qw, qh + aV},
        {kRechts, nV, R.Y, R.Y + R.Height, R.X + R.Width, qh, qw, qh + aV},
    };
    for (const TSymbolKantenLage &k : Kanten) {
        TGPMetafile &Bild = (k.Kante == kOben || k.Kante == kUnten) ? MetaH : BildV;
        FuerSymbole(k, FRSVarGroesse, [&](TSymbolZelle z, int32_t p) {
            const TGroessenSchritt s = GroessenSchritt(FRSVarGroesse, k.Kante, static_cast<int32_t>(k.n), p);
            if (s.Richtung != 0) {
                // The cell changes by whole units on each side and keeps its centre.
                const double w = std::abs(z.W), h = std::abs(z.H);
                const double dw = (w - w * FRSMinGroesse / 100.0) / s.B / 2.0;
                const double dh = (h - h * FRSMinGroesse / 100.0) / s.B / 2.0;
                // Whole units, halves to even (the default rounding of nearbyint).
                const double Sw = std::nearbyint(dw), Sh = std::nearbyint(dh);
                double Kw = s.Schritte * Sw, Kh = s.Schritte * Sh;
                if (s.Richtung < 0) {
                    Kw = std::nearbyint(s.B * dw) - Kw;
                    Kh = std::nearbyint(s.B * dh) - Kh;
                }
                const double cx = z.X + z.W / 2.0, cy = z.Y + z.H / 2.0;
                const double nw = std::copysign(w - 2.0 * Kw, z.W), nh = std::copysign(h - 2.0 * Kh, z.H);
                z = TSymbolZelle{cx - nw / 2.0, cy - nh / 2.0, nw, nh};
            }
            if (FRSSpiegeln && k.Kante == kUnten)
                z = TSymbolZelle{z.X, z.Y + z.H, z.W, -z.H};
            if (FRSSpiegeln && k.Kante == kRechts)
                z = TSymbolZelle{z.X + z.W, z.Y, -z.W, z.H};
            Graphics.DrawImage(&Bild, static_cast<float>(z.X), static_cast<float>(z.Y),
                               static_cast<float>(z.W), static_cast<float>(z.H));
        });
    }
    FInnerRect = DeflateGpRectF(R, static_cast<float>(Min + qw), static_cast<float>(Min + ph));
}
