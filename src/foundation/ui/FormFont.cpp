#include "FormFont.h"

#include <QStringList>

QFont TahomaFormFont(int PixelSize)
{
    QFont font;
    // Liberation Sans has Arial's widths, which are Tahoma's within a few hundredths.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(PixelSize);
    return font;
}
