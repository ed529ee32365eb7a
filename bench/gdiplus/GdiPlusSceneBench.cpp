// One business-card scene at 600 dpi (about 2000 × 1300 pixels) drawn through our flat
// interface and, for comparison, straight with QPainter; the ratio of the two is the
// cost of the layer. The path-gradient fill is also timed alone.

#include "../BenchMedian.h"
#include "GdiPlusFlat.h"
#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusImageImpl.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <sys/resource.h>
#include <cmath>
#include <vector>

namespace {

constexpr int Width = 2000;
constexpr int Height = 1300;
constexpr int Shapes = 20;

// An opaque pattern that shifts with the seed: for seed 1 the pixel at (40, 10) has red 281 & 255
// = 25, green 53 and blue 50.
QImage Picture(int w, int h, int seed)
{
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixel(x, y, qRgba((x * 7 + seed) & 0xff, (y * 5 + seed * 3) & 0xff, (x + y) & 0xff, 255));
    return image;
}

// Places shapes in rows of five: shape 7 is in column 2, row 1, at (820, 380). Twenty shapes end
// at x = 1880 and y = 1200, inside the canvas; more rows would run over its lower edge.
QRectF ShapeRect(int i)
{
    return QRectF(60 + (i % 5) * 380, 80 + (i / 5) * 300, 300, 220);
}

// The scene's objects, made once as a card painter would keep them.
class FlatScene
{
public:
    // Everything the scene needs is made here, so the timed Draw only uses finished objects.
    // Geometry and colours have to stay in step with QtScene, or the ratio compares different
    // work.
    FlatScene()
    {
        const GpRectF all{0, 0, Width, Height};
        GdipCreateLineBrushFromRect(&all, 0xff204080, 0xffe0f0ff, LinearGradientModeForwardDiagonal, WrapModeTile,
                                    &m_background);
        for (int i = 0; i < Shapes; ++i) {
            GpPath *path = nullptr;
            GdipCreatePath(FillModeAlternate, &path);
            const QRectF r = ShapeRect(i);
            if (i % 2)
                GdipAddPathEllipse(path, r.x(), r.y(), r.width(), r.height());
            else
                GdipAddPathBezier(path, r.left(), r.bottom(), r.left() + 80, r.top(), r.right() - 80, r.top(),
                                  r.right(), r.bottom());
            // Joins the curve's end to its start at the bottom left, so that the pen strokes the
            // base line as well; an ellipse is closed already.
            GdipClosePathFigure(path);
            m_paths.push_back(path);
        }
        GdipCreateSolidFill(0xc0f0a040, &m_fill);
        GdipCreatePen1(0xff303030, 6, UnitWorld, &m_pen);
        GdipSetPenLineJoin(m_pen, LineJoinRound);
        GdipCreateHatchBrush(HatchStyleDiagonalCross, 0xff000080, 0x40ffffff, &m_hatch);
        m_tile = NewBitmapFromQImage(Picture(64, 64, 1), PixelFormat32bppARGB);
        GdipCreateTexture(m_tile, WrapModeTile, &m_texture);
        GpPath *ellipse = nullptr;
        GdipCreatePath(FillModeAlternate, &ellipse);
        GdipAddPathEllipse(ellipse, 1300, 900, 600, 350);
        GdipCreatePathGradientFromPath(ellipse, &m_pathGradient);
        GdipDeletePath(ellipse);
        GdipSetPathGradientCenterColor(m_pathGradient, 0xffffffff);
        ARGB surround = 0xff008040;
        // The call takes the number of colours through this pointer and writes back how many it
        // used, so it cannot be a constant. One colour serves the whole edge.
        INT count = 1;
        GdipSetPathGradientSurroundColorsWithCount(m_pathGradient, &surround, &count);
        for (int i = 0; i < 4; ++i)
            m_pictures.push_back(NewBitmapFromQImage(Picture(300, 200, i), PixelFormat32bppARGB));
    }

    // The scene owns these handles. Pass it by reference, as the benchmarks do: a copy would hold
    // the same handles and release them a second time.
    ~FlatScene()
    {
        for (GpPath *p : m_paths)
            GdipDeletePath(p);
        for (GpImage *i : m_pictures)
            GdipDisposeImage(i);
        GdipDeleteBrush(m_background);
        GdipDeleteBrush(m_fill);
        GdipDeleteBrush(m_hatch);
        GdipDeleteBrush(m_texture);
        GdipDeleteBrush(m_pathGradient);
        GdipDeletePen(m_pen);
        GdipDisposeImage(m_tile);
    }

    // Later calls paint over earlier ones, so the order is part of the picture and matches
    // QtScene::Draw step by step.
    void Draw(GpGraphics *g) const
    {
        GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
        GdipFillRectangle(g, m_background, 0, 0, Width, Height);
        // Filling comes before stroking, so the inner half of the 6-wide outline stays visible on
        // top of the fill.
        for (GpPath *p : m_paths) {
            GdipFillPath(g, m_fill, p);
            GdipDrawPath(g, m_pen, p);
        }
        GdipFillRectangle(g, m_hatch, 40, 1000, 500, 250);
        GdipFillRectangle(g, m_texture, 600, 1000, 500, 250);
        DrawPathGradient(g);
        // The target size equals the pictures' own 300 × 200 pixels, so this measures copying
        // rather than enlarging.
        for (int i = 0; i < 4; ++i)
            GdipDrawImageRect(g, m_pictures[i], 100 + i * 450, 20, 300, 200);
    }

    // Kept apart so that BM_PathGradientFill can time it alone. The ellipse is the one the brush
    // was built from; change both together.
    void DrawPathGradient(GpGraphics *g) const { GdipFillEllipse(g, m_pathGradient, 1300, 900, 600, 350); }

private:
    GpBrush *m_background = nullptr;
    GpBrush *m_fill = nullptr;
    GpBrush *m_hatch = nullptr;
    GpBrush *m_texture = nullptr;
    GpBrush *m_pathGradient = nullptr;
    GpPen *m_pen = nullptr;
    GpImage *m_tile = nullptr;
    std::vector<GpPath *> m_paths;
    std::vector<GpImage *> m_pictures;
};

// The closest direct QPainter drawing of the same scene.
class QtScene
{
public:
    // Images are brought to premultiplied format here, so that no round pays for the conversion.
    QtScene()
    {
        for (int i = 0; i < Shapes; ++i) {
            const QRectF r = ShapeRect(i);
            QPainterPath path;
            if (i % 2) {
                path.addEllipse(r);
            } else {
                path.moveTo(r.bottomLeft());
                path.cubicTo(QPointF(r.left() + 80, r.top()), QPointF(r.right() - 80, r.top()), r.bottomRight());
                path.closeSubpath();
            }
            m_paths.push_back(path);
        }
        QImage hatch(8, 8, QImage::Format_ARGB32_Premultiplied);
        // One 8 × 8 tile of a diagonal cross: in row 2 the pixels 2 and 5 are dark blue, the
        // others white at alpha 0x40. The format wants premultiplied values, so that white is
        // stored as 0x40404040.
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                hatch.setPixel(x, y, (x == y || x == 7 - y) ? qRgb(0, 0, 128) : qPremultiply(0x40ffffff));
        m_hatch = hatch;
        m_tile = Picture(64, 64, 1).convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int i = 0; i < 4; ++i)
            m_pictures.push_back(Picture(300, 200, i).convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }

    void Draw(QPainter &p) const
    {
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        // Running from corner to corner stands in for the flat scene's forward diagonal brush.
        QLinearGradient background(0, 0, Width, Height);
        background.setColorAt(0, QColor::fromRgba(0xff204080));
        background.setColorAt(1, QColor::fromRgba(0xffe0f0ff));
        p.fillRect(QRectF(0, 0, Width, Height), background);
        QPen pen(QColor::fromRgba(0xff303030), 6);
        pen.setJoinStyle(Qt::RoundJoin);
        for (const QPainterPath &path : m_paths) {
            p.fillPath(path, QColor::fromRgba(0xc0f0a040));
            p.strokePath(path, pen);
        }
        p.fillRect(QRectF(40, 1000, 500, 250), QBrush(m_hatch));
        p.fillRect(QRectF(600, 1000, 500, 250), QBrush(m_tile));
        DrawPathGradient(p);
        for (int i = 0; i < 4; ++i)
            p.drawImage(QRectF(100 + i * 450, 20, 300, 200), m_pictures[i]);
    }

    void DrawPathGradient(QPainter &p) const
    {
        // The circle is centred on the ellipse and its radius is half the ellipse's width. Above
        // the centre the edge is only 175 away, so the colour there is about 58 % of the way to
        // green, whereas the flat brush reaches its edge colour all round.
        QRadialGradient gradient(QPointF(1600, 1075), 300);
        gradient.setColorAt(0, Qt::white);
        gradient.setColorAt(1, QColor::fromRgba(0xff008040));
        QPainterPath ellipse;
        ellipse.addEllipse(QRectF(1300, 900, 600, 350));
        p.fillPath(ellipse, gradient);
    }

private:
    std::vector<QPainterPath> m_paths;
    QImage m_hatch;
    QImage m_tile;
    std::vector<QImage> m_pictures;
};

// User processor time of the program: other programs on the machine do not count, nor does
// the kernel's hand-over of Qt's parallel fills to its worker threads, which on a virtual
// machine outweighs the drawing and is the same for both.
double ThreadSeconds()
{
    rusage usage{};
    // RUSAGE_SELF adds up all threads of the process, so drawing done by Qt's workers is counted
    // too. Seconds and microseconds are joined: 2 s and 250000 µs give 2.25.
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) * 1e-6;
}

QImage Canvas()
{
    QImage image(Width, Height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

// Returns the processor seconds of one drawing. Creating and deleting the graphics lies inside the
// measurement, just as the painter's start and end do in DrawQt.
double DrawFlat(const FlatScene &scene, QImage &image)
{
    const double start = ThreadSeconds();
    GpGraphics *g = gdip::NewGraphicsOnImage(&image, 600, 600);
    scene.Draw(g);
    GdipDeleteGraphics(g);
    return ThreadSeconds() - start;
}

double DrawQt(const QtScene &scene, QImage &image)
{
    const double start = ThreadSeconds();
    QPainter p(&image);
    scene.Draw(p);
    // Ended by hand so that the painter's closing work falls before the second clock reading; left
    // to the destructor, it would come after.
    p.end();
    return ThreadSeconds() - start;
}

void BM_SceneFlat(benchmark::State &state)
{
    const FlatScene scene;
    QImage image = Canvas();
    // The canvas is not cleared between rounds; the opaque background covers the last drawing. The
    // returned seconds go unused, as the library does its own timing here.
    for (auto _ : state)
        DrawFlat(scene, image);
}
BENCHMARK(BM_SceneFlat)->Unit(benchmark::kMillisecond);

void BM_SceneQPainter(benchmark::State &state)
{
    const QtScene scene;
    QImage image = Canvas();
    for (auto _ : state)
        DrawQt(scene, image);
}
BENCHMARK(BM_SceneQPainter)->Unit(benchmark::kMillisecond);

// Both drawings in turn, in alternating order; the counter "ratio" is the median of the
// rounds' flat time over QPainter time (goal <= 1.1): a burst of load elsewhere on the machine
// spoils a round, not the result.
void BM_SceneRatio(benchmark::State &state)
{
    const FlatScene flat;
    const QtScene qt;
    QImage image = Canvas();
    std::vector<double> ratios;
    for (auto _ : state) {
        double flatTime = 0;
        double qtTime = 0;
        // The order follows the number of ratios kept, so a round dropped below for a zero
        // QPainter time is followed by one in the same order.
        if (ratios.size() % 2) {
            qtTime = DrawQt(qt, image);
            flatTime = DrawFlat(flat, image);
        } else {
            flatTime = DrawFlat(flat, image);
            qtTime = DrawQt(qt, image);
        }
        if (qtTime > 0)
            ratios.push_back(flatTime / qtTime);
    }
    if (ratios.empty())
        return;
    state.counters["ratio"] = BenchMedian(ratios);
}
BENCHMARK(BM_SceneRatio)->Unit(benchmark::kMillisecond);

void BM_PathGradientFill(benchmark::State &state)
{
    const FlatScene scene;
    QImage image = Canvas();
    GpGraphics *g = gdip::NewGraphicsOnImage(&image, 600, 600);
    // FlatScene::Draw normally switches smoothing on; since it is not called here, the setting has
    // to be made before the loop.
    GdipSetSmoothingMode(g, SmoothingModeAntiAlias);
    for (auto _ : state)
        scene.DrawPathGradient(g);
    // The graphics paints into the local image, so it goes first, while the image still exists.
    GdipDeleteGraphics(g);
}
BENCHMARK(BM_PathGradientFill)->Unit(benchmark::kMillisecond);

} // namespace
