#pragma once

// The layout document: a layout holds sheet kinds, a sheet kind its pages, a page its areas
// (card faces) on which fields sit. Lengths are in tenths of a millimetre. Main thread only.

#include "Exceptions.h"
#include "FontInfo.h"
#include "MyGDIPOBJ.h"
#include "ObjPool.h"
#include "PrinterFigures.h"
#include "SortList.h"

#include <QIcon>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class TReader;
class TWriter;
class TMyGraphics;
class TFillInfo;
class TBildBasis;
class TLayer;
class TLayoutBlatt;
class TLayoutBasisSeite;
class TLayoutBereich;

// Kind of an area, 0..6.
using TBereichTyp = int32_t;
// Number of a sheet kind, 0..6.
using TBlattArt = int32_t;
constexpr int32_t MaxBereichTyp = 6;
constexpr int32_t MaxBlattArt = 6;

class TBereiche
{
public:
    constexpr TBereiche() = default;
    constexpr bool Contains(TBereichTyp t) const { return t >= 0 && t <= MaxBereichTyp && (FBits & Bit(t)) != 0; }
    constexpr void Include(TBereichTyp t)
    {
        if (t >= 0 && t <= MaxBereichTyp)
            FBits |= Bit(t);
    }
    constexpr bool operator==(const TBereiche &) const = default;

private:
    static constexpr uint8_t Bit(TBereichTyp t) { return static_cast<uint8_t>(1u << t); }
    uint8_t FBits = 0;
};

enum TAnschnSeite : uint8_t { asLinks, asOben, asRechts, asUnten };

// Held in one byte: left 1, top 2, right 4, bottom 8.
class TAnschnSeiten
{
public:
    constexpr TAnschnSeiten() = default;
    constexpr TAnschnSeiten(std::initializer_list<TAnschnSeite> seiten)
    {
        for (TAnschnSeite s : seiten)
            FBits |= Bit(s);
    }
    static constexpr TAnschnSeiten All() { return {asLinks, asOben, asRechts, asUnten}; }
    static constexpr TAnschnSeiten FromBits(uint8_t bits)
    {
        TAnschnSeiten r;
        r.FBits = bits & 0x0F;
        return r;
    }
    constexpr uint8_t Bits() const { return FBits; }
    constexpr bool Contains(TAnschnSeite s) const { return (FBits & Bit(s)) != 0; }
    constexpr void Include(TAnschnSeite s) { FBits |= Bit(s); }
    constexpr void Exclude(TAnschnSeite s) { FBits &= static_cast<uint8_t>(~Bit(s)); }
    constexpr bool operator==(const TAnschnSeiten &) const = default;

private:
    static constexpr uint8_t Bit(TAnschnSeite s) { return static_cast<uint8_t>(1u << s); }
    uint8_t FBits = 0;
};

using TPaintProc = std::function<void(TMyGraphics &Graphics)>;

// What a page raises for an operation only its concrete kind has.
class EAbstractError : public Exception
{
public:
    EAbstractError();
};

class TLayoutBasis
{
public:
    TLayoutBasis();
    virtual ~TLayoutBasis();
    TLayoutBasis(const TLayoutBasis &) = delete;
    TLayoutBasis &operator=(const TLayoutBasis &) = delete;

    // The base adds nothing; the card layout grows the rect by the bleed.
    virtual void AddAnschnitte(TGPRectF &Rect, TAnschnSeiten Seiten) const;
    virtual std::unique_ptr<TLayoutBlatt> CreateBlatt(TBlattArt BlattArt);
    // A temporary reader of old area records only.
    virtual std::unique_ptr<TLayoutBereich> CreateBereich();
    virtual void ReadV2(TReader &Reader);
    virtual void ReadV12(TReader &Reader);
    virtual void ReadSeiten(TReader &Reader);
    virtual void ReadBlattArten(TReader &Reader);
    virtual void ReadLayout(TReader &Reader);
    virtual void WriteBlattArten(TWriter &Writer) const;
    virtual void WriteLayout(TWriter &Writer) const;
    virtual void SetSelBlattFormat(TSheetSize Value);
    // False when anything raised while reading; what was read so far stays.
    virtual bool _Read(TReader &Reader);
    virtual void FillBereiche(TStringItems<TLayoutBereich> &Strings);
    virtual void FillBereiche(TBlattArt BlattArt, TStringItems<TLayoutBereich> &Strings);
    // Base values only; sheet kinds, pages and areas are not copied.
    virtual void Assign(const TLayoutBasis *Source);
    virtual std::unique_ptr<TLayoutBasis> Clone() const = 0;
    // nullptr for an area, page or sheet kind that does not exist.
    virtual TLayoutBereich *GetBereich(int32_t Bereich) const;
    virtual TLayoutBereich *GetBereich(int32_t SeitenIdx, int32_t Bereich) const;
    virtual TLayoutBereich *GetBereich(TBlattArt BlattArt, int32_t SeitenIdx, int32_t Bereich) const;
    // The area numbering of old field records.
    virtual TLayoutBereich *GetBereichAlt(int32_t Bereich) const = 0;
    virtual bool IsDefault() const;
    virtual void SetDefault();
    virtual void ReadLayer(TReader &Reader);
    virtual void Reset();
    virtual void UpdateUsedResources();
    virtual void WriteLayer(TWriter &Writer) const;

    // An area record of Seite that the page did not have in this run (Index is its place on the
    // page); nullptr when this layout makes none, which leaves the record unread.
    virtual std::unique_ptr<TLayoutBereich> CreateStoredBereich(TLayoutBasisSeite *Seite, int32_t Index);

    TLayoutBlatt *AddBlattArt(TBlattArt BlattArt);
    TLayoutBlatt *GetBlatt(TBlattArt BlattArt) const;
    void Clear();
    int32_t AnzahlBlattArten() const { return FBlattArten.Count(); }
    TLayoutBlatt *BlattArten(int32_t Index) const { return FBlattArten.Items(Index); }
    // nullptr for a sheet kind or page that does not exist.
    TLayoutBasisSeite *GetSeite(int32_t SeitenIdx) const;
    TLayoutBasisSeite *GetSeite(TBlattArt BlattArt, int32_t SeitenIdx) const;

    float DruckBreite() const;
    float DruckHoehe() const;
    TGPRectF GetBlattRect() const;
    TGPRectF GetPrintRect() const;
    TGPRectF GetPageRect() const;
    TGPRectF SeitenHaelfteOben() const;
    TGPRectF SeitenHaelfteUnten() const;
    float GetAnschnittLinks() const;
    float GetAnschnittRechts() const;
    float GetAnschnittOben() const;
    float GetAnschnittUnten() const;
    bool AktAddAnschnitte() const { return FAnschnitte && FAddAnschnitte; }
    // Gedreht: the area is shown turned by 180 degrees.
    void RemoveAnschnitte(TGPRectF &Rect, TAnschnSeiten Seiten, bool Gedreht) const;
    int32_t AnzAlleLayer() const;
    void RemoveImagePathInfos();

    void _Write(TWriter &Writer) const { WriteLayout(Writer); }
    bool _ReadPrint(TReader &Reader);
    void _WritePrint(TWriter &Writer) const { WriteLayout(Writer); }

    // Cut marks around a printed page rect.
    void PrintSchnittmarken(TMyGraphics &Graphics, const TGPRectF &PageRect, bool Center) const;

    float Breite() const { return FBreite; }
    void SetBreite(float v) { FBreite = v; }
    float Hoehe() const { return FHoehe; }
    void SetHoehe(float v) { FHoehe = v; }
    TFontInfo *FontInfo() const { return FFontInfo.get(); }
    bool AddAnschnitte() const { return FAddAnschnitte; }
    void SetAddAnschnitte(bool v) { FAddAnschnitte = v; }
    bool Anschnitte() const { return FAnschnitte; }
    void SetAnschnitte(bool v) { FAnschnitte = v; }
    float AnschnLinks() const { return FAnschnLinks; }
    void SetAnschnLinks(float v) { FAnschnLinks = v; }
    float AnschnRechts() const { return FAnschnRechts; }
    void SetAnschnRechts(float v) { FAnschnRechts = v; }
    float AnschnOben() const { return FAnschnOben; }
    void SetAnschnOben(float v) { FAnschnOben = v; }
    float AnschnUnten() const { return FAnschnUnten; }
    void SetAnschnUnten(float v) { FAnschnUnten = v; }
    bool Schnittmarken() const { return FSchnittmarken; }
    void SetSchnittmarken(bool v) { FSchnittmarken = v; }
    uint32_t SchnittmFarbe() const { return FSchnittmFarbe; }
    void SetSchnittmFarbe(uint32_t v) { FSchnittmFarbe = v; }
    bool AvailSheetSizes() const { return FAvailSheetSizes; }
    void SetAvailSheetSizes(bool v) { FAvailSheetSizes = v; }
    const QString &SelDrucker() const { return FSelDrucker; }
    void SetSelDrucker(const QString &v) { FSelDrucker = v; }
    TSheetSize SelBlattFormat() const { return FSelBlattFormat; }
    TSheetSize AktBlattFormat() const { return FAktBlattFormat; }
    void SetAktBlattFormat(TSheetSize v) { FAktBlattFormat = v; }
    TGPGraphicsPath *Raender() const { return FRaender.get(); }

private:
    float FBreite = 0.0f;
    float FHoehe = 0.0f;
    bool FAnschnitte = false;
    float FAnschnLinks = 0.0f;
    float FAnschnRechts = 0.0f;
    float FAnschnOben = 0.0f;
    float FAnschnUnten = 0.0f;
    bool FAddAnschnitte = false;
    bool FSchnittmarken = false;
    uint32_t FSchnittmFarbe = 0;
    bool FAvailSheetSizes = false;
    QString FSelDrucker;
    TSheetSize FSelBlattFormat = ssUnknown;
    TSheetSize FAktBlattFormat = ssUnknown;
    std::unique_ptr<TFontInfo> FFontInfo;
    std::unique_ptr<TGPGraphicsPath> FRaender;
    TObjPool<TLayoutBlatt> FBlattArten;
};

class TLayoutBlatt
{
public:
    // Only BlattArt is kept.
    TLayoutBlatt(TLayoutBasis *Layout, TBlattArt BlattArt);
    virtual ~TLayoutBlatt();
    TLayoutBlatt(const TLayoutBlatt &) = delete;
    TLayoutBlatt &operator=(const TLayoutBlatt &) = delete;

    // The marker and the number in front are the layout's to read.
    virtual bool ReadBlatt(TReader &Reader);
    virtual void WriteBlatt(TWriter &Writer) const;
    virtual bool _Read(TReader &Reader);
    virtual void _Write(TWriter &Writer) const;
    virtual void Reset();

    TBlattArt BlattArt() const { return FBlattArt; }
    int32_t SortIdx() const { return FSortIdx; }
    int32_t AnzahlSeiten() const { return static_cast<int32_t>(FSeiten.size()); }
    // nullptr when Index is outside the pages.
    TLayoutBasisSeite *Seiten(int32_t Index) const;

    TLayoutBasisSeite *AddSeite(std::unique_ptr<TLayoutBasisSeite> Seite);
    // Hands the page back to the caller; later pages move down and take their new index.
    std::unique_ptr<TLayoutBasisSeite> DelSeite(TLayoutBasisSeite *Seite);
    void ClearSeiten();
    void ClearSeiten(int32_t FromIdx);
    // The fields of the dropped pages move to CopyToLayer instead of being deleted.
    void ClearSeiten(int32_t FromIdx, TLayer *CopyToLayer);
    // Raises the list-index error for an area that page 0 does not have.
    TLayoutBereich *GetBereich(int32_t Bereich) const;
    int32_t AnzAlleLayer() const;
    void ReadLayer(TReader &Reader);
    void WriteLayer(TWriter &Writer) const;
    void RemoveImagePathInfos();
    void UpdateUsedResources();
    void SetDefaultValues();
    bool _ReadPrint(TReader &Reader) { return _Read(Reader); }
    void _WritePrint(TWriter &Writer) const { _Write(Writer); }

private:
    TBlattArt FBlattArt;
    int32_t FSortIdx = 0;
    std::vector<std::unique_ptr<TLayoutBasisSeite>> FSeiten;
};

class TLayoutBasisSeite
{
public:
    TLayoutBasisSeite(TLayoutBasis *Layout, const QString &Name, int32_t Index, TLayoutBlatt *Blatt);
    virtual ~TLayoutBasisSeite();
    TLayoutBasisSeite(const TLayoutBasisSeite &) = delete;
    TLayoutBasisSeite &operator=(const TLayoutBasisSeite &) = delete;

    virtual float GetBreite() const;
    virtual TFontInfo *GetCurrentFontInfo() const;
    virtual float GetHoehe() const;
    virtual TFontInfo *GetParentFontInfo() const;
    virtual void _Read(TReader &Reader);
    virtual void _Write(TWriter &Writer) const;
    virtual int32_t AnzLayer() const;
    // Fill, font and rects; areas are not copied.
    virtual void Assign(const TLayoutBasisSeite *Source);
    virtual void ChangeSize(float Breite, float Hoehe);
    // The six below raise EAbstractError here; the concrete page has them.
    virtual std::unique_ptr<TLayoutBasisSeite> Clone() const;
    virtual void DelFelder();
    virtual void EmptyLayer();
    virtual void FillBereiche(TStringItems<TLayoutBereich> &Strings) const;
    virtual void MoveFelderTo(TLayer *Layer);
    virtual void PaintHintergrund(TMyGraphics &Graphics);
    virtual void PaintHintergrund(TMyGraphics &Graphics, const TGPRectF &FillRect);
    virtual void PaintHintergrund(TMyGraphics &Graphics, const TLayoutBereich *Bereich);
    virtual void PaintObjekt(TMyGraphics &Graphics, bool DoClip, const TGPRectF &OutRect);
    virtual void ReadLayer(TReader &Reader);
    virtual void WriteLayer(TWriter &Writer) const;

    // Kept sorted by area kind.
    TLayoutBereich *AddBereich(std::unique_ptr<TLayoutBereich> Bereich);
    int32_t AnzahlBereiche() const { return FBereiche.Count(); }
    void DelBereich(int32_t i);
    // nullptr when i is outside the areas.
    TLayoutBereich *GetBereiche(int32_t i) const;
    void SetBereiche(int32_t i, std::unique_ptr<TLayoutBereich> Value);
    TLayoutBereich *Bereiche(int32_t i) const { return GetBereiche(i); }
    // The first area holding the point, else the first area; raises the list-index error on a
    // page without areas.
    TLayoutBereich *GetBereich(float X, float Y) const;

    float DruckBreite() const;
    float DruckHoehe() const;
    TBlattArt GetBlattArt() const;
    void SetFontInfo(const TGPFontInfo *Value);
    void SetDefaultValues();
    void RemoveImagePathInfos();
    void UpdateUsedResources();
    void RemoveAnschnitte(TGPRectF &Rect, TAnschnSeiten Seiten, bool Gedreht) const;
    void AddAnschnitte(TGPRectF &Rect, TAnschnSeiten Seiten) const;
    void PaintInnereMarkierungen(TMyGraphics &Graphics);

    int32_t BeschnittL() const { return FBeschnittL; }
    void SetBeschnittL(int32_t v) { FBeschnittL = v; }
    int32_t BeschnittO() const { return FBeschnittO; }
    void SetBeschnittO(int32_t v) { FBeschnittO = v; }
    int32_t BeschnittR() const { return FBeschnittR; }
    void SetBeschnittR(int32_t v) { FBeschnittR = v; }
    int32_t BeschnittU() const { return FBeschnittU; }
    void SetBeschnittU(int32_t v) { FBeschnittU = v; }
    TBlattArt BlattArt() const { return GetBlattArt(); }
    TLayoutBlatt *Blatt() const { return FBlatt; }
    float Breite() const { return GetBreite(); }
    float Hoehe() const { return GetHoehe(); }
    TFontInfo *CurrentFontInfo() const { return GetCurrentFontInfo(); }
    TFontInfo *FontInfo() const { return FFontInfo.get(); }
    TFontInfo *ParentFontInfo() const { return GetParentFontInfo(); }
    bool UseParentFont() const { return FUseParentFont; }
    void SetUseParentFont(bool v) { FUseParentFont = v; }
    TFillInfo *Fuellung() const { return FFuellung.get(); }
    const TGPRectF &FillRect() const { return FFillRect; }
    void SetFillRect(const TGPRectF &v) { FFillRect = v; }
    const TGPRectF &FullRect() const { return FFullRect; }
    void SetFullRect(const TGPRectF &v) { FFullRect = v; }
    int32_t Index() const { return FIndex; }
    void SetIndex(int32_t v) { FIndex = v; }
    TLayoutBasis *Layout() const { return FLayout; }
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    int32_t SeitenID() const { return FSeitenID; }
    void SetSeitenID(int32_t v) { FSeitenID = v; }
    TAnschnSeiten AnschnSeiten() const { return FAnschnSeiten; }
    void SetAnschnSeiten(TAnschnSeiten v) { FAnschnSeiten = v; }

private:
    // Whether the record of this page can be followed by an area record that the page lacks
    // and still be told apart from what follows the page.
    bool MayHoldMoreAreas() const;

    TLayoutBasis *FLayout;
    TLayoutBlatt *FBlatt;
    int32_t FIndex;
    QString FName;
    std::unique_ptr<TFillInfo> FFuellung;
    std::unique_ptr<TFontInfo> FFontInfo;
    bool FUseParentFont = true;
    TObjPool<TLayoutBereich> FBereiche;
    TAnschnSeiten FAnschnSeiten;
    TGPRectF FFullRect{};
    TGPRectF FFillRect{};
    int32_t FSeitenID = 0;
    int32_t FBeschnittL = 0;
    int32_t FBeschnittO = 0;
    int32_t FBeschnittR = 0;
    int32_t FBeschnittU = 0;
};

class TLayoutBereich
{
public:
    // IconName empty: no icon. Ends with SetDefaultValues.
    TLayoutBereich(TBereichTyp BereichTyp, const QString &Name, const QString &IconName, int32_t ImageIdx,
                   TLayoutBasisSeite *Seite);
    virtual ~TLayoutBereich();
    TLayoutBereich(const TLayoutBereich &) = delete;
    TLayoutBereich &operator=(const TLayoutBereich &) = delete;

    virtual std::unique_ptr<TBildBasis> CreateBild() const;
    virtual float GetBlattBreite() const;
    virtual float GetBlattHoehe() const;
    virtual const QIcon &GetDlgIcon() const { return FDlgIcon; }
    virtual int32_t GetImageIdx() const { return FImageIdx; }
    virtual void ReadHeader(TReader &Reader);
    virtual void WriteHeader(TWriter &Writer) const;
    virtual void _ReadV2(TReader &Reader);
    virtual void _ReadV12(TReader &Reader);
    virtual float AktRandOben() const { return FRndOben; }
    virtual float AktRandUnten() const { return FRndUnten; }
    virtual void Assign(const TLayoutBereich *Source) { AssignValues(Source); }
    virtual std::unique_ptr<TLayoutBereich> Clone() const;
    virtual void CorrectFieldPos(TGPRectF &WinRect) const;
    virtual TFontInfo *GetCurrentFontInfo() const;
    virtual TFontInfo *GetParentFontInfo() const;
    virtual bool InBereich(const TLayoutBereich *Bereich) const;
    virtual void PaintAnschnitte(TMyGraphics &Graphics);
    virtual void PaintHintergrund(TMyGraphics &Graphics);
    virtual void PaintMarkierungen(TMyGraphics &Graphics, bool ToOrgPos, bool Gedreht);
    virtual void UpdateUsedResources();

    void _Read(TReader &Reader);
    void _Write(TWriter &Writer) const;

    TLayoutBereich *This() { return this; }
    void LoadIcon(const QString &IconName);
    void SetDefaultValues();
    void AssignValues(const TLayoutBereich *Source);

    void ChangeSize(float Breite, float Hoehe);
    void ChangeSize(float Breite, float Hoehe, float OffsetX, float OffsetY);
    // Width and height exchanged when Gekippt.
    void ChangeSize(float Breite, float Hoehe, bool Gekippt);
    void SetValues(float Breite, float Hoehe, float OffsetX, float OffsetY);
    TGPSizeF SetDefault(float Breite, float Hoehe, float HorzRaender, float VertRaender);
    TGPSizeF SetDefault(float Breite, float Hoehe, float OffsetX, float OffsetY, float HorzRaender,
                        float VertRaender);
    TGPSizeF SetDefault(float Breite, float Hoehe, float HorzRaender, float VertRaender, bool Gekippt);
    // Links and Oben are not used: the margins become 100.
    TGPSizeF SetDefault(const QString &Name, float Breite, float Hoehe, float Links, float Oben, bool FlipShow,
                        bool FlipPrint, bool Rueckseite, TAnschnSeiten AnschnSeiten);
    void MoveToOffset();
    void MoveBack();
    void UpdateMousePos(float &X, float &Y) const;

    int32_t BeschnittL() const;
    int32_t BeschnittO() const;
    int32_t BeschnittR() const;
    int32_t BeschnittU() const;
    TGPRectF GetGitterRect() const;
    TGPRectF GetInnerRect() const;
    TGPRectF GetOrgInnerRect() const;
    TGPRectF GetOuterRect() const;
    bool PtIsInBereichRect(const TGPPointF &Point) const;
    void RemoveImagePathInfos();

    // Painting of the background, margin lines, turned display and unprintable margins.
    void PaintHintergrund(TMyGraphics &Graphics, const TGPRectF &FillRect);
    void PaintHintergrund(TMyGraphics &Graphics, float OffL, float OffT, float OffR, float OffB);
    void PaintFliped(TMyGraphics &Graphics, const TPaintProc &PaintProc);
    void PaintDruckbereich(TMyGraphics &Graphics);

    TBereichTyp BereichTyp() const { return FBereichTyp; }
    const TGPRectF &BereichRect() const { return FBereichRect; }
    float BlattBreite() const { return GetBlattBreite(); }
    float BlattHoehe() const { return GetBlattHoehe(); }
    float Breite() const { return FBreite; }
    float Hoehe() const { return FHoehe; }
    TFontInfo *CurrentFontInfo() const { return GetCurrentFontInfo(); }
    TFontInfo *DefinedFontInfo() const { return FFontInfo.get(); }
    // The own font takes Value's values and UseParentFont becomes false.
    void SetFontInfo(const TGPFontInfo *Value);
    const QIcon &DlgIcon() const { return GetDlgIcon(); }
    TFillInfo *Fuellung() const { return FFuellung.get(); }
    // Takes ownership; nullptr is ignored.
    void SetFuellung(std::unique_ptr<TFillInfo> Value);
    TGPRectF GitterRect() const { return GetGitterRect(); }
    int32_t ImageIdx() const { return GetImageIdx(); }
    void SetImageIdx(int32_t v) { FImageIdx = v; }
    TGPRectF InnerRect() const { return GetInnerRect(); }
    bool KeineFuellung() const { return FKeineFuellung; }
    void SetKeineFuellung(bool v) { FKeineFuellung = v; }
    const QString &Name() const { return FName; }
    void SetName(const QString &v) { FName = v; }
    float OffsetX() const { return FOffsetX; }
    void SetOffsetX(float Value);
    float OffsetY() const { return FOffsetY; }
    void SetOffsetY(float Value);
    TGPRectF OuterRect() const { return GetOuterRect(); }
    const TGPRectF &PaintRect() const { return FPaintRect; }
    TFontInfo *ParentFontInfo() const { return GetParentFontInfo(); }
    float RandLinks() const { return FRndLinks; }
    void SetRandLinks(float v) { FRndLinks = v; }
    float RandRechts() const { return FRndRechts; }
    void SetRandRechts(float v) { FRndRechts = v; }
    float RandOben() const { return FRndOben; }
    void SetRandOben(float v) { FRndOben = v; }
    float RandUnten() const { return FRndUnten; }
    void SetRandUnten(float v) { FRndUnten = v; }
    bool Rueckseite() const { return FRueckseite; }
    void SetRueckseite(bool v) { FRueckseite = v; }
    TLayoutBasisSeite *Seite() const { return FSeite; }
    void SetSeite(TLayoutBasisSeite *v) { FSeite = v; }
    bool UseParentFont() const { return FUseParentFont; }
    void SetUseParentFont(bool v) { FUseParentFont = v; }
    bool FlipShow() const { return FFlipShow; }
    void SetFlipShow(bool v) { FFlipShow = v; }
    bool FlipPrint() const { return FFlipPrint; }
    void SetFlipPrint(bool v) { FFlipPrint = v; }
    bool Gedreht() const { return FGedreht; }
    void SetGedreht(bool v) { FGedreht = v; }
    TAnschnSeiten AnschnSeiten() const { return FAnschnSeiten; }
    void SetAnschnSeiten(TAnschnSeiten v) { FAnschnSeiten = v; }

private:
    void SetRects(const TGPRectF &Rect);

    TBereichTyp FBereichTyp;
    TLayoutBasisSeite *FSeite;
    QString FName;
    float FBreite = 0.0f;
    float FHoehe = 0.0f;
    float FOffsetX = 0.0f;
    float FOffsetY = 0.0f;
    TGPRectF FBereichRect{};
    TGPRectF FPaintRect{};
    bool FRueckseite = false;
    bool FKeineFuellung = false;
    bool FFlipShow = false;
    bool FFlipPrint = false;
    bool FGedreht = false;
    float FRndLinks = 0.0f;
    float FRndRechts = 0.0f;
    float FRndOben = 0.0f;
    float FRndUnten = 0.0f;
    TAnschnSeiten FAnschnSeiten;
    std::unique_ptr<TFillInfo> FFuellung;
    std::unique_ptr<TFontInfo> FFontInfo;
    bool FUseParentFont = true;
    int32_t FImageIdx;
    QIcon FDlgIcon;
};

// Reads the preview value of a layout file without decoding the picture.
void SkipLayoutPreview(TReader &Reader);

// A bleed or trim guide line: the wide backing pen, then the red one.
void DrawGuideLine(TMyGraphics &Graphics, float X1, float Y1, float X2, float Y2);

// The shared guide-line pens; made after the drawing layer has started, freed before it stops.
void StartLayoutBasis();
void EndLayoutBasis();
