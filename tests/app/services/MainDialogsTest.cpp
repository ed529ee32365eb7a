// The main window's message dialogs: titles, kinds, buttons and fixed lines as the user sees them.

#include "MainDialogs.h"

#include "ExtDlg.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace {

// The dialogs are widgets and need a QApplication, of which a process may hold one. It is made
// once for the suite and only when none exists yet, so the suite can share a process with others.
class MainDialogsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        if (!QApplication::instance()) {
            // QApplication keeps a reference to argc and uses argv for as long as it lives, so
            // both are static like the application itself.
            static int argc = 1;
            static char name[] = "main-dialogs-test";
            static char *argv[] = {name, nullptr};
            static QApplication app(argc, argv);
        }
    }
};

TEST_F(MainDialogsTest, TitlesKindsAndButtons)
{
    struct Case
    {
        TMainDialog Which;
        const char *Title;
        TMsgDlgType Type;
        int32_t Buttons;
        int32_t Default;
        const char *CheckBox;
        bool Checked;
    };
    // The default button's number stays within the row's button count: mdBestaetigungSpeichern is
    // the one row that starts on 2 of its 2 buttons, the others start on 1. An empty check box
    // caption goes with an unchecked state.
    const Case cases[] = {
        {mdAenderungenSpeichern, "Änderungen speichern?", mtConfirmation, 3, 1, "", false},
        {mdFalscheVersion, "Falsche Layout-Version", mtError, 1, 1, "", false},
        {mdFehlerLayoutDatei, "Fehler in Layout-Datei!", mtError, 1, 1, "", false},
        {mdKeinDrucker, "Kein Drucker gefunden!", mtWarning, 1, 1, "Diese Warnung nicht mehr anzeigen.",
         true},
        {mdBestaetigungSpeichern, "Bestätigung?", mtConfirmation, 2, 2, "", false},
        {mdWichtigerHinweis, "Wichtiger Hinweis!", mtInformation, 2, 1, "Diese Meldung nicht mehr anzeigen.",
         false},
        // Its help topic adds the help button.
        {mdKeineGrafikSchriften, "Keine Grafik-Schriften gefunden!", mtError, 3, 1, "", false},
        {mdKeineDatenquelle, "Keine Datenquelle angegeben!", mtConfirmation, 3, 1, "", false},
        {mdMehrereBilder, "Mehrere Bilder in Zwischenablage:", mtWarning, 2, 1, "", false},
    };
    // A new dialog is made for each row, so no row sees state from the one before. The title is
    // added to the later checks because a bare number would not tell which row failed.
    for (const Case &c : cases) {
        const auto dialog = CreateMainDialog(c.Which);
        EXPECT_EQ(dialog->Title(), QString::fromUtf8(c.Title));
        EXPECT_EQ(dialog->DialogType(), c.Type) << c.Title;
        EXPECT_EQ(dialog->ButtonCount(), c.Buttons) << c.Title;
        EXPECT_EQ(dialog->BtnDefault(), c.Default) << c.Title;
        EXPECT_EQ(dialog->CheckBoxCaption(), QString::fromUtf8(c.CheckBox)) << c.Title;
        EXPECT_EQ(dialog->CheckBoxChecked(), c.Checked) << c.Title;
    }
    EXPECT_EQ(CreateMainDialog(mdKeineGrafikSchriften)->HelpContext(), 7);
    const auto custom = CreateMainDialog(mdKeineDatenquelle);
    // The count must hold before the button at index 1 is read, so a shorter list ends the test
    // here.
    ASSERT_EQ(custom->DlgButtons().Count(), 3);
    EXPECT_EQ(custom->DlgButtons().Items(1).Caption(), QStringLiteral("Vorhandene Datenquelle"));
}

TEST_F(MainDialogsTest, FixedLines)
{
    // The empty string is a line of its own, the gap between the statement and its explanation.
    // The whole list is compared, so an added, lost or reordered line fails.
    EXPECT_EQ(CreateMainDialog(mdFalscheVersion)->Info(),
              (QStringList{QStringLiteral("Die angegebene Datei kann nicht verarbeitet werden!"), QString(),
                           QStringLiteral("Entweder handelt es sich nicht um eine Layout-Datei,"),
                           QStringLiteral("die Datei ist beschädigt oder"),
                           QStringLiteral("die Datei wurde von einer höheren Programm-Version erzeugt!")}));
    EXPECT_EQ(CreateMainDialog(mdFehlerLayoutDatei)->Info(),
              (QStringList{QStringLiteral("Beim Lesen der Layout-Datei trat ein Fehler auf."), QString(),
                           QStringLiteral("Vermutlich ist die Datei beschädigt.")}));
    // The size is asserted first because the last two lines are read by index. The question's
    // trailing space and the empty line after it belong to the expected text.
    const QStringList confirm = CreateMainDialog(mdBestaetigungSpeichern)->Info();
    ASSERT_EQ(confirm.size(), 10);
    EXPECT_EQ(confirm[8], QStringLiteral("Trotzdem im angegebenen Verzeichnis speichern? "));
    EXPECT_EQ(confirm[9], QString());
    // The %d is expected as it stands: the dialog comes with the pattern, and the number of copies
    // is not yet filled in.
    EXPECT_EQ(CreateMainDialog(mdKlonenGruppe)->Info().at(1),
              QStringLiteral("Gruppe nur %d Kopien erstellt,"));
}

} // namespace
