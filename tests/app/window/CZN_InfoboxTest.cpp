#include "CZN_Infobox.h"

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "CZN_Zentral.h"
#include "Label3D.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(Infobox, ShowsTitleVersionAndMakerAndClosesWithOk)
{
    QString caption;
    QString version;
    QString maker;
    QColor picture;
    bool fixed = false;
    WhenShown([&](QWidget *box) {
        caption = box->windowTitle();
        version = box->findChild<TLabel3D *>(QStringLiteral("LbVersion"))->text();
        maker = box->findChild<TLabel3D *>(QStringLiteral("LbHersteller"))->text();
        auto *image = box->findChild<QLabel *>(QStringLiteral("Image1"));
        // A point of the picture away from its texts.
        picture = image->grab().toImage().pixelColor(20, 60);
        fixed = box->minimumSize() == box->maximumSize();
        box->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
    });
    ExecuteInfobox();
    EXPECT_EQ(caption, FullTitle());
    EXPECT_EQ(version, QStringLiteral("Version 4.04"));
    EXPECT_EQ(maker, QStringLiteral("© Q+S Zovan"));
    EXPECT_NEAR(picture.red(), 0x1F, 2);
    EXPECT_NEAR(picture.green(), 0x3F, 2);
    EXPECT_NEAR(picture.blue(), 0x7F, 2);
    EXPECT_TRUE(fixed) << "a single-border window";
}

} // namespace

ZV_DIALOG_TEST_MAIN()
