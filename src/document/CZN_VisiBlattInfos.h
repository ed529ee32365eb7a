#pragma once

#include "Filer.h"
#include "MyGDIPAPI.h"
#include "PrinterFigures.h"
#include "SortList.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// All lengths are in tenths of a millimetre.

struct THerstellerInfo
{
    int32_t hiIntNummer = 0;
    QString hiName;
};
using PHerstellerInfo = THerstellerInfo *;

class THerstellerPool
{
public:
    // The list holds the maker "Eigene" (number 0) from the start.
    THerstellerPool();
    THerstellerPool(const THerstellerPool &) = delete;
    THerstellerPool &operator=(const THerstellerPool &) = delete;

    THerstellerInfo *AddHersteller(const QString &Name);
    // nullptr when no maker has that name (ignoring case).
    THerstellerInfo *FindHersteller(const QString &Name) const;
    // The maker of that name, added when the list has none.
    THerstellerInfo *FindOrAddHersteller(const QString &Name);
    // The user's own maker "Eigene" when no maker has that number.
    THerstellerInfo *GetHersteller(int32_t Nr) const;
    void FillStrings(TStringItems<THerstellerInfo> &Strings) const;
    THerstellerInfo *Eigener() const { return FEigener; }
    int32_t Count() const { return FList.Count(); }
    THerstellerInfo *Items(int32_t Index) const { return FList.Items(Index); }
    int32_t MaxHerstNr() const { return FMaxHerstNr; }

    void _Read(TReader &Reader);
    void _Write(TWriter &Writer) const;
    // Frees the makers numbered from MaxHerstNr on, which then is the next number again.
    void TakeBack(int32_t MaxHerstNr);

private:
    TSortList<THerstellerInfo> FList;
    int32_t FMaxHerstNr = 0;
    THerstellerInfo *FEigener = nullptr;
};

// One row of the built-in sheet table.
struct TStdVisiBlatt
{
    const char16_t *svbBezeichnung;
    TSheetSize svbBlattFormat;
    bool svbKlappkarte;
    float svbVKBreite;
    float svbVKHoehe;
    float svbRandLinks;
    float svbRandOben;
    int32_t svbSpalten;
    int32_t svbReihen;
    float svbHorzAbst;
    float svbVertAbst;
};

constexpr int StdVisiBlattCount = 4;
extern const TStdVisiBlatt StdVisiBlaetter[StdVisiBlattCount];

class TGPGraphics;
class QPainter;

// A sheet of pre-cut card paper.
class TVisiBlatt
{
public:
    TVisiBlatt();
    // A copy of every value except the number, the name and the last-row values; nullptr gives
    // the default sheet.
    explicit TVisiBlatt(const TVisiBlatt *VisiBlatt);
    TVisiBlatt(THerstellerInfo *Hersteller, const TStdVisiBlatt &StdVisiBlatt);
    TVisiBlatt(const TVisiBlatt &) = delete;
    TVisiBlatt &operator=(const TVisiBlatt &) = delete;

    int32_t IntNummer() const { return FIntNummer; }
    void SetIntNummer(int32_t v) { FIntNummer = v; }
    THerstellerInfo *Hersteller() const { return FHersteller; }
    void SetHersteller(THerstellerInfo *v) { FHersteller = v; }
    const QString &Bezeichnung() const { return FBezeichnung; }
    void SetBezeichnung(const QString &v) { FBezeichnung = v; }
    TSheetSize BlattFormat() const { return FBlattFormat; }
    void SetBlattFormat(TSheetSize v) { FBlattFormat = v; }
    int32_t BlattBreite() const { return FBlattBreite; }
    void SetBlattBreite(int32_t v) { FBlattBreite = v; }
    int32_t BlattHoehe() const { return FBlattHoehe; }
    void SetBlattHoehe(int32_t v) { FBlattHoehe = v; }
    bool Klappkarte() const { return FKlappkarte; }
    void SetKlappkarte(bool v) { FKlappkarte = v; }
    float VKHoehe() const { return FVKHoehe; }
    void SetVKHoehe(float v) { FVKHoehe = v; }
    float VKBreite() const { return FVKBreite; }
    void SetVKBreite(float v) { FVKBreite = v; }
    float RandOben() const { return FRandOben; }
    void SetRandOben(float v) { FRandOben = v; }
    float RandLinks() const { return FRandLinks; }
    void SetRandLinks(float v) { FRandLinks = v; }
    int32_t Spalten() const { return FSpalten; }
    void SetSpalten(int32_t v) { FSpalten = v; }
    float HorzAbst() const { return FHorzAbst; }
    void SetHorzAbst(float v) { FHorzAbst = v; }
    int32_t Reihen() const { return FReihen; }
    void SetReihen(int32_t v) { FReihen = v; }
    float VertAbst() const { return FVertAbst; }
    void SetVertAbst(float v) { FVertAbst = v; }
    float LastRowBottom() const { return FLastRowBottom; }
    float LastRowHeight() const { return FLastRowHeight; }
    // Both margins of each direction together (see UpdateRaender).
    float RandRechts() const { return FRandRechts; }
    float RandUnten() const { return FRandUnten; }

    int32_t AktBlattBreite() const;
    int32_t AktBlattHoehe() const;
    void UpdateRaender();
    void GetLastRowInfos();
    QString GetSeitenGroesse() const;

    // Layout true: the form inside a layout file, which names the maker as well.
    void _Read(TReader &Reader, int32_t FileVers, bool Layout);
    void _Write(TWriter &Writer, bool Layout) const;

    // Gekippt: the sheet is printed turned by 90 degrees. Zugabe is the trim allowance.
    void GetAllRects(int32_t Spalte, int32_t Reihe, TGPRectF &FillRect, TGPRectF &ClipRect,
                     const TGPRectF &VisiRect, const TGPRectF &MaxRect, bool Gekippt, float Zugabe) const;

    // Painting for the sheet views and printing. Colours are platform colours.
    void PaintSheet(TGPGraphics &Graphics, bool BlattDrehen) const;
    void PaintFrame(TGPGraphics &Graphics, bool BlattDrehen) const;
    // Marks the printer's unprintable margins on a platform canvas; nothing without a printer.
    void PaintDruckbereich(QPainter &Canvas, bool BlattDrehen) const;
    // Leaves the clip set to the card's clip rectangle.
    void PaintFrame(TGPGraphics &Graphics, int32_t Spalte, int32_t Reihe, TGPRectF &FillRect,
                    const TGPRectF &VisiRect, const TGPRectF &MaxRect, bool Background, bool Gekippt,
                    float Zugabe) const;
    void PaintSchnittLinien(TGPGraphics &Graphics, const TGPRectF &VisiRect, TColor Farbe, float Dicke) const;
    void PaintSMarkenInnen(TGPGraphics &Graphics, const TGPRectF &VisiRect, TColor Farbe, float Dicke) const;
    void PaintSMarkenAussen(TGPGraphics &Graphics, const TGPRectF &VisiRect, bool Gekippt, int32_t Spalte,
                            int32_t Reihe, float Fuellung, float Dicke, TColor Farbe) const;

private:
    bool IsLastColumn(int32_t Spalte) const { return Spalte >= FSpalten - 1; }
    bool IsLastRow(int32_t Reihe) const { return Reihe >= FReihen - 1; }

    int32_t FIntNummer = 0;
    THerstellerInfo *FHersteller = nullptr;
    QString FBezeichnung;
    TSheetSize FBlattFormat = ssDIN_A4;
    int32_t FBlattBreite = 2100;
    int32_t FBlattHoehe = 2970;
    bool FKlappkarte = false;
    float FVKHoehe = 550;
    float FVKBreite = 850;
    float FRandOben = 100;
    float FRandLinks = 150;
    int32_t FSpalten = 2;
    float FHorzAbst = 100;
    int32_t FReihen = 5;
    float FVertAbst = 0;
    float FLastRowBottom = 0;
    float FLastRowHeight = 0;
    float FRandRechts = 0;
    float FRandUnten = 0;
};

class TVisiKartenPool
{
public:
    // The list holds the default sheet (number 0) from the start.
    TVisiKartenPool();
    TVisiKartenPool(const TVisiKartenPool &) = delete;
    TVisiKartenPool &operator=(const TVisiKartenPool &) = delete;

    // The pool takes the sheet and gives it the next number.
    TVisiBlatt *AddVisiBlatt(std::unique_ptr<TVisiBlatt> VisiBlatt);
    TVisiBlatt *AddVisiBlatt(THerstellerInfo *Hersteller, const TStdVisiBlatt &StdVisiBlatt);
    void FillStrings(TStringItems<TVisiBlatt> &Strings, const THerstellerInfo *NurHersteller) const;
    TVisiBlatt *FindBlatt(const QString &Name, const THerstellerInfo *NurHersteller) const;
    TVisiBlatt *GetVisiBlatt(int32_t Nr, const QString &Name) const;
    TVisiBlatt *Default() const { return FList.front().get(); }
    int32_t Count() const { return static_cast<int32_t>(FList.size()); }
    TVisiBlatt *Items(int32_t Index) const;
    int32_t MaxVisiNr() const { return FMaxVisiNr; }

    void _Read(TReader &Reader);
    void _Write(TWriter &Writer) const;
    // Frees the sheets beyond the first Count; MaxVisiNr is the next number again.
    void TakeBack(int32_t Count, int32_t MaxVisiNr);

private:
    std::vector<std::unique_ptr<TVisiBlatt>> FList;
    int32_t FMaxVisiNr = 0;
};

// The catalogue lists: made by StartVisiBlattInfos (makers first) and freed by
// EndVisiBlattInfos. Main thread only.
void StartVisiBlattInfos();
void EndVisiBlattInfos();
THerstellerPool &HerstellerListe();
TVisiKartenPool &KartenPool();
THerstellerInfo *EigenerHersteller();
TVisiBlatt *DefaultBlatt();

// The catalogue file; set at start-up.
extern QString VisiLayoutsDatei;
// Version of the catalogue file being read.
extern int32_t VisiLayoutsVersion;
// A layout brought a sheet or maker that the catalogue did not know: the catalogue needs saving.
extern bool VisiLayoutsGeaendert;

// While one lives, a layout that brings a new sheet or maker leaves the catalogue file alone, so
// that a layout file is read whole before the catalogue keeps anything of it. Commit then saves
// the catalogue when the read changed it (a failed save keeps VisiLayoutsGeaendert set); without
// Commit the sheets and makers added since the scope began are taken back and the flag is as it
// was. Main thread only.
class TCatalogueReadScope
{
public:
    TCatalogueReadScope();
    ~TCatalogueReadScope();
    TCatalogueReadScope(const TCatalogueReadScope &) = delete;
    TCatalogueReadScope &operator=(const TCatalogueReadScope &) = delete;
    void Commit();

private:
    int32_t FSheets;
    int32_t FMaxVisiNr;
    int32_t FMaxHerstNr;
    bool FGeaendert;
    bool FCommitted = false;
};
// True while a TCatalogueReadScope lives.
bool CatalogueSaveDeferred();

constexpr int32_t VisiLayoutsDateiVersion = 2;

// Whether the last card row of Blatt is used on Printer: not once Unbedruckbar per cent or more
// of its height lie beyond the printable area. Needs GetLastRowInfos; without a printer (or with
// an empty printer list) the row is used. The card layout's own switch is tested by the caller.
bool LastRowUsable(const TVisiBlatt &Blatt, bool BlattKippen, int32_t Unbedruckbar,
                   const IPrinterFigures *Printer);

void AddStdVisiBlaetter();
// 0 loaded; 1 cannot be opened; 2 not a catalogue file; 3 version too new; 4 read error.
// Without a catalogue file the built-in sheets are written to FileName; that save raises its
// file error.
int32_t LoadVisiLayouts(const QString &FileName);
// Reads the catalogue file anew into fresh lists, as after a restore replaced it. The lists read
// before stay allocated until EndVisiBlattInfos, since layouts and undo steps still point at their
// sheets. InUse, a sheet of the former lists, becomes the new lists' sheet that a layout holding it
// finds when read, which is added (and the catalogue saved) when the file lacks it. A failed read
// keeps the former lists and InUse; the result is that of LoadVisiLayouts.
int32_t ReloadVisiLayouts(const QString &FileName, TVisiBlatt *&InUse);
// Writes through a temporary file, so a failed save keeps the old catalogue. Raises
// EFCreateError or EWriteError.
void SaveVisiLayouts(const QString &FileName);
QString GetVisiLayoutFehlerText(int32_t Code, const QString &FileName);
