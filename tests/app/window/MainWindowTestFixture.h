#pragma once

// The set-up several main-window test programs repeat: one session for the whole program, and
// the real main window opened with the "Standard" sheet and closed again with its options file.

#include "CZN_Felder.h"
#include "CZN_Main.h"
#include "FeldFlaeche.h"
#include "Fuellungen.h"
#include "Layers.h"
#include "MainWindowTestSupport.h"
#include "Optionen.h"
#include "ZoomThread.h"

#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// The services and a fake printer live as long as the test program: the application object
// cannot be made twice.
class MainWindowEnvironment : public ::testing::Environment
{
public:
    // Screen: the size of the headless platform's one screen; empty for its default.
    explicit MainWindowEnvironment(const char *Name, QSize Screen = QSize()) : FName(Name), FScreen(Screen) {}
    void SetUp() override
    {
        FSession = std::make_unique<MainWindowSession>(FName, FScreen);
        InstallFakePrinter(true);
    }
    void TearDown() override { FSession.reset(); }

private:
    const char *FName;
    QSize FScreen;
    std::unique_ptr<MainWindowSession> FSession;
};

// The main window after its start stages; the caller checks StartStagesDone(), since a
// window that did not get there leaves the test nothing to do.
inline std::unique_ptr<TFrmMain> OpenMainWindow()
{
    ModalAnswerer answerer(true);
    auto window = std::make_unique<TFrmMain>();
    for (int i = 0; i < 400 && !window->StartStagesDone(); ++i)
        QTest::qWait(10);
    return window;
}

// Shows the window at 1280 x 820, active, its layout a card with a back side (the tabs rebuilt).
// False when the window did not become active.
inline bool ShowWithBackSide(TFrmMain &Window)
{
    Window.resize(1280, 820);
    Window.show();
    Window.activateWindow();
    if (!QTest::qWaitForWindowActive(&Window))
        return false;
    TCZNLayout *layout = GetLayout();
    layout->SetVerwRueckseite(true);
    layout->SetVisitenkarte(false);
    Window.RebuildTabs();
    return true;
}

// A finished area filled with Color on Bereich, on top of Layer; the rectangle in layout units.
inline TFeldFlaeche *AddFilledArea(TLayoutBereich *Bereich, TLayer *Layer, float X, float Y, float W, float H,
                                   ARGB Color)
{
    TCZNFelder *felder = GetFelder();
    auto *area = static_cast<TFeldFlaeche *>(felder->Add(felder->CreateFeld(FeldTypeID(ftFlaeche))));
    area->SetBereich(Bereich);
    area->ChangeWinRect(X, Y, W, H);
    area->InnerFill()->SetDoFill(true);
    area->InnerFill()->SetBGColor(Color);
    area->SetIstNeu(false);
    area->EndChanging();
    Layer->AddFeld(area, nullptr);
    return area;
}

// Closes the window and drops the options file it wrote, so the next test starts afresh.
inline void CloseMainWindow(std::unique_ptr<TFrmMain> &Window)
{
    // Renderings still due must not repaint the window that goes now.
    if (ZoomThread)
        ZoomThread->Clear();
    Window.reset();
    CloseOptionsFile();
    QFile::remove(OptionsFileName());
}
