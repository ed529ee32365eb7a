#include "GPEditBox.h"
#include "ControlTestMain.h"

#include <QPainter>
#include <QTest>

namespace {

TEST(GPEditBoxTest, ZoomScalesTheSurfaceAndKeepsTheDrawingRectangle)
{
    struct Case
    {
        int Zoom;
        QSize Surface;
    };
    const Case cases[] = {
        {150, {300, 150}}, {50, {100, 50}}, {200, {400, 200}}, {0, {200, 100}}, {-20, {200, 100}}};
    for (const Case &c : cases) {
        TGPEditBox box;
        box.SetAutoSize(true);
        box.SetScrollWidth(200);
        box.SetScrollHeight(100);
        int zoomings = 0;
        box.OnZooming = [&](TGPEditBox *, float) { ++zoomings; };
        box.SetZoom(c.Zoom);
        EXPECT_EQ(box.PaintBox()->size(), c.Surface) << c.Zoom;
        EXPECT_EQ(box.OutRect(), QRect(0, 0, 200, 100)) << c.Zoom;
        EXPECT_EQ(box.Zoom(), c.Zoom > 0 ? c.Zoom : 100);
        EXPECT_EQ(zoomings, c.Zoom > 0 && c.Zoom != 100 ? 1 : 0);
        box.SetZoom(box.Zoom());
        EXPECT_EQ(zoomings, c.Zoom > 0 && c.Zoom != 100 ? 1 : 0);
    }
}

TEST(GPEditBoxTest, MousePositionsArriveUnscaled)
{
    struct Case
    {
        int Zoom;
        QPoint Pressed;
        QPoint Reported;
    };
    const Case cases[] = {{200, {301, 150}, {150, 75}},
                          {200, {303, 151}, {152, 76}},
                          {100, {10, 20}, {10, 20}},
                          {50, {10, 21}, {20, 42}}};
    for (const Case &c : cases) {
        TGPEditBox box;
        box.SetAutoSize(true);
        box.SetScrollWidth(400);
        box.SetScrollHeight(400);
        box.SetZoom(c.Zoom);
        box.resize(300, 300);
        box.show();
        QPoint seen(-1, -1);
        box.OnMouseDown = [&](QObject *Sender, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
            EXPECT_EQ(Sender, &box);
            seen = QPoint(X, Y);
        };
        QTest::mousePress(box.PaintBox(), Qt::LeftButton, {}, c.Pressed);
        EXPECT_EQ(seen, c.Reported) << c.Zoom;
        QTest::mouseRelease(box.PaintBox(), Qt::LeftButton, {}, c.Pressed);
    }
}

TEST(GPEditBoxTest, BackgroundPaintsOnlyWhenUsed)
{
    TGPEditBox box;
    int calls = 0;
    box.OnPaintBkGrd = [&](TGPEditBox *, QPainter &, const QRect &, float) { ++calls; };
    box.RepaintBkGrd();
    box.RepaintAll();
    EXPECT_EQ(calls, 0);
    box.SetUseBackground(true);
    box.RepaintBkGrd();
    EXPECT_EQ(calls, 1);
}

class GPEditBoxLayers : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Box.SetAutoSize(true);
        Box.SetScrollWidth(60);
        Box.SetScrollHeight(40);
        Box.SetUseBackground(true);
        Box.OnPaintBkGrd = [](TGPEditBox *, QPainter &Canvas, const QRect &R, float) {
            Canvas.fillRect(R, QColor(0, 128, 0));
        };
        Box.OnPaintObjs = [](TGPEditBox *, QPainter &Canvas, const QRect &R, float) {
            Canvas.fillRect(R, Qt::white);
            Canvas.fillRect(QRect(0, 0, 30, 40), QColor(200, 0, 0));
        };
        Box.OnPaintWork = [this](TGPEditBox *, QPainter &Canvas, const QRect &, float) {
            if (!Work)
                return;
            Canvas.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            Canvas.fillRect(QRect(20, 10, 20, 10), QColor(255, 255, 255));
        };
        Box.RepaintAll();
    }

    QRgb Shown(int X, int Y) { return Box.PaintBox()->grab().toImage().pixel(X, Y); }

    static void ExpectNear(QRgb Actual, QColor Expected, const char *What)
    {
        EXPECT_NEAR(qRed(Actual), Expected.red(), 2) << What;
        EXPECT_NEAR(qGreen(Actual), Expected.green(), 2) << What;
        EXPECT_NEAR(qBlue(Actual), Expected.blue(), 2) << What;
    }

    TGPEditBox Box;
    bool Work = false;
};

TEST_F(GPEditBoxLayers, ObjectsLeaveWhiteOutAndWorkIsXored)
{
    ExpectNear(Shown(45, 5), QColor(0, 128, 0), "background under a white object pixel");
    ExpectNear(Shown(5, 5), QColor(200, 0, 0), "object elsewhere");
    Work = true;
    Box.RepaintWork();
    ExpectNear(Shown(25, 15), QColor(55, 255, 255), "work over the object");
    ExpectNear(Shown(35, 15), QColor(255, 127, 255), "work over the background");
    ExpectNear(Shown(5, 30), QColor(200, 0, 0), "outside the work picture");
    // Drawn a second time the work picture is gone.
    Box.RepaintWork();
    ExpectNear(Shown(25, 15), QColor(200, 0, 0), "work drawn twice");
    ExpectNear(Shown(35, 15), QColor(0, 128, 0), "work drawn twice");
}

} // namespace

ZV_CONTROL_TEST_MAIN()
