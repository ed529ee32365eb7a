#pragma once

// The colour lists of the confetti and squares pages: one row of swatches with a current
// column, the "Aktuell:" box and the insert, append and delete buttons. Swatches are reordered
// by dragging them onto another column.

#include "ColorListGrid.h"
#include "MyGDIPAPI.h"

#include <QPoint>

#include <functional>
#include <vector>

class QPushButton;
class TZovColorBox;

class TSwatchDragGrid : public TColorListGrid
{
    Q_OBJECT

public:
    explicit TSwatchDragGrid(QWidget *Parent = nullptr);

    // The current column's swatch dropped on column To.
    std::function<void(int From, int To)> OnCellDropped;

protected:
    void mousePressEvent(QMouseEvent *Event) override;
    void mouseMoveEvent(QMouseEvent *Event) override;
    void mouseReleaseEvent(QMouseEvent *Event) override;

private:
    QPoint FPressPos;
    bool FPressed = false;
    bool FDragging = false;
};

// What a colour list edits: the pattern's list and its operations.
struct TColorListAccess
{
    std::function<std::vector<ARGB>()> Colors;
    std::function<void(ARGB Color)> Add;
    std::function<void(ARGB Color, int Index)> Insert;
    std::function<void(int Index)> Delete;
    std::function<void(int From, int To)> Move;
    // Gives every element its colour anew and repaints.
    std::function<void()> Recolour;
    // The brightness class new colours are proposed from.
    std::function<int()> Brightness;
    // Further condition of the delete button (the confetti page's panel).
    std::function<bool()> MayDelete;
};

class TColorListEditor
{
public:
    TColorListEditor(TSwatchDragGrid *Grid, TZovColorBox *Current, QPushButton *Insert, QPushButton *Append,
                     QPushButton *Delete, TColorListAccess Access);

    // Column count from the list, column 0 current, its colour in "Aktuell:"; nothing current
    // for an empty list.
    void Show();
    void UpdateDeleteButton();
    void UpdateGrid();
    void InsertClick();
    void AppendClick();
    void DeleteClick();
    void CurrentChanged();
    void Dropped(int From, int To);
    // The swatch painting of the pages.
    static void DrawCell(QPainter &Canvas, const QRect &Rect, ARGB Color, bool Selected,
                         const QColor &GridColor);

    // Blocks the reactions while the page shows its pattern.
    bool Updating = false;

private:
    bool AskColor(ARGB &Color) const;
    void ShowCurrent();

    TSwatchDragGrid *FGrid;
    TZovColorBox *FCurrent;
    QPushButton *FInsert;
    QPushButton *FAppend;
    QPushButton *FDelete;
    TColorListAccess FAccess;
};
