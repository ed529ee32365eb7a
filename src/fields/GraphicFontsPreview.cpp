/*
 * Draws two previews of a graphic font: a grid of its characters within a rectangle, and a list
 * row with its first character and its name. Both pass their target box to DrawFitted, which
 * fetches the picture and scales it in proportion into the box.
 */
#include "GraphicFonts.h"

#include "GdiPStuffGeometry.h"
#include "MyGDIPOBJ.h"

#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace {

constexpr float Cell = 40.0f;
// The cell of 40 plus a gap of 4, the same as the margin before the first cell.
constexpr float CellStep = 44.0f;
constexpr float FirstCell = 4.0f;

void DrawFitted(TMyGraphics &Graphics, TGFCharInfo &Info, const TGPRectF &Box)
{
    // Held over the fetch, the size queries and the drawing, so no other thread using this lock
    // can change the cache in between.
    std::lock_guard lock(GraphicFontsLock());
    const std::shared_ptr<TGPImage> image = Info.CharImage();
    if (!image)
        return;
    const TGPRectF item{0.0f, 0.0f, Info.GetImgWidth(), Info.GetImgHeight()};
    Graphics.DrawImage(image.get(), FitGpRectFProportional(item, Box));
}

} // namespace

void TGraphicFont::DrawChars(TMyGraphics *Graphics, const TGPRectF &OutRect) const
{
    if (!Graphics)
        return;
    float x = OutRect.X + FirstCell;
    float y = OutRect.Y + FirstCell;
    const float right = OutRect.X + OutRect.Width;
    const float bottom = OutRect.Y + OutRect.Height;
    for (const auto &info : CharInfos) {
        // Characters without a picture take up no cell, so the grid has no holes for them.
        if (!info || !info->HasPicture())
            continue;
        DrawFitted(*Graphics, *info, TGPRectF{x, y, Cell, Cell});
        // The next cell would end at x + 44 + 40, which is the x + 84 tested here. In a rectangle
        // at 0 with width 100, x = 4 gives 88 and fits, x = 48 gives 132 and wraps, so there are
        // two columns. The first cell is drawn without a test, however small the rectangle.
        if (right < x + 2.0f * CellStep - FirstCell) {
            if (bottom < y + 2.0f * CellStep - FirstCell)
                return;
            x = OutRect.X + FirstCell;
            y += CellStep;
        } else {
            x += CellStep;
        }
    }
}

void TGraphicFont::DrawListItem(QPainter &Canvas, const QRect &OutRect, bool Selected) const
{
    const QPalette palette = QGuiApplication::palette();
    Canvas.fillRect(OutRect, palette.color(Selected ? QPalette::Highlight : QPalette::Base));
    const int side = OutRect.height();
    const QRect square(OutRect.left() + 2, OutRect.top() + 2, side - 4, side - 4);
    if (TGFCharInfo *first = GetFirstChar(); first && first->HasPicture() && Canvas.device()) {
        TMyGraphics graphics(Canvas.device(), false, true, &Canvas);
        DrawFitted(
            graphics, *first,
            TGPRectF{float(square.x()), float(square.y()), float(square.width()), float(square.height())});
    }
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(18);
    Canvas.save();
    Canvas.setFont(font);
    Canvas.setPen(palette.color(Selected ? QPalette::HighlightedText : QPalette::Text));
    // The text starts 5 pixels after the square's last pixel and ends 2 before the row's. For a
    // row at 0, 200 wide and 24 high, the square covers 2 to 21 and the text 26 to 197.
    const QRect text(square.right() + 1 + 2 + 2, OutRect.top() + 2, OutRect.right() - square.right() - 6,
                     OutRect.height() - 4);
    Canvas.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, FFilename);
    Canvas.restore();
}
