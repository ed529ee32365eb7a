#include "CZN_Eigenschaften.h"

#include "CZN_FeldVarText.h"
#include "Frame_ObjVarText.h"
#include "Frame_Schrift.h"

void TCZNFieldPropsPanel::WireVarTextFrame()
{
    auto *varText = qobject_cast<TFraObjVarText *>(Frame(QStringLiteral("FraObjVarText")));
    if (!varText)
        return;
    varText->OnTextChanged = [this](QObject *) { AddUndoStep(QStringLiteral("(Angezeigte Infos geändert)")); };
    varText->OnSerChanged = [this](QObject *Sender) {
        if (OnSerTextChanged)
            OnSerTextChanged(Sender);
    };
    SetFiller(QStringLiteral("FraObjVarText"), [this, varText](TFeldBasis *Feld) {
        varText->SetInfos(dynamic_cast<TFeldVarText *>(Feld),
                          qobject_cast<TFraSchrift *>(Frame(QStringLiteral("FraSchrift"))));
    });
}
