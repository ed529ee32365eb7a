#pragma once

// What the layout-file commands, the start-up dialogs and the application events ask of the main
// window. The main window implements it; tests hand in a recording fake. Main thread only.

#include <QString>

#include <cstdint>

class QWidget;

class TMainWindowView
{
public:
    virtual ~TMainWindowView() = default;
    // Parent of the dialogs the commands show.
    virtual QWidget *DialogParent() = 0;
    // Tabs rebuilt from the layout, the first card area made current, tab 0 selected.
    virtual void RebuildTabs() = 0;
    virtual void UpdateFileActions() = 0;
    virtual void UpdateLayoutView(bool ZoomReset) = 0;
    virtual void UpdateCaption() = 0;
    virtual void CheckItems() = 0;
    // The zoom bar's position; setting it zooms as the user's finished change does.
    virtual void SetZoom(int32_t Percent) = 0;
    // The painter's pending zoom change is dropped.
    virtual void DropPendingZoom() = 0;
    virtual void RepaintLayout() = 0;
    virtual void UpdateHistoryMenu() = 0;
    // The data-source label and record box.
    virtual void UpdateDQControls() = 0;
    virtual void FillObjectOverview() = 0;
    virtual void ClearObjectOverview() = 0;
    virtual void ShowLayerPanels() = 0;
    // While set, the layout window ignores the mouse.
    virtual void SetLoading(bool Value) = 0;
    // The current-object box.
    virtual void ShowFeldInfos() = 0;
    // The preview needs a repaint after the gesture.
    virtual void SetPreviewUpdate(bool Value) = 0;
    // True while the main window is the active window (the arrow-key hook works only then).
    virtual bool IsActiveMainWindow() const = 0;
    // Runs a main-window command by its action name ("AcDQNeu", "AcDQVorhanden", ...); false when
    // the window has no such command or it is disabled.
    virtual bool RunAction(const QString &ActionName) = 0;
};
