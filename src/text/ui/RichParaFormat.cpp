// The paragraph ruler: painting, snapping, dragging and the tab menu.

#include "RichParaFormat.h"

#include "ControlColors.h"

#include <QActionGroup>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <cmath>

namespace {

// Draws a ruler with indent markers and tab stops into an image wider than the widget may be, and
// turns mouse drags on it into paragraph formats for the associated edit. Outside a drag, painting
// reads the paragraph afresh and sets the marker positions, hit polygons, tab list and snap points
// that the mouse handlers then use. From press to release, FDownObj marks the drag; painting then
// shows the dragged positions and leaves the paragraph unread. Release sends the result to the
// edit and paints from what the edit reports back. Positions are buffer pixels, so mouse
// coordinates need FOffset added.
constexpr int RulerHeight = 30;

// The dotted line over the editor that shows where a dragged marker would go. Its dots invert
// what lies under them, so the line shows on text and on any background colour.
class TGuideLine : public QWidget
{
public:
    explicit TGuideLine(QWidget *Parent) : QWidget(Parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // A new QImage has undefined pixels, so it is filled before the parent is rendered into
        // it. The render flags leave out DrawChildren: this widget is itself a child of that
        // parent, and drawing it here would re-enter this paint event.
        QImage under(size(), QImage::Format_RGB32);
        under.fill(parentWidget()->palette().color(parentWidget()->backgroundRole()));
        parentWidget()->render(&under, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
        QPainter dots(&under);
        // With a black source this operation yields the inverse of each destination pixel: white
        // under a dot becomes black, black becomes white.
        dots.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        dots.setPen(QPen(Qt::black, 1, Qt::DotLine));
        dots.drawLine(0, 0, 0, height());
        dots.end();
        QPainter(this).drawImage(0, 0, under);
    }
};

// Whether the edge A to B of Shape lies on its upper or left side: its outward normal points
// at least as much up as sideways, or at least as much left as up or down.
bool FacesUpperLeft(const QPolygon &Shape, QPoint A, QPoint B)
{
    // Twice the signed area by the shoelace sum. Since y grows downwards, the square (0,0), (1,0),
    // (1,1), (0,1) gives +2 and counts as clockwise. Its top edge has d = (1,0), so the normal is
    // (0,-1), which points up, and the edge is lit. The 64-bit products keep large coordinates
    // from overflowing.
    int64_t twiceArea = 0; // positive when Shape runs clockwise on the screen
    for (qsizetype i = 0; i < Shape.size(); ++i) {
        const QPoint p = Shape[i], q = Shape[(i + 1) % Shape.size()];
        twiceArea += int64_t(p.x()) * q.y() - int64_t(q.x()) * p.y();
    }
    const QPoint d = B - A;
    const QPoint out = twiceArea > 0 ? QPoint(d.y(), -d.x()) : QPoint(-d.y(), d.x());
    return -out.y() >= std::abs(out.x()) || -out.x() >= std::abs(out.y());
}

QImage MakeTabPicture(int Justify)
{
    QImage image(8, 6, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setPen(Qt::black);
    switch (Justify) {
    case 0: // a corner opening to the right
        p.drawLine(1, 0, 1, 5);
        p.drawLine(1, 5, 6, 5);
        break;
    case 1: // an upturned T
        p.drawLine(3, 0, 3, 5);
        p.drawLine(0, 5, 7, 5);
        break;
    case 2: // a corner opening to the left
        p.drawLine(6, 0, 6, 5);
        p.drawLine(1, 5, 6, 5);
        break;
    default: // an upturned T with the decimal point
        p.drawLine(3, 0, 3, 5);
        p.drawLine(0, 5, 7, 5);
        p.drawPoint(5, 2);
        break;
    }
    return image;
}

} // namespace

// The pictures are made once, on the first call, and shared by later ones. Clamping makes an
// out-of-range Justify pick the nearest picture instead of reading past the array.
const QImage &TRichParaFormat::TabPicture(int Justify)
{
    static const QImage pictures[4] = {MakeTabPicture(0), MakeTabPicture(1), MakeTabPicture(2),
                                       MakeTabPicture(3)};
    return pictures[std::clamp(Justify, 0, 3)];
}

TRichParaFormat::TRichParaFormat(QWidget *AOwner) : TCustomZovPanel(AOwner)
{
    SetBevelOuter(bvNone);
    setFixedHeight(RulerHeight);
    // The width is at least 1 because a QImage of zero width is null and cannot be painted on.
    FBuffer = QImage(std::max(width(), 1), RulerHeight, QImage::Format_RGB32);
    FBuffer.fill(Qt::white);
    setMouseTracking(false);
}

TRichParaFormat::~TRichParaFormat()
{
    // The edit's link back is cleared only if it still points here; another ruler may have taken
    // the edit over in the meantime.
    if (FRichEdit && FRichEdit->RichParaFormat() == this)
        FRichEdit->SetRichParaFormat(nullptr);
    delete FGuideLine;
}

void TRichParaFormat::SetAssociate(TMyRichEdit *Value)
{
    if (Value == FRichEdit)
        return;
    if (FRichEdit && FRichEdit->RichParaFormat() == this)
        FRichEdit->SetRichParaFormat(nullptr);
    // The guide is a child of the old edit's viewport, so it cannot serve the new one. The null
    // pointer makes StartGuide create another on the next drag.
    delete FGuideLine;
    FGuideLine = nullptr;
    FRichEdit = Value;
    if (FRichEdit) {
        FRichEdit->SetRichParaFormat(this);
        // The buffer covers the text area plus a margin of FIndent on both sides, so that markers
        // at the ends have room: a viewport of 400 gives 412.
        FBuffer = QImage(std::max(FRichEdit->viewport()->width() + 2 * FIndent, 1), RulerHeight,
                         QImage::Format_RGB32);
    }
    PaintBuffer();
    update();
}

void TRichParaFormat::SetTextWidth(int Value)
{
    if (Value == FBuffer.width())
        return;
    FBuffer = QImage(std::max(Value + 2 * FIndent, 1), std::max(height(), 1), QImage::Format_RGB32);
    PaintBuffer();
    update();
}

void TRichParaFormat::SetOffset(int Value)
{
    // The largest offset puts the buffer's right end at the widget's right edge: a buffer of 812
    // in a widget of 500 scrolls by at most 312. A buffer that fits has nothing to scroll and
    // leaves the offset as it is.
    const int largest = FBuffer.width() - width();
    if (largest <= 0)
        return;
    Value = std::min(Value, largest);
    if (Value == FOffset)
        return;
    FOffset = Value;
    update();
}

void TRichParaFormat::resizeEvent(QResizeEvent *Event)
{
    TCustomZovPanel::resizeEvent(Event);
    // Only the height follows the widget; the width belongs to the text. The new image has
    // undefined pixels until PaintBuffer fills it, which PaintContent does before drawing when no
    // drag is running.
    if (FBuffer.height() != height())
        FBuffer = QImage(std::max(FBuffer.width(), 1), std::max(height(), 1), QImage::Format_RGB32);
}

int TRichParaFormat::Ppi() const
{
    // Taking the edit's own resolution keeps the ruler in step with its text. Without an edit, the
    // lower bound of 1 keeps Twips from dividing by zero.
    return FRichEdit ? FRichEdit->ScreenLogPixels() : std::max(logicalDpiY(), 1);
}

int TRichParaFormat::Pixels(int32_t Twips) const
{
    // An inch has 1440 twips, so 720 twips at 96 pixels per inch are 48 pixels. Rounding loses
    // detail: 100 twips become 7 pixels, and Twips turns those back into 105.
    return static_cast<int>(std::lround(static_cast<double>(Twips) * Ppi() / 1440.0));
}

int32_t TRichParaFormat::Twips(int Pixels) const
{
    return static_cast<int32_t>(std::lround(static_cast<double>(Pixels) / Ppi() * 1440.0));
}

// Moves X to the nearest mark in FRaster, which DrawScale fills, so the ruler must have been
// painted first. With marks at 6, 15 and 25, X = 19 goes to 15, while 20 lies midway and goes to
// 25, since a tie takes the right mark. Values beyond either end take the first or last mark.
int TRichParaFormat::Snap(int X) const
{
    if (FRaster.empty())
        return X;
    if (X < 0)
        return FRaster.front();
    for (size_t i = 0; i + 1 < FRaster.size(); ++i) {
        const int a = FRaster[i];
        const int b = FRaster[i + 1];
        if (X <= b) {
            if (X < a)
                return a;
            return (X - a < b - X) ? a : b;
        }
    }
    return FRaster.back();
}

void TRichParaFormat::PaintContent(QPainter &Canvas)
{
    // During a drag the mouse handler has already painted the buffer, so it is only copied.
    // Otherwise each repaint fetches the paragraph again, which also rebuilds FTabInfos and the
    // hit polygons.
    if (FDownObj == doNone)
        PaintBuffer();
    Canvas.drawImage(QPoint(0, 0), FBuffer, QRect(FOffset, 0, width(), FBuffer.height()));
}

void TRichParaFormat::PaintBuffer()
{
    if (FBuffer.isNull())
        return;
    FBuffer.fill(QtColor(Color()));
    QPainter p(&FBuffer);
    const QRect inner = GetInnerRect();
    const int clientWidth = FRichEdit ? FRichEdit->viewport()->width() : inner.width() - 2 * FIndent;
    FRulerRect =
        QRect(inner.left() + FIndent, inner.top() + (inner.height() - 16) / 2, std::max(clientWidth, 0), 16);
    const bool active = FRichEdit && Enabled() && isEnabled();
    if (!active) {
        DrawScale(p, false);
        return;
    }
    // The strip starts two pixels below the last ruler row. With an inner area of rows 0 to 29 the
    // ruler takes 7 to 22 and the strip 24 to 29, just the six rows of a tab picture.
    FTabRect = QRect(FRulerRect.left(), FRulerRect.bottom() + 2, FRulerRect.width(),
                     std::max(inner.bottom() - FRulerRect.bottom() - 1, 1));
    DrawScale(p, true);
    // During a drag FPosFirst, FPosLeft, FPosRight and FTabInfos hold the unsent state. Reading
    // the paragraph here would put the old positions back under the mouse.
    if (FDownObj != doNone) {
        DrawTabs(p);
        DrawMarkers(p, false, false, false);
        return;
    }
    FParaFormat = FRichEdit->GetParaFormat();
    const int left = FRulerRect.left();
    // QRect::right() would be one pixel less than left plus width, so the edge is computed.
    const int right = FRulerRect.left() + FRulerRect.width();
    FPosFirst = left + Pixels(FParaFormat.dxStartIndent);
    FPosLeft = FPosFirst + Pixels(FParaFormat.dxOffset);
    FPosRight = right - Pixels(FParaFormat.dxRightIndent);
    BuildTabInfos(p);
    // A marker is grey when its mask bit is missing from the format, the rich edit convention for
    // a selection whose paragraphs differ in that value.
    DrawMarkers(p, !(FParaFormat.dwMask & PFM_STARTINDENT), !(FParaFormat.dwMask & PFM_OFFSET),
                !(FParaFormat.dwMask & PFM_RIGHTINDENT));
}

void TRichParaFormat::DrawScale(QPainter &P, bool Enabled)
{
    P.fillRect(FRulerRect, Enabled ? QColor(Qt::white) : QtColor(clGrayText));
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(8);
    P.setFont(font);
    P.setPen(QPen(Qt::black, 1));
    // A quarter of a centimetre in pixels, about 9.45 at 96 per inch. It is kept as a fraction and
    // summed in x, so that rounding each mark does not shift the later ones.
    const double step = Ppi() / 2.54 / 4;
    // The list of snap points is rebuilt along with the scale, beginning with the left edge. From
    // there each drawn mark adds one, so dragging stops at what the user sees.
    FRaster.assign(1, FRulerRect.left());
    const int top = FRulerRect.top();
    const int right = FRulerRect.left() + FRulerRect.width();
    double x = FRulerRect.left() + step;
    int mark = 1;
    while (std::lround(x) < right) {
        const int ix = static_cast<int>(std::lround(x));
        FRaster.push_back(ix);
        // Every fourth mark is a whole centimetre and shows its number, mark 8 for instance a 2.
        // The second of each four is a longer stroke for the half, the others are short.
        switch (mark % 4) {
        case 1:
        case 3:
            P.drawLine(ix, top + 7, ix, top + 8);
            break;
        case 2:
            P.drawLine(ix, top + 5, ix, top + 10);
            break;
        default: {
            const QString number = QString::number(mark / 4);
            P.drawText(QRect(ix - 10, top, 20, 16), Qt::AlignCenter, number);
            break;
        }
        }
        ++mark;
        x += step;
    }
}

void TRichParaFormat::BuildTabInfos(QPainter &P)
{
    FTabInfos.clear();
    // The count is held within the size of rgxTabs before it is used as a loop bound.
    const int count = std::clamp<int>(FParaFormat.cTabCount, 0, MaxTabStops);
    int32_t lastTwips = -1;
    for (int i = 0; i < count; ++i) {
        const auto value = static_cast<uint32_t>(FParaFormat.rgxTabs[static_cast<size_t>(i)]);
        // Stops of this kind get no marker, so an index into FTabInfos can be lower than the one
        // into rgxTabs. ApplyMenuChoice counts with the same test to find its way back; the two
        // must stay alike.
        if (TabJustify(value) == tjLine)
            continue;
        TRulerTabInfo info;
        info.Position = FTabRect.left() + Pixels(TabTwips(value));
        info.Justify = std::min(TabJustify(value), 3);
        info.Filler = std::min(TabFiller(value), 5);
        // The same eight by six pixels that DrawTabs covers with the picture, so a click on any
        // part of it grabs the stop.
        info.HitRect = QRect(info.Position - 3, FTabRect.top(), 8, 6);
        FTabInfos.push_back(info);
        lastTwips = TabTwips(value);
    }
    DrawTabs(P);
    // Default stops every half inch after the last stop shown.
    P.setPen(QtColor(clBtnShadow));
    // The division rounds down to a half inch and the added 1 moves past the stop: a last stop at
    // 1000 gives 1440, one exactly at 1440 gives 2160. With no stop shown the ticks begin at 720.
    int32_t twips = lastTwips < 0 ? 720 : (lastTwips / 720 + 1) * 720;
    for (;; twips += 720) {
        const int x = FTabRect.left() + Pixels(twips);
        if (x >= FPosRight)
            break;
        if (x > FPosFirst)
            P.drawLine(x, FTabRect.top(), x, FTabRect.top() + 2);
    }
}

void TRichParaFormat::DrawTabs(QPainter &P)
{
    // A negative position marks the stop being dragged outside the strip, which disappears until
    // the mouse returns.
    for (const TRulerTabInfo &info : FTabInfos)
        if (info.Position >= 0)
            P.drawImage(QPoint(info.Position - 3, FTabRect.top()), TabPicture(info.Justify));
}

// Fills the shape and draws its bevel, then hands the same polygon back, which the callers keep as
// the marker's hit area.
QPolygon TRichParaFormat::DrawMarker(QPainter &P, const QPolygon &Shape, bool Grey)
{
    P.setPen(Qt::NoPen);
    P.setBrush(QtColor(clBtnFace));
    P.drawPolygon(Shape);
    // The lit edges first, so that the shadow keeps the corners where the two meet.
    for (const bool lit : {true, false}) {
        P.setPen(Grey ? QtColor(clGrayText) : QtColor(lit ? clBtnHighlight : clBtnShadow));
        for (qsizetype i = 0; i < Shape.size(); ++i) {
            const QPoint a = Shape[i], b = Shape[(i + 1) % Shape.size()];
            if (a != b && FacesUpperLeft(Shape, a, b) == lit)
                P.drawLine(a, b);
        }
    }
    return Shape;
}

void TRichParaFormat::DrawMarkers(QPainter &P, bool GreyFirst, bool GreyNext, bool GreyRight)
{
    // For a ruler from row 7, t is 7, b is 23 and m is 15. The upper marker's tip then ends at row
    // 12 and the lower one's at 14, so the two stay apart and can be grabbed separately even at
    // the same x.
    const int t = FRulerRect.top();
    const int b = FRulerRect.top() + FRulerRect.height();
    const int m = (t + b) / 2;
    auto first = [&](int x) {
        return QPolygon({QPoint(x, m - 3), QPoint(x - 4, t), QPoint(x - 4, t - 4), QPoint(x + 4, t - 4),
                         QPoint(x + 4, t)});
    };
    auto next = [&](int x) {
        return QPolygon({QPoint(x, m - 1), QPoint(x + 4, b - 4), QPoint(x + 4, b), QPoint(x - 4, b),
                         QPoint(x - 4, b - 4)});
    };
    FRgnFirst = DrawMarker(P, first(FPosFirst), GreyFirst);
    FRgnNext = DrawMarker(P, next(FPosLeft), GreyNext);
    const int l = FPosLeft;
    // The box below the lower marker stands at the same position and shares its grey state. It
    // reaches down into the tab strip, which is why a press tests the markers before the strip.
    FRgnLeft = DrawMarker(
        P, QPolygon({QPoint(l - 4, b + 1), QPoint(l + 4, b + 1), QPoint(l + 4, b + 5), QPoint(l - 4, b + 5)}),
        GreyNext);
    FRgnRight = DrawMarker(P, next(FPosRight), GreyRight);
}

// Appends without sorting, so the caller can take the last index as the new stop. It must sort
// before SendTabs.
void TRichParaFormat::AddTab(int X, int Justify, int Filler)
{
    TRulerTabInfo info;
    info.Position = X;
    info.Justify = Justify;
    info.Filler = Filler;
    info.HitRect = QRect(X - 3, FTabRect.top(), 8, 6);
    FTabInfos.push_back(info);
}

// Replaces the paragraph's stops by those in FTabInfos; an empty list sends a count of 0. The mask
// names the tab stops alone, so indents stay untouched. Positions must be sorted and a stop
// dragged out, at -1, already removed.
void TRichParaFormat::SendTabs()
{
    TREParaFormat f;
    f.dwMask = PFM_TABSTOPS;
    int count = 0;
    for (const TRulerTabInfo &info : FTabInfos) {
        if (count == MaxTabStops)
            break;
        f.rgxTabs[static_cast<size_t>(count++)] =
            static_cast<int32_t>(TabValue(Twips(info.Position - FTabRect.left()), info.Justify, info.Filler));
    }
    f.cTabCount = static_cast<int16_t>(count);
    FRichEdit->SetParaFormat(f);
}

void TRichParaFormat::mousePressEvent(QMouseEvent *Event)
{
    // A second button pressed during a drag is ignored, so the marker held stays the same until
    // release.
    if (!FRichEdit || FDownObj != doNone)
        return;
    // Brings the hit polygons, positions and tab list up to the current paragraph before the click
    // is tested against them.
    PaintBuffer();
    const QPoint pt(static_cast<int>(Event->position().x()) + FOffset,
                    static_cast<int>(Event->position().y()));
    auto inside = [&](const QPolygon &Rgn) {
        // The second test adds the corner points, which the fill rule may count as outside.
        return Rgn.containsPoint(pt, Qt::OddEvenFill) || Rgn.contains(pt);
    };
    if (inside(FRgnLeft)) {
        FDownObj = doLeft;
        FLinePos = FPosLeft;
    } else if (inside(FRgnFirst)) {
        FDownObj = doFirst;
        FLinePos = FPosFirst;
    } else if (inside(FRgnNext)) {
        FDownObj = doNext;
        FLinePos = FPosLeft;
    } else if (inside(FRgnRight)) {
        FDownObj = doRight;
        FLinePos = FPosRight;
    } else if (FTabRect.contains(pt)) {
        FTabIndex = -1;
        for (size_t i = 0; i < FTabInfos.size(); ++i)
            if (FTabInfos[i].HitRect.contains(pt)) {
                FTabIndex = static_cast<int>(i);
                break;
            }
        if (FTabIndex < 0) {
            // A paragraph holds at most 32 stops; a click on a full one adds none.
            if (FTabInfos.size() >= MaxTabStops)
                return;
            const int x = Snap(pt.x());
            // FTabIndex is -1 here, so the choice becomes the default for new stops, and the stop
            // added next already uses it. Dismissing the menu keeps the defaults, and the stop is
            // added with them.
            if (Event->button() == Qt::RightButton)
                ApplyMenuChoice(ExecTabMenu(x, FNewJustify, FNewFiller));
            AddTab(x, FNewJustify, FNewFiller);
            if (Event->button() == Qt::RightButton) {
                std::stable_sort(FTabInfos.begin(), FTabInfos.end(),
                                 [](const auto &a, const auto &b) { return a.Position < b.Position; });
                SendTabs();
                PaintBuffer();
                update();
                return;
            }
            // The new stop is grabbed at once, so the same press can drag it on. The edit receives
            // it on release.
            FTabIndex = static_cast<int>(FTabInfos.size()) - 1;
        } else if (Event->button() == Qt::RightButton) {
            const TRulerTabInfo &info = FTabInfos[static_cast<size_t>(FTabIndex)];
            // The menu runs its own event loop, and a repaint meanwhile rebuilds FTabInfos. The
            // reference info must therefore not be used after this call.
            const int choice = ExecTabMenu(info.Position, info.Justify, info.Filler);
            if (choice >= 0) {
                // ApplyMenuChoice changes a copy of FParaFormat, so the paragraph is read again
                // after the menu has closed.
                FParaFormat = FRichEdit->GetParaFormat();
                ApplyMenuChoice(choice);
            }
            FTabIndex = -1;
            return;
        } else if (Event->button() == Qt::MiddleButton) {
            TRulerTabInfo &info = FTabInfos[static_cast<size_t>(FTabIndex)];
            // Steps through left, centred, right and decimal, and from 3 back to 0. The change
            // reaches the edit with the release of the drag begun below.
            info.Justify = (info.Justify + 1) % 4;
        }
        FDownObj = doTabs;
        FLinePos = FTabInfos[static_cast<size_t>(FTabIndex)].Position;
    }
    // The widget keeps the mouse while the button is down, so no explicit grab is needed.
    if (FDownObj != doNone)
        StartGuide();
}

void TRichParaFormat::mouseMoveEvent(QMouseEvent *Event)
{
    if (FDownObj == doNone)
        return;
    const int mouseX = static_cast<int>(Event->position().x()) + FOffset;
    int pos = Snap(mouseX);
    const int halfInch = Ppi() / 2;
    const int scaleRight = FRulerRect.left() + FRulerRect.width();
    switch (FDownObj) {
    case doFirst:
    case doNext:
    case doLeft:
        // Keeps more than half an inch of text width. At 96 pixels per inch with the right marker
        // at 400, a position of 351 is taken, while 352 falls back to the last valid one.
        if (pos + halfInch >= FPosRight)
            pos = FLinePos;
        break;
    case doRight:
        // The snap marks all lie left of the scale's end, so without this case a right indent of
        // zero could not be reached by dragging.
        if (mouseX > scaleRight)
            pos = scaleRight;
        if (std::max(FPosFirst, FPosLeft) >= pos - halfInch)
            pos = FLinePos;
        break;
    default:
        break;
    }
    // A tab stop is handled even at an unchanged x, because moving up or down can take it out of
    // the strip or back in.
    if (pos == FLinePos && FDownObj != doTabs)
        return;
    switch (FDownObj) {
    case doFirst:
        FPosFirst = pos;
        break;
    case doNext:
        FPosLeft = pos;
        break;
    case doLeft:
        // Both markers move by the same distance, which keeps the first line's indent relative to
        // the rest. This must come before FPosLeft changes: with left 54, first 78 and pos 63,
        // first becomes 87.
        FPosFirst += pos - FPosLeft;
        FPosLeft = pos;
        break;
    case doRight:
        FPosRight = pos;
        break;
    case doTabs: {
        TRulerTabInfo &info = FTabInfos[static_cast<size_t>(FTabIndex)];
        const QPoint pt(mouseX, static_cast<int>(Event->position().y()));
        info.Position = FTabRect.contains(pt) ? pos : -1;
        info.HitRect = QRect(pos - 3, FTabRect.top(), 8, 6);
        break;
    }
    default:
        break;
    }
    FLinePos = pos;
    MoveGuide();
    PaintBuffer();
    update();
}

void TRichParaFormat::mouseReleaseEvent(QMouseEvent *Event)
{
    if (FDownObj == doNone)
        return;
    EndGuide();
    const int l = FRulerRect.left();
    TREParaFormat f;
    switch (FDownObj) {
    case doFirst:
        f.dwMask = PFM_STARTINDENT | PFM_OFFSET;
        f.dxStartIndent = Twips(FLinePos - l);
        // The following lines should stay where they are, so their offset is computed anew from
        // the moved start. With l = 6, FLinePos = 54 and FPosLeft = 30 at 96 pixels per inch, the
        // start is 720 and the offset 360 - 720 = -360.
        f.dxOffset = Twips(FPosLeft - l) - f.dxStartIndent;
        FRichEdit->SetParaFormat(f);
        break;
    case doNext:
        f.dwMask = PFM_OFFSET;
        f.dxOffset = Twips(FLinePos - FPosFirst);
        FRichEdit->SetParaFormat(f);
        break;
    case doLeft:
        f.dwMask = PFM_STARTINDENT | PFM_OFFSET;
        f.dxStartIndent = Twips(FPosFirst - l);
        f.dxOffset = Twips(FLinePos - l) - f.dxStartIndent;
        FRichEdit->SetParaFormat(f);
        break;
    case doRight:
        f.dwMask = PFM_RIGHTINDENT;
        // The distance from the marker to the ruler's right end, as the ruler is as wide as the
        // viewport.
        f.dxRightIndent = Twips(FRichEdit->viewport()->width() + l - FLinePos);
        FRichEdit->SetParaFormat(f);
        break;
    case doTabs: {
        const QPoint pt(static_cast<int>(Event->position().x()) + FOffset,
                        static_cast<int>(Event->position().y()));
        const int position = FTabInfos[static_cast<size_t>(FTabIndex)].Position;
        // A stop dropped outside the strip is removed, and so is one dropped on the pixel of
        // another stop, which leaves the other in place.
        bool keep = FTabRect.contains(pt) && position >= 0;
        for (size_t i = 0; keep && i < FTabInfos.size(); ++i)
            if (static_cast<int>(i) != FTabIndex && FTabInfos[i].Position == position)
                keep = false;
        if (!keep)
            FTabInfos.erase(FTabInfos.begin() + FTabIndex);
        std::stable_sort(FTabInfos.begin(), FTabInfos.end(),
                         [](const auto &a, const auto &b) { return a.Position < b.Position; });
        SendTabs();
        break;
    }
    default:
        break;
    }
    // The drag must be over before PaintBuffer runs, or it would show the dragged positions again
    // instead of reading what the edit now holds. FTabIndex no longer fits after the erasing and
    // sorting.
    FDownObj = doNone;
    FTabIndex = -1;
    PaintBuffer();
    update();
}

// The guide is created on the first drag and then reused. The viewport is its parent, so it lies
// over the text and uses the viewport's coordinates.
void TRichParaFormat::StartGuide()
{
    if (!FGuideLine)
        FGuideLine = new TGuideLine(FRichEdit->viewport());
    MoveGuide();
    FGuideLine->show();
    FGuideLine->raise();
}

void TRichParaFormat::MoveGuide()
{
    // Subtracting the ruler's left edge turns a buffer position into a viewport one: 54 with the
    // edge at 6 gives 48.
    if (FGuideLine)
        FGuideLine->setGeometry(FLinePos - FRulerRect.left(), 0, 1, FRichEdit->viewport()->height());
}

void TRichParaFormat::EndGuide()
{
    if (FGuideLine)
        FGuideLine->hide();
}

int TRichParaFormat::ExecTabMenu(int X, int Justify, int Filler)
{
    // The menu is built on first use and kept. Each group allows one checked item, and the filler
    // codes start at 10 so that a single number tells both the group and the entry.
    if (!FTabsPopup) {
        FTabsPopup = new QMenu(this);
        FTabsPopup->setObjectName(QStringLiteral("RichParaFormatTabPopup"));
        auto *justify = new QActionGroup(FTabsPopup);
        auto *filler = new QActionGroup(FTabsPopup);
        auto add = [&](QActionGroup *Group, const QString &Caption, int Choice) {
            QAction *a = FTabsPopup->addAction(Caption);
            a->setCheckable(true);
            a->setData(Choice);
            Group->addAction(a);
            return a;
        };
        FMITJLeft = add(justify, QStringLiteral("Tabstop &links"), 0);
        FMITJCenter = add(justify, QStringLiteral("Tabstop &zentriert"), 1);
        FMITJRight = add(justify, QStringLiteral("Tabstop &rechts"), 2);
        FMITJDecimal = add(justify, QStringLiteral("Tabstop &dezimal"), 3);
        FTabsPopup->addSeparator();
        FMITFNone = add(filler, QStringLiteral("Füllzeichen: &Keine"), 10);
        FMITFDotted = add(filler, QStringLiteral("Füllzeichen: &Punkte"), 11);
        FMITFDashed = add(filler, QStringLiteral("Füllzeichen: &Striche"), 12);
        FMITFUnderline = add(filler, QStringLiteral("Füllzeichen: L&inie"), 13);
        FMITFThickLine = add(filler, QStringLiteral("Füllzeichen: Di&cke Linie"), 14);
        FMITFDoubleLine = add(filler, QStringLiteral("Füllzeichen: D&oppelte Linie"), 15);
    }
    QAction *justifyItems[] = {FMITJLeft, FMITJCenter, FMITJRight, FMITJDecimal};
    QAction *fillerItems[] = {FMITFNone,      FMITFDotted,    FMITFDashed,
                              FMITFUnderline, FMITFThickLine, FMITFDoubleLine};
    justifyItems[std::clamp(Justify, 0, 3)]->setChecked(true);
    fillerItems[std::clamp(Filler, 0, 5)]->setChecked(true);
    // X is a buffer position, so the offset is taken off before mapping to the screen.
    const QAction *chosen = FTabsPopup->exec(mapToGlobal(QPoint(X - FOffset, FTabRect.bottom() + 1)));
    return chosen ? chosen->data().toInt() : -1;
}

void TRichParaFormat::ApplyMenuChoice(int Choice)
{
    if (Choice < 0 || !FRichEdit)
        return;
    // Without a grabbed stop the choice sets the justification or filler for stops added later,
    // and the paragraph is not touched.
    if (FTabIndex < 0) {
        if (Choice < 10)
            FNewJustify = static_cast<TTabJustify>(Choice);
        else
            FNewFiller = static_cast<TTabFiller>(Choice - 10);
        return;
    }
    // The grabbed stop gets the new justification or filler; its other bits stay.
    int index = 0;
    // Turns the index among the shown stops into one in rgxTabs. With stops left, tjLine, right
    // and FTabIndex 1, the middle one is passed over and index becomes 2.
    for (int i = 0, shown = 0; i < FParaFormat.cTabCount; ++i) {
        const auto value = static_cast<uint32_t>(FParaFormat.rgxTabs[static_cast<size_t>(i)]);
        if (TabJustify(value) == tjLine)
            continue;
        if (shown++ == FTabIndex) {
            index = i;
            break;
        }
    }
    auto value = static_cast<uint32_t>(FParaFormat.rgxTabs[static_cast<size_t>(index)]);
    value = Choice < 10 ? TabValue(TabTwips(value), Choice, TabFiller(value))
                        : TabValue(TabTwips(value), TabJustify(value), Choice - 10);
    // The copy carries the other stops along unchanged, since the edit is sent the whole list,
    // while the mask limits the change to tab stops.
    TREParaFormat f = FParaFormat;
    f.dwMask = PFM_TABSTOPS;
    f.rgxTabs[static_cast<size_t>(index)] = static_cast<int32_t>(value);
    FRichEdit->SetParaFormat(f);
    PaintBuffer();
    update();
}
