#include "Frame_ObjVarText.h"

#include "MyFormTextEditControl.h"

#include <QVBoxLayout>

TFraObjVarText::TFraObjVarText(QWidget *Parent) : QWidget(Parent), TextEdit(new TMyFormTextEdit(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(TextEdit);
}

TFraObjVarText::~TFraObjVarText() = default;

void TFraObjVarText::SetInfos(TFeldVarText *Feld, TFraSchrift *)
{
    FFeld = Feld;
}

void TFraObjVarText::UpdateSeriendruck() {}
