#pragma once

// The frame that edits the picture of a picture field (or of a QR-code logo) in place: the
// picture dialog behind "Bild-Infos", and the vignette that fades the picture's edge into white,
// black, a colour or the background in one of 29 blend shapes.

#include <QWidget>

#include <cstdint>
#include <functional>

class QLabel;
class QRadioButton;
class TBildInfo;
class TDataComboBox;
class TDelayedReport;
class TImgButton;
class TIntInput;
class TMultilineRadioButton;
class TMyCheckBox;
class TMyRadioButton;
class TZovColorBox;
class TZovGroupBox;
class TZovPanel;

class TFraBild : public QWidget
{
    Q_OBJECT

public:
    explicit TFraBild(QWidget *Parent = nullptr);
    ~TFraBild() override;

    // Shows BildInfo and edits it from now on; IstFeld goes to the picture dialog. Reports
    // nothing.
    void SetInfos(TBildInfo *BildInfo, bool IstFeld);
    TBildInfo *BildInfo() const { return FBildInfo; }

    // How many times the picture was rendered again (for the hosts' checks of the delay).
    int32_t RenderCount() const { return FRenderCount; }

    std::function<void(QObject *Sender)> OnChanged;
    // The text of a numeric input changed (the dialogs enable their buttons).
    std::function<void(QObject *Sender)> OnTextChanged;

    TImgButton *BtnBild;
    TMyCheckBox *CBVignette;
    TZovPanel *PnVignette;
    TDataComboBox *CBVerlauf;
    TIntInput *IITransparenz;
    TIntInput *IIDeckung;
    TMyRadioButton *RBWeiss;
    TMyRadioButton *RBSchwarz;
    TMyRadioButton *RBFarbe;
    TMyRadioButton *RBHintergrund;
    TZovColorBox *CBFarbe;
    TZovGroupBox *GBVerlauf;
    TMyRadioButton *RBVerlGleich;
    TIntInput *IIVerlGleich;
    TMultilineRadioButton *RBVerlAnders;
    TIntInput *IIVerlHorz;
    TIntInput *IIVerlVert;
    // The 500 ms delay of typed and spun values.
    TDelayedReport *Timer1;

private:
    void BuildVignettePanel();
    TIntInput *MakePercentInput(QWidget *Parent, int X, int Y, int Width = 70);
    void UpdateEnabled();
    // Renders the picture again when asked, then reports.
    void DoChange(bool Rebuild);
    void BtnBildClick();
    void CBVignetteClick();
    void ModusClick(int32_t Modus);
    void CBFarbeChanged();
    void CBVerlaufChange();
    void VerlArtClick(bool Anders);
    // Writes the input's value into its own attribute.
    void StoreInput(TIntInput *Input);
    void InputChangeValue(TIntInput *Input);
    void InputAfterChanging(TIntInput *Input);
    void DrawVerlaufItem(QPainter &Canvas, int Index, const QRect &Rect, bool Focused);

    TBildInfo *FBildInfo = nullptr;
    bool FIstFeld = false;
    bool FUpdating = false;
    int32_t FRenderCount = 0;
};

// The vignette shapes the list offers, in its order: every blend kind but the two plain ones.
const int32_t *VignetteListKinds(int32_t &Count);

// Program end: the shared previews of the vignette shapes go.
void DoneFraBild();
