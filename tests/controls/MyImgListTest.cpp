#include "MyImgList.h"

#include "../foundation/ui/ExtDlgTestSupport.h"

#include <QBuffer>
#include <QPainter>

namespace {

// Red top-left quadrant on blue, so position and turning can be read from pixels.
QImage Quadrants(int Size)
{
    QImage image(Size, Size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 0, 255));
    QPainter(&image).fillRect(0, 0, Size / 2, Size / 2, QColor(255, 0, 0));
    return image;
}

QImage Canvas(int W, int H)
{
    QImage canvas(W, H, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    return canvas;
}

bool Near(QRgb Pixel, QColor Expected, int Tolerance = 40)
{
    return std::abs(qRed(Pixel) - Expected.red()) <= Tolerance && std::abs(qGreen(Pixel) - Expected.green()) <= Tolerance &&
           std::abs(qBlue(Pixel) - Expected.blue()) <= Tolerance;
}

TEST(MyImgListTest, OnlyPicturesOfCellSizeAreAddedUnscaled)
{
    TMyImageList list;
    int changes = 0;
    list.OnChange = [&](TMyImageList *) { ++changes; };
    EXPECT_EQ(list.Width(), 22);
    EXPECT_EQ(list.AddPngImage(Quadrants(24)), -1);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.AddScaled(Quadrants(24)), 0);
    EXPECT_EQ(list.AddPngImage(Quadrants(22)), 1);
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(list.CreateImage(0).size(), QSize(22, 22));
    EXPECT_TRUE(Near(list.CreateImage(0).pixel(3, 3), Qt::red));
    EXPECT_TRUE(Near(list.CreateImage(0).pixel(18, 18), Qt::blue));

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    Quadrants(22).save(&buffer, "PNG");
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(list.AddPngImage(buffer), 2);

    list.SetCount(list.Count() + 3);
    EXPECT_EQ(list.Count(), 3);
    list.SetCount(0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(MyImgListTest, DrawFitsTheCellIntoTheRectangle)
{
    TMyImageList list;
    list.AddPngImage(Quadrants(22));
    struct Case { QSize Out; QPoint Red; QPoint Blue; QPoint White; };
    const Case cases[] = {
        {{44, 22}, {13, 3}, {30, 18}, {5, 10}},   // unscaled, centred
        {{44, 44}, {18, 18}, {30, 30}, {-1, -1}}, // scaled to 44 x 44
        {{22, 66}, {4, 26}, {18, 40}, {10, 5}},
    };
    for (const Case &c : cases) {
        QImage canvas = Canvas(c.Out.width(), c.Out.height());
        {
            QPainter p(&canvas);
            list.Draw(p, QRect(QPoint(0, 0), c.Out), true, 0);
        }
        EXPECT_TRUE(Near(canvas.pixel(c.Red), Qt::red)) << c.Out.width() << "x" << c.Out.height();
        EXPECT_TRUE(Near(canvas.pixel(c.Blue), Qt::blue)) << c.Out.width() << "x" << c.Out.height();
        if (c.White.x() >= 0) {
            EXPECT_TRUE(Near(canvas.pixel(c.White), Qt::white));
        }
    }
}

TEST(MyImgListTest, DrawRotateTurnsWithinTheFittedRectangle)
{
    TMyImageList list;
    list.AddPngImage(Quadrants(22));
    struct Case { int Direction; QPoint Red; };
    for (const Case &c : {Case{0, {4, 4}}, Case{2, {17, 17}}, Case{1, {17, 4}}, Case{3, {4, 17}}, Case{7, {4, 4}}}) {
        QImage canvas = Canvas(22, 22);
        {
            QPainter p(&canvas);
            list.DrawRotate(p, QRect(0, 0, 22, 22), c.Direction, 0);
            EXPECT_TRUE(p.transform().isIdentity());
        }
        EXPECT_TRUE(Near(canvas.pixel(c.Red), Qt::red)) << c.Direction;
        EXPECT_EQ(std::count_if(&reinterpret_cast<const QRgb *>(canvas.constBits())[0],
                                &reinterpret_cast<const QRgb *>(canvas.constBits())[22 * 22],
                                [](QRgb px) { return Near(px, Qt::red, 60); }),
                  121)
            << c.Direction;
    }
}

TEST(MyImgListTest, DisabledDrawIsGrey)
{
    TMyImageList list;
    list.AddPngImage(Quadrants(22));
    for (int size : {22, 44}) {
        QImage canvas = Canvas(size, size);
        {
            QPainter p(&canvas);
            list.Draw(p, QRect(0, 0, size, size), false, 0);
        }
        const QRgb red = canvas.pixel(size / 8, size / 8);
        EXPECT_EQ(qRed(red), qGreen(red)) << size;
        EXPECT_EQ(qGreen(red), qBlue(red)) << size;
        EXPECT_NEAR(qRed(red), 0.3 * 255, 15) << size;
        const QRgb blue = canvas.pixel(size - 3, size - 3);
        EXPECT_EQ(qRed(blue), qBlue(blue)) << size;
        EXPECT_NEAR(qRed(blue), 0.11 * 255, 15) << size;
    }
}

TEST(MyImgListTest, StockListsAndSymbolsComeFromTheProgram)
{
    InitMyImgList();
    ASSERT_TRUE(DMStdImages() && ExtDlgSymbols());
    struct Case { const TMyImageList *List; int Size; int Count; };
    const Case cases[] = {{DMStdImages()->StdImages16.get(), 16, 2},
                          {DMStdImages()->StdImages22.get(), 22, 87},
                          {DMStdImages()->StdImages32.get(), 32, 87},
                          {ExtDlgSymbols(), 32, 49}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.List->Count(), c.Count) << c.Size;
        EXPECT_EQ(c.List->Width(), c.Size);
        EXPECT_EQ(c.List->CreateImage(c.Count - 1).size(), QSize(c.Size, c.Size));
    }
    DoneMyImgList();
    EXPECT_EQ(DMStdImages(), nullptr);
}

} // namespace

ZV_DIALOG_TEST_MAIN()
