/*
 * Draws one row of structures through an item delegate and reports the column the user picks.
 * FStructures runs parallel to the table's columns: SetColCount sizes both, SetCellObject fills a
 * slot, and PaintCell reads it back when the delegate asks for a cell. FSetting marks changes made
 * by the program, so that the handler of the current cell stays silent during them. The structures
 * are held as plain pointers that are not deleted here, so they must outlive their display.
 */
#include "StructureGrid.h"

#include "EditorGuards.h"
#include "GdiPStuff.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>

namespace {

constexpr int CellSize = 40;

} // namespace

// Passes the cell's column, rectangle and selection state to the grid, which holds the structures.
// The grid is its parent and deletes it.
class TStructureCellDelegate : public QStyledItemDelegate
{
public:
    explicit TStructureCellDelegate(TStructureGrid *Grid) : QStyledItemDelegate(Grid), FGrid(Grid) {}

    void paint(QPainter *Painter, const QStyleOptionViewItem &Option, const QModelIndex &Index) const override
    {
        FGrid->PaintCell(*Painter, Index.column(), Option.rect, Option.state & QStyle::State_Selected);
    }

private:
    TStructureGrid *FGrid;
};

TStructureGrid::TStructureGrid(QWidget *Parent) : QTableWidget(Parent)
{
    setRowCount(1);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setMinimumSectionSize(CellSize);
    horizontalHeader()->setDefaultSectionSize(CellSize);
    verticalHeader()->setDefaultSectionSize(CellSize);
    setRowHeight(0, CellSize);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Per-item scrolling makes the bar's value a column index, which SelectColumn relies on.
    setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(false);
    setItemDelegate(new TStructureCellDelegate(this));
    // The signal also fires for changes made in code, hence the test of FSetting; the column is -1
    // when no cell is current any more.
    connect(this, &QTableWidget::currentCellChanged, this, [this](int, int Col) {
        if (!FSetting && Col >= 0 && OnSelectCell)
            OnSelectCell(Col);
    });
}

void TStructureGrid::SetVisible(bool Visible)
{
    setVisible(Visible);
}

void TStructureGrid::SetColCount(int32_t Count)
{
    const TFlagScope guard(FSetting);
    // The slots start as nullptr, and PaintCell leaves such a cell white until SetCellObject fills
    // it.
    FStructures.assign(static_cast<size_t>(std::max(0, Count)), nullptr);
    setColumnCount(Count);
    for (int col = 0; col < Count; ++col)
        setColumnWidth(col, CellSize);
}

void TStructureGrid::SetCellObject(int32_t Col, int32_t Row, TStruktur *Struktur)
{
    if (Row != 0 || Col < 0 || Col >= static_cast<int32_t>(FStructures.size()))
        return;
    FStructures[static_cast<size_t>(Col)] = Struktur;
    viewport()->update();
}

TStruktur *TStructureGrid::Structure(int Col) const
{
    return Col >= 0 && Col < static_cast<int>(FStructures.size()) ? FStructures[static_cast<size_t>(Col)]
                                                                  : nullptr;
}

int TStructureGrid::FindColumn(const TStruktur *Struktur) const
{
    // The first match wins if a structure stands in several columns; nullptr finds the first empty
    // slot.
    for (size_t i = 0; i < FStructures.size(); ++i)
        if (FStructures[i] == Struktur)
            return static_cast<int>(i);
    return -1;
}

void TStructureGrid::SelectColumn(int Col)
{
    const TFlagScope guard(FSetting);
    if (Col < 0 || Col >= columnCount())
        return;
    setCurrentCell(0, Col);
    horizontalScrollBar()->setValue(Col);
}

void TStructureGrid::PaintCell(QPainter &Canvas, int Col, const QRect &Rect, bool Selected) const
{
    Canvas.save();
    Canvas.fillRect(Rect, Qt::white);
    const QRect inner = Rect.adjusted(2, 2, -2, -2);
    if (TStruktur *structure = Structure(Col)) {
        // The block ends the life of this wrapper around Canvas before the selection frame is
        // drawn with the same painter.
        TMyGraphics graphics(Canvas.device(), false, true, &Canvas);
        structure->Draw(&graphics, TGPRectF{float(inner.x()), float(inner.y()), float(inner.width()),
                                            float(inner.height())});
    }
    if (Selected) {
        Canvas.setPen(QPen(palette().highlight().color(), 3));
        Canvas.setBrush(Qt::NoBrush);
        Canvas.drawRect(inner.adjusted(-1, -1, 1, 1));
    }
    Canvas.restore();
}
