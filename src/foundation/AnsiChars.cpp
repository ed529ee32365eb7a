#include "AnsiChars.h"

#include "Basics.h"

const std::array<QChar, 256> &AnsiCharTable()
{
    static const std::array<QChar, 256> table = [] {
        std::array<QChar, 256> result{};
        for (int i = 0; i < 256; ++i) {
            const QString s = AnsiToString(QByteArray(1, static_cast<char>(i)));
            result[static_cast<size_t>(i)] = s.isEmpty() ? QChar(u'?') : s.at(0);
        }
        return result;
    }();
    return table;
}

int HexDigitValue(int c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
