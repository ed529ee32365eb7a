#pragma once

// The guide-line dialog: the settings of the page's set of guide lines and each line's rotation
// point, angle and switches. It works on the live set, so that the layout window shows every
// change at once; a copy of the set restores it on "Verwerfen", and "Übernehmen" records one step
// for everything done in the dialog.

#include <QDialog>

#include <cstdint>
#include <memory>

class QCheckBox;
class TZovGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QWidget;
class TFloatInput;
class TFuehrungslinie;
class TFuehrungslinien;
class TZovColorBox;

class TDlgFuehrungslinien : public QDialog
{
    Q_OBJECT

public:
    // The guide lines of the page shown (AktEditSeite). True on "Übernehmen".
    static bool Execute(TFuehrungslinien &FLinien);

    explicit TDlgFuehrungslinien(QWidget *Parent = nullptr);
    ~TDlgFuehrungslinien() override;

    // Runs this instance on FLinien of the page SeitenID.
    bool Run(TFuehrungslinien &FLinien, int32_t SeitenID);

    TFuehrungslinie *AktLinie() const { return FAktLinie; }
    bool EditMode() const { return FEditMode; }
    bool Changed() const { return FChanged; }

    TZovGroupBox *GBAllgemein;
    TZovColorBox *CBFarbe;
    TZovColorBox *CBAktFarbe;
    TZovColorBox *CBBerFarbe;
    TFloatInput *FIFangDelta;
    QCheckBox *CBEinfangen;
    QCheckBox *CBObjRastPunkt;
    QCheckBox *CBSichtbar;
    QLabel *LabLinien;
    QListWidget *LBLinien;
    TZovGroupBox *GBLinie;
    QLabel *TxtBezeichnung;
    TFloatInput *FIDrehPosX;
    TFloatInput *FIDrehPosY;
    TFloatInput *FIDrehung;
    QLabel *TxtStartX;
    QLabel *TxtStartY;
    QLabel *TxtEndeX;
    QLabel *TxtEndeY;
    QCheckBox *CBLinieSichtbar;
    QCheckBox *CBLinieEinfangen;
    QPushButton *BtnHorizontal;
    QPushButton *BtnVertikal;
    QPushButton *BtnLineYes;
    QPushButton *BtnLineNo;
    QWidget *PnLineButtons;
    QPushButton *BtnLinieNeu;
    QPushButton *BtnLinieBearb;
    QPushButton *BtnLinieLoeschen;
    QWidget *PnButtons;
    QPushButton *BtnUebernehmen;
    QPushButton *BtnVerwerfen;
    QPushButton *BtnHilfe;

public slots:
    // Closing the window is "Verwerfen"; in edit mode it is refused.
    void reject() override;

private:
    void LoadValues();
    void FillList();
    void SelectInList(const TFuehrungslinie *Linie);
    void ShowLine(TFuehrungslinie *Linie);
    void ShowLineInfos();
    void SetEditMode(bool Value);
    void EnableControls();
    void Repaint() const;

    void LinieNeu();
    void LinieBearbeiten();
    void LineYes();
    void LineNo();
    void LinieLoeschen();
    void SetAngle(float Angle);
    // A value of the shown line changed: its ends and name follow.
    void LineValuesChanged();
    void TakeFangDelta();
    void Verwerfen();
    void MsgRangeError(const QString &MinValue, const QString &MaxValue);

    TFuehrungslinien *FAktFLinien = nullptr;
    std::unique_ptr<TFuehrungslinien> FOldFLinien;
    TFuehrungslinie *FAktLinie = nullptr;
    // The edited line as it was; for a new line the ID of the line active before it.
    std::unique_ptr<TFuehrungslinie> FOldLinie;
    int32_t FOldAktID = 0;
    bool FNeueLinie = false;
    bool FChanged = false;
    bool FLineChanged = false;
    bool FUpdating = false;
    bool FLineUpdating = false;
    bool FEditMode = false;
};
