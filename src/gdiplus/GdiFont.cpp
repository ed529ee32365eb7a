// Our small GDI font layer over the installed font data of the GDI+ text part.

#include "GdiFont.h"

#include "GdiPlusTextImpl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace {

// Rounds into an integer field; the metrics of a font far larger than any device saturate
// instead of wrapping.
template <class Int> Int Saturated(double v)
{
    constexpr double lo = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double hi = static_cast<double>(std::numeric_limits<Int>::max());
    // nearbyint follows the current rounding mode, by default halves to the even neighbour: 2.5
    // gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(v);
    // NaN fails both range tests below and would reach the cast, whose result is then undefined.
    if (std::isnan(r))
        return 0;
    if (r <= lo)
        return std::numeric_limits<Int>::min();
    if (r >= hi)
        return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
}

template <class Int> Int SaturatedCeil(double v)
{
    // The value is whole after ceil, so Saturated only adds the limits and the NaN answer.
    return Saturated<Int>(std::ceil(v));
}

template <class Int> Int SaturatedFloor(double v)
{
    return Saturated<Int>(std::floor(v));
}

// A 16.16 fixed-point coordinate holds at most ±32768 units.
FIXED SaturatedFixed(double v)
{
    // The largest 16.16 value: 32767 and 65535 of 65536 parts. NaN is replaced first, because
    // clamp would pass it through.
    constexpr double Max = 32767.0 + 65535.0 / 65536.0;
    return FixedFromDouble(std::isnan(v) ? 0.0 : std::clamp(v, -32768.0, Max));
}

// The screen's own font when nothing else is selected: the sans-serif family, 16 pixels
// high, as a GDI system font of the screen.
GdiFontObject defaultScreenFont()
{
    GdiFontObject font;
    font.logFont.lfHeight = -16;
    font.logFont.lfWeight = FW_NORMAL;
    font.logFont.lfCharSet = DEFAULT_CHARSET;
    if (auto family = zvgdip::genericFamily("sans-serif")) {
        // At most LF_FACESIZE - 1 characters are copied, which leaves the last place for the
        // terminator.
        const qsizetype count = std::min<qsizetype>(family->name.size(), LF_FACESIZE - 1);
        for (qsizetype i = 0; i < count; ++i)
            font.logFont.lfFaceName[i] = static_cast<WCHAR>(family->name.at(i).unicode());
    }
    return font;
}

QString faceName(const LOGFONTW &logFont)
{
    // The bound matters for a name that fills the array without a terminator; it is then read as
    // LF_FACESIZE characters.
    qsizetype length = 0;
    while (length < LF_FACESIZE && logFont.lfFaceName[length])
        ++length;
    return QString::fromUtf16(logFont.lfFaceName, length);
}

void setFaceName(LOGFONTW &logFont, const QString &name)
{
    // Clearing the whole array removes the rest of a longer earlier name and supplies the
    // terminator, as the copy stops one place short.
    std::fill(std::begin(logFont.lfFaceName), std::end(logFont.lfFaceName), WCHAR(0));
    const qsizetype count = std::min<qsizetype>(name.size(), LF_FACESIZE - 1);
    for (qsizetype i = 0; i < count; ++i)
        logFont.lfFaceName[i] = static_cast<WCHAR>(name.at(i).unicode());
}

// A context for the calls that accept a null HDC (the screen); lives for one call.
struct ScreenContext
{
    // dc points at this member when no HDC was given, so the struct must not be copied, and
    // references taken from dc must not outlive it.
    GdiDeviceContext own;
    GdiDeviceContext *dc;
    explicit ScreenContext(HDC hdc) : dc(hdc ? hdc : &own)
    {
        if (!hdc)
            own.defaultFont = defaultScreenFont();
    }
};

// The reference points into the context or to its selected font. With a ScreenContext, keep that
// object alive while the result is in use.
const GdiFontObject &selectedFont(const GdiDeviceContext &dc)
{
    return dc.selected ? *dc.selected : dc.defaultFont;
}

// Scales the face's design units to pixels. The face supplies the measures, logFont the requested
// weight, underline and strikeout, and mapped the size and italic.
TEXTMETRICW metricsOf(const zvgdip::FontFace &face, const GdiMappedFont &mapped, const LOGFONTW &logFont)
{
    const double scale = mapped.emPixels / face.emHeight;
    TEXTMETRICW tm{};
    tm.tmAscent = Saturated<LONG>(face.cellAscent * scale);
    tm.tmDescent = Saturated<LONG>(face.cellDescent * scale);
    // Summed from the rounded parts so that height equals ascent plus descent: 14.4 and 3.4 give
    // 14 + 3 = 17, where rounding 17.8 would give 18. Adding as double avoids overflow when both
    // parts are saturated.
    tm.tmHeight = Saturated<LONG>(double(tm.tmAscent) + tm.tmDescent);
    // The part of the cell beyond the em height: a 19 pixel cell with a 16 pixel em gives 3. A
    // cell smaller than the em gives 0.
    tm.tmInternalLeading = std::max<LONG>(0, Saturated<LONG>(double(tm.tmHeight) - std::nearbyint(mapped.emPixels)));
    tm.tmExternalLeading =
        std::max<LONG>(0, Saturated<LONG>(std::nearbyint(face.lineSpacing * scale) - tm.tmHeight));
    tm.tmAveCharWidth = Saturated<LONG>(face.avgCharWidth * scale);
    tm.tmMaxCharWidth = Saturated<LONG>(face.maxCharWidth * scale);
    // A requested weight wins over the face's own, which is reported just for a request of 0.
    tm.tmWeight = logFont.lfWeight ? logFont.lfWeight : face.weightClass;
    tm.tmDigitizedAspectX = 96;
    tm.tmDigitizedAspectY = 96;
    // Symbol faces report the private use range from 0xF020 to 0xF0FF in place of ordinary
    // characters.
    tm.tmFirstChar = face.symbolCharset ? 0xF020 : 0x20;
    tm.tmLastChar = face.symbolCharset ? 0xF0FF : 0xFFFC;
    tm.tmDefaultChar = face.symbolCharset ? 0xF020 : 0x1F;
    tm.tmBreakChar = face.symbolCharset ? 0xF020 : 0x20;
    tm.tmItalic = (mapped.style & FontStyleItalic) ? 0xFF : 0;
    tm.tmUnderlined = logFont.lfUnderline ? 0xFF : 0;
    tm.tmStruckOut = logFont.lfStrikeOut ? 0xFF : 0;
    tm.tmPitchAndFamily = face.pitchAndFamily;
    tm.tmCharSet = face.symbolCharset ? SYMBOL_CHARSET : ANSI_CHARSET;
    return tm;
}

} // namespace

// Turns a LOGFONT into family, style and em size. An unknown face name falls back to the
// sans-serif family; if that is absent too, the family name is not set here and callers find no
// face. hdc matters just for the default size, where its vertical resolution is used.
GdiMappedFont MapLogFont(HDC hdc, const LOGFONTW &logFont)
{
    ScreenContext screen(hdc);
    GdiMappedFont mapped;
    auto family = zvgdip::findFamily(faceName(logFont));
    if (!family)
        family = zvgdip::genericFamily("sans-serif");
    if (family)
        mapped.family = family->name;
    // Weights from 600 up count as bold, so 500 still maps to the regular style.
    mapped.style = (logFont.lfWeight >= 600 ? FontStyleBold : 0) | (logFont.lfItalic ? FontStyleItalic : 0) |
                   (logFont.lfUnderline ? FontStyleUnderline : 0) | (logFont.lfStrikeOut ? FontStyleStrikeout : 0);
    // A negative height is the em height, a positive one the cell height (ascent plus
    // descent), 0 the default of 16 pixels; logical units are device pixels here.
    const zvgdip::FontFace *face = family ? family->faceFor(mapped.style) : nullptr;
    if (logFont.lfHeight < 0) {
        mapped.emPixels = -double(logFont.lfHeight);
    } else if (logFont.lfHeight > 0 && face && face->cellAscent + face->cellDescent > 0) {
        // Solves for the em from the cell height: with an em of 2048 units and a cell of 1854 +
        // 434 = 2288, a height of 20 gives 20 * 2048 / 2288, about 17.9 pixels.
        mapped.emPixels = double(logFont.lfHeight) * face->emHeight / (face->cellAscent + face->cellDescent);
    } else {
        // A positive height without a usable face is taken as the em itself. Height 0 grows with
        // the resolution: 16 pixels at 96 dpi, 32 at 192.
        mapped.emPixels = logFont.lfHeight > 0 ? double(logFont.lfHeight) : 16.0 * screen.dc->dpiY / 96.0;
    }
    return mapped;
}

// Takes over just the resolution of hdc; a font selected there is not carried across. The caller
// owns the result and ends it with DeleteDC. Null means that memory for the context ran out.
HDC CreateCompatibleDC(HDC hdc)
{
    auto *dc = new (std::nothrow) GdiDeviceContext;
    if (!dc)
        return nullptr;
    if (hdc) {
        dc->dpiX = hdc->dpiX;
        dc->dpiY = hdc->dpiY;
    }
    dc->defaultFont = defaultScreenFont();
    return dc;
}

HDC GetDC(void * /*window*/)
{
    // Each call makes a new context, so each needs its own ReleaseDC or DeleteDC.
    return CreateCompatibleDC(nullptr);
}

int ReleaseDC(void * /*window*/, HDC hdc)
{
    return DeleteDC(hdc);
}

// The default font is a member of the context, so a handle to it obtained from SelectObject or
// GetCurrentFont ends here as well.
BOOL DeleteDC(HDC hdc)
{
    if (!hdc)
        return 0;
    delete hdc;
    return 1;
}

int GetDeviceCaps(HDC hdc, int index)
{
    // A null context answers as a 96 dpi screen. Indexes other than the two resolutions answer 0.
    const int dpiX = hdc ? hdc->dpiX : 96;
    const int dpiY = hdc ? hdc->dpiY : 96;
    return index == LOGPIXELSX ? dpiX : index == LOGPIXELSY ? dpiY : 0;
}

// The description is copied, so the caller may discard its own at once. The font belongs to the
// caller until DeleteObject.
HFONT CreateFontIndirectW(const LOGFONTW *logFont)
{
    if (!logFont)
        return nullptr;
    auto *font = new (std::nothrow) GdiFontObject;
    if (font)
        font->logFont = *logFont;
    return font;
}

HFONT CreateFontIndirectA(const LOGFONTA *logFont)
{
    if (!logFont)
        return nullptr;
    // A local is enough, because CreateFontIndirectW copies it before returning.
    LOGFONTW wide{};
    LogFontAToW(*logFont, wide);
    return CreateFontIndirectW(&wide);
}

// Meant for fonts made by CreateFontIndirectW or CreateFontIndirectA. A context's default font is
// part of that context and must not be passed here, and a font should be deselected before it is
// deleted, as the context holds just a pointer to it.
BOOL DeleteObject(HFONT font)
{
    if (!font)
        return 0;
    delete font;
    return 1;
}

// Returns the font that was in use so that the caller can put it back later. A null argument
// changes nothing.
HFONT SelectObject(HDC hdc, HFONT font)
{
    if (!hdc || !font)
        return nullptr;
    HFONT previous = hdc->selected ? hdc->selected : &hdc->defaultFont;
    // A null selected field stands for the default font. Handing back the default handle from an
    // earlier call therefore restores the original state.
    hdc->selected = font == &hdc->defaultFont ? nullptr : font;
    return previous;
}

HFONT GetCurrentFont(HDC hdc)
{
    if (!hdc)
        return nullptr;
    // Never null for a real context: without a selection this is the address of its default font,
    // valid as long as the context.
    return hdc->selected ? hdc->selected : &hdc->defaultFont;
}

int GetObjectW(HFONT font, int size, LOGFONTW *logFont)
{
    if (!font)
        return 0;
    // A null target asks for the size needed. With a target, a size below the full structure
    // answers 0 and writes nothing.
    if (!logFont)
        return static_cast<int>(sizeof(LOGFONTW));
    if (size < static_cast<int>(sizeof(LOGFONTW)))
        return 0;
    *logFont = font->logFont;
    return static_cast<int>(sizeof(LOGFONTW));
}

int GetObjectA(HFONT font, int size, LOGFONTA *logFont)
{
    if (!font)
        return 0;
    if (!logFont)
        return static_cast<int>(sizeof(LOGFONTA));
    // Measured against the ANSI structure, whose face name has narrower characters than the wide
    // one.
    if (size < static_cast<int>(sizeof(LOGFONTA)))
        return 0;
    LogFontWToA(font->logFont, *logFont);
    return static_cast<int>(sizeof(LOGFONTA));
}

BOOL GetTextMetricsW(HDC hdc, TEXTMETRICW *metrics)
{
    if (!metrics)
        return 0;
    // Must stay alive to the end of the call: for a null hdc, logFont below refers to the font
    // inside it.
    ScreenContext screen(hdc);
    const LOGFONTW &logFont = selectedFont(*screen.dc).logFont;
    const GdiMappedFont mapped = MapLogFont(screen.dc, logFont);
    // MapLogFont gives back the family's name and not the family, so it is looked up again here.
    auto family = zvgdip::findFamily(mapped.family);
    const zvgdip::FontFace *face = family ? family->faceFor(mapped.style) : nullptr;
    // On failure the caller's structure keeps its old contents.
    if (!face)
        return 0;
    *metrics = metricsOf(*face, mapped, logFont);
    return 1;
}

int GetTextFaceW(HDC hdc, int count, WCHAR *faceNameOut)
{
    ScreenContext screen(hdc);
    const GdiMappedFont mapped = MapLogFont(screen.dc, selectedFont(*screen.dc).logFont);
    // The two answers differ by one. For a five-letter name a null buffer answers 6, terminator
    // included, while a copy into a large enough buffer answers 5.
    if (!faceNameOut)
        return static_cast<int>(mapped.family.size()) + 1;
    if (count <= 0)
        return 0;
    // One place is kept for the terminator: count 4 and a five-letter name copy three letters and
    // answer 3.
    const qsizetype n = std::min<qsizetype>(mapped.family.size(), count - 1);
    for (qsizetype i = 0; i < n; ++i)
        faceNameOut[i] = static_cast<WCHAR>(mapped.family.at(i).unicode());
    faceNameOut[n] = 0;
    return static_cast<int>(n);
}

// Reports each matching family once, through its regular face. The answer is what the last
// callback returned, or 1 if no family matched.
int EnumFontFamiliesExW(HDC hdc, const LOGFONTW *logFont, FONTENUMPROCW proc, LPARAM lParam, DWORD /*flags*/)
{
    if (!proc)
        return 0;
    const BYTE charset = logFont ? logFont->lfCharSet : DEFAULT_CHARSET;
    // An empty name, like a null logFont, lets each installed family through.
    const QString only = logFont ? faceName(*logFont) : QString();
    int answer = 1;
    for (const QString &name : zvgdip::installedFamilyNames()) {
        if (!only.isEmpty() && name.compare(only, Qt::CaseInsensitive) != 0)
            continue;
        auto family = zvgdip::findFamily(name);
        const zvgdip::FontFace *face = family ? family->faceFor(FontStyleRegular) : nullptr;
        if (!face)
            continue;
        const BYTE faceCharset = face->symbolCharset ? SYMBOL_CHARSET : ANSI_CHARSET;
        // DEFAULT_CHARSET matches both kinds of face; other values must equal the face's own set.
        if (charset != DEFAULT_CHARSET && charset != faceCharset)
            continue;
        LOGFONTW reported{};
        // The reported size is one pixel per design unit. mapped.emPixels below is the same em
        // height, so metricsOf works with a scale of 1 and answers in design units.
        reported.lfHeight = -static_cast<LONG>(face->emHeight);
        reported.lfWeight = face->weightClass;
        reported.lfItalic = (face->style & FontStyleItalic) ? 1 : 0;
        reported.lfCharSet = faceCharset;
        reported.lfOutPrecision = OUT_TT_PRECIS;
        reported.lfQuality = PROOF_QUALITY;
        // The high four bits carry the family class. TMPF_FIXED_PITCH has a reversed sense in GDI:
        // when set, the font has variable pitch, so the two outcomes look swapped but are not.
        reported.lfPitchAndFamily = static_cast<BYTE>((face->pitchAndFamily & 0xF0) |
                                                      ((face->pitchAndFamily & TMPF_FIXED_PITCH) ? VARIABLE_PITCH
                                                                                                 : FIXED_PITCH));
        setFaceName(reported, family->name);
        GdiMappedFont mapped;
        mapped.family = family->name;
        mapped.emPixels = face->emHeight;
        mapped.style = face->style;
        const TEXTMETRICW metrics = metricsOf(*face, mapped, reported);
        const bool trueType = (face->pitchAndFamily & TMPF_TRUETYPE) != 0;
        answer = proc(&reported, &metrics, trueType ? TRUETYPE_FONTTYPE : 0, lParam);
        // A callback stops the listing by returning 0, and that 0 becomes the answer.
        if (answer == 0)
            break;
    }
    (void)hdc;
    return answer;
}

namespace {

// The selected font laid out as one typographic line at (x, y) in device pixels.
zvgdip::TextLayout layoutSelected(HDC hdc, double x, double y, const WCHAR *text, int length, LOGFONTW *used)
{
    ScreenContext screen(hdc);
    const LOGFONTW &logFont = selectedFont(*screen.dc).logFont;
    // Filled before the checks below, so the caller receives the description even when the layout
    // comes back empty.
    if (used)
        *used = logFont;
    const GdiMappedFont mapped = MapLogFont(screen.dc, logFont);
    auto family = zvgdip::findFamily(mapped.family);
    if (!family || !text || length < 0)
        return {};
    GpStringFormat format;
    // The layout rectangle has no size, so wrapping and clipping are turned off; the text then
    // runs on from (x, y) as one line.
    format.flags = StringFormatFlagsNoWrap | StringFormatFlagsNoClip;
    format.trimming = StringTrimmingNone;
    format.typographic = true;
    return zvgdip::layoutText(QString::fromUtf16(text, length), *family, mapped.style, mapped.emPixels,
                              QRectF(x, y, 0, 0), &format);
}

} // namespace

// Lays the text out at the origin, so the furthest right cell edge is the width. The maximum is
// taken over all cells, not read from the last, and empty text keeps a width of 0.
BOOL GetTextExtentPoint32W(HDC hdc, const WCHAR *text, int length, SIZE *size)
{
    if (!size || !text || length < 0)
        return 0;
    const zvgdip::TextLayout layout = layoutSelected(hdc, 0, 0, text, length, nullptr);
    if (!layout.face)
        return 0;
    double width = 0;
    for (const zvgdip::LaidChar &ch : layout.chars)
        width = std::max(width, ch.cell.right());
    const double scale = layout.emSize / layout.face->emHeight;
    size->cx = Saturated<LONG>(width);
    // Ascent and descent are rounded separately, as in metricsOf, so that the extent agrees with
    // tmHeight.
    size->cy = Saturated<LONG>(std::nearbyint(layout.face->cellAscent * scale) +
                               std::nearbyint(layout.face->cellDescent * scale));
    return 1;
}

QPainterPath TextOutPath(HDC hdc, double x, double y, const WCHAR *text, int length)
{
    LOGFONTW logFont{};
    const zvgdip::TextLayout layout = layoutSelected(hdc, x, y, text, length, &logFont);
    QPainterPath path = zvgdip::layoutOutline(layout);
    if (logFont.lfEscapement != 0) {
        // Escapement turns counter-clockwise on the screen, whose y axis points down.
        QTransform turn;
        // QTransform applies the last call to the points first: the text moves to the origin,
        // turns there and moves back, which makes (x, y) the pivot.
        turn.translate(x, y);
        // Escapement counts tenths of a degree, and a positive Qt rotation runs clockwise with y
        // pointing down. An escapement of 900 therefore becomes -90, text that reads upwards.
        turn.rotate(-logFont.lfEscapement / 10.0);
        turn.translate(-x, -y);
        path = turn.map(path);
    }
    return path;
}

namespace {

struct SelectedFace
{
    const zvgdip::FontFace *face = nullptr;
    double scale = 0; // device units per design unit
};

// Finds the face for the calls that work on glyphs, together with its scale to pixels. The face is
// null when no family was found, and callers must test it before use.
SelectedFace selectedFace(HDC hdc)
{
    ScreenContext screen(hdc);
    const GdiMappedFont mapped = MapLogFont(screen.dc, selectedFont(*screen.dc).logFont);
    auto family = zvgdip::findFamily(mapped.family);
    SelectedFace selected;
    // Family data is never released by the family cache, so the face outlives this call.
    selected.face = family ? family->faceFor(mapped.style) : nullptr;
    // Guards the division; a face without an em height keeps scale 0.
    if (selected.face && selected.face->emHeight > 0)
        selected.scale = mapped.emPixels / selected.face->emHeight;
    return selected;
}

// Writes the polygon records of one glyph outline; with a null target only counts bytes.
class OutlineWriter
{
public:
    // A null target gives a counting pass that takes the same path as a writing pass, so both
    // reach the same size. The writer does not check bounds itself: the target must hold at least
    // the counted number of bytes.
    OutlineWriter(unsigned char *target, const QTransform &map) : FTarget(target), FMap(map) {}

    // Appends one contour, given by its first and last point index, both inclusive. The result is
    // a header followed by curve records, each made of a type word, a point count word and the
    // points. A square of four on-curve points becomes the header and one line record of three
    // points, since the fourth line is implied.
    void contour(const zvgdip::NativeOutline &outline, int first, int last)
    {
        using Kind = zvgdip::NativeOutline::PointKind;
        // A contour of fewer than two points writes nothing, not even a header.
        const int n = last - first + 1;
        if (n < 2)
            return;
        // Indexes wrap round the contour, so the walk may begin at a point in the middle and run
        // past the end.
        auto kind = [&](int i) { return outline.kinds[static_cast<size_t>(first + (i % n))]; };
        auto point = [&](int i) { return outline.points[static_cast<size_t>(first + (i % n))]; };
        // The polygon starts on the curve: at the first such point, or between two quadratic
        // control points when the contour has none.
        int start = -1;
        for (int i = 0; i < n && start < 0; ++i)
            if (kind(i) == Kind::OnCurve)
                start = i;
        QPointF startPoint;
        std::vector<std::pair<QPointF, Kind>> rest;
        if (start >= 0) {
            startPoint = point(start);
            // Runs to n inclusive, so the start point comes round again as the last entry. The
            // closing test below relies on the list ending with an on-curve start point in both
            // branches.
            for (int i = 1; i <= n; ++i)
                rest.emplace_back(point(start + i), kind(start + i));
        } else {
            // Between two neighbouring quadratic control points the curve passes through their
            // midpoint, so this point lies on the outline without changing its shape.
            startPoint = (point(n - 1) + point(0)) / 2;
            for (int i = 0; i < n; ++i)
                rest.emplace_back(point(i), kind(i));
            rest.emplace_back(startPoint, Kind::OnCurve);
        }
        // Space for the header is set aside now and filled at the end, when the length of the
        // whole polygon is known.
        const size_t header = FSize;
        FSize += sizeof(TTPOLYGONHEADER);
        WORD open = 0;
        size_t curve = 0;
        // Opens a curve record with a count of 0. curve remembers its offset so that add can raise
        // the count in place.
        auto begin = [&](WORD type) {
            curve = FSize;
            FSize += 4;
            open = type;
            if (FTarget) {
                writeWord(curve, type);
                writeWord(curve + 2, 0);
            }
        };
        // The offset advances in both passes, but the count lives in the target and is raised only
        // when writing. memcpy is used because nothing here guarantees that the buffer is aligned
        // for these types.
        auto add = [&](const QPointF &p) {
            writePoint(FSize, p);
            FSize += sizeof(POINTFX);
            if (FTarget) {
                WORD count = 0;
                std::memcpy(&count, FTarget + curve + 2, 2);
                writeWord(curve + 2, static_cast<WORD>(count + 1));
            }
        };
        for (size_t i = 0; i < rest.size(); ++i) {
            const auto &[p, k] = rest[i];
            const bool closing = i + 1 == rest.size();
            if (k == Kind::OnCurve) {
                // An on-curve point after control points ends the spline and is stored as its last
                // point, even when it is the start point again. Clearing open makes the next point
                // begin a new record.
                if (open == TT_PRIM_QSPLINE || open == TT_PRIM_CSPLINE) {
                    add(p);
                    open = 0;
                } else if (!closing) {
                    // The line back to the start is implied by the polygon.
                    if (open != TT_PRIM_LINE)
                        begin(TT_PRIM_LINE);
                    add(p);
                }
            } else {
                const WORD type = k == Kind::Cubic ? TT_PRIM_CSPLINE : TT_PRIM_QSPLINE;
                // Neighbouring control points of the same kind share a record. For quadratics the
                // on-curve points between them stay implied.
                if (open != type)
                    begin(type);
                add(p);
            }
        }
        if (FTarget) {
            TTPOLYGONHEADER h{};
            // The length covers the header and its curve records, so a reader can step from one
            // polygon to the next.
            h.cb = static_cast<DWORD>(FSize - header);
            h.dwType = TT_POLYGON_TYPE;
            const QPointF s = FMap.map(startPoint);
            h.pfxStart = {SaturatedFixed(s.x()), SaturatedFixed(s.y())};
            std::memcpy(FTarget + header, &h, sizeof h);
        }
    }

    size_t size() const { return FSize; }

private:
    // Needs a non-null target; callers test for it, whereas writePoint does so itself.
    void writeWord(size_t at, WORD value) { std::memcpy(FTarget + at, &value, 2); }
    void writePoint(size_t at, const QPointF &p)
    {
        if (!FTarget)
            return;
        const QPointF m = FMap.map(p);
        const POINTFX fx{SaturatedFixed(m.x()), SaturatedFixed(m.y())};
        std::memcpy(FTarget + at, &fx, sizeof fx);
    }

    unsigned char *FTarget;
    QTransform FMap;
    // Bytes used so far over all contours, and so also the offset of the next write.
    size_t FSize = 0;
};

} // namespace

DWORD GetGlyphOutlineW(HDC hdc, UINT uChar, UINT fuFormat, GLYPHMETRICS *lpgm, DWORD cjBuffer, void *pvBuffer,
                       const MAT2 *lpmat2)
{
    // The unhinted flag is accepted and has no effect. Other flag bits stay in format and fail the
    // test below, so a request by glyph index is answered with GDI_ERROR.
    const UINT format = fuFormat & ~GGO_UNHINTED;
    if (!lpmat2 || (format != GGO_METRICS && format != GGO_NATIVE))
        return GDI_ERROR;
    const SelectedFace selected = selectedFace(hdc);
    if (!selected.face)
        return GDI_ERROR;
    // Just the low 16 bits of uChar are used, as a character code.
    const zvgdip::GlyphInfo info = zvgdip::glyphFor(*selected.face, static_cast<char32_t>(uChar & 0xFFFF));
    zvgdip::NativeOutline outline;
    if (!zvgdip::glyphNativeOutline(*selected.face, info.glyph, outline))
        return GDI_ERROR;

    const double s = selected.scale;
    // Joins the caller's matrix and the scale from design units to pixels in one step. Metrics and
    // outline both use this map, so they agree with each other.
    const QTransform map(FixedToDouble(lpmat2->eM11) * s, FixedToDouble(lpmat2->eM12) * s,
                         FixedToDouble(lpmat2->eM21) * s, FixedToDouble(lpmat2->eM22) * s, 0, 0);
    if (lpgm) {
        // Spanned point by point: uniting rectangles would skip every point, as each is empty.
        QRectF box;
        if (!outline.points.empty()) {
            // Starting from infinities lets the first point set all four sides. A glyph without
            // points, such as a space, skips this and keeps a zero box.
            double left = std::numeric_limits<double>::infinity(), top = left;
            double right = -left, bottom = -left;
            for (const QPointF &point : outline.points) {
                const QPointF p = map.map(point);
                left = std::min(left, p.x());
                right = std::max(right, p.x());
                top = std::min(top, p.y());
                bottom = std::max(bottom, p.y());
            }
            box = QRectF(QPointF(left, top), QPointF(right, bottom));
        }
        // The map has no translation, so the advance transforms as a pure direction; a rotating
        // matrix gives it a vertical part too.
        const QPointF advance = map.map(QPointF(info.advance, 0));
        // Sizes round up, so a box 9.2 wide reports 10.
        lpgm->gmBlackBoxX = SaturatedCeil<UINT>(box.width());
        lpgm->gmBlackBoxY = SaturatedCeil<UINT>(box.height());
        lpgm->gmptGlyphOriginX = SaturatedFloor<LONG>(box.left());
        // Glyph y grows upwards here, so the box's bottom(), its largest y, is the upper edge of
        // the glyph. It rounds up while the left side rounds down: -0.3 gives -1 and 11.2 gives
        // 12.
        lpgm->gmptGlyphOriginY = SaturatedCeil<LONG>(box.bottom());
        lpgm->gmCellIncX = Saturated<int16_t>(advance.x());
        lpgm->gmCellIncY = Saturated<int16_t>(advance.y());
    }
    if (format == GGO_METRICS)
        return 0;

    // contourEnds holds the index of each contour's last point: ends 3 and 7 mean points 0 to 3
    // and 4 to 7.
    auto writeAll = [&](OutlineWriter &writer) {
        int first = 0;
        for (int last : outline.contourEnds) {
            writer.contour(outline, first, last);
            first = last + 1;
        }
    };
    // Counting comes first because the size serves both the query and the check of the caller's
    // buffer.
    OutlineWriter counter(nullptr, map);
    writeAll(counter);
    if (!pvBuffer || cjBuffer == 0)
        return static_cast<DWORD>(counter.size());
    // Refused before anything is written, so a short buffer never receives part of an outline.
    if (cjBuffer < counter.size())
        return GDI_ERROR;
    OutlineWriter writer(static_cast<unsigned char *>(pvBuffer), map);
    writeAll(writer);
    return static_cast<DWORD>(writer.size());
}

DWORD GetGlyphIndicesW(HDC hdc, const WCHAR *text, int count, WORD *indices, DWORD flags)
{
    const SelectedFace selected = selectedFace(hdc);
    if (!selected.face || !text || !indices || count < 0)
        return GDI_ERROR;
    for (int i = 0; i < count; ++i) {
        // Each UTF-16 unit is looked up alone, so the two halves of a surrogate pair count as two
        // characters and fill two indices.
        const unsigned glyph = zvgdip::glyphFor(*selected.face, static_cast<char32_t>(text[i])).glyph;
        // Glyph 0 stands for a missing character. It is passed on as 0 unless the flag asks for
        // the 0xFFFF mark.
        indices[i] = glyph == 0 && (flags & GGI_MARK_NONEXISTING_GLYPHS) ? WORD(0xFFFF) : static_cast<WORD>(glyph);
    }
    return static_cast<DWORD>(count);
}

DWORD GetKerningPairsW(HDC hdc, DWORD nPairs, KERNINGPAIR *lpkrnpair)
{
    const SelectedFace selected = selectedFace(hdc);
    if (!selected.face)
        return 0;
    const std::vector<zvgdip::KernPair> pairs = zvgdip::kerningPairs(*selected.face);
    // A null array asks for the number of pairs, and nPairs is then ignored.
    if (!lpkrnpair)
        return static_cast<DWORD>(pairs.size());
    // A smaller array receives the first nPairs pairs, and the answer is the number written.
    // Amounts are scaled from design units to whole pixels, so small ones can round to 0.
    const size_t n = std::min<size_t>(nPairs, pairs.size());
    for (size_t i = 0; i < n; ++i)
        lpkrnpair[i] = {pairs[i].first, pairs[i].second,
                        Saturated<int>(pairs[i].amount * selected.scale)};
    return static_cast<DWORD>(n);
}

// Sets every field, including the whole face name array, so the target may be uninitialised.
void LogFontAToW(const LOGFONTA &from, LOGFONTW &to)
{
    to.lfHeight = from.lfHeight;
    to.lfWidth = from.lfWidth;
    to.lfEscapement = from.lfEscapement;
    to.lfOrientation = from.lfOrientation;
    to.lfWeight = from.lfWeight;
    to.lfItalic = from.lfItalic;
    to.lfUnderline = from.lfUnderline;
    to.lfStrikeOut = from.lfStrikeOut;
    to.lfCharSet = from.lfCharSet;
    to.lfOutPrecision = from.lfOutPrecision;
    to.lfClipPrecision = from.lfClipPrecision;
    to.lfQuality = from.lfQuality;
    to.lfPitchAndFamily = from.lfPitchAndFamily;
    // The ANSI face name is read as Latin-1, the code page of the stored names.
    qsizetype length = 0;
    // Bounded as in faceName, for a name that fills its array without a terminator.
    while (length < LF_FACESIZE && from.lfFaceName[length])
        ++length;
    setFaceName(to, QString::fromLatin1(from.lfFaceName, length));
}

void LogFontWToA(const LOGFONTW &from, LOGFONTA &to)
{
    to.lfHeight = from.lfHeight;
    to.lfWidth = from.lfWidth;
    to.lfEscapement = from.lfEscapement;
    to.lfOrientation = from.lfOrientation;
    to.lfWeight = from.lfWeight;
    to.lfItalic = from.lfItalic;
    to.lfUnderline = from.lfUnderline;
    to.lfStrikeOut = from.lfStrikeOut;
    to.lfCharSet = from.lfCharSet;
    to.lfOutPrecision = from.lfOutPrecision;
    to.lfClipPrecision = from.lfClipPrecision;
    to.lfQuality = from.lfQuality;
    to.lfPitchAndFamily = from.lfPitchAndFamily;
    // Characters outside Latin-1 cannot be carried over, so a font name that uses them does not
    // survive the way to LOGFONTA and back.
    const QByteArray latin = faceName(from).toLatin1();
    std::fill(std::begin(to.lfFaceName), std::end(to.lfFaceName), CHAR(0));
    // One place stays free, and the fill above has already set it to the terminator.
    const qsizetype count = std::min<qsizetype>(latin.size(), LF_FACESIZE - 1);
    std::copy_n(latin.constData(), count, to.lfFaceName);
}
