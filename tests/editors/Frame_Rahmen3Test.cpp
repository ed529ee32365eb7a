/*
 * Drives the controls of the outline frame as a user would and checks what arrives in the
 * TLineInfo it shows. The fixture holds a line, the frame and a counter that OnChange raises.
 * SetLineInfo binds the frame to a line and must neither write to it nor report; after that an
 * action on a control writes straight into the bound line and counts as one change. Tests of the
 * overlaid lines also follow the rows, which are bound to the entries of the line's list and must
 * be rebound when it changes. The texture tests need two library entries, which are added once for
 * the whole suite.
 */
#include "Frame_Rahmen3.h"

#include "ColorStuff.h"
#include "ColourBlendSupport.h"
#include "DataComboBox.h"
#include "EditorDialogs.h"
#include "EditorTestSupport.h"
#include "Frame_MultiLine.h"
#include "GPControls.h"
#include "GPMusterBox.h"
#include "LineStuff.h"
#include "MultiLineStuff.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"
#include "ZovScrollBox.h"

#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

// Runs the line through its own Write into memory, so that two results can be compared byte by
// byte. A difference in something Write does not put out would go unnoticed.
QByteArray LineBytes(const TLineInfo &Line)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Line.Write(writer);
    return stream.Bytes();
}

// Tests share the textures but get a fresh Line, Frame and counter each. Line is not bound by
// SetUp, so a test prepares its line first and then calls SetLineInfo itself.
class Rahmen3Test : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The pictures are written here, so the directory has to exist before the textures are
        // added and to stay until they have left the library.
        Tiles = std::make_unique<QTemporaryDir>();
        // Two textures in the library, so that a chooser that took over its first entry would
        // change a line that shows another one.
        TextureA = TextureLibrary()->AddItem(
            WriteSamplePicture(Tiles->filePath(QStringLiteral("Aaa.png")), 0xFF00FF00u, 0xFF008000u, 8, 8));
        // The order of the two matters: the tests expect TextureA as the chooser's first entry and
        // reach TextureB by index 1.
        TextureB = TextureLibrary()->AddItem(
            WriteSamplePicture(Tiles->filePath(QStringLiteral("Bbb.png")), 0xFFFF00FFu, 0xFF800080u, 8, 8));
    }
    // Takes the textures out of the library before the directory with their picture files is
    // removed.
    static void TearDownTestSuite()
    {
        TextureLibrary()->Delete(TextureA);
        TextureLibrary()->Delete(TextureB);
        Tiles.reset();
    }

    void SetUp() override
    {
        Frame.resize(400, 174);
        // The sender has to be the frame itself and not the inner control that was used. The count
        // lets a test tell a missing report from a doubled one.
        Frame.OnChange = [this](QObject *Sender) {
            EXPECT_EQ(Sender, &Frame);
            ++Changes;
        };
    }
    // A test may have installed a dialog function that refers to its own local variables, so it
    // must not stay installed after the test.
    void TearDown() override { SetColorAlphaDialog(nullptr); }

    // Enters a thickness by keyboard. Selecting the old text first makes the typed text replace
    // it, and Tab leaves the field, which completes the entry. Callers expect one change for the
    // whole entry: "20,0" is four keys but one report.
    void TypeDicke(const QString &Text)
    {
        Frame.show();
        Frame.FIDicke->Edit()->setFocus();
        QApplication::processEvents();
        Frame.FIDicke->Edit()->selectAll();
        QTest::keyClicks(Frame.FIDicke->Edit(), Text);
        QTest::keyClick(Frame.FIDicke->Edit(), Qt::Key_Tab);
        QApplication::processEvents();
    }
    // A combo box emits activated only when the user picks an entry, not on setCurrentIndex, so
    // the signal is sent by hand after the index is set.
    static void Choose(QComboBox *Box, int Index)
    {
        Box->setCurrentIndex(Index);
        emit Box->activated(Index);
    }
    // A disabled button would swallow the click and show up later only as a missing change, so
    // this is checked first. A failed ASSERT leaves just this helper; the calling test goes on.
    static void Press(TCustomSpeedBtn *Button)
    {
        ASSERT_TRUE(Button->isEnabled());
        QTest::mouseClick(Button, Qt::LeftButton);
    }
    // Three overlaid lines of distinct colours.
    static void ThreeLines(TLineInfo &Line)
    {
        // A new list already holds one line. It is deleted so that exactly the three added here
        // remain.
        TMultiLineInfos lines;
        lines.Delete(0);
        // Given as fractions of the outline's width, the lines cover 0 to 0.3, 0.35 to 0.65 and
        // 0.7 to 1, so they do not overlap and stay apart by 0.05.
        lines.Add(std::make_unique<TMultiLineInfo>(0xFFFF0000u, 0.0f, 0.3f));
        lines.Add(std::make_unique<TMultiLineInfo>(0xFF00FF00u, 0.35f, 0.3f));
        lines.Add(std::make_unique<TMultiLineInfo>(0xFF0000FFu, 0.7f, 0.3f));
        Line.SetMultiLines(lines);
        Line.SetDoMultiLines(true);
    }
    // Reads the colours through the rows' own bindings and not from the line's list, so a row
    // still bound to the wrong entry is noticed. An unbound row gives 0, which equals none of the
    // opaque colours in use.
    std::vector<ARGB> RowColours() const
    {
        std::vector<ARGB> colours;
        for (const TFraMultiLine *row : Frame.LineFrames())
            colours.push_back(row->LineInfo() ? row->LineInfo()->Color() : 0u);
        return colours;
    }

    static inline std::unique_ptr<QTemporaryDir> Tiles;
    static inline TGPTexture *TextureA = nullptr;
    static inline TGPTexture *TextureB = nullptr;

    // Declared before Frame and therefore destroyed after it, so the line is still there while a
    // frame bound to it goes away.
    TLineInfo Line;
    TFraRahmen3 Frame;
    int Changes = 0;
};

TEST_F(Rahmen3Test, ShowingAnOutlineWritesNothingAndReportsNothing)
{
    // Each fixture changes a default line. Among them are states the controls cannot show exactly,
    // such as cap 1, which has no button, or a texture fill for which no texture was chosen. A
    // frame that wrote back what its controls show would change the bytes here.
    const std::function<void(TLineInfo &)> fixtures[] = {
        [](TLineInfo &) {},
        [](TLineInfo &L) {
            L.SetDashStyle(edsDash32);
            L.SetDashCap(2);
            L.SetLineAlignment(laInner);
            L.SetLineWidth(12.5f);
            L.FillLine()->SetFillType(ftHatched);
            L.FillSpaces()->SetDoFill(true);
            L.FillSpaces()->SetFillType(ftTexture);
        },
        [](TLineInfo &L) {
            L.SetDashStyle(edsDot);
            L.SetDashCap(3);
            L.SetLineAlignment(laOuter);
            L.FillLine()->SetFillType(ftTexture);
            L.FillLine()->FillTexture()->SetTexture(TextureB);
            L.FillSpaces()->SetDoFill(true);
            L.FillSpaces()->SetFillType(ftBlending);
            ThreeLines(L);
        },
        [](TLineInfo &L) {
            L.SetDashStyle(edsDashLong25);
            L.SetDashCap(1);
            L.FillLine()->SetDoFill(false);
            L.FillSpaces()->SetDoFill(true);
            L.FillSpaces()->SetFillType(ftHatched);
            L.FillSpaces()->FillHatch()->HatchInfo().SetHatchStyle(7);
            L.SetDoMultiLines(true);
        },
    };
    int n = 0;
    for (const auto &fixture : fixtures) {
        SCOPED_TRACE(n++);
        TLineInfo line;
        fixture(line);
        // Taken after the fixture and before the first SetLineInfo, so the comparison below covers
        // both calls.
        const QByteArray before = LineBytes(line);
        // Whether the outline is drawn is passed next to the line and kept by the frame. Switching
        // it must leave the line's bytes alone too.
        for (const bool drawn : {true, false}) {
            Frame.SetLineInfo(drawn, &line);
            EXPECT_EQ(Frame.DoFill(), drawn);
            EXPECT_EQ(Frame.CPRahmen->Checked(), drawn);
        }
        EXPECT_EQ(LineBytes(line), before);
        EXPECT_EQ(Changes, 0);
        // The field shows a tenth of the stored width: 12.5 becomes 1.25. The tolerance admits
        // rounding to one decimal, which is off by at most 0.05, plus a little float error.
        EXPECT_NEAR(Frame.FIDicke->Value(), line.LineWidth() / 10.0, 0.051);
        EXPECT_EQ(Frame.CBDashStyle->currentIndex(), int(line.DashStyle()));
        EXPECT_EQ(Frame.TSFuellung->Checked(), line.FillLine()->DoFill());
        EXPECT_EQ(Frame.TSInverse->Checked(), line.FillSpaces()->DoFill());
        EXPECT_EQ(Frame.TSMultiLines->Checked(), line.DoMultiLines());
        // A solid line has no gaps to fill, so the tab for the gap fill is there only with the
        // other dash styles.
        EXPECT_EQ(Frame.CPCRahmen->isTabVisible(Frame.CPCRahmen->indexOf(Frame.TSInverse)),
                  line.DashStyle() != edsSolid);
        EXPECT_EQ(int(Frame.LineFrames().size()), line.MultiLines()->Count());
    }
}

// The line fill and the gap fill sheets each place a colour blend; neither has a frame, also
// after a second outline was shown.
TEST_F(Rahmen3Test, ColourBlendsShowNoFrame)
{
    Frame.show();
    TLineInfo second;
    second.FillSpaces()->SetDoFill(true);
    for (TLineInfo *line : {&Line, &second}) {
        Frame.SetLineInfo(true, line);
        EXPECT_EQ(ExpectColourBlendsUnframed(Frame), 2);
    }
}

TEST_F(Rahmen3Test, ShowingSelectsTheButtonsOfCapAndAlignment)
{
    // A cap other than 0, 2 and 3 leaves the cap buttons as they were.
    const struct
    {
        int32_t Cap;
        TLineAlignment Alignment;
        int CapDown;   // 0 flat, 1 triangle, 2 round
        int AlignDown; // 0 centre, 1 inner, 2 outer
    } cases[] = {
        {0, laCenter, 0, 0}, {3, laInner, 1, 1}, {2, laOuter, 2, 2}, {1, laCenter, 2, 0}, {0, laOuter, 0, 2}};
    // The cases share one frame, and their order counts: the fourth has cap 1, for which no button
    // is pressed anew, so it expects the round button still down from cap 2 in the third case.
    // Moving it would change its expected value.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Cap);
        TLineInfo line;
        line.SetDashStyle(edsDash21);
        line.SetDashCap(c.Cap);
        line.SetLineAlignment(c.Alignment);
        Frame.SetLineInfo(true, &line);
        const TCustomSpeedBtn *caps[] = {Frame.BtnDashCapNormal, Frame.BtnDashCapTriangle,
                                         Frame.BtnDashCapRound};
        const TCustomSpeedBtn *aligns[] = {Frame.BtnLinePosCenter, Frame.BtnLinePosInner,
                                           Frame.BtnLinePosOuter};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(caps[i]->Down(), i == c.CapDown) << i;
            EXPECT_EQ(aligns[i]->Down(), i == c.AlignDown) << i;
        }
        // With cap 1 the round button is down although it means 2, and the line must still keep
        // its 1.
        EXPECT_EQ(line.DashCap(), c.Cap);
    }
    EXPECT_EQ(Changes, 0);
}

// Runs a table of actions on one line and one frame. The cases build on each other: a sheet has to
// be ticked and a fill kind chosen before the control for that kind can be used, so they cannot be
// reordered freely.
TEST_F(Rahmen3Test, EachControlWritesItsValueIntoTheOutline)
{
    // The gap sheet needs a dash style other than solid, and its controls need the gap fill
    // switched on. ThreeLines also switches the overlaid lines on, which is why "lines off" comes
    // before "lines on".
    Line.SetDashStyle(edsDash22);
    Line.FillSpaces()->SetDoFill(true);
    ThreeLines(Line);
    Frame.SetLineInfo(true, &Line);
    Frame.show();
    TColor pickColor = 0;
    uint8_t pickAlpha = 255;
    // Answers the colour dialog at once with the colour and alpha set by pick; returning true
    // counts as confirming it.
    SetColorAlphaDialog([&](TColor &Color, uint8_t &Alpha) {
        Color = pickColor;
        Alpha = pickAlpha;
        return true;
    });
    // Sets the answer first and then presses the colour box's button, because the dialog function
    // is called during BtnClick.
    auto pick = [&](TZovColorBox *Box, TColor Color, uint8_t Alpha) {
        pickColor = Color;
        pickAlpha = Alpha;
        Box->BtnClick();
    };
    const int hatchIndex = 5;
    // Finds the style behind the chosen entry by selecting it briefly and then going back. No
    // activated signal is emitted, so the line must stay as it is. A change reported here would
    // make the first case fail, since counting starts at 0.
    const int32_t hatchStyle = [&] {
        const int shown = Frame.CBFSchraffur->currentIndex();
        Frame.CBFSchraffur->setCurrentIndex(hatchIndex);
        const int32_t style = Frame.CBFSchraffur->Value();
        Frame.CBFSchraffur->setCurrentIndex(shown);
        return style;
    }();
    // If the line already had this style, the hatch style case would pass without anything being
    // written.
    ASSERT_NE(hatchStyle, Line.FillLine()->FillHatch()->HatchInfo().HatchStyle());

    // Both pointers are used through all the cases, so they rely on the frame changing the fills
    // in place and not replacing the objects.
    TFillLine *lineFill = Line.FillLine();
    TFillLine *gapFill = Line.FillSpaces();
    const struct
    {
        const char *Name;
        // A typed thickness is stored times ten: "0,1" gives 1 and "20,0" gives 200. For "7,3" the
        // stored float has to equal 7.3 times 10 calculated in double and then narrowed.
        std::function<void()> Act;
        // Looks at the line itself and not at the control. In the colour cases the byte order
        // changes: a TColor has red in its lowest byte, an ARGB has blue there, so 0x00112233
        // picked with alpha 0x80 must be stored as 0x80332211.
        std::function<bool()> Stored;
    } cases[] = {
        {"Dicke 0,1", [&] { TypeDicke(QStringLiteral("0,1")); }, [&] { return Line.LineWidth() == 1.0f; }},
        {"Dicke 20,0", [&] { TypeDicke(QStringLiteral("20,0")); },
         [&] { return Line.LineWidth() == 200.0f; }},
        {"Dicke 7,3", [&] { TypeDicke(QStringLiteral("7,3")); },
         [&] { return Line.LineWidth() == static_cast<float>(7.3 * 10.0); }},
        {"dash style", [&] { Choose(Frame.CBDashStyle, 9); },
         [&] { return Line.DashStyle() == edsDash2DotDot; }},
        {"cap flat", [&] { Press(Frame.BtnDashCapNormal); }, [&] { return Line.DashCap() == 0; }},
        {"cap triangle", [&] { Press(Frame.BtnDashCapTriangle); }, [&] { return Line.DashCap() == 3; }},
        {"cap round", [&] { Press(Frame.BtnDashCapRound); }, [&] { return Line.DashCap() == 2; }},
        {"inner", [&] { Press(Frame.BtnLinePosInner); }, [&] { return Line.LineAlignment() == laInner; }},
        {"outer", [&] { Press(Frame.BtnLinePosOuter); }, [&] { return Line.LineAlignment() == laOuter; }},
        {"centre", [&] { Press(Frame.BtnLinePosCenter); }, [&] { return Line.LineAlignment() == laCenter; }},
        {"line fill off", [&] { Frame.TSFuellung->ToggleClickCheck(); }, [&] { return !lineFill->DoFill(); }},
        {"line fill on", [&] { Frame.TSFuellung->ToggleClickCheck(); }, [&] { return lineFill->DoFill(); }},
        // The texture the chooser shows (its first), not the grey of the not-found one.
        {"line texture kind", [&] { Frame.RBFMuster->click(); },
         [&] { return lineFill->FillType() == ftTexture && lineFill->FillTexture()->Texture() == TextureA; }},
        {"line texture", [&] { Choose(Frame.MBFMuster->ComboBox(), 1); },
         [&] { return lineFill->FillTexture()->Texture() == TextureB; }},
        {"line hatch kind", [&] { Frame.RBFSchraffur->click(); },
         [&] { return lineFill->FillType() == ftHatched; }},
        {"line hatch style", [&] { Choose(Frame.CBFSchraffur, hatchIndex); },
         [&] { return lineFill->FillHatch()->HatchInfo().HatchStyle() == hatchStyle; }},
        {"line hatch fore", [&] { pick(Frame.CBFVGFarbe, 0x00112233, 0x80); },
         [&] { return lineFill->FillHatch()->HatchInfo().ForeColor() == 0x80332211u; }},
        {"line hatch back", [&] { pick(Frame.CBFHGFarbe, 0x00445566, 0xFF); },
         [&] { return lineFill->FillHatch()->HatchInfo().BackColor() == 0xFF665544u; }},
        {"line blend kind", [&] { Frame.RBFVerlauf->click(); },
         [&] { return lineFill->FillType() == ftBlending; }},
        {"line blend colour", [&] { pick(Frame.CBFVerlauf->ColorBox1(), 0x000000FF, 0xFF); },
         [&] { return lineFill->FillBlending()->BlendInfo().Color1() == 0xFFFF0000u; }},
        {"line blend kind of blend", [&] { Choose(Frame.CBFVerlauf->ComboBox(), 3); },
         [&] {
             // Compared with the Value of the selected entry, because its index 3 need not be the
             // number of the blend kind.
             return lineFill->FillBlending()->BlendInfo().Fill() ==
                    TBlendFillType(Frame.CBFVerlauf->ComboBox()->Value());
         }},
        {"gap hatch kind", [&] { Frame.RBISchraffur->click(); },
         [&] { return gapFill->FillType() == ftHatched; }},
        {"gap hatch style", [&] { Choose(Frame.CBISchraffur, hatchIndex); },
         [&] { return gapFill->FillHatch()->HatchInfo().HatchStyle() == hatchStyle; }},
        {"gap hatch fore", [&] { pick(Frame.CBIVGFarbe, 0x00010203, 0xFF); },
         [&] { return gapFill->FillHatch()->HatchInfo().ForeColor() == 0xFF030201u; }},
        {"gap hatch back", [&] { pick(Frame.CBIHGFarbe, 0x00040506, 0x20); },
         [&] { return gapFill->FillHatch()->HatchInfo().BackColor() == 0x20060504u; }},
        // The texture the chooser shows (its first), not the grey of the not-found one.
        {"gap texture kind", [&] { Frame.RBIMuster->click(); },
         [&] { return gapFill->FillType() == ftTexture && gapFill->FillTexture()->Texture() == TextureA; }},
        {"gap texture", [&] { Choose(Frame.MBIMuster->ComboBox(), 1); },
         [&] { return gapFill->FillTexture()->Texture() == TextureB; }},
        {"gap blend kind", [&] { Frame.RBIVerlauf->click(); },
         [&] { return gapFill->FillType() == ftBlending; }},
        {"gap blend colour", [&] { pick(Frame.CBIVerlauf->ColorBox2(), 0x0000FF00, 0x7F); },
         [&] { return gapFill->FillBlending()->BlendInfo().Color2() == 0x7F00FF00u; }},
        {"gap fill off", [&] { Frame.TSInverse->ToggleClickCheck(); }, [&] { return !gapFill->DoFill(); }},
        {"lines off", [&] { Frame.TSMultiLines->ToggleClickCheck(); }, [&] { return !Line.DoMultiLines(); }},
        {"lines on", [&] { Frame.TSMultiLines->ToggleClickCheck(); }, [&] { return Line.DoMultiLines(); }},
        {"outline off", [&] { Frame.CPRahmen->CheckBox()->click(); }, [&] { return !Frame.DoFill(); }},
    };
    int expected = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        c.Act();
        EXPECT_TRUE(c.Stored());
        // One action, one report. The expected count runs on through the table, so an extra or
        // missing report also shows in the cases after it.
        EXPECT_EQ(Changes, ++expected);
    }
}

// A control is usable only if the outline is on, its sheet is ticked and its fill kind is the
// chosen one. The line sheet is ticked with texture chosen, the gap sheet is not ticked.
TEST_F(Rahmen3Test, OnlyTheCheckedKindsControlIsEnabledOnACheckedSheet)
{
    Line.SetDashStyle(edsDash21);
    Line.FillLine()->SetFillType(ftTexture);
    Line.FillSpaces()->SetDoFill(false);
    Frame.SetLineInfo(true, &Line);
    // The radio buttons of a ticked sheet stay enabled even where the control beside them is not;
    // otherwise no other kind could be chosen.
    EXPECT_TRUE(Frame.RBFVerlauf->isEnabled());
    EXPECT_FALSE(Frame.CBFVerlauf->ComboBox()->isEnabled());
    EXPECT_TRUE(Frame.MBFMuster->ComboBox()->isEnabled());
    EXPECT_FALSE(Frame.CBFSchraffur->isEnabled());
    // On the sheet that is not ticked the radio buttons are disabled as well.
    EXPECT_FALSE(Frame.RBIVerlauf->isEnabled());
    EXPECT_FALSE(Frame.MBIMuster->ComboBox()->isEnabled());
    // The button that adds an overlaid line depends on the tick of its own sheet, which is off for
    // a default line.
    EXPECT_FALSE(Frame.ImgButton1->isEnabled());

    // Switching the outline off and on again leaves the narrowing as it was.
    Frame.CPRahmen->CheckBox()->click();
    EXPECT_FALSE(Frame.FIDicke->isEnabled());
    EXPECT_FALSE(Frame.MBFMuster->ComboBox()->isEnabled());
    Frame.CPRahmen->CheckBox()->click();
    EXPECT_TRUE(Frame.FIDicke->isEnabled());
    EXPECT_TRUE(Frame.MBFMuster->ComboBox()->isEnabled());
    EXPECT_FALSE(Frame.CBFVerlauf->ComboBox()->isEnabled());
    EXPECT_FALSE(Frame.RBIVerlauf->isEnabled());
    EXPECT_FALSE(Frame.ImgButton1->isEnabled());
}

TEST_F(Rahmen3Test, ChoosingSolidHidesTheGapSheetAndShowsTheLineFill)
{
    Line.SetDashStyle(edsDash31);
    Frame.SetLineInfo(true, &Line);
    Frame.show();
    // The gap sheet is made current first, so that choosing solid has to hide the very page that
    // is showing and move to another one.
    Frame.CPCRahmen->setCurrentWidget(Frame.TSInverse);
    Choose(Frame.CBDashStyle, edsSolid);
    EXPECT_EQ(Line.DashStyle(), edsSolid);
    EXPECT_FALSE(Frame.CPCRahmen->isTabVisible(Frame.CPCRahmen->indexOf(Frame.TSInverse)));
    EXPECT_EQ(Frame.CPCRahmen->currentWidget(), Frame.TSFuellung);
    Choose(Frame.CBDashStyle, edsDot);
    EXPECT_TRUE(Frame.CPCRahmen->isTabVisible(Frame.CPCRahmen->indexOf(Frame.TSInverse)));
    // One report for each of the two choices; hiding the tab and changing the page add none.
    EXPECT_EQ(Changes, 2);
}

TEST_F(Rahmen3Test, OverlaidRowsAreAddedMovedAndDeleted)
{
    ThreeLines(Line);
    // Start from one line: its row can neither move nor go.
    Line.MultiLines()->Delete(2);
    // The list is shortened from the back, so the indices of the remaining lines do not shift in
    // between.
    Line.MultiLines()->Delete(1);
    Frame.SetLineInfo(true, &Line);
    Frame.show();
    ASSERT_EQ(Frame.LineFrames().size(), 1u);
    const TFraMultiLine *only = Frame.LineFrames()[0];
    EXPECT_FALSE(only->BtnDelete->isEnabled());
    EXPECT_FALSE(only->BtnMoveUp->isEnabled());
    EXPECT_FALSE(only->BtnMoveDown->isEnabled());

    // Adding copies the last line.
    Line.MultiLines()->GetLine(0)->SetRelWidth(0.15f);
    Frame.ImgButton1->click();
    // The copy is told apart from a new default line by its values: red and a width of 0.15, which
    // was set just before, not blue and 0.2.
    ASSERT_EQ(Line.MultiLines()->Count(), 2);
    EXPECT_EQ(Line.MultiLines()->GetLine(1)->Color(), 0xFFFF0000u);
    EXPECT_EQ(Line.MultiLines()->GetLine(1)->RelWidth(), 0.15f);
    Frame.ImgButton1->click();
    ASSERT_EQ(Frame.LineFrames().size(), 3u);
    EXPECT_EQ(Changes, 2);
    const auto &rows = Frame.LineFrames();
    EXPECT_FALSE(rows[0]->BtnMoveUp->isEnabled());
    EXPECT_TRUE(rows[0]->BtnMoveDown->isEnabled());
    EXPECT_TRUE(rows[2]->BtnMoveUp->isEnabled());
    EXPECT_FALSE(rows[2]->BtnMoveDown->isEnabled());
    for (const TFraMultiLine *row : rows)
        EXPECT_TRUE(row->BtnDelete->isEnabled());
    // The rows are stacked by index without a gap, so row 1 begins one row height down.
    EXPECT_EQ(rows[1]->y(), TFraMultiLine::RowHeight);
    // The name carries the row's index, which keeps the names of sibling rows distinct.
    EXPECT_EQ(rows[2]->objectName(), QStringLiteral("TFraMultiLine2"));
}

TEST_F(Rahmen3Test, DeletingTheMiddleOfThreeRebindsTwoRowsToTheFirstAndThird)
{
    ThreeLines(Line);
    Frame.SetLineInfo(true, &Line);
    Frame.show();
    // Kept as pointers, because the rows must end up bound to the same line objects as before and
    // not to copies with equal colours.
    TMultiLineInfo *first = Line.MultiLines()->GetLine(0);
    TMultiLineInfo *third = Line.MultiLines()->GetLine(2);
    QTest::mouseClick(Frame.LineFrames()[1]->BtnDelete, Qt::LeftButton);
    ASSERT_EQ(Frame.LineFrames().size(), 2u);
    EXPECT_EQ(Frame.LineFrames()[0]->LineInfo(), first);
    EXPECT_EQ(Frame.LineFrames()[1]->LineInfo(), third);
    // The row that now shows the third line has to count as row 1, since its place in the list has
    // moved up by one.
    EXPECT_EQ(Frame.LineFrames()[1]->Index(), 1);
    EXPECT_EQ(RowColours(), (std::vector<ARGB>{0xFFFF0000u, 0xFF0000FFu}));
    EXPECT_EQ(Changes, 1);

    // Moving the first row down turns red, blue into blue, red; moving the second row up restores
    // it. With the deletion that makes three reports.
    QTest::mouseClick(Frame.LineFrames()[0]->BtnMoveDown, Qt::LeftButton);
    EXPECT_EQ(RowColours(), (std::vector<ARGB>{0xFF0000FFu, 0xFFFF0000u}));
    QTest::mouseClick(Frame.LineFrames()[1]->BtnMoveUp, Qt::LeftButton);
    EXPECT_EQ(RowColours(), (std::vector<ARGB>{0xFFFF0000u, 0xFF0000FFu}));
    EXPECT_EQ(Changes, 3);
}

// The row's own button starts its removal, so the row must outlive the click that is still being
// handled. It leaves the frame's list at once, and the object itself goes with the deferred
// deletions.
TEST_F(Rahmen3Test, TheLastRowDeletingItselfIsDestroyedOnlyAfterItsClick)
{
    ThreeLines(Line);
    Frame.SetLineInfo(true, &Line);
    Frame.show();
    // A QPointer becomes null when its object is destroyed, so it can be asked about the row
    // afterwards without touching freed memory.
    QPointer<TFraMultiLine> last = Frame.LineFrames()[2];
    QTest::mouseClick(last->BtnDelete, Qt::LeftButton);
    EXPECT_EQ(Line.MultiLines()->Count(), 2);
    ASSERT_EQ(Frame.LineFrames().size(), 2u);
    // Carries out the pending deletions explicitly, so the next check does not depend on when an
    // event loop would get to them.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(last.isNull());
    QTest::mouseClick(Frame.LineFrames()[1]->BtnDelete, Qt::LeftButton);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(Frame.LineFrames().size(), 1u);
    EXPECT_FALSE(Frame.LineFrames()[0]->BtnDelete->isEnabled());
    EXPECT_EQ(Changes, 2);
}

TEST_F(Rahmen3Test, AddingToAnEmptyListStartsWithTheDefaultLine)
{
    // A default line starts with one overlaid line, so this leaves the list empty and no last line
    // to copy from.
    Line.MultiLines()->Delete(0);
    Line.SetDoMultiLines(true);
    Frame.SetLineInfo(true, &Line);
    EXPECT_TRUE(Frame.LineFrames().empty());
    Frame.ImgButton1->click();
    ASSERT_EQ(Line.MultiLines()->Count(), 1);
    const TMultiLineInfo *added = Line.MultiLines()->GetLine(0);
    // The default is an opaque blue line from 0.4 to 0.6, in the middle of the outline's width.
    EXPECT_EQ(added->Color(), 0xFF0000FFu);
    EXPECT_EQ(added->RelPos(), 0.4f);
    EXPECT_EQ(added->RelWidth(), 0.2f);
    EXPECT_EQ(Frame.LineFrames().size(), 1u);
    EXPECT_EQ(Changes, 1);
}

TEST_F(Rahmen3Test, DashStyleItemsAreDrawnWithTheirDashes)
{
    QImage image(120, 18, QImage::Format_ARGB32);
    // Red is neither the line's nor the background's colour, so a pixel the item leaves unpainted
    // fails the checks below.
    image.fill(Qt::red);
    // Calls the box's draw handler directly, without opening its list. The painter lives only
    // inside the lambda and has finished before the pixels are read.
    const auto drawItem = [&](int Index, bool Selected) {
        QPainter painter(&image);
        Frame.CBDashStyle->OnDrawItem(Frame.CBDashStyle, painter, Index, QRect(0, 0, 120, 18), Selected);
    };
    drawItem(edsSolid, false);
    // The line: 4 pixels about y = m - 2 = 7; white above and below it, black along it.
    for (int x : {10, 30, 60, 100}) {
        EXPECT_EQ(QColor(image.pixel(x, 7)), QColor(Qt::black)) << x;
        EXPECT_EQ(QColor(image.pixel(x, 15)), QColor(Qt::white)) << x;
    }
    drawItem(edsDot, false);
    int black = 0;
    int white = 0;
    // Walks along the line's height over 112 pixels and counts whatever is not pure black as
    // white. The limits ask only that dashes and gaps both clearly occur, not for exact lengths.
    for (int x = 4; x < 116; ++x)
        (QColor(image.pixel(x, 7)) == QColor(Qt::black) ? black : white) += 1;
    EXPECT_GT(black, 10);
    EXPECT_GT(white, 10);
    drawItem(edsSolid, true);
    // The pixel lies below the line, so it shows the item's background, which takes the highlight
    // colour when selected.
    EXPECT_EQ(QColor(image.pixel(60, 15)), Frame.CBDashStyle->palette().color(QPalette::Highlight));
}

} // namespace

ZV_EDITOR_TEST_MAIN()
