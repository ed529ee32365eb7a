#pragma once

// The start of a benchmark that needs widgets and the drawing toolkit: an offscreen application,
// GDI+ and the toolkit's shared drawing objects.

#include "GdiPStuff.h"
#include "MyGDIPOBJ.h"

#include <QApplication>

#include <benchmark/benchmark.h>

inline int RunWidgetBenchmarks(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StartGdiplus();
    InitGdiPStuff();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DoneGdiPStuff();
    StopGdiplus();
    return 0;
}
