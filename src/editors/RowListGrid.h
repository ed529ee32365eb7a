#pragma once

// A list of records shown as rows under a header row: row 0 is the header, row r > 0 shows
// record r - 1. Whole rows are selected; a row dragged onto another is reported so that the
// owner moves the record in its list and repaints. The owner paints every cell.

#include <QAbstractScrollArea>

#include <functional>
#include <vector>

class TRowListGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TRowListGrid(QWidget *Parent = nullptr);

    // The header row included.
    int RowCount() const { return FRowCount; }
    void SetRowCount(int Value);
    int ColCount() const { return static_cast<int>(FColWidths.size()); }
    void SetColCount(int Value);
    int ColWidth(int Col) const;
    void SetColWidth(int Col, int Width);
    void SetDefaultColWidth(int Width);
    int HeaderHeight() const { return FHeaderHeight; }
    void SetHeaderHeight(int Value);
    int DataRowHeight() const { return FRowHeight; }
    void SetDataRowHeight(int Value);

    // The selected row (1 and up), 0 without data rows.
    int Row() const { return FRow; }
    // Selects the row and scrolls it into view; reports nothing.
    void SetRow(int Value);

    // In viewport coordinates.
    QRect CellRect(int Col, int Row) const;
    // -1 outside the rows.
    int RowAt(const QPoint &ViewportPos) const;

    std::function<void(QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected)> OnDrawCell;
    // A data row selected by the user.
    std::function<void(int Row)> OnSelectCell;
    // Data row From dragged onto data row To.
    std::function<void(int From, int To)> OnRowMoved;

protected:
    void paintEvent(QPaintEvent *Event) override;
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;
    void keyPressEvent(QKeyEvent *Event) override;
    void resizeEvent(QResizeEvent *Event) override;
    void scrollContentsBy(int Dx, int Dy) override;

private:
    void UpdateScrollRange();
    void ScrollIntoView(int Row);
    void UserSelect(int Row);

    int FRowCount = 1;
    int FRow = 0;
    int FHeaderHeight = 21;
    int FRowHeight = 24;
    int FDefaultColWidth = 58;
    std::vector<int> FColWidths;
    int FDragFrom = -1;
    int FDropRow = -1;
};
