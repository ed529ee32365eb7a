#include "FuellungDlgColorList.h"

#include "ColorStuff.h"
#include "Colors.h"
#include "EditorDialogs.h"
#include "GdiPStuff.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

TSwatchDragGrid::TSwatchDragGrid(QWidget *Parent) : TColorListGrid(Parent)
{
    // One row of swatches, without numbers above them.
    SetShowHeader(false);
    SetSwatchHeight(38);
}

void TSwatchDragGrid::mousePressEvent(QMouseEvent *Event)
{
    TColorListGrid::mousePressEvent(Event);
    FPressed = Event->button() == Qt::LeftButton && ColumnAt(Event->position().toPoint()) >= 0;
    FDragging = false;
    FPressPos = Event->position().toPoint();
}

void TSwatchDragGrid::mouseMoveEvent(QMouseEvent *Event)
{
    if (FPressed && !FDragging &&
        (Event->position().toPoint() - FPressPos).manhattanLength() >= QApplication::startDragDistance())
        FDragging = true;
    TColorListGrid::mouseMoveEvent(Event);
}

void TSwatchDragGrid::mouseReleaseEvent(QMouseEvent *Event)
{
    const bool dropped = FDragging && Event->button() == Qt::LeftButton;
    FPressed = false;
    FDragging = false;
    TColorListGrid::mouseReleaseEvent(Event);
    // Only over a column of this grid.
    const int to = ColumnAt(Event->position().toPoint());
    if (dropped && to >= 0 && Col() >= 0 && OnCellDropped)
        OnCellDropped(Col(), to);
}

TColorListEditor::TColorListEditor(TSwatchDragGrid *Grid, TZovColorBox *Current, QPushButton *Insert,
                                   QPushButton *Append, QPushButton *Delete, TColorListAccess Access)
    : FGrid(Grid), FCurrent(Current), FInsert(Insert), FAppend(Append), FDelete(Delete),
      FAccess(std::move(Access))
{
    FGrid->OnDrawCell = [this](QPainter &Canvas, int Col, int Row, const QRect &Rect, bool Selected) {
        const std::vector<ARGB> colors = FAccess.Colors();
        if (Row == TColorListGrid::SwatchRow && Col >= 0 && Col < int(colors.size()))
            DrawCell(Canvas, Rect, colors[size_t(Col)], Selected, FGrid->palette().base().color());
    };
    FGrid->OnSelectCell = [this](int) { ShowCurrent(); };
    FGrid->OnCellDropped = [this](int From, int To) { Dropped(From, To); };
    FGrid->OnDblClick = [this] {
        if (FCurrent->isEnabled())
            FCurrent->BtnClick();
    };
    QObject::connect(FInsert, &QPushButton::clicked, FGrid, [this] { InsertClick(); });
    QObject::connect(FAppend, &QPushButton::clicked, FGrid, [this] { AppendClick(); });
    QObject::connect(FDelete, &QPushButton::clicked, FGrid, [this] { DeleteClick(); });
}

void TColorListEditor::DrawCell(QPainter &Canvas, const QRect &Rect, ARGB Color, bool Selected,
                                const QColor &GridColor)
{
    // Rings of 2 pixels each in the widened cell: white, the frame, white, then the colour. The
    // frame and the white ring are 2-pixel outlines 3 and 5 pixels inside, each centred on its
    // line; the colour starts 6 pixels inside.
    const QRect outer = Rect.adjusted(-1, -1, 1, 1);
    Canvas.fillRect(outer, Qt::white);
    Canvas.fillRect(outer.adjusted(2, 2, -2, -2),
                    Selected ? QApplication::palette().highlight().color() : GridColor);
    Canvas.fillRect(outer.adjusted(4, 4, -4, -4), Qt::white);
    Canvas.fillRect(outer.adjusted(6, 6, -6, -6), QColor::fromRgba(Color));
}

void TColorListEditor::Show()
{
    const int count = int(FAccess.Colors().size());
    FGrid->SetColCount(count);
    FGrid->SetCol(count > 0 ? 0 : -1);
    ShowCurrent();
    UpdateGrid();
    UpdateDeleteButton();
}

void TColorListEditor::ShowCurrent()
{
    const std::vector<ARGB> colors = FAccess.Colors();
    const int col = FGrid->Col();
    const bool was = Updating;
    Updating = true;
    // An empty list shows no colour.
    if (col >= 0 && col < int(colors.size()))
        FCurrent->SetGPColor(colors[size_t(col)]);
    else
        FCurrent->SetInnerColor(clNone);
    Updating = was;
}

void TColorListEditor::UpdateDeleteButton()
{
    FDelete->setEnabled(FAccess.Colors().size() > 1 && (!FAccess.MayDelete || FAccess.MayDelete()));
}

void TColorListEditor::UpdateGrid()
{
    FGrid->UpdateRowHeights();
    FGrid->viewport()->update();
}

bool TColorListEditor::AskColor(ARGB &Color) const
{
    TColor color = RandomColor(FAccess.Brightness ? FAccess.Brightness() : 0, false);
    uint8_t alpha = 255;
    if (!ExecuteColorAlphaDialog(color, alpha))
        return false;
    Color = GpColorFromAlphaTColor(alpha, color);
    return true;
}

void TColorListEditor::AppendClick()
{
    ARGB color = 0;
    if (!AskColor(color))
        return;
    FAccess.Add(color);
    const int count = int(FAccess.Colors().size());
    FGrid->SetColCount(count);
    FGrid->SetCol(count - 1);
    ShowCurrent();
    UpdateDeleteButton();
    UpdateGrid();
    FAccess.Recolour();
}

void TColorListEditor::InsertClick()
{
    // With nothing current the new colour goes to the end.
    if (FGrid->Col() < 0) {
        AppendClick();
        return;
    }
    ARGB color = 0;
    if (!AskColor(color))
        return;
    const int col = FGrid->Col();
    FAccess.Insert(color, col);
    FGrid->SetColCount(int(FAccess.Colors().size()));
    FGrid->SetCol(col);
    ShowCurrent();
    UpdateDeleteButton();
    UpdateGrid();
    FAccess.Recolour();
}

void TColorListEditor::DeleteClick()
{
    const int col = FGrid->Col();
    if (col < 0 || FAccess.Colors().size() <= 1)
        return;
    FAccess.Delete(col);
    const int count = int(FAccess.Colors().size());
    FGrid->SetColCount(count);
    FGrid->SetCol(std::min(col, count - 1));
    ShowCurrent();
    UpdateDeleteButton();
    UpdateGrid();
    FAccess.Recolour();
}

void TColorListEditor::CurrentChanged()
{
    const int col = FGrid->Col();
    if (Updating || col < 0 || col >= int(FAccess.Colors().size()))
        return;
    // Insert before, then drop the old one: the list never runs empty on the way.
    FAccess.Insert(FCurrent->GPColor(), col);
    FAccess.Delete(col + 1);
    FGrid->viewport()->update();
    FAccess.Recolour();
}

void TColorListEditor::Dropped(int From, int To)
{
    if (From == To || From < 0 || To < 0)
        return;
    FAccess.Move(From, To);
    FGrid->SetCol(To);
    ShowCurrent();
    FGrid->viewport()->update();
    FAccess.Recolour();
}
