/*
 * Draws the cards of a sheet, recording one drawing per job and repeating it where the cards are
 * alike. PaintCardsOfSheet asks PlaceCardOnSheet for each place, then either paints the content
 * directly or has the printer place the recorded form. The first alike card records that form, and
 * later ones only shift it by the distance in device pixels. The printer must already be printing,
 * since the forms belong to its running job.
 */
#include "SheetCards.h"

#include "FelderBasis.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "ZovPrinters.h"

#include <QPointF>
#include <QRectF>

namespace {

QPointF SheetCards_Device(TMyGraphics &Graphics, float X, float Y)
{
    TGPPointF point{X, Y};
    Graphics.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, &point, 1);
    return {point.X, point.Y};
}

// The clip the card's frame set, in device pixels.
QRectF SheetCards_DeviceClip(TMyGraphics &Graphics)
{
    TGPRectF clip{};
    Graphics.GetClipBounds(clip);
    const QPointF a = SheetCards_Device(Graphics, clip.X, clip.Y);
    const QPointF b = SheetCards_Device(Graphics, clip.X + clip.Width, clip.Y + clip.Height);
    // A transform that mirrors or turns the axes can swap the corners; normalizing keeps width and
    // height non-negative.
    return QRectF(a, b).normalized();
}

// The job's drawing of the card at Place, made on first use; none when the job keeps no forms.
const TPrinter::TJobForm *SheetCards_Form(TPrinter &Printer, TMyGraphics &Surface, TLayoutBereich *Bereich,
                                          TLayers *Layers, const TCardPlace &Place)
{
    const TPrinter::TJobFormKey key{Bereich, Layers};
    auto found = Printer.JobForms().find(key);
    if (found == Printer.JobForms().end()) {
        TPrinter::TJobForm form;
        if (std::unique_ptr<TMyGraphics> graphics = Printer.BeginForm()) {
            PaintCardContent(*graphics, Bereich, Layers, Place);
            // The graphics paints on the form's own painter, so it has to go before EndForm closes
            // that form.
            graphics.reset();
            form.Form = Printer.EndForm();
            form.Origin = SheetCards_Device(Surface, Place.Card.X, Place.Card.Y);
        }
        // Stored even when BeginForm gave nothing, so later cards of this job don't ask again.
        found = Printer.JobForms().emplace(key, form).first;
    }
    return found->second.Form >= 0 ? &found->second : nullptr;
}

} // namespace

bool CardsAlike(const TLayers *Layers)
{
    if (!Layers)
        return true;
    for (int32_t i = 0; i < Layers->Count(); ++i) {
        const TLayer *layer = Layers->Layer(i);
        if (!layer)
            continue;
        for (const TFeldBasis *feld : layer->FelderList())
            if (feld && feld->UseDatenquelle())
                return false;
    }
    return true;
}

void PaintCardsOfSheet(TPrinter &Printer, TMyGraphics &Surface, TLayoutBereich *Bereich, TLayers *Layers,
                       int32_t Count, bool Mirror, TVisiRects &Rects, bool EachInFull,
                       const std::function<void()> &Step)
{
    const bool alike = !EachInFull && CardsAlike(Layers);
    for (int32_t i = 0; i < Count; ++i) {
        if (Step)
            Step();
        const std::optional<TCardPlace> place = PlaceCardOnSheet(Surface, i, Mirror, false, Rects);
        if (!place)
            continue;
        const TPrinter::TJobForm *form =
            alike ? SheetCards_Form(Printer, Surface, Bereich, Layers, *place) : nullptr;
        if (!form) {
            PaintCardContent(Surface, Bereich, Layers, *place);
            continue;
        }
        // Recorded at device point (100, 100) and wanted at (100, 700), the form moves by (0,
        // 600); the card that recorded it moves by zero.
        const QPointF at = SheetCards_Device(Surface, place->Card.X, place->Card.Y);
        Printer.PlaceForm(form->Form, at - form->Origin, SheetCards_DeviceClip(Surface));
    }
}
