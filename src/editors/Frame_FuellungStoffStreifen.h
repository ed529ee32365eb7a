#pragma once

// Edits one woven stripe of a gingham pattern: colour, width and gap, with buttons that move or
// remove it. The owner keeps the stripe list; the frame only reports the clicks.

#include <QWidget>

#include <cstdint>
#include <functional>

class QToolButton;
class TFloatInput;
class TPatternWebStripe;
class TZovColorBox;

class TFraFuellungStoffStreifen;
using TFraFillWebPatternClick = std::function<void(TFraFuellungStoffStreifen *Sender, int32_t Index)>;

class TFraFuellungStoffStreifen : public QWidget
{
    Q_OBJECT

public:
    explicit TFraFuellungStoffStreifen(QWidget *Parent = nullptr);

    // Binds Stripe (not owned) as number Index of Stripes.
    void SetStripe(TPatternWebStripe *Stripe, int32_t Index, int32_t Stripes);
    TPatternWebStripe *Stripe() const { return FStripe; }
    int32_t Index() const { return FIndex; }
    bool CanMoveDown() const;
    void SetCanMoveDown(bool Value);
    // Lets go of the stripe and the owner's events, hides and goes once the current event (maybe a
    // click on its own button) has been handled.
    void Release();
    // Asks for the stripe's colour as if the colour box's button were clicked.
    void ColorBtnClick();

    QWidget *PnWebStripe;
    TZovColorBox *CBFarbe;
    TFloatInput *FIBreite;
    TFloatInput *FIAbstand;
    QToolButton *BtnMoveUp;
    QToolButton *BtnMoveDown;
    QToolButton *BtnDelete;

    std::function<void(QObject *Sender)> OnChange;
    TFraFillWebPatternClick OnDeleteClick;
    TFraFillWebPatternClick OnDownClick;
    TFraFillWebPatternClick OnUpClick;

private:
    void DoChange();
    void CBFarbeChanged();
    void Fire(const TFraFillWebPatternClick &Event);

    TPatternWebStripe *FStripe = nullptr;
    int32_t FIndex = -1;
};
