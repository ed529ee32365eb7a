/*
 * Turns text into vector outlines from GDI glyph data and lays them out as a block or inside a
 * closed shape. SetFont must come first: it selects the font, loads its kerning pairs and empties
 * the glyph cache, which then fills on demand. GetBlockText and GetEnvelopeText describe their
 * area as lines, a fixed step apart or as strips scanned from the flattened envelope, and hand
 * them to LayoutLines. That measures with CharAdvance, picks a break with ChooseBreak and has
 * PlaceLine draw and align the line. Without a font, metrics and advances are zero and nothing is
 * drawn.
 */
#include "GPEnvelopeText.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

constexpr char16_t CR = u'\r';
constexpr char16_t LF = u'\n';
constexpr char16_t Blank = u' ';
// Marks a place where a word may be split. It takes no width and is not drawn; a hyphen appears if
// the line breaks there.
constexpr char16_t SoftBreak = u'\u00A6';

// Far more lines than any card holds; a text fill in an absurdly high rectangle stops here.
constexpr int64_t MaxLines = 100000;

// A FIXED holds its fraction first and its whole part second, so {0, 1} is 1.0. The second matrix
// negates y, because GDI outlines grow upwards.
constexpr MAT2 IdentityTransform{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
constexpr MAT2 FlipTransform{{0, 1}, {0, 0}, {0, 0}, {0, -1}};

// Layout code is careful with rounding: halves go to even.
float RoundEven(double v)
{
    return static_cast<float>(std::nearbyint(v));
}

// A division of the justification choice that has no finite answer counts as 1.
float SafeRatio(float Num, float Den)
{
    // Written as a negated test so that a NaN divisor is caught along with zero and negative ones.
    if (!(Den > 0))
        return 1.0f;
    const float r = Num / Den;
    return std::isfinite(r) ? r : 1.0f;
}

// Line height factors that cannot scale anything count as 1.
float UsableFactor(float Factor)
{
    return std::isfinite(Factor) && Factor > 0 ? Factor : 1.0f;
}

TGPPointF FixedPoint(const uint8_t *p)
{
    // Copied out rather than cast, since the byte buffer promises no alignment for POINTFX.
    POINTFX fx;
    std::memcpy(&fx, p, sizeof fx);
    return {static_cast<float>(FixedToDouble(fx.x)), static_cast<float>(FixedToDouble(fx.y))};
}

} // namespace

// ---- Kerning pairs ----

void TETKernings::Clear()
{
    FPairs.clear();
}

void TETKernings::Fill(const KERNINGPAIR *KerningPairs, int32_t Cnt)
{
    Clear();
    if (!KerningPairs || Cnt <= 0)
        return;
    FPairs.reserve(static_cast<size_t>(Cnt));
    for (int32_t i = 0; i < Cnt; ++i) {
        // 'A' (0x41) followed by 'V' (0x56) gives 0x00560041. A second character from 0x8000 on
        // makes the key negative, which does no harm as long as sorting and lookup both compare
        // signed.
        const uint32_t key = uint32_t(KerningPairs[i].wFirst) | (uint32_t(KerningPairs[i].wSecond) << 16);
        FPairs.emplace_back(static_cast<int32_t>(key), KerningPairs[i].iKernAmount);
    }
    // The order is what the binary search in GetAmount relies on. Being stable, the sort leaves
    // the first of two entries for the same pair in front, and that is the one found.
    std::stable_sort(FPairs.begin(), FPairs.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
}

int32_t TETKernings::GetAmount(char16_t Char1, char16_t Char2) const
{
    const auto key = static_cast<int32_t>(uint32_t(Char1) | (uint32_t(Char2) << 16));
    const auto it = std::lower_bound(FPairs.begin(), FPairs.end(), key,
                                     [](const auto &pair, int32_t k) { return pair.first < k; });
    return it != FPairs.end() && it->first == key ? it->second : 0;
}

// ---- Glyphs ----

TGlyphData::TGlyphData() = default;

TGlyphData::TGlyphData(uint16_t Glyph, const TGPGraphicsPath *Path, const TGPPointF &BlackBox,
                       const TGPPointF &CellInc)
    : FGlyph(Glyph), FPath(std::make_unique<TGPGraphicsPath>(Path)), FBlackBox(BlackBox), FCellInc(CellInc)
{
}

// Replaces and destroys an entry already held for Glyph, so earlier pointers to it become invalid.
// Adding other glyphs leaves existing pointers valid, because each entry has its own allocation.
TGlyphData *TGPGlyphCache::AddGlyph(uint16_t Glyph, const TGPGraphicsPath *Path, const TGPPointF &BlackBox,
                                    const TGPPointF &CellInc)
{
    auto &slot = FGlyphs[Glyph];
    slot = std::make_unique<TGlyphData>(Glyph, Path, BlackBox, CellInc);
    return slot.get();
}

void TGPGlyphCache::Clear()
{
    FGlyphs.clear();
}

TGlyphData *TGPGlyphCache::Find(uint16_t Glyph) const
{
    const auto it = FGlyphs.find(Glyph);
    return it != FGlyphs.end() ? it->second.get() : nullptr;
}

void AddGlyphOutlineBuffer(TGPGraphicsPath &Path, const uint8_t *Buffer, size_t Size)
{
    if (!Buffer)
        return;
    size_t offset = 0;
    while (offset + sizeof(TTPOLYGONHEADER) <= Size) {
        TTPOLYGONHEADER header;
        std::memcpy(&header, Buffer + offset, sizeof header);
        // The lower bound on cb guarantees that offset moves forward; the upper bound keeps the
        // whole polygon inside the buffer. The subtraction cannot wrap, as the loop condition
        // holds offset below Size.
        if (header.dwType != TT_POLYGON_TYPE || header.cb < sizeof header || header.cb > Size - offset)
            return;
        const size_t end = offset + header.cb;
        // The start point follows the two DWORDs cb and dwType, hence the 8 bytes.
        TGPPointF p = FixedPoint(Buffer + offset + 8);
        Path.StartFigure();
        size_t at = offset + sizeof header;
        while (at + 4 <= end) {
            WORD type = 0;
            WORD count = 0;
            std::memcpy(&type, Buffer + at, 2);
            std::memcpy(&count, Buffer + at + 2, 2);
            if (at + 4 + size_t(count) * sizeof(POINTFX) > end)
                break;
            std::vector<TGPPointF> q(count);
            for (WORD i = 0; i < count; ++i)
                q[i] = FixedPoint(Buffer + at + 4 + i * sizeof(POINTFX));
            if (type == TT_PRIM_LINE) {
                for (const TGPPointF &next : q) {
                    Path.AddLine(p, next);
                    p = next;
                }
            } else if (type == TT_PRIM_QSPLINE) {
                // The points are control points except the last, which ends the curve. Between two
                // neighbouring controls lies an implied curve point at their midpoint: three
                // points q0, q1, q2 give one curve ending midway between q0 and q1, and a second
                // ending at q2.
                for (size_t i = 0; i + 1 < q.size(); ++i) {
                    const TGPPointF c = q[i];
                    const TGPPointF e = i + 2 == q.size()
                                            ? q[i + 1]
                                            : TGPPointF{(q[i].X + q[i + 1].X) / 2, (q[i].Y + q[i + 1].Y) / 2};
                    // Raises the quadratic curve to a cubic: each new control lies two thirds of
                    // the way from an end point to the old one. From (0,0) over (3,3) to (6,0) the
                    // controls become (2,2) and (4,2).
                    Path.AddBezier(p, {p.X + 2.0f / 3 * (c.X - p.X), p.Y + 2.0f / 3 * (c.Y - p.Y)},
                                   {c.X + 1.0f / 3 * (e.X - c.X), c.Y + 1.0f / 3 * (e.Y - c.Y)}, e);
                    p = e;
                }
            } else if (type == TT_PRIM_CSPLINE) {
                // Fonts with cubic outlines: kept, so that their text does not vanish.
                for (size_t i = 0; i + 2 < q.size(); i += 3) {
                    Path.AddBezier(p, q[i], q[i + 1], q[i + 2]);
                    p = q[i + 2];
                }
            }
            at += 4 + size_t(count) * sizeof(POINTFX);
        }
        Path.CloseFigure();
        if (Path.GetLastStatus() != Ok)
            return;
        offset = end;
    }
}

// ---- Graphics text ----

TGPGraphicsText::TGPGraphicsText() = default;

TGPGraphicsText::~TGPGraphicsText()
{
    ReleaseFont();
}

void TGPGraphicsText::ReleaseFont()
{
    if (FDC) {
        // The old font goes back first: GDI does not delete a font that is still selected into a
        // device context. The handles are cleared afterwards, so a second call does nothing.
        if (FOldFont)
            SelectObject(FDC, FOldFont);
        ReleaseDC(nullptr, FDC);
    }
    FDC = nullptr;
    FOldFont = nullptr;
    if (FFont)
        DeleteObject(FFont);
    FFont = nullptr;
}

void TGPGraphicsText::SetFont(const LOGFONTA &LogFont, bool FlipY)
{
    LOGFONTW wide{};
    LogFontAToW(LogFont, wide);
    SetFont(wide, FlipY);
}

// Cached outlines and kerning belong to the old font and flip setting, so both are dropped before
// anything can fail. If no font or context can be had, the object stays usable with zero metrics
// and empty glyphs.
void TGPGraphicsText::SetFont(const LOGFONTW &LogFont, bool FlipY)
{
    FFlipY = FlipY;
    FGlyphCache.Clear();
    FKerningPairs.Clear();
    ReleaseFont();
    FFont = CreateFontIndirectW(&LogFont);
    if (!FFont)
        return;
    // One screen context with the font selected serves every later glyph and metric.
    FDC = GetDC(nullptr);
    if (!FDC)
        return;
    FOldFont = SelectObject(FDC, FFont);
    // The first call, without a buffer, asks for the number of pairs; the second fetches them, and
    // its own count is what Fill receives.
    const DWORD count = GetKerningPairsW(FDC, 0, nullptr);
    if (count > 0) {
        std::vector<KERNINGPAIR> pairs(count);
        const DWORD read = GetKerningPairsW(FDC, count, pairs.data());
        FKerningPairs.Fill(pairs.data(), static_cast<int32_t>(read));
    }
}

TEXTMETRICW TGPGraphicsText::TextMetrics() const
{
    TEXTMETRICW tm{};
    if (!FDC || !GetTextMetricsW(FDC, &tm))
        tm = {};
    return tm;
}

// Does not return null: a character without an outline is cached too, with an empty path and zero
// advance. CharAdvance and AddCharGlyph rely on this, and the failed read is not repeated until
// the next SetFont.
TGlyphData *TGPGraphicsText::Glyph(char16_t Char)
{
    if (TGlyphData *cached = FGlyphCache.Find(Char))
        return cached;
    return ReadGlyphOutline(Char);
}

bool TGPGraphicsText::ReadOutline(char16_t Char, TGPGraphicsPath &Path, GLYPHMETRICS &Metrics) const
{
    Metrics = {};
    if (!FDC)
        return false;
    const MAT2 &m = FFlipY ? FlipTransform : IdentityTransform;
    const UINT format = GGO_NATIVE | GGO_UNHINTED;
    // The first call yields the metrics and the buffer size. A size of 0, as for a blank, is no
    // error: the path stays empty, the advance is valid and the answer is true, so GetGraphicsText
    // counts that character as well.
    const DWORD size = GetGlyphOutlineW(FDC, Char, format, &Metrics, 0, nullptr, &m);
    if (size == GDI_ERROR) {
        // Nothing to draw; the layouts still need an advance.
        Metrics = {};
        return false;
    }
    if (size > 0) {
        std::vector<uint8_t> buffer(size);
        if (GetGlyphOutlineW(FDC, Char, format, &Metrics, size, buffer.data(), &m) != GDI_ERROR)
            AddGlyphOutlineBuffer(Path, buffer.data(), buffer.size());
    }
    return true;
}

TGlyphData *TGPGraphicsText::ReadGlyphOutline(char16_t Char)
{
    TGPGraphicsPath path(FillModeWinding);
    GLYPHMETRICS gm{};
    ReadOutline(Char, path, gm);
    // The marker separates this character from the next once several are joined in one path.
    path.SetMarker();
    return FGlyphCache.AddGlyph(Char, &path,
                                {static_cast<float>(gm.gmBlackBoxX), static_cast<float>(gm.gmBlackBoxY)},
                                {static_cast<float>(gm.gmCellIncX), static_cast<float>(gm.gmCellIncY)});
}

void TGPGraphicsText::SetFont(const TGPGraphics &Graphics, const TGPFont &Font, bool FlipY)
{
    LOGFONTW logFont{};
    // On failure the previous font, its cache and its kerning stay in force.
    if (Font.GetLogFontW(&Graphics, logFont) != Ok)
        return;
    // A GDI+ surface's device maps one logical unit to one device unit (window and viewport
    // extents alike), so the height stands as the font gives it.
    SetFont(logFont, FlipY);
}

int32_t TGPGraphicsText::GetGraphicsText(TGPGraphicsPath &Path, const QString &Text, const TGPPointF &Origin)
{
    int32_t count = 0;
    TGPPointF pos = Origin;
    for (const QChar c : Text) {
        TGPGraphicsPath glyph(FillModeWinding);
        GLYPHMETRICS gm{};
        if (ReadOutline(c.unicode(), glyph, gm)) {
            ++count;
            if (glyph.GetPointCount() > 0) {
                glyph.SetMarker();
                Path.AddPath(&glyph, pos, false);
            }
        }
        pos.X += static_cast<float>(gm.gmCellIncX);
        pos.Y += static_cast<float>(gm.gmCellIncY);
    }
    return count;
}

int32_t TGPGraphicsText::GetGraphicsText(TGPGraphicsPath &Path, const QString &Text, const TGPPoint &Origin)
{
    return GetGraphicsText(Path, Text, TGPPointF{static_cast<float>(Origin.X), static_cast<float>(Origin.Y)});
}

// Kerning is counted here before Char2, in AddCharGlyph after Char1, and both must add up to the
// same line width. With advances 10 and 12 and a kerning of -2, measuring gives 10 + (-2 + 12) and
// drawing (10 - 2) + 12, both 20.
float TGPGraphicsText::CharAdvance(char16_t Char1, char16_t Char2)
{
    const float kerning = Char1 ? static_cast<float>(FKerningPairs.GetAmount(Char1, Char2)) : 0.0f;
    return kerning + Glyph(Char2)->CellInc().X;
}

void TGPGraphicsText::AddCharGlyph(char16_t Char1, char16_t Char2, TGPGraphicsPath &Path, TGPPointF &Pos)
{
    const TGlyphData *glyph = Glyph(Char1);
    if (glyph->Path()->GetPointCount() > 0)
        Path.AddPath(glyph->Path(), Pos, false);
    Pos.X += glyph->CellInc().X;
    Pos.Y += glyph->CellInc().Y;
    if (Char2)
        Pos.X += static_cast<float>(FKerningPairs.GetAmount(Char1, Char2));
}

// ---- Block text ----

int32_t TGPBlockText::BreakClass(char16_t Prev, char16_t Cur) const
{
    // The class describes a break before Cur. CR gives 5, without the justify bit, so the end of a
    // paragraph is not stretched. LF gives 4, without the break bit, so it ends no line.
    if (Cur == LF)
        return 4;
    if (Cur == CR)
        return 5;
    // Tested before the blank, so a blank right after a hyphen or slash has class 3, not 7.
    if (Prev == u'-' || Prev == u'/')
        return 3;
    if (Cur == Blank)
        return 7;
    if (Cur == SoftBreak)
        return 11;
    return 0;
}

int32_t TGPBlockText::BreakClassAt(const QString &Text, int32_t Index) const
{
    if (Index < 0 || Index >= Text.size())
        return 0;
    const char16_t prev = Index > 0 ? Text.at(Index - 1).unicode() : 0;
    return BreakClass(prev, Text.at(Index).unicode());
}

// LineHeight changes meaning during the call: a factor on entry, a distance on return. Set it
// again before the next call, or the old step is taken for a factor.
int32_t TGPBlockText::GetBlockText(TGPGraphicsPath &pathOutput, const QString &Text, const TGPRectF &OutRect,
                                   TBTJustification Justification, int32_t VertAlignment, bool AddDescent,
                                   bool DoScale, bool TextFill, const QString &LFExChars,
                                   TGPRectF &TextBounds, float &LineHeight)
{
    FJustification = Justification;
    const TEXTMETRICW tm = TextMetrics();
    // The minimum of 1 keeps the baselines moving when the metrics are zero. With ascent 80,
    // descent 20, leading 3 and factor 1.5 the product 154.5 rounds to the even 154.
    const float step = std::max(1.0f, RoundEven(double(tm.tmAscent + tm.tmDescent + tm.tmExternalLeading) *
                                                UsableFactor(LineHeight)));
    LineHeight = step;

    TLayoutParams params;
    params.W = OutRect.Width;
    params.H = OutRect.Height;
    params.FirstBaseline = static_cast<float>(tm.tmAscent);
    params.Step = step;
    params.DoScale = DoScale;
    params.TextFill = TextFill;
    params.LFExChars = LFExChars;
    bool descender = false;
    const int32_t result = LayoutLines(pathOutput, Text, params, descender);

    // Both these bounds and the shift below take in the whole of pathOutput, including figures it
    // held before the call.
    pathOutput.GetBounds(TextBounds);
    float h = TextBounds.Height;
    // Reserves room for descenders the last line lacks, so that its baseline does not depend on
    // its letters. At the bottom the external leading cancels out: with descent 20 and height 100,
    // ink that ends on the baseline ends at 80.
    if (AddDescent && !descender)
        h += static_cast<float>(tm.tmDescent - tm.tmExternalLeading);
    float dy = OutRect.Y;
    if (VertAlignment == 1)
        dy = (OutRect.Height - h) / 2 + OutRect.Y - TextBounds.Y / 2;
    else if (VertAlignment == 2)
        dy = OutRect.Height - h - static_cast<float>(tm.tmExternalLeading) + OutRect.Y - TextBounds.Y;
    pathOutput.Translate(OutRect.X, dy);
    TextBounds.X += OutRect.X;
    TextBounds.Y += dy;
    return result;
}

// Guards text filling. CR, LF and soft breaks do not count, since they add no width to a line.
bool TGPBlockText::HasAdvancingChar(const QString &Text)
{
    for (QChar ch : Text) {
        const char16_t c = ch.unicode();
        if (c != CR && c != LF && c != SoftBreak && CharAdvance(0, c) > 0)
            return true;
    }
    return false;
}

// Builds the line from x = 0 on its baseline, measures the ink, then moves it into the slot. Class
// decides on stretching (bit 2) and on an added hyphen (bit 8).
void TGPBlockText::PlaceLine(TGPGraphicsPath &pathOutput, const QString &Line, int32_t Class,
                             const TLineSlot &Slot, float Indent, bool DoScale, float BlankWidth,
                             bool &Descender)
{
    const bool justified = FJustification == btjustFull || FJustification == btjustHard;
    const bool hyphen = (Class & 8) != 0;
    const int32_t glyphs = static_cast<int32_t>(Line.size()) + (hyphen ? 1 : 0);
    auto charAt = [&](int32_t i) -> char16_t { return i < Line.size() ? Line.at(i).unicode() : FHyphen; };
    auto addGlyphs = [&](TGPGraphicsPath &path, float spacing) {
        TGPPointF pos{0, Slot.Y};
        for (int32_t i = 0; i < glyphs; ++i) {
            const char16_t next = i + 1 < Line.size() ? Line.at(i + 1).unicode() : 0;
            // The last character of Line gets no successor, so a drawn hyphen is set without
            // kerning, in step with the plain hyphen advance used in ChooseBreak.
            AddCharGlyph(charAt(i), i < Line.size() ? next : 0, path, pos);
            if (i + 1 < glyphs)
                pos.X += spacing;
        }
    };

    TGPGraphicsPath line(FillModeWinding);
    // Without scaling, justification widens the gaps. The width to share out is known only once
    // the line has been built, so it is built, measured, emptied and built again with the spacing.
    if (!DoScale && justified && (Class & 2) && glyphs > 0) {
        addGlyphs(line, 0);
        TGPRectF measured;
        line.GetBounds(measured);
        line.Reset();
        line.SetFillMode(FillModeWinding);
        addGlyphs(line, (Slot.Width - measured.Width) / static_cast<float>(glyphs));
    } else {
        addGlyphs(line, 0);
    }
    TGPRectF b;
    line.GetBounds(b);
    // Set anew for each line, so the last one placed decides. The ink must pass the baseline by
    // more than 2 percent: for a baseline at 100, beyond 102.
    Descender = b.Y + b.Height > 1.02f * Slot.Y;

    float t = 1;
    if (justified && (Class & 2) && b.Width > 0)
        t = SafeRatio(Slot.Width, b.Width);
    const float sx = DoScale ? t : 1.0f;
    TGPMatrix m;
    switch (FJustification) {
    case btjustCenter:
        m.Translate(-(b.X + b.Width / 2), 0, MatrixOrderAppend);
        m.Scale(sx, 1, MatrixOrderAppend);
        m.Translate(Slot.X + Slot.Width / 2, 0, MatrixOrderAppend);
        break;
    case btjustRight: {
        float trailing = 0;
        // Blanks have no points and are missing from the bounds. Those typed before a paragraph
        // end are added back, so two blanks of width 3 keep the ink 6 units off the right edge.
        if (Class == 5)
            for (qsizetype i = Line.size() - 1; i >= 0 && Line.at(i) == QChar(Blank); --i)
                trailing += BlankWidth;
        m.Translate(-(b.X + b.Width + trailing), 0, MatrixOrderAppend);
        m.Scale(sx, 1, MatrixOrderAppend);
        m.Translate(Slot.X + Slot.Width, 0, MatrixOrderAppend);
        break;
    }
    default:
        // Aligns the ink itself, not the character cell, with the left edge. The indent is applied
        // in this branch alone.
        m.Translate(-b.X, 0, MatrixOrderAppend);
        m.Scale(sx, 1, MatrixOrderAppend);
        m.Translate(Slot.X + Indent, 0, MatrixOrderAppend);
        break;
    }
    line.Transform(&m);
    pathOutput.AddPath(&line, false);
}

// C1 is the last break that fits, C2 the next one beyond the width. C2 can win only in justified
// text, and not when either candidate ends a paragraph, unless C1 is missing.
int TGPBlockText::ChooseBreak(const TCandidate &C1, const TCandidate &C2, float W, float Hy) const
{
    if (!C1.Set)
        return C2.Set ? 2 : 0;
    const bool justified = FJustification == btjustFull || FJustification == btjustHard;
    if (!justified || C1.Class == 5 || !C2.Set || C2.Class == 5)
        return 1;
    // Stretching the shorter line against squeezing the longer one.
    const float s1 = std::min(SafeRatio(W, C1.Width + ((C1.Class & 8) ? Hy : 0)), FScaleMax);
    const float s2 = std::max(SafeRatio(W, C2.Width + ((C2.Class & 8) ? Hy : 0)), FScaleMin);
    return 1 / s2 >= s1 ? 1 : 2;
}

int32_t TGPBlockText::LayoutLines(TGPGraphicsPath &pathOutput, const QString &Source, const TLayoutParams &P,
                                  bool &Descender)
{
    Descender = false;
    QString text = Source;
    // Paragraph ends become the given characters, and one more set divides the end of the text
    // from its repetition: "a", CR LF, "b" with "* " becomes "a* b* ". The index returned then
    // refers to this altered text.
    if (P.TextFill && !P.LFExChars.isEmpty()) {
        text.replace(QStringLiteral("\r\n"), P.LFExChars);
        text += P.LFExChars;
    }
    const int32_t N = static_cast<int32_t>(text.size());
    // Repeating a text that never advances would never fill anything.
    if (N == 0 || (P.TextFill && !HasAdvancingChar(text)))
        return 0;
    const float B = CharAdvance(0, Blank);
    const float Hy = CharAdvance(0, FHyphen);
    const bool hard = FJustification == btjustHard;
    auto at = [&](int32_t i) -> char16_t { return text.at(i).unicode(); };

    int32_t s = 0;
    // The width used so far. It starts with the leading blanks, so the indent takes part in the
    // test whether a character fits.
    float w = 0;
    while (s < N && BreakClass(0, at(s)) == 7) {
        w += B;
        ++s;
    }
    float indent = w;
    float y = P.FirstBaseline;
    size_t slot = 0;
    auto nextSlot = [&]() -> bool { return !P.Strips || slot < P.Slots.size(); };
    auto currentSlot = [&]() -> TLineSlot {
        if (P.Strips)
            return P.Slots[slot];
        return {0, y, P.W};
    };
    int64_t linesLeft = MaxLines;
    auto advanceLine = [&]() -> bool {
        // Moves to the next line; false when layout is over.
        if (--linesLeft <= 0)
            return false;
        if (P.Strips) {
            ++slot;
            return slot < P.Slots.size();
        }
        y += P.Step;
        // The height limits text filling alone; other block text runs on below the rectangle until
        // it is used up.
        if (P.TextFill && y > P.H)
            return false;
        return true;
    };

    while (s < N && nextSlot()) {
        const TLineSlot line = currentSlot();
        const float W = line.Width;
        if (at(s) == CR) {
            // An empty paragraph.
            s += (s + 1 < N && at(s + 1) == LF) ? 2 : 1;
            if (P.TextFill && s >= N)
                s = 0;
            if (!advanceLine())
                break;
            w = 0;
            indent = 0;
            continue;
        }

        char16_t prev = 0;
        QString taken;
        TCandidate c1;
        TCandidate c2;
        int32_t cls = 0;
        char16_t last = 0;
        bool atEnd = false;
        bool firstDoesNotFit = false;
        // Bounded so that no text can keep a line open for ever.
        for (int64_t guard = 0; guard < 4 * int64_t(N) + 100000; ++guard) {
            if (s >= N) {
                atEnd = true;
                break;
            }
            const char16_t c = at(s);
            last = c;
            cls = BreakClass(prev, c);
            if (c == LF) {
                ++s;
                continue;
            }
            if (cls != 0) {
                // Recorded before c is added, so the candidate's text ends just ahead of the break
                // character, and Pos points at it.
                c1 = {true, s, cls, w, taken};
                if (c == CR)
                    break;
            }
            // A soft break is neither added nor made prev, so the letters on both sides are kerned
            // as neighbours.
            if (c != SoftBreak) {
                const float adv = CharAdvance(prev, c);
                if (w + adv <= W) {
                    w += adv;
                    taken += QChar(c);
                    prev = c;
                } else {
                    cls = BreakClass(0, prev);
                    // Hard breaking may split a word: whatever fits so far becomes a candidate of
                    // its own.
                    if (hard)
                        c1 = {true, s, 1, w, taken};
                    firstDoesNotFit = taken.isEmpty();
                    break;
                }
            }
            ++s;
            // The fill has reached the end of the text and starts over on the same line, unless
            // one of the breaks below ends the line here.
            if (P.TextFill && s == N) {
                c1 = {true, N, P.Strips && P.LFExChars.isEmpty() ? 5 : 7, w, taken};
                s = 0;
                if (at(N - 1) == Blank)
                    continue;
                if (hard && w + B > W) {
                    c1 = {true, 0, 1, w, taken};
                    break;
                }
                if (P.LFExChars.isEmpty())
                    break;
            }
        }

        if (!atEnd) {
            // One blank at the end is given back, so it does not count as line text. After a wrap
            // to 0 its place is the end of the text, N - 1.
            if (!taken.isEmpty() && taken.back() == QChar(Blank)) {
                taken.chop(1);
                s = (s == 0 ? N : s) - 1;
            }
            // A strip too short for the first character is left empty rather than given the
            // whole word squeezed into it.
            const bool keepEmpty = P.Strips && firstDoesNotFit;
            // Looks past the width for the next break, unless the best one is already where the
            // line stopped. In "ab cd" with room for "ab c", s is 4 and the candidate at 2, so the
            // search runs; it finds no further break, and "ab" is taken.
            if (!keepEmpty && !(c1.Set && (c1.Pos >= s || c1.Class == 1))) {
                float w2 = w;
                QString text2 = taken;
                char16_t p2 = prev;
                for (int32_t k = s; k < N; ++k) {
                    const int32_t k2 = BreakClass(p2, at(k));
                    if (k2 != 0) {
                        c2 = {true, k, k2, w2, text2};
                        break;
                    }
                    w2 += CharAdvance(p2, at(k));
                    text2 += text.at(k);
                    p2 = at(k);
                }
            }
            const int choice = ChooseBreak(c1, c2, W, Hy);
            if (choice == 1) {
                if (hard && c1.Class == 5) {
                    // The paragraph ends at its CR, whatever blank was taken back before it.
                    cls = 5;
                    s = c1.Pos;
                } else if (hard) {
                    // Keeps all that fitted, not just the text up to the last break, and class 3
                    // lets it be justified.
                    cls = 3;
                } else {
                    taken = c1.Text;
                    s = c1.Pos;
                    cls = c1.Class;
                }
            } else if (choice == 2) {
                if (hard && !P.DoScale && SafeRatio(W, c2.Width) < FScaleMin) {
                    cls = 1;
                } else {
                    taken = c2.Text;
                    s = c2.Pos;
                    cls = c2.Class;
                }
            } else {
                // No break was found at all: the characters that fit are set unstretched.
                cls = 1;
            }
        } else {
            // The end of the text counts as a paragraph end, so this line keeps its natural width.
            cls = 5;
        }

        if (taken.isEmpty()) {
            // A strip too short for the next character stays empty; a block line skips it.
            if (!P.Strips)
                ++s;
            // The indent is dropped for the next attempt, as it may be what used up the room.
            w = 0;
            indent = 0;
            if (!advanceLine())
                break;
            if (P.TextFill && s >= N)
                s = 0;
            continue;
        }
        PlaceLine(pathOutput, taken, cls, line, indent, P.DoScale, B, Descender);

        w = 0;
        // Swallows the character the line broke at. Further blanks become the indent of the next
        // line: of two blanks at the break, one disappears and one indents.
        if (s < N && (last == Blank || cls == 7 || cls == 5 || at(s) == Blank))
            ++s;
        while (s < N && (at(s) == Blank || at(s) == LF)) {
            if (at(s) == Blank)
                w += B;
            ++s;
        }
        indent = w;
        if (P.Strips && s >= N && !P.TextFill)
            break;
        if (!advanceLine())
            break;
        if (P.TextFill && s >= N)
            s = 0;
    }
    // Without TextFill, a result below the text's length means that the strips or the line limit
    // ran out first; the rest begins here.
    return s;
}

// ---- Envelope text ----

void TPointsX::Add(float PosX, TETLineType LineType)
{
    // Positions are compared after rounding: 10.2 followed by 9.8 both count as 10 and stay in
    // that order.
    const auto key = std::nearbyint(PosX);
    const auto it = std::upper_bound(FScans.begin(), FScans.end(), key, [](double k, const THorScan &s) {
        return k < std::nearbyint(s.hcPosX);
    });
    FScans.insert(it, THorScan{PosX, LineType});
}

TGPEnvelopeText::TGPEnvelopeText(const TGPGraphicsPath *pathEnvelope, float flatness)
    : FEnvelope(std::make_unique<TGPGraphicsPath>(pathEnvelope))
{
    // ScanEnvelope treats neighbouring points as ends of straight edges, so curves must be
    // flattened beforehand.
    FEnvelope->Flatten(nullptr, flatness);
}

void TGPEnvelopeText::ScanEnvelope(TPointsX &Points, float Y, TETLineType LineType) const
{
    TPathData data;
    FEnvelope->GetPathData(data);
    auto cross = [&](const TGPPointF &p, const TGPPointF &q) {
        // One end of the edge counts and the other does not, so a line through a corner between
        // two descending edges crosses once, not twice. Horizontal edges never match, which also
        // rules out a division by zero.
        if ((p.Y <= Y && Y < q.Y) || (q.Y <= Y && Y < p.Y))
            Points.Add(p.X + (Y - p.Y) * (q.X - p.X) / (q.Y - p.Y), LineType);
    };
    TGPPointF first{};
    TGPPointF prev{};
    for (int32_t i = 0; i < data.Count; ++i) {
        const TGPPointF pt = data.Points[i];
        const uint8_t type = data.Types[i];
        if ((type & PathPointTypePathTypeMask) == PathPointTypeStart) {
            first = pt;
        } else {
            cross(prev, pt);
            if (type & PathPointTypeCloseSubpath)
                cross(pt, first);
        }
        prev = pt;
    }
}

TBTStrips TGPEnvelopeText::GetStrips(float &LineHeight, bool HardBreaks)
{
    // LayoutLines reads this setting, so it replaces any value from SetJustification.
    FJustification = HardBreaks ? btjustHard : btjustFull;
    const TEXTMETRICW tm = TextMetrics();
    const float Ht = static_cast<float>(tm.tmHeight);
    const float A = static_cast<float>(tm.tmAscent);
    // G is the gap between the ascent of one line and the top of the next. With ascent 80, height
    // 100, descent 20, leading 5 and factor 1.1 it is 10 + 25 = 35, and the step is 115.
    const float G =
        RoundEven(double(Ht) * UsableFactor(LineHeight) - Ht) + float(tm.tmDescent + tm.tmExternalLeading);
    const float S = std::max(1.0f, A + G);
    LineHeight = S;

    TBTStrips strips;
    TGPRectF b;
    FEnvelope->GetBounds(b);
    // The last line needs no gap, so G is added to the height first. For a height of 330 and the
    // figures above, 365 / 115 gives 3 lines occupying 310, and the first starts 10 below the top.
    const double lines = std::trunc((double(G) + b.Height) / S);
    // A line count beyond any card keeps a damaged outline from stalling the layout.
    const int64_t n = static_cast<int64_t>(std::clamp(lines, 0.0, 100000.0));
    float y = (b.Height - (float(n) * S - G)) / 2 + b.Y;
    for (int64_t i = 0; i < n; ++i) {
        TPointsX points;
        ScanEnvelope(points, y, lineTop);
        ScanEnvelope(points, y + A, lineBottom);
        int state = 0;
        float start = 0;
        for (int32_t k = 0; k < points.Count(); ++k) {
            const THorScan &scan = points.Items(k);
            // Bit 1 of state means inside at the top line, bit 2 inside at the bottom line; a
            // strip exists while both are set. Top crossings at 10 and 90 with bottom ones at 20
            // and 80 give one strip from 20, 60 long. A shape with a hole can give several strips
            // per line.
            if (state == 3)
                strips.push_back({start, y + A - float(tm.tmInternalLeading), scan.hcPosX - start});
            state ^= scan.hcType;
            if (state == 3)
                start = scan.hcPosX;
        }
        y += S;
    }
    return strips;
}

int32_t TGPEnvelopeText::GetEnvelopeText(TGPGraphicsPath &pathOutput, const QString &Text, bool HardBreaks,
                                         bool DoScale, bool TextFill, const QString &LFExChars,
                                         float &LineHeight)
{
    // Must precede LayoutLines, since it also sets the justification and turns LineHeight into the
    // step.
    const TBTStrips strips = GetStrips(LineHeight, HardBreaks);
    TLayoutParams params;
    params.Strips = true;
    for (const TBTStrip &strip : strips)
        params.Slots.push_back({strip.m_x, strip.m_y, strip.m_len});
    params.DoScale = DoScale;
    params.TextFill = TextFill;
    params.LFExChars = LFExChars;
    bool descender = false;
    return LayoutLines(pathOutput, Text, params, descender);
}
