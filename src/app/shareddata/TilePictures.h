#pragma once

#include <QString>
#include <QStringList>

// The structure pictures the program ships: translucent grey PNG tiles that repeat seamlessly,
// laid over a fill as its surface.
QStringList ShippedStructureNames();
// The starter textures: opaque JPEG tiles that repeat seamlessly. The first one is the picture a
// new texture pattern starts with.
QStringList ShippedTextureNames();

// Draws the pictures and writes them into Folder (which must exist) with the program's picture
// writers. Raise the stream errors of a failed write.
void WriteStructures(const QString &Folder);
void WriteTextures(const QString &Folder);
