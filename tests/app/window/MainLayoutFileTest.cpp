// The main window's file commands: what the window is asked to do after a read, what refused,
// damaged and missing files leave, safe saving with its messages, the save dialog's loop, the
// save question, the data folders and the backup list.

#include "MainLayoutFile.h"

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "BilderPool.h"
#include "CZN_Daten.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "DocumentServices.h"
#include "EditState.h"
#include "FakeMainWindowView.h"
#include "FakePrintDevice.h"
#include "FifoGuard.h"
#include "FeldFlaeche.h"
#include "FeldObjekt.h"
#include "FieldProps.h"
#include "FileStuff.h"
#include "Layers.h"
#include "LayoutFile.h"
#include "LayoutSeite.h"
#include "MyGDIPOBJ.h"
#include "Optionen.h"
#include "OwnHomeTestMain.h"
#include "Stream.h"
#include "Zentral.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// The spaces are stripped before decoding, so byte tables can be written in readable groups: "01
// ff" gives the two bytes 0x01 and 0xff.
QByteArray Hex(const char *Text)
{
    return QByteArray::fromHex(QByteArray(Text).replace(' ', ""));
}

// Kept as hex text, not as raw bytes, so it has to go through Hex() before it is joined to other
// bytes.
const char *const Magic = "06 0b 40 40 43 5a 4e 2d 42 5a 52 40 40";

// A file that cannot be opened yields the marker "<missing>" instead of an empty array, so an
// absent file and an empty one stay distinct. Two absent files still compare equal, so a test that
// compares before and after must first make sure the file was there.
QByteArray FileBytes(const QString &Path)
{
    QFile f(Path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Existing content is replaced. The bytes are on disk when this returns, because the QFile closes
// at the end of the scope. ASSERT_TRUE leaves just this helper on failure; the calling test runs
// on.
void PutFile(const QString &Path, const QByteArray &Bytes)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Bytes);
}

// What a shown message dialog said.
struct TShown
{
    QString Title;
    QString Text;
};

// Answers the next message dialog with the button of that caption and notes what it showed.
void AnswerDialog(const QString &Caption, TShown *Shown = nullptr)
{
    // The answer has to be set up before the command that opens the dialog, because the command
    // does not return until a button is clicked. Shown is filled at that later moment, so it must
    // still be alive then.
    WhenShown([Caption, Shown](QWidget *form) {
        if (Shown) {
            Shown->Title = form->windowTitle();
            // The message is taken from the accessible name of the child called "Info". On a form
            // without such a child, Text stays empty.
            if (auto *info = form->findChild<QWidget *>(QStringLiteral("Info")))
                Shown->Text = info->accessibleName();
        }
        // The "&" that marks the shortcut key is dropped before comparing, so a button captioned
        // "&Ja" is found as "Ja".
        for (QPushButton *b : ButtonsOf(form))
            if (b->text().remove(u'&') == Caption) {
                // The click may close the form, so the loop over its buttons is left at once.
                b->click();
                return;
            }
        // A wrong caption fails the test but still clicks the first button. Without that the
        // dialog would stay open and the test would hang instead of failing.
        ADD_FAILURE() << "no button " << Caption.toStdString() << " on " << form->windowTitle().toStdString();
        ButtonsOf(form).front()->click();
    });
}

// Gives each test its own temporary data root and a document with one field. The document, its
// name, the options and the history are globals, so SetUp puts them into a known state and
// TearDown takes the test's hooks and document away again.
class MainLayoutFileTest : public ::testing::Test
{
protected:
    // The order counts: the options are reset before the root is set, the root is set before
    // CheckDataFolders derives the folders from it, and the layouts folder is read after that.
    void SetUp() override
    {
        ResetEditState();
        FailLayoutSaveStep = nullptr;
        History().clear();
        // Replaces all options, so a setting such as BackupFile = true from one test does not
        // reach the next.
        Optionen() = TOptionen();
        ASSERT_TRUE(Dir.isValid());
        Optionen().RootPath = Dir.path() + QStringLiteral("/Daten-Root/");
        // These tests make their data folders without asking.
        DataFolderDialog = nullptr;
        CheckDataFolders();
        Layouts = LayoutsFolder();
        // The pool outlives a single test, so the standard sheets are added just when it still
        // holds a single entry. BuildLayout takes Items(2) and depends on them.
        if (KartenPool().Count() == 1)
            AddStdVisiBlaetter();
        BuildLayout();
        LayoutName.clear();
        LayoutFileBase.clear();
        Dialogs.clear();
        // Stands in for the file dialog. Each request is noted in Dialogs and answered with the
        // front entry of Answers, which is then used up. With no answer left it returns an empty
        // string, which the commands take as a cancelled dialog.
        LayoutFileDialog = [this](QWidget *, const TLayoutFileDialog &d) {
            Dialogs.push_back(d);
            if (Answers.empty())
                return QString();
            const QString a = Answers.front();
            Answers.erase(Answers.begin());
            return a;
        };
    }
    // LayoutFileDialog captures this fixture, so it is taken away before the fixture dies. The
    // document is then released and ended before an empty one is started for the next test.
    void TearDown() override
    {
        FailLayoutSaveStep = nullptr;
        LayoutFileDialog = nullptr;
        ReleaseLayoutDocument();
        EndCZNLayout();
        StartCZNLayout(nullptr);
        ResetEditState();
        // The folder set during the test lies in Dir, which is deleted together with the fixture.
        SetLayoutsFolder(QString());
    }

    // One filled area on the card.
    void BuildLayout()
    {
        GetLayout()->SetVisiBlatt(KartenPool().Items(2));
        GetLayout()->SetVisitenkarte(true);
        TLayers *layers = GetLayout()->Vorderseite()->Layers();
        layers->MakeCurrent();
        AddFeld(std::make_unique<TFeldFlaeche>(GetLayout()->Visitenkarte(), nullptr, 100, 80));
    }
    // Takes ownership of the field and hands it on to the current layer. The returned plain
    // pointer belongs to the document. Every field gets the size 300 by 120, which tests can
    // change afterwards to make the document differ.
    TFeldBasis *AddFeld(std::unique_ptr<TFeldBasis> Feld)
    {
        Feld->SetWidth(300);
        Feld->SetHeight(120);
        Feld->SetIstNeu(false);
        Feld->EndChanging();
        return GetLayout()->Vorderseite()->Layers()->AktLayer()->AddFeld(std::move(Feld), nullptr);
    }
    // The current document as a file written by the model's writer.
    QString WriteFixture(const QString &Name)
    {
        // Calls SaveLayoutFile directly instead of going through TMainLayoutFile, so no dialog has
        // to be answered.
        QString message;
        // The base carries no extension. The writer adds it: "Karte" becomes "Karte.bzr" in the
        // layouts folder, and that full path is returned.
        const QString base = Layouts + Name;
        // EXPECT and not ASSERT, since an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(SaveLayoutFile(base, false, message)) << message.toStdString();
        return base + QStringLiteral(".bzr");
    }

    QTemporaryDir Dir;
    QString Layouts;
    TFakeMainWindowView View;
    // The requests of the file dialog in the order they came, so the index tells the first
    // question from a repeated one.
    std::vector<TLayoutFileDialog> Dialogs;
    // Paths for the coming file dialogs, used from the front. Leave it empty to cancel.
    std::vector<QString> Answers;
};

// The expected list is compared as a whole, so an added, dropped or swapped call fails too.
// SetLoading(1) and SetLoading(0) enclose all the other calls.
TEST_F(MainLayoutFileTest, OpenedFileRefreshesTheWindowInOrder)
{
    const QString file = WriteFixture(QStringLiteral("Visitenkarte"));
    // Set so that the later check shows the flag was cleared by opening and was not simply false
    // from the start.
    LayoutModified = true;
    TMainLayoutFile commands(View);
    ASSERT_TRUE(commands.OpenLayoutFile(QStringLiteral("Visitenkarte")));
    const QStringList expected = {
        "SetLoading(1)",     "ClearObjectOverview", "ShowLayerPanels",     "RebuildTabs",
        "UpdateFileActions", "FillObjectOverview",  "UpdateLayoutView(1)", "RepaintLayout",
        "SetZoom(100)",      "DropPendingZoom",     "CheckItems",          "UpdateDQControls",
        "UpdateHistoryMenu", "UpdateCaption",       "SetLoading(0)",
    };
    EXPECT_EQ(View.Calls, expected);
    EXPECT_EQ(LayoutName, QStringLiteral("Visitenkarte"));
    EXPECT_EQ(LayoutFileBase, Layouts + QStringLiteral("Visitenkarte"));
    EXPECT_EQ(History(), QStringList{QStringLiteral("Visitenkarte")}) << "the layouts folder is left out";
    EXPECT_FALSE(LayoutModified);
    EXPECT_EQ(GetFelder()->Count(), 1);
    EXPECT_EQ(Optionen().LayoutPath, Layouts);
}

// After a layout opens the printer takes the layout's orientation.
TEST_F(MainLayoutFileTest, OpeningALayoutTurnsThePrinterToItsOrientation)
{
    WriteFixture(QStringLiteral("Visitenkarte"));
    // The fake device is given a driver and a default printer before it is handed over, since
    // SetThePrinter takes ownership of the printer and the printer that of the device.
    auto device = std::make_unique<FakePrintDevice>();
    device->Add(QStringLiteral("Laser"), FakeDriver());
    device->Default = QStringLiteral("Laser");
    SetThePrinter(std::make_unique<TPrinter>(std::move(device)));
    TMainLayoutFile commands(View);
    // Starting from both orientations makes sure that at least one round has to turn the printer.
    // With one start value the test could pass without any change.
    for (TPrinterOrientation before : {poPortrait, poLandscape}) {
        ThePrinter().SetOrientation(before);
        ASSERT_TRUE(commands.OpenLayoutFile(QStringLiteral("Visitenkarte")));
        EXPECT_EQ(ThePrinter().Orientation(), GetLayout()->GetOrientation());
    }
    // The printer is global, so the fake one is removed before later tests run.
    SetThePrinter(nullptr);
}

// A layout elsewhere whose name holds a dot opens again from its recent-file entry, which holds
// the path without the extension.
TEST_F(MainLayoutFileTest, ARecentFileWithADotInItsNameOpensItself)
{
    // The folder holds a dot as well, so a dot in the folder part is covered along with the one in
    // the file name.
    const QString folder = Dir.path() + QStringLiteral("/Kunden.alt/");
    ASSERT_TRUE(QDir().mkpath(folder));
    QString message;
    ASSERT_TRUE(SaveLayoutFile(folder + QStringLiteral("Firma.GmbH"), false, message)) << message.toStdString();
    // A file the cut name would find instead.
    ASSERT_TRUE(SaveLayoutFile(folder + QStringLiteral("Firma"), false, message)) << message.toStdString();
    TMainLayoutFile commands(View);
    ASSERT_TRUE(commands.OpenLayoutFile(folder + QStringLiteral("Firma.GmbH.bzr")));
    EXPECT_EQ(LayoutName, QStringLiteral("Firma.GmbH"));
    ASSERT_FALSE(History().isEmpty());
    // Outside the layouts folder the entry keeps its full path and loses just ".bzr":
    // "Firma.GmbH.bzr" is entered as "Firma.GmbH".
    EXPECT_EQ(History().front(), folder + QStringLiteral("Firma.GmbH"));

    // Both names are cleared so that the checks below cannot pass on values left by the first
    // opening.
    LayoutName.clear();
    LayoutFileBase.clear();
    // The entry ends in ".GmbH", which must not be taken for an extension. If it were cut off,
    // Firma.bzr would open and LayoutName would be "Firma".
    ASSERT_TRUE(commands.OpenLayoutFile(History().front()));
    EXPECT_EQ(LayoutName, QStringLiteral("Firma.GmbH"));
    EXPECT_EQ(LayoutFileBase, folder + QStringLiteral("Firma.GmbH"));
}

// The last argument of ReadLayoutFile marks the template. The read itself succeeds; it just adds
// no recent-file entry, so the menu needs no rebuilding either.
TEST_F(MainLayoutFileTest, TemplatesStayOutOfTheHistory)
{
    const QString file = WriteFixture(QStringLiteral("Vorlage"));
    TMemoryStream stream;
    stream.LoadFromFile(file);
    // The read starts at the stream's position, so the stream is put back to its beginning first.
    stream.SetPosition(0);
    TMainLayoutFile commands(View);
    ASSERT_TRUE(commands.ReadLayoutFile(stream, QStringLiteral("Vorlage"), true));
    EXPECT_TRUE(History().isEmpty());
    EXPECT_FALSE(View.Calls.contains(QStringLiteral("UpdateHistoryMenu")));
}

// Covers a file without the leading bytes and two that have them but differ in the four bytes that
// follow. All three give the same title and must be turned away before the open document is
// touched.
TEST_F(MainLayoutFileTest, RefusedFilesLeaveTheLayoutAsItWas)
{
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
        const char *Title;
    };
    const Case cases[] = {
        {"Fremd", QByteArray("Das ist keine Layout-Datei."), "Falsche Layout-Version"},
        {"Neuer1", Hex(Magic) + Hex("02 0c 02 21"), "Falsche Layout-Version"},
        {"Neuer2", Hex(Magic) + Hex("02 0d 02 20"), "Falsche Layout-Version"},
    };
    for (const Case &c : cases) {
        const QString file = Layouts + QString::fromUtf8(c.Name) + QStringLiteral(".bzr");
        PutFile(file, c.Bytes);
        // Name, path and changed flag get recognisable values in each round, so that "left as it
        // was" can be told from "reset".
        LayoutName = QStringLiteral("Alt");
        LayoutFileBase = Layouts + QStringLiteral("Alt");
        LayoutModified = true;
        // The pointer is kept, not just the count: a document that was cleared and filled again
        // would also have one field, but a different one.
        TFeldBasis *feld = GetFelder()->Items(0);
        View.Calls.clear();
        TShown shown;
        AnswerDialog(QStringLiteral("OK"), &shown);
        TMainLayoutFile commands(View);
        EXPECT_FALSE(commands.LoadLayoutFile(file, false)) << c.Name;
        EXPECT_EQ(shown.Title, QString::fromUtf8(c.Title)) << c.Name;
        EXPECT_TRUE(
            shown.Text.startsWith(QStringLiteral("Die angegebene Datei kann nicht verarbeitet werden!")));
        EXPECT_EQ(GetFelder()->Count(), 1) << c.Name;
        EXPECT_EQ(GetFelder()->Items(0), feld) << c.Name;
        EXPECT_EQ(LayoutName, QStringLiteral("Alt"));
        EXPECT_EQ(LayoutFileBase, Layouts + QStringLiteral("Alt"));
        EXPECT_TRUE(LayoutModified);
        // The refusal falls between the two loading calls, so the window is released again and no
        // refresh is asked for. A file that cannot be opened at all makes no calls, as the next
        // test shows.
        EXPECT_EQ(View.Calls, (QStringList{"SetLoading(1)", "SetLoading(0)"})) << c.Name;
        EXPECT_TRUE(History().isEmpty());
    }
}

TEST_F(MainLayoutFileTest, MissingRecentFileIsReportedAndChangesNothing)
{
    LayoutName = QStringLiteral("Alt");
    LayoutModified = true;
    TShown shown;
    AnswerDialog(QStringLiteral("OK"), &shown);
    TMainLayoutFile commands(View);
    EXPECT_FALSE(commands.OpenLayoutFile(QStringLiteral("Verschwunden")));
    EXPECT_EQ(shown.Title, QStringLiteral("Fehler in Layout-Datei!"));
    EXPECT_TRUE(shown.Text.contains(QStringLiteral("Die Datei kann nicht geöffnet werden!")));
    // A bare name is looked up in the layouts folder with ".bzr" added, and the message shows that
    // resolved path, not the name that was passed in.
    EXPECT_TRUE(shown.Text.contains(Layouts + QStringLiteral("Verschwunden.bzr")));
    EXPECT_EQ(GetFelder()->Count(), 1);
    EXPECT_EQ(LayoutName, QStringLiteral("Alt"));
    EXPECT_TRUE(LayoutModified);
    // The opening fails before SetLoading(1), so the window hears nothing.
    EXPECT_TRUE(View.Calls.isEmpty());
}

// A layout that cannot be read is reported as unreadable with the reason, never as damaged, and
// leaves the open layout as it was, also when tried a second time.
class UnreadableLayoutTest : public MainLayoutFileTest
{
protected:
    // Opens File twice and expects the same refusal both times. Reason is the text after "Grund:
    // ". File must be a full path, since the message is searched for it in native form.
    void ExpectRefused(const QString &File, const QString &Reason)
    {
        LayoutName = QStringLiteral("Alt");
        LayoutFileBase = Layouts + QStringLiteral("Alt");
        LayoutModified = true;
        TFeldBasis *feld = GetFelder()->Items(0);
        for (int round = 0; round < 2; ++round) {
            View.Calls.clear();
            TShown shown;
            // An answer serves a single dialog, so it is set up again in each round.
            AnswerDialog(QStringLiteral("OK"), &shown);
            TMainLayoutFile commands(View);
            EXPECT_FALSE(commands.OpenLayoutFile(File));
            EXPECT_EQ(shown.Title, QStringLiteral("Fehler in Layout-Datei!"));
            EXPECT_FALSE(shown.Text.contains(QStringLiteral("beschädigt"))) << shown.Text.toStdString();
            EXPECT_TRUE(shown.Text.contains(QStringLiteral("Die Datei kann nicht geöffnet werden!")));
            EXPECT_TRUE(shown.Text.contains(QDir::toNativeSeparators(File))) << shown.Text.toStdString();
            EXPECT_TRUE(shown.Text.contains(QStringLiteral("Grund: ") + Reason)) << shown.Text.toStdString();
            // ASSERT, because Items(0) is read next and must not be asked of an empty list.
            ASSERT_EQ(GetFelder()->Count(), 1);
            EXPECT_EQ(GetFelder()->Items(0), feld);
            EXPECT_EQ(LayoutName, QStringLiteral("Alt"));
            EXPECT_EQ(LayoutFileBase, Layouts + QStringLiteral("Alt"));
            EXPECT_TRUE(LayoutModified);
            EXPECT_TRUE(View.Calls.isEmpty());
            EXPECT_TRUE(History().isEmpty());
        }
    }
};

TEST_F(UnreadableLayoutTest, WithoutReadPermission)
{
    const QString file = WriteFixture(QStringLiteral("Gesperrt"));
    ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::WriteOwner));
    // Asks the system whether the file can really be read, because the permission bits do not stop
    // root. The permissions are restored on this path too before the test is skipped.
    if (::access(QFile::encodeName(file).constData(), R_OK) == 0) {
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        GTEST_SKIP() << "this user may read every file (root or a capability), so a missing read "
                        "permission cannot be tried here";
    }
    ExpectRefused(file, QStringLiteral("Sie haben keine Berechtigung, diese Datei zu lesen."));
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A folder under a layout's name cannot be read by anyone, root included.
TEST_F(UnreadableLayoutTest, AFolderUnderTheName)
{
    const QString file = Layouts + QStringLiteral("Ordner.bzr");
    ASSERT_TRUE(QDir().mkpath(file));
    ExpectRefused(file, QStringLiteral("Unter diesem Namen liegt ein Verzeichnis, keine Datei."));
}

// A pipe named like a layout is refused at once; nothing waits for a writer that never comes.
TEST_F(UnreadableLayoutTest, APipeUnderTheName)
{
    const QString file = Layouts + QStringLiteral("Pipe.bzr");
    MakeFifo(file);
    // The guard is set after the pipe exists and before it is opened. Fired() then tells whether
    // the opening had to be freed from waiting, which would otherwise block the whole test run.
    const TFifoGuard guard(file);
    ExpectRefused(file, QStringLiteral("Unter diesem Namen liegt keine gewöhnliche Datei, sondern eine Pipe, "
                                       "ein Socket oder ein Gerät."));
    EXPECT_FALSE(guard.Fired()) << "opening waited on the pipe";
}

// Here the failure comes after the new layout has been read in, unlike with refused or damaged
// files. The old layout is gone by then, so its name and path are cleared instead of kept.
TEST_F(MainLayoutFileTest, AnExceptionIsReportedAndStaysInside)
{
    WriteFixture(QStringLiteral("Karte"));
    // In the order of a normal opening, RebuildTabs comes after SetLoading(1) and long before
    // SetLoading(0), so the closing call has to come from the error path.
    View.ThrowInRebuildTabs = true;
    LayoutName = QStringLiteral("Alt");
    LayoutFileBase = Layouts + QStringLiteral("Alt");
    TShown shown;
    AnswerDialog(QStringLiteral("OK"), &shown);
    TMainLayoutFile commands(View);
    EXPECT_FALSE(commands.OpenLayoutFile(QStringLiteral("Karte")));
    EXPECT_EQ(shown.Title, QStringLiteral("Schwerer Programm-Fehler"));
    EXPECT_TRUE(shown.Text.contains(QStringLiteral("Registerkarten fehlen"))) << shown.Text.toStdString();
    // Compares the last calls, so it also holds if loading is switched more than once. A
    // SetLoading(0) that never came has index -1 and fails.
    EXPECT_GT(View.Calls.lastIndexOf(QStringLiteral("SetLoading(0)")),
              View.Calls.lastIndexOf(QStringLiteral("SetLoading(1)")))
        << "the window takes the mouse again";
    EXPECT_TRUE(LayoutFileBase.isEmpty()) << "a save must not put the half-read layout over the old file";
    EXPECT_TRUE(LayoutName.isEmpty());
}

TEST_F(MainLayoutFileTest, DamagedBodyLeavesTheLayoutAsItWas)
{
    const QByteArray whole = FileBytes(WriteFixture(QStringLiteral("Heil")));
    const QString file = Layouts + QStringLiteral("Kaputt.bzr");
    // Cutting the last 10 bytes leaves the start of the file intact, so it passes the version
    // check and fails later, while the body is read.
    PutFile(file, whole.left(whole.size() - 10));
    LayoutName = QStringLiteral("Alt");
    LayoutFileBase = Layouts + QStringLiteral("Alt");
    LayoutModified = true;
    TFeldBasis *feld = GetFelder()->Items(0);
    // The selected field is set too, because reading into a new document must not drop or redirect
    // the selection when it fails.
    AktFeld = feld;
    TShown shown;
    AnswerDialog(QStringLiteral("OK"), &shown);
    TMainLayoutFile commands(View);
    EXPECT_FALSE(commands.OpenLayoutFile(file));
    EXPECT_EQ(shown.Title, QStringLiteral("Fehler in Layout-Datei!"));
    EXPECT_TRUE(shown.Text.startsWith(QStringLiteral("Beim Lesen der Layout-Datei trat ein Fehler auf.")));
    ASSERT_EQ(GetFelder()->Count(), 1);
    EXPECT_EQ(GetFelder()->Items(0), feld);
    EXPECT_EQ(AktFeld, feld);
    EXPECT_EQ(LayoutName, QStringLiteral("Alt"));
    EXPECT_EQ(LayoutFileBase, Layouts + QStringLiteral("Alt"));
    EXPECT_TRUE(LayoutModified);
    EXPECT_TRUE(History().isEmpty());
    EXPECT_EQ(View.Calls, (QStringList{"SetLoading(1)", "SetLoading(0)"}));
    // TearDown releases the document before it resets the edit state, so the pointer is cleared
    // while the field still exists.
    AktFeld = nullptr;
}

// Makes one good file and one good backup, then lets the save fail at each of three steps. Neither
// file may change, no temporary file may stay behind and the document must still count as changed.
TEST_F(MainLayoutFileTest, RefusedSaveKeepsFilesNameAndChanges)
{
    TMainLayoutFile commands(View);
    // One answer is enough: the first save of an unnamed layout asks for the path, the later ones
    // use the name it was given. If a later save asked again, it would find no answer and count as
    // cancelled.
    Answers = {Layouts + QStringLiteral("Karte.bzr")};
    ASSERT_TRUE(commands.WriteLayoutFile(false));
    Optionen().BackupFile = true;
    ASSERT_TRUE(commands.WriteLayoutFile(false)) << "the second save makes the backup";
    const QByteArray bzr = FileBytes(Layouts + QStringLiteral("Karte.bzr"));
    const QByteArray bak = FileBytes(Layouts + QStringLiteral("Karte.bzbak"));
    // Without this check an absent backup would read as "<missing>" before and after, and the
    // comparisons in the loop would pass for nothing.
    ASSERT_NE(bak, QByteArray("<missing>"));
    // The width goes from 300 to 500, so a save that got through by mistake would change the bytes
    // of the file.
    GetFelder()->Items(0)->SetWidth(500);
    for (const TLayoutSaveStep step : {lsCreate, lsWrite, lsReplace}) {
        LayoutModified = true;
        // The hook is asked at each step and makes the save fail where it returns true. It is set
        // anew per round and cleared by TearDown.
        FailLayoutSaveStep = [step](TLayoutSaveStep s) { return s == step; };
        TShown shown;
        AnswerDialog(QStringLiteral("OK"), &shown);
        EXPECT_FALSE(commands.WriteLayoutFile(false)) << int(step);
        EXPECT_EQ(shown.Title, QStringLiteral("Fehler!"));
        EXPECT_TRUE(shown.Text.contains(QStringLiteral("konnte nicht gespeichert werden!"))) << int(step);
        EXPECT_TRUE(LayoutModified) << int(step);
        EXPECT_EQ(FileBytes(Layouts + QStringLiteral("Karte.bzr")), bzr) << int(step);
        EXPECT_EQ(FileBytes(Layouts + QStringLiteral("Karte.bzbak")), bak) << int(step);
        EXPECT_FALSE(QFile::exists(Layouts + QStringLiteral("Karte.~bzr"))) << int(step);
        EXPECT_EQ(LayoutName, QStringLiteral("Karte"));
    }
}

TEST_F(MainLayoutFileTest, SaveIntoAFolderThatRefusesWriting)
{
    const QString folder = Dir.path() + QStringLiteral("/Gesperrt");
    ASSERT_TRUE(QDir().mkpath(folder));
    PutFile(folder + QStringLiteral("/Karte.bzr"), "alt");
    // Folder permissions do not bind the superuser; a folder in the temporary file's place does.
    if (::geteuid() == 0)
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Karte.~bzr")));
    else
        ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // With name and path already set, the save goes straight to the file and needs no dialog
    // answer.
    LayoutName = QStringLiteral("Karte");
    LayoutFileBase = folder + QStringLiteral("/Karte");
    LayoutModified = true;
    TShown shown;
    AnswerDialog(QStringLiteral("OK"), &shown);
    TMainLayoutFile commands(View);
    EXPECT_FALSE(commands.WriteLayoutFile(false));
    // Write permission is given back before the checks, so the temporary folder can be deleted
    // even if one of them fails.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(shown.Title, QStringLiteral("Fehler!"));
    EXPECT_TRUE(LayoutModified);
    EXPECT_EQ(FileBytes(folder + QStringLiteral("/Karte.bzr")), QByteArray("alt"));
    EXPECT_TRUE(History().isEmpty());
}

// Follows one layout through three saves: "Nein" to a foreign folder, "Ja" to it, and a cancelled
// dialog. The steps build on each other, so Dialogs and the history grow through the test.
TEST_F(MainLayoutFileTest, SavingElsewhereAsksAndNoProposesTheLayoutsFolder)
{
    const QString other = Dir.path() + QStringLiteral("/Anderswo");
    ASSERT_TRUE(QDir().mkpath(other));
    LayoutModified = true;
    // The first answer lies outside the layouts folder and brings up the question. "Nein" leads
    // back to the file dialog, which takes the second answer.
    Answers = {other + QStringLiteral("/Karte.bzr"), Layouts + QStringLiteral("Karte.bzr")};
    TShown shown;
    AnswerDialog(QStringLiteral("Nein"), &shown);
    TMainLayoutFile commands(View);
    ASSERT_TRUE(commands.WriteLayoutFile(false));
    EXPECT_EQ(shown.Title, QStringLiteral("Bestätigung?"));
    EXPECT_TRUE(shown.Text.contains(u'"' + other + QStringLiteral("/\""))) << shown.Text.toStdString();
    EXPECT_TRUE(shown.Text.contains(u'"' + Layouts + QStringLiteral("\"."))) << shown.Text.toStdString();
    // ASSERT, since the checks below index both entries.
    ASSERT_EQ(Dialogs.size(), 2u);
    EXPECT_TRUE(Dialogs[0].Save);
    EXPECT_EQ(Dialogs[0].Title, QStringLiteral("Speichern unter ..."));
    EXPECT_EQ(Dialogs[0].Filters, QStringList{QStringLiteral("Layout-Dateien (*.bzr)")});
    EXPECT_EQ(Dialogs[0].Folder, Layouts);
    EXPECT_TRUE(Dialogs[0].FileName.isEmpty()) << "an unnamed layout proposes no file";
    // The second dialog keeps the chosen file name but moves it to the layouts folder:
    // Anderswo/Karte.bzr is proposed as Layouts/Karte.bzr.
    EXPECT_EQ(Dialogs[1].FileName, Layouts + QStringLiteral("Karte.bzr"));
    EXPECT_FALSE(QFile::exists(other + QStringLiteral("/Karte.bzr")));
    EXPECT_TRUE(QFile::exists(Layouts + QStringLiteral("Karte.bzr")));
    EXPECT_EQ(LayoutName, QStringLiteral("Karte"));
    EXPECT_EQ(LayoutFileBase, Layouts + QStringLiteral("Karte"));
    EXPECT_FALSE(LayoutModified);
    EXPECT_EQ(History(), QStringList{QStringLiteral("Karte")});

    // Save as: the named layout proposes its name; Yes keeps the other folder.
    Answers = {other + QStringLiteral("/Zweite.bzr")};
    AnswerDialog(QStringLiteral("Ja"));
    ASSERT_TRUE(commands.WriteLayoutFile(true));
    // The third request, counted through the whole test. It proposes the name the layout has now,
    // not the new one.
    EXPECT_EQ(Dialogs[2].FileName, Layouts + QStringLiteral("Karte.bzr"));
    EXPECT_TRUE(QFile::exists(other + QStringLiteral("/Zweite.bzr")));
    // Newest first. The file outside the layouts folder is entered with its path, the one inside
    // with its bare name.
    EXPECT_EQ(History(), (QStringList{other + QStringLiteral("/Zweite"), QStringLiteral("Karte")}));

    // Cancel writes nothing and keeps the name.
    Answers.clear();
    // Cancelling is final: there is no answer, no question about the folder and no file.
    EXPECT_FALSE(commands.WriteLayoutFile(true));
    EXPECT_EQ(LayoutName, QStringLiteral("Zweite"));
}

// True means the caller may go on, false means it must stop. "Nein" answers true without clearing
// the changed flag, so the user is asked again if the next step is broken off.
TEST_F(MainLayoutFileTest, NoKeepsTheChangesForTheNextQuestion)
{
    TMainLayoutFile commands(View);
    EXPECT_TRUE(commands.CheckSaveChanges()) << "nothing changed, nothing asked";
    LayoutModified = true;
    TShown shown;
    AnswerDialog(QStringLiteral("Nein"), &shown);
    EXPECT_TRUE(commands.CheckSaveChanges());
    EXPECT_EQ(shown.Title, QStringLiteral("Änderungen speichern?"));
    EXPECT_EQ(shown.Text, QStringLiteral("Möchten Sie die Änderungen in \"<ohne Namen>\" speichern?"));
    EXPECT_TRUE(LayoutModified) << "Neu, Nein, then Abbrechen in the sheet dialog loses nothing";
    AnswerDialog(QStringLiteral("Abbrechen"));
    EXPECT_FALSE(commands.CheckSaveChanges());
    EXPECT_TRUE(LayoutModified);
    EXPECT_EQ(GetFelder()->Count(), 1);

    // Yes saves; a cancelled save dialog answers false.
    AnswerDialog(QStringLiteral("Ja"));
    // Answers is empty, so the save dialog counts as cancelled. The "Ja" alone must not let the
    // caller go on, as nothing has been saved.
    EXPECT_FALSE(commands.CheckSaveChanges());
    EXPECT_TRUE(LayoutModified);
    Answers = {Layouts + QStringLiteral("Gesichert.bzr")};
    AnswerDialog(QStringLiteral("Ja"));
    EXPECT_TRUE(commands.CheckSaveChanges());
    EXPECT_FALSE(LayoutModified);
    EXPECT_TRUE(QFile::exists(Layouts + QStringLiteral("Gesichert.bzr")));
}

// A layout whose name holds "&" is named as it stands in every message of the file commands,
// each shown twice: the "&" marks no key there.
TEST_F(MainLayoutFileTest, ANameWithAnAmpersandShowsAsItStandsInTheMessages)
{
    const QString name = QStringLiteral("Visitenkarte Weiß & Söhne Ü2");
    TMainLayoutFile commands(View);
    // Each entry names the button that closes its dialog, the command that opens it and the text
    // that must appear. Run sets up its own state, because it is called twice.
    const struct
    {
        const char *Place;
        const char *Button;
        std::function<void()> Run;
        QString Shown;
    } places[] = {
        {"save question", "Abbrechen",
         [&] {
             LayoutName = name;
             LayoutModified = true;
             EXPECT_FALSE(commands.CheckSaveChanges());
         },
         u'"' + name + u'"'},
        {"missing file", "OK", [&] { EXPECT_FALSE(commands.OpenLayoutFile(name)); },
         Layouts + name + QStringLiteral(".bzr")},
        {"refused save", "OK",
         [&] {
             // No path has been set in this test, so the save asks for one. The answer is used up
             // each time and is therefore filled in again in every run.
             LayoutName.clear();
             Answers = {Layouts + name + QStringLiteral(".bzr")};
             FailLayoutSaveStep = [](TLayoutSaveStep s) { return s == lsCreate; };
             EXPECT_FALSE(commands.WriteLayoutFile(false));
             // Cleared at once, so the hook affects this entry alone.
             FailLayoutSaveStep = nullptr;
         },
         name},
    };
    for (const auto &place : places)
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(testing::Message() << place.Place << ", round " << round);
            TShown shown;
            AnswerDialog(QString::fromUtf8(place.Button), &shown);
            place.Run();
            // A "&" taken for a key mark would vanish from the text or be doubled, and the full
            // name would then not be found.
            EXPECT_TRUE(shown.Text.contains(place.Shown)) << shown.Text.toStdString();
        }
}

TEST_F(MainLayoutFileTest, OleObjectBytesSurviveSaveAndOpen)
{
    auto objekt = std::make_unique<TFeldObjekt>(GetLayout()->Visitenkarte(), nullptr, 50, 50);
    // "BDOC", aspect 1, 6 bytes of data.
    const QByteArray data = Hex("42 44 4f 43 01 00 00 00 06 00 00 00 d0 cf 11 e0 a1 b1");
    ASSERT_TRUE(objekt->SetObject(data));
    AddFeld(std::move(objekt));
    // A second object without data checks that its neighbour's bytes are not read into it.
    auto leer = std::make_unique<TFeldObjekt>(GetLayout()->Visitenkarte(), nullptr, 70, 70);
    AddFeld(std::move(leer));
    TMainLayoutFile commands(View);
    Answers = {Layouts + QStringLiteral("Objekt.bzr")};
    ASSERT_TRUE(commands.WriteLayoutFile(false));
    // Also shows that the empty object writes nothing after the data, though it comes later in the
    // layer.
    EXPECT_TRUE(FileBytes(Layouts + QStringLiteral("Objekt.bzr")).endsWith(data))
        << "the object follows the value stream";
    // The document is emptied first, so what is checked afterwards can come from the file alone.
    ReleaseLayoutDocument();
    ASSERT_TRUE(commands.OpenLayoutFile(QStringLiteral("Objekt")));
    // The area from BuildLayout and the two objects.
    ASSERT_EQ(GetFelder()->Count(), 3);
    std::vector<const TFeldObjekt *> objects;
    for (const TFeldBasis *f : GetFelder()->List())
        if (const auto *o = dynamic_cast<const TFeldObjekt *>(f))
            objects.push_back(o);
    ASSERT_EQ(objects.size(), 2u);
    // The objects come back in the order they were added, so the first has the data and the second
    // has none.
    EXPECT_EQ(objects[0]->Object(), data);
    EXPECT_FALSE(objects[1]->HasObject());
}

TEST_F(MainLayoutFileTest, LayoutUsingDataWithoutSourceOffersOne)
{
    auto text = std::make_unique<TFeldText>(GetLayout()->Visitenkarte(), nullptr, 20, 20);
    // A field fed from the data source is what brings up the question; the file used for it stays
    // empty below.
    text->SetFeldQuelle(fqData);
    text->SetDQText(QStringLiteral("»Vorname«"));
    AddFeld(std::move(text));
    WriteFixture(QStringLiteral("Daten"));
    DatenquelleDatei.clear();
    struct Case
    {
        const char *Button;
        const char *Action; // empty: nothing runs
    };
    const Case cases[] = {
        {"Neue Datenquelle", "RunAction(AcDQNeu)"},
        {"Vorhandene Datenquelle", "RunAction(AcDQVorhanden)"},
        {"Ohne Datenquelle", ""},
    };
    for (const Case &c : cases) {
        View.Calls.clear();
        TShown shown;
        AnswerDialog(QString::fromUtf8(c.Button), &shown);
        TMainLayoutFile commands(View);
        ASSERT_TRUE(commands.OpenLayoutFile(QStringLiteral("Daten")));
        EXPECT_EQ(shown.Title, QStringLiteral("Keine Datenquelle angegeben!"));
        // The position is looked up instead of fixed, so the test does not depend on the calls
        // before it. The chosen action has to follow directly after the overview is filled.
        const qsizetype fill = View.Calls.indexOf(QStringLiteral("FillObjectOverview"));
        ASSERT_GE(fill, 0);
        if (*c.Action) {
            EXPECT_EQ(View.Calls.at(fill + 1), QString::fromUtf8(c.Action)) << c.Button;
        } else {
            // The filter matches part of the text, so an action of whatever name would be counted.
            EXPECT_EQ(View.Calls.filter(QStringLiteral("RunAction")).size(), 0) << c.Button;
        }
    }
}

TEST_F(MainLayoutFileTest, CheckDataFoldersMakesTheFiveFolders)
{
    // Neither "Neu" nor "Wurzel" exists yet, so the parent folders have to be made as well.
    const QString root = Dir.path() + QStringLiteral("/Neu/Wurzel/");
    Optionen().RootPath = root;
    // Only an empty path is filled with the default; the second half of the test shows the other
    // case.
    Optionen().LayoutPath.clear();
    CheckDataFolders();
    for (const char *name : {"Daten", "Bilder", "Grafik", "Layouts", "Export"})
        EXPECT_TRUE(QFileInfo(root + QString::fromUtf8(name)).isDir()) << name;
    EXPECT_EQ(DatenPfad, root + QStringLiteral("Daten/"));
    EXPECT_EQ(BilderPfad, root + QStringLiteral("Bilder/"));
    EXPECT_EQ(GrafikPfad, root + QStringLiteral("Grafik/"));
    EXPECT_EQ(ExportPfad, root + QStringLiteral("Export/"));
    EXPECT_EQ(LayoutsFolder(), root + QStringLiteral("Layouts/"));
    EXPECT_EQ(Optionen().LayoutPath, root + QStringLiteral("Layouts/"));
    EXPECT_EQ(LayoutFileName(QStringLiteral("Karte")), root + QStringLiteral("Layouts/Karte.bzr"));

    Optionen().LayoutPath = QStringLiteral("/anderswo/");
    CheckDataFolders();
    EXPECT_EQ(Optionen().LayoutPath, QStringLiteral("/anderswo/")) << "a chosen folder stays";
}

TEST_F(MainLayoutFileTest, BackupListInFolderAndMaskOrder)
{
    const QString root = Optionen().RootPath;
    // Written out of order on purpose, with x.txt and q.svg as files that match no mask and must
    // stay out of the list.
    const QStringList files = {"Daten/a.bzt",  "Daten/x.txt",  "Layouts/b.bzr", "Layouts/a.bzr",
                               "Bilder/z.png", "Bilder/y.bmp", "Bilder/w.qpk",  "Bilder/v.jpg",
                               "Grafik/e.emf", "Grafik/w.wmf", "Grafik/q.svg"};
    for (const QString &f : files)
        PutFile(root + f, "x");
    PutFile(LocalDataFolder() + QStringLiteral("Visitenkarten-Layout.qpx4"), "x");
    QStringList list;
    ListBackupFiles(list);
    // Folders come in a fixed order, within a folder the masks do, and within a mask the names. So
    // Bilder gives y.bmp, v.jpg, z.png, w.qpk, which is not alphabetical, while Layouts gives
    // a.bzr before b.bzr.
    const QStringList expected = {root + "Daten/a.bzt",   root + "Layouts/a.bzr",
                                  root + "Layouts/b.bzr", root + "Bilder/y.bmp",
                                  root + "Bilder/v.jpg",  root + "Bilder/z.png",
                                  root + "Bilder/w.qpk",  root + "Grafik/w.wmf",
                                  root + "Grafik/e.emf",  LocalDataFolder() + "Visitenkarten-Layout.qpx4"};
    EXPECT_EQ(list, expected);
    // Written after the first listing, which thereby shows that an absent options file is left
    // out.
    PutFile(OptionsFileName(), "x");
    // The same list is passed again, still filled. A call that merely appended would leave
    // Daten/a.bzt in front and fail the check.
    ListBackupFiles(list);
    ASSERT_FALSE(list.isEmpty());
    EXPECT_EQ(list.first(), OptionsFileName()) << "the options file comes first";
}

} // namespace

// The backup test writes to LocalDataFolder() and OptionsFileName(), which the fixture does not
// point into its temporary folder, so the run goes through RunTestsInOwnHome.
int main(int argc, char **argv)
{
    return RunTestsInOwnHome(argc, argv, "zv-main-layout-file");
}
