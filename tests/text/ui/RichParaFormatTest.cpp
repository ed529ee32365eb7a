/*
 * Checks a ruler widget against the rich edit it is linked to: synthetic mouse events go straight
 * to the ruler, and the tests then read the editor's paragraph format, the ruler's own state or
 * painted pixels. The fixture puts both widgets in one shown window, links them and lets the ruler
 * paint once. Marker and stop positions are read back from the ruler in pixels, so a test that has
 * changed the format calls PaintBuffer before it relies on them. Formats hold twips, and the
 * fixture's helpers convert between the two units.
 */
#include "RichParaFormat.h"

#include "RichEditTestSupport.h"

#include "ControlColors.h"

#include <QMouseEvent>
#include <QTest>

namespace {

class RichParaFormatTest : public ::testing::Test
{
protected:
    // Window owns both widgets as their parent, so there is no TearDown. The ruler is linked and
    // has painted before L is taken. A failed ASSERT here makes GoogleTest skip the test body.
    void SetUp() override
    {
        Window.resize(500, 300);
        Ruler = new TRichParaFormat(&Window);
        Ruler->setGeometry(0, 0, 420, 30);
        Edit = new TMyRichEdit(&Window);
        Edit->setGeometry(0, 30, 400, 200);
        Window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&Window));
        Ruler->SetAssociate(Edit);
        Edit->setPlainText(QStringLiteral("Ein Absatz\tmit Tab"));
        Ruler->PaintBuffer();
        L = Ruler->RulerRect().left();
    }

    // sendEvent delivers at once, so a test can look at the ruler's state on the next line. Button
    // is the one that caused the event, Buttons those held afterwards: a move has NoButton and the
    // held one, a release the reverse.
    void Send(QEvent::Type Type, int X, int Y, Qt::MouseButton Button, Qt::MouseButtons Buttons)
    {
        QMouseEvent e(Type, QPointF(X, Y), Ruler->mapToGlobal(QPointF(X, Y)), Button, Buttons,
                      Qt::NoModifier);
        QApplication::sendEvent(Ruler, &e);
    }
    // Presses at (X, Y), moves in steps of 3 pixels to (ToX, ToY), releases there.
    void Drag(int X, int Y, int ToX, int ToY, Qt::MouseButton Button = Qt::LeftButton)
    {
        Send(QEvent::MouseButtonPress, X, Y, Button, Button);
        // At least one step, so a click also sends one move, to the point where it pressed. The
        // last step lands exactly on the target: 40 pixels down make 13 steps, at 3, 6, 9 and so
        // on up to 40.
        const int steps = std::max({std::abs(ToX - X) / 3, std::abs(ToY - Y) / 3, 1});
        for (int i = 1; i <= steps; ++i)
            Send(QEvent::MouseMove, X + (ToX - X) * i / steps, Y + (ToY - Y) * i / steps, Qt::NoButton,
                 Button);
        Send(QEvent::MouseButtonRelease, ToX, ToY, Button, Qt::NoButton);
    }
    void Click(int X, int Y, Qt::MouseButton Button = Qt::LeftButton) { Drag(X, Y, X, Y, Button); }

    // An inch has 1440 twips: at 96 pixels per inch Px(720) is 48.
    int Px(int32_t Twips) const
    {
        return static_cast<int>(std::lround(Twips * Edit->ScreenLogPixels() / 1440.0));
    }
    // The way back from Px, but only to the nearest pixel: at 96 pixels per inch 1000 twips become
    // 67 pixels, and those become 1005 twips. Exact comparisons therefore start from a pixel
    // position.
    int32_t Tw(int Pixels) const
    {
        return static_cast<int32_t>(
            std::lround(static_cast<double>(Pixels) / Edit->ScreenLogPixels() * 1440.0));
    }
    int ScaleTop() const { return Ruler->RulerRect().top(); }
    // One past the last row of the scale. The tests grab the first-line marker just above
    // ScaleTop, the following-lines and right markers just above ScaleBottom, and the left box 3
    // pixels below it.
    int ScaleBottom() const { return Ruler->RulerRect().top() + Ruler->RulerRect().height(); }
    int TabY() const { return Ruler->TabRect().top() + 2; }
    // Replaces the stops of the paragraph; an empty list removes them all. Each value packs
    // position, alignment and filler, as TabValue builds it. The repaint at the end brings
    // TabInfos and the buffer up to date.
    void SetTabs(std::initializer_list<uint32_t> Tabs)
    {
        TREParaFormat f;
        f.dwMask = PFM_TABSTOPS;
        for (uint32_t t : Tabs)
            f.rgxTabs[static_cast<size_t>(f.cTabCount++)] = static_cast<int32_t>(t);
        Edit->SetParaFormat(f);
        Ruler->PaintBuffer();
    }
    std::vector<uint32_t> Tabs()
    {
        const TREParaFormat f = Edit->GetParaFormat();
        return std::vector<uint32_t>(f.rgxTabs.begin(), f.rgxTabs.begin() + f.cTabCount);
    }

    QWidget Window;
    TRichParaFormat *Ruler = nullptr;
    TMyRichEdit *Edit = nullptr;
    // Left edge of the scale in ruler pixels, the zero point of the indents: a position of t twips
    // lies at L + Px(t).
    int L = 0;
};

TEST_F(RichParaFormatTest, FirstLineMarkerStopsHalfAnInchBeforeTheRightOne)
{
    const int right = Ruler->PosRight();
    EXPECT_EQ(right, L + Edit->viewport()->width());
    Send(QEvent::MouseButtonPress, Ruler->PosFirst(), ScaleTop() - 2, Qt::LeftButton, Qt::LeftButton);
    ASSERT_EQ(Ruler->DownObj(), doFirst);
    EXPECT_TRUE(Ruler->GuideLine() && Ruler->GuideLine()->isVisible());
    // The pointer goes on past the right marker, while the first-line marker has to stay behind.
    for (int x = Ruler->PosFirst(); x < right + 20; x += 3)
        Send(QEvent::MouseMove, x, ScaleTop() - 2, Qt::NoButton, Qt::LeftButton);
    // Read before the release, which happens beyond the right marker and must store this stopped
    // position, not the pointer's.
    const int stopped = Ruler->PosFirst();
    Send(QEvent::MouseButtonRelease, right + 20, ScaleTop() - 2, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(Ruler->GuideLine()->isVisible());
    const int halfInch = Edit->ScreenLogPixels() / 2;
    // At 96 pixels per inch these two lines allow 49 to 58 pixels of distance to the right marker.
    // The 10 pixels of play cover one scale step of a quarter centimetre, about 9.4 pixels.
    EXPECT_LT(stopped + halfInch, right);
    EXPECT_GE(stopped + halfInch + 10, right);
    const TREParaFormat f = Edit->GetParaFormat();
    EXPECT_EQ(f.dxStartIndent, Tw(stopped - L));
    // The following lines stay where they were.
    EXPECT_EQ(f.dxStartIndent + f.dxOffset, 0);
}

// The guide line over the editor inverts what lies under its dots: black dots on white, white
// ones on black.
TEST_F(RichParaFormatTest, GuideLineInvertsTheEditorUnderIt)
{
    for (const QColor background : {QColor(Qt::white), QColor(Qt::black), QColor(0, 0, 255)}) {
        SCOPED_TRACE(background.name().toStdString());
        QPalette palette = Edit->palette();
        palette.setColor(QPalette::Base, background);
        Edit->setPalette(palette);
        Ruler->PaintBuffer();
        Send(QEvent::MouseButtonPress, Ruler->PosFirst(), ScaleTop() - 2, Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, Ruler->PosFirst() + 60, ScaleTop() - 2, Qt::NoButton, Qt::LeftButton);
        ASSERT_TRUE(Ruler->GuideLine() && Ruler->GuideLine()->isVisible());
        const int x = Ruler->GuideLine()->x();
        // The grab renders the viewport together with its child widgets, so the guide line is in
        // the picture. It has to happen while the button is down, because the release hides the
        // line.
        const QImage shown = Edit->viewport()->grab().toImage();
        Send(QEvent::MouseButtonRelease, Ruler->PosFirst(), ScaleTop() - 2, Qt::LeftButton, Qt::NoButton);
        // Blue (0, 0, 255), for instance, must give yellow dots (255, 255, 0), which a fixed black
        // or white line would fail.
        const QRgb inverted =
            QColor(255 - background.red(), 255 - background.green(), 255 - background.blue()).rgb();
        int dots = 0, untouched = 0;
        // Below the one line of text, where the editor shows only its background.
        for (int y = 60; y < Edit->viewport()->height() - 10; ++y) {
            // QColor::rgb() is opaque, so the alpha bits are set here too and only the colours are
            // compared.
            const QRgb pixel = shown.pixel(x, y) | 0xFF000000u;
            dots += pixel == inverted ? 1 : 0;
            untouched += pixel == background.rgb() ? 1 : 0;
        }
        EXPECT_GT(dots, 20);
        EXPECT_GT(untouched, 20); // dotted, not solid
        // Two pixels to the left the background is unchanged, so the line is thin.
        EXPECT_EQ(shown.pixel(x - 2, 80) | 0xFF000000u, background.rgb());
    }
}

TEST_F(RichParaFormatTest, EachDragArrivesInTheParagraphFormat)
{
    // Following lines to about 1 cm.
    const int cm = static_cast<int>(std::lround(Edit->ScreenLogPixels() / 2.54));
    // The target is one centimetre from the zero point, 38 pixels at 96 pixels per inch, which is
    // about 567 twips. The tolerance of 75 covers half a step of the quarter-centimetre scale,
    // about 71 twips, and some rounding.
    Drag(Ruler->PosLeft() + 2, ScaleBottom() - 2, L + cm, ScaleBottom() - 2);
    TREParaFormat f = Edit->GetParaFormat();
    EXPECT_EQ(f.dxStartIndent, 0);
    EXPECT_NEAR(f.dxOffset, 567, 75);
    // The left box moves both markers by the same distance.
    Ruler->PaintBuffer();
    const int next = Ruler->PosLeft();
    // dxOffset counts from the first line, so the following lines stand at dxStartIndent +
    // dxOffset. After the box has moved by 1 cm the first line is at 567 and the others at 1134.
    Drag(next, ScaleBottom() + 3, next + cm, ScaleBottom() + 3);
    f = Edit->GetParaFormat();
    EXPECT_NEAR(f.dxStartIndent, 567, 75);
    EXPECT_NEAR(f.dxStartIndent + f.dxOffset, 1134, 75);
    // The right marker gives the right indent.
    Ruler->PaintBuffer();
    Drag(Ruler->PosRight(), ScaleBottom() - 2, Ruler->PosRight() - 2 * cm, ScaleBottom() - 2);
    f = Edit->GetParaFormat();
    EXPECT_NEAR(f.dxRightIndent, 1134, 75); // within half a scale step
    EXPECT_EQ(Edit->Paragraph().RightIndent(), Edit->TwipsToUnits(f.dxRightIndent));
}

TEST_F(RichParaFormatTest, ClickingTheStripAddsAStopAndDraggingItOffRemovesIt)
{
    const int x = L + Px(1440);
    Click(x, TabY());
    ASSERT_EQ(Tabs().size(), 1u);
    EXPECT_NEAR(TabTwips(Tabs()[0]), 1440, 75);
    EXPECT_EQ(TabJustify(Tabs()[0]), tjLeft);
    Ruler->PaintBuffer();
    // The stop may have snapped to a scale mark, so it is grabbed where the ruler shows it, not
    // where the click went.
    const int at = Ruler->TabInfos()[0].Position;
    Drag(at, TabY(), at, TabY() + 40);
    EXPECT_TRUE(Tabs().empty());
}

// The tab strip is as wide as the scale: a stop dragged a few pixels past either end of it and
// released there is gone, as one dragged below it.
TEST_F(RichParaFormatTest, AStopDraggedPastTheStripsEndsIsRemoved)
{
    // One past the last column, so right + 2 is outside the strip.
    const int right = Ruler->TabRect().left() + Ruler->TabRect().width();
    for (const int to : {L - 3, right + 2}) {
        SCOPED_TRACE(to);
        SetTabs({TabValue(1440, tjLeft, tfNone)});
        const int at = Ruler->TabInfos()[0].Position;
        // Sent singly instead of through Drag, because the hidden state has to be seen between the
        // move and the release.
        Send(QEvent::MouseButtonPress, at, TabY(), Qt::LeftButton, Qt::LeftButton);
        Send(QEvent::MouseMove, to, TabY(), Qt::NoButton, Qt::LeftButton);
        EXPECT_EQ(Ruler->TabInfos()[0].Position, -1) << "hidden while outside";
        Send(QEvent::MouseButtonRelease, to, TabY(), Qt::LeftButton, Qt::NoButton);
        EXPECT_TRUE(Tabs().empty());
    }
}

TEST_F(RichParaFormatTest, AStopDroppedOnAnotherIsRemoved)
{
    // The kept stop sits on a scale mark, where the dragged one snaps to.
    const int mark = L + static_cast<int>(std::lround(4 * Edit->ScreenLogPixels() / 2.54 / 4));
    SetTabs({TabValue(300, tjLeft, tfNone), TabValue(Tw(mark - L), tjRight, tfDotted)});
    const auto infos = Ruler->TabInfos();
    ASSERT_EQ(infos.size(), 2u);
    ASSERT_EQ(infos[1].Position, mark);
    Drag(infos[0].Position, TabY(), mark, TabY());
    // The stop that was there survives with its own alignment and filler; the dragged one,
    // left-aligned and without filler, is gone.
    EXPECT_EQ(Tabs(), (std::vector<uint32_t>{TabValue(Tw(mark - L), tjRight, tfDotted)}));
}

TEST_F(RichParaFormatTest, LineStopsAreNotShownAndDropOnAnEdit)
{
    SetTabs({TabValue(1000, tjLeft, tfNone), TabValue(1500, tjLine, tfNone), TabValue(2000, tjLeft, tfNone)});
    EXPECT_EQ(Ruler->TabInfos().size(), 2u);
    Click(L + Px(4000), TabY());
    const std::vector<uint32_t> tabs = Tabs();
    // Two visible stops and the clicked one. The line stop at 1500 would make it four.
    ASSERT_EQ(tabs.size(), 3u);
    for (uint32_t t : tabs)
        EXPECT_NE(TabJustify(t), tjLine);
}

TEST_F(RichParaFormatTest, DefaultTicksStartAfterTheLastStop)
{
    // Default ticks stand every 720 twips. The last stop is at 2000, so the one at 1440 is left
    // out and the first drawn is at 2160.
    SetTabs({TabValue(1000, tjLeft, tfNone), TabValue(2000, tjLeft, tfNone)});
    const QImage &b = Ruler->Buffer();
    const QColor tick = QtColor(clBtnShadow);
    const int y = Ruler->TabRect().top() + 1;
    EXPECT_NE(b.pixelColor(L + Px(1440), y), tick);
    EXPECT_EQ(b.pixelColor(L + Px(2160), y), tick);
    EXPECT_EQ(b.pixelColor(L + Px(2880), y), tick);
    if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
        b.save(QStringLiteral("/tmp/RulerWithTwoStops.png"));
    // Without stops they start at half an inch.
    SetTabs({});
    EXPECT_EQ(Ruler->Buffer().pixelColor(L + Px(720), y), tick);
}

// The markers stand out as raised: their upper and left edges lit, the others in shadow. Checked
// where they first show and again after the first-line marker was dragged.
TEST_F(RichParaFormatTest, MarkersAreLitOnTheirUpperAndLeftEdges)
{
    const int t = ScaleTop(), b = ScaleBottom();
    // Reads the marker positions anew on each call, since the second call comes after a drag. The
    // markers are 9 pixels wide, from 4 left of their position to 4 right of it.
    const auto expectEdges = [&] {
        const QImage shown = Ruler->grab().toImage();
        const int first = Ruler->PosFirst(), next = Ruler->PosLeft(), right = Ruler->PosRight();
        const struct
        {
            const char *Edge;
            int X0, Y0, X1, Y1; // one straight run of pixels, corners left out
            bool Lit;
        } edges[] = {
            {"first line, top", first - 3, t - 4, first + 3, t - 4, true},
            {"first line, left", first - 4, t - 3, first - 4, t - 1, true},
            {"first line, right", first + 4, t - 3, first + 4, t - 1, false},
            {"following lines, left", next - 4, b - 3, next - 4, b - 1, true},
            {"following lines, right", next + 4, b - 3, next + 4, b - 1, false},
            {"following lines, bottom", next - 3, b, next + 3, b, false},
            {"left box, top", next - 3, b + 1, next + 3, b + 1, true},
            {"left box, left", next - 4, b + 2, next - 4, b + 4, true},
            {"left box, right", next + 4, b + 2, next + 4, b + 4, false},
            {"left box, bottom", next - 3, b + 5, next + 3, b + 5, false},
            {"right indent, left", right - 4, b - 3, right - 4, b - 1, true},
            {"right indent, right", right + 4, b - 3, right + 4, b - 1, false},
            {"right indent, bottom", right - 3, b, right + 3, b, false},
        };
        for (const auto &e : edges)
            for (int x = e.X0; x <= e.X1; ++x)
                for (int y = e.Y0; y <= e.Y1; ++y)
                    EXPECT_EQ(shown.pixelColor(x, y), QtColor(e.Lit ? clBtnHighlight : clBtnShadow))
                        << e.Edge << " at " << x << ", " << y;
    };
    expectEdges();
    const int cm = static_cast<int>(std::lround(Edit->ScreenLogPixels() / 2.54));
    Drag(Ruler->PosFirst(), t - 2, Ruler->PosFirst() + cm, t - 2);
    ASSERT_GT(Ruler->PosFirst(), L);
    expectEdges();
}

TEST_F(RichParaFormatTest, MiddleClicksCycleTheJustification)
{
    SetTabs({TabValue(1000, tjLeft, tfDotted)});
    // Starting from left, the fourth click arrives at left again; tjLine is not part of the cycle.
    // The filler must survive each change, and no click may add a stop.
    const TTabJustify expected[] = {tjCenter, tjRight, tjDecimal, tjLeft};
    for (TTabJustify j : expected) {
        const int at = Ruler->TabInfos()[0].Position;
        Send(QEvent::MouseButtonPress, at, TabY(), Qt::MiddleButton, Qt::MiddleButton);
        Send(QEvent::MouseButtonRelease, at, TabY(), Qt::MiddleButton, Qt::NoButton);
        ASSERT_EQ(Tabs().size(), 1u);
        EXPECT_EQ(TabJustify(Tabs()[0]), j);
        EXPECT_EQ(TabFiller(Tabs()[0]), tfDotted);
        Ruler->PaintBuffer();
    }
}

TEST_F(RichParaFormatTest, AFullParagraphTakesNoMoreStops)
{
    TREParaFormat f;
    f.dwMask = PFM_TABSTOPS;
    // Filled by hand because SetTabs takes a list whose length is fixed in the source. The click
    // below lands away from the existing stops, so it can only try to add one.
    f.cTabCount = MaxTabStops;
    for (int i = 0; i < MaxTabStops; ++i)
        f.rgxTabs[static_cast<size_t>(i)] = static_cast<int32_t>(TabValue(100 + i * 60, tjLeft, tfNone));
    Edit->SetParaFormat(f);
    Ruler->PaintBuffer();
    Click(L + Px(4500), TabY());
    EXPECT_EQ(Tabs().size(), static_cast<size_t>(MaxTabStops));
    EXPECT_EQ(Ruler->DownObj(), doNone);
}

TEST_F(RichParaFormatTest, OffsetIsCutOrIgnored)
{
    Ruler->setGeometry(0, 0, 100, 30);
    // The text is wider than the 100 pixel ruler, and the difference is the farthest it can
    // scroll. An offset of 5000 is cut to that, 10 is kept.
    const int largest = Ruler->TextWidth() - 100;
    ASSERT_GT(largest, 0);
    Ruler->SetOffset(5000);
    EXPECT_EQ(Ruler->Offset(), largest);
    Ruler->SetOffset(10);
    EXPECT_EQ(Ruler->Offset(), 10);

    // 300 pixels of text fit into a ruler of 480, so there is nothing to scroll and the offset
    // stays 0. This ruler is a local child of Window and leaves it when the test ends.
    TRichParaFormat wide(&Window);
    wide.setGeometry(0, 0, 480, 30);
    wide.SetTextWidth(300);
    wide.SetOffset(20);
    EXPECT_EQ(wide.Offset(), 0);
}

TEST_F(RichParaFormatTest, ClientWidthOfTheEditorReachesTheRuler)
{
    Edit->ChangeClientWidth(50);
    // The width is in millimetres: 50 of them are 189 pixels at 96 pixels per inch. The ruler must
    // follow through the link alone, without a PaintBuffer call.
    const int pixels = static_cast<int>(std::ceil(50 * Edit->ScreenLogPixels() / 25.4));
    EXPECT_EQ(Ruler->TextWidth(), Edit->viewport()->width() + 12);
    EXPECT_NEAR(Edit->viewport()->width(), pixels + 2, 2);
}

TEST_F(RichParaFormatTest, DestroyingTheEditorUnlinksTheRuler)
{
    // Deleting a child takes it out of Window, so it is not deleted twice. The final PaintBuffer
    // must work without an editor.
    delete Edit;
    Edit = nullptr;
    EXPECT_EQ(Ruler->Associate(), nullptr);
    Ruler->PaintBuffer();
}

} // namespace

// Supplies main with the one QApplication that the widgets of all tests need. It runs offscreen
// unless QT_QPA_PLATFORM is set.
ZV_RICH_EDIT_TEST_MAIN()
