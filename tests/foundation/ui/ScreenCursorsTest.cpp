#include "ScreenCursors.h"
#include "TestApp.h"

#include <QPixmap>

#include <gtest/gtest.h>

TEST(ScreenCursors, NumbersGiveTheirCursorsAndUnknownOnesTheArrow)
{
    TestApp();
    EXPECT_EQ(ScreenCursor(crHand).shape(), Qt::ArrowCursor);
    LoadScreenCursors();
    const std::pair<int, Qt::CursorShape> shapes[] = {{crHandZu, Qt::ClosedHandCursor},
                                                      {crHand, Qt::OpenHandCursor},
                                                      {crMove, Qt::SizeAllCursor},
                                                      {crEditCross, Qt::CrossCursor},
                                                      {97, Qt::ArrowCursor}};
    for (const auto &[id, shape] : shapes)
        EXPECT_EQ(ScreenCursor(id).shape(), shape) << id;
    for (int id : {crRotate, crAddObj, crCenter, crZoomIn, crZoomOut, crPipette}) {
        const QCursor cursor = ScreenCursor(id);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << id;
        EXPECT_EQ(cursor.pixmap().size(), QSize(32, 32)) << id;
    }
    // The pipette points with its tip at the lower left, where its stroke is black.
    const QCursor pipette = ScreenCursor(crPipette);
    EXPECT_EQ(pipette.hotSpot(), QPoint(2, 29));
    const QImage image = pipette.pixmap().toImage();
    EXPECT_EQ(qAlpha(image.pixel(10, 21)), 255);
    EXPECT_LT(qGray(image.pixel(10, 21)), 60);
    EXPECT_EQ(qAlpha(image.pixel(28, 28)), 0);
    FreeScreenCursors();
    EXPECT_EQ(ScreenCursor(crPipette).shape(), Qt::ArrowCursor);
}
