#pragma once

// The program's main window: menus, tool bar and left column over one action list, the layout
// tabs with the layout window, the start-up stages, the views with their zoom, the current-object
// box and the rules that enable and tick the actions. Main thread only.

#include "MainLayoutFile.h"
#include "MainWindowView.h"
#include "MyGDIPAPI.h"
#include "MyTabCtrls.h"

#include "CZN_Eigenschaften.h"

#include <QKeySequence>
#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class QAction;
class QComboBox;
class QDockWidget;
class QGridLayout;
class QLabel;
class QListWidget;
class QMenu;
class QStackedWidget;
class QToolButton;
class QWidget;
class TCZNEditHelper;
class TDMZentral;
class TExtDialog;
class TFeldBasis;
class TFeldInspektorWindow;
class TFrmEditTextPath;
class TFrmEditTextRect;
class TFuehrungslinien;
class TLayoutBasisSeite;
class TLayoutBereich;
class TLayoutSeite;
class TLayoutWindow;
class TZoomTrackBar;

enum TMainDialog : uint8_t;
enum TFeldType : uint8_t;
enum THitArea : uint8_t;
enum TUndoAction : uint8_t;

class TFrmMain : public QMainWindow, public TMainWindowView
{
public:
    // The narrowest the card view with its rulers gets while the window lays out its columns.
    static constexpr int CardViewLeastWidth = 280;

    // One entry of the view memory: user size in mm and zoom in per cent.
    struct TViewMemory
    {
        float UserWidth = 210;
        float UserHeight = 140;
        int32_t Zoom = 100;
    };

    // Runs the form's creation: options, printer, document objects and the painter. The window
    // stays hidden; the two start-up stages follow as single-shot timers.
    explicit TFrmMain(QWidget *Parent = nullptr);
    ~TFrmMain() override;

    // The window that is running, nullptr before and after.
    static TFrmMain *Instance();

    // TMainWindowView
    QWidget *DialogParent() override { return this; }
    void RebuildTabs() override;
    void UpdateFileActions() override;
    void UpdateLayoutView(bool ZoomReset) override;
    void UpdateCaption() override;
    void CheckItems() override;
    void SetZoom(int32_t Percent) override;
    void DropPendingZoom() override;
    void RepaintLayout() override;
    void UpdateHistoryMenu() override;
    void UpdateDQControls() override;
    void FillObjectOverview() override;
    void ClearObjectOverview() override;
    void ShowLayerPanels() override;
    void SetLoading(bool Value) override { FLoading = Value; }
    void ShowFeldInfos() override;
    void SetPreviewUpdate(bool Value) override { FPreviewUpdate = Value; }
    bool IsActiveMainWindow() const override;
    bool RunAction(const QString &ActionName) override;

    // Start-up stages (first and second idle moment).
    void ApplyStartOptions();
    // The view commands' ticks from the options.
    void ApplyViewOptions();
    // Both stages, one after the other; the window is shown in the end unless the user ended.
    void RunStartStages();
    void EndAtStart();
    void ShowStarted();
    // "Nach Updates suchen ...": after the save question, the update check on demand.
    void UpdateSuchen();
    // The update entries are on while their dialogs are there.
    void UpdateUpdateItems();
    void StartSession();
    bool StartStagesDone() const { return FStarted; }
    // The user ended the program at start-up ("Beenden", or a starting update).
    bool EndedAtStart() const { return FEnding; }

    // The application's last word on an exception: its message dialog; the program goes on.
    void AppException(const std::exception &E);
    // Runs Handler so that no exception leaves it.
    void Guarded(const std::function<void()> &Handler);

    // Requests of the object overview, the undo history and the property panel.
    void RequestEigenschaften();                  // runs AcFelderEigenschaft
    void RequestDelete();                         // runs AcEditDelete
    void RequestCheckItems();                     // CheckItems, queued
    void RequestLayers(TLayoutBasisSeite *Seite); // that page's layer list becomes current
    void RequestSeite(TLayoutBasisSeite *Seite);  // a card area of that page becomes current
    void RequestTextRectState();                  // queued
    void RequestTextPathState();                  // queued

    // Data source (MainDatenquelle.cpp): the record box and the record commands follow the
    // attached file; Refill lists the company's persons again.
    void UpdateDQControls(bool Refill);
    void UpdateDQNavigation();
    QComboBox *DQRecordBox() const { return FCBDQDatensatz; }

    // The arrange commands, in the order of their menu.
    enum TArrange : uint8_t { arNachVorne, arNachHinten, arEinsVorne, arEinsHinten };
    // MainArrange.cpp: the current field up or down its layer's z order, one undo step; nothing
    // when the order would not change.
    void Arrange(TArrange How);
    // MainSideMove.cpp: the current field to the first card area of page Seite and that page's
    // current layer, one undo step; the view of that side shows it selected.
    void MoveToSide(int32_t Seite);
    // MainFieldMenu.cpp: the field menu's own commands on the field it was opened over.
    // 0 left, 1 centre, 2 right, 3 block; one step " - Text-Ausrichtung" when it changes.
    void TextAusrichtung(int32_t Which);
    void BildEigenschaften();
    // AcFeldTextZuVarText: the text becomes a variable text with the same ID, text and place.
    void FeldTextZuVarText();

    // State rules.
    void UpdateSeitenActions();
    void ChangeFeld(TFeldBasis *NewFeld, bool ClearSelBuffer, bool DoMark, bool DoEdit);
    // Takes a selected field out of the selection; the property panel lets go of the last one.
    void DeselectFeld(TFeldBasis *Feld);
    void DoEigenschaften(int32_t PageIndex);

    // Views.
    void SetAktBereich(TLayoutBereich *Area);
    void ShowBereich(TLayoutBereich *Area);
    void SaveViewZoom();
    void RestoreViewZoom();
    void UpdateGridActions();
    void UpdateGuideActions();
    void ScrollToFeld();
    // The tab whose view is ViewIndex; -1 when there is none.
    int32_t TabOfView(int32_t View) const;
    // The picture of the card face or sheet that tab Index shows.
    int32_t ViewTabImage(int Index) const;
    void SelectTab(int32_t Index);

    int32_t ViewIndex() const { return FViewIndex; }
    int32_t AktSeiteIndex() const { return FAktSeiteIndex; }
    bool Komplett() const { return FKomplett; }
    bool PrinterFound() const { return FPrinterFound; }
    bool DesignMode() const { return FDesignMode; }
    int32_t StartChoice() const { return FStartChoice; }
    TFeldType NeuesFeld() const { return FNeuesFeld; }
    const TViewMemory &ViewMemory(int32_t View) const { return FViewMemory.at(static_cast<size_t>(View)); }

    // Layout-window input. Positions are layout units of the shown sheet.
    void LWPreviewLayoutMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void LWPreviewLayoutMouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void LWPreviewLayoutMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    void LWPreviewLayoutDblClick();
    void LWPreviewLayoutMouseLeaving();
    void LWPreviewScrolled();
    void LWPreviewResize();
    void LWPreviewDropFiles(const QStringList &Files, int32_t X, int32_t Y);
    // Picture fields from the clipboard's bitmap or picture files; from the sheet menu at the
    // mouse, else at the card area's margins.
    void EditPasteBild();
    // A gesture whose release or key-up never came (focus or grab lost) ends here: no drag or key
    // run goes on recording into the old step, and a field drawn but not released is dropped.
    void GestureLost();
    void SelectNextFeld();
    void SelectPrevFeld();
    THitArea HitAreaShown() const { return FHitArea; }
    TCZNEditHelper *ProgramEditHelper() const { return FEditHelper.get(); }

    // The tool windows of the text-path and text-rectangle modes.
    TFrmEditTextPath *TextPathWindow() const;
    TFrmEditTextRect *TextRectWindow() const;
    bool MainLocked() const { return FMainLocked; }

    QAction *Action(const QString &Name) const;
    TLayoutWindow *LayoutWindow() const { return FLWPreview; }
    TZovTabControl *Tabs() const { return FTCPreview; }
    TZoomTrackBar *ZoomBar() const { return FZTBZoom; }
    TMainLayoutFile &LayoutFile() { return FLayoutFile; }
    // The message dialog named Which, made on first use.
    TExtDialog &MainDialog(TMainDialog Which);
    // The name the design switch on the command line begins with.
    static QString DesignSwitch();
    // Of the program's arguments (without the program itself): whether one is the design switch,
    // and the first that is no switch (empty when there is none).
    static bool HasDesignSwitch(const QStringList &Arguments);
    static QString LayoutArgument(const QStringList &Arguments);

protected:
    void closeEvent(QCloseEvent *Event) override;
    void showEvent(QShowEvent *Event) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;
    bool event(QEvent *Event) override;

private:
    // Key is the shortcut of one of the window's commands that is enabled now.
    bool IsEnabledCommandKey(QKeyCombination Key) const;
    // CZN_Main.cpp
    void FormCreate();
    void FormDestroy();
    bool FormCloseQuery();
    void ReadWindowOptions();
    // Off 96 dots per inch the minimum size follows the screen.
    void FitMinimumSizeToDpi();
    // The minimum size covers what the window shows: the overview, the left column, the card view
    // at its least width and the property panel at its least width (or its strip when closed). On
    // a screen too narrow for the overview beside the columns, the overview docks below them.
    void FitMinimumSizeToContents();
    void SetupPrinter();
    void CreateDocument();
    void BuildPrinterMenu();
    void LoadSheetCatalogue();
    // After a restore: the catalogue as its file now holds it, the open layout on its sheet there.
    void ReloadSheetCatalogue();
    void ReadCommandLine();
    void ShowNewFuncHint();
    void CheckPrinterWarning();
    void ClipboardChanged();
    // True when it showed the hint itself.
    bool DoShowHint(QWidget &Widget, QEvent &Event);

    // CZN_MainDrucken.cpp
    // AcDateiDrucken: the print dialog and the run, then a repaint.
    void DateiDrucken();
    // A "Drucken auf " item: prints on printer Index, then the former printer is current again.
    void DruckenAuf(int32_t Index);
    void DruckerEinrichten();
    // The print command's hint: the current printer's name.
    void UpdatePrintHint();

    // CZN_MainActions.cpp
    QAction *AddAction(const QString &Name, const QString &Caption, const QString &Hint,
                       const QKeySequence &Shortcut, const std::function<void()> &Handler,
                       bool Checkable = false);
    void CreateActions();
    void CreateFileActions();
    void CreateEditActions();
    void CreateViewActions();
    void CreateGroupActions();
    void CreateFieldActions();
    void CreateToolActions();
    void ConnectEditCommands();
    void CreateMenus();
    void CreateToolBar();
    // Icons and image indexes of the commands (before any button measures the room its caption
    // and picture need) and of the menu items without a command.
    void AssignActionImages();
    void AssignMenuItemImages();
    void CreateLeftColumn();
    void CreateCentre();
    void CreatePropertyStrip();
    void CreatePopupMenus();
    void LayoutContextMenu(const QPoint &Pos);
    void PMFeldPopup();
    // The field the field menu was opened over, else AktFeld.
    TFeldBasis *MenuFeld() const;
    QMenu *AddMenu(const QString &Title, const QStringList &Items);
    void HistoryItemClicked(int32_t Tag);
    void SetNeuesFeld(TFeldType Kind, int32_t Cursor);
    void NewFieldAction(const QString &Name, TFeldType Kind, int32_t Cursor);
    // The graphic-text mode needs at least one graphic font.
    void NewGrafikText(int32_t Cursor);

    // CZN_MainViews.cpp
    void TabChanged(int32_t Index);
    void SetCardViewSize(bool ZoomReset, int32_t View, bool Tilted, float Height, float Width);
    void SetSheetViewSize(float Width, float Height, bool Tilted, int32_t View, bool ZoomReset);
    void ZoomScrolled(int32_t Position);
    void ZoomOptimal();
    void LWPreviewPaint(QPainter &Canvas);
    void LWPreviewClick();
    void ShowFeldAction();
    TFuehrungslinien *AktFLinien() const;

    // CZN_MainInput.cpp
    void SelectHitFeld(TFeldBasis *Feld, int32_t X, int32_t Y);
    void UpdateHitCursor(bool LeftDown);
    void SetHitCursor(int32_t Cursor);
    void DrawSelectFrame(int32_t X, int32_t Y);
    // Takes the rubber band away, if one is shown, without selecting.
    void EndSelectFrame();
    void GestureMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    // True when a Shift+click ended the release.
    bool SelectionRelease(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y);
    // True when the key was taken.
    bool FormKeyDown(int Key, Qt::KeyboardModifiers Shift);
    bool FormKeyUp(int Key, Qt::KeyboardModifiers Shift);
    void CreateNewFeld(int32_t X, int32_t Y);
    void InstallEditHelper();
    void RemoveEditHelper();
    void EditCommand(const std::function<void()> &Command);
    // AcEditClone: the clone dialog, the copies, and the note when fewer fitted.
    void EditClone();
    void GruppeGruppiert();

    // CZN_MainTextEdit.cpp: the text-path and text-rectangle modes with their tool windows.
    void CreateTextEditWindows();
    void EditTextPath(bool Checked);
    void EditTextRect(bool Checked);
    void LockMainWindow(bool Lock);
    void TextPathWindowHidden();
    void TextRectWindowHidden();
    void TextEditModeEnded();
    // After "Übernehmen": the property panel shows the current field again.
    void ShowEditedField();
    // Layout units clamped into the page of the layout window.
    TGPPointF ClampToPage(int32_t X, int32_t Y) const;
    // Press, move and release while a text path or rectangle is edited; true when taken.
    bool TextEditMouseDown(Qt::MouseButton Button, int32_t X, int32_t Y);
    bool TextEditMouseMove(int32_t X, int32_t Y, bool LeftDown);
    bool TextEditMouseUp();

    // CZN_MainState.cpp
    void DateiNeu();
    void DateiOeffnen();
    // CZN_MainVorlagen.cpp: a template from the content server becomes a new, unnamed layout.
    void DateiVorlagen();
    void LayoutBlatt();
    void LayoutBereich();
    void EditClipPaste();
    void SetViewFlag(bool &Flag, const QString &ActionName);
    void SetCutGuide(int32_t Which);
    void ZehntelClicked(bool Hundertstel);
    void FelderPfeil();
    void FelderEigenschaft();

    // MainOverview.cpp
    void CreateObjectOverview();
    // Seite's layer list becomes the current one, with its panels and field tree.
    void ShowPageLayers(TLayoutSeite *Seite);
    void GitterBearbeiten();
    void FLinienBearbeiten();
    // MainDatenquelle.cpp
    void CreateDQRecordBox(QWidget *Group, QGridLayout *Grid);
    void ConnectDQCommands();
    void ClearDQRecordBox();
    // After a record step or a switch of the preview: serial texts are made again, the panel
    // follows and the layout repaints.
    void SerialStateChanged();
    // After a restore: the options, the data source and the view read anew from what came back;
    // Attached, the data source the open layout had before, stays attached (read from its
    // restored file) with Preview as it was.
    void ReloadRestored(const QString &Attached, bool Preview);
    void DQNeu();
    void DQBearbeiten();
    void DQVorhanden();
    void DQEditModus();
    // 0 first, 1 previous, 2 next, 3 last.
    void DQStep(int32_t Which);
    void DQTrennen();

    // MainExtras.cpp
    void CreateExtrasActions();
    void ConnectHelpMenu(QMenu *Hilfe);
    void JpegErzeugen();
    void DruckExport();

    // CZN_MainUndo.cpp
    void CreateUndoHistory();
    void ReleaseUndoHistory();
    void AcEditUndoExecute();
    void AcEditRedoExecute();
    void ApplyUndoStep(bool Redo);
    void ApplyFieldStep(TUndoAction Kind, bool Redo);
    // The side and the layer of a field a step gives back become the shown and the active ones.
    void ShowLayerOf(const TFeldBasis *Feld);

    TMainLayoutFile FLayoutFile;
    std::unique_ptr<TDMZentral> FDMZentral;
    std::map<QString, QAction *> FActions;
    std::map<uint8_t, std::unique_ptr<TExtDialog>> FDialogs;

    TLayoutWindow *FLWPreview = nullptr;
    TZovTabControl *FTCPreview = nullptr;
    TZoomTrackBar *FZTBZoom = nullptr;
    QLabel *FTxtZoom = nullptr;
    QLabel *FTxtPosX = nullptr;
    QLabel *FTxtPosY = nullptr;
    QLabel *FTxtDQDatei = nullptr;
    QComboBox *FCBDQDatensatz = nullptr;
    QStackedWidget *FPCFeldInfo = nullptr;
    std::array<QLabel *, 4> FFeldInfoCaptions{};
    std::array<QLabel *, 4> FFeldInfoValues{};
    QLabel *FTxtSelCount = nullptr;
    QListWidget *FLBSelection = nullptr;
    // The least size the window is designed for, at the screen's resolution.
    QSize FDesignedMinimum{760, 570};
    QWidget *FStatusPanel = nullptr;
    QToolButton *FBtnOeffnen = nullptr;
    QToolButton *FBtnDrucken = nullptr;
    QMenu *FPMHistory = nullptr;
    QMenu *FPMDrucken = nullptr;
    QMenu *FPMFeld = nullptr;
    QMenu *FPMBlatt = nullptr;
    QMenu *FPMEigenschaften = nullptr;
    QAction *FMIDruckerInfo = nullptr;
    QAction *FMIUpdateSuchen = nullptr;
    QAction *FMIUpdateEinst = nullptr;
    QAction *FPrintSeparator = nullptr;
    std::array<QAction *, 4> FHistoryItems{};
    QWidget *FToolBarHost = nullptr;
    QWidget *FPropertyPanel = nullptr;
    // The property panel's model with its frames; installed as the document's panel view.
    std::unique_ptr<TCZNFieldPropsPanel> FFieldPropsPanel;
    QDockWidget *FDockInspektor = nullptr;
    TFrmEditTextPath *FFrmEditTextPath = nullptr;
    TFrmEditTextRect *FFrmEditTextRect = nullptr;
    bool FMainLocked = false;
    // The commands switched off while the window is locked, to be switched on again.
    std::vector<QAction *> FLockedActions;
    TFeldInspektorWindow *FFrmFeldInspektor = nullptr;

    std::array<TViewMemory, 4> FViewMemory{};
    std::unique_ptr<TCZNEditHelper> FEditHelper;
    TFeldBasis *FHitFeld = nullptr;
    THitArea FHitArea{};
    int32_t FLastMouseX = 0;
    int32_t FLastMouseY = 0;
    int32_t FSelStartX = 0;
    int32_t FSelStartY = 0;
    double FKorrWinkel = 0;
    bool FGroupSelect = false;
    bool FIsOldHit = false;
    bool FPosOrSizeChanged = false;
    bool FRotateChanged = false;
    bool FOnlyHMove = false;
    bool FOnlyVMove = false;
    bool FDoubleClick = false;
    bool FPasteAtMouse = false;
    // The ID of the field the field menu was opened over; 0 when none.
    int32_t FMenuFeldID = 0;
    // The cursor shown over the layout window: 0 default, a Qt shape + 1000, else a cursor number.
    int32_t FHitCursor = 0;
    bool FMouseDown = false;
    bool FPreviewUpdate = false;
    bool FPrinterFound = false;
    bool FLoading = false;
    bool FWasVisible = false;
    bool FCtrlDown = false;
    bool FShiftDown = false;
    TFeldType FNeuesFeld;
    bool FKomplett = true;
    int32_t FViewIndex = 0;
    int32_t FAktSeiteIndex = 0;
    bool FDesignMode = false;
    int32_t FStartChoice = 0;
    bool FStarted = false;
    // The user ended the program before its window came.
    bool FEnding = false;
    bool FTabsUpdating = false;
    bool FDestroyed = false;
};
