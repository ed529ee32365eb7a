#pragma once

// The question asked after a layout was read that names a picture font this computer lacks:
// which installed font to use in its place.

#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class TFormatLabel;
class TGraphicFont;
class TTextBox;

class TDlgGraphicFont : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgGraphicFont(QWidget *Parent = nullptr);

    // Beeps and asks; the font of the chosen entry, or null when there is none.
    static TGraphicFont *Execute(const QString &FontName, const QString &Text);
    // The shown texts and the pool's fonts, the first selected.
    void Prepare(const QString &FontName, const QString &Text);
    TGraphicFont *Chosen() const;

    TFormatLabel *FLSchrift() const { return FFLSchrift; }
    TTextBox *TBText() const { return FTBText; }
    QComboBox *CBSchrift() const { return FCBSchrift; }
    QPushButton *BtnOK() const { return FBtnOK; }

private:
    TFormatLabel *FFLSchrift;
    QLabel *FLText;
    TTextBox *FTBText;
    QLabel *FLAuswahl;
    QComboBox *FCBSchrift;
    QPushButton *FBtnOK;
};

// Makes the dialog the answer to missing picture fonts while a layout is read; the reverse.
void InstallGraphicFontDlg();
void UninstallGraphicFontDlg();
