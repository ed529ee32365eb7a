#pragma once

#include <cstdint>
#include <span>

// One pre-cut business-card sheet of a maker, on A4 paper; lengths in tenths of a millimetre.
struct TCardSheetRow
{
    const char16_t *Maker;
    const char16_t *Product;
    float VKBreite;
    float VKHoehe;
    float RandLinks;
    float RandOben;
    int32_t Spalten;
    int32_t Reihen;
    float HorzAbst;
    float VertAbst;
    // Where the dimensions were taken from: the template file, the brand and the product
    // (with "= other" where the file lists the product as equal to another one).
    const char *Source;
};

// The business-card sheets the program ships, ordered by maker and product number.
std::span<const TCardSheetRow> CardSheetTable();
