// Sheets of business cards as people make them, printed by the printer object into PDF files.

#include "SheetCards.h"

#include "CZN_LayoutBlatt.h"
#include "CZN_PaintingStuff.h"
#include "CZN_VisiBlattInfos.h"
#include "DocumentServices.h"
#include "EditState.h"
#include "ExportCardEnvironment.h"
#include "ImageDifference.h"
#include "GdiPStuff.h"
#include "MyGDIPOBJ.h"
#include "PdfPrintDevice.h"
#include "ServiceSteps.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

namespace ZvSheetCardsTest {

// Prints one sheet of the front's cards into File, as the print run draws it: alike cards kept
// once, or each card drawn in full.
void PrintSheet(const QString &File, bool EachInFull)
{
    SetThePrinter(std::make_unique<TPrinter>(CreatePdfPrintDevice(File)));
    TPrinter &printer = ThePrinter();
    printer.SetScaling(cscMM10);
    TCZNLayout *layout = GetLayout();
    printer.SetOrientation(layout->GetOrientation());
    printer.SetSheetSize(layout->VisiBlatt()->BlattFormat());
    layout->CheckLastRow();
    OutputMode = true;
    printer.BeginDoc(QStringLiteral("Visitenkarte"), false);
    {
        const int32_t columns = layout->VisiBlatt()->Spalten();
        const int32_t rows = UsedRows(*layout);
        TVisiRects table = MakeVisiRects(columns, rows);
        std::unique_ptr<TMyGraphics> surface = printer.CreateGraphics(false);
        PaintCardsOfSheet(printer, *surface, layout->GetBereich(0, 0), layout->Vorderseite()->Layers(),
                          columns * rows, false, table, EachInFull);
    }
    printer.EndDoc();
    OutputMode = false;
    SetThePrinter(nullptr);
}

QImage RenderPage(const QString &File, int Dpi)
{
    const QString base = File + QStringLiteral("-seite");
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), File, base});
    render.waitForFinished(60000);
    return QImage(base + QStringLiteral(".png"));
}


} // namespace ZvSheetCardsTest

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new ZvExportCard::TExportCardEnvironment);

// Ten cards with a blend, a circle with a white outline, a bold name, five address lines, a line
// and a QR code on one sheet: the file keeps the card once in at most 100 KB, and the page looks
// as with every card drawn in full.
TEST(SheetCards, ASheetOfTenAlikeCardsFitsInAHundredKilobytesOfPdf)
{
    using namespace ZvSheetCardsTest;
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("bogen.pdf"));
    const QString full = dir.filePath(QStringLiteral("einzeln.pdf"));
    PrintSheet(kept, false);
    PrintSheet(full, true);
    EXPECT_LE(QFileInfo(kept).size(), 100000);
    const QImage printed = RenderPage(kept, 150);
    const QImage reference = RenderPage(full, 150);
    ASSERT_FALSE(printed.isNull());
    ASSERT_EQ(printed.size(), reference.size());
    // Anti-aliasing may differ by a shade where edges fall within pixels: each card drawn in full
    // puts its code's modules on whole device pixels of its own, and cuts its right edge softly.
    // Nothing else may differ.
    const int pixels = printed.width() * printed.height();
    EXPECT_LE(ZvImageDifference::DifferingPixels(printed, reference, 24), pixels / 100);
    EXPECT_LE(ZvImageDifference::DifferingPixels(printed, reference, 96), pixels / 1000);
    EXPECT_EQ(ZvImageDifference::DifferingPixels(printed, reference, 160), 0);
}

} // namespace
