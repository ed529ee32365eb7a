#pragma once

// The welcome window in which the user chooses how the program starts.

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;
class TLabel3D;

// Borderless, on top and centred on the screen: the program's picture with version and maker,
// the four start choices, "&Starten" and "&Beenden" (also Escape). A click on a choice starts.
class TFrmWillkommen : public QDialog
{
public:
    explicit TFrmWillkommen(QWidget *Parent = nullptr);

    // True when "&Starten" was chosen; ProgStart then holds the choice.
    bool Execute(const QString &LastFile, int32_t &ProgStart);

private:
    void SetLastFile(const QString &LastFile);

    QLabel *FImage1;
    TLabel3D *FLbVersion;
    TLabel3D *FLbHersteller;
    QRadioButton *FRBLastLayout;
    QRadioButton *FRBOldLayout;
    QRadioButton *FRBNewLayout;
    QRadioButton *FRBNeuVorlage;
    QPushButton *FBtnStarten;
    QPushButton *FBtnBeenden;
};

// True when "&Starten" was chosen; ProgStart then holds the choice: 0 open LastFile, 1 open
// through the open dialog, 2 new layout, 3 template. ProgStart also presets the choice.
bool ExecuteWillkommen(const QString &LastFile, int32_t &ProgStart);
