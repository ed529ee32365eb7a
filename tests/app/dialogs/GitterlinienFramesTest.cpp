// The grid dialog's three groups draw their frames as every other group of the program: the
// catching group is a check panel, and no control reaches onto a frame line.

#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "GitterlinienDlg.h"
#include "GroupFrameSupport.h"
#include "NumInput.h"
#include "ScreenshotSupport.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QLocale>

#include <gtest/gtest.h>

namespace {

TEST(GitterlinienFramesTest, CatchingIsACheckPanelAndNoControlTouchesAFrameLine)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    TDlgGitterlinien d;
    d.show();
    Screenshot(&d, QStringLiteral("grid-dialog.png"));
    EXPECT_EQ(d.CPEinfangen->CheckBox()->text(), QStringLiteral("Objekte \"einfangen\":"));
    // The three frames start alike: half the caption line down.
    const TFrameLine gitter = FrameLine(d.GBGitter);
    const TFrameLine einfangen = FrameLine(d.CPEinfangen);
    const TFrameLine raster = FrameLine(d.GBRaster);
    EXPECT_NEAR(einfangen.Top, d.CPEinfangen->CheckBox()->height() / 2, 1);
    EXPECT_NEAR(einfangen.Top, gitter.Top, 1);
    EXPECT_EQ(raster.Top, gitter.Top);
    EXPECT_EQ(ControlsOnFrameLines(&d).join(u'\n').toStdString(), "");

    // The box still switches the catching distances, twice over.
    for (const bool checked : {false, true}) {
        d.CPEinfangen->CheckBox()->click();
        EXPECT_EQ(d.CPEinfangen->Checked(), checked);
        EXPECT_EQ(d.FIFangDeltaX->isEnabled(), checked);
        EXPECT_EQ(d.FIFangDeltaY->isEnabled(), checked);
        EXPECT_TRUE(d.CPEinfangen->CheckBox()->isEnabled());
    }
}

} // namespace

ZV_DIALOG_TEST_MAIN()
