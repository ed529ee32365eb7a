#include "Frame_TextFormatierung.h"

TFraTextFormatierung::TFraTextFormatierung(QWidget *Parent)
    : QWidget(Parent)
{
    resize(400, 267);
}

TFraTextFormatierung::~TFraTextFormatierung() = default;

void TFraTextFormatierung::SetInfos(TTextInfo *TextInfo)
{
    FInfo = TextInfo;
}

void TFraTextFormatierung::UpdateTextRichtungen(const QString &Text)
{
    (void)Text;
}
