#pragma once

// The adjustment values of a shape object: one common value, or up to four values for sides or
// corners, with inputs laid out after the kind of adjustment the shape has.

#include "GdiPExtPolygon.h"
#include "GdiPExtPolygons.h"

#include <QWidget>

#include <array>
#include <functional>

class QLabel;
class QStackedWidget;
class TFloatInput;
class TMyRadioButton;
class TZovGroupBox;

class TFraShape : public QWidget
{
    Q_OBJECT

public:
    explicit TFraShape(QWidget *Parent = nullptr);
    ~TFraShape() override;

    // Shows Polygons and edits it from now on; reports nothing.
    void SetInfos(TGPExtPolygons *Polygons);
    TGPExtPolygons *Polygons() const { return FPolygons; }
    // Lays the frame out after the shape's adjustment kind; the values shown stay.
    void UpdateProperties();
    // The layout of one adjustment kind.
    void LayoutFor(TGPExtAlterValues Kind);

    std::function<void(QObject *Sender)> OnChange;

    QStackedWidget *PCGleich;
    QWidget *TSSymetrisch;
    QWidget *TSGleich;
    QLabel *LbSymetrisch;
    TMyRadioButton *RBGleich;
    TMyRadioButton *RBVerschieden;
    TZovGroupBox *GBVerschieden;
    QStackedWidget *PCVerschieden;
    QWidget *TSOhne;
    QWidget *TSLeftRight;
    QWidget *TSTopBottom;
    QWidget *TS_TL_BR;
    QWidget *TS_TR_BL;
    QWidget *TSCorners;
    QWidget *TSSides;
    TFloatInput *FIGleich;
    // Values 1 to 4: top or top-left, right or top-right, bottom or bottom-right, left or
    // bottom-left.
    std::array<TFloatInput *, 4> FIValues{};

protected:
    // The option rows and the group of separate values span the frame as its host sizes it.
    void resizeEvent(QResizeEvent *Event) override;

private:
    TFloatInput *MakeInput(QWidget *Parent);
    void RBGleichClick();
    void RBVerschiedenClick();
    void GleichChangeValue();
    void ValueChangeValue(int Index);
    void DoChange();

    TGPExtPolygons *FPolygons = nullptr;
    bool FUpdating = false;
};
