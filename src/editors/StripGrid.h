#pragma once

// A strip of equal 36-pixel columns in one or two rows under a horizontal scroll bar: one
// column is current, and a column dragged onto another reports the two. The owner paints the
// cells and sets the row height.

#include <QAbstractScrollArea>

#include <functional>

class TStripGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int ColWidth = 36;

    explicit TStripGrid(QWidget *Parent = nullptr);

    int RowCount() const { return FRowCount; }
    // 1 or 2.
    void SetRowCount(int Value);
    int ColCount() const { return FColCount; }
    // Keeps the current column inside the new count; -1 without columns.
    void SetColCount(int Value);
    int Col() const { return FCol; }
    // Makes the column current and scrolls it into view; reports nothing.
    void SetCol(int Value);
    int RowHeight() const { return FRowHeight; }
    void SetRowHeight(int Value);

    // The height of the platform's horizontal scroll bar.
    int ScrollBarSize() const;
    bool AllColumnsVisible() const;
    // The width the columns have, also before the grid shows.
    int VisibleWidth() const;
    // In viewport coordinates.
    QRect CellRect(int Col, int Row) const;
    // -1 outside every column.
    int ColumnAt(const QPoint &ViewportPos) const;

    std::function<void(QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected)> OnDrawCell;
    // A column made current by the user.
    std::function<void(int Col)> OnSelectCell;
    // The column pressed was dropped on another one.
    std::function<void(int FromCol, int ToCol)> OnDrop;
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void mouseDoubleClickEvent(QMouseEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void scrollContentsBy(int Dx, int Dy) override;
    void changeEvent(QEvent *Event) override;

private:
    void UpdateScrollRange();

    int FRowCount = 1;
    int FColCount = 0;
    int FCol = -1;
    int FRowHeight = 40;
    int FDragFrom = -1;
};
