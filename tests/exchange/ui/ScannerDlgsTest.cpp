#include "ScannerDlgs.h"

#include "BilderDlg.h"
#include "BilderPool.h"
#include "EditState.h"
#include "EditorDialogs.h"
#include "GdiPStuff.h"
#include "ModalTestSupport.h"
#include "MyGDIPOBJ.h"
#include "PictureDialogTestSupport.h"
#include "SaneTestBackend.h"
#include "ScreenCursors.h"
#include "TwainStuff.h"
#include "WheelCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

#if defined(__SANITIZE_ADDRESS__)
// The virtual scanner keeps the buffers of its reader thread and its device names past sane_exit
// and is unloaded then, so its leaks name neither a module nor a caller to suppress them by. The
// dialogs' own leaks are checked by the picture dialog tests, which load no scanner library.
extern "C" int __lsan_is_turned_off()
{
    return 1;
}
#endif

namespace {

using modaltest::WhenModal;

// The virtual devices test:0 and test:1 of SANE's "test" backend.
class ScannerDlgsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(FSane.Start());
        ResetEditState();
        BilderPfad = FSane.Path() + QStringLiteral("/Bilder/");
        FTwain = std::make_unique<TTwain32>(QStringLiteral("Test"));
        InstallScannerUi(*FTwain);
        SetTwain32(FTwain.get());
        InstallPictureDialog();
    }
    void TearDown() override
    {
        FreeDlgBilder();
        SetPictureDialog({});
        SetTwain32(nullptr);
        FTwain.reset();
        MemBilder->Clear();
        ResetEditState();
        FSane.Stop();
    }

    // A white picture of 40 x 30 mm at 50 dpi (without its configuration file the backend
    // scans a single pixel).
    static void ChooseWhite(TDlgScannerOptionen *Dlg, const QString &Picture = QStringLiteral("Solid white"))
    {
        if (Picture != QStringLiteral("Solid white")) {
            auto *mode = qobject_cast<QComboBox *>(Dlg->Editor(QStringLiteral("mode")));
            ASSERT_NE(mode, nullptr);
            mode->setCurrentIndex(mode->findText(QStringLiteral("Color")));
            emit mode->activated(mode->currentIndex());
            QApplication::processEvents();
        }
        auto *picture = qobject_cast<QComboBox *>(Dlg->Editor(QStringLiteral("test-picture")));
        ASSERT_NE(picture, nullptr);
        picture->setCurrentIndex(picture->findText(Picture));
        emit picture->activated(picture->currentIndex());
        for (const auto &[name, value] :
             {std::pair{"resolution", 50.0}, std::pair{"br-x", 40.0}, std::pair{"br-y", 30.0}}) {
            if (auto *combo = qobject_cast<QComboBox *>(Dlg->Editor(QString::fromLatin1(name)))) {
                combo->setCurrentIndex(combo->findText(QString::number(value)));
                emit combo->activated(combo->currentIndex());
                continue;
            }
            auto *spin = qobject_cast<QDoubleSpinBox *>(Dlg->Editor(QString::fromLatin1(name)));
            ASSERT_NE(spin, nullptr) << name;
            spin->setValue(value);
        }
    }

    SaneTestBackend FSane;
    std::unique_ptr<TTwain32> FTwain;
};

TEST_F(ScannerDlgsTest, TheChooserListsTheDevicesAndKeepsTheSourceOnCancel)
{
    WhenModal<TDlgScannerWahl>([](TDlgScannerWahl *dlg) {
        EXPECT_EQ(dlg->List()->count(), 2);
        EXPECT_EQ(dlg->List()->currentRow(), 0);
        dlg->reject();
    });
    EXPECT_TRUE(FTwain->SelectDeviceDialog());
    EXPECT_EQ(FTwain->DeviceName(), QStringLiteral("test:0"));
    WhenModal<TDlgScannerWahl>([](TDlgScannerWahl *dlg) {
        dlg->List()->setCurrentRow(1);
        dlg->accept();
    });
    EXPECT_TRUE(FTwain->SelectDeviceDialog());
    EXPECT_EQ(FTwain->DeviceName(), QStringLiteral("test:1"));
    EXPECT_EQ(FTwain->ScannerIndex(), 1);
}

TEST_F(ScannerDlgsTest, TheOptionsFollowTheDevice)
{
    SANE_Status status = SANE_STATUS_GOOD;
    ASSERT_TRUE(FTwain->Scanners().size() > 0);
    // The library is started by the list; the device opens on its own here.
    QImage unused;
    int aborts = 0;
    FTwain->OnTransferAbort = [&] { ++aborts; };
    WhenModal<TDlgScannerOptionen>([](TDlgScannerOptionen *dlg) {
        // Gray has no three-pass option; Color brings it (the device asks for a reload).
        auto *mode = qobject_cast<QComboBox *>(dlg->Editor(QStringLiteral("mode")));
        ASSERT_NE(mode, nullptr);
        mode->setCurrentIndex(mode->findText(QStringLiteral("Gray")));
        emit mode->activated(mode->currentIndex());
        QApplication::processEvents();
        EXPECT_EQ(dlg->Editor(QStringLiteral("three-pass")), nullptr);
        mode = qobject_cast<QComboBox *>(dlg->Editor(QStringLiteral("mode")));
        mode->setCurrentIndex(mode->findText(QStringLiteral("Color")));
        emit mode->activated(mode->currentIndex());
        QApplication::processEvents();
        EXPECT_NE(qobject_cast<QCheckBox *>(dlg->Editor(QStringLiteral("three-pass"))), nullptr);
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        Screenshot(dlg, QStringLiteral("scanner-optionen.png"));
        dlg->reject();
    });
    EXPECT_FALSE(FTwain->Import(unused));
    EXPECT_EQ(aborts, 1);
    (void)status;
}

// The options scroll: a notch over an option's control that has no focus changes no option.
TEST_F(ScannerDlgsTest, TheWheelOverTheOptionsChangesNone)
{
    QImage unused;
    wheelcheck::TWheelReport report;
    WhenModal<TDlgScannerOptionen>([&report](TDlgScannerOptionen *dlg) {
        QApplication::processEvents();
        report.Look(dlg, QStringLiteral("TDlgScannerOptionen"));
        dlg->reject();
    });
    EXPECT_FALSE(FTwain->Import(unused));
    EXPECT_GT(report.Turned, 5);
    for (const wheelcheck::TFinding &f : report.Findings)
        ADD_FAILURE() << f.Control.toStdString() << ": " << f.Detail.toStdString();
}

TEST_F(ScannerDlgsTest, AScanInThePictureDialogBecomesThePicture)
{
    TBild bild;
    QTimer::singleShot(0, [] {
        TDlgBilder *dlg = TDlgBilder::Instance();
        EXPECT_TRUE(dlg->BtnBQScanner->isEnabled());
        ASSERT_EQ(dlg->ScannerMenu->actions().size(), 2);
        EXPECT_TRUE(dlg->ScannerMenu->actions()[0]->text().startsWith(QStringLiteral("Quelle: ")));
        EXPECT_TRUE(dlg->ScannerMenu->actions()[0]->isChecked());
        EXPECT_TRUE(dlg->BtnBQScanner->toolTip().startsWith(QStringLiteral("Einscannen von\n")));
        WhenModal<TDlgScannerOptionen>([](TDlgScannerOptionen *opt) {
            ChooseWhite(opt);
            opt->BtnScannen()->click();
        });
        dlg->ScannerClick();
        EXPECT_EQ(dlg->Datei(), QStringLiteral("(über Scanner/Twain)"));
        EXPECT_TRUE(dlg->BmpInMemory());
        EXPECT_EQ(dlg->TxtBQDatei->text(), QStringLiteral("(über Scanner/Twain)"));
        ASSERT_NE(dlg->OrgBitmap(), nullptr);
        EXPECT_EQ(dlg->OrgBitmap()->GetWidth(), 78u); // 40 mm at 50 dpi
        ARGB c = 0;
        dlg->OrgBitmap()->GetPixel(10, 10, c);
        EXPECT_EQ(c, 0xFFFFFFFFu);
        if (!qEnvironmentVariableIsEmpty("ZV_SCREENSHOT_DIR")) {
            // The backend's colour pattern shows better than white.
            WhenModal<TDlgScannerOptionen>([](TDlgScannerOptionen *opt) {
                ChooseWhite(opt, QStringLiteral("Color pattern"));
                opt->BtnScannen()->click();
            });
            dlg->ScannerClick();
            dlg->show();
            QApplication::processEvents();
            Screenshot(dlg, QStringLiteral("bilderdlg-scan.png"));
        }
        dlg->BtnUebernehmen->click();
    });
    EXPECT_TRUE(ExecutePictureDialog(bild, true, false));
    EXPECT_EQ(bild.Datei(), QStringLiteral("(über Scanner/Twain)"));
    EXPECT_FALSE(bild.Empty());
}

// A scanner that is not there any more (unplugged, switched off): the scan says so in one
// message and takes nothing as the picture; with a scanner there again the next scan works.
TEST_F(ScannerDlgsTest, AScannerThatIsGoneSaysSoAndTheNextScanWorks)
{
    qputenv("SANE_DEFAULT_DEVICE", "test:7");
    FTwain = std::make_unique<TTwain32>(QStringLiteral("Test"));
    InstallScannerUi(*FTwain);
    SetTwain32(FTwain.get());
    TBild bild;
    QStringList titles;
    QTimer::singleShot(0, [&titles] {
        TDlgBilder *dlg = TDlgBilder::Instance();
        for (int round = 0; round < 2; ++round) {
            // The message, not the picture dialog below it.
            QTimer answer;
            QObject::connect(&answer, &QTimer::timeout, [&titles] {
                QWidget *m = QApplication::activeModalWidget();
                if (m && m->isVisible() && m->findChild<QWidget *>(QStringLiteral("Info"))) {
                    titles << m->windowTitle();
                    m->close();
                }
            });
            answer.start(5);
            dlg->ScannerClick();
            answer.stop();
            EXPECT_EQ(titles.size(), round + 1);
            EXPECT_EQ(titles.value(round), QStringLiteral("Fehler!"));
            EXPECT_EQ(dlg->OrgBitmap(), nullptr) << "nothing was scanned";
        }
        // The scanner is back: chosen from the scanner menu, it scans.
        Twain32()->SetScannerIndex(0);
        WhenModal<TDlgScannerOptionen>([](TDlgScannerOptionen *opt) {
            ChooseWhite(opt);
            opt->BtnScannen()->click();
        });
        dlg->ScannerClick();
        EXPECT_TRUE(dlg->BmpInMemory());
        ASSERT_NE(dlg->OrgBitmap(), nullptr);
        EXPECT_EQ(dlg->OrgBitmap()->GetWidth(), 78u);
        dlg->BtnUebernehmen->click();
    });
    EXPECT_TRUE(ExecutePictureDialog(bild, true, false));
    EXPECT_EQ(bild.Datei(), QStringLiteral("(über Scanner/Twain)"));
    EXPECT_EQ(titles.size(), 2);
}

TEST_F(ScannerDlgsTest, TheScannerMenuListsEachDeviceOnceHoweverOftenItOpens)
{
    for (int round = 0; round < 3; ++round) {
        TBild bild;
        QTimer::singleShot(0, [] {
            TDlgBilder *dlg = TDlgBilder::Instance();
            EXPECT_EQ(dlg->ScannerMenu->actions().size(), 2);
            // Choosing the second source from the menu makes it current.
            dlg->ScannerMenu->actions()[1]->trigger();
            EXPECT_EQ(Twain32()->ScannerIndex(), 1);
            EXPECT_TRUE(dlg->ScannerMenu->actions()[1]->isChecked());
            dlg->BtnVerwerfen->click();
        });
        ExecutePictureDialog(bild, false, false);
    }
}

TEST_F(ScannerDlgsTest, CancellingTheOptionsChangesNothing)
{
    TBild bild;
    QTimer::singleShot(0, [] {
        TDlgBilder *dlg = TDlgBilder::Instance();
        WhenModal<TDlgScannerOptionen>([](TDlgScannerOptionen *opt) { opt->reject(); });
        dlg->ScannerClick();
        EXPECT_TRUE(dlg->Datei().isEmpty());
        EXPECT_EQ(dlg->OrgBitmap(), nullptr);
        dlg->BtnUebernehmen->click();
    });
    ExecutePictureDialog(bild, true, false);
    EXPECT_TRUE(bild.Empty());
}

} // namespace

int main(int argc, char **argv)
{
    return RunPictureDialogTests(argc, argv);
}
