/*
 * Shows a strip of fixed-width columns and turns mouse input on it into selection and drag
 * reports. SetColCount and resizing go through UpdateScrollRange, and the scroll bar's value then
 * shifts both CellRect, used for painting, and ColumnAt, used for hit tests, so the two must stay
 * inverse to each other. A press stores the column in FDragFrom, and the release compares it with
 * the column under the pointer. Cell contents come from the OnDrawCell callback.
 */
#include "StripGrid.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <utility>

TStripGrid::TStripGrid(QWidget *Parent) : QAbstractScrollArea(Parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::StyledPanel);
    horizontalScrollBar()->setSingleStep(ColWidth);
}

void TStripGrid::SetRowCount(int Value)
{
    FRowCount = std::clamp(Value, 1, 2);
    viewport()->update();
}

void TStripGrid::SetColCount(int Value)
{
    FColCount = std::max(0, Value);
    // Columns added to an empty grid lift FCol from -1 to 0, so the first one becomes current
    // without OnSelectCell being called.
    FCol = FColCount == 0 ? -1 : std::clamp(FCol, 0, FColCount - 1);
    UpdateScrollRange();
    viewport()->update();
}

void TStripGrid::SetCol(int Value)
{
    FCol = FColCount == 0 ? -1 : std::clamp(Value, 0, FColCount - 1);
    // Scrolls by the least amount needed. With 200 visible pixels and the bar at 0, column 5 spans
    // 180 to 216, so the bar moves to 16.
    if (FCol >= 0) {
        QScrollBar *bar = horizontalScrollBar();
        const int left = FCol * ColWidth;
        if (left < bar->value())
            bar->setValue(left);
        else if (left + ColWidth > bar->value() + VisibleWidth())
            bar->setValue(left + ColWidth - VisibleWidth());
    }
    viewport()->update();
}

void TStripGrid::SetRowHeight(int Value)
{
    FRowHeight = std::max(1, Value);
    viewport()->update();
}

int TStripGrid::ScrollBarSize() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

int TStripGrid::VisibleWidth() const
{
    // The viewport gets its size only once the grid shows; the frame is known before.
    return std::max(0, width() - 2 * frameWidth());
}

bool TStripGrid::AllColumnsVisible() const
{
    return FColCount * ColWidth <= VisibleWidth();
}

QRect TStripGrid::CellRect(int Col, int Row) const
{
    return QRect(Col * ColWidth - horizontalScrollBar()->value(), Row * FRowHeight, ColWidth, FRowHeight);
}

int TStripGrid::ColumnAt(const QPoint &ViewportPos) const
{
    // A negative x has to go first: integer division rounds toward zero, so -5 / 36 would pass for
    // column 0.
    if (ViewportPos.x() < 0 || ViewportPos.y() < 0 || ViewportPos.y() >= FRowCount * FRowHeight)
        return -1;
    const int col = (ViewportPos.x() + horizontalScrollBar()->value()) / ColWidth;
    return col < FColCount ? col : -1;
}

void TStripGrid::UpdateScrollRange()
{
    QScrollBar *bar = horizontalScrollBar();
    bar->setPageStep(VisibleWidth());
    // Ten columns in 200 pixels give 0 to 160; when they all fit, the range is 0 to 0.
    bar->setRange(0, std::max(0, FColCount * ColWidth - VisibleWidth()));
}

void TStripGrid::paintEvent(QPaintEvent *)
{
    QPainter canvas(viewport());
    canvas.fillRect(viewport()->rect(), palette().base());
    const int first = std::max(0, horizontalScrollBar()->value() / ColWidth);
    for (int col = first; col < FColCount; ++col) {
        if (CellRect(col, 0).left() > viewport()->width())
            break;
        for (int row = 0; row < FRowCount; ++row)
            if (OnDrawCell)
                OnDrawCell(canvas, col, row, CellRect(col, row), col == FCol);
    }
}

void TStripGrid::mousePressEvent(QMouseEvent *Event)
{
    const int col = ColumnAt(Event->position().toPoint());
    if (Event->button() != Qt::LeftButton || col < 0)
        return;
    // Set even when the column is already current, so that the current column can be dragged too.
    FDragFrom = col;
    if (col != FCol) {
        SetCol(col);
        if (OnSelectCell)
            OnSelectCell(col);
    }
}

void TStripGrid::mouseReleaseEvent(QMouseEvent *Event)
{
    // Cleared before any test, so the release of another button also ends the drag, without a
    // drop.
    const int from = std::exchange(FDragFrom, -1);
    if (from < 0 || Event->button() != Qt::LeftButton)
        return;
    // A drop counts only over a column of this grid.
    const int to = ColumnAt(Event->position().toPoint());
    if (to >= 0 && to != from && OnDrop)
        OnDrop(from, to);
}

void TStripGrid::mouseDoubleClickEvent(QMouseEvent *Event)
{
    // QWidget's default would pass the event on to mousePressEvent. Without that, FDragFrom stays
    // -1 and the release after a double click reports no drop.
    if (Event->button() == Qt::LeftButton && ColumnAt(Event->position().toPoint()) >= 0 && OnDblClick)
        OnDblClick();
}

void TStripGrid::resizeEvent(QResizeEvent *Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    UpdateScrollRange();
}

void TStripGrid::scrollContentsBy(int, int)
{
    viewport()->update();
}

void TStripGrid::changeEvent(QEvent *Event)
{
    QAbstractScrollArea::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange)
        viewport()->update();
}
