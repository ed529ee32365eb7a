#pragma once

#include "Basics.h"

#include <QString>

#include <bitset>
#include <cstdint>

class QAbstractButton;
class QAbstractSlider;
class QButtonGroup;
class QComboBox;
class QFont;
class QListWidget;
class QObject;
class QSplitter;
class QTabBar;
class QTabWidget;
class QTreeView;
class QWidget;
class TMyMemIniFile;

// Control states live in the section named after the control's form, under the control's name.
QString ControlSection(const QObject *Control);

bool ReadCheckBox(const TMyMemIniFile &Ini, QAbstractButton *Box, bool Default);
void WriteCheckBox(TMyMemIniFile &Ini, const QAbstractButton *Box);
bool ReadRadioButton(const TMyMemIniFile &Ini, QAbstractButton *Button, bool Default);
void WriteRadioButton(TMyMemIniFile &Ini, const QAbstractButton *Button);
// A collapsible panel is any widget with the boolean property "collapsed".
bool ReadCategoryPanel(const TMyMemIniFile &Ini, QWidget *Panel, bool Default);
void WriteCategoryPanel(TMyMemIniFile &Ini, const QWidget *Panel);
// A list-style (not editable) box selects the item with the text, none when absent.
void ReadComboBox(const TMyMemIniFile &Ini, QComboBox *Box, const QString &Default);
void WriteComboBox(TMyMemIniFile &Ini, const QComboBox *Box);
// An index outside the pages gives the default page.
void ReadPageControl(const TMyMemIniFile &Ini, QTabWidget *Pages, int32_t Default);
void WritePageControl(TMyMemIniFile &Ini, const QTabWidget *Pages);
// The item index is the position of the checked button among the group's buttons; -1 for none.
void ReadRadioGroup(const TMyMemIniFile &Ini, QButtonGroup *Group, int32_t Default);
void WriteRadioGroup(TMyMemIniFile &Ini, const QButtonGroup *Group);
void ReadTabControl(const TMyMemIniFile &Ini, QTabBar *Tabs, int32_t Default);
void WriteTabControl(TMyMemIniFile &Ini, const QTabBar *Tabs);
void ReadTrackBar(const TMyMemIniFile &Ini, QAbstractSlider *Bar, int32_t Default);
void WriteTrackBar(TMyMemIniFile &Ini, const QAbstractSlider *Bar);
// The first pane's size in percent of the splitter's length; the second takes the rest.
void ReadSplitter(const TMyMemIniFile &Ini, QSplitter *Splitter, int32_t DefaultPercent);
void WriteSplitter(TMyMemIniFile &Ini, const QSplitter *Splitter);

// Binary: column count, one width per column (a hidden column its width negated), then,
// with a sort column >= 0, the sort column and the direction (0 or 1).
void ReadListView(const TMyMemIniFile &Ini, QTreeView *View, int32_t &SortCol, bool &SortInv);
void ReadListView(const TMyMemIniFile &Ini, QTreeView *View);
void WriteListView(TMyMemIniFile &Ini, const QTreeView *View, int32_t SortCol = -1, bool SortInv = false);

// The check states of a list's checkable items, as up to 72 flags under the list's name.
void ReadCheckBoxes(const TMyMemIniFile &Ini, QListWidget *List);
void WriteCheckBoxes(TMyMemIniFile &Ini, const QListWidget *List);

// Style bits: bold 1, italic 2, underline 4, strike-out 8. Defaults: Arial, DefaultSize, 0, black.
void ReadFont(const TMyMemIniFile &Ini, const QString &Section, QFont &Font, TColor &Color,
              int32_t DefaultSize);
void WriteFont(TMyMemIniFile &Ini, const QString &Section, const QFont &Font, TColor Color);
