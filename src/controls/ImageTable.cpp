#include "ImageTable.h"

#include "MenueImages.h"

#include <algorithm>
#include <array>

// Named, not anonymous: the folder is compiled as one unit and these short names must not leak.
namespace ImageTableRows {

constexpr auto M = TImageListKind::ILMenue22;
constexpr auto I16 = TImageListKind::ILImages16;
constexpr auto S = TImageListKind::ILSchatten22;
constexpr auto B = TImageListKind::ILButtons;
constexpr auto T = TImageListKind::ILTabImages22;
constexpr auto F = TImageListKind::ILFuellungen;
constexpr auto S16 = TImageListKind::StdImages16;
constexpr auto S22 = TImageListKind::StdImages22;
constexpr auto S32 = TImageListKind::StdImages32;

const std::vector<TImageTableRow> Rows{
    // Field kinds, 22 pixels (the panel header, the new-object commands, the dialogs' first pages).
    {M, MenueImg::Bild, "own:field-picture"},           // picture field
    {M, 3, "emblems/emblem-warning"},                   // hazard label field (no class here)
    {M, MenueImg::Flaeche, "own:field-area"},           // area
    {M, MenueImg::Form, "own:field-form"},              // form
    {M, MenueImg::Grafik, "own:field-graphic"},         // graphic (metafile)
    {M, MenueImg::GrafikText, "own:field-graphictext"}, // graphic text
    {M, 8, "actions/view-calendar-month"},              // calendar pictures field (no class here)
    {M, 9, "actions/view-calendar"},                    // calendar field (no class here)
    {M, MenueImg::Linie, "own:field-line"},             // line
    {M, MenueImg::MengenText, "own:field-multitext"},   // multi-column text
    {M, 12, "own:field-notes"},                         // notes field
    {M, MenueImg::Objekt, "own:field-ole"},             // embedded (OLE) object
    {M, MenueImg::Rahmen, "own:field-frame"},           // frame field
    {M, 15, "actions/view-list-details"},               // collection field (no class here)
    {M, MenueImg::Shape, "own:field-shape"},            // shape
    {M, 17, "actions/view-barcode"},                    // bar code field (no class here)
    {M, MenueImg::QRCode, "own:field-qrcode"},          // QR code
    {M, 19, "actions/table"},                           // table field (no class here)
    {M, MenueImg::Text, "own:field-text"},              // text
    {M, 21, "actions/view-calendar-day"},               // door calendar field (no class here)
    {M, MenueImg::MehrereFelder, "own:field-group"},    // group, or several fields selected
    {M, MenueImg::VarText, "own:field-vartext"},        // text with variables
    // Layer panels and the object overview's order commands.
    {M, 22, "actions/go-up"},           // one layer up (also week field, no class here)
    {M, 23, "actions/go-down"},         // one layer down
    {M, 45, "actions/go-top"},          // layer to the top
    {M, 46, "actions/go-bottom"},       // layer to the bottom
    {M, 142, "actions/document-print"}, // layer printable
    {M, 143, "own:print-off"},          // layer not printable
    {M, 144, "actions/view-visible"},   // layer visible
    {M, 145, "actions/view-hidden"},    // layer hidden
    {M, 146, "actions/edit-rename"},    // rename layer
    {M, 147, "actions/edit-copy"},      // duplicate layer
    {M, 148, "actions/list-add"},       // new layer
    {M, 149, "actions/edit-delete"},    // delete layer
    // Data-source records.
    {M, MenueImg::DQBearbeiten, "own:record-edit"},   // edit the records
    {M, MenueImg::DQEditModus, "own:record-preview"}, // show the record's data in the layout
    {M, MenueImg::DQFirst, "own:record-first"},       // first record
    {M, MenueImg::DQPrev, "own:record-prev"},         // previous record
    {M, MenueImg::DQNext, "own:record-next"},         // next record
    {M, MenueImg::DQLast, "own:record-last"},         // last record
    {M, MenueImg::DQNeu, "own:record-new"},           // new data source
    {M, MenueImg::DQVorhanden, "own:record-open"},    // open a data source
    {M, MenueImg::DQTrennen, "own:record-detach"},    // detach the data source
    // Picture-font manager.
    {M, 96, "actions/document-edit"}, // edit picture font
    {M, 97, "actions/edit-delete"},   // delete picture font
    {M, 98, "actions/list-add"},      // add picture font
    // Text tools.
    {M, MenueImg::BereichSchrift, "own:area-font"},                  // back to the card area's font
    {M, MenueImg::Fett, "actions/format-text-bold"},                 // bold
    {M, MenueImg::Kursiv, "actions/format-text-italic"},             // italic
    {M, MenueImg::Sonderzeichen, "actions/character-set"},           // special character
    {M, MenueImg::Symbol, "own:symbol"},                             // symbol character
    {M, MenueImg::Schrift, "preferences/preferences-desktop-font"},  // font dialog
    {M, MenueImg::SchriftNormal, "actions/draw-text"},               // regular face
    {M, MenueImg::Trennstelle, "actions/insert-horizontal-rule"},    // conditional hyphen
    {M, MenueImg::PunktNeu, "actions/node-add"},                     // add a control point
    {M, MenueImg::PunktLoeschen, "actions/node-delete"},             // delete a control point
    {M, MenueImg::Unterstrichen, "actions/format-text-underline"},   // underlined
    {M, MenueImg::SchriftFarbe, "actions/format-text-color"},        // text colour
    {M, MenueImg::Hervorheben, "actions/draw-highlight"},            // highlight colour
    {M, MenueImg::Links, "actions/format-justify-left"},             // left aligned paragraph
    {M, MenueImg::Zentriert, "actions/format-justify-center"},       // centred paragraph
    {M, MenueImg::Rechts, "actions/format-justify-right"},           // right aligned paragraph
    {M, MenueImg::Block, "actions/format-justify-fill"},             // justified paragraph
    {M, MenueImg::Aufzaehlung, "actions/format-list-unordered"},     // bullets
    {M, MenueImg::Nummerierung, "actions/format-list-ordered"},      // numbering
    {M, MenueImg::Standardformat, "actions/edit-clear-all"},         // back to the standard formatting
    {M, MenueImg::Grossbuchstaben, "actions/format-text-uppercase"}, // capitals
    {M, MenueImg::Kapitaelchen, "actions/format-text-capitalize"},   // small capitals
    // Struck out: the hidden style button of the text field frame.
    {M, MenueImg::Durchgestrichen, "actions/format-text-strikethrough"},
    // Main window: file and edit.
    {M, MenueImg::DateiNeu, "actions/document-new"},               // new layout
    {M, MenueImg::Vorlagen, "actions/document-new-from-template"}, // choose a template
    {M, MenueImg::Oeffnen, "actions/document-open"},               // open
    {M, MenueImg::Speichern, "actions/document-save"},             // save
    {M, MenueImg::SpeichernUnter, "actions/document-save-as"},     // save as
    {M, MenueImg::Drucken, "actions/document-print"},              // print
    {M, MenueImg::DruckerEinrichten, "devices/printer"},           // printer setup
    {M, MenueImg::Beenden, "actions/application-exit"},            // quit
    {M, MenueImg::Undo, "actions/edit-undo"},                      // undo
    {M, MenueImg::Redo, "actions/edit-redo"},                      // redo
    {M, MenueImg::Ausschneiden, "actions/edit-cut"},               // cut
    {M, MenueImg::Kopieren, "actions/edit-copy"},                  // copy
    {M, MenueImg::Einfuegen, "actions/edit-paste"},                // paste
    {M, MenueImg::Loeschen, "actions/edit-delete"},                // delete
    {M, MenueImg::Duplizieren, "own:duplicate"},                   // duplicate
    {M, MenueImg::Klonen, "own:clone"},                            // clone in a row
    {M, MenueImg::TextPfad, "own:text-path"},                      // edit the text path
    {M, MenueImg::TextRechteck, "own:text-rect"},                  // edit the text rectangle
    {M, MenueImg::BildEinfuegen, "actions/insert-image"},          // picture from the clipboard; logo
    // Main window: cards and views.
    {M, MenueImg::Blatt, "own:sheet"},                          // the sheet
    {M, MenueImg::Vorderseite, "own:card-front"},               // single card, front side
    {M, MenueImg::Rueckseite, "own:card-back"},                 // back side
    {M, MenueImg::KlappkarteAussen, "own:card-outside"},        // folded card, outside
    {M, MenueImg::KlappkarteInnen, "own:card-inside"},          // folded card, inside
    {M, MenueImg::Vorschau, "actions/view-preview"},            // preview view
    {M, MenueImg::Entwurf, "actions/draw-rectangle"},           // draft view
    {M, MenueImg::Lineal, "actions/measure"},                   // rulers
    {M, MenueImg::MarkDruckbereich, "own:marks-unprintable"},   // unprintable margin
    {M, MenueImg::Anschnitte, "own:marks-bleed"},               // bleeds
    {M, MenueImg::MarkInnen, "own:marks-inner"},                // inner marks
    {M, MenueImg::FalzLinie, "own:fold-line"},                  // fold line
    {M, MenueImg::SchnittmarkenInnen, "own:cut-marks-inner"},   // inner cut marks
    {M, MenueImg::SchnittmarkenAussen, "own:cut-marks-outer"},  // outer cut marks
    {M, MenueImg::SchnittLinien, "own:cut-lines"},              // cut lines
    {M, MenueImg::Gitter, "actions/view-grid"},                 // grid
    {M, MenueImg::FangLinien, "own:guide-lines"},               // guide lines
    {M, MenueImg::FangLinienBearbeiten, "actions/edit-guides"}, // edit guide lines
    {M, MenueImg::Einrasten, "own:snap-point"},                 // snap; the snap-point page
    {M, MenueImg::ZumObjekt, "actions/zoom-select"},            // scroll to the current object
    {M, MenueImg::ZoomOptimal, "actions/zoom-fit-best"},        // best zoom
    {M, MenueImg::ZoomGroesser, "actions/zoom-in"},             // larger zoom
    {M, MenueImg::ZoomKleiner, "actions/zoom-out"},             // smaller zoom
    {M, MenueImg::Zoom100, "actions/zoom-original"},            // 100 %
    {M, MenueImg::Aktualisieren, "actions/view-refresh"},       // repaint
    {M, MenueImg::Zehntel, "own:tenths"},                       // tenths of a millimetre
    {M, MenueImg::Hundertstel, "own:hundredths"},               // hundredths of a millimetre
    // Main window: objects, arranging and alignment.
    {M, MenueImg::Auswahl, "actions/tool-pointer"},                         // selection mode
    {M, MenueImg::Eigenschaften, "actions/document-properties"},            // properties
    {M, MenueImg::Gruppieren, "actions/object-group"},                      // group
    {M, MenueImg::NachVorne, "actions/object-order-front"},                 // to the front
    {M, MenueImg::NachHinten, "actions/object-order-back"},                 // to the back
    {M, MenueImg::Linksbuendig, "actions/align-horizontal-left"},           // align left
    {M, MenueImg::HorizontalZentriert, "actions/align-horizontal-center"},  // centre horizontally
    {M, MenueImg::Rechtsbuendig, "actions/align-horizontal-right"},         // align right
    {M, MenueImg::NachOben, "actions/align-vertical-top"},                  // align top
    {M, MenueImg::VertikalZentriert, "actions/align-vertical-center"},      // centre vertically
    {M, MenueImg::NachUnten, "actions/align-vertical-bottom"},              // align bottom
    {M, MenueImg::GleicherHAbstand, "actions/distribute-horizontal-equal"}, // equal horizontal gaps
    {M, MenueImg::GleicherVAbstand, "actions/distribute-vertical-equal"},   // equal vertical gaps
    {M, MenueImg::HorizontalImBereich,
     "actions/distribute-horizontal-center"}, // centred in the card, horizontally
    {M, MenueImg::VertikalImBereich, "actions/distribute-vertical-center"}, // centred in the card, vertically
    {M, MenueImg::AutoBreite, "actions/zoom-fit-width"},                    // automatic width
    {M, MenueImg::AutoHoehe, "actions/zoom-fit-height"},                    // automatic height
    {M, MenueImg::GleicheBreite, "actions/distribute-horizontal"},          // same width
    {M, MenueImg::GleicheHoehe, "actions/distribute-vertical"},             // same height
    // Main window: help.
    {M, MenueImg::HilfeInhalt, "actions/help-contents"},   // help contents
    {M, MenueImg::Info, "actions/help-about"},             // about the program
    {M, MenueImg::DirekteHilfe, "actions/help-whatsthis"}, // direct help
    // Pages of the field dialogs and sections of the property panel.
    {M, MenueImg::RahmenFuellung, "own:frame-fill"},                   // border and fill
    {M, MenueImg::Schatten, "own:shadow-down-right"},                  // field shadow
    {M, MenueImg::LageGroesse, "own:page-position"},                   // position and size
    {M, MenueImg::Einrastpunkt, "own:snap-point"},                     // snap point
    {M, MenueImg::TextFormatierung, "actions/format-justify-left"},    // text formatting
    {M, MenueImg::SchriftEffekte, "own:text-effects"},                 // text effects
    {M, MenueImg::TanzendeZeichen, "own:text-dancing"},                // dancing characters
    {M, MenueImg::VCard, "actions/contact-new"},                       // vCard data
    {M, MenueImg::TextUndSchrift, "actions/draw-text"},                // text and font
    {M, MenueImg::BildAusrichtung, "actions/align-horizontal-center"}, // picture alignment
    {M, MenueImg::InnereFuellung, "own:field-area"},                   // inner fill of a frame field

    // Lists and trees, 16 pixels: field kinds and card areas.
    {I16, 0, "actions/checkmark"},           // selected field
    {I16, 1, "own:field-picture"},           // picture
    {I16, 2, "emblems/emblem-warning"},      // hazard label field (no class here)
    {I16, 3, "own:field-area"},              // area
    {I16, 4, "own:field-form"},              // form
    {I16, 5, "own:field-graphic"},           // graphic
    {I16, 6, "own:field-graphictext"},       // graphic text
    {I16, 7, "actions/view-calendar-month"}, // calendar pictures field (no class here)
    {I16, 8, "actions/view-calendar"},       // calendar field (no class here)
    {I16, 9, "own:field-line"},              // line
    {I16, 10, "own:field-multitext"},        // multi-column text
    {I16, 11, "own:field-notes"},            // notes
    {I16, 12, "own:field-ole"},              // embedded object
    {I16, 13, "own:field-frame"},            // frame field
    {I16, 14, "actions/view-list-details"},  // collection field (no class here)
    {I16, 15, "own:field-shape"},            // shape
    {I16, 16, "actions/view-barcode"},       // bar code field (no class here)
    {I16, 17, "own:field-qrcode"},           // QR code
    {I16, 18, "actions/table"},              // table field (no class here)
    {I16, 19, "own:field-text"},             // text
    {I16, 20, "actions/view-calendar-day"},  // door calendar field (no class here)
    {I16, 22, "actions/view-calendar-week"}, // week calendar field (no class here)
    {I16, 23, "own:field-group"},            // group
    {I16, 34, "own:card-front"},             // business card, front
    {I16, 35, "own:card-back"},              // business card, back or inside
    {I16, 36, "own:field-vartext"},          // text with variables

    // Shadow directions.
    {S, 0, "own:shadow-down-left"},  // shadow down and left
    {S, 1, "own:shadow-up-right"},   // shadow up and right
    {S, 2, "own:shadow-up-left"},    // shadow up and left
    {S, 3, "own:shadow-down-right"}, // shadow down and right

    // Larger buttons.
    {B, 84, "actions/document-properties"}, // picture information

    // Object overview tabs.
    {T, 0, "actions/view-list-tree"}, // object overview
    {T, 1, "own:layers"},             // layers

    // The fill dialog: tile pages, then the pattern pages at PatternPageImageBase plus the pattern kind.
    {F, 7, "own:tile-rectangles"},   // tiles of rectangles
    {F, 10, "own:tile-octagons"},    // tiles of octagons
    {F, 11, "own:tile-herringbone"}, // herringbone bond
    {F, 12, "own:tile-parquet"},     // parquet bond
    {F, 13, "own:tile-diamonds"},    // tiles of diamonds
    {F, 14, "own:tile-hexagons"},    // tiles of hexagons
    {F, 20, "own:pattern-none"},     // no pattern
    {F, 21, "own:pattern-flowers"},  // flowers
    {F, 22, "own:pattern-stars"},    // polygons and stars
    {F, 23, "own:pattern-circles"},  // circles
    {F, 24, "own:pattern-rays"},     // rays
    {F, 25, "own:pattern-stripes"},  // stripes
    {F, 26, "own:pattern-threads"},  // threads
    {F, 27, "own:tile-rectangles"},  // tiles
    {F, 28, "own:pattern-vichy"},    // gingham
    {F, 29, "own:pattern-tartan"},   // tartan
    {F, 30, "own:pattern-confetti"}, // confetti
    {F, 31, "own:pattern-squares"},  // squares
    {F, 32, "own:pattern-shapes"},   // shapes
    {F, 33, "own:pattern-diamonds"}, // diamonds
    {F, 34, "own:pattern-xmasstar"}, // Christmas stars
    {F, 35, "own:pattern-bitmaps"},  // bitmaps (textures)

    // Stock button pictures: picture k - 1 for the button kind k, at 22 and 32 pixels (PNGs drawn by
    // resources/tools/MakeImages.cpp).
    {S22, 0, "png:StdImages22/00"},
    {S32, 0, "png:StdImages32/00"}, // bkOK: "OK"
    {S22, 1, "png:StdImages22/01"},
    {S32, 1, "png:StdImages32/01"}, // bkCancel: "Abbrechen"
    {S22, 2, "png:StdImages22/02"},
    {S32, 2, "png:StdImages32/02"}, // bkHelp: "Hilfe"
    {S22, 3, "png:StdImages22/03"},
    {S32, 3, "png:StdImages32/03"}, // bkYes: "Ja"
    {S22, 4, "png:StdImages22/04"},
    {S32, 4, "png:StdImages32/04"}, // bkNo: "Nein"
    {S22, 5, "png:StdImages22/05"},
    {S32, 5, "png:StdImages32/05"}, // bkClose: "Schließen"
    {S22, 6, "png:StdImages22/06"},
    {S32, 6, "png:StdImages32/06"}, // bkAbort: "Abbrechen"
    {S22, 7, "png:StdImages22/07"},
    {S32, 7, "png:StdImages32/07"}, // bkRetry: "Wiederholen"
    {S22, 8, "png:StdImages22/08"},
    {S32, 8, "png:StdImages32/08"}, // bkIgnore: "Ignorieren"
    {S22, 9, "png:StdImages22/09"},
    {S32, 9, "png:StdImages32/09"}, // bkAll: "Alle"
    {S22, 10, "png:StdImages22/10"},
    {S32, 10, "png:StdImages32/10"}, // bkBack: "Zurück"
    {S22, 11, "png:StdImages22/11"},
    {S32, 11, "png:StdImages32/11"}, // bkExit: "Beenden"
    {S22, 12, "png:StdImages22/12"},
    {S32, 12, "png:StdImages32/12"}, // bkDelete: "Entfernen"
    {S22, 13, "png:StdImages22/13"},
    {S32, 13, "png:StdImages32/13"}, // bkErase: "Löschen"
    {S22, 14, "png:StdImages22/14"},
    {S32, 14, "png:StdImages32/14"}, // bkNew: "Neu"
    {S22, 15, "png:StdImages22/15"},
    {S32, 15, "png:StdImages32/15"}, // bkEdit: "Bearbeiten"
    {S22, 16, "png:StdImages22/16"},
    {S32, 16, "png:StdImages32/16"}, // bkInfo: "Infos"
    {S22, 17, "png:StdImages22/17"},
    {S32, 17, "png:StdImages32/17"}, // bkHelpNew: "Hilfe"
    {S22, 18, "png:StdImages22/18"},
    {S32, 18, "png:StdImages32/18"}, // bkColor: "Farbe"
    {S22, 19, "png:StdImages22/19"},
    {S32, 19, "png:StdImages32/19"}, // bkQuestion: "Infos"
    {S22, 20, "png:StdImages22/20"},
    {S32, 20, "png:StdImages32/20"}, // bkChkMarkGreen: check mark green
    {S22, 21, "png:StdImages22/21"},
    {S32, 21, "png:StdImages32/21"}, // bkChkMarkYellow: check mark yellow
    {S22, 22, "png:StdImages22/22"},
    {S32, 22, "png:StdImages32/22"}, // bkArrowUp: arrow up
    {S22, 23, "png:StdImages22/23"},
    {S32, 23, "png:StdImages32/23"}, // bkArrowDown: arrow down
    {S22, 24, "png:StdImages22/24"},
    {S32, 24, "png:StdImages32/24"}, // bkArrowLeft: arrow left
    {S22, 25, "png:StdImages22/25"},
    {S32, 25, "png:StdImages32/25"}, // bkArrowRight: arrow right
    {S22, 26, "png:StdImages22/26"},
    {S32, 26, "png:StdImages32/26"}, // bkPrinter: "Drucken"
    {S22, 27, "png:StdImages22/27"},
    {S32, 27, "png:StdImages32/27"}, // bkPrntChoise: "Drucker auswählen"
    {S22, 28, "png:StdImages22/28"},
    {S32, 28, "png:StdImages32/28"}, // bkPrntProp: "Drucker einrichten"
    {S22, 29, "png:StdImages22/29"},
    {S32, 29, "png:StdImages32/29"}, // bkStartPrint: "Druck starten"
    {S22, 30, "png:StdImages22/30"},
    {S32, 30, "png:StdImages32/30"}, // bkOptions: "Optionen"
    {S22, 31, "png:StdImages22/31"},
    {S32, 31, "png:StdImages32/31"}, // bkFont: "Schrift auswählen"
    {S22, 32, "png:StdImages22/32"},
    {S32, 32, "png:StdImages32/32"}, // bkArrowTop: arrow top
    {S22, 33, "png:StdImages22/33"},
    {S32, 33, "png:StdImages32/33"}, // bkArrowBottom: arrow bottom
    {S22, 34, "png:StdImages22/34"},
    {S32, 34, "png:StdImages32/34"}, // bkFileNew: "Neu"
    {S22, 35, "png:StdImages22/35"},
    {S32, 35, "png:StdImages32/35"}, // bkFileOpen: "Öffnen..."
    {S22, 36, "png:StdImages22/36"},
    {S32, 36, "png:StdImages32/36"}, // bkFileSave: "Speichern"
    {S22, 37, "png:StdImages22/37"},
    {S32, 37, "png:StdImages32/37"}, // bkFileAs: "Speichern unter..."
    {S22, 38, "png:StdImages22/38"},
    {S32, 38, "png:StdImages32/38"}, // bkUndo: "Rückgängig"
    {S22, 39, "png:StdImages22/39"},
    {S32, 39, "png:StdImages32/39"}, // bkCut: "Ausschneiden"
    {S22, 40, "png:StdImages22/40"},
    {S32, 40, "png:StdImages32/40"}, // bkCopy: "Kopieren"
    {S22, 41, "png:StdImages22/41"},
    {S32, 41, "png:StdImages32/41"}, // bkPaste: "Einfügen"
    {S22, 42, "png:StdImages22/42"},
    {S32, 42, "png:StdImages32/42"}, // bkArrowStart: arrow start
    {S22, 43, "png:StdImages22/43"},
    {S32, 43, "png:StdImages32/43"}, // bkArrowEnd: arrow end
    {S22, 44, "png:StdImages22/44"},
    {S32, 44, "png:StdImages32/44"}, // bkEditDelete: "Löschen"
    {S22, 45, "png:StdImages22/45"},
    {S32, 45, "png:StdImages32/45"}, // bkRedo: "Wiederholen"
    {S22, 46, "png:StdImages22/46"},
    {S32, 46, "png:StdImages32/46"}, // bkRefresh: "Aktualisieren"
    {S22, 47, "png:StdImages22/47"},
    {S32, 47, "png:StdImages32/47"}, // bkAlphaSort: "Sortieren"
    {S22, 48, "png:StdImages22/48"},
    {S32, 48, "png:StdImages32/48"}, // bkFolderNew: "Neuen Ordner"
    {S22, 49, "png:StdImages22/49"},
    {S32, 49, "png:StdImages32/49"}, // bkFolderFind: "Ordner auswählen"
    {S22, 50, "png:StdImages22/50"},
    {S32, 50, "png:StdImages32/50"}, // bkHelpContext: "Hilfe-Inhalt"
    {S22, 51, "png:StdImages22/51"},
    {S32, 51, "png:StdImages32/51"}, // bkOptions2: "Optionen"
    {S22, 52, "png:StdImages22/52"},
    {S32, 52, "png:StdImages32/52"}, // bkOptions3: "Optionen"
    {S22, 53, "png:StdImages22/53"},
    {S32, 53, "png:StdImages32/53"}, // bkGoBack: "Zurück"
    {S22, 54, "png:StdImages22/54"},
    {S32, 54, "png:StdImages32/54"}, // bkImage: "Bild"
    {S22, 55, "png:StdImages22/55"},
    {S32, 55, "png:StdImages32/55"}, // bkImageAdd: "Bild hizufügen"
    {S22, 56, "png:StdImages22/56"},
    {S32, 56, "png:StdImages32/56"}, // bkImageDel: "Bild entfernen"
    {S22, 57, "png:StdImages22/57"},
    {S32, 57, "png:StdImages32/57"}, // bkImageEdit: "Bild bearbeiten"
    {S22, 58, "png:StdImages22/58"},
    {S32, 58, "png:StdImages32/58"}, // bkScanner: "Scanner"
    {S22, 59, "png:StdImages22/59"},
    {S32, 59, "png:StdImages32/59"}, // bkDblArrowLeft: double arrow left
    {S22, 60, "png:StdImages22/60"},
    {S32, 60, "png:StdImages32/60"}, // bkDblArrowRight: double arrow right
    {S22, 61, "png:StdImages22/61"},
    {S32, 61, "png:StdImages32/61"}, // bkDblArrowUp: double arrow up
    {S22, 62, "png:StdImages22/62"},
    {S32, 62, "png:StdImages32/62"}, // bkDblArrowDown: double arrow down
    {S22, 63, "png:StdImages22/63"},
    {S32, 63, "png:StdImages32/63"}, // bkZoomIn: "Hineinzoomen"
    {S22, 64, "png:StdImages22/64"},
    {S32, 64, "png:StdImages32/64"}, // bkZoomOut: "Herauszoomen"
    {S22, 65, "png:StdImages22/65"},
    {S32, 65, "png:StdImages32/65"}, // bkYellowStar: yellow star
    {S22, 66, "png:StdImages22/66"},
    {S32, 66, "png:StdImages32/66"}, // bkBlueChkMark: blue check mark
    {S22, 67, "png:StdImages22/67"},
    {S32, 67, "png:StdImages32/67"}, // bkRefresh2: "Aktualisieren"
    {S22, 68, "png:StdImages22/68"},
    {S32, 68, "png:StdImages32/68"}, // bkRefresh3: "Aktualisieren"
    {S22, 69, "png:StdImages22/69"},
    {S32, 69, "png:StdImages32/69"}, // bkReplace: "Ersetzen"
    {S22, 70, "png:StdImages22/70"},
    {S32, 70, "png:StdImages32/70"}, // bkYellowRefresh: yellow refresh
    {S22, 71, "png:StdImages22/71"},
    {S32, 71, "png:StdImages32/71"}, // bkDownload1: "Download"
    {S22, 72, "png:StdImages22/72"},
    {S32, 72, "png:StdImages32/72"}, // bkDownload2: "Download"
    {S22, 73, "png:StdImages22/73"},
    {S32, 73, "png:StdImages32/73"}, // bkThumbUp: "Zustimmen"
    {S22, 74, "png:StdImages22/74"},
    {S32, 74, "png:StdImages32/74"}, // bkThumbDown: "Ablehnen"
    {S22, 75, "png:StdImages22/75"},
    {S32, 75, "png:StdImages32/75"}, // bkTools: "Werkzeuge"
    {S22, 76, "png:StdImages22/76"},
    {S32, 76, "png:StdImages32/76"}, // bkAction: "Ausführen"
    {S22, 77, "png:StdImages22/77"},
    {S32, 77, "png:StdImages32/77"}, // bkContinueGreen: "Weiter"
    {S22, 78, "png:StdImages22/78"},
    {S32, 78, "png:StdImages32/78"}, // bkContinueBlue: "Weiter"
    {S22, 79, "png:StdImages22/79"},
    {S32, 79, "png:StdImages32/79"}, // bkContinueLightBlue: "Weiter"
    {S22, 80, "png:StdImages22/80"},
    {S32, 80, "png:StdImages32/80"}, // bkTools2: "Einstellungen"
    {S22, 81, "png:StdImages22/81"},
    {S32, 81, "png:StdImages32/81"}, // bkPicture: "Piktogramm"
    {S22, 82, "png:StdImages22/82"},
    {S32, 82, "png:StdImages32/82"}, // bkPictureAdd: "Piktogramm hizufügen"
    {S22, 83, "png:StdImages22/83"},
    {S32, 83, "png:StdImages32/83"}, // bkPictureDel: "Piktogramm entfernen"
    {S22, 84, "png:StdImages22/84"},
    {S32, 84, "png:StdImages32/84"}, // bkPictureEdit: "Piktogramm bearbeiten"
    {S22, 85, "png:StdImages22/85"},
    {S32, 85, "png:StdImages32/85"}, // bkPictureLoad: "Piktogramm laden"
    {S22, 86, "png:StdImages22/86"},
    {S32, 86, "png:StdImages32/86"}, // bkSelectAll: "Alles auswählen"
    // Small stock pictures.
    {S16, 0, "png:StdImages16/00"}, // small arrow pointing right
    {S16, 1, "png:StdImages16/01"}, // small arrow pointing down
};

constexpr std::array<int, ImageListKindCount> CellSizes{22, 16, 22, 20, 22, 22, 16, 22, 32};
constexpr std::array<const char *, ImageListKindCount> ListNames{
    "ILMenue22",    "ILImages16",  "ILSchatten22", "ILButtons",  "ILTabImages22",
    "ILFuellungen", "StdImages16", "StdImages22",  "StdImages32"};

} // namespace ImageTableRows

const std::vector<TImageTableRow> &ImageTable()
{
    return ImageTableRows::Rows;
}

const TImageTableRow *FindImageRow(TImageListKind List, int32_t Index)
{
    const auto it = std::find_if(ImageTableRows::Rows.begin(), ImageTableRows::Rows.end(),
                                 [&](const TImageTableRow &R) { return R.List == List && R.Index == Index; });
    return it == ImageTableRows::Rows.end() ? nullptr : &*it;
}

int ImageListCellSize(TImageListKind List)
{
    return ImageTableRows::CellSizes[static_cast<size_t>(List)];
}

const char *ImageListName(TImageListKind List)
{
    return ImageTableRows::ListNames[static_cast<size_t>(List)];
}
