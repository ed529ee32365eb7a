/*
 * Plays the template chooser through from notice to chosen layout, against a test server holding a
 * small catalogue of pictures and layout files. Each test puts steps for the expected modal
 * windows into a TModalScript and then calls Run; a step answers false as long as the window it
 * needs is not ready. What the dialog showed is copied into local variables inside the steps and
 * compared after Run has returned, together with the stream, the name and the recorded titles. The
 * catalogue behind VorlagenInfos() outlives a single opening, so several tests open the chooser
 * twice and the fixture frees it at the end.
 */
#include "VorlagenDlg.h"

#include "../../foundation/ui/HelpRecorder.h"
#include "OnlineDialogTestSupport.h"
#include "Stream.h"
#include "Vorlagen.h"

#include <QListWidget>

namespace {

class TemplateChooser : public OnlineDialogTest
{
protected:
    void SetUp() override
    {
        // The base comes first because the lines below already store files on its server.
        OnlineDialogTest::SetUp();
        // Stored as the server keeps them: umlauts coded.
        Server().Put(QStringLiteral("vorlagen/CZN/A:rger gru:n/Blau Welle.jpg"), PngBytes(90, 50, Qt::blue));
        // The one template here with both a picture and a layout.
        Server().Put(QStringLiteral("vorlagen/CZN/A:rger gru:n/Blau Welle.bzr"), QByteArray("layout bytes"));
        // A picture alone still counts as a template; opening it fails unless a test stores a
        // layout beside it.
        Server().Put(QStringLiteral("vorlagen/CZN/A:rger gru:n/Ohne Layout.jpg"), PngBytes(90, 50, Qt::red));
        // Not counted: the category is expected to show 2 although it holds three pictures, so the
        // upper-case ending does not match.
        Server().Put(QStringLiteral("vorlagen/CZN/A:rger gru:n/GROSS.JPG"), PngBytes(9, 5, Qt::red));
        // A layout without a picture is no template, but its folder is still listed as a category,
        // with a count of 0.
        Server().Put(QStringLiteral("vorlagen/CZN/Nur Layouts/x.bzr"), QByteArray("layout"));
    }
    void TearDown() override
    {
        // The catalogue stays for later openings. Left in place, it would spare the next test the
        // notice and the search it expects.
        FreeVorlagen();
        OnlineDialogTest::TearDown();
    }
    // Null for any other modal widget, such as the notice or a message, which is how a step
    // notices that the chooser is not up.
    static TDlgVorlagen *Dialog(QWidget *Modal) { return dynamic_cast<TDlgVorlagen *>(Modal); }
    // Category Row, its previews fetched, then a click on template Index.
    static TModalScript::TStep ChooseTemplate(int Row, int32_t Index)
    {
        // Row and Index are captured by value because the step runs long after this call has
        // returned.
        return [Row, Index](QWidget *m) {
            TDlgVorlagen *d = Dialog(m);
            if (!d)
                return false;
            // The step can run several times while previews load, so the row is set only when it
            // differs.
            if (d->LBKategorien()->currentRow() != Row)
                d->LBKategorien()->setCurrentRow(Row);
            auto *vorlage = static_cast<TVorlagenInfo *>(d->PVVorlagen()->Item(Index));
            // The click waits for the item, for its own picture and for the remaining previews, so
            // that no transfer is still under way when the test goes on.
            if (!vorlage || !vorlage->ImageLoaded() || !d->PreviewsIdle())
                return false;
            QTest::mouseClick(d->PVVorlagen(), Qt::LeftButton, {}, CellCentre(d->PVVorlagen(), Index));
            return true;
        };
    }
    bool Run(TMemoryStream &Stream, QString &Name)
    {
        // Stream and Name receive the layout and its template's name; the result is false when the
        // chooser is cancelled or the layout does not arrive.
        return ExecuteVorlagenDlg(QStringLiteral("Visitenkarten-Vorlage auswählen:"),
                                  QStringLiteral("Kategorien:"), Stream, Name);
    }
};

TEST_F(TemplateChooser, ANoticeThenTheCategoriesAndTheChosenTemplatesLayout)
{
    TMemoryStream stream;
    QString name;
    QString caption, label, info;
    QStringList categories;
    // Starts as true so that the later check for false also proves that the second step read the
    // button.
    bool openBefore = true;
    QColor preview;
    TModalScript script{[](QWidget *m) {
                            // The notice is told from the chooser by its check box.
                            if (!m->findChild<QCheckBox *>())
                                return false;
                            Screenshot(m, QStringLiteral("vorlagen-hinweis.png"));
                            return ClickButton(m, 1);
                        },
                        [&](QWidget *m) {
                            TDlgVorlagen *d = Dialog(m);
                            if (!d)
                                return false;
                            caption = d->windowTitle();
                            label = d->LblKategorien()->text();
                            // The step repeats until the template can be clicked; without
                            // clearing, the categories would pile up with each attempt.
                            categories.clear();
                            for (int i = 0; i < d->LBKategorien()->count(); ++i)
                                categories << d->LBKategorien()->item(i)->text();
                            // Read before the click that selects a template, when there is nothing
                            // to open yet.
                            openBefore = d->BtnOeffnen()->isEnabled();
                            // The answer of the inner step becomes that of this one, so the whole
                            // step repeats until the click has been made.
                            return ChooseTemplate(0, 0)(m);
                        },
                        [&](QWidget *m) {
                            TDlgVorlagen *d = Dialog(m);
                            info = d->TxtInfo()->text();
                            preview = CellPictureColour(d->PVVorlagen(), 0);
                            Screenshot(d, QStringLiteral("vorlagen.png"));
                            return ClickNamed(m, "BtnOeffnen");
                        }};
    ASSERT_TRUE(Run(stream, name));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Titles.value(0), QStringLiteral("Vorlage auswählen ..."));
    EXPECT_EQ(caption, QStringLiteral("Visitenkarten-Vorlage auswählen:"));
    EXPECT_EQ(label, QStringLiteral("Kategorien:"));
    // The coded folder name comes back with its umlauts, and the counts follow the pictures: two
    // with the lower-case ending, none in the second folder.
    EXPECT_EQ(categories, QStringList({QStringLiteral("Ärger grün (2)"), QStringLiteral("Nur Layouts (0)")}));
    EXPECT_FALSE(openBefore);
    EXPECT_EQ(info, QStringLiteral("Blau Welle"));
    EXPECT_TRUE(NearColour(preview, Qt::blue)) << preview.name().toStdString();
    EXPECT_EQ(name, QStringLiteral("Blau Welle"));
    EXPECT_EQ(stream.Bytes(), QByteArray("layout bytes"));
    EXPECT_TRUE(Status.Messages.contains(QStringLiteral("Vorlagen werden gesucht ... ")));
    EXPECT_TRUE(Status.Messages.contains(QStringLiteral("Download der Vorlage \"Blau Welle\" ...")));
    EXPECT_FALSE(Status.Visible);
    // The box was not ticked: the option stays, but the catalogue now exists and the notice is not
    // shown again in this run.
    EXPECT_TRUE(Optionen().InternetConfirm);
    // Only one step: if the notice came up again, Dialog would answer null and the script would
    // not finish.
    TModalScript again{[](QWidget *m) { return Dialog(m) && ClickNamed(m, "BtnAbbrechen"); }};
    EXPECT_FALSE(Run(stream, name));
    EXPECT_TRUE(again.Done());
    EXPECT_EQ(again.Titles.value(0), QStringLiteral("Visitenkarten-Vorlage auswählen:"));
}

// A layout that does not arrive answers false and says why: a server that answered without the
// file (missing, or too short to be one) is a failed download, a transfer broken off is no
// connection. Each is said again at the next try.
TEST_F(TemplateChooser, ALayoutThatDoesNotArriveAnswersFalseAndSaysWhy)
{
    // Without the notice the chooser is the first modal window, which the title index below relies
    // on.
    Optionen().InternetConfirm = false;
    struct TCase
    {
        const char *Name;
        QByteArray Layout;
        const char *Fault;
        const char *Title;
    } cases[] = {
        {"missing", {}, "", "Fehler beim Download!"},
        {"too short", QByteArray("kurz"), "", "Fehler beim Download!"},
        {"broken off", QByteArray("layout bytes"), "truncated", "Keine Verbindung!"},
    };
    const QString layout = QStringLiteral("vorlagen/CZN/A:rger gru:n/Ohne Layout.bzr");
    for (const TCase &c : cases)
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(round));
            // An empty Layout stands for a file that does not exist, not for an empty file.
            if (c.Layout.isEmpty())
                Server().Remove(layout);
            else
                Server().Put(layout, c.Layout);
            TMemoryStream stream;
            // A marker that has to survive, since a failed download must leave the caller's name
            // alone.
            QString name = QStringLiteral("vorher");
            TModalScript script{ChooseTemplate(0, 1),
                                [&](QWidget *m) {
                                    if (!Dialog(m))
                                        return false;
                                    // The fault is set only now, with the previews loaded; set
                                    // earlier it would already hit the search or the pictures.
                                    if (*c.Fault)
                                        Server().Put(QStringLiteral("fault.txt"), c.Fault);
                                    return ClickNamed(m, "BtnOeffnen");
                                },
                                AnswerMessage()};
            EXPECT_FALSE(Run(stream, name));
            // Taken away again so that the next round can load its previews.
            Server().Remove(QStringLiteral("fault.txt"));
            EXPECT_TRUE(script.Done());
            // Titles 0 and 1 belong to the two steps in the chooser, title 2 to the message.
            EXPECT_EQ(script.Titles.value(2), QString::fromUtf8(c.Title));
            EXPECT_EQ(name, QStringLiteral("vorher"));
            EXPECT_FALSE(Status.Visible);
        }
    Server().Remove(layout);
}

TEST_F(TemplateChooser, CancellingTheNoticeLeavesNoCatalogueAndTheNextOpeningAsksAgain)
{
    TMemoryStream stream;
    QString name;
    for (int round = 0; round < 2; ++round) {
        // Button 2 of the notice cancels, where button 1 goes on to the chooser.
        TModalScript script{[](QWidget *m) { return m->findChild<QCheckBox *>() && ClickButton(m, 2); }};
        EXPECT_FALSE(Run(stream, name));
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(script.Titles.value(0), QStringLiteral("Vorlage auswählen ...")) << round;
        // Nothing is kept after a cancel, which is why the second round meets the notice again.
        EXPECT_EQ(VorlagenInfos(), nullptr);
    }
    // With the box ticked the option goes.
    TModalScript script{[](QWidget *m) {
                            auto *box = m->findChild<QCheckBox *>();
                            if (!box)
                                return false;
                            // The tick has to be set before the button closes the notice.
                            box->setChecked(true);
                            return ClickButton(m, 1);
                        },
                        [](QWidget *m) { return Dialog(m) && ClickNamed(m, "BtnAbbrechen"); }};
    EXPECT_FALSE(Run(stream, name));
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(Optionen().InternetConfirm);
}

// F1 anywhere in the chooser asks for its help page, as its "Hilfe" button does.
TEST_F(TemplateChooser, F1AsksForTheChoosersHelpPage)
{
    Optionen().InternetConfirm = false;
    THelpRecorder help({5001});
    TMemoryStream stream;
    QString name;
    TModalScript script{[](QWidget *m) {
        TDlgVorlagen *d = Dialog(m);
        if (!d)
            return false;
        // The key goes to the category list, not to the dialog itself, so the request has to find
        // its way up from a child control.
        QTest::keyClick(d->LBKategorien(), Qt::Key_F1);
        return ClickNamed(m, "BtnAbbrechen");
    }};
    EXPECT_FALSE(Run(stream, name));
    EXPECT_TRUE(script.Done());
    // Comparing the whole list also rules out a second request for the same key press.
    EXPECT_EQ(help.Shown(), std::vector<int>{5001});
}

TEST_F(TemplateChooser, WithoutTheServerNoConnectionAndNoCatalogue)
{
    Optionen().InternetConfirm = false;
    // Set before the chooser opens, so the search for the catalogue itself fails and the message
    // is the only window.
    Server().Put(QStringLiteral("fault.txt"), "error");
    TMemoryStream stream;
    QString name;
    TModalScript script{AnswerMessage()};
    EXPECT_FALSE(Run(stream, name));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Titles.value(0), QStringLiteral("Keine Verbindung!"));
    EXPECT_EQ(VorlagenInfos(), nullptr);
}

TEST_F(TemplateChooser, AnEmptyCatalogueIsKeptForTheRun)
{
    Optionen().InternetConfirm = false;
    for (const char *name :
         {"vorlagen/CZN/A:rger gru:n/Blau Welle.jpg", "vorlagen/CZN/A:rger gru:n/Blau Welle.bzr",
          "vorlagen/CZN/A:rger gru:n/Ohne Layout.jpg", "vorlagen/CZN/A:rger gru:n/GROSS.JPG",
          "vorlagen/CZN/Nur Layouts/x.bzr"})
        Server().Remove(QString::fromUtf8(name));
    // rmpath also removes parents that have become empty. The first call stops at CZN, which still
    // holds the other folder; the second can clear the rest.
    QDir(Server().Folder()).rmpath(QStringLiteral("vorlagen/CZN/A:rger gru:n"));
    QDir(Server().Folder()).rmpath(QStringLiteral("vorlagen/CZN/Nur Layouts"));
    TMemoryStream stream;
    QString name;
    // No list has -1 rows, so the 0 expected below must come from the step.
    int rows = -1;
    TModalScript script{[&](QWidget *m) {
        TDlgVorlagen *d = Dialog(m);
        if (!d)
            return false;
        rows = d->LBKategorien()->count();
        return ClickNamed(m, "BtnAbbrechen");
    }};
    EXPECT_FALSE(Run(stream, name));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(rows, 0);
    // An empty catalogue is an object with no entries, unlike the null left by a failed search.
    ASSERT_NE(VorlagenInfos(), nullptr);
    EXPECT_EQ(VorlagenInfos()->Count(), 0);
}

} // namespace

ZV_ONLINE_DIALOG_TEST_MAIN()
