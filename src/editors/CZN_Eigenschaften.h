#pragma once

// The card designer's panel model: besides the generic kinds the text, variable-text and QR-code
// fields. Main thread only.

#include "FieldPropsPanel.h"

class TCZNFieldPropsPanel : public TFieldPropsPanel
{
public:
    void ShowOtherProps(TFeldBasis *Feld) override;
};
