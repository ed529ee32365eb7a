#pragma once

#include "FraLayer.h"

// A layer panel that counts how often its list is refreshed.
class TCountingPanel : public TFraLayerPanel
{
public:
    TCountingPanel(TFeldInspektorWindow *Inspektor, int *Refreshes)
        : TFraLayerPanel(Inspektor), FRefreshes(Refreshes)
    {
    }
    void UpdateList() override
    {
        ++*FRefreshes;
        TFraLayerPanel::UpdateList();
    }

private:
    int *FRefreshes;
};
