#include "CZN_Main.h"

#include "EditServices.h"
#include "EditState.h"
#include "FelderBasis.h"
#include "Layers.h"

#include <vector>

// The four arrange commands: the z order of the selected fields within the current field's layer.

namespace {

// The layer that holds Feld; nullptr when none does.
TLayer *LayerOf(TFeldBasis *Feld)
{
    TLayer *layer = Feld->Layer();
    if (layer && TLayer::Exists(layer) && layer->IndexOf(Feld) >= 0)
        return layer;
    layer = GetAktLayer();
    return layer && layer->IndexOf(Feld) >= 0 ? layer : nullptr;
}

// Per z place (0 at the bottom) whether the field there is arranged along.
std::vector<bool> Marked(const TLayer &Layer, const TFeldBasis *Akt)
{
    std::vector<bool> marked;
    for (const TFeldBasis *feld : Layer.FelderList())
        marked.push_back(feld == Akt || feld->Selected());
    return marked;
}

// Whether the command would leave the order as it is.
bool Unchanged(const std::vector<bool> &Marked, TFrmMain::TArrange How)
{
    const size_t n = Marked.size();
    size_t count = 0;
    for (bool m : Marked)
        count += m ? 1 : 0;
    switch (How) {
    case TFrmMain::arNachVorne:
        for (size_t i = n - count; i < n; ++i)
            if (!Marked[i])
                return false;
        return true;
    case TFrmMain::arNachHinten:
        for (size_t i = 0; i < count; ++i)
            if (!Marked[i])
                return false;
        return true;
    case TFrmMain::arEinsVorne:
        for (size_t i = 0; i + 1 < n; ++i)
            if (Marked[i] && !Marked[i + 1])
                return false;
        return true;
    case TFrmMain::arEinsHinten:
        for (size_t i = 1; i < n; ++i)
            if (Marked[i] && !Marked[i - 1])
                return false;
        return true;
    }
    return true;
}

} // namespace

void TFrmMain::Arrange(TArrange How)
{
    TFeldBasis *akt = AktFeld;
    if (!akt || FKomplett)
        return;
    TLayer *layer = LayerOf(akt);
    if (!layer)
        return;
    const std::vector<bool> marked = Marked(*layer, akt);
    // A command that changes nothing leaves no step behind.
    if (Unchanged(marked, How))
        return;
    // The layer's panel lines, top first, carry what moves.
    TFeldLines lines;
    for (int32_t i = layer->Count() - 1; i >= 0; --i)
        lines.Add(layer->GetFeld(i), marked[static_cast<size_t>(i)]);
    switch (How) {
    case arNachVorne:
        layer->MoveFelder(lines, -1);
        break;
    case arNachHinten:
        layer->MoveFelder(lines, 0);
        break;
    case arEinsVorne:
    case arEinsHinten: {
        const TLayers *layers = layer->Owner();
        UndoRedo().AddUndoLayerFields(layers ? layers->SeitenID() : 0, layer, true);
        if (How == arEinsVorne)
            layer->MoveUp(lines);
        else
            layer->MoveDown(lines);
        layer->FillListBox();
        break;
    }
    }
    LayoutModified = true;
    RepaintLayout();
    CheckItems();
}
