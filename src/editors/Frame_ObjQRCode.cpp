#include "Frame_ObjQRCode.h"

TFraObjQRCode::TFraObjQRCode(QWidget *Parent) : QWidget(Parent) {}

TFraObjQRCode::~TFraObjQRCode() = default;

void TFraObjQRCode::SetInfos(TFeldQRCode *Feld)
{
    FFeld = Feld;
}
