#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The window of the input box: a prompt, one line of text, OK (or Yes) and Cancel (or No).
class TDlgForm : public QDialog
{
    Q_OBJECT

public:
    TDlgForm(const QString &Caption, const QString &Prompt, const QString &Value, int MaxLength,
             int MinWidth, bool YesNo);

    QString Text() const;

private:
    void UpdateOK();

    QLabel *FPrompt;
    QLineEdit *FEdit;
    QPushButton *FBtnOK;
};
