/*
 * Writes an object's data to a file in a temporary folder, starts a program on it and reports
 * later saves. A file or folder notice restarts a timer, and the timer's end leads to CheckFile,
 * which compares the bytes with the last ones seen and calls OnSaved when they differ. A failed
 * setup leaves the path empty, and Open and CheckFile then do nothing. The opener is shared by all
 * sessions, so replacing it affects every later Open.
 */
#include "ObjektEditSession.h"

#include "AccelText.h"
#include "ExtDlg.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

namespace {

// Each notice restarts this wait: with notices at 0, 100 and 200 ms the file is read once, at
// about 450 ms.
constexpr int SettleMilliseconds = 250;

// Set on the main thread only.
TObjektOpener &ObjektOpener()
{
    static TObjektOpener opener;
    return opener;
}

// The desktop's opener, without a shell. It may end at once or only with the application; when it
// ends in failure (no application for the type), that is said.
bool DesktopOpen(const QString &FilePath)
{
    // The process belongs to the application object, so it can outlive the session that started
    // it. A true result means only that xdg-open started; a later failure shows up through the
    // finished handler.
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(QStringLiteral("xdg-open"));
    process->setArguments({FilePath});
    process->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(process, &QProcess::finished, process, [process, FilePath](int Code, QProcess::ExitStatus) {
        if (Code != 0) {
            TExtDialog message(nullptr);
            message.SetDialogType(mtError);
            message.SetInfo(
                QStringLiteral("Das Objekt \"%1\" kann nicht geöffnet werden:\n"
                               "Für seinen Dateityp ist auf diesem System kein Programm eingerichtet.")
                    .arg(EscapeAccel(QFileInfo(FilePath).fileName())));
            message.Execute();
        }
        process->deleteLater();
    });
    // A process that failed to start emits no finished signal, so it has to be released here.
    QObject::connect(process, &QProcess::errorOccurred, process, [process](QProcess::ProcessError Error) {
        if (Error == QProcess::FailedToStart)
            process->deleteLater();
    });
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        return false;
    }
    return true;
}

} // namespace

void SetObjektOpener(TObjektOpener Opener)
{
    ObjektOpener() = std::move(Opener);
}

// Name and content are judged separately and either one is enough, so a shell script named
// notes.txt is still caught by its content. The inherits test also catches types derived from the
// listed ones.
bool IsProgramFile(const QString &FilePath)
{
    static const char *const Programs[] = {
        "application/x-executable",   "application/x-sharedlib",  "application/x-desktop",
        "application/x-shellscript",  "application/x-ms-dos-executable", "application/x-msdownload",
        "application/x-msi",          "application/x-ms-shortcut", "application/java-archive",
        "application/vnd.appimage",   "application/x-bat",         "application/vnd.microsoft.portable-executable",
    };
    const QMimeDatabase db;
    for (const QMimeType &type : {db.mimeTypeForFile(FilePath, QMimeDatabase::MatchExtension),
                                  db.mimeTypeForFile(FilePath, QMimeDatabase::MatchContent)})
        for (const char *program : Programs)
            if (type.inherits(QLatin1String(program)))
                return true;
    return false;
}

TObjektEditSession::TObjektEditSession(const QString &FileName, const QByteArray &Data, QObject *Parent)
    : QObject(Parent)
{
    FSettle.setSingleShot(true);
    FSettle.setInterval(SettleMilliseconds);
    connect(&FSettle, &QTimer::timeout, this, [this] { CheckFile(); });
    if (!FDir.isValid())
        return;
    // Dropping the directory part keeps the file inside the folder: "a/b/plan.txt" becomes
    // "plan.txt".
    const QString path = QDir(FDir.path()).filePath(QFileInfo(FileName).fileName());
    if (!SaveWholeFile(path, Data))
        return;
    // The folder is the owner's alone; the file is never executable.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Set only after the write succeeded, since a non-empty path is what makes the session valid.
    // FLast starts as the written data, so a notice without a real change reports nothing.
    FPath = path;
    FLast = Data;
    connect(&FWatcher, &QFileSystemWatcher::fileChanged, this, [this] { FSettle.start(); });
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this, [this] { FSettle.start(); });
    Watch();
}

// Members go in reverse order of declaration, so timer and watcher are gone before FDir removes
// the folder.
TObjektEditSession::~TObjektEditSession() = default;

void TObjektEditSession::Watch()
{
    // A save that replaces the file drops it from the watch; the folder notices the new one.
    if (!FWatcher.directories().contains(FDir.path()))
        FWatcher.addPath(FDir.path());
    if (QFileInfo::exists(FPath) && !FWatcher.files().contains(FPath))
        FWatcher.addPath(FPath);
}

bool TObjektEditSession::Open()
{
    if (!IsValid())
        return false;
    if (const TObjektOpener &opener = ObjektOpener())
        return opener(FPath);
    return DesktopOpen(FPath);
}

void TObjektEditSession::CheckFile()
{
    if (!IsValid())
        return;
    // Renewed before reading, so that a replaced file is watched again even when this read ends
    // early.
    Watch();
    QFile file(FPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    if (data.isEmpty() || data == FLast)
        return;
    // Stored before the call, so a CheckFile from inside the handler does not report the same
    // bytes again.
    FLast = data;
    if (OnSaved)
        OnSaved(data);
}
