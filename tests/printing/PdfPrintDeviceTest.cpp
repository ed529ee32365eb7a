/*
 * Prints through TPrinter into PDF files and judges the result from outside, by the text of
 * pdfinfo and by pages that pdftoppm turns into images. The jobs draw in units of 0.1 mm, so a
 * position on a rendered page is the unit times dpi / 254. FileRig puts the file printer beside
 * fake queues, and the form tests build small PDF documents byte by byte to know their object
 * numbers. In the jobs a page's graphics is given up before NewPage or EndDoc follows. Tests that
 * need the external tools skip where these are missing.
 */
#include "PdfPrintDevice.h"

#include "BlendFill.h"
#include "CupsPrintDevice.h"
#include "FakePrintDevice.h"
#include "FontInfo.h"
#include "PdfFormObjects.h"
#include "GPTextStuff.h"
#include "LetterCounters.h"
#include "PrintingTestEnvironment.h"
#include "SchriftInfo.h"
#include "SystemPrintDevice.h"
#include "TextInfo.h"
#include "ZovPrinters.h"

#include <QFile>
#include <QFileInfo>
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

// The initialiser runs before main, so the environment is registered before the first test starts.
// GoogleTest takes ownership and deletes it; the pointer only gives the registration a place at
// namespace scope.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PrintingEnvironment);

// Returns standard output only. A program that does not start, or is still running after 30
// seconds, raises no error here: the caller sees missing text or, for a renderer, an image that
// stays null.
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
    // A5 is 148 x 210 mm, in tenths 1480 x 2100. The offsets of 40 are margins of 4 mm.
    EXPECT_EQ(printer.SheetWidth(), 1480);
    EXPECT_EQ(printer.SheetHeight(), 2100);
    EXPECT_EQ(printer.LogOffsetLeft(), 40);
    EXPECT_EQ(printer.LogOffsetBottom(), 40);
    EXPECT_FALSE(printer.CanDuplex());
    printer.BeginDoc(QStringLiteral("Probe"), false);
    {
        // The block ends the life of the graphics and with it the drawing on page one, before
        // NewPage is called.
        std::unique_ptr<TMyGraphics> g = printer.CreateGraphics(false);
        const TGPSolidBrush black(0xFF000000);
        g->FillRectangle(&black, TGPRectF{200, 100, 10, 10});
    }
    printer.NewPage(false);
    // The second page stays empty: its graphics is dropped at once. It exists so that pdfinfo has
    // two pages to count.
    printer.CreateGraphics(false);
    printer.EndDoc();

    const QString info = Output(QStringLiteral("pdfinfo"), {file});
    EXPECT_TRUE(info.contains(QStringLiteral("(A5)"))) << info.toStdString();
    // pdfinfo pads its columns with blanks, so the pattern accepts one or more of them before the
    // number.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +2")))) << info.toStdString();
    const QString base = dir.filePath(QStringLiteral("page"));
    // With -singlefile pdftoppm writes the first page only and adds no page number to the name, so
    // the image is found at the base name plus .png.
    Output(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                        QStringLiteral("-singlefile"), file, base});
    const QImage page(base + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // Both start outside the searched area of 200 x 150 pixels. If no dark pixel is found they
    // stay at 1000 and the checks below fail.
    int left = 1000, top = 1000;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                left = std::min(left, x);
                top = std::min(top, y);
            }
    // 20 mm and 10 mm at 150 dpi.
    EXPECT_NEAR(left, 118.1, 1.0);
    // 10 mm * 150 / 25.4 gives 59.06 pixels. The tolerance of one pixel leaves room for an edge
    // that falls between two pixels.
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
        // Counts on across fonts and layouts, so the six blocks stand below each other. The last
        // starts at 100 + 5 * 320 = 1700 and ends at 2000, still on the sheet of 2100 units.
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
                // The path and bounds handed to this call go on to PaintTextChars, so the letters
                // measured below come from the very layout that is printed.
                const auto chars = s.CreateTextChars(g.get(), text, rect, font, t, 0, path, centre, centre, bounds);
                s.PaintTextChars(g.get(), chars.get(), path, bounds, rect, rect, font, t, 0, 0, TGPPointF{0, 0}, 0);
                const QString drawn = texttest::drawnLetters(text);
                // Boxes and characters are paired by index. If the counts differed, each later box
                // would be compared with the wrong letter, so the test stops here.
                ASSERT_EQ(chars->Count(), drawn.size()) << fonts[f].family;
                for (int i = 0; i < chars->Count(); ++i) {
                    TPathData data;
                    // The box comes from the outline of the single letter, not from its advance or
                    // line height, because the reference glyph is fitted into it later.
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
    // The reference glyphs are loaded without hinting, which would bend the outlines to a 64 pixel
    // grid and move the counters away from where the scaled print has them.
    const QRawFont raw[] = {QRawFont(QString::fromLatin1(fonts[0].file), 64, QFont::PreferNoHinting),
                            QRawFont(QString::fromLatin1(fonts[1].file), 64, QFont::PreferNoHinting),
                            QRawFont(QString::fromLatin1(fonts[2].file), 64, QFont::PreferNoHinting)};
    // An inch has 254 units, so one unit is about 2.36 pixels. A box starting at 150 units begins
    // near pixel 354.
    constexpr double PixelsPerUnit = 600.0 / 254.0;
    int checked = 0;
    for (const Letter &l : letters) {
        const QRectF box(l.box.x() * PixelsPerUnit, l.box.y() * PixelsPerUnit, l.box.width() * PixelsPerUnit,
                         l.box.height() * PixelsPerUnit);
        int filled = 0;
        // The pixels returned should lie in the holes of the letter once its reference glyph is
        // fitted into the printed box. A dark one there means that the hole was filled with ink.
        // Letters without holes add nothing to either count.
        for (const QPoint &p : texttest::counterPixels(texttest::referenceGlyph(raw[l.font], l.ch), box)) {
            // QImage::pixel needs valid coordinates, so points beyond the page are left out and do
            // not count as checked.
            if (!page.rect().contains(p))
                continue;
            ++checked;
            filled += qGray(page.pixel(p)) < 128 ? 1 : 0;
        }
        EXPECT_EQ(filled, 0) << fonts[l.font].family << ": '" << QString(l.ch).toStdString() << "' at "
                             << box.x() << ", " << box.y();
    }
    // Without this the test would pass when no counter pixel was found at all, since nothing would
    // then be counted as filled.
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
    // Collects the fill types from bfVert up to the count, so a type added before
    // BlendFillTypeCount is printed and measured without a change here.
    std::vector<TBlendFillType> styles;
    for (int f = bfVert; f < BlendFillTypeCount; ++f)
        styles.push_back(static_cast<TBlendFillType>(f));
    // Index 7 gives column 2 and row 1, that is X = 100 + 2 * 250 = 600 and Y = 350. The fifth
    // column ends at 1300 units, within the sheet width of 1480.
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
        // Three pixels are cut off on each side to keep the smoothed edge and the white paper out
        // of the measurement. For the first cell 100 units are 236.2 pixels, so x0 is 237 + 3 =
        // 240; 300 units are 708.7, so x1 is 708 - 3 = 705.
        const int x0 = int(std::ceil(r.X * PixelsPerUnit)) + 3, x1 = int((r.X + r.Width) * PixelsPerUnit) - 3;
        const int y0 = int(std::ceil(r.Y * PixelsPerUnit)) + 3, y1 = int((r.Y + r.Height) * PixelsPerUnit) - 3;
        // Across and down through the middle, and across a quarter of the way down.
        struct Line
        {
            int fromX, fromY, dx, dy, length;
        };
        // Each line is a start, a step and a length, so one loop can read both directions. Three
        // are tried because a blend may hardly change along some of them, and one good line is
        // enough.
        const Line lines[] = {{x0, (y0 + y1) / 2, 1, 0, x1 - x0},
                              {(x0 + x1) / 2, y0, 0, 1, y1 - y0},
                              {x0, y0 + (y1 - y0) / 4, 1, 0, x1 - x0}};
        // A line shows the blend smoothly when it holds most greys of its range and goes up and
        // down no more than a blend there and back does.
        bool smooth = false, reached = false;
        std::string seen;
        for (const Line &l : lines) {
            // One flag for each grey, so a value met repeatedly counts once.
            std::vector<bool> greys(256, false);
            int lo = 255, hi = 0, walk = 0, last = -1;
            for (int k = 0; k < l.length; ++k) {
                const int v = qGray(page.pixel(l.fromX + k * l.dx, l.fromY + k * l.dy));
                greys[size_t(v)] = true;
                lo = std::min(lo, v);
                hi = std::max(hi, v);
                // The walk adds up each change from pixel to pixel. The first pixel has no
                // predecessor, which last = -1 marks.
                walk += last < 0 ? 0 : std::abs(v - last);
                last = v;
            }
            const int range = hi - lo;
            const int count = int(std::count(greys.begin(), greys.end(), true));
            seen += std::to_string(count) + " greys over " + std::to_string(range) + " walking " +
                    std::to_string(walk) + "; ";
            // A line with so small a range runs mostly along equal colours and proves nothing
            // about steps. It neither passes nor fails the blend, but at least one line must get
            // beyond this point.
            if (range < 100)
                continue;
            reached = true;
            // For a full range of 255 this asks for 205 of the 256 greys, as 205 * 10 is at least
            // 2048, and for a walk of at most 765. A blend in one direction walks 255 and one
            // there and back 510, so flicker has to add a good deal before it fails.
            smooth = smooth || (count * 10 >= (range + 1) * 8 && walk <= 3 * range);
        }
        // The measured figures of all three lines go into the failure message, together with the
        // name of the blend, since a yes or no would not tell a banded blend from a flickering
        // one.
        SCOPED_TRACE(testing::Message() << BlendFillTypeText(styles[i]).toStdString() << ": " << seen);
        ASSERT_TRUE(reached) << "the blend reaches the page";
        EXPECT_TRUE(smooth);
    }
}

// The file printer beside a print server's queues; Asked counts the questions for a file.
struct FileRig
{
    // Without Queues the file printer stands alone; an empty Default means that the server names
    // no default queue. The callback below captures this, so a rig has to stay where it was
    // constructed.
    explicit FileRig(const QStringList &Queues, const QString &Default = QString())
    {
        auto server = std::make_unique<FakePrintDevice>();
        for (const QString &queue : Queues)
            server->Add(queue);
        server->Default = Default;
        // Taken before the device is moved into the printer. The pointer does not own the fake and
        // is valid only while Printer lives.
        Server = server.get();
        Printer = std::make_unique<TPrinter>(CreateSystemPrintDevice(
            std::move(server), CreatePdfPrintDevice([this](const QString &Title) -> std::optional<QString> {
                // The title is noted before the answer is looked at, so a question that ends in a
                // cancelled job is recorded as well.
                Titles << Title;
                // An empty Answer plays the user who closes the file dialog without choosing.
                if (Answer.isEmpty())
                    return std::nullopt;
                return Answer;
            })));
        Printer->SetScaling(cscMM10);
    }
    void Select(const QString &Name)
    {
        Printer->SetPrinterName(Name);
        // Reading the name back shows that the printer was really selected. A failed ASSERT leaves
        // only this helper, so the calling test runs on but is marked as failed.
        ASSERT_EQ(Printer->PrinterName(), Name);
    }
    // A red square 10 mm from the paper's corner on each of Pages pages.
    void PrintSquares(const QString &Title, int Pages)
    {
        Printer->BeginDoc(Title, false);
        for (int page = 0; page < Pages; ++page) {
            // BeginDoc already opens the first page, so three pages take two calls of NewPage.
            if (page > 0)
                Printer->NewPage(false);
            std::unique_ptr<TMyGraphics> g = Printer->CreateGraphics(false);
            const TGPSolidBrush red(0xFFE00000);
            g->FillRectangle(&red, TGPRectF{100, 100, 100, 100});
        }
        Printer->EndDoc();
    }
    // The order of the members matters: Answer is built from Dir, and members are destroyed in
    // reverse, so the printer and its callback go before Titles, Answer and the directory that
    // holds the written file.
    QTemporaryDir Dir;
    QString Answer = Dir.filePath(QStringLiteral("karten.pdf"));
    QStringList Titles;
    FakePrintDevice *Server = nullptr;
    std::unique_ptr<TPrinter> Printer;
};

// Asks for both tools together, as the tests using this read page data with one and pixels with
// the other.
bool ToolsInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// Gives the first page at 50 dpi, about two pixels per millimetre. The image is loaded before the
// function returns, so a later call may write to the same name. Without a PNG the result is a null
// image.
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
    // Setting paper and orientation must not bring up the question; only the start of the job may.
    EXPECT_TRUE(rig.Titles.isEmpty());
    rig.PrintSquares(QStringLiteral("Visitenkarte"), 3);
    // One question for the whole job of three pages, carrying the job's title.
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
    // The fake queue got the job, nobody was asked for a file and none appeared: these checks
    // together show that the job took the paper route only.
    EXPECT_EQ(rig.Server->JobTitle, QStringLiteral("Auf Papier"));
    EXPECT_TRUE(rig.Titles.isEmpty());
    EXPECT_FALSE(QFile::exists(rig.Answer));
}

TEST(FilePrinter, NoFileChosenCancelsTheJobQuietly)
{
    FileRig rig({});
    rig.Answer.clear();
    // The cancelled start must leave the printer as if no job had begun, with no page counted,
    // although the question was put once.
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
        // Works on a copy of the current mode, so paper and the other settings stay as they are
        // when the changed copy is set.
        TDeviceMode mode = *p.DevMode();
        mode.dmColor = colour;
        mode.dmPrintQuality = 300;
        p.SetDevMode(mode);
        EXPECT_EQ(p.XResolution(), 300);
        EXPECT_EQ(p.YResolution(), 300);
        // Each colour setting writes a file of its own, so the second pass cannot read the result
        // of the first.
        rig.Answer = rig.Dir.filePath(QStringLiteral("farbe%1.pdf").arg(colour));
        rig.PrintSquares(QStringLiteral("Farbe"), 1);
        const QImage page = Render(rig.Answer, rig.Dir);
        ASSERT_FALSE(page.isNull());
        // The square's middle at 15 mm, 50 dpi.
        const QRgb c = page.pixel(30, 30);
        // The red 0xE00000 must come out with three equal channels in a grey job, and clearly
        // darker than the white paper. In a colour job red stays near 224 and green near 0.
        if (colour == DMCOLOR_MONOCHROME) {
            EXPECT_EQ(qRed(c), qGreen(c));
            EXPECT_EQ(qGreen(c), qBlue(c));
            EXPECT_LT(qGray(c), 200);
        } else {
            EXPECT_GT(qRed(c), 180);
            EXPECT_LT(qGreen(c), 60);
        }
        // Samples every third pixel in both directions. The square is about 20 pixels wide, so it
        // cannot slip through the grid: a colour job turns this false, while a grey job must keep
        // it true over the whole page.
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
    // Set after the printer was selected, because changing to another printer drops the file name,
    // as the end of this test checks.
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
        // The list must survive a server that does not answer: the queues are simply absent and
        // the file printer becomes the current one. The inner block destroys the printer before
        // the server setting is put back.
        TPrinter printer(CreateSystemPrintDevice(CreateCupsPrintDevice(), CreatePdfPrintDevice(TAskPdfFile())));
        EXPECT_EQ(printer.Printers(), QStringList{QStringLiteral("In PDF-Datei drucken")});
        EXPECT_EQ(printer.PrinterName(), QStringLiteral("In PDF-Datei drucken"));
        // With an empty TAskPdfFile there is nobody to ask, and the job ends like one whose
        // question was cancelled.
        EXPECT_THROW(printer.BeginDoc(QStringLiteral("Ohne Frager"), false), EPrintCancelled);
    }
    // The setting belongs to the CUPS library and would outlast this test. Null brings back the
    // default server for the tests that follow.
    cupsSetServer(nullptr);
}

// Started while the print server was gone, the program lists the file printer only; once the
// server is back, the list is made again with its queues and the file printer stays current.
TEST(FilePrinter, TheQueuesOfAPrintServerBackAfterTheStartAreListed)
{
    // The test needs a real server that has a queue named rig-simplex, so it runs only where
    // CUPS_SERVER points to one.
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        GTEST_SKIP() << "no private print server (CUPS_SERVER)";
    const QString file = QStringLiteral("In PDF-Datei drucken");
    // A port on the loopback interface that nobody listens on.
    cupsSetServer("127.0.0.1:9");
    TPrinter printer(CreateSystemPrintDevice(CreateCupsPrintDevice(), CreatePdfPrintDevice(TAskPdfFile())));
    EXPECT_EQ(printer.Printers(), QStringList{file});
    EXPECT_EQ(printer.PrinterName(), file);
    // The server named in CUPS_SERVER again.
    cupsSetServer(nullptr);
    // Has to follow the change of server, for the list was made while none could be reached.
    printer.ListPrintersAgainWithoutServer();
    EXPECT_TRUE(printer.Printers().contains(QStringLiteral("rig-simplex")))
        << printer.Printers().join(u',').toStdString();
    // Queues that turn up later must not take the place of the printer in use; they can only be
    // chosen, as the next lines do.
    EXPECT_EQ(printer.PrinterName(), file);
    printer.SetPrinterName(QStringLiteral("rig-simplex"));
    EXPECT_EQ(printer.PrinterName(), QStringLiteral("rig-simplex"));
}

// ---- Forms ----

// A PDF file of Objects (numbered from 1, the first the catalogue) with its cross-reference table.
QByteArray PdfOf(const std::vector<QByteArray> &Objects)
{
    QByteArray out = "%PDF-1.4\n";
    std::vector<qsizetype> offsets;
    for (size_t i = 0; i < Objects.size(); ++i) {
        // Noted before the object is appended, because the table must point at the first byte of
        // its number. The header with its line break is nine bytes long, so object 1 starts at
        // offset 9.
        offsets.push_back(out.size());
        out += QByteArray::number(static_cast<int>(i + 1)) + " 0 obj\n" + Objects[i] + "\nendobj\n";
    }
    const qsizetype xref = out.size();
    // The table has one entry more than there are objects, for entry 0 heads the list of free
    // numbers. An entry is exactly 20 bytes with the blank before the line break; readers compute
    // positions from that, so the padding must stay.
    out += "xref\n0 " + QByteArray::number(static_cast<int>(Objects.size() + 1)) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        out += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    // Root names object 1, which is why the catalogue has to come first in Objects. The number
    // after startxref is the byte position of the table, taken before the table was written.
    out += "trailer\n<<\n/Size " + QByteArray::number(static_cast<int>(Objects.size() + 1)) +
           "\n/Root 1 0 R\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return out;
}

// Length counts the content alone; the line break before endstream is not part of it.
QByteArray StreamOf(const QByteArray &Content)
{
    return "<<\n/Length " + QByteArray::number(Content.size()) + "\n>>\nstream\n" + Content + "\nendstream";
}

// One page of 200 x 100 points drawing Content with Resources (object 5) and Extra objects from 6 on.
QByteArray OnePagePdf(const QByteArray &Content, const QByteArray &Resources, std::vector<QByteArray> Extra = {})
{
    // The references inside these texts are fixed numbers, and an object's number is its position
    // in the list. Moving or inserting an entry among these five would make the page point at the
    // wrong objects.
    std::vector<QByteArray> objects{"<<\n/Type /Catalog\n/Pages 2 0 R\n>>",
                                    "<<\n/Type /Pages\n/Kids \n[\n3 0 R\n]\n/Count 1\n>>",
                                    "<<\n/Type /Page\n/Parent 2 0 R\n/Contents 4 0 R\n/Resources 5 0 R\n"
                                    "/MediaBox [0 0 200 100]\n>>",
                                    StreamOf(Content), Resources};
    objects.insert(objects.end(), Extra.begin(), Extra.end());
    return PdfOf(objects);
}

// Returns a null image if the file cannot be written or no picture comes out. Through Errors a
// test gets what pdftoppm wrote to standard error, and can so demand that the document was read
// without complaint.
QImage RenderPdfBytes(const QByteArray &Pdf, const QTemporaryDir &Dir, int Dpi, QString *Errors = nullptr)
{
    const QString file = Dir.filePath(QStringLiteral("bytes.pdf"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(Pdf) != Pdf.size())
        return {};
    // Closing writes out the buffered bytes, which have to be on disk before the other program
    // reads them.
    out.close();
    const QString base = Dir.filePath(QStringLiteral("bytes"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), file, base});
    render.waitForFinished(30000);
    if (Errors)
        *Errors = QString::fromUtf8(render.readAllStandardError());
    return QImage(base + QStringLiteral(".png"));
}

bool Near(QRgb C, int R, int G, int B)
{
    // Half-transparent blue over white is 127.5 in red and green, so renderers may round either
    // way. Six steps in each channel allow for that.
    return std::abs(qRed(C) - R) <= 6 && std::abs(qGreen(C) - G) <= 6 && std::abs(qBlue(C) - B) <= 6;
}

// The form: a half-transparent blue square of 50 points at its origin, its transparency a
// resource of its own document, numbered as the main document numbers an object too.
TPdfFormSource BlueSquareForm()
{
    const std::optional<TPdfFormSource> form = TPdfFormSource::Read(
        OnePagePdf("/Half gs 0 0 1 rg 0 0 50 50 re f", "<<\n/ExtGState <<\n/Half 6 0 R\n>>\n>>", {"<< /ca 0.5 >>"}));
    EXPECT_TRUE(form.has_value());
    // A function with a return value cannot use ASSERT, so a failed read is reported above and an
    // empty form is returned instead of reading an empty optional.
    return form ? *form : TPdfFormSource{};
}

TEST(PdfForms, AFormShowsBeneathThePageWhereItIsPlacedCutToItsClip)
{
    if (!ToolsInstalled())
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed";
    const TPdfFormSource form = BlueSquareForm();
    EXPECT_EQ(form.Content, QByteArray("/Half gs 0 0 1 rg 0 0 50 50 re f"));
    EXPECT_EQ(form.Resources, 5);
    // The form brings along its resources, object 5, and the graphics state 6 they refer to. Page
    // tree and catalogue are not needed for drawing it.
    EXPECT_EQ(form.Objects.size(), 2u);
    EXPECT_DOUBLE_EQ(form.Width, 200);
    EXPECT_DOUBLE_EQ(form.Height, 100);

    // The page draws a red bar along its bottom edge over the form.
    const QByteArray document = OnePagePdf("1 0 0 rg 0 0 200 10 re f", "<<\n/XObject <<\n>>\n>>");
    // At 72 dpi a device pixel is a point; device y runs down from the top edge.
    const std::vector<std::vector<TPdfFormPlacement>> places{
        {{0, QPointF(0, 0), QRectF(0, 0, 200, 100)}, {0, QPointF(100, -40), QRectF(100, 0, 25, 100)}}};
    // The outer list goes by page, the inner one by place; a place is the index of the form, its
    // shift and its clip in device pixels. The shift of -40 lifts the square, which stood at 50 to
    // 100 from the top, to 10 to 60.
    const std::optional<QByteArray> result = AddPdfForms(document, {form}, places, 72);
    ASSERT_TRUE(result.has_value());
    // The file's own objects stay as they were: the forms come as an update behind them.
    EXPECT_TRUE(result->startsWith(document));
    // Two places, but the drawing itself is stored once.
    EXPECT_EQ(result->count("/Subtype /Form"), 1);
    // Streams in this array are painted in order. The new stream 9 stands before the page's own
    // stream 4, which puts the forms beneath the drawing.
    EXPECT_TRUE(result->contains("/Contents [9 0 R 4 0 R]")) << result->toStdString();

    QTemporaryDir dir;
    QString errors;
    const QImage page = RenderPdfBytes(*result, dir, 72, &errors);
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(errors.isEmpty()) << errors.toStdString();
    ASSERT_EQ(page.size(), QSize(200, 100));
    // The first place: the square at the bottom left, in its own document's transparency.
    EXPECT_TRUE(Near(page.pixel(25, 70), 127, 127, 255)) << std::hex << page.pixel(25, 70);
    // The page's own drawing lies over the form.
    EXPECT_TRUE(Near(page.pixel(25, 95), 255, 0, 0)) << std::hex << page.pixel(25, 95);
    // The second place, 100 points right and 40 up, cut to 25 points of its width.
    EXPECT_TRUE(Near(page.pixel(110, 30), 127, 127, 255)) << std::hex << page.pixel(110, 30);
    // Inside the shifted square, which reaches from 100 to 150, but right of the clip's edge at
    // 125. The next point lies outside both places.
    EXPECT_TRUE(Near(page.pixel(140, 30), 255, 255, 255)) << std::hex << page.pixel(140, 30);
    EXPECT_TRUE(Near(page.pixel(75, 30), 255, 255, 255)) << std::hex << page.pixel(75, 30);
}

TEST(PdfForms, BytesThatAreNoSuchDocumentAreRefused)
{
    const QByteArray document = OnePagePdf("0 0 1 rg 0 0 50 50 re f", "<<\n>>");
    const TPdfFormSource form = BlueSquareForm();
    // A valid place on the first page, so a refusal in the loop is due to the bytes alone.
    const std::vector<std::vector<TPdfFormPlacement>> place{{{0, QPointF(), QRectF(0, 0, 10, 10)}}};
    struct Case
    {
        const char *Name;
        QByteArray Bytes;
    };
    // The first xref in the bytes is the table's keyword, so these cuts fall before the table and
    // inside it. The replaced entry is that of object 1 at offset 9, now pointing far beyond the
    // end of the file.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"no cross-reference table", document.left(document.indexOf("xref"))},
        {"cut in the table", document.left(document.indexOf("xref") + 30)},
        {"offset beyond the table", QByteArray(document).replace("0000000009 00000 n", "0099999999 00000 n")},
        {"no pages", PdfOf({"<<\n/Type /Catalog\n>>"})},
        {"text", QByteArray("startxref\n0\n%%EOF\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Both ways into a document have to refuse it: reading it as a form and adding forms to
        // it.
        EXPECT_FALSE(TPdfFormSource::Read(c.Bytes).has_value());
        EXPECT_FALSE(AddPdfForms(c.Bytes, {form}, place, 72).has_value());
    }
    // A place of a form that is not there, or on a page the document lacks.
    EXPECT_FALSE(AddPdfForms(document, {}, place, 72).has_value());
    // The place sits in the second entry, a page that this document of one page does not have.
    EXPECT_FALSE(AddPdfForms(document, {form}, {{}, place[0]}, 72).has_value());
    // The counterpart to the refusals: the same arguments with nothing spoilt are accepted.
    EXPECT_TRUE(AddPdfForms(document, {form}, place, 72).has_value());
}

// Through the printer object: a drawing of many small squares kept as a form and placed ten
// times costs the file about what one drawing costs, and shows as the drawing would.
TEST(PdfForms, APrintJobKeepsAFormOnceAndPlacesItOnItsPages)
{
    if (!ToolsInstalled())
        GTEST_SKIP() << "pdfinfo and pdftoppm are not installed";
    QTemporaryDir dir;
    // Draws 40 rows of 40 ellipses 2.5 units apart, about 100 x 100 units in all. The remainders
    // vary the width from 1.0 to 2.2 and the height from 1.0 to 2.6, so the shapes are not all
    // alike. The black bar below ends at Y + 130, which is the height of the clips used later.
    const auto drawing = [](TMyGraphics &G, float X, float Y) {
        const TGPSolidBrush green(0xFF00A000);
        for (int i = 0; i < 1600; ++i)
            G.FillEllipse(&green, TGPRectF{X + (i % 40) * 2.5f, Y + (i / 40) * 2.5f, 1.0f + (i * 7 % 13) / 10.0f,
                                           1.0f + (i * 11 % 17) / 10.0f});
        const TGPSolidBrush black(0xFF000000);
        G.FillRectangle(&black, TGPRectF{X, Y + 110, 100, 20});
    };
    // Prints the same two pages either way, so the files differ only in how the ten drawings get
    // there.
    const auto print = [&](const QString &File, bool Forms) {
        TPrinter printer(CreatePdfPrintDevice(File));
        printer.SetScaling(cscMM10);
        printer.SetSheetSize(ssDIN_A5);
        printer.BeginDoc(QStringLiteral("Formen"), false);
        int32_t form = -1;
        if (Forms) {
            std::unique_ptr<TMyGraphics> g = printer.BeginForm();
            EXPECT_TRUE(g != nullptr);
            if (g)
                drawing(*g, 100, 100);
            // The drawing ends here, before EndForm closes the form and returns its number.
            g.reset();
            form = printer.EndForm();
            EXPECT_GE(form, 0);
        }
        // PlaceForm takes device pixels, while the drawing calls take layout units; this factor
        // leads from one to the other.
        const double px = printer.XResolution() / 254.0;
        for (int page = 0; page < 2; ++page) {
            if (page > 0)
                printer.NewPage(true);
            std::unique_ptr<TMyGraphics> g = printer.CreateGraphics(false);
            for (int i = 0; i < 5; ++i) {
                // Two columns, 300 units apart: i = 3 gives x = 400 and y = 400. The form was
                // drawn at 100, 100, so its shift is the distance from there, and none for i = 0.
                const float x = 100 + (i % 2) * 300.0f, y = 100 + (i / 2) * 300.0f;
                if (Forms)
                    printer.PlaceForm(form, QPointF((x - 100) * px, (y - 100) * px),
                                      QRectF(x * px, y * px, 100 * px, 130 * px));
                else {
                    // Cut as the form is cut.
                    g->SetClip(TGPRectF{x, y, 100, 130}, CombineModeReplace);
                    drawing(*g, x, y);
                    g->ResetClip();
                }
            }
            // Over the first place the page draws itself.
            const TGPSolidBrush red(0xFFE00000);
            // This bar reaches from 200 to 220 and so covers the upper half of the black one,
            // which lies from 210 to 230. If a form were painted over the page, black would show
            // there.
            g->FillRectangle(&red, TGPRectF{100, 200, 100, 20});
        }
        printer.EndDoc();
    };
    const QString kept = dir.filePath(QStringLiteral("formen.pdf"));
    const QString drawn = dir.filePath(QStringLiteral("gezeichnet.pdf"));
    print(kept, true);
    print(drawn, false);
    // Ten drawings against one would allow a factor near ten. Asking for three leaves room for the
    // parts of the file that both versions have.
    EXPECT_LT(QFileInfo(kept).size() * 3, QFileInfo(drawn).size())
        << QFileInfo(kept).size() << " " << QFileInfo(drawn).size();
    EXPECT_TRUE(Output(QStringLiteral("pdfinfo"), {kept}).contains(QRegularExpression(QStringLiteral("Pages: +2"))));
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        // The options -f and -l pick the page, since -singlefile alone would give the first one
        // both times.
        const auto render = [&](const QString &File, const QString &Name) {
            const QString base = dir.filePath(Name);
            Output(QStringLiteral("pdftoppm"),
                   {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-f"),
                    QString::number(page), QStringLiteral("-l"), QString::number(page),
                    QStringLiteral("-singlefile"), File, base});
            return QImage(base + QStringLiteral(".png"));
        };
        const QImage a = render(kept, QStringLiteral("a"));
        const QImage b = render(drawn, QStringLiteral("b"));
        ASSERT_FALSE(a.isNull());
        // The loop reads both images at the same coordinates, so their sizes must agree first.
        ASSERT_EQ(a.size(), b.size());
        // Three counts: pixels with ink on the drawn page, pixels more than a shade apart, and
        // pixels that are plainly another colour.
        int differing = 0, wrong = 0, inked = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                inked += qGray(q) < 200;
                // The largest difference of the three channels, so that a change of colour at
                // equal brightness is noticed too.
                const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                           std::abs(qBlue(p) - qBlue(q))});
                differing += most > 40;
                wrong += most > 160;
            }
        // Two blank pages would agree perfectly; this makes sure that there was something to
        // compare.
        EXPECT_GT(inked, 2000);
        // Edges may be anti-aliased a shade apart; nothing may be missing or added.
        EXPECT_LE(differing, a.width() * a.height() / 2000) << wrong;
        EXPECT_EQ(wrong, 0) << differing;
    }
}

TEST(PdfForms, GreyJobsKeepNoForms)
{
    QTemporaryDir dir;
    TPrinter printer(CreatePdfPrintDevice(dir.filePath(QStringLiteral("grau.pdf"))));
    TDeviceMode mode = *printer.DevMode();
    mode.dmColor = DMCOLOR_MONOCHROME;
    printer.SetDevMode(mode);
    printer.BeginDoc(QStringLiteral("Grau"), false);
    // Null tells the caller that it has to draw for itself. EndForm may still be called and
    // answers -1, so the pair can be used without asking first whether the job keeps forms.
    EXPECT_TRUE(printer.BeginForm() == nullptr);
    EXPECT_EQ(printer.EndForm(), -1);
    printer.EndDoc();
}

} // namespace
