#pragma once

#include "ExtDlgFormat.h"

#include <QLabel>

// Label that holds a format text and shows it filled with values.
class TFormatLabel : public QLabel
{
    Q_OBJECT

public:
    explicit TFormatLabel(QWidget *Parent = nullptr);

    const QString &Format() const { return FFormat; }
    // Shows the format unfilled.
    void SetFormat(const QString &V);
    // A value that does not fit its placeholder shows the conversion's message instead.
    void Values(const TFormatArgs &Args);

private:
    QString FFormat;
};
