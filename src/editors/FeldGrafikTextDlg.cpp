/*
 * Puts together the property dialog of a graphic text: seven frames on seven pages, their
 * callbacks, and the filling from the field being edited. Execute takes the shared instance and
 * lets Open run the whole edit, during which FillFrames is called at the start and again on
 * "Zurücksetzen". Some frames depend on each other, so the dialog passes news between them: the
 * formatting frame's alignment reaches the text frame, and the text frame's content gives the
 * character count for the dancing characters.
 */
#include "FeldGrafikTextDlg.h"

#include "ExtDlgControls.h"
#include "FeldGrafikText.h"
#include "FeldTextBasis.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjGrafikText.h"
#include "Frame_RahmenFuellung.h"
#include "Frame_Schatten.h"
#include "Frame_TanzendeZeichen.h"
#include "Frame_TextFormatierung.h"
#include "MenueImages.h"
#include "MyTabCtrls.h"
#include "PromptEditing.h"

TDlgFeldGrafikText::TDlgFeldGrafikText(QWidget *Parent)
    : TTextFieldDialog(State(), std::make_unique<TFeldGrafikText>(nullptr, nullptr, 0.0f, 0.0f), Parent)
{
    setObjectName(QStringLiteral("DlgFeldGrafikText"));
    setWindowTitle(QStringLiteral("Eigenschaften des Grafiktextes:"));
    SetHelpContext(this, 88);

    FraObjGrafikText = new TFraObjGrafikText(this);
    FraTextFormatierung = new TFraTextFormatierung(this);
    FraTanzendeZeichen = new TFraTanzendeZeichen(this);
    FraRahmenFuellung = new TFraRahmenFuellung(this);
    FraSchatten = new TFraSchatten(this);
    FraLageGroesse = new TFraLageGroesse(this);
    FraEinrastpunkt = new TFraEinrastpunkt(this);
    // Pages are numbered in the order they are added, so PageIndex 0 is the text and 6 the snap
    // point. Inserting a page shifts the numbers after it, for callers and for the remembered page
    // alike.
    AddPage(QStringLiteral("Eigenschaften des Grafiktextes"), MenueImg::GrafikText, 41, FraObjGrafikText);
    AddPage(QStringLiteral("Textformatierung"), MenueImg::TextFormatierung, 62, FraTextFormatierung);
    AddPage(QStringLiteral("Tanzende Zeichen"), MenueImg::TanzendeZeichen, 49, FraTanzendeZeichen);
    AddPage(QStringLiteral("Rahmen + Füllung"), MenueImg::RahmenFuellung, 88, FraRahmenFuellung);
    AddPage(QStringLiteral("Objektschatten"), MenueImg::Schatten, 255, FraSchatten);
    AddPage(QStringLiteral("Lage + Größe des Objektes"), MenueImg::LageGroesse, 2, FraLageGroesse);
    AddPage(QStringLiteral("Einrastpunkt"), MenueImg::Einrastpunkt, 113, FraEinrastpunkt);
    CreatePageMenu();
    PageControl1->setCurrentIndex(0);

    FraObjGrafikText->OnGrafikTextChanged = [this](QObject *) { Report(); };
    // Input that has not yet become a change of the field enables the buttons without touching the
    // preview; Report does both, the repaint depending on the DlgAutoUpdate option.
    FraObjGrafikText->OnInputChanged = [this](QObject *) { EnableStrip(); };
    FraTextFormatierung->OnChangeFormat = [this](QObject *) {
        // Relayout comes first because Report may repaint the preview straight away.
        Relayout();
        Report();
    };
    FraTextFormatierung->OnChangeInput = [this](QObject *) { EnableStrip(); };
    FraTextFormatierung->OnTextAusrChanged = [this](QObject *) { FraObjGrafikText->UpdateTextAlignment(); };
    FraTanzendeZeichen->OnChangeZeichen = [this](QObject *) { Report(); };
    FraTanzendeZeichen->OnChangeInput = [this](QObject *) { EnableStrip(); };
    // Blanks at both ends of the text take no character of the lists.
    FraTanzendeZeichen->OnGetCharCount = [this](QObject *) {
        return GetCharCount(TrimText(FraObjGrafikText->MmText->toPlainText()));
    };
    WireRahmenSchatten(FraRahmenFuellung, FraSchatten);
    // The third argument is the place for a font frame, which this dialog does not have.
    WireTextPosition(FraLageGroesse, FraEinrastpunkt, nullptr, false);

    FitToPages();
}

bool TDlgFeldGrafikText::Execute(TFeldGrafikText *Feld, ILayoutView *Preview, int32_t PageIndex)
{
    if (!Feld)
        return false;
    return Instance()->Open(Feld, Preview, PageIndex);
}

void TDlgFeldGrafikText::FillPageMenu(QMenu *M)
{
    Instance()->TFieldDialog::FillPageMenu(M);
}

void TDlgFeldGrafikText::FillFrames()
{
    auto *feld = dynamic_cast<TFeldGrafikText *>(FOrgFeld);
    // FOrgFeld is null between openings, and the cast then gives null too, so the frames are left
    // as they are.
    if (!feld)
        return;
    FraObjGrafikText->SetInfos(feld, FraTextFormatierung);
    FraTextFormatierung->SetInfos(feld->TextInfo());
    FraTanzendeZeichen->SetInfos(feld);
    FraRahmenFuellung->SetFeld(feld);
    FraSchatten->SetInfos(feld->Schatten());
    FraLageGroesse->SetFeld(feld, QString(), false);
    FraEinrastpunkt->SetFeld(feld);
}
