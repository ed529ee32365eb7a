/*
 * Fills a folder with the shipped catalogue and pictures, making the subfolders before the files
 * that go into them.
 */
#include "SharedData.h"

#include "Exceptions.h"
#include "ShippedCatalogue.h"
#include "TilePictures.h"

#include <QDir>

QString StructureSubfolder()
{
    return QStringLiteral("Strukturen");
}

QString TextureSubfolder()
{
    return QStringLiteral("Füllmuster");
}

void WriteSharedData(const QString &Root)
{
    const QDir root(Root);
    // Making the subfolders also creates Root itself, which the catalogue below is written
    // straight into. A failure stops before any file is written.
    for (const QString &folder : {StructureSubfolder(), TextureSubfolder()})
        if (!root.mkpath(folder))
            throw EFCreateError(QStringLiteral("Der Ordner \"%1\" konnte nicht angelegt werden.")
                                    .arg(QDir::toNativeSeparators(root.filePath(folder))));
    WriteShippedCatalogue(root.filePath(SheetCatalogueFileName()));
    WriteStructures(root.filePath(StructureSubfolder()));
    WriteTextures(root.filePath(TextureSubfolder()));
}
