/*
 * Checks the printer object against a fake device instead of a real driver. A test builds a Rig,
 * whose constructor lets the test alter the device before TPrinter takes it over, then calls the
 * printer and compares its getters with what the device received: the job's mode, title and page
 * count, or the pixels of its page image. The raw Device pointer stays usable beside the printer,
 * so a test can also change the driver while the printer is in use. Error cases go through
 * ErrorOf, which turns a thrown EPrinter into its text. The tests of the one shared printer hand
 * the Rig's printer over with SetThePrinter and clear it again at their end.
 */
#include "ZovPrinters.h"

#include "Exceptions.h"
#include "FakePrintDevice.h"
#include "PrintingTestEnvironment.h"

#include <QFontDatabase>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The registration runs while static objects are built, before the first test. googletest owns the
// environment from then on, so nothing here may delete it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PrintingEnvironment);

// A device with a simplex laser (default) and a duplex printer; Edit changes them before the
// printer object reads them.
struct Rig
{
    // The order matters: the drivers are added, then Edit changes them, then TPrinter reads them.
    // An edit made later through Device reaches the printer only where it asks the device again.
    explicit Rig(const std::function<void(FakePrintDevice &)> &Edit = {})
    {
        auto device = std::make_unique<FakePrintDevice>();
        device->Add(QStringLiteral("Laser"));
        FakeDriver duplex;
        // Both binding edges, so that this driver never forces a fallback from one direction to
        // the other.
        duplex.Vertical = duplex.Horizontal = true;
        device->Add(QStringLiteral("Duplex"), duplex);
        device->Default = QStringLiteral("Laser");
        // The default argument is an empty std::function, and calling that would throw.
        if (Edit)
            Edit(*device);
        // The address has to be taken before the move, which leaves the local pointer null. The
        // object itself stays where it is.
        Device = device.get();
        Printer = std::make_unique<TPrinter>(std::move(device));
    }
    // Not owned: the device belongs to the printer, so this pointer must not be used once the
    // printer is gone.
    FakePrintDevice *Device;
    std::unique_ptr<TPrinter> Printer;
};

// An Action that throws nothing gives an empty string, so comparing with an expected text also
// fails when the error is missing. Exceptions of other types pass through to googletest.
QString ErrorOf(const std::function<void()> &Action)
{
    try {
        Action();
    } catch (const EPrinter &e) {
        return e.Message();
    }
    return QString();
}

TEST(SheetSizeOf, MatchesWithinTwoTenthsInPortraitOnly)
{
    // Tenths of a millimetre, with A4 as 2100 x 2970. 2099 x 2971 is off by 1 and 2102 x 2968 by
    // 2, which still match; 2097 is off by 3 and does not. The turned sheet 2970 x 2100 is not
    // recognised either.
    const struct
    {
        int32_t w, h;
        TSheetSize expected;
    } cases[] = {
        {2099, 2971, ssDIN_A4},  {2097, 2970, ssUnknown}, {2102, 2968, ssDIN_A4},  {3200, 4500, ssDIN_SRA3},
        {2970, 2100, ssUnknown}, {1480, 2100, ssDIN_A5},  {3050, 4570, ssDIN_A3P}, {0, 0, ssUnknown},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SheetSizeOf(c.w, c.h), c.expected) << c.w << " x " << c.h;
}

TEST(ZovPrinters, ThePrintersPapersAreSortedAndKnowTheirSheetSize)
{
    // The papers are given out of order on purpose: 300, A4, -2.
    Rig rig([](FakePrintDevice &d) {
        d.Drivers[QStringLiteral("Laser")].Papers = {{300, QStringLiteral("Karte"), 850, 550},
                                                     {DMPAPER_A4, QStringLiteral("A4"), 2099, 2971},
                                                     {-2, QStringLiteral("Hoch"), 1000, 1000}};
    });
    TPrinter &p = *rig.Printer;
    ASSERT_EQ(p.PaperSizes().size(), 3u);
    // Codes compare as unsigned 16-bit numbers.
    EXPECT_EQ(p.PaperSizes()[0].psPaperSize, DMPAPER_A4);
    EXPECT_EQ(p.PaperSizes()[1].psPaperSize, 300);
    // Read as unsigned 16 bits, -2 is 65534 and sorts last; compared as signed it would come
    // first.
    EXPECT_EQ(p.PaperSizes()[2].psPaperSize, -2);
    EXPECT_EQ(p.PaperSizes()[0].psSheetSize, ssDIN_A4);
    EXPECT_TRUE(p.SheetSizeAvailable(ssDIN_A4));
    EXPECT_FALSE(p.SheetSizeAvailable(ssDIN_A5));
    EXPECT_EQ(p.FindPaperSize(850, 550)->psPaperName, QStringLiteral("Karte"));
    // The cast picks the overload that searches by paper code; the two-number calls around it
    // search by width and length.
    EXPECT_EQ(p.FindPaperSize(int16_t{300})->psPaperWidth, 850);
    // The search by size is exact: one tenth more finds nothing, although SheetSizeOf tolerates
    // two.
    EXPECT_EQ(p.FindPaperSize(851, 550), nullptr);
    TStringItems<const TPaperSize> din;
    // With true the list takes just the papers of a known sheet size, which here is A4; the card
    // and the square paper drop out.
    p.FillPaperSizes(din, true);
    ASSERT_EQ(din.size(), 1u);
    EXPECT_EQ(din[0].Text, QStringLiteral("A4"));
    p.FillPaperSizes(din, false);
    // Three entries and not four: the call replaces the list's contents instead of adding to them.
    EXPECT_EQ(din.size(), 3u);
    ASSERT_EQ(p.BinNames().size(), 1u);
    EXPECT_EQ(p.MediaTypes()[0].Name, QStringLiteral("stationery"));
}

TEST(ZovPrinters, SheetSizeSetsTheCodeOrACustomSize)
{
    Rig rig;
    TPrinter &p = *rig.Printer;
    // A copy of the whole mode, so that the comparison below proves the paper code to be the one
    // member that changed.
    const TDeviceMode before = *p.DevMode();
    p.SetSheetSize(ssDIN_A4);
    TDeviceMode expected = before;
    expected.dmPaperSize = DMPAPER_A4;
    EXPECT_EQ(*p.DevMode(), expected);
    EXPECT_EQ(p.SheetSize(), ssDIN_A4);

    // The driver offers no A1 paper, so the size goes in as a user-defined one, 594 x 841 mm in
    // tenths.
    p.SetSheetSize(ssDIN_A1);
    EXPECT_EQ(p.DevMode()->dmPaperSize, DMPAPER_USER);
    EXPECT_EQ(p.DevMode()->dmPaperWidth, 5940);
    EXPECT_EQ(p.DevMode()->dmPaperLength, 8410);
    // The bits of dmFields say which members of the mode count; without this one a driver may
    // ignore the width.
    EXPECT_TRUE(p.DevMode()->dmFields & DM_PAPERWIDTH);
    EXPECT_EQ(p.SheetSize(), ssDIN_A1);
    EXPECT_EQ(p.SheetSizeName(), QStringLiteral("DIN A1"));
}

TEST(ZovPrinters, ACustomSizeTakesTheDriversOwnPaperOfExactlyThatSize)
{
    Rig rig([](FakePrintDevice &d) {
        // Same size as A1 but under the driver's own code, which must win over DMPAPER_USER.
        d.Drivers[QStringLiteral("Laser")].Papers.push_back({400, QStringLiteral("A1 Rolle"), 5940, 8410});
    });
    rig.Printer->SetSheetSize(ssDIN_A1);
    EXPECT_EQ(rig.Printer->DevMode()->dmPaperSize, 400);
    EXPECT_EQ(rig.Printer->SheetSize(), ssDIN_A1);
}

TEST(ZovPrinters, DuplexFallsBackToTheDirectionTheDriverKeeps)
{
    // This laser can turn along the short edge only, so the long edge that a two-sided job would
    // otherwise take is not available.
    Rig rig([](FakePrintDevice &d) { d.Drivers[QStringLiteral("Laser")].Horizontal = true; });
    TPrinter &p = *rig.Printer;
    const TDeviceMode before = *p.DevMode();
    EXPECT_TRUE(p.CanDuplex());
    // Asking whether duplex is possible must not leave a trace in the settings.
    EXPECT_EQ(*p.DevMode(), before);
    p.BeginDoc(QStringLiteral("Titel"), true);
    EXPECT_EQ(p.DevMode()->dmDuplex, DMDUP_HORIZONTAL);
    EXPECT_EQ(p.Duplex(), pdDuplexHorizontal);
    // JobMode is the mode the device was given at BeginDoc, so this checks the job itself and not
    // just the printer's own copy.
    EXPECT_EQ(rig.Device->JobMode.dmDuplex, DMDUP_HORIZONTAL);
    EXPECT_EQ(rig.Device->JobTitle, QStringLiteral("Titel"));
    p.EndDoc();
    // A job without duplex sets it back.
    p.BeginDoc(QStringLiteral("Einseitig"), false);
    EXPECT_EQ(rig.Device->JobMode.dmDuplex, DMDUP_SIMPLEX);
    p.EndDoc();
}

// A two-sided job prints along the edge the set-up chose, and every job leaves the set-up's
// choice as it found it.
TEST(ZovPrinters, AJobsSidesFollowTheSetUpAndLeaveItsChoice)
{
    struct Case
    {
        const char *Name;
        int16_t Chosen;
        bool Duplex;
        int16_t Job;
    };
    // Chosen is the set-up's value, Duplex the argument of BeginDoc and Job what the device must
    // receive. In the first row simplex is chosen and two sides are asked for: the job gets the
    // long edge, and after EndDoc the mode reads simplex again.
    const Case cases[] = {
        {"two-sided without a choice", DMDUP_SIMPLEX, true, DMDUP_VERTICAL},
        {"two-sided along the short edge", DMDUP_HORIZONTAL, true, DMDUP_HORIZONTAL},
        {"two-sided along the long edge", DMDUP_VERTICAL, true, DMDUP_VERTICAL},
        {"one-sided after the short edge was chosen", DMDUP_HORIZONTAL, false, DMDUP_SIMPLEX},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Rig rig;
        TPrinter &p = *rig.Printer;
        p.SetPrinterName(QStringLiteral("Duplex"));
        // The mode is changed on a copy and handed back whole through SetDevMode.
        TDeviceMode mode = *p.DevMode();
        mode.dmDuplex = c.Chosen;
        p.SetDevMode(mode);
        // The second job would show a value that the first one left behind.
        for (int job = 0; job < 2; ++job) {
            p.BeginDoc(QStringLiteral("Titel"), c.Duplex);
            EXPECT_EQ(rig.Device->JobMode.dmDuplex, c.Job) << job;
            p.EndDoc();
            EXPECT_EQ(p.DevMode()->dmDuplex, c.Chosen) << job;
        }
    }
}

TEST(ZovPrinters, WithoutDuplexCanDuplexIsFalseAndTheModeStays)
{
    Rig rig;
    TPrinter &p = *rig.Printer;
    const int16_t before = p.DevMode()->dmDuplex;
    EXPECT_FALSE(p.CanDuplex());
    EXPECT_EQ(p.DevMode()->dmDuplex, before);
    p.SetPrinterName(QStringLiteral("Duplex"));
    EXPECT_EQ(p.PrinterName(), QStringLiteral("Duplex"));
    EXPECT_TRUE(p.CanDuplex());
    // The printer can print on both sides, yet asking does not switch it on.
    EXPECT_EQ(p.DevMode()->dmDuplex, DMDUP_SIMPLEX);
}

TEST(ZovPrinters, APendingPageCountsOnceAndChangesAtTheNextDrawing)
{
    Rig rig;
    TPrinter &p = *rig.Printer;
    p.BeginDoc();
    EXPECT_EQ(p.PageNumber(), 1);
    // With false the page change is only noted: the number goes to 2 at once while the device
    // still has one page. The second call finds a change already pending and adds nothing.
    p.NewPage(false);
    p.NewPage(false);
    EXPECT_EQ(p.PageNumber(), 2);
    EXPECT_EQ(rig.Device->JobPages, 1);
    // Creating the drawing surface carries out the pending change, so the device gets its second
    // page here. The surface itself is not needed and is destroyed at the end of the statement.
    p.CreateGraphics(false);
    EXPECT_EQ(rig.Device->JobPages, 2);
    // With true the change reaches the device at once, without waiting for a drawing.
    p.NewPage(true);
    EXPECT_EQ(p.PageNumber(), 3);
    EXPECT_EQ(rig.Device->JobPages, 3);
    p.EndDoc();
    EXPECT_EQ(p.PageNumber(), 0);
    EXPECT_FALSE(p.Printing());
}

TEST(ZovPrinters, TheCanvasDrawsAndClipsInTheCurrentUnitWithTrueFontSizes)
{
    Rig rig;
    TPrinter &p = *rig.Printer;
    p.SetScaling(cscMM10);
    EXPECT_EQ(p.PixelFormat(), pf24bit);
    EXPECT_EQ(p.Fonts(), QFontDatabase::families());
    // Before BeginDoc there is no page to draw on, so changing the font, measuring it and asking
    // for the painter all raise the same error.
    EXPECT_EQ(ErrorOf([&] { p.ChangeFont(QStringLiteral("Sans"), 12); }),
              QStringLiteral("Der Drucker druckt aktuell nicht"));
    EXPECT_EQ(ErrorOf([&] { p.GetFontHeight(); }), QStringLiteral("Der Drucker druckt aktuell nicht"));
    EXPECT_EQ(ErrorOf([&] { p.Canvas().Painter(); }), QStringLiteral("Der Drucker druckt aktuell nicht"));

    // 600 dpi: a tenth of a millimetre is 2.36 pixels.
    rig.Device->Page = QImage(600, 600, QImage::Format_ARGB32_Premultiplied);
    // 600 pixels at 600 dpi are one inch, 254 tenths, so the test image is smaller than the sheet
    // but holds all the points looked at below.
    rig.Device->Page.fill(Qt::white);
    p.BeginDoc();
    p.ChangeFont(QStringLiteral("Sans"), -12);
    // 12 points are 42.3 tenths of a millimetre.
    EXPECT_EQ(p.GetFontHeight(), 42);
    EXPECT_EQ(p.Canvas().Painter().font().pixelSize(), 42);
    // 150 tenths are 354 pixels, which puts the clip's edge between the two pixels tested.
    p.SelectClipRect({0, 0, 150, 150});
    p.Canvas().Painter().fillRect(QRectF(0, 0, 250, 250), Qt::black);
    // 300 pixels are 127 tenths, inside the clip; 400 pixels are 169, outside.
    EXPECT_EQ(rig.Device->Page.pixel(300, 300), qRgb(0, 0, 0));
    EXPECT_EQ(rig.Device->Page.pixel(400, 400), qRgb(255, 255, 255));
    // Two clips have been selected by now, and two restores follow, after which pixel 400 can be
    // painted again.
    p.SelectClipRect({0, 0, 100, 100});
    p.RestoreClipRect();
    p.RestoreClipRect();
    p.Canvas().Painter().fillRect(QRectF(0, 0, 250, 250), Qt::black);
    EXPECT_EQ(rig.Device->Page.pixel(400, 400), qRgb(0, 0, 0));
    // The fill ends at 250 tenths, which is pixel 590, so 597 stays white even without a clip.
    // This shows that the unit still applies after the restores.
    EXPECT_EQ(rig.Device->Page.pixel(597, 597), qRgb(255, 255, 255));
    // A pending page change happens at the canvas's next drawing.
    p.NewPage(false);
    EXPECT_EQ(rig.Device->JobPages, 1);
    // Asking the canvas for its painter is enough to bring the new page.
    p.Canvas().Painter();
    EXPECT_EQ(rig.Device->JobPages, 2);
    p.EndDoc();
}

TEST(ZovPrinters, PageMappingExtentsFitSixteenBits)
{
    // Window and viewport both span ten inches: 2540 tenths or 25400 hundredths against 6000
    // pixels at 600 dpi. At 4800 dpi that would be 48000 pixels, more than the 32767 a signed
    // 16-bit number holds, so both are halved to 12700 and 24000. Dots map one to one.
    const struct
    {
        int32_t dpi;
        TCanvasScaling scaling;
        int32_t window, viewport;
    } cases[] = {
        {600, cscMM10, 2540, 6000},
        {600, cscMM100, 25400, 6000},
        {4800, cscMM100, 12700, 24000},
        {600, cscDot, 100, 100},
    };
    for (const auto &c : cases) {
        Rig rig([&](FakePrintDevice &d) { d.Drivers[QStringLiteral("Laser")].Dpi = c.dpi; });
        TPrinter &p = *rig.Printer;
        p.SetScaling(c.scaling);
        p.BeginDoc();
        EXPECT_EQ(p.WindowExtX(), c.window) << c.dpi;
        EXPECT_EQ(p.WindowExtY(), c.window) << c.dpi;
        EXPECT_EQ(p.ViewportExtX(), c.viewport) << c.dpi;
        EXPECT_EQ(p.ViewportExtY(), c.viewport) << c.dpi;
        p.EndDoc();
    }
}

TEST(ZovPrinters, MetricsInTenthsOfAMillimetre)
{
    Rig rig;
    TPrinter &p = *rig.Printer;
    // The scaling decides the unit of the figures below; the device itself counts in pixels.
    p.SetScaling(cscMM10);
    EXPECT_EQ(p.SheetWidth(), 2100);
    EXPECT_EQ(p.SheetHeight(), 2970);
    // 100, 50, 150 and 200 pixels at 600 dpi.
    EXPECT_EQ(p.LogOffsetLeft(), 42);
    EXPECT_EQ(p.LogOffsetTop(), 21);
    EXPECT_EQ(p.LogOffsetBottom(), 85);
    // Left and top are the offsets themselves; right and bottom are the sheet's size less the
    // offsets there, 2036 and 2885.
    EXPECT_EQ(p.PrintableRect(), (TPrinterRect{42, 21, 2100 - 64, 2970 - 85}));
    EXPECT_EQ(p.MinMarginLeft(), 42);
    // The same 200 pixels as LogOffsetBottom, yet 84 and not 85: the 84.7 goes down here and up
    // there. The two are not interchangeable.
    EXPECT_EQ(p.MinMarginBottom(), 84);
    EXPECT_EQ(p.ScaleX(600), 254);
    EXPECT_DOUBLE_EQ(p.DotValX(254), 600.0);
    EXPECT_TRUE(p.ColorDevice());
    EXPECT_EQ(p.Technology(), DT_RASPRINTER);
}

TEST(ZovPrinters, LandscapeOnAPrinterTurningBy270ExchangesTopAndBottom)
{
    // Both printers are alike except for the direction in which they turn the page, so any
    // difference below comes from the rotation.
    Rig by90;
    Rig by270([](FakePrintDevice &d) { d.Drivers[QStringLiteral("Laser")].Rotation = 270; });
    for (TPrinter *p : {by90.Printer.get(), by270.Printer.get()}) {
        p->SetScaling(cscMM10);
        p->SetOrientation(poLandscape);
        EXPECT_EQ(p->Orientation(), poLandscape);
        EXPECT_EQ(p->SheetWidth(), 2970);
    }
    EXPECT_EQ(by270.Printer->DCOrientation(), 270);
    EXPECT_EQ(by90.Printer->DCOrientation(), 90);
    // If top and bottom were equal, the exchange checked next would pass without proving anything.
    EXPECT_NE(by90.Printer->PhysOffsetTop(), by90.Printer->PhysOffsetBottom());
    EXPECT_EQ(by270.Printer->PhysOffsetTop(), by90.Printer->PhysOffsetBottom());
    EXPECT_EQ(by270.Printer->PhysOffsetBottom(), by90.Printer->PhysOffsetTop());
    EXPECT_EQ(by270.Printer->LogOffsetTop(), by90.Printer->LogOffsetBottom());
}

TEST(ZovPrinters, ADeviceReportingNoResolutionIsTakenAs300Dpi)
{
    // Zero would otherwise be a divisor when pixels are converted to millimetres.
    Rig rig([](FakePrintDevice &d) { d.Drivers[QStringLiteral("Laser")].Dpi = 0; });
    TPrinter &p = *rig.Printer;
    p.SetScaling(cscMM10);
    EXPECT_EQ(p.XResolution(), 300);
    EXPECT_EQ(p.YResolution(), 300);
    EXPECT_EQ(p.SheetWidth(), 2100);
    EXPECT_EQ(p.ScaleX(300), 254);
    p.BeginDoc();
    // Ten inches at the assumed 300 dpi.
    EXPECT_EQ(p.ViewportExtX(), 3000);
    p.EndDoc();
}

TEST(ZovPrinters, AnUnknownDeviceIsAddedAsDeviceOnPort)
{
    Rig rig;
    TPrinter &p = *rig.Printer;
    // The name is not among the device's two printers and no mode is given. The list grows to
    // three and the new entry becomes current at index 2.
    p.SetPrinter(QStringLiteral("Fremd"), QString(), QStringLiteral("LPT1:"), std::nullopt);
    EXPECT_EQ(p.Printers().size(), 3);
    EXPECT_EQ(p.Printers().back(), QStringLiteral("Fremd an LPT1:"));
    EXPECT_EQ(p.PrinterIndex(), 2);
    EXPECT_EQ(p.PrinterName(), QStringLiteral("Fremd an LPT1:"));
    EXPECT_TRUE(p.PrinterFound(QStringLiteral("Laser")));
    // The entry stands under its combined name, so the bare device name is not found.
    EXPECT_FALSE(p.PrinterFound(QStringLiteral("Fremd")));
}

TEST(ZovPrinters, IndexMinusOneSelectsTheDefault)
{
    Rig rig([](FakePrintDevice &d) { d.Default = QStringLiteral("duplex"); });
    TPrinter &p = *rig.Printer;
    // Found without regard to case when no name matches exactly.
    EXPECT_EQ(p.PrinterIndex(), 1);
    p.SetPrinterIndex(0);
    EXPECT_EQ(p.PrinterIndex(), 0);
    // -1 is a request and not a position: afterwards the index reads as that of the default
    // printer.
    p.SetPrinterIndex(-1);
    EXPECT_EQ(p.PrinterIndex(), 1);
}

TEST(ZovPrinters, CopiesPaperSourceAndMediaTypeGoToTheJob)
{
    Rig rig;
    TPrinter &p = *rig.Printer;
    p.SetCopies(3);
    p.SetPaperSource(257);
    p.SetMediaType(257);
    EXPECT_EQ(p.Copies(), 3);
    EXPECT_EQ(p.PaperSource(), 257);
    EXPECT_EQ(p.MediaType(), 257u);
    // The settings are passed on when the job begins, so JobMode can be checked only from here on.
    p.BeginDoc();
    EXPECT_EQ(rig.Device->JobMode.dmCopies, 3);
    EXPECT_EQ(rig.Device->JobMode.dmDefaultSource, 257);
    EXPECT_EQ(rig.Device->JobMode.dmMediaType, 257u);
    p.EndDoc();
}

TEST(ZovPrinters, WithoutADefaultTheFirstPrinterServes)
{
    // Neither a missing default nor one that names no listed printer is an error as long as the
    // list has an entry. An empty list is one, as EachErrorHasItsText shows.
    for (const QString &fallback : {QString(), QStringLiteral("Weg")}) {
        Rig rig([&](FakePrintDevice &d) { d.Default = fallback; });
        EXPECT_EQ(rig.Printer->PrinterIndex(), 0) << fallback.toStdString();
        EXPECT_EQ(rig.Printer->PrinterName(), QStringLiteral("Laser"));
        rig.Printer->SetPrinterIndex(1);
        rig.Printer->SetPrinterIndex(-1);
        EXPECT_EQ(rig.Printer->PrinterName(), QStringLiteral("Laser"));
    }
}

// Listed while the print server was gone, the list holds the file printer only; listed again once
// the server answers, its queues come in before it and the file printer stays current. A list the
// server answered is kept.
TEST(ZovPrinters, AListMadeWithoutThePrintServerIsMadeAgainKeepingTheCurrentPrinter)
{
    const QString datei = QStringLiteral("Datei");
    Rig rig([&](FakePrintDevice &d) {
        d.Add(datei);
        // Order is what the device lists. The Laser and Duplex drivers remain known to it, so they
        // can turn up later just by being named there.
        d.Order = {datei};
        d.Default.clear();
        d.Answers = false;
    });
    TPrinter &p = *rig.Printer;
    ASSERT_EQ(p.Printers(), QStringList{datei});
    ASSERT_EQ(p.PrinterName(), datei);
    // The server still does not answer, so the list comes out the same.
    p.ListPrintersAgainWithoutServer();
    EXPECT_EQ(p.Printers(), QStringList{datei});

    const QStringList all = {QStringLiteral("Laser"), QStringLiteral("Duplex"), datei};
    rig.Device->Order = all;
    rig.Device->Answers = true;
    // The first round makes the list anew, and the file printer moves from index 0 to 2 while
    // staying current. The second finds a list that was made with the server and leaves it.
    for (int round = 0; round < 2; ++round) {
        p.ListPrintersAgainWithoutServer();
        EXPECT_EQ(p.Printers(), all) << round;
        EXPECT_EQ(p.PrinterIndex(), 2) << round;
        EXPECT_EQ(p.PrinterName(), datei) << round;
    }
    // The device would now list one printer. That the three remain proves that a list the server
    // answered is not made again.
    rig.Device->Order = {datei};
    p.ListPrintersAgainWithoutServer();
    EXPECT_EQ(p.Printers(), all);
    // The added queues can be selected by their new positions.
    p.SetPrinterIndex(0);
    EXPECT_EQ(p.PrinterName(), QStringLiteral("Laser"));
}

TEST(ZovPrinters, EachErrorHasItsText)
{
    // Here the constructor of TPrinter throws, so the error is caught while the Rig is still being
    // built.
    EXPECT_EQ(ErrorOf([] {
                  Rig rig([](FakePrintDevice &d) {
                      d.Order.clear();
                      d.Default.clear();
                  });
              }),
              QStringLiteral("Aktuell ist kein Standarddrucker ausgewählt"));
    EXPECT_EQ(ErrorOf([] {
                  Rig rig([](FakePrintDevice &d) { d.Drivers[QStringLiteral("Laser")].Reachable = false; });
              }),
              QStringLiteral("Ausgewählter Drucker ist ungültig"));

    // A driver whose mode is empty: it is listed and can be chosen, but has no settings.
    Rig rig([](FakePrintDevice &d) { d.Add(QStringLiteral("Ohne"), FakeDriver{std::nullopt}); });
    TPrinter &p = *rig.Printer;
    EXPECT_EQ(ErrorOf([&] { p.NewPage(true); }), QStringLiteral("Der Drucker druckt aktuell nicht"));
    EXPECT_EQ(ErrorOf([&] { p.EndDoc(); }), QStringLiteral("Der Drucker druckt aktuell nicht"));
    EXPECT_EQ(ErrorOf([&] { p.CreateGraphics(false); }), QStringLiteral("Der Drucker druckt aktuell nicht"));
    // Three printers are listed, so 3 is the first index past the end. Below, -2 is the first
    // invalid one, because -1 stands for the default.
    EXPECT_EQ(ErrorOf([&] { p.SetPrinterIndex(3); }),
              QStringLiteral("Druckerindex außerhalb des zulässigen Bereichs"));
    EXPECT_EQ(ErrorOf([&] { p.SetPrinterIndex(-2); }),
              QStringLiteral("Druckerindex außerhalb des zulässigen Bereichs"));
    // While a job runs, the printer and its settings are locked and a second job cannot start.
    p.BeginDoc();
    EXPECT_EQ(ErrorOf([&] { p.SetOrientation(poLandscape); }), QStringLiteral("Druckvorgang läuft"));
    EXPECT_EQ(ErrorOf([&] { p.SetPrinterIndex(1); }), QStringLiteral("Druckvorgang läuft"));
    EXPECT_EQ(ErrorOf([&] { p.BeginDoc(); }), QStringLiteral("Druckvorgang läuft"));
    // Abort ends the job like EndDoc does, so the next choice of printer is accepted again.
    p.Abort();
    EXPECT_FALSE(p.Printing());
    // Choosing this printer raises no error; the ones below come when its settings are needed, for
    // reading as well as for writing.
    p.SetPrinterName(QStringLiteral("Ohne"));
    EXPECT_FALSE(p.DevMode().has_value());
    EXPECT_EQ(ErrorOf([&] { p.Orientation(); }),
              QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar"));
    EXPECT_EQ(ErrorOf([&] { p.SetCopies(2); }),
              QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar"));
    EXPECT_EQ(ErrorOf([&] { p.SetPaperSource(1); }),
              QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar"));
}

TEST(ZovPrinters, APrinterChosenWhileItsDriverDidNotAnswerGetsItsSettingsOnceItAnswers)
{
    Rig rig;
    TPrinter &p = *rig.Printer;
    // A reference into the device's own drivers: changing it later is how the test lets the print
    // server vanish and return.
    FakeDriver &duplex = rig.Device->Drivers[QStringLiteral("Duplex")];
    // Its print server gone: no settings, no metrics.
    const std::optional<TDeviceMode> mode = duplex.Mode;
    duplex.Mode = std::nullopt;
    duplex.Reachable = false;
    EXPECT_EQ(ErrorOf([&] { p.SetPrinterIndex(1); }), QStringLiteral("Ausgewählter Drucker ist ungültig"));
    // The choice stands although the call threw, and the later part relies on that: it never
    // selects the printer again.
    EXPECT_EQ(p.PrinterIndex(), 1);
    // The second attempt shows that a failed one does not leave settings that seem usable.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(ErrorOf([&] { p.SetOrientation(poPortrait); }),
                  QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar"))
            << attempt;

    // Back: the same printer, not chosen again, takes settings and prints, twice.
    duplex.Mode = mode;
    duplex.Reachable = true;
    // In the first round the settings must be fetched afresh, in the second they are there
    // already; both have to print.
    for (int again = 0; again < 2; ++again) {
        SCOPED_TRACE(again);
        p.SetOrientation(poLandscape);
        p.SetSheetSize(ssDIN_A4);
        ASSERT_TRUE(p.DevMode().has_value());
        EXPECT_EQ(p.Orientation(), poLandscape);
        EXPECT_FALSE(p.PaperSizes().empty());
        // A4 turned to landscape is 297 mm wide and 210 mm high.
        EXPECT_GT(p.SheetWidth(), p.SheetHeight());
        p.BeginDoc(QStringLiteral("Karten"), false);
        p.EndDoc();
        EXPECT_EQ(rig.Device->JobTitle, QStringLiteral("Karten"));
    }
    EXPECT_EQ(p.PrinterName(), QStringLiteral("Duplex"));
}

TEST(ZovPrinters, TheOnePrinterIsTheDocumentsPrinterFigures)
{
    Rig rig;
    // Kept for the comparison, since rig.Printer is null after the move.
    TPrinter *printer = rig.Printer.get();
    SetThePrinter(std::move(rig.Printer));
    EXPECT_EQ(&ThePrinter(), printer);
    EXPECT_EQ(ThePrinterFigures(), printer);
    EXPECT_EQ(ThePrinterFigures()->PrinterCount(), 2);
    EXPECT_EQ(ThePrinterFigures()->GetPrinterName(), QStringLiteral("Laser"));
    EXPECT_TRUE(PrinterAvailable());
    // The shared printer outlives the test otherwise, and later tests would find it.
    SetThePrinter(nullptr);
    EXPECT_EQ(ThePrinterFigures(), nullptr);
}

TEST(ZovPrinters, TheFirstPrinterWithoutFaxInItsNameIsSelected)
{
    // The fax is the default and stands first. The second printer has no fax in its name, but no
    // settings either, and is passed over too, which leaves the third.
    Rig rig([](FakePrintDevice &d) {
        d.Order.clear();
        d.Add(QStringLiteral("Büro-FAX"));
        d.Add(QStringLiteral("Ohne"), FakeDriver{std::nullopt});
        d.Add(QStringLiteral("Tinte"));
        d.Default = QStringLiteral("Büro-FAX");
    });
    SetThePrinter(std::move(rig.Printer));
    EXPECT_TRUE(SelectNonFaxPrinter());
    EXPECT_EQ(ThePrinter().PrinterName(), QStringLiteral("Tinte"));
    SetThePrinter(nullptr);
}

TEST(ZovPrinters, ASquareDrawnInTenthsOfAMillimetreLiesFromThePapersCorner)
{
    // 50 dpi keeps the picture small: A4 is 413 x 584 pixels.
    Rig rig([](FakePrintDevice &d) {
        d.Drivers[QStringLiteral("Laser")].Dpi = 50;
        d.Page = QImage(413, 584, QImage::Format_ARGB32_Premultiplied);
        // The image's resolution has to agree with the driver's, here 1969 dots per metre, because
        // a painter on an image takes its dpi from the image.
        d.Page.setDotsPerMeterX(RoundHalfEven(50 / 0.0254));
        d.Page.setDotsPerMeterY(RoundHalfEven(50 / 0.0254));
        d.Page.fill(Qt::white);
    });
    TPrinter &p = *rig.Printer;
    p.SetScaling(cscMM10);
    p.BeginDoc();
    {
        // The braces end the surface before EndDoc closes the page it draws on.
        std::unique_ptr<TMyGraphics> g = p.CreateGraphics(false);
        EXPECT_FLOAT_EQ(g->Faktor(), 0.1f);
        const TGPSolidBrush black(0xFF000000);
        // 10 to 30 mm across and 10 to 20 mm down, measured from the paper's corner. Counted from
        // the printable area instead, the square would move by the unprintable margin and miss the
        // points below.
        g->FillRectangle(&black, TGPRectF{100, 100, 200, 100});
    }
    p.EndDoc();
    const QImage &page = rig.Device->Page;
    // 10 mm is 19.7 pixels at 50 dpi; 30 mm 59.1; 20 mm 39.4.
    EXPECT_LT(qGray(page.pixel(25, 25)), 64);
    // Two points lie inside the square and four just outside, one beyond each edge. The limits 64
    // and 192 leave room for softened edges.
    EXPECT_LT(qGray(page.pixel(55, 35)), 64);
    EXPECT_GT(qGray(page.pixel(17, 25)), 192);
    EXPECT_GT(qGray(page.pixel(25, 17)), 192);
    EXPECT_GT(qGray(page.pixel(62, 25)), 192);
    EXPECT_GT(qGray(page.pixel(25, 42)), 192);
}

} // namespace
