/*
 * Holds the measurements of pre-cut card sheets as a constant table and hands it out as a
 * read-only view. The rows are plain aggregates, so their values follow the field order of
 * TCardSheetRow: card width and height, left and top margin, columns and rows, then the horizontal
 * and vertical gap. Swapping two numbers still compiles, so a new row needs checking against the
 * paper. Products with equal dimensions have rows of their own, so each can be found under its own
 * number.
 */
#include "CardSheetTable.h"

namespace {

// Dimensions are public facts about the products, read from the sheet templates of the Debian
// package glabels-data 3.4.1 (usr/share/libglabels-3.0/templates/), converted to tenths of a
// millimetre and rounded: margins from the first card's corner, gaps from the card pitch less
// the card size (a pitch a hair below the card size, as for Zweckform 32010, is no gap).
constexpr TCardSheetRow Rows[] = {
    {u"Avery", u"32015", 850, 540, 170, 315, 2, 4, 60, 60, "avery-iso-templates.xml Avery 32015"},
    {u"Avery", u"C32011-10", 850, 540, 150, 135, 2, 5, 100, 0, "avery-iso-templates.xml Avery C32011-10"},
    {u"Avery", u"C32015", 850, 540, 170, 315, 2, 4, 60, 60, "avery-iso-templates.xml Avery C32015 = 32015"},
    {u"Decadry", u"DAW-327", 850, 540, 150, 135, 2, 5, 100, 0, "decadry-iso-templates.xml DECAdry DAW-327 = OCC-3342"},
    {u"Decadry", u"OCB-3327", 850, 540, 150, 135, 2, 5, 100, 0, "decadry-iso-templates.xml DECAdry OCB-3327 = OCC-3342"},
    {u"Decadry", u"OCC-3342", 850, 540, 150, 135, 2, 5, 100, 0, "decadry-iso-templates.xml DECAdry OCC-3342"},
    {u"Decadry", u"SCW-2090", 850, 540, 150, 135, 2, 5, 100, 0, "decadry-iso-templates.xml DECAdry SCW-2090 = OCC-3342"},
    {u"Geha", u"P68", 850, 540, 150, 130, 2, 4, 100, 180, "geha-iso-templates.xml Geha P68"},
    {u"Geha", u"P69", 850, 540, 150, 130, 2, 4, 100, 180, "geha-iso-templates.xml Geha P69 = P68"},
    {u"Geha", u"P70", 850, 540, 150, 135, 2, 5, 100, 0, "geha-iso-templates.xml Geha P70"},
    {u"Geha", u"P71", 850, 540, 150, 135, 2, 5, 100, 0, "geha-iso-templates.xml Geha P71 = P70"},
    {u"Geha", u"P72", 850, 540, 150, 135, 2, 5, 100, 0, "geha-iso-templates.xml Geha P72 = P70"},
    {u"Geha", u"P73", 850, 540, 150, 135, 2, 5, 100, 0, "geha-iso-templates.xml Geha P73 = P70"},
    {u"Hama", u"50400", 850, 550, 135, 105, 2, 5, 100, 0, "hama-iso-templates.xml Hama 50400"},
    {u"Hama", u"50401", 850, 550, 135, 105, 2, 5, 100, 0, "hama-iso-templates.xml Hama 50401 = 50400"},
    {u"Hama", u"50405", 850, 550, 135, 105, 2, 5, 100, 0, "hama-iso-templates.xml Hama 50405 = 50400"},
    {u"Hama", u"50410", 850, 550, 135, 105, 2, 5, 100, 0, "hama-iso-templates.xml Hama 50410 = 50400"},
    {u"Hama", u"50415", 850, 550, 135, 105, 2, 5, 100, 0, "hama-iso-templates.xml Hama 50415 = 50400"},
    {u"Sattleford", u"VM-5019", 850, 542, 135, 135, 2, 5, 100, 0, "pearl-iso-templates.xml Sattleford VM-5019"},
    {u"Sattleford", u"VM-5519", 850, 542, 135, 135, 2, 5, 100, 0, "pearl-iso-templates.xml Sattleford VM-5519 = VM-5019"},
    {u"Sattleford", u"VM-6059", 850, 540, 160, 140, 2, 5, 100, 0, "pearl-iso-templates.xml Sattleford VM-6059"},
    {u"Sattleford", u"VM-6066", 850, 540, 140, 130, 2, 5, 100, 0, "pearl-iso-templates.xml Sattleford VM-6066"},
    {u"Sattleford", u"VM-6253", 850, 540, 165, 60, 2, 5, 50, 15, "pearl-iso-templates.xml Sattleford VM-6253"},
    {u"Sattleford", u"VM-6559", 850, 540, 160, 140, 2, 5, 100, 0, "pearl-iso-templates.xml Sattleford VM-6559 = VM-6059"},
    {u"Sattleford", u"VM-6566", 850, 540, 140, 130, 2, 5, 100, 0, "pearl-iso-templates.xml Sattleford VM-6566 = VM-6066"},
    {u"Sattleford", u"VM-6753", 850, 540, 165, 60, 2, 5, 50, 15, "pearl-iso-templates.xml Sattleford VM-6753 = VM-6253"},
    {u"Sigel", u"DP 830", 850, 550, 141, 109, 2, 5, 99, 0, "misc-iso-templates.xml Sigel DP 830"},
    {u"Sigel", u"DP 930", 850, 550, 141, 109, 2, 5, 99, 0, "misc-iso-templates.xml Sigel DP 930 = DP 830"},
    {u"Sigel", u"LP 795", 850, 550, 140, 105, 2, 5, 100, 0, "misc-iso-templates.xml Sigel LP 795"},
    {u"Sigel", u"LP 800", 850, 550, 150, 100, 2, 5, 100, 0, "misc-iso-templates.xml Sigel LP 800"},
    {u"Sigel", u"LP 801", 850, 550, 150, 100, 2, 5, 100, 0, "misc-iso-templates.xml Sigel LP 801 = LP 800"},
    {u"Sigel", u"LP 802", 850, 550, 150, 100, 2, 5, 100, 0, "misc-iso-templates.xml Sigel LP 802 = LP 800"},
    {u"Zweckform", u"32010", 850, 540, 141, 141, 2, 5, 99, 0, "zweckform-iso-templates.xml Zweckform 32010"},
    {u"Zweckform", u"32015", 850, 540, 170, 315, 2, 4, 60, 60, "zweckform-iso-templates.xml Zweckform 32015"},
};

} // namespace

// A row can be checked by adding it up against A4, 2100 by 2970 tenths of a millimetre. Avery
// 32015 takes 170 + 2 * 850 + 60 = 1930 across, which leaves 170 on the right, the same as on the
// left. Down the page it takes 315 + 4 * 540 + 3 * 60 = 2655, which leaves 315. The gap counts
// once less than the cards.
std::span<const TCardSheetRow> CardSheetTable()
{
    // The view points at a constant array that lasts as long as the program, so callers may keep
    // it. Its length comes from the array, so adding a row needs no other change here.
    // AddShippedSheets walks the rows in this order, so new ones belong at their sorted place.
    return Rows;
}
