#pragma once

#include <functional>

class QMenu;

// Handler of a placeholder menu item; Tag is the item's data number (TVKDatenTyp).
using TDatenMenuClick = std::function<void(int Tag)>;

// Empty the menu and add one item per data item of the group, in number order.
void FillFirmaMenu(QMenu *Menu, const TDatenMenuClick &OnClick);
void FillPersonMenu(QMenu *Menu, const TDatenMenuClick &OnClick);
void FillPrivatMenu(QMenu *Menu, const TDatenMenuClick &OnClick);
