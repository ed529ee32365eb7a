// One picture file of the assignment: its name, the "?" until its thumbnail is there, the
// colours of its states, and where a press on it goes.

#include "FieldSessionSupport.h"
#include "GraphicFontCharsSupport.h"

#include "GraphicsFontCharsInfo.h"
#include "GraphicsFontFileFra.h"
#include "InfoLabel.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

// Sets up one file frame with one entry and looks at it from outside, through grabbed pixels and
// simulated clicks. SetInfo links the two both ways, the frame to its entry and the entry back to
// the frame, and ClearInfo has to undo both. The thumbnail is not made by SetInfo but by a later
// LoadImage, so the frame has a state before and after it.
const auto *const FontsEnvironment = ::testing::AddGlobalTestEnvironment(new GraphicFontsEditorEnvironment);

class GraphicsFontFileFraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FInfo = std::make_unique<TGraphicsFontCharsInfo>(
            GFTestPicture(FDir, QStringLiteral("ein_langer_name.png"), 0xFF2050D0, 60, 60));
        FFrame = std::make_unique<TFraGraphicFontFile>();
        FFrame->show();
        // The index is not zero, so a frame that ignores it would be noticed.
        FFrame->SetInfo(7, FInfo.get());
    }

    // Grabs the picture area alone, without name, character or outline.
    QImage Picture() const { return FFrame->PaintBox1->grab().toImage(); }

    QTemporaryDir FDir;
    std::unique_ptr<TGraphicsFontCharsInfo> FInfo;
    // Declared after FInfo and therefore destroyed first, while the entry it points to still
    // exists.
    std::unique_ptr<TFraGraphicFontFile> FFrame;
};

TEST_F(GraphicsFontFileFraTest, ShowsTheFileNameAndAQuestionMarkUntilItsThumbnailIsLoaded)
{
    EXPECT_EQ(FFrame->Index(), 7);
    EXPECT_EQ(FFrame->InfoLabel1->text(), QStringLiteral("ein_langer_name.png"));
    EXPECT_EQ(FInfo->Frame(), FFrame.get());
    EXPECT_FALSE(FFrame->TxtChar->isVisible());
    EXPECT_FALSE(FFrame->ImageLoaded());

    QImage before = Picture();
    // The drawn "?" is only counted roughly, as its shape depends on the system's font; the check
    // for blue then shows that no picture was painted early.
    EXPECT_GT(GFCountPixels(before, before.rect(), qRgb(0x80, 0x80, 0x80), 40), 5);
    EXPECT_EQ(GFCountPixels(before, before.rect(), qRgb(0x20, 0x50, 0xD0), 10), 0);
    EXPECT_EQ(QColor(before.pixel(3, 3)), QColor(Qt::white));

    FFrame->LoadImage();
    EXPECT_TRUE(FFrame->ImageLoaded());
    const QImage after = Picture();
    EXPECT_EQ(QColor(after.pixel(50, 50)), QColor(0x20, 0x50, 0xD0));
    EXPECT_EQ(GFCountPixels(after, after.rect(), qRgb(0x80, 0x80, 0x80), 40), 0);
}

TEST_F(GraphicsFontFileFraTest, OutlineAndCharacterFollowTheMarkAndTheSelection)
{
    struct TCase
    {
        bool Selected;
        QChar Ch;
        QColor Outline;
        bool Shown;
    };
    // The selection wins over the mark, and the mark over plain grey. The character stays visible
    // when selected and just takes on the red.
    const TCase cases[] = {
        {false, QChar(), QColor(0x80, 0x80, 0x80), false},
        {false, u'K', QColor(0x00, 0x80, 0x00), true},
        {true, u'K', QColor(0xFF, 0x00, 0x00), true},
        {true, QChar(), QColor(0xFF, 0x00, 0x00), false},
    };
    for (const TCase &c : cases) {
        FFrame->SetChar(c.Ch);
        FFrame->SetSelected(c.Selected);
        EXPECT_EQ(FFrame->OutlineColour(), c.Outline) << c.Selected << ' ' << int(c.Ch.unicode());
        EXPECT_EQ(FFrame->TxtChar->isVisible(), c.Shown);
        EXPECT_EQ(FFrame->Ch(), c.Ch);
        if (c.Shown) {
            EXPECT_EQ(FFrame->TxtChar->text(), QString(c.Ch));
            EXPECT_EQ(FFrame->TxtChar->palette().color(QPalette::WindowText), c.Outline);
        }
        const QImage image = FFrame->grab().toImage();
        // This point lies on the frame's own outline, beside the picture, so the colour is checked
        // as painted and not only as reported.
        EXPECT_EQ(QColor(image.pixel(5, 80)), c.Outline);
    }
}

TEST_F(GraphicsFontFileFraTest, APressAnywhereOnTheFrameIsAPressOnTheFrame)
{
    int pressed = 0;
    FFrame->OnMouseDown = [&](TFraGraphicFontFile *Sender) {
        EXPECT_EQ(Sender, FFrame.get());
        ++pressed;
    };
    // Without a character the label would be hidden and could not be pressed.
    FFrame->SetChar(u'x');
    for (QWidget *part : {static_cast<QWidget *>(FFrame->InfoLabel1), static_cast<QWidget *>(FFrame->TxtChar),
                          FFrame->PaintBox1, static_cast<QWidget *>(FFrame.get())})
        QTest::mouseClick(part, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    // One report for each of the four parts: a press on a child reaches the frame once, not a
    // second time by way of the parent.
    EXPECT_EQ(pressed, 4);
}

TEST_F(GraphicsFontFileFraTest, ClearedFrameForgetsItsFile)
{
    FFrame->ClearInfo();
    EXPECT_EQ(FFrame->CharInfo(), nullptr);
    EXPECT_EQ(FInfo->Frame(), nullptr);
    EXPECT_TRUE(FFrame->InfoLabel1->text().isEmpty());
    // Without an entry there is nothing to load, and the call must simply do nothing.
    FFrame->LoadImage();
    EXPECT_FALSE(FFrame->ImageLoaded());
}

TEST_F(GraphicsFontFileFraTest, FrameIsVisibleWhileSomeOfItLiesInTheScrollBoxViewport)
{
    QScrollArea box;
    box.resize(200, 200);
    auto *content = new QWidget;
    content->resize(180, 1000);
    box.setWidget(content);
    FFrame->setParent(content);
    box.show();
    struct TCase
    {
        int Top;
        int Scroll;
        bool Visible;
    };
    // The viewport is about 200 high. At scroll 0 a top of 150 is partly inside and 400 is below;
    // at scroll 300 it covers about 300 to 500, so 400 is inside and 0 has gone out above.
    const TCase cases[] = {{0, 0, true}, {150, 0, true}, {400, 0, false}, {400, 300, true}, {0, 300, false}};
    for (const TCase &c : cases) {
        FFrame->move(0, c.Top);
        box.ensureVisible(0, 0);
        box.verticalScrollBar()->setValue(c.Scroll);
        EXPECT_EQ(FFrame->InVisibleRect(), c.Visible) << c.Top << ' ' << c.Scroll;
    }
    // Takes the frame back from the scroll area's content, which would otherwise delete it as its
    // child while FFrame still owns it.
    FFrame->setParent(nullptr);
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
