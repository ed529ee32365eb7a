/*
 * Keeps a page's fill, font and list of areas, and reads and writes them as one record. Size,
 * bleed and the parent font come from the layout the page belongs to. The record stores no count
 * of areas, so _Read first fills those the page already has and then, if MayHoldMoreAreas allows
 * it, makes further ones from the values that follow. Work on layers and fields is left to page
 * classes that bring their own.
 */
#include "LayoutBasis.h"

#include "FillTypes.h"
#include "Filer.h"
#include "Fuellungen.h"
#include "LoadVersions.h"

#include <algorithm>

TLayoutBasisSeite::TLayoutBasisSeite(TLayoutBasis *Layout, const QString &Name, int32_t Index, TLayoutBlatt *Blatt)
    : FLayout(Layout), FBlatt(Blatt), FIndex(Index), FName(Name),
      FFuellung(std::make_unique<TFillInfo>(false, frtReadFirst)), FFontInfo(std::make_unique<TFontInfo>()),
      FBereiche(TListSortCompare<TLayoutBereich>([](const TLayoutBereich *item, const TLayoutBereich *key) {
                    // Only the type counts: two areas of one BereichTyp compare as equal.
                    return item->BereichTyp() - key->BereichTyp();
                }),
                nullptr, true)
{
}

TLayoutBasisSeite::~TLayoutBasisSeite() = default;

TLayoutBereich *TLayoutBasisSeite::AddBereich(std::unique_ptr<TLayoutBereich> Bereich)
{
    if (!Bereich)
        return nullptr;
    // Taken before release, which empties Bereich; from Add on the area belongs to the list.
    TLayoutBereich *result = Bereich.get();
    FBereiche.Add(Bereich.release());
    return result;
}

void TLayoutBasisSeite::DelBereich(int32_t i)
{
    if (i >= 0 && i < FBereiche.Count())
        FBereiche.Delete(i);
}

TLayoutBereich *TLayoutBasisSeite::GetBereiche(int32_t i) const
{
    if (i < 0 || i >= FBereiche.Count())
        return nullptr;
    return FBereiche.Items(i);
}

void TLayoutBasisSeite::SetBereiche(int32_t i, std::unique_ptr<TLayoutBereich> Value)
{
    if (i < 0 || i >= FBereiche.Count() || !Value)
        return;
    // The replaced area is freed when old leaves scope, which relies on SetItems not freeing it. A
    // bad index or an empty Value changes nothing.
    std::unique_ptr<TLayoutBereich> old(FBereiche.Items(i));
    FBereiche.SetItems(i, Value.release());
}

TLayoutBereich *TLayoutBasisSeite::GetBereich(float X, float Y) const
{
    for (TLayoutBereich *bereich : FBereiche.List())
        if (bereich->PtIsInBereichRect(GpPointF(X, Y)))
            return bereich;
    // A point in none of the areas gives the first one, so the result does not tell a miss from a
    // hit.
    return FBereiche.Items(0);
}

float TLayoutBasisSeite::GetBreite() const
{
    return FLayout ? FLayout->Breite() : 0.0f;
}

float TLayoutBasisSeite::GetHoehe() const
{
    return FLayout ? FLayout->Hoehe() : 0.0f;
}

float TLayoutBasisSeite::DruckBreite() const
{
    return FLayout ? FLayout->DruckBreite() : 0.0f;
}

float TLayoutBasisSeite::DruckHoehe() const
{
    return FLayout ? FLayout->DruckHoehe() : 0.0f;
}

TBlattArt TLayoutBasisSeite::GetBlattArt() const
{
    return FBlatt ? FBlatt->BlattArt() : 0;
}

TFontInfo *TLayoutBasisSeite::GetCurrentFontInfo() const
{
    // The page's own font also steps in when the flag is set but there is no layout.
    return FUseParentFont && FLayout ? FLayout->FontInfo() : FFontInfo.get();
}

TFontInfo *TLayoutBasisSeite::GetParentFontInfo() const
{
    return FLayout ? FLayout->FontInfo() : FFontInfo.get();
}

void TLayoutBasisSeite::SetFontInfo(const TGPFontInfo *Value)
{
    FFontInfo->Assign(Value);
}

void TLayoutBasisSeite::Assign(const TLayoutBasisSeite *Source)
{
    if (!Source || Source == this)
        return;
    // Areas, name, index, layout and sheet are not copied; they stay the target's own.
    FFuellung->Copy(Source->FFuellung.get());
    FFontInfo->Assign(Source->FFontInfo.get());
    FUseParentFont = Source->FUseParentFont;
    FFullRect = Source->FFullRect;
    FFillRect = Source->FFillRect;
}

void TLayoutBasisSeite::ChangeSize(float Breite, float Hoehe)
{
    FFillRect = GpRectF(0, 0, Breite, Hoehe);
}

void TLayoutBasisSeite::FillBereiche(TStringItems<TLayoutBereich> &Strings) const
{
    Strings.clear();
    for (TLayoutBereich *bereich : FBereiche.List())
        Strings.push_back({bereich->Name(), bereich});
}

int32_t TLayoutBasisSeite::AnzLayer() const
{
    return 0;
}

std::unique_ptr<TLayoutBasisSeite> TLayoutBasisSeite::Clone() const
{
    // This and the other raising methods below must be replaced by a page class before they are
    // called; AnzLayer and PaintObjekt can be called as they are.
    throw EAbstractError();
}

void TLayoutBasisSeite::DelFelder()
{
    throw EAbstractError();
}

void TLayoutBasisSeite::EmptyLayer()
{
    throw EAbstractError();
}

void TLayoutBasisSeite::MoveFelderTo(TLayer * /*Layer*/)
{
    throw EAbstractError();
}

void TLayoutBasisSeite::ReadLayer(TReader & /*Reader*/)
{
    throw EAbstractError();
}

void TLayoutBasisSeite::WriteLayer(TWriter & /*Writer*/) const
{
    throw EAbstractError();
}

void TLayoutBasisSeite::PaintObjekt(TMyGraphics & /*Graphics*/, bool /*DoClip*/, const TGPRectF & /*OutRect*/) {}

void TLayoutBasisSeite::SetDefaultValues()
{
    FFuellung->SetDoFill(false);
    FFuellung->ChangeBGTo(TFillBlending(bfVertM, 0xFF00FFFF, 0xFF0000FF));
    FUseParentFont = true;
    // Set even though the layout's font is in use, so that switching FUseParentFont off gives a
    // defined font.
    FFontInfo->SetName(QStringLiteral("Arial"));
    FFontInfo->SetColor(0xFF000000);
    FFontInfo->SetSize(10);
    FFontInfo->SetStyle(TFontStyles());
    for (TLayoutBereich *bereich : FBereiche.List())
        bereich->SetDefaultValues();
}

void TLayoutBasisSeite::RemoveImagePathInfos()
{
    FFuellung->RemoveImagePathInfos();
    for (TLayoutBereich *bereich : FBereiche.List())
        bereich->RemoveImagePathInfos();
}

void TLayoutBasisSeite::UpdateUsedResources()
{
    // WriteLayoutStream resets the structure library's use marks before it has the layout gather
    // them, so marks set before that reset do not count.
    FFuellung->UpdateUsedStruktur();
    for (TLayoutBereich *bereich : FBereiche.List())
        bereich->UpdateUsedResources();
}

void TLayoutBasisSeite::RemoveAnschnitte(TGPRectF &Rect, TAnschnSeiten Seiten, bool Gedreht) const
{
    if (FLayout)
        FLayout->RemoveAnschnitte(Rect, Seiten, Gedreht);
}

void TLayoutBasisSeite::AddAnschnitte(TGPRectF &Rect, TAnschnSeiten Seiten) const
{
    if (FLayout)
        FLayout->AddAnschnitte(Rect, Seiten);
}

bool TLayoutBasisSeite::MayHoldMoreAreas() const
{
    // An area record starts with a Float. Before sub-version 28 the next page starts with the
    // fill's Boolean and the layout is followed by the field list's Integer; from 28 on only the
    // last page of a sheet kind is followed by something other than a Float (the list's
    // Boolean), as a following page starts with its grid's Floats.
    if (LoadSubVersion < 28)
        return true;
    // Of two pages on a sheet, the first gives false, as a Float after it belongs to the second
    // page's grid, and the second gives true. The page must already be in the sheet's list when it
    // is read, or its further areas are not looked for.
    return FBlatt && FBlatt->AnzahlSeiten() > 0 && FBlatt->Seiten(FBlatt->AnzahlSeiten() - 1) == this;
}

void TLayoutBasisSeite::_Read(TReader &Reader)
{
    FFuellung->Read(Reader);
    FFontInfo->Read(Reader, LoadSubVersion);
    FUseParentFont = Reader.ReadBoolean();
    // No count is stored: each area this page has reads one record.
    for (TLayoutBereich *bereich : FBereiche.List())
        bereich->_Read(Reader);
    // A file saved while this page had an area that this run has not made yet.
    if (!FLayout || !MayHoldMoreAreas())
        return;
    // The type of the next value is only looked at, so a value that is no Float stays for whoever
    // reads on. Count() is the index of the area to make: a page with 3 areas asks for index 3,
    // then 4.
    while (Reader.BytesLeft() > 0 && Reader.NextValue() == vaExtended) {
        std::unique_ptr<TLayoutBereich> bereich = FLayout->CreateStoredBereich(this, FBereiche.Count());
        if (!bereich)
            return;
        // Read before it is added: if reading raises, the half-read area is freed and never joins
        // the page.
        bereich->_Read(Reader);
        AddBereich(std::move(bereich));
    }
}

void TLayoutBasisSeite::_Write(TWriter &Writer) const
{
    // The order must match _Read value for value, as nothing in the record names its parts. Areas
    // go out in list order and are read back in it.
    FFuellung->Write(Writer);
    FFontInfo->Write(Writer);
    Writer.WriteBoolean(FUseParentFont);
    for (const TLayoutBereich *bereich : FBereiche.List())
        bereich->_Write(Writer);
}
