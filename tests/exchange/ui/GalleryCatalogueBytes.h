#pragma once

// A gallery catalogue as the server's tools write it (two themes, three pictures), deflated.

#include "Filer.h"
#include "Stream.h"
#include "ZipLowLevel.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

// Tag and Version head the catalogue ("XRMKAT" and 1 as the program reads it).
inline QByteArray Katalog(const QString &Tag, int32_t Version)
{
    struct TPic
    {
        int32_t Nr;
        int32_t KB;
    };
    struct TTheme
    {
        QString Name, Dir;
        std::vector<TPic> Pics;
    };
    const std::vector<TTheme> themes{
        {QStringLiteral("Tiere"), QStringLiteral("tiere/"), {{7, 897}, {9, 896}}},
        {QStringLiteral("Blumen"), QStringLiteral("blumen/"), {{12, 1024}}}};
    TMemoryStream s;
    {
        TWriter w(s);
        w.WriteString(Tag);
        w.WriteInteger(Version);
        for (const TTheme &t : themes) {
            w.WriteBoolean(true);
            w.WriteString(t.Name);
            w.WriteString(t.Dir);
            for (const TPic &p : t.Pics) {
                w.WriteBoolean(true);
                w.WriteInteger(p.Nr);
                w.WriteString(QStringLiteral("Anna"));
                w.WriteInteger(p.KB);
                w.WriteString(QStringLiteral("1600 x 800"));
            }
            w.WriteBoolean(false);
        }
        w.WriteBoolean(false);
    }
    return DeflateBuffer(s.Memory(), int32_t(s.Size()));
}
