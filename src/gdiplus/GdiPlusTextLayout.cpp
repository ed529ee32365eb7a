// Line layout of GDI+ text: breaking, trimming, alignment and the measured boxes.
// Advances are the font's design advances scaled to the em size, never rounded to pixels.

#include "GdiPlusTextImpl.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zvgdip {

namespace {

// Turns a string into positioned characters and lines, and those into one glyph outline. The text
// first becomes a list of items with advances, a Breaker groups the items into raw lines, lines
// too many or too long are dropped or trimmed, and what remains gets its cells in a line frame
// where x runs along the line. A single transform then maps that frame to world units, so vertical
// text shares the code of horizontal text. Raw lines index the items, while laid characters carry
// indices into the original string. layoutOutline takes the finished layout and adds made-up
// styles and bars.
constexpr char32_t Ellipsis = 0x2026;

// Blanks and tabs allow a line break behind them and are stripped at line ends. A Break ends its
// line, and Control items keep a place in the list but have no width.
enum class Kind { Glyph, Blank, Tab, Break, Control };

struct Item
{
    int source = 0;
    // Two for a surrogate pair, for "&&" and for a carriage return with its line feed; one
    // otherwise.
    int sourceLength = 1;
    char32_t code = 0;
    Kind kind = Kind::Glyph;
    double advance = 0; // tabs get theirs from their position
    unsigned glyph = 0;
    // Stays null for tabs, breaks and control characters, which have no glyph.
    const FontFace *face = nullptr;
    bool hotkey = false;
};

struct RawLine
{
    int begin = 0;      // item range of the line
    // One past the last item. The hard break that ends a line isn't part of it; next skips over
    // that.
    int end = 0;
    int contentEnd = 0; // end without trailing blanks
    int next = 0;       // first item of the following line
    int fitted = -1;    // for a trimmed line: the items shown; the rest did not fit
    bool ellipsis = false;
};

struct Settings
{
    INT flags = 0;
    StringAlignment align = StringAlignmentNear;
    StringAlignment lineAlign = StringAlignmentNear;
    StringTrimming trimming = StringTrimmingCharacter;
    INT hotkeyPrefix = HotkeyPrefixNone;
    REAL firstTabOffset = 0;
    // Points into the caller's format, which must outlive these settings; null means that no
    // format was given.
    const std::vector<REAL> *tabStops = nullptr;
    bool typographic = false;
};

Settings settingsOf(const GpStringFormat *format)
{
    Settings s;
    if (!format)
        return s;
    s.flags = format->flags;
    s.align = format->align;
    s.lineAlign = format->lineAlign;
    s.trimming = format->trimming;
    s.hotkeyPrefix = format->hotkeyPrefix;
    s.firstTabOffset = format->firstTabOffset;
    s.tabStops = &format->tabStops;
    s.typographic = format->typographic;
    return s;
}

// The character stays on the line it ends, so "well-known" can break into "well-" and "known".
bool breaksAfter(char32_t c)
{
    return c == '-' || c == 0x2010 || c == 0x2013 || c == 0x2014 || c == '/' || c == '?' || c == '!';
}

std::vector<Item> makeItems(const QString &text, const FontFace &face, double emSize, int style, INT flags,
                            INT hotkeyPrefix)
{
    const bool fallback = !(flags & StringFormatFlagsNoFontFallback);
    std::vector<Item> items;
    items.reserve(static_cast<size_t>(text.size()));
    bool nextIsHotkey = false;
    for (int i = 0; i < text.size(); ++i) {
        Item item;
        item.source = i;
        char32_t c = text.at(i).unicode();
        // Only a complete pair is joined. A lone surrogate goes on as a character of its own.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i).unicode(), text.at(i + 1).unicode());
            item.sourceLength = 2;
        }
        // A single ampersand makes no item, so source indices can have gaps. "A&&B" gives items
        // with the sources 0, 1 and 3, and "&File" starts with F at source 1.
        if (hotkeyPrefix != HotkeyPrefixNone && c == '&') {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                item.sourceLength = 2; // "&&" shows one ampersand
            } else {
                nextIsHotkey = true;
                continue;
            }
        }
        item.code = c;
        if (c == '\r' || c == '\n' || c == 0x2028 || c == 0x2029) {
            item.kind = Kind::Break;
            // A carriage return with its line feed is one break; as two it would leave an empty
            // line between.
            if (c == '\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                item.sourceLength = 2;
        } else if (c == '\t') {
            item.kind = Kind::Tab;
        } else if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x200B || c == 0xFEFF) {
            item.kind = Kind::Control;
        } else {
            GlyphInfo info = glyphFor(face, c);
            item.face = &face;
            // Glyph 0 means that the face lacks the character. Another installed face is then
            // tried, unless the format forbids it, and if none is found the font's own missing
            // glyph stays.
            if (info.glyph == 0 && fallback && c > ' ') {
                if (const FontFace *other = fallbackFace(c, style)) {
                    info = glyphFor(*other, c);
                    item.face = other;
                }
            }
            item.glyph = info.glyph;
            // The divisor is the em height of the face that supplied the glyph, since a fallback
            // may use other design units. An advance of 500 in a face of 1000 units gives 6 at an
            // em size of 12.
            item.advance = info.advance * emSize / item.face->emHeight;
            item.kind = (c == ' ' || c == 0x3000) ? Kind::Blank : Kind::Glyph;
            // With any other prefix mode that handles ampersands, the ampersand is still removed
            // but nothing gets underlined.
            item.hotkey = nextIsHotkey && hotkeyPrefix == HotkeyPrefixShow;
        }
        // The mark applies only to the item right after the ampersand; a tab or break there uses
        // it up.
        nextIsHotkey = false;
        // The loop adds one itself, so only the extra units of a longer item are skipped here.
        i += item.sourceLength - 1;
        items.push_back(item);
    }
    return items;
}

// Where the text of a line restarts after a tab at x (line frame, padding excluded).
double tabTarget(double x, const Settings &s, double em)
{
    if (!s.tabStops || s.tabStops->empty()) {
        // No tab stops set: every four ems, counted from the first offset.
        const double step = 4.0 * em;
        // At an em of 12 the stops are 48 apart: x 50 goes to 96, and so does x 48, because a tab
        // on a stop moves to the next one. The small term keeps rounding from finding the same
        // stop again.
        const double from = x - s.firstTabOffset;
        return s.firstTabOffset + (std::floor(from / step + 1e-9) + 1.0) * step;
    }
    // The stops are distances from one to the next, not positions. The values 40 and 30 mean stops
    // at 40 and 70, then 100, 130 and so on by repeating the last distance.
    double stop = s.firstTabOffset;
    for (REAL delta : *s.tabStops) {
        stop += delta;
        if (stop > x + 1e-9)
            return stop;
    }
    // The lower bound keeps the step positive; with a last distance of zero or less the loop below
    // would not end.
    const double last = std::max<double>(s.tabStops->back(), em * 0.01);
    while (stop <= x + 1e-9)
        stop += last;
    return stop;
}

// The position x matters only for tabs, so callers have to walk a line from its start to get their
// widths right.
double advanceAt(const Item &item, double x, const Settings &s, double em)
{
    if (item.kind == Kind::Tab)
        return tabTarget(x, s, em) - x;
    if (item.kind == Kind::Break || item.kind == Kind::Control)
        return 0;
    return item.advance;
}

// Keeps references to the items and settings, so both must outlive it. The same class serves for
// breaking and for trimming, with a limit that may differ between the two.
class Breaker
{
public:
    Breaker(const std::vector<Item> &items, const Settings &s, double em, double limit)
        : items_(items), s_(s), em_(em), limit_(limit)
    {
    }

    // Breaks the items into lines; a line ends at a hard break, or, when limit is finite,
    // before the word that would pass it (inside a word that alone is too long).
    std::vector<RawLine> run() const
    {
        std::vector<RawLine> lines;
        const int count = static_cast<int>(items_.size());
        int start = 0;
        // Ends because fillLine takes at least one item each time, however small the limit is.
        while (start < count) {
            RawLine line = fillLine(start);
            lines.push_back(line);
            start = line.next;
        }
        if (count > 0 && items_.back().kind == Kind::Break) {
            // A final line break opens an empty last line, which is measured too.
            RawLine empty;
            empty.begin = empty.end = empty.contentEnd = empty.next = count;
            lines.push_back(empty);
        }
        return lines;
    }

    RawLine fillLine(int start) const
    {
        const int count = static_cast<int>(items_.size());
        // A little slack lets text that fits exactly stay on its line in spite of rounding in the
        // sums.
        const double tolerance = em_ * 1e-4;
        double x = 0;
        int breakAt = -1;
        RawLine line;
        line.begin = start;
        for (int i = start; i < count; ++i) {
            const Item &item = items_[i];
            if (item.kind == Kind::Break)
                return finish(line, i, i + 1);
            const double advance = advanceAt(item, x, s_, em_);
            // Blanks may run past the limit without forcing a break; only the next visible item
            // does. This keeps them at the end of the old line instead of the start of the new
            // one.
            if (item.kind == Kind::Blank || item.kind == Kind::Tab) {
                x += advance;
                breakAt = i + 1;
                continue;
            }
            // With items 10 wide and a limit of 50, "aaa bbb" reaches 50 at the first b and would
            // pass it at the second, so the line ends at item 4, behind the blank. The test on
            // start lets a first item through even if it is too wide.
            if (x + advance > limit_ + tolerance && i > start) {
                if (breakAt > start)
                    return finish(line, breakAt, breakAt);
                // No earlier break exists, so the word itself is split before the item that
                // doesn't fit.
                return finish(line, i, i);
            }
            x += advance;
            // A blank next would set its own later break, so this one is recorded only before a
            // glyph.
            if (breaksAfter(item.code) && i + 1 < count && items_[i + 1].kind == Kind::Glyph)
                breakAt = i + 1;
        }
        return finish(line, count, count);
    }

    RawLine finish(RawLine line, int end, int next) const
    {
        line.end = end;
        line.next = next;
        line.contentEnd = end;
        // Trailing control characters go as well, or one behind a blank would stop the stripping
        // too early.
        while (line.contentEnd > line.begin && (items_[line.contentEnd - 1].kind == Kind::Blank ||
                                                items_[line.contentEnd - 1].kind == Kind::Tab ||
                                                items_[line.contentEnd - 1].kind == Kind::Control))
            --line.contentEnd;
        return line;
    }

    double width(int begin, int end) const
    {
        double x = 0;
        // Starts from zero, so tab widths are correct only if begin is the first item of a line.
        for (int i = begin; i < end; ++i)
            x += advanceAt(items_[i], x, s_, em_);
        return x;
    }

    // The line cut to fit the limit, as the trimming asks. The rest of the text is left out.
    RawLine trim(const RawLine &line, double ellipsisWidth) const
    {
        RawLine out = line;
        const StringTrimming mode = s_.trimming;
        if (mode == StringTrimmingNone)
            return out;
        const bool withEllipsis = mode == StringTrimmingEllipsisCharacter || mode == StringTrimmingEllipsisWord ||
                                  mode == StringTrimmingEllipsisPath;
        const bool byWord = mode == StringTrimmingWord || mode == StringTrimmingEllipsisWord;
        // The ellipsis takes its room first. If it is wider than the limit, no visible text fits
        // and only the ellipsis remains.
        const double room = limit_ - (withEllipsis ? ellipsisWidth : 0.0) + em_ * 1e-4;
        const int count = static_cast<int>(items_.size());
        double x = 0;
        int fitEnd = line.begin;
        int wordEnd = -1;
        // The walk passes the line's own end and goes on to the next hard break, so a wrapped last
        // line can be filled with part of the word that had moved to the following line.
        for (int i = line.begin; i < count && items_[i].kind != Kind::Break; ++i) {
            const double advance = advanceAt(items_[i], x, s_, em_);
            const bool blank = items_[i].kind == Kind::Blank || items_[i].kind == Kind::Tab;
            // The word ends before the blank. This is noted even when trimming by character, but
            // used only when trimming by word.
            if (blank)
                wordEnd = fitEnd;
            if (!blank && x + advance > room)
                break;
            x += advance;
            fitEnd = i + 1;
            if (byWord && breaksAfter(items_[i].code))
                wordEnd = fitEnd;
        }
        // Goes back only if the cut fell before a glyph. With items 10 wide and room for 55, "aaa
        // bbb" stops at item 5 and returns to 3. Without an earlier word end the cut by character
        // stands.
        if (byWord && wordEnd > line.begin && fitEnd < count && items_[fitEnd].kind == Kind::Glyph)
            fitEnd = wordEnd;
        out.end = fitEnd;
        out.next = fitEnd;
        out = finish(out, fitEnd, fitEnd);
        out.ellipsis = withEllipsis;
        return out;
    }

private:
    const std::vector<Item> &items_;
    const Settings &s_;
    double em_;
    double limit_;
};

StringAlignment mirrored(StringAlignment a)
{
    return a == StringAlignmentNear ? StringAlignmentFar : a == StringAlignmentFar ? StringAlignmentNear : a;
}

// Start of a box of the given size in a span starting at origin; a span of 0 is a point.
double place(StringAlignment a, double origin, double span, double size)
{
    // With a span of 0 the origin is an anchor: a box of size 40 starts at -20 when centred and at
    // -40 when set far.
    switch (a) {
    case StringAlignmentCenter:
        return origin + (span - size) / 2.0;
    case StringAlignmentFar:
        return origin + span - size;
    case StringAlignmentNear:
    default:
        return origin;
    }
}

} // namespace

TextLayout layoutText(const QString &text, const FontFamilyData &family, int style, double emSize,
                      const QRectF &layoutRect, const GpStringFormat *format)
{
    TextLayout layout;
    const Settings s = settingsOf(format);
    const FontFace *face = family.faceFor(style);
    layout.face = face;
    layout.style = style;
    layout.emSize = emSize;
    layout.underline = (style & FontStyleUnderline) != 0;
    layout.strikeout = (style & FontStyleStrikeout) != 0;
    // The result then has no lines and a zero count, so callers can use it without a special case.
    // The negated comparison also catches NaN.
    if (!face || !(emSize > 0) || !std::isfinite(emSize) || !std::isfinite(layoutRect.x()) ||
        !std::isfinite(layoutRect.y()))
        return layout;
    const double scale = emSize / face->emHeight;
    layout.lineHeight = face->lineSpacing * scale;
    layout.ascent = face->cellAscent * scale;

    // A negative or endless extent of the layout is no limit, as a zero one.
    auto extent = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
    const bool vertical = (s.flags & StringFormatFlagsDirectionVertical) != 0;
    const bool rightToLeft = (s.flags & StringFormatFlagsDirectionRightToLeft) != 0;
    // In the line frame, lines run along x and stack along y; vertical text turns the frame
    // a quarter clockwise, so its lines run down and stack from right to left.
    const double spanAlong = extent(vertical ? layoutRect.height() : layoutRect.width());
    const double spanAcross = extent(vertical ? layoutRect.width() : layoutRect.height());
    const double padding = s.typographic ? 0.0 : emSize / 6.0;
    const bool limited = spanAlong > 0;
    // An em of 12 pads 2 at each end, so a width of 100 leaves 96 for text. A rectangle narrower
    // than its padding gives 0, not a negative limit.
    const double limit = limited ? std::max(0.0, spanAlong - 2 * padding) : std::numeric_limits<double>::infinity();
    const bool wrap = limited && !(s.flags & StringFormatFlagsNoWrap);

    const std::vector<Item> items = makeItems(text, *face, emSize, style, s.flags, s.hotkeyPrefix);
    // Without wrapping the lines end only at hard breaks. The real limit is still applied later,
    // by the trimmer.
    const Breaker breaker(items, s, emSize, wrap ? limit : std::numeric_limits<double>::infinity());
    std::vector<RawLine> lines = breaker.run();

    // Lines that fit across.
    size_t shown = lines.size();
    // The height drops lines unless NoClip is set without LineLimit. LineLimit wants whole lines,
    // otherwise a line counts once its top is inside: with lines of 14 in a height of 30, that
    // makes 2 against 3.
    if (spanAcross > 0 && !(s.flags & StringFormatFlagsNoClip && !(s.flags & StringFormatFlagsLineLimit))) {
        const double tolerance = layout.lineHeight * 1e-4;
        size_t fit = 0;
        while (fit < lines.size()) {
            const double top = fit * layout.lineHeight;
            const bool fits = (s.flags & StringFormatFlagsLineLimit) ? top + layout.lineHeight <= spanAcross + tolerance
                                                                    : top < spanAcross - tolerance;
            if (!fits)
                break;
            ++fit;
        }
        shown = fit;
    }
    const bool cut = shown < lines.size();
    lines.resize(shown);

    const Breaker trimmer(items, s, emSize, limit);
    // The ellipsis comes from the font's own face without a fallback, so its advance uses the same
    // scale as the font.
    const GlyphInfo ellipsisGlyph = glyphFor(*face, Ellipsis);
    const double ellipsisWidth = ellipsisGlyph.advance * scale;
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        // The width excludes trailing blanks, so a line isn't trimmed just for spaces behind its
        // text.
        const bool tooLong = limited && !wrap && breaker.width(lines[i].begin, lines[i].contentEnd) > limit + emSize * 1e-4;
        if ((last && cut && limited) || tooLong) {
            const int next = lines[i].next;
            RawLine trimmed = trimmer.trim(lines[i], ellipsisWidth);
            // Records where the shown items end, which later sets the line's sourceEnd in place of
            // next.
            trimmed.fitted = trimmed.end;
            if (!(last && cut) && tooLong)
                trimmed.next = next; // a cut unwrapped line gives up only its own rest
            lines[i] = trimmed;
        }
    }

    // Right-to-left text only swaps the near and far sides here; the items keep their order.
    const StringAlignment align = rightToLeft ? mirrored(s.align) : s.align;
    const bool measureTrailing = (s.flags & StringFormatFlagsMeasureTrailingSpaces) != 0;
    const double blockHeight = lines.size() * layout.lineHeight;
    // A block taller than the span gets a negative top when centred or set far, so it sticks out
    // above the rectangle.
    const double blockTop = place(s.lineAlign, 0.0, spanAcross, blockHeight);

    for (size_t li = 0; li < lines.size(); ++li) {
        const RawLine &raw = lines[li];
        LaidLine line;
        line.firstChar = static_cast<int>(layout.chars.size());
        line.top = blockTop + li * layout.lineHeight;
        const int measuredEnd = measureTrailing ? raw.end : raw.contentEnd;
        double textWidth = breaker.width(raw.begin, measuredEnd);
        if (raw.ellipsis)
            textWidth = breaker.width(raw.begin, raw.contentEnd) + ellipsisWidth;
        line.width = textWidth + 2 * padding;
        line.x = place(align, 0.0, limited ? spanAlong : 0.0, line.width);
        line.inkLeft = line.x + padding;
        line.inkRight = line.inkLeft + textWidth;
        const double baseline = line.top + layout.ascent;
        // Counts from the line's start just as Breaker::width does, so that tabs get the same
        // width here as in the measured line.
        double x = 0;
        for (int i = raw.begin; i < raw.end; ++i) {
            const Item &item = items[i];
            const double advance = advanceAt(item, x, s, emSize);
            LaidChar ch;
            ch.source = item.source;
            // Blanks behind the text have no room unless they are measured.
            const bool hanging = i >= raw.contentEnd && !measureTrailing;
            ch.cell = QRectF(line.inkLeft + x, line.top, hanging ? 0.0 : advance, layout.lineHeight);
            ch.baselineY = baseline;
            ch.glyph = item.glyph;
            ch.face = item.face;
            ch.drawn = item.kind == Kind::Glyph;
            ch.hotkey = item.hotkey;
            layout.chars.push_back(ch);
            x += advance;
        }
        if (raw.ellipsis) {
            // The ellipsis follows the last visible item, not the trailing blanks. Its source
            // stays -1, which keeps it out of character ranges.
            const double at = breaker.width(raw.begin, raw.contentEnd);
            LaidChar ch;
            ch.cell = QRectF(line.inkLeft + at, line.top, ellipsisWidth, layout.lineHeight);
            ch.baselineY = baseline;
            ch.glyph = ellipsisGlyph.glyph;
            ch.face = face;
            ch.drawn = true;
            layout.chars.push_back(ch);
        }
        line.endChar = static_cast<int>(layout.chars.size());
        const int consumed = raw.fitted >= 0 ? raw.fitted : raw.next;
        // The first item not consumed gives the end in the string. An ampersand prefix just before
        // that item has no item itself and so counts as consumed.
        line.sourceEnd = consumed < static_cast<int>(items.size()) ? items[consumed].source
                                                                   : static_cast<int>(text.size());
        layout.lines.push_back(line);
    }

    layout.linesFilled = static_cast<int>(layout.lines.size());
    // Lines follow the order of the text, so the end of the last one is the total. It counts
    // UTF-16 units, as source indices do.
    layout.codepointsFitted = layout.lines.empty() ? 0 : layout.lines.back().sourceEnd;

    // Bounds in the frame, then in world units.
    QRectF frameBounds;
    for (const LaidLine &line : layout.lines) {
        const QRectF box(line.x, line.top, line.width, layout.lineHeight);
        frameBounds = frameBounds.isNull() ? box : frameBounds.united(box);
    }
    // GDI+ measures an eighth of the em below the last line, as it pads the line ends.
    if (!layout.lines.empty() && !s.typographic)
        frameBounds.setHeight(frameBounds.height() + emSize / 8.0);
    // Without lines the box has no size but still sits where the alignment would have put the
    // text.
    if (layout.lines.empty())
        frameBounds = QRectF(place(align, 0.0, limited ? spanAlong : 0.0, 0.0), blockTop, 0.0, 0.0);
    // Keeps the measured box, including the extra eighth, from reaching below the rectangle. The
    // larger of the two values prevents a negative height when the box starts beyond it.
    if (spanAcross > 0 && frameBounds.bottom() > spanAcross && frameBounds.height() > 0 &&
        !(s.flags & StringFormatFlagsNoClip))
        frameBounds.setBottom(std::max(frameBounds.top(), spanAcross));

    // A frame point (x, y) goes to (left + spanAcross - y, top + x). In a rectangle at (10, 20)
    // with width 100, the point (5, 14) lands at (96, 25).
    if (vertical)
        layout.frame = QTransform(0, 1, -1, 0, layoutRect.x() + spanAcross, layoutRect.y());
    else
        layout.frame = QTransform::fromTranslate(layoutRect.x(), layoutRect.y());
    layout.bounds = layout.frame.mapRect(frameBounds);
    return layout;
}

QPainterPath layoutOutline(const TextLayout &layout, std::vector<QPainterPath> *perCharacter)
{
    QPainterPath all;
    // With Qt's default odd-even rule, overlapping glyphs and bars would cut holes into each
    // other.
    all.setFillRule(Qt::WindingFill);
    if (!layout.face)
        return all;
    const FontFace &face = *layout.face;
    const double scale = layout.emSize / face.emHeight;

    for (const LaidChar &ch : layout.chars) {
        if (!ch.drawn)
            continue;
        // Each character is scaled and styled by its own face, so a fallback that really is bold
        // isn't thickened again.
        const FontFace &glyphFace = ch.face ? *ch.face : face;
        const double glyphScale = layout.emSize / glyphFace.emHeight;
        // Styles the face lacks are made up: a slant for italic, a thicker outline for bold.
        const bool slant = (layout.style & FontStyleItalic) && !(glyphFace.style & FontStyleItalic);
        const bool embolden = (layout.style & FontStyleBold) && !(glyphFace.style & FontStyleBold);
        // The y axis points down, so the negative factor moves points above the baseline to the
        // right: 1000 units up shifts by 200. The baseline itself stays in place.
        const QTransform shape = QTransform(glyphScale, 0, slant ? -0.2 * glyphScale : 0.0, glyphScale, 0, 0);
        QPainterPath glyph = glyphOutline(glyphFace, ch.glyph);
        if (embolden && !glyph.isEmpty()) {
            QPainterPathStroker stroker;
            // Half of the stroke lies outside the outline, which adds 32 units on each side at an
            // em height of 2048. The advance stays that of the face.
            stroker.setWidth(glyphFace.emHeight / 32.0);
            stroker.setJoinStyle(Qt::RoundJoin);
            glyph = glyph.united(stroker.createStroke(glyph));
        }
        // The order matters: the glyph is scaled and slanted about its own origin, set on its
        // line, and only then mapped to world units.
        const QTransform place = shape * QTransform::fromTranslate(ch.cell.x(), ch.baselineY) * layout.frame;
        QPainterPath mapped = place.map(glyph);
        if (perCharacter)
            perCharacter->push_back(mapped);
        all.addPath(mapped);
    }

    // Underline and strikeout run under the measured text of each line; a hot key is
    // underlined under its own cell.
    QPainterPath bars;
    auto bar = [&](double left, double right, double baseline, int position, int thickness) {
        if (right <= left)
            return;
        // A face with no thickness still gets a bar one design unit high. The position is the
        // bar's centre, counted upwards: baseline 20, scale 0.01, position -200 and thickness 100
        // give a top of 21.5.
        const double h = std::max(1.0, double(thickness)) * scale;
        const double top = baseline - position * scale - h / 2.0;
        QPainterPath rect;
        rect.addRect(QRectF(left, top, right - left, h));
        bars.addPath(layout.frame.map(rect));
    };
    for (const LaidLine &line : layout.lines) {
        const double baseline = line.top + layout.ascent;
        if (layout.underline)
            bar(line.inkLeft, line.inkRight, baseline, face.underlinePosition, face.underlineThickness);
        // The strikeout position is taken as the bar's upper edge, so half the thickness comes off
        // to reach the centre that bar expects.
        if (layout.strikeout)
            bar(line.inkLeft, line.inkRight, baseline,
                face.strikeoutPosition - face.strikeoutThickness / 2, face.strikeoutThickness);
        for (int i = line.firstChar; i < line.endChar; ++i) {
            const LaidChar &ch = layout.chars[i];
            // Underlined text already has a bar there, so a second one is left out.
            if (ch.hotkey && !layout.underline)
                bar(ch.cell.left(), ch.cell.right(), baseline, face.underlinePosition, face.underlineThickness);
        }
    }
    // The bars are gathered apart from the glyphs so that a caller collecting characters gets them
    // as one final path.
    if (!bars.isEmpty()) {
        all.addPath(bars);
        if (perCharacter)
            perCharacter->push_back(bars);
    }
    return all;
}

} // namespace zvgdip
