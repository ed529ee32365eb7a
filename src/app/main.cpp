#include "MyGDIPOBJ.h"
#include "ProgramSession.h"

#include <QApplication>
#include <QMainWindow>

namespace {
// The drawing layer runs from before the first window until after the last one is gone.
struct GdiplusSession
{
    GdiplusSession() { StartGdiplus(); }
    ~GdiplusSession() { StopGdiplus(); }
    GdiplusSession(const GdiplusSession &) = delete;
    GdiplusSession &operator=(const GdiplusSession &) = delete;
};
} // namespace

int main(int argc, char *argv[])
{
    GdiplusSession gdiplus;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zovan's Visitenkarten"));
    int result = 0;
    {
        TProgramSession session;
        QMainWindow window;
        window.setWindowTitle(QStringLiteral("Zovan's Visitenkarten"));
        window.resize(1024, 700);
        window.show();
        result = app.exec();
    }
    return result;
}
