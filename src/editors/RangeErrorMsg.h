#pragma once

// The message every property frame and field dialog shows when a numeric input refuses a value:
// title "Fehlerhafter Wert!", information type, symbol 23, centred on the active window.

#include <QString>

class QWidget;
class TCustomInput;

// Eingegebene: the wording "Der eingegebene Wert muss" (the picture frame and the clone dialog);
// the other frames say "Der eingegeben Wert muss".
void ShowMsgRangeError(QWidget *Parent, const QString &MinValue, const QString &MaxValue,
                       bool Eingegebene = false);

// The same message as the dialogs show it that give it neither symbol nor placement.
void ShowDialogRangeError(QWidget *Parent, const QString &MinValue, const QString &MaxValue,
                          bool Eingegebene = false);

// The frames' numeric input: an out-of-range value is neither corrected nor sounded but answered
// with the message above over Frame.
void ReportRangeErrors(TCustomInput *Input, QWidget *Frame);
