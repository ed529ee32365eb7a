#include "FieldPropsPanel.h"

#include "FeldMengenText.h"
#include "Frame_ObjMengentext.h"

#include <QPointer>

namespace {

const QString PropsNameObjMengentext = QStringLiteral("FraObjMengentext");

} // namespace

void TFieldPropsPanel::WireMengenTextFrame()
{
    auto *mengenText = qobject_cast<TFraObjMengentext *>(Frame(PropsNameObjMengentext));
    if (!mengenText)
        return;
    mengenText->OnTextChanged = [this](QObject *) { AddUndoStep(QStringLiteral("(Text geändert)")); };
    SetFiller(PropsNameObjMengentext, [mengenText](TFeldBasis *Feld) {
        mengenText->SetInfos(dynamic_cast<TFeldMengenText *>(Feld));
    });
}

void TFieldPropsPanel::PostMengenTextFit()
{
    if (!Aktuell() || Aktuell() != FieldProps().Groups(ftMengenText))
        return;
    const QPointer<TFraObjMengentext> frame = qobject_cast<TFraObjMengentext *>(Frame(PropsNameObjMengentext));
    if (!frame)
        return;
    QMetaObject::invokeMethod(
        frame.data(),
        [frame] {
            if (frame)
                frame->FitToField();
        },
        Qt::QueuedConnection);
}
