/*
 * Builds one reusable dialog for area fields and connects its four frames to the base class, which
 * runs the opening itself. Execute fetches the instance and hands the field to Open, and
 * FillFrames then loads the frames from FOrgFeld. Changes in a frame come back through callbacks
 * that end in Report. The instance and its state are function statics, which Done clears together.
 */
#include "FeldFlaecheDlg.h"

#include "ExtDlgControls.h"
#include "FeldFlaeche.h"
#include "FormPlacement.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_LageGroesse.h"
#include "Frame_RahmenFuellung.h"
#include "Frame_Schatten.h"
#include "MenueImages.h"
#include "MyTabCtrls.h"
#include "ZovPanel.h"

#include <QPointer>

namespace {

TFieldDialogState &FeldFlaecheDlgState()
{
    static TFieldDialogState state;
    return state;
}

// Becomes null by itself when the parent window deletes the dialog, so a stale pointer is never
// handed out.
QPointer<TDlgFeldFlaeche> &FeldFlaecheDlgInstance()
{
    static QPointer<TDlgFeldFlaeche> instance;
    return instance;
}

} // namespace

TDlgFeldFlaeche::TDlgFeldFlaeche(QWidget *Parent)
    : TFieldDialog(FeldFlaecheDlgState(), std::make_unique<TFeldFlaeche>(nullptr, nullptr, 0.0f, 0.0f),
                   Parent)
{
    setObjectName(QStringLiteral("DlgFeldFlaeche"));
    setWindowTitle(QStringLiteral("Eigenschaften der Fläche"));
    SetHelpContext(this, 88);

    FraRahmenFuellung = new TFraRahmenFuellung(this);
    FraSchatten = new TFraSchatten(this);
    FraLageGroesse = new TFraLageGroesse(this);
    FraEinrastpunkt = new TFraEinrastpunkt(this);
    AddPage(QStringLiteral("Rahmen + Füllung"), MenueImg::RahmenFuellung, 88, FraRahmenFuellung);
    AddPage(QStringLiteral("Objektschatten"), MenueImg::Schatten, 255, FraSchatten);
    AddPage(QStringLiteral("Lage + Größe der Fläche"), MenueImg::LageGroesse, 2, FraLageGroesse);
    AddPage(QStringLiteral("Einrastpunkt"), MenueImg::Einrastpunkt, 113, FraEinrastpunkt);
    CreatePageMenu();
    PageControl1->setCurrentIndex(0);
    FraLageGroesse->PnAbstand->hide();

    WirePositionFrames(FraLageGroesse, FraEinrastpunkt);
    // The lambdas capture only the dialog, not a field, so they stay valid while one field after
    // another is edited.
    FraRahmenFuellung->OnChangeFuellung = [this](QObject *) { Report(); };
    FraRahmenFuellung->OnChangeRahmen = [this](QObject *) { Report(); };
    FraRahmenFuellung->OnChangeDrehen = [this](QObject *) { Report(); };
    FraSchatten->OnChange = [this](QObject *) { Report(); };

    // Unlike a size fitted to the pages, this one is fixed, so a frame that grows needs the
    // numbers adjusted here.
    setFixedSize(600, 420);
}

TDlgFeldFlaeche *TDlgFeldFlaeche::Instance()
{
    QPointer<TDlgFeldFlaeche> &instance = FeldFlaecheDlgInstance();
    if (!instance)
        instance = new TDlgFeldFlaeche(MainForm());
    return instance;
}

void TDlgFeldFlaeche::Done()
{
    // The static pointer nulls itself on the delete, so a later Instance() would start afresh with
    // a default state.
    delete FeldFlaecheDlgInstance().data();
    FeldFlaecheDlgState() = TFieldDialogState();
}

bool TDlgFeldFlaeche::Execute(TFeldFlaeche *Feld, ILayoutView *Preview, int32_t PageIndex)
{
    // Checked before Instance(), so a null field does not cause the dialog to be built.
    if (!Feld)
        return false;
    return Instance()->Open(Feld, Preview, PageIndex);
}

void TDlgFeldFlaeche::FillPageMenu(QMenu *M)
{
    // Builds the dialog if there is none yet, since the page entries come from the instance.
    Instance()->TFieldDialog::FillPageMenu(M);
}

void TDlgFeldFlaeche::FillFrames()
{
    if (!FOrgFeld)
        return;
    // This frame needs the concrete type, which the cast recovers from the base pointer; the other
    // frames make do with the general field.
    FraRahmenFuellung->SetFeld(dynamic_cast<TFeldFlaeche *>(FOrgFeld));
    FraSchatten->SetInfos(FOrgFeld->Schatten());
    FraLageGroesse->SetFeld(FOrgFeld, QString(), false);
    FraEinrastpunkt->SetFeld(FOrgFeld);
}
