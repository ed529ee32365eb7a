#pragma once

class QWidget;

// Captions that do not fit the room a form gives them with the user's font: a label, check box,
// radio or push button placed at a fixed position grows into the free room beside it (never over
// a neighbour or out of its parent); what still does not fit, an edit or list box lower than its
// line included, gets a font just small enough. Widgets sized by layouts keep their size.
void FitCaption(QWidget *Control);

// Fits every widget as it is shown, for the rest of the application's life.
void FitCaptionsOnShow();
