#pragma once

// What the main window's benchmarks share: the program's services below a home folder of their
// own with a file printer, and the main window opened as at the program's start with the
// "Standard" sheet (the start-up's modal windows answered).

#include "CZN_LayoutBlatt.h"
#include "CZN_Main.h"
#include "CZN_VisiBlattInfos.h"
#include "CaptionFit.h"
#include "ControlsStartup.h"
#include "DataComboBox.h"
#include "DocumentServices.h"
#include "MyGDIPOBJ.h"
#include "Optionen.h"
#include "PdfPrintDevice.h"
#include "ServiceSteps.h"
#include "ZentralStartup.h"
#include "ZoomThread.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <memory>
#include <vector>

// Answers the start-up's modal windows: the sheet dialog takes "Standard", the welcome window
// starts, any message its first button.
class TMainBenchAnswerer
{
public:
    TMainBenchAnswerer()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [] { Answer(); });
        FTimer.start(5);
    }

private:
    static void Answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *list = modal->findChild<TMyListBox *>(QStringLiteral("LBVisiBlaetter"))) {
            auto *makers = modal->findChild<TDataComboBox *>(QStringLiteral("CBHersteller"));
            for (int32_t i = 0; i < KartenPool().Count(); ++i)
                if (KartenPool().Items(i)->Bezeichnung() == QStringLiteral("Standard")) {
                    makers->SetData(KartenPool().Items(i)->Hersteller());
                    makers->OnChange();
                    break;
                }
            const QList<QListWidgetItem *> found = list->findItems(QStringLiteral("Standard"), Qt::MatchExactly);
            if (!found.isEmpty())
                list->setCurrentItem(found.front());
            modal->findChild<QPushButton *>(QStringLiteral("BtnUebernehmen"))->click();
            return;
        }
        if (auto *start = modal->findChild<QPushButton *>(QStringLiteral("BtnStarten"))) {
            start->click();
            return;
        }
        const QList<QPushButton *> buttons = modal->findChildren<QPushButton *>();
        if (!buttons.isEmpty()) {
            buttons.front()->click();
            return;
        }
        modal->close();
    }

    QTimer FTimer;
};

// The application and the program's services, as long as it lives. With FitCaptions the caption
// fitting the program installs at its start is installed too.
class TMainBenchSession
{
public:
    TMainBenchSession(int &Argc, char **Argv, bool FitCaptions)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        qputenv("HOME", FHome.path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", QDir(FHome.path()).filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", QDir(FHome.path()).filePath(QStringLiteral("config")).toLocal8Bit());
        FApp = std::make_unique<QApplication>(Argc, Argv);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        StartGdiplus();
        std::vector<TServiceStep> steps = DocumentServiceSteps();
        steps.emplace_back(InitControls, DoneControls);
        if (FitCaptions)
            steps.emplace_back(FitCaptionsOnShow, [] {});
        steps.emplace_back(InitZentral, DoneZentral);
        FSteps = std::make_unique<TServiceSteps>(steps);
        SetThePrinter(std::make_unique<TPrinter>(
            CreatePdfPrintDevice(QDir(FHome.path()).filePath(QStringLiteral("Bench.pdf")))));
    }
    ~TMainBenchSession()
    {
        SetThePrinter(nullptr);
        FSteps.reset();
        StopGdiplus();
        FApp.reset();
    }
    TMainBenchSession(const TMainBenchSession &) = delete;
    TMainBenchSession &operator=(const TMainBenchSession &) = delete;

private:
    QTemporaryDir FHome;
    std::unique_ptr<QApplication> FApp;
    std::unique_ptr<TServiceSteps> FSteps;
};

// The main window after its start stages, shown at 1400 x 950 pixels; closed with its options
// file.
class TMainBenchWindow
{
public:
    TMainBenchWindow()
    {
        {
            TMainBenchAnswerer answerer;
            FWindow = std::make_unique<TFrmMain>();
            for (int i = 0; i < 1000 && !FWindow->StartStagesDone(); ++i) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
                QThread::msleep(5);
            }
        }
        FWindow->resize(1400, 950);
        FWindow->show();
        QCoreApplication::processEvents();
    }
    ~TMainBenchWindow()
    {
        // Renderings still due must not repaint the window that goes now.
        if (ZoomThread)
            ZoomThread->Clear();
        FWindow.reset();
        CloseOptionsFile();
        QFile::remove(OptionsFileName());
    }
    TMainBenchWindow(const TMainBenchWindow &) = delete;
    TMainBenchWindow &operator=(const TMainBenchWindow &) = delete;

    TFrmMain &Window() const { return *FWindow; }
    bool Ready() const { return FWindow->StartStagesDone() && GetLayout() && GetLayout()->GetBereich(0); }

private:
    std::unique_ptr<TFrmMain> FWindow;
};
