/*
 * Checks when the prompt of an empty input is visible, how a centred memo places it, when
 * selection reports are sent, and how Tab and focus affect a memo. Shown puts the tested input in
 * a window beside a line edit that takes the focus first, so a test begins with an unfocused
 * input. Painting is judged by grabbing the input into an image and counting pixels, with one
 * counter for prompt grey and one for the selection colours. The edit and the memo share one
 * templated check for the prompt.
 */
#include "PromptEditing.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Grey prompt pixels: red, green and blue equal and well away from black and white.
int GreyPixelsIn(const QImage &Image, const QRect &Area)
{
    int count = 0;
    // QRect::bottom() and right() are the last row and column inside the rectangle, hence the <=:
    // QRect(4, 4, 60, 40) covers x 4 to 63 and y 4 to 43.
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x) {
            const QColor c = Image.pixelColor(x, y);
            if (c.red() == c.green() && c.green() == c.blue() && c.red() > 60 && c.red() < 200)
                ++count;
        }
    return count;
}

// The input beside another one that holds the focus.
template <class TInput>
struct Shown
{
    Shown()
    {
        Window.resize(260, 120);
        Input.setParent(&Window);
        Input.setGeometry(0, 0, 240, 60);
        Input.SetPrompt(QStringLiteral("Geben Sie hier den Text ein."));
        Other.setParent(&Window);
        Other.setGeometry(0, 80, 100, 20);
        Window.show();
        // The window has to be active before setFocus(), because a widget in an inactive window
        // does not get the keyboard focus yet.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
        Other.setFocus();
        QApplication::processEvents();
    }
    ~Shown()
    {
        // Input and Other are members of this struct, and a QWidget deletes the children it still
        // has. Detaching them keeps the window from ever deleting objects that were not made with
        // new.
        Input.setParent(nullptr);
        Other.setParent(nullptr);
    }
    QImage Picture() { return Input.grab().toImage(); }
    QWidget Window;
    TInput Input;
    QLineEdit Other;
};

template <class TInput>
void CheckPromptFollowsTextAndFocus()
{
    Shown<TInput> s;
    // Leaves out 4 pixels on each side, so greys of the frame are not taken for the prompt: 240 x
    // 60 becomes 232 x 52.
    const QRect inner = s.Input.rect().adjusted(4, 4, -4, -4);
    EXPECT_TRUE(s.Input.PromptShows());
    EXPECT_GT(GreyPixelsIn(s.Picture(), inner), 20);

    s.Input.setFocus();
    QApplication::processEvents();
    EXPECT_FALSE(s.Input.PromptShows());
    EXPECT_EQ(GreyPixelsIn(s.Picture(), inner), 0);
    // Without this setting the focus alone hides the prompt; with it an empty input keeps the
    // prompt while focused. Text still hides it, as the typed x below shows.
    s.Input.SetPromptFocused(true);
    EXPECT_TRUE(s.Input.PromptShows());

    QTest::keyClicks(&s.Input, QStringLiteral("x"));
    EXPECT_FALSE(s.Input.PromptShows());
    QTest::keyClick(&s.Input, Qt::Key_Backspace);
    EXPECT_TRUE(s.Input.PromptShows());
}

TEST(PromptEditingTest, EditShowsThePromptOnlyWhileEmptyAndUnfocused)
{
    CheckPromptFollowsTextAndFocus<TPromptEdit>();
}

TEST(PromptEditingTest, MemoShowsThePromptOnlyWhileEmptyAndUnfocused)
{
    CheckPromptFollowsTextAndFocus<TPromptMemo>();
}

TEST(PromptEditingTest, CentredMemoCentresItsPrompt)
{
    Shown<TPromptMemo> s;
    s.Input.SetPrompt(QStringLiteral("Text"));
    s.Input.SetAlignment(Qt::AlignHCenter);
    const QImage picture = s.Picture();
    // At a width of 240, half is 120: the left area covers x 4 to 119 and the right one 120 to
    // 235, mirror images about the middle.
    const int half = picture.width() / 2;
    const int left = GreyPixelsIn(picture, QRect(4, 4, half - 4, 40));
    const int right = GreyPixelsIn(picture, QRect(half, 4, half - 4, 40));
    ASSERT_GT(left + right, 10);
    // Letters are not symmetric, so a third of the total is allowed as difference: 60 and 40 pass
    // (20 against 33), 80 and 20 do not (60 against 33).
    EXPECT_NEAR(left, right, (left + right) / 3);
    EXPECT_EQ(GreyPixelsIn(picture, QRect(4, 4, 60, 40)), 0);
}

TEST(PromptEditingTest, KeyAndMouseReleasesReportTheSelection)
{
    Shown<TPromptEdit> s;
    int reports = 0;
    s.Input.OnSelChanged = [&](QObject *Sender) {
        EXPECT_EQ(Sender, &s.Input);
        ++reports;
    };
    // Setting the text must not report: the two key clicks alone account for the 2 below, and the
    // mouse click adds one more.
    s.Input.setText(QStringLiteral("abc"));
    QTest::keyClick(&s.Input, Qt::Key_Left);
    QTest::keyClick(&s.Input, Qt::Key_Left);
    EXPECT_EQ(reports, 2);
    QTest::mouseClick(&s.Input, Qt::LeftButton);
    EXPECT_EQ(reports, 3);
}

// Pixels of either selection colour of Colours, as a selection is drawn with or without the focus.
int HighlightPixelsIn(const QImage &Image, const QPalette &Colours)
{
    // The colour groups are counted in separate passes, so a pixel near both colours counts twice.
    // The result serves for "none" or "clearly some", not as an exact area.
    int count = 0;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor highlight = Colours.color(group, QPalette::Highlight);
        for (int y = 0; y < Image.height(); ++y)
            for (int x = 0; x < Image.width(); ++x) {
                const QColor c = Image.pixelColor(x, y);
                // The channel differences are added up: 7 off in each channel gives 21 and counts,
                // 8 in each gives 24 and does not.
                if (std::abs(c.red() - highlight.red()) + std::abs(c.green() - highlight.green()) +
                        std::abs(c.blue() - highlight.blue()) <
                    24)
                    ++count;
            }
    }
    return count;
}

// As the platform's memo: Tab leaves the memo for the next control and types nothing, also over a
// selection; the selection is drawn only while the memo has the focus, and kept without it
// (left by Tab, then by a click elsewhere).
TEST(PromptEditingTest, MemoTabMovesTheFocusAndTheSelectionShowsOnlyWithTheFocus)
{
    Shown<TPromptMemo> s;
    s.Input.setPlainText(QStringLiteral("Hauptstraße"));
    const QPalette colours = s.Window.palette();
    for (const bool byTab : {true, false}) {
        SCOPED_TRACE(byTab);
        s.Input.setFocus();
        s.Input.selectAll();
        QApplication::processEvents();
        ASSERT_TRUE(s.Input.hasFocus());
        EXPECT_GT(HighlightPixelsIn(s.Picture(), colours), 40);

        if (byTab)
            QTest::keyClick(&s.Input, Qt::Key_Tab);
        else
            s.Other.setFocus();
        QApplication::processEvents();
        EXPECT_EQ(s.Input.toPlainText(), QStringLiteral("Hauptstraße"));
        EXPECT_TRUE(s.Other.hasFocus());
        EXPECT_TRUE(s.Input.textCursor().hasSelection());
        EXPECT_EQ(HighlightPixelsIn(s.Picture(), colours), 0);
    }
    // No selectAll() here: the highlight has to come from the selection that survived the loss of
    // focus.
    s.Input.setFocus();
    QApplication::processEvents();
    EXPECT_GT(HighlightPixelsIn(s.Picture(), colours), 40);
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // The platform is chosen while QApplication is constructed, so the variable must be set before
    // that. A value given from outside is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
