#pragma once

// What a text field shows: fixed text in a memo, or text with data placeholders such as
// »Vorname« in a rich edit that keeps them whole, with quick font buttons, three insert menus
// and a record bar over the persons of the data source.

#include "Basics.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

class QKeyEvent;
class QLabel;
class QMenu;
class QPushButton;
class TDatenquelleBar;
class TDelayedReport;
class TFeldText;
class TFraSchrift;
class TFraTextInfos;
class TImgSpeedBtn;
class TMyPageControl;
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
    // The fixed-text memo follows the text's horizontal alignment.
    void SetMemoAlignment(TAlignment Alignment);

    TFeldText *Feld() const { return FFeld; }
    // The pending change report of typed text.
    TDelayedReport *Timer1() const { return FTimer1; }
    // The face the fixed-text memo writes in.
    const QString &FontName() const { return FFontName; }
    int32_t HelpContext() const { return FHelpContext; }

    std::function<void(QObject *Sender)> OnSerChanged;
    std::function<void(QObject *Sender)> OnTextChanged;
    std::function<void(QObject *Sender)> OnInputChanged;
    std::function<void(QObject *Sender, int32_t HelpContext)> OnHelpContext;

    TPromptMemo *MmFixText;
    TMyRichEdit *REText;

    TMyPageControl *PCTextQuelle;
    QWidget *TSFixText;
    QWidget *TSDatenquelle;
    QWidget *PnSchrift;
    TImgSpeedBtn *BtnFSSchrift;
    TImgSpeedBtn *BtnFSNormal;
    TImgSpeedBtn *BtnFSFett;
    TImgSpeedBtn *BtnFSKursiv;
    TImgSpeedBtn *BtnFSUnterstrichen;
    TImgSpeedBtn *BtnFSDurchgestrichen;
    TImgSpeedBtn *BtnFSSonderzeichen;
    TImgSpeedBtn *BtnFSSymbole;
    TImgSpeedBtn *BtnFSBereichSchrift;
    TImgSpeedBtn *BtnTrennstelle;
    QLabel *LbKeineDatenquelle;
    TDatenquelleBar *TBDatenquelle2;
    QWidget *TBDatenquelle1;
    QPushButton *BtnFirma;
    QPushButton *BtnPerson;
    QPushButton *BtnPrivat;
    QMenu *PMFirma;
    QMenu *PMPerson;
    QMenu *PMPrivat;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void CreatePages();
    void CreateStyleButtons();
    void CreateDataPage();
    void ShowFixText();
    void ShowDatenText();
    void PageChanged();
    void MmFixTextChange();
    void RETextChange();
    void TimerFired();
    void RecordChanged();
    void NotifyTextChanged();

    // The editor of the active page.
    QWidget *ActiveEditor() const;
    QString ActiveSelectedText() const;
    QString ActiveFirstLine() const;
    void ReplaceSelection(const QString &Text);

    void UpdateStyleButtons();
    void UpdateMemoFont();
    void RefreshFontFrame();
    // After a style change: the glyphs go, the change is reported, the buttons follow.
    void StyleDone();
    void BtnFSSchriftClick();
    void BtnFSNormalClick();
    void BtnFSStyleClick(TImgSpeedBtn *Button);
    void BtnFSBereichSchriftClick();
    void InsertSpecialChar(bool Symbole);
    void InsertTrennstelle();

    void InsertPlatzhalter(int Tag);
    bool RETextKeyPress(QKeyEvent *Key);
    // Whether a change of [Start, End) may touch protected text: only a whole placeholder.
    bool ProtectedChangeAllowed(int32_t Start, int32_t End) const;
    // Whether the selection Start..End may be replaced: not inside a placeholder, and touching
    // protected text only as whole placeholders.
    bool EditAllowed(int32_t Start, int32_t End) const;
    bool CharProtected(int32_t Pos) const;
    QChar CharAt(int32_t Pos) const;
    // The placeholder holding the character at Pos: its start and end (behind "«").
    bool PlatzhalterAt(int32_t Pos, int32_t &Start, int32_t &End) const;
    // Start..End begins with "»" and ends with "«".
    bool WholePlatzhalter(int32_t Start, int32_t End) const;
    // Start..End becomes Text ("\r" a line break), a placeholder when Mark, else plain.
    void ReplaceRange(int32_t Start, int32_t End, const QString &Text, bool Mark);
    void ClearTypingStyle();

    TFeldText *FFeld = nullptr;
    TFraSchrift *FFraSchrift = nullptr;
    TFraTextInfos *FFraTextInfos = nullptr;
    bool FUpdating = false;
    QString FFontName;
    int32_t FHelpContext = 161;
    TDelayedReport *FTimer1;
};
