#pragma once

// The outer outline of a shape field: a grid of the catalogue's shape previews to choose it from,
// and the outline's adjustment values below it.

#include <QWidget>

#include <functional>

class TBitmapGrid;
class TFeldShape;
class TFraShape;
class TZovGroupBox;

class TFraObjShape : public QWidget
{
    Q_OBJECT

public:
    explicit TFraObjShape(QWidget *Parent = nullptr);
    ~TFraObjShape() override;

    // Shows Feld and edits it from now on; reports nothing. The grid is filled the first time.
    void SetInfos(TFeldShape *Feld);
    TFeldShape *Feld() const { return FFeld; }
    // How many times the grid was filled with the catalogue.
    int FillCount() const { return FFillCount; }

    std::function<void(QObject *Sender)> OnShapeChanged;

    TZovGroupBox *GBOuterForm;
    TBitmapGrid *BGOuterForm;
    TZovGroupBox *GBAnpassungen;
    TFraShape *FraOFShape;

private:
    void FillGrid();
    // The adjustments are offered only for an outline that has them.
    void UpdateAnpassungen();
    void SelectCell(int Data);
    void ShapeChanged();

    TFeldShape *FFeld = nullptr;
    bool FUpdating = false;
    int FFillCount = 0;
};
