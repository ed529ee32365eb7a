#pragma once

// Application-wide events: hints mirrored in the status line, arrow keys that move (Ctrl) or size
// (Shift) the selected fields, and the pool of short hint IDs.

#include <QObject>
#include <QString>

class TMainWindowView;

class TTextPool
{
public:
    void AddText(const QString &ID, const QString &Text);
    // "<???>" for an unknown ID; case is ignored.
    QString GetText(const QString &ID) const;
    // Resolves a hint ID ("#...") and turns every "~" into a line break.
    void ShowHint(QString &HintStr) const;
};

TTextPool &TextPool();

// Made after the main window; installs itself as the application's event filter.
class TDMZentral : public QObject
{
public:
    explicit TDMZentral(TMainWindowView &Main, QObject *Parent = nullptr);
    ~TDMZentral() override;

private:
    TMainWindowView &FMain;
};
