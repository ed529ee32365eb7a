#include "CZN_FeldTextDlg.h"

#include "CZN_FeldText.h"
#include "ExtDlgControls.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjText.h"
#include "Frame_RahmenFuellung.h"
#include "Frame_Schatten.h"
#include "Frame_Schrift.h"
#include "Frame_SchriftEffekte.h"
#include "Frame_TextInfos.h"
#include "MenueImages.h"
#include "MyTabCtrls.h"
#include "PromptEditing.h"

TDlgFeldText::TDlgFeldText(QWidget *Parent)
    : TTextFieldDialog(State(), std::make_unique<TFeldText>(nullptr, nullptr, 0.0f, 0.0f), Parent)
{
    setObjectName(QStringLiteral("DlgFeldText"));
    setWindowTitle(QStringLiteral("Eigenschaften des Textes:"));
    SetHelpContext(this, 161);
    // The card keeps showing the text as it was drawn until the dialog ends.
    FDropShowBitmap = false;

    FraObjText = new TFraObjText(this);
    FraTextInfos = new TFraTextInfos(this);
    FraSchriftEffekte = new TFraSchriftEffekte(this);
    FraSchrift = new TFraSchrift(this);
    FraRahmenFuellung = new TFraRahmenFuellung(this);
    FraSchatten = new TFraSchatten(this);
    FraLageGroesse = new TFraLageGroesse(this);
    FraEinrastpunkt = new TFraEinrastpunkt(this);
    AddPage(QStringLiteral("Angezeigte Informationen"), MenueImg::Text, 50, FraObjText);
    AddPage(QStringLiteral("Textformatierung"), MenueImg::TextFormatierung, 62, FraTextInfos);
    AddPage(QStringLiteral("Schrifteffekte"), MenueImg::SchriftEffekte, 98, FraSchriftEffekte);
    AddPage(QStringLiteral("Schrift"), MenueImg::Schrift, 8, FraSchrift);
    AddPage(QStringLiteral("Rahmen + Füllung"), MenueImg::RahmenFuellung, 88, FraRahmenFuellung);
    AddPage(QStringLiteral("Feldschatten"), MenueImg::Schatten, 255, FraSchatten);
    AddPage(QStringLiteral("Lage + Größe des Feldes"), MenueImg::LageGroesse, 2, FraLageGroesse);
    AddPage(QStringLiteral("Einrastpunkt"), MenueImg::Einrastpunkt, 113, FraEinrastpunkt);
    CreatePageMenu();
    PageControl1->setCurrentIndex(0);

    FraObjText->OnTextChanged = [this](QObject *) { Report(); };
    FraObjText->OnInputChanged = [this](QObject *) { EnableStrip(); };
    FraObjText->OnHelpContext = FirstPageHelp();
    WireTextPosition(FraLageGroesse, FraEinrastpunkt, FraSchrift, true);
    WireSchrift(FraSchrift);
    WireEffekte(FraSchriftEffekte, [this] { return FraObjText->MmFixText->toPlainText(); });
    WireTextInfos(FraTextInfos, [this] {
        if (const auto *feld = dynamic_cast<const TFeldText *>(FOrgFeld))
            FraObjText->MmFixText->SetAlignment(MemoAlignment(feld->TextInfo()->AktHorzAlignment()));
    });
    WireRahmenSchatten(FraRahmenFuellung, FraSchatten);

    FitToPages();
}

bool TDlgFeldText::Execute(TFeldText *Feld, ILayoutView *Preview, int32_t PageIndex)
{
    if (!Feld)
        return false;
    return Instance()->Open(Feld, Preview, PageIndex);
}

void TDlgFeldText::FillPageMenu(QMenu *M)
{
    Instance()->TFieldDialog::FillPageMenu(M);
}

void TDlgFeldText::FillFrames()
{
    auto *feld = dynamic_cast<TFeldText *>(FOrgFeld);
    if (!feld)
        return;
    FraObjText->SetInfos(feld, FraSchrift, FraTextInfos);
    FraRahmenFuellung->SetFeld(feld);
    FraSchatten->SetInfos(feld->Schatten());
    FraSchrift->SetInfos(feld->DefinedFontInfo(), feld->ParentFontInfo(), feld->UseParentFont(), QString(),
                         QString());
    FraSchriftEffekte->SetInfos(feld->SchriftInfo());
    FraTextInfos->SetInfos(feld->TextInfo(), {trKreisfoermig, trGeschwungen});
    FraTextInfos->TextChanged(feld->GetText(0, false));
    FraLageGroesse->SetFeld(feld, QString(), false);
    FraEinrastpunkt->SetFeld(feld);
}
