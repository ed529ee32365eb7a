#include "PdfPrintDevice.h"

#include "BlendFill.h"
#include "CupsPrintDevice.h"
#include "FakePrintDevice.h"
#include "FontInfo.h"
#include "GPTextStuff.h"
#include "LetterCounters.h"
#include "PrintingTestEnvironment.h"
#include "SchriftInfo.h"
#include "SystemPrintDevice.h"
#include "TextInfo.h"
#include "ZovPrinters.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cups/cups.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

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
    const auto &fonts = texttest::CounterFonts;
    const QString text = texttest::counterLines();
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

// Blends printed into a PDF and read back at 600 dpi change their colour as finely as the
// colour steps allow: along some line through each blend from black to white nearly every grey
// between the darkest and the lightest on the line shows, where a blend drawn in coarse steps
// shows only its steps, and the greys do not flicker, as they do where the viewer smooths seams
// between pieces that only touch.
TEST(PdfPrintDevice, PrintedBlendsShowNoBands)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("blends.pdf"));
    TPrinter printer(CreatePdfPrintDevice(file));
    printer.SetScaling(cscMM10);
    printer.SetSheetSize(ssDIN_A5);
    // 20 mm squares, five in a row, 25 mm apart.
    constexpr float Side = 200, Pitch = 250, Left = 100, Top = 100;
    std::vector<TBlendFillType> styles;
    for (int f = bfVert; f < BlendFillTypeCount; ++f)
        styles.push_back(static_cast<TBlendFillType>(f));
    const auto cell = [&](size_t i) {
        return TGPRectF{Left + Pitch * float(i % 5), Top + Pitch * float(i / 5), Side, Side};
    };
    printer.BeginDoc(QStringLiteral("Verläufe"), false);
    {
        std::unique_ptr<TMyGraphics> g = printer.CreateGraphics(false);
        for (size_t i = 0; i < styles.size(); ++i)
            GpBlendFillRect(g.get(), cell(i), 0xFF000000, 0xFFFFFFFF, styles[i], false, 0.75f, 0.75f);
    }
    printer.EndDoc();

    const QString base = dir.filePath(QStringLiteral("page"));
    Output(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("600"), QStringLiteral("-gray"),
                                        QStringLiteral("-png"), QStringLiteral("-singlefile"), file, base});
    const QImage page(base + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    constexpr double PixelsPerUnit = 600.0 / 254.0;
    for (size_t i = 0; i < styles.size(); ++i) {
        const TGPRectF r = cell(i);
        const int x0 = int(std::ceil(r.X * PixelsPerUnit)) + 3, x1 = int((r.X + r.Width) * PixelsPerUnit) - 3;
        const int y0 = int(std::ceil(r.Y * PixelsPerUnit)) + 3, y1 = int((r.Y + r.Height) * PixelsPerUnit) - 3;
        // Across and down through the middle, and across a quarter of the way down.
        struct Line
        {
            int fromX, fromY, dx, dy, length;
        };
        const Line lines[] = {{x0, (y0 + y1) / 2, 1, 0, x1 - x0},
                              {(x0 + x1) / 2, y0, 0, 1, y1 - y0},
                              {x0, y0 + (y1 - y0) / 4, 1, 0, x1 - x0}};
        // A line shows the blend smoothly when it holds most greys of its range and goes up and
        // down no more than a blend there and back does.
        bool smooth = false, reached = false;
        std::string seen;
        for (const Line &l : lines) {
            std::vector<bool> greys(256, false);
            int lo = 255, hi = 0, walk = 0, last = -1;
            for (int k = 0; k < l.length; ++k) {
                const int v = qGray(page.pixel(l.fromX + k * l.dx, l.fromY + k * l.dy));
                greys[size_t(v)] = true;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                walk += last < 0 ? 0 : std::abs(v - last);
                last = v;
            }
            const int range = hi - lo;
            const int count = int(std::count(greys.begin(), greys.end(), true));
            seen += std::to_string(count) + " greys over " + std::to_string(range) + " walking " +
                    std::to_string(walk) + "; ";
            if (range < 100)
                continue;
            reached = true;
            smooth = smooth || (count * 10 >= (range + 1) * 8 && walk <= 3 * range);
        }
        SCOPED_TRACE(testing::Message() << BlendFillTypeText(styles[i]).toStdString() << ": " << seen);
        ASSERT_TRUE(reached) << "the blend reaches the page";
        EXPECT_TRUE(smooth);
    }
}

// The file printer beside a print server's queues; Asked counts the questions for a file.
struct FileRig
{
    explicit FileRig(const QStringList &Queues, const QString &Default = QString())
    {
        auto server = std::make_unique<FakePrintDevice>();
        for (const QString &queue : Queues)
            server->Add(queue);
        server->Default = Default;
        Server = server.get();
        Printer = std::make_unique<TPrinter>(CreateSystemPrintDevice(
            std::move(server), CreatePdfPrintDevice([this](const QString &Title) -> std::optional<QString> {
                Titles << Title;
                if (Answer.isEmpty())
                    return std::nullopt;
                return Answer;
            })));
        Printer->SetScaling(cscMM10);
    }
    void Select(const QString &Name)
    {
        Printer->SetPrinterName(Name);
        ASSERT_EQ(Printer->PrinterName(), Name);
    }
    // A red square 10 mm from the paper's corner on each of Pages pages.
    void PrintSquares(const QString &Title, int Pages)
    {
        Printer->BeginDoc(Title, false);
        for (int page = 0; page < Pages; ++page) {
            if (page > 0)
                Printer->NewPage(false);
            std::unique_ptr<TMyGraphics> g = Printer->CreateGraphics(false);
            const TGPSolidBrush red(0xFFE00000);
            g->FillRectangle(&red, TGPRectF{100, 100, 100, 100});
        }
        Printer->EndDoc();
    }
    QTemporaryDir Dir;
    QString Answer = Dir.filePath(QStringLiteral("karten.pdf"));
    QStringList Titles;
    FakePrintDevice *Server = nullptr;
    std::unique_ptr<TPrinter> Printer;
};

bool ToolsInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

QImage Render(const QString &File, const QTemporaryDir &Dir)
{
    const QString base = Dir.filePath(QStringLiteral("render"));
    Output(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                        QStringLiteral("-singlefile"), File, base});
    return QImage(base + QStringLiteral(".png"));
}

TEST(FilePrinter, WithoutQueuesItIsTheDefaultAndAsksForTheFileWhenTheJobStarts)
{
    if (!ToolsInstalled())
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed";
    FileRig rig({});
    TPrinter &p = *rig.Printer;
    EXPECT_EQ(p.Printers(), QStringList{QStringLiteral("In PDF-Datei drucken")});
    EXPECT_EQ(p.PrinterName(), QStringLiteral("In PDF-Datei drucken"));
    EXPECT_TRUE(p.PrintsToFile());
    p.SetSheetSize(ssDIN_A4);
    p.SetOrientation(poPortrait);
    EXPECT_TRUE(rig.Titles.isEmpty());
    rig.PrintSquares(QStringLiteral("Visitenkarte"), 3);
    EXPECT_EQ(rig.Titles, QStringList{QStringLiteral("Visitenkarte")});
    const QString info = Output(QStringLiteral("pdfinfo"), {rig.Answer});
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +3")))) << info.toStdString();
}

TEST(FilePrinter, WithQueuesButNoDefaultTheFirstQueuePrints)
{
    FileRig rig({QStringLiteral("Laser"), QStringLiteral("Tinte")});
    EXPECT_EQ(rig.Printer->Printers(),
              (QStringList{QStringLiteral("Laser"), QStringLiteral("Tinte"), QStringLiteral("In PDF-Datei drucken")}));
    EXPECT_EQ(rig.Printer->PrinterName(), QStringLiteral("Laser"));
    EXPECT_FALSE(rig.Printer->PrintsToFile());
    rig.PrintSquares(QStringLiteral("Auf Papier"), 1);
    EXPECT_EQ(rig.Server->JobTitle, QStringLiteral("Auf Papier"));
    EXPECT_TRUE(rig.Titles.isEmpty());
    EXPECT_FALSE(QFile::exists(rig.Answer));
}

TEST(FilePrinter, NoFileChosenCancelsTheJobQuietly)
{
    FileRig rig({});
    rig.Answer.clear();
    EXPECT_THROW(rig.Printer->BeginDoc(QStringLiteral("Nichts"), false), EPrintCancelled);
    EXPECT_FALSE(rig.Printer->Printing());
    EXPECT_EQ(rig.Printer->PageNumber(), 0);
    EXPECT_EQ(rig.Titles.size(), 1);
    // The next job asks again.
    rig.Answer = rig.Dir.filePath(QStringLiteral("zweiter.pdf"));
    rig.PrintSquares(QStringLiteral("Zweiter"), 1);
    EXPECT_TRUE(QFile::exists(rig.Answer));
}

TEST(FilePrinter, GreyAndResolutionOfTheSettingsReachTheFile)
{
    if (!ToolsInstalled())
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed";
    FileRig rig({});
    TPrinter &p = *rig.Printer;
    for (const int16_t colour : {DMCOLOR_COLOR, DMCOLOR_MONOCHROME}) {
        TDeviceMode mode = *p.DevMode();
        mode.dmColor = colour;
        mode.dmPrintQuality = 300;
        p.SetDevMode(mode);
        EXPECT_EQ(p.XResolution(), 300);
        EXPECT_EQ(p.YResolution(), 300);
        rig.Answer = rig.Dir.filePath(QStringLiteral("farbe%1.pdf").arg(colour));
        rig.PrintSquares(QStringLiteral("Farbe"), 1);
        const QImage page = Render(rig.Answer, rig.Dir);
        ASSERT_FALSE(page.isNull());
        // The square's middle at 15 mm, 50 dpi.
        const QRgb c = page.pixel(30, 30);
        if (colour == DMCOLOR_MONOCHROME) {
            EXPECT_EQ(qRed(c), qGreen(c));
            EXPECT_EQ(qGreen(c), qBlue(c));
            EXPECT_LT(qGray(c), 200);
        } else {
            EXPECT_GT(qRed(c), 180);
            EXPECT_LT(qGreen(c), 60);
        }
        bool grey = true;
        for (int y = 0; y < page.height(); y += 3)
            for (int x = 0; x < page.width(); x += 3) {
                const QRgb px = page.pixel(x, y);
                grey = grey && qRed(px) == qGreen(px) && qGreen(px) == qBlue(px);
            }
        EXPECT_EQ(grey, colour == DMCOLOR_MONOCHROME);
    }
}

TEST(FilePrinter, AnOutputFileOfTheSettingsIsWrittenWithoutAsking)
{
    FileRig rig({QStringLiteral("Laser")});
    const QString file = rig.Dir.filePath(QStringLiteral("eingerichtet.pdf"));
    rig.Select(QStringLiteral("In PDF-Datei drucken"));
    rig.Printer->SetOutputFile(file);
    rig.PrintSquares(QStringLiteral("Ohne Frage"), 1);
    EXPECT_TRUE(rig.Titles.isEmpty());
    EXPECT_TRUE(QFile::exists(file));
    // Another printer prints on paper again.
    rig.Select(QStringLiteral("Laser"));
    EXPECT_TRUE(rig.Printer->OutputFile().isEmpty());
    EXPECT_FALSE(rig.Printer->PrintsToFile());
}

TEST(FilePrinter, WithoutAPrintServerOnlyTheFilePrinterIsListed)
{
    // A port on the loopback interface that nobody listens on.
    cupsSetServer("127.0.0.1:9");
    {
        TPrinter printer(CreateSystemPrintDevice(CreateCupsPrintDevice(), CreatePdfPrintDevice(TAskPdfFile())));
        EXPECT_EQ(printer.Printers(), QStringList{QStringLiteral("In PDF-Datei drucken")});
        EXPECT_EQ(printer.PrinterName(), QStringLiteral("In PDF-Datei drucken"));
        EXPECT_THROW(printer.BeginDoc(QStringLiteral("Ohne Frager"), false), EPrintCancelled);
    }
    cupsSetServer(nullptr);
}

} // namespace
