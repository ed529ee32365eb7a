#pragma once

// The dialog "Rahmenmuster bearbeiten ...": the course of one line of a pattern frame, its
// section lengths, slope kinds, excursion heights and repetition length, on a working copy.

#include "FeldRahmen.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPainter;
class QPushButton;
class TDataComboBox;
class TFloatInput;
class TIntInput;
class TMultilineCheckBox;
class TZovCanvas;
class TZovPanel;

// The four ways a slope cell is run through: leaving the middle line upwards or downwards,
// returning down from the upper level or up from the lower one.
enum TSteigungRichtung : uint8_t { srHinAuf, srHinAb, srZurueckAb, srZurueckAuf };

// Draws slope kind Kind through the cell as the member Richtung runs it.
void DrawSteigung(QPainter &Canvas, TRSteigType Kind, const QRect &Cell, TSteigungRichtung Richtung);
// Whether the first (B, C, D) or second (F, G, H) excursion of the type goes up.
bool ErsterAusschlagOben(TRMusterType Type);
bool ZweiterAusschlagOben(TRMusterType Type);

class TDlgRahmenMuster : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgRahmenMuster(QWidget *Parent = nullptr);
    ~TDlgRahmenMuster() override;

    // Edits a copy of MusterInfo; true on "Übernehmen", which replaces the record whole.
    static bool Execute(TRMusterInfo &MusterInfo);

    void ShowMusterInfo(const TRMusterInfo &MusterInfo);
    const TRMusterInfo &Muster() const { return FMuster; }

    TDataComboBox *DBType;
    TFloatInput *FILaenge;
    TMultilineCheckBox *CBDynamisch;
    TZovPanel *PnMTypeA;
    QWidget *Schema;
    TIntInput *IntInputs[8];
    QLabel *Txt1I;
    TFloatInput *FIHoeheO;
    TFloatInput *FIHoeheU;
    TDataComboBox *CBSteig[4];
    QWidget *PaintBox1;
    QPushButton *BtnUebernehmen;
    QPushButton *BtnVerwerfen;
    QPushButton *BtnHilfe;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    int32_t &Abschnitt(int Index);
    void UpdateRestAbschnitt();
    bool SummeErlaubt(int Index, int32_t NewValue) const;
    void IntInputChangeValue(int Index);
    void PaintSchema(QPainter &Canvas);
    void PaintPreview(QPainter &Canvas);
    void DrawSteigItem(int Section, QPainter &Canvas, int Index, const QRect &Rect, bool Selected);
    TFloatInput *MmInput(QWidget *Parent, const QRect &Geometry, double Min, double Max, double Step);
    void RangeError(const QString &MinValue, const QString &MaxValue);

    TRMusterInfo FMuster;
    bool FSetting = false;
    std::unique_ptr<TZovCanvas> FOutCanvas;
};
