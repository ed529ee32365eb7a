/*
 * Fits a page into the widget, paints it through a back buffer and turns mouse and drop pixels
 * back into logical units. Recalculate derives the geometry from the printer or the user's sizes;
 * painting and the coordinate conversions both read its results, so a change of size or zoom has
 * to pass through it first. A paint event fills the buffer with the sheet, OnPaint's drawing, the
 * edit overlay and the outlines, then copies it to the screen. Repaints requested through
 * Invalidate during painting are held back and queued afterwards.
 */
#include "Preview.h"

#include "Exceptions.h"
#include "FelderBasis.h"
#include "ZovPrinters.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QUrl>

#include <algorithm>
#include <exception>

namespace {

// One handler shared by all previews; while it is empty, paintEvent shows a message box.
std::function<void(QWidget *, const QString &)> &PreviewErrorHandler()
{
    static std::function<void(QWidget *, const QString &)> handler;
    return handler;
}

QColor ToQColor(TColor Color)
{
    // Red sits in the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
    const TColor rgb = ColorToRGB(Color);
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

QRect PreviewQRect(const TRect &R)
{
    return QRect(R.Left, R.Top, R.Width(), R.Height());
}

// The printer object may be missing altogether (no print server); then there is no printer page.
bool PrinterPageAvailable()
{
    try {
        return ThePrinter().PrinterCount() > 0 && PrinterAvailable();
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

TPreview::TPreview(QWidget *Parent) : QWidget(Parent)
{
    // The buffer covers the whole widget at each paint, so Qt need not erase the background first,
    // which would flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
    FPrinterPage = PrinterPageAvailable();
    resize(105, 105);
    // Qt may defer the resize event of a hidden widget until it is shown, so the geometry is
    // computed here for callers that convert coordinates earlier.
    Recalculate();
}

TPreview::~TPreview() = default;

void TPreview::SetErrorHandler(std::function<void(QWidget *, const QString &)> Handler)
{
    PreviewErrorHandler() = std::move(Handler);
}

// Works in whole millimetres for a printer page and in the user's units otherwise. It first
// collects the values in locals and commits them only after the size check, so an early return
// leaves the old geometry consistent.
void TPreview::Recalculate()
{
    int32_t pageWidth = FUserWidth, pageHeight = FUserHeight, printWidth = 0, printHeight = 0;
    double offsetX = FUserBorderX, offsetY = FUserBorderY;
    bool fromPrinter = false;
    if (FPrinterPage) {
        try {
            TPrinter &printer = ThePrinter();
            if (printer.DevMode()) {
                const TDeviceCaps &caps = printer.Caps();
                if (caps.LogPixelsX > 0 && caps.LogPixelsY > 0) {
                    // Device pixels to millimetres: 4960 pixels at 600 dpi are 209.97, rounded to
                    // 210.
                    pageWidth = RoundHalfEven(caps.PhysWidth * 25.4 / caps.LogPixelsX);
                    pageHeight = RoundHalfEven(caps.PhysHeight * 25.4 / caps.LogPixelsY);
                    offsetX = RoundHalfEven(25.4 / caps.LogPixelsX * caps.PhysOffsetX);
                    offsetY = RoundHalfEven(25.4 / caps.LogPixelsY * caps.PhysOffsetY);
                    printWidth = caps.HorzSize;
                    printHeight = caps.VertSize;
                    // Set last, so that an exception or missing settings leave it false and the
                    // block below replaces whatever was filled in halfway.
                    fromPrinter = true;
                }
            }
        } catch (const std::exception &) {
            fromPrinter = false;
        }
    }
    if (!fromPrinter) {
        pageWidth = FUserWidth;
        pageHeight = FUserHeight;
        offsetX = FUserBorderX;
        offsetY = FUserBorderY;
        printWidth = pageWidth - 2 * FUserBorderX;
        printHeight = pageHeight - 2 * FUserBorderY;
    }
    const int32_t w = width(), h = height();
    // A control too small for the 4-pixel margins, or a page without extent, keeps the last
    // geometry: the scales below would become negative or divide by zero.
    if (w < 9 || h < 9 || pageWidth <= 0 || pageHeight <= 0)
        return;
    FPageWidth = pageWidth;
    FPageHeight = pageHeight;
    FOffsetX = offsetX;
    FOffsetY = offsetY;
    FPrintWidth = printWidth;
    FPrintHeight = printHeight;

    const double r = static_cast<double>(FPageWidth) / FPageHeight;
    // The side that limits the fit gets the widget's extent less 8 pixels, the other follows from
    // the aspect ratio. A 210 x 297 page in a 105 x 105 widget has r = 0.707, so the height
    // becomes 97 and the width about 68.6.
    if (static_cast<double>(w - 8) / (h - 8) >= r) {
        FDy = h - 8;
        FDx = r * FDy;
    } else {
        FDx = w - 8;
        FDy = FDx / r;
    }
    FFaktor = FZoom / 100.0;
    FScale = FDy / FPageHeight * FFaktor;
    int32_t left = 0, top = 0;
    if (FCentered) {
        top = RoundHalfEven((h - FDy * FFaktor) / 2);
        left = RoundHalfEven((w - FDx * FFaktor) / 2);
    }
    // A page zoomed beyond the widget is cut to it: 97 pixels at zoom 200 are 194, the centred
    // left edge would be -44 and becomes 0, and the width is limited to 105. The scroll offsets
    // bring the rest into view.
    FSheetRect.Left = std::max(0, left);
    FSheetRect.Top = std::max(0, top);
    FSheetRect.Right = FSheetRect.Left + std::min(w, RoundHalfEven(FDx * FFaktor));
    FSheetRect.Bottom = FSheetRect.Top + std::min(h, RoundHalfEven(FDy * FFaktor));
    // Pixels per page unit at zoom 100. FScale above already contains the zoom, these two do not,
    // so code using them has to apply FZoom itself.
    FScaleX = FDx / FPageWidth;
    FScaleY = FDy / FPageHeight;
    FPrintRect.Left = left + RoundHalfEven(FOffsetX * FScale);
    FPrintRect.Top = top + RoundHalfEven(FOffsetY * FScale);
    FPrintRect.Right = FPrintRect.Left + RoundHalfEven(FPrintWidth * FScale);
    FPrintRect.Bottom = FPrintRect.Top + RoundHalfEven(FPrintHeight * FScale);
    SizeBuffer();
    update();
}

void TPreview::resizeEvent(QResizeEvent *)
{
    Recalculate();
}

void TPreview::SetAcceptFiles(bool Value)
{
    FAcceptFiles = Value;
    setAcceptDrops(Value);
}

void TPreview::SetCentered(bool Value)
{
    FCentered = Value;
    Recalculate();
}

void TPreview::SetPrinterPage(bool Value)
{
    // Availability is checked anew on each call, so the request can be refused and PrinterPage()
    // then stays false.
    FPrinterPage = Value && PrinterPageAvailable();
    Recalculate();
}

void TPreview::SetSheetColor(TColor Value)
{
    FSheetColor = Value;
    Invalidate();
}

void TPreview::SetShowPrintRect(bool Value)
{
    FShowPrintRect = Value;
    Invalidate();
}

void TPreview::SetTransparent(bool Value)
{
    FTransparent = Value;
    Invalidate();
}

void TPreview::SetUserBorderX(int32_t Value)
{
    FUserBorderX = Value;
    // With a printer page the value is only stored; it counts once the user's page is shown.
    if (!FPrinterPage)
        Recalculate();
}

void TPreview::SetUserBorderY(int32_t Value)
{
    FUserBorderY = Value;
    if (!FPrinterPage)
        Recalculate();
}

void TPreview::SetUserHeight(int32_t Value)
{
    // At least 1, since Recalculate ignores a page without extent and would keep showing the old
    // one.
    FUserHeight = std::max(1, Value);
    if (!FPrinterPage)
        Recalculate();
}

void TPreview::SetUserWidth(int32_t Value)
{
    FUserWidth = std::max(1, Value);
    if (!FPrinterPage)
        Recalculate();
}

void TPreview::SetUserSize(int32_t Height, int32_t Width)
{
    SetUserSize(Height, Width, FUserBorderX, FUserBorderY);
}

void TPreview::SetUserSize(int32_t Height, int32_t Width, int32_t BorderX, int32_t BorderY)
{
    FUserHeight = std::max(1, Height);
    FUserWidth = std::max(1, Width);
    FUserBorderX = BorderX;
    FUserBorderY = BorderY;
    if (!FPrinterPage)
        Recalculate();
}

void TPreview::SetViewport(double Width, double Height, double OffsetX, double OffsetY)
{
    // The offsets are stored first, so that the repaint requested by SetUserSize already finds
    // them. The borders are reset to 0.
    FUserOffsetX = RoundHalfEven(OffsetX);
    FUserOffsetY = RoundHalfEven(OffsetY);
    SetUserSize(RoundHalfEven(Height), RoundHalfEven(Width), 0, 0);
}

void TPreview::SetUserOffsetX(int32_t Value)
{
    FUserOffsetX = Value;
    Invalidate();
}

void TPreview::SetUserOffsetY(int32_t Value)
{
    FUserOffsetY = Value;
    Invalidate();
}

void TPreview::SetZoom(int32_t Value)
{
    // Clamped before the comparison, so asking for 30 at zoom 50 changes nothing.
    Value = std::max(50, Value);
    if (Value == FZoom)
        return;
    FZoom = Value;
    Recalculate();
}

void TPreview::SetOffsetH(int32_t Value)
{
    // In pixels and not limited here. The geometry does not depend on it, so a repaint is enough.
    FOffsetH = Value;
    Invalidate();
}

void TPreview::SetOffsetV(int32_t Value)
{
    FOffsetV = Value;
    Invalidate();
}

int32_t TPreview::PixToLogX(double P) const
{
    // No scale yet means no geometry has been computed; 0 avoids the division by zero.
    if (FScaleX <= 0)
        return 0;
    // With a 100-unit page 97 pixels wide the scale is 0.97, so 97 pixels at zoom 100 and print
    // scale 100 give 10000 logical units.
    return RoundHalfEven(P * FPrintScale / FScaleX / (FZoom / 100.0));
}

int32_t TPreview::PixToLogY(double P) const
{
    if (FScaleY <= 0)
        return 0;
    return RoundHalfEven(P * FPrintScale / FScaleY / (FZoom / 100.0));
}

int32_t TPreview::MouseXToMM(int32_t X) const
{
    // Scrolling and the sheet's corner are taken out in pixels before scaling, while the user
    // offset is in page units and is added after it.
    return PixToLogX(X + FOffsetH - FSheetRect.Left) + FUserOffsetX * FPrintScale;
}

int32_t TPreview::MouseYToMM(int32_t Y) const
{
    return PixToLogY(Y + FOffsetV - FSheetRect.Top) + FUserOffsetY * FPrintScale;
}

TPoint TPreview::SheetPosToWinPos(TPoint P) const
{
    // The reverse of PixToLogX and PixToLogY: 10000 at scale 0.97 gives 97 again. Scroll, sheet
    // corner and user offset are left out, so the result is not a widget position.
    return {RoundHalfEven(P.X * FScaleX / FPrintScale * FZoom / 100.0),
            RoundHalfEven(P.Y * FScaleY / FPrintScale * FZoom / 100.0)};
}

TRect TPreview::SheetRectToWinRect(const TRect &R) const
{
    const TPoint a = SheetPosToWinPos({R.Left, R.Top});
    const TPoint b = SheetPosToWinPos({R.Right, R.Bottom});
    return {a.X, a.Y, b.X, b.Y};
}

TRect TPreview::VisibleSheetRect() const
{
    // The control's part of the page: its edges as the mouse would report them there.
    const int32_t ux = FUserOffsetX * FPrintScale, uy = FUserOffsetY * FPrintScale;
    // Subtracting the user offset makes this relative to the page's own corner; PageRect keeps the
    // offset in.
    return {MouseXToMM(FSheetRect.Left) - ux, MouseYToMM(FSheetRect.Top) - uy,
            MouseXToMM(FSheetRect.Right) - ux, MouseYToMM(FSheetRect.Bottom) - uy};
}

TRect TPreview::PageRect() const
{
    return {MouseXToMM(FSheetRect.Left), MouseYToMM(FSheetRect.Top), MouseXToMM(FSheetRect.Right),
            MouseYToMM(FSheetRect.Bottom)};
}

TRect TPreview::VisibleRect() const
{
    return {MouseXToMM(FPrintRect.Left), MouseYToMM(FPrintRect.Top), MouseXToMM(FPrintRect.Right),
            MouseYToMM(FPrintRect.Bottom)};
}

float TPreview::GetOffsetH() const
{
    return static_cast<float>(PixToLogX(FOffsetH));
}

float TPreview::GetOffsetV() const
{
    return static_cast<float>(PixToLogY(FOffsetV));
}

void TPreview::PrepareCanvas(QPainter &Painter, const std::optional<TRect> &RotRect)
{
    // Counts open PrepareCanvas calls; RestoreCanvas takes one off, so a missing partner leaves
    // both this count and the painter's saved state unbalanced.
    ++FPaintCnt;
    // 97 pixels for a page 100 mm high are about 24.6 pixels per inch.
    if (FPageHeight > 0)
        FPixelsPerInch = FZoom * FDy / 100 / (FPageHeight / 25.4);
    Painter.save();
    Painter.resetTransform();
    // Set while the transform is reset, because the sheet rectangle is in widget pixels and would
    // otherwise be read as logical units.
    Painter.setClipRect(
        QRect(FSheetRect.Left, FSheetRect.Top, FSheetRect.Width() + 1, FSheetRect.Height() + 1));
    const QRect window(FUserOffsetX * FPrintScale, FUserOffsetY * FPrintScale, FPageWidth * FPrintScale,
                       FPageHeight * FPrintScale);
    // Spans the full zoomed page, not just the visible part, and is shifted by the scroll offsets;
    // the clip cuts off the rest.
    QRect viewport(FSheetRect.Left - FOffsetH, FSheetRect.Top - FOffsetV, RoundHalfEven(FZoom * FDx / 100),
                   RoundHalfEven(FZoom * FDy / 100));
    if (RotRect && window.width() != 0 && window.height() != 0) {
        // The corner's pixel under the plain mapping becomes the origin of a mirrored one.
        const double px =
            viewport.x() + double(RotRect->Right - window.x()) * viewport.width() / window.width();
        const double py =
            viewport.y() + double(RotRect->Bottom - window.y()) * viewport.height() / window.height();
        // Negative extents turn both axes round: the window's origin lands on RotRect's bottom
        // right corner and drawing grows left and up. With viewport x 4 and width 97 over 10000
        // units, a Right of 4000 puts that origin at 4 + 38.8, rounded to 43.
        viewport = QRect(RoundHalfEven(px), RoundHalfEven(py), -viewport.width(), -viewport.height());
    }
    Painter.setWindow(window);
    Painter.setViewport(viewport);
}

void TPreview::RestoreCanvas(QPainter &Painter)
{
    Painter.restore();
    --FPaintCnt;
}

void TPreview::ToggleOutline(TOutline Outline)
{
    // An empty rectangle shows nothing, so there is nothing to take away later either: the
    // rubber band's first move takes away its empty start.
    const TRect &r = Outline.Rect;
    if (r.Right == r.Left || r.Bottom == r.Top)
        return;
    // Compares rectangle, RotRect and kind together. Removing an outline therefore takes exactly
    // the values it was drawn with; anything else adds a second one.
    const auto it = std::find(FOutlines.begin(), FOutlines.end(), Outline);
    if (it != FOutlines.end())
        FOutlines.erase(it);
    else
        FOutlines.push_back(std::move(Outline));
    update();
}

void TPreview::DrawFocusRect(const TRect &FocusRect, const std::optional<TRect> &RotRect)
{
    ToggleOutline({FocusRect, RotRect, true});
}

void TPreview::DrawSelectRect(const TRect &SelectRect)
{
    ToggleOutline({SelectRect, std::nullopt, false});
}

void TPreview::DrawSelectRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
{
    DrawSelectRect(TRect{Left, Top, Right, Bottom});
}

void TPreview::SetOverlayOrigin(TPoint Origin)
{
    // Requests no repaint; the new origin shows at the next one.
    FOverlayOrigin = Origin;
}

void TPreview::PaintOutlines(QPainter &Painter)
{
    for (const TOutline &o : FOutlines) {
        // Prepared per outline because RotRect changes the mapping.
        PrepareCanvas(Painter, o.RotRect);
        // Mapped to pixels first so that the dotted line stays one pixel wide at every zoom.
        const QRect r = Painter.combinedTransform().mapRect(PreviewQRect(o.Rect)).normalized();
        Painter.resetTransform();
        QPen pen(o.Focus ? QColor(0, 0, 255) : QColor(0, 0, 0));
        pen.setStyle(Qt::DotLine);
        pen.setWidth(1);
        Painter.setPen(pen);
        Painter.setBrush(Qt::NoBrush);
        // Not-xor: the outline shows over any colour it crosses, in its own colour over white.
        Painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        // A one-pixel pen draws one pixel beyond the rectangle's width and height, which the
        // adjustment takes back.
        Painter.drawRect(r.adjusted(0, 0, -1, -1));
        RestoreCanvas(Painter);
    }
}

void TPreview::GetTextRect(const QString &Text, const QFont &TextFont, TRect &TextRect, int32_t Flags)
{
    // Measured against the buffer, so its resolution applies as it does when painting into it.
    const QFontMetricsF metrics(TextFont, &FBuffer);
    const QRectF box(TextRect.Left, TextRect.Top, TextRect.Width(), TextRect.Height());
    const QRectF r = metrics.boundingRect(box, Flags, Text);
    // Rounded outwards so that the whole-number box never cuts the text. The caller's rectangle
    // serves as the layout box and is then overwritten.
    TextRect = {static_cast<int32_t>(std::floor(r.left())), static_cast<int32_t>(std::floor(r.top())),
                static_cast<int32_t>(std::ceil(r.right())), static_cast<int32_t>(std::ceil(r.bottom()))};
}

void TPreview::Invalidate()
{
    if (FPainting)
        FMustRefresh = true;
    else
        update();
}

// A new image has undefined contents; PaintBuffer fills all of it before drawing anything else.
void TPreview::SizeBuffer()
{
    // Colour in 32-bit words with the alpha byte unused: the raster engine blends into them
    // directly, where a packed 24-bit buffer converts every span there and back and hands long
    // fills to Qt's thread pool.
    if (FBuffer.size() != size())
        FBuffer = QImage(size(), QImage::Format_RGB32);
}

void TPreview::PaintBuffer()
{
    QPainter painter(&FBuffer);
    painter.fillRect(FBuffer.rect(), QColor(225, 242, 255));
    if (!FTransparent)
        painter.fillRect(PreviewQRect(FShowPrintRect ? FPrintRect : FSheetRect), ToQColor(FSheetColor));
    PrepareCanvas(painter);
    FPaintCanvas = &painter;
    // Runs even when OnPaint throws: PaintCanvas() must not keep pointing at a painter that is
    // about to be destroyed, and the paint count has to return to its old value.
    struct TCanvasGuard
    {
        TPreview *Self;
        QPainter &Painter;
        ~TCanvasGuard()
        {
            Self->FPaintCanvas = nullptr;
            Self->RestoreCanvas(Painter);
        }
    };
    {
        // The inner block ends the guard before PaintOutlines, which sets up its own mapping from
        // the painter's plain state.
        TCanvasGuard guard{this, painter};
        if (OnPaint)
            OnPaint(painter);
        // Saved and restored so that the overlay's shift stays local.
        painter.save();
        painter.translate(FOverlayOrigin.X, FOverlayOrigin.Y);
        EditOverlay().Paint(painter);
        painter.restore();
    }
    PaintOutlines(painter);
}

void TPreview::paintEvent(QPaintEvent *)
{
    // Reached when something called during painting makes Qt paint again. The buffer already has
    // an active painter then, so the request is only noted.
    if (FPainting) {
        FMustRefresh = true;
        return;
    }
    FPainting = true;
    QString error;
    // Exceptions must not pass through Qt's event handling, so each kind is turned into a text and
    // reported below.
    try {
        SizeBuffer();
        if (!FBuffer.isNull())
            PaintBuffer();
        QPainter screen(this);
        screen.drawImage(0, 0, FBuffer);
    } catch (const Exception &e) {
        error = e.Message();
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        error = QStringLiteral("Unbekannter Fehler beim Zeichnen");
    }
    // Cleared before the report, because a message box runs its own event loop and the widget must
    // be able to repaint under it.
    FPainting = false;
    if (!error.isEmpty()) {
        if (PreviewErrorHandler())
            PreviewErrorHandler()(this, error);
        else
            QMessageBox::critical(this, QString(), error);
    }
    // An OnPaint that calls Invalidate on every run therefore repaints without end.
    if (FMustRefresh) {
        FMustRefresh = false;
        // Queued: an update asked inside the paint event could be merged into this one.
        QMetaObject::invokeMethod(
            this, [this] { update(); }, Qt::QueuedConnection);
    }
}

TPoint TPreview::MousePos(const QPointF &Pos) const
{
    // Rounds down so that positions left of or above the widget stay negative: -0.5 becomes -1,
    // where a plain cast gives 0.
    const int32_t x = static_cast<int32_t>(std::floor(Pos.x()));
    const int32_t y = static_cast<int32_t>(std::floor(Pos.y()));
    if (FRawMousePos)
        return {x, y};
    return {MouseXToMM(x), MouseYToMM(y)};
}

void TPreview::mousePressEvent(QMouseEvent *Event)
{
    const TPoint p = MousePos(Event->position());
    if (OnMouseDown)
        OnMouseDown(Event->button(), Event->modifiers(), p.X, p.Y);
}

void TPreview::mouseMoveEvent(QMouseEvent *Event)
{
    const TPoint p = MousePos(Event->position());
    if (OnMouseMove)
        OnMouseMove(Qt::NoButton, Event->modifiers(), p.X, p.Y);
    // While a button is held Qt keeps sending moves from outside the widget and holds back the
    // leave event, so leaving is detected here too.
    if (FCapture && !rect().contains(Event->position().toPoint()))
        Leaving();
}

void TPreview::mouseReleaseEvent(QMouseEvent *Event)
{
    const TPoint p = MousePos(Event->position());
    if (OnMouseUp)
        OnMouseUp(Event->button(), Event->modifiers(), p.X, p.Y);
    // Comes after OnMouseUp and for whichever button was released, but not when the pointer was
    // dragged out of the widget.
    if (OnClick && rect().contains(Event->position().toPoint()))
        OnClick();
}

void TPreview::mouseDoubleClickEvent(QMouseEvent *Event)
{
    // With a handler set, the second press is not reported to OnMouseDown, though its release
    // still reaches OnMouseUp. Otherwise Qt's default passes it on to mousePressEvent.
    if (OnDblClick)
        OnDblClick();
    else
        QWidget::mouseDoubleClickEvent(Event);
}

void TPreview::leaveEvent(QEvent *)
{
    if (FCapture)
        Leaving();
}

void TPreview::Leaving()
{
    // Cleared before the callback, so leaving is reported once per capture and the handler may
    // take the mouse again.
    FCapture = false;
    if (OnMouseLeaving)
        OnMouseLeaving();
}

QStringList TPreview::LocalFiles(const QMimeData *Data)
{
    QStringList files;
    if (!Data || !Data->hasUrls())
        return files;
    // Web addresses and other non-local entries are dropped, so a mixed drag delivers just its
    // files.
    for (const QUrl &url : Data->urls())
        if (url.isLocalFile())
            files.append(url.toLocalFile());
    return files;
}

void TPreview::dragEnterEvent(QDragEnterEvent *Event)
{
    // Without acceptance here Qt sends no drop to the widget.
    if (FAcceptFiles && OnDropFiles && !LocalFiles(Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
}

void TPreview::dragMoveEvent(QDragMoveEvent *Event)
{
    if (FAcceptFiles && OnDropFiles && !LocalFiles(Event->mimeData()).isEmpty())
        Event->acceptProposedAction();
}

void TPreview::dropEvent(QDropEvent *Event)
{
    if (!OnDropFiles)
        return;
    const QStringList files = LocalFiles(Event->mimeData());
    if (files.isEmpty())
        return;
    // Stays true without OnAcceptFiles, which can only veto the whole list.
    bool accept = true;
    if (OnAcceptFiles)
        OnAcceptFiles(this, files, accept);
    if (accept) {
        Event->acceptProposedAction();
        // The position follows RawMousePos just as mouse events do.
        OnDropFiles(this, files, MousePos(Event->position()));
    }
}
