#pragma once

// The plain text of a form, shape or QR-code field in a memo with a prompt, with quick font
// buttons: another font, regular, bold, italic, a special character or symbol, back to the area's
// font, and a conditional hyphen. Typing goes into the field at once; the change is reported
// half a second after the last key.

#include "Basics.h"

#include <QString>
#include <QWidget>

#include <functional>

class TDelayedReport;
class TFeldTextBasis;
class TFraSchrift;
class TFraTextInfos;
class TImgSpeedBtn;
class TPromptMemo;
class TZovGroupBox;

// The conditional hyphen, a possible break point of the text engine.
constexpr char16_t TrennstelleChar = u'\u00A6';

class TFraText : public QWidget
{
    Q_OBJECT

public:
    explicit TFraText(QWidget *Parent = nullptr);
    ~TFraText() override;

    // Shows OrgFeld's text and edits it from now on; the font frame and the text direction frame
    // of the same host are kept informed. Reports nothing.
    void SetInfos(TFeldTextBasis *OrgFeld, TFraSchrift *FraSchrift, TFraTextInfos *FraTextInfos,
                  const QString &Prompt);
    // The memo follows the text's horizontal alignment.
    void SetMemoAlignment(TAlignment Alignment);

    TFeldTextBasis *OrgFeld() const { return FOrgFeld; }
    const QString &FontName() const { return FFontName; }
    // The pending change report of typed text.
    TDelayedReport *Timer1() const { return FTimer1; }

    std::function<void(QObject *Sender)> OnChange;

    TZovGroupBox *GBText;
    TPromptMemo *MmText;
    TImgSpeedBtn *BtnFSSchrift;
    TImgSpeedBtn *BtnFSNormal;
    TImgSpeedBtn *BtnFSFett;
    TImgSpeedBtn *BtnFSKursiv;
    TImgSpeedBtn *BtnFSSonderzeichen;
    TImgSpeedBtn *BtnFSSymbole;
    TImgSpeedBtn *BtnFSBereichSchrift;
    TImgSpeedBtn *BtnTrennstelle;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    void NotifyChanged();
    void MmTextChange();
    void TimerFired();
    void UpdateStyleButtons();
    void UpdateMemoFont();
    // After a font button: the font frame shows the field's fonts again, the change is reported.
    void FontButtonDone();
    void InsertTrennstelle();
    void InsertSpecialChar(bool Symbole);

    void BtnFSSchriftClick();
    void BtnFSNormalClick();
    void BtnFSFettClick();
    void BtnFSKursivClick();
    void BtnFSBereichSchriftClick();

    TFeldTextBasis *FOrgFeld = nullptr;
    TFraSchrift *FFraSchrift = nullptr;
    TFraTextInfos *FFraTextInfos = nullptr;
    bool FUpdating = false;
    QString FFontName;
    TDelayedReport *FTimer1;
};

// The memo shows lines split by "\n"; texts keep CR LF.
QString FieldTextToMemo(const QString &Text);
QString MemoTextToField(const QString &Text);
