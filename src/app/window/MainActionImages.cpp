// Which picture of the 22-pixel menu list each command of the main window shows in menus, on the
// tool bar and on the buttons of the left column.

#include "CZN_Main.h"
#include "MenueImages.h"
#include "ZentralImages.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

// Named: the folder is one compiled unit, and the short picture names must not reach other files.
namespace MainActionImagesTable {

// One row of either table below: the text that picks an action and the number of its picture. The
// commands table is keyed by action name, the menu item table by caption, and both go to
// SetMenueImage() in the same way.
struct TMainActionImage
{
    // Read as UTF-8 and compared or looked up exactly as written, so a caption has to carry its
    // "&" in the same place as the menu does.
    const char *Name;
    // An index into the menu picture list, taken from the MenueImg constants.
    int32_t Image;
};

// Keyed by the name handed to Action(). Several commands may share a picture: AcEditCopy and
// AcEditClipCopy both use Kopieren, AcPosBereichLeft and AcGruppeHLeft both use Linksbuendig. The
// order of the rows has no effect, because each name occurs once. A command without a row gets no
// picture from here, so a new command that should show one needs its own row.
constexpr TMainActionImage MainActionImages[] = {
    {"AcDateiNeu", MenueImg::DateiNeu},
    {"AcDateiVorlagen", MenueImg::Vorlagen},
    {"AcDateiOeffnen", MenueImg::Oeffnen},
    {"AcDateiSpeichern", MenueImg::Speichern},
    {"AcDateiSpeichernUnter", MenueImg::SpeichernUnter},
    {"AcDateiDrucken", MenueImg::Drucken},
    {"AcDruckerEinrichten", MenueImg::DruckerEinrichten},
    {"AcDateiBeenden", MenueImg::Beenden},
    {"MIJpegErzeugen", MenueImg::BildEinfuegen},
    {"AcEditUndo", MenueImg::Undo},
    {"AcEditRedo", MenueImg::Redo},
    {"AcEditCut", MenueImg::Ausschneiden},
    {"AcEditCopy", MenueImg::Kopieren},
    {"AcEditPaste", MenueImg::Einfuegen},
    {"AcEditDelete", MenueImg::Loeschen},
    {"AcEditDuplicate", MenueImg::Duplizieren},
    {"AcEditClone", MenueImg::Klonen},
    {"AcEditTextPath", MenueImg::TextPfad},
    {"AcEditTextRect", MenueImg::TextRechteck},
    {"AcEditPasteBild", MenueImg::BildEinfuegen},
    {"AcEditClipCopy", MenueImg::Kopieren},
    {"AcEditClipPaste", MenueImg::Einfuegen},
    {"AcLayoutBlatt", MenueImg::Blatt},
    {"AcLayoutBereich", MenueImg::Vorderseite},
    {"AcFelderPfeil", MenueImg::Auswahl},
    {"AcFelderEigenschaft", MenueImg::Eigenschaften},
    {"AcFelderText", MenueImg::Text},
    {"AcFelderVarText", MenueImg::VarText},
    {"AcFelderGrafikText", MenueImg::GrafikText},
    {"AcFelderRahmen", MenueImg::Rahmen},
    {"AcFelderBild", MenueImg::Bild},
    {"AcFelderGrafik", MenueImg::Grafik},
    {"AcFelderFlaeche", MenueImg::Flaeche},
    {"AcFelderForm", MenueImg::Form},
    {"AcFelderShape", MenueImg::Shape},
    {"AcFelderLinie", MenueImg::Linie},
    {"AcFelderQRCode", MenueImg::QRCode},
    {"AcFeldTextZuVarText", MenueImg::VarText},
    {"AcAnordnenVorne", MenueImg::NachVorne},
    {"AcAnordnenHinten", MenueImg::NachHinten},
    {"AcPosBereichLeft", MenueImg::Linksbuendig},
    {"AcPosBereichHCenter", MenueImg::HorizontalZentriert},
    {"AcPosBereichRight", MenueImg::Rechtsbuendig},
    {"AcPosBereichHAuto", MenueImg::AutoBreite},
    {"AcPosBereichTop", MenueImg::NachOben},
    {"AcPosBereichVCenter", MenueImg::VertikalZentriert},
    {"AcPosBereichBottom", MenueImg::NachUnten},
    {"AcPosBereichVAuto", MenueImg::AutoHoehe},
    {"AcPosBereichVS", MenueImg::Vorderseite},
    {"AcPosBereichRS", MenueImg::Rueckseite},
    {"AcGruppeHLeft", MenueImg::Linksbuendig},
    {"AcGruppeHCenter", MenueImg::HorizontalZentriert},
    {"AcGruppeHCentered", MenueImg::HorizontalImBereich},
    {"AcGruppeHSame", MenueImg::GleicherHAbstand},
    {"AcGruppeHRight", MenueImg::Rechtsbuendig},
    {"AcGruppeVTop", MenueImg::NachOben},
    {"AcGruppeVCenter", MenueImg::VertikalZentriert},
    {"AcGruppeVCentered", MenueImg::VertikalImBereich},
    {"AcGruppeVSame", MenueImg::GleicherVAbstand},
    {"AcGruppeVBottom", MenueImg::NachUnten},
    {"ACGruppeBreite", MenueImg::GleicheBreite},
    {"AcGruppeHoehe", MenueImg::GleicheHoehe},
    {"AcGruppeGruppiert", MenueImg::Gruppieren},
    {"AcWZZehntel", MenueImg::Zehntel},
    {"AcWZHundertstel", MenueImg::Hundertstel},
    {"AcGitterEinrasten", MenueImg::Einrasten},
    {"AcGitterBearbeiten", MenueImg::Gitter},
    {"AcFLinienBearbeiten", MenueImg::FangLinienBearbeiten},
    {"AcAnzeigeVorschau", MenueImg::Vorschau},
    {"AcAnzeigeEntwurf", MenueImg::Entwurf},
    {"AcAnzeigeLineal", MenueImg::Lineal},
    {"AcAnzeigeMarkB", MenueImg::MarkDruckbereich},
    {"AcAnzeigeAnschnitte", MenueImg::Anschnitte},
    {"AcAnzeigeMarkI", MenueImg::MarkInnen},
    {"AcAnzeigeFalzLinie", MenueImg::FalzLinie},
    {"AcAnzeigeSMarkenI", MenueImg::SchnittmarkenInnen},
    {"AcAnzeigeSMarkenA", MenueImg::SchnittmarkenAussen},
    {"AcAnzeigeSchnittL", MenueImg::SchnittLinien},
    {"AcGitterAnzeigen", MenueImg::Gitter},
    {"AcFLinienAnzeigen", MenueImg::FangLinien},
    {"AcAnzeigeFeld", MenueImg::ZumObjekt},
    {"AcAnzeigeZoomOpt", MenueImg::ZoomOptimal},
    {"AcAnzeigeAktualisieren", MenueImg::Aktualisieren},
    {"AcDQNeu", MenueImg::DQNeu},
    {"AcDQVorhanden", MenueImg::DQVorhanden},
    {"AcDQBearbeiten", MenueImg::DQBearbeiten},
    {"AcDQEditModus", MenueImg::DQEditModus},
    {"AcDQFirst", MenueImg::DQFirst},
    {"AcDQPrev", MenueImg::DQPrev},
    {"AcDQNext", MenueImg::DQNext},
    {"AcDQLast", MenueImg::DQLast},
    {"AcDQTrennen", MenueImg::DQTrennen},
    {"AcVerwGraphicFonts", MenueImg::Schrift},
};

// Menu items that are no commands of the list, by their caption.
constexpr TMainActionImage MainMenuItemImages[] = {
    {"&Normal (100% Zoom)", MenueImg::Zoom100},     {"Zoom: 1&50%", MenueImg::ZoomGroesser},
    {"Zoom: &200%", MenueImg::ZoomGroesser},        {"Zoom: &300%", MenueImg::ZoomGroesser},
    {"Zoom: &400%", MenueImg::ZoomGroesser},        {"Direkte &Hilfe", MenueImg::DirekteHilfe},
    {"&Inhalt der Hilfe", MenueImg::HilfeInhalt},   {"Inf&o", MenueImg::Info},
    {"&Drucker-Info", MenueImg::DruckerEinrichten},
};

} // namespace MainActionImagesTable

namespace {

// Goes through a menu and its sub-menus to any depth and gives a picture to the entries whose
// caption is in MainMenuItemImages. Entries without a match stay as they are.
void MainActionImages_MenuItems(QMenu &Menu)
{
    // Separators come along in this list too; they fall through, as their text equals no caption
    // in the table.
    for (QAction *item : Menu.actions()) {
        // An entry that opens a sub-menu is only a way down: its own caption is not looked up, so
        // a row for it would have no effect.
        if (QMenu *sub = item->menu()) {
            MainActionImages_MenuItems(*sub);
            continue;
        }
        // The whole text must be equal, mnemonic included: "Zoom: 1&50%" matches, "Zoom: 150%"
        // does not. Changing a caption in the menu therefore means changing it here as well, or
        // the entry loses its picture without any message. The captions in the table differ from
        // each other, so at most one row fits and the loop needs no early exit.
        for (const auto &m : MainActionImagesTable::MainMenuItemImages)
            if (item->text() == QString::fromUtf8(m.Name))
                SetMenueImage(*item, m.Image);
    }
}

} // namespace

// Works from the table to the actions, not through the menus, so commands that sit in no menu are
// reached too. The actions must exist before this runs.
void TFrmMain::AssignActionImages()
{
    // A name for which Action() returns null is passed over silently; a misspelt or removed
    // command shows up only as a missing picture.
    for (const auto &m : MainActionImagesTable::MainActionImages)
        if (QAction *action = Action(QString::fromUtf8(m.Name)))
            SetMenueImage(*action, m.Image);
}

// Covers the entries that have no command name to look up. It sees the menus as they are at the
// time of the call, so it belongs after the menu bar is filled; entries added later get nothing
// from it.
void TFrmMain::AssignMenuItemImages()
{
    // Top entries without a menu of their own are skipped; they are not compared with the captions
    // either.
    for (QAction *top : menuBar()->actions())
        if (QMenu *menu = top->menu())
            MainActionImages_MenuItems(*menu);
}
