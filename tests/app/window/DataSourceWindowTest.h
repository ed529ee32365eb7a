#pragma once

// The fixture the main window's data-source tests share: the real window after its start stages,
// no data source attached, and the data folder in a temporary folder of the test's own.

#include "CZN_Daten.h"
#include "CZN_Main.h"
#include "EditState.h"
#include "MainDatenquelle.h"
#include "MainLayoutFile.h"
#include "MainWindowTestFixture.h"
#include "Optionen.h"

#include <QAction>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

class DataSourceWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        FreeFirmenInfo(AktFirma);
        DatenquelleDatei.clear();
        Window = OpenMainWindow();
        ASSERT_TRUE(Window->StartStagesDone());
        ASSERT_TRUE(Folder.isValid());
        SavedDatenPfad = DatenPfad;
        DatenPfad = Folder.path() + u'/';
    }
    void TearDown() override
    {
        DatenquelleDateiDialog = nullptr;
        CloseMainWindow(Window);
        DatenPfad = SavedDatenPfad;
        FreeFirmenInfo(AktFirma);
        DatenquelleDatei.clear();
        ResetEditState();
    }

    QAction *Act(const char *Name) const { return Window->Action(QString::fromLatin1(Name)); }

    std::unique_ptr<TFrmMain> Window;
    QTemporaryDir Folder;
    QString SavedDatenPfad;
};
