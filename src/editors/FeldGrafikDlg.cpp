/*
 * Builds the property dialog of a graphic field from five frames, keeps one instance of it between
 * openings and loads the field into it. Execute marks the call as an opening and passes on to Open
 * of the base class, which calls back FillFrames to hand the field to the frames. Changes come
 * back through the frames' callbacks, which end in Report: it enables the button strip and may
 * repaint the preview. The instance and the remembered dialog state live in function-local statics
 * until Done clears them.
 */
#include "FeldGrafikDlg.h"

#include "ExtDlgControls.h"
#include "FeldGrafik.h"
#include "FormPlacement.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjGrafik.h"
#include "Frame_RahmenFuellung.h"
#include "Frame_Schatten.h"
#include "ImageButtons.h"
#include "MenueImages.h"
#include "MyTabCtrls.h"
#include "ZovPanel.h"

#include <QPointer>

namespace {

TFieldDialogState &FeldGrafikDlgState()
{
    static TFieldDialogState state;
    return state;
}

// The QPointer turns null by itself when the dialog is deleted, for instance together with its
// parent window, so Instance then builds a new one instead of returning a dangling pointer.
QPointer<TDlgFeldGrafik> &FeldGrafikDlgInstance()
{
    static QPointer<TDlgFeldGrafik> instance;
    return instance;
}

} // namespace

TDlgFeldGrafik::TDlgFeldGrafik(QWidget *Parent)
    : TFieldDialog(FeldGrafikDlgState(), std::make_unique<TFeldGrafik>(nullptr, nullptr, 0.0f, 0.0f), Parent)
{
    setObjectName(QStringLiteral("DlgFeldGrafik"));
    setWindowTitle(QStringLiteral("Eigenschaften des Grafik-Objektes:"));
    SetHelpContext(this, 59);

    FraObjGrafik = new TFraObjGrafik(this);
    FraRahmenFuellung = new TFraRahmenFuellung(this);
    FraSchatten = new TFraSchatten(this);
    FraLageGroesse = new TFraLageGroesse(this);
    FraEinrastpunkt = new TFraEinrastpunkt(this);
    // The order of these calls fixes the numbers that PageIndex refers to: 0 is the graphic, 1
    // border and fill, and so on up to 4 for the snap point.
    AddPage(QStringLiteral("Eigenschaften der Grafik"), MenueImg::Grafik, 59, FraObjGrafik);
    AddPage(QStringLiteral("Rahmen + Füllung"), MenueImg::RahmenFuellung, 88, FraRahmenFuellung);
    AddPage(QStringLiteral("Objektschatten"), MenueImg::Schatten, 255, FraSchatten);
    AddPage(QStringLiteral("Lage + Größe der Grafik"), MenueImg::LageGroesse, 2, FraLageGroesse);
    AddPage(QStringLiteral("Einrastpunkt"), MenueImg::Einrastpunkt, 113, FraEinrastpunkt);
    CreatePageMenu();
    PageControl1->setCurrentIndex(0);
    FraLageGroesse->PnAbstand->hide();

    FraObjGrafik->OnGrafikChanged = [this](QObject *) { Report(); };
    FraRahmenFuellung->OnChangeFuellung = [this](QObject *) { Report(); };
    FraRahmenFuellung->OnChangeRahmen = [this](QObject *) { Report(); };
    FraRahmenFuellung->OnChangeDrehen = [this](QObject *) { Report(); };
    FraSchatten->OnChange = [this](QObject *) { Report(); };
    WirePositionFrames(FraLageGroesse, FraEinrastpunkt);

    // At least as tall as its tallest page needs.
    FitToPages();
    // Raises each dimension separately: 560 x 450 becomes 600 x 450.
    setFixedSize(size().expandedTo(QSize(600, 420)));
}

TDlgFeldGrafik *TDlgFeldGrafik::Instance()
{
    QPointer<TDlgFeldGrafik> &instance = FeldGrafikDlgInstance();
    if (!instance)
        instance = new TDlgFeldGrafik(MainForm());
    return instance;
}

void TDlgFeldGrafik::Done()
{
    delete FeldGrafikDlgInstance().data();
    FeldGrafikDlgState() = TFieldDialogState();
}

bool TDlgFeldGrafik::Execute(TFeldGrafik *Feld, ILayoutView *Preview, int32_t PageIndex)
{
    if (!Feld)
        return false;
    TDlgFeldGrafik *dialog = Instance();
    dialog->FOpening = true;
    const bool result = dialog->Open(Feld, Preview, PageIndex);
    dialog->FOpening = false;
    return result;
}

void TDlgFeldGrafik::FillPageMenu(QMenu *M)
{
    Instance()->TFieldDialog::FillPageMenu(M);
}

void TDlgFeldGrafik::FillFrames()
{
    auto *feld = dynamic_cast<TFeldGrafik *>(FOrgFeld);
    if (!feld)
        return;
    FraObjGrafik->SetInfos(feld);
    FraRahmenFuellung->SetFeld(feld);
    FraSchatten->SetInfos(feld->Schatten());
    FraLageGroesse->SetFeld(feld, QString(), false);
    FraEinrastpunkt->SetFeld(feld);
    if (!FOpening)
        return;
    // Cleared before the chooser can start, so a later refill of the same opening, as
    // "Zurücksetzen" does, returns above and does not ask for a graphic again.
    FOpening = false;
    // A field without a graphic starts with the file chooser, unless the clipboard has one.
    FraObjGrafik->UpdateClipboardButton();
    if (!feld->HasGraphic() && !FraObjGrafik->BtnClipboard->isEnabled())
        FraObjGrafik->BtnLaden->Click();
}
