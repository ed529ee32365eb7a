/*
 * Turns Qt's page sizes into numbered driver papers and back, and works out a device's pixel
 * metrics from a page layout. NumberPapers builds the list that DevicePapers reports in tenths of
 * a millimetre and PageSizeOfMode searches by code, so both need the same list for their codes to
 * agree. CapsOfLayout stands apart and needs just a layout and a resolution.
 */
#include "DevicePapers.h"

#include "Basics.h"

#include <QMarginsF>

std::vector<TNumberedPaper> NumberPapers(const QList<QPageSize> &Sizes)
{
    std::vector<TNumberedPaper> papers;
    int16_t next = DMPAPER_USER + 1;
    for (const QPageSize &size : Sizes) {
        // Custom sizes and codes outside 1 to DMPAPER_USER - 1 take the next free number in list
        // order, so those codes shift when the order of Sizes changes.
        int16_t code = static_cast<int16_t>(size.windowsId());
        if (size.id() == QPageSize::Custom || code <= 0 || code >= DMPAPER_USER)
            code = next++;
        papers.push_back({code, size});
    }
    return papers;
}

std::vector<TDevicePaper> DevicePapers(const std::vector<TNumberedPaper> &Papers)
{
    std::vector<TDevicePaper> result;
    for (const TNumberedPaper &paper : Papers) {
        const QSizeF mm = paper.Size.size(QPageSize::Millimeter);
        result.push_back(
            {paper.Code, paper.Size.name(), RoundHalfEven(mm.width() * 10), RoundHalfEven(mm.height() * 10)});
    }
    return result;
}

QPageSize PageSizeOfMode(const TDeviceMode &Mode, const std::vector<TNumberedPaper> &Papers,
                         const QPageSize &Fallback)
{
    if (Mode.dmPaperSize == DMPAPER_USER) {
        if (Mode.dmPaperWidth <= 0 || Mode.dmPaperLength <= 0)
            return Fallback;
        return QPageSize(QSizeF(Mode.dmPaperWidth / 10.0, Mode.dmPaperLength / 10.0), QPageSize::Millimeter,
                         QString(), QPageSize::ExactMatch);
    }
    for (const TNumberedPaper &paper : Papers)
        if (paper.Code == Mode.dmPaperSize)
            return paper.Size;
    // A code missing from the list may still be a standard one that Qt knows; Fallback applies
    // when that look-up fails too.
    const QPageSize standard(QPageSize::id(static_cast<int>(Mode.dmPaperSize)));
    return standard.isValid() && standard.id() != QPageSize::Custom ? standard : Fallback;
}

TDeviceCaps CapsOfLayout(const QPageLayout &Layout, int32_t Dpi)
{
    TDeviceCaps caps;
    caps.LogPixelsX = caps.LogPixelsY = Dpi;
    // Millimetres: the sizes of the standard papers are exact in this unit only.
    const QRectF full = Layout.fullRect(QPageLayout::Millimeter);
    QMarginsF m = Layout.minimumMargins();
    double perMm = 72.0 / 25.4;
    switch (Layout.units()) {
    case QPageLayout::Millimeter:
        perMm = 1.0;
        break;
    case QPageLayout::Inch:
        perMm = 1.0 / 25.4;
        break;
    case QPageLayout::Pica:
        perMm = 6.0 / 25.4;
        break;
    case QPageLayout::Didot:
        perMm = 67.54 / 25.4;
        break;
    case QPageLayout::Cicero:
        perMm = 5.628 / 25.4;
        break;
    case QPageLayout::Point:
    default:
        break;
    }
    // perMm is layout units per millimetre: 18 points / (72 / 25.4) is 6.35 mm, or 150 pixels at
    // 600 dpi.
    m /= perMm;
    const auto px = [Dpi](double mm) { return RoundHalfEven(mm * Dpi / 25.4); };
    caps.PhysWidth = px(full.width());
    caps.PhysHeight = px(full.height());
    caps.PhysOffsetX = px(m.left());
    caps.PhysOffsetY = px(m.top());
    // Taking rounded margins from the rounded paper keeps the parts adding up to PhysWidth: A4 at
    // 600 dpi with 150 pixels on either side gives 4961 - 150 - 150 = 4661.
    caps.HorzRes = caps.PhysWidth - caps.PhysOffsetX - px(m.right());
    caps.VertRes = caps.PhysHeight - caps.PhysOffsetY - px(m.bottom());
    caps.HorzSize = RoundHalfEven(caps.HorzRes * 25.4 / Dpi);
    caps.VertSize = RoundHalfEven(caps.VertRes * 25.4 / Dpi);
    return caps;
}
