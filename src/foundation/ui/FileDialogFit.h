#pragma once

class QFileDialog;

// Qt's own file dialog opens at a size made for short English words: with German captions and
// the program's filters its places list, its column headers and its file-type list come out cut.
// Widens the places list, the columns and the type list to their texts and the dialog as far as
// that needs, never past its screen. Does nothing for a platform dialog.
void FitFileDialog(QFileDialog *Dialog);
