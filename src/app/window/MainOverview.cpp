#include "CZN_Main.h"

#include "EditServices.h"
#include "EditState.h"
#include "FeldInspektor.h"
#include "FieldProps.h"
#include "FuehrungslinienDlg.h"
#include "GitterlinienDlg.h"
#include "Hilfslinien.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"

#include <QAction>
#include <QDockWidget>

// The object overview docked in the main window, the page's layers shown in it, and the grid and
// guide-line dialogs.

void TFrmMain::CreateObjectOverview()
{
    FDockInspektor = new QDockWidget(QStringLiteral("Ebenen"), this);
    FDockInspektor->setObjectName(QStringLiteral("DockFeldInspektor"));
    // The overview is never closed; a floating overview can be docked again.
    FDockInspektor->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    FFrmFeldInspektor = new TFeldInspektorWindow(FDockInspektor);
    FDockInspektor->setWidget(FFrmFeldInspektor);
    FDockInspektor->setWindowTitle(FFrmFeldInspektor->Caption());
    FFrmFeldInspektor->OnCaptionChanged = [this](const QString &Caption) {
        FDockInspektor->setWindowTitle(Caption);
    };
    FFrmFeldInspektor->OnSelectField = [this](TFeldBasis *Feld, bool ClearSelBuffer, bool DoEdit) {
        Guarded([&] { ChangeFeld(Feld, ClearSelBuffer, true, DoEdit); });
    };
    FFrmFeldInspektor->OnEigenschaften = [this] { RequestEigenschaften(); };
    FFrmFeldInspektor->OnDelete = [this] { RequestDelete(); };
    FFrmFeldInspektor->OnCheckItems = [this] { Guarded([this] { CheckItems(); }); };
    addDockWidget(Qt::LeftDockWidgetArea, FDockInspektor);
}

void TFrmMain::ShowPageLayers(TLayoutSeite *Seite)
{
    TLayers *layers = Seite ? Seite->Layers() : nullptr;
    if (!layers)
        return;
    if (layers->IsCurrent()) {
        layers->ShowLayers();
    } else {
        // The page left behind keeps its selection for the return and leaves nothing selected
        // that the view no longer shows; the page shown takes back what it kept.
        if (TLayer *left = GetAktLayer())
            left->SetActive(false);
        layers->MakeCurrent();
        if (TLayer *shown = layers->AktLayer()) {
            shown->SetActive(true);
            FieldProps().UpdateProps();
        }
    }
    layers->FillInspektorTree();
    if (FFrmFeldInspektor)
        FFrmFeldInspektor->CheckLayerBtns();
}

void TFrmMain::FillObjectOverview()
{
    if (TLayers *layers = GetAktLayers())
        layers->FillInspektorTree();
}

void TFrmMain::ClearObjectOverview()
{
    if (FFrmFeldInspektor)
        FFrmFeldInspektor->ClearAll();
}

void TFrmMain::ShowLayerPanels()
{
    if (TLayers *layers = GetAktLayers())
        layers->ShowLayers();
    if (FFrmFeldInspektor)
        FFrmFeldInspektor->CheckLayerBtns();
}

void TFrmMain::GitterBearbeiten()
{
    if (!AktGitter || !TDlgGitterlinien::Execute(*AktGitter))
        return;
    RepaintLayout();
    UpdateGridActions();
    LayoutModified = true;
}

void TFrmMain::FLinienBearbeiten()
{
    TFuehrungslinien *linien = AktFLinien();
    if (!linien || !TDlgFuehrungslinien::Execute(*linien))
        return;
    RepaintLayout();
    UpdateGuideActions();
    LayoutModified = true;
    // A current guide line takes the place of the selected fields.
    if (linien->AktLinie()) {
        if (AktFeld)
            AktFeld->SetSelected(false);
        AktFeld = nullptr;
        EditHelper().ClearSelBuffer();
    }
}
