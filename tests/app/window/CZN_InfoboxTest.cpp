/*
 * Opens the info box once, reads its title, labels and picture from inside a callback while the
 * box is up, and closes it through its own OK button. The checks run after ExecuteInfobox has
 * returned, on the copies which the callback left in local variables.
 */
#include "CZN_Infobox.h"

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "CZN_Zentral.h"
#include "Label3D.h"

#include <QImage>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>

namespace {

TEST(Infobox, ShowsTitleVersionAndMakerAndClosesWithOk)
{
    QString caption;
    QString version;
    QString maker;
    QImage picture;
    bool fixed = false;
    // Has to be set up before ExecuteInfobox, which is left through the click at the end;
    // everything is read before that click.
    WhenShown([&](QWidget *box) {
        caption = box->windowTitle();
        version = box->findChild<TLabel3D *>(QStringLiteral("LbVersion"))->text();
        maker = box->findChild<TLabel3D *>(QStringLiteral("LbHersteller"))->text();
        auto *image = box->findChild<QLabel *>(QStringLiteral("Image1"));
        picture = image->grab().toImage();
        fixed = box->minimumSize() == box->maximumSize();
        box->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
    });
    ExecuteInfobox();
    EXPECT_EQ(caption, FullTitle());
    EXPECT_EQ(version, QStringLiteral("Version 4.04"));
    EXPECT_EQ(maker, QStringLiteral("© Q+S Zovan"));
    // The program's own picture: the top card's paper, the red of its sign, the deep blue at the
    // left edge.
    ASSERT_FALSE(picture.isNull());
    // The tolerance applies to each channel by itself: for the red of 0xE2 (226) at (65, 42),
    // values from 214 to 238 pass.
    for (const auto &[at, want, tolerance] : {std::tuple{QPoint(98, 58), QColor(0xF1, 0xF4, 0xF8), 12},
                                              std::tuple{QPoint(65, 42), QColor(0xE2, 0x57, 0x4C), 12},
                                              std::tuple{QPoint(1, 110), QColor(0x0E, 0x27, 0x50), 6}}) {
        const QColor c = picture.pixelColor(at);
        EXPECT_NEAR(c.red(), want.red(), tolerance) << at.x() << ", " << at.y();
        EXPECT_NEAR(c.green(), want.green(), tolerance) << at.x() << ", " << at.y();
        EXPECT_NEAR(c.blue(), want.blue(), tolerance) << at.x() << ", " << at.y();
    }
    EXPECT_TRUE(fixed) << "a single-border window";
}

} // namespace

ZV_DIALOG_TEST_MAIN()
