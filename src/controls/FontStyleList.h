#pragma once

#include <QString>

#include <utility>
#include <vector>

// The styles regular, bold, italic, bold italic that the family offers, with the style number
// (0 .. 3) as object; "Standard" when none.
void FillFontStyleList(const QString &FamilyName, std::vector<std::pair<QString, int>> &Strings);
