#pragma once

// The program's windows as its commands open them, for the tests that look at every window.

#include "MainWindowTestFixture.h"

#include "BackupCopyFrm.h"
#include "BackupFrm.h"
#include "BilderDlg.h"
#include "BilderGalerieVorschauDlg.h"
#include "CZN_BereichLayoutDlg.h"
#include "CZN_DatenFirmaDlg.h"
#include "CZN_DatenPersonDlg.h"
#include "CZN_DruckExportFrm.h"
#include "CZN_DruckenDlg.h"
#include "CZN_Felder.h"
#include "CZN_Infobox.h"
#include "CZN_LayoutBlattDlg.h"
#include "CZN_Main.h"
#include "CZN_VisiBlattLayoutDlg.h"
#include "CZN_Willkommen.h"
#include "CaptionFit.h"
#include "DatenVerzeichnisDlg.h"
#include "EditState.h"
#include "EditTextPathFrm.h"
#include "EditTextRectFrm.h"
#include "EigenschaftenFra.h"
#include "FarbenMusterDlg.h"
#include "GraphicFontCharsDlg.h"
#include "GraphicFontDlg.h"
#include "GraphicsFontsDlg.h"
#include "GraphicsFontsVerwDlg.h"
#include "KlonenDlg.h"
#include "LayerLoeschenDlg.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "ProgUpdateDlg.h"
#include "ProgUpdateEinstDlg.h"
#include "ProgUpdateStartDlg.h"
#include "RahmenMusterDlg.h"
#include "RahmenZeichenDlg.h"
#include "RichEditFontDlg.h"
#include "SchriftenDlg.h"
#include "SelectDirDlg.h"
#include "SonderzeichenDlg.h"
#include "Status.h"
#include "TextureDownloadDlg.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// The program's other windows as their commands make them, over Main.
inline std::vector<std::pair<const char *, std::function<std::unique_ptr<QWidget>()>>> OtherForms(QWidget *main)
{
    return {
        {"TDlgSchriften", [main] { return std::make_unique<TDlgSchriften>(main); }},
        {"TDlgSonderzeichen", [main] { return std::make_unique<TDlgSonderzeichen>(main); }},
        {"TDlgGraphicsFontVerw", [main] { return std::make_unique<TDlgGraphicsFontVerw>(main); }},
        {"TDlgBereichLayout", [main] { return std::make_unique<TDlgBereichLayout>(main); }},
        {"TDlgGraphicsFontChars", [main] { return std::make_unique<TDlgGraphicsFontChars>(main); }},
        {"TDlgGraphicFonts", [main] { return std::make_unique<TDlgGraphicFonts>(main); }},
        {"TDlgRahmenZeichen", [main] { return std::make_unique<TDlgRahmenZeichen>(main); }},
        {"TDlgFarbenMuster", [main] { return std::make_unique<TDlgFarbenMuster>(main); }},
        {"TDlgRichEditFont", [main] { return std::make_unique<TDlgRichEditFont>(main); }},
        {"TDlgRahmenMuster", [main] { return std::make_unique<TDlgRahmenMuster>(main); }},
        {"TDlgKlonen", [main] { return std::make_unique<TDlgKlonen>(main); }},
        {"TDlgLayerLoeschen", [main] { return std::make_unique<TDlgLayerLoeschen>(main); }},
        {"TDlgSelectDirectory", [main] { return std::make_unique<TDlgSelectDirectory>(main); }},
        {"TDlgTextureDownload", [main] { return std::make_unique<TDlgTextureDownload>(main); }},
        {"TDlgDatenVerzeichnis", [main] { return std::make_unique<TDlgDatenVerzeichnis>(main); }},
        {"TFrmWillkommen", [main] { return std::make_unique<TFrmWillkommen>(main); }},
        {"TFrmInfobox", [main] { return std::make_unique<TFrmInfobox>(main); }},
        {"TDlgProgUpdateEinst", [main] { return std::make_unique<TDlgProgUpdateEinst>(main); }},
        {"TDlgProgUpdateStart", [main] { return std::make_unique<TDlgProgUpdateStart>(main); }},
        {"TDlgProgUpdate", [main] { return std::make_unique<TDlgProgUpdate>(main); }},
        {"TDlgDatensicherung", [main] { return std::make_unique<TDlgDatensicherung>(main); }},
        {"TFrmBackupCopy", [main] { return std::make_unique<TFrmBackupCopy>(main); }},
        {"TDlgBilderGalerieVorschau", [main] { return std::make_unique<TDlgBilderGalerieVorschau>(main); }},
        {"TDlgBilder", [main] { return std::make_unique<TDlgBilder>(main); }},
        {"TDlgLayoutBlatt", [main] { return std::make_unique<TDlgLayoutBlatt>(main); }},
        {"TDlgVisiBlattLayout", [main] { return std::make_unique<TDlgVisiBlattLayout>(main); }},
        {"TDlgDrucken", [main] { return std::make_unique<TDlgDrucken>(main); }},
        {"TDlgDatenPerson", [main] { return std::make_unique<TDlgDatenPerson>(main); }},
        {"TDlgDatenFirma", [main] { return std::make_unique<TDlgDatenFirma>(main); }},
        {"TDlgGraphicFont", [main] { return std::make_unique<TDlgGraphicFont>(main); }},
        {"TFrmStatusWindow", [] { return std::make_unique<TFrmStatusWindow>(nullptr); }},
        {"TFrmEditTextRect", [main] { return std::make_unique<TFrmEditTextRect>(main); }},
        {"TFrmEditTextPath", [main] { return std::make_unique<TFrmEditTextPath>(main); }},
    };
}

// The field kinds whose dialogs and property-panel sections the window checks open.
inline constexpr TFeldType DialogKinds[] = {ftText,      ftVarText,    ftGrafikText, ftDynRahmen, ftBild,
                                            ftGrafik,    ftFlaeche,    ftForm,       ftShape,     ftLinie,
                                            ft2DBarcode, ftMengenText, ftObjekt};

// A finished field of Kind on the front's active layer, made the window's current field.
inline TFeldBasis *AddShownField(TFrmMain &Window, TFeldType Kind)
{
    TCZNFelder *felder = GetFelder();
    TFeldBasis *feld = felder->Add(felder->CreateFeld(FeldTypeID(Kind)));
    feld->SetBereich(GetLayout()->GetBereich(0));
    feld->ChangeWinRect(100, 100, 300, 150);
    feld->SetIstNeu(false);
    feld->EndChanging();
    GetLayout()->Vorderseite()->Layers()->AktLayer()->AddFeld(feld, nullptr);
    Window.ChangeFeld(feld, true, true, false);
    Window.CheckItems();
    return feld;
}

// Every section of the property panel opened, as a user unfolds them one by one.
inline void OpenEveryPanelSection()
{
    for (TFraEigenschaft *section : FraEigenschaften()->findChildren<TFraEigenschaft *>())
        section->FrameOpen();
    QTest::qWait(20);
}

// A finished field of Kind made the window's current field, with every section of the property
// panel opened for it.
inline TFeldBasis *ShowInEveryPanelSection(TFrmMain &Window, TFeldType Kind)
{
    TFeldBasis *feld = AddShownField(Window, Kind);
    QTest::qWait(20);
    OpenEveryPanelSection();
    return feld;
}

// The dialog of each of the dialog kinds opened in turn from Window by its command; each is
// modal, so a watcher looks at it and closes it.
inline void OpenEveryFieldDialog(TFrmMain &Window)
{
    for (TFeldType kind : DialogKinds) {
        AddShownField(Window, kind);
        Window.Action(QStringLiteral("AcFelderEigenschaft"))->trigger();
        QTest::qWait(30);
    }
}

// The sheet, sheet-layout, print, export, grid and guide-line dialogs opened in turn from Window;
// each is modal, so a watcher looks at it and closes it.
inline void OpenSheetPrintGridAndGuideDialogs(TFrmMain &Window)
{
    bool anders = false;
    TDlgLayoutBlatt::Execute(GetLayout(), false, anders, &Window);
    TVisiBlatt sheet;
    TDlgVisiBlattLayout::Execute(&sheet, &Window);
    TDlgDrucken::Execute(&Window);
    TFrmDruckExport::Instance(&Window).Execute();
    TFrmDruckExport::Release();
    Window.Action(QStringLiteral("AcGitterBearbeiten"))->trigger();
    Window.Action(QStringLiteral("AcFLinienBearbeiten"))->trigger();
}

// Hands every modal window that opens to Look, then closes it.
class ModalWatcher
{
public:
    explicit ModalWatcher(std::function<void(QWidget *Modal)> Look) : FLook(std::move(Look))
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            if (FBusy)
                return;
            FBusy = true;
            FLooked = modal;
            ++Seen;
            FLook(modal);
            Close(modal);
            FLooked = nullptr;
            FBusy = false;
        });
        FTimer.start(20);
        // A window that opens while one is looked at (a page that asks as it shows) is cancelled,
        // as its user would; a timer of its own, since the first one is busy.
        QObject::connect(&FNestedTimer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (FBusy && modal && modal->isVisible() && modal != FLooked)
                Close(modal);
        });
        FNestedTimer.start(20);
    }
    int Seen = 0;

private:
    static void Close(QWidget *Modal)
    {
        QPointer<QDialog> dialog = qobject_cast<QDialog *>(Modal);
        if (!dialog) {
            Modal->close();
            return;
        }
        dialog->reject();
        // A window that asks before it drops the changes a look made (and is told no by the
        // timer for nested windows) is closed without them.
        if (dialog && dialog->isVisible())
            dialog->done(QDialog::Rejected);
    }

    std::function<void(QWidget *)> FLook;
    QWidget *FLooked = nullptr;
    QTimer FTimer;
    QTimer FNestedTimer;
    bool FBusy = false;
};

// The program's start-up with the caption fitting it installs, on a newcomer's screen (by
// default 1600 x 1000).
class NewcomerEnvironment : public MainWindowEnvironment
{
public:
    explicit NewcomerEnvironment(const char *Name, QSize Screen = QSize(1600, 1000))
        : MainWindowEnvironment(Name, Screen)
    {
    }
    void SetUp() override
    {
        MainWindowEnvironment::SetUp();
        FitCaptionsOnShow();
    }
};

// The main window as it opens on a newcomer's screen of 1600 x 1000; null when its start
// stages did not finish.
inline std::unique_ptr<TFrmMain> OpenNewcomerMainWindow()
{
    ResetEditState();
    std::unique_ptr<TFrmMain> window = OpenMainWindow();
    if (!window->StartStagesDone())
        return nullptr;
    window->resize(1440, 900);
    window->show();
    QTest::qWait(50);
    return window;
}

// A test on the main window as a newcomer first sees it.
class NewcomerWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Window = OpenNewcomerMainWindow();
        ASSERT_NE(Window, nullptr);
    }
    void TearDown() override
    {
        if (Window)
            CloseMainWindow(Window);
    }

    std::unique_ptr<TFrmMain> Window;
};
