#pragma once

// The one row of structure pictures of the fill dialog, one column per structure of the library.

#include "StrukturMuster.h"

#include <QTableWidget>

#include <functional>
#include <vector>

class TStructureGrid : public QTableWidget, public IStructureGrid
{
    Q_OBJECT

public:
    explicit TStructureGrid(QWidget *Parent = nullptr);

    void SetVisible(bool Visible) override;
    void SetColCount(int32_t Count) override;
    void SetCellObject(int32_t Col, int32_t Row, TStruktur *Struktur) override;

    // Nil outside the columns.
    TStruktur *Structure(int Col) const;
    // -1 when no column holds it.
    int FindColumn(const TStruktur *Struktur) const;
    int CurrentCol() const { return currentColumn(); }
    // Current and leftmost visible column; reports nothing.
    void SelectColumn(int Col);

    // A column chosen by the user.
    std::function<void(int Col)> OnSelectCell;

private:
    void PaintCell(QPainter &Canvas, int Col, const QRect &Rect, bool Selected) const;

    std::vector<TStruktur *> FStructures;
    bool FSetting = false;
    friend class TStructureCellDelegate;
};
