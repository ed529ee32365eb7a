/*
 * Holds a layout's page size, bleeds, printer choice and font, and loads, saves and copies them.
 * The layout keeps a list of sheets, a sheet owns its pages, and pages hand out their areas; calls
 * such as UpdateUsedResources or ReadLayer are passed down that chain. Loading branches on the
 * global LoadSubVersion, which must be set first. It fills sheets and pages that exist already and
 * creates none, so they have to be set up in the order in which they were written. Damaged values
 * raise an exception that _Read and _ReadPrint turn into false.
 */
#include "LayoutBasis.h"

#include "Filer.h"
#include "Fuellungen.h"
#include "LoadVersions.h"
#include "ProgressLine.h"

#include <algorithm>

namespace {

[[noreturn]] void DamagedLayoutRecord()
{
    throw EReadError(SInvalidPropertyValue());
}

// Checks the range before the cast, so a stored number outside 0 to SheetSizeCount - 1 raises a
// read error instead of becoming an invalid enum value.
TSheetSize ReadSheetSize(TReader &Reader)
{
    const int32_t value = Reader.ReadInteger();
    if (value < 0 || value >= SheetSizeCount)
        DamagedLayoutRecord();
    return static_cast<TSheetSize>(value);
}

} // namespace

// The leading flag says whether a preview value follows. When it is false, nothing more may be
// consumed, or the reader would swallow the next part of the record.
void SkipLayoutPreview(TReader &Reader)
{
    if (Reader.ReadBoolean())
        Reader.SkipValue();
}

EAbstractError::EAbstractError() : Exception(QStringLiteral("Abstrakter Fehler")) {}

// ---- TLayoutBasis ----

TLayoutBasis::TLayoutBasis()
    : FFontInfo(std::make_unique<TFontInfo>()), FRaender(std::make_unique<TGPGraphicsPath>(FillModeAlternate)),
      FBlattArten(true)
{
    // An override in a derived class is not reached from here, so a derived layout has to set its
    // own defaults.
    TLayoutBasis::SetDefault();
}

TLayoutBasis::~TLayoutBasis() = default;

// Leaves FBreite and FHoehe alone, so IsDefault gives the same answer before and after.
void TLayoutBasis::SetDefault()
{
    FFontInfo->SetDefault();
    FAnschnitte = false;
    // These widths take effect once FAnschnitte is switched on; until then the bleed getters
    // return 0.
    FAnschnLinks = FAnschnRechts = FAnschnOben = FAnschnUnten = 50.0f;
    FAddAnschnitte = true;
    FSchnittmarken = true;
    FSchnittmFarbe = 0xFFC0C0C0;
    FAvailSheetSizes = true;
    const IPrinterFigures *printer = ThePrinterFigures();
    FSelDrucker = printer ? printer->GetPrinterName() : QString();
    FSelBlattFormat = ssUnknown;
}

// A new choice also replaces the current format. Choosing the same value again returns early, so
// an FAktBlattFormat that differs from the selection survives.
void TLayoutBasis::SetSelBlattFormat(TSheetSize Value)
{
    if (Value == FSelBlattFormat)
        return;
    FSelBlattFormat = Value;
    FAktBlattFormat = Value;
}

void TLayoutBasis::AddAnschnitte(TGPRectF & /*Rect*/, TAnschnSeiten /*Seiten*/) const {}

// The new sheet has no pages yet; they are added through AddSeite.
std::unique_ptr<TLayoutBlatt> TLayoutBasis::CreateBlatt(TBlattArt BlattArt)
{
    return std::make_unique<TLayoutBlatt>(this, BlattArt);
}

// The area is tied to page 0 of sheet kind 0, or to nullptr when that page does not exist yet.
// ReadV12 uses such an area as a temporary.
std::unique_ptr<TLayoutBereich> TLayoutBasis::CreateBereich()
{
    return std::make_unique<TLayoutBereich>(0, QString(), QString(), 0, GetSeite(0));
}

std::unique_ptr<TLayoutBereich> TLayoutBasis::CreateStoredBereich(TLayoutBasisSeite * /*Seite*/, int32_t /*Index*/)
{
    return nullptr;
}

// Does not look for a sheet of the same kind: with duplicates GetBlatt finds the first one. The
// order of the calls matters too, because ReadBlattArten fills the sheets by position.
TLayoutBlatt *TLayoutBasis::AddBlattArt(TBlattArt BlattArt)
{
    std::unique_ptr<TLayoutBlatt> blatt = CreateBlatt(BlattArt);
    TLayoutBlatt *result = blatt.get();
    FBlattArten.Add(blatt.release());
    return result;
}

TLayoutBlatt *TLayoutBasis::GetBlatt(TBlattArt BlattArt) const
{
    for (TLayoutBlatt *blatt : FBlattArten.List())
        if (blatt->BlattArt() == BlattArt)
            return blatt;
    return nullptr;
}

void TLayoutBasis::Clear()
{
    FBlattArten.Clear();
}

// The forms without a sheet kind mean kind 0.
TLayoutBasisSeite *TLayoutBasis::GetSeite(int32_t SeitenIdx) const
{
    return GetSeite(0, SeitenIdx);
}

TLayoutBasisSeite *TLayoutBasis::GetSeite(TBlattArt BlattArt, int32_t SeitenIdx) const
{
    const TLayoutBlatt *blatt = GetBlatt(BlattArt);
    return blatt ? blatt->Seiten(SeitenIdx) : nullptr;
}

TLayoutBereich *TLayoutBasis::GetBereich(int32_t Bereich) const
{
    return GetBereich(0, 0, Bereich);
}

TLayoutBereich *TLayoutBasis::GetBereich(int32_t SeitenIdx, int32_t Bereich) const
{
    return GetBereich(0, SeitenIdx, Bereich);
}

// A missing sheet or page gives nullptr here, whereas TLayoutBlatt::GetBereich raises an index
// error.
TLayoutBereich *TLayoutBasis::GetBereich(TBlattArt BlattArt, int32_t SeitenIdx, int32_t Bereich) const
{
    const TLayoutBasisSeite *seite = GetSeite(BlattArt, SeitenIdx);
    return seite ? seite->GetBereiche(Bereich) : nullptr;
}

void TLayoutBasis::FillBereiche(TStringItems<TLayoutBereich> & /*Strings*/) {}

// Lists the areas of the sheet's first page. Strings is cleared before the lookup, so a missing
// sheet or page leaves it empty rather than with old entries.
void TLayoutBasis::FillBereiche(TBlattArt BlattArt, TStringItems<TLayoutBereich> &Strings)
{
    Strings.clear();
    const TLayoutBasisSeite *seite = GetSeite(BlattArt, 0);
    if (!seite)
        return;
    for (int32_t i = 0; i < seite->AnzahlBereiche(); ++i) {
        TLayoutBereich *bereich = seite->GetBereiche(i);
        Strings.push_back({bereich->Name(), bereich});
    }
}

// Copies the settings but not the sheets, pages or their fields. Font info and path are copied by
// content, so the two layouts share neither object.
void TLayoutBasis::Assign(const TLayoutBasis *Source)
{
    // Copying onto itself must stop here, because the Reset below would empty the path before it
    // is added.
    if (!Source || Source == this)
        return;
    FBreite = Source->FBreite;
    FHoehe = Source->FHoehe;
    FAnschnitte = Source->FAnschnitte;
    FAnschnLinks = Source->FAnschnLinks;
    FAnschnRechts = Source->FAnschnRechts;
    FAnschnOben = Source->FAnschnOben;
    FAnschnUnten = Source->FAnschnUnten;
    FAddAnschnitte = Source->FAddAnschnitte;
    FSchnittmarken = Source->FSchnittmarken;
    FSchnittmFarbe = Source->FSchnittmFarbe;
    FAvailSheetSizes = Source->FAvailSheetSizes;
    FSelDrucker = Source->FSelDrucker;
    FSelBlattFormat = Source->FSelBlattFormat;
    FAktBlattFormat = Source->FAktBlattFormat;
    FFontInfo->Assign(Source->FFontInfo.get());
    // AddPath appends, so the old figures have to go first.
    FRaender->Reset();
    FRaender->AddPath(Source->FRaender.get(), false);
}

bool TLayoutBasis::IsDefault() const
{
    return FBreite == 0.0f || FHoehe == 0.0f;
}

// The stored width includes the bleeds: 2200 with 50 on each side prints 2100 wide.
float TLayoutBasis::DruckBreite() const
{
    return FAnschnitte ? FBreite - FAnschnLinks - FAnschnRechts : FBreite;
}

float TLayoutBasis::DruckHoehe() const
{
    return FAnschnitte ? FHoehe - FAnschnOben - FAnschnUnten : FHoehe;
}

// The sheet without its bleeds, in page coordinates. A page of 2200 x 3000 with bleeds of 50 gives
// (50, 50, 2100, 2900); GetPrintRect gives the same size starting at (0, 0).
TGPRectF TLayoutBasis::GetBlattRect() const
{
    if (FAnschnitte)
        return GpRectF(FAnschnLinks, FAnschnOben, DruckBreite(), DruckHoehe());
    return GpRectF(0, 0, FBreite, FHoehe);
}

TGPRectF TLayoutBasis::GetPrintRect() const
{
    return GpRectF(0, 0, DruckBreite(), DruckHoehe());
}

TGPRectF TLayoutBasis::GetPageRect() const
{
    return GpRectF(0, 0, FBreite, FHoehe);
}

// Both halves split the full stored height, bleeds included.
TGPRectF TLayoutBasis::SeitenHaelfteOben() const
{
    return GpRectF(0, 0, FBreite, FHoehe / 2);
}

TGPRectF TLayoutBasis::SeitenHaelfteUnten() const
{
    return GpRectF(0, FHoehe / 2, FBreite, FHoehe / 2);
}

// The four getters return 0 while bleeds are off, so callers can add or subtract the result
// without testing FAnschnitte.
float TLayoutBasis::GetAnschnittLinks() const
{
    return FAnschnitte ? FAnschnLinks : 0.0f;
}

float TLayoutBasis::GetAnschnittRechts() const
{
    return FAnschnitte ? FAnschnRechts : 0.0f;
}

float TLayoutBasis::GetAnschnittOben() const
{
    return FAnschnitte ? FAnschnOben : 0.0f;
}

float TLayoutBasis::GetAnschnittUnten() const
{
    return FAnschnitte ? FAnschnUnten : 0.0f;
}

// Seiten names the sides as stored, not as shown. A near side moves the origin and shrinks the
// rectangle; a far side only shrinks it. With a left bleed of 30 and Seiten holding asLinks, X 0
// and width 1000 become X 30 and width 970; with Gedreht X stays 0 and the width is again 970.
void TLayoutBasis::RemoveAnschnitte(TGPRectF &Rect, TAnschnSeiten Seiten, bool Gedreht) const
{
    if (!FAnschnitte)
        return;
    // An area shown turned by 180 degrees has its left bleed on the right, and so on.
    const TAnschnSeite nearX = Gedreht ? asRechts : asLinks;
    const TAnschnSeite farX = Gedreht ? asLinks : asRechts;
    const TAnschnSeite nearY = Gedreht ? asUnten : asOben;
    const TAnschnSeite farY = Gedreht ? asOben : asUnten;
    const auto bleed = [this](TAnschnSeite s) {
        switch (s) {
        case asLinks:
            return FAnschnLinks;
        case asOben:
            return FAnschnOben;
        case asRechts:
            return FAnschnRechts;
        case asUnten:
            return FAnschnUnten;
        }
        return 0.0f;
    };
    if (Seiten.Contains(nearX)) {
        Rect.X += bleed(nearX);
        Rect.Width -= bleed(nearX);
    }
    if (Seiten.Contains(farX))
        Rect.Width -= bleed(farX);
    if (Seiten.Contains(nearY)) {
        Rect.Y += bleed(nearY);
        Rect.Height -= bleed(nearY);
    }
    if (Seiten.Contains(farY))
        Rect.Height -= bleed(farY);
}

int32_t TLayoutBasis::AnzAlleLayer() const
{
    int32_t n = 0;
    for (const TLayoutBlatt *blatt : FBlattArten.List())
        n += blatt->AnzAlleLayer();
    return n;
}

// The stream is read with no count or marker at this level, so sheets and pages must match those
// present when WriteLayer ran, in number and order.
void TLayoutBasis::ReadLayer(TReader &Reader)
{
    for (TLayoutBlatt *blatt : FBlattArten.List())
        blatt->ReadLayer(Reader);
}

void TLayoutBasis::WriteLayer(TWriter &Writer) const
{
    for (const TLayoutBlatt *blatt : FBlattArten.List())
        blatt->WriteLayer(Writer);
}

// Resets the pages of the sheets; the layout's own settings are restored by SetDefault.
void TLayoutBasis::Reset()
{
    for (TLayoutBlatt *blatt : FBlattArten.List())
        blatt->SetDefaultValues();
}

void TLayoutBasis::UpdateUsedResources()
{
    for (TLayoutBlatt *blatt : FBlattArten.List())
        blatt->UpdateUsedResources();
}

void TLayoutBasis::RemoveImagePathInfos()
{
    for (TLayoutBlatt *blatt : FBlattArten.List())
        blatt->RemoveImagePathInfos();
}

// After a false result the layout keeps whatever was read before the error, so it may be half
// filled.
bool TLayoutBasis::_Read(TReader &Reader)
{
    try {
        // Sub versions 3 to 12 also go through ReadLayout, which passes them on to ReadV12.
        if (LoadSubVersion > 2)
            ReadLayout(Reader);
        else
            ReadV2(Reader);
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

// Unlike _Read, this goes to ReadLayout for any sub version. The progress line moves only after a
// successful read.
bool TLayoutBasis::_ReadPrint(TReader &Reader)
{
    try {
        ReadLayout(Reader);
    } catch (const std::exception &) {
        return false;
    }
    ProgressLine().PaintLine(int32_t(Reader.Position()));
    return true;
}

void TLayoutBasis::ReadV2(TReader & /*Reader*/) {}

// The old record starts with an area that stands for the whole layout. It is read into a
// temporary, which supplies the size and font of the layout and the filling and font of page 0.
// The records of that page's own areas follow.
void TLayoutBasis::ReadV12(TReader &Reader)
{
    std::unique_ptr<TLayoutBereich> temp = CreateBereich();
    temp->_ReadV12(Reader);
    FBreite = temp->Breite();
    FHoehe = temp->Hoehe();
    FFontInfo->Assign(temp->DefinedFontInfo());
    TLayoutBasisSeite *seite = GetSeite(0);
    // Size and font are taken over even without a page; the area records then stay unread.
    if (!seite)
        return;
    seite->Fuellung()->Copy(temp->Fuellung());
    seite->FontInfo()->Assign(temp->DefinedFontInfo());
    temp.reset();
    for (int32_t i = 0; i < seite->AnzahlBereiche(); ++i)
        seite->GetBereiche(i)->_ReadV12(Reader);
}

// Before sub version 28 the pages of the first sheet follow one another without a marker or count,
// so the number of existing pages decides how much is read.
void TLayoutBasis::ReadSeiten(TReader &Reader)
{
    if (FBlattArten.Count() == 0)
        return;
    TLayoutBlatt *blatt = FBlattArten.Items(0);
    for (int32_t i = 0; i < blatt->AnzahlSeiten(); ++i)
        blatt->Seiten(i)->_Read(Reader);
}

// Each record starts with true and a sheet kind, and a single false ends the list. The kind is
// only range-checked; the record goes to the next sheet by position. With two sheets, a third true
// raises a read error.
void TLayoutBasis::ReadBlattArten(TReader &Reader)
{
    int32_t index = 0;
    while (Reader.ReadBoolean()) {
        const int32_t blattArt = Reader.ReadInteger();
        // A record naming more sheet kinds than this layout has is damaged.
        if (blattArt < 0 || blattArt > MaxBlattArt || index >= FBlattArten.Count())
            DamagedLayoutRecord();
        FBlattArten.Items(index++)->_Read(Reader);
    }
}

// Reads in the order WriteLayout writes. A setting that an older record lacks generally keeps its
// present value: sub version 22 supplies the bleeds and FAddAnschnitte but no printer or sheet
// formats.
void TLayoutBasis::ReadLayout(TReader &Reader)
{
    if (LoadSubVersion < 13) {
        ReadV12(Reader);
        return;
    }
    FBreite = Reader.ReadSingle(MaxStoredExtent);
    FHoehe = Reader.ReadSingle(MaxStoredExtent);
    FFontInfo->Read(Reader, LoadSubVersion);
    if (LoadSubVersion >= 20) {
        FAnschnitte = Reader.ReadBoolean();
        FAnschnLinks = Reader.ReadSingle(MaxStoredExtent);
        FAnschnRechts = Reader.ReadSingle(MaxStoredExtent);
        FAnschnOben = Reader.ReadSingle(MaxStoredExtent);
        FAnschnUnten = Reader.ReadSingle(MaxStoredExtent);
    }
    // Sub version 20 has the bleeds but not yet this flag, hence the different bound.
    if (LoadSubVersion > 20)
        FAddAnschnitte = Reader.ReadBoolean();
    if (LoadSubVersion > 23) {
        // Sub versions 24 to 26 do not store this flag; they get false, not the true that
        // SetDefault gives.
        FAvailSheetSizes = LoadSubVersion >= 27 ? Reader.ReadBoolean() : false;
        FSelDrucker = Reader.ReadString();
        FSelBlattFormat = ReadSheetSize(Reader);
        FAktBlattFormat = ReadSheetSize(Reader);
        FSchnittmarken = Reader.ReadBoolean();
        FSchnittmFarbe = static_cast<uint32_t>(Reader.ReadInt64());
    }
    if (LoadSubVersion < 28)
        ReadSeiten(Reader);
    else
        ReadBlattArten(Reader);
}

void TLayoutBasis::WriteBlattArten(TWriter &Writer) const
{
    for (const TLayoutBlatt *blatt : FBlattArten.List())
        blatt->_Write(Writer);
    // Ends the loop in ReadBlattArten; the true before each sheet comes from WriteBlatt.
    Writer.WriteBoolean(false);
}

// Writes the form that ReadLayout expects from sub version 28 on. The sub version itself is not
// written here, and any change of order or type has to be made in both methods.
void TLayoutBasis::WriteLayout(TWriter &Writer) const
{
    Writer.WriteFloat(FBreite);
    Writer.WriteFloat(FHoehe);
    FFontInfo->Write(Writer);
    Writer.WriteBoolean(FAnschnitte);
    Writer.WriteFloat(FAnschnLinks);
    Writer.WriteFloat(FAnschnRechts);
    Writer.WriteFloat(FAnschnOben);
    Writer.WriteFloat(FAnschnUnten);
    Writer.WriteBoolean(FAddAnschnitte);
    Writer.WriteBoolean(FAvailSheetSizes);
    Writer.WriteString(FSelDrucker);
    Writer.WriteInteger(static_cast<int32_t>(FSelBlattFormat));
    Writer.WriteInteger(static_cast<int32_t>(FAktBlattFormat));
    Writer.WriteBoolean(FSchnittmarken);
    // The unsigned colour: from 0x80000000 on it takes the 8-byte kind.
    Writer.WriteInteger(static_cast<int64_t>(FSchnittmFarbe));
    WriteBlattArten(Writer);
}

// ---- TLayoutBlatt ----

TLayoutBlatt::TLayoutBlatt(TLayoutBasis * /*Layout*/, TBlattArt BlattArt) : FBlattArt(BlattArt) {}

TLayoutBlatt::~TLayoutBlatt() = default;

// Returns nullptr outside the range, which TLayoutBasis::GetSeite passes on to its callers.
TLayoutBasisSeite *TLayoutBlatt::Seiten(int32_t Index) const
{
    if (Index < 0 || Index >= AnzahlSeiten())
        return nullptr;
    return FSeiten[static_cast<size_t>(Index)].get();
}

// Refusing nullptr keeps FSeiten free of empty entries; the loops over the pages dereference them
// unchecked.
TLayoutBasisSeite *TLayoutBlatt::AddSeite(std::unique_ptr<TLayoutBasisSeite> Seite)
{
    if (!Seite)
        return nullptr;
    FSeiten.push_back(std::move(Seite));
    return FSeiten.back().get();
}

// Hands the page to the caller with its fields untouched and renumbers the pages behind it.
// Deleting index 1 of three pages moves the third to index 1, and SetIndex tells it so. A null or
// foreign page gives nullptr and changes nothing.
std::unique_ptr<TLayoutBasisSeite> TLayoutBlatt::DelSeite(TLayoutBasisSeite *Seite)
{
    const auto it =
        std::find_if(FSeiten.begin(), FSeiten.end(), [Seite](const auto &s) { return Seite && s.get() == Seite; });
    if (it == FSeiten.end())
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the page.
    std::unique_ptr<TLayoutBasisSeite> result = std::move(*it);
    const auto index = FSeiten.erase(it) - FSeiten.begin();
    for (auto i = static_cast<size_t>(index); i < FSeiten.size(); ++i)
        FSeiten[i]->SetIndex(static_cast<int32_t>(i));
    return result;
}

void TLayoutBlatt::ClearSeiten()
{
    ClearSeiten(0);
}

// Keeps the pages below FromIdx and drops the rest from the back: of five pages, FromIdx 2 leaves
// pages 0 and 1. A negative index clears them all.
void TLayoutBlatt::ClearSeiten(int32_t FromIdx)
{
    FromIdx = std::max(FromIdx, 0);
    while (AnzahlSeiten() > FromIdx) {
        // The fields are deleted while the page still exists to reach them.
        FSeiten.back()->DelFelder();
        FSeiten.pop_back();
    }
}

// Saves the fields of the dropped pages by moving them to CopyToLayer, which must therefore lie
// outside those pages. All moves finish before the first page is freed.
void TLayoutBlatt::ClearSeiten(int32_t FromIdx, TLayer *CopyToLayer)
{
    FromIdx = std::max(FromIdx, 0);
    for (auto i = static_cast<size_t>(FromIdx); i < FSeiten.size(); ++i)
        FSeiten[i]->MoveFelderTo(CopyToLayer);
    // Without this test a FromIdx beyond the end would make resize append null pages, for example
    // two of them for FromIdx 5 with three pages.
    if (static_cast<size_t>(FromIdx) < FSeiten.size())
        FSeiten.resize(static_cast<size_t>(FromIdx));
}

TLayoutBereich *TLayoutBlatt::GetBereich(int32_t Bereich) const
{
    const TLayoutBasisSeite *seite = Seiten(0);
    if (!seite || Bereich < 0 || Bereich >= seite->AnzahlBereiche())
        RaiseListIndexError(Bereich);
    return seite->GetBereiche(Bereich);
}

int32_t TLayoutBlatt::AnzAlleLayer() const
{
    int32_t n = 0;
    for (const auto &seite : FSeiten)
        n += seite->AnzLayer();
    return n;
}

void TLayoutBlatt::ReadLayer(TReader &Reader)
{
    for (const auto &seite : FSeiten)
        seite->ReadLayer(Reader);
}

void TLayoutBlatt::WriteLayer(TWriter &Writer) const
{
    for (const auto &seite : FSeiten)
        seite->WriteLayer(Writer);
}

void TLayoutBlatt::RemoveImagePathInfos()
{
    for (const auto &seite : FSeiten)
        seite->RemoveImagePathInfos();
}

void TLayoutBlatt::UpdateUsedResources()
{
    for (const auto &seite : FSeiten)
        seite->UpdateUsedResources();
}

void TLayoutBlatt::SetDefaultValues()
{
    for (const auto &seite : FSeiten)
        seite->SetDefaultValues();
}

void TLayoutBlatt::Reset()
{
    SetDefaultValues();
}

// Below sub version 28 nothing is consumed, as ReadSeiten reads the pages directly. The result is
// true either way; errors travel as exceptions.
bool TLayoutBlatt::ReadBlatt(TReader &Reader)
{
    if (LoadSubVersion < 28)
        return true;
    for (const auto &seite : FSeiten)
        seite->_Read(Reader);
    return true;
}

// ReadBlattArten consumes the leading true and the kind, so ReadBlatt starts directly with the
// pages. The page count is not stored.
void TLayoutBlatt::WriteBlatt(TWriter &Writer) const
{
    Writer.WriteBoolean(true);
    Writer.WriteInteger(FBlattArt);
    for (const auto &seite : FSeiten)
        seite->_Write(Writer);
}

bool TLayoutBlatt::_Read(TReader &Reader)
{
    ReadBlatt(Reader);
    ProgressLine().PaintLine(int32_t(Reader.Position()));
    return true;
}

void TLayoutBlatt::_Write(TWriter &Writer) const
{
    WriteBlatt(Writer);
}
