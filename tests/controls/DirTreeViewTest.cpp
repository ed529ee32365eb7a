#include "DirTreeView.h"
#include "ControlTestMain.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

namespace {

QString Slash(const QString &p)
{
    return p.endsWith('/') ? p : p + '/';
}

class DirTreeViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Daten.isValid() && Stick.isValid());
        QDir(Daten.path()).mkpath("a/b");
        QDir(Daten.path()).mkpath("Foo");
        QDir(Daten.path()).mkpath("foo");
        Tree.SetVolumeSource([this] {
            return std::vector<TVolumeInfo>{{Slash(Daten.path()), "DATEN", dtFixed, false},
                                            {Slash(Stick.path()), "STICK", dtFloppy, true}};
        });
    }

    QTreeWidgetItem *Drive(const QString &Label)
    {
        for (int i = 0; i < Tree.RootNode()->childCount(); ++i)
            if (Tree.RootNode()->child(i)->text(0) == Label)
                return Tree.RootNode()->child(i);
        return nullptr;
    }

    QTemporaryDir Daten;
    QTemporaryDir Stick;
    TDirTreeView Tree;
};

TEST_F(DirTreeViewTest, DirectorySelectsTheFolderUnderItsVolume)
{
    QLabel label;
    Tree.SetDirLabel(&label);
    const QString path = Slash(Daten.path()) + "a/b/";
    Tree.SetDirectory(path);
    ASSERT_NE(Tree.currentItem(), nullptr);
    EXPECT_EQ(Tree.currentItem()->text(0), "b");
    EXPECT_EQ(Tree.currentItem()->parent()->parent()->text(0), "DATEN");
    EXPECT_TRUE(Tree.currentItem()->isSelected());
    EXPECT_EQ(Tree.Directory(), path);
    EXPECT_EQ(label.text(), Slash(Daten.path()) + "a/b");
}

TEST_F(DirTreeViewTest, MissingFolderSelectsTheDeepestExistingOne)
{
    Tree.SetDirectory(Slash(Daten.path()) + "a/fehlt/tiefer/");
    ASSERT_NE(Tree.currentItem(), nullptr);
    EXPECT_EQ(Tree.currentItem()->text(0), "a");
    EXPECT_EQ(Tree.Directory(), Slash(Daten.path()) + "a/");
}

TEST_F(DirTreeViewTest, TheComputerNodeCannotBeSelected)
{
    Tree.SetDirectory(Slash(Daten.path()) + "a/");
    EXPECT_EQ(Tree.RootNode()->text(0), "Computer");
    EXPECT_FALSE(Tree.RootNode()->flags() & Qt::ItemIsSelectable);
    Tree.setCurrentItem(Tree.RootNode());
    EXPECT_EQ(Tree.Directory(), Slash(Daten.path()) + "a/");
    EXPECT_EQ(Tree.currentItem()->text(0), "a");
}

TEST_F(DirTreeViewTest, EmptyDirectorySelectsNothing)
{
    Tree.SetDirectory(Slash(Daten.path()) + "a/");
    Tree.SetDirectory("");
    EXPECT_TRUE(Tree.selectedItems().isEmpty());
    EXPECT_EQ(Tree.Directory(), "");
}

TEST_F(DirTreeViewTest, DrivesOnlyShowsNoExpandButtons)
{
    Tree.SetDrivesOnly(true);
    Tree.SetDirectory(Slash(Daten.path()) + "a/");
    QTreeWidgetItem *daten = Drive("DATEN");
    ASSERT_NE(daten, nullptr);
    EXPECT_EQ(daten->childIndicatorPolicy(), QTreeWidgetItem::DontShowIndicator);
    daten->setExpanded(true);
    EXPECT_EQ(daten->childCount(), 0);
    EXPECT_EQ(Tree.Directory(), Slash(Daten.path()));
}

TEST_F(DirTreeViewTest, DriveTypesFilterTheVolumes)
{
    Tree.SetVolumeSource([] {
        return std::vector<TVolumeInfo>{
            {"/", "Fest", dtFixed, false},       {"/mnt/r/", "Wechsel", dtFloppy, false},
            {"/mnt/c/", "CD", dtCDROM, false},   {"/mnt/n/", "Netz", dtNetwork, false},
            {"/mnt/m/", "RAM", dtRAM, false},    {"/mnt/u/", "USB", dtFixed, true},
            {"/proc/", "proc", dtUnknown, false}};
    });
    struct Case
    {
        TDriveTypes Types;
        QStringList Shown;
    };
    const Case cases[] = {
        {{dtFloppy}, {"Wechsel", "USB"}},
        {{dtFixed, dtNetwork}, {"Fest", "Netz", "USB"}},
        {{dtFloppy, dtFixed}, {"Fest", "Wechsel", "USB"}},
        {{dtCDROM}, {"CD"}},
        {{dtRAM}, {"RAM"}},
        {{dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM}, {"Fest", "Wechsel", "CD", "Netz", "RAM", "USB"}},
    };
    for (const Case &c : cases) {
        Tree.SetDriveTypes(c.Types);
        Tree.Reload();
        QStringList shown;
        for (int i = 0; i < Tree.RootNode()->childCount(); ++i)
            shown << Tree.RootNode()->child(i)->text(0);
        EXPECT_EQ(shown, c.Shown);
    }
}

TEST_F(DirTreeViewTest, AFolderMadeAfterLoadingAppearsAtItsFirstExpansion)
{
    Tree.Reload();
    QDir(Daten.path()).mkdir("neu");
    QTreeWidgetItem *daten = Drive("DATEN");
    ASSERT_NE(daten, nullptr);
    EXPECT_EQ(daten->childCount(), 0);
    daten->setExpanded(true);
    QStringList names;
    for (int i = 0; i < daten->childCount(); ++i)
        names << daten->child(i)->text(0);
    EXPECT_TRUE(names.contains("neu"));
    EXPECT_TRUE(names.contains("a"));
}

TEST_F(DirTreeViewTest, AnUnreadableFolderHasNoChildren)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads every folder";
    QDir(Daten.path()).mkpath("zu/innen");
    QFile::setPermissions(Daten.path() + "/zu", QFile::Permissions());
    Tree.SetDirectory(Slash(Daten.path()) + "zu/innen/");
    EXPECT_EQ(Tree.currentItem()->text(0), "zu");
    Tree.currentItem()->setExpanded(true);
    EXPECT_EQ(Tree.currentItem()->childCount(), 0);
    QFile::setPermissions(Daten.path() + "/zu", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(DirTreeViewTest, CaseIsToldApart)
{
    for (const QString name : {"Foo", "foo"}) {
        Tree.SetDirectory(Slash(Daten.path()) + name + "/");
        ASSERT_NE(Tree.currentItem(), nullptr);
        EXPECT_EQ(Tree.currentItem()->text(0), name);
        EXPECT_EQ(Tree.Directory(), Slash(Daten.path()) + name + "/");
    }
}

TEST_F(DirTreeViewTest, TheLongestVolumeRootWins)
{
    QDir(Daten.path()).mkpath("inner/x");
    Tree.SetVolumeSource([this] {
        return std::vector<TVolumeInfo>{{Slash(Daten.path()), "DATEN", dtFixed, false},
                                        {Slash(Daten.path()) + "inner/", "INNEN", dtFixed, false}};
    });
    Tree.SetDirectory(Slash(Daten.path()) + "inner/x/");
    ASSERT_NE(Tree.currentItem(), nullptr);
    EXPECT_EQ(Tree.currentItem()->parent()->text(0), "INNEN");
}

TEST(DirTreeViewClassify, MountsGetTheirDriveTypes)
{
    struct Case
    {
        const char *Root;
        const char *Fs;
        bool Removable;
        TDriveType Expected;
    };
    const Case cases[] = {
        {"/", "ext4", false, dtFixed},
        {"/home/", "ext4", false, dtFixed},
        {"/media/stick/", "vfat", true, dtFloppy},
        {"/run/media/anna/STICK/", "vfat", true, dtFloppy},
        {"/run/user/1000/", "tmpfs", false, dtUnknown},
        {"/proc/", "proc", false, dtUnknown},
        {"/sys/fs/cgroup/", "cgroup2", false, dtUnknown},
        {"/dev/shm/", "tmpfs", false, dtUnknown},
        {"/snap/core/1/", "squashfs", false, dtUnknown},
        {"/media/cd/", "iso9660", true, dtCDROM},
        {"/media/dvd/", "udf", true, dtCDROM},
        {"/net/a/", "nfs4", false, dtNetwork},
        {"/net/b/", "cifs", false, dtNetwork},
        {"/net/c/", "fuse.sshfs", false, dtNetwork},
        {"/tmp/", "tmpfs", false, dtRAM},
        {"/mnt/ram/", "ramfs", false, dtRAM},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClassifyVolume(c.Root, c.Fs, c.Removable), c.Expected) << c.Root;
}

TEST(DirTreeViewReal, RootIsAlwaysAFixedVolume)
{
    const auto volumes = MountedVolumes();
    ASSERT_FALSE(volumes.empty());
    EXPECT_EQ(volumes.front().RootPath, "/");
    EXPECT_EQ(volumes.front().DriveType, dtFixed);
}

} // namespace

ZV_CONTROL_TEST_MAIN()
