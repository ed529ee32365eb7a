#pragma once

// What the text tests compare with: the installed font files read by Qt's own font engine
// (QRawFont, design units at a pixel size of one em) and their raw sfnt tables. Nothing
// here goes through the code under test.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QRawFont>
#include <QString>

#include <memory>
#include <string>

namespace texttest {

struct FontFile
{
    const char *family;
    const char *path;
};

inline const FontFile DejaVuSans{"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
inline const FontFile LiberationSans{"Liberation Sans", "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"};
inline const FontFile DejaVuSansBold{"DejaVu Sans", "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"};

// QRawFont needs a GUI application; the tests run on the offscreen platform.
class QtEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        if (!QGuiApplication::instance()) {
            static int argc = 1;
            static char name[] = "text-test";
            static char *argv[] = {name, nullptr};
            app_ = std::make_unique<QGuiApplication>(argc, argv);
        }
    }
    void TearDown() override { app_.reset(); }

private:
    std::unique_ptr<QGuiApplication> app_;
};

inline QRawFont designFont(const FontFile &file)
{
    QRawFont probe(QString::fromLatin1(file.path), 12, QFont::PreferNoHinting);
    return QRawFont(QString::fromLatin1(file.path), probe.unitsPerEm(), QFont::PreferNoHinting);
}

inline int be16(const QByteArray &table, int offset, bool isSigned)
{
    const auto hi = static_cast<uint8_t>(table.at(offset));
    const auto lo = static_cast<uint8_t>(table.at(offset + 1));
    const int value = (hi << 8) | lo;
    return isSigned && value >= 0x8000 ? value - 0x10000 : value;
}

// The metrics GDI+ answers for a family, from the font's own head, hhea and OS/2 tables.
struct TableMetrics
{
    int unitsPerEm = 0;
    int winAscent = 0;
    int winDescent = 0;
    int lineSpacing = 0;
};

inline TableMetrics tableMetrics(const QRawFont &font)
{
    TableMetrics m;
    const QByteArray head = font.fontTable("head");
    const QByteArray hhea = font.fontTable("hhea");
    const QByteArray os2 = font.fontTable("OS/2");
    m.unitsPerEm = be16(head, 18, false);
    m.winAscent = be16(os2, 74, false);
    m.winDescent = be16(os2, 76, false);
    const int hheaSpacing = be16(hhea, 4, true) - be16(hhea, 6, true) + be16(hhea, 8, true);
    m.lineSpacing = std::max(m.winAscent + m.winDescent, hheaSpacing);
    return m;
}

// Sum of the design advances of a text, in design units.
inline double designAdvance(const QRawFont &font, const QString &text)
{
    const QList<quint32> glyphs = font.glyphIndexesForString(text);
    const QList<QPointF> advances = font.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
    double sum = 0;
    for (const QPointF &a : advances)
        sum += a.x();
    return sum;
}

inline std::u16string wide(const char *text)
{
    return QString::fromUtf8(text).toStdU16String();
}

} // namespace texttest
