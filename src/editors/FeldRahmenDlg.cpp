/*
 * Assembles the property dialog of a frame field from four pages, holds its single instance and
 * fills it from the field being edited. Execute hands the field to Open of the base class, which
 * calls FillFrames and then runs the modal edit. Frames answer through callbacks that report a
 * change or merely enable the buttons. The first frame can also switch the help context while the
 * dialog is open, which is why its page is kept in a member.
 */
#include "FeldRahmenDlg.h"

#include "ExtDlgControls.h"
#include "FeldRahmen.h"
#include "FormPlacement.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_InnerFuellung.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjRahmen.h"
#include "MenueImages.h"
#include "MyTabCtrls.h"

#include <QPointer>

#include <algorithm>

namespace {

TFieldDialogState &FeldRahmenDlgState()
{
    static TFieldDialogState state;
    return state;
}

QPointer<TDlgFeldRahmen> &FeldRahmenDlgInstance()
{
    static QPointer<TDlgFeldRahmen> instance;
    return instance;
}

} // namespace

TDlgFeldRahmen::TDlgFeldRahmen(QWidget *Parent)
    : TFieldDialog(FeldRahmenDlgState(), std::make_unique<TFeldRahmen>(nullptr, nullptr, 0.0f, 0.0f), Parent)
{
    setObjectName(QStringLiteral("DlgFeldRahmen"));
    setWindowTitle(QStringLiteral("Eigenschaften des Rahmen-Objektes:"));
    SetHelpContext(this, 86);

    FraObjRahmen = new TFraObjRahmen(this);
    FraInnereFuellung = new TFraInnereFuellung(this);
    FraLageGroesse = new TFraLageGroesse(this);
    FraEinrastpunkt = new TFraEinrastpunkt(this);
    // The page is remembered because OnHelpContext below has to change its help context later.
    TSRahmen = AddPage(QStringLiteral("Eigenschaften des Rahmens"), MenueImg::Rahmen, 86, FraObjRahmen);
    AddPage(QStringLiteral("Füllung des inneren Bereiches"), MenueImg::InnereFuellung, 96, FraInnereFuellung);
    AddPage(QStringLiteral("Lage + Größe des Rahmens"), MenueImg::LageGroesse, 2, FraLageGroesse);
    AddPage(QStringLiteral("Einrastpunkt"), MenueImg::Einrastpunkt, 113, FraEinrastpunkt);
    CreatePageMenu();
    PageControl1->setCurrentIndex(0);

    FraObjRahmen->OnRahmenChanged = [this](QObject *) { Report(); };
    FraObjRahmen->OnInputChanged = [this](QObject *) { EnableStrip(); };
    // Both places are set: the dialog for help asked for now, the page because PageControl1Change
    // copies the page's value to the dialog on each page change. With the dialog alone, leaving
    // the first page and coming back would bring the old context again.
    FraObjRahmen->OnHelpContext = [this](QObject *, int32_t Context) {
        SetHelpContext(TSRahmen, Context);
        SetHelpContext(this, Context);
    };
    FraInnereFuellung->OnChanged = [this](QObject *) { Report(); };
    WirePositionFrames(FraLageGroesse, FraEinrastpunkt);

    // As tall as its tallest page needs; the tabs keep the width they had.
    FitToPages();
    // Only the width has a lower limit: 430 becomes 470, 500 stays, and the height found by
    // FitToPages is kept.
    setFixedSize(std::max(width(), 470), height());
}

TDlgFeldRahmen *TDlgFeldRahmen::Instance()
{
    QPointer<TDlgFeldRahmen> &instance = FeldRahmenDlgInstance();
    if (!instance)
        instance = new TDlgFeldRahmen(MainForm());
    return instance;
}

void TDlgFeldRahmen::Done()
{
    delete FeldRahmenDlgInstance().data();
    FeldRahmenDlgState() = TFieldDialogState();
}

bool TDlgFeldRahmen::Execute(TFeldRahmen *Feld, ILayoutView *Preview, int32_t PageIndex)
{
    if (!Feld)
        return false;
    return Instance()->Open(Feld, Preview, PageIndex);
}

void TDlgFeldRahmen::FillPageMenu(QMenu *M)
{
    Instance()->TFieldDialog::FillPageMenu(M);
}

void TDlgFeldRahmen::FillFrames()
{
    auto *feld = dynamic_cast<TFeldRahmen *>(FOrgFeld);
    if (!feld)
        return;
    // The first frame also receives the inner fill frame, which is filled itself in the next step.
    FraObjRahmen->SetInfos(feld, FraInnereFuellung);
    FraInnereFuellung->SetInfos(feld);
    // This dialog leaves PnAbstand as it is and gives its own caption for the distance, where
    // dialogs without that setting pass an empty one.
    FraLageGroesse->SetFeld(feld, QStringLiteral("Abstand des Rahmens zum Rand:"), false);
    FraEinrastpunkt->SetFeld(feld);
}
