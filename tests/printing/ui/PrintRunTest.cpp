// The print run on a private print server with a one-sided and a two-sided test printer
// (tools/run-tests.sh starts it, names it in CUPS_SERVER and has the printers keep each document
// with its job attributes in ZV_PRINT_CAPTURE), and on a fake printer that fails in a job.

#include "PrintRun.h"

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "BlendFill.h"
#include "CZN_DruckenDlg.h"
#include "CZN_FeldText.h"
#include "CupsPrintDevice.h"
#include "DataComboBox.h"
#include "Exceptions.h"
#include "FakePrintDevice.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "ImageDifference.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "PainterTestSupport.h"
#include "PdfPrintDevice.h"
#include "SchriftInfo.h"
#include "SheetCards.h"
#include "SpeedButtons.h"
#include "SystemPrintDevice.h"
#include "ZovPrinterSetup.h"
#include "ZovPrinters.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>
#include <map>
#include <optional>

namespace {

class GermanPainterEnvironment : public PainterEnvironment
{
public:
    void SetUp() override
    {
        PainterEnvironment::SetUp();
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    }
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GermanPainterEnvironment);

// Markers told apart by their lightness: the queues may print in grey.
constexpr ARGB Front = 0xFF000000;
constexpr ARGB Back = 0xFFC8C8C8;
// The marker fields lie 5 mm inside each card.
constexpr float Inset = 50;

// A captured document: its job attributes, the file and its pages.
struct Captured
{
    int Id = 0;
    QMap<QString, QString> Attributes;
    QString Pdf;
    int Pages = 0;
    QString Copies() const { return Attributes.value(QStringLiteral("IPP_COPIES"), QStringLiteral("1")); }
    QString Sides() const { return Attributes.value(QStringLiteral("IPP_SIDES")); }
};

QStringList CapturedNames()
{
    return QDir(qEnvironmentVariable("ZV_PRINT_CAPTURE")).entryList({QStringLiteral("*.env")}, QDir::Files);
}

int PageCount(const QString &Pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {Pdf});
    if (!info.waitForFinished(30000))
        return -1;
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                                          .match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// Waits until Count documents of card jobs arrived that were not in Before, then a little longer
// to see that no other follows; answers every new one in job order.
std::vector<Captured> WaitForJobs(const QStringList &Before, int Count)
{
    const QDir dir(qEnvironmentVariable("ZV_PRINT_CAPTURE"));
    QDeadlineTimer deadline(90000);
    std::vector<Captured> jobs;
    bool settled = false;
    while (!deadline.hasExpired()) {
        jobs.clear();
        for (const QString &name : CapturedNames()) {
            if (Before.contains(name))
                continue;
            const QString pdf = dir.filePath(name.chopped(4) + QStringLiteral(".pdf"));
            QFile file(dir.filePath(name));
            if (!QFile::exists(pdf) || !file.open(QIODevice::ReadOnly))
                continue;
            Captured c;
            c.Id = name.section(u'-', 0, 0).toInt();
            c.Pdf = pdf;
            for (const QByteArray &line : file.readAll().split('\n')) {
                const int eq = line.indexOf('=');
                if (eq > 0)
                    c.Attributes.insert(QString::fromUtf8(line.left(eq)),
                                        QString::fromUtf8(line.mid(eq + 1)));
            }
            // Other test programs print on the same queues at the same time.
            if (c.Attributes.value(QStringLiteral("IPP_JOB_NAME")).startsWith(QStringLiteral("Visitenkarte")))
                jobs.push_back(c);
        }
        if (static_cast<int>(jobs.size()) >= Count) {
            if (settled)
                break;
            // Another job would arrive within moments of the last.
            settled = true;
            QThread::msleep(3000);
            continue;
        }
        QThread::msleep(200);
    }
    std::sort(jobs.begin(), jobs.end(), [](const Captured &A, const Captured &B) { return A.Id < B.Id; });
    for (Captured &c : jobs)
        c.Pages = PageCount(c.Pdf);
    return jobs;
}

// The print server's own record of a job: what it was asked for.
struct ServerJob
{
    int Resolution = 0; // dots per inch; 0 when none
    int Quality = 0;    // print-quality; 0 when none
    QString Sides;
};

// The jobs on Queue newer than After.
std::vector<int> ServerJobsAfter(const QString &Queue, int After)
{
    cups_job_t *jobs = nullptr;
    const int count =
        cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, Queue.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<int> ids;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id > After)
            ids.push_back(jobs[i].id);
    cupsFreeJobs(count, jobs);
    return ids;
}

// The newest job on Queue, 0 when none.
int NewestServerJob(const QString &Queue)
{
    const std::vector<int> ids = ServerJobsAfter(Queue, 0);
    return ids.empty() ? 0 : *std::max_element(ids.begin(), ids.end());
}

ServerJob ServerJobOf(int Id)
{
    ServerJob result;
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", Id);
    ipp_t *request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ipp_t *response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    if (!response)
        return result;
    if (ipp_attribute_t *attr = ippFindAttribute(response, "printer-resolution", IPP_TAG_RESOLUTION)) {
        int y = 0;
        ipp_res_t units = IPP_RES_PER_INCH;
        result.Resolution = ippGetResolution(attr, 0, &y, &units);
    }
    if (ipp_attribute_t *attr = ippFindAttribute(response, "print-quality", IPP_TAG_ENUM))
        result.Quality = ippGetInteger(attr, 0);
    if (ipp_attribute_t *attr = ippFindAttribute(response, "sides", IPP_TAG_KEYWORD))
        result.Sides = QString::fromUtf8(ippGetString(attr, 0, nullptr));
    ippDelete(response);
    return result;
}

// One page of a document at 100 dots per inch.
QImage RenderPage(const QString &Pdf, int Page)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess render;
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"), QStringLiteral("-f"),
                  QString::number(Page), QStringLiteral("-l"), QString::number(Page),
                  QStringLiteral("-singlefile"), Pdf, base});
    render.waitForFinished(60000);
    return QImage(base + QStringLiteral(".png"));
}

// The colour at a point in tenths of a millimetre.
QRgb At(const QImage &Page, float X, float Y)
{
    const float scale = 100.0f / 254.0f;
    return Page.pixel(static_cast<int>(X * scale), static_cast<int>(Y * scale));
}

bool IsFront(QRgb c)
{
    return qGray(c) < 60;
}
bool IsBack(QRgb c)
{
    return std::abs(qGray(c) - 200) <= 25;
}
bool IsWhite(QRgb c)
{
    return qGray(c) > 235;
}
// The cut guides' grey (8421504).
bool IsGrey(QRgb c)
{
    return std::abs(qGray(c) - 128) <= 35;
}

// A printer whose jobs fail in the middle: a new page is refused, or the page cannot be drawn on.
class FailingJob : public FakeJob
{
public:
    FailingJob(QImage *Image, int32_t *Pages, bool FailPaint, int *Ends)
        : FakeJob(Image, Pages), FFailPaint(FailPaint), FEnds(Ends)
    {
    }
    QPainter &Painter() override
    {
        if (FFailPaint)
            throw EPrinter(QStringLiteral("Papierstau"));
        return FakeJob::Painter();
    }
    bool NewPage() override { return false; }
    bool End() override
    {
        ++*FEnds;
        return FakeJob::End();
    }

private:
    bool FFailPaint;
    int *FEnds;
};

class FailingDevice : public FakePrintDevice
{
public:
    bool FailPaint = false;
    int Jobs = 0;
    int Ends = 0;
    std::unique_ptr<IPrintJob> StartJob(const QString &, const TDeviceMode &Mode, const QString &Title,
                                        const QString &) override
    {
        ++Jobs;
        JobTitle = Title;
        JobMode = Mode;
        Page = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
        return std::make_unique<FailingJob>(&Page, &JobPages, FailPaint, &Ends);
    }
};

// A card layout on a 2 x 5 sheet of 85 x 54 mm cards with a black field on the front card and,
// when two-sided, a light grey one on the back card.
class PrintRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        ResetDruckWerte();
        Optionen() = TOptionen{};
        DruckOptionen() = TDruckOptionen{};
        SetEditHelper(&Selection);
        SetFrmStatus(&Steps);
        View = std::make_unique<TCountingView>();
        StartCZNLayout(View.get());
        StartCZNFelder(View.get());
        Blatt.SetSpalten(2);
        Blatt.SetReihen(5);
        Blatt.SetVKBreite(850);
        Blatt.SetVKHoehe(540);
        Blatt.SetRandLinks(150);
        Blatt.SetRandOben(135);
        Blatt.SetHorzAbst(100);
        Blatt.SetVertAbst(0);
        Blatt.UpdateRaender();
    }
    void TearDown() override
    {
        AktGitter = nullptr;
        EndCZNFelder();
        EndCZNLayout();
        View.reset();
        SetEditHelper(nullptr);
        SetFrmStatus(nullptr);
        SetThePrinter(nullptr);
        ResetDruckWerte();
        Optionen() = TOptionen{};
        DruckOptionen() = TDruckOptionen{};
        ResetEditState();
        Printing = false;
    }

    // A printer of its own and a layout made anew for one case of a table.
    void UsePrinterAndNewLayout(std::unique_ptr<FakePrintDevice> Device, bool TwoSided)
    {
        SetThePrinter(std::make_unique<TPrinter>(std::move(Device)));
        ThePrinter().SetScaling(cscMM10);
        EndCZNFelder();
        EndCZNLayout();
        StartCZNLayout(View.get());
        StartCZNFelder(View.get());
        MakeLayout(TwoSided);
    }
    void MakeLayout(bool TwoSided)
    {
        TCZNLayout *layout = GetLayout();
        layout->SetVisiBlatt(&Blatt);
        layout->SetVerwRueckseite(TwoSided);
        layout->SetVisitenkarte(true);
        AddMarker(0, Front);
        if (TwoSided)
            AddMarker(1, Back);
    }
    void AddMarker(int32_t Side, ARGB Colour)
    {
        TCZNLayout *layout = GetLayout();
        TLayoutSeite *seite = Side == 0 ? layout->Vorderseite() : layout->Rueckseite();
        auto feld = std::make_unique<TTestFeld>(layout->GetBereich(Side, 0), View.get(), Inset, Inset);
        feld->SetWidth(850 - 2 * Inset);
        feld->SetHeight(540 - 2 * Inset);
        feld->SetIstNeu(false);
        feld->EndChanging();
        feld->Colour = Colour;
        seite->Layers()->MakeCurrent();
        GetAktLayer()->AddFeld(std::move(feld), nullptr);
    }

    // Where card Place lies on the front, and on the back (mirrored).
    TGPRectF CardRect(int32_t Place, bool Mirror) const
    {
        const int32_t col = Place % 2, row = Place / 2;
        const float pitchX = Blatt.VKBreite() + Blatt.HorzAbst();
        const float x = Mirror ? 2100 - Blatt.RandLinks() - Blatt.VKBreite() - col * pitchX
                               : Blatt.RandLinks() + col * pitchX;
        return {x, Blatt.RandOben() + row * (Blatt.VKHoehe() + Blatt.VertAbst()), Blatt.VKBreite(),
                Blatt.VKHoehe()};
    }
    // The marker of a card shows near both ends of its field.
    static bool Marked(const QImage &Page, const TGPRectF &Card, bool (*Colour)(QRgb))
    {
        const float y = Card.Y + Card.Height / 2;
        return Colour(At(Page, Card.X + Inset + 20, y)) &&
               Colour(At(Page, Card.X + Card.Width - Inset - 20, y));
    }
    static bool Empty(const QImage &Page, const TGPRectF &Card)
    {
        const float y = Card.Y + Card.Height / 2;
        return IsWhite(At(Page, Card.X + Card.Width / 2, y)) && IsWhite(At(Page, Card.X + Inset + 20, y));
    }
    // The outer cut mark above (row 0) or below (row 4) a card's left and right edges.
    static bool OuterMark(const QImage &Page, const TGPRectF &Card, bool Above)
    {
        const float y = Above ? Card.Y - 30 - 25 : Card.Y + Card.Height + 30 + 25;
        return IsGrey(At(Page, Card.X, y)) && IsGrey(At(Page, Card.X + Card.Width, y));
    }
    static bool NoMark(const QImage &Page, const TGPRectF &Card, bool Above)
    {
        const float y = Above ? Card.Y - 30 - 25 : Card.Y + Card.Height + 30 + 25;
        return IsWhite(At(Page, Card.X, y)) && IsWhite(At(Page, Card.X + Card.Width, y));
    }

    TPrintRunHooks Hooks()
    {
        TPrintRunHooks hooks;
        hooks.TurnSheets = [this] {
            ++Questions;
            return TurnAnswer;
        };
        hooks.ShowStatus = [this](int32_t Max) {
            ++StatusShown;
            StatusMaxima.push_back(Max);
            StepsAtOpening.push_back(Steps.Count);
        };
        hooks.StatusText = [this](const QString &Text) { StatusTexts << Text; };
        hooks.HideStatus = [this] { ++StatusHidden; };
        return hooks;
    }

    // The progress steps the run takes at each opening of its status window.
    std::vector<int32_t> StepsPerOpening() const
    {
        std::vector<int32_t> steps;
        for (size_t i = 0; i < StepsAtOpening.size(); ++i)
            steps.push_back((i + 1 < StepsAtOpening.size() ? StepsAtOpening[i + 1] : Steps.Count) -
                            StepsAtOpening[i]);
        return steps;
    }

    struct CountingStatus : TFrmStatus
    {
        int32_t Count = 0;
        void OneStep() override { ++Count; }
    };

    TSelCountHelper Selection;
    CountingStatus Steps;
    std::vector<int32_t> StatusMaxima;
    std::vector<int32_t> StepsAtOpening;
    std::unique_ptr<TCountingView> View;
    TVisiBlatt Blatt;
    bool TurnAnswer = true;
    int Questions = 0;
    int StatusShown = 0;
    int StatusHidden = 0;
    QStringList StatusTexts;
};

class PrintRunRig : public PrintRun
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariableIsEmpty("CUPS_SERVER") || qEnvironmentVariableIsEmpty("ZV_PRINT_CAPTURE"))
            GTEST_SKIP() << "no private print server (CUPS_SERVER)";
        PrintRun::SetUp();
        SetThePrinter(std::make_unique<TPrinter>(CreateCupsPrintDevice()));
        ThePrinter().SetScaling(cscMM10);
        ThePrinter().SetOrientation(poLandscape);
    }
    void Select(const QString &Name)
    {
        ThePrinter().SetPrinterName(Name);
        ThePrinter().SetScaling(cscMM10);
    }
};

TEST_F(PrintRunRig, CardsOfFullSheetsAreCopiesAndTheRestIsOneMoreSheetWithItsOwnMarks)
{
    MakeLayout(false);
    Select(QStringLiteral("rig-duplex"));
    const QStringList before = CapturedNames();
    // As a user does it: the one-sided queue, 25 cards, outer cut marks 1 mm thick.
    bool answered = false;
    WhenShown([&](QWidget *Dlg) {
        auto *printers = Dlg->findChild<TDataComboBox *>(QStringLiteral("CBDrucker"));
        const int simplex = printers->findText(QStringLiteral("rig-simplex"));
        printers->setCurrentIndex(simplex);
        emit printers->activated(simplex);
        Dlg->findChild<TMyRadioButton *>(QStringLiteral("RBAnzKarten"))->click();
        auto type = [](TCustomInput *Input, const QString &Text) {
            Input->Edit()->setFocus();
            Input->Edit()->selectAll();
            QTest::keyClicks(Input->Edit(), Text);
            QTest::keyClick(Input->Edit(), Qt::Key_Tab);
        };
        type(Dlg->findChild<TIntInput *>(QStringLiteral("IIAnzKarten")), QStringLiteral("25"));
        type(Dlg->findChild<TFloatInput *>(QStringLiteral("FIDicke")), QStringLiteral("1,0"));
        auto *marks = Dlg->findChild<TImgSpeedBtn *>(QStringLiteral("BtnSMarkenA"));
        QTest::mouseClick(marks, Qt::LeftButton);
        answered = marks->Down();
        Dlg->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
    });
    ASSERT_TRUE(ExecuteDrucken(nullptr, Hooks()));
    EXPECT_TRUE(answered);
    EXPECT_EQ(DruckKarten, 25);
    EXPECT_TRUE(SchnittMarkenAussen);
    EXPECT_EQ(Optionen().DruLinienD, 10);

    const std::vector<Captured> jobs = WaitForJobs(before, 2);
    ASSERT_EQ(jobs.size(), 2u);
    for (const Captured &job : jobs)
        EXPECT_EQ(job.Attributes.value(QStringLiteral("IPP_SIDES"), QStringLiteral("one-sided")),
                  QStringLiteral("one-sided"));
    // Two full sheets: one page that the printer copies (or the copies made by the server).
    const bool copied = jobs[0].Pages == 1 && jobs[0].Copies() == QStringLiteral("2");
    const bool pagesMade = jobs[0].Pages == 2 && jobs[0].Copies() == QStringLiteral("1");
    EXPECT_TRUE(copied || pagesMade) << jobs[0].Pages << " " << jobs[0].Copies().toStdString();
    const QImage full = RenderPage(jobs[0].Pdf, 1);
    ASSERT_FALSE(full.isNull());
    for (int32_t place = 0; place < 10; ++place)
        EXPECT_TRUE(Marked(full, CardRect(place, false), IsFront)) << place;
    EXPECT_TRUE(OuterMark(full, CardRect(0, false), true));
    EXPECT_TRUE(OuterMark(full, CardRect(9, false), false));
    if (pagesMade) {
        EXPECT_TRUE(Marked(RenderPage(jobs[0].Pdf, 2), CardRect(9, false), IsFront));
    }

    // Five more cards on one sheet, at the first places; their marks only.
    EXPECT_EQ(jobs[1].Pages, 1);
    EXPECT_EQ(jobs[1].Copies(), QStringLiteral("1"));
    const QImage rest = RenderPage(jobs[1].Pdf, 1);
    ASSERT_FALSE(rest.isNull());
    for (int32_t place = 0; place < 10; ++place) {
        if (place < 5)
            EXPECT_TRUE(Marked(rest, CardRect(place, false), IsFront)) << place;
        else
            EXPECT_TRUE(Empty(rest, CardRect(place, false))) << place;
    }
    EXPECT_TRUE(OuterMark(rest, CardRect(1, false), true));
    EXPECT_TRUE(NoMark(rest, CardRect(9, false), false));
    // The printer is back to single copies, on the queue the user chose.
    EXPECT_EQ(ThePrinter().Copies(), 1);
    EXPECT_EQ(ThePrinter().PrinterName(), QStringLiteral("rig-simplex"));
    EXPECT_FALSE(Printing);
    EXPECT_FALSE(OutputMode);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(StatusShown, 1);
    EXPECT_EQ(StatusHidden, 1);
    EXPECT_TRUE(StatusTexts.contains(QStringLiteral("Druck der Visitenkarte ...")))
        << StatusTexts.join(u'|').toStdString();
}

TEST_F(PrintRunRig, WholeSheetsMakeOneJobOfCopies)
{
    MakeLayout(false);
    Select(QStringLiteral("rig-simplex"));
    struct Case
    {
        int32_t Karten, Blaetter;
        const char *Copies;
    };
    const Case cases[] = {{20, 0, "2"}, {0, 3, "3"}};
    for (const Case &c : cases) {
        const QStringList before = CapturedNames();
        DruckKarten = c.Karten;
        DruckBlaetter = c.Blaetter;
        PrintLayout(Hooks());
        const std::vector<Captured> jobs = WaitForJobs(before, 1);
        ASSERT_EQ(jobs.size(), 1u) << c.Karten << "/" << c.Blaetter;
        const bool copied = jobs[0].Pages == 1 && jobs[0].Copies() == QString::fromUtf8(c.Copies);
        const bool pagesMade =
            jobs[0].Pages == QString::fromUtf8(c.Copies).toInt() && jobs[0].Copies() == "1";
        EXPECT_TRUE(copied || pagesMade) << jobs[0].Pages << " " << jobs[0].Copies().toStdString();
        EXPECT_TRUE(Marked(RenderPage(jobs[0].Pdf, 1), CardRect(9, false), IsFront));
        EXPECT_EQ(ThePrinter().Copies(), 1);
    }
}

TEST_F(PrintRunRig, DuplexPrintsFrontAndMirroredBackAlternatelyInOneJob)
{
    // Margins that differ left and right tell a mirrored place from an unmirrored one.
    Blatt.SetRandLinks(100);
    Blatt.UpdateRaender();
    MakeLayout(true);
    Select(QStringLiteral("rig-duplex"));
    DruckKarten = 25;
    DruckBlaetter = 0;
    DruckDuplex = true;
    SchnittMarkenAussen = true;
    DruckOptionen().DruLinienD = 10;
    const QStringList before = CapturedNames();
    PrintLayout(Hooks());
    EXPECT_EQ(Questions, 0);

    const std::vector<Captured> jobs = WaitForJobs(before, 1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].Sides(), QStringLiteral("two-sided-long-edge"));
    EXPECT_EQ(jobs[0].Copies(), QStringLiteral("1"));
    ASSERT_EQ(jobs[0].Pages, 6);
    EXPECT_EQ(jobs[0].Attributes.value(QStringLiteral("IPP_JOB_NAME")), QStringLiteral("Visitenkarten"));
    for (int page = 1; page <= 6; ++page) {
        const QImage image = RenderPage(jobs[0].Pdf, page);
        ASSERT_FALSE(image.isNull()) << page;
        const bool back = page % 2 == 0;
        const int32_t cards = page >= 5 ? 5 : 10;
        for (int32_t place = 0; place < 10; ++place) {
            const TGPRectF card = CardRect(place, back);
            if (place < cards) {
                EXPECT_TRUE(Marked(image, card, back ? IsBack : IsFront)) << page << " " << place;
            } else {
                EXPECT_TRUE(Empty(image, card)) << page << " " << place;
            }
        }
        // Cut guides on fronts only.
        if (back) {
            EXPECT_TRUE(NoMark(image, CardRect(0, true), true)) << page;
            EXPECT_TRUE(NoMark(image, CardRect(1, true), true)) << page;
        } else {
            EXPECT_TRUE(OuterMark(image, CardRect(0, false), true)) << page;
        }
    }
}

// The printer set-up as a user goes through it: quality and resolution on the dialog's quality
// page, the short edge among its options. Each choice reaches the server with the next job and is
// shown again when the set-up opens next.
TEST_F(PrintRunRig, TheSetUpsQualityResolutionAndEdgeReachTheJobsAndShowAgain)
{
    MakeLayout(true);
    Select(QStringLiteral("rig-duplex"));
    DruckKarten = 0;
    DruckBlaetter = 1;
    DruckDuplex = true;
    struct Step
    {
        const char *Name;
        const char *Quality, *Resolution, *Colour; // to choose; null keeps what is shown
        const char *Edge;                          // the duplex button to press; null keeps it
        const char *ShownEdge;                     // the duplex button down on opening
        int IppQuality, Dpi;
        const char *Sides;
    };
    const Step steps[] = {
        {"high quality at 600 dpi in grey", "Hoch", "600 dpi", "Graustufen", nullptr, "noDuplex", 5, 600,
         "two-sided-long-edge"},
        {"the short edge", nullptr, nullptr, nullptr, "duplexShort", "noDuplex", 5, 600,
         "two-sided-short-edge"},
    };
    const auto combo = [](QWidget *Dlg, const char *Name) {
        return Dlg->findChild<QComboBox *>(QString::fromUtf8(Name));
    };
    const auto down = [](QWidget *Dlg, const char *Name) {
        auto *button = Dlg->findChild<QRadioButton *>(QString::fromUtf8(Name));
        return button && button->isChecked();
    };
    QStringList shownQuality, shownResolution;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.Name);
        WhenShown([&](QWidget *Dlg) {
            if (!combo(Dlg, "CBQualitaet")) {
                ADD_FAILURE() << "no quality page";
                qobject_cast<QDialog *>(Dlg)->reject();
                return;
            }
            shownQuality << combo(Dlg, "CBQualitaet")->currentText();
            shownResolution << combo(Dlg, "CBAufloesung")->currentText();
            EXPECT_TRUE(down(Dlg, step.ShownEdge));
            if (step.Quality)
                combo(Dlg, "CBQualitaet")->setCurrentText(QString::fromUtf8(step.Quality));
            if (step.Resolution)
                combo(Dlg, "CBAufloesung")->setCurrentText(QString::fromUtf8(step.Resolution));
            if (step.Colour)
                combo(Dlg, "CBFarbe")->setCurrentText(QString::fromUtf8(step.Colour));
            if (step.Edge)
                Dlg->findChild<QRadioButton *>(QString::fromUtf8(step.Edge))->click();
            qobject_cast<QDialog *>(Dlg)->accept();
        });
        TZovPrinterSetup setup(ThePrinter());
        ASSERT_TRUE(setup.Execute()) << "the set-up was cancelled";
        const QStringList before = CapturedNames();
        const int lastJob = NewestServerJob(QStringLiteral("rig-duplex"));
        PrintLayout(Hooks());
        const std::vector<Captured> jobs = WaitForJobs(before, 1);
        ASSERT_EQ(jobs.size(), 1u);
        EXPECT_EQ(jobs[0].Sides(), QString::fromUtf8(step.Sides));
        EXPECT_EQ(jobs[0].Attributes.value(QStringLiteral("IPP_PRINT_QUALITY")), QStringLiteral("high"));
        EXPECT_EQ(jobs[0].Attributes.value(QStringLiteral("IPP_PRINT_COLOR_MODE")),
                  QStringLiteral("monochrome"));
        // Other test programs may print on the same queue meanwhile: one of the new jobs is ours.
        const std::vector<int> ids = ServerJobsAfter(QStringLiteral("rig-duplex"), lastJob);
        ASSERT_FALSE(ids.empty());
        const bool found = std::any_of(ids.begin(), ids.end(), [&](int Id) {
            const ServerJob server = ServerJobOf(Id);
            return server.Quality == step.IppQuality && server.Resolution == step.Dpi &&
                   server.Sides == QString::fromUtf8(step.Sides);
        });
        EXPECT_TRUE(found) << "no job on the server with print-quality " << step.IppQuality << ", " << step.Dpi
                           << " dpi and " << step.Sides;
    }
    // The set-up shows them again.
    WhenShown([&](QWidget *Dlg) {
        if (!combo(Dlg, "CBQualitaet")) {
            qobject_cast<QDialog *>(Dlg)->reject();
            return;
        }
        shownQuality << combo(Dlg, "CBQualitaet")->currentText();
        shownResolution << combo(Dlg, "CBAufloesung")->currentText();
        EXPECT_EQ(combo(Dlg, "CBFarbe")->currentText(), QStringLiteral("Graustufen"));
        EXPECT_TRUE(down(Dlg, "duplexShort"));
        qobject_cast<QDialog *>(Dlg)->reject();
    });
    TZovPrinterSetup setup(ThePrinter());
    EXPECT_FALSE(setup.Execute());
    EXPECT_EQ(shownQuality,
              (QStringList{QStringLiteral("Standard"), QStringLiteral("Hoch"), QStringLiteral("Hoch")}));
    EXPECT_EQ(shownResolution,
              (QStringList{QStringLiteral("600 dpi"), QStringLiteral("600 dpi"), QStringLiteral("600 dpi")}));
    EXPECT_EQ(ThePrinter().DevMode()->dmDuplex, DMDUP_HORIZONTAL);
}

TEST_F(PrintRunRig, BacksAloneComeAfterTheQuestionToTurnTheSheets)
{
    MakeLayout(true);
    Select(QStringLiteral("rig-simplex"));
    DruckKarten = 0;
    DruckBlaetter = 1;
    DruckVorderseiten = false;
    DruckRueckseiten = true;
    SchnittLinien = true;
    DruckOptionen().DruLinienD = 10;

    // Cancel: nothing is printed.
    QStringList before = CapturedNames();
    TurnAnswer = false;
    PrintLayout(Hooks());
    EXPECT_EQ(Questions, 1);
    EXPECT_TRUE(WaitForJobs(before, 0).empty());

    // Yes: the backs, mirrored and without cut guides.
    TurnAnswer = true;
    PrintLayout(Hooks());
    EXPECT_EQ(Questions, 2);
    const std::vector<Captured> jobs = WaitForJobs(before, 1);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].Pages, 1);
    const QImage page = RenderPage(jobs[0].Pdf, 1);
    ASSERT_FALSE(page.isNull());
    for (int32_t place = 0; place < 10; ++place)
        EXPECT_TRUE(Marked(page, CardRect(place, true), IsBack)) << place;
    // A cut line would run along the card's edge, 1 mm wide.
    const TGPRectF card = CardRect(0, true);
    EXPECT_FALSE(IsGrey(At(page, card.X, card.Y + card.Height / 2)));
    EXPECT_FALSE(IsGrey(At(page, card.X + card.Width / 2, card.Y)));
}

// No print server queue: the file printer alone, asking for its file when the job starts.
class PrintRunFile : public PrintRun
{
protected:
    void SetUp() override
    {
        PrintRun::SetUp();
        SetThePrinter(std::make_unique<TPrinter>(CreateSystemPrintDevice(
            std::make_unique<FakePrintDevice>(),
            CreatePdfPrintDevice([this](const QString &Title) -> std::optional<QString> {
                Titles << Title;
                StatusAtAsk << StatusShown;
                WaitingAtAsk << (QGuiApplication::overrideCursor() != nullptr || Printing);
                if (Answer.isEmpty())
                    return std::nullopt;
                return Answer;
            }))));
        ThePrinter().SetScaling(cscMM10);
        ThePrinter().SetOrientation(poLandscape);
    }
    static QString Info(const QString &Pdf)
    {
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {Pdf});
        info.waitForFinished(30000);
        return QString::fromUtf8(info.readAllStandardOutput());
    }
    QTemporaryDir Dir;
    QString Answer = Dir.filePath(QStringLiteral("karten.pdf"));
    QStringList Titles;
    // At each question for the file: how often the status window had opened, and whether the
    // run's hourglass or its no-painting flag were on.
    QList<int> StatusAtAsk;
    QList<bool> WaitingAtAsk;
};

TEST_F(PrintRunFile, ThePrintDialogPrintsTheSheetsIntoTheChosenFile)
{
    MakeLayout(false);
    SchnittMarkenAussen = true;
    WhenShown([&](QWidget *Dlg) {
        auto *printers = Dlg->findChild<TDataComboBox *>(QStringLiteral("CBDrucker"));
        EXPECT_EQ(printers->currentText(), QStringLiteral("In PDF-Datei drucken"));
        Dlg->findChild<TMyRadioButton *>(QStringLiteral("RBAnzKarten"))->click();
        auto *cards = Dlg->findChild<TIntInput *>(QStringLiteral("IIAnzKarten"));
        cards->Edit()->setFocus();
        cards->Edit()->selectAll();
        QTest::keyClicks(cards->Edit(), QStringLiteral("25"));
        QTest::keyClick(cards->Edit(), Qt::Key_Tab);
        Dlg->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
    });
    ASSERT_TRUE(ExecuteDrucken(nullptr, Hooks()));
    // One question for the one file: two full sheets and the rest are its pages.
    EXPECT_EQ(Titles, QStringList{QStringLiteral("Visitenkarte")});
    const QString info = Info(Answer);
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +3")))) << info.toStdString();
    for (int page = 1; page <= 3; ++page) {
        const QImage image = RenderPage(Answer, page);
        ASSERT_FALSE(image.isNull()) << page;
        EXPECT_EQ(image.width() < image.height(), true) << "portrait A4";
        const int32_t cards = page == 3 ? 5 : 10;
        for (int32_t place = 0; place < 10; ++place) {
            if (place < cards)
                EXPECT_TRUE(Marked(image, CardRect(place, false), IsFront)) << page << " " << place;
            else
                EXPECT_TRUE(Empty(image, CardRect(place, false))) << page << " " << place;
        }
    }
    EXPECT_EQ(ThePrinter().Copies(), 1);
    EXPECT_FALSE(Printing);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// As a user does it in one program run: Ctrl+P, cards, "Drucken", a file; again; then by sheets,
// twice. Each dialog opens on the last choice, never offers 0, and each file holds what was asked.
TEST_F(PrintRunFile, ThePrintDialogPrintsTwiceByCardsAndTwiceBySheets)
{
    MakeLayout(false);
    struct Step
    {
        const char *Name;
        bool Sheets;                // choose sheets in the dialog
        const char *Typed;          // into the chosen field; empty: as offered
        const char *Offered;        // what the chosen field shows on opening
        std::vector<int32_t> Pages; // cards on each page
    };
    const Step steps[] = {
        {"2 cards", false, "2", "1", {2}},
        {"12 cards, the second time", false, "12", "2", {10, 2}},
        {"2 sheets", true, "2", "1", {10, 10}},
        {"2 sheets again, as offered", true, "", "2", {10, 10}},
    };
    int printed = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.Name);
        Answer = Dir.filePath(QStringLiteral("karten%1.pdf").arg(++printed));
        WhenShown([&](QWidget *Dlg) {
            auto *karten = Dlg->findChild<TIntInput *>(QStringLiteral("IIAnzKarten"));
            auto *blaetter = Dlg->findChild<TIntInput *>(QStringLiteral("IIAnzBlaetter"));
            auto *ok = Dlg->findChild<QPushButton *>(QStringLiteral("BtnOK"));
            for (TIntInput *input : {karten, blaetter})
                EXPECT_GE(input->Edit()->text().toInt(), 1) << input->objectName().toStdString();
            EXPECT_NE(Dlg->findChild<QLabel *>(QStringLiteral("TxtAnzKarten"))->text(), QStringLiteral("0"));
            EXPECT_TRUE(ok->isEnabled());
            Dlg->findChild<TMyRadioButton *>(step.Sheets ? QStringLiteral("RBAnzBlaetter")
                                                         : QStringLiteral("RBAnzKarten"))
                ->click();
            TIntInput *input = step.Sheets ? blaetter : karten;
            EXPECT_EQ(input->Edit()->text(), QString::fromUtf8(step.Offered));
            if (*step.Typed) {
                input->Edit()->setFocus();
                input->Edit()->selectAll();
                QTest::keyClicks(input->Edit(), QString::fromUtf8(step.Typed));
                QTest::keyClick(input->Edit(), Qt::Key_Tab);
            }
            EXPECT_TRUE(ok->isEnabled());
            ok->click();
            // A dialog that cannot print is cancelled, so that the test goes on.
            if (Dlg->isVisible())
                Dlg->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click();
        });
        ASSERT_TRUE(ExecuteDrucken(nullptr, Hooks()));
        ASSERT_TRUE(QFile::exists(Answer));
        const QString info = Info(Answer);
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages: +%1").arg(step.Pages.size()))))
            << info.toStdString();
        for (size_t page = 0; page < step.Pages.size(); ++page) {
            const QImage image = RenderPage(Answer, static_cast<int>(page) + 1);
            ASSERT_FALSE(image.isNull()) << page;
            for (int32_t place = 0; place < 10; ++place) {
                if (place < step.Pages[page])
                    EXPECT_TRUE(Marked(image, CardRect(place, false), IsFront)) << page << " " << place;
                else
                    EXPECT_TRUE(Empty(image, CardRect(place, false))) << page << " " << place;
            }
        }
    }
    EXPECT_EQ(Titles.size(), 4);
}

// The file is chosen before the run shows its status window and hourglass and stops painting.
TEST_F(PrintRunFile, TheStatusWindowComesOnceTheFileIsChosen)
{
    MakeLayout(false);
    DruckKarten = 0;
    DruckBlaetter = 1;
    PrintLayout(Hooks());
    EXPECT_EQ(StatusAtAsk, QList<int>{0});
    EXPECT_EQ(WaitingAtAsk, QList<bool>{false});
    EXPECT_EQ(StatusShown, 1);
    EXPECT_EQ(StatusHidden, 1);
    // No file: no status window at all.
    Answer.clear();
    EXPECT_THROW(PrintLayout(Hooks()), EPrintCancelled);
    EXPECT_EQ(StatusShown, 1);
    EXPECT_EQ(WaitingAtAsk, (QList<bool>{false, false}));
    EXPECT_FALSE(Printing);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(PrintRunFile, BacksFollowTheFrontsInTheSameFileWithoutTheQuestion)
{
    MakeLayout(true);
    DruckKarten = 0;
    DruckBlaetter = 2;
    PrintLayout(Hooks());
    EXPECT_EQ(Questions, 0);
    // Every sheet of a file is painted: the bar counts them all.
    EXPECT_EQ(StatusMaxima, std::vector<int32_t>{40});
    EXPECT_EQ(StepsPerOpening(), std::vector<int32_t>{40});
    EXPECT_EQ(Titles, QStringList{QStringLiteral("Visitenkarten")});
    EXPECT_TRUE(Info(Answer).contains(QRegularExpression(QStringLiteral("Pages: +4"))));
    EXPECT_TRUE(Marked(RenderPage(Answer, 2), CardRect(9, false), IsFront));
    EXPECT_TRUE(Marked(RenderPage(Answer, 3), CardRect(9, true), IsBack));
}

// A field whose text comes from the data source: each time it is painted it shows the next record,
// told apart here by its grey.
class TDataSourceFeld : public TTestFeld
{
public:
    using TTestFeld::TTestFeld;
    bool UseDatenquelle() const override { return true; }
    void PaintOnBitmap(TMyGraphics &Graphics) override
    {
        Colour = Rendered % 2 == 0 ? Front : Back;
        TTestFeld::PaintOnBitmap(Graphics);
    }
};

// Cards with a blend background that bleeds, a bold name, an address line and a marker field.
class PrintRunSheets : public PrintRunFile
{
protected:
    void MakeRichLayout(bool TwoSided)
    {
        TCZNLayout *layout = GetLayout();
        layout->SetVisiBlatt(&Blatt);
        layout->SetVerwRueckseite(TwoSided);
        layout->SetVisitenkarte(true);
        for (int32_t side = 0; side < (TwoSided ? 2 : 1); ++side) {
            layout->GetBereich(side, 0)->SetFuellung(std::make_unique<TFillInfo>(
                bfHorz, side == 0 ? 0xFFFFE0C0 : 0xFFC0E0FF, side == 0 ? 0xFF4080C0 : 0xFFC08040, true,
                frtReadFirst));
            TLayoutSeite *seite = side == 0 ? layout->Vorderseite() : layout->Rueckseite();
            seite->Layers()->MakeCurrent();
            auto marker = std::make_unique<TTestFeld>(layout->GetBereich(side, 0), View.get(), 500, 300);
            marker->SetWidth(300);
            marker->SetHeight(200);
            marker->SetIstNeu(false);
            marker->EndChanging();
            marker->Colour = side == 0 ? Front : Back;
            GetAktLayer()->AddFeld(std::move(marker), nullptr);
            AddText(side, QStringLiteral("Erika Mustermann"), 40, 40, 14, true);
            AddText(side, QStringLiteral("Musterstraße 12, 12345 Musterstadt"), 40, 200, 8, false);
        }
    }
    void AddText(int32_t Side, const QString &Text, float X, float Y, float Size, bool Bold)
    {
        TCZNLayout *layout = GetLayout();
        auto text = std::make_unique<TFeldText>(layout->GetBereich(Side, 0), View.get(), X, Y);
        text->SetWidth(600);
        text->SetHeight(120);
        text->SetUseParentFont(false);
        text->DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
        text->DefinedFontInfo()->SetSize(Size);
        text->DefinedFontInfo()->SetBold(Bold);
        text->DefinedFontInfo()->SetColor(0xFF102040);
        text->SetText(Text);
        text->SetIstNeu(false);
        text->EndChanging();
        GetAktLayer()->AddFeld(std::move(text), nullptr);
    }
    // The pages of Sheets (side, cards) as they look with every card drawn in full, into File.
    void PrintEachInFull(const QString &File, const std::vector<std::pair<int32_t, int32_t>> &Sheets)
    {
        Answer = File;
        // Fields draw for output as in the run.
        OutputMode = true;
        Printing = true;
        TCZNLayout *layout = GetLayout();
        TPrinter &printer = ThePrinter();
        printer.BeginDoc(QStringLiteral("Visitenkarte"), false);
        bool first = true;
        for (const auto &sheet : Sheets) {
            if (!first)
                printer.NewPage(true);
            first = false;
            TVisiRects table = MakeVisiRects(Blatt.Spalten(), UsedRows(*layout));
            std::unique_ptr<TMyGraphics> surface = printer.CreateGraphics(false);
            TLayers *layers = sheet.first == 0 ? layout->Vorderseite()->Layers() : layout->Rueckseite()->Layers();
            PaintCardsOfSheet(printer, *surface, layout->GetBereich(sheet.first, 0), layers, sheet.second,
                              sheet.first == 1, table, true);
            PaintSheetEnd(*surface, table, sheet.first);
        }
        printer.EndDoc();
        OutputMode = false;
        Printing = false;
    }
    void ExpectPagesAlike(const QString &Printed, const QString &Reference, int Pages)
    {
        for (int page = 1; page <= Pages; ++page) {
            const QImage printed = RenderPage(Printed, page);
            const QImage reference = RenderPage(Reference, page);
            ASSERT_FALSE(printed.isNull()) << page;
            ASSERT_FALSE(reference.isNull()) << page;
            // Anti-aliasing at the cuts and edges may differ by a shade; nothing else may.
            const int shades = ZvImageDifference::DifferingPixels(printed, reference, 24);
            const int edges = ZvImageDifference::DifferingPixels(printed, reference, 96);
            const int wrong = ZvImageDifference::DifferingPixels(printed, reference, 160);
            EXPECT_LE(shades, printed.width() * printed.height() / 200) << page << " " << edges << " " << wrong;
            EXPECT_LE(edges, printed.width() * printed.height() / 2000) << page << " " << shades << " " << wrong;
            EXPECT_EQ(wrong, 0) << page << " " << shades << " " << edges;
        }
    }
};

// The cards of a sheet are all alike: the file holds the card once, and each page looks as it
// looks with every card drawn in full.
TEST_F(PrintRunSheets, AlikeCardsLookAsEachDrawnInFullAndTheFileKeepsThemOnce)
{
    MakeRichLayout(false);
    SchnittMarkenAussen = true;
    DruckOptionen().DruLinienD = 5;
    DruckKarten = 15;
    DruckBlaetter = 0;
    PrintLayout(Hooks());
    ASSERT_TRUE(QFile::exists(Answer));
    const QString printed = Answer;
    const QString reference = Dir.filePath(QStringLiteral("einzeln.pdf"));
    PrintEachInFull(reference, {{0, 10}, {0, 5}});
    EXPECT_TRUE(Info(printed).contains(QRegularExpression(QStringLiteral("Pages: +2"))));
    ExpectPagesAlike(printed, reference, 2);
    const QImage page = RenderPage(printed, 2);
    EXPECT_TRUE(IsFront(At(page, CardRect(4, false).X + 650, CardRect(4, false).Y + 400)))
        << "the rest sheet's last card";
    EXPECT_TRUE(IsWhite(At(page, CardRect(5, false).X + 425, CardRect(5, false).Y + 270))) << "no sixth card";
    // Fifteen cards in the file, each kept once: a good deal less than fifteen drawn in full.
    EXPECT_LT(QFileInfo(printed).size() * 3, QFileInfo(reference).size())
        << QFileInfo(printed).size() << " " << QFileInfo(reference).size();
}

TEST_F(PrintRunSheets, ATwoSidedJobLooksAsEachCardDrawnInFull)
{
    MakeRichLayout(true);
    DruckDuplex = true;
    SchnittLinien = true;
    DruckKarten = 0;
    DruckBlaetter = 1;
    PrintLayout(Hooks());
    const QString printed = Answer;
    const QString reference = Dir.filePath(QStringLiteral("einzeln.pdf"));
    PrintEachInFull(reference, {{0, 10}, {1, 10}});
    EXPECT_TRUE(Info(printed).contains(QRegularExpression(QStringLiteral("Pages: +2"))));
    ExpectPagesAlike(printed, reference, 2);
    EXPECT_TRUE(IsBack(At(RenderPage(printed, 2), CardRect(1, true).X + 650, CardRect(1, true).Y + 400)));
}

// A card showing a data-source text may differ from its neighbour: every card is drawn.
TEST_F(PrintRunSheets, CardsWithDataSourceTextsStillDiffer)
{
    TCZNLayout *layout = GetLayout();
    layout->SetVisiBlatt(&Blatt);
    layout->SetVisitenkarte(true);
    auto feld = std::make_unique<TDataSourceFeld>(layout->GetBereich(0, 0), View.get(), Inset, Inset);
    feld->SetWidth(850 - 2 * Inset);
    feld->SetHeight(540 - 2 * Inset);
    feld->SetIstNeu(false);
    feld->EndChanging();
    layout->Vorderseite()->Layers()->MakeCurrent();
    GetAktLayer()->AddFeld(std::move(feld), nullptr);
    EXPECT_FALSE(CardsAlike(layout->Vorderseite()->Layers()));
    DruckKarten = 0;
    DruckBlaetter = 1;
    PrintLayout(Hooks());
    const QImage page = RenderPage(Answer, 1);
    ASSERT_FALSE(page.isNull());
    for (int32_t place = 0; place < 10; ++place)
        EXPECT_TRUE(Marked(page, CardRect(place, false), place % 2 == 0 ? IsFront : IsBack)) << place;
}

// A name set so large that it reaches far below its card, with a grey background widened around
// its letters, on every card of a full sheet: its ink stays on its card and the bleed the card's
// frame gives it (3 mm towards the paper's edge, half the gap towards a neighbour), the last row
// included; the upper part of each card, where the card itself draws nothing, stays white.
TEST_F(PrintRunSheets, ATextTallerThanItsCardStaysOnItsCard)
{
    TCZNLayout *layout = GetLayout();
    layout->SetVisiBlatt(&Blatt);
    layout->SetVisitenkarte(true);
    layout->Vorderseite()->Layers()->MakeCurrent();
    constexpr float Top = 150;
    auto text = std::make_unique<TFeldText>(layout->GetBereich(0, 0), View.get(), 100, Top);
    text->SetWidth(1000);
    text->SetHeight(900);
    text->SetUseParentFont(false);
    text->DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
    text->DefinedFontInfo()->SetSize(90);
    text->DefinedFontInfo()->SetBold(true);
    text->DefinedFontInfo()->SetColor(0xFF000000);
    text->SetText(QStringLiteral("Äg"));
    text->SchriftInfo()->SetTextHG(thOversized);
    text->SchriftInfo()->SetFarbeHGOversized(0xFF808080);
    text->SetIstNeu(false);
    text->EndChanging();
    GetAktLayer()->AddFeld(std::move(text), nullptr);
    DruckKarten = 0;
    DruckBlaetter = 1;

    // Where the frame of card Place lets it draw.
    const auto allowed = [this](int32_t Place) {
        const int32_t col = Place % 2, row = Place / 2;
        const TGPRectF card = CardRect(Place, false);
        const float left = col == 0 ? std::min(30.0f, Blatt.RandLinks()) : std::min(30.0f, Blatt.HorzAbst() / 2);
        const float right = col == 1 ? 30.0f : std::min(30.0f, Blatt.HorzAbst() / 2);
        const float top = row == 0 ? std::min(30.0f, Blatt.RandOben()) : std::min(30.0f, Blatt.VertAbst() / 2);
        const float bottom = row == 4 ? 30.0f : std::min(30.0f, Blatt.VertAbst() / 2);
        return QRectF(card.X - left, card.Y - top, card.Width + left + right, card.Height + top + bottom);
    };
    for (const bool eachInFull : {false, true}) {
        SCOPED_TRACE(eachInFull ? "each card drawn in full" : "the card kept once");
        QString file = Answer;
        if (eachInFull) {
            file = Dir.filePath(QStringLiteral("einzeln.pdf"));
            PrintEachInFull(file, {{0, 10}});
        } else {
            PrintLayout(Hooks());
        }
        constexpr int Dpi = 300;
        QTemporaryDir pages;
        const QString base = pages.filePath(QStringLiteral("seite"));
        QProcess render;
        render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), file, base});
        render.waitForFinished(60000);
        const QImage page = QImage(base + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
        ASSERT_FALSE(page.isNull());
        // Pixels of tenths of a millimetre, a pixel more where anti-aliasing meets the cut.
        const double perPixel = 254.0 / Dpi;
        std::vector<QRectF> frames;
        for (int32_t place = 0; place < 10; ++place)
            frames.push_back(allowed(place).adjusted(-perPixel, -perPixel, perPixel, perPixel));
        int outside = 0;
        int lowest = -1;
        QPoint first(-1, -1);
        for (int y = 0; y < page.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(page.constScanLine(y));
            for (int x = 0; x < page.width(); ++x) {
                if (qGray(line[x]) > 235)
                    continue;
                const QPointF at((x + 0.5) * perPixel, (y + 0.5) * perPixel);
                if (std::any_of(frames.begin(), frames.end(), [&](const QRectF &R) { return R.contains(at); }))
                    continue;
                if (outside++ == 0)
                    first = QPoint(x, y);
                lowest = std::max(lowest, y);
            }
        }
        EXPECT_EQ(outside, 0) << "first at " << first.x() * perPixel / 10 << " mm, " << first.y() * perPixel / 10
                              << " mm; lowest ink outside at " << lowest * perPixel / 10 << " mm";
        for (int32_t place = 0; place < 10; ++place) {
            const TGPRectF card = CardRect(place, false);
            int inked = 0;
            for (float y = card.Y + 10; y < card.Y + Top - 10; y += 5)
                for (float x = card.X + 10; x < card.X + card.Width - 10; x += 5)
                    inked += qGray(page.pixel(static_cast<int>(x / perPixel), static_cast<int>(y / perPixel))) <= 235;
            EXPECT_EQ(inked, 0) << "ink from the card above on card " << place;
            // The card's own text is there.
            int own = 0;
            for (float y = card.Y + Top; y < card.Y + card.Height - 5; y += 5)
                for (float x = card.X + 10; x < card.X + card.Width - 10; x += 5)
                    own += qGray(page.pixel(static_cast<int>(x / perPixel), static_cast<int>(y / perPixel))) < 160;
            EXPECT_GT(own, 100) << place;
        }
    }
}

TEST_F(PrintRunFile, ChoosingNoFilePrintsNothingAndReportsNothing)
{
    MakeLayout(false);
    Answer.clear();
    WhenShown([](QWidget *Dlg) { Dlg->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click(); });
    EXPECT_FALSE(ExecuteDrucken(nullptr, Hooks()));
    EXPECT_EQ(Titles.size(), 1);
    EXPECT_FALSE(ThePrinter().Printing());
    EXPECT_FALSE(Printing);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// A printer that raises in the middle of a job.
TEST_F(PrintRun, AnErrorInAJobEndsItAndRestoresCopiesFlagsCursorAndStatus)
{
    struct Case
    {
        const char *Name;
        bool TwoSided, Duplex, FailPaint;
    };
    const Case cases[] = {
        {"one-sided sheet that cannot be drawn", false, false, true},
        {"duplex page refused", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        auto device = std::make_unique<FailingDevice>();
        FailingDevice *fake = device.get();
        FakeDriver driver;
        driver.Dpi = 50;
        driver.Vertical = true;
        fake->Add(QStringLiteral("Laser"), driver);
        fake->Default = QStringLiteral("Laser");
        fake->FailPaint = c.FailPaint;
        UsePrinterAndNewLayout(std::move(device), c.TwoSided);
        DruckKarten = 25;
        DruckBlaetter = 0;
        DruckDuplex = c.Duplex;
        StatusShown = StatusHidden = 0;

        EXPECT_THROW(PrintLayout(Hooks()), EPrinter);
        EXPECT_EQ(fake->Jobs, 1);
        EXPECT_EQ(fake->Ends, 1);
        EXPECT_FALSE(ThePrinter().Printing());
        EXPECT_EQ(ThePrinter().Copies(), 1);
        EXPECT_FALSE(Printing);
        EXPECT_FALSE(OutputMode);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(StatusShown, 1);
        EXPECT_EQ(StatusHidden, 1);
        // The printer takes the next job.
        fake->FailPaint = false;
        DruckDuplex = false;
        DruckKarten = 10;
        EXPECT_NO_THROW(PrintLayout(Hooks()));
        EXPECT_EQ(fake->JobMode.dmCopies, 1);
    }
}

// The status window's bar fills as the run goes, also by sheets, where no cards are counted.
TEST_F(PrintRun, TheStatusWindowCountsTheCardsTheRunPaints)
{
    struct Case
    {
        const char *Name;
        bool TwoSided, Duplex;
        int32_t Karten, Blaetter;
        std::vector<int32_t> Steps; // at each opening of the status window
    };
    const Case cases[] = {
        {"25 cards: a sheet copied twice and the rest", false, false, 25, 0, {15}},
        {"3 sheets: one sheet copied", false, false, 0, 3, {10}},
        {"duplex, 25 cards: each sheet's front and back", true, true, 25, 0, {50}},
        {"fronts, then backs after turning, 2 sheets", true, false, 0, 2, {10, 10}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // A printer that reaches the paper's edges: all five rows are used.
        FakeDriver driver;
        driver.Dpi = 50;
        driver.Vertical = true;
        driver.Left = driver.Top = driver.Right = driver.Bottom = 0;
        auto device = std::make_unique<FakePrintDevice>();
        device->Add(QStringLiteral("Laser"), driver);
        device->Default = QStringLiteral("Laser");
        UsePrinterAndNewLayout(std::move(device), c.TwoSided);
        DruckKarten = c.Karten;
        DruckBlaetter = c.Blaetter;
        DruckDuplex = c.Duplex;
        StatusMaxima.clear();
        StepsAtOpening.clear();
        PrintLayout(Hooks());
        EXPECT_EQ(StatusMaxima, c.Steps);
        EXPECT_EQ(StepsPerOpening(), c.Steps);
    }
}

TEST_F(PrintRun, ASheetWithoutCardPlacesPrintsNothing)
{
    auto device = std::make_unique<FailingDevice>();
    FailingDevice *fake = device.get();
    fake->Add(QStringLiteral("Laser")).Dpi = 50;
    fake->Default = QStringLiteral("Laser");
    SetThePrinter(std::make_unique<TPrinter>(std::move(device)));
    ThePrinter().SetScaling(cscMM10);
    Blatt.SetSpalten(0);
    MakeLayout(false);
    DruckKarten = 25;
    DruckBlaetter = 0;
    EXPECT_NO_THROW(PrintLayout(Hooks()));
    EXPECT_EQ(fake->Jobs, 0);
    EXPECT_FALSE(Printing);
}

} // namespace
