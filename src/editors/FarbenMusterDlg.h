#pragma once

// The dialog "Verlaufs-Farbmuster bearbeiten ...": the colour sequence of a multi-coloured
// pattern-frame line, the distance from colour to colour and whether it oscillates.

#include "FeldRahmen.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class TColorListGrid;
class TFloatInput;
class TZovColorBox;

class TDlgFarbenMuster : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgFarbenMuster(QWidget *Parent = nullptr);
    ~TDlgFarbenMuster() override;

    // Edits the three values; they change only on "Übernehmen".
    static bool Execute(TColors &Colors, int32_t &Abstand, bool &Oszilierend);

    void ShowValues(const TColors &Colors, int32_t Abstand, bool Oszilierend);
    const TColors &Colors() const { return FColors; }
    // The sequence the preview paints twice.
    TColors Sequence() const;

    TFloatInput *FIAbstand;
    QCheckBox *CBOszilierend;
    QPushButton *BtnHinzufuegen;
    QPushButton *BtnEinfuegen;
    QPushButton *BtnEntfernen;
    TZovColorBox *CBFarbe;
    TColorListGrid *DGFarben;
    QWidget *PBVorschau;
    QPushButton *BtnUebernehmen;
    QPushButton *BtnVerwerfen;
    QPushButton *BtnHilfe;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void UpdateButtons();
    void ShowCurrentColor();
    void BtnHinzufuegenClick();
    void BtnEinfuegenClick();
    void BtnEntfernenClick();
    void DGFarbenColumnMoved(int From, int To);
    void PaintVorschau();

    TColors FColors;
};
