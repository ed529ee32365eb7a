#pragma once

#include <QSize>

class QFont;
class QWidget;

// Captions that do not fit the room a form gives them with the user's font: a label, check box,
// radio or push button placed at a fixed position grows into the free room beside it (never over
// a neighbour or out of its parent); what still does not fit, an edit or list box lower than its
// line included, gets a font just small enough. Widgets sized by layouts keep their size and
// get a smaller font only where their largest size is too small: whatever size a layout gives
// them for a moment, every showing of a window looks the same.
void FitCaption(QWidget *Control);

// The room Control's caption needs with its present font, as the fitting measures it; an empty
// size for widgets without a caption of their own. Forms that lay out captions give them this.
QSize CaptionRoom(QWidget *Control);

// Control, given a smaller font by the fitting, takes Font again where its caption fits with it:
// a control whose size changes while it is shown (a number field's edit part) is not left with
// the small font of a moment.
void RestoreCaptionFont(QWidget *Control, const QFont &Font);

// Whether the fitting had to give Control a smaller font than its form's.
bool CaptionShrunk(const QWidget *Control);

// Fits every widget as it is shown, Qt's file dialogs too (FitFileDialog), for the rest of the
// application's life.
void FitCaptionsOnShow();
