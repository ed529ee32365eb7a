// The data backup and restore of the real main window: what a restore brings back is what the
// program goes on with.

#include "MainBackup.h"

#include "BackupRun.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_Main.h"
#include "CZN_VisiBlattInfos.h"
#include "CZN_Zentral.h"
#include "FileTestSupport.h"
#include "MainDataFolder.h"
#include "MainRestoreDriver.h"
#include "MainWindowTestFixture.h"
#include "MyIniFile.h"
#include "Optionen.h"
#include "SelectDirDlg.h"
#include "Zentral.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment("backup-test"));

class MainBackup : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Window = OpenMainWindow();
        ASSERT_TRUE(Window->StartStagesDone());
        ASSERT_TRUE(Folder.isValid());
    }
    void TearDown() override
    {
        CloseMainWindow(Window);
        ResetBackupSettings();
    }

    // An own sheet, as "Neues Blatt" adds it: into the catalogue in memory and its file.
    static TVisiBlatt *AddOwnSheet(const QString &Name)
    {
        auto sheet = std::make_unique<TVisiBlatt>(DefaultBlatt());
        sheet->SetBezeichnung(Name);
        sheet->SetHersteller(EigenerHersteller());
        TVisiBlatt *added = KartenPool().AddVisiBlatt(std::move(sheet));
        SaveVisiLayouts(VisiLayoutsDatei);
        return added;
    }
    static bool InCatalogue(const TVisiBlatt *Sheet)
    {
        for (int32_t i = 0; i < KartenPool().Count(); ++i)
            if (KartenPool().Items(i) == Sheet)
                return true;
        return false;
    }

    std::unique_ptr<TFrmMain> Window;
    QTemporaryDir Folder;
};

// A sheet in the backup's catalogue that the program no longer holds comes back with the restore:
// it is offered at once, and the next change of the catalogue keeps it in the file instead of
// writing the catalogue of before the restore over it. The open layout goes on with its sheet,
// which the restored catalogue then holds as well. Twice, with the data alone and complete.
TEST_F(MainBackup, ARestoredSheetCatalogueIsReadAnewAndKept)
{
    const struct
    {
        const char *Restored;
        bool Komplett;
    } cases[] = {{"Mein Blatt", false}, {"Zweites Blatt", true}};
    // The options file on disk, as a program that ran before leaves it: a complete backup holds it.
    ASSERT_NE(OptionsFile(), nullptr);
    ASSERT_TRUE(OptionsFile()->UpdateFile());
    for (const auto &c : cases) {
        const QString restored = QString::fromUtf8(c.Restored);
        SCOPED_TRACE(c.Restored);
        const int32_t count = KartenPool().Count();
        const int32_t next = KartenPool().MaxVisiNr();
        AddOwnSheet(restored);
        const QString backup = Folder.filePath(restored + QStringLiteral(".CZN"));
        {
            TBackupUi quiet;
            TBackupRun run(quiet);
            ASSERT_TRUE(run.DoBackup(backup, QString(), colFastest, true));
        }
        // After the backup the sheet is gone, and the layout is put on a sheet made later.
        KartenPool().TakeBack(count, next);
        TVisiBlatt *later = AddOwnSheet(restored + QStringLiteral(" danach"));
        GetLayout()->SetVisiBlatt(later);
        ASSERT_EQ(FileBytes(VisiLayoutsDatei).count(c.Restored), 1);

        const TRestoreRun run = RestoreFromMenu(*Window, backup, c.Komplett);
        EXPECT_TRUE(run.Driven);
        EXPECT_FALSE(run.LeftOpen) << run.Titles.join(u'|').toStdString();
        EXPECT_TRUE(run.Titles.contains(QStringLiteral("Information")))
            << run.Titles.join(u'|').toStdString();

        EXPECT_NE(KartenPool().FindBlatt(restored, EigenerHersteller()), DefaultBlatt());
        TVisiBlatt *sheet = GetLayout()->VisiBlatt();
        EXPECT_TRUE(InCatalogue(sheet));
        EXPECT_EQ(sheet->Bezeichnung(), restored + QStringLiteral(" danach"));
        AddOwnSheet(restored + QStringLiteral(" später"));
        const QByteArray file = FileBytes(VisiLayoutsDatei);
        EXPECT_EQ(file.count(c.Restored), 3) << "the restored sheet, the layout's and the one added since";
    }
}

// With no sheet chosen yet (the sheet dialog cancelled at the first start) a restore leaves the
// caption the program's title, without a sheet name or "<Ohne Namen>"; twice alike.
TEST_F(MainBackup, ARestoreWithoutALayoutKeepsTheProgramsTitle)
{
    CloseMainWindow(Window);
    {
        ModalAnswerer cancelSheet(false);
        Window = std::make_unique<TFrmMain>();
        for (int i = 0; i < 400 && !Window->StartStagesDone(); ++i)
            QTest::qWait(10);
    }
    ASSERT_TRUE(Window->StartStagesDone());
    ASSERT_EQ(GetLayout()->VisiBlatt(), DefaultBlatt());
    ASSERT_NE(OptionsFile(), nullptr);
    ASSERT_TRUE(OptionsFile()->UpdateFile());
    const QString backup = Folder.filePath(QStringLiteral("Ohne.CZN"));
    {
        TBackupUi quiet;
        TBackupRun run(quiet);
        ASSERT_TRUE(run.DoBackup(backup, QString(), colFastest, true));
    }
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const TRestoreRun run = RestoreFromMenu(*Window, backup, false);
        EXPECT_TRUE(run.Driven);
        EXPECT_FALSE(run.LeftOpen) << run.Titles.join(u'|').toStdString();
        EXPECT_EQ(Window->windowTitle().toStdString(), FullTitle().toStdString());
    }
}

// A complete restore of a backup made before the data folder was moved: the restored data go into
// the folder the program uses now, and the program goes on looking for them there, also when it
// starts again from the options file, instead of asking for the folder the backup names.
TEST_F(MainBackup, ACompleteRestoreAfterAMoveKeepsTheDataWhereTheProgramLooks)
{
    const QString before = Optionen().RootPath;
    PutFile(before + QStringLiteral("Layouts/Gesichert.bzr"), "Layout");
    ASSERT_NE(OptionsFile(), nullptr);
    ASSERT_TRUE(OptionsFile()->UpdateFile());
    const QString backup = Folder.filePath(QStringLiteral("Vorher.CZN"));
    {
        TBackupUi quiet;
        TBackupRun run(quiet);
        ASSERT_TRUE(run.DoBackup(backup, QString(), colFastest, true));
    }

    const QString moved = Folder.filePath(QStringLiteral("Neuer Ort")) + u'/';
    TDlgSelectDirectory::ExecuteHook = [moved](const QString &, const QString &, bool, QString &NewPath) {
        NewPath = moved;
        return true;
    };
    WhenShown([](QWidget *Message) { ButtonsOf(Message).front()->click(); });
    MoveDataFolder(Window.get());
    TDlgSelectDirectory::ExecuteHook = nullptr;
    ASSERT_EQ(Optionen().RootPath, moved);
    ASSERT_TRUE(QFileInfo::exists(moved + QStringLiteral("Layouts/Gesichert.bzr")));
    QFile::remove(moved + QStringLiteral("Layouts/Gesichert.bzr"));

    const TRestoreRun run = RestoreFromMenu(*Window, backup, true);
    EXPECT_TRUE(run.Driven);
    EXPECT_FALSE(run.LeftOpen);
    // The question before the restore and the success; no question for a data folder.
    EXPECT_EQ(run.Titles, (QStringList{QStringLiteral("Wiederherstellen"), QStringLiteral("Information")}))
        << run.Titles.join(u'|').toStdString();

    EXPECT_EQ(FileBytes(moved + QStringLiteral("Layouts/Gesichert.bzr")), QByteArray("Layout"));
    EXPECT_EQ(Optionen().RootPath, moved);
    EXPECT_EQ(LayoutsFolder(), moved + QStringLiteral("Layouts/"));
    EXPECT_EQ(DatenPfad, moved + QStringLiteral("Daten/"));
    ASSERT_TRUE(OptionsFile()->UpdateFile());
    const TMyMemIniFile stored(OptionsFile()->FileName());
    EXPECT_EQ(stored.ReadString(QStringLiteral("Main"), QStringLiteral("RootPath"), QString()), moved);
}

} // namespace
