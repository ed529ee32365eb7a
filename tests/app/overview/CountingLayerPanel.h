#pragma once

#include "FraLayer.h"

#include <memory>

// A layer panel that counts how often its list is refreshed. The panels outlive the test body
// (closing the layout at tear-down refreshes them once more), so they share the count with the test
// instead of pointing into its stack.
class TCountingPanel : public TFraLayerPanel
{
public:
    TCountingPanel(TFeldInspektorWindow *Inspektor, std::shared_ptr<int> Refreshes)
        : TFraLayerPanel(Inspektor), FRefreshes(std::move(Refreshes))
    {
    }
    void UpdateList() override
    {
        ++*FRefreshes;
        TFraLayerPanel::UpdateList();
    }

private:
    std::shared_ptr<int> FRefreshes;
};
