#pragma once

// Asks once how often to search for program updates.

#include <QDialog>

class TUpdateIntervalBox;

class TDlgProgUpdateStart : public QDialog
{
public:
    explicit TDlgProgUpdateStart(QWidget *Parent = nullptr);
    // Shows the question; however it is closed, the chosen interval is stored.
    static void Execute();
    // Stores the interval of the shown choice (the preselected one when untouched).
    void Store() const;
    TUpdateIntervalBox *IntervalBox() const { return FInterval; }

private:
    TUpdateIntervalBox *FInterval;
};
