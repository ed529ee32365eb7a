/*
 * Draws, stores and copies a rectangular field built from an inner fill and an outline that can be
 * switched off. Paint goes either straight to PaintFlaeche or to a stored bitmap, and
 * PaintOnBitmap ends in the same PaintFlaeche, so both share one drawing routine. _Write and the
 * newest branch of ReadFlaeche must keep the same order of values, while the older branches
 * rebuild the same state from earlier layouts. Loading or setting a new image fill drops the show
 * bitmap, which would otherwise keep the old look.
 */
#include "FeldFlaeche.h"

#include "EditState.h"
#include "FeldPaintGuard.h"
#include "Felder.h"
#include "Filer.h"
#include "FillTypes.h"
#include "Fuellungen.h"
#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "LineStuff.h"
#include "LoadVersions.h"

#include <cmath>

namespace {

constexpr ARGB Blau = 0xFF0000FF;
constexpr ARGB Cyan = 0xFF00FFFF;
constexpr float OuterLineWidth = 5.0f;

} // namespace

void PaintFeldName(TMyGraphics &Graphics, const TGPRectF &Rect, const QString &Name)
{
    Graphics.DrawString(Name, FeldNameFont(), Rect, FeldNameFormat(), FeldNameBrush());
}

TFeldFlaeche::TFeldFlaeche(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldFlaeche(Bereich, Preview, PosX, PosY, true)
{
}

TFeldFlaeche::TFeldFlaeche(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY, bool FillOn)
    : TFeldBasis(Bereich, Preview, PosX, PosY),
      FOuterFill(std::make_unique<TLineInfo>(bfVert, Cyan, Blau, OuterLineWidth)),
      FInnerFill(std::make_unique<TFillInfo>(bfVert, Blau, Cyan, FillOn, frtNone))
{
    SetFeldType(ftFlaeche);
    FDoOuterFill = false;
    FCanRotate = true;
}

// The line and the fill are created empty first because AssignFlaeche copies into existing objects
// and would dereference null without them.
TFeldFlaeche::TFeldFlaeche(const TFeldFlaeche *Source)
    : FOuterFill(std::make_unique<TLineInfo>()), FInnerFill(std::make_unique<TFillInfo>(false, frtNone))
{
    AssignBasis(Source);
    SetFeldType(Source->FeldType());
    UpdateWinRect();
    // The sine and cosine are derived from FRotate, so they can be computed only after AssignBasis
    // has brought the angle over.
    FSin = std::sin(FRotate);
    FCos = std::cos(FRotate);
    AssignFlaeche(Source);
}

TFeldFlaeche::~TFeldFlaeche() = default;

std::unique_ptr<TFeldFlaeche> TFeldFlaeche::CreateClone(const TFeldFlaeche *Source)
{
    return std::unique_ptr<TFeldFlaeche>(new TFeldFlaeche(Source));
}

std::unique_ptr<TFeldFlaeche> TFeldFlaeche::CreateCopy(const TFeldFlaeche *Source, float OffsetX,
                                                       float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    return Feld;
}

void TFeldFlaeche::AssignFlaeche(const TFeldFlaeche *Source)
{
    if (!Source || Source == this)
        return;
    FDoOuterFill = Source->FDoOuterFill;
    FOuterFill->Copy(*Source->FOuterFill);
    FInnerFill->Copy(Source->FInnerFill.get());
}

TGPRectF TFeldFlaeche::GetInnerRect() const
{
    TGPRectF R = OrgRect();
    ShrinkToInner(R);
    return R;
}

bool TFeldFlaeche::ShowsOutline()
{
    return OutlineView && !OutputMode;
}

void TFeldFlaeche::ShrinkToInner(TGPRectF &Rect) const
{
    // With the outline off, Rect stays as it is and GetInnerRect equals OrgRect.
    if (FDoOuterFill)
        FOuterFill->UpdateInnerRect(Rect);
}

void TFeldFlaeche::PaintSchatten(TMyGraphics &Graphics)
{
    if (FSchatten->SchattenArt() == saKeine)
        return;
    TGPGraphicsPath Path;
    Path.AddRectangle(FRelRect);
    FSchatten->Paint(&Graphics, &Path, FAngle);
}

void TFeldFlaeche::_Write(TWriter &Writer) const
{
    // The type ID goes out here for the plain kind alone; an object with another FFeldType gets no
    // ID from this method.
    if (FFeldType == ftFlaeche)
        Writer.WriteInteger(FeldTypeID(ftFlaeche));
    TFeldBasis::_Write(Writer);
    Writer.WriteBoolean(FDoOuterFill);
    Writer.WriteBoolean(FInnerFill->DoFill());
    FOuterFill->Write(Writer);
    FInnerFill->Write(Writer);
}

void TFeldFlaeche::_Read(TReader &Reader)
{
    TFeldBasis::_Read(Reader);
    ReadFlaeche(Reader);
}

void TFeldFlaeche::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
}

// Picks the layout by LoadSubVersion: 13 and up reads what _Write produces, below 3 is the oldest
// form, and 3 to 12 falls to the last branch.
void TFeldFlaeche::ReadFlaeche(TReader &Reader)
{
    bool DoFill;
    if (LoadSubVersion >= 13) {
        FDoOuterFill = Reader.ReadBoolean();
        DoFill = Reader.ReadBoolean();
        FOuterFill->Read(Reader);
        FInnerFill->Read(Reader);
    } else if (LoadSubVersion < 3) {
        FDoOuterFill = Reader.ReadBoolean();
        // The oldest layout keeps the line width as an integer in front of the line record, so it
        // must be read before ReadV2.
        FOuterFill->SetLineWidth(static_cast<float>(Reader.ReadInteger()));
        FOuterFill->ReadV2(Reader);
        DoFill = Reader.ReadBoolean();
        FInnerFill->ReadV2(Reader);
    } else {
        FOuterFill->ReadV12(Reader);
        // This layout has no switch of its own for the outline; it counts as on when the line has
        // a fill and that fill is switched on.
        FDoOuterFill = FOuterFill->FillLine() && FOuterFill->FillLine()->DoFill();
        FInnerFill->ReadV12(Reader);
        DoFill = FInnerFill->FillBG() != EmptyFill();
    }
    // Set after the fill's own record, which may bring a switch of its own.
    FInnerFill->SetDoFill(DoFill);
    FreeShowBitmap();
}

void TFeldFlaeche::CopyValues(const TFeldBasis *Source)
{
    TFeldBasis::CopyValues(Source);
    // A source of another kind passes on its base values only, and the line and fill here stay
    // unchanged.
    if (const auto *Flaeche = dynamic_cast<const TFeldFlaeche *>(Source))
        AssignFlaeche(Flaeche);
}

bool TFeldFlaeche::HasFilling() const
{
    return FInnerFill->DoFill();
}

void TFeldFlaeche::NewFilling(const QString &Filename)
{
    FInnerFill->ChangeBGToImage(Filename);
    FInnerFill->SetDoFill(true);
    FreeShowBitmap();
}

void TFeldFlaeche::RemoveImagePathInfos()
{
    FInnerFill->RemoveImagePathInfos();
}

void TFeldFlaeche::UpdateUsedResources()
{
    FInnerFill->UpdateUsedStruktur();
}

bool TFeldFlaeche::DrawsFlaeche() const
{
    return true;
}

void TFeldFlaeche::Paint(TMyGraphics &Graphics)
{
    TFeldPaintGuard Frame(*this, Graphics);
    PaintCommon(Graphics);
    if (ShowsOutline()) {
        // In the placeholder view the two text kinds get no name from here.
        if (FFeldType != ftText && FFeldType != ftMengenText)
            PaintFeldName(Graphics, FRelRect, GetTypName());
    } else if (DrawsFlaeche()) {
        // The direct path serves output, and also a selected field that has no show bitmap yet;
        // other cases go through PaintShowBitmap.
        if ((IsSelectedWithGroup() && !FShowBitmap) || OutputMode)
            PaintFlaeche(Graphics, FRelRect, FAngle);
        else
            PaintShowBitmap(Graphics);
    }
}

void TFeldFlaeche::PaintOnBitmap(TMyGraphics &Graphics)
{
    TFeldBasis::PaintOnBitmap(Graphics);
    if (DrawsFlaeche())
        PaintFlaeche(Graphics, FRelRect, FAngle);
}

// Paints the fill first and the outline over it. Each part saves the graphics state by a guard, so
// the clip and rotation set for the fill do not reach the outline or the caller.
void TFeldFlaeche::PaintFlaeche(TMyGraphics &Graphics, const TGPRectF &OutRect, float Angle)
{
    TGPRectF F = OutRect;
    if (FDoOuterFill)
        FOuterFill->UpdateFillRect(F);
    if (FInnerFill->DoFill()) {
        TGraphicsStateGuard Guard(&Graphics);
        if (Angle == 0.0f) {
            Graphics.SetClip(F, CombineModeIntersect);
        } else {
            Graphics.RotateTransform(-Angle);
            // The clip is set while the graphics are turned, so it keeps the turned shape even
            // after the rotation is taken back below.
            Graphics.SetClip(F, CombineModeIntersect);
            if (!FRotFilling) {
                // The fill stays upright inside the turned rectangle.
                Graphics.RotateTransform(Angle);
                // F becomes the upright box around the turned clip, as far as it is visible. A 100
                // by 50 rectangle turned by 90 degrees gives 50 by 100, and the old F would leave
                // parts of it unfilled.
                Graphics.GetVisibleClipBounds(F);
            }
        }
        FInnerFill->Fill(&Graphics, F, false);
    }
    if (FDoOuterFill) {
        TGPGraphicsPath Path;
        Path.AddRectangle(FOuterFill->GetLineRect(OutRect));
        TGraphicsStateGuard Guard(&Graphics);
        if (Angle != 0.0f) {
            // Turning the graphics turns the line's colouring with the shape; turning only the
            // path moves the corners and leaves the colouring upright. Both give the same outline
            // as long as OutRect is centred on the origin.
            if (FRotFilling)
                Graphics.RotateTransform(-Angle);
            else
                Path.RotateAt(-Angle,
                              TGPPointF{OutRect.X + OutRect.Width / 2.0f, OutRect.Y + OutRect.Height / 2.0f});
        }
        FOuterFill->DrawPath(&Graphics, &Path);
    }
}

void RegisterFeldFlaeche()
{
    TFeldKind Kind;
    Kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldFlaeche>(nullptr, Preview, 0.0f, 0.0f);
    };
    Kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        const auto *Flaeche = dynamic_cast<const TFeldFlaeche *>(Source);
        // A source that is not a TFeldFlaeche yields null instead of a half-filled field.
        return Flaeche ? TFeldFlaeche::CreateClone(Flaeche) : nullptr;
    };
    Kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        const auto *Flaeche = dynamic_cast<const TFeldFlaeche *>(Source);
        return Flaeche ? TFeldFlaeche::CreateCopy(Flaeche, DeltaX, DeltaY) : nullptr;
    };
    RegisterFeldKind(ftFlaeche, std::move(Kind));
}
