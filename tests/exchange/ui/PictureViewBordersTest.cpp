// The gallery's and the template chooser's picture views stand in a single sunken border, with
// their scroll bar inside it.

#include "../../controls/ControlTestMain.h"
#include "BilderGalerie.h"
#include "BilderGalerieDlg.h"
#include "PictureView.h"
#include "ScreenshotSupport.h"
#include "ScrollBar95.h"
#include "Stream.h"
#include "Vorlagen.h"
#include "VorlagenDlg.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

void ExpectSingleBorder(TPictureView *View, const char *Name)
{
    ASSERT_TRUE(View->isVisible()) << Name;
    EXPECT_TRUE(View->SingleBorder()) << Name;
    const QImage image = View->grab().toImage();
    const int h = image.height() / 2;
    const QColor inside = image.pixelColor(40, h);
    // Left and top edges dark, right and bottom light: a sunken border around the cells.
    EXPECT_LT(image.pixelColor(0, h).lightness(), inside.lightness() - 40) << Name;
    EXPECT_LT(image.pixelColor(40, 0).lightness(), inside.lightness() - 40) << Name;
    EXPECT_NE(image.pixelColor(image.width() - 1, h), image.pixelColor(0, h)) << Name;
    const QRect bar = View->ScrollBar()->geometry();
    EXPECT_LE(bar.right(), View->width() - 3) << Name << ": the scroll bar inside the border";
    EXPECT_LE(bar.bottom(), View->height() - 3) << Name;
    EXPECT_GE(bar.top(), 2) << Name;
}

TEST(PictureViewBordersTest, GalleryAndTemplateChooser)
{
    TBilderInfos bilder;
    TDlgBilderGalerie gallery(bilder);
    gallery.show();
    Screenshot(&gallery, QStringLiteral("gallery.png"));
    ExpectSingleBorder(gallery.PVBilder(), "gallery");

    TVorlagenInfos vorlagen(QStringLiteral("CZN"), QStringLiteral(".bzr"));
    TDlgVorlagen chooser(vorlagen);
    chooser.show();
    Screenshot(&chooser, QStringLiteral("templates.png"));
    ExpectSingleBorder(chooser.PVVorlagen(), "template chooser");
}

} // namespace

ZV_CONTROL_TEST_MAIN()
