#pragma once

// The about box: the program's picture with version and maker, and an OK button.

#include <QDialog>

class QLabel;
class QPushButton;

class TFrmInfobox : public QDialog
{
public:
    explicit TFrmInfobox(QWidget *Parent = nullptr);

    // Centres the box over the active window (the desktop when there is none) and shows it modally.
    void Execute();

private:
    QLabel *FImage1;
    QPushButton *FBtnOK;
};

// Makes, shows and frees the about box.
void ExecuteInfobox();
