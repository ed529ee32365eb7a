/*
 * Draws the page editor's temporary views into the window's preview: dragging or resizing fields,
 * moving guide lines and editing text. The mode flags decide in Paint which view is drawn, and the
 * Begin and End methods only change those flags, drop pictures and ask for a repaint. A drag keeps
 * what lies below and above the moving fields as cached bitmaps, so a repaint puts these together
 * with the fields in a work picture and copies it to the canvas. Cached pictures fit one zoom and
 * scroll position; they must be dropped or rebuilt when either changes. Layout units become pixels
 * through WindowTransform alone, for bitmaps and canvas alike.
 */
#include "PaintingStuff.h"

#include "EditServices.h"
#include "EditState.h"
#include "FelderBasis.h"
#include "GPBmpStuff.h"
#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "Hilfslinien.h"
#include "Layers.h"
#include "LayoutBasis.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"
#include "WaitCursor.h"
#include "ZoomThread.h"

#include <QPainter>

#include <array>
#include <limits>

// The free functions at the end take a parameter of the same name, which hides this global inside
// them.
std::unique_ptr<TPainter> Painter;

namespace {

constexpr ARGB WorkSpaceColor = 0xFFF0F0F0;
// Alpha zero: pictures cleared with this can be laid over others, and only what was painted on
// them covers anything.
constexpr ARGB TransparentWhite = 0x00FFFFFF;
constexpr ARGB OpaqueWhiteColor = 0xFFFFFFFF;
// Marks a missing line end in PaintAlignLines; a missing start is marked by -1.
constexpr float Unset = std::numeric_limits<float>::max();

// A graphics object drawing in the pixels of the canvas' device (its page mapping switched off
// while it lives), clipped to Clip.
class TCanvasGraphics
{
public:
    TCanvasGraphics(QPainter &Canvas, const QRect &Clip) : FCanvas(Canvas)
    {
        // The painter's state is saved before its mappings are switched off, so the destructor can
        // give the paint handler its own mapping back. Clip is therefore in device pixels, not
        // layout units.
        FCanvas.save();
        FCanvas.setViewTransformEnabled(false);
        FCanvas.resetTransform();
        FGraphics = std::make_unique<TMyGraphics>(FCanvas.device(), false, true, &FCanvas);
        FGraphics->SetClip(TGPRect{Clip.x(), Clip.y(), Clip.width(), Clip.height()});
    }
    ~TCanvasGraphics()
    {
        // The graphics object draws through FCanvas, so it has to go before the painter's state is
        // restored.
        FGraphics.reset();
        FCanvas.restore();
    }
    // Each object pairs one save with one restore; a copy would restore a second time.
    TCanvasGraphics(const TCanvasGraphics &) = delete;
    TCanvasGraphics &operator=(const TCanvasGraphics &) = delete;
    TMyGraphics &Graphics() { return *FGraphics; }

private:
    QPainter &FCanvas;
    std::unique_ptr<TMyGraphics> FGraphics;
};

std::unique_ptr<TGPBitmap> NewPicture(const QRect &R)
{
    // An empty rectangle still yields a bitmap of 1 by 1 pixel, so a bitmap is never requested
    // with a zero or negative side.
    return std::make_unique<TGPBitmap>(std::max(R.width(), 1), std::max(R.height(), 1), PixelFormat32bppARGB);
}

void PrepareSmooth(TMyGraphics &Graphics)
{
    Graphics.SetTextRenderingHint(TextRenderingHintAntiAlias);
    Graphics.SetSmoothingMode(SmoothingModeAntiAlias);
}

// The whole picture one to one at (0, 0) of the current pixel space.
void DrawWhole(TMyGraphics &Graphics, TGPBitmap &Bitmap)
{
    // Only the transform is reset here, so the caller must already have set the page unit to
    // pixels.
    const TGraphicsStateGuard guard(Graphics);
    Graphics.ResetTransform();
    Graphics.SetSmoothingMode(SmoothingModeNone);
    // The half pixel offset together with nearest neighbour maps each source pixel onto exactly
    // one target pixel; without it the copy could shift or blur at the edges.
    Graphics.SetPixelOffsetMode(PixelOffsetModeHalf);
    Graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
    const auto w = static_cast<REAL>(Bitmap.GetWidth());
    const auto h = static_cast<REAL>(Bitmap.GetHeight());
    Graphics.DrawImage(&Bitmap, TGPRectF{0, 0, w, h}, 0, 0, w, h, UnitPixel);
}

// Puts the area back to its base position also when painting raises.
class TOffsetGuard
{
public:
    explicit TOffsetGuard(TLayoutBereich *Bereich) : FBereich(Bereich)
    {
        // A null area is allowed; the guard then does nothing at either end.
        if (FBereich)
            FBereich->MoveToOffset();
    }
    ~TOffsetGuard()
    {
        if (FBereich)
            FBereich->MoveBack();
    }
    TOffsetGuard(const TOffsetGuard &) = delete;
    TOffsetGuard &operator=(const TOffsetGuard &) = delete;

private:
    TLayoutBereich *FBereich;
};

} // namespace

// The widths given here are only starting values: DrawCross and PaintAlignLines set them anew from
// the zoom before drawing.
TPainter::TPainter(TLayoutWindow *LWPreview)
    : FLWPreview(LWPreview), FDashPen(std::make_unique<TGPPen>(ARGB(0xFF008000), 1.0f)),
      FSnapPen(std::make_unique<TGPPen>(ARGB(0xFFFF0000), 1.0f))
{
    FDashPen->SetDashStyle(DashStyleDash);
    // Dash lengths count in pen widths, so the pattern grows with the pen: at a width of 3 units a
    // dash and a gap are 12 units each.
    const std::array<REAL, 2> dashes{4.0f, 4.0f};
    FDashPen->SetDashPattern(dashes.data(), static_cast<INT>(dashes.size()));
}

TPainter::~TPainter() = default;

// ---- State ----

void TPainter::StartMoving(bool Mouse)
{
    // A repeated call during a move changes nothing, so the status text is written once per drag.
    if (FMoving)
        return;
    BeginMoving();
    if (Mouse) {
        const QString text =
            EditHelper().AnzahlObjekte() +
            QStringLiteral(" mit der Maus verschieben. Mit ~Strg~ nur horizontal oder vertikal. "
                           "~Umschalt~ + Ziehen löst Objekt von diagonalen Linien.");
        // With a grid active, the grid object gets the hint first and returns the text that is
        // shown.
        SetStatusText(AktGitter ? AktGitter->StatusText(text) : text);
    }
}

void TPainter::StartSizing(bool Mouse)
{
    if (FSizing)
        return;
    BeginSizing();
    if (Mouse) {
        const QString text = EditHelper().AnzahlObjekte() +
                             QStringLiteral(" Größe verändern. Mit ~Strg~ nur horizontal oder vertikal.");
        SetStatusText(AktGitter ? AktGitter->StatusText(text) : text);
    }
}

void TPainter::StartLineMoving(bool)
{
    if (!FLineMoving)
        BeginLineMoving();
}

// Has no check for a running move because AfterScrolling calls it during one to get a repaint. The
// pictures are built later, in PaintDrag.
void TPainter::BeginMoving()
{
    FMoving = true;
    if (FLWPreview)
        FLWPreview->LayoutUpdate();
}

void TPainter::BeginSizing()
{
    FSizing = true;
    // Makes the next PaintDrag remake the field pictures even if the background is still cached.
    FCreateFieldBmp = true;
    if (FLWPreview)
        FLWPreview->LayoutUpdate();
}

void TPainter::BeginLineMoving()
{
    FLineMoving = true;
    if (FLWPreview)
        FLWPreview->LayoutUpdate();
}

// The grid picture is not dropped here. That does no harm, as PaintDrag rebuilds it whenever the
// background is missing.
void TPainter::FreeDragPictures()
{
    FBmpBackground.reset();
    FBmpForeground.reset();
    if (TLayer *layer = GetAktLayer())
        layer->FreeMoveBitmaps();
}

void TPainter::EndMoving()
{
    if (!FMoving)
        return;
    FMoving = false;
    FreeDragPictures();
    if (FLWPreview)
        FLWPreview->LayoutUpdate();
}

void TPainter::EndSizing()
{
    if (!FSizing)
        return;
    FSizing = false;
    FreeDragPictures();
    if (FLWPreview)
        FLWPreview->LayoutUpdate();
}

void TPainter::EndLineMoving()
{
    if (!FLineMoving)
        return;
    FLineMoving = false;
    // Guide line moving has a picture of its own, so the drag pictures stay untouched.
    FBmpLineMoving.reset();
    if (FLWPreview)
        FLWPreview->LayoutUpdate();
}

void TPainter::UpdateSizing()
{
    // To be called when the fields' size has changed during sizing. Only the field pictures are
    // remade; background, foreground and grid stay cached, which keeps each step cheap.
    if (!FSizing)
        return;
    FCreateFieldBmp = true;
    if (TLayer *layer = GetAktLayer())
        layer->FreeMoveBitmaps();
    if (FLWPreview)
        FLWPreview->LayoutUpdate();
}

void TPainter::KeyDown(int Key, Qt::KeyboardModifiers, Qt::MouseButtons Buttons)
{
    // Needs a selection and no left or right button held. During a mouse drag Ctrl and Shift
    // modify that drag, as the status texts say, and must not start a second mode.
    if (EditHelper().SelCount() <= 0 || (Buttons & (Qt::LeftButton | Qt::RightButton)))
        return;
    if (Key == Qt::Key_Control && !FMoving)
        BeginMoving();
    else if (Key == Qt::Key_Shift && !FSizing)
        BeginSizing();
}

void TPainter::KeyUp(int Key, Qt::KeyboardModifiers, Qt::MouseButtons Buttons)
{
    // The same test as in KeyDown: releasing Ctrl in the middle of a mouse drag does not end the
    // drag.
    if (EditHelper().SelCount() <= 0 || (Buttons & (Qt::LeftButton | Qt::RightButton)))
        return;
    if (Key == Qt::Key_Control && FMoving)
        EndMoving();
    else if (Key == Qt::Key_Shift && FSizing)
        EndSizing();
}

void TPainter::FreeEditBGBitmap()
{
    // PaintTextEdit keeps using this picture without comparing size or position, so code that
    // changes the view has to drop it here.
    FEditBGBitmap.reset();
}

// ---- Geometry ----

QPainter *TPainter::Canvas() const
{
    return FLWPreview ? FLWPreview->LayoutCanvas() : nullptr;
}

QRect TPainter::VisiblePixels() const
{
    if (!FLWPreview)
        return {};
    const TPreview *preview = FLWPreview->Preview();
    const TRect &s = preview->SheetRect();
    // The preview's clip takes one pixel more than the sheet rectangle.
    const QRect sheet(s.Left, s.Top, s.Width() + 1, s.Height() + 1);
    // Cut to the preview's own area, so a sheet larger than the window costs no bitmap memory
    // outside it. The result is empty when the sheet is scrolled out of sight, and callers then
    // paint nothing.
    return sheet & QRect(QPoint(0, 0), preview->size());
}

// Maps layout units, relative to the origin, to pixels counted from Corner. Corner is the top left
// of the target bitmap, or (0, 0) when drawing straight on the canvas.
QTransform TPainter::WindowTransform(QPoint Corner) const
{
    if (!FLWPreview)
        return {};
    const TPreview *p = FLWPreview->Preview();
    // The preview's page mapping: its window (logical units) onto its viewport (pixels).
    const double ps = p->PrintScale();
    const double wx = p->UserOffsetX() * ps, wy = p->UserOffsetY() * ps;
    const double ww = p->PageWidth() * ps, wh = p->PageHeight() * ps;
    const double vx = p->SheetRect().Left - p->OffsetH(), vy = p->SheetRect().Top - p->OffsetV();
    const double vw = RoundHalfEven(p->Zoom() * p->Dx() / 100), vh = RoundHalfEven(p->Zoom() * p->Dy() / 100);
    // Without a usable size the identity is returned; this also keeps the divisions below from
    // meeting zero.
    if (ww <= 0 || wh <= 0 || vw <= 0 || vh <= 0)
        return {};
    const double sx = vw / ww, sy = vh / wh;
    // The left factor applies first: origin, then scale, then position. With origin 5, sx 2, vx
    // 30, wx 0 and Corner.x 20, a layout x of 100 becomes 150, then 300, then 310.
    return QTransform::fromTranslate(10.0 * FLWPreview->OriginX(), 10.0 * FLWPreview->OriginY()) *
           QTransform::fromScale(sx, sy) *
           QTransform::fromTranslate(vx - wx * sx - Corner.x(), vy - wy * sy - Corner.y());
}

void TPainter::SetWindowTransform(TMyGraphics &Graphics, QPoint Corner) const
{
    Graphics.SetPageUnit(UnitPixel);
    Graphics.SetPageScale(1.0f);
    // A scale of 0.4 pixels per layout unit makes the factor set below 0.1 / 0.4 = 0.25
    // millimetres per pixel.
    const QTransform t = WindowTransform(Corner);
    const TGPMatrix m(static_cast<REAL>(t.m11()), static_cast<REAL>(t.m12()), static_cast<REAL>(t.m21()),
                      static_cast<REAL>(t.m22()), static_cast<REAL>(t.dx()), static_cast<REAL>(t.dy()));
    Graphics.SetTransform(&m);
    // Millimetres per pixel at this zoom (a layout unit is a tenth of a millimetre).
    if (t.m11() > 0)
        Graphics.SetFaktor(static_cast<float>(0.1 / t.m11()));
}

int32_t TPainter::WindowZoom() const
{
    // At least 1, because the drawing methods divide by the zoom.
    return FLWPreview ? std::max(FLWPreview->Zoom(), 1) : 100;
}

TFuehrungslinien *TPainter::AktFLinien()
{
    return AktEditSeite ? AktEditSeite->FLinien() : nullptr;
}

void TPainter::PutOnCanvas(TGPBitmap &Bitmap, QPoint Corner)
{
    QPainter *canvas = Canvas();
    if (!canvas)
        return;
    const QRect r(Corner, QSize(static_cast<int>(Bitmap.GetWidth()), static_cast<int>(Bitmap.GetHeight())));
    TCanvasGraphics cg(*canvas, r);
    // The clip was set in untranslated device pixels, so the shift to Corner has to come after it.
    cg.Graphics().TranslateTransform(static_cast<REAL>(Corner.x()), static_cast<REAL>(Corner.y()));
    TMyGraphics &g = cg.Graphics();
    g.SetSmoothingMode(SmoothingModeNone);
    g.SetPixelOffsetMode(PixelOffsetModeHalf);
    g.SetInterpolationMode(InterpolationModeNearestNeighbor);
    const auto w = static_cast<REAL>(Bitmap.GetWidth());
    const auto h = static_cast<REAL>(Bitmap.GetHeight());
    g.DrawImage(&Bitmap, TGPRectF{0, 0, w, h}, 0, 0, w, h, UnitPixel);
}

// ---- Painting ----

void TPainter::Paint(bool MouseDown)
{
    if (!FLWPreview)
        return;
    if (!Canvas()) {
        // Only the window's paint handler has a canvas; ask it to paint.
        FLWPreview->LayoutUpdate();
        return;
    }
    // The order settles overlapping modes: text editing wins over all, and with both Ctrl and
    // Shift held moving wins over sizing. MouseDown matters to text editing alone.
    if (TextPathEditing || TextRectEditing)
        PaintTextEdit(MouseDown);
    else if (FMoving)
        PaintMoving();
    else if (FSizing)
        PaintSizing();
    else if (FLineMoving)
        PaintLineMoving();
    else
        PaintNormal();
}

void TPainter::BuildBackground(QRect R)
{
    auto bmp = NewPicture(R);
    {
        // The inner block ends the graphics object before the finished bitmap is handed on. The
        // member is replaced last, so it never holds a half painted picture.
        TMyGraphics g(bmp.get());
        SetWindowTransform(g, R.topLeft());
        PrepareSmooth(g);
        g.Clear(WorkSpaceColor);
        BeforeBackground(g);
        PaintPageBackground(g);
        if (TLayers *layers = GetAktLayers())
            layers->PaintBackground(g, AktEditBereich);
        AfterLayers(g);
    }
    FBmpBackground = std::move(bmp);
}

void TPainter::BuildForeground(QRect R)
{
    auto bmp = NewPicture(R);
    {
        TMyGraphics g(bmp.get());
        SetWindowTransform(g, R.topLeft());
        PrepareSmooth(g);
        g.Clear(TransparentWhite);
        BeforeForeground(g);
        if (TLayers *layers = GetAktLayers())
            layers->PaintForeground(g, AktEditBereich);
        AfterLayers(g);
        AfterForeground(g);
    }
    // Alpha is capped at 128 of 255, about half, so fields dragged beneath these objects stay
    // visible through them.
    LimitBitmapAlpha(*bmp, 128);
    FBmpForeground = std::move(bmp);
}

void TPainter::BuildGitter(QRect R)
{
    auto bmp = NewPicture(R);
    {
        // Without a grid this gives a fully transparent picture, which PaintDrag can lay over the
        // rest without effect.
        TMyGraphics g(bmp.get());
        SetWindowTransform(g, R.topLeft());
        g.SetSmoothingMode(SmoothingModeAntiAlias);
        g.Clear(TransparentWhite);
        PaintGitter(g);
    }
    FBmpGitter = std::move(bmp);
}

void TPainter::BuildLineMoving(QRect R)
{
    auto bmp = NewPicture(R);
    {
        TMyGraphics g(bmp.get());
        SetWindowTransform(g, R.topLeft());
        PrepareSmooth(g);
        g.Clear(TransparentWhite);
        BeforeBackground(g);
        PaintPageBackground(g);
        PaintLayers(g);
        AfterLayers(g);
        PaintGitter(g);
        AfterGitter(g);
    }
    // Greyed once everything is painted, so the guide lines that PaintLineMoving adds later stand
    // out in colour.
    MakeBitmapGray(*bmp, 255);
    FBmpLineMoving = std::move(bmp);
}

void TPainter::CreateMoveBitmaps()
{
    TLayer *layer = GetAktLayer();
    if (!layer)
        return;
    // The fields only read the scale of the surface they are handed.
    TGPBitmap scratch(1, 1, PixelFormat32bppARGB);
    TMyGraphics g(&scratch);
    SetWindowTransform(g, VisiblePixels().topLeft());
    g.Clear(OpaqueWhiteColor);
    layer->CreateMoveBitmaps(g);
}

void TPainter::PaintDrag(bool Moving)
{
    const QRect R = VisiblePixels();
    if (R.isEmpty())
        return;
    // Pictures made for another part of the page or another zoom would show the wrong place.
    const QTransform transform = WindowTransform(R.topLeft());
    // Comparing the whole transform catches scrolling as well as zooming: a scroll leaves the size
    // alone but changes the translation.
    if (FBmpBackground && (FDragSize != R.size() || FDragTransform != transform)) {
        FreeDragPictures();
        // The field pictures were freed with the others, and sizing remakes them only when this
        // flag is set.
        FCreateFieldBmp = true;
    }
    // The background stands for all three pictures: if it is missing, foreground and grid are
    // built again too, so they always belong to the same view.
    if (!FBmpBackground) {
        BuildBackground(R);
        BuildForeground(R);
        BuildGitter(R);
        FDragSize = R.size();
        FDragTransform = transform;
        if (Moving) {
            CreateMoveBitmaps();
            FCreateFieldBmp = false;
        }
    }
    if (FCreateFieldBmp) {
        CreateMoveBitmaps();
        FCreateFieldBmp = false;
    }

    // A new work picture per repaint leaves the cached ones unchanged for the next mouse step.
    auto work = NewPicture(R);
    {
        TMyGraphics g(work.get());
        g.SetPageUnit(UnitPixel);
        DrawWhole(g, *FBmpBackground);
        // Moving copies ready field pictures, so fast settings without smoothing do; sizing draws
        // with smooth edges.
        if (Moving) {
            g.SetCompositingMode(CompositingModeSourceOver);
            g.SetCompositingQuality(CompositingQualityHighSpeed);
            g.SetSmoothingMode(SmoothingModeNone);
            g.SetPixelOffsetMode(PixelOffsetModeHalf);
            g.SetInterpolationMode(InterpolationModeNearestNeighbor);
        } else {
            PrepareSmooth(g);
        }
        {
            const TGraphicsStateGuard guard(g);
            SetWindowTransform(g, R.topLeft());
            if (Moving)
                PaintMovingFields(g);
            else
                PaintSizingFields(g);
        }
        // Drawn after the fields, so objects of higher layers and the grid lie over them.
        DrawWhole(g, *FBmpForeground);
        if (FBmpGitter)
            DrawWhole(g, *FBmpGitter);
        // The marks are given in layout units and come last, so nothing covers them.
        SetWindowTransform(g, R.topLeft());
        PrepareSmooth(g);
        PaintEditMarks(g);
    }
    PutOnCanvas(*work, R.topLeft());
    AfterPainting();
}

void TPainter::PaintMoving()
{
    PaintDrag(true);
}

void TPainter::PaintSizing()
{
    PaintDrag(false);
}

void TPainter::PaintLineMoving()
{
    const QRect R = VisiblePixels();
    if (R.isEmpty())
        return;
    if (FBmpLineMoving && (static_cast<int>(FBmpLineMoving->GetWidth()) != R.width() ||
                           static_cast<int>(FBmpLineMoving->GetHeight()) != R.height()))
        FBmpLineMoving.reset();
    // Built once per guide line drag and reused until EndLineMoving drops it or the visible size
    // changes.
    if (!FBmpLineMoving)
        BuildLineMoving(R);
    auto work = NewPicture(R);
    {
        TMyGraphics g(work.get());
        g.SetPageUnit(UnitPixel);
        // The grey picture was started from transparent white, so the work space colour has to lie
        // beneath it.
        g.Clear(WorkSpaceColor);
        DrawWhole(g, *FBmpLineMoving);
        SetWindowTransform(g, R.topLeft());
        PrepareSmooth(g);
        PaintLines(g);
    }
    PutOnCanvas(*work, R.topLeft());
}

void TPainter::PaintTextEdit(bool MouseDown)
{
    const QRect R = VisiblePixels();
    if (R.isEmpty())
        return;
    // Building may take a while, hence the wait cursor; later repaints during the same edit only
    // copy the picture.
    if (!FEditBGBitmap) {
        const TWaitCursor wait;
        auto bmp = NewPicture(R);
        {
            TMyGraphics g(bmp.get());
            SetWindowTransform(g, R.topLeft());
            PrepareSmooth(g);
            g.Clear(OpaqueWhiteColor);
            PaintWorkSpace(g);
        }
        MakeBitmapGray(*bmp, 128);
        FEditBGBitmap = std::move(bmp);
    }
    PutOnCanvas(*FEditBGBitmap, R.topLeft());
    QPainter *canvas = Canvas();
    if (!canvas || !AktFeld)
        return;
    TCanvasGraphics cg(*canvas, R);
    TMyGraphics &g = cg.Graphics();
    // Here drawing goes straight to the canvas, not into a bitmap starting at the visible corner,
    // so the corner is (0, 0).
    SetWindowTransform(g, QPoint(0, 0));
    PrepareSmooth(g);
    const TLayoutBereich *bereich = AktFeld->Bereich();
    // A flipped area is shown turned by 180 degrees: with a width of 800 and a height of 500,
    // point (100, 50) appears at (700, 450). While an area itself is being edited, it is drawn
    // unturned.
    if (bereich && bereich->FlipShow() && !AktEditBereich) {
        g.TranslateTransform(bereich->Breite(), bereich->Hoehe());
        g.ScaleTransform(-1.0f, -1.0f);
    }
    const auto scale = static_cast<float>(FLWPreview->Preview()->Scale());
    if (TextPathEditing)
        AktFeld->DrawEditTextPath(g, scale, !MouseDown);
    else
        AktFeld->DrawEditTextRect(g, scale, !MouseDown);
}

// ---- Overlays ----

void TPainter::DrawCross(TMyGraphics &Graphics, int32_t Zoom, float X1, float Y1, float X2, float Y2)
{
    const auto z = static_cast<float>(std::max(Zoom, 1));
    // Widths are divided by the zoom to look equally thick at any zoom. At 100 the white line is 8
    // units wide and the red one on top 4, leaving a white edge of 2 units on each side that shows
    // on dark ground.
    SetupSharedPen(ARGB(0xFFFFFFFF), DashStyleSolid, 800.0f / z);
    Graphics.DrawLine(GPPen(), X1, Y1, X2, Y2);
    FSnapPen->SetWidth(400.0f / z);
    Graphics.DrawLine(FSnapPen.get(), X1, Y1, X2, Y2);
}

void TPainter::PaintSnapPos(TMyGraphics &Graphics, int32_t Zoom)
{
    if (!AktFeld)
        return;
    // At zoom 100 the arm is 10 units, a millimetre on the page; at 200 it is 5, so its size on
    // screen stays the same.
    const float arm = 1000.0f / static_cast<float>(std::max(Zoom, 1));
    const float x = AktFeld->GetSnapPosX();
    const float y = AktFeld->GetSnapPosY();
    DrawCross(Graphics, Zoom, x - arm, y - arm, x + arm, y + arm);
    DrawCross(Graphics, Zoom, x - arm, y + arm, x + arm, y - arm);
}

void TPainter::PaintTouchPos(TMyGraphics &Graphics, int32_t Zoom, const TLayoutBereich *Bereich,
                             TTouchPos TouchPos)
{
    if (!AktFeld || TouchPos == tpNone || TouchPos > tpBottomRight)
        return;
    const TGPRectF &b = AktFeld->RotBounds();
    // The positions run row by row through a grid of three by three points on the bounds. Index 5
    // gives column 2 and row 1, the middle of the right edge: for a field at (0, 0) sized 200 by
    // 100 that is (200, 50).
    const int32_t index = static_cast<int32_t>(TouchPos) - 1;
    const float x = b.X + b.Width * static_cast<float>(index % 3) / 2.0f;
    const float y = b.Y + b.Height * static_cast<float>(index / 3) / 2.0f;
    // A null area skips this test, as in the call from PaintEditMarks.
    if (Bereich && !Bereich->PtIsInBereichRect(TGPPointF{x, y}))
        return;
    const float arm = 1000.0f / static_cast<float>(std::max(Zoom, 1));
    DrawCross(Graphics, Zoom, x - arm, y, x + arm, y);
    DrawCross(Graphics, Zoom, x, y - arm, x, y + arm);
}

void TPainter::PaintAlignLines(TMyGraphics &Graphics, int32_t Zoom)
{
    TLayers *layers = GetAktLayers();
    if (!AktFeld || !layers)
        return;
    const float width = 300.0f / static_cast<float>(std::max(Zoom, 1));
    FDashPen->SetWidth(width);
    const TGPRectF b = AktFeld->RotBounds();
    const float left = b.X, top = b.Y, right = b.X + b.Width, bottom = b.Y + b.Height;
    // GetAlignLines fills these pairs by reference, one per edge of the field. A pair still at -1
    // and Unset means that the edge lines up with nothing.
    float leftS = -1, leftE = Unset, topS = -1, topE = Unset;
    float rightS = -1, rightE = Unset, bottomS = -1, bottomE = Unset;
    layers->GetAlignLines(left, top, right, bottom, leftS, leftE, topS, topE, rightS, rightE, bottomS,
                          bottomE);

    // A missing end is taken from the field's own edge. For a field from 100 to 300, a start of -1
    // with end 500 gives a line from 100 to 500, and a start of 50 with no end gives one from 50
    // to 300.
    const auto draw = [&](float s, float e, float ownStart, float ownEnd, bool vertical, float at) {
        if (s == -1.0f && e == Unset)
            return;
        if (s == -1.0f)
            s = ownStart;
        else if (e == Unset)
            e = ownEnd;
        const float x1 = vertical ? at : s, y1 = vertical ? s : at;
        const float x2 = vertical ? at : e, y2 = vertical ? e : at;
        // The solid white line of equal width fills the gaps between the green dashes, so the line
        // can be seen on any colour.
        SetupSharedPen(ARGB(0xFFFFFFFF), DashStyleSolid, width);
        Graphics.DrawLine(GPPen(), x1, y1, x2, y2);
        Graphics.DrawLine(FDashPen.get(), x1, y1, x2, y2);
    };
    draw(leftS, leftE, top, bottom, true, left);
    draw(topS, topE, left, right, false, top);
    draw(rightS, rightE, top, bottom, true, right);
    draw(bottomS, bottomE, left, right, false, bottom);
}

// ---- Hooks ----

void TPainter::PaintGitter(TMyGraphics &Graphics)
{
    if (AktGitter)
        AktGitter->DrawGitter(&Graphics, FLWPreview);
}

void TPainter::PaintLayers(TMyGraphics &Graphics)
{
    if (TLayers *layers = GetAktLayers())
        layers->Paint(Graphics, AktEditBereich);
}

void TPainter::PaintEditMarks(TMyGraphics &Graphics)
{
    const int32_t zoom = WindowZoom();
    TFuehrungslinien *lines = AktFLinien();
    if (lines)
        lines->DrawLines(&Graphics, zoom, AktEditBereich, true);
    // A touched guide line takes precedence: the grid's snap marks appear only when no line is
    // touched and there is a current field.
    if (lines && lines->TouchPos() != tpNone) {
        lines->DrawTouched(&Graphics);
        PaintTouchPos(Graphics, zoom, nullptr, lines->TouchPos());
    } else if (AktGitter && AktFeld) {
        AktGitter->DrawTouched(&Graphics, FLWPreview,
                               TGPPointF{AktFeld->GetSnapPosX(), AktFeld->GetSnapPosY()});
        if (AktGitter->ZeigeSnapPos())
            PaintSnapPos(Graphics, zoom);
    }
    PaintAlignLines(Graphics, zoom);
}

// The empty bodies here add nothing to the pictures; they mark the points in the painting order
// where more can be drawn.
void TPainter::AfterForeground(TMyGraphics &) {}
void TPainter::AfterLayers(TMyGraphics &) {}
void TPainter::BeforeForeground(TMyGraphics &) {}
void TPainter::PaintPageBackground(TMyGraphics &) {}

void TPainter::PaintLines(TMyGraphics &Graphics)
{
    if (TFuehrungslinien *lines = AktFLinien())
        lines->DrawLines(&Graphics, WindowZoom(), AktEditBereich, true);
}

void TPainter::AfterGitter(TMyGraphics &) {}

void TPainter::PaintMovingFields(TMyGraphics &Graphics)
{
    TLayer *layer = GetAktLayer();
    if (!layer)
        return;
    if (AktEditBereich) {
        // The area is moved only while its fields are painted; the guard moves it back at the end
        // of this block.
        const TOffsetGuard offset(AktEditBereich);
        layer->PaintMoveBitmaps(Graphics, AktEditBereich, WindowZoom());
    } else {
        layer->PaintMoveBitmaps(Graphics, WindowZoom());
    }
}

void TPainter::PaintSizingFields(TMyGraphics &Graphics)
{
    // Sizing uses the same drawing as moving; the difference is that UpdateSizing has the field
    // pictures remade at each new size.
    PaintMovingFields(Graphics);
}

void TPainter::AfterPainting() {}
void TPainter::BeforeBackground(TMyGraphics &) {}
void TPainter::PaintNormal() {}

void TPainter::PaintWorkSpace(TMyGraphics &Graphics)
{
    // Draws once per zoom change. The flag is cleared even without a ZoomThread, so further calls
    // do nothing until it is set again.
    if (!FZoomed)
        return;
    if (ZoomThread)
        ZoomThread->ZoomChanged(Graphics);
    FZoomed = false;
}

// ---- Free functions ----

void AfterScrolling(TPainter *Painter)
{
    if (!Painter)
        return;
    // The text editing background shows the old position and would otherwise be reused as it is.
    Painter->FreeEditBGBitmap();
    // The mode is already on; calling Begin again asks for a repaint, in which PaintDrag notices
    // the changed transform and rebuilds its pictures.
    if (Painter->Moving())
        Painter->BeginMoving();
    if (Painter->Sizing())
        Painter->BeginSizing();
}

void AfterZooming(TPainter *Painter)
{
    // Zooming needs no extra step, since the transform compared in PaintDrag contains the scale as
    // well as the position.
    AfterScrolling(Painter);
}

void ClearEditBGBitmap(TPainter *Painter)
{
    if (Painter)
        Painter->FreeEditBGBitmap();
}
