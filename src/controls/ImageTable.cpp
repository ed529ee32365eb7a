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

using namespace MenueImg;

const std::vector<TImageTableRow> Rows{
    // Field kinds, 22 pixels (the panel header, the new-object commands, the dialogs' first pages).
    {M, Bild, "own:field-picture"},              // picture field
    {M, 3, "emblems/emblem-warning"},            // hazard label field (no class here)
    {M, Flaeche, "own:field-area"},              // area
    {M, Form, "own:field-form"},                 // form
    {M, Grafik, "own:field-graphic"},            // graphic (metafile)
    {M, GrafikText, "own:field-graphictext"},    // graphic text
    {M, 8, "actions/view-calendar-month"},       // calendar pictures field (no class here)
    {M, 9, "actions/view-calendar"},             // calendar field (no class here)
    {M, Linie, "own:field-line"},                // line
    {M, MengenText, "own:field-multitext"},      // multi-column text
    {M, 12, "own:field-notes"},                  // notes field
    {M, Objekt, "own:field-ole"},                // embedded (OLE) object
    {M, Rahmen, "own:field-frame"},              // frame field
    {M, 15, "actions/view-list-details"},        // collection field (no class here)
    {M, Shape, "own:field-shape"},               // shape
    {M, 17, "actions/view-barcode"},             // bar code field (no class here)
    {M, QRCode, "own:field-qrcode"},             // QR code
    {M, 19, "actions/table"},                    // table field (no class here)
    {M, Text, "own:field-text"},                 // text
    {M, 21, "actions/view-calendar-day"},        // door calendar field (no class here)
    {M, MehrereFelder, "own:field-group"},       // group, or several fields selected
    {M, VarText, "own:field-vartext"},           // text with variables
    // Layer panels and the object overview's order commands.
    {M, 22, "actions/go-up"},                    // one layer up (also week field, no class here)
    {M, 23, "actions/go-down"},                  // one layer down
    {M, 45, "actions/go-top"},                   // layer to the top
    {M, 46, "actions/go-bottom"},                // layer to the bottom
    {M, 142, "actions/document-print"},          // layer printable
    {M, 143, "own:print-off"},                   // layer not printable
    {M, 144, "actions/view-visible"},            // layer visible
    {M, 145, "actions/view-hidden"},             // layer hidden
    {M, 146, "actions/edit-rename"},             // rename layer
    {M, 147, "actions/edit-copy"},               // duplicate layer
    {M, 148, "actions/list-add"},                // new layer
    {M, 149, "actions/edit-delete"},             // delete layer
    // Data-source records.
    {M, DQBearbeiten, "own:record-edit"},        // edit the records
    {M, DQEditModus, "own:record-preview"},      // show the record's data in the layout
    {M, DQFirst, "own:record-first"},            // first record
    {M, DQPrev, "own:record-prev"},              // previous record
    {M, DQNext, "own:record-next"},              // next record
    {M, DQLast, "own:record-last"},              // last record
    {M, DQNeu, "own:record-new"},                // new data source
    {M, DQVorhanden, "own:record-open"},         // open a data source
    {M, DQTrennen, "own:record-detach"},         // detach the data source
    // Picture-font manager.
    {M, 96, "actions/document-edit"},            // edit picture font
    {M, 97, "actions/edit-delete"},              // delete picture font
    {M, 98, "actions/list-add"},                 // add picture font
    // Text tools.
    {M, BereichSchrift, "own:area-font"},        // back to the card area's font
    {M, Fett, "actions/format-text-bold"},       // bold
    {M, Kursiv, "actions/format-text-italic"},   // italic
    {M, Sonderzeichen, "actions/character-set"}, // special character
    {M, Symbol, "own:symbol"},                   // symbol character
    {M, Schrift, "preferences/preferences-desktop-font"}, // font dialog
    {M, SchriftNormal, "actions/draw-text"},     // regular face
    {M, Trennstelle, "actions/insert-horizontal-rule"}, // conditional hyphen
    {M, PunktNeu, "actions/node-add"},           // add a control point
    {M, PunktLoeschen, "actions/node-delete"},   // delete a control point
    {M, Unterstrichen, "actions/format-text-underline"}, // underlined
    {M, SchriftFarbe, "actions/format-text-color"}, // text colour
    {M, Hervorheben, "actions/draw-highlight"},  // highlight colour
    {M, Links, "actions/format-justify-left"},   // left aligned paragraph
    {M, Zentriert, "actions/format-justify-center"}, // centred paragraph
    {M, Rechts, "actions/format-justify-right"}, // right aligned paragraph
    {M, Block, "actions/format-justify-fill"},   // justified paragraph
    {M, Aufzaehlung, "actions/format-list-unordered"}, // bullets
    {M, Nummerierung, "actions/format-list-ordered"}, // numbering
    {M, Standardformat, "actions/edit-clear-all"}, // back to the standard formatting
    {M, Grossbuchstaben, "actions/format-text-uppercase"}, // capitals
    {M, Kapitaelchen, "actions/format-text-capitalize"}, // small capitals
    // Main window: file and edit.
    {M, DateiNeu, "actions/document-new"},                  // new layout
    {M, Vorlagen, "actions/document-new-from-template"},    // choose a template
    {M, Oeffnen, "actions/document-open"},                  // open
    {M, Speichern, "actions/document-save"},                // save
    {M, SpeichernUnter, "actions/document-save-as"},        // save as
    {M, Drucken, "actions/document-print"},                 // print
    {M, DruckerEinrichten, "devices/printer"},              // printer setup
    {M, Beenden, "actions/application-exit"},               // quit
    {M, Undo, "actions/edit-undo"},                         // undo
    {M, Redo, "actions/edit-redo"},                         // redo
    {M, Ausschneiden, "actions/edit-cut"},                  // cut
    {M, Kopieren, "actions/edit-copy"},                     // copy
    {M, Einfuegen, "actions/edit-paste"},                   // paste
    {M, Loeschen, "actions/edit-delete"},                   // delete
    {M, Duplizieren, "own:duplicate"},                      // duplicate
    {M, Klonen, "own:clone"},                               // clone in a row
    {M, TextPfad, "own:text-path"},                         // edit the text path
    {M, TextRechteck, "own:text-rect"},                     // edit the text rectangle
    {M, BildEinfuegen, "actions/insert-image"},             // picture from the clipboard; logo
    // Main window: cards and views.
    {M, Blatt, "own:sheet"},                                // the sheet
    {M, Vorderseite, "own:card-front"},                     // single card, front side
    {M, Rueckseite, "own:card-back"},                       // back side
    {M, Vorschau, "actions/view-preview"},                  // preview view
    {M, Entwurf, "actions/draw-rectangle"},                 // draft view
    {M, Lineal, "actions/measure"},                         // rulers
    {M, MarkDruckbereich, "own:marks-unprintable"},         // unprintable margin
    {M, Anschnitte, "own:marks-bleed"},                     // bleeds
    {M, MarkInnen, "own:marks-inner"},                      // inner marks
    {M, FalzLinie, "own:fold-line"},                        // fold line
    {M, SchnittmarkenInnen, "own:cut-marks-inner"},         // inner cut marks
    {M, SchnittmarkenAussen, "own:cut-marks-outer"},        // outer cut marks
    {M, SchnittLinien, "own:cut-lines"},                    // cut lines
    {M, Gitter, "actions/view-grid"},                       // grid
    {M, FangLinien, "own:guide-lines"},                     // guide lines
    {M, FangLinienBearbeiten, "actions/edit-guides"},       // edit guide lines
    {M, Einrasten, "own:snap-point"},                       // snap; the snap-point page
    {M, ZumObjekt, "actions/zoom-select"},                  // scroll to the current object
    {M, ZoomOptimal, "actions/zoom-fit-best"},              // best zoom
    {M, ZoomGroesser, "actions/zoom-in"},                   // larger zoom
    {M, ZoomKleiner, "actions/zoom-out"},                   // smaller zoom
    {M, Zoom100, "actions/zoom-original"},                  // 100 %
    {M, Aktualisieren, "actions/view-refresh"},             // repaint
    {M, Zehntel, "own:tenths"},                             // tenths of a millimetre
    {M, Hundertstel, "own:hundredths"},                     // hundredths of a millimetre
    // Main window: objects, arranging and alignment.
    {M, Auswahl, "actions/tool-pointer"},                   // selection mode
    {M, Eigenschaften, "actions/document-properties"},      // properties
    {M, Gruppieren, "actions/object-group"},                // group
    {M, NachVorne, "actions/object-order-front"},           // to the front
    {M, NachHinten, "actions/object-order-back"},           // to the back
    {M, Linksbuendig, "actions/align-horizontal-left"},     // align left
    {M, HorizontalZentriert, "actions/align-horizontal-center"}, // centre horizontally
    {M, Rechtsbuendig, "actions/align-horizontal-right"},   // align right
    {M, NachOben, "actions/align-vertical-top"},            // align top
    {M, VertikalZentriert, "actions/align-vertical-center"}, // centre vertically
    {M, NachUnten, "actions/align-vertical-bottom"},        // align bottom
    {M, GleicherHAbstand, "actions/distribute-horizontal-equal"}, // equal horizontal gaps
    {M, GleicherVAbstand, "actions/distribute-vertical-equal"},   // equal vertical gaps
    {M, HorizontalImBereich, "actions/distribute-horizontal-center"}, // centred in the card, horizontally
    {M, VertikalImBereich, "actions/distribute-vertical-center"},     // centred in the card, vertically
    {M, AutoBreite, "actions/zoom-fit-width"},              // automatic width
    {M, AutoHoehe, "actions/zoom-fit-height"},              // automatic height
    {M, GleicheBreite, "actions/distribute-horizontal"},    // same width
    {M, GleicheHoehe, "actions/distribute-vertical"},       // same height
    // Main window: help.
    {M, HilfeInhalt, "actions/help-contents"},              // help contents
    {M, Info, "actions/help-about"},                        // about the program
    {M, DirekteHilfe, "actions/help-whatsthis"},            // direct help
    // Pages of the field dialogs and sections of the property panel.
    {M, RahmenFuellung, "own:frame-fill"},                  // border and fill
    {M, Schatten, "own:shadow-down-right"},                 // field shadow
    {M, LageGroesse, "own:page-position"},                  // position and size
    {M, Einrastpunkt, "own:snap-point"},                    // snap point
    {M, TextFormatierung, "actions/format-justify-left"},   // text formatting
    {M, SchriftEffekte, "own:text-effects"},                // text effects
    {M, TanzendeZeichen, "own:text-dancing"},               // dancing characters
    {M, VCard, "actions/contact-new"},                      // vCard data
    {M, TextUndSchrift, "actions/draw-text"},               // text and font
    {M, BildAusrichtung, "actions/align-horizontal-center"}, // picture alignment
    {M, InnereFuellung, "own:field-area"},                  // inner fill of a frame field

    // Lists and trees, 16 pixels: field kinds and card areas.
    {I16, 0, "actions/checkmark"},               // selected field
    {I16, 1, "own:field-picture"},               // picture
    {I16, 2, "emblems/emblem-warning"},          // hazard label field (no class here)
    {I16, 3, "own:field-area"},                  // area
    {I16, 4, "own:field-form"},                  // form
    {I16, 5, "own:field-graphic"},               // graphic
    {I16, 6, "own:field-graphictext"},           // graphic text
    {I16, 7, "actions/view-calendar-month"},     // calendar pictures field (no class here)
    {I16, 8, "actions/view-calendar"},           // calendar field (no class here)
    {I16, 9, "own:field-line"},                  // line
    {I16, 10, "own:field-multitext"},            // multi-column text
    {I16, 11, "own:field-notes"},                // notes
    {I16, 12, "own:field-ole"},                  // embedded object
    {I16, 13, "own:field-frame"},                // frame field
    {I16, 14, "actions/view-list-details"},      // collection field (no class here)
    {I16, 15, "own:field-shape"},                // shape
    {I16, 16, "actions/view-barcode"},           // bar code field (no class here)
    {I16, 17, "own:field-qrcode"},               // QR code
    {I16, 18, "actions/table"},                  // table field (no class here)
    {I16, 19, "own:field-text"},                 // text
    {I16, 20, "actions/view-calendar-day"},      // door calendar field (no class here)
    {I16, 22, "actions/view-calendar-week"},     // week calendar field (no class here)
    {I16, 23, "own:field-group"},                // group
    {I16, 34, "own:card-front"},                 // business card, front
    {I16, 35, "own:card-back"},                  // business card, back or inside
    {I16, 36, "own:field-vartext"},              // text with variables

    // Shadow directions.
    {S, 0, "own:shadow-down-left"},              // shadow down and left
    {S, 1, "own:shadow-up-right"},               // shadow up and right
    {S, 2, "own:shadow-up-left"},                // shadow up and left
    {S, 3, "own:shadow-down-right"},             // shadow down and right

    // Larger buttons.
    {B, 84, "actions/document-properties"},      // picture information

    // Object overview tabs.
    {T, 0, "actions/view-list-tree"},            // object overview
    {T, 1, "own:layers"},                        // layers
};

constexpr std::array<int, ImageListKindCount> CellSizes{22, 16, 22, 20, 22};
constexpr std::array<const char *, ImageListKindCount> ListNames{"ILMenue22", "ILImages16", "ILSchatten22",
                                                                  "ILButtons", "ILTabImages22"};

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
