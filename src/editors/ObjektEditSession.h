#pragma once

// An embedded object opened in the desktop's application for its type: its data is written under
// its name into a private temporary folder, the desktop's opener is started on that file (never
// through a shell), and the file is watched for as long as the session lives. Each save that
// changes the file hands its bytes back. The folder goes with the session.

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

class QWidget;

// Starts the application for a file; false when it could not be started. Tests put their own
// in place; an empty function restores the desktop's opener (xdg-open).
using TObjektOpener = std::function<bool(const QString &FilePath)>;
void SetObjektOpener(TObjektOpener Opener);

// Files the desktop would run as programs rather than open in an application: launchers,
// scripts, executables. An object's data is never opened so.
bool IsProgramFile(const QString &FilePath);

class TObjektEditSession : public QObject
{
    Q_OBJECT

public:
    // Writes Data as FileName (only its name is used) into a new private folder; IsValid tells
    // whether that worked.
    TObjektEditSession(const QString &FileName, const QByteArray &Data, QObject *Parent = nullptr);
    ~TObjektEditSession() override;

    bool IsValid() const { return !FPath.isEmpty(); }
    QString FilePath() const { return FPath; }
    // Starts the application through the opener; false when it did not start.
    bool Open();

    // Reads the file now and hands it back when it differs from what was last seen; a missing or
    // empty file (a save in progress) is left for the next notice.
    void CheckFile();

    std::function<void(const QByteArray &Data)> OnSaved;

private:
    void Watch();

    QTemporaryDir FDir;
    QString FPath;
    QByteArray FLast;
    QFileSystemWatcher FWatcher;
    // Applications write in steps or replace the file; the file is read once they are done.
    QTimer FSettle;
};
