#pragma once

// What the printer object asks of the platform's printing: the installed printers, what each
// driver offers, the settings of the next job as the driver accepts them, metrics under those
// settings, and jobs to draw on. Production answers come from the print server; tests answer
// like a driver would.

#include "Exceptions.h"

#include <QPainter>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Which settings of a device mode are in use.
enum : uint32_t {
    DM_ORIENTATION = 0x00000001,
    DM_PAPERSIZE = 0x00000002,
    DM_PAPERLENGTH = 0x00000004,
    DM_PAPERWIDTH = 0x00000008,
    DM_SCALE = 0x00000010,
    DM_COPIES = 0x00000100,
    DM_DEFAULTSOURCE = 0x00000200,
    DM_PRINTQUALITY = 0x00000400,
    DM_COLOR = 0x00000800,
    DM_DUPLEX = 0x00001000,
    DM_COLLATE = 0x00008000,
    DM_MEDIATYPE = 0x02000000,
};

constexpr int16_t DMPAPER_A3 = 8;
constexpr int16_t DMPAPER_A4 = 9;
constexpr int16_t DMPAPER_A5 = 11;
constexpr int16_t DMPAPER_A2 = 66;
constexpr int16_t DMPAPER_USER = 256;
constexpr int16_t DMDUP_SIMPLEX = 1;
constexpr int16_t DMDUP_VERTICAL = 2;
constexpr int16_t DMDUP_HORIZONTAL = 3;
// Named print qualities (negative, beside resolutions in dots per inch).
constexpr int16_t DMRES_DRAFT = -1;
constexpr int16_t DMRES_LOW = -2;
constexpr int16_t DMRES_MEDIUM = -3;
constexpr int16_t DMRES_HIGH = -4;
constexpr int16_t DMCOLOR_MONOCHROME = 1;
constexpr int16_t DMCOLOR_COLOR = 2;
// Technology of a device that prints raster pictures.
constexpr int32_t DT_RASPRINTER = 2;

// The settings of the next job. Lengths in tenths of a millimetre.
struct TDeviceMode
{
    uint32_t dmFields = DM_ORIENTATION | DM_PAPERSIZE | DM_COPIES;
    int16_t dmOrientation = 1;
    int16_t dmPaperSize = DMPAPER_A4;
    int16_t dmPaperLength = 0;
    int16_t dmPaperWidth = 0;
    int16_t dmScale = 100;
    int16_t dmCopies = 1;
    int16_t dmDefaultSource = 0;
    // Positive: the resolution in dots per inch; negative: a named quality (DMRES_...) at the
    // driver's resolution; 0: the driver's own.
    int16_t dmPrintQuality = 0;
    int16_t dmColor = 0;
    int16_t dmDuplex = DMDUP_SIMPLEX;
    int16_t dmCollate = 0;
    uint32_t dmMediaType = 0;
    // The named quality that goes with a chosen resolution (DMRES_..., 0 the driver's own), as a
    // driver keeps it in its own part of the device mode.
    int16_t dmDriverQuality = 0;
    bool operator==(const TDeviceMode &) const = default;
};

// One paper, tray or media type a driver offers. Lengths in tenths of a millimetre.
struct TDevicePaper
{
    int16_t Code = 0;
    QString Name;
    int32_t Width = 0;
    int32_t Length = 0;
};

struct TDeviceItem
{
    int32_t Code = 0;
    QString Name;
};

// The metrics a driver reports under a device mode: resolution in dots per inch, sizes in
// device pixels unless named otherwise.
struct TDeviceCaps
{
    int32_t Technology = DT_RASPRINTER;
    int32_t LogPixelsX = 300;
    int32_t LogPixelsY = 300;
    int32_t BitsPerPixel = 24;
    int32_t NumColors = -1;
    int32_t PhysWidth = 0;
    int32_t PhysHeight = 0;
    int32_t HorzSize = 0; // millimetres
    int32_t VertSize = 0; // millimetres
    int32_t HorzRes = 0;
    int32_t VertRes = 0;
    int32_t PhysOffsetX = 0;
    int32_t PhysOffsetY = 0;
};

// The user declined to start a job (chose no file to print into): nothing was printed and nothing
// is wrong, so callers end quietly.
class EPrintCancelled : public Exception
{
public:
    using Exception::Exception;
};

// A running job. Its painter draws on the current page with (0, 0) at the paper's corner, in
// device pixels.
class IPrintJob
{
public:
    virtual ~IPrintJob() = default;
    virtual QPainter &Painter() = 0;
    virtual bool NewPage() = 0;
    // Ends the job; false when the document could not be finished.
    virtual bool End() = 0;
    virtual void Abort() = 0;

    // Forms: a drawing the job keeps once and shows at several places of its pages, beneath what
    // a page draws itself. BeginForm gives a painter like Painter()'s on a page of the form's own;
    // none when the job keeps no forms (the caller then draws in full). EndForm finishes the
    // drawing and names the form; -1 when it could not be kept.
    virtual QPainter *BeginForm() { return nullptr; }
    virtual int32_t EndForm() { return -1; }
    // Shows Form on the current page moved by Offset and cut to Clip, both in device pixels.
    virtual void PlaceForm(int32_t Form, const QPointF &Offset, const QRectF &Clip)
    {
        (void)Form;
        (void)Offset;
        (void)Clip;
    }
};

class IPrintDevice
{
public:
    virtual ~IPrintDevice() = default;

    virtual QStringList PrinterNames() = 0;
    // False when the last PrinterNames could not reach the print server: its queues are missing.
    virtual bool ServerAnswered() { return true; }
    // Empty when no printer is the default.
    virtual QString DefaultPrinterName() = 0;
    // The driver's own settings; none when the printer has no device mode.
    virtual std::optional<TDeviceMode> DefaultMode(const QString &Device) = 0;
    // The driver changes Mode to what it accepts.
    virtual void ApplyMode(const QString &Device, TDeviceMode &Mode) = 0;
    // Degrees by which the driver turns portrait to make landscape: 90 or 270.
    virtual int32_t LandscapeRotation(const QString &Device) = 0;
    virtual std::vector<TDevicePaper> Papers(const QString &Device) = 0;
    virtual std::vector<TDeviceItem> Bins(const QString &Device) = 0;
    virtual std::vector<TDeviceItem> MediaTypes(const QString &Device) = 0;
    // The resolutions (dots per inch) and named qualities (DMRES_...) the printer offers; none
    // when it names none.
    virtual std::vector<int32_t> Resolutions(const QString &Device)
    {
        (void)Device;
        return {};
    }
    virtual std::vector<int16_t> Qualities(const QString &Device)
    {
        (void)Device;
        return {};
    }
    // None when the printer cannot be reached.
    virtual std::optional<TDeviceCaps> Caps(const QString &Device, const TDeviceMode &Mode) = 0;
    // None when the job cannot start. With an OutputFile the job is written into that PDF file
    // instead of going to the printer. Raises EPrintCancelled when the user declines.
    virtual std::unique_ptr<IPrintJob> StartJob(const QString &Device, const TDeviceMode &Mode,
                                                const QString &Title, const QString &OutputFile) = 0;
    // The printer is a file: its jobs end up on the disk, not on paper.
    virtual bool WritesFile(const QString &Device)
    {
        (void)Device;
        return false;
    }
};
