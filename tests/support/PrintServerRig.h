/*
 * Runs a private print server for as long as the object lives, so that tests can print and count
 * jobs without the machine's own server. The constructor checks the programs and the user, then
 * Start() brings up bus, printer and server in that order, waiting for each before the next needs
 * it, and adds the queues last. Commands go through Ask(), which points a child process at this
 * server; job questions go through Jobs() on a fresh connection. An empty FWhy is the sign of
 * success, and a process handle that is null means that nothing of that kind is running.
 */
#pragma once

// A short-lived print server of a test's own, like the one tools/run-tests.sh starts for the
// printing tests: a message bus, one IPP Everywhere test printer and a print server on loopback
// ports with queues for that printer, all in a temporary folder. The server can be stopped and
// started again on its port; queues are changed with the server's own commands. Every process is
// ended by its own handle when the rig goes. Without the programs (or as another user than the
// super-user, whom the server wants) the rig does not run and says why.

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <vector>

class TPrintServerRig
{
public:
    explicit TPrintServerRig(const QStringList &Queues) : FQueues(Queues)
    {
        for (const char *program : {"cupsd", "ippeveprinter", "dbus-daemon", "lpadmin"})
            if (Find(QString::fromLatin1(program)).isEmpty()) {
                // Only the first program not found is named, and nothing has been launched yet.
                FWhy = QStringLiteral("%1 is not installed").arg(QString::fromLatin1(program));
                return;
            }
        if (::geteuid() != 0) {
            FWhy = QStringLiteral("the print server runs for the super-user only");
            return;
        }
        // A failed step leaves the processes launched before it running, so they are ended here.
        // The reason set by Fail() stays, since Stop() does not touch FWhy.
        if (!FDir.isValid() || !Start())
            Stop();
    }
    ~TPrintServerRig() { Stop(); }
    TPrintServerRig(const TPrintServerRig &) = delete;
    TPrintServerRig &operator=(const TPrintServerRig &) = delete;

    // Tells whether the start succeeded, not whether the server is up now: it stays true after
    // StopServer().
    bool Running() const { return FWhy.isEmpty(); }
    QString Why() const { return FWhy; }
    // "127.0.0.1:port", as CUPS_SERVER names it.
    QString Server() const { return QStringLiteral("127.0.0.1:%1").arg(FServerPort); }

    // True when there was no server or it ended within ten seconds of being asked; after false it
    // has been killed. Either way the handle is gone afterwards.
    bool StopServer()
    {
        if (!FServer)
            return true;
        FServer->terminate();
        const bool ended = FServer->waitForFinished(10000);
        if (!ended) {
            FServer->kill();
            FServer->waitForFinished(5000);
        }
        // The null handle is what lets StartServer() launch again.
        FServer.reset();
        return ended;
    }
    bool StartServer()
    {
        // A held handle counts as started; the port is not asked again.
        if (FServer)
            return true;
        // The -f keeps cupsd in the foreground, so the QProcess is the server itself. Without it
        // cupsd would go to the background and terminate() could not reach it. A restart reads the
        // same two files and so takes the same port.
        FServer = Launch(QStringLiteral("cupsd"),
                         {QStringLiteral("-f"), QStringLiteral("-c"), Path("etc/cupsd.conf"),
                          QStringLiteral("-s"), Path("etc/cups-files.conf")});
        // The cheap port probe comes first; lpstat is launched only once the port accepts
        // connections.
        return FServer && Await([this] {
                   return Answers(FServerPort) && Ask(QStringLiteral("lpstat"), {QStringLiteral("-r")});
               });
    }
    // Adds (again) a queue for the test printer.
    bool AddQueue(const QString &Queue)
    {
        // Here -E follows -p and so enables the queue and lets it accept jobs; placed before -p it
        // would ask for encryption instead. The "everywhere" model makes the server's side query
        // the printer, so the printer must be up already.
        return Ask(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), Queue, QStringLiteral("-E"), QStringLiteral("-v"),
                    QStringLiteral("ipp://localhost:%1/ipp/print").arg(FPrinterPort), QStringLiteral("-m"),
                    QStringLiteral("everywhere")});
    }
    // One of the server's commands (lpadmin, cupsreject, cupsaccept, cupsdisable, cupsenable, ...)
    // on this server; true when it succeeded.
    bool Ask(const QString &Program, const QStringList &Arguments) const
    {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Set for the child only; the test program's own environment stays as it is.
        env.insert(QStringLiteral("CUPS_SERVER"), Server());
        process.setProcessEnvironment(env);
        process.start(Find(Program), Arguments);
        // Also false when the program could not be started at all.
        if (!process.waitForFinished(20000)) {
            process.kill();
            process.waitForFinished(5000);
            return false;
        }
        // The exit code means something only after a normal exit, so a crash is ruled out first.
        return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    }
    // The number of the newest job the server knows, on any queue, done or not (0 for none); -1
    // when the server does not answer. Numbers only grow, also over a restart of the server.
    int LastJob() const
    {
        int last = 0;
        // Takes the maximum, so the order of the list does not matter: jobs 3, 7 and 5 give 7.
        const bool answered = Jobs([&last](const cups_job_t &Job) { last = std::max(last, Job.id); });
        return answered ? last : -1;
    }
    // The jobs the server got for Queue after the job numbered After; -1 when it does not answer.
    int JobsSince(int After, const QString &Queue) const
    {
        int count = 0;
        const QByteArray queue = Queue.toUtf8();
        const bool answered = Jobs([&](const cups_job_t &Job) {
            // After itself is not counted: with After 7, the queue's jobs 6, 7, 8 and 9 give 2. A
            // test can thus take LastJob() before printing and pass it here.
            if (Job.id > After && queue == Job.dest)
                ++count;
        });
        return answered ? count : -1;
    }

private:
    bool Start()
    {
        for (const char *sub : {"etc", "spool", "cache", "state", "log", "bus", "printer"})
            QDir(FDir.path()).mkpath(QString::fromLatin1(sub));
        // QTemporaryDir makes its folder for the owner alone, hence the wider rights given next.
        // The sticky bit in 01777 lets every user write in tmp but remove only their own files.
        QDir(FDir.path()).mkpath(QStringLiteral("tmp"));
        // The server's filters run as another user: they pass the folder and write in its tmp.
        ::chmod(QFile::encodeName(FDir.path()).constData(), 0755);
        ::chmod(QFile::encodeName(Path("tmp")).constData(), 01777);
        // Both numbers are chosen once and kept, as they go into the server's configuration and
        // the queues' addresses.
        FServerPort = FreePort();
        FPrinterPort = FreePort();
        if (FServerPort <= 0 || FPrinterPort <= 0)
            return Fail(QStringLiteral("no free port"));
        Write("bus/bus.conf",
              QStringLiteral(
                  "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                  " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                  "<busconfig><type>system</type><listen>unix:path=%1</listen><auth>EXTERNAL</auth>"
                  "<policy context=\"default\"><allow user=\"*\"/><allow own=\"*\"/>"
                  "<allow send_destination=\"*\"/><allow receive_sender=\"*\"/></policy></busconfig>\n")
                  .arg(Path("bus/socket")));
        // Without forking, the daemon stays the child that FBus holds and Stop() can end. It goes
        // first because the printer gets its socket's address in the environment.
        FBus = Launch(QStringLiteral("dbus-daemon"),
                      {QStringLiteral("--config-file=") + Path("bus/bus.conf"), QStringLiteral("--nofork")});
        if (!FBus || !Await([this] { return QFile::exists(Path("bus/socket")); }))
            return Fail(QStringLiteral("no message bus"));
        // What the printer says it can do. The "everywhere" queues are built from these answers,
        // so a change here changes the queues too: three paper sizes are supported, but only A4 is
        // loaded.
        Write(
            "printer/attributes.conf",
            QStringLiteral("ATTR keyword media-supported iso_a4_210x297mm,iso_a5_148x210mm,iso_a3_297x420mm\n"
                           "ATTR keyword media-default iso_a4_210x297mm\n"
                           "ATTR keyword media-ready iso_a4_210x297mm\n"
                           "ATTR mimeMediaType document-format-supported application/pdf,image/pwg-raster\n"
                           "ATTR keyword sides-supported one-sided\n"
                           "ATTR resolution printer-resolution-supported 300dpi\n"
                           "ATTR resolution printer-resolution-default 300dpi\n"
                           "ATTR resolution pwg-raster-document-resolution-supported 300dpi\n"
                           "ATTR keyword pwg-raster-document-type-supported srgb_8,sgray_8\n"));
        // "-r off" keeps the printer from being announced on the network, and -k keeps the
        // received documents in the printer folder. The name localhost matches the address
        // AddQueue() uses.
        FPrinter = Launch(
            QStringLiteral("ippeveprinter"),
            {QStringLiteral("-p"), QString::number(FPrinterPort), QStringLiteral("-r"), QStringLiteral("off"),
             QStringLiteral("-n"), QStringLiteral("localhost"), QStringLiteral("-a"),
             Path("printer/attributes.conf"), QStringLiteral("-d"), Path("printer"), QStringLiteral("-k"),
             QStringLiteral("Testdrucker")},
            {{QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=") + Path("bus/socket")}});
        if (!FPrinter || !Await([this] { return Answers(FPrinterPort); }))
            return Fail(QStringLiteral("the test printer does not answer"));
        // Listens on loopback only; there, no authentication is asked, so lpadmin works without a
        // password.
        Write("etc/cupsd.conf",
              QStringLiteral("Listen 127.0.0.1:%1\nBrowsing No\nWebInterface No\nLogLevel warn\n"
                             "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                             "</Location>\n<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                             "    Allow all\n  </Limit>\n</Policy>\n")
                  .arg(FServerPort));
        // Everything the server writes goes below the temporary folder. One arg() call with all
        // paths fills the places in a single pass, so a percent sign in a path is not taken for a
        // place.
        Write("etc/cups-files.conf",
              QStringLiteral(
                  "ServerRoot %1\nRequestRoot %2\nCacheDir %3\nStateDir %4\nTempDir %5\nErrorLog %6\n"
                  "AccessLog %7\nPageLog %8\n")
                  .arg(Path("etc"), Path("spool"), Path("cache"), Path("state"), Path("tmp"),
                       Path("log/error_log"), Path("log/access_log"), Path("log/page_log")));
        if (!StartServer())
            return Fail(QStringLiteral("no print server"));
        for (const QString &queue : FQueues)
            if (!AddQueue(queue))
                return Fail(QStringLiteral("queue %1 not added").arg(queue));
        // The first queue becomes the default; with an empty list there is none.
        if (!FQueues.isEmpty() && !Ask(QStringLiteral("lpadmin"), {QStringLiteral("-d"), FQueues.front()}))
            return Fail(QStringLiteral("no default queue"));
        return true;
    }
    // Every job of the server, asked on a connection of its own; false when it does not answer.
    template <class TEach> bool Jobs(TEach Each) const
    {
        // Blocking, with two seconds to connect. Opening it anew each time means no connection
        // outlives a restart of the server.
        http_t *http =
            httpConnect2("127.0.0.1", FServerPort, nullptr, AF_INET, HTTP_ENCRYPTION_NEVER, 1, 2000, nullptr);
        if (!http)
            return false;
        cups_job_t *jobs = nullptr;
        // No queue name, and 0 for "my jobs only": the jobs of all queues and users, finished ones
        // included.
        const int count = cupsGetJobs2(http, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
        // A count of 0 alone does not tell an empty server from a failed request, so the last
        // status decides. "Not found" counts as an answer with no jobs.
        const bool answered = count >= 0 && (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE ||
                                             cupsLastError() == IPP_STATUS_ERROR_NOT_FOUND);
        // A count of -1 skips the loop. The job's strings are freed right after it, so Each must
        // copy what it wants to keep.
        for (int i = 0; i < count; ++i)
            Each(jobs[i]);
        cupsFreeJobs(count, jobs);
        httpClose(http);
        return answered;
    }
    void Stop()
    {
        // The server goes before the printer, and the printer before its bus. Handles are null
        // afterwards, so the destructor's call after a failed start finds nothing to do.
        StopServer();
        for (std::unique_ptr<QProcess> *process : {&FPrinter, &FBus})
            if (*process) {
                (*process)->kill();
                (*process)->waitForFinished(5000);
                process->reset();
            }
    }
    // Returns false so that a step can leave with "return Fail(...)".
    bool Fail(const QString &Why)
    {
        FWhy = Why;
        return false;
    }

    QString Path(const char *Relative) const { return FDir.filePath(QString::fromLatin1(Relative)); }
    void Write(const char *Relative, const QString &Text) const
    {
        QFile file(Path(Relative));
        if (file.open(QIODevice::WriteOnly))
            file.write(Text.toUtf8());
    }
    static QString Find(const QString &Program)
    {
        // Searches these folders only, not PATH, which may lack the sbin ones; empty when not
        // found.
        return QStandardPaths::findExecutable(Program,
                                              {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/bin"),
                                               QStringLiteral("/sbin"), QStringLiteral("/bin")});
    }
    static std::unique_ptr<QProcess> Launch(const QString &Program, const QStringList &Arguments,
                                            const std::vector<std::pair<QString, QString>> &Env = {})
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const auto &[name, value] : Env)
            env.insert(name, value);
        process->setProcessEnvironment(env);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(Find(Program), Arguments);
        // A handle means the program has started, not that it is ready; callers wait for that with
        // Await().
        if (!process->waitForStarted(10000))
            return nullptr;
        return process;
    }
    // Up to ten seconds.
    template <class TCheck> static bool Await(TCheck Check)
    {
        // The deadline is looked at between checks only, so a slow check, such as one that runs a
        // command, can take longer.
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            if (Check())
                return true;
            QThread::msleep(50);
        }
        return false;
    }
    static bool Answers(int Port)
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return false;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<uint16_t>(Port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // An accepted connection is enough; nothing is sent.
        const bool open = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
        ::close(fd);
        return open;
    }
    // A port that the system has free just now.
    static int FreePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        if (fd < 0)
            return -1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = -1;
        // The port in the address is still 0, so bind() lets the system choose one and
        // getsockname() reads it back. Any failure leaves -1, which Start() refuses.
        if (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        ::close(fd);
        return port;
    }

    QStringList FQueues;
    // Declared before the process handles, so the folder is removed after they are gone.
    QTemporaryDir FDir;
    QString FWhy;
    int FServerPort = 0;
    int FPrinterPort = 0;
    std::unique_ptr<QProcess> FBus;
    std::unique_ptr<QProcess> FPrinter;
    std::unique_ptr<QProcess> FServer;
};
