#include "GPControls.h"

#include "ControlTestMain.h"
#include "HatchFill.h"

#include <QAbstractItemView>
#include <QImage>
#include <QStyledItemDelegate>

namespace {

TEST(GPControlsTest, ValueAndColours)
{
    TGPHatchStyleBox box;
    EXPECT_EQ(box.count(), 54);
    EXPECT_EQ(box.Value(), HatchStyleTotal);
    box.SetValue(5);
    EXPECT_EQ(box.Value(), 5);
    box.SetValue(60);
    EXPECT_EQ(box.currentIndex(), -1);
    EXPECT_EQ(box.Value(), HatchStyleTotal);

    box.SetForeground(0xFF112233);
    box.SetForeAlpha(128);
    EXPECT_EQ(box.GetForeground(), 0x80112233u);
    box.SetBackground(0x40FFFFFF);
    box.SetBackColor(0x0000FF);
    EXPECT_EQ(box.GetBackground(), 0x40FF0000u) << "alpha kept";
    EXPECT_EQ(box.BackColor(), 0x0000FFu);
    box.SetHatchInfo(TGPHatchInfo(7, 0xFF00FF00, 0xFF0000FF));
    EXPECT_EQ(box.Value(), 7);
    EXPECT_EQ(box.GetForeground(), 0xFF00FF00u);
}

// The plain sample (style 53) fills with the foreground: its colour shows which colours were used.
QColor SampleCentre(TGPHatchStyleBox &Box)
{
    QImage img(60, 20, QImage::Format_ARGB32);
    img.fill(Qt::gray);
    QPainter p(&img);
    Box.OnDrawItem(&Box, p, Box.count() - 1, QRect(0, 0, 60, 20), false);
    p.end();
    return img.pixelColor(30, 10);
}

TEST(GPControlsTest, DisabledBoxGreyOnlyWithShowEnabled)
{
    TGPHatchStyleBox box;
    box.SetForeground(0xFFFF0000);
    box.setEnabled(false);
    const QColor grey = SampleCentre(box);
    EXPECT_LT(std::abs(grey.red() - grey.green()), 20) << "grey text colour, not red";
    box.SetShowEnabled(false);
    const QColor own = SampleCentre(box);
    EXPECT_GT(own.red(), 200);
    EXPECT_LT(own.green(), 50);
}

} // namespace

ZV_CONTROL_TEST_MAIN()
