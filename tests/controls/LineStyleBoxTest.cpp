#include "LineStyleBox.h"

#include "ControlTestMain.h"
#include "DataComboBox.h"
#include "LineStyle.h"
#include "SpeedButtons.h"
#include "UpDownFields.h"

#include <QImage>
#include <QTest>

namespace {

TEST(LineStyleBoxTest, NewBoxShowsNoLine)
{
    TLineStyleBox box;
    EXPECT_EQ(box.height(), 25);
    EXPECT_EQ(box.StyleList()->ItemIndex(), 0);
    EXPECT_EQ(box.StyleList()->count(), 18);
    EXPECT_TRUE(box.WidthSpinner()->isEnabled()) << "until the first SetInfos";
    EXPECT_TRUE(box.ColorButton()->isEnabled());
    EXPECT_FLOAT_EQ(box.LineWidth(), 10.0f);
    EXPECT_DOUBLE_EQ(box.WidthSpinner()->Position(), 1.0);
    box.resize(200, 40);
    box.show();
    EXPECT_EQ(box.height(), 25);
    EXPECT_EQ(box.ColorButton()->x(), 175);
    EXPECT_EQ(box.StyleList()->width(), 200 - 13 - 25);
}

TEST(LineStyleBoxTest, SettersAndUserChoices)
{
    TLineStyleBox box;
    int changed = 0;
    box.OnChanged = [&changed](QObject *) { ++changed; };
    TLineStyle line(0xFF008000, 5.0f, edsDash22, false);
    box.SetInfos(line);
    EXPECT_EQ(box.StyleList()->ItemIndex(), 0) << "unused shows (Keine)";
    EXPECT_FALSE(box.WidthSpinner()->isEnabled());
    TLineStyle out(0, 0, edsSolid, true);
    box.GetInfos(out);
    EXPECT_EQ(out.Style(), edsDash22);
    EXPECT_FALSE(out.Used());
    EXPECT_FLOAT_EQ(out.Width(), 5.0f);
    box.SetLineUsed(true);
    EXPECT_EQ(box.StyleList()->ItemIndex(), int(edsDash22) + 1);
    box.SetLineColor(0xFF112233);
    box.SetLineWidth(20);
    EXPECT_DOUBLE_EQ(box.WidthSpinner()->Position(), 2.0);
    EXPECT_EQ(changed, 0) << "setters fire nothing";

    // The user picks "(Keine)": the style stays stored, and comes back with the next choice.
    box.StyleList()->setCurrentIndex(0);
    box.StyleList()->OnChange();
    EXPECT_FALSE(box.LineUsed());
    EXPECT_EQ(box.LineStyle(), edsDash22);
    EXPECT_EQ(changed, 1);
    box.StyleList()->setCurrentIndex(int(edsDot) + 1);
    box.StyleList()->OnChange();
    EXPECT_TRUE(box.LineUsed());
    EXPECT_EQ(box.LineStyle(), edsDot);
    EXPECT_EQ(changed, 2);
}

TEST(LineStyleBoxTest, ColorButtonAsksTheOwner)
{
    TLineStyleBox box;
    box.SetInfos(TLineStyle(0xFF0000FF, 10, edsSolid, true));
    int changed = 0;
    box.OnChanged = [&changed](QObject *) { ++changed; };
    box.ColorButton()->OnClick();
    EXPECT_EQ(changed, 0) << "without a handler nothing happens";
    box.OnBtnClick = [](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        EXPECT_EQ(Color, 0xFF0000u);
        EXPECT_EQ(Alpha, 255);
        Color = 0x0000FF;
        Alpha = 0x40;
        Changed = true;
    };
    box.ColorButton()->OnClick();
    EXPECT_EQ(box.LineColor(), 0x40FF0000u);
    EXPECT_EQ(changed, 1);
}

TEST(LineStyleBoxTest, ClosedBoxProbes)
{
    const struct
    {
        ARGB Color;
        QColor Background;
    } cases[] = {{0xFFC0C0C0, Qt::white}, {0xFF404080, Qt::white}, {0xFFD0D0D0, Qt::black}};
    for (const auto &c : cases) {
        TLineStyleBox box;
        box.resize(150, 25);
        box.SetInfos(TLineStyle(c.Color, 10, edsSolid, true));
        const QImage img = box.StyleList()->grab().toImage();
        // Find the line: a pixel of the colour in the middle row, near the left end.
        const int mid = img.height() / 2;
        bool line = false;
        for (int y = mid - 2; y <= mid + 2 && !line; ++y) {
            const QColor p = img.pixelColor(12, y);
            line = std::abs(p.red() - int(GpColorRed(c.Color))) < 12 &&
                   std::abs(p.blue() - int(GpColorBlue(c.Color))) < 12;
        }
        EXPECT_TRUE(line) << std::hex << c.Color;
        // Background above the line, inside the field.
        const QColor back = img.pixelColor(12, mid - 6);
        EXPECT_LT(std::abs(back.lightness() - c.Background.lightness()), 30) << std::hex << c.Color;
    }
}

} // namespace

ZV_CONTROL_TEST_MAIN()
