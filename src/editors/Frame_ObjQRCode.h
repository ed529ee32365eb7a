#pragma once

// What a QR code encodes (a typed address, a company web page or a vCard), where its symbol sits
// in the field and its colours.

#include <QWidget>

#include <functional>

class TFeldQRCode;

class TFraObjQRCode : public QWidget
{
    Q_OBJECT

public:
    explicit TFraObjQRCode(QWidget *Parent = nullptr);
    ~TFraObjQRCode() override;

    // Shows Feld and edits it from now on. Reports nothing.
    void SetInfos(TFeldQRCode *Feld);

    TFeldQRCode *Feld() const { return FFeld; }

    std::function<void(QObject *Sender)> OnChanged;
    std::function<void(QObject *Sender)> OnInputChanged;
    // Another content kind was chosen (the host shows or hides its vCard page).
    std::function<void(QObject *Sender)> OnInhaltChanged;

private:
    TFeldQRCode *FFeld = nullptr;
};
