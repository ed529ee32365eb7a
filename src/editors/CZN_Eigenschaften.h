#pragma once

// The card designer's panel model: besides the generic kinds the text, variable-text and QR-code
// fields. Main thread only.

#include "FieldPropsPanel.h"

class TCZNFieldPropsPanel : public TFieldPropsPanel
{
public:
    void ShowOtherProps(TFeldBasis *Feld) override;
    // The frames with a person list select the current person again.
    void UpdateSeriendruck() override;

protected:
    QWidget *CreateFrame(const QString &Name, QWidget *Owner) override;
    void WireFrames() override;

private:
    void WireVarTextFrame();
};
