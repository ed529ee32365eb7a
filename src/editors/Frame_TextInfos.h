#pragma once

// The text layout of a text-carrying field, edited in place: direction, alignment in the new or
// old mode, line height, circle and curve settings, line-separator replacement.

#include "TextInfo.h"

#include <QString>
#include <QWidget>

#include <functional>

class TFraTextInfos : public QWidget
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

    TTextInfo *Info() const { return FInfo; }
    bool Changing() const { return FChanging; }

    std::function<void(QObject *Sender)> OnChange;
    std::function<void(QObject *Sender)> OnChangeInput;
    std::function<void(QObject *Sender)> OnTextAusrChanged;
    // Lets the host fill the hint shown over a disabled direction option.
    std::function<void(QWidget *Sender, QWidget *Control, QString &HintText)> OnGetDisabledText;

protected:
    TTextInfo *FInfo = nullptr;
    QString FText;
    bool FChanging = false;
};
