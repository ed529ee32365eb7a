#pragma once

#include "ControlHelpers.h"

#include <QTableWidget>

#include <functional>
#include <vector>

class TBitmapGrid;

using TDrawBmpCellEvent = std::function<void(TBitmapGrid *Sender, int ACol, int ARow, int Data,
                                             QPainter &Canvas, const QRect &OutRect, TGridDrawState State)>;
using TSelectBmpCellEvent = std::function<void(TBitmapGrid *Sender, int ACol, int ARow, int Data)>;

// Grid of square cells, each bound to an integer value and drawn by the owner, one selected.
class TBitmapGrid : public QTableWidget
{
    Q_OBJECT

public:
    explicit TBitmapGrid(QWidget *Parent = nullptr);

    int ColCount() const { return columnCount(); }
    void SetColCount(int V);
    // As many columns as whole cells of the default width fit beside the vertical scroll bar.
    void SetColCountToWidth();
    int RowCount() const { return rowCount(); }
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int I);
    int NoValue() const { return FNoValue; }
    void SetNoValue(int V) { FNoValue = V; }
    int Value() const;
    void SetValue(int V);
    // -1 outside the grid or past the last value.
    int Data(int Col, int Row) const;
    void SetData(int Col, int Row, int V);
    int Count() const { return int(FData.size()); }
    void Add(int V);
    void Fill(const std::vector<int> &Values);
    void Clear();
    QRect CellRect(int ACol, int ARow) const { return visualRect(model()->index(ARow, ACol)); }
    // The cell under (X, Y), in the same coordinates as CellRect; -1 and -1 where there is none.
    void MouseToCell(int X, int Y, int &ACol, int &ARow) const;
    // Paints cell (ACol, ARow) as the grid does.
    void PaintCell(QPainter &Canvas, int ACol, int ARow, QRect R, bool Selected);

    TDrawBmpCellEvent OnDrawCell;
    TSelectBmpCellEvent OnSelectCell;
    std::function<void()> OnTopLeftChanged;
    std::function<void()> OnClick;

protected:
    void keyPressEvent(QKeyEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void scrollContentsBy(int Dx, int Dy) override;

private:
    void UpdateRows();
    // Refuses cells past the last value; fires OnSelectCell unless set by code.
    bool SelectCell(int ACol, int ARow);

    std::vector<int> FData;
    int FItemIndex = -1;
    bool FNotClicked = false;
    int FNoValue = -1;
};
