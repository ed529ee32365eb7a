/*
 * Draws black lines and arrow heads on a small white image and reads single pixels back, so every
 * expectation is an exact coordinate. The drawing tests each build their own canvas, draw through
 * its painter and end that painter before looking at the image. The last test leaves drawing aside
 * and runs the start and end pair around two global lists, one of temporary files and one of
 * shared objects.
 */
#include "DimensionLines.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPoint>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// White image with a painter already open on it. The member order matters: the painter is declared
// last and so destroyed first, while the image it paints on still exists.
struct Canvas
{
    Canvas() : Image(160, 120, QImage::Format_RGB32)
    {
        Image.fill(Qt::white);
        Painter.begin(&Image);
        Painter.setRenderHint(QPainter::Antialiasing, false);
        // Width 0 is Qt's cosmetic pen, one pixel wide under any transform; without antialiasing
        // each pixel is either fully black or untouched.
        Painter.setPen(QPen(Qt::black, 0));
        Painter.setBrush(Qt::black);
    }
    bool Black(int x, int y)
    {
        // The painter is ended on the first read, so nothing more can be drawn on this canvas
        // afterwards.
        if (Painter.isActive())
            Painter.end();
        return Image.pixel(x, y) == qRgb(0, 0, 0);
    }
    QImage Image;
    QPainter Painter;
};

TEST(DimensionLines, FloatLinesAreRoundedHalfToEven)
{
    Canvas c;
    // 10.5 goes to 10, 20.4 to 20 and the height 7.5 to 8; rounding halves up would start the line
    // at 11.
    DrawHorzLineF(c.Painter, 10.5, 20.4, 7.5);
    c.Painter.end();
    for (int x = 5; x < 30; ++x) {
        EXPECT_EQ(c.Image.pixel(x, 8) == qRgb(0, 0, 0), x >= 10 && x <= 20) << x;
        EXPECT_NE(c.Image.pixel(x, 7), qRgb(0, 0, 0)) << x;
    }
}

TEST(DimensionLines, VerticalLinesGoDownFromTheStart)
{
    Canvas c;
    // The last argument is a length and both ends are drawn: from 10 with length 20 the line
    // covers 10 to 30.
    DrawVertLine(c.Painter, 30, 10, 20);
    // Here the arguments are top, bottom and x: 2.5 becomes 2, 5.5 becomes 6 and 40.5 becomes 40.
    DrawVertLineF(c.Painter, 2.5, 5.5, 40.5);
    DrawHorzLine(c.Painter, 50, 60, 5);
    c.Painter.end();
    const QRgb black = qRgb(0, 0, 0);
    EXPECT_EQ(c.Image.pixel(30, 10), black);
    EXPECT_EQ(c.Image.pixel(30, 30), black);
    EXPECT_NE(c.Image.pixel(30, 31), black);
    EXPECT_EQ(c.Image.pixel(40, 2), black);
    EXPECT_EQ(c.Image.pixel(40, 6), black);
    EXPECT_NE(c.Image.pixel(41, 4), black);
    EXPECT_EQ(c.Image.pixel(55, 60), black);
    EXPECT_NE(c.Image.pixel(56, 60), black);
}

TEST(DimensionLines, ArrowHeadsPointTheirWay)
{
    struct Case
    {
        int Richtung;
        QPoint Inside;
        QPoint Outside;
    };
    // Tip at (100, 50); the base is 40 away and 40 long.
    const Case cases[] = {
        {0, {130, 50}, {70, 50}},
        {1, {70, 50}, {130, 50}},
        {2, {100, 80}, {100, 20}},
        {2, {82, 88}, {78, 60}},
        {3, {100, 20}, {100, 80}},
    };
    // The fourth case checks the slant: 38 below the tip the head reaches 19 to either side, so x
    // 82 is inside, while 10 below it reaches only 5 and x 78 is outside.
    for (const Case &c : cases) {
        Canvas canvas;
        DrawArrowHead(canvas.Painter, QPoint(100, 50), c.Richtung);
        EXPECT_TRUE(canvas.Black(c.Inside.x(), c.Inside.y())) << c.Richtung;
        EXPECT_FALSE(canvas.Black(c.Outside.x(), c.Outside.y())) << c.Richtung;
    }
    // Any other direction: all three points at the tip, nothing beside it.
    Canvas canvas;
    DrawArrowHead(canvas.Painter, QPoint(100, 50), 7);
    for (const QPoint p : {QPoint(100, 52), QPoint(102, 50), QPoint(98, 48)})
        EXPECT_FALSE(canvas.Black(p.x(), p.y())) << p.x() << "," << p.y();
}

TEST(DimensionLines, ExitListsDeleteTheirFilesAndFreeTheirObjects)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("temp.tmp"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    auto object = std::make_shared<int>(7);
    const std::weak_ptr<int> watch = object;

    StartDimensionLines();
    EXPECT_EQ(ObjectStringList().Limit, 100);
    TempFileList().push_back({0, file});
    // No such file exists, so ending must get past an entry it cannot delete.
    TempFileList().push_back({0, dir.filePath(QStringLiteral("fehlt.tmp"))});
    // Moving hands over the only strong reference, so the weak pointer expires only if the list
    // lets go of the object.
    ObjectStringList().Items.push_back({QStringLiteral("a"), std::move(object)});
    EndDimensionLines();

    EXPECT_FALSE(QFile::exists(file));
    EXPECT_TRUE(watch.expired());
}

} // namespace
