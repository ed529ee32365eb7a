#pragma once

// The logo over a QR code: shown or not, its size, the border around it and whether the border
// follows its outline, and the picture dialog that edits it.

#include <QWidget>

#include <functional>

class TFeldQRCode;

class TFraQRLogo : public QWidget
{
    Q_OBJECT

public:
    explicit TFraQRLogo(QWidget *Parent = nullptr);
    ~TFraQRLogo() override;

    // Shows Feld and edits it from now on; Dialog is the window that hosts the frame, hidden
    // while the picture dialog edits the logo. Reports nothing.
    void SetInfos(TFeldQRCode *Feld, QWidget *Dialog);

    std::function<void(QObject *Sender)> OnInfosChanged;

private:
    TFeldQRCode *FFeld = nullptr;
    QWidget *FDialog = nullptr;
};
