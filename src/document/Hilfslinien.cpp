/*
 * Implements the layout grid: its settings, their storage, the snapping of fields and the drawing
 * of its lines. There are two independent sets of lines, the Gitter, which is drawn and catches a
 * field that comes near, and the Raster, which a field steps along. Moves and size changes go
 * through EinfangenAchse one axis at a time, while KorrigierePos adjusts a plain position that has
 * no drag behind it. Positions are compared in hundredths through FloatMod, so that float noise
 * does not decide whether something lies on a line. While FSichtbar is off, these snapping and
 * drawing methods do nothing.
 */
#include "Hilfslinien.h"

#include "Exceptions.h"
#include "Filer.h"
#include "GdiPStuff.h"

#include <algorithm>
#include <cmath>

namespace {

// More lines than this on one axis would be a solid fill on any screen; drawing stops there
// instead of looping for a spacing that is tiny against the range.
constexpr int32_t MaxGridLines = 20000;

// Spacings below one hundredth are zero for FloatMod and draw nothing.
bool UsableSpacing(float v)
{
    return std::isfinite(v) && v >= 0.01f;
}

bool SameHundredths(double a, double b)
{
    // Two values match when they round to the same hundredth: 1.004 and 0.996 both become 100.
    return std::nearbyint(a * 100.0) == std::nearbyint(b * 100.0);
}

// The distance from the last line at or below a: the remainder taken towards minus infinity, so
// that positions left of or above the origin measure to the true neighbouring lines.
float RestBelow(double a, double b)
{
    // For a = -3 and b = 10 FloatMod gives -3, and the second pass makes it 7: the line below is
    // at -10. That second pass also turns a sum that reaches b itself into 0.
    float m = FloatMod(a, b);
    if (m < 0)
        m = FloatMod(m + b, b);
    return m;
}

} // namespace

// Works on whole hundredths, so 10.3 against 0.1 is 1030 mod 10 = 0, where a direct remainder
// could be spoiled by binary rounding. The result has the sign of a, which is why RestBelow
// exists.
float FloatMod(double a, double b)
{
    const double ia = std::nearbyint(a * 100.0);
    const double ib = std::nearbyint(b * 100.0);
    // A spacing that rounds to zero hundredths, or a value that is not finite, yields 0. Callers
    // read that as lying on a line, so drawing checks UsableSpacing as well.
    if (!std::isfinite(ia) || !std::isfinite(ib) || ib == 0)
        return 0;
    return static_cast<float>(std::fmod(ia, ib) / 100.0);
}

// The visibility passed in is also kept in FNeuSichtbar, which is what Clear goes back to.
TGitter::TGitter(bool Sichtbar)
    : FNeuSichtbar(Sichtbar), FGitterPen(std::make_unique<TGPPen>(0xFF808080, 1.0f)),
      FTouchPen(std::make_unique<TGPPen>(0xFF8B0000, 1.0f))
{
    FGitterPen->SetDashStyle(DashStyleDot);
    // GDI+ measures dash lengths in pen widths, so the pattern scales with the width DrawLine
    // sets.
    const REAL dashes[2] = {4.0f, 4.0f};
    FTouchPen->SetDashPattern(dashes, 2);
    Clear();
}

TGitter::~TGitter() = default;

void TGitter::Clear()
{
    FGitterX = FGitterY = 50;
    FRasterX = FRasterY = 50;
    FFangDeltaX = FFangDeltaY = 20;
    FEinfangen = false;
    FEinrasten = false;
    FSichtbar = FNeuSichtbar;
}

// Copies the settings only. The pens and FNeuSichtbar stay with each object.
void TGitter::Assign(const TGitter &Source)
{
    FGitterX = Source.FGitterX;
    FGitterY = Source.FGitterY;
    FGVersatzX = Source.FGVersatzX;
    FGVersatzY = Source.FGVersatzY;
    FSichtbar = Source.FSichtbar;
    FEinfangen = Source.FEinfangen;
    FFangDeltaX = Source.FFangDeltaX;
    FFangDeltaY = Source.FFangDeltaY;
    FRasterX = Source.FRasterX;
    FRasterY = Source.FRasterY;
    FRVersatzX = Source.FRVersatzX;
    FRVersatzY = Source.FRVersatzY;
    FEinrasten = Source.FEinrasten;
}

std::unique_ptr<TGitter> TGitter::Clone() const
{
    // The argument only decides what a later Clear on the copy restores; the present visibility
    // comes from Assign.
    auto g = std::make_unique<TGitter>(true);
    g->Assign(*this);
    return g;
}

// Has to follow the order of Write exactly, as no version test or tag separates the values.
void TGitter::Read(TReader &Reader)
{
    FGitterX = Reader.ReadSingle(MaxStoredExtent);
    FGitterY = Reader.ReadSingle(MaxStoredExtent);
    FGVersatzX = Reader.ReadSingle(MaxStoredExtent);
    FGVersatzY = Reader.ReadSingle(MaxStoredExtent);
    FSichtbar = Reader.ReadBoolean();
    FEinfangen = Reader.ReadBoolean();
    FFangDeltaX = Reader.ReadSingle(MaxStoredExtent);
    FFangDeltaY = Reader.ReadSingle(MaxStoredExtent);
    FRasterX = Reader.ReadSingle(MaxStoredExtent);
    FRasterY = Reader.ReadSingle(MaxStoredExtent);
    FRVersatzX = Reader.ReadSingle(MaxStoredExtent);
    FRVersatzY = Reader.ReadSingle(MaxStoredExtent);
    FEinrasten = Reader.ReadBoolean();
}

void TGitter::Write(TWriter &Writer) const
{
    Writer.WriteFloat(FGitterX);
    Writer.WriteFloat(FGitterY);
    Writer.WriteFloat(FGVersatzX);
    Writer.WriteFloat(FGVersatzY);
    Writer.WriteBoolean(FSichtbar);
    Writer.WriteBoolean(FEinfangen);
    Writer.WriteFloat(FFangDeltaX);
    Writer.WriteFloat(FFangDeltaY);
    Writer.WriteFloat(FRasterX);
    Writer.WriteFloat(FRasterY);
    Writer.WriteFloat(FRVersatzX);
    Writer.WriteFloat(FRVersatzY);
    Writer.WriteBoolean(FEinrasten);
}

// ---- Snapping ----

TGitter::TAchse TGitter::AchseX(const TSnapFeld &Feld) const
{
    // Line positions count from the field's GitterRect plus the offset: with GitterRect.X at 100,
    // an offset of 5 and a spacing of 50, lines lie at 105, 155 and so on.
    return {FGitterX, FFangDeltaX, FRasterX, Feld.GitterRect.X + FGVersatzX, Feld.GitterRect.X + FRVersatzX};
}

TGitter::TAchse TGitter::AchseY(const TSnapFeld &Feld) const
{
    return {FGitterY, FFangDeltaY, FRasterY, Feld.GitterRect.Y + FGVersatzY, Feld.GitterRect.Y + FRVersatzY};
}

// R is the field's reference edge or snap position, MovePos the remembered unsnapped position
// (where the pointer has taken it) and d the step, which is replaced by the snapped step. The
// field may stand off the pointer's place, so every snapped step is measured from R.
void TGitter::EinfangenAchse(const TAchse &A, float R, float &MovePos, float &d) const
{
    // A zero step leaves MovePos alone too. With neither snapping mode on, d and MovePos also pass
    // through unchanged.
    if (d == 0)
        return;
    const float c = MovePos + d;
    // The raster takes precedence; the catching branch is reached only when FEinrasten is off.
    if (FEinrasten) {
        // A field on the raster goes to the line nearest the pointer, however far one step takes
        // the pointer; halfway between two lines counts towards the drag. A field off the raster
        // goes to the next line beyond the pointer. It never moves against the drag.
        const float m = RestBelow(c - A.ROrigin, A.Raster);
        const bool onLine = FloatMod(R - A.ROrigin, A.Raster) == 0;
        // With raster 10 and field and pointer at 20, a step of 3 gives c = 23 and T = 20, so the
        // field stays; another 3 gives c = 26 and T = 30, and it moves by 10. A field off the
        // raster at 22, dragged by 3, has c = 25 and goes straight to 30.
        float T = c - m;
        if (m != 0 && (onLine ? m > A.Raster / 2 || (m == A.Raster / 2 && d > 0) : d > 0))
            T += A.Raster;
        // Positions count in hundredths: a target within one of R is where the field stands.
        const float step = std::abs(T - R) < 0.005f ? 0.0f : T - R;
        // The pointer may lag behind the field. With the field at 20 and the pointer going from 12
        // to 13, the target would be 10, and the clamp turns that backward step into 0.
        d = d > 0 ? std::max(step, 0.0f) : std::min(step, 0.0f);
        // The pointer's place is remembered even when the field did not move; otherwise small
        // steps would never add up to a jump.
        MovePos = c;
    } else if (FEinfangen) {
        const float D = A.FangDelta;
        const bool offLine = FloatMod(R - A.GOrigin, A.Gitter) != 0;
        if (d > 0) {
            if (offLine || c - R > D) {
                const float T = c - RestBelow(c - A.GOrigin, A.Gitter) + A.Gitter;
                d = (T - c > D) ? c - R : T - R;
            } else {
                d = 0;
            }
        } else {
            if (offLine || R - c > D) {
                const float m = RestBelow(c - A.GOrigin, A.Gitter);
                d = (m > D) ? c - R : (c - m) - R;
            } else {
                d = 0;
            }
        }
        MovePos = c;
    }
}

// The steps are changed in place, and the result tells whether any movement is left to carry out.
bool TGitter::FeldEinfangen(TSnapFeld &Feld, float &dx, float &dy) const
{
    if (FSichtbar) {
        EinfangenAchse(AchseX(Feld), Feld.SnapPosX, Feld.MovePosX, dx);
        EinfangenAchse(AchseY(Feld), Feld.SnapPosY, Feld.MovePosY, dy);
    }
    return dx != 0 || dy != 0;
}

bool TGitter::FeldEinfangen(TSnapFeld &Feld, TSizeTypeSet S, float &dx, float &dy) const
{
    // When sizing, the dragged edge is snapped and not the field's snap position. Rotated fields
    // keep their raw step, and an axis without a dragged edge is left alone.
    if (FSichtbar && !Feld.Rotated) {
        const TGPRectF &B = Feld.RotBounds;
        if (S.Contains(stLeft) || S.Contains(stRight)) {
            const float R = S.Contains(stLeft) ? B.X : B.X + B.Width;
            EinfangenAchse(AchseX(Feld), R, Feld.MovePosX, dx);
        }
        if (S.Contains(stTop) || S.Contains(stBottom)) {
            const float R = S.Contains(stTop) ? B.Y : B.Y + B.Height;
            EinfangenAchse(AchseY(Feld), R, Feld.MovePosY, dy);
        }
    }
    return dx != 0 || dy != 0;
}

void TGitter::FeldEinfangenHorz(TSnapFeld &Feld, float &dx) const
{
    if (FSichtbar)
        EinfangenAchse(AchseX(Feld), Feld.SnapPosX, Feld.MovePosX, dx);
}

void TGitter::FeldEinfangenVert(TSnapFeld &Feld, float &dy) const
{
    if (FSichtbar)
        EinfangenAchse(AchseY(Feld), Feld.SnapPosY, Feld.MovePosY, dy);
}

// Returns a signed step, not a position. With raster 10 and no offset, 23 gives -3, while 20
// already lies on a line and gives a full -10, so that repeated calls keep moving. Without the
// snap position the right edge is the reference.
float TGitter::GetNextLeftRaster(const TSnapFeld &Feld, bool UseSnapPos) const
{
    const float a = UseSnapPos ? Feld.SnapPosX : Feld.RotBounds.X + Feld.RotBounds.Width;
    const float m = RestBelow(a - FRVersatzX, FRasterX);
    return m == 0 ? -FRasterX : -m;
}

// The counterpart to the right: 23 gives 7, and 20 gives 10.
float TGitter::GetNextRightRaster(const TSnapFeld &Feld, bool UseSnapPos) const
{
    const float a = UseSnapPos ? Feld.SnapPosX : Feld.RotBounds.X + Feld.RotBounds.Width;
    const float m = RestBelow(a - FRVersatzX, FRasterX);
    return m == 0 ? FRasterX : FRasterX - m;
}

// Vertical steps without the snap position are measured from the bottom edge, for both directions.
float TGitter::GetNextTopRaster(const TSnapFeld &Feld, bool UseSnapPos) const
{
    const float a = UseSnapPos ? Feld.SnapPosY : Feld.RotBounds.Y + Feld.RotBounds.Height;
    const float m = RestBelow(a - FRVersatzY, FRasterY);
    return m == 0 ? -FRasterY : -m;
}

float TGitter::GetNextBottomRaster(const TSnapFeld &Feld, bool UseSnapPos) const
{
    const float a = UseSnapPos ? Feld.SnapPosY : Feld.RotBounds.Y + Feld.RotBounds.Height;
    const float m = RestBelow(a - FRVersatzY, FRasterY);
    return m == 0 ? FRasterY : FRasterY - m;
}

namespace {

void KorrigiereAchse(float &V, bool Einfangen, float Gitter, float GVersatz, float FangDelta, bool Einrasten,
                     float Raster, float RVersatz)
{
    // Here catching comes before the raster, the reverse of EinfangenAchse. With spacing 50 and
    // reach 20, 65 goes to 50 and 85 to 100; 75 is out of reach of both and is left to the raster.
    // If both lines are within reach, the lower one wins.
    if (Einfangen) {
        const float m = RestBelow(V - GVersatz, Gitter);
        if (m <= FangDelta) {
            V -= m;
            return;
        }
        if (Gitter - m <= FangDelta) {
            V += Gitter - m;
            return;
        }
    }
    if (Einrasten) {
        const float m = RestBelow(V - RVersatz, Raster);
        // Exactly halfway goes down: with raster 10, 75 becomes 70 and 76 becomes 80.
        if (m <= Raster / 2)
            V -= m;
        else
            V += Raster - m;
    }
}

} // namespace

void TGitter::KorrigierePos(float &X, float &Y) const
{
    if (!FSichtbar)
        return;
    KorrigiereAchse(X, FEinfangen, FGitterX, FGVersatzX, FFangDeltaX, FEinrasten, FRasterX, FRVersatzX);
    KorrigiereAchse(Y, FEinfangen, FGitterY, FGVersatzY, FFangDeltaY, FEinrasten, FRasterY, FRVersatzY);
}

QString TGitter::StatusText(const QString &Text) const
{
    if (!FEinfangen && !FEinrasten)
        return Text;
    QString kinds;
    if (FEinfangen)
        kinds = QStringLiteral("Einfangen");
    // The slash is added only if the first word is there, giving "Einfangen/Einrasten" or either
    // word alone.
    if (FEinrasten)
        kinds += (kinds.isEmpty() ? QString() : QStringLiteral("/")) + QStringLiteral("Einrasten");
    return Text + QStringLiteral(" ~Umschalt~ verhindert ") + kinds + QStringLiteral(".");
}

bool TGitter::ZeigeSnapPos() const
{
    return FSichtbar && (FEinfangen || FEinrasten);
}

// ---- Drawing ----

// Under every line a white one of the same width, so that the dots show on any background.
void TGitter::DrawLine(TGPGraphics *Graphics, TGPPen *Pen, float Width, float x1, float y1, float x2,
                       float y2) const
{
    // The shared pen has to be set up right before its use, since other drawing code may have left
    // it in another state.
    SetupSharedPen(ARGB(0xFFFFFFFF), DashStyleSolid, Width);
    Graphics->DrawLine(GPPen(), x1, y1, x2, y2);
    Pen->SetWidth(Width);
    Graphics->DrawLine(Pen, x1, y1, x2, y2);
}

void TGitter::DrawLines(TGPGraphics *Graphics, const ILayoutView *Preview, float StartX, float StartY,
                        const TGPRectF &Range, const TGPPointF *SnapPos)
{
    // The width falls as the zoom rises, 2 units at 100 and 1 at 200; the lower bound of 1
    // prevents a division by zero.
    const float width = 200.0f / static_cast<float>(std::max(Preview->Zoom(), 1));
    const float right = Range.X + Range.Width;
    const float bottom = Range.Y + Range.Height;
    // Without a SnapPos both flags are false, and the loops test them before they dereference the
    // pointer.
    const bool touchX = SnapPos && FloatMod(SnapPos->X - FGVersatzX, FGitterX) == 0;
    const bool touchY = SnapPos && FloatMod(SnapPos->Y - FGVersatzY, FGitterY) == 0;
    if (UsableSpacing(FGitterX)) {
        for (int32_t i = 0; i < MaxGridLines; ++i) {
            // Computed from the index instead of by repeated adding, so rounding errors do not
            // pile up across many lines.
            const float x = StartX + static_cast<float>(i) * FGitterX;
            // Written as a negation so that a NaN position ends the loop as well.
            if (!(x <= right))
                break;
            TGPPen *pen = (touchX && SameHundredths(x, SnapPos->X)) ? FTouchPen.get() : FGitterPen.get();
            DrawLine(Graphics, pen, width, x, Range.Y, x, bottom);
        }
    }
    if (UsableSpacing(FGitterY)) {
        for (int32_t i = 0; i < MaxGridLines; ++i) {
            const float y = StartY + static_cast<float>(i) * FGitterY;
            if (!(y <= bottom))
                break;
            TGPPen *pen = (touchY && SameHundredths(y, SnapPos->Y)) ? FTouchPen.get() : FGitterPen.get();
            DrawLine(Graphics, pen, width, Range.X, y, right, y);
        }
    }
}

void TGitter::DrawGitter(TGPGraphics *Graphics, const ILayoutView *Preview, const TGPPointF &SnapPos)
{
    if (!FSichtbar || !Graphics || !Preview)
        return;
    const TGPRectF v = Preview->VisibleRect();
    // Starts at a multiple of the spacing and then adds the offset: a visible left edge of 130
    // with spacing 50 and offset 5 gives 130 - 30 + 5 = 105.
    float startX = v.X - FloatMod(v.X, FGitterX) + FGVersatzX;
    float startY = v.Y - FloatMod(v.Y, FGitterY) + FGVersatzY;
    AddShownAreaOrigin(startX, startY);
    DrawLines(Graphics, Preview, startX, startY, v, &SnapPos);
}

// Draws just the lines that the snap position lies on, at most one per axis and across the whole
// visible area, without looping over the grid.
void TGitter::DrawTouched(TGPGraphics *Graphics, const ILayoutView *Preview, const TGPPointF &SnapPos)
{
    if (!FSichtbar || !Graphics || !Preview)
        return;
    const TGPRectF v = Preview->VisibleRect();
    const float width = 200.0f / static_cast<float>(std::max(Preview->Zoom(), 1));
    if (UsableSpacing(FGitterX) && FloatMod(SnapPos.X - FGVersatzX, FGitterX) == 0)
        DrawLine(Graphics, FTouchPen.get(), width, SnapPos.X, v.Y, SnapPos.X, v.Y + v.Height);
    if (UsableSpacing(FGitterY) && FloatMod(SnapPos.Y - FGVersatzY, FGitterY) == 0)
        DrawLine(Graphics, FTouchPen.get(), width, v.X, SnapPos.Y, v.X + v.Width, SnapPos.Y);
}
