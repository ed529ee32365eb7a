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
#include <QDir>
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
    QString File(const QString &Name) const { return QDir(Folder.path()).filePath(Name); }

    // A data-source file of a company with the persons of these last names.
    QString WriteSource(const QString &Name, const QStringList &Nachnamen)
    {
        std::unique_ptr<TFirmenInfo> keep = std::move(AktFirma);
        AktFirma = NewFirmenInfo();
        AktFirma->fiName = QStringLiteral("Zovan GmbH");
        for (const QString &nachname : Nachnamen) {
            auto person = std::make_unique<TPersonInfo>();
            person->piNachname = nachname;
            AktFirma->fiPersonen.Add(person.release());
        }
        const QString file = QDir::isAbsolutePath(Name) ? Name : File(Name);
        SaveDatenquelle(file);
        FreeFirmenInfo(AktFirma);
        AktFirma = std::move(keep);
        return file;
    }
    // Attaches File through "Vorhandene Datenquelle verwenden"; the request is noted.
    void Attach(const QString &FileName)
    {
        DatenquelleDateiDialog = [this, FileName](QWidget *, const TDatenquelleDateiDialog &Request) {
            LastRequest = Request;
            return FileName;
        };
        Act("AcDQVorhanden")->trigger();
        DatenquelleDateiDialog = nullptr;
    }

    std::unique_ptr<TFrmMain> Window;
    QTemporaryDir Folder;
    QString SavedDatenPfad;
    TDatenquelleDateiDialog LastRequest;
};
