/*
 * Implements the field that draws a geometric form with text, an inner fill and an outline: its
 * defaults, copying, stored record and the lists that name the forms. The record's layout depends
 * on LoadSubVersion: _Read handles 23 and later itself and sends older ones through ReadV22, which
 * picks one of three readers by version. The readers share small helpers for the values whose
 * order stayed the same, and every route ends in ResetTextChars. The form type must be read before
 * the stripe values, because it decides whether they are in the record at all. The GDI+ paths are
 * working objects of each field and are neither copied nor stored.
 */
#include "FeldForm.h"

#include "Felder.h"
#include "Filer.h"
#include "FillTypes.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "GPExtPen.h"
#include "LineStuff.h"
#include "LoadVersions.h"
#include "MyGDIPAPI.h"
#include "SchriftInfo.h"
#include "TextInfo.h"

#include <array>

namespace {

// Colours are in GDI+ order, alpha, red, green, blue; the leading FF makes them opaque.
constexpr ARGB Rot = 0xFFFF0000;
constexpr ARGB Gelb = 0xFFFFFF00;
constexpr ARGB Gruen = 0xFF00FF00;
constexpr ARGB DunkelGruen = 0xFF008000;
constexpr float NewLineWidth = 3.0f;
// Solid to custom: every GDI+ dash style; a custom one without a pattern draws solid.
constexpr int32_t DashStyleCount = DashStyleCustom + 1;

// Indexed by the numeric value of TFormType in GetTypName, so the order must match the enum.
// Raising FormTypeCount without adding a name would leave a null pointer at the end.
const std::array<const char16_t *, FormTypeCount> KindNames{
    u"Rechteck",       u"Abgr. Rechteck",     u"Achteck",        u"Oval",          u"Ellipse",
    u"Raute",          u"Lieg. Sechseck",     u"Steh. Sechseck", u"Polygon",       u"Stern",
    u"Stern-Polygon",  u"Kreuz (eckig)",      u"Kreuz (konkav)", u"Kreuz (abgerundet)",
    u"Parallelogramm", u"Trapez",             u"Erhöhte Tafel",  u"Vertiefte Tafel",
    u"Diag. Streifen", u"Abger. Stern",       u"Konkaver Stern", u"3D-Stern",      u"Weihnachststern"};

// The two boards use the board lines as part of their own look, which is why the conversion of old
// outlines skips them.
bool IsBoard(TFormType Type)
{
    return Type == ftErhTafel || Type == ftVertTafel;
}

int32_t ReadDashStyle(TReader &Reader)
{
    // DashStyleCustom is 5 in GDI+, so the limit is 6 and the valid stored values run from 0 to 5.
    return Reader.ReadOrdinal<int32_t>(DashStyleCount);
}

// Pen styles 1 to 4 of older files are the dash styles of the same number; the others (clear,
// inside frame) draw solid, so that the value written back is a dash style again.
int32_t PenStyleToDashStyle(int32_t PenStyle)
{
    return PenStyle >= 1 && PenStyle <= 4 ? PenStyle : 0;
}

} // namespace

TFeldForm::TFeldForm(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldTextBasis(Bereich, Preview, PosX, PosY)
{
    SetFeldType(ftForm);
    FDoOuterFill = true;
    // A new form starts with an outline 3 units wide in red and yellow and a green gradient
    // inside; the field's outline switch is set on just before.
    FOuterFill = std::make_unique<TLineInfo>(bfColor1, Rot, Gelb, NewLineWidth);
    FInnerFill->Reset(bfVert, Gruen, DunkelGruen, true);
    MakePaths();
}

// The base constructor copies the text part. The paths are created empty instead of being taken
// over, so a clone shares no path object with its source and either can be destroyed first.
TFeldForm::TFeldForm(const TFeldForm *Source) : TFeldTextBasis(Source)
{
    AssignForm(Source);
    MakePaths();
}

TFeldForm::~TFeldForm()
{
    // Waits for whoever holds FLock before the paths go. The guard is a local, so the lock is
    // released at the end of this body, before members are destroyed.
    std::lock_guard Guard(FLock);
    FOuterPath.reset();
    FFormPath.reset();
    FInnerPath.reset();
}

std::unique_ptr<TFeldForm> TFeldForm::CreateClone(const TFeldForm *Source)
{
    return std::unique_ptr<TFeldForm>(new TFeldForm(Source));
}

std::unique_ptr<TFeldForm> TFeldForm::CreateCopy(const TFeldForm *Source, float OffsetX, float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    return Feld;
}

// With FillModeAlternate, areas covered an even number of times stay unfilled, so a figure inside
// another leaves a hole.
void TFeldForm::MakePaths()
{
    FOuterPath = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    FFormPath = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    FInnerPath = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
}

// Copies values of the form itself and does nothing for a null source or the field itself. The
// paths are left out on purpose of ownership: they belong to one field each.
void TFeldForm::AssignForm(const TFeldForm *Source)
{
    if (!Source || Source == this)
        return;
    FFormType = Source->FFormType;
    FRundungGleich = Source->FRundungGleich;
    FRundungG = Source->FRundungG;
    FRundungH = Source->FRundungH;
    FRundungV = Source->FRundungV;
    FEcken = Source->FEcken;
    FDrehung = Source->FDrehung;
    FSchaerfe = Source->FSchaerfe;
    FAbrundung = Source->FAbrundung;
    FRelativ = Source->FRelativ;
    FRelValue = Source->FRelValue;
    FRahmenBreite = Source->FRahmenBreite;
    FRahmenAuto = Source->FRahmenAuto;
    FRahmenHell = Source->FRahmenHell;
    FRahmenDunkel = Source->FRahmenDunkel;
    FDStrPosition = Source->FDStrPosition;
    FDStrHoehe = Source->FDStrHoehe;
    FDStrWinkel = Source->FDStrWinkel;
    FEckeOL = Source->FEckeOL;
    FEckeOR = Source->FEckeOR;
    FEckeUL = Source->FEckeUL;
    FEckeUR = Source->FEckeUR;
    FTafelLinien = Source->FTafelLinien;
    FTLDicke = Source->FTLDicke;
    FTLColor = Source->FTLColor;
    FTLDashStyle = Source->FTLDashStyle;
}

void TFeldForm::SetFormType(TFormType Value)
{
    // Setting the type the field already has returns before the text layout is reset and the
    // inspector node updated.
    if (Value == FFormType)
        return;
    FFormType = Value;
    ResetTextChars();
    UpdateInspektorNode();
}

QString TFeldForm::GetTypName() const
{
    // Relies on FFormType being below FormTypeCount, as there is no check here.
    return QString::fromUtf16(KindNames[FFormType]);
}

bool TFeldForm::HasFilling() const
{
    return FInnerFill->DoFill();
}

// The switch is set explicitly after the image, so a form whose fill was off shows the new picture
// and HasFilling returns true.
void TFeldForm::NewFilling(const QString &Filename)
{
    FInnerFill->ChangeBGToImage(Filename);
    FInnerFill->SetDoFill(true);
    FreeShowBitmap();
}

// A field of another kind hands over what the text base class takes from it; the form's values
// need a source that is a form too.
void TFeldForm::CopyValues(const TFeldBasis *Source)
{
    TFeldTextBasis::CopyValues(Source);
    if (const auto *Form = dynamic_cast<const TFeldForm *>(Source))
        AssignForm(Form);
}

// ---- Record ----

void TFeldForm::_Write(TWriter &Writer) const
{
    // The order here is the file format and has to match _Read step by step. New values belong at
    // the end, behind a version check in _Read, as FAbrundung shows.
    Writer.WriteInteger(FeldTypeID(ftForm));
    TFeldTextBasis::_Write(Writer);
    Writer.WriteInteger(static_cast<int32_t>(FFormType));
    Writer.WriteBoolean(FGleichseitig);
    Writer.WriteInteger(FRundungG);
    Writer.WriteInteger(FEcken);
    Writer.WriteInteger(FDrehung);
    Writer.WriteInteger(FSchaerfe);
    Writer.WriteBoolean(FRelativ);
    Writer.WriteInteger(FRelValue);
    Writer.WriteFloat(FRahmenBreite);
    Writer.WriteBoolean(FRahmenAuto);
    Writer.WriteInteger(static_cast<int32_t>(FRahmenHell));
    Writer.WriteInteger(static_cast<int32_t>(FRahmenDunkel));
    // These three values are present for the diagonal stripe alone. ReadStripe tests the same
    // condition on the type read earlier; if the two differed, all following values would be read
    // from the wrong place.
    if (FFormType == ftDiagStreifen) {
        Writer.WriteInteger(static_cast<int32_t>(FDStrPosition));
        Writer.WriteInteger(FDStrHoehe);
        Writer.WriteInteger(static_cast<int32_t>(FDStrWinkel));
    }
    Writer.WriteBoolean(FTafelLinien);
    Writer.WriteFloat(FTLDicke);
    // Stored as 64 bits because an opaque colour exceeds the signed 32-bit range: 0xFFFF0000 is
    // 4294901760, above 2147483647.
    Writer.WriteInteger(static_cast<int64_t>(FTLColor));
    Writer.WriteInteger(FTLDashStyle);
    Writer.WriteBoolean(FRundungGleich);
    Writer.WriteInteger(FRundungH);
    Writer.WriteInteger(FRundungV);
    Writer.WriteBoolean(FEckeOL);
    Writer.WriteBoolean(FEckeOR);
    Writer.WriteBoolean(FEckeUL);
    Writer.WriteBoolean(FEckeUR);
    Writer.WriteFloat(FAbrundung);
}

void TFeldForm::_Read(TReader &Reader)
{
    // Up to 22 the text values lay in the middle of the form's record; from 23 on the text base
    // class reads them in one piece beforehand.
    if (LoadSubVersion < 23) {
        ReadV22(Reader);
    } else {
        TFeldTextBasis::_Read(Reader);
        ReadFormValues(Reader);
        FRelativ = Reader.ReadBoolean();
        FRelValue = Reader.ReadInteger();
        FRahmenBreite = Reader.ReadSingle(MaxStoredExtent);
        FRahmenAuto = Reader.ReadBoolean();
        FRahmenHell = static_cast<TColor>(Reader.ReadInteger());
        FRahmenDunkel = static_cast<TColor>(Reader.ReadInteger());
        ReadStripe(Reader);
        FTafelLinien = Reader.ReadBoolean();
        FTLDicke = Reader.ReadSingle(MaxStoredExtent);
        FTLColor = static_cast<ARGB>(Reader.ReadInt64());
        FTLDashStyle = ReadDashStyle(Reader);
        FRundungGleich = Reader.ReadBoolean();
        FRundungH = Reader.ReadInteger();
        FRundungV = Reader.ReadInteger();
        FEckeOL = Reader.ReadBoolean();
        FEckeOR = Reader.ReadBoolean();
        FEckeUL = Reader.ReadBoolean();
        FEckeUR = Reader.ReadBoolean();
        // Records from 23 to 28 end before this value, so the field keeps the one it had.
        if (LoadSubVersion >= 29)
            FAbrundung = Reader.ReadSingle();
    }
    // Needed after either route, since text, font and form have all been replaced.
    ResetTextChars();
}

void TFeldForm::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
}

void TFeldForm::ReadFormValues(TReader &Reader)
{
    // Comes first because ReadStripe looks at the type just read.
    FFormType = Reader.ReadOrdinal<TFormType>(FormTypeCount);
    FGleichseitig = Reader.ReadBoolean();
    FRundungG = Reader.ReadInteger();
    FEcken = Reader.ReadInteger();
    FDrehung = Reader.ReadInteger();
    FSchaerfe = Reader.ReadInteger();
}

void TFeldForm::ReadStripe(TReader &Reader)
{
    // For other forms nothing is consumed and the stripe values stay unchanged.
    if (FFormType != ftDiagStreifen)
        return;
    FDStrPosition = Reader.ReadOrdinal<TFormDStrPos>(FormDStrPosCount);
    FDStrHoehe = Reader.ReadInteger();
    FDStrWinkel = static_cast<uint32_t>(Reader.ReadInteger());
}

void TFeldForm::ReadV22(TReader &Reader)
{
    // Calls TFeldBasis directly and skips TFeldTextBasis, because the helper chosen below reads
    // the text values at the place where that version stored them.
    TFeldBasis::_Read(Reader);
    ReadFormValues(Reader);
    if (LoadSubVersion < 3)
        ReadBefore3(Reader);
    else if (LoadSubVersion < 13)
        ReadBefore13(Reader);
    else
        ReadBefore23(Reader);
    // A line height of zero counts as not set and is taken from the font, which is why this has to
    // follow the helper that reads the font.
    if (FTextInfo->Zeilenhoehe() == 0.0f)
        FTextInfo->SetZeilenhoehe(FFontInfo->GetOldLineHeight());
    // Runs after the helper, since it turns the board line values just read into the outline.
    if (LoadSubVersion < 13)
        BoardLineToOuterLine();
    FreeShowBitmap();
}

void TFeldForm::ReadBefore3(TReader &Reader)
{
    // Whole numbers stand here where later records hold fractions. A stored text distance of 250
    // becomes 25.0 after the division by ten below.
    FFontInfo->ReadAsFont(Reader);
    FUseParentFont = Reader.ReadBoolean();
    SetText(Reader.ReadString());
    // Hundredths of a millimetre in these files.
    FAbstand = static_cast<float>(Reader.ReadInteger()) / 10.0f;
    FTextInfo->SetWordBreak(Reader.ReadBoolean());
    FTextInfo->SetTxtAngle(static_cast<float>(Reader.ReadInteger()));
    FTafelLinien = Reader.ReadBoolean();
    FTLDicke = static_cast<float>(Reader.ReadInteger());
    FTLColor = GpColorFromTColor(static_cast<TColor>(Reader.ReadInteger()));
    // The switch is stored ahead of the fill but applied after ReadV2, so the stored switch has
    // the last word.
    const bool DoFill = Reader.ReadBoolean();
    FInnerFill->ReadV2(Reader);
    FInnerFill->SetDoFill(DoFill);
}

void TFeldForm::ReadBefore13(TReader &Reader)
{
    FRelativ = Reader.ReadBoolean();
    FRelValue = Reader.ReadInteger();
    FRahmenBreite = static_cast<float>(Reader.ReadInteger());
    FRahmenAuto = Reader.ReadBoolean();
    FRahmenHell = static_cast<TColor>(Reader.ReadInteger());
    FRahmenDunkel = static_cast<TColor>(Reader.ReadInteger());
    ReadStripe(Reader);
    FFontInfo->ReadAsFont(Reader);
    FUseParentFont = Reader.ReadBoolean();
    FSchriftInfo->Read(Reader);
    SetText(Reader.ReadString());
    FAbstand = static_cast<float>(Reader.ReadInteger());
    FTextInfo->Read(Reader);
    FTafelLinien = Reader.ReadBoolean();
    FTLDicke = static_cast<float>(Reader.ReadInteger());
    FTLColor = GpColorFromTColor(static_cast<TColor>(Reader.ReadInteger()));
    // The line's pen style exists from version 10 on; without it FTLDashStyle keeps its value.
    if (LoadSubVersion >= 10)
        FTLDashStyle = PenStyleToDashStyle(Reader.ReadInteger());
    FInnerFill->ReadV12(Reader);
    // These records have no fill switch. It is derived from the background: anything other than
    // the empty fill turns filling on.
    FInnerFill->SetDoFill(FInnerFill->FillBG() != EmptyFill());
}

void TFeldForm::ReadBefore23(TReader &Reader)
{
    FRelativ = Reader.ReadBoolean();
    FRelValue = Reader.ReadInteger();
    // From 13 on sizes are stored as fractions, limited by MaxStoredExtent, instead of the whole
    // numbers of ReadBefore13.
    FRahmenBreite = Reader.ReadSingle(MaxStoredExtent);
    FRahmenAuto = Reader.ReadBoolean();
    FRahmenHell = static_cast<TColor>(Reader.ReadInteger());
    FRahmenDunkel = static_cast<TColor>(Reader.ReadInteger());
    ReadStripe(Reader);
    FFontInfo->Read(Reader, LoadSubVersion);
    FUseParentFont = Reader.ReadBoolean();
    FSchriftInfo->Read(Reader);
    SetText(Reader.ReadString());
    FAbstand = Reader.ReadSingle(MaxStoredExtent);
    FTextInfo->Read(Reader);
    FTafelLinien = Reader.ReadBoolean();
    FTLDicke = Reader.ReadSingle(MaxStoredExtent);
    FTLColor = static_cast<ARGB>(Reader.ReadInt64());
    FTLDashStyle = ReadDashStyle(Reader);
    // The outline has its own switch and values from here on, so BoardLineToOuterLine is not
    // called for these records.
    FDoOuterFill = Reader.ReadBoolean();
    FOuterFill->Read(Reader);
    const bool DoFill = Reader.ReadBoolean();
    FInnerFill->Read(Reader);
    FInnerFill->SetDoFill(DoFill);
    // Records of 13 to 15 end here; separate roundings and the four corner switches keep the
    // values the field had.
    if (LoadSubVersion >= 16) {
        FRundungGleich = Reader.ReadBoolean();
        FRundungH = Reader.ReadInteger();
        FRundungV = Reader.ReadInteger();
        FEckeOL = Reader.ReadBoolean();
        FEckeOR = Reader.ReadBoolean();
        FEckeUL = Reader.ReadBoolean();
        FEckeUR = Reader.ReadBoolean();
    }
}

// These files had no outline of their own: the board lines outlined every form but the boards.
void TFeldForm::BoardLineToOuterLine()
{
    if (IsBoard(FFormType))
        return;
    // The old switch for board lines becomes the outline's switch, so a form saved without lines
    // stays without an outline.
    FDoOuterFill = FTafelLinien;
    FOuterFill->SetLineWidth(FTLDicke);
    // FillLine can be null, in which case width and switch are still taken over but no colour is
    // set.
    if (TFillLine *Line = FOuterFill->FillLine()) {
        Line->FillBlending()->BlendInfo().SetColor1(FTLColor);
        Line->SetDoFill(true);
    }
    if (LoadSubVersion >= 3)
        FOuterFill->SetDashStyle(PenStyleToExtDashStyle(FTLDashStyle));
}

// ---- Chooser and helpers ----

int32_t AngleQuadrant(int32_t Angle)
{
    // Sorts whole degrees into quarter turns centred on 0, 90, 180 and 270. Thus 90 gives 1, 180
    // and -180 give 2, 270 and -90 give 3, and -45 to 45 as well as 316 to 360 give 0. The angle
    // is not normalised: 450 also gives 0, so callers should pass -180 to 360.
    if ((Angle >= 46 && Angle <= 135))
        return 1;
    if ((Angle >= 136 && Angle <= 225) || (Angle >= -180 && Angle <= -136))
        return 2;
    if ((Angle >= 226 && Angle <= 315) || (Angle >= -135 && Angle <= -46))
        return 3;
    return 0;
}

std::vector<TFormTypeItem> FillFormTypeList()
{
    // Each row carries its type, so the order is free to group related forms and differs from
    // KindNames. The wording differs as well, and the form named "3D-Stern" there has no row here.
    const std::pair<const char16_t *, TFormType> Items[] = {
        {u"Rechteck", ftRechteck},
        {u"Abgerundestes Rechteck", ftRoundRect},
        {u"Abgefl. Rechteck (Achteck)", ftAchteck},
        {u"Oval", ftOval},
        {u"Ellipse", ftEllipse},
        {u"Raute", ftRaute},
        {u"Sechseck, liegend", ftSechseckH},
        {u"Sechseck, stehend", ftSechseckV},
        {u"Polygon", ftPolygon},
        {u"Stern", ftStern},
        {u"Polygon als Stern", ftSternPoly},
        {u"Abgerunderter Stern", ftSternAbger},
        {u"Konkaver Stern", ftSternKonkav},
        {u"Weihnachststern", ftSternWeihn},
        {u"Kreuz (eckig)", ftKreuz1},
        {u"Kreuz (konkav)", ftKreuz2},
        {u"Kreuz (abgerundet)", ftKreuz3},
        {u"Parallelogramm", ftParallel},
        {u"Trapez", ftTrapez},
        {u"Tafel, erhöht", ftErhTafel},
        {u"Tafel, vertieft", ftVertTafel},
        {u"Diagonaler Streifen", ftDiagStreifen},
    };
    std::vector<TFormTypeItem> Result;
    for (const auto &[Name, Type] : Items)
        Result.push_back(TFormTypeItem{QString::fromUtf16(Name), Type});
    return Result;
}

// Fills two parallel lists: the name at an index in Strings belongs to the type at the same index
// in Types. Both are cleared first, so earlier contents do not shift the pairing.
void FillFormTypeList(QStringList &Strings, std::vector<TFormType> &Types)
{
    Strings.clear();
    Types.clear();
    for (const TFormTypeItem &Item : FillFormTypeList()) {
        Strings.append(Item.Name);
        Types.push_back(Item.FormType);
    }
}

void RegisterFeldForm()
{
    TFeldKind Kind;
    Kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldForm>(nullptr, Preview, 0.0f, 0.0f);
    };
    // The cast returns null for a source that is not a form, and the caller then gets a null
    // pointer.
    Kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        const auto *Form = dynamic_cast<const TFeldForm *>(Source);
        return Form ? TFeldForm::CreateClone(Form) : nullptr;
    };
    Kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        const auto *Form = dynamic_cast<const TFeldForm *>(Source);
        return Form ? TFeldForm::CreateCopy(Form, DeltaX, DeltaY) : nullptr;
    };
    RegisterFeldKind(ftForm, std::move(Kind));
}
