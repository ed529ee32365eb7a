/*
 * Picks the largest font size at which the hint for an empty sheet fits its area, and paints the
 * hint with it. PaintEmptySheetHint passes its canvas's device to FitEmptySheetHint, so measuring
 * and drawing use the same resolution.
 */
#include "EmptySheetHint.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

QFontMetrics EmptySheetHint_Metrics(const QFont &Font, const QPaintDevice *Device)
{
    return Device ? QFontMetrics(Font, Device) : QFontMetrics(Font);
}

} // namespace

QString EmptySheetHintText()
{
    return QStringLiteral("Klicken Sie auf diese Fläche, um ein Visitenkartenblatt auszuwählen.");
}

TEmptySheetHint FitEmptySheetHint(const QFont &Base, const QRect &Area, const QPaintDevice *Device)
{
    TEmptySheetHint hint{Base, Qt::AlignCenter | Qt::TextSingleLine};
    hint.Font.setPointSize(24);
    hint.Font.setBold(true);
    hint.Font.setItalic(true);
    const QString text = EmptySheetHintText();
    // Always one line: where 24 points are too wide for the sheet shown, a smaller size.
    for (int size = 24; size > 6; --size) {
        // Sizes run from 24 down to 7; if even 7 does not fit, the loop ends and 7 stays.
        hint.Font.setPointSize(size);
        const QRect needed = EmptySheetHint_Metrics(hint.Font, Device).boundingRect(text);
        if (needed.width() <= Area.width() && needed.height() <= Area.height())
            break;
    }
    return hint;
}

void PaintEmptySheetHint(QPainter &Canvas, const QRect &Area)
{
    const TEmptySheetHint hint = FitEmptySheetHint(Canvas.font(), Area, Canvas.device());
    // Font and pen stay changed on the canvas after the call.
    Canvas.setFont(hint.Font);
    Canvas.setPen(QColor(0x80, 0x80, 0x80));
    Canvas.drawText(Area, hint.Flags, EmptySheetHintText());
}
