// The formatted-text editor window: keys, mouse, scrolling, the delayed change report, the menu
// and the picture's size.

#include "EditorTestSupport.h"
#include "ScreenshotSupport.h"

#include "DelayedReport.h"
#include "ExtClipbrd.h"
#include "FontInfo.h"
#include "MyFormText.h"
#include "MyFormTextEditControl.h"
#include "MyFormTextRange.h"
#include "MyImgList.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

namespace {

// Brings the formatted-text module up once before the first test and takes it down after the last,
// so every fixture in between can create and destroy TMyFormText objects without doing this
// itself.
class FormTextEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { InitMyFormText(); }
    void TearDown() override { DoneMyFormText(); }
};

// GoogleTest takes ownership of the environment, so nothing here may delete it. The constant
// exists only to make the registration run during static initialisation, before the tests start.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FormTextEnvironment);

// Source is the field text a host would own, and Edit is bound to it by Start. Edit and Other are
// children of Host, so they are plain pointers that die with it and must not be deleted or used
// after the reset in TearDown.
class EditControlTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        const TGPFontInfo font(QStringLiteral("DejaVu Sans"), 12.0f, 0xFF000000);
        Source = std::make_unique<TMyFormText>(&font);
        Host = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(Host.get());
        Edit = new TMyFormTextEdit(Host.get());
        Other = new QLineEdit(Host.get());
        layout->addWidget(Edit);
        layout->addWidget(Other);
        Host->resize(320, 260);
        Edit->OnChange = [this](QObject *) { ++Changes; };
    }

    void TearDown() override
    {
        // The host goes first: it deletes the editor while the text that the editor is bound to
        // still exists.
        Host.reset();
        Source.reset();
    }

    // Shows Plain in an editor with the focus, the caret at the start.
    void Start(const QString &Plain, float Width = 900, float Height = 300)
    {
        Source->SetText(Plain, btjustLeft);
        Edit->SetEditSize(Width, Height);
        Edit->SetFormText(Source.get());
        Host->show();
        Host->activateWindow();
        // A failed ASSERT leaves only this helper. The failure is recorded, but the calling test
        // runs on with an editor that may lack the focus.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Host.get()));
        Edit->setFocus();
        Settle();
        // Zeroed last, so that a report raised while loading does not count as a change made by
        // the test.
        Changes = 0;
    }

    // Delivers the queued events first and then has the editor prepare its view, so that scroll
    // positions, caret and picture are read after the last input has taken effect.
    void Settle()
    {
        QApplication::processEvents();
        Edit->PrepareView();
    }

    // Shown reads the text the editor holds, Stored the text of the bound source. Comparing Stored
    // right after a key proves that the edit has already reached the field.
    QString Shown() const { return Edit->FormText()->AsString(); }
    QString Stored() const { return Source->AsString(); }

    void Key(Qt::Key K, Qt::KeyboardModifiers Mods = Qt::NoModifier)
    {
        QTest::keyClick(Edit, K, Mods);
        Settle();
    }

    // Viewport point of a caret place: Offset characters into the first paragraph.
    QPoint PointAt(int32_t Offset)
    {
        // The editor's own caret is borrowed for measuring. Its paragraph and character are saved
        // here and put back before returning, so a following Shift+click still extends from the
        // place the test chose.
        TMyFormCaretPos *caret = Edit->CaretPos();
        const int32_t keepPara = caret->ParaIdx();
        const int32_t keepChar = caret->ParaCharIdx();
        caret->SetParaIdx(0);
        caret->SetParaCharIdx(Offset);
        caret->SetNextPart(false);
        caret->UpdatePosition(true, false);
        const QPoint p = caret->CaretPos();
        // With at least 4 pixels of height, the returned point lies 2 or more pixels below the top
        // of the line, even for a very flat caret.
        const int height = std::max(4, caret->CaretHeight());
        caret->SetParaIdx(keepPara);
        caret->SetParaCharIdx(keepChar);
        caret->UpdatePosition(true, false);
        const QRect client = Edit->ClientRect();
        // Turns a place in the scrolled picture into one in the viewport: add the client origin,
        // subtract the scroll position. Caret x 50, client left 10 and scroll 30 give 30, and the
        // extra 1 puts the point just right of the character boundary.
        return {p.x() + client.left() - Edit->HorzScrollBar().Position() + 1,
                p.y() + client.top() - Edit->VertScrollBar().Position() + height / 2};
    }

    void Click(int32_t Offset, Qt::MouseButton Button = Qt::LeftButton, Qt::KeyboardModifiers Mods = {})
    {
        QTest::mouseClick(Edit->viewport(), Button, Mods, PointAt(Offset));
        // A right click can leave the menu open, and an open popup would catch the input meant for
        // the editor.
        if (Edit->PopupMenu()->isVisible())
            Edit->PopupMenu()->close();
        Settle();
    }

    std::unique_ptr<TMyFormText> Source;
    std::unique_ptr<QWidget> Host;
    TMyFormTextEdit *Edit = nullptr;
    QLineEdit *Other = nullptr;
    int Changes = 0;
};

TEST_F(EditControlTest, FastTypingKeepsTheFieldCurrentAndReportsOnceAfterThePause)
{
    Start(QStringLiteral("Tag"));
    Key(Qt::Key_End);
    const QString keys = QStringLiteral("abc");
    // Settle is deliberately not called between the keys. After i = 1 the field must already read
    // "Tagab" plus CR LF, the line end that AsString puts after the last paragraph too.
    for (int i = 0; i < keys.size(); ++i) {
        QTest::keyClick(Edit, keys.at(i).toLatin1());
        EXPECT_EQ(Stored(), QStringLiteral("Tag") + keys.left(i + 1) + QStringLiteral("\r\n"));
    }
    EXPECT_EQ(Changes, 0);
    // Waits out the editor's own interval plus a margin. Three keys have to end in a single
    // report, so the count is 1 and not 3.
    QTest::qWait(Edit->CaretPos()->ChangeInterval() + 300);
    EXPECT_EQ(Changes, 1);

    // A host that refills flushes what is still waiting: one report, at once.
    QTest::keyClick(Edit, 'd');
    FlushDelayedReports(Host.get());
    EXPECT_EQ(Changes, 2);
    // Waiting past the interval again shows that the flush used up the pending report: a timer
    // still running would raise the count to 3.
    QTest::qWait(Edit->CaretPos()->ChangeInterval() + 200);
    EXPECT_EQ(Changes, 2);
}

TEST_F(EditControlTest, RightClickKeepsTheSelectionInsideAndMovesTheCaretOutside)
{
    Start(QStringLiteral("abcdef ghijkl mnopqr"));
    // Six steps from offset 0 select the offsets 0 to 6. The right click at 3 falls inside and
    // leaves them alone; the one at 10 falls outside, drops the selection and takes the caret
    // along.
    for (int i = 0; i < 6; ++i)
        Key(Qt::Key_Right, Qt::ShiftModifier);
    ASSERT_EQ(Edit->SelText(), QStringLiteral("abcdef"));
    Click(3, Qt::RightButton);
    EXPECT_EQ(Edit->SelText(), QStringLiteral("abcdef"));
    Click(10, Qt::RightButton);
    EXPECT_TRUE(Edit->SelText().isEmpty());
    EXPECT_EQ(Edit->CaretPos()->ParaCharIdx(), 10);
}

TEST_F(EditControlTest, ShiftExtendsFromTheAnchorAndAPlainClickCollapses)
{
    struct Case
    {
        const char *Name;
        std::function<void(EditControlTest &)> Act;
        QString Selected;
    };
    // Each row starts with the caret, and so the anchor, at offset 2. Two steps right reach 4 and
    // select "cd", a Shift+click at 6 selects "cdef", and one at 0 selects backwards to "ab". A
    // click without Shift sets a new anchor and selects nothing.
    const Case cases[] = {
        {"shift+right twice",
         [](EditControlTest &T) {
             T.Key(Qt::Key_Right, Qt::ShiftModifier);
             T.Key(Qt::Key_Right, Qt::ShiftModifier);
         },
         QStringLiteral("cd")},
        {"shift+click", [](EditControlTest &T) { T.Click(6, Qt::LeftButton, Qt::ShiftModifier); }, QStringLiteral("cdef")},
        {"shift+click before the anchor", [](EditControlTest &T) { T.Click(0, Qt::LeftButton, Qt::ShiftModifier); },
         QStringLiteral("ab")},
        {"click", [](EditControlTest &T) { T.Click(5); }, QString()},
    };
    Start(QStringLiteral("abcdefgh"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // This plain click also clears the selection left by the row before, which keeps the rows
        // independent of each other.
        Click(2);
        ASSERT_TRUE(Edit->SelText().isEmpty());
        c.Act(*this);
        EXPECT_EQ(Edit->SelText(), c.Selected);
    }
}

TEST_F(EditControlTest, InsertSwitchesToOverwriteWithACaretAsWideAsTheCharacter)
{
    Start(QStringLiteral("Mabc"));
    Key(Qt::Key_Insert);
    EXPECT_FALSE(Edit->CaretPos()->InsertMode());
    // In overwrite mode the caret covers the character it will replace, here the wide M. Back in
    // insert mode it is a line of exactly one pixel.
    EXPECT_GT(Edit->CaretRect().width(), 3);
    QTest::keyClick(Edit, 'X');
    Settle();
    EXPECT_EQ(Stored(), QStringLiteral("Xabc\r\n"));
    Key(Qt::Key_Insert);
    EXPECT_TRUE(Edit->CaretPos()->InsertMode());
    EXPECT_EQ(Edit->CaretRect().width(), 1);
}

TEST_F(EditControlTest, InsertAndDeleteKeysCopyPasteAndCut)
{
    Start(QStringLiteral("abcdef"));
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("ab"));
    Key(Qt::Key_End);
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(Stored(), QStringLiteral("abcdefab\r\n"));
    // Home and one step right put the caret at offset 1 of "abcdefab". The selection then holds
    // only "b", so the cut leaves "acdefab" and replaces the "ab" on the clipboard.
    Key(Qt::Key_Home);
    Key(Qt::Key_Right);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    Key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(Stored(), QStringLiteral("acdefab\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("b"));
}

// Desktop text ends its lines with LF: Ctrl+V makes a paragraph of each line, as it does with
// CR LF and CR, and a second Ctrl+V does the same again.
TEST_F(EditControlTest, CtrlVMakesAParagraphOfEachPastedLine)
{
    for (const QString &lineEnd : {QStringLiteral("\n"), QStringLiteral("\r\n"), QStringLiteral("\r")}) {
        // Control characters would be unreadable in a failure message, so the trace names the line
        // end. Only CR LF has two characters; the other two are told apart by value.
        SCOPED_TRACE(lineEnd.size() == 2 ? "CR LF" : lineEnd == QStringLiteral("\n") ? "LF" : "CR");
        Start(QStringLiteral("ab"));
        Key(Qt::Key_End);
        QGuiApplication::clipboard()->setText(QStringLiteral("eins") + lineEnd + QStringLiteral("zwei"));
        Key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(Stored(), QStringLiteral("abeins\r\nzwei\r\n"));
        Key(Qt::Key_V, Qt::ControlModifier);
        // The first paste leaves the caret behind "zwei", so the second one continues that
        // paragraph: its first line gives "zweieins" and its last line a new "zwei". That makes
        // three paragraphs, not four.
        EXPECT_EQ(Stored(), QStringLiteral("abeins\r\nzweieins\r\nzwei\r\n"));
        EXPECT_EQ(Source->ParaCount(), 3);
    }
}

TEST_F(EditControlTest, TabKeepsTheFocusAndTheText)
{
    Start(QStringLiteral("abc"));
    // In an ordinary widget Tab would pass the focus on, here to the line edit below. The editor
    // must hold on to it, and must not insert a tab character either.
    Key(Qt::Key_Tab);
    EXPECT_TRUE(Edit->hasFocus());
    EXPECT_EQ(Stored(), QStringLiteral("abc\r\n"));
}

TEST_F(EditControlTest, CtrlMinusInsertsTheHyphenationPoint)
{
    Start(QStringLiteral("Silbe"));
    Key(Qt::Key_Right);
    Key(Qt::Key_Right);
    // The caret stands at offset 2, behind "Si". The hyphenation point appears in the editor's
    // text as U+00A6 and the caret moves past it, which is why the plain minus typed next lands to
    // its right.
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(Shown(), QStringLiteral("Si\u00A6lbe\r\n"));
    QTest::keyClick(Edit, '-');
    Settle();
    EXPECT_EQ(Shown(), QStringLiteral("Si\u00A6-lbe\r\n"));
}

TEST_F(EditControlTest, ExtraLinesRaiseTheEditHeightAndDeletingThemKeepsIt)
{
    Start(QStringLiteral("eins"), 900, 60);
    const float height = Edit->EditHeight();
    const int range = Edit->VertScrollBar().Range();
    Key(Qt::Key_End);
    for (int i = 0; i < 6; ++i) {
        Key(Qt::Key_Return);
        QTest::keyClick(Edit, 'x');
        Settle();
    }
    const float grown = Edit->EditHeight();
    EXPECT_GT(grown, height);
    EXPECT_GT(Edit->VertScrollBar().Range(), range);
    EXPECT_EQ(Edit->BmpHeight(), Edit->Picture().height());
    const int grownRange = Edit->VertScrollBar().Range();
    // Twelve steps back undo six typed letters and six paragraph breaks. The text is "eins" again,
    // but height and scroll range stay at their grown values: the edit height only follows the
    // text upwards here.
    for (int i = 0; i < 12; ++i)
        Key(Qt::Key_Backspace);
    EXPECT_EQ(Stored(), QStringLiteral("eins\r\n"));
    EXPECT_FLOAT_EQ(Edit->EditHeight(), grown);
    EXPECT_EQ(Edit->VertScrollBar().Range(), grownRange);
}

TEST_F(EditControlTest, CaretPastTheRightEdgeEndsAHundredPixelsInside)
{
    // The field is 4000 wide so that the sentence stays on one line and runs far beyond the
    // 320-pixel host instead of wrapping.
    Start(QStringLiteral("Ein recht langer Satz, der weit über den Rand des kleinen Fensters hinaus läuft"), 4000,
          100);
    ASSERT_EQ(Edit->HorzScrollBar().Position(), 0);
    Key(Qt::Key_End);
    const QRect client = Edit->ClientRect();
    ASSERT_GT(Edit->HorzScrollBar().Position(), 0);
    // QRect::right() is the last column inside, so 1 is added to get the real edge. With right()
    // at 299 the caret is expected at x 200, give or take a pixel of rounding.
    EXPECT_NEAR(Edit->CaretRect().left(), client.right() + 1 - 100, 1);
    Key(Qt::Key_Home);
    EXPECT_EQ(Edit->HorzScrollBar().Position(), 0);
}

TEST_F(EditControlTest, ADraggedThumbKeepsTheView)
{
    Start(QStringLiteral("a\rb\rc\rd\re\rf\rg\rh\ri\rj\rk\rl\rm\rn\ro\rp"), 900, 100);
    QScrollBar *bar = Edit->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 40);
    // Imitates a drag on the scroll bar: thumb held, moved to the end, let go. The caret stays in
    // the first paragraph, now out of view.
    bar->setSliderDown(true);
    bar->setSliderPosition(bar->maximum());
    bar->setSliderDown(false);
    // Gives the editor time for anything it still does after the release. If it scrolled back to
    // its caret, the position would no longer be at the maximum.
    QTest::qWait(50);
    Settle();
    EXPECT_EQ(Edit->VertScrollBar().Position(), bar->maximum());
    EXPECT_EQ(Edit->CaretPos()->ParaIdx(), 0);
}

TEST_F(EditControlTest, NoSourceShowsTheRedMessageAndAClickDoesNotFocus)
{
    Start(QStringLiteral("abc"));
    // The focus goes elsewhere first; otherwise the last check could not tell a refused click from
    // a focus that had been there all along.
    Other->setFocus();
    Edit->SetNoSource(true);
    EXPECT_FALSE(Edit->isEnabled());
    EXPECT_TRUE(Edit->ShownNoSourceText().startsWith(QStringLiteral("Es muss zunächst eine")));
    const QImage shot = Edit->grab().toImage();
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The comparison adds 0 or 1, so this counts the strongly red pixels. More than 30 are
            // needed, so that a few stray ones do not pass for the message.
            red += c.red() > 180 && c.green() < 80 && c.blue() < 80;
        }
    EXPECT_GT(red, 30);
    QTest::mouseClick(Edit->viewport(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_FALSE(Edit->hasFocus());
    Screenshot(Host.get(), QStringLiteral("editor_nosource.png"));
}

TEST_F(EditControlTest, MenuEntriesFollowSelectionHistoryAndClipboard)
{
    Start(QStringLiteral("abc"));
    QGuiApplication::clipboard()->clear();
    Edit->UpdateMenu();
    EXPECT_FALSE(Edit->FMIUndo->isEnabled());
    EXPECT_FALSE(Edit->FMICut->isEnabled());
    EXPECT_FALSE(Edit->FMICopy->isEnabled());
    EXPECT_FALSE(Edit->FMIPaste->isEnabled());
    // Delete and Select all stay available without a selection, unlike Cut and Copy.
    EXPECT_TRUE(Edit->FMIDelete->isEnabled());
    EXPECT_TRUE(Edit->FMISelectAll->isEnabled());

    // Typing over the selected "a" gives "zbc" and a first undo step; Shift+Left then selects the
    // "z", which enables Cut and Copy.
    Key(Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(Edit, 'z');
    Settle();
    Key(Qt::Key_Left, Qt::ShiftModifier);
    QGuiApplication::clipboard()->setText(QStringLiteral("neu"));
    Edit->UpdateMenu();
    EXPECT_TRUE(Edit->FMIUndo->isEnabled());
    EXPECT_TRUE(Edit->FMICut->isEnabled());
    EXPECT_TRUE(Edit->FMICopy->isEnabled());
    EXPECT_TRUE(Edit->FMIPaste->isEnabled());

    // One undo must bring "abc" back, so removing the selection and inserting the letter count as
    // a single step.
    Edit->FMIUndo->trigger();
    Settle();
    EXPECT_EQ(Stored(), QStringLiteral("abc\r\n"));
}

// Each menu entry shows its picture of the 22-pixel stock set: undo 38, cut 39, copy 40, paste 41,
// delete 13, select all 86.
TEST_F(EditControlTest, MenuEntriesShowTheirStockPictures)
{
    InitMyImgList();
    const TMyImageList *stock = DMStdImages()->StdImages22.get();
    // A separate editor is built after the image list is ready. The fixture's own editor was
    // already created in SetUp, before InitMyImgList ran.
    TMyFormTextEdit edit;
    const struct
    {
        QAction *Action;
        int Image;
    } entries[] = {{edit.FMIUndo, 38},  {edit.FMICut, 39},    {edit.FMICopy, 40},
                   {edit.FMIPaste, 41}, {edit.FMIDelete, 13}, {edit.FMISelectAll, 86}};
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.Action->text().toStdString());
        ASSERT_FALSE(entry.Action->icon().isNull());
        // Both images are brought to the same pixel format, because the comparison below is meant
        // for the picture and not for the way it is stored.
        const QImage shown =
            entry.Action->icon().pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage wanted = stock->CreateImage(entry.Image).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), QSize(22, 22));
        EXPECT_EQ(shown, wanted.scaled(shown.size()));
    }
    DoneMyImgList();
}

TEST_F(EditControlTest, DamagedFieldSizesGiveABoundedPicture)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const std::pair<float, float> cases[] = {{1e9f, 1e9f}, {nan, nan}, {inf, -5}, {0, 0}};
    Start(QStringLiteral("abc"));
    for (const auto &[w, h] : cases) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        Edit->SetEditSize(w, h);
        Edit->PrepareView();
        // Infinity would pass the check for a width above zero, so finiteness is tested on its
        // own.
        EXPECT_TRUE(std::isfinite(Edit->EditWidth()));
        EXPECT_GT(Edit->EditWidth(), 0);
        EXPECT_GT(Edit->EditHeight(), 0);
        // However large the field claims to be, neither side of the picture may exceed MaxBmpSide;
        // 1e9 by 1e9 would otherwise ask for an impossible amount of memory.
        EXPECT_LE(Edit->BmpWidth(), TMyFormTextEdit::MaxBmpSide);
        EXPECT_LE(Edit->BmpHeight(), TMyFormTextEdit::MaxBmpSide);
        EXPECT_GT(Edit->BmpWidth(), 0);
        EXPECT_EQ(Edit->Picture().width(), Edit->BmpWidth());
        EXPECT_EQ(Edit->Picture().height(), Edit->BmpHeight());
    }
}

TEST_F(EditControlTest, PictureShowsTheTextInBlackOnWhite)
{
    Start(QStringLiteral("MMMM MMMM"));
    // The picture is taken without the focus, to keep the caret out of the count of dark pixels.
    Edit->clearFocus();
    Settle();
    const QImage shot = Edit->viewport()->grab().toImage();
    const QRect client = Edit->ClientRect();
    // Inside the picture, left of the text's end, are dark glyph pixels and white paper.
    int dark = 0;
    int white = 0;
    // The sample is 150 by 40 pixels, 6000 in all. Smoothed glyph edges lie between the two limits
    // and count as neither dark nor white.
    for (int y = client.top(); y < client.top() + 40; ++y)
        for (int x = client.left(); x < client.left() + 150; ++x) {
            const QColor c = shot.pixelColor(x, y);
            dark += c.lightness() < 60;
            white += c.lightness() > 250;
        }
    EXPECT_GT(dark, 40);
    EXPECT_GT(white, 1000);
    // The strip outside the picture's right edge keeps the light grey background.
    EXPECT_EQ(shot.pixelColor(0, shot.height() - 1), QColor(240, 240, 240));
    Screenshot(Host.get(), QStringLiteral("editor_text.png"));
}

} // namespace

ZV_EDITOR_TEST_MAIN()
