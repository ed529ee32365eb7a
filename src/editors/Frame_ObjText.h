#pragma once

// What a text field shows: fixed text in a memo, or text with data placeholders such as
// »Vorname« in a rich edit that keeps them whole, with quick font buttons, three insert menus
// and a record bar over the persons of the data source.

#include <QWidget>

#include <cstdint>
#include <functional>

class TFeldText;
class TFraSchrift;
class TFraTextInfos;
class TMyRichEdit;
class TPromptMemo;

class TFraObjText : public QWidget
{
    Q_OBJECT

public:
    explicit TFraObjText(QWidget *Parent = nullptr);
    ~TFraObjText() override;

    // Shows Feld and edits it from now on; the font frame and the text direction frame of the
    // same host are kept informed. Reports nothing.
    void SetInfos(TFeldText *Feld, TFraSchrift *FraSchrift, TFraTextInfos *FraTextInfos);
    // The main window stepped the records: the person list selects the current person again.
    void UpdateSeriendruck();

    TFeldText *Feld() const { return FFeld; }

    std::function<void(QObject *Sender)> OnSerChanged;
    std::function<void(QObject *Sender)> OnTextChanged;
    std::function<void(QObject *Sender)> OnInputChanged;
    std::function<void(QObject *Sender, int32_t HelpContext)> OnHelpContext;

    TPromptMemo *MmFixText;
    TMyRichEdit *REText;

private:
    TFeldText *FFeld = nullptr;
};
