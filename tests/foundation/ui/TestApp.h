#pragma once

#include <QApplication>

// One application object for all tests of a program (widgets need it; made on first use).
inline QApplication &TestApp()
{
    static int argc = 1;
    static char name[] = "zv-test";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

// First base of a fixture whose members are widgets: the application exists before them.
struct WithTestApp
{
    WithTestApp() { TestApp(); }
};
