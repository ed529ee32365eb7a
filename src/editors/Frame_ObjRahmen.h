#pragma once

// The editor of a frame field's decorative frame: the kind (one page each for line, picture,
// symbol and pattern frames) and every setting of that kind, written straight into the field.

#include "FeldRahmen.h"

#include <QByteArray>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>

class GdiDC;
class QPainter;
class QRect;
class QLabel;
class QPushButton;
class TDataComboBox;
class TFloatInput;
class TFraInnereFuellung;
class TGPMusterBox;
class TIntInput;
class TMyCheckBox;
class TMyPageControl;
class TMyRadioButton;
class TMyTabSheet;
class TRowListGrid;
class TZovCanvas;
class TZovColorBox;
class TZovGroupBox;
class TZovPanel;

// The corner shapes in the order of the "Ecken:" list.
extern const TRLinienType EckenListe[RLinienTypeCount];

// A line of a line frame and of a pattern frame as the editor adds them.
TRLinienInfo NewLinienInfo();
TRMusterInfo NewMusterInfo();

// The sample of a corner shape: the top-left corner in the square centred in Rect, drawn with a
// pen of the canvas's font colour (TextColor) on the canvas's brush.
void PaintEckeVorschau(GdiDC &Canvas, const TRect &Rect, TRLinienType Kind);
// A colour list as a multi-colour pattern line shows it: forth and back when it oscillates
// with more than two colours, one gradient band per entry, centred in Rect (pixels).
void PaintFarbenBaender(QPainter &Canvas, const QRect &Rect, const TColors &Sequence);
// Grey behind light colours, white behind the others.
TColor LinienHintergrund(TColor Color);

class TFraObjRahmen : public QWidget
{
    Q_OBJECT

public:
    explicit TFraObjRahmen(QWidget *Parent = nullptr);
    ~TFraObjRahmen() override;

    // Shows Feld and edits it from now on; InnereFuellung (may be nil) is the inner-fill frame
    // shown beside, whose kind rules follow a change of the kind. Writes nothing, reports nothing.
    void SetInfos(TFeldRahmen *Feld, TFraInnereFuellung *InnereFuellung);
    TFeldRahmen *Feld() const { return FFeld; }
    int32_t HelpContext() const { return FHelpContext; }
    int32_t LinienIndex() const { return FLinienIndex; }
    int32_t MusterIndex() const { return FMusterIndex; }
    const QByteArray &GrafikH() const { return FGrafikH; }
    const QByteArray &GrafikV() const { return FGrafikV; }

    // A chosen symbol graphic file for the horizontal (or vertical) sides; an unreadable file is
    // reported and changes nothing.
    void GrafikGewaehlt(bool Horizontal, const QString &FileName);

    std::function<void(QObject *Sender)> OnRahmenChanged;
    std::function<void(QObject *Sender)> OnInputChanged;
    std::function<void(QObject *Sender, int32_t Context)> OnHelpContext;

    TMyPageControl *PCRahmen;
    TMyTabSheet *TSRaLinien;
    TMyTabSheet *TSRaBild;
    TMyTabSheet *TSSymbol;
    TMyTabSheet *TSRaMuster;

    QPushButton *BtnLRHinzufuegen;
    QPushButton *BtnLREinfuegen;
    QPushButton *BtnLREntfernen;
    TZovGroupBox *GBLinie;
    TFloatInput *FILiDicke;
    TZovColorBox *CBLiFarbe;
    TFloatInput *FILiAbstand;
    TDataComboBox *CBLiEcken;
    TFloatInput *FILiGroesse;
    TRowListGrid *DGLinien;

    TZovGroupBox *GBBRaDarstellung;
    TMyRadioButton *RBBRaFlach;
    TMyRadioButton *RBBRaErhoben;
    TMyRadioButton *RBBRaVertieft;
    TFloatInput *FIBRaBreite;
    TZovGroupBox *GBBRaFuellung;
    TMyRadioButton *RBBRaKeine;
    TMyRadioButton *RBBRaFarbe;
    TMyRadioButton *RBBRaMuster;
    TZovColorBox *CBBRaFarbe;
    TGPMusterBox *MBBRaMuster;

    TZovGroupBox *GBSRSymbol;
    TMyRadioButton *RBSRZeichen;
    TZovPanel *PnSRZeichen;
    QLabel *TxtSRZeichen;
    QPushButton *BtnRSZeichen;
    TMyRadioButton *RBSRGrafik;
    TZovPanel *PnSRGrafik;
    QWidget *PBSRGrafikH;
    QPushButton *BtnSRGrafikH;
    TZovPanel *PnSRGrafikH;
    TFloatInput *FISRBreiteH;
    TFloatInput *FISRHoeheH;
    TMyCheckBox *CBSRVertikal;
    QWidget *PBSRGrafikV;
    QPushButton *BtnSRGrafikV;
    TZovPanel *PnSRGrafikV;
    TFloatInput *FISRBreiteV;
    TFloatInput *FISRHoeheV;
    TFloatInput *FISRMinAbstand;
    TMyCheckBox *CBSRSpiegeln;
    TDataComboBox *CBSRVarGroesse;
    TZovPanel *PnSRMinGroesse;
    TIntInput *IISRMinGroesse;
    TZovGroupBox *GBSRAbstand;
    TMyRadioButton *RBVarAbstand;
    TMyRadioButton *RBFixAbstand;

    QPushButton *BtnMRHinzufuegen;
    QPushButton *BtnMREinfuegen;
    QPushButton *BtnMREntfernen;
    TZovGroupBox *GBRaMuster;
    TFloatInput *FIMuDicke;
    TZovColorBox *CBMuFarbe;
    TFloatInput *FIMuAbstand;
    QPushButton *BtnMRFarbe;
    QPushButton *BtnMRMuster;
    TRowListGrid *DGMuster;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void BuildLinienPage();
    void BuildBildPage();
    void BuildSymbolPage();
    void BuildMusterPage();
    TFloatInput *LengthInput(QWidget *Parent, double Min, double Max, const QRect &Geometry);

    void DoRahmenChanged();
    void PCRahmenChange();
    void RangeError(const QString &MinValue, const QString &MaxValue);

    // Line page.
    void UpdateLinienGrid();
    void ShowLinie(int32_t Index);
    TRLinienInfo *AktLinie();
    void LinieChanged();
    void BtnLRHinzufuegenClick();
    void BtnLREinfuegenClick();
    void BtnLREntfernenClick();
    void CBLiFarbeBtnClick(TColor &Color, uint8_t &Alpha, bool &Changed);
    void DGLinienDrawCell(QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected);
    void DGLinienRowMoved(int From, int To);

    // Picture page.
    void ShowBildRahmen();
    void UpdateRahmenFuellung();
    void BilderRahmenTypeClick(TRBRahmenType Type);
    void BilderRahmenFuellungClick(TFuellung Fuellung);

    // Symbol page.
    void ShowSymbol();
    void ShowZeichen();
    void SymbolArtClick(TRSymbolArt Art);
    void BtnRSZeichenClick();
    void ChooseGrafik(bool Horizontal);
    void CBSRVertikalClick();
    void PnSRGrafikChange();
    void PaintGrafik(QWidget *Box, const QByteArray &Grafik);

    // Pattern page.
    void UpdateMusterGrid();
    void ShowMusterLinie(int32_t Index);
    TRMusterInfo *AktMuster();
    void MusterChanged();
    void BtnMRHinzufuegenClick();
    void BtnMREinfuegenClick();
    void BtnMREntfernenClick();
    void CBMuFarbeBtnClick(TColor &Color, uint8_t &Alpha, bool &Changed);
    void BtnMRFarbeClick();
    void BtnMRMusterClick();
    void DGMusterDrawCell(QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected);
    void DGMusterRowMoved(int From, int To);
    void UpdateListButtons();

    TFeldRahmen *FFeld = nullptr;
    bool FUpdating = false;
    TFraInnereFuellung *FInnereFuellung = nullptr;
    std::unique_ptr<TZovCanvas> FZovCanvas;
    int32_t FLinienIndex = 0;
    int32_t FMusterIndex = 0;
    QByteArray FGrafikH;
    QByteArray FGrafikV;
    int32_t FHelpContext = 19;
};
