#include "PdfPrintDevice.h"

#include "PrintingTestEnvironment.h"
#include "ZovPrinters.h"

#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PrintingEnvironment);

QString Output(const QString &Program, const QStringList &Arguments)
{
    QProcess process;
    process.start(Program, Arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST(PdfPrintDevice, ASquareLiesWhereItWasDrawnOnTheChosenPaper)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("job.pdf"));
    TPrinter printer(CreatePdfPrintDevice(file));
    printer.SetScaling(cscMM10);
    printer.SetSheetSize(ssDIN_A5);
    EXPECT_EQ(printer.SheetWidth(), 1480);
    EXPECT_EQ(printer.SheetHeight(), 2100);
    EXPECT_EQ(printer.LogOffsetLeft(), 40);
    EXPECT_EQ(printer.LogOffsetBottom(), 40);
    EXPECT_FALSE(printer.CanDuplex());
    printer.BeginDoc(QStringLiteral("Probe"), false);
    {
        std::unique_ptr<TMyGraphics> g = printer.CreateGraphics(false);
        const TGPSolidBrush black(0xFF000000);
        g->FillRectangle(&black, TGPRectF{200, 100, 10, 10});
    }
    printer.NewPage(false);
    printer.CreateGraphics(false);
    printer.EndDoc();

    const QString info = Output(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QStringLiteral("(A5)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +2")))) << info.toStdString();
    const QString base = dir.filePath(QStringLiteral("page"));
    Output(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                        QStringLiteral("-singlefile"), file, base});
    const QImage page(base + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    int left = 1000, top = 1000;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    // 20 mm and 10 mm at 150 dpi.
    EXPECT_NEAR(left, 118.1, 1.0);
    EXPECT_NEAR(top, 59.1, 1.0);
}

} // namespace
