#include "Frame_InnerFuellung.h"

TFraInnereFuellung::TFraInnereFuellung(QWidget *Parent)
    : QWidget(Parent)
{
    resize(400, 271);
}

TFraInnereFuellung::~TFraInnereFuellung() = default;

void TFraInnereFuellung::SetInfos(TFeldRahmen *Feld)
{
    FFeld = Feld;
}

void TFraInnereFuellung::SetCBFuellInnen() {}

void TFraInnereFuellung::PnBildChange() {}
