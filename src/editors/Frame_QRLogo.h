#pragma once

// The logo over a QR code: shown or not, its size, the border around it and whether the border
// follows its outline, and the picture dialog that edits it.

#include <QWidget>

#include <functional>

class QPushButton;
class TFeldQRCode;
class TIntInput;
class TMyCheckBox;
class TZovCheckPanel;

class TFraQRLogo : public QWidget
{
    Q_OBJECT

public:
    explicit TFraQRLogo(QWidget *Parent = nullptr);
    ~TFraQRLogo() override;

    // Shows Feld and edits it from now on; Dialog is the window that hosts the frame, hidden
    // while the picture dialog edits the logo. Reports nothing.
    void SetInfos(TFeldQRCode *Feld, QWidget *Dialog);

    TFeldQRCode *Feld() const { return FFeld; }

    std::function<void(QObject *Sender)> OnInfosChanged;

    TZovCheckPanel *PnLogo;
    TIntInput *IILogoSize;
    TIntInput *IILogoBorder;
    TMyCheckBox *CBLogoContur;
    QPushButton *BtnLogo;

private:
    void Changed();
    void BtnLogoClick();
    void PnLogoChecked();

    TFeldQRCode *FFeld = nullptr;
    QWidget *FDialog = nullptr;
    bool FUpdating = false;
};
