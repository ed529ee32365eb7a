// Painting the form field: fill, outline, boards, text and the knock-out of the text from the fill.

#include "FeldForm.h"

#include "EditState.h"
#include "FeldPaintGuard.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "GPTextStuff.h"
#include "GraphicsStateGuard.h"
#include "LineStuff.h"
#include "MyGDIPAPI.h"
#include "SchriftInfo.h"
#include "TextInfo.h"
#include "GdiPStuffGeometry.h"

namespace {

constexpr ARGB HellAuto = 0x30FFFFFF;
constexpr ARGB DunkelAuto = 0x30000000;

bool HasPoints(const TGPGraphicsPath *Path)
{
    return Path && const_cast<TGPGraphicsPath *>(Path)->GetPointCount() > 0;
}

} // namespace

void TFeldForm::Paint(TMyGraphics &Graphics)
{
    TFeldPaintGuard Frame(*this, Graphics);
    if (ShowsOutline()) {
        PaintCommon(Graphics);
        PaintFeldName(Graphics, FRelRect, GetTypName());
        return;
    }
    const bool HasText = !TrimText(GetText(0, false)).isEmpty();
    if ((IsSelectedWithGroup() && !FShowBitmap) || OutputMode || HasText) {
        std::lock_guard Guard(FLock);
        PaintFormContent(Graphics, FRelRect);
    } else {
        // The shadow follows the outline of the present size, also when the picture comes from
        // the cache.
        if (FSchatten->SchattenArt() != saKeine)
            BuildPaths(FRelRect);
        PaintShowBitmap(Graphics);
    }
    PaintCommon(Graphics);
}

void TFeldForm::PaintOnBitmap(TMyGraphics &Graphics)
{
    std::lock_guard Guard(FLock);
    PaintFormContent(Graphics, FRelRect);
}

void TFeldForm::PaintSchatten(TMyGraphics &Graphics)
{
    if (FSchatten->SchattenArt() == saKeine || FFormType == ftStern3D)
        return;
    std::lock_guard Guard(FLock);
    if (!HasPoints(FOuterPath.get()))
        BuildPathsUnlocked(FRelRect);
    FSchatten->Paint(&Graphics, FOuterPath.get(), FAngle);
}

void TFeldForm::PaintFormContent(TMyGraphics &Graphics, const TGPRectF &Rect)
{
    FTextAbstand = LineWidth() + FAbstand;
    TGraphicsStateGuard State(Graphics);
    // The text's backgrounds reach beyond the text area: they start again from the clip the field
    // was given.
    TGPRegion Ground;
    Graphics.GetClip(&Ground);
    if (FAngle != 0.0f)
        Graphics.RotateTransform(-FAngle, MatrixOrderPrepend);
    FTxtRotate = 0.0f;
    FTxtRotCenter = GpRectFCenter(Rect);
    const bool Board = FFormType == ftErhTafel || FFormType == ftVertTafel;
    if (!Board && FFormType != ftStern3D) {
        PaintFormKind(Graphics, Rect, BuilderOf(FFormType));
    } else {
        ResetAllPaths();
        // A 3D star is kept in files but shows nothing, not even its text.
        if (!Board)
            return;
        TGPRectF Inner = Rect;
        if (FDoOuterFill)
            FOuterFill->UpdateFillRect(Inner);
        PaintTafel(Graphics, Rect, Inner);
    }
    PrepareFormText(Graphics);
    if (!HasPoints(FTextPath.get()))
        return;
    Graphics.SetClip(FInnerPath.get(), CombineModeIntersect);
    if (FAngle != 0.0f)
        Graphics.RotateTransform(FAngle, MatrixOrderPrepend);
    // Colour 0 lets the font's own colour through.
    FSchriftInfo->PaintTextChars(&Graphics, FCharPaths.get(), *FTextPath, FTextBounds, Rect, FTextRect,
                                 *TextFont(), *FTextInfo, FAngle, FTxtRotate, FTxtRotCenter, 0, Ground);
}

void TFeldForm::PrepareFormText(TMyGraphics &Graphics)
{
    if (FFormType == ftDiagStreifen) {
        BuildTextCharsRotated(Graphics, FInnerPath.get(), FTxtRotate);
        return;
    }
    FInnerPath->GetBounds(FTextRect);
    BuildTextChars(Graphics, FInnerPath.get());
}

void TFeldForm::PaintFormKind(TMyGraphics &Graphics, const TGPRectF &Rect, TBuilder Builder)
{
    ResetAllPaths();
    if (FInnerFill->DoFill()) {
        const TGPRectF F = FDoOuterFill ? FOuterFill->GetFillRect(Rect) : Rect;
        (this->*Builder)(Rect, F);
        if (FSchriftInfo->TextFuellung() != tfMaske)
            FillFormPath(Graphics, F, FFormPath.get());
        else
            FillMasked(Graphics, F, FFormPath.get());
        ResetAllPaths();
    }
    if (FDoOuterFill) {
        (this->*Builder)(Rect, FOuterFill->GetLineRect(Rect));
        FOuterFill->DrawPath(&Graphics, FFormPath.get());
    } else {
        (this->*Builder)(Rect, Rect);
    }
}

void TFeldForm::FillFormPath(TMyGraphics &Graphics, const TGPRectF &F, const TGPGraphicsPath *Path)
{
    TGraphicsStateGuard State(Graphics);
    Graphics.SetClip(Path, CombineModeIntersect);
    FInnerFill->Fill(&Graphics, F, false);
}

// One clip for the whole form: the fill around the glyphs must meet the fill of the margin
// without a seam, and an anti-aliased edge along the text area would let the ground through.
// The glyphs are cut out only where the text shows, inside the text area. The page's clip
// stays: the clip here narrows the one the caller set.
void TFeldForm::FillMasked(TMyGraphics &Graphics, const TGPRectF &Fill, const TGPGraphicsPath *Clip)
{
    PrepareFormText(Graphics);
    TGraphicsStateGuard State(Graphics);
    Graphics.SetClip(Clip, CombineModeIntersect);
    if (HasPoints(FTextPath.get())) {
        // The glyphs are laid out turned with the field; the graphics here is turned back.
        TGPGraphicsPath Glyphs(FTextPath.get());
        TGPMatrix Turn;
        Turn.Rotate(FAngle);
        Glyphs.Transform(&Turn);
        TGPRegion Holes(&Glyphs);
        Holes.Intersect(FInnerPath.get());
        Graphics.ExcludeClip(&Holes);
    }
    FInnerFill->Fill(&Graphics, Fill, false);
}

void TFeldForm::PaintTafel(TMyGraphics &Graphics, const TGPRectF &O, const TGPRectF &R)
{
    const bool Raised = FFormType == ftErhTafel;
    ARGB A, B;
    if (FRahmenAuto) {
        A = Raised ? HellAuto : DunkelAuto;
        B = Raised ? DunkelAuto : HellAuto;
    } else {
        const ARGB Hell = GpColorFromTColor(FRahmenHell);
        const ARGB Dunkel = GpColorFromTColor(FRahmenDunkel);
        A = Raised ? Hell : Dunkel;
        B = Raised ? Dunkel : Hell;
    }
    TGPRectF Board = R;
    const float hl = FTLDicke / 2.0f;
    if (FTafelLinien)
        Board = TGPRectF{R.X + hl, R.Y + hl, R.Width - FTLDicke, R.Height - FTLDicke};
    FTextRect = TafelTextRect(R);
    FInnerPath->AddRectangle(FTextRect);
    FOuterPath->AddRectangle(O);

    if (FInnerFill->DoFill()) {
        if (FSchriftInfo->TextFuellung() != tfMaske) {
            FInnerFill->Fill(&Graphics, Board, false);
        } else {
            TGPGraphicsPath Area;
            Area.AddRectangle(Board);
            FillMasked(Graphics, Board, &Area);
        }
    }

    FFormPath->Reset();
    std::vector<std::vector<TGPPointF>> Quads;
    TafelQuads(Board, FRahmenBreite, Quads);
    TGPSolidBrush Brush(A);
    for (size_t i = 0; i < Quads.size(); ++i) {
        // Left and top in the first colour, right and bottom in the second.
        Brush.SetColor(i < 2 ? A : B);
        Graphics.FillPolygonF(&Brush, Quads[i]);
        FFormPath->AddPolygon(Quads[i]);
    }

    if (FTafelLinien) {
        TGPPen Pen(FTLColor, FTLDicke);
        Pen.SetDashStyle(static_cast<DashStyle>(FTLDashStyle));
        Pen.SetLineJoin(LineJoinMiterClipped);
        TGraphicsStateGuard State(Graphics);
        Graphics.SetClip(TGPRectF{Board.X - hl, Board.Y - hl, Board.Width + FTLDicke, Board.Height + FTLDicke},
                         CombineModeIntersect);
        Graphics.DrawPath(&Pen, FFormPath.get());
    }
    if (FDoOuterFill) {
        TGPGraphicsPath Line;
        Line.AddRectangle(FOuterFill->GetLineRect(O));
        FOuterFill->DrawPath(&Graphics, &Line);
    }
}

TGPRectF TFeldForm::TafelTextRect(const TGPRectF &R) const
{
    float t = FAbstand + FRahmenBreite;
    TGPRectF Board = R;
    if (FTafelLinien) {
        const float hl = FTLDicke / 2.0f;
        Board = TGPRectF{R.X + hl, R.Y + hl, R.Width - FTLDicke, R.Height - FTLDicke};
        t += hl;
    }
    return TGPRectF{Board.X + t, Board.Y + t, Board.Width - 2.0f * t, Board.Height - 2.0f * t};
}

// The text area painting would lay the text out in at the field's current size. The paths are
// left built for that size, as sizing leaves them; painting builds them anew.
TGPRectF TFeldForm::EditTextRect()
{
    const TGPRectF Box = EditBox();
    if (FFormType == ftErhTafel || FFormType == ftVertTafel) {
        TGPRectF Inner = Box;
        if (FDoOuterFill)
            FOuterFill->UpdateFillRect(Inner);
        return TafelTextRect(Inner);
    }
    std::lock_guard Guard(FLock);
    const TGPRectF PaintedRect = FTextRect;
    const TGPPointF PaintedCenter = FTxtRotCenter;
    const float PaintedRotate = FTxtRotate;
    BuildPathsUnlocked(Box);
    TGPRectF R = FTextRect;
    if (FFormType != ftDiagStreifen)
        FInnerPath->GetBounds(R);
    FTextRect = PaintedRect;
    FTxtRotCenter = PaintedCenter;
    FTxtRotate = PaintedRotate;
    return R;
}

void TFeldForm::DrawFocusRect(bool Scaling)
{
    if (!IsSelectedWithGroup())
        return;
    TFeldTextBasis::DrawFocusRect(Scaling);
    // In window units, as the field base's outline.
    const TGPRectF O = FWinRect;
    std::lock_guard Guard(FLock);
    if (Scaling) {
        const TGPRectF Centred{-O.Width / 2.0f, -O.Height / 2.0f, O.Width, O.Height};
        FTextAbstand = LineWidth() + FAbstand;
        FTxtRotate = 0.0f;
        ResetAllPaths();
        const TGPRectF R = FDoOuterFill ? FOuterFill->GetFillRect(Centred) : Centred;
        (this->*BuilderOf(FFormType))(Centred, R);
    }
    TGPGraphicsPath Outline(FOuterPath.get());
    Outline.RotateAt(-FAngle, TGPPointF{0.0f, 0.0f});
    const TGPPointF c = GpRectFCenter(O);
    Outline.Translate(c.X, c.Y);
    DrawXorPath(&Outline);
}
