#include "MyIniFile.h"
#include "Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Characters other than hex digits are skipped, so fixtures group their bytes.
QByteArray Hex(const char *hex)
{
    return QByteArray::fromHex(hex);
}

void WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// FF FE, then UTF-16LE lines with CR LF: "[Optionen]", "Zoom=100", "Raster=1", "",
// "[F]", "T=€", "".
constexpr char kTwoSections[] = "fffe"
                                "5b00 4f00 7000 7400 6900 6f00 6e00 6500 6e00 5d00 0d00 0a00"
                                "5a00 6f00 6f00 6d00 3d00 3100 3000 3000 0d00 0a00"
                                "5200 6100 7300 7400 6500 7200 3d00 3100 0d00 0a00"
                                "0d00 0a00"
                                "5b00 4600 5d00 0d00 0a00"
                                "5400 3d00 ac20 0d00 0a00"
                                "0d00 0a00";

class MyIniFileTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString Path(const char *name) const { return dir.filePath(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(MyIniFileTest, UpdateFileWritesUtf16LinesByteForByte)
{
    TMyMemIniFile ini(Path("a.opt"));
    ini.WriteString("Optionen", "Zoom", "100");
    ini.WriteBoolean("Optionen", "Raster", true);
    ini.WriteString("F", "T", QStringLiteral("€"));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadBytes(Path("a.opt")), Hex(kTwoSections));
}

TEST_F(MyIniFileTest, HandBuiltFileReadsBack)
{
    WriteBytes(Path("a.opt"), Hex(kTwoSections));
    TMyMemIniFile ini(Path("a.opt"));
    EXPECT_EQ(ini.ReadSections(), QStringList({"Optionen", "F"}));
    EXPECT_EQ(ini.ReadInteger("optionen", "ZOOM", 0), 100);
    EXPECT_TRUE(ini.ReadBoolean("Optionen", "Raster", false));
    EXPECT_EQ(ini.ReadString("F", "T", ""), QStringLiteral("€"));
    EXPECT_EQ(ini.FileBytes(), Hex(kTwoSections));
}

TEST_F(MyIniFileTest, EmptyFileIsTheMarkAlone)
{
    TMyMemIniFile ini(Path("leer.opt"));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadBytes(Path("leer.opt")), Hex("fffe"));
}

TEST_F(MyIniFileTest, ShorterContentReplacesTheWholeOldFile)
{
    TMyMemIniFile ini(Path("a.opt"));
    ini.WriteString("Lang", "Wert", QString(500, u'x'));
    ASSERT_TRUE(ini.UpdateFile());
    ini.Clear();
    ini.WriteString("F", "T", QStringLiteral("€"));
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(ReadBytes(Path("a.opt")),
              Hex("fffe 5b00 4600 5d00 0d00 0a00 5400 3d00 ac20 0d00 0a00 0d00 0a00"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"a.opt"}));
}

TEST_F(MyIniFileTest, UnwritableFolderFailsWithoutAFile)
{
    TMyMemIniFile ini(Path("fehlt/a.opt"));
    ini.WriteString("F", "T", "1");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_FALSE(QFile::exists(Path("fehlt/a.opt")));
}

TEST_F(MyIniFileTest, DamagedFilesReadWhatTheyHoldAndDefaultTheRest)
{
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    const QByteArray utf8 =
        "Zahl=7\r\n[Kaputt\r\n[S]\r\nohne Gleich\r\n; Zahl=9\r\n  Zahl = 12 \r\nBrei=12abc\r\n"
        "Hex=0G\r\nUngerade=ABC\r\n[S]\r\nMehr=1\r\n";
    QByteArray utf16;
    for (char c : utf8)
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    const Case cases[] = {
        {"UTF-16LE with mark", Hex("fffe") + utf16},
        {"UTF-16LE without mark", utf16},
        {"UTF-16LE with a stray last byte", Hex("fffe") + utf16 + Hex("41")},
        {"UTF-16BE with mark",
         [&] {
             QByteArray be = Hex("feff");
             for (char c : utf8)
                 be += QByteArray(1, '\0') + QByteArray(1, c);
             return be;
         }()},
        {"UTF-8 with mark", Hex("efbbbf") + utf8},
    };
    for (const Case &c : cases) {
        WriteBytes(Path("d.opt"), c.bytes);
        TMyMemIniFile ini(Path("d.opt"));
        EXPECT_EQ(ini.ReadSections(), QStringList({"S"})) << c.what;
        EXPECT_EQ(ini.ReadInteger("S", "Zahl", -1), 12) << c.what;
        EXPECT_EQ(ini.ReadInteger("S", "Brei", -1), -1) << c.what;
        EXPECT_EQ(ini.GetDataSize("S", "Hex"), 0) << c.what;
        EXPECT_EQ(ini.GetDataSize("S", "Ungerade"), 0) << c.what;
        EXPECT_TRUE(ini.ReadBoolean("S", "Mehr", false)) << c.what;
        EXPECT_FALSE(ini.ValueExists("S", "ohne Gleich")) << c.what;
    }
}

TEST_F(MyIniFileTest, MarkOnlyAndMissingFilesAreEmpty)
{
    WriteBytes(Path("m.opt"), Hex("fffe"));
    EXPECT_TRUE(TMyMemIniFile(Path("m.opt")).ReadSections().isEmpty());
    EXPECT_TRUE(TMyMemIniFile(Path("nichts.opt")).ReadSections().isEmpty());
}

TEST_F(MyIniFileTest, IntegerAndBooleanForms)
{
    TMyMemIniFile ini(QString{});
    struct Case
    {
        const char *text;
        int32_t value;
    } const cases[] = {{"42", 42},   {"-7", -7},          {"0x1F", 31},  {"0X1f", 31},
                       {"$10", 16},  {"0xFFFFFFFF", -1},  {"", -99},     {"0x", -99},
                       {"1.5", -99}, {"2147483648", -99}, {"0x-1", -99}, {"0x123456789", -99}};
    for (const Case &c : cases) {
        ini.WriteString("S", "I", QString::fromLatin1(c.text));
        EXPECT_EQ(ini.ReadInteger("S", "I", -99), c.value) << c.text;
    }
    ini.WriteBoolean("S", "B", true);
    EXPECT_EQ(ini.ReadString("S", "B", ""), "1");
    EXPECT_TRUE(ini.ReadBoolean("S", "B", false));
    ini.WriteString("S", "B", "2");
    EXPECT_TRUE(ini.ReadBoolean("S", "B", false));
    ini.WriteBoolean("S", "B", false);
    EXPECT_EQ(ini.ReadString("S", "B", ""), "0");
    EXPECT_FALSE(ini.ReadBoolean("S", "B", true));
    EXPECT_TRUE(ini.ReadBoolean("S", "fehlt", true));
}

TEST_F(MyIniFileTest, BinaryValuesAreHexDigitPairs)
{
    TMyMemIniFile ini(QString{});
    const uint8_t data[] = {0x00, 0xAB, 0x7F};
    ini.WriteData("S", "D", data, 3);
    EXPECT_EQ(ini.ReadString("S", "D", ""), "00AB7F");
    EXPECT_EQ(ini.GetDataSize("S", "D"), 3);

    uint8_t wrongSize[4] = {9, 9, 9, 9};
    EXPECT_FALSE(ini.ReadData("S", "D", wrongSize, 4));
    EXPECT_EQ(wrongSize[0], 9);
    uint8_t right[3] = {};
    EXPECT_TRUE(ini.ReadData("S", "D", right, 3));
    EXPECT_EQ(right[1], 0xAB);

    ini.WriteString("S", "klein", "00ab7f");
    EXPECT_EQ(ini.ReadBinary("S", "klein"), Hex("00ab7f"));
    EXPECT_EQ(ini.GetDataSize("S", "fehlt"), 0);
}

TEST_F(MyIniFileTest, IntegerListsHoldCountThenValues)
{
    TMyMemIniFile ini(QString{});
    ini.WriteListAsIntegers("S", "L", {1, -2});
    EXPECT_EQ(ini.ReadString("S", "L", ""), "02000000"
                                            "01000000"
                                            "FEFFFFFF");

    std::vector<int32_t> list{7, 7, 7};
    ini.ReadListAsIntegers("S", "L", list);
    EXPECT_EQ(list, (std::vector<int32_t>{1, -2}));

    // A count larger than the values held, a negative count, too few bytes.
    const std::pair<const char *, std::vector<int32_t>> cases[] = {
        {"0500000001000000FEFFFFFF", {1, -2}},
        {"FFFFFFFF01000000", {}},
        {"0100", {}},
        {"01000000020000", {}},
    };
    for (const auto &[hex, expected] : cases) {
        ini.WriteString("S", "L", hex);
        ini.ReadListAsIntegers("S", "L", list);
        EXPECT_EQ(list, expected) << hex;
    }
}

TEST_F(MyIniFileTest, SeventyTwoFlagsInNineBytes)
{
    TMyMemIniFile ini(QString{});
    std::bitset<72> flags;
    flags.set(0).set(9).set(71);
    ini.WriteCheckBoxes("S", "C", flags);
    EXPECT_EQ(ini.ReadString("S", "C", ""), "010200000000000080");
    std::bitset<72> back;
    ini.ReadCheckBoxes("S", "C", back);
    EXPECT_EQ(back, flags);

    ini.WriteString("S", "C", "0102");
    back.reset().set(5);
    ini.ReadCheckBoxes("S", "C", back);
    EXPECT_EQ(back, std::bitset<72>().set(5));
}

TEST_F(MyIniFileTest, CreateFromWideStringFileTakesTheLinesButNotTheFile)
{
    WriteBytes(Path("quelle.txt"), Hex("fffe 5b00 5300 5d00 0d00 0a00 4100 3d00 3100 0d00 0a00"));
    WriteBytes(Path("ziel.opt"), Hex("fffe 5b00 5300 5d00 0d00 0a00 4100 3d00 3200 0d00 0a00"));
    auto ini = TMyMemIniFile::CreateFromWideStringFile(Path("quelle.txt"));
    ini->Rename(Path("ziel.opt"), false);
    EXPECT_EQ(ini->ReadInteger("S", "A", 0), 1);
    EXPECT_THROW(TMyMemIniFile::CreateFromWideStringFile(Path("fehlt.txt")), EFOpenError);
}

TEST_F(MyIniFileTest, EditingKeepsOrderAndDeletes)
{
    TMyMemIniFile ini(QString{});
    ini.WriteString("A", "x", "1");
    ini.WriteString("B", "y", "2");
    ini.WriteString("a", "X", "3");
    EXPECT_EQ(ini.GetStrings(), QStringList({"[A]", "x=3", "", "[B]", "y=2", ""}));
    ini.DeleteKey("A", "x");
    ini.EraseSection("b");
    EXPECT_EQ(ini.GetStrings(), QStringList({"[A]", ""}));
    EXPECT_TRUE(ini.SectionExists("a"));
}

TEST_F(MyIniFileTest, DateTimesAreTheOldFilesDayFirstTextAndMalformedOnesTheDefault)
{
    TMyMemIniFile ini(QString{});
    const QDateTime when(QDate(2016, 3, 5), QTime(14, 30, 7));
    ini.WriteDateTime("D", "Datum", when);
    EXPECT_EQ(ini.ReadString("D", "Datum", ""), "05.03.2016 14:30:07");
    EXPECT_EQ(ini.ReadDateTime("D", "Datum", QDateTime()), when);
    const QDateTime fallback(QDate(2000, 1, 1), QTime(0, 0));
    for (const char *text : {"", "2016-03-05", "32.01.2016 10:00:00", "05.03.2016 25:00:00", "heute"}) {
        ini.WriteString("D", "X", text);
        EXPECT_EQ(ini.ReadDateTime("D", "X", fallback), fallback) << text;
    }
    ini.WriteString("D", "X", "05.03.2016");
    EXPECT_EQ(ini.ReadDateTime("D", "X", fallback), QDateTime(QDate(2016, 3, 5), QTime(0, 0)));
}
