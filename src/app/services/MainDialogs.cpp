/*
 * Turns a row of a fixed table into a message dialog that is set up but not yet shown. Defs holds
 * the texts, buttons and options as plain data; CreateMainDialog picks the row by its enumeration
 * value and hands the fields to a new TExtDialog. The position in the table is the only link
 * between an enumeration value and its dialog, so both orders have to change together. The table
 * is built once and only read afterwards.
 */
#include "MainDialogs.h"

#include "ExtDlg.h"

#include <array>
#include <vector>

namespace {

// One row of the table. Rows are initialised by position, so a member added in the middle shifts
// the values after it in all rows. The pointers refer to string literals, which live as long as
// the program, so a row frees no text.
struct TDialogDef
{
    const char *Title;
    TMsgDlgType Type;
    // A row fills either this set or Custom and leaves the other empty: the question about saving
    // changes has three system buttons, the version 1 notice has none and brings two captions of
    // its own.
    TBtnSystemSet Buttons;
    std::vector<const char *> Custom;
    // Counted from 1, as the rows with a lone mbOK show. The questions about replacing a graphic,
    // picture or filling, and the one about saving outside the standard directory, give 2 for
    // their pair of Yes and No.
    int32_t Default;
    // Empty in all rows but two, and Checked is false wherever it is empty. The missing printer
    // warning starts with its box ticked, the version 1 notice with it clear.
    const char *CheckBox;
    bool Checked;
    int32_t HelpContext;
    // One entry per line of the message, with "" for a blank line. Placeholders may be spread over
    // several entries: the printer access error has one %s in its first line and two in its last.
    std::vector<const char *> Lines;
};

const std::array<TDialogDef, MainDialogCount> &Defs()
{
    // Static because the vectors allocate memory: the table is made at the first call and the
    // returned reference stays good from then on. A row more than MainDialogCount does not
    // compile, but a row too few does, and leaves the last entry with null texts and no buttons.
    static const std::array<TDialogDef, MainDialogCount> defs{{
        {"Änderungen speichern?", mtConfirmation, {mbYes, mbNo, mbCancel}, {}, 1, "", false, 0,
         {"Möchten Sie die Änderungen in \"%s\" speichern?"}},
        {"Schwerer Programm-Fehler", mtError, {mbOK}, {}, 1, "", false, 0,
         {"Im Programm trat folgender Fehler auf:", "%s", "", "%s"}},
        {"Fehler bei Zugriff auf Drucker!", mtError, {mbOK}, {}, 1, "", false, 0,
         {"Beim Zugriff auf den Drucker \"%s\"", "trat folgender Fehler auf:", "%s%s"}},
        {"Hinweis!", mtInformation, {mbOK}, {}, 1, "", false, 0,
         {"Der ausgewählte Drucker \"%s\"", "ist derzeit nicht verfügbar.", "", "%s"}},
        {"Falsche Layout-Version", mtError, {mbOK}, {}, 1, "", false, 0,
         {"Die angegebene Datei kann nicht verarbeitet werden!", "", "Entweder handelt es sich nicht um eine Layout-Datei,",
          "die Datei ist beschädigt oder", "die Datei wurde von einer höheren Programm-Version erzeugt!"}},
        {"Fehler in Layout-Datei!", mtError, {mbOK}, {}, 1, "", false, 0,
         {"Beim Lesen der Layout-Datei trat ein Fehler auf.", "", "Vermutlich ist die Datei beschädigt."}},
        {"Kein Drucker gefunden!", mtWarning, {mbOK}, {}, 1, "Diese Warnung nicht mehr anzeigen.", true, 0,
         {"Das Programm konnte keinen installierten Drucker", "bzw. Drucker-Treiber finden!", "",
          "Alle Funktionen des Programms, für die ein Drucker(-Treiber)", "vorhanden sein muss, wurden daktiviert.", "",
          "Wird das Programm erneut mit mind. einem verfügbaren", "Drucker bzw. Drucker-Treiber gestartet, so stehen diese",
          "Funktionen wieder zur Verfügung."}},
        {"Bestätigung?", mtConfirmation, {mbYes, mbNo}, {}, 2, "", false, 0,
         {"Zum Speichern des Layouts wurde das Zielverzeichnis", "\"%s\"", "ausgewählt und nicht das Layout-Standard-Verzeichnis",
          "\"%s\".", "", "Die Layout-Datei kann in diesem Falle nicht bei der",
          "Datensicherung-Funktion des Programms berücksichtigt werden.", "",
          "Trotzdem im angegebenen Verzeichnis speichern? ", ""}},
        {"Bestätigung ...", mtConfirmation, {mbYes, mbNo}, {}, 1, "", false, 0,
         {"Soll die Datenquellen-Datei", "\"%s\"", "von der aktuellen Visitenkarten-Datei getrennt werden?", "",
          "(Die Datenquellen-Datei wird dabei nicht gelöscht!)"}},
        {"Fehler!", mtWarning, {mbOK}, {}, 1, "", false, 0,
         {"Fehler beim Lesen der Visitenkarten-Definitionen!", "", "Grund:", "%s"}},
        {"Fehler!", mtWarning, {mbOK}, {}, 1, "", false, 0,
         {"Fehler beim Lesen der Datenquellen-Datei!", "", "Grund:", "%s"}},
        {"Hinweis zum Klonen:", mtInformation, {mbOK}, {}, 1, "", false, 0,
         {"Es wurden nur %d Kopien erstellt,", "da alle weiteren Kopien außerhalb", "der Visitenkarte liegen würden."}},
        {"Hinweis zum Klonen:", mtInformation, {mbOK}, {}, 1, "", false, 0,
         {"Es wurden von mind. einem Feld der", "Gruppe nur %d Kopien erstellt,", "da alle weiteren Kopien dieses Feldes",
          "außerhalb der Visitenkarte liegen würden."}},
        {"Wichtiger Hinweis!", mtInformation, {}, {"OK", "Hilfe-Thema anzeigen"}, 1, "Diese Meldung nicht mehr anzeigen.",
         false, 0,
         {"Hinweis an Anwender die bereits die Version 1 verwendet haben:", "",
          "Da alle Grafikfunktionen und viele Effekte überarbeitet wurden,",
          "kann es sein, dass die Ausgabe alter Layouts, die noch mit der ",
          "Version 1 erstellt wurden, nicht mehr Ihren Erwartungen entspricht.", "",
          "Daher empfiehlt es sich, diese Layouts am Bildschirm und mit Hilfe",
          "eines Probedrucks kritisch zu überprüfen."}},
        {"Hinweis!", mtInformation, {mbOK}, {}, 1, "", false, 0,
         {"Das Ziel-Verzeichnis \"%s\"", "entspricht dem aktuellen Standard-Verzeichnis!", "",
          "Es werden keinen Dateien verschoben!"}},
        {"Standard-Verzeichnis verschieben ...", mtInformation, {mbOK}, {}, 1, "", false, 0,
         {"Das Verschieben der Dateien in das neue", "Standard-Verzeichnis \"%s\" ist beendet."}},
        {"Grafik ersetzen?", mtConfirmation, {mbYes, mbNo}, {}, 2, "", false, 0,
         {"Soll die aktuelle Grafik des ausgewählten Grafikfeldes", "durch die Grafik ", "\"%s\"", "ersetzt werden?"}},
        {"Bild ersetzen?", mtConfirmation, {mbYes, mbNo}, {}, 2, "", false, 0,
         {"Soll das aktuelle Bild des ausgewählten Bildfeldes", "durch das Bild ", "\"%s\"", "ersetzt werden?"}},
        {"Füllung ersetzten?", mtConfirmation, {mbYes, mbNo}, {}, 2, "", false, 0,
         {"Soll die aktuelle Füllung des ausgewählten Feldes", "durch das Bild ersetzt werden?"}},
        {"Keine Grafik-Schriften gefunden!", mtError, {}, {"Schließen", "Neue Grafik-Schrift ..."}, 1, "", false, 7,
         {"Das Grafik-Textfeld zeigt Texte auf Basis einer ausgewählten Grafik-Schrift.",
          "Es wurden auf diesem Rechner aber keine Grafik-Schriften gefunden!", "",
          "Das Grafik-Textfeld kann nur verwendet werden, wenn zuvor mindestens",
          "eine Grafik-Schrift definiert wurde. Weitere Informationen dazu finden Sie", "in der Programm-Hilfe."}},
        {"Bilder einfügen ...", mtConfirmation, {}, {"Bild-Objekte erzeugen", "Abbrechen"}, 1, "", false, 0,
         {"Sollen %d Bild-Objekte erzeugt werden?"}},
        {"Mehrere Bilder in Zwischenablage:", mtWarning, {mbYes, mbAbort}, {}, 1, "", false, 0,
         {"In der Zwischenablage befinden sich %d Bilder.", "Jedes dieser Bilder erzeugt ein eigenes Bild-Objekt.",
          "Es werden also %d neue Bild-Objekte erzeugt.", "", "Mit dem Einfügen fortfahren?"}},
        {"Drucker-Information:", mtInformation, {mbYes, mbCancel}, {}, 1, "", false, 0,
         {"Zum Bedrucken der Rückseite muss nun das Blatt erneut so in den",
          "Drucker gelegt werden, dass die Rückseite bedruckt wid.", "",
          "Je nach Druckermodell muss dafür das Blatt unter Beibehaltung", "der Einzugsrichtung gewendet werden.", "",
          "Druck nun fortsetzen?"}},
        {"Keine Datenquelle angegeben!", mtConfirmation, {}, {"Neue Datenquelle", "Vorhandene Datenquelle", "Ohne Datenquelle"},
         1, "", false, 0,
         {"Das geladene Layout verwendet Informationen aus einer Datenquelle.", "",
          "Es ist zur Zeit keine Datenquelle angegeben, bzw. die Datenquelle kann", "nicht gefunden werden.", "",
          "Damit alle Informationen korrekt angezeigt werden, sollten Sie entwender",
          "eine vorhandene Datenquelle auswählten oder eine neue Datenquelle", "mit Ihren Daten erstellen."}},
    }};
    return defs;
}

} // namespace

// The caller owns the dialog and still has to run it. Each call makes a new one, so changes to one
// dialog do not reach the table or the next dialog.
std::unique_ptr<TExtDialog> CreateMainDialog(TMainDialog Which, QWidget *Owner)
{
    // The checked access throws std::out_of_range for a value beyond the table, before any dialog
    // exists.
    const TDialogDef &def = Defs().at(Which);
    auto dialog = std::make_unique<TExtDialog>(Owner);
    dialog->SetTitle(QString::fromUtf8(def.Title));
    dialog->SetDialogType(def.Type);
    // Runs only for rows with captions of their own, three times for the missing data source; the
    // default number follows once both kinds of buttons have been handed over.
    for (const char *caption : def.Custom)
        dialog->AddButton(QString::fromUtf8(caption), true, -1, -1);
    dialog->SetBtnSystem(def.Buttons);
    dialog->SetBtnDefault(def.Default);
    dialog->SetCheckBoxCaption(QString::fromUtf8(def.CheckBox));
    dialog->SetCheckBoxChecked(def.Checked);
    dialog->SetHelpContext(def.HelpContext);
    // The lines go over in one call, with %s and %d still in them. The literals are read as UTF-8,
    // without which the umlauts would come out wrong.
    QStringList lines;
    for (const char *line : def.Lines)
        lines << QString::fromUtf8(line);
    dialog->SetInfo(lines);
    return dialog;
}
