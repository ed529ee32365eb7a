#pragma once

// The modal dialog that edits one composite fill: background, pattern, the fill inside the
// pattern's elements and the structure overlay, on working copies with a live preview. Only
// "Übernehmen" writes the result back.

#include "FillTypes.h"
#include "PatternTypes.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QCheckBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QTableWidget;
class TColorSlider;
class TDlgPaintBox;
class TExpandBox;
class TFillInfo;
class TFloatInput;
class TFraFuellung;
class TFrmPatternFill;
class TIntInput;
class TLayoutBereich;
class TLineStyle;
class TMyGraphics;
class TLineStyleBox;
class TMyPageControl;
class TMyTabSheet;
class TPatternFill;
class TPatternTexture;
class TStructureGrid;
class TStruktur;
class TZovCheckPanel;

// How a page opens the element-fill window for one of its boxes, and what it does with the
// window's extra options.
struct TElementFillBox
{
    // The element fill of the working pattern; nil when there is none.
    std::function<TPatternFill *()> Fill;
    bool MultiColor = false;
    bool RandomColors = false;
    QString ExtColorText;
    // Labels, checks, enables and shows the window's extra check boxes and colour; runs while the
    // window's Changing flag is set.
    std::function<void(TFrmPatternFill &Window)> ShowExtras;
    // After every change in the window: copies the extra options back into the pattern and
    // updates the page's enabling.
    std::function<void(TFrmPatternFill &Window)> TakeExtras;
};

class TDlgFuellung : public QDialog
{
    Q_OBJECT

public:
    // Edits FillInfo; true on "Übernehmen", and only then is FillInfo changed. Bereich, the card
    // area of the edited object or nil, is handed to the background frame.
    static bool Execute(TFillInfo &FillInfo, TLayoutBereich *Bereich);

    ~TDlgFuellung() override;

    // The pages' kinds and what the tests look at.
    TMyPageControl *PCFuellung;
    TMyTabSheet *TSBGFuellung;
    TMyTabSheet *TSMusterFuellung;
    TFraFuellung *FraBGFuellung;
    TFraFuellung *FraPFFuellung;
    TZovCheckPanel *CPStruktur;
    TStructureGrid *SGStruktur;
    QPushButton *BtnStrukturAdd;
    QLabel *TxtKeineStrukturen;
    TMyPageControl *PCMuster;
    std::array<TMyTabSheet *, PatternTypeCount> FPatternPages{};
    TMyTabSheet *TSOhneMuster;
    TMyTabSheet *TSTexturen;
    TDlgPaintBox *Preview;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
    QPushButton *BtnHelp;

    // The "Bitmaps" page.
    TZovCheckPanel *CPTextFaerben;
    TColorSlider *CSTextHue;
    TColorSlider *CSTextSat;
    TColorSlider *CSTextBri;
    TIntInput *IITextHue;
    TIntInput *IITextSat;
    TIntInput *IITextBri;
    QPushButton *BtnTextColorReset;
    TDlgPaintBox *PBTextBitmapOrg;
    QLabel *TxtTextOrgBreite;
    QLabel *TxtTextOrgHoehe;
    QPushButton *BtnTextLoadBitmap;
    TIntInput *IITextTileSize;
    TIntInput *IITextAngle;
    TFloatInput *FITextOffsetX;
    TFloatInput *FITextOffsetY;
    QCheckBox *CBTextFlipX;
    QCheckBox *CBTextFlipY;
    QPushButton *BtnTextTileReset;
    // Serves the texture page and the structure panel.
    QFileDialog *OPDStruktur;

    // Working state, valid only while Execute runs.
    TFillType FillBGType() const { return FFillBGType; }
    TFillType FillPFType() const { return FFillPFType; }
    TPatternType CurrentPatternType() const { return FPatternType; }
    TPatternBasic *WorkingPattern(TPatternType Kind) const;
    TPatternTexture *PatternTexture() const;
    TFillBasic *WorkingFillBG(TFillType Kind) const;
    TFillBasic *WorkingFillPF(TFillType Kind) const;
    bool DrawStructure() const { return FDrawStructure; }
    TStruktur *Structure() const { return FStructure; }
    bool Painting() const { return FPainting; }

    // The routines the pattern pages share. Colour boxes and line-style boxes ask the colour
    // dialog with opacity; a line-style box writes into Style and repaints after each change.
    void BindLineStyleBox(TLineStyleBox *Box, std::function<TLineStyle *()> Style);
    void ShowLineStyle(TLineStyleBox *Box, const TLineStyle &Style);
    // The box paints its element fill and opens the element-fill window under itself.
    void BindElementFillBox(TExpandBox *Box, TElementFillBox Options);

    void PCMusterChange();
    void PreviewPaint(QPainter &Canvas);
    void SelectStructure(TStruktur *Structure);

private:
    explicit TDlgFuellung(QWidget *Parent = nullptr);

    void FormCreate();
    void BuildStructurePanel();
    void BuildTexturePage();
    bool Run(TFillInfo &FillInfo, TLayoutBereich *Bereich);
    void SetFillBGInfos(const TFillInfo &FillInfo);
    void SetFillPFInfos(const TFillInfo &FillInfo);
    void GetFillBGInfos(TFillInfo &FillInfo) const;
    void GetFillPFInfos(TFillInfo &FillInfo) const;
    void FreeWorkingObjects();
    void BtnHelpClick();
    void FraBGFuellungChange();
    void FraPFFuellungChange();
    void InvalidatePreview();

    void ShowTexture();
    void ShowTextureSize();
    void DrawTexture(TMyGraphics *Graphics, const TGPRectF &OutRect);
    void SetTextureSliders(int32_t Hue, int32_t Sat, int32_t Bri);
    void CPTextFaerbenChecked();
    void CSTextHueColorChanged();
    void CSTextSatColorChanged();
    void CSTextBriColorChanged();
    void IITextHueChangeValue();
    void IITextSatChangeValue();
    void IITextBriChangeValue();
    void BtnTextColorResetClick();
    void BtnTextLoadBitmapClick();
    void PBTextBitmapOrgPaint(QPainter &Canvas);
    void IITextTileSizeChangeValue();
    void IITextAngleChangeValue();
    void FITextOffsetXChangeValue();
    void FITextOffsetYChangeValue();
    void BtnTextTileResetClick();

    void FillStructureGrid();
    void CPStrukturChecked();
    void SGStrukturSelectCell(int Col);
    void BtnStrukturAddClick();

    bool FUpdating = false;
    TFillType FFillBGType = ftNone;
    std::unique_ptr<TFillImage> FFillBGImage;
    std::unique_ptr<TFillBlending> FFillBGBlending;
    std::unique_ptr<TFillTexture> FFillBGTexture;
    std::unique_ptr<TFillHatch> FFillBGHatch;
    TFillType FFillPFType = ftNone;
    std::unique_ptr<TFillImage> FFillPFImage;
    std::unique_ptr<TFillBlending> FFillPFBlending;
    std::unique_ptr<TFillTexture> FFillPFTexture;
    std::unique_ptr<TFillHatch> FFillPFHatch;
    TPatternType FPatternType = ptNone;
    // One working pattern per kind; index ptNone stays empty.
    std::array<TPatternPtr, PatternTypeCount> FPatterns;
    bool FDrawStructure = false;
    TStruktur *FStructure = nullptr;
    bool FPainting = false;
    bool FRunning = false;
};

// The one dialog, made by the first Execute; nil before.
TDlgFuellung *DlgFuellung();
// Frees the dialog (at the end of the program, or of a test).
void DoneDlgFuellung();

// The help contexts of the pattern pages, by kind.
int32_t PatternPageHelpContext(TPatternType Kind);
// The kinds whose elements take the "Musterfüllung".
bool PatternShowsElementFill(TPatternType Kind);
