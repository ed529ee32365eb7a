#pragma once

// The reduced text layout frame of graphic texts: direction, alignment, line height, circle and
// curve settings.

#include "TextRichtungBase.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class TTextInfo;

class TFraTextFormatierung : public TTextRichtungBase
{
    Q_OBJECT

public:
    explicit TFraTextFormatierung(QWidget *Parent = nullptr);
    ~TFraTextFormatierung() override;

    // Shows TextInfo and edits it from now on; reports nothing.
    void SetInfos(TTextInfo *TextInfo);
    // "Senkrecht" and "Geschwungen" only for text without a line break.
    void UpdateTextRichtungen(const QString &Text);

    std::function<void(QObject *Sender)> OnChangeFormat;
    std::function<void(QObject *Sender)> OnChangeInput;
    std::function<void(QObject *Sender)> OnTextAusrChanged;

    TZovGroupBox *GBAAusrichtung;
    TDataComboBox *CBHorzAusrichtung;
    QLabel *LbVertAusrichtung;
    TDataComboBox *CBVertAusrichtung;

protected:
    void DoChange() override;
    void DoTextAusrChanged() override;
    void DoChangeInput() override;
    void UpdateDependent() override;
};
