#include "TwainStuff.h"

#include <QByteArray>

#include <cstdlib>
#include <thread>

namespace {
TTwain32 *&TwainInstance()
{
    static TTwain32 *instance = nullptr;
    return instance;
}

// Joins the worker; when the wait ends with an exception, a scan still running is cancelled.
struct TSaneWorker
{
    TSaneScan &Scan;
    std::thread Thread;
    explicit TSaneWorker(TSaneScan &S) : Scan(S), Thread([&S] { S.Run(); }) {}
    void Join() { Thread.join(); }
    ~TSaneWorker()
    {
        if (!Thread.joinable())
            return;
        if (!Scan.Finished())
            Scan.Cancel();
        Thread.join();
    }
    TSaneWorker(const TSaneWorker &) = delete;
    TSaneWorker &operator=(const TSaneWorker &) = delete;
};
} // namespace

TTwain32 *Twain32()
{
    return TwainInstance();
}

void SetTwain32(TTwain32 *Twain)
{
    TwainInstance() = Twain;
}

TTwain32::TTwain32(const QString &ProgName, const QString &LibraryName)
    : FProgName(ProgName), FLibrary(std::make_unique<TSaneLibrary>(LibraryName))
{
    if (!FLibrary->Loaded())
        FLibrary.reset();
    else if (const char *preset = std::getenv("SANE_DEFAULT_DEVICE"); preset && *preset)
        FDSID = QString::fromLocal8Bit(preset);
}

TTwain32::~TTwain32() = default;

void TTwain32::ReadDevices()
{
    if (FListRead)
        return;
    FListRead = true;
    if (!Exists() || !FLibrary->Init())
        return;
    const SANE_Device **devices = nullptr;
    if (FLibrary->Api().GetDevices(&devices, SANE_FALSE) != SANE_STATUS_GOOD || !devices)
        return;
    for (const SANE_Device **d = devices; *d; ++d) {
        const QString name = QString::fromLocal8Bit((*d)->name ? (*d)->name : "");
        if (name.isEmpty() || FScannerNames.contains(name))
            continue;
        const QString vendor = QString::fromLocal8Bit((*d)->vendor ? (*d)->vendor : "");
        const QString model = QString::fromLocal8Bit((*d)->model ? (*d)->model : "");
        FScannerNames << name;
        FScanners << (vendor + u' ' + model).trimmed();
    }
    // Two devices of one model would look alike in the menu: their names tell them apart.
    for (qsizetype i = 0; i < FScanners.size(); ++i)
        if (FScanners.count(FScanners[i]) > 1 || FScanners[i].isEmpty()) {
            const QString caption = FScanners[i];
            for (qsizetype k = 0; k < FScanners.size(); ++k)
                if (FScanners[k] == caption)
                    FScanners[k] = (caption + QStringLiteral(" (") + FScannerNames[k] + u')').trimmed();
        }
    if (FDSID.isEmpty() && !FScannerNames.isEmpty())
        FDSID = FScannerNames.first();
}

const QStringList &TTwain32::Scanners()
{
    ReadDevices();
    return FScanners;
}

const QStringList &TTwain32::ScannerNames()
{
    ReadDevices();
    return FScannerNames;
}

int32_t TTwain32::FindCurrent()
{
    ReadDevices();
    return int32_t(FScannerNames.indexOf(FDSID));
}

int32_t TTwain32::ScannerIndex()
{
    if (!Exists())
        return -1;
    if (FScannerIndex < 0)
        FScannerIndex = FindCurrent();
    return FScannerIndex;
}

void TTwain32::SetScannerIndex(int32_t Value)
{
    if (!Exists() || Value == ScannerIndex())
        return;
    if (Value < -1 || Value >= FScannerNames.size())
        Value = -1;
    if (Value == -1) {
        FScannerIndex = FindCurrent();
        return;
    }
    FScannerIndex = Value;
    FDSID = FScannerNames[Value];
}

bool TTwain32::SelectDeviceDialog()
{
    if (!Exists())
        return false;
    ReadDevices();
    if (FScannerNames.isEmpty())
        return false;
    int32_t index = std::max(FindCurrent(), 0);
    if (!FUi.ChooseDevice || !FUi.ChooseDevice(FScanners, index))
        return true; // cancelled: the source stays
    if (index < 0 || index >= FScannerNames.size())
        return false;
    FDSID = FScannerNames[index];
    FScannerIndex = -1;
    return true;
}

bool TTwain32::Import(QImage &Bitmap)
{
    FBmpLoaded = false;
    if (!Exists() || !FLibrary->Init())
        return false;
    ReadDevices();
    if (FDSID.isEmpty())
        return false;
    SANE_Status status = SANE_STATUS_GOOD;
    std::unique_ptr<TSaneDevice> device = TSaneDevice::Open(*FLibrary, FDSID, status);
    if (!device)
        throw ETwainError(QStringLiteral("DSM Fehler in sane_open:\r%1").arg(FLibrary->StatusText(status)));
    const int32_t index = FindCurrent();
    const QString caption = index >= 0 ? FScanners[index] : FDSID;
    if (FUi.EditOptions && !FUi.EditOptions(*device, caption)) {
        device.reset();
        if (OnTransferAbort)
            OnTransferAbort();
        return false;
    }
    TSaneScan scan(*device);
    {
        TSaneWorker worker(scan);
        if (FUi.WaitForScan)
            FUi.WaitForScan(scan);
        worker.Join();
    }
    device.reset();
    if (!scan.Error().isEmpty())
        throw ETwainError(scan.Error());
    if (!scan.Cancelled() && !scan.Image().isNull()) {
        Bitmap = scan.Image();
        FBmpLoaded = true;
    }
    if (OnTransferReady)
        OnTransferReady();
    return FBmpLoaded;
}
