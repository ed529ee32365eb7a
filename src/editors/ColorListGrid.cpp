#include "ColorListGrid.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace {

constexpr int HeaderHeight = 16;

} // namespace

TColorListGrid::TColorListGrid(QWidget *Parent) : QAbstractScrollArea(Parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::StyledPanel);
    horizontalScrollBar()->setSingleStep(FDefaultColWidth);
}

void TColorListGrid::SetColCount(int Value)
{
    FColCount = std::max(0, Value);
    if (FColCount == 0)
        FCol = -1;
    else
        FCol = std::clamp(FCol, 0, FColCount - 1);
    UpdateScrollRange();
    viewport()->update();
}

void TColorListGrid::SetCol(int Value)
{
    FCol = FColCount == 0 ? -1 : std::clamp(Value, 0, FColCount - 1);
    if (FCol >= 0) {
        QScrollBar *bar = horizontalScrollBar();
        const int left = FCol * FDefaultColWidth;
        if (left < bar->value())
            bar->setValue(left);
        else if (left + FDefaultColWidth > bar->value() + VisibleWidth())
            bar->setValue(left + FDefaultColWidth - VisibleWidth());
    }
    viewport()->update();
}

void TColorListGrid::SetShowHeader(bool Value)
{
    FShowHeader = Value;
    viewport()->update();
}

void TColorListGrid::SetDefaultColWidth(int Value)
{
    FDefaultColWidth = std::max(1, Value);
    horizontalScrollBar()->setSingleStep(FDefaultColWidth);
    UpdateScrollRange();
}

void TColorListGrid::SetSwatchHeight(int Value)
{
    FFullSwatchHeight = std::max(1, Value);
    UpdateRowHeights();
}

int TColorListGrid::RowHeight(int Row) const
{
    if (Row == HeaderRow)
        return FShowHeader ? HeaderHeight : 0;
    return FSwatchHeight;
}

int TColorListGrid::VisibleWidth() const
{
    // The viewport gets its size only once the grid shows; the frame is known before.
    return std::max(0, width() - 2 * frameWidth());
}

bool TColorListGrid::AllColumnsVisible() const
{
    return FColCount * FDefaultColWidth <= VisibleWidth();
}

void TColorListGrid::UpdateRowHeights()
{
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    FSwatchHeight = AllColumnsVisible() ? FFullSwatchHeight : FFullSwatchHeight - bar;
    UpdateScrollRange();
    viewport()->update();
}

QRect TColorListGrid::CellRect(int Col, int Row) const
{
    const int x = Col * FDefaultColWidth - horizontalScrollBar()->value();
    const int y = Row == HeaderRow ? 0 : RowHeight(HeaderRow);
    return QRect(x, y, FDefaultColWidth, RowHeight(Row));
}

int TColorListGrid::ColumnAt(const QPoint &ViewportPos) const
{
    if (ViewportPos.x() < 0)
        return -1;
    const int col = (ViewportPos.x() + horizontalScrollBar()->value()) / FDefaultColWidth;
    return col < FColCount ? col : -1;
}

int TColorListGrid::RowAt(const QPoint &ViewportPos) const
{
    if (ViewportPos.y() < RowHeight(HeaderRow))
        return HeaderRow;
    return ViewportPos.y() < RowHeight(HeaderRow) + RowHeight(SwatchRow) ? SwatchRow : -1;
}

void TColorListGrid::UpdateScrollRange()
{
    QScrollBar *bar = horizontalScrollBar();
    bar->setPageStep(VisibleWidth());
    bar->setRange(0, std::max(0, FColCount * FDefaultColWidth - VisibleWidth()));
}

void TColorListGrid::PaintHeaderCell(QPainter &Canvas, int Col, const QRect &Rect)
{
    Canvas.fillRect(Rect, palette().button());
    // A raised inner edge.
    Canvas.setPen(palette().light().color());
    Canvas.drawLine(Rect.topLeft(), Rect.topRight());
    Canvas.drawLine(Rect.topLeft(), Rect.bottomLeft());
    Canvas.setPen(palette().dark().color());
    Canvas.drawLine(Rect.bottomLeft(), Rect.bottomRight());
    Canvas.drawLine(Rect.topRight(), Rect.bottomRight());
    Canvas.setPen(palette().buttonText().color());
    Canvas.drawText(Rect, Qt::AlignCenter | Qt::TextSingleLine, QStringLiteral("%1.").arg(Col + 1));
}

void TColorListGrid::paintEvent(QPaintEvent *)
{
    QPainter canvas(viewport());
    canvas.fillRect(viewport()->rect(), palette().base());
    const int first = std::max(0, horizontalScrollBar()->value() / FDefaultColWidth);
    for (int col = first; col < FColCount; ++col) {
        const QRect header = CellRect(col, HeaderRow);
        if (header.left() > viewport()->width())
            break;
        if (FShowHeader) {
            if (OnDrawCell)
                OnDrawCell(canvas, col, HeaderRow, header, col == FCol);
            else
                PaintHeaderCell(canvas, col, header);
        }
        if (OnDrawCell)
            OnDrawCell(canvas, col, SwatchRow, CellRect(col, SwatchRow), col == FCol);
    }
}

void TColorListGrid::mousePressEvent(QMouseEvent *Event)
{
    const int col = ColumnAt(Event->position().toPoint());
    if (Event->button() != Qt::LeftButton || col < 0)
        return;
    if (RowAt(Event->position().toPoint()) == HeaderRow && FShowHeader) {
        FDragFrom = col;
        return;
    }
    if (col != FCol) {
        SetCol(col);
        if (OnSelectCell)
            OnSelectCell(col);
    }
}

void TColorListGrid::mouseReleaseEvent(QMouseEvent *Event)
{
    const int from = FDragFrom;
    FDragFrom = -1;
    if (from < 0 || Event->button() != Qt::LeftButton)
        return;
    int to = ColumnAt(Event->position().toPoint());
    if (to < 0)
        to = Event->position().x() < 0 ? 0 : FColCount - 1;
    if (to != from && OnColumnMoved)
        OnColumnMoved(from, to);
}

void TColorListGrid::mouseDoubleClickEvent(QMouseEvent *Event)
{
    if (RowAt(Event->position().toPoint()) == SwatchRow && ColumnAt(Event->position().toPoint()) >= 0 &&
        OnDblClick)
        OnDblClick();
}

void TColorListGrid::resizeEvent(QResizeEvent *Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    UpdateScrollRange();
}

void TColorListGrid::scrollContentsBy(int, int)
{
    viewport()->update();
}
