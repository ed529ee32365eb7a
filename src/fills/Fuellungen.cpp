/*
 * Holds the parts of one composite fill, paints them and stores them as a record. Painting,
 * writing and copying use background, element fill, pattern and structure without a null check, so
 * Init and the setters put an empty object in place of null. Both FillPath forms set up a clip and
 * a rectangle and then leave the painting to Fill. Write and Read must handle the same fields in
 * the same order, with the DoFill flag placed by the read type.
 */
#include "Fuellungen.h"

#include "Filer.h"
#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "LineStuff.h"
#include "PatternCircles.h"
#include "PatternFlower.h"
#include "PatternKonfetti.h"
#include "PatternQuadrate.h"
#include "PatternRauten.h"
#include "PatternRays.h"
#include "PatternShapes.h"
#include "PatternStar.h"
#include "PatternStripes.h"
#include "PatternTartan.h"
#include "PatternTexture.h"
#include "PatternThreads.h"
#include "PatternTiles.h"
#include "PatternVichy.h"
#include "PatternXmasStar.h"
#include "StrukturMuster.h"

namespace {

TFillPtr NoFill()
{
    return TFillPtr(EmptyFill());
}

// A held fill of the same kind takes the paint; any other is replaced by a copy.
template <class Kind> void ChangeFillTo(TFillPtr &Target, const Kind &NewFill)
{
    // Copying into the held object keeps pointers got from FillBG() or FillPF() usable; after a
    // replacement they no longer point to the held fill.
    if (auto *same = dynamic_cast<Kind *>(Target.get()))
        same->Copy(NewFill);
    else
        Target = NewFill.Clone();
}

void ChangeFillTo(TFillPtr &Target, TFillPtr NewFill)
{
    // Null turns into the empty fill here, which lets Fill and Write dereference the member
    // unchecked.
    if (!NewFill)
        NewFill = NoFill();
    if (NewFill.get() == Target.get()) {
        // Already ours: the second owner must not free it.
        (void)NewFill.release();
        return;
    }
    Target = std::move(NewFill);
}

// Without a library (a tool that reads layouts without starting it) the reference is skipped.
TStruktur *ReadStructure(TReader &Reader)
{
    if (TStrukturen *library = StructureLibrary())
        return library->GetItem(Reader);
    // Both values of the reference must still be consumed: with frtReadLast the DoFill flag comes
    // right after them and would otherwise be read from the wrong place.
    Reader.ReadInt64();
    Reader.ReadInteger();
    return StrukturNone();
}

void SetSolidColor(TFillPtr &Target, ARGB Color)
{
    if (auto *blend = dynamic_cast<TFillBlending *>(Target.get()))
        blend->SetSolidColor(Color);
    else
        Target = TFillPtr(new TFillBlending(Color));
}

} // namespace

// ---- Construction ----

void TFillInfo::Init(bool Fill, TFillReadType ReadType)
{
    // Reset and Copy(nullptr) run this on a live object too, so fill and pattern pointers fetched
    // before are stale afterwards.
    FFillBG = NoFill();
    FFillPF = NoFill();
    FPattern = PatternNonePtr();
    FDrawStructure = false;
    FStructure = StrukturNone();
    FDoFill = Fill;
    FDoFillRead = ReadType;
}

TFillInfo::TFillInfo(bool Fill, TFillReadType ReadType)
{
    Init(Fill, ReadType);
}

TFillInfo::TFillInfo(TReader &Reader, TFillReadType ReadType)
{
    // With frtNone the record holds no flag, so the fill stays off until the owner calls
    // SetDoFill.
    Init(false, ReadType);
    Read(Reader, ReadType);
}

// Sets the members directly instead of through Init, so a new field has to be added here as well
// as in Init and Copy.
TFillInfo::TFillInfo(const TFillInfo &Source)
    : FFillBG(Source.FFillBG->Clone()), FFillPF(Source.FFillPF->Clone()), FPattern(Source.FPattern->Clone()),
      FDrawStructure(Source.FDrawStructure), FStructure(Source.FStructure), FDoFill(Source.FDoFill),
      FDoFillRead(Source.FDoFillRead)
{
}

TFillInfo::TFillInfo(const TBildBasis &Bild, bool Fill, TFillReadType ReadType)
{
    // Init has to come first: it installs an empty background and would discard the image fill if
    // it ran later. The constructors below and the Reset forms with colours keep the same order.
    Init(Fill, ReadType);
    FFillBG = TFillPtr(new TFillImage(Bild));
}

TFillInfo::TFillInfo(const TColorInfo &ColorInfo, bool Fill, TFillReadType ReadType)
{
    Init(Fill, ReadType);
    FFillBG = TFillPtr(new TFillBlending(ColorInfo));
}

TFillInfo::TFillInfo(const QString &MusterName, bool Fill, TFillReadType ReadType)
{
    Init(Fill, ReadType);
    FFillBG = TFillPtr(new TFillTexture(MusterName));
}

TFillInfo::TFillInfo(const THatchInfo &HatchInfo, bool Fill, TFillReadType ReadType)
{
    Init(Fill, ReadType);
    FFillBG = TFillPtr(new TFillHatch(HatchInfo));
}

TFillInfo::TFillInfo(ARGB Color, bool Fill, TFillReadType ReadType)
{
    Init(Fill, ReadType);
    FFillBG = TFillPtr(new TFillBlending(bfColor1, Color, Color));
}

TFillInfo::TFillInfo(TBlendFillType FillType, ARGB Color1, ARGB Color2, bool Fill, TFillReadType ReadType)
{
    Init(Fill, ReadType);
    FFillBG = TFillPtr(new TFillBlending(FillType, Color1, Color2));
}

TFillInfo::TFillInfo(int32_t Style, ARGB ForeColor, ARGB BackColor, bool Fill, TFillReadType ReadType)
{
    Init(Fill, ReadType);
    FFillBG = TFillPtr(new TFillHatch(Style, ForeColor, BackColor));
}

// Fills and pattern go with their smart pointers; the structure belongs to the library and is left
// alone.
TFillInfo::~TFillInfo() = default;

std::unique_ptr<TFillInfo> TFillInfo::Clone() const
{
    return std::make_unique<TFillInfo>(*this);
}

void TFillInfo::Copy(const TFillInfo *Source)
{
    if (Source == this)
        return;
    if (!Source) {
        Init(false, frtReadFirst);
        return;
    }
    SetFillBG(Source->FFillBG->Clone());
    SetFillPF(Source->FFillPF->Clone());
    FPattern = Source->FPattern->Clone();
    FDrawStructure = Source->FDrawStructure;
    FStructure = Source->FStructure;
    FDoFill = Source->FDoFill;
    // The read type comes along, so the record layout changes too: a frtReadFirst fill that copies
    // a frtReadLast one writes its flag at the end from then on.
    FDoFillRead = Source->FDoFillRead;
}

// ---- Sub-objects ----

void TFillInfo::SetFillBG(TFillPtr Value)
{
    ChangeFillTo(FFillBG, std::move(Value));
}

void TFillInfo::SetFillPF(TFillPtr Value)
{
    ChangeFillTo(FFillPF, std::move(Value));
}

void TFillInfo::SetPattern(const TPatternBasic *Value)
{
    if (!Value)
        Value = PatternNone();
    // Setting the held pattern again keeps the object, and with it pointers from Pattern(),
    // instead of swapping in a clone.
    if (Value == FPattern.get())
        return;
    FPattern = Value->Clone();
}

void TFillInfo::SetStructure(TStruktur *Value)
{
    FStructure = Value ? Value : StrukturNone();
}

bool TFillInfo::CanPatternFill() const
{
    // Tells only whether the pattern accepts an element fill; Fill also wants one that is not
    // ftNone before it hands it over.
    return FPattern->CanPatternFill();
}

void TFillInfo::ChangeBGTo(TFillPtr NewFill)
{
    SetFillBG(std::move(NewFill));
}

void TFillInfo::ChangeBGTo(const TFillImage &NewFill)
{
    ChangeFillTo(FFillBG, NewFill);
}

void TFillInfo::ChangeBGTo(const TFillBlending &NewFill)
{
    ChangeFillTo(FFillBG, NewFill);
}

void TFillInfo::ChangeBGTo(const TFillTexture &NewFill)
{
    ChangeFillTo(FFillBG, NewFill);
}

void TFillInfo::ChangeBGTo(const TFillHatch &NewFill)
{
    ChangeFillTo(FFillBG, NewFill);
}

void TFillInfo::ChangeBGTo(TBlendFillType FillType, ARGB Color1, ARGB Color2)
{
    // The temporary ends with this statement, which is fine because ChangeFillTo copies or clones
    // it and keeps no reference.
    ChangeFillTo(FFillBG, TFillBlending(FillType, Color1, Color2));
}

void TFillInfo::ChangeBGToImage(const QString &Filename)
{
    if (auto *image = dynamic_cast<TFillImage *>(FFillBG.get()))
        image->LoadFromFile(Filename);
    else
        FFillBG = TFillPtr(new TFillImage(Filename));
}

void TFillInfo::ChangePFTo(TFillPtr NewFill)
{
    SetFillPF(std::move(NewFill));
}

void TFillInfo::ChangePFTo(const TFillImage &NewFill)
{
    ChangeFillTo(FFillPF, NewFill);
}

void TFillInfo::ChangePFTo(const TFillBlending &NewFill)
{
    ChangeFillTo(FFillPF, NewFill);
}

void TFillInfo::ChangePFTo(const TFillTexture &NewFill)
{
    ChangeFillTo(FFillPF, NewFill);
}

void TFillInfo::ChangePFTo(const TFillHatch &NewFill)
{
    ChangeFillTo(FFillPF, NewFill);
}

void TFillInfo::SetBGColor(ARGB Color)
{
    SetSolidColor(FFillBG, Color);
}

void TFillInfo::SetPFColor(ARGB Color)
{
    SetSolidColor(FFillPF, Color);
}

void TFillInfo::Reset(bool Fill)
{
    // Passing the current read type back in keeps the owner's record format; only the contents are
    // reset.
    Init(Fill, FDoFillRead);
}

void TFillInfo::Reset(ARGB Color, bool Fill)
{
    Init(Fill, FDoFillRead);
    FFillBG = TFillPtr(new TFillBlending(bfColor1, Color, Color));
}

void TFillInfo::Reset(TBlendFillType FillType, ARGB Color1, ARGB Color2, bool Fill)
{
    Init(Fill, FDoFillRead);
    FFillBG = TFillPtr(new TFillBlending(FillType, Color1, Color2));
}

void TFillInfo::Reset(int32_t Style, ARGB ForeColor, ARGB BackColor, bool Fill)
{
    Init(Fill, FDoFillRead);
    FFillBG = TFillPtr(new TFillHatch(Style, ForeColor, BackColor));
}

void TFillInfo::RemoveImagePathInfos()
{
    FFillBG->RemoveImagePathInfos();
    FFillPF->RemoveImagePathInfos();
}

// Both flags are tested because Fill draws the structure only when both are on. The mark is only
// set here, never cleared.
void TFillInfo::UpdateUsedStruktur()
{
    // The shared empty structure is never embedded, so it is left alone.
    if (FDoFill && FDrawStructure && FStructure != StrukturNone())
        FStructure->SetUsed(true);
}

// ---- Painting ----

void TFillInfo::Fill(TMyGraphics *Graphics, const TGPRectF &FillRect, bool Streifen)
{
    if (!FDoFill)
        return;
    TGraphicsStateGuard guard(Graphics);
    // Intersecting instead of setting the clip preserves the path clip that FillPath has put in
    // place.
    Graphics->IntersectClip(FillRect);
    // Streifen reaches the background alone; the structure below gets false.
    FFillBG->Fill(Graphics, FillRect, Streifen);
    // The element fill counts only if the pattern takes one and it is not ftNone. A colour given
    // by SetPFColor therefore changes nothing on a pattern that refuses it.
    if (FPattern->CanPatternFill() && FFillPF->FillType() != ftNone)
        FPattern->Draw(Graphics, FillRect, FFillPF.get());
    else
        FPattern->Draw(Graphics, FillRect);
    if (FDrawStructure)
        FStructure->Fill(Graphics, FillRect, false);
}

void TFillInfo::FillPath(TMyGraphics *Graphics, const TGPRectF &FillRect, const TGPGraphicsPath *Path)
{
    TGraphicsStateGuard guard(Graphics);
    Graphics->SetClip(Path, CombineModeIntersect);
    Fill(Graphics, FillRect, false);
}

void TFillInfo::FillPath(TMyGraphics *Graphics, const TGPRectF &FillRect, const TGPGraphicsPath *Path,
                         float LineWidth, TLineAlignment LineAlignment)
{
    TGraphicsStateGuard guard(Graphics);
    // A union with the path's outline would reach past the clip given (a card's edge): the
    // outline is cut to it again.
    TGPRegion given;
    // Must be fetched before the path narrows the clip, as laInner needs the caller's original
    // region again.
    Graphics->GetClip(&given);
    Graphics->SetClip(Path, CombineModeIntersect);
    TGPRectF rect = FillRect;
    if (LineAlignment == laInner || LineAlignment == laOuter) {
        // Widen turns the path it is called on into its outline, so it works on a copy and the
        // caller's Path stays as it was.
        TGPGraphicsPath widened(Path);
        // The pen is shared, so it is set up right before use; its colour has no effect on the
        // widened shape.
        SetupSharedPen(static_cast<ARGB>(0xFF000000), DashStyleSolid, LineWidth);
        widened.Widen(GPPen(), nullptr, 0.25f);
        const float h = LineWidth / 2;
        if (LineAlignment == laInner) {
            Graphics->SetClip(&widened, CombineModeUnion);
            Graphics->SetClip(&given, CombineModeIntersect);
            // The outline reaches half a line width beyond the path. With LineWidth 4, h is 2 and
            // a rectangle at 10, 10 of 100 x 50 becomes 8, 8 of 104 x 54. Without this, Fill's own
            // clip to the rectangle would cut that outer half off again.
            rect = TGPRectF{rect.X - h, rect.Y - h, rect.Width + 2 * h, rect.Height + 2 * h};
        } else {
            Graphics->SetClip(&widened, CombineModeExclude);
            // The reverse case: the same rectangle shrinks to 12, 12 of 96 x 46, matching the area
            // left once the outline is excluded.
            rect = TGPRectF{rect.X + h, rect.Y + h, rect.Width - 2 * h, rect.Height - 2 * h};
        }
    }
    Fill(Graphics, rect, false);
}

// ---- Records ----

void TFillInfo::Write(TWriter &Writer) const
{
    // With frtNone neither this test nor the last one holds, and no flag is written.
    if (FDoFillRead == frtReadFirst)
        Writer.WriteBoolean(FDoFill);
    Writer.WriteBoolean(FDrawStructure);
    FFillBG->Write(Writer);
    FFillPF->Write(Writer);
    FPattern->Write(Writer);
    FStructure->WriteIdent(Writer);
    if (FDoFillRead == frtReadLast)
        Writer.WriteBoolean(FDoFill);
}

void TFillInfo::Read(TReader &Reader)
{
    Read(Reader, FDoFillRead);
}

void TFillInfo::Read(TReader &Reader, TFillReadType DoFillRead)
{
    // A differing DoFillRead applies to this record only: FDoFillRead stays unchanged, and Write
    // goes by that.
    if (DoFillRead == frtReadFirst)
        FDoFill = Reader.ReadBoolean();
    FDrawStructure = Reader.ReadBoolean();
    SetFillBG(TFillBasic::Load(Reader));
    SetFillPF(TFillBasic::Load(Reader));
    FPattern = TPatternBasic::Load(Reader);
    SetStructure(ReadStructure(Reader));
    if (DoFillRead == frtReadLast)
        FDoFill = Reader.ReadBoolean();
}

void TFillInfo::ReadV12(TReader &Reader)
{
    ReadV12(Reader, FDoFillRead);
}

void TFillInfo::ReadV2(TReader &Reader)
{
    // Pattern, element fill, structure and DoFill keep whatever the object held before.
    TColorInfo colorInfo;
    ReadColorInfoV2(Reader, colorInfo);
    FFillBG = TFillPtr(new TFillBlending(colorInfo));
}

// ---- Start-up ----

void InitFuellungen()
{
    // Each pattern kind has its own registration call, so a new kind needs a line after this one.
    InitPatternTypes();
    RegisterPatternFlower();
    RegisterPatternStar();
    RegisterPatternCircles();
    RegisterPatternRays();
    RegisterPatternStripes();
    RegisterPatternThreads();
    RegisterPatternVichy();
    RegisterPatternTartan();
    RegisterPatternKonfetti();
    RegisterPatternQuadrate();
    RegisterPatternTexture();
    RegisterPatternTiles();
    RegisterPatternShapes();
    RegisterPatternRauten();
    RegisterPatternXmasStar();
}

void DoneFuellungen()
{
    DonePatternTypes();
}
