#pragma once

// Shared ground of the editor tests: a GUI application on the offscreen platform with German
// numbers, data folders in a temporary home, the drawing layer and the fill libraries for the
// whole program, and helpers that answer modal windows.

#include "BilderPool.h"
#include "ColorDlg.h"
#include "Filer.h"
#include "FillTypes.h"
#include "FuellungDlg.h"
#include "Fuellungen.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "ModalTestSupport.h"
#include "MyGDIPOBJ.h"
#include "PatternFillFrm.h"
#include "Stream.h"
#include "StrukturMuster.h"

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

inline QByteArray WrittenFill(const TFillInfo &Fill)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Fill.Write(writer);
    return stream.Bytes();
}

// A picture with a colour step in each direction, written as PNG.
inline QString WriteSamplePicture(const QString &FileName, ARGB Color1 = 0xFFF4A460, ARGB Color2 = 0xFF2E8B57,
                                  int Width = 24, int Height = 16)
{
    QDir().mkpath(QFileInfo(FileName).absolutePath());
    TGPBitmap picture(Width, Height, PixelFormat32bppARGB);
    {
        TMyGraphics g(&picture);
        g.Clear(Color1);
        TGPSolidBrush brush(Color2);
        g.FillRectangle(&brush, TGPRectF{0, 0, float(Width / 2), float(Height / 2)});
    }
    SaveBitmapByExt(FileName, &picture);
    return FileName;
}

using modaltest::WhenModal;

#define ZV_EDITOR_TEST_MAIN()                                                                                \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        ::testing::InitGoogleTest(&argc, argv);                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QTemporaryDir home;                                                                                  \
        qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());                          \
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());                      \
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));                                     \
        QApplication app(argc, argv);                                                                        \
        StartGdiplus();                                                                                      \
        InitGdiPStuff();                                                                                     \
        InitBilderPool();                                                                                    \
        InitFillTypes();                                                                                     \
        InitGPTextureStuff();                                                                                \
        InitStrukturMuster();                                                                                \
        InitFuellungen();                                                                                    \
        const int result = RUN_ALL_TESTS();                                                                  \
        DoneDlgFuellung();                                                                                   \
        DonePatternFillFrm();                                                                                \
        DoneFuellungen();                                                                                    \
        DoneStrukturMuster();                                                                                \
        DoneGPTextureStuff();                                                                                \
        DoneFillTypes();                                                                                     \
        DoneBilderPool();                                                                                    \
        DoneGdiPStuff();                                                                                     \
        StopGdiplus();                                                                                       \
        return result;                                                                                       \
    }
