/*
 * Drives the snap point frame with areas from the field session and checks both directions:
 * binding an area checks the matching options, and clicking an option writes the position into
 * that area. A counter fed by OnChanged tells silent updates from user changes. The drawing tests
 * grab the paint box as an image and probe single pixels, so they first resize it to 100 by 70,
 * the size their coordinates are worked out for.
 */
#include "Frame_Einrastpunkt.h"

#include "FieldSessionSupport.h"
#include "MyButtonControls.h"

#include <QImage>

namespace {

using fieldsession::FieldFixture;

class EinrastpunktTest : public FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        Frame = std::make_unique<TFraEinrastpunkt>();
        Frame->OnChanged = [this](QObject *) { ++Changes; };
    }
    void TearDown() override
    {
        // Destroyed before the base tear-down, so the frame is gone while the session it was
        // created in still stands.
        Frame.reset();
        FieldFixture::TearDown();
    }

    std::unique_ptr<TFraEinrastpunkt> Frame;
    int Changes = 0;
};

TEST_F(EinrastpunktTest, ShowingAnotherFieldChecksItsPointSilently)
{
    TFeldFlaeche *left = Area(100, 100);
    left->SetSnapHPos(shpLeft);
    TFeldFlaeche *centre = Area(100, 100);
    centre->SetSnapHPos(shpCenter);
    centre->SetSnapVPos(svpBottom);
    Frame->SetFeld(left);
    EXPECT_TRUE(Frame->RBLinks->isChecked());
    Frame->SetFeld(centre);
    EXPECT_TRUE(Frame->RBHMitte->isChecked());
    EXPECT_FALSE(Frame->RBLinks->isChecked());
    EXPECT_TRUE(Frame->RBUnten->isChecked());
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(EinrastpunktTest, OptionsWriteTheSnapPoint)
{
    TFeldFlaeche *f = Area(100, 100);
    Frame->SetFeld(f);
    Frame->RBRechts->click();
    Frame->RBVMitte->click();
    EXPECT_EQ(f->SnapHPos(), shpRight);
    EXPECT_EQ(f->SnapVPos(), svpCenter);
    EXPECT_FALSE(Frame->RBLinks->isChecked());
    EXPECT_FALSE(Frame->RBOben->isChecked());
    EXPECT_EQ(Changes, 2);
}

TEST_F(EinrastpunktTest, CrossSitsOnTheChosenCornerOfTheSilverRectangle)
{
    TFeldFlaeche *f = Area(100, 100);
    Frame->SetFeld(f);
    Frame->RBRechts->click();
    Frame->RBUnten->click();
    Frame->PaintBox1->resize(100, 70);
    const QImage picture = Frame->PaintBox1->grab().toImage();
    const auto red = [&picture](int X, int Y) {
        const QColor c = picture.pixelColor(X, Y);
        return c.red() > 200 && c.green() < 60 && c.blue() < 60;
    };
    // The silver rectangle runs from (10, 10) to (90, 60); the cross is centred on (90, 60).
    EXPECT_TRUE(red(90, 60));
    // Both upper arms are probed 4 pixels from the centre: 90 - 4 = 86 and 90 + 4 = 94, at y = 60
    // - 4 = 56.
    EXPECT_TRUE(red(86, 56));
    EXPECT_TRUE(red(94, 56));
    EXPECT_FALSE(red(50, 35));
    const QColor silver = picture.pixelColor(30, 30);
    EXPECT_NEAR(silver.red(), 0xC0, 2);
    EXPECT_EQ(picture.pixelColor(3, 3), QColor(Qt::white));
}

// In a box of 100 by 70 the silver rectangle covers the pixels from (10, 10) to (89, 59): its
// right and bottom edges are where the cross of "Rechts" and "Unten" is centred, outside it.
TEST_F(EinrastpunktTest, SilverRectangleEndsBeforeItsRightAndBottomEdges)
{
    Frame->SetFeld(Area(100, 100));
    Frame->PaintBox1->resize(100, 70);
    const QImage picture = Frame->PaintBox1->grab().toImage();
    // The probes sit on both sides of an edge, such as x = 89 silver and x = 90 white. Colours
    // must match exactly, so the cross has to lie elsewhere; the area keeps the snap point it was
    // created with.
    const struct
    {
        int X, Y;
        bool Silver;
    } cases[] = {{10, 35, true}, {9, 35, false},  {89, 35, true}, {90, 35, false},
                 {50, 10, true}, {50, 9, false},  {50, 59, true}, {50, 60, false},
                 {89, 59, true}, {90, 60, false}, {91, 61, false}};
    for (const auto &c : cases)
        EXPECT_EQ(picture.pixelColor(c.X, c.Y), c.Silver ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::white))
            << c.X << "," << c.Y;
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
