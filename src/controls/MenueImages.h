#pragma once

#include <cstdint>

// Indexes into the 22-pixel menu list that the windows choose themselves; the fixed ones (field
// kinds, layers, data records, text tools) are written where they are used.
namespace MenueImg {
inline constexpr int32_t Bild = 2;
inline constexpr int32_t Flaeche = 4;
inline constexpr int32_t Form = 5;
inline constexpr int32_t Grafik = 6;
inline constexpr int32_t GrafikText = 7;
inline constexpr int32_t Linie = 10;
inline constexpr int32_t MengenText = 11;
inline constexpr int32_t Objekt = 13;
inline constexpr int32_t Rahmen = 14;
inline constexpr int32_t Shape = 16;
inline constexpr int32_t QRCode = 18;
inline constexpr int32_t Text = 20;
inline constexpr int32_t MehrereFelder = 82;
inline constexpr int32_t VarText = 295;

inline constexpr int32_t DQBearbeiten = 85;
inline constexpr int32_t DQEditModus = 91;
inline constexpr int32_t DQFirst = 92;
inline constexpr int32_t DQPrev = 93;
inline constexpr int32_t DQNext = 94;
inline constexpr int32_t DQLast = 95;
inline constexpr int32_t Schrift = 166;
inline constexpr int32_t SchriftNormal = 168;
inline constexpr int32_t Sonderzeichen = 162;
inline constexpr int32_t Symbol = 163;
inline constexpr int32_t Fett = 157;
inline constexpr int32_t Kursiv = 158;
inline constexpr int32_t BereichSchrift = 31;
inline constexpr int32_t Trennstelle = 169;
inline constexpr int32_t PunktNeu = 170;
inline constexpr int32_t PunktLoeschen = 171;

inline constexpr int32_t DateiNeu = 100;
inline constexpr int32_t Vorlagen = 101;
inline constexpr int32_t Oeffnen = 102;
inline constexpr int32_t Speichern = 103;
inline constexpr int32_t SpeichernUnter = 104;
inline constexpr int32_t Drucken = 105;
inline constexpr int32_t DruckerEinrichten = 106;
inline constexpr int32_t Beenden = 107;
inline constexpr int32_t Undo = 108;
inline constexpr int32_t Redo = 109;
inline constexpr int32_t Ausschneiden = 110;
inline constexpr int32_t Kopieren = 111;
inline constexpr int32_t Einfuegen = 112;
inline constexpr int32_t Loeschen = 113;
inline constexpr int32_t Duplizieren = 114;
inline constexpr int32_t Klonen = 115;
inline constexpr int32_t TextPfad = 116;
inline constexpr int32_t TextRechteck = 117;
inline constexpr int32_t BildEinfuegen = 118;
inline constexpr int32_t Blatt = 120;
inline constexpr int32_t Vorderseite = 121;
inline constexpr int32_t Rueckseite = 122;
inline constexpr int32_t Vorschau = 123;
inline constexpr int32_t Entwurf = 124;
inline constexpr int32_t Lineal = 125;
inline constexpr int32_t MarkDruckbereich = 126;
inline constexpr int32_t Anschnitte = 127;
inline constexpr int32_t MarkInnen = 128;
inline constexpr int32_t FalzLinie = 129;
inline constexpr int32_t SchnittmarkenInnen = 130;
inline constexpr int32_t SchnittmarkenAussen = 131;
inline constexpr int32_t SchnittLinien = 132;
inline constexpr int32_t Gitter = 133;
inline constexpr int32_t FangLinien = 134;
inline constexpr int32_t ZumObjekt = 135;
inline constexpr int32_t ZoomOptimal = 136;
inline constexpr int32_t Aktualisieren = 137;
inline constexpr int32_t Zehntel = 138;
inline constexpr int32_t Hundertstel = 139;
inline constexpr int32_t Auswahl = 140;
inline constexpr int32_t Eigenschaften = 141;
inline constexpr int32_t Gruppieren = 150;
inline constexpr int32_t NachVorne = 151;
inline constexpr int32_t NachHinten = 152;
inline constexpr int32_t FangLinienBearbeiten = 153;
inline constexpr int32_t Einrasten = 154;
inline constexpr int32_t DQNeu = 155;
inline constexpr int32_t DQVorhanden = 156;
inline constexpr int32_t DQTrennen = 159;
inline constexpr int32_t HilfeInhalt = 161;
inline constexpr int32_t Info = 164;
inline constexpr int32_t DirekteHilfe = 165;
inline constexpr int32_t Linksbuendig = 172;
inline constexpr int32_t HorizontalZentriert = 173;
inline constexpr int32_t Rechtsbuendig = 174;
inline constexpr int32_t NachOben = 175;
inline constexpr int32_t VertikalZentriert = 176;
inline constexpr int32_t NachUnten = 177;
inline constexpr int32_t GleicherHAbstand = 178;
inline constexpr int32_t GleicherVAbstand = 179;
inline constexpr int32_t HorizontalImBereich = 180;
inline constexpr int32_t VertikalImBereich = 181;
inline constexpr int32_t AutoBreite = 182;
inline constexpr int32_t AutoHoehe = 183;
inline constexpr int32_t GleicheBreite = 184;
inline constexpr int32_t GleicheHoehe = 185;
inline constexpr int32_t ZoomGroesser = 186;
inline constexpr int32_t ZoomKleiner = 187;
inline constexpr int32_t Zoom100 = 188;

// Field dialogs' pages and property sections.
inline constexpr int32_t RahmenFuellung = 190;
inline constexpr int32_t Schatten = 191;
inline constexpr int32_t LageGroesse = 192;
inline constexpr int32_t Einrastpunkt = 193;
inline constexpr int32_t TextFormatierung = 194;
inline constexpr int32_t SchriftEffekte = 196;
inline constexpr int32_t TanzendeZeichen = 197;
inline constexpr int32_t VCard = 198;
inline constexpr int32_t TextUndSchrift = 200;
inline constexpr int32_t BildAusrichtung = 201;
inline constexpr int32_t InnereFuellung = 202;
} // namespace MenueImg
