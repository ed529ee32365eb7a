#include "ControlHelpers.h"
#include "TestApp.h"

#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QTableWidget>

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

bool Near(QRgb a, QColor b, int tolerance)
{
    return std::abs(qRed(a) - b.red()) <= tolerance && std::abs(qGreen(a) - b.green()) <= tolerance &&
           std::abs(qBlue(a) - b.blue()) <= tolerance;
}

class ControlHelpersTest : public WithTestApp, public ::testing::Test
{
};

} // namespace

TEST_F(ControlHelpersTest, KeepOneCheckedLocksTheLastCheckedBox)
{
    struct Case
    {
        std::vector<bool> checked;
        std::vector<bool> enabled;
    } const cases[] = {
        {{false, true, false}, {true, false, true}},
        {{true, true, false}, {true, true, true}},
        {{false, false, false}, {true, true, true}},
        {{true}, {false}},
    };
    for (const Case &c : cases) {
        std::vector<std::unique_ptr<QCheckBox>> owned;
        std::vector<QCheckBox *> boxes;
        for (bool on : c.checked) {
            owned.push_back(std::make_unique<QCheckBox>());
            owned.back()->setChecked(on);
            owned.back()->setEnabled(false);
            boxes.push_back(owned.back().get());
        }
        KeepOneChecked(boxes);
        for (size_t i = 0; i < boxes.size(); ++i)
            EXPECT_EQ(boxes[i]->isEnabled(), c.enabled[i]) << i;
    }
}

TEST_F(ControlHelpersTest, GridCellBackgroundsFollowTheState)
{
    QTableWidget grid(2, 2);
    const QPalette palette = grid.palette();
    QImage image(60, 20, QImage::Format_ARGB32);
    image.fill(Qt::magenta);
    {
        QPainter p(&image);
        DrawGridCellBackground(p, &grid, QRect(0, 0, 20, 20), {});
        DrawGridCellBackground(p, &grid, QRect(20, 0, 20, 20), {gdSelected});
        DrawGridCellBackground(p, &grid, QRect(40, 0, 20, 20), {gdFixed});
    }
    EXPECT_TRUE(Near(image.pixel(10, 10), palette.color(QPalette::Base), 2));
    EXPECT_TRUE(Near(image.pixel(30, 10), palette.color(QPalette::Highlight), 2));
    EXPECT_TRUE(Near(image.pixel(50, 10), palette.color(QPalette::Button), 24));
    EXPECT_FALSE(Near(image.pixel(50, 10), QColor(Qt::magenta), 60));
}

TEST_F(ControlHelpersTest, EtchedTextIsLightBelowRightAndDarkOnTop)
{
    const QPalette palette = QGuiApplication::palette();
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::blue);
    {
        QPainter p(&image);
        p.setFont(QFont("DejaVu Sans", 28, QFont::Black));
        DrawEtchedText(p, "I", QRect(0, 0, 39, 39), Qt::AlignCenter);
    }
    int light = 0, dark = 0, lightLeftOfDark = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 1; x < 40; ++x) {
            const bool isDark = Near(image.pixel(x, y), palette.color(QPalette::Dark), 8);
            light += Near(image.pixel(x, y), palette.color(QPalette::Light), 8);
            dark += isDark;
            // The light copy lies one pixel right, so it never shows left of the dark glyph's edge.
            lightLeftOfDark += isDark && Near(image.pixel(x - 1, y), palette.color(QPalette::Light), 8);
        }
    }
    EXPECT_GT(dark, 20);
    EXPECT_GT(light, 5);
    EXPECT_EQ(lightLeftOfDark, 0);
}

TEST_F(ControlHelpersTest, ShiftStateWithoutInputIsEmpty)
{
    EXPECT_TRUE(CurrentShiftState().Empty());
    EXPECT_TRUE((TShiftState{ssCtrl, ssLeft}.Contains(ssLeft)));
    EXPECT_FALSE((TShiftState{ssCtrl}.Contains(ssShift)));
}
