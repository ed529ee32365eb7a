/*
 * Prints into PDF files through Qt's QPrinter, behind the printer interfaces. The device turns a
 * mode into one page layout and one resolution, and uses both for the metrics it reports and for
 * the job it starts. A job draws straight into the target file, while each form is drawn into a
 * small PDF document in memory and taken apart once its painter has ended. Placements are
 * collected by page as the job runs. They can only be merged when the printer has finished the
 * file, so End reads it back and replaces it.
 */
#include "PdfPrintDevice.h"

#include "DevicePapers.h"
#include "PdfFormObjects.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QFile>
#include <QMarginsF>
#include <QPdfWriter>
#include <QPrinter>

namespace {

constexpr int32_t PdfDpi = 600;
constexpr double EdgeMm = 4.0;

// A mode asking for 300 gives 300; DMRES_HIGH (-4) and 0 both give 600.
int32_t ResolutionOf(const TDeviceMode &Mode)
{
    // Zero and the driver's named qualities (negative) mean the file's own resolution.
    return Mode.dmPrintQuality > 0 ? Mode.dmPrintQuality : PdfDpi;
}

// A drawing of the job kept as a form: a page of its own, written like the job's pages.
struct TPdfJobForm
{
    // The buffer has to be open before a painter starts on Writer, which writes into it. Members
    // are destroyed in reverse order, so Painter goes before Writer and Writer before Bytes.
    TPdfJobForm() { Bytes.open(QIODevice::WriteOnly); }
    QBuffer Bytes;
    QPdfWriter Writer{&Bytes};
    QPainter Painter;
};

class TPdfJob : public IPrintJob
{
public:
    TPdfJob(const QString &FileName, const QPageLayout &Layout, const TDeviceMode &Mode, const QString &Title)
        : FPrinter(QPrinter::HighResolution), FFileName(FileName), FResolution(ResolutionOf(Mode)),
          FGrey(Mode.dmColor == DMCOLOR_MONOCHROME)
    {
        FPrinter.setOutputFormat(QPrinter::PdfFormat);
        FPrinter.setOutputFileName(FileName);
        FPrinter.setResolution(FResolution);
        FPrinter.setDocName(Title);
        FPrinter.setColorMode(FGrey ? QPrinter::GrayScale : QPrinter::Color);
        // The painter's origin is the paper's corner.
        FLayout = Layout;
        FLayout.setMode(QPageLayout::FullPageMode);
        FPrinter.setPageLayout(FLayout);
        FPrinter.setFullPage(true);
    }
    // A job dropped without End still closes its painters while their devices exist, but its
    // placements are not merged into the file.
    ~TPdfJob() override
    {
        if (FForm && FForm->Painter.isActive())
            FForm->Painter.end();
        if (FPainter.isActive())
            FPainter.end();
    }
    bool Begin() { return FPainter.begin(&FPrinter); }
    QPainter &Painter() override { return FPainter; }
    bool NewPage() override
    {
        if (!FPrinter.newPage())
            return false;
        // Counts only pages that were really started, so FPage stays the index PlaceForm files
        // under.
        ++FPage;
        return true;
    }
    bool End() override
    {
        if (!FPainter.end())
            return false;
        // Without placements the file stays as the printer wrote it, even if forms were drawn.
        return FPlacements.empty() || AddForms();
    }
    void Abort() override
    {
        FPrinter.abort();
        if (FPainter.isActive())
            FPainter.end();
    }

    // One form at a time: a second call before EndForm gets no painter. The painter belongs to
    // FForm and is gone after EndForm.
    QPainter *BeginForm() override
    {
        // The writer of forms has no grey mode: grey jobs draw every card in full.
        if (FGrey || FForm)
            return nullptr;
        FForm = std::make_unique<TPdfJobForm>();
        FForm->Writer.setResolution(FResolution);
        // The same layout and resolution as the job's pages, so a pixel in the form is a pixel on
        // the page.
        FForm->Writer.setPageLayout(FLayout);
        if (!FForm->Painter.begin(&FForm->Writer)) {
            // A form left here would make each later BeginForm refuse.
            FForm.reset();
            return nullptr;
        }
        return &FForm->Painter;
    }
    int32_t EndForm() override
    {
        if (!FForm)
            return -1;
        // Taking the form out first clears FForm on every path below, so a form that fails does
        // not block the next one.
        const std::unique_ptr<TPdfJobForm> form = std::move(FForm);
        if (!form->Painter.end())
            return -1;
        std::optional<TPdfFormSource> source = TPdfFormSource::Read(form->Bytes.data());
        if (!source)
            return -1;
        FForms.push_back(std::move(*source));
        // The number is the index in FForms. Forms are only appended, so it stays valid for the
        // whole job.
        return static_cast<int32_t>(FForms.size()) - 1;
    }
    void PlaceForm(int32_t Form, const QPointF &Offset, const QRectF &Clip) override
    {
        // Also swallows the -1 of a failed EndForm. One placement with an unknown form would make
        // AddPdfForms refuse the whole document.
        if (Form < 0 || Form >= static_cast<int32_t>(FForms.size()))
            return;
        // Grows only as far as the current page: a first placement on the third page (FPage 2)
        // makes three lists, the first two empty. Later pages without forms get no list.
        if (FPlacements.size() <= FPage)
            FPlacements.resize(FPage + 1);
        FPlacements[FPage].push_back({Form, Offset, Clip});
    }

private:
    // The finished file with its forms; replaced whole, so a failure leaves no half-written file.
    bool AddForms()
    {
        QFile file(FFileName);
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const std::optional<QByteArray> document = AddPdfForms(file.readAll(), FForms, FPlacements, FResolution);
        file.close();
        // The file then stays as the printer finished it, without forms, and End reports false.
        if (!document)
            return false;
        return SaveWholeFile(FFileName, *document);
    }

    // Declared before FPainter, so the painter is destroyed first.
    QPrinter FPrinter;
    QPainter FPainter;
    QString FFileName;
    QPageLayout FLayout;
    int32_t FResolution;
    bool FGrey;
    size_t FPage = 0;
    // Set only between BeginForm and EndForm.
    std::unique_ptr<TPdfJobForm> FForm;
    std::vector<TPdfFormSource> FForms;
    std::vector<std::vector<TPdfFormPlacement>> FPlacements;
};

class TPdfPrintDevice : public IPrintDevice
{
public:
    TPdfPrintDevice(TAskPdfFile Ask, QString Name)
        : FAsk(std::move(Ask)), FName(std::move(Name)),
          FPapers(
              NumberPapers({QPageSize(QPageSize::A5), QPageSize(QPageSize::A4), QPageSize(QPageSize::A3)}))
    {
    }

    QStringList PrinterNames() override { return {FName}; }
    QString DefaultPrinterName() override { return FName; }
    std::optional<TDeviceMode> DefaultMode(const QString &) override
    {
        TDeviceMode mode;
        // A file holds each page once: copies are pages of their own.
        mode.dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_PRINTQUALITY | DM_COLOR;
        mode.dmPrintQuality = PdfDpi;
        mode.dmColor = DMCOLOR_COLOR;
        return mode;
    }
    // Orientation and colour fall back to portrait and colour for any unknown value, so a dmColor
    // of 0 becomes 2. Paper and print quality stay as asked.
    void ApplyMode(const QString &, TDeviceMode &Mode) override
    {
        Mode.dmDuplex = DMDUP_SIMPLEX;
        Mode.dmOrientation = Mode.dmOrientation == 2 ? 2 : 1;
        Mode.dmColor = Mode.dmColor == DMCOLOR_MONOCHROME ? DMCOLOR_MONOCHROME : DMCOLOR_COLOR;
    }
    int32_t LandscapeRotation(const QString &) override { return 90; }
    std::vector<TDevicePaper> Papers(const QString &) override { return DevicePapers(FPapers); }
    std::vector<TDeviceItem> Bins(const QString &) override { return {}; }
    std::vector<TDeviceItem> MediaTypes(const QString &) override { return {}; }
    std::optional<TDeviceCaps> Caps(const QString &, const TDeviceMode &Mode) override
    {
        // Built from the same layout and resolution as StartJob, so the metrics fit the pages the
        // job draws.
        TDeviceCaps caps = CapsOfLayout(LayoutOf(Mode), ResolutionOf(Mode));
        if (Mode.dmColor == DMCOLOR_MONOCHROME) {
            caps.BitsPerPixel = 8;
            caps.NumColors = 256;
        }
        return caps;
    }
    std::unique_ptr<IPrintJob> StartJob(const QString &, const TDeviceMode &Mode, const QString &Title,
                                        const QString &OutputFile) override
    {
        QString file = OutputFile;
        if (file.isEmpty()) {
            const std::optional<QString> chosen = FAsk ? FAsk(Title) : std::nullopt;
            // No Ask, no answer and an empty name all count as declining and raise; a null job is
            // kept for a printer that could not begin.
            if (!chosen || chosen->isEmpty())
                throw EPrintCancelled(QStringLiteral("Druck abgebrochen"));
            file = *chosen;
        }
        auto job = std::make_unique<TPdfJob>(file, LayoutOf(Mode), Mode, Title);
        if (!job->Begin())
            return nullptr;
        return job;
    }
    bool WritesFile(const QString &) override { return true; }

private:
    QPageLayout LayoutOf(const TDeviceMode &Mode) const
    {
        // TPdfJob switches its own copy to full page mode, so these margins do not shift the
        // origin there.
        QPageLayout layout(PageSizeOfMode(Mode, FPapers, QPageSize(QPageSize::A4)),
                           Mode.dmOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(EdgeMm, EdgeMm, EdgeMm, EdgeMm), QPageLayout::Millimeter);
        layout.setMinimumMargins(QMarginsF(EdgeMm, EdgeMm, EdgeMm, EdgeMm));
        return layout;
    }

    TAskPdfFile FAsk;
    QString FName;
    std::vector<TNumberedPaper> FPapers;
};

} // namespace

QString PdfFileDeviceName()
{
    return QStringLiteral("In PDF-Datei drucken");
}

std::unique_ptr<IPrintDevice> CreatePdfPrintDevice(TAskPdfFile Ask, const QString &Name)
{
    return std::make_unique<TPdfPrintDevice>(std::move(Ask), Name);
}

std::unique_ptr<IPrintDevice> CreatePdfPrintDevice(const QString &FileName)
{
    // The lambda holds its own copy of the name, so it outlives the caller's string. A job's own
    // OutputFile still goes first.
    return std::make_unique<TPdfPrintDevice>([FileName](const QString &) { return FileName; },
                                             QStringLiteral("PDF"));
}
