/*
 * Paints two-colour blends on a device context as a series of solid bars, rings, triangles or
 * strips. The entry points for rectangles and polygons turn their outline into a device region and
 * end in PaintBlendFill, which paints directly when both colours are present and through a mask
 * when one is missing. The mask path calls back into PaintBlendFillRect with black and white to
 * draw its mask. BlendColorSteps supplies the colour table, Painter draws the shapes, and two
 * guards put clip, brush and pen back afterwards.
 */
#include "GdiPBlendFill.h"

#include "GdiRasterize.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <optional>

namespace {

bool IsNone(TColor Color)
{
    return Color == clTransparentFill;
}

// Inverted rectangles count as empty too, which the ring loops rely on: Shrink can carry the sides
// past one another.
bool IsEmptyRect(const TRect &R)
{
    return R.Right <= R.Left || R.Bottom <= R.Top;
}

void Shrink(TRect &R, int D)
{
    R.Left += D;
    R.Top += D;
    R.Right -= D;
    R.Bottom -= D;
}

// Restores the context's clip as it was, also when painting is left early.
class ClipGuard
{
public:
    // The clip is copied on construction, so the guard has to exist before ExtSelectClipRgn
    // narrows it. The context must outlive the guard, which holds a reference.
    explicit ClipGuard(GdiDC &DC) : FDC(DC), FSaved(DC.Clip) {}
    ~ClipGuard() { FDC.Clip = FSaved; }
    ClipGuard(const ClipGuard &) = delete;
    ClipGuard &operator=(const ClipGuard &) = delete;

private:
    GdiDC &FDC;
    std::optional<QRegion> FSaved;
};

// Brush and pen of the context for one painter, put back afterwards.
class ObjectGuard
{
public:
    explicit ObjectGuard(GdiDC &DC) : FDC(DC), FBrush(DC.Brush), FPen(DC.Pen)
    {
        // Without a pen the shapes are filled with no outline, so neighbouring steps meet without
        // lines between them. The old pen is already saved by the initialiser list.
        SelectObject(DC, GetStockPen(NULL_PEN));
    }
    ~ObjectGuard()
    {
        FDC.Brush = FBrush;
        FDC.Pen = FPen;
    }
    ObjectGuard(const ObjectGuard &) = delete;
    ObjectGuard &operator=(const ObjectGuard &) = delete;

private:
    GdiDC &FDC;
    GdiBrush FBrush;
    GdiPen FPen;
};

// Draws the blend styles with logical coordinates. It changes the context's brush with each step
// and does not put it back, so it is used under an ObjectGuard. N must be at least 3: then the
// colour table holds N + 1 entries and Steps[N] is the end colour.
struct Painter
{
    GdiDC &DC;
    int N;      // colour steps
    int Faktor; // never 0

    void Use(TColor Color) { SelectObject(DC, CreateSolidBrush(Color)); }

    void Bar(TColor Color, int X, int Y, int W, int H)
    {
        Use(Color);
        PatBlt(DC, X, Y, W, H, PATCOPY);
    }

    void Fill(const TRect &R, TColor Color) { Bar(Color, R.Left, R.Top, R.Width(), R.Height()); }

    // Modes 0 and 1 vertical (1 mirrored to the middle), 2 and 3 horizontal.
    void LinearBands(const TRect &R, TColor A, TColor B, int Mode)
    {
        const std::vector<TColor> Steps = BlendColorSteps(A, B, N);
        const bool Vertical = Mode < 2;
        const bool Mirrored = Mode == 1 || Mode == 3;
        const double Length = Vertical ? R.Height() : R.Width();
        const double S = Mirrored ? Length / (2 * N) : Length / N;
        // One extra pixel lets a band overlap the next, so rounded starts leave no gaps; the later
        // band paints over the surplus.
        const int Band = RoundHalfEven(S) + 1;
        const int Start = Vertical ? R.Top : R.Left;
        const int End = Vertical ? R.Bottom : R.Right;
        // N + 1 bands are drawn, and the last starts on the far edge: a height of 100 with N = 4
        // gives starts at 0, 25, 50, 75 and 100. The clip set by the caller cuts off what runs
        // past the area.
        for (int I = 0; I <= N; ++I) {
            const int From = RoundHalfEven(Start + I * S);
            if (Vertical)
                Bar(Steps[I], R.Left, From, R.Width(), Band);
            else
                Bar(Steps[I], From, R.Top, Band, R.Height());
            if (!Mirrored)
                continue;
            // The mirrored half runs inwards from the far edge and meets the first half in the end
            // colour. A length of 80 with N = 4 has S = 10: From goes 0, 10, 20, 30, 40 while Back
            // goes 80, 70, 60, 50, 40.
            const int Back = RoundHalfEven(End - I * S);
            if (Vertical)
                Bar(Steps[I], R.Left, Back, R.Width(), Band);
            else
                Bar(Steps[I], Back, R.Top, Band, R.Height());
        }
    }

    // The rectangle grown to a square of its larger side about its centre, then shrunk by a
    // quarter of the difference of its sides.
    static void CentredSquare(TRect &R)
    {
        const int W = R.Width();
        const int H = R.Height();
        // Taken before the sides change. For 100 x 60 it is 10: the height grows by 20 at both
        // ends to 100, then the shrinking leaves 80 x 80. With an odd difference the halves are
        // truncated and the grown side stays one pixel short.
        const int D0 = std::abs(H - W) / 4;
        if (H > W) {
            R.Left -= (H - W) / 2;
            R.Right += (H - W) / 2;
        } else {
            R.Top -= (W - H) / 2;
            R.Bottom += (W - H) / 2;
        }
        Shrink(R, D0);
    }

    // How many colour entries to advance per ring, so that a small area still runs through the
    // blend. With N = 128 and a smaller side of 20 it is 128 / 21 = 6, giving entries 0, 6, 12 and
    // so on.
    int EntryStep(int W, int H) const
    {
        const int Small = std::min(W, H);
        // A side of -1 would make the divisor below 0.
        if (Small < 0)
            return 1;
        return Small < N ? std::max(1, N / (Small + 1)) : 1;
    }

    // Paints from the outside in, each ring over the one before, so A ends up at the rim and B
    // towards the inside. Modes 0 and 5 shrink about the centre, 0 from a square and 5 from the
    // rectangle itself. Modes 1 to 4 start from a square of the shorter side and 6 to 9 from the
    // full rectangle, both held in one corner: top left, top right, bottom left, bottom right in
    // that order.
    void ConcentricRects(TRect R, TColor A, TColor B, int Mode)
    {
        const std::vector<TColor> Steps = BlendColorSteps(A, B, N);
        // The square modes can leave parts of the rectangle uncovered, so the whole of it gets the
        // first colour beforehand.
        Fill(R, Steps[0]);
        if (IsEmptyRect(R))
            return;
        int W = R.Width();
        int H = R.Height();
        int D = 0;
        bool Anchored = false;
        bool AnchorRight = false;
        bool AnchorBottom = false;
        if (Mode == 0) {
            CentredSquare(R);
            W = R.Width();
            H = R.Height();
            // Shrink takes D off both sides, so with Faktor 2 a side of 80 and N = 10 give D = 4
            // and the square closes after ten rings.
            D = RoundHalfEven(double(W) / N / Faktor);
        } else if (Mode <= 4) {
            W = H = std::min(W, H);
            D = RoundHalfEven(double(W) / N);
            Anchored = true;
            AnchorRight = Mode == 2 || Mode == 4;
            AnchorBottom = Mode == 3 || Mode == 4;
            R = TRect{AnchorRight ? R.Right - W : R.Left, AnchorBottom ? R.Bottom - H : R.Top,
                      AnchorRight ? R.Right : R.Left + W, AnchorBottom ? R.Bottom : R.Top + H};
        } else if (Mode == 5) {
            D = RoundHalfEven(double(std::min(H, W)) / N / Faktor);
        } else {
            D = RoundHalfEven(double(std::min(H, W)) / N);
            Anchored = true;
            AnchorRight = Mode == 7 || Mode == 9;
            AnchorBottom = Mode == 8 || Mode == 9;
        }
        // A rounded width of 0 would repaint the same rectangle over and over without getting any
        // smaller.
        if (D < 1)
            D = 2;
        const int K = EntryStep(W, H);
        // The corner is noted before the loop because Shrink moves all four edges of R. The
        // anchored modes use just the width and height of the shrunken R and measure them from
        // this fixed point.
        const int AnchorX = AnchorRight ? R.Right : R.Left;
        const int AnchorY = AnchorBottom ? R.Bottom : R.Top;
        for (int Entry = 0; Entry <= N; Entry += K) {
            if (Anchored)
                Bar(Steps[Entry], AnchorRight ? AnchorX - W : AnchorX, AnchorBottom ? AnchorY - H : AnchorY, W, H);
            else
                Bar(Steps[Entry], R.Left, R.Top, W, H);
            Shrink(R, D);
            if (IsEmptyRect(R))
                break;
            W = R.Width();
            H = R.Height();
        }
    }

    // Mode 0 circles in the centred square, 1 ellipses in the rectangle.
    void ConcentricEllipses(TRect R, TColor A, TColor B, int Mode)
    {
        const std::vector<TColor> Steps = BlendColorSteps(A, B, N);
        Fill(R, Steps[0]);
        if (IsEmptyRect(R))
            return;
        int D;
        // The square of mode 0 can reach beyond the rectangle, where the clip cuts its circles;
        // the other mode keeps the ellipses inside the rectangle.
        if (Mode == 0) {
            CentredSquare(R);
            D = RoundHalfEven(double(R.Height()) / N / Faktor);
        } else {
            D = RoundHalfEven(double(std::min(R.Height(), R.Width())) / N / Faktor);
        }
        if (D < 1)
            D = 2;
        const int K = EntryStep(R.Width(), R.Height());
        for (int Entry = 0; Entry <= N; Entry += K) {
            Use(Steps[Entry]);
            Ellipse(DC, R.Left, R.Top, R.Right, R.Bottom);
            Shrink(R, D);
            if (IsEmptyRect(R))
                break;
        }
    }

    // Mode 0 slightly rounded corners, 1 oval.
    void ConcentricRoundRects(TRect R, TColor A, TColor B, int Mode)
    {
        const std::vector<TColor> Steps = BlendColorSteps(A, B, N);
        Fill(R, Steps[0]);
        if (IsEmptyRect(R))
            return;
        const int Small = std::min(R.Height(), R.Width());
        int D = RoundHalfEven(double(Small) / N / Faktor);
        if (D < 1)
            D = 2;
        // Measured once and kept for the whole series, so inner rings look rounder than outer
        // ones. A shorter side of 80 gives 8 in mode 0 and 40 in mode 1.
        const int Corner = Mode == 0 ? Small / 10 : Small / 2;
        const int K = EntryStep(R.Width(), R.Height());
        for (int Entry = 0; Entry <= N; Entry += K) {
            Use(Steps[Entry]);
            RoundRect(DC, R.Left, R.Top, R.Right, R.Bottom, Corner, Corner);
            Shrink(R, D);
            if (IsEmptyRect(R))
                break;
        }
    }

    void Triangle(TColor Color, TPoint A, TPoint B, TPoint C)
    {
        Use(Color);
        const TPoint Points[] = {A, B, C};
        Polygon(DC, Points, 3);
    }

    // Sweeps two mirrored half turns from the right of the centre to its left, one above and one
    // below, in triangles that share the centre M. Both halves use the same colour at the same
    // step, so the blend is symmetric about the horizontal through M.
    void ConicFan(const TRect &R, TColor A, TColor B)
    {
        const std::vector<TColor> Steps = BlendColorSteps(A, B, N);
        const double Max = std::max(R.Height(), R.Width());
        // The diagonal of a square on the larger side, 141 for 100 x 60. Even with three steps of
        // 60 degrees the flat outer edge of a triangle stays about 1.22 times the larger side from
        // the centre, while a corner is at most 0.71 times away.
        const int Radius = RoundHalfEven(std::sqrt(2 * Max * Max));
        const TPoint M{RoundHalfEven((double(R.Left) + R.Right) / 2), RoundHalfEven((double(R.Top) + R.Bottom) / 2)};
        const double Step = std::numbers::pi / N;
        // Lies on the same row as the first P, so the triangles at I = 0 have no area and the
        // visible fan begins with Steps[1].
        TPoint Upper{RoundHalfEven(Radius / 2.0 + M.X), M.Y};
        TPoint Lower = Upper;
        for (int I = 0; I <= N; ++I) {
            const double T = -I * Step;
            const int DX = RoundHalfEven(std::cos(T) * Radius);
            const int DY = RoundHalfEven(std::sin(T) * Radius);
            const TPoint P{DX + M.X, DY + M.Y};
            Triangle(Steps[I], M, Upper, P);
            Upper = P;
            // The lower point reuses the upper one with its height negated, which keeps both
            // halves equal to the pixel.
            const TPoint Q{P.X, M.Y - DY};
            Triangle(Steps[I], M, Lower, Q);
            Lower = Q;
        }
    }

    // Lays strips across the rectangle at right angles to the direction of the blend, starting in
    // one corner and ending in the opposite one. Paint uses it with 45 and 135 degrees, positive
    // or negative.
    void DiagonalBands(const TRect &R, TColor A, TColor B, int Angle)
    {
        Angle = std::clamp(Angle, -180, 180);
        if (Angle == 0)
            return LinearBands(R, A, B, 0);
        if (std::abs(Angle) == 180)
            return LinearBands(R, B, A, 0);
        if (Angle == 90)
            return LinearBands(R, B, A, 2);
        if (Angle == -90)
            return LinearBands(R, A, B, 2);
        TPoint Origin;
        float F;
        // The branches choose the corner the blend starts from: 45 takes bottom left, 135 bottom
        // right, -45 top left and -135 top right. They need the multiples of 90 to be gone
        // already; 90 itself would fall into the third branch.
        if (Angle > 0 && Angle < 90) {
            Origin = {R.Left, R.Bottom};
            F = float(90 - Angle);
        } else if (Angle > 90) {
            Origin = {R.Right, R.Bottom};
            F = float(Angle - 90);
        } else if (Angle > -90) {
            Origin = {R.Left, R.Top};
            F = float(Angle + 90);
        } else {
            Origin = {R.Right, R.Top};
            F = float(-Angle - 90);
        }
        F = F * std::numbers::pi_v<float> / 180;
        const double W = R.Width();
        const double H = R.Height();
        // The extent of the rectangle along the blend direction. For 100 x 60 at 45 degrees it is
        // 160 * 0.707, about 113, which N strips then share.
        const double L = std::sin(F) * W + std::cos(F) * H;
        // More than the diagonal, so a strip reaching this far to both sides of the corner spans
        // the rectangle at any angle.
        const int D = RoundHalfEven(std::sqrt(W * W + H * H)) + 1;
        // Negated because device Y grows downwards: a positive angle has to lead upwards from a
        // bottom corner.
        const double V = -Angle * std::numbers::pi / 180;
        const TPoint PA{Origin.X + RoundHalfEven(std::cos(V - std::numbers::pi / 2) * D),
                        Origin.Y + RoundHalfEven(std::sin(V - std::numbers::pi / 2) * D)};
        const TPoint PB{Origin.X + RoundHalfEven(std::cos(V + std::numbers::pi / 2) * D),
                        Origin.Y + RoundHalfEven(std::sin(V + std::numbers::pi / 2) * D)};
        const double EX = std::cos(V) * L / N;
        const double EY = std::sin(V) * L / N;
        const std::vector<TColor> Steps = BlendColorSteps(A, B, N);
        const auto Moved = [EX, EY](TPoint P, int I) {
            return TPoint{P.X + RoundHalfEven(I * EX), P.Y + RoundHalfEven(I * EY)};
        };
        for (int I = 1; I <= N; ++I) {
            Use(Steps[I]);
            const TPoint Quad[] = {Moved(PB, I - 1), Moved(PA, I - 1), Moved(PA, I), Moved(PB, I)};
            Polygon(DC, Quad, 4);
        }
    }

    void Paint(const TRect &R, TColor C1, TColor C2, TBlendFillType FillType)
    {
        switch (FillType) {
        case bfColor1:
            return Fill(R, C1);
        case bfColor2:
            return Fill(R, C2);
        case bfVert:
            return LinearBands(R, C1, C2, 0);
        case bfVertM:
            return LinearBands(R, C1, C2, 1);
        case bfHorz:
            return LinearBands(R, C1, C2, 2);
        case bfHorzM:
            return LinearBands(R, C1, C2, 3);
        case bfVertR:
            return LinearBands(R, C2, C1, 0);
        case bfHorzR:
            return LinearBands(R, C2, C1, 2);
        case bfCircular:
            return ConcentricEllipses(R, C1, C2, 0);
        case bfElliptic:
            return ConcentricEllipses(R, C1, C2, 1);
        case bfRounded:
            return ConcentricRoundRects(R, C1, C2, 0);
        case bfOval:
            return ConcentricRoundRects(R, C1, C2, 1);
        case bfConic:
            // The fan starts on the right, so the swapped colours put C2 there and C1 on the left.
            return ConicFan(R, C2, C1);
        case bfDiagTL:
            return DiagonalBands(R, C1, C2, -45);
        case bfDiagTR:
            return DiagonalBands(R, C1, C2, -135);
        case bfDiagBL:
            return DiagonalBands(R, C1, C2, 45);
        case bfDiagBR:
            return DiagonalBands(R, C1, C2, 135);
        case bfToOuter:
            return ConcentricRects(R, C2, C1, 0);
        case bfToInner:
            return ConcentricRects(R, C1, C2, 0);
        case bfDiagForew:
        case bfDiagBackw:
            return;
        default:
            // The distance from bfSquareM is the mode number of ConcentricRects. The order of
            // these enumerators and the modes there have to be changed together.
            if (FillType >= bfSquareM && FillType <= bfRectBR)
                ConcentricRects(R, C1, C2, FillType - bfSquareM);
            return;
        }
    }
};

bool NothingToPaint(TColor Color1, TColor Color2, TBlendFillType FillType)
{
    // The diagonal styles towards the middle have no picture on a context; with one colour
    // missing they would otherwise come out in the present colour through an empty mask.
    if (!IsValidBlendFillType(FillType) || FillType == bfDiagForew || FillType == bfDiagBackw)
        return true;
    // The one-colour styles depend on their own colour alone; a blend is still painted with one of
    // its two colours missing.
    if (FillType == bfColor1)
        return IsNone(Color1);
    if (FillType == bfColor2)
        return IsNone(Color2);
    return IsNone(Color1) && IsNone(Color2);
}

TColor Resolved(TColor Color)
{
    // The marker for no colour passes through whole. Cutting its top byte would turn 0x10FFFFFF
    // into plain white, and the later tests would take it for a colour.
    return IsNone(Color) ? Color : ColorToRGB(Color) & 0x00FFFFFF;
}

void PaintBoth(GdiDC &DC, const GdiRegion &Rgn, const TRect &FRect, TColor Color1, TColor Color2,
               TBlendFillType FillType, uint8_t ColBands, uint8_t Faktor)
{
    // Both guards come before the clip and brush change, since they save what they find at this
    // point.
    const ClipGuard Clip(DC);
    const ObjectGuard Objects(DC);
    ExtSelectClipRgn(DC, &Rgn, RGN_AND);
    TRect R = FRect;
    if (IsEmptyRect(R))
        GetRgnBox(Rgn, R);
    // The lower limit of 3 matches the one in BlendColorSteps, so the last index of the loops is
    // the last table entry. The limit of 1 prevents a division by zero in the ring widths.
    Painter P{DC, std::max<int>(ColBands, 3), std::max<int>(Faktor, 1)};
    P.Paint(R, Color1, Color2, FillType);
}

// One colour missing: a black-and-white mask of the blend decides per pixel between the present
// colour (black) and what the context showed (white).
void PaintThroughMask(GdiDC &DC, const GdiRegion &Rgn, const TRect &FRect, TColor Color1, TColor Color2,
                      TBlendFillType FillType, uint8_t ColBands)
{
    const int W = FRect.Width();
    const int H = FRect.Height();
    if (W <= 0 || H <= 0)
        return;
    GdiBitmap Mask(W, H);
    GdiBitmap Background(W, H);
    GdiBitmap Out(W, H);
    if (Mask.Empty() || Background.Empty() || Out.Empty())
        return;
    const bool FirstPresent = !IsNone(Color1);
    const TColor Present = FirstPresent ? Color1 : Color2;
    {
        GdiDC MaskDC(Mask);
        const TRect All{0, 0, W, H};
        // Neither black nor white is the marker for no colour, so this call takes the direct path
        // and the recursion ends there. The ring divisor is 5 here, whatever the caller passed.
        PaintBlendFillRect(MaskDC, All, All, FirstPresent ? 0 : 0x00FFFFFF, FirstPresent ? 0x00FFFFFF : 0, FillType,
                           ColBands, 5);
    }
    {
        GdiDC BackgroundDC(Background);
        // Taken before anything is painted on DC, as the missing colour is made from what was
        // there.
        BitBlt(BackgroundDC, 0, 0, W, H, DC, FRect.Left, FRect.Top, SRCCOPY);
    }
    // TColor keeps red in the low byte, while the rows are read as three bytes per pixel with blue
    // first, hence the reversed order.
    const int C[3] = {int((Present >> 16) & 0xFF), int((Present >> 8) & 0xFF), int(Present & 0xFF)};
    for (int Y = 0; Y < H; ++Y) {
        const uint8_t *M = Mask.ScanLine(Y);
        const uint8_t *Bg = Background.ScanLine(Y);
        uint8_t *O = Out.ScanLine(Y);
        // Mixes byte by byte: mask 0 gives the present colour exactly, and 128 between colour 100
        // and background 200 gives 100 + (100 * 128 >> 8) = 150. The shift divides by 256, so at
        // mask 255 the background 200 comes out as 199.
        for (int I = 0; I < W * 3; ++I)
            O[I] = uint8_t(C[I % 3] + (((Bg[I] - C[I % 3]) * M[I]) >> 8));
    }
    const ClipGuard Clip(DC);
    // The region limits just this last copy; mask and mixture are worked out for the full
    // rectangle.
    ExtSelectClipRgn(DC, &Rgn, RGN_AND);
    const GdiDC OutDC(Out);
    BitBlt(DC, FRect.Left, FRect.Top, W, H, OutDC, 0, 0, SRCCOPY);
}

} // namespace

// Interpolates the three colour bytes separately from the start value, so rounding does not add up
// along the table. A byte going from 0 to 255 in 4 steps gives 0, 64, 128, 191, 255. The result
// holds 24-bit colours, without the top byte of the inputs.
std::vector<TColor> BlendColorSteps(TColor Start, TColor End, int Steps)
{
    const int N = std::max(Steps, 3);
    std::vector<TColor> Table(N + 1);
    Table[0] = Start & 0x00FFFFFF;
    for (int I = 1; I <= N; ++I) {
        TColor Color = 0;
        for (int Shift = 0; Shift <= 16; Shift += 8) {
            const double A = (Start >> Shift) & 0xFF;
            const double B = (End >> Shift) & 0xFF;
            Color |= TColor(std::clamp(RoundHalfEven(A + (B - A) / N * I), 0, 255)) << Shift;
        }
        Table[I] = Color;
    }
    return Table;
}

void PaintBlendFill(GdiDC &DC, const GdiRegion &Rgn, const TRect &FRect, TColor Color1, TColor Color2,
                    TBlendFillType FillType, uint8_t ColBands, uint8_t Faktor)
{
    // Tested on the colours as passed; from here on at least one of them is present, which the
    // mask path needs.
    if (NothingToPaint(Color1, Color2, FillType))
        return;
    Color1 = Resolved(Color1);
    Color2 = Resolved(Color2);
    if (IsNone(Color1) || IsNone(Color2))
        PaintThroughMask(DC, Rgn, FRect, Color1, Color2, FillType, ColBands);
    else
        PaintBoth(DC, Rgn, FRect, Color1, Color2, FillType, ColBands, Faktor);
}

void PaintBlendFill(GdiDC &DC, const GdiRegion &Rgn, const TRect &FRect, const TColorInfo &ColorInfo,
                    uint8_t ColBands, uint8_t Faktor)
{
    PaintBlendFill(DC, Rgn, FRect, ColorInfo.ciColor1, ColorInfo.ciColor2, ColorInfo.ciFill, ColBands, Faktor);
}

void PaintBlendFillRect(GdiDC &DC, const TRect &SRect, const TRect &FRect, TColor Color1, TColor Color2,
                        TBlendFillType FillType, uint8_t ColBands, uint8_t Faktor)
{
    if (NothingToPaint(Color1, Color2, FillType))
        return;
    // Regions are in device pixels, so the corners are converted, while FRect stays logical. The
    // blend spans FRect and SRect just selects the part shown, so pieces painted separately with
    // one FRect fit together.
    TPoint Corners[2] = {{SRect.Left, SRect.Top}, {SRect.Right, SRect.Bottom}};
    LPtoDP(DC, Corners, 2);
    const GdiRegion Rgn = CreateRectRgn(Corners[0].X, Corners[0].Y, Corners[1].X, Corners[1].Y);
    PaintBlendFill(DC, Rgn, FRect, Color1, Color2, FillType, ColBands, Faktor);
}

void PaintBlendFillRect(GdiDC &DC, const TRect &SRect, const TRect &FRect, const TColorInfo &ColorInfo,
                        uint8_t ColBands, uint8_t Faktor)
{
    PaintBlendFillRect(DC, SRect, FRect, ColorInfo.ciColor1, ColorInfo.ciColor2, ColorInfo.ciFill, ColBands, Faktor);
}

void PaintBlendFillPolygon(GdiDC &DC, const std::vector<TPoint> &Points, const TRect &FRect, TColor Color1,
                           TColor Color2, TBlendFillType FillType, uint8_t ColBands, uint8_t Faktor)
{
    if (NothingToPaint(Color1, Color2, FillType) || Points.empty())
        return;
    // LPtoDP converts in place, so it works on a copy and the caller's points stay logical.
    std::vector<TPoint> Device = Points;
    LPtoDP(DC, Device.data(), int(Device.size()));
    const GdiRegion Rgn = CreatePolygonRgn(Device.data(), int(Device.size()), WINDING);
    PaintBlendFill(DC, Rgn, FRect, Color1, Color2, FillType, ColBands, Faktor);
}

void PaintBlendFillPolygon(GdiDC &DC, const std::vector<TPoint> &Points, const TRect &FRect,
                           const TColorInfo &ColorInfo, uint8_t ColBands, uint8_t Faktor)
{
    PaintBlendFillPolygon(DC, Points, FRect, ColorInfo.ciColor1, ColorInfo.ciColor2, ColorInfo.ciFill, ColBands,
                          Faktor);
}

void PaintGradientBand(GdiDC &DC, const TRect &Rect, TColor Color1, TColor Color2)
{
    const int W = Rect.Width();
    // One step per pixel up to 128: a width of 50 gives 50 steps, a width of 2 still gives 3.
    const int N = W >= 128 ? 128 : std::max<int>(uint8_t(W), 3);
    // There is no mask here: the table drops the top byte, so a missing colour is painted as
    // white.
    const std::vector<TColor> Steps = BlendColorSteps(Resolved(Color1), Resolved(Color2), N);
    const ObjectGuard Objects(DC);
    Painter P{DC, N, 1};
    const double S = double(W) / N;
    int Band = RoundHalfEven(S) + 1;
    for (int I = 0; I <= N; ++I) {
        const int X = RoundHalfEven(Rect.Left + I * S);
        // No clip region is set here, so the overlap has to be trimmed by hand. For a width of
        // 200, S is 1.5625 and Band 3; the band at 198 is cut to 2 and the last one, at 200, to 0.
        if (X + Band > Rect.Right)
            Band = Rect.Right - X;
        P.Bar(Steps[I], X, Rect.Top, Band, Rect.Height());
    }
}

void PaintColorBands(GdiDC &DC, const TRect &Rect, const TColors &Colors, int32_t &Index, int32_t Count,
                     float BandWidth)
{
    const int Size = int(Colors.size());
    if (Count <= 0 || Size == 0)
        return;
    if (Index < 0 || Index >= Size)
        Index = 0;
    const double W = Rect.Width();
    // BandWidth cancels out, leaving W / Count: a width of 100 with 3 bands of 30 gives 30 + 10 /
    // 3 = 33.3.
    const double Corrected = BandWidth + (W - Count * double(BandWidth)) / Count;
    const int Band = RoundHalfEven(Corrected);
    for (int K = 0; K < Count; ++K) {
        // Starts come from the full width, so the bands end on the right edge without drifting: 0,
        // 33 and 67 for a width of 100. The extra pixel below covers rounding gaps.
        const int X = RoundHalfEven(Rect.Left + K * W / Count);
        const TColor First = Colors[Index];
        // A band ends in the colour the next one begins with. With 3 colours, Index 2 and Count 2
        // the bands run from 2 to 0 and from 0 to 1, and Index is left at 1.
        Index = Index + 1 < Size ? Index + 1 : 0;
        PaintGradientBand(DC, TRect{X, Rect.Top, std::min(X + Band + 1, Rect.Right), Rect.Bottom}, First,
                          Colors[Index]);
    }
}
