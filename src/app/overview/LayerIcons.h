#pragma once

// The pictures of the layer panels and the layer buttons, drawn rather than loaded: visible and
// hidden eye, printable and crossed-out printer, and the button pictures of the overview.

#include <QIcon>

enum TLayerIcon : uint8_t {
    liSichtbar,
    liUnsichtbar,
    liDruckbar,
    liNichtDruckbar,
    liNeu,
    liName,
    liDuplizieren,
    liHoeher,
    liTiefer,
    liLoeschen,
    liGanzOben,
    liGanzUnten,
};

// A 22 x 22 picture.
QIcon LayerIcon(TLayerIcon Which);
