#pragma once

// Starts one of the tests' Python servers on a temporary folder and knows its address; ends it (by
// its own process) when destroyed. Script names the server relative to the tests folder.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class TPythonServerProcess
{
public:
    // With a certificate and key the server speaks https.
    explicit TPythonServerProcess(const QString &Script, const QString &Cert = QString(),
                                  const QString &Key = QString())
    {
        const QString script = ScriptPath(Script);
        // The system's interpreter starts at once; wrappers in the search path may be slow.
        QString python = QStringLiteral("/usr/bin/python3");
        if (!QFileInfo(python).isExecutable())
            python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        FProcess.setProgram(python);
        QStringList args{script, FFolder.path()};
        if (!Cert.isEmpty())
            args << Cert << Key;
        FProcess.setArguments(args);
        FProcess.setProcessChannelMode(QProcess::SeparateChannels);
        FProcess.start();
        if (!FProcess.waitForStarted(10000))
            return;
        QByteArray line;
        while (!line.contains('\n') && FProcess.waitForReadyRead(20000))
            line += FProcess.readAllStandardOutput();
        bool ok = false;
        const int port = line.trimmed().toInt(&ok);
        if (ok && port > 0)
            FBase = QStringLiteral("%1://127.0.0.1:%2/")
                        .arg(Cert.isEmpty() ? QStringLiteral("http") : QStringLiteral("https"))
                        .arg(port);
    }
    ~TPythonServerProcess()
    {
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(5000);
        }
    }
    TPythonServerProcess(const TPythonServerProcess &) = delete;
    TPythonServerProcess &operator=(const TPythonServerProcess &) = delete;

    bool Running() const { return !FBase.isEmpty(); }
    // "http://127.0.0.1:port/"; empty when the server did not come up.
    QString Base() const { return FBase; }
    QString Folder() const { return FFolder.path(); }
    // Puts a file of the served folder (Path relative to it, folders made as needed).
    void Put(const QString &Path, const QByteArray &Bytes) const
    {
        const QString name = FFolder.filePath(Path);
        QDir().mkpath(QFileInfo(name).absolutePath());
        QFile f(name);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(Bytes);
    }
    void Remove(const QString &Path) const { QFile::remove(FFolder.filePath(Path)); }

private:
    // Below the tests folder, which holds this header's folder. The compiler may name the header
    // relative to the build folder, which holds the test programs in its "tests" folder; the test
    // run also names the source's test data folder.
    static QString ScriptPath(const QString &Script)
    {
        const QString here = QString::fromUtf8(__FILE__);
        QStringList candidates;
        if (QFileInfo(here).isAbsolute())
            candidates << QFileInfo(here).absolutePath() + QStringLiteral("/..");
        else
            candidates << QDir(QCoreApplication::applicationDirPath() + QStringLiteral("/.."))
                              .filePath(QFileInfo(here).path() + QStringLiteral("/.."));
        const QString data = qEnvironmentVariable("ZV_TEST_DATA");
        if (!data.isEmpty())
            candidates << data + QStringLiteral("/..");
        for (const QString &folder : candidates) {
            const QString script = QDir::cleanPath(folder + QLatin1Char('/') + Script);
            if (QFileInfo::exists(script))
                return script;
        }
        return Script;
    }

    QTemporaryDir FFolder;
    QProcess FProcess;
    QString FBase;
};
