#pragma once

// The card layout most document tests start from, and the area field they put on it.

#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "FeldFlaeche.h"
#include "Layers.h"
#include "LayoutSeite.h"

#include <memory>

// A business card on a sheet of the catalogue, as a user picks one (a sheet the catalogue lacks
// would be added to it on reading, under a new number); the front page's layers made current.
inline TLayers *UseCatalogueCard(bool WithBack = false)
{
    if (KartenPool().Count() == 1)
        AddStdVisiBlaetter();
    TCZNLayout *layout = GetLayout();
    layout->SetVisiBlatt(KartenPool().Items(2));
    if (WithBack)
        layout->SetVerwRueckseite(true);
    layout->SetVisitenkarte(true);
    TLayers *layers = layout->Vorderseite()->Layers();
    layers->MakeCurrent();
    return layers;
}

// A finished area field on the front card, on top of Layer; X and Y absolute, in tenths of a mm.
inline TFeldFlaeche *AddCardArea(TLayer *Layer, float X, float Y, float W, float H)
{
    auto owned = std::make_unique<TFeldFlaeche>(GetLayout()->Visitenkarte(), nullptr, X, Y);
    TFeldFlaeche *f = owned.get();
    f->SetWidth(W);
    f->SetHeight(H);
    f->SetIstNeu(false);
    f->EndChanging();
    Layer->AddFeld(std::move(owned), nullptr);
    return f;
}
