#include "CZN_Main.h"
#include "Exceptions.h"
#include "MyGDIPOBJ.h"
#include "Optionen.h"
#include "ProgramSession.h"
#include "Status.h"

#include <QApplication>

namespace {
// The drawing layer runs from before the first window until after the last one is gone.
struct GdiplusSession
{
    GdiplusSession() { StartGdiplus(); }
    ~GdiplusSession() { StopGdiplus(); }
    GdiplusSession(const GdiplusSession &) = delete;
    GdiplusSession &operator=(const GdiplusSession &) = delete;
};

// The last resort for an exception that a handler let through: the main window reports it and
// the program goes on.
class TApplication : public QApplication
{
public:
    using QApplication::QApplication;

    bool notify(QObject *Receiver, QEvent *Event) override
    {
        try {
            return QApplication::notify(Receiver, Event);
        } catch (const std::exception &e) {
            Report(e);
        } catch (...) {
            Report(Exception(QStringLiteral("Unbekannter Fehler")));
        }
        return false;
    }

private:
    static void Report(const std::exception &E)
    {
        if (TFrmMain *main = TFrmMain::Instance())
            main->AppException(E);
    }
};

// The status window of long operations, made after the main window and known to the document.
struct StatusWindow
{
    StatusWindow() { SetFrmStatus(&Window); }
    ~StatusWindow() { SetFrmStatus(nullptr); }
    StatusWindow(const StatusWindow &) = delete;
    StatusWindow &operator=(const StatusWindow &) = delete;
    TFrmStatusWindow Window;
};
} // namespace

int main(int argc, char *argv[])
{
    GdiplusSession gdiplus;
    TApplication app(argc, argv);
    QApplication::processEvents();
    QApplication::setApplicationName(QStringLiteral("Zovan's Visitenkarten"));
    int result = 0;
    {
        TProgramSession session;
        {
            // Hidden until the second start-up stage shows it.
            TFrmMain window;
            StatusWindow status;
            result = QApplication::exec();
        }
        // The options reach the disk once the window has put its state in.
        CloseOptionsFile();
    }
    return result;
}
