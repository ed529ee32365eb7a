#include "Frame_RahmenFuellung.h"

#include "FeldFlaeche.h"

TFraRahmenFuellung::TFraRahmenFuellung(QWidget *Parent)
    : QWidget(Parent)
{
    resize(400, 310);
}

TFraRahmenFuellung::~TFraRahmenFuellung() = default;

void TFraRahmenFuellung::SetFeld(TFeldFlaeche *Feld)
{
    FFeld = Feld;
}

bool TFraRahmenFuellung::DoFill() const
{
    return FFeld && FFeld->DoOuterFill();
}
