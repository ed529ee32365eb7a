/*
 * Paints the layout window in one of two ways, chosen by the current edit area: with one, the
 * single card face being edited; without one, the whole sheet with the card repeated over its
 * columns and used rows. PaintNormal sets up its own graphics over the visible pixels, sends it
 * through PaintWorkSpace, which makes that choice, and then draws further marks straight on the
 * canvas. The remaining overrides add the card's share to separate painting steps. Edit area,
 * layers, grid and guide lines are shared current objects, read afresh in each call.
 */
#include "CZN_PaintingStuffUi.h"

#include "CZN_LayoutBlatt.h"
#include "CZN_PaintingStuff.h"
#include "CZN_VisiBlattInfos.h"
#include "EditState.h"
#include "FelderBasis.h"
#include "GdiPStuff.h"
#include "Hilfslinien.h"
#include "Layers.h"
#include "LayoutBasis.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"
#include "Optionen.h"
#include "WaitCursor.h"

#include <QPainter>

namespace {

constexpr ARGB UiWorkSpaceColor = 0xFFF0F0F0;
constexpr ARGB UiOpaqueWhiteColor = 0xFFFFFFFF;

// The page of the sheet view shown: the back when the back page's layers are the current ones.
int32_t SheetPageIndex(const TCZNLayout &Layout)
{
    const TLayoutSeite *back = Layout.HatRueckseite() ? Layout.Rueckseite() : nullptr;
    // The test for existing layers matters: two null pointers would compare equal, and a view
    // without layers would then count as the back.
    return back && back->Layers() && back->Layers() == GetAktLayers() ? 1 : 0;
}

} // namespace

TCZNPainter::TCZNPainter(TLayoutWindow *LWPreview) : TPainter(LWPreview) {}
TCZNPainter::~TCZNPainter() = default;

void TCZNPainter::PaintFace(TMyGraphics &Graphics)
{
    const TCZNLayout *layout = GetLayout();
    // The sheet's own frame goes first; the plain white face is for a missing layout or sheet.
    // With Zugabe 20 and a width of 850 it runs from -20 to 870.
    if (layout && layout->VisiBlatt())
        layout->VisiBlatt()->PaintFrame(Graphics, layout->BlattKippen());
    else if (AktEditBereich) {
        const TGPSolidBrush white(UiOpaqueWhiteColor);
        Graphics.FillRectangle(&white, TGPRectF{-Zugabe, -Zugabe, AktEditBereich->Breite() + 2 * Zugabe,
                                                AktEditBereich->Hoehe() + 2 * Zugabe});
    }
}

void TCZNPainter::PaintWorkSpace(TMyGraphics &Graphics)
{
    TPainter::PaintWorkSpace(Graphics);
    if (AktEditBereich) {
        PaintCardFace(Graphics);
        return;
    }
    if (TCZNLayout *layout = GetLayout())
        PaintSheet(Graphics, *layout);
}

void TCZNPainter::PaintCardFace(TMyGraphics &Graphics)
{
    // PaintWorkSpace has checked the edit area, so it is used here without a test. The order is
    // back to front: background and grid lie under the layers, guide lines and Anschnitte over
    // them.
    Graphics.Clear(UiWorkSpaceColor);
    PaintFace(Graphics);
    if (!DraftView)
        AktEditBereich->PaintHintergrund(Graphics);
    if (AktGitter)
        AktGitter->DrawGitter(&Graphics, FLWPreview);
    if (TLayers *layers = GetAktLayers())
        layers->Paint(Graphics, AktEditBereich);
    if (TFuehrungslinien *lines = AktFLinien())
        lines->DrawLines(&Graphics, WindowZoom(), AktEditBereich, true);
    if (Optionen().Anschnitte)
        AktEditBereich->PaintAnschnitte(Graphics);
}

void TCZNPainter::PaintSheet(TMyGraphics &Graphics, TCZNLayout &Layout)
{
    TVisiBlatt *blatt = Layout.VisiBlatt();
    if (!blatt)
        return;
    Layout.CheckLastRow();
    const bool kippen = Layout.BlattKippen();
    blatt->PaintSheet(Graphics, kippen);
    // A negative column count becomes 0, so the loop below has nothing to draw. Three columns and
    // four used rows give the cards 0 to 11, all drawn from the one area of the shown page.
    const int32_t spalten = std::max(blatt->Spalten(), 0);
    const int32_t rows = UsedRows(Layout);
    TVisiRects rects = MakeVisiRects(spalten, rows);
    const int32_t seite = SheetPageIndex(Layout);
    TLayoutBereich *bereich = Layout.GetBereich(seite, 0);
    TLayers *layers = GetAktLayers();
    const bool back = seite == 1;
    for (int32_t i = 0; i < spalten * rows; ++i)
        PaintCardOnSheet(Graphics, bereich, layers, i, back, kippen, true, rects);
    // Each card leaves its clip behind.
    Graphics.ResetClip();
    if (!back) {
        const TOptionen &o = Optionen();
        if (o.MarkSchnittM)
            PaintAllSMarkenInnen(Graphics, rects, spalten, rows);
        if (o.MarkSchnittA)
            PaintAllSMarkenAussen(Graphics, rects, spalten, rows);
        if (o.MarkSchnittL)
            PaintAllSchnittLinien(Graphics, rects, spalten, rows);
    }
    // Stands after ResetClip, as the clip of the last card would cut the marking off.
    if (!Layout.UseLastRow())
        Layout.PaintLastRowMarked(Graphics);
}

void TCZNPainter::PaintNormal()
{
    QPainter *canvas = Canvas();
    if (!canvas)
        return;
    const TWaitCursor wait;
    {
        const QRect R = VisiblePixels();
        QPainter &c = *canvas;
        c.save();
        // SetWindowTransform gives the new graphics its mapping, so the painter's own is switched
        // off first to keep the two from adding up. The inner block ends the graphics before
        // restore brings the old mapping back for the marks drawn on the canvas below.
        c.setViewTransformEnabled(false);
        c.resetTransform();
        {
            TMyGraphics g(c.device(), false, true, &c);
            // Set before the window transform, because the rectangle is in device pixels.
            g.SetClip(TGPRect{R.x(), R.y(), R.width(), R.height()});
            g.SetTextRenderingHint(TextRenderingHintAntiAlias);
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.Clear(UiOpaqueWhiteColor);
            SetWindowTransform(g, QPoint(0, 0));
            PaintWorkSpace(g);
            if (Optionen().MarkInnere && AktEditBereich)
                AktEditBereich->PaintMarkierungen(g, false, false);
        }
        c.restore();
    }
    TCZNLayout *layout = GetLayout();
    if (AktEditBereich) {
        if (TLayer *layer = GetAktLayer())
            layer->PaintMarks(*canvas, AktEditBereich, false);
        if (Optionen().MarkTrenner && layout)
            layout->PaintFalzlinie(*canvas);
    } else if (Optionen().MarkDruBereich && layout && layout->VisiBlatt()) {
        layout->VisiBlatt()->PaintDruckbereich(*canvas, layout->BlattKippen());
    }
}

void TCZNPainter::PaintEditMarks(TMyGraphics &Graphics)
{
    const int32_t zoom = WindowZoom();
    if (AktGitter && AktFeld) {
        const TGPPointF snap{AktFeld->GetSnapPosX(), AktFeld->GetSnapPosY()};
        if (AktEditBereich)
            AktGitter->DrawTouched(&Graphics, FLWPreview, AktEditBereich, snap);
        else
            AktGitter->DrawTouched(&Graphics, FLWPreview, snap);
    }
    TFuehrungslinien *lines = AktFLinien();
    if (lines)
        lines->DrawLines(&Graphics, zoom, AktEditBereich, true);
    // At most one position mark shows: a touched guide line takes precedence over the grid's snap
    // position.
    if (lines && lines->TouchPos() != tpNone)
        PaintTouchPos(Graphics, zoom, AktEditBereich, lines->TouchPos());
    else if (AktGitter && AktGitter->ZeigeSnapPos())
        PaintSnapPos(Graphics, zoom);
    PaintAlignLines(Graphics, zoom);
}

void TCZNPainter::AfterLayers(TMyGraphics &)
{
    if (AktEditBereich)
        AktEditBereich->MoveBack();
}

void TCZNPainter::BeforeForeground(TMyGraphics &)
{
    if (AktEditBereich)
        AktEditBereich->MoveToOffset();
}

void TCZNPainter::PaintPageBackground(TMyGraphics &Graphics)
{
    if (!AktEditBereich)
        return;
    PaintFace(Graphics);
    if (!DraftView)
        AktEditBereich->PaintHintergrund(Graphics);
}

void TCZNPainter::AfterGitter(TMyGraphics &Graphics)
{
    // PaintNormal draws these markings itself under the same option, as it does the line of
    // AfterPainting; a change to either belongs in both places.
    if (Optionen().MarkInnere && AktEditBereich)
        AktEditBereich->PaintMarkierungen(Graphics, false, false);
}

void TCZNPainter::AfterPainting()
{
    QPainter *canvas = Canvas();
    TCZNLayout *layout = GetLayout();
    if (canvas && layout && AktEditBereich && Optionen().MarkTrenner)
        layout->PaintFalzlinie(*canvas);
}
