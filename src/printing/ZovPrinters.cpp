/*
 * Keeps the chosen printer, its settings and page measures, and runs print jobs on it. Choosing a
 * printer fetches its default mode; a changed setting is handed to the device, the cached
 * capabilities are dropped and the metrics are read again. BeginDoc opens a job, drawing calls
 * pass through Changing so that a requested page starts only when something is drawn on it, and
 * EndDoc or Abort closes the job. Printer, mode and scaling stay fixed while a job runs.
 * ThePrinter hands out one shared instance, created on first use.
 */
#include "ZovPrinters.h"

#include "Basics.h"
#include "CupsPrintDevice.h"
#include "Exceptions.h"
#include "GdiPStuff.h"
#include "GdiTextPathCache.h"
#include "SystemPrintDevice.h"

#include <QCursor>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QPagedPaintDevice>

#include <algorithm>
#include <cmath>

namespace {

const QString NotPrinting = QStringLiteral("Der Drucker druckt aktuell nicht");
const QString IsPrinting = QStringLiteral("Druckvorgang läuft");
const QString NotAvailable = QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar");
const QString InvalidPrinter = QStringLiteral("Ausgewählter Drucker ist ungültig");
const QString IndexOutOfRange = QStringLiteral("Druckerindex außerhalb des zulässigen Bereichs");
const QString NoDefaultPrinter = QStringLiteral("Aktuell ist kein Standarddrucker ausgewählt");

// A device reporting no resolution would divide every metric by zero.
constexpr int32_t FallbackDpi = 300;

// The hourglass while the driver answers; restored also when it raises.
class WaitCursor
{
public:
    WaitCursor()
    {
        // Without a GUI application there is no cursor to change. FSet keeps the destructor from
        // taking back a cursor that was not set here; nested use works because Qt stacks override
        // cursors.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            FSet = true;
        }
    }
    ~WaitCursor()
    {
        if (FSet)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

private:
    bool FSet = false;
};

int32_t RoundTo(double Value)
{
    return RoundHalfEven(Value);
}

// Halves both numbers of a pair together until each fits a 16-bit extent.
void FitExtents(int32_t &Window, int32_t &Viewport)
{
    // A window of 25400 with a viewport of 48000 becomes 12700 and 24000. Halving both keeps their
    // ratio, apart from the remainder an odd number loses.
    while (Window > 32767 || Viewport > 32767) {
        Window /= 2;
        Viewport /= 2;
    }
}

TAskPdfFile &PdfFileAsker()
{
    // A static inside the function is built on first use, so an asker can be set at any point of
    // the start-up.
    static TAskPdfFile Ask;
    return Ask;
}

std::unique_ptr<TPrinter> &PrinterInstance()
{
    static std::unique_ptr<TPrinter> Instance;
    return Instance;
}

} // namespace

bool TPrinterDevice::IsEqual(const QString &ADevice, const QString &APort) const
{
    // An entry without a port matches whatever port is asked for; BuildPrinterList makes its
    // entries that way.
    return Device == ADevice && (Port.isEmpty() || Port == APort);
}

// Finds the named size whose width and height are each within 2 units, which absorbs rounding by
// the device: 2099 x 2969 still counts as 2100 x 2970. The sides aren't swapped for the
// comparison, so width and height must come in the table's order. Without a match the result is
// ssUnknown.
TSheetSize SheetSizeOf(int32_t Width, int32_t Height)
{
    for (int s = ssDIN_A5; s < SheetSizeCount; ++s) {
        const TSheetDims &d = SheetSizeDims[s];
        if (std::abs(d.Width - Width) <= 2 && std::abs(d.Height - Height) <= 2)
            return static_cast<TSheetSize>(s);
    }
    return ssUnknown;
}

QString OrientationName(TPrinterOrientation Orientation)
{
    return Orientation == poPortrait ? QStringLiteral("Hochformat") : QStringLiteral("Querformat");
}

// Units per inch of each scaling, such as 254 tenths of a millimetre. The 1 for cscDot is no real
// factor: ScaleX, DotValX and their Y twins return dots unchanged before using it.
int32_t ScaleOf(TCanvasScaling Scaling)
{
    switch (Scaling) {
    case cscMil:
        return 1000;
    case cscMM10:
        return 254;
    case cscMM100:
        return 2540;
    case cscDot:
    default:
        return 1;
    }
}

TPrinter::TPrinter(std::unique_ptr<IPrintDevice> Device) : FDevice(std::move(Device))
{
    // This goes through PrinterIndex, which picks the default printer while none is chosen; the
    // constructor therefore throws EPrinter when the device lists no printer.
    ReadCapabilities();
}

TPrinter::~TPrinter()
{
    // A running job is finished, as the pages drawn so far are what the user asked for.
    if (FPrinting && FJob && !FAborted)
        FJob->End();
    FJob.reset();
    // Another printer may have been registered since; only this one's own registration is
    // withdrawn.
    if (ThePrinterFigures() == this)
        SetPrinterFigures(nullptr);
}

// Lists the printers once and keeps the result until ListPrintersAgainWithoutServer clears the
// flag. FPrinters and FPrinterDevices run in parallel: one index serves both, so they must grow
// and shrink together.
void TPrinter::BuildPrinterList()
{
    if (FPrintersBuilt)
        return;
    QStringList names = FDevice->PrinterNames();
    FPrinters.clear();
    FPrinterDevices.clear();
    for (const QString &name : names) {
        FPrinters.append(name);
        FPrinterDevices.push_back({QString(), name, QString()});
    }
    FPrintersBuilt = true;
}

// Repeats the listing when the server gave no answer, but not during a job, whose printer must
// stay put. The current entry is copied first because rebuilding empties both lists, and its index
// may differ afterwards.
void TPrinter::ListPrintersAgainWithoutServer()
{
    if (!FPrintersBuilt || FPrinting || FDevice->ServerAnswered())
        return;
    const bool chosen = FPrinterIndex >= 0 && FPrinterIndex < static_cast<int32_t>(FPrinterDevices.size());
    const TPrinterDevice current = chosen ? FPrinterDevices[FPrinterIndex] : TPrinterDevice();
    const QString caption = chosen ? FPrinters[FPrinterIndex] : QString();
    FPrintersBuilt = false;
    BuildPrinterList();
    if (!chosen)
        return;
    for (size_t i = 0; i < FPrinterDevices.size(); ++i)
        if (FPrinterDevices[i].IsEqual(current.Device, current.Port)) {
            FPrinterIndex = static_cast<int32_t>(i);
            return;
        }
    // A printer made current by its names alone is not listed: it keeps its own entry.
    FPrinterDevices.push_back(current);
    FPrinters.append(caption);
    FPrinterIndex = static_cast<int32_t>(FPrinterDevices.size()) - 1;
}

const QStringList &TPrinter::Printers()
{
    BuildPrinterList();
    return FPrinters;
}

const std::vector<TPrinterDevice> &TPrinter::PrinterDevices()
{
    BuildPrinterList();
    return FPrinterDevices;
}

QString TPrinter::CurrentDevice() const
{
    if (FPrinterIndex < 0 || FPrinterIndex >= static_cast<int32_t>(FPrinterDevices.size()))
        return QString();
    return FPrinterDevices[FPrinterIndex].Device;
}

// Looks for the default by exact name, then ignoring case, then settles for the first printer. It
// throws only when the list is empty.
void TPrinter::SetToDefaultPrinter()
{
    const QString name = FDevice->DefaultPrinterName();
    BuildPrinterList();
    int32_t found = -1;
    for (size_t i = 0; i < FPrinterDevices.size() && found < 0; ++i)
        if (FPrinterDevices[i].Device == name)
            found = static_cast<int32_t>(i);
    for (size_t i = 0; i < FPrinterDevices.size() && found < 0; ++i)
        if (FPrinterDevices[i].Device.compare(name, Qt::CaseInsensitive) == 0)
            found = static_cast<int32_t>(i);
    // Print servers often have queues but none marked as the default: the first one serves.
    if (found < 0 && !FPrinterDevices.empty())
        found = 0;
    if (found < 0)
        throw EPrinter(NoDefaultPrinter);
    // A copy, because SetPrinter may append to FPrinterDevices, which would leave a reference into
    // the vector dangling.
    const TPrinterDevice entry = FPrinterDevices[found];
    SetPrinter(entry.Device, entry.Driver, entry.Port, std::nullopt);
    // SetPrinter stops at the first equal entry; this keeps the one found above.
    FPrinterIndex = found;
}

int32_t TPrinter::PrinterIndex()
{
    if (FPrinterIndex == -1)
        SetToDefaultPrinter();
    return FPrinterIndex;
}

// Chooses by position, -1 meaning the default printer. The output file belongs to the earlier
// choice and is dropped. Capabilities are read even when the index stays the same, so choosing the
// current printer again refreshes them.
void TPrinter::SetPrinterIndex(int32_t Value)
{
    CheckPrinting(false);
    BuildPrinterList();
    FOutputFile.clear();
    if (Value == -1) {
        SetToDefaultPrinter();
    } else {
        if (Value < 0 || Value >= static_cast<int32_t>(FPrinterDevices.size()))
            throw EPrinter(IndexOutOfRange);
        const TPrinterDevice entry = FPrinterDevices[Value];
        SetPrinter(entry.Device, entry.Driver, entry.Port, std::nullopt);
        FPrinterIndex = Value;
    }
    SetState(psNoHandle);
    ReadCapabilities();
}

// Selects the default printer if none is chosen yet, which can throw; GetPrinterName only looks
// and returns an empty string instead.
QString TPrinter::PrinterName()
{
    const int32_t index = PrinterIndex();
    return index >= 0 && index < FPrinters.size() ? FPrinters[index] : QString();
}

QString TPrinter::GetPrinterName() const
{
    return FPrinterIndex >= 0 && FPrinterIndex < FPrinters.size() ? FPrinters[FPrinterIndex] : QString();
}

// An unknown name is ignored and the current printer stays. The comparison respects case.
void TPrinter::SetPrinterName(const QString &Name)
{
    const int32_t index = static_cast<int32_t>(Printers().indexOf(Name));
    if (index >= 0)
        SetPrinterIndex(index);
}

bool TPrinter::PrinterFound(const QString &Name)
{
    return Printers().contains(Name);
}

void TPrinter::GetPrinter(QString &ADevice, QString &ADriver, QString &APort,
                          std::optional<TDeviceMode> &ADeviceMode)
{
    // Called for its effect: it makes sure a printer is chosen, so that the index below is valid.
    PrinterIndex();
    const TPrinterDevice &entry = FPrinterDevices[FPrinterIndex];
    ADevice = entry.Device;
    ADriver = entry.Driver;
    APort = entry.Port;
    ADeviceMode = FDevMode;
}

// Makes a printer current, with the given mode or else the device's default one. A printer missing
// from the list is appended as an entry of its own, so this call can lengthen both lists. The old
// state goes first, since cached capabilities describe the previous printer.
void TPrinter::SetPrinter(const QString &ADevice, const QString &ADriver, const QString &APort,
                          const std::optional<TDeviceMode> &ADeviceMode)
{
    CheckPrinting(false);
    FFonts.reset();
    FDevMode = ADeviceMode;
    UpdateCapabilities();
    SetState(psNoHandle);
    BuildPrinterList();
    int32_t index = -1;
    for (size_t i = 0; i < FPrinterDevices.size() && index < 0; ++i)
        if (FPrinterDevices[i].IsEqual(ADevice, APort))
            index = static_cast<int32_t>(i);
    if (index < 0) {
        FPrinterDevices.push_back({ADriver, ADevice, APort});
        FPrinters.append(QStringLiteral("%1 an %2").arg(ADevice, APort));
        index = static_cast<int32_t>(FPrinterDevices.size()) - 1;
    }
    const bool changed = index != FPrinterIndex;
    FPrinterIndex = index;
    if (!FDevMode)
        FDevMode = FDevice->DefaultMode(ADevice);
    // Needed a second time because the default mode may have arrived only just now.
    UpdateCapabilities();
    // Empty paper sizes mean that the first ReadCapabilities is still under way and has come here
    // through PrinterIndex; reading again from inside it would be wasted, as it carries on with
    // the new printer.
    if (changed && !FPaperSizes.empty())
        ReadCapabilities();
}

// Derives what the printer can do from the flags of its mode; without a mode nothing is offered.
void TPrinter::UpdateCapabilities()
{
    FCapabilities = TPrinterCapabilities();
    if (!FDevMode)
        return;
    if (FDevMode->dmFields & DM_ORIENTATION)
        FCapabilities.Include(pcOrientation);
    if (FDevMode->dmFields & DM_COPIES)
        FCapabilities.Include(pcCopies);
    if (FDevMode->dmFields & DM_COLLATE)
        FCapabilities.Include(pcCollation);
}

// Value is the state the caller needs: true demands a running job, false demands that there is
// none.
void TPrinter::CheckPrinting(bool Value) const
{
    if (FPrinting != Value)
        throw EPrinter(Value ? NotPrinting : IsPrinting);
}

// Moves between no capabilities (psNoHandle) and fetched ones (psHandleIC, psHandleDC). FState
// changes only at the end, so when the device gives no answer the throw leaves the old state and
// FCaps as they were.
void TPrinter::SetState(TPrinterState Value)
{
    if (FState == Value)
        return;
    switch (Value) {
    case psNoHandle:
        CheckPrinting(false);
        FCaps.reset();
        break;
    case psHandleIC:
        // A state opened for printing also serves for queries, so it isn't lowered.
        if (FState == psHandleDC)
            return;
        [[fallthrough]];
    case psHandleDC: {
        std::optional<TDeviceCaps> caps =
            FDevice->Caps(CurrentDevice(), FDevMode ? *FDevMode : TDeviceMode());
        if (!caps)
            throw EPrinter(InvalidPrinter);
        if (caps->LogPixelsX <= 0)
            caps->LogPixelsX = FallbackDpi;
        if (caps->LogPixelsY <= 0)
            caps->LogPixelsY = FallbackDpi;
        FCaps = caps;
        break;
    }
    }
    FState = Value;
}

// Fetches the capabilities when needed. The reference lasts only until the next SetState that
// drops or replaces them, so don't hold it across a change of settings.
const TDeviceCaps &TPrinter::Caps()
{
    if (FState == psNoHandle)
        SetState(psHandleIC);
    return *FCaps;
}

// Outside a job a missing mode is asked for once more, as the device may answer by now. The const
// version can't do that and throws at once.
TDeviceMode &TPrinter::NeedDevMode()
{
    if (!FDevMode && !FPrinting)
        AskDevModeAgain();
    if (!FDevMode)
        throw EPrinter(NotAvailable);
    return *FDevMode;
}

// Fetches the default mode of the current printer and, if there is one, everything that depends on
// it. With no printer chosen or no answer FDevMode stays empty, and NeedDevMode raises the error.
void TPrinter::AskDevModeAgain()
{
    const QString device = CurrentDevice();
    if (device.isEmpty())
        return;
    FDevMode = FDevice->DefaultMode(device);
    if (!FDevMode)
        return;
    try {
        UpdateCapabilities();
        SetState(psNoHandle);
        ReadCapabilities();
    } catch (...) {
        // Half an answer is asked for again in full next time.
        FDevMode.reset();
        UpdateCapabilities();
        throw;
    }
}

const TDeviceMode &TPrinter::NeedDevMode() const
{
    if (!FDevMode)
        throw EPrinter(NotAvailable);
    return *FDevMode;
}

// Opens each setter. After it no job is running and FDevMode holds a value, which is why the
// setters can use it without a check. The capabilities are dropped because they belong to the old
// settings.
void TPrinter::BeginSetting()
{
    CheckPrinting(false);
    NeedDevMode();
    SetState(psNoHandle);
}

// Hands the mode to the device, which may alter it in place; callers that depend on a setting have
// to read it back from FDevMode. Dropping the state before ReadMetrics makes the measures come
// from the new mode instead of the cached one.
void TPrinter::ApplyDeviceMode()
{
    FDevice->ApplyMode(CurrentDevice(), NeedDevMode());
    SetState(psNoHandle);
    ReadMetrics();
}

void TPrinter::SetDevMode(const TDeviceMode &Value)
{
    CheckPrinting(false);
    SetState(psNoHandle);
    FDevMode = Value;
    UpdateCapabilities();
    ApplyDeviceMode();
}

TPrinterOrientation TPrinter::Orientation() const
{
    // 1 is portrait; any other value counts as landscape.
    return NeedDevMode().dmOrientation == 1 ? poPortrait : poLandscape;
}

void TPrinter::SetOrientation(TPrinterOrientation Value)
{
    BeginSetting();
    FDevMode->dmOrientation = Value == poPortrait ? 1 : 2;
    ApplyDeviceMode();
}

int32_t TPrinter::Copies() const
{
    return NeedDevMode().dmCopies;
}

void TPrinter::SetCopies(int32_t Value)
{
    BeginSetting();
    // The mode holds a 16-bit count, so 0 becomes 1 and 40000 becomes 32767. Unlike the other
    // setters this one leaves out ApplyDeviceMode; the count travels with the mode when the job
    // starts.
    FDevMode->dmCopies = static_cast<int16_t>(std::clamp(Value, 1, 32767));
}

int16_t TPrinter::PaperSize() const
{
    return NeedDevMode().dmPaperSize;
}

void TPrinter::SetPaperSize(int16_t Value)
{
    BeginSetting();
    FDevMode->dmPaperSize = Value;
    ApplyDeviceMode();
}

int16_t TPrinter::PaperSource() const
{
    return NeedDevMode().dmDefaultSource;
}

void TPrinter::SetPaperSource(int16_t Value)
{
    BeginSetting();
    FDevMode->dmDefaultSource = Value;
    FDevMode->dmFields |= DM_DEFAULTSOURCE;
    ApplyDeviceMode();
}

uint32_t TPrinter::MediaType() const
{
    return NeedDevMode().dmMediaType;
}

void TPrinter::SetMediaType(uint32_t Value)
{
    BeginSetting();
    FDevMode->dmMediaType = Value;
    FDevMode->dmFields |= DM_MEDIATYPE;
    ApplyDeviceMode();
}

TPrinterDuplex TPrinter::Duplex() const
{
    // Only the low byte is looked at, and a value beyond the known kinds reads as no duplex.
    const int32_t value = NeedDevMode().dmDuplex & 0xFF;
    return value <= pdDuplexHorizontal ? static_cast<TPrinterDuplex>(value) : pdNoDuplex;
}

// Sets a size by its measures. When the printer lists exactly this width and length its paper code
// is used, otherwise DMPAPER_USER. The measures are written in both cases, limited to what the
// 16-bit fields can hold.
void TPrinter::ChangePaperSize(int32_t Width, int32_t Height)
{
    BeginSetting();
    const TPaperSize *paper = FindPaperSize(Width, Height);
    FDevMode->dmFields |= DM_PAPERLENGTH | DM_PAPERWIDTH;
    FDevMode->dmPaperSize = paper ? paper->psPaperSize : DMPAPER_USER;
    FDevMode->dmPaperLength = static_cast<int16_t>(std::clamp(Height, 0, 32767));
    FDevMode->dmPaperWidth = static_cast<int16_t>(std::clamp(Width, 0, 32767));
    ApplyDeviceMode();
}

void TPrinter::ChangePaperSize(const TPaperSize &Paper)
{
    // Named sheets go by SetSheetSize, which uses the paper code for A2 to A5; only unnamed ones
    // are set by measures alone.
    if (Paper.psSheetSize != ssUnknown)
        SetSheetSize(Paper.psSheetSize);
    else
        ChangePaperSize(Paper.psPaperWidth, Paper.psPaperLength);
}

// The paper code decides where it names a DIN sheet handled here; for other codes the width and
// length of the mode are compared with the table.
TSheetSize TPrinter::SheetSize() const
{
    const TDeviceMode &mode = NeedDevMode();
    switch (mode.dmPaperSize) {
    case DMPAPER_A3:
        return ssDIN_A3;
    case DMPAPER_A4:
        return ssDIN_A4;
    case DMPAPER_A5:
        return ssDIN_A5;
    case DMPAPER_A2:
        return ssDIN_A2;
    default:
        return SheetSizeOf(mode.dmPaperWidth, mode.dmPaperLength);
    }
}

void TPrinter::SetSheetSize(TSheetSize Value)
{
    switch (Value) {
    case ssDIN_A5:
        SetPaperSize(DMPAPER_A5);
        break;
    case ssDIN_A4:
        SetPaperSize(DMPAPER_A4);
        break;
    case ssDIN_A3:
        SetPaperSize(DMPAPER_A3);
        break;
    case ssDIN_A2:
        SetPaperSize(DMPAPER_A2);
        break;
    default:
        // Sizes without a case above are set by their table measures; the check keeps the index
        // within the table.
        if (Value < SheetSizeCount)
            ChangePaperSize(SheetSizeDims[Value].Width, SheetSizeDims[Value].Height);
        break;
    }
}

QString TPrinter::SheetSizeName() const
{
    return ::SheetSizeName(SheetSize());
}

// Finds out by trying: each duplex edge is applied, and the printer can do it if the mode still
// says so afterwards. A mode already set to duplex answers at once, even during a job, while the
// trial itself needs the printer idle.
bool TPrinter::CanDuplex()
{
    TDeviceMode &mode = NeedDevMode();
    if (mode.dmDuplex > DMDUP_SIMPLEX)
        return true;
    CheckPrinting(false);
    const int16_t remembered = mode.dmDuplex;
    for (int16_t attempt : {DMDUP_VERTICAL, DMDUP_HORIZONTAL}) {
        mode.dmDuplex = attempt;
        ApplyDeviceMode();
        if (FDevMode->dmDuplex > DMDUP_SIMPLEX)
            break;
    }
    const bool result = FDevMode->dmDuplex > DMDUP_SIMPLEX;
    // Puts the user's setting back, and applies it only if the trial left a different one.
    if (FDevMode->dmDuplex != remembered) {
        FDevMode->dmDuplex = remembered;
        ApplyDeviceMode();
    }
    return result;
}

// Compares exactly, unlike SheetSizeOf with its tolerance. The pointer leads into FPaperSizes and
// is void once ReadCapabilities fills that list anew.
const TPaperSize *TPrinter::FindPaperSize(int32_t Width, int32_t Height) const
{
    for (const TPaperSize &p : FPaperSizes)
        if (p.psPaperLength == Height && p.psPaperWidth == Width)
            return &p;
    return nullptr;
}

const TPaperSize *TPrinter::FindPaperSize(int16_t Code) const
{
    for (const TPaperSize &p : FPaperSizes)
        if (p.psPaperSize == Code)
            return &p;
    return nullptr;
}

bool TPrinter::SheetSizeAvailable(TSheetSize Size) const
{
    return std::any_of(FPaperSizes.begin(), FPaperSizes.end(),
                       [Size](const TPaperSize &p) { return p.psSheetSize == Size; });
}

void TPrinter::FillPaperSizes(TStringItems<const TPaperSize> &Strings, bool NurDINFormate) const
{
    Strings.clear();
    // The items point into FPaperSizes, so a list filled here must be filled again after each
    // ReadCapabilities.
    for (const TPaperSize &p : FPaperSizes)
        if (!NurDINFormate || p.psSheetSize != ssUnknown)
            Strings.push_back({p.psPaperName, &p});
}

// Reads what depends on the printer: bins, papers, media types, resolution and colours, and
// finally the page metrics. A printer must be chosen before the device is asked, hence
// PrinterIndex first.
void TPrinter::ReadCapabilities()
{
    WaitCursor wait;
    PrinterIndex();
    const QString device = CurrentDevice();
    // Anything other than 270 degrees is treated as 90, so ReadMetrics has just two cases to tell
    // apart.
    FDCOrientation = FDevice->LandscapeRotation(device) == 270 ? 270 : 90;
    FBinNames = FDevice->Bins(device);
    FPaperSizes.clear();
    for (const TDevicePaper &paper : FDevice->Papers(device))
        FPaperSizes.push_back(
            {paper.Code, paper.Name, paper.Length, paper.Width, SheetSizeOf(paper.Width, paper.Length)});
    // Codes are compared unsigned, so those from 32768 up, negative in the 16-bit field, come last
    // instead of first. Papers with equal codes keep the device's order.
    std::stable_sort(FPaperSizes.begin(), FPaperSizes.end(), [](const TPaperSize &a, const TPaperSize &b) {
        return static_cast<uint16_t>(a.psPaperSize) < static_cast<uint16_t>(b.psPaperSize);
    });
    FMediaTypes = FDevice->MediaTypes(device);
    const TDeviceCaps &caps = Caps();
    FTechnology = caps.Technology;
    FLogPixelsX = caps.LogPixelsX;
    FLogPixelsY = caps.LogPixelsY;
    FBitsPerPixel = caps.BitsPerPixel;
    FNumColors = caps.NumColors;
    ReadMetrics();
}

// Derives all page measures from the capabilities of the current mode. It has to run after each
// change of the mode, because orientation and paper change the sheet, its printable part and the
// offsets.
void TPrinter::ReadMetrics()
{
    WaitCursor wait;
    const TDeviceCaps &caps = Caps();
    FLogPixelsX = caps.LogPixelsX;
    FLogPixelsY = caps.LogPixelsY;
    FPhysWidth = caps.PhysWidth;
    FPhysHeight = caps.PhysHeight;
    FHorzSize = caps.HorzSize;
    FVertSize = caps.VertSize;
    FHorzRes = caps.HorzRes;
    FVertRes = caps.VertRes;
    FPhysOffsetX = caps.PhysOffsetX;
    FPhysOffsetY = caps.PhysOffsetY;
    // Tenths of a millimetre whatever the scaling: 4960 pixels at 600 dpi give 4960 / 600 * 254 =
    // 2099.7, rounded to 2100.
    FSheetWidth = RoundTo(static_cast<double>(FPhysWidth) / FLogPixelsX * 254);
    FSheetHeight = RoundTo(static_cast<double>(FPhysHeight) / FLogPixelsY * 254);
    FPhysOffsetLeft = FPhysOffsetX;
    // What remains of the sheet beside the printable part: 4960 - 100 - 4760 leaves 100 pixels on
    // the right.
    FPhysOffsetRight = FPhysWidth - FPhysOffsetX - FHorzRes;
    const bool landscape = FDevMode && FDevMode->dmOrientation != 1;
    // With landscape turned by 270 degrees the device's top offset lies at the bottom of the page,
    // so the two change places.
    if (landscape && FDCOrientation == 270) {
        FPhysOffsetBottom = FPhysOffsetY;
        FPhysOffsetTop = FPhysHeight - FPhysOffsetY - FVertRes;
    } else {
        FPhysOffsetTop = FPhysOffsetY;
        FPhysOffsetBottom = FPhysHeight - FPhysOffsetY - FVertRes;
    }
    FLogOffsetLeft = RoundTo(static_cast<double>(FPhysOffsetLeft) / FLogPixelsX * FScale);
    FLogOffsetTop = RoundTo(static_cast<double>(FPhysOffsetTop) / FLogPixelsY * FScale);
    FLogOffsetRight = RoundTo(static_cast<double>(FPhysOffsetRight) / FLogPixelsX * FScale);
    FLogOffsetBottom = RoundTo(static_cast<double>(FPhysOffsetBottom) / FLogPixelsY * FScale);
    FPrintableRect = {FLogOffsetLeft, FLogOffsetTop, FSheetWidth - FLogOffsetRight,
                      FSheetHeight - FLogOffsetBottom};
    // Pixels per millimetre, about 23.6 at 600 dpi.
    FPixelX = FLogPixelsX / 25.4;
    FPixelY = FLogPixelsY / 25.4;
    // Only the far edges depend on the page size; left and top stay as SetPrintBounds set them.
    FRect.Right = PageWidth() - FMarginRight;
    FRect.Bottom = PageHeight() - FMarginBottom;
}

int32_t TPrinter::ScaleX(int32_t Value) const
{
    if (FScaling == cscDot)
        return Value;
    // The product is formed in 64 bits, as a large value times 2540 can exceed 32. The division
    // cuts off: 4960 dots at 600 dpi give 2099 tenths of a millimetre, where the rounded
    // FSheetWidth says 2100.
    return static_cast<int32_t>(static_cast<int64_t>(Value) * FScale / FLogPixelsX);
}

int32_t TPrinter::ScaleY(int32_t Value) const
{
    if (FScaling == cscDot)
        return Value;
    return static_cast<int32_t>(static_cast<int64_t>(Value) * FScale / FLogPixelsY);
}

// The way back from ScaleX, left unrounded so that the caller decides when to round.
double TPrinter::DotValX(int32_t ScaledVal) const
{
    return FScaling == cscDot ? ScaledVal : static_cast<double>(ScaledVal) * FLogPixelsX / FScale;
}

double TPrinter::DotValY(int32_t ScaledVal) const
{
    return FScaling == cscDot ? ScaledVal : static_cast<double>(ScaledVal) * FLogPixelsY / FScale;
}

int32_t TPrinter::PageWidth() const
{
    // The whole sheet including the strip the printer can't reach, in units of the current
    // scaling.
    return ScaleX(FPhysWidth);
}

int32_t TPrinter::PageHeight() const
{
    return ScaleY(FPhysHeight);
}

int32_t TPrinter::MinMarginLeft() const
{
    return ScaleX(FPhysOffsetX);
}

int32_t TPrinter::MinMarginRight() const
{
    return ScaleX(FPhysWidth - FHorzRes - FPhysOffsetX);
}

int32_t TPrinter::MinMarginTop() const
{
    return ScaleY(FPhysOffsetY);
}

int32_t TPrinter::MinMarginBottom() const
{
    return ScaleY(FPhysHeight - FVertRes - FPhysOffsetY);
}

// Sets the margins in units of the current scaling and the drawing area they leave. The metrics
// are read first so that right and bottom are measured from the present page: a width of 2099 and
// a right margin of 100 put the edge at 1999.
void TPrinter::SetPrintBounds(int32_t Links, int32_t Oben, int32_t Rechts, int32_t Unten)
{
    ReadMetrics();
    FMarginLeft = Links;
    FMarginTop = Oben;
    FMarginRight = Rechts;
    FMarginBottom = Unten;
    FRect = {Links, Oben, PageWidth() - Rechts, PageHeight() - Unten};
}

// Changes the unit but keeps the margins where they are on paper. Ignored during a job, whose page
// mapping is already fixed.
void TPrinter::SetScaling(TCanvasScaling Value)
{
    if (FPrinting || Value == FScaling)
        return;
    // The margins pass through dots, and this must happen before FScale changes. At 600 dpi 100
    // tenths of a millimetre are 236 dots, which become 999 hundredths; the small loss comes from
    // whole dots.
    const int32_t links = RoundTo(DotValX(FMarginLeft));
    const int32_t oben = RoundTo(DotValY(FMarginTop));
    const int32_t rechts = RoundTo(DotValX(FMarginRight));
    const int32_t unten = RoundTo(DotValY(FMarginBottom));
    FScaling = Value;
    FScale = ScaleOf(Value);
    FLogOffsetLeft = RoundTo(static_cast<double>(FPhysOffsetLeft) / FLogPixelsX * FScale);
    FLogOffsetTop = RoundTo(static_cast<double>(FPhysOffsetTop) / FLogPixelsY * FScale);
    FLogOffsetRight = RoundTo(static_cast<double>(FPhysOffsetRight) / FLogPixelsX * FScale);
    FLogOffsetBottom = RoundTo(static_cast<double>(FPhysOffsetBottom) / FLogPixelsY * FScale);
    FPrintableRect = {FLogOffsetLeft, FLogOffsetTop, FSheetWidth - FLogOffsetRight,
                      FSheetHeight - FLogOffsetBottom};
    SetPrintBounds(ScaleX(links), ScaleY(oben), ScaleX(rechts), ScaleY(unten));
}

// Settles the sides of the job before starting it. With ADuplex a two-sided mode is sought,
// without it a duplex setting is switched off for this job; what the user had chosen is remembered
// in FChosenDuplex.
void TPrinter::BeginDoc(const QString &ATitle, bool ADuplex)
{
    FTitle = ATitle;
    TDeviceMode &mode = NeedDevMode();
    CheckPrinting(false);
    const int16_t chosen = mode.dmDuplex;
    if (ADuplex) {
        // The edge chosen in the set-up stays; without a choice the long edge, then the short one.
        mode.dmDuplex = chosen > DMDUP_SIMPLEX ? chosen : DMDUP_VERTICAL;
        mode.dmFields |= DM_DUPLEX;
        ApplyDeviceMode();
        // The device can turn the mode back to simplex when applying it. Each edge is tried only
        // while that is so; if neither holds, the job starts one-sided.
        for (int16_t attempt : {DMDUP_VERTICAL, DMDUP_HORIZONTAL})
            if (FDevMode->dmDuplex == DMDUP_SIMPLEX) {
                FDevMode->dmDuplex = attempt;
                ApplyDeviceMode();
            }
    } else if (mode.dmDuplex > DMDUP_SIMPLEX) {
        mode.dmDuplex = DMDUP_SIMPLEX;
        ApplyDeviceMode();
    }
    // The job's sides are the job's own: the set-up's choice comes back when it ends.
    if (FDevMode->dmDuplex != chosen)
        FChosenDuplex = chosen;
    try {
        // If the start fails no EndDoc will follow, so the remembered setting has to come back
        // here.
        BeginDoc();
    } catch (...) {
        RestoreChosenDuplex();
        throw;
    }
}

// Does nothing unless BeginDoc changed the sides. It must be called after FPrinting is cleared:
// during a job it would forget the choice without applying it.
void TPrinter::RestoreChosenDuplex()
{
    if (!FChosenDuplex)
        return;
    const int16_t chosen = *FChosenDuplex;
    // Forgotten before it is applied, so a throw below can't bring it back after a later job.
    FChosenDuplex.reset();
    if (FPrinting || !FDevMode || FDevMode->dmDuplex == chosen)
        return;
    FDevMode->dmDuplex = chosen;
    ApplyDeviceMode();
}

void TPrinter::SetOutputFile(const QString &Value)
{
    CheckPrinting(false);
    FOutputFile = Value;
}

// True for a file chosen by SetOutputFile on any printer, and for a printer that writes files by
// nature.
bool TPrinter::PrintsToFile()
{
    return !FOutputFile.isEmpty() || FilePrinter();
}

bool TPrinter::FilePrinter()
{
    PrinterIndex();
    return FDevice->WritesFile(CurrentDevice());
}

// Starts the job with the present mode. FPrinting is set only once the job exists, so a refused
// start leaves the printer idle and ready for another try.
void TPrinter::BeginDoc()
{
    ReadMetrics();
    CheckPrinting(false);
    SetState(psHandleDC);
    FJob = FDevice->StartJob(CurrentDevice(), FDevMode ? *FDevMode : TDeviceMode(), FTitle, FOutputFile);
    if (!FJob)
        throw EPrinter(InvalidPrinter);
    FPrinting = true;
    FAborted = false;
    // Forms and text paths are kept per job; a form number from an earlier one would mean nothing
    // here.
    FJobForms.clear();
    FTextPaths = std::make_unique<TGdiTextPathCache>();
    FPageNumber = 1;
    FPageIsEmpty = true;
    FWantNewPage = false;
    SetPageMapping();
    FRect.Right = PageWidth() - FMarginRight;
    FRect.Bottom = PageHeight() - FMarginBottom;
}

void TPrinter::SetPageMapping()
{
    if (FScaling == cscDot) {
        FWindowExtX = FWindowExtY = FViewportExtX = FViewportExtY = 100;
        return;
    }
    // Ten times the units and dots of an inch: for hundredths of a millimetre at 600 dpi the
    // window is 25400 and the viewport 6000. Each axis is fitted by itself, as its resolution may
    // differ.
    FWindowExtX = FWindowExtY = FScale * 10;
    FViewportExtX = FLogPixelsX * 10;
    FViewportExtY = FLogPixelsY * 10;
    FitExtents(FWindowExtX, FViewportExtX);
    FitExtents(FWindowExtY, FViewportExtY);
}

// With Allways the page is turned now, otherwise only noted until Changing sees the next drawing.
// A request after the last drawing thus adds no blank page.
void TPrinter::NewPage(bool Allways)
{
    CheckPrinting(true);
    // A page already requested has been counted; repeated requests without drawing between them
    // make a single page.
    if (!FWantNewPage) {
        ++FPageNumber;
        FPageIsEmpty = true;
    }
    if (Allways) {
        FWantNewPage = false;
        if (!FJob->NewPage())
            throw EPrinter(InvalidPrinter);
        SetPageMapping();
    } else {
        FWantNewPage = true;
    }
}

// Has to come before anything is drawn on the page: it starts a page still waiting and marks the
// current one as used.
void TPrinter::Changing()
{
    CheckPrinting(true);
    if (FWantNewPage)
        NewPage(true);
    FPageIsEmpty = false;
}

// Clears the state of the job before ending it, so that a failed end still leaves the printer
// usable. The error is thrown last, after the duplex choice has been restored.
void TPrinter::EndDoc()
{
    CheckPrinting(true);
    std::unique_ptr<IPrintJob> job = std::move(FJob);
    // Kept clips and forms belong to the job.
    FClipRgns.clear();
    FJobForms.clear();
    FTextPaths.reset();
    const bool aborted = FAborted;
    FPrinting = false;
    FAborted = false;
    FPageNumber = 0;
    FWantNewPage = false;
    // An aborted job counts as ended without a call of End.
    const bool ended = aborted || !job || job->End();
    RestoreChosenDuplex();
    if (!ended)
        throw EPrinter(InvalidPrinter);
}

void TPrinter::Abort()
{
    CheckPrinting(true);
    if (FJob)
        FJob->Abort();
    FAborted = true;
    // FAborted tells EndDoc to clean up without finishing the job.
    EndDoc();
}

std::unique_ptr<TMyGraphics> TPrinter::CreateGraphics(bool DoClear)
{
    Changing();
    return GraphicsOn(FJob->Painter(), DoClear);
}

// Gives a surface for recording a form, or null when the job keeps none. Changing isn't called,
// since recording puts nothing on the page; PlaceForm does that. The surface must be released
// before EndForm.
std::unique_ptr<TMyGraphics> TPrinter::BeginForm()
{
    CheckPrinting(true);
    QPainter *painter = FJob->BeginForm();
    return painter ? GraphicsOn(*painter, false) : nullptr;
}

int32_t TPrinter::EndForm()
{
    CheckPrinting(true);
    return FJob->EndForm();
}

void TPrinter::PlaceForm(int32_t Form, const QPointF &Offset, const QRectF &Clip)
{
    Changing();
    FJob->PlaceForm(Form, Offset, Clip);
}

std::unique_ptr<TMyGraphics> TPrinter::GraphicsOn(QPainter &painter, bool DoClear) const
{
    // TMyGraphics has a separate constructor for paged devices; other devices take the general
    // one. Both draw with the job's painter instead of opening their own.
    auto *paged = dynamic_cast<QPagedPaintDevice *>(painter.device());
    std::unique_ptr<TMyGraphics> graphics =
        paged ? std::make_unique<TMyGraphics>(paged, DoClear, &painter)
              : std::make_unique<TMyGraphics>(painter.device(), DoClear, true, &painter);
    if (FScaling != cscDot) {
        // One world unit is one unit of the current scaling.
        const float factor = 25.4f / static_cast<float>(FScale);
        // For tenths of a millimetre the factor is 25.4 / 254 = 0.1, so 100 units are 10 mm on
        // paper.
        graphics->SetPageUnit(UnitMillimeter);
        graphics->SetPageScale(factor);
        graphics->SetFaktor(factor);
    }
    return graphics;
}

// Sets the transform anew on each call, because other drawing shares the job's painter and may
// have changed it. With extents of 25400 and 6000, 2540 units cover 600 dots, one inch.
QPainter &TPrinter::MappedPainter()
{
    Changing();
    QPainter &painter = FJob->Painter();
    painter.resetTransform();
    painter.setTransform(QTransform::fromScale(static_cast<double>(FViewportExtX) / FWindowExtX,
                                               static_cast<double>(FViewportExtY) / FWindowExtY));
    return painter;
}

TPrinterCanvas &TPrinter::Canvas()
{
    // The canvas refers back to this printer and is kept for later calls.
    if (!FCanvas)
        FCanvas = std::make_unique<TPrinterCanvas>(*this);
    return *FCanvas;
}

// Read on first use and kept until SetPrinter drops the list; the reference is valid only that
// long.
const QStringList &TPrinter::Fonts()
{
    // The print server prints what the desktop's font configuration offers.
    if (!FFonts)
        FFonts = QFontDatabase::families();
    return *FFonts;
}

void TPrinter::ChangeFont(const QString &FontName, int32_t FontSize)
{
    CheckPrinting(true);
    TPrinterCanvas &canvas = Canvas();
    canvas.Font().setFamily(FontName);
    // The sign is dropped, so a negative size counts like a positive one.
    canvas.SetFontSize(std::abs(FontSize));
}

int32_t TPrinter::GetFontHeight()
{
    CheckPrinting(true);
    return std::abs(Canvas().FontHeight());
}

void TPrinter::UpdateFont()
{
    Canvas().UpdateFont();
}

// Replaces the clip and remembers the former one for RestoreClipRect; calls may nest, but an inner
// rectangle is not cut to the outer. The painter is fetched first, as that may begin a waiting
// page.
void TPrinter::SelectClipRect(const TPrinterRect &Rect)
{
    QPainter &painter = MappedPainter();
    TSavedClip saved;
    saved.Clipping = painter.hasClipping();
    // Kept in device coordinates, so that the saved area stays in place even if the transform
    // differs when it is restored.
    if (saved.Clipping)
        saved.Path = painter.transform().map(painter.clipPath());
    FClipRgns.push_back(saved);
    painter.setClipRect(QRectF(QPointF(Rect.Left, Rect.Top), QPointF(Rect.Right, Rect.Bottom)));
}

// Takes back the latest SelectClipRect; without one it does nothing. The saved path returns
// through the inverse transform, as the painter expects it in its current units.
void TPrinter::RestoreClipRect()
{
    if (FClipRgns.empty())
        return;
    const TSavedClip saved = FClipRgns.back();
    FClipRgns.pop_back();
    QPainter &painter = MappedPainter();
    if (saved.Clipping)
        painter.setClipPath(painter.transform().inverted().map(saved.Path));
    else
        painter.setClipping(false);
}

TPixelFormat TPrinter::PixelFormat() const
{
    switch (FBitsPerPixel) {
    case 1:
        return pf1bit;
    case 4:
        return pf4bit;
    case 8:
        return pf8bit;
    case 16:
        return pf16bit;
    case 24:
        return pf24bit;
    default:
        return pfDevice;
    }
}

// Brings the font up to date on every use, since scaling or resolution may have changed since the
// size was set.
QPainter &TPrinterCanvas::Painter()
{
    QPainter &painter = FPrinter.MappedPainter();
    UpdateFont();
    painter.setFont(FFont);
    return painter;
}

void TPrinterCanvas::SetFontSize(double Value)
{
    FFontSize = Value;
    UpdateFont();
}

// Converts points, 72 to the inch, into units of the scaling: 12 points are 42 tenths of a
// millimetre, or 100 dots at 600 dpi. At least 1, because Qt doesn't accept a pixel size of zero.
int32_t TPrinterCanvas::FontHeight() const
{
    const double unitsPerInch = FPrinter.FScaling == cscDot ? FPrinter.FLogPixelsY : FPrinter.FScale;
    return std::max(1, RoundTo(FFontSize * unitsPerInch / 72.0));
}

void TPrinterCanvas::UpdateFont()
{
    FFont.setPixelSize(FontHeight());
}

// Creates the shared printer on first use. If its constructor throws, the instance stays empty and
// the next call tries again.
TPrinter &ThePrinter()
{
    std::unique_ptr<TPrinter> &instance = PrinterInstance();
    if (!instance) {
        // The asker is looked up when a job starts: the window that asks may come later.
        instance = std::make_unique<TPrinter>(CreateSystemPrintDevice(
            CreateCupsPrintDevice(), CreatePdfPrintDevice([](const QString &Title) -> std::optional<QString> {
                if (const TAskPdfFile &ask = PdfFileAsker())
                    return ask(Title);
                return std::nullopt;
            })));
        SetPrinterFigures(instance.get());
    }
    return *instance;
}

// Takes over the given printer and destroys the former one, whose figures are withdrawn beforehand
// so that nothing refers to it. After a null pointer the next ThePrinter call builds a new one.
void SetThePrinter(std::unique_ptr<TPrinter> Printer)
{
    std::unique_ptr<TPrinter> &instance = PrinterInstance();
    if (ThePrinterFigures() == instance.get())
        SetPrinterFigures(nullptr);
    instance = std::move(Printer);
    if (instance)
        SetPrinterFigures(instance.get());
}

void SetPdfFileAsker(TAskPdfFile Ask)
{
    PdfFileAsker() = std::move(Ask);
}

bool PrinterAvailable()
{
    TPrinter &printer = ThePrinter();
    // Chooses the default printer if needed, so the mode asked for below belongs to a real choice.
    // With an empty list this throws instead of returning false.
    printer.PrinterIndex();
    return printer.DevMode().has_value();
}

// Takes the first printer that has a mode and no "fax" in its name, in any case of letters. Each
// candidate is truly selected to get its mode, so on false the last one tried remains current.
bool SelectNonFaxPrinter()
{
    TPrinter &printer = ThePrinter();
    const int32_t count = static_cast<int32_t>(printer.Printers().size());
    for (int32_t i = 0; i < count; ++i) {
        printer.SetPrinterIndex(i);
        if (printer.DevMode() && !printer.PrinterName().toLower().contains(QStringLiteral("fax")))
            return true;
    }
    return false;
}
