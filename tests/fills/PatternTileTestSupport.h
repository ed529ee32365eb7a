#pragma once

// Records of the tilings built by hand, and probes of drawn tiles.

#include "PatternKindTestSupport.h"

#include <QString>

#include <cstdlib>
#include <initializer_list>

// The 64-bit integer of an ARGB colour with alpha 0x80 or more.
inline QString ColorHex(ARGB Color)
{
    QString hex = QStringLiteral("13");
    for (int i = 0; i < 4; ++i)
        hex += QStringLiteral(" %1").arg((Color >> (8 * i)) & 0xFF, 2, 16, QLatin1Char('0'));
    return hex + QStringLiteral(" 00 00 00 00");
}

// A colour list element fill of the given colours, otherwise as a new element fill.
inline QByteArray ListFillBytes(std::initializer_list<ARGB> Colors, bool LineByLine = false)
{
    QString hex = QStringLiteral("02 04 13 FF 00 00 FF 00 00 00 00 13 FF FF 00 FF 00 00 00 00 02 02"
                                 " 02 00 02 00 02 03 13 00 BF BF FF 00 00 00 00 13 8C E6 F0 FF 00 00 00 00");
    hex += QStringLiteral(" 02 %1").arg(Colors.size(), 2, 16, QLatin1Char('0'));
    for (ARGB color : Colors)
        hex += QLatin1Char(' ') + ColorHex(color);
    hex += LineByLine ? QStringLiteral(" 08 09 08 02 00 08") : QStringLiteral(" 08 08 08 02 00 08");
    return Hex(hex.toLatin1().constData());
}

constexpr const char *GreyJointHex = "13 80 80 80 FF 00 00 00 00";

inline bool Near(ARGB A, ARGB B, int Tolerance = 24)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(static_cast<int>((A >> shift) & 0xFF) - static_cast<int>((B >> shift) & 0xFF)) >
            Tolerance)
            return false;
    return true;
}
