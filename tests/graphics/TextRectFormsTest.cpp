// The text operations that take their rectangle or font in another form draw what their sibling
// draws at the same place: shared rectangles, integer rectangles, platform fonts and colours.

#include "FontTestEnvironment.h"
#include "GdiPStuff.h"

#include <QFont>

#include <functional>

namespace {

using namespace texttest;

const auto *const environment = ::testing::AddGlobalTestEnvironment(new FontTestEnvironment);

constexpr INT Size = 200;

// What one paint call leaves behind: the box it returned and the sampled pixels, row by row, so
// that two results can be compared index by index.
struct TDrawn
{
    TGPRectF Box{0, 0, 0, 0};
    std::vector<ARGB> Pixels;
};

// Draws on a white pixel surface and reads every fourth pixel each way.
TDrawn Draw(const std::function<TGPRectF(TMyGraphics &)> &Paint)
{
    TGPBitmap bitmap(Size, Size, PixelFormat32bppARGB);
    TDrawn drawn;
    {
        // The inner scope ends the graphics object before the bitmap is read, so the drawing is
        // complete by then.
        TMyGraphics g(&bitmap);
        g.Clear(0xFFFFFFFF);
        drawn.Box = Paint(g);
    }
    // 200 / 4 gives 50 samples each way, 2500 in all; the point (x, y) lands at index (y / 4) * 50
    // + x / 4.
    for (INT y = 0; y < Size; y += 4)
        for (INT x = 0; x < Size; x += 4) {
            ARGB c = 0;
            bitmap.GetPixel(x, y, c);
            drawn.Pixels.push_back(c);
        }
    return drawn;
}

// One pair to compare: Form uses the overload under test, Sibling reaches the same picture through
// the plain rectangle and font. Name labels a failure in the trace.
struct TForm
{
    const char *Name;
    std::function<TGPRectF(TMyGraphics &)> Form;
    std::function<TGPRectF(TMyGraphics &)> Sibling;
};

TEST(TextRectForms, EachFormDrawsWhatItsSiblingDrawsAtTheSamePlace)
{
    const TGPRectF r{20, 30, 160, 120};
    // The same area in three notations. The float forms hold position and size, the integer one
    // holds edges: 20 + 160 = 180 and 30 + 120 = 150. Change one and the others must follow, or
    // the pairs no longer cover the same place.
    const IRectF shared = std::make_shared<TRectF>(20.0f, 30.0f, 160.0f, 120.0f);
    const TRect whole{20, 30, 180, 150};
    const TGPFontFamily family(QStringLiteral("DejaVu Sans"));
    QFont platform(QStringLiteral("DejaVu Sans"));
    platform.setPointSize(14);
    platform.setBold(true);
    const QString text = QStringLiteral("Zovan Karte");
    const ARGB red = 0xFFFF0000;
    // Red as a platform colour ($BBGGRR).
    const TColor platformRed = 0x000000FF;
    TGPStringFormat format(0);
    format.SetAlignment(StringAlignmentFar);
    format.SetLineAlignment(StringAlignmentCenter);
    // Builds the library font from the platform font with the factor of the graphics it will draw
    // on, then hands it to the callback. The font lives until the callback returns, so the pointer
    // must not be kept. Inside this lambda the parameter Draw hides the function of that name.
    const auto plain = [&](TMyGraphics &g, const auto &Draw) {
        const TGPFont font(platform, g.Faktor());
        return Draw(g, &font);
    };

    // The lambdas capture the locals above by reference, which holds because the table is used up
    // within this test. Alignments, styles and angles vary from row to row, so that an overload
    // which dropped or swapped an argument would show up as a different picture.
    const TForm forms[] = {
        {"family, millimetres, shared rectangle",
         [&](TMyGraphics &g) {
             return g.DrawString(text, &family, 40.0f, FontStyleItalic, red, shared, StringAlignmentCenter,
                                 StringAlignmentFar);
         },
         [&](TMyGraphics &g) {
             return g.DrawString(text, &family, 40.0f, FontStyleItalic, red, r, StringAlignmentCenter,
                                 StringAlignmentFar);
         }},
        {"family, points, shared rectangle",
         [&](TMyGraphics &g) {
             // The integer 12 selects the overload that takes points; the float 40.0f above
             // selects the one in millimetres. Writing 12.0f here would test the other overload
             // instead.
             return g.DrawString(text, &family, 12, FontStyleBold, red, shared, StringAlignmentFar,
                                 StringAlignmentCenter);
         },
         [&](TMyGraphics &g) {
             return g.DrawString(text, &family, 12, FontStyleBold, red, r, StringAlignmentFar, StringAlignmentCenter);
         }},
        {"family, points, background, shared rectangle",
         [&](TMyGraphics &g) {
             // The colour after the text colour is the green background. Its red part is 0, so it
             // does not count as text in the check for red below.
             return g.DrawString(text, &family, 12, FontStyleRegular, red, 0xFF00FF00, shared, StringAlignmentNear,
                                 StringAlignmentNear);
         },
         [&](TMyGraphics &g) {
             return g.DrawString(text, &family, 12, FontStyleRegular, red, 0xFF00FF00, r, StringAlignmentNear,
                                 StringAlignmentNear);
         }},
        {"boxed text with a size, shared rectangle",
         [&](TMyGraphics &g) { return g.DrawText(text, shared, red, 18); },
         [&](TMyGraphics &g) { return g.DrawText(text, r, red, 18); }},
        {"boxed text with a size, integer rectangle",
         [&](TMyGraphics &g) { return g.DrawText(text, whole, red, 18); },
         [&](TMyGraphics &g) { return g.DrawText(text, r, red, 18); }},
        {"turned, platform font, integer rectangle, format",
         [&](TMyGraphics &g) { return g.DrawRotateText(platform, platformRed, text, whole, &format, 30); },
         [&](TMyGraphics &g) {
             return plain(g, [&](TMyGraphics &h, const TGPFont *f) {
                 // The sibling gets red as ARGB while the form got it as a platform colour, so
                 // this pair also covers the conversion: if red and blue were swapped, the form
                 // would draw blue.
                 return h.DrawRotateText(f, red, text, r, &format, 30);
             });
         }},
        {"turned, platform font, integer rectangle, alignments",
         [&](TMyGraphics &g) {
             return g.DrawRotateText(platform, platformRed, text, whole, StringAlignmentCenter, StringAlignmentFar,
                                     -45);
         },
         [&](TMyGraphics &g) {
             return plain(g, [&](TMyGraphics &h, const TGPFont *f) {
                 return h.DrawRotateText(f, red, text, r, StringAlignmentCenter, StringAlignmentFar, -45);
             });
         }},
        {"turned, platform font, rectangle, format",
         [&](TMyGraphics &g) { return g.DrawRotateText(platform, red, text, r, &format, 90); },
         [&](TMyGraphics &g) {
             return plain(g, [&](TMyGraphics &h, const TGPFont *f) {
                 return h.DrawRotateText(f, red, text, r, &format, 90);
             });
         }},
        {"turned, platform font, rectangle, alignments",
         [&](TMyGraphics &g) {
             return g.DrawRotateText(platform, red, text, r, StringAlignmentNear, StringAlignmentCenter, 10);
         },
         [&](TMyGraphics &g) {
             return plain(g, [&](TMyGraphics &h, const TGPFont *f) {
                 return h.DrawRotateText(f, red, text, r, StringAlignmentNear, StringAlignmentCenter, 10);
             });
         }},
        {"turned, platform font, shared rectangle, format",
         [&](TMyGraphics &g) { return g.DrawRotateText(platform, red, text, shared, &format, 0); },
         [&](TMyGraphics &g) {
             return plain(g, [&](TMyGraphics &h, const TGPFont *f) {
                 // An angle of 0 checks that the turning overload also agrees with its sibling
                 // when nothing is turned.
                 return h.DrawRotateText(f, red, text, r, &format, 0);
             });
         }},
        {"turned, platform font, shared rectangle, alignments",
         [&](TMyGraphics &g) {
             return g.DrawRotateText(platform, red, text, shared, StringAlignmentFar, StringAlignmentFar, 180);
         },
         [&](TMyGraphics &g) {
             return plain(g, [&](TMyGraphics &h, const TGPFont *f) {
                 return h.DrawRotateText(f, red, text, r, StringAlignmentFar, StringAlignmentFar, 180);
             });
         }},
    };
    for (const TForm &form : forms) {
        SCOPED_TRACE(form.Name);
        // Each side starts on its own white bitmap, so nothing of the first drawing can show in
        // the second.
        const TDrawn drawn = Draw(form.Form);
        const TDrawn sibling = Draw(form.Sibling);
        EXPECT_FLOAT_EQ(drawn.Box.X, sibling.Box.X);
        EXPECT_FLOAT_EQ(drawn.Box.Y, sibling.Box.Y);
        EXPECT_FLOAT_EQ(drawn.Box.Width, sibling.Box.Width);
        EXPECT_FLOAT_EQ(drawn.Box.Height, sibling.Box.Height);
        // Something red was drawn, and at each point what the sibling drew there.
        const auto reddish = [](ARGB c) { return ((c >> 16) & 0xFF) > 160 && ((c >> 8) & 0xFF) < 120; };
        // Guards against two blank pictures passing as equal. White fails the test because its
        // green is 255; pure red passes with red 255 and green 0. A half-covered edge pixel with
        // green near 128 is not counted either.
        EXPECT_GT(std::count_if(drawn.Pixels.begin(), drawn.Pixels.end(), reddish), 3);
        // Fatal on purpose: the loop below indexes both vectors with the size of the first.
        ASSERT_EQ(drawn.Pixels.size(), sibling.Pixels.size());
        // Mismatches are counted first, so a wrong picture gives one failure with a number instead
        // of up to 2500 messages.
        size_t differing = 0;
        for (size_t i = 0; i < drawn.Pixels.size(); ++i)
            differing += drawn.Pixels[i] != sibling.Pixels[i] ? 1 : 0;
        EXPECT_EQ(differing, 0u);
    }
}

} // namespace
