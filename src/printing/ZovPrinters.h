#pragma once

// The program's printer object: the installed printers, the current printer's settings, papers,
// trays and media types, its page metrics in a chosen unit, and print jobs. Main thread only.

#include "FontStuff.h"
#include "PdfPrintDevice.h"
#include "PrintDevice.h"
#include "PrinterFigures.h"
#include "SortList.h"

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class TGdiTextPathCache;
class TMyGraphics;
class TPrinter;

enum TPrinterState : uint8_t { psNoHandle, psHandleIC, psHandleDC };
enum TPrinterCapability : uint8_t { pcCopies, pcOrientation, pcCollation };
enum TPrinterDuplex : uint8_t { pdNoDuplex, pdCanDuplex, pdDuplexVertical, pdDuplexHorizontal };
enum TPrintAlignment : uint8_t { paLeft, paCenter, paRight };
enum TPixelFormat : uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

// The drawing canvas of the printer object's running job: a painter in the printer's current
// unit with (0, 0) at the paper's corner, and a font.
class TPrinterCanvas
{
public:
    explicit TPrinterCanvas(TPrinter &APrinter) : FPrinter(APrinter) {}
    TPrinter &Printer() const { return FPrinter; }
    // For every drawing: requires a running job and makes a pending page change first; the
    // page then counts as drawn on, and the painter holds the current unit and the font.
    QPainter &Painter();
    QFont &Font() { return FFont; }
    // Point size of the font.
    double FontSize() const { return FFontSize; }
    void SetFontSize(double Value);
    // The font's height in the current unit: points at the printer's resolution, so that a
    // point stays a point on paper.
    int32_t FontHeight() const;
    void UpdateFont();

private:
    TPrinter &FPrinter;
    QFont FFont;
    double FFontSize = 10;
};

class TPrinterCapabilities
{
public:
    constexpr bool Contains(TPrinterCapability c) const { return (FBits & (1u << c)) != 0; }
    constexpr void Include(TPrinterCapability c) { FBits |= static_cast<uint8_t>(1u << c); }
    constexpr bool operator==(const TPrinterCapabilities &) const = default;

private:
    uint8_t FBits = 0;
};

// One paper the current printer's driver offers; lengths in tenths of a millimetre.
struct TPaperSize
{
    int16_t psPaperSize = 0;
    QString psPaperName;
    int32_t psPaperLength = 0;
    int32_t psPaperWidth = 0;
    TSheetSize psSheetSize = ssUnknown;
};
using PPaperSize = TPaperSize *;

// One entry of the printer list; driver and port may be empty.
struct TPrinterDevice
{
    QString Driver;
    QString Device;
    QString Port;
    // Same device, and the same port unless the entry has none; the driver is not compared.
    bool IsEqual(const QString &ADevice, const QString &APort) const;
};

// The first sheet size, A5 on, within 2 tenths of a millimetre of Width and Height.
TSheetSize SheetSizeOf(int32_t Width, int32_t Height);
// "Hochformat", "Querformat".
QString OrientationName(TPrinterOrientation Orientation);
// Units per inch of a scaling: 1 (device pixels), 1000, 254, 2540.
int32_t ScaleOf(TCanvasScaling Scaling);

class TPrinter : public IPrinterFigures
{
public:
    // Selects the default printer and reads what it offers; raises EPrinter without one.
    explicit TPrinter(std::unique_ptr<IPrintDevice> Device);
    ~TPrinter() override;
    TPrinter(const TPrinter &) = delete;
    TPrinter &operator=(const TPrinter &) = delete;

    // The printer list.
    const QStringList &Printers();
    // A list made while the print server could not be reached lacks its queues: it is made again,
    // the current printer staying current. A complete list is kept.
    void ListPrintersAgainWithoutServer();
    const std::vector<TPrinterDevice> &PrinterDevices();
    int32_t PrinterIndex();
    // -1 selects the default printer: the platform's, else the first of the list.
    void SetPrinterIndex(int32_t Value);
    QString PrinterName();
    void SetPrinterName(const QString &Name);
    bool PrinterFound(const QString &Name);
    // Settings of the current entry; none when it has no device mode.
    void GetPrinter(QString &ADevice, QString &ADriver, QString &APort,
                    std::optional<TDeviceMode> &ADeviceMode);
    // Makes the device current, with the given settings or (none) the driver's own.
    void SetPrinter(const QString &ADevice, const QString &ADriver, const QString &APort,
                    const std::optional<TDeviceMode> &ADeviceMode);

    // Settings of the next job.
    TPrinterOrientation Orientation() const;
    void SetOrientation(TPrinterOrientation Value);
    int32_t Copies() const;
    void SetCopies(int32_t Value);
    int16_t PaperSize() const;
    void SetPaperSize(int16_t Value);
    TSheetSize SheetSize() const;
    void SetSheetSize(TSheetSize Value);
    QString SheetSizeName() const;
    void ChangePaperSize(int32_t Width, int32_t Height);
    void ChangePaperSize(const TPaperSize &Paper);
    int16_t PaperSource() const;
    void SetPaperSource(int16_t Value);
    uint32_t MediaType() const;
    void SetMediaType(uint32_t Value);
    TPrinterDuplex Duplex() const;
    bool CanDuplex();
    const std::optional<TDeviceMode> &DevMode() const { return FDevMode; }
    // Takes settings made elsewhere (the set-up dialog) and applies them.
    void SetDevMode(const TDeviceMode &Value);
    TPrinterCapabilities Capabilities() const { return FCapabilities; }

    // What the current printer offers.
    const std::vector<TPaperSize> &PaperSizes() const { return FPaperSizes; }
    const std::vector<TDeviceItem> &BinNames() const { return FBinNames; }
    const std::vector<TDeviceItem> &MediaTypes() const { return FMediaTypes; }
    // What the printer named Device offers: resolutions in dots per inch and named qualities
    // (DMRES_...); empty when it names none.
    std::vector<int32_t> Resolutions(const QString &Device) const { return FDevice->Resolutions(Device); }
    std::vector<int16_t> Qualities(const QString &Device) const { return FDevice->Qualities(Device); }
    // nullptr when none fits.
    const TPaperSize *FindPaperSize(int32_t Width, int32_t Height) const;
    const TPaperSize *FindPaperSize(int16_t Code) const;
    bool SheetSizeAvailable(TSheetSize Size) const;
    // All papers, or only those of a DIN size.
    void FillPaperSizes(TStringItems<const TPaperSize> &Strings, bool NurDINFormate) const;

    // Metrics of the current printer; lengths in the current unit unless named otherwise.
    TCanvasScaling Scaling() const { return FScaling; }
    void SetScaling(TCanvasScaling Value);
    int32_t PageWidth() const;
    int32_t PageHeight() const;
    int32_t SheetWidth() const override { return FSheetWidth; }
    int32_t SheetHeight() const override { return FSheetHeight; }
    int32_t PhysOffsetLeft() const { return FPhysOffsetLeft; }
    int32_t PhysOffsetTop() const { return FPhysOffsetTop; }
    int32_t PhysOffsetRight() const { return FPhysOffsetRight; }
    int32_t PhysOffsetBottom() const { return FPhysOffsetBottom; }
    int32_t LogOffsetLeft() const override { return FLogOffsetLeft; }
    int32_t LogOffsetTop() const override { return FLogOffsetTop; }
    int32_t LogOffsetRight() const override { return FLogOffsetRight; }
    int32_t LogOffsetBottom() const override { return FLogOffsetBottom; }
    TPrinterRect PrintableRect() const override { return FPrintableRect; }
    int32_t DCOrientation() const { return FDCOrientation; }
    int32_t XResolution() const { return FLogPixelsX; }
    int32_t YResolution() const { return FLogPixelsY; }
    int32_t Technology() const { return FTechnology; }
    bool ColorDevice() const { return FBitsPerPixel >= 2 || FNumColors > 2; }
    int32_t MinMarginLeft() const;
    int32_t MinMarginRight() const;
    int32_t MinMarginTop() const;
    int32_t MinMarginBottom() const;
    TPrinterRect PrintBounds() const { return FRect; }
    void SetPrintBounds(int32_t Links, int32_t Oben, int32_t Rechts, int32_t Unten);
    // The device values under the current settings (reached like an information context).
    const TDeviceCaps &Caps();
    void ReadMetrics();

    // Device pixels to the current unit and back.
    int32_t ScaleX(int32_t Value) const;
    int32_t ScaleY(int32_t Value) const;
    double DotValX(int32_t ScaledVal) const;
    double DotValY(int32_t ScaledVal) const;

    // Print jobs.
    // A file the next jobs are written into instead of going to the printer (the set-up's
    // "print to file"); empty for paper. Choosing a printer goes back to paper.
    const QString &OutputFile() const { return FOutputFile; }
    void SetOutputFile(const QString &Value);
    // The jobs end up in a file: the file printer, or the printer with an output file.
    bool PrintsToFile();
    // The current printer is the file printer.
    bool FilePrinter();
    const QString &Title() const { return FTitle; }
    void SetTitle(const QString &Value) { FTitle = Value; }
    bool Printing() const { return FPrinting; }
    bool Aborted() const { return FAborted; }
    int32_t PageNumber() const { return FPageNumber; }
    void BeginDoc(const QString &ATitle, bool ADuplex);
    void BeginDoc();
    // Allways false: the page changes with the next drawing.
    void NewPage(bool Allways);
    void EndDoc();
    void Abort();
    // The job's drawing surface in the current unit, (0, 0) at the paper's corner; a pending
    // page change happens first.
    std::unique_ptr<TMyGraphics> CreateGraphics(bool DoClear);
    // Forms of the running job (see IPrintJob): a drawing surface like CreateGraphics' on the
    // form's own page, none when the job keeps no forms; the surface is freed before EndForm.
    std::unique_ptr<TMyGraphics> BeginForm();
    // The form's number; -1 when it could not be kept.
    int32_t EndForm();
    // Shows Form on the current page (a pending page change happens first), moved by Offset and
    // cut to Clip, both in device pixels.
    void PlaceForm(int32_t Form, const QPointF &Offset, const QRectF &Clip);
    // A form of the running job kept under its caller's key, and where its drawing lies on the
    // form's page (device pixels).
    struct TJobForm
    {
        int32_t Form = -1;
        QPointF Origin;
    };
    using TJobFormKey = std::pair<const void *, const void *>;
    // The running job's forms; emptied when a job begins or ends.
    std::map<TJobFormKey, TJobForm> &JobForms() { return FJobForms; }
    // The character paths of the running job's texts, built once per job; none between jobs.
    const TGdiTextPathCache *TextPaths() const { return FTextPaths.get(); }
    // The job's canvas, made on first use.
    TPrinterCanvas &Canvas();
    // The fonts the printer prints, read on first use and again after a change of printer.
    const QStringList &Fonts();
    // The canvas font becomes Name at |FontSize| points (running job only).
    void ChangeFont(const QString &FontName, int32_t FontSize);
    // The canvas font's height in the current unit (running job only).
    int32_t GetFontHeight();
    void UpdateFont();
    // Clips the canvas to Rect (current unit), keeping the clip before; RestoreClipRect brings
    // back the last one kept.
    void SelectClipRect(const TPrinterRect &Rect);
    void RestoreClipRect();
    TPixelFormat PixelFormat() const;
    // The job's page mapping: logical extents to device extents.
    int32_t WindowExtX() const { return FWindowExtX; }
    int32_t WindowExtY() const { return FWindowExtY; }
    int32_t ViewportExtX() const { return FViewportExtX; }
    int32_t ViewportExtY() const { return FViewportExtY; }

    // IPrinterFigures
    int32_t PrinterCount() const override { return static_cast<int32_t>(FPrinters.size()); }
    QString GetPrinterName() const override;

private:
    void BuildPrinterList();
    void SetToDefaultPrinter();
    void SetState(TPrinterState Value);
    void CheckPrinting(bool Value) const;
    // The current printer's settings; a printer whose driver gave none when it was chosen (its
    // print server gone then) is asked again, so that it prints once the server is back.
    TDeviceMode &NeedDevMode();
    const TDeviceMode &NeedDevMode() const;
    void AskDevModeAgain();
    void BeginSetting();
    void ApplyDeviceMode();
    void UpdateCapabilities();
    void ReadCapabilities();
    void SetPageMapping();
    void RestoreChosenDuplex();
    void Changing();
    QString CurrentDevice() const;

    std::unique_ptr<TMyGraphics> GraphicsOn(QPainter &painter, bool DoClear) const;

    friend class TPrinterCanvas;
    // The job's painter mapping the current unit to device pixels.
    QPainter &MappedPainter();

    // A clip kept by SelectClipRect, in device pixels.
    struct TSavedClip
    {
        bool Clipping = false;
        QPainterPath Path;
    };

    std::unique_ptr<IPrintDevice> FDevice;
    std::unique_ptr<IPrintJob> FJob;
    std::unique_ptr<TPrinterCanvas> FCanvas;
    std::optional<QStringList> FFonts;
    std::vector<TSavedClip> FClipRgns;
    std::map<TJobFormKey, TJobForm> FJobForms;
    std::unique_ptr<TGdiTextPathCache> FTextPaths;
    int32_t FPageNumber = 0;
    QStringList FPrinters;
    std::vector<TPrinterDevice> FPrinterDevices;
    bool FPrintersBuilt = false;
    int32_t FPrinterIndex = -1;
    QString FTitle;
    QString FOutputFile;
    bool FPrinting = false;
    bool FAborted = false;
    // The set-up's duplex while a job runs with other sides.
    std::optional<int16_t> FChosenDuplex;
    TPrinterCapabilities FCapabilities;
    TPrinterState FState = psNoHandle;
    std::optional<TDeviceCaps> FCaps;
    std::optional<TDeviceMode> FDevMode;
    bool FPageIsEmpty = true;
    bool FWantNewPage = false;
    double FPixelX = 0;
    double FPixelY = 0;
    TPrinterRect FRect;
    TCanvasScaling FScaling = cscDot;
    int32_t FMarginLeft = 0;
    int32_t FMarginTop = 0;
    int32_t FMarginRight = 0;
    int32_t FMarginBottom = 0;
    int32_t FTechnology = 0;
    int32_t FLogPixelsX = 300;
    int32_t FLogPixelsY = 300;
    int32_t FPhysWidth = 0;
    int32_t FPhysHeight = 0;
    int32_t FHorzSize = 0;
    int32_t FVertSize = 0;
    int32_t FHorzRes = 0;
    int32_t FVertRes = 0;
    int32_t FPhysOffsetX = 0;
    int32_t FPhysOffsetY = 0;
    int32_t FScale = 1;
    int32_t FBitsPerPixel = 0;
    int32_t FNumColors = 0;
    int32_t FSheetWidth = 0;
    int32_t FSheetHeight = 0;
    int32_t FPhysOffsetLeft = 0;
    int32_t FPhysOffsetTop = 0;
    int32_t FPhysOffsetRight = 0;
    int32_t FPhysOffsetBottom = 0;
    int32_t FLogOffsetLeft = 0;
    int32_t FLogOffsetTop = 0;
    int32_t FLogOffsetRight = 0;
    int32_t FLogOffsetBottom = 0;
    TPrinterRect FPrintableRect;
    int32_t FDCOrientation = 90;
    int32_t FWindowExtX = 100;
    int32_t FWindowExtY = 100;
    int32_t FViewportExtX = 100;
    int32_t FViewportExtY = 100;
    std::vector<TPaperSize> FPaperSizes;
    std::vector<TDeviceItem> FBinNames;
    std::vector<TDeviceItem> FMediaTypes;
};

// The one printer object, made on first use on the print server's queues and the file printer
// "In PDF-Datei drucken", and installed as the document's printer figures.
TPrinter &ThePrinter();
// Puts Printer in place of the current one (nullptr frees it); for start-up, shut-down and tests.
void SetThePrinter(std::unique_ptr<TPrinter> Printer);
// How the program's file printer asks for the file of a job; without it such jobs are declined.
void SetPdfFileAsker(TAskPdfFile Ask);
// The current printer, selecting the default first, has a device mode.
bool PrinterAvailable();
// Makes the first printer current that has a device mode and no "fax" in its name.
bool SelectNonFaxPrinter();
