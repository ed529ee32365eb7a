#pragma once

// The property dialog of each field kind, as the main window opens it from the field's double
// click, a field just drawn, the menu command and the field menu's page list.

#include <cstdint>
#include <functional>

class ILayoutView;
class QMenu;
class TFeldBasis;

struct TFieldDialogEntry
{
    // Edits the field live; true when confirmed with "Übernehmen". PageIndex below 0 shows the
    // page active at the last close.
    std::function<bool(TFeldBasis *Feld, ILayoutView *Preview, int32_t PageIndex)> Execute;
    // The dialog's pages after the first item of the menu.
    std::function<void(QMenu *M)> FillPageMenu;
    // A confirmed dialog refreshes the commands that move the field to the other card side.
    bool UpdatesSeiten = true;
    // The dialog may have changed what the data source shows: its person list is filled anew.
    bool RefreshesPersons = false;

    explicit operator bool() const { return static_cast<bool>(Execute); }
};

// The dialog of the field's kind; empty for a kind without one.
TFieldDialogEntry FieldDialogOf(const TFeldBasis &Feld);
