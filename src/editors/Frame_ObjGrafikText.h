#pragma once

// The frame of a graphic text: its text, picture font, character height and line spacing, and
// the way to make a new picture font or to change the chosen one.

#include <QWidget>

#include <functional>

class QLabel;
class TDataComboBox;
class TDelayedReport;
class TFeldGrafikText;
class TFloatInput;
class TFraTextFormatierung;
class TImgButton;
class TPromptMemo;

class TFraObjGrafikText : public QWidget
{
    Q_OBJECT

public:
    explicit TFraObjGrafikText(QWidget *Parent = nullptr);
    ~TFraObjGrafikText() override;

    // Shows the field and edits it from now on; the font list is filled anew, so that fonts made
    // meanwhile can be chosen. Reports nothing.
    void SetInfos(TFeldGrafikText *Feld, TFraTextFormatierung *TextFormatierung);
    // The memo takes the effective horizontal alignment of the field's text settings.
    void UpdateTextAlignment();
    // The installed fonts into the list, the field's font chosen.
    void FillFonts();

    TFeldGrafikText *Feld() const { return FFeld; }
    bool ReportPending() const;

    std::function<void(QObject *Sender)> OnGrafikTextChanged;
    std::function<void(QObject *Sender)> OnInputChanged;

    TPromptMemo *MmText;
    TDataComboBox *CBSchrift;
    TFloatInput *FIFontSize;
    TFloatInput *FILineSpace;
    TImgButton *BtnNeu;
    TImgButton *BtnBearbeiten;

private:
    void MmTextChange();
    void TextReport();
    void CBSchriftChange();
    void Report();
    void BtnNeuClick();
    void BtnBearbeitenClick();
    void EnableBearbeiten();

    TFeldGrafikText *FFeld = nullptr;
    bool FUpdating = false;
    TFraTextFormatierung *FFraTextFormatierung = nullptr;
    TDelayedReport *Timer1;
};
