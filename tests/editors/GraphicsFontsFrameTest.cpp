// One character of the picture-font editor: where a loaded picture and its lines lie, how far
// the lines can be dragged, and the percentages the lines are taken back as.

#include "FieldSessionSupport.h"
#include "GraphicFontsEditorSupport.h"

#include "GraphicFonts.h"
#include "GraphicsFontsFrame.h"
#include "QpkStuff.h"
#include "SpeedButtons.h"
#include "Stream.h"

#include <QMouseEvent>
#include <QTest>

namespace {

const auto *const FontsEnvironment = ::testing::AddGlobalTestEnvironment(new GraphicFontsEditorEnvironment);

void SendMouse(QWidget *W, QEvent::Type Type, QPoint Pos, Qt::MouseButtons Buttons)
{
    const Qt::MouseButton button = Type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(Type, QPointF(Pos), W->mapToGlobal(QPointF(Pos)), button, Buttons, Qt::NoModifier);
    QApplication::sendEvent(W, &event);
}

void Drag(QWidget *W, QPoint From, QPoint To)
{
    SendMouse(W, QEvent::MouseMove, From, Qt::NoButton);
    SendMouse(W, QEvent::MouseButtonPress, From, Qt::LeftButton);
    SendMouse(W, QEvent::MouseMove, (From + To) / 2, Qt::LeftButton);
    SendMouse(W, QEvent::MouseMove, To, Qt::LeftButton);
    SendMouse(W, QEvent::MouseButtonRelease, To, Qt::NoButton);
}

class GraphicsFontsFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FFrame = std::make_unique<TFraGraphicsFonts>();
        FFrame->SetIndex(3);
        FFrame->SetCharText(QStringLiteral("D"));
        FFrame->show();
        // 60 × 100 pixels in the usable area (10, 0)–(124, 95): scaled by 0.95 to 57 × 95, left edge
        // 38.5 and right edge 95.5, rounded to even.
        const QString png =
            GFTestWrite(FDir.path() + QStringLiteral("/d.png"), GFTestPng(60, 100, 0xFF3050A0));
        ASSERT_TRUE(FFrame->LoadImage(png));
    }

    QTemporaryDir FDir;
    std::unique_ptr<TFraGraphicsFonts> FFrame;
};

TEST_F(GraphicsFontsFrameTest, LoadedPictureStartsWithTheBaseLineOnItsBottomAndTheBordersOnItsEdges)
{
    EXPECT_EQ(FFrame->OutRect(), QRect(10, 0, 114, 95));
    EXPECT_EQ(FFrame->ImgRect(), QRect(38, 0, 58, 95));
    EXPECT_EQ(FFrame->BLine(), 95);
    EXPECT_EQ(FFrame->LLine(), 38);
    EXPECT_EQ(FFrame->RLine(), 96);
    EXPECT_TRUE(FFrame->Changed());
    EXPECT_TRUE(FFrame->BtnLoeschen->isEnabled());
    // Painted: white picture area turned blue, inverted lines, black grips.
    const QImage image = FFrame->PBZeichen->grab().toImage();
    EXPECT_EQ(QColor(image.pixel(66, 40)), QColor(0x30, 0x50, 0xA0));
    // The base line at 0 % lies on the first row below the picture, over the button face.
    const QColor face = QApplication::palette().color(QPalette::Button);
    EXPECT_EQ(QColor(image.pixel(66, 95)), QColor(255 - face.red(), 255 - face.green(), 255 - face.blue()))
        << "base line inverted";
    EXPECT_EQ(QColor(image.pixel(66, 96)), face);
    EXPECT_EQ(QColor(image.pixel(38, 40)), QColor(0xCF, 0xAF, 0x5F)) << "left border inverted";
    EXPECT_EQ(QColor(image.pixel(32, 95)), QColor(Qt::black)) << "left grip of the base line";
}

TEST_F(GraphicsFontsFrameTest, DraggedLinesStopAtTheirLimitsAndAreTakenBackAsPercentages)
{
    const struct
    {
        const char *What;
        QPoint Grip;
        QPoint To;
        int BLine, LLine, RLine;
        float BaseLine, LOffset, ROffset;
    } cases[] = {
        // Base line above the middle (0 + 95) div 2 stops there.
        {"base up", {32, 95}, {32, 10}, 47, 38, 96, 48 * 100.0f / 95, 0, 0},
        {"base to 76", {102, 95}, {102, 76}, 76, 38, 96, 19 * 100.0f / 95, 0, 0},
        {"base below", {32, 95}, {32, 104}, 95, 38, 96, 0, 0, 0},
        // Left border past the left edge stops there; to the right it stops at (38 + 96) div 2.
        {"left out", {38, 100}, {0, 100}, 95, 38, 96, 0, 0, 0},
        {"left in", {38, 100}, {50, 100}, 95, 50, 96, 0, 12 * 100.0f / 58, 0},
        {"left far", {38, 100}, {120, 100}, 95, 67, 96, 0, 29 * 100.0f / 58, 0},
        {"right in", {96, 100}, {90, 100}, 95, 38, 90, 0, 0, 6 * 100.0f / 58},
        {"right out", {96, 100}, {130, 100}, 95, 38, 96, 0, 0, 0},
    };
    for (const auto &c : cases) {
        SetUp();
        Drag(FFrame->PBZeichen, c.Grip, c.To);
        EXPECT_EQ(FFrame->BLine(), c.BLine) << c.What;
        EXPECT_EQ(FFrame->LLine(), c.LLine) << c.What;
        EXPECT_EQ(FFrame->RLine(), c.RLine) << c.What;
        TGraphicFont font;
        FFrame->GetCharInfo(font);
        ASSERT_NE(font.CharInfo(3), nullptr) << c.What;
        EXPECT_NEAR(font.CharInfo(3)->BaseLine(), c.BaseLine, 1e-4) << c.What;
        EXPECT_NEAR(font.CharInfo(3)->LOffset(), c.LOffset, 1e-4) << c.What;
        EXPECT_NEAR(font.CharInfo(3)->ROffset(), c.ROffset, 1e-4) << c.What;
    }
}

TEST_F(GraphicsFontsFrameTest, StoredLinesComeBackOnTheSamePixels)
{
    TGraphicFont font;
    Drag(FFrame->PBZeichen, {32, 95}, {32, 70});
    Drag(FFrame->PBZeichen, {38, 100}, {45, 100});
    FFrame->GetCharInfo(font);
    TFraGraphicsFonts other;
    other.SetCharInfo(font.CharInfo(3));
    EXPECT_EQ(other.BLine(), 70);
    EXPECT_EQ(other.LLine(), 45);
    EXPECT_EQ(other.RLine(), 96);
    EXPECT_EQ(other.Changed(), font.CharInfo(3)->Changed());
    other.SetCharInfo(nullptr);
    EXPECT_FALSE(other.HasPicture());
    EXPECT_FALSE(other.BtnLoeschen->isEnabled());
    TGraphicFont emptied;
    emptied.SetCharInfo(3, std::make_unique<TGFCharInfo>());
    other.SetIndex(3);
    other.GetCharInfo(emptied);
    EXPECT_EQ(emptied.CharInfo(3), nullptr);
}

// The file frame offers QPK files; one is read through its picture class, and the character
// keeps the picture as PNG, which every reader of picture fonts decodes.
TEST_F(GraphicsFontsFrameTest, AQpkFileIsLoadedThroughItsPictureClass)
{
    EXPECT_TRUE(GFPictureFilters().front().contains(QStringLiteral("*.qpk")));
    InitQpkStuff();
    EXPECT_EQ(GFPictureFilters().back(), QStringLiteral("Zovan's Grafik Format (*.qpk)"));
    TGPBitmap picture(60, 100, PixelFormat32bppARGB);
    for (INT y = 0; y < 100; ++y)
        for (INT x = 0; x < 60; ++x)
            picture.SetPixel(x, y, 0xFFA03050);
    TQPKImage qpk;
    qpk.Assign(&picture);
    const QString file = FDir.path() + QStringLiteral("/d.qpk");
    qpk.SaveToFile(file);

    ASSERT_TRUE(FFrame->LoadImage(file));
    EXPECT_EQ(FFrame->ImgRect(), QRect(38, 0, 58, 95));
    EXPECT_EQ(QColor(FFrame->PBZeichen->grab().toImage().pixel(66, 40)), QColor(0xA0, 0x30, 0x50));
    TGraphicFont font;
    FFrame->GetCharInfo(font);
    ASSERT_NE(font.CharInfo(3), nullptr);
    EXPECT_EQ(font.CharInfo(3)->Stream().Bytes().left(4), QByteArray::fromHex("89504E47"));

    DoneQpkStuff();
    EXPECT_FALSE(FFrame->LoadImage(file)) << "no class reads it any more";
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
