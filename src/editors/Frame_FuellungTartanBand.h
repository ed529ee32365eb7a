#pragma once

// Edits one band of a tartan: base colour, width and overlap, with its own list of stripe frames
// and buttons that move or remove the band. The owner keeps the band list.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QToolButton;
class TFloatInput;
class TFraFuellungTartanStripe;
class TPatternTartanBand;
class TZovColorBox;
class TZovScrollBox;

class TFraFuellungTartanBand;
using TFraTartanBandClick = std::function<void(TFraFuellungTartanBand *Sender, int32_t Index)>;

class TFraFuellungTartanBand : public QWidget
{
    Q_OBJECT

public:
    explicit TFraFuellungTartanBand(QWidget *Parent = nullptr);

    // Binds Band (not owned) as number Index of Bands and rebuilds the stripe frames.
    void SetBand(TPatternTartanBand *Band, int32_t Index, int32_t Bands);
    TPatternTartanBand *Band() const { return FBand; }
    int32_t Index() const { return FIndex; }
    bool CanMoveRight() const;
    void SetCanMoveRight(bool Value);
    const std::vector<TFraFuellungTartanStripe *> &StripeFrames() const { return FStripeFrames; }
    // Lets go of the band and the owner's events; the frames go with the sheet.
    void Unbind();

    QWidget *PnBand;
    TZovColorBox *CBFarbe;
    TFloatInput *FIBreite;
    TFloatInput *FIUeberlappung;
    QToolButton *BtnMoveLeft;
    QToolButton *BtnDelete;
    QToolButton *BtnMoveRight;
    TZovScrollBox *SBStripes;
    QPushButton *BtnStripeAdd;

    std::function<void(QObject *Sender)> OnChange;
    TFraTartanBandClick OnDeleteClick;
    TFraTartanBandClick OnLeftClick;
    TFraTartanBandClick OnRightClick;

private:
    void DoChange();
    void CreateStripeFrame(int32_t Index);
    void CreateStripeFrames();
    void UpdateStripeFrames();
    void FitStripeBox();
    void BtnStripeAddClick();
    void StripeDeleteClick(int32_t Index);
    void StripeMoveClick(int32_t Index, int32_t Other);
    void Fire(const TFraTartanBandClick &Event);

    TPatternTartanBand *FBand = nullptr;
    int32_t FIndex = -1;
    std::vector<TFraFuellungTartanStripe *> FStripeFrames;
};
