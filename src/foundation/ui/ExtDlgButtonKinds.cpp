#include "ExtDlgButtonKinds.h"

#include <array>

namespace {

// Captions of the kinds bkCustom .. bkSelectAll; an empty caption leaves the button bare.
const std::array<const char16_t *, ImgButtonKindCount> &Captions()
{
    static const std::array<const char16_t *, ImgButtonKindCount> captions = {
        u"", u"OK", u"Abbrechen", u"Hilfe", u"Ja", u"Nein", u"Schließen", u"Abbrechen",
        u"Wiederholen", u"Ignorieren", u"Alle", u"Zurück", u"Beenden", u"Entfernen", u"Löschen",
        u"Neu", u"Bearbeiten", u"Infos", u"Hilfe", u"Farbe", u"Infos", u"", u"", u"", u"", u"", u"",
        u"Drucken", u"Drucker auswählen", u"Drucker einrichten", u"Druck starten", u"Optionen",
        u"Schrift auswählen", u"", u"", u"Neu", u"Öffnen... ", u"Speichern", u"Speichern unter...",
        u"Rückgängig", u"Ausschneiden", u"Kopieren", u"Einfügen", u"", u"", u"Löschen",
        u"Wiederholen", u"Aktualisieren", u"Sortieren", u"Neuen Ordner", u"Ordner auswählen",
        u"Hilfe-Inhalt", u"Optionen", u"Optionen", u"Zurück", u"Bild", u"Bild hizufügen",
        u"Bild entfernen", u"Bild bearbeiten", u"Scanner", u"", u"", u"", u"", u"Hineinzoomen",
        u"Herauszoomen", u"", u"", u"Aktualisieren", u"Aktualisieren", u"Ersetzen", u"",
        u"Download", u"Download", u"Zustimmen", u"Ablehnen", u"Werkzeuge", u"Ausführen", u"Weiter",
        u"Weiter", u"Weiter", u"Einstellungen", u"Piktogramm", u"Piktogramm hizufügen",
        u"Piktogramm entfernen", u"Piktogramm bearbeiten", u"Piktogramm laden", u"Alles auswählen"};
    return captions;
}

} // namespace

QString ImgButtonKindCaption(TImgButtonKind Kind)
{
    if (Kind >= ImgButtonKindCount)
        return {};
    return QString::fromUtf16(Captions()[Kind]);
}

int32_t ImgButtonKindResult(TImgButtonKind Kind)
{
    static constexpr std::array<int32_t, 19> first = {
        mrNone, mrOk, mrCancel, mrHelp, mrYes, mrNo, mrClose, mrAbort, mrRetry, mrIgnore,
        mrAll, 15, 16, 17, 17, 18, 19, 20, mrHelp};
    if (Kind < first.size())
        return first[Kind];
    if (Kind >= ImgButtonKindCount)
        return mrNone;
    return int32_t(Kind) + 2;
}
