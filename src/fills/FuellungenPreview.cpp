#include "Fuellungen.h"

#include "Basics.h"
#include "GdiPStuff.h"

#include <QPaintDevice>
#include <QPainter>
#include <QPen>

#include <optional>

namespace {

// One layout unit is drawn as this many pixels.
constexpr float PreviewScale = 0.4f;

void PaintNoFill(QPainter &Canvas, const QRect &Client)
{
    Canvas.save();
    Canvas.fillRect(Client, Qt::white);
    // Only a box big enough for the cross to read as "crossed out" gets one.
    if (Client.width() > 250 && Client.height() > 50) {
        Canvas.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 5, Qt::SolidLine));
        Canvas.drawLine(Client.topLeft(), Client.bottomRight());
        Canvas.drawLine(Client.bottomLeft(), Client.topRight());
    }
    Canvas.setPen(QColor(0x80, 0x80, 0x80));
    Canvas.drawText(Client, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("Kein Füllung"));
    Canvas.restore();
}

} // namespace

void FillPaintBox(TFillInfo *Fill, QPaintDevice *PaintBox, QPainter *Painter)
{
    if (!PaintBox)
        return;
    const QRect client(0, 0, PaintBox->width(), PaintBox->height());
    if (!Fill) {
        if (Painter) {
            PaintNoFill(*Painter, client);
        } else {
            QPainter canvas(PaintBox);
            PaintNoFill(canvas, client);
        }
        return;
    }
    TMyGraphics graphics(PaintBox, false, true, Painter);
    graphics.SetFaktor(PreviewScale);
    graphics.SetPageScale(PreviewScale);
    // The client rectangle's right and bottom edges lie just outside it, at its width and height.
    const TGPRectF rect{0, 0, static_cast<REAL>(RoundHalfEven(client.width() / double(PreviewScale))),
                        static_cast<REAL>(RoundHalfEven(client.height() / double(PreviewScale)))};
    graphics.FillRectangle(GPCheckerBrush(), rect);
    Fill->Fill(&graphics, rect, false);
}
