#pragma once

// Edits one stripe of a tartan band: colour, width and position within the band, with buttons
// that move or remove it. A band may lose all of its stripes.

#include <QWidget>

#include <cstdint>
#include <functional>

class QToolButton;
class TFloatInput;
class TPatternTartanStripe;
class TZovColorBox;

class TFraFuellungTartanStripe;
using TFraTartanStripeClick = std::function<void(TFraFuellungTartanStripe *Sender, int32_t Index)>;

class TFraFuellungTartanStripe : public QWidget
{
    Q_OBJECT

public:
    explicit TFraFuellungTartanStripe(QWidget *Parent = nullptr);

    // Binds Stripe (not owned) as number Index of Stripes.
    void SetStripe(TPatternTartanStripe *Stripe, int32_t Index, int32_t Stripes);
    TPatternTartanStripe *Stripe() const { return FStripe; }
    int32_t Index() const { return FIndex; }
    // Lets go of the stripe and the owner's events, hides and goes once the current event has
    // been handled.
    void Release();
    // Asks for the stripe's colour as if the colour box's button were clicked.
    void ColorBtnClick();

    QWidget *PnWebStripe;
    TZovColorBox *CBFarbe;
    TFloatInput *FIBreite;
    TFloatInput *FIRelPos;
    QToolButton *BtnMoveUp;
    QToolButton *BtnMoveDown;
    QToolButton *BtnDelete;

    std::function<void(QObject *Sender)> OnChange;
    TFraTartanStripeClick OnDeleteClick;
    TFraTartanStripeClick OnDownClick;
    TFraTartanStripeClick OnUpClick;

private:
    void DoChange();
    void Fire(const TFraTartanStripeClick &Event);

    TPatternTartanStripe *FStripe = nullptr;
    int32_t FIndex = -1;
};
