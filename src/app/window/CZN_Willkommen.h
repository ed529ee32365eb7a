#pragma once

// The welcome window in which the user chooses how the program starts.

#include <QDialog>
#include <QString>

#include <cstdint>

class QLabel;
class QPushButton;
class QRadioButton;
class TLabel3D;

// A bordered pop-up with a drop shadow, on top and centred on the screen: the program's picture with version and
// maker, the four start choices, "&Starten" and "&Beenden" (also Escape). A click on a choice
// starts.
class TFrmWillkommen : public QDialog
{
public:
    explicit TFrmWillkommen(QWidget *Parent = nullptr);

    // True when "&Starten" was chosen; ProgStart then holds the choice.
    bool Execute(const QString &LastFile, int32_t &ProgStart);

    // Both 200 ms where the system animates its tooltips.
    static constexpr int AnimationMs = 200;
    // Where a compositor draws the windows, the pop-up casts a shadow this wide to its right and
    // below, inside the window's own see-through margin.
    static constexpr int ShadowSize = 6;

protected:
    // Opens from the centre outwards.
    void showEvent(QShowEvent *Event) override;
    // Fades out before it closes.
    void done(int Result) override;
    // The thin border of a pop-up window, and its shadow.
    void paintEvent(QPaintEvent *Event) override;

private:
    void SetLastFile(const QString &LastFile);
    // The window without its shadow margin.
    QRect BodyRect() const;

    QLabel *FImage1;
    TLabel3D *FLbVersion;
    TLabel3D *FLbHersteller;
    QRadioButton *FRBLastLayout;
    QRadioButton *FRBOldLayout;
    QRadioButton *FRBNewLayout;
    QRadioButton *FRBNeuVorlage;
    QPushButton *FBtnStarten;
    QPushButton *FBtnBeenden;
    // Set while the window fades out: the result waits for its end.
    bool FFading = false;
    bool FShadow;
};

// True when "&Starten" was chosen; ProgStart then holds the choice: 0 open LastFile, 1 open
// through the open dialog, 2 new layout, 3 template. ProgStart also presets the choice.
bool ExecuteWillkommen(const QString &LastFile, int32_t &ProgStart);
