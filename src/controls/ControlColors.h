#pragma once

#include "MyGDIPAPI.h"

#include <QColor>

// System colours as the controls name them (high byte 0xFF, the system's colour index below).
constexpr TColor clWindow = 0xFF000005;
constexpr TColor clWindowFrame = 0xFF000006;
constexpr TColor clWindowText = 0xFF000008;
constexpr TColor clBtnFace = 0xFF00000F;
constexpr TColor clBtnShadow = 0xFF000010;
constexpr TColor clGrayText = 0xFF000011;
constexpr TColor clBtnHighlight = 0xFF000014;
constexpr TColor clBlack = 0x00000000;
constexpr TColor clWhite = 0x00FFFFFF;
constexpr TColor clGray = 0x00808080;
constexpr TColor clSilver = 0x00C0C0C0;
constexpr TColor clRed = 0x000000FF;
constexpr TColor clBlue = 0x00FF0000;
constexpr TColor clAqua = 0x00FFFF00;
constexpr TColor clTeal = 0x00808000;
constexpr TColor clTransparent = clTransparentFill;

// The colour on screen; system colours resolved. clNone gives white.
inline QColor QtColor(TColor Color)
{
    if (Color == clNone)
        return Qt::white;
    const TColor c = ColorToRGB(Color);
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}
