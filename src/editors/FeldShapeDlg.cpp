/*
 * Combines nine frames on eight pages into the property dialog of a shape, the text and font
 * frames sharing one page. Execute obtains the shared instance and leaves the edit to Open, which
 * calls FillFrames to load the shape. The text-related wiring is left to helpers of the base
 * class, to which this dialog supplies its frames and, as lambdas, what differs here: where the
 * text comes from and which memo to align. The outline and text frames report their changes
 * directly.
 */
#include "FeldShapeDlg.h"

#include "ExtDlgControls.h"
#include "FeldShape.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjShape.h"
#include "Frame_RahmenFuellung.h"
#include "Frame_Schatten.h"
#include "Frame_Schrift.h"
#include "Frame_SchriftEffekte.h"
#include "Frame_Text.h"
#include "Frame_TextInfos.h"
#include "MenueImages.h"
#include "MyTabCtrls.h"
#include "PromptEditing.h"

namespace {

// Used both when the memo is set up and when the text frames are filled, so the two places cannot
// drift apart.
const QString ShapePrompt = QStringLiteral("Geben Sie hier den Text ein,\rder innerhalb des Shapes erscheinen soll.");

} // namespace

TDlgFeldShape::TDlgFeldShape(QWidget *Parent)
    : TTextFieldDialog(State(), std::make_unique<TFeldShape>(nullptr, nullptr, 0.0f, 0.0f), Parent)
{
    setObjectName(QStringLiteral("DlgFeldShape"));
    setWindowTitle(QStringLiteral("Eigenschaften des Shapes:"));
    SetHelpContext(this, 88);
    // A change a frame reports while it is filled must leave the strip available.
    FEnableBeforeFill = true;

    FraObjShape = new TFraObjShape(this);
    FraText = new TFraText(this);
    FraSchrift = new TFraSchrift(this);
    FraTextInfos = new TFraTextInfos(this);
    FraSchriftEffekte = new TFraSchriftEffekte(this);
    FraRahmenFuellung = new TFraRahmenFuellung(this);
    FraSchatten = new TFraSchatten(this);
    FraLageGroesse = new TFraLageGroesse(this);
    FraEinrastpunkt = new TFraEinrastpunkt(this);
    AddPage(QStringLiteral("Äußere Form"), MenueImg::Shape, 42, FraObjShape);
    // Two frames stacked in one widget count as one page, so the numbering goes on with 2 for the
    // text formatting.
    AddPage(QStringLiteral("Text + Schrift"), MenueImg::TextUndSchrift, 44, StackFrames(FraText, FraSchrift));
    AddPage(QStringLiteral("Textformatierung"), MenueImg::TextFormatierung, 62, FraTextInfos);
    AddPage(QStringLiteral("Schrifteffekte"), MenueImg::SchriftEffekte, 0, FraSchriftEffekte);
    AddPage(QStringLiteral("Rahmen + Füllung"), MenueImg::RahmenFuellung, 0, FraRahmenFuellung);
    AddPage(QStringLiteral("Formschatten"), MenueImg::Schatten, 255, FraSchatten);
    AddPage(QStringLiteral("Lage + Größe des Shapes"), MenueImg::LageGroesse, 2, FraLageGroesse);
    AddPage(QStringLiteral("Einrastpunkt"), MenueImg::Einrastpunkt, 113, FraEinrastpunkt);
    CreatePageMenu();
    PageControl1->setCurrentIndex(0);
    FraText->MmText->SetPrompt(ShapePrompt);

    FraObjShape->OnShapeChanged = [this](QObject *) { Report(); };
    FraText->OnChange = [this](QObject *) { Report(); };
    WireTextPosition(FraLageGroesse, FraEinrastpunkt, FraSchrift, false);
    WireSchrift(FraSchrift);
    // The text is read when the effects frame asks for it, not when the dialog is wired. Between
    // openings FOrgFeld is null, the cast gives null and the result is an empty string.
    WireEffekte(FraSchriftEffekte, [this] {
        const auto *feld = dynamic_cast<const TFeldShape *>(FOrgFeld);
        return feld ? feld->Text() : QString();
    });
    WireTextInfos(FraTextInfos, [this] { AlignTextMemo(FraText); });
    WireRahmenSchatten(FraRahmenFuellung, FraSchatten, true);

    FitToPages();
}

bool TDlgFeldShape::Execute(TFeldShape *Feld, ILayoutView *Preview, int32_t PageIndex)
{
    if (!Feld)
        return false;
    return Instance()->Open(Feld, Preview, PageIndex);
}

void TDlgFeldShape::FillPageMenu(QMenu *M)
{
    // Naming the base class avoids calling this static method from itself.
    Instance()->TFieldDialog::FillPageMenu(M);
}

void TDlgFeldShape::FillFrames()
{
    auto *feld = dynamic_cast<TFeldShape *>(FOrgFeld);
    // Nothing is filled without a shape, so FillFrames may be called while no edit is running.
    if (!feld)
        return;
    FraObjShape->SetInfos(feld);
    FraSchriftEffekte->SetInfos(feld->SchriftInfo());
    FillTextFrames(feld, FraText, FraSchrift, FraTextInfos, ShapePrompt, QStringLiteral("Objektschrift auswählen:"),
                   {trKreisfoermig, trGeschwungen, trFormFuellung, trDeformiert});
    FraRahmenFuellung->SetFeld(feld);
    FraSchatten->SetInfos(feld->Schatten());
    FraEinrastpunkt->SetFeld(feld);
    FraLageGroesse->SetFeld(feld, QString(), false);
}
