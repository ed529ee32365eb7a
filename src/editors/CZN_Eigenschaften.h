#pragma once

// The card designer's panel model: besides the generic kinds the text, variable-text and QR-code
// fields. Main thread only.

#include "FieldPropsPanel.h"

class TCZNFieldPropsPanel : public TFieldPropsPanel
{
public:
    void ShowOtherProps(TFeldBasis *Feld) override;
    // The person lists of the data-bound frames select the current person again.
    void UpdateSeriendruck() override;
    void UpdateTextAlignment() override;

protected:
    QWidget *CreateFrame(const QString &Name, QWidget *Owner) override;
    void WireFrames() override;

private:
    void WireDatenFrames();
    // The "vCard-Daten" section is usable exactly while the QR code holds a vCard.
    void EnableVCardInfos();
    void WireVarTextFrame();
};
