// Printing from the main window while its print server fails: a server of the test's own (two
// queues for one test printer) is stopped before the print dialog, while it is open and between
// the jobs of a run; a queue is removed, refuses jobs or is paused. Each failure shows one message
// and claims no job, the open layout stays as it was, and once the server is mended the same
// queue prints again without being chosen anew.

#include "CZN_Main.h"
#include "MainWindowTestSupport.h"

#include "CZN_DruckenDlg.h"
#include "CZN_Zentral.h"
#include "CupsPrintDevice.h"
#include "EditServices.h"
#include "EditState.h"
#include "ExtDlgForm.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "Optionen.h"
#include "PrintRun.h"
#include "PrintServerRig.h"
#include "Status.h"
#include "Zentral.h"

#include <QAction>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

const QString First = QStringLiteral("rig-eins");
const QString Second = QStringLiteral("rig-zwei");
const QString PrinterError = QStringLiteral("Fehler bei Zugriff auf Drucker!");

TPrintServerRig *Rig = nullptr;

class PrintServerEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The server is named before anything asks the print server.
        FRig = std::make_unique<TPrintServerRig>(QStringList{First, Second});
        if (FRig->Running()) {
            qputenv("CUPS_SERVER", FRig->Server().toLocal8Bit());
            Rig = FRig.get();
        }
        FSession = std::make_unique<MainWindowSession>("print-server-failure-test");
    }
    void TearDown() override
    {
        FSession.reset();
        Rig = nullptr;
        FRig.reset();
    }
    QString Why() const { return FRig ? FRig->Why() : QString(); }

private:
    std::unique_ptr<TPrintServerRig> FRig;
    std::unique_ptr<MainWindowSession> FSession;
};

auto *const Environment =
    static_cast<PrintServerEnvironment *>(::testing::AddGlobalTestEnvironment(new PrintServerEnvironment));

// The status window of the run, which can break the server when the run paints its At-th card.
class BreakingStatus : public TFrmStatusWindow
{
public:
    void Arm(int32_t At, std::function<void()> Break)
    {
        FSteps = 0;
        FAt = At;
        FBreak = std::move(Break);
    }
    void OneStep() override
    {
        TFrmStatusWindow::OneStep();
        if (++FSteps == FAt && FBreak)
            FBreak();
    }

private:
    int32_t FSteps = 0;
    int32_t FAt = 0;
    std::function<void()> FBreak;
};

std::string Joined(const QStringList &Titles)
{
    return Titles.join(QStringLiteral(" | ")).toStdString();
}

// Notes the text a message window shows, and closes it with its button.
void Answer(QWidget *Message, QStringList &Texts)
{
    const auto *form = qobject_cast<TExtDlgForm *>(Message);
    Texts << (form ? form->Text() : QString());
    const std::vector<QPushButton *> buttons = ButtonsOf(Message);
    if (!buttons.empty())
        buttons.front()->click();
    else
        Message->close();
}

class PrintServerFailure : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!Rig)
            GTEST_SKIP() << "no print server of the test's own: " << Environment->Why().toStdString();
        ResetEditState();
        ResetDruckWerte();
        // As at a program start with the server up.
        SetThePrinter(nullptr);
        SetFrmStatus(&Status);
        ModalAnswerer answerer(true);
        Window = std::make_unique<TFrmMain>();
        for (int i = 0; i < 400 && !Window->StartStagesDone(); ++i)
            QTest::qWait(10);
        ASSERT_TRUE(Window->StartStagesDone());
        ASSERT_NE(GetLayout(), nullptr);
        ASSERT_NE(GetLayout()->VisiBlatt(), nullptr);
        ASSERT_EQ(ThePrinter().PrinterName(), First);
        ASSERT_TRUE(Window->Action(QStringLiteral("AcDateiDrucken"))->isEnabled());
        // Unsaved work on the card.
        Feld = AddWindowArea(GetAktLayer(), 100, 100, 200, 100);
        LayoutModified = true;
        const TVisiBlatt *blatt = GetLayout()->VisiBlatt();
        PerSheet = blatt->Spalten() * (blatt->Reihen() - (GetLayout()->UseLastRow() ? 0 : 1));
        ASSERT_GT(PerSheet, 1);
    }
    void TearDown() override
    {
        Window.reset();
        SetFrmStatus(nullptr);
        CloseOptionsFile();
        QFile::remove(OptionsFileName());
        ResetEditState();
        ResetDruckWerte();
    }

    // Two full sheets and a half one: a job of copies and a job of the rest.
    int32_t Cards() const { return 2 * PerSheet + PerSheet / 2; }

    // "Drucken" through Ctrl+P's command with the queue that is chosen; InDialog runs while the
    // print dialog shows, before its button is pressed. Answers every message with its button and
    // gives the titles of every modal window shown, with the texts of the messages.
    QStringList Print(const QString &Queue, const std::function<void()> &InDialog, QStringList &Texts)
    {
        QString chosen;
        const auto answer = [&Texts](QWidget *Message) { Answer(Message, Texts); };
        ModalSteps steps({[&](QWidget *Dlg) {
                              chosen =
                                  Dlg->findChild<TDataComboBox *>(QStringLiteral("CBDrucker"))->currentText();
                              Dlg->findChild<TMyRadioButton *>(QStringLiteral("RBAnzKarten"))->click();
                              Dlg->findChild<TIntInput *>(QStringLiteral("IIAnzKarten"))->SetValue(Cards());
                              if (InDialog)
                                  InDialog();
                              Dlg->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
                          },
                          answer, answer, answer});
        Window->Action(QStringLiteral("AcDateiDrucken"))->trigger();
        EXPECT_EQ(chosen, Queue) << "the queue stays chosen";
        return steps.Titles;
    }

    // The run is over and the work is as it was.
    void ExpectWorkKept(const std::string &Case)
    {
        EXPECT_EQ(GetFelder()->Count(), 1) << Case;
        EXPECT_EQ(GetFelder()->Count() > 0 ? GetFelder()->Items(0) : nullptr, Feld) << Case;
        EXPECT_TRUE(LayoutModified) << Case;
        EXPECT_FALSE(ThePrinter().Printing()) << Case;
        // A printer chosen while the server was gone has no settings yet.
        const std::optional<TDeviceMode> &mode = ThePrinter().DevMode();
        EXPECT_EQ(mode ? mode->dmCopies : 1, 1) << Case;
        EXPECT_FALSE(Printing) << Case;
        EXPECT_FALSE(OutputMode) << Case;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << Case;
        EXPECT_TRUE(Window->isEnabled()) << Case;
    }

    BreakingStatus Status;
    std::unique_ptr<TFrmMain> Window;
    TFeldBasis *Feld = nullptr;
    int32_t PerSheet = 0;
};

enum TBreakAt { BeforeDialog, InDialog, BetweenSheets };

struct FailureCase
{
    const char *Name;
    TBreakAt At;
    std::function<bool()> Break;
    std::function<bool()> Mend;
    // Jobs the server gets while it is broken: those begun before it broke, or kept waiting.
    int Jobs;
    // A message; none where the server keeps the jobs until it goes on.
    bool Message;
};

TEST_F(PrintServerFailure, EveryFailureIsReportedOnceAndTheSameQueuePrintsWhenTheServerIsBack)
{
    const auto stop = [] { return Rig->StopServer(); };
    const auto start = [] { return Rig->StartServer(); };
    const FailureCase cases[] = {
        {"server gone before the dialog", BeforeDialog, stop, start, 0, true},
        {"server gone with the dialog open", InDialog, stop, start, 0, true},
        {"server gone between the jobs of a run", BetweenSheets, stop, start, 1, true},
        {"queue removed", BeforeDialog,
         [] {
             return Rig->Ask(QStringLiteral("lpadmin"), {QStringLiteral("-x"), First});
         },
         [] { return Rig->AddQueue(First); }, 0, true},
        {"queue removed with the dialog open", InDialog,
         [] {
             return Rig->Ask(QStringLiteral("lpadmin"), {QStringLiteral("-x"), First});
         },
         [] { return Rig->AddQueue(First); }, 0, true},
        {"queue refusing jobs", BeforeDialog, [] { return Rig->Ask(QStringLiteral("cupsreject"), {First}); },
         [] { return Rig->Ask(QStringLiteral("cupsaccept"), {First}); }, 0, true},
        {"queue paused", BeforeDialog, [] { return Rig->Ask(QStringLiteral("cupsdisable"), {First}); },
         [] { return Rig->Ask(QStringLiteral("cupsenable"), {First}); }, 2, false},
    };
    for (const FailureCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const int before = Rig->LastJob();
        ASSERT_GE(before, 0);
        bool broken = false;
        const std::function<void()> breakIt = [&] { broken = c.Break(); };
        // Between sheets: at the first card of the rest, after the job of full sheets.
        Status.Arm(c.At == BetweenSheets ? PerSheet + 1 : 0, breakIt);
        if (c.At == BeforeDialog)
            breakIt();
        QStringList texts;
        const QStringList titles = Print(First, c.At == InDialog ? breakIt : nullptr, texts);
        Status.Arm(0, nullptr);
        ASSERT_TRUE(broken);
        ASSERT_TRUE(c.Mend());
        if (c.Message) {
            EXPECT_EQ(Joined(titles), Joined({QStringLiteral("Drucken ..."), PrinterError}));
            EXPECT_EQ(texts.size(), 1);
            for (const QString &text : texts)
                EXPECT_TRUE(text.contains(QStringLiteral("Beim Zugriff auf den Drucker \"%1\"").arg(First)))
                    << text.toStdString();
        } else {
            EXPECT_EQ(Joined(titles), "Drucken ...");
        }
        EXPECT_EQ(Rig->JobsSince(before, First), c.Jobs) << "jobs the server got while broken";
        ExpectWorkKept(c.Name);

        // Mended: the same queue prints, without being chosen again, and again.
        for (int again = 0; again < 2; ++again) {
            const int mended = Rig->LastJob();
            QStringList none;
            EXPECT_EQ(Joined(Print(First, nullptr, none)), "Drucken ...") << again;
            EXPECT_EQ(Rig->JobsSince(mended, First), 2) << again;
            ExpectWorkKept(c.Name);
        }
        EXPECT_EQ(ThePrinter().PrinterName(), First);
    }
}

TEST_F(PrintServerFailure, AQueueChosenWhileTheServerIsGonePrintsOnceItIsBack)
{
    const int start = Rig->LastJob();
    ASSERT_TRUE(Rig->StopServer());
    QStringList texts;
    QStringList titles;
    {
        // Chosen in the dialog: the choice is refused with one message; printing on it then
        // with another.
        const auto answer = [&texts](QWidget *Message) { Answer(Message, texts); };
        ModalSteps steps({[](QWidget *Dlg) {
                              // Out of the step, so that the message the choice shows is answered.
                              QTimer::singleShot(0, Dlg, [Dlg] {
                                  auto *printers =
                                      Dlg->findChild<TDataComboBox *>(QStringLiteral("CBDrucker"));
                                  const int second = printers->findText(Second);
                                  ASSERT_GE(second, 0);
                                  printers->setCurrentIndex(second);
                                  emit printers->activated(second);
                                  Dlg->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
                              });
                          },
                          answer, answer, answer});
        Window->Action(QStringLiteral("AcDateiDrucken"))->trigger();
        titles = steps.Titles;
    }
    ASSERT_TRUE(Rig->StartServer());
    EXPECT_EQ(Joined(titles), Joined({QStringLiteral("Drucken ..."), PrinterError, PrinterError}));
    EXPECT_EQ(texts.size(), 2);
    for (const QString &text : texts)
        EXPECT_TRUE(text.contains(QStringLiteral("Beim Zugriff auf den Drucker \"%1\"").arg(Second)))
            << text.toStdString();
    ExpectWorkKept("second queue chosen while the server is gone");
    EXPECT_EQ(Rig->JobsSince(start, First), 0);
    EXPECT_EQ(Rig->JobsSince(start, Second), 0);
    ASSERT_EQ(ThePrinter().PrinterName(), Second);

    // Back: the queue chosen last prints as it is, twice.
    for (int again = 0; again < 2; ++again) {
        const int before = Rig->LastJob();
        QStringList none;
        EXPECT_EQ(Joined(Print(Second, nullptr, none)), "Drucken ...") << again;
        EXPECT_EQ(Rig->JobsSince(before, Second), 2) << again;
    }
    ExpectWorkKept("second queue after the server is back");
    // What the queue offers is asked for again, not kept empty from when the server was gone.
    EXPECT_TRUE(ThePrinter().SheetSizeAvailable(ssDIN_A4));
    EXPECT_TRUE(ThePrinter().SheetSizeAvailable(ssDIN_A3));
}

TEST_F(PrintServerFailure, MetricsAskedWhileTheServerIsGoneAreNoneAndAskedAgainOnceItIsBack)
{
    std::unique_ptr<IPrintDevice> device = CreateCupsPrintDevice();
    ASSERT_TRUE(device->PrinterNames().contains(First));
    const std::optional<TDeviceMode> mode = device->DefaultMode(First);
    ASSERT_TRUE(mode.has_value());
    // A5 in portrait: metrics not asked for before.
    TDeviceMode a5 = *mode;
    a5.dmPaperSize = DMPAPER_A5;
    a5.dmOrientation = 1;
    ASSERT_TRUE(Rig->StopServer());
    EXPECT_FALSE(device->Caps(First, a5).has_value());
    ASSERT_TRUE(Rig->StartServer());
    // As a device that never saw the server gone answers.
    const std::optional<TDeviceCaps> fresh = CreateCupsPrintDevice()->Caps(First, a5);
    ASSERT_TRUE(fresh.has_value());
    // 148 x 210 mm at the queue's 300 dpi.
    EXPECT_EQ(fresh->LogPixelsX, 300);
    EXPECT_NEAR(fresh->PhysWidth, 1748, 1);
    EXPECT_NEAR(fresh->PhysHeight, 2480, 1);
    for (int again = 0; again < 2; ++again) {
        const std::optional<TDeviceCaps> caps = device->Caps(First, a5);
        ASSERT_TRUE(caps.has_value()) << again;
        EXPECT_EQ(caps->PhysWidth, fresh->PhysWidth) << again;
        EXPECT_EQ(caps->PhysHeight, fresh->PhysHeight) << again;
        EXPECT_EQ(caps->PhysOffsetX, fresh->PhysOffsetX) << again;
        EXPECT_EQ(caps->PhysOffsetY, fresh->PhysOffsetY) << again;
        EXPECT_EQ(caps->HorzRes, fresh->HorzRes) << again;
        EXPECT_EQ(caps->VertRes, fresh->VertRes) << again;
    }
}

} // namespace
