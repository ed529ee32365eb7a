#pragma once

#include <QString>

#include <cstdint>

// The product's names and version, fixed before any window exists.
constexpr int32_t VersionMajor = 4;
constexpr int32_t VersionMinor = 4;
// Written with a grave accent where the apostrophe would be, as the product always was.
QString ProductTitle();
// "4.04": the major number, a dot and the minor number with two digits.
QString VersionText();
// ProductTitle + " " + VersionText: the start of every caption and the identity towards the scanner.
QString FullTitle();
