// The data-source commands of the real main window: attaching, stepping, previewing, detaching.

#include "MainDatenquelle.h"

#include "BackupFrm.h"
#include "BackupRun.h"
#include "CZN_Daten.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_Main.h"
#include "DataSourceWindowTest.h"
#include "EditState.h"
#include "FieldProps.h"
#include "FieldPropsPanel.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "MainLayoutFile.h"
#include "MainRestoreDriver.h"
#include "MainWindowTestFixture.h"
#include "MyButtonControls.h"
#include "MyIniFile.h"
#include "Optionen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <vector>

namespace {

// Registering in the initializer of a namespace-scope constant makes it happen before the tests
// run. GoogleTest takes over the object and deletes it, so the pointer is never used here.
const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment("data-source-test"));

// The tests trigger the window's own actions and then compare three things that must agree: the
// globals with the attached file, company and person, the record box, and the enabled state of the
// commands.
class MainDatenquelle : public DataSourceWindowTest
{
protected:
    QComboBox *Box() const { return Window->DQRecordBox(); }
    // "Daten wiederherstellen ..." from the menu with Backup, complete or the data alone.
    TRestoreRun Restore(const QString &Backup, bool Komplett)
    {
        return RestoreFromMenu(*Window, Backup, Komplett);
    }
    // In the order first, previous, next, last. On the last of several persons this gives true,
    // true, false, false.
    std::vector<bool> Navigation() const
    {
        return {Act("AcDQFirst")->isEnabled(), Act("AcDQPrev")->isEnabled(), Act("AcDQNext")->isEnabled(),
                Act("AcDQLast")->isEnabled()};
    }
};

// A restore brings an older data-source file back: the program reads it anew instead of showing,
// and later writing back, the records it held before.
TEST_F(MainDatenquelle, ARestoredDataSourceIsReadAnew)
{
    // Restores go into the folders below the data root.
    DatenPfad = Optionen().RootPath + QStringLiteral("Daten/");
    ASSERT_TRUE(QDir().mkpath(DatenPfad));
    // Two persons go into the backup and the file is later rewritten with one, so the length of
    // the record box tells which state the program holds.
    const QString file = WriteSource(DatenPfad + QStringLiteral("Kunden.bzt"),
                                     {QStringLiteral("Alt"), QStringLiteral("Älter")});
    Attach(file);
    ASSERT_EQ(Box()->count(), 2);
    const QString backup = File(QStringLiteral("kunden.CZN"));
    {
        // The block ends the backup run before the source file is written again.
        TBackupUi quiet;
        TBackupRun run(quiet);
        ASSERT_TRUE(run.DoBackup(backup, QString(), colFastest, true));
    }
    // Attaching again brings the program's memory to the newer state with one person. Without this
    // step it would still hold two, and the count after the restore would prove nothing.
    WriteSource(file, {QStringLiteral("Neu")});
    Attach(file);
    ASSERT_EQ(Box()->count(), 1);

    // Restores the data alone, without the rest of the backup.
    const TRestoreRun run = Restore(backup, false);
    const QStringList &titles = run.Titles;
    EXPECT_TRUE(run.Driven);
    EXPECT_FALSE(run.LeftOpen) << titles.join(u'|').toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Wiederherstellen"))) << titles.join(u'|').toStdString();
    EXPECT_TRUE(titles.contains(QStringLiteral("Information"))) << titles.join(u'|').toStdString();
    // The path is the same before and after, so the program cannot tell from the name that the
    // content has changed.
    EXPECT_EQ(DatenquelleDatei, file);
    // Still 1 if the program went on showing the records it had in memory.
    ASSERT_EQ(Box()->count(), 2);
    ASSERT_NE(AktFirma, nullptr);
    EXPECT_EQ(AktFirma->fiPersonen.Count(), 2);
}

// A restore, complete or of the data alone, leaves the address file of the open layout attached,
// read anew from its restored file, with the preview as it was: the card goes on showing the
// person's values, not the placeholders.
TEST_F(MainDatenquelle, ARestoreKeepsTheDataSourceAttachedAndShown)
{
    DatenPfad = Optionen().RootPath + QStringLiteral("Daten/");
    ASSERT_TRUE(QDir().mkpath(DatenPfad));
    const QString file = WriteSource(DatenPfad + QStringLiteral("Adressen.bzt"),
                                     {QStringLiteral("Berger"), QStringLiteral("Carstens")});
    // The options file on disk is the one of the last run: it names no data source yet, as the
    // program writes its options when it ends.
    ASSERT_NE(OptionsFile(), nullptr);
    // Written before the file is attached, so the options on disk know nothing of the attachment
    // made below.
    ASSERT_TRUE(OptionsFile()->UpdateFile());
    ASSERT_TRUE(QFileInfo(OptionsFile()->FileName()).isFile());
    Attach(file);
    // The preview is switched on before the backup, so that each restore has an attachment and a
    // preview to keep.
    Act("AcDQEditModus")->trigger();
    ASSERT_TRUE(DatenquellenVorschau);
    const QString backup = File(QStringLiteral("adressen.CZN"));
    {
        TBackupUi quiet;
        TBackupRun run(quiet);
        ASSERT_TRUE(run.DoBackup(backup, QString(), colFastest, true));
    }
    // Each round starts from the state the one before has left: complete, data alone, then
    // complete once more. An attachment lost in one round would therefore also show in the next.
    for (const bool komplett : {true, false, true}) {
        const TRestoreRun run = Restore(backup, komplett);
        EXPECT_TRUE(run.Driven);
        EXPECT_FALSE(run.LeftOpen) << run.Titles.join(u'|').toStdString();
        EXPECT_TRUE(run.Titles.contains(QStringLiteral("Information")))
            << run.Titles.join(u'|').toStdString();
        EXPECT_EQ(DatenquelleDatei, file) << komplett;
        // The label shows the file name without its folder.
        EXPECT_EQ(Window->findChild<QLabel *>(QStringLiteral("TxtDQDatei"))->text(),
                  QStringLiteral("Adressen.bzt"));
        ASSERT_NE(AktFirma, nullptr);
        EXPECT_EQ(AktFirma->fiPersonen.Count(), 2);
        ASSERT_NE(AktPerson, nullptr);
        EXPECT_EQ(Box()->count(), 2);
        EXPECT_TRUE(Box()->isEnabled());
        EXPECT_TRUE(Act("AcDQEditModus")->isEnabled());
        // The action's check mark and the global are compared separately, since one could be reset
        // without the other.
        EXPECT_TRUE(Act("AcDQEditModus")->isChecked()) << komplett;
        EXPECT_TRUE(DatenquellenVorschau) << komplett;
    }
}

// The group reads from the top: the file, the record tool bar with the record box between
// stepping back and stepping on, then the commands that attach, edit and detach.
TEST_F(MainDatenquelle, TheGroupShowsFileThenRecordBarThenCommands)
{
    Window->show();
    // The positions are measured below, so the window has to be shown and its pending events
    // handled first.
    QApplication::processEvents();
    QGroupBox *group = nullptr;
    for (QGroupBox *box : Window->findChildren<QGroupBox *>())
        if (box->title() == QStringLiteral("Datenquelle:"))
            group = box;
    ASSERT_NE(group, nullptr);
    // Brings the layout up to date, so that the rectangles read below are the final ones.
    group->layout()->activate();
    // All rectangles are in the group's coordinates, as widgets with different parents could not
    // be compared by their own positions.
    const auto rect = [group](const QWidget *W) { return QRect(W->mapTo(group, QPoint(0, 0)), W->size()); };
    // A button is found by the action it carries, not by an object name. The result is null if the
    // group has no button for that action.
    const auto button = [this, group](const char *Name) -> QWidget * {
        for (QToolButton *b : group->findChildren<QToolButton *>())
            if (b->defaultAction() == Act(Name))
                return b;
        return nullptr;
    };
    QLabel *datei = nullptr;
    for (QLabel *label : group->findChildren<QLabel *>())
        if (label->text() == QStringLiteral("Datei:"))
            datei = label;
    ASSERT_NE(datei, nullptr);
    ASSERT_EQ(Box()->parentWidget(), group);
    // All five are checked for null first, because the geometry checks below use the buttons
    // without asking again.
    const char *const bar[] = {"AcDQEditModus", "AcDQFirst", "AcDQPrev", "AcDQNext", "AcDQLast"};
    for (const char *name : bar)
        ASSERT_NE(button(name), nullptr) << name;
    const QRect box = rect(Box());
    EXPECT_LT(rect(datei).bottom(), box.top());
    // One row, in the order of the tool bar.
    int x = -1;
    // x holds the right edge of the widget before. It starts at -1, so a first button at 0 passes,
    // and every further one has to begin beyond the end of its neighbour.
    for (const char *name : {"AcDQEditModus", "AcDQFirst", "AcDQPrev"}) {
        const QRect r = rect(button(name));
        EXPECT_GT(r.left(), x) << name;
        // Same row means that the middle of the box lies within the height of the button; the two
        // need not be equally high or share an upper edge.
        EXPECT_TRUE(r.top() <= box.center().y() && box.center().y() <= r.bottom()) << name;
        x = r.right();
    }
    // The box must follow the third button, and the two remaining buttons are then measured from
    // the right edge of the box.
    EXPECT_GT(box.left(), x);
    x = box.right();
    for (const char *name : {"AcDQNext", "AcDQLast"}) {
        const QRect r = rect(button(name));
        EXPECT_GT(r.left(), x) << name;
        EXPECT_TRUE(r.top() <= box.center().y() && box.center().y() <= r.bottom()) << name;
        x = r.right();
    }
    for (const char *name : {"AcDQNeu", "AcDQVorhanden", "AcDQBearbeiten", "AcDQTrennen"}) {
        ASSERT_NE(button(name), nullptr) << name;
        // Only the position below the record box is required here; the order of these four among
        // themselves is left open.
        EXPECT_GT(rect(button(name)).top(), box.bottom()) << name;
    }
}

TEST_F(MainDatenquelle, WithoutFileOnlyCreatingAndChoosingAreOn)
{
    // SetUp attaches no file, so this is the state of a window without a data source.
    EXPECT_TRUE(Act("AcDQNeu")->isEnabled());
    EXPECT_TRUE(Act("AcDQVorhanden")->isEnabled());
    for (const char *name :
         {"AcDQBearbeiten", "AcDQEditModus", "AcDQTrennen", "AcDQFirst", "AcDQPrev", "AcDQNext", "AcDQLast"})
        EXPECT_FALSE(Act(name)->isEnabled()) << name;
    EXPECT_FALSE(Box()->isEnabled());
    EXPECT_FALSE(Act("AcDQEditModus")->isChecked());
}

TEST_F(MainDatenquelle, AttachedFileFillsTheBoxAndTheRecordCommandsStep)
{
    // Deliberately not in alphabetical order: the list is sorted, so the indices below stand for
    // Adam 0, Bauer 1 and Czerny 2.
    const QString file =
        WriteSource(QStringLiteral("Firma.bzt"),
                    {QStringLiteral("Bauer"), QStringLiteral("Adam"), QStringLiteral("Czerny")});
    // Cleared first, so that the flag found afterwards can only come from attaching.
    LayoutModified = false;
    Attach(file);
    EXPECT_EQ(LastRequest.Title, QStringLiteral("Vorhande Datenquelle auswählen ..."));
    EXPECT_EQ(LastRequest.Filter, QStringLiteral("Visitenkarten-Daten (*.bzt)"));
    EXPECT_EQ(LastRequest.OkText, QStringLiteral("&Laden"));
    EXPECT_EQ(LastRequest.CancelText, QStringLiteral("&Abbrechen"));
    EXPECT_EQ(LastRequest.Folder, DatenPfad);
    // Tells the request for an existing file from the one for a new file, which uses the same
    // dialog hook.
    EXPECT_FALSE(LastRequest.Neu);
    EXPECT_EQ(DatenquelleDatei, file);
    EXPECT_TRUE(LayoutModified);
    EXPECT_EQ(Window->findChild<QLabel *>(QStringLiteral("TxtDQDatei"))->text(), QStringLiteral("Firma.bzt"));
    ASSERT_EQ(Box()->count(), 3);
    EXPECT_TRUE(Box()->isEnabled());
    EXPECT_EQ(Box()->currentIndex(), 0);
    ASSERT_NE(AktFirma, nullptr);
    // The person shown in the box and the current person must be the same object, not merely have
    // the same name.
    EXPECT_EQ(AktPerson, AktFirma->fiPersonen.Items(0));

    // One command with the index it must lead to and the four enabled states expected there.
    struct Step
    {
        const char *Command;
        int Index;
        std::vector<bool> Enabled; // first, previous, next, last
    };
    // The steps build on each other and start at index 0: last gives 2, previous 1, first 0, next
    // 1 and next again 2. Changing the order changes the expected values.
    const Step steps[] = {
        {"AcDQLast", 2, {true, true, false, false}},  {"AcDQPrev", 1, {true, true, true, true}},
        {"AcDQFirst", 0, {false, false, true, true}}, {"AcDQNext", 1, {true, true, true, true}},
        {"AcDQNext", 2, {true, true, false, false}},
    };
    for (const Step &s : steps) {
        Act(s.Command)->trigger();
        EXPECT_EQ(Box()->currentIndex(), s.Index) << s.Command;
        EXPECT_EQ(Navigation(), s.Enabled) << s.Command;
        EXPECT_EQ(AktPerson, AktFirma->fiPersonen.Items(s.Index)) << s.Command;
    }
    // The box's own change.
    Box()->setCurrentIndex(0);
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex(), so the
    // signal is sent by hand.
    emit Box()->activated(0);
    EXPECT_EQ(AktPerson, AktFirma->fiPersonen.Items(0));
    EXPECT_EQ(Navigation(), (std::vector<bool>{false, false, true, true}));
}

TEST_F(MainDatenquelle, OnePersonDisablesAllFourRecordCommands)
{
    Attach(WriteSource(QStringLiteral("Einer.bzt"), {QStringLiteral("Allein")}));
    EXPECT_EQ(Box()->count(), 1);
    // The only person is first and last at once, so there is nowhere to step in either direction.
    EXPECT_EQ(Navigation(), (std::vector<bool>{false, false, false, false}));
    // Editing and detaching depend on an attached file, not on the number of its persons.
    EXPECT_TRUE(Act("AcDQBearbeiten")->isEnabled());
    EXPECT_TRUE(Act("AcDQTrennen")->isEnabled());
}

TEST_F(MainDatenquelle, DamagedFileIsReportedAndTheFormerAttachmentStays)
{
    const QString good =
        WriteSource(QStringLiteral("Gut.bzt"), {QStringLiteral("Bauer"), QStringLiteral("Adam")});
    Attach(good);
    // Moves to index 1, away from the position a fresh attachment starts at. If the file were
    // quietly read again, the box would be back at 0.
    Act("AcDQLast")->trigger();
    // Kept only to compare addresses: after the failed attempt the very same objects must be
    // current, not equal ones read anew.
    TFirmenInfo *firma = AktFirma.get();
    TPersonInfo *person = AktPerson;

    const QString damaged = File(QStringLiteral("Kaputt.bzt"));
    {
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QByteArray bytes = f.readAll();
        // Cuts off the second half; for 101 bytes, 50 are dropped and 51 stay. The file begins
        // like a real one and ends too early.
        bytes.chop(bytes.size() / 2);
        QFile out(damaged);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }
    QString title, text;
    // Armed before attaching, because the message opens while the command is still running and
    // waits for an answer.
    WhenShown([&](QWidget *Modal) {
        title = Modal->windowTitle();
        if (auto *info = Modal->findChild<QWidget *>(QStringLiteral("Info")))
            text = info->accessibleName();
        ButtonsOf(Modal).front()->click();
    });
    LayoutModified = false;
    Attach(damaged);
    EXPECT_EQ(title, QStringLiteral("Fehler!"));
    EXPECT_TRUE(text.contains(QStringLiteral("Fehler beim Lesen der Datenquellen-Datei!")))
        << text.toStdString();
    // Only the first ten characters of the error text are looked for, so the message may continue
    // differently.
    EXPECT_TRUE(text.contains(GetDatenquelleFehlerText(4, damaged).left(10))) << text.toStdString();
    EXPECT_EQ(DatenquelleDatei, good);
    EXPECT_EQ(AktFirma.get(), firma);
    EXPECT_EQ(AktPerson, person);
    EXPECT_EQ(Box()->count(), 2);
    EXPECT_EQ(Box()->currentIndex(), 1);
    // A refused file changes nothing about the layout, so it must not count as modified either.
    EXPECT_FALSE(LayoutModified);
}

TEST_F(MainDatenquelle, DetachingAnsweredNoKeepsTheFileAndYesLetsGo)
{
    const QString file =
        WriteSource(QStringLiteral("Firma.bzt"), {QStringLiteral("Bauer"), QStringLiteral("Adam")});
    Attach(file);
    // "No" comes first because it has to leave the file attached for the second round, in which
    // "Yes" lets it go.
    for (const bool yes : {false, true}) {
        QString title;
        WhenShown([&, yes](QWidget *Modal) {
            title = Modal->windowTitle();
            // The buttons are addressed by position: 0 is yes, 1 is no.
            ButtonsOf(Modal).at(yes ? 0 : 1)->click();
        });
        // Reset in each round, as the answer decides whether the flag may be set.
        LayoutModified = false;
        Act("AcDQTrennen")->trigger();
        EXPECT_EQ(title, QStringLiteral("Bestätigung ..."));
        if (!yes) {
            EXPECT_EQ(DatenquelleDatei, file);
            EXPECT_EQ(Box()->count(), 2);
            EXPECT_FALSE(LayoutModified);
        } else {
            EXPECT_TRUE(DatenquelleDatei.isEmpty());
            // Both must be cleared together: a current person belongs to the company that has just
            // been let go.
            EXPECT_EQ(AktFirma, nullptr);
            EXPECT_EQ(AktPerson, nullptr);
            EXPECT_EQ(Box()->count(), 0);
            EXPECT_FALSE(Box()->isEnabled());
            EXPECT_FALSE(Act("AcDQTrennen")->isEnabled());
            EXPECT_TRUE(Window->findChild<QLabel *>(QStringLiteral("TxtDQDatei"))->text().isEmpty());
            EXPECT_TRUE(LayoutModified);
            EXPECT_TRUE(QFile::exists(file)) << "the file stays on disk";
        }
    }
}

TEST_F(MainDatenquelle, NewSourceWithTheCompanyDialogCancelledKeepsTheNameAndWritesNothing)
{
    // The former source has one person, so a box that was not emptied would show 1 instead of 0.
    Attach(WriteSource(QStringLiteral("Alt.bzt"), {QStringLiteral("Bauer")}));
    const QString neu = File(QStringLiteral("Neu.bzt"));
    DatenquelleDateiDialog = [&](QWidget *, const TDatenquelleDateiDialog &Request) {
        LastRequest = Request;
        return neu;
    };
    QString dialogClass;
    WhenShown([&](QWidget *Modal) {
        // The class name comes from the meta object, so the dialog's header is not needed here.
        dialogClass = QString::fromLatin1(Modal->metaObject()->className());
        static_cast<QDialog *>(Modal)->reject();
    });
    Act("AcDQNeu")->trigger();
    EXPECT_EQ(dialogClass, QStringLiteral("TDlgDatenFirma"));
    EXPECT_TRUE(LastRequest.Neu);
    EXPECT_EQ(LastRequest.Title, QStringLiteral("Neue Datenquellen-Datei erzeugen ..."));
    EXPECT_EQ(LastRequest.OkText, QStringLiteral("&Erzeugen"));
    EXPECT_EQ(LastRequest.DefaultSuffix, QStringLiteral("bzt"));
    // The name is taken on before the company dialog opens, and discarding that dialog does not
    // take it back.
    EXPECT_EQ(DatenquelleDatei, neu);
    EXPECT_FALSE(QFile::exists(neu));
    // An empty company is there even though no file was written, which is why editing stays
    // possible while all four record commands are off.
    ASSERT_NE(AktFirma, nullptr);
    EXPECT_EQ(AktFirma->fiPersonen.Count(), 0);
    EXPECT_EQ(Box()->count(), 0);
    EXPECT_TRUE(Act("AcDQBearbeiten")->isEnabled());
    EXPECT_EQ(Navigation(), (std::vector<bool>{false, false, false, false}));

    // Cancelling the file dialog changes nothing.
    DatenquelleDateiDialog = [](QWidget *, const TDatenquelleDateiDialog &) { return QString(); };
    // With an empty path from the file dialog the command has to stop before it creates a company,
    // so the address must stay the same.
    TFirmenInfo *firma = AktFirma.get();
    Act("AcDQNeu")->trigger();
    EXPECT_EQ(AktFirma.get(), firma);
    EXPECT_EQ(DatenquelleDatei, neu);
}

// "Datenquelle bearbeiten" opens the company dialog on the attached file's company; discarded, the
// file's persons stay in the record box.
TEST_F(MainDatenquelle, EditingTheSourceOpensTheCompanyDialogOnTheAttachedCompany)
{
    Attach(WriteSource(QStringLiteral("Firma.bzt"), {QStringLiteral("Bauer"), QStringLiteral("Adam")}));
    ASSERT_TRUE(Act("AcDQBearbeiten")->isEnabled());
    QString dialogClass;
    // Discarding the dialog shows that merely opening it leaves the persons alone.
    WhenShown([&](QWidget *Modal) {
        dialogClass = QString::fromLatin1(Modal->metaObject()->className());
        static_cast<QDialog *>(Modal)->reject();
    });
    Act("AcDQBearbeiten")->trigger();
    EXPECT_EQ(dialogClass, QStringLiteral("TDlgDatenFirma"));
    ASSERT_NE(AktFirma, nullptr);
    EXPECT_EQ(AktFirma->fiPersonen.Count(), 2);
    EXPECT_EQ(Box()->count(), 2);
}

TEST_F(MainDatenquelle, PreviewSwitchesAPlaceholderToThePersonsValue)
{
    Attach(WriteSource(QStringLiteral("Firma.bzt"), {QStringLiteral("Bauer"), QStringLiteral("Adam")}));
    TCZNFelder *felder = GetFelder();
    // The cast relies on the type passed to CreateFeld(): ftText gives a TFeldText.
    auto *text = static_cast<TFeldText *>(felder->Add(felder->CreateFeld(FeldTypeID(ftText))));
    text->SetBereich(GetLayout()->GetBereich(0));
    text->ChangeWinRect(50, 50, 600, 150);
    // The field takes its text from the data source, and SetDQText() supplies the placeholder that
    // stands for the surname.
    text->SetFeldQuelle(fqData);
    text->SetDQText(DatenPlatzhalter(bztPNachname));
    text->SetIstNeu(false);
    text->EndChanging();
    GetLayout()->Vorderseite()->Layers()->AktLayer()->AddFeld(text, nullptr);

    EXPECT_FALSE(Act("AcDQEditModus")->isChecked());
    // A person is already current, yet with the preview off the field still gives the placeholder.
    EXPECT_EQ(text->GetText(0, false), DatenPlatzhalter(bztPNachname));
    Act("AcDQEditModus")->trigger();
    EXPECT_TRUE(Act("AcDQEditModus")->isChecked());
    EXPECT_TRUE(DatenquellenVorschau);
    // The list is sorted: Adam first.
    EXPECT_EQ(text->GetText(0, false), QStringLiteral("Adam"));
    Act("AcDQNext")->trigger();
    // Nothing is set on the field between the two steps: its text follows the current person each
    // time it is asked for.
    EXPECT_EQ(text->GetText(0, false), QStringLiteral("Bauer"));
    // Runs only when ZV_SCREENS names a folder for the picture. The waits give the window time to
    // paint before it is grabbed, and it is hidden again so that the rest runs as usual.
    if (const QString screens = qEnvironmentVariable("ZV_SCREENS"); !screens.isEmpty()) {
        Window->resize(1280, 860);
        Window->show();
        QTest::qWait(300);
        Window->RepaintLayout();
        QTest::qWait(300);
        Window->grab().save(QDir(screens).filePath(QStringLiteral("main-window-data-source.png")));
        Window->hide();
    }
    // The same command switches back, and the placeholder has to return unchanged although a
    // person is still current.
    Act("AcDQEditModus")->trigger();
    EXPECT_FALSE(DatenquellenVorschau);
    EXPECT_EQ(text->GetText(0, false), DatenPlatzhalter(bztPNachname));
}

TEST_F(MainDatenquelle, ARecordStepInThePropertyPanelMovesTheRecordBox)
{
    Attach(WriteSource(QStringLiteral("Firma.bzt"),
                       {QStringLiteral("Bauer"), QStringLiteral("Adam"), QStringLiteral("Czerny")}));
    // Cast as a pointer, so another kind of view gives null and a clear failure instead of an
    // exception.
    auto *panel = dynamic_cast<TFieldPropsPanel *>(&FieldPropsView());
    ASSERT_NE(panel, nullptr);
    // The window must have connected itself here; the test calls this callback directly in place
    // of a frame.
    ASSERT_TRUE(panel->OnSerTextChanged);
    // A frame's record bar stepped to the last person and switched the preview on.
    AktPerson = AktFirma->fiPersonen.Items(2);
    // Set past the window's commands, so the box and the check mark are out of date until the
    // callback has run.
    DatenquellenVorschau = true;
    LayoutModified = false;
    // No field is passed, so the window has to take the new position and the preview from the
    // globals.
    panel->OnSerTextChanged(nullptr);
    EXPECT_EQ(Box()->currentIndex(), 2);
    EXPECT_EQ(AktPerson, AktFirma->fiPersonen.Items(2));
    EXPECT_EQ(Navigation(), (std::vector<bool>{true, true, false, false}));
    EXPECT_TRUE(Act("AcDQEditModus")->isChecked());
    // Stepping through the records and switching the preview change only what is shown, not the
    // layout.
    EXPECT_FALSE(LayoutModified);
}

} // namespace
