#pragma once

#include "MyGDIPAPI.h"

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>

class QLabel;
class QStackedWidget;
class TColorCircle;
class TColorSlider;
class TColorControl;
class TGPBitmap;
class TImgButton;
class TIntInput;
class TMultilineCheckBox;
class TMyImageList;
class TMyPageControl;
class TMyTabSheet;
class TZoomTrackBar;
class TZovPanel;

// Help pages of the three tabs, set by the program at start-up; any of them 0 hides "Hilfe".
extern int32_t HelpCtxStandard;
extern int32_t HelpCtxErweitert;
extern int32_t HelpCtxFarbkreis;

// Start-up: the colour-space picture and the user colour list; shut-down saves the list.
void InitColorDlg();
void DoneColorDlg();
// 256 x 256: hue across; from white (top) to the full colour (row 127) to nearly black.
const QImage &ColorSpaceBitmap();

// The standard colours, 11 rows (0 to 9 and "-") of 13 columns (A to M), as TColor.
constexpr int StdColorCols = 13;
constexpr int StdColorRows = 11;
TColor StandardColor(int Col, int Row);

// A surface of the dialog painted and driven by its owner.
class TDlgPaintBox : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;

    std::function<void(QPainter &)> OnPaint;
    std::function<void(QMouseEvent *)> OnMouseDown;
    std::function<void(QMouseEvent *)> OnMouseMove;
    std::function<void(QMouseEvent *)> OnMouseUp;
    std::function<void(QMouseEvent *)> OnDblClick;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
};

// The colour dialog "Farben". It exists only during one of the Execute calls.
class TDlgColors : public QDialog
{
    Q_OBJECT

public:
    // Transparent offers the check box "Transparent" (the answer is then 0x10FFFFFF).
    static bool Execute(TColor &Color, bool Transparent);
    // A colour with its opacity byte.
    static bool Execute(TColor &Color, uint8_t &Deckung);
    // An ARGB colour; "Keine Farbe" answers 0 and True.
    static bool Execute(ARGB &Color);

    ~TDlgColors() override;

    // What the dialog shows, for the program's own tests and the help.
    ARGB AktColor() const { return FAktColor; }
    uint8_t ColorA() const { return FColorA; }
    int32_t ColorH() const { return FColorH; }
    uint8_t ColorS() const { return FColorS; }
    uint8_t ColorV() const { return FColorV; }
    int IdxX() const { return FIdxX; }
    int IdxY() const { return FIdxY; }
    TMyPageControl *PageControl() const { return PageControl1; }
    TDlgPaintBox *Grid() const { return DGColors; }
    TDlgPaintBox *ColorSpace() const { return PBFarbraum; }
    TDlgPaintBox *Slider() const { return PBSlider; }
    TZovPanel *ColorPanel() const { return PnFarbe; }
    QWidget *UsedColors() const { return FPUsedColors; }
    TMultilineCheckBox *TransparentBox() const { return CBTransparent; }
    TZoomTrackBar *OpacityBar() const { return TBDeckung; }
    QStackedWidget *ExtraArea() const { return NBZusatz; }
    TColorCircle *Circle() const { return ColorCircle1; }
    TColorSlider *ValueSlider(int Index) const { return FSliders[Index]; }
    TIntInput *ValueInput(int Index) const { return FInputs[Index]; }
    TImgButton *OKButton() const { return BtnOK; }
    TImgButton *NoColorButton() const { return BtnKeineFarbe; }
    TImgButton *CancelButton() const { return BtnCancel; }
    TImgButton *HelpButton() const { return BtnHelp; }
    TImgButton *PipetteButton() const { return BtnPipette; }
    // Centre of the standard grid cell of table column Col and row Row, in grid coordinates.
    QPoint CellCenter(int Col, int Row) const;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    explicit TDlgColors(QWidget *Parent = nullptr);

    void FormCreate();
    void BuildStandardPage();
    void BuildErweitertPage();
    void BuildFarbkreisPage();
    void BuildButtons();
    void InitDialog(TColor Color, uint8_t Alpha);
    void SetCurrentColor(ARGB Color);
    void UpdateValueControls();
    void UpdateColorSpace();
    void ShowColorName();
    void FindStandardColor();
    void SelectCell(int Col, int Row);
    void UpdateTransparent();
    void CreateUserColorPanels();
    void PageChanged();
    void ColorFromHSV();
    void ColorFromRGB();
    void ControlColorChanged(TColorControl *Sender);
    void InputChanged(int Index);
    void BuildSliderBitmap();
    void PaintGrid(QPainter &Canvas);
    void PaintColorSpace(QPainter &Canvas);
    void PaintSlider(QPainter &Canvas);
    void PaintPreview(QPainter &Canvas, ARGB Color);
    void GridMouseDown(QMouseEvent *Event);
    void PickFromColorSpace(int X, int Y);
    bool KeyDown(int Key, const QString &Text);
    void StartPipette();
    void PipetteMove(const QPoint &Global);
    void PipetteUp();
    int CellAt(int Pos, bool Column) const;
    int CellStart(int Index) const;

    TMyPageControl *PageControl1;
    TMyTabSheet *TSStandard;
    TMyTabSheet *TSErweitert;
    TMyTabSheet *TSFarbkreis;
    TDlgPaintBox *DGColors;
    QLabel *LbFarbe;
    TZovPanel *PnFarbe;
    QWidget *FPUsedColors;
    QStackedWidget *NBZusatz;
    TMultilineCheckBox *CBTransparent;
    TZoomTrackBar *TBDeckung;
    QWidget *PnFarbraum;
    TDlgPaintBox *PBFarbraum;
    TDlgPaintBox *PBSlider;
    TImgButton *BtnPipette;
    TDlgPaintBox *PBPipette;
    TColorCircle *ColorCircle1;
    TZovPanel *PnFarbwerte;
    TColorSlider *FSliders[6];
    TIntInput *FInputs[6];
    TZovPanel *PnVorschau;
    TDlgPaintBox *PBAktuell;
    TDlgPaintBox *PBVorher;
    TDlgPaintBox *PBAktTrans;
    TDlgPaintBox *PBVorTrans;
    TImgButton *BtnOK;
    TImgButton *BtnKeineFarbe;
    TImgButton *BtnCancel;
    TImgButton *BtnHelp;
    TMyImageList *MyImageList1;

    int FColClicked = -1;
    int FRowClicked = -1;
    int FIdxX = -1;
    int FIdxY = -1;
    QImage FBmpSlider;
    std::unique_ptr<TGPBitmap> FBmpTransBG;
    uint8_t FColorA = 255;
    uint8_t FColorR = 0;
    uint8_t FColorG = 0;
    uint8_t FColorB = 0;
    int32_t FColorH = 0;
    uint8_t FColorS = 0;
    uint8_t FColorV = 0;
    bool FMouseDown = false;
    TColor FPipetteClr = clNone;
    bool FPicking = false;
    // Set while the dialog itself moves its controls, so their change reports are not taken
    // for the user's.
    bool FUpdating = false;
    ARGB FAktColor = 0;
    ARGB FOldColor = 0;
};

// The open colour dialog, or nil between calls.
TDlgColors *DlgColors();
