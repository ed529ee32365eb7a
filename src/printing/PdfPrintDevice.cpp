#include "PdfPrintDevice.h"

#include "DevicePapers.h"

#include <QMarginsF>
#include <QPdfWriter>

namespace {

constexpr int32_t PdfDpi = 600;
constexpr double EdgeMm = 4.0;

class TPdfJob : public IPrintJob
{
public:
    TPdfJob(const QString &FileName, const QPageLayout &Layout, const QString &Title) : FWriter(FileName)
    {
        FWriter.setResolution(PdfDpi);
        FWriter.setTitle(Title);
        QPageLayout page = Layout;
        // The painter's origin is the paper's corner.
        page.setMode(QPageLayout::FullPageMode);
        FWriter.setPageLayout(page);
    }
    ~TPdfJob() override
    {
        if (FPainter.isActive())
            FPainter.end();
    }
    bool Begin() { return FPainter.begin(&FWriter); }
    QPainter &Painter() override { return FPainter; }
    bool NewPage() override { return FWriter.newPage(); }
    bool End() override { return FPainter.end(); }
    void Abort() override
    {
        if (FPainter.isActive())
            FPainter.end();
    }

private:
    QPdfWriter FWriter;
    QPainter FPainter;
};

class TPdfPrintDevice : public IPrintDevice
{
public:
    explicit TPdfPrintDevice(QString FileName)
        : FFileName(std::move(FileName)),
          FPapers(
              NumberPapers({QPageSize(QPageSize::A5), QPageSize(QPageSize::A4), QPageSize(QPageSize::A3)}))
    {
    }

    QStringList PrinterNames() override { return {QStringLiteral("PDF")}; }
    QString DefaultPrinterName() override { return QStringLiteral("PDF"); }
    std::optional<TDeviceMode> DefaultMode(const QString &) override { return TDeviceMode(); }
    void ApplyMode(const QString &, TDeviceMode &Mode) override
    {
        Mode.dmDuplex = DMDUP_SIMPLEX;
        Mode.dmOrientation = Mode.dmOrientation == 2 ? 2 : 1;
    }
    int32_t LandscapeRotation(const QString &) override { return 90; }
    std::vector<TDevicePaper> Papers(const QString &) override { return DevicePapers(FPapers); }
    std::vector<TDeviceItem> Bins(const QString &) override { return {}; }
    std::vector<TDeviceItem> MediaTypes(const QString &) override { return {}; }
    std::optional<TDeviceCaps> Caps(const QString &, const TDeviceMode &Mode) override
    {
        return CapsOfLayout(LayoutOf(Mode), PdfDpi);
    }
    std::unique_ptr<IPrintJob> StartJob(const QString &, const TDeviceMode &Mode,
                                        const QString &Title) override
    {
        auto job = std::make_unique<TPdfJob>(FFileName, LayoutOf(Mode), Title);
        if (!job->Begin())
            return nullptr;
        return job;
    }

private:
    QPageLayout LayoutOf(const TDeviceMode &Mode) const
    {
        QPageLayout layout(PageSizeOfMode(Mode, FPapers, QPageSize(QPageSize::A4)),
                           Mode.dmOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(EdgeMm, EdgeMm, EdgeMm, EdgeMm), QPageLayout::Millimeter);
        layout.setMinimumMargins(QMarginsF(EdgeMm, EdgeMm, EdgeMm, EdgeMm));
        return layout;
    }

    QString FFileName;
    std::vector<TNumberedPaper> FPapers;
};

} // namespace

std::unique_ptr<IPrintDevice> CreatePdfPrintDevice(const QString &FileName)
{
    return std::make_unique<TPdfPrintDevice>(FileName);
}
