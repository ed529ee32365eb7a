#pragma once

// "Ebene löschen ...": whether the fields of the layer to be deleted go to another layer or are
// deleted with it.

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;
class TFormatLabel;
class TLayer;

class TDlgLayerLoeschen : public QDialog
{
    Q_OBJECT

public:
    // True exactly on "OK"; ToLayer is then the chosen layer of the current list, or nullptr
    // when the fields are to be deleted.
    static bool Execute(TLayer *DelLayer, TLayer *&ToLayer);

    explicit TDlgLayerLoeschen(QWidget *Parent = nullptr);
    ~TDlgLayerLoeschen() override;

    TFormatLabel *FLText;
    QRadioButton *RBObjekteVerschieben;
    QComboBox *CBLayer;
    QRadioButton *RBObjekteLoeschen;
    QPushButton *BtnOK;
    QPushButton *BtnCancel;
};
