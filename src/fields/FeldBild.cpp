/*
 * Implements a layout field that shows one picture, held in its own TBildInfo. FPicRect is the
 * central derived value: UpdatePicRect computes it from the field rectangle FOrgRect, the
 * picture's size mode and the two alignments. Methods that move, resize, load or realign the field
 * therefore recalculate it. When FAlignPic is set, the alignment getters answer from FPicRect, and
 * the setters convert a wanted picture position into a field position before calling the base
 * class. Changes to the picture's look also drop the cached show bitmap, which Paint otherwise
 * reuses.
 */
#include "FeldBild.h"

#include "EditState.h"
#include "FeldFlaeche.h"
#include "FeldPaintGuard.h"
#include "Felder.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "GdiPStuffGeometry.h"
#include "LoadVersions.h"

#include <array>
#include <cmath>
#include <span>

TFeldBild::TFeldBild(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldBasis(Bereich, Preview, PosX, PosY), FBildInfo(std::make_unique<TBildInfo>(false))
{
    SetFeldType(ftBild);
    FCanRotate = true;
}

TFeldBild::TFeldBild(const QString &Filename, TLayoutBereich *Bereich, ILayoutView *Preview, float PosX,
                     float PosY)
    : TFeldBild(Bereich, Preview, PosX, PosY)
{
    FBildInfo->LoadFromFile(Filename);
    // This constructor clears the mark itself; the bitmap constructor below leaves it as the base
    // class set it.
    FIstNeu = false;
}

TFeldBild::TFeldBild(const QImage &Bitmap, TLayoutBereich *Bereich, ILayoutView *Preview, float PosX,
                     float PosY)
    : TFeldBild(Bereich, Preview, PosX, PosY)
{
    FBildInfo->LoadBitmap(Bitmap);
}

// The base part is default-constructed here, so AssignBasis has to bring over its values first.
// FSin and FCos are then derived from the copied FRotate, and AssignBild fills the clone's own
// picture info.
TFeldBild::TFeldBild(const TFeldBild *Source) : FBildInfo(std::make_unique<TBildInfo>(false))
{
    AssignBasis(Source);
    SetFeldType(ftBild);
    UpdateWinRect();
    FSin = std::sin(FRotate);
    FCos = std::cos(FRotate);
    AssignBild(Source);
}

TFeldBild::~TFeldBild() = default;

std::unique_ptr<TFeldBild> TFeldBild::CreateClone(const TFeldBild *Source)
{
    // The copying constructor is protected, so std::make_unique could not call it.
    return std::unique_ptr<TFeldBild>(new TFeldBild(Source));
}

// AssignBild has copied the source's FPicRect, which still describes the old place. After MakeCopy
// the window rectangle and then the picture rectangle are recalculated, in that order, because the
// second is computed from FOrgRect.
std::unique_ptr<TFeldBild> TFeldBild::CreateCopy(const TFeldBild *Source, float OffsetX, float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    Feld->UpdateWinRect();
    Feld->UpdatePicRect(Feld->FOrgRect);
    return Feld;
}

// A null source or the field itself changes nothing. The picture info is assigned into the
// existing object, so pointers handed out by BildInfo() stay valid.
void TFeldBild::AssignBild(const TFeldBild *Source)
{
    if (!Source || Source == this)
        return;
    FBildInfo->Assign(*Source->FBildInfo);
    FHAlign = Source->FHAlign;
    FVAlign = Source->FVAlign;
    FAlignPic = Source->FAlignPic;
    FPicRect = Source->FPicRect;
}

// Unlike AssignBild this leaves FPicRect alone, since the target keeps its own picture and field
// size; the next UpdatePicRect applies the new settings.
void TFeldBild::CopyProperties(const TFeldBild *Source)
{
    if (!Source || Source == this)
        return;
    FBildInfo->CopyProperties(*Source->FBildInfo);
    FHAlign = Source->FHAlign;
    FVAlign = Source->FVAlign;
    FAlignPic = Source->FAlignPic;
    FreeShowBitmap();
}

// A source of another field kind passes on its base values and leaves the picture as it is.
void TFeldBild::CopyValues(const TFeldBasis *Source)
{
    TFeldBasis::CopyValues(Source);
    if (const auto *Bild = dynamic_cast<const TFeldBild *>(Source))
        AssignBild(Bild);
}

// The cached bitmap and the picture rectangle are renewed whether or not loading succeeded, so
// they match whatever FBildInfo holds afterwards.
bool TFeldBild::LoadFromFile(const QString &Filename)
{
    const bool Loaded = FBildInfo->LoadFromFile(Filename);
    FreeShowBitmap();
    UpdatePicRect(FOrgRect);
    return Loaded;
}

QString TFeldBild::OutlineText() const
{
    return QStringLiteral("<Bild: ") + FBildInfo->GetName() + QStringLiteral(">");
}

void TFeldBild::SetHAlign(TRectAlign Value)
{
    FHAlign = Value;
    FreeShowBitmap();
    UpdatePicRect(FOrgRect);
}

void TFeldBild::SetVAlign(TRectAlign Value)
{
    FVAlign = Value;
    FreeShowBitmap();
    UpdatePicRect(FOrgRect);
}

// CalcPicRect supplies the size, the alignments the place. A picture 40 wide, centred in a field
// that starts at 10 and is 100 wide, gets X = 10 + (100 - 40) / 2 = 40.
void TFeldBild::UpdatePicRect(const TGPRectF &OrgRect)
{
    const TGPRectF Size = FBildInfo->CalcPicRect(OrgRect);
    FPicRect = AlignGpRectFIn(OrgRect, Size, FHAlign, FVAlign);
}

// Guards the divisions in SetAlignWidth and SetAlignHeight against a zero side.
bool TFeldBild::HasPicSize() const
{
    return FPicRect.Width > 0.0f && FPicRect.Height > 0.0f;
}

void TFeldBild::PaintBild(TMyGraphics &Graphics, const TGPRectF &OutRect, float Angle)
{
    FBildInfo->PaintBild(&Graphics, OutRect, FHAlign, FVAlign, Angle);
}

void TFeldBild::UpdatePicFrame(TMyGraphics &Graphics, const TGPRectF &OutRect)
{
    FBildInfo->UpdatePicFrame(&Graphics, OutRect, FHAlign, FVAlign, false, false);
}

// ---- Alignment on the picture's rectangle ----

float TFeldBild::GetAlignLeft() const
{
    return FAlignPic ? FPicRect.X : TFeldBasis::GetAlignLeft();
}

float TFeldBild::GetAlignTop() const
{
    return FAlignPic ? FPicRect.Y : TFeldBasis::GetAlignTop();
}

float TFeldBild::GetAlignWidth() const
{
    return FAlignPic ? FPicRect.Width : TFeldBasis::GetAlignWidth();
}

float TFeldBild::GetAlignHeight() const
{
    return FAlignPic ? FPicRect.Height : TFeldBasis::GetAlignHeight();
}

float TFeldBild::GetAlignRight() const
{
    return FAlignPic ? FPicRect.X + FPicRect.Width : TFeldBasis::GetAlignRight();
}

float TFeldBild::GetAlignBottom() const
{
    return FAlignPic ? FPicRect.Y + FPicRect.Height : TFeldBasis::GetAlignBottom();
}

float TFeldBild::GetAlignCenterH() const
{
    return FAlignPic ? FPicRect.X + FPicRect.Width / 2.0f : TFeldBasis::GetAlignCenterH();
}

float TFeldBild::GetAlignCenterV() const
{
    return FAlignPic ? FPicRect.Y + FPicRect.Height / 2.0f : TFeldBasis::GetAlignCenterV();
}

// Moves the field so that the picture's left edge lands on Value, keeping the picture's inset.
// With the field at 10 and the picture at 30 the inset is 20, so a Value of 50 puts the field at
// 30 and the picture at 50.
void TFeldBild::SetAlignLeft(float Value)
{
    // The picture may have moved with a size or position set directly.
    UpdatePicRect(FOrgRect);
    if (!FAlignPic) {
        TFeldBasis::SetAlignLeft(Value);
    } else {
        SetAbsPosX(Value - (FPicRect.X - AbsPosX()));
    }
    UpdatePicRect(FOrgRect);
}

void TFeldBild::SetAlignTop(float Value)
{
    UpdatePicRect(FOrgRect);
    if (!FAlignPic) {
        TFeldBasis::SetAlignTop(Value);
    } else {
        SetAbsPosY(Value - (FPicRect.Y - AbsPosY()));
    }
    UpdatePicRect(FOrgRect);
}

// Corrects Value by the gap between the two right edges and lets the base class do the rest. With
// the field's edge at 110 and the picture's at 90, a wanted 100 becomes 100 - (90 - 110) = 120 for
// the field. The rectangle must be current beforehand, or the gap would be that of an earlier
// position.
void TFeldBild::SetAlignRight(float Value)
{
    UpdatePicRect(FOrgRect);
    if (FAlignPic)
        Value -= GetAlignRight() - TFeldBasis::GetAlignRight();
    TFeldBasis::SetAlignRight(Value);
    UpdatePicRect(FOrgRect);
}

void TFeldBild::SetAlignBottom(float Value)
{
    UpdatePicRect(FOrgRect);
    if (FAlignPic)
        Value -= GetAlignBottom() - TFeldBasis::GetAlignBottom();
    TFeldBasis::SetAlignBottom(Value);
    UpdatePicRect(FOrgRect);
}

// Uses the same correction as the right edge, here with the two centres. A picture centre at 40 in
// a field centred at 60 raises Value by 20.
void TFeldBild::SetAlignCenterH(float Value)
{
    UpdatePicRect(FOrgRect);
    if (FAlignPic)
        Value -= GetAlignCenterH() - TFeldBasis::GetAlignCenterH();
    TFeldBasis::SetAlignCenterH(Value);
    UpdatePicRect(FOrgRect);
}

void TFeldBild::SetAlignCenterV(float Value)
{
    UpdatePicRect(FOrgRect);
    if (FAlignPic)
        Value -= GetAlignCenterV() - TFeldBasis::GetAlignCenterV();
    TFeldBasis::SetAlignCenterV(Value);
    UpdatePicRect(FOrgRect);
}

// With FAlignPic, Value is written as the field's width, and the size mode decides whether the
// height must follow to keep the picture's proportions.
void TFeldBild::SetAlignWidth(float Value)
{
    UpdatePicRect(FOrgRect);
    if (!FAlignPic) {
        TFeldBasis::SetAlignWidth(Value);
        UpdatePicRect(FOrgRect);
        return;
    }
    // Without a picture the rectangle has no aspect: only the side given changes.
    const bool Follows = HasPicSize();
    // Ratio, mode and orientation are taken before SetWidth, so they describe the picture as it
    // was. A picture of 80 by 40 gives 0.5; in ppFullHeight a new width of 120 then sets the
    // height to 60.
    const float Ratio = Follows ? FPicRect.Height / FPicRect.Width : 0.0f;
    const TPicSize Mode = FBildInfo->PicSize();
    const bool Landscape = FBildInfo->PicLandscape();
    SetWidth(Value);
    if (Follows &&
        (Mode == ppFullHeight || (Mode == ppMaxSize && !Landscape) || (Mode == ppFullSize && Landscape)))
        SetHeight(Value * Ratio);
    UpdatePicRect(FOrgRect);
}

// Mirror of SetAlignWidth with the ratio inverted: 80 by 40 gives 2, so in ppFullWidth a height of
// 60 sets the width to 120. For ppMaxSize and ppFullSize the conditions complement each other:
// depending on the orientation, the other side follows in exactly one of the two setters.
void TFeldBild::SetAlignHeight(float Value)
{
    UpdatePicRect(FOrgRect);
    if (!FAlignPic) {
        TFeldBasis::SetAlignHeight(Value);
        UpdatePicRect(FOrgRect);
        return;
    }
    const bool Follows = HasPicSize();
    const float Ratio = Follows ? FPicRect.Width / FPicRect.Height : 0.0f;
    const TPicSize Mode = FBildInfo->PicSize();
    const bool Landscape = FBildInfo->PicLandscape();
    SetHeight(Value);
    if (Follows &&
        (Mode == ppFullWidth || (Mode == ppMaxSize && Landscape) || (Mode == ppFullSize && !Landscape)))
        SetWidth(Value * Ratio);
    UpdatePicRect(FOrgRect);
}

// ---- Anchoring ----

void TFeldBild::MoveLeft(bool Shift)
{
    // The base class anchors the field first; Shift additionally pushes the picture to the same
    // side inside the field.
    TFeldBasis::MoveLeft(Shift);
    if (Shift)
        FHAlign = raNear;
    // The field's edge is now at the target, but the picture may sit further in. If the field
    // landed at 10 and the picture starts 15 inside it, SetAlignLeft(10) moves the field to -5 so
    // that the picture begins at 10. FOrgRect.X is passed by value, so later updates of the
    // rectangle do not change the target.
    if (FAlignPic) {
        UpdateWinRect();
        UpdatePicRect(FOrgRect);
        SetAlignLeft(FOrgRect.X);
    }
    FreeShowBitmap();
}

void TFeldBild::MoveHCenter(bool Shift)
{
    TFeldBasis::MoveHCenter(Shift);
    if (Shift)
        FHAlign = raCenter;
    // Here the target is the centre the field has just been given; a picture off-centre in its
    // field shifts the field by the difference.
    if (FAlignPic) {
        UpdateWinRect();
        UpdatePicRect(FOrgRect);
        SetAlignCenterH(FOrgRect.X + FOrgRect.Width / 2.0f);
    }
    FreeShowBitmap();
}

void TFeldBild::MoveRight(bool Shift)
{
    TFeldBasis::MoveRight(Shift);
    if (Shift)
        FHAlign = raFar;
    // The field's right edge, X + Width, is the target for the picture's right edge.
    if (FAlignPic) {
        UpdateWinRect();
        UpdatePicRect(FOrgRect);
        SetAlignRight(FOrgRect.X + FOrgRect.Width);
    }
    FreeShowBitmap();
}

void TFeldBild::MoveTop(bool Shift)
{
    TFeldBasis::MoveTop(Shift);
    if (Shift)
        FVAlign = raNear;
    // Vertical counterpart of MoveLeft: the picture's top takes the place the field's top was
    // given.
    if (FAlignPic) {
        UpdateWinRect();
        UpdatePicRect(FOrgRect);
        SetAlignTop(FOrgRect.Y);
    }
    FreeShowBitmap();
}

void TFeldBild::MoveVCenter(bool Shift)
{
    TFeldBasis::MoveVCenter(Shift);
    if (Shift)
        FVAlign = raCenter;
    if (FAlignPic) {
        UpdateWinRect();
        UpdatePicRect(FOrgRect);
        SetAlignCenterV(FOrgRect.Y + FOrgRect.Height / 2.0f);
    }
    FreeShowBitmap();
}

void TFeldBild::MoveBottom(bool Shift)
{
    TFeldBasis::MoveBottom(Shift);
    if (Shift)
        FVAlign = raFar;
    if (FAlignPic) {
        UpdateWinRect();
        UpdatePicRect(FOrgRect);
        SetAlignBottom(FOrgRect.Y + FOrgRect.Height);
    }
    // The cached bitmap goes even without Shift or FAlignPic, as in the other anchoring methods.
    FreeShowBitmap();
}

// ---- Geometry changes ----

void TFeldBild::ChangePos(float DeltaX, float DeltaY, bool CanFlip)
{
    // The base class changes the field rectangle; the picture rectangle is derived from it and has
    // to follow each time, here and in the next two methods.
    TFeldBasis::ChangePos(DeltaX, DeltaY, CanFlip);
    UpdatePicRect(FOrgRect);
}

void TFeldBild::ChangeSize(float dx, float dy, TSizeTypeSet SizeTypeSet, bool CanFlip)
{
    TFeldBasis::ChangeSize(dx, dy, SizeTypeSet, CanFlip);
    UpdatePicRect(FOrgRect);
}

void TFeldBild::ChangeWinRect(float NewX, float NewY, float NewW, float NewH)
{
    TFeldBasis::ChangeWinRect(NewX, NewY, NewW, NewH);
    UpdatePicRect(FOrgRect);
}

// ---- Record ----

void TFeldBild::_Write(TWriter &Writer) const
{
    // The type ID leads the record, yet _Read begins with the base values, so the ID must already
    // be consumed when _Read is called.
    Writer.WriteInteger(FeldTypeID(ftBild));
    TFeldBasis::_Write(Writer);
    FBildInfo->Write(Writer);
    Writer.WriteInteger(static_cast<int32_t>(FHAlign));
    Writer.WriteInteger(static_cast<int32_t>(FVAlign));
    Writer.WriteBoolean(FAlignPic);
}

void TFeldBild::_Read(TReader &Reader)
{
    TFeldBasis::_Read(Reader);
    FBildInfo->Read(Reader, LoadSubVersion);
    // Records below 13 carry no alignment, so the field keeps the values it had. From 13 to 21
    // both alignments are present but the switch is not, and FAlignPic becomes false; a record of
    // 20 therefore aligns by the field's rectangle.
    if (LoadSubVersion >= 13) {
        FHAlign = Reader.ReadOrdinal<TRectAlign>(3);
        FVAlign = Reader.ReadOrdinal<TRectAlign>(3);
        FAlignPic = LoadSubVersion >= 22 ? Reader.ReadBoolean() : false;
    }
    FreeShowBitmap();
    UpdatePicRect(FOrgRect);
}

void TFeldBild::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
}

// ---- Pictures and bitmaps ----

bool TFeldBild::HasImage() const
{
    return !FBildInfo->Empty();
}

QString TFeldBild::GetText(int32_t, bool) const
{
    return FBildInfo->GetName();
}

// Pictures are released unless the field lies on the page passed in, which keeps the current
// page's pictures loaded.
void TFeldBild::FreeImages(TLayoutBasisSeite *AktSeite)
{
    if (Seite() != AktSeite)
        FBildInfo->FreeImages();
}

// A mere move leaves the show bitmap usable; after a change of size it no longer fits and is
// dropped.
void TFeldBild::FreeMoveBitmap()
{
    TFeldBasis::FreeMoveBitmap();
    if (FSizeChanged)
        FreeShowBitmap();
}

void TFeldBild::RemoveImagePathInfos()
{
    TFeldBasis::RemoveImagePathInfos();
    FBildInfo->SetPfad(QString());
}

// ---- Painting ----

void TFeldBild::PaintSchatten(TMyGraphics &Graphics)
{
    // The frame is updated before the early return, so PicFrame is refreshed even for a field
    // without a shadow. The shadow follows this frame, not the field's rectangle.
    UpdatePicFrame(Graphics, FRelRect);
    if (FSchatten->SchattenArt() == saKeine)
        return;
    TGPGraphicsPath Path;
    Path.AddRectangle(FBildInfo->PicFrame());
    FSchatten->Paint(&Graphics, &Path, FldAngle());
}

void TFeldBild::Paint(TMyGraphics &Graphics)
{
    {
        // The inner block ends the guard's lifetime before FPicRect is recalculated below.
        TFeldPaintGuard Frame(*this, Graphics);
        PaintCommon(Graphics);
        // The placeholder is for the screen view; output draws the picture directly even while
        // OutlineView is on. A selected field is also drawn directly as long as it has no show
        // bitmap, and the remaining cases go through the cached bitmap.
        if (OutlineView && !OutputMode)
            PaintFeldName(Graphics, FRelRect, OutlineText());
        else if ((IsSelectedWithGroup() && !FShowBitmap) || OutputMode)
            PaintBild(Graphics, FRelRect, FldAngle());
        else
            PaintShowBitmap(Graphics);
    }
    UpdatePicRect(FOrgRect);
}

void TFeldBild::PaintOnBitmap(TMyGraphics &Graphics)
{
    TFeldBasis::PaintOnBitmap(Graphics);
    PaintBild(Graphics, FRelRect, FldAngle());
}

void TFeldBild::DrawFocusRect(bool Scaling)
{
    if (!IsSelectedWithGroup())
        return;
    TFeldBasis::DrawFocusRect(Scaling);
    // Truncation works toward zero, so 12.7 becomes 12 and -3.4 becomes -3. The corners are
    // rotated one by one afterwards, since a turned rectangle can't be described by its sides.
    const float l = std::trunc(FPicRect.X), t = std::trunc(FPicRect.Y);
    const float r = std::trunc(FPicRect.X + FPicRect.Width), b = std::trunc(FPicRect.Y + FPicRect.Height);
    const std::array<TGPPointF, 4> Plain{TGPPointF{l, t}, TGPPointF{r, t}, TGPPointF{r, b}, TGPPointF{l, b}};
    std::vector<TGPPointF> Corners;
    for (const TGPPointF &c : Plain) {
        const TPoint p = RotatePoint(c.X, c.Y);
        Corners.push_back(TGPPointF{static_cast<float>(p.X), static_cast<float>(p.Y)});
    }
    // Repeating the first corner closes the outline, giving five points for four sides.
    Corners.push_back(Corners.front());
    DrawPicOutline(std::move(Corners));
}

void RegisterFeldBild()
{
    TFeldKind Kind;
    // A new field starts without an area at the origin; reading a record or the caller supplies
    // the rest.
    Kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldBild>(nullptr, Preview, 0.0f, 0.0f);
    };
    // A source of another kind fails the cast and yields a null pointer instead of a field, here
    // and in Copy.
    Kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        const auto *Bild = dynamic_cast<const TFeldBild *>(Source);
        return Bild ? TFeldBild::CreateClone(Bild) : nullptr;
    };
    Kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        const auto *Bild = dynamic_cast<const TFeldBild *>(Source);
        return Bild ? TFeldBild::CreateCopy(Bild, DeltaX, DeltaY) : nullptr;
    };
    RegisterFeldKind(ftBild, std::move(Kind));
}
