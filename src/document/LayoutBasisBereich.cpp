/*
 * Keeps the geometry, margins, fill and font of one area and reads and writes its record. The size
 * and offset setters write FBereichRect and FPaintRect together through SetRects; MoveToOffset and
 * MoveBack change only FPaintRect, from which the grid, inner and outer rects are derived. FSeite
 * is not owned and may be null; trims then count as 0 and the own font is used. Reading needs
 * LoadSubVersion set beforehand, because _Read picks the record form by it and hands older records
 * down to _ReadV12 and _ReadV2.
 */
#include "LayoutBasis.h"

#include "BilderBasis.h"
#include "BlendFill.h"
#include "FillTypes.h"
#include "Filer.h"
#include "Fuellungen.h"
#include "HatchFill.h"
#include "LoadVersions.h"

#include <QFile>

namespace {

// Icons come from the library's resources as ":/document/icons/<name>.svg"; without one the
// area has no icon.
QIcon LoadIconFromResource(const QString &Name)
{
    // A QIcon made from a path counts as non-null even when the file is missing, hence the test
    // for existence first.
    const QString path = QStringLiteral(":/document/icons/") + Name + QStringLiteral(".svg");
    return QFile::exists(path) ? QIcon(path) : QIcon();
}

template <class Fill, class... Args> TFillPtr MakeFill(Args &&...args)
{
    // The fill is built as its concrete type and released straight into TFillPtr, which owns it
    // from then on.
    return TFillPtr(std::make_unique<Fill>(std::forward<Args>(args)...).release());
}

} // namespace

TLayoutBereich::TLayoutBereich(TBereichTyp BereichTyp, const QString &Name, const QString &IconName,
                               int32_t ImageIdx, TLayoutBasisSeite *Seite)
    : FBereichTyp(BereichTyp), FSeite(Seite), FName(Name),
      FFuellung(std::make_unique<TFillInfo>(false, frtReadFirst)), FFontInfo(std::make_unique<TFontInfo>()),
      FImageIdx(ImageIdx)
{
    if (!IconName.isEmpty())
        LoadIcon(IconName);
    // Has to come after the initialiser list, since it writes through FFuellung and FFontInfo.
    SetDefaultValues();
}

TLayoutBereich::~TLayoutBereich() = default;

void TLayoutBereich::LoadIcon(const QString &IconName)
{
    FDlgIcon = LoadIconFromResource(IconName);
}

// Leaves size, offset and rects alone. The margins of 100 are 10 mm; the SetDefault overloads call
// this first and then put their own margins over them.
void TLayoutBereich::SetDefaultValues()
{
    FFuellung->SetDoFill(false);
    FFuellung->ChangeBGTo(TFillBlending(bfHorz, 0xFF00FFFF, 0xFF0000FF));
    FFontInfo->SetName(QStringLiteral("Arial"));
    FFontInfo->SetColor(0xFF000000);
    FFontInfo->SetSize(10);
    FUseParentFont = true;
    FRndLinks = FRndRechts = FRndOben = FRndUnten = 100.0f;
}

// Copies the settings a user can carry from one area to another: margins, bleed sides, fill and
// font. Size, offset, rects, name, page and the turn and flip flags stay those of the target.
void TLayoutBereich::AssignValues(const TLayoutBereich *Source)
{
    if (!Source || Source == this)
        return;
    FKeineFuellung = Source->FKeineFuellung;
    FRndLinks = Source->FRndLinks;
    FRndRechts = Source->FRndRechts;
    FRndOben = Source->FRndOben;
    FRndUnten = Source->FRndUnten;
    FAnschnSeiten = Source->FAnschnSeiten;
    FFuellung->Copy(Source->FFuellung.get());
    FFontInfo->Assign(Source->FFontInfo.get());
    FUseParentFont = Source->FUseParentFont;
}

std::unique_ptr<TLayoutBereich> TLayoutBereich::Clone() const
{
    // The empty icon name skips the resource lookup, so the clone has no icon of its own.
    auto result = std::make_unique<TLayoutBereich>(FBereichTyp, FName, QString(), FImageIdx, FSeite);
    result->AssignValues(this);
    return result;
}

// Resets the paint rect too, so a shift made by MoveToOffset is lost whenever size or offset
// changes.
void TLayoutBereich::SetRects(const TGPRectF &Rect)
{
    FBereichRect = Rect;
    FPaintRect = Rect;
}

void TLayoutBereich::ChangeSize(float Breite, float Hoehe)
{
    FBreite = Breite;
    FHoehe = Hoehe;
    // The rect starts at 0,0 while FOffsetX and FOffsetY keep their values; MoveToOffset can apply
    // them later.
    SetRects(GpRectF(0, 0, Breite, Hoehe));
}

void TLayoutBereich::ChangeSize(float Breite, float Hoehe, float OffsetX, float OffsetY)
{
    SetValues(Breite, Hoehe, OffsetX, OffsetY);
}

void TLayoutBereich::ChangeSize(float Breite, float Hoehe, bool Gekippt)
{
    if (Gekippt)
        ChangeSize(Hoehe, Breite);
    else
        ChangeSize(Breite, Hoehe);
}

void TLayoutBereich::SetValues(float Breite, float Hoehe, float OffsetX, float OffsetY)
{
    FBreite = Breite;
    FHoehe = Hoehe;
    FOffsetX = OffsetX;
    FOffsetY = OffsetY;
    SetRects(GpRectF(OffsetX, OffsetY, Breite, Hoehe));
}

void TLayoutBereich::SetOffsetX(float Value)
{
    FOffsetX = Value;
    SetRects(GpRectF(FOffsetX, FOffsetY, FBreite, FHoehe));
}

void TLayoutBereich::SetOffsetY(float Value)
{
    FOffsetY = Value;
    SetRects(GpRectF(FOffsetX, FOffsetY, FBreite, FHoehe));
}

TGPSizeF TLayoutBereich::SetDefault(float Breite, float Hoehe, float HorzRaender, float VertRaender)
{
    SetDefaultValues();
    FBreite = Breite;
    FHoehe = Hoehe;
    FRndLinks = FRndRechts = HorzRaender;
    FRndOben = FRndUnten = VertRaender;
    SetRects(GpRectF(0, 0, Breite, Hoehe));
    return GpSizeF(Breite, Hoehe);
}

TGPSizeF TLayoutBereich::SetDefault(float Breite, float Hoehe, float OffsetX, float OffsetY, float HorzRaender,
                                    float VertRaender)
{
    SetDefaultValues();
    FBreite = Breite;
    FHoehe = Hoehe;
    FOffsetX = OffsetX;
    FOffsetY = OffsetY;
    FRndLinks = FRndRechts = HorzRaender;
    FRndOben = FRndUnten = VertRaender;
    SetRects(GpRectF(OffsetX, OffsetY, Breite, Hoehe));
    return GpSizeF(Breite, Hoehe);
}

// Margins are exchanged along with the sides. With 850 x 550, HorzRaender 50, VertRaender 30 and
// Gekippt, the area becomes 550 x 850 with 30 left and right and 50 top and bottom.
TGPSizeF TLayoutBereich::SetDefault(float Breite, float Hoehe, float HorzRaender, float VertRaender, bool Gekippt)
{
    if (Gekippt)
        return SetDefault(Hoehe, Breite, VertRaender, HorzRaender);
    return SetDefault(Breite, Hoehe, HorzRaender, VertRaender);
}

TGPSizeF TLayoutBereich::SetDefault(const QString &Name, float Breite, float Hoehe, float /*Links*/,
                                    float /*Oben*/, bool FlipShow, bool FlipPrint, bool Rueckseite,
                                    TAnschnSeiten AnschnSeiten)
{
    const TGPSizeF result = SetDefault(Breite, Hoehe, 100.0f, 100.0f);
    FName = Name;
    FFlipShow = FlipShow;
    FFlipPrint = FlipPrint;
    FRueckseite = Rueckseite;
    FAnschnSeiten = AnschnSeiten;
    return result;
}

// Starts from FBereichRect and not from the current paint rect, so repeated calls give the same
// result.
void TLayoutBereich::MoveToOffset()
{
    FPaintRect = FBereichRect;
    FPaintRect.X += FOffsetX;
    FPaintRect.Y += FOffsetY;
}

void TLayoutBereich::MoveBack()
{
    FPaintRect = FBereichRect;
}

void TLayoutBereich::UpdateMousePos(float &X, float &Y) const
{
    X += FOffsetX;
    Y += FOffsetY;
}

float TLayoutBereich::GetBlattBreite() const
{
    return FSeite ? FSeite->Breite() : 0.0f;
}

float TLayoutBereich::GetBlattHoehe() const
{
    return FSeite ? FSeite->DruckHoehe() : 0.0f;
}

// The page holds the trim for each side, but it counts only where this area has that side in
// FAnschnSeiten. The three methods below follow the same rule.
int32_t TLayoutBereich::BeschnittL() const
{
    return FSeite && FAnschnSeiten.Contains(asLinks) ? FSeite->BeschnittL() : 0;
}

int32_t TLayoutBereich::BeschnittO() const
{
    return FSeite && FAnschnSeiten.Contains(asOben) ? FSeite->BeschnittO() : 0;
}

int32_t TLayoutBereich::BeschnittR() const
{
    return FSeite && FAnschnSeiten.Contains(asRechts) ? FSeite->BeschnittR() : 0;
}

int32_t TLayoutBereich::BeschnittU() const
{
    return FSeite && FAnschnSeiten.Contains(asUnten) ? FSeite->BeschnittU() : 0;
}

TGPRectF TLayoutBereich::GetGitterRect() const
{
    TGPRectF r = FPaintRect;
    // Passes FFlipShow so that the bleed is taken off as for a turned display; the inner rects
    // pass false.
    if (FSeite)
        FSeite->RemoveAnschnitte(r, FAnschnSeiten, FFlipShow);
    return r;
}

// Takes off first the bleed, then the margins. Without a page, a paint rect of 850 x 550 at 0,0
// with margins of 50 gives 750 x 450 at 50,50. Top and bottom come from the virtual AktRandOben
// and AktRandUnten, so a derived area can change them.
TGPRectF TLayoutBereich::GetInnerRect() const
{
    TGPRectF r = FPaintRect;
    if (FSeite)
        FSeite->RemoveAnschnitte(r, FAnschnSeiten, false);
    r.X += FRndLinks;
    r.Y += AktRandOben();
    r.Width -= FRndLinks + FRndRechts;
    r.Height -= AktRandOben() + AktRandUnten();
    return r;
}

// Unlike GetInnerRect, this works from the unshifted FBereichRect and the stored margins, whatever
// MoveToOffset or a derived area does.
TGPRectF TLayoutBereich::GetOrgInnerRect() const
{
    TGPRectF r = FBereichRect;
    if (FSeite)
        FSeite->RemoveAnschnitte(r, FAnschnSeiten, false);
    r.X += FRndLinks;
    r.Y += FRndOben;
    r.Width -= FRndLinks + FRndRechts;
    r.Height -= FRndOben + FRndUnten;
    return r;
}

TGPRectF TLayoutBereich::GetOuterRect() const
{
    TGPRectF r = FPaintRect;
    if (FSeite)
        FSeite->AddAnschnitte(r, FAnschnSeiten);
    return r;
}

// Moves only the top left corner: an X of -30 becomes -20 when the outer rect starts at -20. Width
// and height stay, and the right and bottom edges are not checked.
void TLayoutBereich::CorrectFieldPos(TGPRectF &WinRect) const
{
    const TGPRectF outer = GetOuterRect();
    if (WinRect.X < outer.X)
        WinRect.X = outer.X;
    if (WinRect.Y < outer.Y)
        WinRect.Y = outer.Y;
}

// The page resolves its own parent font in turn. The pointer remains the property of the area or
// page behind it.
TFontInfo *TLayoutBereich::GetCurrentFontInfo() const
{
    if (!FUseParentFont || !FSeite)
        return FFontInfo.get();
    return FSeite->CurrentFontInfo();
}

TFontInfo *TLayoutBereich::GetParentFontInfo() const
{
    return FSeite ? FSeite->CurrentFontInfo() : FFontInfo.get();
}

void TLayoutBereich::SetFontInfo(const TGPFontInfo *Value)
{
    FFontInfo->Assign(Value);
    FUseParentFont = false;
}

// The old fill is destroyed, so pointers fetched earlier through Fuellung() become invalid.
// Ignoring nullptr keeps FFuellung set, which the other methods rely on.
void TLayoutBereich::SetFuellung(std::unique_ptr<TFillInfo> Value)
{
    if (Value)
        FFuellung = std::move(Value);
}

bool TLayoutBereich::InBereich(const TLayoutBereich *Bereich) const
{
    return Bereich && Bereich == this;
}

// All four edges belong to the area, so a point on a shared border lies in both neighbours.
bool TLayoutBereich::PtIsInBereichRect(const TGPPointF &Point) const
{
    return Point.X >= FPaintRect.X && Point.X <= FPaintRect.X + FPaintRect.Width && Point.Y >= FPaintRect.Y &&
           Point.Y <= FPaintRect.Y + FPaintRect.Height;
}

// The old record readers get their picture object here, so an override decides which class reads
// the picture data.
std::unique_ptr<TBildBasis> TLayoutBereich::CreateBild() const
{
    return std::make_unique<TBildBasis>();
}

void TLayoutBereich::RemoveImagePathInfos()
{
    FFuellung->RemoveImagePathInfos();
}

void TLayoutBereich::UpdateUsedResources()
{
    FFuellung->UpdateUsedStruktur();
}

// ---- Records ----

void TLayoutBereich::WriteHeader(TWriter &Writer) const
{
    // Order and types must match ReadHeader, as the values carry no names.
    Writer.WriteFloat(FBreite);
    Writer.WriteFloat(FHoehe);
    // Two places kept for old readers; always 0.
    Writer.WriteFloat(0.0);
    Writer.WriteFloat(0.0);
    Writer.WriteBoolean(FGedreht);
    Writer.WriteBoolean(FRueckseite);
}

void TLayoutBereich::ReadHeader(TReader &Reader)
{
    FBreite = Reader.ReadSingle(MaxStoredExtent);
    FHoehe = Reader.ReadSingle(MaxStoredExtent);
    // The two unused places must still be read, or the flags after them would be taken from the
    // wrong position.
    Reader.ReadFloat();
    Reader.ReadFloat();
    FGedreht = Reader.ReadBoolean();
    FRueckseite = Reader.ReadBoolean();
    // The record holds no position, so the rect keeps its corner and takes only the new size.
    SetRects(GpRectF(FBereichRect.X, FBereichRect.Y, FBreite, FHoehe));
}

// Writes only the newest form, which _Read expects for sub versions above 12; a change here needs
// the same change there.
void TLayoutBereich::_Write(TWriter &Writer) const
{
    WriteHeader(Writer);
    Writer.WriteFloat(FRndLinks);
    Writer.WriteFloat(FRndRechts);
    Writer.WriteFloat(FRndOben);
    Writer.WriteFloat(FRndUnten);
    Writer.WriteBoolean(FUseParentFont);
    FFuellung->Write(Writer);
    FFontInfo->Write(Writer);
}

void TLayoutBereich::_Read(TReader &Reader)
{
    // Sub version 13 is read below, 7 goes to _ReadV12, and 2 passes through _ReadV12 to _ReadV2.
    if (LoadSubVersion <= 12) {
        _ReadV12(Reader);
        return;
    }
    ReadHeader(Reader);
    FRndLinks = Reader.ReadSingle(MaxStoredExtent);
    FRndRechts = Reader.ReadSingle(MaxStoredExtent);
    FRndOben = Reader.ReadSingle(MaxStoredExtent);
    FRndUnten = Reader.ReadSingle(MaxStoredExtent);
    FUseParentFont = Reader.ReadBoolean();
    FFuellung->Read(Reader);
    FFontInfo->Read(Reader, LoadSubVersion);
}

void TLayoutBereich::_ReadV12(TReader &Reader)
{
    if (LoadSubVersion <= 2) {
        _ReadV2(Reader);
        return;
    }
    ReadHeader(Reader);
    // These versions stored the margins as whole numbers, not as floats.
    FRndLinks = static_cast<float>(Reader.ReadInteger());
    FRndRechts = static_cast<float>(Reader.ReadInteger());
    FRndOben = static_cast<float>(Reader.ReadInteger());
    FRndUnten = static_cast<float>(Reader.ReadInteger());
    const TFillType kind = ConvertOldFillType(Reader.ReadInteger());
    TColorInfo colorInfo{};
    // Sub versions 3 to 9 use the V3 colour record, 10 to 12 the V10 one.
    if (LoadSubVersion < 10)
        ReadColorInfoV3(Reader, colorInfo);
    else
        ReadColorInfoV10(Reader, colorInfo);
    const QString musterName = Reader.ReadString();
    FUseParentFont = Reader.ReadBoolean();
    THatchInfo hatchInfo{};
    // Hatch data exists only from sub version 10 on; before that nothing may be read here and
    // hatchInfo stays zeroed.
    if (LoadSubVersion >= 10)
        ReadHatchInfo(Reader, hatchInfo);
    FFontInfo->ReadAsFont(Reader);
    const std::unique_ptr<TBildBasis> bild = CreateBild();
    // The picture is read whatever the fill kind, because its data is in the record either way and
    // must be consumed.
    bild->_Read(Reader, LoadSubVersion, false);
    switch (kind) {
    case ftImage:
        FFuellung->SetFillBG(MakeFill<TFillImage>(*bild));
        break;
    case ftBlending:
        FFuellung->SetFillBG(MakeFill<TFillBlending>(colorInfo));
        break;
    case ftTexture:
        FFuellung->SetFillBG(MakeFill<TFillTexture>(musterName));
        break;
    case ftHatched:
        FFuellung->SetFillBG(MakeFill<TFillHatch>(hatchInfo));
        break;
    default:
        FFuellung->SetFillBG(nullptr);
        break;
    }
    // This form has no fill flag of its own, so it follows from the kind.
    FFuellung->SetDoFill(kind != ftNone);
}

// This form has no header: size and the turned and back side flags stay as the area already has
// them.
void TLayoutBereich::_ReadV2(TReader &Reader)
{
    FRndLinks = static_cast<float>(Reader.ReadInteger());
    FRndRechts = static_cast<float>(Reader.ReadInteger());
    FRndOben = static_cast<float>(Reader.ReadInteger());
    FRndUnten = static_cast<float>(Reader.ReadInteger());
    const bool doFill = Reader.ReadBoolean();
    TColorInfo colorInfo{};
    ReadColorInfoV2(Reader, colorInfo);
    const bool picture = Reader.ReadBoolean();
    FUseParentFont = Reader.ReadBoolean();
    FFontInfo->ReadAsFont(Reader);
    const std::unique_ptr<TBildBasis> bild = CreateBild();
    bild->_Read(Reader, LoadSubVersion, false);
    FFuellung->SetDoFill(doFill);
    // The picture wins over the blend, even when doFill is false.
    if (picture)
        FFuellung->SetFillBG(MakeFill<TFillImage>(*bild));
    else if (doFill)
        FFuellung->SetFillBG(MakeFill<TFillBlending>(colorInfo));
    else
        FFuellung->SetFillBG(nullptr);
}
