// Printing through a private print server with two test printers (tools/run-tests.sh starts it and
// names it in CUPS_SERVER; the printers keep each document in ZV_PRINT_CAPTURE).

#include "CupsPrintDevice.h"
#include "PrintingTestEnvironment.h"

#include "ZovPrinters.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The initialiser is there for its side effect: the environment is registered during static
// initialisation, before the tests run, and googletest then owns the object and deletes it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PrintingEnvironment);

// The tests expect both queues on the server, and this one must be its default, because selecting
// index -1 has to end up here.
const QString Simplex = QStringLiteral("rig-simplex");
const QString Duplex = QStringLiteral("rig-duplex");

// A captured document: its job attributes and the file.
struct Captured
{
    // Keyed by the name left of the equals sign in the captured .env file, such as IPP_SIDES.
    // Every value stays text, even numbers.
    QMap<QString, QString> Attributes;
    // The path of the document in the capture folder, not its contents.
    QString Pdf;
};

// Waits for the document of the job named Title to arrive.
std::optional<Captured> WaitForJob(const QString &Title)
{
    const QDir dir(qEnvironmentVariable("ZV_PRINT_CAPTURE"));
    // The wait ends after 60 seconds. Jobs are told apart by title alone and the first match is
    // returned, so each test that prints needs a title of its own.
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        // The folder is listed again in each round, since the files appear while this loop is
        // waiting.
        for (const QString &name : dir.entryList({QStringLiteral("*.env")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            Captured c;
            for (const QByteArray &line : file.readAll().split('\n')) {
                // Splits at the first equals sign only, so a value that contains more of them,
                // such as media-source=manual inside IPP_MEDIA_COL, stays whole. Lines with no
                // equals sign or no name before it are dropped.
                const int eq = line.indexOf('=');
                if (eq > 0)
                    c.Attributes.insert(QString::fromUtf8(line.left(eq)),
                                        QString::fromUtf8(line.mid(eq + 1)));
            }
            // Removes the four characters of ".env", so job7.env is paired with job7.pdf.
            const QString pdf = dir.filePath(name.chopped(4) + QStringLiteral(".pdf"));
            // The attributes can be there before the document. Without the PDF the entry is passed
            // over and looked at again in the next round.
            if (c.Attributes.value(QStringLiteral("IPP_JOB_NAME")) == Title && QFile::exists(pdf)) {
                c.Pdf = pdf;
                return c;
            }
        }
        QThread::msleep(200);
    }
    return std::nullopt;
}

// The print server's own record of the newest job titled Title on Queue: the resolution it was
// asked for (0 when none), and whether the job exists at all.
struct ServerJob
{
    bool Found = false;
    int Resolution = 0;
};

ServerJob FindServerJob(const QString &Queue, const QString &Title)
{
    ServerJob result;
    cups_job_t *jobs = nullptr;
    // The 0 asks for the jobs of every user, and CUPS_WHICHJOBS_ALL includes finished ones, since
    // a short job may already be done when the test looks for it.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, Queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    // CUPS job ids are positive and rise with each new job, so 0 can mean no match and the highest
    // id with this title is the newest job.
    int id = 0;
    for (int i = 0; i < count; ++i)
        if (QString::fromUtf8(jobs[i].title) == Title)
            id = std::max(id, jobs[i].id);
    cupsFreeJobs(count, jobs);
    if (id == 0)
        return result;
    result.Found = true;
    char uri[HTTP_MAX_URI];
    // For job 12 the path ends in /jobs/12. The address only names the job inside the request; the
    // connection used is the default one passed to cupsDoRequest.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", id);
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    // cupsDoRequest frees the request itself, so only the response is deleted here. Without a
    // response Found stays true and Resolution stays 0.
    if (ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/")) {
        if (ipp_attribute_t *attr = ippFindAttribute(response, "printer-resolution", IPP_TAG_RESOLUTION)) {
            int y = 0;
            ipp_res_t units = IPP_RES_PER_INCH;
            // The return value is the resolution across the page; the one along the page comes
            // back through y and is not used.
            result.Resolution = ippGetResolution(attr, 0, &y, &units);
        }
        ippDelete(response);
    }
    return result;
}

// The first page of a captured document as pdftoppm renders it at Dpi; null when it cannot.
QImage RenderedPage(const QString &Pdf, int Dpi)
{
    // The folder and its files vanish when the function returns. The QImage has read its pixels
    // into memory by then, so the result does not depend on them.
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess render;
    // With -singlefile pdftoppm adds no page number to the output name, so the picture is known to
    // be page.png.
    render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), Pdf, base});
    if (!render.waitForFinished(30000))
        return {};
    // If pdftoppm ran but wrote no picture, loading fails and gives the same null image as a
    // timeout.
    return QImage(base + QStringLiteral(".png"));
}

// Each test gets a new TPrinter on its own CUPS device, so copies, trays or an output file set in
// one test do not carry over to the next.
class CupsRig : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp keeps the test body from running, so no test meets the Printer pointer
        // while it is still null.
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
            GTEST_SKIP() << "no private print server (CUPS_SERVER)";
        Printer = std::make_unique<TPrinter>(CreateCupsPrintDevice());
    }
    void Select(const QString &Name)
    {
        // The name is read back so that a selection that did not take hold is reported here, and
        // not as a puzzling failure further on.
        Printer->SetPrinterName(Name);
        ASSERT_EQ(Printer->PrinterName(), Name);
    }
    // A job of one filled rectangle (in the printer's units) titled Title.
    void PrintRectangle(const QString &Title, ARGB Colour, const TGPRectF &Rect)
    {
        Printer->BeginDoc(Title, false);
        {
            // The inner block destroys the graphics object before EndDoc, so drawing is over when
            // the document is closed.
            std::unique_ptr<TMyGraphics> g = Printer->CreateGraphics(false);
            const TGPSolidBrush brush(Colour);
            g->FillRectangle(&brush, Rect);
        }
        Printer->EndDoc();
    }
    std::unique_ptr<TPrinter> Printer;
};

TEST_F(CupsRig, BothQueuesAreListedAndTheDefaultIsSelected)
{
    EXPECT_TRUE(Printer->Printers().contains(Simplex));
    EXPECT_TRUE(Printer->Printers().contains(Duplex));
    Printer->SetPrinterIndex(-1);
    EXPECT_EQ(Printer->PrinterName(), Simplex);
    EXPECT_EQ(Printer->GetPrinterName(), Simplex);
    EXPECT_EQ(Printer->PrinterCount(), Printer->Printers().size());
}

TEST_F(CupsRig, PapersTraysAndMediaTypesOfTheQueue)
{
    Select(Simplex);
    const TPaperSize *a4 = Printer->FindPaperSize(DMPAPER_A4);
    ASSERT_NE(a4, nullptr);
    EXPECT_EQ(a4->psSheetSize, ssDIN_A4);
    EXPECT_NE(Printer->FindPaperSize(DMPAPER_A5), nullptr);
    EXPECT_NE(Printer->FindPaperSize(DMPAPER_A3), nullptr);
    const auto &papers = Printer->PaperSizes();
    // Compares the shorter and the longer side, so a 550 by 850 sheet is found whichever way round
    // the queue lists it.
    const auto card = std::find_if(papers.begin(), papers.end(), [](const TPaperSize &p) {
        return std::min(p.psPaperWidth, p.psPaperLength) == 550 &&
               std::max(p.psPaperWidth, p.psPaperLength) == 850;
    });
    ASSERT_NE(card, papers.end());
    // Codes up to 256 (DMPAPER_USER) are left to the predefined papers. The unsigned cast makes a
    // code such as 0x8001 count as 32769 and not as a negative number.
    EXPECT_GE(static_cast<uint16_t>(card->psPaperSize), 257);
    EXPECT_EQ(card->psSheetSize, ssUnknown);

    QStringList bins, media;
    for (const TDeviceItem &i : Printer->BinNames())
        bins << i.Name;
    for (const TDeviceItem &i : Printer->MediaTypes())
        media << i.Name;
    EXPECT_TRUE(bins.contains(QStringLiteral("main"))) << bins.join(',').toStdString();
    EXPECT_TRUE(bins.contains(QStringLiteral("manual")));
    EXPECT_TRUE(media.contains(QStringLiteral("stationery"))) << media.join(',').toStdString();
    EXPECT_TRUE(media.contains(QStringLiteral("cardstock")));
    EXPECT_EQ(Printer->Technology(), DT_RASPRINTER);
}

TEST_F(CupsRig, OnlyTheDuplexQueueCanPrintTwoSided)
{
    // One printer object visits both queues, so the answer has to follow the selection and must
    // not be kept from the queue before.
    Select(Simplex);
    EXPECT_FALSE(Printer->CanDuplex());
    Select(Duplex);
    EXPECT_TRUE(Printer->CanDuplex());
}

TEST_F(CupsRig, ATwoSidedJobArrivesWithItsTitleAndSides)
{
    Select(Duplex);
    // Nothing is drawn on either page, because the test looks only at the job's attributes.
    Printer->BeginDoc(QStringLiteral("Test"), true);
    Printer->NewPage(true);
    Printer->EndDoc();
    const std::optional<Captured> job = WaitForJob(QStringLiteral("Test"));
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->Attributes.value(QStringLiteral("IPP_SIDES")), QStringLiteral("two-sided-long-edge"));
}

TEST_F(CupsRig, CopiesArriveAsTheJobsCopies)
{
    Select(Simplex);
    Printer->SetCopies(3);
    Printer->BeginDoc(QStringLiteral("Kopien"), false);
    Printer->EndDoc();
    const std::optional<Captured> job = WaitForJob(QStringLiteral("Kopien"));
    ASSERT_TRUE(job.has_value());
    // One job carrying the number 3 is expected, not three jobs or a document with its pages
    // repeated.
    EXPECT_EQ(job->Attributes.value(QStringLiteral("IPP_COPIES")), QStringLiteral("3"));
}

TEST_F(CupsRig, TrayAndMediaTypeArriveWithTheJob)
{
    Select(Simplex);
    // Looks up the code behind a name in the selected queue's own list, so the test relies on the
    // names and not on fixed numbers. An unknown name gives 0.
    const auto codeOf = [](const std::vector<TDeviceItem> &Items, const QString &Name) {
        for (const TDeviceItem &i : Items)
            if (i.Name == Name)
                return i.Code;
        return 0;
    };
    Printer->SetPaperSource(static_cast<int16_t>(codeOf(Printer->BinNames(), QStringLiteral("manual"))));
    Printer->SetMediaType(static_cast<uint32_t>(codeOf(Printer->MediaTypes(), QStringLiteral("cardstock"))));
    Printer->BeginDoc(QStringLiteral("Schacht"), false);
    Printer->EndDoc();
    const std::optional<Captured> job = WaitForJob(QStringLiteral("Schacht"));
    ASSERT_TRUE(job.has_value());
    // The attribute packs several name=value pairs into one text, so the test searches for each
    // pair and does not compare the whole.
    const QString media = job->Attributes.value(QStringLiteral("IPP_MEDIA_COL"));
    EXPECT_TRUE(media.contains(QStringLiteral("media-source=manual"))) << media.toStdString();
    EXPECT_TRUE(media.contains(QStringLiteral("media-type=cardstock"))) << media.toStdString();
}

TEST_F(CupsRig, ASquareLiesTenMillimetresFromThePapersCorner)
{
    Select(Simplex);
    Printer->SetScaling(cscMM10);
    Printer->SetSheetSize(ssDIN_A4);
    Printer->SetOrientation(poPortrait);
    // The offset of 40 is 4 mm in these units. The square must still land 10 mm from the paper's
    // corner: were the offset added to its position, it would start at 14 mm, about 82.7 pixels at
    // 150 dpi.
    EXPECT_NEAR(Printer->LogOffsetLeft(), 40, 1);
    EXPECT_NEAR(Printer->LogOffsetTop(), 40, 1);
    PrintRectangle(QStringLiteral("Quadrat"), 0xFF000000, TGPRectF{100, 100, 10, 10});
    const std::optional<Captured> job = WaitForJob(QStringLiteral("Quadrat"));
    ASSERT_TRUE(job.has_value());

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {job->Pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("(A4)")));

    const QImage page = RenderedPage(job->Pdf, 150);
    ASSERT_FALSE(page.isNull());
    // The dark pixels' box: 10 mm is 59.1 pixels at 150 dpi, 1 mm 5.9.
    int left = page.width(), top = page.height(), right = -1, bottom = -1;
    // 150 pixels at 150 dpi are the first 25.4 mm each way, enough for a square that ends at 11
    // mm. With no dark pixel the box keeps its inverted start values and the checks below fail.
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 150; ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                left = std::min(left, x);
                top = std::min(top, y);
                right = std::max(right, x);
                bottom = std::max(bottom, y);
            }
    EXPECT_NEAR(left, 59.1, 1.0);
    EXPECT_NEAR(top, 59.1, 1.0);
    // right is the last dark pixel, so its outer edge is one further: 11 mm is 64.96 pixels.
    EXPECT_NEAR(right + 1, 65.0, 1.0);
    EXPECT_NEAR(bottom + 1, 65.0, 1.0);
}

TEST_F(CupsRig, AGreyJobAsksForGreyAndItsResolution)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    Select(Simplex);
    Printer->SetScaling(cscMM10);
    // Works on a copy of the current mode, so the fields not set here keep the values the queue
    // gave them.
    TDeviceMode mode = *Printer->DevMode();
    mode.dmColor = DMCOLOR_MONOCHROME;
    mode.dmPrintQuality = 600;
    Printer->SetDevMode(mode);
    EXPECT_EQ(Printer->XResolution(), 600);
    // The rectangle is red on purpose: had the job stayed in colour, the count of coloured pixels
    // below would show it.
    PrintRectangle(QStringLiteral("Grau 600"), 0xFFE00000, TGPRectF{100, 100, 200, 200});
    // The server keeps the resolution with the job; its IPP printers get documents as PDF,
    // which carry no resolution of their own.
    EXPECT_EQ(FindServerJob(Simplex, QStringLiteral("Grau 600")).Resolution, 600);
    const std::optional<Captured> job = WaitForJob(QStringLiteral("Grau 600"));
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->Attributes.value(QStringLiteral("IPP_PRINT_COLOR_MODE")), QStringLiteral("monochrome"));
    const QImage page = RenderedPage(job->Pdf, 50);
    ASSERT_FALSE(page.isNull());
    // At 50 dpi pixel 40 lies about 20 mm in, the middle of a square that runs from 10 to 30 mm.
    // Pure grey conversion of this red gives about 77, far below white paper.
    EXPECT_LT(qGray(page.pixel(40, 40)), 200);
    int coloured = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb c = page.pixel(x, y);
            coloured += qRed(c) != qGreen(c) || qGreen(c) != qBlue(c);
        }
    EXPECT_EQ(coloured, 0);
}

// The rig's printers are colour printers whose own default is colour: a queue chosen anew starts
// with the driver's default, and its first job asks for colour and keeps it.
TEST_F(CupsRig, AQueueChosenAnewPrintsInColourAsItsDriverSays)
{
    if (QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        GTEST_SKIP() << "pdftoppm is not installed";
    // Visiting the other queue first makes the choice of Simplex a real change of queue.
    Select(Duplex);
    Select(Simplex);
    EXPECT_EQ(Printer->DevMode()->dmColor, DMCOLOR_COLOR);
    EXPECT_TRUE(Printer->ColorDevice());
    Printer->SetScaling(cscMM10);
    PrintRectangle(QStringLiteral("Farbe neu"), 0xFFE00000, TGPRectF{100, 100, 200, 200});
    const std::optional<Captured> job = WaitForJob(QStringLiteral("Farbe neu"));
    ASSERT_TRUE(job.has_value());
    EXPECT_EQ(job->Attributes.value(QStringLiteral("IPP_PRINT_COLOR_MODE")), QStringLiteral("color"));
    const QImage page = RenderedPage(job->Pdf, 50);
    ASSERT_FALSE(page.isNull());
    const QRgb square = page.pixel(40, 40);
    // The red drawn is 224 with no green. The limits leave room for colour conversion, yet a grey
    // pixel, with equal channels, cannot pass both.
    EXPECT_GT(qRed(square), 180);
    EXPECT_LT(qGreen(square), 60);
}

// The print server's queue for a printer of 300 and 600 dpi prints at 600 (the printer
// description it made names that one): the printer object reports, offers and draws at what the
// queue prints, not at the resolution of the document it sends there.
TEST_F(CupsRig, TheResolutionIsOneTheQueueOffers)
{
    Select(Simplex);
    EXPECT_EQ(Printer->Resolutions(Simplex), std::vector<int32_t>{600});
    EXPECT_EQ(Printer->XResolution(), 600);
    EXPECT_EQ(Printer->YResolution(), 600);
    EXPECT_EQ(Printer->DevMode()->dmPrintQuality, 600);
    const std::vector<int16_t> qualities = Printer->Qualities(Simplex);
    EXPECT_NE(std::find(qualities.begin(), qualities.end(), DMRES_HIGH), qualities.end());
    struct Case
    {
        int16_t Asked;
        int32_t Dpi;
    };
    // A value above the queue's, one below it and no value at all must each end at 600. Each pass
    // starts from the mode the previous one left.
    for (const Case c : {Case{1200, 600}, Case{300, 600}, Case{0, 600}}) {
        TDeviceMode mode = *Printer->DevMode();
        mode.dmPrintQuality = c.Asked;
        Printer->SetDevMode(mode);
        EXPECT_EQ(Printer->XResolution(), c.Dpi) << c.Asked;
    }
}

TEST_F(CupsRig, PrintToFileLeavesTheFileAndSendsNoJob)
{
    Select(Simplex);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("im-ordner.pdf"));
    Printer->SetOutputFile(file);
    Printer->SetScaling(cscMM10);
    Printer->SetSheetSize(ssDIN_A4);
    PrintRectangle(QStringLiteral("Nur Datei"), 0xFF000000, TGPRectF{100, 100, 10, 10});
    // The file is read without any waiting, so it must be complete when EndDoc returns.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {file});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("(A4)")));
    // Asks the server directly, because WaitForJob would need its full 60 seconds to find that
    // nothing came.
    EXPECT_FALSE(FindServerJob(Simplex, QStringLiteral("Nur Datei")).Found);
}

} // namespace
