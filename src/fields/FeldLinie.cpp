/*
 * Draws a line field as a horizontal line, a vertical line or a frame, each made of an optional
 * background band and an optional row of motif cells. Paint and PaintOnBitmap both lead to
 * PaintLinie, which splits the shape into horizontal and vertical parts. A single line fills its
 * cells itself, while the four parts of a frame collect theirs in one path that is filled at the
 * end. The setters drop the display bitmap so that the next paint shows the change. Reading
 * follows LoadSubVersion, which has to be set before _Read runs.
 */
#include "FeldLinie.h"

#include "Basics.h"
#include "EditState.h"
#include "FeldFlaeche.h"
#include "FeldPaintGuard.h"
#include "Felder.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "LoadVersions.h"
#include "MyGDIPAPI.h"

#include <array>
#include <cmath>
#include <span>

namespace {

// A TColor keeps red in its lowest byte, so 0x0000FF is red and 0x00FFFF, with green added, is
// yellow.
constexpr TColor LinieRot = 0x0000FF;
constexpr TColor LinieGelb = 0x00FFFF;

TColorInfo NewColorInfo(TColor Color1, TColor Color2)
{
    TColorInfo Info;
    Info.ciColor1 = Color1;
    Info.ciAlpha1 = 255;
    Info.ciColor2 = Color2;
    Info.ciAlpha2 = 255;
    Info.ciFill = bfHorz;
    // WriteColorInfo does not store this flag.
    Info.ciUsed = true;
    return Info;
}

// The two fills that need a single colour and can be drawn with a pen; the others go through the
// blend functions.
bool IsSolid(const TColorInfo &Info)
{
    return Info.ciFill == bfColor1 || Info.ciFill == bfColor2;
}

// Meant for fills that pass IsSolid, as anything but bfColor1 is taken as the second colour.
ARGB SolidColor(const TColorInfo &Info)
{
    const bool First = Info.ciFill == bfColor1;
    const ARGB Rgb = GpColorFromTColor(First ? Info.ciColor1 : Info.ciColor2) & 0x00FFFFFFu;
    // The alpha from the record replaces the one masked off above: 128 gives 0x80000000 before the
    // colour is added. The cast comes before the shift, because 255 << 24 does not fit a signed
    // 32-bit int.
    return (static_cast<ARGB>(First ? Info.ciAlpha1 : Info.ciAlpha2) << 24) | Rgb;
}

// The order, both colours, both alphas and then the fill, has to suit the reader that
// ReadColorInfo picks for files of the current sub version.
void WriteColorInfo(TWriter &Writer, const TColorInfo &Info)
{
    Writer.WriteInteger(static_cast<int32_t>(Info.ciColor1));
    Writer.WriteInteger(static_cast<int32_t>(Info.ciColor2));
    Writer.WriteInteger(static_cast<int32_t>(Info.ciAlpha1));
    Writer.WriteInteger(static_cast<int32_t>(Info.ciAlpha2));
    Writer.WriteInteger(static_cast<int32_t>(Info.ciFill));
}

void ReadColorInfo(TReader &Reader, TColorInfo &Info)
{
    // Tested from the newest layout down, so each limit is the first sub version of its layout: 10
    // and up take V10, 3 to 9 take V3, and the rest V2.
    if (LoadSubVersion >= 10)
        ReadColorInfoV10(Reader, Info);
    else if (LoadSubVersion >= 3)
        ReadColorInfoV3(Reader, Info);
    else
        ReadColorInfoV2(Reader, Info);
}

void AddPolygon(TGPGraphicsPath &Path, std::initializer_list<TGPPointF> Points)
{
    // The span only views the list, whose points last until this call is over.
    Path.AddPolygon(std::span<const TGPPointF>(Points.begin(), Points.size()));
}

// A cell of a horizontal part.
void AddHorzCell(TGPGraphicsPath &Path, TMusterType Muster, bool Reverse, const TGPRectF &C)
{
    const float X = C.X, Y = C.Y, W = C.Width, H = C.Height;
    const float Rt = X + W, B = Y + H, cx = X + W / 2.0f, cy = Y + H / 2.0f;
    // Reverse swaps the two slants. mtSchraeg1 is shifted at the top when running forward and at
    // the bottom when reversed; mtSchraeg2 is the opposite.
    const bool TopShifted = (Muster == mtSchraeg1) != Reverse;
    switch (Muster) {
    case mtRechteck:
        Path.AddRectangle(C);
        break;
    case mtOval:
        Path.AddEllipse(C);
        break;
    case mtRaute:
        AddPolygon(Path, {{cx, Y}, {Rt, cy}, {cx, B}, {X, cy}});
        break;
    case mtSechseck:
        // The corners are cut by half the height: 40 by 20 puts them at 10 and 30. The limits at
        // cx keep a short cell from crossing itself; at 10 by 20 both fall on 5 and the shape
        // becomes a rhombus.
        AddPolygon(Path, {{X, cy},
                          {std::min(X + H / 2.0f, cx), Y},
                          {std::max(Rt - H / 2.0f, cx), Y},
                          {Rt, cy},
                          {std::max(Rt - H / 2.0f, cx), B},
                          {std::min(X + H / 2.0f, cx), B}});
        break;
    case mtSchraeg1:
    case mtSchraeg2:
        // The shift equals the cell's height, which gives a slant of 45 degrees, and the cell
        // reaches H beyond its own rectangle. At X 0, 20 by 10, the top runs from 10 to 30 and the
        // bottom from 0 to 20.
        if (TopShifted)
            AddPolygon(Path, {{X + H, Y}, {Rt + H, Y}, {Rt, B}, {X, B}});
        else
            AddPolygon(Path, {{X, Y}, {Rt, Y}, {Rt + H, B}, {X + H, B}});
        break;
    case mtKeins:
        break;
    }
}

// A cell of a vertical part; slanted cells lean the same way whichever end the row starts at.
void AddVertCell(TGPGraphicsPath &Path, TMusterType Muster, const TGPRectF &C)
{
    const float X = C.X, Y = C.Y, W = C.Width, H = C.Height;
    const float Rt = X + W, B = Y + H, cx = X + W / 2.0f, cy = Y + H / 2.0f;
    switch (Muster) {
    case mtRechteck:
        Path.AddRectangle(C);
        break;
    case mtOval:
        Path.AddEllipse(C);
        break;
    case mtRaute:
        AddPolygon(Path, {{cx, Y}, {Rt, cy}, {cx, B}, {X, cy}});
        break;
    case mtSechseck:
        // The horizontal hexagon turned by 90 degrees: its points are at top and bottom, and half
        // the width is cut off, at most up to the middle.
        AddPolygon(Path, {{cx, Y},
                          {Rt, std::min(Y + W / 2.0f, cy)},
                          {Rt, std::max(B - W / 2.0f, cy)},
                          {cx, B},
                          {X, std::max(B - W / 2.0f, cy)},
                          {X, std::min(Y + W / 2.0f, cy)}});
        break;
    case mtSchraeg1:
        // Here the shift is the width, so a cell reaches W below its rectangle: 10 by 20 at Y 0
        // ends at 30.
        AddPolygon(Path, {{X, Y}, {Rt, Y + W}, {Rt, B + W}, {X, B}});
        break;
    case mtSchraeg2:
        AddPolygon(Path, {{X, Y + W}, {Rt, Y}, {Rt, B}, {X, B + W}});
        break;
    case mtKeins:
        break;
    }
}

// The motif's thickness, cell length and pitch for a band of thickness Band; false when one of
// them is not a positive finite length (values from a file the editor would not allow), so
// that no cell is made.
struct TMotif
{
    // Dicke lies across the line, the other three along it. Pitch is Laenge plus Abstand, the step
    // from one cell to the next.
    float Dicke = 0.0f;
    float Laenge = 0.0f;
    float Abstand = 0.0f;
    float Pitch = 0.0f;
};

// MDicke is a percentage of the band, MLaenge and MAbstand are percentages of the resulting
// thickness. Band 50 with 80, 150 and 50 gives Dicke 40, Laenge 60, Abstand 20 and Pitch 80. M is
// filled in even when the answer is false, since a continuous motif needs only Dicke.
bool MotifOf(float Band, int32_t MDicke, int32_t MLaenge, int32_t MAbstand, TMotif &M)
{
    M.Dicke = static_cast<float>(MDicke) * Band / 100.0f;
    M.Laenge = M.Dicke * static_cast<float>(MLaenge) / 100.0f;
    M.Abstand = M.Dicke * static_cast<float>(MAbstand) / 100.0f;
    M.Pitch = M.Laenge + M.Abstand;
    // A negative gap is accepted while the pitch stays positive; the cells then overlap. A pitch
    // of zero or less would never reach the end of the line.
    return std::isfinite(M.Pitch) && M.Dicke > 0.0f && M.Laenge > 0.0f && M.Pitch > 0.0f;
}

// At most one cell per layout unit of the part's length, so that any pitch ends promptly.
int64_t CellCap(float Length)
{
    // Written as a negation so that NaN is caught as well.
    if (!(Length > 0.0f))
        return 0;
    // A length of 250.2 allows 251 cells. The upper limit is applied before the cast, because
    // converting an infinite or too large double to an integer is undefined.
    return std::max<int64_t>(1,
                             static_cast<int64_t>(std::min(std::ceil(static_cast<double>(Length)), 1.0e7)));
}

} // namespace

// Background and motif start with the same two colours in opposite order, so that the motif stands
// out against the band.
TFeldLinie::TFeldLinie(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldBasis(Bereich, Preview, PosX, PosY), FHFuellung(NewColorInfo(LinieRot, LinieGelb)),
      FMFuellung(NewColorInfo(LinieGelb, LinieRot))
{
    SetFeldType(ftLinie);
    FCanRotate = true;
}

TFeldLinie::TFeldLinie(const TFeldLinie *Source)
{
    AssignBasis(Source);
    SetFeldType(ftLinie);
    // Needs the position and size that AssignBasis has just taken over.
    UpdateWinRect();
    // Computed again from the copied FRotate, which is in radians as std::sin expects.
    FSin = std::sin(FRotate);
    FCos = std::cos(FRotate);
    AssignLinie(Source);
}

TFeldLinie::~TFeldLinie() = default;

std::unique_ptr<TFeldLinie> TFeldLinie::CreateClone(const TFeldLinie *Source)
{
    return std::unique_ptr<TFeldLinie>(new TFeldLinie(Source));
}

std::unique_ptr<TFeldLinie> TFeldLinie::CreateCopy(const TFeldLinie *Source, float OffsetX, float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    // MakeCopy has applied the offset, so the window rectangle from the constructor is out of
    // date.
    Feld->UpdateWinRect();
    return Feld;
}

// Writes the members directly and not through the setters. All of them are plain values, so source
// and copy share nothing.
void TFeldLinie::AssignLinie(const TFeldLinie *Source)
{
    if (!Source || Source == this)
        return;
    FLinienType = Source->FLinienType;
    FDicke = Source->FDicke;
    FHintergrund = Source->FHintergrund;
    FHFuellung = Source->FHFuellung;
    FMuster = Source->FMuster;
    FMusterType = Source->FMusterType;
    FMFuellung = Source->FMFuellung;
    FMDicke = Source->FMDicke;
    FMLaenge = Source->FMLaenge;
    FMAbstand = Source->FMAbstand;
}

void TFeldLinie::CopyValues(const TFeldBasis *Source)
{
    TFeldBasis::CopyValues(Source);
    // Another kind of field passes on only its base values.
    if (const auto *Linie = dynamic_cast<const TFeldLinie *>(Source))
        AssignLinie(Linie);
}

QString TFeldLinie::GetTypName() const
{
    // Without a default branch the compiler can warn about a new kind that is missing here. The
    // horizontal line leaves the switch for the return below.
    switch (FLinienType) {
    case ltRahmen:
        return QStringLiteral("Linie: Rahmen");
    case ltVLinie:
        return QStringLiteral("vert. Linie");
    case ltHLinie:
        break;
    }
    return QStringLiteral("horiz. Linie");
}

// ---- Properties; each change drops the display bitmap ----

void TFeldLinie::EndChanging(bool DoOffset)
{
    // Sizes of 2 mm and less are no drag (the field base's own limit).
    constexpr float NoDrag = 20.0f;
    // Applies to a new, unrotated horizontal line drawn as a nearly flat stroke. Such a stroke
    // would count as no drag, so it is widened to the line's thickness. That helps only if the
    // thickness itself is above the limit, hence the last condition.
    if (FChanging && FSizeChanged && FIstNeu && !FRotated && FLinienType == ltHLinie && FDicke > NoDrag) {
        TGPRectF r = FWinRect;
        // A drag to the left or upwards leaves negative sizes, which the comparisons below would
        // misjudge.
        NormalizeRectF(r);
        if (r.Width > NoDrag && r.Height <= NoDrag) {
            // The band is centred on the stroke: Y 100, height 4 and thickness 50 give Y 77 and
            // height 50.
            FWinRect = TGPRectF{r.X, r.Y + r.Height / 2 - FDicke / 2, r.Width, FDicke};
        } else if (r.Height > NoDrag && r.Width <= NoDrag) {
            // A stroke drawn downwards also turns the field into a vertical line. Strokes larger
            // or smaller than the limit in both directions match neither case and stay as drawn.
            FWinRect = TGPRectF{r.X + r.Width / 2 - FDicke / 2, r.Y, FDicke, r.Height};
            SetLinienType(ltVLinie);
        }
    }
    // Comes last so that the base judges the widened rectangle.
    TFeldBasis::EndChanging(DoOffset);
}

void TFeldLinie::SetLinienType(TLinienType Value)
{
    FLinienType = Value;
    FreeShowBitmap();
}

// The thickness in layout units: centred in the field for a single line, measured inwards from the
// edge for a frame.
void TFeldLinie::SetDicke(float Value)
{
    FDicke = Value;
    FreeShowBitmap();
}

void TFeldLinie::SetHintergrund(bool Value)
{
    FHintergrund = Value;
    FreeShowBitmap();
}

void TFeldLinie::SetHFuellung(const TColorInfo &Value)
{
    FHFuellung = Value;
    FreeShowBitmap();
}

void TFeldLinie::SetMuster(bool Value)
{
    FMuster = Value;
    FreeShowBitmap();
}

void TFeldLinie::SetMusterType(TMusterType Value)
{
    FMusterType = Value;
    FreeShowBitmap();
}

void TFeldLinie::SetMFuellung(const TColorInfo &Value)
{
    FMFuellung = Value;
    FreeShowBitmap();
}

// Also scales the length and gap of the cells, as both are percentages of the motif's thickness.
void TFeldLinie::SetMDicke(int32_t Value)
{
    FMDicke = Value;
    FreeShowBitmap();
}

void TFeldLinie::SetMLaenge(int32_t Value)
{
    FMLaenge = Value;
    FreeShowBitmap();
}

void TFeldLinie::SetMAbstand(int32_t Value)
{
    FMAbstand = Value;
    FreeShowBitmap();
}

// ---- Record ----

void TFeldLinie::_Write(TWriter &Writer) const
{
    // Ahead of the base part, as for other fields; the values after it must keep the order of
    // _Read.
    Writer.WriteInteger(FeldTypeID(ftLinie));
    TFeldBasis::_Write(Writer);
    Writer.WriteInteger(static_cast<int32_t>(FLinienType));
    Writer.WriteFloat(FDicke);
    Writer.WriteBoolean(FHintergrund);
    WriteColorInfo(Writer, FHFuellung);
    Writer.WriteBoolean(FMuster);
    Writer.WriteInteger(static_cast<int32_t>(FMusterType));
    WriteColorInfo(Writer, FMFuellung);
    Writer.WriteInteger(FMDicke);
    Writer.WriteInteger(FMLaenge);
    Writer.WriteInteger(FMAbstand);
}

void TFeldLinie::_Read(TReader &Reader)
{
    TFeldBasis::_Read(Reader);
    // The argument is the number of line kinds, as 7 is the number of motif kinds below; both have
    // to grow with their enumeration.
    FLinienType = Reader.ReadOrdinal<TLinienType>(3);
    // Before sub version 30 the thickness was stored as an integer. Reading it with the wrong type
    // would put all values after it out of step.
    FDicke =
        LoadSubVersion >= 30 ? Reader.ReadSingle(MaxStoredExtent) : static_cast<float>(Reader.ReadInteger());
    FHintergrund = Reader.ReadBoolean();
    ReadColorInfo(Reader, FHFuellung);
    FMuster = Reader.ReadBoolean();
    FMusterType = Reader.ReadOrdinal<TMusterType>(7);
    ReadColorInfo(Reader, FMFuellung);
    // The three percentages are taken as stored; MotifOf later turns down values from which no
    // cell can be made.
    FMDicke = Reader.ReadInteger();
    FMLaenge = Reader.ReadInteger();
    FMAbstand = Reader.ReadInteger();
    FreeShowBitmap();
}

// ---- Painting ----

void TFeldLinie::Paint(TMyGraphics &Graphics)
{
    TFeldPaintGuard Frame(*this, Graphics);
    PaintCommon(Graphics);
    if (OutlineView && !OutputMode) {
        PaintFeldName(Graphics, FRelRect, GetTypName());
    } else if ((IsSelectedWithGroup() && !FShowBitmap) || OutputMode) {
        // Turned here because PaintLinie works in the unrotated rectangle. The bitmap branch needs
        // no rotation, as PaintOnBitmap has already drawn the line turned.
        if (FAngle != 0.0f)
            Graphics.RotateTransform(-FAngle);
        PaintLinie(Graphics, FRelRect);
    } else {
        PaintShowBitmap(Graphics);
    }
}

void TFeldLinie::PaintOnBitmap(TMyGraphics &Graphics)
{
    TFeldBasis::PaintOnBitmap(Graphics);
    if (FAngle != 0.0f)
        Graphics.RotateTransform(-FAngle);
    PaintLinie(Graphics, FRelRect);
}

void TFeldLinie::PaintLinie(TMyGraphics &Graphics, const TGPRectF &R)
{
    const float d = FDicke;
    switch (FLinienType) {
    case ltHLinie:
        // Centred across the field: height 100 and thickness 20 put the line at 40. The vertical
        // line does the same with the width.
        PaintHorzLine(Graphics, R, TGPRectF{R.X, R.Y + (R.Height - d) / 2.0f, R.Width, d}, FMusterType, false,
                      false);
        break;
    case ltVLinie:
        PaintVertLine(Graphics, R, TGPRectF{R.X + (R.Width - d) / 2.0f, R.Y, d, R.Height}, FMusterType, false,
                      false);
        break;
    case ltRahmen:
        if (DrawsBackground() && IsSolid(FHFuellung)) {
            TGraphicsStateGuard Guard(&Graphics);
            SetupSharedPen(SolidColor(FHFuellung), DashStyleSolid, d);
            TGPPen *Pen = GPPen();
            // Inset alignment keeps the whole width of the stroke inside R; centred, half of it
            // would lie outside the field.
            Pen->SetAlignment(PenAlignmentInset);
            // The shared pen goes back to centred alignment, also when drawing raises.
            struct TResetAlignment
            {
                TGPPen *Pen;
                ~TResetAlignment() { Pen->SetAlignment(PenAlignmentCenter); }
            } Reset{Pen};
            Graphics.DrawRectangle(Pen, R);
        }
        if (DrawsBackground())
            PaintFrameBand(Graphics, R);
        // The four parts' motifs go into one path and are filled once: filled part by part, the
        // soft edges of two parts' clips that touch leave a lighter line across the band.
        {
            // Winding mode keeps places covered by two cells filled, for example where slanted
            // ones overhang. Alternate mode would leave holes there.
            TGPGraphicsPath Motif(FillModeWinding);
            PaintHorzLine(Graphics, R, TGPRectF{R.X, R.Y, R.Width, d}, FMusterType, true, false, &Motif);
            // The vertical parts leave out the corners, which belong to the horizontal ones. A
            // frame 100 high with thickness 10 has sides of 80, starting at 10.
            PaintVertLine(Graphics, R, TGPRectF{R.X + R.Width - d, R.Y + d, d, R.Height - 2.0f * d},
                          FMusterType, true, false, &Motif);
            // Bottom and left run in reverse, so that the motif travels clockwise around the
            // frame.
            PaintHorzLine(Graphics, R, TGPRectF{R.X, R.Y + R.Height - d, R.Width, d}, FMusterType, true, true,
                          &Motif);
            PaintVertLine(Graphics, R, TGPRectF{R.X, R.Y + d, d, R.Height - 2.0f * d}, FMusterType, true,
                          true, &Motif);
            // The path stays empty if no part could hold a cell, and there is nothing to fill.
            if (FMuster && Motif.GetPointCount() > 0)
                GpBlendFillPathClip(&Graphics, &Motif, R, FMFuellung);
        }
        break;
    }
}

// The four parts of a frame share one blend that spans the field. Filled at once through the
// ring they make up, they meet without the lighter seam that each part's own softly edged clip
// would leave along the edges where the parts touch.
void TFeldLinie::PaintFrameBand(TMyGraphics &Graphics, const TGPRectF &R)
{
    const float d = FDicke;
    if (!(d > 0.0f))
        return;
    // In alternate mode the inner rectangle cuts a hole into the outer one, which leaves the ring.
    TGPGraphicsPath Ring(FillModeAlternate);
    Ring.AddRectangle(R);
    const TGPRectF Inner{R.X + d, R.Y + d, R.Width - 2.0f * d, R.Height - 2.0f * d};
    // A band as thick as half the field or more leaves no hole: at 100 by 40 and thickness 20 the
    // inner height is 0, and the whole field is filled.
    if (Inner.Width > 0.0f && Inner.Height > 0.0f)
        Ring.AddRectangle(Inner);
    GpBlendFillPathClip(&Graphics, &Ring, R, FHFuellung);
}

void TFeldLinie::PaintBand(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &LineRect,
                           bool FramePart, const TGPPointF &From, const TGPPointF &To, float Width)
{
    // A frame's parts have their background from PaintFrameBand.
    if (FramePart)
        return;
    if (!IsSolid(FHFuellung)) {
        // Only LineRect is filled, but the blend is given the whole field as its extent.
        GpBlendFillRectClip(&Graphics, LineRect, OutRect, FHFuellung);
        return;
    }
    SetupSharedPen(SolidColor(FHFuellung), DashStyleSolid, Width);
    Graphics.DrawLine(GPPen(), From, To);
}

void TFeldLinie::PaintHorzLine(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &LineRect,
                               TMusterType MusterType, bool FramePart, bool Reverse)
{
    // Without a shared path the cells are filled before the call returns.
    PaintHorzLine(Graphics, OutRect, LineRect, MusterType, FramePart, Reverse, nullptr);
}

void TFeldLinie::PaintHorzLine(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &LineRect,
                               TMusterType MusterType, bool FramePart, bool Reverse,
                               TGPGraphicsPath *FrameMotif)
{
    if (DrawsBackground()) {
        // The stroke follows the field's middle, which is also the middle of a single line's
        // rectangle.
        const float y = OutRect.Y + OutRect.Height / 2.0f;
        PaintBand(Graphics, OutRect, LineRect, FramePart, TGPPointF{OutRect.X, y},
                  TGPPointF{OutRect.X + OutRect.Width, y}, LineRect.Height);
    }
    if (!FMuster)
        return;
    TMotif M;
    // The answer is used only after the mtKeins case, which draws a continuous band and needs
    // neither length nor pitch.
    const bool Cells = MotifOf(LineRect.Height, FMDicke, FMLaenge, FMAbstand, M);
    // Centres the motif in the band: with a height of 50 and Dicke 40 it starts 5 further down.
    const TGPRectF Band{LineRect.X, LineRect.Y + (LineRect.Height - M.Dicke) / 2.0f, LineRect.Width, M.Dicke};
    if (MusterType == mtKeins) {
        FillBand(Graphics, OutRect, Band, FrameMotif);
        return;
    }
    if (!Cells)
        return;
    TGPGraphicsPath Own;
    TGPGraphicsPath &Path = FrameMotif ? *FrameMotif : Own;
    const float Left = LineRect.X, Right = LineRect.X + LineRect.Width;
    const int64_t Cap = CellCap(LineRect.Width);
    int64_t n = 0;
    if (!Reverse) {
        // A cell is placed as long as its start lies before the right end, so the last may reach
        // beyond it. Width 200, pitch 80 and length 60 give cells at 0, 80 and 160, the last one
        // ending at 220. The cap also ends the loop when a tiny pitch no longer changes x in float
        // precision.
        for (float x = Left; x < Right && n < Cap; x += M.Pitch, ++n)
            AddHorzCell(Path, MusterType, false, TGPRectF{x, Band.Y, M.Laenge, M.Dicke});
    } else {
        // Starts with a cell that ends exactly at the right and stops before one would cross the
        // left end. With the same numbers that gives 140 and 60.
        for (float x = Right - M.Laenge; x >= Left && n < Cap; x -= M.Pitch, ++n)
            AddHorzCell(Path, MusterType, true, TGPRectF{x, Band.Y, M.Laenge, M.Dicke});
    }
    if (n > 0 && !FrameMotif)
        GpBlendFillPathClip(&Graphics, &Path, OutRect, FMFuellung);
}

void TFeldLinie::PaintVertLine(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &LineRect,
                               TMusterType MusterType, bool FramePart, bool Reverse)
{
    PaintVertLine(Graphics, OutRect, LineRect, MusterType, FramePart, Reverse, nullptr);
}

void TFeldLinie::PaintVertLine(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &LineRect,
                               TMusterType MusterType, bool FramePart, bool Reverse,
                               TGPGraphicsPath *FrameMotif)
{
    if (DrawsBackground()) {
        const float x = OutRect.X + OutRect.Width / 2.0f;
        PaintBand(Graphics, OutRect, LineRect, FramePart, TGPPointF{x, OutRect.Y + OutRect.Height},
                  TGPPointF{x, OutRect.Y}, FDicke);
    }
    if (!FMuster)
        return;
    TMotif M;
    const bool Cells = MotifOf(LineRect.Width, FMDicke, FMLaenge, FMAbstand, M);
    const TGPRectF Band{LineRect.X + (LineRect.Width - M.Dicke) / 2.0f, LineRect.Y, M.Dicke, LineRect.Height};
    if (MusterType == mtKeins) {
        FillBand(Graphics, OutRect, Band, FrameMotif);
        return;
    }
    // The sides of a frame no higher than twice its thickness have no positive height and get no
    // cells.
    if (!Cells || !(LineRect.Height > 0.0f))
        return;
    // Rounded halves to even, after the cap keeps the ratio in range.
    const int64_t Cap = CellCap(LineRect.Height);
    // Unlike the horizontal row, this one holds whole cells only: height 200 and pitch 80 give
    // 2.5, rounded to 2. A ratio of 0.5 gives 0, and nothing is drawn.
    const int64_t n =
        RoundHalfEven(std::min(static_cast<double>(LineRect.Height) / M.Pitch, static_cast<double>(Cap)));
    if (n <= 0)
        return;
    const float Block = static_cast<float>(n) * M.Pitch;
    // The block is centred: 2 cells of pitch 80 take up 160 of 200, so it starts 20 below the top.
    const float T = LineRect.Y + (LineRect.Height - Block) / 2.0f;
    TGPGraphicsPath Own;
    TGPGraphicsPath &Path = FrameMotif ? *FrameMotif : Own;
    for (int64_t k = 0; k < n; ++k) {
        // Multiplied and not summed up, so that rounding errors do not build up along the line.
        const float Step = static_cast<float>(k) * M.Pitch;
        // Half a gap stands at each end of the block. With length 60 and gap 20 the cells start at
        // 30 and 110; reversed, the same places are taken from the bottom up.
        const float y =
            Reverse ? T + Block - M.Abstand / 2.0f - M.Laenge - Step : T + M.Abstand / 2.0f + Step;
        AddVertCell(Path, MusterType, TGPRectF{Band.X, y, M.Dicke, M.Laenge});
    }
    if (!FrameMotif)
        GpBlendFillPathClip(&Graphics, &Path, OutRect, FMFuellung);
}

void TFeldLinie::FillBand(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &Band,
                          TGPGraphicsPath *FrameMotif)
{
    // The mtKeins case comes here without regard to the answer of MotifOf, so a zero, negative or
    // infinite thickness has to be stopped at this point.
    if (!(std::isfinite(Band.Width) && std::isfinite(Band.Height) && Band.Width > 0.0f && Band.Height > 0.0f))
        return;
    if (FrameMotif)
        FrameMotif->AddRectangle(Band);
    else
        GpBlendFillRectClip(&Graphics, Band, OutRect, FMFuellung);
}

void RegisterFeldLinie()
{
    TFeldKind Kind;
    Kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldLinie>(nullptr, Preview, 0.0f, 0.0f);
    };
    Kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        // Null and fields of another kind fail the cast and give a null result.
        const auto *Linie = dynamic_cast<const TFeldLinie *>(Source);
        return Linie ? TFeldLinie::CreateClone(Linie) : nullptr;
    };
    Kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        const auto *Linie = dynamic_cast<const TFeldLinie *>(Source);
        return Linie ? TFeldLinie::CreateCopy(Linie, DeltaX, DeltaY) : nullptr;
    };
    RegisterFeldKind(ftLinie, std::move(Kind));
}
