/*
 * Turns the table of card sheets into entries of the global catalogue lists and saves those lists
 * as the shipped file.
 */
#include "ShippedCatalogue.h"

#include "CardSheetTable.h"
#include "CZN_VisiBlattInfos.h"

QString SheetCatalogueFileName()
{
    return QStringLiteral("Visitenkarten-Layout.qpx4");
}

void AddShippedSheets()
{
    AddStdVisiBlaetter();
    for (const TCardSheetRow &row : CardSheetTable()) {
        THerstellerInfo *hersteller = HerstellerListe().FindOrAddHersteller(QString::fromUtf16(row.Maker));
        // The values are positional and the lengths pass through unconverted, so table and
        // catalogue must use the same unit.
        const TStdVisiBlatt sheet{row.Product,  ssDIN_A4,    false,       row.VKBreite,
                                  row.VKHoehe,  row.RandLinks, row.RandOben, row.Spalten,
                                  row.Reihen,   row.HorzAbst, row.VertAbst};
        KartenPool().AddVisiBlatt(hersteller, sheet);
    }
}

void WriteShippedCatalogue(const QString &FileName)
{
    // Fresh lists number makers and sheets from 1, so the file does not depend on what ran before.
    EndVisiBlattInfos();
    StartVisiBlattInfos();
    AddShippedSheets();
    SaveVisiLayouts(FileName);
}
