#pragma once

// The dialog "Rahmen-Zeichen festlegen ...": the symbol font, its size and colour, and the
// character a symbol frame repeats, picked from a grid of the characters the font has.

#include "FeldRahmen.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;
class TIntInput;
class TZovColorBox;
class TZovGroupBox;

class TDlgRahmenZeichen : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgRahmenZeichen(QWidget *Parent = nullptr);
    ~TDlgRahmenZeichen() override;

    // Edits the record; it changes only on "Übernehmen".
    static bool Execute(TRSFontChar *RSFontChar);

    void ShowRecord(const TRSFontChar &RSFontChar);
    QString FontName() const { return FFontName; }
    int32_t FontSize() const { return FFontSize; }
    TColor FontColor() const { return FFontColor; }
    QChar Zeichen() const { return FZeichen; }
    // The code shown in a grid cell; 0 for an empty cell.
    int32_t CellCode(int Row, int Col) const;

    TZovGroupBox *GBSchrift;
    QComboBox *CBFontName;
    TIntInput *IIFontSize;
    TZovColorBox *CBFontColor;
    QTableWidget *SGZeichen;
    QLabel *PnFontPreview;
    QPushButton *BtnUebernehmen;
    QPushButton *BtnVerwerfen;
    QPushButton *BtnHilfe;

private:
    void ShowFont();
    void FillZeichenGrid();
    void UpdatePreview();
    void SGZeichenClick(int Row, int Col);
    void CBFontNameChange();

    QString FFontName;
    int32_t FFontSize = 0;
    TColor FFontColor = 0;
    QChar FZeichen;
};
