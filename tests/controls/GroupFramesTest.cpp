#include "ZovPanel.h"

#include "ControlTestMain.h"
#include "FormFont.h"
#include "GroupFrameSupport.h"
#include "MyButtonControls.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleFactory>

#include <memory>
#include <vector>

namespace {

const int FontSizes[] = {9, 13, 20};

// The row through the middle of a caption line that stands at the top, Height high.
int MiddleOf(int Height)
{
    return Height / 2;
}

// A panel of each kind in the font of PixelSize, drawn with Style.
struct TFramedPair
{
    TFramedPair(int PixelSize, QStyle *Style)
    {
        for (QWidget *w : {static_cast<QWidget *>(&Group), static_cast<QWidget *>(&Check)}) {
            w->setStyle(Style);
            w->setFont(TahomaFormFont(PixelSize));
            w->resize(240, 90);
        }
        Group.setTitle(QStringLiteral("Verteilung:"));
        Check.SetCaption(QStringLiteral("In Sternform:"));
    }
    TZovGroupBox Group;
    TZovCheckPanel Check;
};

// The frame's top line runs through the middle of the caption line for every font, whichever
// font was drawn first (each order with a style of its own, so that nothing measured for one
// order is kept for the other).
TEST(GroupFramesTest, TopLineRunsThroughTheCaptionWhateverFontCameFirst)
{
    const std::vector<int> ascending(std::begin(FontSizes), std::end(FontSizes));
    const std::vector<int> descending(ascending.rbegin(), ascending.rend());
    for (const std::vector<int> &order : {ascending, descending}) {
        std::unique_ptr<QStyle> style(QStyleFactory::create(QStringLiteral("Fusion")));
        for (const int size : order) {
            TFramedPair pair(size, style.get());
            const int captionMiddle = MiddleOf(QFontMetrics(pair.Group.font()).height());
            const TFrameLine group = FrameLine(&pair.Group);
            EXPECT_NEAR(group.Top, captionMiddle, 1)
                << "group box, " << size << " px, first " << order.front();
            const TFrameLine check = FrameLine(&pair.Check);
            EXPECT_NEAR(check.Top, MiddleOf(pair.Check.CheckBox()->height()), 1)
                << "check panel, " << size << " px, first " << order.front();
            // Drawn a second time, after the other kind and the other fonts, it stays.
            EXPECT_EQ(FrameLine(&pair.Group).Top, group.Top) << size;
            EXPECT_EQ(FrameLine(&pair.Check).Top, check.Top) << size;
        }
    }
}

// The caption stands on the line: the line leaves a gap for it, and its letters reach above and
// below the line.
TEST(GroupFramesTest, GroupBoxCaptionStandsOnTheLine)
{
    for (const int size : FontSizes) {
        TZovGroupBox box(QStringLiteral("Drehung:"));
        box.setFont(TahomaFormFont(size));
        box.resize(240, 90);
        const TFrameLine line = FrameLine(&box);
        ASSERT_GE(line.Top, 0) << size;
        const QRect caption = box.CaptionRect();
        EXPECT_EQ(caption.left(), 8) << size;
        EXPECT_EQ(FrameLineAt(&box, caption.left() + 1).Top, -1) << "a gap in the line, " << size << " px";
        EXPECT_GE(FrameLineAt(&box, caption.right() + 3).Top, 0) << "the line goes on, " << size << " px";

        QImage image(box.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        box.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        int inkAbove = 0, inkBelow = 0;
        for (int x = caption.left() + 2; x < caption.right() - 1; ++x)
            for (int y = 0; y < caption.bottom(); ++y)
                if (qGray(image.pixel(x, y)) < 128)
                    ++(y < line.Top ? inkAbove : inkBelow);
        EXPECT_GT(inkAbove, 0) << size;
        EXPECT_GT(inkBelow, 0) << size;
    }
}

// The controls that forms place just below the caption stay clear of the line.
TEST(GroupFramesTest, ControlsBelowTheCaptionStayOffTheLine)
{
    QWidget form;
    form.setFont(TahomaFormFont(13));
    auto *box = new TZovGroupBox(QStringLiteral(" Textrichtung: "), &form);
    box->setObjectName(QStringLiteral("GBRichtung"));
    box->setGeometry(0, 0, 192, 206);
    auto *radio = new TMyRadioButton(box);
    radio->setText(QStringLiteral("Normal"));
    radio->setGeometry(8, 14, 176, 20);
    auto *panel = new TZovCheckPanel(&form);
    panel->SetCaption(QStringLiteral("Objekte \"einfangen\":"));
    panel->setGeometry(0, 210, 192, 90);
    auto *edit = new TMyCheckBox(panel);
    edit->setGeometry(10, 16, 100, 20);
    EXPECT_EQ(ControlsOnFrameLines(&form).join(u'\n').toStdString(), "");
}

} // namespace

ZV_CONTROL_TEST_MAIN()
