/*
 * Checks both directions between page sizes and the codes a device uses for paper: a list of sizes
 * is numbered and turned into device entries, and a job's mode is turned back into a page size
 * with the help of that list and a fallback. The last test derives device metrics from a page
 * layout. Lengths in the entries and modes are tenths of a millimetre.
 */
#include "DevicePapers.h"

#include <QMarginsF>

#include <gtest/gtest.h>

namespace {

TEST(DevicePapers, StandardPapersKeepTheirCodesOthersCountFrom257)
{
    const QPageSize card(QSizeF(85, 55), QPageSize::Millimeter, QStringLiteral("Karte"),
                         QPageSize::ExactMatch);
    const QPageSize strip(QSizeF(100, 300), QPageSize::Millimeter, QStringLiteral("Streifen"),
                          QPageSize::ExactMatch);
    const std::vector<TNumberedPaper> papers =
        NumberPapers({QPageSize(QPageSize::A5), card, QPageSize(QPageSize::A4), QPageSize(QPageSize::A3),
                      QPageSize(QPageSize::A2), strip});
    // In list order: the standard sizes keep 11, 9, 8 and 66, while the two custom sizes get 257
    // and 258 without a gap for the papers between them.
    const int16_t expected[] = {11, 257, 9, 8, 66, 258};
    ASSERT_EQ(papers.size(), 6u);
    for (size_t i = 0; i < papers.size(); ++i)
        EXPECT_EQ(papers[i].Code, expected[i]) << i;
    const std::vector<TDevicePaper> device = DevicePapers(papers);
    EXPECT_EQ(device[2].Width, 2100);
    EXPECT_EQ(device[2].Length, 2970);
    EXPECT_EQ(device[1].Width, 850);
    EXPECT_EQ(device[1].Length, 550);
    EXPECT_EQ(device[1].Name, QStringLiteral("Karte"));
}

TEST(DevicePapers, TheJobsPaperFollowsTheMode)
{
    const std::vector<TNumberedPaper> papers =
        NumberPapers({QPageSize(QPageSize::A4),
                      QPageSize(QSizeF(85, 55), QPageSize::Millimeter, QString(), QPageSize::ExactMatch)});
    const QPageSize fallback(QPageSize::Letter);
    TDeviceMode mode;
    // The custom paper is second in the list but the first without a standard code, hence 257.
    mode.dmPaperSize = 257;
    EXPECT_NEAR(PageSizeOfMode(mode, papers, fallback).size(QPageSize::Millimeter).width(), 85, 0.01);
    // A3 is not in the list, so a standard code must resolve without it.
    mode.dmPaperSize = DMPAPER_A3;
    EXPECT_EQ(PageSizeOfMode(mode, papers, fallback).id(), QPageSize::A3);
    // A custom size of 0 x 0 (an unknown sheet) keeps the queue's own paper.
    mode.dmPaperSize = DMPAPER_USER;
    EXPECT_EQ(PageSizeOfMode(mode, papers, fallback).id(), QPageSize::Letter);
    mode.dmPaperWidth = 5940;
    mode.dmPaperLength = 8410;
    const QSizeF a1 = PageSizeOfMode(mode, papers, fallback).size(QPageSize::Millimeter);
    EXPECT_NEAR(a1.width(), 594, 0.01);
    EXPECT_NEAR(a1.height(), 841, 0.01);
    // Width and length are still set from the step before, yet an unknown code falls back to the
    // queue's paper.
    mode.dmPaperSize = 999;
    EXPECT_EQ(PageSizeOfMode(mode, papers, fallback).id(), QPageSize::Letter);
}

TEST(DevicePapers, MetricsOfAPageLayout)
{
    QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    layout.setMinimumMargins(QMarginsF(4, 5, 6, 7));
    const TDeviceCaps caps = CapsOfLayout(layout, 254);
    // 254 dpi: ten pixels per millimetre.
    EXPECT_EQ(caps.PhysWidth, 2100);
    EXPECT_EQ(caps.PhysHeight, 2970);
    EXPECT_EQ(caps.PhysOffsetX, 40);
    EXPECT_EQ(caps.PhysOffsetY, 50);
    EXPECT_EQ(caps.HorzRes, 2100 - 40 - 60);
    EXPECT_EQ(caps.VertRes, 2970 - 50 - 70);
    EXPECT_EQ(caps.HorzSize, 200);
    EXPECT_EQ(caps.Technology, DT_RASPRINTER);
}

} // namespace
