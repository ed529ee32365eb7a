#pragma once

// The open card layout as the layout and paste targets use it: painted whole, written back, and
// replaced by a new empty one before the next input.

#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "EditState.h"
#include "Filer.h"
#include "FuzzPaint.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "Stream.h"

// Both pages, the card area mapped onto 96 x 64 pixels (a layout unit is a tenth of a millimetre).
inline void PaintLayout()
{
    TCZNLayout *layout = GetLayout();
    for (TLayoutSeite *seite : {layout->Vorderseite(), layout->Rueckseite()}) {
        if (!seite)
            continue;
        PaintOnBitmap(96, 64, [&](TMyGraphics &g) {
            g.SetPageUnit(UnitMillimeter);
            g.SetPageScale(0.03f);
            seite->PaintHintergrund(g);
            if (TLayoutBereich *karte = layout->Visitenkarte())
                karte->PaintHintergrund(g);
            seite->Layers()->Paint(g);
        });
    }
}

// The layout file's order: layout record, field list, then each page's layer list.
inline void WriteLayoutBack()
{
    TMemoryStream stream;
    TWriter writer(stream);
    GetLayout()->_Write(writer);
    GetFelder()->_Write(writer);
    GetLayout()->WriteLayer(writer);
}

inline void ResetLayout()
{
    GetFelder()->ClearList();
    EndCZNLayout();
    StartCZNLayout(nullptr);
    ResetEditState();
}
