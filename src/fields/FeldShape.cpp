#include "FeldShape.h"

#include "EditState.h"
#include "FeldPaintGuard.h"
#include "Felder.h"
#include "Filer.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "GPTextStuff.h"
#include "GdiPExtPolygon.h"
#include "GdiPExtPolygons.h"
#include "GraphicsStateGuard.h"
#include "LineStuff.h"
#include "LoadVersions.h"
#include "SchriftInfo.h"
#include "TextInfo.h"
#include "GdiPStuffGeometry.h"

namespace {

constexpr float NewShapeLineWidth = 3.0f;
constexpr ARGB Koralle = 0xFFFF7F50;
constexpr ARGB RosigBraun = 0xFFBC8F8F;
constexpr ARGB Violett = 0xFFEE82EE;
constexpr ARGB Distel = 0xFFD8BFD8;
constexpr ARGB Blau = 0xFF0000FF;

TGPPointF Mid(const TGPRectF &R)
{
    return TGPPointF{R.X + R.Width / 2.0f, R.Y + R.Height / 2.0f};
}

bool HasPoints(TGPGraphicsPath *Path)
{
    return Path && Path->GetPointCount() > 0;
}

} // namespace

TFeldShape::TFeldShape(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldTextBasis(Bereich, Preview, PosX, PosY)
{
    SetFeldType(ftShape);
    FCanRotate = true;
    FDoOuterFill = true;
    FOuterFill = std::make_unique<TLineInfo>(bfColor1, Koralle, RosigBraun, NewShapeLineWidth);
    FInnerFill->Reset(bfHorz, Violett, Distel, true);
    MakeOwnParts();
    ConnectPainter();
}

TFeldShape::TFeldShape(const TFeldShape *Source) : TFeldTextBasis(Source)
{
    MakeOwnParts();
    AssignShape(Source);
    ConnectPainter();
}

TFeldShape::~TFeldShape() = default;

std::unique_ptr<TFeldShape> TFeldShape::CreateClone(const TFeldShape *Source)
{
    return std::unique_ptr<TFeldShape>(new TFeldShape(Source));
}

std::unique_ptr<TFeldShape> TFeldShape::CreateCopy(const TFeldShape *Source, float OffsetX, float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    return Feld;
}

void TFeldShape::MakeOwnParts()
{
    FOFPolygons = std::make_unique<TGPExtPolygons>(esfFahne1);
    FIFPolygons = std::make_unique<TGPExtPolygons>(esfEllipse);
    FIFOuterFill = std::make_unique<TLineInfo>(bfColor1, 0xFFBFBF00, 0xFF808000, 1.0f);
    FIFInnerFill = std::make_unique<TFillInfo>(bfToOuter, 0xFF8A2BE2, 0xFF6495ED, true, frtNone);
    FOuterPath = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    FFormPath = std::make_unique<TGPGraphicsPath>(FillModeWinding);
    FInnerPath = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
}

// Every field has its own painter: a clone painted on another thread never reaches its source.
void TFeldShape::ConnectPainter()
{
    FSchriftInfo->SetDoPaintFlaeche([this](TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle) {
        PaintShapeFlaeche(*Graphics, OutRect, Angle);
    });
}

void TFeldShape::AssignShape(const TFeldShape *Source)
{
    if (!Source || Source == this)
        return;
    FOFPolygons->Copy(*Source->FOFPolygons);
    FIFPolygons->Copy(*Source->FIFPolygons);
    FUseInnerForm = Source->FUseInnerForm;
    FIFDoOuterFill = Source->FIFDoOuterFill;
    FIFOuterFill->Copy(*Source->FIFOuterFill);
    FIFInnerFill->Copy(Source->FIFInnerFill.get());
    ResetPaths();
}

void TFeldShape::CopyValues(const TFeldBasis *Source)
{
    TFeldTextBasis::CopyValues(Source);
    if (const auto *Shape = dynamic_cast<const TFeldShape *>(Source))
        AssignShape(Shape);
}

TGPExtShapeForm TFeldShape::OuterForm() const
{
    return FOFPolygons->ClipForm();
}

void TFeldShape::SetOuterForm(TGPExtShapeForm Value)
{
    if (Value == FOFPolygons->ClipForm())
        return;
    FOFPolygons->Clear();
    FOFPolygons->Add(Value);
    if (FOFPolygons->StandardTR())
        FOFPolygons->TextRectStandard();
    ResetTextChars();
}

TGPExtShapeForm TFeldShape::InnerForm() const
{
    return FIFPolygons->ClipForm();
}

void TFeldShape::SetInnerForm(TGPExtShapeForm Value)
{
    if (Value == FIFPolygons->ClipForm())
        return;
    FIFPolygons->Clear();
    FIFPolygons->Add(Value);
    FInnerPath->Reset();
}

void TFeldShape::ResetPaths()
{
    FOuterPath->Reset();
    FInnerPath->Reset();
}

void TFeldShape::UpdateUsedResources()
{
    TFeldTextBasis::UpdateUsedResources();
    if (FUseInnerForm)
        FIFInnerFill->UpdateUsedStruktur();
}

void TFeldShape::RemoveImagePathInfos()
{
    TFeldTextBasis::RemoveImagePathInfos();
    FIFInnerFill->RemoveImagePathInfos();
}

bool TFeldShape::DrawsFlaeche() const
{
    return false;
}

bool TFeldShape::CanEditTextRect() const
{
    return FTextInfo->CanEditTextRect();
}

float TFeldShape::LineWidth() const
{
    return FDoOuterFill ? FOuterFill->LineWidth() : 0.0f;
}

// ---- Record ----

void TFeldShape::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(FeldTypeID(ftShape));
    TFeldTextBasis::_Write(Writer);
    FOFPolygons->Write(Writer);
    Writer.WriteBoolean(FUseInnerForm);
    FIFPolygons->Write(Writer);
    Writer.WriteBoolean(FIFDoOuterFill);
    FIFOuterFill->Write(Writer);
    FIFInnerFill->Write(Writer);
}

void TFeldShape::_Read(TReader &Reader)
{
    TFeldTextBasis::_Read(Reader);
    FOFPolygons->Read(Reader, LoadSubVersion);
    FUseInnerForm = Reader.ReadBoolean();
    FIFPolygons->Read(Reader, LoadSubVersion);
    FIFDoOuterFill = Reader.ReadBoolean();
    FIFOuterFill->Read(Reader);
    FIFInnerFill->Read(Reader);
    ResetPaths();
}

void TFeldShape::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
}

// ---- Painting ----

void TFeldShape::Paint(TMyGraphics &Graphics)
{
    TFeldPaintGuard Frame(*this, Graphics);
    PaintCommon(Graphics);
    if (ShowsOutline()) {
        PaintFeldName(Graphics, FRelRect, GetTypName());
        return;
    }
    const bool HasText = !TrimText(GetText(0, false)).isEmpty();
    if ((IsSelectedWithGroup() && !FShowBitmap) || OutputMode || HasText)
        PaintShapeContent(Graphics, FRelRect);
    else
        PaintShowBitmap(Graphics);
}

void TFeldShape::PaintOnBitmap(TMyGraphics &Graphics)
{
    TFeldTextBasis::PaintOnBitmap(Graphics);
    PaintShapeContent(Graphics, FRelRect);
}

void TFeldShape::PaintSchatten(TMyGraphics &Graphics)
{
    if (FSchatten->SchattenArt() == saKeine)
        return;
    FOFPolygons->GetPath(FOuterPath.get(), FRelRect);
    FSchatten->Paint(&Graphics, FOuterPath.get(), FAngle);
}

void TFeldShape::PaintShapeContent(TMyGraphics &Graphics, const TGPRectF &R)
{
    TGraphicsStateGuard State(Graphics);
    // The masked shape is painted around the glyphs with its margin and outline, so it starts
    // from the clip the field was given, not from the text area.
    TGPRegion Ground;
    Graphics.GetClip(&Ground);
    const float lw = LineWidth();
    FTextAbstand = lw + FAbstand;
    if (FAngle != 0.0f)
        Graphics.RotateTransform(-FAngle, MatrixOrderPrepend);
    FInnerRect = DeflateGpRectF(R, lw / 2.0f, lw / 2.0f);
    FOFPolygons->GetPath(FFormPath.get(), FInnerRect);
    FFormPath->SetFillMode(FillModeWinding);
    FOuterPath->Reset();
    FInnerPath->Reset();
    if (lw <= 0.0f)
        FOuterPath->AddPath(FFormPath.get(), false);
    else
        FOFPolygons->GetOuterPath(FFormPath.get(), FOuterPath.get(), FInnerRect, lw);
    if (FTextAbstand <= 0.0f)
        FInnerPath->AddPath(FFormPath.get(), false);
    else
        FOFPolygons->GetInnerPath(FFormPath.get(), FInnerPath.get(), FInnerRect, FTextAbstand);

    // With the mask the font effects paint the shape, the glyphs cut out of it.
    const bool Mask = FSchriftInfo->TextFuellung() == tfMaske;
    if (!Mask)
        PaintShapeFlaeche(Graphics, R, 0.0f);
    FTextRect = TextRectIn(R);
    BuildTextChars(Graphics, FInnerPath.get());
    if (!HasPoints(FTextPath.get())) {
        // Nothing to cut out: the masked shape is painted as the others are, before the outer
        // clip, which would take its inner outlines and smoothed edge.
        if (Mask)
            PaintShapeFlaeche(Graphics, R, 0.0f);
        return;
    }
    Graphics.SetClip(FOuterPath.get(), CombineModeIntersect);
    Graphics.SetClip(FInnerPath.get(), CombineModeIntersect);
    if (FAngle != 0.0f)
        Graphics.RotateTransform(FAngle, MatrixOrderPrepend);
    TGPGraphicsPath Deformed;
    TGPGraphicsPath *Glyphs = FTextPath.get();
    if (FTextInfo->TextRichtung() == trDeformiert && FOFPolygons->CanDeform() &&
        FOFPolygons->DeformPath(R, FTextPath.get(), &Deformed))
        Glyphs = &Deformed;
    // Colour 0 lets the font's own colour through.
    FSchriftInfo->PaintTextChars(&Graphics, FCharPaths.get(), *Glyphs, FTextBounds, R, FTextRect, *TextFont(),
                                 *FTextInfo, FAngle, 0.0f, TGPPointF{0.0f, 0.0f}, 0, Ground);
}

TGPRectF TFeldShape::TextRectIn(const TGPRectF &R) const
{
    const TGPRectF I = FDoOuterFill ? FOuterFill->GetInnerRect(R) : R;
    return DeflateGpRectF(FOFPolygons->GetTextRect(I), FAbstand, FAbstand);
}

TGPRectF TFeldShape::EditTextRect()
{
    return TextRectIn(EditBox());
}

// The clips narrow the caller's, which may hold the glyphs cut out by the font effects.
void TFeldShape::PaintShapeFlaeche(TMyGraphics &Graphics, const TGPRectF &R, float Angle)
{
    TGraphicsStateGuard State(Graphics);
    if (Angle != 0.0f)
        Graphics.RotateTransform(-Angle, MatrixOrderPrepend);
    if (FDoOuterFill) {
        if (FInnerFill->DoFill()) {
            TGraphicsStateGuard FillState(Graphics);
            Graphics.SetClip(FOuterPath.get(), CombineModeIntersect);
            FInnerFill->FillPath(&Graphics, FInnerRect, FFormPath.get(), FOuterFill->LineWidth(),
                                 FOuterFill->LineAlignment());
        }
        TGraphicsStateGuard LineState(Graphics);
        FOuterFill->DrawPath(&Graphics, FFormPath.get());
    } else if (FInnerFill->DoFill()) {
        TGraphicsStateGuard FillState(Graphics);
        Graphics.SetClip(FOuterPath.get(), CombineModeIntersect);
        FInnerFill->FillPath(&Graphics, R, FOuterPath.get());
    }
}

// ---- Editing ----

void TFeldShape::DrawFocusRect(bool Scaling)
{
    if (!IsSelectedWithGroup())
        return;
    TFeldTextBasis::DrawFocusRect(Scaling);
    // In window units, as the field base's outline.
    TGPGraphicsPath Outline;
    FOFPolygons->GetPath(
        &Outline, TGPRectF{-FWinRect.Width / 2.0f, -FWinRect.Height / 2.0f, FWinRect.Width, FWinRect.Height});
    Outline.RotateAt(-FAngle, TGPPointF{0.0f, 0.0f});
    const TGPPointF c = Mid(FWinRect);
    Outline.Translate(c.X, c.Y);
    DrawXorPath(&Outline);
}

void TFeldShape::DrawEditTextRect(TMyGraphics &Graphics, float, bool ShowText)
{
    TFeldPaintGuard Frame(*this, Graphics);
    const TGPRectF I = FDoOuterFill ? FOuterFill->GetInnerRect(FRelRect) : FRelRect;
    const QString Txt = GetText(0, false);
    if (ShowText && !TrimText(Txt).isEmpty()) {
        TGraphicsStateGuard State(Graphics);
        FTextRect = TextRectIn(FRelRect);
        if (FAngle != 0.0f)
            Graphics.RotateTransform(-FAngle, MatrixOrderPrepend);
        Graphics.IntersectClip(FTextRect);
        if (FAngle != 0.0f)
            Graphics.RotateTransform(FAngle, MatrixOrderPrepend);
        TGPGraphicsPath Path;
        TGPRectF Bounds{};
        FSchriftInfo->CreateTextChars(&Graphics, Txt, FTextRect, *TextFont(), *FTextInfo, FAngle, Path,
                                      Mid(FRelRect), FTxtRotCenter, Bounds);
        TGPSolidBrush Brush(Blau);
        Graphics.FillPath(&Brush, &Path);
    }
    TGraphicsStateGuard State(Graphics);
    if (FAngle != 0.0f)
        Graphics.RotateTransform(-FAngle, MatrixOrderPrepend);
    Graphics.DrawRectangle(TextPathPen(), I);
    FOFPolygons->DrawEditTextRect(&Graphics, I);
}

bool TFeldShape::EditTextRectMouseDown(const TGPPointF &MousePos)
{
    const TGPPointF P = UnrotatePoint(MousePos);
    return FOFPolygons->EditTextRectMouseDown(P.X, P.Y);
}

TCursor TFeldShape::EditTextRectMouseMove(const TGPPointF &MousePos)
{
    const TGPPointF P = UnrotatePoint(MousePos);
    return FOFPolygons->EditTextRectMouseMove(P.X, P.Y);
}

void TFeldShape::EditTextRectLineMove(const TGPPointF &MousePos)
{
    const TGPPointF P = UnrotatePoint(MousePos);
    FOFPolygons->EditTextRectLineMove(P.X, P.Y, FDoOuterFill ? FOuterFill->GetInnerRect(FRelRect) : FRelRect);
    // The glyphs follow the moved edge.
    ResetTextChars();
    if (FPreview)
        FPreview->Invalidate();
}

void RegisterFeldShape()
{
    TFeldKind Kind;
    Kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldShape>(nullptr, Preview, 0.0f, 0.0f);
    };
    Kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        const auto *Shape = dynamic_cast<const TFeldShape *>(Source);
        return Shape ? TFeldShape::CreateClone(Shape) : nullptr;
    };
    Kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        const auto *Shape = dynamic_cast<const TFeldShape *>(Source);
        return Shape ? TFeldShape::CreateCopy(Shape, DeltaX, DeltaY) : nullptr;
    };
    RegisterFeldKind(ftShape, std::move(Kind));
}
