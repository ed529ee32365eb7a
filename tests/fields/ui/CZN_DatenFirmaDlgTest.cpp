/*
 * Drives the modal company dialog through Google Test, with real key, focus and click events, and
 * checks what it shows, what it writes into the company record and what reaches the file. Each
 * test starts from a company with three persons built by the fixture and held in the globals
 * AktFirma, AktPerson and DatenquelleDatei. Run registers an action for the next window and then
 * opens the dialog, which blocks until that action closes it. Windows opened from inside the
 * dialog work the same way: the reaction has to be registered before the click that opens the
 * window.
 */
#include "CZN_DatenFirmaDlg.h"

#include "../../controls/ControlTestMain.h"
#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "../../foundation/ui/HelpRecorder.h"

#include "CZN_Daten.h"
#include "CZN_DatenPersonDlg.h"
#include "Exceptions.h"
#include "InfoLabel.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// A missing child is recorded as a test failure and null is returned. EXPECT is used because
// ASSERT leaves the function with a plain return, which a function with a result cannot have.
template <class T> T *Child(QWidget *Parent, const char *Name)
{
    auto *w = Parent->findChild<T *>(QLatin1String(Name));
    EXPECT_NE(w, nullptr) << Name;
    return w;
}

// The company's main entries are shown in value fields.
QString InfoText(QWidget *Dlg, const char *Name)
{
    auto *label = Child<TInfoLabel>(Dlg, Name);
    return label ? label->text() : QStringLiteral("(no value field)");
}

// Without the label the result has no flag set, so a test with & AlignRight or & AlignLeft is
// false as well.
Qt::Alignment InfoAlignment(QWidget *Dlg, const char *Name)
{
    auto *label = Child<TInfoLabel>(Dlg, Name);
    return label ? label->alignment() : Qt::Alignment();
}

QLineEdit *Edit(QWidget *Dlg, const char *Name)
{
    return Child<QLineEdit>(Dlg, Name);
}

void Click(QWidget *Dlg, const char *Name)
{
    Child<QPushButton>(Dlg, Name)->click();
}

// Leaves the edit as a tab to the next control does.
void Leave(QLineEdit *From)
{
    From->setFocus();
    // The focus-out event is delivered directly and synchronously, so whatever the dialog does on
    // leaving the edit is finished when Leave returns and the next line can check it. Sending does
    // not take ownership, which lets the event live on the stack.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(From, &out);
}

void SelectRow(QWidget *Dlg, int Row)
{
    auto *list = Child<QListWidget>(Dlg, "LBPersonen");
    list->setCurrentRow(Row);
    // Whether setCurrentRow also selects the row depends on the list's selection mode, so the row
    // is selected explicitly. Row must exist, as item() gives null for a row outside the list.
    list->item(Row)->setSelected(true);
}

// Answers the next question with the button given (1 Yes, 2 No) and remembers its title and text.
void Answer(int Button, QString *Title = nullptr, QString *Text = nullptr)
{
    // Answer returns before the question opens, so Button and the pointers are captured by value.
    // The strings behind Title and Text must live until the question has been answered.
    WhenShown([Button, Title, Text](QWidget *msg) {
        if (Title)
            *Title = msg->windowTitle();
        if (Text)
            *Text = msg->findChild<QWidget *>(QStringLiteral("Info"))->accessibleName();
        // Buttons are counted from 1 by the callers and from 0 in the list: No is 2 and becomes
        // index 1.
        ButtonsOf(msg).at(Button - 1)->click();
    });
}

// Types Text key by key as a German keyboard sends it: each key carries its letter, capitals with
// Shift (QTest's own typing knows only ASCII).
void TypeInto(QWidget *Edit, const QString &Text)
{
    for (const QChar c : Text) {
        // Qt's key codes for Latin-1 letters are the code points of the capitals: ö (U+00F6)
        // becomes U+00D6, the key Ö. The sharp s has no single capital in this mapping and stays
        // U+00DF, which is its own key code.
        const auto key = static_cast<Qt::Key>(QChar::toUpper(c.unicode()));
        const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::sendKeyEvent(QTest::Click, Edit, key, QString(c), shift);
    }
}

TPersonInfo *NewPerson(const QString &Nachname, const QString &Vorname)
{
    auto *p = new TPersonInfo;
    p->piNachname = Nachname;
    p->piVorname = Vorname;
    p->piDurchwahl = QStringLiteral("-12");
    return p;
}

// Gives each test its own company, current person and data file. The tests work on the same
// globals as the application code, so SetUp has to fill them before a dialog is opened.
class DatenFirmaDlg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FDir.isValid());
        AktFirma = NewFirmenInfo();
        AktFirma->fiName = QStringLiteral("Muster GmbH");
        AktFirma->fiPLZ = QStringLiteral("01067");
        AktFirma->fiStammMail = QStringLiteral("muster.de");
        AktFirma->fiInternetAdr = QStringLiteral("www.muster.de");
        // The names are already in alphabetical order, so index in fiPersonen and row in
        // LBPersonen agree: 0 Meier, 1 Schulz, 2 Zander. The first element spells out std::pair to
        // fix the type for the other two.
        for (const auto &[n, v] : {std::pair{"Meier", "Anna"}, {"Schulz", "Bernd"}, {"Zander", "Carla"}})
            AktFirma->fiPersonen.Add(NewPerson(QString::fromUtf8(n), QString::fromUtf8(v)));
        // The middle person is the current one, so a dialog that simply selected the first row
        // would be noticed.
        AktPerson = AktFirma->fiPersonen.Items(1);
        DatenquelleDatei = FDir.filePath(QStringLiteral("daten.bzt"));
        // Saved only after the company is complete, so the file holds the same three persons as
        // memory when a test begins.
        SaveDatenquelle(DatenquelleDatei);
    }
    void TearDown() override { EndDaten(); }

    // Runs the dialog on the company, with Action on the shown window.
    bool Run(std::function<void(QWidget *)> Action, TPersonInfo **Person = nullptr)
    {
        // The dialog gets a local variable, not AktPerson itself. Execute changes it to the person
        // chosen in the dialog, and Person hands that choice to the test.
        TPersonInfo *person = AktPerson;
        // Registered before Execute, which does not return while the dialog is open. For the same
        // reason Action must close the dialog on its way out.
        WhenShown(std::move(Action));
        const bool ok = TDlgDatenFirma::Execute(AktFirma.get(), person);
        if (Person)
            *Person = person;
        return ok;
    }

    // The directory is deleted with the fixture object, after TearDown, so no data file outlives
    // its test.
    QTemporaryDir FDir;
};

TEST_F(DatenFirmaDlg, WithoutACompanyNothingIsShown)
{
    bool shown = false;
    // The timer fires only if Execute enters an event loop. It then notes the unexpected window
    // and closes it, so the test fails instead of hanging.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            shown = true;
            w->close();
        }
    });
    watch.start(5);
    TPersonInfo *person = AktPerson;
    EXPECT_FALSE(TDlgDatenFirma::Execute(nullptr, person));
    EXPECT_FALSE(shown);
    EXPECT_EQ(person, AktPerson);
}

TEST_F(DatenFirmaDlg, FilledFromTheCompanyWithTheCurrentPersonSelected)
{
    ASSERT_TRUE(Run([](QWidget *dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Datenquelle: Firma ändern/eingeben ..."));
        EXPECT_EQ(Edit(dlg, "EdtName")->text(), QStringLiteral("Muster GmbH"));
        EXPECT_EQ(Edit(dlg, "NEPLZ")->text(), QStringLiteral("01067"));
        // The company's main entries are value fields: numbers ending where the extension begins.
        EXPECT_TRUE(InfoAlignment(dlg, "TxtStammTel") & Qt::AlignRight);
        EXPECT_TRUE(InfoAlignment(dlg, "TxtStammMail") & Qt::AlignLeft);
        // The record holds the bare domain "muster.de"; the @ is added for display only.
        EXPECT_EQ(InfoText(dlg, "TxtStammMail"), QStringLiteral("@muster.de"));
        auto *list = Child<QListWidget>(dlg, "LBPersonen");
        ASSERT_EQ(list->count(), 3);
        // The row is surname, comma, first name, blank and department. Without a department the
        // blank stays at the end, so it belongs to the expected text.
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Meier, Anna "));
        EXPECT_EQ(list->currentRow(), 1);
        EXPECT_TRUE(Child<QPushButton>(dlg, "BtnPersEdit")->isEnabled());
        EXPECT_TRUE(Child<QPushButton>(dlg, "BtnPersDel")->isEnabled());
        // To look at the window once.
        if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
            dlg->grab().save(QStringLiteral("/tmp/DlgDatenFirma.png"));
        Click(dlg, "BtnUebernehmen");
    }));
}

TEST_F(DatenFirmaDlg, MailDomainWithAtShowsUnchangedAndFillsAnEmptyWebSite)
{
    AktFirma->fiStammMail.clear();
    AktFirma->fiInternetAdr.clear();
    Run([](QWidget *dlg) {
        QLineEdit *mail = Edit(dlg, "EdtStammMail");
        mail->setFocus();
        QTest::keyClicks(mail, QStringLiteral("@beispiel.de"));
        // Checked before the edit is left: the value field follows the typing, and an @ typed by
        // the user is not doubled.
        EXPECT_EQ(InfoText(dlg, "TxtStammMail"), QStringLiteral("@beispiel.de"));
        Leave(mail);
        EXPECT_EQ(mail->text(), QStringLiteral("beispiel.de"));
        EXPECT_EQ(InfoText(dlg, "TxtStammMail"), QStringLiteral("@beispiel.de"));
        EXPECT_EQ(Edit(dlg, "EdtInternetAdr")->text(), QStringLiteral("www.beispiel.de"));
        // A web site that is there stays.
        Edit(dlg, "EdtInternetAdr")->setText(QStringLiteral("www.anders.de"));
        mail->setText(QStringLiteral("@neu.de"));
        Leave(mail);
        EXPECT_EQ(Edit(dlg, "EdtInternetAdr")->text(), QStringLiteral("www.anders.de"));
        Click(dlg, "BtnUebernehmen");
    });
    EXPECT_EQ(AktFirma->fiStammMail, QStringLiteral("neu.de"));
    EXPECT_EQ(AktFirma->fiInternetAdr, QStringLiteral("www.anders.de"));
}

TEST_F(DatenFirmaDlg, LeavingTheMainTelephoneFillsOnlyAnEmptyMainFax)
{
    // The first round starts with an empty fax, which takes over "0351 4711"; in the second "0351
    // 999" has to survive.
    for (const QString &fax : {QString(), QStringLiteral("0351 999")}) {
        AktFirma->fiStammFax = fax;
        // The first round accepts its dialog and so stores a telephone number; without clearing it
        // the second round would not start from an empty edit.
        AktFirma->fiStammTel.clear();
        Run([&](QWidget *dlg) {
            QLineEdit *tel = Edit(dlg, "EdtStammTel");
            tel->setFocus();
            QTest::keyClicks(tel, QStringLiteral("0351 4711"));
            EXPECT_EQ(InfoText(dlg, "TxtStammTel"), QStringLiteral("0351 4711"));
            Leave(tel);
            const QString expected = fax.isEmpty() ? QStringLiteral("0351 4711") : fax;
            EXPECT_EQ(Edit(dlg, "EdtStammFax")->text(), expected);
            EXPECT_EQ(InfoText(dlg, "TxtStammFax"), expected);
            Click(dlg, "BtnUebernehmen");
        });
    }
}

// A company typed in for the first time is in the record only after "&Übernehmen"; the person
// dialog already completes the numbers and mail domain typed so far, for a new and an existing
// person alike.
TEST_F(DatenFirmaDlg, PersonDialogShowsTheCompanysEntriesAsTypedSoFar)
{
    // With all three entries empty in the record, whatever the person dialog shows can only come
    // from the edits of the open company dialog.
    AktFirma->fiStammTel.clear();
    AktFirma->fiStammFax.clear();
    AktFirma->fiStammMail.clear();
    struct TSeen
    {
        QString Tel;
        QString Fax;
        QString Mail;
    };
    std::vector<TSeen> seen;
    const auto look = [&seen](QWidget *Person) {
        seen.push_back({InfoText(Person, "TxtStammTel"), InfoText(Person, "TxtStammFax"),
                        InfoText(Person, "TxtStammMail")});
        Click(Person, "BtnVerwerfen");
    };
    Run([&](QWidget *dlg) {
        QLineEdit *tel = Edit(dlg, "EdtStammTel");
        tel->setFocus();
        QTest::keyClicks(tel, QStringLiteral("0351 4711-"));
        Leave(tel);
        QLineEdit *mail = Edit(dlg, "EdtStammMail");
        mail->setFocus();
        QTest::keyClicks(mail, QStringLiteral("muster.de"));
        Leave(mail);
        // One reaction is registered for each opening, so look is passed twice: first for the new
        // person, then for Meier in row 0.
        WhenShown(look);
        Click(dlg, "BtnPersNeu");
        SelectRow(dlg, 0);
        WhenShown(look);
        Click(dlg, "BtnPersEdit");
        Click(dlg, "BtnUebernehmen");
    });
    // Two entries prove that both person dialogs really opened; otherwise the loop below could
    // pass without checking anything.
    ASSERT_EQ(seen.size(), 2u);
    for (const TSeen &s : seen) {
        EXPECT_EQ(s.Tel, QStringLiteral("0351 4711-"));
        // The fax was never typed: leaving the telephone edit copied the number into the empty
        // fax.
        EXPECT_EQ(s.Fax, QStringLiteral("0351 4711-"));
        EXPECT_EQ(s.Mail, QStringLiteral("@muster.de"));
    }
    EXPECT_EQ(AktFirma->fiStammTel, QStringLiteral("0351 4711-"));
}

// F1 asks for the topic of the company dialog, and in the person dialog for the person's, as their
// "&Hilfe" buttons do.
TEST_F(DatenFirmaDlg, F1ShowsTheHelpOfTheCompanyAndThePersonDialog)
{
    THelpRecorder help({13, 15});
    Run([&](QWidget *dlg) {
        QLineEdit *name = Edit(dlg, "EdtName");
        name->setFocus();
        QTest::keyClick(name, Qt::Key_F1);
        WhenShown([](QWidget *Person) {
            QLineEdit *vorname = Edit(Person, "EdtVorname");
            vorname->setFocus();
            QTest::keyClick(vorname, Qt::Key_F1);
            Click(Person, "BtnVerwerfen");
        });
        Click(dlg, "BtnPersNeu");
        // Back in the company dialog F1 has to ask for 13 again, which shows that the person
        // dialog's topic 15 does not stick. Hence the expected order 13, 15, 13.
        name->setFocus();
        QTest::keyClick(name, Qt::Key_F1);
        Click(dlg, "BtnUebernehmen");
    });
    EXPECT_EQ(help.Shown(), (std::vector<int>{13, 15, 13}));
}

TEST_F(DatenFirmaDlg, VerwerfenAsksAfterEveryKindOfChangeAndNoKeepsTheDialogOpen)
{
    // Each change runs inside the open company dialog. The two person changes open a further
    // window of their own, which must be closed again before the change returns.
    const std::pair<const char *, std::function<void(QWidget *)>> changes[] = {
        {"person added",
         [](QWidget *dlg) {
             WhenShown([](QWidget *person) {
                 Edit(person, "EdtNachname")->setText(QStringLiteral("Neu"));
                 Click(person, "BtnUebernehmen");
             });
             Click(dlg, "BtnPersNeu");
         }},
        {"person removed",
         [](QWidget *dlg) {
             SelectRow(dlg, 0);
             Answer(1);
             Click(dlg, "BtnPersDel");
         }},
        {"Facebook", [](QWidget *dlg) { Edit(dlg, "EdtFacebook")->setText(QStringLiteral("fb/muster")); }},
        {"Google+", [](QWidget *dlg) { Edit(dlg, "EdtGoogle")->setText(QStringLiteral("g+/muster")); }},
        {"XING", [](QWidget *dlg) { Edit(dlg, "EdtXing")->setText(QStringLiteral("xing/muster")); }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        QString first;
        QString second;
        QString text;
        // C++17 does not let a lambda capture a structured binding by plain [&], so change is
        // bound to a reference of its own.
        EXPECT_FALSE(Run([&, &change = change](QWidget *dlg) {
            change(dlg);
            // No comes first and must leave the dialog visible; the Yes that follows closes it.
            // Both answers are registered just before the click that raises the question.
            Answer(2, &first, &text);
            Click(dlg, "BtnVerwerfen");
            EXPECT_TRUE(dlg->isVisible());
            Answer(1, &second);
            Click(dlg, "BtnVerwerfen");
        }));
        EXPECT_EQ(first, QStringLiteral("Verwerfen?"));
        EXPECT_EQ(second, QStringLiteral("Verwerfen?"));
        EXPECT_TRUE(text.contains(
            QStringLiteral("Sollen alle Änderungen (auch die an den Personen-Daten) bzw. alle")))
            << text.toStdString();
        // Discarding must undo the change in the record itself, which also gives the next round
        // its three persons back.
        EXPECT_EQ(AktFirma->fiPersonen.Count(), 3);
        EXPECT_TRUE(AktFirma->fiFacebook.isEmpty());
    }
    // Without changes the dialog closes at once.
    EXPECT_FALSE(Run([](QWidget *dlg) {
        Click(dlg, "BtnVerwerfen");
        EXPECT_FALSE(dlg->isVisible());
    }));
}

TEST_F(DatenFirmaDlg, VerwerfenPutsBackTheOpeningStateInMemoryWithoutTheFile)
{
    // The pointers and copies of the values are kept separately: the pointers show whether the
    // same objects come back in the same order, the copies whether edits made in place were
    // undone.
    std::vector<TPersonInfo *> records = AktFirma->fiPersonen.List();
    std::vector<TPersonInfo> values;
    for (const TPersonInfo *p : records)
        values.push_back(*p);
    TPersonInfo *current = AktPerson;
    // The file is gone: nothing may be read back from it.
    ASSERT_TRUE(QFile::remove(DatenquelleDatei));
    TFirmenInfo *firma = AktFirma.get();

    EXPECT_FALSE(Run([](QWidget *dlg) {
        // Two new persons, one of them removed again; Meier edited; Schulz, the current person, removed.
        for (const QString &name : {QStringLiteral("Neu"), QStringLiteral("Auch neu")}) {
            WhenShown([name](QWidget *person) {
                Edit(person, "EdtNachname")->setText(name);
                Click(person, "BtnUebernehmen");
            });
            Click(dlg, "BtnPersNeu");
        }
        // No row is selected first, so the deletion hits the person the list made current after
        // the second addition.
        Answer(1);
        Click(dlg, "BtnPersDel");
        SelectRow(dlg, 0);
        WhenShown([](QWidget *person) {
            Edit(person, "EdtVorname")->setText(QStringLiteral("Anne-Marie"));
            Edit(person, "EdtNachname")->setText(QStringLiteral("Zwerg"));
            Click(person, "BtnUebernehmen");
        });
        Click(dlg, "BtnPersEdit");
        // The list is sorted again after the edit. Meier, now Zwerg, moves from the front to the
        // end, leaving Neu, Schulz, Zander, Zwerg, so row 1 is Schulz. Three plus two added minus
        // two removed gives the count of 3 below.
        SelectRow(dlg, 1);
        Answer(1);
        Click(dlg, "BtnPersDel");
        EXPECT_EQ(Child<QListWidget>(dlg, "LBPersonen")->count(), 3);
        Edit(dlg, "EdtName")->setText(QStringLiteral("Andere AG"));
        Answer(1);
        Click(dlg, "BtnVerwerfen");
    }));

    // Compares addresses: the company must be the same object, not an equal one built anew.
    ASSERT_EQ(AktFirma.get(), firma);
    EXPECT_EQ(AktFirma->fiName, QStringLiteral("Muster GmbH"));
    ASSERT_EQ(AktFirma->fiPersonen.List(), records);
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i]->piNachname, values[i].piNachname) << i;
        EXPECT_EQ(records[i]->piVorname, values[i].piVorname) << i;
        EXPECT_EQ(records[i]->piDurchwahl, values[i].piDurchwahl) << i;
    }
    // Schulz was removed in the dialog, yet AktPerson must point to the same record as before,
    // back in the list with its values.
    ASSERT_EQ(AktPerson, current);
    EXPECT_EQ(AktPerson->piNachname, QStringLiteral("Schulz"));
    EXPECT_FALSE(QFile::exists(DatenquelleDatei));
}

TEST_F(DatenFirmaDlg, UebernehmenStoresSavesAndAnswersTheCurrentPerson)
{
    TPersonInfo *person = nullptr;
    QString title;
    QString text;
    ASSERT_TRUE(Run(
        [&](QWidget *dlg) {
            Edit(dlg, "EdtName")->setText(QStringLiteral("Neue GmbH"));
            SelectRow(dlg, 2);
            Answer(1, &title, &text);
            Click(dlg, "BtnPersDel");
            // Row 0 differs from the person the dialog was opened with, so the answer below can
            // only come from the selection.
            SelectRow(dlg, 0);
            Click(dlg, "BtnUebernehmen");
        },
        &person));
    EXPECT_EQ(title, QStringLiteral("Löschen?"));
    EXPECT_TRUE(text.contains(QStringLiteral("Sollen die Daten der Person \"Zander, Carla\"")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("wriklich gelöscht werden?")));
    ASSERT_EQ(AktFirma->fiPersonen.Count(), 2);
    EXPECT_EQ(person, AktFirma->fiPersonen.Items(0));
    EXPECT_EQ(AktFirma->fiName, QStringLiteral("Neue GmbH"));
    // From here on AktFirma holds what was read from the file, so the same two checks are repeated
    // on purpose: before for memory, now for the saved data.
    ASSERT_EQ(LoadDatenquelle(DatenquelleDatei), 0);
    EXPECT_EQ(AktFirma->fiName, QStringLiteral("Neue GmbH"));
    EXPECT_EQ(AktFirma->fiPersonen.Count(), 2);
}

// Umlauts and the sharp s typed into the person's edits reach the list, the file and the list
// read back from it unchanged.
TEST_F(DatenFirmaDlg, TypedUmlautsAndSharpSReachTheListAndTheFileUnchanged)
{
    const std::pair<const char *, QString> typed[] = {
        {"EdtVorname", QStringLiteral("Özlem")},
        {"EdtNachname", QStringLiteral("Straßburger-Äbi")},
        {"EdtPosition", QStringLiteral("Geschäftsführerin")},
        {"EdtBereich", QStringLiteral("Süd")},
    };
    // The new person belongs between Schulz and Zander, and "Süd" from EdtBereich follows the
    // blank that ends the other rows.
    const QStringList expected = {QStringLiteral("Meier, Anna "), QStringLiteral("Schulz, Bernd "),
                                  QStringLiteral("Straßburger-Äbi, Özlem Süd"), QStringLiteral("Zander, Carla ")};
    const auto rows = [](QWidget *Dlg) {
        QStringList texts;
        auto *list = Child<QListWidget>(Dlg, "LBPersonen");
        for (int i = 0; list && i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    };
    QStringList shown;
    ASSERT_TRUE(Run([&](QWidget *dlg) {
        WhenShown([&typed](QWidget *person) {
            for (const auto &[name, text] : typed) {
                QLineEdit *edit = Edit(person, name);
                edit->setFocus();
                TypeInto(edit, text);
                // Checked in the edit first, so a fault in the typing can be told from one in the
                // list or the file.
                EXPECT_EQ(edit->text(), text) << name;
            }
            Click(person, "BtnUebernehmen");
        });
        Click(dlg, "BtnPersNeu");
        shown = rows(dlg);
        Click(dlg, "BtnUebernehmen");
    }));
    EXPECT_EQ(shown, expected);

    ASSERT_EQ(LoadDatenquelle(DatenquelleDatei), 0);
    ASSERT_EQ(AktFirma->fiPersonen.Count(), 4);
    const TPersonInfo *read = AktFirma->fiPersonen.Items(2);
    EXPECT_EQ(read->piVorname, QStringLiteral("Özlem"));
    EXPECT_EQ(read->piNachname, QStringLiteral("Straßburger-Äbi"));
    EXPECT_EQ(read->piPosition, QStringLiteral("Geschäftsführerin"));
    QStringList reopened;
    EXPECT_FALSE(Run([&](QWidget *dlg) {
        reopened = rows(dlg);
        Click(dlg, "BtnVerwerfen");
    }));
    EXPECT_EQ(reopened, expected);
}

TEST_F(DatenFirmaDlg, AFailedSaveShowsTheErrorAndKeepsTheEdits)
{
    const QString folder = FDir.filePath(QStringLiteral("nur-lesen"));
    ASSERT_TRUE(QDir().mkpath(folder));
    DatenquelleDatei = folder + QStringLiteral("/daten.bzt");
    SaveDatenquelle(DatenquelleDatei);
    QFile file(DatenquelleDatei);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The good copy is read while the folder is still writable, to compare it byte by byte after
    // the failed save.
    const QByteArray before = file.readAll();
    file.close();
    // Only the folder loses its write permission; the file stays readable for the comparison. The
    // test counts on a save having to create or replace an entry in the folder.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
    // The super-user writes into read-only folders: a folder that is a file stops it too.
    if (geteuid() == 0) {
        QFile blocker(FDir.filePath(QStringLiteral("datei")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
        // The path now runs through a regular file, which no permission can overcome. The variable
        // file keeps the first path, so the comparison at the end still looks at the good copy.
        DatenquelleDatei = blocker.fileName() + QStringLiteral("/daten.bzt");
    }

    QString title;
    TPersonInfo *person = nullptr;
    // The dialog answers true although saving failed: the edits are accepted in memory, and the
    // failure is reported by a message box only.
    EXPECT_TRUE(Run(
        [&](QWidget *dlg) {
            Edit(dlg, "EdtName")->setText(QStringLiteral("Neue GmbH"));
            WhenShown([&](QWidget *msg) {
                title = msg->windowTitle();
                ButtonsOf(msg).front()->click();
            });
            Click(dlg, "BtnUebernehmen");
        },
        &person));
    // Write permission is given back before the checks, as an ASSERT that leaves the test early
    // would otherwise keep the temporary directory from being cleared.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(title, QStringLiteral("Fehler"));
    EXPECT_EQ(AktFirma->fiName, QStringLiteral("Neue GmbH"));
    EXPECT_EQ(person, AktFirma->fiPersonen.Items(1));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A failed save must leave the earlier file as it was, neither emptied nor half written.
    EXPECT_EQ(file.readAll(), before);
}

} // namespace

ZV_CONTROL_TEST_MAIN()
