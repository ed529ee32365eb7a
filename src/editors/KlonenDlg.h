#pragma once

// Asks how many copies of the selected fields the command "Klonen" makes, in which direction
// they are laid out and with which gap between neighbours.

#include <QDialog>

#include <cstdint>

class QLabel;
class TFloatInput;
class TImgButton;
class TIntInput;
class TMyRadioButton;

class TDlgKlonen : public QDialog
{
    Q_OBJECT

public:
    // The one instance, made on first use and kept for the program run.
    static TDlgKlonen *Instance();
    static void Done();

    explicit TDlgKlonen(QWidget *Parent = nullptr);
    ~TDlgKlonen() override;

    // True when confirmed; only then do the three values below take the inputs' values. The
    // inputs keep what the user left in them between openings.
    bool Execute();

    // 1 to 9.
    int32_t Kopien = 1;
    // True: the copies go to the right of the field, false: below it.
    bool Horizontal = true;
    // The gap in tenths of a millimetre.
    int32_t Abstand = 30;

    TIntInput *IIKopien;
    TMyRadioButton *RBHorizontal;
    TMyRadioButton *RBVertikal;
    TFloatInput *FIAbstand;
    TImgButton *BtnOK;
    TImgButton *BtnCancel;

    void done(int Result) override;

private:
    void RangeError(const QString &MinValue, const QString &MaxValue);
};
