/*
 * Paints fills, bleed guides, margin lines, the strips a printer cannot reach and crop marks for
 * areas, pages and the layout. A page paints its own fill first and its areas over it. Guide lines
 * use one pen pair per thread, made on first use and dropped by EndLayoutBasis. Code that changes
 * the transform or the clip does so under a TGraphicsStateKeeper, so the caller's graphics come
 * back as they were.
 */
#include "LayoutBasis.h"

#include "EditState.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"

#include <limits>

namespace {

// The two pens of bleed and trim guide lines: a wide light backing and a red dash-dot line on
// top. Each drawing thread has its own pair, as GDI+ objects are not shared between threads.
struct TGuidePens
{
    TGuidePens() : Red(0xFFFF0000, 1.0f), Back(0xFFE1F2FF, 5.0f) { Red.SetDashStyle(DashStyleDashDotDot); }
    TGPPen Red;
    TGPPen Back;
};

thread_local std::unique_ptr<TGuidePens> guidePens;

TGuidePens &GuidePens()
{
    // A thread that never called StartLayoutBasis still gets its pens here, and so does one that
    // draws again after EndLayoutBasis.
    if (!guidePens)
        guidePens = std::make_unique<TGuidePens>();
    return *guidePens;
}

// Puts back a world transform that was changed by prepended steps, also when painting raises.
class TGraphicsStateKeeper
{
public:
    // Save also records the clip, so the SetClip in the page's PaintHintergrund is undone together
    // with the transform.
    explicit TGraphicsStateKeeper(TGPGraphics &Graphics) : FGraphics(Graphics), FState(Graphics.Save()) {}
    ~TGraphicsStateKeeper() { FGraphics.Restore(FState); }
    TGraphicsStateKeeper(const TGraphicsStateKeeper &) = delete;
    TGraphicsStateKeeper &operator=(const TGraphicsStateKeeper &) = delete;

private:
    TGPGraphics &FGraphics;
    GraphicsState FState;
};

} // namespace

void StartLayoutBasis()
{
    GuidePens();
}

void EndLayoutBasis()
{
    guidePens.reset();
}

void DrawGuideLine(TMyGraphics &Graphics, float X1, float Y1, float X2, float Y2)
{
    TGuidePens &pens = GuidePens();
    Graphics.DrawLine(&pens.Back, X1, Y1, X2, Y2);
    Graphics.DrawLine(&pens.Red, X1, Y1, X2, Y2);
}

// ---- Areas ----

void TLayoutBereich::PaintHintergrund(TMyGraphics &Graphics)
{
    FFuellung->Fill(&Graphics, FPaintRect, false);
}

void TLayoutBereich::PaintHintergrund(TMyGraphics &Graphics, const TGPRectF &FillRect)
{
    if (!FKeineFuellung)
        FFuellung->Fill(&Graphics, FillRect, false);
}

void TLayoutBereich::PaintHintergrund(TMyGraphics &Graphics, float OffL, float OffT, float OffR, float OffB)
{
    if (!FFuellung->DoFill())
        return;
    // The offsets push the edges outward, so the width grows by both: X 10, width 100, OffL 5 and
    // OffR 3 give X 5 and width 108.
    const TGPRectF r = GpRectF(FPaintRect.X - OffL, FPaintRect.Y - OffT, FPaintRect.Width + OffL + OffR,
                               FPaintRect.Height + OffT + OffB);
    FFuellung->Fill(&Graphics, r, false);
}

void TLayoutBereich::PaintAnschnitte(TMyGraphics &Graphics)
{
    const TLayoutBasis *layout = FSeite ? FSeite->Layout() : nullptr;
    if (!layout || !layout->Anschnitte())
        return;
    // A guide needs a bleed on that side of the layout and an area whose FAnschnSeiten names the
    // side. FBreite 890 and a right bleed of 20 put the right one at x 870.
    if (layout->AnschnLinks() > 0 && FAnschnSeiten.Contains(asLinks))
        DrawGuideLine(Graphics, layout->AnschnLinks(), 0, layout->AnschnLinks(), FHoehe);
    if (layout->AnschnRechts() > 0 && FAnschnSeiten.Contains(asRechts))
        DrawGuideLine(Graphics, FBreite - layout->AnschnRechts(), 0, FBreite - layout->AnschnRechts(), FHoehe);
    if (layout->AnschnOben() > 0 && FAnschnSeiten.Contains(asOben))
        DrawGuideLine(Graphics, 0, layout->AnschnOben(), FBreite, layout->AnschnOben());
    if (layout->AnschnUnten() > 0 && FAnschnSeiten.Contains(asUnten))
        DrawGuideLine(Graphics, 0, FHoehe - layout->AnschnUnten(), FBreite, FHoehe - layout->AnschnUnten());
}

void TLayoutBereich::PaintMarkierungen(TMyGraphics &Graphics, bool ToOrgPos, bool Gedreht)
{
    TGPRectF r = FPaintRect;
    if (ToOrgPos) {
        r.X += FOffsetX;
        r.Y += FOffsetY;
    }
    // r goes in by reference and may be changed, so the edges below are taken from it only
    // afterwards.
    if (FSeite)
        FSeite->RemoveAnschnitte(r, FAnschnSeiten, Gedreht);
    const float L = r.X;
    const float T = r.Y;
    const float R = r.X + r.Width;
    const float B = r.Y + r.Height;
    // Turned by 180 degrees, each margin is measured from the opposite edge. With L 0, R 850,
    // FRndLinks 50 and FRndRechts 30, xl and xr are 50 and 820 upright, 800 and 30 turned.
    const float xl = Gedreht ? R - FRndLinks : L + FRndLinks;
    const float xr = Gedreht ? L + FRndRechts : R - FRndRechts;
    const float yt = Gedreht ? B - AktRandOben() : T + AktRandOben();
    const float yb = Gedreht ? T + AktRandUnten() : B - AktRandUnten();
    TGPPen pen(0xFFFF0000, 0.01f);
    pen.SetDashStyle(DashStyleDash);
    // A line needs a margin above zero, but its ends use the neighbouring margins, so it runs to
    // the edge where a neighbour is zero.
    if (FRndLinks > 0)
        Graphics.DrawLine(&pen, xl, yt, xl, yb);
    if (AktRandOben() > 0)
        Graphics.DrawLine(&pen, xl, yt, xr, yt);
    if (FRndRechts > 0)
        Graphics.DrawLine(&pen, xr, yt, xr, yb);
    if (AktRandUnten() > 0)
        Graphics.DrawLine(&pen, xl, yb, xr, yb);
}

void TLayoutBereich::PaintFliped(TMyGraphics &Graphics, const TPaintProc &PaintProc)
{
    if (!PaintProc)
        return;
    if (AktEditBereich || !FFlipShow) {
        PaintProc(Graphics);
        return;
    }
    const TGraphicsStateKeeper keeper(Graphics);
    // Prepended steps act on a point in reverse order: first the mirroring, then the shift. With
    // FBreite 850 and FHoehe 550, (10, 20) becomes (-10, -20) and then (840, 530), so the turned
    // area still covers its own rect.
    Graphics.TranslateTransform(FBreite, FHoehe, MatrixOrderPrepend);
    Graphics.ScaleTransform(-1, -1, MatrixOrderPrepend);
    PaintProc(Graphics);
}

void TLayoutBereich::PaintDruckbereich(TMyGraphics &Graphics)
{
    const IPrinterFigures *printer = ThePrinterFigures();
    if (!printer)
        return;
    const int32_t right = GpRound(FBreite);
    const int32_t bottom = GpRound(FHoehe);
    const int32_t offL = printer->LogOffsetLeft();
    const int32_t offT = printer->LogOffsetTop();
    const int32_t offR = printer->LogOffsetRight();
    const int32_t offB = printer->LogOffsetBottom();
    // Sheet width 2100 and offR 50 give 2050: an area 2100 wide gets a strip from 2050 to 2100, or
    // from 0 to 50 when flipped, and one 850 wide gets none.
    const int32_t rightEdge = printer->SheetWidth() - offR;
    const int32_t bottomEdge = printer->SheetHeight() - offB;
    const TGPHatchBrush brush(HatchStyleDiagonalCross, GpColorFromTColor(0x0000FFFF), 0x00000000);
    // An area printed turned by 180 degrees meets the printer's left margin at its right edge,
    // and so on: the same tests, the strips at the opposite edges.
    const bool flip = FFlipPrint;
    if (0 < offL)
        Graphics.FillRectangle(&brush, flip ? right - offL : 0, 0, offL, bottom);
    if (0 < offT)
        Graphics.FillRectangle(&brush, 0, flip ? bottom - offT : 0, right, offT);
    if (rightEdge < right)
        Graphics.FillRectangle(&brush, flip ? 0 : rightEdge, 0, offR, bottom);
    if (bottomEdge < bottom)
        Graphics.FillRectangle(&brush, 0, flip ? 0 : bottomEdge, right, offB);
}

// ---- Pages ----

void TLayoutBasisSeite::PaintHintergrund(TMyGraphics &Graphics)
{
    if (DraftView)
        return;
    FFuellung->Fill(&Graphics, FFillRect, false);
    for (TLayoutBereich *bereich : FBereiche.List())
        bereich->PaintHintergrund(Graphics);
}

void TLayoutBasisSeite::PaintHintergrund(TMyGraphics &Graphics, const TGPRectF &FillRect)
{
    FFuellung->Fill(&Graphics, FillRect, false);
}

void TLayoutBasisSeite::PaintHintergrund(TMyGraphics &Graphics, const TLayoutBereich *Bereich)
{
    if (!Bereich || !FFuellung->DoFill() || DraftView)
        return;
    const TGraphicsStateKeeper keeper(Graphics);
    // The shift makes page coordinates valid in the area's graphics, and the clip must come after
    // it: OffsetX 100 and Breite 850 clip 100 to 950 on the page, which is 0 to 850 in the area.
    // Filling the whole FFillRect keeps a blend in step with the page.
    Graphics.TranslateTransform(-Bereich->OffsetX(), -Bereich->OffsetY(), MatrixOrderPrepend);
    Graphics.SetClip(GpRectF(Bereich->OffsetX(), Bereich->OffsetY(), Bereich->Breite(), Bereich->Hoehe()),
                     CombineModeReplace);
    FFuellung->Fill(&Graphics, FFillRect, false);
}

void TLayoutBasisSeite::PaintInnereMarkierungen(TMyGraphics &Graphics)
{
    for (TLayoutBereich *bereich : FBereiche.List())
        bereich->PaintMarkierungen(Graphics, false, false);
}

// ---- Layout ----

void TLayoutBasis::PrintSchnittmarken(TMyGraphics &Graphics, const TGPRectF &PageRect, bool Center) const
{
    constexpr float len = 50.0f;
    SetupSharedPen(static_cast<ARGB>(FSchnittmFarbe), DashStyleSolid, 1.0f);
    const TGPPen *pen = GPPen();
    const float L = PageRect.X;
    const float T = PageRect.Y;
    const float R = PageRect.X + PageRect.Width;
    const float B = PageRect.Y + PageRect.Height;
    // With bleeds the marks stand outside PageRect in line with the trim edges: L 100 and a left
    // bleed of 20 put strokes at x 120. The printer's limits are not asked here.
    if (FAnschnitte) {
        const float xl = L + FAnschnLinks;
        const float xr = R - FAnschnRechts;
        const float yt = T + FAnschnOben;
        const float yb = B - FAnschnUnten;
        for (const float x : {xl, xr}) {
            Graphics.DrawLine(pen, x, T - len, x, T);
            Graphics.DrawLine(pen, x, B, x, B + len);
        }
        for (const float y : {yt, yb}) {
            Graphics.DrawLine(pen, L - len, y, L, y);
            Graphics.DrawLine(pen, R, y, R + len, y);
        }
        return;
    }
    // Without a printer nothing limits the marks.
    float pl = std::numeric_limits<float>::lowest();
    float pt = pl;
    float pr = std::numeric_limits<float>::max();
    float pb = pr;
    if (const IPrinterFigures *printer = ThePrinterFigures()) {
        const TPrinterRect p = printer->PrintableRect();
        pl = static_cast<float>(p.Left);
        pt = static_cast<float>(p.Top);
        pr = static_cast<float>(p.Right);
        pb = static_cast<float>(p.Bottom);
    }
    // A side with less than 3 mm of printable room gets its marks inside the page rect.
    if (Center || L > pl + 5) {
        // Outside marks keep a gap of 10, from L - 60 to L - 10. With pl 50, L 100 is marked from
        // 40 to 90; L 70 leaves too little room and is marked inside, from 70 to 120. Unless
        // Center is set, L 55 or less gets no left marks. The other three sides use the same
        // distances.
        const bool inside = L - 30 <= pl;
        const float x1 = inside ? L : L - 60;
        for (const float y : {T, B})
            Graphics.DrawLine(pen, x1, y, x1 + len, y);
    }
    if (Center || R < pr - 5) {
        const bool inside = pr <= R + 30;
        const float x1 = inside ? R - len : R + 10;
        for (const float y : {T, B})
            Graphics.DrawLine(pen, x1, y, x1 + len, y);
    }
    if (Center || T > pt + 5) {
        const bool inside = T - 30 <= pt;
        const float y1 = inside ? T : T - 60;
        for (const float x : {L, R})
            Graphics.DrawLine(pen, x, y1, x, y1 + len);
    }
    if (Center || B < pb - 5) {
        const bool inside = pb <= B + 30;
        const float y1 = inside ? B - len : B + 10;
        for (const float x : {L, R})
            Graphics.DrawLine(pen, x, y1, x, y1 + len);
    }
}
