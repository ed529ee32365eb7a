#pragma once

// The inner fill of a frame field and the extra picture shown inside the frame, edited in place.

#include <QWidget>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class TFeldRahmen;
class TFraFuellung3;
class TMultilineCheckBox;
class TMyComboBox;
class TZovPanel;

class TFraInnereFuellung : public QWidget
{
    Q_OBJECT

public:
    explicit TFraInnereFuellung(QWidget *Parent = nullptr);
    ~TFraInnereFuellung() override;

    // Shows Feld and edits it from now on; reports nothing.
    void SetInfos(TFeldRahmen *Feld);
    TFeldRahmen *Feld() const { return FFeld; }
    // Applies the frame kind's rule to "Nur den inneren Bereich des Rahmens füllen" (also after
    // the frame editor changed the kind).
    void SetCBFuellInnen();
    // Enables the picture controls after the kind and "Zusätzlich ein Bild im Rahmen anzeigen:".
    void PnBildChange();

    std::function<void(QObject *Sender)> OnChanged;

    TMultilineCheckBox *CBFuellInnen;
    TFraFuellung3 *FraFuellung;
    TMultilineCheckBox *CBBildZeigen;
    TZovPanel *PnBild;
    QPushButton *BtnBild;
    TMultilineCheckBox *CBRahmenAnBild;
    TZovPanel *PnBildAusr;
    TMyComboBox *CBBildHAusr;
    TMyComboBox *CBBildVAusr;

private:
    void DoChanged();
    void CBFuellInnenClick();
    void CBBildZeigenClick();
    void BtnBildClick();
    void CBRahmenAnBildClick();
    void CBBildHAusrChange();
    void CBBildVAusrChange();

    TFeldRahmen *FFeld = nullptr;
    bool FUpdating = false;
};
