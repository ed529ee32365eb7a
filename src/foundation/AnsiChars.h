#pragma once

#include <QChar>

#include <array>

// The characters of the one-byte code page (Windows-1252), built once; "?" where none.
const std::array<QChar, 256> &AnsiCharTable();

// The value of a hexadecimal digit, -1 for any other character.
int HexDigitValue(int c);
