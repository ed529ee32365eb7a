#pragma once

// The message dialogs of the main window: one per message, with its title, kind, buttons, check
// box and fixed lines ("%s" and "%d" filled by the caller through ExecuteParams).

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

class QWidget;
class TExtDialog;

enum TMainDialog : uint8_t {
    mdAenderungenSpeichern,
    mdSchwererFehler,
    mdDruckerFehler,
    mdDruckerHinweis,
    mdFalscheVersion,
    mdFehlerLayoutDatei,
    mdKeinDrucker,
    mdBestaetigungSpeichern,
    mdBestaetigungTrennen,
    mdFehlerBlaetter,
    mdFehlerDatenquelle,
    mdKlonenFeld,
    mdKlonenGruppe,
    mdWichtigerHinweis,
    mdGleichesVerzeichnis,
    mdVerzeichnisVerschoben,
    mdGrafikErsetzen,
    mdBildErsetzen,
    mdFuellungErsetzen,
    mdKeineGrafikSchriften,
    mdBilderEinfuegen,
    mdMehrereBilder,
    mdDruckerInformation,
    mdKeineDatenquelle,
};
constexpr int32_t MainDialogCount = mdKeineDatenquelle + 1;

// A new dialog for Which, a component of Owner.
std::unique_ptr<TExtDialog> CreateMainDialog(TMainDialog Which, QWidget *Owner = nullptr);
