#pragma once

#include <QString>

#include <array>
#include <cstdint>

// Paper formats of the ISO 216 / ISO 217 series, portrait; stored by ordinal.
enum TSheetSize : uint8_t {
    ssUnknown,
    ssDIN_A5,
    ssDIN_A4,
    ssDIN_A3,
    ssDIN_A2,
    ssDIN_A1,
    ssDIN_A0,
    ssDIN_RA4,
    ssDIN_RA3,
    ssDIN_RA2,
    ssDIN_RA1,
    ssDIN_RA0,
    ssDIN_SRA4,
    ssDIN_SRA3,
    ssDIN_SRA2,
    ssDIN_SRA1,
    ssDIN_SRA0,
    ssDIN_A3P,
};

// Printer orientations as the printer object numbers them.
enum TPrinterOrientation : uint8_t { poPortrait, poLandscape };

constexpr int SheetSizeCount = ssDIN_A3P + 1;

struct TSheetDims
{
    int32_t Width;
    int32_t Height;
};

// Width and height in tenths of a millimetre, indexed by the ordinal.
extern const std::array<TSheetDims, SheetSizeCount> SheetSizeDims;
// Display names ("unbekannt", "DIN A5", ...), indexed by the ordinal.
QString SheetSizeName(TSheetSize Size);

// A platform rectangle: right and bottom are the first coordinates outside.
struct TPrinterRect
{
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
    bool operator==(const TPrinterRect &) const = default;
};

// What the document model reads of the current printer. All lengths are in tenths of a
// millimetre. The printing subsystem installs the real printer; tests install a fake.
class IPrinterFigures
{
public:
    virtual ~IPrinterFigures() = default;

    // Number of installed printers; 0 when there is none.
    virtual int32_t PrinterCount() const = 0;
    virtual QString GetPrinterName() const = 0;
    virtual int32_t SheetWidth() const = 0;
    virtual int32_t SheetHeight() const = 0;
    // Widths of the unprintable margins.
    virtual int32_t LogOffsetLeft() const = 0;
    virtual int32_t LogOffsetTop() const = 0;
    virtual int32_t LogOffsetRight() const = 0;
    virtual int32_t LogOffsetBottom() const = 0;
    // The printable area on the paper; by default the paper less the unprintable margins.
    virtual TPrinterRect PrintableRect() const
    {
        return {LogOffsetLeft(), LogOffsetTop(), SheetWidth() - LogOffsetRight(),
                SheetHeight() - LogOffsetBottom()};
    }
};

// The installed printer, or nullptr; not owned. The installer keeps it alive until it
// installs another one or nullptr.
IPrinterFigures *ThePrinterFigures();
void SetPrinterFigures(IPrinterFigures *Printer);
