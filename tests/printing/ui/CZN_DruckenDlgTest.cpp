/*
 * Works the print dialog as a user would, finding its controls by name, on a layout of business
 * cards and three fake printers. Tests either open it with Show, which keeps it in Dlg and lets
 * them look at it step by step, or run TDlgDrucken::Execute, which blocks until the dialog closes,
 * so WhenShown must be given its handler beforehand. Results are read from global state: the Druck
 * values, the options, the cut-guide flags, the printer and the layout. SetUp therefore puts this
 * state in place and TearDown resets it. A change of printer has to be followed by CheckLastRow
 * before the layout's usable rows are right.
 */
#include "CZN_DruckenDlg.h"

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "../../foundation/ui/HelpRecorder.h"
#include "ColorStuff.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_PaintingStuff.h"
#include "DataComboBox.h"
#include "InfoLabel.h"
#include "MenueImages.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "Optionen.h"
#include "PrintRun.h"
#include "SheetDialogEnvironment.h"
#include "SpeedButtons.h"
#include "ZentralImages.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Set up once for the whole program, before any fixture runs. googletest keeps and deletes the
// object.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SheetDialogEnvironment);

// Searches all levels below Parent for a control of type T or derived from it. A missing one is
// recorded as a failure and returned as null; ASSERT_NE cannot be used, since it needs a function
// without a result.
template <class T> T *Child(QWidget *Parent, const char *Name)
{
    T *child = Parent->findChild<T *>(QString::fromUtf8(Name));
    EXPECT_NE(child, nullptr) << Name;
    return child;
}

// Types into a numeric input and leaves it, as a user does.
void Type(TCustomInput *Input, const QString &Text)
{
    // Focus and selection come first so that the text replaces the old value: a 3 typed beside the
    // 1 already there would read 13 or 31. Tab then leaves the field, and the event loop runs so
    // that the dialog can react before the caller looks.
    Input->Edit()->setFocus();
    Input->Edit()->selectAll();
    QTest::keyClicks(Input->Edit(), Text);
    QTest::keyClick(Input->Edit(), Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// Three printers: one-sided, two-sided, and one whose bottom 25.4 mm cannot be printed.
void InstallPrinters()
{
    // The other two drivers are copies of the laser with one property changed, so a difference
    // between printers in a test has a single cause.
    auto device = std::make_unique<FakePrintDevice>();
    FakeDriver laser;
    laser.Dpi = 50;
    // 4 mm at every edge.
    laser.Left = laser.Top = laser.Right = laser.Bottom = 8;
    device->Add(QStringLiteral("Laser"), laser);
    FakeDriver duplex = laser;
    duplex.Vertical = true;
    device->Add(QStringLiteral("Duplex"), duplex);
    FakeDriver rand = laser;
    // 50 pixels at 50 dpi are one inch, which leaves 271.6 mm of an A4 sheet printable. The
    // fixture's fifth row ends at 13.5 + 5 x 54 = 283.5 mm and is lost, while the fourth ends at
    // 229.5 mm. On the laser 293 mm are printable and all five rows fit.
    rand.Bottom = 50;
    device->Add(QStringLiteral("Rand"), rand);
    device->Default = QStringLiteral("Laser");
    SetThePrinter(std::make_unique<TPrinter>(std::move(device)));
    // As the program runs it: tenths of a millimetre.
    ThePrinter().SetScaling(cscMM10);
}

class DruckenDlg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The global values come first because the dialog takes its opening state from them; a
        // count left by another test would show up in the fields.
        ResetDruckWerte();
        Optionen() = TOptionen{};
        DruckOptionen() = TDruckOptionen{};
        // The printers must stand before CheckLastRow below, which judges the last row by the
        // current printer.
        InstallPrinters();
        StartCZNLayout(nullptr);
        // 2 columns and 5 rows of 85 x 54 mm cards on A4.
        Blatt.SetSpalten(2);
        Blatt.SetReihen(5);
        Blatt.SetVKBreite(850);
        Blatt.SetVKHoehe(540);
        Blatt.SetRandLinks(150);
        Blatt.SetRandOben(135);
        Blatt.SetHorzAbst(100);
        Blatt.SetVertAbst(0);
        // The remaining margins follow from the numbers set above, so this comes after all of
        // them.
        Blatt.UpdateRaender();
        // The layout works on this very object: tests change Blatt afterwards and the layout sees
        // it. It has to live until EndCZNLayout.
        GetLayout()->SetVisiBlatt(&Blatt);
        GetLayout()->CheckLastRow();
    }
    void TearDown() override
    {
        // The dialog goes first, while the layout and the printer it shows still exist.
        Dlg.reset();
        EndCZNLayout();
        // Puts the environment's own printer back in place of the three used here.
        SheetDialogEnvironment::InstallFakePrinter();
        ResetDruckWerte();
        Optionen() = TOptionen{};
        DruckOptionen() = TDruckOptionen{};
    }

    void UsePrinter(const QString &Name)
    {
        ThePrinter().SetPrinterName(Name);
        // Whether the last row can be printed depends on the printer's lower margin, and the
        // layout keeps the earlier answer until it is asked again.
        GetLayout()->CheckLastRow();
    }
    QWidget *Show()
    {
        // The assignment destroys an older dialog only after the new one has been built, which is
        // why tests that open it again reset Dlg first.
        Dlg = std::make_unique<TDlgDrucken>();
        Dlg->Open();
        Dlg->show();
        Dlg->activateWindow();
        // Key presses and focus reach the fields reliably only in an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(Dlg.get()));
        return Dlg.get();
    }
    // The computed counts are shown in value fields.
    QString Text(const char *Name)
    {
        auto *label = Child<TInfoLabel>(Dlg.get(), Name);
        // The substitute text makes the comparison fail readably instead of reading through a null
        // pointer.
        return label ? label->text() : QStringLiteral("(no value field)");
    }
    bool OkEnabled() { return Child<QPushButton>(Dlg.get(), "BtnOK")->isEnabled(); }

    TVisiBlatt Blatt;
    std::unique_ptr<TDlgDrucken> Dlg;
};

TEST_F(DruckenDlg, TheInformationTextsCountCardsAndSheetsOfTheUsedRows)
{
    struct Case
    {
        const char *Name;
        int32_t Spalten, Reihen;
        float RandOben;
        const char *Printer;
        int LetzteReihe;      // -1: either
        const char *Blaetter; // for 25 cards
        const char *Karten;   // for 3 sheets
        bool Drucken;
    };
    // Cards a sheet are columns times usable rows. On Laser that is 2 x 5 = 10: 25 cards need 2,5
    // sheets and 3 sheets hold 30. On Rand it is 2 x 4 = 8, giving 3,1 (from 3.125) and 24. In the
    // last three cases a sheet holds no card, so both counts read 0 and printing is disabled.
    const Case cases[] = {
        {"10 cards a sheet", 2, 5, 135, "Laser", 1, "2,5", "30", true},
        {"last row unused", 2, 5, 135, "Rand", 0, "3,1", "24", true},
        {"no columns", 0, 5, 135, "Laser", -1, "0", "0", false},
        {"no rows", 2, 0, 135, "Laser", -1, "0", "0", false},
        {"one row, unused", 2, 1, 2400, "Rand", 0, "0", "0", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Blatt.SetSpalten(c.Spalten);
        Blatt.SetReihen(c.Reihen);
        // In the last case the single row starts at 240 mm and would end at 294 mm, far below what
        // Rand can print.
        Blatt.SetRandOben(c.RandOben);
        Blatt.UpdateRaender();
        UsePrinter(QString::fromUtf8(c.Printer));
        // With no cards on the sheet the state of the last row has no meaning, so -1 skips the
        // check.
        if (c.LetzteReihe >= 0) {
            ASSERT_EQ(GetLayout()->UseLastRow(), c.LetzteReihe == 1);
        }
        QWidget *dlg = Show();
        // Sheets are chosen on opening.
        EXPECT_TRUE(Child<TMyRadioButton>(dlg, "RBAnzBlaetter")->isChecked());
        EXPECT_FALSE(Child<TIntInput>(dlg, "IIAnzKarten")->isEnabled());
        Type(Child<TIntInput>(dlg, "IIAnzBlaetter"), QStringLiteral("3"));
        EXPECT_EQ(Text("TxtAnzKarten"), QString::fromUtf8(c.Karten));
        // Choosing a kind enables its field and disables the other, whose place the computed count
        // takes.
        Child<TMyRadioButton>(dlg, "RBAnzKarten")->click();
        EXPECT_TRUE(Child<TIntInput>(dlg, "IIAnzKarten")->isEnabled());
        EXPECT_FALSE(Child<TIntInput>(dlg, "IIAnzBlaetter")->isEnabled());
        Type(Child<TIntInput>(dlg, "IIAnzKarten"), QStringLiteral("25"));
        EXPECT_EQ(Text("TxtAnzBlaetter"), QString::fromUtf8(c.Blaetter));
        // The button follows the number of cards a sheet can hold, and not just what was typed.
        EXPECT_EQ(OkEnabled(), c.Drucken);
        // Closed before the next case alters Blatt and the printer.
        Dlg.reset();
    }
}

// The counts are those of the sheets the run prints: with the printer chosen in the dialog, and
// with one chosen elsewhere since the layout last looked.
TEST_F(DruckenDlg, TheCountsFollowThePrinterThatPrints)
{
    UsePrinter(QStringLiteral("Rand"));
    ASSERT_FALSE(GetLayout()->UseLastRow());
    QWidget *dlg = Show();
    Type(Child<TIntInput>(dlg, "IIAnzBlaetter"), QStringLiteral("1"));
    EXPECT_EQ(Text("TxtAnzKarten"), QStringLiteral("8"));
    auto *printers = Child<TDataComboBox>(dlg, "CBDrucker");
    // Qt sends activated only for a choice made by the user, not for setCurrentIndex, so the
    // helper emits it itself; otherwise the dialog would not notice.
    const auto choose = [&](const char *Name) {
        const int index = printers->findText(QString::fromUtf8(Name));
        printers->setCurrentIndex(index);
        emit printers->activated(index);
    };
    // The fifth row fits again, and the count changes at once from 8 to 10 without retyping.
    choose("Laser");
    EXPECT_EQ(Text("TxtAnzKarten"), QStringLiteral("10"));
    Child<TMyRadioButton>(dlg, "RBAnzKarten")->click();
    Type(Child<TIntInput>(dlg, "IIAnzKarten"), QStringLiteral("25"));
    EXPECT_EQ(Text("TxtAnzBlaetter"), QStringLiteral("2,5"));
    // What the run prints on this printer.
    PrepareLayoutPrinter(*GetLayout());
    EXPECT_EQ(UsedRows(*GetLayout()) * Blatt.Spalten(), 10);
    // The chosen kind is now cards, so this time the number of sheets is what must follow: 25 / 8.
    choose("Rand");
    EXPECT_EQ(Text("TxtAnzBlaetter"), QStringLiteral("3,1"));
    Dlg.reset();

    // Set directly and not through UsePrinter, so the layout still believes the last row is
    // unusable, as on Rand. The dialog must look again when it opens, or it would show 8.
    ThePrinter().SetPrinterName(QStringLiteral("Laser"));
    dlg = Show();
    Type(Child<TIntInput>(dlg, "IIAnzBlaetter"), QStringLiteral("1"));
    EXPECT_EQ(Text("TxtAnzKarten"), QStringLiteral("10"));
}

TEST_F(DruckenDlg, TheTwoSidedGroupFollowsTheLayoutAndThePrinter)
{
    struct Case
    {
        const char *Name;
        bool TwoSided;
        const char *Printer;
        bool Group, Duplex, KeinDuplex;
    };
    // Group is the whole two-sided box, Duplex the tick for printing both sides in one go,
    // KeinDuplex the choice of sides for printing them separately. In an enabled group exactly one
    // of the last two is available; a one-sided layout disables all three, even on a duplex
    // printer.
    const Case cases[] = {
        {"one-sided layout", false, "Duplex", false, false, false},
        {"two-sided on a one-sided printer", true, "Laser", true, false, true},
        {"two-sided on a two-sided printer", true, "Duplex", true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        GetLayout()->SetVerwRueckseite(c.TwoSided);
        UsePrinter(QString::fromUtf8(c.Printer));
        QWidget *dlg = Show();
        auto *group = Child<TZovGroupBox>(dlg, "GBBeidseitig");
        auto *duplex = Child<TMyCheckBox>(dlg, "CBDuplexDruck");
        EXPECT_EQ(group->Enabled(), c.Group);
        // The tick stays set even where it is disabled, so its state alone does not tell whether
        // duplex can be used.
        EXPECT_TRUE(duplex->isChecked());
        EXPECT_EQ(duplex->isEnabled(), c.Duplex);
        EXPECT_EQ(Child<TZovPanel>(dlg, "PnKeinDuplex")->Enabled(), c.KeinDuplex);
        EXPECT_EQ(Child<TMyCheckBox>(dlg, "CBVorderseiten")->isEnabled(), c.KeinDuplex);
        EXPECT_TRUE(OkEnabled());
        Dlg.reset();
    }
}

TEST_F(DruckenDlg, AOneSidedLayoutNeverAsksForDuplex)
{
    UsePrinter(QStringLiteral("Duplex"));
    // Preset to true, so that the false expected below must come from the dialog.
    DruckDuplex = true;
    // The handler has to be registered before Execute, which does not return while the dialog is
    // open. Its parameter hides the fixture's Dlg, which is empty here because Execute makes its
    // own dialog.
    WhenShown([](QWidget *Dlg) {
        EXPECT_TRUE(Child<TMyCheckBox>(Dlg, "CBDuplexDruck")->isChecked());
        Child<QPushButton>(Dlg, "BtnOK")->click();
    });
    ASSERT_TRUE(TDlgDrucken::Execute());
    // The box was still ticked on OK, but the layout has no back, and that decides.
    EXPECT_FALSE(DruckDuplex);
    EXPECT_EQ(DruckBlaetter, 1);
    // Zero marks the kind that was not chosen; the sheets carry the quantity.
    EXPECT_EQ(DruckKarten, 0);
}

TEST_F(DruckenDlg, WithoutDuplexAtLeastOneSideMustBeChosen)
{
    GetLayout()->SetVerwRueckseite(true);
    UsePrinter(QStringLiteral("Laser"));
    QWidget *dlg = Show();
    auto *vorder = Child<TMyCheckBox>(dlg, "CBVorderseiten");
    auto *rueck = Child<TMyCheckBox>(dlg, "CBRueckseiten");
    EXPECT_FALSE(Child<TMyCheckBox>(dlg, "CBDuplexDruck")->isEnabled());
    // Both sides start ticked. Without the fronts the backs remain and printing is possible;
    // without either it is not.
    vorder->click();
    EXPECT_TRUE(OkEnabled());
    rueck->click();
    EXPECT_FALSE(OkEnabled());
    rueck->click();
    EXPECT_TRUE(OkEnabled());
    Child<QPushButton>(dlg, "BtnOK")->click();
    // Opened with Show, the dialog has no Execute to finish it, so the test closes it itself and
    // passes on whether OK was pressed. The choices below are stored by then.
    Dlg->Close(Dlg->result() == QDialog::Accepted);
    EXPECT_FALSE(DruckDuplex);
    EXPECT_FALSE(DruckVorderseiten);
    EXPECT_TRUE(DruckRueckseiten);

    // On a two-sided printer, unticking duplex offers the sides.
    Dlg.reset();
    UsePrinter(QStringLiteral("Duplex"));
    dlg = Show();
    EXPECT_FALSE(Child<TZovPanel>(dlg, "PnKeinDuplex")->Enabled());
    // Duplex is possible here and merely declined, which must offer the sides just as a printer
    // without duplex does.
    Child<TMyCheckBox>(dlg, "CBDuplexDruck")->click();
    EXPECT_TRUE(Child<TZovPanel>(dlg, "PnKeinDuplex")->Enabled());
    EXPECT_TRUE(Child<TMyCheckBox>(dlg, "CBVorderseiten")->isEnabled());
}

TEST_F(DruckenDlg, CancellingRestoresThePrinterAndKeepsTheLineThickness)
{
    UsePrinter(QStringLiteral("Laser"));
    // Stored in tenths of a millimetre: 2 is shown as 0,2, and the 0,5 typed later is kept as 5.
    Optionen().DruLinienD = 2;
    QString during;
    WhenShown([&](QWidget *Dlg) {
        EXPECT_EQ(Child<TFloatInput>(Dlg, "FIDicke")->Edit()->text(), QStringLiteral("0,2"));
        auto *printers = Child<TDataComboBox>(Dlg, "CBDrucker");
        EXPECT_EQ(printers->currentText(), QStringLiteral("Laser"));
        const int other = printers->findText(QStringLiteral("Duplex"));
        printers->setCurrentIndex(other);
        emit printers->activated(other);
        // The choice takes effect while the dialog is still open, so cancelling has something to
        // undo.
        during = ThePrinter().PrinterName();
        // Typing ends by leaving the field, so the new thickness has been accepted before Cancel
        // is pressed.
        Type(Child<TFloatInput>(Dlg, "FIDicke"), QStringLiteral("0,5"));
        Child<QPushButton>(Dlg, "BtnCancel")->click();
    });
    EXPECT_FALSE(TDlgDrucken::Execute());
    EXPECT_EQ(during, QStringLiteral("Duplex"));
    EXPECT_EQ(ThePrinter().PrinterName(), QStringLiteral("Laser"));
    // Unlike the printer, the thickness survives cancelling, and both sets of options carry it.
    EXPECT_EQ(Optionen().DruLinienD, 5);
    EXPECT_EQ(DruckOptionen().DruLinienD, 5);
    // The quantities stay as they were.
    EXPECT_EQ(DruckKarten, 1);
    EXPECT_EQ(DruckBlaetter, 1);
}

TEST_F(DruckenDlg, CancellingWithoutAnotherPrinterKeepsItsSettings)
{
    UsePrinter(QStringLiteral("Laser"));
    // Set before the dialog opens. No other printer is chosen in it, so cancelling has none to put
    // back and must not touch this setting.
    ThePrinter().SetOrientation(poLandscape);
    WhenShown([](QWidget *Dlg) { Child<QPushButton>(Dlg, "BtnCancel")->click(); });
    EXPECT_FALSE(TDlgDrucken::Execute());
    EXPECT_EQ(ThePrinter().Orientation(), poLandscape);
}

// F1 asks for the print dialog's topic, as its "Hilfe" button does, in a second opening too.
// The printers were listed while the print server was gone: once it is back, each opening of the
// dialog offers its queues, the printer chosen before still chosen.
TEST_F(DruckenDlg, OnceThePrintServerIsBackTheDialogOffersItsQueues)
{
    const QString datei = QStringLiteral("Datei");
    auto device = std::make_unique<FakePrintDevice>();
    FakeDriver driver;
    driver.Dpi = 50;
    for (const QString &name : {QStringLiteral("Laser"), QStringLiteral("Duplex"), datei})
        device->Add(name, driver);
    // All three drivers are known, but while the server is silent only the file printer is listed.
    device->Order = {datei};
    device->Answers = false;
    // Taken before the move: through it the test brings the server back while the printer object
    // owns the device.
    FakePrintDevice *server = device.get();
    SetThePrinter(std::make_unique<TPrinter>(std::move(device)));
    ThePrinter().SetScaling(cscMM10);
    // The layout last looked at the printer this one replaces.
    GetLayout()->CheckLastRow();
    // Looks at Dlg when it is called, so the same function serves each new dialog. The box is
    // found as a plain QComboBox, the base that offers the item texts.
    const auto offered = [this] {
        auto *box = Child<QComboBox>(Dlg.get(), "CBDrucker");
        QStringList items;
        for (int i = 0; box && i < box->count(); ++i)
            items << box->itemText(i);
        return items;
    };
    Show();
    EXPECT_EQ(offered(), QStringList{datei});
    Dlg.reset();

    server->Order = {QStringLiteral("Laser"), QStringLiteral("Duplex"), datei};
    server->Answers = true;
    // The first opening makes the list again and the second finds it complete; both must show the
    // same queues with the file printer current.
    for (int round = 0; round < 2; ++round) {
        Show();
        EXPECT_EQ(offered(), server->Order) << round;
        EXPECT_EQ(Child<QComboBox>(Dlg.get(), "CBDrucker")->currentText(), datei) << round;
        Dlg.reset();
    }
}

TEST_F(DruckenDlg, F1ShowsThePrintDialogsHelp)
{
    UsePrinter(QStringLiteral("Laser"));
    THelpRecorder help({107});
    for (int round = 0; round < 2; ++round) {
        WhenShown([](QWidget *Dlg) {
            // The key goes to the button and not to the dialog, so the request has to travel up
            // from the focused control.
            QWidget *focus = Child<QPushButton>(Dlg, "BtnOK");
            focus->setFocus();
            QTest::keyClick(focus, Qt::Key_F1);
            Child<QPushButton>(Dlg, "BtnCancel")->click();
        });
        EXPECT_FALSE(TDlgDrucken::Execute());
    }
    // One entry for each of the two openings: the second must neither lose the request nor send it
    // twice.
    EXPECT_EQ(help.Shown(), (std::vector<int>{107, 107}));
}

TEST_F(DruckenDlg, OneCutGuideAtATimeAndNoneAfterTheSecondPress)
{
    // This option makes the dialog open with the cut lines chosen, so the first press below has a
    // button to release.
    Optionen().MarkSchnittL = true;
    QWidget *dlg = Show();
    auto *innen = Child<TImgSpeedBtn>(dlg, "BtnSMarkenI");
    auto *aussen = Child<TImgSpeedBtn>(dlg, "BtnSMarkenA");
    auto *linien = Child<TImgSpeedBtn>(dlg, "BtnSchnittL");
    ASSERT_TRUE(linien->Down());
    EXPECT_TRUE(SchnittLinien);

    QTest::mouseClick(innen, Qt::LeftButton);
    EXPECT_TRUE(innen->Down());
    EXPECT_FALSE(linien->Down());
    // The flags change with the button, without waiting for OK.
    EXPECT_TRUE(SchnittMarkenInnen);
    EXPECT_FALSE(SchnittLinien);

    // A second press on the button that is down releases it, so unlike radio buttons all three may
    // be up at once.
    QTest::mouseClick(innen, Qt::LeftButton);
    EXPECT_FALSE(innen->Down());
    EXPECT_FALSE(aussen->Down());
    EXPECT_FALSE(linien->Down());
    EXPECT_FALSE(SchnittMarkenInnen || SchnittMarkenAussen || SchnittLinien);

    // Its label acts as the button.
    QTest::mouseClick(Child<QLabel>(dlg, "LblSMarkenA"), Qt::LeftButton);
    EXPECT_TRUE(aussen->Down());
    EXPECT_TRUE(SchnittMarkenAussen);
    QTest::mouseClick(Child<QLabel>(dlg, "LblSMarkenA"), Qt::LeftButton);
    EXPECT_FALSE(aussen->Down());
    EXPECT_FALSE(SchnittMarkenAussen);
}

// How many opaque pixels of Picture the button shows as they are, at the best place near its
// middle, as a share of them.
double PictureShown(const QImage &Button, const QImage &Picture)
{
    double best = 0;
    const QPoint centred((Button.width() - Picture.width()) / 2, (Button.height() - Picture.height()) / 2);
    // Tries 49 positions, up to three pixels from the middle each way, because a style may place
    // the picture slightly differently, for example when the button is down.
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx) {
            int opaque = 0, same = 0;
            for (int y = 0; y < Picture.height(); ++y)
                for (int x = 0; x < Picture.width(); ++x) {
                    const QRgb want = Picture.pixel(x, y);
                    const QPoint at = centred + QPoint(x + dx, y + dy);
                    // Half-transparent pixels mix with the button's face and cannot be compared;
                    // points outside the button have no counterpart.
                    if (qAlpha(want) < 255 || !Button.rect().contains(at))
                        continue;
                    ++opaque;
                    const QRgb got = Button.pixel(at);
                    // The differences of the three colour channels are summed, and up to 24 still
                    // counts as equal. The comparison yields 0 or 1, which is added to the count.
                    same += std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
                                std::abs(qBlue(got) - qBlue(want)) <=
                            24;
                }
            // Keeps a picture without opaque pixels from dividing by zero; the result then stays
            // 0.
            if (opaque > 0)
                best = std::max(best, double(same) / opaque);
        }
    return best;
}

// Each cut-guide button shows its picture, up and down, and one that is down looks plainly
// different from one that is up: its face changes colour, not a faint pattern.
TEST_F(DruckenDlg, TheCutGuideButtonsShowTheirPicturesAndWhetherTheyAreDown)
{
    // The pictures must be loaded before the dialog builds its buttons, and they are released
    // after the last dialog is gone.
    InitMyImgList();
    struct Guide
    {
        const char *Name;
        int32_t Image;
        bool *Value;
    };
    const Guide guides[] = {{"BtnSMarkenA", MenueImg::SchnittmarkenAussen, &SchnittMarkenAussen},
                            {"BtnSMarkenI", MenueImg::SchnittmarkenInnen, &SchnittMarkenInnen},
                            {"BtnSchnittL", MenueImg::SchnittLinien, &SchnittLinien}};
    for (int opening = 0; opening < 2; ++opening) {
        QWidget *dlg = Show();
        for (const Guide &g : guides) {
            SCOPED_TRACE(std::string(g.Name) + (opening ? ", second opening" : ""));
            auto *button = Child<TImgSpeedBtn>(dlg, g.Name);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->EnabledImages(), ZentralImageList(TImageListKind::ILMenue22));
            EXPECT_EQ(button->EnabledIndex(), g.Image);
            const QImage picture = ZentralImageList(TImageListKind::ILMenue22)->CreateImage(g.Image);
            ASSERT_FALSE(ImageIsBlank(picture));

            // Holds for every guide because the one before was released again at the end of its
            // round.
            ASSERT_FALSE(button->Down());
            // Converted to a format without transparency, so that pixels can be compared directly.
            const QImage up = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QTest::mouseClick(button, Qt::LeftButton);
            ASSERT_TRUE(button->Down());
            EXPECT_TRUE(*g.Value);
            const QImage down = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            QTest::mouseClick(button, Qt::LeftButton);
            EXPECT_FALSE(button->Down());
            EXPECT_FALSE(*g.Value);

            EXPECT_GE(PictureShown(up, picture), 0.9);
            EXPECT_GE(PictureShown(down, picture), 0.9);
            // The face beside the picture, inside the frame.
            const QRgb faceUp = up.pixel(4, up.height() / 2);
            const QRgb faceDown = down.pixel(4, down.height() / 2);
            const int distance = std::abs(qRed(faceUp) - qRed(faceDown)) +
                                 std::abs(qGreen(faceUp) - qGreen(faceDown)) +
                                 std::abs(qBlue(faceUp) - qBlue(faceDown));
            // The sum over the channels: a grey that changes by 30 in each just reaches it.
            EXPECT_GE(distance, 90) << std::hex << faceUp << " " << faceDown;
            // The whole face reads alike: no pattern of single pixels.
            EXPECT_EQ(down.pixel(4, 4), down.pixel(5, 4));
            EXPECT_EQ(down.pixel(4, 4), down.pixel(4, 5));
        }
        Dlg.reset();
    }
    DoneMyImgList();
}

// The thickness field shares its group with the colour box beside the taller options group: it
// keeps the height of its line instead of taking the group's spare room.
TEST_F(DruckenDlg, TheThicknessFieldIsAsTallAsItsLine)
{
    for (int opening = 0; opening < 2; ++opening) {
        QWidget *dlg = Show();
        auto *dicke = Child<TFloatInput>(dlg, "FIDicke");
        // Stretched along with its group, the field would be taller than its own size hint.
        EXPECT_EQ(dicke->height(), dicke->sizeHint().height()) << opening;
        // A second measure that does not depend on the field's own hint: the colour box next to
        // it, with four pixels to spare.
        EXPECT_LE(dicke->height(), Child<TZovColorBox>(dlg, "CBFarbe")->height() + 4) << opening;
        Dlg.reset();
    }
}

// The thickness reads "Dicke: [0,1] mm": the caption, the field in its gap, then the unit, on
// one line; each opening alike.
TEST_F(DruckenDlg, TheThicknessStandsBetweenItsCaptionAndItsUnit)
{
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        QWidget *dlg = Show();
        auto *linien = Child<QWidget>(dlg, "GBLinien");
        auto *dicke = Child<TFloatInput>(dlg, "FIDicke");
        // Both are used without further checks, so a missing one ends the test here.
        ASSERT_TRUE(linien && dicke);
        const QLabel *caption = nullptr, *unit = nullptr;
        for (const QLabel *label : linien->findChildren<const QLabel *>()) {
            if (label->text().trimmed() == QStringLiteral("Dicke:"))
                caption = label;
            else if (label->text() == QStringLiteral("mm"))
                unit = label;
            // Caption and unit must be two labels, since one text holding both could not have the
            // field in its gap.
            EXPECT_FALSE(label->text().contains(QStringLiteral("Dicke")) &&
                         label->text().contains(QStringLiteral("mm")))
                << label->text().toStdString();
        }
        ASSERT_NE(caption, nullptr);
        ASSERT_NE(unit, nullptr);
        const QRect field = dicke->geometry();
        const QRect text = caption->geometry();
        const QRect after = unit->geometry();
        // What each label shows of its text, from its left edge.
        const int captionEnd = text.x() + caption->fontMetrics().horizontalAdvance(caption->text());
        EXPECT_LE(captionEnd, field.left());
        EXPECT_LT(field.right(), after.left());
        // The unit must not be cut off by a label that is too narrow.
        EXPECT_GE(after.width(), unit->fontMetrics().horizontalAdvance(unit->text()));
        // Two pixels of tolerance, as centres of odd and even heights do not meet exactly.
        for (const QRect &r : {text, after})
            EXPECT_NEAR(r.center().y(), field.center().y(), 2);
        EXPECT_EQ(dicke->Edit()->text(), QStringLiteral("0,2"));
        Dlg.reset();
    }
}

TEST_F(DruckenDlg, AValueOutsideItsLimitsIsAnsweredWithTheLimits)
{
    QWidget *dlg = Show();
    QString title, text;
    // Registered before typing, because leaving the field is what brings up the message. The
    // handler notes its texts and then closes it with its first button.
    WhenShown([&](QWidget *Msg) {
        title = Msg->windowTitle();
        text = Msg->findChild<QWidget *>(QStringLiteral("Info"))->accessibleName();
        ButtonsOf(Msg).front()->click();
    });
    // 5 mm is above the upper limit of 2,0.
    Type(Child<TFloatInput>(dlg, "FIDicke"), QStringLiteral("5"));
    // The message may appear after Type has returned, so the loop waits up to one second and stops
    // as soon as the title has been noted.
    for (int i = 0; i < 100 && title.isEmpty(); ++i)
        QTest::qWait(10);
    EXPECT_EQ(title, QStringLiteral("Fehlerhafter Wert!"));
    EXPECT_TRUE(text.contains(QStringLiteral("zwischen 0,1 und 2,0 liegen!"))) << text.toStdString();
}

// Opened again after a print, the dialog offers the last kind with its count and the other kind's
// last count, never none, and "Drucken" follows what stands in the chosen field.
TEST_F(DruckenDlg, EachOpeningOffersTheLastCountsAndCanPrintThem)
{
    struct Step
    {
        const char *Name;
        bool Karten;          // the kind chosen on opening
        const char *Shown[2]; // cards, sheets on opening
        bool Choose;          // switch to the other kind
        const char *Typed;    // into the chosen kind's field
        int32_t DruckKarten, DruckBlaetter;
    };
    // The steps build on one another through the stored counts and cannot be reordered. The third
    // leaves DruckKarten at 0, yet the fourth opening still offers 25 cards: the dialog remembers
    // that count apart from the quantities to print.
    const Step steps[] = {
        {"first opening, 25 cards", false, {"1", "1"}, true, "25", 25, 0},
        {"cards again, as they were", true, {"25", "1"}, false, "", 25, 0},
        {"now 3 sheets", true, {"25", "1"}, true, "3", 0, 3},
        {"sheets again", false, {"25", "3"}, false, "", 0, 3},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.Name);
        WhenShown([&](QWidget *Dlg) {
            auto *karten = Child<TIntInput>(Dlg, "IIAnzKarten");
            auto *blaetter = Child<TIntInput>(Dlg, "IIAnzBlaetter");
            auto *ok = Child<QPushButton>(Dlg, "BtnOK");
            EXPECT_EQ(Child<TMyRadioButton>(Dlg, "RBAnzKarten")->isChecked(), step.Karten);
            EXPECT_EQ(karten->Edit()->text(), QString::fromUtf8(step.Shown[0]));
            EXPECT_EQ(blaetter->Edit()->text(), QString::fromUtf8(step.Shown[1]));
            EXPECT_NE(Child<QLabel>(Dlg, "TxtAnzKarten")->text(), QStringLiteral("0"));
            EXPECT_NE(Child<QLabel>(Dlg, "TxtAnzBlaetter")->text(), QStringLiteral("0"));
            EXPECT_TRUE(ok->isEnabled());
            // The kind in force after a possible switch: in the third step cards are offered and
            // the other kind is chosen, so the result is false and the 3 goes into the sheets
            // field.
            const bool karte = step.Karten != step.Choose;
            if (step.Choose)
                Child<TMyRadioButton>(Dlg, karte ? "RBAnzKarten" : "RBAnzBlaetter")->click();
            EXPECT_TRUE(ok->isEnabled());
            // An empty text leaves the offered number untouched, which tests that it can be
            // printed as it stands.
            if (*step.Typed)
                Type(karte ? karten : blaetter, QString::fromUtf8(step.Typed));
            EXPECT_TRUE(ok->isEnabled());
            ok->click();
            // A dialog that cannot print is cancelled, so that the test goes on.
            if (Dlg->isVisible())
                Child<QPushButton>(Dlg, "BtnCancel")->click();
        });
        ASSERT_TRUE(TDlgDrucken::Execute());
        EXPECT_EQ(DruckKarten, step.DruckKarten);
        EXPECT_EQ(DruckBlaetter, step.DruckBlaetter);
    }
}

// Escape cancels the dialog also from a number field, which gets back its value first.
TEST_F(DruckenDlg, EscapeInANumberFieldCancels)
{
    for (const char *name : {"IIAnzKarten", "IIAnzBlaetter", "FIDicke"}) {
        SCOPED_TRACE(name);
        bool focused = false;
        WhenShown([&](QWidget *Dlg) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(Dlg));
            // Makes the cards field the enabled one. For the sheets field the kind is switched
            // back below; the thickness does not depend on the kind.
            Child<TMyRadioButton>(Dlg, "RBAnzKarten")->click();
            auto *input = Child<TCustomInput>(Dlg, name);
            if (!input->isEnabled())
                Child<TMyRadioButton>(Dlg, "RBAnzBlaetter")->click();
            input->Edit()->setFocus();
            input->Edit()->selectAll();
            // The value is still being typed when Escape comes. In the thickness field 7 is even
            // out of range, and the dialog must cancel all the same instead of insisting on a
            // valid number.
            QTest::keyClicks(input->Edit(), QStringLiteral("7"));
            focused = input->Edit()->hasFocus();
            QTest::keyClick(input->Edit(), Qt::Key_Escape);
            // Not closed: answer it, so that the test ends.
            QTimer::singleShot(200, Dlg, [Dlg] {
                if (Dlg->isVisible())
                    Child<QPushButton>(Dlg, "BtnOK")->click();
            });
        });
        EXPECT_FALSE(TDlgDrucken::Execute());
        // Without focus in the field the key would have gone elsewhere and the case would prove
        // nothing.
        EXPECT_TRUE(focused);
        EXPECT_EQ(DruckKarten, 1);
        EXPECT_EQ(DruckBlaetter, 1);
        EXPECT_EQ(Optionen().DruLinienD, 2) << "the thickness as it was";
    }
}

} // namespace
