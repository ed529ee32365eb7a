#include "CZN_Main.h"

#include "CZN_EditStuff.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_PaintingStuff.h"
#include "CZN_PaintingStuffUi.h"
#include "CZN_VisiBlattInfos.h"
#include "CZN_Willkommen.h"
#include "CZN_Zentral.h"
#include "DMZentral.h"
#include "DelayedReport.h"
#include "DzvCtrl.h"
#include "EditServices.h"
#include "EditState.h"
#include "EigenschaftenFra.h"
#include "Exceptions.h"
#include "ExtClipbrd.h"
#include "ExtDlg.h"
#include "FileStuff.h"
#include "FormPlacement.h"
#include "FormState.h"
#include "Frame_Schrift.h"
#include "GPTextureStuff.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"
#include "MainBackup.h"
#include "MainDialogs.h"
#include "MyIniFile.h"
#include "NumInput.h"
#include "Optionen.h"
#include "PaintingStuff.h"
#include "PdfFileDialog.h"
#include "ProgUpdate.h"
#include "ScreenCursors.h"
#include "TextureDownloadDlg.h"
#include "Zentral.h"
#include "ZentralStartup.h"
#include "ZoomThread.h"
#include "ZoomTrackBar.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDockWidget>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

TFrmMain *RunningWindow = nullptr;

// The main window's routines that the document model asks for.
class TMainHooks : public TMainWindowHooks
{
public:
    void SetStatusText(const QString &Text) override { ShowStatusText(Text); }
    void AddOutlineFaceName(GdiDC *, const TFontInfo &FontInfo) override { ::AddOutlineFaceName(FontInfo); }
    void ProcessMessages() override { QCoreApplication::processEvents(); }
    void ShowScreenCursor(int32_t Cursor) override
    {
        if (RunningWindow && RunningWindow->LayoutWindow())
            RunningWindow->LayoutWindow()->setCursor(ScreenCursor(Cursor));
    }
    void StartLineMoving(bool Mouse) override
    {
        if (Painter)
            Painter->StartLineMoving(Mouse);
    }
    void EndLineMoving() override
    {
        if (Painter)
            Painter->EndLineMoving();
    }
    void ShowSeite(TLayoutBasisSeite *Seite) override
    {
        if (RunningWindow)
            RunningWindow->RequestSeite(Seite);
    }
    void ShowLayers(TLayoutBasisSeite *Seite) override
    {
        if (RunningWindow)
            RunningWindow->RequestLayers(Seite);
    }
    void CheckItems() override
    {
        if (RunningWindow)
            RunningWindow->RequestCheckItems();
    }
};

TMainHooks &MainHooks()
{
    static TMainHooks hooks;
    return hooks;
}

int32_t InstalledPrinterCount()
{
    try {
        return static_cast<int32_t>(ThePrinter().Printers().size());
    } catch (const std::exception &) {
        return 0;
    }
}

} // namespace

TFrmMain::TFrmMain(QWidget *Parent) : QMainWindow(Parent), FLayoutFile(*this), FNeuesFeld(ftKeins)
{
    RunningWindow = this;
    SetMainForm(this);
    SetApplicationExceptionHandler([this](const std::exception &E) { AppException(E); });
    setObjectName(QStringLiteral("FrmMain"));
    // The font frame names the card area as the user knows it; the property panel makes its
    // frames in FormCreate.
    FraSchriftCaptions() = {QStringLiteral("wie V-Karte"), QStringLiteral("Übernehme V-Kartenschrift")};
    FormCreate();
    FDMZentral = std::make_unique<TDMZentral>(*this);
    // Until this window is shown, the start-up's windows are the only ones open: closing one of
    // them must not end the program. Only "Beenden" and a starting update do.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QTimer::singleShot(0, this, [this] { RunStartStages(); });
}

void TFrmMain::RunStartStages()
{
    Guarded([this] { ApplyStartOptions(); });
    if (FEnding)
        return;
    QTimer::singleShot(0, this, [this] {
        Guarded([this] { StartSession(); });
        // A stage that failed has said so; the window comes all the same, or nothing would be left
        // to end the program with.
        if (!FStarted && !FEnding)
            Guarded([this] { ShowStarted(); });
    });
}

void TFrmMain::EndAtStart()
{
    FEnding = true;
    QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TFrmMain::ShowStarted()
{
    FWasVisible = true;
    FStarted = true;
    show();
    QGuiApplication::setQuitOnLastWindowClosed(true);
}

TFrmMain::~TFrmMain()
{
    Guarded([this] { FormDestroy(); });
    FDMZentral.reset();
    if (RunningWindow == this) {
        RunningWindow = nullptr;
        SetApplicationExceptionHandler(nullptr);
    }
    if (MainForm() == this)
        SetMainForm(nullptr);
}

TFrmMain *TFrmMain::Instance()
{
    return RunningWindow;
}

QString TFrmMain::DesignSwitch()
{
    return QStringLiteral("-czn-design");
}

void TFrmMain::Guarded(const std::function<void()> &Handler)
{
    try {
        Handler();
    } catch (const std::exception &e) {
        AppException(e);
    } catch (...) {
        AppException(Exception(QStringLiteral("Unbekannter Fehler")));
    }
}

void TFrmMain::AppException(const std::exception &E)
{
    try {
        const bool printer = dynamic_cast<const EPrinter *>(&E) != nullptr;
        ShowExceptionDialog(MainDialog(printer ? mdDruckerFehler : mdSchwererFehler), E);
    } catch (...) {
        // Nothing is left to report a failing report with.
    }
}

TExtDialog &TFrmMain::MainDialog(TMainDialog Which)
{
    std::unique_ptr<TExtDialog> &dialog = FDialogs[Which];
    if (!dialog)
        dialog = CreateMainDialog(Which, this);
    return *dialog;
}

void TFrmMain::FormCreate()
{
    // Without a layout the caption is the title alone, until a sheet is chosen or a file opened.
    setWindowTitle(FullTitle());
    SetMainWindowHooks(&MainHooks());
    InstallPdfFileDialog();
    CreateActions();
    AssignActionImages();
    CreateUndoHistory();
    CreateCentre();
    CreateLeftColumn();
    CreateObjectOverview();
    CreatePropertyStrip();
    CreateTextEditWindows();
    CreateMenus();
    CreateToolBar();
    CreatePopupMenus();
    // Again for the commands made with the menus and the bars.
    AssignActionImages();
    AssignMenuItemImages();
    SetStatusPanel(FStatusPanel);
    FitMinimumSizeToDpi();
    RegisterBackup();
    ReadWindowOptions();
    SetupPrinter();
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this,
            [this] { Guarded([this] { ClipboardChanged(); }); });
    // What the clipboard holds already counts: the paste commands start in its state.
    Guarded([this] { ClipboardChanged(); });
    FLWPreview->SetPrintScale(10);
    // The layout window shows the card or sheet at the user size, never the printer's paper.
    FLWPreview->SetPrinterPage(false);
    FLWPreview->SetUserSize(140, 220, 0, 0);
    CreateDocument();
    // Whatever the options said, the program starts in the preview with inner marks shown.
    DraftView = false;
    Optionen().MarkInnere = true;
    FNeuesFeld = ftKeins;
    qApp->installEventFilter(this);
    BuildPrinterMenu();
}

void TFrmMain::FitMinimumSizeToDpi()
{
    const QScreen *shown = screen();
    const int32_t dpi = shown ? static_cast<int32_t>(std::lround(shown->logicalDotsPerInch())) : 96;
    FDesignedMinimum = QSize(760, 570);
    if (dpi != 96 && dpi > 0) {
        // The client size scales with the screen; caption, menu and frame keep their own sizes.
        const int32_t caption = style()->pixelMetric(QStyle::PM_TitleBarHeight);
        const int32_t frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        const int32_t menu = menuBar()->sizeHint().height();
        FDesignedMinimum = QSize(760 * dpi / 96, caption + menu + 2 * frame + 570 * dpi / 96 - 46);
    }
    FitMinimumSizeToContents();
}

void TFrmMain::FitMinimumSizeToContents()
{
    if (!layout())
        return;
    QSize contents = layout()->totalMinimumSize();
    // Where the screen has no room for the overview beside the columns, it docks below them.
    const QScreen *shown = screen();
    const int frame = frameGeometry().width() - width();
    if (FDockInspektor && shown && !FDockInspektor->isFloating() &&
        dockWidgetArea(FDockInspektor) != Qt::BottomDockWidgetArea &&
        contents.width() > shown->availableGeometry().width() - frame) {
        addDockWidget(Qt::BottomDockWidgetArea, FDockInspektor);
        // Low, so that the card view keeps most of the height.
        resizeDocks({FDockInspektor}, {shown->availableGeometry().height() / 5}, Qt::Vertical);
        layout()->invalidate();
        contents = layout()->totalMinimumSize();
    }
    // A minimum below what the columns need would let the toolkit lay them over each other.
    const QSize least = FDesignedMinimum.expandedTo(contents);
    if (least != minimumSize())
        setMinimumSize(least);
}

bool TFrmMain::event(QEvent *Event)
{
    const bool handled = QMainWindow::event(Event);
    // The property panel opened or closed, the overview docked or floating: the columns need
    // another width.
    if (Event->type() == QEvent::LayoutRequest && !FDestroyed)
        FitMinimumSizeToContents();
    return handled;
}

void TFrmMain::ReadWindowOptions()
{
    // Without a stored placement the window opens centred at this size; a stored one replaces it.
    if (const QScreen *shown = screen())
        resize(FirstStartSize(shown->availableGeometry(), minimumSize().expandedTo(minimumSizeHint())));
    if (OpenOptionsFile(OptionsFileName())) {
        if (const TMyMemIniFile *ini = OptionsFile())
            ReadFormState(*ini, this);
    } else {
        ReadRegistryOptions();
        ReadBackupRegistrySettings();
        WriteOptions();
        ReadRegFormState(this);
    }
    // The sheet painter draws cut guides in the stored thickness and colour.
    DruckOptionen().DruLinienD = Optionen().DruLinienD;
    DruckOptionen().DruLinienF = static_cast<TColor>(Optionen().DruLinienF);
}

void TFrmMain::SetupPrinter()
{
    if (InstalledPrinterCount() == 0)
        return;
    try {
        ThePrinter().SetScaling(cscMM10);
        ThePrinter().SetOrientation(poLandscape);
    } catch (const std::exception &) {
        // A printer that refuses these settings is still usable for the rest.
    }
}

void TFrmMain::CreateDocument()
{
    // The document objects belong to the layout window from now on.
    EndCZNFelder();
    EndCZNLayout();
    StartCZNLayout(FLWPreview);
    SetAktLayers(GetLayout()->Vorderseite()->Layers());
    StartCZNFelder(FLWPreview);
    Painter = std::make_unique<TCZNPainter>(FLWPreview);
    InstallEditHelper();
}

void TFrmMain::FormDestroy()
{
    if (FDestroyed)
        return;
    FDestroyed = true;
    qApp->removeEventFilter(this);
    WriteOptions();
    // The panel lets go of its field and frames while the document still exists.
    if (FFieldPropsPanel) {
        SetFieldPropsView(nullptr);
        FFieldPropsPanel.reset();
    }
    RemoveEditHelper();
    ReleaseUndoHistory();
    Painter.reset();
    AktFeld = nullptr;
    AktEditBereich = nullptr;
    AktEditSeite = nullptr;
    AktGitter = nullptr;
    SetAktLayers(nullptr);
    EndCZNFelder();
    EndCZNLayout();
    if (FWasVisible)
        if (TMyMemIniFile *ini = OptionsFile())
            WriteFormState(*ini, this);
    SetStatusPanel(nullptr);
    if (&MainWindowHooks() == &MainHooks())
        SetMainWindowHooks(nullptr);
    unsetCursor();
}

bool TFrmMain::FormCloseQuery()
{
    if (!FLayoutFile.CheckSaveChanges())
        return false;
    if (ZoomThread)
        ZoomThread->Clear();
    TDlgDatensicherung::CheckAutoBackup(this, {aaEnde});
    FLayoutFile.ClearDocument();
    return true;
}

void TFrmMain::closeEvent(QCloseEvent *Event)
{
    bool canClose = false;
    // The window cannot be closed while a text path or rectangle is edited.
    if (!FMainLocked)
        Guarded([&] { canClose = FormCloseQuery(); });
    if (canClose)
        Event->accept();
    else
        Event->ignore();
}

void TFrmMain::showEvent(QShowEvent *Event)
{
    QMainWindow::showEvent(Event);
    // Switching the button's kind back and forth redraws its arrow.
    if (FBtnDrucken) {
        FBtnDrucken->setPopupMode(QToolButton::DelayedPopup);
        FBtnDrucken->setPopupMode(QToolButton::MenuButtonPopup);
    }
}

bool TFrmMain::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Event->type() == QEvent::ToolTip)
        if (auto *widget = qobject_cast<QWidget *>(Watched); widget && DoShowHint(*widget, *Event))
            return true;
    // The window sees the keys before its controls: undo and redo, and the keys of its enabled
    // commands (copy, paste ...), pressed in a number field of the window go to the commands,
    // not to the field's own text editing. What was typed there is committed first, so it is a
    // step too.
    if (Event->type() == QEvent::ShortcutOverride && isActiveWindow() && !QApplication::activeModalWidget() &&
        !FMainLocked && Watched == QApplication::focusWidget()) {
        auto *key = static_cast<QKeyEvent *>(Event);
        auto *focus = static_cast<QWidget *>(Watched);
        const QKeyCombination redoKeys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z);
        const bool undoKey = key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
                             key->keyCombination() == redoKeys;
        if ((undoKey || IsEnabledCommandKey(key->keyCombination())) && isAncestorOf(focus) &&
            dynamic_cast<TCustomInput *>(focus->parentWidget())) {
            Guarded([focus] {
                CommitActiveInput(focus);
                if (QWidget *panel = FraEigenschaften())
                    FlushDelayedReports(panel);
            });
            Event->ignore();
            return true;
        }
    }
    // The window sees the keys first, whichever of its controls has the focus.
    if ((Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease) && isActiveWindow() &&
        !QApplication::activeModalWidget() && !FMainLocked) {
        const auto *key = static_cast<QKeyEvent *>(Event);
        // Each key reaches the application's filter once per widget it travels through.
        if (Watched == QApplication::focusWidget() || Watched == this) {
            bool taken = false;
            Guarded([&] {
                taken = Event->type() == QEvent::KeyPress ? FormKeyDown(key->key(), key->modifiers())
                                                          : FormKeyUp(key->key(), key->modifiers());
            });
            if (taken)
                return true;
        }
    }
    // The wheel over the page zooms by the zoom bar's page; with Ctrl or Shift the layout
    // window scrolls.
    if (Event->type() == QEvent::Wheel && FLWPreview && Watched == FLWPreview->Preview()) {
        const auto *wheel = static_cast<QWheelEvent *>(Event);
        if (!(wheel->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) &&
            wheel->angleDelta().y() != 0) {
            const int32_t step = wheel->angleDelta().y() > 0 ? 50 : -50;
            Guarded([this, step] { SetZoom(std::clamp(FZTBZoom->Position() + step, 100, 400)); });
            return true;
        }
    }
    // Losing the window or the mouse mid-gesture ends the gesture: its release or key-up never
    // comes.
    if (Watched == this && Event->type() == QEvent::WindowDeactivate &&
        (FMouseDown || FCtrlDown || FShiftDown || MoveUndoDone || SizeUndoDone))
        Guarded([this] { GestureLost(); });
    return QMainWindow::eventFilter(Watched, Event);
}

bool TFrmMain::IsEnabledCommandKey(QKeyCombination Key) const
{
    const QKeySequence pressed(Key);
    for (const auto &[name, action] : FActions)
        if (action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed)
            return true;
    return false;
}

bool TFrmMain::DoShowHint(QWidget &Widget, QEvent &Event)
{
    // Hint IDs and "~" line breaks are resolved by the hint text pool; plain hints show as they are.
    QString hint = Widget.toolTip();
    if (!hint.startsWith(u'#') && !hint.contains(u'~'))
        return false;
    TextPool().ShowHint(hint);
    hint.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    hint.replace(u'\r', u'\n');
    QToolTip::showText(static_cast<QHelpEvent &>(Event).globalPos(), hint, &Widget);
    return true;
}

bool TFrmMain::IsActiveMainWindow() const
{
    // While a text path or rectangle is edited the window takes no editing keys.
    return isActiveWindow() && !QApplication::activeModalWidget() && !FMainLocked;
}

void TFrmMain::BuildPrinterMenu()
{
    if (!FPMDrucken)
        return;
    // The separator and the set-up command carry the tag -1 and stay.
    for (QAction *item : FPMDrucken->actions())
        if (item->data().toInt() >= 0 && item->parent() == FPMDrucken) {
            FPMDrucken->removeAction(item);
            delete item;
        }
    if (InstalledPrinterCount() == 0)
        return;
    QStringList printers;
    int32_t current = -1;
    try {
        printers = ThePrinter().Printers();
        current = ThePrinter().PrinterIndex();
    } catch (const std::exception &) {
        return;
    }
    QAction *before = FPMDrucken->actions().isEmpty() ? nullptr : FPMDrucken->actions().front();
    for (int32_t i = 0; i < printers.size(); ++i) {
        if (i == current)
            continue;
        // The file printer's name says what it does already.
        const QString text =
            printers[i] == PdfFileDeviceName() ? printers[i] : QStringLiteral("Drucken auf ") + printers[i];
        auto *item = new QAction(text, FPMDrucken);
        item->setData(i);
        connect(item, &QAction::triggered, this, [this, i] { Guarded([this, i] { DruckenAuf(i); }); });
        FPMDrucken->insertAction(before, item);
    }
}

void TFrmMain::ApplyStartOptions()
{
    // The object overview and layer panels come with their own windows.
    if (RunStartUpdateCheck()) {
        EndAtStart();
        return;
    }
    UpdateUpdateItems();
    FPrinterFound = InstalledPrinterCount() > 0;
    CheckPrinterWarning();
    CheckDataFolders();
    UpdateHistoryMenu();
    LayoutName.clear();
    AktFeld = nullptr;
    if (TCZNFelder *felder = GetFelder())
        felder->ClearList();
    UpdateDQControls();
    RebuildTabs();
    if (FMIDruckerInfo)
        FMIDruckerInfo->setEnabled(FPrinterFound);
    UpdateFileActions();
    UpdatePrintHint();
    Action(QStringLiteral("AcDruckerEinrichten"))->setEnabled(FPrinterFound);
    ApplyViewOptions();
    setEnabled(true);
}

void TFrmMain::ApplyViewOptions()
{
    const TOptionen &o = Optionen();
    Action(QStringLiteral("AcAnzeigeVorschau"))->setChecked(!DraftView);
    Action(QStringLiteral("AcAnzeigeEntwurf"))->setChecked(DraftView);
    Action(QStringLiteral("AcAnzeigeMarkB"))->setEnabled(FPrinterFound);
    Action(QStringLiteral("AcAnzeigeMarkB"))->setChecked(o.MarkDruBereich && FPrinterFound);
    Action(QStringLiteral("AcAnzeigeMarkI"))->setChecked(o.MarkInnere);
    Action(QStringLiteral("AcAnzeigeSMarkenI"))->setChecked(o.MarkSchnittM);
    Action(QStringLiteral("AcAnzeigeSMarkenA"))->setChecked(o.MarkSchnittA);
    Action(QStringLiteral("AcAnzeigeSchnittL"))->setChecked(o.MarkSchnittL);
    Action(QStringLiteral("AcAnzeigeLineal"))->setChecked(o.Lineal);
    FLWPreview->SetShowRuler(o.Lineal);
    Action(QStringLiteral("AcAnzeigeAnschnitte"))->setChecked(o.Anschnitte);
    Action(QStringLiteral("AcAnzeigeFalzLinie"))->setChecked(o.MarkTrenner);
    Action(QStringLiteral("AcWZZehntel"))->setChecked(o.MoveSizeStep == 1.0);
    Action(QStringLiteral("AcWZHundertstel"))->setChecked(o.MoveSizeStep == 0.1);
}

void TFrmMain::UpdateSuchen()
{
    if (!FLayoutFile.CheckSaveChanges())
        return;
    if (RunUpdateSearch())
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TFrmMain::UpdateUpdateItems()
{
    if (FMIUpdateSuchen)
        FMIUpdateSuchen->setEnabled(static_cast<bool>(UpdateDialogs().OfferUpdate));
    if (FMIUpdateEinst)
        FMIUpdateEinst->setEnabled(static_cast<bool>(UpdateDialogs().EditSettings));
}

void TFrmMain::CheckPrinterWarning()
{
    TOptionen &o = Optionen();
    if (FPrinterFound) {
        o.WarnKeinDrucker = true;
        return;
    }
    if (!o.WarnKeinDrucker)
        return;
    TExtDialog &dialog = MainDialog(mdKeinDrucker);
    dialog.SetCheckBoxChecked(true);
    dialog.Execute();
    if (dialog.CheckBoxChecked())
        o.WarnKeinDrucker = false;
}

void TFrmMain::LoadSheetCatalogue()
{
    const QString userFolder = SheetCatalogueFolder();
    const QString commonFolder = SharedFilesFolder();
    const QString file = userFolder + QStringLiteral("Visitenkarten-Layout.qpx4");
    const QString older = userFolder + QStringLiteral("Visitenkarten-Layout.qpx");
    if (!QFile::exists(file) && !QFile::exists(older)) {
        if (QFile::exists(commonFolder + QStringLiteral("Visitenkarten-Layout.qpx")))
            QFile::copy(commonFolder + QStringLiteral("Visitenkarten-Layout.qpx"), older);
        else if (QFile::exists(commonFolder + QStringLiteral("Visitenkarten-Layout.qpx4")))
            QFile::copy(commonFolder + QStringLiteral("Visitenkarten-Layout.qpx4"), file);
    }
    VisiLayoutsDatei = file;
    int32_t result = 0;
    try {
        result = LoadVisiLayouts(file);
    } catch (const EStreamError &) {
        // The built-in sheets are there even when they cannot be written out.
    }
    if (result != 0)
        MainDialog(mdFehlerBlaetter).ExecuteParams({GetVisiLayoutFehlerText(result, file)});
}

void TFrmMain::ReloadSheetCatalogue()
{
    TCZNLayout *layout = GetLayout();
    TVisiBlatt *sheet = layout ? layout->VisiBlatt() : nullptr;
    const int32_t result = ReloadVisiLayouts(VisiLayoutsDatei, sheet);
    if (result != 0) {
        MainDialog(mdFehlerBlaetter).ExecuteParams({GetVisiLayoutFehlerText(result, VisiLayoutsDatei)});
        return;
    }
    if (!layout)
        return;
    layout->SetVisiBlatt(sheet);
    // The restored sheet may have other measures than the one the layout showed.
    UpdateLayoutView(false);
}

bool TFrmMain::HasDesignSwitch(const QStringList &Arguments)
{
    return std::any_of(Arguments.begin(), Arguments.end(),
                       [](const QString &a) { return a.startsWith(DesignSwitch(), Qt::CaseInsensitive); });
}

QString TFrmMain::LayoutArgument(const QStringList &Arguments)
{
    for (const QString &arg : Arguments)
        if (!arg.startsWith(u'-'))
            return arg;
    return {};
}

void TFrmMain::ReadCommandLine()
{
    FStartChoice = 0;
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return;
    if (HasDesignSwitch(args)) {
        FDesignMode = true;
        UpdateFileActions();
        RebuildTabs();
        SetZoom(100);
        UpdateLayoutView(true);
        FStartChoice = 2;
        return;
    }
    FDesignMode = false;
    // A bare name is looked for in the layouts folder, one with a folder is taken as given.
    const QString name = LayoutArgument(args);
    if (!name.isEmpty() && FLayoutFile.OpenLayoutFile(name))
        FStartChoice = 2;
}

void TFrmMain::StartSession()
{
    LoadSheetCatalogue();
    ReadCommandLine();
    if (FStartChoice == 0) {
        QString last;
        if (History().isEmpty())
            FStartChoice = 2;
        else
            last = History().front();
        int32_t choice = FStartChoice;
        if (!ExecuteWillkommen(last, choice)) {
            SetAktLayers(nullptr);
            EndAtStart();
            return;
        }
        FStartChoice = choice;
        switch (choice) {
        case 0:
            FLayoutFile.OpenLayoutFile(last);
            break;
        case 1:
            FLayoutFile.OpenLayoutFile();
            break;
        case 2:
            DateiNeu();
            break;
        case 3:
            DateiVorlagen();
            break;
        default:
            break;
        }
    }
    CheckItems();
    TDlgDatensicherung::CheckAutoBackup(this, {aaStart});
    RebuildTabs();
    ShowNewFuncHint();
    ShowStarted();
    TDlgTextureDownload::Execute(true, this);
}

void TFrmMain::ShowNewFuncHint()
{
    if (ReadNewFunc() >= 2)
        return;
    TExtDialog &dialog = MainDialog(mdWichtigerHinweis);
    // The second button, "Hilfe-Thema anzeigen", opens the help on the notice's topic.
    if (dialog.Execute() == 2)
        AppHelpContext(139);
    if (dialog.CheckBoxChecked())
        WriteNewFunc(2);
}

void TFrmMain::ClipboardChanged()
{
    TExtClipboard *clipboard = ExtClipboard();
    Action(QStringLiteral("AcEditPasteBild"))->setEnabled(clipboard->HasGraphic());
    const bool fields = clipboard->HasFormat(RegisterClipboardFormat(QStringLiteral("QZS: CZN-Field"))) ||
                        clipboard->HasFormat(RegisterClipboardFormat(QStringLiteral("QZS: QWN-Field")));
    Action(QStringLiteral("AcEditClipPaste"))->setEnabled(fields);
}

void TFrmMain::RequestEigenschaften()
{
    Guarded([this] { RunAction(QStringLiteral("AcFelderEigenschaft")); });
}

void TFrmMain::RequestDelete()
{
    Guarded([this] { RunAction(QStringLiteral("AcEditDelete")); });
}

void TFrmMain::RequestCheckItems()
{
    QTimer::singleShot(0, this, [this] { Guarded([this] { CheckItems(); }); });
}

void TFrmMain::RequestLayers(TLayoutBasisSeite *Seite)
{
    Guarded([this, Seite] {
        auto *seite = dynamic_cast<TLayoutSeite *>(Seite);
        if (!seite)
            return;
        // The step's page comes into view with its layers: what the step changes and selects
        // there is then what the card shows.
        if (seite != AktEditSeite) {
            if (!FKomplett && seite->AnzahlBereiche() > 0)
                ShowBereich(seite->GetBereiche(0));
            else if (const int32_t tab = TabOfView((FKomplett ? 2 : 0) + seite->Index()); tab >= 0)
                FTCPreview->setCurrentIndex(tab);
        }
        ShowPageLayers(seite);
    });
}

void TFrmMain::RequestSeite(TLayoutBasisSeite *Seite)
{
    Guarded([this, Seite] {
        if (!Seite || Seite->AnzahlBereiche() == 0)
            return;
        TLayoutBereich *area = Seite->GetBereiche(0);
        if (area == AktEditBereich)
            return;
        SaveViewZoom();
        SetAktBereich(area);
        RestoreViewZoom();
        UpdateFileActions();
        CheckItems();
    });
}

void TFrmMain::RequestTextRectState()
{
    QTimer::singleShot(0, this, [this] {
        Guarded([this] {
            Action(QStringLiteral("AcEditTextRect"))->setEnabled(AktFeld && AktFeld->CanEditTextRect());
        });
    });
}

void TFrmMain::RequestTextPathState()
{
    QTimer::singleShot(0, this, [this] {
        Guarded([this] {
            Action(QStringLiteral("AcEditTextPath"))->setEnabled(AktFeld && AktFeld->CanEditTextPath());
        });
    });
}

bool TFrmMain::RunAction(const QString &ActionName)
{
    QAction *action = Action(ActionName);
    if (!action || !action->isEnabled())
        return false;
    action->trigger();
    return true;
}

QAction *TFrmMain::Action(const QString &Name) const
{
    const auto it = FActions.find(Name);
    return it == FActions.end() ? nullptr : it->second;
}
