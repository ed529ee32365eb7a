// Text operations of the drawing surface.

#include "GdiPStuffText.h"
#include "GraphicsStateGuard.h"

#include "FontInfo.h"
#include "GdiPStuffGeometry.h"
#include "HatchFill.h"

#include <cmath>
#include <numbers>

namespace {

// The largest finite float, as a layout size that sets no limit.
constexpr float MaxLayout = 3.4028235e38f;
constexpr float HugeLayout = 2147483648.0f;
const QString Ellipsis = QString(QChar(0x2026));

// True for an empty text too, and for one made of blanks, tabs and line breaks, as their codes are
// 32 or less.
bool BlankOrControlOnly(const QString &Text)
{
    for (QChar c : Text)
        if (c.unicode() > 32)
            return false;
    return true;
}

// Bounds of one character range covering the whole text, as the text's own width measure.
TGPRectF WholeTextBounds(TMyGraphics &Graphics, const QString &Text, const TGPFont *Font, const TGPRectF &Layout)
{
    TGPStringFormat format(0);
    const CharacterRange range{0, static_cast<INT>(Text.size())};
    format.SetMeasurableCharacterRanges(1, &range);
    // Trailing blanks are normally left out of a measurement, so a text of blanks alone would come
    // out without width. The flag makes them count.
    if (BlankOrControlOnly(Text))
        format.SetFormatFlags(StringFormatFlagsMeasureTrailingSpaces);
    TGPRegion region;
    TGPRegion *regions[] = {&region};
    // Stays all zero when measuring fails, so callers get an empty rectangle and no error.
    TGPRectF bounds{0, 0, 0, 0};
    if (Graphics.MeasureCharacterRanges(Text, Font, Layout, &format, 1, regions) == Ok)
        region.GetBounds(bounds, &Graphics);
    return bounds;
}

TGPPointF CenterOf(const TGPRectF &R)
{
    return TGPPointF{R.X + R.Width / 2, R.Y + R.Height / 2};
}

} // namespace

// ---- Free routines ----

void MeasureTextBounds(TMyGraphics &Graphics, const QString &Text, const TGPFont *Font, TGPRectF &Bounds,
                       const TGPRectF &LayoutRect)
{
    // The guard restores the state that NoRotation changes. With a rotation in force the region's
    // bounds would be those of the turned text.
    const TGraphicsStateGuard guard(Graphics);
    Graphics.NoRotation();
    Bounds = WholeTextBounds(Graphics, Text, Font, LayoutRect);
}

void MeasureTextBounds(TMyGraphics &Graphics, const QString &Text, const TGPFont *Font, TGPRectF &Bounds)
{
    MeasureTextBounds(Graphics, Text, Font, Bounds, TGPRectF{0, 0, MaxLayout, MaxLayout});
}

// Distance from the top of the line to the baseline, in the units of the font height. Ascent and
// line spacing come in the family's design units, so their ratio scales the height: ascent 900,
// spacing 1200 and height 16 give 12. When the family can't supply them, the full height is
// returned; the test for 0 also prevents a division by zero.
float FontAscentHeight(TMyGraphics &Graphics, const TGPFont *Font, const TGPFontFamily *Family)
{
    const float height = Font->GetHeight(&Graphics);
    const INT style = Font->GetStyle();
    const UINT16 lineSpacing = Family->GetLineSpacing(style);
    if (lineSpacing == 0 || Family->GetLastStatus() != Ok)
        return height;
    const UINT16 ascent = Family->GetCellAscent(style);
    if (Family->GetLastStatus() != Ok)
        return height;
    return static_cast<float>(ascent) * height / static_cast<float>(lineSpacing);
}

// Returns how many characters stay on the line when S has to be broken, searching from the end.
// After a closing sign or hyphen the break follows the sign: "ab-cd" gives 3. Before a blank or
// opening bracket it precedes it: "ab cd" gives 2, so the blank moves on with the rest. 0 means
// there is no break point that leaves text on the line.
int32_t FindLastBreakPos(const QString &S)
{
    static const QString BreakSigns = QStringLiteral(" -!%)?}]>\u00B0$({[<\u20AC");
    static const QString OpeningSigns = QStringLiteral(" $(<[{");
    for (qsizetype i = S.size() - 1; i >= 0; --i) {
        if (!BreakSigns.contains(S.at(i)))
            continue;
        const auto p = static_cast<int32_t>(i + 1);
        return OpeningSigns.contains(S.at(i)) ? p - 1 : p;
    }
    return 0;
}

// Length of the arc in degrees. An end angle above 0 is first moved back one turn, so start 90 and
// end 90 give 90 - (-270) = 360, the full circle. An end angle of 0 or less is used as it is, and
// so a second correction by another caller changes nothing.
float CircularArcDegrees(float SWinkel, float EWinkel)
{
    if (EWinkel > 0)
        EWinkel -= 360;
    return SWinkel - EWinkel;
}

// Takes characters from Text at Index until MaxLength is filled, adds them to Lines as one line
// and leaves Index where the next line starts. A line is added even when it got no character.
// tlText and tlWidths keep one entry per character and tlLength stays their sum; DrawCircularText
// relies on both.
void FillRingLine(TMyGraphics &Graphics, const TGPFont *Font, const TGPStringFormat * /*Format*/,
                  std::vector<TTextLine> &Lines, bool Wrap, float MaxLength, int32_t &Index, const QString &Text)
{
    TTextLine line;
    const auto count = static_cast<int32_t>(Text.size());
    while (Index < count) {
        const QChar c = Text.at(Index);
        // Line feeds are skipped and carriage returns end the line, so the pair counts as one
        // break and a lone line feed as none.
        if (c == QChar(10)) {
            ++Index;
            continue;
        }
        if (c == QChar(13)) {
            ++Index;
            break;
        }
        const float w = Graphics.TextWidth(Font, QString(c));
        if (line.tlLength + w <= MaxLength) {
            line.tlText.append(c);
            line.tlWidths.push_back(w);
            line.tlLength += w;
            ++Index;
            continue;
        }
        // Without wrapping, the rest up to the next carriage return is dropped, and an ellipsis
        // takes the place of the last character that did fit.
        if (!Wrap) {
            while (Index < count && Text.at(Index) != QChar(13))
                ++Index;
            // A line without a character has nothing to give up for the ellipsis.
            if (!line.tlText.isEmpty()) {
                const float ellipsis = Graphics.TextWidth(Font, Ellipsis);
                // The length changes by the difference of the two widths: with a last character 5
                // wide and an ellipsis 9 wide it grows by 4.
                line.tlLength += ellipsis - line.tlWidths.back();
                line.tlWidths.back() = ellipsis;
                line.tlText.back() = Ellipsis.at(0);
            }
            break;
        }
        // When no break point is found, the line stays cut off at the character that did not fit,
        // and the next line starts with that one.
        const int32_t keep = FindLastBreakPos(line.tlText);
        if (keep > 0) {
            // Gives the characters after the break point back to the text. For "ab cde", when "e"
            // does not fit, keep is 2, three characters go and Index falls from 5 to 2.
            for (auto i = static_cast<int32_t>(line.tlText.size()) - 1; i >= keep; --i) {
                line.tlLength -= line.tlWidths[static_cast<size_t>(i)];
                --Index;
            }
            line.tlText.truncate(keep);
            line.tlWidths.resize(static_cast<size_t>(keep));
            // A blank at the break is passed over so the next line doesn't begin with it. In the
            // example Index becomes 3, at "c".
            if (Index < count && Text.at(Index) == QChar(' '))
                ++Index;
        }
        break;
    }
    Lines.push_back(std::move(line));
}

// Breaks Text into lines for rings that get smaller from the outside in. Each line gets the arc
// length of its own ring, so inner lines hold less. Text left over when the rings run out is not
// in the result.
std::vector<TTextLine> BreakCircularText(TMyGraphics &Graphics, const TGPFont *Font, const TGPStringFormat *Format,
                                         const QString &Text, float Radius, float LineHeight, float SWinkel,
                                         float EWinkel, bool Wrap)
{
    std::vector<TTextLine> lines;
    const float arcDegrees = CircularArcDegrees(SWinkel, EWinkel);
    int32_t index = 0;
    // A line height of 0 or less would never shrink the radius, so it gives no lines. Since the
    // radius falls on each pass, the loop also ends when a ring is too short for a single
    // character.
    for (float radius = Radius; LineHeight > 0 && radius >= LineHeight; radius -= LineHeight) {
        // The ring's circumference times the arc's share of a full circle: radius 100 and 180
        // degrees give about 314.
        const auto arc = static_cast<float>(radius * 2 * std::numbers::pi * arcDegrees / 360);
        FillRingLine(Graphics, Font, Format, lines, Wrap, arc, index, Text);
        if (index >= Text.size())
            break;
    }
    return lines;
}

// ---- Measuring ----

TGPSizeF TMyGraphics::TextSize(const QString &Text, const TGPFont *Font)
{
    // The typographic format leaves out the margin that the default format adds beside the text,
    // so widths can be added up. The box stays 0 when measuring fails.
    TGPRectF box{0, 0, 0, 0};
    MeasureString(Text, Font, TGPPointF{0, 0}, TGPStringFormat::GenericTypographic(), box);
    return TGPSizeF{box.Width, box.Height};
}

// FFaktor goes into the font as it does in the other overloads that build one, so measured and
// drawn sizes agree.
TGPSizeF TMyGraphics::TextSize(const QString &Text, const TFont &Font)
{
    const TGPFont font(Font, FFaktor);
    return TextSize(Text, &font);
}

TGPSizeF TMyGraphics::TextSize(const QString &Text, const TGPFontFamily *FontFamily, float FontSize,
                               int32_t FontStyle)
{
    const TGPFont font(FontFamily, FontSize * FFaktor, FontStyle, UnitMillimeter);
    return TextSize(Text, &font);
}

// An integer size is in points and is converted by PointsToMM10 first, while the float overload
// above takes the size as it is. The result is rounded up so that the text fits in it.
TGPSize TMyGraphics::TextSize(const QString &Text, const TGPFontFamily *FontFamily, int32_t FontSizeInPt,
                              int32_t FontStyle)
{
    const TGPFont font(FontFamily, PointsToMM10(FontSizeInPt) * FFaktor, FontStyle, UnitMillimeter);
    const TGPSizeF size = TextSize(Text, &font);
    return TGPSize{static_cast<INT>(std::ceil(size.Width)), static_cast<INT>(std::ceil(size.Height))};
}

// MaxWidth limits the lines and the height is left open, so the result tells how tall the text
// gets at that width.
TGPSizeF TMyGraphics::TextSize(const QString &Text, const TGPFont *Font, float MaxWidth,
                               const TGPStringFormat *StringFormat)
{
    TGPSizeF size{0, 0};
    MeasureString(Text, Font, TGPSizeF{MaxWidth, MaxLayout}, StringFormat, size);
    return size;
}

// Fills CharRects with one rectangle per character of the text set around Center and returns the
// sum of their widths. If measuring fails the result is 0, and CharRects still has one zero
// rectangle per character.
float TMyGraphics::TextSize(const QString &Text, const TGPFont *Font, TRectFDynArray &CharRects,
                            const TGPPointF &Center)
{
    const auto count = static_cast<INT>(Text.size());
    CharRects.assign(static_cast<size_t>(count), TGPRectF{0, 0, 0, 0});
    if (count == 0)
        return 0;
    TGPStringFormat format(TGPStringFormat::GenericTypographic());
    // The layout rectangle has no size and serves as an anchor point. Centring both ways puts the
    // text around it, and NoClip keeps it from being cut to that empty area.
    format.SetFormatFlags(StringFormatFlagsNoClip);
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    std::vector<CharacterRange> ranges;
    std::vector<std::unique_ptr<TGPRegion>> regions;
    // MeasureCharacterRanges wants plain pointers, while the vector above keeps ownership of the
    // regions.
    std::vector<TGPRegion *> regionPtrs;
    for (INT i = 0; i < count; ++i) {
        ranges.push_back(CharacterRange{i, 1});
        regions.push_back(std::make_unique<TGPRegion>());
        regionPtrs.push_back(regions.back().get());
    }
    format.SetMeasurableCharacterRanges(count, ranges.data());
    float sum = 0;
    if (MeasureCharacterRanges(Text, Font, TGPRectF{Center.X, Center.Y, 0, 0}, &format, count, regionPtrs.data()) !=
        Ok)
        return 0;
    for (size_t i = 0; i < regions.size(); ++i) {
        regions[i]->GetBounds(CharRects[i], this);
        sum += CharRects[i].Width;
    }
    return sum;
}

// Typographic chooses the tight measure; the default format adds some room beside the text, so the
// two widths should not be mixed in one layout.
TGPRectF TMyGraphics::TextRect(const QString &Text, const TGPFont *Font, bool Typographic)
{
    TGPRectF box{0, 0, 0, 0};
    MeasureString(Text, Font, TGPPointF{0, 0},
                  Typographic ? TGPStringFormat::GenericTypographic() : TGPStringFormat::GenericDefault(), box);
    return box;
}

TGPRectF TMyGraphics::TextRect(const QString &Text, const TGPFont *Font, const TGPRectF &TxtRect, bool Typographic)
{
    TGPRectF box{0, 0, 0, 0};
    MeasureString(Text, Font, TxtRect,
                  Typographic ? TGPStringFormat::GenericTypographic() : TGPStringFormat::GenericDefault(), box);
    return box;
}

TGPRectF TMyGraphics::TextRect(const QString &Text, const TGPFont *Font, const IRectF &TxtRect, bool Typographic)
{
    return TextRect(Text, Font, TxtRect->GetRectF(), Typographic);
}

TGPRectF TMyGraphics::TextRect(const QString &Text, const TFont &Font, bool Typographic)
{
    const TGPFont font(Font, FFaktor);
    return TextRect(Text, &font, Typographic);
}

TGPRectF TMyGraphics::TextRect(const QString &Text, const TGPFontFamily *FontFamily, float FontSize,
                               int32_t FontStyle)
{
    const TGPFont font(FontFamily, FontSize * FFaktor, FontStyle, UnitMillimeter);
    return TextRect(Text, &font, true);
}

// Uses the thread's shared format that trims at whole words, so text too long for TxtRect is
// measured up to its last word that fits.
TGPRectF TMyGraphics::TextRect(const QString &Text, const TGPRectF &TxtRect, const TGPFontFamily *FontFamily,
                               float FontSize, int32_t FontStyle)
{
    const TGPFont font(FontFamily, FontSize * FFaktor, FontStyle, UnitMillimeter);
    TGPRectF box{0, 0, 0, 0};
    MeasureString(Text, &font, TxtRect, GPWordTrimFormat(), box);
    return box;
}

float TMyGraphics::TextWidth(const TGPFont *Font, const QString &Text)
{
    const TGPRectF bounds = WholeTextBounds(*this, Text, Font, TGPRectF{0, 0, HugeLayout, HugeLayout});
    // The right edge seen from 0, not the width of the bounds alone, so the space in front of the
    // first character counts too.
    return bounds.X + bounds.Width;
}

// Widths gets one entry per character, measured singly. The return value is the width of the whole
// text measured at once and need not equal their sum.
float TMyGraphics::TextWidth(const TGPFont *Font, const QString &Text, std::vector<float> &Widths)
{
    Widths.clear();
    Widths.reserve(static_cast<size_t>(Text.size()));
    for (QChar c : Text)
        Widths.push_back(TextSize(c == QChar(' ') ? QStringLiteral("l") : QString(c), Font).Width);
    return TextSize(Text, Font).Width;
}

// ---- Drawing with alignment ----

TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFont *Font, ARGB Color, const TGPRectF &TxtRect,
                                 StringAlignment HAlignment, StringAlignment VAlignment)
{
    // The shared format keeps both alignments after the call. Code that takes it later has to set
    // its own, as is done here each time.
    TGPStringFormat *format = GPTypographicFormat();
    format->SetAlignment(HAlignment);
    format->SetLineAlignment(VAlignment);
    GPBrush()->SetColor(Color);
    DrawString(Text, Font, TxtRect, format, GPBrush());
    TGPRectF box{0, 0, 0, 0};
    // Measured with the same format and rectangle as the drawing, so the box tells where the text
    // went.
    MeasureString(Text, Font, TxtRect, format, box);
    return box;
}

TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFont *Font, ARGB Color, const IRectF &TxtRect,
                                 StringAlignment HAlignment, StringAlignment VAlignment)
{
    return DrawString(Text, Font, Color, TxtRect->GetRectF(), HAlignment, VAlignment);
}

// A rectangle without size makes X, Y the anchor: near alignment starts the text there, centre
// puts its middle there and far ends it there. No width limit applies, so lines are not wrapped.
TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFont *Font, ARGB Color, float X, float Y,
                                 StringAlignment HAlignment, StringAlignment VAlignment)
{
    return DrawString(Text, Font, Color, TGPRectF{X, Y, 0, 0}, HAlignment, VAlignment);
}

TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFont *Font, ARGB FontColor, ARGB BkGrColor, float X,
                                 float Y, StringAlignment HAlignment, StringAlignment VAlignment)
{
    return DrawString(Text, Font, FontColor, BkGrColor, TGPRectF{X, Y, 0, 0}, HAlignment, VAlignment);
}

// Sets up the shared format and passes it on, so the text, its measured box and the filled
// background all follow the same alignment.
TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFont *Font, ARGB FontColor, ARGB BkGrColor,
                                 const TGPRectF &TxtRect, StringAlignment HAlignment, StringAlignment VAlignment)
{
    TGPStringFormat *format = GPTypographicFormat();
    format->SetAlignment(HAlignment);
    format->SetLineAlignment(VAlignment);
    return DrawString(Text, Font, FontColor, BkGrColor, TxtRect, format);
}

TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFont *Font, ARGB FontColor, ARGB BkGrColor,
                                 const IRectF &TxtRect, StringAlignment HAlignment, StringAlignment VAlignment)
{
    return DrawString(Text, Font, FontColor, BkGrColor, TxtRect->GetRectF(), HAlignment, VAlignment);
}

TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFont *Font, ARGB FontColor, ARGB BkGrColor,
                                 const TGPRectF &TxtRect, const TGPStringFormat *StringFormat)
{
    // The background covers the measured text, not the whole of TxtRect, so the text is measured
    // before anything is drawn.
    TGPRectF box{0, 0, 0, 0};
    MeasureString(Text, Font, TxtRect, StringFormat, box);
    GPBrush()->SetColor(BkGrColor);
    FillRectangle(GPBrush(), box);
    // Background and text use the same shared brush, so it gets the text colour after the fill and
    // before the text is drawn.
    GPBrush()->SetColor(FontColor);
    DrawString(Text, Font, TxtRect, StringFormat, GPBrush());
    return box;
}

// The float size goes into a millimetre font, scaled by FFaktor. The font is built for this one
// call.
TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFontFamily *FontFamily, float FontSizeInMM,
                                 int32_t FontStyle, ARGB Color, const TGPRectF &TxtRect, StringAlignment HAlignment,
                                 StringAlignment VAlignment)
{
    const TGPFont font(FontFamily, FontSizeInMM * FFaktor, FontStyle, UnitMillimeter);
    return DrawString(Text, &font, Color, TxtRect, HAlignment, VAlignment);
}

TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFontFamily *FontFamily, float FontSizeInMM,
                                 int32_t FontStyle, ARGB Color, const IRectF &TxtRect, StringAlignment HAlignment,
                                 StringAlignment VAlignment)
{
    return DrawString(Text, FontFamily, FontSizeInMM, FontStyle, Color, TxtRect->GetRectF(), HAlignment, VAlignment);
}

TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFontFamily *FontFamily, float FontSizeInMM,
                                 int32_t FontStyle, ARGB FontColor, ARGB BkGrColor, const TGPRectF &TxtRect,
                                 StringAlignment HAlignment, StringAlignment VAlignment)
{
    const TGPFont font(FontFamily, FontSizeInMM * FFaktor, FontStyle, UnitMillimeter);
    return DrawString(Text, &font, FontColor, BkGrColor, TxtRect, HAlignment, VAlignment);
}

// Uses the caller's format as it stands and leaves the shared format alone.
TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFontFamily *FontFamily, float FontSizeInMM,
                                 int32_t FontStyle, ARGB Color, const TGPRectF &TxtRect, const TGPStringFormat *Format)
{
    const TGPFont font(FontFamily, FontSizeInMM * FFaktor, FontStyle, UnitMillimeter);
    GPBrush()->SetColor(Color);
    DrawString(Text, &font, TxtRect, Format, GPBrush());
    TGPRectF box{0, 0, 0, 0};
    MeasureString(Text, &font, TxtRect, Format, box);
    return box;
}

// The type of the size argument picks the unit: an integer 12 comes here and is taken as points,
// while 12.0f goes to the overload for millimetre fonts. A changed literal or variable type
// therefore changes the text size without a compiler message.
TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFontFamily *FontFamily, int32_t FontSizeInPt,
                                 int32_t FontStyle, ARGB Color, const TGPRectF &TxtRect, StringAlignment HAlignment,
                                 StringAlignment VAlignment)
{
    return DrawString(Text, FontFamily, PointsToMM10(FontSizeInPt), FontStyle, Color, TxtRect, HAlignment,
                      VAlignment);
}

// Points are converted once here and the float overload does the rest, so FFaktor must not be
// applied at this place too.
TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFontFamily *FontFamily, int32_t FontSizeInPt,
                                 int32_t FontStyle, ARGB FontColor, ARGB BkGrColor, const TGPRectF &TxtRect,
                                 StringAlignment HAlignment, StringAlignment VAlignment)
{
    return DrawString(Text, FontFamily, PointsToMM10(FontSizeInPt), FontStyle, FontColor, BkGrColor, TxtRect,
                      HAlignment, VAlignment);
}

TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFontFamily *FontFamily, int32_t FontSizeInPt,
                                 int32_t FontStyle, ARGB Color, const IRectF &TxtRect, StringAlignment HAlignment,
                                 StringAlignment VAlignment)
{
    return DrawString(Text, FontFamily, FontSizeInPt, FontStyle, Color, TxtRect->GetRectF(), HAlignment, VAlignment);
}

TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFontFamily *FontFamily, int32_t FontSizeInPt,
                                 int32_t FontStyle, ARGB FontColor, ARGB BkGrColor, const IRectF &TxtRect,
                                 StringAlignment HAlignment, StringAlignment VAlignment)
{
    return DrawString(Text, FontFamily, FontSizeInPt, FontStyle, FontColor, BkGrColor, TxtRect->GetRectF(),
                      HAlignment, VAlignment);
}

// Anchors the text at X, Y through a rectangle without size, as the overloads with a finished font
// do.
TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFontFamily *FontFamily, int32_t FontSizeInPt,
                                 int32_t FontStyle, ARGB Color, float X, float Y, StringAlignment HAlignment,
                                 StringAlignment VAlignment)
{
    return DrawString(Text, FontFamily, PointsToMM10(FontSizeInPt), FontStyle, Color, TGPRectF{X, Y, 0, 0},
                      HAlignment, VAlignment);
}

// PointsToMM10 yields the float that selects the overload with a caller's format.
TGPRectF TMyGraphics::DrawString(const QString &Text, const TGPFontFamily *FontFamily, int32_t FontSizeInPt,
                                 int32_t FontStyle, ARGB Color, const TGPRectF &TxtRect, const TGPStringFormat *Format)
{
    return DrawString(Text, FontFamily, PointsToMM10(FontSizeInPt), FontStyle, Color, TxtRect, Format);
}

// ---- Centred, on a baseline, in a white box ----

TGPRectF TMyGraphics::DrawStringCentered(const QString &Text, const TGPFont *Font, ARGB Color, float X, float Y,
                                         ARGB Background)
{
    // The text is measured without rotation, just to learn its real height.
    TGPRectF bounds{0, 0, 0, 0};
    MeasureTextBounds(*this, Text, Font, bounds);
    // Moves the text by half the difference between line height and measured height. A line height
    // of 12 and bounds of 10 move it down by 1.
    const float y = Y + (Font->GetHeight(this) - bounds.Height) / 2;
    // A Background of 0 means no fill. The colour returned and the position are the same either
    // way.
    if (Background != 0)
        return DrawString(Text, Font, Color, Background, X, y, StringAlignmentCenter, StringAlignmentCenter);
    return DrawString(Text, Font, Color, X, y, StringAlignmentCenter, StringAlignmentCenter);
}

// Takes just the centre of TxtRect. Its size does not limit the text, which can run over the edges
// and is not wrapped.
TGPRectF TMyGraphics::DrawStringCentered(const QString &Text, const TGPFont *Font, ARGB Color, const TGPRectF &TxtRect,
                                         ARGB Background)
{
    const TGPPointF c = CenterOf(TxtRect);
    return DrawStringCentered(Text, Font, Color, c.X, c.Y, Background);
}

TGPRectF TMyGraphics::DrawStringCentered(const QString &Text, const TGPFont *Font, ARGB Color, const IRectF &TxtRect,
                                         ARGB Background)
{
    return DrawStringCentered(Text, Font, Color, TxtRect->GetRectF(), Background);
}

// The font belongs to this call, and the text colour comes from FontInfo.
TGPRectF TMyGraphics::DrawStringCentered(const QString &Text, const TGPFontInfo &FontInfo, const TGPRectF &TxtRect,
                                         ARGB Background)
{
    const std::unique_ptr<TGPFont> font = FontInfo.CreateFont(*this);
    return DrawStringCentered(Text, font.get(), FontInfo.Color(), TxtRect, Background);
}

// The shared family object is filled from the font here and holds that family until the next such
// call on this thread.
float TMyGraphics::DrawStringOnBaseline(const QString &Text, const TGPFont *Font, ARGB Color, float X, float Y,
                                        StringAlignment HAlignment)
{
    Font->GetFamily(GPFamily());
    return DrawStringOnBaseline(Text, GPFamily(), Font, Color, X, Y, HAlignment);
}

// Y is the baseline, so texts in different fonts drawn with the same Y stand on one line. Returns
// the width of the text, which a caller can use to place what follows.
float TMyGraphics::DrawStringOnBaseline(const QString &Text, const TGPFontFamily *FontFamily, const TGPFont *Font,
                                        ARGB Color, float X, float Y, StringAlignment HAlignment)
{
    const float ascent = FontAscentHeight(*this, Font, FontFamily);
    // Drawing starts at the top of the line, so the ascent is taken off Y.
    TGPPointF origin{X, Y - ascent};
    TGPRectF box{0, 0, 0, 0};
    MeasureString(Text, Font, origin, TGPStringFormat::GenericTypographic(), box);
    // The format aligns near, so the alignment is done by hand: a text 40 wide at X = 100 starts
    // at 80 when centred and at 60 when far.
    if (HAlignment == StringAlignmentCenter)
        origin.X -= box.Width / 2;
    else if (HAlignment == StringAlignmentFar)
        origin.X -= box.Width;
    GPBrush()->SetColor(Color);
    DrawString(Text, Font, origin, TGPStringFormat::GenericTypographic(), GPBrush());
    return box.Width;
}

float TMyGraphics::DrawStringOnBaseline(const QString &Text, const TGPFontFamily *FontFamily, float FontHeight,
                                        int32_t FontStyle, ARGB Color, float X, float Y, StringAlignment HAlignment)
{
    const TGPFont font(FontFamily, FontHeight * FFaktor, FontStyle, UnitMillimeter);
    return DrawStringOnBaseline(Text, FontFamily, &font, Color, X, Y, HAlignment);
}

TGPRectF TMyGraphics::DrawText(const QString &Text, const TGPRectF &OutRect, const TGPFont *Font, ARGB TextColor)
{
    // A format of its own, so the shared ones keep their settings.
    TGPStringFormat format(0);
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    TGPRectF box{0, 0, 0, 0};
    MeasureString(Text, Font, OutRect, &format, box);
    // The white box is as large as the measured text and has to be filled first, as it would cover
    // the text otherwise.
    FillRectangle(GPWhiteBrush(), box);
    GPBrush()->SetColor(TextColor);
    DrawString(Text, Font, OutRect, &format, GPBrush());
    return box;
}

// Dividing the 10 points by FFaktor takes the layer's scaling out of the font size.
TGPRectF TMyGraphics::DrawText(const QString &Text, const TGPRectF &OutRect, ARGB TextColor)
{
    const TGPFont font(TGPFontFamily::GenericSansSerif(), 10 / FFaktor, FontStyleRegular, UnitPoint);
    return DrawText(Text, OutRect, &font, TextColor);
}

TGPRectF TMyGraphics::DrawText(const QString &Text, const IRectF &OutRect, ARGB TextColor)
{
    return DrawText(Text, OutRect->GetRectF(), TextColor);
}

// Font size before colour selects this overload, and the size is used as points. With colour
// before size the call goes to the overload below, which treats the size differently.
TGPRectF TMyGraphics::DrawText(const QString &Text, const TGPRectF &OutRect, int32_t FontSizePt, ARGB TextColor)
{
    const std::unique_ptr<TGPFont> font = CreateFont(TGPFontFamily::GenericSansSerif(), FontSizePt, FontStyleRegular);
    return DrawText(Text, OutRect, font.get(), TextColor);
}

// FontSize counts when the page unit is pixels. With another page unit it is ignored and the text
// gets 10 points divided by FFaktor.
TGPRectF TMyGraphics::DrawText(const QString &Text, const TGPRectF &OutRect, ARGB TextColor, int32_t FontSize)
{
    const bool pixels = GetPageUnit() == UnitPixel;
    const TGPFont font(TGPFontFamily::GenericSansSerif(), pixels ? static_cast<REAL>(FontSize) : 10 / FFaktor,
                       FontStyleRegular, pixels ? UnitPixel : UnitPoint);
    TGPRectF box{0, 0, 0, 0};
    // The shared centring format is used for both measuring and drawing, so the white box lies
    // under the text.
    MeasureString(Text, &font, OutRect, GPCenterFormat(), box);
    FillRectangle(GPWhiteBrush(), box);
    GPBrush()->SetColor(TextColor);
    DrawString(Text, &font, OutRect, GPCenterFormat(), GPBrush());
    return box;
}

TGPRectF TMyGraphics::DrawText(const QString &Text, const IRectF &OutRect, ARGB TextColor, int32_t FontSize)
{
    return DrawText(Text, OutRect->GetRectF(), TextColor, FontSize);
}

// Converts the integer rectangle and follows the same rule for FontSize.
TGPRectF TMyGraphics::DrawText(const QString &Text, const TRect &OutRect, ARGB TextColor, int32_t FontSize)
{
    return DrawText(Text, GpRectFFromTRect(OutRect), TextColor, FontSize);
}

// ---- Rotated ----

TGPRectF TMyGraphics::DrawRotateText(const TGPFont *Font, ARGB Color, const QString &Text, const TGPRectF &OutRect,
                                     const TGPStringFormat *StringFormat, float Angle)
{
    const TGPSolidBrush brush(Color);
    // Undoes the translation and rotation made below on every way out.
    const TGraphicsStateGuard guard(*this);
    TGPRectF result{0, 0, 0, 0};
    // Measured before the rotation, so the returned box is that of the text lying straight within
    // OutRect.
    MeasureString(Text, Font, OutRect, StringFormat, result);
    TGPRectF layout = OutRect;
    if (Angle != 0) {
        const TGPPointF c = CenterOf(OutRect);
        // Moves the layout so that its centre is the origin, around which the rotation turns. An
        // OutRect at 10, 20 with size 100 x 40 has its centre at 60, 40, and the layout then
        // starts at -50, -20.
        layout.X -= c.X;
        layout.Y -= c.Y;
        // Both steps are prepended, so the later one acts on the text first: it is turned around
        // the origin and then moved to the centre. Swapping them would swing the text around the
        // old origin.
        TranslateTransform(c.X, c.Y, MatrixOrderPrepend);
        RotateTransform(Angle, MatrixOrderPrepend);
    }
    DrawString(Text, Font, layout, StringFormat, &brush);
    return result;
}

// Text that does not fit in OutRect ends in an ellipsis. The overload with a caller's format
// leaves trimming to that format.
TGPRectF TMyGraphics::DrawRotateText(const TGPFont *Font, ARGB Color, const QString &Text, const TGPRectF &OutRect,
                                     StringAlignment AlignmentH, StringAlignment AlignmentV, float Angle)
{
    TGPStringFormat format(0);
    format.SetAlignment(AlignmentH);
    format.SetLineAlignment(AlignmentV);
    format.SetTrimming(StringTrimmingEllipsisCharacter);
    return DrawRotateText(Font, Color, Text, OutRect, &format, Angle);
}

TGPRectF TMyGraphics::DrawRotateText(const QString &FontName, float FontSize, TFontStyles FontStyle, ARGB Color,
                                     const QString &Text, const TGPRectF &OutRect, StringAlignment AlignmentH,
                                     StringAlignment AlignmentV, float Angle)
{
    // Turns points into tenths of a millimetre, as 72 points are 254 of them: 12 points give about
    // 42.3, which FFaktor then scales.
    const TGPFont font(FontName, static_cast<REAL>(FontSize * 254.0 / 72.0 * FFaktor),
                       GpStyleFromFontStyles(FontStyle), UnitMillimeter);
    return DrawRotateText(&font, Color, Text, OutRect, AlignmentH, AlignmentV, Angle);
}

// Converts colour and rectangle and ends in the ARGB overload, which builds the font.
TGPRectF TMyGraphics::DrawRotateText(const TFont &Font, TColor Color, const QString &Text, const TRect &OutRect,
                                     const TGPStringFormat *StringFormat, float Angle)
{
    return DrawRotateText(Font, GpColorFromTColor(Color), Text, GpRectFFromTRect(OutRect), StringFormat, Angle);
}

TGPRectF TMyGraphics::DrawRotateText(const TFont &Font, TColor Color, const QString &Text, const TRect &OutRect,
                                     StringAlignment AlignmentH, StringAlignment AlignmentV, float Angle)
{
    return DrawRotateText(Font, GpColorFromTColor(Color), Text, GpRectFFromTRect(OutRect), AlignmentH, AlignmentV,
                          Angle);
}

// The TGPFont is built with FFaktor here, so the drawing overload gets a size that is already
// scaled.
TGPRectF TMyGraphics::DrawRotateText(const TFont &Font, ARGB Color, const QString &Text, const TGPRectF &OutRect,
                                     const TGPStringFormat *StringFormat, float Angle)
{
    const TGPFont font(Font, FFaktor);
    return DrawRotateText(&font, Color, Text, OutRect, StringFormat, Angle);
}

TGPRectF TMyGraphics::DrawRotateText(const TFont &Font, ARGB Color, const QString &Text, const TGPRectF &OutRect,
                                     StringAlignment AlignmentH, StringAlignment AlignmentV, float Angle)
{
    const TGPFont font(Font, FFaktor);
    return DrawRotateText(&font, Color, Text, OutRect, AlignmentH, AlignmentV, Angle);
}

TGPRectF TMyGraphics::DrawRotateText(const TFont &Font, ARGB Color, const QString &Text, const IRectF &OutRect,
                                     const TGPStringFormat *StringFormat, float Angle)
{
    return DrawRotateText(Font, Color, Text, OutRect->GetRectF(), StringFormat, Angle);
}

TGPRectF TMyGraphics::DrawRotateText(const TFont &Font, ARGB Color, const QString &Text, const IRectF &OutRect,
                                     StringAlignment AlignmentH, StringAlignment AlignmentV, float Angle)
{
    return DrawRotateText(Font, Color, Text, OutRect->GetRectF(), AlignmentH, AlignmentV, Angle);
}

// Lays the text out in the rectangle that RotateGpRectFBounds makes from OutRect, where
// DrawRotateText uses OutRect itself.
TGPRectF TMyGraphics::DrawRotateTextRect(const TGPFont *Font, ARGB Color, const QString &Text,
                                         const TGPRectF &OutRect, const TGPStringFormat *StringFormat, float Angle)
{
    TGPRectF layout = OutRect;
    if (Angle != 0)
        RotateGpRectFBounds(OutRect, layout, Angle * std::numbers::pi / 180);
    return DrawRotateText(Font, Color, Text, layout, StringFormat, Angle);
}

TGPRectF TMyGraphics::DrawRotateTextRect(const TGPFont *Font, ARGB Color, const QString &Text,
                                         const TGPRectF &OutRect, StringAlignment AlignmentH,
                                         StringAlignment AlignmentV, float Angle)
{
    // At angle 0 the layout stays exactly OutRect, without a detour through sine and cosine.
    TGPRectF layout = OutRect;
    if (Angle != 0)
        RotateGpRectFBounds(OutRect, layout, Angle * std::numbers::pi / 180);
    return DrawRotateText(Font, Color, Text, layout, AlignmentH, AlignmentV, Angle);
}

// ---- Circular ----

void TMyGraphics::DrawCircularText(const TGPFont *Font, const TGPBrush *Brush, const TGPRectF &OutRect,
                                   const QString &Text, float SWinkel, float EWinkel, StringAlignment Alignment,
                                   bool Umgekehrt, bool Umbruch, TGPGraphicsPath *Path)
{
    const TGPPointF centre = CenterOf(OutRect);
    // Half the shorter side, so the outer ring fits in OutRect in both directions.
    float radius = std::min(OutRect.Width, OutRect.Height) / 2;
    // The same correction as in CircularArcDegrees. The alignment formulas below need the end
    // angle that the lines were broken for.
    if (EWinkel > 0)
        EWinkel -= 360;
    // The height of a capital with a descender is the distance from ring to ring.
    const float h = TextSize(QStringLiteral("Xy"), Font).Height;
    const std::vector<TTextLine> lines =
        BreakCircularText(*this, Font, nullptr, Text, radius, h, SWinkel, EWinkel, Umbruch);

    const TGraphicsStateGuard guard(*this);
    // Puts the origin at the centre of the circle, so the rotation of each character runs along
    // the ring.
    TranslateTransform(centre.X, centre.Y, MatrixOrderPrepend);
    TGPStringFormat format(0);
    // Characters are centred on their angle. They hang inward from the ring by their top, or, with
    // Umgekehrt, stand on it by their bottom, so the text lies inside the radius in both cases.
    format.SetAlignment(StringAlignmentCenter);
    if (Umgekehrt)
        format.SetLineAlignment(StringAlignmentFar);

    TGPFontFamily family;
    INT style = FontStyleRegular;
    REAL emSize = 0;
    // With a Path the characters are collected there and nothing is drawn. What the path held
    // before is discarded.
    if (Path) {
        Path->Reset();
        Font->GetFamily(&family);
        style = Font->GetStyle();
        emSize = Font->GetHeight(this);
    }
    for (const TTextLine &line : lines) {
        const auto g = static_cast<float>(radius * 2 * std::numbers::pi / 360);
        float s = SWinkel;
        // The angle falls from character to character here, so a centred line starts half its
        // length above the middle angle and a far one its full length above the end. For 180 to 0
        // the middle is 90, the bottom of the circle, where the text reads left to right.
        if (Umgekehrt) {
            if (Alignment == StringAlignmentCenter)
                s = (SWinkel + EWinkel) / 2 + line.tlLength / g / 2;
            else if (Alignment == StringAlignmentFar)
                s = EWinkel + line.tlLength / g;
        } else {
            // The angle rises here. For 180 to 0 the middle angle 90 lies at the bottom, and the
            // added 180 moves it to 270, the top of the circle.
            if (Alignment == StringAlignmentCenter)
                s = (SWinkel + EWinkel) / 2 - line.tlLength / g / 2 + 180;
            else if (Alignment == StringAlignmentFar)
                s = EWinkel - line.tlLength / g;
        }
        for (qsizetype i = 0; i < line.tlText.size(); ++i) {
            // Half the character's width as an angle. The loop moves on by one half before drawing
            // and by the other after it, which centres each character in its own share of the arc.
            const float half = line.tlWidths[static_cast<size_t>(i)] / g / 2;
            const QString c(line.tlText.at(i));
            // Restores the transform after each character. Without it the rotations and shifts
            // would add up along the line.
            const TGraphicsStateGuard charGuard(*this);
            s += Umgekehrt ? -half : half;
            if (Umgekehrt) {
                RotateTransform(s - 90, MatrixOrderPrepend);
                TranslateTransform(0, radius, MatrixOrderPrepend);
            } else {
                // At the top, s = 270, this makes a full turn, so the character stands upright.
                // The shift then carries it out to the ring.
                RotateTransform(s + 90, MatrixOrderPrepend);
                TranslateTransform(0, -radius, MatrixOrderPrepend);
            }
            if (Path) {
                TGPGraphicsPath charPath(FillModeAlternate);
                charPath.AddString(c, &family, style, emSize, TGPPointF{0, 0}, &format);
                // A path does not take on the surface's transform, so the character's position and
                // rotation are worked into its points here.
                TGPMatrix transform;
                GetTransform(&transform);
                charPath.Transform(&transform);
                Path->AddPath(&charPath, false);
            } else {
                DrawString(c, Font, TGPPointF{0, 0}, &format, Brush);
            }
            s += Umgekehrt ? -half : half;
        }
        // Falls by the same h as in BreakCircularText, so each line is set on the ring whose
        // length it was measured for.
        radius -= h;
    }
    if (Path) {
        TGPMatrix transform;
        GetTransform(&transform);
        TGPMatrix back;
        // The surface's offset at this point is the circle's centre. Taking it off leaves the
        // collected path around 0, 0, and the caller has to move it into place.
        back.Translate(-transform.OffsetX(), -transform.OffsetY());
        Path->Transform(&back);
    }
}

void TMyGraphics::DrawCircularText(const TGPFont *Font, const TGPBrush *Brush, const IRectF &OutRect,
                                   const QString &Text, float SWinkel, float EWinkel, StringAlignment Alignment,
                                   bool Umgekehrt, bool Umbruch, TGPGraphicsPath *Path)
{
    DrawCircularText(Font, Brush, OutRect->GetRectF(), Text, SWinkel, EWinkel, Alignment, Umgekehrt, Umbruch, Path);
}

void TMyGraphics::DrawCircularText(const TGPFont *Font, const TGPBrush *Brush, const TRect &OutRect,
                                   const QString &Text, float SWinkel, float EWinkel, StringAlignment Alignment,
                                   bool Umgekehrt, bool Umbruch, TGPGraphicsPath *Path)
{
    DrawCircularText(Font, Brush, GpRectFFromTRect(OutRect), Text, SWinkel, EWinkel, Alignment, Umgekehrt, Umbruch,
                     Path);
}

// ---- Word lists ----

void TMyGraphics::LayoutMultiColorText(const TGPFont *Font, const TGPRectF &OutRect, const QStringList &Texte,
                                       StringAlignment HorzJustify, StringAlignment VertJustify, float Extra,
                                       float LineHeight, int32_t NewLineBefore, TTxtPos &TxtPos,
                                       const TGPColors *Colors)
{
    // One position per word, in the order of Texte. Positions start at the near edge, and rows are
    // shifted once their full width is known.
    TxtPos.assign(static_cast<size_t>(Texte.size()), TGPPointF{0, 0});
    float x = 0, lineW = 0, y = 0;
    size_t rowStart = 0;
    // Shifts the words from rowStart up to but not including end, by the room left in the row: all
    // of it for far, half for centre.
    const auto moveRow = [&](size_t end) {
        const float shift = HorzJustify == StringAlignmentCenter ? (OutRect.Width - lineW) / 2
                            : HorzJustify == StringAlignmentFar  ? OutRect.Width - lineW
                                                                 : 0;
        for (size_t k = rowStart; k < end; ++k)
            TxtPos[k].X += shift;
    };
    for (size_t i = 0; i < TxtPos.size(); ++i) {
        float m = TextSize(Texte[static_cast<qsizetype>(i)], Font).Width;
        float s = m;
        // A word with a colour needs room for its box. m is what has to fit in the row and s is
        // the step to the next word: width 30 and Extra 10 give m = 40 and s = 50. The last gap of
        // a row may thus stick out without causing a break.
        if (Colors && i < Colors->size() && (*Colors)[i] != 0) {
            m += Extra;
            s = m + Extra;
        }
        // The finished row is aligned before the new one resets lineW and rowStart. A
        // NewLineBefore of -1 matches no word and so forces no break.
        if (x + m > OutRect.Width || static_cast<int32_t>(i) == NewLineBefore) {
            moveRow(i);
            y += LineHeight;
            rowStart = i;
            TxtPos[i] = TGPPointF{OutRect.X, OutRect.Y + y};
            x = s;
            lineW = s;
        } else {
            TxtPos[i] = TGPPointF{OutRect.X + x, OutRect.Y + y};
            x += s;
            lineW += s;
        }
    }
    // The last row has no successor to trigger its shift, so it is moved here.
    moveRow(TxtPos.size());
    // y is the offset of the last row, so one line height is added to get the full text height.
    // Three rows of 20 in a height of 100 leave 40, and centring moves them down by 20.
    const float free = OutRect.Height - (y + LineHeight);
    const float dy = VertJustify == StringAlignmentCenter ? free / 2 : VertJustify == StringAlignmentFar ? free : 0;
    for (TGPPointF &p : TxtPos)
        p.Y += dy;
}

// Draws a row of words, each with a small colour box in front where its colour is not 0. Words
// without an entry in Colors get no box.
void TMyGraphics::DrawMultiColorText(const TGPFont *Font, ARGB FontColor, const TGPRectF &OutRect,
                                     const QStringList &Texte, const TGPColors &Colors, StringAlignment HorzJustify,
                                     StringAlignment VertJustify, bool Square, TGPGraphicsPath *Path)
{
    const TGPSizeF probe = TextSize(QStringLiteral("Xmmy"), Font);
    // q is the width kept for the box and goes to the layout as Extra. Drawing has to use the same
    // q, or words and boxes no longer match their positions.
    const float q = Square ? probe.Height : probe.Width;
    const float h = probe.Height;
    TTxtPos pos;
    LayoutMultiColorText(Font, OutRect, Texte, HorzJustify, VertJustify, q, h, -1, pos, &Colors);
    TGPFontFamily family;
    if (Path)
        Font->GetFamily(&family);
    for (size_t i = 0; i < pos.size(); ++i) {
        const TGPPointF p = pos[i];
        if (i < Colors.size() && Colors[i] != 0) {
            // The box takes the middle half of its cell in both directions. With q = 20 and h = 16
            // it lies 5 and 4 inside and measures 10 x 8.
            const TGPRectF box{p.X + q / 4, p.Y + h / 4, q / 2, h / 2};
            GPBrush()->SetColor(Colors[i]);
            FillRectangle(GPBrush(), box);
            if (Path)
                Path->AddRectangle(box);
        }
        const QString &word = Texte[static_cast<qsizetype>(i)];
        DrawString(word, Font, FontColor, p.X + q, p.Y, StringAlignmentNear, StringAlignmentNear);
        // The path is filled in addition to the drawing and not reset first, unlike in
        // DrawCircularText. Dividing by FFaktor takes the factor out of the font size again.
        if (Path)
            Path->AddString(word, &family, Font->GetStyle(), Font->GetSize() / FFaktor, TGPPointF{p.X + q, p.Y},
                            nullptr);
    }
}

// Sets the words side by side in one row, each in its own font and colour, without wrapping.
// Nothing is drawn unless there is one font and one colour per word.
void TMyGraphics::DrawMultiFontText(const TGPRectF &OutRect, const QStringList &Texte,
                                    const std::vector<const TGPFont *> &Fonts, const std::vector<uint32_t> &Colors,
                                    StringAlignment HorzJustify, StringAlignment VertJustify)
{
    const auto count = static_cast<size_t>(Texte.size());
    if (Fonts.size() != count || Colors.size() != count)
        return;
    std::vector<float> widths(count);
    float total = 0, height = 0;
    for (size_t i = 0; i < count; ++i) {
        const TGPSizeF size = TextSize(Texte[static_cast<qsizetype>(i)], Fonts[i]);
        widths[i] = size.Width;
        total += size.Width;
        // The tallest word sets the row height for the vertical alignment. All words share the
        // same top edge.
        height = std::max(height, size.Height);
    }
    const float y = VertJustify == StringAlignmentCenter ? OutRect.Y + OutRect.Height / 2 - height / 2
                    : VertJustify == StringAlignmentFar  ? OutRect.Y + OutRect.Height - height
                                                         : OutRect.Y;
    // Words 30 and 50 wide in a rectangle of 200 start 200 / 2 - 80 / 2 = 60 from its left edge
    // when centred.
    float x = HorzJustify == StringAlignmentCenter ? OutRect.X + OutRect.Width / 2 - total / 2
              : HorzJustify == StringAlignmentFar  ? OutRect.X + OutRect.Width - total
                                                   : OutRect.X;
    for (size_t i = 0; i < count; ++i) {
        const TGPSolidBrush brush(Colors[i]);
        DrawString(Texte[static_cast<qsizetype>(i)], Fonts[i], TGPPointF{x, y}, nullptr, &brush);
        x += widths[i];
    }
}

void TMyGraphics::GetMultiTextPos(const TGPFont *GPFont, const TGPRectF &OutRect, const QStringList &Texte,
                                  StringAlignment HorzJustify, StringAlignment VertJustify, float BlockLen,
                                  float TxtHeight, TTxtPos &TxtPos)
{
    TxtPos.assign(static_cast<size_t>(Texte.size()), TGPPointF{0, 0});
    float x = 0, lineW = 0, y = 0;
    size_t rowStart = 0;
    const auto moveRow = [&](size_t end) {
        // Each word added a gap of TxtHeight behind it, and the one after the last word must not
        // count in the alignment. Words of 30 and 50 with a gap of 10 add up to 100, and the row
        // is aligned as 90 wide.
        lineW -= TxtHeight;
        const float shift = HorzJustify == StringAlignmentCenter ? (OutRect.Width - lineW) / 2
                            : HorzJustify == StringAlignmentFar  ? OutRect.Width - lineW
                                                                 : 0;
        for (size_t k = rowStart; k < end; ++k)
            TxtPos[k].X += shift;
    };
    for (size_t i = 0; i < TxtPos.size(); ++i) {
        // BlockLen is added to each word. The default format is used here, so its margin beside
        // the text is part of the width.
        const float w = TextRect(Texte[static_cast<qsizetype>(i)], GPFont, false).Width + BlockLen;
        if (x + w > OutRect.Width) {
            moveRow(i);
            y += TxtHeight;
            rowStart = i;
            TxtPos[i] = TGPPointF{OutRect.X, OutRect.Y + y};
            // The new row starts with this word and its gap already counted, as the loop does not
            // visit the word again.
            x = w + TxtHeight;
            lineW = w + TxtHeight;
        } else {
            TxtPos[i] = TGPPointF{OutRect.X + x, OutRect.Y + y};
            x += w + TxtHeight;
            lineW += w + TxtHeight;
        }
    }
    moveRow(TxtPos.size());
    // The same vertical alignment as in LayoutMultiColorText, with TxtHeight as the row height.
    const float free = OutRect.Height - (TxtHeight + y);
    const float dy = VertJustify == StringAlignmentCenter ? free / 2 : VertJustify == StringAlignmentFar ? free : 0;
    for (TGPPointF &p : TxtPos)
        p.Y += dy;
}

// A variant of the member function with hatched boxes, a forced line break before the word
// NewLineBefore and a box for each word, whatever its colour.
void DrawMultiColorText(TMyGraphics &Graphics, const TGPFont *Font, ARGB FontColor, const TGPRectF &OutRect,
                        const QStringList &Texte, const TGPColors &Colors, const std::vector<int32_t> &Muster,
                        StringAlignment HorzJustify, StringAlignment VertJustify, int32_t NewLineBefore, bool Square,
                        TGPGraphicsPath *Path)
{
    const TGPSizeF probe = Graphics.TextSize(QStringLiteral("mm"), Font);
    const float q = Square ? probe.Height : probe.Width;
    const float h = probe.Height;
    TTxtPos pos;
    // Passes 1.4 q as the room in front of a coloured word, the same distance by which the words
    // are moved right when drawn. The two have to change together.
    Graphics.LayoutMultiColorText(Font, OutRect, Texte, HorzJustify, VertJustify, 1.4f * q, h, NewLineBefore, pos,
                                  &Colors);
    TGPFontFamily family;
    if (Path)
        Font->GetFamily(&family);
    for (size_t i = 0; i < pos.size(); ++i) {
        const TGPPointF p = pos[i];
        // With q = 20 and h = 10 the box starts 6 right and 1 down and measures 16 x 8. It ends at
        // 22 and the word starts at 28, which leaves a gap of 6.
        const TGPRectF box{p.X + 0.3f * q, p.Y + 0.1f * h, 0.8f * q, 0.8f * h};
        // Colors and Muster may be shorter than the word list: a missing colour counts as 0 and a
        // missing pattern as a solid fill.
        const ARGB color = i < Colors.size() ? Colors[i] : 0;
        const int32_t style = i < Muster.size() ? Muster[i] : HatchStyleSolidFill;
        HatchFillRect(&Graphics, box, style, color, 0x00000000);
        if (Path)
            Path->AddRectangle(box);
        const QString &word = Texte[static_cast<qsizetype>(i)];
        Graphics.DrawString(word, Font, FontColor, p.X + 1.4f * q, p.Y, StringAlignmentNear, StringAlignmentNear);
        if (Path)
            Path->AddString(word, &family, Font->GetStyle(), Font->GetSize() / Graphics.Faktor(),
                            TGPPointF{p.X + 1.4f * q, p.Y}, nullptr);
    }
}
