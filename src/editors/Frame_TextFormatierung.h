#pragma once

// The reduced text layout frame of graphic texts: direction, alignment, line height, circle and
// curve settings.

#include <QString>
#include <QWidget>

#include <functional>

class TTextInfo;

class TFraTextFormatierung : public QWidget
{
    Q_OBJECT

public:
    explicit TFraTextFormatierung(QWidget *Parent = nullptr);
    ~TFraTextFormatierung() override;

    // Shows TextInfo and edits it from now on; reports nothing.
    void SetInfos(TTextInfo *TextInfo);
    // "Senkrecht" and "Geschwungen" only for text without a line break.
    void UpdateTextRichtungen(const QString &Text);

    TTextInfo *Info() const { return FInfo; }

    std::function<void(QObject *Sender)> OnChangeFormat;

private:
    TTextInfo *FInfo = nullptr;
};
