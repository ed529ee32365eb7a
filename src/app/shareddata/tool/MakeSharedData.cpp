// Writes the files the program ships in its shared files folder (sheet catalogue, structures,
// textures) into the folder given as the only argument. The build runs it; see src/app/CMakeLists.txt.
#include "CZN_VisiBlattInfos.h"
#include "Exceptions.h"
#include "GdiPStuff.h"
#include "MyGDIPOBJ.h"
#include "SharedData.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    StartGdiplus();
    InitGdiPStuff();
    StartVisiBlattInfos();
    int result = 0;
    try {
        WriteSharedData(QString::fromLocal8Bit(argv[1]));
    } catch (const Exception &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.Message()));
        result = 1;
    }
    EndVisiBlattInfos();
    DoneGdiPStuff();
    StopGdiplus();
    return result;
}
