#include "CZN_FeldVarTextDlg.h"

#include "CZN_FeldVarText.h"
#include "ExtDlgControls.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjVarText.h"
#include "Frame_RahmenFuellung.h"
#include "Frame_Schatten.h"
#include "Frame_Schrift.h"
#include "MenueImages.h"
#include "MyFormTextEditControl.h"
#include "MyTabCtrls.h"

#include <QTimer>

TDlgFeldVarText::TDlgFeldVarText(QWidget *Parent)
    : TTextFieldDialog(State(), std::make_unique<TFeldVarText>(nullptr, nullptr, 0.0f, 0.0f), Parent)
{
    setObjectName(QStringLiteral("DlgFeldVarText"));
    setWindowTitle(QStringLiteral("Eigenschaften des Variablen Textes:"));
    SetHelpContext(this, 161);
    // The card keeps showing the text as it was drawn until the dialog ends.
    FDropShowBitmap = false;

    FraObjVarText = new TFraObjVarText(this);
    FraSchrift = new TFraSchrift(this);
    FraRahmenFuellung = new TFraRahmenFuellung(this);
    FraSchatten = new TFraSchatten(this);
    FraLageGroesse = new TFraLageGroesse(this);
    FraEinrastpunkt = new TFraEinrastpunkt(this);
    AddPage(QStringLiteral("Angezeigte Informationen"), MenueImg::VarText, 18, FraObjVarText);
    AddPage(QStringLiteral("Schrift"), MenueImg::Schrift, 8, FraSchrift);
    AddPage(QStringLiteral("Rahmen + Füllung"), MenueImg::RahmenFuellung, 88, FraRahmenFuellung);
    AddPage(QStringLiteral("Feldschatten"), MenueImg::Schatten, 255, FraSchatten);
    AddPage(QStringLiteral("Lage + Größe des Feldes"), MenueImg::LageGroesse, 2, FraLageGroesse);
    AddPage(QStringLiteral("Einrastpunkt"), MenueImg::Einrastpunkt, 113, FraEinrastpunkt);
    CreatePageMenu();
    PageControl1->setCurrentIndex(0);

    FraObjVarText->OnTextChanged = [this](QObject *) { Report(); };
    FraObjVarText->OnInputChanged = [this](QObject *) { EnableStrip(); };
    FraObjVarText->OnHelpContext = FirstPageHelp();
    WireTextPosition(FraLageGroesse, FraEinrastpunkt, FraSchrift, true);
    WireSchrift(FraSchrift);
    WireRahmenSchatten(FraRahmenFuellung, FraSchatten);

    FitToPages();
}

bool TDlgFeldVarText::Execute(TFeldVarText *Feld, ILayoutView *Preview, int32_t PageIndex)
{
    if (!Feld)
        return false;
    return Instance()->Open(Feld, Preview, PageIndex);
}

void TDlgFeldVarText::FillPageMenu(QMenu *M)
{
    Instance()->TFieldDialog::FillPageMenu(M);
}

void TDlgFeldVarText::FillFrames()
{
    auto *feld = dynamic_cast<TFeldVarText *>(FOrgFeld);
    if (!feld)
        return;
    FraObjVarText->SetInfos(feld, FraSchrift);
    FraRahmenFuellung->SetFeld(feld);
    FraSchatten->SetInfos(feld->Schatten());
    FraSchrift->SetInfos(feld->DefinedFontInfo(), feld->ParentFontInfo(), feld->UseParentFont(), QString(),
                         QString());
    FraLageGroesse->SetFeld(feld, QString(), false);
    FraEinrastpunkt->SetFeld(feld);
}

void TDlgFeldVarText::BeforeShow()
{
    // The user types into the text at once; the focus is given again once the window shows.
    TMyFormTextEdit *edit = FraObjVarText->TextEdit;
    edit->setFocus();
    QTimer::singleShot(0, edit, [edit] { edit->setFocus(); });
}
