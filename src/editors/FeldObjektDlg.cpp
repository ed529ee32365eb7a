/*
 * Runs the property dialog of an OLE object on a fresh instance per opening, unlike dialogs that
 * keep one hidden. What has to outlast an instance, namely the last page, the position and the
 * page list, sits in a static state that each new dialog receives by reference. Execute publishes
 * the running dialog through Current, lets Open do the editing and withdraws it again before the
 * dialog is destroyed. FillFrames passes the field to the frames, whose callbacks report changes
 * back.
 */
#include "FeldObjektDlg.h"

#include "ExtDlgControls.h"
#include "FeldObjekt.h"
#include "FormPlacement.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjObjekt.h"
#include "Frame_RahmenFuellung.h"
#include "Frame_Schatten.h"
#include "MenueImages.h"
#include "MyTabCtrls.h"
#include "ZovPanel.h"

#include <QPointer>

#include <memory>

namespace {

TFieldDialogState &FeldObjektDlgState()
{
    static TFieldDialogState state;
    return state;
}

// Does not own the dialog; during an opening the unique_ptr in Execute does.
QPointer<TDlgFeldObjekt> &FeldObjektDlgCurrent()
{
    static QPointer<TDlgFeldObjekt> current;
    return current;
}

} // namespace

TDlgFeldObjekt::TDlgFeldObjekt(QWidget *Parent)
    : TFieldDialog(FeldObjektDlgState(), std::make_unique<TFeldObjekt>(nullptr, nullptr, 0.0f, 0.0f), Parent)
{
    setObjectName(QStringLiteral("DlgFeldObjekt"));
    setWindowTitle(QStringLiteral("Eigenschaften des Objektes (OLE):"));
    SetHelpContext(this, 6);

    FraObjObjekt = new TFraObjObjekt(this);
    FraRahmenFuellung = new TFraRahmenFuellung(this);
    FraSchatten = new TFraSchatten(this);
    FraLageGroesse = new TFraLageGroesse(this);
    FraEinrastpunkt = new TFraEinrastpunkt(this);
    // Pages, page menu and page list of this dialog carry no images.
    AddPage(QStringLiteral("Eigenschaften des Objektes"), MenueImg::Objekt, 6, FraObjObjekt);
    // Page numbers follow the order of the AddPage calls: the object is 0, this page 1, the snap
    // point 4.
    AddPage(QStringLiteral("Rahmen + Füllung"), MenueImg::RahmenFuellung, 88, FraRahmenFuellung);
    AddPage(QStringLiteral("Objektschatten"), MenueImg::Schatten, 255, FraSchatten);
    AddPage(QStringLiteral("Lage + Größe des Objektes"), MenueImg::LageGroesse, 2, FraLageGroesse);
    AddPage(QStringLiteral("Einrastpunkt"), MenueImg::Einrastpunkt, 113, FraEinrastpunkt);
    CreatePageMenu();
    PageControl1->setCurrentIndex(0);
    FraLageGroesse->PnAbstand->hide();

    // Replaces the title set above as soon as the object frame reports a caption of its own.
    FraObjObjekt->OnChangeCaption = [this](QObject *, const QString &Caption) { setWindowTitle(Caption); };
    // Removing the object or switching its fit changes the field.
    FraObjObjekt->OnObjektChanged = [this](QObject *) { Report(); };
    FraRahmenFuellung->OnChangeFuellung = [this](QObject *) { Report(); };
    FraRahmenFuellung->OnChangeRahmen = [this](QObject *) { Report(); };
    FraRahmenFuellung->OnChangeDrehen = [this](QObject *) { Report(); };
    FraSchatten->OnChange = [this](QObject *) { Report(); };
    WirePositionFrames(FraLageGroesse, FraEinrastpunkt);

    setFixedSize(600, 460);
}

TDlgFeldObjekt *TDlgFeldObjekt::Current()
{
    return FeldObjektDlgCurrent().data();
}

void TDlgFeldObjekt::Done()
{
    delete FeldObjektDlgCurrent().data();
    // The position and last page go together with the page list, so a later opening would start as
    // the first one did.
    FeldObjektDlgState() = TFieldDialogState();
}

bool TDlgFeldObjekt::Execute(TFeldObjekt *Feld, ILayoutView *Preview, int32_t PageIndex)
{
    if (!Feld)
        return false;
    // A new dialog each time: it opens where the last one was closed, or centred when that one
    // stood at the left edge or beyond.
    std::unique_ptr<TDlgFeldObjekt> dialog = std::make_unique<TDlgFeldObjekt>(MainForm());
    FeldObjektDlgCurrent() = dialog.get();
    const bool result = dialog->Open(Feld, Preview, PageIndex);
    // Cleared while the dialog still exists; the unique_ptr destroys it on return from here.
    FeldObjektDlgCurrent() = nullptr;
    return result;
}

void TDlgFeldObjekt::FillPageMenu(QMenu *M)
{
    // A temporary dialog is enough, because the menu entries are created as children of M and the
    // page list is kept in the static state, so both outlive it. The base method is named
    // explicitly since the static one hides it.
    TDlgFeldObjekt dialog(MainForm());
    dialog.TFieldDialog::FillPageMenu(M);
}

void TDlgFeldObjekt::FillFrames()
{
    auto *feld = dynamic_cast<TFeldObjekt *>(FOrgFeld);
    if (!feld)
        return;
    FraObjObjekt->SetInfos(feld);
    FraRahmenFuellung->SetFeld(feld);
    FraSchatten->SetInfos(feld->Schatten());
    FraLageGroesse->SetFeld(feld, QString(), false);
    FraEinrastpunkt->SetFeld(feld);
}
