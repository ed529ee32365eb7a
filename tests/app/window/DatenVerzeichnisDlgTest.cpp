/*
 * Runs the dialog that picks the data folder as a user would, with real clicks and typed paths,
 * and checks the folders left on disk, the path handed back and the messages shown. Execute blocks
 * until the dialog closes, so a test first schedules what is to happen in it and then calls
 * Execute. The same holds one level deeper: the answer to a box is arranged before the click that
 * opens it. Folders live in a temporary directory that each test gets for itself, and expectations
 * inside the scheduled action run while the dialog is still open.
 */
#include "DatenVerzeichnisDlg.h"

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "DirTreeView.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs Action on the modal window named Name as soon as it is the active one.
void WhenModal(const QString &Name, std::function<void(QWidget *)> Action)
{
    // On the heap, because the function returns long before the modal window appears; the timer
    // ticks inside the event loop that the window runs.
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, Name, Action] {
        QWidget *modal = QApplication::activeModalWidget();
        // The name check lets an action wait for its own window while another modal one is in
        // front.
        if (!modal || !modal->isVisible() || modal->objectName() != Name)
            return;
        // Stopped before Action runs, since Action may open a further modal box whose event loop
        // would let the timer fire again and start Action a second time. The deferred delete waits
        // until control is back in the present loop.
        poll->stop();
        poll->deleteLater();
        Action(modal);
    });
    poll->start();
}

// A missing button is reported with EXPECT because ASSERT cannot be used in a function that
// returns a value.
QPushButton *Button(QWidget *Form, const char *Name)
{
    auto *b = Form->findChild<QPushButton *>(QString::fromUtf8(Name));
    EXPECT_NE(b, nullptr) << Name;
    return b;
}

// Types Path into the new-folder box that BtnNeu opens and confirms it.
void MakeNewFolder(QWidget *Dialog, const QString &Path)
{
    // Set up before the click at the end, which returns only after the box has been closed;
    // callers can therefore check the new folder straight away.
    WhenModal(QStringLiteral("DlgForm"), [Path](QWidget *input) {
        EXPECT_EQ(input->windowTitle(), QStringLiteral("Neues Dateiverzeichnis"));
        auto *edit = input->findChild<QLineEdit *>(QStringLiteral("Edit"));
        // Selects what the box already contains, so that typing replaces it instead of adding to
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, Path);
        Button(input, "BtnOK")->click();
    });
    Button(Dialog, "BtnNeu")->click();
}

// What a message dialog said, and its answer by button caption.
struct TMessage
{
    QString Title;
    QString Text;
};

// Call this before the click that brings up the message. Seen is filled by reference when the
// message appears, so it must live until then; its Text stays empty if the form has no Info
// widget.
void AnswerMessage(const QString &Caption, TMessage &Seen)
{
    WhenShown([Caption, &Seen](QWidget *form) {
        Seen.Title = form->windowTitle();
        if (auto *info = form->findChild<QWidget *>(QStringLiteral("Info")))
            Seen.Text = info->accessibleName();
        // The ampersand that marks the shortcut is dropped for the comparison, so a button &Nein
        // answers to Nein. Only a copy of the caption is changed.
        for (QPushButton *b : ButtonsOf(form))
            if (b->text().remove(u'&') == Caption) {
                b->click();
                return;
            }
        // Without a match the first button is pressed after the failure is noted, because an open
        // message would block the test for good.
        ADD_FAILURE() << "no button " << Caption.toStdString();
        ButtonsOf(form).front()->click();
    });
}

// Creates the parent folders as well, so PutFile for Fremd/brief.txt also makes Fremd. A failed
// ASSERT leaves only this function, not the test that called it.
void PutFile(const QString &Name)
{
    QDir().mkpath(QFileInfo(Name).absolutePath());
    QFile f(Name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

class DatenVerzeichnisDlgTest : public ::testing::Test
{
protected:
    // Gives the path without a closing slash, the form NewDirs uses; the tests add the slash where
    // they compare with Directory() or the path from Execute.
    QString In(const char *Name) const { return FDir.filePath(QString::fromUtf8(Name)); }
    QTemporaryDir FDir;
};

// The given folder does not exist at first and is made when the dialog opens. Cancel takes back
// what was made through the box, but not the given folder, even though NewDirs lists it too.
TEST_F(DatenVerzeichnisDlgTest, CancelRemovesTheNestedNewFoldersButKeepsTheGivenOne)
{
    TDlgDatenVerzeichnis dialog;
    QString database = In("Gegeben") + u'/';
    QStringList made;
    WhenModal(QStringLiteral("DlgDatenVerzeichnis"), [&](QWidget *form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Verzeichnis auswählen"));
        EXPECT_EQ(dialog.DirTreeView()->Directory(), In("Gegeben") + u'/');
        // One entry creates two levels, and both are noted separately, parent before child, so
        // that both can be removed again.
        MakeNewFolder(form, In("Gegeben/Eins/Zwei"));
        // Copied while the dialog is open, to compare the list as it was before Cancel cleans up.
        made = dialog.NewDirs();
        EXPECT_TRUE(QFileInfo(In("Gegeben/Eins/Zwei")).isDir());
        EXPECT_EQ(dialog.DirTreeView()->Directory(), In("Gegeben/Eins/Zwei") + u'/');
        Button(form, "BtnCancel")->click();
    });
    EXPECT_FALSE(dialog.Execute(database));
    EXPECT_EQ(made, (QStringList{In("Gegeben"), In("Gegeben/Eins"), In("Gegeben/Eins/Zwei")}));
    EXPECT_EQ(database, In("Gegeben") + u'/');
    EXPECT_TRUE(QFileInfo(In("Gegeben")).isDir());
    EXPECT_FALSE(QFileInfo::exists(In("Gegeben/Eins/Zwei")));
    EXPECT_FALSE(QFileInfo::exists(In("Gegeben/Eins")));
}

// Emptiness alone must not decide what Cancel deletes. Meins was there before it was typed into
// the box, so it is not noted as new and stays; Meins/Neu was really made and goes.
TEST_F(DatenVerzeichnisDlgTest, AnExistingEmptyFolderTypedIntoTheBoxSurvives)
{
    ASSERT_TRUE(QDir().mkpath(In("Meins")));
    ASSERT_TRUE(QDir().mkpath(In("Start")));
    TDlgDatenVerzeichnis dialog;
    QString database = In("Start") + u'/';
    WhenModal(QStringLiteral("DlgDatenVerzeichnis"), [&](QWidget *form) {
        MakeNewFolder(form, In("Meins"));
        MakeNewFolder(form, In("Meins/Neu"));
        EXPECT_EQ(dialog.NewDirs(), QStringList{In("Meins/Neu")});
        Button(form, "BtnCancel")->click();
    });
    EXPECT_FALSE(dialog.Execute(database));
    EXPECT_TRUE(QFileInfo(In("Meins")).isDir()) << "the user's own empty folder stays";
    EXPECT_FALSE(QFileInfo::exists(In("Meins/Neu")));
    EXPECT_TRUE(QFileInfo(In("Start")).isDir());
}

// Three folders are made here: Vorschlag on opening, then Eigene and Eigene/Karten through the
// box. OK keeps the choice and the parent it needs, and removes the unused Vorschlag.
TEST_F(DatenVerzeichnisDlgTest, ANewFolderChosenWithOkStaysAndIsTheAnswer)
{
    TDlgDatenVerzeichnis dialog;
    QString database = In("Vorschlag") + u'/';
    WhenModal(QStringLiteral("DlgDatenVerzeichnis"), [&](QWidget *form) {
        MakeNewFolder(form, In("Eigene/Karten"));
        Button(form, "BtnOK")->click();
    });
    EXPECT_TRUE(dialog.Execute(database));
    EXPECT_EQ(database, In("Eigene/Karten") + u'/');
    EXPECT_TRUE(QFileInfo(In("Eigene/Karten")).isDir());
    EXPECT_TRUE(QFileInfo(In("Eigene")).isDir()) << "a parent of the choice cannot go";
    EXPECT_FALSE(QFileInfo::exists(In("Vorschlag"))) << "made, not chosen, empty";
}

// Files decide, not subfolders: NurOrdner holds just folders and is accepted. Daten contains a
// file but also a Layouts folder and passes as an existing data folder, while Fremd has nothing
// but a file and is refused.
TEST_F(DatenVerzeichnisDlgTest, OkAcceptsEmptyOrExistingDataFoldersAndRefusesForeignFiles)
{
    ASSERT_TRUE(QDir().mkpath(In("NurOrdner/Unten")));
    PutFile(In("Daten/notiz.txt"));
    ASSERT_TRUE(QDir().mkpath(In("Daten/Layouts")));
    PutFile(In("Fremd/brief.txt"));
    struct Row
    {
        const char *Folder;
        bool Accepted;
    };
    const Row rows[] = {{"NurOrdner", true}, {"Daten", true}, {"Fremd", false}};
    for (const Row &r : rows) {
        TDlgDatenVerzeichnis dialog;
        QString database = In(r.Folder) + u'/';
        TMessage seen;
        bool stayedOpen = false;
        WhenModal(QStringLiteral("DlgDatenVerzeichnis"), [&](QWidget *form) {
            // The answer is arranged only for the row that brings a message; otherwise it would
            // keep waiting and could seize a later window.
            if (!r.Accepted)
                AnswerMessage(QStringLiteral("OK"), seen);
            Button(form, "BtnOK")->click();
            // The click returns after the message is answered, so a form still visible means that
            // OK was refused. Cancel then has to close it, or Execute would not return.
            stayedOpen = form->isVisible();
            if (stayedOpen)
                Button(form, "BtnCancel")->click();
        });
        EXPECT_EQ(dialog.Execute(database), r.Accepted) << r.Folder;
        EXPECT_EQ(stayedOpen, !r.Accepted) << r.Folder;
        EXPECT_EQ(database, In(r.Folder) + u'/') << r.Folder;
        if (!r.Accepted) {
            EXPECT_EQ(seen.Title, QStringLiteral("Verzeichnis nicht leer!"));
            EXPECT_TRUE(seen.Text.contains(QStringLiteral("ist nicht leer!"))) << seen.Text.toStdString();
            EXPECT_TRUE(seen.Text.contains(In("Fremd"))) << seen.Text.toStdString();
        }
    }
    EXPECT_TRUE(QFileInfo::exists(In("Fremd/brief.txt")));
}

// The check goes by whole path parts: /opt itself and what lies below it count as program folders,
// but /usrdaten does not, although it begins with the same letters as /usr. Answering Nein to the
// warning leads back to the dialog, and the path stays as it was.
TEST_F(DatenVerzeichnisDlgTest, AFolderBelowUsrAsksFirstAndNoKeepsTheDialog)
{
    EXPECT_TRUE(IsInProgramFolder(QStringLiteral("/usr/share")));
    EXPECT_TRUE(IsInProgramFolder(QStringLiteral("/opt")));
    EXPECT_TRUE(IsInProgramFolder(QStringLiteral("/opt/zovan/daten")));
    EXPECT_FALSE(IsInProgramFolder(QStringLiteral("/usrdaten")));
    EXPECT_FALSE(IsInProgramFolder(In("Daten")));

    TDlgDatenVerzeichnis dialog;
    QString database = QStringLiteral("/usr/share/");
    TMessage seen;
    bool stayedOpen = false;
    WhenModal(QStringLiteral("DlgDatenVerzeichnis"), [&](QWidget *form) {
        AnswerMessage(QStringLiteral("Nein"), seen);
        Button(form, "BtnOK")->click();
        stayedOpen = form->isVisible();
        Button(form, "BtnCancel")->click();
    });
    EXPECT_FALSE(dialog.Execute(database));
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(seen.Title, QStringLiteral("Warnung!"));
    EXPECT_TRUE(seen.Text.contains(QStringLiteral("\"/usr/share\""))) << seen.Text.toStdString();
    EXPECT_EQ(database, QStringLiteral("/usr/share/"));
}

TEST_F(DatenVerzeichnisDlgTest, AFolderThatCannotBeMadeIsNeverShownAsTheChoice)
{
    // A plain file where a parent folder would be needed makes the creation fail whatever rights
    // the test runs with.
    PutFile(In("Datei"));
    ASSERT_TRUE(QDir().mkpath(In("Start")));
    TDlgDatenVerzeichnis dialog;
    QString database = In("Start") + u'/';
    WhenModal(QStringLiteral("DlgDatenVerzeichnis"), [&](QWidget *form) {
        // Below a file no folder can be made.
        MakeNewFolder(form, In("Datei/Neu"));
        // After the failure the tree still stands on the last real folder and nothing is noted as
        // new, so OK returns Start.
        EXPECT_EQ(dialog.DirTreeView()->Directory(), In("Start") + u'/');
        EXPECT_TRUE(dialog.NewDirs().isEmpty());
        Button(form, "BtnOK")->click();
    });
    EXPECT_TRUE(dialog.Execute(database));
    EXPECT_EQ(database, In("Start") + u'/');
}

// The data folder belongs on a disk that stays: removable, CD and RAM drives are not offered,
// a USB stick neither.
TEST_F(DatenVerzeichnisDlgTest, OnlyFixedAndNetworkDrivesAreOffered)
{
    TDlgDatenVerzeichnis dialog;
    TDirTreeView *tree = dialog.DirTreeView();
    // Replaces the machine's own drives with five made-up ones, so the result does not depend on
    // where the test runs. The dialog is not executed; its tree is enough.
    tree->SetVolumeSource([this] {
        return std::vector<TVolumeInfo>{{In("fest") + u'/', QStringLiteral("Fest"), dtFixed, false},
                                        {In("stick") + u'/', QStringLiteral("Stick"), dtFloppy, true},
                                        {In("netz") + u'/', QStringLiteral("Netz"), dtNetwork, false},
                                        {In("cd") + u'/', QStringLiteral("CD"), dtCDROM, false},
                                        {In("ram") + u'/', QStringLiteral("RAM"), dtRAM, false}};
    });
    // Fills the tree again, now from the source just set.
    tree->Reload();
    QStringList shown;
    for (int i = 0; i < tree->RootNode()->childCount(); ++i)
        shown << tree->RootNode()->child(i)->text(0);
    // Two of the five remain, in the order in which the source named them.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("Fest"), QStringLiteral("Netz")}));
}

} // namespace

ZV_DIALOG_TEST_MAIN()
