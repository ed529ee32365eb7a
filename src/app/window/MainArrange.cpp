#include "CZN_Main.h"

#include "EditServices.h"
#include "EditState.h"
#include "FelderBasis.h"
#include "Layers.h"

// The four arrange commands: the current field up or down the z order of its layer; the layer
// records the step.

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

} // namespace

void TFrmMain::Arrange(TArrange How)
{
    TFeldBasis *akt = AktFeld;
    if (!akt || FKomplett)
        return;
    TLayer *layer = LayerOf(akt);
    if (!layer)
        return;
    const int32_t at = layer->IndexOf(akt);
    const bool up = How == arNachVorne || How == arEinsVorne;
    // A command that changes nothing leaves no step behind.
    if (up ? at == layer->Count() - 1 : at == 0)
        return;
    switch (How) {
    case arNachVorne:
        layer->MoveToLast(akt);
        break;
    case arNachHinten:
        layer->MoveToFirst(akt);
        break;
    case arEinsVorne:
        layer->MoveToNext(akt);
        break;
    case arEinsHinten:
        layer->MoveToPrev(akt);
        break;
    }
    LayoutModified = true;
    RepaintLayout();
    CheckItems();
}
