#pragma once

// The frame that chooses the point of a field that snaps to the grid and is tried first against
// guide lines, with a small picture of the point.

#include <QWidget>

#include <functional>

class QLabel;
class TFeldBasis;
class TMyRadioButton;

// The picture of the snap point: a silver rectangle inset 10 px in white, the point as a red
// cross. Follows the options shown, not the field.
class TEinrastpunktBox : public QWidget
{
    Q_OBJECT

public:
    using QWidget::QWidget;
    // 0 left / top, 1 centre, 2 right / bottom.
    void SetPoint(int HPos, int VPos);
    QPoint CrossCentre() const;

protected:
    void paintEvent(QPaintEvent *Event) override;

private:
    int FHPos = 0;
    int FVPos = 0;
};

class TFraEinrastpunkt : public QWidget
{
    Q_OBJECT

public:
    explicit TFraEinrastpunkt(QWidget *Parent = nullptr);
    ~TFraEinrastpunkt() override;

    // Shows the field's snap point; reports nothing.
    void SetFeld(TFeldBasis *Feld);
    TFeldBasis *Feld() const { return FFeld; }

    std::function<void(QObject *Sender)> OnChanged;

    TMyRadioButton *RBLinks;
    TMyRadioButton *RBHMitte;
    TMyRadioButton *RBRechts;
    TMyRadioButton *RBOben;
    TMyRadioButton *RBVMitte;
    TMyRadioButton *RBUnten;
    TEinrastpunktBox *PaintBox1;

private:
    void HPosClick(int Pos);
    void VPosClick(int Pos);
    void UpdatePaintBox();

    TFeldBasis *FFeld = nullptr;
    bool FUpdating = false;
};
