/*
 * Tests the dialog that edits one sheet of cards: its input checks, the values it writes back, its
 * preview and its test print. The fixture rebuilds the global catalogue before a test; most tests
 * then open the dialog without its own loop, type into inputs found by object name, click the
 * confirm button and call WriteBack before they look at the sheet. Where a message or prompt is
 * expected, its answer is registered with WhenShown before the click that brings it up. Drawing is
 * judged by pixels: from the grabbed preview, from the page image of the fake device, and from a
 * rendered PDF of a real CUPS job. The inputs take millimetres with a decimal comma, while the
 * sheet holds tenths of a millimetre.
 */
#include "CZN_VisiBlattLayoutDlg.h"

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "../../foundation/ui/HelpRecorder.h"
#include "CZN_VisiBlattInfos.h"
#include "CupsPrintDevice.h"
#include "DataComboBox.h"
#include "MyButtonControls.h"
#include "NumInput.h"
#include "Preview.h"
#include "SheetDialogEnvironment.h"
#include "ZovPanel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

namespace {

// Registered during static initialisation, so the environment is known before the tests start.
// Googletest owns the object and deletes it; the pointer is only there to give the call a place at
// namespace scope.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SheetDialogEnvironment);

// Finds a descendant by type and object name. A missing child is reported with its name but still
// returned as null, so a caller that uses the result at once stops there with the name already in
// the log.
template <class T> T *Child(QWidget *Parent, const char *Name)
{
    T *child = Parent->findChild<T *>(QString::fromLatin1(Name));
    EXPECT_NE(child, nullptr) << Name;
    return child;
}

// A catalogue with the built-in sheets and the maker "Avery" with the sheet "test".
class VisiBlattLayoutDlg : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The catalogue is global: ending and starting it drops what an earlier test added or
        // changed. The standard sheets have to be back before one of them can be copied below.
        EndVisiBlattInfos();
        StartVisiBlattInfos();
        AddStdVisiBlaetter();
        FAvery = HerstellerListe().AddHersteller(QStringLiteral("Avery"));
        // The copy takes its measures from the second standard sheet. Tests that set no measure of
        // their own rely on them, such as the card width of 850.
        auto sheet = std::make_unique<TVisiBlatt>(KartenPool().Items(1));
        sheet->SetBezeichnung(QStringLiteral("test"));
        sheet->SetHersteller(FAvery);
        // The pool takes over the sheet, and the local pointer is empty after the move; from here
        // on the sheet is reached through the returned pointer.
        FTest = KartenPool().AddVisiBlatt(std::move(sheet));
    }

    // The dialog shown and active on Sheet, as Execute shows it but without its own loop.
    std::unique_ptr<TDlgVisiBlattLayout> Show(TVisiBlatt *Sheet)
    {
        auto dlg = std::make_unique<TDlgVisiBlattLayout>();
        // The sheet is loaded before the window appears. Several tests depend on which input has
        // the focus, and Qt gives keyboard focus only in an active window, hence the wait for
        // activation.
        dlg->Open(Sheet);
        dlg->show();
        dlg->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        return dlg;
    }
    // Types into a numeric input and leaves it, as a user does.
    static void Type(TCustomInput *Input, const QString &Text)
    {
        // Selecting everything makes the typed text replace the old value instead of being
        // inserted into it. Tab then moves the focus on, so the input is left as well as filled,
        // and the events still queued are handled before the caller looks at the dialog.
        Input->Edit()->setFocus();
        Input->Edit()->selectAll();
        QTest::keyClicks(Input->Edit(), Text);
        QTest::keyClick(Input->Edit(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // Unlike Type, this leaves the focus in the name field.
    static void TypeName(QWidget *Dlg, const QString &Text)
    {
        auto *edit = Child<QLineEdit>(Dlg, "EdtBezeichnung");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, Text);
    }
    // The click runs the button's handler before it returns, so a message box opened by that
    // handler has to be answered by a WhenShown registered earlier. A disabled button ignores the
    // click.
    static void Click(QWidget *Dlg, const char *Name) { Child<QPushButton>(Dlg, Name)->click(); }

    // Both point into the catalogue, own nothing and are set again by SetUp.
    THerstellerInfo *FAvery = nullptr;
    TVisiBlatt *FTest = nullptr;
};

TEST_F(VisiBlattLayoutDlg, ConfirmingWithoutAChangeAnswersFalseAndKeepsTheSheet)
{
    const float height = FTest->VKHoehe();
    // Execute runs its own loop, so the expectations on the open dialog sit in the callback. If
    // the callback were not called they would be skipped silently; this flag turns that into a
    // failure.
    bool shown = false;
    WhenShown([&](QWidget *dlg) {
        shown = true;
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Visitenkarten-Blatt ändern:"));
        EXPECT_EQ(dlg->focusWidget(), Child<QLineEdit>(dlg, "EdtBezeichnung"));
        Click(dlg, "BtnUebernehmen");
    });
    EXPECT_FALSE(TDlgVisiBlattLayout::Execute(FTest));
    EXPECT_TRUE(shown);
    EXPECT_EQ(FTest->Bezeichnung(), QStringLiteral("test"));
    EXPECT_EQ(FTest->VKHoehe(), height);
}

// F1 anywhere in the dialog asks for the page of its "Hilfe" button.
TEST_F(VisiBlattLayoutDlg, F1AsksForTheSheetDefinitionsHelpPage)
{
    // The keys go to a text field and to a button, so the same page has to come up whichever kind
    // of control has the focus, and one request has to be recorded per key.
    THelpRecorder help({162});
    auto dlg = Show(FTest);
    QTest::keyClick(Child<QLineEdit>(dlg.get(), "EdtBezeichnung"), Qt::Key_F1);
    QTest::keyClick(Child<QPushButton>(dlg.get(), "BtnUebernehmen"), Qt::Key_F1);
    EXPECT_EQ(help.Shown(), (std::vector<int>{162, 162}));
}

TEST_F(VisiBlattLayoutDlg, NamesAreUniquePerMakerWithoutRegardToCase)
{
    // Avery already has "test"; the user's own maker has no sheet of that name.
    struct TCase
    {
        bool Avery;
        bool Accepted;
    };
    for (const TCase &c : {TCase{true, false}, TCase{false, true}}) {
        SCOPED_TRACE(c.Avery ? "Avery" : "Eigene");
        // The sheet is declared before the dialog and so outlives it. The number -1 makes the
        // dialog treat the copy as a new sheet, which shows in the title: "definieren" here,
        // "ändern" for a sheet of the catalogue.
        TVisiBlatt fresh(FTest);
        fresh.SetIntNummer(-1);
        auto dlg = Show(&fresh);
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Visitenkarten-Blatt definieren:"));
        TypeName(dlg.get(), QStringLiteral("Test"));
        Child<TDataComboBox>(dlg.get(), "CBHersteller")->SetData(c.Avery ? FAvery : EigenerHersteller());
        // Calls the change handler directly, in place of a user picking the entry, after the data
        // has been set.
        Child<TDataComboBox>(dlg.get(), "CBHersteller")->OnChange();
        QStringList warned;
        // Only the refused name brings up a message, so only then is an answer registered. If no
        // message came, the list would stay empty and the comparison below would fail.
        if (!c.Accepted)
            WhenShown([&](QWidget *msg) {
                warned << msg->windowTitle();
                ButtonsOf(msg).front()->click();
            });
        Click(dlg.get(), "BtnUebernehmen");
        QCoreApplication::processEvents();
        if (c.Accepted) {
            EXPECT_EQ(dlg->result(), QDialog::Accepted);
            // Confirming only sets the dialog's result; the test calls WriteBack itself to bring
            // the inputs into the sheet, here with the name in the case typed, "Test".
            dlg->WriteBack();
            EXPECT_EQ(fresh.Bezeichnung(), QStringLiteral("Test"));
            EXPECT_EQ(fresh.Hersteller(), EigenerHersteller());
        } else {
            // After the refusal the dialog stays open with the focus back in the name field, ready
            // for another name.
            EXPECT_EQ(warned, QStringList{QStringLiteral("Doppelter Bezeichner!")});
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_EQ(dlg->focusWidget(), Child<QLineEdit>(dlg.get(), "EdtBezeichnung"));
        }
    }
}

TEST_F(VisiBlattLayoutDlg, ASheetMayKeepItsOwnNameWhileItsCardHeightChanges)
{
    auto dlg = Show(FTest);
    // "TEST" equals the stored "test" when case is ignored, under the same maker. It has to pass
    // because the sheet that holds the name is the one being edited.
    TypeName(dlg.get(), QStringLiteral("TEST"));
    Type(Child<TFloatInput>(dlg.get(), "FIHoehe"), QStringLiteral("50"));
    Click(dlg.get(), "BtnUebernehmen");
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    dlg->WriteBack();
    EXPECT_EQ(FTest->Bezeichnung(), QStringLiteral("TEST"));
    // 50 mm typed is 500 tenths stored.
    EXPECT_FLOAT_EQ(FTest->VKHoehe(), 500);
}

TEST_F(VisiBlattLayoutDlg, ADinFormatShowsItsSizeAndKeepsTheUserDefinedOne)
{
    // With a user-defined format the sheet's own size counts: 2000 tenths show as "200,0" and the
    // input can be edited.
    FTest->SetBlattFormat(ssUnknown);
    FTest->SetBlattBreite(2000);
    FTest->SetBlattHoehe(2800);
    auto dlg = Show(FTest);
    auto *width = Child<TFloatInput>(dlg.get(), "FIBlattBreite");
    auto *height = Child<TFloatInput>(dlg.get(), "FIBlattHoehe");
    EXPECT_EQ(width->Text(), QStringLiteral("200,0"));
    EXPECT_TRUE(width->isEnabled());
    auto *formats = Child<TDataComboBox>(dlg.get(), "CBBlattFormat");
    // The entry is found by its exact text. Without a match findText gives -1, which clears the
    // selection, and the sizes expected below would not appear.
    formats->setCurrentIndex(formats->findText(QStringLiteral("DIN A4 (210 × 297 mm)")));
    formats->OnChange();
    EXPECT_EQ(width->Text(), QStringLiteral("210,0"));
    EXPECT_EQ(height->Text(), QStringLiteral("297,0"));
    EXPECT_FALSE(width->isEnabled());
    EXPECT_FALSE(height->isEnabled());
    // The preview takes its size in whole millimetres, not in tenths.
    EXPECT_EQ(dlg->Preview()->UserWidth(), 210);
    EXPECT_EQ(dlg->Preview()->UserHeight(), 297);
    Click(dlg.get(), "BtnUebernehmen");
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    dlg->WriteBack();
    EXPECT_EQ(FTest->BlattFormat(), ssDIN_A4);
    // Only the format changes to A4. The user's 2000 x 2800 stay in the sheet and are not
    // overwritten by the 2100 x 2970 shown in the disabled inputs.
    EXPECT_EQ(FTest->BlattBreite(), 2000);
    EXPECT_EQ(FTest->BlattHoehe(), 2800);
}

TEST_F(VisiBlattLayoutDlg, ConfirmingStoresTenthsAndTheRightAndBottomMargins)
{
    // The width and height of the sheet can be typed only with a user-defined format, since a DIN
    // format disables both inputs.
    FTest->SetBlattFormat(ssUnknown);
    auto dlg = Show(FTest);
    struct TInput
    {
        const char *Name;
        const char *Typed;
    };
    // The values are chosen to show what is kept: 85,25 mm becomes 852.5 tenths and 0,15 mm
    // becomes 1.5, while the sheet's size comes out in whole tenths, 123,4 mm as 1234.
    for (const TInput &i :
         {TInput{"FIBlattBreite", "123,4"}, TInput{"FIBlattHoehe", "300"}, TInput{"FIBreite", "85,25"},
          TInput{"FIHoehe", "54,05"}, TInput{"FIRandLinks", "7,5"}, TInput{"FIRandOben", "12"},
          TInput{"FISpAbst", "2,5"}, TInput{"FIReiAbst", "0,15"}})
        Type(Child<TFloatInput>(dlg.get(), i.Name), QString::fromLatin1(i.Typed));
    Type(Child<TIntInput>(dlg.get(), "IISpalten"), QStringLiteral("1"));
    Type(Child<TIntInput>(dlg.get(), "IIReihen"), QStringLiteral("5"));
    Click(dlg.get(), "BtnUebernehmen");
    ASSERT_EQ(dlg->result(), QDialog::Accepted);
    dlg->WriteBack();
    EXPECT_EQ(FTest->BlattBreite(), 1234);
    EXPECT_EQ(FTest->BlattHoehe(), 3000);
    EXPECT_FLOAT_EQ(FTest->VKBreite(), 852.5f);
    EXPECT_FLOAT_EQ(FTest->VKHoehe(), 540.5f);
    EXPECT_FLOAT_EQ(FTest->RandLinks(), 75);
    EXPECT_FLOAT_EQ(FTest->RandOben(), 120);
    EXPECT_FLOAT_EQ(FTest->HorzAbst(), 25);
    EXPECT_FLOAT_EQ(FTest->VertAbst(), 1.5f);
    EXPECT_EQ(FTest->Spalten(), 1);
    EXPECT_EQ(FTest->Reihen(), 5);
    // 1234 - 852.5 and 3000 - 5 x 540.5 - 4 x 1.5.
    EXPECT_FLOAT_EQ(FTest->RandRechts(), 381.5f);
    // The right and bottom values still contain the left and top margins: taking off 75 and 120 as
    // well would give 306.5 and 171.5. Gaps count between cards only, so five rows have four of
    // them and the single column leaves the typed horizontal gap out of the sum.
    EXPECT_FLOAT_EQ(FTest->RandUnten(), 291.5f);
}

TEST_F(VisiBlattLayoutDlg, AnExistingMakerIsRefusedAndAbortEndsThePrompt)
{
    auto dlg = Show(FTest);
    // Taken before the prompt opens, to show at the end that the refused name added nothing.
    const int32_t makers = HerstellerListe().Count();
    QStringList seen;
    // The windows open from within one another, so each callback registers the next one before the
    // click that opens it. The order is prompt, warning, prompt again, second warning, and the
    // list seen records a title or text from each of them.
    WhenShown([&](QWidget *prompt) {
        seen << prompt->windowTitle();
        prompt->findChild<QLineEdit *>(QStringLiteral("Edit"))->setText(QStringLiteral("eigene"));
        WhenShown([&](QWidget *warning) {
            seen << warning->windowTitle();
            // OK asks again with the name entered.
            WhenShown([&](QWidget *again) {
                seen << again->findChild<QLineEdit *>(QStringLiteral("Edit"))->text();
                WhenShown([&](QWidget *second) {
                    seen << second->windowTitle();
                    // The second button ends the prompt, where the first one, used on the first
                    // warning, brings it back.
                    ButtonsOf(second).at(1)->click();
                });
                Child<QPushButton>(again, "BtnOK")->click();
            });
            ButtonsOf(warning).at(0)->click();
        });
        Child<QPushButton>(prompt, "BtnOK")->click();
    });
    Click(dlg.get(), "BtnAddHersteller");
    EXPECT_EQ(seen,
              (QStringList{QStringLiteral("Neuer Hersteller"), QStringLiteral("Doppelter Herstellername!"),
                           QStringLiteral("eigene"), QStringLiteral("Doppelter Herstellername!")}));
    EXPECT_EQ(HerstellerListe().Count(), makers);
    // An aborted prompt must not make the sheet count as changed.
    EXPECT_FALSE(dlg->Geaendert());
}

TEST_F(VisiBlattLayoutDlg, ANewMakerIsAddedSelectedAndCountsAsAChange)
{
    auto dlg = Show(FTest);
    WhenShown([](QWidget *prompt) {
        prompt->findChild<QLineEdit *>(QStringLiteral("Edit"))->setText(QStringLiteral("Zweckform"));
        Child<QPushButton>(prompt, "BtnOK")->click();
    });
    Click(dlg.get(), "BtnAddHersteller");
    // The list is searched by name, so the combo box has to hold the very entry of the list and
    // not merely one with the same text.
    THerstellerInfo *added = HerstellerListe().FindHersteller(QStringLiteral("Zweckform"));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(Child<TDataComboBox>(dlg.get(), "CBHersteller")->Data(), added);
    // Nothing else was touched, so the new maker alone has to count as the change.
    EXPECT_TRUE(dlg->Geaendert());
}

TEST_F(VisiBlattLayoutDlg, ClosingWhileALengthIsTypedLeavesTheSheetAlone)
{
    auto dlg = Show(FTest);
    // The input is a child of the dialog and is destroyed with it, so only the sheet, which
    // belongs to the catalogue, may be read after the reset.
    auto *width = Child<TFloatInput>(dlg.get(), "FIBreite");
    width->Edit()->setFocus();
    // No Tab follows, so the typed text is still being edited when the dialog goes. It must not
    // reach the sheet, whose width stays at 850.
    QTest::keyClicks(width->Edit(), QStringLiteral("1"));
    // The input loses the focus while the dialog is taken down.
    dlg.reset();
    EXPECT_FLOAT_EQ(FTest->VKBreite(), 850);
}

// Whether the preview shows red within two pixels of a point of the sheet (tenths of a millimetre).
bool RedNear(const TDlgVisiBlattLayout &Dlg, int32_t X, int32_t Y)
{
    TPreview *preview = Dlg.Preview();
    const QImage image = preview->grab().toImage();
    const TRect sheet = preview->SheetRect();
    // Pixels per tenth of a millimetre. If a sheet 2100 tenths wide is drawn 420 pixels wide, the
    // scale is 0.2 and X = 1000 lies 200 pixels right of the sheet's left edge.
    const double scale = double(sheet.Right - sheet.Left) / (preview->PageWidth() * preview->PrintScale());
    const int px = sheet.Left + int(X * scale + 0.5), py = sheet.Top + int(Y * scale + 0.5);
    // The square of five by five pixels absorbs rounding and smoothed edges. The point has to lie
    // at least two pixels inside the image.
    for (int y = py - 2; y <= py + 2; ++y)
        for (int x = px - 2; x <= px + 2; ++x) {
            const QRgb c = image.pixel(x, y);
            if (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80)
                return true;
        }
    return false;
}

TEST_F(VisiBlattLayoutDlg, TheHorizontalGapIsDimensionedFromOutsideBelow12Millimetres)
{
    // Left margin 15 mm, cards 85 mm wide: the gap starts at x = 1000, the line runs at y = T + H / 2.
    struct TCase
    {
        const char *Gap;
        bool Joined;
    };
    for (const TCase &c : {TCase{"10", false}, TCase{"12", true}}) {
        SCOPED_TRACE(c.Gap);
        FTest->SetRandLinks(150);
        FTest->SetVKBreite(850);
        auto dlg = Show(FTest);
        // A large preview keeps the distances probed below, 40 and 70 tenths, well above the two
        // pixels of tolerance in RedNear.
        dlg->resize(1100, 900);
        Type(Child<TFloatInput>(dlg.get(), "FISpAbst"), QString::fromLatin1(c.Gap));
        // Type has left the input with Tab, but the dimension line belongs to the input that has
        // the focus, so the focus is put back first.
        Child<TFloatInput>(dlg.get(), "FISpAbst")->Edit()->setFocus();
        QCoreApplication::processEvents();
        ASSERT_EQ(dlg->Bemassung(), bmSpAbst);
        const int32_t y = RoundHalfEven(FTest->RandOben() + FTest->VKHoehe() / 2);
        // With 10 mm the gap runs from 1000 to 1100 and is probed at 1050, 930 and 1170; with 12
        // mm it ends at 1120 and the probes are 1060, 930 and 1190.
        const int32_t gap = c.Joined ? 120 : 100;
        // Inside the gap only a joining line is red; outside it only the leading lines.
        EXPECT_EQ(RedNear(*dlg, 1000 + gap / 2, y), c.Joined);
        EXPECT_EQ(RedNear(*dlg, 1000 - 70, y), !c.Joined);
        EXPECT_EQ(RedNear(*dlg, 1000 + gap + 70, y), !c.Joined);
        // The ticks cross both ends.
        EXPECT_TRUE(RedNear(*dlg, 1000, y - 40));
        EXPECT_TRUE(RedNear(*dlg, 1000 + gap, y + 40));
        // Leaving the input removes the line.
        Child<QLineEdit>(dlg.get(), "EdtBezeichnung")->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(dlg->Bemassung(), bmKeine);
        EXPECT_FALSE(RedNear(*dlg, 1000 + gap / 2, y));
    }
}

TEST_F(VisiBlattLayoutDlg, EachCardShowsTextInItsTopLeftCorner)
{
    // Two columns of cards 85 x 55 mm, 15 mm from the left, 6 mm from the top, 10 mm apart.
    auto dlg = Show(KartenPool().Items(1));
    dlg->Preview()->resize(600, 840);
    QCoreApplication::processEvents();
    TPreview *preview = dlg->Preview();
    const QImage image = preview->grab().toImage();
    const TRect sheet = preview->SheetRect();
    // The sheet is 2100 tenths wide, so this gives pixels per tenth for the positions below.
    const double scale = double(sheet.Right - sheet.Left) / 2100;
    // Counts clearly blue pixels in a rectangle given in tenths from the sheet's corner. White and
    // light grey do not count, because red and green have to be low as well.
    auto blueIn = [&](int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
        int blue = 0;
        for (int y = sheet.Top + int(Y1 * scale); y <= sheet.Top + int(Y2 * scale); ++y)
            for (int x = sheet.Left + int(X1 * scale); x <= sheet.Left + int(X2 * scale); ++x) {
                const QRgb c = image.pixel(x, y);
                blue += qBlue(c) > 150 && qRed(c) < 150 && qGreen(c) < 150;
            }
        return blue;
    };
    for (int32_t col = 0; col < 2; ++col)
        for (int32_t row = 0; row < 5; ++row) {
            // The steps are card plus gap: 850 + 100 across and 550 + 25 down. The last card,
            // column 1 and row 4, starts at 1100, 2360.
            const int32_t x = 150 + col * 950, y = 60 + row * 575;
            SCOPED_TRACE(QStringLiteral("%1/%2").arg(col).arg(row).toStdString());
            // The word fills part of the corner's inside; the card's middle stays empty.
            EXPECT_GT(blueIn(x + 25, y + 25, x + 200, y + 110), 5);
            EXPECT_EQ(blueIn(x + 300, y + 200, x + 500, y + 400), 0);
        }
}

TEST_F(VisiBlattLayoutDlg, NoColumnsDrawNoCards)
{
    // Zero columns have to be drawn as a bare sheet, although the rows are still set.
    FTest->SetSpalten(0);
    auto dlg = Show(FTest);
    dlg->Preview()->resize(300, 420);
    const QImage image = dlg->Preview()->grab().toImage();
    const TRect sheet = dlg->Preview()->SheetRect();
    // The two pixels left out on each side keep the sheet's border out of the test. Where blue
    // equals red there is no coloured text, and the first pixel that differs ends the test.
    for (int y = sheet.Top + 2; y < sheet.Bottom - 2; y += 3)
        for (int x = sheet.Left + 2; x < sheet.Right - 2; x += 3)
            ASSERT_EQ(qBlue(image.pixel(x, y)), qRed(image.pixel(x, y))) << x << "," << y;
}

// 50 dpi: a tenth of a millimetre is 50 / 254 pixels.
int Px(double Tenths)
{
    // Adding a half rounds to the nearest pixel for the positive lengths used here: 150 tenths are
    // 29.53 and give 30, and the full width of 2100 gives 413, the width of the page image below.
    return int(Tenths * 50 / 254 + 0.5);
}

// Adds an empty page on the fake device to the catalogue of the base fixture. The device is shared
// by all tests, so its page, its page count and its error switch are set anew each time.
class TestPrint : public VisiBlattLayoutDlg
{
protected:
    void SetUp() override
    {
        VisiBlattLayoutDlg::SetUp();
        SheetTestDevice &d = *SheetDialogEnvironment::Device();
        d.Page = QImage(413, 584, QImage::Format_ARGB32_Premultiplied);
        // The resolution is stored in the image as dots per metre, with 0.0254 m to the inch. It
        // has to agree with the 50 dpi of Px, or the positions probed would not match the drawing.
        d.Page.setDotsPerMeterX(RoundHalfEven(50 / 0.0254));
        d.Page.setDotsPerMeterY(RoundHalfEven(50 / 0.0254));
        d.Page.fill(Qt::white);
        d.JobPages = 0;
        d.FailJobs = false;
    }
    // Runs after a failed assertion too, so a test that makes jobs fail does not pass that on to
    // later ones.
    void TearDown() override { SheetDialogEnvironment::Device()->FailJobs = false; }
};

TEST_F(TestPrint, CardsAreOutlinedWhereTheInputsSayAndNumberedRowByRow)
{
    // 2 x 5 cards of 85 x 55 mm at 15 / 6 mm, 10 mm apart horizontally, 2.5 mm vertically.
    auto dlg = Show(KartenPool().Items(1));
    // The page is read straight after this call, so the job has to be finished when it returns.
    dlg->Testdruck();
    const SheetTestDevice &d = *SheetDialogEnvironment::Device();
    EXPECT_EQ(d.JobTitle, QStringLiteral("Testdruck - Visitenkarten-Blatt"));
    EXPECT_EQ(d.JobPages, 1);
    EXPECT_TRUE(dlg->isEnabled());
    const QImage &page = d.Page;
    auto dark = [&](double X, double Y) { return qGray(page.pixel(Px(X), Px(Y))) < 160; };
    // Grey label pixels in a row of the card, left and right ends of the grey run.
    auto labelSpan = [&](int32_t Col, int32_t Row) {
        const double x = 150 + Col * 950, y = 60 + Row * 575;
        int first = -1, last = -1;
        // The band of 200 to 350 tenths lies around the card's middle at 275, and the 20 tenths
        // left out at either side keep the outline from being taken for text. Without any grey
        // both ends stay at -1.
        for (int py = Px(y + 200); py <= Px(y + 350); ++py)
            for (int px = Px(x + 20); px <= Px(x + 830); ++px) {
                const QRgb c = page.pixel(px, py);
                if (qGray(c) < 235) {
                    first = first < 0 ? px : std::min(first, px);
                    last = std::max(last, px);
                }
            }
        return std::pair<int, int>(first, last);
    };
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t col = 0; col < 2; ++col) {
            SCOPED_TRACE(QStringLiteral("%1/%2").arg(col).arg(row).toStdString());
            const double x = 150 + col * 950, y = 60 + row * 575;
            EXPECT_TRUE(dark(x, y + 275)) << "left edge";
            EXPECT_TRUE(dark(x + 850, y + 275)) << "right edge";
            EXPECT_TRUE(dark(x + 425, y)) << "top edge";
            EXPECT_TRUE(dark(x + 425, y + 550)) << "bottom edge";
            EXPECT_FALSE(dark(x + 425, y + 100)) << "inside";
            const auto [first, last] = labelSpan(col, row);
            ASSERT_GE(first, 0);
            // Centred: as far from the left edge as from the right.
            EXPECT_NEAR((first + last) / 2.0, Px(x + 425), 2);
        }
    // Only the tenth label has two digits: it is the widest, at the bottom right.
    const auto width = [&](int32_t Col, int32_t Row) {
        const auto [first, last] = labelSpan(Col, Row);
        return last - first;
    };
    // Here k counts from zero, row by row: k = 8 is column 0, row 4, the ninth card. Each of these
    // nine has to be more than two pixels narrower than the tenth at column 1, row 4.
    for (int32_t k = 0; k < 9; ++k)
        EXPECT_LT(width(k % 2, k / 2), width(1, 4) - 2) << k + 1;
}

TEST_F(TestPrint, NoRowsPrintAnEmptyPage)
{
    // Without rows there is no card to outline, yet the job still has to produce its one page.
    FTest->SetReihen(0);
    auto dlg = Show(FTest);
    dlg->Testdruck();
    const SheetTestDevice &d = *SheetDialogEnvironment::Device();
    EXPECT_EQ(d.JobPages, 1);
    for (int y = 0; y < d.Page.height(); y += 2)
        for (int x = 0; x < d.Page.width(); x += 2)
            ASSERT_EQ(qGray(d.Page.pixel(x, y)), 255) << x << "," << y;
}

TEST_F(TestPrint, APrinterErrorIsShownAndTheDialogIsEnabledAgain)
{
    SheetDialogEnvironment::Device()->FailJobs = true;
    auto dlg = Show(FTest);
    QString shown;
    // Read while the message is open, because the state after the click could not tell whether the
    // dialog was enabled before or after the message.
    bool enabledMeanwhile = false;
    WhenShown([&](QWidget *msg) {
        enabledMeanwhile = dlg->isEnabled();
        shown = msg->windowTitle();
        ButtonsOf(msg).front()->click();
    });
    Child<QPushButton>(dlg.get(), "BtnTestdruck")->click();
    EXPECT_EQ(shown, QStringLiteral("Fehler"));
    // The failed job must not leave the printer in its printing state.
    EXPECT_FALSE(ThePrinter().Printing());
    EXPECT_TRUE(enabledMeanwhile) << "the message shows once the dialog is enabled again";
    EXPECT_TRUE(dlg->isEnabled());
    EXPECT_TRUE(dlg->isVisible());
    // Qt keeps override cursors on a stack and returns null only when it is empty, so a busy
    // cursor set for the print has to be taken back after an error as well.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The document of the print server's job named Title (tools/run-tests.sh keeps each document in
// ZV_PRINT_CAPTURE beside a file of its job attributes).
QString CapturedPdf(const QString &Title)
{
    const QDir dir(qEnvironmentVariable("ZV_PRINT_CAPTURE"));
    // The server works on its own, so the directory is polled for up to 60 seconds. If the job
    // does not turn up the result is an empty string, which the caller has to check.
    QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        for (const QString &name : dir.entryList({QStringLiteral("*.env")}, QDir::Files)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly))
                continue;
            // The two files differ only in their ending: "7.env" belongs to "7.pdf".
            const QString pdf = dir.filePath(name.chopped(4) + QStringLiteral(".pdf"));
            // The line break after the title keeps a job whose title merely begins the same from
            // matching. The document has to exist too; otherwise the search goes on.
            if (file.readAll().contains("IPP_JOB_NAME=" + Title.toUtf8() + '\n') && QFile::exists(pdf))
                return pdf;
        }
        QThread::msleep(200);
    }
    return {};
}

// 150 dpi: pixels of a length in millimetres.
double Px150(double Millimetres)
{
    // The result is left unrounded so that the caller can measure fractions of a pixel: 85 mm are
    // 501.97 pixels.
    return Millimetres * 150 / 25.4;
}

// The ink (grey below 200) of a region as a bit picture cut to its bounding box.
QImage InkOf(const QImage &Image, const QRect &Region)
{
    // Uniting single pixels with an initially empty rectangle gives the smallest box around the
    // ink. A region without ink yields a null image.
    QRect box;
    for (int y = Region.top(); y <= Region.bottom(); ++y)
        for (int x = Region.left(); x <= Region.right(); ++x)
            if (qGray(Image.pixel(x, y)) < 200)
                box |= QRect(x, y, 1, 1);
    if (box.isEmpty())
        return {};
    // Ink becomes 0 and all else 255. Cut to the box, two labels can be compared wherever they
    // stood on their pages.
    QImage ink(box.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < box.height(); ++y)
        for (int x = 0; x < box.width(); ++x)
            ink.setPixel(x, y, qGray(Image.pixel(box.left() + x, box.top() + y)) < 200 ? 0 : 255);
    return ink;
}

// "Visitenkarte [#k]" set by Qt itself in Arial 12 point at 150 dpi.
QImage OwnLabel(int32_t K)
{
    QImage image(600, 100, QImage::Format_RGB32);
    // Set before the painter starts, because the point size is turned into pixels by the image's
    // resolution: 12 point at 150 dpi are 25 pixels.
    image.setDotsPerMeterX(RoundHalfEven(150 / 0.0254));
    image.setDotsPerMeterY(RoundHalfEven(150 / 0.0254));
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter p(&image);
        p.setFont(QFont(QStringLiteral("Arial"), 12));
        p.setPen(Qt::black);
        p.drawText(QRect(0, 0, 600, 100), Qt::AlignCenter, QStringLiteral("Visitenkarte [#%1]").arg(K));
    }
    return InkOf(image, image.rect());
}

// Share of differing pixels of two bit pictures laid on each other at their top left corners.
double Difference(const QImage &A, const QImage &B)
{
    // The larger width and height are compared, and a pixel beyond the smaller picture counts as
    // no ink there, so a difference in size adds to the result. The share runs from 0 for equal
    // pictures to 1; at least one of them must have pixels, or the division would be by zero.
    const int w = std::max(A.width(), B.width()), h = std::max(A.height(), B.height());
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool a = x < A.width() && y < A.height() && qGray(A.pixel(x, y)) == 0;
            const bool b = x < B.width() && y < B.height() && qGray(B.pixel(x, y)) == 0;
            differing += a != b;
        }
    return double(differing) / (w * h);
}

TEST_F(VisiBlattLayoutDlg, OnThePrintServerTheCardsLieWhereTheInputsSayNumberedRowByRow)
{
    // Only an environment with a print server runs this test; elsewhere it is reported as skipped,
    // not as failed.
    if (qEnvironmentVariableIsEmpty("CUPS_SERVER"))
        GTEST_SKIP() << "no private print server (CUPS_SERVER)";
    SetThePrinter(std::make_unique<TPrinter>(CreateCupsPrintDevice()));
    // The destructor puts the fake printer back even when an assertion leaves the test early.
    // Being declared before the dialog, it runs after the dialog is gone.
    struct TRestore
    {
        ~TRestore() { SheetDialogEnvironment::InstallFakePrinter(); }
    } restore;
    ThePrinter().SetPrinterName(QStringLiteral("rig-simplex"));
    ASSERT_EQ(ThePrinter().PrinterName(), QStringLiteral("rig-simplex"));
    // A user's sheet of 2 x 5 cards of 85 x 54 mm on A4, 14 mm from the left, 12 mm from the top,
    // 12 mm apart across and 2 mm down.
    TVisiBlatt sheet;
    sheet.SetBezeichnung(QStringLiteral("Eigenes Blatt"));
    sheet.SetBlattFormat(ssDIN_A4);
    sheet.SetSpalten(2);
    sheet.SetReihen(5);
    sheet.SetVKBreite(850);
    sheet.SetVKHoehe(540);
    sheet.SetRandLinks(140);
    sheet.SetRandOben(120);
    sheet.SetHorzAbst(120);
    sheet.SetVertAbst(20);
    auto dlg = Show(&sheet);
    dlg->Testdruck();
    const QString pdf = CapturedPdf(QStringLiteral("Testdruck - Visitenkarten-Blatt"));
    ASSERT_FALSE(pdf.isEmpty());
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(30000));
    // The word boundary after the 1 keeps a document of 10 or more pages from matching.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                    .contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    QProcess render;
    // With -singlefile pdftoppm adds no page number, so the picture is found under the base name
    // with ".png".
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, base});
    ASSERT_TRUE(render.waitForFinished(30000));
    const QImage page(base + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());

    // The darkest pixel of a short run across an edge, as an offset from where it should be.
    auto edgeAcross = [&](double Expected, double Along, bool Vertical) {
        // Searches four pixels to either side of the expected place. An edge at 14 mm is expected
        // at 82.68, so columns 78 to 86 are read, and a line in column 83 gives an offset of 0.32.
        int best = 0, darkest = 256;
        for (int d = -4; d <= 4; ++d) {
            const int at = int(Px150(Expected)) + d, along = int(Px150(Along));
            const int g = qGray(Vertical ? page.pixel(at, along) : page.pixel(along, at));
            if (g < darkest) {
                darkest = g;
                best = at;
            }
        }
        // On blank paper the search would still return some pixel, so the darkest one also has to
        // be dark enough for a line.
        EXPECT_LT(darkest, 200);
        return best - Px150(Expected);
    };
    int32_t k = 1;
    for (int32_t row = 0; row < 5; ++row)
        for (int32_t col = 0; col < 2; ++col, ++k) {
            SCOPED_TRACE(k);
            // In millimetres, card plus gap: 85 + 12 across and 54 + 2 down. Card 10 starts at
            // 111, 236.
            const double x = 14 + col * 97.0, y = 12 + row * 56.0;
            EXPECT_NEAR(edgeAcross(x, y + 10, true), 0, 1.0) << "left";
            EXPECT_NEAR(edgeAcross(x + 85, y + 10, true), 0, 1.0) << "right";
            EXPECT_NEAR(edgeAcross(y, x + 10, false), 0, 1.0) << "top";
            EXPECT_NEAR(edgeAcross(y + 54, x + 10, false), 0, 1.0) << "bottom";
            // Four pixels are left out along each edge so that the outline does not count as part
            // of the label.
            const QRect inside(int(Px150(x)) + 4, int(Px150(y)) + 4, int(Px150(85)) - 8, int(Px150(54)) - 8);
            QRect box;
            for (int py = inside.top(); py <= inside.bottom(); ++py)
                for (int px = inside.left(); px <= inside.right(); ++px) {
                    const QRgb c = page.pixel(px, py);
                    if (qGray(c) < 200) {
                        box |= QRect(px, py, 1, 1);
                        // Grey, not black.
                        EXPECT_GT(qGray(c), 60) << px << "," << py;
                    }
                }
            ASSERT_FALSE(box.isEmpty());
            // The label's box has to be centred on the card, 42.5 mm from its left edge and 27 mm
            // from its top, within two pixels.
            EXPECT_NEAR(box.center().x(), Px150(x + 42.5), 2.0);
            EXPECT_NEAR(box.center().y(), Px150(y + 27), 2.0);
            // The label reads as card k's and as no other card's.
            const QImage label = InkOf(page, inside);
            // The labels differ only in their number, so the printed one is compared with all ten
            // and the smallest difference decides, not a fixed limit. Zero stands for no match and
            // equals no card's number.
            int32_t bestK = 0;
            double least = 1;
            for (int32_t other = 1; other <= 10; ++other) {
                const double diff = Difference(label, OwnLabel(other));
                if (diff < least) {
                    least = diff;
                    bestK = other;
                }
            }
            EXPECT_EQ(bestK, k);
        }
}

} // namespace
