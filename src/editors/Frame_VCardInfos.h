#pragma once

// Which data items go into a QR code's vCard, each with an override of its value, with a record
// bar over the persons of the data source.

#include "CZN_Daten.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class TCategoryPanel;
class TCategoryPanelGroup;
class TDatenquelleBar;
class TDelayedReport;
class TMyCheckBox;
class TPromptEdit;
class TVCardInfo;
class TVCardInfos;
class TZovCheckPanel;

class TFraVCardInfos : public QWidget
{
    Q_OBJECT

public:
    explicit TFraVCardInfos(QWidget *Parent = nullptr);
    ~TFraVCardInfos() override;

    // Shows the items and edits them from now on. Reports nothing and changes nothing.
    void SetInfos(TVCardInfos *VCardInfos);
    // Another person is current: the list selects it and every prompt shows its values.
    // Reports nothing.
    void UpdateSeriendruck();

    // The row of a data item; nullptr for an item without a row. Rows without a check box
    // answer nullptr for it.
    TPromptEdit *Edit(TVKDatenTyp Typ) const;
    TMyCheckBox *Check(TVKDatenTyp Typ) const;
    // The pending change report of typed overrides.
    TDelayedReport *Timer1() const { return FTimer1; }

    std::function<void(QObject *Sender)> OnInfosChanged;
    // After a record step, a choice in the person list or confirmed company data: the other
    // data-bound fields show the new person too.
    std::function<void(QObject *Sender)> OnSerChanged;

    TDatenquelleBar *TBDatenquelle;
    TCategoryPanelGroup *CPGroup;
    TCategoryPanel *CPName;
    TCategoryPanel *CPFirma;
    TCategoryPanel *CPGeschaeft;
    TCategoryPanel *CPPrivat;
    TZovCheckPanel *PnFirmaAdresse;
    TZovCheckPanel *PnPrivatAdresse;

private:
    struct TRow
    {
        TVKDatenTyp Typ;
        TMyCheckBox *Check;
        TPromptEdit *Edit;
    };
    enum TRowKind : uint8_t { rkCheck, rkPlain };

    void CreatePanels();
    // Rows from Top down in Parent, one per item. Parent stands Inset pixels right of the
    // category's left edge; the edits keep the category's column.
    int AddRows(QWidget *Parent, int Top, std::initializer_list<std::pair<TVKDatenTyp, const char16_t *>> Items,
                TRowKind Kind, int Inset = 0);
    const TRow *Row(TVKDatenTyp Typ) const;
    TVCardInfo *Info(TVKDatenTyp Typ) const;
    void ShowRow(const TRow &Row);
    void EnableRow(const TRow &Row);
    void UpdatePrompts();
    void KeepStreetOrPostfach();
    void Changed();
    void RestartTimer();

    void EditChange(const TRow &Row);
    void CheckClick(const TRow &Row);
    void FirmaAdresseClick();
    void PrivatAdresseClick();
    void RecordChanged();

    TVCardInfos *FVCardInfos = nullptr;
    bool FUpdating = false;
    std::vector<TRow> FRows;
    TDelayedReport *FTimer1;
};
