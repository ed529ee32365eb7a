#pragma once

// Which data items go into a QR code's vCard, each with an override of its value, with a record
// bar over the persons of the data source.

#include <QWidget>

#include <functional>

class TVCardInfos;

class TFraVCardInfos : public QWidget
{
    Q_OBJECT

public:
    explicit TFraVCardInfos(QWidget *Parent = nullptr);
    ~TFraVCardInfos() override;

    // Shows the items and edits them from now on. Reports nothing and changes nothing.
    void SetInfos(TVCardInfos *VCardInfos);

    std::function<void(QObject *Sender)> OnInfosChanged;

private:
    TVCardInfos *FVCardInfos = nullptr;
};
