#include "Frame_VCardInfos.h"

TFraVCardInfos::TFraVCardInfos(QWidget *Parent) : QWidget(Parent) {}

TFraVCardInfos::~TFraVCardInfos() = default;

void TFraVCardInfos::SetInfos(TVCardInfos *VCardInfos)
{
    FVCardInfos = VCardInfos;
}
