#pragma once

#include "BorderStyle.h"

#include <QScrollArea>

class QLabel;

// Read-only, word-wrapping text area that scrolls vertically when the text is longer than the box.
class TTextBox : public QScrollArea
{
    Q_OBJECT

public:
    explicit TTextBox(QWidget *Parent = nullptr);

    // The label's text; the box's own caption while the label is empty.
    QString Text() const;
    void SetText(const QString &V);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &V) { FCaption = V; }
    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment V);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle V);
    QLabel *Label() const { return FText; }

protected:
    void resizeEvent(QResizeEvent *Event) override;

private:
    void FitLabel();

    TBorderStyle FBorderStyle = TBorderStyle::bsNone;
    QLabel *FText;
    QString FCaption;
    bool FResizing = false;
};
