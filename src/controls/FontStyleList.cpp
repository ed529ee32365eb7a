/*
 * Reduces the styles the font database lists for a family to at most four entries, chosen by
 * weight and slant, not by the style's own name.
 */
#include "FontStyleList.h"

#include "FontStuff.h"

#include <QFont>
#include <QFontDatabase>

void FillFontStyleList(const QString &FamilyName, std::vector<std::pair<QString, int>> &Strings)
{
    static const char *names[4] = {"Standard", "Fett", "Kursiv", "Fett Kursiv"};
    Strings.clear();
    // A family that is not installed ("Arial") offers the styles of the family that draws it.
    QString family = FamilyName;
    QStringList styles = QFontDatabase::styles(family);
    if (styles.isEmpty()) {
        family = DrawnFontFamily(FamilyName);
        styles = family.isEmpty() ? QStringList() : QFontDatabase::styles(family);
    }
    // Bit 0 asks for bold and bit 1 for italic, so 2 is italic alone and 3 is both.
    for (int style = 0; style < 4; ++style) {
        const bool bold = style & 1, italic = style & 2;
        bool offered = false;
        for (const QString &s : styles) {
            const int weight = QFontDatabase::weight(family, s);
            const bool isItalic = QFontDatabase::italic(family, s);
            // Heavier weights such as Black count as bold, while DemiBold (600, below Bold at 700)
            // counts as regular.
            offered = offered || ((weight >= QFont::Bold) == bold && isItalic == italic);
        }
        if (offered)
            Strings.push_back({QString::fromLatin1(names[style]), style});
    }
    if (Strings.empty())
        Strings.push_back({QStringLiteral("Standard"), 0});
}
