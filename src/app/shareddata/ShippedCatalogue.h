#pragma once

#include <QString>

// The file name of the sheet catalogue in the shared files folder and in the user's folder.
QString SheetCatalogueFileName();

// Adds the built-in sheets and every sheet of the shipped table, by maker, to the catalogue lists.
void AddShippedSheets();

// Writes the catalogue the program ships to FileName: the catalogue lists are started afresh and
// hold the shipped sheets afterwards. Raises the catalogue writer's file errors.
void WriteShippedCatalogue(const QString &FileName);
