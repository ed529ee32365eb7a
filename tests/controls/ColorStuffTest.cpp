#include "ColorStuff.h"

#include "ControlColors.h"
#include "ControlTestMain.h"
#include "DataComboBox.h"
#include "SpeedButtons.h"

namespace {

TEST(ColorStuffTest, GPColorRoundTrip)
{
    TZovColorBox box;
    box.resize(100, 30);
    box.SetGPColor(0);
    EXPECT_EQ(box.GPColor(), 0u);
    EXPECT_EQ(box.InnerColor(), clNone);
    const QImage none = box.grab().toImage();
    // The cross runs through the swatch's middle; beside it the swatch is white.
    const QPoint mid((box.width() - 30) / 2, 15);
    EXPECT_NE(none.pixelColor(mid), QColor(Qt::white));
    EXPECT_EQ(none.pixelColor(mid + QPoint(0, 8)), QColor(Qt::white));

    box.SetGPColor(0x80FF0000);
    EXPECT_EQ(box.InnerColor(), 0x000000FFu);
    EXPECT_EQ(box.InnerAlpha(), 128);
    EXPECT_EQ(box.SwatchLabel(), QStringLiteral("50%"));
    const QImage red = box.grab().toImage();
    int white = 0;
    for (int x = 10; x < 60; ++x)
        for (int y = 8; y < 22; ++y)
            white += red.pixelColor(x, y).lightness() > 200;
    EXPECT_GT(white, 5) << "a dark colour gets a white label";
    EXPECT_EQ(red.pixelColor(8, 5), QColor(Qt::red));
}

TEST(ColorStuffTest, ButtonAsksTheOwner)
{
    TZovColorBox box;
    int changed = 0;
    box.OnChanged = [&changed] { ++changed; };
    box.OnBtnClick = [](QObject *, TColor &Color, uint8_t &, bool &Changed) {
        Color = 0x00123456;
        Changed = false;
    };
    box.BtnClick();
    EXPECT_EQ(box.InnerColor(), clWhite);
    EXPECT_EQ(changed, 0);
    box.OnBtnClick = [](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        Color = 0x00123456;
        Alpha = 200;
        Changed = true;
    };
    box.BtnClick();
    EXPECT_EQ(box.InnerColor(), 0x00123456u);
    EXPECT_EQ(box.InnerAlpha(), 200);
    EXPECT_EQ(changed, 1);
}

TEST(ColorStuffTest, HeightFollowsTheLook)
{
    TZovColorBox box;
    box.show();
    box.resize(120, 80);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.height(), 30);
    EXPECT_EQ(box.Button()->geometry(), QRect(90, 0, 30, 30));
    box.SetNewStyle(false);
    box.resize(120, 80);
    QCoreApplication::processEvents();
    EXPECT_EQ(box.height(), 25);
    EXPECT_EQ(box.Button()->geometry(), QRect(95, 0, 25, 25));
}

TEST(ColorStuffTest, TransparentPattern)
{
    const QImage &p = TransparentPattern();
    EXPECT_EQ(p.pixel(3, 0), 0xFFC0C0C0u);
    EXPECT_EQ(p.pixel(2, 2), 0xFF808080u);
    EXPECT_EQ(p.pixel(7, 7), 0xFF808080u);
    EXPECT_EQ(p.pixel(0, 0), 0xFFFFFFFFu);
}

TEST(ColorStuffTest, BlendNotifiesOncePerSet)
{
    TColorBlend blend;
    int changes = 0;
    blend.OnChange = [&changes] { ++changes; };
    blend.SetBlendInfo(TBlendInfo(bfCircular, 0x80112233, 0x40445566));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(blend.BlendFill(), bfCircular);
    EXPECT_EQ(blend.Color1(), 0x00332211u);
    EXPECT_EQ(blend.Alpha2(), 0x40);
    EXPECT_EQ(blend.ComboBox()->Value(), bfCircular);
    blend.SetColor1(0x00000001);
    blend.SetColor1(0x00000002);
    EXPECT_EQ(changes, 3);
    TBlendInfo back;
    blend.GetBlendInfo(back);
    EXPECT_EQ(back.Color1(), 0x80020000u);
    EXPECT_EQ(blend.ComboBox()->count(), 31);
    EXPECT_EQ(blend.ComboBox()->Values(3), bfVertR);
}

} // namespace

ZV_CONTROL_TEST_MAIN()
