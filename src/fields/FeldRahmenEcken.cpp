/*
 * Draws small pictures of frame corners with GDI. A function turns its cell into a TZelle and then
 * strokes from the bottom middle to the right middle, or the other way round, through the shape.
 * The helpers share the current position of the device context: Linie leaves it at its end point,
 * and Kurve and LineTo carry on from there, so the order of these calls is part of the shape.
 */
#include "FeldRahmen.h"

#include "GdiDC.h"

#include <array>
#include <initializer_list>
#include <vector>

// The samples of the corner shapes that the frame editor lists: the top-left corner of a frame
// in the cell C, a vertical stroke rising from the bottom middle and a horizontal stroke ending
// at the right middle, joined by the shape, drawn with the canvas's pen.

namespace {

// The cell's edges and width, its middle (mx, my) and a quarter of its width, q. W and q come from
// the width alone but serve both axes, so the shapes come out even in a square cell. A 20 by 20
// cell at the origin gives mx = my = 10 and q = 5.
struct TZelle
{
    int L, T, R, B, W, mx, my, q;
};

TZelle Zelle(const TRect &C)
{
    const int W = C.Right - C.Left;
    return TZelle{C.Left, C.Top, C.Right, C.Bottom, W, (C.Left + C.Right) / 2, (C.Top + C.Bottom) / 2, W / 4};
}

void Linienzug(GdiDC &Canvas, std::initializer_list<TPoint> Points)
{
    const std::vector<TPoint> P(Points);
    Polyline(Canvas, P.data(), static_cast<int>(P.size()));
}

void Linie(GdiDC &Canvas, TPoint A, TPoint B)
{
    // LineTo leaves out its end pixel but still moves the current position there, which is where a
    // following Kurve starts.
    MoveToEx(Canvas, A.X, A.Y, nullptr);
    LineTo(Canvas, B.X, B.Y);
}

// A cubic curve from the current position.
void Kurve(GdiDC &Canvas, TPoint C1, TPoint C2, TPoint Ende)
{
    const std::array<TPoint, 3> P{C1, C2, Ende};
    PolyBezierTo(Canvas, P.data(), 3);
}

// The marks are filled in the colour of the pen.
void PenBrush(GdiDC &Canvas)
{
    SelectObject(Canvas, CreateSolidBrush(Canvas.Pen.Color));
}

// Two curves through (mx + q, my + q), the shared frame of the Rund2, Rund3, Rund5 and Rund6
// samples.
void ZweiKurven(GdiDC &Canvas, const TZelle &z, TPoint A1, TPoint A2, TPoint B1, TPoint B2)
{
    // This one-pixel stroke also puts the current position at (mx, B - 1), the start of the first
    // curve.
    Linie(Canvas, {z.mx, z.B}, {z.mx, z.B - 1});
    Kurve(Canvas, A1, A2, {z.mx + z.q, z.my + z.q});
    Kurve(Canvas, B1, B2, {z.R - 1, z.my});
    LineTo(Canvas, z.R, z.my);
}

void KonkavRund1(GdiDC &Canvas, const TZelle &z)
{
    Linie(Canvas, {z.mx, z.B}, {z.mx, z.B - 3});
    // The first control point equals the start, so the curve bends towards (R - 3, B - 3) alone.
    // In a 20-pixel cell it runs from (10,17) to (17,10), pulled towards (17,17).
    Kurve(Canvas, {z.mx, z.B - 3}, {z.R - 3, z.B - 3}, {z.R - 3, z.my});
    LineTo(Canvas, z.R, z.my);
}

} // namespace

void PaintEckeEckig(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    Linienzug(Canvas, {{z.mx, z.B}, {z.mx, z.my}, {z.R, z.my}});
}

void PaintEckeSchraeg(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    Linienzug(Canvas, {{z.mx, z.B}, {z.mx, z.B - 3}, {z.R - 3, z.my}, {z.R, z.my}});
}

void PaintEckeRund(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    Linie(Canvas, {z.R, z.my}, {z.R - 3, z.my});
    // Arc runs counterclockwise by default between the rays through its last two points. In a
    // 20-pixel cell the box is (10,10) to (24,24) with centre (17,17), so going from the top
    // (17,10) to the left (10,17) gives the upper left quarter.
    Arc(Canvas, z.mx, z.my, z.mx + z.W - 6, z.my + z.W - 6, z.R - 3, z.my, z.mx, z.B - 3);
    Linie(Canvas, {z.mx, z.B - 3}, {z.mx, z.B});
}

void PaintEckeKonkavEcke1(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    Linienzug(Canvas, {{z.mx, z.B}, {z.mx, z.B - 3}, {z.R - 3, z.B - 3}, {z.R - 3, z.my}, {z.R, z.my}});
}

void PaintEckeKonkavRund1(GdiDC &Canvas, const TRect &C)
{
    KonkavRund1(Canvas, Zelle(C));
}

void PaintEckeKonkavRund2(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    ZweiKurven(Canvas, z, {z.mx, z.B - 1}, {z.mx, z.my + z.q}, {z.mx + z.q, z.my + z.q}, {z.mx + z.q, z.my});
}

void PaintEckeKonkavEcke2(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    Linienzug(Canvas, {{z.mx, z.B},
                       {z.mx, z.B - 3},
                       {z.mx + z.q, z.B - 3},
                       {z.mx + z.q, z.my + z.q},
                       {z.R - 3, z.my + z.q},
                       {z.R - 3, z.my},
                       {z.R, z.my}});
}

void PaintEckeKonkavRund3(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    ZweiKurven(Canvas, z, {z.mx, z.B - 1}, {z.mx + z.q, z.B - 1}, {z.mx + z.q, z.my + z.q},
               {z.R - 1, z.my + z.q});
}

void PaintEckeKonkavEcke3(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    PaintEckeKonkavEcke1(Canvas, C);
    // Rectangle fills with the selected brush, so the brush has to be chosen first. A width of 20
    // gives a mark of 20 / 3 - 3 = 3 pixels.
    PenBrush(Canvas);
    Rectangle(Canvas, z.mx, z.my, z.mx + z.W / 3 - 3, z.my + z.W / 3 - 3);
}

void PaintEckeKonkavRund4(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    KonkavRund1(Canvas, z);
    PenBrush(Canvas);
    const int d = z.W / 8 + 3;
    const TRect P{C.Left + d, C.Top + d, C.Right - d, C.Bottom - d};
    // The rays point straight down and straight right from the middle, so the counterclockwise
    // sweep fills the lower right quarter.
    Pie(Canvas, P.Left, P.Top, P.Right, P.Bottom, z.mx, P.Bottom, P.Right, z.my);
}

void PaintEckeKonkavKreis90(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    Linie(Canvas, {z.mx, z.B}, {z.mx, z.B - z.q});
    Linie(Canvas, {z.R - z.q, z.my}, {z.R, z.my});
    // Starting at the left of the circle and ending at its top leaves the counterclockwise arc
    // three quarters long.
    Arc(Canvas, z.mx, z.my, z.R, z.B, z.mx, z.B - z.q, z.R - z.q, z.my);
}

void PaintEckeKonvexQuadrat(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    Linienzug(Canvas, {{z.mx, z.B}, {z.mx, z.T + 3}, {z.L + 3, z.T + 3}, {z.L + 3, z.my}, {z.R, z.my}});
}

void PaintEckeKonvexKreis1(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    Linie(Canvas, {z.mx, z.B}, {z.mx, z.B - 3});
    // Ellipse also fills its inside, covering part of the first stroke. The second stroke comes
    // afterwards and stays on top.
    Ellipse(Canvas, z.L, z.T, z.R - 2, z.B - 2);
    Linie(Canvas, {z.R - 3, z.my}, {z.R, z.my});
}

void PaintEckeKonvexKreis2(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    Linie(Canvas, {z.mx, z.B}, {z.mx, z.my - z.q});
    Arc(Canvas, z.L, z.T, z.mx + 1, z.my + 1, z.mx + 1, z.my - z.q + 1, z.mx - z.q + 1, z.my + 1);
    Linie(Canvas, {z.mx - z.q, z.my}, {z.R, z.my});
}

void PaintEckeKonvexKreis90(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    Linie(Canvas, {z.mx, z.B}, {z.mx, z.B - 3});
    Linie(Canvas, {z.R - 3, z.my}, {z.R, z.my});
    Arc(Canvas, z.L, z.T, z.R - 2, z.B - 2, z.R - 3, z.my, z.mx, z.B - 3);
}

void PaintEckeKonkavRund5(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    // Takes the first curve of Rund2 and the second of Rund3; Rund6 pairs them the other way
    // round.
    ZweiKurven(Canvas, z, {z.mx, z.B - 1}, {z.mx, z.my + z.q}, {z.mx + z.q, z.my + z.q},
               {z.R - 1, z.my + z.q});
}

void PaintEckeKonkavRund6(GdiDC &Canvas, const TRect &C)
{
    const TZelle z = Zelle(C);
    ZweiKurven(Canvas, z, {z.mx, z.B - 1}, {z.mx + z.q, z.B - 1}, {z.mx + z.q, z.my + z.q},
               {z.mx + z.q, z.my});
}
