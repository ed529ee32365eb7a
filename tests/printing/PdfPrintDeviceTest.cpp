#include "PdfPrintDevice.h"

#include "FontInfo.h"
#include "GPTextStuff.h"
#include "LetterCounters.h"
#include "PrintingTestEnvironment.h"
#include "SchriftInfo.h"
#include "TextInfo.h"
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

// Printed letters keep their holes: several lines of digits, Umlauts and "ß" in the three
// fonts, laid out by the plain and the block layout, printed into a PDF at 0.1 mm per unit and
// read back at 600 dpi; the counters come from the font files as Qt draws them.
TEST(PdfPrintDevice, PrintedLettersKeepTheirCounters)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    struct Font
    {
        const char *family;
        const char *file;
    };
    const Font fonts[] = {{"Liberation Sans", texttest::LiberationSansRegular},
                          {"Liberation Serif", texttest::LiberationSerifRegular},
                          {"Nimbus Mono PS", texttest::NimbusMonoRegular}};
    const QString text = QStringLiteral("Hauptstraße 12\r\n97453 Ödingen\r\n09721 Äbi-Öl 0123\r\nAa Bb Dd Ee gß 4689");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("letters.pdf"));
    TPrinter printer(CreatePdfPrintDevice(file));
    printer.SetScaling(cscMM10);
    printer.SetSheetSize(ssDIN_A5);
    struct Letter
    {
        QChar ch;
        QRectF box; // layout units
        int font;
    };
    std::vector<Letter> letters;
    printer.BeginDoc(QStringLiteral("Buchstaben"), false);
    {
        std::unique_ptr<TMyGraphics> g = printer.CreateGraphics(false);
        int block = 0;
        for (int f = 0; f < 3; ++f) {
            for (const bool blockText : {false, true}) {
                TSchriftInfo s;
                TTextInfo t;
                t.SetNeueAusricht(blockText);
                TGPFontInfo font(QString::fromLatin1(fonts[f].family), 12, 0xFF000000);
                const TGPRectF rect{150, 100 + 320.0f * block++, 1100, 300};
                const TGPPointF centre{rect.X + rect.Width / 2, rect.Y + rect.Height / 2};
                TGPGraphicsPath path;
                TGPRectF bounds{};
                const auto chars = s.CreateTextChars(g.get(), text, rect, font, t, 0, path, centre, centre, bounds);
                s.PaintTextChars(g.get(), chars.get(), path, bounds, rect, rect, font, t, 0, 0, TGPPointF{0, 0}, 0);
                const QString drawn = texttest::drawnLetters(text);
                ASSERT_EQ(chars->Count(), drawn.size()) << fonts[f].family;
                for (int i = 0; i < chars->Count(); ++i) {
                    TPathData data;
                    chars->Items(i)->CharPath()->GetPathData(data);
                    letters.push_back({drawn.at(i), texttest::exactBounds(data.Points.get(), data.Types.get(), data.Count), f});
                }
            }
        }
    }
    printer.EndDoc();

    const QString base = dir.filePath(QStringLiteral("page"));
    Output(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-png"),
                                        QStringLiteral("-singlefile"), file, base});
    const QImage page(base + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    const QRawFont raw[] = {QRawFont(QString::fromLatin1(fonts[0].file), 64, QFont::PreferNoHinting),
                            QRawFont(QString::fromLatin1(fonts[1].file), 64, QFont::PreferNoHinting),
                            QRawFont(QString::fromLatin1(fonts[2].file), 64, QFont::PreferNoHinting)};
    constexpr double PixelsPerUnit = 600.0 / 254.0;
    int checked = 0;
    for (const Letter &l : letters) {
        const QRectF box(l.box.x() * PixelsPerUnit, l.box.y() * PixelsPerUnit, l.box.width() * PixelsPerUnit,
                         l.box.height() * PixelsPerUnit);
        int filled = 0;
        for (const QPoint &p : texttest::counterPixels(texttest::referenceGlyph(raw[l.font], l.ch), box)) {
            if (!page.rect().contains(p))
                continue;
            ++checked;
            filled += qGray(page.pixel(p)) < 128 ? 1 : 0;
        }
        EXPECT_EQ(filled, 0) << fonts[l.font].family << ": '" << QString(l.ch).toStdString() << "' at "
                             << box.x() << ", " << box.y();
    }
    EXPECT_GT(checked, 5000);
}

} // namespace
