#pragma once

// Edits one person of the data source: business data, whose telephone, fax and mail entries
// complete the company's main number, fax and mail domain shown beside them, and the private
// address. Main thread only.

#include "NumEdit.h"

#include <QDialog>

class QLabel;
class TInfoLabel;
class QLineEdit;
class QPushButton;
struct TFirmenInfo;
struct TPersonInfo;

// A postcode: at most five digits, kept as typed, leading zeros included.
class TPLZEdit : public TNumEdit
{
    Q_OBJECT

public:
    explicit TPLZEdit(QWidget *Parent = nullptr);

protected:
    void AfterExit() override {}
    void DoPaste() override;
};

// Country, postcode and town side by side in one row of Parent.
QWidget *LandPlzOrtRow(QWidget *Parent, QLineEdit *Land, TPLZEdit *PLZ, QLineEdit *Ort);
// A value field named Name for the tests, its text aligned by Align.
TInfoLabel *InfoLabel(const char *Name, QWidget *Parent, Qt::Alignment Align);

class TDlgDatenPerson : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgDatenPerson(QWidget *Parent = nullptr);

    // Shows the person, with the company's main numbers and mail domain (FirmenInfo may be
    // nullptr); on "&Übernehmen" every entry is written into the person and true answered.
    static bool Execute(const TFirmenInfo *FirmenInfo, TPersonInfo *PersonInfo, QWidget *Parent = nullptr);

    void Fill(const TFirmenInfo *FirmenInfo, const TPersonInfo *PersonInfo);
    void Store(TPersonInfo *PersonInfo) const;

private:
    QLineEdit *AddEdit(const char *Name);

    QLineEdit *EdtTitel;
    QLineEdit *EdtVorname;
    QLineEdit *EdtNachname;
    QLineEdit *EdtPosition;
    QLineEdit *EdtBereich;
    QLineEdit *EdtAbteilung;
    QLineEdit *EdtPersTel;
    QLineEdit *EdtPersFax;
    QLineEdit *EdtPersEMail;
    QLineEdit *EdtHandy;
    QLineEdit *EdtXing;
    QLineEdit *EdtTwitter;
    QLineEdit *EdtICQ;
    QLineEdit *EdtPrivStrasse;
    QLineEdit *EdtPrivLand;
    TPLZEdit *NEPrivPLZ;
    QLineEdit *EdtPrivOrt;
    QLineEdit *EdtPrivTel;
    QLineEdit *EdtPrivFax;
    QLineEdit *EdtPrivHandy;
    QLineEdit *EdtPrivMail;
    TInfoLabel *TxtStammTel;
    TInfoLabel *TxtStammFax;
    TInfoLabel *TxtStammMail;
    QPushButton *BtnUebernehmen;
    QPushButton *BtnVerwerfen;
    QPushButton *BtnHilfe;
};

// The mail domain as the info labels show it: with one "@" in front.
QString MailDomainAnzeige(const QString &Domain);
