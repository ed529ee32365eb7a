#include "TwainStuff.h"

#include "SaneTestBackend.h"

#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
// The virtual scanner keeps the buffers of its reader thread and its device names past sane_exit
// and is unloaded then, so its leaks name neither a module nor a caller to suppress them by. The
// picture code itself is leak-checked by the frame tests, which load no scanner library.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}
#endif

namespace {

// The virtual devices test:0 and test:1 of SANE's "test" backend.
class TwainStuffTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(FSane.Start()); }
    void TearDown() override { FSane.Stop(); }

    static std::vector<std::pair<QString, QString>> TestArea()
    {
        return {{QStringLiteral("resolution"), QStringLiteral("50")},
                {QStringLiteral("tl-x"), QStringLiteral("0")},
                {QStringLiteral("tl-y"), QStringLiteral("0")},
                {QStringLiteral("br-x"), QStringLiteral("40")},
                {QStringLiteral("br-y"), QStringLiteral("30")}};
    }

    // Scans test:0 with the options given by name; Error receives the message of a failure.
    static QImage Scan(TTwain32 &Twain, const std::vector<std::pair<QString, QString>> &Options,
                       QString &Error, bool &Result)
    {
        TScannerUi ui;
        ui.EditOptions = [&Options](TSaneDevice &Device, const QString &) {
            for (const auto &[name, value] : Options)
                EXPECT_TRUE(Device.SetOption(name, value))
                    << name.toStdString() << "=" << value.toStdString();
            // Without its configuration file the backend scans one pixel: 40 x 30 mm at 50 dpi
            // (a hand scanner has no area to set).
            for (const auto &[name, value] : TestArea())
                Device.SetOption(name, value);
            return true;
        };
        Twain.SetUi(std::move(ui));
        QImage image;
        Error.clear();
        Result = false;
        try {
            Result = Twain.Import(image);
        } catch (const ETwainError &e) {
            Error = e.Message();
        }
        return image;
    }

    SaneTestBackend FSane;
};

TEST_F(TwainStuffTest, WithoutTheLibraryThereIsNoScanner)
{
    TTwain32 twain(QStringLiteral("Test"), QStringLiteral("libsane-not-there.so.1"));
    EXPECT_FALSE(twain.Exists());
    EXPECT_TRUE(twain.Scanners().isEmpty());
    EXPECT_EQ(twain.ScannerIndex(), -1);
    twain.SetScannerIndex(0);
    EXPECT_EQ(twain.ScannerIndex(), -1);
    EXPECT_FALSE(twain.SelectDeviceDialog());
    QImage image;
    bool events = false;
    twain.OnTransferReady = [&] { events = true; };
    twain.OnTransferAbort = [&] { events = true; };
    EXPECT_FALSE(twain.Import(image));
    EXPECT_TRUE(image.isNull());
    EXPECT_FALSE(events);
}

TEST_F(TwainStuffTest, ALibraryWithoutTheEntryPointsIsRefused)
{
    try {
        TTwain32 twain(QStringLiteral("Test"), QStringLiteral("libz.so.1"));
        FAIL() << "no error";
    } catch (const ETwainError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("DSMEntry konnte in Twain DLL nicht gefunden werden!"));
    }
}

TEST_F(TwainStuffTest, ListsEachTestDeviceOnce)
{
    TTwain32 twain(QStringLiteral("Test"));
    ASSERT_TRUE(twain.Exists());
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(twain.ScannerNames(), (QStringList{QStringLiteral("test:0"), QStringLiteral("test:1")}));
        ASSERT_EQ(twain.Scanners().size(), 2);
        EXPECT_NE(twain.Scanners()[0], twain.Scanners()[1]);
        EXPECT_TRUE(twain.Scanners()[0].startsWith(QStringLiteral("Noname frontend-tester")));
    }
    EXPECT_EQ(twain.ScannerIndex(), 0);
    EXPECT_EQ(twain.DeviceName(), QStringLiteral("test:0"));
}

TEST_F(TwainStuffTest, TheDefaultDeviceComesFromTheEnvironment)
{
    qputenv("SANE_DEFAULT_DEVICE", "test:1");
    TTwain32 twain(QStringLiteral("Test"));
    EXPECT_EQ(twain.ScannerIndex(), 1);
}

TEST_F(TwainStuffTest, TheChooserKeepsOrSetsTheSource)
{
    TTwain32 twain(QStringLiteral("Test"));
    int32_t shownIndex = -2;
    bool answer = false;
    int32_t choice = 1;
    TScannerUi ui;
    ui.ChooseDevice = [&](const QStringList &Captions, int32_t &Index) {
        EXPECT_EQ(Captions.size(), 2);
        shownIndex = Index;
        Index = choice;
        return answer;
    };
    twain.SetUi(ui);
    // Cancel: true, the source stays.
    EXPECT_TRUE(twain.SelectDeviceDialog());
    EXPECT_EQ(shownIndex, 0);
    EXPECT_EQ(twain.DeviceName(), QStringLiteral("test:0"));
    EXPECT_EQ(twain.ScannerIndex(), 0);
    // OK: the chosen source, its index found again on the next read.
    answer = true;
    EXPECT_TRUE(twain.SelectDeviceDialog());
    EXPECT_EQ(twain.DeviceName(), QStringLiteral("test:1"));
    EXPECT_EQ(twain.ScannerIndex(), 1);
    // The preselection is the current source.
    choice = 0;
    EXPECT_TRUE(twain.SelectDeviceDialog());
    EXPECT_EQ(shownIndex, 1);
    EXPECT_EQ(twain.ScannerIndex(), 0);
}

TEST_F(TwainStuffTest, AnIndexBeyondTheListGivesTheCurrentSource)
{
    TTwain32 twain(QStringLiteral("Test"));
    twain.SetScannerIndex(1);
    EXPECT_EQ(twain.DeviceName(), QStringLiteral("test:1"));
    for (int32_t bad : {2, 99, -5}) {
        twain.SetScannerIndex(bad);
        EXPECT_EQ(twain.ScannerIndex(), 1) << bad;
        EXPECT_EQ(twain.DeviceName(), QStringLiteral("test:1")) << bad;
    }
    twain.SetScannerIndex(-1);
    EXPECT_EQ(twain.ScannerIndex(), 1);
}

using TOptions = std::vector<std::pair<QString, QString>>;

struct ScanCase
{
    const char *Name;
    TOptions Options;
    QRgb Expected; // every pixel of the picture
};

TEST_F(TwainStuffTest, SolidPicturesComeOutExactlyInEveryFormat)
{
    const QString black = QStringLiteral("Solid black");
    const QString white = QStringLiteral("Solid white");
    const QString gray = QStringLiteral("Gray");
    const QString color = QStringLiteral("Color");
    const ScanCase cases[] = {
        {"gray 1 black", {{"mode", gray}, {"depth", "1"}, {"test-picture", black}}, 0xFF000000},
        {"gray 1 white", {{"mode", gray}, {"depth", "1"}, {"test-picture", white}}, 0xFFFFFFFF},
        {"gray 8 black", {{"mode", gray}, {"depth", "8"}, {"test-picture", black}}, 0xFF000000},
        {"gray 8 white", {{"mode", gray}, {"depth", "8"}, {"test-picture", white}}, 0xFFFFFFFF},
        {"gray 16 white", {{"mode", gray}, {"depth", "16"}, {"test-picture", white}}, 0xFFFFFFFF},
        {"color 8 white", {{"mode", color}, {"depth", "8"}, {"test-picture", white}}, 0xFFFFFFFF},
        {"color 16 black", {{"mode", color}, {"depth", "16"}, {"test-picture", black}}, 0xFF000000},
        {"color 8 three-pass white",
         {{"mode", color}, {"depth", "8"}, {"three-pass", "true"}, {"test-picture", white}},
         0xFFFFFFFF},
        {"gray 8 hand scanner white",
         {{"mode", gray}, {"depth", "8"}, {"hand-scanner", "true"}, {"test-picture", white}},
         0xFFFFFFFF},
        {"gray 8 ppl-loss white",
         {{"mode", gray}, {"depth", "8"}, {"ppl-loss", "7"}, {"test-picture", white}},
         0xFFFFFFFF},
    };
    TTwain32 twain(QStringLiteral("Test"));
    for (const ScanCase &c : cases) {
        QString error;
        bool result = false;
        const QImage image = Scan(twain, c.Options, error, result);
        ASSERT_TRUE(result) << c.Name << ": " << error.toStdString();
        ASSERT_FALSE(image.isNull()) << c.Name;
        EXPECT_GT(image.width(), 10) << c.Name;
        EXPECT_GT(image.height(), 10) << c.Name;
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                wrong += image.pixel(x, y) != c.Expected;
        EXPECT_EQ(wrong, 0) << c.Name;
    }
}

// The same test picture in several formats shows the same pixels: three passes joined as one,
// and the black and white grid at 16 bits reduced to 8. (The backend draws its colour pattern
// at 16 bits with other colours; the byte order is checked on hand-built frames.)
TEST_F(TwainStuffTest, EveryFormatShowsTheSamePicture)
{
    TTwain32 twain(QStringLiteral("Test"));
    for (const QString &picture : {QStringLiteral("Color pattern"), QStringLiteral("Grid")}) {
        const bool grid = picture == QStringLiteral("Grid");
        QString error;
        bool result = false;
        const TOptions base{{"mode", "Color"}, {"depth", "8"}, {"test-picture", picture}};
        const QImage reference = Scan(twain, base, error, result);
        ASSERT_TRUE(result) << error.toStdString();
        const std::pair<const char *, TOptions> variants[] = {
            {"16 bit", {{"mode", "Color"}, {"depth", "16"}, {"test-picture", picture}}},
            {"three-pass",
             {{"mode", "Color"}, {"depth", "8"}, {"three-pass", "true"}, {"test-picture", picture}}},
        };
        for (const auto &[name, options] : variants) {
            if (!grid && std::string(name) == "16 bit")
                continue;
            const QImage image = Scan(twain, options, error, result);
            ASSERT_TRUE(result) << name << ": " << error.toStdString();
            ASSERT_EQ(image.size(), reference.size()) << name;
            int wrong = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != reference.pixel(x, y) && wrong++ < 3)
                        ADD_FAILURE()
                            << name << " " << picture.toStdString() << " at " << x << "," << y << ": "
                            << std::hex << image.pixel(x, y) << " vs " << reference.pixel(x, y);
            EXPECT_EQ(wrong, 0) << name;
        }
    }
}

TEST_F(TwainStuffTest, PaddedLinesKeepOnlyTheirPixels)
{
    TTwain32 twain(QStringLiteral("Test"));
    QString error;
    bool result = false;
    const QImage plain =
        Scan(twain, {{"mode", "Gray"}, {"depth", "8"}, {"test-picture", "Grid"}}, error, result);
    ASSERT_TRUE(result) << error.toStdString();
    const QImage lossy =
        Scan(twain, {{"mode", "Gray"}, {"depth", "8"}, {"ppl-loss", "9"}, {"test-picture", "Grid"}}, error,
             result);
    ASSERT_TRUE(result) << error.toStdString();
    EXPECT_EQ(lossy.width(), plain.width() - 9);
    ASSERT_EQ(lossy.height(), plain.height());
    EXPECT_EQ(lossy, plain.copy(0, 0, lossy.width(), lossy.height()));
}

TEST_F(TwainStuffTest, AFeederGivesOnePicture)
{
    TTwain32 twain(QStringLiteral("Test"));
    int ready = 0;
    twain.OnTransferReady = [&] { ++ready; };
    QString error;
    bool result = false;
    const QImage image = Scan(
        twain, {{"source", "Automatic Document Feeder"}, {"mode", "Gray"}, {"test-picture", "Solid white"}},
        error, result);
    EXPECT_TRUE(result) << error.toStdString();
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(ready, 1);
    // The next scan starts afresh.
    const QImage again = Scan(twain, {{"mode", "Gray"}, {"test-picture", "Solid black"}}, error, result);
    EXPECT_TRUE(result) << error.toStdString();
    EXPECT_EQ(again.pixel(0, 0), 0xFF000000u);
}

TEST_F(TwainStuffTest, ReadErrorsEndTheScanWithSanesText)
{
#if defined(__SANITIZE_ADDRESS__)
    // The virtual scanner ends its reader thread by cancelling it after a read error; cancelled
    // while it holds AddressSanitizer's allocator lock, the next scan's thread waits for ever.
    GTEST_SKIP() << "the virtual scanner's cancelled reader can deadlock AddressSanitizer's allocator";
#endif
    const std::map<QString, QString> statuses{{"SANE_STATUS_JAMMED", "Document feeder jammed"},
                                              {"SANE_STATUS_IO_ERROR", "Error during device I/O"},
                                              {"SANE_STATUS_NO_MEM", "Out of memory"}};
    TTwain32 twain(QStringLiteral("Test"));
    for (const auto &[status, text] : statuses) {
        int ready = 0;
        twain.OnTransferReady = [&] { ++ready; };
        QString error;
        bool result = true;
        const QImage image = Scan(twain, {{"read-return-value", status}}, error, result);
        EXPECT_FALSE(result) << status.toStdString();
        EXPECT_TRUE(image.isNull()) << status.toStdString();
        EXPECT_TRUE(error.contains(text)) << error.toStdString();
        EXPECT_TRUE(error.startsWith(QStringLiteral("DS Fehler in "))) << error.toStdString();
        EXPECT_EQ(ready, 0);
    }
}

TEST_F(TwainStuffTest, ClosingTheOptionsWithoutAScanIsAnAbort)
{
    TTwain32 twain(QStringLiteral("Test"));
    int abort = 0;
    int ready = 0;
    twain.OnTransferAbort = [&] { ++abort; };
    twain.OnTransferReady = [&] { ++ready; };
    TScannerUi ui;
    ui.EditOptions = [](TSaneDevice &, const QString &) { return false; };
    twain.SetUi(ui);
    QImage image(QSize(3, 3), QImage::Format_ARGB32);
    image.fill(0xFF123456);
    EXPECT_FALSE(twain.Import(image));
    EXPECT_EQ(abort, 1);
    EXPECT_EQ(ready, 0);
    EXPECT_EQ(image.pixel(1, 1), 0xFF123456u);
}

TEST_F(TwainStuffTest, ACancelDuringAReadReturnsPromptly)
{
    TTwain32 twain(QStringLiteral("Test"));
    TScannerUi ui;
    ui.EditOptions = [](TSaneDevice &Device, const QString &) {
        // Each read waits a second: the whole picture would take minutes.
        EXPECT_TRUE(Device.SetOption(QStringLiteral("read-delay"), QStringLiteral("true")));
        EXPECT_TRUE(Device.SetOption(QStringLiteral("read-delay-duration"), QStringLiteral("1000000")));
        EXPECT_TRUE(Device.SetOption(QStringLiteral("read-limit"), QStringLiteral("true")));
        EXPECT_TRUE(Device.SetOption(QStringLiteral("read-limit-size"), QStringLiteral("1")));
        for (const auto &[name, value] : TestArea())
            EXPECT_TRUE(Device.SetOption(name, value)) << name.toStdString();
        return true;
    };
    ui.WaitForScan = [](TSaneScan &Scan) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        Scan.Cancel();
        while (!Scan.Finished())
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    twain.SetUi(ui);
    QImage image(QSize(2, 2), QImage::Format_ARGB32);
    image.fill(0xFF654321);
    QElapsedTimer timer;
    timer.start();
    EXPECT_FALSE(twain.Import(image));
    EXPECT_LT(timer.elapsed(), 5000);
    EXPECT_EQ(image.size(), QSize(2, 2));
    EXPECT_EQ(image.pixel(0, 0), 0xFF654321u);
}

} // namespace
