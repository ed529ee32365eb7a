/*
 * Joins two print devices so that callers see a single one. PrinterNames merges both lists and
 * remembers each separately; the calls about a particular printer then go through Of, which picks
 * the device by that printer's name. The server has precedence: it gets shared names and names
 * found in neither list. Both devices are owned here and live as long as the joined one.
 */
#include "SystemPrintDevice.h"

namespace {

class TSystemPrintDevice : public IPrintDevice
{
public:
    TSystemPrintDevice(std::unique_ptr<IPrintDevice> Server, std::unique_ptr<IPrintDevice> Files)
        : FServer(std::move(Server)), FFiles(std::move(Files))
    {
    }

    // Asks both devices afresh on each call, so a later call also renews the names that Of routes
    // by.
    QStringList PrinterNames() override
    {
        FServerNames = FServer->PrinterNames();
        FFileNames = FFiles->PrinterNames();
        FListed = true;
        QStringList names = FServerNames;
        // A queue of the same name stays the server's.
        for (const QString &name : FFileNames)
            if (!names.contains(name))
                names.append(name);
        return names;
    }
    // The file device isn't asked, so a silent server shows even though the merged list still has
    // entries.
    bool ServerAnswered() override { return FServer->ServerAnswered(); }
    // Only the server has a say: without its default the printer object takes its first queue.
    QString DefaultPrinterName() override { return FServer->DefaultPrinterName(); }
    std::optional<TDeviceMode> DefaultMode(const QString &Device) override { return Of(Device).DefaultMode(Device); }
    void ApplyMode(const QString &Device, TDeviceMode &Mode) override { Of(Device).ApplyMode(Device, Mode); }
    int32_t LandscapeRotation(const QString &Device) override { return Of(Device).LandscapeRotation(Device); }
    std::vector<TDevicePaper> Papers(const QString &Device) override { return Of(Device).Papers(Device); }
    std::vector<TDeviceItem> Bins(const QString &Device) override { return Of(Device).Bins(Device); }
    std::vector<TDeviceItem> MediaTypes(const QString &Device) override { return Of(Device).MediaTypes(Device); }
    std::vector<int32_t> Resolutions(const QString &Device) override
    {
        return Of(Device).Resolutions(Device);
    }
    std::vector<int16_t> Qualities(const QString &Device) override { return Of(Device).Qualities(Device); }
    std::optional<TDeviceCaps> Caps(const QString &Device, const TDeviceMode &Mode) override
    {
        return Of(Device).Caps(Device, Mode);
    }
    std::unique_ptr<IPrintJob> StartJob(const QString &Device, const TDeviceMode &Mode, const QString &Title,
                                        const QString &OutputFile) override
    {
        return Of(Device).StartJob(Device, Mode, Title, OutputFile);
    }
    bool WritesFile(const QString &Device) override { return Of(Device).WritesFile(Device); }

private:
    // Lists the printers first if nobody has, because with empty name lists even a file printer
    // would be sent to the server. Given server queues A and B and file printers B and C, only C
    // goes to FFiles; A, B and an unknown D go to FServer.
    IPrintDevice &Of(const QString &Device)
    {
        if (!FListed)
            PrinterNames();
        return FFileNames.contains(Device) && !FServerNames.contains(Device) ? *FFiles : *FServer;
    }

    std::unique_ptr<IPrintDevice> FServer;
    std::unique_ptr<IPrintDevice> FFiles;
    QStringList FServerNames;
    QStringList FFileNames;
    bool FListed = false;
};

} // namespace

std::unique_ptr<IPrintDevice> CreateSystemPrintDevice(std::unique_ptr<IPrintDevice> Server,
                                                      std::unique_ptr<IPrintDevice> Files)
{
    return std::make_unique<TSystemPrintDevice>(std::move(Server), std::move(Files));
}
