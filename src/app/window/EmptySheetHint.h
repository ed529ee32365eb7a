#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class QPaintDevice;

// The hint a layout without a sheet shows: grey, bold italic, 24 points, one line centred in the
// visible sheet. Where the line is wider than the sheet, the font gets smaller, so that the line is
// never cut.
struct TEmptySheetHint
{
    QFont Font;
    int Flags = 0;
};

QString EmptySheetHintText();
// Device: what the hint is painted on (its resolution sizes the font); nullptr for the screen.
TEmptySheetHint FitEmptySheetHint(const QFont &Base, const QRect &Area, const QPaintDevice *Device = nullptr);
void PaintEmptySheetHint(QPainter &Canvas, const QRect &Area);
