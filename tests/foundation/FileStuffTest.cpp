#include "FileStuff.h"
#include "ProgressLine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard
{
public:
    ~EnvGuard()
    {
        for (const auto &[name, old] : FOld)
            old ? qputenv(name.c_str(), *old) : qunsetenv(name.c_str());
    }
    void Set(const char *name, const QString &value)
    {
        Remember(name);
        qputenv(name, value.toUtf8());
    }
    void Unset(const char *name)
    {
        Remember(name);
        qunsetenv(name);
    }

private:
    void Remember(const char *name)
    {
        if (!FOld.count(name))
            FOld[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    }
    std::map<std::string, std::optional<QByteArray>> FOld;
};

struct CountingLine : IProgressLine
{
    int steps = 0;
    void OneStep() override { ++steps; }
    void PaintLine(int32_t) override {}
};

class FileStuffTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    QString Path(const QString &name) const { return dir.path() + u'/' + name; }
    void Touch(const QString &name, const QByteArray &bytes = "x")
    {
        QDir().mkpath(QFileInfo(Path(name)).absolutePath());
        QFile f(Path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QByteArray Bytes(const QString &name) const
    {
        QFile f(Path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
    }
    QStringList Files(const QString &folder) const
    {
        return QDir(Path(folder)).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }
};

} // namespace

TEST_F(FileStuffTest, ShellFoldersMapOntoTheXdgFolders)
{
    EnvGuard env;
    env.Set("HOME", Path("home"));
    env.Set("XDG_CONFIG_HOME", Path("config"));
    env.Set("XDG_DATA_HOME", Path("data"));
    Touch("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    QDir().mkpath(Path("home/Dokumente"));

    EXPECT_EQ(GetSpecialFolder(CSIDL_APPDATA), Path("config/"));
    EXPECT_EQ(GetSpecialFolder(CSIDL_LOCAL_APPDATA), Path("data/"));
    EXPECT_EQ(GetSpecialFolder(CSIDL_COMMON_APPDATA), Path("data/Gemeinsame Dateien/"));
    EXPECT_EQ(GetSpecialFolder(CSIDL_PERSONAL), Path("home/Dokumente/"));
    EXPECT_EQ(GetSpecialFolder(7), QString());

    EXPECT_EQ(GetAppDataFolder(), Path("config/Q+S Zovan/"));
    EXPECT_EQ(GetCommonAppDataFolder(), Path("data/Gemeinsame Dateien/Q+S Zovan/"));
    EXPECT_EQ(GetLocalMakerFolder(), Path("data/Q+S Zovan/"));
    for (const char *made : {"config/Q+S Zovan", "data/Gemeinsame Dateien/Q+S Zovan", "data/Q+S Zovan"})
        EXPECT_TRUE(IsDirectory(Path(made))) << made;

    // A relative XDG value is no XDG value: the default below the home folder holds.
    env.Set("XDG_CONFIG_HOME", "relativ/config");
    EXPECT_EQ(GetSpecialFolder(CSIDL_APPDATA), Path("home/.config/"));
    env.Unset("XDG_DATA_HOME");
    EXPECT_EQ(GetSpecialFolder(CSIDL_LOCAL_APPDATA), Path("home/.local/share/"));
}

TEST_F(FileStuffTest, UnknownFoldersFallBackBelowTheTemporaryFolder)
{
    EnvGuard env;
    env.Unset("HOME");
    env.Unset("XDG_DATA_HOME");
    env.Set("TMPDIR", Path("tmp/"));
    QDir().mkpath(Path("tmp"));
    EXPECT_EQ(GetSystemFolder(2), Path("tmp/"));
    EXPECT_EQ(GetSpecialFolder(CSIDL_LOCAL_APPDATA), QString());
    EXPECT_EQ(GetLocalAppDataFolder(), Path("tmp/Eigene Dateien/Programmdaten/"));
    EXPECT_EQ(GetCommonAppDataFolder(), Path("tmp/Gemeinsame Dateien/Q+S Zovan/"));
    EXPECT_TRUE(IsDirectory(GetLocalAppDataFolder()));
    EXPECT_EQ(GetSystemFolder(3), QString());
}

TEST_F(FileStuffTest, CopyFileToUniqueNameCountsUpFromOne)
{
    Touch("quelle/Bild.png", "neu");
    QDir().mkpath(Path("leer"));
    QString name;
    EXPECT_FALSE(CopyFileToUniqueName(Path("quelle/Bild.png"), Path("leer/"), name));
    EXPECT_EQ(name, "Bild.png");

    Touch("voll/Bild.png", "alt");
    Touch("voll/Bild1.png", "alt");
    EXPECT_TRUE(CopyFileToUniqueName(Path("quelle/Bild.png"), Path("voll/"), name));
    EXPECT_EQ(name, "Bild2.png");
    EXPECT_EQ(Bytes("voll/Bild2.png"), "neu");
    EXPECT_EQ(Bytes("voll/Bild.png"), "alt");
}

TEST_F(FileStuffTest, CopyMoveAndCountTakeMatchingFilesOnly)
{
    Touch("a/eins.txt", "1");
    Touch("a/.versteckt.txt", "2");
    Touch("a/zwei.TXT", "3");
    Touch("a/ohnePunkt", "4");
    Touch("a/unter/drei.txt", "5");
    Touch("b/eins.txt", "alt");

    int32_t count = 10;
    CountFolderFiles(Path("a"), "*.txt", count);
    EXPECT_EQ(count, 13);
    count = 0;
    CountFolderFiles(Path("a/"), "*.*", count);
    EXPECT_EQ(count, 4);
    CountFolderFiles(Path("fehlt"), "*.*", count);
    EXPECT_EQ(count, 4);

    CountingLine line;
    SetProgressLine(&line);
    CopyFolderFiles(Path("a"), Path("b"), "*.txt");
    EXPECT_EQ(line.steps, 3);
    EXPECT_EQ(Files("b"), QStringList({".versteckt.txt", "eins.txt", "zwei.TXT"}));
    EXPECT_EQ(Bytes("b/eins.txt"), "1");

    Touch("c/eins.txt", "bleibt");
    MoveFolderFiles(Path("a"), Path("c"), "*.*");
    SetProgressLine(nullptr);
    EXPECT_EQ(Files("a"), QStringList({"eins.txt"}));
    EXPECT_EQ(Files("c"), QStringList({".versteckt.txt", "eins.txt", "ohnePunkt", "zwei.TXT"}));
    EXPECT_EQ(Bytes("c/eins.txt"), "bleibt");
    EXPECT_FALSE(FolderHasNoFiles(Path("a")));
    QFile::remove(Path("a/eins.txt"));
    EXPECT_TRUE(FolderHasNoFiles(Path("a")));
}

TEST_F(FileStuffTest, CopyingAFolderOntoItselfKeepsItsFiles)
{
    Touch("a/eins.txt", "1");
    CopyFolderFiles(Path("a"), Path("a/"), "*.*");
    EXPECT_EQ(Bytes("a/eins.txt"), "1");
}

TEST_F(FileStuffTest, NamesAndPaths)
{
    const std::tuple<const char *, const char *, const char *> exts[] = {
        {"/x/Layout.alt.txt", ".bak", "/x/Layout.alt.bak"},
        {"/x/Layout.txt", "", "/x/Layout"},
        {"/x.d/Layout", ".bzr", "/x.d/Layout.bzr"},
    };
    for (const auto &[name, ext, result] : exts)
        EXPECT_EQ(ReplaceFileExt(name, ext), result) << name;
    EXPECT_EQ(ExtractFileBaseName("/x.d/Layout.alt.txt"), "Layout.alt");
    EXPECT_EQ(ExtractFileBaseName("/x.d/Layout"), "Layout");

    const std::tuple<const char *, int, const char *> tails[] = {{"/A/B/C/x.txt", 2, "B/C/"},
                                                                 {"/A/x.txt", 3, "A/"},
                                                                 {"/x.txt", 2, ""},
                                                                 {"x.txt", 1, ""},
                                                                 {"/A/B/x", 0, ""}};
    for (const auto &[name, n, tail] : tails)
        EXPECT_EQ(ExtractPathTail(name, n), tail) << name << " " << n;
}

TEST_F(FileStuffTest, FileSize64ReadsLargeFiles)
{
    {
        QFile f(Path("gross.bin"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        if (!f.resize(5000000000LL))
            GTEST_SKIP() << "no sparse files here";
    }
    EXPECT_EQ(FileSize64(Path("gross.bin")), 5000000000LL);
    EXPECT_EQ(FileSize64(Path("fehlt.bin")), 0);
}

TEST_F(FileStuffTest, LoadWideTextFileDecodesByTheMark)
{
    const std::pair<const char *, QString> cases[] = {
        {"fffe 4100 fc00 ac20", QStringLiteral("Aü€")},
        {"fffe", QString()},
        {"4100 4200", QStringLiteral("AB")},
        {"feff 0041 20ac", QStringLiteral("A€")},
        {"efbbbf 41 c3bc", QStringLiteral("Aü")},
        {"fffe 4100 42", QStringLiteral("A")},
        {"", QString()},
    };
    for (const auto &[hex, text] : cases) {
        Touch("t.txt", QByteArray::fromHex(hex));
        EXPECT_EQ(LoadWideTextFile(Path("t.txt")), text) << hex;
    }
    EXPECT_THROW(LoadWideTextFile(Path("fehlt.txt")), EFOpenError);
}

TEST_F(FileStuffTest, SaveTextFileEndsEveryLineWithCrLf)
{
    const std::pair<QString, QByteArray> cases[] = {
        {"a\nb\r\nc", "a\r\nb\r\nc\r\n"},
        {"a\r\n", "a\r\n"},
        {"\n\nä", "\r\n\r\n\xC3\xA4\r\n"},
        {"", ""},
    };
    for (const auto &[text, bytes] : cases) {
        ASSERT_TRUE(SaveTextFile(text, Path("s.txt")));
        EXPECT_EQ(Bytes("s.txt"), bytes);
    }
    EXPECT_FALSE(SaveTextFile("x", Path("fehlt/s.txt")));
}

TEST_F(FileStuffTest, CommandLineSwitches)
{
    Touch("save=datei");
    const QString existing = Path("save=datei");
    const QStringList params{"Layout.bzr", "/save=D:\\Sich", "-x/SAVE=mitte", "/NAME=  Zovan  ", existing};
    struct Case
    {
        const char *sw;
        bool exists;
        QString value;
        QString trimmed;
    } const cases[] = {
        {"/SAVE=", true, "D:\\Sich", "D:\\Sich"},
        {"/name=", true, "  Zovan  ", "Zovan"},
        {"/NAME", true, "=  Zovan  ", "=  Zovan"},
        {"/MITTE", false, "", ""},
        {"-X", true, "/SAVE=mitte", "/SAVE=mitte"},
        {"/tmp", false, "", ""},
        {"/fehlt", false, "", ""},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ParamExists(params, c.sw), c.exists) << c.sw;
        EXPECT_EQ(ParamValue(params, c.sw), c.value) << c.sw;
        EXPECT_EQ(ParamValueTrimmed(params, c.sw), c.trimmed) << c.sw;
    }
    // An existing file is never a switch, even when its path begins with the switch text.
    EXPECT_FALSE(ParamExists({existing}, existing.left(5)));

    const QString longValue(300, u'v');
    EXPECT_EQ(ParamValue({"/X=" + longValue}, "/X=").size(), 256);
    EXPECT_EQ(ParamValueTrimmed({"/X=" + longValue}, "/X=").size(), 255);
}

TEST_F(FileStuffTest, DriveAndUser)
{
    EXPECT_EQ(GetDriveBusType(Path("fehlt/nirgends")), 0);
    EXPECT_FALSE(IsUsbDrive(Path("fehlt/nirgends")));
    EXPECT_FALSE(GetWindowsUserName().isEmpty());
}
