#include "CZN_Eigenschaften.h"

#include "FelderBasis.h"
#include "Frame_ObjVarText.h"

void TCZNFieldPropsPanel::ShowOtherProps(TFeldBasis *Feld)
{
    TFieldPropGroups *groups = nullptr;
    switch (Feld->FeldType()) {
    case ftText:
        Fill(QStringLiteral("FraObjText"), Feld);
        Fill(QStringLiteral("FraRahmenFuellung"), Feld);
        Fill(QStringLiteral("FraSchatten"), Feld);
        Fill(QStringLiteral("FraSchrift"), Feld);
        Fill(QStringLiteral("FraSchriftEffekte"), Feld);
        Fill(QStringLiteral("FraTextInfos"), Feld);
        groups = &FieldProps().FPropGrp_Text;
        break;
    case ft2DBarcode:
        Fill(QStringLiteral("FraObjQRCode"), Feld);
        Fill(QStringLiteral("FraVCardInfos"), Feld);
        Fill(QStringLiteral("FraText"), Feld);
        Fill(QStringLiteral("FraSchrift"), Feld);
        Fill(QStringLiteral("FraTextInfos"), Feld);
        groups = &FieldProps().FPropGrp_QRCode;
        break;
    case ftVarText:
        Fill(QStringLiteral("FraObjVarText"), Feld);
        Fill(QStringLiteral("FraRahmenFuellung"), Feld);
        Fill(QStringLiteral("FraSchatten"), Feld);
        Fill(QStringLiteral("FraSchrift"), Feld);
        groups = &FieldProps().FPropGrp_VarText;
        break;
    default:
        return;
    }
    Fill(QStringLiteral("FraLageGroesse"), Feld);
    Fill(QStringLiteral("FraEinrastpunkt"), Feld);
    SetAktuell(groups);
}

QWidget *TCZNFieldPropsPanel::CreateFrame(const QString &Name, QWidget *Owner)
{
    if (Name == QStringLiteral("FraObjVarText")) {
        auto *frame = new TFraObjVarText;
        frame->setObjectName(Name);
        return frame;
    }
    return TFieldPropsPanel::CreateFrame(Name, Owner);
}

void TCZNFieldPropsPanel::WireFrames()
{
    TFieldPropsPanel::WireFrames();
    WireVarTextFrame();
}

void TCZNFieldPropsPanel::UpdateSeriendruck()
{
    if (auto *varText = qobject_cast<TFraObjVarText *>(Frame(QStringLiteral("FraObjVarText"))))
        varText->UpdateSeriendruck();
}
