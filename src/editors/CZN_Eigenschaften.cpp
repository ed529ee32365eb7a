#include "CZN_Eigenschaften.h"

#include "CZN_FeldQRCode.h"
#include "CZN_FeldText.h"
#include "EigenschaftenFra.h"
#include "FelderBasis.h"
#include "Frame_ObjQRCode.h"
#include "Frame_ObjText.h"
#include "Frame_ObjVarText.h"
#include "Frame_Schrift.h"
#include "Frame_TextInfos.h"
#include "Frame_VCardInfos.h"
#include "TextInfo.h"

namespace {

const QString PropsNameObjText = QStringLiteral("FraObjText");
const QString PropsNameObjQRCode = QStringLiteral("FraObjQRCode");
const QString PropsNameVCardInfos = QStringLiteral("FraVCardInfos");

} // namespace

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
    QWidget *frame = nullptr;
    if (Name == PropsNameObjText)
        frame = new TFraObjText;
    else if (Name == PropsNameObjQRCode)
        frame = new TFraObjQRCode;
    else if (Name == PropsNameVCardInfos)
        frame = new TFraVCardInfos;
    else if (Name == QStringLiteral("FraObjVarText"))
        frame = new TFraObjVarText;
    if (!frame)
        return TFieldPropsPanel::CreateFrame(Name, Owner);
    frame->setObjectName(Name);
    return frame;
}

void TCZNFieldPropsPanel::WireFrames()
{
    TFieldPropsPanel::WireFrames();
    WireDatenFrames();
    WireVarTextFrame();
}

void TCZNFieldPropsPanel::WireDatenFrames()
{
    // Record steps and the preview switch change no field: the main window shows the new person.
    const auto serChanged = [this](QObject *Sender) {
        if (OnSerTextChanged)
            OnSerTextChanged(Sender);
    };
    if (auto *text = qobject_cast<TFraObjText *>(Frame(PropsNameObjText))) {
        text->OnTextChanged = [this](QObject *) { AddUndoStep(QStringLiteral("(Angezeigte Infos geändert)")); };
        text->OnSerChanged = serChanged;
        SetFiller(PropsNameObjText, [this, text](TFeldBasis *Feld) {
            text->SetInfos(dynamic_cast<TFeldText *>(Feld),
                           qobject_cast<TFraSchrift *>(Frame(QStringLiteral("FraSchrift"))),
                           qobject_cast<TFraTextInfos *>(Frame(QStringLiteral("FraTextInfos"))));
        });
    }
    if (auto *qr = qobject_cast<TFraObjQRCode *>(Frame(PropsNameObjQRCode))) {
        qr->OnChanged = [this](QObject *) { AddUndoStep(QStringLiteral("(QR-Code geändert)")); };
        qr->OnInhaltChanged = [this](QObject *) { EnableVCardInfos(); };
        SetFiller(PropsNameObjQRCode, [qr](TFeldBasis *Feld) { qr->SetInfos(dynamic_cast<TFeldQRCode *>(Feld)); });
    }
    if (auto *vcard = qobject_cast<TFraVCardInfos *>(Frame(PropsNameVCardInfos))) {
        vcard->OnInfosChanged = [this](QObject *) { AddUndoStep(QStringLiteral("(QR-Code geändert)")); };
        vcard->OnSerChanged = serChanged;
        SetFiller(PropsNameVCardInfos, [vcard](TFeldBasis *Feld) {
            auto *qr = dynamic_cast<TFeldQRCode *>(Feld);
            if (!qr)
                return;
            vcard->SetInfos(qr->VCardInfos());
            // Applied to the section when the list is shown.
            FieldProps().FFPG_VCardInfos->Enabled = qr->Inhalt() == qriVCard;
        });
    }
}

void TCZNFieldPropsPanel::EnableVCardInfos()
{
    const auto *qr = dynamic_cast<const TFeldQRCode *>(AktFeld());
    TFieldPropGroup *entry = FieldProps().FFPG_VCardInfos;
    if (!qr || !entry)
        return;
    entry->Enabled = qr->Inhalt() == qriVCard;
    // Closing on disabling remembers that the section was open, so that enabling reopens it.
    if (TFraEigenschaft *section = Section(PropsNameVCardInfos); section && Aktuell() == &FieldProps().FPropGrp_QRCode)
        section->SetEnabled(entry->Enabled);
}

void TCZNFieldPropsPanel::UpdateSeriendruck()
{
    if (auto *varText = qobject_cast<TFraObjVarText *>(Frame(QStringLiteral("FraObjVarText"))))
        varText->UpdateSeriendruck();
    if (auto *text = qobject_cast<TFraObjText *>(Frame(PropsNameObjText)))
        text->UpdateSeriendruck();
    // The vCard's prompts show the current person's values.
    if (auto *vcard = qobject_cast<TFraVCardInfos *>(Frame(PropsNameVCardInfos)))
        vcard->UpdateSeriendruck();
}

void TCZNFieldPropsPanel::UpdateTextAlignment()
{
    const auto *feld = dynamic_cast<const TFeldText *>(AktFeld());
    auto *text = qobject_cast<TFraObjText *>(Frame(PropsNameObjText));
    if (!feld || !text || text->Feld() != feld) {
        TFieldPropsPanel::UpdateTextAlignment();
        return;
    }
    text->SetMemoAlignment(feld->TextInfo()->AktHorzAlignment());
}
