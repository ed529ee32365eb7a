#include "Frame_TextInfos.h"

TFraTextInfos::TFraTextInfos(QWidget *Parent)
    : QWidget(Parent)
{
    resize(400, 312);
}

TFraTextInfos::~TFraTextInfos() = default;

void TFraTextInfos::SetInfos(TTextInfo *Info, TTextRichtungen Erlaubt)
{
    (void)Erlaubt;
    FInfo = Info;
}

void TFraTextInfos::TextChanged(const QString &Text)
{
    FText = Text;
}

void TFraTextInfos::FormChanged(TTextRichtungen DoDisable)
{
    (void)DoDisable;
}

void TFraTextInfos::ChangeEnabled(bool Value)
{
    setEnabled(Value);
}
