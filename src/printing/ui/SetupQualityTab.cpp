/*
 * Offers print quality, resolution and colour for a printer and writes the choices into a
 * QPrinter. Each combo box entry carries its number as item data, with 0 for "Standard", and the
 * getters read that data back. The constructor takes the starting values from the device mode,
 * ShowPrinter refills the lists for a device, and Apply compares quality and colour with the
 * starting values to decide what to write.
 */
#include "SetupQualityTab.h"

#include "CupsPrintDevice.h"
#include "ZovPrinters.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPrinter>

#include <algorithm>

namespace {

struct TQualityName
{
    int16_t Quality;
    const char *Name;
};

// The table's order is the order in the list; a quality the printer reports but this table lacks
// is not offered.
constexpr TQualityName QualityNames[] = {
    {DMRES_DRAFT, "Entwurf"},
    {DMRES_MEDIUM, "Normal"},
    {DMRES_HIGH, "Hoch"},
};

// A value not in the list selects the first entry: "Standard", or "Farbe" in the colour box.
void Select(QComboBox *Box, int Value)
{
    const int index = Box->findData(Value);
    Box->setCurrentIndex(index >= 0 ? index : 0);
}

} // namespace

TSetupQualityTab::TSetupQualityTab(TPrinter &Printer, QWidget *Parent) : QWidget(Parent), FPrinter(Printer)
{
    setObjectName(QStringLiteral("TabQualitaet"));
    setWindowTitle(QStringLiteral("Qualität"));
    auto *form = new QFormLayout(this);
    CBQualitaet = new QComboBox(this);
    CBQualitaet->setObjectName(QStringLiteral("CBQualitaet"));
    CBAufloesung = new QComboBox(this);
    CBAufloesung->setObjectName(QStringLiteral("CBAufloesung"));
    CBFarbe = new QComboBox(this);
    CBFarbe->setObjectName(QStringLiteral("CBFarbe"));
    CBFarbe->addItem(QStringLiteral("Farbe"), 0);
    CBFarbe->addItem(QStringLiteral("Graustufen"), 1);
    form->addRow(QStringLiteral("Druckqualität:"), CBQualitaet);
    form->addRow(QStringLiteral("Auflösung:"), CBAufloesung);
    form->addRow(QStringLiteral("Farbe:"), CBFarbe);

    if (const std::optional<TDeviceMode> &mode = FPrinter.DevMode()) {
        // dmPrintQuality holds either a negative quality level or a positive DPI value. With 600
        // the resolution is 600 and the quality comes from dmDriverQuality; with DMRES_HIGH the
        // resolution becomes 0, "Standard".
        FQuality = mode->dmPrintQuality < 0 ? mode->dmPrintQuality : mode->dmDriverQuality;
        FResolution = std::max<int32_t>(mode->dmPrintQuality, 0);
        FGrey = mode->dmColor == DMCOLOR_MONOCHROME;
    }
    // Needs the fields set above: the boxes are still empty, so ShowPrinter falls back on them.
    ShowPrinter(FPrinter.PrinterName());
    Select(CBFarbe, FGrey ? 1 : 0);
}

void TSetupQualityTab::ShowPrinter(const QString &Device)
{
    // Read before clear() drops the selection. A choice the new device lacks becomes "Standard"
    // and stays so on switching back, because the next call reads 0.
    const int16_t quality = CBQualitaet->count() > 0 ? Quality() : FQuality;
    const int32_t resolution = CBAufloesung->count() > 0 ? Resolution() : FResolution;
    CBQualitaet->clear();
    CBQualitaet->addItem(QStringLiteral("Standard"), 0);
    const std::vector<int16_t> qualities = FPrinter.Qualities(Device);
    for (const TQualityName &q : QualityNames)
        if (std::find(qualities.begin(), qualities.end(), q.Quality) != qualities.end())
            CBQualitaet->addItem(QString::fromUtf8(q.Name), q.Quality);
    Select(CBQualitaet, quality);
    CBQualitaet->setEnabled(CBQualitaet->count() > 1);

    CBAufloesung->clear();
    CBAufloesung->addItem(QStringLiteral("Standard"), 0);
    for (const int32_t dpi : FPrinter.Resolutions(Device))
        CBAufloesung->addItem(QStringLiteral("%1 dpi").arg(dpi), dpi);
    Select(CBAufloesung, resolution);
    CBAufloesung->setEnabled(CBAufloesung->count() > 1);
}

int32_t TSetupQualityTab::Resolution() const
{
    return CBAufloesung->currentData().toInt();
}

int16_t TSetupQualityTab::Quality() const
{
    return static_cast<int16_t>(CBQualitaet->currentData().toInt());
}

bool TSetupQualityTab::Grey() const
{
    return CBFarbe->currentData().toInt() == 1;
}

void TSetupQualityTab::Apply(QPrinter &Platform, bool PropertiesSet) const
{
    SetCupsJobOption(Platform, QStringLiteral("printer-resolution"),
                     Resolution() > 0 ? QStringLiteral("%1dpi").arg(Resolution()) : QString());
    // Measured against the value at construction, so a fall back to "Standard" in ShowPrinter
    // counts as a change too.
    const bool qualityChanged = Quality() != FQuality;
    const bool propertiesQuality =
        PropertiesSet && CupsJobOptions(Platform).contains(QStringLiteral("cupsPrintQuality"));
    // Left alone just when the choice is unchanged and the job already carries cupsPrintQuality
    // from the properties.
    if (qualityChanged || !propertiesQuality)
        SetCupsJobOption(Platform, QStringLiteral("print-quality"),
                         Quality() != 0 ? QString::number(IppPrintQuality(Quality())) : QString());
    // With properties set, an unchanged colour choice leaves the mode they gave.
    if (Grey() != FGrey || !PropertiesSet)
        Platform.setColorMode(Grey() ? QPrinter::GrayScale : QPrinter::Color);
}
