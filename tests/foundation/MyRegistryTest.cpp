#include "MyRegistry.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class MyRegistryTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString file = dir.filePath("Registry.ini");

    void SetUp() override { SetProgramSettingsKey("\\Software\\Zovan Soft"); }
    void TearDown() override { FreeSharedRegistry(); }

    void WriteFile(const QByteArray &utf8)
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("\xEF\xBB\xBF" + utf8);
    }
};

} // namespace

TEST_F(MyRegistryTest, ValuesSurviveAReload)
{
    const QDateTime when(QDate(2024, 2, 29), QTime(13, 45, 30));
    const QString awkward = QStringLiteral("  100 %\r\nzwei \"Zeilen\"=ja; [x]  ");
    {
        TMyRegistry reg(file);
        reg.SetRootKey(HKEY_CURRENT_USER);
        ASSERT_TRUE(reg.OpenKey("\\Software\\Zovan Soft\\Status\\FrmMain", true));
        EXPECT_TRUE(reg.WriteInteger("WinLeft", -12));
        EXPECT_TRUE(reg.WriteBool("Raster", true));
        EXPECT_TRUE(reg.WriteString("Ordner", awkward));
        EXPECT_TRUE(reg.WriteString("= seltsam;", "x"));
        EXPECT_TRUE(reg.WriteDateTime("Zuletzt", when));
        EXPECT_TRUE(reg.WriteBinaryData("Daten", QByteArray::fromHex("00ff10")));
    }
    TMyRegistry reg(file);
    reg.SetRootKey(HKEY_CURRENT_USER);
    ASSERT_TRUE(reg.OpenKey("Software\\zovan soft\\STATUS\\FrmMain\\", false));
    EXPECT_EQ(reg.ReadInteger("WinLeft"), -12);
    EXPECT_EQ(reg.ReadBool("Raster"), true);
    EXPECT_EQ(reg.ReadString("Ordner"), awkward);
    EXPECT_EQ(reg.ReadString("= seltsam;"), QString("x"));
    EXPECT_EQ(reg.ReadDateTime("Zuletzt"), when);
    EXPECT_EQ(reg.ReadBinaryData("Daten"), QByteArray::fromHex("00ff10"));
    EXPECT_EQ(reg.GetDataType("WinLeft"), rdInteger);
    EXPECT_EQ(reg.GetDataType("Ordner"), rdString);
    EXPECT_EQ(reg.GetDataType("Zuletzt"), rdBinary);

    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    EXPECT_FALSE(reg.KeyExists("Software\\Zovan Soft\\Status"));
}

TEST_F(MyRegistryTest, DateTimeIsStoredAsDaysSince1899)
{
    EXPECT_DOUBLE_EQ(DateTimeToDays(QDateTime(QDate(1900, 1, 1), QTime(18, 0))), 2.75);
    TMyRegistry reg(file);
    ASSERT_TRUE(reg.OpenKey("K", true));
    reg.WriteDateTime("D", QDateTime(QDate(1900, 1, 1), QTime(18, 0)));
    // 2.75 as a little-endian double.
    EXPECT_EQ(reg.ReadBinaryData("D"), QByteArray::fromHex("0000000000000640"));
}

TEST_F(MyRegistryTest, HandWrittenFileReadsAndWrongTypesGiveNothing)
{
    WriteFile("[HKEY_LOCAL_MACHINE\\Software\\Zovan Soft\\Optionen]\r\n"
              "Zahl=dword:42\r\n"
              "Text=sz:\"Hallo%25 \"\r\n"
              "KeinText=sz:Hallo\r\n"
              "Kaputt=dword:zwölf\r\n"
              "Ungerade=binary:ABC\r\n"
              "Ohne=42\r\n");
    TMyRegistry reg(file);
    ASSERT_TRUE(reg.OpenKeyReadOnly("Software\\Zovan Soft\\Optionen"));
    EXPECT_EQ(reg.Access(), KEY_READ);
    EXPECT_EQ(reg.ReadInteger("Zahl"), 42);
    EXPECT_EQ(reg.ReadString("Text"), QString("Hallo% "));
    for (const char *name : {"KeinText", "Kaputt", "Ohne", "Fehlt"}) {
        EXPECT_FALSE(reg.ReadString(name)) << name;
        EXPECT_FALSE(reg.ReadInteger(name)) << name;
    }
    EXPECT_FALSE(reg.ReadString("Zahl"));
    EXPECT_FALSE(reg.ReadInteger("Text"));
    EXPECT_FALSE(reg.ReadBinaryData("Ungerade"));
    EXPECT_FALSE(reg.ReadDateTime("Zahl"));
    EXPECT_FALSE(reg.WriteInteger("Zahl", 1));
}

TEST_F(MyRegistryTest, SettingRoutinesAnswerTheirDefaults)
{
    WriteFile("[HKEY_LOCAL_MACHINE\\Software\\Zovan Soft\\Optionen]\r\n"
              "Zahl=dword:42\r\nLeer=sz:\"\"\r\nWahr=dword:2\r\nText=sz:\"Wert\"\r\n");
    EXPECT_EQ(ReadRegInteger("Optionen", "Zahl", 7), 7) << "no shared object yet";
    CreateSharedRegistry(file);
    EXPECT_EQ(ReadRegInteger("Optionen", "Zahl", 7), 42);
    EXPECT_EQ(ReadRegInteger("Optionen", "Text", 7), 7);
    EXPECT_EQ(ReadRegString("Optionen", "Text", "d"), "Wert");
    EXPECT_EQ(ReadRegString("Optionen", "Leer", "d"), "d");
    EXPECT_EQ(ReadRegString("Optionen", "Zahl", "d"), "d");
    EXPECT_TRUE(ReadRegBoolean("Optionen", "Wahr", false));
    EXPECT_FALSE(ReadRegBoolean("Optionen", "Fehlt", false));
    const QDateTime def(QDate(2000, 1, 1), QTime(0, 0));
    EXPECT_EQ(ReadRegDateTime("Optionen", "Zahl", def), def);

    // Read-only does not create the key and leaves full access behind.
    EXPECT_EQ(ReadRegInteger("Neu", "Zahl", 5, true), 5);
    EXPECT_FALSE(SharedRegistry()->KeyExists("Software\\Zovan Soft\\Neu"));
    EXPECT_EQ(ReadRegInteger("Optionen", "Zahl", 5, true), 42);
    EXPECT_EQ(SharedRegistry()->Access(), KEY_ALL_ACCESS);
    EXPECT_EQ(ReadRegInteger("Neu", "Zahl", 5), 5);
    EXPECT_TRUE(SharedRegistry()->KeyExists("Software\\Zovan Soft\\Neu"));
    EXPECT_TRUE(TMyRegistry(file).KeyExists("Software\\Zovan Soft\\Neu"));
}

TEST_F(MyRegistryTest, ProgramFilesFolderComesFromTheInstallationKey)
{
    WriteFile("[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion]\r\n"
              "ProgramFilesDir=sz:\"/opt/programme\"\r\n");
    CreateSharedRegistry(file);
    EXPECT_EQ(ProgramFilesFolder(), "/opt/programme");
    EXPECT_EQ(SharedRegistry()->RootKey(), HKEY_LOCAL_MACHINE);
}

TEST_F(MyRegistryTest, DeletingValuesAndKeys)
{
    TMyRegistry reg(file);
    ASSERT_TRUE(reg.OpenKey("A\\B", true));
    reg.WriteInteger("x", 1);
    EXPECT_TRUE(reg.DeleteValue("x"));
    EXPECT_FALSE(reg.ValueExists("x"));
    EXPECT_TRUE(reg.KeyExists("A"));
    EXPECT_TRUE(reg.DeleteKey("A"));
    EXPECT_FALSE(reg.KeyExists("A\\B"));
    EXPECT_FALSE(reg.OpenKey("A\\B", false));
}
