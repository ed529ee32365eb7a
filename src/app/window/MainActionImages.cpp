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

struct TMainActionImage
{
    const char *Name;
    int32_t Image;
};

using namespace MenueImg;

constexpr TMainActionImage MainActionImages[] = {
    {"AcDateiNeu", DateiNeu},
    {"AcDateiVorlagen", Vorlagen},
    {"AcDateiOeffnen", Oeffnen},
    {"AcDateiSpeichern", Speichern},
    {"AcDateiSpeichernUnter", SpeichernUnter},
    {"AcDateiDrucken", Drucken},
    {"AcDruckerEinrichten", DruckerEinrichten},
    {"AcDateiBeenden", Beenden},
    {"MIJpegErzeugen", BildEinfuegen},
    {"AcEditUndo", Undo},
    {"AcEditRedo", Redo},
    {"AcEditCut", Ausschneiden},
    {"AcEditCopy", Kopieren},
    {"AcEditPaste", Einfuegen},
    {"AcEditDelete", Loeschen},
    {"AcEditDuplicate", Duplizieren},
    {"AcEditClone", Klonen},
    {"AcEditTextPath", TextPfad},
    {"AcEditTextRect", TextRechteck},
    {"AcEditPasteBild", BildEinfuegen},
    {"AcEditClipCopy", Kopieren},
    {"AcEditClipPaste", Einfuegen},
    {"AcLayoutBlatt", Blatt},
    {"AcLayoutBereich", Vorderseite},
    {"AcFelderPfeil", Auswahl},
    {"AcFelderEigenschaft", Eigenschaften},
    {"AcFelderText", Text},
    {"AcFelderVarText", VarText},
    {"AcFelderGrafikText", GrafikText},
    {"AcFelderRahmen", Rahmen},
    {"AcFelderBild", Bild},
    {"AcFelderGrafik", Grafik},
    {"AcFelderFlaeche", Flaeche},
    {"AcFelderForm", Form},
    {"AcFelderShape", Shape},
    {"AcFelderLinie", Linie},
    {"AcFelderQRCode", QRCode},
    {"AcFeldTextZuVarText", VarText},
    {"AcAnordnenVorne", NachVorne},
    {"AcAnordnenHinten", NachHinten},
    {"AcPosBereichLeft", Linksbuendig},
    {"AcPosBereichHCenter", HorizontalZentriert},
    {"AcPosBereichRight", Rechtsbuendig},
    {"AcPosBereichHAuto", AutoBreite},
    {"AcPosBereichTop", NachOben},
    {"AcPosBereichVCenter", VertikalZentriert},
    {"AcPosBereichBottom", NachUnten},
    {"AcPosBereichVAuto", AutoHoehe},
    {"AcPosBereichVS", Vorderseite},
    {"AcPosBereichRS", Rueckseite},
    {"AcGruppeHLeft", Linksbuendig},
    {"AcGruppeHCenter", HorizontalZentriert},
    {"AcGruppeHCentered", HorizontalImBereich},
    {"AcGruppeHSame", GleicherHAbstand},
    {"AcGruppeHRight", Rechtsbuendig},
    {"AcGruppeVTop", NachOben},
    {"AcGruppeVCenter", VertikalZentriert},
    {"AcGruppeVCentered", VertikalImBereich},
    {"AcGruppeVSame", GleicherVAbstand},
    {"AcGruppeVBottom", NachUnten},
    {"ACGruppeBreite", GleicheBreite},
    {"AcGruppeHoehe", GleicheHoehe},
    {"AcGruppeGruppiert", Gruppieren},
    {"AcWZZehntel", Zehntel},
    {"AcWZHundertstel", Hundertstel},
    {"AcGitterEinrasten", Einrasten},
    {"AcGitterBearbeiten", Gitter},
    {"AcFLinienBearbeiten", FangLinienBearbeiten},
    {"AcAnzeigeVorschau", Vorschau},
    {"AcAnzeigeEntwurf", Entwurf},
    {"AcAnzeigeLineal", Lineal},
    {"AcAnzeigeMarkB", MarkDruckbereich},
    {"AcAnzeigeAnschnitte", Anschnitte},
    {"AcAnzeigeMarkI", MarkInnen},
    {"AcAnzeigeFalzLinie", FalzLinie},
    {"AcAnzeigeSMarkenI", SchnittmarkenInnen},
    {"AcAnzeigeSMarkenA", SchnittmarkenAussen},
    {"AcAnzeigeSchnittL", SchnittLinien},
    {"AcGitterAnzeigen", Gitter},
    {"AcFLinienAnzeigen", FangLinien},
    {"AcAnzeigeFeld", ZumObjekt},
    {"AcAnzeigeZoomOpt", ZoomOptimal},
    {"AcAnzeigeAktualisieren", Aktualisieren},
    {"AcDQNeu", DQNeu},
    {"AcDQVorhanden", DQVorhanden},
    {"AcDQBearbeiten", DQBearbeiten},
    {"AcDQEditModus", DQEditModus},
    {"AcDQFirst", DQFirst},
    {"AcDQPrev", DQPrev},
    {"AcDQNext", DQNext},
    {"AcDQLast", DQLast},
    {"AcDQTrennen", DQTrennen},
    {"AcVerwGraphicFonts", Schrift},
};

// Menu items that are no commands of the list, by their caption.
constexpr TMainActionImage MainMenuItemImages[] = {
    {"&Normal (100% Zoom)", Zoom100}, {"Zoom: 1&50%", ZoomGroesser}, {"Zoom: &200%", ZoomGroesser},
    {"Zoom: &300%", ZoomGroesser},    {"Zoom: &400%", ZoomGroesser}, {"Direkte &Hilfe", DirekteHilfe},
    {"&Inhalt der Hilfe", HilfeInhalt}, {"Inf&o", Info},             {"&Drucker-Info", DruckerEinrichten},
};

} // namespace MainActionImagesTable

namespace {

void MainActionImages_MenuItems(QMenu &Menu)
{
    for (QAction *item : Menu.actions()) {
        if (QMenu *sub = item->menu()) {
            MainActionImages_MenuItems(*sub);
            continue;
        }
        for (const auto &m : MainActionImagesTable::MainMenuItemImages)
            if (item->text() == QString::fromUtf8(m.Name))
                SetMenueImage(*item, m.Image);
    }
}

} // namespace

void TFrmMain::AssignActionImages()
{
    for (const auto &m : MainActionImagesTable::MainActionImages)
        if (QAction *action = Action(QString::fromUtf8(m.Name)))
            SetMenueImage(*action, m.Image);
    for (QAction *top : menuBar()->actions())
        if (QMenu *menu = top->menu())
            MainActionImages_MenuItems(*menu);
}
