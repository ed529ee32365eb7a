#include "ZipCompress.h"

#include "ArchiveTestSupport.h"
#include "Basics.h"
#include "FifoGuard.h"
#include "ZipLowLevel.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace archive_test;

namespace {

class ZipCompressTest : public ::testing::Test
{
protected:
    QString Path(const QString &Name) const { return FDir.path() + u'/' + Name; }
    QByteArray Stored(const QString &Name) const
    {
        return StringToAnsi(QString(Path(Name)).replace(u'/', u'\\'));
    }
    QString MakeSource(const QString &Name, const QByteArray &Bytes)
    {
        const QString name = Path(Name);
        WriteFile(name, Bytes);
        SetFileTime(name, FStamp.addSecs(1)); // odd second: stored cut to the even one
        return name;
    }

    // Restores a spread archive into "back" as a restore does, asking for its disks through Ask.
    void ExtractFromDisks(TQarvFileLayer &Layer, const QString &Archive, const TlzhNewDiskEvent &Ask)
    {
        TQarvCompress back;
        back.SetFileLayer(&Layer);
        back.SetFileSuffix(QStringLiteral("CZN"));
        back.SetCompressedFile(Archive);
        back.OnNewDisk = Ask;
        back.SetExtractDirectory(Path("back"));
        QDir().mkpath(Path("back"));
        back.Extract(-1, -1);
    }

    QTemporaryDir FDir;
    const QDateTime FStamp{QDate(2021, 3, 4), QTime(5, 6, 8)};
};

// The stored zlib form of a level-0 stream: header 78 01, one final stored block, Adler-32.
QByteArray StoredZlib(const QByteArray &Data)
{
    const uLong adler =
        adler32(adler32(0, nullptr, 0), reinterpret_cast<const Bytef *>(Data.constData()), uInt(Data.size()));
    QByteArray b = QByteArray::fromHex("7801") + QByteArray(1, '\x01');
    const uint16_t len = uint16_t(Data.size());
    b += char(len & 0xFF);
    b += char(len >> 8);
    b += char(~len & 0xFF);
    b += char((~len >> 8) & 0xFF);
    b += Data;
    for (int s = 24; s >= 0; s -= 8)
        b += char((adler >> s) & 0xFF);
    return b;
}

} // namespace

TEST_F(ZipCompressTest, StoredArchiveOfTwoFilesHasTheFormatsBytes)
{
    const QByteArray text("Visitenkarte\r\n");
    TQarvCompress zip;
    zip.SetCompressedFile(Path("a.CZN"));
    zip.SetCompressionLevel(colNone);
    zip.SetFilesToProcess({MakeSource("eins.bzr", text), QString(), MakeSource("leer.bzt", {}) + ";ignored"});
    zip.Add(lzcOverwrite);

    const double days = DateTimeToDays(FStamp);
    const QByteArray s1 = StoredZlib(text);
    const QByteArray s2 = StoredZlib({});
    ASSERT_EQ(s2.toHex(), "7801010000ffff00000001");
    THeaderFields h1;
    h1.AddedOrder = 1;
    h1.Date = days;
    h1.Name = Stored("eins.bzr");
    h1.StartOffset = 5 + 168;
    h1.PackedSize = int32_t(s1.size());
    h1.EndOffset = h1.StartOffset + h1.PackedSize - 1;
    h1.NextHeaderOffset = h1.EndOffset + 1;
    h1.NormalSize = int32_t(text.size());
    THeaderFields h2;
    h2.AddedOrder = 2;
    h2.Date = days;
    h2.Name = Stored("leer.bzt");
    h2.StartOffset = h1.NextHeaderOffset + 168;
    h2.PackedSize = int32_t(s2.size());
    h2.EndOffset = h2.StartOffset + h2.PackedSize - 1;
    h2.NextHeaderOffset = h2.EndOffset + 1;
    h2.NormalSize = 0;
    const QByteArray expected =
        QByteArray::fromHex("02000000 00") + HeaderBytes(h1) + s1 + HeaderBytes(h2) + s2;

    EXPECT_EQ(ReadFile(Path("a.CZN")).toHex(), expected.toHex());
    EXPECT_EQ(zip.WriteSize(), expected.size());
    EXPECT_TRUE(zip.FilesToProcess().isEmpty());
}

TEST_F(ZipCompressTest, EmptyAddWritesFiveBytesAndNoEntry)
{
    TQarvCompress zip;
    zip.SetCompressedFile(Path("leer.CZN"));
    zip.Add(lzcOverwrite);
    EXPECT_EQ(ReadFile(Path("leer.CZN")).toHex(), "0000000000");
    EXPECT_EQ(zip.FileCount(), 0);
    try {
        zip.GetFiles(0);
        FAIL();
    } catch (const EQC &e) {
        EXPECT_EQ(e.Message(), "Tried to access the 0th file. This file is not defined");
    }
}

TEST_F(ZipCompressTest, PythonReaderListsAndInflatesMaximallyPackedEntries)
{
    const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    if (python.isEmpty())
        GTEST_SKIP() << "python3 missing";
    QByteArray big;
    for (int i = 0; i < 200000; ++i)
        big += char('a' + (i * 7 % 13));
    const QByteArray small("Zovan");
    TQarvCompress zip;
    zip.SetCompressedFile(Path("max.CZN"));
    zip.SetFilesToProcess({MakeSource("big.bzr", big), MakeSource("small.bzt", small)});
    zip.Add(lzcOverwrite);

    const QString script = Path("reader.py");
    WriteFile(script, R"(import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
count, flag = struct.unpack_from('<iB', data, 0)
print(count, flag)
at = 5
for i in range(count):
    order, date, ed, eo, nlen = struct.unpack_from('<idiiB', data, at)
    name = data[at + 21:at + 21 + nlen].decode('cp1252')
    nxt, normal, so, packed, sd = struct.unpack_from('<iiiii', data, at + 124)
    raw = zlib.decompress(data[so:so + packed])
    assert len(raw) == normal and eo == so + packed - 1
    print(order, name, normal, raw[:5].hex())
    at = nxt
assert at == len(data)
)");
    QProcess p;
    p.start(python, {script, Path("max.CZN")});
    ASSERT_TRUE(p.waitForFinished(30000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().constData();
    const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], "2 0");
    EXPECT_EQ(lines[1],
              QStringLiteral("1 %1 200000 %2")
                  .arg(QString::fromLatin1(Stored("big.bzr")), QString::fromLatin1(big.left(5).toHex())));
    EXPECT_EQ(lines[2],
              QStringLiteral("2 %1 5 %2")
                  .arg(QString::fromLatin1(Stored("small.bzt")), QString::fromLatin1(small.toHex())));
}

TEST_F(ZipCompressTest, AppendingRewritesTheCountAndChainsTheNewHeader)
{
    TQarvCompress zip;
    zip.SetCompressedFile(Path("app.CZN"));
    zip.SetFilesToProcess({MakeSource("1.bzr", "eins"), MakeSource("2.bzr", "zwei")});
    zip.Add(lzcOverwrite);
    const QByteArray before = ReadFile(Path("app.CZN"));
    const int32_t oldEnd = ReadLe32(before, 5 + 168 + ReadLe32(before, 5 + 136) + 124);
    ASSERT_EQ(oldEnd, before.size());

    zip.SetFilesToProcess({MakeSource("3.bzr", "drei")});
    zip.Add(lzcOnlyAdd);
    const QByteArray after = ReadFile(Path("app.CZN"));
    EXPECT_EQ(ReadLe32(after, 0), 3);
    EXPECT_EQ(after.mid(5, before.size() - 5), before.mid(5));
    EXPECT_EQ(ReadLe32(after, oldEnd), 1); // AddedOrder of the new entry
    EXPECT_EQ(after.mid(oldEnd + 21, int(Stored("3.bzr").size())), Stored("3.bzr"));
    EXPECT_EQ(zip.FileCount(), 3);
    EXPECT_EQ(zip.FindFile(QStringLiteral("3.BZR"), true), 2);
    EXPECT_EQ(zip.FindFile(QStringLiteral("3.bzr"), false), -1);
}

TEST_F(ZipCompressTest, NamesThatCannotBeStoredFailToOpen)
{
    const QString longName = MakeSource(QString(110, u'x'), "x");
    const QString foreign = MakeSource(QStringLiteral("Karte\u20AC\u0416.bzr"), "x");
    for (const QString &name : {longName, foreign}) {
        TQarvCompress zip;
        zip.SetCompressedFile(Path("n.CZN"));
        zip.SetFilesToProcess({name});
        EXPECT_THROW(zip.Add(lzcOverwrite), EQCCouldNotOpenFile) << name.toStdString();
        EXPECT_TRUE(zip.Abort());
    }
}

// A file that is listed but cannot be opened for packing shows the error number, the error's
// class and the stored name, one box each, before the error goes on; the files before it are
// packed, a second run does the same.
TEST_F(ZipCompressTest, AFileThatCannotBeOpenedForPackingShowsThreeMessagesFirst)
{
    const QString first = MakeSource("eins.bzr", "eins");
    const QString locked = MakeSource("gesperrt.bzr", "zwei");
    TLockedFileLayer layer;
    layer.Locked << locked;
    for (int run = 0; run < 2; ++run) {
        TQarvCompress zip;
        zip.SetFileLayer(&layer);
        zip.SetCompressedFile(Path("m.CZN"));
        QStringList shown;
        QStringList beforeShown;
        zip.OnBeforeAdding = [&](TQarvCompress *, const TlzhFileStats &S) { beforeShown << S.IFName; };
        zip.OnMessage = [&](TQarvCompress *Self, const QString &Text) {
            EXPECT_EQ(Self, &zip);
            shown << Text;
        };
        zip.SetFilesToProcess({first, locked});
        try {
            zip.Add(lzcOverwrite);
            ADD_FAILURE() << "no error";
        } catch (const EQCCouldNotOpenFile &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Could not open the following file: ") +
                                       AnsiToString(Stored("gesperrt.bzr")));
        }
        EXPECT_EQ(shown, (QStringList{QStringLiteral("error =13"), QStringLiteral("EQCCouldNotOpenFile"),
                                      AnsiToString(Stored("gesperrt.bzr"))}))
            << "run " << run;
        EXPECT_EQ(beforeShown, QStringList{AnsiToString(Stored("eins.bzr"))});
        EXPECT_TRUE(zip.Abort());
    }
    // Without a handler nothing is shown and the error is the same.
    TQarvCompress quiet;
    quiet.SetFileLayer(&layer);
    quiet.SetCompressedFile(Path("q.CZN"));
    quiet.SetFilesToProcess({locked});
    EXPECT_THROW(quiet.Add(lzcOverwrite), EQCCouldNotOpenFile);
}

// A pipe named like a backup, or listed as a file to back up, is refused at once.
TEST_F(ZipCompressTest, APipeIsNeitherReadAsArchiveNorPacked)
{
    const QString fifo = Path("Pipe.CZN");
    MakeFifo(fifo);
    const TFifoGuard guard(fifo);
    TQarvCompress reader;
    reader.SetCompressedFile(fifo);
    EXPECT_THROW(reader.ReadInformation(), EQCCouldNotOpenCompressedFile);
    TQarvCompress writer;
    writer.SetCompressedFile(Path("p.CZN"));
    writer.SetFilesToProcess({fifo});
    EXPECT_THROW(writer.Add(lzcOverwrite), EQCCouldNotOpenFile);
    EXPECT_FALSE(guard.Fired()) << "the archive waited on the pipe";
}

TEST_F(ZipCompressTest, ExtractTakesTheLastFolderWithSubDirsAndKeepsTheDate)
{
    WriteFile(Path("w.CZN"), BuildArchive({{"C:\\A\\Layouts\\x.bzr", "Layout"}, {"\\home\\u\\y.bzt", ""}}));
    for (int sub : {0, 1}) {
        TQarvCompress zip;
        zip.SetCompressedFile(Path("w.CZN"));
        zip.SetExtractDirectory(Path(QStringLiteral("Ziel%1").arg(sub)));
        QDir().mkpath(zip.ExtractDirectory());
        zip.SubDirs = sub;
        zip.Extract(-1, -1);
        const QString x = sub ? QStringLiteral("Ziel1/Layouts/x.bzr") : QStringLiteral("Ziel0/x.bzr");
        EXPECT_EQ(ReadFile(Path(x)), "Layout");
        EXPECT_EQ(ReadFile(Path(sub ? "Ziel1/u/y.bzt" : "Ziel0/y.bzt")), "");
        EXPECT_EQ(QFileInfo(Path(x)).lastModified(), DaysToDateTime(43831.5));
    }
}

TEST_F(ZipCompressTest, OverwriteNeverKeepsFilesAndStillReportsEachEntry)
{
    WriteFile(Path("o.CZN"), BuildArchive({{"a.bzr", "neu"}, {"b.bzr", "neu"}}));
    WriteFile(Path("Z/a.bzr"), "alt");
    WriteFile(Path("Z/b.bzr"), "alt");
    TQarvCompress zip;
    zip.SetCompressedFile(Path("o.CZN"));
    zip.SetExtractDirectory(Path("Z"));
    zip.SetOverwrite(owNever);
    QStringList seen;
    zip.OnBeforeExtracting = [&](TQarvCompress *, const TlzhFileStats &s) { seen << s.IFName; };
    zip.Extract(0, -1);
    EXPECT_EQ(seen, QStringList({"a.bzr", "b.bzr"}));
    EXPECT_EQ(ReadFile(Path("Z/a.bzr")), "alt");
    EXPECT_EQ(ReadFile(Path("Z/b.bzr")), "alt");
}

// Every hostile archive ends with its error or a refusal, and nothing beside or inside the target
// changes.
TEST_F(ZipCompressTest, HostileArchivesLeaveEveryFileAsItWas)
{
    const QByteArray good = Zlib("gut");
    QByteArray damaged = Zlib(QByteArray(3000, 'q'));
    damaged[4] = char(damaged[4] ^ 0x55);
    QByteArray backChain = BuildArchive({{"a.bzr", "x"}, {"b.bzr", "y"}});
    backChain.replace(5 + 124, 4, Le32(0));
    QByteArray pastEnd = BuildArchive({{"a.bzr", "x"}, {"b.bzr", "y"}});
    pastEnd.replace(5 + 124, 4, Le32(1 << 20));
    QByteArray hugeCount = BuildArchive({{"a.bzr", "x"}});
    hugeCount.replace(0, 4, Le32(int32_t(0x80000000u)));
    QByteArray negative = BuildArchive({{"a.bzr", "x"}});
    negative.replace(5 + 128, 4, Le32(-1));
    QByteArray longName = BuildArchive({{"a.bzr", "x"}});
    longName[5 + 20] = char(104);

    struct TCase
    {
        const char *Label;
        QByteArray Archive;
        const char *Error; // nullptr: the entry is refused without an error
    };
    const std::vector<TCase> cases = {
        {"dotdot", BuildArchive({{"..\\..\\a.bzr", "x"}}), nullptr},
        {"drive", BuildArchive({{"C:..\\x", "x"}}), nullptr},
        {"name dotdot", BuildArchive({{"Layouts\\..", "x"}}), nullptr},
        {"control", BuildArchive({{"Layouts\\a\x01.bzr", "x"}}), nullptr},
        {"back chain", backChain, "Could not read the file headers"},
        {"past end", pastEnd, "Could not read the file headers"},
        {"count 2^31", hugeCount, "Could not read the file headers"},
        {"negative size", negative, "Could not read the file headers"},
        {"long name", longName, "Could not read the file headers"},
        {"short", QByteArray::fromHex("0100"), "Could not read the file header count"},
        {"too long", BuildArchive({{"a.bzr", "abc", {}, 2}}), "The decompressed file's size"},
        {"too short", BuildArchive({{"a.bzr", "abc", {}, 9}}), "The decompressed file's size"},
        {"damaged", BuildArchive({{"a.bzr", QByteArray(3000, 'q'), damaged}}), "Fehler beim Entpacken"},
        {"truncated", BuildArchive({{"a.bzr", "gut", good.left(good.size() - 3)}}), "Fehler beim Entpacken"},
    };
    for (const TCase &c : cases) {
        QTemporaryDir root;
        const QString target = root.path() + QStringLiteral("/Ziel");
        WriteFile(root.path() + QStringLiteral("/Sentinel.bzr"), "sentinel");
        WriteFile(root.path() + QStringLiteral("/a.bzr"), "sentinel");
        WriteFile(target + QStringLiteral("/a.bzr"), "existing");
        WriteFile(target + QStringLiteral("/Layouts/a.bzr"), "existing");
        WriteFile(root.path() + QStringLiteral("/h.CZN"), c.Archive);
        TQarvCompress zip;
        zip.SetCompressedFile(root.path() + QStringLiteral("/h.CZN"));
        zip.SetExtractDirectory(target);
        zip.SubDirs = 1;
        QString error;
        try {
            zip.Extract(-1, -1);
        } catch (const Exception &e) {
            error = e.Message();
        }
        if (c.Error)
            EXPECT_TRUE(error.startsWith(QLatin1String(c.Error))) << c.Label << ": " << error.toStdString();
        else
            EXPECT_EQ(zip.RefusedFiles().size(), 1) << c.Label;
        EXPECT_EQ(ReadFile(root.path() + QStringLiteral("/Sentinel.bzr")), "sentinel") << c.Label;
        EXPECT_EQ(ReadFile(root.path() + QStringLiteral("/a.bzr")), "sentinel") << c.Label;
        EXPECT_EQ(ReadFile(target + QStringLiteral("/a.bzr")), "existing") << c.Label;
        EXPECT_EQ(ReadFile(target + QStringLiteral("/Layouts/a.bzr")), "existing") << c.Label;
        EXPECT_EQ(QDir(target).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 2)
            << c.Label;
    }
}

// The byte behind the count says single part (0) or spread (1); any other value is a damaged
// table, whatever the headers behind it say.
TEST_F(ZipCompressTest, TheTableIsReadOnlyWithAFlagOfZeroOrOne)
{
    const QByteArray single = BuildArchive({{"a.bzr", "x"}});
    const QByteArray stream = Zlib("x");
    THeaderFields h;
    h.Name = "a.bzr";
    h.NextHeaderOffset = 5 + 168;
    h.NormalSize = 1;
    h.StartDisk = 1;
    h.StartOffset = 5 + 168;
    h.EndDisk = 1;
    h.EndOffset = h.StartOffset + int32_t(stream.size()) - 1;
    h.PackedSize = int32_t(stream.size());
    const QByteArray spread = QByteArray::fromHex("01000000 01") + HeaderBytes(h) + stream;
    struct TRow
    {
        QByteArray Archive;
        char Flag;
        bool Reads;
    };
    const TRow rows[] = {{single, 0, true},
                         {spread, 1, true},
                         {spread, 2, false},
                         {single, 2, false},
                         {spread, char(0xFF), false}};
    for (const TRow &r : rows) {
        QByteArray bytes = r.Archive;
        bytes[4] = r.Flag;
        WriteFile(Path("f.CZN"), bytes);
        TQarvCompress zip;
        zip.SetCompressedFile(Path("f.CZN"));
        if (r.Reads) {
            EXPECT_NO_THROW(zip.ReadInformation()) << int(r.Flag);
            EXPECT_EQ(zip.FileHeaders().MultiPartition(), r.Flag == 1);
            EXPECT_EQ(zip.FileCount(), 1);
        } else {
            EXPECT_THROW(zip.ReadInformation(), EQCFHCannotReadHeaders) << int(r.Flag);
        }
    }
}

TEST_F(ZipCompressTest, ALinkedFolderInTheTargetIsNeverFollowed)
{
    WriteFile(Path("l.CZN"), BuildArchive({{"\\x\\Layouts\\a.bzr", "boese"}}));
    QDir().mkpath(Path("outside"));
    WriteFile(Path("outside/a.bzr"), "sentinel");
    QDir().mkpath(Path("Ziel"));
    ASSERT_TRUE(QFile::link(Path("outside"), Path("Ziel/Layouts")));
    TQarvCompress zip;
    zip.SetCompressedFile(Path("l.CZN"));
    zip.SetExtractDirectory(Path("Ziel"));
    zip.SubDirs = 1;
    EXPECT_THROW(zip.Extract(-1, -1), EQCCouldNotCreateFile);
    EXPECT_EQ(ReadFile(Path("outside/a.bzr")), "sentinel");
    EXPECT_EQ(QDir(Path("outside")).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST_F(ZipCompressTest, SpreadsOverSmallDisksAndRestoresFromThem)
{
    QByteArray noise(3 * 1000 * 1000, '\0');
    QRandomGenerator rng(7);
    for (char &c : noise)
        c = char(rng.generate() & 0xFF);
    const QString a = MakeSource("src/a.bzr", noise.left(1900000));
    const QString b = MakeSource("src/b.bzr", noise.mid(1900000));
    TQarvCompress zip;
    zip.SetCompressedFile(Path("tmp.~cz"));
    zip.SetCompressionLevel(colNone);
    zip.SetFilesToProcess({a, b});
    zip.Add(lzcOverwrite);

    const QString drive = Path("drive");
    TDiskDrive disks(drive, Path("shelf"));
    TSmallDiskLayer layer;
    layer.AddDisk(drive, 1400 * 1000);
    std::vector<std::pair<int, bool>> asked;
    zip.SetFileLayer(&layer);
    zip.SetFileSuffix(QStringLiteral("CZN"));
    zip.OnNewDisk = [&](TQarvCompress *, int32_t disk, QString &, bool again) {
        asked.emplace_back(disk, again);
        disks.Insert(disk);
    };
    bool aborted = false;
    zip.OnAborted = [&](TQarvCompress *) { aborted = true; };
    zip.CopyToDisk(drive, Path("elsewhere/backup.CZN"));
    EXPECT_FALSE(aborted);
    EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {3, false}, {1, true}}));
    EXPECT_TRUE(QFileInfo::exists(drive + QStringLiteral("/backup.CZN")));
    EXPECT_TRUE(QFileInfo::exists(Path("shelf/disk2/backup.2")));
    EXPECT_TRUE(QFileInfo::exists(Path("shelf/disk3/backup.3")));

    asked.clear();
    ExtractFromDisks(layer, drive + QStringLiteral("/backup.CZN"), zip.OnNewDisk);
    EXPECT_EQ(ReadFile(Path("back/a.bzr")), noise.left(1900000));
    EXPECT_EQ(ReadFile(Path("back/b.bzr")), noise.mid(1900000));
    EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{2, false}, {3, false}}));
}

// Disk 1 takes the block, both headers and the first stream exactly; the second stream begins
// where disk 1 ends and lies wholly on disk 2.
TEST_F(ZipCompressTest, SpreadArchiveHasTheFormatsBytesWhenAStreamBeginsOnAFullDisk)
{
    const QByteArray one = StoredZlib("erste Datei");
    const QByteArray two = StoredZlib("zweite");
    WriteFile(Path("tmp.~cz"),
              BuildArchive({{"C:\\A\\eins.bzr", "erste Datei", one}, {"C:\\A\\zwei.bzt", "zweite", two}}));
    const int32_t data = 5 + 2 * 168;
    const QString drive = Path("drive");
    TDiskDrive disks(drive, Path("shelf"));
    TSmallDiskLayer layer;
    layer.AddDisk(drive, data + one.size());
    TQarvCompress zip;
    zip.SetFileLayer(&layer);
    zip.SetCompressedFile(Path("tmp.~cz"));
    std::vector<std::pair<int, bool>> asked;
    zip.OnNewDisk = [&](TQarvCompress *, int32_t disk, QString &, bool again) {
        asked.emplace_back(disk, again);
        disks.Insert(disk);
    };
    zip.CopyToDisk(drive, QStringLiteral("backup.CZN"));
    EXPECT_EQ(asked, (std::vector<std::pair<int, bool>>{{1, false}, {2, false}, {1, true}}));

    THeaderFields h1;
    h1.AddedOrder = 1;
    h1.Name = "C:\\A\\eins.bzr";
    h1.NextHeaderOffset = 5 + 168;
    h1.NormalSize = 11;
    h1.StartDisk = 1;
    h1.StartOffset = data;
    h1.EndDisk = 1;
    h1.EndOffset = data + int32_t(one.size()) - 1;
    h1.PackedSize = int32_t(one.size());
    THeaderFields h2;
    h2.AddedOrder = 2;
    h2.Name = "C:\\A\\zwei.bzt";
    h2.NextHeaderOffset = 5 + 2 * 168;
    h2.NormalSize = 6;
    h2.StartDisk = 1; // where the copy stood when the entry began
    h2.StartOffset = data + int32_t(one.size());
    h2.EndDisk = 2;
    h2.EndOffset = int32_t(two.size()) - 1;
    h2.PackedSize = int32_t(two.size());
    EXPECT_EQ(ReadFile(drive + QStringLiteral("/backup.CZN")).toHex(),
              (QByteArray::fromHex("02000000 01") + HeaderBytes(h1) + HeaderBytes(h2) + one).toHex());
    EXPECT_EQ(ReadFile(Path("shelf/disk2/backup.2")).toHex(), two.toHex());

    // Read back from the disks as a restore does.
    ExtractFromDisks(layer, drive + QStringLiteral("/backup.CZN"), zip.OnNewDisk);
    EXPECT_EQ(ReadFile(Path("back/eins.bzr")), "erste Datei");
    EXPECT_EQ(ReadFile(Path("back/zwei.bzt")), "zweite");
}

// Disk 1's file is named before the disk is asked for; what the handler does to the folder
// counts from disk 2 on.
TEST_F(ZipCompressTest, TheFirstDiskIsWrittenWhereItWasNamedBeforeTheRequest)
{
    WriteFile(Path("tmp.~cz"), BuildArchive({{"a.bzr", "klein"}}));
    QDir().mkpath(Path("drive"));
    QDir().mkpath(Path("anderswo"));
    TQarvCompress zip;
    zip.SetCompressedFile(Path("tmp.~cz"));
    int requests = 0;
    zip.OnNewDisk = [&](TQarvCompress *, int32_t, QString &Folder, bool) {
        ++requests;
        Folder = Path("anderswo");
    };
    zip.CopyToDisk(Path("drive"), QStringLiteral("backup.CZN"));
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(ReadFile(Path("drive/backup.CZN")).left(5).toHex(), "0100000001");
    EXPECT_FALSE(QFileInfo::exists(Path("anderswo/backup.CZN")));
}

TEST_F(ZipCompressTest, CancellingADiskRequestEndsQuietlyAfterOnAborted)
{
    const QString a = MakeSource("src/a.bzr", QByteArray(600000, 'a'));
    TQarvCompress zip;
    zip.SetCompressedFile(Path("tmp.~cz"));
    zip.SetCompressionLevel(colNone);
    zip.SetFilesToProcess({a});
    zip.Add(lzcOverwrite);
    const QString drive = Path("drive");
    TDiskDrive disks(drive, Path("shelf"));
    TSmallDiskLayer layer;
    layer.AddDisk(drive, 400 * 1000);
    zip.SetFileLayer(&layer);
    zip.OnNewDisk = [&](TQarvCompress *self, int32_t disk, QString &, bool) {
        if (disk == 2)
            self->SetAbort(true);
    };
    int aborted = 0;
    zip.OnAborted = [&](TQarvCompress *) { ++aborted; };
    EXPECT_NO_THROW(zip.CopyToDisk(drive, QStringLiteral("backup.CZN")));
    EXPECT_EQ(aborted, 1);
    EXPECT_TRUE(zip.Abort());
}

TEST(ZipCompressPercent, RoundsHalvesToEvenAndAnswersZeroForNothing)
{
    EXPECT_EQ(Percent(1, 8), 12); // 12.5
    EXPECT_EQ(Percent(3, 8), 38); // 37.5
    EXPECT_EQ(Percent(5, 0), 0);
}

TEST_F(ZipCompressTest, CopyKeepsTheDateAndFollowsTheOverwriteRule)
{
    const QString source = MakeSource("quelle.bzr", "neu");
    WriteFile(Path("ziel/alt.bzr"), "alt");
    SetFileTime(Path("ziel/alt.bzr"), FStamp.addDays(1)); // newer than the source
    TQarvCompress zip;
    zip.SetOverwrite(owDate);
    zip.Copy(source, Path("ziel/alt.bzr"));
    EXPECT_EQ(ReadFile(Path("ziel/alt.bzr")), "alt");
    zip.Copy(source, Path("ziel/neu.bzr"));
    EXPECT_EQ(ReadFile(Path("ziel/neu.bzr")), "neu");
    EXPECT_EQ(QFileInfo(Path("ziel/neu.bzr")).lastModified(), FStamp);
    zip.SetOverwrite(owAlways);
    zip.Copy(source, Path("ziel/alt.bzr"));
    EXPECT_EQ(ReadFile(Path("ziel/alt.bzr")), "neu");
    EXPECT_THROW(zip.Copy(Path("fehlt.bzr"), Path("ziel/x.bzr")), EQCCouldNotOpenFile);
}

TEST_F(ZipCompressTest, AFileOfTwoGigabytesStopsTheAddInsteadOfWrappingItsSize)
{
    const QString huge = Path("riesig.bzr");
    QFile f(huge);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(int64_t(1) << 31)); // sparse: no disk space taken
    f.close();
    TQarvCompress zip;
    zip.SetCompressedFile(Path("gross.CZN"));
    zip.SetFilesToProcess({huge});
    EXPECT_THROW(zip.Add(lzcOverwrite), EQCTooLarge);
    EXPECT_LE(QFileInfo(Path("gross.CZN")).size(), 5);
}
