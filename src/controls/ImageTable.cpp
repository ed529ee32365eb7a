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
};

constexpr std::array<int, ImageListKindCount> CellSizes{22, 16, 22, 20, 22, 22};
constexpr std::array<const char *, ImageListKindCount> ListNames{"ILMenue22", "ILImages16", "ILSchatten22",
                                                                 "ILButtons", "ILTabImages22", "ILFuellungen"};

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
