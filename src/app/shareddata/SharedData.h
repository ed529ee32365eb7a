#pragma once

#include <QString>

// The folders of the shared files that hold structures and textures.
QString StructureSubfolder();
QString TextureSubfolder();

// Writes everything the program ships in its shared files folder into Root: the sheet catalogue,
// the structures and the starter textures. Leaves the catalogue lists holding the shipped sheets.
// Raises the writers' stream errors.
void WriteSharedData(const QString &Root);
