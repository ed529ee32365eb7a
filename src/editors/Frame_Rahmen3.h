#pragma once

// The outline of a field, edited in place: whether it is drawn, its thickness, dash style, dash
// caps and alignment, the paint of the line and of the gaps of a dashed line, and the overlaid
// parallel lines.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QPainter;
class QPushButton;
class TCheckPageControl;
class TCheckTabSheet;
class TColorBlend;
class TDataComboBox;
class TFillBlending;
class TFillHatch;
class TFillLine;
class TFillTexture;
class TFloatInput;
class TFraMultiLine;
class TGPHatchStyleBox;
class TGPMusterBox;
class TImgSpeedBtn;
class TLineInfo;
class TMultiLineInfos;
class TMyRadioButton;
class TZovCheckPanel;
class TZovColorBox;
class TZovPanel;
class TZovScrollBox;

class TFraRahmen3 : public QWidget
{
    Q_OBJECT

public:
    explicit TFraRahmen3(QWidget *Parent = nullptr);
    ~TFraRahmen3() override;

    // Shows LineInfo (not owned) and edits it from now on; DoInnerFill: whether the outline is
    // drawn. Writes nothing into the line and reports nothing.
    void SetLineInfo(bool DoInnerFill, TLineInfo *LineInfo);
    TLineInfo *LineInfo() const { return FLineInfo; }
    bool DoFill() const { return FDoFill; }
    // The rows of the overlaid lines, one per line in list order.
    const std::vector<TFraMultiLine *> &LineFrames() const { return FLineFrames; }

    std::function<void(QObject *Sender)> OnChange;

    TZovCheckPanel *CPRahmen;
    TFloatInput *FIDicke;
    TDataComboBox *CBDashStyle;
    TImgSpeedBtn *BtnLinePosCenter;
    TImgSpeedBtn *BtnLinePosInner;
    TImgSpeedBtn *BtnLinePosOuter;
    TZovPanel *PnDashCaps;
    TImgSpeedBtn *BtnDashCapNormal;
    TImgSpeedBtn *BtnDashCapTriangle;
    TImgSpeedBtn *BtnDashCapRound;
    TCheckPageControl *CPCRahmen;

    TCheckTabSheet *TSFuellung;
    TMyRadioButton *RBFVerlauf;
    TColorBlend *CBFVerlauf;
    TMyRadioButton *RBFMuster;
    TGPMusterBox *MBFMuster;
    TMyRadioButton *RBFSchraffur;
    TZovPanel *PnFSchraffur;
    TZovColorBox *CBFVGFarbe;
    TGPHatchStyleBox *CBFSchraffur;
    TZovColorBox *CBFHGFarbe;

    TCheckTabSheet *TSInverse;
    TMyRadioButton *RBIVerlauf;
    TColorBlend *CBIVerlauf;
    TMyRadioButton *RBIMuster;
    TGPMusterBox *MBIMuster;
    TMyRadioButton *RBISchraffur;
    TZovPanel *PnISchraffur;
    TZovColorBox *CBIVGFarbe;
    TGPHatchStyleBox *CBISchraffur;
    TZovColorBox *CBIHGFarbe;

    TCheckTabSheet *TSMultiLines;
    TZovScrollBox *SBMultiLines;
    QPushButton *ImgButton1;

private:
    // The controls of one fill sheet: the line fill's or the gap fill's.
    struct TFillSheet
    {
        TCheckTabSheet *Sheet = nullptr;
        TMyRadioButton *RBVerlauf = nullptr;
        TColorBlend *CBVerlauf = nullptr;
        TMyRadioButton *RBMuster = nullptr;
        TGPMusterBox *MBMuster = nullptr;
        TMyRadioButton *RBSchraffur = nullptr;
        TZovPanel *PnSchraffur = nullptr;
        TZovColorBox *CBVGFarbe = nullptr;
        TGPHatchStyleBox *CBSchraffur = nullptr;
        TZovColorBox *CBHGFarbe = nullptr;
        TFillBlending *Blending = nullptr;
        TFillTexture *Texture = nullptr;
        TFillHatch *Hatch = nullptr;
    };

    void BuildFillSheet(TFillSheet &S, const QString &Caption);
    void ShowFill(TFillSheet &S, TFillLine *Fill);
    TFillLine *FillOf(const TFillSheet &S) const;
    // The detail controls of the checked kind only, on a checked sheet of a drawn outline.
    void EnableFillSheet(TFillSheet &S);
    void ApplyEnabling();
    void UpdateInverseTab();

    void DoChange();
    void CPRahmenChecked();
    void FIDickeChangeValue();
    void CBDashStyleChange();
    void CBDashStyleDrawItem(QWidget *Control, QPainter &Canvas, int Index, const QRect &Rect, bool Selected);
    void LinePosClick(int Alignment);
    void DashCapClick(int32_t Cap);
    void FillClickCheck(TFillSheet &S);
    void VerlaufChange(TFillSheet &S);
    void MusterChange(TFillSheet &S);
    void SchraffurChange(TFillSheet &S);
    void VGFarbeChanged(TFillSheet &S);
    void HGFarbeChanged(TFillSheet &S);
    void TSMultiLinesClickCheck();
    void ImgButton1Click();

    void BuildLineFrames();
    void CreateLineFrame(int32_t Index);
    // Detached and destroyed once the event being handled is over: it may be the row whose
    // button is being handled.
    void ReleaseLineFrame(TFraMultiLine *Frame);
    void UpdateLineFrames();
    void FitLineFrames();
    void LineDeleteClick(int32_t Index);
    void LineMoveClick(int32_t Index, int32_t Other);

    TLineInfo *FLineInfo = nullptr;
    bool FDoFill = false;
    TFillSheet FFL;
    TFillSheet FFS;
    TMultiLineInfos *FMultiLines = nullptr;
    std::vector<TFraMultiLine *> FLineFrames;
    bool FChanging = false;
};
