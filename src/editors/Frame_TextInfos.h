#pragma once

// The text layout of a text-carrying field, edited in place: direction, alignment in the new or
// old mode, line height, circle and curve settings, line-separator replacement.

#include "TextInfo.h"
#include "TextRichtungBase.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;
class TImgSpeedBtn;
class TMultilineCheckBox;
class TMultilineRadioButton;
class TMyCheckBox;
class TMyPageControl;
class TMyTabSheet;
class TZovCheckPanel;

class TFraTextInfos : public TTextRichtungBase
{
    Q_OBJECT

public:
    explicit TFraTextInfos(QWidget *Parent = nullptr);
    ~TFraTextInfos() override;

    // Shows Info and edits it from now on; Erlaubt: the special directions the host allows
    // (circle, curved path, form filling, deformation). Reports nothing.
    virtual void SetInfos(TTextInfo *Info, TTextRichtungen Erlaubt);
    // The field's current text, for the options only one-line text allows.
    virtual void TextChanged(const QString &Text);
    // Disables circle, curved path and form filling where DoDisable holds them (a form kind that
    // cannot carry them), enables them otherwise.
    virtual void FormChanged(TTextRichtungen DoDisable);
    virtual void ChangeEnabled(bool Value);

    std::function<void(QObject *Sender)> OnChange;
    std::function<void(QObject *Sender)> OnChangeInput;
    std::function<void(QObject *Sender)> OnTextAusrChanged;
    // Lets the host fill the hint shown over a disabled direction option.
    std::function<void(QWidget *Sender, QWidget *Control, QString &HintText)> OnGetDisabledText;

    TMyPageControl *PCAusrichtung;
    TMyTabSheet *TSNeueAusricht;
    TDataComboBox *CBNHorzAusrichtung;
    QLabel *LbNVertAusrichtung;
    TDataComboBox *CBNVertAusrichtung;
    TFloatInput *FIZeilenhoehe;
    TMultilineCheckBox *CBAddDescent;
    TMyCheckBox *CBVarCharWidth;
    TMyCheckBox *CBTextFill;
    TMyTabSheet *TSAlteAusricht;
    TDataComboBox *CBAHorzAusrichtung;
    QLabel *LbVertAusrichtung;
    TDataComboBox *CBAVertAusrichtung;
    TMyRadioButton *RBAbschneiden;
    TMultilineRadioButton *RBUmbrechen;
    QWidget *TSTextFuellung;
    TZovCheckPanel *CPTextFuellung;
    QLineEdit *EdtLFChars;
    TImgSpeedBtn *BtnSonderzeichen;

protected:
    void DoChange() override;
    void DoTextAusrChanged() override;
    void DoChangeInput() override;
    void UpdateDependent() override;
    QString DisabledHintText(QWidget *Control) override;
    bool eventFilter(QObject *Watched, QEvent *Event) override;

    QString FText;

private:
    void BuildAusrichtung();
    void BuildTextFuellung();
    // "Senkrecht" and "Geschwungen" only for a text the layout keeps on one line.
    void UpdateOneLine();
    void VertChanged(TDataComboBox *Source, TDataComboBox *Other);
    void PCAusrichtungChange();
    void BtnSonderzeichenClick();

    TTextRichtungen FFormDisabled;
};
