// Texture packages installed into the user's fill-pattern folder: all or nothing, never outside it.

#include "TexturePackage.h"

#include "FileTestSupport.h"
#include "ZipBytes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Every file and folder below Folder (hidden ones too) with its bytes.
std::map<QString, QByteArray> Snapshot(const QString &Folder)
{
    // The map is ordered by path, so two snapshots are equal only if the same paths exist with the
    // same bytes. Folders get a marker, so a leftover empty folder shows too.
    std::map<QString, QByteArray> files;
    for (QDirIterator it(Folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString name = it.next();
        files[name] = QFileInfo(name).isDir() ? QByteArray("<ordner>") : FileBytes(name);
    }
    return files;
}

// Fails the rename given by number (1 the first) of the next install.
int RenameCalls = 0;
int FailingRename = 0;
bool CountingRename(const QString &From, const QString &To)
{
    // Counting starts at 1, so FailingRename 0 fails nothing. The count runs on after the failure,
    // so any later rename, such as one that puts a file back, is carried out.
    if (++RenameCalls == FailingRename)
        return false;
    return QFile::rename(From, To);
}

class TexturePackageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Root.isValid());
        // Both paths end in a slash because file names are appended to them directly.
        User = Root.filePath(QStringLiteral("Füllmuster")) + u'/';
        Textures = User + QStringLiteral("Texturen/");
        // What the user had before: a sentinel beside the textures folder, a former package's
        // picture and description.
        PutFile(User + QStringLiteral("x.png"), "sentinel beside the textures");
        PutFile(Root.filePath(QStringLiteral("x.png")), "sentinel above");
        PutFile(Textures + QStringLiteral("alt.png"), "former picture");
        PutFile(User + QStringLiteral("Alt.txt"), "former description");
        RenameCalls = 0;
        FailingRename = 0;
    }
    // The rename hook is not part of this object and would stay set for the next test.
    void TearDown() override { SetPackageRename(nullptr); }

    QTemporaryDir Root;
    QString User;
    QString Textures;
};

TEST_F(TexturePackageTest, GoodPackageMovesItsFilesAndWritesTheDescriptionLast)
{
    const QByteArray red = TinyPng(4, 4, 255, 0, 0);
    const QByteArray blue = TinyPng(2, 2, 0, 0, 255);
    // alt.png has the name of a picture that is already there, which forces a replacement; the
    // other two are new.
    const QByteArray archive = ZipBuild(
        {ZipEntry("rot.png", red, true), ZipEntry("alt.png", blue), ZipEntry("liesmich.txt", "Lies mich")});
    EXPECT_EQ(CheckTexturePackage(archive), prOk);
    QStringList extracted;
    ASSERT_EQ(InstallTexturePackage(User, QStringLiteral("Bunt"), archive,
                                    QStringLiteral("Rote und blaue Kacheln"), extracted),
              prOk);
    // The list follows the order of the archive and holds full paths in the textures folder; the
    // description file is not in it.
    EXPECT_EQ(extracted,
              (QStringList{Textures + QStringLiteral("rot.png"), Textures + QStringLiteral("alt.png"),
                           Textures + QStringLiteral("liesmich.txt")}));
    EXPECT_EQ(FileBytes(Textures + QStringLiteral("rot.png")), red);
    // A picture of the same name is replaced.
    EXPECT_EQ(FileBytes(Textures + QStringLiteral("alt.png")), blue);
    EXPECT_EQ(FileBytes(Textures + QStringLiteral("liesmich.txt")), QByteArray("Lies mich"));
    EXPECT_EQ(FileBytes(PackageDescriptionFile(User, QStringLiteral("Bunt"))),
              QByteArray("Rote und blaue Kacheln\r\n"));
    EXPECT_EQ(FileBytes(User + QStringLiteral("x.png")), QByteArray("sentinel beside the textures"));
    // No temporary folder stays behind.
    const QStringList left =
        QDir(User).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    EXPECT_EQ(left, (QStringList{QStringLiteral("Alt.txt"), QStringLiteral("Bunt.txt"),
                                 QStringLiteral("Texturen"), QStringLiteral("x.png")}));
}

TEST_F(TexturePackageTest, HostileArchivesInstallNothing)
{
    const QByteArray png = TinyPng(2, 2, 0, 128, 0);
    std::vector<TZipTestEntry> many;
    // Two thousand entries of one byte each are small, so only their number can be the reason for
    // prTooLarge.
    for (int i = 0; i < 2000; ++i)
        many.push_back(ZipEntry(QByteArray("k" + QByteArray::number(i) + ".png").constData(), "p"));
    // 100 MiB of zeros packed once, listed three times: 300 MiB unpacked.
    TZipTestEntry zeros = ZipEntry("null.png", QByteArray(), true);
    zeros.Packed = ZipDeflateRaw(QByteArray(100 << 20, '\0'));
    zeros.Size = 100u << 20;
    zeros.Crc = 0;
    TZipTestEntry zeros2 = zeros;
    zeros2.Name = "null2.png";
    TZipTestEntry zeros3 = zeros;
    zeros3.Name = "null3.png";
    // 8 MiB of zeros that the directory calls 1000 bytes.
    TZipTestEntry lying = ZipEntry("klein.png", QByteArray(), true);
    // The listed 1000 bytes are small enough to pass a size check; the lie shows only when
    // unpacking yields more, hence prDamaged rather than prTooLarge.
    lying.Packed = ZipDeflateRaw(QByteArray(8 << 20, '\0'));
    lying.Size = 1000;
    TZipTestEntry badCrc = ZipEntry("b.png", png, true);
    // Flipping one bit guarantees a wrong checksum while the data itself stays intact.
    badCrc.Crc = ZipCrc(png) ^ 1;
    TZipTestEntry encrypted = ZipEntry("e.png", png);
    // Bit 0 of the flags marks an encrypted entry in the ZIP format; the data here is not
    // encrypted, so the flag alone must be enough.
    encrypted.Flags = 1;
    const QByteArray good = ZipBuild({ZipEntry("gut.png", png), ZipEntry("gut2.png", png)});

    struct Case
    {
        const char *What;
        QString Name;
        QByteArray Archive;
        TPackageResult Expected;
    };
    // Several rows put a good entry before the bad one: writing entries one by one would leave
    // gut.png behind and change the snapshot. The Unix modes mark a folder (0040755) and a
    // symbolic link (0120777). Cutting 30 bytes destroys the end record, which takes at least 22
    // bytes and by which a ZIP is recognised.
    const std::vector<Case> cases = {
        {"parent folder", QStringLiteral("P"),
         ZipBuild({ZipEntry("gut.png", png), ZipEntry("../x.png", "evil")}), prBadEntry},
        {"absolute path", QStringLiteral("P"), ZipBuild({ZipEntry("/x.png", "evil")}), prBadEntry},
        {"drive letter", QStringLiteral("P"), ZipBuild({ZipEntry("C:x.png", "evil")}), prBadEntry},
        {"backslash path", QStringLiteral("P"), ZipBuild({ZipEntry("..\\x.png", "evil")}), prBadEntry},
        {"folder part", QStringLiteral("P"), ZipBuild({ZipEntry("sub/x.png", "evil")}), prBadEntry},
        {"folder entry", QStringLiteral("P"), ZipBuild({ZipUnixEntry("sub/", "", 0040755)}), prBadEntry},
        {"symbolic link", QStringLiteral("P"),
         ZipBuild({ZipEntry("gut.png", png), ZipUnixEntry("x.png", "../x.png", 0120777)}), prBadEntry},
        {"encrypted", QStringLiteral("P"), ZipBuild({encrypted}), prBadEntry},
        // The library refuses such a directory already when opening it.
        {"same name twice", QStringLiteral("P"),
         ZipBuild({ZipEntry("a.png", png), ZipEntry("a.png", "evil")}), prNoArchive},
        {"2000 entries", QStringLiteral("P"), ZipBuild(many), prTooLarge},
        {"bomb", QStringLiteral("P"), ZipBuild({zeros, zeros2, zeros3}), prTooLarge},
        {"bomb under a small size", QStringLiteral("P"), ZipBuild({ZipEntry("gut.png", png), lying}),
         prDamaged},
        {"bad CRC", QStringLiteral("P"), ZipBuild({ZipEntry("gut.png", png), badCrc}), prDamaged},
        {"truncated", QStringLiteral("P"), good.left(good.size() - 30), prNoArchive},
        {"not an archive", QStringLiteral("P"), QByteArray("<html>Nicht gefunden</html>"), prNoArchive},
        {"package name with a folder", QStringLiteral("../x"), good, prBadName},
        {"package name with a drive", QStringLiteral("C:x"), good, prBadName},
        {"hidden package name", QStringLiteral(".x"), good, prBadName},
    };
    // Taken from Root and not from User, so a file written above the user's folder would show as
    // well.
    const std::map<QString, QByteArray> before = Snapshot(Root.path());
    for (const Case &c : cases) {
        // A failed install has to empty the caller's list.
        QStringList extracted{QStringLiteral("stale")};
        EXPECT_EQ(
            int(InstallTexturePackage(User, c.Name, c.Archive, QStringLiteral("Beschreibung"), extracted)),
            int(c.Expected))
            << c.What;
        EXPECT_TRUE(extracted.isEmpty()) << c.What;
        EXPECT_EQ(Snapshot(Root.path()), before) << c.What;
        // CheckTexturePackage sees only the archive, which is in order in the prBadName rows; in
        // the others it must agree with the installer.
        if (c.Expected != prBadName) {
            EXPECT_EQ(int(CheckTexturePackage(c.Archive)), int(c.Expected)) << c.What;
        }
    }
}

TEST_F(TexturePackageTest, FailedMovePutsEveryFileBack)
{
    const QByteArray archive = ZipBuild(
        {ZipEntry("a.png", "A"), ZipEntry("alt.png", "new"), ZipEntry("c.png", "C"), ZipEntry("d.png", "D")});
    // The former alt.png is part of this, so after a failure it must hold its old bytes again and
    // not those of the archive.
    const std::map<QString, QByteArray> before = Snapshot(Root.path());
    SetPackageRename(CountingRename);
    // Renames: a in (1), alt aside (2), alt in (3), c in (4), d in (5).
    for (const int failing : {1, 2, 3, 4, 5}) {
        // The counter is global and must restart each round. With 3, for example, a.png is already
        // in and the old alt.png set aside, so both steps have to be undone.
        RenameCalls = 0;
        FailingRename = failing;
        QStringList extracted;
        EXPECT_EQ(InstallTexturePackage(User, QStringLiteral("P"), archive, QStringLiteral("x"), extracted),
                  prWriteFailed)
            << failing;
        EXPECT_EQ(Snapshot(Root.path()), before) << failing;
    }
}

TEST_F(TexturePackageTest, FolderOrDescriptionInTheWayFailsThePackage)
{
    // A folder with the name of an entry blocks b.png, although nothing blocks a.png. The new
    // a.png must not stay behind, and the folder must keep its file.
    ASSERT_TRUE(QDir().mkpath(Textures + QStringLiteral("b.png")));
    PutFile(Textures + QStringLiteral("b.png/inside.png"), "kept");
    const QByteArray archive = ZipBuild({ZipEntry("a.png", "A"), ZipEntry("b.png", "B")});
    std::map<QString, QByteArray> before = Snapshot(Root.path());
    QStringList extracted;
    EXPECT_EQ(InstallTexturePackage(User, QStringLiteral("P"), archive, QStringLiteral("x"), extracted),
              prWriteFailed);
    EXPECT_EQ(Snapshot(Root.path()), before);

    // A folder where the description goes: the pictures go back out.
    ASSERT_TRUE(QDir(Textures + QStringLiteral("b.png")).removeRecursively());
    // With the b.png folder gone both pictures can move in, and the folder P.txt blocks only the
    // description.
    ASSERT_TRUE(QDir().mkpath(User + QStringLiteral("P.txt")));
    // The folders have changed since the first snapshot, so a new one is needed for comparison.
    before = Snapshot(Root.path());
    EXPECT_EQ(InstallTexturePackage(User, QStringLiteral("P"), archive, QStringLiteral("x"), extracted),
              prWriteFailed);
    EXPECT_EQ(Snapshot(Root.path()), before);
}

TEST(TexturePackageNames, PlainNamesOnly)
{
    struct Case
    {
        QString Name;
        bool Package;
        bool Entry;
    };
    // Separators, colons, control characters, the empty name and .. fail for both. A leading dot
    // or more than 100 characters rules out only a package name: 100 characters pass, 101 do not.
    const Case cases[] = {
        {QStringLiteral("Blumen und Blätter"), true, true},
        {QStringLiteral("a.png"), true, true},
        {QString(), false, false},
        {QStringLiteral("a/b"), false, false},
        {QStringLiteral("a\\b"), false, false},
        {QStringLiteral("C:a"), false, false},
        {QStringLiteral("a\tb"), false, false},
        {QStringLiteral("a") + QChar(0x7F), false, false},
        {QStringLiteral(".versteckt"), false, true},
        {QStringLiteral(".."), false, false},
        {QString(100, u'n'), true, true},
        {QString(101, u'n'), false, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsPlainPackageName(c.Name), c.Package) << c.Name.toStdString();
        EXPECT_EQ(IsPlainEntryName(c.Name), c.Entry) << c.Name.toStdString();
    }
}

} // namespace
