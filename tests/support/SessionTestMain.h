#pragma once

// The main() of a widget test program on the document session: offscreen unless a platform is
// asked for, a private home for settings and data, German formats, then the start-up steps in
// order and their ends in reverse after the tests.

#include <QApplication>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <span>
#include <utility>

namespace sessionmain {

using TStep = std::pair<void (*)(), void (*)()>;

struct TOptions
{
    // Runs with the private home's path before the application starts.
    std::function<void(const QString &Home)> BeforeApp;
    // Runs after the tests, before the steps end.
    std::function<void()> BeforeEnd;
};

inline int RunTests(int &argc, char **argv, std::span<const TStep> Steps, const TOptions &Options = {})
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (Options.BeforeApp)
        Options.BeforeApp(home.path());
    QApplication app(argc, argv);
    std::size_t started = 0;
    for (const TStep &step : Steps) {
        step.first();
        ++started;
    }
    const int result = RUN_ALL_TESTS();
    if (Options.BeforeEnd)
        Options.BeforeEnd();
    while (started > 0)
        Steps[--started].second();
    return result;
}

} // namespace sessionmain
