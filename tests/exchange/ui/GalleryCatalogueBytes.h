#pragma once

// A gallery catalogue as the server's tools write it (two themes, three pictures), deflated.

#include "Filer.h"
#include "Stream.h"
#include "ZipLowLevel.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

struct TGalleryPic
{
    int32_t Nr;
    int32_t KB;
};

struct TGalleryTheme
{
    QString Name, Dir;
    std::vector<TGalleryPic> Pics;
};

// A catalogue, inflated, as the server's tools write it; without Complete its closing mark is
// missing.
inline QByteArray GalleryCatalogue(const QString &Tag, int32_t Version, const std::vector<TGalleryTheme> &Themes,
                                   const QString &Size = QStringLiteral("1600 x 1200"), bool Complete = true)
{
    TMemoryStream s;
    {
        TWriter w(s);
        w.WriteString(Tag);
        w.WriteInteger(Version);
        for (const TGalleryTheme &t : Themes) {
            w.WriteBoolean(true);
            w.WriteString(t.Name);
            w.WriteString(t.Dir);
            for (const TGalleryPic &p : t.Pics) {
                w.WriteBoolean(true);
                w.WriteInteger(p.Nr);
                w.WriteString(QStringLiteral("Anna"));
                w.WriteInteger(p.KB);
                w.WriteString(Size);
            }
            w.WriteBoolean(false);
        }
        if (Complete)
            w.WriteBoolean(false);
    }
    return s.Bytes();
}

// Tag and Version head the catalogue ("XRMKAT" and 1 as the program reads it).
inline QByteArray Katalog(const QString &Tag, int32_t Version)
{
    const std::vector<TGalleryTheme> themes{
        {QStringLiteral("Tiere"), QStringLiteral("tiere/"), {{7, 897}, {9, 896}}},
        {QStringLiteral("Blumen"), QStringLiteral("blumen/"), {{12, 1024}}}};
    const QByteArray bytes = GalleryCatalogue(Tag, Version, themes, QStringLiteral("1600 x 800"));
    return DeflateBuffer(bytes.constData(), int32_t(bytes.size()));
}
