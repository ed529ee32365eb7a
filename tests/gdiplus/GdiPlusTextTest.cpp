// Measuring, drawing and outlining text through the flat interface. Expected widths,
// heights and outline boxes come from the font files through Qt's own font engine.

#include "GdiPlusFlat.h"
#include "GdiPlusGraphicsImpl.h"
#include "GdiTextPathCache.h"
#include "TextTestFonts.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainterPath>

#include <array>
#include <memory>
#include <thread>

namespace {

using namespace texttest;

// The initialiser registers the environment before main starts, so it is in place when the tests
// run. The framework owns the object and deletes it; the pointer exists only to make the
// registration happen.
const auto *const qtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// One deleter serves the different handle types: the overload is chosen by the pointer type, so a
// handle cannot reach the wrong delete function. A new handle type needs an overload here before
// it can be used with Ptr.
struct Deleter
{
    void operator()(GpFontFamily *p) const { GdipDeleteFontFamily(p); }
    void operator()(GpFont *p) const { GdipDeleteFont(p); }
    void operator()(GpStringFormat *p) const { GdipDeleteStringFormat(p); }
    void operator()(GpGraphics *p) const { GdipDeleteGraphics(p); }
    void operator()(GpPath *p) const { GdipDeletePath(p); }
    void operator()(GpRegion *p) const { GdipDeleteRegion(p); }
    void operator()(GpBrush *p) const { GdipDeleteBrush(p); }
};
template <class T> using Ptr = std::unique_ptr<T, Deleter>;

Ptr<GpFontFamily> family(const char *name)
{
    GpFontFamily *f = nullptr;
    // Held in a local so that the buffer behind c_str() lives until the call has returned.
    const std::u16string text = wide(name);
    EXPECT_EQ(GdipCreateFontFamilyFromName(text.c_str(), nullptr, &f), Ok);
    return Ptr<GpFontFamily>(f);
}

// The family object is deleted on return while the font lives on, so a font must not depend on the
// family handle it was made from.
Ptr<GpFont> font(const char *name, REAL size, Unit unit, INT style = FontStyleRegular)
{
    Ptr<GpFontFamily> f = family(name);
    GpFont *made = nullptr;
    EXPECT_EQ(GdipCreateFont(f.get(), size, style, unit, &made), Ok);
    return Ptr<GpFont>(made);
}

// The result is the caller's own object, so a test may change its flags or alignment without
// affecting other tests.
Ptr<GpStringFormat> typographic()
{
    GpStringFormat *f = nullptr;
    EXPECT_EQ(GdipStringFormatGetGenericTypographic(&f), Ok);
    return Ptr<GpStringFormat>(f);
}

// A format made this way pads the line ends and the bottom of the block, unlike the typographic
// one. Expected sizes therefore differ between the two even for the same font.
Ptr<GpStringFormat> plainFormat(INT flags = 0)
{
    GpStringFormat *f = nullptr;
    EXPECT_EQ(GdipCreateStringFormat(flags, 0, &f), Ok);
    return Ptr<GpStringFormat>(f);
}

// A small white bitmap with a graphics object on it, 96 dpi.
struct Canvas
{
    // Declared before the graphics object, so it is constructed first and destroyed last. Swapping
    // the two members would leave the graphics object drawing on an image that is already gone.
    QImage image;
    Ptr<GpGraphics> graphics;
    explicit Canvas(int w = 64, int h = 64) : image(w, h, QImage::Format_ARGB32)
    {
        // A new QImage has undefined pixels. The ink tests compare with white, so the background
        // must be set before anything is drawn.
        image.fill(Qt::white);
        graphics.reset(gdip::NewGraphicsOnImage(&image, 96.0f, 96.0f));
    }
};

// Passes the length explicitly, so the text needs no terminating zero. A layout of zero width and
// height acts as a point: nothing wraps and the box grows with the text. The fitted and lines
// pointers may stay null when a test does not need them.
GpRectF measure(GpGraphics *g, const QString &text, GpFont *f, const GpRectF &layout, GpStringFormat *format,
                INT *fitted = nullptr, INT *lines = nullptr)
{
    GpRectF box{};
    EXPECT_EQ(GdipMeasureString(g, reinterpret_cast<const WCHAR *>(text.utf16()), static_cast<INT>(text.size()), f,
                                &layout, format, &box, fitted, lines),
              Ok);
    return box;
}

TEST(GdiPlusText, MeasuredWidthIsTheSumOfDesignAdvances)
{
    Canvas canvas;
    const QString text = QStringLiteral("Zovan's Visitenkarten, 0815 Qüy");
    for (const FontFile *file : {&DejaVuSans, &LiberationSans}) {
        const QRawFont raw = designFont(*file);
        const TableMetrics t = tableMetrics(raw);
        // Summed in font units and scaled only in the expectations. One sum therefore serves all
        // sizes, and rounding to whole pixels per character would show up as a difference.
        const double advance = designAdvance(raw, text);
        for (REAL points : {6.0f, 8.5f, 12.0f, 36.0f, 71.3f}) {
            SCOPED_TRACE(testing::Message() << file->family << " " << points << " pt");
            // A point is 1/72 inch and the canvas has 96 dpi, so 12 points give an em of 16
            // pixels. The plain format then adds 16/3 = 5.33 to the width and 16/8 = 2 to the
            // height.
            const double em = points * 96.0 / 72.0;
            Ptr<GpFont> f = font(file->family, points, UnitPoint);
            Ptr<GpStringFormat> typo = typographic();
            Ptr<GpStringFormat> plain = plainFormat();
            // The size is zero, so the text is not wrapped, while the position 3, 5 must come back
            // unchanged as the corner of both boxes' near side.
            const GpRectF origin{3.0f, 5.0f, 0.0f, 0.0f};
            const GpRectF a = measure(canvas.graphics.get(), text, f.get(), origin, typo.get());
            const GpRectF b = measure(canvas.graphics.get(), text, f.get(), origin, plain.get());
            EXPECT_NEAR(a.Width, advance * em / t.unitsPerEm, 0.01);
            EXPECT_NEAR(a.Height, t.lineSpacing * em / t.unitsPerEm, 0.01);
            EXPECT_NEAR(a.X, 3.0, 1e-4);
            EXPECT_NEAR(a.Y, 5.0, 1e-4);
            // The default format pads each end of a line by a sixth of an em, and the
            // block by an eighth below.
            EXPECT_NEAR(b.Width, advance * em / t.unitsPerEm + em / 3.0, 0.01);
            EXPECT_NEAR(b.Height, a.Height + em / 8.0, 1e-3);
        }
    }
}

// GDI+ measures a block as its lines' spacing and an eighth of the em: a 100-pixel font
// with Tahoma's spacing of 2472/2048 em measures 133.2, a 75-pixel one 100.
TEST(GdiPlusText, MeasuredHeightIsTheLineSpacingAndAnEighthOfTheEm)
{
    Canvas canvas(64, 64);
    const QRawFont raw = designFont(LiberationSans);
    const TableMetrics t = tableMetrics(raw);
    const double ratio = double(t.lineSpacing) / t.unitsPerEm;
    struct Case
    {
        const char *text;
        REAL em;
        bool typographic;
        bool vertical;
        double height; // across the lines
    };
    // The eighth of the em is added once per block and not per line: three lines of 40 pixels add
    // 5, not 15. For 100 pixels it is 12.5, for 75 pixels 9.375, and the typographic format adds
    // nothing.
    const Case cases[] = {
        {"Rand", 100, false, false, 100 * ratio + 12.5},
        {"Rand", 75, false, false, 75 * ratio + 9.375},
        {"Rand\nKarte\nFeld", 40, false, false, 3 * 40 * ratio + 5},
        {"Rand", 100, true, false, 100 * ratio},
        {"Rand\nKarte", 40, true, false, 2 * 40 * ratio},
        {"Rand", 40, false, true, 40 * ratio + 5},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.em << (c.typographic ? " typographic" : ""));
        Ptr<GpFont> f = font("Liberation Sans", c.em, UnitPixel);
        Ptr<GpStringFormat> format = c.typographic ? typographic() : plainFormat();
        // Setting flags replaces the whole set. Nothing is lost here, because the vertical case
        // starts from a plain format without flags.
        if (c.vertical)
            GdipSetStringFormatFlags(format.get(), StringFormatFlagsDirectionVertical);
        const GpRectF box = measure(canvas.graphics.get(), QString::fromUtf8(c.text), f.get(), GpRectF{}, format.get());
        // Vertical text stacks its lines along x, so the line spacing appears in the width of the
        // box.
        EXPECT_NEAR(c.vertical ? box.Width : box.Height, c.height, 1e-3);
    }
}

TEST(GdiPlusText, WrapsAtBlanksAndReportsFittedCharactersAndLines)
{
    Canvas canvas;
    const QRawFont raw = designFont(DejaVuSans);
    const TableMetrics t = tableMetrics(raw);
    const double em = 20.0;
    const double scale = em / t.unitsPerEm;
    Ptr<GpFont> f = font("DejaVu Sans", 20.0f, UnitPixel);
    Ptr<GpStringFormat> typo = typographic();
    const QString text = QStringLiteral("Hallo Welt Hallo");
    // The blank behind "Welt" is left out: at the end of a wrapped line it does not count towards
    // the width.
    const double twoWords = designAdvance(raw, QStringLiteral("Hallo Welt")) * scale;
    const double lineHeight = t.lineSpacing * scale;

    struct Case
    {
        double width, height;
        INT lines, fitted;
        double boxWidth, boxHeight;
    };
    // The text has 16 characters, and the first line takes 11 of them: two words of 5 and 4
    // letters and both blanks. The trailing blank counts as fitted although it adds no width. In
    // the last case the height of one and a half lines leaves room for one line, since the
    // typographic format includes the line limit.
    const Case cases[] = {
        {0, 0, 1, 16, designAdvance(raw, text) * scale, lineHeight},             // a point: no wrapping
        {twoWords + 1.0, 0, 2, 16, twoWords, 2 * lineHeight},                    // wraps before the last word
        {twoWords + 1.0, lineHeight * 1.5, 1, 11, twoWords, lineHeight},         // line limit: one whole line
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        INT fitted = -1, lines = -1;
        const GpRectF box = measure(canvas.graphics.get(), text, f.get(),
                                    GpRectF{0, 0, REAL(c.width), REAL(c.height)}, typo.get(), &fitted, &lines);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(fitted, c.fitted);
        if (c.boxWidth >= 0) {
            EXPECT_NEAR(box.Width, c.boxWidth, 0.01);
        }
        EXPECT_NEAR(box.Height, c.boxHeight, 0.01);
    }
    // A word longer than the line is broken inside; no line passes the width.
    const double narrow = designAdvance(raw, QStringLiteral("Hal")) * scale + 0.5;
    INT lines = 0;
    const GpRectF box =
        measure(canvas.graphics.get(), text, f.get(), GpRectF{0, 0, REAL(narrow), 0}, typo.get(), nullptr, &lines);
    // A lower bound only, because the exact number depends on where the words break. The height is
    // then checked against the count that was actually reported.
    EXPECT_GE(lines, 5);
    EXPECT_LE(box.Width, narrow + 1e-3);
    EXPECT_NEAR(box.Height, lines * lineHeight, 0.01);
}

TEST(GdiPlusText, AlignmentPlacesTheBox)
{
    Canvas canvas;
    const QRawFont raw = designFont(LiberationSans);
    const TableMetrics t = tableMetrics(raw);
    const double scale = 10.0 / t.unitsPerEm;
    const QString text = QStringLiteral("Karte");
    const double w = designAdvance(raw, text) * scale;
    const double h = t.lineSpacing * scale;
    Ptr<GpFont> f = font("Liberation Sans", 10.0f, UnitPixel);
    struct Case
    {
        StringAlignment align, lineAlign;
        GpRectF layout;
        double x, y;
    };
    // In the layout (10, 20, 100, 50) the far edges lie at 110 and 70, and a text 24 wide would be
    // centred at 10 + 76 / 2 = 48. A layout without size is an anchor: Center puts the middle of
    // the box there and Far its right or bottom edge, so the box can begin left of or above the
    // point.
    const Case cases[] = {
        {StringAlignmentNear, StringAlignmentNear, {10, 20, 100, 50}, 10, 20},
        {StringAlignmentCenter, StringAlignmentCenter, {10, 20, 100, 50}, 10 + (100 - w) / 2, 20 + (50 - h) / 2},
        {StringAlignmentFar, StringAlignmentFar, {10, 20, 100, 50}, 110 - w, 70 - h},
        {StringAlignmentCenter, StringAlignmentCenter, {40, 30, 0, 0}, 40 - w / 2, 30 - h / 2},
        {StringAlignmentFar, StringAlignmentNear, {40, 30, 0, 0}, 40 - w, 30},
    };
    for (const Case &c : cases) {
        // Made anew for each case, since the two setters below change the object.
        Ptr<GpStringFormat> format = typographic();
        GdipSetStringFormatAlign(format.get(), c.align);
        GdipSetStringFormatLineAlign(format.get(), c.lineAlign);
        const GpRectF box = measure(canvas.graphics.get(), text, f.get(), c.layout, format.get());
        EXPECT_NEAR(box.X, c.x, 0.01) << c.align << "/" << c.lineAlign;
        EXPECT_NEAR(box.Y, c.y, 0.01) << c.align << "/" << c.lineAlign;
        EXPECT_NEAR(box.Width, w, 0.01);
    }
}

TEST(GdiPlusText, CharacterRangesMeasureCellsAndTrailingBlanksOnRequest)
{
    Canvas canvas;
    const QRawFont raw = designFont(DejaVuSans);
    const TableMetrics t = tableMetrics(raw);
    const double em = 24.0;
    const double scale = em / t.unitsPerEm;
    // The plain format moves the text in from the edge by a sixth of the em, 4 pixels here, so
    // that is where character 0 begins.
    const double pad = em / 6.0;
    Ptr<GpFont> f = font("DejaVu Sans", 24.0f, UnitPixel);
    struct Case
    {
        const char *text;
        INT flags;
        CharacterRange range;
        double x, width; // width < 0: empty region
    };
    const double hallo = designAdvance(raw, QStringLiteral("Hallo ")) * scale;
    const double blank = designAdvance(raw, QStringLiteral(" ")) * scale;
    // The range {6, 4} is a start and a length, and selects "Welt" behind the six characters of
    // "Hallo ". Three blanks alone measure nothing unless the flag for trailing spaces is set;
    // then the region is three blanks wide and begins at the padding.
    const Case cases[] = {
        {"Hallo Welt", 0, {6, 4}, pad + hallo, designAdvance(raw, QStringLiteral("Welt")) * scale},
        {"Hallo Welt", 0, {0, 10}, pad, designAdvance(raw, QStringLiteral("Hallo Welt")) * scale},
        {"   ", 0, {0, 3}, 0, -1},
        {"   ", StringFormatFlagsMeasureTrailingSpaces, {0, 3}, pad, 3 * blank},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        Ptr<GpStringFormat> format = plainFormat(c.flags);
        ASSERT_EQ(GdipSetStringFormatMeasurableCharacterRanges(format.get(), 1, &c.range), Ok);
        GpRegion *region = nullptr;
        // The caller creates the region and the measuring call fills it. As a new region is
        // infinite, an empty result must come from that call.
        ASSERT_EQ(GdipCreateRegion(&region), Ok);
        Ptr<GpRegion> owned(region);
        const QString text = QString::fromUtf8(c.text);
        // Large enough that nothing wraps, and placed at 0 so that the expected x values need no
        // offset.
        const GpRectF layout{0, 0, 1e6f, 1e6f};
        ASSERT_EQ(GdipMeasureCharacterRanges(canvas.graphics.get(), reinterpret_cast<const WCHAR *>(text.utf16()),
                                             static_cast<INT>(text.size()), f.get(), &layout, format.get(), 1, &region),
                  Ok);
        BOOL empty = 0;
        ASSERT_EQ(GdipIsEmptyRegion(region, canvas.graphics.get(), &empty), Ok);
        if (c.width < 0) {
            EXPECT_TRUE(empty);
            continue;
        }
        ASSERT_FALSE(empty);
        GpRectF bounds{};
        ASSERT_EQ(GdipGetRegionBounds(region, canvas.graphics.get(), &bounds), Ok);
        EXPECT_NEAR(bounds.X, c.x, 0.01);
        EXPECT_NEAR(bounds.Width, c.width, 0.01);
        // A character cell is one line spacing high; the extra eighth of an em belongs to the
        // measured block, not to its characters.
        EXPECT_NEAR(bounds.Height, t.lineSpacing * scale, 0.01);
    }
}

// Returns 0 for black up to 255 for white, so a lower value means more ink.
int grey(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y));
}

// Each case changes one option and compares the box and the number of fitted characters. The
// fitted count refers to the source text and not to what is displayed, which is why hidden
// ampersands and line breaks are part of it.
TEST(GdiPlusText, FormatOptionsShapeTheLayout)
{
    Canvas canvas;
    const QRawFont raw = designFont(DejaVuSans);
    const TableMetrics t = tableMetrics(raw);
    const double scale = 30.0 / t.unitsPerEm;
    const double h = t.lineSpacing * scale;
    auto adv = [&](const char *text) { return designAdvance(raw, QString::fromUtf8(text)) * scale; };
    Ptr<GpFont> f = font("DejaVu Sans", 30.0f, UnitPixel);
    struct Case
    {
        const char *name;
        const char *text;
        INT flags;
        INT hotkey;
        StringTrimming trimming;
        GpRectF layout;
        double x, y, width, height;
        INT fitted;
    };
    const double visit = adv("Visit");
    // "&Datei" fits 6 characters though only 5 take up width, and "A&&B" fits 4 but is as wide as
    // "A&B". The ellipsis adds to the box and not to the count, so both trimmed cases fit 5. The
    // line break counts as two characters: 5 + 2 + 4 = 11. Right to left, the near edge is the
    // right one, at 10 + 300 = 310. Vertical text hangs to the left of its anchor, at 50 - h.
    const Case cases[] = {
        {"hidden hot key", "&Datei", 0, HotkeyPrefixHide, StringTrimmingNone, {0, 0, 0, 0}, 0, 0, adv("Datei"), h, 6},
        {"shown hot key", "&Datei", 0, HotkeyPrefixShow, StringTrimmingNone, {0, 0, 0, 0}, 0, 0, adv("Datei"), h, 6},
        {"no hot key", "&Datei", 0, HotkeyPrefixNone, StringTrimmingNone, {0, 0, 0, 0}, 0, 0, adv("&Datei"), h, 6},
        {"doubled ampersand", "A&&B", 0, HotkeyPrefixHide, StringTrimmingNone, {0, 0, 0, 0}, 0, 0, adv("A&B"), h, 4},
        {"ellipsis", "Visitenkarte", StringFormatFlagsNoWrap, HotkeyPrefixNone, StringTrimmingEllipsisCharacter,
         {0, 0, REAL(visit + adv("\u2026") + 0.1), 0}, 0, 0, visit + adv("\u2026"), h, 5},
        {"cut at a character", "Visitenkarte", StringFormatFlagsNoWrap, HotkeyPrefixNone, StringTrimmingCharacter,
         {0, 0, REAL(visit + 0.1), 0}, 0, 0, visit, h, 5},
        {"vertical", "Karte", StringFormatFlagsDirectionVertical, HotkeyPrefixNone, StringTrimmingNone,
         {50, 10, 0, 0}, 50 - h, 10, h, adv("Karte"), 5},
        {"right to left", "Karte", StringFormatFlagsDirectionRightToLeft, HotkeyPrefixNone, StringTrimmingNone,
         {10, 10, 300, 100}, 310 - adv("Karte"), 10, adv("Karte"), h, 5},
        {"line break", "Karte\r\nRand", 0, HotkeyPrefixNone, StringTrimmingNone, {0, 0, 0, 0}, 0, 0, adv("Karte"),
         2 * h, 11},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Ptr<GpStringFormat> format = typographic();
        // Replaces the typographic flags, so the line limit and no fit black box are switched off
        // and only no clip is put back beside the flags of the case.
        GdipSetStringFormatFlags(format.get(), c.flags | StringFormatFlagsNoClip);
        GdipSetStringFormatHotkeyPrefix(format.get(), c.hotkey);
        GdipSetStringFormatTrimming(format.get(), c.trimming);
        INT fitted = -1;
        const GpRectF box =
            measure(canvas.graphics.get(), QString::fromUtf8(c.text), f.get(), c.layout, format.get(), &fitted);
        EXPECT_NEAR(box.X, c.x, 0.01);
        EXPECT_NEAR(box.Y, c.y, 0.01);
        EXPECT_NEAR(box.Width, c.width, 0.01);
        EXPECT_NEAR(box.Height, c.height, 0.01);
        EXPECT_EQ(fitted, c.fitted);
    }
}

// Stops are distances, not positions: with a first offset of 10 the stops 80 and 60 lie at 10 + 80
// = 90 and 90 + 60 = 150. The padding of the plain format comes on top, so the two numbers begin
// at 93.33 and 153.33.
TEST(GdiPlusText, TabStopsPlaceTheTextBehindATab)
{
    Canvas canvas;
    const QRawFont raw = designFont(LiberationSans);
    const double pad = 20.0 / 6.0;
    Ptr<GpFont> f = font("Liberation Sans", 20.0f, UnitPixel);
    const QString text = QStringLiteral("Tel.\t0815\t42");
    const REAL stops[] = {80, 60};
    Ptr<GpStringFormat> format = plainFormat();
    ASSERT_EQ(GdipSetStringFormatTabStops(format.get(), 10, 2, stops), Ok);
    // In the text the tabs are characters 4 and 9, so "0815" is the range from 5 with length 4 and
    // "42" the one from 10 with length 2.
    const CharacterRange ranges[] = {{5, 4}, {10, 2}};
    ASSERT_EQ(GdipSetStringFormatMeasurableCharacterRanges(format.get(), 2, ranges), Ok);
    // One region per range is needed, in the same order: regions[0] receives the cells of "0815"
    // and regions[1] those of "42".
    GpRegion *regions[2] = {};
    GdipCreateRegion(&regions[0]);
    GdipCreateRegion(&regions[1]);
    const GpRectF layout{0, 0, 1000, 100};
    ASSERT_EQ(GdipMeasureCharacterRanges(canvas.graphics.get(), reinterpret_cast<const WCHAR *>(text.utf16()),
                                         static_cast<INT>(text.size()), f.get(), &layout, format.get(), 2, regions),
              Ok);
    GpRectF first{}, second{};
    GdipGetRegionBounds(regions[0], canvas.graphics.get(), &first);
    GdipGetRegionBounds(regions[1], canvas.graphics.get(), &second);
    EXPECT_NEAR(first.X, pad + 90, 0.01);
    EXPECT_NEAR(second.X, pad + 150, 0.01);
    EXPECT_NEAR(first.Width, designAdvance(raw, QStringLiteral("0815")) * 20.0 / raw.unitsPerEm(), 0.01);
    GdipDeleteRegion(regions[0]);
    GdipDeleteRegion(regions[1]);
}

TEST(GdiPlusText, UnderlineLiesWhereThePostTableSaysAndFontsConvertToLogFonts)
{
    const QRawFont raw = designFont(DejaVuSans);
    const TableMetrics t = tableMetrics(raw);
    // The table is read directly, so the expected place of the stroke does not depend on the code
    // under test.
    const QByteArray post = raw.fontTable("post");
    // The post table gives the top of the underline stroke and its thickness.
    const int position = be16(post, 8, true);
    const int thickness = be16(post, 10, true);
    // The em is 40 pixels, so this turns font units into pixels; the baseline then lies one cell
    // ascent below the layout's top at 4.
    const double scale = 40.0 / t.unitsPerEm;
    const double baseline = 4 + t.winAscent * scale;
    // Font units count upwards and pixels downwards, hence the minus. With a top of -130 and a
    // thickness of 90 the centre would be at -175, which for 2048 units per em is 3.4 pixels below
    // the baseline.
    const int probeY = int(std::lround(baseline - (position - thickness / 2.0) * scale));
    for (INT style : {FontStyleRegular, FontStyleUnderline}) {
        Canvas canvas(80, 64);
        Ptr<GpFont> f = font("DejaVu Sans", 40.0f, UnitPixel, style);
        Ptr<GpStringFormat> typo = typographic();
        GpBrush *brush = nullptr;
        GdipCreateSolidFill(0xff000000, &brush);
        Ptr<GpBrush> black(brush);
        const GpRectF origin{4, 4, 0, 0};
        ASSERT_EQ(GdipDrawString(canvas.graphics.get(), u"oo", 2, f.get(), &origin, typo.get(), black.get()), Ok);

        LOGFONTW lf{};
        ASSERT_EQ(GdipGetLogFontW(f.get(), canvas.graphics.get(), &lf), Ok);
        // A negative height states the em size rather than the cell height, so the 40-pixel font
        // answers -40.
        EXPECT_EQ(lf.lfHeight, -40);
        EXPECT_EQ(lf.lfUnderline, style == FontStyleUnderline ? 1 : 0);
        EXPECT_EQ(QString::fromUtf16(lf.lfFaceName), QStringLiteral("DejaVu Sans"));
        // The graphics object is deleted before the pixels are read, so drawing on the image has
        // ended.
        canvas.graphics.reset();
        // Between the two letters, below the baseline: only the underline inks there.
        const int midX = int(4 + designAdvance(raw, QStringLiteral("o")) * scale);
        // The regular font serves as the counter-check: it shows that the dark pixel really comes
        // from the underline. The limits 80 and 200 leave room for blended edges.
        if (style == FontStyleUnderline)
            EXPECT_LT(grey(canvas.image, midX, probeY), 80);
        else
            EXPECT_GT(grey(canvas.image, midX, probeY), 200);
    }
}

TEST(GdiPlusText, FontSizesFollowThePageUnit)
{
    Canvas canvas;
    const QRawFont raw = designFont(LiberationSans);
    const TableMetrics t = tableMetrics(raw);
    const double ratio = double(t.lineSpacing) / t.unitsPerEm;
    struct Case
    {
        Unit pageUnit;
        REAL size;
        Unit fontUnit;
        double emInPage;
    };
    // Sizes are converted to the unit of the page: 10 points are 10 * 25.4 / 72 = 3.53
    // millimetres, 12 points are 16 pixels at 96 dpi, and 48 pixels are half an inch. A world-unit
    // size is taken as it stands, so 7 remains 7 on the millimetre page.
    const Case cases[] = {
        {UnitMillimeter, 10.0f, UnitPoint, 10.0 * 25.4 / 72.0},
        {UnitMillimeter, 3.5f, UnitMillimeter, 3.5},
        {UnitPixel, 12.0f, UnitPoint, 16.0},
        {UnitInch, 48.0f, UnitPixel, 0.5},
        {UnitMillimeter, 7.0f, UnitWorld, 7.0},
    };
    for (const Case &c : cases) {
        // The page unit stays on the shared graphics object, so each case must set its own before
        // measuring.
        ASSERT_EQ(GdipSetPageUnit(canvas.graphics.get(), c.pageUnit), Ok);
        Ptr<GpFont> f = font("Liberation Sans", c.size, c.fontUnit);
        REAL height = 0;
        ASSERT_EQ(GdipGetFontHeight(f.get(), canvas.graphics.get(), &height), Ok);
        EXPECT_NEAR(height, c.emInPage * ratio, 1e-4) << c.pageUnit << " " << c.fontUnit;
        Ptr<GpStringFormat> typo = typographic();
        // The box is also given in page units, which is why the tolerance is as small as 1e-4: on
        // the inch page the whole em is only 0.5.
        const GpRectF box = measure(canvas.graphics.get(), QStringLiteral("Rand"), f.get(), GpRectF{}, typo.get());
        EXPECT_NEAR(box.Width, designAdvance(raw, QStringLiteral("Rand")) * c.emInPage / t.unitsPerEm, 1e-4);
    }
}

TEST(GdiPlusText, CharactersTheFontLacksComeFromAnotherFontUnlessForbidden)
{
    Canvas canvas;
    const QRawFont liberation = designFont(LiberationSans);
    const QRawFont dejavu = designFont(DejaVuSans);
    const QString phone = QStringLiteral("\u260E");
    // Glyph index 0 means that the font has no glyph for the character. Should the font ever gain
    // one, the test stops here instead of failing later with a puzzling width.
    ASSERT_EQ(liberation.glyphIndexesForString(phone).value(0), 0u) << "Liberation Sans has no telephone sign";
    // The advance of glyph 0, the font's own sign for a missing character. It is the expected
    // width when no other font may step in.
    const double missing =
        liberation.advancesForGlyphIndexes(QList<quint32>{0}, QRawFont::UseDesignMetrics).value(0).x();
    Ptr<GpFont> f = font("Liberation Sans", 20.0f, UnitPixel);
    for (bool allowed : {true, false}) {
        Ptr<GpStringFormat> format = typographic();
        if (!allowed)
            GdipSetStringFormatFlags(format.get(), StringFormatFlagsNoFontFallback);
        const GpRectF box = measure(canvas.graphics.get(), phone, f.get(), GpRectF{}, format.get());
        // With fallback the sign must have the width it has in DejaVu Sans, scaled by that font's
        // own units per em; without it, the missing-character glyph of Liberation Sans is
        // measured.
        const double expected = allowed ? designAdvance(dejavu, phone) * 20.0 / dejavu.unitsPerEm()
                                        : missing * 20.0 / liberation.unitsPerEm();
        EXPECT_NEAR(box.Width, expected, 0.01) << (allowed ? "with" : "without") << " fallback";
    }
}

// Asks for the count first to size the vector. An empty path skips the second call, since data()
// of an empty vector may be null.
std::vector<BYTE> pathTypes(GpPath *path)
{
    INT count = 0;
    GdipGetPointCount(path, &count);
    std::vector<BYTE> types(count);
    if (count > 0)
        GdipGetPathTypes(path, types.data(), count);
    return types;
}

TEST(GdiPlusText, AddPathStringOutlinesAtAnySizeWithOneMarkerPerCharacter)
{
    for (const FontFile *file : {&DejaVuSans, &LiberationSans}) {
        const QRawFont raw = designFont(*file);
        const TableMetrics t = tableMetrics(raw);
        // Straight-edged letters: the outline's box is the box of its points.
        const QString text = QStringLiteral("TEIL HELL");
        Ptr<GpFontFamily> fam = family(file->family);
        // The sizes lie far apart to show that outlines scale directly with the em: rounding to
        // whole pixels would be a gross error at 0.5.
        for (REAL em : {0.5f, 12.0f, 354.0f}) {
            SCOPED_TRACE(testing::Message() << file->family << " em " << em);
            GpPath *made = nullptr;
            ASSERT_EQ(GdipCreatePath(FillModeAlternate, &made), Ok);
            Ptr<GpPath> path(made);
            Ptr<GpStringFormat> typo = typographic();
            // A point without size, so nothing is wrapped or aligned, and the typographic format
            // adds no padding at the left.
            const GpRectF layout{7, 11, 0, 0};
            ASSERT_EQ(GdipAddPathString(path.get(), reinterpret_cast<const WCHAR *>(text.utf16()),
                                        static_cast<INT>(text.size()), fam.get(), FontStyleRegular, em, &layout,
                                        typo.get()),
                      Ok);
            const std::vector<BYTE> types = pathTypes(path.get());
            const auto markers = std::count_if(types.begin(), types.end(),
                                               [](BYTE b) { return (b & PathPointTypePathMarker) != 0; });
            EXPECT_EQ(markers, 8) << "one marker per character with an outline";
            ASSERT_FALSE(types.empty());
            // The last point closes the last character's section, so whatever is appended to the
            // path later begins a section of its own.
            EXPECT_TRUE(types.back() & PathPointTypePathMarker);

            // The expected box: each glyph's own outline at its pen position.
            const double scale = em / t.unitsPerEm;
            QRectF expected;
            double pen = 0;
            const QList<quint32> glyphs = raw.glyphIndexesForString(text);
            const QList<QPointF> advances = raw.advancesForGlyphIndexes(glyphs, QRawFont::UseDesignMetrics);
            for (int i = 0; i < glyphs.size(); ++i) {
                const QRectF box = raw.pathForGlyph(glyphs[i]).boundingRect();
                // The blank has an empty box and must not add its pen position to the result; it
                // only moves the pen.
                if (!box.isEmpty())
                    expected |= box.translated(pen, 0);
                pen += advances[i].x();
            }
            // Qt's glyph paths are y down with the baseline at 0; the first line's
            // baseline lies one cell ascent below the layout's top.
            expected = QRectF(layout.X + expected.x() * scale, layout.Y + (t.winAscent + expected.y()) * scale,
                              expected.width() * scale, expected.height() * scale);
            GpRectF bounds{};
            ASSERT_EQ(GdipGetPathWorldBounds(path.get(), &bounds, nullptr, nullptr), Ok);
            // Grows with the em and has a floor: 0.001 for the em of 0.5, 0.0012 for 12 and 0.0354
            // for 354.
            const double tolerance = std::max(1e-3, em * 1e-4);
            EXPECT_NEAR(bounds.X, expected.x(), tolerance);
            EXPECT_NEAR(bounds.Y, expected.y(), tolerance);
            EXPECT_NEAR(bounds.Width, expected.width(), tolerance);
            EXPECT_NEAR(bounds.Height, expected.height(), tolerance);
        }
    }
}

// The points and point types of a text outlined by AddPathString.
struct Outline
{
    std::vector<GpPointF> points;
    std::vector<BYTE> types;
    // Compares coordinates exactly and without a tolerance, since a kept outline has to be
    // identical to a fresh one. The form of std::equal with four iterators also returns false when
    // the numbers of points differ.
    bool operator==(const Outline &o) const
    {
        return types == o.types && std::equal(points.begin(), points.end(), o.points.begin(), o.points.end(),
                                              [](const GpPointF &a, const GpPointF &b) { return a.X == b.X && a.Y == b.Y; });
    }
};

// Builds a fresh path on each call, so a repeated text can be equal only if the same outline was
// produced or reused. The em is fixed at 20, the size the drawing step of the cache test uses as
// well.
Outline outline(GpFontFamily *fam, const QString &text, INT style, const GpRectF &layout, GpStringFormat *format)
{
    GpPath *made = nullptr;
    EXPECT_EQ(GdipCreatePath(FillModeAlternate, &made), Ok);
    Ptr<GpPath> path(made);
    EXPECT_EQ(GdipAddPathString(path.get(), reinterpret_cast<const WCHAR *>(text.utf16()),
                                static_cast<INT>(text.size()), fam, style, 20.0f, &layout, format),
              Ok);
    Outline o;
    o.types = pathTypes(path.get());
    INT count = 0;
    GdipGetPointCount(path.get(), &count);
    o.points.resize(static_cast<size_t>(count));
    if (count > 0)
        GdipGetPathPoints(path.get(), o.points.data(), count);
    return o;
}

TEST(GdiPlusText, ALivingTextPathCacheOutlinesEachTextOnceOnItsThreadAsWithout)
{
    Ptr<GpFontFamily> fam = family("DejaVu Sans");
    Ptr<GpStringFormat> plain = plainFormat();
    Ptr<GpStringFormat> vertical = plainFormat(StringFormatFlagsDirectionVertical);
    const QString text = QStringLiteral("Zovan Visitenkarten");
    const GpRectF rect{5, 5, 300, 60};
    // Taken before this test creates a cache, as the reference for the outlines that come out of
    // one.
    const Outline uncached = outline(fam.get(), text, FontStyleRegular, rect, plain.get());
    ASSERT_FALSE(uncached.points.empty());
    {
        TGdiTextPathCache cache;
        EXPECT_TRUE(outline(fam.get(), text, FontStyleRegular, rect, plain.get()) == uncached);
        // The first call stores the outline and this one finds it: size stays 1 and hits becomes
        // 1.
        EXPECT_TRUE(outline(fam.get(), text, FontStyleRegular, rect, plain.get()) == uncached);
        EXPECT_EQ(cache.Size(), 1u);
        EXPECT_EQ(cache.Hits(), 1u);
        // Anything the layout reads makes another text.
        struct Case
        {
            const char *Name;
            QString Text;
            INT Style;
            GpRectF Rect;
            GpStringFormat *Format;
        };
        // Each entry differs from the first text in one respect only, so an entry that wrongly
        // hits the cache points to the property missing from its key.
        const Case others[] = {
            {"text", QStringLiteral("Zovan Visitenkarte"), FontStyleRegular, rect, plain.get()},
            {"style", text, FontStyleBold, rect, plain.get()},
            {"rectangle", text, FontStyleRegular, GpRectF{5, 5, 80, 60}, plain.get()},
            {"format", text, FontStyleRegular, rect, vertical.get()},
        };
        // Grows by one with each entry, from 1 to 5. The repeated outline inside the loop must be
        // found in the cache, so it leaves the size as it is.
        size_t size = 1;
        for (const Case &c : others) {
            SCOPED_TRACE(c.Name);
            const Outline first = outline(fam.get(), c.Text, c.Style, c.Rect, c.Format);
            EXPECT_EQ(cache.Size(), ++size);
            EXPECT_FALSE(first == uncached);
            EXPECT_TRUE(outline(fam.get(), c.Text, c.Style, c.Rect, c.Format) == first);
            EXPECT_EQ(cache.Size(), size);
        }
        // Drawing takes the outlines kept for the same text, font and rectangle.
        Canvas canvas(64, 64);
        Ptr<GpFont> f = font("DejaVu Sans", 20.0f, UnitPixel);
        GpBrush *brush = nullptr;
        ASSERT_EQ(GdipCreateSolidFill(0xff000000, &brush), Ok);
        Ptr<GpBrush> black(brush);
        // Later checks count from here, so they do not depend on how many hits the loop above
        // produced.
        const size_t hits = cache.Hits();
        for (int i = 0; i < 2; ++i)
            ASSERT_EQ(GdipDrawString(canvas.graphics.get(), u"I", 1, f.get(), &rect, plain.get(), black.get()), Ok);
        // The first drawing of "I" adds an entry and the second finds it, hence exactly one more
        // hit.
        EXPECT_EQ(cache.Hits(), hits + 1);
        // The drawn "I" is one more text; another thread keeps nothing here.
        std::thread other([&] { outline(fam.get(), QStringLiteral("Anderswo"), FontStyleRegular, rect, plain.get()); });
        // The thread borrows the family and format of this test, so it must end before they go.
        // Its text does not appear in the size below because a cache serves only the thread it was
        // made on.
        other.join();
        EXPECT_EQ(cache.Size(), size + 1);
        {
            // While it lives, the inner cache takes the place of the outer one: it stores a text
            // the outer cache already knows, and the outer cache sees neither a lookup nor a hit.
            TGdiTextPathCache inner;
            outline(fam.get(), text, FontStyleRegular, rect, plain.get());
            EXPECT_EQ(inner.Size(), 1u);
        }
        // With the inner cache gone the outer one is active again and still has its entries. This
        // is the second hit since the count was taken, after the one from drawing.
        outline(fam.get(), text, FontStyleRegular, rect, plain.get());
        EXPECT_EQ(cache.Hits(), hits + 2);
    }
    // A new cache starts empty; nothing is carried over from the one that ended with the block
    // above.
    TGdiTextPathCache later;
    EXPECT_EQ(later.Size(), 0u);
}

TEST(GdiPlusText, DrawStringFillsTheGlyphsWhereTheFontPutsThem)
{
    const QRawFont raw = designFont(DejaVuSans);
    const TableMetrics t = tableMetrics(raw);
    const double em = 40.0;
    const double scale = em / t.unitsPerEm;
    // The box of the glyph outline in font units, with y down and the baseline at 0. Its top is
    // therefore negative, and adding the cell ascent gives the distance from the top of the cell.
    const QRectF stem = raw.pathForGlyph(raw.glyphIndexesForString(QStringLiteral("I")).at(0)).boundingRect();
    // Cell of "I" drawn at (10, 2): the stem in pixels.
    const double left = 10 + stem.left() * scale, right = 10 + stem.right() * scale;
    const double top = 2 + (t.winAscent + stem.top()) * scale, bottom = 2 + (t.winAscent + stem.bottom()) * scale;
    // The probe in the middle needs a column that is fully covered. A stem of three pixels or less
    // could leave only blended edge pixels there.
    ASSERT_GT(right - left, 3.0);

    Canvas canvas(64, 64);
    Ptr<GpFont> f = font("DejaVu Sans", 40.0f, UnitPixel);
    Ptr<GpStringFormat> typo = typographic();
    GpBrush *brush = nullptr;
    ASSERT_EQ(GdipCreateSolidFill(0xff000000, &brush), Ok);
    Ptr<GpBrush> black(brush);
    const GpRectF origin{10, 2, 0, 0};
    ASSERT_EQ(GdipDrawString(canvas.graphics.get(), u"I", 1, f.get(), &origin, typo.get(), black.get()), Ok);
    // Ends the use of the image by the graphics object before its pixels are examined.
    canvas.graphics.reset();

    const int midX = int((left + right) / 2), midY = int((top + bottom) / 2);
    struct Probe
    {
        int x, y;
        bool ink;
    };
    // The points lie two pixels inside or outside an edge, since the pixels on the edge itself are
    // blended and have no clear value. Together they fix all four sides of the stem, so a shift or
    // a wrong size by a few pixels is noticed.
    const Probe probes[] = {
        {midX, midY, true},
        {midX, int(top) + 2, true},
        {midX, int(bottom) - 2, true},
        {int(left) - 2, midY, false},
        {int(right) + 2, midY, false},
        {midX, int(top) - 2, false},
        {midX, int(bottom) + 2, false},
    };
    for (const Probe &p : probes) {
        // Covered pixels must be nearly black and the others nearly white; anything between 40 and
        // 215 fails in either case.
        if (p.ink)
            EXPECT_LT(grey(canvas.image, p.x, p.y), 40) << p.x << "," << p.y;
        else
            EXPECT_GT(grey(canvas.image, p.x, p.y), 215) << p.x << "," << p.y;
    }
}

TEST(GdiPlusText, ClipsToTheLayoutUnlessAskedNotTo)
{
    for (bool noClip : {false, true}) {
        Canvas canvas(64, 64);
        Ptr<GpFont> f = font("DejaVu Sans", 40.0f, UnitPixel);
        // Without flags there is no line limit, so the line is drawn although it is higher than
        // the layout. Whether its lower part can be seen then depends on clipping alone.
        Ptr<GpStringFormat> format = plainFormat(noClip ? StringFormatFlagsNoClip : 0);
        GpBrush *brush = nullptr;
        ASSERT_EQ(GdipCreateSolidFill(0xff000000, &brush), Ok);
        Ptr<GpBrush> black(brush);
        // A layout one em wide and a few pixels high: "M" passes below it.
        const GpRectF layout{4, 0, 60, 12};
        ASSERT_EQ(GdipDrawString(canvas.graphics.get(), u"M", 1, f.get(), &layout, format.get(), black.get()), Ok);
        canvas.graphics.reset();
        int inkBelow = 0;
        for (int x = 0; x < 64; ++x)
            for (int y = 14; y < 64; ++y)
                inkBelow += grey(canvas.image, x, y) < 128;
        if (noClip)
            EXPECT_GT(inkBelow, 50);
        else
            EXPECT_EQ(inkBelow, 0);
    }
}

// Runs the same work first one after the other and then on four threads, and compares the two sets
// of results. Shared state that is changed during measuring, outlining or drawing would show up as
// a difference.
TEST(GdiPlusText, MeasuresAndDrawsOnFourThreadsAtOnce)
{
    const QString text = QStringLiteral("Visitenkarte Nr. %1 – Zovan");
    // Everything that is changed is local to the call or is its own output slot; the shared text
    // is only read. The seed selects the font and, as style bits, regular, bold, italic or both,
    // so the four threads use different fonts.
    auto work = [&](int seed, std::array<double, 3> &out) {
        Ptr<GpFont> f = font(seed % 2 ? "DejaVu Sans" : "Liberation Sans", 11.0f, UnitPoint, seed % 4);
        Ptr<GpFontFamily> fam = family("DejaVu Sans");
        Ptr<GpStringFormat> format = plainFormat();
        QImage image(120, 40, QImage::Format_ARGB32);
        image.fill(Qt::white);
        Ptr<GpGraphics> g(gdip::NewGraphicsOnImage(&image, 96, 96));
        GpBrush *brush = nullptr;
        GdipCreateSolidFill(0xff000000, &brush);
        Ptr<GpBrush> black(brush);
        double widths = 0;
        INT points = 0;
        for (int i = 0; i < 60; ++i) {
            const QString line = text.arg(i);
            widths += measure(g.get(), line, f.get(), GpRectF{0, 0, 0, 0}, format.get()).Width;
            GpPath *path = nullptr;
            GdipCreatePath(FillModeAlternate, &path);
            const GpRectF at{0, 0, 0, 0};
            GdipAddPathString(path, reinterpret_cast<const WCHAR *>(line.utf16()), static_cast<INT>(line.size()),
                              fam.get(), seed % 4, 13.0f, &at, format.get());
            INT count = 0;
            GdipGetPointCount(path, &count);
            points += count;
            GdipDeletePath(path);
            const GpRectF box{2, 2, 116, 36};
            GdipDrawString(g.get(), reinterpret_cast<const WCHAR *>(line.utf16()), static_cast<INT>(line.size()),
                           f.get(), &box, format.get(), black.get());
        }
        // Finishes drawing before the pixels are counted, while the image is still alive.
        g.reset();
        int ink = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        // The third value is only a flag, 1 when anything dark was drawn, so that a run without
        // ink is noticed even if it matches its reference.
        out = {widths, double(points), double(ink > 0)};
    };
    // One row per thread, each written by a single thread, so no lock is needed. The rows are read
    // only after all threads have been joined.
    std::array<std::array<double, 3>, 4> expected{}, actual{};
    for (int i = 0; i < 4; ++i)
        work(i, expected[i]);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back([&, i] { work(i, actual[i]); });
    for (std::thread &t : threads)
        t.join();
    for (int i = 0; i < 4; ++i) {
        // Exact comparison of doubles is right here: the same operations in the same order must
        // give the same bits.
        EXPECT_EQ(actual[i], expected[i]) << "thread " << i;
        EXPECT_EQ(actual[i][2], 1.0) << "thread " << i << " drew its text";
    }
}

} // namespace

TEST(GdiPlusText, DriverStringsOfLengthMinusOneEndAtTheirZeroAndRangesNeedTheirRectangle)
{
    Canvas canvas;
    Ptr<GpFont> f = font("Liberation Sans", 20.0f, UnitPixel);
    // The two wide letters behind the zero are the trap: a length of -1 that ran past the zero
    // would measure a clearly larger width than the counted three characters.
    const UINT16 text[] = {u'A', u'b', u'c', 0, u'W', u'W'};
    const GpPointF at{5, 30};
    GpBrush *brush = nullptr;
    GdipCreateSolidFill(0xff000000, &brush);
    Ptr<GpBrush> black(brush);
    // The first flag makes the values characters instead of glyph indexes. The second takes the
    // advances from the font, so one start position is enough instead of one per character.
    const INT flags = DriverStringOptionsCmapLookup | DriverStringOptionsRealizedAdvance;
    GpRectF counted{}, terminated{}, none{};
    ASSERT_EQ(GdipMeasureDriverString(canvas.graphics.get(), text, 3, f.get(), &at, flags, nullptr, &counted), Ok);
    ASSERT_EQ(GdipMeasureDriverString(canvas.graphics.get(), text, -1, f.get(), &at, flags, nullptr, &terminated), Ok);
    // Rules out that the comparisons below succeed merely because both boxes are empty.
    EXPECT_GT(counted.Width, 20.0f);
    EXPECT_FLOAT_EQ(terminated.X, counted.X);
    EXPECT_FLOAT_EQ(terminated.Width, counted.Width);
    EXPECT_FLOAT_EQ(terminated.Height, counted.Height);
    // Only -1 stands for a zero-terminated text; other negative lengths are refused, both here and
    // when drawing.
    EXPECT_EQ(GdipMeasureDriverString(canvas.graphics.get(), text, -2, f.get(), &at, flags, nullptr, &none),
              InvalidParameter);
    EXPECT_EQ(GdipDrawDriverString(canvas.graphics.get(), text, -1, f.get(), black.get(), &at, flags, nullptr), Ok);
    EXPECT_EQ(GdipDrawDriverString(canvas.graphics.get(), text, -2, f.get(), black.get(), &at, flags, nullptr),
              InvalidParameter);

    Ptr<GpStringFormat> format = plainFormat();
    // Range, region and format are valid, so the missing layout rectangle is the sole reason for
    // the refusal below.
    const CharacterRange range{0, 1};
    ASSERT_EQ(GdipSetStringFormatMeasurableCharacterRanges(format.get(), 1, &range), Ok);
    GpRegion *region = nullptr;
    ASSERT_EQ(GdipCreateRegion(&region), Ok);
    Ptr<GpRegion> owned(region);
    EXPECT_EQ(GdipMeasureCharacterRanges(canvas.graphics.get(), u"Abc", 3, f.get(), nullptr, format.get(), 1, &region),
              InvalidParameter);
}

// The height is the em in device pixels with a minus sign, and the angle is in tenths of a degree,
// counted anticlockwise. World scaling and turning, page unit, page scale and resolution each
// enter the result in a different way, and the table separates them.
TEST(GdiPlusText, LogicalFontsFollowTheWorldTransformPageAndResolution)
{
    struct Case
    {
        const char *what;
        REAL size;
        Unit fontUnit;
        REAL dpiX, dpiY;
        Unit pageUnit;
        REAL pageScale;
        std::array<REAL, 6> world;
        LONG height;
        LONG escapement;
    };
    // Turning clockwise by 45 degrees gives 3600 - 450 = 3150. Of the stretch by 2 and 3 only the
    // vertical 3 counts. Ten millimetres are 10 * 96 / 25.4 = 37.8, rounded to 38. Page scale 2
    // doubles a pixel font, but scale 3 leaves a point font alone. Twelve points give 12 * 192 /
    // 72 = 32 from the horizontal resolution on display and pixel pages, and 12 * 96 / 72 = 16
    // from the vertical one on a millimetre page.
    const Case cases[] = {
        {"plain", 100, UnitPixel, 96, 96, UnitDisplay, 1, {1, 0, 0, 1, 0, 0}, -100, 0},
        // GDI+ answers 3151 here by its own rounding of the angle.
        {"turned 45 degrees", 100, UnitPixel, 96, 96, UnitDisplay, 1, {0.70710677f, 0.70710677f, -0.70710677f, 0.70710677f, 0, 0}, -100, 3150},
        {"turned 90 degrees", 100, UnitPixel, 96, 96, UnitDisplay, 1, {0, 1, -1, 0, 0, 0}, -100, 2700},
        {"stretched 2 x 3", 100, UnitPixel, 96, 96, UnitDisplay, 1, {2, 0, 0, 3, 0, 0}, -300, 0},
        {"pixel font at page scale 2", 100, UnitPixel, 96, 96, UnitPixel, 2, {1, 0, 0, 1, 0, 0}, -200, 0},
        {"world font in millimetres", 10, UnitWorld, 96, 96, UnitMillimeter, 1, {1, 0, 0, 1, 0, 0}, -38, 0},
        {"points on a screen page", 12, UnitPoint, 192, 96, UnitDisplay, 1, {1, 0, 0, 1, 0, 0}, -32, 0},
        {"points on a pixel page", 12, UnitPoint, 192, 96, UnitPixel, 3, {1, 0, 0, 1, 0, 0}, -32, 0},
        {"points on a millimetre page", 12, UnitPoint, 192, 96, UnitMillimeter, 1, {1, 0, 0, 1, 0, 0}, -16, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Nothing is drawn on this image; it only carries the graphics object with the resolution
        // of the case, so its contents may stay undefined.
        QImage image(8, 8, QImage::Format_ARGB32);
        Ptr<GpGraphics> g(gdip::NewGraphicsOnImage(&image, c.dpiX, c.dpiY));
        ASSERT_EQ(GdipSetPageUnit(g.get(), c.pageUnit), Ok);
        ASSERT_EQ(GdipSetPageScale(g.get(), c.pageScale), Ok);
        GpMatrix *matrix = nullptr;
        ASSERT_EQ(GdipCreateMatrix2(c.world[0], c.world[1], c.world[2], c.world[3], c.world[4], c.world[5], &matrix), Ok);
        ASSERT_EQ(GdipSetWorldTransform(g.get(), matrix), Ok);
        // Deleted before the font is queried, so the graphics object has to hold its own copy of
        // the transform.
        GdipDeleteMatrix(matrix);
        Ptr<GpFont> f = font("Liberation Sans", c.size, c.fontUnit);
        LOGFONTW wide{};
        ASSERT_EQ(GdipGetLogFontW(f.get(), g.get(), &wide), Ok);
        EXPECT_EQ(wide.lfHeight, c.height);
        EXPECT_EQ(wide.lfEscapement, c.escapement);
        // Orientation follows escapement: the single characters are turned by the same angle as
        // the line.
        EXPECT_EQ(wide.lfOrientation, c.escapement);
        // The narrow variant must agree with the wide one in height and angle.
        LOGFONTA narrow{};
        ASSERT_EQ(GdipGetLogFontA(f.get(), g.get(), &narrow), Ok);
        EXPECT_EQ(narrow.lfHeight, c.height);
        EXPECT_EQ(narrow.lfEscapement, c.escapement);
    }
}
