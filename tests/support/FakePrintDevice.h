#pragma once

// Printers that answer as a driver would: settings it refuses are changed back, metrics follow
// the paper, orientation and resolution, and jobs paint into a picture whose pages are counted.

#include "PrintDevice.h"

#include <QImage>

#include <map>
#include <memory>
#include <vector>

struct FakeDriver
{
    std::optional<TDeviceMode> Mode = TDeviceMode();
    bool Reachable = true;
    // The driver fails to make a landscape page.
    bool LandscapeFails = false;
    int32_t Dpi = 600;
    int32_t Rotation = 90;
    // Duplex directions the driver keeps.
    bool Vertical = false;
    bool Horizontal = false;
    std::vector<TDevicePaper> Papers = {{DMPAPER_A4, QStringLiteral("A4"), 2100, 2970},
                                        {DMPAPER_A5, QStringLiteral("A5"), 1480, 2100},
                                        {DMPAPER_A3, QStringLiteral("A3"), 2970, 4200}};
    std::vector<TDeviceItem> Bins = {{257, QStringLiteral("main")}};
    std::vector<TDeviceItem> Media = {{257, QStringLiteral("stationery")}};
    // Unprintable edges of the portrait page in device pixels.
    int32_t Left = 100;
    int32_t Top = 50;
    int32_t Right = 150;
    int32_t Bottom = 200;
};

class FakeJob : public IPrintJob
{
public:
    FakeJob(QImage *Image, int32_t *Pages) : FImage(Image), FPages(Pages)
    {
        *Pages = 1;
        FPainter.begin(FImage);
    }
    ~FakeJob() override
    {
        if (FPainter.isActive())
            FPainter.end();
    }
    QPainter &Painter() override { return FPainter; }
    bool NewPage() override
    {
        ++*FPages;
        return true;
    }
    bool End() override { return FPainter.end(); }
    void Abort() override { FPainter.end(); }

private:
    QImage *FImage;
    int32_t *FPages;
    QPainter FPainter;
};

class FakePrintDevice : public IPrintDevice
{
public:
    std::map<QString, FakeDriver> Drivers;
    QStringList Order;
    QString Default;
    // What the last job was started with, and its pages.
    QString JobTitle;
    TDeviceMode JobMode;
    QString JobOutputFile;
    int32_t JobPages = 0;
    // The pages are painted here, at the resolution a test chooses (small pictures).
    QImage Page;
    int32_t ApplyCount = 0;

    FakeDriver &Add(const QString &Name, FakeDriver Driver = {})
    {
        Order.append(Name);
        return Drivers[Name] = std::move(Driver);
    }

    // False: the print server is gone, and a listing lacks its queues.
    bool Answers = true;
    QStringList PrinterNames() override
    {
        FAnswered = Answers;
        return Order;
    }
    bool ServerAnswered() override { return FAnswered; }
    QString DefaultPrinterName() override { return Default; }
    std::optional<TDeviceMode> DefaultMode(const QString &Device) override { return Drivers[Device].Mode; }
    void ApplyMode(const QString &Device, TDeviceMode &Mode) override
    {
        ++ApplyCount;
        const FakeDriver &s = Drivers[Device];
        if ((Mode.dmDuplex == DMDUP_VERTICAL && !s.Vertical) ||
            (Mode.dmDuplex == DMDUP_HORIZONTAL && !s.Horizontal))
            Mode.dmDuplex = DMDUP_SIMPLEX;
    }
    int32_t LandscapeRotation(const QString &Device) override { return Drivers[Device].Rotation; }
    std::vector<TDevicePaper> Papers(const QString &Device) override { return Drivers[Device].Papers; }
    std::vector<TDeviceItem> Bins(const QString &Device) override { return Drivers[Device].Bins; }
    std::vector<TDeviceItem> MediaTypes(const QString &Device) override { return Drivers[Device].Media; }
    std::optional<TDeviceCaps> Caps(const QString &Device, const TDeviceMode &Mode) override
    {
        const FakeDriver &s = Drivers[Device];
        if (!s.Reachable || (s.LandscapeFails && Mode.dmOrientation == 2))
            return std::nullopt;
        int32_t w = 2100, h = 2970;
        if (Mode.dmPaperSize == DMPAPER_USER) {
            w = Mode.dmPaperWidth;
            h = Mode.dmPaperLength;
        } else {
            for (const TDevicePaper &p : s.Papers)
                if (p.Code == Mode.dmPaperSize) {
                    w = p.Width;
                    h = p.Length;
                }
        }
        const int32_t dpi = s.Dpi > 0 ? s.Dpi : 300;
        TDeviceCaps c;
        c.LogPixelsX = c.LogPixelsY = s.Dpi;
        int32_t l = s.Left, t = s.Top, r = s.Right, b = s.Bottom;
        c.PhysWidth = static_cast<int32_t>(static_cast<int64_t>(w) * dpi / 254);
        c.PhysHeight = static_cast<int32_t>(static_cast<int64_t>(h) * dpi / 254);
        if (Mode.dmOrientation == 2) {
            std::swap(c.PhysWidth, c.PhysHeight);
            // The driver's y offset is the top edge of the turned page whatever its rotation.
            const int32_t ol = l, ot = t, orr = r, ob = b;
            l = ot;
            t = orr;
            r = ob;
            b = ol;
        }
        c.PhysOffsetX = l;
        c.PhysOffsetY = t;
        c.HorzRes = c.PhysWidth - l - r;
        c.VertRes = c.PhysHeight - t - b;
        c.HorzSize = c.HorzRes * 254 / dpi / 10;
        c.VertSize = c.VertRes * 254 / dpi / 10;
        return c;
    }
    std::unique_ptr<IPrintJob> StartJob(const QString &, const TDeviceMode &Mode, const QString &Title,
                                        const QString &OutputFile) override
    {
        JobTitle = Title;
        JobMode = Mode;
        JobOutputFile = OutputFile;
        if (Page.isNull()) {
            Page = QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
            Page.fill(Qt::white);
        }
        return std::make_unique<FakeJob>(&Page, &JobPages);
    }

private:
    bool FAnswered = true;
};
