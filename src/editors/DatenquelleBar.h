#pragma once

// The record bar of the frames that show data-source text: an optional preview switch, first,
// previous, the person list, next, last, and the company data dialog. It steps the global current
// person of the data source, which the main window and every other record bar share.

#include <QWidget>

#include <functional>

class QToolButton;
class TDataComboBox;

class TDatenquelleBar : public QWidget
{
    Q_OBJECT

public:
    // Without the preview switch TBDQEditMode is made but stays hidden.
    explicit TDatenquelleBar(bool WithPreviewToggle, QWidget *Parent = nullptr);
    ~TDatenquelleBar() override;

    // The persons of the current company into the list, the current person selected; an empty
    // list without a data source. The list, the switch and the step buttons are usable with a data
    // source that has persons, the edit button with any data source.
    void Fill();
    // The current person becomes the selected one (none without a selection); the step buttons
    // follow the index.
    void UpdateButtons();
    // The main window stepped the records or changed the data source: the list is filled again
    // and selects the current person, which it never changes.
    void SelectCurrent();

    // After a step, a choice in the list, the preview switch or confirmed company data.
    std::function<void()> OnRecordChanged;

    QToolButton *TBDQEditMode;
    QToolButton *TBDQFirst;
    QToolButton *TBDQPrev;
    TDataComboBox *CBDQAuswahl;
    QToolButton *TBDQNext;
    QToolButton *TBDQLast;
    QToolButton *TBDQEdit;

private:
    void Step(int Index);
    void RecordChanged();
    void EditModeClick();
    void EditClick();
    void SelectPerson();

    bool FWithPreviewToggle;
};
