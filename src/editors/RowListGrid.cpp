/*
 * Draws a fixed header and equally high data rows in a scrolling viewport, with the cells filled
 * in by the owner's OnDrawCell. CellRect() and RowAt() hold the geometry and convert in opposite
 * directions, so a change to one needs the same change in the other. Keyboard and mouse selection
 * run through UserSelect() to SetRow() and then report to the owner. A drag lives in FDragFrom and
 * FDropRow between press and release, and its result is only reported, since the grid holds no
 * records.
 */
#include "RowListGrid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

TRowListGrid::TRowListGrid(QWidget *Parent) : QAbstractScrollArea(Parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Base);
    verticalScrollBar()->setSingleStep(1);
    SetColCount(1);
}

// The count includes the header, so it never falls below 1, and the selection is 0 only without
// data rows. Otherwise it is pulled into range without a report: row 5 becomes 3 when the count
// drops to 4, and 0 becomes 1 when the first data rows arrive.
void TRowListGrid::SetRowCount(int Value)
{
    FRowCount = std::max(1, Value);
    if (FRowCount == 1)
        FRow = 0;
    else
        FRow = std::clamp(FRow, 1, FRowCount - 1);
    UpdateScrollRange();
    viewport()->update();
}

void TRowListGrid::SetColCount(int Value)
{
    // Columns that already exist keep their widths; only added ones take the default.
    FColWidths.resize(static_cast<size_t>(std::max(1, Value)), FDefaultColWidth);
    viewport()->update();
}

int TRowListGrid::ColWidth(int Col) const
{
    return Col >= 0 && Col < ColCount() ? FColWidths[static_cast<size_t>(Col)] : 0;
}

void TRowListGrid::SetColWidth(int Col, int Width)
{
    if (Col >= 0 && Col < ColCount())
        FColWidths[static_cast<size_t>(Col)] = std::max(0, Width);
    viewport()->update();
}

void TRowListGrid::SetDefaultColWidth(int Width)
{
    FDefaultColWidth = Width;
    std::fill(FColWidths.begin(), FColWidths.end(), Width);
    viewport()->update();
}

void TRowListGrid::SetHeaderHeight(int Value)
{
    FHeaderHeight = std::max(1, Value);
    UpdateScrollRange();
    viewport()->update();
}

void TRowListGrid::SetDataRowHeight(int Value)
{
    // RowAt() divides by this height, so it must stay at least 1.
    FRowHeight = std::max(1, Value);
    UpdateScrollRange();
    viewport()->update();
}

void TRowListGrid::SetRow(int Value)
{
    if (FRowCount <= 1)
        return;
    FRow = std::clamp(Value, 1, FRowCount - 1);
    ScrollIntoView(FRow);
    viewport()->update();
}

QRect TRowListGrid::CellRect(int Col, int Row) const
{
    if (Col < 0 || Col >= ColCount() || Row < 0 || Row >= FRowCount)
        return {};
    int x = 0;
    for (int c = 0; c < Col; ++c)
        x += FColWidths[static_cast<size_t>(c)];
    if (Row == 0)
        return QRect(x, 0, ColWidth(Col), FHeaderHeight);
    // The scroll value is in pixels, not rows. With a header of 21, rows of 24 and a scroll value
    // of 24, row 3 starts at 21 + 48 - 24 = 45.
    const int y = FHeaderHeight + (Row - 1) * FRowHeight - verticalScrollBar()->value();
    return QRect(x, y, ColWidth(Col), FRowHeight);
}

int TRowListGrid::RowAt(const QPoint &ViewportPos) const
{
    if (ViewportPos.y() < 0)
        return -1;
    if (ViewportPos.y() < FHeaderHeight)
        return 0;
    const int row = (ViewportPos.y() - FHeaderHeight + verticalScrollBar()->value()) / FRowHeight + 1;
    return row < FRowCount ? row : -1;
}

void TRowListGrid::paintEvent(QPaintEvent *)
{
    QPainter canvas(viewport());
    canvas.fillRect(viewport()->rect(), palette().base());
    for (int row = 1; row < FRowCount; ++row) {
        const QRect first = CellRect(0, row);
        if (first.bottom() < FHeaderHeight || first.top() > viewport()->height())
            continue;
        for (int col = 0; col < ColCount(); ++col) {
            const QRect r = CellRect(col, row);
            canvas.save();
            // The clip keeps a row that is half scrolled out from painting its content over the
            // header.
            canvas.setClipRect(
                r.intersected(QRect(0, FHeaderHeight, viewport()->width(), viewport()->height())));
            if (OnDrawCell)
                OnDrawCell(canvas, col, row, r, row == FRow);
            canvas.restore();
            canvas.setPen(palette().mid().color());
            canvas.drawLine(r.topRight(), r.bottomRight());
            canvas.drawLine(r.bottomLeft(), r.bottomRight());
        }
    }
    for (int col = 0; col < ColCount(); ++col) {
        const QRect r = CellRect(col, 0);
        canvas.save();
        canvas.setClipRect(r);
        if (OnDrawCell)
            OnDrawCell(canvas, col, 0, r, false);
        canvas.restore();
        canvas.setPen(palette().mid().color());
        canvas.drawLine(r.topRight(), r.bottomRight());
        canvas.drawLine(r.bottomLeft(), r.bottomRight());
    }
    if (FDragFrom > 0 && FDropRow > 0 && FDropRow != FDragFrom) {
        const QRect r = CellRect(0, FDropRow);
        // The marker stands on the side where the row will land: below the target when dragging
        // down, above it when dragging up.
        const int y = FDropRow > FDragFrom ? r.bottom() : r.top();
        canvas.setPen(QPen(palette().highlight().color(), 2));
        canvas.drawLine(0, y, viewport()->width(), y);
    }
}

void TRowListGrid::UserSelect(int Row)
{
    // Rejected rather than clamped, so Up on the first row or End without data rows reports
    // nothing.
    if (Row <= 0 || Row >= FRowCount)
        return;
    SetRow(Row);
    if (OnSelectCell)
        OnSelectCell(Row);
}

void TRowListGrid::mousePressEvent(QMouseEvent *Event)
{
    setFocus();
    if (Event->button() != Qt::LeftButton)
        return;
    const int row = RowAt(Event->position().toPoint());
    if (row <= 0)
        return;
    UserSelect(row);
    FDragFrom = row;
    FDropRow = row;
}

void TRowListGrid::mouseMoveEvent(QMouseEvent *Event)
{
    if (FDragFrom <= 0)
        return;
    const int row = RowAt(Event->position().toPoint());
    if (row > 0 && row != FDropRow) {
        FDropRow = row;
        viewport()->update();
    }
}

void TRowListGrid::mouseReleaseEvent(QMouseEvent *Event)
{
    const int from = FDragFrom;
    // The drag ends before any early return and before the callback, whichever button was
    // released.
    FDragFrom = -1;
    FDropRow = -1;
    viewport()->update();
    if (from <= 0 || Event->button() != Qt::LeftButton)
        return;
    // The target comes from the release position, not from FDropRow, so letting go outside the
    // data rows cancels the move.
    const int to = RowAt(Event->position().toPoint());
    if (to <= 0 || to == from)
        return;
    // The selection follows the dragged record before the owner is told; OnSelectCell is not
    // called for it.
    FRow = to;
    if (OnRowMoved)
        OnRowMoved(from, to);
    viewport()->update();
}

void TRowListGrid::keyPressEvent(QKeyEvent *Event)
{
    switch (Event->key()) {
    case Qt::Key_Up:
        UserSelect(FRow - 1);
        break;
    case Qt::Key_Down:
        UserSelect(FRow + 1);
        break;
    case Qt::Key_Home:
        UserSelect(1);
        break;
    case Qt::Key_End:
        UserSelect(FRowCount - 1);
        break;
    default:
        QAbstractScrollArea::keyPressEvent(Event);
    }
}

void TRowListGrid::resizeEvent(QResizeEvent *Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    UpdateScrollRange();
}

void TRowListGrid::scrollContentsBy(int, int)
{
    // A full repaint instead of shifting pixels, because the header must stay in place.
    viewport()->update();
}

void TRowListGrid::UpdateScrollRange()
{
    // Only data rows scroll. Nine of them at 24 pixels make 216; with 120 visible below the header
    // the range ends at 96.
    const int content = (FRowCount - 1) * FRowHeight;
    const int visible = std::max(0, viewport()->height() - FHeaderHeight);
    verticalScrollBar()->setRange(0, std::max(0, content - visible));
    verticalScrollBar()->setPageStep(std::max(1, visible));
    verticalScrollBar()->setSingleStep(FRowHeight);
}

void TRowListGrid::ScrollIntoView(int Row)
{
    if (Row <= 0)
        return;
    // Moves by the least distance that shows the whole row. With 120 pixels visible from 0, row 8
    // covers 168 to 192, so the bar goes to 72.
    const int top = (Row - 1) * FRowHeight;
    const int visible = std::max(0, viewport()->height() - FHeaderHeight);
    QScrollBar *bar = verticalScrollBar();
    if (top < bar->value())
        bar->setValue(top);
    else if (top + FRowHeight > bar->value() + visible)
        bar->setValue(top + FRowHeight - visible);
}
