// The 3-D label: where shadow and highlight are drawn, and how its bounds follow the offsets.

#include "Label3D.h"

#include "ControlColors.h"

#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

namespace {

// Renders a TLabel3D into an image, sorts its pixels by colour and compares the bounding
// rectangles of text and shadow with the offsets that were set. Prepare has to run before InkOf,
// because only its black text, white ground and red shadow make the colour tests meaningful. The
// bounds test renders nothing and checks the geometry alone. All of it needs the QApplication that
// main creates before running the tests.
struct TInk
{
    QRect Text;   // black pixels
    QRect Shadow; // red pixels
    QRect Union;
};

bool IsBlack(QColor c)
{
    return c.red() < 60 && c.green() < 60 && c.blue() < 60;
}

bool IsRed(QColor c)
{
    return c.red() > 190 && c.green() < 60 && c.blue() < 60;
}

TInk InkOf(TLabel3D &Label)
{
    const QImage image = Label.grab().toImage();
    TInk ink;
    // Each match widens its rectangle by one pixel; uniting with a null rectangle gives the other
    // one, so a colour that never occurs leaves its rectangle empty.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            const QRect p(x, y, 1, 1);
            if (IsBlack(c))
                ink.Text |= p;
            else if (IsRed(c))
                ink.Shadow |= p;
            if (IsBlack(c) || IsRed(c))
                ink.Union |= p;
        }
    return ink;
}

// Black text on white with a red shadow, without smoothing, so that every pixel is one or the other.
void Prepare(TLabel3D &Label)
{
    QFont font(QStringLiteral("DejaVu Sans"), 16);
    font.setStyleStrategy(QFont::NoAntialias);
    Label.setFont(font);
    QPalette pal = Label.palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, Qt::black);
    Label.setPalette(pal);
    Label.SetShadowColor(clRed);
    Label.setText(QStringLiteral("Visitenkarten"));
    Label.adjustSize();
}

TEST(Label3DTest, ZeroOffsetsPutTheShadowExactlyUnderTheText)
{
    TLabel3D label;
    Prepare(label);
    label.SetShadowHorz(0);
    label.SetShadowVert(0);
    label.adjustSize();
    const TInk ink = InkOf(label);
    ASSERT_FALSE(ink.Text.isEmpty());
    EXPECT_TRUE(ink.Shadow.isEmpty()) << "no shadow pixel shows beside the text";
    EXPECT_EQ(ink.Union, ink.Text);
}

TEST(Label3DTest, OffsetsMoveTheShadowRightAndDown)
{
    TLabel3D label;
    Prepare(label);
    label.SetShadowHorz(3);
    label.SetShadowVert(2);
    label.adjustSize();
    const TInk ink = InkOf(label);
    ASSERT_FALSE(ink.Text.isEmpty());
    ASSERT_FALSE(ink.Shadow.isEmpty());
    // Union is compared rather than Shadow, because text drawn over the shadow may hide its left
    // and top edges. Text ending at column 100 has to give a union ending at 103.
    EXPECT_EQ(ink.Union.left(), ink.Text.left());
    EXPECT_EQ(ink.Union.top(), ink.Text.top());
    EXPECT_EQ(ink.Union.right(), ink.Text.right() + 3);
    EXPECT_EQ(ink.Union.bottom(), ink.Text.bottom() + 2);
}

TEST(Label3DTest, BoundsFollowOffsetsAndHighlight)
{
    TLabel3D label;
    label.setGeometry(50, 40, 100, 20);
    EXPECT_EQ(label.ShadowHorz(), 1);
    EXPECT_EQ(label.ShadowVert(), 1);
    EXPECT_EQ(label.ShadowColor(), clBtnHighlight);
    EXPECT_EQ(label.HighLightColor(), clNone);
    // The width grows by the difference to the old offset, 100 + (3 - 1) = 102.
    label.SetShadowHorz(3);
    EXPECT_EQ(label.geometry(), QRect(50, 40, 102, 20)) << "grows by the change, keeps its corner";
    // A negative offset is stored as 0, so the height shrinks by the former 1, from 20 to 19.
    label.SetShadowVert(-4);
    EXPECT_EQ(label.ShadowVert(), 0);
    EXPECT_EQ(label.geometry(), QRect(50, 40, 102, 19));
    // The highlight adds the horizontal offset once more on the left: 50 - 3 = 47 and 102 + 3 =
    // 105. The vertical offset is 0, so top and height stay.
    label.SetHighLightColor(clWhite);
    EXPECT_EQ(label.geometry(), QRect(47, 40, 105, 19)) << "the highlight takes room left and up";
    label.SetHighLightColor(clNone);
    EXPECT_EQ(label.geometry(), QRect(50, 40, 102, 19));
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Has to be set before QApplication is constructed, which picks the platform plugin then; a
    // platform chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
