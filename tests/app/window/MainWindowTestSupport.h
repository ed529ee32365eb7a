#pragma once

// What the main window's test programs share: the program's services below a home folder of
// their own, a fake printer, an answerer for the modal windows a test meets, and area fields on
// the card.

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "ControlsStartup.h"
#include "DataComboBox.h"
#include "DocumentServices.h"
#include "FakePrintDevice.h"
#include "FelderBasis.h"
#include "Layers.h"
#include "LayoutWindow.h"
#include "MyGDIPOBJ.h"
#include "Preview.h"
#include "ServiceSteps.h"
#include "ZentralStartup.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <cmath>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// A finished area on the front card in Layer, on top, at a rectangle of the layout window.
inline TFeldBasis *AddWindowArea(TLayer *Layer, float X, float Y, float W, float H)
{
    TCZNFelder *felder = GetFelder();
    TFeldBasis *feld = felder->Add(felder->CreateFeld(FeldTypeID(ftFlaeche)));
    feld->SetBereich(GetLayout()->GetBereich(0));
    feld->ChangeWinRect(X, Y, W, H);
    feld->SetIstNeu(false);
    feld->EndChanging();
    Layer->AddFeld(feld, nullptr);
    return feld;
}

// Puts a finished field at the window rectangle (X, Y, W, H) as a drag of the field and of its
// bottom-right handle does: its stored position and size follow, so the field stays there when
// the window next lays out its fields. (Setting the window rectangle alone changes only what is
// shown until then.)
inline void PlaceWindowField(TFeldBasis *Feld, float X, float Y, float W, float H)
{
    const TGPRectF r = Feld->WinRect();
    Feld->ChangePos(X - r.X, Y - r.Y, false);
    Feld->EndChanging();
    Feld->ChangeSize(W - r.Width, H - r.Height, TSizeTypeSet{stRight, stBottom}, false);
    Feld->EndChanging();
}

// The pixel of the layout window's page that shows the layout point (X, Y).
inline QPoint PixelOf(TLayoutWindow *Window, float X, float Y)
{
    const TPreview *p = Window->Preview();
    const TPoint q = p->SheetPosToWinPos({static_cast<int32_t>(std::lround(X + 10 * Window->OriginX())),
                                          static_cast<int32_t>(std::lround(Y + 10 * Window->OriginY()))});
    return {p->SheetRect().Left - p->OffsetH() + q.X, p->SheetRect().Top - p->OffsetV() + q.Y};
}

inline void InstallFakePrinter(bool WithPrinter)
{
    auto device = std::make_unique<FakePrintDevice>();
    if (WithPrinter) {
        device->Add(QStringLiteral("Laser")).Dpi = 50;
        device->Default = QStringLiteral("Laser");
    }
    try {
        SetThePrinter(std::make_unique<TPrinter>(std::move(device)));
    } catch (const std::exception &) {
        SetThePrinter(nullptr);
    }
}

// The application with the document, control and central services, below a fresh home folder.
// The printer is the test's to install; it is removed before the services stop.
class MainWindowSession
{
public:
    // Screen: the size of the one screen of the headless platform; empty for its default.
    explicit MainWindowSession(const char *Name, QSize Screen = QSize())
    {
        FHome = std::make_unique<QTemporaryDir>();
        qputenv("HOME", FHome->path().toLocal8Bit());
        qputenv("XDG_DATA_HOME", FHome->filePath(QStringLiteral("data")).toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", FHome->filePath(QStringLiteral("config")).toLocal8Bit());
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        if (Screen.isValid() && qgetenv("QT_QPA_PLATFORM") == "offscreen")
            UseScreenOfSize(Screen);
        static int argc = 1;
        static char name[64];
        qstrncpy(name, Name, sizeof name);
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QApplication>(argc, argv);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        StartGdiplus();
        std::vector<TServiceStep> steps = DocumentServiceSteps();
        steps.emplace_back(InitControls, DoneControls);
        steps.emplace_back(InitZentral, DoneZentral);
        FSteps = std::make_unique<TServiceSteps>(steps);
    }
    ~MainWindowSession()
    {
        SetThePrinter(nullptr);
        FSteps.reset();
        StopGdiplus();
        FApp.reset();
        FHome.reset();
    }
    MainWindowSession(const MainWindowSession &) = delete;
    MainWindowSession &operator=(const MainWindowSession &) = delete;
    QString HomePath() const { return FHome->path(); }

private:
    void UseScreenOfSize(QSize Screen)
    {
        const QString config = FHome->filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly))
            return;
        file.write(
            QStringLiteral("{\"screens\": [{\"name\": \"Bildschirm\", \"x\": 0, \"y\": 0, \"width\": %1, "
                           "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                .arg(Screen.width())
                .arg(Screen.height())
                .toUtf8());
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toLocal8Bit());
    }

    std::unique_ptr<QTemporaryDir> FHome;
    std::unique_ptr<QApplication> FApp;
    std::unique_ptr<TServiceSteps> FSteps;
};

// Answers every modal window while it lives: the sheet dialog chooses "Standard" (or is
// cancelled), the welcome window starts, message dialogs take their first button. Notes the titles.
class ModalAnswerer
{
public:
    explicit ModalAnswerer(bool ChooseSheet) : FChooseSheet(ChooseSheet)
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Answer(); });
        FTimer.start(5);
    }
    QStringList Titles;
    int32_t SheetDialogs = 0;
    int32_t Welcomes = 0;

private:
    void Answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *list = modal->findChild<TMyListBox *>(QStringLiteral("LBVisiBlaetter"))) {
            ++SheetDialogs;
            if (FChooseSheet)
                ChooseStandard(modal, list);
            else
                modal->findChild<QPushButton *>(QStringLiteral("BtnVerwerfen"))->click();
            return;
        }
        if (auto *start = modal->findChild<QPushButton *>(QStringLiteral("BtnStarten"))) {
            ++Welcomes;
            start->click();
            return;
        }
        Titles << modal->windowTitle();
        const std::vector<QPushButton *> buttons = ButtonsOf(modal);
        if (!buttons.empty()) {
            buttons.front()->click();
            return;
        }
        for (QPushButton *button : modal->findChildren<QPushButton *>())
            if (button->text() == QStringLiteral("&Übernehmen")) {
                button->click();
                return;
            }
        modal->close();
    }
    static void ChooseStandard(QWidget *Modal, TMyListBox *List)
    {
        auto *makers = Modal->findChild<TDataComboBox *>(QStringLiteral("CBHersteller"));
        for (int32_t i = 0; i < KartenPool().Count(); ++i)
            if (KartenPool().Items(i)->Bezeichnung() == QStringLiteral("Standard")) {
                makers->SetData(KartenPool().Items(i)->Hersteller());
                makers->OnChange();
                break;
            }
        const QList<QListWidgetItem *> found = List->findItems(QStringLiteral("Standard"), Qt::MatchExactly);
        if (!found.isEmpty())
            List->setCurrentItem(found.front());
        Modal->findChild<QPushButton *>(QStringLiteral("BtnUebernehmen"))->click();
    }

    bool FChooseSheet;
    QTimer FTimer;
};

// Runs one step on each modal window as it shows, in order; notes their titles.
class ModalSteps
{
public:
    explicit ModalSteps(std::deque<std::function<void(QWidget *)>> Steps) : FSteps(std::move(Steps))
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible() || modal == FLast || FSteps.empty())
                return;
            FLast = modal;
            Titles << modal->windowTitle();
            auto step = std::move(FSteps.front());
            FSteps.pop_front();
            step(modal);
        });
        FTimer.start(5);
    }
    QStringList Titles;

private:
    std::deque<std::function<void(QWidget *)>> FSteps;
    // Guarded: the next message may be made at the address of the one just closed.
    QPointer<QWidget> FLast;
    QTimer FTimer;
};
