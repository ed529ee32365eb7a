/*
 * Stands in for the main window behind its view interface: commands append one text entry to a
 * shared list, which a test can read to see what was called and in which order. Public fields, set
 * beforehand, steer the two queries and one failure on demand. Nothing here empties the list, so
 * entries pile up until the test clears it.
 */
#pragma once

// A main window that only writes down what it is asked to do, in order.

#include "MainWindowView.h"

#include <QString>
#include <QStringList>

#include <stdexcept>

class TFakeMainWindowView : public TMainWindowView
{
public:
    QWidget *DialogParent() override { return Parent; }
    void RebuildTabs() override
    {
        Calls << QStringLiteral("RebuildTabs");
        // Noted before the throw, so a failed rebuild still shows in Calls. The flag stays set:
        // later calls throw too.
        if (ThrowInRebuildTabs)
            throw std::runtime_error("Registerkarten fehlen");
    }
    void UpdateFileActions() override { Calls << QStringLiteral("UpdateFileActions"); }
    void UpdateLayoutView(bool ZoomReset) override
    {
        // A true argument is noted as "UpdateLayoutView(1)", false as "UpdateLayoutView(0)".
        Calls << QStringLiteral("UpdateLayoutView(%1)").arg(ZoomReset ? 1 : 0);
    }
    void UpdateCaption() override { Calls << QStringLiteral("UpdateCaption"); }
    void CheckItems() override { Calls << QStringLiteral("CheckItems"); }
    // The number is noted unclamped: -5 gives "SetZoom(-5)".
    void SetZoom(int32_t Percent) override { Calls << QStringLiteral("SetZoom(%1)").arg(Percent); }
    void DropPendingZoom() override { Calls << QStringLiteral("DropPendingZoom"); }
    void RepaintLayout() override { Calls << QStringLiteral("RepaintLayout"); }
    void UpdateHistoryMenu() override { Calls << QStringLiteral("UpdateHistoryMenu"); }
    void UpdateDQControls() override { Calls << QStringLiteral("UpdateDQControls"); }
    void FillObjectOverview() override { Calls << QStringLiteral("FillObjectOverview"); }
    void ClearObjectOverview() override { Calls << QStringLiteral("ClearObjectOverview"); }
    void ShowLayerPanels() override { Calls << QStringLiteral("ShowLayerPanels"); }
    void SetLoading(bool Value) override { Calls << QStringLiteral("SetLoading(%1)").arg(Value ? 1 : 0); }
    void ShowFeldInfos() override { Calls << QStringLiteral("ShowFeldInfos"); }
    void SetPreviewUpdate(bool Value) override
    {
        Calls << QStringLiteral("SetPreviewUpdate(%1)").arg(Value ? 1 : 0);
    }
    // Like DialogParent, this query leaves no entry in Calls.
    bool IsActiveMainWindow() const override { return Active; }
    bool RunAction(const QString &ActionName) override
    {
        Calls << QStringLiteral("RunAction(%1)").arg(ActionName);
        // Reports success for any name, though no action runs.
        return true;
    }

    QWidget *Parent = nullptr;
    bool Active = true;
    bool ThrowInRebuildTabs = false;
    QStringList Calls;
};
