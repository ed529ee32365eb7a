#pragma once

// Edits the company of the data source and manages its persons. Person additions, edits and
// removals act on the live company at once; the company's own entries are written only by
// "&Übernehmen", which also saves the data-source file. "&Verwerfen" puts the company and its
// persons back as they were when the dialog opened, in memory: persons that existed then stay
// the same records. Main thread only.

#include <QDialog>

#include <memory>
#include <vector>

class QLabel;
class TInfoLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TPLZEdit;
struct TFirmenInfo;
struct TPersonInfo;

class TDlgDatenFirma : public QDialog
{
    Q_OBJECT

public:
    explicit TDlgDatenFirma(QWidget *Parent = nullptr);
    ~TDlgDatenFirma() override;

    // False without showing when there is no company. On "&Übernehmen" the entries go into the
    // company, the data source is saved under its current name (a failed save is shown and
    // changes nothing else), PersonInfo becomes the dialog's current person and true is answered.
    static bool Execute(TFirmenInfo *FirmenInfo, TPersonInfo *&PersonInfo, QWidget *Parent = nullptr);

    void Fill(TFirmenInfo *FirmenInfo, TPersonInfo *PersonInfo);
    // The entries into the company.
    void Store() const;
    // The entries into Firma (its persons untouched).
    void StoreInto(TFirmenInfo &Firma) const;
    TPersonInfo *PersonInfo() const { return FPersonInfo; }
    bool Geaendert() const { return FGeaendert; }

    // Escape and the window's close box go the way of "&Verwerfen".
    void reject() override;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    struct TPersonStand
    {
        TPersonInfo *Person;
        std::unique_ptr<TPersonInfo> Werte;
    };

    QLineEdit *AddEdit(const char *Name);
    void BuildControls();
    void FillList();
    void SelectPerson(const TPersonInfo *Person);
    void UpdateButtons();
    bool IsChanged() const;
    void Verwerfen();
    // The person dialog's view of the company: its main numbers and mail domain as typed so far.
    bool ExecutePerson(TPersonInfo *Person);
    void Restore();
    void Finish(int Result);

    void EdtStammTelExit();
    void EdtStammMailExit();
    void LBPersonenClick();
    void BtnPersNeuClick();
    void BtnPersEditClick();
    void BtnPersDelClick();

    bool FGeaendert = false;
    TFirmenInfo *FFirmenInfo = nullptr;
    TPersonInfo *FPersonInfo = nullptr;
    // The persons at opening, in list order, with their values then; the current person then.
    std::vector<TPersonStand> FStand;
    TPersonInfo *FStandAktPerson = nullptr;
    // Persons of the opening state that were removed: kept until the dialog ends, so that
    // "&Verwerfen" can put the same records back.
    std::vector<std::unique_ptr<TPersonInfo>> FEntfernt;

    QLineEdit *EdtName;
    QLineEdit *EdtZusatz;
    QLineEdit *EdtStrasse;
    QLineEdit *EdtPostfach;
    QLineEdit *EdtLand;
    TPLZEdit *NEPLZ;
    QLineEdit *EdtOrt;
    QLineEdit *EdtStammTel;
    QLineEdit *EdtZentraleTel;
    QLineEdit *EdtStammFax;
    QLineEdit *EdtZentraleFax;
    QLineEdit *EdtStammMail;
    QLineEdit *EdtZentraleMail;
    QLineEdit *EdtInternetAdr;
    QLineEdit *EdtFacebook;
    QLineEdit *EdtGoogle;
    QLineEdit *EdtXing;
    TInfoLabel *TxtStammTel;
    TInfoLabel *TxtStammFax;
    TInfoLabel *TxtStammMail;
    QListWidget *LBPersonen;
    QPushButton *BtnPersNeu;
    QPushButton *BtnPersEdit;
    QPushButton *BtnPersDel;
    QPushButton *BtnUebernehmen;
    QPushButton *BtnVerwerfen;
    QPushButton *BtnHilfe;
};
