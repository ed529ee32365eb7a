#pragma once

// Application-wide events: hints mirrored in the status line, arrow keys that move (Ctrl) or size
// (Shift) the selected fields, and the pool of short hint IDs.

#include <QObject>
#include <QString>

#include <map>

class QKeyEvent;
class TMainWindowView;

class TTextPool
{
public:
    // A second text for an ID already held is ignored.
    void AddText(const QString &ID, const QString &Text);
    // "<???>" for an unknown ID; case is ignored.
    QString GetText(const QString &ID) const;
    // Resolves a hint ID ("#...") and turns every "~" into a line break.
    void ShowHint(QString &HintStr) const;

private:
    struct TNoCase
    {
        bool operator()(const QString &A, const QString &B) const
        {
            return QString::compare(A, B, Qt::CaseInsensitive) < 0;
        }
    };
    std::map<QString, QString, TNoCase> FTexts;
};

// The pool with the program's hint texts.
TTextPool &TextPool();

// Made after the main window; installs itself as the application's event filter and takes itself
// out again when freed. The image lists of the shared module are not kept here: the windows load
// their pictures themselves.
class TDMZentral : public QObject
{
public:
    explicit TDMZentral(TMainWindowView &Main, QObject *Parent = nullptr);
    ~TDMZentral() override;

    bool KeyPosChange() const { return FKeyPosChange; }
    bool KeySizeChange() const { return FKeySizeChange; }
    // The key-up of a run never came (the window lost the keyboard): the run is over.
    void EndKeyRun()
    {
        FKeyPosChange = false;
        FKeySizeChange = false;
    }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override;

private:
    // The status line follows a hint of the main window.
    void ApplicationEvents1Hint(const QString &Hint);
    // True when the key was taken.
    bool KeyDown(const QKeyEvent &Key);
    bool KeyUp(const QKeyEvent &Key);

    TMainWindowView &FMain;
    // A Ctrl+arrow move / Shift+arrow size change happened since Ctrl / Shift went down.
    bool FKeyPosChange = false;
    bool FKeySizeChange = false;
};
