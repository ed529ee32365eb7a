#pragma once

// What the tests of the template chooser and the gallery share: one application and one local
// content server per program, a status window that notes what it was told, a runner that answers
// the modal windows in turn, and picture bytes.

#include "../ContentServerProcess.h"
#include "EditServices.h"
#include "ExtDlg.h"
#include "Optionen.h"
#include "PictureView.h"
#include "ScreenshotSupport.h"
#include "ServerAddresses.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

class OnlineDialogEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { Server = std::make_unique<TContentServerProcess>(); }
    void TearDown() override { Server.reset(); }
    static inline std::unique_ptr<TContentServerProcess> Server;
};

// The status window as the requests use it: whether it shows, and every message it was given.
class TRecordingStatus : public TFrmStatus
{
public:
    void ShowStatus(const QString &Msg, bool) override
    {
        Visible = true;
        Messages << Msg;
    }
    void ShowStatus(const QString &Msg, int32_t) override
    {
        Visible = true;
        Messages << Msg;
    }
    void ChangeText(const QString &Msg) override { Messages << Msg; }
    void Hide(bool) override { Visible = false; }
    bool Visible = false;
    QStringList Messages;
};

inline QByteArray PngBytes(int Width, int Height, QColor Colour)
{
    QImage img(Width, Height, QImage::Format_RGB32);
    img.fill(Colour);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

inline bool NearColour(QColor C, QColor Expected, int Tolerance = 12)
{
    return std::abs(C.red() - Expected.red()) <= Tolerance &&
           std::abs(C.green() - Expected.green()) <= Tolerance &&
           std::abs(C.blue() - Expected.blue()) <= Tolerance;
}

// Answers the modal windows one after the other: each step gets the window shown on top and
// answers whether it dealt with it (false: ask again later). The titles of the windows dealt
// with are noted, with the lines of message dialogs.
class TModalScript
{
public:
    using TStep = std::function<bool(QWidget *Modal)>;
    TModalScript(std::initializer_list<TStep> Steps) : FSteps(Steps)
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
        FTimer.start(10);
    }
    bool Done() const { return FSteps.empty(); }
    QStringList Titles;
    QStringList Texts;

private:
    void Tick()
    {
        if (FSteps.empty() || FBusy)
            return;
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        FBusy = true;
        const QString title = modal->windowTitle();
        // A message dialog's text is painted by its "Info" area, which names it.
        QStringList lines;
        if (const QWidget *info = modal->findChild<QWidget *>(QStringLiteral("Info")))
            lines << info->accessibleName();
        TStep step = FSteps.front();
        if (step(modal)) {
            FSteps.pop_front();
            Titles << title;
            Texts << lines.join(u'\n');
        }
        FBusy = false;
    }
    std::deque<TStep> FSteps;
    QTimer FTimer;
    bool FBusy = false;
};

// Clicks come after the step has returned, so a window the click opens gets the next step.
inline void ClickLater(QPushButton *B)
{
    QMetaObject::invokeMethod(B, &QPushButton::click, Qt::QueuedConnection);
}

// The message dialog's button number N (1: the leftmost).
inline bool ClickButton(QWidget *Modal, int N)
{
    auto *b = Modal->findChild<QPushButton *>(QStringLiteral("Button%1").arg(N));
    if (!b)
        return false;
    ClickLater(b);
    return true;
}

inline bool ClickNamed(QWidget *Modal, const char *Name)
{
    auto *b = Modal->findChild<QPushButton *>(QString::fromLatin1(Name));
    if (!b || !b->isEnabled())
        return false;
    ClickLater(b);
    return true;
}

// Any message dialog: its first button.
inline TModalScript::TStep AnswerMessage()
{
    return [](QWidget *m) { return ClickButton(m, 1); };
}

// The centre of item Index's cell in the view's own coordinates.
inline QPoint CellCentre(TPictureView *View, int32_t Index)
{
    return View->CellRect(Index).center() + View->contentsRect().topLeft();
}

// The colour in the middle of the picture area of item Index's cell (above the caption band).
inline QColor CellPictureColour(TPictureView *View, int32_t Index)
{
    const QRect cell = View->CellRect(Index).translated(View->contentsRect().topLeft());
    const QImage shot = View->grab().toImage();
    return shot.pixelColor(cell.center().x(), cell.top() + (cell.height() - 20) / 2);
}

class OnlineDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server().Running()) << "the content server did not start";
        Server().Remove(QStringLiteral("fault.txt"));
        ServerAddresses().ContentServer = Server().Base();
        ServerAddresses().ContentTimeoutMs = 1500;
        ServerAddresses().ContentTotalLimitMs = 4000;
        Optionen() = TOptionen();
        SetFrmStatus(&Status);
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        SetFrmStatus(nullptr);
        Optionen() = TOptionen();
        Server().Remove(QStringLiteral("fault.txt"));
        ResetServerAddresses();
    }
    static TContentServerProcess &Server() { return *OnlineDialogEnvironment::Server; }

    TRecordingStatus Status;
};

// The application lives on main's stack: shown dialogs register input devices that must go
// before the program's static objects do.
#define ZV_ONLINE_DIALOG_TEST_MAIN()                                                                         \
    int main(int argc, char **argv)                                                                          \
    {                                                                                                        \
        ::testing::InitGoogleTest(&argc, argv);                                                              \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QApplication app(argc, argv);                                                                        \
        ::testing::AddGlobalTestEnvironment(new OnlineDialogEnvironment);                                    \
        return RUN_ALL_TESTS();                                                                              \
    }
