#pragma once

// The card layout: one sheet kind with a front page ("Komplettes Blatt") and a back page
// ("Rückseite"), each with one card area, bound to a card sheet of the catalogue. Also the
// preview picture of a layout file. Main thread only.

#include "LayoutBasis.h"
#include "PrinterFigures.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class ILayoutView;
class TLayoutSeite;
class TVisiBlatt;

// Card front, card back, sheet front, sheet back; also the tags of the preview tabs.
enum TSeitenTyp : uint8_t { stVisiKarteVS, stVisiKarteRS, stBlattVS, stBlattRS };

struct TPreviewTab
{
    QString Text;
    TSeitenTyp SeitenTyp;
    bool operator==(const TPreviewTab &) const = default;
};
using TPreviewTabs = std::vector<TPreviewTab>;

// One card face.
class TCZNBereich : public TLayoutBereich
{
public:
    // Gives the page a trim allowance of 30 on every side; the area bleeds on all four.
    TCZNBereich(TLayoutBasisSeite *Seite, const QString &Name, const QString &IconName, int32_t ImageIdx,
                TSeitenTyp SeitenTyp);

    std::unique_ptr<TBildBasis> CreateBild() const override;
    // The card's own size.
    float GetBlattBreite() const override;
    float GetBlattHoehe() const override;
    // The base header and KeineFuellung.
    void ReadHeader(TReader &Reader) override;
    void WriteHeader(TWriter &Writer) const override;
    void PaintAnschnitte(TMyGraphics &Graphics) override;
    using TLayoutBereich::PaintHintergrund;
    void PaintHintergrund(TMyGraphics &Graphics) override;

    // The card with its trim allowance.
    TGPRectF GetPrintRect() const;
    TSeitenTyp SeitenTyp() const { return FSeitenTyp; }

private:
    TSeitenTyp FSeitenTyp;
};

class TCZNLayout : public TLayoutBasis
{
public:
    // Sheet kind 0 with its two pages, on the default sheet; no card area until SetVisitenkarte.
    explicit TCZNLayout(ILayoutView *Preview);
    ~TCZNLayout() override;

    using TLayoutBasis::AddAnschnitte;
    using TLayoutBasis::FillBereiche;
    using TLayoutBasis::GetBereich;
    // Grows the rect by the bleed, whether bleed is on or not.
    void AddAnschnitte(TGPRectF &Rect, TAnschnSeiten Seiten) const override;
    std::unique_ptr<TLayoutBereich> CreateBereich() override;
    void ReadLayout(TReader &Reader) override;
    void WriteLayout(TWriter &Writer) const override;
    void FillBereiche(TStringItems<TLayoutBereich> &Strings) override;
    std::unique_ptr<TLayoutBasis> Clone() const override;
    // Area Bereich - 1 of the front page; raises the list-index error outside its areas.
    TLayoutBereich *GetBereichAlt(int32_t Bereich) const override;
    // The back card of a file saved with one, in a run that has none yet.
    std::unique_ptr<TLayoutBereich> CreateStoredBereich(TLayoutBasisSeite *Seite, int32_t Index) override;

    TLayoutSeite *GetVorderseite() const;
    TLayoutSeite *GetRueckseite() const;
    TLayoutSeite *Vorderseite() const { return GetVorderseite(); }
    TLayoutSeite *Rueckseite() const { return GetRueckseite(); }
    // Area 0 of the front page, or nullptr before SetVisitenkarte.
    TCZNBereich *GetVisitenkarte() const;
    TCZNBereich *Visitenkarte() const { return GetVisitenkarte(); }
    bool GetKlappkarte() const;
    bool Klappkarte() const { return GetKlappkarte(); }
    bool HatRueckseite() const { return FVerwRueckseite || GetKlappkarte(); }
    TPrinterOrientation GetOrientation() const { return FBlattKippen ? poLandscape : poPortrait; }

    // Makes missing card areas and sizes them to the sheet; Default gives fresh margins, fills
    // and fonts.
    void SetVisitenkarte(bool Default);
    void CheckLastRow();
    // Every page's Clear.
    void Clear();
    void GetPreviewTabs(TPreviewTabs &Strings) const;
    // The fold line of a folded card on the layout window's canvas.
    void PaintFalzlinie(QPainter &Canvas) const;
    // Marks each card of the sheet's last row as not printed.
    void PaintLastRowMarked(TMyGraphics &Graphics) const;

    ILayoutView *Preview() const { return FPreview; }
    TLayoutBlatt *Blatt() const { return FBlatt; }
    // A catalogue entry; never owned.
    TVisiBlatt *VisiBlatt() const { return FVisiBlatt; }
    void SetVisiBlatt(TVisiBlatt *v) { FVisiBlatt = v; }
    bool BlattKippen() const { return FBlattKippen; }
    void SetBlattKippen(bool v) { FBlattKippen = v; }
    bool LetzteReihe() const { return FLetzteReihe; }
    void SetLetzteReihe(bool v) { FLetzteReihe = v; }
    int32_t Unbedruckbar() const { return FUnbedruckbar; }
    void SetUnbedruckbar(int32_t v) { FUnbedruckbar = v; }
    bool VerwRueckseite() const { return FVerwRueckseite; }
    void SetVerwRueckseite(bool v) { FVerwRueckseite = v; }
    bool UseLastRow() const { return FUseLastRow; }

private:
    void SetupCard(TLayoutSeite *Seite, bool Default, bool Back);

    ILayoutView *FPreview;
    TLayoutBlatt *FBlatt;
    TVisiBlatt *FVisiBlatt;
    bool FBlattKippen = false;
    bool FLetzteReihe = true;
    int32_t FUnbedruckbar = 15;
    bool FVerwRueckseite = false;
    bool FUseLastRow = true;
};

// The global card layout: made by StartCZNLayout (after the page pool and the sheet catalogue
// have started), freed by EndCZNLayout; nullptr outside that time.
TCZNLayout *GetLayout();
void StartCZNLayout(ILayoutView *Preview);
// Puts Layout in the place of the global layout and answers the one that was there.
std::unique_ptr<TCZNLayout> ExchangeCZNLayout(std::unique_ptr<TCZNLayout> Layout);
void EndCZNLayout();

// The preview value of a layout file: Boolean true and the card front as a PNG of half a pixel
// per layout unit, painted by PaintProc. A layout without a card area writes Boolean false.
void WriteLayoutPreview(TWriter &Writer, const TPaintProc &PaintProc);
