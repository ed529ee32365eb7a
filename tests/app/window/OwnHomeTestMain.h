#pragma once

// The main of test programs whose tests must neither read nor write a user setting: a home
// folder of their own, the document services, German numbers.

#include "DocumentServices.h"
#include "FieldProps.h"
#include "MyGDIPOBJ.h"
#include "ServiceSteps.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

// Name gives the home folder's name below /tmp, before its random ending.
inline int RunTestsInOwnHome(int argc, char **argv, const char *Name)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QByteArray home = QByteArray("/tmp/") + Name + "-XXXXXX";
    if (!::mkdtemp(home.data()))
        return 1;
    for (const char *var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
        ::setenv(var, home.constData(), 1);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    int result = 1;
    {
        QApplication app(argc, argv);
        StartGdiplus();
        {
            const TServiceSteps steps(DocumentServiceSteps());
            result = RUN_ALL_TESTS();
            DoneFieldProps();
        }
        StopGdiplus();
    }
    QDir(QString::fromLocal8Bit(home)).removeRecursively();
    return result;
}
