#pragma once

// One row of colour swatches under an optional numbered header: one column per colour, one
// current column, columns moved by dragging their header. The owner paints the cells.

#include <QAbstractScrollArea>

#include <functional>

class TColorListGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int HeaderRow = 0;
    static constexpr int SwatchRow = 1;

    explicit TColorListGrid(QWidget *Parent = nullptr);

    int ColCount() const { return FColCount; }
    // Keeps the current column inside the new count.
    void SetColCount(int Value);
    // -1 without columns.
    int Col() const { return FCol; }
    // Makes the column current and scrolls it into view; reports nothing.
    void SetCol(int Value);
    bool ShowHeader() const { return FShowHeader; }
    void SetShowHeader(bool Value);
    int DefaultColWidth() const { return FDefaultColWidth; }
    void SetDefaultColWidth(int Value);

    int RowHeight(int Row) const;
    // The swatch row's height while every column fits (32 unless set).
    void SetSwatchHeight(int Value);
    // The header 16 pixels high, the swatches their height less the scroll bar when not every
    // column fits.
    void UpdateRowHeights();
    // In viewport coordinates.
    QRect CellRect(int Col, int Row) const;
    // -1 outside every column.
    int ColumnAt(const QPoint &ViewportPos) const;
    int RowAt(const QPoint &ViewportPos) const;
    bool AllColumnsVisible() const;
    // The width the columns have, also before the grid shows.
    int VisibleWidth() const;

    std::function<void(QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected)> OnDrawCell;
    // A column made current by the user.
    std::function<void(int Col)> OnSelectCell;
    // A header dragged from one column onto another.
    std::function<void(int FromIndex, int ToIndex)> OnColumnMoved;
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void scrollContentsBy(int Dx, int Dy) override;

private:
    void UpdateScrollRange();
    void PaintHeaderCell(QPainter &Canvas, int Col, const QRect &Rect);

    int FColCount = 0;
    int FCol = -1;
    bool FShowHeader = true;
    int FDefaultColWidth = 36;
    int FFullSwatchHeight = 32;
    int FSwatchHeight = 32;
    int FDragFrom = -1;
};
