#pragma once

// What a QR code encodes (a typed address, a company web page or a vCard), where its symbol sits
// in the field and its colours.

#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class QStackedWidget;
class TDataComboBox;
class TDelayedReport;
class TFeldQRCode;
class TFloatInput;
class TInfoLabel;
class TZovColorBox;
class TZovGroupBox;

class TFraObjQRCode : public QWidget
{
    Q_OBJECT

public:
    explicit TFraObjQRCode(QWidget *Parent = nullptr);
    ~TFraObjQRCode() override;

    // Shows Feld and edits it from now on. Reports nothing.
    void SetInfos(TFeldQRCode *Feld);
    // The edit or the label after the content kind.
    void UpdateInhalt();

    TFeldQRCode *Feld() const { return FFeld; }
    // The pending change report of a typed address.
    TDelayedReport *Timer1() const { return FTimer1; }

    std::function<void(QObject *Sender)> OnChanged;
    std::function<void(QObject *Sender)> OnInputChanged;
    // Another content kind was chosen (the host shows or hides its vCard page).
    std::function<void(QObject *Sender)> OnInhaltChanged;

    TDataComboBox *CBInhalt;
    TZovGroupBox *GBText;
    QStackedWidget *PCText;
    QLineEdit *EdtUrl;
    TInfoLabel *TxtDaten;
    TZovGroupBox *GBSymbol;
    TFloatInput *FIHorzAbstand;
    TFloatInput *FIVertAbstand;
    TDataComboBox *CBHAlign;
    TDataComboBox *CBVAlign;
    TZovColorBox *CBBarColor;
    TZovColorBox *CBBackColor;

private:
    void CreateSymbolGroup();
    void Changed();
    void CBInhaltChange();
    void EdtUrlChange();

    TFeldQRCode *FFeld = nullptr;
    bool FUpdating = false;
    TDelayedReport *FTimer1;
};
