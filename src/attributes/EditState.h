#pragma once

#include <QString>

// Process-wide editing state that the document model reads. The main window sets it; the
// document model only reads it (except where a unit says otherwise). Main thread only.

class TLayoutBereich;
class TLayoutSeite;
class TFeldBasis;

// True while the layout is printed or exported as a picture.
extern bool OutputMode;
// The document's unsaved-changes flag.
extern bool LayoutModified;
// The card area open for editing; nullptr while the whole sheet is shown.
extern TLayoutBereich *AktEditBereich;
// The page of AktEditBereich.
extern TLayoutSeite *AktEditSeite;
// The current field of the editor; nullptr when none.
extern TFeldBasis *AktFeld;
// The outline view chosen in the main window.
extern bool OutlineViewChosen;
// The whole sheet is shown rather than one card area.
extern bool WholeSheetShown;
// Draft view ("Entwurf"): page backgrounds are not painted.
extern bool DraftView;
// "&Datenquellen-Vorschau": data-bound texts show values instead of their placeholders.
extern bool DatenquellenVorschau;
// The user's picture folder, ending in a separator.
extern QString BilderPfad;
// The user's graphics folder (metafiles), ending in a separator.
extern QString GrafikPfad;
// Set while a layout from outside (a card template) is read: pictures and graphics it links are
// looked up by their bare file name in the user's folders, never in a folder the file names.
extern bool LinkedFilesByName;
// The bare name of a linked file (what follows the last "/" or "\"); empty for "." and "..".
QString LinkedFileName(const QString &Datei);
// Set while a card is rendered for image export or for the layout preview.
extern bool SamplePictureMode;
// Set once at start-up on machines with at most 512 MiB of memory.
extern bool LowMemoryMode;
// Set while the selection is written to the clipboard: pictures are embedded whole.
extern bool ClipboardEmbedPictures;
// Set while the preview picture of a layout file is painted.
extern bool PreviewRendering;
// The main window's switches for editing the current field's text path and text rectangle.
extern bool TextPathEditing;
extern bool TextRectEditing;
// One undo step was recorded for the current drag or run of arrow keys (move / size).
extern bool MoveUndoDone;
extern bool SizeUndoDone;

// Back to the values of a program that has just started (for a new document and for tests).
void ResetEditState();
