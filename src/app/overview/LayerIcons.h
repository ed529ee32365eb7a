#pragma once

// The pictures of the layer panels and the layer buttons, from the shared 22-pixel menu images;
// drawn here (eye, printer, sheets, arrows) where that list has none.

#include <QIcon>

#include <cstdint>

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

// Its index into the 22-pixel menu images.
int32_t LayerMenueImage(TLayerIcon Which);
// A 22 x 22 picture.
QIcon LayerIcon(TLayerIcon Which);
