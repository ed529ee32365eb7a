#include "GdiPlusAreaIntersect.h"

#include "GdiPlusGraphicsTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr float Angles[] = {0, 1, 15, 30, 45, 90, 180, 270};
constexpr ARGB Red = 0xffff0000;

// A field of 150 × 100 layout units (tenths of a millimetre) about its centre, drawn turned
// as a page is printed (millimetre page unit at 600 dpi) or as the layout window's display
// pictures are made (pixel page unit, the zoom as world scale); both antialiased.
class TurnedField
{
public:
    TurnedField(bool screen, float angle, double zoom = 2.0) : m_canvas(Size, Size, 0xffffffff, screen ? 96.0f : 600.0f)
    {
        GpGraphics *g = m_canvas.g();
        GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
        if (screen) {
            GdipSetPageUnit(g, UnitPixel);
            m_scale = zoom;
        } else {
            GdipSetPageUnit(g, UnitMillimeter);
            GdipSetPageScale(g, 25.4f / 600.0f);
            m_scale = 600.0 / 254.0;
        }
        GdipTranslateWorldTransform(g, Size / 2.0f, Size / 2.0f, MatrixOrderPrepend);
        GdipScaleWorldTransform(g, static_cast<REAL>(m_scale), static_cast<REAL>(m_scale), MatrixOrderPrepend);
        GdipRotateWorldTransform(g, -angle, MatrixOrderPrepend);
    }
    GpGraphics *g() const { return m_canvas.g(); }
    // The red painted, in layout units² (antialiased edges counted by their share).
    double RedArea() const
    {
        double covered = 0.0;
        for (int y = 0; y < Size; ++y)
            for (int x = 0; x < Size; ++x)
                covered += (255 - Channel(m_canvas.At(x, y), 8)) / 255.0;
        return covered / (m_scale * m_scale);
    }

    static constexpr int Size = 480;

private:
    Canvas m_canvas;
    double m_scale = 1.0;
};

void FillField(GpGraphics *g)
{
    auto red = MakeSolid(Red);
    ASSERT_EQ(GdipFillRectangle(g, red.get(), -75, -50, 150, 100), Ok);
}

// A band along the top of a field and the field itself share three edges; the fill of the
// field clipped to both shows the band alone.
TEST(GdiPlusAreaIntersect, TurnedBandInsideItsFieldKeepsTheBand)
{
    for (bool screen : {false, true}) {
        for (float angle : Angles) {
            TurnedField field(screen, angle);
            ASSERT_EQ(GdipSetClipRect(field.g(), -75, -50, 150, 25, CombineModeIntersect), Ok);
            ASSERT_EQ(GdipSetClipRect(field.g(), -75, -50, 150, 100, CombineModeIntersect), Ok);
            FillField(field.g());
            EXPECT_NEAR(field.RedArea(), 150.0 * 25.0, 150.0 * 25.0 * 0.03)
                << (screen ? "screen" : "output") << " at " << angle << "°";
        }
    }
}

// An oval touches the four sides of its field; the oval clip narrowed by the field is the oval.
TEST(GdiPlusAreaIntersect, TurnedOvalNarrowedByTheFieldItTouchesKeepsTheOval)
{
    // Output, and the screen at two zooms.
    for (const auto &[screen, zoom] : {std::pair{false, 0.0}, {true, 1.0}, {true, 2.0}}) {
        for (float angle : Angles) {
            TurnedField field(screen, angle, zoom);
            GpPath *path = nullptr;
            ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
            PathPtr holder(path);
            ASSERT_EQ(GdipAddPathEllipse(path, -75, -50, 150, 100), Ok);
            ASSERT_EQ(GdipSetClipPath(field.g(), path, CombineModeIntersect), Ok);
            ASSERT_EQ(GdipSetClipRect(field.g(), -75, -50, 150, 100, CombineModeIntersect), Ok);
            FillField(field.g());
            const double oval = std::numbers::pi * 75.0 * 50.0;
            EXPECT_NEAR(field.RedArea(), oval, oval * 0.03)
                << (screen ? "screen" : "output") << " zoom " << zoom << " at " << angle << "°";
        }
    }
}

double Area(const QPainterPath &path)
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillPath(path, Qt::black);
    painter.end();
    double area = 0.0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            area += qAlpha(image.pixel(x, y)) / 255.0;
    return area;
}

// Cut by a convex figure an area keeps its holes and its fill rule; two areas neither of
// which is convex are still intersected.
TEST(GdiPlusAreaIntersect, HolesFillRulesAndAreasThatAreNotConvex)
{
    QPainterPath frame; // odd-even: a 100 square with a 60 square hole
    frame.setFillRule(Qt::OddEvenFill);
    frame.addRect(0, 0, 100, 100);
    frame.addRect(20, 20, 60, 60);
    QPainterPath left;
    left.addRect(0, 0, 50, 100);
    EXPECT_NEAR(Area(gdip::IntersectAreas(frame, left)), 50.0 * 100 - 30.0 * 60, 2.0);
    EXPECT_NEAR(Area(gdip::IntersectAreas(left, frame)), 50.0 * 100 - 30.0 * 60, 2.0);

    // Two L shapes, one the other turned half round, overlapping in two 50 squares.
    QPainterPath a;
    a.addPolygon(QPolygonF({{0, 0}, {100, 0}, {100, 50}, {50, 50}, {50, 100}, {0, 100}}));
    a.closeSubpath();
    QPainterPath b = QTransform::fromTranslate(100, 100).rotate(180).map(a);
    EXPECT_NEAR(Area(gdip::IntersectAreas(a, b)), 50.0 * 50 * 2, 2.0);

    // A five-pointed star drawn in one line turns the same way at every point but twice round:
    // it is no convex figure, and its middle stays empty under odd-even.
    QPainterPath star;
    star.setFillRule(Qt::OddEvenFill);
    QPolygonF points;
    for (int k = 0; k < 5; ++k) {
        const double t = (90.0 + k * 144.0) * std::numbers::pi / 180.0;
        points << QPointF(100 + 90 * std::cos(t), 100 - 90 * std::sin(t));
    }
    star.addPolygon(points);
    star.closeSubpath();
    QPainterPath whole;
    whole.addRect(0, 0, 200, 200);
    EXPECT_NEAR(Area(gdip::IntersectAreas(whole, star)), Area(star), 4.0);
}

} // namespace
