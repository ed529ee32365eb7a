#pragma once

// The frame that edits a line field: horizontal, vertical or a frame round the field, its
// thickness and colour blend, and the motif pattern along it with its own thickness, blend,
// kind, length and gap. Changes are written into the field at once and reported as line or
// pattern changes. The thickness is shown in millimetres and stored in tenths of a millimetre.

#include "FeldLinie.h"

#include <QWidget>

#include <functional>

class QPainter;
class TColorBlend;
class TFloatInput;
class TIntInput;
class TMyCheckBox;
class TMyListBox;
class TMyRadioButton;
class TZovGroupBox;
class TZovPanel;

class TFraObjLinie : public QWidget
{
    Q_OBJECT

public:
    explicit TFraObjLinie(QWidget *Parent = nullptr);
    ~TFraObjLinie() override;

    // Shows Feld and edits it from now on; reports nothing.
    void SetInfos(TFeldLinie *Feld);
    TFeldLinie *Feld() const { return FFeld; }

    std::function<void(QObject *Sender)> OnLinieChanged;
    std::function<void(QObject *Sender)> OnMusterChanged;
    // The text of a numeric input changed; the value is not taken yet.
    std::function<void(QObject *Sender)> OnChangeInput;

    TZovGroupBox *GBLinie;
    TFloatInput *FIDicke;
    TColorBlend *CBFarbe;
    TMyRadioButton *RBHorizontal;
    TMyRadioButton *RBVertikal;
    TMyRadioButton *RBRahmen;
    TMyCheckBox *CBMuster;
    TZovPanel *PnMuster;
    TIntInput *IIMusterDicke;
    TColorBlend *CBMusterFarbe;
    // One item per pattern kind, each drawn as a line of the field with that kind.
    TMyListBox *CBMusterType;
    TMyCheckBox *CBOhneHintergrund;
    TZovPanel *PnMuster2;
    TIntInput *IIMusterLaenge;
    TIntInput *IIMusterAbstand;

private:
    TIntInput *MakePercentInput(QWidget *Parent, int X, int Y, int32_t Min, int32_t Max);
    void DrawMusterItem(QPainter &Canvas, int Index, const QRect &Rect, bool Selected);
    bool Editing() const { return FFeld && !FUpdating; }
    void RefreshMusterList();
    void LinieChanged();
    void MusterChanged();

    void CBFarbeChange();
    void CBMusterClick();
    void CBMusterFarbeChange();
    void CBMusterTypeChange();
    void CBOhneHintergrundClick();
    void LinienTypeClick(TLinienType Type);

    TFeldLinie *FFeld = nullptr;
    bool FUpdating = false;
};
