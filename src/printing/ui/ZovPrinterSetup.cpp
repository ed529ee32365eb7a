#include "ZovPrinterSetup.h"

#include "CupsPrintDevice.h"
#include "SetupQualityTab.h"
#include "ZovPrinters.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPushButton>

#include <cmath>

namespace {

QPageSize PageSizeOf(const TPrinter &Printer, const TDeviceMode &Mode)
{
    if (const TPaperSize *paper = Printer.FindPaperSize(Mode.dmPaperSize);
        paper && Mode.dmPaperSize != DMPAPER_USER)
        return QPageSize(QSizeF(paper->psPaperWidth / 10.0, paper->psPaperLength / 10.0),
                         QPageSize::Millimeter, paper->psPaperName);
    if (Mode.dmPaperSize == DMPAPER_USER && Mode.dmPaperWidth > 0 && Mode.dmPaperLength > 0)
        return QPageSize(QSizeF(Mode.dmPaperWidth / 10.0, Mode.dmPaperLength / 10.0), QPageSize::Millimeter);
    return QPageSize(QPageSize::id(static_cast<int>(Mode.dmPaperSize)));
}

// The driver's paper of that size, else a custom size.
void SetPaper(const TPrinter &Printer, const QPageSize &Size, TDeviceMode &Mode)
{
    const QSizeF mm = Size.size(QPageSize::Millimeter);
    const int32_t w = static_cast<int32_t>(std::lround(mm.width() * 10));
    const int32_t h = static_cast<int32_t>(std::lround(mm.height() * 10));
    for (const TPaperSize &p : Printer.PaperSizes())
        if (std::abs(p.psPaperWidth - w) <= 1 && std::abs(p.psPaperLength - h) <= 1) {
            Mode.dmPaperSize = p.psPaperSize;
            return;
        }
    Mode.dmPaperSize = DMPAPER_USER;
    Mode.dmPaperWidth = static_cast<int16_t>(w);
    Mode.dmPaperLength = static_cast<int16_t>(h);
    Mode.dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
}

// The leading number of "600dpi" or "600x1200dpi"; 0 for anything else.
int16_t DpiOf(const QString &Value)
{
    int32_t dpi = 0;
    for (const QChar c : Value) {
        if (!c.isDigit())
            break;
        dpi = dpi * 10 + c.digitValue();
        if (dpi > 32767)
            return 0;
    }
    return static_cast<int16_t>(dpi);
}

// A named quality of the print server's options: the driver's choice ("Draft", "High") or the
// print-quality value (3 to 5); anything else is the queue's own.
int16_t QualityOf(const QString &Value)
{
    if (Value == QStringLiteral("Draft"))
        return DMRES_DRAFT;
    if (Value == QStringLiteral("Normal"))
        return DMRES_MEDIUM;
    if (Value == QStringLiteral("High"))
        return DMRES_HIGH;
    bool number = false;
    const int ipp = Value.toInt(&number);
    return number ? QualityOfIpp(ipp) : 0;
}

// Whether the platform dialog's own properties dialog was confirmed while it ran: only then do
// its quality and colour say anything, as it always opens on the queue's defaults.
class TPropertiesWatch : public QObject
{
public:
    TPropertiesWatch() { qApp->installEventFilter(this); }
    ~TPropertiesWatch() override { qApp->removeEventFilter(this); }
    TPropertiesWatch(const TPropertiesWatch &) = delete;
    TPropertiesWatch &operator=(const TPropertiesWatch &) = delete;
    bool Confirmed() const { return FConfirmed; }

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Event->type() == QEvent::Hide && Watched->inherits("QPrintPropertiesDialog"))
            if (const auto *dialog = qobject_cast<QDialog *>(Watched);
                dialog && dialog->result() == QDialog::Accepted)
                FConfirmed = true;
        return false;
    }

private:
    bool FConfirmed = false;
};

// The platform's print dialog with the page of quality, resolution and colour, named and confirmed
// as the set-up it is here: it stores the settings and prints nothing.
bool RunPrintDialog(TPrinter &Printer, QPrinter &Platform, QWidget *Parent)
{
    QPrintDialog dialog(&Platform, Parent);
    dialog.setWindowTitle(QStringLiteral("Drucker einrichten"));
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
        if (QPushButton *confirm = buttons->button(QDialogButtonBox::Ok))
            confirm->setText(QStringLiteral("OK"));
    auto *tab = new TSetupQualityTab(Printer);
    dialog.setOptionTabs({tab});
    // Another printer chosen in the dialog offers its own.
    if (auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers")))
        QObject::connect(printers, &QComboBox::currentTextChanged, tab,
                         [tab](const QString &Name) { tab->ShowPrinter(Name); });
    const TPropertiesWatch watch;
    if (dialog.exec() != QDialog::Accepted)
        return false;
    tab->Apply(Platform, watch.Confirmed());
    return true;
}

// The tray and resolution the dialog's further options chose; what was not chosen there stays.
void PullJobOptions(const TPrinter &Printer, const QPrinter &Platform, TDeviceMode &Mode)
{
    const QStringList options = CupsJobOptions(Platform);
    for (qsizetype i = 0; i + 1 < options.size(); i += 2) {
        const QString &key = options[i];
        const QString &value = options[i + 1];
        if (key == QStringLiteral("InputSlot")) {
            for (const TDeviceItem &bin : Printer.BinNames())
                if (CupsChoiceOf(bin.Name) == value || bin.Name == value) {
                    Mode.dmDefaultSource = static_cast<int16_t>(bin.Code);
                    Mode.dmFields |= DM_DEFAULTSOURCE;
                }
        } else if (key == QStringLiteral("Resolution") || key == QStringLiteral("printer-resolution")) {
            // No value: the queue's own.
            if (const int16_t dpi = DpiOf(value); dpi > 0 || value.isEmpty()) {
                Mode.dmPrintQuality = dpi;
                Mode.dmFields |= DM_PRINTQUALITY;
            }
        } else if (key == QStringLiteral("cupsPrintQuality") || key == QStringLiteral("print-quality")) {
            Mode.dmDriverQuality = QualityOf(value);
            if (Mode.dmPrintQuality < 0)
                Mode.dmPrintQuality = 0;
            Mode.dmFields |= DM_PRINTQUALITY;
        }
    }
}

QString BinName(const TPrinter &Printer, int32_t Code)
{
    for (const TDeviceItem &bin : Printer.BinNames())
        if (bin.Code == Code)
            return bin.Name;
    return QString();
}

} // namespace

void PushToPlatformPrinter(TPrinter &Printer, QPrinter &Platform)
{
    // The file printer is no queue of the server: the dialog shows its own file printer.
    if (!Printer.FilePrinter())
        Platform.setPrinterName(Printer.PrinterName());
    if (Printer.PrintsToFile()) {
        Platform.setOutputFormat(QPrinter::PdfFormat);
        if (!Printer.OutputFile().isEmpty())
            Platform.setOutputFileName(Printer.OutputFile());
    }
    if (!Printer.DevMode())
        return;
    const TDeviceMode &m = *Printer.DevMode();
    Platform.setPageOrientation(m.dmOrientation == 2 ? QPageLayout::Landscape : QPageLayout::Portrait);
    const QPageSize size = PageSizeOf(Printer, m);
    if (size.isValid())
        Platform.setPageSize(size);
    Platform.setCopyCount(m.dmCopies);
    Platform.setCollateCopies(m.dmCollate != 0);
    Platform.setColorMode(m.dmColor == 1 ? QPrinter::GrayScale : QPrinter::Color);
    Platform.setDuplex(m.dmDuplex == DMDUP_VERTICAL     ? QPrinter::DuplexLongSide
                       : m.dmDuplex == DMDUP_HORIZONTAL ? QPrinter::DuplexShortSide
                                                        : QPrinter::DuplexNone);
    if (m.dmPrintQuality > 0)
        Platform.setResolution(m.dmPrintQuality);
    if (const QString bin = BinName(Printer, m.dmDefaultSource); !bin.isEmpty())
        SetCupsJobOption(Platform, QStringLiteral("InputSlot"), CupsChoiceOf(bin));
}

void PullFromPlatformPrinter(TPrinter &Printer, const QPrinter &Platform)
{
    // "Print to file" keeps the printer and its settings; the job goes into the file.
    const bool toFile = Platform.outputFormat() == QPrinter::PdfFormat && !Platform.outputFileName().isEmpty();
    const int32_t index = static_cast<int32_t>(Printer.Printers().indexOf(Platform.printerName()));
    if (!toFile && index >= 0 && index != Printer.PrinterIndex())
        Printer.SetPrinterIndex(index);
    Printer.SetOutputFile(toFile ? Platform.outputFileName() : QString());
    if (!Printer.DevMode())
        return;
    TDeviceMode m = *Printer.DevMode();
    m.dmOrientation = Platform.pageLayout().orientation() == QPageLayout::Landscape ? 2 : 1;
    SetPaper(Printer, Platform.pageLayout().pageSize(), m);
    m.dmCopies = static_cast<int16_t>(std::max(1, Platform.copyCount()));
    m.dmCollate = Platform.collateCopies() ? 1 : 0;
    m.dmColor = Platform.colorMode() == QPrinter::GrayScale ? 1 : 2;
    switch (Platform.duplex()) {
    case QPrinter::DuplexLongSide:
        m.dmDuplex = DMDUP_VERTICAL;
        break;
    case QPrinter::DuplexShortSide:
        m.dmDuplex = DMDUP_HORIZONTAL;
        break;
    default:
        m.dmDuplex = DMDUP_SIMPLEX;
        break;
    }
    m.dmFields |= DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES | DM_COLLATE | DM_COLOR | DM_DUPLEX;
    PullJobOptions(Printer, Platform, m);
    Printer.SetDevMode(m);
}

TZovPrinterSetup::TZovPrinterSetup(TPrinter &Printer, TRunDialog Run)
    : FPrinter(Printer), FRun(std::move(Run))
{
    if (!FRun)
        FRun = [printer = &Printer](QPrinter &Platform, QWidget *Parent) {
            return RunPrintDialog(*printer, Platform, Parent);
        };
}

bool TZovPrinterSetup::Execute(QWidget *Parent)
{
    QPrinter platform(QPrinter::HighResolution);
    PushToPlatformPrinter(FPrinter, platform);
    const bool confirmed = FRun(platform, Parent);
    if (confirmed)
        PullFromPlatformPrinter(FPrinter, platform);
    return confirmed;
}

bool PrinterProperties(TPrinter &Printer, QWidget *ParentWindow, const TZovPrinterSetup::TRunDialog &Run)
{
    QPrinter platform(QPrinter::HighResolution);
    PushToPlatformPrinter(Printer, platform);
    const bool confirmed = Run ? Run(platform, ParentWindow) : [&] {
        QPageSetupDialog dialog(&platform, ParentWindow);
        return dialog.exec() == QDialog::Accepted;
    }();
    if (confirmed) {
        // The page set-up has no say over where the jobs go.
        const QString file = Printer.OutputFile();
        PullFromPlatformPrinter(Printer, platform);
        Printer.SetOutputFile(file);
    }
    return confirmed;
}
