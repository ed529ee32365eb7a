#pragma once

// What the picture and scanner dialog tests share: screenshots on request and a main that starts
// the services the picture dialog needs as the program does, and ends them in reverse.

#include "BilderDlg.h"
#include "BilderPool.h"
#include "GdiPStuff.h"
#include "GifStuff.h"
#include "MyGDIPOBJ.h"
#include "QpkStuff.h"
#include "ScreenCursors.h"
#include "ScreenshotSupport.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QWidget>

#include <gtest/gtest.h>

inline int RunPictureDialogTests(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    StartGdiplus();
    InitGdiPStuff();
    InitGifStuff();
    InitQpkStuff();
    InitBilderPool();
    LoadScreenCursors();
    const int result = RUN_ALL_TESTS();
    FreeDlgBilder();
    FreeScreenCursors();
    DoneBilderPool();
    DoneQpkStuff();
    DoneGifStuff();
    DoneGdiPStuff();
    StopGdiplus();
    return result;
}
