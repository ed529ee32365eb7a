// The main window's print commands on two fake printers.

#include "CZN_Main.h"
#include "MainWindowTestSupport.h"

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "CZN_DruckenDlg.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "CZN_Zentral.h"
#include "ControlsStartup.h"
#include "DataComboBox.h"
#include "DocumentServices.h"
#include "EditServices.h"
#include "EditState.h"
#include "FakePrintDevice.h"
#include "MyButtonControls.h"
#include "MyGDIPOBJ.h"
#include "NumInput.h"
#include "Optionen.h"
#include "PrintRun.h"
#include "ServiceSteps.h"
#include "Zentral.h"
#include "ZentralStartup.h"
#include "ZovPrinters.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <deque>
#include <functional>
#include <memory>

namespace {

// Fake printers that note on which printer each job was started.
class RecordingDevice : public FakePrintDevice
{
public:
    // One entry for each call of StartJob, in order, including the calls that are refused.
    QStringList JobDevices;
    // The driver refuses every document.
    bool Refuse = false;
    std::unique_ptr<IPrintJob> StartJob(const QString &Device, const TDeviceMode &Mode, const QString &Title,
                                        const QString &OutputFile) override
    {
        // Noted before the refusal is looked at, so a test can tell a refused job from one that
        // was never started.
        JobDevices << Device;
        if (Refuse)
            return nullptr;
        return FakePrintDevice::StartJob(Device, Mode, Title, OutputFile);
    }
};

// Puts a new pair of printers behind ThePrinter() and returns a bare pointer to their device.
// Ownership goes to the TPrinter, so the pointer must not be used once another printer has been
// installed. Each test's SetUp calls this again, which gives it an empty JobDevices and Refuse at
// false.
RecordingDevice *InstallPrinters()
{
    auto device = std::make_unique<RecordingDevice>();
    // Taken before the move below, which leaves the unique_ptr empty.
    RecordingDevice *fake = device.get();
    FakeDriver laser;
    laser.Dpi = 50;
    laser.Left = laser.Top = laser.Right = laser.Bottom = 8;
    // Selected again, the printer starts in landscape.
    laser.Mode->dmOrientation = 2;
    // Both printers get the same driver values, so in these tests only the name tells them apart.
    device->Add(QStringLiteral("Laser"), laser);
    device->Add(QStringLiteral("Zweiter"), laser);
    device->Default = QStringLiteral("Laser");
    SetThePrinter(std::make_unique<TPrinter>(std::move(device)));
    return fake;
}

// Keeps one session open around all tests of the program. It is made in SetUp and not in a
// constructor, because the object itself is already created during static initialisation, before
// main runs.
class MainWindowEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        FSession = std::make_unique<MainWindowSession>("main-print-test");
        InstallPrinters();
    }
    void TearDown() override { FSession.reset(); }

private:
    std::unique_ptr<MainWindowSession> FSession;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment);

// Answers the modal windows of the start: the sheet dialog chooses "Standard", the welcome window
// starts, message dialogs take their first button.
class StartAnswerer
{
public:
    // A modal window blocks the code that opened it but runs its own event loop, so a timer still
    // fires there. Every 5 ms Answer looks at whichever modal window is active. Destroying the
    // object stops the timer and with it the answering.
    StartAnswerer()
    {
        QObject::connect(&FTimer, &QTimer::timeout, [] { Answer(); });
        FTimer.start(5);
    }

private:
    static void Answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        // The windows are told apart by a control they contain, not by their title. For the sheet
        // dialog the maker of the first pool card named "Standard" is set before the list is
        // searched. If the list has no such entry, its selection stays as it is and the button is
        // pressed all the same.
        if (auto *list = modal->findChild<TMyListBox *>(QStringLiteral("LBVisiBlaetter"))) {
            auto *makers = modal->findChild<TDataComboBox *>(QStringLiteral("CBHersteller"));
            for (int32_t i = 0; i < KartenPool().Count(); ++i)
                if (KartenPool().Items(i)->Bezeichnung() == QStringLiteral("Standard")) {
                    makers->SetData(KartenPool().Items(i)->Hersteller());
                    makers->OnChange();
                    break;
                }
            const QList<QListWidgetItem *> found =
                list->findItems(QStringLiteral("Standard"), Qt::MatchExactly);
            if (!found.isEmpty())
                list->setCurrentItem(found.front());
            modal->findChild<QPushButton *>(QStringLiteral("BtnUebernehmen"))->click();
            return;
        }
        if (auto *start = modal->findChild<QPushButton *>(QStringLiteral("BtnStarten"))) {
            start->click();
            return;
        }
        PressFirstButtonOrClose(modal);
    }

    QTimer FTimer;
};

// Gives each test a fully started main window on fresh fake printers, with "Laser" as the default.
class MainDrucken : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        ResetDruckWerte();
        Device = InstallPrinters();
        // Must exist before the window is made, so that dialogs of the start find an answer. It
        // ends with SetUp, so it can't take dialogs away from the ModalSteps of a test.
        StartAnswerer answerer;
        Window = std::make_unique<TFrmMain>();
        // Waits in slices of 10 ms, at most 400 of them or about 4 seconds; qWait handles events
        // meanwhile, so the stages can go on.
        for (int i = 0; i < 400 && !Window->StartStagesDone(); ++i)
            QTest::qWait(10);
        ASSERT_TRUE(Window->StartStagesDone());
        ASSERT_NE(GetLayout()->VisiBlatt(), nullptr);
    }
    void TearDown() override
    {
        // The window goes first, while the options file is still open and the edit state is still
        // in place.
        Window.reset();
        CloseOptionsFile();
        QFile::remove(OptionsFileName());
        ResetEditState();
        ResetDruckWerte();
    }
    QAction *Act(const char *Name) const { return Window->Action(QString::fromUtf8(Name)); }
    // Asks the button for its menu at each call, so a test sees the entries as they are after a
    // command.
    QList<QAction *> PrintMenu() const
    {
        return Window->findChild<QToolButton *>(QStringLiteral("BtnDrucken"))->menu()->actions();
    }

    RecordingDevice *Device = nullptr;
    std::unique_ptr<TFrmMain> Window;
};

// Prints through the menu entry for "Zweiter" and checks that the job went there while "Laser" is
// current again afterwards. The way back is the delicate part: the grey chosen for "Laser" has to
// survive it, and the orientation has to be the layout's, although a newly selected fake printer
// starts in landscape.
TEST_F(MainDrucken, PrintingOnAnotherPrinterLeavesTheFormerOneCurrentInTheLayoutsOrientation)
{
    EXPECT_TRUE(Act("AcDateiDrucken")->isEnabled());
    EXPECT_TRUE(Act("AcDruckerEinrichten")->isEnabled());
    EXPECT_EQ(Act("AcDateiDrucken")->property("hint").toString(), QStringLiteral("Laser"));
    const QList<QAction *> menu = PrintMenu();
    ASSERT_EQ(menu.size(), 3);
    EXPECT_EQ(menu[0]->text(), QStringLiteral("Drucken auf Zweiter"));
    ASSERT_TRUE(menu[0]->isEnabled());

    // Grey chosen in the set-up of the current printer.
    TDeviceMode grey = *ThePrinter().DevMode();
    // Changed in a copy and handed back through SetDevMode.
    grey.dmColor = DMCOLOR_MONOCHROME;
    ThePrinter().SetDevMode(grey);

    QString chosen;
    // Set up before the trigger, because the dialog opens and is answered inside that call.
    ModalSteps steps({[&](QWidget *Dlg) {
        chosen = Dlg->findChild<TDataComboBox *>(QStringLiteral("CBDrucker"))->currentText();
        Dlg->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
    }});
    menu[0]->trigger();
    EXPECT_EQ(ThePrinter().DevMode()->dmColor, DMCOLOR_MONOCHROME) << "the set-up's choice stays";
    EXPECT_EQ(steps.Titles, QStringList{QStringLiteral("Drucken ...")});
    EXPECT_EQ(chosen, QStringLiteral("Zweiter"));
    EXPECT_EQ(Device->JobDevices, QStringList{QStringLiteral("Zweiter")});
    EXPECT_EQ(ThePrinter().PrinterName(), QStringLiteral("Laser"));
    EXPECT_EQ(ThePrinter().Orientation(), GetLayout()->GetOrientation());
    EXPECT_EQ(Act("AcDateiDrucken")->property("hint").toString(), QStringLiteral("Laser"));
    EXPECT_FALSE(Printing);
    EXPECT_FALSE(OutputMode);
}

// Clicks the front sides off in the print dialog, which brings up a second window with two
// buttons. The first pass presses the second button and expects no job; the second pass presses
// the first button and expects one.
TEST_F(MainDrucken, BacksAloneAskToTurnTheSheetsAndCancelPrintsNothing)
{
    GetLayout()->SetVerwRueckseite(true);
    GetLayout()->SetVisitenkarte(false);
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        // Both passes use the same device, so the list must start empty each time.
        Device->JobDevices.clear();
        ModalSteps steps({[](QWidget *Dlg) {
                              Dlg->findChild<TMyCheckBox *>(QStringLiteral("CBVorderseiten"))->click();
                              Dlg->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
                          },
                          [yes](QWidget *Question) {
                              const std::vector<QPushButton *> buttons = ButtonsOf(Question);
                              // A failed ASSERT leaves only this lambda, not the test; it keeps
                              // the index below within the list.
                              ASSERT_EQ(buttons.size(), 2u);
                              (yes ? buttons[0] : buttons[1])->click();
                          }});
        Act("AcDateiDrucken")->trigger();
        EXPECT_EQ(steps.Titles,
                  (QStringList{QStringLiteral("Drucken ..."), QStringLiteral("Drucker-Information:")}));
        EXPECT_EQ(Device->JobDevices.size(), yes ? 1 : 0);
        EXPECT_FALSE(Printing);
    }
}

TEST_F(MainDrucken, PrinterSetUpGivesThePrinterTheLayoutsOrientation)
{
    // Set to the opposite of the layout's orientation, so the check at the end can't pass merely
    // because the two agreed from the start. The dialog is rejected, so the command has to set the
    // orientation even without an OK.
    ThePrinter().SetOrientation(GetLayout()->GetOrientation() == poPortrait ? poLandscape : poPortrait);
    ModalSteps steps({[](QWidget *Dlg) {
        ASSERT_NE(qobject_cast<QDialog *>(Dlg), nullptr);
        static_cast<QDialog *>(Dlg)->reject();
    }});
    Act("AcDruckerEinrichten")->trigger();
    EXPECT_EQ(steps.Titles.size(), 1);
    EXPECT_EQ(ThePrinter().Orientation(), GetLayout()->GetOrientation());
    EXPECT_EQ(PrintMenu().front()->text(), QStringLiteral("Drucken auf Zweiter"));
    EXPECT_EQ(Act("AcDateiDrucken")->property("hint").toString(), QStringLiteral("Laser"));
}

// Asks for 25 cards from a driver that returns no job. The attempt is recorded once, an error
// window follows, and after it no printing state may be left over.
TEST_F(MainDrucken, APrinterErrorIsReportedAndTheWindowIsBackToNormal)
{
    Device->Refuse = true;
    ModalSteps steps({[](QWidget *Dlg) {
                          Dlg->findChild<TMyRadioButton *>(QStringLiteral("RBAnzKarten"))->click();
                          auto *karten = Dlg->findChild<TIntInput *>(QStringLiteral("IIAnzKarten"));
                          karten->SetValue(25);
                          Dlg->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
                      },
                      [](QWidget *Error) { ButtonsOf(Error).front()->click(); }});
    Act("AcDateiDrucken")->trigger();
    EXPECT_EQ(steps.Titles, (QStringList{QStringLiteral("Drucken ..."),
                                         QStringLiteral("Fehler bei Zugriff auf Drucker!")}));
    EXPECT_EQ(Device->JobDevices.size(), 1);
    // The printer's own state; the plain Printing below is a separate flag, and both must be
    // cleared.
    EXPECT_FALSE(ThePrinter().Printing());
    EXPECT_EQ(ThePrinter().Copies(), 1);
    EXPECT_FALSE(Printing);
    EXPECT_FALSE(OutputMode);
    // Null means that no override cursor, such as a wait cursor, is left on the stack.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Window->isEnabled());
}

} // namespace
