#include "FieldPropsPanel.h"

#include "CZN_FeldVarText.h"
#include "FeldForm.h"
#include "FeldGrafikText.h"
#include "FeldTextBasis.h"
#include "Frame_ObjGrafikText.h"
#include "Frame_Schrift.h"
#include "Frame_Text.h"
#include "Frame_TextFormatierung.h"
#include "Frame_TextInfos.h"
#include "TextInfo.h"

namespace {

const QString PropsFontTitle = QStringLiteral("Objektschrift auswählen:");

// The special directions each text-bearing kind offers.
TTextRichtungen PropsAllowedRichtungen(TFeldType Kind)
{
    switch (Kind) {
    case ftShape:
        return {trKreisfoermig, trGeschwungen, trFormFuellung, trDeformiert};
    case ft2DBarcode:
        return {trGeschwungen};
    default:
        return {trKreisfoermig, trGeschwungen, trFormFuellung};
    }
}

QString PropsTextPrompt(TFeldType Kind)
{
    switch (Kind) {
    case ftShape:
        return QStringLiteral("Geben Sie hier den Text ein,\rder innerhalb des Shapes erscheinen soll.");
    case ft2DBarcode:
        return QStringLiteral("Geben Sie hier den Text ein,\rder über den QR-Code gelegt werden soll.");
    default:
        return QStringLiteral("Geben Sie hier den Text ein,\rder innerhalb der Form erscheinen soll.");
    }
}

} // namespace

void TFieldPropsPanel::WireTextFrames()
{
    auto *schrift = qobject_cast<TFraSchrift *>(Frame(QStringLiteral("FraSchrift")));
    auto *infos = qobject_cast<TFraTextInfos *>(Frame(QStringLiteral("FraTextInfos")));
    auto *text = qobject_cast<TFraText *>(Frame(QStringLiteral("FraText")));
    auto *formatierung = qobject_cast<TFraTextFormatierung *>(Frame(QStringLiteral("FraTextFormatierung")));
    if (schrift) {
        schrift->OnChange = [this, schrift](QObject *) {
            if (!FAktFeld)
                return;
            if (auto *feld = dynamic_cast<TFeldTextBasis *>(FAktFeld))
                feld->SetUseParentFont(schrift->AktUseParentFont());
            else if (auto *varText = dynamic_cast<TFeldVarText *>(FAktFeld))
                varText->SetUseParentFont(schrift->AktUseParentFont());
            FAktFeld->ResetTextChars();
            AddUndoStep(QStringLiteral("(Schrift geändert)"));
        };
        SetFiller(QStringLiteral("FraSchrift"), [schrift](TFeldBasis *Feld) {
            if (auto *feld = dynamic_cast<TFeldTextBasis *>(Feld))
                schrift->SetInfos(feld->DefinedFontInfo(), feld->ParentFontInfo(), feld->UseParentFont(),
                                  feld->Text(), PropsFontTitle);
            else if (auto *varText = dynamic_cast<TFeldVarText *>(Feld))
                schrift->SetInfos(varText->DefinedFontInfo(), varText->ParentFontInfo(),
                                  varText->UseParentFont(), QString(), PropsFontTitle);
        });
    }
    if (text) {
        text->OnChange = [this](QObject *) { AddUndoStep(QStringLiteral("(Text geändert)")); };
        SetFiller(QStringLiteral("FraText"), [text, schrift, infos](TFeldBasis *Feld) {
            if (auto *feld = dynamic_cast<TFeldTextBasis *>(Feld))
                text->SetInfos(feld, schrift, infos, PropsTextPrompt(Feld->FeldType()));
        });
    }
    if (infos) {
        infos->OnChange = [this](QObject *) {
            if (!FAktFeld)
                return;
            FAktFeld->ResetTextChars();
            AddUndoStep(QStringLiteral("(Textformatierung geändert)"));
            // The frame chooses the direction and the path kind: both tool commands follow.
            PostUpdateTextRect();
            PostUpdateTextPath();
        };
        infos->OnTextAusrChanged = [this](QObject *) { UpdateTextAlignment(); };
        infos->OnGetDisabledText = [this](QWidget *, QWidget *, QString &HintText) {
            if (const auto *form = dynamic_cast<const TFeldForm *>(FAktFeld);
                form && form->FormType() == ftDiagStreifen)
                HintText = QStringLiteral("Option ist bei der Form\r\"Digonaler Streifen\" nicht verfügbar!");
        };
        SetFiller(QStringLiteral("FraTextInfos"), [infos](TFeldBasis *Feld) {
            auto *feld = dynamic_cast<TFeldTextBasis *>(Feld);
            if (!feld)
                return;
            // Forms say themselves what their kind cannot carry (their frame is filled first).
            if (Feld->FeldType() != ftForm)
                infos->FormChanged({});
            infos->SetInfos(feld->TextInfo(), PropsAllowedRichtungen(Feld->FeldType()));
            infos->TextChanged(feld->Text());
        });
    }
    if (formatierung) {
        formatierung->OnChangeFormat = [this](QObject *) {
            if (!FAktFeld)
                return;
            FAktFeld->ResetTextChars();
            AddUndoStep(QStringLiteral("(Textformatierung geändert)"));
            PostUpdateTextPath();
        };
        formatierung->OnTextAusrChanged = [this](QObject *) { UpdateTextAlignment(); };
        SetFiller(QStringLiteral("FraTextFormatierung"), [formatierung](TFeldBasis *Feld) {
            if (auto *feld = dynamic_cast<TFeldGrafikText *>(Feld))
                formatierung->SetInfos(feld->TextInfo());
        });
    }
}

void TFieldPropsPanel::UpdateTextAlignment()
{
    if (!FAktFeld)
        return;
    if (FAktFeld->FeldType() == ftGrafikText) {
        if (auto *grafikText = qobject_cast<TFraObjGrafikText *>(Frame(QStringLiteral("FraObjGrafikText"))))
            grafikText->UpdateTextAlignment();
        return;
    }
    auto *text = qobject_cast<TFraText *>(Frame(QStringLiteral("FraText")));
    const auto *feld = dynamic_cast<const TFeldTextBasis *>(FAktFeld);
    if (text && feld && text->OrgFeld() == feld)
        text->SetMemoAlignment(feld->TextInfo()->AktHorzAlignment());
}
