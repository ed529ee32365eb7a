#include "ExtDlgFormat.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(ExtDlgFormatTest, FillsPlaceholdersByKind)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case { const char *Format; TFormatArgs Args; const char *Expected; };
    const Case cases[] = {
        {"%s", {"Karte"}, "Karte"},
        {"%d bis %d", {1, 500}, "1 bis 500"},
        {"%s", {QChar(u'x')}, "x"},
        {"%5d|%-5d|", {42, 42}, "   42|42   |"},
        {"%.3d", {7}, "007"},
        {"%.3d", {-7}, "-007"},
        {"%.*d", {4, 12}, "0012"},
        {"%x", {255}, "FF"},
        {"%u", {-1}, "4294967295"},
        {"%.2f mm", {1.5}, "1,50 mm"},
        {"%n", {1234567.891}, "1.234.567,89"},
        {"%1:s %0:s", {"Welt", "Hallo"}, "Hallo Welt"},
        {"100%%", {}, "100%"},
        {"%.3s", {"abcdef"}, "abc"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatParams(QString::fromUtf8(c.Format), c.Args), QString::fromUtf8(c.Expected)) << c.Format;
    QLocale::setDefault(QLocale::system());
}

TEST(ExtDlgFormatTest, PlaceholderWithoutFittingValueStaysAsWritten)
{
    struct Case { const char *Format; TFormatArgs Args; const char *Expected; };
    const Case cases[] = {
        {"%d Felder", {"viele"}, "%d Felder"},
        {"%s und %s", {"eins"}, "eins und %s"},
        {"%s", {3}, "%s"},
        {"Rest %", {}, "Rest %"},
        {"%q", {1}, "%q"},
        {"%9:s", {"a"}, "%9:s"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatParams(QString::fromUtf8(c.Format), c.Args), QString::fromUtf8(c.Expected)) << c.Format;
}

} // namespace
