#pragma once

// The start of a benchmark that draws documents: an offscreen application, GDI+, the document
// services and the built-in sheets; Prepare sets up what its benchmarks share before they run.

#include "CZN_VisiBlattInfos.h"
#include "DocumentServices.h"
#include "MyGDIPOBJ.h"
#include "ServiceSteps.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <functional>

inline int RunDocumentBenchmarks(int argc, char **argv, const std::function<void()> &Prepare = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StartGdiplus();
    {
        TServiceSteps services(DocumentServiceSteps());
        AddStdVisiBlaetter();
        if (Prepare)
            Prepare();
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
    }
    StopGdiplus();
    return 0;
}
