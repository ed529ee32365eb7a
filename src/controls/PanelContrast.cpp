/*
 * Picks a white or grey background that stands out from a given colour, either as a plain value or
 * set straight into a panel's palette.
 */
#include "PanelContrast.h"

#include <QPalette>
#include <QWidget>

#include <cmath>
#include <cstdint>

namespace {

// The weights add up to 1, so the result stays within 0 to 255: pure green gives 153.
int32_t Luminance(int R, int G, int B)
{
    return int32_t(std::lround(0.3 * R + 0.6 * G + 0.1 * B));
}

} // namespace

ARGB ContrastColor(ARGB Color)
{
    return Luminance(int((Color >> 16) & 0xFF), int((Color >> 8) & 0xFF), int(Color & 0xFF)) < 192
               ? 0xFFFFFFFF
               : 0xFF808080;
}

void SetPanelContrastColor(QWidget *Panel)
{
    const QColor font = Panel->palette().color(QPalette::WindowText);
    QPalette pal = Panel->palette();
    pal.setColor(QPalette::Window, Luminance(font.red(), font.green(), font.blue()) < 192 ? QColor(Qt::white)
                                                                                          : QColor(Qt::gray));
    Panel->setPalette(pal);
    // Without this a child widget does not paint its Window colour.
    Panel->setAutoFillBackground(true);
}
