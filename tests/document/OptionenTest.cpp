// The options file: defaults, the registry generation's defaults, the recent-file list as one
// value, and the import of settings exported from the registry.

#include "Optionen.h"

#include "CZN_Daten.h"
#include "EditState.h"
#include "MyIniFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class OptionenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        FileName = Dir.filePath(QStringLiteral("CZN.opt"));
        CloseOptionsFile();
        ResetEditState();
        DatenquelleDatei.clear();
    }
    void TearDown() override { CloseOptionsFile(); }

    // Closes and opens the file again, as a restart does.
    bool Restart()
    {
        CloseOptionsFile();
        return OpenOptionsFile(FileName);
    }

    QTemporaryDir Dir;
    QString FileName;
};

void PutUtf16(const QString &Path, const QString &Text)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xff\xfe", 2);
    f.write(reinterpret_cast<const char *>(Text.utf16()), Text.size() * 2);
}

TEST_F(OptionenTest, FirstStartFromTheRegistryDiffersFromAMissingKey)
{
    EXPECT_FALSE(OpenOptionsFile(FileName));
    ReadRegistryOptions();
    WriteOptions();
    ASSERT_TRUE(OptionsFile()->UpdateFile());
    EXPECT_EQ(OptionsFile()->ReadInteger(QStringLiteral("Status"), QStringLiteral("DruLinienD"), 0), 3);

    OptionsFile()->DeleteKey(QStringLiteral("Status"), QStringLiteral("DruLinienD"));
    ASSERT_TRUE(OptionsFile()->UpdateFile());
    CloseOptionsFile();
    EXPECT_TRUE(OpenOptionsFile(FileName));
    EXPECT_EQ(Optionen().DruLinienD, 2);
    EXPECT_TRUE(Optionen().BackupFile);
    EXPECT_EQ(Optionen().MoveSizeStep, 10.0);
}

TEST_F(OptionenTest, SettingsSurviveARestart)
{
    OpenOptionsFile(FileName);
    Optionen().MarkDruBereich = false;
    Optionen().BackupFile = false;
    Optionen().MoveSizeStep = 0.1;
    DraftView = true;
    History() = {QStringLiteral("Eins"), QStringLiteral("/home/a/Zwei"), QStringLiteral("Drei")};
    WriteOptions();
    EXPECT_EQ(OptionsFile()->ReadString(QStringLiteral("Status"), QStringLiteral("History"), {}),
              QStringLiteral("Eins|/home/a/Zwei|Drei"));
    DraftView = false;
    ASSERT_TRUE(Restart());
    EXPECT_FALSE(Optionen().MarkDruBereich);
    EXPECT_FALSE(Optionen().BackupFile);
    EXPECT_DOUBLE_EQ(Optionen().MoveSizeStep, 0.1);
    EXPECT_TRUE(DraftView);
    EXPECT_EQ(History(),
              (QStringList{QStringLiteral("Eins"), QStringLiteral("/home/a/Zwei"), QStringLiteral("Drei")}));
}

TEST_F(OptionenTest, StoredStepsAreReadWithEitherSeparator)
{
    OpenOptionsFile(FileName);
    const struct
    {
        const char *Stored;
        double Expected;
    } cases[] = {{"0,1", 0.1}, {"1", 1.0}, {"0.1", 0.1}, {"viel", 10.0}, {"-1", 10.0}, {"nan", 10.0}};
    for (const auto &c : cases) {
        OptionsFile()->WriteString(QStringLiteral("Status"), QStringLiteral("MoveSizeStep"),
                                   QString::fromLatin1(c.Stored));
        ReadOptions();
        EXPECT_DOUBLE_EQ(Optionen().MoveSizeStep, c.Expected) << c.Stored;
    }
}

TEST_F(OptionenTest, RecentFiles)
{
    const QString layouts = QStringLiteral("/home/a/CZN-Daten/Layouts/");
    for (const char *name : {"Eins", "Zwei", "Drei", "Vier"})
        AddToHistory(layouts + QString::fromLatin1(name), layouts);
    EXPECT_EQ(History().join(QLatin1Char(',')), QStringLiteral("Vier,Drei,Zwei,Eins"));
    // A fifth drops the oldest; one already listed moves up without dropping any.
    AddToHistory(QStringLiteral("/anderswo/Fuenf"), layouts);
    EXPECT_EQ(History().join(QLatin1Char(',')), QStringLiteral("/anderswo/Fuenf,Vier,Drei,Zwei"));
    AddToHistory(layouts + QStringLiteral("Zwei"), layouts);
    EXPECT_EQ(History().join(QLatin1Char(',')), QStringLiteral("Zwei,/anderswo/Fuenf,Vier,Drei"));
    // "|" separates the stored list: such a name would come back as two.
    AddToHistory(QStringLiteral("/tmp/a|b"), layouts);
    EXPECT_EQ(History().join(QLatin1Char(',')), QStringLiteral("Zwei,/anderswo/Fuenf,Vier,Drei"));
}

TEST_F(OptionenTest, ImportOfExportedSettings)
{
    OpenOptionsFile(FileName);
    const QString exported = QStringLiteral("Windows Registry Editor Version 5.00\r\n"
                                            "\r\n"
                                            "[HKEY_CURRENT_USER\\Software\\Zovan\\CZN.04\\Status]\r\n"
                                            "\"Status\\BackupFile\"=dword:00000000\r\n"
                                            "\"DruLinienF\"=dword:00ff00\r\n"
                                            "\"LayoutPath\"=\"C:\\\\Daten\\\\Layouts\\\\\"\r\n"
                                            "ohne Gleichheitszeichen\r\n"
                                            "\r\n"
                                            "[HKEY_CURRENT_USER\\Software\\Zovan]\r\n"
                                            "\"RootPath\"=\"C:\\\\Fremd\\\\\"\r\n"
                                            "\"NewFunc\"=dword:00000002\r\n"
                                            "\"Kaputt\"=dword:xyz\r\n");
    const QString path = Dir.filePath(QStringLiteral("export.reg"));
    PutUtf16(path, exported);
    ImportSettingsFile(path);
    EXPECT_FALSE(Optionen().BackupFile);
    EXPECT_EQ(Optionen().DruLinienF, 0xFF00);
    EXPECT_EQ(Optionen().LayoutPath, QStringLiteral("C:\\Daten\\Layouts\\"));
    EXPECT_EQ(ReadNewFunc(), 2);
    EXPECT_FALSE(OptionsFile()->ValueExists(QStringLiteral("Main"), QStringLiteral("RootPath")));
    EXPECT_EQ(OptionsFile()->ReadInteger(QStringLiteral("Main"), QStringLiteral("Kaputt"), -1), 0);
    // Flushed to disk before the settings were read again.
    TMyMemIniFile onDisk(FileName);
    EXPECT_EQ(onDisk.ReadInteger(QStringLiteral("Status"), QStringLiteral("BackupFile"), -1), 0);
}

} // namespace

TEST_F(OptionenTest, ReadingTheOptionsHandsTheFileToTheBackupsReader)
{
    OpenOptionsFile(FileName);
    OptionsFile()->WriteInteger(QStringLiteral("Datensicherung\\Automatisch"), QStringLiteral("Aktiviert"), 2);
    ASSERT_TRUE(OptionsFile()->UpdateFile());
    int32_t moment = -1;
    SetAutoBackupReader([&moment](const TMyMemIniFile &Ini) {
        moment = Ini.ReadInteger(QStringLiteral("Datensicherung\\Automatisch"), QStringLiteral("Aktiviert"), 0);
    });
    EXPECT_TRUE(Restart());
    SetAutoBackupReader(nullptr);
    EXPECT_EQ(moment, 2);
}
