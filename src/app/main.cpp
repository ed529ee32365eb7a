#include "BilderDlg.h"
#include "BilderGalerieDlg.h"
#include "BilderGalerieVorschauDlg.h"
#include "CZN_Main.h"
#include "CZN_Zentral.h"
#include "EditorDialogs.h"
#include "Exceptions.h"
#include "HTTPClientStuff.h"
#include "MyGDIPOBJ.h"
#include "Optionen.h"
#include "ProgUpdateDlg.h"
#include "ProgramSession.h"
#include "ScannerDlgs.h"
#include "Status.h"
#include "TextureDownloadDlg.h"
#include "TwainStuff.h"
#include "VorlagenDlg.h"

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

// The status window of long operations, made after the main window, shown over it and known to
// the document.
struct StatusWindow
{
    explicit StatusWindow(QWidget *Owner) : Window(Owner) { SetFrmStatus(&Window); }
    ~StatusWindow() { SetFrmStatus(nullptr); }
    StatusWindow(const StatusWindow &) = delete;
    StatusWindow &operator=(const StatusWindow &) = delete;
    TFrmStatusWindow Window;
};
// The content server's client serves the texture list and reports progress to the status window;
// the update dialogs go into the update check.
void ConnectOnlineServices(TFrmStatusWindow &Status)
{
    HTTPClient().SetProgressHandler([&Status](int32_t Percent) { Status.SetValue(Percent); });
    SetTextureServer(&HTTPClient());
    InstallUpdateDialogs();
}

// The scanner object of the run with its windows, and the picture dialog that uses it. A scanner
// library without its entry points is reported once; the program runs on without a scanner.
struct PictureImport
{
    explicit PictureImport(TFrmMain &Window)
    {
        InstallPictureDialog();
        try {
            Twain = std::make_unique<TTwain32>(FullTitle());
            InstallScannerUi(*Twain);
            SetTwain32(Twain.get());
        } catch (const ETwainError &e) {
            Window.AppException(e);
        }
    }
    ~PictureImport()
    {
        FreeDlgBilder();
        SetPictureDialog({});
        SetTwain32(nullptr);
    }
    PictureImport(const PictureImport &) = delete;
    PictureImport &operator=(const PictureImport &) = delete;
    std::unique_ptr<TTwain32> Twain;
};

void DisconnectOnlineServices()
{
    DoneTextureDownload();
    FreeBilderGalerie();
    FreeVorlagen();
    SetTextureServer(nullptr);
    HTTPClient().SetProgressHandler({});
}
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
            StatusWindow status(&window);
            TDlgBilderGalerieVorschau galerieVorschau;
            ConnectOnlineServices(status.Window);
            PictureImport pictures(window);
            result = QApplication::exec();
            DisconnectOnlineServices();
        }
        // The options reach the disk once the window has put its state in.
        CloseOptionsFile();
    }
    return result;
}
