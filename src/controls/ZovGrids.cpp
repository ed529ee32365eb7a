/*
 * Shows a flat list of integers as a grid, filled row by row: the value at column c and row r has
 * index c + r * ColCount, and FItemIndex marks the chosen one by that index. Painting goes from
 * the delegate through PaintCell to the owner's OnDrawCell. Clicks, keys and SetItemIndex choose a
 * cell through SelectCell, which refuses cells without a value. Qt's current cell is moved along
 * with the choice, so that keyboard steps start from there.
 */
#include "ZovGrids.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

class TCellDelegate : public QStyledItemDelegate
{
public:
    explicit TCellDelegate(TBitmapGrid *Grid) : QStyledItemDelegate(Grid), FGrid(Grid) {}
    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        // The owner's handler may change pen, brush or clip; restoring the painter keeps that out
        // of the next cell.
        Painter->save();
        FGrid->PaintCell(*Painter, Index.column(), Index.row(), Option.rect,
                         Index.row() * FGrid->ColCount() + Index.column() == FGrid->ItemIndex());
        Painter->restore();
    }

private:
    TBitmapGrid *FGrid;
};

} // namespace

TBitmapGrid::TBitmapGrid(QWidget *Parent) : QTableWidget(1, 5, Parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setDefaultSectionSize(40);
    verticalHeader()->setDefaultSectionSize(40);
    setShowGrid(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Qt's own selection stays unused: the chosen cell is marked by PaintCell from FItemIndex.
    setSelectionMode(QAbstractItemView::NoSelection);
    // Tab goes on to the next control: stepping through the cells would choose each value on the
    // way; the arrow keys move within the grid.
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new TCellDelegate(this));
}

void TBitmapGrid::SetColCount(int V)
{
    setColumnCount(V);
    UpdateRows();
}

void TBitmapGrid::SetColCountToWidth()
{
    // Room for the bar is kept whenever it may appear, not only while it shows. With 217 pixels, a
    // bar of 17 and cells of 40 this gives 200 / 40 = 5 columns.
    const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                        ? 0
                        : style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int cell = std::max(1, horizontalHeader()->defaultSectionSize());
    SetColCount(std::max(1, (contentsRect().width() - bar) / cell));
}

void TBitmapGrid::UpdateRows()
{
    const int cols = std::max(columnCount(), 1);
    // Rounds up: 11 values in 5 columns take 2 + 1 = 3 rows, 10 values take 2, and an empty list
    // keeps one row.
    setRowCount(std::max(1, int(FData.size()) / cols + (int(FData.size()) % cols ? 1 : 0)));
}

int TBitmapGrid::Value() const
{
    // Fill and Clear leave FItemIndex alone, so it may lie past the end of a shorter list; that
    // reads as FNoValue.
    return FItemIndex >= 0 && FItemIndex < Count() ? FData[FItemIndex] : FNoValue;
}

void TBitmapGrid::SetValue(int V)
{
    if (V == FNoValue) {
        SetItemIndex(-1);
        return;
    }
    // Of equal values the first is chosen; a value not in the list removes the choice, as FNoValue
    // does.
    const auto it = std::find(FData.begin(), FData.end(), V);
    SetItemIndex(it == FData.end() ? -1 : int(it - FData.begin()));
}

void TBitmapGrid::SetItemIndex(int I)
{
    if (I == FItemIndex)
        return;
    if (I < 0) {
        FItemIndex = I;
        viewport()->update();
        return;
    }
    // Silences OnSelectCell during the change. With 5 columns, index 7 becomes column 2, row 1; an
    // index past the last value is refused and the old choice stays.
    FNotClicked = true;
    if (SelectCell(I % ColCount(), I / ColCount()))
        setCurrentCell(I / ColCount(), I % ColCount(), QItemSelectionModel::NoUpdate);
    FNotClicked = false;
    viewport()->update();
}

int TBitmapGrid::Data(int Col, int Row) const
{
    if (Col < 0 || Row < 0 || Col >= ColCount() || Row >= RowCount())
        return -1;
    const int i = Col + Row * ColCount();
    return i < Count() ? FData[i] : -1;
}

void TBitmapGrid::SetData(int Col, int Row, int V)
{
    // Data gives -1 both for a missing cell and for a stored -1, so the position itself is checked
    // before giving up.
    if (Data(Col, Row) == -1 &&
        !(Col >= 0 && Row >= 0 && Col < ColCount() && Col + Row * ColCount() < Count()))
        return;
    FData[Col + Row * ColCount()] = V;
    viewport()->update();
}

void TBitmapGrid::Add(int V)
{
    FData.push_back(V);
    UpdateRows();
}

void TBitmapGrid::Fill(const std::vector<int> &Values)
{
    FData = Values;
    UpdateRows();
    viewport()->update();
}

void TBitmapGrid::MouseToCell(int X, int Y, int &ACol, int &ARow) const
{
    const QModelIndex cell = indexAt(QPoint(X, Y));
    ACol = cell.isValid() ? cell.column() : -1;
    ARow = cell.isValid() ? cell.row() : -1;
}

void TBitmapGrid::Clear()
{
    FData.clear();
    setRowCount(1);
}

bool TBitmapGrid::SelectCell(int ACol, int ARow)
{
    const int index = ACol + ARow * ColCount();
    if (index < 0 || index >= Count())
        return false;
    // Set before the handler runs, so that it already reads the new ItemIndex. Choosing the same
    // cell again is reported again.
    FItemIndex = index;
    if (!FNotClicked && OnSelectCell)
        OnSelectCell(this, ACol, ARow, FData[index]);
    viewport()->update();
    return true;
}

void TBitmapGrid::PaintCell(QPainter &Canvas, int ACol, int ARow, QRect R, bool Selected)
{
    if (!OnDrawCell)
        return;
    if (FItemIndex >= 0) {
        Canvas.fillRect(R, Qt::white);
        R.adjust(2, 2, -2, -2);
        if (Selected) {
            Canvas.setPen(QPen(Qt::red, 1));
            Canvas.drawRect(R.adjusted(0, 0, -1, -1));
        }
        // With or without a choice the handler gets the cell less 4 pixels on each side, so
        // pictures don't shift when the first cell is chosen.
        R.adjust(2, 2, -2, -2);
    } else {
        R.adjust(4, 4, -4, -4);
    }
    TGridDrawState state;
    if (Selected)
        state.Include(gdSelected);
    OnDrawCell(this, ACol, ARow, Data(ACol, ARow), Canvas, R, state);
}

void TBitmapGrid::keyPressEvent(QKeyEvent *Event)
{
    const bool ctrl = Event->modifiers() & Qt::ControlModifier;
    // Left and Right run through the list and wrap at its ends: with 12 values, Right on index 11
    // goes to 0, and Left on 0 or with no choice goes to 11.
    if ((Event->key() == Qt::Key_Left || Event->key() == Qt::Key_Right) && !ctrl && Count() > 0) {
        int next;
        if (Event->key() == Qt::Key_Left)
            next = FItemIndex < 1 ? Count() - 1 : FItemIndex - 1;
        else
            next = FItemIndex + 1 >= Count() ? 0 : FItemIndex + 1;
        // SetItemIndex is silent, so the key press is reported here.
        SetItemIndex(next);
        if (OnSelectCell)
            OnSelectCell(this, next % ColCount(), next / ColCount(), FData[next]);
        return;
    }
    // Other keys let Qt move the current cell first; if it lands past the last value, SelectCell
    // refuses and the current cell is put back.
    const int before = currentIndex().isValid() ? currentRow() * ColCount() + currentColumn() : -1;
    QTableWidget::keyPressEvent(Event);
    const int after = currentIndex().isValid() ? currentRow() * ColCount() + currentColumn() : -1;
    if (after != before && !SelectCell(currentColumn(), currentRow()) && before >= 0)
        setCurrentCell(before / ColCount(), before % ColCount(), QItemSelectionModel::NoUpdate);
}

void TBitmapGrid::mousePressEvent(QMouseEvent *Event)
{
    const QModelIndex cell = indexAt(Event->position().toPoint());
    // A click past the last value does nothing; otherwise OnSelectCell comes before OnClick.
    if (!cell.isValid() || !SelectCell(cell.column(), cell.row()))
        return;
    setCurrentCell(cell.row(), cell.column(), QItemSelectionModel::NoUpdate);
    if (OnClick)
        OnClick();
}

void TBitmapGrid::scrollContentsBy(int Dx, int Dy)
{
    // Scrolls first, so that the handler gets the new positions from CellRect.
    QTableWidget::scrollContentsBy(Dx, Dy);
    if (OnTopLeftChanged)
        OnTopLeftChanged();
}
