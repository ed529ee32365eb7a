// Moving the user's data folder: refused before anything moves when folders overlap or names
// clash, undone completely when a file fails part-way, and complete with sub-folders otherwise.

#include "MainDataFolder.h"

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "CZN_Daten.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "CatalogueCardSupport.h"
#include "DocumentServices.h"
#include "EditState.h"
#include "FakeMainWindowView.h"
#include "FeldFlaeche.h"
#include "FieldProps.h"
#include "FileTestSupport.h"
#include "Layers.h"
#include "LayoutFile.h"
#include "LayoutSeite.h"
#include "MainLayoutFile.h"
#include "MyGDIPOBJ.h"
#include "MyIniFile.h"
#include "Optionen.h"
#include "OwnHomeTestMain.h"
#include "ReadOnlyFolder.h"
#include "SelectDirDlg.h"
#include "Zentral.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Every file and folder below Folder, links not followed, with its bytes.
std::map<QString, QByteArray> Snapshot(const QString &Folder)
{
    // Keyed by path, so two snapshots compare equal whatever order the iterator delivers. Folders
    // get an entry of their own, so an empty folder left behind or lost also shows as a
    // difference.
    std::map<QString, QByteArray> files;
    for (QDirIterator it(Folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString name = it.next();
        const QFileInfo info(name);
        // The link is tested first because isDir() follows links: a link to a folder would
        // otherwise be noted as a plain folder and its target would be lost.
        files[name] = info.isSymLink() ? "<link>" + info.symLinkTarget().toUtf8()
                                       : (info.isDir() ? QByteArray("<ordner>") : FileBytes(name));
    }
    return files;
}

// The dialog's texts are copied out, since the tests look at them after the dialog has been
// answered.
struct TShownMessage
{
    QString Title;
    QString Text;
};

// Answers every message dialog with its first button and notes what it said.
void NoteMessages(std::vector<TShownMessage> *Shown, int Count)
{
    // Ends the chain: with Count 2 the first dialog arms the handler for the second, which then
    // calls with 0 and arms nothing.
    if (Count <= 0)
        return;
    // Shown and Count are captured by value because the handler runs after this call has returned.
    // The vector behind Shown must still exist then.
    WhenShown([Shown, Count](QWidget *form) {
        QWidget *info = form->findChild<QWidget *>(QStringLiteral("Info"));
        // A dialog without an "Info" child is still noted, with an empty text, so the number of
        // messages stays right.
        Shown->push_back({form->windowTitle(), info ? info->accessibleName() : QString()});
        // The next handler is armed before the click, as the click can let the program go straight
        // on to its next dialog.
        NoteMessages(Shown, Count - 1);
        ButtonsOf(form).front()->click();
    });
}

// Counts the calls of the hook in the test that fails at the third file. It outlives a single
// test, so SetUp sets it back to 0.
int MoveCalls = 0;
int FailingMove = 0;

// Each test gets a data folder "Alt" in a temporary directory and runs the move command with a
// scripted folder chooser. Much of what the command touches is global, so SetUp and TearDown both
// put it back.
class MainDataFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        History().clear();
        Optionen() = TOptionen();
        ASSERT_TRUE(Dir.isValid());
        OpenOptionsFile(Dir.filePath(QStringLiteral("CZN.opt")));
        // The root carries its trailing slash: sub-folder names are appended to it directly, here
        // and in the expected paths of the tests.
        Old = Dir.filePath(QStringLiteral("Alt")) + u'/';
        // Has to be set before CheckDataFolders() runs; the tests rely on folders such as "Export"
        // below this root without making them.
        Optionen().RootPath = Old;
        DataFolderDialog = nullptr;
        CheckDataFolders();
        // Each file has its own content, so a mix-up would show. One lies a level deeper and one
        // is hidden, the two kinds a simple listing of a folder would miss.
        PutFile(Old + QStringLiteral("Daten/kunden.bzt"), "Firma");
        PutFile(Old + QStringLiteral("Bilder/logo.png"), "Logo");
        PutFile(Old + QStringLiteral("Bilder/Urlaub/strand.jpg"), "Strand");
        PutFile(Old + QStringLiteral("Bilder/Urlaub/.versteckt"), "versteckt");
        PutFile(Old + QStringLiteral("Grafik/rahmen.wmf"), "Rahmen");
        MoveCalls = 0;
        FailingMove = 0;
        TDataFolderMove::MoveFileHook = nullptr;
        Chosen.clear();
        // Stands in for the folder dialog. It notes the folder the dialog would start in and
        // answers with Chosen; an empty Chosen returns false, as if the dialog had been cancelled.
        TDlgSelectDirectory::ExecuteHook = [this](const QString &, const QString &OldPath, bool,
                                                  QString &NewPath) {
            ChooserStart = OldPath;
            NewPath = Chosen;
            return !Chosen.isEmpty();
        };
    }
    void TearDown() override
    {
        // The hook holds this fixture's pointer, so it must be gone before the fixture is
        // destroyed.
        TDlgSelectDirectory::ExecuteHook = nullptr;
        TDataFolderMove::MoveFileHook = nullptr;
        ReleaseLayoutDocument();
        EndCZNLayout();
        StartCZNLayout(nullptr);
        ResetEditState();
        // These globals still name paths in the temporary directory, which is deleted along with
        // the fixture.
        SetLayoutsFolder(QString());
        LayoutFileBase.clear();
        LayoutName.clear();
        CloseOptionsFile();
    }

    // A saved layout in the layouts folder, as the recent-file list names it.
    void SaveLayout(const QString &Name)
    {
        // One area on the card, so that a reopened layout can be recognised by its field count of
        // 1.
        AddCardArea(UseCatalogueCard()->AktLayer(), 100, 80, 300, 120);
        QString message;
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(SaveLayoutFile(LayoutsFolder() + Name, false, message)) << message.toStdString();
        LayoutName = Name;
        LayoutFileBase = LayoutsFolder() + Name;
        // With the layouts folder given as well, the list keeps the bare name: "Visitenkarte"
        // instead of the full path.
        AddToHistory(LayoutFileBase, LayoutsFolder());
    }

    // Runs the command with the chooser answering Target; answers the messages and notes them.
    std::vector<TShownMessage> Run(const QString &Target, int Messages = 1)
    {
        // The answer and the message handlers must be in place before the command starts, since
        // its dialogs open while MoveDataFolder() is still running. Messages should match the
        // number of dialogs expected, because the handlers write into the local vector.
        Chosen = Target;
        std::vector<TShownMessage> shown;
        NoteMessages(&shown, Messages);
        MoveDataFolder(nullptr);
        return shown;
    }

    QTemporaryDir Dir;
    QString Old;
    QString Chosen;
    QString ChooserStart;
    TFakeMainWindowView View;
};

TEST_F(MainDataFolderTest, RefusedMovesMoveNothing)
{
    const QString parent = Dir.path();
    // A link to the root, a folder inside the old layouts, a root whose "Layouts" is the old
    // root, and a target that already has an address file of that name.
    ASSERT_EQ(
        ::symlink(QFile::encodeName(Old).constData(), QFile::encodeName(parent + "/Verweis").constData()), 0);
    QDir().mkpath(Old + QStringLiteral("Layouts/Neu"));
    PutFile(parent + QStringLiteral("/Ziel/Daten/kunden.bzt"), "andere Firma");
    // One refused move: the root it starts from, the folder chosen and a piece of the message that
    // tells the reason.
    struct Case
    {
        const char *What;
        QString Target;
        QString Root; // the root at the start
        const char *Says;
    };
    // With the root at Oben/Layouts/ and the target Oben, the new layouts folder would be
    // Oben/Layouts/, which is the old root itself. Neither the root nor the target looks wrong
    // alone; the overlap appears only once the sub-folder name is added.
    const QString layoutsRoot = parent + QStringLiteral("/Oben/Layouts/");
    QDir().mkpath(layoutsRoot + QStringLiteral("Layouts"));
    const Case cases[] = {
        {"same folder", Old, Old, "entspricht dem aktuellen Standard-Verzeichnis!"},
        {"same folder without slash", Old.chopped(1), Old, "entspricht dem aktuellen Standard-Verzeichnis!"},
        {"link to the root", parent + QStringLiteral("/Verweis"), Old,
         "entspricht dem aktuellen Standard-Verzeichnis!"},
        {"inside the old layouts", Old + QStringLiteral("Layouts/Neu"), Old, "liegen ineinander."},
        {"old root is the new layouts", parent + QStringLiteral("/Oben"), layoutsRoot, "liegen ineinander."},
        {"name taken", parent + QStringLiteral("/Ziel"), Old, "kunden.bzt"},
    };
    for (const Case &c : cases) {
        // Set anew for each case, as one of them starts from a different root.
        Optionen().RootPath = c.Root;
        // Taken of the whole temporary directory, so a change in the old folder, in the target or
        // beside them is noticed.
        const std::map<QString, QByteArray> before = Snapshot(parent);
        const std::vector<TShownMessage> shown = Run(c.Target);
        ASSERT_EQ(shown.size(), 1u) << c.What;
        EXPECT_EQ(shown[0].Title, QStringLiteral("Hinweis!")) << c.What;
        EXPECT_TRUE(shown[0].Text.contains(QString::fromUtf8(c.Says)))
            << c.What << ": " << shown[0].Text.toStdString();
        EXPECT_EQ(Snapshot(parent), before) << c.What;
        EXPECT_EQ(Optionen().RootPath, c.Root) << c.What;
        EXPECT_EQ(ChooserStart, c.Root) << c.What;
    }
    // The clash names both folders.
    Optionen().RootPath = Old;
    const std::vector<TShownMessage> shown = Run(parent + QStringLiteral("/Ziel"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].Text.contains(Old + QStringLiteral("Daten"))) << shown[0].Text.toStdString();
    EXPECT_TRUE(shown[0].Text.contains(parent + QStringLiteral("/Ziel/Daten")))
        << shown[0].Text.toStdString();
}

TEST_F(MainDataFolderTest, FailureAtTheThirdFilePutsEveryFileBack)
{
    // Made before the snapshot, so that the empty target belongs to the state that has to come
    // back.
    const QString target = Dir.filePath(QStringLiteral("Neu"));
    QDir().mkpath(target);
    const std::map<QString, QByteArray> before = Snapshot(Dir.path());
    QString failed;
    // Calls 1 and 2 really move their files, call 3 reports failure without touching anything.
    // Later calls pass through again because the test is for exactly 3, so the hook does not stand
    // in the way of putting files back.
    TDataFolderMove::MoveFileHook = [&failed](const QString &From, const QString &To) {
        if (++MoveCalls == 3) {
            failed = From;
            return false;
        }
        return MoveDataFile(From, To);
    };
    const std::vector<TShownMessage> shown = Run(target);
    EXPECT_EQ(Snapshot(Dir.path()), before);
    EXPECT_EQ(Optionen().RootPath, Old);
    // The stored setting is checked beside the one in memory: the next start of the program would
    // read this one.
    EXPECT_EQ(OptionsFile()->ReadString(QStringLiteral("Main"), QStringLiteral("RootPath"), QString()), Old);
    EXPECT_EQ(LayoutsFolder(), Old + QStringLiteral("Layouts/"));
    ASSERT_EQ(shown.size(), 1u);
    // Needed for the check that follows: every text contains the empty string, so without a noted
    // file name that check would pass on any message.
    EXPECT_FALSE(failed.isEmpty());
    EXPECT_TRUE(shown[0].Text.contains(failed)) << shown[0].Text.toStdString();
}

// A target that cannot take the data (nobody may write there, or its path runs through a file)
// moves nothing and says so; the same move succeeds once the target is writable.
TEST_F(MainDataFolderTest, ATargetThatRefusesWritingMovesNothingUntilItIsBack)
{
    const QString target = Dir.filePath(QStringLiteral("Neu"));
    const QString blocker = Dir.filePath(QStringLiteral("Datei"));
    PutFile(blocker, "kein Ordner");
    // Remembers a case that could not be set up. The skip is reported only at the end, so the
    // other case and the final move still run.
    std::string unmade;
    for (int kind = 0; kind < 2; ++kind) {
        SCOPED_TRACE(kind == 0 ? "read-only" : "below a file");
        QDir().mkpath(target);
        const std::map<QString, QByteArray> before = Snapshot(Dir.path());
        std::vector<TShownMessage> shown;
        if (kind == 0) {
            // The guard lives only inside this block, so the folder is writable again before the
            // snapshot is compared and before the final move.
            const TReadOnlyFolder readOnly(target);
            if (!readOnly.Valid()) {
                unmade = "read-only";
                continue;
            }
            shown = Run(target);
        } else {
            // "Datei" is a file, so no folder can be created below it.
            shown = Run(blocker + QStringLiteral("/Neu"));
        }
        EXPECT_EQ(Snapshot(Dir.path()), before);
        EXPECT_EQ(Optionen().RootPath, Old);
        EXPECT_EQ(LayoutsFolder(), Old + QStringLiteral("Layouts/"));
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_TRUE(shown[0].Text.contains(QStringLiteral("konnte nicht verschoben werden.")))
            << shown[0].Text.toStdString();
    }
    // The same target as in the read-only round: the refused attempts must not have left anything
    // that blocks a later move.
    const std::vector<TShownMessage> shown = Run(target);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, QStringLiteral("Standard-Verzeichnis verschieben ..."));
    EXPECT_FALSE(shown[0].Text.contains(QStringLiteral("nicht verschoben"))) << shown[0].Text.toStdString();
    EXPECT_EQ(FileBytes(target + QStringLiteral("/Daten/kunden.bzt")), QByteArray("Firma"));
    EXPECT_EQ(Optionen().RootPath, target + u'/');
    if (!unmade.empty())
        GTEST_SKIP() << "cannot be made here: " << unmade;
}

TEST_F(MainDataFolderTest, FolderDifferingOnlyInCaseIsAnotherTarget)
{
    // Differs from the root "Alt" only in its first letter. Where the file system ignores case,
    // mkpath() finds the existing folder, IsSameFolder() is true and there is nothing to test.
    const QString lower = Dir.filePath(QStringLiteral("alt"));
    QDir().mkpath(lower);
    if (IsSameFolder(lower, Old))
        GTEST_SKIP() << "this file system ignores case";
    const std::vector<TShownMessage> shown = Run(lower, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, QStringLiteral("Standard-Verzeichnis verschieben ..."));
    EXPECT_EQ(FileBytes(lower + QStringLiteral("/Daten/kunden.bzt")), QByteArray("Firma"));
    EXPECT_EQ(Optionen().RootPath, lower + u'/');
}

TEST_F(MainDataFolderTest, MoveTakesFilesAndSubFoldersAndRepointsTheProgram)
{
    SaveLayout(QStringLiteral("Visitenkarte"));
    // Read before the move, because the old file is gone afterwards.
    const QByteArray layoutBytes = FileBytes(Old + QStringLiteral("Layouts/Visitenkarte.bzr"));
    // Neither "Neu" nor "Daten-Root" exists yet, so the move has to create both levels.
    const QString target = Dir.filePath(QStringLiteral("Neu/Daten-Root"));
    // The attached data source lies in the data folder and goes along.
    DatenquelleDatei = Old + QStringLiteral("Daten/kunden.bzt");
    const std::vector<TShownMessage> shown = Run(target);
    const QString root = target + u'/';

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].Title, QStringLiteral("Standard-Verzeichnis verschieben ..."));
    EXPECT_TRUE(shown[0].Text.contains(root)) << shown[0].Text.toStdString();
    EXPECT_EQ(FileBytes(root + QStringLiteral("Layouts/Visitenkarte.bzr")), layoutBytes);
    EXPECT_EQ(FileBytes(root + QStringLiteral("Daten/kunden.bzt")), QByteArray("Firma"));
    EXPECT_EQ(FileBytes(root + QStringLiteral("Bilder/logo.png")), QByteArray("Logo"));
    EXPECT_EQ(FileBytes(root + QStringLiteral("Bilder/Urlaub/strand.jpg")), QByteArray("Strand"));
    EXPECT_EQ(FileBytes(root + QStringLiteral("Bilder/Urlaub/.versteckt")), QByteArray("versteckt"));
    EXPECT_EQ(FileBytes(root + QStringLiteral("Grafik/rahmen.wmf")), QByteArray("Rahmen"));
    // The emptied folders are gone; the export folder stays, and with it the old root.
    for (const char *gone : {"Layouts", "Daten", "Bilder", "Grafik"})
        EXPECT_FALSE(QFileInfo::exists(Old + QString::fromUtf8(gone))) << gone;
    EXPECT_TRUE(QFileInfo(Old + QStringLiteral("Export")).isDir());

    // From here on the globals and the stored option are checked: one path left on the old root
    // would make the program read or write in a folder that has been emptied.
    EXPECT_EQ(Optionen().RootPath, root);
    EXPECT_EQ(OptionsFile()->ReadString(QStringLiteral("Main"), QStringLiteral("RootPath"), QString()), root);
    EXPECT_EQ(LayoutFileBase, root + QStringLiteral("Layouts/Visitenkarte"));
    EXPECT_EQ(LayoutName, QStringLiteral("Visitenkarte"));
    EXPECT_EQ(LayoutsFolder(), root + QStringLiteral("Layouts/"));
    EXPECT_EQ(DatenPfad, root + QStringLiteral("Daten/"));
    EXPECT_EQ(BilderPfad, root + QStringLiteral("Bilder/"));
    EXPECT_EQ(GrafikPfad, root + QStringLiteral("Grafik/"));
    EXPECT_EQ(DatenquelleDatei, root + QStringLiteral("Daten/kunden.bzt"));
    // Only the path was set and no company was loaded for it, so it is cleared before a layout is
    // opened.
    DatenquelleDatei.clear();

    // The recent file, named without folder, opens from the new layouts folder.
    ASSERT_EQ(History(), QStringList{QStringLiteral("Visitenkarte")});
    TMainLayoutFile commands(View);
    // The list gives only "Visitenkarte". The file is found because the name is completed with the
    // new layouts folder, as the path checked next shows.
    ASSERT_TRUE(commands.OpenLayoutFile(History().front()));
    EXPECT_EQ(LayoutFileBase, root + QStringLiteral("Layouts/Visitenkarte"));
    EXPECT_EQ(GetFelder()->Count(), 1);
}

TEST_F(MainDataFolderTest, MovedFilesAreNeverReplaced)
{
    // The check runs before the move, but a file that appears in between is not overwritten.
    const QString target = Dir.filePath(QStringLiteral("Neu"));
    // The move object is used directly, without the command, to get in between Check() and Run().
    TDataFolderMove move(Old, target + u'/');
    TDataMoveConflict conflict;
    ASSERT_EQ(move.Check(conflict), dmcOk);
    // Placed after the check has passed, so only the move itself can notice this file.
    PutFile(target + QStringLiteral("/Grafik/rahmen.wmf"), "später gekommen");
    const std::map<QString, QByteArray> oldBefore = Snapshot(Old);
    EXPECT_FALSE(move.Run({}));
    // The failure is reported with the path in the old folder, not the one in the target.
    EXPECT_EQ(move.FailedFile(), Old + QStringLiteral("Grafik/rahmen.wmf"));
    EXPECT_TRUE(move.Stranded().isEmpty());
    EXPECT_EQ(Snapshot(Old), oldBefore);
    EXPECT_EQ(FileBytes(target + QStringLiteral("/Grafik/rahmen.wmf")), QByteArray("später gekommen"));
    // No "Daten" folder may remain in the target after the failed run, whether or not it had been
    // created on the way.
    EXPECT_FALSE(QFileInfo::exists(target + QStringLiteral("/Daten")));
}

TEST(DataFolderIdentity, SameAndInside)
{
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a"));
    QDir().mkpath(a + QStringLiteral("/b"));
    ASSERT_EQ(::symlink(QFile::encodeName(a).constData(), QFile::encodeName(dir.filePath("l")).constData()),
              0);
    EXPECT_TRUE(IsSameFolder(a, a + u'/'));
    EXPECT_TRUE(IsSameFolder(a, dir.filePath(QStringLiteral("l"))));
    EXPECT_FALSE(IsSameFolder(a, a + QStringLiteral("/b")));
    EXPECT_FALSE(IsSameFolder(a, a + QStringLiteral("/fehlt")));
    // "neu/tiefer" does not exist. A chosen target often does not either, so the answer must not
    // depend on the whole path being there.
    EXPECT_TRUE(IsSameOrInside(a + QStringLiteral("/b/neu/tiefer"), a));
    // Through the link, l/b is a/b, so comparing the written paths would miss it.
    EXPECT_TRUE(IsSameOrInside(dir.filePath(QStringLiteral("l/b")), a));
    // The order of the arguments matters: the outer folder does not lie inside the inner one.
    EXPECT_FALSE(IsSameOrInside(a, a + QStringLiteral("/b")));
    // "ab" begins with the same characters as "a" but lies beside it; a bare comparison of path
    // beginnings would take it for a sub-folder.
    EXPECT_FALSE(IsSameOrInside(dir.filePath(QStringLiteral("ab")), a));
}

} // namespace

int main(int argc, char **argv)
{
    return RunTestsInOwnHome(argc, argv, "zv-main-data-folder");
}
