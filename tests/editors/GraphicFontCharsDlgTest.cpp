// The picture-font assignment as the user meets it: the folder listed and its thumbnails loaded,
// pictures dropped, moved and typed onto characters, the questions before a picture is replaced
// or changes are thrown away, and what the font holds afterwards.

#include "FieldSessionSupport.h"
#include "GraphicFontCharsSupport.h"

#include "GraphicFontCharsDlg.h"
#include "GraphicsFontCharFra.h"
#include "GraphicsFontFileFra.h"
#include "ImageButtons.h"
#include "InfoLabel.h"
#include "Optionen.h"
#include "ScreenshotSupport.h"
#include "SpeedButtons.h"
#include "ZovScrollBox.h"

#include <QFont>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

namespace {

// Drives the modal dialog TDlgGraphicsFontChars from inside: a test fills a temporary folder with
// pictures, may put pictures into FFont, and hands Run a callback that drags, types and clicks in
// the open dialog. Execute blocks until the dialog is closed, so checks on the font after Run see
// the final state, while those in the callback see pending assignments. The dialog instance,
// Optionen().GSPath and GFShownFolder() outlive a single Run, which is why the fixture resets them
// around each test. The environment registered here starts the font pool before the first test and
// ends it after the last; GoogleTest owns it.
const auto *const FontsEnvironment = ::testing::AddGlobalTestEnvironment(new GraphicFontsEditorEnvironment);

// Yields -1 for a character that GFChars() does not hold, so pass only characters of the font.
// Upper and lower case have slots of their own.
int32_t SlotOf(QChar Ch)
{
    return int32_t(GFChars().indexOf(Ch));
}

// A black letter on white, as a scanned letter of a picture font.
QByteArray LetterPng(const QString &Letter, QRgb Colour = 0xFF000000)
{
    QImage image(60, 80, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is encoded below.
        QPainter painter(&image);
        QFont font(QStringLiteral("DejaVu Sans"));
        // A size in pixels keeps the letter the same whatever the screen's resolution; 64 fits the
        // image height of 80.
        font.setPixelSize(64);
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(QColor::fromRgba(Colour));
        painter.drawText(image.rect(), Qt::AlignCenter, Letter);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The whole font in its saved form, so that one comparison before and after shows whether anything
// in it changed.
QByteArray FontBytes(TGraphicFont &Font)
{
    TMemoryStream stream;
    Font.SaveToStream(stream);
    return stream.Bytes();
}

void PutChar(TGraphicFont &Font, QChar Ch, const QByteArray &Png)
{
    TMemoryStream bytes;
    bytes.WriteBuffer(Png);
    // Writing leaves the position behind the data; without going back to 0 the TGFCharInfo would
    // start reading at the end.
    bytes.SetPosition(0);
    Font.SetCharInfo(SlotOf(Ch), std::make_unique<TGFCharInfo>(bytes));
}

class GraphicFontCharsDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Ends a dialog left over from before, so that the path set next is the one this test's
        // dialog starts with. QTemporaryDir gives its path without a final slash, hence the one
        // added.
        TDlgGraphicsFontChars::Done();
        Optionen().GSPath = FFolder.path() + u'/';
    }
    void TearDown() override
    {
        // The dialog goes first, then both paths: they name temporary folders that are deleted
        // with the test and must not reach the next one.
        TDlgGraphicsFontChars::Done();
        Optionen().GSPath.clear();
        GFShownFolder().clear();
    }

    // Count pictures p00.png, p01.png, ... in one colour each.
    void Pictures(const QTemporaryDir &Dir, int Count)
    {
        // Two padded digits make the order by name the order by number, so frame i shows picture
        // i. Picture 19 is p19.png with red 77 and green 143. Green stays at 0 or above up to i =
        // 66; the largest folder here ends at i = 59 with green 23.
        for (int i = 0; i < Count; ++i)
            GFTestPicture(Dir, QStringLiteral("p%1.png").arg(i, 2, 10, QLatin1Char('0')),
                          qRgba(20 + i * 3, 200 - i * 3, 90, 255));
    }
    // Runs the dialog on Font; Action runs in it once its folder is listed and its visible
    // thumbnails are loaded.
    bool Run(TGraphicFont &Font, std::function<void(TDlgGraphicsFontChars *)> Action)
    {
        // Has to be set up before Execute, which does not return until the dialog is closed; the
        // callback then runs within that modal loop.
        modaltest::WhenModal<TDlgGraphicsFontChars>([Action = std::move(Action)](TDlgGraphicsFontChars *d) {
            // Either everything is loaded, or Timer1 is running, which means the visible
            // thumbnails are done and the background pass is waiting for its turn. Tests that need
            // all thumbnails wait for Loading() themselves.
            EXPECT_TRUE(QTest::qWaitFor([d] { return !d->Loading() || d->Timer1->isActive(); }, 10000));
            Action(d);
            // A failed ASSERT in Action leaves only that callback, with the dialog still open, and
            // Execute would then block for good. The qualified call to QDialog::done bypasses
            // virtual dispatch, so no override in the dialog can step in with a question.
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                d->QDialog::done(QDialog::Rejected);
            }
        });
        return TDlgGraphicsFontChars::Execute(&Font);
    }

    QTemporaryDir FFolder;
    // GoogleTest builds a new fixture for each test, so every test starts with a font without
    // pictures.
    TGraphicFont FFont;
};

TEST_F(GraphicFontCharsDlgTest, FolderIsListedAndTheBackgroundPassLoadsEveryThumbnail)
{
    Pictures(FFolder, 20);
    // Neither file may be listed: this one has the wrong extension, and the one in the second
    // folder is a real PNG without any extension. The choice therefore goes by file name, not by
    // content.
    GFTestWrite(FFolder.path() + QStringLiteral("/bild.txt"), QByteArray("x"));
    QTemporaryDir empty;
    GFTestWrite(empty.path() + QStringLiteral("/bild"), GFTestPng(10, 10, 0xFF000000));
    const bool taken = Run(FFont, [&](TDlgGraphicsFontChars *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Grafiken zuordnen:"));
        EXPECT_EQ(GFShownFolder(), FFolder.path() + u'/');
        ASSERT_EQ(d->FileFrameCount(), 20);
        EXPECT_EQ(d->FileFrame(0)->InfoLabel1->text(), QStringLiteral("p00.png"));
        EXPECT_EQ(d->FileFrame(19)->InfoLabel1->text(), QStringLiteral("p19.png"));
        EXPECT_FALSE(d->BtnOK->isEnabled());
        // Run only waited for the visible thumbnails; the rest arrive through the timed background
        // pass.
        ASSERT_TRUE(QTest::qWaitFor([d] { return !d->Loading(); }, 10000));
        int loaded = 0;
        for (int32_t i = 0; i < d->FileFrameCount(); ++i)
            loaded += d->FileFrame(i)->ImageLoaded();
        EXPECT_EQ(loaded, 20);

        // Passed without a final slash; the shown folder is expected to have one.
        d->ShowFolder(empty.path());
        ASSERT_TRUE(QTest::qWaitFor([d] { return !d->Loading(); }, 10000));
        EXPECT_EQ(GFShownFolder(), empty.path() + u'/');
        EXPECT_EQ(d->FileFrameCount(), 0);
        EXPECT_FALSE(d->Timer1->isActive());
        // Nothing changed: closed without a question.
        d->BtnCancel->click();
    });
    EXPECT_FALSE(taken);
}

TEST_F(GraphicFontCharsDlgTest, ThumbnailsShowAQuestionMarkUntilLoadedAndScrollingRestartsFromTheVisibleOnes)
{
    Pictures(FFolder, 48);
    // The background pass waits until the test lets it go.
    TDlgGraphicsFontChars::Instance()->Timer1->setInterval(3600 * 1000);
    Run(FFont, [&](TDlgGraphicsFontChars *d) {
        ASSERT_EQ(d->FileFrameCount(), 48);
        ASSERT_TRUE(d->Timer1->isActive());
        // Rows 0 to 2 are in view.
        for (int32_t i : {0, 11, 17})
            EXPECT_TRUE(d->FileFrame(i)->ImageLoaded()) << i;
        for (int32_t i : {24, 47})
            EXPECT_FALSE(d->FileFrame(i)->ImageLoaded()) << i;
        // grab() paints the widget although it is scrolled out of view. The question mark is found
        // by its grey: every channel within 40 of 128, so from 88 to 168.
        const QImage waiting = d->FileFrame(47)->PaintBox1->grab().toImage();
        EXPECT_GT(GFCountPixels(waiting, waiting.rect(), qRgb(0x80, 0x80, 0x80), 40), 5);

        QScrollBar *bar = d->SCGraphicFiles->verticalScrollBar();
        bar->setValue(bar->maximum());
        // The scroll itself stops the timer, before any event is processed. It starts again once
        // the newly visible thumbnails are loaded.
        EXPECT_FALSE(d->Timer1->isActive());
        ASSERT_TRUE(QTest::qWaitFor([d] { return d->Timer1->isActive(); }, 10000));
        for (int32_t i : {36, 47})
            EXPECT_TRUE(d->FileFrame(i)->ImageLoaded()) << i;
        // Frame 24 lies between the two views shown, so it would be loaded only by the background
        // pass, which is still held back.
        EXPECT_FALSE(d->FileFrame(24)->ImageLoaded());
        const QImage shown = d->FileFrame(47)->PaintBox1->grab().toImage();
        // Picture 47 has red 161, green 59 and blue 90. Green is 69 away from 128, so the picture
        // itself cannot count as grey, and 0 means the question mark is gone.
        EXPECT_EQ(GFCountPixels(shown, shown.rect(), qRgb(0x80, 0x80, 0x80), 40), 0);

        // Changing the interval of a running QTimer restarts it; with 0 it fires as soon as the
        // event loop gets to it.
        d->Timer1->setInterval(0);
        ASSERT_TRUE(QTest::qWaitFor([d] { return !d->Loading(); }, 10000));
        for (int32_t i = 0; i < 48; ++i)
            EXPECT_TRUE(d->FileFrame(i)->ImageLoaded()) << i;
        d->BtnCancel->click();
    });
    TDlgGraphicsFontChars::Instance()->Timer1->setInterval(200);
}

TEST_F(GraphicFontCharsDlgTest, DropOntoACharacterWithAPictureAsksAndOnlyYesAssigns)
{
    const QString red = GFTestPicture(FFolder, QStringLiteral("rot.png"), 0xFFD02020);
    PutChar(FFont, u'A', GFTestPng(20, 40, 0xFF10A010));
    const QByteArray before = FFont.CharInfo(SlotOf(u'A'))->Stream().Bytes();
    const bool taken = Run(FFont, [&](TDlgGraphicsFontChars *d) {
        TFraGraphicFontChar *a = d->CharFrame(SlotOf(u'A'));
        TFraGraphicFontFile *file = d->FileFrame(0);
        // The answer must be set up before the drop, as the question blocks inside the drop event.
        // Button 1 is no, button 0 is yes. The pending callback writes to this object, so it has
        // to live until the question was answered.
        TGFQuestion no;
        no.Answer(1);
        EXPECT_FALSE(GFSendDrop(a, file).Dropped);
        EXPECT_TRUE(no.Asked);
        EXPECT_EQ(no.Title, QStringLiteral("Warnung!"));
        // NewInfo() holds what the dialog would assign and Ch() the character marked on the file;
        // after a no, both sides must still be empty.
        EXPECT_EQ(a->NewInfo(), nullptr);
        EXPECT_TRUE(file->Ch().isNull());
        EXPECT_FALSE(d->BtnOK->isEnabled());
        EXPECT_FALSE(d->Changed());

        TGFQuestion yes;
        yes.Answer(0);
        EXPECT_TRUE(GFSendDrop(a, file).Dropped);
        EXPECT_TRUE(yes.Asked);
        EXPECT_EQ(file->Ch(), u'A');
        EXPECT_TRUE(d->BtnOK->isEnabled());
        d->BtnOK->click();
    });
    EXPECT_TRUE(taken);
    ASSERT_NE(FFont.CharInfo(SlotOf(u'A')), nullptr);
    EXPECT_NE(FFont.CharInfo(SlotOf(u'A'))->Stream().Bytes(), before);
    // The font receives the bytes of the file as they are, not a picture encoded anew.
    EXPECT_EQ(FFont.CharInfo(SlotOf(u'A'))->Stream().Bytes(), GFTestRead(red));
}

TEST_F(GraphicFontCharsDlgTest, TypedCharacterTakesTheSelectedThumbnailAndCountsAsAChange)
{
    Pictures(FFolder, 3);
    PutChar(FFont, u'B', GFTestPng(20, 40, 0xFF10A010));
    Run(FFont, [&](TDlgGraphicsFontChars *d) {
        // Nothing selected: typing does nothing.
        QTest::keyClicks(d, QStringLiteral("b"));
        EXPECT_EQ(d->CharFrame(SlotOf(u'b'))->NewInfo(), nullptr);

        // The click goes to a child of the frame, and the frame must still become selected.
        QTest::mouseClick(d->FileFrame(1)->InfoLabel1, Qt::LeftButton);
        EXPECT_EQ(d->SelIndex(), 1);
        EXPECT_TRUE(d->FileFrame(1)->Selected());
        // B already has a picture but b has none, so this assigns without a question; no answer is
        // set up for one.
        QTest::keyClicks(d->FileFrame(1), QStringLiteral("b"));
        TFraGraphicFontChar *small = d->CharFrame(SlotOf(u'b'));
        ASSERT_NE(small->NewInfo(), nullptr);
        EXPECT_EQ(small->NewInfo()->Stream().Bytes(),
                  GFTestRead(FFolder.path() + QStringLiteral("/p01.png")));
        EXPECT_EQ(d->CharFrame(SlotOf(u'B'))->NewInfo(), nullptr);
        EXPECT_EQ(d->FileFrame(1)->Ch(), u'b');
        EXPECT_TRUE(d->Changed());
        EXPECT_TRUE(d->BtnOK->isEnabled());
        // The character that took the picture must be in view, so the user sees where it went.
        EXPECT_TRUE(small->InVisibleRect());

        // Another thumbnail selected: the first loses its selection; é is no character of the font.
        QTest::mouseClick(d->FileFrame(2)->PaintBox1, Qt::LeftButton);
        EXPECT_FALSE(d->FileFrame(1)->Selected());
        EXPECT_TRUE(d->FileFrame(2)->Selected());
        // Built by hand to carry é as its text. sendEvent delivers at once, so the event may live
        // on the stack.
        QKeyEvent eacute(QEvent::KeyPress, Qt::Key_Eacute, Qt::NoModifier, QStringLiteral("é"));
        QApplication::sendEvent(d->FileFrame(2), &eacute);
        int assigned = 0;
        for (int32_t i = 0; i < GFCharCount; ++i)
            assigned += d->CharFrame(i)->NewInfo() != nullptr;
        // The one counted is b from above; é added nothing in any slot.
        EXPECT_EQ(assigned, 1);
        EXPECT_TRUE(d->FileFrame(2)->Ch().isNull());

        TGFQuestion yes;
        yes.Answer(0);
        d->BtnCancel->click();
        EXPECT_TRUE(yes.Asked);
    });
}

TEST_F(GraphicFontCharsDlgTest, DiscardingAsksFirstAndLeavesTheFontAsItWas)
{
    Pictures(FFolder, 2);
    PutChar(FFont, u'A', GFTestPng(20, 40, 0xFF10A010));
    PutChar(FFont, u'?', GFTestPng(30, 40, 0xFF1010A0));
    const QByteArray before = FontBytes(FFont);
    const bool taken = Run(FFont, [&](TDlgGraphicsFontChars *d) {
        // C is empty, so the drop asks nothing. Together with the deletion of ? there are now two
        // kinds of pending change to discard.
        ASSERT_TRUE(GFSendDrop(d->CharFrame(SlotOf(u'C')), d->FileFrame(0)).Dropped);
        d->CharFrame(SlotOf(u'?'))->BtnDelete->Click();
        TGFQuestion no;
        no.Answer(1);
        d->BtnCancel->click();
        EXPECT_TRUE(no.Asked);
        EXPECT_EQ(no.Title, QStringLiteral("Verwerfen?"));
        // A no keeps the dialog open with its pending work untouched, both at the character and at
        // the file.
        EXPECT_TRUE(d->isVisible());
        EXPECT_NE(d->CharFrame(SlotOf(u'C'))->NewInfo(), nullptr);
        EXPECT_EQ(d->FileFrame(0)->Ch(), u'C');

        // The window's close box asks the same.
        TGFQuestion yes;
        yes.Answer(0);
        d->close();
        EXPECT_TRUE(yes.Asked);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_FALSE(taken);
    // Equal bytes also show that the deletion of ? was only pending and never reached the font.
    EXPECT_EQ(FontBytes(FFont), before);
}

TEST_F(GraphicFontCharsDlgTest, TakenOverAssignmentReachesTheFontAndTheShownFolderIsKept)
{
    QTemporaryDir options;
    OpenOptionsFile(options.path() + QStringLiteral("/CZN.opt"));
    // Set again after the options file is opened, since opening loads GSPath from it.
    Optionen().GSPath = FFolder.path() + u'/';
    QTemporaryDir other;
    const QString blue = GFTestPicture(other, QStringLiteral("blau.png"), 0xFF2020D0);
    const QString green = GFTestPicture(other, QStringLiteral("gruen.png"), 0xFF20D020);
    PutChar(FFont, u'A', GFTestPng(20, 40, 0xFF10A010));
    PutChar(FFont, u'B', GFTestPng(20, 40, 0xFFA01010));
    PutChar(FFont, u'C', GFTestPng(20, 40, 0xFF1010A0));
    const QByteArray bytesA = FFont.CharInfo(SlotOf(u'A'))->Stream().Bytes();
    const bool taken = Run(FFont, [&](TDlgGraphicsFontChars *d) {
        EXPECT_EQ(d->FileFrameCount(), 0);
        d->ShowFolder(other.path());
        // The number of frames is checked along with Loading(), so the wait cannot end before the
        // new folder is listed.
        ASSERT_TRUE(QTest::qWaitFor([d] { return d->FileFrameCount() == 2 && !d->Loading(); }, 10000));
        // blau.png onto D, gruen.png onto E and then moved on to F; B removed; C moved to G.
        ASSERT_TRUE(GFSendDrop(d->CharFrame(SlotOf(u'D')), d->FileFrame(0)).Dropped);
        ASSERT_TRUE(GFSendDrop(d->CharFrame(SlotOf(u'E')), d->FileFrame(1)).Dropped);
        ASSERT_TRUE(GFSendDrop(d->CharFrame(SlotOf(u'F')), d->CharFrame(SlotOf(u'E'))).Dropped);
        // Moving a picture between characters takes the file's mark along, from E to F.
        EXPECT_EQ(d->FileFrame(1)->Ch(), u'F');
        EXPECT_FALSE(d->CharFrame(SlotOf(u'E'))->HasPicture());
        d->CharFrame(SlotOf(u'B'))->BtnDelete->Click();
        // C's picture comes from the font and has no file in the folder, yet it can be moved like
        // the others.
        ASSERT_TRUE(GFSendDrop(d->CharFrame(SlotOf(u'G')), d->CharFrame(SlotOf(u'C'))).Dropped);
        d->BtnOK->click();
    });
    ASSERT_TRUE(taken);
    ASSERT_NE(FFont.CharInfo(SlotOf(u'A')), nullptr);
    EXPECT_EQ(FFont.CharInfo(SlotOf(u'A'))->Stream().Bytes(), bytesA);
    // An untouched character keeps its bytes and is not flagged, whereas D, newly assigned, is
    // flagged as changed.
    EXPECT_FALSE(FFont.CharInfo(SlotOf(u'A'))->Changed());
    EXPECT_EQ(FFont.CharInfo(SlotOf(u'B')), nullptr);
    EXPECT_EQ(FFont.CharInfo(SlotOf(u'C')), nullptr);
    ASSERT_NE(FFont.CharInfo(SlotOf(u'D')), nullptr);
    EXPECT_EQ(FFont.CharInfo(SlotOf(u'D'))->Stream().Bytes(), GFTestRead(blue));
    EXPECT_TRUE(FFont.CharInfo(SlotOf(u'D'))->Changed());
    EXPECT_EQ(FFont.CharInfo(SlotOf(u'E')), nullptr);
    ASSERT_NE(FFont.CharInfo(SlotOf(u'F')), nullptr);
    EXPECT_EQ(FFont.CharInfo(SlotOf(u'F'))->Stream().Bytes(), GFTestRead(green));
    ASSERT_NE(FFont.CharInfo(SlotOf(u'G')), nullptr);
    EXPECT_EQ(FFont.CharInfo(SlotOf(u'G'))->Stream().Bytes(), GFTestPng(20, 40, 0xFF1010A0));

    // Shown again in the folder shown last, which the options keep.
    EXPECT_EQ(Optionen().GSPath, other.path() + u'/');
    // Written, closed and opened again, so that the path has to come back through the file.
    WriteOptions();
    CloseOptionsFile();
    OpenOptionsFile(options.path() + QStringLiteral("/CZN.opt"));
    EXPECT_EQ(Optionen().GSPath, other.path() + u'/');
    TGraphicFont next;
    // Still the same test, so TearDown has not cleared the shown folder; even with another font
    // the dialog opens there.
    Run(next, [&](TDlgGraphicsFontChars *d) {
        EXPECT_EQ(GFShownFolder(), other.path() + u'/');
        EXPECT_EQ(d->FileFrameCount(), 2);
        d->BtnCancel->click();
    });
    CloseOptionsFile();
}

TEST_F(GraphicFontCharsDlgTest, DamagedPictureKeepsItsQuestionMarkAndIsGivenToNoCharacter)
{
    GFTestPicture(FFolder, QStringLiteral("a.png"), 0xFFD02020);
    // The damaged file sits between two good ones, so c.png shows that loading carries on past a
    // failure.
    GFTestWrite(FFolder.path() + QStringLiteral("/b.png"), GFDamagedPng());
    GFTestPicture(FFolder, QStringLiteral("c.png"), 0xFF2020D0);
    Run(FFont, [&](TDlgGraphicsFontChars *d) {
        ASSERT_TRUE(QTest::qWaitFor([d] { return !d->Loading(); }, 10000));
        ASSERT_EQ(d->FileFrameCount(), 3);
        TFraGraphicFontFile *damaged = d->FileFrame(1);
        EXPECT_TRUE(d->FileFrame(0)->ImageLoaded());
        EXPECT_FALSE(damaged->ImageLoaded());
        EXPECT_TRUE(d->FileFrame(2)->ImageLoaded());
        const QImage shown = damaged->PaintBox1->grab().toImage();
        EXPECT_GT(GFCountPixels(shown, shown.rect(), qRgb(0x80, 0x80, 0x80), 40), 5);

        // Refused already on entering, so GFSendDrop sends no drop event at all.
        EXPECT_FALSE(GFSendDrop(d->CharFrame(SlotOf(u'x')), damaged).Entered);
        // The damaged thumbnail is clicked first, so that typing is tried on it as well and not
        // merely without a selection.
        QTest::mouseClick(damaged->InfoLabel1, Qt::LeftButton);
        QTest::keyClicks(damaged, QStringLiteral("y"));
        EXPECT_FALSE(d->CharFrame(SlotOf(u'y'))->HasPicture());
        EXPECT_TRUE(damaged->Ch().isNull());
        EXPECT_FALSE(d->Changed());
        EXPECT_FALSE(d->BtnOK->isEnabled());
        d->BtnCancel->click();
    });
    for (int32_t i = 0; i < GFCharCount; ++i)
        EXPECT_EQ(FFont.CharInfo(i), nullptr);
}

TEST_F(GraphicFontCharsDlgTest, FolderChangesWhileThumbnailsLoadFreeNoFrameStillInUse)
{
    Pictures(FFolder, 60);
    QTemporaryDir few;
    Pictures(few, 3);
    QTemporaryDir none;
    Run(FFont, [&](TDlgGraphicsFontChars *d) {
        ASSERT_EQ(d->FileFrameCount(), 60);
        // A character takes a picture whose frame goes with the next folder.
        ASSERT_TRUE(GFSendDrop(d->CharFrame(SlotOf(u'Q')), d->FileFrame(50)).Dropped);
        QTest::mouseClick(d->FileFrame(55)->InfoLabel1, Qt::LeftButton);
        // Mixes large, small and empty folders and ends with the small one, whose 3 frames are
        // expected below.
        const QString folders[] = {few.path(), FFolder.path(), none.path(), FFolder.path(), few.path()};
        for (const QString &folder : folders) {
            d->ShowFolder(folder);
            // The short waits let events run and loading begin without giving it time to finish;
            // the scroll then restarts it midway, just before the next folder replaces the frames.
            QTest::qWait(1);
            d->SCGraphicFiles->verticalScrollBar()->setValue(200);
            QTest::qWait(2);
        }
        ASSERT_TRUE(QTest::qWaitFor([d] { return !d->Loading(); }, 10000));
        EXPECT_EQ(d->FileFrameCount(), 3);
        // Frame 55, selected above, went with its folder, so the selection must not point at a
        // frame of the new one.
        EXPECT_EQ(d->SelIndex(), -1);
        TFraGraphicFontChar *q = d->CharFrame(SlotOf(u'Q'));
        // The character keeps its picture but must let go of the frame it came from, which no
        // longer exists.
        EXPECT_EQ(q->Source(), nullptr);
        // Outside the shown folder now.
        EXPECT_EQ(q->OutlineColour(), QColor(0x00, 0x00, 0xFF));
        q->BtnDelete->Click();
        EXPECT_FALSE(q->HasPicture());
        // Back in its folder, the picture's file is marked again.
        ASSERT_TRUE(GFSendDrop(q, d->FileFrame(2)).Dropped);
        d->ShowFolder(FFolder.path());
        QTest::qWait(1);
        d->ShowFolder(few.path());
        ASSERT_TRUE(QTest::qWaitFor([d] { return !d->Loading(); }, 10000));
        EXPECT_EQ(d->FileFrame(2)->Ch(), u'Q');
        // The frame is a new one for the same file; the link is made again when the folder is
        // listed.
        EXPECT_EQ(q->Source(), d->FileFrame(2));
        TGFQuestion yes;
        yes.Answer(0);
        d->BtnCancel->click();
    });
}

TEST_F(GraphicFontCharsDlgTest, ScreenshotOfAFolderOfLettersWithSomeAssigned)
{
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOP");
    for (const QChar letter : letters)
        GFTestWrite(FFolder.path() + u'/' + letter + QStringLiteral(".png"), LetterPng(QString(letter)));
    PutChar(FFont, u'Z', LetterPng(QStringLiteral("Z"), 0xFF2040C0));
    Run(FFont, [&](TDlgGraphicsFontChars *d) {
        ASSERT_TRUE(QTest::qWaitFor([d] { return !d->Loading(); }, 10000));
        ASSERT_EQ(d->FileFrameCount(), 16);
        // The first five files, A to E, go onto the first five slots. Frame 6, G.png, stays
        // unassigned so that it can show the selection colour.
        for (int32_t i = 0; i < 5; ++i)
            ASSERT_TRUE(GFSendDrop(d->CharFrame(i), d->FileFrame(i)).Dropped);
        QTest::mouseClick(d->FileFrame(6)->InfoLabel1, Qt::LeftButton);
        // Green marks an assigned file and its character, red the selected file, and blue a
        // picture from outside the shown folder, as Z has from the font.
        EXPECT_EQ(d->FileFrame(0)->OutlineColour(), QColor(0x00, 0x80, 0x00));
        EXPECT_EQ(d->FileFrame(6)->OutlineColour(), QColor(0xFF, 0x00, 0x00));
        EXPECT_EQ(d->CharFrame(0)->OutlineColour(), QColor(0x00, 0x80, 0x00));
        EXPECT_EQ(d->CharFrame(SlotOf(u'Z'))->OutlineColour(), QColor(0x00, 0x00, 0xFF));
        // The letter drawn in the character's thumbnail: dark pixels in its middle.
        const QImage a = d->CharFrame(0)->PaintBox1->grab().toImage();
        // The area spans x 30 to 69 and y 20 to 79; a pixel counts as dark when no channel is
        // above 60.
        EXPECT_GT(GFCountPixels(a, QRect(30, 20, 40, 60), qRgb(0, 0, 0), 60), 50);
        Screenshot(d, QStringLiteral("GraphicFontCharsDlg.png"));
        TGFQuestion yes;
        yes.Answer(0);
        d->BtnCancel->click();
    });
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
