/*
 * Sets up the property dialog of a line with three pages, keeps one instance of it for repeated
 * use, and fills its frames from the line being edited. Execute and FillPageMenu both go through
 * Instance, so whichever comes first creates the dialog. The editing itself, with undo and
 * restoring, runs in Open of the base class.
 */
#include "FeldLinieDlg.h"

#include "ExtDlgControls.h"
#include "FeldLinie.h"
#include "FormPlacement.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjLinie.h"
#include "MenueImages.h"
#include "MyTabCtrls.h"
#include "ZovPanel.h"

#include <QPointer>

namespace {

TFieldDialogState &FeldLinieDlgState()
{
    static TFieldDialogState state;
    return state;
}

QPointer<TDlgFeldLinie> &FeldLinieDlgInstance()
{
    static QPointer<TDlgFeldLinie> instance;
    return instance;
}

} // namespace

// The second constructor argument is a scratch line without an owner. Open copies the edited line
// into it, and discarding or resetting copies it back, so it must be of the same type.
TDlgFeldLinie::TDlgFeldLinie(QWidget *Parent)
    : TFieldDialog(FeldLinieDlgState(), std::make_unique<TFeldLinie>(nullptr, nullptr, 0.0f, 0.0f), Parent)
{
    setObjectName(QStringLiteral("DlgFeldLinie"));
    setWindowTitle(QStringLiteral("Eigenschaften der Linie"));
    SetHelpContext(this, 25);

    FraObjLinie = new TFraObjLinie(this);
    FraLageGroesse = new TFraLageGroesse(this);
    FraEinrastpunkt = new TFraEinrastpunkt(this);
    AddPage(QStringLiteral("Eigenschaften der Linie"), MenueImg::Linie, 25, FraObjLinie);
    AddPage(QStringLiteral("Lage + Größe des Objektes"), MenueImg::LageGroesse, 2, FraLageGroesse);
    AddPage(QStringLiteral("Einrastpunkt"), MenueImg::Einrastpunkt, 113, FraEinrastpunkt);
    CreatePageMenu();
    PageControl1->setCurrentIndex(0);
    FraLageGroesse->PnAbstand->hide();

    FraObjLinie->OnLinieChanged = [this](QObject *) { Report(); };
    FraObjLinie->OnMusterChanged = [this](QObject *) { Report(); };
    FraObjLinie->OnChangeInput = [this](QObject *) { EnableStrip(); };
    WirePositionFrames(FraLageGroesse, FraEinrastpunkt);

    // Fixed numbers instead of FitToPages: a frame that grows needs a new size here.
    setFixedSize(460, 444);
}

TDlgFeldLinie *TDlgFeldLinie::Instance()
{
    QPointer<TDlgFeldLinie> &instance = FeldLinieDlgInstance();
    if (!instance)
        instance = new TDlgFeldLinie(MainForm());
    return instance;
}

void TDlgFeldLinie::Done()
{
    // Deleting a null pointer does nothing, so this also works when the dialog was never opened.
    delete FeldLinieDlgInstance().data();
    FeldLinieDlgState() = TFieldDialogState();
}

bool TDlgFeldLinie::Execute(TFeldLinie *Feld, ILayoutView *Preview, int32_t PageIndex)
{
    if (!Feld)
        return false;
    return Instance()->Open(Feld, Preview, PageIndex);
}

void TDlgFeldLinie::FillPageMenu(QMenu *M)
{
    // The base class must be named: a plain FillPageMenu would find this static method again and
    // recurse without end.
    Instance()->TFieldDialog::FillPageMenu(M);
}

void TDlgFeldLinie::FillFrames()
{
    auto *feld = dynamic_cast<TFeldLinie *>(FOrgFeld);
    if (!feld)
        return;
    FraObjLinie->SetInfos(feld);
    FraLageGroesse->SetFeld(feld, QString(), false);
    FraEinrastpunkt->SetFeld(feld);
}
