/*
 * Checks two frames that edit the direction, alignment and related settings of a TTextInfo. The
 * tests fill a frame with SetInfos, act on it through clicks, typed keys or list choices, and
 * compare the stored info with what the controls show. The fixtures show and activate the frame
 * first, because typing needs the focus and visibility checks need a shown window, and they free
 * the hint window at the end. One table test compares the whole serialized info, so that a control
 * writing a foreign value is caught.
 */
#include "EditorTestSupport.h"
#include "ScreenshotSupport.h"

#include "DataComboBox.h"
#include "Filer.h"
#include "Frame_TextFormatierung.h"
#include "Frame_TextInfos.h"
#include "MyButtonControls.h"
#include "MyHintWindow.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "Stream.h"
#include "TextInfo.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Turns an info into its stored form, so two infos can be compared in everything that Write covers
// without naming the fields.
QByteArray InfoBytes(const TTextInfo &Info)
{
    TMemoryStream stream;
    {
        // The inner scope ends the writer before the bytes are read, so that whatever it still
        // writes on destruction is included.
        TWriter writer(stream);
        Info.Write(writer);
    }
    return stream.Bytes();
}

// What a user's choice in a list does: the item becomes current and the list reports it.
void Choose(TDataComboBox *Box, int Index)
{
    Box->setCurrentIndex(Index);
    // Setting the index from code does not emit activated, which Qt keeps for choices made by the
    // user, so it is emitted by hand.
    emit Box->activated(Index);
}

// Finds the first item with this value, or -1 if there is none, so that callers need not know the
// order of the list.
int IndexOfValue(TDataComboBox *Box, int32_t Value)
{
    for (int i = 0; i < Box->count(); ++i)
        if (Box->Values(i) == Value)
            return i;
    return -1;
}

void TypeInto(TFloatInput *Input, const QString &Text)
{
    Input->Edit()->setFocus();
    QApplication::processEvents();
    // Selecting everything makes the typed text replace the old number instead of extending it.
    // The Tab afterwards moves the focus out and so ends the entry.
    Input->Edit()->selectAll();
    QTest::keyClicks(Input->Edit(), Text);
    QTest::keyClick(Input->Edit(), Qt::Key_Tab);
    QApplication::processEvents();
}

const TTextRichtungen AlleRichtungen{trKreisfoermig, trGeschwungen, trFormFuellung, trDeformiert};

// Fixture for the larger frame. Both kinds of report go into one list, as 'C' for a change and 'A'
// for an alignment report, because two counters could not show which came first.
class TextInfosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.OnChange = [this](QObject *) { Events.push_back('C'); };
        Frame.OnTextAusrChanged = [this](QObject *) { Events.push_back('A'); };
        Frame.show();
        Frame.activateWindow();
        QApplication::processEvents();
    }
    // The hint window must go before the application does.
    void TearDown() override { FreeHintWindow(); }

    int Changes() const { return static_cast<int>(std::count(Events.begin(), Events.end(), 'C')); }

    // Info outlives Frame, since members are destroyed in reverse order and the frame was given a
    // pointer to Info.
    TTextInfo Info;
    TFraTextInfos Frame;
    std::vector<char> Events;
};

TEST_F(TextInfosTest, RotationAngleIsShownWithinNinetyDegrees)
{
    // Angles above 180 are first taken as negative and the result is limited to 90 either way: 300
    // becomes -60, 200 becomes -160 and is cut to -90, 120 is cut to 90.
    const struct
    {
        float Stored;
        double Shown;
    } cases[] = {{300.0f, -60.0}, {120.0f, 90.0}, {200.0f, -90.0}, {45.0f, 45.0}, {270.0f, -90.0}};
    for (const auto &c : cases) {
        Info.SetTxtAngle(c.Stored);
        Frame.SetInfos(&Info, AlleRichtungen);
        EXPECT_DOUBLE_EQ(Frame.FIGedreht->Value(), c.Shown) << c.Stored;
        // Showing writes nothing back.
        EXPECT_FLOAT_EQ(Info.TxtAngle(), c.Stored);
    }
    EXPECT_EQ(Changes(), 0);
}

TEST_F(TextInfosTest, NegativeAngleIsStoredAsItsFullCircleValue)
{
    // The angle panel is usable only for rotated text, so the direction has to be set before
    // typing.
    Info.SetTextRichtung(trGedreht);
    Info.SetTxtAngle(45.0f);
    Frame.SetInfos(&Info, AlleRichtungen);
    ASSERT_TRUE(Frame.PnGedreht->isEnabled());
    TypeInto(Frame.FIGedreht, QStringLiteral("-60"));
    // -60 is stored as -60 + 360 = 300, the reverse of what is done for showing; 30 below needs no
    // conversion.
    EXPECT_FLOAT_EQ(Info.TxtAngle(), 300.0f);
    EXPECT_EQ(Changes(), 1);
    TypeInto(Frame.FIGedreht, QStringLiteral("30"));
    EXPECT_FLOAT_EQ(Info.TxtAngle(), 30.0f);
}

TEST_F(TextInfosTest, FormFillingTakesTheNewAlignmentAndHidesTheOld)
{
    // Starts in the old mode, so that the switch to the new one can be seen.
    Info.SetNeueAusricht(false);
    Frame.SetInfos(&Info, AlleRichtungen);
    const int alte = Frame.PCAusrichtung->indexOf(Frame.TSAlteAusricht);
    ASSERT_EQ(Frame.PCAusrichtung->currentWidget(), Frame.TSAlteAusricht);
    Frame.RBRichtFormFuellung->click();
    EXPECT_EQ(Info.TextRichtung(), trFormFuellung);
    // Form filling exists only with the new alignment, so the click also sets NeueAusricht. The
    // direction and this flag change together but give a single report.
    EXPECT_TRUE(Info.NeueAusricht());
    EXPECT_EQ(Frame.PCAusrichtung->currentWidget(), Frame.TSNeueAusricht);
    EXPECT_FALSE(Frame.PCAusrichtung->isTabVisible(alte));
    EXPECT_EQ(Frame.PCTextRichtung->currentWidget(), Frame.TSTextFuellung);
    EXPECT_FALSE(Frame.CBNVertAusrichtung->isEnabled());
    EXPECT_EQ(Changes(), 1);

    Frame.RBRichtNormal->click();
    EXPECT_TRUE(Frame.PCAusrichtung->isTabVisible(alte));
    // Leaving form filling makes the old page available again but does not go back to it:
    // NeueAusricht stays set.
    EXPECT_EQ(Frame.PCAusrichtung->currentWidget(), Frame.TSNeueAusricht);
    EXPECT_TRUE(Info.NeueAusricht());
    EXPECT_EQ(Frame.PCTextRichtung->currentWidget(), Frame.TSLeer);
    EXPECT_TRUE(Frame.CBNVertAusrichtung->isEnabled());
    EXPECT_EQ(Changes(), 2);
    Screenshot(&Frame, QStringLiteral("Frame_TextInfos.png"));
}

TEST_F(TextInfosTest, RepeatedTextShowsTheSeparatorPageOnlyOutsideVerticalText)
{
    // The separator page needs three things at once: the new alignment, TextFill, and a direction
    // other than vertical. Each false case lacks exactly one of them.
    const struct
    {
        TTextRichtung Richtung;
        bool Neue;
        bool TextFill;
        bool Separator;
    } cases[] = {{trNormal, true, true, true},
                 {trNormal, true, false, false},
                 {trNormal, false, true, false},
                 {trSenkrecht, true, true, false},
                 {trGedreht, true, true, true}};
    for (const auto &c : cases) {
        Info.SetTextRichtung(c.Richtung);
        Info.SetNeueAusricht(c.Neue);
        Info.SetTextFill(c.TextFill);
        Frame.SetInfos(&Info, AlleRichtungen);
        // A false Separator only says that some other page is current, not which one.
        EXPECT_EQ(Frame.PCTextRichtung->currentWidget() == Frame.TSTextFuellung, c.Separator)
            << int(c.Richtung) << c.Neue << c.TextFill;
    }
}

TEST_F(TextInfosTest, TwoLinesDisableVerticalAndCurvedTextWithARedHint)
{
    // In the new mode the number of lines in the text passed to TextChanged decides; the end of
    // this test covers the old mode.
    Info.SetNeueAusricht(true);
    Frame.SetInfos(&Info, AlleRichtungen);
    Frame.TextChanged(QStringLiteral("Eins"));
    EXPECT_TRUE(Frame.RBRichtSenkrecht->isEnabled());
    EXPECT_TRUE(Frame.RBRichtGeschwungen->isEnabled());
    Frame.TextChanged(QStringLiteral("Eins\r\nZwei"));
    EXPECT_FALSE(Frame.RBRichtSenkrecht->isEnabled());
    EXPECT_FALSE(Frame.RBRichtGeschwungen->isEnabled());
    EXPECT_TRUE(Frame.RBRichtGedreht->isEnabled());

    TMyHintWindow *hint = HintWindow();
    for (TMyRadioButton *button : {Frame.RBRichtSenkrecht, Frame.RBRichtGeschwungen}) {
        // A disabled button gets no mouse events of its own, so the move is sent to the group box.
        // geometry() is in the parent's coordinates and therefore gives the right point there.
        QTest::mouseMove(Frame.GBRichtung, button->geometry().center());
        QApplication::processEvents();
        EXPECT_EQ(hint->HintControl(), button);
        EXPECT_EQ(hint->HintText(), QStringLiteral("Option ist nur bei\reinzeiligem Text verfügbar!"));
        // TColor holds blue in the high byte and red in the low one: 0xA6A6FF is red 255, green
        // 166 and blue 166, as the pixel below confirms.
        EXPECT_EQ(hint->Color(), TColor(0xA6A6FF));
        // The hint paints on light red.
        const QImage picture = hint->grab().toImage();
        ASSERT_FALSE(picture.isNull());
        // Two pixels in from the left edge at half height, to meet the background and not the
        // text.
        const QColor probe = picture.pixelColor(2, picture.height() / 2);
        EXPECT_EQ(probe.red(), 255);
        EXPECT_NEAR(probe.green(), 166, 2);
        EXPECT_NEAR(probe.blue(), 166, 2);
    }
    // Over an enabled option the hint goes.
    QTest::mouseMove(Frame.GBRichtung, Frame.RBRichtNormal->geometry().center());
    QApplication::processEvents();
    // A null control is how the hint window shows that it belongs to no button at the moment.
    EXPECT_EQ(hint->HintControl(), nullptr);

    // The host may name its own reason.
    Frame.OnGetDisabledText = [](QWidget *, QWidget *, QString &Text) {
        Text = QStringLiteral("Eigener Grund");
    };
    QTest::mouseMove(Frame.GBRichtung, Frame.RBRichtSenkrecht->geometry().center());
    QApplication::processEvents();
    EXPECT_EQ(hint->HintText(), QStringLiteral("Eigener Grund"));

    // In the old mode only the layout's own multi-line flag counts.
    Info.SetNeueAusricht(false);
    // The last text given to the frame still has two lines, so the enabled button proves that the
    // text is ignored in this mode.
    Info.SetMultiLines(false);
    Frame.SetInfos(&Info, AlleRichtungen);
    EXPECT_TRUE(Frame.RBRichtSenkrecht->isEnabled());
    EXPECT_EQ(Changes(), 0);
}

TEST_F(TextInfosTest, TypedBlankShowsItsSignAndIsStoredAsABlank)
{
    Info.SetTextRichtung(trFormFuellung);
    Info.SetLFExChars(QStringLiteral("a b"));
    Frame.SetInfos(&Info, AlleRichtungen);
    // A blank would be invisible in the edit, so U+02FD is shown in its place. Only the display
    // uses the sign; Info keeps real blanks.
    EXPECT_EQ(Frame.EdtLFChars->text(), QStringLiteral("a\u02FDb"));
    Frame.EdtLFChars->setFocus();
    // The false moves the cursor without selecting, so the typed keys are appended and do not
    // replace the text.
    Frame.EdtLFChars->end(false);
    QTest::keyClick(Frame.EdtLFChars, Qt::Key_Space);
    QTest::keyClicks(Frame.EdtLFChars, QStringLiteral("c"));
    EXPECT_EQ(Frame.EdtLFChars->text(), QStringLiteral("a\u02FDb\u02FDc"));
    EXPECT_EQ(Info.LFExChars(), QStringLiteral("a b c"));
}

TEST_F(TextInfosTest, EachVerticalListMovesTheOther)
{
    Frame.SetInfos(&Info, AlleRichtungen);
    // The source alternates and the value differs from case to case, so a match in the other list
    // cannot be left over from the case before.
    const struct
    {
        TDataComboBox *Source;
        TDataComboBox *Other;
        StringAlignment Value;
    } cases[] = {{Frame.CBAVertAusrichtung, Frame.CBNVertAusrichtung, StringAlignmentFar},
                 {Frame.CBNVertAusrichtung, Frame.CBAVertAusrichtung, StringAlignmentNear},
                 {Frame.CBAVertAusrichtung, Frame.CBNVertAusrichtung, StringAlignmentCenter}};
    for (const auto &c : cases) {
        Events.clear();
        Choose(c.Source, IndexOfValue(c.Source, c.Value));
        EXPECT_EQ(Info.AlignmentV(), c.Value);
        EXPECT_EQ(c.Other->Value(), c.Value);
        // The alignment report comes before the change.
        EXPECT_EQ(Events, (std::vector<char>{'A', 'C'}));
    }
}

TEST_F(TextInfosTest, AllowedDirectionsDecideWhichSpecialOptionsShow)
{
    const struct
    {
        // The set given to SetInfos controls only the special directions; the normal one is
        // visible even when the set is empty.
        TTextRichtungen Erlaubt;
        bool Kreis, Pfad, Fuellung, Deform;
    } cases[] = {{{}, false, false, false, false},
                 {{trGeschwungen}, false, true, false, false},
                 {{trKreisfoermig, trGeschwungen, trFormFuellung}, true, true, true, false},
                 {AlleRichtungen, true, true, true, true}};
    for (const auto &c : cases) {
        Frame.SetInfos(&Info, c.Erlaubt);
        EXPECT_EQ(Frame.RBRichtKreisfoermig->isVisible(), c.Kreis);
        EXPECT_EQ(Frame.RBRichtGeschwungen->isVisible(), c.Pfad);
        EXPECT_EQ(Frame.RBRichtFormFuellung->isVisible(), c.Fuellung);
        EXPECT_EQ(Frame.RBRichtDeformieren->isVisible(), c.Deform);
        EXPECT_TRUE(Frame.RBRichtNormal->isVisible());
    }
}

TEST_F(TextInfosTest, FormKindCanDisableCircleCurveAndFilling)
{
    Frame.SetInfos(&Info, AlleRichtungen);
    // Here the set names the directions to switch off, the opposite of the set passed to SetInfos.
    // The options are disabled but not hidden, and an empty set enables them again.
    Frame.FormChanged({trKreisfoermig, trGeschwungen, trFormFuellung});
    EXPECT_FALSE(Frame.RBRichtKreisfoermig->isEnabled());
    EXPECT_FALSE(Frame.RBRichtGeschwungen->isEnabled());
    EXPECT_FALSE(Frame.RBRichtFormFuellung->isEnabled());
    EXPECT_TRUE(Frame.RBRichtDeformieren->isEnabled());
    Frame.FormChanged({});
    EXPECT_TRUE(Frame.RBRichtKreisfoermig->isEnabled());
    EXPECT_TRUE(Frame.RBRichtGeschwungen->isEnabled());
    EXPECT_TRUE(Frame.RBRichtFormFuellung->isEnabled());
}

TEST_F(TextInfosTest, EachControlWritesOnlyItsOwnValue)
{
    // Kreis: the case starts on a full circle, so that the circle's controls are usable.
    const struct
    {
        const char *Name;
        bool Kreis;
        // Gesture does what a user would do in the frame, and Expected makes the one matching
        // change on a copy of the info. A new control is covered by adding such a pair.
        std::function<void(TFraTextInfos &)> Gesture;
        std::function<void(TTextInfo &)> Expected;
    } cases[] = {
        {"direction", false, [](TFraTextInfos &F) { F.RBRichtNachUnten->click(); },
         [](TTextInfo &I) { I.SetTextRichtung(trNachUnten); }},
        {"justification", false, [](TFraTextInfos &F) { Choose(F.CBNHorzAusrichtung, 3); },
         [](TTextInfo &I) { I.SetJustification(btjustFull); }},
        {"old horizontal", false, [](TFraTextInfos &F) { Choose(F.CBAHorzAusrichtung, 2); },
         [](TTextInfo &I) { I.SetAlignmentH(StringAlignmentFar); }},
        {"vertical", false, [](TFraTextInfos &F) { Choose(F.CBNVertAusrichtung, 2); },
         [](TTextInfo &I) { I.SetAlignmentV(StringAlignmentFar); }},
        {"wrap", false, [](TFraTextInfos &F) { F.RBUmbrechen->click(); },
         [](TTextInfo &I) { I.SetWordBreak(true); }},
        {"line height", false, [](TFraTextInfos &F) { TypeInto(F.FIZeilenhoehe, QStringLiteral("150")); },
         [](TTextInfo &I) { I.SetZeilenhoehe(1.5f); }},
        {"descent", false, [](TFraTextInfos &F) { F.CBAddDescent->click(); },
         [](TTextInfo &I) { I.SetAddDescent(true); }},
        {"char width", false, [](TFraTextInfos &F) { F.CBVarCharWidth->click(); },
         [](TTextInfo &I) { I.SetVarCharWidth(true); }},
        {"repeat", false, [](TFraTextInfos &F) { F.CBTextFill->click(); },
         [](TTextInfo &I) { I.SetTextFill(true); }},
        {"circle kind", true, [](TFraTextInfos &F) { F.RBHalbUnten->click(); },
         [](TTextInfo &I) { I.SetKreisTextArt(ktaHalbUnten); }},
        {"counter-clockwise", true, [](TFraTextInfos &F) { F.RBUmgekehrt->click(); },
         [](TTextInfo &I) { I.SetUmgekehrt(true); }},
        {"start angle", true, [](TFraTextInfos &F) { TypeInto(F.FIVonWinkel, QStringLiteral("90")); },
         [](TTextInfo &I) { I.SetVonWinkel(90.0f); }},
        {"end angle", true, [](TFraTextInfos &F) { TypeInto(F.FIBisWinkel, QStringLiteral("300")); },
         [](TTextInfo &I) { I.SetBisWinkel(300.0f); }},
        {"path kind", false,
         [](TFraTextInfos &F) { Choose(F.CBTextPfadTyp, IndexOfValue(F.CBTextPfadTyp, tptKurve)); },
         [](TTextInfo &I) { I.SetTextPfadTyp(tptKurve); }},
        {"rotate chars", false, [](TFraTextInfos &F) { F.CBRotateChars->click(); },
         [](TTextInfo &I) { I.SetRotateChars(false); }},
        {"separator switch", false, [](TFraTextInfos &F) { F.CPTextFuellung->CheckBox()->click(); },
         [](TTextInfo &I) { I.SetLFExchange(false); }},
        {"separator", false, [](TFraTextInfos &F) { F.EdtLFChars->setText(QStringLiteral("//")); },
         [](TTextInfo &I) { I.SetLFExChars(QStringLiteral("//")); }},
        {"old page", false, [](TFraTextInfos &F) { F.PCAusrichtung->setCurrentWidget(F.TSAlteAusricht); },
         [](TTextInfo &I) { I.SetNeueAusricht(false); }},
    };
    for (const auto &c : cases) {
        // A fresh info for each case keeps the effect of one gesture out of the next comparison.
        TTextInfo info;
        if (c.Kreis) {
            info.SetTextRichtung(trKreisfoermig);
            info.SetKreisTextArt(ktaVollkreis);
        }
        // Copied after the circle setup, so both infos start from the same state.
        TTextInfo expected(&info);
        Frame.SetInfos(&info, AlleRichtungen);
        Events.clear();
        // Checked before the gesture, so that a write made while filling is not blamed on the
        // control.
        ASSERT_EQ(InfoBytes(info), InfoBytes(expected)) << c.Name << ": filling wrote";
        // The shown and the stored number may differ: typing 150 as the line height must leave 1.5
        // in the info.
        c.Gesture(Frame);
        c.Expected(expected);
        EXPECT_EQ(InfoBytes(info), InfoBytes(expected)) << c.Name;
        EXPECT_EQ(Changes(), 1) << c.Name;
        // The info dies at the end of this pass while the frame lives on, so the frame must let go
        // of it first.
        Frame.SetInfos(nullptr, AlleRichtungen);
    }
}

TEST_F(TextInfosTest, ChangeEnabledKeepsTheAngleInputOffUnlessRotated)
{
    Info.SetTextRichtung(trNormal);
    Frame.SetInfos(&Info, AlleRichtungen);
    Frame.ChangeEnabled(false);
    EXPECT_FALSE(Frame.isEnabled());
    // Enabling the frame again must not simply enable everything: for normal text the angle panel
    // stays off although its group is on.
    Frame.ChangeEnabled(true);
    EXPECT_TRUE(Frame.GBRichtung->isEnabled());
    EXPECT_FALSE(Frame.PnGedreht->isEnabled());
}

// Fixture for the smaller frame. A counter is enough here, because no test looks at the order of
// its reports.
class TextFormatierungTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.OnChangeFormat = [this](QObject *) { ++Changes; };
        Frame.show();
        Frame.activateWindow();
        QApplication::processEvents();
    }
    // The hint window must go before the application does.
    void TearDown() override { FreeHintWindow(); }

    TTextInfo Info;
    TFraTextFormatierung Frame;
    int Changes = 0;
};

TEST_F(TextFormatierungTest, TwoLinesDisableVerticalAndCurvedTextWithTheHint)
{
    Frame.SetInfos(&Info);
    // A lone carriage return already counts as a line break. Unlike the larger frame, this one is
    // not put into a new or old alignment mode first.
    Frame.UpdateTextRichtungen(QStringLiteral("Eins\rZwei"));
    EXPECT_FALSE(Frame.RBRichtSenkrecht->isEnabled());
    EXPECT_FALSE(Frame.RBRichtGeschwungen->isEnabled());
    QTest::mouseMove(Frame.GBRichtung, Frame.RBRichtGeschwungen->geometry().center());
    QApplication::processEvents();
    EXPECT_EQ(HintWindow()->HintControl(), Frame.RBRichtGeschwungen);
    EXPECT_EQ(HintWindow()->Color(), TColor(0xA6A6FF));
    // A single line must lift the restriction again without another SetInfos.
    Frame.UpdateTextRichtungen(QStringLiteral("Eins"));
    EXPECT_TRUE(Frame.RBRichtSenkrecht->isEnabled());
    EXPECT_TRUE(Frame.RBRichtGeschwungen->isEnabled());
}

TEST_F(TextFormatierungTest, CurvedTextShowsThePathPageAndDisablesTheVerticalList)
{
    Frame.SetInfos(&Info);
    EXPECT_EQ(Frame.PCTextRichtung->currentWidget(), Frame.TSLeer);
    Frame.RBRichtGeschwungen->click();
    EXPECT_EQ(Info.TextRichtung(), trGeschwungen);
    EXPECT_EQ(Frame.PCTextRichtung->currentWidget(), Frame.TSGeschwungen);
    // The list and its caption are switched together.
    EXPECT_FALSE(Frame.CBVertAusrichtung->isEnabled());
    EXPECT_FALSE(Frame.LbVertAusrichtung->isEnabled());
    Frame.RBRichtNormal->click();
    EXPECT_EQ(Frame.PCTextRichtung->currentWidget(), Frame.TSLeer);
    EXPECT_TRUE(Frame.CBVertAusrichtung->isEnabled());
    EXPECT_EQ(Changes, 2);
}

TEST_F(TextFormatierungTest, StoredCircleAndFillingDirectionsShowNoOption)
{
    Info.SetTextRichtung(trKreisfoermig);
    Frame.SetInfos(&Info);
    // The circle button is checked although it is hidden, so the stored direction survives in this
    // frame even though the user sees no option selected.
    EXPECT_TRUE(Frame.RBRichtKreisfoermig->isChecked());
    EXPECT_FALSE(Frame.RBRichtKreisfoermig->isVisible());
    EXPECT_FALSE(Frame.GBKreisfoermig->isVisible());
    EXPECT_EQ(Frame.SelectedRichtung(), trKreisfoermig);
    for (TTextRichtung r : {trFormFuellung, trDeformiert}) {
        Info.SetTextRichtung(r);
        Frame.SetInfos(&Info);
        // One past trDeformiert stands for no direction selected. Both stored directions lead to
        // it, and the empty page is shown.
        EXPECT_EQ(Frame.SelectedRichtung(), trDeformiert + 1) << int(r);
        EXPECT_EQ(Frame.PCTextRichtung->currentWidget(), Frame.TSLeer);
    }
    EXPECT_EQ(Changes, 0);
}

TEST_F(TextFormatierungTest, AlignmentsAndAngleAreWrittenLikeTheTwinFrame)
{
    Frame.SetInfos(&Info);
    int ausr = 0;
    Frame.OnTextAusrChanged = [&](QObject *) { ++ausr; };
    Choose(Frame.CBHorzAusrichtung, 0);
    // The lists are addressed by position here: 0 is StringAlignmentNear and 2 is
    // StringAlignmentFar.
    EXPECT_EQ(Info.AlignmentH(), StringAlignmentNear);
    Choose(Frame.CBVertAusrichtung, 2);
    EXPECT_EQ(Info.AlignmentV(), StringAlignmentFar);
    EXPECT_EQ(ausr, 2);
    // Rotated text has to be chosen first, because the angle is typed only afterwards; the click
    // itself is already one change.
    Frame.RBRichtGedreht->click();
    TypeInto(Frame.FIGedreht, QStringLiteral("-30"));
    // The negative angle is stored as -30 + 360 = 330.
    EXPECT_FLOAT_EQ(Info.TxtAngle(), 330.0f);
    // Two alignments, the direction and the angle. The alignments are reported through both
    // handlers, so they count here as well as in ausr.
    EXPECT_EQ(Changes, 4);
}

} // namespace

ZV_EDITOR_TEST_MAIN()
