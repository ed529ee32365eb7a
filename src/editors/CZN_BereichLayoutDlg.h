#pragma once

// The dialog of one card area: its four inner margins, its background fill and whether that
// fill is only shown on screen.

#include <QDialog>

class QCheckBox;
class TZovGroupBox;
class QPushButton;
class TFloatInput;
class TFraFuellung3;
class TLayoutBereich;

class TDlgBereichLayout : public QDialog
{
    Q_OBJECT

public:
    // True on "&Übernehmen", and only then is the area changed.
    static bool Execute(TLayoutBereich &LayoutBereich);

    explicit TDlgBereichLayout(QWidget *Parent = nullptr);
    ~TDlgBereichLayout() override;

    // Runs this instance on the area.
    bool Run(TLayoutBereich &LayoutBereich);

    TZovGroupBox *GBRaender;
    TFloatInput *FILinks;
    TFloatInput *FIOben;
    TFloatInput *FIRechts;
    TFloatInput *FIUnten;
    TFraFuellung3 *FraFuellung;
    QCheckBox *CBKeineFuellung;
    QPushButton *BtnUebernehmen;
    QPushButton *BtnVerwerfen;
    QPushButton *BtnHilfe;

private:
    void MsgRangeError(const QString &MinValue, const QString &MaxValue);
};
