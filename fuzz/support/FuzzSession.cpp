/*
 * Brings up the Qt application, a temporary directory and the program's services once per process,
 * and takes them down in reverse. All three hang on one static session that StartFuzzSession fills
 * and EndFuzzSession empties. FuzzFile takes its directory from there, so a session must have been
 * started before it is called.
 */
#include "FuzzTarget.h"

#include "DocumentServices.h"
#include "MyGDIPOBJ.h"
#include "ZoomThread.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// The program's start-up as far as documents reach, ended in reverse.
std::vector<TServiceStep> Steps()
{
    std::vector<TServiceStep> steps{{StartGdiplus, StopGdiplus}};
    for (const TServiceStep &step : DocumentServiceSteps())
        steps.push_back(step);
    steps.emplace_back(StartZoomThread, EndZoomThread);
    return steps;
}

struct TSession
{
    std::unique_ptr<QGuiApplication> App;
    std::unique_ptr<QTemporaryDir> Dir;
    std::unique_ptr<TServiceSteps> Services;
};

TSession &Session()
{
    static TSession session;
    return session;
}

} // namespace

void StartFuzzSession()
{
    TSession &s = Session();
    if (s.App)
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication keeps referring to argc and argv, so they must live as long as it does.
    static int argc = 1;
    static char name[] = "zv-fuzz";
    static char *argv[] = {name, nullptr};
    s.App = std::make_unique<QGuiApplication>(argc, argv);
    s.Dir = std::make_unique<QTemporaryDir>();
    s.Services = std::make_unique<TServiceSteps>(Steps());
    // The fuzzer ends the process by exit(): the services go first, while Qt is still there.
    std::atexit(EndFuzzSession);
}

void EndFuzzSession()
{
    TSession &s = Session();
    // A second call finds null pointers and does nothing, which matters because the call
    // registered with atexit follows an explicit one.
    s.Services.reset();
    s.Dir.reset();
    s.App.reset();
}

QString FuzzFile(const QString &Name, const QByteArray &Bytes)
{
    const QString path = Session().Dir->filePath(Name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(Bytes);
    return path;
}
