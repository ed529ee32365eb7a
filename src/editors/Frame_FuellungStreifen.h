#pragma once

// Edits one stripe of a stripes pattern: its element fill, width and gap, with buttons that move
// or remove it. The owner keeps the stripe list; the frame only reports the clicks.

#include <QWidget>

#include <cstdint>
#include <functional>

class QToolButton;
class TExpandBox;
class TFloatInput;
class TPatternStripe;

class TFraFuellungStreifen;
using TFraFillPatternClick = std::function<void(TFraFuellungStreifen *Sender, int32_t Index)>;

class TFraFuellungStreifen : public QWidget
{
    Q_OBJECT

public:
    explicit TFraFuellungStreifen(QWidget *Parent = nullptr);

    // Binds Stripe (not owned) as number Index of Stripes.
    void SetStripe(TPatternStripe *Stripe, int32_t Index, int32_t Stripes);
    TPatternStripe *Stripe() const { return FStripe; }
    int32_t Index() const { return FIndex; }
    bool CanMoveDown() const;
    void SetCanMoveDown(bool Value);

    QWidget *PnLineFill;
    TExpandBox *EBLineFill;
    TFloatInput *FILineSize;
    TFloatInput *FILineGap;
    QToolButton *BtnMoveUp;
    QToolButton *BtnMoveDown;
    QToolButton *BtnDelete;

    std::function<void(QObject *Sender)> OnChange;
    TFraFillPatternClick OnDeleteClick;
    TFraFillPatternClick OnDownClick;
    TFraFillPatternClick OnUpClick;

private:
    void DoChange();
    void EBLineFillOpen();
    void FILineSizeChangeValue();
    void FILineGapChangeValue();
    void Fire(const TFraFillPatternClick &Event);

    TPatternStripe *FStripe = nullptr;
    int32_t FIndex = -1;
};
