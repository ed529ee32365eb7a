#include "Frame_QRLogo.h"

TFraQRLogo::TFraQRLogo(QWidget *Parent) : QWidget(Parent) {}

TFraQRLogo::~TFraQRLogo() = default;

void TFraQRLogo::SetInfos(TFeldQRCode *Feld, QWidget *Dialog)
{
    FFeld = Feld;
    FDialog = Dialog;
}
