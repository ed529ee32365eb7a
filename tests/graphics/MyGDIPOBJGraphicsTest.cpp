#include "MyGDIPOBJTestSupport.h"

#include "GdiPlusStream.h"
#include "MetafileBytes.h"

#include <functional>
#include <thread>
#include <utility>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

constexpr ARGB White = 0xFFFFFFFF;
constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Black = 0xFF000000;

// Whether any pixel of the 3 × 3 block around (x, y) has the colour: one-pixel strokes may
// land on either side of a pixel edge.
bool PaintedNear(TGPBitmap &bitmap, INT x, INT y, ARGB color)
{
    for (INT dy = -1; dy <= 1; ++dy)
        for (INT dx = -1; dx <= 1; ++dx)
            if (SameColor(PixelAt(bitmap, x + dx, y + dy), color, 64))
                return true;
    return false;
}

// Every record an enumeration hands out, played through the object layer or the flat one.
struct Enumerated
{
    TGPMetafile *Metafile = nullptr;
    std::vector<std::pair<int32_t, UINT>> Records; // type, data size
    std::vector<Status> Played;
};

BOOL PlayThroughObject(EmfPlusRecordType type, UINT flags, UINT dataSize, const BYTE *data,
                       void *callbackData)
{
    auto &e = *static_cast<Enumerated *>(callbackData);
    e.Records.emplace_back(type, dataSize);
    e.Played.push_back(e.Metafile->PlayRecord(type, flags, dataSize, data));
    return 1;
}

BOOL PlayThroughFlat(EmfPlusRecordType type, UINT flags, UINT dataSize, const BYTE *data, void *callbackData)
{
    auto &e = *static_cast<Enumerated *>(callbackData);
    e.Records.emplace_back(type, dataSize);
    e.Played.push_back(GdipPlayMetafileRecord(NativeOf(e.Metafile), type, flags, dataSize, data));
    return 1;
}

// A red rectangle (20, 20)-(80, 60) on an enhanced metafile of 100 × 100 device pixels.
QByteArray RedRectangleEmf()
{
    using namespace mfbytes;
    Emf e;
    e.Rec(emf::CREATEBRUSHINDIRECT, {1, 0, Ref(Red), 0});
    e.Rec(emf::SELECTOBJECT, {1});
    e.Rec(emf::SELECTOBJECT, {emf::Stock | 8});
    e.Rec(emf::RECTANGLE, {20, 20, 80, 60});
    return e.Build(QRect(QPoint(0, 0), QPoint(2540, 2540)));
}

int DifferentPixels(TGPBitmap &a, TGPBitmap &b)
{
    int n = 0;
    for (INT y = 0; y < INT(a.GetHeight()); ++y)
        for (INT x = 0; x < INT(a.GetWidth()); ++x)
            n += PixelAt(a, x, y) != PixelAt(b, x, y);
    return n;
}

} // namespace

TEST(MyGDIPOBJGraphics, EnumerateMetafileAnswersAsTheFlatLayer)
{
    ByteArrayStream stream(RedRectangleEmf());
    TGPMetafile metafile(&stream);
    ASSERT_EQ(metafile.GetLastStatus(), Ok);
    const GpMetafile *native = NativeOf(&metafile);
    const TGPPointF corners[3] = {{10, 10}, {110, 20}, {0, 100}};
    const TGPPoint cornersI[3] = {{10, 10}, {110, 20}, {0, 100}};
    const TGPRectF src{10, 10, 60, 60};
    const TGPRect srcI{10, 10, 60, 60};
    // Shared rectangles are read normalised: negative extents cover the same area.
    const IRectF dest = std::make_shared<TRectF>(110, 95, -100, -90);
    const IRectF srcShared = std::make_shared<TRectF>(70, 70, -60, -60);
    const EnumerateMetafileProc flat = PlayThroughFlat;
    using Object = std::function<Status(TGPGraphics &, Enumerated *)>;
    using Flat = std::function<Status(GpGraphics *, Enumerated *)>;
    const struct
    {
        const char *name;
        Object object;
        Flat flat;
    } forms[] = {
        {"point",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, TGPPointF{10, 10}, PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileDestPoint(g, native, TGPPointF{10, 10}, flat, e, nullptr);
         }},
        {"point I",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, TGPPoint{10, 10}, PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileDestPointI(g, native, TGPPoint{10, 10}, flat, e, nullptr);
         }},
        {"rectangle",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, TGPRectF{10, 5, 100, 90}, PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileDestRect(g, native, TGPRectF{10, 5, 100, 90}, flat, e, nullptr);
         }},
        {"shared rectangle",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, dest, PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileDestRect(g, native, TGPRectF{10, 5, 100, 90}, flat, e, nullptr);
         }},
        {"rectangle I",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, TGPRect{10, 5, 100, 90}, PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileDestRectI(g, native, TGPRect{10, 5, 100, 90}, flat, e, nullptr);
         }},
        {"points",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, corners, 3, PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileDestPoints(g, native, corners, 3, flat, e, nullptr);
         }},
        {"points I",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, cornersI, 3, PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileDestPointsI(g, native, cornersI, 3, flat, e, nullptr);
         }},
        {"source at point",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, TGPPointF{5, 5}, src, UnitPixel, PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileSrcRectDestPoint(g, native, TGPPointF{5, 5}, src, UnitPixel, flat, e,
                                                          nullptr);
         }},
        {"shared source at point",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, TGPPointF{5, 5}, srcShared, UnitPixel, PlayThroughObject,
                                        e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileSrcRectDestPoint(g, native, TGPPointF{5, 5}, src, UnitPixel, flat, e,
                                                          nullptr);
         }},
        {"source at point I",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, TGPPoint{5, 5}, srcI, UnitPixel, PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileSrcRectDestPointI(g, native, TGPPoint{5, 5}, srcI, UnitPixel, flat,
                                                           e, nullptr);
         }},
        {"source in rectangle",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, TGPRectF{10, 5, 100, 90}, src, UnitPixel,
                                        PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileSrcRectDestRect(g, native, TGPRectF{10, 5, 100, 90}, src, UnitPixel,
                                                         flat, e, nullptr);
         }},
        {"shared source in shared rectangle",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, dest, srcShared, UnitPixel, PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileSrcRectDestRect(g, native, TGPRectF{10, 5, 100, 90}, src, UnitPixel,
                                                         flat, e, nullptr);
         }},
        {"source in rectangle I",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, TGPRect{10, 5, 100, 90}, srcI, UnitPixel,
                                        PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileSrcRectDestRectI(g, native, TGPRect{10, 5, 100, 90}, srcI, UnitPixel,
                                                          flat, e, nullptr);
         }},
        {"source onto points",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, corners, 3, src, UnitPixel, PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileSrcRectDestPoints(g, native, corners, 3, src, UnitPixel, flat, e,
                                                           nullptr);
         }},
        {"shared source onto points",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, corners, 3, srcShared, UnitPixel, PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileSrcRectDestPoints(g, native, corners, 3, src, UnitPixel, flat, e,
                                                           nullptr);
         }},
        {"source onto points I",
         [&](TGPGraphics &g, Enumerated *e) {
             return g.EnumerateMetafile(&metafile, cornersI, 3, srcI, UnitPixel, PlayThroughObject, e);
         },
         [&](GpGraphics *g, Enumerated *e) {
             return GdipEnumerateMetafileSrcRectDestPointsI(g, native, cornersI, 3, srcI, UnitPixel, flat, e,
                                                            nullptr);
         }},
    };
    for (const auto &form : forms) {
        SCOPED_TRACE(form.name);
        TGPBitmap byObject(120, 120, PixelFormat32bppARGB);
        TGPBitmap byFlat(120, 120, PixelFormat32bppARGB);
        TGPGraphics objectGraphics(&byObject);
        TGPGraphics flatGraphics(&byFlat);
        objectGraphics.Clear(White);
        flatGraphics.Clear(White);
        Enumerated viaObject{&metafile, {}, {}};
        Enumerated viaFlat{&metafile, {}, {}};
        EXPECT_EQ(form.object(objectGraphics, &viaObject), Ok);
        EXPECT_EQ(form.flat(NativeOf(&flatGraphics), &viaFlat), Ok);
        EXPECT_EQ(viaObject.Records, viaFlat.Records);
        EXPECT_EQ(viaObject.Played, viaFlat.Played);
        ASSERT_EQ(viaObject.Records.size(), 6u); // header, three records, the rectangle, end
        EXPECT_EQ(viaObject.Records[4], std::make_pair(int32_t(mfbytes::emf::RECTANGLE), UINT(16)));
        EXPECT_EQ(DifferentPixels(byObject, byFlat), 0);
        EXPECT_EQ(objectGraphics.GetLastStatus(), Ok);
        EXPECT_EQ(metafile.GetLastStatus(), Ok);
    }
    // The rectangle placement by its pixels: the picture's (20, 20)-(80, 60) lands at
    // (30, 23)-(90, 59).
    TGPBitmap target(120, 120, PixelFormat32bppARGB);
    TGPGraphics graphics(&target);
    graphics.Clear(White);
    Enumerated e{&metafile, {}, {}};
    EXPECT_EQ(graphics.EnumerateMetafile(&metafile, dest, PlayThroughObject, &e), Ok);
    EXPECT_TRUE(SameColor(PixelAt(target, 60, 40), Red));
    EXPECT_TRUE(SameColor(PixelAt(target, 25, 40), White));
    EXPECT_TRUE(SameColor(PixelAt(target, 60, 65), White));

    // Failures are kept: a record played outside an enumeration, an enumeration without a callback.
    EXPECT_EQ(metafile.PlayRecord(EmfPlusRecordType(mfbytes::emf::RECTANGLE), 0, 0, nullptr), WrongState);
    EXPECT_EQ(metafile.GetLastStatus(), WrongState);
    EXPECT_EQ(graphics.EnumerateMetafile(&metafile, TGPPointF{0, 0}, nullptr), InvalidParameter);
    EXPECT_EQ(graphics.GetLastStatus(), InvalidParameter);
}

TEST(MyGDIPOBJGraphics, CachedBitmapDrawsAsTheFlatLayer)
{
    TGPBitmap source(8, 6, PixelFormat32bppARGB);
    for (INT y = 0; y < 6; ++y)
        for (INT x = 0; x < 8; ++x)
            source.SetPixel(x, y, x < 4 ? Red : Black);
    TGPBitmap byObject(40, 40, PixelFormat32bppARGB);
    TGPBitmap byFlat(40, 40, PixelFormat32bppARGB);
    TGPGraphics objectGraphics(&byObject);
    TGPGraphics flatGraphics(&byFlat);
    objectGraphics.Clear(White);
    flatGraphics.Clear(White);

    TGPCachedBitmap cached(&source, &objectGraphics);
    ASSERT_EQ(cached.GetLastStatus(), Ok);
    GpCachedBitmap *flatCached = nullptr;
    ASSERT_EQ(GdipCreateCachedBitmap(NativeOf(&source), NativeOf(&flatGraphics), &flatCached), Ok);
    // Drawn twice, the second time through a moved world.
    EXPECT_EQ(objectGraphics.DrawCachedBitmap(&cached, 5, 7), Ok);
    EXPECT_EQ(GdipDrawCachedBitmap(NativeOf(&flatGraphics), flatCached, 5, 7), Ok);
    objectGraphics.TranslateTransform(20, 20);
    flatGraphics.TranslateTransform(20, 20);
    EXPECT_EQ(objectGraphics.DrawCachedBitmap(&cached, 5, 7), Ok);
    EXPECT_EQ(GdipDrawCachedBitmap(NativeOf(&flatGraphics), flatCached, 5, 7), Ok);
    GdipDeleteCachedBitmap(flatCached);

    EXPECT_EQ(DifferentPixels(byObject, byFlat), 0);
    struct Probe
    {
        INT x, y;
        ARGB color;
    };
    const Probe probes[] = {{5, 7, Red},    {8, 12, Red},   {9, 7, Black}, {12, 12, Black}, {4, 7, White},
                            {13, 7, White}, {5, 13, White}, {25, 27, Red}, {32, 32, Black}, {33, 27, White}};
    for (const Probe &p : probes)
        EXPECT_TRUE(SameColor(PixelAt(byObject, p.x, p.y), p.color)) << p.x << "," << p.y;
    EXPECT_EQ(objectGraphics.GetLastStatus(), Ok);

    // Without a bitmap nothing is cached, and drawing it is refused and kept.
    TGPCachedBitmap none(nullptr, &objectGraphics);
    EXPECT_EQ(none.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(objectGraphics.DrawCachedBitmap(&none, 0, 0), InvalidParameter);
    EXPECT_EQ(objectGraphics.GetLastStatus(), InvalidParameter);
}

TEST(MyGDIPOBJGraphics, FillRectangleTakesPlatformEdges)
{
    TGPBitmap bitmap(64, 64, PixelFormat32bppARGB);
    TGPGraphics graphics(&bitmap);
    graphics.Clear(White);
    TGPSolidBrush brush(Red);
    EXPECT_EQ(graphics.FillRectangle(&brush, TRect{10, 20, 30, 60}), Ok);

    struct Probe
    {
        INT x, y;
        ARGB color;
    };
    // Integer rectangle at (10, 20) of size 20 × 40.
    const Probe probes[] = {{10, 20, Red},   {29, 59, Red},   {20, 40, Red},  {9, 20, White},
                            {10, 19, White}, {30, 40, White}, {20, 60, White}};
    for (const Probe &p : probes)
        EXPECT_TRUE(SameColor(PixelAt(bitmap, p.x, p.y), p.color)) << p.x << "," << p.y;
    EXPECT_EQ(graphics.GetLastStatus(), Ok);
}

TEST(MyGDIPOBJGraphics, PlatformPointArrays)
{
    TGPBitmap bitmap(32, 32, PixelFormat32bppARGB);
    TGPGraphics graphics(&bitmap);
    graphics.Clear(White);
    TGPSolidBrush brush(Red);
    const std::vector<TPoint> triangle = {{0, 0}, {31, 0}, {0, 31}};
    EXPECT_EQ(graphics.FillPolygonI(&brush, triangle), Ok);
    EXPECT_TRUE(SameColor(PixelAt(bitmap, 4, 4), Red));
    EXPECT_TRUE(SameColor(PixelAt(bitmap, 28, 28), White));

    TGPPen pen(Black, 1.0f);
    EXPECT_EQ(graphics.DrawLine(&pen, TPoint{0, 30}, TPoint{31, 30}), Ok);
    EXPECT_TRUE(PaintedNear(bitmap, 28, 30, Black));
}

TEST(MyGDIPOBJGraphics, VisibleClipBoundsAsPlatformRectangle)
{
    TGPBitmap bitmap(32, 32, PixelFormat32bppARGB);
    TGPGraphics graphics(&bitmap);
    EXPECT_EQ(graphics.SetClip(TGPRect{5, 5, 10, 10}), Ok);
    TRect bounds{0, 0, 0, 0};
    EXPECT_EQ(graphics.GetVisibleClipBounds(bounds), Ok);
    EXPECT_EQ(bounds.Left, 5);
    EXPECT_EQ(bounds.Top, 5);
    EXPECT_EQ(bounds.Right, 15);
    EXPECT_EQ(bounds.Bottom, 15);

    IRectF shared;
    EXPECT_EQ(graphics.GetClipBounds(shared), Ok);
    ASSERT_TRUE(shared);
    EXPECT_NEAR(shared->GetRight(), 15, 0.01f);
}

TEST(MyGDIPOBJGraphics, DrawImageOntoFivePointsIsRefused)
{
    TGPBitmap target(16, 16, PixelFormat32bppARGB);
    TGPGraphics graphics(&target);
    graphics.Clear(White);
    TGPBitmap source(4, 4, PixelFormat32bppARGB);
    {
        TGPGraphics sourceGraphics(&source);
        sourceGraphics.Clear(Red);
    }
    const TGPPointF five[] = {{0, 0}, {16, 0}, {0, 16}, {16, 16}, {8, 8}};
    EXPECT_EQ(graphics.DrawImage(&source, five, 5), InvalidParameter);
    EXPECT_EQ(graphics.DrawImage(&source, five, 5, 0.0f, 0.0f, 4.0f, 4.0f, UnitPixel), InvalidParameter);
    EXPECT_TRUE(SameColor(PixelAt(target, 8, 8), White));
    EXPECT_EQ(graphics.GetLastStatus(), InvalidParameter);

    // Three points are a parallelogram: the whole target here.
    EXPECT_EQ(graphics.DrawImage(&source, five, 3), Ok);
    EXPECT_TRUE(SameColor(PixelAt(target, 8, 8), Red));
}

TEST(MyGDIPOBJGraphics, GraphicsWithoutHandle)
{
    TGPGraphics graphics(static_cast<TGPImage *>(nullptr));
    EXPECT_EQ(graphics.GetLastStatus(), Ok);
    EXPECT_TRUE(graphics.IsVisible(TGPRectF{0, 0, 1, 1}));
    EXPECT_TRUE(graphics.IsVisible(0, 0, 1, 1));
    EXPECT_FALSE(graphics.IsVisible(GpPt(0, 0)));
    EXPECT_NE(graphics.GetLastStatus(), Ok);
    EXPECT_EQ(graphics.GetSmoothingMode(), SmoothingModeInvalid);
}

TEST(MyGDIPOBJGraphics, RoundRectangleStrokesRestartTheirDashes)
{
    TGPBitmap bitmap(70, 50, PixelFormat32bppARGB);
    TGPGraphics graphics(&bitmap);
    graphics.Clear(White);
    TGPPen pen(Black, 1.0f);
    // One short dash, then a gap longer than the whole outline.
    const REAL pattern[] = {3.0f, 1000.0f};
    pen.SetDashPattern(pattern, 2);
    EXPECT_EQ(graphics.DrawRoundRect(&pen, TGPRectF{2, 2, 60, 40}, 5.0f, 5.0f), Ok);

    struct Probe
    {
        const char *where;
        INT x, y;
        bool painted;
    };
    const Probe probes[] = {
        {"start of the bottom half", 31, 42, true},
        {"bottom half further on", 18, 42, false},
        {"start of the left edge", 2, 35, true},
        {"left edge further on", 2, 22, false},
        {"start of the top edge", 9, 2, true},
        {"top edge further on", 32, 2, false},
        {"start of the right edge", 62, 9, true},
        {"right edge further on", 62, 22, false},
        {"start of the other bottom half", 55, 42, true},
        {"other bottom half further on", 44, 42, false},
    };
    for (const Probe &p : probes)
        EXPECT_EQ(PaintedNear(bitmap, p.x, p.y, Black), p.painted) << p.where;
}

// Each thread has its own bitmap, graphics, brush and path; the layer shares nothing
// between them.
TEST(MyGDIPOBJGraphics, DifferentObjectsDrawOnDifferentThreadsAtOnce)
{
    const ARGB colors[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080};
    std::vector<int> wrong(std::size(colors), 0);
    std::vector<std::thread> threads;
    for (size_t t = 0; t < std::size(colors); ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 40; ++round) {
                TGPBitmap bitmap(32, 32, PixelFormat32bppARGB);
                TGPGraphics graphics(&bitmap);
                graphics.SetSmoothingMode(SmoothingModeAntiAlias);
                graphics.Clear(White);
                TGPSolidBrush brush(colors[t]);
                TGPGraphicsPath path;
                path.AddRoundRect(TGPRectF{4, 4, 24, 24}, 4.0f, 4.0f);
                graphics.FillPath(&brush, &path);
                TGPPen pen(Black, 2.0f);
                graphics.DrawLine(&pen, 0, 31, 31, 31);
                if (!SameColor(PixelAt(bitmap, 16, 16), colors[t]) ||
                    !SameColor(PixelAt(bitmap, 1, 1), White))
                    ++wrong[t];
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    for (size_t t = 0; t < wrong.size(); ++t)
        EXPECT_EQ(wrong[t], 0) << "thread " << t;
}
