#include "Frame_ObjText.h"

#include "MyRichEdit.h"
#include "PromptEditing.h"

#include <QVBoxLayout>

TFraObjText::TFraObjText(QWidget *Parent)
    : QWidget(Parent), MmFixText(new TPromptMemo(this)), REText(new TMyRichEdit(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(MmFixText);
    layout->addWidget(REText);
}

TFraObjText::~TFraObjText() = default;

void TFraObjText::SetInfos(TFeldText *Feld, TFraSchrift *, TFraTextInfos *)
{
    FFeld = Feld;
}

void TFraObjText::UpdateSeriendruck() {}
