#pragma once

// What a variable-text field shows: its formatted text with data placeholders in the editor,
// tool bars for character and paragraph formatting and for inserting data items, a record bar
// over the persons of the data source, and the vertical text alignment.

#include <QWidget>

#include <cstdint>
#include <functional>

class TFeldVarText;
class TFraSchrift;
class TMyFormTextEdit;

class TFraObjVarText : public QWidget
{
    Q_OBJECT

public:
    explicit TFraObjVarText(QWidget *Parent = nullptr);
    ~TFraObjVarText() override;

    // Shows Feld and edits it from now on; FraSchrift is the host's font frame. Reports nothing.
    void SetInfos(TFeldVarText *Feld, TFraSchrift *FraSchrift);
    // The main window stepped the records: the person list selects the current person again.
    void UpdateSeriendruck();

    TFeldVarText *Feld() const { return FFeld; }

    std::function<void(QObject *Sender)> OnSerChanged;
    std::function<void(QObject *Sender)> OnTextChanged;
    std::function<void(QObject *Sender)> OnInputChanged;
    std::function<void(QObject *Sender, int32_t HelpContext)> OnHelpContext;

    TMyFormTextEdit *TextEdit;

private:
    TFeldVarText *FFeld = nullptr;
};
