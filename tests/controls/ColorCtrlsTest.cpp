#include "ColorCtrls.h"

#include "BlendFill.h"
#include "ControlTestMain.h"

#include <QImage>
#include <QTest>

#include <cmath>
#include <numbers>

namespace {

struct TSetterCase
{
    const char *Name;
    std::function<void(TColorSlider &)> Set;
    int Hue, Saturation, Value;
};

TEST(ColorCtrlsTest, SettersNormaliseAndFireNothing)
{
    const TSetterCase cases[] = {
        {"hue -30", [](TColorSlider &c) { c.SetHue(-30); }, 330, 100, 100},
        {"hue 360", [](TColorSlider &c) { c.SetHue(360); }, 0, 100, 100},
        {"hue -400", [](TColorSlider &c) { c.SetHue(-400); }, 320, 100, 100},
        {"saturation 150", [](TColorSlider &c) { c.SetSaturation(150); }, 0, 100, 100},
        {"rgb 255 0 0",
         [](TColorSlider &c) {
             c.SetGPColor(0xFF336699);
             c.SetRed(255);
             c.SetGreen(0);
             c.SetBlue(0);
         },
         0, 100, 100},
    };
    for (const auto &tc : cases) {
        TColorSlider s;
        int fired = 0;
        s.OnColorChanged = [&fired](TColorControl *) { ++fired; };
        tc.Set(s);
        EXPECT_EQ(s.Hue(), tc.Hue) << tc.Name;
        EXPECT_EQ(s.Saturation(), tc.Saturation) << tc.Name;
        EXPECT_EQ(s.Value(), tc.Value) << tc.Name;
        EXPECT_EQ(fired, 0) << tc.Name;
    }
}

TEST(ColorCtrlsTest, BrightnessSliderTakesOneHundredFifty)
{
    TColorSlider s;
    s.SetSliderType(cstBrightness);
    s.resize(208, 24);
    s.SetGPColor(0xFF00FF00);
    const ARGB pure = s.GPColor();
    s.SetValue(150);
    EXPECT_EQ(s.Value(), 150);
    EXPECT_EQ(s.GPColor(), pure);
    s.grab();
    const QRect r = s.PaintBox()->rect();
    EXPECT_NEAR(s.PointerX(), r.left() + 4 + (r.width() - 8) * 0.75, 0.01);
    // The pointer is black and sits at the top of the scale.
    const QImage img = s.PaintBox()->grab().toImage();
    const QColor tip = img.pixelColor(int(std::round(s.PointerX())), 1);
    EXPECT_LT(tip.lightness(), 40);
}

TEST(ColorCtrlsTest, SliderClickLeftOfScaleDoesNothing)
{
    TColorSlider s;
    s.SetSliderType(cstRed);
    s.resize(200, 24);
    s.show();
    s.grab();
    int fired = 0;
    s.OnColorChanged = [&fired](TColorControl *) { ++fired; };
    const ARGB before = s.GPColor();
    QTest::mouseClick(s.PaintBox(), Qt::LeftButton, {}, QPoint(4 - 3, 12));
    EXPECT_EQ(s.GPColor(), before);
    EXPECT_EQ(fired, 0);
    QTest::mouseClick(s.PaintBox(), Qt::LeftButton, {}, QPoint(4, 12));
    EXPECT_EQ(s.Red(), 0);
    EXPECT_EQ(fired, 1);
}

TEST(ColorCtrlsTest, TinyControlsPickNothing)
{
    TColorCircle c;
    c.resize(40, 40);
    c.show();
    c.grab();
    TColorSlider s;
    s.resize(8, 24);
    s.show();
    s.grab();
    int fired = 0;
    c.OnColorChanged = s.OnColorChanged = [&fired](TColorControl *) { ++fired; };
    for (int x = 0; x < 40; x += 3)
        QTest::mouseClick(c.PaintBox(), Qt::LeftButton, {}, QPoint(x, x / 2));
    for (int x = 0; x < 8; ++x)
        QTest::mouseClick(s.PaintBox(), Qt::LeftButton, {}, QPoint(x, 10));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(c.GPColor(), 0xFFFF0000u);
    EXPECT_EQ(s.GPColor(), 0xFFFF0000u);
}

class CircleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        circle.resize(300, 300);
        circle.show();
        circle.grab();
        circle.OnColorChanged = [this](TColorControl *) { ++fired; };
    }
    QPoint Vertex(double Degrees) const
    {
        const TGPPointF c = circle.Center();
        const double a = Degrees * std::numbers::pi / 180;
        return QPoint(int(std::lround(c.X + circle.InnenRadius() * std::cos(a))),
                      int(std::lround(c.Y + circle.InnenRadius() * std::sin(a))));
    }
    TColorCircle circle;
    int fired = 0;
};

TEST_F(CircleTest, RingAboveTheCentreGivesHueNinety)
{
    const TGPPointF c = circle.Center();
    QTest::mouseClick(circle.PaintBox(), Qt::LeftButton, {},
                      QPoint(int(c.X), int(c.Y - circle.InnenRadius() - 7)));
    EXPECT_EQ(circle.Hue(), 90);
    EXPECT_EQ(fired, 1);
}

TEST_F(CircleTest, VerticesGiveTheirValues)
{
    // At hue 0 the black vertex lies at -120 degrees, the white one at +120; a pixel inward.
    QPoint k = Vertex(-120) + QPoint(1, 2);
    QTest::mouseClick(circle.PaintBox(), Qt::LeftButton, {}, k);
    EXPECT_LE(circle.Value(), 2);
    QPoint w = Vertex(120) + QPoint(1, -2);
    QTest::mouseClick(circle.PaintBox(), Qt::LeftButton, {}, w);
    EXPECT_LE(circle.Saturation(), 2);
    EXPECT_GE(circle.Value(), 98);
    EXPECT_EQ(fired, 2);
}

TEST_F(CircleTest, DragAlongConstantSaturationChangesEveryStep)
{
    // At hue 0, saturation 0 is the vertical edge from black to white; a line a bit inside it
    // keeps the saturation low and steps the value.
    const QPoint k = Vertex(-120), w = Vertex(120);
    const int x = k.x() + 3;
    QTest::mousePress(circle.PaintBox(), Qt::LeftButton, {}, QPoint(x, k.y() + 20));
    ARGB last = circle.GPColor();
    int changes = 0;
    for (int y = k.y() + 30; y < w.y() - 20; y += 10) {
        QTest::mouseMove(circle.PaintBox(), QPoint(x, y));
        EXPECT_NE(circle.GPColor(), last) << y;
        last = circle.GPColor();
        ++changes;
    }
    QTest::mouseRelease(circle.PaintBox(), Qt::LeftButton, {}, QPoint(x, w.y() - 20));
    EXPECT_GT(changes, 5);
}

TEST_F(CircleTest, RingShowsTheHues)
{
    const QImage img = circle.PaintBox()->grab().toImage();
    const TGPPointF c = circle.Center();
    const double r = circle.InnenRadius() + 7.5;
    struct
    {
        double Hue;
        int Channel;
    } probes[] = {{0, 0}, {120, 1}, {240, 2}};
    for (const auto &p : probes) {
        // Away from the hue line drawn across the ring at the current hue (0).
        const double a = -(p.Hue + (p.Hue == 0 ? 8 : 0)) * std::numbers::pi / 180;
        const QColor col = img.pixelColor(int(c.X + r * std::cos(a)), int(c.Y + r * std::sin(a)));
        const int ch[3] = {col.red(), col.green(), col.blue()};
        for (int i = 0; i < 3; ++i) {
            if (i != p.Channel) {
                EXPECT_GT(ch[p.Channel], ch[i] + 80) << p.Hue;
            }
        }
    }
}

} // namespace

ZV_CONTROL_TEST_MAIN()
